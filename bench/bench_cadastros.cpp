// Times opening the registers on a generated shop: the customer register (TFormCliente,
// on the first customer with its open debt; on the generated shop the walk-in customer
// with most of the titles) and the product register with its code field entered (the
// count of products, read once per opening). Each floor, interleaved run by run, is the
// same reads through statements prepared once, each in a read-only transaction.
//
//   bench_cadastros --pasta DIR [--repeticoes N]
#include <QPushButton>

#include "bench/Bancada.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "finance/UnitCliente.h"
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
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        TTabela tabela(&logon);
        Tabela = &tabela;
        Sessao.NomeOperador = QStringLiteral("BANCADA");
        Sessao.OperadorMaster = QStringLiteral("S");
        const QSqlDatabase db = logon.Conecta;

        QVector<double> cliente, pisoCliente, produto, pisoProduto;
        QElapsedTimer r;
        QString debito, contagem;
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
                Leitura c(db, QStringLiteral("SELECT COUNT(*) AS TREG FROM PRODUTOS"), Leitura::Preparada);
                c.exec();
                c.next();
            }
            pisoProduto << r.nsecsElapsed() / 1e6;
        }
        relata(QStringLiteral("cadastro de clientes aberto (debito ") + debito + QLatin1Char(')'), mediana(cliente),
               mediana(pisoCliente));
        relata(QStringLiteral("cadastro de produtos aberto, codigo com a contagem (") + contagem + QLatin1Char(')'),
               mediana(produto), mediana(pisoProduto));
        if (debito.isEmpty() || !contagem.contains(QLatin1Char(':'))) {
            saida() << "falhou: os cadastros nao mostraram o debito ou a contagem" << Qt::endl;
            status = 1;
        }
        Tabela = nullptr;
        logon.FechaBancos();
    }
    return status;
}
