#pragma once
// What the service-line and part-line dialogs of a service order share: the order they
// add to, the quantity and price boxes ("0" and "0,00" at start; "." becomes ",", and a
// box left with what is not a number reads "0"), "Confimar" and "Retornar", the frame
// the fields stand in under the logo panel, and the confirmation: the line written and
// the dialog closed, or the database's reason shown and the dialog left open, nothing
// of the line written, for the operator to try again.
#include "platform/Formulario.h"

class QGridLayout;
class QLineEdit;
class QPushButton;

class DialogoLinhaOrdem : public Formulario {
    Q_OBJECT
public:
    void Recebe(const QVariantMap &valores) override;   // "ordem": the order number

protected:
    explicit DialogoLinhaOrdem(QWidget *parent);

    // Edit2, Edit3, BitBtn1 and BitBtn2, made where they come in the focus order.
    void criaQuantidadeEValor();
    // The frame titled titulo under the logo panel, the two buttons below it; the grid
    // of the frame, for the form's own fields.
    QGridLayout *montaQuadro(const QString &titulo);
    // The quantity and price rows, from row r of the frame's grid.
    void montaQuantidadeEValor(QGridLayout *g, int r);

    // Writes the line; empty when it was written, else why.
    virtual QString grava() = 0;
    double quantidade() const;
    double valor() const;

    int m_ordem = 0;
    QLineEdit *Edit2;             // quantity
    QLineEdit *Edit3;             // price
    QPushButton *BitBtn1, *BitBtn2;

private:
    void BitBtn1Click();          // "Confimar"
};
