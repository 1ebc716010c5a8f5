/*
 * Edits the main printer's port and type and saves them through GravaSetupImp. GravaSetupImp
 * writes the two values as the lines of QTVSETUP.INI in the maker folder, and only then copies
 * them into Sessao. The form starts from the session's values, not from the file. Confirmar closes
 * it with accept only after a successful write.
 */
#include "core/UnitSetupImp.h"

#include "platform/Campos.h"
#include "core/Formularios.h"
#include "core/Sessao.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

static QString arquivoSetupImp() { return Pastas::ArquivoFabricante(QStringLiteral("QTVSETUP.INI")); }

bool GravaSetupImp(const QString &porta, const QString &tipo, QString *erro)
{
    if (!Configuracao::GravaLinhas(arquivoSetupImp(), {porta, tipo}, erro))
        return false;
    Sessao.PortaImpPrincipal = porta;
    Sessao.TipoImpPrincipal = tipo;
    return true;
}

TFormSetupImp::TFormSetupImp(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormSetupImp"));
    setWindowTitle(QStringLiteral("Configuração da Impressora"));
    auto *titulo = Campos::Negrito(this, QStringLiteral("Porta de Comunicação da Impressora"));
    auto *rotulo = new QLabel(QStringLiteral("Informe porta de comunicação / Impressora Principal"), this);
    Edit1 = Campos::Campo(this, "Edit1");
    Campos::Maiusculas(Edit1);
    Edit1->setToolTip(QStringList{
        QStringLiteral("Se voce estiver usando Windows XP ou 2000"),
        QStringLiteral("é oprigatorio selecionar a porta de Impressão"),
        QStringLiteral("Ex: LPT1   porta local"),
        QStringLiteral("Ex: //servidor/epson   impressora rede"),
        QStringLiteral("Windows 95/98/ME não é necessario configurar"),
    }.join(QLatin1Char('\n')));

    RadioGroup1 = new QGroupBox(QStringLiteral("Tipo de Impressora"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setToolTip(QStringLiteral("Selecione se é Matricial ou Jato de Tinta sua Impressora"));
    Itens = Campos::Opcoes(RadioGroup1, {QStringLiteral("Matricial"), QStringLiteral("Jato de tinta")});
    // The casts take the group's buttons by id 0 and 1, matching the order of the two captions
    // given just above.
    RadioMatricial = static_cast<QRadioButton *>(Itens->button(0));
    RadioJato = static_cast<QRadioButton *>(Itens->button(1));

    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Ajuda"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    BitBtn1->setToolTip(QStringLiteral("Confirme"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetupImp::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSetupImp::BitBtn2Click);
    Convencoes::EnterAvanca(Edit1, BitBtn1);

    auto *v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(rotulo);
    v->addWidget(Edit1);
    v->addWidget(RadioGroup1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    v->addLayout(botoes);
    resize(400, height());

    // The form shows the session's values: the port as stored, and inkjet for any type other than
    // exactly "0", so an empty type shows as inkjet and is then saved as "1".
    Edit1->setText(Sessao.PortaImpPrincipal);
    (Sessao.TipoImpPrincipal != QLatin1String("0") ? RadioJato : RadioMatricial)->setChecked(true);
}

void TFormSetupImp::BitBtn1Click()
{
    const QString tipo = RadioJato->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    // On a failed write the form stays open with the reason shown, so the operator can correct the
    // path and confirm again.
    if (QString erro; !GravaSetupImp(Edit1->text(), tipo, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}

// Ajuda opens the help form by its registered class name, with this form as parent.
void TFormSetupImp::BitBtn2Click() { Formularios::Executa(QStringLiteral("TFormAjuImp"), this); }
