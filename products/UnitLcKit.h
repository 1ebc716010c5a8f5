#pragma once
// Kit lookup "Localiza Produto pela Composição": every kit; typing goes to the first
// kit whose name begins with the text. The current kit's code is handed back in
// Sessao.CodRetorno on every key typed in the list and when the lookup closes; Enter
// in the list closes it.
#include "platform/Formulario.h"

class ListaRegistros;
class QLabel;
class QLineEdit;
class QTableView;

class TFormLcKit : public Formulario {
    Q_OBJECT
public:
    explicit TFormLcKit(QWidget *parent = nullptr);
    void done(int r) override;

    QLineEdit *Edit1;         // the name typed
    QLabel *Label1;           // code " - " name of the current kit
    QTableView *DBGrid1;
    ListaRegistros *Kits;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void mostraAtual();
};
