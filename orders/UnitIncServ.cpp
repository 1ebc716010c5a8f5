/*
 * Adds one service to the current order, written in up to five description lines, with a quantity
 * and a price. Leaving the catalogue-code box fills the first line, a quantity of 1 and the
 * catalogue price. The "Loc.Serviço" button opens TFormLocServ and takes the code it returns under
 * "codigo". grava passes all five lines with the quantity and price to GravaServicoOrdem for order
 * m_ordem.
 */
#include "orders/UnitIncServ.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "orders/OrdensServico.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFormIncServ::TFormIncServ(QWidget *parent) : DialogoLinhaOrdem(parent)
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
    criaQuantidadeEValor();
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Loc.Serviço"));

    QGridLayout *g = montaQuadro(QStringLiteral("|  Informe o Serviço realizado |"));
    g->addWidget(new QLabel(QStringLiteral("Codigo do serviço"), this), 0, 0);
    g->addWidget(Edit8, 0, 1);
    g->addWidget(BitBtn3, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Serviço"), this), 1, 0);
    // The description boxes take rows 1 to 5, so linha ends at 6, where the quantity and price
    // rows begin.
    int linha = 1;
    for (QLineEdit *e : {Edit1, Edit4, Edit5, Edit6, Edit7})
        g->addWidget(e, linha++, 1, 1, 2);
    montaQuantidadeEValor(g, linha);

    Convencoes::EnterAvanca(Edit8, Edit1);
    Convencoes::EnterAvanca(Edit1, Edit4);
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, Edit6);
    Convencoes::EnterAvanca(Edit6, Edit7);
    Convencoes::EnterAvanca(Edit7, Edit2);
    Convencoes::AoSair(Edit8, [this] { Edit8Exit(); });
    connect(BitBtn3, &QPushButton::clicked, this, &TFormIncServ::BitBtn3Click);
    // Focus starts on the description, so a service typed by hand never passes through the
    // catalogue lookup.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormIncServ::Edit8Exit()
{
    ServicoCatalogo s;
    // An unknown code returns early, leaving the description, quantity and price as typed.
    if (!LeServicoCatalogo(Logon->Conecta, Edit8->text(), s))
        return;
    Edit1->setText(s.nome);
    Edit2->setText(QStringLiteral("1"));
    // The catalogue price is formatted with the "0.00" mask in a width of 12, then trimmed of
    // padding.
    Edit3->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, s.valor).trimmed());
}

void TFormIncServ::BitBtn3Click()
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormLocServ"), this, {}, &volta);
    if (volta.contains(QStringLiteral("codigo")))
        Edit8->setText(volta.value(QStringLiteral("codigo")).toString());
    // The code is not looked up here; it is looked up when the focus given back to the code box
    // leaves it.
    Edit8->setFocus(Qt::OtherFocusReason);
}

// Nothing of the service is written when a line fails.
QString TFormIncServ::grava()
{
    return GravaServicoOrdem(Logon->Conecta, m_ordem,
                             {Edit1->text(), Edit4->text(), Edit5->text(), Edit6->text(), Edit7->text()}, quantidade(),
                             valor());
}
