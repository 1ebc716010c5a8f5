/*
 * Handles the entry of a purchase invoice. PreparaTitulo stages its payable titles in TPAGAR, and
 * ImportaPedido turns a purchase order into entry lines. gravaEntrada then posts everything in one
 * transaction: the staged titles into PAGARQ and PAGFIC, each line into the stock ledger with the
 * product's CUSTO, MEDIO and ESTGERAL, then clears TPAGAR and deletes the imported order. Database
 * refusals pass through falha.
 */
#include "products/EntradaNF.h"

#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"
#include "products/Estoque.h"
#include "products/SaldoEstoque.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {
// A refusal of the database: noted (a lost connection is opened again at the next try)
// and led by the program's line where the disk is full or the file takes no writes.
QString falha(const QSqlDatabase &db, const QString &texto)
{
    // Empty or blank database text gets a fixed message, because FalhaGravacao would have nothing
    // to show.
    if (texto.trimmed().isEmpty())
        return QStringLiteral("O banco de dados recusou a entrada sem dizer o motivo: nada foi gravado.");
    return FalhaGravacao(db, texto);
}


// True when the statement finds a row; false with erro set on failure.
bool existe(const QSqlDatabase &db, const QString &sql, const QVariant &valor, QString &erro)
{
    Leitura q(db, sql);
    q.addBindValue(valor);
    if (!q.exec()) {
        erro = falha(db, q.erro());
        return false;
    }
    // True when at least one row is found.
    return q.next();
}
}

TituloPreparado PreparaTitulo(const QSqlDatabase &db, const QString &titulo, const QString &vencimento,
                              const QString &valor, QString *erro)
{
    // Trimmed and cut to 12 before both the checks and the insert, so "  ABC " is checked and
    // stored as "ABC".
    const QString numero = titulo.trimmed().left(12);
    if (numero.isEmpty())
        return TituloPreparado::Vazio;
    QString e;
    // A number already posted in PAGARQ or already staged in TPAGAR counts as repeated.
    if (existe(db, QStringLiteral("SELECT FIRST 1 ID FROM PAGARQ WHERE DUPLICATA = ?"), numero, e)
        || existe(db, QStringLiteral("SELECT FIRST 1 ID FROM TPAGAR WHERE TITULO = ?"), numero, e))
        return TituloPreparado::Repetido;
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return TituloPreparado::ErroPreenchimento;
    }
    const QDate dia = LeData(vencimento);
    double v = 0;
    // A bad date or value returns ErroPreenchimento with erro untouched, so callers tell a typing
    // fault (erro empty) from a database failure (erro set).
    if (!dia.isValid() || !LeValor(valor, v))
        return TituloPreparado::ErroPreenchimento;
    e = ExecutaGravacao(db, QStringLiteral("INSERT INTO TPAGAR (TITULO, VENCIMENTO, VALOR) VALUES (?, ?, ?)"),
                        {numero, dia, v});
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        return TituloPreparado::ErroPreenchimento;
    }
    return TituloPreparado::Gravado;
}

QList<TituloStaged> TitulosPreparados(const QSqlDatabase &db, QString *erro)
{
    QList<TituloStaged> r;
    Leitura q(db, QStringLiteral("SELECT ID, TITULO, VENCIMENTO, VALOR FROM TPAGAR ORDER BY ID"));
    if (!q.exec()) {
        if (erro)
            *erro = falha(db, q.erro());
        return r;
    }
    while (q.next())
        r << TituloStaged{q.value(0).toInt(), q.value(1).toString(), q.value(2).toDate(), q.value(3).toDouble()};
    return r;
}

QString ExcluiTituloPreparado(const QSqlDatabase &db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM TPAGAR WHERE ID = ?"), {id});
}

QString LimpaTitulosPreparados(const QSqlDatabase &db)
{
    // Clears the whole table, not one invoice's titles.
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM TPAGAR"), {});
}

PedidoImportado ImportaPedido(const QSqlDatabase &db, int numero, QString *erro)
{
    PedidoImportado p;
    // If several COMPRAS rows share the number, the supplier of the lowest ID is taken. An unknown
    // number returns encontrado false with no erro.
    Leitura c(db, QStringLiteral("SELECT FIRST 1 FORNE FROM COMPRAS WHERE CODIGO = ? ORDER BY ID"));
    c.addBindValue(numero);
    if (!c.exec()) {
        if (erro)
            *erro = falha(db, c.erro());
        return p;
    }
    if (!c.next())
        return p;
    p.encontrado = true;
    p.fornecedor = c.value(0).toInt();
    Leitura q(db, QStringLiteral("SELECT C.CODIGO, C.QUANT, C.CUSTO, C.IPI, "
                                 "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = C.CODIGO) "
                                 "FROM COMPPED C WHERE C.CODPED = ? ORDER BY C.ID"));
    q.addBindValue(numero);
    if (!q.exec()) {
        if (erro)
            *erro = falha(db, q.erro());
        return {};   // an order whose lines were not read brings nothing in
    }
    while (q.next()) {
        LinhaEntrada l;
        l.codigo = q.value(0).toString();
        l.quantidade = q.value(1).toDouble();
        const double custo = q.value(2).toDouble();
        const int ipi = q.value(3).toInt();
        // IPI is folded into the unit value, e.g. custo 10, ipi 15: 10 x 1.15 = 11.5. Dividing by
        // 100.0 avoids integer division, which would make 15 / 100 zero.
        l.valor = ipi != 0 ? custo * (1 + ipi / 100.0) : custo;
        // A code with no product row gives an empty name.
        l.nome = q.value(4).toString().left(25);
        p.linhas << l;
    }
    return p;
}

