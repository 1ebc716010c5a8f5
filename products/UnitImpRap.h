#pragma once
// ".: Estoque Atual - Impressão Rapida :.": the stock of each product up to a date, at
// cost or at sale value, of every group or one; stays open for another run. Its hidden
// Button1 runs the ledger adjustment.
#include "core/DialogoRelatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The ledger adjustment, in one transaction: CONTROLE of every product becomes its
// ledger stock up to ate (0 without rows), and every product gets one ledger row dated
// 01/01/2001, "Acerto. quintor...", that brings its ledger stock to ESTGERAL: an exit
// of CONTROLE - ESTGERAL when that is 0 or more, else an entry of the difference,
// rounded to thousandths. Empty when done, else the database's text (nothing stays).
QString AjustaRazao(const QSqlDatabase &db, const QDate &ate);

class TFormImpRap : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormImpRap(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&Imprimir"

private slots:
    void Button1Click();

private:
    QComboBox *ComboBox1;         // "Grupo / Família"
    QLineEdit *MaskEdit2;         // "Data"
    QLineEdit *MaskEdit1;         // hidden: the day the dialog opened
    OpcoesRelatorio RadioGroup1;  // "| Opção |"
    OpcoesRelatorio RadioGroup3;  // "| Usar valores |"
    OpcoesRelatorio RadioGroup4;  // "| Filtro |"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn3;
    QPushButton *Button1;         // never visible
};
