#pragma once
// The two quote printouts as fixed-width lines: compact on 40 columns for the mini
// printer, full on 77 for A4. Both quote forms share the layout; the alteration form's
// variant differs in a few places (names cut at 38, the CNPJ on a line of its own, six
// blanks before the price, no signature lines). The amounts are worked out here from
// the lines and the percentage, never taken from the form.
#include "core/Empresa.h"
#include "orders/Orcamentos.h"

#include <QDateTime>
#include <QStringList>

struct DadosImpressaoOrcamento {
    QString numero;            // as the form shows it
    DadosEmpresa empresa;
    QString cliente;
    QDateTime momento;
    QString paga;
    QList<ItemOrcamento> itens;   // in ascending code
    int percentual = 0;
    bool alteracao = false;       // the alteration form's variant
};

QStringList LinhasOrcamentoCompacto(const DadosImpressaoOrcamento &d);
QStringList LinhasOrcamentoCompleto(const DadosImpressaoOrcamento &d);

// The message of a printout that could not be composed or sent.
QString TextoErroRelatorio();   // " Erro ao gerar relatorio "
