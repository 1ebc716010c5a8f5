/*
 * Writes receivable titles by hand into RECARQ, each with a debit row in RECFIC. It also builds
 * the title search used by both receivables and payables. A search runs either as a prepared
 * SELECT or as the conditions of a TFilter over the same escaped LIKE pattern. Other functions
 * read the TIPBAIXA rows as list items and compose one customer's open titles as a 40-column text
 * listing with a total.
 */
#include "finance/Titulos.h"
#include "core/Leitura.h"

#include "core/Gravacao.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

#include <QSqlError>
#include <QVariant>

// An invalid date is bound as a null value typed as QDate, so the column receives NULL instead of
// an invalid date.
static QVariant dataOuNula(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

QString RegistraTitulo(QSqlDatabase db, const TituloNovo &t)
{
    // Without a typed code, CODIGO is bound as a null int in both rows.
    const QVariant codigo = t.temCodigo ? QVariant(t.codigo) : QVariant(QMetaType(QMetaType::Int));
    qint64 id = 0;
    QString erro;
    // The RECARQ ID comes from GeraId before the insert, so a failure there returns its message
    // before anything is written.
    if (!GeraId(db, QStringLiteral("RECARQ"), id, erro))
        return erro;
    // VALOR1 and VALOR both receive the typed value. The texts are cut to 15, 50 and 10 characters
    // before binding.
    erro = ExecutaGravacao(db,
                           QStringLiteral("INSERT INTO RECARQ (ID, TERMINAL, DUPLICATA, CODIGO, NOME, VALOR1, VALOR, TIPO, "
                                          "JUROS, VENDEDOR, BANCO, EMISSAO, VENCIMENTO) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {int(id), t.terminal, t.duplicata.left(15), codigo, t.nome.left(50), t.valor, t.valor, t.tipo,
                            t.juros, t.vendedor, t.banco.left(10), dataOuNula(t.emissao), dataOuNula(t.vencimento)});
    // When the title insert fails, its message is returned and the RECFIC row is never attempted.
    if (!erro.isEmpty())
        return erro;
    // The debit row takes its ID from the RECFIC generator inside the statement. It repeats the
    // title's number, code, dates, value and interest with DC fixed to 'D'.
    return ExecutaGravacao(db,
                           QStringLiteral("INSERT INTO RECFIC (ID, DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, JUROS, DC) "
                                          "VALUES (GEN_ID(RECFIC, 1), ?, ?, ?, ?, ?, ?, 'D')"),
                           {t.duplicata.left(15), codigo, dataOuNula(t.emissao), dataOuNula(t.vencimento), t.valor,
                            t.juros});
}

QStringList ItensTiposBaixa(QSqlDatabase db, QString *erro)
{
    QStringList itens;
    // The rows come back in ID order, so the list shows the types in the order they were stored.
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME FROM TIPBAIXA ORDER BY ID"));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return itens;
    }
    // For example, code 7 named "DINHEIRO" becomes "007 DINHEIRO".
    while (q.next())
        itens << FormataNumeroDireita(QStringLiteral("000"), 3, q.value(0).toInt()) + QLatin1Char(' ')
                     + q.value(1).toString();
    return itens;
}

// The text as a LIKE pattern matching it anywhere, its own wildcards taken literally.
static QString contem(const QString &texto)
{
    QString t = texto;
    // The backslash is doubled first. If it were escaped after the wildcards, the backslashes just
    // added before % and _ would be doubled too.
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    // For example, "10%" becomes "%10\%%", six characters.
    return QLatin1Char('%') + t + QLatin1Char('%');
}

bool BuscaTitulos(QSqlQuery &q, int tipo, int status, const QString &texto)
{
    return BuscaTitulosEm(q, QStringLiteral("RECARQ"), tipo, status, texto);
}

