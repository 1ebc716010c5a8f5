#include "Ambiente.h"
#include "Filho.h"
#include "MostraFatura.h"
#include "Apoio.h"
#include "FifoTeste.h"
#include "ServidorTeste.h"
#include "SpoolerTeste.h"
#include "core/BuscaDigitada.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Senha.h"
#include "core/Sessao.h"
#include "core/UnitAcessos.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Impressoras.h"
#include "platform/Pastas.h"
#include "sales/ListaVenda.h"
#include "sales/PedidoVenda.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"
#include "sales/UnitFecVen.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

// Message texts are compared exactly, leading and trailing spaces included.
static const QString kCaixaFechado = "|       Caixa Fechado...  Favor Abrir primeiro o Caixa.       |";
static const QString kUsuario = "     Usuario não autorizado      ";
static const QString kAcesso = "       Acesso não autorizado         ";
// A user who is not a master answers: told so, yet that user's rights decide a bit gate.
static const QString kIncorreta = "Usuário ou Senha -> Está Incorreta";

// Stand-ins for the forms the screen opens: each notes that it was opened.
static QStringList abertos;

// Its exec shows nothing: it appends its class name to abertos and returns 0, which the screen
// takes as a cancelled dialog.
class FormularioSimulado : public QDialog {
public:
    FormularioSimulado(const QString &classe, QWidget *pai) : QDialog(pai), m_classe(classe) {}
    int exec() override { abertos << m_classe; return 0; }
private:
    QString m_classe;
};

// The cash-sale closing as the screen hands over to it.
class FechamentoDeTeste : public Formulario {
    Q_OBJECT
public:
    explicit FechamentoDeTeste(QWidget *pai) : Formulario(pai) {}
    void Recebe(const QVariantMap &valores) override { recebido = valores; }
    int exec() override
    {
        if (!fecha)
            return 0;
        Tabela->EsvaziaPedido();
        TelaVenda.LinhaPedido = 0;
        ++TelaVenda.ContadorVendas;
        return 1;
    }
    static inline QVariantMap recebido;
    static inline bool fecha = false;
};

// The product lookup as the screen hands over to it: a window of its own, active while
// it is open, that hands back the code it was given.
class LookupDeTeste : public Formulario {
    Q_OBJECT
public:
    explicit LookupDeTeste(QWidget *pai) : Formulario(pai) {}
    int exec() override
    {
        QTimer::singleShot(0, this, [this] {
            QApplication::setActiveWindow(this);
            if (!QTest::qWaitForWindowActive(this, EsperaMaxima))
                qFatal("lookup never active");
            Sessao.CodRetorno = escolhido;
            done(escolhido.isEmpty() ? 0 : 1);
        });
        return Formulario::exec();
    }
    static inline QString escolhido;
};

// The drawer opener as the screen hands over to it: what it was handed, per opening.
class GavetaDeTeste : public Formulario {
    Q_OBJECT
public:
    explicit GavetaDeTeste(QWidget *pai) : Formulario(pai) {}
    void Recebe(const QVariantMap &valores) override { recebidos << valores; }
    int exec() override { return 0; }
    static inline QList<QVariantMap> recebidos;
};

class TestFatura : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void vende_pelo_teclado_exclui_com_f8_e_mostra_a_lista();
    void caixa_fechado_recusa_todo_codigo();
    void devolucao_pede_um_master();
    void grade_lista_os_nomes_que_comecam_pelo_texto();
    void codigo_deixado_com_busca_pendente_e_julgado_pela_busca_nova();
    void venda_inteira_da_tela_ao_fechamento_grava_e_deixa_a_tela_vazia();
    void venda_inteira_impressa_sai_na_porta_com_o_pulso_da_gaveta();
    void f5_entrega_total_e_vendedor_e_numera_apos_a_maior_linha();
    void comandos_passam_pelos_seus_portoes_data();
    void comandos_passam_pelos_seus_portoes();
    void comandos_sem_formulario_ficam_desligados();
    void numero_do_terminal_que_nao_se_grava_fica_o_antigo();
    void f12_abre_a_gaveta_no_modo_automatico_e_o_botao_sem_ele();
    void imprime_item_a_item_na_porta();
    void item_a_item_na_impressora_atual_sai_sem_a_linha_de_controle();
    void caixa_fechado_recusa_o_codigo_ao_teclar_enter();
    void caixa_fechado_deixa_o_proximo_digito_comecar_outro_codigo();
    void quantidade_recusada_nao_fica_para_o_codigo_seguinte_data();
    void quantidade_recusada_nao_fica_para_o_codigo_seguinte();
    void estoque_verificado_na_tela_recusa_so_o_que_passa_do_razao_data();
    void estoque_verificado_na_tela_recusa_so_o_que_passa_do_razao();
    void estoque_verificado_e_o_do_momento_em_que_a_linha_entra_data();
    void estoque_verificado_e_o_do_momento_em_que_a_linha_entra();
    void figura_de_venda_toma_o_lugar_do_logo_e_segue_o_arquivo();
    void linhas_novas_nao_refazem_o_arranjo_da_tela();
    void teclas_soltas_nos_campos_ainda_chegam_a_tela();
    void linha_nova_pinta_so_a_sua_faixa_e_o_que_mudou_data();
    void balanca_pedida_fica_ao_voltar_da_busca_e_da_recusa_data();
    void consulta_de_precos_mostra_os_codigos_e_senao_os_nomes_data();
    void leitura_que_falha_nao_vale_como_produto_e_nao_deixa_o_anterior();
    void codigo_com_quantidade_fica_como_digitado_na_leitura_que_falha_data();
    void codigo_com_quantidade_fica_como_digitado_na_leitura_que_falha();
    void estoque_que_nao_se_le_e_servidor_fora_e_nao_estoque_insuficiente();
    void estoque_que_nao_se_le_com_f9_deixa_a_quantidade_no_codigo();
    void devolucao_com_quantidade_fica_como_digitada_sem_o_servidor_para_o_master();
    void consulta_de_precos_mostra_os_codigos_e_senao_os_nomes();
    void balanca_pedida_fica_ao_voltar_da_busca_e_da_recusa();
    void linha_nova_pinta_so_a_sua_faixa_e_o_que_mudou();

private:
    std::unique_ptr<Ambiente> amb;
};

// Inserts a product with secondary prices 0, unit UN and BALANCA 'N', the values bound as
// parameters.
static void produto(const QString &codigo, const QString &nome, double valor)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) VALUES (?, ?, ?, 0, 0, 'UN', 'N')");
    q.addBindValue(codigo);
    q.addBindValue(nome);
    q.addBindValue(valor);
    QVERIFY(q.exec());
}

// Answers the next re-authentication: a user, or "cancela" to close it without "&Ok".
static int perguntas = 0;
static void responde(const QString &nome)
{
    AoAbrir("TFormAcessos", [nome](QWidget *w) {
        ++perguntas;
        auto *f = static_cast<TFormAcessos *>(w);
        if (nome != "cancela") {
            f->EditNome->setText(nome);
            f->EditSenha->setText(nome == "CHEFE" || nome == "CHEFE1" ? "M" : "J");
            f->BitBtn1->click();
        }
        if (f->isVisible())
            f->BitBtn2->click();
    });
}

// Users as CriaUsuario is called here: CHEFE and CHEFE1 with "S", JOSE with "N", each with a
// permission mask (CHEFE 0, CHEFE1 1|2|128, JOSE 1|2|128|8). The gate tests rely on these masks.
void TestFatura::init()
{
    amb = std::make_unique<Ambiente>();
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
    CriaUsuario("CHEFE", "M", "S", 0);
    CriaUsuario("CHEFE1", "M", "S", 1 | 2 | 128);
    CriaUsuario("JOSE", "J", "N", 1 | 2 | 128 | 8);
    produto("000012", "CAFE TORRADO", 5.0);
    produto("ABC", "PRODUTO ABC", 2.5);
    abertos.clear();
    perguntas = 0;
}

