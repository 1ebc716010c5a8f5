// Times the service orders' paths on a generated shop (--pasta) or on a fresh copy of
// the template databases with one order: a "\" code becoming a sale line (the order
// found, the line added, the list and total rebuilt with the order's blocks), a 10-line
// cash sale holding one order recorded, and the service report of one status; each
// beside the bare statements it cannot go below, in alternating rounds.
//
//   bench_ordens [--pasta DIR] [--repeticoes N]
#include "Ambiente.h"
#include "Bancada.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "orders/OrdensServico.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"
#include "sales/GravaVenda.h"
#include "sales/OrdemVenda.h"
#include "sales/PedidoVenda.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

using Bancada::saida;

namespace {

// The order to bill: the one in the middle of the numbers, or order 1 made here.
int escolheOrdem(QSqlDatabase db)
{
    // Picks the order from the middle of the numbering. MAX(CODIGO) is halved, and the smallest
    // existing code at or above that half is taken. For example, a maximum of 1000 gives 500, and
    // the first order numbered 500 or more is billed. An empty table gives a NULL maximum, which
    // toInt turns into 0, so the code falls through to creating order 1.
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT MAX(CODIGO) FROM ORDSERVICO")) && q.next() && q.value(0).toInt() > 0) {
        const int meio = q.value(0).toInt() / 2;
        QSqlQuery a(db);
        a.prepare(QStringLiteral("SELECT MIN(CODIGO) FROM ORDSERVICO WHERE CODIGO >= ?"));
        a.addBindValue(meio);
        if (a.exec() && a.next())
            return a.value(0).toInt();
    }
    // Creates order 1 with status '3', one part (2 × 5) and one service (1 × 40); none of these
    // results are checked. The parts and services tables hold the order code as text, so later
    // reads bind the number as a string.
    q.exec(QStringLiteral("INSERT INTO ORDSERVICO (CODIGO, STATUS) VALUES (1, '3')"));
    q.exec(QStringLiteral("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('1', '000001', 2, 5)"));
    q.exec(QStringLiteral("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('1', 'MAO DE OBRA', 1, 40)"));
    return 1;
}

// The order's bare reads, read-only: the order, its parts and its services.
bool lePuro(QSqlDatabase db, int numero)
{
    // Only checks that the order exists; "FIRST 1 1" returns a constant rather than columns.
    Leitura o(db, QStringLiteral("SELECT FIRST 1 1 FROM ORDSERVICO WHERE CODIGO = ?"), Leitura::Preparada);
    o.addBindValue(numero);
    if (!o.exec() || !o.next())
        return false;
    for (const char *sql : {"SELECT CODPROD, QUANT, VALOR FROM ORDARQPROD WHERE CODIGO = ?",
                            "SELECT NOME, QUANT, VALOR FROM ORDARQSERV WHERE CODIGO = ?"}) {
        Leitura q(db, QLatin1String(sql), Leitura::Preparada);
        // The parts and services rows are only executed, not stepped through; only a failed exec
        // makes the read fail.
        q.addBindValue(QString::number(numero));
        if (!q.exec())
            return false;
    }
    return true;
}

