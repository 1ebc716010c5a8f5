#include "products/Cadastros.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

static int proximo(const QSqlDatabase &db, const QString &tabela, QString *erro)
{
    QSqlQuery q(db);
    int n = 0;
    if (q.exec(QStringLiteral("SELECT FIRST 1 CODIGO FROM ") + tabela + QStringLiteral(" ORDER BY CODIGO DESC"))) {
        if (q.next())
            n = q.value(0).toInt();
    } else if (erro) {
        *erro = q.lastError().text();
    }
    q.finish();
    return n + 1;
}

int ProximoCodigoGrupo(const QSqlDatabase &db, QString *erro) { return proximo(db, QStringLiteral("TIPOS"), erro); }
int ProximoCodigoFornecedor(const QSqlDatabase &db, QString *erro) { return proximo(db, QStringLiteral("FORNECEDOR"), erro); }

std::optional<int> NovoId(const QSqlDatabase &db, const QString &gerador, QString *erro)
{
    static const QStringList conhecidos = {QStringLiteral("TIPOS"), QStringLiteral("FORNECEDOR")};
    if (!conhecidos.contains(gerador))
        return std::nullopt;
    QSqlQuery q(db);
    std::optional<int> id;
    if (q.exec(QStringLiteral("SELECT GEN_ID(") + gerador + QStringLiteral(", 1) AS teste FROM GeraID")) && q.next())
        id = q.value(0).toInt();
    else if (erro)
        *erro = q.lastError().text();
    q.finish();
    return id;
}

QString GravaGrupo(const QSqlDatabase &db, int codigo, const QString &nome)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT FIRST 1 ID FROM TIPOS WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    if (!q.exec())
        return q.lastError().text();
    if (q.next()) {
        const int id = q.value(0).toInt();
        q.finish();
        q.prepare(QStringLiteral("UPDATE TIPOS SET CODIGO = ?, NOME = ? WHERE ID = ?"));
        q.addBindValue(codigo);
        q.addBindValue(nome.trimmed());
        q.addBindValue(id);
    } else {
        q.finish();
        QString erro;
        const auto id = NovoId(db, QStringLiteral("TIPOS"), &erro);
        if (!id)
            return erro;
        q.prepare(QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)"));
        q.addBindValue(*id);
        q.addBindValue(codigo);
        q.addBindValue(nome.trimmed());
    }
    if (!q.exec())
        return q.lastError().text();
    return {};
}

QString ExcluiGrupo(const QSqlDatabase &db, int id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM TIPOS WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec())
        return q.lastError().text();
    return {};
}

QString InsereFornecedor(const QSqlDatabase &db, int codigo)
{
    QString erro;
    const auto id = NovoId(db, QStringLiteral("FORNECEDOR"), &erro);
    if (!id)
        return erro;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO) VALUES (?, ?)"));
    q.addBindValue(*id);
    q.addBindValue(codigo);
    if (!q.exec())
        return q.lastError().text();
    return {};
}

QString GravaFornecedor(const QSqlDatabase &db, const QSqlRecord &f)
{
    static const QStringList colunas = {
        QStringLiteral("NOME"),   QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),   QStringLiteral("ESTADO"),
        QStringLiteral("CEP"),    QStringLiteral("CNPJ"),     QStringLiteral("ESTADUAL"), QStringLiteral("FONE"),
        QStringLiteral("FAX"),    QStringLiteral("EMAIL"),    QStringLiteral("PAGINA"),   QStringLiteral("CONTATO")};
    QString sql = QStringLiteral("UPDATE FORNECEDOR SET ");
    for (int i = 0; i < colunas.size(); ++i)
        sql += (i ? QStringLiteral(", ") : QString()) + colunas[i] + QStringLiteral(" = ?");
    sql += QStringLiteral(" WHERE ID = ?");
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QString &c : colunas)
        q.addBindValue(f.value(c).isNull() ? QVariant(QMetaType(QMetaType::QString)) : f.value(c));
    q.addBindValue(f.value(QStringLiteral("ID")));
    if (!q.exec())
        return q.lastError().text();
    return {};
}

QString ExcluiFornecedor(const QSqlDatabase &db, int codigo)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM FORNECEDOR WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec())
        return q.lastError().text();
    return {};
}
