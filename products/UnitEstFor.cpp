/*
 * Asks for a period and a supplier and previews the stock-by-supplier report. The supplier combo
 * opens with an "all" entry followed by every supplier read from the database. Both dates are
 * checked before anything is read, each with its own message. The balance is then read through
 * LeBalancoFornecedor while the progress bar follows, and shown through TFormBalFor.
 */
#include "products/UnitEstFor.h"

#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/PainelLogo.h"
#include "products/UnitBalFor.h"
#include "products/Progresso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormEstFor::TFormEstFor(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Estoque por Fornecedor"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormEstFor"));
    Corpo()->addWidget(PainelLogo(this));
    Periodo1 = Periodo(QStringLiteral("Periodo"), QStringLiteral("a "));
    Periodo1.inicio->setToolTip(DicaPeriodo());
    Periodo1.fim->setToolTip(DicaPeriodo());
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Added first, so it is the entry selected when the dialog opens; its code field is 00000.
    ComboBox1->addItem(QStringLiteral("00000 - Todos"));
    if (Logon) {
        // Without a login the combo holds only the first entry; a failed read is not reported and
        // leaves it that way.
        Leitura q(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME FROM FORNECEDOR ORDER BY CODIGO, ID"));
        if (q.exec())
            while (q.next())
                ComboBox1->addItem(FormataValor(QStringLiteral("00000"), q.value(0).toInt()) + QStringLiteral(" - ")
                                   + q.value(1).toString());
    }
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Fornecedores"), ComboBox1);
    Corpo()->addLayout(form);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn2->setToolTip(DicaImprimir());
    // Enter runs from the end date to the supplier list, then to the print button.
    Campos::AoEnter(Periodo1.fim, [this] { ComboBox1->setFocus(Qt::TabFocusReason); });
    Campos::AoEnter(ComboBox1, [this] { BitBtn2->setFocus(Qt::TabFocusReason); });
}

void TFormEstFor::Imprime()
{
    if (!Logon)
        return;
    const QDate inicio = Campos::LeData(Periodo1.inicio);
    if (!inicio.isValid()) {
        Mensagens::Erro(QStringLiteral("  Falta a a data inicial..   "), QString(), this);
        return;
    }
    const QDate fim = Campos::LeData(Periodo1.fim);
    if (!fim.isValid()) {
        Mensagens::Erro(QStringLiteral("  Falta a a data final..   "), QString(), this);
        return;
    }
    BitBtn2->setEnabled(false);
    FonteLinhas tabela;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    // GrupoDaLista takes the supplier code out of the combo's current text with width 5.
    if (!LeBalancoFornecedor(Logon->Conecta, inicio, fim, GrupoDaLista(ComboBox1->currentText(), 5), tabela, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormBalFor relatorio(tabela);
    relatorio.Preview(this);
    accept();
}
