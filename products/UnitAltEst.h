#pragma once
// "Conserta estoque": a grid of the ledger's columns and "&Retornar"; its grid shows
// no rows.
#include "platform/Formulario.h"

class QPushButton;
class QTableView;

class TFormAltEstoque : public Formulario {
    Q_OBJECT
public:
    explicit TFormAltEstoque(QWidget *parent = nullptr);

    QTableView *DBGrid1;
    QPushButton *BitBtn1;     // "&Retornar"
};
