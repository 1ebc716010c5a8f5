/*
 * Builds the commission report dialog from a range of cash sessions, a salesperson, a commission
 * type and a percentage. The cash sessions are typed or picked through EscolheCaixa, and the
 * salesperson comes from the list read at construction. The commission type decides, through
 * ComboBox2Change, whether the percentage can be typed and where the focus goes; that runs on
 * Enter, on leaving the box and on the release of a key pressed inside it. Imprime gathers the
 * fields into a PedidoComissao, has LeComissao fill the report lines and previews them in
 * TFormcomissaoQui.
 */
#include "finance/UnitComissao.h"

#include "core/EscolhaCaixa.h"
#include "core/Login.h"
#include "finance/UnitcomissaoQui.h"
#include "finance/Vendedores.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

TFormComissao::TFormComissao(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relatorio de taxa de serviço"), QStringLiteral("Relatorio Comissão"), parent)
{
    setObjectName(QStringLiteral("TFormComissao"));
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
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(this);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems({QStringLiteral("0-Informar Percentual"),
                         QStringLiteral("1-Utilizar o informado no cadastro do produto")});
    Edit3 = Campos::Campo(this, "Edit3");
    Edit3->setText(QStringLiteral("0"));
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit2);
    faixa->addWidget(SpeedButton2);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Caixa de Numero"), faixa);
    form->addRow(QStringLiteral("Vendedor"), ComboBox1);
    form->addRow(QStringLiteral("Tipo de Comissão"), ComboBox2);
    form->addRow(QStringLiteral("Informe o Percentual da Comissão"), Edit3);
    Corpo()->addLayout(form);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    Botoes("BitBtn2", QStringLiteral("Imprimir"), "BitBtn3", QStringLiteral("Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));

    if (Logon) {
        QString erro;
        for (const Vendedor &v : ListaVendedores(Logon->Conecta, &erro))
            ComboBox1->addItem(FormataValor(QStringLiteral("000000"), v.codigo) + QLatin1Char(' ') + v.nome);
        // a read that failed is told, never shown as a shop without salespeople
        if (!erro.isEmpty())
            QMetaObject::invokeMethod(this, [this, erro] { Mensagens::Erro(erro, QString(), this); }, Qt::QueuedConnection);
    }
    // An empty list leaves no selection, so Imprime sends an empty salesperson item and code 0.
    ComboBox1->setCurrentIndex(ComboBox1->count() ? 0 : -1);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, ComboBox1);
    Convencoes::EnterAvanca(ComboBox1, ComboBox2);
    // Enter in the commission type goes where its choice says, to the percentage for
    // "0", and never prints a report before the percentage could be typed.
    Campos::AoEnter(ComboBox2, [this] { ComboBox2Change(); });
    Campos::AoEnter(Edit3, [this] { BitBtn2->setFocus(Qt::TabFocusReason); });
    // Leaving the percentage with text that does not read as a number puts "0" back.
    Convencoes::AoSair(Edit3, [this] {
        double x = 0;
        if (!LeValor(Edit3->text(), x))
            Edit3->setText(QStringLiteral("0"));
    });
    Convencoes::AoSair(ComboBox2, [this] { ComboBox2Change(); });
    // Lets eventFilter see the key presses and releases of the commission type.
    ComboBox2->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(this)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Edit2->setText(EscolheCaixa(this)); });
}

bool TFormComissao::eventFilter(QObject *obj, QEvent *ev)
{
    // A key typed in the commission type acts when it is let go; the release of the Enter
    // that brought the focus here from "Vendedor" was pressed elsewhere and does nothing.
    if (obj == ComboBox2) {
        if (ev->type() == QEvent::FocusIn)
            m_teclaNaEscolha = 0;
        else if (ev->type() == QEvent::KeyPress)
            m_teclaNaEscolha = static_cast<QKeyEvent *>(ev)->key();
        else if (ev->type() == QEvent::KeyRelease && !static_cast<QKeyEvent *>(ev)->isAutoRepeat()
                 && static_cast<QKeyEvent *>(ev)->key() == m_teclaNaEscolha) {
            m_teclaNaEscolha = 0;
            ComboBox2Change();
        }
    }
    // Every event is still passed on; the filter only watches and never consumes one.
    return DialogoRelatorio::eventFilter(obj, ev);
}

void TFormComissao::ComboBox2Change()
{
    // The first character of the item picks the branch; an item starting with neither "0" nor "1"
    // leaves Edit3 as it is and only moves the focus to the print button.
    const QString tipo = ComboBox2->currentText().left(1);
    if (tipo == QLatin1String("0")) {
        Edit3->setEnabled(true);
        Edit3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (tipo == QLatin1String("1"))
        Edit3->setEnabled(false);
    BitBtn2->setFocus(Qt::OtherFocusReason);
}

void TFormComissao::Imprime()
{
    // Without a session there is no connection to read from, so nothing is printed.
    if (!Logon)
        return;
    int n = 0;
    double x = 0;
    // n is read only to check the text: an unreadable start session is reset to "0" before it is
    // used, and the end session falls back to 0 through LeInteiroOu.
    if (!LeInteiro(Edit1->text(), n))
        Edit1->setText(QStringLiteral("0"));
    if (!LeValor(Edit3->text(), x))
        Edit3->setText(QStringLiteral("0"));
    PedidoComissao p;
    p.primeiro = LeInteiroOu(Edit1->text(), 0);
    p.ultimo = LeInteiroOu(Edit2->text(), 0);
    p.vendedorItem = ComboBox1->currentText();
    p.vendedor = LeInteiroOu(p.vendedorItem.left(6), 0);
    p.doProduto = ComboBox2->currentText().startsWith(QLatin1Char('1'));
    // The percentage is sent as typed even when the type is "1" and the field is disabled.
    p.percentual = Edit3->text();
    FonteLinhas linhas;
    QString erro;
    // A failed read shows its error and opens no report.
    if (!LeComissao(Logon->Conecta, p, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The title repeats the session numbers as they stand in the fields.
    TFormcomissaoQui relatorio(linhas, QStringLiteral("Caixa do periodo de:") + Edit1->text() + QStringLiteral(" a ")
                                           + Edit2->text());
    relatorio.Preview(this);
}
