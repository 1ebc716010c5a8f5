/*
 * Builds the editor for the simple-label layout on top of EditorLayoutEtiqueta. The title, the
 * file, nine captions and the defaults go to the base constructor, which makes the boxes. The
 * constructor then binds Edit1..Edit9 to those boxes, hides two of them, and calls Carrega last,
 * once the boxes are bound.
 */
#include "products/UnitAjuEti2.h"

#include "products/Etiquetas.h"

#include <QLabel>
#include <QLineEdit>

// Nine captions, one for each box the constructor reads from caixas() at indexes 0 to 8.
static QStringList textosLegendas()
{
    return {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
            QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 4 para a 5 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 5 para a 6 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 6 para a 7 (Horizontal)"),
            QStringLiteral("Alinhamento do top da Etiqueta (Vertical)")};
}

TFormAjuEti2::TFormAjuEti2(QWidget *parent)
    : EditorLayoutEtiqueta(QStringLiteral(".: Ajusta Etiqueta :."), ArquivoEtiqueta2(), textosLegendas(), PadroesEtiqueta2(),
                           parent)
{
    setObjectName(QStringLiteral("FormAjuEti2"));
    const QList<QLineEdit *> c = caixas();
    // Pointers to the members let one loop bind Edit1..Edit9 to boxes 0..8, so caixas() must hold
    // at least nine boxes or at() fails.
    QLineEdit **nomes[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9};
    for (int i = 0; i < 9; ++i)
        *nomes[i] = c.at(i);
    // Boxes 6 and 7 (Edit7, Edit8) and their captions are hidden but stay bound.
    for (int i : {6, 7}) {
        c.at(i)->hide();
        legendas().at(i)->hide();
    }
    Carrega();
}
