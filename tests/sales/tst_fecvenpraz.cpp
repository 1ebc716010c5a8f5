/*
 * Drives the credit-sale closing form TFormFecVenPraz end to end, then checks what it leaves
 * behind: rows in FATURA, RECARQ, DESPKESA and CHEQUES, the order table, the message boxes shown
 * and the bytes written to the receipt port. Most slots follow the same sequence. Each builds an
 * Ambiente and fills an order through preparaVenda. It then creates the form with
 * Formularios::Cria and passes the total with Recebe. Finally it registers an AoAbrir handler that
 * works the widgets by object name once exec shows the form. The server slots connect through
 * ServidorTeste and kill and restart it while the form stays open. Two slots render the carnê and
 * promissory reports to PDF and read them back as text.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "FifoTeste.h"
#include "ServidorTeste.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/BuscaDigitada.h"
#include "core/UnitBusca.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "sales/UnitFecVenPraz.h"
#include "sales/UnitImpCarne2.h"
#include "sales/UnitImpProm2.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Fixed day for every test. preparaVenda pins the clock to it at 09:15:30, which becomes the
// receipt's date line. The promissory wording also takes it as its issue date.
const QDate hoje(2026, 3, 10);

// Turns a PDF into plain text with pdftotext -layout writing to stdout. simplified() collapses all
// whitespace, so the counts and substring checks ignore the page layout.
QString pdfEmTexto(const QString &arquivo)
{
    const QString programa = QStandardPaths::findExecutable("pdftotext");
    // Without the tool on PATH the caller gets this sentence instead of the PDF's text, so the
    // counts that follow cannot match.
    if (programa.isEmpty())
        return "pdftotext ausente: instale poppler-utils";
    QProcess p;
    p.start(programa, {"-layout", arquivo, "-"});
    // Waits up to 30 seconds; whatever output has arrived by then is what gets returned.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The shop's receipt port, a FIFO that keeps what it receives.
std::unique_ptr<FifoTeste> portaDaLoja;

// Returns what was written to a path. For the current shop port it returns the bytes the FIFO's
// reader kept; any other path is read as an ordinary file.
QByteArray conteudo(const QString &arquivo)
{
    if (portaDaLoja && portaDaLoja->caminho() == arquivo)
        return portaDaLoja->recebido();
    QFile f(arquivo);
    // An open failure is not checked; readAll then yields an empty array, which makes the byte
    // comparison fail.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Runs a one-value SQL query on the logon's main connection and returns the first column of the
// first row as an int.
int conta(const QString &sql)
{
    QSqlQuery q(Logon->Conecta);
    q.exec(sql);
    // If the query fails or returns no row, value(0) is invalid and converts to 0, so a count of 0
    // cannot be told apart from a broken query.
    q.next();
    return q.value(0).toInt();
}

// The open sale and the settings a credit closing reads; the receipt goes to LPT1,
// which dispositivos.ini maps to a FIFO.
QString preparaVenda(Ambiente &amb, TTabela &tab)
{
    // The clock is pinned before anything reads it, so the receipt's "10/03/26-09:15:30" line is
    // predictable.
    amb.fixaData(hoje, QTime(9, 15, 30));
    // Terminal 1, cashier 5 and operator ANA reappear on the receipt as "Term:  1 Cx:05" and "Op.:
    // ANA". The cashier number also goes into the discount history "CupomCx:05".
    Sessao.NumTerminal = 1;
    Sessao.NomeEmpresa = "MERCADO CENTRAL";
    Sessao.NomeOperador = "ANA";
    TelaVenda.NumCaixa = 5;
    TelaVenda.LinhaPedido = 1;
    QSqlQuery q(Logon->Conecta);
    // Adds the payment form that the tests later pick in ComboBox3 by the text "04-BOLETO".
    q.exec("INSERT INTO FORMAPAGA (NOME, VALOR, BX, CD) VALUES ('BOLETO', 7, 'N', 4)");
    // The order is emptied first so it holds only the line appended below: 2 × 50,00 = 100,00.
    // That is the same total the tests pass to Recebe as 10000.
    tab.EsvaziaPedido();
    TDataSet &p = tab.TabPedido;
    p.Append();
    p.FieldByName("Codigo").SetAsString("000010");
    p.FieldByName("Nome").SetAsString("ARROZ");
    p.FieldByName("Quantidade").SetValue(2.0);
    p.FieldByName("Valor").SetValue(50.0);
    p.FieldByName("Linha").SetValue(1);
    p.Post();
    // Cupom.INI is written as a 16-line list, and lines not set stay empty. The single line naming
    // LPT1 sends the receipt to the port that dispositivos.ini maps below.
    QStringList cupom(16);
    cupom[6] = "N";
    cupom[7] = "N";
    cupom[8] = "1";
    cupom[9] = "Informa porta";
    cupom[14] = "LPT1";
    cupom[15] = "2";
    amb.gravaDados("Cupom.INI", cupom);
    // The first line of Comanda.INI is the closing message. The receipt prints it trimmed, as
    // "OBRIGADO PELA PREFERENCIA".
    amb.gravaDados("Comanda.INI", {"  OBRIGADO PELA PREFERENCIA ", "", "", ""});
    const QString porta = amb.raiz() + "/lpt1";
    // Each call assigns a new FIFO, which replaces any FIFO left by an earlier test. Guarda makes
    // its reader keep what arrives so that conteudo can return it.
    portaDaLoja = std::make_unique<FifoTeste>(porta, FifoTeste::Leitor::Guarda);   // the device node stands there
    // Maps LPT1 to the FIFO path in the program's dispositivos.ini, so printing to LPT1 lands in
    // the FIFO.
    Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + porta});
    // The port path is returned so the caller can hand it to conteudo after the sale.
    return porta;
}

// Closes a modal form left open when a check inside its handler failed.
struct FechaNoFim {
    // The form given to the AoAbrir handler. It must really be a QDialog, since the destructor
    // casts it to one.
    QWidget *w;
    // Runs whenever the handler's scope ends, including the early return of a failed QCOMPARE or
    // QVERIFY. Rejecting the still-visible dialog ends its exec so the test cannot hang. A form
    // that already closed itself is left as is.
    ~FechaNoFim()
    {
        if (w->isVisible())
            static_cast<QDialog *>(w)->done(QDialog::Rejected);
    }
};

// Finds a child widget by type and object name. When it is missing, the name is logged and null is
// returned to the caller.
template <class T> T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(nome);
    if (!c)
        qWarning("no %s", nome);
    return c;
}

// Customer and company data shared by the carnê and promissory tests. The PDF checks count the
// customer's name, and the promissory wording ends with the city given here.
DadosCarne dados()
{
    DadosCarne d;
    d.empresa = "MERCADO CENTRAL";
    d.enderecoEmpresa = "RUA DAS FLORES 10";
    d.cidadeEmpresa = "CAMPINAS";
    d.estadoEmpresa = "SP";
    d.cnpjEmpresa = "12.345.678/0001-90";
    d.nome = "MARIA DAS DORES";
    d.cnpj = "123.456.789-00";
    d.endereco = "RUA B 20";
    d.cidade = "CAMPINAS";
    d.estado = "SP";
    return d;
}

} // namespace

// Qt Test class. Each private slot runs as one test, and a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestFecVenPraz : public QObject {
    Q_OBJECT
private slots:
    void confirmar_grava_a_venda_imprime_o_cupom_na_porta_e_esvazia_o_pedido();
    void primeiro_confirmar_depois_que_o_servidor_volta_grava_a_venda();
    void cupom_cuja_ordem_nao_se_le_nao_sai_curto_e_sai_inteiro_depois();
    void cliente_digitado_com_o_servidor_fora_e_confirmado_quando_ele_volta_grava_a_venda();
    void aberto_com_o_servidor_fora_diz_que_nao_leu_as_formas_e_os_clientes();
    void aberto_com_o_servidor_fora_le_as_formas_quando_ele_volta_e_grava_a_venda();
    void valores_que_nao_fecham_nao_gravam_nada();
    void confirmar_confere_de_novo_o_cliente_data();
    void confirmar_confere_de_novo_o_cliente();
    void cheques_que_nao_gravam_so_podem_ser_gravados_de_novo();
    void carne_sai_em_pdf_com_um_cupom_por_parcela();
    void promissorias_saem_em_pdf_com_o_valor_por_extenso();
    void intervalo_descarta_backspace_como_todo_caractere_que_nao_e_digito();
    void vencimento_do_plano_digitado_so_com_digitos_e_aceito_ou_recusado_data();
    void vencimento_do_plano_digitado_so_com_digitos_e_aceito_ou_recusado();
};

// Happy path with a discount and a down payment. 100,00 less 10% is 90,00, and 30,00 down leaves
// 60,00, split into two installments of 30,00. It checks the stored sale, the discount expense,
// the emptied order and the receipt byte for byte.
void TestFecVenPraz::confirmar_grava_a_venda_imprime_o_cupom_na_porta_e_esvazia_o_pedido()
{
    Ambiente amb;
    TTabela tab;
    const QString porta = preparaVenda(amb, tab);
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), QString("Fecha Venda a prazo"));
    // The total is given in cents.
    static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
    amb.responde(1);   // "Deseja Imprimir cupom?": Yes
    bool rodou = false;
    // exec below only returns once the form closes, so all typing happens in this handler, which
    // runs when the form shows.
    AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
        rodou = true;
        FechaNoFim fecha{w};
        auto *tipo = filho<QComboBox>(w, "ComboBox3");
        tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
        // Before any input the form already fills customer code 000001 and document 0001. The
        // receipt later prints these as "Codigo :1" and "Num:0001".
        QCOMPARE(filho<QLineEdit>(w, "Edit24")->text(), QString("000001"));
        QCOMPARE(filho<QLineEdit>(w, "Edit2")->text(), QString("0001"));
        auto *pct = filho<QLineEdit>(w, "Edit26");
        pct->setFocus();
        pct->selectAll();
        // After 10 is typed into the percentage field with Digita's third argument true, the
        // discount field shows 10, which is 10% of 100,00.
        Digita(pct, "10", true);
        auto *desc = filho<QLineEdit>(w, "Edit7");
        QCOMPARE(desc->text(), QString("10"));
        // Passing through the discount field unchanged makes Label16 show the net total: 100,00 −
        // 10,00 = 90,00.
        Digita(desc, "", true);
        QCOMPARE(filho<QLabel>(w, "Label16")->text().trimmed(), QString("90,00"));
        auto *entrada = filho<QLineEdit>(w, "Edit6");
        entrada->selectAll();
        // A down payment of 30,00 leaves 90,00 − 30,00 = 60,00. The form shows this as
        // "Faltando.." with 60,00.
        Digita(entrada, "30", true);
        QCOMPARE(filho<QLabel>(w, "Label21")->text(), QString("Faltando.."));
        QCOMPARE(filho<QLabel>(w, "Label25")->text(), QString("60,00"));
        // Two installments, then BitBtn3 builds the plan: 60,00 / 2 = 30,00 each, and Label25
        // drops to 0,00.
        filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
        filho<QPushButton>(w, "BitBtn3")->click();
        auto *tf = static_cast<TFormFecVenPraz *>(w);
        QCOMPARE(tf->TabPrazo().size(), 2);
        QCOMPARE(filho<QLabel>(w, "Label25")->text(), QString("0,00"));
        // BitBtn6 confirms. The handler ends and exec returns Accepted.
        filho<QPushButton>(w, "BitBtn6")->click();
    });
    QCOMPARE(f->exec(), int(QDialog::Accepted));
    QVERIFY(rodou);
    // Only the print question was shown, and amb.responde(1) answered it.
    QCOMPARE(amb.textos(), QStringList({"Deseja Imprimir cupom?"}));

    // The sale is stored under note 50001 at the net value 90, and RECARQ holds three rows for
    // that note.
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE NOTA = 50001 AND VALOR = 90"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE NFISCAL = 50001"), 3);
    // The discount is recorded as an expense whose history carries cashier 05 and document 0001.
    QCOMPARE(conta("SELECT COUNT(*) FROM DESPKESA WHERE HISTORICO = 'Desconto CupomCx:05 Num:0001'"), 1);
    // A recorded sale empties the order, resets the order line counter and increments the sale
    // counter.
    QCOMPARE(tab.TabPedido.RecordCount(), 0);
    QCOMPARE(TelaVenda.LinhaPedido, 0);
    QCOMPARE(TelaVenda.ContadorVendas, 1);

    // The exact receipt, one element per printed line, including blank lines and the ruled lines
    // of 39 characters.
    const QStringList linhas{
        "            MERCADO CENTRAL",
        "                    ",
        "                    ",   // city and state trimmed, as on the cash receipt
        "              CNPJ  Fone:",
        "Codigo :1",
        "Cliente: CONSUMIDOR",
        "Term:  1 Cx:05 Num:0001",
        "10/03/26-09:15:30",
        QString(39, '='),
        "Descricao",
        " Qtdes         Valor           Total",
        QString(39, '='),
        "000010 ARROZ",
        "      2,000x       50,00=       100,00",
        QString(39, '-'),
        "Total                           100,00",
        "Itens.:2",
        "DESCONTO                         10,00",
        "                          ------------",
        "Total c/desconto                 90,00",
        "Entrada                          30,00",
        "04-BOLETO                        60,00",
        "Troco                        0,00",
        "Op.: ANA",
        QString(39, '-'),
        "0415000101 09/04/26        30,00",
        "0415000102 09/05/26        30,00",
        "OBRIGADO PELA PREFERENCIA",
        QString(39, '-'),
        "",
        "",
    };
    QByteArray esperado;
    // Each line is encoded as Latin-1 and ended with CR LF, the form the port receives.
    for (const QString &l : linhas)
        esperado += l.toLatin1() + "\r\n";
    esperado += "\x1b" "vd\r\n";
    // Compared byte for byte against what the FIFO kept, so spacing, encoding and line endings all
    // have to match.
    QCOMPARE(conteudo(porta), esperado);
}

// The closing left open while the shop's server is killed and started again: its first
// "X - Confirmar/Fechar" after stores the sale, no box on the way.
void TestFecVenPraz::primeiro_confirmar_depois_que_o_servidor_volta_grava_a_venda()
{
    // Ambiente(false) together with CONECTA_PELO_SERVIDOR routes the database through
    // ServidorTeste, whose mata kills it and reinicia starts it again.
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tab(amb.logon());
        preparaVenda(amb, tab);
        std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
        QVERIFY(f);
        static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
        amb.responde(0);   // "Deseja Imprimir cupom?": No
        bool rodou = false;
        AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
            rodou = true;
            FechaNoFim fecha{w};
            auto *tipo = filho<QComboBox>(w, "ComboBox3");
            tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
            auto *entrada = filho<QLineEdit>(w, "Edit6");
            entrada->setFocus();
            entrada->selectAll();
            // 40,00 down on 100,00 with no discount leaves 60,00, so two installments bring
            // Label25 to 0,00.
            Digita(entrada, "40", true);
            filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
            filho<QPushButton>(w, "BitBtn3")->click();
            QCOMPARE(filho<QLabel>(w, "Label25")->text(), QString("0,00"));
            // The server is killed and restarted after the plan is built and before confirming.
            // The confirm therefore runs against a connection that was open across the restart.
            servidor.mata();
            QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
            filho<QPushButton>(w, "BitBtn6")->click();
        });
        QCOMPARE(f->exec(), int(QDialog::Accepted));
        QVERIFY(rodou);
        // The restart produced no box of its own; only the print question appears.
        QCOMPARE(amb.textos(), QStringList({"Deseja Imprimir cupom?"}));
        // With no discount, the sale is stored at the full 100.
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE NOTA = 50001 AND VALOR = 100"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE NFISCAL = 50001"), 3);
        QCOMPARE(tab.TabPedido.RecordCount(), 0);
    }
    // The FIFO and the logon's databases are closed before servidor and amb go out of scope.
    portaDaLoja.reset();
    amb.logon()->FechaBancos();
}

// The closing left open while the server is away: the customer typed and "X - Confirmar"
// are told as the lost server, never as a customer that does not exist; once the server
// is back the search button picks the customer and the first "X - Confirmar" records the
// sale, the form never closed.
void TestFecVenPraz::cliente_digitado_com_o_servidor_fora_e_confirmado_quando_ele_volta_grava_a_venda()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tab(amb.logon());
        preparaVenda(amb, tab);
        QSqlQuery q(Logon->Conecta);
        QVERIFY(q.exec("INSERT INTO CLIENTES (CODIGO, BLOQUEADO, NOME) VALUES (7, 'N', 'MARIA DAS DORES')"));
        std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
        QVERIFY(f);
        static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
        bool rodou = false;
        QStringList fora;
        AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
            FechaNoFim fecha{w};
            auto *tipo = filho<QComboBox>(w, "ComboBox3");
            tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
            auto *entrada = filho<QLineEdit>(w, "Edit6");
            entrada->setFocus();
            entrada->selectAll();
            Digita(entrada, "40", true);
            filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
            Clica(filho<QPushButton>(w, "BitBtn3"));
            QCOMPARE(filho<QLabel>(w, "Label25")->text(), QString("0,00"));
            auto *cliente = filho<QLineEdit>(w, "Edit24");
            // With the server down, the loop types customer 7 and confirms twice. Every box from
            // these tries must tell of the lost server.
            servidor.mata();
            for (int tentativa = 0; tentativa < 2; ++tentativa) {
                cliente->setFocus();
                // setFocus can take effect only after events run, so QTRY polls until the field
                // really has focus.
                QTRY_VERIFY(cliente->hasFocus());
                cliente->selectAll();
                Digita(cliente, "7");
                Clica(filho<QPushButton>(w, "BitBtn6"));
            }
            // Neither confirm recorded the sale, so the form is still open.
            QVERIFY(w->isVisible());
            // The outage boxes are kept so that after exec each can be checked to name the lost
            // server and never say "Localizado".
            fora = amb.textos();
            QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
            // Counts the boxes before the search so that any box raised after the restart shows up
            // in mid(antes).
            const qsizetype antes = amb.textos().size();

            // The search: the second customer by name is MARIA DAS DORES.
            bool buscou = false;
            AoAbrir("TFormBusca", [&](QWidget *b) {
                auto *busca = static_cast<TFormBusca *>(b);
                // Waits until the search has finished loading before expecting its two rows.
                QTRY_VERIFY(!busca->Pesquisa->pendente());
                QTRY_COMPARE(busca->DBGrid1->model()->rowCount(), 2);
                busca->DBGrid1->setCurrentIndex(busca->DBGrid1->model()->index(1, 0));
                buscou = true;
                busca->accept();
            });
            // BitBtn4 opens TFormBusca. The handler registered just above accepts it with row 1
            // selected.
            Clica(filho<QPushButton>(w, "BitBtn4"));
            QVERIFY(buscou);
            QCOMPARE(amb.textos().mid(antes), QStringList());
            QCOMPARE(cliente->text().toInt(), 7);
            // Picking a customer fills both the code and the label, with no box shown.
            QCOMPARE(filho<QLabel>(w, "Label32")->text(), QString("Cliente: MARIA DAS DORES"));
            QCOMPARE(amb.textos().mid(antes), QStringList());
            rodou = true;
            Clica(filho<QPushButton>(w, "BitBtn6"));
        });
        QCOMPARE(f->exec(), int(QDialog::Accepted));
        QVERIFY(rodou);
        QVERIFY(!fora.isEmpty());
        for (const QString &t : fora) {
            QVERIFY2(t.startsWith("Sem comunicação com o servidor do banco de dados"), qPrintable(t));
            QVERIFY2(!t.contains("Localizado"), qPrintable(t));
        }
        // After the outage boxes, the only box is the print question from the final confirm.
        QCOMPARE(amb.textos().mid(fora.size()), QStringList({"Deseja Imprimir cupom?"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE NOTA = 50001 AND VALOR = 100"), 1);
        // The three rows for note 50001 carry customer 7, the one chosen through the search.
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE NFISCAL = 50001 AND CODIGO = 7"), 3);
        QCOMPARE(tab.TabPedido.RecordCount(), 0);
    }
    portaDaLoja.reset();
    amb.logon()->FechaBancos();
}

// A sale with a service order recorded; the server dies while "Deseja Imprimir cupom?"
// is up. Yes: the order's lines cannot be read, so the receipt is not printed without
// them: the lost server is told and the question comes back. The server is back by then,
// and Yes prints the receipt whole.
void TestFecVenPraz::cupom_cuja_ordem_nao_se_le_nao_sai_curto_e_sai_inteiro_depois()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tab(amb.logon());
        const QString porta = preparaVenda(amb, tab);
        // A product, service order 12 with a product line and a service line, and an order line
        // whose code is a backslash followed by 12. The checks below expect the receipt to list
        // order 12's lines.
        Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
                "VALUES ('000055', 'CORREIA DENTADA', 13.5, 0, 0, 'UN', 'N')");
        Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (12, 'JOAO DA SILVA', '8')");
        Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('12', '000055', 1, 13.5)");
        Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('12', 'MAO DE OBRA', 2, 25)");
        TDataSet &p = tab.TabPedido;
        p.Append();
        p.FieldByName("Codigo").SetAsString("\\12");
        p.FieldByName("Nome").SetAsString("ORDEM DE SERVICO");
        p.FieldByName("Quantidade").SetValue(1.0);
        // A value of 0 keeps the order at the 100,00 from the first line, matching the total
        // passed to Recebe.
        p.FieldByName("Valor").SetValue(0.0);
        p.FieldByName("Linha").SetValue(2);
        p.Post();
        int caixa = 0;
        // Scripted answers by box count. The first print question kills the server and answers
        // Yes, and the lost-server box restarts it and answers 0. The repeated question answers
        // Yes, and anything later gets 0. Each box is also appended to amb.caixas, which is what
        // textos() reports.
        Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
            amb.caixas.append(c);
            switch (++caixa) {
            case 1:   // "Deseja Imprimir cupom?"
                servidor.mata();
                return 1;
            case 2:   // the lost server
                if (!servidor.reinicia())
                    qWarning("%s", qPrintable(servidor.falha));
                return 0;
            case 3:   // "Deseja Imprimir cupom?" again
                return 1;
            default:
                return 0;
            }
        });
        std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
        QVERIFY(f);
        static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
        AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
            FechaNoFim fecha{w};
            auto *tipo = filho<QComboBox>(w, "ComboBox3");
            tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
            auto *entrada = filho<QLineEdit>(w, "Edit6");
            entrada->setFocus();
            entrada->selectAll();
            Digita(entrada, "40", true);
            filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
            filho<QPushButton>(w, "BitBtn3")->click();
            filho<QPushButton>(w, "BitBtn6")->click();
        });
        QCOMPARE(f->exec(), int(QDialog::Accepted));
        // Exactly one sale, despite two attempts to print.
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE NOTA = 50001"), 1);
        const QStringList t = amb.textos();
        // Three boxes in order: the question, the lost server, then the question again.
        QCOMPARE(t.size(), 3);
        QCOMPARE(t[0], QString("Deseja Imprimir cupom?"));
        QVERIFY2(t[1].startsWith("Sem comunicação com o servidor do banco de dados: o cupom não foi impresso"),
                 qPrintable(t[1]));
        QCOMPARE(t[2], QString("Deseja Imprimir cupom?"));
        const QStringList impresso = QString::fromLatin1(conteudo(porta)).split("\r\n");
        // A single line starting with "Total " means the port received one receipt rather than a
        // partial one followed by a full one.
        QCOMPARE(impresso.filter(QRegularExpression("^Total ")).size(), 1);   // one receipt
        // The receipt that did print holds both the products and the services sections of order
        // 12.
        QVERIFY2(impresso.contains("Produtos ") && impresso.contains("CORREIA DENTADA")
                     && impresso.contains("Servicos ") && impresso.contains("MAO DE OBRA"),
                 qPrintable(impresso.join('\n')));
    }
    portaDaLoja.reset();
    amb.logon()->FechaBancos();
}

// Opened with the shop's server away: the empty "Tipo de Venda" list and the customer
// not read are told in a box when the form shows, in the program's words.
void TestFecVenPraz::aberto_com_o_servidor_fora_diz_que_nao_leu_as_formas_e_os_clientes()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tab(amb.logon());
        preparaVenda(amb, tab);
        // The server is killed before the form is created, so the form's initial reads fail.
        servidor.mata();
        std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
        QVERIFY(f);
        // With the server down at creation, the sale-type list stays empty.
        QCOMPARE(filho<QComboBox>(f.get(), "ComboBox3")->count(), 0);
        // The box comes only once the form is shown. The test waits up to EsperaMaxima for it
        // instead of reading boxes right after Cria.
        f->show();
        QTRY_COMPARE_WITH_TIMEOUT(amb.textos().size(), 1, EsperaMaxima);
        QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: as formas de "
                                                 "pagamento e os clientes não foram lidos"),
                 qPrintable(amb.textos().first()));
        // reject closes the form, which was shown without exec.
        f->reject();
    }
    portaDaLoja.reset();
    amb.logon()->FechaBancos();
}

// Opened with the server away: nothing asks for the form to be opened again. The plan
// asked for meanwhile tells the lost server; once it is back, the sale type's list is
// read when the operator goes to it, and the sale is recorded with the type chosen and
// the session's document number.
void TestFecVenPraz::aberto_com_o_servidor_fora_le_as_formas_quando_ele_volta_e_grava_a_venda()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tab(amb.logon());
        preparaVenda(amb, tab);
        servidor.mata();
        std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
        QVERIFY(f);
        static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
        bool rodou = false;
        QStringList fora;
        AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
            FechaNoFim fecha{w};
            auto *tipo = filho<QComboBox>(w, "ComboBox3");
            // Waits for the box raised when the form opened with the server down.
            QTRY_COMPARE(amb.textos().size(), 1);
            // Building the plan while the server is down adds one more box and leaves the list
            // empty.
            Clica(filho<QPushButton>(w, "BitBtn3"));
            QCOMPARE(amb.textos().size(), 2);
            QCOMPARE(tipo->count(), 0);
            fora = amb.textos();
            QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
            tipo->setFocus();
            QTRY_VERIFY(tipo->hasFocus());
            // After the restart, Key_Down on the focused combo makes the form read the payment
            // forms, raising no new box.
            QTest::keyClick(tipo, Qt::Key_Down);
            QCOMPARE(amb.textos().mid(fora.size()), QStringList());
            QVERIFY(tipo->findText("04-BOLETO") >= 0);
            QCOMPARE(filho<QLineEdit>(w, "Edit2")->text(), QString("0001"));
            tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
            auto *entrada = filho<QLineEdit>(w, "Edit6");
            entrada->setFocus();
            entrada->selectAll();
            Digita(entrada, "40", true);
            filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
            Clica(filho<QPushButton>(w, "BitBtn3"));
            QCOMPARE(filho<QLabel>(w, "Label25")->text(), QString("0,00"));
            rodou = true;
            Clica(filho<QPushButton>(w, "BitBtn6"));
        });
        QCOMPARE(f->exec(), int(QDialog::Accepted));
        QVERIFY(rodou);
        // Besides naming the lost server, no outage box may tell the operator to close the form.
        for (const QString &t : fora) {
            QVERIFY2(t.startsWith("Sem comunicação com o servidor do banco de dados"), qPrintable(t));
            QVERIFY2(!t.contains("Feche") && !t.contains("feche"), qPrintable(t));
        }
        QCOMPARE(amb.textos().mid(fora.size()), QStringList({"Deseja Imprimir cupom?"}));
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA WHERE NOTA = 50001 AND VALOR = 100"), 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ WHERE NFISCAL = 50001"), 3);
        QCOMPARE(tab.TabPedido.RecordCount(), 0);
    }
    portaDaLoja.reset();
    amb.logon()->FechaBancos();
}

// A plan built for 100,00, then a discount of 5 typed without leaving its field. The values no
// longer close, so confirming shows one box, stores nothing and leaves the order line in place.
void TestFecVenPraz::valores_que_nao_fecham_nao_gravam_nada()
{
    Ambiente amb;
    TTabela tab;
    preparaVenda(amb, tab);
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
    static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
    AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
        FechaNoFim fecha{w};
        auto *tipo = filho<QComboBox>(w, "ComboBox3");
        tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
        filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
        filho<QPushButton>(w, "BitBtn3")->click();
        // A discount typed without leaving its field still counts.
        filho<QLineEdit>(w, "Edit7")->setText("5");
        filho<QPushButton>(w, "BitBtn6")->click();
        // Confirm stays enabled so the operator can correct the values and try again.
        QVERIFY(filho<QPushButton>(w, "BitBtn6")->isEnabled());
    });
    // The form never accepted; FechaNoFim rejected it when the handler ended.
    QCOMPARE(f->exec(), int(QDialog::Rejected));
    QCOMPARE(amb.textos(), QStringList({"|       Valores não Fecha...       |"}));
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 0);
    QCOMPARE(tab.TabPedido.RecordCount(), 1);
}

// Two customer codes typed but not checked before confirming. 777 has no record. 12 is inserted as
// blocked, which asks for TFormAcessos, and this test refuses it.
void TestFecVenPraz::confirmar_confere_de_novo_o_cliente_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("sem cadastro") << "777" << QStringList{"|      Cliente não Localizado...        |"};
    QTest::newRow("bloqueado, mestre recusa") << "12"
                                              << QStringList{"|      Cliente Bloqueado no sistema...        |"};
}

void TestFecVenPraz::confirmar_confere_de_novo_o_cliente()
{
    QFETCH(QString, codigo); QFETCH(QStringList, mensagens);
    Ambiente amb;
    TTabela tab;
    preparaVenda(amb, tab);
    QSqlQuery q(Logon->Conecta);
    q.exec("INSERT INTO CLIENTES (CODIGO, BLOQUEADO, NOME) VALUES (12, 'S', 'MARIA DAS DORES')");
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
    static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
    bool pediuMestre = false;
    AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
        FechaNoFim fecha{w};
        auto *tipo = filho<QComboBox>(w, "ComboBox3");
        tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
        filho<QComboBox>(w, "ComboBox1")->setCurrentText("AV");
        // The code is typed but the field never left: confirming checks it itself.
        filho<QLineEdit>(w, "Edit24")->setText(codigo);
        // Only the blocked customer should open TFormAcessos, and the handler registered for it
        // rejects that dialog.
        if (codigo == "12")
            AoAbrir("TFormAcessos", [&](QWidget *a) {
                pediuMestre = true;
                static_cast<QDialog *>(a)->reject();
            });
        filho<QPushButton>(w, "BitBtn6")->click();
        QVERIFY(filho<QPushButton>(w, "BitBtn6")->isEnabled());
    });
    // The result of exec is not compared, since FechaNoFim closes the form in both rows.
    f->exec();
    QCOMPARE(amb.textos(), mensagens);
    // The access form is asked for only in the blocked-customer row.
    QCOMPARE(pediuMestre, codigo == "12");
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 0);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 0);
}

void TestFecVenPraz::cheques_que_nao_gravam_so_podem_ser_gravados_de_novo()
{
    Ambiente amb;
    TTabela tab;
    preparaVenda(amb, tab);
    // The cheques go through their own connection, ComCheque, where the trigger below is created.
    QSqlQuery ch(Logon->ComCheque);
    QVERIFY(ch.exec("CREATE EXCEPTION FALHA_TESTE 'falha de teste'"));
    // Runs at every commit on that database and raises FALHA_TESTE while any cheque row exists, so
    // storing cheques fails until the trigger is dropped.
    QVERIFY(ch.exec("CREATE TRIGGER FALHA_COMMIT ON TRANSACTION COMMIT AS BEGIN "
                    "IF (EXISTS(SELECT 1 FROM CHEQUES)) THEN EXCEPTION FALHA_TESTE; END"));
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
    static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});   // 100,00
    AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
        FechaNoFim fecha{w};
        auto *tipo = filho<QComboBox>(w, "ComboBox3");
        // Three cheques for 100,00, built by BitBtn3 into TabCheCli.
        tipo->setCurrentIndex(tipo->findText("02-CHEQUE PRE"));
        filho<QComboBox>(w, "ComboBox1")->setCurrentText("03");
        filho<QPushButton>(w, "BitBtn3")->click();
        QCOMPARE(static_cast<TFormFecVenPraz *>(w)->TabCheCli().size(), 3);
        auto *confirma = filho<QPushButton>(w, "BitBtn6");
        // The first confirm stores the sale, with one FATURA row, but the cheque commit fails, so
        // the form stays open.
        confirma->click();
        QVERIFY(w->isVisible());
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
        confirma->click();   // the cheques again, never the sale
        QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
        // Once the trigger is dropped, the third confirm stores the cheques and closes the form
        // after the print question.
        QVERIFY(ch.exec("DROP TRIGGER FALHA_COMMIT"));
        confirma->click();
    });
    QCOMPARE(f->exec(), int(QDialog::Accepted));
    const QStringList t = amb.textos();
    QCOMPARE(t.size(), 3);
    // The first box carries the error text and a document number; the second carries the error
    // again.
    QVERIFY(t[0].contains("falha de teste") && t[0].contains("15000101"));
    QVERIFY(t[1].contains("falha de teste"));
    QCOMPARE(t[2], QString("Deseja Imprimir cupom?"));
    QCOMPARE(conta("SELECT COUNT(*) FROM FATURA"), 1);
    QCOMPARE(conta("SELECT COUNT(*) FROM RECARQ"), 1);
    QSqlQuery n(Logon->ComCheque);
    n.exec("SELECT COUNT(*) FROM CHEQUES");
    n.next();
    // The cheques were stored once, as three rows, although confirm was pressed three times.
    QCOMPARE(n.value(0).toInt(), 3);
    QCOMPARE(tab.TabPedido.RecordCount(), 0);
}

void TestFecVenPraz::carne_sai_em_pdf_com_um_cupom_por_parcela()
{
    Ambiente amb(false);
    // Installments given out of document order, with values in cents: 3400 prints as 34,00.
    const QList<ParcelaPrazo> plano{{"0415000102", QDate(2026, 5, 9), 3300, {}},
                                    {"0415000101", QDate(2026, 4, 9), 3400, {}},
                                    {"0415000103", QDate(2026, 6, 8), 3300, {}}};
    TFormImpCarne2 f;
    f.Carrega(plano, dados());
    // Set after Carrega, so the note text in the PDF is this one.
    f.QRLabelNota->texto = "Nota.: 0001";
    const QString pdf = amb.raiz() + "/carne.pdf";
    QString erro;
    QVERIFY2(f.QuickRep1.SalvaPdf(pdf, &erro), qPrintable(erro));
    const QString t = pdfEmTexto(pdf);
    // Each of the three installments yields two stubs, so each title, the customer name and each
    // document appear twice.
    QCOMPARE(t.count("CARNE DE COBRANÇA"), 6);
    QCOMPARE(t.count("Nota.: 0001"), 3);
    QCOMPARE(t.count("MARIA DAS DORES"), 6);
    for (const char *doc : {"0415000101", "0415000102", "0415000103"})
        QCOMPARE(t.count(doc), 2);
    // The first document is printed before the second, even though the list gave it second.
    QVERIFY(t.indexOf("0415000101") < t.indexOf("0415000102"));
    QCOMPARE(t.count("34,00"), 2);
    QCOMPARE(t.count("09/04/26"), 2);
    QVERIFY(t.contains("Valor Recebibo"));
}

void TestFecVenPraz::promissorias_saem_em_pdf_com_o_valor_por_extenso()
{
    Ambiente amb(false);
    // Values in cents: 123456 becomes R$ 1.234,56 and is spelled out in words.
    QList<ParcelaPrazo> plano{{"0415000101", QDate(2026, 4, 15), 123456, {}},
                              {"0415000102", QDate(2026, 5, 15), 3300, {}}};
    for (ParcelaPrazo &p : plano)
        p.extenso = ExtensoPromissoria(p, dados(), hoje);
    QVERIFY(plano[0].extenso.startsWith("Aos quinze  dias do mês Abril do ano dois mil e vinte e seis "));
    QVERIFY(plano[0].extenso.contains("a quantia de R$ 1.234,56  (um mil, duzentos e trinta e quatro Reais"));
    // The wording ends with a newline, the city, and the issue day written out.
    QVERIFY(plano[0].extenso.endsWith("\nem moeda corrente deste pais             CAMPINAS   10 de Marco de 2026"));
    TFormImpProm2 f;
    f.Carrega(plano, dados(), hoje);
    const QString pdf = amb.raiz() + "/promissorias.pdf";
    QString erro;
    QVERIFY2(f.QuickRep1.SalvaPdf(pdf, &erro), qPrintable(erro));
    const QString t = pdfEmTexto(pdf);
    QCOMPARE(t.count("NOTA PROMISSÓRIA"), 4);   // the box and the wording of each note
    QVERIFY(t.contains("duzentos e trinta e quatro Reais e cinquenta e seis Centavos"));
    QVERIFY(t.contains("trinta e três Reais"));
    QVERIFY(t.contains("Avalista 1:"));
    // Unlike the carnê, each promissory note prints its document once.
    QCOMPARE(t.count("0415000102"), 1);
}

// Typed-date rows. Six digits give a valid date with no box. A one-digit year and an empty field
// are refused with a box quoting the mask as it stood, and the installment keeps its old date.
void TestFecVenPraz::vencimento_do_plano_digitado_so_com_digitos_e_aceito_ou_recusado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QStringList>("mensagens");
    QTest::newRow("seis digitos") << "150426" << QDate(2026, 4, 15) << QStringList();
    QTest::newRow("ano de um digito") << "15/04/2" << QDate() << QStringList{"'15/04/2 ' não é uma data válida"};
    QTest::newRow("apagado") << "" << QDate() << QStringList{"'  /  /  ' não é uma data válida"};
}

// The plan's first row clicked, its "Vencimento" typed (a click, Ctrl+A, Delete, the
// digits) and "OK".
void TestFecVenPraz::vencimento_do_plano_digitado_so_com_digitos_e_aceito_ou_recusado()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, vencimento);
    QFETCH(QStringList, mensagens);
    Ambiente amb;
    TTabela tab;
    preparaVenda(amb, tab);
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
    QVERIFY(f);
    static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});
    bool rodou = false;
    AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
        FechaNoFim fecha{w};
        auto *tipo = filho<QComboBox>(w, "ComboBox3");
        tipo->setCurrentIndex(tipo->findText("04-BOLETO"));
        filho<QComboBox>(w, "ComboBox1")->setCurrentText("02");
        // Builds the two-installment plan that the grid shows.
        QTest::mouseClick(filho<QPushButton>(w, "BitBtn3"), Qt::LeftButton);
        auto *tf = static_cast<TFormFecVenPraz *>(w);
        QVERIFY(!tf->TabPrazo().isEmpty());
        const QDate antes = tf->TabPrazo().at(0).vencimento;   // invalid vencimento below: this one kept
        auto *grade = filho<QTableWidget>(w, "DBGrid1");
        // Clicking the first cell's centre loads that installment into the edit fields below the
        // grid.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(0, 0)).center());
        auto *venc = filho<QLineEdit>(w, "DBEdit2");
        // The date edit starts with the installment's current date in TextoData's format.
        QCOMPARE(venc->text(), TextoData(antes));
        QTest::mouseClick(venc, Qt::LeftButton);
        // Ctrl+A then Delete empties the masked field before the digits are typed.
        QTest::keyClick(venc, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(venc, Qt::Key_Delete);
        QTest::keyClicks(venc, digitado);
        // BitBtn10 applies the edit. A refused date shows a box and leaves the installment
        // unchanged.
        QTest::mouseClick(filho<QPushButton>(w, "BitBtn10"), Qt::LeftButton);
        // On a valid date the plan takes the new value; otherwise it keeps the date read before
        // editing.
        QCOMPARE(tf->TabPrazo().at(0).vencimento, vencimento.isValid() ? vencimento : antes);
        rodou = true;
    });
    f->exec();
    QVERIFY(rodou);
    QCOMPARE(amb.textos(), mensagens);
}

void TestFecVenPraz::intervalo_descarta_backspace_como_todo_caractere_que_nao_e_digito()
{
    Ambiente amb;
    TTabela tab;
    preparaVenda(amb, tab);
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormFecVenPraz"));
    QVERIFY(f);
    static_cast<TFormFecVenPraz *>(f.get())->Recebe({{"valor", 10000}});
    bool rodou = false;
    AoAbrir("TFormFecVenPraz", [&](QWidget *w) {
        FechaNoFim fecha{w};
        auto *intervalo = filho<QLineEdit>(w, "Edit1");
        // The interval defaults to 30.
        QCOMPARE(intervalo->text(), QString("30"));
        QTest::mouseClick(intervalo, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(intervalo->hasFocus(), EsperaMaxima);
        QTest::keyClick(intervalo, Qt::Key_End);
        // Two Backspaces followed by "a.-" leave 30, so Backspace is discarded just like the
        // letter and the punctuation.
        QTest::keyClick(intervalo, Qt::Key_Backspace);
        QTest::keyClick(intervalo, Qt::Key_Backspace);
        QTest::keyClicks(intervalo, "a.-");
        QCOMPARE(intervalo->text(), QString("30"));
        // A digit is still appended, giving 305.
        QTest::keyClicks(intervalo, "5");
        QCOMPARE(intervalo->text(), QString("305"));
        rodou = true;
    });
    f->exec();
    QVERIFY(rodou);
}

// QTEST_MAIN creates the application object the widgets need and runs every slot. The .moc include
// supplies the meta-object for the Q_OBJECT class declared in this source.
QTEST_MAIN(TestFecVenPraz)
#include "tst_fecvenpraz.moc"
