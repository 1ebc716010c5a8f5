/*
 * Edits the server address and this station's role, and saves them with GravaSetupRede as the two
 * lines of SetupRede.Ini in the data folder. The constructor fills the form from the file.
 * Confirmar writes it, tells the operator and calls Programa::Encerra, while Retornar closes
 * without writing. A read-only note lists the steps that apply only on the server machine,
 * including the data folder's path.
 */
#include "core/UnitSetuprede.h"

#include "platform/Campos.h"
#include "core/Programa.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

static QString arquivoSetupRede() { return Pastas::ArquivoDados(QStringLiteral("SetupRede.Ini")); }

bool GravaSetupRede(const QString &endereco, int papel, QString *erro)
{
    // The address is written untrimmed, exactly as typed, and the role as its number, so a form
    // left with no choice writes -1.
    return Configuracao::GravaLinhas(arquivoSetupRede(), {endereco, QString::number(papel)}, erro);
}

TFormSetupRede::TFormSetupRede(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormSetupRede"));
    setWindowTitle(QStringLiteral("..::  Setup da Rede::.."));
    auto *titulo = Campos::Negrito(this, QStringLiteral("Informe o Endereco IP do Servidor"));
    auto *rotulo = new QLabel(QStringLiteral("Endereco IP"), this);
    Edit1 = Campos::Campo(this, "Edit1");

    RadioGroup1 = new QGroupBox(QStringLiteral("| Identificação computador |"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Itens = Campos::Opcoes(RadioGroup1, {QStringLiteral("Terminal"), QStringLiteral("Servidor")});
    RadioTerminal = static_cast<QRadioButton *>(Itens->button(0));
    RadioServidor = static_cast<QRadioButton *>(Itens->button(1));

    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&C-Confirmar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&R-Retornar"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetupRede::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSetupRede::BitBtn2Click);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{
        QStringLiteral("=======   SOMENTE NO SERVIDOR  ======="),
        QStringLiteral("Se esse computador for o SERVIDOR"),
        QStringLiteral("- Não esquecer de instalar o Firebird"),
        QStringLiteral("- Abrir a porte no FIREWALL do windows 3050"),
        QStringLiteral("- Excluir os arquivos na pasta"),
        QDir::toNativeSeparators(Pastas::Dados()) + QLatin1Char('/'),
        QStringLiteral("     - aliases.conf,  firebird.conf ,  gds32.dll"),
    }.join(QLatin1Char('\n')));

    auto *v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(rotulo);
    v->addWidget(Edit1);
    v->addWidget(RadioGroup1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    v->addLayout(botoes);
    v->addWidget(Memo1);
    resize(420, 360);

    // The file as saved last; without one, no address and no role.
    bool existe = false;
    // existe tells a missing file from an empty one; with no file neither button is checked and
    // the address box stays empty.
    const QStringList linhas = Configuracao::LeLinhas(arquivoSetupRede(), &existe);
    if (existe) {
        // A blank first line leaves the box empty, while a non-blank one is shown untrimmed.
        if (!linhas.value(0).trimmed().isEmpty())
            Edit1->setText(linhas.value(0));
        (linhas.value(1).trimmed() == QLatin1String("1") ? RadioServidor : RadioTerminal)->setChecked(true);
    }
}

// checkedId gives -1 while no button is checked, which happens only when the file was missing and
// the operator picked no role.
int TFormSetupRede::ItemIndex() const { return Itens->checkedId(); }

void TFormSetupRede::BitBtn1Click()
{
    // A file that cannot be written is said so; the run goes on with the old settings.
    if (QString erro; !GravaSetupRede(Edit1->text(), ItemIndex(), &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Mensagens::Informa(QStringLiteral("** IP do Servidor Gravado com sucesso...\n"
                                      "** O sistema precisa ser reiniciado para reconhecer o novo IP"),
                       QString(), this);
    // Encerra is called before accept, so the new address applies only from the next start, as the
    // message tells.
    Programa::Encerra();
    accept();
}

// Retornar discards any edits and leaves the file untouched.
void TFormSetupRede::BitBtn2Click() { reject(); }