void TestFatura::cleanup()
{
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

// Opens session 0 for 4 May 2026 for JOAO, then closes the two control datasets that opening
// leaves open.
static void abreCaixa()
{
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
}

// Waits for the code field's focus and types the code. Enter must move the focus to the quantity;
// on failure the message names the focused widget. A given quantity replaces the selected text,
// and the final Enter adds the line.
static void vende(TFormFatura &f, const QString &codigo, const QString &quantidade = QString())
{
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    QTRY_VERIFY(e1->hasFocus());
    QTest::keyClicks(e1, codigo);
    QTest::keyClick(e1, Qt::Key_Return);
    QVERIFY2(e2->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nada"));
    if (!quantidade.isEmpty()) {
        e2->selectAll();
        QTest::keyClicks(e2, quantidade);
    }
    QTest::keyClick(e2, Qt::Key_Return);
}

void TestFatura::vende_pelo_teclado_exclui_com_f8_e_mostra_a_lista()
{
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QCOMPARE(filho<QLabel>(&f, "Label3")->text(), QString("JOAO  -  CAIXA LIVRE!  [T:001]"));
    QCOMPARE(filho<QLabel>(&f, "Label4")->text(), QString("[Cx N. 000001]"));

    QTest::keyClicks(e1, "12");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(filho<QLineEdit>(&f, "Edit3")->text(), QString("5,00"));
    QCOMPARE(filho<QLabel>(&f, "Label18")->text(), QString("CAFE TORRADO"));
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    e2->selectAll();
    QTest::keyClicks(e2, "1.5");
    QTest::keyClick(e2, Qt::Key_Return);
    QVERIFY(e1->hasFocus());
    vende(f, "2*abc");
    TDataSet &p = Tabela->TabPedido;
    QCOMPARE(p.RecordCount(), 2);
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("       12,50"));
    // Each line went onto the end of the list as the whole list would be written.
    QCOMPARE(filho<ListaVenda>(&f, "Memo6")->toPlainText().split('\n'), ListaPedido(p, ColunaQuantidade::Adicao));
    QCOMPARE(ListaPedido(p, ColunaQuantidade::Adicao).value(5), QString(" 002 ABC            PRODUTO ABC                   2       2,50       5,00"));

    responde("CHEFE");
    QTest::keyClick(e1, Qt::Key_F8);
    QCOMPARE(perguntas, 1);
    QVERIFY(filho<QFrame>(&f, "Panel4")->isVisible());
    QVERIFY(!e1->isEnabled());
    auto *e16 = filho<QLineEdit>(&f, "Edit16");
    QTest::keyClicks(e16, "1");
    QTest::keyClick(e16, Qt::Key_Return);
    QTest::keyClick(filho<QPushButton>(&f, "BitBtnSim"), Qt::Key_Return);
    QVERIFY(!filho<QFrame>(&f, "Panel4")->isVisible());
    QCOMPARE(p.RecordCount(), 1);
    QVERIFY(p.Locate("Linha", 2));
    QCOMPARE(p.FieldByName("Codigo").AsString(), QString("ABC"));
    QCOMPARE(p.FieldByName("Quantidade").AsFloat(), 2.0);
    QCOMPARE(p.FieldByName("Valor").AsFloat(), 2.5);
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("        5,00"));
    QStringList lista = CabecalhoLista();
    lista << " 002 ABC            PRODUTO ABC               2           2,50       5,00";
    QCOMPARE(filho<ListaVenda>(&f, "Memo6")->toPlainText().split('\n'), lista);

    // The next line takes the number after the highest given.
    vende(f, "12");
    QVERIFY(p.Locate("Linha", 3));
    QCOMPARE(p.FieldByName("Codigo").AsString(), QString("000012"));
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("       10,00"));
    QCOMPARE(amb->textos(), QStringList());
}

// Without abreCaixa the session is closed. The warning on showing arrives through the event loop,
// hence QTRY. Enter repeats it, and moving the focus to the quantity bounces it back to the code
// with a third warning; no line is added.
void TestFatura::caixa_fechado_recusa_todo_codigo()
{
    TFormFatura f;
    MostraFatura(f);
    QCOMPARE(filho<QLabel>(&f, "Label3")->text(), QString("JOAO  -  CAIXA FECHADO!  [T:001]"));
    QTRY_COMPARE(amb->textos(), QStringList{kCaixaFechado});
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTest::keyClicks(e1, "12");
    QTest::keyClick(e1, Qt::Key_Return);
    QVERIFY(e1->hasFocus());
    QCOMPARE(amb->textos(), (QStringList{kCaixaFechado, kCaixaFechado}));   // at Enter
    filho<QLineEdit>(&f, "Edit2")->setFocus();
    QVERIFY(e1->hasFocus());
    QTRY_COMPARE(amb->textos(), (QStringList{kCaixaFechado, kCaixaFechado, kCaixaFechado}));
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
}

// "DEV#" marks a return. JOSE is not a master: the login reports the wrong user, then refuses, and
// no line goes in. CHEFE lets it in, and Enter in the quantity adds the line at -5,00.
void TestFatura::devolucao_pede_um_master()
{
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    responde("JOSE");
    QTest::keyClicks(e1, "DEV#12");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos(), (QStringList{kIncorreta, kUsuario}));
    QTRY_VERIFY2(e1->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nada"));
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
    // A master lets it in: any key in the quantity field adds it, price negated.
    e1->clear();
    responde("CHEFE");
    QTest::keyClicks(e1, "DEV#12");
    QTest::keyClick(e1, Qt::Key_Return);
    QTest::keyClick(filho<QLineEdit>(&f, "Edit2"), Qt::Key_Return);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
    QCOMPARE(Tabela->TabPedido.FieldByName("Valor").AsFloat(), -5.0);
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("       -5,00"));
}

// 120 products, C000 to C119 named "CAFE 000" to "CAFE 119" (zero-padded to three digits), plus
// CHA VERDE.
static void cafes()
{
    for (int i = 0; i < 120; ++i)
        produto(QString("C%1").arg(i, 3, 10, QChar('0')), QString("CAFE %1").arg(i, 3, 10, QChar('0')), 1);
    produto("CH1", "CHA VERDE", 3);
}

// "caf" matches 120 names, but the grid holds 100 rows, "CAFE 000" to "CAFE 099" in name order.
// Emptying the field keeps the 100 rows, and "CH" then narrows them to CHA VERDE alone.
void TestFatura::grade_lista_os_nomes_que_comecam_pelo_texto()
{
    abreCaixa();
    cafes();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *g = filho<QTableWidget>(&f, "DBGrid1");
    QVERIFY(!g->isVisible());
    QTest::keyClicks(e1, "caf");
    QTRY_VERIFY(g->isVisible());
    QTRY_COMPARE(g->rowCount(), 100);
    QCOMPARE(g->item(0, 0)->text(), QString("CAFE 000"));
    QCOMPARE(g->item(99, 0)->text(), QString("CAFE 099"));
    // Emptying the field leaves the list as it was.
    e1->selectAll();
    QTest::keyClick(e1, Qt::Key_Backspace);
    DeixaPassar(200);   // past the search's own pause
    QCOMPARE(g->rowCount(), 100);
    QTest::keyClicks(e1, "CH");
    QTRY_COMPARE(g->rowCount(), 1);
    QCOMPARE(g->item(0, 0)->text(), QString("CHA VERDE"));
}

// Enter right after typing: "CAFE 01" lists CAFE 010 to 019, ten rows, with the focus on the grid.
// Row 2 is CAFE 012, whose code C012 goes into the code field and whose name into the caption. A
// code with no product and an empty list gives the not-registered message.
void TestFatura::codigo_deixado_com_busca_pendente_e_julgado_pela_busca_nova()
{
    abreCaixa();
    cafes();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *g = filho<QTableWidget>(&f, "DBGrid1");
    // Typed and left at once, as a reader does: the list of this text decides.
    QTest::keyClicks(e1, "CAFE 01");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos(), QStringList());
    QVERIFY(g->isVisible());
    QVERIFY(g->hasFocus());
    QCOMPARE(g->rowCount(), 10);
    g->setCurrentCell(2, 0);
    QTest::keyClick(g, Qt::Key_Return);
    QVERIFY(!g->isVisible());
    QCOMPARE(e1->text(), QString("C012"));
    QCOMPARE(filho<QLabel>(&f, "Label18")->text(), QString("CAFE 012"));
    QVERIFY(filho<QLineEdit>(&f, "Edit2")->hasFocus());
    // A code that is not registered with an empty list.
    e1->setFocus();
    e1->clear();
    QTest::keyClicks(e1, "999");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos(), QStringList{" Produto nao Cadastrado  "});
}

// The whole sale at the screen: 1 + 3 coffees, F5, 50,00 typed as cash and
// "&Confirmar Imprimir" pressed. Gives the amount due the closing was handed.
static QString vendeEFecha(TFormFatura &f)
{
    Formularios::Registra<TFormFecVen>();
    MostraFatura(f);
    vende(f, "12");
    vende(f, "12", "3");
    QString devido;
    const auto paga = [&devido](QWidget *w) {
        devido = filho<QLabel>(w, "Label28")->text();
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        edit3->selectAll();
        QTest::keyClicks(edit3, "50.00");
        QTest::keyClick(edit3, Qt::Key_Return);
        QCOMPARE(filho<QLabel>(w, "Label38")->text().trimmed(), QString("30,00"));
        auto *confirma = filho<QPushButton>(w, "BitBtn2");
        QCOMPARE(confirma->text(), QString("&Confirmar Imprimir"));
        Clica(confirma);
    };
    AoAbrir("TFormFecVen", [paga](QWidget *w) {
        paga(w);
        // A check that failed above leaves the closing open: close it, so the failure shows.
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    QTest::keyClick(filho<QLineEdit>(&f, "Edit1"), Qt::Key_F5);
    return devido;
}

// Recorded once, the open sale emptied and the screen ready for the next code.
static void gravadaETelaVazia(TFormFatura &f)
{
    QVERIFY(Tabela->TabPedido.IsEmpty());
    QCOMPARE(TelaVenda.LinhaPedido, 0);
    QCOMPARE(filho<ListaVenda>(&f, "Memo6")->toPlainText(), CabecalhoLista().join('\n'));
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("        0,00"));
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT COUNT(*), SUM(SAIDA) FROM ESTFIC WHERE CODIGO = '000012'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);   // the two lines merged by F5
    QCOMPARE(q.value(1).toDouble(), 4.0);
    QVERIFY(q.exec("SELECT COUNT(*), SUM(VALOR) FROM FATURA"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDouble(), 20.0);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QVERIFY(e1->isEnabled());
    QTRY_VERIFY(e1->hasFocus());
    // The next code starts a new sale at line 1.
    vende(f, "ABC");
    QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
    QVERIFY(Tabela->TabPedido.Locate("Linha", 1));
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("        2,50"));
}

void TestFatura::venda_inteira_da_tela_ao_fechamento_grava_e_deixa_a_tela_vazia()
{
    abreCaixa();
    TFormFatura f;
    QCOMPARE(vendeEFecha(f), QString("20,00"));
    // "Deseja Imprimir cupom?" answered No; the sale stands
    QCOMPARE(amb->textos(), QStringList{"Deseja Imprimir cupom?"});
    gravadaETelaVazia(f);
}

