#include "core/UnitEmpresa.h"

#include "core/Login.h"
#include "core/Provisorio.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

bool LeEmpresa(DadosEmpresa &d, QString *erro)
{
    d = {};
    QSqlQuery q(Logon->Conecta);
    if (!q.exec(QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"))) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    if (q.next())
        d = {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    return true;
}

bool CarregaEmpresa(QString *erro)
{
    DadosEmpresa d;
    if (!LeEmpresa(d, erro))
        return false;
    Sessao.NomeEmpresa = d.empresa;
    Sessao.EnderecoEmpresa = d.endereco;
    Sessao.CidadeEmpresa = d.cidade;
    Sessao.EstadoEmpresa = d.estado;
    Sessao.CnpjEmpresa = d.cnpj;
    Sessao.IEstadualEmpresa = d.iestadual;
    return true;
}

static void liga(QSqlQuery &q, const DadosEmpresa &d)
{
    for (const QString *v : {&d.empresa, &d.endereco, &d.cidade, &d.estado, &d.cnpj, &d.iestadual})
        q.addBindValue(*v);
}

bool GravaEmpresa(const DadosEmpresa &d, QString *erro)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare(QStringLiteral("UPDATE EMPRESA SET EMPRESA = ?, ENDERECO = ?, CIDADE = ?, ESTADO = ?, "
                             "CNPJ = ?, IESTADUAL = ?"));
    liga(q, d);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    if (q.numRowsAffected() > 0)
        return true;
    QSqlQuery i(Logon->Conecta);
    i.prepare(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL) "
                             "VALUES (?, ?, ?, ?, ?, ?)"));
    liga(i, d);
    if (!i.exec()) {
        if (erro)
            *erro = i.lastError().text();
        return false;
    }
    return true;
}

static QString arquivoTelefone() { return Pastas::ArquivoDados(QStringLiteral("telefone.db")); }

QString LeTelefone() { return Configuracao(arquivoTelefone()).linha(0).trimmed(); }

bool GravaTelefone(const QString &fone, QString *erro)
{
    return Configuracao::GravaLinhas(arquivoTelefone(), {fone}, erro);
}

static QLineEdit *campo(QWidget *pai, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
    });
    return e;
}

TFormEmpresa::TFormEmpresa(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    DBEdit1 = campo(this, 40);
    DBEdit2 = campo(this, 40);
    DBEdit3 = campo(this, 20);
    DBEdit4 = campo(this, 2);
    Edit2 = campo(this, 20);
    Edit3 = campo(this, 20);
    Edit1 = campo(this, 40);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEmpresa::BitBtn1Click);

    auto *grupo = new QGroupBox(QStringLiteral("Cadastro da Empresa"), this);
    auto *f = new QFormLayout(grupo);
    f->addRow(QStringLiteral("Empresa"), DBEdit1);
    f->addRow(QStringLiteral("Endereço"), DBEdit2);
    f->addRow(QStringLiteral("Cidade"), DBEdit3);
    f->addRow(QStringLiteral("Estado"), DBEdit4);
    f->addRow(QStringLiteral("CNPJ"), Edit2);
    f->addRow(QStringLiteral("I Estadual"), Edit3);
    f->addRow(QStringLiteral("Telefone"), Edit1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(480, height());

    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, Edit2, Edit3, Edit1})
        e->installEventFilter(this);

    DadosEmpresa d;
    QString erro;
    if (!LeEmpresa(d, &erro))
        Mensagens::Erro(erro, QString(), this);
    DBEdit1->setText(d.empresa);
    DBEdit2->setText(d.endereco);
    DBEdit3->setText(d.cidade);
    DBEdit4->setText(d.estado);
    Edit1->setText(LeTelefone());
    Edit2->setText(d.cnpj);
    Edit3->setText(d.iestadual);
}

bool TFormEmpresa::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(ev)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            QWidget *proximo = obj == DBEdit1 ? static_cast<QWidget *>(DBEdit2)
                             : obj == DBEdit2 ? static_cast<QWidget *>(DBEdit3)
                             : obj == DBEdit3 ? static_cast<QWidget *>(DBEdit4)
                             : obj == Edit2   ? static_cast<QWidget *>(Edit3)
                             : obj == Edit3   ? static_cast<QWidget *>(Edit1)
                             : obj == Edit1   ? static_cast<QWidget *>(BitBtn1)
                                              : nullptr;
            if (proximo) {
                proximo->setFocus();
                return true;
            }
        }
    } else if (ev->type() == QEvent::FocusOut && (obj == Edit1 || obj == Edit2 || obj == Edit3)) {
        SaiTelefone();
    }
    return QDialog::eventFilter(obj, ev);
}

// The phone is stored as soon as the focus leaves the phone, CNPJ or state field.
void TFormEmpresa::SaiTelefone()
{
    QString erro;
    if (!GravaTelefone(Edit1->text(), &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormEmpresa::BitBtn1Click()
{
    const DadosEmpresa d{DBEdit1->text(), DBEdit2->text(), DBEdit3->text(), DBEdit4->text(),
                         Edit2->text(), Edit3->text()};
    QString erro;
    if (!GravaEmpresa(d, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    CarregaEmpresa();
    accept();
}
