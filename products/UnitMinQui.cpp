/*
 * Builds the minimum-stock report. LeEstoqueMinimo takes the ledger totals of every date from
 * SaldoTodasDatas and adds the ESTTOTAL codes that have no total. It looks each code up in the
 * catalogue, filters by group and, if asked, by stock below the minimum, then sorts by group text
 * and code. TFormMinQui copies the rows and the group names and lays out column headers, a group
 * header naming each group, and detail lines with stock, minimum and cost.
 */
#include "products/UnitMinQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/Produtos.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include <QSet>

#include <algorithm>

bool LeEstoqueMinimo(const QSqlDatabase &db, int grupo, bool inferior, FonteLinhas &rela, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    rela.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("NOME"),
                       QStringLiteral("MARCA"), QStringLiteral("UNIDADE"), QStringLiteral("Fornecedor"),
                       QStringLiteral("CLASSE"), QStringLiteral("ESTOQUE"), QStringLiteral("MINIMO"),
                       QStringLiteral("CUSTO")});
    Catalogo catalogo;
    QVector<SomaRazao> somas;
    if (!LeCatalogo(db, catalogo, erro))
        return false;
    InicioDaLeitura(int(catalogo.produtos.size()));   // about one kept stock per product
    if (!SaldoTodasDatas(db, somas, erro))
        return false;
    // The kept stock drops a code whose rows add up to 0; the ledger's totals keep it,
    // under the code as stored ("123" finds 000123 below, as every ledger code does).
    {
        // These are the codes that already have a total, so each ESTTOTAL code is added below at
        // most once.
        QSet<QString> comSaldo;
        for (const SomaRazao &s : std::as_const(somas))
            comSaldo.insert(s.codigo);
        Leitura q(db, QStringLiteral("SELECT CODIGO FROM ESTTOTAL GROUP BY CODIGO HAVING SUM(LINHAS) > 0 "
                                     "ORDER BY CODIGO"));
        if (!q.exec()) {
            if (erro)
                *erro = q.erro();
            return false;
        }
        // A code added here has all its figures at 0, so its stock reads 0. With inferior set, it
        // is kept only when its minimum is above 0.
        while (q.next())
            if (!comSaldo.contains(q.value(0).toString()))
                somas.append({q.value(0).toString(), 0, 0, 0, 0});
    }
    struct Linha { const ProdutoRelatorio *p; double estoque; QString classe; QString codigo; };
    QVector<Linha> linhas;
    for (const SomaRazao &s : somas) {
        const ProdutoRelatorio *p = catalogo.busca(NormalizaCodigo(s.codigo));
        // A code not in the catalogue is dropped. A grupo other than 0 compares the product's
        // class as an integer.
        if (!p || (grupo != 0 && p->classe != grupo))
            continue;
        // The stock shown is the entrada member of the ledger total.
        const double estoque = s.entrada;
        // With inferior set, a product with no minimum is dropped, and so is a stock equal to the
        // minimum: stock 5 with minimum 5 is dropped, while 4.9 is kept.
        if (inferior && (p->minimo.isNull() || !(estoque < p->minimo.toDouble())))
            continue;
        // The class is stored as text, so the sort and the group break compare text, and group 10
        // comes before group 9.
        linhas.append({p, estoque, QString::number(p->classe), p->codigo});
    }
    // A stable sort keeps ledger order for rows with the same class and code, as when two ledger
    // codes normalise to one product.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        return a.classe != b.classe ? a.classe < b.classe : a.codigo < b.codigo;
    });
    for (const Linha &l : linhas)
        rela.adiciona({l.p->codigo, l.p->referencia, l.p->nome, l.p->marca, l.p->unidade, l.p->fornecedor, l.classe,
                       l.estoque, l.p->minimo, l.p->custo});
    return true;
}

TFormMinQui::TFormMinQui(const FonteLinhas &rela, const QHash<int, QString> &grupos) : m_rela(rela), m_grupos(grupos)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Estoque Minimo");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_rela;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    // These are fixed x positions in report units; the right-aligned columns end at them.
    const double xNome = 80, xMarca = 330, xUnd = 400, xForn = 460, xAtual = 530, xMin = 600, xCusto = 680;

    CabecalhoEstoque(QuickRep1, QuickRep1.titulo, Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{},
                     LinhaLivre);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xMarca, 2, QStringLiteral("Marca"));
    col->rotulo(xUnd, 2, QStringLiteral("Und"));
    col->rotulo(xForn - 40, 2, QStringLiteral("FORN,"))->terminaEm(xForn);
    col->rotulo(xAtual - 50, 2, QStringLiteral("ATUAL"))->terminaEm(xAtual);
    col->rotulo(xMin - 50, 2, QStringLiteral("MINIMO"))->terminaEm(xMin);
    col->rotulo(xCusto - 50, 2, QStringLiteral("CUSTO"))->terminaEm(xCusto);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    Rotulo *titulo = grupo->rotulo(0, 2);
    // Each group header is built from the class text and its name in m_grupos; a class missing
    // from the map prints no name.
    grupo->BeforePrint = [this, titulo](Banda &, bool &) {
        const QString classe = m_rela.valor(QStringLiteral("CLASSE")).toString();
        titulo->texto = QStringLiteral("CENTRO DE CUSTO : ") + classe + QStringLiteral(" ") + m_grupos.value(classe.toInt());
    };

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 14);
    det->textoDados(0, 0, QStringLiteral("CODIGO"))->terminaEm(70);
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    det->textoDados(xMarca, 0, QStringLiteral("MARCA"));
    det->textoDados(xUnd, 0, QStringLiteral("UNIDADE"));
    det->textoDados(xForn - 40, 0, QStringLiteral("Fornecedor"))->terminaEm(xForn);
    Rotulo *atual = det->rotulo(xAtual - 60, 0);
    atual->terminaEm(xAtual);
    Rotulo *minimo = det->rotulo(xMin - 60, 0);
    minimo->terminaEm(xMin);
    Rotulo *custo = det->rotulo(xCusto - 60, 0);
    custo->terminaEm(xCusto);
    // Each detail line draws a rule from just past the cost column to the right edge.
    det->linhaHorizontal(xCusto + 10, 10, fim - xCusto - 10);
    det->BeforePrint = [this, atual, minimo, custo](Banda &, bool &) {
        atual->texto = FormataValor(QStringLiteral("##,##0.0"), m_rela.valor(QStringLiteral("ESTOQUE")).toDouble());
        // A null MINIMO converts to 0 and prints as 0.0.
        minimo->texto = FormataValor(QStringLiteral("##,##0.0"), m_rela.valor(QStringLiteral("MINIMO")).toDouble());
        custo->texto = FormataValor(QStringLiteral("##,##0.00"), m_rela.valor(QStringLiteral("CUSTO")).toDouble());
    };
}
