#include "core/Gravacao.h"

#include "core/Conexao.h"
#include "core/Preparados.h"
#include "core/Transacao.h"
#include "platform/Formato.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

QString ExecutaGravacao(QSqlDatabase db, const QString &sql, const QVariantList &valores, int *linhas)
{
    // Alone, the statement's commit is checked: a server lost between the statement and
    // its commit must not read as recorded. A lost connection is reopened by that guard,
    // never inside a caller's (see GeraValor).
    const auto falha = [&](const QString &e) {
        return e.trimmed().isEmpty() ? QStringLiteral("Falha ao gravar: ") + sql.section(QLatin1Char(' '), 0, 2) : e;
    };
    GravacaoSozinha propria(db);
    if (!propria.ativa())
        return falha(propria.erro());
    // Through the statement kept on the attachment when the guard's transaction is
    // known to the engine's API, else through the driver.
    if (const unsigned tr = Transacao::Nativa(db)) {
        QVector<QVariantList> linhasLidas;
        QString erro;
        int n = 0;
        if (!Preparados::Executa(db, Preparados::Banco(db), tr, sql, valores, linhasLidas, erro, linhas ? &n : nullptr))
            return falha(FalhaGravacao(db, erro));
        if (!propria.commit())
            return falha(propria.erro());
        if (linhas)
            *linhas = n;
        return {};
    }
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    if (ok) {
        for (const QVariant &v : valores)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (ok) {
        const int n = q.numRowsAffected();
        q.finish();
        if (!propria.commit())
            return falha(propria.erro());
        if (linhas)
            *linhas = n;
        return {};
    }
    return falha(FalhaGravacao(db, q.lastError().text()));
}

QString GravaColunas(const QSqlDatabase &db, const QString &tabela, const ColunasAGravar &colunas,
                     const QString &chave, const QVariant &valorChave, int *linhas)
{
    if (linhas)
        *linhas = 0;
    if (colunas.isEmpty())
        return {};
    QStringList sets;
    QVariantList valores;
    for (const auto &[coluna, valor] : colunas) {
        sets << coluna + QStringLiteral(" = ?");
        valores << valor;
    }
    valores << valorChave;
    return ExecutaGravacao(db,
                           QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                               + QStringLiteral(" WHERE ") + chave + QStringLiteral(" = ?"),
                           valores, linhas);
}

bool ConflitoDeGravacao(const QString &erro)
{
    const QString t = erro.toLower();
    return t.contains(QLatin1String("update conflict")) || t.contains(QLatin1String("deadlock"))
        || t.contains(QLatin1String("lock conflict"));
}

bool ChaveDuplicada(const QString &erro)
{
    const QString t = erro.toLower();
    return t.contains(QLatin1String("duplicate")) || t.contains(QLatin1String("unique key"));
}

const QString ConflitoComOutraEstacao =
    QStringLiteral("Outra estação alterou o mesmo produto ao mesmo tempo: nada foi gravado. Tente de novo.");

namespace {
std::function<void()> antesDaSegunda;
}

void AntesDaSegundaVez(std::function<void()> acao) { antesDaSegunda = std::move(acao); }

QString DuasVezesSeConflito(const QSqlDatabase &db, const std::function<QString()> &operacao)
{
    const bool propria = !Transacao::Aberta(db);
    QString erro = operacao();
    if (propria && ConflitoDeGravacao(erro)) {
        if (antesDaSegunda)
            antesDaSegunda();
        erro = operacao();
    }
    return ConflitoDeGravacao(erro) ? ConflitoComOutraEstacao : erro;
}

bool GeraValor(QSqlDatabase db, const QString &sql, qint64 &valor, QString &erro)
{
    // Never reopened inside a guard: the driver would keep the dead transaction's handle
    // and refuse every later statement; the guard fails and the next operation reopens.
    const QString reabertura = Transacao::Aberta(db) ? QString() : ReabreSePerdida(db);
    const auto falha = [&](const QString &e) {
        erro = FalhaGravacao(db, reabertura.isEmpty() ? e : reabertura);
        if (erro.trimmed().isEmpty())
            erro = QStringLiteral("Falha ao gerar: ") + sql;
        return false;
    };
    // Alone, in a transaction of its own, so the kept statement has one to join.
    GravacaoSozinha propria(db);
    if (!propria.ativa())
        return falha(propria.erro());
    if (const unsigned tr = Transacao::Nativa(db)) {
        QVector<QVariantList> linhas;
        QString e;
        if (!Preparados::Executa(db, Preparados::Banco(db), tr, sql, {}, linhas, e) || linhas.isEmpty())
            return falha(e);
        valor = linhas.first().value(0).toLongLong();
    } else {
        QSqlQuery q(db);
        if (!q.exec(sql) || !q.next())
            return falha(q.lastError().text());
        valor = q.value(0).toLongLong();
    }
    return propria.commit() || falha(propria.erro());
}

bool GeraId(QSqlDatabase db, const QString &gerador, qint64 &valor, QString &erro)
{
    return GeraValor(db, QStringLiteral("SELECT GEN_ID(") + gerador + QStringLiteral(",1) AS teste FROM GeraID"), valor,
                     erro);
}

QVariant EmMilesimos(double v) { return DeMilesimos(Milesimos(v)); }

QVariant OuNulo(const QVariant &v, QMetaType::Type tipo) { return v.isNull() ? QVariant(QMetaType(tipo)) : v; }
