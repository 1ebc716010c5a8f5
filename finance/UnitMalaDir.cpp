/*
 * Asks for three label spacing values and a print filter with its value, then saves the spacing
 * and previews the address labels. The constructor fills the spacing from the layout file. The
 * filter combo's focus handlers hide Label5 and Edit2, or show them through ComboBox1Exit.
 * BitBtn1Click writes the spacing back to the same file and turns the combo's two-character prefix
 * into a FiltroEtiqueta. It then reads the rows, with ProgressBar1 showing progress, and hands
 * them to TFormMalDirQui together with the layout parsed from the very strings it saved.
 */
#include "finance/UnitMalaDir.h"

#include "core/Login.h"
#include "finance/UnitMalDirQui.h"
#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/LimiteInteiro.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormMalaDir::TFormMalaDir(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormMalaDir"));
    setWindowTitle(QStringLiteral(".: Mala Direta - Etiquetas Endereços :."));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit6 = Campos::Campo(this, "Edit6");
    Edit3 = Campos::Campo(this, "Edit3");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("00 - Todos os Clientes"), QStringLiteral("01 - Filtrar por aniversario"),
                         QStringLiteral("02 - Filtrar por cliente (Cod)")});
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Edit2 = Campos::Campo(this, "Edit2");
    Label5->hide();
    Edit2->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Restaurar Padrão"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Retornar"));

    auto *form = new QFormLayout;
    form->addRow(Campos::Negrito(this, QStringLiteral("Somente informar numeros inteiros")));
    form->addRow(QStringLiteral("Distância de uma etiqueta para outra (Vertical)"), Edit1);
    form->addRow(QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"), Edit6);
    form->addRow(QStringLiteral("Distância de uma etiqueta para outra (Horizontal)"), Edit3);
    form->addRow(QStringLiteral("Filtro para impressão"), ComboBox1);
    form->addRow(Label5, Edit2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(ProgressBar1);
    v->addLayout(botoes);

    // Without the file the row height is the one that keeps rows apart (as "Restaurar
    // Padrão" gives); a file that exists falls back line by line.
    const Configuracao c(LayoutMalaDireta::Arquivo());
    // The 95, 7 and 232 used when there is no file are the same values BitBtn3Click restores.
    Edit1->setText(QString::number(c.existe() ? c.inteiro(0, 16) : 95));
    Edit6->setText(QString::number(c.inteiro(1, 7)));
    Edit3->setText(QString::number(c.inteiro(2, 232)));

    // Entering the combo always hides the filter field, so a "00" choice leaves it hidden and
    // ComboBox1Exit only ever has to show it.
    Campos::AoEntrar(ComboBox1, [this] {
        Edit2->hide();
        Label5->hide();
    });
    Convencoes::AoSair(ComboBox1, [this] { ComboBox1Exit(); });
    // Enter goes to the filter's field once the filter has shown it, else to "Imprimir".
    Campos::AoEnter(ComboBox1, [this] {
        // Calling ComboBox1Exit here as well as on focus loss resets Edit2 to its default on each
        // Enter with "01" or "02".
        if (!ComboBox1->currentText().startsWith(QLatin1String("00")))
            ComboBox1Exit();
        if (!Edit2->isVisible())
            BitBtn1->setFocus(Qt::TabFocusReason);
    });
    Campos::AoEnter(Edit2, [this] { BitBtn1->setFocus(Qt::TabFocusReason); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormMalaDir::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormMalaDir::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormMalaDir::ComboBox1Exit()
{
    // Only the first two characters of the item pick the case, e.g. "02 - Filtrar por cliente
    // (Cod)" gives "02".
    const QString filtro = ComboBox1->currentText().left(2);
    if (filtro == QLatin1String("01")) {
        Label5->setText(QStringLiteral("Aniversariante do mes "));
        // Each pass resets the value, so a month or code typed earlier is replaced by "01" or "0"
        // whenever the combo loses focus again with the same choice.
        Edit2->setText(QStringLiteral("01"));
    } else if (filtro == QLatin1String("02")) {
        Label5->setText(QStringLiteral("Codigo do Cliente "));
        Edit2->setText(QStringLiteral("0"));
    } else {
        // For "00" or any other prefix the field stays as AoEntrar left it, hidden.
        return;
    }
    Label5->show();
    Edit2->show();
    Edit2->setFocus(Qt::OtherFocusReason);
}

void TFormMalaDir::BitBtn3Click()
{
    // These are the values the constructor uses when the layout file does not exist; nothing is
    // written to the file until Confirmar.
    Edit1->setText(QStringLiteral("95"));
    Edit6->setText(QStringLiteral("7"));
    Edit3->setText(QStringLiteral("232"));
}

void TFormMalaDir::BitBtn1Click()
{
    // Without a logged-in session the click does nothing, not even saving the layout.
    if (!Logon)
        return;
    int valor = 0;
    // A filter value that does not read as an integer is replaced by "0" on screen before anything
    // else runs.
    if (!LeInteiro(Edit2->text(), valor))
        Edit2->setText(QStringLiteral("0"));
    // A layout that cannot be written is said so, and the labels still print with the
    // layout on screen.
    const QStringList layout = {Edit1->text().trimmed(), Edit6->text().trimmed(), Edit3->text().trimmed()};
    QString erroLayout;
    if (!Configuracao::GravaLinhas(LayoutMalaDireta::Arquivo(), layout, &erroLayout))
        Mensagens::Erro(erroLayout, QString(), this);
    const QString codigo = ComboBox1->currentText().left(2);
    const FiltroEtiqueta filtro = codigo == QLatin1String("01")   ? FiltroEtiqueta::Aniversario
                                  : codigo == QLatin1String("02") ? FiltroEtiqueta::Cliente
                                                                  : FiltroEtiqueta::Todos;
    // A month is compared with the birth date's, a small whole number.
    if (filtro == FiltroEtiqueta::Aniversario && !CabeNaColuna(valor, ColunaInteira::Smallint)) {
        // ForaDoLimite builds the message from the label's trimmed text, here "Aniversariante do
        // mes".
        Mensagens::Erro(ForaDoLimite(Label5->text().trimmed()), QString(), this);
        return;
    }
    FonteLinhas linhas;
    QString erro;
    // The lambda moves ProgressBar1 as LeEtiquetas reports progress; on failure the dialog stays
    // open for another try.
    if (!LeEtiquetas(Logon->Conecta, filtro, valor, linhas, &erro, [this](int p) { ProgressBar1->setValue(p); })) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The layout comes from the strings just saved rather than from a re-read of the file, so a
    // failed write does not change what prints.
    TFormMalDirQui relatorio(linhas, LayoutMalaDireta::DeLinhas(layout));
    relatorio.Preview(this);
    // The dialog closes only after the preview has returned.
    accept();
}
