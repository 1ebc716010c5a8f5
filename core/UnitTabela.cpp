#include "core/UnitTabela.h"

#include "core/Login.h"
#include "platform/Formato.h"

TTabela *Tabela = nullptr;

namespace {

const QString DuasCasas = QStringLiteral("0.00");
const QString MascaraData = QStringLiteral("!99/99/00;1;_");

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
    return ds.FieldByName(QLatin1String(a)).AsFloat() * ds.FieldByName(QLatin1String(b)).AsFloat();
}

// The per-sale counter out of the sale number: what follows as many leading
// characters of NOTA as CAIXA has, blanks removed; empty when that is no number.
QVariant notaNua(const TDataSet &ds)
{
    const QString caixa = ds.FieldByName(QStringLiteral("CAIXA")).AsString();
    const QString nota = ds.FieldByName(QStringLiteral("NOTA")).AsString();
    QString resto = nota.mid(caixa.size(), 12);
    resto.remove(QLatin1Char(' '));
    int n = 0;
    if (resto.isEmpty() || !LeInteiro(resto, n)) return QVariant();
    return n;
}

} // namespace

TTabela::TTabela(TLogon *logon, QObject *parent) : QObject(parent)
{
    if (!logon) logon = Logon;
    Q_ASSERT(logon);
    const QSqlDatabase principal = logon->Conecta;
    const QSqlDatabase cheques = logon->ComCheque;
    const QSqlDatabase local = logon->ConLocal;

    const QList<QPair<TDataSet *, const char *>> nomes = {
        {&TabSenha, "TabSenha"}, {&TabEmpresa, "TabEmpresa"}, {&TabEstFic, "TabEstFic"}, {&TabTipos, "TabTipos"},
        {&TabForne, "TabForne"}, {&TabKitMaster, "TabKitMaster"}, {&TabKitProd, "TabKitProd"},
        {&TabCompras, "TabCompras"}, {&TabPedComp, "TabPedComp"}, {&TabTPagar, "TabTPagar"},
        {&TabFatura, "TabFatura"}, {&TabForma, "TabForma"}, {&TabDespesas, "TabDespesas"},
        {&TabSangra, "TabSangra"}, {&TabTipBaixa, "TabTipBaixa"}, {&TabCliente, "TabCliente"},
        {&TabVendedor, "TabVendedor"}, {&TabRecArq, "TabRecArq"}, {&TabRecFic, "TabRecFic"},
        {&TabPagArq, "TabPagArq"}, {&TabPagFic, "TabPagFic"}, {&TabVales, "TabVales"},
        {&TabOrcaPed, "TabOrcaPed"}, {&TabOrcaItem, "TabOrcaItem"}, {&TabOrdServico, "TabOrdServico"},
        {&TabArqServ, "TabArqServ"}, {&TabArqProd, "TabArqProd"}, {&TabServico, "TabServico"},
        {&TabProd, "TabProd"}, {&TabContCaixa, "TabContCaixa"}, {&TabContData, "TabContData"},
        {&TabCheques, "TabCheques"}, {&QGeraId, "QGeraId"}, {&QGeraIdC, "QGeraIdC"}, {&Atualiza, "Atualiza"},
        {&AtuLocal, "AtuLocal"}, {&TabPedido, "TabPedido"}};
    for (const auto &[ds, nome] : nomes) ds->setObjectName(QLatin1String(nome));

    QGeraId.SetConnection(principal);
    QGeraId.SetSQL(QStringLiteral("select * from GeraID"));
    QGeraIdC.SetConnection(cheques);
    QGeraIdC.SetSQL(QStringLiteral("select * from QGeraID"));
    Atualiza.SetConnection(principal);
    AtuLocal.SetConnection(principal);

    TDataSet *g = &QGeraId;
    tabela(TabSenha, principal, QStringLiteral("QUINTOR"), QStringLiteral("SENHA"), QStringLiteral("SENHA"), g);
    tabela(TabEmpresa, principal, QStringLiteral("EMPRESA"), QString(), QString(), g);
    tabela(TabEstFic, principal, QStringLiteral("ESTFIC"), QStringLiteral("ESTFIC"), QStringLiteral("CODIGO"), g);
    tabela(TabTipos, principal, QStringLiteral("TIPOS"), QStringLiteral("TIPOS"), QStringLiteral("CODIGO"), g);
    tabela(TabForne, principal, QStringLiteral("FORNECEDOR"), QStringLiteral("FORNECEDOR"), QStringLiteral("CODIGO"), g);
    tabela(TabKitMaster, principal, QStringLiteral("KITMASTER"), QStringLiteral("KITMASTER"), QStringLiteral("CODIGO"), g);
    tabela(TabKitProd, principal, QStringLiteral("KITPROD"), QStringLiteral("KITPROD"), QStringLiteral("CODIGO"), g);
    tabela(TabCompras, principal, QStringLiteral("COMPRAS"), QStringLiteral("COMPRAS"), QStringLiteral("CODIGO"), g);
    tabela(TabPedComp, principal, QStringLiteral("COMPPED"), QStringLiteral("PEDCOMP"), QStringLiteral("CODIGO"), g);
    tabela(TabTPagar, principal, QStringLiteral("TPAGAR"), QStringLiteral("TPAGAR"), QString(), g);
    tabela(TabFatura, principal, QStringLiteral("FATURA"), QStringLiteral("FATURA"), QStringLiteral("CAIXA"), g);
    tabela(TabForma, principal, QStringLiteral("FORMAPAGA"), QStringLiteral("FORMAPAGA"), QString(), g);
    tabela(TabDespesas, principal, QStringLiteral("DESPKESA"), QStringLiteral("DESPESAS"), QStringLiteral("CAIXA"), g);
    tabela(TabSangra, principal, QStringLiteral("SANGRIA"), QStringLiteral("SANGRIA"), QString(), g);
    tabela(TabTipBaixa, principal, QStringLiteral("TIPBAIXA"), QStringLiteral("TIPBAIXA"), QString(), g);
    tabela(TabCliente, principal, QStringLiteral("CLIENTES"), QStringLiteral("CLIENTES"), QStringLiteral("CODIGO"), g);
    tabela(TabVendedor, principal, QStringLiteral("VENDEDOR"), QStringLiteral("VENDEDOR"), QStringLiteral("CODIGO"), g);
    tabela(TabRecArq, principal, QStringLiteral("RECARQ"), QStringLiteral("RECARQ"), QStringLiteral("DUPLICATA"), g);
    tabela(TabRecFic, principal, QStringLiteral("RECFIC"), QStringLiteral("RECFIC"), QStringLiteral("CODIGO"), g);
    tabela(TabPagArq, principal, QStringLiteral("PAGARQ"), QStringLiteral("PAGARQ"), QStringLiteral("DUPLICATA"), g);
    tabela(TabPagFic, principal, QStringLiteral("PAGFIC"), QStringLiteral("PAGFIC"), QStringLiteral("CODIGO"), g);
    tabela(TabVales, principal, QStringLiteral("VALES"), QStringLiteral("VALES"), QString(), g);
    tabela(TabOrcaPed, principal, QStringLiteral("ORCAPED"), QStringLiteral("ORCAPED"), QStringLiteral("CODIGO"), g);
    tabela(TabOrcaItem, principal, QStringLiteral("ORCAITEM"), QStringLiteral("ORCAITEM"), QStringLiteral("CODIGO"), g);
    tabela(TabOrdServico, principal, QStringLiteral("ORDSERVICO"), QStringLiteral("ORDSERVICO"), QStringLiteral("CODIGO"), g);
    tabela(TabArqServ, principal, QStringLiteral("ORDARQSERV"), QStringLiteral("ORDARQSERV"), QStringLiteral("ID"), g);
    tabela(TabArqProd, principal, QStringLiteral("ORDARQPROD"), QStringLiteral("ORDARQPROD"), QStringLiteral("ID"), g);
    tabela(TabServico, principal, QStringLiteral("SERVICO"), QStringLiteral("SERVICO"), QStringLiteral("CODIGO"), g);
    // Local tables draw their IDs from generators of the main database.
    tabela(TabContCaixa, local, QStringLiteral("CONTCAIXA"), QStringLiteral("CONTCAIXA"), QString(), g);
    tabela(TabContData, local, QStringLiteral("CONTDATA"), QStringLiteral("CONTDATA"), QStringLiteral("CAIXA"), g);
    TabCheques.SetConnection(cheques);
    TabCheques.SetTableName(QStringLiteral("CHEQUES"));
    TabCheques.SetGenerator(QStringLiteral("CHEQUES"), &QGeraIdC, QStringLiteral("QGeraID"));

    TabProd.SetConnection(principal);
    TabProd.SetSQL(QStringLiteral("select * from Produtos"));
    TabProd.SetUpdateTable(QStringLiteral("PRODUTOS"));
    TabProd.SetIndexFieldNames(QStringLiteral("CODIGO"));
    TabProd.SetGenerator(QStringLiteral("PRODUTO"), g);

    // RECARQ rows are rewritten whole.
    TabRecArq.SetWriteAllColumns(true);

    // Calculated and lookup fields.
    TabFatura.AddCalcField(QStringLiteral("NOTANUA"), TFieldType::Integer, notaNua);
    TabPedComp.AddCalcField(QStringLiteral("Total"), TFieldType::Float,
                            [](const TDataSet &ds) { return produto(ds, "QUANT", "CUSTO"); });
    TabArqServ.AddCalcField(QStringLiteral("Total"), TFieldType::Float,
                            [](const TDataSet &ds) { return produto(ds, "QUANT", "VALOR"); });
    TabArqProd.AddCalcField(QStringLiteral("Total"), TFieldType::Float,
                            [](const TDataSet &ds) { return produto(ds, "QUANT", "VALOR"); });
    TabCompras.AddLookupField(QStringLiteral("NomeForne"), TFieldType::String, 30, QStringLiteral("FORNE"), &TabForne,
                              QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    TabPedComp.AddLookupField(QStringLiteral("Nome"), TFieldType::String, 25, QStringLiteral("CODIGO"), &TabProd,
                              QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    TabKitProd.AddLookupField(QStringLiteral("Nome"), TFieldType::String, 30, QStringLiteral("CODPROD"), &TabProd,
                              QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    TabKitProd.AddLookupField(QStringLiteral("Valor"), TFieldType::Float, 0, QStringLiteral("CODPROD"), &TabProd,
                              QStringLiteral("CODIGO"), QStringLiteral("CUSTO"));
    TabOrcaPed.AddLookupField(QStringLiteral("CLIENTE"), TFieldType::String, 30, QStringLiteral("CODCLIENTE"), &TabCliente,
                              QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    TabArqProd.AddLookupField(QStringLiteral("Nome"), TFieldType::String, 30, QStringLiteral("CODPROD"), &TabProd,
                              QStringLiteral("CODIGO"), QStringLiteral("NOME"));

    // The open sale.
    TabPedido.AddField(QStringLiteral("ID"), TFieldType::Integer);
    TabPedido.AddField(QStringLiteral("Codigo"), TFieldType::String, 14);
    TabPedido.AddField(QStringLiteral("Nome"), TFieldType::String, 40);
    TabPedido.AddField(QStringLiteral("Unidade"), TFieldType::String, 2);
    TabPedido.AddField(QStringLiteral("Zorvi"), TFieldType::String, 2);
    TabPedido.AddField(QStringLiteral("Quantidade"), TFieldType::Float);
    TabPedido.AddField(QStringLiteral("Valor"), TFieldType::Float);
    TabPedido.AddField(QStringLiteral("Vendedor"), TFieldType::Integer);
    TabPedido.AddField(QStringLiteral("Linha"), TFieldType::Integer);
    TabPedido.AddCalcField(QStringLiteral("Tot"), TFieldType::Float,
                           [](const TDataSet &ds) { return produto(ds, "Quantidade", "Valor"); });
    TabPedido.SetIndexFieldNames(QStringLiteral("Linha"));
    TabPedido.SetDisplayWidth(QStringLiteral("Nome"), 40);

    // Display formats.
    for (TDataSet *ds : {&TabEstFic, &TabTipos, &TabDespesas, &TabVendedor, &TabFatura, &TabOrcaItem, &TabRecArq,
                         &TabPagFic, &TabProd, &TabArqServ, &TabArqProd, &TabServico, &TabPedido})
        ds->SetDisplayFormat(QStringLiteral("VALOR"), DuasCasas);
    TabRecArq.SetDisplayFormat(QStringLiteral("JUROS"), DuasCasas);
    TabPagFic.SetDisplayFormat(QStringLiteral("JUROS"), DuasCasas);
    TabProd.SetDisplayFormat(QStringLiteral("CUSTO"), DuasCasas);
    TabProd.SetDisplayFormat(QStringLiteral("MEDIO"), DuasCasas);
    TabPedComp.SetDisplayFormat(QStringLiteral("CUSTO"), DuasCasas);
    TabKitMaster.SetDisplayFormat(QStringLiteral("VALOT"), DuasCasas);
    TabKitProd.SetDisplayFormat(QStringLiteral("Valor"), DuasCasas);
    TabVales.SetDisplayFormat(QStringLiteral("DEBITO"), DuasCasas);
    TabVales.SetDisplayFormat(QStringLiteral("CREDITO"), DuasCasas);
    TabPedido.SetDisplayFormat(QStringLiteral("Tot"), DuasCasas);
    TabDespesas.SetDisplayFormat(QStringLiteral("CAIXA"), DuasCasas);

    // Dates typed through the day/month/two-digit-year mask.
    for (TDataSet *ds : {&TabContData, &TabPagFic, &TabVales, &TabCompras})
        ds->SetEditMask(QStringLiteral("DATA"), MascaraData);
    TabCompras.SetEditMask(QStringLiteral("ENTREGA"), MascaraData);
    for (const char *c : {"EMISSAO", "VENCIMENTO", "BAIXA"})
        TabRecArq.SetEditMask(QLatin1String(c), MascaraData);
    for (const char *c : {"DATAENTRADA", "DATARETIRADA", "DATACONCLUSAO"})
        TabOrdServico.SetEditMask(QLatin1String(c), MascaraData);

    if (!Tabela) Tabela = this;
}

TTabela::~TTabela()
{
    if (Tabela == this) Tabela = nullptr;
}

void TTabela::EsvaziaPedido()
{
    TabPedido.Close();
    TabPedido.CreateDataSet();
}

QList<TDataSet *> TTabela::Todos()
{
    return {&TabSenha, &TabEmpresa, &TabEstFic, &TabTipos, &TabForne, &TabKitMaster, &TabKitProd, &TabCompras,
            &TabPedComp, &TabTPagar, &TabFatura, &TabForma, &TabDespesas, &TabSangra, &TabTipBaixa, &TabCliente,
            &TabVendedor, &TabRecArq, &TabRecFic, &TabPagArq, &TabPagFic, &TabVales, &TabOrcaPed, &TabOrcaItem,
            &TabOrdServico, &TabArqServ, &TabArqProd, &TabServico, &TabProd, &TabContCaixa, &TabContData,
            &TabCheques, &QGeraId, &QGeraIdC, &Atualiza, &AtuLocal, &TabPedido};
}
