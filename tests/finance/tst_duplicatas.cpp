/*
 * Drives TFormCadDup (lookup, interest panel, settlement by F6 and F7, receipt), TFormBusDup
 * (title search) and TFormCR (settling several titles of one customer) through simulated keys and
 * clicks. Each test then checks RECARQ columns, the message-box texts and the receipt file.
 * prepara fixes the clock, the session's operator, terminal and company, a daily interest rate,
 * the receipt settings and the cash drawer; most tests call it right after building Ambiente and
 * before any form opens. amb.responde sets the answer later boxes receive and amb.textos returns
 * the box texts recorded so far, so an answer must be set before the key that raises its box.
 */
#include "Apoio.h"
#include "Filho.h"
#include "Ambiente.h"
#include "ServidorTeste.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBusca.h"
#include "platform/Mensagens.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QPlainTextEdit>
#include <QtTest>

class TestDuplicatas : public QObject {
    Q_OBJECT
private slots:
    void titulo_vencido_mostra_juros_e_baixa_total_imprime_recibo_na_porta();
    void recibo_sem_configuracao_nem_impressora_abre_na_previa();
    void titulo_baixado_por_outro_terminal_depois_da_leitura_nao_e_baixado_de_novo();
    void busca_de_duplicatas_filtra_por_tipo_e_situacao();
    void f7_sem_baixa_escreve_o_valor_inicial_so_quando_falta_data();
    void f7_sem_baixa_escreve_o_valor_inicial_so_quando_falta();
    void titulo_localizado_nao_toma_o_que_a_confirmacao_nao_grava();
    void lote_de_dez_e_vinte_centavos_recebido_com_trinta_e_aceito();
    void lote_le_a_data_da_baixa_digitada_so_com_digitos_data();
    void lote_le_a_data_da_baixa_digitada_so_com_digitos();
    void baixa_com_data_pela_metade_avisa_e_mantem_o_titulo_data();
    void baixa_com_data_pela_metade_avisa_e_mantem_o_titulo();
    void baixa_digitada_depois_do_clique_no_fim_da_data_nao_entra_no_ano_data();
    void baixa_digitada_depois_do_clique_no_fim_da_data_nao_entra_no_ano();
    void datas_do_titulo_localizado_nao_tomam_digitacao_que_se_perderia();
    void painel_de_juros_e_do_titulo_digitado_depois_de_uma_baixa_data();
    void painel_de_juros_e_do_titulo_digitado_depois_de_uma_baixa();
    void titulo_localizado_guarda_datas_e_cliente_e_parece_so_leitura();
    void busca_f9_com_o_servidor_fora_avisa_e_nao_esvazia();
    void tipo_escolhido_com_as_setas_e_f7_com_a_lista_em_foco_e_gravado();
};

// The fixed "today" is 2026-03-20. The titles from titulo fall due on 2026-03-10, which makes them
// ten days late.
static const QDate hoje(2026, 3, 20);

static void prepara(Ambiente &amb)
{
    // The forms see this moment as now, so the receipt stamp reads 20/03/26-14:05:09.
    amb.fixaData(hoje, QTime(14, 5, 9));
    Sessao.NomeOperador = "ANA";
    Sessao.NumTerminal = 2;
    Sessao.Terminal = "02";
    Sessao.NomeEmpresa = "CASA DAS FERRAGENS";
    Sessao.EnderecoEmpresa = "RUA DAS FLORES, 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
    // The rate is 0,33 per day. Ten days late give 3,30%, and 3,30% of 200 gives the 6,60 shown in
    // the panel.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("Juros.INI"), {"0,33"}));
    // Cupom.INI gets 16 lines, and only entries 8, 9, 10 and 14 are filled. The first test finds
    // the receipt as recibo.txt under amb.raiz(), so the path at index 14 ends up inside the test
    // root.
    QStringList cupom(16);
    cupom[8] = "1";
    cupom[9] = "Informa porta";
    cupom[10] = "7";
    cupom[14] = "C:\\recibo.txt";
    amb.gravaDados("Cupom.INI", cupom);
    QSqlQuery l(amb.logon()->ConLocal);
    // The cash number is set on the local connection. The settled titles later carry it in
    // CAIXABAIXA as 12.
    QVERIFY(l.exec("UPDATE CONTCAIXA SET CAIXA = 12"));
}

// Inserts an open title issued 2026-02-18, due 2026-03-10, from terminal 3 and cash 5, and returns
// its ID through RETURNING. qFatal is used because QVERIFY cannot return from a function that
// returns int.
static int titulo(QSqlDatabase db, const QString &dup, double valor, int codigo = 7)
{
    QSqlQuery q(db);
    q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, TERMINAL, CAIXA, NFISCAL) "
              "VALUES (GEN_ID(RECARQ,1), ?, ?, 'MARIA DA SILVA', '2026-02-18', '2026-03-10', ?, 3, 5, 501) RETURNING ID");
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(valor);
    if (!q.exec() || !q.next())
        qFatal("insert failed");
    return q.value(0).toInt();
}

