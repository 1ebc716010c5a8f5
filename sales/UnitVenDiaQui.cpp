/*
 * Loads the sales of one cash session from FATURA and lays out a letter-size report of them.
 * LeVendasDoCaixa fills a FonteLinhas with five fields, putting the stored time in DATA when it
 * has text and the formatted date otherwise. TFormVenDiaQui keeps the rows in m_linhas and points
 * QuickRep1 at that member. It then builds a page header with company data, one detail band per
 * row, and a summary band that totals VALOR.
 */
#include "sales/UnitVenDiaQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

bool LeVendasDoCaixa(const QSqlDatabase &db, int caixa, FonteLinhas &linhas, QString *erro)
{
    // Field names are set before the query runs, so even a failed read leaves the five names
    // defined.
    linhas.defineCampos({QStringLiteral("NOTA"), QStringLiteral("DATA"), QStringLiteral("CLIENTE"),
                         QStringLiteral("VALOR"), QStringLiteral("VENDEDOR")});
    // Rows come in ID order within the one session selected.
    Leitura q(db, QStringLiteral("SELECT NOTA, DATA, HORA, CLIENTE, VALOR, VENDEDOR FROM FATURA WHERE CAIXA = ? "
                                 "ORDER BY CAIXA, ID"));
    q.addBindValue(caixa);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        const QString hora = q.value(2).toString();
        // A HORA with non-blank text fills the DATA field. A blank or null HORA falls back to the
        // date as text, so that field can hold either times or dates.
        const QVariant quando = hora.trimmed().isEmpty() ? QVariant(TextoData(q.value(1).toDate())) : QVariant(hora);
        // HORA, at index 2, was used above, so the indices here jump from 1 to 3.
        linhas.adiciona({q.value(0), quando, q.value(3), q.value(4), q.value(5)});
    }
    return true;
}

TFormVenDiaQui::TFormVenDiaQui(const FonteLinhas &linhas, const QString &caixa) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("RELATÓRIO DE VENDA");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // The report reads from the member m_linhas, so its data lasts as long as the report object.
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    const double xNota = 0, xData = 70, xCliente = 200, xValor = 560, xVendedor = 600;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 142);
    QFont negrito = QuickRep1.fonte;
    negrito.setBold(true);
    negrito.setPointSize(11);
    cab->rotulo(0, 0, QStringLiteral("RELATÓRIO DE VENDA"))->fonte = negrito;
    CabecalhoEmpresa::Posicoes p;
    p.y = 24;
    p.xValor = 80;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(cab, p);
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(0, 92, QStringLiteral("Caixa de Numero.:") + caixa);
    cab->linhaHorizontal(0, 112, fim);
    cab->rotulo(xNota, 118, QStringLiteral("NOTA"));
    cab->rotulo(xData, 118, QStringLiteral("DATA"));
    cab->rotulo(xCliente, 118, QStringLiteral("CLIENTE"));
    // The label box starts 60 units left of xValor and ends at it, matching the detail and sum
    // boxes, so the heading sits over the right-aligned amounts.
    cab->rotulo(xValor - 60, 118, QStringLiteral("VALOR"))->terminaEm(xValor);
    cab->rotulo(xVendedor, 118, QStringLiteral("VENDEDOR"));
    cab->linhaHorizontal(0, 136, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xNota, 0, QStringLiteral("NOTA"));
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xCliente, 0, QStringLiteral("CLIENTE"));
    TextoDados *v = det->textoDados(xValor - 60, 0, QStringLiteral("VALOR"));
    v->terminaEm(xValor);
    v->formata = [](const QVariant &x) { return FormataValor(QStringLiteral("0.00"), x.toDouble()); };
    det->textoDados(xVendedor, 0, QStringLiteral("VENDEDOR"));

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(xCliente, 6, QStringLiteral("Total"));
    // The total uses the same box as the detail amounts and the same two-decimal mask, so it lines
    // up under them.
    Soma *s = sum->soma(xValor - 60, 6, QStringLiteral("VALOR"));
    s->terminaEm(xValor);
    s->mascara = QStringLiteral("0.00");
}
