/*
 * Drives the ledger-correction forms through simulated clicks and typing, then checks what they
 * leave in PRODUTOS and ESTFIC. Each test seeds its rows inside a fresh Ambiente. Ambiente records
 * the message texts and boxes shown (textos, caixas) and answers boxes with the value given to
 * responde. TFormAltLan2 receives a product code and a period through Recebe and is then shown
 * with Ativa. In these tests BitBtn4 starts an alteration, BitBtn1 confirms it and BitBtn2 deletes
 * the highlighted row after a confirmation box. TFormAltLan checks the user name and password
 * before it opens TFormAltLan2 for the chosen period.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"
#include "products/UnitAltLan.h"
#include "products/UnitAltLan2.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

class TestCorrecoes : public QObject {
    Q_OBJECT
private slots:
    void correcao_mantem_o_estoque_corrente_em_dia_data();
    void correcao_mantem_o_estoque_corrente_em_dia();
    void mudar_de_linha_descarta_a_alteracao_pendente();
    void valor_que_nao_converte_deixa_a_alteracao_com_o_digitado_data();
    void valor_que_nao_converte_deixa_a_alteracao_com_o_digitado();
    void excluir_apaga_o_lancamento_destacado_data();
    void excluir_apaga_o_lancamento_destacado();
    void so_o_master_com_a_senha_certa_abre_as_correcoes_data();
    void so_o_master_com_a_senha_certa_abre_as_correcoes();
    void periodo_vazio_e_citado_com_os_brancos();
};

void TestCorrecoes::correcao_mantem_o_estoque_corrente_em_dia_data()
{
    QTest::addColumn<QString>("entrada");     // the row as it is ("" empty)
    QTest::addColumn<QString>("saida");
    QTest::addColumn<QString>("acao");        // altera, so confirma, exclui
    QTest::addColumn<QString>("novaEntrada");
    QTest::addColumn<QString>("novaSaida");
    QTest::addColumn<double>("estgeral");     // ESTGERAL after (was 100)
    QTest::addColumn<double>("estoque");      // the ledger's stock after (was 50 + the row)
    // Entry 10 changed to 7: ESTGERAL falls by the difference, 100 - 3 = 97, and the ledger holds
    // 50 + 7 = 57.
    QTest::newRow("entrada de 10 para 7") << "10" << "" << "altera" << "7" << "" << 97.0 << 57.0;
    // An exit of 2 becomes an entry of 2 with exit 0. Removing the exit adds 2 and the new entry
    // adds 2, so ESTGERAL is 100 + 4 = 104 and the ledger is 50 + 2 = 52.
    QTest::newRow("saida de 2 vira entrada de 2") << "" << "2" << "altera" << "2" << "0" << 104.0 << 52.0;
    // Without BitBtn4 the fields stay disabled, so the typed 7 is lost: ESTGERAL stays 100 and the
    // ledger still counts 50 + 10.
    QTest::newRow("confirma sem alterar nada muda") << "10" << "" << "confirma" << "7" << "" << 100.0 << 60.0;
    // Deleting the entry of 5 leaves ESTGERAL at 100 while the ledger drops back to the opening
    // 50.
    QTest::newRow("excluir entrada de 5 deixa o estoque corrente") << "5" << "" << "exclui" << "" << "" << 100.0 << 50.0;
}

void TestCorrecoes::correcao_mantem_o_estoque_corrente_em_dia()
{
    QFETCH(QString, entrada);
    QFETCH(QString, saida);
    QFETCH(QString, acao);
    QFETCH(QString, novaEntrada);
    QFETCH(QString, novaSaida);
    QFETCH(double, estgeral);
    QFETCH(double, estoque);
    Ambiente amb;
    // The opening row of 50 lies before the period, so only the AJUSTE row of February is listed
    // in the grid.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL) VALUES ('000003', 'PREGO', 100)");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000003', '2024-01-01', 50)");
    // Empty columns are written as NULL rather than 0, so the form must handle a NULL entry or
    // exit.
    Executa(QString("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA) VALUES ('000003', '2024-02-10', 'AJUSTE', %1, %2)")
                .arg(entrada.isEmpty() ? "NULL" : entrada, saida.isEmpty() ? "NULL" : saida));
    TFormAltLan2 f;
    f.Recebe({{"codigo", "000003"}, {"inicio", QDate(2024, 2, 1)}, {"fim", QDate(2024, 2, 28)}});
    Ativa(&f);
    QCOMPARE(f.DBGrid1->model()->rowCount(), 1);
    QCOMPARE(f.DBEdit3->text(), QString("AJUSTE"));
    // The value fields are disabled until an alteration is started.
    QVERIFY(!f.DBEdit4->isEnabled());
    if (acao == "exclui") {
        // Deletion asks first; answering 1 lets it go ahead, and the box's padrao is checked to be
        // 1.
        amb.responde(1);
        Clica(f.BitBtn2);
        QCOMPARE(amb.caixas.last().padrao, 1);
        QCOMPARE(f.DBGrid1->model()->rowCount(), 0);
    } else {
        if (acao == "altera") {
            // BitBtn4 enables the value fields and makes the code field DBEdit1 read-only, so only
            // the row's values can change.
            Clica(f.BitBtn4);
            QVERIFY(f.DBEdit4->isEnabled());
            QVERIFY(f.DBEdit1->isReadOnly());
        }
        // What is typed into disabled fields goes nowhere.
        for (auto [campo, texto] : {std::pair{f.DBEdit4, novaEntrada}, {f.DBEdit5, novaSaida}}) {
            campo->setFocus();
            campo->selectAll();
            Digita(campo, texto);
        }
        // Confirming ends the alteration in both branches, so the fields are disabled again
        // afterwards.
        Clica(f.BitBtn1);
        QVERIFY(!f.DBEdit4->isEnabled());
    }
    // Only the deletion's confirmation records a text; an alteration or a bare confirmation shows
    // nothing.
    QCOMPARE(amb.textos().size(), acao == "exclui" ? 1 : 0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS").toDouble(), estgeral);
    QCOMPARE(EstoqueProduto(Logon->Conecta, "000003"), estoque);
    // The correction must not create ledger rows for any other code.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC WHERE CODIGO <> '000003'").toInt(), 0);
}

void TestCorrecoes::mudar_de_linha_descarta_a_alteracao_pendente()
{
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL) VALUES ('000003', 'PREGO', 100)");
    // Two rows, 10 and 20. Row 0's entry is edited to 1, but Proximo moves to row 1 before
    // confirming.
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000003', '2024-02-01', 10)");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000003', '2024-02-02', 20)");
    TFormAltLan2 f;
    f.Recebe({{"codigo", "000003"}, {"inicio", QDate(2024, 2, 1)}, {"fim", QDate(2024, 2, 2)}});
    Ativa(&f);
    Clica(f.BitBtn4);
    f.DBEdit4->setFocus();
    f.DBEdit4->selectAll();
    Digita(f.DBEdit4, "1");
    Clica(f.Proximo);
    QCOMPARE(f.Atual(), 1);
    // Moving to another row drops the pending edit, so the later BitBtn1 writes nothing: the sum
    // stays 10 + 20 = 30 and ESTGERAL stays 100.
    QVERIFY(!f.DBEdit4->isEnabled());
    Clica(f.BitBtn1);
    QCOMPARE(Consulta("SELECT SUM(ENTRADA) FROM ESTFIC").toDouble(), 30.0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS").toDouble(), 100.0);
}

void TestCorrecoes::valor_que_nao_converte_deixa_a_alteracao_com_o_digitado_data()
{
    QTest::addColumn<QString>("campo");      // DBEdit2 date, DBEdit4 entry, DBEdit5 exit
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("mensagem");
    // The masked date fills its slots in order, so 310224 shows as 31/02/24. 1002 leaves the year
    // blank, and the message quotes the blanks with their spaces.
    QTest::newRow("data que nao existe") << "DBEdit2" << "310224" << "'31/02/24' não é uma data válida";
    QTest::newRow("data pela metade") << "DBEdit2" << "1002" << "'10/02/  ' não é uma data válida";
    QTest::newRow("entrada que nao e numero") << "DBEdit4" << "7x" << "'7x' não é um valor numérico válido";
    QTest::newRow("saida que nao e numero") << "DBEdit5" << "1,2,3" << "'1,2,3' não é um valor numérico válido";
}

// The ledger row has ENTRADA 10: the failed confirmation writes nothing and keeps the
// remembered 10, so the entry mended to 7 afterwards lowers ESTGERAL by 3.
void TestCorrecoes::valor_que_nao_converte_deixa_a_alteracao_com_o_digitado()
{
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, mensagem);
    Ambiente amb;
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL) VALUES ('000003', 'PREGO', 100)");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA) VALUES ('000003', '2024-02-10', 'AJUSTE', 10)");
    TFormAltLan2 f;
    f.Recebe({{"codigo", "000003"}, {"inicio", QDate(2024, 2, 1)}, {"fim", QDate(2024, 2, 28)}});
    Ativa(&f);
    Clica(f.BitBtn4);
    // The field is looked up by the object name given in the data row.
    auto *errado = f.findChild<QLineEdit *>(campo);
    QVERIFY(errado);
    errado->setFocus();
    errado->selectAll();
    // Delete clears the mask and the cursor returns to the start, so the digits fill the slots
    // from the first one.
    Tecla(errado, Qt::Key_Delete);
    errado->setCursorPosition(0);
    Digita(errado, texto);
    // Kept so the test can check that a failed confirmation leaves the typed text as it was, with
    // the field still enabled.
    const QString digitado = errado->displayText();
    Clica(f.BitBtn1);
    QCOMPARE(amb.textos(), QStringList{mensagem});
    QCOMPARE(errado->displayText(), digitado);
    QVERIFY(errado->isEnabled());
    // Nothing was written: the entry, the date and ESTGERAL all keep their stored values.
    QCOMPARE(Consulta("SELECT ENTRADA FROM ESTFIC").toDouble(), 10.0);
    QCOMPARE(Consulta("SELECT DATA FROM ESTFIC").toDate(), QDate(2024, 2, 10));
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS").toDouble(), 100.0);
    // Mended, the same alteration is confirmed.
    errado->setFocus();
    errado->selectAll();
    Tecla(errado, Qt::Key_Delete);
    errado->setCursorPosition(0);
    // Each field is mended: a valid date, entry 7, or exit 0. For the other two fields the entry
    // is also set to 7, so every case ends with ENTRADA 7.
    Digita(errado, campo == "DBEdit2" ? "120224" : campo == "DBEdit4" ? "7" : "0");
    if (campo != "DBEdit4") {
        f.DBEdit4->setFocus();
        f.DBEdit4->selectAll();
        Digita(f.DBEdit4, "7");
    }
    Clica(f.BitBtn1);
    // No new message appears; textos still holds only the first failure's text.
    QCOMPARE(amb.textos(), QStringList{mensagem});
    QVERIFY(!f.DBEdit4->isEnabled());
    QCOMPARE(Consulta("SELECT ENTRADA FROM ESTFIC").toDouble(), 7.0);
    QCOMPARE(Consulta("SELECT ESTGERAL FROM PRODUTOS").toDouble(), 97.0);
}

void TestCorrecoes::excluir_apaga_o_lancamento_destacado_data()
{
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<double>("apagada");
    // Each key and its modifiers are packed into one int, which the test splits again with
    // KeyboardModifierMask.
    const int fim = Qt::Key_End | Qt::ControlModifier, inicio = Qt::Key_Home | Qt::ControlModifier;
    // Rows 0 to 2 hold entries 10, 20 and 30. Down from row 0 highlights 20, and Ctrl+End
    // highlights the last row (30). With only three rows, PageDown also reaches 30.
    QTest::newRow("seta abaixo") << QList<int>{Qt::Key_Down} << 20.0;
    QTest::newRow("ctrl end") << QList<int>{fim} << 30.0;
    QTest::newRow("ctrl end e seta acima") << QList<int>{fim, Qt::Key_Up} << 20.0;
    QTest::newRow("ctrl end e ctrl home") << QList<int>{fim, inicio} << 10.0;
    QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << 30.0;
}

void TestCorrecoes::excluir_apaga_o_lancamento_destacado()
{
    QFETCH(QList<int>, teclas);
    QFETCH(double, apagada);
    Ambiente amb;
    // Entries of 10, 20 and 30 are dated 1, 2 and 3 February, all inside the period.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, ESTGERAL) VALUES ('000003', 'PREGO', 60)");
    for (int d = 1; d <= 3; ++d)
        Executa(QString("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000003', '2024-02-0%1', %2)").arg(d).arg(d * 10));
    TFormAltLan2 f;
    f.Recebe({{"codigo", "000003"}, {"inicio", QDate(2024, 2, 1)}, {"fim", QDate(2024, 2, 3)}});
    Ativa(&f);
    f.DBGrid1->setFocus();
    // The keys go to the grid, so it must hold focus first; QTRY waits for the focus change.
    QTRY_VERIFY(f.DBGrid1->hasFocus());
    for (int t : teclas)
        Tecla(f.DBGrid1, Qt::Key(t & ~Qt::KeyboardModifierMask), Qt::KeyboardModifiers(t & Qt::KeyboardModifierMask));
    const QModelIndexList destacadas = f.DBGrid1->selectionModel()->selectedRows();
    // Exactly one row is highlighted and the form's Atual matches it, so the deletion acts on the
    // row the user sees.
    QCOMPARE(destacadas.size(), 1);
    QCOMPARE(f.Atual(), destacadas.first().row());
    amb.responde(1);
    Clica(f.BitBtn2);
    // One row is gone, and it is the one whose entry equals apagada.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ESTFIC").toInt(), 2);
    QCOMPARE(Consulta(QString("SELECT COUNT(*) FROM ESTFIC WHERE ENTRADA = %1").arg(apagada)).toInt(), 0);
}

void TestCorrecoes::so_o_master_com_a_senha_certa_abre_as_correcoes_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("abre");
    // Names and passwords are typed in lower case while CriaUsuario is given upper case; the
    // master case still expects the form to open.
    QTest::newRow("master com a senha certa") << "chefe" << "segredo" << true;
    QTest::newRow("senha errada") << "chefe" << "errada" << false;
    QTest::newRow("usuario que nao e master") << "caixa" << "caixa1" << false;
    QTest::newRow("usuario que nao existe") << "ninguem" << "segredo" << false;
}

void TestCorrecoes::so_o_master_com_a_senha_certa_abre_as_correcoes()
{
    QFETCH(QString, nome);
    QFETCH(QString, senha);
    QFETCH(bool, abre);
    Ambiente amb;
    // The third argument is S for CHEFE and N for CAIXA, and only CHEFE's row is expected to open
    // the corrections.
    CriaUsuario("CHEFE", "SEGREDO", "S", 0);
    CriaUsuario("CAIXA", "CAIXA1", "N", 0);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000003', 'PREGO')");
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000003', '2024-02-01', 10)");
    // The March row falls outside 01/02/24 to 29/02/24, so the opened grid must show one row.
    Executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000003', '2024-03-01', 10)");
    TFormAltLan f;
    Ativa(&f);
    f.Edit1->setFocus();
    Digita(f.Edit1, "3", true);
    QCOMPARE(f.Edit2->text(), QString("PREGO"));
    Digita(f.MaskEdit1, "010224", true);
    Digita(f.MaskEdit2, "290224", true);
    Digita(f.Edit3, nome, true);
    Digita(f.Edit4, senha, true);
    // A value of -1 means TFormAltLan2 never opened.
    int linhas = -1;
    // AoAbrir watches for TFormAltLan2, counts its rows and closes it with BitBtn3. When no
    // opening is expected, the watch waits only 300 ms.
    const QPointer<QTimer> vigia = AoAbrir("TFormAltLan2", [&](QWidget *w) {
        auto *l = static_cast<TFormAltLan2 *>(w);
        linhas = l->DBGrid1->model()->rowCount();
        Clica(l->BitBtn3);
    }, abre ? EsperaMaxima : 300);
    Clica(f.BitBtn2);
    if (abre) {
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(linhas, 1);
    } else {
        QCOMPARE(amb.textos(), QStringList{" Usuario não Autorizado...."});
        QCOMPARE(linhas, -1);
        QTRY_VERIFY_WITH_TIMEOUT(!vigia, EsperaMaxima);   // the watch has given up
    }
}

void TestCorrecoes::periodo_vazio_e_citado_com_os_brancos()
{
    Ambiente amb;
    CriaUsuario("CHEFE", "SEGREDO", "S", 0);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000003', 'PREGO')");
    TFormAltLan f;
    Ativa(&f);
    f.Edit1->setFocus();
    Digita(f.Edit1, "3", true);
    // Only day and month are typed, so the start date is quoted with the blanks of its year. That
    // is the only text; the empty end date adds no second message.
    Digita(f.MaskEdit1, "0102", true);
    Digita(f.MaskEdit2, "", true);
    Digita(f.Edit3, "chefe", true);
    Digita(f.Edit4, "segredo", true);
    Clica(f.BitBtn2);
    QCOMPARE(amb.textos(), QStringList{"'01/02/  ' não é uma data válida"});
}

QTEST_MAIN(TestCorrecoes)
#include "tst_correcoes.moc"
