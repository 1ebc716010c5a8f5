/*
 * Checks login and re-authentication against QUINTOR rows that each hold a name, a stored
 * password, a master flag and a CODVEND value. After a login, CODVEND shows up as
 * Sessao.Permissoes. Helpers insert users, read back stored passwords and type into the dialogs.
 * respondeAcesso queues a scripted answer for a dialog that opens later inside PedeSenhaMaster or
 * PedeSenhaComBit. init resets the session, the login globals and the exit hook, so each case
 * starts logged out. The cases cover case- and blank-insensitive matching, rewriting plain-text
 * passwords as hashes, the attempt limit, GuardaAcesso restoring rights in nesting order, and the
 * schema update that widens SENHA.
 */
#include "Ambiente.h"
#include "core/AtualizaBanco.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Senha.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitAjuAcesso.h"
#include "core/UnitAcessos.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

static const QString Incorreta = QStringLiteral("Usuário ou Senha -> Está Incorreta");

// Inserts a user row with the password stored exactly as given, either a hash from GeraHashSenha
// or plain text, to mimic older rows.
static void usuario(const QString &nome, const QString &senhaGuardada, const QString &master, int codvend)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO QUINTOR (NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, ?, ?)");
    q.addBindValue(nome);
    q.addBindValue(senhaGuardada);
    q.addBindValue(master);
    q.addBindValue(codvend);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

// Returns the stored SENHA for an exact name, or an empty string when no row matches.
static QString senhaGuardada(const QString &nome)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("SELECT SENHA FROM QUINTOR WHERE NOME = ?");
    q.addBindValue(nome);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Types into the login dialog and presses Enter in the password field.
static void tenta(TFormProtecao &f, const QString &nome, const QString &senha)
{
    // Both fields are cleared first, so repeated attempts on the same dialog never append to
    // earlier text.
    f.EditNome->clear();
    f.EditSenha->clear();
    Digita(f.EditNome, nome, true);
    Digita(f.EditSenha, senha, true);
}

// Answers the next re-authentication; "Cancela" when it is still open after "&Ok".
static void respondeAcesso(const QString &nome, const QString &senha)
{
    // Captures by value because the lambda runs only when the dialog opens, after this function
    // has returned. If the dialog stays visible after Return, the answer was refused, and BitBtn2
    // closes it so the caller returns.
    AoAbrir("TFormAcessos", [nome, senha](QWidget *w) {
        auto *f = static_cast<TFormAcessos *>(w);
        Digita(f->EditNome, nome, true);
        Digita(f->EditSenha, senha, true);
        QTest::keyClick(f->BitBtn1, Qt::Key_Return);
        if (f->isVisible())
            f->BitBtn2->click();
    });
}

class TestAcesso : public QObject {
    Q_OBJECT
private slots:
    void init();
    void nome_e_senha_ignoram_maiusculas_e_brancos_data();
    void nome_e_senha_ignoram_maiusculas_e_brancos();
    void senha_antiga_em_texto_vira_hash_ao_entrar();
    void a_ultima_linha_que_confere_decide();
    void tres_falhas_e_um_acerto_entram_a_quarta_falha_encerra();
    void senha_recusada_nao_fica_no_campo();
    void nome_em_branco_que_confere_fecha_com_nome_vazio();
    void sair_fecha_sem_login();
    void ajuda_do_primeiro_acesso_nomeia_o_usuario_sem_mostrar_senha();
    void login_refaz_titulos_da_tabela_e_carrega_a_empresa();
    void master_libera_so_enquanto_a_guarda_vive();
    void nao_master_com_o_bit_passa_depois_da_mensagem();
    void resposta_errada_e_cancela_deixa_os_direitos_do_operador();
    void guardas_aninhadas_devolvem_cada_uma_o_seu();
    void atualizacao_alarga_a_senha_de_bancos_antigos();
};

void TestAcesso::init()
{
    ReiniciaSessao();
    LoginValido = "N";
    LoginNome.clear();
    LoginMaster.clear();
    // The exit hook does nothing, so a case that ends the program keeps running. The attempt-limit
    // case swaps in a counter.
    Programa::DefineSaida([](int) {});
}

void TestAcesso::nome_e_senha_ignoram_maiusculas_e_brancos_data()
{
    QTest::addColumn<bool>("hash");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<bool>("entra");
    // Lowercase input with blanks around it matches the stored uppercase name and password.
    QTest::newRow("hash, minusculas entre brancos") << true << "  ana " << " segredo  " << true;
    QTest::newRow("hash, senha errada") << true << "ANA" << "SEGREDA" << false;
    // Plain-text rows match without regard to case or trailing blanks: "abc " matches the stored
    // "abc".
    QTest::newRow("texto antigo, minusculas") << false << "ana" << "abc " << true;
    QTest::newRow("texto antigo, senha errada") << false << "ANA" << "ABD" << false;
    QTest::newRow("nome errado") << true << "ANAS" << "SEGREDO" << false;
}

