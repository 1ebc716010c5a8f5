// One small shop, every cash and staff report rendered headless to PDF and read back
// as text.
#include "Ambiente.h"
#include "Apoio.h"
#include "SpoolerTeste.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitVisao.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "finance/UnitAnivQui.h"
#include "finance/UnitDebCreFunc.h"
#include "finance/UnitDespQui.h"
#include "finance/UnitImpRec.h"
#include "finance/UnitListCliQui.h"
#include "finance/UnitMalDirQui.h"
#include "finance/UnitProdClienteQui.h"
#include "finance/UnitValeFicQui.h"
#include "finance/UnitcomissaoQui.h"
#include "sales/UnitAten.h"
#include "sales/UnitFecMesQui2.h"
#include "sales/UnitListAberQui.h"
#include "sales/UnitListSangQui.h"
#include "sales/UnitProQ.h"
#include "sales/UnitVenDiaQui.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QPointer>
#include <QTimer>
#include <QApplication>
#include <QtTest>

#include <algorithm>

// Each slot builds its own Ambiente and, most of them, the shop through loja(), so no test depends
// on another's rows. Reports are either rendered to PDF and read back as text, or driven through
// their dialogs with the print preview intercepted by AoAbrir.
class TestRelatoriosLoja : public QObject {
    Q_OBJECT
private slots:
    void enter_no_filtro_da_mala_direta_vai_a_um_campo_visivel_data();
    void enter_no_filtro_da_mala_direta_vai_a_um_campo_visivel();
    void enter_anda_pelos_campos_do_dialogo_e_so_imprime_no_botao_data();
    void enter_anda_pelos_campos_do_dialogo_e_so_imprime_no_botao();
    void cada_relatorio_imprime_as_linhas_da_loja_data();
    void cada_relatorio_imprime_as_linhas_da_loja();
    void comissao_soma_as_comissoes_como_impressas();
    void atendimento_mostra_o_texto_exato_na_previa_data();
    void atendimento_mostra_o_texto_exato_na_previa();
    void vale_recusa_codigo_sem_funcionario_ao_sair_do_campo();
    void vale_recusa_codigo_sem_funcionario_ao_confirmar();
    void vale_de_credito_de_12_35_sai_na_ficha_com_dois_decimais();
    void etiquetas_gravam_o_padrao_restaurado_e_o_relatorio_le_o_arquivo();
    void etiquetas_com_layout_que_nao_se_grava_saem_depois_do_aviso();
};

namespace {

// Values bind positionally in the order given. A failing QVERIFY2 returns only from this helper,
// with the SQL and the driver's error in the message; the caller keeps going.
void executa(const QSqlDatabase &db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text() + " " + sql));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " " + sql));
}

// The shop's tables go to Logon->Conecta; CONTDATA is the one table written to Logon->ConLocal,
// through the other overload.
void executa(const QString &sql, const QVariantList &valores)
{
    executa(Logon->Conecta, sql, valores);
}

// A null QVariant typed as Double: bound as SQL NULL for a missing SAIDA, ENTRADA, DEBITO or
// CREDITO.
const QVariant Nulo = QVariant(QMetaType(QMetaType::Double));

// Titles all belong to customer 1, CONSUMIDOR, and fall due the day they are issued; caixa is the
// session number.
void titulo(const QString &duplicata, const QDate &emissao, double valor, int caixa, int terminal)
{
    executa("INSERT INTO RECARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, CAIXA, TERMINAL) "
            "VALUES (?, 1, 'CONSUMIDOR', ?, ?, ?, ?, ?)",
            {duplicata, emissao, emissao, valor, caixa, terminal});
}

// Every sale is dated 2024-03-01; an empty hora makes the session report print the date only, as
// on sale 10002.
void fatura(int nota, const QString &cliente, double valor, int vendedor, int caixa, int terminal, const QString &hora)
{
    executa("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CAIXA, TERMINAL, HORA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {nota, QDate(2024, 3, 1), cliente, valor, vendedor, caixa, terminal, hora});
}

// Stock lines dated 2024-03-01 for customer 1. SAIDA is the quantity out; a return passes Nulo as
// SAIDA and a quantity as ENTRADA.
void ficha(const QString &codigo, const QString &historico, const QVariant &saida, double valor, int nota,
           int vendedor, int caixa, int terminal, const QVariant &entrada = Nulo)
{
    executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, CAIXA, "
            "TERMINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?)",
            {codigo, QDate(2024, 3, 1), historico, entrada, saida, nota, vendedor, valor, caixa, terminal});
}

void vale(int codigo, const QDate &dia, const QString &historico, const QVariant &debito, const QVariant &credito)
{
    executa("INSERT INTO VALES (CODIGO, DATA, HISTORICO, DEBITO, CREDITO) VALUES (?, ?, ?, ?, ?)",
            {codigo, dia, historico, debito, credito});
}

