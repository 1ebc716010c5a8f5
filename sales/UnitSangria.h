#pragma once
// ".: Sangria / Reforço de Caixa :.": one withdrawal ("1") or reinforcement ("2") of
// the open cash session, stored in SANGRIA, and its slip sent where Cupom.INI says.
#include "core/Empresa.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formulario.h"

#include <QSqlDatabase>

class QLabel;
class QLineEdit;
class QPushButton;

// Stores one SANGRIA row: the value as typed (decimal comma), the code, the text cut to
// 25 characters. Returns the message to show ("    erro no preenchimento...   " for a
// value that is not a number, an empty one too; the database's refusal in the program's
// words, the movement not stored); empty when stored.
QString GravaSangria(QSqlDatabase &db, int caixa, const QString &valor, const QString &dc,
                     const QString &historico, double terminal);

// The slip's 21 lines for the stored movement (the text as typed, not cut).
QStringList LinhasSangria(const QString &dc, double valor, const QString &historico, const DadosEmpresa &empresa);

class TFormSangria : public Formulario {
    Q_OBJECT
public:
    explicit TFormSangria(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "&Confirmar"
    void BitBtn2Click();          // "&Retornar"

private:
    void Edit2Exit();

    QLabel *Label4;               // session number beside "Caixa Numero"
    QLineEdit *Edit1;             // "Valor"
    QLineEdit *Edit2;             // "1-Sangria / 2-Reforço"
    QLineEdit *Edit3;             // "Historico"
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    TTextoImpressao impzorvi;
    int m_caixa = 0;
};
