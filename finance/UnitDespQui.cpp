/*
 * Builds the expenses report. LeDespesas fills a FonteLinhas with the DESPKESA rows whose CAIXA
 * lies in a range, sorted by CAIXA. TFormDespQui lays those rows out as page and column headers, a
 * group header per CAIXA value, detail lines, a group footer with the group's total and a
 * grand-total summary. The report keeps its own copy of the rows, and QuickRep1.dados points at
 * that copy, so the caller's FonteLinhas need not outlive it.
 */
#include "finance/UnitDespQui.h"

#include "core/Leitura.h"
#include "platform/Formato.h"

bool LeDespesas(const QSqlDatabase &db, int primeiro, int ultimo, FonteLinhas &linhas, QString *erro)
{
    // The field names follow the SELECT order, because adiciona takes each row's values by
    // position.
    linhas.defineCampos({QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR"),
                         QStringLiteral("CAIXA")});
    // BETWEEN includes both ends, so 3..5 reads sessions 3, 4 and 5. Sorting by CAIXA keeps each
    // session's rows together for the group break, and ID keeps them in entry order within it.
    Leitura q(db, QStringLiteral("SELECT DATA, HISTORICO, VALOR, CAIXA FROM DESPKESA WHERE CAIXA BETWEEN ? AND ? "
                                 "ORDER BY CAIXA, ID"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next())
        linhas.adiciona({q.value(0), q.value(1), q.value(2).toDouble(), q.value(3)});
    return true;
}

TFormDespQui::TFormDespQui(const FonteLinhas &linhas, const QString &empresa, const QString &periodo)
    : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Despesas");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    QuickRep1.dados = &m_linhas;
    // The usable page width, used as the length of the full-width rules.
    const double fim = QuickRep1.larguraUtil();
    const double xData = 0, xHist = 90, xValor = 500;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 76);
    cab->rotulo(0, 0, QStringLiteral("Controle de Despesas"))->fonte = QFont(QStringLiteral("Arial"), 15);
    cab->rotulo(0, 30, QStringLiteral("EMPRESA"));
    cab->rotulo(90, 30, empresa);
    cab->rotulo(0, 50, QStringLiteral("PERIODO"));
    cab->rotulo(90, 50, periodo);
    cab->linhaHorizontal(0, 72, fim);

    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 22);
    col->rotulo(xData, 2, QStringLiteral("Data"));
    col->rotulo(xHist, 2, QStringLiteral("Histórico"));
    // The heading spans 80 units ending at x 500, so it lines up with the right-aligned values
    // below it.
    col->rotulo(xValor - 80, 2, QStringLiteral("VALOR"))->terminaEm(xValor);
    col->linhaHorizontal(0, 20, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
    // A new group starts each time CAIXA changes, which relies on the ORDER BY CAIXA of
    // LeDespesas.
    grupo->quebraPor(QStringLiteral("CAIXA"));
    QFont pequena(QStringLiteral("Arial"), 8);
    grupo->rotulo(0, 2, QStringLiteral("CAIXA"))->fonte = pequena;
    grupo->textoDados(50, 2, QStringLiteral("CAIXA"))->fonte = pequena;

    const auto dinheiro = [](double v) { return FormataValor(QStringLiteral("#,##0.00"), v).trimmed(); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xHist, 0, QStringLiteral("HISTORICO"));
    TextoDados *v = det->textoDados(xValor - 80, 0, QStringLiteral("VALOR"));
    v->terminaEm(xValor);
    v->formata = [dinheiro](const QVariant &x) { return dinheiro(x.toDouble()); };

    Banda *rodape = grupo->adicionaRodape(24);
    // A 100-unit rule ending at xValor, over the total.
    rodape->linhaHorizontal(xValor - 100, 1, 100);
    rodape->rotulo(xHist, 5, QStringLiteral("TOTAL DO DIA"));
    // The footer sums VALOR over the group's rows and uses the same money format as the detail
    // lines.
    Soma *dia = rodape->soma(xValor - 80, 5, QStringLiteral("VALOR"));
    dia->terminaEm(xValor);
    dia->formata = dinheiro;

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 26);
    sum->linhaHorizontal(xValor - 100, 1, 100);
    sum->rotulo(xHist, 6, QStringLiteral("TOTAL GERAL"));
    Soma *geral = sum->soma(xValor - 80, 6, QStringLiteral("VALOR"));
    geral->terminaEm(xValor);
    geral->formata = dinheiro;
}