void TestAcesso::nome_e_senha_ignoram_maiusculas_e_brancos()
{
    QFETCH(bool, hash);
    QFETCH(QString, nome);
    QFETCH(QString, senha);
    QFETCH(bool, entra);
    Ambiente amb;
    TTabela tab(amb.logon());
    // CODVEND 24 becomes Sessao.Permissoes on success; a refusal leaves it at 0.
    usuario("ANA", hash ? GeraHashSenha("SEGREDO") : QString("abc"), "N", 24);
    TFormProtecao f;
    f.show();
    tenta(f, nome, senha);
    QCOMPARE(LoginValido, QString(entra ? "S" : "N"));
    QCOMPARE(LoginNome, QString(entra ? "ANA" : ""));
    QCOMPARE(Sessao.Permissoes, entra ? 24 : 0);
    // The dialog closes only on success; a refusal keeps it open and records the Incorreta text
    // once.
    QCOMPARE(f.isVisible(), !entra);
    QCOMPARE(amb.textos(), entra ? QStringList() : QStringList{Incorreta});
}

void TestAcesso::senha_antiga_em_texto_vira_hash_ao_entrar()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("BETO", "x9", "S", 0);
    TFormProtecao f;
    f.show();
    tenta(f, "beto", "X9");
    QCOMPARE(LoginValido, QString("S"));
    // The first successful login replaced the plain "x9" with a hash that ConfereSenha accepts for
    // "X9".
    const QString guardada = senhaGuardada("BETO");
    QVERIFY(EhHashSenha(guardada));
    QVERIFY(ConfereSenha("X9", guardada));

    TFormProtecao g;
    g.show();
    // Reset so the second check proves that this login set it, now against the hash and with
    // lowercase input.
    LoginValido = "N";
    tenta(g, "BETO", "x9");
    QCOMPARE(LoginValido, QString("S"));
}

void TestAcesso::a_ultima_linha_que_confere_decide()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("CAIXA", GeraHashSenha("1"), "N", 4);
    // Both CAIXA rows match the same password. The second one wins, so the session gets master "S"
    // and rights 8, not 4.
    usuario("CAIXA", GeraHashSenha("1"), "S", 8);
    usuario("OUTRO", GeraHashSenha("1"), "N", 16);
    TFormProtecao f;
    f.show();
    tenta(f, "CAIXA", "1");
    QCOMPARE(LoginMaster, QString("S"));
    QCOMPARE(Sessao.Permissoes, 8);
}

void TestAcesso::tres_falhas_e_um_acerto_entram_a_quarta_falha_encerra()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("ANA", GeraHashSenha("1"), "N", 2);
    int saidas = 0;
    Programa::DefineSaida([&saidas](int) { ++saidas; });
    {
        TFormProtecao f;
        f.show();
        for (int i = 0; i < 3; ++i)
            tenta(f, "ANA", "2");
        tenta(f, "ANA", "1");
        QCOMPARE(LoginValido, QString("S"));
        QCOMPARE(TentativasLogin, 3);
        QCOMPARE(saidas, 0);
    }
    // Cleared before the second dialog, so the five texts checked below come from it alone.
    amb.caixas.clear();
    TFormProtecao f;
    f.show();
    // A new dialog starts its count again at zero.
    QCOMPARE(TentativasLogin, 0);
    for (int i = 0; i < 4; ++i)
        tenta(f, "ANA", "2");
    // The fourth refusal calls the exit hook once, marks the program as ended and closes the
    // dialog. The texts are four Incorreta messages plus one final message containing "encerrado".
    QCOMPARE(saidas, 1);
    QVERIFY(Programa::Encerrado());
    QVERIFY(!f.isVisible());
    // The name of the earlier login stays.
    QCOMPARE(LoginNome, QString("ANA"));
    const QStringList t = amb.textos();
    QCOMPARE(t.size(), 5);
    QCOMPARE(t.count(Incorreta), 4);
    QVERIFY(t.last().contains("encerrado"));
}

