#pragma once
// Payable titles (PAGARQ) and their movement sheet (PAGFIC): the title as read, the
// confirm of the title form in its three modes, clearing a settlement, deleting a
// title with its own movement rows, and the two searches.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class ListaRegistros;
class QSqlQuery;

// A PAGARQ row as read; absent numbers read as 0 (tem* false), absent dates as invalid.
struct TituloPagar {
    int id = 0;
    QString duplicata;
    bool temCodigo = false;
    int codigo = 0;
    QString nome;
    QDate emissao;
    QDate vencimento;
    QDate baixa;
    double valor = 0;
    double juros = 0;
    bool temTipo = false;
    int tipo = 0;
    QString banco;
    QString obs;
};

// The first title (lowest ID) whose number is exactly this text; false when none, or
// when the read failed, its reason then in erro (empty for a title that is not there).
bool LeTituloPagar(QSqlDatabase db, const QString &duplicata, TituloPagar &titulo, QString *erro = nullptr);
bool LeTituloPagarPorId(QSqlDatabase db, int id, TituloPagar &titulo, QString *erro = nullptr);

// The fields of the title form as typed.
struct CamposPagar {
    QString duplicata;
    QString codigo;
    QString nome;
    QString emissao;          // dd/mm/yy
    QString vencimento;
    QString baixa;
    QString tipo;
    QString banco;
    QString valor;
    QString juros;
    QString obs;
};

enum class ModoPagar {
    Alteracao,                // rewrites the located title
    Novo,                     // inserts a title and its "D" row
    Baixa                     // rewrites the located title and adds a "C" row
};

struct ResultadoPagar {
    bool gravou = false;      // something was written
    QString erro;             // the database's message when it failed (nothing written)
};

// The confirm of the title form. Number, observation, name and bank are written as
// they stand; code, type, value and interest only when they read as numbers, the dates
// only when they read as dates; a field that does not read leaves its column as it
// was. Alteracao and Baixa work on the title with ID localizado and change nothing
// when it is 0 (no title located) or gone; an empty number changes nothing either. A
// look-up of the located title that failed writes nothing and gives its reason in erro.
// The title and its movement row are written together or not at all. With digitadas,
// the columns whose fields were typed over since the located title was shown (if only
// back to the text shown), Alteracao and Baixa write those columns and the number only:
// a NULL nobody typed over stays NULL, and a column another terminal stored meanwhile
// keeps its value unless typed over here.
ResultadoPagar ConfirmaTituloPagar(QSqlDatabase db, ModoPagar modo, int localizado, const CamposPagar &campos,
                                   const QStringList *digitadas = nullptr);

// Sets the settlement date of the located title to the typed date, or empties it
// when the text holds no date. Nothing when id is 0.
ResultadoPagar GravaBaixaPagar(QSqlDatabase db, int id, const QString &texto);

// Deletes the title and the movement rows of its own stored supplier code and number
// (numbers compared trimmed), in one transaction. Rows of other suppliers, and the
// rows of goods entry, which carry no supplier code, stay. Nothing when id is 0.
ResultadoPagar ExcluiTituloPagar(QSqlDatabase db, int id);

// Title search: kind 0 number contains, 1 supplier code equals, 2 name contains;
// status 0 open, 1 settled, 2 all; rows in issue-date order with the columns
// ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR. False when the text does
// not fit the kind (a code that is not a whole number) or the query fails.
bool BuscaTitulosPagar(QSqlQuery &q, int tipo, int status, const QString &texto);

// Titles whose observation contains the text, read into lista: DUPLICATA, OBS,
// VENCIMENTO, VALOR. False with the reason in erro (the rows shown kept) when the read fails.
bool BuscaObsPagar(ListaRegistros &lista, const QSqlDatabase &db, const QString &texto, QString *erro = nullptr);

// Suppliers in name order for the picker, read into lista: CODIGO, NOME, CNPJ. False
// with the reason in erro when the read fails.
bool ListaFornecedores(ListaRegistros &lista, const QSqlDatabase &db, QString *erro = nullptr);
