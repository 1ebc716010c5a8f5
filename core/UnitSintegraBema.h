#pragma once
// The company and period data of a Sintegra declaration, kept in "Sintegra.INI"
// (data folder), one field a line. Nothing is generated from it.
#include <QStringList>

#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;

// The twelve fields, in the order of the file's lines.
extern const char *const CamposSintegra[12];

// Writes the twelve values as the file's lines 0 to 11. False with the reason.
bool GravaSintegra(const QStringList &valores, QString *erro = nullptr);

class TFormSintegraBema : public Formulario {
    Q_OBJECT
public:
    explicit TFormSintegraBema(QWidget *parent = nullptr);

    QLineEdit *Edit[12];    // in the order of CamposSintegra
    QPushButton *BitBtn1;   // "Retornar": writes the file and closes
    QPushButton *BitBtn2;   // "Gerar": only closes

public slots:
    void BitBtn1Click();
};
