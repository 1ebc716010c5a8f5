#pragma once
// Service orders without their windows: the status texts, opening a number, reading
// and saving an order, moving between orders, its service and part lines with their
// totals, deleting it with its lines, the search over the orders read, the service
// report's rows, and the two settings files (equipment captions, warranty text).
// An order's lines carry its number as decimal text without leading zeros.
#include "core/Lido.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// ---- Status ----

// The eight entries of "Andamento do Serviço", "01 - Entrada para serviço" first.
QStringList EntradasStatusOrdem();
// The eight texts of the printout and of the report ("03-  Serviço Autorizado", "06 - Sem Conserto ").
QStringList TextosStatusRelatorio();
// The entry (0 to 7) a stored status selects; -1 for an empty, non-numeric or unlisted one.
int IndiceStatusOrdem(const QString &status);
// The printed name of a stored status; "00 - Não Informado" for any other value.
QString TextoStatusOrdem(const QString &status);

// ---- Orders ----

struct DadosOrdem {
    int id = 0;
    int codigo = 0;
    int codCliente = 0;
    bool temCliente = false;       // CODCLIENTE holds a value
    QString cliente, status, tecnico, equipamento, ano, marca, km, modelo, defeito1;
    QDate entrada, conclusao, retirada;
};

// The highest order number increased by one; 1 without orders.
int ProximoNumeroOrdem(const QSqlDatabase &db, QString *erro = nullptr);

struct AberturaOrdem {
    bool criada = false;           // this call made the order
    bool existe = false;           // it exists now (made here or by another terminal)
    QString erro;
};
// Opens a new order with the number only while no row holds it: the insert itself
// checks, and the unique index of new databases refuses a second one made at the same
// moment; either way the order that holds the number is then the one to load.
AberturaOrdem AbreOrdemServico(const QSqlDatabase &db, int numero);

// The order of that number (the first made, where an older shop repeats one); false
// when none. erro holds the database's text on a failure.
bool LeOrdem(const QSqlDatabase &db, int numero, DadosOrdem &o, QString *erro = nullptr);
// The columns of an order a save writes; the others keep what is stored.
enum ColunaOrdem {
    OrdemCliente = 1 << 0,        // CODCLIENTE with its name copy CLIENTE
    OrdemStatus = 1 << 1,
    OrdemTecnico = 1 << 2,
    OrdemEquipamento = 1 << 3,
    OrdemAno = 1 << 4,
    OrdemMarca = 1 << 5,
    OrdemKm = 1 << 6,
    OrdemModelo = 1 << 7,
    OrdemDefeito = 1 << 8,
    OrdemEntrada = 1 << 9,
    OrdemConclusao = 1 << 10,
    OrdemRetirada = 1 << 11,
};
// Saves the columns named in colunas (a sum of ColunaOrdem) of the order (by its ID),
// an empty text as NULL; nothing named writes nothing. Empty on success.
QString GravaOrdem(const QSqlDatabase &db, const DadosOrdem &o, int colunas);

enum class PassoOrdem { Primeira, Anterior, Proxima, Ultima };
// The number of the order the navigator reaches from numero; false when there is none
// that way (numero stays).
bool OrdemVizinha(const QSqlDatabase &db, int numero, PassoOrdem passo, int &destino);

// Deletes the order (by its ID) and every service and part line of its number, all or
// nothing; empty on success.
QString ExcluiOrdemServico(const QSqlDatabase &db, int id, int numero);

// ---- Lines ----

struct LinhaServicoOrdem {
    int id = 0;
    QString nome;
    double quantidade = 0;
    double valor = 0;
};
struct LinhaPecaOrdem {
    int id = 0;
    QString codigo;                // CODPROD
    QString nome;                  // the product's name, first 30 characters
    double quantidade = 0;
    double valor = 0;
};
struct LinhasOrdem {
    QList<LinhaServicoOrdem> servicos;
    QList<LinhaPecaOrdem> pecas;
    double totalServicos() const;
    double totalPecas() const;
};
// The lines of an order number, in ID order.
bool LeLinhasOrdem(const QSqlDatabase &db, int numero, LinhasOrdem &l, QString *erro = nullptr);
// A total as the form and the printout show it: "#0.00" on twelve characters.
QString TextoTotalOrdem(double valor);

// One service of up to five description lines: one row per line that is written (the
// first always, the others when not empty), only the last with quantity and price. All
// rows or none; empty on success, else the database's text.
QString GravaServicoOrdem(const QSqlDatabase &db, int numero, const QStringList &descricoes, double quantidade,
                          double valor);
