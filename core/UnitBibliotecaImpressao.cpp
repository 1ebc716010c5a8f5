// The print buffer, the print dispatcher and the raw printer routines.
#include "core/UnitBiblioteca.h"

#include "core/UnitVisao.h"
#include "platform/Campos.h"
#include "platform/Impressoras.h"
#include "platform/Mensagens.h"
#include "platform/Portas.h"

#include <QFileInfo>

// Collects printable lines into a buffer and sends them where the cupom settings point: the
// preview window, nowhere, a port written as a file, a printer fed raw bytes, or a printer driven
// through the spooler with the buffer's font. DespachaImpressao tests the destination text and the
// VarianteImpressao flags in a fixed order to pick the route, and returns Enviada, SemImpressora
// or Falhou. EnviaImpressao turns that result into a bool. On failure, falhou either returns
// quietly or shows a message, and with the recurso flag it also shows the preview so the printout
// is not lost. Port names that point at the system's data files are refused before anything is
// opened.
const QString TTextoImpressao::NomeFonte = QStringLiteral("Lucida Console");

// Each line passes through Campos::Imprimivel before it is stored, so the preview text and the
// bytes sent to a port or printer see the filtered line.
void TTextoImpressao::Adiciona(const QString &linha) { m_linhas.append(Campos::Imprimivel(linha)); }

// Lines are joined with CR LF and no line end at the close, so an empty buffer gives an empty
// text; MostraVisao receives this form.
QString TTextoImpressao::Texto() const { return m_linhas.join(QLatin1String("\r\n")); }

// A zero or negative size falls back to 7 points, so Fonte never asks for a size that is not
// positive.
void TTextoImpressao::DefineTamanho(int pontos) { m_pontos = pontos > 0 ? pontos : 7; }

// The face is always NomeFonte; only the point size varies.
QFont TTextoImpressao::Fonte() const { return Impressoras::Fonte(NomeFonte, m_pontos); }

QString CentralizaTexto(const QString &texto, int colunas)
{
    // Pads on the left only, by half the columns less half the text rounded up. For 40 columns and
    // a 9-character text, metade is 5 and brancos is 20 - 5 = 15 spaces. When brancos is zero or
    // less, the text comes back unchanged and is never cut.
    const int metade = int((texto.size() + 1) / 2);
    const int brancos = colunas / 2 - metade;
    return brancos > 0 ? QString(brancos, QLatin1Char(' ')) + texto : texto;
}

QString DestinoImpressao(const QString &indice)
{
    // Exact matches with no trimming, so " 1" falls through to VI. One digit from 3 to 9 maps to
    // S1 to S7; for example, '5' gives 5 - 3 + 1 = S3. The values 10 to 12 map to JT.
    if (indice == QLatin1String("1"))
        return QStringLiteral("SM1");
    if (indice == QLatin1String("2"))
        return QStringLiteral("SM2");
    if (indice.size() == 1 && indice.at(0) >= QLatin1Char('3') && indice.at(0) <= QLatin1Char('9'))
        return QStringLiteral("S") + QString::number(indice.at(0).unicode() - '3' + 1);
    if (indice == QLatin1String("10") || indice == QLatin1String("11") || indice == QLatin1String("12"))
        return QStringLiteral("JT");
    return QStringLiteral("VI");
}

static bool arquivoProtegido(const QString &nomeArquivo)
{
    // The name is lower-cased first, so case is ignored. It matches any .fdb, .gdb or .ini file
    // and the exact names telefone.db and garantia.txt. It is given a file name only, never a
    // path.
    const QString n = nomeArquivo.toLower();
    return n.endsWith(QLatin1String(".fdb")) || n.endsWith(QLatin1String(".gdb")) || n.endsWith(QLatin1String(".ini"))
        || n == QLatin1String("telefone.db") || n == QLatin1String("garantia.txt");
}