// The receipt printer is a FIFO on LPT1, and responde(1) answers Yes to printing. The bytes
// received must equal each expected line in Latin-1 followed by CRLF, two empty lines at the end,
// then the drawer pulse.
void TestFatura::venda_inteira_impressa_sai_na_porta_com_o_pulso_da_gaveta()
{
    abreCaixa();
    amb->fixaData(QDate(2026, 5, 4), QTime(10, 0, 5));
    Sessao.NomeEmpresa = "MERCADO BOM PRECO";
    Sessao.EnderecoEmpresa = "RUA A, 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
    // The receipt printer on LPT1, here a FIFO; no item-by-item printing. Line 3 is the
    // mark the receipt setup leaves: without it the screen opens that setup first.
    const QString porta = amb->raiz() + "/lpt1";
    FifoTeste impressora(porta, FifoTeste::Leitor::Guarda);
    QVERIFY(impressora.pronta());
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + porta}));
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[6] = "N";
    cupom[7] = "N";
    cupom[8] = "1";
    cupom[9] = "Informa porta";
    cupom[14] = "LPT1";
    cupom[15] = "2";
    amb->gravaDados("Cupom.INI", cupom);
    amb->gravaDados("Comanda.INI", {"OBRIGADO PELA PREFERENCIA", "", " VOLTE SEMPRE "});
    amb->gravaDados("telefone.db", {"(19) 3232-0000"});
    amb->responde(1);   // "Deseja Imprimir cupom?"
    TFormFatura f;
    QCOMPARE(vendeEFecha(f), QString("20,00"));
    QCOMPARE(amb->textos(), QStringList{"Deseja Imprimir cupom?"});

    // e(n) is n spaces, for the fixed column padding of the receipt lines.
    const auto e = [](int n) { return QString(n, ' '); };
    const QStringList linhas{
        e(11) + "MERCADO BOM PRECO",
        e(15) + "RUA A, 10",
        e(14) + "CAMPINAS  SP",
        "CNPJ 12.345.678/0001-90 Fone:(19) 3232-0000",
        "Codigo :1",
        "Consumidor",
        "Term:  1 Cx:01 Num:00001",
        "04/05/26 - 10:00:05",
        QString(39, '='),
        "Descricao",
        " Qtdes         Valor           Total",
        QString(39, '='),
        "000012 CAFE TORRADO" + e(19),   // the line's name as the screen stored it, cut at 38
        e(8) + "4,0x" + e(8) + "5,00=" + e(8) + "20,00",
        QString(39, '-'),
        "Total" + e(21) + e(7) + "20,00",
        "Itens.:4",
        "01-DINHEIRO" + e(15) + e(7) + "50,00",
        "Troco " + e(20) + e(7) + "30,00",
        "Op.: JOAO",
        QString(39, '-'),
        "OBRIGADO PELA PREFERENCIA",
        "VOLTE SEMPRE",
        QString(39, '-'),
        "",
        ""};
    QByteArray esperado;
    for (const QString &l : linhas)
        esperado += l.toLatin1() + "\r\n";
    esperado += "\x1b" "v" "\x8c" "\r\n";   // the drawer pulse
    QCOMPARE(impressora.recebido(), esperado);
    gravadaETelaVazia(f);
}

// With "ABC" still typed, BitBtn19 refuses with "Concluir Venda Primeiro", but the lines are
// already merged: the three lines become two (000012 × 3, ABC × 1) and nothing is handed over. F5
// hands total 1750 = 3 × 500 + 250 cents and seller "1". After an abandoned closing, the next line
// is number 3. A completed closing raises the counter and empties everything, and F5 on an empty
// sale reports no sale. fecha is reset because it is static.
void TestFatura::f5_entrega_total_e_vendedor_e_numera_apos_a_maior_linha()
{
    Formularios::Registra("TFormFecVen", [](QWidget *pai) -> QDialog * { return new FechamentoDeTeste(pai); });
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    vende(f, "12");
    vende(f, "ABC");
    vende(f, "12", "2");
    // A code still in the field: merged, but not handed over.
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTest::keyClicks(e1, "ABC");
    FechamentoDeTeste::recebido.clear();
    filho<QPushButton>(&f, "BitBtn19")->click();
    QCOMPARE(amb->textos(), QStringList{"|       Concluir Venda Primeiro...       |"});
    QCOMPARE(Tabela->TabPedido.RecordCount(), 2);
    QVERIFY(FechamentoDeTeste::recebido.isEmpty());
    e1->clear();

    FechamentoDeTeste::fecha = false;
    QTest::keyClick(e1, Qt::Key_F5);
    QCOMPARE(FechamentoDeTeste::recebido.value("total").toLongLong(), 1750);   // 17,50 in cents
    QCOMPARE(FechamentoDeTeste::recebido.value("vendedor").toString(), QString("1"));
    // Abandoned: the merged sale stays and numbering goes on after its highest line.
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("       17,50"));
    vende(f, "ABC");
    QVERIFY(Tabela->TabPedido.Locate("Linha", 3));
    QCOMPARE(Tabela->TabPedido.RecordCount(), 3);

    FechamentoDeTeste::fecha = true;
    const int contador = TelaVenda.ContadorVendas;
    QTest::keyClick(e1, Qt::Key_F5);
    QCOMPARE(TelaVenda.ContadorVendas, contador + 1);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
    QCOMPARE(filho<ListaVenda>(&f, "Memo6")->toPlainText(), CabecalhoLista().join('\n'));
    QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("        0,00"));
    QTest::keyClick(e1, Qt::Key_F5);
    QCOMPARE(amb->textos().last(), QString("         Não Houve Venda           "));
    FechamentoDeTeste::fecha = false;
}

// The forms the gate test replaces with FormularioSimulado, so each opening is recorded instead of
// shown.
static const QStringList formularios{"TFormAbrFec", "TFormFecha", "TFormSangria", "TFormProd", "TFormCliente",
                                     "TFormOrcamento", "TForm1", "TFormVerDebito"};

// Columns: comando is a menu text starting with "&", an F key, or a button name; resposta is the
// user who answers the re-authentication; permissoes and master set the operator's own rights;
// caixa opens the session first. The rows show the answering user's rights deciding: CHEFE1 (bit
// 1) opens the cash form, CHEFE (no bit 1) is refused even though the operator has bit 1, and a
// dialog closed without Ok falls back to the operator's own bit.
void TestFatura::comandos_passam_pelos_seus_portoes_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("resposta");   // "" no dialog expected
    QTest::addColumn<int>("permissoes");
    QTest::addColumn<QString>("master");
    QTest::addColumn<bool>("caixa");
    QTest::addColumn<QString>("abre");       // the form opened, "sai" the screen closed
    QTest::addColumn<QStringList>("textos");
    const QStringList nada;
    QTest::newRow("caixa: master com o bit 1") << "&A-Abrir/Fechar Movimento do Caixa" << "CHEFE1" << 0 << "N" << true << "TFormAbrFec" << nada;
    QTest::newRow("caixa: master sem o bit 1") << "&A-Abrir/Fechar Movimento do Caixa" << "CHEFE" << 1 << "N" << true << "" << QStringList{kUsuario};
    QTest::newRow("caixa: usuario comum com o bit 1") << "&A-Abrir/Fechar Movimento do Caixa" << "JOSE" << 0 << "N" << true << "TFormAbrFec" << QStringList{kIncorreta};
    QTest::newRow("caixa: fechado sem Ok, bit proprio") << "&A-Abrir/Fechar Movimento do Caixa" << "cancela" << 1 << "N" << true << "TFormAbrFec" << nada;
    QTest::newRow("movimento: sem o bit 2") << "&C-Imprmir Movimento do Caixa" << "CHEFE" << 0 << "N" << true << "" << QStringList{kUsuario};
    QTest::newRow("movimento: com o bit 2") << "&C-Imprmir Movimento do Caixa" << "JOSE" << 0 << "N" << true << "TFormFecha" << QStringList{kIncorreta};
    QTest::newRow("sangria: caixa fechado") << "&S-Sangria e Reforço de Caixa" << "JOSE" << 0 << "N" << false << ""
                                            << QStringList{kCaixaFechado, kIncorreta, "     Caixa Fechado... abrir caixa primeiro      "};
    QTest::newRow("sangria: caixa aberto") << "&S-Sangria e Reforço de Caixa" << "JOSE" << 0 << "N" << true << "TFormSangria" << QStringList{kIncorreta};
    QTest::newRow("produtos: bit 8") << "&G-Cadastro Produtos" << "" << 8 << "N" << true << "TFormProd" << nada;
    QTest::newRow("produtos: sem o bit 8") << "&G-Cadastro Produtos" << "" << 0 << "N" << true << "" << QStringList{kUsuario};
    QTest::newRow("clientes pelo menu") << "&H-Cadastro de Clientes" << "" << 0 << "N" << true << "TFormCliente" << nada;
    QTest::newRow("clientes F3") << "F3" << "" << 0 << "N" << true << "TFormCliente" << nada;
    QTest::newRow("clientes botao") << "BitBtn14" << "" << 0 << "N" << true << "TFormCliente" << nada;
    QTest::newRow("debito") << "&D-Ver Débito de Cliente" << "" << 0 << "N" << true << "TFormVerDebito" << nada;
    QTest::newRow("orcamento") << "&A-Fazer Orçamentos" << "" << 0 << "N" << true << "TFormOrcamento" << nada;
    QTest::newRow("gaveta botao") << "BitBtn16" << "" << 0 << "N" << true << "TForm1" << nada;
    QTest::newRow("gaveta F12") << "F12" << "" << 0 << "N" << true << "TForm1" << nada;
    QTest::newRow("rede sem Ok") << "BitBtn9" << "cancela" << 1024 << "N" << true << "" << QStringList{kUsuario};
    QTest::newRow("rede por master") << "BitBtn9" << "CHEFE" << 0 << "N" << true << "rede" << QStringList{"Entre com o numero desse terminal"};
    QTest::newRow("sair com o bit 1024") << "Image6" << "" << 1024 << "N" << true << "sai" << nada;
    QTest::newRow("sair por master") << "Image6" << "CHEFE" << 0 << "N" << true << "sai" << nada;
    QTest::newRow("sair recusado") << "Image6" << "JOSE" << 0 << "N" << true << "" << QStringList{kIncorreta, kAcesso};
    QTest::newRow("ajustar a tela recusado") << "&X-Ajustar a Tela" << "JOSE" << 0 << "N" << true << "" << QStringList{kIncorreta, kAcesso};
    QTest::newRow("ajustar a tela por master") << "&X-Ajustar a Tela" << "CHEFE" << 0 << "N" << true << "sai" << nada;
    QTest::newRow("F5 operador B") << "F5" << "" << 0 << "B" << true << ""
                                   << QStringList{"|     Fechamento da venda - Não autorizado       |"};
    QTest::newRow("F5 sem venda") << "F5" << "" << 0 << "N" << true << "" << QStringList{"         Não Houve Venda           "};
    QTest::newRow("F8 sem master") << "F8" << "JOSE" << 0 << "N" << true << "" << QStringList{kIncorreta, " Não autorizado...  "};
    QTest::newRow("F8 por master") << "F8" << "CHEFE" << 0 << "N" << true << "Panel4" << nada;
    QTest::newRow("consulta de precos") << "BitBtn11" << "" << 0 << "N" << true << "Panel6" << nada;
    QTest::newRow("ajuda") << "Image7" << "" << 0 << "N" << true << "PanelAjuda" << nada;
}

