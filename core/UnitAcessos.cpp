/*
 * Asks for a name and password before a restricted operation and reports the answer through
 * Sessao.Permissoes and Sessao.AcessoLiberado. PedeSenhaMaster and PedeSenhaComBit reset those
 * fields, run TFormAcessos modally and read them after it closes, while the dialog only writes
 * them. The dialog holds Tabela->TabSenha open from its construction to its destruction.
 * GuardaAcesso snapshots both fields so that a caller can undo what the dialog granted.
 */
#include "core/UnitAcessos.h"

#include "core/Login.h"
#include "core/Senha.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GuardaAcesso::GuardaAcesso() : m_permissoes(Sessao.Permissoes), m_liberado(Sessao.AcessoLiberado) {}

GuardaAcesso::~GuardaAcesso()
{
    Sessao.Permissoes = m_permissoes;
    Sessao.AcessoLiberado = m_liberado;
}

bool PedeSenhaMaster(QWidget *pai, bool zeraPermissoes)
{
    // This is set before the dialog runs, so Cancela or closing the window, which never touch the
    // fields, returns false.
    Sessao.AcessoLiberado = QStringLiteral("N");
    if (zeraPermissoes)
        Sessao.Permissoes = 0;
    TFormAcessos f(pai);
    f.exec();
    return Sessao.AcessoLiberado == QLatin1String("S");
}

bool PedeSenhaComBit(int bit, QWidget *pai)
{
    // Clearing the mask first means a cancelled dialog leaves no bit behind, since TemAcesso(0,
    // bit) gives "N" for every bit.
    Sessao.Permissoes = 0;
    Sessao.AcessoLiberado = QStringLiteral("N");
    TFormAcessos f(pai);
    f.exec();
    return TemAcesso(Sessao.Permissoes, bit) == QLatin1String("S");
}

TFormAcessos::TFormAcessos(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Operação Restrita"));
    Label1 = new QLabel(QStringLiteral("Essa operação precisa de senha Master"), this);
    Label1->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold;"));

    EditNome = new QLineEdit(this);
    EditSenha = new QLineEdit(this);
    EditSenha->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {EditNome, EditSenha}) {
        e->setFrame(false);
        e->setMaxLength(e == EditSenha ? TamanhoSenha : 15);   // the name as NOME holds it
        Campos::Maiusculas(e);
    }

    BitBtn1 = new QPushButton(QStringLiteral("&Ok"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Cancela"), this);
    // Enter in the password field moves to "&Ok", so that a second Enter presses it.
    Convencoes::EnterAvanca(EditNome, EditSenha);
    Convencoes::EnterAvanca(EditSenha, BitBtn1);
    BotaoCancela(BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAcessos::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Nome:"), EditNome);
    campos->addRow(QStringLiteral("Senha:"), EditSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(campos);
    l->addLayout(botoes);
    EditNome->setFocus();
    // A failed open is only reported, and the dialog is still built and shown.
    if (!Tabela->TabSenha.Open())
        Mensagens::Erro(Tabela->TabSenha.LastError(), QString(), this);
}

TFormAcessos::~TFormAcessos() { Tabela->TabSenha.Close(); }

void TFormAcessos::BitBtn1Click()
{
    // Both fields are cleared on every press, so rights from an earlier attempt in the same dialog
    // never survive a failed one.
    Sessao.Permissoes = 0;
    Sessao.AcessoLiberado = QStringLiteral("N");
    QString erro;
    const auto achados = ConfereUsuarios(Tabela->TabSenha, EditNome->text(), EditSenha->text(), &erro);
    // A database error keeps the dialog open with both fields still cleared.
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // Every row is read: the mask is the last match's, a master anywhere releases.
    for (const auto &u : achados) {
        if (u.master == QLatin1String("S"))
            Sessao.AcessoLiberado = QStringLiteral("S");
        Sessao.Permissoes = u.codvend;
    }
    if (Sessao.AcessoLiberado != QLatin1String("S")) {
        Mensagens::Aviso(QStringLiteral("Usuário ou Senha -> Está Incorreta"), QString(), this);
        EditNome->setFocus();
    }
    // Any match closes the dialog, whether the user is a master or not, so PedeSenhaComBit can
    // read the mask of a user who is not a master, shown the warning above. Example: a master row
    // with codvend 4 followed by a plain row with codvend 2 leaves AcessoLiberado "S" and
    // Permissoes 2.
    if (!achados.isEmpty())
        accept();
}
