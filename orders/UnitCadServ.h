#pragma once
// "..:: Cadastro de Serviços ::..": the service catalogue: code, name and price.
#include "orders/OrdensServico.h"
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormCadServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormCadServ(QWidget *parent = nullptr);

private slots:
    void BitBtn2Click();          // "Excluir"
    void BitBtn3Click();          // "Confirma"
    void BitBtn4Click();          // "Novo"

private:
    void Edit1Exit();
    void le(int atual = -1);      // the catalogue again, the row atual current
    void vaiPara(int linha);      // saves a pending change, then shows that service
    void mostra();
    bool pendente() const;

    QList<ServicoCatalogo> m_servicos;
    int m_atual = -1;
    QLineEdit *Edit1;             // "Codigo"
    QLineEdit *DBEdit1, *DBEdit2; // "Serviço", "Valor"
    QTableWidget *DBGrid1;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
};
