/*
 * Lays out a label sheet for a roll three labels wide, with one detail band per table row. Each
 * column holds a name, a bar code, the code and a price. BeforePrint fills the three columns from
 * the row's fields, which CamposRolo names in groups of three.
 */
#include "products/UnitArgQui.h"

#include "platform/Formato.h"
#include "products/Etiquetas.h"

TFormArgQui::TFormArgQui(const FonteLinhas &tabela) : m_tabela(tabela)
{
    QuickRep1.titulo = QStringLiteral("Etiquetas Codigo de Barra / Impressora ARGOX");
    QuickRep1.definePapelMm(114.6, 21.7);
    QuickRep1.defineMargensMm(1, 2, 2, 2);
    QuickRep1.dados = &m_tabela;
    // An empty table prints no page.
    QuickRep1.imprimeSeVazio = false;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 68);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 6);
    b->rotulo(18, 1, QStringLiteral("*"));
    static const double esquerdas[3] = {10, 140, 268};
    static const double precos[3] = {32, 160, 296};
    for (int c = 0; c < 3; ++c) {
        // The report font is set again before each item is made: 6 for the name, 7 for the code
        // and 12 for the price.
        QuickRep1.fonte = QFont(QStringLiteral("Arial"), 6);
        m_nome[c] = b->rotulo(esquerdas[c], 15);
        // The picture is a 137 x 22 bitmap shown unscaled in a 120 x 14 box: what shows is the box.
        m_barras[c] = b->barras(esquerdas[c], 27, 120, 14, TipoBarras::Code93);
        QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
        m_codigo[c] = b->rotulo(esquerdas[c], 41);
        QuickRep1.fonte = QFont(QStringLiteral("Arial"), 12);
        m_preco[c] = b->rotulo(precos[c], 53);
        m_preco[c]->alinha(Qt::AlignRight, 76);
        m_preco[c]->autoAjuste = false;
    }
    const QStringList campos = CamposRolo();
    // Column c reads fields 3c (name), 3c+1 (price) and 3c+2 (code), so column 1 uses fields 3, 4
    // and 5; the name is cut to 23 characters.
    b->BeforePrint = [this, campos](Banda &, bool &) {
        for (int c = 0; c < 3; ++c) {
            const QString codigo = m_tabela.valor(campos.at(3 * c + 2)).toString();
            m_nome[c]->texto = m_tabela.valor(campos.at(3 * c)).toString().left(23);
            m_codigo[c]->texto = codigo;
            m_preco[c]->texto = QStringLiteral("R$ ")
                                + FormataValor(QStringLiteral("0.00"), m_tabela.valor(campos.at(3 * c + 1)).toDouble());
            const CodigoBarras cb = BarrasDaEtiqueta(codigo, TipoBarras::Code93);
            m_barras[c]->tipo = cb.tipo;
            m_barras[c]->codigo = cb.dados;
            // The bar module is worked out again for each code so that the bars fit the box width.
            m_barras[c]->modulo = ModuloNaLargura(cb, m_barras[c]->largura);
        }
    };
}
