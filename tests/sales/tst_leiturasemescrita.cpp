// The paths a cashier waits on only read: a keyed code on the sale screen and a
// closing report printed again write no page to the database files.
#include "Ambiente.h"
#include "Filho.h"
#include "MostraFatura.h"
#include "Apoio.h"
#include "FifoTeste.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"
#include "sales/UnitFecha.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestLeituraSemEscrita : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void codigo_teclado_na_venda_nao_escreve_pagina();
    void trezentos_codigos_com_linhas_por_dobrar_nao_escrevem_pagina();
    void fechamento_impresso_de_novo_nao_escreve_pagina();
    void colunas_de_trabalho_so_mudam_onde_o_valor_muda();

private:
    std::unique_ptr<Ambiente> amb;
};

namespace {

// Prepares sql on db, binds valores by position in list order, and runs it. A failure records the
// driver's error, with the SQL when execution fails, and returns from this helper only, so the
// calling slot keeps running after the failed check.
void executa(const QSqlDatabase &db, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(db);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " " + sql));
}

// Pages this connection has had written to its database file so far. The engine's
// own garbage collector, which clears old versions of rows in a thread of its own,
// does not count.
// The receipt port, a FIFO that keeps what it receives.
std::unique_ptr<FifoTeste> portaDaLoja;

// Cupom.INI: stock checked, the closing report into a FIFO of the data root.
void configuraCupom(Ambiente &amb, const QString &porta)
{
    // Replaces the FIFO left by an earlier slot. This global is what the slots read back with
    // recebido() to get the printed bytes.
    portaDaLoja = std::make_unique<FifoTeste>(porta, FifoTeste::Leitor::Guarda);
    QVERIFY(portaDaLoja->pronta());
    // dispositivos.ini maps LPT2 to the FIFO path, and entry 14 of Cupom.INI names LPT2, so the
    // report reaches portaDaLoja.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT2=" + porta}));
    // Sixteen empty entries; only the indexes set below carry a value.
    QStringList cupom(16);
    cupom[3] = "V";   // set up: the screen does not ask for the receipt settings
    cupom[4] = "S";
    cupom[8] = "1";
    cupom[9] = "Informa porta";
    cupom[14] = "LPT2";
    amb.gravaDados("Cupom.INI", cupom);
}

// A session of two sales at terminal 1, session 3.
void sessao()
{
    // Every row goes in through Logon->Conecta except the cash-day row, which goes to
    // Logon->ConLocal. Each sale is 18,00 in cash, so the session's cash comes to 36,00, as the
    // last slot expects.
    const QSqlDatabase db = Logon->Conecta;
    executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ TIPO 1 5KG', 18)");
    executa(db, "INSERT INTO VENDEDOR (CODIGO, NOME, VALOR) VALUES (2, 'MARIA', 0)");
    // Each note gets an invoice, a receivable, and one stock out of product 000001. The
    // receivable's duplicate is 01.0000 followed by the note, so 30001 gives 01.000030001.
    for (int nota : {30001, 30002}) {
        executa(db, "INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CAIXA, TERMINAL, HORA) "
                    "VALUES (?, ?, 'Consumidor', 18, 2, 3, 1, '14/12/26 10:00:00')", {nota, QDate(2026, 12, 14)});
        executa(db, "INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, VALOR, TERMINAL, "
                    "CAIXA, NFISCAL, BAIXA) VALUES (?, '14/12/26 10:00:00', 1, 'Consumidor', ?, ?, 2, 18, 1, 3, ?, ?)",
                {QString("01.0000%1").arg(nota), QDate(2026, 12, 14), QDate(2026, 12, 14), nota, QDate(2026, 12, 14)});
        executa(db, "INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, CAIXA, "
                    "TERMINAL, HORA) VALUES ('000001', ?, 'Cli:1', 0, 1, ?, 2, 18, 1, 3, 1, '14/12/26 10:00:00')",
                {QDate(2026, 12, 14), nota});
    }
    executa(db, "INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, 'CAFE', 4.5, 3, 1)",
            {QDate(2026, 12, 14)});
    // Opening amount 100 for session 3, on the day of the sales.
    executa(Logon->ConLocal, "INSERT INTO CONTDATA (CAIXA, DATA, ABERTURA, NUMERADOR, OPERADOR, MENSAGEM1, MENSAGEM2) "
                             "VALUES (3, ?, 100, 0, 'ANA', '', '')", {QDate(2026, 12, 14)});
}

}

