/*
 * Reads one product's card rows and ledger stock, and lays out the report. LeFichaMovimento fills
 * the table with seven named fields. EstoqueAtualRazao returns summed entries minus summed exits.
 * TFormFicQui copies the rows and builds a header band, a column header, a detail band whose hook
 * composes the history text, and a summary band that totals entrada and saida and shows the stock
 * passed in.
 */
#include "products/UnitFicQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"

bool LeFichaMovimento(const QSqlDatabase &db, const QString &codigo, const QDate &inicio, const QDate &fim,
                      FonteLinhas &ficha, QString *erro)
{
    // Fields are defined before the query, so a failed read leaves an empty table that still has
    // its fields.
    ficha.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Data"), QStringLiteral("Historico"),
                        QStringLiteral("entrada"), QStringLiteral("saida"), QStringLiteral("NFiscal"),
                        QStringLiteral("Cliente")});
    // Ordering by DATA then ID keeps moves of the same day in ID order.
    Leitura q(db, QStringLiteral("SELECT CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, CLIENTE FROM ESTFIC "
                                 "WHERE CODIGO = ? AND DATA BETWEEN ? AND ? ORDER BY DATA, ID"));
    q.addBindValue(codigo);
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next())
        ficha.adiciona({q.value(0), q.value(1), q.value(2).toString().left(30), q.value(3), q.value(4),
                        q.value(5).isNull() ? QStringLiteral("0") : q.value(5).toString(), q.value(6)});
    return true;
}

double EstoqueAtualRazao(const QSqlDatabase &db, const QString &codigo, const QDate &hoje)
{
    Leitura q(db, QStringLiteral("SELECT SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC WHERE CODIGO = ? AND DATA BETWEEN ? AND ?"));
    q.addBindValue(codigo);
    q.addBindValue(InicioDoEstoque());
    q.addBindValue(hoje);
    // A failed query or no row gives 0. A code with no movements sums to NULL, which reads as 0.
    // Example: entries 10 and exits 3.5 give 6.5.
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toDouble() - q.value(1).toDouble();
}

TFormFicQui::TFormFicQui(const FonteLinhas &ficha, const QString &produto, double estoqueAtual) : m_ficha(ficha)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Ficha de Movimento");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_ficha;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    // The right edge of the page: Entrada values end at 560 and Saida values end here.
    const double fim = QuickRep1.larguraUtil();
    const double xHist = 70, xEnt = 560;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 134);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->dadosSistema(80, LinhaLivre, DadosSistema::DataHora);
    cab->rotulo(0, LinhaLivre + 16, produto);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("Data"));
    col->rotulo(xHist, 2, QStringLiteral("Historico"));
    // Headers are 50 wide and values 80 wide, both right-aligned on the same edges.
    col->rotulo(xEnt - 50, 2, QStringLiteral("Entrada"))->terminaEm(xEnt);
    col->rotulo(fim - 50, 2, QStringLiteral("Saida"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    const auto quantidade = [](const QVariant &v) { return FormataValor(QStringLiteral("##,##0.000"), v.toDouble()); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("Data"));
    Rotulo *hist = det->rotulo(xHist, 0);
    TextoDados *ent = det->textoDados(xEnt - 80, 0, QStringLiteral("entrada"));
    ent->terminaEm(xEnt);
    ent->formata = quantidade;
    TextoDados *sai = det->textoDados(fim - 80, 0, QStringLiteral("saida"));
    sai->terminaEm(fim);
    sai->formata = quantidade;
    det->BeforePrint = [this, hist](Banda &, bool &) {
        // A movement without an invoice (its number empty, kept as "0") shows its history alone.
        const QString nota = m_ficha.valor(QStringLiteral("NFiscal")).toString().trimmed();
        const QString historico = m_ficha.valor(QStringLiteral("Historico")).toString();
        // Example: nota "123" and historico "VENDA" give "NF:123 VENDA"; a nota of "0" or blank
        // gives "VENDA".
        hist->texto = nota.isEmpty() || nota == QLatin1String("0") ? historico
                                                                   : QStringLiteral("NF:") + nota + QLatin1Char(' ') + historico;
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 40);
    // The line runs from xEnt-80 to the right edge, so its width is fim minus that start.
    sum->linhaHorizontal(xEnt - 80, 2, fim - xEnt + 80);
    sum->rotulo(xHist, 6, QStringLiteral("Totais"));
    Soma *te = sum->soma(xEnt - 80, 6, QStringLiteral("entrada"));
    te->terminaEm(xEnt);
    te->mascara = QStringLiteral("##,##0.000");
    Soma *ts = sum->soma(fim - 80, 6, QStringLiteral("saida"));
    ts->terminaEm(fim);
    ts->mascara = QStringLiteral("##,##0.000");
    sum->rotulo(xHist, 22, QStringLiteral("Estoque Atual"));
    // The stock is the fixed value passed in, not a sum of the printed rows, and it sits under the
    // Entrada column.
    sum->rotulo(xEnt - 80, 22, FormataValor(QStringLiteral("0.000"), estoqueAtual))->terminaEm(xEnt);
}