// Gives the field focus and selects its text, so the keys typed replace the old text instead of
// adding to it.
static void redigita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

void TestDuplicatas::titulo_vencido_mostra_juros_e_baixa_total_imprime_recibo_na_porta()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000001", 200);
    auto f = Abre("TFormCadDup");
    // Edit9 shows the daily rate read from Juros.INI.
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit9")->text(), QString("0,33"));
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000001", true);
    // The panel for a title ten days late is 10 days, 10 × 0,33 = 3,30%, and 6,60 on the 200,00
    // balance.
    QCOMPARE(filho<QLabel>(f.get(), "Label18")->text(), QString("  10 D/Venc."));
    QCOMPARE(filho<QLabel>(f.get(), "Label19")->text(), QString("Tx total    3,30%"));
    QCOMPARE(filho<QLabel>(f.get(), "Label20")->text(), QString("        6,60"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("200,00"));

    // F6 puts today's date in the settlement field MaskEdit3, and F7 confirms the settlement.
    Tecla(QApplication::focusWidget(), Qt::Key_F6);
    QCOMPARE(filho<QLineEdit>(f.get(), "MaskEdit3")->text(), QString("20/03/26"));
    // The interest is typed with a decimal point, "6.6", and is taken as 6,60.
    redigita(filho<QLineEdit>(f.get(), "Edit5"), "6.6");
    // The answer 1 accepts the receipt question that F7 raises.
    amb.responde(1);
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir Recibo do pagamento?"});

    // A full settlement writes today as BAIXA and 6,60 as interest, and sets VALOR1, VALOR2 and
    // VALOR3 to 200. The cash 12 and terminal 2 come from the session, while the title's own
    // TERMINAL 3 is kept.
    QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), hoje);
    QCOMPARE(ColunaTitulo(db, id, "VALOR").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR1").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR2").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR3").toDouble(), 200.0);
    QCOMPARE(ColunaTitulo(db, id, "JUROS").toDouble(), 6.6);
    QCOMPARE(ColunaTitulo(db, id, "CAIXABAIXA").toInt(), 12);
    QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 2);
    QCOMPARE(ColunaTitulo(db, id, "TERMINAL").toInt(), 3);

    QFile porta(amb.raiz() + "/recibo.txt");
    QVERIFY(porta.open(QIODevice::ReadOnly));
    // The receipt lines end in CRLF. The stamp joins the fixed date and time with cash 12 and
    // terminal 2, and TOTAL is 200,00 plus the 6,60 interest.
    const QByteArray esperado =
        "RECIBO DE PAGAMENTO\r\n"
        "CASA DAS FERRAGENS\r\n"
        "RUA DAS FLORES, 10\r\n"
        "CAMPINAS  -  SP\r\n"
        "CNPJ 12.345.678/0001-90\r\n"
        "\r\n"
        "Cliente:MARIA DA SILVA\r\n"
        "20/03/26-14:05:09 CX:12 Term:2\r\n"
        "=================================\r\n"
        "TITULO....: 01.000000001\r\n"
        "EMISSAO...: 18/02/26\r\n"
        "VENCIMENTO: 10/03/26\r\n"
        "PAGAMENTO.: 20/03/26\r\n"
        "VALOR.....: 200,00\r\n"
        "JUROS.....: 6,60\r\n"
        "TOTAL.....: 206,60\r\n"
        "=================================\r\n"
        "\r\n"
        "\r\n"
        "DATA/LOCAL ---------------------------\r\n"
        "\r\n"
        "\r\n"
        "ASS CAIXA ------------------------\r\n"
        "\r\n";
    QCOMPARE(porta.readAll(), esperado);
    // The number field is emptied after the settlement, ready for the next title.
    QCOMPARE(numero->text(), QString());
}

