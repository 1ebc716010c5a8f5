/*
 * Drives the sale screen's scale against a fake scale answering on the far end of a
 * pseudo-terminal, and checks the three scale settings forms. init maps COM1 in dispositivos.ini
 * to the pty link, adds one weighed product (000050) and one that is not (000012), and opens the
 * till. Each screen test writes Balanca.INI through balancaIni, sets porta->responde to choose the
 * fake scale's reply to each request, shows TFormFatura and types a code. Timing is measured in
 * ticks of the program's own timers through QSignalSpy, never in wall-clock sleeps. The settings
 * tests compare the files the forms write line by line or byte by byte.
 */
#include "Ambiente.h"
#include "Filho.h"
#include "MostraFatura.h"
#include "Apoio.h"
#include "PortaTeste.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "sales/BalancaVenda.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

// The scale on the sale screen, against a fake scale at the other end of a pty pair,
// and the three scale settings forms.
class TestBalanca : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void produto_pesado_mostra_zero_ate_a_leitura_e_enter_adiciona_o_peso();
    void leitura_sem_peso_mostra_zero_e_enter_nada_adiciona_data();
    void leitura_sem_peso_mostra_zero_e_enter_nada_adiciona();
    void sair_da_quantidade_para_os_pedidos_e_voltar_os_retoma();
    void limpar_f7_fecha_a_porta_em_um_segundo();
    void produto_que_nao_e_pesado_nao_liga_a_balanca();
    void posicao_do_modelo_escolhe_a_linha_da_tabela_data();
    void posicao_do_modelo_escolhe_a_linha_da_tabela();
    void arquivo_mudado_vale_sem_desligar_a_caixa();
    void configuracao_impossivel_aparece_e_o_preco_segue_travado_data();
    void configuracao_impossivel_aparece_e_o_preco_segue_travado();
    void configura_balanca_nomeia_os_campos_em_portugues();
    void configura_balanca_sem_arquivo_grava_os_padroes();
    void configura_balanca_grava_a_escolha_data();
    void configura_balanca_grava_a_escolha();
    void configura_balanca_fechada_pela_janela_nada_grava();
    void porta_digitada_e_usada_pela_tela();
    void layout_da_etiqueta_data();
    void layout_da_etiqueta();
    void informacao_da_etiqueta_nada_muda();

private:
    // Fresh for every test; cleanup resets porta first, then deletes the global table, then drops
    // this.
    std::unique_ptr<Ambiente> amb;
    // The fake scale: counts what it received (recebido, quantas) and knows whether the program
    // holds its end open.
    std::unique_ptr<PortaTeste> porta;
};

// The one-byte request the models at positions 1, 3 and 10 send; Urano (4) sends 0x04 instead.
static const QByteArray ENQ("\x05");

// The unit is always KG; balanca "S" marks a product whose quantity comes from the scale.
static void produto(const QString &codigo, const QString &nome, double valor, const QString &balanca)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) VALUES (?, ?, ?, 0, 0, 'KG', ?)");
    q.addBindValue(codigo);
    q.addBindValue(nome);
    q.addBindValue(valor);
    q.addBindValue(balanca);
    QVERIFY(q.exec());
}

// Balanca.INI as the settings form writes it.
static QStringList balancaIni(int modelo, const QString &porta = "COM1", int parada = 0, int handshake = 0)
{
    static const QStringList modelos{"Nenhuma", "Filizola", "Toledo", "Toledo2180", "Urano", "LucasTec",
                                     "Magna", "Digitron", "Magellan", "UranoPOP", "Lider"};
    // Index 1 is the 1.5 stop bits and index 3 the empty entry that the impossible-settings rows
    // use.
    static const QStringList paradas{"s1", "s1,5", "s2", ""};
    static const QStringList handshakes{"Nenhum", "XON/XOFF", "RTS/CTS", "DTR/DSR"};
    return {modelos.value(modelo), "9600", "8", "none", paradas.value(parada), handshakes.value(handshake),
            QString::number(modelo), "6", "3", "0", QString::number(parada), QString::number(handshake), porta, "0"};
}

// Written to the manufacturer folder, where both the screen and the settings form read it.
static void gravaBalanca(const QStringList &linhas)
{
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("Balanca.INI"), linhas));
}

