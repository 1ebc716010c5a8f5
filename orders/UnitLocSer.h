#pragma once
// ".: Localizar Serviços :.": the service catalogue to pick from; hands back the code
// of the service current when it closes ("codigo").
#include "orders/OrdensServico.h"
#include "platform/Formulario.h"

class QPushButton;
class QTableWidget;

class TFormLocServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormLocServ(QWidget *parent = nullptr);
    void done(int resultado) override;

private:
    QList<ServicoCatalogo> m_servicos;
    QTableWidget *DBGrid1;
    QPushButton *BitBtn1;         // "Retornar"
};