// A new shop: no receipt settings yet and no printer on the station. The receipt asked
// for comes up in the preview.
void TestDuplicatas::recibo_sem_configuracao_nem_impressora_abre_na_previa()
{
    Ambiente amb;
    prepara(amb);
    // Removing Cupom.INI leaves the receipt with no settings to print by.
    QVERIFY(QFile::remove(amb.dados() + "/Cupom.INI"));
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000001", 200);
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000001", true);
    Tecla(QApplication::focusWidget(), Qt::Key_F6);
    QStringList previa;
    // The callback runs when the next TFormVisao opens: it reads the preview text line by line and
    // closes the preview, so the F7 below can return.
    AoAbrir("TFormVisao", [&](QWidget *w) {
        previa = w->findChild<QPlainTextEdit *>("impzorvi")->toPlainText().split('\n');
        static_cast<QDialog *>(w)->close();
    }, 20000);
    amb.responde(1);
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    // No spooler on the station: the box says so, naming the default printer it would take.
    QCOMPARE(amb.textos(), QStringList({"Deseja Imprimir Recibo do pagamento?",
                                        " Impressora nao localizada  \nO serviço de impressão não respondeu: nada foi "
                                        "impresso na impressora padrão. Confira se o serviço está no ar e tente de "
                                        "novo."}));
    // The settlement is recorded even though printing failed; only the receipt went to the
    // preview.
    QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), hoje);
    QVERIFY(previa.size() > 10);
    QCOMPARE(previa.first().trimmed(), QString("RECIBO DE PAGAMENTO"));
    QVERIFY(previa.contains("TITULO....: 01.000000001"));
}

void TestDuplicatas::titulo_baixado_por_outro_terminal_depois_da_leitura_nao_e_baixado_de_novo()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000002", 80);
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000002", true);
    // Another terminal takes a payment of the same title meanwhile.
    QSqlQuery q(db);
    // The row changes after the form has read it, as a payment taken at terminal 5 would change
    // it.
    QVERIFY(q.exec(QString("UPDATE RECARQ SET VALOR2 = 30, VALOR = 50, TERMINALBAIXA = 5 WHERE ID = %1").arg(id)));
    Tecla(QApplication::focusWidget(), Qt::Key_F6);
    amb.responde(1);
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    // F7 refuses with this box, instead of settling from the values the form read earlier.
    QCOMPARE(amb.textos(), QStringList{"|          Titulo ja Baixado             |"});
    // The other terminal's values stay as they were, BAIXA stays null and no receipt file is
    // written.
    QCOMPARE(ColunaTitulo(db, id, "VALOR2").toDouble(), 30.0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR").toDouble(), 50.0);
    QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 5);
    QVERIFY(ColunaTitulo(db, id, "BAIXA").isNull());
    QVERIFY(!QFile::exists(amb.raiz() + "/recibo.txt"));
}

void TestDuplicatas::f7_sem_baixa_escreve_o_valor_inicial_so_quando_falta_data()
{
    QTest::addColumn<QVariant>("valor1");
    QTest::addColumn<double>("depois");
    QTest::addColumn<bool>("escreve");
    // VALOR1 is bound as a typed null, as zero, or as 250. The first two count as missing and take
    // the 200 balance; 250 is kept.
    QTest::newRow("sem valor inicial") << QVariant(QMetaType(QMetaType::Double)) << 200.0 << true;
    QTest::newRow("valor inicial zero") << QVariant(0.0) << 200.0 << true;
    QTest::newRow("com valor inicial") << QVariant(250.0) << 250.0 << false;
}

// F7 on a title shown, no settlement asked: its first value is taken from its balance
// when it has none, and a title that has one is only read, nothing written.
void TestDuplicatas::f7_sem_baixa_escreve_o_valor_inicial_so_quando_falta()
{
    QFETCH(QVariant, valor1);
    QFETCH(double, depois);
    QFETCH(bool, escreve);
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    int id = 0;
    {
        QSqlQuery q(db);
        q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, VALOR1, TERMINAL, CAIXA) "
                  "VALUES (GEN_ID(RECARQ,1), '01.000000003', 7, 'MARIA DA SILVA', '2026-02-18', '2026-03-10', 200, ?, 3, "
                  "5) RETURNING ID");
        q.addBindValue(valor1);
        QVERIFY(q.exec() && q.next());
        id = q.value(0).toInt();
    }
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000003", true);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("200,00"));
    // A write counter read before and after F7 shows whether the database was written at all.
    const qint64 antes = PaginasEscritas(db);
    QVERIFY(antes >= 0);
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    const qint64 escritas = PaginasEscritas(db) - antes;
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(numero->text(), QString());
    // Zero writes are required only where nothing should change. In the other rows the write of
    // VALOR1 is expected.
    if (!escreve)
        QCOMPARE(escritas, 0);
    QCOMPARE(ColunaTitulo(db, id, "VALOR1").toDouble(), depois);
    QVERIFY(ColunaTitulo(db, id, "BAIXA").isNull());
}

