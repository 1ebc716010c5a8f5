#pragma once
// The payable title search "Localiza Duplicatas": filters the titles by number,
// supplier code or name and by status; Enter in the grid closes it, and closing in
// any way hands the current title's number back in Sessao.DuplicataRetorno.
#include "platform/Formulario.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class GradePaginada;
class TDataSet;
class QTableView;

class TFormBusDupX : public Formulario {
    Q_OBJECT
public:
    explicit TFormBusDupX(QWidget *parent = nullptr);
    void done(int r) override;

private slots:
    void BitBtn2Click();          // "Filtrar"

private:
    QLineEdit *Edit1;             // search text
    QButtonGroup *RadioGroup1;    // "| Tipo de Filtro |"
    QButtonGroup *RadioGroup2;    // "| Duplicata Status |"
    QPushButton *BitBtn2;
    QTableView *DBGrid1;
    GradePaginada *m_modelo;   // a page at a time, in the search's order
    TDataSet *m_achados;       // the titles the search lets through
};
