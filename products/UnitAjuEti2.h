#pragma once
// ".: Ajusta Etiqueta :.": the editor of etiqueta2.INI, the layout of the simple labels;
// lines 6 and 7 are kept in the file but their boxes are hidden.
#include "products/EditorLayoutEtiqueta.h"

class TFormAjuEti2 : public EditorLayoutEtiqueta {
    Q_OBJECT
public:
    explicit TFormAjuEti2(QWidget *parent = nullptr);

    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;   // lines 0 .. 8
};
