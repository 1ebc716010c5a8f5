#pragma once
// ".: Ver pedidos pententes (Compras) :.": the pending purchase orders; the row under
// the cursor is handed back as "pedido" when it closes.
#include "platform/Formulario.h"

class ListaRegistros;
class QPushButton;
class QTableView;

class TFormVerPedComp : public Formulario {
    Q_OBJECT
public:
    explicit TFormVerPedComp(QWidget *parent = nullptr);
    void done(int r) override;

    QTableView *DBGrid1;
    QPushButton *BitBtn1;     // "Retornar"
    ListaRegistros *Pedidos;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};
