#pragma once
// The scale-label layout ":: Configura Etiqueta Balança ::": which of the six layouts
// the labelling scale prints, one line in setiqbal.INI (data folder).
#include "platform/Formulario.h"

#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class TFormSConfBal : public Formulario {
    Q_OBJECT
public:
    explicit TFormSConfBal(QWidget *parent = nullptr);

    static QStringList Layouts();

private slots:
    void BitBtn1Click();          // "Confirmar"
    void BitBtn2Click();          // "Retornar"

private:
    QGroupBox *RadioGroup1;       // "| Configuração"
    QButtonGroup *Opcoes;
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1, *BitBtn2;
};
