#include "core/AtualizaBanco.h"

#include "core/SaldoEstoque.h"
#include "core/Transacao.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

struct ColunaNova {
    bool local;   // ConLocal, otherwise Conecta
    const char *tabela;
    const char *coluna;
    const char *tipo;
};

// In this order; the local ones first.
const ColunaNova Colunas[] = {
    {true, "CONTDATA", "OPERADOR", "VARCHAR(25)"},
    {true, "CONTDATA", "MENSAGEM1", "VARCHAR(20)"},
    {true, "CONTDATA", "MENSAGEM2", "VARCHAR(20)"},
    {false, "PRODUTOS", "BALANCA", "VARCHAR(1)"},
    {false, "EMPRESA", "SANGRIA", "FLOAT"},
    {false, "PRODUTOS", "CAIXA", "FLOAT"},
    {false, "FATURA", "HORA", "VARCHAR(20)"},
    {false, "RECARQ", "HORA", "VARCHAR(20)"},
    {false, "ESTFIC", "HORA", "VARCHAR(20)"},
};

// The settling terminal of a receivable, kept apart from the creating one.
const ColunaNova ColunaTerminalBaixa = {false, "RECARQ", "TERMINALBAIXA", "INTEGER"};

struct IndiceNovo {
    const char *nome;
    const char *tabela;
    const char *colunas;   // comma-separated, no blanks
    bool descendente;
};

// Search indexes of the main database. The unique ones of a new database are not
// here: older data may hold duplicate codes.
const IndiceNovo Indices[] = {
    {"PRODUTOS_CODIGO_DESC", "PRODUTOS", "CODIGO", true},
    {"PRODUTOS_NOME", "PRODUTOS", "NOME", false},
    {"PRODUTOS_REFERENCIA", "PRODUTOS", "REFERENCIA", false},
    {"ESTFIC_CODIGO_DATA", "ESTFIC", "CODIGO,DATA", false},
    {"ESTFIC_TERMINAL_CAIXA", "ESTFIC", "TERMINAL,CAIXA", false},
    {"ESTFIC_NFISCAL_TERMINAL", "ESTFIC", "NFISCAL,TERMINAL", false},
    {"ESTSALDO_CODIGO", "ESTSALDO", "CODIGO", false},
    {"FATURA_TERMINAL_CAIXA", "FATURA", "TERMINAL,CAIXA", false},
    {"FATURA_NOTA", "FATURA", "NOTA", false},
    {"FATURA_CAIXA_DESC", "FATURA", "CAIXA", true},
    {"RECARQ_DUPLICATA", "RECARQ", "DUPLICATA", false},
    {"RECARQ_CODIGO", "RECARQ", "CODIGO", false},
    {"RECARQ_TERMINAL_CAIXA", "RECARQ", "TERMINAL,CAIXA", false},
    {"RECARQ_CAIXABAIXA", "RECARQ", "CAIXABAIXA", false},
    {"DESPKESA_TERMINAL_CAIXA", "DESPKESA", "TERMINAL,CAIXA", false},
    {"SANGRIA_TERMINAL_CAIXA", "SANGRIA", "TERMINAL,CAIXA", false},
    {"CLIENTES_CODIGO_DESC", "CLIENTES", "CODIGO", true},
    {"CLIENTES_NOME", "CLIENTES", "NOME", false},
    {"CLIENTES_ENDERECO", "CLIENTES", "ENDERECO", false},
    {"CLIENTES_FONE", "CLIENTES", "FONE", false},
    {"FORNECEDOR_CODIGO_DESC", "FORNECEDOR", "CODIGO", true},
    {"FORNECEDOR_CODIGO_ID", "FORNECEDOR", "CODIGO,ID", false},
    {"FORNECEDOR_NOME_ID", "FORNECEDOR", "NOME,ID", false},
    {"TIPOS_CODIGO_DESC", "TIPOS", "CODIGO", true},
    {"TIPOS_CODIGO_ID", "TIPOS", "CODIGO,ID", false},
};

QString erroDe(const QSqlQuery &q, const QSqlDatabase &db)
{
    QString t = q.lastError().text();
    if (t.trimmed().isEmpty())
        t = db.lastError().text();
    if (t.trimmed().isEmpty())
        t = QStringLiteral("Banco de dados não conectado");
    return t;
}

// Runs one statement on its own (committed at once); the error text when it fails.
QString executa(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        return erroDe(q, db);
    return {};
}

// Whether the catalogue query gives a row; the error text when it fails.
QString temLinha(QSqlDatabase &db, const QString &sql, const QStringList &valores, bool &tem)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return erroDe(q, db);
    for (const QString &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return erroDe(q, db);
    tem = q.next();
    return {};
}

QString adicionaColuna(QSqlDatabase &db, const ColunaNova &c)
{
    bool existe = false;
    QString erro = temLinha(db,
                            QStringLiteral("select * from rdb$relation_fields where RDB$RELATION_FIELDS.rdb$relation_name = ? "
                                           "AND RDB$RELATION_FIELDS.RDB$FIELD_NAME = ?"),
                            {QLatin1String(c.tabela), QLatin1String(c.coluna)}, existe);
    if (!erro.isEmpty() || existe)
        return erro;
    return executa(db, QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                           .arg(QLatin1String(c.tabela), QLatin1String(c.coluna), QLatin1String(c.tipo)));
}