// Runs before every slot: a new environment, a new global Tabela, and a session for operator JOAO
// on terminal 1, not a master operator.
void TestLeituraSemEscrita::init()
{
    amb = std::make_unique<Ambiente>();
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
}

// Tabela is deleted before the environment goes, and the global is nulled so nothing points at the
// freed object.
void TestLeituraSemEscrita::cleanup()
{
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

// Product 000012 sells at 5,00 and has 50 units in stock. Typing 12 twice must give two lines and
// a total of 10,00 without writing.
void TestLeituraSemEscrita::codigo_teclado_na_venda_nao_escreve_pagina()
{
    configuraCupom(*amb, amb->raiz() + "/lpt2.out");
    const QSqlDatabase db = Logon->Conecta;
    executa(db, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
                "VALUES ('000012', 'CAFE TORRADO', 5, 0, 0, 'UN', 'N')");
    executa(db, "INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES ('000012', ?, 'ENTRADA', 50, 0)",
            {QDate(2026, 5, 4)});
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();

    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");

    // The counts are taken after the screen is up, so only the typing is measured. Both reads must
    // give zero or more.
    const qint64 antes = PaginasEscritas(db), antesLocal = PaginasEscritas(Logon->ConLocal);
    QVERIFY(antes >= 0 && antesLocal >= 0);
    // In each pass, the code and Enter move focus to the quantity field Edit2, and Enter there
    // takes the line. Focus comes back to Edit1 through the event loop, which QTRY_VERIFY waits
    // for.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClicks(e1, "12");
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY(e2->hasFocus());
        QTest::keyClick(e2, Qt::Key_Return);
        QTRY_VERIFY(e1->hasFocus());
    }
    QCOMPARE(Tabela->TabPedido.RecordCount(), 2);
    // Two lines of 5,00 make 10,00, shown right-aligned in 12 characters.
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("       10,00"));
    QCOMPARE(PaginasEscritas(db) - antes, 0);
    QCOMPARE(PaginasEscritas(Logon->ConLocal) - antesLocal, 0);
    // No message box was raised along the way.
    QCOMPARE(amb->textos(), QStringList());
}

// Thirty products, 000001 to 000030, each get 40 stock rows of entry 2 and out 1. Then 300 codes
// are typed, each product ten times.
void TestLeituraSemEscrita::trezentos_codigos_com_linhas_por_dobrar_nao_escrevem_pagina()
{
    configuraCupom(*amb, amb->raiz() + "/lpt2.out");
    const QSqlDatabase db = Logon->Conecta;
    // A shop with history: every code has more stock rows than a fold leaves.
    {
        // A copy of the handle shares the connection, so the transaction and every insert run on
        // Logon->Conecta and land in one commit.
        QSqlDatabase d = db;
        QVERIFY(d.transaction());
        for (int c = 1; c <= 30; ++c) {
            // The code is six digits, zero padded: c = 7 gives 000007. The screen is later fed the
            // bare number, 7.
            const QString codigo = QString("%1").arg(c, 6, 10, QChar('0'));
            executa(d, "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
                       "VALUES (?, 'PRODUTO', 5, 0, 0, 'UN', 'N')", {codigo});
            for (int i = 0; i < 40; ++i)
                executa(d, "INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES (?, ?, 'T', 2, 1)",
                        {codigo, QDate(2026, 5, 4)});
        }
        QVERIFY(d.commit());
    }
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();

    TFormFatura f;
    // The screen is shown directly. The slot waits for the window to be active and for Edit1 to
    // hold focus, then 80 ms more, so events queued by the opening run before the counts.
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    QTRY_VERIFY(e1->hasFocus());
    QTest::qWait(80);

    const qint64 antes = PaginasEscritas(db), antesLocal = PaginasEscritas(Logon->ConLocal);
    QVERIFY(antes >= 0 && antesLocal >= 0);
    for (int i = 0; i < 300; ++i) {
        // i % 30 + 1 cycles through 1 to 30: i = 29 types 30, and i = 30 types 1 again.
        QTest::keyClicks(e1, QString::number(i % 30 + 1));
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY(e2->hasFocus());
        QTest::keyClick(e2, Qt::Key_Return);
        QTRY_VERIFY(e1->hasFocus());
    }
    QCOMPARE(Tabela->TabPedido.RecordCount(), 300);
    QCOMPARE(PaginasEscritas(db) - antes, 0);
    QCOMPARE(PaginasEscritas(Logon->ConLocal) - antesLocal, 0);
    QCOMPARE(amb->textos(), QStringList());
    // ESTSALDO still holds 1200 rows, the 30 × 40 stock rows inserted, so the typing folded none
    // of them.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTSALDO").toInt(), 30 * 40);
}