// Dispatch: "F" plus up to two digits is a function key on the code field. A menu text is found in
// f.Comandos() and its action must be enabled before trigger. Anything else is a button clicked by
// object name. Afterwards perguntas must be 1 exactly when an answer was queued, and only the
// expected form may appear in abertos.
void TestFatura::comandos_passam_pelos_seus_portoes()
{
    QFETCH(QString, comando); QFETCH(QString, resposta); QFETCH(int, permissoes); QFETCH(QString, master);
    QFETCH(bool, caixa); QFETCH(QString, abre); QFETCH(QStringList, textos);
    for (const QString &c : formularios)
        Formularios::Registra(c, [c](QWidget *pai) -> QDialog * { return new FormularioSimulado(c, pai); });
    if (caixa)
        abreCaixa();
    Sessao.Permissoes = permissoes;
    Sessao.OperadorMaster = master;
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    if (!resposta.isEmpty())
        responde(resposta);
    if (abre == "rede")
        amb->responde(1, "7");
    if (comando.startsWith("F") && comando.size() <= 3) {
        // Function keys are consecutive in Qt, so "F5" gives Key_F1 + 5 - 1 = Key_F5.
        const Qt::Key k = Qt::Key(Qt::Key_F1 + comando.mid(1).toInt() - 1);
        QTest::keyClick(e1, k);
    } else if (comando.startsWith("&")) {
        const TFormFatura::Comando *c = nullptr;
        for (const auto &x : f.Comandos())
            if (x.texto == comando)
                c = &x;
        QVERIFY(c && c->acao);
        QVERIFY(c->acao->isEnabled());
        c->acao->trigger();
    } else {
        filho<QPushButton>(&f, comando.toLatin1().constData())->click();
    }
    QCOMPARE(perguntas, resposta.isEmpty() ? 0 : 1);
    QTRY_COMPARE(amb->textos(), textos);
    if (abre.startsWith("TForm"))
        QCOMPARE(abertos, QStringList{abre});
    else
        QCOMPARE(abertos, QStringList());
    if (abre.startsWith("Panel"))
        QVERIFY(filho<QFrame>(&f, abre.toLatin1().constData())->isVisible());
    QCOMPARE(f.isVisible(), abre != "sai");
    // The "rede" row answered 7 to the terminal prompt; the file gets it as "07".
    if (abre == "rede")
        QCOMPARE(Configuracao::LeLinhas(Pastas::ArquivoPrograma("terminal.ini")), QStringList{"07"});
    // The operator's own rights are back after every gate.
    QCOMPARE(Sessao.Permissoes, permissoes);
}

// Each command tied to a form class must be enabled exactly when that class is registered.
// Registering TFormConBala enables its command in a screen built afterwards (g), while f, built
// before, keeps its earlier state.
void TestFatura::comandos_sem_formulario_ficam_desligados()
{
    TFormFatura f;
    for (const auto &c : f.Comandos()) {
        if (c.classe.isEmpty())
            continue;
        const bool ligado = c.acao ? c.acao->isEnabled() : c.botao->isEnabled();
        QCOMPARE(ligado, Formularios::Registrado(c.classe));
    }
    // Registering a form lights its command.
    const QString classe = "TFormConBala";
    const bool antes = Formularios::Registrado(classe);
    Formularios::Registra(classe, [classe](QWidget *pai) -> QDialog * { return new FormularioSimulado(classe, pai); });
    TFormFatura g;
    for (int i = 0; i < g.Comandos().size(); ++i)
        if (g.Comandos().at(i).classe == classe) {
            QVERIFY(g.Comandos().at(i).acao->isEnabled());
            QCOMPARE(f.Comandos().at(i).acao->isEnabled(), antes);
        }
}

// A folder created at the path of terminal.ini makes the file unwritable. After a master's yes and
// the answer 7, the second box is an error naming the file, and NumTerminal and Terminal keep 1
// and "01".
void TestFatura::numero_do_terminal_que_nao_se_grava_fica_o_antigo()
{
    // A folder where terminal.ini should be: the file cannot be written.
    QVERIFY(QDir().mkpath(Pastas::ArquivoPrograma("terminal.ini")));
    Sessao.Terminal = "01";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    responde("CHEFE");
    amb->responde(1, "7");
    QTest::mouseClick(filho<QPushButton>(&f, "BitBtn9"), Qt::LeftButton);
    QTRY_VERIFY2(amb->caixas.size() == 2, qPrintable(amb->textos().join(" | ")));
    QCOMPARE(amb->caixas.at(0).texto, QString("Entre com o numero desse terminal"));
    QCOMPARE(amb->caixas.at(1).tipo, Mensagens::Tipo::Erro);
    QVERIFY2(amb->caixas.at(1).texto.contains("terminal.ini"), qPrintable(amb->caixas.at(1).texto));
    QCOMPARE(Sessao.NumTerminal, 1);
    QCOMPARE(Sessao.Terminal, QString("01"));
}

// F12 hands the drawer form {"automatico": true}, while the button hands an empty map.
void TestFatura::f12_abre_a_gaveta_no_modo_automatico_e_o_botao_sem_ele()
{
    Formularios::Registra("TForm1", [](QWidget *pai) -> QDialog * { return new GavetaDeTeste(pai); });
    GavetaDeTeste::recebidos.clear();
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    QTest::keyClick(filho<QLineEdit>(&f, "Edit1"), Qt::Key_F12);
    filho<QPushButton>(&f, "BitBtn16")->click();
    QCOMPARE(GavetaDeTeste::recebidos, (QList<QVariantMap>{{{"automatico", true}}, {}}));
}

// Cupom.INI as given sends item-by-item printing to LPT1 (bobina). The answer "MARIA" fills the
// "Dados do Cliente" prompt raised at the first item. recebido returns only the bytes that arrived
// since its last call, with lidos holding the offset. The first item brings the header, the second
// only its two lines, and an F8 deletion prints a cancellation block.
void TestFatura::imprime_item_a_item_na_porta()
{
    abreCaixa();
    amb->fixaData(QDate(2026, 5, 4), QTime(10, 0));
    Sessao.NomeEmpresa = "MERCADO BOM PRECO";
    Sessao.EnderecoEmpresa = "RUA A, 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
    const QString bobina = amb->raiz() + "/bobina.txt";
    const QString fita = amb->raiz() + "/fita.txt";
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + bobina, "LPT2=" + fita}));
    FifoTeste portaBobina(bobina, FifoTeste::Leitor::Guarda), portaFita(fita, FifoTeste::Leitor::Guarda);
    QVERIFY(portaBobina.pronta() && portaFita.pronta());
    amb->gravaDados("Cupom.INI", {"S", "S", "M", "V", "N", "15", "S", "N", "1", "1", "7", "", "", "", "LPT2", "5"});
    TFormFatura f;
    MostraFatura(f);
    // Each printout is what the port received for it.
    qsizetype lidos = 0;
    const auto recebido = [&portaBobina, &lidos] {
        const QByteArray tudo = portaBobina.recebido();
        const QByteArray bytes = tudo.mid(lidos);
        lidos = tudo.size();
        return bytes;
    };
    const auto linhas = [](const QStringList &l) { return (l.join("\r\n") + "\r\n").toLatin1(); };
    amb->responde(1, "MARIA");
    vende(f, "12", "2");
    const QString igual(39, '=');
    QCOMPARE(recebido(), linhas({"MERCADO BOM PRECO", "RUA A, 10", "CAMPINAS  -  SP", "CNPJ 12.345.678/0001-90", "MARIA",
                                 "Cupom N:01001 T:  1", "04/05/26-10:00:00", igual, "Descricao",
                                 " Qtdes         Valor           Total", igual,
                                 "CAFE TORRADO", "       5,00x       2,000=        10,00"}));
    vende(f, "ABC");
    QCOMPARE(recebido(), linhas({"PRODUTO ABC", "       2,50x       1,000=         2,50"}));
    responde("CHEFE");
    QTest::keyClick(filho<QLineEdit>(&f, "Edit1"), Qt::Key_F8);
    QTest::keyClicks(filho<QLineEdit>(&f, "Edit16"), "1");
    filho<QPushButton>(&f, "BitBtnSim")->click();
    QCOMPARE(recebido(), linhas({"  ----  Item Cancelado  ----", QString("CAFE TORRADO").leftJustified(35),
                                 QString(16, ' ') + "    5,00    2,0    10,00", "         -------   "}));
    QCOMPARE(amb->textos(), QStringList{"Dados do Cliente"});

    // Through the dispatcher: "Informa porta" writes each printout to the port of line 14.
    amb->gravaDados("Cupom.INI", {"S", "S", "M", "V", "N", "15", "S", "N", "1", "Informa porta", "7", "", "", "", "LPT2", "5"});
    vende(f, "ABC");
    QCOMPARE(portaFita.recebido(), QByteArray("PRODUTO ABC\r\n       2,50x       1,000=         2,50\r\n"));
}