// A title on file is settled, never changed otherwise: its customer, dates, type, bank
// and salesperson take no typing while it is shown, so nothing typed there is dropped
// without a word; a number not on file, to be registered, has them typed again.
void TestDuplicatas::titulo_localizado_nao_toma_o_que_a_confirmacao_nao_grava()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000004", 200);
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    QLineEdit *vencimento = filho<QLineEdit>(f.get(), "MaskEdit2");
    numero->setFocus();
    Digita(numero, "01.000000004", true);
    QCOMPARE(vencimento->text(), QString("10/03/26"));
    // Typing a new due date into the read-only field leaves the date shown unchanged.
    redigita(vencimento, "10061987");
    QCOMPARE(vencimento->text(), QString("10/03/26"));
    for (const char *nome : {"Edit2", "Edit3", "MaskEdit1", "MaskEdit2", "Edit6", "Edit7", "Edit8"})
        QVERIFY2(filho<QLineEdit>(f.get(), nome)->isReadOnly(), nome);
    // F7 with no F6 settles nothing, and the due date on file is still the original.
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(ColunaTitulo(db, id, "VENCIMENTO").toDate(), QDate(2026, 3, 10));
    // a number not on file: registered with what is typed
    amb.responde(1);
    numero->setFocus();
    Digita(numero, "01.000000005", true);
    QVERIFY(!vencimento->isReadOnly());
    QVERIFY(!filho<QLineEdit>(f.get(), "Edit2")->isReadOnly());
}

void TestDuplicatas::busca_de_duplicatas_filtra_por_tipo_e_situacao()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    QSqlQuery q(db);
    // Three titles: two open ones with different customer names containing SILVA, and one settled
    // title for code 8.
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR) VALUES (1, 'A1', 7, 'MARIA SILVA', '2026-03-05', 10)"));
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR) VALUES (2, 'A2', 7, 'ANA SILVA', '2026-03-01', 20)"));
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VALOR, BAIXA) VALUES (3, 'A3', 8, 'JOAO SILVA', '2026-02-01', 30, '2026-03-03')"));
    auto f = Abre("TFormBusDup");
    // Finds a radio button by its caption. qFatal ends the run when the caption is missing,
    // because QVERIFY cannot return a pointer.
    auto radio = [&f](const QString &texto) {
        for (QRadioButton *r : f->findChildren<QRadioButton *>())
            if (r->text() == texto)
                return r;
        qFatal("radio missing");
        return static_cast<QRadioButton *>(nullptr);
    };
    QVERIFY(radio("0-Duplicata")->isChecked());
    QVERIFY(radio("0-Em Aberto")->isChecked());
    QLineEdit *texto = filho<QLineEdit>(f.get(), "Edit1");
    // The search text shows in upper case although it was typed in lower case.
    redigita(texto, "silva");
    QCOMPARE(texto->text(), QString("SILVA"));
    Clica(radio("2-Nome do cliente"));
    Clica(BotaoComTexto(f.get(), "Filtrar"));
    QTableView *grade = filho<QTableView>(f.get(), "DBGrid1");
    // The name filter with "Em Aberto" leaves out the settled A3, so only A1 and A2 are listed.
    QCOMPARE(grade->model()->rowCount(), 2);
    // Enter on the grid hides the search and leaves A2 in Sessao.DuplicataRetorno.
    Tecla(grade, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(Sessao.DuplicataRetorno, QString("A2"));

    f->show();
    Clica(radio("2-Todas"));
    Clica(BotaoComTexto(f.get(), "Filtrar"));
    QCOMPARE(grade->model()->rowCount(), 3);
    Clica(radio("1-Cod. Cliente"));
    Clica(radio("1-Pagas"));
    Clica(BotaoComTexto(f.get(), "Filtrar"));
    // With "Cod. Cliente" chosen, the text SILVA is not a valid code, so the filter only warns.
    QCOMPARE(amb.textos(), QStringList{"|     Informar um dado valido...      |"});
    redigita(texto, "8");
    Clica(BotaoComTexto(f.get(), "Filtrar"));
    QCOMPARE(grade->model()->rowCount(), 1);
    // Closing with reject still leaves A3, the one row the grid showed, in DuplicataRetorno.
    f->reject();
    QCOMPARE(Sessao.DuplicataRetorno, QString("A3"));
}