bool DestinoPermitido(const QString &porta, QString *motivo)
{
    // A blank port passes here; whether it opens is left to the output itself.
    if (porta.trimmed().isEmpty())
        return true;
    // Both the name as given and, when the path exists, its canonical target are checked, so a
    // link that resolves to a data file is refused as well.
    const QFileInfo fi(Portas::Caminho(porta));
    const QString real = fi.exists() ? fi.canonicalFilePath() : QString();
    if (arquivoProtegido(fi.fileName()) || (!real.isEmpty() && arquivoProtegido(QFileInfo(real).fileName()))) {
        if (motivo)
            *motivo = QStringLiteral("|  Porta de impressão não permitida: \"%1\"  |\n"
                                     "|  é um arquivo de dados do sistema.  |").arg(porta.trimmed());
        return false;
    }
    return true;
}

static QByteArray linhaPulso(PulsoGaveta pulso)
{
    // The bytes added after a port's lines for each pulse kind; any other PulsoGaveta value adds
    // nothing.
    if (pulso == PulsoGaveta::Esc140)
        return QByteArray("\x1b" "v" "\x8c" "\r\n");
    if (pulso == PulsoGaveta::EscD)
        return QByteArray("\x1b" "vd\r\n");
    return QByteArray();
}

// The lines of the buffer, each with CR LF, then the pulse line, in one output.
static bool escrevePorta(const TTextoImpressao &buffer, const QString &porta, PulsoGaveta pulso, QString &erro,
                         bool &recusado)
{
    // recusado makes falhou show the error itself rather than the not-found notice. It is set here
    // by the path check and below by a port that refuses to open.
    recusado = !DestinoPermitido(porta, &erro);
    if (recusado)
        return false;
    // All bytes are built before the port is opened, so the output gets one write.
    QByteArray bytes;
    for (const QString &l : buffer.Linhas())
        bytes += Portas::Codifica(l) + "\r\n";
    bytes += linhaPulso(pulso);
    Portas::Saida s;
    if (!s.abre(porta, Portas::Saida::Modo::Novo)) {
        erro = s.erro();
        recusado = s.recusada();
        return false;
    }
    if (!s.escreve(bytes)) {
        erro = s.erro();
        return false;
    }
    // A failed close counts as a failed print, and its error is reported like a write error.
    if (!s.fecha()) {
        erro = s.erro();
        return false;
    }
    return true;
}

// How a failure reached the dispatcher: a port, or a printer whose spooler said why.
enum class Rota { Porta, Impressora };

static ResultadoImpressao falhou(const TTextoImpressao &buffer, const VarianteImpressao &v, const QString &erro,
                                 bool recusado, QWidget *pai, Rota rota = Rota::Porta)
{
    // falhaAoChamador overrides everything else: no message and no preview, and the caller decides
    // what to do. The result is always Falhou.
    if (v.falhaAoChamador)
        return ResultadoImpressao::Falhou;
    if (v.recurso) {
        // A refused destination says why; the printout is not lost either way. A printer
        // is named with what the spooler answered, so a queue that refuses jobs or a
        // spooler that is away is not taken for a printout that went out.
        QString texto = QStringLiteral(" Impressora nao localizada  ");
        if (rota == Rota::Impressora && !erro.isEmpty())
            texto += QLatin1Char('\n') + erro;
        if (recusado)
            Mensagens::Erro(erro, QString(), pai);
        else
            Mensagens::Informa(texto, QString(), pai);
        // The preview follows whichever message was shown, so the text can still be read or
        // copied.
        MostraVisao(buffer.Texto(), pai);
    } else {
        Mensagens::Erro(erro, QString(), pai);
    }
    return ResultadoImpressao::Falhou;
}

bool EnviaImpressao(const TTextoImpressao &buffer, const QString &destino, const QString &porta,
                    const QString &modo, const VarianteImpressao &variante, QWidget *pai)
{
    // True only for Enviada; both SemImpressora and Falhou become false.
    return DespachaImpressao(buffer, destino, porta, modo, variante, pai) == ResultadoImpressao::Enviada;
}

