// The window of rows and its keyset pages: reading the page after or before a key,
// moving through the rows, counting them, re-reading after a change of order or
// filter, Locate and Lookup.
#include "core/DataSetInterno.h"

#include <algorithm>

using namespace DataSetInterno;

namespace {

// Reads the current result row by position into the columns' order and types. The SELECT must list
// the columns in the order of d->colunas, as listaColunas() does.
Linha linhaDe(const Leitura &q, const QVector<Coluna> &colunas)
{
    Linha l(colunas.size());
    for (int i = 0; i < l.size(); ++i) l[i] = normaliza(q.value(i), colunas[i].tipo);
    return l;
}

// A located or posted row is read with a few of the rows that follow it; moving on
// reads whole pages.
constexpr int PaginaCurta = TDataSet::PageSize / 4;
// The window holds at most four pages. Next drops rows from its front and Prior from its back, and
// after trimming, the trimmed side is no longer known to be an end of the result.
constexpr int MaxJanela = 4 * TDataSet::PageSize;

} // namespace

// Values bind in order to the '?' marks, so callers pass the source's parameters first and the
// WHERE's values after them, as they appear in the SQL. A blank driver error becomes a generic
// message.
bool DataSetInterno::le(Leitura &q, const QVariantList &valores, QString &erro)
{
    for (const QVariant &v : valores) q.addBindValue(v);
    if (q.exec()) return true;
    erro = q.erro().trimmed().isEmpty() ? QStringLiteral("Erro no banco de dados") : q.erro();
    return false;
}

// ---------------------------------------------------------------------------- pages

// Rows after (or before) the key values k, in the key order; with inclusivo the row
// at k itself too. Only the first n key columns take part (Locate by a prefix).
Trecho TDataSet::condicaoChave(const Linha &k, bool depois, bool inclusivo, int n) const
{
    // The condition is built recursively, one key column per level. For key (A, B) and k = (5,
    // 'x'), reading after and not inclusive, it gives A > 5 OR (A = 5 AND B > 'x'), because the
    // last level is false and folds away. Nulls sort first: after a null come the other nulls
    // (with the later columns compared) or any non-null value; before a value come smaller values
    // and nulls.
    std::function<Trecho(int)> resto = [&](int i) -> Trecho {
        // Past the last column the row equals k, so it belongs to the result only when inclusivo
        // is set.
        if (i >= n) return inclusivo ? Trecho::verdade() : Trecho::falso();
        const Coluna &col = d->colunas[d->colsChave[i]];
        const QString c = citado(col.nome);
        const QVariant v = k.value(i);
        // Text binds as a VARCHAR cast as long as the value, and at least one.
        const QString p = ehTexto(col.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(v.toString().size()))) : QStringLiteral("?");
        if (v.isNull()) {
            if (depois) return ou(e(Trecho::expr(c + QStringLiteral(" IS NULL")), resto(i + 1)), Trecho::expr(c + QStringLiteral(" IS NOT NULL")));
            return e(Trecho::expr(c + QStringLiteral(" IS NULL")), resto(i + 1));
        }
        const Trecho igual = e(Trecho::expr(c + QStringLiteral(" = ") + p, {v}), resto(i + 1));
        if (depois) return ou(Trecho::expr(c + QStringLiteral(" > ") + p, {v}), igual);
        return ou(ou(Trecho::expr(c + QStringLiteral(" < ") + p, {v}), Trecho::expr(c + QStringLiteral(" IS NULL"))), igual);
    };
    Trecho t = resto(0);
    // A plain bound on the first column lets the index start at the key.
    if (n > 0 && !k.value(0).isNull() && t.tipo == Trecho::Expr) {
        const Coluna &col = d->colunas[d->colsChave[0]];
        const QVariant v = k.value(0);
        const QString p = ehTexto(col.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(v.toString().size()))) : QStringLiteral("?");
        // Only forward reads get this bound; buscaAntes builds its own <= bound for reading
        // backwards.
        if (depois) t = e(Trecho::expr(citado(col.nome) + QStringLiteral(" >= ") + p, {v}), t);
    }
    return t;
}

