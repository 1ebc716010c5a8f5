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
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID"));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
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

namespace {

// This attachment's own work so far: the pages it wrote and the old versions of
// PRODUTOS it removed. Other stations' work never shows here.
struct TrabalhoProprio {
    qint64 paginas = -1;
    qint64 recolhidas = -1;
};

TrabalhoProprio trabalhoProprio(const QSqlDatabase &db)
{
    Leitura q(db,
              QStringLiteral("SELECT IO.MON$PAGE_WRITES, (SELECT R.MON$RECORD_PURGES + R.MON$RECORD_EXPUNGES "
                             "FROM MON$TABLE_STATS T JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                             "WHERE T.MON$STAT_ID = A.MON$STAT_ID AND T.MON$TABLE_NAME = 'PRODUTOS') "
                             "FROM MON$ATTACHMENTS A JOIN MON$IO_STATS IO ON IO.MON$STAT_ID = A.MON$STAT_ID "
                             "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"),
              Leitura::Preparada);
    if (!q.exec() || !q.next())
        return {};
    return {q.value(0).toLongLong(), q.value(1).isNull() ? 0 : q.value(1).toLongLong()};
}

}

static std::function<void()> antesDaRecolha;

void AntesDaRecolha(std::function<void()> acao) { antesDaRecolha = std::move(acao); }

// The old versions the update left in PRODUTOS are collected inside the run the operator
// waits for, so that the next reader pays nothing. A first read of the rows the update
// changed collects them, sharing the work with the engine's own collector, which the
// update woke; the pages both changed are still in the cache when it ends, and the
// engine writes them after (on a disk that syncs each page, for a while). Further reads,
// with nothing of the update left to collect, take those rows through the cache again
// while they are written, until one finds this attachment at rest: no more written than
// the header and inventory pages any read's own transaction changes, and none of the
// update's old versions met. Only this attachment's work counts, so another station
// selling meanwhile does not keep it reading. Each read fetches the rows as the
// catalogue's readers do: a count made inside the engine in one call holds the pages
// against the engine's collector, and the first one took up to twice as long. Inside a
// caller's transaction the rows are not committed yet: its owner reads.
static void recolheVersoes(const QSqlDatabase &db, const QString &onde, const QVariantList &valores, int mudadas)
{
    if (Transacao::Aberta(db) || mudadas <= 0)
        return;
    if (antesDaRecolha)
        antesDaRecolha();
    constexpr int Passadas = 12;
    constexpr qint64 EmRepouso = 2;
    qint64 recolhidas = 0;
    for (int passada = 0; passada < Passadas; ++passada) {
        const TrabalhoProprio antes = trabalhoProprio(db);
        Leitura q(db, QStringLiteral("SELECT CODIGO, CUSTO, VALOR, VALOR1, VALOR2 FROM PRODUTOS") + onde,
                  Leitura::Preparada);
        for (const QVariant &v : valores)
            q.addBindValue(v);
        q.exec();
        const TrabalhoProprio depois = trabalhoProprio(db);
        if (antes.paginas < 0 || depois.paginas < 0)
            return;
        const qint64 agora = depois.recolhidas - antes.recolhidas;
        recolhidas += agora;
        if (depois.paginas - antes.paginas <= EmRepouso && (agora == 0 || recolhidas >= mudadas))
            return;
    }
}

static ResultadoPrecos executa(const QSqlDatabase &db, const QString &sql, const QVariantList &valores,
                               const QString &onde, const QVariantList &valoresOnde)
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
    recolheVersoes(db, onde, valoresOnde, r.produtos);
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
    const QVariantList doGrupo = clausula.isEmpty() ? QVariantList() : QVariantList{classe};
    return executa(db, QStringLiteral("UPDATE PRODUTOS SET %1 = COALESCE(%1, 0) * ?").arg(c) + clausula, v + doGrupo,
                   clausula, doGrupo);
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
    const QVariantList doGrupo = clausula.isEmpty() ? QVariantList() : QVariantList{classe};
    return executa(db, sql + clausula, v + doGrupo, clausula, doGrupo);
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
    recolheVersoes(db, QStringLiteral(" WHERE REFERENCIA = ?"), {referencia}, r.produtos);
    r.ok = true;
    return r;
}
