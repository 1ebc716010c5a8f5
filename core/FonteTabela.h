#pragma once
// Rows of a shared dataset for the banded reports: the report walks the dataset in
// its order and filter, a page at a time, from its first row. The dataset is the
// caller's; it stays open, on the last row walked.
#include "platform/FonteDados.h"

class TDataSet;

class FonteTabela : public FonteDados {
public:
    explicit FonteTabela(TDataSet &tabela) : m_tabela(tabela) {}
    bool primeiro() override;
    bool proximo() override;
    bool fim() const override;
    QVariant valor(const QString &campo) const override;

private:
    TDataSet &m_tabela;
    bool m_fim = true;
};