void TestDuplicatas::lote_de_dez_e_vinte_centavos_recebido_com_trinta_e_aceito()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    // Two titles of 0,10 and 0,20 for customer 9.
    const int a = titulo(db, "L1", 0.10, 9);
    const int b = titulo(db, "L2", 0.20, 9);
    auto f = Abre("TFormCR");
    QLineEdit *codigo = filho<QLineEdit>(f.get(), "Edit1");
    redigita(codigo, "9");
    QTest::keyClick(codigo, Qt::Key_Return);
    QTableView *grade = filho<QTableView>(f.get(), "DBGrid1");
    QCOMPARE(grade->model()->rowCount(), 2);
    // A click and then a double-click on column 2 of each row adds it to the batch; Label3 then
    // sums 0,30.
    for (int linha : {0, 1}) {
        const QPoint p = grade->visualRect(grade->model()->index(linha, 2)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
    }
    QCOMPARE(filho<QLabel>(f.get(), "Label3")->text(), QString("0,30"));
    redigita(filho<QLineEdit>(f.get(), "MaskEdit1"), "20/03/26");
    // 0,10 + 0,20 in binary doubles is not exactly 0.30, yet 0.30 received must leave a remainder
    // of 0,00 in Label10 and raise no warning.
    redigita(filho<QLineEdit>(f.get(), "Edit2"), "0.30");
    Clica(BotaoComTexto(f.get(), "&Confirmar Baixa"));
    QVERIFY(amb.textos().isEmpty());
    QCOMPARE(filho<QLabel>(f.get(), "Label10")->text(), QString("0,00"));
    // "&Sim" confirms the batch, and the answer 0 declines the receipt that follows.
    amb.responde(0);
    Clica(BotaoComTexto(f.get(), "&Sim"));
    QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
    for (int id : {a, b}) {
        QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), hoje);
        // A batch settlement records no interest, and takes cash 12 and terminal 2 from the
        // session while keeping TERMINAL 3.
        QCOMPARE(ColunaTitulo(db, id, "JUROS").toDouble(), 0.0);
        QCOMPARE(ColunaTitulo(db, id, "CAIXABAIXA").toInt(), 12);
        QCOMPARE(ColunaTitulo(db, id, "TERMINALBAIXA").toInt(), 2);
        QCOMPARE(ColunaTitulo(db, id, "TERMINAL").toInt(), 3);
    }
}

void TestDuplicatas::lote_le_a_data_da_baixa_digitada_so_com_digitos_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("baixa");      // invalid: the title stays open
    QTest::addColumn<QStringList>("mensagens");
    // "160426" reads as 16/04/2026 and settles the title. "16/04/2" has a one-digit year, so it is
    // refused as a missing date and BAIXA stays null.
    QTest::newRow("seis digitos") << "160426" << QDate(2026, 4, 16) << QStringList{"Deseja Imprimir Recibo do pagamento?"};
    QTest::newRow("ano de um digito") << "16/04/2" << QDate() << QStringList{" Faltando data da baixa...  "};
}

// "Baixa data" typed as the operator does: a click, Ctrl+A, Delete and the digits.
void TestDuplicatas::lote_le_a_data_da_baixa_digitada_so_com_digitos()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, baixa);
    QFETCH(QStringList, mensagens);
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "L1", 0.10, 9);
    auto f = Abre("TFormCR");
    QLineEdit *codigo = filho<QLineEdit>(f.get(), "Edit1");
    redigita(codigo, "9");
    QTest::keyClick(codigo, Qt::Key_Return);
    QTableView *grade = filho<QTableView>(f.get(), "DBGrid1");
    QCOMPARE(grade->model()->rowCount(), 1);
    const QPoint p = grade->visualRect(grade->model()->index(0, 2)).center();
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
    QLineEdit *data = filho<QLineEdit>(f.get(), "MaskEdit1");
    // The date is typed as an operator would: a click, Ctrl+A, Delete, then the digits.
    QTest::mouseClick(data, Qt::LeftButton);
    QTest::keyClick(data, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(data, Qt::Key_Delete);
    QTest::keyClicks(data, digitado);
    redigita(filho<QLineEdit>(f.get(), "Edit2"), "0.10");
    Clica(BotaoComTexto(f.get(), "&Confirmar Baixa"));
    // Only a date that is read correctly leads on to the confirmation and the receipt question.
    if (baixa.isValid()) {
        QVERIFY(amb.textos().isEmpty());
        amb.responde(0);
        Clica(BotaoComTexto(f.get(), "&Sim"));
    }
    QCOMPARE(amb.textos(), mensagens);
    QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), baixa);
}

void TestDuplicatas::baixa_com_data_pela_metade_avisa_e_mantem_o_titulo_data()
{
    QTest::addColumn<bool>("tecla");   // F7 typed in the date, or the button clicked
    QTest::newRow("F7 na data") << true;
    QTest::newRow("clique em confirmar") << false;
}

void TestDuplicatas::baixa_com_data_pela_metade_avisa_e_mantem_o_titulo()
{
    QFETCH(bool, tecla);
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000003", 120);
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000003", true);
    Tecla(QApplication::focusWidget(), Qt::Key_F6);
    QLineEdit *baixa = filho<QLineEdit>(f.get(), "MaskEdit3");
    // The half-typed date stays in the field as typed.
    redigita(baixa, "16/04/2");
    QCOMPARE(baixa->text(), QString("16/04/2"));
    if (tecla)
        Tecla(baixa, Qt::Key_F7);
    else
        QTest::mouseClick(BotaoComTexto(f.get(), "F7/Con&firmar"), Qt::LeftButton);
    // F7 and the button give the same message. The title stays shown, the date field stays enabled
    // and focused, and the row is unchanged.
    QCOMPARE(amb.textos(), QStringList{"'16/04/2 ' não é uma data válida"});
    QCOMPARE(numero->text(), QString("01.000000003"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("120,00"));
    QVERIFY(baixa->isEnabled());
    QCOMPARE(QApplication::focusWidget(), baixa);
    QVERIFY(ColunaTitulo(db, id, "BAIXA").isNull());
    QCOMPARE(ColunaTitulo(db, id, "VALOR").toDouble(), 120.0);
    // Corrected, the same title is settled.
    redigita(baixa, "16/04/26");
    amb.responde(0);
    Tecla(baixa, Qt::Key_F7);
    QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), QDate(2026, 4, 16));
}

