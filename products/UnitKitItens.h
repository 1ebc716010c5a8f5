#pragma once
// "FormKitItens": the components of one kit, added one by one, with the kit's cost.
// Takes "kit", "nome" and "venda" (the kit's price text) for its header.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFormKitItens : public Formulario {
    Q_OBJECT
public:
    explicit TFormKitItens(QWidget *parent = nullptr);
    QVariant RegistroAtual() const override;   // the ID of the highlighted row
    void Recebe(const QVariantMap &valores) override;

    QLabel *Label1, *Label2, *Label3;   // the kit's code, name and price
    QPushButton *BitBtn1;     // "Novo Prod"
    QLineEdit *Edit1;         // "Cod Produto"
    QPushButton *SpeedButton1;
    QLineEdit *Edit2;         // "Nome do Produto" (not editable)
    QLineEdit *Edit3;         // "Quantidade"
    QTableView *DBGrid1;
    QPushButton *BitBtn2;     // "Excluir"
    QPushButton *BitBtn4;     // the small button beside it
    QLabel *Label6;           // "Custo"
    QPushButton *BitBtn3;     // "Confirma"

private slots:
    void BitBtn1Click();
    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void leComponentes();
    // Whether the kit of the form is stored; a read that failed says so, and sets falhou.
    bool kitExiste(bool *falhou = nullptr);

    QString m_kit;
    QStandardItemModel *m_modelo;
    QList<int> m_ids;
};
