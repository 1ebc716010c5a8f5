/*
 * Prints a quote as plain text. Carrega turns each given line into one data row, and the A4 report
 * prints one 5 mm detail band per row in an 11-point printer font.
 */
#include "orders/UnitImpOrca.h"

#include "core/UnitBiblioteca.h"
#include "platform/Impressoras.h"

#include <QWidget>

TFormImpOrca::TFormImpOrca(QWidget *pai) : m_pai(pai)
{
    QuickRep1.titulo = QStringLiteral("Orçamento");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.defineMargensMm(10, 10, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    QuickRep1.imprimeSeVazio = true;
    QuickRep1.dados = &orca;
    orca.defineCampos({QStringLiteral("linha"), QStringLiteral("TEXTO")});
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, Relatorio::mm(5));
    TextoDados *t = b->textoDados(0, 0, QStringLiteral("texto"));
    t->fonte = Impressoras::Fonte(TTextoImpressao::NomeFonte, 11);
    t->largura = Relatorio::mm(190);
    t->alinhamento = Qt::AlignLeft;
}

void TFormImpOrca::Carrega(const QStringList &linhas)
{
    orca.limpa();
    // Earlier rows are cleared, so each call prints only the lines given; each line is cut to 80
    // characters and numbered from 0.
    for (int i = 0; i < linhas.size(); ++i)
        orca.adiciona({i, linhas.at(i).left(80)});
}
