/*
 * Builds the salesperson attendance report. When built, the dialog fills its session range from
 * FATURA and its salesperson list from VENDEDOR. Imprime reads the fields into a
 * PedidoAtendimento. LinhasAtendimento queries FATURA and turns the rows into text lines, which go
 * through ImpZorvi into the text preview. LinhasAtendimento takes its connection as a parameter,
 * so it runs without the dialog.
 */
#include "sales/UnitAten.h"

#include "core/ConfigCupom.h"
#include "core/EscolhaCaixa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitVisao.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMetaObject>
#include <QToolButton>

bool LinhasAtendimento(const QSqlDatabase &db, const PedidoAtendimento &p, QStringList &l, QString *erro)
{
    // The session range includes both ends, and with no ORDER BY the rows come in the database's
    // order.
    Leitura q(db, QStringLiteral("SELECT NOTA, CLIENTE, VALOR FROM FATURA "
                                 "WHERE TERMINAL = ? AND VENDEDOR = ? AND CAIXA BETWEEN ? AND ?"));
    q.addBindValue(p.terminal);
    q.addBindValue(p.vendedor);
    q.addBindValue(p.primeiro);
    q.addBindValue(p.ultimo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    const QString traco = RepeteTexto(QStringLiteral("-"), 38);
    l.clear();
    // The header shows only the first session of the range, with the mask 0000000.
    l << QStringLiteral("Relatorio de Atendimento") << RepeteTexto(QStringLiteral("="), 24)
      << QStringLiteral("Emp: ") + p.empresa
      << QStringLiteral("Cx.:") + FormataValor(QStringLiteral("0000000"), p.primeiro) + QStringLiteral(" Terminal :")
             + p.terminalTexto
      << QStringLiteral("Operador: ") + p.atendente << traco << QStringLiteral("Cupom  Cliente                Valor")
      << traco;
    int vendas = 0;
    double total = 0;
    while (q.next()) {
        const double valor = q.value(2).toDouble();
        // Note and customer are joined by a space and brought to 27 by CompletaTexto; the value
        // follows through FormataNumeroDireita with mask 0.00 in width 10.
        l << CompletaTexto(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), 27)
                 + FormataNumeroDireita(QStringLiteral("0.00"), 10, valor);
        ++vendas;
        // The count and the total grow together, one per FATURA row, with the total summed as a
        // double.
        total += valor;
    }
    // With no rows the text still has its header and rules, and the total line shows 0 sales.
    l << traco
      << CompletaTexto(QStringLiteral("Total  Ated.") + FormataValor(QStringLiteral("0"), vendas), 27)
             + FormataNumeroDireita(QStringLiteral("0.00"), 10, total);
    return true;
}

TFormAten::TFormAten(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("FormAten"), QStringLiteral("Fechamento do Caixa - Não Fiscal"), parent)
{
    setObjectName(QStringLiteral("TFormAten"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit3 = Campos::Campo(this, "Edit3");
    Edit2 = Campos::Campo(this, "Edit2");
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("..."));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    auto *faixa = new QHBoxLayout;
    faixa->addWidget(new QLabel(QStringLiteral("Periodo de"), this));
    faixa->addWidget(Edit1);
    faixa->addWidget(SpeedButton1);
    faixa->addWidget(new QLabel(QStringLiteral("a"), this));
    faixa->addWidget(Edit3);
    faixa->addWidget(SpeedButton2);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Numero do caixa"), faixa);
    form->addRow(QStringLiteral("Numero do terminal"), Edit2);
    form->addRow(QStringLiteral("Atendente"), ComboBox1);
    Corpo()->addLayout(form);
    Botoes("BitBtn2", QStringLiteral("Imprimir"), "BitBtn3", QStringLiteral("Retornar"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    // Enter moves through the fields in their order and on to "Imprimir", which it does
    // not press: nothing prints from the first field.
    CadeiaEnter({Edit1, Edit3, Edit2, ComboBox1});
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { Edit1->setText(EscolheCaixa(this)); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { Edit3->setText(EscolheCaixa(this)); });

    // Both ends of the range start at the highest CAIXA in FATURA, or at 0 when there is no login,
    // the table is empty or the read fails.
    int ultimo = 0;
    if (Logon) {
        Leitura q(Logon->Conecta, QStringLiteral("SELECT MAX(CAIXA) FROM FATURA"));
        Leitura v(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO, ID"));
        if (q.exec() && q.next())
            ultimo = q.value(0).toInt();
        if (v.exec())
            while (v.next())
                ComboBox1->addItem(FormataValor(QStringLiteral("0000"), v.value(0).toInt()) + QStringLiteral("  ")
                                   + v.value(1).toString());
        // a read that failed is told, never shown as a shop without sales or employees
        if (const QString erro = !q.erro().isEmpty() ? q.erro() : v.erro(); !erro.isEmpty())
            QMetaObject::invokeMethod(this, [this, erro] { Mensagens::Erro(erro, QString(), this); }, Qt::QueuedConnection);
    }
    Edit1->setText(QString::number(ultimo));
    Edit3->setText(QString::number(ultimo));
    Edit2->setText(QString::number(qint64(Sessao.NumTerminal)));
    // An empty list leaves no item chosen, and the salesperson then reads from empty text.
    ComboBox1->setCurrentIndex(ComboBox1->count() ? 0 : -1);
}

void TFormAten::Imprime()
{
    // Without a login, nothing is queried or shown.
    if (!Logon)
        return;
    PedidoAtendimento p;
    // Each number field goes through LeNumeroCaixa with this dialog, and the first one that fails
    // stops the print.
    if (!LeNumeroCaixa(Edit1, p.primeiro, this) || !LeNumeroCaixa(Edit3, p.ultimo, this)
        || !LeNumeroCaixa(Edit2, p.terminal, this))
        return;
    p.terminalTexto = Edit2->text();
    p.atendente = ComboBox1->currentText();
    // Example: "0007  ..." gives salesperson 7 from its left four characters.
    p.vendedor = LeInteiroOu(p.atendente.left(4), 0);
    p.empresa = Sessao.NomeEmpresa;
    // The print text is cleared and sized from the receipt font before new lines go in, so a
    // second print does not add to the first.
    ImpZorvi.Limpa();
    ImpZorvi.DefineTamanho(ConfigCupom::Le().Fonte());
    QStringList linhas;
    QString erro;
    // On a failed query the error is shown and no preview opens.
    if (!LinhasAtendimento(Logon->Conecta, p, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    for (const QString &l : linhas)
        ImpZorvi.Adiciona(l);
    MostraVisao(ImpZorvi.Texto(), this);
}
