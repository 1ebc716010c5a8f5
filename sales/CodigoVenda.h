#pragma once
// What the sale screen's code field holds: the product lookup "0", a quantity before
// "*", scale labels, kits "/", service orders "\", returns "DEV#" and product codes;
// the product it names with its price in the chosen table; and the rounding of
// quantities sold by the box.
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The scale-label layout: line 0 of setiqbal.INI as stored (untrimmed); existe false
// when the file is missing.
struct LayoutEtiqueta {
    bool existe = false;
    QString linha;
    static LayoutEtiqueta Le();
};

// A 13-character label beginning with "2": the product code as cut (positions 2 to 5,
// 6 or 7 by the layout) and the value of positions 8 to 12, always those.
struct CodigoBalanca {
    bool valido = false;
    QString produto;      // as cut, not padded
    int valor = 0;        // cents or grams
    bool peso = false;    // the value is a weight in grams
};
bool EhEtiquetaBalanca(const QString &codigo);
CodigoBalanca LeCodigoBalanca(const QString &codigo, const LayoutEtiqueta &layout);


enum class TipoCodigo { Vazio, Busca, Produto, Balanca, OrdemServico, Devolucao, Kit };

// The code field and the quantity field read as the screen reads them when the code
// field is left, before any lookup.
struct CodigoLido {
    TipoCodigo tipo = TipoCodigo::Vazio;
    QString codigo;        // what the code field shows afterwards
    QString quantidade;    // what the quantity field shows afterwards
    QString chave;         // the code looked up: product, kit, order number or returned product
};
CodigoLido ClassificaCodigo(const QString &codigo, const QString &quantidade);

// The price tables of the screen: 0 VALOR ("Varejo"), 1 VALOR1, 2 VALOR2.
QString ColunaPreco(int tabela);

struct ProdutoVenda {
    bool achado = false;
    QString codigo;        // as stored
    QString nome;
    QString unidade;
    QString balanca;
    double caixa = 0;      // quantity per box
    bool temPreco = false; // the chosen price column holds a value
    double preco = 0;      // of the chosen table
    double valor = 0;      // VALOR, the scale labels' price
    QString erro;          // the database's text on a failure
};
ProdutoVenda LeProdutoVenda(const QSqlDatabase &db, const QString &codigo, int tabela);

// The outcome of a code read against the database: the fields as they stand after it.
struct EntradaCodigo {
    CodigoLido lido;
    ProdutoVenda produto;
    bool achado = false;   // product, kit or label product exists
    QString codigo;        // code field
    QString quantidade;    // quantity field
    QString preco;         // price field ("0.00")
    QString legenda;       // product caption (first 30 characters of the name)
    bool semPreco = false; // the product's price could not be read
    bool adicionaJa = false;   // a scale label with a price: the line goes in at once
};
// Resolves a classified code (not the lookup "0"). Service orders are never found
// here; the order billing of the service-order forms will read them.
EntradaCodigo ResolveCodigo(const QSqlDatabase &db, const CodigoLido &lido, int tabela,
                            const LayoutEtiqueta &layout);

// The search list while typing: the first 100 products whose name begins with the text,
// by name (one indexed range). ok false on a database failure.
struct NomeProduto { QString codigo; QString nome; };
QList<NomeProduto> ProdutosPorNome(const QSqlDatabase &db, const QString &inicio, bool *ok = nullptr);

// Rounding up to whole boxes, in thousandths so that no binary fraction decides a box.
struct ArredondaCaixa {
    bool arredondou = false;
    qint64 caixas = 0;
    double quantidade = 0; // caixas x quantity per box
};
ArredondaCaixa ArredondaParaCaixas(double quantidade, double porCaixa);
// The notice the screen shows after rounding.
QString MensagemCaixas(double porCaixa, double quantidade, qint64 caixas);