// A private CUPS spooler receives the print; the test is skipped where it cannot start. The first
// line's height in the item's PDF must be within 0.5 of a reference printed through ImprimeTexto
// in the same size-7 font with nothing before the text, and that first line is the company name.
void TestFatura::item_a_item_na_impressora_atual_sai_sem_a_linha_de_controle()
{
    SpoolerTeste spooler;
    if (!spooler.inicia() || !spooler.adicionaFila("Bobina", true))
        QSKIP(qPrintable("private cupsd cannot run here: " + spooler.motivo()));
    abreCaixa();
    Sessao.NomeEmpresa = "MERCADO BOM PRECO";
    // Destination "10": the current printer, print mode "1" (whose control line a printer name would get).
    amb->gravaDados("Cupom.INI", {"S", "S", "M", "V", "N", "15", "S", "N", "1", "10", "7", "", "", "", "LPT2", "5"});
    TFormFatura f;
    MostraFatura(f);
    amb->responde(1, "MARIA");
    vende(f, "12", "2");
    const QByteArray item = spooler.recebe("Bobina");
    QVERIFY(!item.isEmpty());
    // The same font through the text output with nothing before the text: the first
    // printed line stands at the same height.
    TTextoImpressao buffer;
    buffer.DefineTamanho(7);
    QString erro;
    QVERIFY2(Impressoras::ImprimeTexto("Bobina", {"X"}, buffer.Fonte(), "100", &erro), qPrintable(erro));
    const QByteArray referencia = spooler.recebe("Bobina");
    const auto p = SpoolerTeste::PalavrasPdf(item);
    const auto r = SpoolerTeste::PalavrasPdf(referencia);
    QVERIFY(!p.isEmpty() && !r.isEmpty());
    QVERIFY2(qAbs(p.first().y - r.first().y) < 0.5, qPrintable(QString("%1 / %2").arg(p.first().y).arg(r.first().y)));
    QCOMPARE(SpoolerTeste::LinhasPdf(item).value(0), QString("MERCADO BOM PRECO"));
}

// "CAF" would open the name grid, but with the session closed Enter only warns: the grid stays
// hidden and no line is added.
void TestFatura::caixa_fechado_recusa_o_codigo_ao_teclar_enter()
{
    TFormFatura f;
    MostraFatura(f);
    QTRY_COMPARE(amb->textos(), QStringList{kCaixaFechado});
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTest::keyClicks(e1, "CAF");      // a search would open its grid
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos(), (QStringList{kCaixaFechado, kCaixaFechado}));
    QVERIFY(e1->hasFocus());
    QVERIFY(!filho<QTableWidget>(&f, "DBGrid1")->isVisible());
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
}

// The refused code stays in the field, selected: the next digit starts a new code.
void TestFatura::caixa_fechado_deixa_o_proximo_digito_comecar_outro_codigo()
{
    TFormFatura f;
    MostraFatura(f);
    QTRY_COMPARE(amb->textos(), QStringList{kCaixaFechado});
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTest::keyClicks(e1, "1");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos(), (QStringList{kCaixaFechado, kCaixaFechado}));
    QVERIFY(e1->hasFocus());
    QTest::keyClicks(e1, "1");
    QCOMPARE(e1->text(), QString("1"));
    QCOMPARE(filho<QLineEdit>(&f, "Edit2")->text(), QString("1"));
}

// tecla is the key pressed in the quantity after the master's yes. A code given as "2*DEV#000012"
// carries its own quantity, 2, and Enter adds it.
void TestFatura::quantidade_recusada_nao_fica_para_o_codigo_seguinte_data()
{
    QTest::addColumn<QString>("abre");      // the button that shows a panel over the screen
    QTest::addColumn<QString>("fecha");     // its "Fechar"
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("tecla");         // pressed in the quantity after the master's yes
    QTest::addColumn<double>("devolvido");
    QTest::newRow("ajuda, tecla na quantidade") << "Image7" << "BitBtnFechaAjuda" << "DEV#000012" << int(Qt::Key_2) << 1.0;
    QTest::newRow("consulta de precos, tecla na quantidade")
        << "BitBtn11" << "BitBtnFechaConsulta" << "DEV#000012" << int(Qt::Key_2) << 1.0;
    QTest::newRow("ajuda, quantidade antes do codigo") << "Image7" << "BitBtnFechaAjuda" << "2*DEV#000012"
                                                       << int(Qt::Key_Return) << 2.0;
}

// A quantity above 10000 is refused and stays in its field; a panel opened and closed
// by its "Fechar" brings the focus back to the code field, which starts the next line
// at quantity 1: the return that follows is added at the quantity it was given.
void TestFatura::quantidade_recusada_nao_fica_para_o_codigo_seguinte()
{
    QFETCH(QString, abre);
    QFETCH(QString, fecha);
    QFETCH(QString, codigo);
    QFETCH(int, tecla);
    QFETCH(double, devolvido);
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    QTest::keyClicks(e1, "12");
    QTest::keyClick(e1, Qt::Key_Return);
    QVERIFY(e2->hasFocus());
    e2->selectAll();
    QTest::keyClicks(e2, "10000,01");
    QTest::keyClick(e2, Qt::Key_Return);
    QCOMPARE(amb->textos(), QStringList{"   erro na quantiidade    "});
    QCOMPARE(e2->text(), QString("10000,01"));
    Clica(filho<QPushButton>(&f, qPrintable(abre)));
    auto *fechar = filho<QPushButton>(&f, qPrintable(fecha));
    QTRY_VERIFY(fechar->isVisible());
    Clica(fechar);
    QTRY_VERIFY2(e1->hasFocus(), qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "nada"));
    QCOMPARE(e2->text(), QString("1"));
    responde("CHEFE");
    e1->selectAll();
    QTest::keyClicks(e1, codigo);
    QTest::keyClick(e1, Qt::Key_Return);
    QTRY_VERIFY(e2->hasFocus());
    QTest::keyClick(e2, Qt::Key(tecla));
    QCOMPARE(amb->textos(), QStringList{"   erro na quantiidade    "});
    TDataSet &p = Tabela->TabPedido;
    QCOMPARE(p.RecordCount(), 1);
    p.First();
    QCOMPARE(p.FieldByName("Codigo").AsString(), codigo.mid(codigo.indexOf('D')));
    QCOMPARE(p.FieldByName("Quantidade").AsFloat(), devolvido);
    QCOMPARE(p.FieldByName("Valor").AsFloat(), -5.0);
    QTRY_VERIFY(e1->hasFocus());
    QCOMPARE(e2->text(), QString("1"));
}

// Ledger 10 in and 4 out gives 6: 5 and 6 pass and 7 is refused. "0000012" reaches the same
// product, and 6,5 > 6 is refused. "abc" has no ledger rows and is refused even at quantity 1.
void TestFatura::estoque_verificado_na_tela_recusa_so_o_que_passa_do_razao_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("abaixo") << "12" << "5" << true;
    QTest::newRow("todo o estoque") << "12" << "6" << true;
    QTest::newRow("acima") << "12" << "7" << false;
    QTest::newRow("acima com zeros digitados") << "0000012" << "6,5" << false;
    QTest::newRow("sem linhas no razao") << "abc" << "1" << false;
}

// Index 3 "V" and index 4 "S" in Cupom.INI turn the stock check on, as in the other stock tests.
// Either way, the code field ends empty and the quantity back at "1".
void TestFatura::estoque_verificado_na_tela_recusa_so_o_que_passa_do_razao()
{
    QFETCH(QString, codigo);
    QFETCH(QString, quantidade);
    QFETCH(bool, aceita);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000012', 10, 0)"));
    QVERIFY(q.exec("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000012', 0, 4)"));
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[4] = "S";
    amb->gravaDados("Cupom.INI", cupom);
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    vende(f, codigo, quantidade);
    QTRY_VERIFY(filho<QLineEdit>(&f, "Edit1")->hasFocus());
    QCOMPARE(Tabela->TabPedido.RecordCount(), aceita ? 1 : 0);
    QCOMPARE(amb->textos(), aceita ? QStringList() : QStringList{"| .....      Estoque insuficiente     ...... |"});
    QCOMPARE(filho<QLineEdit>(&f, "Edit1")->text(), QString());
    QCOMPARE(filho<QLineEdit>(&f, "Edit2")->text(), QString("1"));
}

