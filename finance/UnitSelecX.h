#pragma once
// The supplier picker "Localiza Fornecedores": the suppliers in name order, the typed
// text placing the grid on the first name that begins with it; Enter closes it and
// hands back the current supplier's "codigo" and "nome".
#include "platform/Formulario.h"

class ListaRegistros;
class QLineEdit;
class QTableView;

class TFormSelecX : public Formulario {
    Q_OBJECT
public:
    explicit TFormSelecX(QWidget *parent = nullptr);
    void done(int r) override;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void Edit1Change();

    QLineEdit *Edit1;
    QTableView *DBGrid1;
    ListaRegistros *m_modelo;
    QString m_falha;   // the read that failed, told at the first show
};
