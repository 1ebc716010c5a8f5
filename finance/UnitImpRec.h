#pragma once
// "R E C I B O": the receipt of one voucher movement, A4 portrait, one band.
#include "platform/Relatorio.h"

#include <QString>

struct ReciboVale {
    double valor = 0;
    QString historico;
    QString data;                  // as typed
    QString funcionario;
};

class TFormImpRec {
public:
    explicit TFormImpRec(const ReciboVale &recibo);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }
};
