#pragma once
// The cash-closing figures of one session (session number and terminal): sales per
// payment method, expenses and sale discounts, settled titles, withdrawals and
// reinforcements, returns, sales per salesperson, the product summary, and the local
// opening float and messages. Read once into memory; the printouts are composed from
// that, so another closing run meanwhile cannot change what one run prints.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// "1- Rel. Resumido 40 colunas", "2- Rel. Completo 80 colunas ", "3- Rel. Completo 40 Colunas"
enum class TipoFechamento { Resumido40 = 0, Completo80 = 1, Completo40 = 2 };

struct MetodoFechamento {
    qint64 id = 0;
    int cd = 0;
    QString nome;
    double valor = 0;          // the session's titles on this method
};

struct VendedorFechamento {
    qint64 id = 0;
    int codigo = 0;
    QString nome;
    int vendas = 0;
};

struct DespesaFechamento {
    QDate data;
    QString historico;
    double valor = 0;
    bool desconto = false;     // a sale discount ("Desconto Cupo...")
};

struct MovimentoFechamento {
    QString dc;                // "1" withdrawal, any other reinforcement
    QString historico;
    double valor = 0;
};

struct TituloFechamento {
    QString duplicata;
    QDate vencimento;
    QString nome;
    double valor = 0;          // the settled amount: VALOR3 (or VALOR) + JUROS
};

struct ProdutoFechamento {
    QString codigo;
    QString produto;
    double quant = 0;
    double valor = 0;
};

// A sale line of the session as the 80-column report lists it.
struct LinhaVendaFechamento {
    qint64 nfiscal = 0;
    QString codigo;
    QString nome;              // product name, or the line's text for an unknown product
    int vendedor = 0;
    double saida = 0;
    double valor = 0;          // unit price
    double precoProduto = 0;   // 0 when the product is not found
};

struct DadosFechamento {
    int caixa = 0;
    int terminal = 0;
    QString terminalTexto;     // the terminal field as typed
    TipoFechamento tipo = TipoFechamento::Resumido40;
    QString dataSessao;        // date of the session's first sale line; empty without one

    // This workstation's own session row; empty and 0 for another terminal's session.
    double abertura = 0;
    QString operador, mensagem1, mensagem2;

    QList<MetodoFechamento> metodos;       // every method, in the table's order
    QList<VendedorFechamento> vendedores;  // every employee, by code (40 columns only)
    QList<DespesaFechamento> despesas;     // expenses and discounts
    QList<MovimentoFechamento> movimentos;
    QList<TituloFechamento> baixados;
    QList<ProdutoFechamento> produtos;     // kind 3 only, by code
    QList<LinhaVendaFechamento> linhas;    // kind 2 only

    double totalVenda = 0;      // 40 columns: every method; 80 columns: those above 0
    double aVista = 0;          // method CD 1
    double totalDespesas = 0;   // discounts left out
    double totalDescontos = 0;
    double totalBaixados = 0;
    double sangrias = 0, reforcos = 0;
    double devolucoes = 0;      // absolute value of the returned goods

    double totalGeral() const { return totalVenda + totalBaixados - totalDespesas; }
    double paraDeposito() const { return aVista + totalBaixados - totalDespesas + reforcos - sangrias; }
};

// Reads the session's figures. terminalLocal is this workstation's terminal: only for
// it are the float, operator and messages of the local database taken. false with the
// database's message when a statement fails.
bool LeFechamento(QSqlDatabase &db, QSqlDatabase &local, int caixa, int terminal, const QString &terminalTexto,
                  TipoFechamento tipo, int terminalLocal, DadosFechamento &d, QString *erro = nullptr);

// Writes the work columns FORMAPAGA.VALOR and VENDEDOR.VALOR from the figures read (0 on
// every row, then the totals); a row that cannot be written is skipped.
void GravaColunasTrabalho(QSqlDatabase &db, const DadosFechamento &d);

// The 40-column text ("MOVIMENTO DO CAIXA - NAO FISCAL"), emitted at the given moment.
QStringList LinhasFechamento40(const DadosFechamento &d, const QString &nomeEmpresa, const QString &endereco,
                               const QString &cidade, const QString &estado, const QDateTime &emissao);
