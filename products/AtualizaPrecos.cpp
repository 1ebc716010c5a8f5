#include "products/AtualizaPrecos.h"

#include "core/Leitura.h"
#include "core/Transacao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

#include <QSqlError>
#include <QSqlQuery>

QStringList ItensGrupos(const QSqlDatabase &db, QString *erro)
{
    QStringList r{QStringLiteral("0000 - Todos")};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID"))) {
        if (erro)
            *erro = q.lastError().text();
        return r;
    }
    while (q.next())
        r << FormataNumeroDireita(QStringLiteral("0000"), 4, q.value(0).toDouble()) + QStringLiteral(" - ")
                 + q.value(1).toString();
    return r;
}

// The WHERE clause a group item selects, or the message for one that is not a number.
static bool filtroGrupo(const QString &grupo, QString &clausula, int &classe, QString &erro)
{
    const QString chave = grupo.left(4);
    if (chave == QLatin1String("0000")) {
        clausula.clear();
        return true;
    }
    if (!LeInteiro(chave, classe)) {
        erro = QStringLiteral("'%1' não é um valor inteiro válido").arg(chave);
        return false;
    }
    clausula = QStringLiteral(" WHERE CLASSE = ?");
    return true;
}

// The pages the whole database has written so far, the engine's own threads included.
static qint64 paginasEscritas(const QSqlDatabase &db)
{
    Leitura q(db, QStringLiteral("SELECT MON$PAGE_WRITES FROM MON$IO_STATS WHERE MON$STAT_GROUP = 0"),
              Leitura::Preparada);
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

// The old versions the update left in PRODUTOS are collected inside the run the operator
// waits for, so that the next reader pays nothing. A first read of the whole table
// collects them, sharing the work with the engine's own collector, which the update
// woke; the pages both changed are still in the cache when it ends, and the engine
// writes them after (on a disk that syncs each page, for a while). Further reads, with
// nothing left to collect, take the table through the cache again while they are
// written, until one meets the database at rest: no more written than the header and
// inventory pages any read's own transaction changes. Each read fetches the rows as the
// catalogue's readers do: a count made inside the engine in one call holds the pages
// against the engine's collector, and the first one took up to twice as long. Inside a
// caller's transaction the rows are not committed yet: its owner reads.
static void recolheVersoes(const QSqlDatabase &db)
{
    if (Transacao::Aberta(db))
        return;
    constexpr int Passadas = 12;
    constexpr qint64 EmRepouso = 2;
    for (int passada = 0; passada < Passadas; ++passada) {
        const qint64 antes = paginasEscritas(db);
        Leitura q(db, QStringLiteral("SELECT CODIGO, CUSTO, VALOR, VALOR1, VALOR2 FROM PRODUTOS"), Leitura::Preparada);
        q.exec();
        const qint64 depois = paginasEscritas(db);
        if (passada > 0 && (antes < 0 || depois - antes <= EmRepouso))
            return;
    }
}

static ResultadoPrecos executa(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    ResultadoPrecos r;
    Transacao t(db);
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        r.erro = q.lastError().text();
        return r;
    }
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        r.erro = q.lastError().text();
        return r;
    }
    r.produtos = q.numRowsAffected();
    if (!t.commit()) {
        r.erro = t.erro();
        r.produtos = 0;
        return r;
    }
    recolheVersoes(db);
    r.ok = true;
    return r;
}

ResultadoPrecos AtualizaPercentual(const QSqlDatabase &db, const QString &grupo, ColunaPercentual coluna,
                                   double percentual)
{
    QString clausula, erro;
    int classe = 0;
    if (!filtroGrupo(grupo, clausula, classe, erro))
        return {false, 0, erro};
    const QString c = coluna == ColunaPercentual::Custo ? QStringLiteral("CUSTO") : QStringLiteral("VALOR");
    QVariantList v{1 + percentual / 100};
    if (!clausula.isEmpty())
        v << classe;
    return executa(db, QStringLiteral("UPDATE PRODUTOS SET %1 = COALESCE(%1, 0) * ?").arg(c) + clausula, v);
}

ResultadoPrecos AtualizaTabelasBC(const QSqlDatabase &db, const QString &grupo, double percentualB,
                                  std::optional<double> percentualC)
{
    QString clausula, erro;
    int classe = 0;
    if (!filtroGrupo(grupo, clausula, classe, erro))
        return {false, 0, erro};
    QString sql = QStringLiteral("UPDATE PRODUTOS SET VALOR1 = COALESCE(VALOR, 0) * ?");
    QVariantList v{1 + percentualB / 100};
    if (percentualC) {
        sql += QStringLiteral(", VALOR2 = COALESCE(VALOR, 0) * ?");
        v << 1 + *percentualC / 100;
    }
    if (!clausula.isEmpty())
        v << classe;
    return executa(db, sql + clausula, v);
}

ResultadoPrecos AtualizaReferencia(const QSqlDatabase &db, const QString &referencia, const ValoresReferencia &v)
{
    ResultadoPrecos r;
    Transacao t(db);
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    const std::pair<const char *, const std::optional<double> *> colunas[] = {
        {"CUSTO", &v.custo}, {"VALOR", &v.venda}, {"VALOR1", &v.atacado}, {"VALOR2", &v.promocao}};
    for (const auto &[coluna, valor] : colunas) {
        if (!*valor)
            continue;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("UPDATE PRODUTOS SET %1 = ? WHERE REFERENCIA = ?").arg(QLatin1String(coluna)));
        q.addBindValue(Arredonda(**valor, 3));
        q.addBindValue(referencia);
        if (!q.exec()) {
            r.erro = q.lastError().text();
            return r;
        }
        r.produtos = std::max(r.produtos, q.numRowsAffected());
    }
    if (!t.commit()) {
        r.erro = t.erro();
        r.produtos = 0;
        return r;
    }
    recolheVersoes(db);
    r.ok = true;
    return r;
}
