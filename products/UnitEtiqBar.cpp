/*
 * Lays out a sheet of barcode labels, four per row. The constructor reads the sheet layout and
 * places company, name and code texts and one Code 39 barcode in each of four columns. A
 * BeforePrint handler fills them from the current row before each band prints. Column c reads
 * fields 3c to 3c+2 of CamposEtiquetas.
 */
#include "products/UnitEtiqBar.h"

#include "products/Etiquetas.h"

TFormEtiqBar::TFormEtiqBar(const FonteLinhas &tabela) : m_tabela(tabela)
{
    const LayoutFolha l = LeLayoutEtiqBar();
    QuickRep1.titulo = QStringLiteral("Etiquetas Codigo de Barra");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.defineMargensMm(l.topo, 7, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), l.fonte > 0 ? l.fonte : 7);
    QuickRep1.dados = &m_tabela;
    // An empty table produces no page.
    QuickRep1.imprimeSeVazio = false;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, l.altura);
    // The pictures keep their places whatever the layout says.
    static const double barras[4] = {8, 184, 360, 536};
    for (int c = 0; c < 4; ++c) {
        m_empresa[c] = b->rotulo(l.esquerda[c], 7);
        m_nome[c] = b->rotulo(l.esquerda[c], 20);
        m_codigo[c] = b->rotulo(l.esquerda[c], 33);
        // A long company line or name gets smaller before the next label.
        const double largura = LarguraDaColuna(l.esquerda, 4, c, QuickRep1.larguraUtil());
        for (Rotulo *r : {m_empresa[c], m_nome[c], m_codigo[c]}) {
            r->largura = largura;
            r->encolhe = largura > 0;
        }
        m_barras[c] = b->barras(barras[c], 48, 161, 17, TipoBarras::Code39);
    }
    const QStringList campos = CamposEtiquetas();
    b->BeforePrint = [this, campos](Banda &, bool &) {
        for (int c = 0; c < 4; ++c) {
            m_empresa[c]->texto = Empresa;
            // Columns beyond PorLinha are blanked, e.g. PorLinha 1 fills columns 0 and 1 and
            // leaves 2 and 3 empty.
            const bool usa = c <= PorLinha;
            const QString codigo = m_tabela.valor(campos.at(3 * c)).toString();
            m_nome[c]->texto = usa ? m_tabela.valor(campos.at(3 * c + 1)).toString().left(30) : QString();
            m_codigo[c]->texto = usa ? codigo + QLatin1Char(' ') + m_tabela.valor(campos.at(3 * c + 2)).toString()
                                     : QString();
            const CodigoBarras cb = BarrasDaEtiqueta(codigo, TipoBarras::Code39);
            m_barras[c]->tipo = cb.tipo;
            m_barras[c]->codigo = usa ? cb.dados : QString();
            // The module is worked out again for every row so each code fits the barcode's width.
            m_barras[c]->modulo = ModuloNaLargura(cb, m_barras[c]->largura);
        }
    };
}
