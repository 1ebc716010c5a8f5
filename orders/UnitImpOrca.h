#pragma once
// The full quote printout of the new-quote form on A4: one detail band per line of the
// text, in a fixed-pitch font, over the form's in-memory `orca` rows (linha, texto).
#include "platform/Relatorio.h"

#include <QStringList>

class QWidget;

class TFormImpOrca {
public:
    explicit TFormImpOrca(QWidget *pai = nullptr);
    virtual ~TFormImpOrca() = default;

    // The printout's lines become the rows, numbered from 0.
    void Carrega(const QStringList &linhas);
    void Preview() { QuickRep1.Preview(m_pai); }

    Relatorio QuickRep1;

protected:
    QWidget *m_pai;
    FonteLinhas orca;
};
