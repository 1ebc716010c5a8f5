/*
 * Builds the non-fiscal cash-closing page report from a DadosFechamento copied into m_d. carrega
 * turns its sale lines, expenses, settled titles and payment methods into four row sources, and
 * each monta method adds the bands that print one part of the page. The constructor sets the
 * paper, font, the right edge m_fim and the bold font before any monta call, because every band
 * reads them. The sales footer is the only one that sums its rows; the expense and receivables
 * footers and the whole summary print the closing's own figures. The sales and receivables detail
 * labels are filled for each row by BeforePrint callbacks that read the current row of their
 * source.
 */
#include "sales/UnitfecQui80.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"

namespace {

// Places a label that starts 100 units left of direitaX and ends at direitaX, so headings and
// figures line up on their right edge; for example, direitaX 490 gives a label spanning 390 to
// 490.
Rotulo *direita(Banda *b, double direitaX, double y, const QString &texto = {})
{
    Rotulo *r = b->rotulo(direitaX - 100, y, texto);
    r->terminaEm(direitaX);
    return r;
}

}

TFormfecQui80::TFormfecQui80(const DadosFechamento &d) : m_d(d)
{
    carrega();
    QuickRep1.titulo = QStringLiteral("Movimento do Caixa - Não Fiscal");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // Taken after the paper and font are set; every right-aligned column end and full-width rule
    // uses this edge.
    m_fim = QuickRep1.larguraUtil();
    m_negrito = QuickRep1.fonte;
    m_negrito.setBold(true);
    montaCabecalho();
    montaVendas();
    montaDespesas();
    montaReceber();
    montaFormas();
    montaResumo();
}

