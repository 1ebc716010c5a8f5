/*
 * Builds the period stock balance. LeBalancete lets BalancoPeriodo::Le pick the products by group
 * and movement, then appends one row per returned line in the order Le gives them. TFormBalCen's
 * sibling TFormBal lays out a report over that table: a header with the page number, column heads,
 * a group header that breaks on Classe, a detail band whose labels are filled just before each row
 * prints, and the sums from BalancoPeriodo::Soma. The table has to be filled before the report is
 * built.
 */
#include "products/UnitBal.h"

#include "core/Leitura.h"
#include "platform/Formato.h"
#include "products/BalancoPeriodo.h"
#include "products/RelatoriosEstoque.h"

bool LeBalancete(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int grupo, FonteLinhas &rela,
                 QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    // The values passed to adiciona below must follow this field order.
    rela.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Classe"),
                       QStringLiteral("fornecedor"), QStringLiteral("Unidade"), QStringLiteral("Valor"),
                       QStringLiteral("Custo"), QStringLiteral("estoque"), QStringLiteral("Entrada"),
                       QStringLiteral("Saida"), QStringLiteral("Controle"), QStringLiteral("Index")});
    Catalogo catalogo;
    QVector<BalancoPeriodo::Linha> linhas;
    // A product passes when grupo is 0 or matches its class, it has ledger rows in the period, and
    // the three quantities added together are not 0. For example, opening 10, entries 5 and exits
    // -15 add up to 0, so the product is dropped.
    const auto aceita = [grupo](const ProdutoRelatorio &p, const SomaRazao &s) {
        return (grupo == 0 || p.classe == grupo) && s.linhasPeriodo != 0 && s.abertura + s.entrada + s.saida != 0;
    };
    if (!BalancoPeriodo::Le(db, inicio, fim, catalogo, aceita, [](const ProdutoRelatorio &p) { return p.classe; },
                            linhas, erro))
        return false;
    for (const BalancoPeriodo::Linha &l : linhas)
        rela.adiciona({l.p->codigo, l.p->nome, l.p->classe, l.p->fornecedor, l.p->unidade, l.p->valor, l.p->custo,
                       l.s.abertura, l.s.entrada, l.s.saida, l.s.abertura + l.s.entrada + l.s.saida, l.index});
    return true;
}

TFormBal::TFormBal(const FonteLinhas &rela) : m_rela(rela)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Balanço");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
    QuickRep1.dados = &m_rela;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    // fim is the usable width, and the rightmost column ends there.
    const double fim = QuickRep1.larguraUtil();
    using C = ColunasBalanco;
    const double xNome = C::nome, xForn = C::fornecedor, xAnt = C::anterior, xEnt = C::entrada, xSai = C::saida,
                 xAtual = C::atual, xCusto = C::custo;

    Banda *cab = BalancoPeriodo::Cabecalho(QuickRep1);
    cab->rotulo(fim - 120, LinhaLivre, QStringLiteral("Pagina"));
    cab->dadosSistema(fim - 60, LinhaLivre, DadosSistema::Pagina);
    ColunasBalanco::Cabecalho(QuickRep1, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("Classe"));
    grupo->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(110, 2, QStringLiteral("Classe"));

    const auto num = [this](const char *c) { return m_rela.valor(QLatin1String(c)).toDouble(); };
    const auto atual = BalancoPeriodo::Atual(QStringLiteral("estoque"), QStringLiteral("Entrada"), QStringLiteral("Saida"));
    const auto total = BalancoPeriodo::Total(atual);
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 12);
    det->textoDados(0, 0, QStringLiteral("Codigo"))->terminaEm(65);
    Rotulo *nome = det->rotulo(xNome, 0);
    det->textoDados(xForn - 40, 0, QStringLiteral("fornecedor"))->terminaEm(xForn);
    Rotulo *ant = RotuloADireita(det, xAnt, 0, 60), *ent = RotuloADireita(det, xEnt, 0, 60),
           *sai = RotuloADireita(det, xSai, 0, 60), *atu = RotuloADireita(det, xAtual, 0, 60),
           *custo = RotuloADireita(det, xCusto, 0, 60), *tot = RotuloADireita(det, fim, 0, 60);
    // The band runs this before each row while m_rela stands on that row; the label pointers are
    // captured by value.
    det->BeforePrint = [=, this](Banda &, bool &) {
        // The name is cut to 25 characters and then trimmed, so a cut that ends in spaces adds no
        // padding.
        nome->texto = m_rela.valor(QStringLiteral("Nome")).toString().left(25).trimmed();
        // Quantities get three decimals, while the cost and the valued total get two.
        ant->texto = FormataValor(QStringLiteral("##,##0.000"), num("estoque"));
        ent->texto = FormataValor(QStringLiteral("##,##0.000"), num("Entrada"));
        sai->texto = FormataValor(QStringLiteral("##,##0.000"), num("Saida"));
        atu->texto = FormataValor(QStringLiteral("##,##0.000"), atual(m_rela));
        custo->texto = FormataValor(QStringLiteral("##,##0.00"), num("Custo"));
        tot->texto = FormataValor(QStringLiteral("##,##0.00"), total(m_rela));
    };

    // The summed fields are Entrada and Saida, with the quantity mask, plus the total lambda for
    // the value.
    BalancoPeriodo::Soma(QuickRep1, grupo,
                         {xNome, xEnt, xSai, xCusto, QStringLiteral("Entrada"), QStringLiteral("Saida"),
                          QStringLiteral("##,##0.000")},
                         total);
}
