#pragma once
// ".: Ver Kits / Composições:.": every kit; the one under the cursor is handed back
// as "kit" when it closes.
#include "platform/Formulario.h"

class ListaRegistros;
class QPushButton;
class QTableView;

class TFormVerKits : public Formulario {
    Q_OBJECT
public:
    explicit TFormVerKits(QWidget *parent = nullptr);
    void done(int r) override;

    QTableView *DBGrid1;
    QPushButton *BitBtn1;     // "Retorna"
    ListaRegistros *Kits;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
