#pragma once
// The older drawer setup ".: Setup da gaveta  :.": a port and a yes/no flag in the
// data-folder gaveta.INI, which the sale screen reads into PortaGaveta and UsaGaveta.
#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormGaveta : public Formulario {
    Q_OBJECT
public:
    explicit TFormGaveta(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Confirmar"

private:
    QLineEdit *Edit1;             // port, hidden
    QLineEdit *Edit2;             // "Utilizar Gaveta (S/N)"
    QLabel *Label1, *Label2;      // the port's labels, hidden
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;         // "Testar / Aciona Gaveta", hidden
};

// Writes the two lines and puts them in the session; the flag is "S" or "N" ("N" for
// anything else). False, with the reason, when the file cannot be written.
bool GravaSetupGaveta(const QString &porta, const QString &usa, QString *erro = nullptr);
