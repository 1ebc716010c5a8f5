/*
 * Reads one stored month of MEMORIA into report rows and lays out the monthly balance over them.
 * LeMemoria joins each row of the month to the current catalogue, keeps one row per code, drops
 * products whose three figures add up to 0, and sorts the rest by group and then by code.
 * TFormMenIBal copies those rows and builds bands that break on CLASSE. Each product prints its
 * figures and its final stock valued at the current cost, and entries, exits and value are summed
 * per group and overall.
 */
#include "products/UnitMenIBal.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include <algorithm>

bool LeMemoria(const QSqlDatabase &db, const QString &mes, FonteLinhas &linhas, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    linhas.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("FORNECEDOR"),
                         QStringLiteral("CLASSE"), QStringLiteral("ESTOQUE"), QStringLiteral("ENTRADA"),
                         QStringLiteral("SAIDA"), QStringLiteral("CUSTO")});
    Catalogo catalogo;
    if (!LeCatalogo(db, catalogo, erro))
        return false;
    InicioDaLeitura(int(catalogo.produtos.size()));   // the month keeps about one row per product
    Leitura q(db, QStringLiteral("SELECT CODIGO, ESTOQUE, ENTRADA, SAIDA FROM MEMORIA WHERE MES = ? ORDER BY ID"));
    q.addBindValue(mes);
    struct Linha { const ProdutoRelatorio *p; double a, b, c; };
    // The hash is keyed by code. Because the query orders by ID, when a month holds more than one
    // row for a product, the row read last replaces the earlier ones. Rows whose code is not in
    // the catalogue are dropped.
    QHash<QString, Linha> porCodigo;
    const bool ok = q.cadaLinha([&](const LinhaLida &l) {
        LinhaDaLeitura();
        if (const ProdutoRelatorio *p = catalogo.busca(l.texto(0)))
            porCodigo.insert(p->codigo, {p, l.real(1), l.real(2), l.real(3)});
    });
    if (!ok) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    QVector<Linha> ordem;
    for (const Linha &l : std::as_const(porCodigo))
        if (l.a + l.b + l.c != 0)
            ordem.append(l);
    // QHash iterates in no fixed order, so this sort alone gives the report its order. Putting the
    // group first matches the group band's break on CLASSE, and codes compare as text.
    std::sort(ordem.begin(), ordem.end(), [](const Linha &x, const Linha &y) {
        return x.p->classe != y.p->classe ? x.p->classe < y.p->classe : x.p->codigo < y.p->codigo;
    });
    for (const Linha &l : ordem)
        linhas.adiciona({l.p->codigo, l.p->nome, l.p->fornecedor, l.p->classe, l.a, l.b, l.c, l.p->custo});
    return true;
}

TFormMenIBal::TFormMenIBal(const FonteLinhas &linhas, const QString &periodo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Balancete Mensal");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    // This is the right edge of the printable width; the right-aligned columns and the totals end
    // at fim or at offsets from it.
    const double fim = QuickRep1.larguraUtil();
    using C = ColunasBalanco;
    const double xNome = C::nome, xForn = C::fornecedor, xAnt = C::anterior, xEnt = C::entrada, xSai = C::saida,
                 xAtual = C::atual, xCusto = C::custo;

    Banda *cab = CabecalhoEstoque(QuickRep1, QStringLiteral("Controle de Estoque - Balanço"),
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, periodo);
    cab->dadosSistema(260, LinhaLivre, DadosSistema::DataHora);
    cab->rotulo(fim - 120, LinhaLivre, QStringLiteral("Pagina"));
    cab->dadosSistema(fim - 60, LinhaLivre, DadosSistema::Pagina);
    ColunasBalanco::Cabecalho(QuickRep1, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(110, 2, QStringLiteral("CLASSE"));

    // The final stock is derived for each row: ESTOQUE 10, ENTRADA 5 and SAIDA 3 give 12.
    const auto atual = [](const FonteDados &l) {
        return l.valor(QStringLiteral("ESTOQUE")).toDouble() + l.valor(QStringLiteral("ENTRADA")).toDouble()
               - l.valor(QStringLiteral("SAIDA")).toDouble();
    };
    // The row's value is final stock × current cost, so 12 × 2.50 = 30.00. The detail band, the
    // group footer and the summary all use this same value.
    const auto total = [atual](const FonteDados &l) { return atual(l) * l.valor(QStringLiteral("CUSTO")).toDouble(); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 11);
    det->textoDados(0, 0, QStringLiteral("CODIGO"));
    Rotulo *nome = det->rotulo(xNome, 0);
    det->textoDados(xForn - 40, 0, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    Rotulo *ant = RotuloADireita(det, xAnt, 0, 60), *ent = RotuloADireita(det, xEnt, 0, 60),
           *sai = RotuloADireita(det, xSai, 0, 60), *atu = RotuloADireita(det, xAtual, 0, 60),
           *custo = RotuloADireita(det, xCusto, 0, 60), *tot = RotuloADireita(det, fim, 0, 60);
    // The label pointers are captured by value and filled from the current row of m_linhas before
    // each detail line prints.
    det->BeforePrint = [=, this](Banda &, bool &) {
        const auto num = [this](const char *c) { return m_linhas.valor(QLatin1String(c)).toDouble(); };
        // The name is cut to 25 characters before trimming, so it stays clear of the supplier
        // column.
        nome->texto = m_linhas.valor(QStringLiteral("NOME")).toString().left(25).trimmed();
        ant->texto = FormataValor(QStringLiteral("##,##0.0"), num("ESTOQUE"));
        ent->texto = FormataValor(QStringLiteral("##,##0.0"), num("ENTRADA"));
        sai->texto = FormataValor(QStringLiteral("##,##0.0"), num("SAIDA"));
        atu->texto = FormataValor(QStringLiteral("##,##0.0"), atual(m_linhas));
        custo->texto = FormataValor(QStringLiteral("##,##0.00"), num("CUSTO"));
        tot->texto = FormataValor(QStringLiteral("##,##0.00"), total(m_linhas));
    };

    // The group footer sums entries, exits and value; it has no opening or final stock total.
    Banda *rod = grupo->adicionaRodape(20);
    rod->rotulo(xNome, 4, QStringLiteral("TOTAL "));
    SomaADireita(rod, xEnt, 4, 60, QStringLiteral("ENTRADA"), QStringLiteral("##,##0.0"));
    SomaADireita(rod, xSai, 4, 60, QStringLiteral("SAIDA"), QStringLiteral("##,##0.0"));
    SomaADireita(rod, fim, 4, 70, total, QStringLiteral("##,##0.00"));

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->rotulo(xNome, 6, QStringLiteral("TOTAL GERAL"));
    // The grand total adds the value of every row and is printed right-aligned in 12 positions
    // ending at fim.
    Soma *tg = sum->soma(fim - 100, 6, total);
    tg->terminaEm(fim);
    tg->formata = [](double v) { return FormataNumeroDireita(QStringLiteral("##,##0.00"), 12, v); };
}