void TestBalanca::init()
{
    // Without socat there is no pty pair, so the whole test is skipped, not failed.
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed: no pseudo-terminal to stand for the scale");
    amb = std::make_unique<Ambiente>();
    // A global table that AbreCaixa and the sale screen work on; cleanup deletes it and sets it
    // back to null.
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
    // Price 4.0 per KG; the first test expects it copied into the order row.
    produto("000050", "BANANA PRATA", 4.0, "S");
    produto("000012", "CAFE TORRADO", 5.0, "N");
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
    // The fake scale lives under the environment's root, so each test gets a fresh pair.
    porta = std::make_unique<PortaTeste>(amb->raiz(), "balanca");
    QVERIFY(porta->pronta());
    // The program's end through the table, as a link: the scale opens the terminal behind it.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"COM1=" + porta->link()}));
}

void TestBalanca::cleanup()
{
    porta.reset();
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

// The screen's scale: its once-a-second check of the box (Timer1) and its reading
// timer (Timer2).
static BalancaVenda *balanca(TFormFatura &f)
{
    // qFatal instead of a test failure, because every caller dereferences the result to reach
    // Timer1.
    auto *b = f.findChild<BalancaVenda *>(QStringLiteral("BalancaVenda"));
    if (!b)
        qFatal("scale missing");
    return b;
}

// The program's own seconds: waits until the timer has fired n times more.
static void tiques(QTimer *t, int n)
{
    // The spy starts counting at the call, so only ticks after it count: n = 3 waits for at least
    // three more timeouts, up to EsperaMaxima.
    QSignalSpy s(t, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(s.count() >= n, EsperaMaxima);
}

// The scale's port the program holds open now.
static QSerialPort *portaAberta(TFormFatura &f)
{
    // The first child port that is open; nullptr before a weighed product has made the screen open
    // one.
    for (QSerialPort *s : f.findChildren<QSerialPort *>())
        if (s->isOpen())
            return s;
    return nullptr;
}

// What the program wrote to the scale (escritos: the port's bytesWritten since before
// its first request) has all come through the line, so the count of requests the fake
// scale saw stands still from here on while none is sent.
static void recebidoTudo(QSerialPort *serial, const QSignalSpy &escritos, const PortaTeste &porta)
{
    // The QPointer ends the first wait if the program deletes the port, rather than touching freed
    // memory.
    const QPointer<QSerialPort> p(serial);
    QTRY_VERIFY_WITH_TIMEOUT(!p || !p->isOpen() || p->bytesToWrite() == 0, EsperaMaxima);
    qint64 bytes = 0;
    // Each bytesWritten signal carries the count it wrote; with the one-byte ENQ, four requests
    // sum to 4, and recebido must reach 4 bytes.
    for (const QList<QVariant> &e : escritos)
        bytes += e.at(0).toLongLong();
    QTRY_COMPARE_WITH_TIMEOUT(qint64(porta.recebido.size()), bytes, EsperaMaxima);
}

// Types the code and Enter; the quantity field has the focus afterwards.
static void codigo(TFormFatura &f, const QString &c)
{
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    // Waits for the focus, since the screen may still be settling after MostraFatura.
    QTRY_VERIFY(e1->hasFocus());
    QTest::keyClicks(e1, c);
    QTest::keyClick(e1, Qt::Key_Return);
    // Checked at once, with no retry: Enter must move the focus synchronously.
    QVERIFY(filho<QLineEdit>(&f, "Edit2")->hasFocus());
}

void TestBalanca::produto_pesado_mostra_zero_ate_a_leitura_e_enter_adiciona_o_peso()
{
    gravaBalanca(balancaIni(1));
    porta->responde = [](const QByteArray &b) { return b == ENQ ? QByteArray("\x02" "01235\x03") : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    codigo(f, "50");
    QVERIFY(filho<QCheckBox>(&f, "CheckBox3")->isChecked());
    // Entering the code shows 0 at once and no request has gone out yet, so the later 1,235 can
    // only come from a fresh reading.
    QCOMPARE(e2->text(), QString("0"));
    QCOMPARE(porta->quantas(ENQ), 0);
    // The STX 01235 ETX reply shows as 1,235: three decimals with a comma.
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("1,235"), EsperaMaxima);
    QVERIFY(porta->quantas(ENQ) >= 1);
    QTest::keyClick(e2, Qt::Key_Return);
    TDataSet &p = Tabela->TabPedido;
    QCOMPARE(p.RecordCount(), 1);
    QCOMPARE(p.FieldByName("Codigo").AsString(), QString("000050"));
    // Enter stores the weight read as the quantity, then unchecks the box and returns to the code
    // field.
    QCOMPARE(p.FieldByName("Quantidade").AsFloat(), 1.235);
    QCOMPARE(p.FieldByName("Valor").AsFloat(), 4.0);
    QVERIFY(filho<QLineEdit>(&f, "Edit1")->hasFocus());
    QVERIFY(!filho<QCheckBox>(&f, "CheckBox3")->isChecked());
    // No message box appeared throughout.
    QCOMPARE(amb->textos(), QStringList());
}

void TestBalanca::leitura_sem_peso_mostra_zero_e_enter_nada_adiciona_data()
{
    // Each row's reply must bring an already shown weight back to 0.
    QTest::addColumn<QByteArray>("resposta");   // empty: the scale stays silent
    QTest::newRow("balanca vazia") << QByteArray("\x02" "00000\x03");
    QTest::newRow("peso instavel") << QByteArray("\x02" "IIIII\x03");
    QTest::newRow("peso negativo") << QByteArray("\x02" "NNNNN\x03");
    QTest::newRow("balanca muda") << QByteArray();
}

void TestBalanca::leitura_sem_peso_mostra_zero_e_enter_nada_adiciona()
{
    QFETCH(QByteArray, resposta);
    gravaBalanca(balancaIni(1));
    // A weight first, then the reply of the row: the field goes back to 0.
    QByteArray atual("\x02" "00800\x03");
    // Captures atual by reference, so the assignment further down changes what the fake scale
    // answers mid-test.
    porta->responde = [&atual](const QByteArray &b) { return b == ENQ ? atual : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    codigo(f, "50");
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("0,800"), EsperaMaxima);
    atual = resposta;
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("0"), EsperaMaxima);
    // With 0 shown, Enter adds no order row and still returns to the code field.
    QTest::keyClick(e2, Qt::Key_Return);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
    QVERIFY(filho<QLineEdit>(&f, "Edit1")->hasFocus());
    QCOMPARE(amb->textos(), QStringList());
}

void TestBalanca::sair_da_quantidade_para_os_pedidos_e_voltar_os_retoma()
{
    gravaBalanca(balancaIni(1));
    porta->responde = [](const QByteArray &b) { return b == ENQ ? QByteArray("\x02" "01235\x03") : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    auto *e3 = filho<QLineEdit>(&f, "Edit3");
    codigo(f, "50");
    QSerialPort *serial = portaAberta(f);
    QVERIFY(serial);
    // The spy is set up right after the port opens, before the first reading arrives, so it sees
    // every request written.
    QSignalSpy escritos(serial, &QSerialPort::bytesWritten);
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("1,235"), EsperaMaxima);
    // Leaving the quantity field must stop the requests.
    QTest::keyClick(e2, Qt::Key_Tab);
    QVERIFY(e3->hasFocus());
    // Requests already in flight are allowed to land first, so the count taken next cannot grow
    // from them.
    recebidoTudo(serial, escritos, *porta);
    const int pedidos = porta->quantas(ENQ);
    // Three ticks of the once-a-second check with no new request prove the reading is paused, not
    // just slow.
    tiques(balanca(f)->Timer1, 3);   // two seconds and more of the program's
    QCOMPARE(porta->quantas(ENQ), pedidos);
    // Shift+Tab back into the quantity field must resume the requests without retyping the code.
    QTest::keyClick(e3, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(e2->hasFocus());
    QTRY_VERIFY_WITH_TIMEOUT(porta->quantas(ENQ) > pedidos, EsperaMaxima);
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("1,235"), EsperaMaxima);
}

void TestBalanca::limpar_f7_fecha_a_porta_em_um_segundo()
{
    gravaBalanca(balancaIni(1));
    porta->responde = [](const QByteArray &b) { return b == ENQ ? QByteArray("\x02" "01235\x03") : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    auto *caixa = filho<QCheckBox>(&f, "CheckBox3");
    // Showing connects it once; with the box clear it is disconnected within a second:
    // by the check the program makes once a second, however late the machine runs it.
    QTimer *segundo = balanca(f)->Timer1;
    QCOMPARE(segundo->interval(), 1000);
    QVERIFY(segundo->isActive());
    // Waits for the close after the one opening that showing the screen makes.
    QTRY_VERIFY_WITH_TIMEOUT(!porta->abertaPeloPrograma(), EsperaMaxima);
    codigo(f, "50");
    QTRY_VERIFY_WITH_TIMEOUT(porta->abertaPeloPrograma(), EsperaMaxima);
    QSerialPort *serial = portaAberta(f);
    QVERIFY(serial);
    QSignalSpy escritos(serial, &QSerialPort::bytesWritten);
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("1,235"), EsperaMaxima);
    // F7 clears the box; the port must close by the next check.
    QTest::keyClick(e2, Qt::Key_F7);
    QVERIFY(!caixa->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!porta->abertaPeloPrograma(), EsperaMaxima);
    recebidoTudo(serial, escritos, *porta);
    const int pedidos = porta->quantas(ENQ);
    // Two ticks with the box clear, and not one request sent.
    tiques(segundo, 2);
    QCOMPARE(porta->quantas(ENQ), pedidos);
    // A second F7 checks the box again, reopening the port and resuming the readings.
    QTest::keyClick(e2, Qt::Key_F7);
    QVERIFY(caixa->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(porta->abertaPeloPrograma(), EsperaMaxima);
    QTRY_VERIFY_WITH_TIMEOUT(porta->quantas(ENQ) > pedidos, EsperaMaxima);
}

void TestBalanca::produto_que_nao_e_pesado_nao_liga_a_balanca()
{
    gravaBalanca(balancaIni(1));
    porta->responde = [](const QByteArray &b) { return b == ENQ ? QByteArray("\x02" "01235\x03") : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    // Showing the screen leaves the port closed before any code.
    QTRY_VERIFY_WITH_TIMEOUT(!porta->abertaPeloPrograma(), EsperaMaxima);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    codigo(f, "12");
    QVERIFY(!filho<QCheckBox>(&f, "CheckBox3")->isChecked());
    // A product not weighed keeps the default quantity 1 and the box clear.
    QCOMPARE(e2->text(), QString("1"));
    tiques(balanca(f)->Timer1, 2);
    // No request over two ticks: the scale was never started.
    QCOMPARE(porta->quantas(ENQ), 0);
    QTest::keyClick(e2, Qt::Key_Return);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
    QCOMPARE(Tabela->TabPedido.FieldByName("Quantidade").AsFloat(), 1.0);
}

void TestBalanca::posicao_do_modelo_escolhe_a_linha_da_tabela_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QByteArray>("pedido");
    QTest::addColumn<QByteArray>("resposta");
    // The model number alone picks the request byte and the reply format; every row must still
    // show 1,235.
    QTest::newRow("4 Urano") << 4 << QByteArray("\x04") << QByteArray("E01,235kg\r\n");
    QTest::newRow("10 Lider") << 10 << ENQ << QByteArray("\x02" "0001235\x03");
    QTest::newRow("3 Toledo2180") << 3 << ENQ << QByteArray("\x02" "001235\x03");
}

void TestBalanca::posicao_do_modelo_escolhe_a_linha_da_tabela()
{
    QFETCH(int, modelo); QFETCH(QByteArray, pedido); QFETCH(QByteArray, resposta);
    gravaBalanca(balancaIni(modelo));
    porta->responde = [pedido, resposta](const QByteArray &b) { return b == pedido ? resposta : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    codigo(f, "50");
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("1,235"), EsperaMaxima);
    // The first bytes sent are the model's request, and the stream holds nothing else: three
    // one-byte requests give count 3 × size 1 = size 3.
    QCOMPARE(porta->recebido.left(pedido.size()), pedido);
    QCOMPARE(porta->recebido.count(pedido) * pedido.size(), porta->recebido.size());
}

// While the box stays checked the port is not reopened each second; a changed file is applied.
void TestBalanca::arquivo_mudado_vale_sem_desligar_a_caixa()
{
    gravaBalanca(balancaIni(1));
    // Answers both the Filizola and the Urano request, so the fake scale keeps replying after the
    // file switches models.
    porta->responde = [](const QByteArray &b) {
        if (b == ENQ)
            return QByteArray("\x02" "01235\x03");
        if (b == "\x04")
            return QByteArray("E02,000kg\r\n");
        return QByteArray();
    };
    TFormFatura f;
    MostraFatura(f);
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    codigo(f, "50");
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("1,235"), EsperaMaxima);
    // Three readings in a row, every one answered: the port was never dropped between them.
    const int antes = porta->quantas(ENQ);
    QTRY_VERIFY_WITH_TIMEOUT(porta->quantas(ENQ) >= antes + 3, EsperaMaxima);
    // Rewrites the file as Urano while the box stays checked; the screen must pick up the change
    // and show the 2,000 reading.
    gravaBalanca(balancaIni(4));
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("2,000"), EsperaMaxima);
}

