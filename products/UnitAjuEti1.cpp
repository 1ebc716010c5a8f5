/*
 * Sets up the editor of the first label sheet's layout. It hands the base editor a title, the file
 * from ArquivoEtiqueta1, eight captions and PadroesEtiqueta1. It then binds the base's boxes to
 * Edit1..Edit8, loads the file and fills in empty font sizes.
 */
#include "products/UnitAjuEti1.h"

#include "products/Etiquetas.h"

#include <QLineEdit>

static QStringList textosLegendas()
{
    return {QStringLiteral("Distância de uma etiqueta para outra (Vertical)"),
            QStringLiteral("Distância da Etiqueta margem para 1 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 1 para a 2 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 2 para a 3 (Horizontal)"),
            QStringLiteral("Distância da Etiqueta 3 para a 4 (Horizontal)"),
            QStringLiteral("Alinhamento do top da Etiqueta (Vertical)"),
            QStringLiteral("Tamanho da fonte Codigo de Barra"),
            QStringLiteral("Tamanho da fonte dos Caracteres")};
}

TFormAjuEti1::TFormAjuEti1(QWidget *parent)
    : EditorLayoutEtiqueta(QStringLiteral(".: Ajustar Etiqueta :."), ArquivoEtiqueta1(), textosLegendas(), PadroesEtiqueta1(),
                           parent)
{
    setObjectName(QStringLiteral("FormAjuEti1"));
    const QList<QLineEdit *> c = caixas();
    QLineEdit **nomes[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8};
    // The base must provide at least eight boxes, since c.at(i) is read up to index 7.
    for (int i = 0; i < 8; ++i)
        *nomes[i] = c.at(i);
    // Carrega runs after the binding. The defaults below are tested only after loading, so they
    // replace only values the file left empty.
    Carrega();
    // Sizes left empty in the file take the sheet's own.
    if (Edit7->text().isEmpty())
        Edit7->setText(QStringLiteral("16"));
    if (Edit8->text().isEmpty())
        Edit8->setText(QStringLiteral("7"));
}
