#pragma once
// The scale settings ".: Configuração da Balança:.": model and serial settings of the
// checkout scale, written whole to Balanca.INI (maker folder, 14 lines) by "Confirmar e
// Sair"; closing the window otherwise writes nothing.
#include "platform/Formulario.h"

#include <QStringList>

class QComboBox;
class QPushButton;

class TFormConBala : public Formulario {
    Q_OBJECT
public:
    explicit TFormConBala(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Confirmar e Sair"

private:
    void FormShow();

    QComboBox *cbxModelo, *cbxBaudRate, *cbxDataBits, *cbxParity, *cbxStopBits, *cbxHandShaking, *cbxPorta;
    QPushButton *BitBtn1;
};

// The 14 lines of Balanca.INI for the chosen entries: the six texts, the six
// positions, the port text and the port's position (-1 for a name typed).
struct EscolhaBalanca {
    int modelo = -1, baud = 6, dados = 3, paridade = 0, parada = 0, handshake = 0;
    QString porta = QStringLiteral("COM1");
};
QStringList LinhasBalanca(const EscolhaBalanca &e);