void TestFatura::estoque_verificado_e_o_do_momento_em_que_a_linha_entra_data()
{
    QTest::addColumn<double>("entrada");
    QTest::addColumn<double>("saida");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("outro caixa vendeu antes do enter") << 0.0 << 4.0 << "5" << false;
    QTest::newRow("mercadoria recebida antes do enter") << 4.0 << 0.0 << "8" << true;
}

// Stock 6 when the code is read; another terminal commits before the quantity's Enter.
void TestFatura::estoque_verificado_e_o_do_momento_em_que_a_linha_entra()
{
    QFETCH(double, entrada);
    QFETCH(double, saida);
    QFETCH(QString, quantidade);
    QFETCH(bool, aceita);
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000012', 10, 0)");
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000012', 0, 4)");
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[4] = "S";
    amb->gravaDados("Cupom.INI", cupom);
    abreCaixa();
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    QTest::keyClicks(e1, "12");
    QTest::keyClick(e1, Qt::Key_Return);
    QVERIFY(e2->hasFocus());
    QCOMPARE(filho<QLabel>(&f, "Label18")->text(), QString("CAFE TORRADO"));
    QSqlQuery q(outro.db());
    QVERIFY(q.prepare("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000012', ?, ?)"));
    q.addBindValue(entrada);
    q.addBindValue(saida);
    QVERIFY(q.exec());   // committed at once
    e2->selectAll();
    QTest::keyClicks(e2, quantidade);
    QTest::keyClick(e2, Qt::Key_Return);
    QTRY_VERIFY(e1->hasFocus());
    QCOMPARE(amb->textos(), aceita ? QStringList() : QStringList{"| .....      Estoque insuficiente     ...... |"});
    QCOMPARE(Tabela->TabPedido.RecordCount(), aceita ? 1 : 0);
    if (aceita)
        QCOMPARE(Tabela->TabPedido.FieldByName("Quantidade").AsFloat(), 8.0);
}

// The colour the screen's logo shows in its middle.
static QColor corDoLogo(TFormFatura &f)
{
    const QPixmap p = filho<QLabel>(&f, "Image2")->pixmap();
    return p.isNull() ? QColor() : p.toImage().pixelColor(p.width() / 2, p.height() / 2);
}

// Writes a solid image as venda.jpg in the images folder. JPEG changes colours a little, so the
// checks use thresholds (>200, <60) instead of exact values.
static void figuraDeVenda(const QSize &tamanho, Qt::GlobalColor cor)
{
    QImage i(tamanho, QImage::Format_RGB32);
    i.fill(cor);
    QDir().mkpath(Pastas::Imagens());
    QVERIFY(i.save(Pastas::Imagens() + "/venda.jpg", "JPEG"));
}

// Before any code the logo label shows no pixmap. Each code read shows the current venda.jpg, so a
// red file gives red and, once replaced, the 600×200 green file gives green, displayed at height
// 100 like the 300×100 one. Three lines are added.
void TestFatura::figura_de_venda_toma_o_lugar_do_logo_e_segue_o_arquivo()
{
    abreCaixa();
    figuraDeVenda(QSize(300, 100), Qt::red);
    TFormFatura f;
    MostraFatura(f);
    QVERIFY(!corDoLogo(f).isValid());
    vende(f, "12");
    QVERIFY2(corDoLogo(f).red() > 200 && corDoLogo(f).green() < 60, qPrintable(corDoLogo(f).name()));
    vende(f, "abc");
    QVERIFY(corDoLogo(f).red() > 200);
    // Another picture in the file: the next code shows it.
    figuraDeVenda(QSize(600, 200), Qt::green);
    vende(f, "12");
    QVERIFY2(corDoLogo(f).green() > 200 && corDoLogo(f).red() < 60, qPrintable(corDoLogo(f).name()));
    QCOMPARE(filho<QLabel>(&f, "Image2")->pixmap().height(), 100);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 3);
}

// Counts the events delivered through onde that conta picks, while it lives.
class ContaEventos : public QObject {
public:
    ContaEventos(QObject *onde, std::function<bool(QObject *, QEvent *)> conta) : m_conta(std::move(conta))
    {
        onde->installEventFilter(this);
    }
    int vezes = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (m_conta(o, e))
            ++vezes;
        return false;
    }

private:
    std::function<bool(QObject *, QEvent *)> m_conta;
};

// The passes of the screen's own layouts.
static bool arranjoDa(QWidget *tela, QObject *o, QEvent *e)
{
    if (e->type() != QEvent::LayoutRequest || !o->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(o);
    return w->layout() && (w == tela || tela->isAncestorOf(w));
}

// Posted events are flushed before the counter is installed so the showing's own layout passes are
// not counted. Worked total: 5,00 + 100 × 2,50 + 1000 × 5,00 = 5255 cents. The total label must
// still line up with the list in x and width.
void TestFatura::linhas_novas_nao_refazem_o_arranjo_da_tela()
{
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    QCoreApplication::sendPostedEvents();   // the showing's own passes
    ContaEventos conta(qApp, [&f](QObject *o, QEvent *e) { return arranjoDa(&f, o, e); });
    vende(f, "12");
    vende(f, "abc", "100");
    vende(f, "12", "1000");   // a total with more digits
    QCoreApplication::sendPostedEvents();
    QCOMPARE(conta.vezes, 0);
    auto *total = filho<QLabel>(&f, "Label2");
    QCOMPARE(total->text(), TextoTotal(5255));
    // Still right under the list, as wide as it.
    auto *lista = filho<ListaVenda>(&f, "Memo6");
    QCOMPARE(total->mapTo(&f, QPoint(0, 0)).x(), lista->mapTo(&f, QPoint(0, 0)).x());
    QCOMPARE(total->width(), lista->width());
    QCOMPARE(filho<QLabel>(&f, "Label18")->width(), filho<QWidget>(&f, "ColunaEntrada")->width());
}

// A burst of keys lays the code field's cursor out once, but every release still goes
// on to the screen, as the field's own handling would pass it.
void TestFatura::teclas_soltas_nos_campos_ainda_chegam_a_tela()
{
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    // the releases that reach the screen itself, after its fields
    ContaEventos conta(&f, [&f](QObject *o, QEvent *e) { return o == &f && e->type() == QEvent::KeyRelease; });
    vende(f, "12");
    // Four releases: "1", "2", and one Enter each in the code and quantity fields.
    QCOMPARE(conta.vezes, 4);   // "1", "2" and the two Enters
    QCOMPARE(filho<QLineEdit>(&f, "Edit1")->text(), QString());
    QVERIFY(filho<QLineEdit>(&f, "Edit1")->hasFocus());
}

// What the widgets of a window paint, in the window's coordinates, while it lives.
class PinturasDa : public QObject {
public:
    explicit PinturasDa(QWidget *janela) : m_janela(janela) { qApp->installEventFilter(this); }
    QRegion area;
    QStringList quem;   // each paint: the widget and the bounds of what it painted

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (w->window() != m_janela)
            return false;
        const QRegion r = static_cast<QPaintEvent *>(e)->region().translated(w->mapTo(m_janela, QPoint()));
        area += r;
        const QRect b = r.boundingRect();
        quem << QString("%1(%2) %3,%4 %5x%6")
                    .arg(w->objectName(), w->metaObject()->className())
                    .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height());
        return false;
    }

private:
    QWidget *m_janela;
};

// Shifts a rectangle from a widget's coordinates into its window's.
static QRect naJanela(QWidget *w, const QRect &r)
{
    return r.translated(w->mapTo(w->window(), QPoint()));
}

void TestFatura::linha_nova_pinta_so_a_sua_faixa_e_o_que_mudou_data()
{
    QTest::addColumn<bool>("cheia");
    QTest::newRow("lista com espaco") << false;
    QTest::newRow("lista cheia, que rola") << true;
}

