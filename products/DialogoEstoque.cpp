/*
 * Adds the shared option rows to the base dialog's body in the order the helpers are called, and
 * holds the checks made before printing. The print button is always reached through BotaoImprime,
 * both to move focus to it and to disable or enable it.
 */
#include "products/DialogoEstoque.h"

#include "platform/Campos.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void DialogoEstoque::BotoesImprimeRetorna(QPushButton *&imprime, QPushButton *&retorna)
{
    // Botoes creates the pair; the pointers are read back afterwards through BotaoImprime and
    // BotaoRetorna.
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    imprime = BotaoImprime();
    retorna = BotaoRetorna();
}

QLineEdit *DialogoEstoque::DataEGrupo(const char *nome, const QString &rotulo, QComboBox *&grupos)
{
    QLineEdit *data = Campos::Campo(this, nome);
    Campos::Data(data);
    // Four-digit group codes joined by " - ", unlike the six-digit codes joined by "-" in
    // PeriodoEGrupo.
    grupos = ListaDeGrupos(this, QStringLiteral("0000 - Todos"), 4, QStringLiteral(" - "));
    auto *form = new QFormLayout;
    form->addRow(rotulo, data);
    form->addRow(QStringLiteral("Centro de Custo"), grupos);
    Corpo()->addLayout(form);
    Campos::AoEnter(data, [this] { BotaoImprime()->setFocus(Qt::TabFocusReason); });
    return data;
}

void DialogoEstoque::PeriodoEGrupo(const QString &entre, PeriodoRelatorio &periodo, QComboBox *&grupos,
                                   OpcoesRelatorio &saida, QProgressBar *&progresso)
{
    periodo = Periodo(QStringLiteral("Periodo"), entre);
    periodo.inicio->setToolTip(DicaPeriodo());
    periodo.fim->setToolTip(DicaPeriodo());
    grupos = ListaDeGrupos(this, QStringLiteral("000000-Todos"), 6, QStringLiteral("-"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo / Família"), grupos);
    Corpo()->addLayout(form);
    // Index 1 is checked by default, so ImprimeOuMostra previews unless "Impressora" is picked.
    saida = Opcoes("RadioGroup1", QStringLiteral("Opção"), {"Impressora", "Video/Impressora"}, 1);
    progresso = CaixaDeProgresso(this, Corpo());
}

void DialogoEstoque::LinhaComNota(const QString &rotulo, QLineEdit *campo, const QString &nota)
{
    auto *l = new QHBoxLayout;
    l->addWidget(new QLabel(rotulo, this));
    l->addWidget(campo);
    l->addWidget(new QLabel(nota, this));
    Corpo()->addLayout(l);
}

void DialogoEstoque::ReabreAoEntrar(const PeriodoRelatorio &periodo)
{
    // PreparaMovimento disables print; entering either date turns it back on so a corrected period
    // can be printed again.
    for (QLineEdit *e : {periodo.inicio, periodo.fim})
        Campos::AoEntrar(e, [this] { BotaoImprime()->setEnabled(true); });
}

bool DialogoEstoque::PreparaMovimento(const PeriodoRelatorio &periodo, QLineEdit *campoNota, int &nota)
{
    // Refused dates return before print is disabled, so the button stays usable.
    if (!DatasDoPeriodo(this, periodo))
        return false;
    BotaoImprime()->setEnabled(false);
    // Text that LeInteiro refuses becomes 0, in the field as well as in nota, so the report and
    // the dialog agree.
    if (!LeInteiro(campoNota->text(), nota)) {
        campoNota->setText(QStringLiteral("0"));
        nota = 0;
    }
    return true;
}
