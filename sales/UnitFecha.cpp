/*
 * The cash-closing dialog reads one closing, chosen by cash number and terminal, and prints or
 * previews it. The constructor builds both number fields, the three-way report type, the preview
 * checkbox and the two buttons, then fills the cash number with the highest CAIXA in FATURA and
 * the terminal with the session's. Imprime checks that both fields are integers and runs imprime
 * with the print button disabled. imprime loads the closing through LeFechamento and writes its
 * work columns. It then either opens the 80-column report preview or builds the 40-column lines in
 * ImpZorvi and shows or sends them.
 */
#include "sales/UnitFecha.h"

#include "core/Leitura.h"
#include "platform/Campos.h"
#include "core/ConfigCupom.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitVisao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "sales/Fechamento.h"
#include "sales/UnitVerCaixa.h"
#include "sales/UnitfecQui80.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>

// Shown when either field does not parse as an integer; nothing is printed then.
static const QString NumeroInvalido = QStringLiteral("|   Informe o numero do caixa e do terminal   |");

TFormFecha::TFormFecha(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Fechamento do Caixa"), QStringLiteral("Fechamento do Caixa - Não Fiscal"), parent)
{
    setObjectName(QStringLiteral("TFormFecha"));

    Edit1 = Campos::Campo(this, "Edit1");
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    Edit2 = Campos::Campo(this, "Edit2");
    auto *caixa = new QHBoxLayout;
    caixa->addWidget(Edit1);
    caixa->addWidget(SpeedButton1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Numero do caixa"), caixa);
    form->addRow(QStringLiteral("Numero do terminal"), Edit2);
    Corpo()->addLayout(form);

    const OpcoesRelatorio tipo = Opcoes("RadioGroup1", QStringLiteral("| Tipo de relatório |"),
                                        {QStringLiteral("1- Rel. Resumido 40 colunas"),
                                         QStringLiteral("2- Rel. Completo 80 colunas "),
                                         QStringLiteral("3- Rel. Completo 40 Colunas")},
                                        0, {QStringLiteral("RadioButton1"), QStringLiteral("RadioButton2"),
                                            QStringLiteral("RadioButton3")});
    // The buttons are kept in the order of the labels, so index 1 is the 80-column report and
    // index 2 the complete 40-column one, as imprime tests them.
    for (int i = 0; i < 3; ++i)
        RadioGroup1[i] = tipo.botoes[i];
    CheckBox1 = new QCheckBox(QStringLiteral("    Visualizar Relatório"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Corpo()->addWidget(CheckBox1);

    Botoes("BitBtn2", QStringLiteral("Imprimir"), "BitBtn3", QStringLiteral("Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                                       "talves seja necessario configurar a impressora\n"
                                       "no menu \"Configuração da impressora\""));

    // Without these filters eventFilter would never see the keys typed in the two number fields.
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFormFecha::SpeedButton1Click);

    // Stays 0 without a login or when the query fails or yields no row; MAX over an empty FATURA
    // is NULL, which toInt reads as 0.
    int ultimo = 0;
    if (Logon) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT MAX(CAIXA) FROM FATURA"));
        if (q.exec() && q.next())
            ultimo = q.value(0).toInt();
    }
    Edit1->setText(QString::number(ultimo));
    Edit2->setText(QString::number(qint64(Sessao.NumTerminal)));
}

// The number fields take digits only, Backspace not even; Enter goes to "Imprimir".
bool TFormFecha::eventFilter(QObject *obj, QEvent *ev)
{
    // Only key presses on the two number fields are filtered; every other event goes on to the
    // base dialog.
    if ((obj == Edit1 || obj == Edit2) && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BitBtn2->setFocus();
            // Returning true swallows the Enter, so the field itself never acts on it.
            return true;
        }
        if (Campos::ForaDosDigitos(k))
            return true;
    }
    return DialogoRelatorio::eventFilter(obj, ev);
}

void TFormFecha::SpeedButton1Click()
{
    TFormVerCaixa picker(this);
    picker.exec();
    // Only the first five characters of the picker's result are used; when they do not parse as an
    // integer the field is set to "0" instead.
    const QString numero = picker.Retorno().left(5);
    int n = 0;
    Edit1->setText(LeInteiro(numero, n) ? numero : QStringLiteral("0"));
}

void TFormFecha::Imprime()
{
    int caixa = 0, terminal = 0;
    if (!LeInteiro(Edit1->text(), caixa) || !LeInteiro(Edit2->text(), terminal)) {
        Mensagens::Aviso(NumeroInvalido, QString(), this);
        return;
    }
    // Disabled during the run so a second click cannot start another; imprime returns on every
    // path, so the button is always enabled again.
    BitBtn2->setEnabled(false);
    imprime(caixa, terminal);
    BitBtn2->setEnabled(true);
}

void TFormFecha::imprime(int caixa, int terminal)
{
    // Without a login nothing is read and nothing is told.
    if (!Logon)
        return;
    // When neither of the last two buttons is checked, the summary report is chosen.
    const TipoFechamento tipo = RadioGroup1[1]->isChecked()   ? TipoFechamento::Completo80
                                : RadioGroup1[2]->isChecked() ? TipoFechamento::Completo40
                                                              : TipoFechamento::Resumido40;
    DadosFechamento d;
    QString erro;
    // On failure LeFechamento's reason is shown and nothing is written or printed.
    if (!LeFechamento(Logon->Conecta, Logon->ConLocal, caixa, terminal, Edit2->text(),
                      tipo, int(Sessao.NumTerminal), d, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    GravaColunasTrabalho(Logon->Conecta, d);

    // The 80-column report ignores both the receipt settings and the preview checkbox; it always
    // goes to its own preview.
    if (tipo == TipoFechamento::Completo80) {
        TFormfecQui80 relatorio(d);
        relatorio.Preview(this);
        return;
    }
    // The receipt settings are read again on each print, so the font size follows Cupom.INI as it
    // stands now.
    const ConfigCupom config = ConfigCupom::Le();
    // ImpZorvi is a member reused between runs, so it is cleared first; otherwise the last
    // report's lines would stay in front.
    ImpZorvi.Limpa();
    ImpZorvi.DefineTamanho(config.Fonte());
    for (const QString &l : LinhasFechamento40(d, Sessao.NomeEmpresa, Sessao.EnderecoEmpresa, Sessao.CidadeEmpresa,
                                               Sessao.EstadoEmpresa, Relogio::Agora()))
        ImpZorvi.Adiciona(l);
    if (CheckBox1->isChecked())
        MostraVisao(ImpZorvi.Texto(), this);
    else
        EnviaImpressao(ImpZorvi, config, Variantes::Relatorio, this);
}
