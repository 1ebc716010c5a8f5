#pragma once
// "Reimpressão do Cupom de Venda": the sale report of one closed sale, over the shared
// ledger dataset filtered to the sale's rows. The receivables and cheques forms open it
// to show the sale behind a title or a cheque: they hand it the sale's terminal, session
// and number and the customer name to show ("terminal", "caixa", "nfiscal", "cliente";
// the same names as dynamic properties are read too), and may hand the text of the
// "Cupom" caption ("cupom"; the sale number otherwise). A sale number handed as a text
// that is not a whole number names no sale: "Venda Não Localizada", no report. When it
// shows it previews the report and closes; the ledger dataset is then unfiltered, and
// the datasets it opened are closed again.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"
#include "platform/Relatorio.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <memory>

class FonteTabela;

class TFormReImpCupom : public Formulario {
    Q_OBJECT
public:
    explicit TFormReImpCupom(QWidget *parent = nullptr);
    ~TFormReImpCupom() override;
    void Recebe(const QVariantMap &valores) override;
    void done(int r) override;

    // The report as it stands after the captions are filled (tests render it).
    Relatorio QuickRep1;
    Rotulo *QRLabelData, *QRLabelTerminal, *QRLabelCaixa, *QRLabelCupom, *QRLabelCliente;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void mostra();
    QVariant valor(const char *nome) const;

    GuardasDataSet m_tabelas;
    std::unique_ptr<FonteTabela> m_linhas;   // the filtered ledger rows
    QVariantMap m_valores;
    QHash<QString, QString> m_nomes;   // the lines' product names, read before the receipt is shown
    bool m_mostrado = false;
};
