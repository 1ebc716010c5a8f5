/*
 * Tests the sale-closing form TFormFecVen and its cash receipt. preparaLoja fixes the clock, fills
 * Sessao and TelaVenda, and writes Cupom.INI, Comanda.INI and telefone.db; it also maps LPT1 to a
 * FIFO held in portaDaLoja. CompoeCupomVista and EnviaImpressao turn DadosCupomVista into 40- or
 * 80-column bytes on that port. The form tests fill the order with poePedido and open the form
 * through abreFechamento with a hook that types into it. They then check the confirm button, the
 * messages, the recorded FATURA, ESTFIC, RECARQ and CLIENTES rows, and the fallback to the preview
 * when the port or the spooler does not take the receipt.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "Filho.h"
#include "FifoTeste.h"
#include "ServidorTeste.h"
#include "SpoolerTeste.h"
#include "core/ConfigCupom.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "sales/CupomVista.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QtTest>

// Each private slot is one test; the two ending in _data supply the rows of the test of the same
// name.
class TestFecVen : public QObject {
    Q_OBJECT
private slots:
    void cupom_de_40_colunas_vai_a_porta_com_o_pulso();
    void cupom_de_80_colunas_vai_a_porta_com_o_pulso();
    void confirmar_grava_imprime_e_esvazia_o_pedido();
    void cupom_numa_porta_que_nao_recebe_vai_para_a_previa_e_a_venda_fica_gravada_data();
    void cupom_numa_porta_que_nao_recebe_vai_para_a_previa_e_a_venda_fica_gravada();
    void cupom_na_impressora_que_nao_imprime_diz_qual_e_a_venda_fica_gravada_data();
    void cupom_na_impressora_que_nao_imprime_diz_qual_e_a_venda_fica_gravada();
    void pagamento_que_nao_cobre_desliga_o_confirmar();
    void quatro_valores_vazios_mostram_falta_e_desligam_o_confirmar();
    void cliente_bloqueado_e_recusado_na_confirmacao();
    void cliente_digitado_com_o_servidor_fora_e_de_novo_quando_ele_volta_fecha_a_venda();
    void desconto_em_percentual_vale_no_devido_e_nao_imprime_quando_recusado();
};

// n blanks, used to spell out the expected padding.
static QString e(int n) { return QString(n, ' '); }

// The shop's receipt port, a FIFO that keeps what it receives.
static std::unique_ptr<FifoTeste> portaDaLoja;

// The shop FIFO is read through its reader, because the data never lands in a file. A path that
// cannot be opened gives a marker that no expected content matches.
static QByteArray conteudo(const QString &caminho)
{
    if (portaDaLoja && portaDaLoja->caminho() == caminho)
        return portaDaLoja->recebido();
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Each line ends in CR LF, and the expected output ends with this fixed control sequence after the
// last line.
static QByteArray bytes(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += l.toLatin1() + "\r\n";
    return b + "\x1b" "v" "\x8c" "\r\n";
}

// The shop, the receipt settings on LPT1 mapped to a FIFO, and the trailer file.
static QString preparaLoja(Ambiente &amb, const QString &modo)
{
    // The fixed clock gives the "10/03/26 - 09:30:15" line.
    amb.fixaData(QDate(2026, 3, 10), QTime(9, 30, 15));
    Sessao.NomeEmpresa = "MERCADO CENTRAL";
    Sessao.EnderecoEmpresa = "RUA DAS FLORES 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
    Sessao.NomeOperador = "ANA";
    Sessao.NumTerminal = 7;
    // Printed as "Cx:03", while the terminal prints as "Term:  7".
    TelaVenda.NumCaixa = 3;
    const QString porta = amb.raiz() + "/lpt1";
    Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + porta});
    portaDaLoja = std::make_unique<FifoTeste>(porta, FifoTeste::Leitor::Guarda);
    // Entry 8 is the mode: the tests pass "1" for 40 columns and "2" for 80. Entry 9 "Informa
    // porta" routes the receipt to the port named in entry 14.
    QStringList cupom(16);
    cupom[6] = "N";
    cupom[7] = "N";
    cupom[8] = modo;
    cupom[9] = "Informa porta";
    cupom[14] = "LPT1";
    cupom[15] = "2";
    amb.gravaDados("Cupom.INI", cupom);
    // kCupom40 shows only the two messages: the all-blank line is dropped and the others are
    // trimmed.
    amb.gravaDados("Comanda.INI", {"OBRIGADO PELA PREFERENCIA", "   ", " VOLTE SEMPRE "});
    // Printed after the CNPJ as "Fone:".
    amb.gravaDados("telefone.db", {"(19) 3232-0000"});
    return porta;
}

static DadosCupomVista duasLinhas()
{
    DadosCupomVista d;
    // Each line gives code, name, quantity, price and line number: 2 x 12,50 + 1 x 5,00 = 30,00
    // over 3 items. Cash of 50,00 then leaves 20,00 in change.
    d.linhas = {{"000010", "ARROZ TIPO 1", 2, 12.5, 1}, {"000020", "FEIJAO", 1, 5, 2}};
    d.formas[0] = "01-DINHEIRO";
    d.formas[1] = "02-CHEQUE PRE";
    d.valores[0] = 50;
    d.recebido = 30;
    d.troco = 20;
    d.codigoCliente = "1";
    d.textoCliente = "Consumidor";
    d.rotulo = "Cx:03 Num:00001";
    d.empresa = EmpresaDaSessao();
    d.telefone = TelefoneEmpresa();
    d.comanda = Configuracao::LeLinhas(Pastas::ArquivoDados("Comanda.INI"));
    return d;
}

// The header is centred in 40 columns, rounding down: (40 - 15) / 2 = 12 blanks before "MERCADO
// CENTRAL". Totals pad their label to 26 columns and right-align the amount in 12. The item line
// uses 12 columns for the quantity, 13 for the price with "=", and 13 for the total.
static const QStringList kCupom40{
    e(12) + "MERCADO CENTRAL",
    e(11) + "RUA DAS FLORES 10",
    e(14) + "CAMPINAS  SP",
    "CNPJ 12.345.678/0001-90 Fone:(19) 3232-0000",
    "Codigo :1",
    "Consumidor",
    "Term:  7 Cx:03 Num:00001",
    "10/03/26 - 09:30:15",
    QString(39, '='),
    "Descricao",
    " Qtdes         Valor           Total",
    QString(39, '='),
    "000010 ARROZ TIPO 1",
    e(8) + "2,0x" + e(7) + "12,50=" + e(8) + "25,00",
    "000020 FEIJAO",
    e(8) + "1,0x" + e(8) + "5,00=" + e(9) + "5,00",
    QString(39, '-'),
    "Total" + e(21) + e(7) + "30,00",
    "Itens.:3",
    "01-DINHEIRO" + e(15) + e(7) + "50,00",
    "Troco " + e(20) + e(7) + "20,00",
    "Op.: ANA",
    QString(39, '-'),
    "OBRIGADO PELA PREFERENCIA",
    "VOLTE SEMPRE",
    QString(39, '-'),
    "",
    ""};

void TestFecVen::cupom_de_40_colunas_vai_a_porta_com_o_pulso()
{
    Ambiente amb;
    const QString porta = preparaLoja(amb, "1");
    const ConfigCupom cfg = ConfigCupom::Le();
    TTextoImpressao b;
    // Composes the receipt into the text buffer; EnviaImpressao then sends it by the route cfg
    // reads from Cupom.INI.
    CompoeCupomVista(duasLinhas(), cfg, b);
    QVERIFY(EnviaImpressao(b, cfg, Variantes::CupomVista));
    QCOMPARE(conteudo(porta), bytes(kCupom40));
    QVERIFY(amb.caixas.isEmpty());
}

void TestFecVen::cupom_de_80_colunas_vai_a_porta_com_o_pulso()
{
    Ambiente amb;
    const QString porta = preparaLoja(amb, "2");
    const ConfigCupom cfg = ConfigCupom::Le();
    TTextoImpressao b;
    CompoeCupomVista(duasLinhas(), cfg, b);
    QVERIFY(EnviaImpressao(b, cfg, Variantes::CupomVista));
    // At 80 columns the header is centred the same way: (80 - 15) / 2 = 32. Only this width prints
    // the Recebido line.
    const QStringList esperado{
        "",
        e(32) + "MERCADO CENTRAL",
        e(24) + "RUA DAS FLORES 10  CAMPINAS  SP",
        "Consumidor",
        "Term:  7   Cx:03 Num:00001",
        "10/03/26 - 09:30:15",
        QString(78, '='),
        "Descricao                                       Valor      Qtdes     Total",
        QString(78, '='),
        "ARROZ TIPO 1" + e(26) + e(7) + "12,50 " + e(7) + "2,000 " + e(7) + "25,00",
        "FEIJAO" + e(32) + e(8) + "5,00 " + e(7) + "1,000 " + e(8) + "5,00",
        QString(78, '-'),
        e(46) + "Total" + e(13) + e(7) + "30,00",
        "Itens.:3",
        "01-DINHEIRO" + e(15) + e(7) + "50,00",
        e(46) + "Recebido" + e(10) + e(7) + "30,00",
        e(46) + "Troco " + e(12) + e(7) + "20,00",
        "Op.: ANA",
        QString(78, '-'),
        "",
        "OBRIGADO PELA PREFERENCIA",
        "VOLTE SEMPRE",
        "",
        QString(78, '-'),
        "",
        ""};
    QCOMPARE(conteudo(porta), bytes(esperado));
}

static void poePedido(TTabela &t)
{
    // Starts from an empty order and adds the two lines of duasLinhas, both for seller 2.
    t.EsvaziaPedido();
    TDataSet &p = t.TabPedido;
    const DadosCupomVista d = duasLinhas();
    for (const LinhaVenda &l : d.linhas) {
        p.Append();
        p.FieldByName("Codigo").SetValue(l.codigo);
        p.FieldByName("Nome").SetValue(l.nome);
        p.FieldByName("Quantidade").SetValue(l.quantidade);
        p.FieldByName("Valor").SetValue(l.valor);
        p.FieldByName("Vendedor").SetValue(2);
        p.FieldByName("Linha").SetValue(l.linha);
        p.Post();
    }
    // LinhaPedido is set to the number of lines just added.
    TelaVenda.LinhaPedido = 2;
}

// Opens the closing as the sale screen does: handed the total and the seller.
static int abreFechamento(const QString &total, std::function<void(QWidget *)> acao)
{
    // After the test's actions, a form still open is ended with -2, so a test that never confirms
    // gets -2 back instead of waiting.
    AoAbrir("TFormFecVen", [acao](QWidget *w) {
        acao(w);
        if (w->isVisible())
            static_cast<QDialog *>(w)->done(-2);
    });
    // The total goes in as centavos: "30,00" becomes 3000.
    return Formularios::Executa("TFormFecVen", nullptr, {{"total", Centavos(LeValor(total))}, {"vendedor", "2"}});
}

// tabela may carry a WHERE clause, as the callers below do.
static int conta(const QString &tabela)
{
    QSqlQuery q(Logon->Conecta);
    q.exec("SELECT COUNT(*) FROM " + tabela);
    q.next();
    return q.value(0).toInt();
}

void TestFecVen::confirmar_grava_imprime_e_esvazia_o_pedido()
{
    Ambiente amb;
    const QString porta = preparaLoja(amb, "1");
    TTabela tab;
    poePedido(tab);
    // Answers yes to the next question the code asks.
    amb.responde(1);   // "Deseja Imprimir cupom?"
    bool ligado = false;
    const int r = abreFechamento("30,00", [&ligado](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        // The dot typed is shown as the decimal comma.
        QTest::keyClicks(edit3, "50.00");
        QCOMPARE(edit3->text(), QString("50,00"));
        // Once the amount covers the total, Return moves focus to the confirm button.
        QTest::keyClick(edit3, Qt::Key_Return);
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        QCOMPARE(confirma->text(), QString("&Confirmar Imprimir"));
        QCOMPARE(filho<QLabel>(w, "Label35")->text(), QString("Troco"));
        QCOMPARE(filho<QLabel>(w, "Label38")->text().trimmed(), QString("20,00"));
        ligado = confirma->isEnabled();
        QVERIFY(confirma->hasFocus());
        QTest::keyClick(confirma, Qt::Key_Space);
    });
    QVERIFY(ligado);
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir cupom?"});
    QCOMPARE(conteudo(porta), bytes(kCupom40));
    // After the sale, the order table is left open but empty, and the line counter returns to 0.
    QVERIFY(tab.TabPedido.Active());
    QVERIFY(tab.TabPedido.IsEmpty());
    QCOMPARE(TelaVenda.LinhaPedido, 0);
    QCOMPARE(TelaVenda.ContadorVendas, 1);
    // One sale, one ledger row per order line, one settled title of 30,00, and customer 1's last
    // purchase set to the fixed day.
    QCOMPARE(conta("FATURA"), 1);
    QCOMPARE(conta("ESTFIC"), 2);
    QCOMPARE(conta("RECARQ WHERE VALOR = 30 AND BAIXA IS NOT NULL"), 1);
    QCOMPARE(conta("CLIENTES WHERE CODIGO = 1 AND ULTCOMPRA = '2026-03-10'"), 1);
}

void TestFecVen::cupom_numa_porta_que_nao_recebe_vai_para_a_previa_e_a_venda_fica_gravada_data()
{
    QTest::addColumn<int>("leitor");
    // Two ways for the port never to take the bytes: no reader at all, or a reader that has
    // stopped reading.
    QTest::newRow("ninguem le a porta") << int(FifoTeste::Leitor::Nenhum);
    QTest::newRow("leitor parou de ler") << int(FifoTeste::Leitor::Parado);
}

void TestFecVen::cupom_numa_porta_que_nao_recebe_vai_para_a_previa_e_a_venda_fica_gravada()
{
    QFETCH(int, leitor);
    Ambiente amb;
    preparaLoja(amb, "1");
    // A second FIFO, lp0, replaces the shop port in dispositivos.ini, so LPT1 now leads to a port
    // that takes nothing.
    const QString no = amb.raiz() + "/lp0";
    FifoTeste fifo(no, FifoTeste::Leitor(leitor));
    QVERIFY(fifo.pronta());
    Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + no});
    TTabela tab;
    poePedido(tab);
    amb.responde(1);   // "Deseja Imprimir cupom?"
    // The port's give-up ends the wait for it; the preview follows (no clock is read).
    bool previaAberta = false;
    QStringList previa;
    AoAbrir("TFormVisao", [&](QWidget *w) {
        previaAberta = true;
        previa = w->findChild<QPlainTextEdit *>("impzorvi")->toPlainText().split('\n');
        static_cast<QDialog *>(w)->close();
    }, EsperaMaxima);
    const int r = abreFechamento("30,00", [](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        QTest::keyClicks(edit3, "50.00");
        QTest::keyClick(edit3, Qt::Key_Return);
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        QVERIFY(confirma->hasFocus());
        QTest::keyClick(confirma, Qt::Key_Space);
    });
    QCOMPARE(r, int(QDialog::Accepted));
    // After the print question comes the printer-not-found message, and then the preview opens.
    QCOMPARE(amb.textos(), QStringList({"Deseja Imprimir cupom?", " Impressora nao localizada  "}));
    QVERIFY(previaAberta);
    // The preview holds the same 40 lines that would have gone to the port, without the control
    // bytes.
    QCOMPARE(previa, kCupom40);
    QVERIFY(tab.TabPedido.IsEmpty());
    QCOMPARE(TelaVenda.ContadorVendas, 1);
    QCOMPARE(conta("FATURA"), 1);
    QCOMPARE(conta("ESTFIC"), 2);
    QCOMPARE(conta("RECARQ WHERE VALOR = 30 AND BAIXA IS NOT NULL"), 1);
}

void TestFecVen::cupom_na_impressora_que_nao_imprime_diz_qual_e_a_venda_fica_gravada_data()
{
    QTest::addColumn<QString>("falha");   // recusa: cupsreject; parado: no cupsd; inexistente: no queue installed
    QTest::addColumn<QString>("motivo");
    QTest::newRow("fila que recusa trabalhos")
        << "recusa" << "A impressora \"Bobina\" não está aceitando trabalhos: nada foi impresso.";
    QTest::newRow("servico de impressao parado")
        << "parado" << "O serviço de impressão não respondeu: nada foi impresso na impressora \"Bobina\". Confira se o "
                       "serviço está no ar e tente de novo.";
    QTest::newRow("impressora que nao existe")
        << "inexistente" << "A impressora \"Bobina\" não existe no serviço de impressão: nada foi impresso.";
}

// The receipt on the station's printer (the text printer route): a job the spooler does
// not take is told, naming the printer, and the receipt comes up in the preview.
void TestFecVen::cupom_na_impressora_que_nao_imprime_diz_qual_e_a_venda_fica_gravada()
{
    QFETCH(QString, falha);
    QFETCH(QString, motivo);
    // One spooler for the run.
    static std::unique_ptr<SpoolerTeste> unico;
    static QString semSpooler;
    if (!unico) {
        unico = std::make_unique<SpoolerTeste>();
        if (!unico->inicia() || !unico->adicionaFila("Bobina"))
            semSpooler = unico->motivo().isEmpty() ? QStringLiteral("sem fila") : unico->motivo();
    }
    if (!semSpooler.isEmpty())
        QSKIP(qPrintable("private cupsd cannot run here: " + semSpooler));
    SpoolerTeste &spooler = *unico;
    Ambiente amb;
    preparaLoja(amb, "1");
    QStringList config = Configuracao::LeLinhas(Pastas::ArquivoDados("Cupom.INI"));
    // Entry 9 now names a printer instead of "Informa porta", which sends the receipt through the
    // spooler.
    config[9] = "Bobina";
    amb.gravaDados("Cupom.INI", config);
    bool ok = true;
    if (falha == "recusa")
        ok = spooler.aceitaTrabalhos("Bobina", false);
    else if (falha == "parado")
        ok = spooler.para();
    else
        ok = spooler.removeFila("Bobina");
    // Restores the spooler state when the test ends, even after an early failure, so the next row
    // starts with a working queue.
    auto volta = qScopeGuard([&] {
        if (falha == "recusa")
            QVERIFY(spooler.aceitaTrabalhos("Bobina", true));
        else if (falha == "parado")
            QVERIFY(spooler.retoma());
        else
            QVERIFY(spooler.adicionaFila("Bobina"));
    });
    QVERIFY(ok);
    TTabela tab;
    poePedido(tab);
    amb.responde(1);   // "Deseja Imprimir cupom?"
    QStringList previa;
    AoAbrir("TFormVisao", [&](QWidget *w) {
        previa = w->findChild<QPlainTextEdit *>("impzorvi")->toPlainText().split('\n');
        static_cast<QDialog *>(w)->close();
    }, EsperaMaxima);
    const int r = abreFechamento("30,00", [](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        QTest::keyClicks(edit3, "50.00");
        QTest::keyClick(edit3, Qt::Key_Return);
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        QVERIFY(confirma->hasFocus());
        QTest::keyClick(confirma, Qt::Key_Space);
    });
    QCOMPARE(r, int(QDialog::Accepted));
    // The spooler's reason follows the printer-not-found text on a new line.
    QCOMPARE(amb.textos(), QStringList({"Deseja Imprimir cupom?", " Impressora nao localizada  \n" + motivo}));
    QCOMPARE(previa, kCupom40);
    // For a queue that refuses jobs, this also checks that no job reached it.
    if (falha == "recusa")
        QVERIFY(spooler.nadaRecebido("Bobina", 300));
    QVERIFY(tab.TabPedido.IsEmpty());
    QCOMPARE(TelaVenda.ContadorVendas, 1);
    QCOMPARE(conta("FATURA"), 1);
    QCOMPARE(conta("ESTFIC"), 2);
    QCOMPARE(conta("RECARQ WHERE VALOR = 30 AND BAIXA IS NOT NULL"), 1);
}

void TestFecVen::pagamento_que_nao_cobre_desliga_o_confirmar()
{
    Ambiente amb;
    preparaLoja(amb, "1");
    TTabela tab;
    poePedido(tab);
    abreFechamento("30,00", [](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        // 20,00 of 30,00 is short by 10,00, so confirm is disabled and the label reads "Falta".
        QTest::keyClicks(edit3, "20");
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        QVERIFY(!confirma->isEnabled());
        QCOMPARE(filho<QLabel>(w, "Label35")->text(), QString("Falta"));
        QCOMPARE(filho<QLabel>(w, "Label38")->text().trimmed(), QString("10,00"));
        // While still short, Return moves on to the second amount field.
        QTest::keyClick(edit3, Qt::Key_Return);   // short of the amount: on to line 2
        auto *edit6 = filho<QLineEdit>(w, "Edit6");
        QVERIFY(edit6->hasFocus());
        edit6->selectAll();
        QTest::keyClicks(edit6, "10");
        // 20,00 + 10,00 covers the total, which enables confirm and turns the label to "Troco".
        QVERIFY(confirma->isEnabled());
        QCOMPARE(filho<QLabel>(w, "Label35")->text(), QString("Troco"));
    });
    // The form was closed by the hook, so nothing is recorded and the order keeps both lines.
    QCOMPARE(conta("FATURA"), 0);
    QCOMPARE(tab.TabPedido.RecordCount(), 2);
}

void TestFecVen::quatro_valores_vazios_mostram_falta_e_desligam_o_confirmar()
{
    Ambiente amb;
    preparaLoja(amb, "1");
    TTabela tab;
    poePedido(tab);
    abreFechamento("30,00", [](QWidget *w) {
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        auto *l35 = filho<QLabel>(w, "Label35");
        // Before any editing, the amount fields cover the total, so confirm starts enabled.
        QVERIFY(confirma->isEnabled());
        for (const char *n : {"Edit3", "Edit6", "Edit7", "Edit9"}) {
            auto *e = filho<QLineEdit>(w, n);
            e->setFocus();
            e->selectAll();
            QTest::keyClick(e, Qt::Key_Delete);
        }
        // With all four amounts empty, the full 30,00 is missing and is shown in maroon.
        QCOMPARE(l35->text(), QString("Falta"));
        QVERIFY(l35->styleSheet().contains("maroon"));
        QCOMPARE(filho<QLabel>(w, "Label38")->text().trimmed(), QString("30,00"));
        QVERIFY(!confirma->isEnabled());
        // Zeros count as empty amounts.
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        edit3->setFocus();
        QTest::keyClicks(edit3, "0");
        QCOMPARE(l35->text(), QString("Falta"));
        QVERIFY(!confirma->isEnabled());
        // Clicking a disabled button does nothing, so nothing is recorded.
        QTest::mouseClick(confirma, Qt::LeftButton);
    });
    QCOMPARE(conta("FATURA"), 0);
    QCOMPARE(tab.TabPedido.RecordCount(), 2);
}

void TestFecVen::cliente_bloqueado_e_recusado_na_confirmacao()
{
    Ambiente amb;
    preparaLoja(amb, "1");
    QSqlQuery q(Logon->Conecta);
    // Customer 5 is blocked.
    QVERIFY(q.exec("INSERT INTO CLIENTES (CODIGO, BLOQUEADO, NOME) VALUES (5, 'S', 'JOSE')"));
    TTabela tab;
    poePedido(tab);
    abreFechamento("30,00", [](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        // Typed without leaving the field: the check runs again on confirming.
        auto *edit24 = filho<QLineEdit>(w, "Edit24");
        edit24->setText("5");
        filho<QPushButton>(w, "BitBtn2")->click();
    });
    QCOMPARE(amb.textos(), QStringList{"|      Cliente Bloqueado no sistema...        |"});
    QCOMPARE(conta("FATURA"), 0);
    QCOMPARE(tab.TabPedido.RecordCount(), 2);
}

// The closing left open while the shop's server is killed: the customer typed is told as
// the lost server, not as unknown; once the server is back the same Enter shows him and
// the sale is recorded for him, the form never closed.
void TestFecVen::cliente_digitado_com_o_servidor_fora_e_de_novo_quando_ele_volta_fecha_a_venda()
{
    // Connects through a test server that can be killed and restarted in the middle of the test.
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        preparaLoja(amb, "1");
        QSqlQuery q(Logon->Conecta);
        // More customers than the list holds at once: the one typed is read when typed.
        QVERIFY(q.exec("EXECUTE BLOCK AS DECLARE I INTEGER = 2; BEGIN WHILE (I <= 150) DO BEGIN "
                       "INSERT INTO CLIENTES (CODIGO, BLOQUEADO, NOME) VALUES (:I, 'N', 'CLIENTE ' || :I); "
                       "I = I + 1; END END"));
        QVERIFY(q.exec("UPDATE CLIENTES SET NOME = 'JOSE' WHERE CODIGO = 150"));
        TTabela tab(amb.logon());
        poePedido(tab);
        QStringList fora;
        bool fechou = false;
        const int r = abreFechamento("30,00", [&](QWidget *w) {
            auto *edit3 = filho<QLineEdit>(w, "Edit3");
            QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
            auto *cliente = filho<QLineEdit>(w, "Edit24");
            // The server is killed before the customer is typed, so reading customer 150 must
            // fail.
            servidor.mata();
            cliente->setFocus();
            QTRY_VERIFY(cliente->hasFocus());
            cliente->selectAll();
            Digita(cliente, "150", true);
            // Waits until exactly one message has appeared: the lost-server message.
            QTRY_COMPARE(amb.textos().size(), 1);
            fora = amb.textos();
            QCOMPARE(cliente->text(), QString("150"));
            QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
            cliente->setFocus();
            QTRY_VERIFY(cliente->hasFocus());
            // With the server back, Return on the same field reads customer 150 and moves focus
            // back to the first amount.
            QTest::keyClick(cliente, Qt::Key_Return);
            QTRY_VERIFY(edit3->hasFocus());
            QCOMPARE(filho<QLabel>(w, "Label32")->text(), QString("Cliente: JOSE"));
            edit3->selectAll();
            Digita(edit3, "50.00", true);
            auto *confirma = filho<QPushButton>(w, "BitBtn2");
            QVERIFY(confirma->hasFocus());
            fechou = true;
            QTest::keyClick(confirma, Qt::Key_Space);
        });
        QVERIFY(fechou);
        QCOMPARE(r, int(QDialog::Accepted));
        QCOMPARE(fora.size(), 1);
        QVERIFY2(fora.first().startsWith("Sem comunicação com o servidor do banco de dados: o cliente não foi lido."),
                 qPrintable(fora.first()));
        // After the lost-server message, the only other message is the print question.
        QCOMPARE(amb.textos().mid(1), QStringList{"Deseja Imprimir cupom?"});
        QCOMPARE(conta("FATURA"), 1);
        QCOMPARE(conta("CLIENTES WHERE CODIGO = 150 AND ULTCOMPRA = '2026-03-10'"), 1);
    }
    // The inner block destroys the query and the table first. Then the FIFO is dropped and the
    // connections are closed while servidor still exists.
    portaDaLoja.reset();
    amb.logon()->FechaBancos();
}

void TestFecVen::desconto_em_percentual_vale_no_devido_e_nao_imprime_quando_recusado()
{
    Ambiente amb;
    const QString porta = preparaLoja(amb, "1");
    TTabela tab;
    poePedido(tab);
    // Answers no to printing, so the port must stay empty.
    amb.responde(0);   // no receipt
    bool credito = true;
    const int r = abreFechamento("30,00", [&credito](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        // The credit button must be enabled exactly when TFormFecVenPraz is registered.
        credito = filho<QPushButton>(w, "BitBtn3")->isEnabled();
        auto *edit2 = filho<QLineEdit>(w, "Edit2");
        edit2->setFocus();
        edit2->selectAll();
        // 10% of 30,00 is a discount of 3,00, leaving 27,00 due, which also fills the first amount
        // field.
        QTest::keyClicks(edit2, "10");
        QTest::keyClick(edit2, Qt::Key_Return);
        QCOMPARE(filho<QLineEdit>(w, "Edit8")->text(), QString("3,00"));
        QCOMPARE(filho<QLabel>(w, "Label36")->text().trimmed(), QString("27,00"));
        QCOMPARE(edit3->text().trimmed(), QString("27,00"));
        filho<QPushButton>(w, "BitBtn2")->click();
    });
    QCOMPARE(credito, Formularios::Registrado("TFormFecVenPraz"));
    QCOMPARE(r, int(QDialog::Accepted));
    QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir cupom?"});
    QCOMPARE(conteudo(porta), QByteArray());
    QSqlQuery q(Logon->Conecta);
    // The sale and its settled title record 27,00, and the discount is stored as a 3,00 expense
    // row.
    QVERIFY(q.exec("SELECT F.VALOR, D.VALOR, R.VALOR FROM FATURA F, DESPKESA D, RECARQ R") && q.next());
    QCOMPARE(q.value(0).toDouble(), 27.0);
    QCOMPARE(q.value(1).toDouble(), 3.0);
    QCOMPARE(q.value(2).toDouble(), 27.0);
    QVERIFY(tab.TabPedido.IsEmpty());
}

QTEST_MAIN(TestFecVen)
#include "tst_fecven.moc"
