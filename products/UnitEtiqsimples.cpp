#include "products/UnitEtiqsimples.h"

#include "platform/FonteDados.h"
#include "products/UnitAjuEti2.h"
#include "products/UnitEtiqSimpQui.h"

#include <QPushButton>

// Simple-label dialog built on FormularioEtiquetas, which supplies the code range, the paper
// choice and the buttons. BitBtn2 reads the products, builds rows with MontaSimples and previews
// TFormEtiqSimpQui on the chosen paper. BitBtn3 opens the TFormAjuEti2 layout editor as a modal
// dialog.
TFormEtiqsimples::TFormEtiqsimples(QWidget *parent)
    : FormularioEtiquetas(parent, "FormEtiqsimples", QStringLiteral(".: Etiquetas Simples"))
{
    Label3 = CriaPapel(QStringLiteral("Pimaco A4251 tamanho 21,2 X 38,2"));
    FechaColuna(MontaFaixa(), Label3);
    LigaFaixa();
    connect(BitBtn2, &QPushButton::clicked, this, &TFormEtiqsimples::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormEtiqsimples::BitBtn3Click);
}

void TFormEtiqsimples::BitBtn2Click()
{
    QList<ProdutoEtiqueta> produtos;
    // When the products cannot be read, the dialog stays open.
    if (!LeProdutos(produtos))
        return;
    FonteLinhas tabela;
    CarregaEtiquetas(tabela, MontaSimples(produtos));
    {
        TFormEtiqSimpQui folha(tabela);
        // Set after construction, so the chosen paper replaces the sheet's default Letter.
        folha.QuickRep1.definePapel(PapelEscolhido());
        folha.QuickRep1.Preview(this);
    }
    accept();
}

void TFormEtiqsimples::BitBtn3Click()
{
    TFormAjuEti2 f(this);
    f.exec();
}