QString criaVales(QSqlDatabase &db)
{
    bool existe = false;
    QString erro = temLinha(db, QStringLiteral("select * from rdb$relation_fields where rdb$relation_name = ?"),
                            {QStringLiteral("VALES")}, existe);
    if (!erro.isEmpty() || existe)
        return erro;
    erro = executa(db, QStringLiteral("CREATE TABLE VALES (ID INTEGER NOT NULL, CODIGO INTEGER, DATA DATE, "
                                      "HISTORICO VARCHAR(40), DEBITO DECIMAL(12,2), CREDITO DECIMAL(12,2))"));
    if (!erro.isEmpty())
        return erro;
    // A generator left from older data is used as it stands.
    erro = temLinha(db, QStringLiteral("select * from rdb$generators where rdb$generator_name = ?"),
                    {QStringLiteral("VALES")}, existe);
    if (!erro.isEmpty())
        return erro;
    if (!existe) {
        erro = executa(db, QStringLiteral("CREATE GENERATOR VALES"));
        if (!erro.isEmpty())
            return erro;
    }
    return executa(db, QStringLiteral("CREATE TRIGGER vales_bi0 FOR VALES ACTIVE BEFORE INSERT POSITION 0 AS "
                                      "BEGIN NEW.ID = GEN_ID(VALES, 1); END"));
}

// Passwords are stored as a hash: an older SENHA, made for plain passwords of 10
// characters, is widened to the hash's column. Widening keeps every value.
QString alargaSenha(QSqlDatabase &db)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select f.rdb$character_length from rdb$relation_fields r "
                             "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                             "where r.rdb$relation_name = ? and r.rdb$field_name = ?"));
    q.addBindValue(QStringLiteral("QUINTOR"));
    q.addBindValue(QStringLiteral("SENHA"));
    if (!q.exec())
        return erroDe(q, db);
    if (!q.next() || q.value(0).toInt() >= 120)
        return {};
    q.finish();
    return executa(db, QStringLiteral("ALTER TABLE QUINTOR ALTER COLUMN SENHA TYPE VARCHAR(120)"));
}

// The stock kept beside the ledger: the table, then its trigger and its first rows
// (the whole ledger summed per code) in one transaction, so the trigger never exists
// without the rows. A database with the trigger is left as it is.
QString criaSaldo(QSqlDatabase &db)
{
    bool existe = false;
    QString erro = temLinha(db, QStringLiteral("select * from rdb$triggers where rdb$trigger_name = ?"),
                            {QStringLiteral("ESTFIC_SALDO")}, existe);
    if (!erro.isEmpty() || existe)
        return erro;
    erro = temLinha(db, QStringLiteral("select * from rdb$relations where rdb$relation_name = ?"),
                    {QStringLiteral("ESTSALDO")}, existe);
    if (erro.isEmpty() && !existe)
        erro = executa(db, QStringLiteral("CREATE TABLE ESTSALDO (CODIGO VARCHAR(14), QTD DOUBLE PRECISION)"));
    if (!erro.isEmpty())
        return erro;
    Transacao t(db);
    if (!t.ativa())
        return t.erro();
    erro = executa(db, GatilhoSaldo());
    if (erro.isEmpty())
        erro = RefazSaldo(db);
    if (erro.isEmpty() && !t.commit())
        erro = t.erro();
    return erro;
}

QString criaIndices(QSqlDatabase &db)
{
    // Every index present, as "TABLE|direction|COL,COL", whatever its name.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select i.rdb$relation_name, i.rdb$index_name, i.rdb$index_type, s.rdb$field_name "
                               "from rdb$indices i join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
                               "order by i.rdb$index_name, s.rdb$field_position")))
        return erroDe(q, db);
    QHash<QString, QString> chaves;   // index name -> key
    while (q.next()) {
        const QString nome = q.value(1).toString().trimmed();
        QString &k = chaves[nome];
        if (k.isEmpty())
            k = q.value(0).toString().trimmed() + QLatin1Char('|') + QString::number(q.value(2).toInt() == 1)
                + QLatin1Char('|') + q.value(3).toString().trimmed();
        else
            k += QLatin1Char(',') + q.value(3).toString().trimmed();
    }
    q.finish();
    QSet<QString> presentes(chaves.cbegin(), chaves.cend());
    for (const IndiceNovo &i : Indices) {
        const QString chave = QLatin1String(i.tabela) + QLatin1Char('|') + QString::number(i.descendente)
                              + QLatin1Char('|') + QLatin1String(i.colunas);
        if (presentes.contains(chave))
            continue;
        const QString erro = executa(db, QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                                             .arg(i.descendente ? QStringLiteral("DESCENDING ") : QString(),
                                                  QLatin1String(i.nome), QLatin1String(i.tabela),
                                                  QString::fromLatin1(i.colunas).replace(QLatin1Char(','),
                                                                                         QStringLiteral(", "))));
        if (!erro.isEmpty())
            return erro;
        presentes.insert(chave);
    }
    return {};
}

}

QString AtualizaEsquema(QSqlDatabase conecta, QSqlDatabase conLocal)
{
    for (const ColunaNova &c : Colunas) {
        const QString erro = adicionaColuna(c.local ? conLocal : conecta, c);
        if (!erro.isEmpty())
            return erro;
    }
    QString erro = criaVales(conecta);
    if (erro.isEmpty())
        erro = adicionaColuna(conecta, ColunaTerminalBaixa);
    if (erro.isEmpty())
        erro = alargaSenha(conecta);
    if (erro.isEmpty())
        erro = criaSaldo(conecta);
    if (erro.isEmpty())
        erro = criaIndices(conecta);
    return erro;
}
