/*
 * Turns the lines of the receipt settings file into named fields. Le fetches the lines and hands
 * them to De, which copies the trimmed text at fixed positions. Fonte, Avanco and Colunas then
 * parse those fields, each with its own fallback.
 */
#include "core/ConfigCupom.h"

#include "platform/ArquivoGuardado.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

QString ConfigCupom::linha(int n) const
{
    // A negative n or one past the end gives an empty string, so a short or missing file reads as
    // blanks.
    return n >= 0 && n < linhas.size() ? linhas.at(n) : QString();
}

static int inteiro(const QString &texto, int padrao)
{
    bool ok = false;
    // Spaces are dropped before parsing: " 9 " gives 9, while "9a" or "" gives padrao.
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : padrao;
}

int ConfigCupom::Fonte() const { return inteiro(TamanhoFonte, 7); }
int ConfigCupom::Avanco() const { return inteiro(AvancoPapel, 5); }
// Only the exact text "2" gives 80; an empty or unknown mode gives 40.
int ConfigCupom::Colunas() const { return ModoImpressao == QLatin1String("2") ? 80 : 40; }

QString ConfigCupom::Arquivo() { return Pastas::ArquivoDados(QStringLiteral("Cupom.INI")); }

ConfigCupom ConfigCupom::De(const QStringList &linhas, bool existe)
{
    ConfigCupom c;
    c.existe = existe;
    c.linhas = linhas;
    auto l = [&c](int n) { return c.linha(n).trimmed(); };
    c.TipoImpCupom = l(2);
    c.Marcador = l(3);
    c.VerificaEstoque = l(4);
    c.ImprimeItemAItem = l(6);
    c.ImprimeCliente = l(7);
    c.ModoImpressao = l(8);
    c.DestinoCupom = l(9);
    c.TamanhoFonte = l(10);
    c.ForcaEtiqBarra = l(11);
    c.Compactar = l(12);
    c.PularLinha = l(13);
    c.PortaCupom = l(14);
    c.AvancoPapel = l(15);
    return c;
}

ConfigCupom ConfigCupom::Le()
{
    bool existe = false;
    // The file as it stands now, from memory while nothing on its way changed.
    const QStringList linhas = ArquivoGuardado::LeLinhas(QStringLiteral("c:\\Quintor\\Fkesa\\Cupom.INI"), &existe);
    return De(linhas, existe);
}
