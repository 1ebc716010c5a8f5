/*
 * Edits the warranty message. The constructor fills the memo with the lines from TextoGarantia,
 * joined by newlines. "Gravar/sair" splits the memo back into lines and passes them to
 * GravaGarantia. A failed write shows its error and keeps the dialog open with the typed text
 * intact, so only a successful write accepts. "Fechar s/gravar" rejects without writing anything.
 */
#include "orders/UnitMensGar.h"

#include "orders/OrdensServico.h"
#include "platform/Campos.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormMensGar::TFormMensGar(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormMensGar"));
    setWindowTitle(QStringLiteral(":: Mensagem da Garantia ::"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // One list entry becomes one memo line, and BitBtn1Click splits on the same character, so an
    // unedited text goes back with the same number of lines.
    Memo1->setPlainText(TextoGarantia().join(QLatin1Char('\n')));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Gravar/sair"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Fechar s/gravar"));
    auto *l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Edite a mensagem do termo de garantia dos serviços"), this));
    l->addWidget(Memo1);
    auto *b = new QHBoxLayout;
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    l->addLayout(b);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMensGar::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMensGar::BitBtn1Click()
{
    QString erro;
    if (!GravaGarantia(Memo1->toPlainText().split(QLatin1Char('\n')), &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
