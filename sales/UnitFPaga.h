#pragma once
// ":: Formas de Pagamentos ::": the payment methods of FORMAPAGA (dataset TabForma).
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

class QLineEdit;
class QPushButton;
class QTableWidget;
class QPlainTextEdit;
class TDataSet;
class Digitados;

// Which of name and BX the operator typed over: a stored method's change writes those
// only, so a name nobody typed over ("dinheiro") is not rewritten in capitals.
struct DigitadosFormaPaga {
    bool nome = true;
    bool bx = true;
};

class TFormFPaga : public Formulario {
    Q_OBJECT
public:
    explicit TFormFPaga(QWidget *parent = nullptr);
    QVariant RegistroAtual() const override;   // the ID of the payment method the fields show
    ~TFormFPaga() override;

private slots:
    void BitBtn1Click();          // "Confirme"
    void BitBtn2Click();          // "Novo"
    void BitBtn3Click();          // "Excluir"
    void BitBtn4Click();          // "Retornar"
    void DBGrid1CellClick();

private:
    GuardaDataSet m_formas;        // the shared TabForma, in the order found, once the form goes
    void Edit1Exit();
    // Saves the fields typed since the record was shown; false (the operator told why)
    // keeps them and the record where they are.
    bool gravaPendente();
    void esquece();
    void mostraAtual(bool doisDigitos);
    DigitadosFormaPaga digitados() const;
    void preencheGrade();

    QTableWidget *DBGrid1;
    QLineEdit *Edit1;             // code
    QLineEdit *Edit2;             // name
    QLineEdit *Edit3;             // BX
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;
    QPlainTextEdit *Memo1;
    Digitados *m_digitados = nullptr;   // name and BX typed over since the record was shown
    QString m_codigoMostrado;     // the code whose name and BX the fields show
    QVariant m_idMostrado;        // the ID of the stored method they show; none for a new code
    bool m_enchendo = false;      // the grid being filled, its rows not moved by the operator
};

// The code as the fields show it: its value with two digits ("3" -> "03");
// empty when the text is not a whole number.
QString CodigoFormaPaga(const QString &texto);

struct ResultadoFormaPaga {
    bool gravou = false;
    QString erro;                 // shown to the operator when not empty
    bool sumiu = false;           // the row was deleted by another terminal meanwhile
};

// "Confirme": a code that is not a whole number, or 0, saves nothing and says
// nothing; codes go from 1 to 99 (readers take two characters) and BX is "S" or "N".
// Changes the row of that code (the fields typed over; nothing typed writes nothing)
// or inserts one with both. A row another terminal deleted meanwhile is not written
// again: sumiu, with erro saying so.
ResultadoFormaPaga GravaFormaPaga(TDataSet &tab, const QString &codigo, const QString &nome, const QString &bx,
                                  DigitadosFormaPaga digitados = {});