void TestBalanca::configuracao_impossivel_aparece_e_o_preco_segue_travado_data()
{
    QTest::addColumn<QStringList>("ini");
    QTest::addColumn<QString>("trecho");
    // stop index 1 gives "s1,5", index 3 an empty stop line, handshake 3 DTR/DSR; "banco" is
    // replaced below.
    QTest::newRow("1,5 bits de parada") << balancaIni(1, "COM1", 1) << "1,5 bits de parada";
    QTest::newRow("bits de parada vazios") << balancaIni(1, "COM1", 3) << "bits de parada não informados";
    QTest::newRow("DTR/DSR") << balancaIni(1, "COM1", 0, 3) << "DTR/DSR";
    QTest::newRow("banco como porta") << balancaIni(2, "banco") << "não permitida";
}

void TestBalanca::configuracao_impossivel_aparece_e_o_preco_segue_travado()
{
    QFETCH(QStringList, ini); QFETCH(QString, trecho);
    const QString banco = amb->dados() + "/KESAQUINTOR16.FDB";
    if (ini[12] == "banco")
        ini[12] = banco;
    gravaBalanca(ini);
    Sessao.Permissoes = 256;
    TFormFatura f;
    MostraFatura(f);
    // Exactly one error box on opening the screen, with the row's text in it.
    QTRY_COMPARE(amb->caixas.size(), 1);
    QCOMPARE(amb->caixas.at(0).tipo, Mensagens::Tipo::Erro);
    QVERIFY2(amb->textos().at(0).contains(trecho), qPrintable(amb->textos().at(0)));
    // The price field stays disabled, as the test's name requires.
    QVERIFY(!filho<QLineEdit>(&f, "Edit3")->isEnabled());
    // Checking the box does not repeat the error every second.
    codigo(f, "50");
    tiques(balanca(f)->Timer1, 2);
    // Two more ticks with the box checked add at most one more box.
    QVERIFY(amb->caixas.size() <= 2);
    // The database is still the database.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PRODUTOS").toInt(), 2);
    QVERIFY(!porta->abertaPeloPrograma());
}

