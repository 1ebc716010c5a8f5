/*
 * A dialog that asks for a range of cash-session numbers and a group, then reads the exits with
 * LeSaidasPorCaixa and previews them in TFormBalCenQui. Enter moves focus from the first box to
 * the second, to the group list and then to the print button. The "..." buttons fill a box from
 * EscolheCaixa.
 */
#include "products/UnitBalCen.h"

#include "core/EscolhaCaixa.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitBalCenQui.h"
#include "products/Progresso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QToolButton>

TFormBalCen::TFormBalCen(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatorio por Centro de Custo (Saida)"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormBalCen"));
    auto *faixa = new QHBoxLayout;
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setText(QStringLiteral("0"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    faixa->addWidget(new QLabel(QStringLiteral("Caixa Numero de"), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    faixa->addWidget(SpeedButton2);
    Corpo()->addLayout(faixa);
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("0000 - Todos"), 4, QStringLiteral("  -  "), true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo/Familia"), ComboBox1);
    Corpo()->addLayout(form);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(DicaImprimir());
    BitBtn3->setToolTip(QStringLiteral("Retornar ao menu principal"));
    Campos::AoEnter(Edit1, [this] { Edit2->setFocus(Qt::TabFocusReason); });
    Campos::AoEnter(Edit2, [this] { ComboBox1->setFocus(Qt::TabFocusReason); });
    Campos::AoEnter(ComboBox1, [this] { BitBtn2->setFocus(Qt::TabFocusReason); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] {
        Edit1->setText(EscolheCaixa(this));
        Edit1->setFocus(Qt::OtherFocusReason);
    });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] {
        Edit2->setText(EscolheCaixa(this));
        Edit2->setFocus(Qt::OtherFocusReason);
    });
}

void TFormBalCen::Imprime()
{
    int primeiro = 0, ultimo = 0;
    // The dialog does nothing when no one is logged in or when either box is not an integer. The
    // range is not checked, so a reversed range such as 9 to 3 is passed on as it stands.
    if (!Logon || !LeInteiro(Edit1->text(), primeiro) || !LeInteiro(Edit2->text(), ultimo))
        return;
    // The button stays disabled while the rows are read. It is turned back on only on error,
    // because on success the dialog closes.
    BitBtn2->setEnabled(false);
    const QString item = ComboBox1->currentText();
    FonteLinhas linhas;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    // An item starting with "0000" means group 0, which is every group; otherwise GrupoDaLista
    // reads the group number from the item with width 4.
    if (!LeSaidasPorCaixa(Logon->Conecta, primeiro, ultimo, item.startsWith(QLatin1String("0000")) ? 0 : GrupoDaLista(item, 4),
                          linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        BitBtn2->setEnabled(true);
        return;
    }
    // The combo text goes to the report as the printed cost-center label, and the dialog accepts
    // once Preview returns.
    TFormBalCenQui relatorio(linhas, item);
    relatorio.Preview(this);
    accept();
}
