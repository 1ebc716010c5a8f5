#include "products/UnitEtiqSimpQui.h"

#include "platform/Formato.h"
#include "products/Etiquetas.h"

// Builds the simple-label sheet on Letter paper from the LeLayoutSimples layout. One detail band
// holds five columns of three labels each: name, price and barcode text. Each time the band
// prints, its BeforePrint hook fills all fifteen labels from the current record's fields.
TFormEtiqSimpQui::TFormEtiqSimpQui(const FonteLinhas &tabela) : m_tabela(tabela)
{
    const LayoutSimples l = LeLayoutSimples();
    QuickRep1.titulo = QStringLiteral(".: Etiquetas Simples");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.defineMargensMm(l.topo, 10, 10, 10);
    QuickRep1.dados = &m_tabela;
    QuickRep1.imprimeSeVazio = false;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, l.altura);
    for (int c = 0; c < 5; ++c) {
        // The font is set before each label so that each one takes its own: 7 for the name, 8 for
        // the price, and the barcode font at 20.
        QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
        m_textos[c][0] = b->rotulo(l.esquerda[c], 10);
        QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
        m_textos[c][1] = b->rotulo(l.esquerda[c], 21);
        QuickRep1.fonte = QFont(QStringLiteral("Code 3 de 9"), 20);
        m_textos[c][2] = b->rotulo(l.esquerda[c], 33);
        // Only the barcode label gets a width, computed from the five column left edges.
        m_textos[c][2]->largura = LarguraDaColuna(l.esquerda, 5, c, QuickRep1.larguraUtil());
    }
    const QStringList campos = CamposEtiquetas();
    b->BeforePrint = [this, campos](Banda &, bool &) {
        for (int c = 0; c < 5; ++c) {
            // Column c reads fields 3c to 3c+2, so column 4 reads fields 12, 13 and 14 and the
            // table needs all fifteen. No row is blanked here; an empty code prints as "**".
            const QString codigo = m_tabela.valor(campos.at(3 * c)).toString();
            const double preco = LeValorOu(m_tabela.valor(campos.at(3 * c + 2)).toString(), 0);
            // The name is cut to 15 characters.
            m_textos[c][0]->texto = m_tabela.valor(campos.at(3 * c + 1)).toString().left(15);
            // A price that does not read as a number prints as 0; the formatted value is trimmed
            // of padding.
            m_textos[c][1]->texto = QStringLiteral("R$ ") + FormataValor(QStringLiteral("#0.00"), preco).trimmed();
            m_textos[c][2]->texto = QLatin1Char('*') + codigo.trimmed() + QLatin1Char('*');
        }
    };
}
