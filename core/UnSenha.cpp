#include "core/UnSenha.h"

#include "core/Login.h"
#include "core/Programa.h"
#include "core/Provisorio.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitAjuAcesso.h"
#include "core/UnitEmpresa.h"
#include "platform/Mensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

QString LoginValido = QStringLiteral("N");
QString LoginNome;
QString LoginMaster;
int TentativasLogin = 0;

static const QString FalhaLogin = QStringLiteral("Usuário ou Senha -> Está Incorreta");
static const QString FimTentativas =
    QStringLiteral("Número de tentativas de acesso esgotado.\nO programa será encerrado.");

QString TextoDeLogin(const QString &texto) { return texto.trimmed().toUpper(); }

bool SenhaConfere(const QString &digitada, const QString &armazenada)
{
    if (EhHashSenha(armazenada))
        return ConfereHashSenha(TextoDeLogin(digitada), armazenada);
    return TextoDeLogin(armazenada) == TextoDeLogin(digitada);
}

QList<UsuarioConferido> ConfereUsuarios(QSqlDatabase db, const QString &nome, const QString &senha,
                                        bool ordemSenha, QString *erro)
{
    QList<UsuarioConferido> achados;
    QList<QPair<QVariant, QString>> paraHash;
    const QString procurado = TextoDeLogin(nome);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = QStringLiteral("SELECT ID, NOME, SENHA, MASTER, CODVEND FROM QUINTOR")
                        + (ordemSenha ? QStringLiteral(" ORDER BY SENHA") : QString());
    if (!q.exec(sql)) {
        if (erro)
            *erro = q.lastError().text();
        return achados;
    }
    while (q.next()) {
        if (TextoDeLogin(q.value(1).toString()) != procurado)
            continue;
        const QString guardada = q.value(2).toString();
        if (!SenhaConfere(senha, guardada))
            continue;
        achados.append({q.value(0), q.value(1).toString(), q.value(3).toString(), q.value(4).toInt()});
        if (!EhHashSenha(guardada))
            paraHash.append({q.value(0), guardada});
    }
    // Older rows hold the password itself; they are stored as a hash from now on.
    for (const auto &[id, guardada] : paraHash) {
        QSqlQuery u(db);
        u.prepare(QStringLiteral("UPDATE QUINTOR SET SENHA = ? WHERE ID = ?"));
        u.addBindValue(CriaHashSenha(TextoDeLogin(guardada)));
        u.addBindValue(id);
        if (!u.exec())
            qWarning("QUINTOR: password of row %s stays plain: %s", qPrintable(id.toString()),
                     qPrintable(u.lastError().text()));
    }
    return achados;
}

// Default titles of the three sale price tables when the first two are empty.
static bool AjustaTitulosTabela(QString *erro)
{
    QSqlQuery q(Logon->Conecta);
    if (!q.exec(QStringLiteral("SELECT CHAVE FROM EMPRESA"))) {
        *erro = q.lastError().text();
        return false;
    }
    if (!q.next() || !q.value(0).toString().left(26).trimmed().isEmpty())
        return true;
    QSqlQuery u(Logon->Conecta);
    if (!u.exec(QStringLiteral("Update Empresa set Chave = 'Varejo       Atacado      Promocao     '"))) {
        *erro = u.lastError().text();
        return false;
    }
    return true;
}

TFormProtecao::TFormProtecao(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mercavo"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setObjectName(QStringLiteral("FormProtecao"));
    setStyleSheet(QStringLiteral(
        "#FormProtecao { background-color: #1f3b5c; }"
        "#FormProtecao QLabel { color: white; font-family: Arial; font-weight: bold; }"
        "#FormProtecao QLineEdit { border: none; font-family: Arial; font-weight: bold; padding: 3px; }"));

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
        e->setMaxLength(15);
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
        e->installEventFilter(this);
    }

    Image2 = new QPushButton(QStringLiteral("Sair"), this);
    Image3 = new QPushButton(QStringLiteral("Confirmar"), this);
    Image5 = new QPushButton(QStringLiteral("?"), this);
    for (QPushButton *b : {Image2, Image3, Image5}) {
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

    TentativasLogin = 0;
    EditNome->setFocus();
}

TFormProtecao::~TFormProtecao() = default;

bool TFormProtecao::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (obj == EditNome)
                EditSenha->setFocus();
            else if (obj == EditSenha)
                TentaLogin();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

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
    if (!AjustaTitulosTabela(&erro) || !CarregaEmpresa(&erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    LoginValido = QStringLiteral("N");
    const auto achados = ConfereUsuarios(Logon->Conecta, EditNome->text(), EditSenha->text(), false, &erro);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The scan does not stop at a match: the last matching row decides.
    for (const auto &u : achados) {
        LoginValido = QStringLiteral("S");
        LoginNome = u.nome;
        LoginMaster = u.master;
        Sessao.Permissoes = u.codvend;
    }
    if (LoginValido == QLatin1String("S")) {
        accept();
        return;
    }
    ++TentativasLogin;
    Mensagens::Aviso(FalhaLogin, QString(), this);
    EditNome->setFocus();
    if (TentativasLogin > 3) {
        QApplication::beep();
        Mensagens::Erro(FimTentativas, QString(), this);
        Programa::Encerra();
        done(QDialog::Rejected);
    }
}
