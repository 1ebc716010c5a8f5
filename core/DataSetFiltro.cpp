// The filter, the order and the search in SQL: each condition becomes a piece of
// WHERE with its values bound, the key columns an ORDER BY.
#include "core/DataSetInterno.h"

using namespace DataSetInterno;

namespace {

// Message for a value that does not read as the column's type; condicaoSql and condicaoBusca both
// return it through falha().
QString erroConversao(const QVariant &v)
{
    return QStringLiteral("conversion error from string \"%1\"").arg(v.toString());
}

} // namespace

// ---------------------------------------------------------------------------- TFilter

TFilter &TFilter::Add(const QString &coluna, TFilterOp op, const QVariant &valor, bool caseInsensitive)
{
    // A condition on a column. AddSQL leaves coluna empty, and condicaoSql tells the two kinds of
    // condition apart by that empty name alone.
    Condicao c;
    c.coluna = coluna;
    c.op = op;
    c.valor = valor;
    c.semCaixa = caseInsensitive;
    m_condicoes.append(c);
    return *this;
}

TFilter &TFilter::AddSQL(const QString &trecho, const QVariantList &valores)
{
    // The fragment's '?' marks must match valores one for one. The count is checked only when
    // condicaoSql builds the WHERE, not here.
    Condicao c;
    c.sql = trecho;
    c.valores = valores;
    m_condicoes.append(c);
    return *this;
}

// ---------------------------------------------------------------------------- SQL pieces

