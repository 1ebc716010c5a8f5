#pragma once
// "Relatorio de Saida" (the 50 best sellers of a period): the report for an ink-jet or
// laser printer, or a 40-column text printout sent where the receipt settings say.
#include "core/DialogoRelatorio.h"
#include "core/UnitBiblioteca.h"

class QProgressBar;
class QPushButton;
class FonteLinhas;

// The 40-column printout of the ranked rows (Codigo, Quan, Nome): the company's name,
// address and city with its state, centred; a rule of 39 "="; "Codigo        Quant Nome";
// the rule; one line per row (the code in 14 columns, the quantity in 5, the name),
// cut to 40; the rule.
void ComposListaMaisVendidos(TTextoImpressao &buffer, FonteLinhas &rela, const QString &empresa,
                             const QString &endereco, const QString &cidade, const QString &estado);

class TFormRelSaiABC : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormRelSaiABC(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "&J Imprimir J.Tinta"

private slots:
    void BitBtn1Click();          // "&M Imprimir Matricial"

private:
    bool LeDatas(QDate &inicio, QDate &fim);

    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn3;
    TTextoImpressao impzorvi;
};