void TestDuplicatas::baixa_digitada_depois_do_clique_no_fim_da_data_nao_entra_no_ano_data()
{
    QTest::addColumn<bool>("cola");       // Ctrl+V, or typed
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("baixa");     // invalid: refused, nothing settled
    // Six or eight digits typed, or a full date pasted, all settle on 15/03/2026. Four digits, or
    // a pasted 15/03/2615, are refused.
    QTest::newRow("seis digitos digitados") << false << "150326" << QDate(2026, 3, 15);
    QTest::newRow("oito digitos digitados") << false << "15032026" << QDate(2026, 3, 15);
    QTest::newRow("ano pela metade digitado") << false << "1503" << QDate();
    QTest::newRow("ano inteiro colado") << true << "15/03/2026" << QDate(2026, 3, 15);
    QTest::newRow("ano de quatro digitos colado") << true << "15/03/2615" << QDate();
}

// F6 puts today's date in "Baixa"; a click at its end and a date typed or pasted there
// settles the title on that date, or is refused with the title kept as it was: the digits
// never run into the shown date's year (20/03/2615).
void TestDuplicatas::baixa_digitada_depois_do_clique_no_fim_da_data_nao_entra_no_ano()
{
    QFETCH(bool, cola);
    QFETCH(QString, texto);
    QFETCH(QDate, baixa);
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000004", 150);
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000004", true);
    Tecla(QApplication::focusWidget(), Qt::Key_F6);
    QLineEdit *data = filho<QLineEdit>(f.get(), "MaskEdit3");
    QCOMPARE(data->text(), QString("20/03/26"));
    // The click lands near the right edge, after the date that F6 filled in; QTRY_VERIFY waits for
    // the focus to arrive.
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() - 3, data->height() / 2));
    QTRY_VERIFY(data->hasFocus());
    if (cola) {
        // The paste goes through the system clipboard and Ctrl+V.
        QGuiApplication::clipboard()->setText(texto);
        Tecla(data, Qt::Key_V, Qt::ControlModifier);
    } else {
        Digita(data, texto);
    }
    amb.responde(0);   // no receipt
    Tecla(data, Qt::Key_F7);
    if (baixa.isValid()) {
        QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), baixa);
        QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
    } else {
        // A refused date leaves BAIXA null, shows one message ending in "não é uma data válida",
        // and keeps the value 150 and the number shown.
        QVERIFY2(ColunaTitulo(db, id, "BAIXA").isNull(), qPrintable(ColunaTitulo(db, id, "BAIXA").toString()));
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().endsWith("' não é uma data válida"), qPrintable(amb.textos().first()));
        QCOMPARE(ColunaTitulo(db, id, "VALOR").toDouble(), 150.0);
        QCOMPARE(numero->text(), QString("01.000000004"));
    }
}

// The form settles a title on file and never edits its issue or due date: those fields
// take no key nor paste, so nothing typed there is dropped without a word; a number to
// register gets them back for typing.
void TestDuplicatas::datas_do_titulo_localizado_nao_tomam_digitacao_que_se_perderia()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000005", 90);
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000005", true);
    // Both the issue date and the due date get a click at the end, typed digits and a paste, and
    // each keeps the text it had.
    for (const char *nome : {"MaskEdit1", "MaskEdit2"}) {
        QLineEdit *data = filho<QLineEdit>(f.get(), nome);
        const QString antes = data->text();
        QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() - 3, data->height() / 2));
        Digita(data, "150326");
        QGuiApplication::clipboard()->setText("15/03/2026");
        Tecla(data, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(data->text(), antes);
    }
    // F7 with no settlement asked raises no box and leaves both dates on file as inserted.
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(ColunaTitulo(db, id, "EMISSAO").toDate(), QDate(2026, 2, 18));
    QCOMPARE(ColunaTitulo(db, id, "VENCIMENTO").toDate(), QDate(2026, 3, 10));
    // Another number, not on file, is registered with the dates typed.
    amb.responde(0);   // "Cadastra?" No
    numero->setFocus();
    numero->selectAll();
    Digita(numero, "01.000000006", true);
    // After the new number, both date fields are writable again.
    for (const char *nome : {"MaskEdit1", "MaskEdit2"})
        QVERIFY(!filho<QLineEdit>(f.get(), nome)->isReadOnly());
}

