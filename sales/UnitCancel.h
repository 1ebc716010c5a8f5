#pragma once
// ".: Cancela Vendas :.": undoes a closed sale. The sold quantities go back to the
// products' running stock, and the sale's ledger rows, titles and header are deleted.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

#include <QSqlDatabase>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class GradeDataSet;

// The sale number out of its two parts as typed: the session without leading zeros
// followed by the counter with at least four digits ("12", "34" -> 120034). A part
// that is not a number counts 0.
qint64 NumeroDaVenda(const QString &caixa, const QString &cupom);

// The ledger rows of the sale as "&Localizar" lists them: date, code, quantity out and
// the product's name. Empty when none matches; erro gets the database's text, and
// ambigua whether the rows cannot be told apart from another sale's (see CancelaVenda).
QStringList LinhasDaVenda(QSqlDatabase db, int terminal, int caixa, qint64 numero, QString *erro = nullptr,
                          bool *ambigua = nullptr);

// The refusal when the session does not tell the sale apart from another of its number;
// and when no session was typed and more than one sale has the number.
extern const QString VendaAmbigua;
extern const QString VendaPedeCaixa;

struct ResultadoCancelamento {
    bool achada = false;      // the sale's ledger rows were there (nothing is touched otherwise)
    bool ambigua = false;     // refused: the rows may be another sale's too (nothing is touched)
    int lancamentos = 0;      // ledger rows deleted
    int titulos = 0;          // titles deleted
    QString erro;             // empty unless the transaction was rolled back
};

// Cancels the sale of the terminal, session and number, in one transaction: ESTGERAL
// of each product of its ledger rows rises by the row's SAIDA, then its ledger rows,
// its titles (settled or not) and its header are deleted. A sale is matched by all
// three values, since counters past 9999 make one number stand for two sessions. Rows
// whose session the data clean-up set to 0 are the sale's only when its ledger rows
// carry 0: once the sessions start again at 1, a later sale of the same number and
// terminal is not the one cleaned. When another session's header carries the number
// too, rows of session 0 are the sale's by the day of its header (ledger DATA, title
// EMISSAO); when that day is the other's as well, or rows of session 0 lie on several
// days with no header of its own to choose one, the cancel is refused. Session 0 (none
// typed) names no session: the number must then name one sale alone (one header, or
// with none, ledger rows of one session and day), else the cancel is refused. A sale
// without ledger rows is not found and nothing is deleted.
// Expenses, cheques and the customer's last purchase stay.
ResultadoCancelamento CancelaVenda(QSqlDatabase db, int terminal, int caixa, qint64 numero);

class TFormCancel : public Formulario {
    Q_OBJECT
public:
    explicit TFormCancel(QWidget *parent = nullptr);
    void done(int r) override;

    QLineEdit *Edit1;             // "Entre com o Numero do Caixa"
    QLineEdit *Edit2;             // "Entre com o Numero do Cupom"
    QLineEdit *MaskEdit1;         // "Data da Venda"
    QLineEdit *Edit3;             // "Num. Terminal"
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn3;         // "&Localizar"
    QPushButton *BitBtn1;         // "&Confirma"
    QPushButton *BitBtn2;         // "&Retornar"
    QPushButton *SpeedButton1;    // "Localiza Notas"
    QGroupBox *GroupBox1;         // "| Visualiza Notas |"
    QTableView *DBGrid1;
    QPushButton *Button1;         // "Fecha"

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void BitBtn3Click();
    void BitBtn1Click();
    void SpeedButton1Click();
    void Button1Click();

private:
    bool eventFilter(QObject *o, QEvent *e) override;

    GuardaDataSet m_faturas;      // the shared TabFatura, as found, once the form goes
    GradeDataSet *m_grade = nullptr;
    bool m_mostrado = false;
};
