#include "products/UnitInve.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitInvQui.h"
#include "products/Progresso.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormInve::TFormInve(QWidget *parent) : DialogoRelatorio(QStringLiteral("Relatorio - Inventario"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormInve"));
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    Campos::Data(MaskEdit2);
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("0000 - Todos"), 4, QStringLiteral(" - "));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Data do Inventario"), MaskEdit2);
    form->addRow(QStringLiteral("Centro de Custo"), ComboBox1);
    Corpo()->addLayout(form);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Ordenação dos dados |"), {"Nome Produto", "Codigo Produto"}, 0);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    Campos::AoEnter(MaskEdit2, [this] { BitBtn2->setFocus(Qt::TabFocusReason); });
}

void TFormInve::Imprime()
{
    if (!Logon)
        return;
    const QDate data = LeData(MaskEdit2->text());
    if (!data.isValid()) {
        Mensagens::Erro(QStringLiteral("   Informar a data      "), QString(), this);
        return;
    }
    FonteLinhas qp;
    QString erro;
    if (!LeInventario(Logon->Conecta, data, GrupoDaLista(ComboBox1->currentText(), 4), RadioGroup1.Indice() == 1, qp,
                      &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    PercorreProgresso(ProgressBar1, qp.quantidade());
    BitBtn2->setEnabled(false);
    TFormInvQui relatorio(qp, MaskEdit2->text(), NomesGrupos(Logon->Conecta));
    relatorio.Preview(this);
    accept();
}