// Opens the scale settings, lets acao work on it, and waits until it has closed.
static void configura(std::function<void(QDialog *)> acao)
{
    // The form is made by its class name and deleted when this returns; it must stay on top and
    // become active before acao runs.
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormConBala"));
    QVERIFY(f);
    QVERIFY(f->windowFlags() & Qt::WindowStaysOnTopHint);
    f->show();
    QVERIFY(QTest::qWaitForWindowActive(f.get(), EsperaMaxima));
    acao(f.get());
    // acao must close the form, by a button or by the window.
    QTRY_VERIFY(!f->isVisible());
}

static QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    // "<ausente>" stands for a missing file, so the comparisons can expect absence as a value.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void TestBalanca::configura_balanca_nomeia_os_campos_em_portugues()
{
    QStringList rotulos;
    configura([&](QDialog *f) {
        auto *campos = f->findChild<QFormLayout *>();
        QVERIFY(campos);
        // Rows whose label is not a QLabel are skipped.
        for (int i = 0; i < campos->rowCount(); ++i)
            if (auto *r = qobject_cast<QLabel *>(campos->itemAt(i, QFormLayout::LabelRole)->widget()))
                rotulos << r->text();
        Clica(BotaoComTexto(f, "Confirmar e Sair"));
    });
    QCOMPARE(rotulos, QStringList({"Modelo", "Porta", "Velocidade", "Bits de Dados", "Paridade", "Bits de Parada",
                                   "Controle de Fluxo"}));
}