bool TDataSet::condicaoSql(const TFilter::Condicao &c, Trecho &saida) const
{
    // An SQL fragment is wrapped in parentheses so that an OR inside it cannot bind with the AND
    // that e() puts around it. For example, "A = ? OR B = ?" needs exactly two values.
    if (c.coluna.isEmpty()) {
        if (c.sql.count(QLatin1Char('?')) != c.valores.size())
            return falha(QStringLiteral("Filtro com parâmetros errados: %1").arg(c.sql));
        saida = Trecho::expr(QLatin1Char('(') + c.sql + QLatin1Char(')'), c.valores);
        return true;
    }
    // coluna() gives a negative index for a name that is not a column; the error shows that name
    // upper-cased.
    const int i = coluna(c.coluna);
    if (i < 0) return falha(QStringLiteral("Column unknown\n%1").arg(c.coluna.toUpper()));
    const Coluna &col = d->colunas[i];
    const QString nome = citado(col.nome);
    // The null tests bind nothing, and the condition's value is not looked at.
    if (c.op == TFilterOp::IsNull) { saida = Trecho::expr(nome + QStringLiteral(" IS NULL")); return true; }
    if (c.op == TFilterOp::NotNull) { saida = Trecho::expr(nome + QStringLiteral(" IS NOT NULL")); return true; }
    if (c.valor.isNull()) { saida = Trecho::falso(); return true; }   // nothing compares with an empty value
    const bool texto = ehTexto(col.tipo);
    // Text columns, and any column searched by prefix or by part, compare as text. The value is
    // bound as a VARCHAR cast two longer than the value, and at least one: "ab" binds as CAST(? AS
    // VARCHAR(4)).
    if (c.op == TFilterOp::StartsWith || c.op == TFilterOp::Contains || texto) {
        const QString v = c.valor.toString();
        const int n = std::max<int>(1, int(v.size()));
        QString lado = nome;
        QString param = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(n + 2);
        // Case-insensitive comparisons put both sides through UPPER.
        if (c.semCaixa) {
            lado = QStringLiteral("UPPER(") + nome + QLatin1Char(')');
            param = QStringLiteral("UPPER(") + param + QLatin1Char(')');
        }
        // Blob text is cast to a VARCHAR so that it can be compared.
        if (col.tipo == TFieldType::Blob) lado = QStringLiteral("CAST(") + lado + QStringLiteral(" AS VARCHAR(8000))");
        QString op;
        QVariant valor = v;
        switch (c.op) {
        case TFilterOp::Equal: op = QStringLiteral(" = "); break;
        case TFilterOp::NotEqual: op = QStringLiteral(" <> "); break;
        case TFilterOp::Less: op = QStringLiteral(" < "); break;
        case TFilterOp::LessEqual: op = QStringLiteral(" <= "); break;
        case TFilterOp::Greater: op = QStringLiteral(" > "); break;
        case TFilterOp::GreaterEqual: op = QStringLiteral(" >= "); break;
        case TFilterOp::StartsWith: op = QStringLiteral(" STARTING WITH "); break;
        case TFilterOp::Contains: {
            QString esc = v;
            // The backslash is doubled first, then % and _ are escaped, so a search for "5%"
            // matches the text 5% itself. The bound value becomes "%5\%%", five characters, cast
            // as VARCHAR(7).
            esc.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
            valor = QLatin1Char('%') + esc + QLatin1Char('%');
            // The cast is resized for the wrapped value, because the wildcards and escapes made it
            // longer.
            param = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(int(valor.toString().size()) + 2);
            if (c.semCaixa) param = QStringLiteral("UPPER(") + param + QLatin1Char(')');
            saida = Trecho::expr(lado + QStringLiteral(" LIKE ") + param + QStringLiteral(" ESCAPE '\\'"), {valor});
            return true;
        }
        default: break;
        }
        if (!texto) {
            // A number or date compared as a text: only as a prefix or part of it.
            lado = QStringLiteral("CAST(") + nome + QStringLiteral(" AS VARCHAR(40))");
            if (c.semCaixa) lado = QStringLiteral("UPPER(") + lado + QLatin1Char(')');
        }
        saida = Trecho::expr(lado + op + param, {valor});
        return true;
    }
    // Other types compare in the column's own type. A text that does not convert fails the whole
    // filter with a conversion error.
    bool ok = true;
    const QVariant valor = converte(c.valor, col.tipo, &ok);
    if (!ok) return falha(erroConversao(c.valor));
    QString op;
    switch (c.op) {
    case TFilterOp::Equal: op = QStringLiteral(" = ?"); break;
    case TFilterOp::NotEqual: op = QStringLiteral(" <> ?"); break;
    case TFilterOp::Less: op = QStringLiteral(" < ?"); break;
    case TFilterOp::LessEqual: op = QStringLiteral(" <= ?"); break;
    case TFilterOp::Greater: op = QStringLiteral(" > ?"); break;
    case TFilterOp::GreaterEqual: op = QStringLiteral(" >= ?"); break;
    // Any other operator here binds as equality.
    default: op = QStringLiteral(" = ?"); break;
    }
    saida = Trecho::expr(nome + op, {valor});
    return true;
}

bool TDataSet::filtroSql(Trecho &saida) const
{
    // It starts as true, so an unfiltered dataset, or one with no conditions, gets no WHERE at
    // all.
    saida = Trecho::verdade();
    if (!m_filtrado) return true;
    for (const auto &c : m_filtro.Condicoes()) {
        // A memory dataset checks its filter row by row in refazMemoria, which only evaluates
        // column conditions, so an SQL fragment is refused.
        if (d->modo == Privado::Memoria && c.coluna.isEmpty())
            return falha(QStringLiteral("%1: filtro SQL numa tabela em memória").arg(objectName()));
        Trecho t;
        if (!condicaoSql(c, t)) return false;
        // Conditions join with AND. One that is false, such as a null value compared, makes the
        // whole filter false, and buscaPagina then reads nothing. For example, "A" = ? and "B" IS
        // NULL give ("A" = ? AND "B" IS NULL) with one bound value.
        saida = e(saida, t);
    }
    return true;
}

