/*
 * Lets the user pick which of the six scale-label layouts the labelling scale prints, and stores
 * the choice as one index line in setiqbal.INI in the data folder. The constructor builds one
 * radio button per entry of Layouts. The loading and saving code treat the button ids as positions
 * in that list. It then checks the button named by the file's first line. BitBtn1Click writes the
 * checked id and closes with accept. BitBtn2Click closes with reject without writing.
 */
#include "sales/UnitSConfBal.h"

#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The full path is rebuilt on each call, so reading and writing always use the same file under
// Pastas::ArquivoDados.
static QString arquivo() { return Pastas::ArquivoDados(QStringLiteral("setiqbal.INI")); }

// The order of this list is the stored value: an entry's index is what goes into setiqbal.INI.
// Reordering or inserting entries would change the meaning of files already written.
QStringList TFormSConfBal::Layouts()
{
    return {QStringLiteral("ICCCCVVVVVVVD  (codigo 4 digiros e valor na etiqueta)"),
            QStringLiteral("ICCCCCVVVVVVD (codigo 5 digiros e valor na etiqueta)"),
            QStringLiteral("ICCCCCCVVVVVD (codigo 6 digiros e valor na etiqueta)"),
            QStringLiteral("ICCCCPPPPPPPD(codigo 4 digiros e peso na etiqueta)"),
            QStringLiteral("ICCCCCPPPPPPD(codigo 5 digiros e peso na etiqueta)"),
            QStringLiteral("ICCCCCCPPPPPD(codigo 6 digiros e peso na etiqueta)")};
}

TFormSConfBal::TFormSConfBal(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormSConfBal"));
    setWindowTitle(QStringLiteral(":: Configura Etiqueta Balança ::"));

    auto *titulo = new QLabel(QStringLiteral("Configuracao de leitura da etiqueta gerada pela Balança"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    RadioGroup1 = new QGroupBox(QStringLiteral("| Configuração"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    const QStringList layouts = Layouts();
    Opcoes = Campos::Opcoes(RadioGroup1, layouts, Qt::Vertical);
    // Each button's object name comes from its group id; id 3, for example, gives Layout3.
    for (QAbstractButton *r : Opcoes->buttons())
        r->setObjectName(QStringLiteral("Layout%1").arg(Opcoes->id(r)));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{QStringLiteral("I = Indicativo Balança"),
                                    QStringLiteral("C = Codigo do produto no sistema"),
                                    QStringLiteral("V = Valor resultante do peso"),
                                    QStringLiteral("P = Peso do produto"),
                                    QStringLiteral("D = Digito verificador"),
                                    QString(),
                                    QStringLiteral("Existe seis tipos de configuração para leitura da etiqueta da ialança, "),
                                    QStringLiteral("isso depende da configuracao de cada balança, escolha a configuracao "),
                                    QStringLiteral("que está na sua etiqueta.")}
                            .join(QLatin1Char('\n')));
    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addWidget(titulo);
    l->addWidget(RadioGroup1);
    l->addWidget(Memo1);
    l->addLayout(botoes);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormSConfBal::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSConfBal::BitBtn2Click);

    // The first layout, unless the file names another.
    int n = 0;
    // The first line must parse as an integer from 0 to layouts.size()-1. A missing file, an empty
    // line, text, or an out-of-range value such as 6 or -1 all fall back to 0, so n always lies
    // inside the list.
    if (!LeInteiro(Configuracao::LeLinhas(arquivo()).value(0), n) || n < 0 || n >= layouts.size())
        n = 0;
    Opcoes->button(n)->setChecked(true);
}

void TFormSConfBal::BitBtn1Click()
{
    // A layout that cannot be written is said so, and the form stays open to try again.
    QString erro;
    // checkedId is -1 when no button is checked, and qMax turns that into 0, so the file never
    // receives a negative index. A failed write shows the error and keeps the form open.
    if (!Configuracao::GravaLinhas(arquivo(), {QString::number(qMax(0, Opcoes->checkedId()))}, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}

// Closes without touching the file.
void TFormSConfBal::BitBtn2Click() { reject(); }
