#pragma once
// Product labels: the products of a code range, the label tables the dialogs build
// (sheets of four across, the page of fifteen rows, the roll of three across, the
// simple labels of five across), the barcode a label code prints as, and the two
// layout files etiqueta1.INI and etiqueta2.INI.
#include "platform/RelatorioBarras.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class FonteLinhas;

// ---- Products ----

struct ProdutoEtiqueta {
    QString codigo;
    QString nome;
    QVariant valor;          // VALOR, the first sale price; null when empty
    QString marca;
};

// The products whose code lies between de and ate (both included, text order), in code
// order, in one bound statement. Empty with erro set when the read fails.
QList<ProdutoEtiqueta> ProdutosDaFaixa(const QSqlDatabase &db, const QString &de, const QString &ate,
                                       QString *erro = nullptr);
// The first and the last product code in code order (empty texts for an empty table).
// These reads set erro, when given, to the reason of a read that failed.
QPair<QString, QString> FaixaDeCodigos(const QSqlDatabase &db, QString *erro = nullptr);
// The company name of the company row (EMPRESA.EMPRESA).
QString EmpresaDaTabela(const QSqlDatabase &db, QString *erro = nullptr);
// The product of exactly that code.
std::optional<ProdutoEtiqueta> ProdutoDoCodigo(const QSqlDatabase &db, const QString &codigo, QString *erro = nullptr);

// ---- The label table: one record per printed row, five slots ----

struct SlotEtiqueta {
    QString codigo;          // 14
    QString nome;            // 25
    QString preco;           // 15, the price text of the slot
};
using LinhaEtiquetas = std::array<SlotEtiqueta, 5>;

// Columns Cod1, nom1, Cus1 ... Cod5, Nom5, Cus5.
QStringList CamposEtiquetas();
void CarregaEtiquetas(FonteLinhas &tabela, const QList<LinhaEtiquetas> &linhas);

// The price text of a sheet label: empty without price, else VALOR with two decimals,
// a blank and the brand, cut to 15 characters.
QString PrecoEtiqueta(const ProdutoEtiqueta &p, bool semPreco);

// The sheet of four across. copias is the copies item index (0 "01 de cada": single
// mode); porLinha the labels-per-row index (0 for one, 3 for four).
QList<LinhaEtiquetas> MontaEtiquetas(const QList<ProdutoEtiqueta> &produtos, int copias, int porLinha, bool semPreco);

// The page form: one record per typed line, four slots of the product of that code,
// or an empty record for an empty line or an unknown code; none, erro set, when a read fails.
QList<LinhaEtiquetas> MontaPagina(const QSqlDatabase &db, const QStringList &linhas, QString *erro = nullptr);

// The simple labels: five consecutive products per record, the last one repeated when
// the range runs out; the price as plain text.
QList<LinhaEtiquetas> MontaSimples(const QList<ProdutoEtiqueta> &produtos);

// ---- Roll labels: three across ----

struct EtiquetaRolo {
    QString nome;
    double valor = 0;
    QString codigo;
};
using LinhaRolo = std::array<EtiquetaRolo, 3>;

// copias labels of each product in code order, three per row, the last label repeated
// to fill the last row.
QList<LinhaRolo> MontaRolo(const QList<ProdutoEtiqueta> &produtos, int copias);
// Columns Nome, Valor, Codigo, Nome1, Valor1, Codigo1, Nome2, Valor2, Codigo2.
QStringList CamposRolo();
void CarregaRolo(FonteLinhas &tabela, const QList<LinhaRolo> &linhas);

// The copies box of the roll dialog on confirming: a whole number written back as it
// reads, anything else "1".
QString NormalizaCopias(const QString &texto);

// ---- Barcodes ----

// What a label code prints as: a trimmed code of exactly 13 characters that reads as a
// number is EAN-13 of its 13 digits; any other code is alternativo of the trimmed code.
struct CodigoBarras {
    TipoBarras tipo;
    QString dados;
};
CodigoBarras BarrasDaEtiqueta(const QString &codigo, TipoBarras alternativo);
// The module that keeps the symbol inside a box of that width: 1 report pixel, less
// when the symbol would not fit.
double ModuloNaLargura(const CodigoBarras &c, double largura);

// ---- Layout files ----

// etiqueta1.INI as a sheet applies it: row height, the four column lefts (pixels), the
// top margin (millimetres) and the text size (points).
struct LayoutFolha {
    int altura;
    int esquerda[4];
    int topo;
    int fonte;
};
// The barcode sheet: its "missing" values without the file, its "bad" value for each
// line that is missing or not a whole number.
LayoutFolha LeLayoutEtiqBar();
// The page sheet: the same values whether the file or a line is missing or bad.
LayoutFolha LeLayoutEtiqBar3();

// etiqueta2.INI as the simple labels apply it: row height, five column lefts, top margin.
struct LayoutSimples {
    int altura;
    int esquerda[5];
    int topo;
};
LayoutSimples LeLayoutSimples();

// The room a column's Code 39 text keeps to: up to the next column's left edge (the
// last column: up to the page's usable width), less a quiet margin; 0 (no bound) when
// the layout leaves no room.
double LarguraDaColuna(const int *esquerdas, int colunas, int coluna, double larguraUtil);

// The layout editors: the box texts of a file on opening (the defaults, replaced by the
// file's lines in order). curto is set when the file exists with fewer lines than boxes.
QStringList LeEditorEtiqueta(const QString &arquivo, const QStringList &padroes, bool *curto = nullptr);
bool GravaEditorEtiqueta(const QString &arquivo, const QStringList &textos, QString *erro = nullptr);
QStringList PadroesEtiqueta1();   // 64, 30, 213, 385, 565, 11, 22, 6
QStringList PadroesEtiqueta2();   // 80, 1, 150, 300, 450, 600, 534, 640, 12
QString ArquivoEtiqueta1();
QString ArquivoEtiqueta2();