void TestBalanca::configura_balanca_sem_arquivo_grava_os_padroes()
{
    configura([](QDialog *f) { Clica(BotaoComTexto(f, "Confirmar e Sair")); });
    QCOMPARE(bytes(Pastas::ArquivoFabricante("Balanca.INI")),
             QByteArray("\r\n9600\r\n8\r\nnone\r\ns1\r\nNenhum\r\n-1\r\n6\r\n3\r\n0\r\n0\r\n0\r\nCOM1\r\n0\r\n"));
}

void TestBalanca::configura_balanca_grava_a_escolha_data()
{
    QTest::addColumn<QStringList>("antes");     // the file before, empty for none
    // Down presses start from no selection, so modelo + 1 presses land on modelo.
    QTest::addColumn<int>("modelo");            // -2 leaves the list alone
    QTest::addColumn<QString>("portaDigitada");
    QTest::addColumn<QStringList>("depois");
    QStringList lider = balancaIni(10);
    QStringList com9 = balancaIni(-1, "COM9");
    com9[13] = "-1";
    QStringList volta = balancaIni(4, "COM9");
    volta[13] = "-1";
    QStringList urano = balancaIni(4);
    urano[7] = "8";
    urano[1] = "19200";
    QTest::newRow("Lider") << QStringList() << 10 << "" << lider;
    QTest::newRow("COM9 digitada") << QStringList() << -2 << "COM9" << com9;
    QTest::newRow("arquivo relido") << urano << -2 << "" << urano;
    // A file with a typed port must come back typed after a reopen and confirm.
    QTest::newRow("porta digitada volta ao abrir") << volta << -2 << "" << volta;
}

