/*
 * Dialog that chooses a status, a technician and, for one status, a period and a commission rate,
 * then previews the services report. The period and rate boxes are enabled only while the chosen
 * status text begins with "08". Imprime checks the inputs, reads the rows through
 * LeRelatorioServicos and shows a TFormRelSerQui built from them.
 */
#include "orders/UnitRelserv.h"

#include "core/Login.h"
#include "orders/OrdensServico.h"
#include "orders/UnitRelSerQui.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormRelServ::TFormRelServ(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatório de Serviços"), QString(), parent)
{
    setObjectName(QStringLiteral("FormRelServ"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(TextosStatusRelatorio());
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // This entry comes before the technician names. The chosen entry's text is passed to
    // LeRelatorioServicos as it stands.
    ComboBox2->addItem(QStringLiteral("0000 - Todos"));
    ComboBox2->addItems(ListaTecnicos(Logon->Conecta));
    Corpo()->addWidget(new QLabel(QStringLiteral("Status da Ordem de Servico"), this));
    Corpo()->addWidget(ComboBox1);
    Corpo()->addWidget(new QLabel(QStringLiteral("Tecnico Responsável"), this));
    Corpo()->addWidget(ComboBox2);
    m_periodo = Periodo(QStringLiteral("Período "));
    Edit1 = Campos::Campo(this, "Edit1", 5);
    Edit1->setText(QStringLiteral("0"));
    auto *taxa = new QHBoxLayout;
    taxa->addWidget(new QLabel(QStringLiteral("Comissão serviço"), this));
    taxa->addWidget(Edit1);
    Corpo()->addLayout(taxa);
    Botoes("BitBtn1", QStringLiteral("Imprimir"), "BitBtn2", QStringLiteral("Retornar"));
    habilitaPeriodo(true);
    // Whatever habilitaPeriodo just decided, the period and rate start disabled. They come on only
    // after ComboBox1 is left or its index changes.
    m_periodo.inicio->setEnabled(false);
    m_periodo.fim->setEnabled(false);
    Edit1->setEnabled(false);

    // Entering either combo disables the period but leaves the rate alone. Leaving ComboBox1 or
    // changing its index re-evaluates the period and the rate.
    Campos::AoEntrar(ComboBox1, [this] { habilitaPeriodo(false); });
    Campos::AoEntrar(ComboBox2, [this] { habilitaPeriodo(false); });
    Convencoes::AoSair(ComboBox1, [this] { habilitaPeriodo(true); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { habilitaPeriodo(true); });
    Campos::AoEnter(ComboBox1, [this] { ComboBox2->setFocus(Qt::OtherFocusReason); });
    // Enter on the technician goes to the period start when the period applies, and otherwise
    // straight to the print button.
    Campos::AoEnter(ComboBox2, [this] {
        if (concluidos())
            m_periodo.inicio->setFocus(Qt::OtherFocusReason);
        else
            BotaoImprime()->setFocus(Qt::OtherFocusReason);
    });
    Campos::AoEnter(m_periodo.fim, [this] { Edit1->setFocus(Qt::OtherFocusReason); });
    Convencoes::EnterAvanca(Edit1, BotaoImprime());
}

bool TFormRelServ::concluidos() const { return ComboBox1->currentText().startsWith(QLatin1String("08")); }

void TFormRelServ::habilitaPeriodo(bool taxaTambem)
{
    const bool sim = concluidos();
    m_periodo.inicio->setEnabled(sim);
    m_periodo.fim->setEnabled(sim);
    if (taxaTambem)
        Edit1->setEnabled(sim);
}

void TFormRelServ::Imprime()
{
    int n = 0;
    // A rate that doesn't parse as an integer is reset to "0" before the report reads the box.
    if (!LeInteiro(Edit1->text().trimmed(), n))
        Edit1->setText(QStringLiteral("0"));
    QDate de, ate;
    // The period is read only for the "08" status. Otherwise de and ate stay null QDates when
    // passed to the query.
    if (concluidos() && !LePeriodo(m_periodo, de, ate))
        return;
    QList<LinhaRelatorioServico> linhas;
    QString erro;
    if (!LeRelatorioServicos(Logon->Conecta, ComboBox1->currentText(), ComboBox2->currentText(), de, ate, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // These widgets are disabled while the preview runs. Afterwards only the print button is
    // re-enabled, and the period and rate wait for the status combo to re-enable them.
    for (QWidget *w : {static_cast<QWidget *>(m_periodo.inicio), static_cast<QWidget *>(m_periodo.fim),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(BotaoImprime())})
        w->setEnabled(false);
    {
        // The inner scope destroys the report once Preview returns, before the button is
        // re-enabled.
        TFormRelSerQui relatorio(linhas, ComboBox1->currentText(), Edit1->text().trimmed());
        relatorio.Preview(this);
    }
    BotaoImprime()->setEnabled(true);
}
