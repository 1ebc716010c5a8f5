/*
 * Stores the drawer setup and edits it. GravaSetupGaveta writes the port and the S/N flag as two
 * lines of gaveta.INI and only then copies them into the session. The form shows only the flag
 * field. The port field, its labels and the test button are created but hidden. The port field is
 * still filled from the session, so Confirmar writes the current port back unchanged along with
 * the edited flag.
 */
#include "sales/UnitGaveta.h"

#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

bool GravaSetupGaveta(const QString &porta, const QString &usa, QString *erro)
{
    // The test is case-sensitive: "S" stays, but "s", "X" or an empty field are all saved as "N".
    const QString flag = (usa == QLatin1String("S") || usa == QLatin1String("N")) ? usa : QStringLiteral("N");
    // The values take effect only once they are saved.
    if (!Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("gaveta.INI")), {porta, flag}, erro))
        return false;
    // The session changes only after the file is written, so a failed save leaves the session and
    // the file in agreement.
    Sessao.UsaGaveta = flag;
    Sessao.PortaGaveta = porta;
    return true;
}

TFormGaveta::TFormGaveta(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormGaveta"));
    setWindowTitle(QStringLiteral(".: Setup da gaveta  :."));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label1 = new QLabel(QStringLiteral("Porta de Comunicação"), this);
    Label2 = new QLabel(QStringLiteral("(COM1 , COM2, LPT1...)"), this);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // One character is enough for S or N.
    Edit2->setMaxLength(1);
    Campos::Maiusculas(Edit2);
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Testar / Aciona Gaveta"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(Label2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Utilizar Gaveta (S/N)"), this), 2, 0);
    g->addWidget(Edit2, 2, 1);
    g->addWidget(BitBtn2, 3, 0);
    g->addWidget(BitBtn1, 3, 1);
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label2),
                       static_cast<QWidget *>(BitBtn2)})
        w->hide();

    Edit1->setText(Sessao.PortaGaveta);
    Edit2->setText(Sessao.UsaGaveta);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormGaveta::BitBtn1Click);
}

void TFormGaveta::BitBtn1Click()
{
    // Settings that cannot be written are said so, and the form stays open to try again.
    QString erro;
    if (!GravaSetupGaveta(Edit1->text(), Edit2->text(), &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    close();
}
