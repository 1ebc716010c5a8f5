// The service order takes its customer from the customer register: the one the
// register shows when it closes, whatever an earlier lookup left behind.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TestOrdemCliente : public QObject {
    Q_OBJECT
private slots:
    void o_cadastro_de_clientes_devolve_o_cliente_que_mostra_ao_fechar();
};

void TestOrdemCliente::o_cadastro_de_clientes_devolve_o_cliente_que_mostra_ao_fechar()
{
    // The environment is created before anything else and its recorded texts are only read at the
    // end, after the form's block has closed, so anything the form reports while open or on
    // destruction is included.
    Ambiente amb;
    Tabela = new TTabela;
    // Two customers exist and order 12 belongs to customer 7; the test must end with the order
    // moved to customer 8.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOAO DA SILVA')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (8, 'SILVANA REIS')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE) VALUES (12, 7, 'JOAO DA SILVA')");
    // With CodRetorno still pointing at customer 7, an order that read this value instead of the
    // register's current customer would stay on 7 and fail the checks below.
    Sessao.CodRetorno = "7";   // left by an earlier lookup
    {
        // The form lives only inside this block, so it is destroyed before amb.textos() is
        // compared.
        std::unique_ptr<QDialog> f = Abre("TFormOrdServ");
        auto *edit1 = f->findChild<QLineEdit *>("Edit1");
        QVERIFY(edit1);
        edit1->selectAll();
        // Loading order 12 moves focus to the customer field DBEdit1, which the next check waits
        // for.
        Digita(edit1, "12", true);
        auto *cliente = f->findChild<QLineEdit *>("DBEdit1");
        QTRY_VERIFY(cliente->hasFocus());
        bool abriu = false;
        // Runs when the customer register opens: it brings customer 8 up and closes with reject,
        // so the order must take the customer shown even without an accept.
        AoAbrir("TFormCliente", [&abriu](QWidget *w) {
            abriu = true;
            auto *codigo = w->findChild<QLineEdit *>("Edit1");
            QVERIFY(codigo);
            codigo->setFocus();
            QTRY_VERIFY(codigo->hasFocus());
            codigo->selectAll();
            Digita(codigo, "8", true);
            static_cast<QDialog *>(w)->reject();
        });
        Clica(f->findChild<QPushButton *>("SpeedButton4"));
        QVERIFY(abriu);
        // Both the code and the name stored on the order come from customer 8's CLIENTES row.
        QCOMPARE(Consulta("SELECT CODCLIENTE FROM ORDSERVICO WHERE CODIGO = 12").toInt(), 8);
        QCOMPARE(Consulta("SELECT CLIENTE FROM ORDSERVICO WHERE CODIGO = 12").toString(), QString("SILVANA REIS"));
        QCOMPARE(cliente->text(), QString("8"));
        // Focus goes back to the customer field once the register has closed.
        QTRY_VERIFY(cliente->hasFocus());
        f->reject();
    }
    QCOMPARE(amb.textos(), QStringList());
    // The global table is cleared after deletion so nothing later reaches a freed object.
    delete Tabela;
    Tabela = nullptr;
}

QTEST_MAIN(TestOrdemCliente)
#include "tst_ordemcliente.moc"
