// A quote billed from the sale screen's "Orçamentos" and closed in cash: the sale's rows
// and the quote's deletion stand together; an abandoned sale leaves the quote stored.
#include "Ambiente.h"
#include "Filho.h"
#include "MostraFatura.h"
#include "Apoio.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Reads the query's single value as an integer, for counts and for single fields such as VENDEDOR.
int conta(const QString &sql) { return Consulta(sql).toInt(); }

// "Orçamentos", F5 in the hub, the quote's number and Enter in the billing form.
void faturaPelaTela(TFormFatura &f, const QString &numero)
{
    // Set only when the quote form closes after the number and Enter, that is when the quote was
    // billed.
    bool faturou = false;
    AoAbrir("TFormContped", [numero, &faturou](QWidget *hub) {
        // Queued inside the hub's handler so that it answers the quote form that F5 opens.
        AoAbrir("TFormOrca", [numero, &faturou](QWidget *orca) {
            Digita(filho<QLineEdit>(orca, "Edit4"), numero, true);
            faturou = !orca->isVisible();
            // A refused number leaves the form open; it is rejected so the run goes on and faturou
            // stays false.
            if (orca->isVisible())
                static_cast<QDialog *>(orca)->reject();
        });
        Tecla(hub, Qt::Key_F5);
        if (hub->isVisible())
            static_cast<QDialog *>(hub)->reject();
    });
    Clica(BotaoComTexto(&f, "Orçamentos"));
    QVERIFY(faturou);
}

} // namespace

class TestOrcamentoVenda : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void orcamento_faturado_e_vendido_a_vista_sai_com_a_venda();
    void venda_abandonada_deixa_o_orcamento_guardado();
    void orcamento_vendido_em_outro_terminal_deixa_a_venda_aberta_sem_ele();

private:
    std::unique_ptr<Ambiente> amb;
};

void TestOrcamentoVenda::init()
{
    amb = std::make_unique<Ambiente>();
    // The global table is owned here and deleted in cleanup before the environment goes.
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES (1, '000012', 'CAFE TORRADO', 25, 0, 0, 'UN', 'N')");
    // Quote 7 has a DESCONTO of 10 on two items at 25: 25 less 10 % gives 22.5 a unit, 45.00 for
    // both.
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DESCONTO, PAGA) VALUES (7, 10, 1, 2, 10, 'A VISTA')");
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (1, '000012', 7, 2, 25, 'CAFE TORRADO')");
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
}

void TestOrcamentoVenda::cleanup()
{
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

void TestOrcamentoVenda::orcamento_faturado_e_vendido_a_vista_sai_com_a_venda()
{
    TFormFatura f;
    MostraFatura(f);
    faturaPelaTela(f, "7");
    QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
    Tabela->TabPedido.First();
    // The order row carries the unit price with the quote's discount, 25 less 10 % = 22.5.
    QCOMPARE(Tabela->TabPedido.FieldByName("Valor").AsFloat(), 22.5);
    QCOMPARE(Sessao.PagamentoOrcamento, QString("A VISTA"));
    // The quote stays stored until the sale is closed.
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 7"), 1);

    AoAbrir("TFormFecVen", [](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        // Pays 45.00, the two units at 22.5, in cash.
        QTest::keyClicks(edit3, "45.00");
        QTest::keyClick(edit3, Qt::Key_Return);
        Clica(filho<QPushButton>(w, "BitBtn2"));
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    // F5 on the code field opens the closing dialog answered above.
    QTest::keyClick(filho<QLineEdit>(&f, "Edit1"), Qt::Key_F5);
    QTRY_COMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
    // The quote's salesperson reached the sale.
    QCOMPARE(conta("SELECT VENDEDOR FROM FATURA"), 2);
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO = '000012'"), 1);
    // The sale's closing deleted the quote and its items together with writing the sale and its
    // stock row.
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM"), 0);
    QCOMPARE(TelaVenda.OrcamentoFaturado, 0);
}

void TestOrcamentoVenda::venda_abandonada_deixa_o_orcamento_guardado()
{
    {
        TFormFatura f;
        MostraFatura(f);
        faturaPelaTela(f, "7");
        // While the form is open it holds the billed quote's number.
        QCOMPARE(TelaVenda.OrcamentoFaturado, 7);
    }
    // Destroying the form without closing the sale clears the number and leaves quote, items and
    // sales untouched.
    QCOMPARE(TelaVenda.OrcamentoFaturado, 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 7"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 7"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 0);
}

void TestOrcamentoVenda::orcamento_vendido_em_outro_terminal_deixa_a_venda_aberta_sem_ele()
{
    TFormFatura f;
    MostraFatura(f);
    faturaPelaTela(f, "7");
    {
        // A second connection deletes the quote, as another terminal's sale would.
        OutroTerminal outro(Logon->Conecta);
        // Another terminal's sale took the quote meanwhile.
        Executa(outro.db(), "DELETE FROM ORCAPED WHERE ID = 7");
        Executa(outro.db(), "DELETE FROM ORCAITEM WHERE ORCA = 7");
    }
    int faturasNaRecusa = -1;
    AoAbrir("TFormFecVen", [&faturasNaRecusa](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        QTest::keyClicks(edit3, "45.00");
        QTest::keyClick(edit3, Qt::Key_Return);
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        Clica(confirma);
        // The first confirmation, with the quote gone, writes no sale and keeps the dialog open.
        faturasNaRecusa = conta("SELECT COUNT(*) FROM FATURA");
        QVERIFY(w->isVisible());
        // The button comes back enabled before the second attempt.
        QTRY_VERIFY(confirma->isEnabled());
        Clica(confirma);   // a plain sale now
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    QTest::keyClick(filho<QLineEdit>(&f, "Edit1"), Qt::Key_F5);
    QTRY_COMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
    QCOMPARE(faturasNaRecusa, 0);
    // The refusal names the missing order, and the form no longer points at the quote.
    QVERIFY(amb->textos().contains("  Pedido não Localizado...   "));
    QCOMPARE(TelaVenda.OrcamentoFaturado, 0);
}

QTEST_MAIN(TestOrcamentoVenda)
#include "tst_orcamentovenda.moc"