// Two terminals, both with a session 5 and a session 7.
void loja()
{
    // The session globals are set as well as the EMPRESA row: the receipt and the expenses report
    // take the company name and city from Sessao.
    Sessao.NomeEmpresa = QStringLiteral("LOJA MODELO");
    Sessao.CidadeEmpresa = QStringLiteral("CAMPINAS");
    Sessao.EstadoEmpresa = QStringLiteral("SP");
    executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO', ENDERECO = 'RUA A 10', CIDADE = 'CAMPINAS', ESTADO = 'SP', "
            "CNPJ = '11.222.333/0001-44'", {});
    // Two payment methods, codes 1 and 3: in the sales-by-period report a title whose number
    // starts "01." lands in the DINHEIRO column and "03." in the CARTAO column.
    executa("DELETE FROM FORMAPAGA", {});
    executa("INSERT INTO FORMAPAGA (NOME, VALOR, BX, CD) VALUES ('DINHEIRO', 0, 'S', 1)", {});
    executa("INSERT INTO FORMAPAGA (NOME, VALOR, BX, CD) VALUES ('CARTAO CREDITO VISA', 0, 'N', 3)", {});
    executa("DELETE FROM VENDEDOR", {});
    executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (1, 'ANA')", {});
    executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (2, 'BIA')", {});
    executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (3, 'CAIO')", {});
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'GRAOS')", {});
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'CEREAIS')", {});
    // ARROZ pays 5% commission, FEIJAO has no COMISSAO, BALA at 3,33 pays 10%.
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, COMISSAO) VALUES ('000001', 'ARROZ TIPO 1', 1, 10, 5)",
            {});
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR) VALUES ('000002', 'FEIJAO CARIOCA', 2, 8.5)", {});
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, COMISSAO) VALUES ('000003', 'BALA', 2, 3.33, 10)", {});

    // This workstation's sessions: the operator and the date of each number.
    executa(Logon->ConLocal, "INSERT INTO CONTDATA (CAIXA, DATA, ABERTURA, OPERADOR) VALUES (5, ?, 100, 'ANA')",
            {QDate(2024, 3, 1)});
    executa(Logon->ConLocal, "INSERT INTO CONTDATA (CAIXA, DATA, ABERTURA, OPERADOR) VALUES (7, ?, 150, 'BIA')",
            {QDate(2024, 3, 2)});

    // Titles: the method prefixes, a hand-typed number, letters, and 00 left out.
    titulo("01.000000001", QDate(2024, 3, 1), 100, 5, 1);
    titulo("03.000000002", QDate(2024, 3, 1), 50, 5, 2);
    titulo("1234/1", QDate(2024, 3, 2), 30, 7, 1);
    titulo("AB12", QDate(2024, 3, 2), 20, 7, 2);
    titulo("00.000000003", QDate(2024, 3, 2), 99, 7, 1);
    titulo("01.000000009", QDate(2024, 4, 1), 500, 9, 1);

    // Session 5 sells 10 + 5,50 + 4,50 on terminal 1 and 7 on terminal 2, 27 in all; sale 10005
    // belongs to session 7.
    fatura(10001, "CONSUMIDOR", 10, 1, 5, 1, "01/03/24 09:15:00");
    fatura(10002, "MARIA DA SILVA", 5.5, 1, 5, 1, "");
    fatura(10003, "JOSE", 4.5, 1, 5, 1, "01/03/24 11:00:00");
    fatura(20001, "PEDRO", 7, 2, 5, 2, "01/03/24 10:00:00");
    fatura(10005, "CONSUMIDOR", 8, 1, 7, 1, "02/03/24 09:00:00");

    // A discount sale, a kit line, a service row, a surcharge row, a return.
    ficha("000001", "DSC:0,100  ", 3, 10, 10001, 1, 5, 1);
    ficha("/0007", "KIT CAFE DA MANHA COMPLETO", 1, 5.5, 10002, 1, 5, 1);
    ficha("SERVICO", "SERVICO DE ENTREGA", 1, 4.5, 10003, 1, 5, 1);
    ficha("ACRESCIMO", "ACRESCIMO", 1, 1, 10003, 1, 5, 1);
    // The return and the stock adjustment with note 0 are expected in neither products sold nor
    // commission.
    ficha("000002", "DEVOLUCAO", Nulo, 8.5, 10001, 1, 5, 1, 1);
    ficha("000002", "", 2, 8.5, 20001, 2, 5, 2);
    ficha("000001", "", 1, 10, 10005, 1, 7, 1);
    ficha("000002", "ACERTO DE ESTOQUE", 4, 8.5, 0, 1, 7, 1);
    ficha("000002", "", 1, 8.5, 10009, 1, 9, 1);
    // Two BALA sales in session 11 on both terminals, used only by the commission rounding test.
    ficha("000003", "", 1, 3.33, 10011, 3, 11, 1);
    ficha("000003", "", 1, 3.33, 10012, 3, 11, 2);

    // DC '1' is a withdrawal and '2' a top-up: sessions 5 to 7 give 50 + 30 = 80 and 20, while
    // session 9 lies outside that range.
    executa("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (5, 50, '1', 'SANGRIA MANHA', 1)", {});
    executa("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (5, 20, '2', 'REFORCO TROCO', 2)", {});
    executa("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (7, 30, '1', 'SANGRIA TARDE', 2)", {});
    executa("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (9, 99, '1', 'FORA DA FAIXA', 1)", {});

    // Session 5 spends 10 + 3 = 13, session 7 12,30 + 7,70 = 20, 33 in all.
    executa("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, 'CAFE', 12.3, 7, 1)",
            {QDate(2024, 3, 2)});
    executa("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, 'LIMPEZA', 10, 5, 1)",
            {QDate(2024, 3, 1)});
    executa("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, 'GAS', 7.7, 7, 2)",
            {QDate(2024, 3, 2)});
    executa("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) "
            "VALUES (?, 'Desconto CupomCx:05 Num:10001', 3, 5, 1)",
            {QDate(2024, 3, 1)});

    // Employee 1 owes 100 - 30 = 70 before March, 90 after the March 20, 95 once April's 5 is
    // added; employee 2's line must not appear on employee 1's sheet.
    vale(1, QDate(2024, 2, 10), "ADIANTAMENTO", 100, Nulo);
    vale(1, QDate(2024, 2, 20), "PAGAMENTO", Nulo, 30);
    vale(1, QDate(2024, 3, 1), "MERCADORIA", 20, Nulo);
    vale(1, QDate(2024, 4, 10), "DEPOIS DO PERIODO", 5, Nulo);
    vale(2, QDate(2024, 3, 5), "OUTRO FUNCIONARIO", 40, Nulo);

    // Customers with and without a birth date, and one without a name.
    const QVariant semData = QVariant(QMetaType(QMetaType::QDate));
    // Customer 8 has a blank name, which the labels skip; customers 4 and 6 have no birth date.
    const struct { int codigo; const char *nome, *endereco; QVariant nasc; } clientes[] = {
        {2, "ANTONIO ALVES", "RUA UM 1", QDate(1980, 3, 5)}, {3, "BEATRIZ BRAGA", "RUA DOIS 2", QDate(1990, 7, 15)},
        {4, "CARLOS CUNHA", "RUA TRES 3", semData},        {5, "DANIELA DIAS", "RUA QUATRO 4", QDate(1985, 3, 20)},
        {6, "EDUARDO ELIAS", "RUA CINCO 5", semData},      {7, "FABIO FARIA", "RUA SEIS 6", QDate(1970, 12, 30)},
        {8, "   ", "RUA SETE 7", QDate(1981, 3, 1)}};
    for (const auto &c : clientes)
        executa("INSERT INTO CLIENTES (CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, FONE, NASC) "
                "VALUES (?, ?, ?, 'CENTRO', 'CAMPINAS', 'SP', '13000-000', '1933334444', ?)",
                {c.codigo, c.nome, c.endereco, c.nasc});
    // Customer 2 buys 1,5 at 4,00 = 6,00 in March, and ARROZ in May, outside the March period of
    // the customer report.
    executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, CAIXA, TERMINAL) "
            "VALUES ('000002', ?, '', 1.5, 10020, 3, 4, 2, 20, 1)",
            {QDate(2024, 3, 5)});
    executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, CAIXA, TERMINAL) "
            "VALUES ('000001', ?, '', 2, 10021, 3, 10, 2, 20, 1)",
            {QDate(2024, 5, 5)});
}

