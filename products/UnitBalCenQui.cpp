/*
 * LeSaidasPorCaixa sums entries and exits per product over a range of cash sessions. It keeps
 * products that are in the catalog and have non-zero movement, then fills a table sorted by group
 * and code. TFormBalCenQui prints that table grouped by CLASSE, with one line per product showing
 * the exits, the cost and their product. A footer on the group band sums that product.
 */
#include "products/UnitBalCenQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include <algorithm>

bool LeSaidasPorCaixa(const QSqlDatabase &db, int primeiro, int ultimo, int grupo, FonteLinhas &linhas, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    linhas.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("FORNECEDOR"),
                         QStringLiteral("CLASSE"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA"),
                         QStringLiteral("CUSTO")});
    Catalogo catalogo;
    if (!LeCatalogo(db, catalogo, erro))
        return false;
    // The progress total is the catalog size, because the grouped query returns at most one row
    // per product; each fetched row advances it through LinhaDaLeitura.
    InicioDaLeitura(int(catalogo.produtos.size()));   // at most one row per product
    // BETWEEN includes both ends, so sessions 3 to 5 cover 3, 4 and 5, and a reversed range
    // returns no rows. GROUP BY adds up the movements of every session for each code.
    Leitura q(db, QStringLiteral("SELECT CODIGO, SUM(ENTRADA), SUM(SAIDA) FROM ESTFIC WHERE CAIXA BETWEEN ? AND ? "
                                 "GROUP BY CODIGO"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    struct Linha { const ProdutoRelatorio *p; double e, s; };
    QVector<Linha> ordem;
    const bool ok = q.cadaLinha([&](const LinhaLida &l) {
        LinhaDaLeitura();
        const ProdutoRelatorio *p = catalogo.busca(l.texto(0));
        const double e = l.real(1), s = l.real(2);
        // Rows are dropped when the code is not in the catalog, when entries plus exits come to 0
        // (5 and -5, for example), or when the class does not match a non-zero grupo.
        if (p && e + s != 0 && (grupo == 0 || p->classe == grupo))
            ordem.append({p, e, s});
    });
    if (!ok) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // Sorting by class and then by code keeps each class together, so the break on CLASSE meets
    // each class once.
    std::sort(ordem.begin(), ordem.end(), [](const Linha &x, const Linha &y) {
        return x.p->classe != y.p->classe ? x.p->classe < y.p->classe : x.p->codigo < y.p->codigo;
    });
    for (const Linha &l : ordem)
        linhas.adiciona({l.p->codigo, l.p->nome, l.p->fornecedor, l.p->classe, l.e, l.s, l.p->custo});
    return true;
}

TFormBalCenQui::TFormBalCenQui(const FonteLinhas &linhas, const QString &grupo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Centro de Custo");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    // Fixed x positions; each numeric column is right-aligned to end at its x.
    const double xNome = 80, xForn = 400, xSai = 500, xCusto = 600;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 134);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->dadosSistema(80, LinhaLivre, DadosSistema::DataHora);
    cab->rotulo(0, LinhaLivre + 16, QStringLiteral("CENTRO DE CUSTO"));
    cab->rotulo(110, LinhaLivre + 16, grupo);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xForn - 60, 2, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    col->rotulo(xSai - 50, 2, QStringLiteral("SAIDAS"))->terminaEm(xSai);
    col->rotulo(xCusto - 50, 2, QStringLiteral("CUSTO"))->terminaEm(xCusto);
    col->rotulo(fim - 50, 2, QStringLiteral("TOTAL"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupoCab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupoCab->quebraPor(QStringLiteral("CLASSE"));
    grupoCab->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupoCab->textoDados(110, 2, QStringLiteral("CLASSE"));

    // A row's value is SAIDA × CUSTO, so 4 × 2,50 gives 10,00. The detail line and the footer sum
    // share this lambda, so they agree.
    const auto valor = [](const FonteDados &l) {
        return l.valor(QStringLiteral("SAIDA")).toDouble() * l.valor(QStringLiteral("CUSTO")).toDouble();
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("CODIGO"));
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    det->textoDados(xForn - 40, 0, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    Rotulo *sai = det->rotulo(xSai - 60, 0), *custo = det->rotulo(xCusto - 60, 0), *tot = det->rotulo(fim - 60, 0);
    sai->terminaEm(xSai);
    custo->terminaEm(xCusto);
    tot->terminaEm(fim);
    det->BeforePrint = [=, this](Banda &, bool &) {
        sai->texto = FormataValor(QStringLiteral("##,##0.0"), m_linhas.valor(QStringLiteral("SAIDA")).toDouble());
        custo->texto = FormataValor(QStringLiteral("##,##0.00"), m_linhas.valor(QStringLiteral("CUSTO")).toDouble());
        tot->texto = FormataValor(QStringLiteral("##,##0.00"), valor(m_linhas));
    };

    // The footer belongs to the group header band and sums valor over the rows of that band.
    Banda *rod = grupoCab->adicionaRodape(20);
    rod->rotulo(xNome, 4, QStringLiteral("TOTAL GERAL"));
    Soma *sv = rod->soma(fim - 70, 4, valor);
    sv->terminaEm(fim);
    sv->mascara = QStringLiteral("##,##0.00");
}
