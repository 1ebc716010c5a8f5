#pragma once
// ".: Ajustar Etiqueta :.": the editor of etiqueta1.INI, the layout of the label sheets.
#include "products/EditorLayoutEtiqueta.h"

class TFormAjuEti1 : public EditorLayoutEtiqueta {
    Q_OBJECT
public:
    explicit TFormAjuEti1(QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8;   // lines 0 .. 7
};
