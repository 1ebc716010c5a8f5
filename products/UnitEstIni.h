#pragma once
// The initial stock of a new product (code in Sessao.CodRetorno), written as one
// "Estoque Inicial" ledger row however the dialog is closed.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormEstIni : public Formulario {
    Q_OBJECT
public:
    explicit TFormEstIni(QWidget *parent = nullptr);

    QLabel *Label1;        // the product code
    QLineEdit *Edit2;      // "Estoque"
    QPushButton *BitBtn3;  // "&Confirme"

    void done(int r) override;

private slots:
    void BitBtn3Click();

private:
    bool m_gravado = false;
};
