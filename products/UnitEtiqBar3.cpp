/*
 * Builds the A4 label page. The constructor reads the sheet layout, sets the paper, margins and
 * data source, and lays one detail band with a grid of four columns by five text rows. The fifth
 * row uses the barcode font and gets its own column width. Before each print, the band's
 * BeforePrint hook fills every cell from the copied table's current record, and blanks the whole
 * row when the first column's code is empty.
 */
#include "products/UnitEtiqBar3.h"

#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"
#include "products/Etiquetas.h"

TFormEtiqBar3::TFormEtiqBar3(const FonteLinhas &tabela, const QString &empresa) : m_tabela(tabela), m_empresa(empresa)
{
    const LayoutFolha l = LeLayoutEtiqBar3();
    QuickRep1.titulo = QStringLiteral(".: Imprmir Pagina :.");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.defineMargensMm(l.topo, 7, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
    QuickRep1.dados = &m_tabela;
    QuickRep1.imprimeSeVazio = false;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, l.altura);
    // Vertical offsets of the five text rows; index 4 is the barcode text.
    static const double topos[5] = {6, 18, 29, 41, 51};
    for (int c = 0; c < 4; ++c) {
        for (int t = 0; t < 5; ++t) {
            // The barcode font is made current only around the fifth label and Arial 7 is restored
            // after every label, so each label is created under the font meant for it.
            if (t == 4)
                QuickRep1.fonte = QFont(QStringLiteral("Code 3 de 9"), 20);
            m_textos[c][t] = b->rotulo(l.esquerda[c], topos[t]);
            if (t == 4)
                m_textos[c][t]->largura = LarguraDaColuna(l.esquerda, 4, c, QuickRep1.larguraUtil());
            QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
        }
    }
    const QStringList campos = CamposEtiquetas();
    b->BeforePrint = [this, campos](Banda &, bool &) {
        // Only column 0's code decides this, so an empty first code blanks all four columns of the
        // row.
        const bool vazia = m_tabela.valor(campos.at(0)).toString().trimmed().isEmpty();
        for (int c = 0; c < 4; ++c) {
            // Each column reads a triple of fields: code, name and price at 3c, 3c+1 and 3c+2. For
            // example, column 2 reads fields 6, 7 and 8.
            const QString codigo = m_tabela.valor(campos.at(3 * c)).toString();
            const QString nome = m_tabela.valor(campos.at(3 * c + 1)).toString();
            // A price that does not read as a number prints as 0.
            const double preco = LeValorOu(m_tabela.valor(campos.at(3 * c + 2)).toString(), 0);
            // The order matches topos: company, code, price, name, then the code wrapped in the
            // asterisks that open and close a Code 39 symbol.
            const QString textos[5] = {
                m_empresa.left(25), QStringLiteral("Cod:") + codigo,
                QStringLiteral("R$:") + FormataNumeroDireita(QStringLiteral("0.00"), 12, preco), nome.left(30),
                QLatin1Char('*') + codigo.trimmed() + QLatin1Char('*')};
            for (int t = 0; t < 5; ++t)
                m_textos[c][t]->texto = vazia ? QString() : textos[t];
        }
    };
}