// Blank lines are dropped and runs of spaces collapse to one, so rows compare regardless of column
// padding.
QStringList linhasSimples(const QString &texto)
{
    QStringList r;
    for (const QString &l : texto.split('\n'))
        if (!l.trimmed().isEmpty())
            r << l.simplified();
    return r;
}

// Any failure to write or read the PDF ends the whole run with qFatal, rather than just this test.
QStringList textoPdf(Relatorio &rel, const QString &arquivo)
{
    QString erro;
    if (!rel.SalvaPdf(arquivo, &erro))
        qFatal("pdf: %s", qPrintable(erro));
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("pdf missing");
    return linhasSimples(SpoolerTeste::TextoPdf(f.readAll()));
}

// A missing index yields an empty string, and toInt gives 0 for that or for any non-number.
int numero(const QStringList &p, int i) { return p.value(i).toInt(); }

// Builds the report named with its parameters (texts as the dialog holds them) and
// reads it back as text twice: the two runs must agree.
QStringList imprime(const QString &nome, const QStringList &p, const QString &pasta)
{
    const QSqlDatabase db = Logon->Conecta, local = Logon->ConLocal;
    FonteLinhas linhas;
    // rel points into whichever form is built below; each kind has its own unique_ptr here so the
    // form, and the QuickRep1 inside it, lives until the function returns.
    Relatorio *rel = nullptr;
    std::unique_ptr<TFormFecMesQui2> fecMes;
    std::unique_ptr<TFormVenDiaQui> venDia;
    std::unique_ptr<TFormProQ> proQ;
    std::unique_ptr<TFormListSangQui> sang;
    std::unique_ptr<TFormListAberQui> aber;
    std::unique_ptr<TFormDespQui> desp;
    std::unique_ptr<TFormcomissaoQui> comissao;
    std::unique_ptr<TFormValeFicQui> ficha;
    std::unique_ptr<TFormListCliQui> listaCli;
    std::unique_ptr<TFormProdClienteQui> prodCli;
    std::unique_ptr<TFormMalDirQui> etiquetas;
    std::unique_ptr<TFormAnivQui> aniv;
    std::unique_ptr<TFormImpRec> recibo;
    if (nome == "vendas por periodo") {
        DadosFecMes d;
        d.inicio = p[0];
        d.fim = p[1];
        // The period is passed both as typed text, printed in the header, and as dates read by
        // LeData for the query.
        if (!LeFaturamentoPeriodo(db, local, LeData(p[0]), LeData(p[1]), d))
            qFatal("sales by period");
        fecMes = std::make_unique<TFormFecMesQui2>(d);
        rel = &fecMes->QuickRep1;
    } else if (nome == "venda do caixa") {
        if (!LeVendasDoCaixa(db, numero(p, 0), linhas))
            qFatal("sales of a session");
        venDia = std::make_unique<TFormVenDiaQui>(linhas, p[0]);
        rel = &venDia->QuickRep1;
    } else if (nome == "produtos vendidos") {
        int primeiro = numero(p, 0), ultimo = numero(p, 1);
        // The range is put right before the query and the header uses the corrected numbers: the
        // row for 9 to 4 prints "Caixas de N. 9 ao 9".
        CorrigeFaixa(primeiro, ultimo);
        if (!LeProdutosVendidos(db, primeiro, ultimo, p[2], linhas))
            qFatal("products sold");
        proQ = std::make_unique<TFormProQ>(linhas, QString::number(primeiro), QString::number(ultimo));
        rel = &proQ->QuickRep1;
    } else if (nome == "sangrias") {
        if (!LeSangrias(db, local, numero(p, 0), numero(p, 1), linhas))
            qFatal("withdrawals");
        sang = std::make_unique<TFormListSangQui>(linhas, p[0], p[1]);
        rel = &sang->QuickRep1;
    } else if (nome == "aberturas") {
        if (!LeAberturas(local, numero(p, 0), numero(p, 1), linhas))
            qFatal("floats");
        aber = std::make_unique<TFormListAberQui>(linhas, p[0], p[1]);
        rel = &aber->QuickRep1;
    } else if (nome == "despesas") {
        if (!LeDespesas(db, numero(p, 0), numero(p, 1), linhas))
            qFatal("expenses");
        desp = std::make_unique<TFormDespQui>(linhas, Sessao.NomeEmpresa, "Caixas de N. " + p[0] + " a " + p[1]);
        rel = &desp->QuickRep1;
    } else if (nome == "comissao") {
        PedidoComissao c;
        c.primeiro = numero(p, 0);
        c.ultimo = numero(p, 1);
        // The seller code is the first six characters of the combo item, "000001 ANA" giving 1, or
        // 0 when they are not a number.
        c.vendedor = LeInteiroOu(p[2].left(6), 0);
        c.vendedorItem = p[2];
        // "produto" takes each product's own rate; otherwise the typed percentage in the fifth
        // parameter applies.
        c.doProduto = p[3] == "produto";
        c.percentual = p.value(4);
        if (!LeComissao(db, c, linhas))
            qFatal("commission");
        comissao = std::make_unique<TFormcomissaoQui>(linhas, "Caixa do periodo de:" + p[0] + " a " + p[1]);
        rel = &comissao->QuickRep1;
    } else if (nome == "ficha de vales") {
        double saldo = 0;
        if (!LeFichaVales(db, numero(p, 0), LeData(p[1]), LeData(p[2]), linhas, saldo))
            qFatal("voucher sheet");
        ficha = std::make_unique<TFormValeFicQui>(linhas, p[0] + " - ANA", saldo);
        rel = &ficha->QuickRep1;
    } else if (nome == "clientes") {
        if (!LeListaClientes(db, p[0] == "alfabetica", linhas))
            qFatal("customers");
        listaCli = std::make_unique<TFormListCliQui>(linhas);
        rel = &listaCli->QuickRep1;
    } else if (nome == "produtos do cliente") {
        if (!LeProdutosCliente(db, numero(p, 0), LeData(p[1]), LeData(p[2]), linhas))
            qFatal("products per customer");
        prodCli = std::make_unique<TFormProdClienteQui>(linhas, p.value(3));
        rel = &prodCli->QuickRep1;
    } else if (nome == "etiquetas") {
        // "01" filters by birth month and "02" by customer code, both taken from p[1]; any other
        // text lists everyone.
        const FiltroEtiqueta f = p[0] == "01" ? FiltroEtiqueta::Aniversario
                                 : p[0] == "02" ? FiltroEtiqueta::Cliente : FiltroEtiqueta::Todos;
        if (!LeEtiquetas(db, f, numero(p, 1), linhas))
            qFatal("labels");
        etiquetas = std::make_unique<TFormMalDirQui>(linhas);
        rel = &etiquetas->QuickRep1;
    } else if (nome == "aniversariantes") {
        if (!LeAniversariantes(db, numero(p, 0), linhas))
            qFatal("birthdays");
        aniv = std::make_unique<TFormAnivQui>(linhas);
        rel = &aniv->QuickRep1;
    } else if (nome == "recibo") {
        ReciboVale r;
        // The value is typed with a decimal comma, "12,35"; text that does not read as a value
        // gives 0.
        r.valor = LeValorOu(p[0], 0);
        r.historico = p[1];
        r.data = p[2];
        r.funcionario = p[3];
        recibo = std::make_unique<TFormImpRec>(r);
        rel = &recibo->QuickRep1;
    } else {
        qFatal("unknown report %s", qPrintable(nome));
    }
    // One moment for both runs: a header's time of day would tick between them.
    rel->momento = QDateTime::currentDateTime();
    const QStringList primeira = textoPdf(*rel, pasta + "/primeira.pdf");
    const QStringList segunda = textoPdf(*rel, pasta + "/segunda.pdf");
    // A mismatch logs both texts and returns an empty list, which the test reports as a failure.
    if (primeira != segunda)
        qWarning("second run differs:\n%s\n---\n%s", qPrintable(primeira.join('\n')), qPrintable(segunda.join('\n')));
    return primeira == segunda ? primeira : QStringList();
}

}

