#pragma once
// Supplier lookup "Localiza Fornecedor": the suppliers in name order, the typed text
// moving to the first name that begins with it. However it is closed, Sessao.CodRetorno
// holds the code of the supplier the list stands on, and the shared suppliers stand on
// it in name order, in the filter the lookup found them in.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

class ListaRegistros;
class QLineEdit;
class QTableView;

class TFormBuscaFor : public Formulario {
    Q_OBJECT
public:
    explicit TFormBuscaFor(QWidget *parent = nullptr);

    QLineEdit *Edit1;        // "Digite"
    QTableView *DBGrid1;
    ListaRegistros *TabForne;

    void done(int r) override;

private slots:
    void Edit1Change();

private:
    bool carrega(const QString &inicio);

    GuardaDataSet m_fornecedores;
};
