#pragma once
// "Controle de Estoque - Estoque ": each product's ledger stock up to a date, valued at
// cost or at sale price, by group (every group) or by name (one group), with the stock
// and value of each group and the value overall.
#include "platform/Relatorio.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>

struct PedidoEstoqueData {
    QDate data;
    int grupo = 0;                          // 0: every group
    bool venda = true;                      // value at VALOR instead of CUSTO
    enum Filtro { Negativo, Positivo, Todos } filtro = Todos;
};

class LinhasEstoqueNaData;

// The rows of rela: CODIGO, REFERENCIA, NOME, COR, NUMERO, ESTOQUE, CUSTO, CLASSE (text).
// A ledger code that reads as a number is looked up with six digits (123 as 000123);
// codes without a product, and products without a name, are left out. false with the
// database's text.
bool LeEstoqueNaData(const QSqlDatabase &db, const PedidoEstoqueData &pedido, LinhasEstoqueNaData &rela,
                     QString *erro = nullptr);

// The statement of the catalogue the stock listing reads: only what it lists.
extern const char *const kCatalogoEstoque;

// rela as the stock listing keeps it: per row a product of one read of the catalogue,
// whose texts lie one after another in a single buffer, and its stock; a value is made
// when the report asks for it. Copies share the rows and walk them on their own.
class LinhasEstoqueNaData : public FonteDados {
public:
    LinhasEstoqueNaData();
    int quantidade() const;
    bool primeiro() override;
    bool proximo() override;
    bool fim() const override;
    QVariant valor(const QString &campo) const override;

    struct Dados;

private:
    friend bool LeEstoqueNaData(const QSqlDatabase &, const PedidoEstoqueData &, LinhasEstoqueNaData &, QString *);
    std::shared_ptr<const Dados> m_dados;
    qsizetype m_atual = 0;
};

class TFormRapQui {
public:
    // data: the date printed in the header; venda: the value column's heading "VENDA".
    TFormRapQui(const LinhasEstoqueNaData &rela, const QString &data, bool venda, const QHash<int, QString> &grupos);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    LinhasEstoqueNaData m_rela;
    QHash<int, QString> m_grupos;
};
