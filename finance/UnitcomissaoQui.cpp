/*
 * Reads the sale lines behind the commission report and lays out the report that prints them.
 * LeComissao turns each ESTFIC line of one salesperson in a session range into a row of nine named
 * fields, with the discounted value, the rate and the rounded commission. TFormcomissaoQui keeps
 * its own copy of those rows and binds its header, detail and summary bands to the same field
 * names, so the names given in defineCampos and those used by the bands must match.
 */
#include "finance/UnitcomissaoQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/JuncaoProduto.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

// The marker is checked as "DSC" and the number is taken from index 4, skipping one character
// after it: for "DSC:0.10 ..." mid(4, 6) trims to "0.10", which LeValor reads as 0.1.
double FracaoDesconto(const QString &historico)
{
    if (!historico.startsWith(QLatin1String("DSC")))
        return 0;
    double f = 0;
    return LeValor(historico.mid(4, 6).trimmed(), f) ? f : 0;
}

bool LeComissao(const QSqlDatabase &db, const PedidoComissao &p, FonteLinhas &linhas, QString *erro)
{
    linhas.defineCampos({QStringLiteral("CAIXA"), QStringLiteral("DATA"), QStringLiteral("NFISCAL"),
                         QStringLiteral("VENDEDOR"), QStringLiteral("PRODUTO"), QStringLiteral("VALORTOTAL"),
                         QStringLiteral("SAIDA"), QStringLiteral("PERCENTUAL"), QStringLiteral("COMISSAO")});
    // The loop reads by position: 3 and 4 are the line's code and history, 5 and 6 the quantity
    // and unit value, and 7 to 9 the joined product's id, name and commission rate.
    Leitura q(db, QStringLiteral("SELECT E.CAIXA, E.DATA, E.NFISCAL, E.CODIGO, E.HISTORICO, E.SAIDA, E.VALOR, P.ID, P.NOME, "
                                 "P.COMISSAO FROM ESTFIC E")
                  + JuncaoProdutoDaFicha()
                  + QStringLiteral("WHERE E.CAIXA BETWEEN ? AND ? AND E.VENDEDOR = ? AND E.NFISCAL > 0 ORDER BY E.CAIXA, E.ID"));
    q.addBindValue(p.primeiro);
    q.addBindValue(p.ultimo);
    q.addBindValue(p.vendedor);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        const QString codigo = q.value(3).toString().trimmed();
        const QString historico = q.value(4).toString();
        const bool temProduto = !q.value(7).isNull();
        QString percentual;
        // With the product's rate, a line without a product, or whose product has no rate, prints
        // "0"; otherwise each line carries the typed text.
        if (p.doProduto)
            percentual = temProduto && !q.value(9).isNull() ? TextoNumero(q.value(9).toDouble()) : QStringLiteral("0");
        else
            percentual = p.percentual;
        double taxa = 0;
        // Text that does not read as a number prints as "0" and gives no commission, so the
        // printed rate and the commission agree.
        if (!LeValor(percentual, taxa)) {
            percentual = QStringLiteral("0");
            taxa = 0;
        }
        // Quantity 2 at 15.00 gives 30.00; with a 0.10 discount the value is 27.00, and at 5
        // percent the commission is 1.35, rounded to cents before it is stored.
        const double bruto = q.value(5).toDouble() * q.value(6).toDouble();
        const double venda = bruto - bruto * FracaoDesconto(historico);
        const double comissao = Arredonda(venda * taxa / 100, 2);
        // Codes starting with '/' show the history even when a product was joined; either text is
        // cut to 18 characters.
        const QString produto =
            (temProduto && !codigo.startsWith(QLatin1Char('/')) ? q.value(8).toString() : historico).left(18);
        linhas.adiciona({q.value(0), q.value(1), q.value(2), p.vendedorItem, produto, venda, q.value(5), percentual,
                         comissao});
    }
    return true;
}

TFormcomissaoQui::TFormcomissaoQui(const FonteLinhas &linhas, const QString &periodo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("RELATÓRIO DE VENDA - COMISSÃO SOBRE VENDAS");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // The report reads the member copy, so the caller's rows need not outlive this object.
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 142);
    QFont negrito(QStringLiteral("Arial"), 11);
    negrito.setBold(true);
    cab->rotulo(0, 0, QStringLiteral("RELATÓRIO DE VENDA - COMISSÃO SOBRE VENDAS"))->fonte = negrito;
    CabecalhoEmpresa::Posicoes p;
    p.y = 24;
    p.xValor = 80;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(cab, p);
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(0, 92, periodo);

    QuickRep1.fonte = QFont(TTextoImpressao::NomeFonte, 8);
    const double xCaixa = 0, xData = 45, xNota = 110, xVend = 170, xProd = 330, xValor = 530, xQuant = 580,
                 xPerc = 630;
    cab->linhaHorizontal(0, 112, fim);
    cab->rotulo(xCaixa, 118, QStringLiteral("CAIXA"));
    cab->rotulo(xData, 118, QStringLiteral("DATA"));
    cab->rotulo(xNota, 118, QStringLiteral("NOTA"));
    cab->rotulo(xVend, 118, QStringLiteral("VENDEDOR"));
    cab->rotulo(xProd, 118, QStringLiteral("PRODUTO"));
    // Numeric columns end at their x: captions, fields and the total start 80 or 50 units to the
    // left and end at the same x through terminaEm.
    cab->rotulo(xValor - 80, 118, QStringLiteral("VALOR TOTAL"))->terminaEm(xValor);
    cab->rotulo(xQuant - 50, 118, QStringLiteral("QUANT"))->terminaEm(xQuant);
    cab->rotulo(xPerc - 50, 118, QStringLiteral("COM%"))->terminaEm(xPerc);
    cab->rotulo(fim - 80, 118, QStringLiteral("COMISSÃO"))->terminaEm(fim);
    cab->linhaHorizontal(0, 136, fim);

    const auto dinheiro = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 15);
    det->textoDados(xCaixa, 0, QStringLiteral("CAIXA"));
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xNota, 0, QStringLiteral("NFISCAL"));
    det->textoDados(xVend, 0, QStringLiteral("VENDEDOR"));
    det->textoDados(xProd, 0, QStringLiteral("PRODUTO"));
    TextoDados *v = det->textoDados(xValor - 80, 0, QStringLiteral("VALORTOTAL"));
    v->terminaEm(xValor);
    v->formata = dinheiro;
    det->textoDados(xQuant - 50, 0, QStringLiteral("SAIDA"))->terminaEm(xQuant);
    det->textoDados(xPerc - 50, 0, QStringLiteral("PERCENTUAL"))->terminaEm(xPerc);
    TextoDados *c = det->textoDados(fim - 80, 0, QStringLiteral("COMISSAO"));
    c->terminaEm(fim);
    c->formata = dinheiro;

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(xQuant - 50, 6, QStringLiteral("Total"))->terminaEm(xQuant);
    // The total adds the COMISSAO value of every row, each already rounded to cents.
    Soma *t = sum->soma(fim - 80, 6, QStringLiteral("COMISSAO"));
    t->terminaEm(fim);
    t->formata = [](double x) { return FormataNumeroDireita(QStringLiteral("0.00"), 10, x); };
}
