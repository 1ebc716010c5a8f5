/*
 * Shows the login dialog and checks a typed name and password against the QUINTOR rows read into
 * m_usuarios. TentaLogin first sets the price table titles and loads the company, then
 * ConfereUsuarios scans every row. On a match the dialog accepts and leaves the operator in the
 * LoginNome, LoginMaster and Sessao.Permissoes globals. Plain passwords that matched are rewritten
 * as hashes after the scan. The fourth refusal ends the run through Programa::Encerra.
 */
#include "core/UnSenha.h"

#include "core/Gravacao.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/Senha.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "core/UnitAjuAcesso.h"
#include "core/UnitEmpresa.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// These are the results the caller reads after the dialog closes: LoginValido is "S" on success,
// and TentativasLogin counts refusals since the dialog was built.
QString LoginValido = QStringLiteral("N");
QString LoginNome;
QString LoginMaster;
int TentativasLogin = 0;

static const QString FalhaLogin = QStringLiteral("Usuário ou Senha -> Está Incorreta");
static const QString FimTentativas =
    QStringLiteral("Número de tentativas de acesso esgotado.\nO programa será encerrado.");

// Names are compared trimmed and in upper case, so " abc" typed in the box matches "ABC  " stored
// in NOME.
QString TextoDeLogin(const QString &texto) { return texto.trimmed().toUpper(); }

QList<UsuarioConferido> ConfereUsuarios(TDataSet &usuarios, const QString &nome, const QString &senha, QString *erro)
{
    QList<UsuarioConferido> achados;
    QList<QPair<QVariant, QString>> paraHash;
    const QString procurado = TextoDeLogin(nome);
    // On a dataset error, returns what was found so far together with the dataset's error text;
    // TentaLogin shows that error and stops when erro is set.
    const auto falhou = [&] {
        if (erro)
            *erro = usuarios.LastError();
        return achados;
    };
    if (!usuarios.First())
        return falhou();
    // Every row is visited, so duplicate names each get their password checked and each match is
    // listed.
    for (; !usuarios.Eof(); ) {
        if (TextoDeLogin(usuarios.FieldByName(QStringLiteral("NOME")).AsString()) == procurado) {
            const QString guardada = usuarios.FieldByName(QStringLiteral("SENHA")).AsString();
            if (ConfereSenha(senha, guardada)) {
                achados.append({usuarios.FieldByName(QStringLiteral("ID")).Value(),
                                usuarios.FieldByName(QStringLiteral("NOME")).AsString(),
                                usuarios.FieldByName(QStringLiteral("MASTER")).AsString(),
                                usuarios.FieldByName(QStringLiteral("CODVEND")).AsInteger()});
                // Only matching rows whose stored value is not yet a hash are queued. The stored
                // plain text is what gets hashed, and since hashing trims and upper-cases it, the
                // same typed password checks against the new hash.
                if (!EhHashSenha(guardada))
                    paraHash.append({achados.last().id, guardada});
            }
        }
        if (!usuarios.Next())
            return falhou();
    }
    // Older rows hold the password itself; from now on they hold its hash.
    for (const auto &[id, guardada] : paraHash) {
        const QString e = ExecutaGravacao(usuarios.Connection(), QStringLiteral("UPDATE QUINTOR SET SENHA = ? WHERE ID = ?"),
                                          {GeraHashSenha(guardada), id});
        // A failed rewrite only logs a warning: the login still succeeds and the row keeps its
        // plain password.
        if (!e.isEmpty())
            qWarning("QUINTOR: password of row %s stays plain: %s", qPrintable(id.toString()), qPrintable(e));
    }
    return achados;
}

// Default titles of the three sale price tables when the first two are empty.
static bool AjustaTitulosTabela(QString *erro)
{
    // Uses the shared TabEmpresa and restores its open state, closing it only if it was closed on
    // entry.
    TDataSet &e = Tabela->TabEmpresa;
    const bool aberta = e.Active();
    if (!aberta && !e.Open()) {
        *erro = e.LastError();
        return false;
    }
    // The first 26 characters are the first two titles of 13 each; an empty table counts as
    // already set.
    const bool vazia = !e.IsEmpty() && e.FieldByName(QStringLiteral("CHAVE")).AsString().left(26).trimmed().isEmpty();
    if (!aberta)
        e.Close();
    if (!vazia)
        return true;
    // Having no WHERE clause, this gives every EMPRESA row the three 13-character titles, 39
    // characters in all.
    Tabela->Atualiza.SetSQL(QStringLiteral("Update Empresa set Chave = 'Varejo       Atacado      Promocao     '"));
    if (!Tabela->Atualiza.ExecSQL()) {
        *erro = Tabela->Atualiza.LastError();
        return false;
    }
    return true;
}