// One page of at most n rows in key order (or reversed), under the filter and extra.
bool TDataSet::buscaPagina(const Trecho &extra, bool descendente, int n, QVector<Linha> &saida) const
{
    saida.clear();
    Trecho filtro;
    // A filter that cannot be built fails the read, with the filter's error.
    if (!filtroSql(filtro)) return false;
    const Trecho onde = e(filtro, extra);
    // A false condition, such as a null value compared, gives an empty page without any query.
    if (onde.tipo == Trecho::Falso) return true;
    // FIRST n limits the rows the database returns. The source's parameters bind first, then the
    // WHERE's values, matching the order of the marks in the SQL.
    QString sql = QStringLiteral("SELECT FIRST %1 ").arg(n) + listaColunas() + QStringLiteral(" FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (onde.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + onde.sql;
        valores += onde.valores;
    }
    // Only the filter's equalities decide whether the database sorts the rows instead of using the
    // order's index.
    sql += ordemSql(descendente, ordenaFora({}));
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, valores, m_erro)) return false;
    while (q.next()) saida.append(linhaDe(q, d->colunas));
    return true;
}

// Rows before the key, nearest first: non-empty first-column values through the
// index, then the rows whose first column is empty (they stand at the very start).
bool TDataSet::buscaAntes(const Linha &k, int n, QVector<Linha> &saida) const
{
    saida.clear();
    // With no key, or with a null first column, the general before-condition serves: rows whose
    // first column is null come before all others.
    if (k.isEmpty() || k.value(0).isNull() || d->chave.isEmpty()) return buscaPagina(condicaoChave(k, false, false, int(d->chave.size())), true, n, saida);
    const Coluna &col = d->colunas[d->colsChave[0]];
    const QString c = citado(col.nome);
    const QVariant v = k.value(0);
    const QString p = ehTexto(col.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(v.toString().size()))) : QStringLiteral("?");
    std::function<Trecho(int)> resto = [&](int i) -> Trecho {
        // Past the last column the row is k itself, and it is excluded.
        if (i >= d->chave.size()) return Trecho::falso();
        const Coluna &ci = d->colunas[d->colsChave[i]];
        const QString nc = citado(ci.nome);
        const QVariant vi = k.value(i);
        const QString pi = ehTexto(ci.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(vi.toString().size()))) : QStringLiteral("?");
        if (vi.isNull()) return e(Trecho::expr(nc + QStringLiteral(" IS NULL")), resto(i + 1));
        return ou(ou(Trecho::expr(nc + QStringLiteral(" < ") + pi, {vi}), Trecho::expr(nc + QStringLiteral(" IS NULL"))),
                  e(Trecho::expr(nc + QStringLiteral(" = ") + pi, {vi}), resto(i + 1)));
    };
    // Rows with a non-null first column before k. The outer <= bound lets the index start at v and
    // go downwards; the rest repeats the keyset condition on the later columns. For example, k =
    // (5, 'x') gives A <= 5 AND (A < 5 OR (A = 5 AND (B < 'x' OR B IS NULL))).
    const Trecho naoNulos = e(Trecho::expr(c + QStringLiteral(" <= ") + p, {v}),
                              ou(Trecho::expr(c + QStringLiteral(" < ") + p, {v}), e(Trecho::expr(c + QStringLiteral(" = ") + p, {v}), resto(1))));
    if (!buscaPagina(naoNulos, true, n, saida)) return false;
    // If fewer than n rows came back, the rest comes from rows whose first column is null, which
    // stand before every non-null value. Reading them descending keeps them nearest first.
    if (saida.size() < n) {
        QVector<Linha> nulos;
        if (!buscaPagina(Trecho::expr(c + QStringLiteral(" IS NULL")), true, n - int(saida.size()), nulos)) return false;
        saida += nulos;
    }
    return true;
}

// The row's key values in the order of colsChave, as condicaoChave and posiciona expect them.
Linha TDataSet::chaveDe(const Linha &l) const
{
    Linha k;
    for (int i : d->colsChave) k << l.value(i);
    return k;
}

