#pragma once
// Product lookup "Localiza Produto pelo Nome": products whose name or reference holds
// the typed text, with the three prices and the stock from the ledger. Choosing a
// product (Enter or a double click in the list) hands its code back in
// Sessao.CodRetorno and Sessao.ProdutoLocalizado; closing otherwise leaves both empty.
// The list follows the typing a moment after the last key, without holding the window
// (Pesquisa); leaving the field or using the list right after typing waits for the
// rows of the text as it stands, the window still served.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

class BuscaDigitada;
class ListaRegistros;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

class TFormLcPro : public Formulario {
    Q_OBJECT
public:
    explicit TFormLcPro(QWidget *parent = nullptr);

    QLineEdit *Edit1;            // "Filtro"
    QGroupBox *RadioGroup1;      // "| Filtros de Busca |": Nome Produto, Referência
    QButtonGroup *ItensBusca;
    QLabel *Label6, *Label8, *Label9;       // price titles
    QLabel *Label7;                          // code
    QLabel *Label13, *Label14, *Label16;    // prices
    QLabel *Label15;                         // name
    QLabel *Label17;                         // reference
    QLabel *Label18;                         // stock
    QTableView *DBGrid1;
    ListaRegistros *TabProd;                 // the dialog's own product list
    BuscaDigitada *Pesquisa;

    void done(int r) override;

private slots:
    void Edit1Change();
    void DBGrid1DblClick();
    void MostraDetalhes();

private:
    bool eventFilter(QObject *o, QEvent *e) override;
    GuardaDataSet m_produtos;                // the shared TabProd, closed while the lookup is open
    void carrega(const QString &filtro, bool busca);
};
