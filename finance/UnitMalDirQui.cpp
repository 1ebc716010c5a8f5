/*
 * Prints direct-mail labels three across. LeEtiquetas reads the customers that have a name and
 * packs each three of them into one row of eighteen fields: the first label's fields have no
 * prefix, the second's the prefix "1" and the third's "2". TFormMalDirQui places one Detalhe band
 * per row with three label columns. The row height and the column spacing come from
 * LayoutMalaDireta, read from the first lines of etiqueta3.INI.
 */
#include "finance/UnitMalDirQui.h"

#include "core/Leitura.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <algorithm>

QString LayoutMalaDireta::Arquivo()
{
    return Pastas::ArquivoDados(QStringLiteral("etiqueta3.INI"));
}

LayoutMalaDireta LayoutMalaDireta::Le()
{
    return DeLinhas(Configuracao(Arquivo()).linhas());
}

LayoutMalaDireta LayoutMalaDireta::DeLinhas(const QStringList &linhas)
{
    // A line that is missing (value gives an empty string) or that is not a whole number gives the
    // default. Lines "100" and "x" give altura 100, topo 7, distancia 232.
    auto inteiro = [&linhas](int n, int padrao) {
        bool ok = false;
        const int v = linhas.value(n).trimmed().toInt(&ok);
        return ok ? v : padrao;
    };
    LayoutMalaDireta l;
    l.altura = inteiro(0, 95);
    l.topo = inteiro(1, 7);
    l.distancia = inteiro(2, 232);
    return l;
}

namespace {
const QStringList CamposEtiqueta{QStringLiteral("nome"), QStringLiteral("endereco"), QStringLiteral("cidade"),
                                 QStringLiteral("Estado"), QStringLiteral("CEP"), QStringLiteral("Bairro")};
}

bool LeEtiquetas(const QSqlDatabase &db, FiltroEtiqueta filtro, int valor, FonteLinhas &linhas, QString *erro,
                 const std::function<void(int)> &andamento)
{
    QStringList campos;
    // Eighteen names: the six fields unprefixed, then with "1", then with "2". This matches the
    // order in which values are appended below.
    for (const QString &prefixo : {QString(), QStringLiteral("1"), QStringLiteral("2")})
        for (const QString &c : CamposEtiqueta)
            campos << prefixo + c;
    linhas.defineCampos(campos);
    // Customers whose name is NULL or blank are skipped.
    QString onde = QStringLiteral(" FROM CLIENTES WHERE TRIM(COALESCE(NOME, '')) <> ''");
    if (filtro == FiltroEtiqueta::Aniversario)
        onde += QStringLiteral(" AND EXTRACT(MONTH FROM NASC) = ?");
    else if (filtro == FiltroEtiqueta::Cliente && valor != 0)
        onde += QStringLiteral(" AND CODIGO = ?");
    // True exactly when one of the two branches above added a "?", so a value is bound only when
    // there is a placeholder.
    const bool comValor = filtro == FiltroEtiqueta::Aniversario || (filtro == FiltroEtiqueta::Cliente && valor != 0);
    const auto falha = [erro](const Leitura &q) {
        if (erro)
            *erro = q.erro();
        return false;
    };
    // The count and the rows from one moment.
    Instantaneo momento(db);
    qint64 total = 0;
    // The count is read only when progress is wanted.
    if (andamento) {
        Leitura c(db, QStringLiteral("SELECT COUNT(*)") + onde);
        if (comValor)
            c.addBindValue(valor);
        if (!c.exec() || !c.next())
            return falha(c);
        total = c.value(0).toLongLong();
        andamento(0);
    }
    Leitura q(db, QStringLiteral("SELECT NOME, ENDERECO, CIDADE, ESTADO, CEP, BAIRRO") + onde
                      + QStringLiteral(" ORDER BY NOME, ID"));
    if (comValor)
        q.addBindValue(valor);
    qint64 lidos = 0;
    QVariantList linha;
    // The label's fields hold name and address 35, city 25, district 20 characters.
    const int tamanhos[6] = {35, 35, 25, 0, 0, 20};
    // Each row as it is fetched: the bar moves while the statement is read, not after.
    const bool ok = q.cadaLinha([&](const LinhaLida &r) {
        for (int i = 0; i < 6; ++i)
            linha << (tamanhos[i] > 0 && !r.nula(i) ? QVariant(r.texto(i).left(tamanhos[i])) : r.valor(i));
        if (andamento && total > 0)
            andamento(int(std::min<qint64>(100, ++lidos * 100 / total)));
        // Each third customer completes an 18-value row.
        if (linha.size() == campos.size()) {
            linhas.adiciona(linha);
            linha.clear();
        }
    });
    if (!ok)
        return falha(q);
    // A leftover one or two customers make a last, shorter row of 6 or 12 values. With 7 customers
    // the rows hold 18, 18 and 6 values.
    if (!linha.isEmpty())
        linhas.adiciona(linha);
    return true;
}

// Reads etiqueta3.INI each time a report is built this way.
TFormMalDirQui::TFormMalDirQui(const FonteLinhas &linhas) : TFormMalDirQui(linhas, LayoutMalaDireta::Le()) {}

TFormMalDirQui::TFormMalDirQui(const FonteLinhas &linhas, const LayoutMalaDireta &layout) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Etiquetas");
    // A 254 x 279.4 mm page, that is 10 by 11 inches.
    QuickRep1.definePapelMm(254, 279.4);
    QuickRep1.defineMargensMm(7, 7, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
    QuickRep1.dados = &m_linhas;
    // With no rows no page is produced.
    QuickRep1.imprimeSeVazio = false;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, layout.altura);
    // Label columns start at x 16, distancia and twice distancia; with the defaults that is 16,
    // 232 and 464.
    const double xs[3] = {16, double(layout.distancia), 2.0 * layout.distancia};
    const QString prefixos[3] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    for (int i = 0; i < 3; ++i) {
        const QString p = prefixos[i];
        b->textoDados(xs[i], 8, p + QStringLiteral("nome"));
        b->textoDados(xs[i], 24, p + QStringLiteral("endereco"));
        // The city line has no field of its own; its text is set before each band is printed.
        Rotulo *lugar = b->rotulo(xs[i], 40);
        b->textoDados(xs[i], 56, p + QStringLiteral("CEP"));
        // Each pass wraps the handler set so far, so all three label columns get their line filled
        // before each band.
        auto anterior = b->BeforePrint;
        b->BeforePrint = [this, lugar, p, anterior](Banda &banda, bool &imprime) {
            if (anterior)
                anterior(banda, imprime);
            // An empty label slot in a short last row gets a blank line here, rather than just the
            // joining spaces.
            const QString nome = m_linhas.valor(p + QStringLiteral("nome")).toString();
            lugar->texto = nome.isEmpty() ? QString()
                                          : m_linhas.valor(p + QStringLiteral("Bairro")).toString() + QLatin1Char(' ')
                                                + m_linhas.valor(p + QStringLiteral("cidade")).toString()
                                                + QStringLiteral("  ")
                                                + m_linhas.valor(p + QStringLiteral("Estado")).toString();
        };
    }
}
