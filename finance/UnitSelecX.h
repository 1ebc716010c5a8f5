#pragma once
// The supplier picker "Localiza Fornecedores": the suppliers in name order, the typed
// text placing the grid on the first name that begins with it; Enter closes it and
// hands back the current supplier's "codigo" and "nome".
#include "platform/Formulario.h"

class QLineEdit;
class QSqlQueryModel;
class QTableView;

class TFormSelecX : public Formulario {
    Q_OBJECT
public:
    explicit TFormSelecX(QWidget *parent = nullptr);
    void done(int r) override;

private:
    void Edit1Change();

    QLineEdit *Edit1;
    QTableView *DBGrid1;
    QSqlQueryModel *m_modelo;
};