// After a refusal the name is kept and the password field is empty: Enter from the name
// and the right password log in.
void TestAcesso::senha_recusada_nao_fica_no_campo()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("ANA", GeraHashSenha("1"), "N", 2);
    TFormProtecao f;
    f.show();
    tenta(f, "ANA", "2");
    QCOMPARE(amb.textos(), QStringList{Incorreta});
    QCOMPARE(f.EditSenha->text(), QString());
    QCOMPARE(f.focusWidget(), static_cast<QWidget *>(f.EditNome));
    // Enter in the name field only moves focus to the password field and does not attempt a login
    // with the empty password.
    Tecla(f.EditNome, Qt::Key_Return);
    QCOMPARE(f.focusWidget(), static_cast<QWidget *>(f.EditSenha));
    Digita(f.EditSenha, "1", true);
    QCOMPARE(LoginValido, QString("S"));
}

void TestAcesso::nome_em_branco_que_confere_fecha_com_nome_vazio()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    // A row with an empty name matches the blank input "   " after trimming, and the password
    // matches without regard to case.
    usuario("", GeraHashSenha("ZZ"), "S", 0);
    TFormProtecao f;
    f.show();
    tenta(f, "   ", "zz");
    QCOMPARE(LoginValido, QString("S"));
    QVERIFY(!f.isVisible());
    QCOMPARE(LoginNome.trimmed(), QString());
}

void TestAcesso::sair_fecha_sem_login()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    TFormProtecao f;
    f.show();
    // Image2 closes the dialog with Rejected and leaves LoginValido at "N".
    f.Image2->click();
    QVERIFY(!f.isVisible());
    QCOMPARE(f.result(), int(QDialog::Rejected));
    QCOMPARE(LoginValido, QString("N"));
}

void TestAcesso::ajuda_do_primeiro_acesso_nomeia_o_usuario_sem_mostrar_senha()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    // The first-access file names ADMIN, and the help dialog shows that name.
    amb.gravaDados("PrimeiroAcesso.INI", {"ADMIN"});
    usuario("ADMIN", GeraHashSenha("4321"), "S", 2047);
    TFormProtecao f;
    f.show();
    QString nome, senha, titulo;
    AoAbrir("TFormAjuAcesso", [&](QWidget *w) {
        auto *a = static_cast<TFormAjuAcesso *>(w);
        titulo = a->windowTitle();
        nome = a->LabelNome->text();
        senha = a->LabelSenha->text();
        a->BitBtn1->click();
    });
    // Opens the help. The handler records the labels and closes it with BitBtn1. The password
    // label must mention the installation and never the real "4321".
    f.Image5->click();
    QCOMPARE(titulo, QString("Ajuda ao Primeiro acesso."));
    QCOMPARE(nome, QString("Nome  ADMIN"));
    QVERIFY(senha.startsWith("Senha "));
    QVERIFY(!senha.contains("4321"));
    QVERIFY(senha.contains("instalação"));
}

void TestAcesso::login_refaz_titulos_da_tabela_e_carrega_a_empresa()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("ANA", GeraHashSenha("1"), "N", 0);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("UPDATE EMPRESA SET EMPRESA = 'LOJA X', CIDADE = 'RECIFE', IESTADUAL = '123', "
                   "CHAVE = '                          Promocao     '"));
    TFormProtecao f;
    f.show();
    tenta(f, "ANA", "1");
    QVERIFY(q.exec("SELECT CHAVE FROM EMPRESA") && q.next());
    QCOMPARE(q.value(0).toString(), QString("Varejo       Atacado      Promocao     "));
    // The same login also copies the company name, city and state registration from EMPRESA into
    // Sessao.
    QCOMPARE(Sessao.NomeEmpresa, QString("LOJA X"));
    QCOMPARE(Sessao.CidadeEmpresa, QString("RECIFE"));
    QCOMPARE(Sessao.IEstadualEmpresa, QString("123"));
}

void TestAcesso::master_libera_so_enquanto_a_guarda_vive()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("CHEFE", GeraHashSenha("M1"), "S", 2047);
    Sessao.Permissoes = 16;
    Sessao.AcessoLiberado = "N";
    {
        // GuardaAcesso keeps the current Permissoes and AcessoLiberado. A master answer inside its
        // scope raises them to 2047 and "S", and leaving the scope brings back 16 and "N".
        GuardaAcesso guarda;
        respondeAcesso("chefe", "m1");
        QVERIFY(PedeSenhaMaster());
        QCOMPARE(Sessao.AcessoLiberado, QString("S"));
        QCOMPARE(Sessao.Permissoes, 2047);
    }
    QCOMPARE(Sessao.Permissoes, 16);
    QCOMPARE(Sessao.AcessoLiberado, QString("N"));
    QCOMPARE(amb.textos(), QStringList());
}