bool TDataSet::condicaoBusca(const QStringList &campos, const QVariantList &valores, TLocateOptions opcoes,
                             Trecho &saida, QVector<int> &cols, QVariantList &convertidos, bool *semLinha) const
{
    // cols and convertidos are filled in the order of campos, so that casa() can match rows
    // already read. semLinha tells the caller that a value did not convert: no row can match,
    // which is different from a failed read.
    if (semLinha) *semLinha = false;
    saida = Trecho::verdade();
    cols.clear();
    convertidos.clear();
    // An empty list, or field and value lists of different lengths, fails before anything is
    // built.
    if (campos.size() != valores.size() || campos.isEmpty()) return falha(QStringLiteral("Busca com campos e valores diferentes"));
    for (int i = 0; i < campos.size(); ++i) {
        const int c = coluna(campos[i]);
        if (c < 0) return falha(QStringLiteral("Column unknown\n%1").arg(campos[i].trimmed().toUpper()));
        cols << c;
        const Coluna &col = d->colunas[c];
        // A null search value matches only a null column.
        if (valores[i].isNull()) {
            convertidos << QVariant();
            saida = e(saida, Trecho::expr(citado(col.nome) + QStringLiteral(" IS NULL")));
            continue;
        }
        // Text goes through condicaoSql, so a partial key becomes STARTING WITH and the case
        // option becomes UPPER on both sides. Other columns ignore both options and compare for
        // equality.
        if (ehTexto(col.tipo)) {
            const QString v = valores[i].toString();
            convertidos << v;
            TFilter::Condicao cond;
            cond.coluna = col.nome;
            cond.op = (opcoes & loPartialKey) ? TFilterOp::StartsWith : TFilterOp::Equal;
            cond.valor = v;
            cond.semCaixa = opcoes & loCaseInsensitive;
            Trecho t;
            if (!condicaoSql(cond, t)) return false;
            saida = e(saida, t);
        } else {
            bool ok = true;
            const QVariant v = converte(valores[i], col.tipo, &ok);
            if (!ok) {
                if (semLinha) *semLinha = true;
                return falha(erroConversao(valores[i]));
            }
            convertidos << v;
            saida = e(saida, Trecho::expr(citado(col.nome) + QStringLiteral(" = ?"), {v}));
        }
    }
    return true;
}

// Whether the rows should be sorted instead of read along the order's index: when
// the filter (or the search) picks rows by equality through another index, walking
// the whole order index to find them costs far more than sorting the few found.
bool TDataSet::ordenaFora(const QVector<int> &extras) const
{
    // Without an order key, or with no indexed columns known, the order's index is always used.
    if (d->colsChave.isEmpty() || d->indexadas.isEmpty()) return false;
    const int primeira = d->colsChave[0];
    QVector<int> iguais = extras;
    if (m_filtrado)
        for (const auto &c : m_filtro.Condicoes())
            if (!c.coluna.isEmpty() && c.op == TFilterOp::Equal && !c.semCaixa) iguais << coluna(c.coluna);
    // Equality on the order's first column already lets the order's index go straight to the rows.
    if (iguais.contains(primeira)) return false;
    for (int c : iguais)
        if (c >= 0 && d->indexadas.contains(d->colunas[c].nome.toUpper())) return true;
    return false;
}

QString TDataSet::ordemSql(bool descendente, bool ordenar) const
{
    QStringList partes;
    for (const QString &c : d->chave) {
        QString e = citado(c);
        // With ordenar, each key becomes an expression (|| '' for text, + 0 otherwise). The
        // database cannot read such an expression off an index, so it sorts the rows it found
        // instead of walking the order's index.
        if (ordenar) e += ehTexto(d->colunas[coluna(c)].tipo) ? QStringLiteral(" || ''") : QStringLiteral(" + 0");
        // Every key column takes DESC, which reverses the whole order for reading backwards.
        partes << e + (descendente ? QStringLiteral(" DESC") : QString());
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

QString TDataSet::listaColunas() const
{
    // Without a source table, the statement's own columns are read, in the statement's order.
    if (d->tabelaFonte.isEmpty()) return QStringLiteral("*");
    QStringList l;
    for (const Coluna &c : d->colunas) l << citado(c.nome);
    return l.join(QStringLiteral(", "));
}
