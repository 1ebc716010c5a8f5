#pragma once
// Kit write-off "Movimenta Estoque": the components of a number of kits taken out of
// stock in one step.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormMovEstKit : public Formulario {
    Q_OBJECT
public:
    explicit TFormMovEstKit(QWidget *parent = nullptr);
    // Closing re-opens the main connection, so every shared dataset reads afresh.
    void done(int r) override;

    QLineEdit *Edit1;         // "Cod do Kit"
    QLabel *Label2;           // the kit's name
    QLineEdit *MaskEdit1;     // "Data"
    QLineEdit *Edit2;         // "Historico"
    QLineEdit *Edit3;         // "Quantidade"
    QPushButton *BitBtn1;     // "&Confirme"
    QPushButton *BitBtn2;     // "&Retornar"

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void Edit1Exit();
    void BitBtn1Click();

private:
    QString m_kitDoNome;   // the code whose name Label2 shows
    bool m_mostrou = false;
};