// Reads every row (small tables without ID and statements of the forms).
bool TDataSet::leTudo()
{
    Trecho filtro;
    if (!filtroSql(filtro)) return false;
    QString sql = QStringLiteral("SELECT ") + listaColunas() + QStringLiteral(" FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (filtro.tipo == Trecho::Falso) {
        d->linhas.clear();
    } else {
        if (filtro.tipo == Trecho::Expr) {
            sql += QStringLiteral(" WHERE ") + filtro.sql;
            valores += filtro.valores;
        }
        sql += ordemSql(false);
        // The dataset builds its own SELECT when there is a source table, an order or a filter
        // expression. Otherwise the dataset's statement runs as written, with its own parameters.
        if (!d->tabelaFonte.isEmpty() || !m_ordem.isEmpty() || filtro.tipo == Trecho::Expr) {
            // through our own SELECT
        } else {
            sql = m_sql;
            valores = m_parametros;
        }
        Leitura q(m_db, sql, Leitura::Preparada);
        if (!le(q, valores, m_erro)) return false;
        d->linhas.clear();
        while (q.next()) d->linhas.append(linhaDe(q, d->colunas));
    }
    // The whole result is now in the window: the first row is current, and counts come from the
    // window.
    d->inicio = d->fim = true;
    d->pendente = false;
    d->atual = d->linhas.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = d->linhas.isEmpty();
    d->contagem = -1;
    return true;
}

// ---------------------------------------------------------------------------- navigation

void TDataSet::garante() const
{
    // The first page is read lazily, at the first use after opening. pendente is cleared first, so
    // a failing read is not retried at every later call.
    if (!d->pendente || d->estado == dsInactive) return;
    d->pendente = false;
    // const accessors such as Eof reach here, hence the const_cast.
    const_cast<TDataSet *>(this)->carregaInicio();
}

bool TDataSet::carregaInicio()
{
    QVector<Linha> p;
    const bool ok = buscaPagina(Trecho::verdade(), false, PageSize, p);
    d->linhas = p;
    d->inicio = true;
    // A full page does not prove there are more rows. With exactly PageSize rows, the next Next
    // reads an empty page and only then sets fim.
    d->fim = p.size() < PageSize;
    d->atual = p.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = p.isEmpty();
    return ok;
}

bool TDataSet::checaNavegacao()
{
    if (!pronto()) return false;
    // Moving ends an insert or edit. A modified row is posted, and a failed Post stops the move;
    // an unmodified row is cancelled.
    if (d->estado == dsInsert || d->estado == dsEdit) {
        if (m_modificado) return Post();
        Cancel();
    }
    return true;
}

bool TDataSet::First()
{
    if (!checaNavegacao()) return false;
    bool ok = true;
    // The first page is read again only when the window does not already start at the first row.
    if (d->pendente || !d->inicio) {
        d->pendente = false;
        ok = carregaInicio();
    } else {
        d->atual = d->linhas.isEmpty() ? -1 : 0;
        d->bof = true;
        d->eof = d->linhas.isEmpty();
    }
    emit AfterScroll();
    return ok;
}

bool TDataSet::Last()
{
    if (!checaNavegacao()) return false;
    garante();
    bool ok = true;
    if (!d->fim) {
        QVector<Linha> p;
        // The last page is read descending and turned back into key order. Fewer than a page means
        // it reaches the first row too.
        ok = buscaPagina(Trecho::verdade(), true, PageSize, p);
        std::reverse(p.begin(), p.end());
        d->linhas = p;
        d->fim = true;
        d->inicio = p.size() < PageSize;
    }
    d->atual = int(d->linhas.size()) - 1;
    d->eof = true;
    d->bof = d->linhas.isEmpty();
    emit AfterScroll();
    return ok;
}

bool TDataSet::Next()
{
    if (!checaNavegacao()) return false;
    garante();
    // An empty result sets both ends; there is nothing to move to.
    if (d->linhas.isEmpty()) { d->eof = d->bof = true; return true; }
    if (d->atual + 1 < d->linhas.size()) {
        ++d->atual;
        d->bof = d->eof = false;
        emit AfterScroll();
        return true;
    }
    if (!d->fim) {
        QVector<Linha> p;
        // The next page starts after the window's last row, by key, so rows added or removed
        // meanwhile do not shift it.
        if (!buscaPagina(condicaoChave(chaveDe(d->linhas.last()), true, false, int(d->chave.size())), false, PageSize, p)) return false;
        if (p.size() < PageSize) d->fim = true;
        if (!p.isEmpty()) {
            d->linhas += p;
            // For example, with PageSize 100 the window is capped at 400 rows. 400 rows plus a
            // page of 100 drop the first 100, so the current row moves from 399 to 299, then
            // forward to 300.
            if (d->linhas.size() > MaxJanela) {
                const int tira = int(d->linhas.size()) - MaxJanela;
                d->linhas.remove(0, tira);
                d->atual -= tira;
                d->inicio = false;
            }
            ++d->atual;
            d->bof = d->eof = false;
            emit AfterScroll();
            return true;
        }
    }
    // At the end, the current row stays on the last row.
    d->eof = true;
    return true;
}