void TestRelatoriosLoja::cada_relatorio_imprime_as_linhas_da_loja_data()
{
    QTest::addColumn<QString>("relatorio");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QStringList>("presentes");
    QTest::addColumn<QStringList>("ausentes");

    // The rows per session and the Total follow from the titles in loja(): 150 + 50 = 200, with
    // the 99 and the April 500 absent.
    QTest::newRow("vendas por periodo: colunas pelo prefixo, 00 fora, terminais somados")
        << "vendas por periodo" << QStringList{"01/03/24", "31/03/24"}
        << QStringList{"RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA", "Periodo de:01/03/24 a 31/03/24",
                       "CAIXA DATA Operador 01DINHEIRO 02 03CARTAO CRE 04 05 06 07 Outros Total da Venda",
                       "5 01/03/24 ANA 100,00 0,00 50,00 0,00 0,00 0,00 0,00 0,00 150,00",
                       "7 02/03/24 BIA 0,00 0,00 0,00 0,00 0,00 0,00 0,00 50,00 50,00",
                       "Total 100,00 0,00 50,00 0,00 0,00 0,00 0,00 50,00 200,00"}
        << QStringList{"99,00", "500,00"};
    QTest::newRow("vendas por periodo sem titulos: cabecalhos e zeros")
        << "vendas por periodo" << QStringList{"01/01/23", "31/01/23"}
        << QStringList{"CAIXA DATA Operador 01DINHEIRO 02 03CARTAO CRE 04 05 06 07 Outros Total da Venda",
                       "Total 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00 0,00"}
        << QStringList{};
    // Session 5 lists sales from both terminals, 10 + 5,50 + 4,50 + 7 = 27; 10005, from session 7,
    // is absent.
    QTest::newRow("venda do caixa 5: os dois terminais, hora ou data")
        << "venda do caixa" << QStringList{"5"}
        << QStringList{"Caixa de Numero.:5", "NOTA DATA CLIENTE VALOR VENDEDOR",
                       "10001 01/03/24 09:15:00 CONSUMIDOR 10,00 1", "10002 01/03/24 MARIA DA SILVA 5,50 1",
                       "10003 01/03/24 11:00:00 JOSE 4,50 1", "20001 01/03/24 10:00:00 PEDRO 7,00 2", "Total 27,00"}
        << QStringList{"10005"};
    // Quantities 1 + 3 + 2 + 1 + 1 = 8 and values 5,50 + 30 + 17 + 1 + 4,50 = 58; the return and
    // the adjustment stay out.
    QTest::newRow("produtos vendidos 5 a 5: kit pelo historico, ordem do codigo")
        << "produtos vendidos" << QStringList{"5", "5", "000000"}
        << QStringList{"Caixas de N. 5 ao 5", "Nota Vend Categoria Cliente Saida Valor",
                       "10002 1 KIT CAFE DA MANHA COMPLETO 1 5,50", "10001 1 GRAOS ARROZ TIPO 1 3 30,00",
                       "20001 2 CEREAIS FEIJAO CARIOCA 2 17,00", "10003 1 1 1,00", "10003 1 1 4,50",
                       "Total 8,0 58,00"}
        << QStringList{"DEVOLUCAO", "ACERTO"};
    // Group 000002 keeps only the CEREAIS line of session 5 to 7; session 7's FEIJAO line is the
    // note-0 adjustment and stays out.
    QTest::newRow("produtos vendidos de um grupo: sem o kit")
        << "produtos vendidos" << QStringList{"5", "7", "000002"}
        << QStringList{"20001 2 CEREAIS FEIJAO CARIOCA 2 17,00", "Total 2,0 17,00"}
        << QStringList{"KIT CAFE", "ARROZ", "ACERTO"};
    QTest::newRow("produtos vendidos 9 a 4 lidos como 9 a 9")
        << "produtos vendidos" << QStringList{"9", "4", "000000"}
        << QStringList{"Caixas de N. 9 ao 9", "10009 1 CEREAIS FEIJAO CARIOCA 1 8,50", "Total 1,0 8,50"}
        << QStringList{"ARROZ"};
    QTest::newRow("sangrias 5 a 7: terminais juntos, data desta estacao")
        << "sangrias" << QStringList{"5", "7"}
        << QStringList{"Listagem de Sangrias e Reforço de Caixa", "Caixas de numeros 5 a 7",
                       "CAIXA DATA TERMINAL HISTORICO SANGRIA REFORÇO", "5 01/03/24 1 SANGRIA MANHA 50,00",
                       "5 01/03/24 2 REFORCO TROCO 20,00", "7 02/03/24 2 SANGRIA TARDE 30,00", "80,00 20,00"}
        << QStringList{"FORA DA FAIXA"};
    // An inverted range is not swapped here, unlike products sold: nothing is listed and both
    // totals are zero.
    QTest::newRow("sangrias de faixa invertida: nada e zeros")
        << "sangrias" << QStringList{"7", "5"} << QStringList{"0,00 0,00"} << QStringList{"SANGRIA MANHA"};
    QTest::newRow("aberturas 5 a 7")
        << "aberturas" << QStringList{"5", "7"}
        << QStringList{"Listagem de Valores Abertura do Caixa", "DATA CAIXA VALOR", "01/03/24 5 100,00",
                       "02/03/24 7 150,00", "250,00"}
        << QStringList{};
    QTest::newRow("despesas 5 a 7: um bloco por numero de caixa")
        << "despesas" << QStringList{"5", "7"}
        << QStringList{"Controle de Despesas", "PERIODO Caixas de N. 5 a 7", "Data Histórico VALOR", "CAIXA 5",
                       "01/03/24 LIMPEZA 10,00", "01/03/24 Desconto CupomCx:05 Num:10001 3,00", "TOTAL DO DIA 13,00",
                       "CAIXA 7", "02/03/24 CAFE 12,30", "02/03/24 GAS 7,70", "TOTAL DO DIA 20,00",
                       "TOTAL GERAL 33,00"}
        << QStringList{};
    QTest::newRow("despesas de faixa invertida: total geral zero")
        << "despesas" << QStringList{"7", "5"} << QStringList{"TOTAL GERAL 0,00"} << QStringList{"CAIXA 5"};
    // 27 x 5% = 1,35, 5,50 gives 0,28, 4,50 gives 0,23, 1 gives 0,05, the return 0,00 and session
    // 7's ARROZ 0,50: 2,41 in all.
    QTest::newRow("comissao a 5 por cento: desconto da venda, kit, servico, acrescimo")
        << "comissao" << QStringList{"5", "7", "000001 ANA", "informado", "5"}
        << QStringList{"Caixa do periodo de:5 a 7",
                       "5 01/03/24 10001 000001 ANA ARROZ TIPO 1 27,00 3 5 1,35",
                       "5 01/03/24 10002 000001 ANA KIT CAFE DA MANHA 5,50 1 5 0,28",
                       "5 01/03/24 10003 000001 ANA SERVICO DE ENTREGA 4,50 1 5 0,23",
                       "5 01/03/24 10003 000001 ANA ACRESCIMO 1,00 1 5 0,05",
                       "5 01/03/24 10001 000001 ANA FEIJAO CARIOCA 0,00 5 0,00",
                       "7 01/03/24 10005 000001 ANA ARROZ TIPO 1 10,00 1 5 0,50", "Total 2,41"}
        << QStringList{"PEDRO", "ACERTO"};
    // By product rate only the two ARROZ lines earn, 1,35 + 0,50 = 1,85; kit, service and
    // surcharge print rate 0.
    QTest::newRow("comissao pelo cadastro: kit, servico e acrescimo a 0")
        << "comissao" << QStringList{"5", "7", "000001 ANA", "produto", "0"}
        << QStringList{"5 01/03/24 10001 000001 ANA ARROZ TIPO 1 27,00 3 5 1,35",
                       "5 01/03/24 10002 000001 ANA KIT CAFE DA MANHA 5,50 1 0 0,00",
                       "5 01/03/24 10003 000001 ANA SERVICO DE ENTREGA 4,50 1 0 0,00",
                       "5 01/03/24 10003 000001 ANA ACRESCIMO 1,00 1 0 0,00",
                       "7 01/03/24 10005 000001 ANA ARROZ TIPO 1 10,00 1 5 0,50", "Total 1,85"}
        << QStringList{};
    QTest::newRow("comissao sem linhas: total zero")
        << "comissao" << QStringList{"5", "7", "000003 CAIO", "informado", "5"} << QStringList{"Total 0,00"}
        << QStringList{"ARROZ"};
    // The balance carried into March is 100 - 30 = 70; MERCADORIA adds 20 for 90.
    QTest::newRow("ficha de vales de 01/03/24: saldo anterior e o primeiro dia listado")
        << "ficha de vales" << QStringList{"1", "01/03/24", "31/03/24"}
        << QStringList{"Ficha de Controle de Funcionário", "Funcionario 1 - ANA", "Data Historico Débito Crédito Saldo",
                       "01/03/24 MERCADORIA 20,00 0,00 90,00", "Total 90,00"}
        << QStringList{"ADIANTAMENTO", "PAGAMENTO", "DEPOIS DO PERIODO", "OUTRO FUNCIONARIO"};
    // With every movement before May, only the total of 95 remains.
    QTest::newRow("ficha de vales depois de todos os movimentos: so o saldo")
        << "ficha de vales" << QStringList{"1", "01/05/24", "31/05/24"} << QStringList{"Total 95,00"}
        << QStringList{"MERCADORIA"};
    QTest::newRow("recibo de vale")
        << "recibo" << QStringList{"12,35", "VALE", "01/03/24", "ANA"}
        << QStringList{"R E C I B O", "R$ 12,35", "Recebemos da LOJA MODELO", "Referente a VALE", "CAMPINAS-SP 01/03/24",
                       "ANA"}
        << QStringList{};
    QTest::newRow("clientes por codigo")
        << "clientes" << QStringList{"codigo"}
        << QStringList{"Listegem de Clientes", "1 CONSUMIDOR", "2 ANTONIO ALVES RUA UM 1",
                       "CAMPINAS SP 13000-000", "1933334444"}
        << QStringList{};
    QTest::newRow("produtos do cliente: 1,5 a 4,00 vale 6,00, o periodo limita")
        << "produtos do cliente" << QStringList{"2", "01/03/24", "31/03/24", "ANTONIO ALVES"}
        << QStringList{"Controle de Estoque - Produto por Cliente", "Cliente ANTONIO ALVES",
                       "000002 05/03/24 10020 FEIJAO CARIOCA 1,5 6,00", "Total 1,5 6,00"}
        << QStringList{"ARROZ"};
    QTest::newRow("produtos de cliente sem compras: zeros")
        << "produtos do cliente" << QStringList{"3", "01/03/24", "31/03/24", "BEATRIZ BRAGA"}
        << QStringList{"Total 0,0 0,00"} << QStringList{"FEIJAO"};
    // Seven names including CONSUMIDOR, in alphabetical order, three to a line: 3, 3 and 1; the
    // blank-named customer's street is absent.
    QTest::newRow("etiquetas de sete clientes em tres linhas, sem o nome em branco")
        << "etiquetas" << QStringList{"00", "0"}
        << QStringList{"ANTONIO ALVES BEATRIZ BRAGA CARLOS CUNHA", "CONSUMIDOR DANIELA DIAS EDUARDO ELIAS",
                       "FABIO FARIA", "RUA UM 1 RUA DOIS 2 RUA TRES 3", "CENTRO CAMPINAS SP CENTRO CAMPINAS SP CENTRO CAMPINAS SP"}
        << QStringList{"RUA SETE 7"};
    QTest::newRow("etiqueta de um cliente pelo codigo")
        << "etiquetas" << QStringList{"02", "3"} << QStringList{"BEATRIZ BRAGA", "RUA DOIS 2"}
        << QStringList{"ANTONIO", "CARLOS"};
    QTest::newRow("etiquetas do mes 12: sem os clientes sem data de nascimento")
        << "etiquetas" << QStringList{"01", "12"} << QStringList{"FABIO FARIA"}
        << QStringList{"CARLOS", "EDUARDO", "ANTONIO"};
    // Only customers 2 (day 5) and 5 (day 20) among the named ones are born in March.
    QTest::newRow("aniversariantes de marco")
        << "aniversariantes" << QStringList{"3"}
        << QStringList{"Listagem Aniversariantes do mês", "CODIGO NOME DO CLIENTE TELEFONE NASCIMENTO",
                       "2 ANTONIO ALVES 1933334444 Dia:05 Mes: 03", "5 DANIELA DIAS 1933334444 Dia:20 Mes: 03"}
        << QStringList{"BEATRIZ", "FABIO"};
    QTest::newRow("aniversariantes de dezembro: sem data de nascimento fica fora")
        << "aniversariantes" << QStringList{"12"} << QStringList{"7 FABIO FARIA 1933334444 Dia:30 Mes: 12"}
        << QStringList{"CARLOS", "EDUARDO"};
}