bool BuscaTitulosEm(QSqlQuery &q, const QString &tabela, int tipo, int status, const QString &texto)
{
    const QString t = texto.trimmed();
    // The pattern is longer than the text: typed as a text of its own length, so a
    // number that fills its column is still searched.
    const QString padrao = contem(t);
    // With the text "10%", the pattern "%10\%%" is bound as CAST(? AS VARCHAR(6)).
    const QString tipoPadrao = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(padrao.size());
    QString sql = QStringLiteral("SELECT ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR FROM ") + tabela
                  + QStringLiteral(" WHERE ");
    int codigo = 0;
    // Kind 1 compares the code for equality and fails before any SQL when the text is not a whole
    // number. Kind 2 searches the name, and every other kind searches the number.
    if (tipo == 1) {
        if (!LeInteiro(t, codigo))
            return false;
        sql += QStringLiteral("CODIGO = ?");
    } else if (tipo == 2) {
        sql += QStringLiteral("NOME LIKE ") + tipoPadrao + QStringLiteral(" ESCAPE '\\'");
    } else {
        sql += QStringLiteral("DUPLICATA LIKE ") + tipoPadrao + QStringLiteral(" ESCAPE '\\'");
    }
    // Any status other than 0 or 1 adds no condition, so all titles are returned.
    if (status == 0)
        sql += QStringLiteral(" AND BAIXA IS NULL");
    else if (status == 1)
        sql += QStringLiteral(" AND BAIXA IS NOT NULL");
    // ID breaks ties between titles issued on the same day, so the order does not change between
    // runs.
    sql += QStringLiteral(" ORDER BY EMISSAO, ID");
    if (!q.prepare(sql))
        return false;
    // The statement has exactly one placeholder: the code for kind 1, the escaped pattern
    // otherwise.
    if (tipo == 1)
        q.addBindValue(codigo);
    else
        q.addBindValue(padrao);
    return q.exec();
}

bool FiltroTitulos(int tipo, int status, const QString &texto, TFilter &filtro)
{
    const QString t = texto.trimmed();
    const QString padrao = contem(t);
    const QString tipoPadrao = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(padrao.size());
    // The filter is cleared before the code check, so a code that does not read leaves it empty as
    // well as returning false.
    filtro.Clear();
    if (tipo == 1) {
        int codigo = 0;
        if (!LeInteiro(t, codigo))
            return false;
        filtro.Add(QStringLiteral("CODIGO"), TFilterOp::Equal, codigo);
    } else {
        // Any kind other than 1 or 2 filters on DUPLICATA, the same as BuscaTitulosEm.
        const QString coluna = tipo == 2 ? QStringLiteral("NOME") : QStringLiteral("DUPLICATA");
        filtro.AddSQL(coluna + QStringLiteral(" LIKE ") + tipoPadrao + QStringLiteral(" ESCAPE '\\'"), {padrao});
    }
    if (status == 0)
        filtro.AddSQL(QStringLiteral("BAIXA IS NULL"));
    else if (status == 1)
        filtro.AddSQL(QStringLiteral("BAIXA IS NOT NULL"));
    return true;
}

QStringList RelatorioDebito(QSqlDatabase db, int codigo, const DadosEmpresa &empresa)
{
    QStringList l;
    // The rule is 39 wide, one less than the 40 the header lines are centred in.
    const QString regua(39, QLatin1Char('='));
    l << CentralizaTexto(QStringLiteral("Relatorio de Titulos por Cliente"), 40)
      << CentralizaTexto(empresa.empresa.trimmed(), 40) << CentralizaTexto(empresa.endereco.trimmed(), 40)
      << CentralizaTexto((empresa.cidade + QStringLiteral("  ") + empresa.estado).trimmed(), 40);

    Instantaneo instante(db);   // the name and the titles of one moment
    // The customer name comes from the lowest-ID title with this code. It is an empty line when
    // none exists or the read fails.
    Leitura n(db, QStringLiteral("SELECT FIRST 1 NOME FROM RECARQ WHERE CODIGO = ? ORDER BY ID"));
    n.addBindValue(codigo);
    l << ((n.exec() && n.next()) ? n.value(0).toString() : QString());
    l << regua << QStringLiteral(" Emissao    Vencimento       Valor     ") << regua;

    auto dia = [](const QVariant &v) {
        // A null or invalid date prints as the blank mask "  /  /  ", keeping the columns aligned.
        return v.isNull() || !v.toDate().isValid() ? QStringLiteral("  /  /  ") : TextoData(v.toDate());
    };
    // The total is kept as a qint64 of Centavos values rather than summed as doubles. DeCentavos
    // turns it back for the footer.
    qint64 total = 0;
    // Only open titles (no settlement date) are listed and totalled. A failed read leaves the body
    // empty and the total 0.
    Leitura q(db, QStringLiteral("SELECT EMISSAO, VENCIMENTO, VALOR FROM RECARQ WHERE CODIGO = ? AND BAIXA IS NULL "
                                 "ORDER BY ID"));
    q.addBindValue(codigo);
    if (q.exec()) {
        while (q.next()) {
            const double valor = q.value(2).toDouble();
            l << dia(q.value(0)) + QStringLiteral("  ") + dia(q.value(1)) + QStringLiteral("  ")
                     + FormataNumeroDireita(QStringLiteral("0.00"), 14, valor);
            total += Centavos(valor);
        }
    }
    // Twenty-four blanks push the 10-wide total under the value column.
    l << regua << QString(24, QLatin1Char(' ')) + FormataNumeroDireita(QStringLiteral("0.00"), 10, DeCentavos(total));
    return l;
}
