#pragma once
// The network setup: the server's address and this station's role in "SetupRede.Ini"
// (data folder), which start-up reads before the connections open. Saving ends the
// run, so that the next start uses the new address.
#include <QString>

#include "platform/Formulario.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The file's two lines: the address as typed, then the role's index as a number
// (0 terminal, 1 server, -1 when none was chosen). False with the reason.
bool GravaSetupRede(const QString &endereco, int papel, QString *erro = nullptr);

class TFormSetupRede : public Formulario {
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget *parent = nullptr);

    QLineEdit *Edit1;              // "Endereco IP"
    QGroupBox *RadioGroup1;        // "| Identificação computador |"
    QRadioButton *RadioTerminal;   // index 0
    QRadioButton *RadioServidor;   // index 1
    QPushButton *BitBtn1;          // "&C-Confirmar"
    QPushButton *BitBtn2;          // "&R-Retornar"
    QPlainTextEdit *Memo1;         // the note for the server machine

    // The chosen role: 0 "Terminal", 1 "Servidor", -1 none.
    int ItemIndex() const;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    QButtonGroup *Itens;
};
