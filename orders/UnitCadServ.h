#pragma once
// "..:: Cadastro de Serviços ::..": the service catalogue: code, name and price.
#include "orders/OrdensServico.h"
#include "platform/Formulario.h"

class Digitados;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormCadServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormCadServ(QWidget *parent = nullptr);
    QVariant RegistroAtual() const override;   // the ID of the service the fields show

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
    bool grava();                 // the fields typed over; false (told) when refused
    int mostrado() const;         // the row the fields show, -1 for none (a new code, after "Novo")
    Digitados *m_digitados = nullptr;

    QList<ServicoCatalogo> m_servicos;
    int m_atual = -1;
    QLineEdit *Edit1;             // "Codigo"
    QLineEdit *DBEdit1, *DBEdit2; // "Serviço", "Valor"
    QTableWidget *DBGrid1;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
};
