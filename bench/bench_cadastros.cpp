// Times opening the registers on a generated shop: the customer register (TFormCliente,
// on the first customer with its open debt; on the generated shop the walk-in customer
// with most of the titles) and the product register with its code field entered (the
// count of products, read once per opening from the rows kept beside them). Each floor,
// interleaved run by run, is the same reads through statements prepared once, each in a
// read-only transaction. The count's read is timed on its own too, and checked once
// against a COUNT(*) of the table (its time printed beside).
//
//   bench_cadastros --pasta DIR [--repeticoes N]
#include <QPushButton>

#include "bench/Bancada.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "finance/UnitCliente.h"
#include "products/Produtos.h"
#include "products/UnitProd.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace Bancada;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 20);
    int status = 0;
    return naLoja(o, [&](TLogon &logon) {
        TTabela tabela(&logon);
        Tabela = &tabela;
        Sessao.NomeOperador = QStringLiteral("BANCADA");
        Sessao.OperadorMaster = QStringLiteral("S");
        const QSqlDatabase db = logon.Conecta;

        QVector<double> cliente, pisoCliente, produto, pisoProduto, conta, pisoConta;
        QElapsedTimer r;
        QString debito, contagem;
        int contados = -1;
        for (int i = 0; i < o.repeticoes; ++i) {
            r.start();
            {
                TFormCliente f;
                debito = f.findChild<QLabel *>(QStringLiteral("Label20"))->text().trimmed();
            }
            cliente << r.nsecsElapsed() / 1e6;
            r.start();
            {
                Leitura c(db, QStringLiteral("SELECT FIRST 1 * FROM CLIENTES"), Leitura::Preparada);
                c.exec();
                c.next();
                Leitura s(db, QStringLiteral("SELECT SUM(VALOR) FROM RECARQ WHERE CODIGO = ? AND BAIXA IS NULL"),
                          Leitura::Preparada);
                s.addBindValue(c.value(c.value(0).isValid() ? 1 : 0));
                s.exec();
                s.next();
            }
            pisoCliente << r.nsecsElapsed() / 1e6;

            r.start();
            {
                TFormProd f;
                f.show();
                QApplication::setActiveWindow(&f);
                auto *e1 = f.findChild<QLineEdit *>(QStringLiteral("Edit1"));
                e1->clearFocus();
                e1->setFocus(Qt::OtherFocusReason);
                contagem = f.findChild<QLabel *>(QStringLiteral("Label3"))->text();
            }
            produto << r.nsecsElapsed() / 1e6;
            r.start();
            {
                Leitura c(db, QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM PRODCONTA"), Leitura::Preparada);
                c.exec();
                c.next();
            }
            pisoProduto << r.nsecsElapsed() / 1e6;

            r.start();
            contados = ContaProdutos(db);
            conta << r.nsecsElapsed() / 1e6;
            r.start();
            {
                Leitura c(db, QStringLiteral("SELECT COALESCE(SUM(QTD), 0) FROM PRODCONTA"), Leitura::Preparada);
                c.exec();
                c.next();
            }
            pisoConta << r.nsecsElapsed() / 1e6;
        }
        relata(QStringLiteral("cadastro de clientes aberto (debito ") + debito + QLatin1Char(')'), mediana(cliente),
               mediana(pisoCliente));
        relata(QStringLiteral("cadastro de produtos aberto, codigo com a contagem (") + contagem + QLatin1Char(')'),
               mediana(produto), mediana(pisoProduto));
        relata(QStringLiteral("contagem de produtos lida (%1)").arg(contados), mediana(conta), mediana(pisoConta));
        // The count kept beside the products against the table walked whole, once.
        int naTabela = -1;
        r.start();
        {
            Leitura c(db, QStringLiteral("SELECT COUNT(*) FROM PRODUTOS"));
            if (c.exec() && c.next())
                naTabela = c.value(0).toInt();
        }
        saida() << "COUNT(*) de PRODUTOS (" << naTabela << "): " << QString::number(r.nsecsElapsed() / 1e6, 'f', 2)
                << " ms" << Qt::endl;
        if (contados != naTabela) {
            saida() << "falhou: a contagem " << contados << " difere da tabela" << Qt::endl;
            status = 1;
        }
        if (debito.isEmpty() || !contagem.contains(QLatin1Char(':'))) {
            saida() << "falhou: os cadastros nao mostraram o debito ou a contagem" << Qt::endl;
            status = 1;
        }
        Tabela = nullptr;
        return status;
    }, true);
}