TFormProtecao::TFormProtecao(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Mercavo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setObjectName(QStringLiteral("FormProtecao"));
    // Only the login's own controls: the boxes and dialogs it opens keep their colours.
    setStyleSheet(QStringLiteral(
        "#FormProtecao { background-color: #1f3b5c; }"
        "#FormProtecao > QLabel { color: white; font-family: Arial; font-weight: bold; }"
        "#FormProtecao > QLineEdit { border: none; font-family: Arial; font-weight: bold; padding: 3px; }"));

    Label1 = new QLabel(QStringLiteral("Mercavo"), this);
    Label2 = new QLabel(QStringLiteral("Versão 16  001"), this);
    QFont grande = Label1->font();
    grande.setPointSize(16);
    Label1->setFont(grande);
    Label1->setAlignment(Qt::AlignRight);
    Label2->setAlignment(Qt::AlignRight);

    EditNome = new QLineEdit(this);
    EditSenha = new QLineEdit(this);
    EditSenha->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {EditNome, EditSenha}) {
        e->setMaxLength(e == EditSenha ? TamanhoSenha : 15);   // the name as NOME holds it
        Campos::Maiusculas(e);
    }
    Convencoes::EnterAvanca(EditNome, EditSenha);

    Image2 = new QPushButton(QStringLiteral("Sair"), this);
    Image3 = new QPushButton(QStringLiteral("Confirmar"), this);
    Image5 = new QPushButton(QStringLiteral("?"), this);
    for (QPushButton *b : {Image2, Image3, Image5}) {
        // Buttons take no focus and are not auto-default, so Enter stays with the line edits and
        // the default button set below.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }
    Image5->setFixedWidth(28);
    connect(Image2, &QPushButton::clicked, this, &TFormProtecao::Image2Click);
    connect(Image3, &QPushButton::clicked, this, &TFormProtecao::Image3Click);
    connect(Image5, &QPushButton::clicked, this, &TFormProtecao::Image5Click);

    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 0);
    campos->addWidget(EditNome, 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Senha"), this), 1, 0);
    campos->addWidget(EditSenha, 1, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Image5);
    botoes->addStretch();
    botoes->addWidget(Image2);
    botoes->addWidget(Image3);

    auto *l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addWidget(Label2);
    l->addSpacing(16);
    l->addLayout(campos);
    l->addSpacing(16);
    l->addLayout(botoes);
    setFixedSize(380, 230);

    // Enter in the password field tries the login.
    BotaoPadrao(Image3);

    m_usuarios.SetConnection(Logon->Conecta);
    m_usuarios.SetTableName(QStringLiteral("QUINTOR"));
    // A failed open shows the error and the dialog is still built.
    if (!m_usuarios.Open())
        Mensagens::Erro(m_usuarios.LastError(), QString(), this);
    // The refusal count restarts with each new dialog.
    TentativasLogin = 0;
    EditNome->setFocus();
}

TFormProtecao::~TFormProtecao() { m_usuarios.Close(); }

void TFormProtecao::Image2Click() { reject(); }
void TFormProtecao::Image3Click() { TentaLogin(); }

void TFormProtecao::Image5Click()
{
    TFormAjuAcesso ajuda(this);
    ajuda.exec();
}

void TFormProtecao::TentaLogin()
{
    QString erro;
    // A failure here stops the try without counting it as a refused login.
    if (!AjustaTitulosTabela(&erro) || !CarregaEmpresa(&erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // Cleared to "N" first, so an earlier success never carries into this try.
    LoginValido = QStringLiteral("N");
    const auto achados = ConfereUsuarios(m_usuarios, EditNome->text(), EditSenha->text(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The scan does not stop at a match: the last matching row decides.
    for (const auto &u : achados) {
        LoginValido = QStringLiteral("S");
        LoginNome = u.nome;
        LoginMaster = u.master;
        // The rights mask is taken from the row's CODVEND column.
        Sessao.Permissoes = u.codvend;
    }
    if (LoginValido == QLatin1String("S")) {
        accept();
        return;
    }
    ++TentativasLogin;
    Mensagens::Aviso(FalhaLogin, QString(), this);
    // A refused password is not left for the next try.
    EditSenha->clear();
    EditNome->setFocus();
    // After the fourth refusal (count 4 > 3) the run is ended and the dialog closes rejected;
    // Encerra returns here, so done() still runs.
    if (TentativasLogin > 3) {
        QApplication::beep();
        Mensagens::Erro(FimTentativas, QString(), this);
        Programa::Encerra();
        done(QDialog::Rejected);
    }
}
