/*
 * Builds the inventory report. LeInventario reads the catalog and the nonzero stock sums up to a
 * date, keeps the products of the chosen group, and loads them into a row source sorted by group
 * and then by code or name. TFormInvQui lays that source out as a page header, column captions, a
 * group header and footer that break on classe, one detail line per product, and a grand total.
 * The group break relies on the rows arriving sorted with classe first.
 */
#include "products/UnitInvQui.h"

#include "core/Leitura.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include <algorithm>

bool LeInventario(const QSqlDatabase &db, const QDate &data, int grupo, bool porCodigo, FonteLinhas &qp,
                  QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    // The field order here is the order of the values appended below.
    qp.defineCampos({QStringLiteral("Codigo"), QStringLiteral("EstGeral"), QStringLiteral("Nome"),
                     QStringLiteral("classe"), QStringLiteral("cor"), QStringLiteral("numero"),
                     QStringLiteral("fornecedor"), QStringLiteral("Valor"), QStringLiteral("custo"),
                     QStringLiteral("unidade"), QStringLiteral("index")});
    Catalogo catalogo;
    QVector<SomaRazao> somas;
    // Only stocks that are not 0 are listed: the kept stock gives them without a pass
    // over the whole ledger.
    if (!LeCatalogo(db, catalogo, erro))
        return false;
    InicioDaLeitura(int(catalogo.produtos.size()));   // about one kept stock per product
    if (!SaldoNaoNuloAte(db, data, somas, erro))
        return false;
    struct Linha { const ProdutoRelatorio *p; double estoque; QString index; };
    QVector<Linha> linhas;
    for (const SomaRazao &s : somas) {
        // Codes are matched after trimming. Sums whose code the catalog lacks, whose stock nets to
        // 0, or whose class is outside a nonzero grupo are dropped.
        const ProdutoRelatorio *p = catalogo.busca(s.codigo.trimmed());
        const double estoque = s.entrada - s.saida;
        if (!p || estoque == 0 || (grupo != 0 && p->classe != grupo))
            continue;
        // The sort key is the class padded to five digits, followed by the code or the name. For
        // example, class 12 with code A10 gives 00012A10, so class 9 sorts before class 12.
        linhas.append({p, estoque, FormataValor(QStringLiteral("00000"), p->classe) + (porCodigo ? p->codigo : p->nome)});
    }
    // stable_sort keeps the ledger order among rows that have the same key.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.index < b.index; });
    for (const Linha &l : linhas)
        qp.adiciona({l.p->codigo, l.estoque, l.p->nome, l.p->classe, l.p->cor, l.p->numero, l.p->fornecedor,
                     l.p->valor, l.p->custo, l.p->unidade, l.index});
    return true;
}

TFormInvQui::TFormInvQui(const FonteLinhas &qp, const QString &data, const QHash<int, QString> &grupos)
    : m_qp(qp), m_grupos(grupos)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Inventário");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_qp;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    const double xNome = 75, xCor = 320, xUnd = 380, xForn = 470, xQtd = 540, xUnit = 620;

    // Without a logon, the company block is built from empty texts.
    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 134);
    cab->rotulo(0, LinhaLivre, QStringLiteral("INVENTÁRIO :"));
    cab->rotulo(90, LinhaLivre, data);
    cab->dadosSistema(0, LinhaLivre + 16, DadosSistema::Pagina, QStringLiteral("Pagina :"))->mascara =
        QStringLiteral("0000");
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xCor, 2, QStringLiteral("Cor/Num"));
    col->rotulo(xUnd, 2, QStringLiteral("Und"));
    col->rotulo(xForn - 60, 2, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    col->rotulo(xQtd - 40, 2, QStringLiteral("QTD"))->terminaEm(xQtd);
    col->rotulo(xUnit - 70, 2, QStringLiteral("VL. UNITARIO"))->terminaEm(xUnit);
    col->rotulo(fim - 50, 2, QStringLiteral("SALDO"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    // The group bands break whenever classe changes from one row to the next.
    grupo->quebraPor(QStringLiteral("classe"));
    Rotulo *titulo = grupo->rotulo(0, 2);
    // The group title is set from the current row's classe just before it prints. A class missing
    // from grupos gets an empty name.
    grupo->BeforePrint = [this, titulo](Banda &, bool &) {
        const int classe = m_qp.valor(QStringLiteral("classe")).toInt();
        titulo->texto = QStringLiteral("CENTRO DE CUSTO : ") + QString::number(classe) + QLatin1Char(' ')
                        + m_grupos.value(classe);
    };

    // Saldo is stock times unit cost, e.g. 12.5 × 3.20 = 40.00. The same lambda feeds the detail
    // line, the group footer and the grand total, so the three figures agree.
    const auto saldo = [](const FonteDados &l) {
        return l.valor(QStringLiteral("EstGeral")).toDouble() * l.valor(QStringLiteral("custo")).toDouble();
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("Codigo"))->terminaEm(65);
    det->textoDados(xNome, 0, QStringLiteral("Nome"));
    Rotulo *cor = det->rotulo(xCor, 0);
    det->textoDados(xUnd, 0, QStringLiteral("unidade"));
    det->textoDados(xForn - 40, 0, QStringLiteral("fornecedor"))->terminaEm(xForn);
    Rotulo *qtd = det->rotulo(xQtd - 60, 0), *unit = det->rotulo(xUnit - 60, 0), *sal = det->rotulo(fim - 60, 0);
    qtd->terminaEm(xQtd);
    unit->terminaEm(xUnit);
    sal->terminaEm(fim);
    // The texts of the row-dependent labels are rebuilt just before each row prints, from the row
    // the source is currently on.
    det->BeforePrint = [=, this](Banda &, bool &) {
        cor->texto = m_qp.valor(QStringLiteral("cor")).toString().trimmed() + QLatin1Char(' ')
                     + m_qp.valor(QStringLiteral("numero")).toString().trimmed();
        qtd->texto = FormataValor(QStringLiteral("##,##0.0"), m_qp.valor(QStringLiteral("EstGeral")).toDouble());
        unit->texto = FormataValor(QStringLiteral("##,##0.00"), m_qp.valor(QStringLiteral("custo")).toDouble());
        sal->texto = FormataValor(QStringLiteral("##,##0.00"), saldo(m_qp));
    };

    Banda *rod = grupo->adicionaRodape(22);
    rod->rotulo(xNome, 2, QStringLiteral("TOTAL"));
    rod->linhaHorizontal(xUnit, 1, fim - xUnit);
    // This sum sits in the footer printed after each classe; the summary sum below holds the total
    // over the whole report.
    Soma *sv = rod->soma(fim - 70, 6, saldo);
    sv->terminaEm(fim);
    sv->mascara = QStringLiteral("##,##0.00");

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->rotulo(xNome, 2, QStringLiteral("TOTAL GERAL"));
    sum->linhaHorizontal(xUnit, 1, fim - xUnit);
    Soma *tg = sum->soma(fim - 80, 6, saldo);
    tg->terminaEm(fim);
    tg->mascara = QStringLiteral("##,##0.00");
}
