#include "core/UnitTabela.h"

#include "core/Login.h"
#include "platform/Formato.h"

TTabela *Tabela = nullptr;

namespace {

// Display pattern for money and quantity columns, with two decimal places, so 7.5 shows as 7.50.
const QString DuasCasas = QStringLiteral("0.00");
const QString MascaraData = QStringLiteral("!99/99/00;1;_");

// Binds a dataset to a table of db with its sort fields. An empty gerador sets no generator, as
// for EMPRESA, while an empty ordem is still passed on. geraId goes to SetGenerator together with
// the generator's name.
void tabela(TDataSet &ds, const QSqlDatabase &db, const QString &nome, const QString &gerador, const QString &ordem,
            TDataSet *geraId)
{
    ds.SetConnection(db);
    ds.SetTableName(nome);
    ds.SetIndexFieldNames(ordem);
    if (!gerador.isEmpty()) ds.SetGenerator(gerador, geraId);
}

QVariant produto(const TDataSet &ds, const char *a, const char *b)
{
    // Both fields are read as floats, so QUANT 3 and CUSTO 2.5 give 7.5.
    return ds.FieldByName(QLatin1String(a)).AsFloat() * ds.FieldByName(QLatin1String(b)).AsFloat();
}

// The per-sale counter out of the sale number: what follows as many leading
// characters of NOTA as CAIXA has, blanks removed; empty when that is no number.
QVariant notaNua(const TDataSet &ds)
{
    const QString caixa = ds.FieldByName(QStringLiteral("CAIXA")).AsString();
    const QString nota = ds.FieldByName(QStringLiteral("NOTA")).AsString();
    // At most 12 characters after the CAIXA prefix are kept. CAIXA "01" and NOTA "01  42" give "
    // 42", then "42", then 42. A NOTA no longer than CAIXA leaves nothing and gives a null value.
    QString resto = nota.mid(caixa.size(), 12);
    resto.remove(QLatin1Char(' '));
    int n = 0;
    if (resto.isEmpty() || !LeInteiro(resto, n)) return QVariant();
    return n;
}

// Each dataset named as the forms and messages call it.
void nomeia(TTabela &t)
{
    const QList<QPair<TDataSet *, const char *>> nomes = {
        {&t.TabSenha, "TabSenha"}, {&t.TabEmpresa, "TabEmpresa"}, {&t.TabEstFic, "TabEstFic"}, {&t.TabTipos, "TabTipos"},
        {&t.TabForne, "TabForne"}, {&t.TabKitMaster, "TabKitMaster"}, {&t.TabKitProd, "TabKitProd"},
        {&t.TabCompras, "TabCompras"}, {&t.TabPedComp, "TabPedComp"}, {&t.TabTPagar, "TabTPagar"},
        {&t.TabFatura, "TabFatura"}, {&t.TabForma, "TabForma"}, {&t.TabDespesas, "TabDespesas"},
        {&t.TabSangra, "TabSangra"}, {&t.TabTipBaixa, "TabTipBaixa"}, {&t.TabCliente, "TabCliente"},
        {&t.TabVendedor, "TabVendedor"}, {&t.TabRecArq, "TabRecArq"}, {&t.TabRecFic, "TabRecFic"},
        {&t.TabPagArq, "TabPagArq"}, {&t.TabPagFic, "TabPagFic"}, {&t.TabVales, "TabVales"},
        {&t.TabOrcaPed, "TabOrcaPed"}, {&t.TabOrcaItem, "TabOrcaItem"}, {&t.TabOrdServico, "TabOrdServico"},
        {&t.TabArqServ, "TabArqServ"}, {&t.TabArqProd, "TabArqProd"}, {&t.TabServico, "TabServico"},
        {&t.TabProd, "TabProd"}, {&t.TabContCaixa, "TabContCaixa"}, {&t.TabContData, "TabContData"},
        {&t.TabCheques, "TabCheques"}, {&t.QGeraId, "QGeraId"}, {&t.QGeraIdC, "QGeraIdC"}, {&t.Atualiza, "Atualiza"},
        {&t.AtuLocal, "AtuLocal"}, {&t.TabPedido, "TabPedido"}};
    for (const auto &[ds, nome] : nomes) ds->setObjectName(QLatin1String(nome));
}

// The tables, statements and generators of the three databases.
void ligaTabelas(TTabela &t, const QSqlDatabase &principal, const QSqlDatabase &cheques, const QSqlDatabase &local)
{
    // The two generator queries read the generator tables of the main and the cheques database;
    // every generated table below takes one of them as its ID source.
    t.QGeraId.SetConnection(principal);
    t.QGeraId.SetSQL(QStringLiteral("select * from GeraID"));
    t.QGeraIdC.SetConnection(cheques);
    t.QGeraIdC.SetSQL(QStringLiteral("select * from QGeraID"));
    t.Atualiza.SetConnection(principal);
    t.AtuLocal.SetConnection(principal);

    // g serves every table of the main and local databases; only TabCheques uses QGeraIdC.
    TDataSet *g = &t.QGeraId;
    tabela(t.TabSenha, principal, QStringLiteral("QUINTOR"), QStringLiteral("SENHA"), QStringLiteral("SENHA"), g);
    tabela(t.TabEmpresa, principal, QStringLiteral("EMPRESA"), QString(), QString(), g);
    tabela(t.TabEstFic, principal, QStringLiteral("ESTFIC"), QStringLiteral("ESTFIC"), QStringLiteral("CODIGO"), g);
    tabela(t.TabTipos, principal, QStringLiteral("TIPOS"), QStringLiteral("TIPOS"), QStringLiteral("CODIGO"), g);
    tabela(t.TabForne, principal, QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO"), g);
    tabela(t.TabKitMaster, principal, QStringLiteral("KITMASTER"), QStringLiteral("KITMASTER"), QStringLiteral("CODIGO"), g);
    tabela(t.TabKitProd, principal, QStringLiteral("KITPROD"), QStringLiteral("KITPROD"), QStringLiteral("CODIGO"), g);
    tabela(t.TabCompras, principal, QStringLiteral("COMPRAS"), QStringLiteral("COMPRAS"), QStringLiteral("CODIGO"), g);
    // The generator name is given apart from the table name and need not match it: table COMPPED
    // draws from generator PEDCOMP.
    tabela(t.TabPedComp, principal, QStringLiteral("COMPPED"), QStringLiteral("PEDCOMP"), QStringLiteral("CODIGO"), g);
    tabela(t.TabTPagar, principal, QStringLiteral("TPAGAR"), QStringLiteral("TPAGAR"), QString(), g);
    tabela(t.TabFatura, principal, QStringLiteral("FATURA"), QStringLiteral("FATURA"), QStringLiteral("CAIXA"), g);
    tabela(t.TabForma, principal, QStringLiteral("FORMAPAGA"), QStringLiteral("FORMAPAGA"), QString(), g);
    tabela(t.TabDespesas, principal, QStringLiteral("DESPKESA"), QStringLiteral("DESPESAS"), QStringLiteral("CAIXA"), g);
    tabela(t.TabSangra, principal, QStringLiteral("SANGRIA"), QStringLiteral("SANGRIA"), QString(), g);
    tabela(t.TabTipBaixa, principal, QStringLiteral("TIPBAIXA"), QStringLiteral("TIPBAIXA"), QString(), g);
    tabela(t.TabCliente, principal, QStringLiteral("CLIENTES"), QStringLiteral("CLIENTES"), QStringLiteral("CODIGO"), g);
    tabela(t.TabVendedor, principal, QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), g);
    tabela(t.TabRecArq, principal, QStringLiteral("RECARQ"), QStringLiteral("RECARQ"), QStringLiteral("DUPLICATA"), g);
    tabela(t.TabRecFic, principal, QStringLiteral("RECFIC"), QStringLiteral("RECFIC"), QStringLiteral("CODIGO"), g);
    tabela(t.TabPagArq, principal, QStringLiteral("PAGARQ"), QStringLiteral("PAGARQ"), QStringLiteral("DUPLICATA"), g);
    tabela(t.TabPagFic, principal, QStringLiteral("PAGFIC"), QStringLiteral("PAGFIC"), QStringLiteral("CODIGO"), g);
    tabela(t.TabVales, principal, QStringLiteral("VALES"), QStringLiteral("VALES"), QString(), g);
    tabela(t.TabOrcaPed, principal, QStringLiteral("ORCAPED"), QStringLiteral("ORCAPED"), QStringLiteral("CODIGO"), g);
    tabela(t.TabOrcaItem, principal, QStringLiteral("ORCAITEM"), QStringLiteral("ORCAITEM"), QStringLiteral("CODIGO"), g);
    tabela(t.TabOrdServico, principal, QStringLiteral("ORDSERVICO"), QStringLiteral("ORDSERVICO"), QStringLiteral("CODIGO"), g);
    tabela(t.TabArqServ, principal, QStringLiteral("ORDARQSERV"), QStringLiteral("ORDARQSERV"), QStringLiteral("ID"), g);
    tabela(t.TabArqProd, principal, QStringLiteral("ORDARQPROD"), QStringLiteral("ORDARQPROD"), QStringLiteral("ID"), g);
    tabela(t.TabServico, principal, QStringLiteral("SERVICO"), QStringLiteral("SERVICO"), QStringLiteral("CODIGO"), g);
    // Local tables draw their IDs from generators of the main database.
    tabela(t.TabContCaixa, local, QStringLiteral("CONTCAIXA"), QStringLiteral("CONTCAIXA"), QString(), g);
    tabela(t.TabContData, local, QStringLiteral("CONTDATA"), QStringLiteral("CONTDATA"), QStringLiteral("CAIXA"), g);
    // CHEQUES is bound by hand: its SetGenerator call adds a third argument, the name QGeraID, and
    // no sort order is set.
    t.TabCheques.SetConnection(cheques);
    t.TabCheques.SetTableName(QStringLiteral("CHEQUES"));
    t.TabCheques.SetGenerator(QStringLiteral("CHEQUES"), &t.QGeraIdC, QStringLiteral("QGeraID"));

    // Products come from a statement rather than a table, so SetUpdateTable names PRODUTOS for
    // updates; its generator is PRODUTO.
    t.TabProd.SetConnection(principal);
    t.TabProd.SetSQL(QStringLiteral("select * from Produtos"));
    t.TabProd.SetUpdateTable(QStringLiteral("PRODUTOS"));
    t.TabProd.SetIndexFieldNames(QStringLiteral("CODIGO"));
    t.TabProd.SetGenerator(QStringLiteral("PRODUTO"), g);

    // RECARQ rows are rewritten whole.
    t.TabRecArq.SetWriteAllColumns(true);
}

void criaCalculados(TTabela &t)
{
    // NOTANUA is computed for each row by notaNua from CAIXA and NOTA.
    t.TabFatura.AddCalcField(QStringLiteral("NOTANUA"), TFieldType::Integer, notaNua);
    t.TabPedComp.AddCalcField(QStringLiteral("Total"), TFieldType::Float,
                              [](const TDataSet &ds) { return produto(ds, "QUANT", "CUSTO"); });
    t.TabArqServ.AddCalcField(QStringLiteral("Total"), TFieldType::Float,
                              [](const TDataSet &ds) { return produto(ds, "QUANT", "VALOR"); });
    t.TabArqProd.AddCalcField(QStringLiteral("Total"), TFieldType::Float,
                              [](const TDataSet &ds) { return produto(ds, "QUANT", "VALOR"); });
    // Arguments: the new field, its type and size, the key field here, the dataset searched, the
    // field matched there and the field returned. NomeForne shows the NOME of the TabForne row
    // whose CODIGO equals FORNE.
    t.TabCompras.AddLookupField(QStringLiteral("NomeForne"), TFieldType::String, 30, QStringLiteral("FORNE"), &t.TabForne,
                                QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    t.TabPedComp.AddLookupField(QStringLiteral("Nome"), TFieldType::String, 25, QStringLiteral("CODIGO"), &t.TabProd,
                                QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    t.TabKitProd.AddLookupField(QStringLiteral("Nome"), TFieldType::String, 30, QStringLiteral("CODPROD"), &t.TabProd,
                                QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    // A Float lookup, so its size is 0; it returns the product's CUSTO, shown later with two
    // decimals.
    t.TabKitProd.AddLookupField(QStringLiteral("Valor"), TFieldType::Float, 0, QStringLiteral("CODPROD"), &t.TabProd,
                                QStringLiteral("CODIGO"), QStringLiteral("CUSTO"));
    t.TabOrcaPed.AddLookupField(QStringLiteral("CLIENTE"), TFieldType::String, 30, QStringLiteral("CODCLIENTE"), &t.TabCliente,
                                QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    t.TabArqProd.AddLookupField(QStringLiteral("Nome"), TFieldType::String, 30, QStringLiteral("CODPROD"), &t.TabProd,
                                QStringLiteral("CODIGO"), QStringLiteral("NOME"));
}

// The open sale, in memory.
void criaPedido(TDataSet &p)
{
    // Nine stored fields plus Tot, which is computed, so Quantidade 2 and Valor 4.5 give 9.
    p.AddField(QStringLiteral("ID"), TFieldType::Integer);
    p.AddField(QStringLiteral("Codigo"), TFieldType::String, 14);
    p.AddField(QStringLiteral("Nome"), TFieldType::String, 40);
    p.AddField(QStringLiteral("Unidade"), TFieldType::String, 2);
    p.AddField(QStringLiteral("Zorvi"), TFieldType::String, 2);
    p.AddField(QStringLiteral("Quantidade"), TFieldType::Float);
    p.AddField(QStringLiteral("Valor"), TFieldType::Float);
    p.AddField(QStringLiteral("Vendedor"), TFieldType::Integer);
    p.AddField(QStringLiteral("Linha"), TFieldType::Integer);
    p.AddCalcField(QStringLiteral("Tot"), TFieldType::Float,
                   [](const TDataSet &ds) { return produto(ds, "Quantidade", "Valor"); });
    // Sorting by Linha keeps the items in the order of their line numbers rather than of product
    // code.
    p.SetIndexFieldNames(QStringLiteral("Linha"));
    p.SetDisplayWidth(QStringLiteral("Nome"), 40);
}

void defineExibicao(TTabela &t)
{
    // VALOR gets two decimals in each of these thirteen datasets.
    for (TDataSet *ds : {&t.TabEstFic, &t.TabTipos, &t.TabDespesas, &t.TabVendedor, &t.TabFatura, &t.TabOrcaItem, &t.TabRecArq,
                         &t.TabPagFic, &t.TabProd, &t.TabArqServ, &t.TabArqProd, &t.TabServico, &t.TabPedido})
        ds->SetDisplayFormat(QStringLiteral("VALOR"), DuasCasas);
    t.TabRecArq.SetDisplayFormat(QStringLiteral("JUROS"), DuasCasas);
    t.TabPagFic.SetDisplayFormat(QStringLiteral("JUROS"), DuasCasas);
    t.TabProd.SetDisplayFormat(QStringLiteral("CUSTO"), DuasCasas);
    t.TabProd.SetDisplayFormat(QStringLiteral("MEDIO"), DuasCasas);
    t.TabPedComp.SetDisplayFormat(QStringLiteral("CUSTO"), DuasCasas);
    t.TabKitMaster.SetDisplayFormat(QStringLiteral("VALOT"), DuasCasas);
    t.TabKitProd.SetDisplayFormat(QStringLiteral("Valor"), DuasCasas);
    t.TabVales.SetDisplayFormat(QStringLiteral("DEBITO"), DuasCasas);
    t.TabVales.SetDisplayFormat(QStringLiteral("CREDITO"), DuasCasas);
    // Tot exists here only because criaPedido ran before this step.
    t.TabPedido.SetDisplayFormat(QStringLiteral("Tot"), DuasCasas);
    t.TabDespesas.SetDisplayFormat(QStringLiteral("CAIXA"), DuasCasas);

    // Dates typed through the day/month/two-digit-year mask.
    for (TDataSet *ds : {&t.TabContData, &t.TabPagFic, &t.TabVales, &t.TabCompras})
        ds->SetEditMask(QStringLiteral("DATA"), MascaraData);
    // Compras has two masked dates: DATA from the loop above, and ENTREGA.
    t.TabCompras.SetEditMask(QStringLiteral("ENTREGA"), MascaraData);
    // Receivables mask three dates here, and service orders three more below.
    for (const char *c : {"EMISSAO", "VENCIMENTO", "BAIXA"})
        t.TabRecArq.SetEditMask(QLatin1String(c), MascaraData);
    for (const char *c : {"DATAENTRADA", "DATARETIRADA", "DATACONCLUSAO"})
        t.TabOrdServico.SetEditMask(QLatin1String(c), MascaraData);
}

} // namespace

TTabela::TTabela(TLogon *logon, QObject *parent) : QObject(parent)
{
    // A null logon falls back to the global Logon, which must already exist; the assertion checks
    // this only in debug builds.
    if (!logon) logon = Logon;
    Q_ASSERT(logon);
    // QSqlDatabase copies are handles to the same connections, so every dataset shares the logon's
    // connections.
    const QSqlDatabase principal = logon->Conecta;
    const QSqlDatabase cheques = logon->ComCheque;
    const QSqlDatabase local = logon->ConLocal;

    nomeia(*this);
    ligaTabelas(*this, principal, cheques, local);
    // Calculated and lookup fields.
    criaCalculados(*this);
    criaPedido(TabPedido);
    // Display formats and the edit masks of dates.
    defineExibicao(*this);

    // Only the first instance becomes the global Tabela; later ones leave it alone.
    if (!Tabela) Tabela = this;
}

TTabela::~TTabela()
{
    // Only the instance held by the global clears it, so destroying a second instance leaves the
    // first one reachable.
    if (Tabela == this) Tabela = nullptr;
}

void TTabela::EsvaziaPedido()
{
    // Closing and recreating drops every row of the sale and leaves it empty, with the fields
    // criaPedido defined.
    TabPedido.Close();
    TabPedido.CreateDataSet();
}

QList<TDataSet *> TTabela::Todos()
{
    // The same 37 datasets and order as nomeia, including the generator queries, the update
    // datasets and the in-memory sale.
    return {&TabSenha, &TabEmpresa, &TabEstFic, &TabTipos, &TabForne, &TabKitMaster, &TabKitProd, &TabCompras,
            &TabPedComp, &TabTPagar, &TabFatura, &TabForma, &TabDespesas, &TabSangra, &TabTipBaixa, &TabCliente,
            &TabVendedor, &TabRecArq, &TabRecFic, &TabPagArq, &TabPagFic, &TabVales, &TabOrcaPed, &TabOrcaItem,
            &TabOrdServico, &TabArqServ, &TabArqProd, &TabServico, &TabProd, &TabContCaixa, &TabContData,
            &TabCheques, &QGeraId, &QGeraIdC, &Atualiza, &AtuLocal, &TabPedido};
}
