/*
 * Reads the ledger movements of a period for the entries and exits listings, and lays out the
 * entries report. LeMovimentos runs one query on ESTFIC inside one database snapshot and joins
 * each row to a product catalogue read once. It then sorts the rows in memory and appends them.
 * LeEntradas fixes the entry columns and calls it. TFormEntQui prints each row with the product's
 * cost and quantity, and sums cost times quantity in the summary band.
 */
#include "products/UnitEntQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"

#include <algorithm>

namespace {

// The ledger rows of one kind in the period; the product of each code comes from one
// read of the products, joined here.
const char *const kMovimentos =
    "SELECT E.CODIGO, E.DATA, E.HISTORICO, E.%1, E.ID FROM ESTFIC E "
    "WHERE E.DATA BETWEEN ? AND ? AND E.%1 <> 0 AND E.CODIGO IS NOT NULL AND TRIM(E.CODIGO) <> ''";

}

bool LeMovimentos(const QSqlDatabase &db, bool entradas, const QDate &inicio, const QDate &fim, int nota,
                  const QString &codigo, FonteLinhas &linhas, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    QString sql = QString::fromLatin1(kMovimentos).arg(entradas ? QStringLiteral("ENTRADA") : QStringLiteral("SAIDA"));
    // The optional filters are appended to the WHERE; nota 0 and an empty code add no condition.
    if (nota != 0)
        sql += QStringLiteral(" AND E.NFISCAL = ?");
    if (!codigo.isEmpty())
        sql += QStringLiteral(" AND E.CODIGO = ?");
    // Put in order here: an ORDER BY on the code would walk the ledger's code index
    // from end to end instead of the period's dates.
    Leitura q(db, sql);
    // Binding order must match the placeholders as they were appended: period first, then the
    // document, then the code.
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (nota != 0)
        q.addBindValue(nota);
    if (!codigo.isEmpty())
        q.addBindValue(codigo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // The catalogue is read only after the movements query succeeded; if its read fails, erro is
    // passed on and nothing is appended.
    Catalogo catalogo;
    if (!LeCatalogo(db, catalogo, erro))
        return false;
    struct Linha { QString codigo; int id; QVariantList valores; };
    QVector<Linha> rows;
    while (q.next()) {
        // A code missing from the catalogue still gives a row, with an empty name, cost 0 and an
        // empty reference.
        const ProdutoRelatorio *p = catalogo.busca(q.value(0).toString());
        const QString nome = p ? p->nome.left(25) : QString();
        // The history is cut to 30 characters and the quantity rounded to one decimal, e.g. 2.46
        // becomes 2.5.
        QVariantList l{q.value(0), q.value(1), q.value(2).toString().left(30), Arredonda(q.value(3).toDouble(), 1), nome};
        if (entradas)
            l << (p ? p->custo : 0.0) << (p ? p->referencia : QString());
        // The code and ledger ID are kept beside the values only to order the rows below.
        rows.append({q.value(0).toString(), q.value(4).toInt(), l});
    }
    // By name; one name's rows in the ledger's code order.
    std::sort(rows.begin(), rows.end(), [](const Linha &a, const Linha &b) {
        const QString na = a.valores[4].toString(), nb = b.valores[4].toString();
        // Equal names fall back to code, then ID. For example, two products sharing a truncated
        // name with codes "0010" and "0020" put all of 0010's rows first, each product's rows in
        // ID order.
        return na != nb ? na < nb : a.codigo != b.codigo ? a.codigo < b.codigo : a.id < b.id;
    });
    // Rows are appended to whatever linhas already holds.
    for (const Linha &l : rows)
        linhas.adiciona(l.valores);
    return true;
}

bool LeEntradas(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int nota, FonteLinhas &linhas,
                QString *erro)
{
    // Seven columns in the order LeMovimentos builds an entry row; the report below reads them by
    // these names.
    linhas.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Data"), QStringLiteral("Historico"),
                         QStringLiteral("Entrada"), QStringLiteral("Nome"), QStringLiteral("Valor"),
                         QStringLiteral("Referencia")});
    return LeMovimentos(db, true, inicio, fim, nota, QString(), linhas, erro);
}

TFormEntQui::TFormEntQui(const FonteLinhas &linhas, const QString &periodo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Relatorio de Entradas");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    const double xRef = 90, xData = 190, xNome = 260, xCusto = 600;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("PERIODO DE"));
    cab->rotulo(80, LinhaLivre, periodo);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xRef, 2, QStringLiteral("REFERENCIA"));
    col->rotulo(xData, 2, QStringLiteral("DATA"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xCusto - 50, 2, QStringLiteral("Custo"))->terminaEm(xCusto);
    col->rotulo(fim - 50, 2, QStringLiteral("Entrada"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("Codigo"));
    det->textoDados(xRef, 0, QStringLiteral("Referencia"));
    det->textoDados(xData, 0, QStringLiteral("Data"));
    det->textoDados(xNome, 0, QStringLiteral("Nome"));
    TextoDados *custo = det->textoDados(xCusto - 60, 0, QStringLiteral("Valor"));
    custo->terminaEm(xCusto);
    // The current cost prints with two decimals.
    custo->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    TextoDados *ent = det->textoDados(fim - 60, 0, QStringLiteral("Entrada"));
    ent->terminaEm(fim);
    // A zero quantity prints blank; any other prints with thousands grouping and one decimal.
    ent->formata = [](const QVariant &v) {
        return v.toDouble() == 0 ? QString() : FormataValor(QStringLiteral("##,##0.0"), v.toDouble());
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(xCusto, 2, fim - xCusto);
    sum->rotulo(xNome, 6, QStringLiteral("Total"));
    // The total is computed from each row rather than read from a column: Valor times Entrada
    // summed, e.g. cost 2.50 on 4.0 units adds 10.00.
    Soma *t = sum->soma(fim - 80, 6, [](const FonteDados &l) {
        return l.valor(QStringLiteral("Valor")).toDouble() * l.valor(QStringLiteral("Entrada")).toDouble();
    });
    t->terminaEm(fim);
    t->mascara = QStringLiteral("0.00");
}