bool TDataSet::Prior()
{
    if (!checaNavegacao()) return false;
    garante();
    if (d->linhas.isEmpty()) { d->eof = d->bof = true; return true; }
    if (d->atual > 0) {
        --d->atual;
        d->bof = d->eof = false;
        emit AfterScroll();
        return true;
    }
    if (!d->inicio) {
        QVector<Linha> p;
        // buscaAntes returns the rows nearest first. Reversed, they go in front of the window, and
        // the current index shifts by their count.
        if (!buscaAntes(chaveDe(d->linhas.first()), PageSize, p)) return false;
        if (p.size() < PageSize) d->inicio = true;
        if (!p.isEmpty()) {
            std::reverse(p.begin(), p.end());
            d->atual += int(p.size());
            d->linhas = p + d->linhas;
            if (d->linhas.size() > MaxJanela) {
                // Trimming the back loses the last rows, so the end has to be read again later.
                d->linhas.resize(MaxJanela);
                d->fim = false;
            }
            --d->atual;
            d->bof = d->eof = false;
            emit AfterScroll();
            return true;
        }
    }
    d->bof = true;
    return true;
}

bool TDataSet::Eof() const
{
    if (!Active()) return true;
    garante();
    // During an insert or edit, neither end is reported.
    return d->estado == dsBrowse ? d->eof : false;
}

bool TDataSet::Bof() const
{
    if (!Active()) return true;
    garante();
    return d->estado == dsBrowse ? d->bof : false;
}

bool TDataSet::IsEmpty() const
{
    if (!Active()) return true;
    // The row being inserted counts as content.
    if (d->estado == dsInsert) return false;
    garante();
    return d->linhas.isEmpty();
}

int TDataSet::RecordCount() const
{
    if (!Active()) return 0;
    garante();
    // When all rows are in the window, no query is needed.
    if (d->inicio && d->fim) return int(d->linhas.size());
    if (d->contagem >= 0) return d->contagem;
    Trecho filtro;
    if (!filtroSql(filtro)) return -1;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (filtro.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + filtro.sql;
        valores += filtro.valores;
    }
    Leitura q(m_db, sql, Leitura::Preparada);
    // A failed count gives -1, with the error in m_erro. A good count is cached until a reread, an
    // order change or a filter change resets it.
    if (!le(q, valores, m_erro) || !q.next()) return -1;
    d->contagem = q.value(0).toInt();
    return d->contagem;
}

int TDataSet::RecNo() const
{
    if (!Active()) return 0;
    if (d->estado == dsInsert) return 0;
    garante();
    if (d->atual < 0) return 0;
    // A window that starts at the first row counts from its own index.
    if (d->inicio) return d->atual + 1;
    // Rows before the window's first one, counted by the database.
    Trecho filtro;
    if (!filtroSql(filtro)) return 0;
    // The database counts the rows that sort before the window's first row under the filter. For
    // example, 250 such rows with the window's fourth row current give 254.
    const Trecho onde = e(filtro, condicaoChave(chaveDe(d->linhas.first()), false, false, int(d->chave.size())));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    // When no row can come before, the window's index alone gives the number.
    if (onde.tipo == Trecho::Falso) return d->atual + 1;
    if (onde.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + onde.sql;
        valores += onde.valores;
    }
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, valores, m_erro) || !q.next()) return 0;
    return q.value(0).toInt() + d->atual + 1;
}

// Puts the window at the row with key k (or the first after it); at the end when
// there is none after it.
bool TDataSet::posiciona(const Linha &k)
{
    QVector<Linha> p;
    // A short page read from k inclusive: the row itself, or the first one after it.
    if (!buscaPagina(condicaoChave(k, true, true, int(d->chave.size())), false, PaginaCurta, p)) return false;
    d->pendente = false;
    if (!p.isEmpty()) {
        d->linhas = p;
        d->atual = 0;
        // The window starts at k, so the earlier rows are unknown to it, and Prior will read them.
        d->inicio = false;
        d->fim = p.size() < PaginaCurta;
        d->bof = d->eof = false;
        return true;
    }
    QVector<Linha> a;
    // If nothing is at or after k, the last page before it is read, with its last row current and
    // eof set.
    if (!buscaAntes(k, PageSize, a)) return false;
    std::reverse(a.begin(), a.end());
    d->linhas = a;
    d->fim = true;
    d->inicio = a.size() < PageSize;
    d->atual = int(a.size()) - 1;
    d->eof = true;
    d->bof = a.isEmpty();
    return true;
}

