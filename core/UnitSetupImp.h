#pragma once
// The main printer's settings: its port or network path and its type, kept in
// "QTVSETUP.INI" (maker folder) and in the session for this run.
#include <QString>

#include "platform/Formulario.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Stores the port and the type ("0" dot matrix, "1" inkjet) in QTVSETUP.INI and in
// Sessao. False with the reason when the file cannot be written; Sessao then keeps
// its values.
bool GravaSetupImp(const QString &porta, const QString &tipo, QString *erro = nullptr);

class TFormSetupImp : public Formulario {
    Q_OBJECT
public:
    explicit TFormSetupImp(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // port or network path, upper case
    QGroupBox *RadioGroup1;        // "Tipo de Impressora"
    QRadioButton *RadioMatricial;  // index 0
    QRadioButton *RadioJato;       // index 1
    QPushButton *BitBtn1;          // "Confirmar"
    QPushButton *BitBtn2;          // "Ajuda"

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    QButtonGroup *Itens;
};
