/*
 * Draws new codes and IDs and writes the group and supplier registers. Each write returns the
 * database's message, empty on success. GravaGrupo first looks the group up by code. It renames
 * the existing row, or inserts a new one whose ID comes from generator TIPOS through NovoId.
 */
#include "products/Cadastros.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

// A read that fails proposes no code: 1 would be a code a row may already have.
static int proximo(const QSqlDatabase &db, const QString &tabela, QString *erro)
{
    // FIRST 1 with descending order reads the highest code. Codes 3 and 7 give 8, and an empty
    // table gives 0 + 1 = 1.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO FROM ") + tabela + QStringLiteral(" ORDER BY CODIGO DESC"));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return 0;
    }
    return (q.next() ? q.value(0).toInt() : 0) + 1;
}

int ProximoCodigoGrupo(const QSqlDatabase &db, QString *erro) { return proximo(db, QStringLiteral("TIPOS"), erro); }
int ProximoCodigoFornecedor(const QSqlDatabase &db, QString *erro) { return proximo(db, QStringLiteral("FORNECEDOR"), erro); }

std::optional<int> NovoId(const QSqlDatabase &db, const QString &gerador, QString *erro)
{
    // Only these two generator names are drawn from. Any other returns nullopt and leaves erro
    // untouched.
    static const QStringList conhecidos = {QStringLiteral("TIPOS"), QStringLiteral("FORNECEDOR")};
    if (!conhecidos.contains(gerador))
        return std::nullopt;
    qint64 id = 0;
    QString e;
    if (GeraId(db, gerador, id, e))
        return int(id);
    if (erro)
        *erro = e;
    return std::nullopt;
}

QString GravaGrupo(const QSqlDatabase &db, int codigo, const QVariant &nome)
{
    const QVariant valor = OuNulo(nome, QMetaType::QString);
    // When several rows share a code, only the one with the lowest ID is renamed.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ID FROM TIPOS WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    if (!q.exec())
        return q.erro();
    if (q.next()) {
        const int id = q.value(0).toInt();
        // The row is matched by its ID and rewritten with the same code and the new name.
        return ExecutaGravacao(db, QStringLiteral("UPDATE TIPOS SET CODIGO = ?, NOME = ? WHERE ID = ?"),
                               {codigo, valor, id});
    }
    QString erro;
    // If no ID can be drawn, nothing is inserted and the generator's message is returned.
    const auto id = NovoId(db, QStringLiteral("TIPOS"), &erro);
    if (!id)
        return erro;
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (?, ?, ?)"),
                           {*id, codigo, valor});
}

QString ExcluiGrupo(const QSqlDatabase &db, int id)
{
    // Deletes one row by ID. ExcluiFornecedor, by contrast, removes every supplier row holding
    // that code.
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM TIPOS WHERE ID = ?"), {id});
}

QString InsereFornecedor(const QSqlDatabase &db, int codigo)
{
    QString erro;
    const auto id = NovoId(db, QStringLiteral("FORNECEDOR"), &erro);
    if (!id)
        return erro;
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO FORNECEDOR (ID, CODIGO) VALUES (?, ?)"), {*id, codigo});
}

QString ExcluiFornecedor(const QSqlDatabase &db, int codigo)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM FORNECEDOR WHERE CODIGO = ?"), {codigo});
}