void TestBalanca::configura_balanca_grava_a_escolha()
{
    QFETCH(QStringList, antes); QFETCH(int, modelo); QFETCH(QString, portaDigitada); QFETCH(QStringList, depois);
    if (!antes.isEmpty())
        gravaBalanca(antes);
    configura([&](QDialog *f) {
        auto *m = filho<QComboBox>(f, "cbxModelo");
        if (modelo >= 0) {
            m->setFocus();
            // From index -1, Lider (10) needs eleven presses.
            for (int i = 0; i <= modelo; ++i)
                QTest::keyClick(m, Qt::Key_Down);
            QCOMPARE(m->currentIndex(), modelo);
        }
        if (!portaDigitada.isEmpty()) {
            auto *p = filho<QComboBox>(f, "cbxPorta");
            p->setFocus();
            // Selecting all first makes the typed text replace the port shown.
            p->lineEdit()->selectAll();
            QTest::keyClicks(p->lineEdit(), portaDigitada);
        }
        Clica(BotaoComTexto(f, "Confirmar e Sair"));
    });
    QCOMPARE(Configuracao::LeLinhas(Pastas::ArquivoFabricante("Balanca.INI")), depois);
}

void TestBalanca::configura_balanca_fechada_pela_janela_nada_grava()
{
    configura([](QDialog *f) {
        auto *m = filho<QComboBox>(f, "cbxModelo");
        m->setFocus();
        QTest::keyClick(m, Qt::Key_Down);
        // Closing by the window must discard the model change: no file is written.
        FechaPelaJanela(f);
    });
    QVERIFY(!QFile::exists(Pastas::ArquivoFabricante("Balanca.INI")));
}

