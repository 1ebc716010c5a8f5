/*
 * Widget tests for the users-and-passwords form TFormManSen, the company form TFormEmpresa, the
 * login TFormProtecao and the access form TFormAcessos, driven through clicks and typing. Their
 * results are read straight from the QUINTOR and EMPRESA tables through linha, Consulta and plain
 * queries. init calls ReiniciaSessao before every test and data row. Each test builds an Ambiente
 * that records the message boxes shown (caixas, textos) and can be told how to answer a
 * confirmation. The tests check which columns "&Confirmar" and "Retornar" write, that refused or
 * unconfirmed changes never reach the user chosen next, the warnings given on switching, password
 * length through login and release, and saving again after the server restarts.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "ServidorTeste.h"
#include "core/Login.h"
#include "core/Senha.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnitEmpresa.h"
#include "core/UnitManSen.h"
#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

// The defaults, existe false and codvend -1, let a missing user be told apart from a stored row
// whose mask is 0.
struct Linha {
    QString senha, master;
    int codvend = -1;
    bool existe = false;
};

// Looks the user up by exact NOME. With no match it returns the default Linha, and with several
// matches it returns the first row read.
static Linha linha(const QString &nome)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("SELECT SENHA, MASTER, CODVEND FROM QUINTOR WHERE NOME = ?");
    q.addBindValue(nome);
    q.exec();
    if (!q.next())
        return {};
    return {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt(), true};
}

// Focus-driven typing and key clicks need the window active, so this waits up to EsperaMaxima for
// it. A failed wait marks the test failed but returns only from this helper.
static void ativa(QWidget &w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w, EsperaMaxima));
}

// Selects the entry by its text, then presses Return with the focus in the list, the way an
// operator picks a user. An unknown name makes findText return -1, which clears the selection.
static void escolhe(TFormManSen &f, const QString &nome)
{
    f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(nome));
    f.ComboBox1->setFocus();
    QTest::keyClick(f.ComboBox1, Qt::Key_Return);
}

class TestUsuarios : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function and every data row.
    void init() { ReiniciaSessao(); }
    void novo_usuario_recebe_a_mascara_dos_direitos_data();
    void novo_usuario_recebe_a_mascara_dos_direitos();
    void confirmar_grava_so_o_que_foi_mudado_data();
    void confirmar_grava_so_o_que_foi_mudado();
    void gravacao_recusada_nao_passa_ao_usuario_escolhido_depois();
    void novo_usuario_recusado_e_outro_escolhido_avisa_que_nao_foi_gravado();
    void alteracao_nao_confirmada_e_outro_escolhido_avisa_data();
    void alteracao_nao_confirmada_e_outro_escolhido_avisa();
    void excluir_respondido_nao_deixa_o_usuario_mostrado_e_confirmar_grava_so_nele();
    void novo_usuario_digitado_e_outro_escolhido_avisa_data();
    void novo_usuario_digitado_e_outro_escolhido_avisa();
    void mostrar_um_usuario_marca_seus_direitos_e_seu_acesso();
    void novo_depois_de_ver_um_usuario_de_venda_guarda_a_escolha();
    void senha_so_muda_quando_digitada();
    void senha_longa_posta_no_cadastro_entra_no_login_e_na_liberacao_data();
    void senha_longa_posta_no_cadastro_entra_no_login_e_na_liberacao();
    void excluir_pergunta_antes();
    void usuarios_e_protecao_abertos_gravam_na_primeira_tentativa_depois_que_o_servidor_volta_data();
    void usuarios_e_protecao_abertos_gravam_na_primeira_tentativa_depois_que_o_servidor_volta();
    void gravacao_recusada_mostra_o_erro_e_guarda_o_digitado();
    void retornar_grava_a_empresa_e_a_sessao_na_hora();
    void telefone_gravado_ao_sair_do_campo_mesmo_sem_retornar();
    void tabela_da_empresa_vazia_ganha_a_linha();
    void retornar_grava_so_o_digitado_e_guarda_o_que_outro_terminal_gravou();
    void nome_da_empresa_digitado_de_volta_ao_mostrado_e_gravado();
    void erro_ao_gravar_a_empresa_mantem_o_formulario();
};

void TestUsuarios::novo_usuario_recebe_a_mascara_dos_direitos_data()
{
    QTest::addColumn<int>("escolha");
    QTest::addColumn<QList<int>>("bits");
    QTest::addColumn<int>("mascara");
    // Traced masks: venda with boxes 1 and 2 stores 1+2+4 = 7, and balcao with no boxes stores
    // 512. The boxes listed for completo sum to 1531 = 2047-4-512, so completo adds neither 4 nor
    // 512.
    QTest::newRow("venda com caixa") << 1 << QList<int>{1, 2} << 7;
    QTest::newRow("balcao sem nada") << 2 << QList<int>{} << 512;
    QTest::newRow("completo sem nada") << 0 << QList<int>{} << 0;
    QTest::newRow("completo com todos") << 0 << QList<int>{1, 2, 8, 16, 32, 64, 128, 256, 1024} << 2047 - 4 - 512;
}

void TestUsuarios::novo_usuario_recebe_a_mascara_dos_direitos()
{
    QFETCH(int, escolha);
    QFETCH(QList<int>, bits);
    QFETCH(int, mascara);
    Ambiente amb;
    TTabela tab(amb.logon());
    // CHEFE is already stored, which is why the grid and the list hold two users after JOANA is
    // saved.
    CriaUsuario("CHEFE", "M", "S", 2047);
    TFormManSen f;
    ativa(f);
    f.BitBtn1->click();
    QVERIFY(f.DBEdit1->isEnabled());
    Digita(f.DBEdit1, "joana", true);
    // Stored against "NOVA": the surrounding spaces are dropped and the letters put in capitals.
    Digita(f.Edit1, " nova ", true);
    Digita(f.DBEdit2, "n");
    for (int b : bits)
        f.Caixa(b)->setChecked(true);
    (escolha == 1 ? f.RadioVenda : escolha == 2 ? f.RadioBalcao : f.RadioCompleto)->setChecked(true);
    f.BitBtn5->click();
    const Linha l = linha("JOANA");
    QVERIFY(l.existe);
    QCOMPARE(l.codvend, mascara);
    QCOMPARE(l.master, QString("N"));
    QVERIFY(ConfereSenha("NOVA", l.senha));
    QCOMPARE(f.DBGrid1->rowCount(), 2);
    QCOMPARE(f.ComboBox1->count(), 2);
    QCOMPARE(amb.caixas.size(), 0);
}

void TestUsuarios::mostrar_um_usuario_marca_seus_direitos_e_seu_acesso()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("VENDA", "1", "N", 4 + 1);
    CriaUsuario("BALCAO", "2", "N", 512 + 8);
    CriaUsuario("TUDO", "3", "S", 16);
    TFormManSen f;
    ativa(f);
    // Column 2 of the grid carries the header CRIPTY.
    QCOMPARE(f.DBGrid1->horizontalHeaderItem(2)->text(), QString("CRIPTY"));
    escolhe(f, "VENDA");
    QCOMPARE(f.DBEdit1->text(), QString("VENDA"));
    QVERIFY(f.RadioVenda->isChecked());
    QVERIFY(f.Caixa(1)->isChecked());
    QVERIFY(!f.Caixa(8)->isChecked());
    // Box 4 is never shown: the radio buttons stand for that bit, as RadioVenda checked for mask
    // 4+1 shows.
    QVERIFY(!f.Caixa(4)->isVisible());
    escolhe(f, "BALCAO");
    QVERIFY(f.RadioBalcao->isChecked());
    QVERIFY(f.Caixa(8)->isChecked());
    QVERIFY(!f.Caixa(1)->isChecked());
    escolhe(f, "TUDO");
    QVERIFY(f.RadioCompleto->isChecked());
    QVERIFY(f.Caixa(16)->isChecked());
    // The password field starts empty even for a user who has a password, so the stored hash is
    // never put into the form.
    QCOMPARE(f.Edit1->text(), QString());
}

void TestUsuarios::novo_depois_de_ver_um_usuario_de_venda_guarda_a_escolha()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("VENDA", "1", "N", 4);
    TFormManSen f;
    ativa(f);
    escolhe(f, "VENDA");
    // Pressing new after viewing VENDA keeps RadioVenda checked, so the new user is stored with
    // mask 4.
    f.BitBtn1->click();
    QVERIFY(f.RadioVenda->isChecked());
    Digita(f.DBEdit1, "PEDRO", true);   // leaving the name field
    Digita(f.Edit1, "9", true);
    f.BitBtn5->click();
    QCOMPARE(linha("PEDRO").codvend, 4);
}

void TestUsuarios::senha_so_muda_quando_digitada()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "VELHA", "N", 2);
    const QString antes = linha("ANA").senha;
    TFormManSen f;
    ativa(f);
    escolhe(f, "ANA");
    f.Caixa(16)->setChecked(true);
    // With the password field untouched the hash stays as it was, and the mask goes from 2 to 2+16
    // = 18.
    f.BitBtn5->click();
    QCOMPARE(linha("ANA").senha, antes);
    QCOMPARE(linha("ANA").codvend, 18);
    escolhe(f, "ANA");
    Digita(f.Edit1, "outra");
    f.BitBtn5->click();
    // Only once a password is typed does it change, stored for "OUTRA" in capitals.
    QVERIFY(ConfereSenha("OUTRA", linha("ANA").senha));
}

void TestUsuarios::senha_longa_posta_no_cadastro_entra_no_login_e_na_liberacao_data()
{
    QTest::addColumn<QString>("onde");
    QTest::newRow("login") << "login";
    QTest::newRow("liberacao master") << "liberacao";
}

// The password box, the login and the re-authentication take the same length: twenty
// characters set in the users form are typed whole where the user is asked for them.
void TestUsuarios::senha_longa_posta_no_cadastro_entra_no_login_e_na_liberacao()
{
    QFETCH(QString, onde);
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("CHEFE", "VELHA", "S", 2047);
    // Twenty characters, which the form, the login and the release must all accept whole.
    const QString senha = QStringLiteral("ABCDEFGHIJ0123456789");
    {
        TFormManSen f;
        ativa(f);
        escolhe(f, "CHEFE");
        Digita(f.Edit1, senha.toLower());
        // Typed in lower case, the field shows capitals and keeps all twenty characters.
        QCOMPARE(f.Edit1->text(), senha);
        Clica(f.BitBtn5);
    }
    QVERIFY(ConfereSenha(senha, linha("CHEFE").senha));
    if (onde == "login") {
        TFormProtecao p;
        ativa(p);
        Digita(p.EditNome, "chefe", true);
        Digita(p.EditSenha, senha, true);
        QCOMPARE(LoginValido, QString("S"));
        QCOMPARE(LoginNome, QString("CHEFE"));
    } else {
        GuardaAcesso guarda;
        // AoAbrir hands the callback the TFormAcessos opened during PedeSenhaMaster, so the name
        // and password are typed into that dialog.
        AoAbrir("TFormAcessos", [senha](QWidget *w) {
            auto *a = static_cast<TFormAcessos *>(w);
            Digita(a->EditNome, "chefe", true);
            Digita(a->EditSenha, senha, true);
            QTest::keyClick(a->BitBtn1, Qt::Key_Return);
            if (a->isVisible())
                a->BitBtn2->click();
        });
        QVERIFY(PedeSenhaMaster());
        QCOMPARE(Sessao.AcessoLiberado, QString("S"));
    }
    // Neither path may show any message box.
    QCOMPARE(amb.textos(), QStringList());
}

void TestUsuarios::usuarios_e_protecao_abertos_gravam_na_primeira_tentativa_depois_que_o_servidor_volta_data()
{
    QTest::addColumn<QString>("formulario");
    QTest::newRow("usuarios e senhas") << "TFormManSen";
    QTest::newRow("protecao") << "TFormAcessos";
}

// Left open while the shop's server is killed and started again: the try made while it
// is away is told as the lost server, and the first one after it is back works, the
// form never closed and opened again.
void TestUsuarios::usuarios_e_protecao_abertos_gravam_na_primeira_tentativa_depois_que_o_servidor_volta()
{
    QFETCH(QString, formulario);
    Ambiente amb(false);
    ServidorTeste servidor;
    // The session reaches the database through the test server process, so mata and reinicia below
    // really drop the connection and bring it back.
    CONECTA_PELO_SERVIDOR(amb, servidor);
    {
        TTabela tab(amb.logon());
        CriaUsuario("CHEFE", "VELHA", "S", 2047);
        GuardaAcesso guarda;
        std::unique_ptr<TFormManSen> usuarios;
        std::unique_ptr<TFormAcessos> protecao;
        if (formulario == "TFormManSen") {
            usuarios = std::make_unique<TFormManSen>();
            ativa(*usuarios);
        } else {
            protecao = std::make_unique<TFormAcessos>();
            ativa(*protecao);
            Digita(protecao->EditNome, "chefe");
            Digita(protecao->EditSenha, "velha");
        }
        QCOMPARE(amb.textos(), QStringList());
        // tenta clicks BitBtn1 on whichever form this row opened.
        const auto tenta = [&] { Clica(usuarios ? usuarios->BitBtn1 : protecao->BitBtn1); };

        servidor.mata();
        tenta();
        // The try made with the server down gives exactly one text, the lost-server line.
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados"),
                 qPrintable(amb.textos().first()));
        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));

        // The first try after the restart must work without reopening the form: the users form
        // enables the new-user fields, and the protection dialog is accepted.
        tenta();
        if (usuarios) {
            QVERIFY(usuarios->DBEdit1->isEnabled());
            Digita(usuarios->DBEdit1, "joana", true);
            Digita(usuarios->Edit1, " nova ", true);
            Digita(usuarios->DBEdit2, "n");
            Clica(usuarios->BitBtn5);
            const Linha l = linha("JOANA");
            QVERIFY(l.existe);
            QVERIFY(ConfereSenha("NOVA", l.senha));
        } else {
            QCOMPARE(protecao->result(), int(QDialog::Accepted));
            QCOMPARE(Sessao.AcessoLiberado, QString("S"));
        }
        // No text appears after the lost-server one.
        QCOMPARE(amb.textos().mid(1), QStringList());
    }
    // The forms are destroyed at the end of the block before the databases are closed.
    amb.logon()->FechaBancos();
}

void TestUsuarios::excluir_pergunta_antes()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    TFormManSen f;
    ativa(f);
    escolhe(f, "ANA");
    // By default the confirmation is answered No: ANA stays, and the box asked is recorded with
    // its type, text and title.
    f.BitBtn2->click();   // answered No
    QVERIFY(linha("ANA").existe);
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Confirmacao);
    QCOMPARE(amb.caixas[0].texto, QString("Excluir Usuario?"));
    QCOMPARE(amb.caixas[0].titulo, QString("Confirma"));
    // After responde(1) the second click deletes ANA and empties the list.
    amb.responde(1);
    f.BitBtn2->click();
    QVERIFY(!linha("ANA").existe);
    QCOMPARE(f.ComboBox1->count(), 0);
}

void TestUsuarios::gravacao_recusada_mostra_o_erro_e_guarda_o_digitado()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery q(Logon->Conecta);
    // The check constraint makes the database refuse any row named PROIBIDO.
    QVERIFY(q.exec("ALTER TABLE QUINTOR ADD CONSTRAINT SEM_PROIBIDO CHECK (NOME <> 'PROIBIDO')"));
    TFormManSen f;
    ativa(f);
    f.BitBtn1->click();
    Digita(f.DBEdit1, "PROIBIDO", true);
    Digita(f.Edit1, "X");
    f.Caixa(64)->setChecked(true);
    f.BitBtn5->click();
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Erro);
    QVERIFY(!linha("PROIBIDO").existe);
    QCOMPARE(f.DBEdit1->text(), QString("PROIBIDO"));
    QCOMPARE(f.Edit1->text(), QString("X"));
    // After the refusal the name, the password and the ticked box are all kept in the form.
    QVERIFY(f.Caixa(64)->isChecked());
    // Mended, the same row goes in.
    f.DBEdit1->setText("PERMITIDO");
    // Only the name is mended, and the same click then inserts the row with box 64 as its mask.
    f.BitBtn5->click();
    QCOMPARE(linha("PERMITIDO").codvend, 64);
}

void TestUsuarios::retornar_grava_a_empresa_e_a_sessao_na_hora()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    TFormEmpresa f;
    ativa(f);
    QCOMPARE(f.windowTitle(), QString("Cadastro da Empresa"));
    f.DBEdit1->setFocus();
    Digita(f.DBEdit1, "loja da esquina", true);
    Digita(f.DBEdit2, "rua a, 10", true);
    Digita(f.DBEdit3, "olinda", true);
    Digita(f.DBEdit4, "pe");
    f.Edit2->setFocus();
    Digita(f.Edit2, "12.345.678/0001-90", true);
    Digita(f.Edit3, "isento", true);
    f.BitBtn1->click();
    // "Retornar" both saves and hides the form.
    QVERIFY(!f.isVisible());
    QCOMPARE(Sessao.NomeEmpresa, QString("LOJA DA ESQUINA"));
    QCOMPARE(Sessao.CidadeEmpresa, QString("OLINDA"));
    QCOMPARE(Sessao.EstadoEmpresa, QString("PE"));
    QCOMPARE(Sessao.IEstadualEmpresa, QString("ISENTO"));
    DadosEmpresa d;
    QVERIFY(LeEmpresa(d));
    QCOMPARE(d.endereco, QString("RUA A, 10"));
    QCOMPARE(d.cnpj, QString("12.345.678/0001-90"));
}

void TestUsuarios::telefone_gravado_ao_sair_do_campo_mesmo_sem_retornar()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    {
        TFormEmpresa f;
        ativa(f);
        QCOMPARE(f.Edit1->text(), QString());
        f.Edit1->setFocus();
        Digita(f.Edit1, "(81) 3333-4444");
        f.DBEdit3->setFocus();
        Digita(f.DBEdit3, "RECIFE");
        f.reject();
    }
    QCOMPARE(Configuracao(Pastas::ArquivoDados("telefone.db")).linhas(), QStringList{"(81) 3333-4444"});
    DadosEmpresa d;
    QVERIFY(LeEmpresa(d));
    QCOMPARE(d.cidade, QString());
    TFormEmpresa g;
    // A new form reads the phone back from that file.
    QCOMPARE(g.Edit1->text(), QString("(81) 3333-4444"));
}

void TestUsuarios::tabela_da_empresa_vazia_ganha_a_linha()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery q(Logon->Conecta);
    // With no row in EMPRESA, the click must insert one rather than update nothing.
    QVERIFY(q.exec("DELETE FROM EMPRESA"));
    TFormEmpresa f;
    f.DBEdit1->setText("NOVA");
    f.BitBtn1->click();
    QVERIFY(q.exec("SELECT COUNT(*), MAX(EMPRESA) FROM EMPRESA") && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QString("NOVA"));
    QCOMPARE(Sessao.NomeEmpresa, QString("NOVA"));
}

// "Retornar" writes only the fields typed over: a name another terminal stored after
// the form showed it stays beside the city typed.
void TestUsuarios::retornar_grava_so_o_digitado_e_guarda_o_que_outro_terminal_gravou()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    Executa("UPDATE EMPRESA SET EMPRESA = 'loja velha ', CIDADE = 'RECIFE', CNPJ = NULL");
    TFormEmpresa f;
    ativa(f);
    QCOMPARE(f.DBEdit1->text(), QString("loja velha "));
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    // The other terminal changes the name after the form has shown it.
    Executa(outro.db(), "UPDATE EMPRESA SET EMPRESA = 'LOJA NOVA'");
    f.DBEdit3->setFocus();
    f.DBEdit3->selectAll();
    Digita(f.DBEdit3, "olinda", true);
    f.BitBtn1->click();
    QVERIFY(!f.isVisible());
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT EMPRESA, CIDADE, CNPJ FROM EMPRESA") && q.next());
    // Only the city was typed, so the name stored by the other terminal stays. The city goes in
    // capitals and the NULL CNPJ stays NULL.
    QCOMPARE(q.value(0).toString(), QString("LOJA NOVA"));
    QCOMPARE(q.value(1).toString(), QString("OLINDA"));
    QVERIFY(q.value(2).isNull());
}

// The name typed back to the text shown after another terminal stored another: what was
// typed is stored.
void TestUsuarios::nome_da_empresa_digitado_de_volta_ao_mostrado_e_gravado()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    Executa("UPDATE EMPRESA SET EMPRESA = 'LOJA VELHA'");
    TFormEmpresa f;
    ativa(f);
    QCOMPARE(f.DBEdit1->text(), QString("LOJA VELHA"));
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    Executa(outro.db(), "UPDATE EMPRESA SET EMPRESA = 'LOJA NOVA'");
    f.DBEdit1->setFocus();
    f.DBEdit1->selectAll();
    // Typing the shown name again counts as typed, so it is stored in capitals and replaces the
    // other terminal's value.
    Digita(f.DBEdit1, "loja velha", true);
    f.BitBtn1->click();
    QVERIFY(!f.isVisible());
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT EMPRESA FROM EMPRESA") && q.next());
    QCOMPARE(q.value(0).toString(), QString("LOJA VELHA"));
}

void TestUsuarios::erro_ao_gravar_a_empresa_mantem_o_formulario()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    QSqlQuery q(Logon->Conecta);
    // The constraint refuses the name 'X', so the save fails.
    QVERIFY(q.exec("ALTER TABLE EMPRESA ADD CONSTRAINT EMPRESA_NOME CHECK (EMPRESA <> 'X')"));
    Sessao.NomeEmpresa = "ANTES";
    TFormEmpresa f;
    ativa(f);
    f.DBEdit1->setText("X");
    f.BitBtn1->click();
    QVERIFY(f.isVisible());
    QCOMPARE(f.DBEdit1->text(), QString("X"));
    // On failure the form stays open with the text, Sessao keeps its old name, and one error box
    // is shown.
    QCOMPARE(Sessao.NomeEmpresa, QString("ANTES"));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Erro);
}

void TestUsuarios::confirmar_grava_so_o_que_foi_mudado_data()
{
    QTest::addColumn<QString>("antes");   // run on the user 'ana' before the form opens
    QTest::addColumn<QString>("master");  // typed in "Master (S/N)" (empty: nothing)
    QTest::addColumn<QString>("outro");   // another terminal's change after the show
    QTest::addColumn<QString>("nome");    // NOME, MASTER and CODVEND after "&Confirmar"
    QTest::addColumn<QString>("marca");
    QTest::addColumn<int>("codvend");
    // ana is created with master "n" and mask 2. With nothing typed, the lower-case name and the
    // lower-case flag stay as stored.
    QTest::newRow("nome minusculo intocado") << "" << "" << "" << "ana" << "n" << 2;
    QTest::newRow("master nulo intocado") << "UPDATE QUINTOR SET MASTER = NULL" << "" << "" << "ana" << "<nulo>" << 2;
    QTest::newRow("master digitado em maiusculas") << "" << "s" << "" << "ana" << "S" << 2;
    // The other terminal sets the mask to 18 after the form has shown 2. Only the master flag is
    // typed, stored as "N", and 18 stays.
    QTest::newRow("direitos do outro terminal ficam") << "" << "n" << "UPDATE QUINTOR SET CODVEND = 18" << "ana" << "N"
                                                      << 18;
    // both access bits stored: the boxes show one choice, the mask stays whole
    QTest::newRow("mascara de venda e balcao intocada") << "UPDATE QUINTOR SET CODVEND = 2047" << "" << "" << "ana" << "n"
                                                        << 2047;
}

// "&Confirmar" writes what was typed over or ticked only: a lower-case name is not put
// in capitals, a NULL master flag stays NULL, another terminal's rights stay.
void TestUsuarios::confirmar_grava_so_o_que_foi_mudado()
{
    QFETCH(QString, antes); QFETCH(QString, master); QFETCH(QString, outro);
    QFETCH(QString, nome); QFETCH(QString, marca); QFETCH(int, codvend);
    Ambiente amb;
    TTabela tab(amb.logon());
    // The user is created in lower case so that a save which put the name in capitals would show.
    CriaUsuario("ana", "VELHA", "n", 2);
    if (!antes.isEmpty())
        Executa(antes);
    // The hash is read before the form opens, to prove that confirming leaves the password alone.
    const QString senha = linha("ana").senha;
    TFormManSen f;
    ativa(f);
    escolhe(f, "ana");
    if (!outro.isEmpty()) {
        // This connection exists only inside the block, so its change is already stored when
        // "&Confirmar" runs.
        OutroTerminal t(Logon->Conecta);
        Executa(t.db(), outro);
    }
    if (!master.isEmpty()) {
        Clica(f.DBEdit2);
        f.DBEdit2->selectAll();
        Digita(f.DBEdit2, master);
    }
    Clica(f.BitBtn5);
    QCOMPARE(amb.textos(), QStringList());
    // NULL is read as "<nulo>" so that a NULL flag and an empty one compare differently.
    const auto coluna = [](const char *c) {
        const QVariant v = Consulta(QStringLiteral("SELECT %1 FROM QUINTOR").arg(QLatin1String(c)));
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
    };
    QCOMPARE(coluna("NOME"), nome);
    QCOMPARE(coluna("MASTER"), marca);
    QCOMPARE(Consulta("SELECT CODVEND FROM QUINTOR").toInt(), codvend);
    QCOMPARE(coluna("SENHA"), senha);
}

// ANA's rights changed and refused by the database (a trigger refuses her first
// update), then BETO chosen, "novabeto" typed and confirmed: ANA stays as she was, the
// operator is told her change was dropped, and BETO gets the new password.
void TestUsuarios::gravacao_recusada_nao_passa_ao_usuario_escolhido_depois()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "VELHA", "N", 2);
    CriaUsuario("BETO", "BETOSENHA", "N", 8);
    const Linha ana = linha("ANA");
    Executa("CREATE GENERATOR RECUSAS_ANA");
    Executa("CREATE EXCEPTION RECUSA_ANA 'alteracao recusada'");
    // Only the update for which GEN_ID returns 1 can be refused, so ANA's first update fails and
    // later ones pass.
    Executa("CREATE TRIGGER RECUSA_ANA FOR QUINTOR BEFORE UPDATE AS BEGIN "
            "IF (OLD.NOME = 'ANA' AND GEN_ID(RECUSAS_ANA, 1) = 1) THEN EXCEPTION RECUSA_ANA; END");
    TFormManSen f;
    ativa(f);
    escolhe(f, "ANA");
    Clica(f.Caixa(16));
    Clica(f.BitBtn5);
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Erro);
    escolhe(f, "BETO");
    // Choosing BETO after the refused save adds a second box naming ANA.
    QCOMPARE(amb.caixas.size(), 2);
    QCOMPARE(amb.caixas[1].texto, QString("As alterações do usuario ANA não foram gravadas"));
    Clica(f.Edit1);
    Digita(f.Edit1, "novabeto");
    Clica(f.BitBtn5);
    // Confirming BETO adds no box. ANA keeps mask 2 and her hash, while BETO keeps mask 8 and gets
    // the new password.
    QCOMPARE(amb.caixas.size(), 2);
    QCOMPARE(linha("ANA").codvend, 2);
    QCOMPARE(linha("ANA").senha, ana.senha);
    QCOMPARE(linha("BETO").codvend, 8);
    QVERIFY(ConfereSenha("NOVABETO", linha("BETO").senha));
}

// A new user the database refuses, then another user chosen: the new one is dropped
// with a word, nothing of it stored, the user chosen as it was.
void TestUsuarios::novo_usuario_recusado_e_outro_escolhido_avisa_que_nao_foi_gravado()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "VELHA", "N", 2);
    const Linha ana = linha("ANA");
    Executa("ALTER TABLE QUINTOR ADD CONSTRAINT SEM_PROIBIDO CHECK (NOME <> 'PROIBIDO')");
    TFormManSen f;
    ativa(f);
    f.BitBtn1->click();
    Digita(f.DBEdit1, "PROIBIDO", true);
    Digita(f.Edit1, "X");
    Clica(f.BitBtn5);
    QCOMPARE(amb.caixas.size(), 1);
    escolhe(f, "ANA");
    // The second text says the refused new user was not stored.
    QCOMPARE(amb.textos().value(1), QString("O usuario PROIBIDO não foi gravado"));
    Clica(f.BitBtn5);
    // Confirming ANA shows no further box, so nothing of PROIBIDO is saved with her.
    QCOMPARE(amb.caixas.size(), 2);
    QVERIFY(!linha("PROIBIDO").existe);
    QCOMPARE(linha("ANA").senha, ana.senha);
    QCOMPARE(linha("ANA").codvend, 2);
}

void TestUsuarios::alteracao_nao_confirmada_e_outro_escolhido_avisa_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("master digitado") << "master";
    QTest::newRow("senha digitada") << "senha";
    QTest::newRow("direito marcado") << "direito";
}

// ANA's master flag, password or a right changed and not confirmed, then BETO chosen:
// the change is dropped with a word, ANA as she was.
void TestUsuarios::alteracao_nao_confirmada_e_outro_escolhido_avisa()
{
    QFETCH(QString, como);
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "VELHA", "N", 2);
    CriaUsuario("BETO", "B", "N", 8);
    const Linha ana = linha("ANA");
    TFormManSen f;
    ativa(f);
    escolhe(f, "ANA");
    if (como == "master") {
        Clica(f.DBEdit2);
        f.DBEdit2->selectAll();
        Digita(f.DBEdit2, "s");
    } else if (como == "senha") {
        Clica(f.Edit1);
        Digita(f.Edit1, "nova");
    } else {
        Clica(f.Caixa(16));
    }
    // Switching users drops the pending change with one text.
    escolhe(f, "BETO");
    QCOMPARE(amb.textos(), QStringList{"As alterações do usuario ANA não foram gravadas"});
    // The form then shows BETO's own values: box 16 unticked and master "N".
    QVERIFY(!f.Caixa(16)->isChecked());
    QCOMPARE(f.DBEdit2->text(), QString("N"));
    const Linha depois = linha("ANA");
    QCOMPARE(depois.master, ana.master);
    QCOMPARE(depois.senha, ana.senha);
    QCOMPARE(depois.codvend, 2);
}

// ANA stands first in the users' order, BETO second. BETO chosen, "&Excluir" answered
// "Não": the form still shows BETO alone, his name beside his rights; a right ticked
// and "&Confirmar" change BETO only.
void TestUsuarios::excluir_respondido_nao_deixa_o_usuario_mostrado_e_confirmar_grava_so_nele()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 2);
    CriaUsuario("BETO", "2", "N", 8 + 16);
    // the users' dataset runs in SENHA order: ANA's first
    Executa("UPDATE QUINTOR SET SENHA = 'A' WHERE NOME = 'ANA'");
    Executa("UPDATE QUINTOR SET SENHA = 'B' WHERE NOME = 'BETO'");
    TFormManSen f;
    ativa(f);
    QCOMPARE(f.DBEdit1->text(), QString("ANA"));
    escolhe(f, "BETO");
    QCOMPARE(f.DBEdit1->text(), QString("BETO"));
    Clica(f.BitBtn2);   // answered "Não"
    QCOMPARE(amb.textos(), QStringList{"Excluir Usuario?"});
    QCOMPARE(f.DBEdit1->text(), QString("BETO"));
    QVERIFY(f.Caixa(8)->isChecked());
    QVERIFY(f.Caixa(16)->isChecked());
    QVERIFY(!f.Caixa(2)->isChecked());
    // The current record is still BETO's ID after the "Não", so the next save lands on his row.
    QCOMPARE(f.RegistroAtual(), Consulta("SELECT ID FROM QUINTOR WHERE NOME = 'BETO'"));
    Clica(f.Caixa(64));
    Clica(f.BitBtn5);
    QCOMPARE(amb.textos(), QStringList{"Excluir Usuario?"});
    QCOMPARE(linha("ANA").codvend, 2);
    // BETO's mask goes from 8+16 = 24 to 24+64 = 88. ANA's mask and both SENHA values stay.
    QCOMPARE(linha("BETO").codvend, 8 + 16 + 64);
    QCOMPARE(linha("ANA").senha, QString("A"));
    QCOMPARE(linha("BETO").senha, QString("B"));
}

void TestUsuarios::novo_usuario_digitado_e_outro_escolhido_avisa_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QStringList>("avisos");
    QTest::addColumn<bool>("gravado");   // after "&Confirmar" once the way was taken
    QTest::newRow("outro escolhido na lista") << "lista" << QStringList{"O usuario CARLA não foi gravado"} << false;
    QTest::newRow("outro escolhido na grade") << "grade" << QStringList{"O usuario CARLA não foi gravado"} << false;
    // Tab from the name goes into the list: it picks no one, the new user stays
    QTest::newRow("tab ate a lista") << "tab" << QStringList() << true;
}

// A new user typed and not confirmed, then another user chosen: it is dropped with a
// word; Tab into the list of names chooses no one and keeps it.
void TestUsuarios::novo_usuario_digitado_e_outro_escolhido_avisa()
{
    QFETCH(QString, como);
    QFETCH(QStringList, avisos);
    QFETCH(bool, gravado);
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 2);
    CriaUsuario("BETO", "2", "N", 8);
    TFormManSen f;
    ativa(f);
    Clica(f.BitBtn1);
    Digita(f.DBEdit1, "carla");
    if (como == "tab") {
        // the key goes down in the name and comes up where the focus went, as a person types it
        QTest::keyPress(f.DBEdit1, Qt::Key_Tab);
        QTRY_VERIFY(f.ComboBox1->hasFocus());
        QTest::keyRelease(f.ComboBox1, Qt::Key_Tab);
        Clica(f.Edit1);
        Digita(f.Edit1, "c");
        Clica(f.Caixa(32));
    } else {
        Clica(f.Edit1);
        Digita(f.Edit1, "c");
        Clica(f.Caixa(32));
        if (como == "lista") {
            // Row 1 of the grid is the second user listed, so choosing it always moves off the new
            // user.
            escolhe(f, f.DBGrid1->item(1, 0)->text());
        } else {
            const QRect r = f.DBGrid1->visualItemRect(f.DBGrid1->item(1, 0));
            // Clicks the centre of that cell in the viewport, as a mouse would.
            QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        }
    }
    QCOMPARE(amb.textos(), avisos);
    Clica(f.BitBtn5);
    // The new user is stored only when Tab kept it, and then with box 32 as its mask.
    QCOMPARE(linha("CARLA").existe, gravado);
    if (gravado)
        QCOMPARE(linha("CARLA").codvend, 32);
    QCOMPARE(linha("ANA").codvend, 2);
    QCOMPARE(linha("BETO").codvend, 8);
    // Confirming adds no text beyond the warning, if any, given on switching.
    QCOMPARE(amb.textos(), avisos);
}

QTEST_MAIN(TestUsuarios)
#include "tst_usuarios.moc"
