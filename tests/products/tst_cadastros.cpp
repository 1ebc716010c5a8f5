/*
 * Qt Test suite that drives the group form (TFormTipos over table TIPOS), the supplier form
 * (TFormForne over FORNECEDOR) and the supplier listing report (TFormRelFor) the way an operator
 * would. Each test builds an Ambiente first, seeds rows with Executa, opens a form, and works its
 * widgets with Clica, Digita and Tecla. It then checks widget text, the message texts the
 * environment recorded, and the stored rows read back through Consulta. Edits from another
 * workstation are simulated with an OutroTerminal on a separate connection. The data-driven tests
 * pair each `_data` slot with a test of the same name that reads its columns through QFETCH.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/RelatorioPrevia.h"
#include "products/Cadastros.h"
#include "products/UnitRelFor.h"
#include "products/UnitTipos.h"
#include "products/Unitforne.h"

#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QtTest>

// QtTest runs every private slot as one test, in declaration order. A slot ending in `_data` is
// not run alone: it supplies the rows for the slot of the same name without the suffix.
class TestCadastros : public QObject {
    Q_OBJECT
private slots:
    void codigo_de_fornecedor_que_nao_cabe_num_inteiro_nao_e_numero_data();
    void codigo_de_fornecedor_que_nao_cabe_num_inteiro_nao_e_numero();
    void novo_grupo_propoe_o_ultimo_mais_um();
    void rotulos_do_fornecedor_com_acentos_legiveis();
    void gravar_grupo_renomeia_ou_inclui();
    void grupo_confirmado_sem_digitar_guarda_o_nome_que_outro_terminal_gravou();
    void fornecedor_novo_cadastra_e_alteracao_nao_confirmada_se_perde();
    void fornecedores_navegam_por_codigo_e_confirme_grava_cada_alterado();
    void fornecedor_excluido_por_outro_terminal_e_confirmado_e_dito();
    void relacao_de_fornecedores_sai_na_ordem_escolhida_data();
    void relacao_de_fornecedores_sai_na_ordem_escolhida();
    void grupo_destacado_e_o_mostrado_e_o_excluido_data();
    void grupo_destacado_e_o_mostrado_e_o_excluido();
    void excluir_sem_grupo_mostrado_nao_exclui_nenhum_data();
    void excluir_sem_grupo_mostrado_nao_exclui_nenhum();
    void nome_de_grupo_digitado_e_gravado_ao_mudar_de_linha();
    void codigo_digitado_e_clique_em_outro_grupo_nao_mudam_grupo_nenhum_data();
    void codigo_digitado_e_clique_em_outro_grupo_nao_mudam_grupo_nenhum();
    void botoes_do_fornecedor_agem_sem_perguntar_pelo_codigo_data();
    void botoes_do_fornecedor_agem_sem_perguntar_pelo_codigo();
    void confirme_do_fornecedor_grava_so_o_digitado_e_deixa_o_que_outro_terminal_gravou_data();
    void confirme_do_fornecedor_grava_so_o_digitado_e_deixa_o_que_outro_terminal_gravou();
};

// With an empty table "Novo" proposes 000001. With codes 12 and 3 on file, the form opens on code
// 3, yet "Novo" proposes 13, the highest code plus one, and not the shown code plus one. The code
// is padded to six digits and the name is cleared.
void TestCadastros::novo_grupo_propoe_o_ultimo_mais_um()
{
    Ambiente amb;
    {
        // Scoped so that the first form is destroyed before the rows are inserted; the second form
        // then opens on the seeded data.
        TFormTipos f;
        Clica(f.SpeedButton1);
        QCOMPARE(f.Edit1->text(), QString("000001"));
    }
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (12, 'FERRAGENS')");
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (3, 'TINTAS')");
    TFormTipos f;
    QCOMPARE(f.Edit1->text(), QString("000003"));
    QCOMPARE(f.Edit2->text(), QString("TINTAS"));
    Clica(f.SpeedButton1);
    QCOMPARE(f.Edit1->text(), QString("000013"));
    QCOMPARE(f.Edit2->text(), QString());
}

// "Confirme" (BitBtn1) on an existing code renames that group, and on an unknown code inserts a
// new one. A non-numeric code writes nothing.
void TestCadastros::gravar_grupo_renomeia_ou_inclui()
{
    Ambiente amb;
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (12, 'FERRAGENS')");
    TFormTipos f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->setText("12");
    Tecla(f.Edit1, Qt::Key_Return);
    f.Edit2->clear();
    // The name is typed with surrounding spaces and in lower case, and is expected back trimmed
    // and upper-cased as FERRAMENTAS, with the row count still 1.
    Digita(f.Edit2, "  ferramentas ", true);
    Clica(f.BitBtn1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TIPOS").toInt(), 1);
    QCOMPARE(Consulta("SELECT NOME FROM TIPOS WHERE CODIGO = 12").toString(), QString("FERRAMENTAS"));
    // The zero-padded "000013" is read as code 13, so a second row is inserted.
    f.Edit1->setText("000013");
    f.Edit2->setText("PARAFUSOS");
    Clica(f.BitBtn1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TIPOS").toInt(), 2);
    QCOMPARE(Consulta("SELECT NOME FROM TIPOS WHERE CODIGO = 13").toString(), QString("PARAFUSOS"));
    // "X1" is not a number, so the count stays at 2.
    f.Edit1->setText("X1");
    Clica(f.BitBtn1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TIPOS").toInt(), 2);
}

// "Confirme" on a group shown and not typed over writes nothing: a name another
// terminal stored after it was shown stays.
void TestCadastros::grupo_confirmado_sem_digitar_guarda_o_nome_que_outro_terminal_gravou()
{
    Ambiente amb;
    Executa("INSERT INTO TIPOS (ID, CODIGO, NOME) VALUES (1, 12, 'ferragens ')");
    TFormTipos f;
    Ativa(&f);
    // The name is displayed exactly as stored, in lower case with a trailing space, so showing a
    // group does not normalise it.
    QCOMPARE(f.Edit2->text(), QString("ferragens "));
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    // This update lands after the form has shown the row; only a write of the shown value could
    // undo it.
    Executa(outro.db(), "UPDATE TIPOS SET NOME = 'FERRAMENTAS' WHERE ID = 1");
    Clica(f.BitBtn1);
    QCOMPARE(Consulta("SELECT NOME FROM TIPOS WHERE ID = 1").toString(), QString("FERRAMENTAS"));
    // An empty list means "Confirme" raised no message box either.
    QCOMPARE(amb.textos(), QStringList());
}

// Every code here exceeds a signed 32-bit int: fourteen nines, scientific notation, and
// 2147483648, which is one above 2147483647.
void TestCadastros::codigo_de_fornecedor_que_nao_cabe_num_inteiro_nao_e_numero_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::newRow("catorze noves") << "99999999999999";
    QTest::newRow("1e308") << "1e308";
    QTest::newRow("um acima do limite") << "2147483648";
}

// Each oversized code turns the field into "0". No message appears, no supplier is created, and
// the focus stays on the code field.
void TestCadastros::codigo_de_fornecedor_que_nao_cabe_num_inteiro_nao_e_numero()
{
    QFETCH(QString, codigo);
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ATACADO SUL')");
    TFormForne f;
    Ativa(&f);
    f.Edit1->setFocus();
    f.Edit1->selectAll();
    // Because a Yes is queued in advance, the unchanged count at the end shows that no "Cadastra?"
    // prompt was raised at all, not merely declined.
    amb.responde(1);   // a "Cadastra?" would be answered Yes
    Digita(f.Edit1, codigo, true);
    QCOMPARE(f.Edit1->text(), QString("0"));
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM FORNECEDOR").toInt(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.Edit1));
}

// The form opens on the lowest code, 4, and "Novo" proposes 5. Return on that unknown code asks
// "Cadastra?" with the text "Fornecedor Nao Cadastrado", and the queued Yes inserts row 5 and
// moves the focus to the name field.
void TestCadastros::fornecedor_novo_cadastra_e_alteracao_nao_confirmada_se_perde()
{
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ATACADO SUL')");
    TFormForne f;
    Ativa(&f);
    QCOMPARE(f.Edit1->text(), QString("000004"));
    Clica(f.SpeedButton1);
    QCOMPARE(f.Edit1->text(), QString("000005"));
    amb.responde(1);   // "Fornecedor Nao Cadastrado": Yes
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(amb.textos(), QStringList{"Fornecedor Nao Cadastrado"});
    QCOMPARE(amb.caixas.first().titulo, QString("Cadastra?"));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGO = 5").toInt(), 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.DBEdit1));
    Digita(f.DBEdit1, "distribuidora norte", true);
    Digita(f.DBEdit2, "rua a", true);
    f.DBEdit10->setFocus();
    Digita(f.DBEdit10, "Vendas@Norte.com");
    QCOMPARE(f.DBEdit10->text(), QString("vendas@norte.com"));
    Clica(f.BitBtn2);
    QCOMPARE(Consulta("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 5").toString(), QString("DISTRIBUIDORA NORTE"));
    QCOMPARE(Consulta("SELECT EMAIL FROM FORNECEDOR WHERE CODIGO = 5").toString(), QString("vendas@norte.com"));

    // Typed and not confirmed: leaving the code field reads the suppliers again, and says
    // the edit is given up.
    f.DBEdit1->setFocus();
    f.DBEdit1->selectAll();
    Digita(f.DBEdit1, "OUTRO NOME");
    // Re-entering code 5 reloads the supplier. The unconfirmed "OUTRO NOME" is dropped, a message
    // says so, and the next "Confirme" writes nothing from it.
    f.Edit1->setFocus();
    f.Edit1->setText("5");
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(f.DBEdit1->text(), QString("DISTRIBUIDORA NORTE"));
    QCOMPARE(amb.textos().last(), QString("A alteração não confirmada do fornecedor foi descartada"));
    Clica(f.BitBtn2);
    QCOMPARE(Consulta("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 5").toString(), QString("DISTRIBUIDORA NORTE"));
}

// Supplier 4 shown, its name typed over, then deleted by another terminal: "Confirme"
// says so, makes no row again and shows a supplier on file.
void TestCadastros::fornecedor_excluido_por_outro_terminal_e_confirmado_e_dito()
{
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ATACADO SUL')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (5, 'ATACADO NORTE')");
    TFormForne f;
    Ativa(&f);
    QCOMPARE(f.Edit1->text(), QString("000004"));
    f.DBEdit1->setFocus();
    f.DBEdit1->selectAll();
    Digita(f.DBEdit1, "OUTRO NOME");
    {
        OutroTerminal outro(Logon->Conecta);
        Executa(outro.db(), "DELETE FROM FORNECEDOR WHERE CODIGO = 4");
    }
    Clica(f.BitBtn2);
    QCOMPARE(amb.textos(), QStringList{"Fornecedor não Localizado: excluído por outro terminal; a alteração não foi gravada"});
    // A count of 1 shows that "Confirme" did not insert supplier 4 again from the edited buffer.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM FORNECEDOR").toInt(), 1);
    QCOMPARE(f.Edit1->text(), QString("000005"));
    QCOMPARE(f.DBEdit1->text(), QString("ATACADO NORTE"));
}

// The codes are inserted out of order; navigation follows code order 2, 4, 7, 9. SpeedButton9
// moves to the next code and SpeedButton10 to the previous one. SpeedButton8 jumps to the last
// code, and SpeedButton9 on the last code stays there. Names edited on several suppliers are all
// kept across moves and written together by BitBtn2. Supplier 9, never edited, keeps F9.
void TestCadastros::fornecedores_navegam_por_codigo_e_confirme_grava_cada_alterado()
{
    Ambiente amb;
    for (int c : {7, 2, 9, 4})
        Executa(QString("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (%1, 'F%1')").arg(c));
    TFormForne f;
    Ativa(&f);
    QCOMPARE(f.Edit1->text(), QString("000002"));
    Clica(f.SpeedButton9);
    QCOMPARE(f.Edit1->text(), QString("000004"));
    f.DBEdit1->setText("QUATRO");
    Clica(f.SpeedButton9);
    QCOMPARE(f.Edit1->text(), QString("000007"));
    f.DBEdit1->setText("SETE");
    Clica(f.SpeedButton10);
    QCOMPARE(f.DBEdit1->text(), QString("QUATRO"));   // the edit is kept until the buffer is read again
    Clica(f.SpeedButton8);
    QCOMPARE(f.Edit1->text(), QString("000009"));
    Clica(f.SpeedButton9);
    QCOMPARE(f.Edit1->text(), QString("000009"));
    // The sequence goes from 9 back to 7 and then to 4, setting each name again before the single
    // "Confirme".
    Clica(f.SpeedButton10);
    f.DBEdit1->setText("SETE");
    Clica(f.SpeedButton10);
    f.DBEdit1->setText("QUATRO");
    Clica(f.BitBtn2);
    QCOMPARE(Consulta("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 4").toString(), QString("QUATRO"));
    QCOMPARE(Consulta("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 7").toString(), QString("SETE"));
    QCOMPARE(Consulta("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 9").toString(), QString("F9"));
    // Deleting shows the supplier after the deleted one.
    amb.responde(1);
    Clica(f.SpeedButton3);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGO = 4").toInt(), 0);
    QCOMPARE(f.Edit1->text(), QString("000007"));
}

// Converts a PDF to text with pdftotext in layout mode, writing to standard output ("-"). If the
// program is not on the PATH, it returns a notice instead of text, so the later `contains` checks
// fail and print that notice. It waits at most 30 seconds and decodes the output as UTF-8; a run
// that produces nothing gives an empty string.
static QString pdfEmTexto(const QString &arquivo)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return QStringLiteral("pdftotext ausente: instale poppler-utils");
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Codes 1, 2 and 3 belong to ZETA, ALFA and MEIO, so code order and name order differ and each row
// can tell which ordering was applied.
void TestCadastros::relacao_de_fornecedores_sai_na_ordem_escolhida_data()
{
    QTest::addColumn<bool>("alfabetica");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("alfabetica") << true << QStringList({"ALFA TINTAS", "MEIO PARAFUSOS", "ZETA FERRAGENS"});
    QTest::newRow("codigo") << false << QStringList({"ZETA FERRAGENS", "ALFA TINTAS", "MEIO PARAFUSOS"});
}

// The report is printed to a preview. A hook for "TelaPrevia" saves the preview's document as a
// PDF and closes it, and the text extracted from that PDF is checked for the header, the company
// data, one supplier's phone and CEP, and the chosen order of names.
void TestCadastros::relacao_de_fornecedores_sai_na_ordem_escolhida()
{
    QFETCH(bool, alfabetica);
    QFETCH(QStringList, ordem);
    Ambiente amb;
    // The TTabela is kept so that its shared supplier and company tables can be inspected after
    // the report runs.
    TTabela tabela(amb.logon());
    Executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO', CIDADE = 'CAMPINAS', CNPJ = '11.222.333/0001-81'");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, FONE, CEP) VALUES (1, 'ZETA FERRAGENS', 'SANTOS', '(13) 3222-1111', '11010-000')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (2, 'ALFA TINTAS', 'SOROCABA')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (3, 'MEIO PARAFUSOS', 'ITU')");
    const QString arquivo = amb.raiz() + QStringLiteral("/fornecedores.pdf");
    bool viu = false;
    // The callback runs when a widget registered as "TelaPrevia" opens. It sets `viu` so the test
    // can prove the preview appeared, and rejects the preview so printing does not wait for an
    // operator.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela);
        viu = true;
        QString erro;
        QVERIFY2(tela->documento().gravaPdf(arquivo, &erro), qPrintable(erro));
        tela->reject();
    });
    TFormRelFor f;
    QVERIFY(Formularios::Registrado("TFormRelFor"));
    // Code order is the default; the alphabetical row must click its radio button explicitly.
    QVERIFY(f.Codigo->isChecked());
    f.show();
    if (alfabetica)
        Clica(f.Alfabetica);
    Clica(f.BitBtn2);
    QVERIFY(viu);
    // After printing, the report form is no longer visible.
    QVERIFY(!f.isVisible());
    const QString texto = pdfEmTexto(arquivo);
    for (const char *t : {"Controle de Estoque - Listegem de Fornecedores", "LOJA MODELO", "CAMPINAS",
                          "11.222.333/0001-81", "NOME DO FORNECEDOR", "I.ESTADUAL", "(13) 3222-1111", "11010-000"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    QVERIFY2(texto.indexOf(ordem[0]) < texto.indexOf(ordem[1]) && texto.indexOf(ordem[1]) < texto.indexOf(ordem[2]),
             qPrintable(texto));
    // The shared suppliers are left closed, in code order.
    QVERIFY(!tabela.TabForne.Active());
    QCOMPARE(tabela.TabForne.IndexFieldNames(), QString("CODIGO"));
    QVERIFY(!tabela.TabEmpresa.Active());
}

// Every QLabel on the supplier form is collected. "Endereço" must appear spelled correctly, and no
// label may contain U+00C3, the "Ã" that shows up when UTF-8 accented letters are read as Latin-1.
void TestCadastros::rotulos_do_fornecedor_com_acentos_legiveis()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    TFormForne f;
    QStringList rotulos;
    for (QLabel *l : f.findChildren<QLabel *>())
        rotulos << l->text();
    QVERIFY2(rotulos.contains(QStringLiteral("Endereço")), qPrintable(rotulos.join('|')));
    for (const QString &r : rotulos)
        QVERIFY2(!r.contains(QChar(0xC3)), qPrintable(r));
}


// Each row gives the 0-based grid row clicked, the arrow keys pressed afterwards, and the group
// code then expected in the fields and deleted. Examples: row 0 plus one Down gives code 2, and
// row 2 plus one Up gives code 2.
void TestCadastros::grupo_destacado_e_o_mostrado_e_o_excluido_data()
{
    QTest::addColumn<int>("clicada");
    QTest::addColumn<QList<int>>("teclas");
    QTest::addColumn<int>("apagado");
    QTest::newRow("clique e seta abaixo") << 0 << QList<int>{Qt::Key_Down} << 2;
    QTest::newRow("clique e duas setas") << 0 << QList<int>{Qt::Key_Down, Qt::Key_Down} << 3;
    QTest::newRow("clique na terceira e seta acima") << 2 << QList<int>{Qt::Key_Up} << 2;
}

// The edit fields follow the highlighted grid row, whether it was reached by mouse or by arrow
// keys. "Excluir" (SpeedButton3) asks for confirmation, and with Yes deletes exactly that group,
// leaving 2 of 3.
void TestCadastros::grupo_destacado_e_o_mostrado_e_o_excluido()
{
    QFETCH(int, clicada);
    QFETCH(QList<int>, teclas);
    QFETCH(int, apagado);
    Ambiente amb;
    for (int c = 1; c <= 3; ++c)
        Executa(QStringLiteral("INSERT INTO TIPOS (CODIGO, NOME) VALUES (%1, 'GRUPO %1')").arg(c));
    TFormTipos f;
    Ativa(&f);
    // The click lands on the centre of the cell in column 1 of the chosen row.
    const QRect r = f.DBGrid1->visualRect(f.DBGrid1->model()->index(clicada, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    for (int t : teclas)
        Tecla(f.DBGrid1, Qt::Key(t));
    // Here the code appears unpadded, e.g. "2", since it comes from the grid row rather than from
    // "Novo".
    QCOMPARE(f.Edit1->text(), QString::number(apagado));
    QCOMPARE(f.Edit2->text(), QStringLiteral("GRUPO %1").arg(apagado));
    amb.responde(1);
    Clica(f.SpeedButton3);
    QCOMPARE(amb.textos(), QStringList{"Deseja Excluir Este Registro ?"});
    QCOMPARE(Consulta(QStringLiteral("SELECT COUNT(*) FROM TIPOS WHERE CODIGO = %1").arg(apagado)).toInt(), 0);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TIPOS").toInt(), 2);
}

void TestCadastros::excluir_sem_grupo_mostrado_nao_exclui_nenhum_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("codigo que nenhum grupo tem") << false;
    QTest::newRow("depois de Novo") << true;
}

// After "Novo" or a code no group has, the fields show no stored group: "Excluir" says
// so and deletes none, not the one the grid stands on.
void TestCadastros::excluir_sem_grupo_mostrado_nao_exclui_nenhum()
{
    QFETCH(bool, novo);
    Ambiente amb;
    for (int c = 1; c <= 3; ++c)
        Executa(QStringLiteral("INSERT INTO TIPOS (CODIGO, NOME) VALUES (%1, 'GRUPO %1')").arg(c));
    TFormTipos f;
    Ativa(&f);
    if (novo) {
        // "Novo" proposes 4, one above the highest of 1 to 3.
        Clica(f.SpeedButton1);
        QCOMPARE(f.Edit1->text(), QString("000004"));
    } else {
        // Typing 7 and leaving with Tab shows a code no group has; RegistroAtual then holds no
        // valid id.
        Clica(f.Edit1);
        f.Edit1->selectAll();
        Digita(f.Edit1, "7");
        Tecla(f.Edit1, Qt::Key_Tab);
    }
    QVERIFY(!f.RegistroAtual().isValid());
    amb.responde(1);
    Clica(f.SpeedButton3);
    QCOMPARE(amb.textos(), QStringList{"|    Grupo nao cadastrado    |"});
    // All three groups remain, including the one the grid row still points at.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM TIPOS").toInt(), 3);
}

// A name typed in Edit2 without "Confirme" is written, upper-cased, to the group being left when
// another grid row is clicked. The fields then show the clicked group, which becomes the current
// record, and no message appears.
void TestCadastros::nome_de_grupo_digitado_e_gravado_ao_mudar_de_linha()
{
    Ambiente amb;
    for (int c = 1; c <= 2; ++c)
        Executa(QStringLiteral("INSERT INTO TIPOS (CODIGO, NOME) VALUES (%1, 'GRUPO %1')").arg(c));
    TFormTipos f;
    Ativa(&f);
    f.Edit2->setFocus();
    f.Edit2->selectAll();
    Digita(f.Edit2, "ferragens");
    const QRect r = f.DBGrid1->visualRect(f.DBGrid1->model()->index(1, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(Consulta("SELECT NOME FROM TIPOS WHERE CODIGO = 1").toString(), QString("FERRAGENS"));
    QCOMPARE(f.Edit2->text(), QString("GRUPO 2"));
    // QTRY_COMPARE polls, since the grid's model may show the new name only after later events are
    // processed.
    QTRY_COMPARE(f.DBGrid1->model()->index(0, 1).data().toString(), QString("FERRAGENS"));
    QCOMPARE(f.RegistroAtual(), Consulta("SELECT ID FROM TIPOS WHERE CODIGO = 2"));
    QCOMPARE(amb.textos(), QStringList());
}

// One code belongs to another group and one belongs to none; neither may be renamed or inserted
// when the operator clicks away.
void TestCadastros::codigo_digitado_e_clique_em_outro_grupo_nao_mudam_grupo_nenhum_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::newRow("codigo de outro grupo") << "2";
    QTest::newRow("codigo que nenhum grupo tem") << "9";
}

// The code is what "Confirme" saves under, a choice: typed over and left by a click on
// another group, it renames nothing and inserts nothing.
void TestCadastros::codigo_digitado_e_clique_em_outro_grupo_nao_mudam_grupo_nenhum()
{
    QFETCH(QString, codigo);
    Ambiente amb;
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'BEBIDAS')");
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'CANETAS')");
    Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (3, 'DOCES')");
    TFormTipos f;
    Ativa(&f);
    QCOMPARE(f.Edit2->text(), QString("BEBIDAS"));
    Clica(f.Edit1);
    f.Edit1->selectAll();
    Digita(f.Edit1, codigo);
    const QRect r = f.DBGrid1->visualRect(f.DBGrid1->model()->index(2, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    // After the click, the fields show the clicked group 3, replacing the typed code.
    QCOMPARE(f.Edit1->text(), QString("3"));
    QCOMPARE(f.Edit2->text(), QString("DOCES"));
    QCOMPARE(f.RegistroAtual(), Consulta("SELECT ID FROM TIPOS WHERE CODIGO = 3"));
    // All groups are read directly, ordered by code, to prove that none was renamed or added.
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO"));
    QStringList grupos;
    while (q.next())
        grupos << q.value(0).toString() + ' ' + q.value(1).toString();
    QCOMPARE(grupos, (QStringList{"1 BEBIDAS", "2 CANETAS", "3 DOCES"}));
    QCOMPARE(amb.textos(), QStringList());
}

// Each row gives the button's caption, whether the form should close, and the code expected
// afterwards. "Localizar" expects 000009, matching Sessao.CodRetorno.
void TestCadastros::botoes_do_fornecedor_agem_sem_perguntar_pelo_codigo_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<QString>("codigo");   // shown afterwards
    QTest::newRow("retornar") << "Retornar" << true << "";
    QTest::newRow("primeiro") << "|<" << false << "000004";
    QTest::newRow("ultimo") << ">|" << false << "000009";
    QTest::newRow("localizar") << "Localizar" << false << "000009";
}

// "Novo" leaves the unused code 000010 in the field with the focus. Pressing each button must then
// act straight away, without a "Cadastra?" prompt for that code, and without creating a supplier.
void TestCadastros::botoes_do_fornecedor_agem_sem_perguntar_pelo_codigo()
{
    QFETCH(QString, botao);
    QFETCH(bool, fecha);
    QFETCH(QString, codigo);
    Ambiente amb;
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ATACADO SUL')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (9, 'BAZAR NORTE')");
    TTabela tabela(amb.logon());
    // Registers TFormBuscaFor by name for this test; the "Localizar" row relies on it together
    // with Sessao.CodRetorno.
    RegistraDeTeste("TFormBuscaFor");
    Sessao.CodRetorno = "9";
    TFormForne f;
    Ativa(&f);
    Clica(f.SpeedButton1);   // "Novo": the next code in the field, the focus there
    QCOMPARE(f.Edit1->text(), QString("000010"));
    // QTRY_VERIFY waits, since the focus may reach the code field only after the click's events
    // are processed.
    QTRY_VERIFY(f.Edit1->hasFocus());
    Clica(BotaoComTexto(&f, botao));
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(f.isVisible(), !fecha);
    if (!fecha)
        QCOMPARE(f.Edit1->text(), codigo);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM FORNECEDOR").toInt(), 2);
}

// `outro` is the SET clause another terminal applies to supplier 2. `campo` is the object name of
// the field typed into, and `digitado` is the text typed there. `nome`, `fone` and `cidade` are
// the values expected afterwards. In the last two rows, "f2" upper-cases to F2, the value first
// shown, and must still be written over the other terminal's name.
void TestCadastros::confirme_do_fornecedor_grava_so_o_digitado_e_deixa_o_que_outro_terminal_gravou_data()
{
    QTest::addColumn<QString>("outro");   // what another terminal stores meanwhile
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("fone");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<bool>("seguinte");   // the operator moves to the next supplier before the confirm
    QTest::newRow("telefone de outro terminal, cidade digitada")
        << "FONE = '3333-1234'" << "DBEdit3" << "santos" << "F2" << "3333-1234" << "SANTOS" << false;
    QTest::newRow("nome de outro terminal, telefone digitado")
        << "NOME = 'NOME DO OUTRO'" << "DBEdit8" << "5555" << "NOME DO OUTRO" << "5555" << "" << false;
    QTest::newRow("nome digitado de volta ao que era e gravado")
        << "NOME = 'NOME DO OUTRO'" << "DBEdit1" << "f2" << "F2" << "" << "" << false;
    QTest::newRow("nome digitado de volta e o seguinte mostrado antes do confirme")
        << "NOME = 'NOME DO OUTRO'" << "DBEdit1" << "f2" << "F2" << "" << "" << true;
}

// Supplier 000002 shown; another terminal stores a column meanwhile; the operator types
// over one field and confirms: the typed column is written, the other terminal's stays.
void TestCadastros::confirme_do_fornecedor_grava_so_o_digitado_e_deixa_o_que_outro_terminal_gravou()
{
    QFETCH(QString, outro);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, nome);
    QFETCH(QString, fone);
    QFETCH(QString, cidade);
    QFETCH(bool, seguinte);
    Ambiente amb;
    for (int c : {2, 4})
        Executa(QString("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (%1, 'F%1')").arg(c));
    TFormForne f;
    Ativa(&f);
    QCOMPARE(f.Edit1->text(), QString("000002"));
    // The field is looked up by its object name, so `campo` must match a QLineEdit child of the
    // form.
    auto *e = f.findChild<QLineEdit *>(campo);
    QVERIFY(e);
    e->setFocus();
    QTRY_VERIFY(e->hasFocus());
    e->selectAll();
    Digita(e, digitado);
    {
        OutroTerminal terminal(Logon->Conecta);
        QVERIFY(terminal.aberto());
        Executa(terminal.db(), "UPDATE FORNECEDOR SET " + outro + " WHERE CODIGO = 2");
    }
    // When set, moving to supplier 4 before confirming checks that the pending edit of supplier 2
    // survives navigation and is still written.
    if (seguinte) {
        Clica(f.SpeedButton9);
        QCOMPARE(f.Edit1->text(), QString("000004"));
    }
    Clica(f.BitBtn2);
    QCOMPARE(amb.textos(), QStringList());
    // Only the typed column takes the typed value; the column changed by the other terminal keeps
    // that terminal's value.
    QCOMPARE(Consulta("SELECT NOME FROM FORNECEDOR WHERE CODIGO = 2").toString(), nome);
    QCOMPARE(Consulta("SELECT FONE FROM FORNECEDOR WHERE CODIGO = 2").toString(), fone);
    QCOMPARE(Consulta("SELECT CIDADE FROM FORNECEDOR WHERE CODIGO = 2").toString(), cidade);
    // nobody typed in the address: still NULL
    QVERIFY(Consulta("SELECT ENDERECO FROM FORNECEDOR WHERE CODIGO = 2").isNull());
}

// QTEST_MAIN provides `main`, which creates the application and runs the slots. The moc include is
// needed because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestCadastros)
#include "tst_cadastros.moc"
