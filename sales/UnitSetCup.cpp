/*
 * Edits the receipt configuration. It loads the file named by ConfigCupom::Arquivo into a mix of
 * visible and hidden fields, plus three one-line side files, and writes them all back on
 * Confirmar. FormShow first gives every field a default, then overrides each from its file line
 * only where that line is not empty, and finally repairs values outside their allowed sets. Lines
 * past the sixteen the form knows are kept in m_extras and appended unchanged on save. A
 * one-second timer keeps the port field enabled only while the destination reads "Informa porta".
 */
#include "sales/UnitSetCup.h"

#include "core/ConfigCupom.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Impressoras.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Hidden fields are still created and named so their values can be loaded and written back with
// the rest.
static QLineEdit *campo(QWidget *pai, const char *nome, bool visivel = true)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setVisible(visivel);
    if (!visivel)
        e->hide();
    return e;
}

static QComboBox *lista(QWidget *pai, const char *nome, const QStringList &itens, bool editavel)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->addItems(itens);
    return c;
}

// True when the trimmed text parses as an int. An empty string fails, so "" does not count as an
// integer.
static bool inteiro(const QString &texto)
{
    bool ok = false;
    texto.trimmed().toInt(&ok);
    return ok;
}

TFormSetCup::TFormSetCup(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormSetCup"));
    setWindowTitle(QStringLiteral("Configuração do Cupom"));

    Edit1 = campo(this, "Edit1", false);
    Edit2 = campo(this, "Edit2", false);
    Edit3 = campo(this, "Edit3", false);
    Edit5 = campo(this, "Edit5", false);
    Edit7 = campo(this, "Edit7", false);
    Edit6 = campo(this, "Edit6", false);
    // Edit6 is never set from the file, so index 11 of the receipt file is always written as
    // "EDIT6".
    Edit6->setText(QStringLiteral("EDIT6"));
    ComboBox3 = lista(this, "ComboBox3", {QStringLiteral("Nao"), QStringLiteral("Sim")}, false);
    ComboBox3->hide();
    ComboBox4 = lista(this, "ComboBox4",
                      {QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4"),
                       QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("LPT4"),
                       QStringLiteral("USB")}, false);
    ComboBox4->hide();
    Edit13 = campo(this, "Edit13", false);
    // The combo is editable, so a value read from ar5461.INI that is not in the list can still be
    // shown through setCurrentText.
    ComboBox5 = lista(this, "ComboBox5",
                      {QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                       QStringLiteral("40"), QStringLiteral("50")}, true);
    ComboBox5->hide();

    auto *grupoImp = new QGroupBox(QStringLiteral("| Selecione uma Impressora |"), this);
    // Editable and empty at first. FormShow fills it with the installed printers followed by three
    // fixed choices.
    ComboBox1 = lista(grupoImp, "ComboBox1", {}, true);
    ComboBox1->setMinimumContentsLength(24);
    Edit11 = campo(grupoImp, "Edit11");
    auto *li = new QHBoxLayout(grupoImp);
    li->addWidget(ComboBox1, 1);
    li->addWidget(new QLabel(QStringLiteral("Porta"), grupoImp));
    li->addWidget(Edit11);

    auto *grupoEst = new QGroupBox(QStringLiteral("| Verifica Estoque |"), this);
    Edit4 = campo(grupoEst, "Edit4");
    Edit4->setMaximumWidth(40);
    auto *le = new QVBoxLayout(grupoEst);
    auto *le1 = new QHBoxLayout;
    le1->addWidget(Edit4);
    le1->addWidget(new QLabel(QStringLiteral("S/N"), grupoEst));
    le1->addStretch();
    le->addLayout(le1);
    le->addWidget(new QLabel(QStringLiteral("Não permite a saida de produto com estoque"), grupoEst));
    le->addWidget(new QLabel(QStringLiteral("inferior ou igual a zero"), grupoEst));
    le->addWidget(new QLabel(QStringLiteral("( Essa opção habilitada deixa o sistema um pouco lendo  no modulo de venda)"),
                             grupoEst));

    auto *grupoConf = new QGroupBox(QStringLiteral("| Configuração |"), this);
    Edit8 = campo(grupoConf, "Edit8");
    Edit9 = campo(grupoConf, "Edit9");
    Edit9->setToolTip(QStringLiteral("1=[40 col/Mini Impressora]   2=[80 Col/Papel A4]"));
    auto *lc = new QFormLayout(grupoConf);
    lc->addRow(QStringLiteral("Imprimir Dados do Cliente no Cupom "), Edit8);
    lc->addRow(QStringLiteral("Modo de Impressão "), Edit9);

    auto *grupoFonte = new QGroupBox(QStringLiteral("| Tamanho da fonte (Usb/Termica/J Tinta |"), this);
    QStringList tamanhos;
    // Sizes run from 0 to 14. The stored value is the index, which equals the shown number because
    // the list starts at 0.
    for (int i = 0; i <= 14; ++i)
        tamanhos << QString::number(i);
    ComboBox2 = lista(grupoFonte, "ComboBox2", tamanhos, false);
    Edit10 = campo(grupoFonte, "Edit10");
    Edit12 = campo(grupoFonte, "Edit12");
    auto *lf = new QFormLayout(grupoFonte);
    lf->addRow(QStringLiteral("Tamanho da fonte"), ComboBox2);
    lf->addRow(QStringLiteral("Pular linha"), Edit10);
    lf->addRow(QStringLiteral("Avanço papel"), Edit12);

    BitBtn1 = new QPushButton(QStringLiteral("Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));

    auto *l = new QVBoxLayout(this);
    l->addWidget(grupoImp);
    l->addWidget(grupoEst);
    l->addWidget(grupoConf);
    l->addWidget(grupoFonte);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFormSetCup::Timer1Timer);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSetCup::BitBtn1Click);
    connect(Edit8, &QLineEdit::editingFinished, this, &TFormSetCup::Edit8Exit);
    connect(Edit9, &QLineEdit::editingFinished, this, &TFormSetCup::Edit9Exit);
    // textEdited fires only on user typing, not on setText, so the setText inside Edit10Change
    // does not trigger it again.
    connect(Edit10, &QLineEdit::textEdited, this, &TFormSetCup::Edit10Change);

    // FormShow runs once all widgets exist. It calls Timer1Timer itself, so the port field is in
    // the right state before the first tick.
    FormShow();
    Timer1->start();
}