// Builds a cash sale: nine product lines with codes 000001 to 000009 at values 1 to 9, then a
// tenth line holding the order. The whole value goes to the first payment form, and the other
// three forms stay at "0".
FechamentoVista venda(int numero, double total)
{
    FechamentoVista f;
    f.valorVenda = FormataValor(QStringLiteral("0.00"), total);
    f.desconto = f.acrescimo = QStringLiteral("0");
    f.formas[0] = QStringLiteral("01-DINHEIRO");
    f.valores[0] = f.valorVenda;
    f.valores[1] = f.valores[2] = f.valores[3] = QStringLiteral("0");
    f.codigoCliente = QStringLiteral("0");
    f.textoCliente = QStringLiteral("Consumidor");
    f.codigoRegistroCliente = 1;
    f.vendedor = QStringLiteral("1");
    f.caixa = 3;
    f.terminal = 1;
    for (int i = 1; i <= 9; ++i)
        f.linhas << LinhaVenda{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO"), 1, double(i), i};
    f.linhas << LinhaVenda{QLatin1Char('\\') + QString::number(numero), QString(), 1, 0, 10};
    return f;
}

// The same rows by prepared statements in one transaction: counter, title, header,
// the nine lines, the order's parts and services, and the order's own line.
bool direto(QSqlDatabase db, const FechamentoVista &f, const ItensOrdem &itens)
{
    // The counter is advanced outside the transaction, so a rollback does not undo it. If GEN_ID
    // returns 42, the note number is 30042.
    QSqlQuery g(db);
    if (!g.exec(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) FROM GeraID")) || !g.next())
        return false;
    const qint64 numero = 30000 + g.value(0).toLongLong();
    if (!db.transaction())
        return false;
    const QDate hoje = Relogio::Hoje();
    QSqlQuery q(db);
    // Each later step runs only if every earlier one succeeded, because of the "ok &&" chain; the
    // first failure skips the rest and leads to the rollback below.
    bool ok = q.exec(QStringLiteral("SELECT GEN_ID(Recarq,1) FROM GeraID")) && q.next();
    ok = ok && q.prepare(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, "
                                        "VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    if (ok) {
        for (const QVariant &v : QVariantList{QStringLiteral("01.000000001"), QStringLiteral("10/03/26 10:00:00"), 1,
                                              f.textoCliente, hoje, hoje, 1, 55.0, 1, 3, numero, hoje})
            q.addBindValue(v);
        ok = q.exec();
    }
    ok = ok && q.prepare(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, CAIXA) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    if (ok) {
        for (const QVariant &v : QVariantList{numero, hoje, f.textoCliente, 55.0, 1, 1, QStringLiteral("10/03/26 10:00:00"), 3})
            q.addBindValue(v);
        ok = q.exec();
    }
    ok = ok && q.prepare(QStringLiteral("INSERT INTO ESTFIC (DATA, VENDEDOR, CLIENTE, CAIXA, TERMINAL, NFISCAL, HISTORICO, "
                                        "CODIGO, SAIDA, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Reuses the single ESTFIC statement prepared just above, binding its ten values in column
    // order for each row. Short-circuiting on ok means the lambda never runs if that prepare
    // failed.
    const auto ficha = [&](const QString &codigo, double saida, const QVariant &valor) {
        for (const QVariant &v : QVariantList{hoje, 1, 1, 3, 1, numero, QStringLiteral("Cli:1"), codigo, saida, valor})
            q.addBindValue(v);
        return q.exec();
    };
    // The order's line is preceded by its parts (with a null value) and by its services with
    // positive quantity (under the code "SERVICO"). Every line, including the order's own, then
    // gets its own row.
    for (const LinhaVenda &l : f.linhas) {
        if (ok && EhLinhaOrdem(l.codigo)) {
            for (const ItemOrdem &p : itens.partes)
                ok = ok && ficha(p.codigo, p.quantidade, QVariant());
            for (const ItemOrdem &s : itens.servicos)
                if (s.quantidade > 0)
                    ok = ok && ficha(QStringLiteral("SERVICO"), s.quantidade, s.valor);
        }
        ok = ok && ficha(l.codigo, l.quantidade, l.valor);
    }
    // Rolls back on any failure, so a failed round leaves no partial sale.
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commit();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    // Fifty rounds unless --repeticoes says otherwise.
    const Bancada::Opcoes o = Bancada::leOpcoes(app, p, 50);
    int status = 0;
    {
        std::unique_ptr<Ambiente> amb;
        std::unique_ptr<TLogon> loja;
        // Without --pasta, Ambiente supplies the databases and the logon. With it, the shop is
        // opened and set as the global Logon; if opening fails, main returns 1.
        if (o.pasta.isEmpty()) {
            amb = std::make_unique<Ambiente>();
        } else {
            loja = std::make_unique<TLogon>();
            if (!Bancada::abreLoja(*loja, o.pasta))
                return 1;
            Logon = loja.get();
        }
        TLogon *logon = loja ? loja.get() : amb->logon();
        QSqlDatabase db = logon->Conecta;
        const int numero = escolheOrdem(db);
        ItensOrdem itens;
        // The order's items are read once, before any timing. The sale total and the floor's
        // ledger rows both depend on them.
        if (!LeItensOrdem(db, QLatin1Char('\\') + QString::number(numero), itens)) {
            saida() << "falhou: " << db.lastError().text() << Qt::endl;
            return 1;
        }
        TTabela tabela(logon);

        // "\" + number on the sale screen: found, added, list and total rebuilt.
        int linha = 0;
        double codigo = 0, codigoPiso = 0;
        Bancada::alterna(o.repeticoes, [&](int) {
            // Empties the order and resets the line counter, so every round adds its line to an
            // empty list instead of a growing one.
            tabela.EsvaziaPedido();
            linha = 0;
            // The typed code is "\0" followed by the number; for example, order 12 is typed as
            // "\012".
            const OrdemLocalizada achada = LocalizaOrdemServico(db, QStringLiteral("\\0") + QString::number(numero));
            EntradaLinha e{achada.codigoLinha, QStringLiteral("1"), QString(), QString(), QStringLiteral("1"), nullptr};
            AdicionaLinha(db, tabela.TabPedido, e, QString(), linha);
            double total = 0;
            ListaPedido(tabela.TabPedido, ColunaQuantidade::Adicao, db, &total);
        }, [&](int) { lePuro(db, numero); }, codigo, codigoPiso);
        Bancada::relata(QStringLiteral("codigo \\ da ordem ate a linha da venda (meta 2 ms)"), codigo, codigoPiso);

        // A 10-line cash sale holding the order.
        const FechamentoVista f = venda(numero, 45 + itens.total());
        QString erro;
        bool gravou = true, bruto = true;
        double gravacao = 0, gravacaoPiso = 0;
        // gravou and bruto stay false once any round fails. erro keeps only the last round's
        // message.
        Bancada::alterna(o.repeticoes, [&](int) {
            const ResultadoVenda r = GravaVenda(db, f);
            gravou = gravou && r.gravou;
            erro = r.erro;
        }, [&](int) { bruto = direto(db, f, itens) && bruto; }, gravacao, gravacaoPiso);
        if (!gravou || !bruto) {
            // Prints the sale's own message when there is one, and the driver's last error
            // otherwise.
            saida() << "falhou: " << (erro.isEmpty() ? db.lastError().text() : erro) << Qt::endl;
            status = 1;
        }
        Bancada::relata(QStringLiteral("venda de 10 linhas com uma ordem (meta 3 x os inserts)"), gravacao, gravacaoPiso);

        // The report of one status.
        int linhas = 0;
        double relatorio = 0, relatorioPiso = 0;
        // Runs a tenth of the rounds, but at least one; for example, 50 gives 5, and 5 gives 0,
        // which is raised to 1.
        Bancada::alterna(std::max(1, o.repeticoes / 10), [&](int) {
            QList<LinhaRelatorioServico> l;
            LeRelatorioServicos(db, QStringLiteral("03-  Serviço Autorizado"), QStringLiteral("0000 - Todos"), QDate(),
                                QDate(), l);
            linhas = int(l.size());
        }, [&](int) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // The floor reads only four columns of the status-'3' orders, forward-only, and steps
            // through the rows without using them.
            q.exec(QStringLiteral("SELECT CODIGO, CLIENTE, DATACONCLUSAO, TECNICO FROM ORDSERVICO WHERE STATUS = '3'"));
            while (q.next()) {
            }
        }, relatorio, relatorioPiso);
        Bancada::relata(QStringLiteral("relatorio de um status, %1 ordens (meta 5 s)").arg(linhas), relatorio, relatorioPiso);
        // Only the --pasta path set the global Logon, so only that path clears it and closes the
        // shop's databases. The block's end then destroys loja and amb before the status is
        // returned.
        if (loja) {
            Logon = nullptr;
            loja->FechaBancos();
        }
    }
    return status;
}
