#pragma once
// What the stock reports share: one read of the products keyed by code, the ledger
// summed per code in one grouped statement (stock up to a date counts the rows from
// 01/01/2001 on; the totals kept per code beside the ledger spare it the rows inside
// the span), the group lists of their dialogs, the progress bar rule and the page
// header with the company block. The figures of a run live in memory: no report
// writes them into PRODUTOS.
#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

class Banda;
class FonteDados;
class Rotulo;
class Soma;
class QComboBox;
class QProgressBar;
class QVBoxLayout;
class QWidget;
struct PeriodoRelatorio;
class Relatorio;
struct TextosEmpresa;

// The first day any stock figure counts.
QDate InicioDoEstoque();

struct ProdutoRelatorio {
    QString codigo, nome, referencia, unidade, cor, numero, marca;
    int classe = 0, fornecedor = 0;
    double valor = 0, valor1 = 0, valor2 = 0, custo = 0, medio = 0;
    QVariant minimo;              // null when the product has none
    QDate validade;
};

// Every product, keyed by code; a code held twice keeps its product of the lowest ID.
struct Catalogo {
    QVector<ProdutoRelatorio> produtos;
    QHash<QString, int> porCodigo;
    const ProdutoRelatorio *busca(const QString &codigo) const;
};
bool LeCatalogo(const QSqlDatabase &db, Catalogo &c, QString *erro = nullptr);

// The ledger of one code: the stock before the period and the period's entries and exits.
struct SomaRazao {
    QString codigo;               // as stored
    double abertura = 0, entrada = 0, saida = 0;
    int linhasPeriodo = 0;        // rows dated inside the period (SomaRazaoPeriodo)
};
Q_DECLARE_TYPEINFO(SomaRazao, Q_RELOCATABLE_TYPE);

// The bare grouped statement over the ledger up to a day (the date bounds bound in that
// order), for the benchmark's floor.
extern const char *const kSomaAte;
// Per code, in code order: the entries and exits from 01/01/2001 to ate; codes with no
// row in that span are absent. Sums come rounded to thousandths.
bool SomaRazaoAte(const QSqlDatabase &db, const QDate &ate, QVector<SomaRazao> &somas, QString *erro = nullptr);
// The same rows handed to cada as they are read, in one SomaRazao reused from row to row
// (a copy keeps its own code).
bool PercorreRazaoAte(const QSqlDatabase &db, const QDate &ate, const std::function<void(const SomaRazao &)> &cada,
                      QString *erro = nullptr);
// Per code, in code order: abertura over 01/01/2001 .. the day before inicio, entrada and
// saida over inicio .. fim; both in one statement. Codes with no row in either span are
// absent. Sums come rounded to thousandths.
bool SomaRazaoPeriodo(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, QVector<SomaRazao> &somas,
                      QString *erro = nullptr);
// Per code, the stock up to ate where it is not 0 (entrada holds it): the stock kept
// beside the ledger less the rows dated after ate, before 01/01/2001 or not dated, so
// that only those rows are read. Codes whose stock up to ate is 0 may be absent.
bool SaldoNaoNuloAte(const QSqlDatabase &db, const QDate &ate, QVector<SomaRazao> &somas, QString *erro = nullptr);
// The stock of every date per code (entrada holds it), from the stock kept beside the ledger.
bool SaldoTodasDatas(const QSqlDatabase &db, QVector<SomaRazao> &somas, QString *erro = nullptr);

// The groups of TIPOS in a dialog's list: todos first, then each group's code with
// digitos digits, separador and its name; by code, or in table order.
void PreencheGrupos(QComboBox *lista, const QSqlDatabase &db, const QString &todos, int digitos,
                    const QString &separador, bool ordemDaTabela = false);
// A dialog's list of groups (ComboBox1), filled by PreencheGrupos once connected.
QComboBox *ListaDeGrupos(QWidget *pai, const QString &todos, int digitos, const QString &separador,
                         bool ordemDaTabela = false);
// The "Progresso" box of a long report, added to corpo; its bar is ProgressBar1.
QProgressBar *CaixaDeProgresso(QWidget *pai, QVBoxLayout *corpo);
// Whether both dates of p read as dates; otherwise says which does not and puts the
// focus back on the first.
bool DatasDoPeriodo(QWidget *pai, const PeriodoRelatorio &p);
// The group an entry names: its first digitos characters as a number; 0 (every group)
// when they do not read as one.
int GrupoDaLista(const QString &item, int digitos);
// The names of the groups by code.
QHash<int, QString> NomesGrupos(const QSqlDatabase &db);

// The bar's position for row registro (from 1) of total: the percentage done; -1 when
// it cannot be worked out (a single row), and the bar stays as it is.
int PosicaoProgresso(int registro, int total);

// The four-line hint of the print buttons.
QString DicaImprimir();
// The three-line hint of the period fields of the balances.
QString DicaPeriodo();

// The page header of a stock report: the title in bold and the company block under it
// (captions EMPRESA, ENDEREÇO, CIDADE, ESTADO, CNPJ). Lines a member adds start at
// LinhaLivre.
constexpr double LinhaLivre = 96;
Banda *CabecalhoEstoque(Relatorio &r, const QString &titulo, const TextosEmpresa &empresa, double altura);

// A label whose box, largura wide, ends at direita, its text right-aligned.
Rotulo *RotuloADireita(Banda *banda, double direita, double y, double largura, const QString &texto = {});
// A sum of campo (or of a value worked out per row) the same way, with its mask.
Soma *SomaADireita(Banda *banda, double direita, double y, double largura, const QString &campo,
                   const QString &mascara);
Soma *SomaADireita(Banda *banda, double direita, double y, double largura,
                   std::function<double(const FonteDados &)> valor, const QString &mascara);

// The columns of the period and monthly balance sheets, and their headings band.
struct ColunasBalanco {
    static constexpr double nome = 75, fornecedor = 300, anterior = 370, entrada = 435, saida = 500, atual = 565,
                            custo = 630;
    static void Cabecalho(Relatorio &r, double fim);
};
