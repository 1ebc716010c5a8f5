#pragma once
// ".: Localizar Serviços :.": finds a service order by status, customer name, order
// number or an equipment field; hands back the number of the order current when it
// closes ("codigo").
#include "orders/OrdensServico.h"
#include "platform/Formulario.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFormBuscaServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormBuscaServ(QWidget *parent = nullptr);
    void done(int resultado) override;

private slots:
    void RadioGroup1Click(int opcao);
    void SpeedButton1Click();     // applies the text filter

private:
    void mostra(const QList<OrdemBusca> &ordens);

    QList<OrdemBusca> m_todas, m_vistas;
    QButtonGroup *RadioGroup1;    // "Tipo de busca"
    QButtonGroup *RadioGroup2;    // "Opções de filtros"
    QLineEdit *Edit1;
    QPushButton *SpeedButton1, *BitBtn1;
    QTableWidget *DBGrid1;
};