void TestRelatoriosLoja::cada_relatorio_imprime_as_linhas_da_loja()
{
    QFETCH(QString, relatorio);
    QFETCH(QStringList, parametros);
    QFETCH(QStringList, presentes);
    QFETCH(QStringList, ausentes);
    Ambiente amb;
    loja();
    // Both PDFs go to the Ambiente's root folder.
    const QStringList linhas = imprime(relatorio, parametros, amb.raiz());
    QVERIFY2(!linhas.isEmpty(), "the two runs differ");
    const QString texto = linhas.join('\n');
    // Each expected text on one line of print (a line may hold more, the date of the run).
    // Blanks do not count: the PDF's text drops those between abutting columns and
    // between the letters of a spaced title.
    const auto semBrancos = [](QString t) { return t.remove(QLatin1Char(' ')); };
    for (const QString &l : presentes)
        QVERIFY2(std::any_of(linhas.begin(), linhas.end(),
                             [&](const QString &x) { return semBrancos(x).contains(semBrancos(l)); }),
                 qPrintable("missing: " + l + "\n---\n" + texto));
    // Absent texts are checked against the joined lines with their spaces kept.
    for (const QString &a : ausentes)
        QVERIFY2(!texto.contains(a), qPrintable("present: " + a + "\n---\n" + texto));
}

