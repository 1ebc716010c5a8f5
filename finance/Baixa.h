#pragma once
// Settling receivable titles: the interest suggested for an overdue title, one title
// paid in full or in part, and several titles of one customer paid with one amount.
// A title is only settled while it is still as it was read, so two terminals paying
// the same title never both count the money.
#include "core/Empresa.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// ---- Daily interest rate: Juros.INI in the maker folder ----

// Line 0 as typed ("0,33" when the file or the line is missing).
QString LeTaxaJuros();
// Rewrites the file with the text unchanged, as one line.
bool GravaTaxaJuros(const QString &texto, QString *erro = nullptr);

struct CalculoJuros {
    int dias = 0;             // days overdue; 0 when not overdue or without a due date
    double taxaTotal = 0;     // daily rate x days, in percent
    double juros = 0;         // simple interest on the open balance
};

// Interest suggested for an open balance due on vencimento, seen on hoje.
CalculoJuros CalculaJuros(double saldo, const QDate &vencimento, double taxaDia, const QDate &hoje);

// The three labels of the interest panel ("  10 D/Venc.", "Tx total    3,30%", "        6,60").
struct TextosJuros {
    QString dias;
    QString taxa;
    QString juros;
};
TextosJuros TextosPainelJuros(const CalculoJuros &c);

// ---- One title ----

// A RECARQ row as read; absent numbers read as 0, absent dates as invalid.
struct Titulo {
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
    double valor1 = 0;
    double valor2 = 0;
    double valor3 = 0;
    int tipo = 0;
    QString banco;
    int vendedor = 0;
    int terminal = 0;
    int caixa = 0;
    int nfiscal = 0;
    int caixaBaixa = 0;
    int terminalBaixa = 0;
};

// The first title with exactly this number; false when there is none, or when the read
// failed, its reason then in erro (empty for a title that is not there).
bool LeTitulo(QSqlDatabase db, const QString &duplicata, Titulo &titulo, QString *erro = nullptr);
bool LeTituloPorId(QSqlDatabase db, int id, Titulo &titulo);

// A sale title takes its first value from its balance the first time it is confirmed.
bool FixaValorInicial(QSqlDatabase db, int id);

struct Pagamento {
    QDate data;               // settlement date
    double pago = 0;          // amount paid ("Valor")
    double juros = 0;         // interest charged, negative for a discount
    int caixa = 0;            // the paying terminal's open cash session
    int terminal = 0;         // the paying terminal
};

enum class EstadoBaixa { Quitado, Parcial, JaBaixado, Falhou };

struct ResultadoBaixa {
    EstadoBaixa estado = EstadoBaixa::Falhou;
    QString erro;             // the database's message when it failed
};

// Pays the title as it was read: in full when the amount equals the open balance to
// the cent, otherwise in part (the balance becomes the first value less all payments).
// Settled elsewhere or paid meanwhile by another terminal: JaBaixado, nothing written.
ResultadoBaixa BaixaTitulo(QSqlDatabase db, const Titulo &lido, const Pagamento &pagamento);

// The payment receipt "RECIBO DE PAGAMENTO" of one title, 33-sign rules; the terminal
// comes from the session, the time from the clock.
struct DadosRecibo {
    QString cliente;          // text of the field "Cliente"
    QString duplicata;
    QString emissao;          // texts of the date fields as shown
    QString vencimento;
    QString pagamento;
    double pago = 0;
    double juros = 0;
    int caixa = 0;
    DadosEmpresa empresa;
};
QStringList ReciboPagamento(const DadosRecibo &d);

// ---- Several titles of one customer ----

struct TituloLote {
    int id = 0;
    QString duplicata;
    QString cliente;          // the title's NOME cut to 30
    QDate emissao;
    QDate vencimento;
    double valor = 0;         // open balance as listed
    double valor2 = 0;        // paid so far as listed
    bool marcado = false;
};

// The open titles of a customer, in the order they were made.
QList<TituloLote> TitulosEmAberto(QSqlDatabase db, int codigo);

// The total of the marked titles, in cents.
qint64 TotalMarcado(const QList<TituloLote> &titulos);

// The checks made before a batch is settled; the messages to show, in order
// (empty when it may go on). The amount is compared with the total in cents.
QStringList ConfereLote(const QString &data, const QString &recebido, qint64 totalCentavos);

struct ResultadoLote {
    QList<TituloLote> baixados;    // settled now, in list order
    QList<TituloLote> ignorados;   // already settled or paid meanwhile elsewhere
    qint64 jurosCentavos = 0;      // amount received less the marked total
    QString erro;                  // a failure that stopped the batch
};

// Settles every marked title for its listed balance; the amount received above the
// marked total is the interest of the last title settled, the others get none.
ResultadoLote BaixaLote(QSqlDatabase db, const QList<TituloLote> &titulos, const QDate &data, double recebido,
                        int caixa, int terminal);

// The receipt of a batch, 39-sign rules, centred on 40 columns.
struct DadosReciboLote {
    QString nomeTitulo;            // NOME of the last settled title
    bool temCliente = false;       // the customer's row was found
    QString nome, endereco, cidade, estado, fone;
    QList<TituloLote> titulos;     // the settled titles
    QDate pagamento;
    double recebido = 0;
    double juros = 0;
    int caixa = 0;
    DadosEmpresa empresa;
};
QStringList ReciboLote(const DadosReciboLote &d);

// The message listing the titles a batch skipped.
QString TextoIgnorados(const QList<TituloLote> &ignorados);

// Shown when another terminal settled the title first.
extern const QString TituloJaBaixado;   // "|          Titulo ja Baixado             |"
