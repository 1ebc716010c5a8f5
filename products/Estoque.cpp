/*
 * Writes the stock ledger and keeps the product's stock figures in step with it. Every ledger row
 * passes through InsereLancamento, which turns empty values into null columns and quantities into
 * thousandths. RegistraEstoqueInicial and RegistraMovimento build their rows and hand them to it.
 * RegistraMovimento then reads MEDIO, works out the new average with CustoMedio, and updates
 * PRODUTOS in one statement whose column list grows with the optional values.
 */
#include "products/Estoque.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"


// An empty optional becomes a null of type Double, so the column stays empty; a value goes through
// EmMilesimos.
static QVariant quantidade(const std::optional<double> &q)
{
    return q ? EmMilesimos(*q) : QVariant(QMetaType(QMetaType::Double));
}

QString InsereLancamento(const QSqlDatabase &db, const LancamentoEstoque &l)
{
    // The bound values follow the column list in order, and historico is cut to 65 here whatever
    // the caller cut before.
    const QString erro = ExecutaGravacao(
        db,
        QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, VENDEDOR, CLIENTE, "
                       "CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {l.codigo.isNull() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l.codigo),
         l.data.isValid() ? QVariant(l.data) : QVariant(QMetaType(QMetaType::QDate)),
         l.historico.left(65),
         quantidade(l.entrada), quantidade(l.saida), OuNulo(l.nfiscal, QMetaType::Int),
         l.valor.isNull() ? QVariant(QMetaType(QMetaType::Double)) : EmMilesimos(l.valor.toDouble()),
         OuNulo(l.vendedor, QMetaType::Int), OuNulo(l.cliente, QMetaType::Int), OuNulo(l.caixa, QMetaType::Int),
         OuNulo(l.terminal, QMetaType::Int)});
    // The stock rows of the code are folded here, with a write already paid for, and
    // never by a read.
    if (erro.isEmpty() && !l.codigo.isNull())
        DobraSeCrescido(db, l.codigo);
    return erro;
}

QString RegistraEstoqueInicial(const QSqlDatabase &db, const QString &codigo, double quantidade, const QDate &dia)
{
    LancamentoEstoque l;
    l.codigo = codigo;
    l.data = dia;
    l.historico = QStringLiteral("Estoque Inicial");
    l.entrada = quantidade;
    // entrada and saida default to 0.0, which would write a zero; nullopt keeps SAIDA empty.
    l.saida = std::nullopt;
    return InsereLancamento(db, l);
}

std::optional<double> CustoMedio(double estoque, double medio, double quant, double custo)
{
    // Example: 10 in stock at MEDIO 5, plus 10 at 7, gives (50 + 70) / 20 = 6; a stock of -5 plus
    // an entry of 5 makes the divisor 0.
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
    // The row carries the quantity on one side only; the other side keeps its default 0.0, so an
    // entry writes SAIDA 0 rather than an empty column.
    r.erro = InsereLancamento(db, l);
    if (!r.erro.isEmpty())
        return r;

    int linhas = 0;
    if (m.entrada) {
        Leitura q(db, QStringLiteral("SELECT MEDIO FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(m.codigo);
        if (!q.exec()) {
            r.erro = q.erro();
            return r;
        }
        // When no product has that code, the ledger row stays, erro stays empty and
        // produtoAtualizado stays false.
        if (!q.next())
            return r;
        const double medio = q.value(0).toDouble();
        const auto novoMedio = CustoMedio(m.estoqueAntes, medio, m.quantidade, m.custo);
        QString sql = QStringLiteral("UPDATE PRODUTOS SET ");
        QVariantList valores;
        if (novoMedio) {
            sql += QStringLiteral("MEDIO = ?, ");
            valores << *novoMedio;
            // VALIDADE joins only when MEDIO is written, so a zero divisor leaves both as they
            // were.
            if (m.validade.isValid()) {
                sql += QStringLiteral("VALIDADE = ?, ");
                valores << m.validade;
            }
        }
        // ESTGERAL grows in the statement itself; an empty one counts 0.
        sql += QStringLiteral("CUSTO = ?, ESTGERAL = COALESCE(ESTGERAL, 0) + ?");
        valores << m.custo << m.quantidade;
        if (m.preco) {
            sql += QStringLiteral(", VALOR = ?");
            valores << *m.preco;
        }
        sql += QStringLiteral(" WHERE CODIGO = ?");
        valores << m.codigo;
        r.erro = ExecutaGravacao(db, sql, valores, &linhas);
    } else {
        r.erro = ExecutaGravacao(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) - ? WHERE CODIGO = ?"),
                                 {m.quantidade, m.codigo}, &linhas);
    }
    if (!r.erro.isEmpty())
        return r;
    // The affected-row count tells whether the WHERE matched a product.
    r.produtoAtualizado = linhas > 0;
    return r;
}