// Two lines of 0,333 each: the total adds the printed 0,33s.
void TestRelatoriosLoja::comissao_soma_as_comissoes_como_impressas()
{
    Ambiente amb;
    loja();
    PedidoComissao c;
    c.primeiro = 11;
    c.ultimo = 11;
    c.vendedor = 3;
    c.vendedorItem = "000003 CAIO";
    c.percentual = "10";
    FonteLinhas linhas;
    QVERIFY(LeComissao(Logon->Conecta, c, linhas));
    // One line per terminal of session 11: 3,33 x 10% = 0,333 prints as 0,33 each, so the total is
    // 0,66 where the unrounded sum would give 0,67.
    QCOMPARE(linhas.quantidade(), 2);
    TFormcomissaoQui rel(linhas, "Caixa do periodo de:11 a 11");
    const QStringList l = textoPdf(rel.QuickRep1, amb.raiz() + "/c.pdf");
    QCOMPARE(l.count("11 01/03/24 10011 000003 CAIO BALA 3,33 1 10 0,33"), 1);
    QVERIFY2(l.contains("Total 0,66"), qPrintable(l.join('\n')));
    // The fraction is read after "DSC:" with a decimal comma; text that is not a number, or no
    // prefix, gives 0.
    QCOMPARE(FracaoDesconto("DSC:0,100  ARROZ"), 0.1);
    QCOMPARE(FracaoDesconto("DSC:abc"), 0.0);
    QCOMPARE(FracaoDesconto("ARROZ"), 0.0);
}

void TestRelatoriosLoja::atendimento_mostra_o_texto_exato_na_previa_data()
{
    // atendente is the ComboBox1 index: 0 selects ANA, 2 selects CAIO.
    QTest::addColumn<int>("atendente");
    QTest::addColumn<QStringList>("esperado");
    const QString traco(38, '-');
    const QStringList cabeca{"Relatorio de Atendimento", QString(24, '='), "Emp: LOJA MODELO",
                             "Cx.:0000005 Terminal :1"};
    // Only terminal 1, set below, counts: 10 + 5,50 + 4,50 = 20 over 3 sales, and 20001 from
    // terminal 2 is absent.
    QTest::newRow("tres vendas de 10,00, 5,50 e 4,50")
        << 0
        << cabeca + QStringList{"Operador: 0001  ANA", traco, "Cupom  Cliente                Valor", traco,
                                "10001 CONSUMIDOR                10,00", "10002 MARIA DA SILVA             5,50",
                                "10003 JOSE                       4,50", traco,
                                "Total  Ated.3                   20,00"};
    QTest::newRow("atendente sem vendas")
        << 2
        << cabeca + QStringList{"Operador: 0003  CAIO", traco, "Cupom  Cliente                Valor", traco, traco,
                                "Total  Ated.0                    0,00"};
}