void TestBalanca::porta_digitada_e_usada_pela_tela()
{
    // COM1 is no scale now; COM9, typed in the settings, is.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"COM9=" + porta->no()}));
    porta->responde = [](const QByteArray &b) { return b == ENQ ? QByteArray("\x02" "00450\x03") : QByteArray(); };
    TFormFatura f;
    MostraFatura(f);
    const TFormFatura::Comando *c = nullptr;
    // Finds the menu command by its text; it must exist and be enabled.
    for (const auto &x : f.Comandos())
        if (x.texto == "&A-Configura Balança")
            c = &x;
    QVERIFY(c && c->acao && c->acao->isEnabled());
    bool viu = false;
    // Runs when the settings form opens from the command; two Downs from no selection choose
    // Filizola.
    AoAbrir("TFormConBala", [&viu](QWidget *w) {
        viu = true;
        auto *m = filho<QComboBox>(w, "cbxModelo");
        m->setFocus();
        QTest::keyClick(m, Qt::Key_Down);
        QTest::keyClick(m, Qt::Key_Down);
        auto *p = filho<QComboBox>(w, "cbxPorta");
        p->setFocus();
        p->lineEdit()->selectAll();
        QTest::keyClicks(p->lineEdit(), "COM9");
        Clica(BotaoComTexto(w, "Confirmar e Sair"));
    });
    c->acao->trigger();
    QVERIFY(viu);
    const QStringList ini = Configuracao::LeLinhas(Pastas::ArquivoFabricante("Balanca.INI"));
    QCOMPARE(ini.value(0), QString("Filizola"));
    QCOMPARE(ini.value(12), QString("COM9"));
    QCOMPARE(ini.value(13), QString("-1"));
    filho<QLineEdit>(&f, "Edit1")->setFocus();
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    codigo(f, "50");
    // The same screen, without reopening, now reads through COM9: 00450 shows as 0,450.
    QTRY_COMPARE_WITH_TIMEOUT(e2->text(), QString("0,450"), EsperaMaxima);
    QCOMPARE(amb->textos(), QStringList());
}

void TestBalanca::layout_da_etiqueta_data()
{
    QTest::addColumn<QString>("arquivo");     // "-" for none
    // The radio button expected checked; text and positions outside 0 to 5 fall back to Layout0.
    QTest::addColumn<int>("marcado");
    QTest::newRow("sem arquivo") << "-" << 0;
    QTest::newRow("texto x") << "x" << 0;
    QTest::newRow("posicao 3") << "3" << 3;
    QTest::newRow("fora da lista") << "9" << 0;
}

void TestBalanca::layout_da_etiqueta()
{
    QFETCH(QString, arquivo); QFETCH(int, marcado);
    const QString ini = Pastas::ArquivoDados("setiqbal.INI");
    if (arquivo != "-")
        amb->gravaDados("setiqbal.INI", {arquivo});
    {
        auto f = Abre("TFormSConfBal");
        QCOMPARE(f->windowTitle(), QString(":: Configura Etiqueta Balança ::"));
        QList<QRadioButton *> opcoes;
        for (int i = 0; i < 6; ++i)
            opcoes << filho<QRadioButton>(f.get(), QString("Layout%1").arg(i).toLatin1().constData());
        QCOMPARE(opcoes.at(4)->text(), QString("ICCCCCPPPPPPD(codigo 5 digiros e peso na etiqueta)"));
        QCOMPARE(opcoes.at(0)->text(), QString("ICCCCVVVVVVVD  (codigo 4 digiros e valor na etiqueta)"));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(opcoes.at(i)->isChecked(), i == marcado);
        // "Retornar" writes nothing.
        Clica(opcoes.at(5));
        Clica(BotaoComTexto(f.get(), "Retornar"));
        QVERIFY(!f->isVisible());
    }
    // After Retornar the file is untouched: still absent, or its line with a CRLF.
    QCOMPARE(bytes(ini), arquivo == "-" ? QByteArray("<ausente>") : arquivo.toLatin1() + "\r\n");
    auto f = Abre("TFormSConfBal");
    Clica(filho<QRadioButton>(f.get(), "Layout4"));
    // Confirmar writes the chosen position alone: Layout4 gives "4\r\n".
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    QVERIFY(!f->isVisible());
    QCOMPARE(bytes(ini), QByteArray("4\r\n"));
}

void TestBalanca::informacao_da_etiqueta_nada_muda()
{
    auto f = Abre("TFormConfBalanca");
    // An information form only: title, image and help text are checked.
    QCOMPARE(f->windowTitle(), QString(".: Configuração da Balança :."));
    QVERIFY(!filho<QLabel>(f.get(), "Image1")->pixmap().isNull());
    QVERIFY(filho<QPlainTextEdit>(f.get(), "Memo2")->toPlainText().contains("0000174  é o preço a pagar"));
    Clica(BotaoComTexto(f.get(), "Retornar"));
    QVERIFY(!f->isVisible());
    // Retornar leaves the manufacturer folder without any file.
    QVERIFY(QDir(Pastas::Fabricante()).entryList(QDir::Files).isEmpty());
}

QTEST_MAIN(TestBalanca)
#include "tst_balanca.moc"
