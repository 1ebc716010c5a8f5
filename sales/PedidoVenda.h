#pragma once
// The open sale in TabPedido: adding a checked line, deleting one by its number,
// merging equal lines before the closing, the sale list and total the screen shows,
// and the texts printed line by line.
#include "core/Empresa.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

struct ProdutoVenda;

class TDataSet;

// What the screen's fields hold when a line is added.
struct EntradaLinha {
    QString codigo;
    QString quantidade;
    QString preco;
    QString legenda;       // the product caption shown
    QString vendedor;
    // The product the screen has already read for this code, if any: spares a second
    // read when the stock is not checked.
    const ProdutoVenda *produto = nullptr;
};

enum class DesfechoLinha {
    Adicionada,
    Nada,                  // empty code, empty quantity or "0"
    ErroQuantidade,        // above 10000 or not a number
    EstoqueInsuficiente,
    SemValor,              // price 0
    SemQuantidade,         // quantity 0
    Falha,                 // the line could not be stored
    NaoLido,               // the product or its stock could not be read (erro); nothing added
};

struct ResultadoLinha {
    DesfechoLinha desfecho = DesfechoLinha::Nada;
    int linha = 0;         // the number given
    QString codigo;        // the code stored
    QString nome;          // the Nome stored
    double quantidade = 0; // stored (rounded up to whole boxes for box products)
    double valor = 0;      // stored (negative on a return)
    QString erro;
};

// Checks and appends one line. verificaEstoque: "S" refuses a quantity above the
// product's ledger stock as it stands now, read with the product in one read-only
// moment (lines already in the sale are not subtracted); a read of either that fails
// adds nothing and says why (NaoLido), never taken for no stock. The line
// takes the number after the highest of linhaPedido and the lines in the sale, and
// linhaPedido becomes it.
ResultadoLinha AdicionaLinha(const QSqlDatabase &db, TDataSet &pedido, const EntradaLinha &e,
                             const QString &verificaEstoque, int &linhaPedido);

// The highest Linha in the sale; 0 when empty.
int MaiorLinha(TDataSet &pedido);

// One line of the sale as read for printing a cancellation.
struct LinhaPedido {
    int linha = 0;
    QString codigo, nome, unidade, zorvi;
    double quantidade = 0, valor = 0;
    int vendedor = 0;
};
QList<LinhaPedido> LinhasDoPedido(TDataSet &pedido);

// Deletes the first line with that number; false (and nothing deleted) when no line
// has it. apagada gets the deleted line.
bool ExcluiLinha(TDataSet &pedido, int linha, LinhaPedido *apagada = nullptr);

// Equal lines (same Codigo and Nome, same Valor) become one with the summed quantity,
// keeping the number and salesperson of the first.
void JuntaLinhasIguais(TDataSet &pedido);

// Sum of Quantidade x Valor; with db, each service-order line adds its parts and
// services as well (QUANT x VALOR).
double TotalPedido(TDataSet &pedido, const QSqlDatabase &db = QSqlDatabase());

// The sale list: the four header lines, then one line per sale line. The add-line
// rebuild writes quantities "0.###" right-aligned; the others as plain text. With db a
// service-order line is followed by its "Produtos " and "Servicos " blocks.
enum class ColunaQuantidade { Adicao, Texto };
QStringList CabecalhoLista();
// total, when given, receives the sale's total (TotalPedido) from the same reads.
QStringList ListaPedido(TDataSet &pedido, ColunaQuantidade coluna, const QSqlDatabase &db = QSqlDatabase(),
                        double *total = nullptr);
struct ItensOrdem;
// The list lines of one sale line (a service order takes its header, its blocks when
// given, and an empty line).
QStringList LinhaLista(const LinhaPedido &l, ColunaQuantidade coluna, const ItensOrdem *ordem = nullptr);
QString TextoTotal(double total);      // FormataNumeroDireita("0.00", 12, total)

// Item-by-item printing: the header of a sale's first line, an added line, a cancelled one.
struct CabecalhoCupom {
    DadosEmpresa empresa;
    QString cliente;       // what the operator typed
    int caixa = 0;
    int numerador = 0;     // NUMERADOR of the open session's CONTDATA row
    double terminal = 0;
    QString dataHora;      // "dd/mm/yy-hh:nn:ss"
};
QStringList TextoCabecalhoItem(const CabecalhoCupom &c);
QStringList TextoItemAdicionado(const QString &legenda, bool devolucao, double preco, double quantidade);
QStringList TextoItemCancelado(const LinhaPedido &l);