void TestRelatoriosLoja::atendimento_mostra_o_texto_exato_na_previa()
{
    QFETCH(int, atendente);
    QFETCH(QStringList, esperado);
    Ambiente amb;
    loja();
    Sessao.NumTerminal = 1;
    auto f = Abre("TFormAten");
    QVERIFY(f);
    auto *inicio = f->findChild<QLineEdit *>("Edit1");
    auto *fim = f->findChild<QLineEdit *>("Edit3");
    QCOMPARE(inicio->text(), QString("7"));   // the highest session sold
    inicio->setText("5");
    fim->setText("5");
    f->findChild<QComboBox *>("ComboBox1")->setCurrentIndex(atendente);
    QString texto;
    // The preview's exact text is taken and the window closed, so no preview stays open after the
    // test.
    AoAbrir("TFormVisao", [&](QWidget *w) {
        texto = static_cast<TFormVisao *>(w)->Texto();
        w->close();
    });
    Clica(BotaoComTexto(f.get(), "Imprimir"));
    QTRY_VERIFY(!texto.isEmpty());
    // The preview joins its lines with CRLF.
    QCOMPARE(texto, esperado.join("\r\n"));
}

namespace {

// Code, date, description and value typed as the operator does, Enter after each.
void digitaVale(QDialog *f, const QString &codigo, const QString &movimento)
{
    // The date is typed as digits, 010324 read as 01/03/24, and the value with a dot; movimento
    // "c" records a credit.
    Ativa(f);
    Digita(f->findChild<QLineEdit *>("Edit1"), codigo, true);
    Digita(f->findChild<QLineEdit *>("MaskEdit1"), "010324", true);
    Digita(f->findChild<QLineEdit *>("Edit2"), "vale", true);
    Digita(f->findChild<QLineEdit *>("Edit3"), "12.35", true);
    Digita(f->findChild<QLineEdit *>("Edit4"), movimento, true);
}

// Counts every voucher row, so a refused save leaves the number unchanged.
int vales() { return Consulta("SELECT COUNT(*) FROM VALES").toInt(); }

}

void TestRelatoriosLoja::vale_recusa_codigo_sem_funcionario_ao_sair_do_campo()
{
    Ambiente amb;
    loja();
    auto f = Abre("TFormDebCreFunc");
    QVERIFY(f);
    auto *codigo = f->findChild<QLineEdit *>("Edit1");
    Digita(codigo, "77", true);
    // The exact text of the box, padding included.
    QTRY_COMPARE(amb.textos(), QStringList{"|      Funcionario Não Localizado...        |"});
    // The focus goes back to the code, and the name stays empty.
    QTRY_VERIFY(codigo->hasFocus());
    QVERIFY(f->findChild<QLabel *>("Label4")->text().isEmpty());
    // A known code then shows its employee.
    codigo->selectAll();
    Digita(codigo, "1", true);
    QTRY_COMPARE(f->findChild<QLabel *>("Label4")->text(), QString("ANA"));
    // A known code raises no box: the count stays at the one from the unknown code.
    QCOMPARE(amb.caixas.size(), 1);
}

void TestRelatoriosLoja::vale_recusa_codigo_sem_funcionario_ao_confirmar()
{
    Ambiente amb;
    loja();
    const int antes = vales();
    auto f = Abre("TFormDebCreFunc");
    QVERIFY(f);
    digitaVale(f.get(), "1", "c");
    QVERIFY(amb.caixas.isEmpty());
    // The code changed after the name was shown: looked up again, refused.
    f->findChild<QLineEdit *>("Edit1")->setText("77");
    Clica(f->findChild<QPushButton *>("BitBtn1"));
    QTRY_VERIFY(!amb.caixas.isEmpty());
    QCOMPARE(amb.textos(), QStringList{"|      Funcionario Não Localizado...        |"});
    QCOMPARE(vales(), antes);
}

void TestRelatoriosLoja::vale_de_credito_de_12_35_sai_na_ficha_com_dois_decimais()
{
    Ambiente amb;
    loja();
    auto f = Abre("TFormDebCreFunc");
    QVERIFY(f);
    digitaVale(f.get(), "1", "c");
    Clica(f->findChild<QPushButton *>("BitBtn1"));   // "Deseja Imprimir recibo?" answered No
    QTRY_COMPARE(amb.textos(), QStringList{"Deseja Imprimir recibo?"});
    // The box asking about the receipt has padrao 1.
    QCOMPARE(amb.caixas.first().padrao, 1);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT CODIGO, DATA, HISTORICO, DEBITO, CREDITO FROM VALES WHERE HISTORICO = 'VALE'"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toDate(), QDate(2024, 3, 1));
    QVERIFY(q.value(3).isNull());
    // A credit fills CREDITO and leaves DEBITO NULL; 12,35 is compared in cents.
    QCOMPARE(Centavos(q.value(4).toDouble()), 1235);
    QCOMPARE(f->findChild<QLineEdit *>("Edit1")->text(), QString());
    // The balance counts every movement of employee 1, April's too: 10000 - 3000 + 2000 + 500 -
    // 1235 = 8265 cents.
    QCOMPARE(Centavos(SaldoVales(Logon->Conecta, 1)), 10000 - 3000 + 2000 + 500 - 1235);

    FonteLinhas linhas;
    double saldo = 0;
    QVERIFY(LeFichaVales(Logon->Conecta, 1, QDate(2024, 3, 1), QDate(2024, 3, 31), linhas, saldo));
    // The balance before March is 100 - 30 = 70; the sheet then adds MERCADORIA, 20, for 90, and
    // subtracts the credit, 12,35, for 77,65.
    QCOMPARE(saldo, 70.0);
    TFormValeFicQui rel(linhas, "1 - ANA", saldo);
    const QStringList l = textoPdf(rel.QuickRep1, amb.raiz() + "/ficha.pdf");
    QVERIFY2(l.contains("01/03/24 VALE 0,00 12,35 77,65"), qPrintable(l.join('\n')));
    QVERIFY2(l.contains("Total 77,65"), qPrintable(l.join('\n')));
}