// The first click on BitBtn2 may write. The counts are taken only after it, so the second click on
// the same session must write nothing and print the first report again, byte for byte.
void TestLeituraSemEscrita::fechamento_impresso_de_novo_nao_escreve_pagina()
{
    const QString porta = amb->raiz() + "/lpt2.out";
    configuraCupom(*amb, porta);
    sessao();
    // The closing runs the day after the sales, at 18:30.
    amb->fixaData(QDate(2026, 12, 15), QTime(18, 30));

    TFormFecha f;
    f.show();
    // Session 3 and terminal 1, the values sessao wrote.
    filho<QLineEdit>(&f, "Edit1")->setText("3");
    filho<QLineEdit>(&f, "Edit2")->setText("1");
    filho<QPushButton>(&f, "BitBtn2")->click();   // the work columns take the session's figures
    // No message box may appear; on failure, the texts shown are joined with | in the message.
    QVERIFY2(amb->caixas.isEmpty(), qPrintable(amb->textos().join('|')));
    const QByteArray primeiro = portaDaLoja->recebido();
    QVERIFY(primeiro.contains("Total da Venda"));

    const qint64 antes = PaginasEscritas(Logon->Conecta), antesLocal = PaginasEscritas(Logon->ConLocal);
    QVERIFY(antes >= 0 && antesLocal >= 0);
    filho<QPushButton>(&f, "BitBtn2")->click();
    QCOMPARE(PaginasEscritas(Logon->Conecta) - antes, 0);
    QCOMPARE(PaginasEscritas(Logon->ConLocal) - antesLocal, 0);
    QCOMPARE(portaDaLoja->recebido(), primeiro + primeiro);   // the same report again
}

// Before the closing, seller 1 holds 7 and form 2 holds NULL. Both differ from the session's
// figures, so both must be written, and each ends at 0.0.
void TestLeituraSemEscrita::colunas_de_trabalho_so_mudam_onde_o_valor_muda()
{
    sessao();
    const QSqlDatabase db = Logon->Conecta;
    executa(db, "UPDATE FORMAPAGA SET VALOR = NULL WHERE CD = 2");
    executa(db, "UPDATE VENDEDOR SET VALOR = 7 WHERE CODIGO = 1");
    TFormFecha f;
    f.show();
    filho<QLineEdit>(&f, "Edit1")->setText("3");
    filho<QLineEdit>(&f, "Edit2")->setText("1");
    filho<QPushButton>(&f, "BitBtn2")->click();
    // Collects column 0 of every row, in order. A failed execution gives an empty list, which then
    // fails the compare.
    const auto valores = [&](const QString &sql) {
        QVariantList r;
        Leitura q(db, sql);
        if (q.exec())
            while (q.next())
                r << q.value(0);
        return r;
    };
    // Cash 36,00 on "DINHEIRO", nothing on "CHEQUE PRE"; two sales for MARIA, none for 1.
    QCOMPARE(valores("SELECT VALOR FROM FORMAPAGA ORDER BY CD"), (QVariantList{36.0, 0.0}));
    QCOMPARE(valores("SELECT VALOR FROM VENDEDOR ORDER BY CODIGO"), (QVariantList{0.0, 2.0}));
}

QTEST_MAIN(TestLeituraSemEscrita)
#include "tst_leiturasemescrita.moc"