// A line added paints the list's row it lands in (and, when the list scrolls, the
// rows it uncovers and the vertical bar), the fields and the total: nothing else of
// the window.
void TestFatura::linha_nova_pinta_so_a_sua_faixa_e_o_que_mudou()
{
    QFETCH(bool, cheia);
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    auto *lista = filho<ListaVenda>(&f, "Memo6");
    QScrollBar *vertical = lista->verticalScrollBar();
    vende(f, "12");
    for (int i = 0; cheia && vertical->maximum() < 2 && i < 500; ++i) {
        vende(f, "12");
        QCoreApplication::sendPostedEvents();
    }
    QVERIFY(!cheia || vertical->maximum() >= 2);
    // the heading is wider than the list on this screen: both bars show
    QVERIFY(!cheia || lista->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(vertical->value() == vertical->maximum());
    // Everything the lines before asked for painted, and the caption of the next one shown.
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTest::keyClicks(e1, "12");
    QTest::keyClick(e1, Qt::Key_Return);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    const int linhas = int(lista->linhas().size());
    // The maximum is read before the new line so the scrolled case can expect it to grow by
    // exactly one.
    const int antes = vertical->maximum();
    PinturasDa pinturas(&f);
    QTest::keyClick(filho<QLineEdit>(&f, "Edit2"), Qt::Key_Return);
    QCOMPARE(int(lista->linhas().size()), linhas + 1);
    // The row of the new line, where the view shows it once it has moved to the end.
    QWidget *vista = lista->viewport();
    const int altura = lista->fontMetrics().height();
    const int fila = linhas - (cheia ? antes + 1 : 0);
    const QRect faixa = naJanela(vista, QRect(0, 4 + fila * altura, vista->width(), altura));
    QTRY_VERIFY2(pinturas.area.contains(faixa) && vertical->value() == vertical->maximum(),
                 qPrintable(pinturas.quem.join("; ")));
    QCOMPARE(vertical->maximum(), cheia ? antes + 1 : antes);
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // Starts from the new line's band and adds every other area a repaint may touch; anything
    // painted outside is reported with its bounds and the paint log.
    QRegion permitida = faixa;
    if (cheia) {
        // the moved rows' neighbour and the margins, where moved pixels do not belong
        permitida += naJanela(vista, QRect(0, 0, vista->width(), 4));
        permitida += naJanela(vista, QRect(0, 4 + (fila - 1) * altura, vista->width(), vista->height()) & vista->rect());
        permitida += naJanela(vertical, vertical->rect());
    }
    for (const char *nome : {"Edit1", "Edit2", "Edit3", "Label2", "Label18"}) {
        auto *w = filho<QWidget>(&f, nome);
        permitida += naJanela(w, w->rect());
    }
    const QRegion fora = pinturas.area - permitida;
    QVERIFY2(fora.isEmpty(), qPrintable(QString("pintado fora: %1x%2 em %3,%4; %5")
                                            .arg(fora.boundingRect().width()).arg(fora.boundingRect().height())
                                            .arg(fora.boundingRect().x()).arg(fora.boundingRect().y())
                                            .arg(pinturas.quem.join("; "))));
}

void TestFatura::balanca_pedida_fica_ao_voltar_da_busca_e_da_recusa_data()
{
    // codigo is either a code typed with Enter or "F6", which opens LookupDeTeste handing back
    // escolhido; an empty escolhido means nothing was chosen.
    QTest::addColumn<QString>("codigo");     // typed, or "F6" and the code the lookup hands back
    QTest::addColumn<QString>("escolhido");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("F6, produto pesado escolhido") << "F6" << "000050" << QString();
    QTest::newRow("F6, produto escolhido") << "F6" << "000012" << QString();
    QTest::newRow("F6, nada escolhido") << "F6" << QString() << QString();
    QTest::newRow("codigo recusado") << "999" << QString() << " Produto nao Cadastrado  ";
    QTest::newRow("ordem de servico recusada") << "\\99" << QString() << "Ordem de Servico nao localizado";
}

// "[F7] Ativar balança" checked in the code field stays checked when the focus comes
// back to the field from the lookup or from a refused code.
void TestFatura::balanca_pedida_fica_ao_voltar_da_busca_e_da_recusa()
{
    QFETCH(QString, codigo);
    QFETCH(QString, escolhido);
    QFETCH(QString, mensagem);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
                   "VALUES ('000050', 'BANANA PRATA', 4, 0, 0, 'KG', 'S')"));
    LookupDeTeste::escolhido = escolhido;
    Formularios::Registra("TFormLcPro", [](QWidget *pai) -> QDialog * { return new LookupDeTeste(pai); });
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    auto *caixa = filho<QCheckBox>(&f, "CheckBox3");
    QTest::keyClick(e1, Qt::Key_F7);
    QVERIFY(caixa->isChecked());
    if (codigo == "F6") {
        QTest::keyClick(e1, Qt::Key_F6);
    } else {
        QTest::keyClicks(e1, codigo);
        QTest::keyClick(e1, Qt::Key_Return);
    }
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(f.isActiveWindow());
    QCOMPARE(amb->textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    QTRY_VERIFY((escolhido.isEmpty() ? e1 : e2)->hasFocus());
    QVERIFY(caixa->isChecked());
    if (escolhido.isEmpty())
        return;
    QCOMPARE(e2->text(), QString(escolhido == "000050" ? "0" : "1"));
    if (escolhido == "000050")
        return;
    // The line added, the code field entered for the next one: the box is cleared.
    QTest::keyClick(e2, Qt::Key_Return);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
    QTRY_VERIFY(e1->hasFocus());
    QVERIFY(!caixa->isChecked());
}

// teclas are typed in order, with each leading "<" a backspace; esperaCada waits for each search
// to finish; linhas are code|name|price in name order.
void TestFatura::consulta_de_precos_mostra_os_codigos_e_senao_os_nomes_data()
{
    QTest::addColumn<QStringList>("teclas");   // typed in turn ("<" a backspace), each list waited for or not
    QTest::addColumn<bool>("esperaCada");
    QTest::addColumn<QStringList>("linhas");   // code|name|price, by name
    const QString cafe = "000012|CAFE TORRADO|5,00", abc = "ABC|PRODUTO ABC|2,50", cha = "000120|CHA MATE|3,10";
    QTest::newRow("nada digitado: todos pelo nome") << QStringList() << true << QStringList{cafe, cha, abc};
    QTest::newRow("parte do codigo") << QStringList{"12"} << true << QStringList{cafe, cha};
    QTest::newRow("codigo que tambem esta num nome") << QStringList{"ABC"} << true << QStringList{abc};
    QTest::newRow("so no nome") << QStringList{"MATE"} << true << QStringList{cha};
    QTest::newRow("em nenhum") << QStringList{"XYZ"} << true << QStringList();
    QTest::newRow("o texto mais novo vale") << QStringList{"MATE", "<<<<TORRADO"} << false << QStringList{cafe};
}

// "Consulta $": each text lists the products whose code holds it, else those whose name
// holds it, first 50 by name; the rows shown are those of the text as it stands.
void TestFatura::consulta_de_precos_mostra_os_codigos_e_senao_os_nomes()
{
    QFETCH(QStringList, teclas);
    QFETCH(bool, esperaCada);
    QFETCH(QStringList, linhas);
    produto("000120", "CHA MATE", 3.1);
    TFormFatura f;
    MostraFatura(f);
    auto *consulta = f.findChild<BuscaDigitada *>("ConsultaPreco");
    QVERIFY(consulta);
    auto *e7 = filho<QLineEdit>(&f, "Edit7");
    auto *g2 = filho<QTableWidget>(&f, "DBGrid2");
    Clica(filho<QPushButton>(&f, "BitBtn11"));
    QTRY_VERIFY(e7->hasFocus());
    QTRY_VERIFY(!consulta->pendente());
    for (const QString &t : teclas) {
        QString resto = t;
        while (resto.startsWith('<')) {
            QTest::keyClick(e7, Qt::Key_Backspace);
            resto = resto.mid(1);
        }
        QTest::keyClicks(e7, resto);
        if (esperaCada)
            QTRY_VERIFY(!consulta->pendente());
    }
    QTRY_VERIFY(!consulta->pendente());
    QStringList vistas;
    for (int r = 0; r < g2->rowCount(); ++r)
        vistas << g2->item(r, 0)->text().trimmed() + "|" + g2->item(r, 1)->text().trimmed() + "|" + g2->item(r, 2)->text();
    QCOMPARE(vistas, linhas);
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
}

// The server killed after a line: the next code's read fails. The operator is told in
// Portuguese that the server is out of reach and the product was not read; nothing of
// the product before stays beside the code, which waits in its field. With the server
// back, Enter reads it and the line goes in.
void TestFatura::leitura_que_falha_nao_vale_como_produto_e_nao_deixa_o_anterior()
{
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
    amb = std::make_unique<Ambiente>(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(*amb, servidor);
    QVERIFY(Logon->Conecta.databaseName().startsWith(servidor.endereco()));
    Tabela = new TTabela;
    produto("000012", "CAFE TORRADO", 5.0);
    produto("ABC", "PRODUTO ABC", 2.5);
    abreCaixa();
    {
        TFormFatura f;
        MostraFatura(f);
        auto *e1 = filho<QLineEdit>(&f, "Edit1");
        auto *e2 = filho<QLineEdit>(&f, "Edit2");
        auto *legenda = filho<QLabel>(&f, "Label18");
        QTest::keyClicks(e1, "12");
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY(e2->hasFocus());
        QCOMPARE(legenda->text(), QString("CAFE TORRADO"));
        QTest::keyClick(e2, Qt::Key_Return);
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
        QTRY_VERIFY(e1->hasFocus());

        servidor.mata();
        amb->caixas.clear();
        QTest::keyClicks(e1, "ABC");
        QTest::keyClick(e1, Qt::Key_Return);
        QCOMPARE(amb->textos().size(), 1);
        const QString aviso = amb->textos().value(0);
        QVERIFY2(aviso.startsWith("Sem comunicação com o servidor do banco de dados: o produto não foi lido"),
                 qPrintable(aviso));
        for (const char *interno : {"Qprod", "TabProd", "QProd"})
            QVERIFY2(!aviso.contains(interno), qPrintable(aviso));
        QTRY_VERIFY(e1->hasFocus());
        QCOMPARE(e1->text(), QString("ABC"));
        QCOMPARE(e1->selectedText(), QString("ABC"));
        QVERIFY(legenda->text().isEmpty());
        QVERIFY(filho<QLineEdit>(&f, "Edit3")->text().isEmpty());
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);

        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        amb->caixas.clear();
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
        QVERIFY(e2->hasFocus());
        QCOMPARE(legenda->text(), QString("PRODUTO ABC"));
        QCOMPARE(filho<QLineEdit>(&f, "Edit3")->text(), QString("2,50"));
        QTest::keyClick(e2, Qt::Key_Return);
        QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
        QCOMPARE(Tabela->TabPedido.RecordCount(), 2);
    }
    delete Tabela;
    Tabela = nullptr;
    amb->logon()->FechaBancos();
}

