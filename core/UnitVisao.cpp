/*
 * Shows a finished text printout in a read-only, unwrapped text area and offers to print it or to
 * save it as a rich-text .doc file. Text comes in through CarregaTexto, which stores LF line ends.
 * It goes out through linhas and Texto, which split on LF and rejoin with CR LF, so the lines
 * survive the round trip. Printing first sizes the font from the coupon settings, then hands the
 * lines and that font to the printer layer. Saving writes the same lines and font into an Rtf
 * document. MostraVisao creates the form, fills it, shows it modally and destroys it.
 */
#include "core/UnitVisao.h"

#include "core/ConfigCupom.h"
#include "platform/Configuracao.h"
#include "platform/Impressoras.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Rtf.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

static const QString FonteVisao = QStringLiteral("Lucida Console");

namespace {

// The printout's text area. A new font changes the height of every line but not their
// number, and the toolkit fits the scroll range only to a change of that number: here
// a change of font fits it as a new size of the area does, so the wheel stops with the
// last line at the foot of the page.
class TextoVisao : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void changeEvent(QEvent *e) override
    {
        QPlainTextEdit::changeEvent(e);
        if (e->type() == QEvent::FontChange) {
            // Old and new size are equal, so only the base class's resize handling runs, which
            // refits the scroll range; the widget does not change size.
            QResizeEvent mesmo(size(), size());
            resizeEvent(&mesmo);
        }
    }
};

}

TFormVisao::TFormVisao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormVisao"));
    setWindowTitle(QStringLiteral("Visualizador Quintor"));
    setWindowState(Qt::WindowMaximized);

    BitBtn1 = new QPushButton(QStringLiteral("Sair"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setEditable(true);
    ComboBox2->setMinimumContentsLength(30);
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    BitBtn2 = new QPushButton(QStringLiteral("Salvar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    impzorvi = new TextoVisao(this);
    impzorvi->setObjectName(QStringLiteral("impzorvi"));
    impzorvi->setReadOnly(true);
    impzorvi->setLineWrapMode(QPlainTextEdit::NoWrap);
    impzorvi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto *barra = new QHBoxLayout;
    barra->addWidget(BitBtn1);
    barra->addWidget(ComboBox2);
    barra->addWidget(Imprimir);
    barra->addWidget(BitBtn2);
    barra->addStretch();
    auto *l = new QVBoxLayout(this);
    l->addLayout(barra);
    l->addWidget(impzorvi);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormVisao::BitBtn1Click);
    connect(Imprimir, &QPushButton::clicked, this, &TFormVisao::ImprimirClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormVisao::BitBtn2Click);
    FormCreate();
}

void TFormVisao::FormCreate()
{
    ComboBox2->addItems(Impressoras::Nomes());
    // The first printer is selected when any is installed; an empty list leaves no selection (-1),
    // which ImprimirClick treats as the default printer.
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    // The preview starts at 10 points; ImprimirClick replaces the size with the coupon setting
    // before printing.
    impzorvi->setFont(Impressoras::Fonte(FonteVisao, 10));
    impzorvi->clear();
}

void TFormVisao::CarregaTexto(const QString &texto)
{
    QString t = texto;
    // The stored text uses LF only, so linhas can split on LF alone; e.g. "A\r\nB" is kept as
    // "A\nB" and Texto gives back "A\r\nB".
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    impzorvi->setPlainText(t);
}

QString TFormVisao::Texto() const
{
    return linhas().join(QLatin1String("\r\n"));
}

QStringList TFormVisao::linhas() const
{
    const QString t = impzorvi->toPlainText();
    // An empty area gives no lines at all, where split would give one empty line.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TFormVisao::BitBtn1Click()
{
    close();
}

void TFormVisao::ImprimirClick()
{
    bool existe = false;
    const QStringList cupom = Configuracao::LeLinhas(ConfigCupom::Arquivo(), &existe);
    if (existe)
        Memo1 = cupom;
    // The size comes from the coupon settings when the file exists, otherwise from an empty list;
    // a size of zero or less falls back to 7 points. The preview itself takes the new size, so
    // what is printed is also what is shown.
    const int tamanho = ConfigCupom::De(existe ? cupom : QStringList()).Fonte();
    QFont f = impzorvi->font();
    f.setPointSizeF(tamanho > 0 ? tamanho : 7);
    impzorvi->setFont(f);

    // The entry chosen in the list; a typed name or an empty list takes the default.
    QString impressora;
    const int i = ComboBox2->currentIndex();
    // The combo is editable, so its text can differ from the selected entry; e.g. if a name is
    // chosen and then edited, the texts differ and an empty name is passed.
    if (i >= 0 && ComboBox2->currentText() == ComboBox2->itemText(i))
        impressora = ComboBox2->itemText(i);
    QString erro;
    // On failure the printer layer's message is shown; the window title is also handed to the
    // printer layer.
    if (!Impressoras::ImprimeTexto(impressora, linhas(), impzorvi->font(), windowTitle(), &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormVisao::BitBtn2Click()
{
    const QString nome = Mensagens::PedeArquivoSalvar(QStringLiteral("Salvar"),
                                                      QStringLiteral("Arquivo Word (*.Doc *.DOC)"), this);
    if (nome.isEmpty())
        return;
    // The ".doc" extension is added to the chosen name before the path goes through
    // Pastas::Escolhido.
    const QString caminho = Pastas::Escolhido(nome + QStringLiteral(".doc"));
    const QFont f = impzorvi->font();
    Rtf::Documento doc;
    // The number returned identifies this font inside the document and is what doc.linhas takes to
    // use it.
    const int fonte = doc.fonte(f.family(), true, Impressoras::FamiliaReal(f));
    doc.linhas(linhas(), fonte, f.pointSizeF());
    QString erro;
    if (!doc.grava(caminho, &erro))
        Mensagens::Erro(erro, QString(), this);
}

void MostraVisao(const QString &texto, QWidget *pai)
{
    // The form lives on the stack, so it is destroyed when exec returns.
    TFormVisao f(pai);
    f.CarregaTexto(texto);
    f.exec();
}