namespace {

QString gravaEntrada(const QSqlDatabase &db, const NotaEntrada &nota)
{
    // With no valid date the entry is posted as today.
    const QDate data = nota.data.isValid() ? nota.data : Relogio::Hoje();
    Transacao t(db);
    if (!t.ativa())
        return falha(db, t.erro());
    QSqlQuery q(db);
    QString nome;
    q.prepare(QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"));
    q.addBindValue(nota.fornecedor);
    if (!q.exec())
        return falha(db, q.lastError().text());
    // An unknown supplier leaves the name empty on every title.
    if (q.next())
        nome = q.value(0).toString().left(30);
    // Releases the result so the same query can be prepared again for the product lines.
    q.finish();

    QString erro;
    // Read inside the transaction, so the titles posted are the ones cleared at the end.
    const QList<TituloStaged> titulos = TitulosPreparados(db, &erro);
    if (!erro.isEmpty())
        return erro;
    // Each title goes to PAGARQ, then to PAGFIC as a debit ('D'), both with the entry date as
    // issue date.
    for (const TituloStaged &ti : titulos) {
        erro = ExecutaGravacao(db, QStringLiteral("INSERT INTO PAGARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                               {ti.titulo, nota.fornecedor, nome, data, OuNulo(ti.vencimento, QMetaType::QDate), ti.valor});
        if (erro.isEmpty())
            erro = ExecutaGravacao(db, QStringLiteral("INSERT INTO PAGFIC (DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, DC) "
                                                      "VALUES (?, ?, ?, ?, ?, 'D')"),
                                   {ti.titulo, nota.fornecedor, data, OuNulo(ti.vencimento, QMetaType::QDate), ti.valor});
        if (!erro.isEmpty())
            return erro;
    }

    const QString historico = QStringLiteral("NF:") + nota.numero.trimmed() + QStringLiteral(" OBS:") + nota.obs;
    for (const LinhaEntrada &l : nota.linhas) {
        // The balance is read before the ledger row is inserted, so CustoMedio weighs the balance
        // held before this entry. It is rounded to 3 decimals.
        const double estoque = Arredonda(EstoqueProduto(db, l.codigo, &erro), 3);
        if (!erro.isEmpty())
            return erro;
        LancamentoEstoque lanc;
        lanc.codigo = l.codigo;
        lanc.data = data;
        lanc.historico = historico;
        lanc.entrada = l.quantidade;
        lanc.saida = std::nullopt;
        erro = InsereLancamento(db, lanc);
        if (!erro.isEmpty())
            return erro;
        q.prepare(QStringLiteral("SELECT FIRST 1 MEDIO FROM PRODUTOS WHERE CODIGO = ?"));
        q.addBindValue(l.codigo);
        if (!q.exec())
            return falha(db, q.lastError().text());
        // The ledger row above stays inserted even when no product row exists.
        if (!q.next())
            continue;   // a code that names no product changes no product row
        const double medio = q.value(0).toDouble();
        q.finish();
        const auto novo = CustoMedio(estoque, medio, l.quantidade, l.valor);
        QString sql = QStringLiteral("UPDATE PRODUTOS SET ");
        QVariantList valores;
        // When CustoMedio gives no value, MEDIO is left out of the update and keeps its stored
        // value.
        if (novo) {
            sql += QStringLiteral("MEDIO = ?, ");
            valores << *novo;
        }
        // COALESCE treats an empty ESTGERAL as 0, e.g. NULL plus 5 stores 5.
        sql += QStringLiteral("CUSTO = ?, ESTGERAL = COALESCE(ESTGERAL, 0) + ? WHERE CODIGO = ?");
        valores << l.valor << l.quantidade << l.codigo;
        erro = ExecutaGravacao(db, sql, valores);
        if (!erro.isEmpty())
            return erro;
    }

    // Staged titles are cleared only after every line has been posted, still inside the
    // transaction.
    erro = LimpaTitulosPreparados(db);
    // pedido 0 means no order was imported; otherwise the order's header and lines are both
    // deleted.
    if (erro.isEmpty() && nota.pedido != 0) {
        erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM COMPRAS WHERE CODIGO = ?"), {nota.pedido});
        if (erro.isEmpty())
            erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM COMPPED WHERE CODPED = ?"), {nota.pedido});
    }
    if (!erro.isEmpty())
        return erro;
    if (!t.commit())
        return falha(db, t.erro());
    return {};
}

}

// Another station's change of the same product: the entry, one transaction, runs once
// more; a second meeting is refused in the program's own words.
QString ProcessaEntrada(const QSqlDatabase &db, const NotaEntrada &nota)
{
    // Each run calls gravaEntrada afresh, with its own Transacao and a new read of TPAGAR.
    return DuasVezesSeConflito(db, [&] { return gravaEntrada(db, nota); });
}