// ---------------------------------------------------------------------------- order and filter

void TDataSet::SetIndexFieldNames(const QString &colunas)
{
    QStringList nova;
    // The names are split on ';' and trimmed, and empty parts are dropped.
    for (const QString &c : colunas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) nova << c.trimmed();
    if (nova == m_ordem) return;
    if (!Active()) {
        m_ordem = nova;
        return;
    }
    // A pending insert or edit is posted or cancelled before the current row is taken.
    checaNavegacao();
    const Linha *l = linhaAtual();
    const Linha atual = l ? *l : Linha();
    // Memory rows keep their sequence number in the slot after the columns, which finds the row
    // again after the re-sort.
    const qint64 seq = d->modo == Privado::Memoria && l ? l->value(d->colunas.size()).toLongLong() : -1;
    m_ordem = nova;
    if (d->modo == Privado::Memoria) {
        chaveMemoria();
        refazMemoria(seq);
        // If the row is gone from the window, the first row becomes current.
        if (d->atual < 0 && !d->linhas.isEmpty()) d->atual = 0;
    } else if (d->inteiro) {
        montaChave();
        const int id = d->colId;
        leTudo();
        // The whole result is read again, and the current row is found again by its ID column.
        if (id >= 0 && !atual.isEmpty())
            for (int i = 0; i < d->linhas.size(); ++i)
                if (compara(d->linhas[i].at(id), atual.at(id), TFieldType::LargeInt) == 0) d->atual = i;
    } else {
        // montaChave must run before chaveDe, so that the current row's key is taken in the new
        // order's columns.
        montaChave();
        if (atual.isEmpty()) carregaInicio();
        else posiciona(chaveDe(atual));
    }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
}

bool TDataSet::reabreNoInicio()
{
    if (!Active()) return true;
    if (!checaNavegacao()) return false;
    Trecho t;
    // When the filter cannot be built, the window is emptied rather than left showing rows of the
    // old filter, and the filter's error stays in m_erro.
    if (!filtroSql(t)) {
        const QString erro = m_erro;
        d->linhas.clear();
        d->atual = -1;
        d->inicio = d->fim = d->bof = d->eof = true;
        d->pendente = false;
        m_erro = erro;
        emit DataChanged();
        return false;
    }
    bool ok = true;
    if (d->modo == Privado::Memoria) {
        refazMemoria(-1);
        d->atual = d->linhas.isEmpty() ? -1 : 0;
        d->bof = true;
        d->eof = d->linhas.isEmpty();
    } else if (d->inteiro) {
        ok = leTudo();
    } else {
        // The first page is read now, not lazily.
        d->pendente = false;
        ok = carregaInicio();
    }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
    return ok;
}

bool TDataSet::SetFilter(const TFilter &filtro)
{
    m_erro.clear();
    m_filtro = filtro;
    // Setting a filter clears the row kept for reopening, so a reopening after a lost connection
    // lands on the first row rather than on one the filter may exclude. An unfiltered dataset only
    // stores the new filter.
    if (m_filtrado) d->volta.linha.clear();
    return m_filtrado ? reabreNoInicio() : true;
}

bool TDataSet::SetFiltered(bool ligado)
{
    m_erro.clear();
    if (ligado == m_filtrado) return true;
    m_filtrado = ligado;
    d->volta.linha.clear();
    return reabreNoInicio();
}

bool TDataSet::Refresh()
{
    if (!checaNavegacao()) return false;
    const Linha *l = linhaAtual();
    const Linha atual = l ? *l : Linha();
    bool ok = true;
    if (d->modo == Privado::Memoria) {
        // nothing to read again
    } else if (d->inteiro) {
        const int idx = d->atual;
        ok = leTudo();
        // The same position is kept, clamped to the new last row.
        if (idx >= 0 && !d->linhas.isEmpty()) d->atual = std::min(idx, int(d->linhas.size()) - 1);
    } else if (atual.isEmpty()) {
        ok = carregaInicio();
    } else {
        // The current row is found again by its key, or the first row after it when it is gone.
        ok = posiciona(chaveDe(atual));
    }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
    return ok;
}

