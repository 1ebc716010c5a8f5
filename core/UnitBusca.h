#pragma once
// Customer search "Busca": the first 21 customers whose name, address or phone holds
// the typed text. However it is closed it hands the highlighted customer's code back
// in Sessao.CodRetorno (empty when the list is empty). The list follows the typing a
// moment after the last key, without holding the window (Pesquisa).
#include "platform/Formulario.h"

#include <QVariant>
#include <QVector>

class BuscaDigitada;
class ListaRegistros;
class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QTableView;

class TFormBusca : public Formulario {
    Q_OBJECT
public:
    explicit TFormBusca(QWidget *parent = nullptr);

    QLineEdit *Edit1;
    QGroupBox *RadioGroup1;      // "| Tipo de Busca |": Nome, Endereço, Telefone
    QButtonGroup *ItensBusca;
    QTableView *DBGrid1;
    ListaRegistros *QCliente;
    BuscaDigitada *Pesquisa;

    void done(int r) override;

private slots:
    void Edit1Change();
    void DBGrid1DblClick();

private:
    void carrega(const QString &coluna, const QString &texto, bool filtra);
    void mostra(const QVector<QVariantList> &linhas);
};
