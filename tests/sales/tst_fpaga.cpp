/*
 * Tests the payment-method screen and its helpers against a database. CodigoFormaPaga formats a
 * code, and GravaFormaPaga checks and stores a method. The TFormFPaga form is driven through
 * simulated clicks, typing and keys. Every test after the first builds an Ambiente, which collects
 * the message boxes shown (amb.textos(), amb.caixas) and can pre-answer questions. Form tests also
 * create the global Tabela before opening the form and delete and null it afterwards. Results are
 * checked by counting FORMAPAGA rows with conta, and OutroTerminal opens a second connection to
 * change or delete rows behind an open form.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "Filho.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "sales/UnitFPaga.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

// QtTest runs each private slot as a test; a slot ending in _data supplies the named rows that the
// slot of the same name without the suffix reads with QFETCH.
class TestFPaga : public QObject {
    Q_OBJECT
private slots:
    void codigo_mostra_dois_digitos_data();
    void codigo_mostra_dois_digitos();
    void confirme_grava_so_codigos_de_1_a_99_e_bx_s_ou_n_data();
    void confirme_grava_so_codigos_de_1_a_99_e_bx_s_ou_n();
    void confirme_muda_a_forma_do_mesmo_codigo();
    void novo_propoe_o_maior_codigo_mais_um();
    void mudar_de_forma_grava_o_nome_digitado_data();
    void mudar_de_forma_grava_o_nome_digitado();
    void codigo_procurado_e_depois_outra_forma_nao_grava_nada_data();
    void codigo_procurado_e_depois_outra_forma_nao_grava_nada();
    void confirme_grava_so_o_campo_digitado_data();
    void confirme_grava_so_o_campo_digitado();
    void forma_excluida_por_outro_terminal_e_deixada_com_um_aviso_data();
    void forma_excluida_por_outro_terminal_e_deixada_com_um_aviso();
    void excluir_so_apaga_a_forma_mostrada_data();
    void excluir_so_apaga_a_forma_mostrada();
    void novo_grava_antes_o_nome_digitado();
    void codigo_nao_lido_diz_a_falha_e_nao_esvazia_nada();
    void excluir_sem_leitura_diz_a_falha_e_nao_diz_nao_cadastrada();
};

void TestFPaga::codigo_mostra_dois_digitos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("codigo");
    // One digit is padded to two, two digits stay as typed, and text that is not a number gives an
    // empty code.
    QTest::newRow("um digito") << "3" << "03";
    QTest::newRow("dois digitos") << "12" << "12";
    QTest::newRow("nao numero") << "ABC" << "";
}

void TestFPaga::codigo_mostra_dois_digitos()
{
    QFETCH(QString, texto); QFETCH(QString, codigo);
    QCOMPARE(CodigoFormaPaga(texto), codigo);
}

// Counts FORMAPAGA rows on the same connection the code under test uses. The where argument is
// appended verbatim, so it must begin with a space; an empty argument counts every row. If the
// query fails, value(0) is invalid and toInt gives 0.
static int conta(const QString &where = QString())
{
    QSqlQuery q(Logon->Conecta);
    q.exec("SELECT COUNT(*) FROM FORMAPAGA" + where);
    q.next();
    return q.value(0).toInt();
}

void TestFPaga::confirme_grava_so_codigos_de_1_a_99_e_bx_s_ou_n_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("bx");
    QTest::addColumn<bool>("grava");
    QTest::addColumn<bool>("avisa");
    // grava says whether a row is stored and avisa whether an error text comes back. A non-number
    // or zero is refused silently, while 100, -5 or a bad or empty BX is refused with a message. A
    // lower-case "n" is accepted.
    QTest::newRow("codigo 7") << "7" << "S" << true << false;
    QTest::newRow("codigo 99 bx minusculo") << "99" << "n" << true << false;
    QTest::newRow("nao numero") << "ABC" << "S" << false << false;
    QTest::newRow("zero") << "0" << "S" << false << false;
    QTest::newRow("tres digitos") << "100" << "S" << false << true;
    QTest::newRow("negativo") << "-5" << "S" << false << true;
    QTest::newRow("bx invalido") << "8" << "X" << false << true;
    QTest::newRow("bx vazio") << "8" << "" << false << true;
}

void TestFPaga::confirme_grava_so_codigos_de_1_a_99_e_bx_s_ou_n()
{
    QFETCH(QString, codigo); QFETCH(QString, bx); QFETCH(bool, grava); QFETCH(bool, avisa);
    Ambiente amb;
    TTabela tab;
    const int antes = conta();
    // The name is passed in lower case on purpose, so that the check below proves it is stored in
    // capitals.
    const ResultadoFormaPaga r = GravaFormaPaga(tab.TabForma, codigo, "cartao", bx);
    QCOMPARE(r.gravou, grava);
    QCOMPARE(!r.erro.isEmpty(), avisa);
    QCOMPARE(conta(), antes + (grava ? 1 : 0));
    // For example, the row "99","n" must leave exactly one row with NOME = 'CARTAO', BX = 'N' and
    // CD = 99; BX is upper-cased before the match.
    if (grava)
        QCOMPARE(conta(QString(" WHERE NOME = 'CARTAO' AND BX = '%1' AND CD = %2").arg(bx.toUpper(), codigo)), 1);
}

void TestFPaga::confirme_muda_a_forma_do_mesmo_codigo()
{
    Ambiente amb;
    TTabela tab;
    const int antes = conta();
    // "3" and "03" name the same code. The second write replaces the name and BX of that row
    // instead of adding one, so the count rises by one only.
    QVERIFY(GravaFormaPaga(tab.TabForma, "3", "CARTAO", "S").gravou);
    QVERIFY(GravaFormaPaga(tab.TabForma, "03", "CREDIARIO", "N").gravou);
    QCOMPARE(conta(), antes + 1);
    QCOMPARE(conta(" WHERE CD = 3 AND NOME = 'CREDIARIO' AND BX = 'N'"), 1);
}

void TestFPaga::novo_propoe_o_maior_codigo_mais_um()
{
    Ambiente amb;
    // The form reads the global Tabela, so it must exist before Formularios::Executa and is
    // released only after the form has run.
    Tabela = new TTabela;
    QString vazio, depois;
    // The callback runs once the form opens. It clicks Novo (BitBtn2) to read the proposed code,
    // stores 7 with Confirme (BitBtn1), then clicks Novo again.
    AoAbrir("TFormFPaga", [&](QWidget *w) {
        w->findChild<QPushButton *>("BitBtn2")->click();
        vazio = w->findChild<QLineEdit *>("Edit1")->text();
        auto *e1 = w->findChild<QLineEdit *>("Edit1");
        e1->setText("7");
        w->findChild<QLineEdit *>("Edit2")->setText("CARTAO");
        w->findChild<QLineEdit *>("Edit3")->setText("S");
        w->findChild<QPushButton *>("BitBtn1")->click();
        w->findChild<QPushButton *>("BitBtn2")->click();
        depois = w->findChild<QLineEdit *>("Edit1")->text();
        w->findChild<QPushButton *>("BitBtn4")->click();
    });
    Formularios::Executa("TFormFPaga");
    delete Tabela;
    Tabela = nullptr;
    // the new database holds 01 and 02
    QCOMPARE(vazio, QString("03"));
    // Once 07 is stored, the highest code is 7, so Novo proposes 7 + 1 = 08 even though 04 to 06
    // are free.
    QCOMPARE(depois, QString("08"));
    QCOMPARE(conta(" WHERE CD = 7"), 1);
    // No message box may have been shown during the whole run.
    QVERIFY(amb.caixas.isEmpty());
}

void TestFPaga::codigo_procurado_e_depois_outra_forma_nao_grava_nada_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("nome");   // typed after the code was left; empty: none
    QTest::newRow("clique em 02") << "clique" << "";
    QTest::newRow("navegador a 02") << "navegador" << "";
    // what is typed for the new code is an edit: the move posts it
    QTest::newRow("nome digitado para o 07 e clique em 02") << "clique" << "CARTAO";
}

// "7" typed in "Codigo" and left (no method 7: name and BX emptied), then a move to 02:
// the fields show 02 and no method 07 is stored unless its name and BX were typed.
void TestFPaga::codigo_procurado_e_depois_outra_forma_nao_grava_nada()
{
    QFETCH(QString, como); QFETCH(QString, nome);
    Ambiente amb;
    Tabela = new TTabela;
    {
        // The form is scoped to this block so that it is destroyed before Tabela is deleted below.
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        auto *grade = filho<QTableWidget>(f.get(), "DBGrid1");
        auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
        auto *nomeForma = filho<QLineEdit>(f.get(), "Edit2");
        auto *baixa = filho<QLineEdit>(f.get(), "Edit3");
        // The form opens on the first stored method, 01.
        QCOMPARE(codigo->text(), QString("01"));
        Clica(codigo);
        codigo->selectAll();
        Digita(codigo, "7");
        // Tab leaves the field, which triggers the look-up. No method 7 exists, so the code is
        // shown padded as 07 and the name and BX are cleared.
        Tecla(codigo, Qt::Key_Tab);
        QCOMPARE(codigo->text(), QString("07"));
        QCOMPARE(nomeForma->text(), QString());
        QCOMPARE(baixa->text(), QString());
        if (!nome.isEmpty()) {
            Digita(nomeForma, nome, true);
            Digita(baixa, "S");
        }
        // Row 1 of the grid is method 02; the click and SpeedButton3 are two ways of moving there.
        if (como == "clique")
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 1)).center());
        else
            Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        // QTRY_COMPARE retries until the timeout, since the move may finish after the click
        // returns.
        QTRY_COMPARE(nomeForma->text(), QString("CHEQUE PRE"));
        QCOMPARE(CodigoFormaPaga(codigo->text()), QString("02"));
        QCOMPARE(baixa->text(), QString("N"));
        QCOMPARE(amb.textos(), QStringList());
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    // With a name and BX typed, the move stores 07 as a new method (3 rows in all); without them
    // nothing is stored (2 rows).
    QCOMPARE(conta(" WHERE CD = 7"), nome.isEmpty() ? 0 : 1);
    QCOMPARE(conta(" WHERE CD = 7 AND NOME = 'CARTAO' AND BX = 'S'"), nome.isEmpty() ? 0 : 1);
    QCOMPARE(conta(), nome.isEmpty() ? 2 : 3);
}

void TestFPaga::confirme_grava_so_o_campo_digitado_data()
{
    QTest::addColumn<QString>("antes");    // run on method 01 before the form opens
    QTest::addColumn<QString>("campo");    // the field typed over (empty: none)
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("outro");    // another terminal's change after the show
    QTest::addColumn<QString>("nome");     // NOME and BX of 01 after "Confirme"
    QTest::addColumn<QString>("bx");
    QTest::newRow("nome minusculo intocado") << "UPDATE FORMAPAGA SET NOME = 'dinheiro' WHERE CD = 1" << ""
                                             << "" << "" << "dinheiro" << "N";
    QTest::newRow("nome nulo intocado") << "UPDATE FORMAPAGA SET NOME = NULL WHERE CD = 1" << "" << "" << ""
                                        << "<nulo>" << "N";
    QTest::newRow("bx digitado, nome minusculo fica") << "UPDATE FORMAPAGA SET NOME = 'dinheiro' WHERE CD = 1"
                                                      << "Edit3" << "s" << "" << "dinheiro" << "S";
    QTest::newRow("nome digitado de volta vai em maiusculas") << "UPDATE FORMAPAGA SET NOME = 'dinheiro' WHERE CD = 1"
                                                              << "Edit2" << "dinheiro" << "" << "DINHEIRO" << "N";
    QTest::newRow("bx do outro terminal fica") << "" << "Edit2" << "especie"
                                               << "UPDATE FORMAPAGA SET BX = 'S' WHERE CD = 1" << "ESPECIE" << "S";
}

// "Confirme" writes the fields typed over only: a stored lower-case name is not put in
// capitals, a NULL stays NULL, another terminal's change to BX stays; what is typed
// goes in capitals.
void TestFPaga::confirme_grava_so_o_campo_digitado()
{
    QFETCH(QString, antes); QFETCH(QString, campo); QFETCH(QString, texto); QFETCH(QString, outro);
    QFETCH(QString, nome); QFETCH(QString, bx);
    Ambiente amb;
    // BX of 01 is forced to N first, so every row's expected BX is known whatever the seeded value
    // was.
    Executa("UPDATE FORMAPAGA SET BX = 'N' WHERE CD = 1");
    if (!antes.isEmpty())
        Executa(antes);
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("01"));
        if (!outro.isEmpty()) {
            // The second terminal changes 01 after the form has shown it, so Confirme must not
            // write back the stale BX it displays.
            OutroTerminal t(Logon->Conecta);
            Executa(t.db(), outro);
        }
        if (!campo.isEmpty()) {
            // campo holds the objectName of the edit to type over; filho takes a C string, hence
            // the Latin-1 conversion.
            auto *e = filho<QLineEdit>(f.get(), campo.toLatin1().constData());
            Clica(e);
            e->selectAll();
            Digita(e, texto);
        }
        Clica(filho<QPushButton>(f.get(), "BitBtn1"));
        QCOMPARE(amb.textos(), QStringList());
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    // Reads one column of method 01 after the form has closed. NULL maps to "<nulo>" so that a
    // NULL can be told apart from an empty string.
    const auto coluna = [](const char *c) {
        const QVariant v = Consulta(QStringLiteral("SELECT %1 FROM FORMAPAGA WHERE CD = 1").arg(QLatin1String(c)));
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
    };
    QCOMPARE(coluna("NOME"), nome);
    QCOMPARE(coluna("BX"), bx);
    // Confirme on an existing method never adds a row.
    QCOMPARE(conta(), 2);
}

void TestFPaga::excluir_so_apaga_a_forma_mostrada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("7 digitado e deixado") << "codigo";
    QTest::newRow("depois de Novo") << "novo";
}

// Methods 01, 02 and 03: "7" typed in "Codigo" and left (the fields show 07, empty), or
// "Novo" (they show 04): "Excluir" says no method is shown and the three remain.
void TestFPaga::excluir_so_apaga_a_forma_mostrada()
{
    QFETCH(QString, caso);
    Ambiente amb;
    // A third method, CD 3, is added, so Novo proposes 04 and the delete must leave all three
    // rows.
    Executa("INSERT INTO FORMAPAGA (ID, CD, NOME, BX) VALUES (GEN_ID(FORMAPAGA, 1), 3, 'CARTAO', 'S')");
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
        if (caso == "codigo") {
            Clica(codigo);
            codigo->selectAll();
            Digita(codigo, "7");
            Tecla(codigo, Qt::Key_Tab);
            QCOMPARE(codigo->text(), QString("07"));
        } else {
            Clica(filho<QPushButton>(f.get(), "BitBtn2"));
            QCOMPARE(codigo->text(), QString("04"));
        }
        // In both cases no stored row is current, so the delete has no method to remove.
        QVERIFY(!static_cast<Formulario *>(f.get())->RegistroAtual().isValid());
        amb.responde(1);   // "Sim", were the question asked
        Clica(filho<QPushButton>(f.get(), "BitBtn3"));
        // The only message is the "not registered" notice; no question is asked, so the prepared
        // answer goes unused.
        QCOMPARE(amb.textos(), QStringList{"|    Forma de pagamento nao cadastrada    |"});
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    QCOMPARE(conta(), 3);
    QCOMPARE(conta(" WHERE CD IN (1, 2, 3)"), 3);
}

// The name of 01 typed over, then "Novo": the name is saved before the next code is
// proposed, never dropped without a word.
void TestFPaga::novo_grava_antes_o_nome_digitado()
{
    Ambiente amb;
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        auto *nome = filho<QLineEdit>(f.get(), "Edit2");
        Clica(nome);
        nome->selectAll();
        Digita(nome, "especie");
        // Novo stores the typed name of 01 before proposing the next code, 03, which is the
        // highest code 02 plus one.
        Clica(filho<QPushButton>(f.get(), "BitBtn2"));
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("03"));
        QCOMPARE(amb.textos(), QStringList());
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    // The name typed as "especie" is stored in capitals, and no extra row appears.
    QCOMPARE(conta(" WHERE CD = 1 AND NOME = 'ESPECIE'"), 1);
    QCOMPARE(conta(), 2);
}

void TestFPaga::forma_excluida_por_outro_terminal_e_deixada_com_um_aviso_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("confirme") << "confirme";
    QTest::newRow("clique em outra linha") << "clique";
    QTest::newRow("botao do navegador") << "navegador";
}

// The name of 01 typed over, then 01 deleted by another terminal: "Confirme" or a move
// says so, writes nothing and does not make 01 again; a move goes on to 02.
void TestFPaga::forma_excluida_por_outro_terminal_e_deixada_com_um_aviso()
{
    QFETCH(QString, como);
    Ambiente amb;
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        auto *grade = filho<QTableWidget>(f.get(), "DBGrid1");
        auto *nome = filho<QLineEdit>(f.get(), "Edit2");
        // At least two rows are needed so that every kind of move has a target.
        QVERIFY(grade->rowCount() >= 2);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("01"));
        Clica(nome);
        nome->selectAll();
        Digita(nome, "ESPECIE");
        {
            // The second connection is scoped to this block, so the delete is done and its
            // connection released before the form acts.
            OutroTerminal outro(Logon->Conecta);
            Executa(outro.db(), "DELETE FROM FORMAPAGA WHERE CD = 1");
        }
        if (como == "confirme")
            Clica(filho<QPushButton>(f.get(), "BitBtn1"));
        else if (como == "clique")
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 1)).center());
        else
            Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        // Confirme, a click and the navigator each give exactly this one warning. Any other
        // message, or a repeated one, fails the comparison.
        QCOMPARE(amb.textos(), QStringList{"Forma de pagamento não localizada: excluída por outro terminal; a alteração não foi gravada"});
        // After the warning the form moves on to 02, and the grid shrinks to the one row left.
        QVERIFY(QTest::qWaitFor([&] { return CodigoFormaPaga(filho<QLineEdit>(f.get(), "Edit1")->text()) == "02"; }));
        QVERIFY(QTest::qWaitFor([&] { return grade->rowCount() == 1; }));
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    // Method 01 is not recreated, and the typed name is written to no row.
    QCOMPARE(conta(" WHERE CD = 1"), 0);
    QCOMPARE(conta(" WHERE NOME = 'ESPECIE'"), 0);
}


void TestFPaga::mudar_de_forma_grava_o_nome_digitado_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("bx");
    QTest::addColumn<bool>("grava");
    // "grade" moves by keyboard: it clicks the first row, then presses Down. The last row types an
    // invalid BX, so the move must be refused.
    QTest::newRow("seta na grade") << "grade" << "N" << true;
    QTest::newRow("clique em outra linha") << "clique" << "N" << true;
    QTest::newRow("botao do navegador") << "navegador" << "N" << true;
    // refused: the warning, the fields and the row kept
    QTest::newRow("bx invalido fica na forma") << "grade" << "X" << false;
}

// The name of 01 typed over, then a move to 02: the name is saved (or refused with its
// warning, the fields kept), never dropped.
void TestFPaga::mudar_de_forma_grava_o_nome_digitado()
{
    QFETCH(QString, como); QFETCH(QString, bx); QFETCH(bool, grava);
    Ambiente amb;
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        auto *grade = filho<QTableWidget>(f.get(), "DBGrid1");
        auto *nome = filho<QLineEdit>(f.get(), "Edit2");
        auto *baixa = filho<QLineEdit>(f.get(), "Edit3");
        QVERIFY(grade->rowCount() >= 2);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("01"));
        Clica(nome);
        nome->selectAll();
        Digita(nome, "ESPECIE");
        Clica(baixa);
        baixa->selectAll();
        Digita(baixa, bx);
        if (como == "grade") {
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 1)).center());
            Tecla(grade, Qt::Key_Down);
        } else if (como == "clique") {
            QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 1)).center());
        } else {
            Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        }
        if (grava) {
            // Row 0 is still method 01, so seeing ESPECIE there proves the name was saved before
            // the move to 02.
            QVERIFY(QTest::qWaitFor([&] { return grade->item(0, 1) && grade->item(0, 1)->text() == "ESPECIE"; }));
            QCOMPARE(CodigoFormaPaga(filho<QLineEdit>(f.get(), "Edit1")->text()), QString("02"));
            QCOMPARE(amb.textos(), QStringList());
        } else {
            // A refused save shows only the BX message, keeps the grid on row 0 and keeps the
            // typed name in the field.
            QCOMPARE(amb.textos(), QStringList{"|    BX deve ser S ou N    |"});
            QVERIFY(QTest::qWaitFor([&] { return grade->currentRow() == 0; }));
            QCOMPARE(nome->text(), QString("ESPECIE"));
        }
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    // The name reaches the database only when the save was accepted.
    QCOMPARE(conta(" WHERE CD = 1 AND NOME = 'ESPECIE'"), grava ? 1 : 0);
}

// A code whose look-up could not read (the connection gone) is told as a read that failed:
// the method shown and the code typed stay, and leaving the field once the connection is
// back shows the method.
void TestFPaga::codigo_nao_lido_diz_a_falha_e_nao_esvazia_nada()
{
    Ambiente amb;
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
        auto *nomeForma = filho<QLineEdit>(f.get(), "Edit2");
        auto *baixa = filho<QLineEdit>(f.get(), "Edit3");
        QCOMPARE(codigo->text(), QString("01"));
        QCOMPARE(nomeForma->text(), QString("DINHEIRO"));
        // Closing the shared connection makes the look-up of the next code fail to read.
        Logon->Conecta.close();
        Clica(codigo);
        codigo->selectAll();
        Digita(codigo, "2");
        Tecla(codigo, Qt::Key_Tab);
        // Exactly one error box appears. The code typed stays 02, the fields still show 01
        // (DINHEIRO, S), and focus returns to the code field.
        QTRY_COMPARE(amb.caixas.size(), 1);
        QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
        QCOMPARE(CodigoFormaPaga(codigo->text()), QString("02"));
        QCOMPARE(nomeForma->text(), QString("DINHEIRO"));
        QCOMPARE(baixa->text(), QString("S"));
        QTRY_VERIFY(codigo->hasFocus());
        // With the connection open again, leaving the field repeats the look-up, which now shows
        // 02 and adds no second box.
        QVERIFY(Logon->Conecta.open());
        Tecla(codigo, Qt::Key_Tab);
        QTRY_COMPARE(nomeForma->text(), QString("CHEQUE PRE"));
        QCOMPARE(baixa->text(), QString("N"));
        QCOMPARE(amb.caixas.size(), 1);
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    QCOMPARE(conta(), 2);
}

// The delete whose look-up of the method shown cannot read says so, never that the method
// is not registered, asks nothing and deletes nothing.
void TestFPaga::excluir_sem_leitura_diz_a_falha_e_nao_diz_nao_cadastrada()
{
    Ambiente amb;
    Tabela = new TTabela;
    {
        auto f = Abre("TFormFPaga");
        QVERIFY(f);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit2")->text(), QString("DINHEIRO"));
        // The read behind Excluir fails because the connection is closed.
        Logon->Conecta.close();
        // The answer is prepared only so that a wrongly asked question could not block the test.
        amb.responde(1);   // "Sim", were the delete asked
        Clica(filho<QPushButton>(f.get(), "BitBtn3"));
        // Exactly one error box appears, and the method shown stays on screen.
        QTRY_COMPARE(amb.caixas.size(), 1);
        QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit2")->text(), QString("DINHEIRO"));
        QVERIFY(Logon->Conecta.open());
        f->reject();
    }
    delete Tabela;
    Tabela = nullptr;
    // Both seeded methods remain, so nothing was deleted.
    QCOMPARE(conta(), 2);
}

// QTEST_MAIN generates main. The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFPaga)
#include "tst_fpaga.moc"
