/*
 * Collects the inventory date, a group picked in the combo and a name or code ordering. It reads
 * the inventory rows with LeInventario, opens the TFormInvQui preview over them, and closes the
 * dialog once the preview returns.
 */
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

TFormInve::TFormInve(QWidget *parent) : DialogoEstoque(QStringLiteral("Relatorio - Inventario"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormInve"));
    MaskEdit2 = DataEGrupo("MaskEdit2", QStringLiteral("Data do Inventario"), ComboBox1);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Ordenação dos dados |"), {"Nome Produto", "Codigo Produto"}, 0);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    BotoesImprimeRetorna(BitBtn2, BitBtn3);
}

void TFormInve::Imprime()
{
    if (!Logon)
        return;
    // An empty or impossible date is refused here, before any read reaches the database.
    const QDate data = Campos::LeData(MaskEdit2);
    if (!data.isValid()) {
        Mensagens::Erro(QStringLiteral("   Informar a data      "), QString(), this);
        return;
    }
    FonteLinhas qp;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    // Index 1 of the options is "Codigo Produto", so the rows come ordered by code; the default
    // index 0 orders them by name. A failed read shows its error and leaves the dialog open.
    if (!LeInventario(Logon->Conecta, data, GrupoDaLista(ComboBox1->currentText(), 4), RadioGroup1.Indice() == 1, qp,
                      &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    BitBtn2->setEnabled(false);
    TFormInvQui relatorio(qp, MaskEdit2->text(), NomesGrupos(Logon->Conecta));
    relatorio.Preview(this);
    accept();
}