void TestDuplicatas::painel_de_juros_e_do_titulo_digitado_depois_de_uma_baixa_data()
{
    QTest::addColumn<QString>("vencimento");
    QTest::addColumn<QStringList>("painel");   // empty: the zeros the form opens with
    // A title not yet due leaves the panel as the form opened it. The title due 2026-03-15 is five
    // days late: 5 × 0,33 = 1,65%, which is 1,65 on 100.
    QTest::newRow("titulo a vencer") << "2026-04-10" << QStringList();
    QTest::newRow("titulo vencido") << "2026-03-15"
                                    << QStringList{"   5 D/Venc.", "Tx total    1,65%", "        1,65"};
}

// An overdue title settled (F6, F7, "Não" to the receipt, the box in front of the form
// meanwhile, as a real one is), then the next title typed: the panel shows that title's
// own interest, never the settled one's.
void TestDuplicatas::painel_de_juros_e_do_titulo_digitado_depois_de_uma_baixa()
{
    QFETCH(QString, vencimento);
    QFETCH(QStringList, painel);
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    const int id = titulo(db, "01.000000001", 200);
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, TERMINAL) VALUES "
            "(GEN_ID(RECARQ, 1), '01.000000002', 7, 'MARIA DA SILVA', '2026-03-01', '" + vencimento + "', 100, 2)");
    QWidget caixa;
    caixa.resize(200, 100);
    // The responder records each box and brings another window to the front, as a real box takes
    // activation from the form. It answers 0 to every box.
    Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
        amb.caixas.append(c);
        caixa.show();
        caixa.activateWindow();
        if (!QTest::qWaitForWindowActive(&caixa))
            qWarning("box not active");
        return 0;   // "Não"
    });
    auto f = Abre("TFormCadDup");
    // The panel labels are read as the form opens, to serve as the expected values for a title not
    // yet due.
    const QStringList rotulos{"Label18", "Label19", "Label20"};
    QStringList zeros;
    for (const QString &r : rotulos)
        zeros << filho<QLabel>(f.get(), r.toLatin1().constData())->text();
    if (painel.isEmpty())
        painel = zeros;
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "01.000000001", true);
    // Before the settlement, the panel shows the first title's 6,60.
    QCOMPARE(filho<QLabel>(f.get(), "Label20")->text(), QString("        6,60"));
    Tecla(QApplication::focusWidget(), Qt::Key_F6);
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir Recibo do pagamento?"});
    QCOMPARE(ColunaTitulo(db, id, "BAIXA").toDate(), hoje);
    caixa.hide();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    QCOMPARE(QApplication::focusWidget(), numero);
    Digita(numero, "01.000000002", true);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("100,00"));
    QStringList mostrado;
    for (const QString &r : rotulos)
        mostrado << filho<QLabel>(f.get(), r.toLatin1().constData())->text();
    // The panel must match the second title's own days late and interest, not the values left from
    // the first title.
    QCOMPARE(mostrado, painel);
}

// A title on file is settled, never changed: a blank in its dates leaves them, the
// customer search beside "Codigo" puts no other customer there, and those fields look
// read-only; a number to register gives them back.
void TestDuplicatas::titulo_localizado_guarda_datas_e_cliente_e_parece_so_leitura()
{
    Ambiente amb;
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    titulo(db, "01.000000005", 90);
    // TFormBusca is registered as a test form. The scope guard registers the real one again and
    // clears the open-form list on every exit, even one caused by a failed check.
    RegistraDeTeste("TFormBusca");
    const auto volta = qScopeGuard([] {
        Formularios::Registra<TFormBusca>();
        FormulariosAbertos().clear();
    });
    // This code is what a search would hand back, so the customer would change to 1 if the search
    // were allowed to open.
    Sessao.CodRetorno = "1";
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    QLineEdit *valor = filho<QLineEdit>(f.get(), "Edit4");
    // The Base colour of the editable value field is the reference for a field that takes typing.
    const QColor editavel = valor->palette().color(QPalette::Base);
    numero->setFocus();
    Digita(numero, "01.000000005", true);
    for (const char *nome : {"MaskEdit1", "MaskEdit2"}) {
        QLineEdit *data = filho<QLineEdit>(f.get(), nome);
        const QString antes = data->text();
        QVERIFY(!antes.isEmpty());
        QTest::mouseClick(data, Qt::LeftButton);
        // A space typed into the date leaves it unchanged.
        Tecla(data, Qt::Key_Space);
        QCOMPARE(data->text(), antes);
    }
    // The search button opens no form, and code 7 with its name stays in place.
    Clica(filho<QPushButton>(f.get(), "SpeedButton2"));
    QCOMPARE(FormulariosAbertos(), QStringList());
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit2")->text(), QString("7"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(), QString("MARIA DA SILVA"));
    const QList<const char *> soLeitura{"Edit2", "Edit3", "MaskEdit1", "MaskEdit2", "Edit6", "Edit7", "Edit8"};
    for (const char *nome : soLeitura)
        QVERIFY2(filho<QLineEdit>(f.get(), nome)->palette().color(QPalette::Base) != editavel, nome);
    QCOMPARE(valor->palette().color(QPalette::Base), editavel);
    QCOMPARE(amb.textos(), QStringList());

    amb.responde(1);   // "Cadastra?" Yes
    numero->setFocus();
    numero->selectAll();
    Digita(numero, "01.000000006", true);
    // After the new number, every listed field has the editable colour again.
    for (const char *nome : soLeitura)
        QCOMPARE(filho<QLineEdit>(f.get(), nome)->palette().color(QPalette::Base), editavel);
}

