#pragma once
// The title listings of receivables and payables on one frame: each listing is a
// description (source table, period column, conditions, order, group, captions, how
// its dates print); one function reads its rows and one report lays them out, with a
// "TOTAL DO DIA" per group and a "TOTAL GERAL". The interest listing of open
// receivables rides the same frame with its day count and interest columns.
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

enum class Listagem {
    RecBaixa,       // receivables settled in a period
    RecPeriodo,     // receivables by issue or due period
    RecEmi,         // receivables issued
    RecPorCli,      // receivables per customer
    RecJuros,       // open receivables with interest
    PagBaixa,       // payables settled
    PagEmi,         // payables issued
    PagPeriodo,     // payables by due period
    PagPorFor,      // payables per supplier
};

// How a date column prints when the row has no date.
enum class DataVazia { Nada, Barras, BarraCurta };

struct MembroListagem {
    const char *tabela;             // RECARQ or PAGARQ
    QString titulo;                 // the report's title
    QString colunaNome;             // "CLIENTE" or "FORNECEDOR"
    const char *periodo;            // column the period limits; nullptr: by the chosen order
    const char *ordem;              // order; nullptr: by the chosen order
    const char *grupo;              // column the groups break on
    QString rotuloGrupo;            // group header caption
    bool porCliente = false;        // group header "Cliente", the code and NOME
    bool vendedor = false;          // the code is a salesperson
    bool formaPagamento = false;    // the payment-method prefix applies
    bool situacao = false;          // the open / settled / all choice applies
    bool codigoTitular = false;     // the code is the customer or supplier (0: all)
    bool somenteComCodigo = false;  // with code 0, only titles with a customer code
    bool nomeDoFornecedor = false;  // the name comes from FORNECEDOR
    bool tipoBaixa = false;         // the settlement-type choice applies
    bool emitidas = false;          // period line "EMITIDA NO PERIODO DE "
    bool horaNaEmissao = false;     // issue column: the sale's HORA when there is one
    DataVazia vazia = DataVazia::Barras;
    DataVazia vaziaEmissao = DataVazia::Barras;
};

const MembroListagem &Membro(Listagem l);

struct FiltroListagem {
    QDate inicio, fim;
    int codigo = 0;                 // salesperson, customer or supplier; 0: all
    QString forma;                  // payment-method code, two digits; empty: all
    int situacao = 2;               // 0 open, 1 settled, 2 all
    bool porVencimento = false;     // the order choice "Vencimento" (else "Emissão")
    int tipo = -1;                  // settlement type; -1: all
    double taxa = 0;                // interest listing: daily rate in percent
    QDate hoje;                     // interest listing: the day the days are counted to
};

// The listing's rows: DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS,
// TIPO, HORA, and for the interest listing DIAS and the computed interest in JUROS.
// False with the database's message when the query fails.
bool LeListagem(QSqlDatabase db, Listagem l, const FiltroListagem &f, FonteLinhas &linhas, QString *erro = nullptr);
// The statement LeListagem runs for l and f, its values in valores.
QString ComandoListagem(Listagem l, const FiltroListagem &f, QVariantList &valores);

// Whole days from the due date to hoje (negative before it) and the simple interest
// on the balance for them; nothing is charged before the due date.
struct JurosListagem {
    int dias = 0;
    double juros = 0;
};
JurosListagem JurosDoTitulo(double valor, const QDate &vencimento, double taxa, const QDate &hoje);

// The shortest text of a rate ("0,33", "1", "0,5").
QString TextoTaxa(double taxa);

// The report form of a listing.
class RelatorioListagem {
public:
    // periodo: the two dates as typed; extras: lines printed under the period (the
    // interest listing's base date and rate).
    RelatorioListagem(Listagem l, const FonteLinhas &linhas, const QString &empresa, const QString &inicio,
                      const QString &fim, const QStringList &extras = {});

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    void MontaCabecalho(const MembroListagem &m, const QString &empresa, const QString &inicio, const QString &fim,
                        const QStringList &extras);
    void MontaColunas(const MembroListagem &m, bool juros);
    Banda *MontaGrupo(const MembroListagem &m);
    void MontaDetalhe(const MembroListagem &m, bool juros);
    void MontaTotais(Banda *grupo, bool juros);

    FonteLinhas m_linhas;
};