// The rows of the four lists, from the figures read.
void TFormfecQui80::carrega()
{
    // Each adiciona list below gives its values in the order of these names, and the detail bands
    // read them back by name.
    m_vendas.defineCampos({QStringLiteral("NFISCAL"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                           QStringLiteral("VENDEDOR"), QStringLiteral("SAIDA"), QStringLiteral("VALOR"),
                           QStringLiteral("PRECO")});
    for (const LinhaVendaFechamento &l : m_d.linhas)
        m_vendas.adiciona({l.nfiscal, l.codigo, l.nome, l.vendedor, l.saida, l.valor, l.precoProduto});
    m_despesas.defineCampos({QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR")});
    for (const DespesaFechamento &x : m_d.despesas)
        m_despesas.adiciona({x.data, x.historico, x.valor});
    m_receber.defineCampos({QStringLiteral("DUPLICATA"), QStringLiteral("VENCIMENTO"), QStringLiteral("NOME"),
                            QStringLiteral("VALOR")});
    for (const TituloFechamento &t : m_d.baixados)
        m_receber.adiciona({t.duplicata, t.vencimento, t.nome, t.valor});
    m_formas.defineCampos({QStringLiteral("NOME"), QStringLiteral("VALOR")});
    for (const MetodoFechamento &m : m_d.metodos) {
        // Methods with 0 or a negative figure get no row and never reach m_aVista; if two methods
        // have cd 1, the later one overwrites the earlier.
        if (m.valor <= 0)
            continue;
        m_formas.adiciona({m.nome, m.valor});
        if (m.cd == 1)
            m_aVista = m.valor;
    }
}

// Page header: the company and the session.
void TFormfecQui80::montaCabecalho()
{
    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 130);
    Rotulo *titulo = cab->rotulo(0, 0, QStringLiteral("Movimento do Caixa - Não Fiscal"));
    QFont grande = m_negrito;
    grande.setPointSize(12);
    titulo->fonte = grande;
    CabecalhoEmpresa::Posicoes p;
    p.y = 26;
    p.xValor = 80;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(cab, p);
    // With no logged-in connection the company block is still built but stays unfilled.
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    // The mask pads the session number to seven digits: caixa 12 prints as "Caixa...:0000012".
    cab->rotulo(0, 94, QStringLiteral("Caixa...:") + FormataValor(QStringLiteral("0000000"), m_d.caixa)
                           + QStringLiteral(" Data..:") + m_d.dataSessao + QStringLiteral(" Ter.:") + m_d.terminalTexto);
    cab->rotulo(0, 110, QStringLiteral("Operador:") + m_d.operador);
    cab->linhaHorizontal(0, 128, m_fim);
}

// Sales: one line per ledger row; the footer adds the line totals.
void TFormfecQui80::montaVendas()
{
    SubDetalheRelatorio *vendas = QuickRep1.adicionaSubDetalhe(&m_vendas);
    Banda *vc = vendas->adicionaCabecalho(20);
    const double xNota = 0, xCod = 60, xProd = 160, xVend = 390, xQuant = 490, xUnit = 570, xMg = 630;
    const QList<QPair<double, QString>> esquerdas = {{xNota, QStringLiteral("NOTA")},
                                                     {xCod, QStringLiteral("COD PRODUTO")},
                                                     {xProd, QStringLiteral("PRODUTO")},
                                                     {xVend, QStringLiteral("Vend")}};
    for (const auto &c : esquerdas)
        vc->rotulo(c.first, 2, c.second)->fonte = m_negrito;
    const QList<QPair<double, QString>> direitas = {{xQuant, QStringLiteral("QUANT")},
                                                    {xUnit, QStringLiteral("VLR UNIT.")},
                                                    {xMg, QStringLiteral("MG%")},
                                                    {m_fim, QStringLiteral("VLR TOTAL")}};
    for (const auto &c : direitas)
        direita(vc, c.first, 2, c.second)->fonte = m_negrito;
    Banda *vd = vendas->adicionaDetalhe(15);
    Rotulo *nota = vd->rotulo(xNota, 0), *cod = vd->rotulo(xCod, 0), *prod = vd->rotulo(xProd, 0),
           *vend = vd->rotulo(xVend, 0);
    Rotulo *quant = direita(vd, xQuant, 0), *unit = direita(vd, xUnit, 0), *mg = direita(vd, xMg, 0),
           *tot = direita(vd, m_fim, 0);
    // Runs before each detail row prints, with m_vendas on that row; the same label objects serve
    // every row, so each path must set or clear every column.
    vd->BeforePrint = [=, this](Banda &, bool &) {
        const double valor = m_vendas.valor(QStringLiteral("VALOR")).toDouble();
        const double saida = m_vendas.valor(QStringLiteral("SAIDA")).toDouble();
        const double preco = m_vendas.valor(QStringLiteral("PRECO")).toDouble();
        nota->texto = m_vendas.valor(QStringLiteral("NFISCAL")).toString();
        cod->texto = m_vendas.valor(QStringLiteral("CODIGO")).toString();
        prod->texto = m_vendas.valor(QStringLiteral("NOME")).toString();
        vend->texto = m_vendas.valor(QStringLiteral("VENDEDOR")).toString();
        // PRECO 7 and VALOR 10 give (1 - 7/10) * 100 = 30.0%; a VALOR of 0 prints 0.0% instead of
        // dividing by zero.
        mg->texto = FormataValor(QStringLiteral("#0.0%"), valor != 0 ? (1 - preco / valor) * 100 : 0);
        if (valor < 0 && saida == 0) {   // a returned product's entry row
            // Clearing is needed because these labels still hold the previous row's figures; the
            // margin above is still printed for this row.
            quant->texto.clear();
            unit->texto.clear();
            tot->texto.clear();
            return;
        }
        quant->texto = FormataValor(QStringLiteral("#,##0.000"), saida);
        unit->texto = FormataValor(QStringLiteral("#,##0.00"), valor);
        // The line total is quantity times unit value, e.g. 2.000 and 4.50 give 9.00; the footer
        // sum uses the same product.
        tot->texto = FormataValor(QStringLiteral("#,##0.00"), saida * valor);
    };
    Banda *vr = vendas->adicionaRodape(24);
    vr->linhaHorizontal(0, 1, m_fim);
    direita(vr, xMg, 5, QStringLiteral("Total"))->fonte = m_negrito;
    // Placed like direita, 100 units left of m_fim and ended there; the lambda gives each row's
    // share of the sum.
    Soma *totalProdutos = vr->soma(m_fim - 100, 5, [](const FonteDados &l) {
        return l.valor(QStringLiteral("SAIDA")).toDouble() * l.valor(QStringLiteral("VALOR")).toDouble();
    });
    totalProdutos->terminaEm(m_fim);
    totalProdutos->fonte = m_negrito;
    // A returned product's entry row adds nothing.
    totalProdutos->condicao = [](const FonteDados &l) {
        return !(l.valor(QStringLiteral("VALOR")).toDouble() < 0 && l.valor(QStringLiteral("SAIDA")).toDouble() == 0);
    };
}

// Expenses, discounts listed; the footer prints the expenses the closing added up.
void TFormfecQui80::montaDespesas()
{
    SubDetalheRelatorio *desp = QuickRep1.adicionaSubDetalhe(&m_despesas);
    desp->adicionaCabecalho(22)->rotulo(0, 4, QStringLiteral("Despesas no Caixa"))->fonte = m_negrito;
    Banda *dd = desp->adicionaDetalhe(15);
    dd->textoDados(0, 0, QStringLiteral("DATA"));
    dd->textoDados(80, 0, QStringLiteral("HISTORICO"));
    TextoDados *dv = dd->textoDados(300, 0, QStringLiteral("VALOR"));
    dv->terminaEm(400);
    // Expense values end at x 400 with two decimals, so 12.5 prints as 12.50.
    dv->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    Banda *dr = desp->adicionaRodape(22);
    dr->linhaHorizontal(0, 1, 400);
    direita(dr, 300, 5, QStringLiteral("Total"))->fonte = m_negrito;
    // ###0.00 has no thousands separator: 1234.5 prints as 1234.50, unlike the #,##0.00 lines
    // elsewhere.
    direita(dr, 400, 5, FormataValor(QStringLiteral("###0.00"), m_d.totalDespesas))->fonte = m_negrito;
}

// Titles settled in the session, with the closing's total.
void TFormfecQui80::montaReceber()
{
    SubDetalheRelatorio *rec = QuickRep1.adicionaSubDetalhe(&m_receber);
    rec->adicionaCabecalho(22)->rotulo(0, 4, QStringLiteral("Contas a receber"))->fonte = m_negrito;
    Banda *rd = rec->adicionaDetalhe(15);
    rd->textoDados(0, 0, QStringLiteral("DUPLICATA"));
    rd->textoDados(110, 0, QStringLiteral("VENCIMENTO"));
    rd->textoDados(180, 0, QStringLiteral("NOME"));
    Rotulo *valorRec = direita(rd, 560, 0);
    rd->BeforePrint = [=, this](Banda &, bool &) {
        // Set for each row like the sales labels: 1234.5 prints as 1,234.50, right-aligned at 560.
        valorRec->texto = FormataValor(QStringLiteral("#,##0.00"), m_receber.valor(QStringLiteral("VALOR")).toDouble());
    };
    Banda *rr = rec->adicionaRodape(44);
    rr->linhaHorizontal(0, 1, 560);
    direita(rr, 460, 5, QStringLiteral("Total"))->fonte = m_negrito;
    direita(rr, 560, 5, FormataValor(QStringLiteral("###0.00"), m_d.totalBaixados))->fonte = m_negrito;
    // The footer is 44 high so that, below its total, it can carry at y 26 the "Resumo" heading
    // above the payment-method lines that montaFormas adds.
    rr->rotulo(0, 26, QStringLiteral("Resumo"))->fonte = m_negrito;
}

// Payment methods above 0.
void TFormfecQui80::montaFormas()
{
    SubDetalheRelatorio *formas = QuickRep1.adicionaSubDetalhe(&m_formas);
    Banda *fd = formas->adicionaDetalhe(15);
    fd->textoDados(0, 0, QStringLiteral("NOME"));
    TextoDados *fv = fd->textoDados(160, 0, QStringLiteral("VALOR"));
    fv->terminaEm(260);
    // This section has no header or footer band; its rows are only the methods above 0 that
    // carrega kept.
    fv->formata = [](const QVariant &v) { return TextoNumero(v.toDouble()); };
}

// Summary: the figures, left; the messages and the returns, right.
void TFormfecQui80::montaResumo()
{
    const DadosFechamento &d = m_d;
    Banda *s = QuickRep1.adicionaBanda(TipoBanda::Sumario, 200);
    const double xValor = 330;
    int y = 8;
    // Prints the caption at x 0 and the figure right-aligned at 330, then moves y down 16, so the
    // lines fall at 8, 24, 40 and so on.
    auto linha = [&](const QString &rotulo, const QString &valor) {
        s->rotulo(0, y, rotulo);
        direita(s, xValor, y, valor);
        y += 16;
    };
    const QString dinheiro = QStringLiteral("0.00"), milhar = QStringLiteral("#,##0.00");
    linha(QStringLiteral("Total da Venda"), FormataValor(dinheiro, d.totalVenda));
    linha(QStringLiteral("Total Rec C/Receber"), FormataValor(dinheiro, d.totalBaixados));
    linha(QStringLiteral("Total Despesas Gerais"), FormataValor(dinheiro, d.totalDespesas));
    // A rule starting at xValor - 90, one unit above the next line, closes the first three
    // figures.
    s->linhaHorizontal(xValor - 90, y - 1, 90);
    y += 2;
    // After three lines, the rule and the 2-unit gap, yGeral is 58; the returns notice on the
    // right reuses it so it lines up with Total Geral.
    const int yGeral = y;
    linha(QStringLiteral("Total Geral"), FormataValor(dinheiro, d.totalGeral()));
    linha(QStringLiteral("Valor da Reserva"), FormataValor(milhar, d.abertura));
    linha(QStringLiteral("Total com Reserva"), FormataValor(milhar, d.totalGeral() + d.abertura));
    linha(QStringLiteral("Reforço de Cixa"), FormataValor(dinheiro, d.reforcos));
    linha(QStringLiteral("Sangria do Caixa"), FormataValor(dinheiro, d.sangrias));
    s->rotulo(0, y, QStringLiteral("P/Dep. (abertura+Avista+Cobrança-Despesas - Carnet)"));
    // The caption takes a line of its own, so its Total figure prints on the next line.
    y += 16;
    // For example, abertura 100, à vista 500, baixados 50, despesas 30, reforços 20 and sangrias
    // 40 give 100 + 500 + 50 - 30 + 20 - 40 = 600.
    linha(QStringLiteral("Total"), FormataValor(milhar, d.abertura + m_aVista + d.totalBaixados - d.totalDespesas
                                                            + d.reforcos - d.sangrias));
    s->rotulo(420, 8, QStringLiteral("Observações"))->fonte = m_negrito;
    s->rotulo(420, 24, d.mensagem1);
    s->rotulo(420, 40, d.mensagem2);
    // The returns caption and amount print only when Centavos of the returns is not 0; otherwise
    // both labels get empty text.
    const bool devolveu = Centavos(d.devolucoes) != 0;
    s->rotulo(420, yGeral, devolveu ? QStringLiteral("Devolucao de Mercadorias (R$)") : QString());
    s->rotulo(420, yGeral + 16, devolveu ? FormataValor(QStringLiteral("0.00"), d.devolucoes) : QString());
}
