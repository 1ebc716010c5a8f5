#include "orders/UnitIncServ.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "orders/OrdensServico.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/PainelLogo.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormIncServ::TFormIncServ(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormIncServ"));
    setWindowTitle(QStringLiteral("..: Cadastro de Serviço :.."));
    Edit8 = Campos::Campo(this, "Edit8", 14);
    Edit8->setText(QStringLiteral("0"));
    Edit1 = Campos::Campo(this, "Edit1", 40);
    Edit4 = Campos::Campo(this, "Edit4", 40);
    Edit5 = Campos::Campo(this, "Edit5", 40);
    Edit6 = Campos::Campo(this, "Edit6", 40);
    Edit7 = Campos::Campo(this, "Edit7", 40);
    for (QLineEdit *e : {Edit1, Edit4, Edit5, Edit6, Edit7})
        Campos::Maiusculas(e);
    Edit2 = Campos::Campo(this, "Edit2", 12);
    Edit2->setText(QStringLiteral("0"));
    Edit3 = Campos::Campo(this, "Edit3", 12);
    Edit3->setText(QStringLiteral("0,00"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confimar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Loc.Serviço"));

    auto *quadro = new QGroupBox(QStringLiteral("|  Informe o Serviço realizado |"), this);
    auto *g = new QGridLayout(quadro);
    g->addWidget(new QLabel(QStringLiteral("Codigo do serviço"), this), 0, 0);
    g->addWidget(Edit8, 0, 1);
    g->addWidget(BitBtn3, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Serviço"), this), 1, 0);
    int linha = 1;
    for (QLineEdit *e : {Edit1, Edit4, Edit5, Edit6, Edit7})
        g->addWidget(e, linha++, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), linha, 0);
    g->addWidget(Edit2, linha++, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), linha, 0);
    g->addWidget(Edit3, linha++, 1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(PainelLogo(this));
    l->addWidget(quadro);
    auto *b = new QHBoxLayout;
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b);

    Convencoes::EnterAvanca(Edit8, Edit1);
    Convencoes::EnterAvanca(Edit1, Edit4);
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, Edit6);
    Convencoes::EnterAvanca(Edit6, Edit7);
    Convencoes::EnterAvanca(Edit7, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn1);
    Campos::Numerico(Edit2);
    Campos::Numerico(Edit3);
    Convencoes::AoSair(Edit8, [this] { Edit8Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormIncServ::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormIncServ::BitBtn3Click);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormIncServ::Recebe(const QVariantMap &valores)
{
    m_ordem = valores.value(QStringLiteral("ordem")).toInt();
}

void TFormIncServ::Edit8Exit()
{
    ServicoCatalogo s;
    if (!LeServicoCatalogo(Logon->Conecta, Edit8->text(), s))
        return;
    Edit1->setText(s.nome);
    Edit2->setText(QStringLiteral("1"));
    Edit3->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, s.valor).trimmed());
}

void TFormIncServ::BitBtn3Click()
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormLocServ"), this, {}, &volta);
    if (volta.contains(QStringLiteral("codigo")))
        Edit8->setText(volta.value(QStringLiteral("codigo")).toString());
    Edit8->setFocus(Qt::OtherFocusReason);
}

void TFormIncServ::BitBtn1Click()
{
    const QString erro = GravaServicoOrdem(Logon->Conecta, m_ordem,
                                           {Edit1->text(), Edit4->text(), Edit5->text(), Edit6->text(), Edit7->text()},
                                           LeValorOu(Edit2->text().trimmed(), 0), LeValorOu(Edit3->text().trimmed(), 0));
    if (!erro.isEmpty()) {
        // Nothing of the service was written: the operator may try again.
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
