#include "sales/UnitfecQui80.h"

#include "core/Login.h"
#include "platform/Formato.h"

#include <QSqlQuery>

namespace {

const QString MarcaDesconto = QStringLiteral("Desconto Cupo");

Rotulo *direita(Banda *b, double direitaX, double y, const QString &texto = {})
{
    Rotulo *r = b->rotulo(direitaX - 100, y, texto);
    r->terminaEm(direitaX);
    return r;
}

}

TFormfecQui80::TFormfecQui80(const DadosFechamento &d)
{
    QString empresa, endereco, cidade, estado, cnpj;
    if (Logon) {
        QSqlQuery q(Logon->Conecta);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA")) && q.next()) {
            empresa = q.value(0).toString().trimmed();
            endereco = q.value(1).toString().trimmed();
            cidade = q.value(2).toString().trimmed();
            estado = q.value(3).toString().trimmed();
            cnpj = q.value(4).toString().trimmed();
        }
    }

    m_vendas.defineCampos({QStringLiteral("NFISCAL"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                           QStringLiteral("VENDEDOR"), QStringLiteral("SAIDA"), QStringLiteral("VALOR"),
                           QStringLiteral("PRECO")});
    for (const LinhaVendaFechamento &l : d.linhas)
        m_vendas.adiciona({l.nfiscal, l.codigo, l.nome, l.vendedor, l.saida, l.valor, l.precoProduto});
    m_despesas.defineCampos({QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR")});
    for (const DespesaFechamento &x : d.despesas)
        m_despesas.adiciona({x.data, x.historico, x.valor});
    m_receber.defineCampos({QStringLiteral("DUPLICATA"), QStringLiteral("VENCIMENTO"), QStringLiteral("NOME"),
                            QStringLiteral("VALOR")});
    for (const TituloFechamento &t : d.baixados)
        m_receber.adiciona({t.duplicata, t.vencimento, t.nome, t.valor});
    m_formas.defineCampos({QStringLiteral("NOME"), QStringLiteral("VALOR")});
    double aVista = 0;
    for (const MetodoFechamento &m : d.metodos) {
        if (m.valor <= 0)
            continue;
        m_formas.adiciona({m.nome, m.valor});
        if (m.cd == 1)
            aVista = m.valor;
    }

    QuickRep1.titulo = QStringLiteral("Movimento do Caixa - Não Fiscal");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    const double fim = QuickRep1.larguraUtil();
    QFont negrito = QuickRep1.fonte;
    negrito.setBold(true);

    // Page header: the company and the session.
    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 130);
    Rotulo *titulo = cab->rotulo(0, 0, QStringLiteral("Movimento do Caixa - Não Fiscal"));
    QFont grande = negrito;
    grande.setPointSize(12);
    titulo->fonte = grande;
    const QStringList rotulos = {QStringLiteral("EMPRESA"), QStringLiteral("ENDEREÇO"), QStringLiteral("CIDADE"),
                                 QStringLiteral("CNPJ")};
    const QStringList valores = {empresa, endereco, cidade, cnpj};
    for (int i = 0; i < rotulos.size(); ++i) {
        cab->rotulo(0, 26 + i * 16, rotulos[i]);
        cab->rotulo(80, 26 + i * 16, valores[i]);
    }
    cab->rotulo(400, 26 + 2 * 16, estado);
    cab->rotulo(0, 94, QStringLiteral("Caixa...:") + FormataValor(QStringLiteral("0000000"), d.caixa)
                           + QStringLiteral(" Data..:") + d.dataSessao + QStringLiteral(" Ter.:") + d.terminalTexto);
    cab->rotulo(0, 110, QStringLiteral("Operador:") + d.operador);
    cab->linhaHorizontal(0, 128, fim);

    // Sales.
    SubDetalheRelatorio *vendas = QuickRep1.adicionaSubDetalhe(&m_vendas);
    Banda *vc = vendas->adicionaCabecalho(20);
    const double xNota = 0, xCod = 60, xProd = 160, xVend = 390, xQuant = 490, xUnit = 570, xMg = 630;
    const QList<QPair<double, QString>> esquerdas = {{xNota, QStringLiteral("NOTA")},
                                                     {xCod, QStringLiteral("COD PRODUTO")},
                                                     {xProd, QStringLiteral("PRODUTO")},
                                                     {xVend, QStringLiteral("Vend")}};
    for (const auto &c : esquerdas)
        vc->rotulo(c.first, 2, c.second)->fonte = negrito;
    const QList<QPair<double, QString>> direitas = {{xQuant, QStringLiteral("QUANT")},
                                                    {xUnit, QStringLiteral("VLR UNIT.")},
                                                    {xMg, QStringLiteral("MG%")},
                                                    {fim, QStringLiteral("VLR TOTAL")}};
    for (const auto &c : direitas)
        direita(vc, c.first, 2, c.second)->fonte = negrito;
    Banda *vd = vendas->adicionaDetalhe(15);
    Rotulo *nota = vd->rotulo(xNota, 0), *cod = vd->rotulo(xCod, 0), *prod = vd->rotulo(xProd, 0),
           *vend = vd->rotulo(xVend, 0);
    Rotulo *quant = direita(vd, xQuant, 0), *unit = direita(vd, xUnit, 0), *mg = direita(vd, xMg, 0),
           *tot = direita(vd, fim, 0);
    vd->BeforePrint = [=, this](Banda &, bool &) {
        const double valor = m_vendas.valor(QStringLiteral("VALOR")).toDouble();
        const double saida = m_vendas.valor(QStringLiteral("SAIDA")).toDouble();
        const double preco = m_vendas.valor(QStringLiteral("PRECO")).toDouble();
        nota->texto = m_vendas.valor(QStringLiteral("NFISCAL")).toString();
        cod->texto = m_vendas.valor(QStringLiteral("CODIGO")).toString();
        prod->texto = m_vendas.valor(QStringLiteral("NOME")).toString();
        vend->texto = m_vendas.valor(QStringLiteral("VENDEDOR")).toString();
        mg->texto = FormataValor(QStringLiteral("#0.0%"), valor != 0 ? (1 - preco / valor) * 100 : 0);
        if (valor < 0 && saida == 0) {   // a returned product's entry row
            quant->texto.clear();
            unit->texto.clear();
            tot->texto.clear();
            return;
        }
        quant->texto = FormataValor(QStringLiteral("#,##0.000"), saida);
        unit->texto = FormataValor(QStringLiteral("#,##0.00"), valor);
        tot->texto = FormataValor(QStringLiteral("#,##0.00"), saida * valor);
        m_totalProdutos += saida * valor;
    };
    Banda *vr = vendas->adicionaRodape(24);
    vr->linhaHorizontal(0, 1, fim);
    direita(vr, xMg, 5, QStringLiteral("Total"))->fonte = negrito;
    Rotulo *totalProdutos = direita(vr, fim, 5);
    totalProdutos->fonte = negrito;
    vr->BeforePrint = [=, this](Banda &, bool &) {
        totalProdutos->texto = FormataValor(QStringLiteral("#,##0.00"), m_totalProdutos);
        m_totalProdutos = 0;
    };

    // Expenses, discounts listed.
    SubDetalheRelatorio *desp = QuickRep1.adicionaSubDetalhe(&m_despesas);
    desp->adicionaCabecalho(22)->rotulo(0, 4, QStringLiteral("Despesas no Caixa"))->fonte = negrito;
    Banda *dd = desp->adicionaDetalhe(15);
    dd->textoDados(0, 0, QStringLiteral("DATA"));
    dd->textoDados(80, 0, QStringLiteral("HISTORICO"));
    TextoDados *dv = dd->textoDados(300, 0, QStringLiteral("VALOR"));
    dv->terminaEm(400);
    dv->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    dd->BeforePrint = [this](Banda &, bool &) {
        if (!m_despesas.valor(QStringLiteral("HISTORICO")).toString().startsWith(MarcaDesconto))
            m_totalDespesas += m_despesas.valor(QStringLiteral("VALOR")).toDouble();
    };
    Banda *dr = desp->adicionaRodape(22);
    dr->linhaHorizontal(0, 1, 400);
    direita(dr, 300, 5, QStringLiteral("Total"))->fonte = negrito;
    Rotulo *totalDesp = direita(dr, 400, 5);
    totalDesp->fonte = negrito;
    dr->BeforePrint = [=, this](Banda &, bool &) {
        totalDesp->texto = FormataValor(QStringLiteral("###0.00"), m_totalDespesas);
        m_despesasRodape = m_totalDespesas;
        m_totalDespesas = 0;
    };

    // Titles settled in the session.
    SubDetalheRelatorio *rec = QuickRep1.adicionaSubDetalhe(&m_receber);
    rec->adicionaCabecalho(22)->rotulo(0, 4, QStringLiteral("Contas a receber"))->fonte = negrito;
    Banda *rd = rec->adicionaDetalhe(15);
    rd->textoDados(0, 0, QStringLiteral("DUPLICATA"));
    rd->textoDados(110, 0, QStringLiteral("VENCIMENTO"));
    rd->textoDados(180, 0, QStringLiteral("NOME"));
    Rotulo *valorRec = direita(rd, 560, 0);
    rd->BeforePrint = [=, this](Banda &, bool &) {
        const double v = m_receber.valor(QStringLiteral("VALOR")).toDouble();
        valorRec->texto = FormataValor(QStringLiteral("#,##0.00"), v);
        m_totalReceber += v;
    };
    Banda *rr = rec->adicionaRodape(44);
    rr->linhaHorizontal(0, 1, 560);
    direita(rr, 460, 5, QStringLiteral("Total"))->fonte = negrito;
    Rotulo *totalRec = direita(rr, 560, 5);
    totalRec->fonte = negrito;
    rr->rotulo(0, 26, QStringLiteral("Resumo"))->fonte = negrito;
    rr->BeforePrint = [=, this](Banda &, bool &) {
        totalRec->texto = FormataValor(QStringLiteral("###0.00"), m_totalReceber);
        m_totalReceber = 0;
    };

    // Payment methods above 0.
    SubDetalheRelatorio *formas = QuickRep1.adicionaSubDetalhe(&m_formas);
    Banda *fd = formas->adicionaDetalhe(15);
    fd->textoDados(0, 0, QStringLiteral("NOME"));
    TextoDados *fv = fd->textoDados(160, 0, QStringLiteral("VALOR"));
    fv->terminaEm(260);
    fv->formata = [](const QVariant &v) { return TextoNumero(v.toDouble()); };

    // Summary: the figures, left; the messages and the returns, right.
    Banda *s = QuickRep1.adicionaBanda(TipoBanda::Sumario, 200);
    const double xValor = 330;
    int y = 8;
    auto linha = [&](const QString &rotulo) {
        s->rotulo(0, y, rotulo);
        Rotulo *r = direita(s, xValor, y);
        y += 16;
        return r;
    };
    Rotulo *venda = linha(QStringLiteral("Total da Venda"));
    Rotulo *recebido = linha(QStringLiteral("Total Rec C/Receber"));
    Rotulo *despesas = linha(QStringLiteral("Total Despesas Gerais"));
    s->linhaHorizontal(xValor - 90, y - 1, 90);
    y += 2;
    const int yGeral = y;
    Rotulo *geral = linha(QStringLiteral("Total Geral"));
    Rotulo *reserva = linha(QStringLiteral("Valor da Reserva"));
    Rotulo *comReserva = linha(QStringLiteral("Total com Reserva"));
    Rotulo *reforco = linha(QStringLiteral("Reforço de Cixa"));
    Rotulo *sangria = linha(QStringLiteral("Sangria do Caixa"));
    s->rotulo(0, y, QStringLiteral("P/Dep. (abertura+Avista+Cobrança-Despesas - Carnet)"));
    y += 16;
    Rotulo *deposito = linha(QStringLiteral("Total"));
    s->rotulo(420, 8, QStringLiteral("Observações"))->fonte = negrito;
    s->rotulo(420, 24, d.mensagem1);
    s->rotulo(420, 40, d.mensagem2);
    const bool devolveu = Centavos(d.devolucoes) != 0;
    s->rotulo(420, yGeral, devolveu ? QStringLiteral("Devolucao de Mercadorias (R$)") : QString());
    s->rotulo(420, yGeral + 16, devolveu ? FormataValor(QStringLiteral("0.00"), d.devolucoes) : QString());
    s->BeforePrint = [=, this](Banda &, bool &) {
        venda->texto = FormataValor(QStringLiteral("0.00"), d.totalVenda);
        recebido->texto = FormataValor(QStringLiteral("0.00"), d.totalBaixados);
        despesas->texto = FormataValor(QStringLiteral("0.00"), d.totalDespesas);
        geral->texto = FormataValor(QStringLiteral("0.00"), d.totalGeral());
        reserva->texto = FormataValor(QStringLiteral("#,##0.00"), d.abertura);
        comReserva->texto = FormataValor(QStringLiteral("#,##0.00"), d.totalGeral() + d.abertura);
        reforco->texto = FormataValor(QStringLiteral("0.00"), d.reforcos);
        sangria->texto = FormataValor(QStringLiteral("0.00"), d.sangrias);
        deposito->texto = FormataValor(QStringLiteral("#,##0.00"), d.abertura + aVista + d.totalBaixados
                                                                       - m_despesasRodape + d.reforcos - d.sangrias);
    };
}
