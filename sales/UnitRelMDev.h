#pragma once
// ".: Relatório de mercadorias devolvidas :.": the returns entered in the returns form
// over a period, for one product or all, in the report preview.
#include "core/DialogoRelatorio.h"

#include <QDate>
#include <QSqlDatabase>

class FonteLinhas;
class QLineEdit;
class QPushButton;

// The "#DevMer" ledger rows dated from inicio to fim (both included), of the code when
// one is given, each with its product's name (empty when the product is gone): the
// fields CODIGO, NOME, DATA, ENTRADA, HISTORICO, NFISCAL, VALOR. false with the
// database's text in erro.
bool LeDevolucoes(QSqlDatabase db, const QDate &inicio, const QDate &fim, const QString &codigo, FonteLinhas &saida,
                  QString *erro = nullptr);

class TFormRelMDev : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormRelMDev(QWidget *parent = nullptr);

    QLineEdit *MaskEdit1;
    QLineEdit *MaskEdit2;
    QLineEdit *Edit1;             // "Cod Produto"
    QPushButton *BitBtn1;         // "&Imprimir"
    QPushButton *BitBtn2;         // "&Retorna"

protected:
    void Imprime() override;

private:
    PeriodoRelatorio m_periodo;
};
