#pragma once
// "COMPROVANTE DE DESPESAS": the receipt of one expense, on Letter paper. The caller
// fills the four captions between creation and preview, previews and frees it.
#include "platform/Relatorio.h"

#include <QString>

class QWidget;

class TFormRecQui {
public:
    TFormRecQui();

    Rotulo *QRLabelCaixa;
    Rotulo *QRLabelData;
    Rotulo *QRLabelHistorico;
    Rotulo *QRLabelValor;
    Relatorio QuickRep1;

    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }
};
