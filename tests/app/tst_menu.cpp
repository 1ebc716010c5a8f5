/*
 * Drives the main window's menu items and buttons through the table from ItensPrincipal and checks
 * each one's gate, refusal text and the forms it opens. Each test begins from init, which rebuilds
 * the environment, the table and three users, and novaJanela, which queues a login answer before
 * building the window. Answers to dialogs are queued with AoAbrir before the action that opens
 * them, and FormulariosAbertos, the message boxes in amb->caixas and amb->textos() record what
 * happened. Session rights live in the global Sessao, so every step sets Permissoes and
 * OperadorMaster itself before acting.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "app/MenuPrincipal.h"
#include "app/UnitPrincipal.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Senha.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

// Every form the table names, as a stand-in that notes its opening.
static void registraTodosDeTeste()
{
    for (const ItemPrincipal &i : ItensPrincipal()) {
        // Items without a class have nothing to register.
        if (i.classe.isEmpty())
            continue;
        RegistraDeTeste(i.classe);
    }
    // The sale form is registered on its own because the sales button and the FaturarOS action are
    // both expected to open TFormFatura.
    RegistraDeTeste(QStringLiteral("TFormFatura"));
}

// Queues an answer for the next TFormProtecao: fills name and password and presses Image3; when
// the dialog is still visible after that, Image2 is pressed so it does not stay open.
static void respondeLogin(const QString &nome, const QString &senha)
{
    AoAbrir("TFormProtecao", [nome, senha](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        f->EditNome->setText(nome);
        f->EditSenha->setText(senha);
        f->Image3->click();
        if (f->isVisible())
            f->Image2->click();
    });
}

// Counts the TFormAcessos dialogs answered since init, so a test can tell whether a guarded item
// asked again.
static int perguntas = 0;

// Answers the next re-authentication; "Cancela" when it is still open after "&Ok".
static void respondeAcesso(const QString &nome, const QString &senha)
{
    AoAbrir("TFormAcessos", [nome, senha](QWidget *w) {
        // Counted before answering, so a wrong answer counts as a question too.
        ++perguntas;
        auto *f = static_cast<TFormAcessos *>(w);
        f->EditNome->setText(nome);
        f->EditSenha->setText(senha);
        f->BitBtn1->click();
        if (f->isVisible())
            f->BitBtn2->click();
    });
}

// Sets CAIXA on every CONTCAIXA row of the local base; the CaixaAberto gate is let through with 3
// and refused with 0.
static void caixa(int numero)
{
    QSqlQuery q(Logon->ConLocal);
    q.prepare("UPDATE CONTCAIXA SET CAIXA = ?");
    q.addBindValue(numero);
    QVERIFY(q.exec());
}

// Returns the first row of the given kind whose text or name matches, or -1; callers pass the
// result on unchecked.
static int linhaDe(const QString &texto, TipoItem tipo)
{
    for (int i = 0; i < ItensPrincipal().size(); ++i)
        if (ItensPrincipal()[i].tipo == tipo && (ItensPrincipal()[i].texto == texto || ItensPrincipal()[i].nome == texto))
            return i;
    return -1;
}

// amb, tabela and janela are rebuilt for every test by init.
class TestMenu : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void itens_sem_formulario_registrado_ficam_desabilitados();
    void cada_item_abre_seu_formulario_atras_do_seu_portao();
    void recusas_com_seus_brancos_data();
    void recusas_com_seus_brancos();
    void direitos_de_uma_resposta_valem_so_para_a_operacao();
    void novo_login_troca_os_direitos_do_operador();
    void botao_de_vendas_reabre_as_conexoes();

private:
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TTabela> tabela;
    std::unique_ptr<TFormPrincipal> janela;
    void aciona(int linha);
    void novaJanela(const QString &nome, const QString &senha);
};

// The exit handler does nothing, so the Sair item only hides the window and the run goes on.
void TestMenu::initTestCase() { Programa::DefineSaida([](int) {}); }

void TestMenu::init()
{
    // Torn down window first, then table, then environment, the reverse of the order they are
    // built below.
    janela.reset();
    tabela.reset();
    amb.reset();
    ReiniciaSessao();
    LoginNome.clear();
    LoginMaster.clear();
    FormulariosAbertos().clear();
    perguntas = 0;
    amb = std::make_unique<Ambiente>();
    tabela = std::make_unique<TTabela>(amb->logon());
    // Arguments are name, password, master flag and rights; 2047 sets eleven bits, and GERENTE's
    // 2047 - 4 - 512 = 1531 lacks the bits 4 and 512 and is not master.
    CriaUsuario("OPER", "1", "N", 0);
    CriaUsuario("CHEFE", "M", "S", 2047);
    CriaUsuario("GERENTE", "G", "N", 2047 - 4 - 512);
}

void TestMenu::novaJanela(const QString &nome, const QString &senha)
{
    // The answer is queued before the window is built, and Encerrado being false shows the login
    // went through.
    respondeLogin(nome, senha);
    janela = std::make_unique<TFormPrincipal>();
    QVERIFY(!janela->Encerrado());
}

void TestMenu::aciona(int linha)
{
    // An item is either a menu action or a button; with no action the button must exist.
    if (QAction *a = janela->AcaoDoItem(linha))
        a->trigger();
    else
        janela->BotaoDoItem(linha)->click();
}

void TestMenu::itens_sem_formulario_registrado_ficam_desabilitados()
{
    // No test forms are registered here, so only forms the program registers count as present.
    novaJanela("OPER", "1");
    int desabilitados = 0;
    for (int i = 0; i < ItensPrincipal().size(); ++i) {
        const ItemPrincipal &it = ItensPrincipal()[i];
        if (it.tipo == TipoItem::Menu || it.tipo == TipoItem::Separador)
            continue;
        // Every command must be enabled exactly when it has no class or its class is registered.
        const bool habilitado = janela->AcaoDoItem(i) ? janela->AcaoDoItem(i)->isEnabled()
                                                      : janela->BotaoDoItem(i)->isEnabled();
        QCOMPARE(habilitado, it.classe.isEmpty() || Formularios::Registrado(it.classe));
        desabilitados += !habilitado;
    }
    // The sales button is checked only in builds where the sale form is absent.
    if (!Formularios::Registrado("TFormFatura"))
        QVERIFY(!janela->BotaoDoItem(linhaDe("AdvGlowButton1", TipoItem::Botao))->isEnabled());
    QVERIFY(janela->AcaoDoItem(linhaDe("&A-Cadastro da Empresa", TipoItem::Item))->isEnabled());
    QVERIFY(janela->BotaoDoItem(linhaDe("AdvGlowButton6", TipoItem::Botao))->isEnabled());

    // A registered form opens behind its gate: the users form after a master's answer.
    bool aberto = false;
    respondeAcesso("CHEFE", "M");
    // The users form accepts itself at once; reaching it proves CHEFE's answer opened the gate.
    AoAbrir("TFormManSen", [&aberto](QWidget *w) {
        aberto = true;
        static_cast<QDialog *>(w)->accept();
    });
    aciona(linhaDe("&H-Manutenção de Senhas", TipoItem::Item));
    QVERIFY(aberto);
    qInfo("%d of the commands wait for their forms", desabilitados);
}

void TestMenu::cada_item_abre_seu_formulario_atras_do_seu_portao()
{
    // With every form registered, every command must be enabled, so the walk fails on any item
    // left disabled.
    registraTodosDeTeste();
    novaJanela("OPER", "1");
    janela->show();
    // Waits until the window has filled its terminal caption before acting.
    QTRY_VERIFY(janela->Label2->text().contains("Terminal de Caixa"));
    const QString incorreta = QStringLiteral("Usuário ou Senha -> Está Incorreta");
    int percorridos = 0;
    for (int i = 0; i < ItensPrincipal().size(); ++i) {
        const ItemPrincipal &it = ItensPrincipal()[i];
        if (it.tipo == TipoItem::Menu || it.tipo == TipoItem::Separador)
            continue;
        ++percorridos;
        const QString nome = it.texto.isEmpty() ? it.nome : it.texto;
        QVERIFY2(janela->AcaoDoItem(i) ? janela->AcaoDoItem(i)->isEnabled() : janela->BotaoDoItem(i)->isEnabled(),
                 qPrintable(nome));

        // Let through.
        Sessao.Permissoes = 0;
        Sessao.OperadorMaster = "N";
        FormulariosAbertos().clear();
        amb->caixas.clear();
        switch (it.portao) {
        // A bit gate gets exactly its bit; a RespostaMaster gate is answered by the master CHEFE
        // and a RespostaBit gate by the non-master GERENTE.
        case Portao::Bit: Sessao.Permissoes = it.bit; break;
        case Portao::Master: Sessao.OperadorMaster = "S"; break;
        case Portao::RespostaMaster: respondeAcesso("CHEFE", "M"); break;
        case Portao::RespostaBit: respondeAcesso("GERENTE", "G"); break;
        case Portao::CaixaAberto: caixa(3); break;
        default: break;
        }
        // A re-login item needs its own login answer, as CHEFE.
        if (it.acao == Acao::ReLogin)
            respondeLogin("CHEFE", "M");
        // Fechado items have no way through, so only their refusal is checked.
        if (it.portao != Portao::Fechado) {
            aciona(i);
            QStringList esperado;
            if (it.acao == Acao::AbreForm || it.acao == Acao::ReLogin)
                esperado << it.classe;
            if (it.acao == Acao::FaturarOS)
                esperado << "TFormFatura";
            QVERIFY2(FormulariosAbertos() == esperado, qPrintable(nome + ": " + FormulariosAbertos().join(',')));
            const QStringList textos = amb->textos();
            switch (it.acao) {
            case Acao::Sair:
                QVERIFY2(!janela->isVisible(), qPrintable(nome));
                janela->show();
                break;
            case Acao::FaturarOS:
                QCOMPARE(textos.size(), 1);
                QVERIFY(textos[0].startsWith("** Para fazer o faturamento da ordem de serviço  \n"));
                QCOMPARE(textos[0].count('\n'), 6);
                break;
            case Acao::Backup:
                QCOMPARE(textos, QStringList{"**     Utilize o Aplicativo instalado          /\n"
                                             "**     junto com o programa\n"
                                             "**     para fazer o Backup e restauração\n"
                                             "**     da base de dados"});
                break;
            case Acao::ImagemCentral:
            case Acao::Terminal:
                QCOMPARE(amb->caixas.size(), 1);
                QCOMPARE(amb->caixas[0].tipo, Mensagens::Tipo::Entrada);
                break;
            case Acao::Sobre:
                QCOMPARE(textos.size(), 1);
                break;
            default:
                // Other items leave no text, except that a RespostaBit gate answered by GERENTE
                // leaves exactly the incorrect-user text.
                QVERIFY2(textos == (it.portao == Portao::RespostaBit ? QStringList{incorreta} : QStringList()),
                         qPrintable(nome + ": " + textos.join('|')));
            }
            // The rights afterwards: a bit gate keeps its bit, a re-login leaves CHEFE's 2047 and
            // everything else 0, so a dialog answer grants nothing lasting.
            QCOMPARE(Sessao.Permissoes, it.portao == Portao::Bit ? it.bit : it.acao == Acao::ReLogin ? 2047 : 0);
        }

        // Refused.
        if (it.portao == Portao::Nenhum && it.acao != Acao::ReLogin)
            continue;
        // Every right but the item's own: for bit 8 that is 2047 & ~8 = 2039, so only the item's
        // bit decides the refusal.
        Sessao.Permissoes = 2047 & ~it.bit;
        Sessao.OperadorMaster = "N";
        FormulariosAbertos().clear();
        amb->caixas.clear();
        switch (it.portao) {
        // Refusals: a non-master answer for a master gate, a wrong password for a bit gate, and
        // CAIXA 0 for a cash gate.
        case Portao::RespostaMaster: respondeAcesso("GERENTE", "G"); break;
        case Portao::RespostaBit: respondeAcesso("CHEFE", "errada"); break;
        case Portao::CaixaAberto: caixa(0); break;
        default: break;
        }
        if (it.acao == Acao::ReLogin) {
            // With no rights, logging in as OPER must be refused.
            Sessao.Permissoes = 0;
            respondeLogin("OPER", "1");
        }
        aciona(i);
        QVERIFY2(FormulariosAbertos().isEmpty(), qPrintable(nome));
        // The refusal must be the last message box and carry the item's own text exactly.
        QVERIFY2(!amb->caixas.isEmpty() && amb->caixas.last().texto == it.recusa, qPrintable(nome));
        QVERIFY(!it.recusa.trimmed().isEmpty());
    }
    // 112 commands in all; adding or removing items in the table changes this count.
    QCOMPARE(percorridos, 10 + 12 + 90);
}

void TestMenu::recusas_com_seus_brancos_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QString>("recusa");
    // The refusal texts differ only in their blanks, which the comparison keeps, so padding
    // counts.
    const QString a = "         Acesso não autorizado          ";
    const QString u = "     Usuario não autorizado      ";
    const QString m = "       Acesso não autorizado         ";
    QTest::newRow("menu produtos") << "&C-Cadastro de Produtos" << a;
    QTest::newRow("botao produtos") << "AdvGlowButton3" << u;
    QTest::newRow("estoque") << "&D-Movimenta Estoque (Entradas/Saidas)" << a;
    QTest::newRow("pagar") << "&A-Titulos" << a;
    QTest::newRow("receber") << "&B-Baixar varios titulos ao mesmo tempo" << a;
    QTest::newRow("senhas") << "&H-Manutenção de Senhas" << m;
    QTest::newRow("vales") << "&B-Controle de Vales (Deb/Cre)" << m;
    QTest::newRow("abrir caixa") << "&C-Abrir/Fechar Movimento do Caixa" << u;
    QTest::newRow("fechamento") << "&G-Fechamento do Caixa" << u;
    QTest::newRow("venda do dia") << "&M-Venda do Dia" << u;
    QTest::newRow("terminal") << "AdvGlowButton10" << u;
    QTest::newRow("sql") << "FComandosSQLavanado1Click" << u;
    QTest::newRow("novo login") << "Alteraarquivo1Click" << u;
    // The bars belong to the text.
    QTest::newRow("despesas") << "AdvGlowButton9" << "|         Caixa Fechado, Abrir primeiro o caixa      |";
    QTest::newRow("ficha do fornecedor") << "Fichademovimento1Click" << a;
}

void TestMenu::recusas_com_seus_brancos()
{
    QFETCH(QString, comando);
    QFETCH(QString, recusa);
    int linha = -1;
    // No break, so the last matching row wins, and unlike linhaDe any kind of item matches.
    for (int i = 0; i < ItensPrincipal().size(); ++i)
        if (ItensPrincipal()[i].texto == comando || ItensPrincipal()[i].nome == comando)
            linha = i;
    QVERIFY(linha >= 0);
    QCOMPARE(ItensPrincipal()[linha].recusa, recusa);
}

void TestMenu::direitos_de_uma_resposta_valem_so_para_a_operacao()
{
    registraTodosDeTeste();
    novaJanela("OPER", "1");
    // The operator holds only bit 8.
    Sessao.Permissoes = 8;
    // A master's answer opens the cash session form...
    respondeAcesso("CHEFE", "M");
    aciona(linhaDe("&C-Abrir/Fechar Movimento do Caixa", TipoItem::Item));
    QCOMPARE(FormulariosAbertos(), QStringList{"TFormAbrFec"});
    QCOMPARE(perguntas, 1);
    // The master's answer opened the form without changing the operator's rights.
    QCOMPARE(Sessao.Permissoes, 8);
    // ...but the master's stock right did not stay with the operator,
    aciona(linhaDe("&D-Movimenta Estoque (Entradas/Saidas)", TipoItem::Item));
    QCOMPARE(amb->textos().last(), RecusaAcesso);
    // and the next guarded item asks again.
    respondeAcesso("CHEFE", "M");
    aciona(linhaDe("&D-Cancelar Venda", TipoItem::Item));
    QCOMPARE(perguntas, 2);
    // Each opened form is appended, so the list keeps both in order.
    QCOMPARE(FormulariosAbertos(), (QStringList{"TFormAbrFec", "TFormCancel"}));

    // A wrong answer and "Cancela" leave the operator's own rights in force.
    amb->caixas.clear();
    respondeAcesso("CHEFE", "errada");
    aciona(linhaDe("&X-Excluir Mov de Caixa", TipoItem::Item));
    // A wrong password shows the incorrect-user text and then the user refusal.
    QCOMPARE(amb->textos(), (QStringList{"Usuário ou Senha -> Está Incorreta", RecusaUsuario}));
    QCOMPARE(Sessao.Permissoes, 8);
    // The operator's own bit 8 still opens product registration after the failed answer.
    aciona(linhaDe("&C-Cadastro de Produtos", TipoItem::Item));
    QCOMPARE(FormulariosAbertos().last(), QString("TFormProd"));
}

void TestMenu::novo_login_troca_os_direitos_do_operador()
{
    registraTodosDeTeste();
    novaJanela("OPER", "1");
    respondeLogin("CHEFE", "M");
    aciona(linhaDe("Alteraarquivo1Click", TipoItem::Comando));
    QCOMPARE(FormulariosAbertos(), QStringList{"TFormAltEstoque"});
    // The new login keeps the operator's name but takes CHEFE's master flag and rights.
    QCOMPARE(Sessao.NomeOperador, QString("OPER"));
    QCOMPARE(Sessao.OperadorMaster, QString("S"));
    QCOMPARE(Sessao.Permissoes, 2047);
    // A login dialog closed without a match changes nothing.
    respondeLogin("NINGUEM", "0");
    aciona(linhaDe("Alteraarquivo1Click", TipoItem::Comando));
    QCOMPARE(Sessao.OperadorMaster, QString("S"));
    QCOMPARE(Sessao.Permissoes, 2047);
}

void TestMenu::botao_de_vendas_reabre_as_conexoes()
{
    registraTodosDeTeste();
    novaJanela("OPER", "1");
    aciona(linhaDe("AdvGlowButton1", TipoItem::Botao));
    QCOMPARE(FormulariosAbertos(), QStringList{"TFormFatura"});
    // Both connections must be open again after the sales button, and the main one must answer a
    // query on QUINTOR.
    QVERIFY(Logon->Conecta.isOpen());
    QVERIFY(Logon->ConLocal.isOpen());
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT COUNT(*) FROM QUINTOR") && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
