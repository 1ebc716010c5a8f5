/*
 * Asks for a date, a cost centre and a filter, then previews the minimum stock listing.
 * LeEstoqueMinimo reads the products' stock beside their minimum, and TFormMinQui shows them with
 * the group names read from the database. The date is not passed to the read.
 */
#include "products/UnitEstMin.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"
#include "products/UnitMinQui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFormEstMin::TFormEstMin(QWidget *parent)
    : DialogoEstoque(QStringLiteral("Listagem de Estoque Minimo"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormEstMin"));
    MaskEdit1 = DataEGrupo("MaskEdit1", QStringLiteral("Data"), ComboBox1);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Filtro de Impressão |"),
                         {"Imp todos", "Est Inferior ao Minimo"}, 0);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    BotoesImprimeRetorna(BitBtn2, BitBtn3);
}

void TFormEstMin::Imprime()
{
    if (!Logon)
        return;
    BitBtn2->setEnabled(false);
    FonteLinhas rela;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    // Filter index 1, "Est Inferior ao Minimo", keeps only products below their minimum;
    // GrupoDaLista takes the cost centre's code from the combo text with width 4.
    const bool ok = LeEstoqueMinimo(Logon->Conecta, GrupoDaLista(ComboBox1->currentText(), 4),
                                    RadioGroup1.Indice() == 1, rela, &erro);
    if (!ok) {
        Mensagens::Erro(erro, QString(), this);
        // On failure the print button is enabled again so the operator can try once more.
        BitBtn2->setEnabled(true);
        return;
    }
    TFormMinQui relatorio(rela, NomesGrupos(Logon->Conecta));
    relatorio.Preview(this);
    accept();
}