// The screen's connections through a private server that the test kills and starts again.
#define FATURA_PELO_SERVIDOR(servidor)                                                 \
    do {                                                                               \
        delete Tabela;                                                                 \
        Tabela = nullptr;                                                              \
        amb.reset();                                                                   \
        amb = std::make_unique<Ambiente>(false);                                       \
        CONECTA_PELO_SERVIDOR(*amb, servidor);                                         \
        QVERIFY(Logon->Conecta.databaseName().startsWith((servidor).endereco()));      \
        Tabela = new TTabela;                                                          \
        produto("000012", "CAFE TORRADO", 5.0);                                        \
        produto("ABC", "PRODUTO ABC", 2.5);                                            \
    } while (false)

void TestFatura::codigo_com_quantidade_fica_como_digitado_na_leitura_que_falha_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("automatica");   // "[F9] Venda automatica"
    QTest::addColumn<bool>("verifica");     // the stock check
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<double>("quantidade");
    QTest::newRow("produto") << "3*ABC" << false << false << "PRODUTO ABC" << 3.0;
    QTest::newRow("produto com F9") << "3*ABC" << true << false << "PRODUTO ABC" << 3.0;
    QTest::newRow("produto com F9 e estoque verificado") << "3*ABC" << true << true << "PRODUTO ABC" << 3.0;
    QTest::newRow("kit, que vende 1") << "2*/K1" << false << false << "CESTA BASICA" << 1.0;
}

// "3*ABC" and Enter with the server away: the lost server is told and the field keeps
// what was typed, quantity included, so that the same Enter once the server is back
// reads the code and the line goes in with the quantity typed (at once with F9).
void TestFatura::codigo_com_quantidade_fica_como_digitado_na_leitura_que_falha()
{
    QFETCH(QString, digitado);
    QFETCH(bool, automatica);
    QFETCH(bool, verifica);
    QFETCH(QString, legenda);
    QFETCH(double, quantidade);
    ServidorTeste servidor;
    FATURA_PELO_SERVIDOR(servidor);
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('ABC', 10, 0)");
    Executa("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K1', 'CESTA BASICA', 45.9)");
    if (verifica) {
        QStringList cupom(16);
        cupom[3] = "V";
        cupom[4] = "S";
        amb->gravaDados("Cupom.INI", cupom);
    }
    abreCaixa();
    {
        TFormFatura f;
        MostraFatura(f);
        auto *e1 = filho<QLineEdit>(&f, "Edit1");
        auto *e2 = filho<QLineEdit>(&f, "Edit2");
        QTRY_VERIFY(e1->hasFocus());
        if (automatica)
            QTest::keyClick(e1, Qt::Key_F9);
        QCOMPARE(filho<QCheckBox>(&f, "CheckBox1")->isChecked(), automatica);

        servidor.mata();
        amb->caixas.clear();
        QTest::keyClicks(e1, digitado);
        QTest::keyClick(e1, Qt::Key_Return);
        QCOMPARE(amb->textos().size(), 1);
        QVERIFY2(amb->textos().value(0).startsWith("Sem comunicação com o servidor do banco de dados"),
                 qPrintable(amb->textos().value(0)));
        QTRY_VERIFY(e1->hasFocus());
        QCOMPARE(e1->text(), digitado);
        QCOMPARE(e1->selectedText(), digitado);
        QCOMPARE(Tabela->TabPedido.RecordCount(), 0);

        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        amb->caixas.clear();
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
        if (!automatica) {
            QVERIFY(e2->hasFocus());
            QCOMPARE(filho<QLabel>(&f, "Label18")->text(), legenda);
            QTest::keyClick(e2, Qt::Key_Return);
            QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
        }
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
        QCOMPARE(Tabela->TabPedido.FieldByName("Quantidade").AsFloat(), quantidade);
        QTRY_VERIFY(e1->hasFocus());
    }
    delete Tabela;
    Tabela = nullptr;
    amb->logon()->FechaBancos();
}

// With the stock check on, the code read and then the server gone before the quantity's
// Enter: the stock could not be read, which is the lost server, not "no stock"; the
// fields stay, and the same Enter once the server is back adds the line.
void TestFatura::estoque_que_nao_se_le_e_servidor_fora_e_nao_estoque_insuficiente()
{
    ServidorTeste servidor;
    FATURA_PELO_SERVIDOR(servidor);
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('000012', 10, 0)");
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[4] = "S";
    amb->gravaDados("Cupom.INI", cupom);
    abreCaixa();
    {
        TFormFatura f;
        MostraFatura(f);
        auto *e1 = filho<QLineEdit>(&f, "Edit1");
        auto *e2 = filho<QLineEdit>(&f, "Edit2");
        QTest::keyClicks(e1, "12");
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY(e2->hasFocus());
        QCOMPARE(filho<QLabel>(&f, "Label18")->text(), QString("CAFE TORRADO"));
        e2->selectAll();
        QTest::keyClicks(e2, "3");

        servidor.mata();
        amb->caixas.clear();
        QTest::keyClick(e2, Qt::Key_Return);
        QCOMPARE(amb->textos().size(), 1);
        QVERIFY2(amb->textos().value(0).startsWith("Sem comunicação com o servidor do banco de dados"),
                 qPrintable(amb->textos().value(0)));
        QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
        QCOMPARE(e1->text(), QString("000012"));
        QCOMPARE(e2->text(), QString("3"));

        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        amb->caixas.clear();
        QTRY_VERIFY(e2->hasFocus());
        QTest::keyClick(e2, Qt::Key_Return);
        QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
        QCOMPARE(Tabela->TabPedido.FieldByName("Quantidade").AsFloat(), 3.0);
    }
    delete Tabela;
    Tabela = nullptr;
    amb->logon()->FechaBancos();
}

// With F9 the code's Enter adds the line: a stock that cannot be read (its sum does not
// fit a number) refuses it with the database's reason, and the code field takes the
// quantity back before "*", so that the same Enter adds it once the stock reads.
void TestFatura::estoque_que_nao_se_le_com_f9_deixa_a_quantidade_no_codigo()
{
    Executa("INSERT INTO ESTFIC (CODIGO, ENTRADA, SAIDA) VALUES ('ABC', 10, 0)");
    Executa("INSERT INTO ESTSALDO (CODIGO, QTD) VALUES ('ABC', 1.5e308)");
    Executa("INSERT INTO ESTSALDO (CODIGO, QTD) VALUES ('ABC', 1.5e308)");
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[4] = "S";
    amb->gravaDados("Cupom.INI", cupom);
    abreCaixa();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTRY_VERIFY(e1->hasFocus());
    QTest::keyClick(e1, Qt::Key_F9);
    QTest::keyClicks(e1, "3*ABC");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos().size(), 1);
    QVERIFY2(amb->textos().value(0).contains("a linha não foi incluída"), qPrintable(amb->textos().value(0)));
    QCOMPARE(Tabela->TabPedido.RecordCount(), 0);
    QTRY_VERIFY(e1->hasFocus());
    QCOMPARE(e1->text(), QString("3*ABC"));

    Executa("DELETE FROM ESTSALDO WHERE QTD > 1e300");
    amb->caixas.clear();
    QTest::keyClick(e1, Qt::Key_Return);
    QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
    QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
    QCOMPARE(Tabela->TabPedido.FieldByName("Quantidade").AsFloat(), 3.0);
}

// "3*DEV#ABC" with the server away: the master's answer cannot be checked, the return
// is refused and the code stays as typed; once the server is back, Enter asks again and
// the return goes in with its quantity, price negated.
void TestFatura::devolucao_com_quantidade_fica_como_digitada_sem_o_servidor_para_o_master()
{
    ServidorTeste servidor;
    FATURA_PELO_SERVIDOR(servidor);
    CriaUsuario("CHEFE", "M", "S", 0);
    abreCaixa();
    {
        TFormFatura f;
        MostraFatura(f);
        auto *e1 = filho<QLineEdit>(&f, "Edit1");
        auto *e2 = filho<QLineEdit>(&f, "Edit2");
        QTRY_VERIFY(e1->hasFocus());
        servidor.mata();
        amb->caixas.clear();
        responde("CHEFE");
        QTest::keyClicks(e1, "3*DEV#ABC");
        QTest::keyClick(e1, Qt::Key_Return);
        QCOMPARE(amb->textos().value(amb->textos().size() - 1), kUsuario);
        QTRY_VERIFY(e1->hasFocus());
        QCOMPARE(e1->text(), QString("3*DEV#ABC"));
        QCOMPARE(Tabela->TabPedido.RecordCount(), 0);

        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        amb->caixas.clear();
        responde("CHEFE");
        QTest::keyClick(e1, Qt::Key_Return);
        QVERIFY2(amb->textos().isEmpty(), qPrintable(amb->textos().join('|')));
        QVERIFY(e2->hasFocus());
        QCOMPARE(filho<QLabel>(&f, "Label18")->text(), QString("PRODUTO ABC"));
        QTest::keyClick(e2, Qt::Key_Return);
        QCOMPARE(Tabela->TabPedido.RecordCount(), 1);
        QCOMPARE(Tabela->TabPedido.FieldByName("Quantidade").AsFloat(), 3.0);
        QCOMPARE(Tabela->TabPedido.FieldByName("Valor").AsFloat(), -2.5);
    }
    delete Tabela;
    Tabela = nullptr;
    amb->logon()->FechaBancos();
}

QTEST_MAIN(TestFatura)
#include "tst_fatura.moc"
