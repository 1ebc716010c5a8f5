#pragma once
// The title search "Localiza Duplicatas": filters the receivable titles by number,
// customer code or name and by status; closing hands the current title's number
// back in Sessao.DuplicataRetorno, and the shared titles stand on it: in number order
// when it was chosen (Enter, double click), otherwise in the order and filter the
// search found them in.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class GradePaginada;
class TDataSet;
class QTableView;

class TFormBusDup : public Formulario {
    Q_OBJECT
public:
    explicit TFormBusDup(QWidget *parent = nullptr);
    ~TFormBusDup() override;

    void done(int r) override;

private slots:
    void BitBtn1Click();          // "Filtrar"

private:
    QLineEdit *Edit1;             // search text
    QButtonGroup *RadioGroup1;    // "| Tipo de Filtro |"
    QButtonGroup *RadioGroup2;    // "| Duplicata Status |"
    QPushButton *BitBtn1;
    QTableView *DBGrid1;
    GradePaginada *m_modelo;   // a page at a time, in the search's order
    TDataSet *m_achados;       // the titles the search lets through
    GuardaDataSet m_titulos;
};
