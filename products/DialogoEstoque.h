#pragma once
// The report dialogs of the stock reports: the option rows they share on top of the
// report dialog's base (a date and the cost-centre list; a period and the group list;
// a document number between its caption and its note), their print and return pair,
// and the first steps of printing.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QProgressBar;

class DialogoEstoque : public DialogoRelatorio {
    Q_OBJECT
public:
    using DialogoRelatorio::DialogoRelatorio;

protected:
    // "&Imprimir" (BitBtn2) and "&Retorna" (BitBtn3), last in the dialog.
    void BotoesImprimeRetorna(QPushButton *&imprime, QPushButton *&retorna);

    // A date field (nome, under rotulo) and "Centro de Custo", four-digit groups
    // after "0000 - Todos"; Enter in the date goes to print.
    QLineEdit *DataEGrupo(const char *nome, const QString &rotulo, QComboBox *&grupos);
    // The period "Periodo" (entre between its dates, both with the period's hint),
    // "Grupo / Família" of six-digit groups after "000000-Todos", the choice "Opção"
    // ("Impressora", "Video/Impressora", the second checked) and the progress box.
    void PeriodoEGrupo(const QString &entre, PeriodoRelatorio &periodo, QComboBox *&grupos, OpcoesRelatorio &saida,
                       QProgressBar *&progresso);
    // The chosen output of the report: printed straight away, or previewed.
    template <class R> void ImprimeOuMostra(R &relatorio, const OpcoesRelatorio &saida)
    {
        if (saida.Indice() == 0)
            relatorio.QuickRep1.Print();
        else
            relatorio.Preview(this);
    }

    // A field between its caption and its note, on one line.
    void LinhaComNota(const QString &rotulo, QLineEdit *campo, const QString &nota);
    // Entering a date of the period enables print again.
    void ReabreAoEntrar(const PeriodoRelatorio &periodo);
    // The period's dates checked (false when refused), print disabled and the document
    // number read; one that is not a number is 0, and the field shows "0".
    bool PreparaMovimento(const PeriodoRelatorio &periodo, QLineEdit *campoNota, int &nota);
};
