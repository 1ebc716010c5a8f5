#pragma once
// ".: Controle de débito de funcionário :.": records one voucher movement (a debit or a
// credit of an employee) and can print a receipt for it.
#include "platform/Formulario.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <initializer_list>

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// An employee's balance: debits less credits over all of the employee's vouchers.
double SaldoVales(const QSqlDatabase &db, int codigo);

// The name of the employee with that code; false when there is none, or when the read
// failed, its reason then in erro (empty for an employee that is not there).
bool NomeFuncionario(const QSqlDatabase &db, int codigo, QString &nome, QString *erro = nullptr);

struct MovimentoVale {
    QString codigo;                // as typed
    QString data;                  // dd/mm/yy as typed
    QString historico;
    QString valor;                 // as typed, decimal comma
    QString movimento;             // "C" credit, anything else debit
};

// Recusado: the database refused a read or the write (its reason in erro), nothing stored.
enum class ResultadoVale { Gravado, SemCodigo, SemFuncionario, ErroPreenchimento, Recusado };

// Stores the movement: a code that is not a number stores nothing; the code is looked
// up again, so a code without an employee stores nothing; a date that does not read
// or a description longer than the column stores nothing. A value that is not a
// number is 0. nome, when given, receives the employee's name.
ResultadoVale GravaVale(const QSqlDatabase &db, const MovimentoVale &m, QString *nome = nullptr,
                        QString *erro = nullptr);

// The employee rows both voucher forms open with: the code (digits only) with its
// picker, then the name and the balance read when the code field is left. An empty
// code closes the form; a code with no employee is refused there.
struct CamposFuncionario {
    QLineEdit *codigo;            // Edit1 "Codigo do Funcionario"
    QPushButton *busca;           // SpeedButton2 "Pes&q Func"
    QLabel *nome;                 // Label4
    QLabel *saldo;                // Label9

    // Makes the widgets and adds their three rows to form.
    CamposFuncionario(Formulario *pai, QFormLayout *form);

    // Lays form out above the buttons acao and "&Retornar" (BitBtn6, which closes the
    // form, handed back); Enter moves from the code through campos to acao.
    QPushButton *Completa(Formulario *pai, QFormLayout *form, QPushButton *acao,
                          std::initializer_list<QWidget *> campos) const;
};

class TFormDebCreFunc : public Formulario {
    Q_OBJECT
public:
    explicit TFormDebCreFunc(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private slots:
    void BitBtn1Click();          // "Confirme"

private:
    void Edit4Exit();

    QLineEdit *Edit1;             // "Codigo do Funcionario"
    QLabel *Label4;               // name
    QLabel *Label9;               // balance
    QLineEdit *MaskEdit1;         // "Data"
    QLineEdit *Edit2;             // "Histórico"
    QLineEdit *Edit3;             // "Valor"
    QLineEdit *Edit4;             // "Movimento (D/C)"
    QLabel *Label11;              // "Debito" / "Credito"
    QPushButton *BitBtn1;
    QPushButton *BitBtn6;         // "&Retornar"
};