// ---------------------------------------------------------------------------- Locate and Lookup

bool TDataSet::casa(const Linha &l, const QVector<int> &cols, const QVariantList &valores, TLocateOptions opcoes) const
{
    for (int i = 0; i < cols.size(); ++i) {
        const QVariant &x = l.at(cols[i]);
        const QVariant &y = valores[i];
        // This mirrors condicaoBusca in memory. A null value matches only null, a partial text key
        // matches by prefix, Blob text is read as UTF-8, and other values compare through compara
        // with the case option.
        if (y.isNull()) { if (!x.isNull()) return false; continue; }
        if (x.isNull()) return false;
        const TFieldType t = d->colunas[cols[i]].tipo;
        if (ehTexto(t) && (opcoes & loPartialKey)) {
            const QString a = t == TFieldType::Blob ? QString::fromUtf8(x.toByteArray()) : x.toString();
            if (!a.startsWith(y.toString(), (opcoes & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive)) return false;
        } else if (compara(x, y, t, opcoes & loCaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString &campos, const QVariant &valor, TLocateOptions opcoes)
{
    return Localiza(campos, QVariantList{valor}, opcoes) == Lido::Achou;
}

bool TDataSet::Locate(const QString &campos, const QVariantList &valores, TLocateOptions opcoes)
{
    return Localiza(campos, valores, opcoes) == Lido::Achou;
}

Lido TDataSet::Localiza(const QString &campos, const QVariant &valor, TLocateOptions opcoes)
{
    return Localiza(campos, QVariantList{valor}, opcoes);
}

Lido TDataSet::Localiza(const QString &campos, const QVariantList &valores, TLocateOptions opcoes)
{
    constexpr Lido falhou = Lido::Falhou, nenhum = Lido::NaoExiste;
    if (!checaNavegacao()) return falhou;
    const QStringList lista = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    Trecho busca;
    QVector<int> cols;
    QVariantList vals;
    bool semLinha = false;
    // A value the column cannot hold becomes "not found" with the error cleared; any other failure
    // keeps its error.
    if (!condicaoBusca(lista, valores, opcoes, busca, cols, vals, &semLinha)) {
        // A value the column cannot hold is in no row.
        if (!semLinha) return falhou;
        m_erro.clear();
        return nenhum;
    }

    // When the whole result is in the window, it is scanned in window order and the first match
    // wins.
    if (d->inteiro) {
        for (int i = 0; i < d->linhas.size(); ++i) {
            if (casa(d->linhas[i], cols, vals, opcoes)) {
                d->atual = i;
                d->bof = d->eof = false;
                emit AfterScroll();
                return Lido::Achou;
            }
        }
        return nenhum;
    }
    // Already here: a window that starts at the first row holds the first match.
    // Right after Open nothing is read yet, and only the located page will be.
    if (!d->pendente && d->inicio) {
        for (int i = 0; i < d->linhas.size(); ++i) {
            if (casa(d->linhas[i], cols, vals, opcoes)) {
                d->atual = i;
                d->bof = d->eof = false;
                emit AfterScroll();
                return Lido::Achou;
            }
        }
        // The window holds every row and none of them matched.
        if (d->fim) return nenhum;
    }
    // An exact search on the leading order columns is one page read from the key.
    bool prefixo = !(opcoes & (loCaseInsensitive | loPartialKey)) && cols.size() <= d->colsChave.size();
    for (int i = 0; prefixo && i < cols.size(); ++i) prefixo = cols[i] == d->colsChave[i] && !vals[i].isNull();
    QVector<Linha> p;
    if (prefixo) {
        // the page that starts at the value; found when its first row matches
        Linha k;
        for (const QVariant &v : vals) k << v;
        if (!buscaPagina(condicaoChave(k, true, true, int(k.size())), false, PaginaCurta, p)) return falhou;
        if (p.isEmpty() || !casa(p.first(), cols, vals, opcoes)) return nenhum;
    } else {
        Trecho filtro;
        if (!filtroSql(filtro)) return falhou;
        const Trecho onde = e(filtro, busca);
        if (onde.tipo == Trecho::Falso) return nenhum;
        QStringList chaveCols;
        for (const QString &c : d->chave) chaveCols << citado(c);
        // Only the key of the first match is read, in the order and under the filter and the
        // search. The page is then read from that key.
        QString sql = QStringLiteral("SELECT FIRST 1 ") + chaveCols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + fonte();
        QVariantList valores2 = parametrosFonte();
        if (onde.tipo == Trecho::Expr) {
            sql += QStringLiteral(" WHERE ") + onde.sql;
            valores2 += onde.valores;
        }
        // Case-insensitive or partial searches are not plain equalities, so their columns do not
        // count for ordenaFora.
        sql += ordemSql(false, ordenaFora((opcoes & (loCaseInsensitive | loPartialKey)) ? QVector<int>() : cols));
        Linha k;
        {
            Leitura q(m_db, sql, Leitura::Preparada);
            if (!le(q, valores2, m_erro)) return falhou;
            if (!q.next()) return nenhum;
            // The key values are normalized to their columns' types before they are bound again.
            for (int i = 0; i < d->chave.size(); ++i) k << normaliza(q.value(i), d->colunas[d->colsChave[i]].tipo);
        }
        if (!buscaPagina(condicaoChave(k, true, true, int(d->chave.size())), false, PaginaCurta, p)) return falhou;
        // gone between the two reads
        if (p.isEmpty()) return nenhum;
    }
    // The window starts at the found row; Prior reads the rows before it when they are needed.
    d->linhas = p;
    d->pendente = false;
    d->atual = 0;
    d->inicio = false;
    d->fim = p.size() < PaginaCurta;
    d->bof = d->eof = false;
    emit AfterScroll();
    return Lido::Achou;
}

QVariant TDataSet::Lookup(const QString &campos, const QVariantList &valores, const QString &resultado) const
{
    const QString antes = m_erro;
    QVariant v;
    // LastError() keeps what it held unless this read failed.
    if (Consulta(campos, valores, resultado, v) != Lido::Falhou) m_erro = antes;
    return v;
}

Lido TDataSet::Consulta(const QString &campos, const QVariantList &valores, const QString &resultado, QVariant &valor) const
{
    valor = QVariant();
    if (!const_cast<TDataSet *>(this)->pronto()) return Lido::Falhou;
    const int r = coluna(resultado);
    TField *fr = FindField(resultado);
    // The result field must exist. The comma expression records the error and returns Falhou.
    if (!fr) return falha(QStringLiteral("Column unknown\n%1").arg(resultado.trimmed().toUpper())), Lido::Falhou;
    const QStringList lista = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    Trecho busca;
    QVector<int> cols;
    QVariantList vals;
    bool semLinha = false;
    if (!condicaoBusca(lista, valores, loNone, busca, cols, vals, &semLinha)) {
        if (!semLinha) return Lido::Falhou;
        m_erro.clear();
        return Lido::NaoExiste;
    }
    garante();
    // Memory datasets and whole results are searched in the window, which garante has filled.
    if (d->inteiro || d->modo == Privado::Memoria) {
        for (const Linha &l : d->linhas)
            if (casa(l, cols, vals, loNone)) {
                valor = r >= 0 ? l.at(r) : fr->Value();
                return Lido::Achou;
            }
        return Lido::NaoExiste;
    }
    // A database read needs a real column to select.
    if (r < 0) return falha(QStringLiteral("Column unknown\n%1").arg(resultado.trimmed().toUpper())), Lido::Falhou;
    Trecho filtro;
    if (!filtroSql(filtro)) return Lido::Falhou;
    const Trecho onde = e(filtro, busca);
    if (onde.tipo == Trecho::Falso) return Lido::NaoExiste;
    QString sql = QStringLiteral("SELECT FIRST 1 ") + citado(d->colunas[r].nome) + QStringLiteral(" FROM ") + fonte();
    QVariantList v2 = parametrosFonte();
    if (onde.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + onde.sql;
        v2 += onde.valores;
    }
    // FIRST 1 in the key order gives the value of the first matching row.
    sql += ordemSql(false, ordenaFora(cols));
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, v2, m_erro)) return Lido::Falhou;
    if (!q.next()) return Lido::NaoExiste;
    valor = normaliza(q.value(0), d->colunas[r].tipo);
    return Lido::Achou;
}