void TestAcesso::nao_master_com_o_bit_passa_depois_da_mensagem()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    // Not a master, but CODVEND 2 + 64 includes bit 2.
    usuario("GERENTE", GeraHashSenha("G"), "N", 2 + 64);
    Sessao.Permissoes = 1;
    GuardaAcesso guarda;
    respondeAcesso("GERENTE", "G");
    // PedeSenhaComBit(2) grants the operation even though an Incorreta message is shown first, and
    // AcessoLiberado stays "N".
    QVERIFY(PedeSenhaComBit(2));
    QCOMPARE(amb.textos(), QStringList{Incorreta});
    QCOMPARE(Sessao.AcessoLiberado, QString("N"));
    // The same answer does not release an operation that asks for a master.
    respondeAcesso("GERENTE", "G");
    // The same non-master answer does not satisfy PedeSenhaMaster.
    QVERIFY(!PedeSenhaMaster());
}

void TestAcesso::resposta_errada_e_cancela_deixa_os_direitos_do_operador()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    usuario("CHEFE", GeraHashSenha("M1"), "S", 2047);
    Sessao.Permissoes = 8 + 64;
    Sessao.AcessoLiberado = "N";
    {
        GuardaAcesso guarda;
        // A wrong password refuses, and BitBtn2 then cancels. Inside the guard, the dialog has set
        // Permissoes to 0.
        respondeAcesso("CHEFE", "errada");
        QVERIFY(!PedeSenhaMaster());
        QCOMPARE(Sessao.Permissoes, 0);   // inside the gate, as the dialog left it
    }
    QCOMPARE(amb.textos(), QStringList{Incorreta});
    // The guard restores 8 + 64, so bit 64 is granted again.
    QCOMPARE(Sessao.Permissoes, 8 + 64);
    QCOMPARE(TemAcesso(Sessao.Permissoes, 64), QString("S"));
}

void TestAcesso::guardas_aninhadas_devolvem_cada_uma_o_seu()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    Sessao.Permissoes = 1;
    Sessao.AcessoLiberado = "N";
    {
        GuardaAcesso fora;
        Sessao.Permissoes = 2047;
        Sessao.AcessoLiberado = "S";
        {
            GuardaAcesso dentro;
            Sessao.Permissoes = 2;
            Sessao.AcessoLiberado = "N";
        }
        // Each guard restores only the state it saw. Inner 2/"N" goes back to outer 2047/"S", and
        // then to the original 1/"N".
        QCOMPARE(Sessao.Permissoes, 2047);
        QCOMPARE(Sessao.AcessoLiberado, QString("S"));
    }
    QCOMPARE(Sessao.Permissoes, 1);
    QCOMPARE(Sessao.AcessoLiberado, QString("N"));
}

void TestAcesso::atualizacao_alarga_a_senha_de_bancos_antigos()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery q(Logon->Conecta);
    // Recreates SENHA as VARCHAR(10), the width of older databases, then stores a plain-text
    // password in it.
    QVERIFY(q.exec("ALTER TABLE QUINTOR DROP SENHA"));
    QVERIFY(q.exec("ALTER TABLE QUINTOR ADD SENHA VARCHAR(10)"));
    usuario("VELHO", "abc", "S", 0);
    const auto largura = [&q] {
        // Reads the declared character length of QUINTOR.SENHA from Firebird's system tables, or
        // -1 when the column is not found.
        q.exec("select f.rdb$character_length from rdb$relation_fields r join rdb$fields f on "
               "f.rdb$field_name = r.rdb$field_source where r.rdb$relation_name = 'QUINTOR' and "
               "r.rdb$field_name = 'SENHA'");
        return q.next() ? q.value(0).toInt() : -1;
    };
    QCOMPARE(largura(), 10);
    // An empty string means the update succeeded. It widens SENHA from 10 to 120 and keeps the
    // stored "abc".
    QCOMPARE(AtualizaEsquema(Logon->Conecta, Logon->ConLocal), QString());
    QCOMPARE(largura(), 120);
    QCOMPARE(senhaGuardada("VELHO"), QString("abc"));
    // A second run on the widened schema must also succeed.
    QCOMPARE(AtualizaEsquema(Logon->Conecta, Logon->ConLocal), QString());

    TFormProtecao f;
    f.show();
    // In the widened column, the old plain password still logs in and is rewritten as a hash.
    tenta(f, "VELHO", "ABC");
    QCOMPARE(LoginValido, QString("S"));
    QVERIFY(EhHashSenha(senhaGuardada("VELHO")));
}

QTEST_MAIN(TestAcesso)
#include "tst_acesso.moc"