void TFormSetCup::FormShow()
{
    ComboBox1->addItems(Impressoras::Nomes());
    ComboBox1->addItems({QStringLiteral("Informa porta"), QStringLiteral("Nao Imprimir"), QStringLiteral("Visualizar")});

    // An unknown or missing port name falls back to the first entry, COM1.
    const QString zidevada = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("Zidevada.ini"))).value(0).trimmed();
    const int escolha = ComboBox4->findText(zidevada);
    ComboBox4->setCurrentIndex(escolha >= 0 ? escolha : 0);
    Edit13->setText(Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("imprede.ini"))).value(0));
    const QString ar = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("ar5461.INI"))).value(0).trimmed();
    // Only text that parses as an integer is shown, and anything else shows "00". Because the
    // combo is editable, a number such as 7 is shown as read even though it is not in the list.
    ComboBox5->setCurrentText(inteiro(ar) ? ar : QStringLiteral("00"));

    // Defaults first; the file, when present, overrides them below.
    Edit1->setText(QStringLiteral("S"));
    Edit2->setText(QStringLiteral("S"));
    Edit3->setText(QStringLiteral("M"));
    Edit4->setText(QStringLiteral("N"));
    Edit5->setText(QStringLiteral("15"));
    Edit7->setText(QStringLiteral("N"));
    Edit8->setText(QStringLiteral("N"));
    Edit9->setText(QStringLiteral("1"));
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(3);
    ComboBox3->setCurrentIndex(0);
    Edit10->setText(QStringLiteral("N"));
    Edit11->setText(QStringLiteral("LPT1"));
    Edit12->setText(QStringLiteral("5"));

    Configuracao cupom(ConfigCupom::Arquivo());
    if (cupom.existe()) {
        // Lines that are empty or only spaces keep the default set above. Values that are read are
        // stored trimmed.
        auto le = [&cupom](QLineEdit *e, int n) {
            const QString v = cupom.linha(n).trimmed();
            if (!v.isEmpty())
                e->setText(v);
        };
        le(Edit1, 0);
        le(Edit2, 1);
        le(Edit3, 2);
        // Index 3 is skipped on load because the save always writes a fixed "V" there.
        le(Edit4, 4);
        le(Edit5, 5);
        le(Edit7, 6);
        le(Edit8, 7);
        le(Edit9, 8);
        // The destination is set by text. On this editable combo, a name that is not in the list
        // still appears as the current text.
        if (!cupom.linha(9).isEmpty())
            ComboBox1->setCurrentText(cupom.linha(9));
        bool ok = false;
        const int tamanho = cupom.linha(10).trimmed().toInt(&ok);
        // A size that is not a number, or lies outside 0 to count-1, keeps the default index 3.
        if (ok && tamanho >= 0 && tamanho < ComboBox2->count())
            ComboBox2->setCurrentIndex(tamanho);
        // Anything other than exactly "Sim" after trimming selects "Nao".
        ComboBox3->setCurrentIndex(cupom.linha(12).trimmed() == QLatin1String("Sim") ? 1 : 0);
        if (!cupom.linha(13).isEmpty())
            Edit10->setText(cupom.linha(13).toUpper());
        if (!cupom.linha(14).isEmpty())
            Edit11->setText(cupom.linha(14));
        if (!cupom.linha(15).isEmpty())
            Edit12->setText(cupom.linha(15));
        // mid(16) is empty when the file has sixteen lines or fewer.
        m_extras = cupom.linhas().mid(16);
    }
    if (Edit10->text().isEmpty())
        Edit10->setText(QStringLiteral("N"));
    if (Edit12->text().isEmpty())
        Edit12->setText(QStringLiteral("5"));
    // A print mode other than "1" or "2" becomes "1", the same rule Edit9Exit applies when the
    // field is left.
    if (Edit9->text() != QLatin1String("1") && Edit9->text() != QLatin1String("2"))
        Edit9->setText(QStringLiteral("1"));
    const QString tipo = Edit3->text();
    // Printer kinds "O", "D" and "B" are shown as "T", and the next save writes "T" in their
    // place.
    if (tipo == QLatin1String("O") || tipo == QLatin1String("D") || tipo == QLatin1String("B"))
        Edit3->setText(QStringLiteral("T"));
    Timer1Timer();
}