void TestRelatoriosLoja::etiquetas_gravam_o_padrao_restaurado_e_o_relatorio_le_o_arquivo()
{
    Ambiente amb;
    loja();
    // With no layout file the default height is 95.
    QCOMPARE(LayoutMalaDireta::Le().altura, 95);
    auto f = Abre("TFormMalaDir");
    QVERIFY(f);
    auto *altura = f->findChild<QLineEdit *>("Edit1");
    QCOMPARE(altura->text(), QString("95"));
    altura->setText("10");
    f->findChild<QLineEdit *>("Edit6")->setText("3");
    f->findChild<QLineEdit *>("Edit3")->setText("100");
    // The three typed values are put back to the defaults before Confirmar writes them.
    Clica(BotaoComTexto(f.get(), "Restaurar Padrão"));
    bool previa = false;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        previa = true;
        w->close();
    });
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    QTRY_VERIFY(previa);
    // The file holds height, top and distance, one per line.
    QCOMPARE(Configuracao::LeLinhas(LayoutMalaDireta::Arquivo()), (QStringList{"95", "7", "232"}));

    // A file whose lines are not numbers falls back to the defaults; a valid one is read as
    // written, and a newly opened dialog shows its values.
    amb.gravaDados("etiqueta3.INI", {"abc", "x", "y"});
    QCOMPARE(LayoutMalaDireta::Le().altura, 95);
    QCOMPARE(LayoutMalaDireta::Le().distancia, 232);
    amb.gravaDados("etiqueta3.INI", {"120", "9", "240"});
    const LayoutMalaDireta l = LayoutMalaDireta::Le();
    QCOMPARE(l.altura, 120);
    QCOMPARE(l.topo, 9);
    QCOMPARE(l.distancia, 240);
    auto g = Abre("TFormMalaDir");
    QCOMPARE(g->findChild<QLineEdit *>("Edit1")->text(), QString("120"));
    QCOMPARE(g->findChild<QLineEdit *>("Edit3")->text(), QString("240"));
}

void TestRelatoriosLoja::enter_anda_pelos_campos_do_dialogo_e_so_imprime_no_botao_data()
{
    QTest::addColumn<QString>("classe");
    // The focus expected after each Enter, first entry included, ending on the print button.
    QTest::addColumn<QStringList>("caminho");   // the focus after each Enter, from the first
    QTest::addColumn<QString>("previa");        // the window the print shows
    QTest::newRow("listagem de abertura") << "TFormListAber" << QStringList{"Edit1", "Edit2", "BitBtn1"} << "TelaPrevia";
    QTest::newRow("listagem de sangrias") << "TFormListSang" << QStringList{"Edit1", "Edit2", "BitBtn1"} << "TelaPrevia";
    QTest::newRow("comissao com percentual")
        << "TFormComissao" << QStringList{"Edit1", "Edit2", "ComboBox1", "ComboBox2", "Edit3", "BitBtn2"} << "TelaPrevia";
    QTest::newRow("despesas") << "TFormRelDesp" << QStringList{"Edit1", "Edit2", "BitBtn2"} << "TelaPrevia";
    QTest::newRow("atendimento")
        << "TFormAten" << QStringList{"Edit1", "Edit3", "Edit2", "ComboBox1", "BitBtn2"} << "TFormVisao";
    QTest::newRow("produtos vendidos")
        << "TFormProVen" << QStringList{"ComboBox1", "Edit1", "Edit2", "BitBtn2"} << "TelaPrevia";
    QTest::newRow("estoque numa data") << "TFormImpRap" << QStringList{"ComboBox1", "MaskEdit2", "BitBtn1"} << "TelaPrevia";
}

void TestRelatoriosLoja::enter_anda_pelos_campos_do_dialogo_e_so_imprime_no_botao()
{
    QFETCH(QString, classe);
    QFETCH(QStringList, caminho);
    QFETCH(QString, previa);
    Ambiente amb;
    loja();
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    int previas = 0;
    // Counts previews and closes each; the watch is deleted at the end so it cannot catch a window
    // in another test.
    QPointer<QTimer> vigia = AoAbrir(previa.toLatin1().constData(), [&](QWidget *w) {
        ++previas;
        w->close();
    });
    auto *primeiro = f->findChild<QWidget *>(caminho.first());
    primeiro->setFocus();
    QTRY_VERIFY(primeiro->hasFocus());
    for (int i = 1; i < caminho.size(); ++i) {
        // an empty field gets a session typed, as the operator would
        if (auto *campo = qobject_cast<QLineEdit *>(QApplication::focusWidget()); campo && campo->text().isEmpty())
            Digita(campo, "1");
        // the release reaches the control the press moved the focus to, as on a display
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget());
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), caminho.at(i));
    }
    // No Enter before the button has printed, and the dialog is still open.
    QCOMPARE(previas, 0);
    QVERIFY(f->isVisible());
    // Enter on the print button, where the chain ends, prints.
    Tecla(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(previas, 1);
    delete vigia;
}

void TestRelatoriosLoja::etiquetas_com_layout_que_nao_se_grava_saem_depois_do_aviso()
{
    Ambiente amb;
    loja();
    // A folder where etiqueta3.INI should be: the layout cannot be written.
    QVERIFY(QDir().mkpath(LayoutMalaDireta::Arquivo()));
    auto f = Abre("TFormMalaDir");
    QVERIFY(f);
    f->findChild<QLineEdit *>("Edit1")->setText("120");
    int caixasNaPrevia = -1;
    // Records how many boxes had shown when the preview opened: one, the write error, so the
    // warning comes before the labels print.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        caixasNaPrevia = int(amb.caixas.size());
        w->close();
    });
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    QTRY_COMPARE(caixasNaPrevia, 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QVERIFY2(amb.caixas.first().texto.contains("etiqueta3.INI"), qPrintable(amb.caixas.first().texto));
    QVERIFY(QFileInfo(LayoutMalaDireta::Arquivo()).isDir());
}

void TestRelatoriosLoja::enter_no_filtro_da_mala_direta_vai_a_um_campo_visivel_data()
{
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("valor");
    // Filter 0 has no field to fill and goes straight to confirm; filters 1 and 2 go to Edit2,
    // filled with 01 and 0.
    QTest::newRow("todos vai a confirmar") << 0 << "BitBtn1" << QString();
    QTest::newRow("aniversario vai ao mes") << 1 << "Edit2" << "01";
    QTest::newRow("cliente vai ao codigo") << 2 << "Edit2" << "0";
}

void TestRelatoriosLoja::enter_no_filtro_da_mala_direta_vai_a_um_campo_visivel()
{
    QFETCH(int, filtro);
    QFETCH(QString, destino);
    QFETCH(QString, valor);
    Ambiente amb;
    auto f = Abre("TFormMalaDir");
    auto *combo = f->findChild<QComboBox *>("ComboBox1");
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    combo->setCurrentIndex(filtro);
    Tecla(combo, Qt::Key_Return);
    QWidget *foco = QApplication::focusWidget();
    QVERIFY(foco && foco->isVisible());
    QCOMPARE(foco->objectName(), destino);
    if (!valor.isEmpty())
        QCOMPARE(static_cast<QLineEdit *>(foco)->text(), valor);
}

QTEST_MAIN(TestRelatoriosLoja)
#include "tst_relatoriosloja.moc"
