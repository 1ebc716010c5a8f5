/*
 * Tests the cheque control form: its filters, edits posted from fields or by grid moves, the purge
 * of settled cheques, the printed report and the link from a cheque to its sale. Rows are inserted
 * straight into CHEQUES over Logon->ComCheque, usually as the three-cheque fixture, before the
 * form opens. The form is then driven by clicks and keys, and the table is read back. Grid rows
 * are compared by the CHEQUE column, found by its header text. CupomDeTeste is registered in place
 * of the sale reprint form, so the map it receives lands in entregue for inspection.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "platform/Campos.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "finance/Cheques.h"
#include "platform/Formulario.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

class TestCheques : public QObject {
    Q_OBJECT
private slots:
    void abertas_e_baixadas_fazem_o_sem_filtro_e_texto_nao_numerico_e_recusado();
    void baixa_digitada_e_confirmada_fica_gravada();
    void excluir_os_baixados_com_nao_e_com_sim_data();
    void excluir_os_baixados_com_nao_e_com_sim();
    void relatorio_soma_os_cheques_do_filtro();
    void venda_do_cheque_pelo_numero_gravado_ou_pelo_documento_data();
    void venda_do_cheque_pelo_numero_gravado_ou_pelo_documento();
    void ver_cupom_abre_o_relatorio_da_venda_com_terminal_caixa_e_numero();
    void grade_mostra_conta_e_cheque_inteiros_e_datas_curtas();
    void cheque_editado_e_gravado_ao_mudar_de_linha();
    void filtro_ou_exclusao_dos_baixados_grava_antes_a_edicao_data();
    void filtro_ou_exclusao_dos_baixados_grava_antes_a_edicao();
    void baixa_digitada_so_com_digitos_e_gravada_ou_recusada_data();
    void baixa_digitada_so_com_digitos_e_gravada_ou_recusada();
    void datas_do_cheque_gravadas_com_o_ano_digitado_ou_como_estavam_data();
    void datas_do_cheque_gravadas_com_o_ano_digitado_ou_como_estavam();
    void confirmar_alteracao_grava_so_o_campo_digitado_data();
    void confirmar_alteracao_grava_so_o_campo_digitado();
};

// Stands in for the sale report: notes what it was handed and closes.
static QVariantMap entregue;
// Registered under "TFormReImpCupom" by one test, so clicking "Ver Cupom de Venda" opens this
// instead of the real report.
class CupomDeTeste : public Formulario {
public:
    using Formulario::Formulario;
    // Overwrites entregue on each call, so after each click it holds only the latest sale's
    // values.
    void Recebe(const QVariantMap &valores) override { entregue = valores; }
    // Queues reject instead of calling it, so the dialog closes once the event loop turns and the
    // test's click returns.
    void showEvent(QShowEvent *) override { QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection); }
};

// Inserts one cheque with account 1234, issuer MARIA, due 2024-03-10 and caixa 5. A null baixa
// binds a typed null QDate, so BAIXA is stored as NULL; otherwise the text must be yyyy-MM-dd.
static void cheque(int banco, int cheque, int codcli, double valor, double juros, const char *baixa,
                   const QString &fatura = "150001", int terminal = 1)
{
    QSqlQuery q(Logon->ComCheque);
    q.prepare("INSERT INTO CHEQUES (BANCO, CONTA, CHEQUE, CODCLI, NOMEEMITENTE, VENCIMENTO, BAIXA, VALOR, JUROS, "
              "FATURA, TERMINAL, CAIXA) VALUES (?, 1234, ?, ?, 'MARIA', '2024-03-10', ?, ?, ?, ?, ?, 5)");
    q.addBindValue(banco);
    q.addBindValue(cheque);
    q.addBindValue(codcli);
    q.addBindValue(baixa ? QVariant(QDate::fromString(baixa, "yyyy-MM-dd")) : QVariant(QMetaType(QMetaType::QDate)));
    q.addBindValue(valor);
    q.addBindValue(juros);
    q.addBindValue(fatura);
    q.addBindValue(terminal);
    QVERIFY(q.exec());
}

// Cheque 101 is open for customer 7, 102 belongs to customer 7 and was settled on 2024-03-11 with
// interest 1, and 103 is open for customer 3.
static void fixture()
{
    cheque(341, 101, 7, 100, 0, nullptr);
    cheque(341, 102, 7, 50.5, 1, "2024-03-11");
    cheque(237, 103, 3, 20, 0, nullptr);
}

// Reads every row's CHEQUE cell as a double and prints it as a whole number, so 101.0 becomes
// "101". Sorting makes the result independent of grid order.
static QStringList numeros(QTableView *g)
{
    QStringList l;
    const int col = [&] {
        for (int c = 0; c < g->model()->columnCount(); ++c)
            if (g->model()->headerData(c, Qt::Horizontal).toString() == "CHEQUE")
                return c;
        return -1;
    }();
    for (int r = 0; r < g->model()->rowCount(); ++r)
        l << QString::number(qint64(g->model()->index(r, col).data().toDouble()));
    l.sort();
    return l;
}

static QRadioButton *opcao(QWidget *f, const QString &texto)
{
    for (QRadioButton *r : f->findChildren<QRadioButton *>())
        if (r->text() == texto)
            return r;
    // qFatal ends the whole test program, not only the current case, when no radio button has that
    // text.
    qFatal("radio missing");
    return nullptr;
}

// Checks the radio button, presses "&F-Filtrar" and returns the sorted cheque numbers the grid
// then shows.
static QStringList filtra(QWidget *f, const QString &item)
{
    Clica(opcao(f, item));
    Clica(BotaoComTexto(f, "&F-Filtrar"));
    return numeros(f->findChild<QTableView *>("DBGrid1"));
}

void TestCheques::abertas_e_baixadas_fazem_o_sem_filtro_e_texto_nao_numerico_e_recusado()
{
    Ambiente amb;
    fixture();
    auto f = Abre("TFormContChe");
    // The customer-code filter is checked when the form opens.
    QVERIFY(opcao(f.get(), "P/Cod do Cliente")->isChecked());
    const QStringList abertas = filtra(f.get(), "Somente Abertas");
    const QStringList baixadas = filtra(f.get(), "Somente Baixadas");
    QCOMPARE(abertas, QStringList({"101", "103"}));
    QCOMPARE(baixadas, QStringList({"102"}));
    // With no filter, the grid shows exactly the open and settled cheques together: 101, 102 and
    // 103.
    QStringList juntas = abertas + baixadas;
    juntas.sort();
    QCOMPARE(filtra(f.get(), "Sem Filtro"), juntas);

    QLineEdit *busca = f->findChild<QLineEdit *>("Edit1");
    busca->setText("7");
    QCOMPARE(filtra(f.get(), "P/Cod do Cliente"), QStringList({"101", "102"}));
    // "abc" is no number, so the bank filter is refused. The grid keeps the customer-7 list and
    // the framed message is raised.
    busca->setText("abc");
    QCOMPARE(filtra(f.get(), "P/Cod do Banco"), QStringList({"101", "102"}));   // the list stays
    QCOMPARE(amb.textos(), QStringList{"|     Informar um dado valido...      |"});
    // DBEdit1 shows the current cheque's bank, 341, as whole digits.
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit1")->text(), QString("341"));   // whole digits
}

void TestCheques::baixa_digitada_e_confirmada_fica_gravada()
{
    Ambiente amb;
    fixture();
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    // Customer 3 sorts before customer 7, so row 0 is cheque 103.
    g->selectRow(0);   // customer 3 first, in customer-code order
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), QString("103"));
    QLineEdit *baixa = f->findChild<QLineEdit *>("DBEdit6");
    baixa->setFocus();
    // Enter steps through the fields; the two empty entries below pass "Valor" and "Juros" without
    // changing them.
    Digita(baixa, "12/03/24", true);
    Digita(QApplication::focusWidget(), "", true);   // "Valor"
    Digita(QApplication::focusWidget(), "", true);   // "Juros" -> confirm
    Clica(BotaoComTexto(f.get(), "&C-Confirmar Alteração"));
    QVERIFY(amb.textos().isEmpty());
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("SELECT BAIXA, VALOR FROM CHEQUES WHERE CHEQUE = 103"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toDate(), QDate(2024, 3, 12));
    // The value was passed over without typing, so it stays 20 while BAIXA takes 2024-03-12.
    QCOMPARE(q.value(1).toDouble(), 20.0);

    // 31/02/24 is not a date, so the confirm is refused with the framed message.
    f->findChild<QLineEdit *>("DBEdit5")->setText("31/02/24");   // no such date
    Clica(BotaoComTexto(f.get(), "&C-Confirmar Alteração"));
    QCOMPARE(amb.textos(), QStringList{"|     Informar um dado valido...      |"});
}

void TestCheques::excluir_os_baixados_com_nao_e_com_sim_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("ficam");
    QTest::newRow("nao exclui nada") << 0 << QStringList({"101", "102", "103"});
    QTest::newRow("sim exclui os baixados") << 1 << QStringList({"101", "103"});
}

// The purge runs from an "open only" list and asks one question with No preselected. Either way
// the grid shows all cheques afterwards: answer 0 keeps 101, 102 and 103, while answer 1 removes
// the settled 102.
void TestCheques::excluir_os_baixados_com_nao_e_com_sim()
{
    QFETCH(int, resposta);
    QFETCH(QStringList, ficam);
    Ambiente amb;
    fixture();
    auto f = Abre("TFormContChe");
    filtra(f.get(), "Somente Abertas");
    amb.responde(resposta);
    Clica(BotaoComTexto(f.get(), "&B-Excluir os Baixados"));
    QCOMPARE(amb.textos(), QStringList{"Deseja Excluir os cheques baixados ?"});
    QCOMPARE(amb.caixas.first().padrao, 1);   // No preselected
    QCOMPARE(numeros(f->findChild<QTableView *>("DBGrid1")), ficam);   // all cheques shown again
}

void TestCheques::relatorio_soma_os_cheques_do_filtro()
{
    Ambiente amb;
    fixture();
    // LinhasCheques fills the rows for customer 7; true means the read succeeded.
    FonteLinhas linhas;
    QVERIFY(LinhasCheques(Logon->ComCheque, linhas, FiltroCheque::Cliente, "7"));
    // The second argument is the header list: shop name, street, city, state and a final "1".
    TFormImpCheque r(linhas, {"CASA DAS FERRAGENS", "RUA A", "CAMPINAS", "SP", "1"});
    QStringList l = r.QuickRep1.Prepara().texto().split('\n');
    for (QString &s : l)
        s = s.simplified();
    QVERIFY(!l.filter("341 1234 101 10/03/24 7 MARIA 100 0").isEmpty());
    QVERIFY(!l.filter("341 1234 102 10/03/24 7 MARIA 50,5 1").isEmpty());
    QVERIFY(l.filter(" 103 ").isEmpty());
    // The totals row: 100 + 50,5 = 150,50 in value, and 0 + 1 = 1,00 in interest; cheque 103
    // belongs to customer 3 and is absent.
    QVERIFY2(l.contains("150,50 1,00"), qPrintable(l.join('\n')));
    QStringList outra = r.QuickRep1.Prepara().texto().split('\n');
    for (QString &s : outra)
        s = s.simplified();
    // The second run, the same figures; its printing time may be the next second.
    const QRegularExpression hora(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    // Clock times are masked in both runs, so the comparison checks only the figures and the
    // layout.
    for (QStringList *t : {&l, &outra})
        t->replaceInStrings(hora, QStringLiteral("hh:mm:ss"));
    QCOMPARE(outra, l);
}

// VendaDoCheque prefers a stored NFISCAL. Without one, it takes the document number without the
// terminal's digits: terminal 1 with "1500012" gives "500012", terminal 12 with "1250001" gives
// "50001", and with no terminal " 77 " is trimmed to "77".
void TestCheques::venda_do_cheque_pelo_numero_gravado_ou_pelo_documento_data()
{
    QTest::addColumn<QVariant>("terminal");
    QTest::addColumn<QVariant>("nfiscal");
    QTest::addColumn<QString>("fatura");
    QTest::addColumn<QString>("venda");
    QTest::newRow("gravado pelo fechamento a prazo") << QVariant(1) << QVariant(50012) << "150001" << "50012";
    QTest::newRow("antigo do terminal 1") << QVariant(1) << QVariant() << "1500012" << "500012";
    QTest::newRow("antigo do terminal 12") << QVariant(12) << QVariant() << "1250001" << "50001";
    QTest::newRow("antigo sem terminal") << QVariant() << QVariant() << " 77 " << "77";
}

void TestCheques::venda_do_cheque_pelo_numero_gravado_ou_pelo_documento()
{
    QFETCH(QVariant, terminal);
    QFETCH(QVariant, nfiscal);
    QFETCH(QString, fatura);
    QFETCH(QString, venda);
    const VendaCheque v = VendaDoCheque(terminal, 5, nfiscal, fatura);
    QCOMPARE(v.nfiscal, venda);
    QCOMPARE(v.caixa, 5);
    // A null terminal converts to 0, so the last row expects terminal 0 in the result.
    QCOMPARE(v.terminal, terminal.toInt());
}

void TestCheques::ver_cupom_abre_o_relatorio_da_venda_com_terminal_caixa_e_numero()
{
    Ambiente amb;
    cheque(341, 101, 7, 100, 0, nullptr, "1250001", 12);
    // Runs while cheque 101 is the only row, so only it gets NFISCAL 50017; the two inserts after
    // it keep NFISCAL NULL.
    Executa(Logon->ComCheque, "UPDATE CHEQUES SET NFISCAL = 50017");
    cheque(341, 102, 8, 100, 0, nullptr, "1250001", 12);   // an older one, without the number
    cheque(341, 103, 9, 100, 0, nullptr, "12A0001", 12);   // older still: no number after the terminal
    Formularios::Registra("TFormReImpCupom", [](QWidget *pai) -> QDialog * { return new CupomDeTeste(pai); });
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    QPushButton *ver = BotaoComTexto(f.get(), "Ver Cupom de Venda");
    // The button is enabled once the grid holds cheques.
    QVERIFY(ver->isEnabled());
    // Rows follow customer code: 7, 8 and 9, that is, cheques 101, 102 and 103.
    g->selectRow(0);
    Clica(ver);
    QCOMPARE(entregue.value("terminal").toInt(), 12);
    QCOMPARE(entregue.value("caixa").toInt(), 5);
    QCOMPARE(entregue.value("nfiscal").toLongLong(), 50017);
    QCOMPARE(entregue.value("cliente").toString(), QString("MARIA"));
    QCOMPARE(entregue.value("cupom").toString(), QString("1250001"));
    g->selectRow(1);
    Clica(ver);
    // No stored number, so terminal 12 is stripped from "1250001", leaving 50001; cupom keeps the
    // whole document.
    QCOMPARE(entregue.value("nfiscal").toLongLong(), 50001);
    QCOMPARE(entregue.value("cupom").toString(), QString("1250001"));
    // The remainder goes as the text it is, for the report to refuse; never as number 0.
    g->selectRow(2);
    Clica(ver);
    QCOMPARE(entregue.value("nfiscal"), QVariant(QString("A0001")));
    QCOMPARE(entregue.value("cupom").toString(), QString("12A0001"));
}

// Finds a grid column by its header text; gives -1 when no header matches.
static int coluna(QTableView *g, const QString &nome)
{
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->model()->headerData(c, Qt::Horizontal).toString() == nome)
            return c;
    return -1;
}

// One cheque with a seven-digit account and cheque number. The grid must show both without
// decimals or grouping, the due date as dd/MM/yy, and 50.5 with a decimal comma.
void TestCheques::grade_mostra_conta_e_cheque_inteiros_e_datas_curtas()
{
    Ambiente amb;
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("INSERT INTO CHEQUES (BANCO, CONTA, CHEQUE, CODCLI, NOMEEMITENTE, VENCIMENTO, VALOR) "
                   "VALUES (341, 1234567, 7654321, 1, 'MARIA', '2026-12-16', 50.5)"));
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    QCOMPARE(g->model()->rowCount(), 1);
    QCOMPARE(Campos::TextoDaCelula(g, 0, coluna(g, "CONTA")), QString("1234567"));
    QCOMPARE(Campos::TextoDaCelula(g, 0, coluna(g, "CHEQUE")), QString("7654321"));
    QCOMPARE(Campos::TextoDaCelula(g, 0, coluna(g, "VENCIMENTO")), QString("16/12/26"));
    QCOMPARE(Campos::TextoDaCelula(g, 0, coluna(g, "VALOR")), QString("50,5"));
}

void TestCheques::cheque_editado_e_gravado_ao_mudar_de_linha()
{
    Ambiente amb;
    fixture();
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    g->selectRow(0);
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), QString("103"));
    QLineEdit *valor = f->findChild<QLineEdit *>("DBEdit7");
    valor->setFocus();
    valor->selectAll();
    // Typed over the selected value without Enter; only the grid move below posts it.
    Digita(valor, "25,5");
    // A move in the grid posts the edit; the fields then show the next cheque.
    g->setFocus();
    Tecla(g, Qt::Key_Down);
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("SELECT VALOR FROM CHEQUES WHERE CHEQUE = 103") && q.next());
    QCOMPARE(q.value(0).toDouble(), 25.5);
    // Ends the read so the open query does not hold the row while the form writes it again.
    q.finish();
    // The grid is reloaded after the post, so row 0 shows the new value 25,5 once events are
    // processed.
    QTRY_COMPARE(Campos::TextoDaCelula(g, 0, coluna(g, "VALOR")), QString("25,5"));   // the list read again
    // Read fresh on each poll, because the grid model changes when it is reloaded.
    const auto segundo = [&] { return QString::number(qint64(g->model()->index(1, coluna(g, "CHEQUE")).data().toDouble())); };
    QTRY_COMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), segundo());
    QCOMPARE(g->selectionModel()->selectedRows().value(0).row(), 1);
    QVERIFY(amb.textos().isEmpty());
    // An edit that does not read keeps the grid on its cheque.
    f->findChild<QLineEdit *>("DBEdit5")->setText("31/02/24");
    Tecla(g, Qt::Key_Down);
    QCOMPARE(amb.textos(), QStringList{"|     Informar um dado valido...      |"});
    // The refused move leaves the grid, its selection and the fields on row 1.
    QTRY_COMPARE(Campos::LinhaAtual(g), 1);
    QCOMPARE(g->selectionModel()->selectedRows().value(0).row(), 1);
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), segundo());
}

// Columns: the button pressed, the issuer expected to be stored for cheque 103 (empty: MARIA
// kept), and the expected boxes.
void TestCheques::filtro_ou_exclusao_dos_baixados_grava_antes_a_edicao_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("emitente");
    QTest::addColumn<QStringList>("caixas");
    QTest::newRow("filtrar") << "&F-Filtrar" << "JOANA" << QStringList();
    QTest::newRow("excluir os baixados") << "&B-Excluir os Baixados" << "JOANA"
                                         << QStringList{"Deseja Excluir os cheques baixados ?"};
    // A value that does not read stops the button: the message, and what was typed stays.
    QTest::newRow("vencimento que nao le") << "&F-Filtrar" << "" << QStringList{"|     Informar um dado valido...      |"};
}

// An edit pending on cheque 103 must be posted before "Filtrar" or the purge rebuilds the list.
// When the edit holds an invalid date, the button stops with the message and both typed fields
// keep their text.
void TestCheques::filtro_ou_exclusao_dos_baixados_grava_antes_a_edicao()
{
    QFETCH(QString, botao);
    QFETCH(QString, emitente);
    QFETCH(QStringList, caixas);
    Ambiente amb;
    fixture();
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), QString("103"));
    QLineEdit *nome = f->findChild<QLineEdit *>("DBEdit4");
    nome->setFocus();
    nome->selectAll();
    Digita(nome, "joana");
    if (emitente.isEmpty()) {
        QLineEdit *vencimento = f->findChild<QLineEdit *>("DBEdit5");
        vencimento->setFocus();
        vencimento->selectAll();
        Digita(vencimento, "31/02/24");
    }
    // Filters on customer 3, whose only cheque is 103, so row 0 of the refreshed grid is the
    // edited cheque.
    Digita(f->findChild<QLineEdit *>("Edit1"), "3");   // the customer of that cheque
    QPushButton *b = BotaoComTexto(f.get(), botao);
    // Answers No to the purge question, so only the posted edit changes the table.
    amb.responde(0);   // no purge
    Clica(b);
    QCOMPARE(amb.textos(), caixas);
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("SELECT NOMEEMITENTE FROM CHEQUES WHERE CHEQUE = 103") && q.next());
    QCOMPARE(q.value(0).toString(), emitente.isEmpty() ? QString("MARIA") : emitente);
    q.finish();
    if (emitente.isEmpty()) {
        QCOMPARE(nome->text(), QString("JOANA"));
        QCOMPARE(f->findChild<QLineEdit *>("DBEdit5")->text(), QString("31/02/24"));
    } else {
        QCOMPARE(Campos::TextoDaCelula(g, 0, coluna(g, "NOMEEMITENTE")), emitente);
    }
}

// With cheque 102 settled on 2024-03-11, six digits read as ddMMyy store 2024-03-12. A one-digit
// year or no year at all is refused, keeping 2024-03-11.
void TestCheques::baixa_digitada_so_com_digitos_e_gravada_ou_recusada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("gravada");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("seis digitos") << "120324" << QDate(2024, 3, 12) << QStringList();
    QTest::newRow("ano de um digito") << "12/03/2" << QDate(2024, 3, 11)
                                      << QStringList{"|     Informar um dado valido...      |"};
    QTest::newRow("sem o ano") << "1203" << QDate(2024, 3, 11) << QStringList{"|     Informar um dado valido...      |"};
}

// The settled cheque's "Baixa": a click on its row and in the field, Ctrl+A, Delete, the
// digits, then "&C-Confirmar Alteração".
void TestCheques::baixa_digitada_so_com_digitos_e_gravada_ou_recusada()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, gravada);
    QFETCH(QStringList, mensagens);
    Ambiente amb;
    fixture();
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    // The row is found by value, so the test does not depend on the grid's order.
    int linha = -1;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, coluna(g, "CHEQUE")).data().toInt() == 102)
            linha = r;
    QVERIFY(linha >= 0);
    // Clicks the centre of the row's first cell, as a user would, to make cheque 102 the current
    // one.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 0)).center());
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), QString("102"));
    QLineEdit *baixa = f->findChild<QLineEdit *>("DBEdit6");
    QCOMPARE(baixa->text(), QString("11/03/24"));
    QTest::mouseClick(baixa, Qt::LeftButton);
    QTest::keyClick(baixa, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(baixa, Qt::Key_Delete);
    QTest::keyClicks(baixa, digitado);
    QTest::mouseClick(BotaoComTexto(f.get(), "&C-Confirmar Alteração"), Qt::LeftButton);
    QCOMPARE(amb.textos(), mensagens);
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("SELECT BAIXA FROM CHEQUES WHERE CHEQUE = 102") && q.next());
    QCOMPARE(q.value(0).toDate(), gravada);
}

void TestCheques::datas_do_cheque_gravadas_com_o_ano_digitado_ou_como_estavam_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QDate>("baixa");
    // Expected values when the field typed over leaves a date alone: due 1970-05-05, settled
    // 2024-03-11.
    const QDate venc(1970, 5, 5), baixa(2024, 3, 11);
    QTest::newRow("vencimento com o ano inteiro") << "DBEdit5" << "10/06/2027" << QDate(2027, 6, 10) << baixa;
    QTest::newRow("vencimento em oito digitos") << "DBEdit5" << "10062027" << QDate(2027, 6, 10) << baixa;
    // With the date fixed at 15/06/2026, "100627" is read as 10/06/2027.
    QTest::newRow("vencimento em seis digitos") << "DBEdit5" << "100627" << QDate(2027, 6, 10) << baixa;
    QTest::newRow("baixa de outro seculo") << "DBEdit6" << "10/06/1975" << venc << QDate(1975, 6, 10);
    // Only the interest changes, so both dates must be stored as they were read.
    QTest::newRow("so os juros mudam") << "DBEdit8" << "2" << venc << baixa;
}

// Cheque 102, due 05/05/1970 and settled 11/03/24: one field typed over, then
// "&C-Confirmar Alteração"; the date not typed over stays as it was.
void TestCheques::datas_do_cheque_gravadas_com_o_ano_digitado_ou_como_estavam()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QDate, vencimento);
    QFETCH(QDate, baixa);
    Ambiente amb;
    amb.fixaData(QDate(2026, 6, 15));
    fixture();
    // The due date is set to 1970, which the field shows with its full year. A rewrite of the
    // untouched field would expose any loss of the century.
    Executa(Logon->ComCheque, "UPDATE CHEQUES SET VENCIMENTO = '1970-05-05' WHERE CHEQUE = 102");
    auto f = Abre("TFormContChe");
    QTableView *g = f->findChild<QTableView *>("DBGrid1");
    int linha = -1;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        if (g->model()->index(r, coluna(g, "CHEQUE")).data().toInt() == 102)
            linha = r;
    QVERIFY(linha >= 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha, 0)).center());
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit5")->text(), QString("05/05/1970"));
    QLineEdit *e = f->findChild<QLineEdit *>(campo);
    QTest::mouseClick(e, Qt::LeftButton);
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, digitado);
    QTest::mouseClick(BotaoComTexto(f.get(), "&C-Confirmar Alteração"), Qt::LeftButton);
    QCOMPARE(amb.textos(), QStringList());
    QSqlQuery q(Logon->ComCheque);
    QVERIFY(q.exec("SELECT VENCIMENTO, BAIXA FROM CHEQUES WHERE CHEQUE = 102") && q.next());
    QCOMPARE(q.value(0).toDate(), vencimento);
    QCOMPARE(q.value(1).toDate(), baixa);
}

// Columns: the field typed over, its text, SQL run by another terminal, and four columns after the
// confirm, joined by '|' with '-' for NULL.
void TestCheques::confirmar_alteracao_grava_so_o_campo_digitado_data()
{
    QTest::addColumn<QString>("campo");   // the field typed over (empty: none)
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("outro");   // another terminal's change after the show
    QTest::addColumn<QString>("depois");  // NOMEEMITENTE, VALOR, JUROS, VENCIMENTO after the confirm
    // Nothing typed: NULL issuer and interest stay NULL, and the value keeps all three decimals,
    // 1234.567.
    QTest::newRow("juros e emitente nulos intocados") << "" << "" << "" << "-|1234.567|-|2024-03-10";
    QTest::newRow("juros digitado") << "DBEdit8" << "2,5" << "" << "-|1234.567|2.5|2024-03-10";
    QTest::newRow("valor do outro terminal fica")
        << "DBEdit8" << "1" << "UPDATE CHEQUES SET VALOR = 77" << "-|77|1|2024-03-10";
    QTest::newRow("vencimento do outro terminal fica")
        << "DBEdit8" << "1" << "UPDATE CHEQUES SET VENCIMENTO = '2025-01-02'" << "-|1234.567|1|2025-01-02";
    // Typing the shown date back counts as an edit, so it overwrites the other terminal's
    // 2025-01-02 with 2024-03-10.
    QTest::newRow("vencimento digitado de volta ao mostrado e gravado")
        << "DBEdit5" << "10/03/24" << "UPDATE CHEQUES SET VENCIMENTO = '2025-01-02'" << "-|1234.567|-|2024-03-10";
}

// A cheque taken at a sale holds no interest (NULL) and may hold no issuer's name:
// "&C-Confirmar Alteração" writes the fields typed over only, so those stay NULL, and
// another terminal's change to an untouched column stays.
void TestCheques::confirmar_alteracao_grava_so_o_campo_digitado()
{
    QFETCH(QString, campo); QFETCH(QString, texto); QFETCH(QString, outro); QFETCH(QString, depois);
    Ambiente amb;
    Executa(Logon->ComCheque, "INSERT INTO CHEQUES (BANCO, CONTA, CHEQUE, CODCLI, VENCIMENTO, VALOR, FATURA, TERMINAL, "
                              "CAIXA) VALUES (341, 1234, 101, 7, '2024-03-10', 1234.567, '150001', 1, 5)");
    auto f = Abre("TFormContChe");
    QCOMPARE(f->findChild<QLineEdit *>("DBEdit3")->text(), QString("101"));
    // Null when the row types nothing, so the confirm runs with no field touched.
    QLineEdit *e = campo.isEmpty() ? nullptr : f->findChild<QLineEdit *>(campo);
    // The field is clicked before the other terminal's change and typed into after it, so the
    // form's copy of the row is stale when the edit is made.
    if (e)
        Clica(e);
    if (!outro.isEmpty()) {
        OutroTerminal t(Logon->ComCheque);
        Executa(t.db(), outro);
    }
    if (e) {
        e->selectAll();
        Digita(e, texto);
    }
    Clica(BotaoComTexto(f.get(), "&C-Confirmar Alteração"));
    QCOMPARE(amb.textos(), QStringList());
    QStringList valores;
    for (const char *c : {"NOMEEMITENTE", "VALOR", "JUROS", "VENCIMENTO"}) {
        QSqlQuery q(Logon->ComCheque);
        // The table holds only cheque 101, so no WHERE clause is needed.
        QVERIFY(q.exec(QStringLiteral("SELECT %1 FROM CHEQUES").arg(QLatin1String(c))) && q.next());
        valores << (q.value(0).isNull() ? QStringLiteral("-") : q.value(0).toString());
    }
    QCOMPARE(valores.join('|'), depois);
}

QTEST_MAIN(TestCheques)
#include "tst_cheques.moc"