void TFormSetCup::Timer1Timer()
{
    // The destination is checked on every tick, so text typed into the editable combo also changes
    // the field's state within a second.
    Edit11->setEnabled(ComboBox1->currentText() == QLatin1String("Informa porta"));
}

void TFormSetCup::Edit8Exit()
{
    // The check is case-sensitive: a lower-case "s" becomes "N".
    if (Edit8->text() != QLatin1String("S") && Edit8->text() != QLatin1String("N"))
        Edit8->setText(QStringLiteral("N"));
}

void TFormSetCup::Edit9Exit()
{
    if (Edit9->text() != QLatin1String("1") && Edit9->text() != QLatin1String("2"))
        Edit9->setText(QStringLiteral("1"));
}

void TFormSetCup::Edit10Change()
{
    // setText moves the cursor to the end, so its position is saved and restored around the
    // change.
    const int cursor = Edit10->cursorPosition();
    Edit10->setText(Edit10->text().toUpper());
    Edit10->setCursorPosition(cursor);
}

void TFormSetCup::BitBtn1Click()
{
    // Running both checks here makes the saved values valid even if editingFinished never fired.
    Edit8Exit();
    Edit9Exit();
    // A typing slip must not turn the shop's data into a printer.
    QString motivo;
    // The port text is checked even while its field is disabled, so a refused port blocks saving
    // whatever destination is chosen.
    if (!DestinoPermitido(Edit11->text(), &motivo)) {
        Mensagens::Erro(motivo, QString(), this);
        Edit11->setFocus();
        return;
    }
    QString erro;
    // Each side-file write stops the save at its first failure. Files written before it stay
    // written, and the receipt file is left untouched.
    auto grava = [this, &erro](const QString &nome, const QStringList &linhas) {
        if (Configuracao::GravaLinhas(Pastas::ArquivoDados(nome), linhas, &erro))
            return true;
        Mensagens::Erro(erro, QString(), this);
        return false;
    };
    if (!grava(QStringLiteral("imprede.ini"), {Edit13->text()}))
        return;
    // Zidevada.ini gets the port choice followed by a fixed second line, "G".
    if (!grava(QStringLiteral("Zidevada.ini"), {ComboBox4->currentText(), QStringLiteral("G")}))
        return;
    // A paper feed that is not an integer becomes "5" before the receipt lines are built, so the
    // repaired value is both written and shown.
    if (!inteiro(Edit12->text()))
        Edit12->setText(QStringLiteral("5"));
    // left(2) keeps at most two characters of the typed or chosen value; for example, "305"
    // becomes "30".
    if (!grava(QStringLiteral("ar5461.INI"), {ComboBox5->currentText().left(2)}))
        return;
    // Sixteen lines in the order FormShow reads them. Index 3 is the fixed "V", index 10 is the
    // font-size index and index 11 is Edit6.
    QStringList cupom = {
        Edit1->text(), Edit2->text(), Edit3->text(), QStringLiteral("V"),
        Edit4->text(), Edit5->text(), Edit7->text(), Edit8->text(),
        Edit9->text(), ComboBox1->currentText(), QString::number(ComboBox2->currentIndex()), Edit6->text(),
        ComboBox3->currentText(), Edit10->text(), Edit11->text(), Edit12->text(),
    };
    cupom += m_extras;
    if (!Configuracao::GravaLinhas(ConfigCupom::Arquivo(), cupom, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The dialog is accepted only after all four files have been written.
    accept();
}
