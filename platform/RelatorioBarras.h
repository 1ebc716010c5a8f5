#pragma once
// Barcode pictures of the reports and labels, in place of the barcode component: EAN-13
// (the 13 characters drawn as given, a wrong check digit too), Code 39 and Code 93, bars
// drawn from the top-left corner of their box at a module width in report pixels and
// filling the box's height. No human-readable digits.
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>

class QPainter;

enum class TipoBarras { Ean13, Code39, Code93 };

// The bars of one symbol, in modules: (first module, width) of each bar, and the
// symbol's whole width. Empty with erro set when the code cannot be encoded.
struct SimboloBarras {
    QList<QPair<int, int>> barras;
    int modulos = 0;
    QString erro;
};

SimboloBarras CodificaBarras(TipoBarras tipo, const QString &codigo);

// Paints the symbol into the box (clipped to it), black bars on a transparent ground.
void PintaBarras(QPainter &p, const QRectF &caixa, TipoBarras tipo, const QString &codigo, double modulo = 1);