// A part code as stored: trimmed; a whole number with at least six digits.
QString CodigoPecaOrdem(const QString &texto);
// One part line (the code normalised); nothing for an empty code. Empty on success.
QString GravaPecaOrdem(const QSqlDatabase &db, int numero, const QString &codigo, double quantidade, double valor);
QString ExcluiServicoOrdem(const QSqlDatabase &db, int id);
QString ExcluiPecaOrdem(const QSqlDatabase &db, int id);

// ---- People ----

// "0000 - NOME" per employee in code order.
QStringList ListaTecnicos(const QSqlDatabase &db);
// The name of the employee a stored technician names; empty when none.
QString NomeTecnico(const QSqlDatabase &db, const QString &tecnico);
// The customer's NOME. Falhou: not read (erro says why), which is not a customer missing.
Lido NomeCliente(const QSqlDatabase &db, int codigo, QString &nome, QString *erro = nullptr);

// ---- Search ----

struct OrdemBusca {
    int codigo = 0;
    QString cliente, status, equipamento, ano, marca, km, modelo;
    QDate entrada, retirada;
};
// Every order, by customer name copy.
bool LeOrdensBusca(const QSqlDatabase &db, QList<OrdemBusca> &ordens, QString *erro = nullptr);
enum class TipoBuscaOrdem { EmAberto, Concluido, Todos };
QList<OrdemBusca> FiltraPorTipo(const QList<OrdemBusca> &ordens, TipoBuscaOrdem tipo);
// opcao: 0 "Nome cliente" (contained), 1 "Cod. cliente" (the order number), 2 to 6
// the equipment fields in the order of Equipamento.ini (equal).
QList<OrdemBusca> FiltraPorTexto(const QList<OrdemBusca> &ordens, int opcao, const QString &texto);

// ---- Report ----

struct LinhaRelatorioServico {
    int codigo = 0;
    QString cliente;               // first 20 characters
    QDate data;                    // conclusion; invalid when none
    int tecnico = -1;              // the stored technician as a number; -1 when none
    QString nomeTecnico;           // "3 -NOME", empty when no employee has the code
    double servicos = 0;
    double pecas = 0;
};
// The orders of the status chosen (its first two characters as the order form stores
// them), of one technician unless tecnico is "0000", and for status "08" with a
// conclusion date within de..ate (both included). The lines' totals are read grouped
// by order.
bool LeRelatorioServicos(const QSqlDatabase &db, const QString &textoStatus, const QString &tecnico, const QDate &de,
                         const QDate &ate, QList<LinhaRelatorioServico> &linhas, QString *erro = nullptr);
// The commission line of the report: blank unless the rate is a whole number other than 0.
QString LinhaComissao(const QString &taxa, double totalServicos);

// ---- Settings ----

// The five equipment captions (equipment, year, brand, km, model) of Equipamento.ini.
QStringList LegendasEquipamento();
QStringList LegendasPadrao();
bool GravaLegendasEquipamento(const QStringList &legendas, QString *erro = nullptr);
// The warranty text: the whole of Garantia.txt, or the three built-in lines.
QStringList TextoGarantia();
// The lines the printout carries: the first four.
QStringList GarantiaImpressa();
bool GravaGarantia(const QStringList &linhas, QString *erro = nullptr);

// ---- Service catalogue ----

struct ServicoCatalogo {
    int id = 0;
    QString codigo, nome;
    double valor = 0;
};
// The service of that code (exact text); false when none.
bool LeServicoCatalogo(const QSqlDatabase &db, const QString &codigo, ServicoCatalogo &s, QString *erro = nullptr);
// Every service in code order.
QList<ServicoCatalogo> ListaCatalogo(const QSqlDatabase &db, QString *erro = nullptr);
// A new service with only its code; its ID in s.
QString CriaServicoCatalogo(const QSqlDatabase &db, const QString &codigo, ServicoCatalogo &s);
// The columns a confirm writes: only those whose field was typed over hold a value, so
// a name or price nobody typed over keeps what is stored (its thousandths, a NULL).
struct MudancaServico {
    std::optional<QString> nome;
    std::optional<double> valor;
};
// Nothing typed over writes nothing. Empty on success; sumiu (when given) tells a
// service deleted meanwhile, which nothing was written into.
QString GravaServicoCatalogo(const QSqlDatabase &db, int id, const MudancaServico &m, bool *sumiu = nullptr);
QString ExcluiServicoCatalogo(const QSqlDatabase &db, int id);

// ---- Parts ----

// The product's name and first price for the part dialog; false when no product has the code.
bool LeProdutoPeca(const QSqlDatabase &db, const QString &codigo, QString &nome, double &valor);