// "F9/" with the server away: the search says its titles were not read, and the title
// the form shows stays; once the server is back the same key shows the title chosen.
void TestDuplicatas::busca_f9_com_o_servidor_fora_avisa_e_nao_esvazia()
{
    // The database is reached through ServidorTeste, which mata stops and reinicia restarts in the
    // middle of the test.
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    prepara(amb);
    QSqlDatabase db = amb.logon()->Conecta;
    titulo(db, "01.000000001", 200);
    titulo(db, "01.000000002", 50);
    {
        auto f = Abre("TFormCadDup");
        QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
        QLineEdit *valor = filho<QLineEdit>(f.get(), "Edit4");
        numero->setFocus();
        Digita(numero, "01.000000001", true);
        QCOMPARE(valor->text(), QString("200,00"));

        servidor.mata();
        bool abriu = false;
        // The search still opens with the server down; the callback marks that it opened and
        // rejects it.
        AoAbrir("TFormBusDup", [&](QWidget *w) {
            abriu = true;
            static_cast<QDialog *>(w)->reject();
        });
        Tecla(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY(abriu);
        // A single box reports that the titles were not read, and the shown title, customer and
        // value stay as they were.
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().at(0).startsWith("Sem comunicação com o servidor do banco de dados: os títulos não foram "
                                               "lidos"),
                 qPrintable(amb.textos().at(0)));
        QCOMPARE(numero->text(), QString("01.000000001"));
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(), QString("MARIA DA SILVA"));
        QCOMPARE(valor->text(), QString("200,00"));

        // With the server back, the search lists both titles, and choosing row 1 brings up
        // 01.000000002.
        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        abriu = false;
        AoAbrir("TFormBusDup", [&](QWidget *w) {
            QTableView *grade = filho<QTableView>(w, "DBGrid1");
            QTRY_COMPARE(grade->model()->rowCount(), 2);
            grade->selectRow(1);
            abriu = true;
            static_cast<QDialog *>(w)->accept();
        });
        Tecla(f->focusWidget(), Qt::Key_F9);
        QVERIFY(abriu);
        // The count is still 1, so the second search raised no new box.
        QCOMPARE(amb.textos().size(), 1);
        QCOMPARE(numero->text(), QString("01.000000002"));
        QCOMPARE(valor->text(), QString("50,00"));
    }
    amb.logon()->FechaBancos();
}

// A new title: "Banco de Tipos" clicked, a type chosen with the arrows and F7 while the
// list holds the focus: the title is stored with that type.
void TestDuplicatas::tipo_escolhido_com_as_setas_e_f7_com_a_lista_em_foco_e_gravado()
{
    Ambiente amb;
    prepara(amb);
    // Two types, with codes 3 and 7.
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (1, 3, 'CHEQUE')");
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (2, 7, 'BOLETO')");
    auto f = Abre("TFormCadDup");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    amb.responde(1);   // "Dupolicata nao Localizada, Cadastra?"
    Digita(numero, "99", true);
    // The field that gets focus after the new number receives "1", after which ListBox1 holds both
    // types.
    Digita(QApplication::focusWidget(), "1", true);
    auto *lista = filho<QListWidget>(f.get(), "ListBox1");
    QCOMPARE(lista->count(), 2);
    // A click on the first item gives the list focus, and Down moves to the second item, shown as
    // "007 BOLETO".
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(0)).center());
    QTRY_VERIFY(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(lista->currentItem()->text(), QString("007 BOLETO"));
    // F7 pressed while the list has focus confirms the new title, and it is stored with TIPO 7.
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList{"Dupolicata nao Localizada, Cadastra?"});
    QCOMPARE(numero->text(), QString());   // confirmed
    QCOMPARE(Consulta("SELECT TIPO FROM RECARQ WHERE DUPLICATA = '99'").toInt(), 7);
}

QTEST_MAIN(TestDuplicatas)
#include "tst_duplicatas.moc"
