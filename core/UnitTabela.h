#pragma once
// The shared data module: one dataset per table, the generator queries, the two
// statement queries and the open sale's lines. Every form works through these;
// a form may leave a dataset open, filtered or positioned for the next one.
// No dataset is open when the module is created, none has a filter.
#include "core/DataSet.h"

#include <QObject>

class TLogon;

class TTabela : public QObject {
    Q_OBJECT
public:
    // Binds every dataset to the connections of logon (the global Logon by default).
    explicit TTabela(TLogon *logon = nullptr, QObject *parent = nullptr);
    ~TTabela() override;

    // Main database (Conecta).
    TDataSet TabSenha, TabEmpresa, TabEstFic, TabTipos, TabForne, TabKitMaster, TabKitProd,
        TabCompras, TabPedComp, TabTPagar, TabFatura, TabForma, TabDespesas, TabSangra,
        TabTipBaixa, TabCliente, TabVendedor, TabRecArq, TabRecFic, TabPagArq, TabPagFic,
        TabVales, TabOrcaPed, TabOrcaItem, TabOrdServico, TabArqServ, TabArqProd, TabServico;
    // "select * from Produtos", ordered by CODIGO; writes go to PRODUTOS.
    TDataSet TabProd;
    // Local database (ConLocal); their IDs come from generators of the main database.
    TDataSet TabContCaixa, TabContData;
    // Cheques database (ComCheque).
    TDataSet TabCheques;

    TDataSet QGeraId;    // draws IDs on the main database
    TDataSet QGeraIdC;   // draws IDs on the cheques database
    // Statement queries on the main database: SetSQL, then ExecSQL (or Open for rows).
    TDataSet Atualiza;
    TDataSet AtuLocal;   // main database despite its name

    // The open sale, in memory, in Linha order: ID, Codigo(14), Nome(40), Unidade(2),
    // Zorvi(2), Quantidade, Valor, Vendedor, Linha and the calculated Tot.
    TDataSet TabPedido;
    void EsvaziaPedido();          // close, create again empty, open

    // Every dataset above, for loops (closing all, tests).
    QList<TDataSet *> Todos();
};

extern TTabela *Tabela;
