#include "products/Estoque.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

static double tresCasas(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

static QVariant ouNulo(const QVariant &v, QMetaType tipo)
{
    return v.isNull() ? QVariant(tipo) : v;
}

QString InsereLancamento(const QSqlDatabase &db, const LancamentoEstoque &l)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, VENDEDOR, CLIENTE, CAIXA, TERMINAL) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(l.codigo);
    q.addBindValue(l.data.isValid() ? QVariant(l.data) : QVariant(QMetaType(QMetaType::QDate)));
    q.addBindValue(l.historico.left(65));
    q.addBindValue(tresCasas(l.entrada));
    q.addBindValue(tresCasas(l.saida));
    q.addBindValue(ouNulo(l.nfiscal, QMetaType(QMetaType::Int)));
    q.addBindValue(l.valor.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(tresCasas(l.valor.toDouble())));
    q.addBindValue(ouNulo(l.vendedor, QMetaType(QMetaType::Int)));
    q.addBindValue(ouNulo(l.cliente, QMetaType(QMetaType::Int)));
    q.addBindValue(ouNulo(l.caixa, QMetaType(QMetaType::Int)));
    q.addBindValue(ouNulo(l.terminal, QMetaType(QMetaType::Int)));
    if (!q.exec())
        return q.lastError().text();
    return {};
}

QString RegistraEstoqueInicial(const QSqlDatabase &db, const QString &codigo, double quantidade, const QDate &dia)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA) VALUES (?, ?, ?, ?)"));
    q.addBindValue(codigo);
    q.addBindValue(dia);
    q.addBindValue(QStringLiteral("Estoque Inicial"));
    q.addBindValue(tresCasas(quantidade));
    if (!q.exec())
        return q.lastError().text();
    return {};
}

std::optional<double> CustoMedio(double estoque, double medio, double quant, double custo)
{
    const double divisor = estoque + quant;
    if (divisor == 0)
        return std::nullopt;
    return (estoque * medio + quant * custo) / divisor;
}

ResultadoMovimento RegistraMovimento(const QSqlDatabase &db, const MovimentoEstoque &m)
{
    ResultadoMovimento r;
    LancamentoEstoque l;
    l.codigo = m.codigo;
    l.data = m.data;
    l.historico = m.historico.left(39);
    l.nfiscal = m.nfiscal;
    l.valor = m.custo;
    (m.entrada ? l.entrada : l.saida) = m.quantidade;
    r.erro = InsereLancamento(db, l);
    if (!r.erro.isEmpty())
        return r;

    QSqlQuery q(db);
    if (m.entrada) {
        q.prepare(QStringLiteral("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(m.codigo);
        if (!q.exec()) {
            r.erro = q.lastError().text();
            return r;
        }
        if (!q.next())
            return r;
        const double medio = q.value(0).toDouble();
        q.finish();
        const auto novoMedio = CustoMedio(m.estoqueAntes, medio, m.quantidade, m.custo);
        QString sql = QStringLiteral("UPDATE PRODUTOS SET ");
        if (novoMedio) {
            sql += QStringLiteral("MEDIO = ?, ");
            if (m.validade.isValid())
                sql += QStringLiteral("VALIDADE = ?, ");
        }
        // ESTGERAL grows in the statement itself; an empty one counts 0.
        sql += QStringLiteral("CUSTO = ?, ESTGERAL = COALESCE(ESTGERAL, 0) + ?");
        if (m.preco)
            sql += QStringLiteral(", VALOR = ?");
        sql += QStringLiteral(" WHERE CODIGO = ?");
        q.prepare(sql);
        if (novoMedio) {
            q.addBindValue(*novoMedio);
            if (m.validade.isValid())
                q.addBindValue(m.validade);
        }
        q.addBindValue(m.custo);
        q.addBindValue(m.quantidade);
        if (m.preco)
            q.addBindValue(*m.preco);
    } else {
        q.prepare(QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) - ? WHERE CODIGO = ?"));
        q.addBindValue(m.quantidade);
    }
    q.addBindValue(m.codigo);
    if (!q.exec()) {
        r.erro = q.lastError().text();
        return r;
    }
    r.produtoAtualizado = q.numRowsAffected() > 0;
    return r;
}