ResultadoImpressao DespachaImpressao(const TTextoImpressao &buffer, const QString &destino, const QString &porta,
                                     const QString &modo, const VarianteImpressao &variante, QWidget *pai)
{
    // The preview and "Nao Imprimir" are tested first, on the trimmed text, so they win over every
    // flag, and both count as sent.
    const QString d = destino.trimmed();
    if (d == QLatin1String("Visualizar")) {
        MostraVisao(buffer.Texto(), pai);
        return ResultadoImpressao::Enviada;
    }
    if (d == QLatin1String("Nao Imprimir"))
        return ResultadoImpressao::Enviada;

    // The port route needs rotaPorta and the exact, untrimmed text "Informa porta". Otherwise that
    // text goes on below as if it were a printer name.
    if (variante.rotaPorta && destino == QLatin1String("Informa porta")) {
        QString erro;
        bool recusado = false;
        if (escrevePorta(buffer, porta, variante.pulso, erro, recusado))
            return ResultadoImpressao::Enviada;
        return falhou(buffer, variante, erro, recusado, pai);
    }

    if (variante.bruta) {
        Impressoras::Bruta impressora;
        // This is the only route that returns SemImpressora, and its message is shown even when
        // falhaAoChamador is set.
        if (!impressora.abre(destino)) {
            // Why, naming the printer: not installed, or a spooler that does not answer
            // (the printer itself may be fine).
            QString texto = QStringLiteral("Impressora não encontrada");
            if (!impressora.erro().isEmpty())
                texto += QLatin1Char('\n') + impressora.erro();
            Mensagens::Informa(texto, QString(), pai);
            return ResultadoImpressao::SemImpressora;
        }
        bool ok = IniciaImpressaoTexto(impressora);
        // Lines are sent until the first failure; once ok is false the loop stops.
        for (int i = 0; ok && i < buffer.Quantidade(); ++i)
            ok = ImprimeLinhaTexto(buffer.Linhas().at(i), impressora);
        // The error is saved before finaliza, which may replace it, so the first error found is
        // the one shown.
        const QString erro = impressora.erro();
        // finaliza is called first in the expression, so a started job is closed even after a
        // failed start or a failed line.
        ok = FinalizaImpressaoTexto(impressora) && ok;
        if (ok)
            return ResultadoImpressao::Enviada;
        if (!variante.falhaAoChamador)
            Mensagens::Erro(erro.isEmpty() ? impressora.erro() : erro, QString(), pai);
        return ResultadoImpressao::Falhou;
    }

    QString erro;
    // On the spooler route the refusal flag is never set, so a failure shows the not-found notice
    // followed by the spooler's reason.
    if (Impressoras::ImprimeTexto(destino, LinhasTextoImpressora(buffer, modo, variante.pulso), buffer.Fonte(),
                                  QStringLiteral("Mercavo"), &erro))
        return ResultadoImpressao::Enviada;
    return falhou(buffer, variante, erro, false, pai, Rota::Impressora);
}

QStringList LinhasTextoImpressora(const TTextoImpressao &buffer, const QString &modo, PulsoGaveta pulso)
{
    QStringList linhas;
    // Modes 1, 2 and 3 each put one control-character line before the buffer; any other mode adds
    // none.
    if (modo == QLatin1String("1"))
        linhas << QString(QChar(15));
    else if (modo == QLatin1String("2"))
        linhas << QString(QChar(14));
    else if (modo == QLatin1String("3"))
        linhas << QString(QChar(18));
    linhas += buffer.Linhas();
    // Only EscD adds a line at the end here; Esc140 is sent only by escrevePorta.
    if (pulso == PulsoGaveta::EscD)
        linhas << QStringLiteral("\x1b" "vd");
    return linhas;
}

bool EnviaImpressao(const TTextoImpressao &buffer, const ConfigCupom &config, const VarianteImpressao &variante,
                    QWidget *pai)
{
    // Destination, port and mode come from entries 9, 14 and 8 of the configuration.
    return EnviaImpressao(buffer, config.linha(9), config.linha(14), config.linha(8), variante, pai);
}

bool IniciaImpressaoTexto(Impressoras::Bruta &impressora)
{
    // Starts the raw job under a fixed title. It must come before ImprimeLinhaTexto, with
    // FinalizaImpressaoTexto after, in the order DespachaImpressao uses.
    return impressora.inicia(QStringLiteral("Minha impressão"));
}

bool ImprimeLinhaTexto(const QString &linha, Impressoras::Bruta &impressora)
{
    // Each line gets a leading 0x0F byte and a closing CR LF, and is encoded as for ports.
    return impressora.escreve(QByteArray(1, '\x0f') + Portas::Codifica(linha) + "\r\n");
}

bool FinalizaImpressaoTexto(Impressoras::Bruta &impressora)
{
    return impressora.finaliza();
}
