/*
 * Tests the cash-session closing report. Each test opens an Ambiente, and most then call sessao()
 * to seed one session into the database. The closing form TFormFecha, or LeFechamento with its 40-
 * and 80-column renderings, then turns that data into printed bytes, report lines or stored
 * totals, which the test compares with figures worked out by hand. The helpers write rows dated
 * 14/12/26 under the caixa and terminal they are given. Rows of other terminals and sessions sit
 * beside session 5 of terminal 2, so each test also proves they are left out.
 */
#include "Ambiente.h"
#include "Filho.h"
#include "FifoTeste.h"
#include "SpoolerTeste.h"
#include "TerminalVendendo.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "sales/Fechamento.h"
#include "sales/UnitFecha.h"
#include "sales/UnitfecQui80.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>


// Each private slot is run by QtTest as one test. Every test builds its own Ambiente, so no test
// depends on data left by another.
class TestFecha : public QObject {
    Q_OBJECT
private slots:
    void fechamento_de_40_colunas_sai_na_porta_com_os_totais_da_sessao();
    void fechamento_de_80_colunas_imprime_os_mesmos_totais();
    void colunas_de_trabalho_guardam_os_totais_da_sessao();
    void sessao_de_outro_terminal_nao_leva_a_reserva_desta_estacao();
    void numero_vazio_e_recusado_e_imprimir_continua_ativo();
    void campos_do_numero_descartam_o_retrocesso();
    void sessao_sem_vendas_imprime_zeros();
    void completo_lista_cada_produto_por_preco();
    void visualizar_mostra_o_texto_e_80_colunas_abre_a_previa();
    void botao_do_caixa_traz_a_sessao_escolhida();
    void formas_de_pagamento_saem_na_ordem_do_codigo();
    void fechamento_lido_com_outro_terminal_vendendo_mostra_um_so_momento();
};

namespace {

// Prepares the SQL on the shared connection and binds the values positionally, in list order. A
// failed prepare or exec records the test failure with the database's message and the SQL;
// QVERIFY2 returns only from this helper, so the calling test keeps running but is already marked
// failed.
void executa(const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(Logon->Conecta);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " " + sql));
}

// A QDate-typed QVariant with no value; when bound, it writes NULL into a date column such as
// BAIXA.
const QVariant DataNula = QVariant(QMetaType(QMetaType::QDate));

// One ledger row for customer 1 at a fixed time: entrada and saida are quantities in and out, and
// valor is the unit price. For example, saida 5 at valor 20 is the 5 x 20,00 line of sale 50001.
void ficha(const QString &codigo, const QString &historico, double entrada, double saida, int nota, int vendedor,
           double valor, int caixa, int terminal)
{
    executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, CAIXA, "
            "TERMINAL, HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, '14/12/26 10:00:00')",
            {codigo, QDate(2026, 12, 14), historico, entrada, saida, nota, vendedor, valor, caixa, terminal});
}

// One sale header for nota, with its total and seller, sold to 'Consumidor'.
void fatura(int nota, double valor, int vendedor, int caixa, int terminal)
{
    executa("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CAIXA, TERMINAL, HORA) "
            "VALUES (?, ?, 'Consumidor', ?, ?, ?, ?, '14/12/26 10:00:00')",
            {nota, QDate(2026, 12, 14), valor, vendedor, caixa, terminal});
}

// A title as the sale closing writes it (settled at once on a "BX" S method).
void titulo(const QString &duplicata, double valor, int nota, bool baixado, int caixa, int terminal)
{
    // EMISSAO and VENCIMENTO are both the sale day. BAIXA holds that day when baixado is set and
    // NULL otherwise, which leaves the title open.
    executa("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, VALOR, TERMINAL, "
            "CAIXA, NFISCAL, BAIXA) VALUES (?, '14/12/26 10:00:00', 1, 'Consumidor', ?, ?, 1, ?, ?, ?, ?, ?)",
            {duplicata, QDate(2026, 12, 14), QDate(2026, 12, 14), valor, terminal, caixa, nota,
             baixado ? QVariant(QDate(2026, 12, 14)) : DataNula});
}

// A title of an earlier session settled in full, with interest, in the session given.
void liquidado(const QString &duplicata, double valor, double juros, int caixaBaixa, const QVariant &terminalBaixa)
{
    // Issued 14/11/26 under caixa 4 and settled 14/12/26. CAIXABAIXA and TERMINALBAIXA name the
    // session that took the money, and VALOR2 and VALOR3 repeat the full value. The closings show
    // valor plus juros, so 40 + 1,20 = 41,20.
    executa("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VENDEDOR, VALOR, "
            "JUROS, TERMINAL, CAIXA, NFISCAL, CAIXABAIXA, VALOR2, VALOR3, TERMINALBAIXA) "
            "VALUES (?, '14/11/26 09:00:00', 7, 'JOAO', ?, ?, ?, 1, ?, ?, 2, 4, 40007, ?, ?, ?, ?)",
            {duplicata, QDate(2026, 11, 14), QDate(2026, 12, 14), QDate(2026, 12, 14), valor, juros, caixaBaixa,
             valor, valor, terminalBaixa});
}

// An expense row. A history beginning "Desconto" is printed by the 40-column closing under
// Descontos and not under Despesas Gerais (see esperado40).
void despesa(const QString &historico, double valor, int caixa, int terminal)
{
    executa("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?)",
            {QDate(2026, 12, 14), historico, valor, caixa, terminal});
}

// A cash movement. As esperado40 shows, DC "1" prints with "S-" and counts as Sangria, and DC "2"
// prints with "R-" and counts as Reforço.
void movimento(const QString &dc, const QString &historico, double valor, int caixa, int terminal)
{
    executa("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (?, ?, ?, ?, ?)",
            {caixa, valor, dc, historico, terminal});
}

// Session 5 of terminal 2, on 14/12/26:
//  sale 50001, cash, seller 1: 5 x ARROZ 20,00 = 100,00 less a discount of 10,00;
//  sale 50002, credit, seller 2: 2 x FEIJAO 8,50 + 1 x ARROZ 20,00 = 37,00;
//  sale 50003, cash, seller 2: 1 x ARROZ 20,00 and FEIJAO 8,50 returned = 11,50;
//  an expense of 12,30, a withdrawal of 50,00, a reinforcement of 20,00;
//  title 02.000000000 of session 4 settled here: 40,00 + 1,20 interest.
// Around it: session 5 of terminal 1, and a title settled in session 5 at terminal 3.
void sessao()
{
    // ARROZ is registered at 18,00 but sold at 20,00, which gives the 80-column margin of 1 -
    // 18/20 = 10,0%. FEIJAO sells at its registered 8,50, so its margin is 0,0%.
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES (?, ?, ?)", {"000001", "ARROZ TIPO 1 5KG", 18.0});
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES (?, ?, ?)", {"000002", "FEIJAO CARIOCA 1KG", 8.5});
    // Seller 2's name has blanks around it, yet the 40-column report prints it as "MARIA",
    // trimmed. Seller 3 sells only at terminal 1.
    executa("INSERT INTO VENDEDOR (CODIGO, NOME, VALOR) VALUES (?, ?, 0)", {2, " MARIA "});
    executa("INSERT INTO VENDEDOR (CODIGO, NOME, VALOR) VALUES (?, ?, 0)", {3, "PEDRO"});

    // The discount of sale 50001 is stored as an expense with this label. esperado40 prints it cut
    // to "Desconto CupomCx:05 Num:0".
    despesa("Desconto CupomCx:05 Num:00001", 10, 5, 2);
    // Cash sale 50001: its title is settled at once at 90,00, which is 100,00 less the 10,00
    // discount.
    titulo("01.000000001", 90, 50001, true, 5, 2);
    fatura(50001, 90, 1, 5, 2);
    ficha("000001", "DSC:0,100  Cli:1", 0, 5, 50001, 1, 20, 5, 2);

    // Credit sale 50002: its title stays open and is reported as CHEQUE PRE 37,00. DINHEIRO is
    // 90,00 + 11,50 = 101,50, and the sale total is 101,50 + 37,00 = 138,50.
    titulo("02.000000002", 37, 50002, false, 5, 2);
    fatura(50002, 37, 2, 5, 2);
    ficha("000002", "Cli:1", 0, 2, 50002, 2, 8.5, 5, 2);
    ficha("000001", "Cli:1", 0, 1, 50002, 2, 20, 5, 2);

    titulo("01.000000003", 11.5, 50003, true, 5, 2);
    fatura(50003, 11.5, 2, 5, 2);
    ficha("000001", "Cli:1", 0, 1, 50003, 2, 20, 5, 2);
    // The returned FEIJAO is an entry of 1 at a negative price with a "DEV#" history. It yields
    // "Total Devolucao: 8,50" and a product row that sells nothing.
    ficha("000002", "DEV#Cli:1 Devolucao de Mercado", 1, 0, 50003, 2, -8.5, 5, 2);

    despesa("CAFE", 12.3, 5, 2);
    movimento("1", "DEPOSITO BANCO", 50, 5, 2);
    movimento("2", "TROCO", 20, 5, 2);
    // This settled title is the only amount received in the session, so "CReceb" is 41,20.
    liquidado("02.000000000", 40, 1.2, 5, 2);

    // Not of this session.
    titulo("01.000000004", 300, 50001, true, 5, 1);
    fatura(50001, 300, 3, 5, 1);
    ficha("000001", "Cli:1", 0, 15, 50001, 3, 20, 5, 1);
    despesa("OUTRO TERMINAL", 99, 5, 1);
    movimento("1", "OUTRO TERMINAL", 99, 5, 1);
    liquidado("02.000000009", 60, 0, 5, 3);
    despesa("OUTRO CAIXA", 7, 4, 2);

    // The session opening goes to the local connection: reserve (ABERTURA) 100, operator ANA, and
    // the message printed under Observacoes. When terminal 1 is closed from this station, the
    // reserve shows 0,00 and the operator line is empty.
    QSqlQuery l(Logon->ConLocal);
    l.prepare("INSERT INTO CONTDATA (CAIXA, DATA, ABERTURA, NUMERADOR, OPERADOR, MENSAGEM1, MENSAGEM2) "
              "VALUES (5, ?, 100, 0, 'ANA', 'SEM OCORRENCIAS', '')");
    l.addBindValue(QDate(2026, 12, 14));
    QVERIFY2(l.exec(), qPrintable(l.lastError().text()));

    // The form starts with terminal 2 from this field. The company fields feed the Emp/End/Cid
    // header lines.
    Sessao.NumTerminal = 2;
    Sessao.NomeEmpresa = "MERCADO CENTRAL";
    Sessao.EnderecoEmpresa = "RUA DAS FLORES, 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
}

// The 38-dash rule of the 40-column closing.
QString traco() { return QString(38, '-'); }

// Another terminal's sale of session 9 at terminal 1: the sale, its cash title of 50,00
// and its ledger row of 2 x 25,00, in one transaction.
bool vendaDaSessao9(QSqlDatabase &c, int vez, QString &erro)
{
    const QDate dia(2026, 12, 14);
    // Each run gets its own sale number, and the title is padded to nine digits: vez 0 gives nota
    // 90001 and duplicata "01.000090001".
    const int nota = 90001 + vez;
    // The three inserts are joined by &&, so the first failure skips the rest and leaves its
    // message in erro. Each sale adds exactly 50,00 and two units of one product.
    return TerminalVendendo::Grava(c, "INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CAIXA, TERMINAL) "
                                      "VALUES (?, ?, 'Consumidor', 50, 1, 9, 1)", {nota, dia}, erro)
        && TerminalVendendo::Grava(c, "INSERT INTO RECARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, VALOR, "
                                      "TERMINAL, CAIXA, NFISCAL, BAIXA) VALUES (?, 1, 'Consumidor', ?, ?, 1, 50, 1, 9, ?, ?)",
                                   {QString("01.%1").arg(nota, 9, 10, QChar('0')), dia, dia, nota, dia}, erro)
        && TerminalVendendo::Grava(c, "INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VENDEDOR, VALOR, CLIENTE, "
                                      "CAIXA, TERMINAL) VALUES ('000001', ?, 'Cli:1', 2, ?, 1, 25, 1, 9, 1)", {dia, nota}, erro);
}

// The closing of session 5, worked out by hand.
QStringList esperado40()
{
    // Lines are compared exactly, blanks included. P/Dep is 101,50 - 12,30 + 41,20 - 50,00 + 20,00
    // = 100,40. With the reserve it is 100,40 + 100,00 = 200,40. The Emissão line comes from the
    // test's fixed clock.
    return {
        "MOVIMENTO DO CAIXA - NAO FISCAL",
        QString(32, '='),
        "Emp: MERCADO CENTRAL",
        "End: RUA DAS FLORES, 10",
        "Cid: CAMPINAS Estado.:SP",
        "Cx.:0000005 Data..:14/12/26 Ter.:2",
        "Operador: ANA",
        "Emissão:15/12/26 18:30:00",
        "Observacoes",
        "SEM OCORRENCIAS",
        "",
        traco(),
        "",
        "DINHEIRO                       101,50",
        "CHEQUE PRE                      37,00",
        "                         ------------",
        "Total da Venda                 138,50",
        "",
        "",
        "Despesas Gerais",
        traco(),
        "Historico              Valor",
        traco(),
        "CAFE       12,30",
        traco(),
        "Total das Despesas              12,30",
        "",
        "Descontos",
        traco(),
        "Desconto CupomCx:05 Num:0       10,00",
        traco(),
        "Total Descontos                 10,00",
        "",
        "Duplicata Vencimento    Valor",
        traco(),
        "02.000000000    14/12/26         41,20",
        traco(),
        "                                41,20",
        "",
        "Total (AV-Des-Desp+CReceb      126,20",
        "",
        "S-DEPOSITO BANCO                50,00",
        "R-TROCO                         20,00",
        traco(),
        "Sangria                         50,00",
        "Reforço                         20,00",
        "",
        "P/Dep(Av.+Cobr-Desp.-Carnet)",
        " Total                         100,40",
        "Reserva do Caixa               100,00",
        " Total c/reserva               200,40",
        "",
        "Devolucao Mercadoria (R$)",
        "Total Devolucao:      8,50",
        "",
        "Atendimentos                    Quant",
        traco(),
        "VENDEDOR                              1",
        "MARIA                                 2",
    };
}

// The printed lines of the text, blanks between words folded to one.
QStringList linhasSimples(const QString &texto)
{
    // Text taken back out of a PDF has unreliable spacing, so lines are matched as word sequences.
    // For example, "Total      157,00" becomes "Total 157,00", and blank lines are dropped.
    QStringList r;
    for (const QString &l : texto.split('\n'))
        if (!l.trimmed().isEmpty())
            r << l.simplified();
    return r;
}

}

void TestFecha::fechamento_de_40_colunas_sai_na_porta_com_os_totais_da_sessao()
{
    Ambiente amb;
    sessao();
    // The fixed clock gives the "Emissão:15/12/26 18:30:00" line.
    amb.fixaData(QDate(2026, 12, 15), QTime(18, 30));
    const QString porta = amb.raiz() + "/lpt2.out";
    // The FIFO reader keeps every byte written to the port path, and dispositivos.ini maps LPT2 to
    // that path.
    FifoTeste impressora(porta, FifoTeste::Leitor::Guarda);
    QVERIFY(impressora.pronta());
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT2=" + porta}));
    // Cupom.INI entry 8 "1" selects the 40-column form, and entry 9 "Informa porta" sends it to
    // the port named in entry 14.
    QStringList cupom(16);
    cupom[8] = "1";
    cupom[9] = "Informa porta";
    cupom[14] = "LPT2";
    amb.gravaDados("Cupom.INI", cupom);

    TFormFecha f;
    f.show();
    QCOMPARE(filho<QLineEdit>(&f, "Edit1")->text(), QString("5"));
    QCOMPARE(filho<QLineEdit>(&f, "Edit2")->text(), QString("2"));
    filho<QPushButton>(&f, "BitBtn2")->click();
    // The closing must raise no message box; on failure, the box texts are shown.
    QVERIFY2(amb.caixas.isEmpty(), qPrintable(amb.textos().join('|')));

    const QByteArray bytes = impressora.recebido();
    // The port receives Latin-1, where "Emissão" and "Reforço" are one byte per letter.
    const QStringList linhas = QString::fromLatin1(bytes).split("\r\n");
    const QStringList esperado = esperado40();
    // Lines are compared one by one first, so a failure names the first line that differs; the
    // count and the exact bytes are checked after.
    for (int i = 0; i < std::min(linhas.size(), esperado.size()); ++i)
        QCOMPARE(linhas[i], esperado[i]);
    QCOMPARE(linhas.size(), esperado.size() + 1);   // the last line ends with CR LF too
    QCOMPARE(bytes, (esperado.join("\r\n") + "\r\n").toLatin1());
    // Printing must leave the print button enabled for another run.
    QVERIFY(filho<QPushButton>(&f, "BitBtn2")->isEnabled());
}

void TestFecha::fechamento_de_80_colunas_imprime_os_mesmos_totais()
{
    Ambiente amb;
    sessao();
    DadosFechamento d;
    QString erro;
    // The last argument 2 is the station, as in the other calls, and erro receives the reason when
    // reading fails.
    QVERIFY2(LeFechamento(Logon->Conecta, Logon->ConLocal, 5, 2, "2", TipoFechamento::Completo80, 2, d, &erro),
             qPrintable(erro));
    TFormfecQui80 rel(d);
    const QString pdf = amb.raiz() + "/fecha.pdf";
    // The 80-column report is saved as a PDF and its text extracted, so the test checks printed
    // content rather than layout.
    QVERIFY2(rel.QuickRep1.SalvaPdf(pdf, &erro), qPrintable(erro));
    QFile arquivo(pdf);
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const QStringList l = linhasSimples(SpoolerTeste::TextoPdf(arquivo.readAll()));
    const QString texto = l.join('\n');
    for (const char *linha : {
             "Caixa...:0000005 Data..:14/12/26 Ter.:2",
             "Operador:ANA",
             // sale lines: margin (1 - 18/20) = 10,0%; the returned product's entry row computes nothing
             "50001 000001 ARROZ TIPO 1 5KG 1 5,000 20,00 10,0% 100,00",
             "50002 000002 FEIJAO CARIOCA 1KG 2 2,000 8,50 0,0% 17,00",
             "50003 000002 FEIJAO CARIOCA 1KG 2 200,0%",
             "Total 157,00",
             // expenses: the discount listed, not added
             "14/12/26 Desconto CupomCx:05 Num:00001 10,00",
             "14/12/26 CAFE 12,30",
             "Total 12,30",
             "02.000000000 14/12/26 JOAO 41,20",
             "Total 41,20",
             "DINHEIRO 101,5",
             "CHEQUE PRE 37",
             "Total da Venda 138,50",
             "Total Rec C/Receber 41,20",
             "Total Despesas Gerais 12,30",
             "Valor da Reserva 100,00",
             "Total com Reserva 267,40",
             "Reforço de Cixa 20,00",
             "Sangria do Caixa 50,00",
             "P/Dep. (abertura+Avista+Cobrança-Despesas - Carnet)",
             "Total 200,40",
             "SEM OCORRENCIAS",
             "8,50"})
        QVERIFY2(texto.contains(QString::fromUtf8(linha)), qPrintable(QString::fromUtf8(linha) + "\n---\n" + texto));
    // Total Geral is 138,50 + 41,20 - 12,30 = 167,40; adding the 100,00 reserve gives the 267,40
    // above.
    QVERIFY2(texto.contains("Total Geral 167,40 Devolucao de Mercadorias (R$)"), qPrintable(texto));
    // No row of terminal 1 or of caixa 4 reaches this report.
    QVERIFY(!texto.contains("OUTRO"));
}

void TestFecha::colunas_de_trabalho_guardam_os_totais_da_sessao()
{
    Ambiente amb;
    sessao();
    // Every payment method's value is set to 555 first, so any value that GravaColunasTrabalho
    // does not rewrite would show up.
    executa("UPDATE FORMAPAGA SET VALOR = 555", {});
    DadosFechamento d;
    QVERIFY(LeFechamento(Logon->Conecta, Logon->ConLocal, 5, 2, "2", TipoFechamento::Resumido40, 2, d));
    GravaColunasTrabalho(Logon->Conecta, d);
    QSqlQuery q(Logon->Conecta);
    QVERIFY(q.exec("SELECT CD, VALOR FROM FORMAPAGA ORDER BY CD"));
    QList<double> formas;
    while (q.next())
        formas << q.value(1).toDouble();
    // The values come back in CD order, cash then credit: 101,50 and 37,00.
    QCOMPARE(formas, QList<double>({101.5, 37}));
    QVERIFY(q.exec("SELECT CODIGO, VALOR FROM VENDEDOR ORDER BY CODIGO"));
    QList<int> vendas;
    while (q.next())
        vendas << q.value(1).toInt();
    // These are sale counts for sellers 1, 2 and 3 at terminal 2: one, two and none.
    QCOMPARE(vendas, QList<int>({1, 2, 0}));
}

void TestFecha::sessao_de_outro_terminal_nao_leva_a_reserva_desta_estacao()
{
    Ambiente amb;
    sessao();
    DadosFechamento d;
    // Reads terminal 1 while the station is 2, so the local opening row does not apply.
    QVERIFY(LeFechamento(Logon->Conecta, Logon->ConLocal, 5, 1, "1", TipoFechamento::Resumido40, 2, d));
    const QStringList l = LinhasFechamento40(d, "M", "E", "C", "SP", QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    // With no opening row, the operator line is empty and the two observation lines are blank.
    QCOMPARE(l.mid(6, 1), QStringList({"Operador: "}));
    QCOMPARE(l.mid(9, 2), QStringList({"", ""}));
    // The 300,00 comes from terminal 1's settled title; its withdrawal of 99,00 is the only "S-"
    // line.
    QVERIFY(l.contains("DINHEIRO                       300,00"));
    QVERIFY(l.contains("Reserva do Caixa                 0,00"));
    QVERIFY(l.contains("S-OUTRO TERMINAL                99,00"));
    // the title settled at terminal 3 belongs to terminal 3's closing
    QVERIFY(LeFechamento(Logon->Conecta, Logon->ConLocal, 5, 3, "3", TipoFechamento::Resumido40, 2, d));
    QCOMPARE(d.totalBaixados, 60.0);
    QCOMPARE(d.totalVenda, 0.0);
}

void TestFecha::numero_vazio_e_recusado_e_imprimir_continua_ativo()
{
    Ambiente amb;
    sessao();
    QStringList cupom(16);
    // "Nao Imprimir" keeps any output away from a port while the number fields are exercised.
    cupom[9] = "Nao Imprimir";
    amb.gravaDados("Cupom.INI", cupom);
    TFormFecha f;
    f.show();
    auto *caixa = filho<QLineEdit>(&f, "Edit1");
    caixa->clear();
    // Only digits are accepted, so "a-5" leaves "5".
    Digita(caixa, "a-5");                       // only digits go in
    QCOMPARE(caixa->text(), QString("5"));
    caixa->clear();
    filho<QPushButton>(&f, "BitBtn2")->click();
    // An empty number raises one message and leaves printing possible.
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(filho<QPushButton>(&f, "BitBtn2")->isEnabled());
    caixa->setText("5");
    filho<QPushButton>(&f, "BitBtn2")->click();
    // The message count stays at 1, so the click with "5" raised no new message.
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(filho<QPushButton>(&f, "BitBtn2")->isEnabled());
}

// Every key that is not a digit is discarded, Backspace too.
void TestFecha::campos_do_numero_descartam_o_retrocesso()
{
    Ambiente amb;
    sessao();
    TFormFecha f;
    f.show();
    for (const char *nome : {"Edit1", "Edit2"}) {
        auto *campo = filho<QLineEdit>(&f, nome);
        campo->setFocus();
        campo->clear();
        Digita(campo, "12");
        QCOMPARE(campo->text(), QString("12"));
        // Backspace is discarded as well, so the text is unchanged.
        Tecla(campo, Qt::Key_Backspace);
        QCOMPARE(campo->text(), QString("12"));
    }
}

void TestFecha::sessao_sem_vendas_imprime_zeros()
{
    Ambiente amb;
    DadosFechamento d;
    // Session 9 has no rows at all; this checks the empty report.
    QVERIFY(LeFechamento(Logon->Conecta, Logon->ConLocal, 9, 1, "1", TipoFechamento::Completo40, 1, d));
    const QStringList l = LinhasFechamento40(d, "M", "E", "C", "SP", QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    // With no opening row for session 9, the date field is blank.
    QCOMPARE(l[5], QString("Cx.:0000009 Data..: Ter.:1"));
    // With no products, the listing is just its two rules, followed by the payment block with a
    // 0,00 total.
    QCOMPARE(l.mid(11, 5), QStringList({traco(), traco(), "", "                         ------------",
                                         "Total da Venda                   0,00"}));
    // The returns section appears only when something was returned.
    QVERIFY(!l.contains("Devolucao Mercadoria (R$)"));
    QCOMPARE(l.last(), traco());
}

// A method deleted and added again is stored after the others; the report keeps code order.
void TestFecha::formas_de_pagamento_saem_na_ordem_do_codigo()
{
    Ambiente amb;
    // Only CD 1 and 2 exist at first (see the FORMAPAGA check above). After this delete and these
    // inserts, they are stored as 1, 5, 3, 2.
    executa("DELETE FROM FORMAPAGA WHERE CD = 2", {});
    executa("INSERT INTO FORMAPAGA (ID, CD, NOME, BX) VALUES (GEN_ID(FORMAPAGA, 1), 5, 'CARTAO', 'N')", {});
    executa("INSERT INTO FORMAPAGA (ID, CD, NOME, BX) VALUES (GEN_ID(FORMAPAGA, 1), 3, 'VALE', 'N')", {});
    executa("INSERT INTO FORMAPAGA (ID, CD, NOME, BX) VALUES (GEN_ID(FORMAPAGA, 1), 2, 'CHEQUE PRE', 'N')", {});
    // Three separate reads must each give 1, 2, 3, 5.
    for (int vez = 0; vez < 3; ++vez) {
        DadosFechamento d;
        QVERIFY(LeFechamento(Logon->Conecta, Logon->ConLocal, 9, 1, "1", TipoFechamento::Completo40, 1, d));
        QList<int> codigos;
        for (const MetodoFechamento &m : d.metodos)
            codigos << m.cd;
        QCOMPARE(codigos, (QList<int>{1, 2, 3, 5}));
    }
}

void TestFecha::completo_lista_cada_produto_por_preco()
{
    Ambiente amb;
    sessao();
    // A ledger row with an empty product code is listed under its history text: 2 x 1,50 = 3,00.
    ficha("", "SACOLA RETORNAVEL", 0, 2, 50002, 2, 1.5, 5, 2);
    DadosFechamento d;
    QVERIFY(LeFechamento(Logon->Conecta, Logon->ConLocal, 5, 2, "2", TipoFechamento::Completo40, 2, d));
    const QStringList l = LinhasFechamento40(d, "M", "E", "C", "SP", QDateTime(QDate(2026, 12, 15), QTime(8, 0)));
    // the returned FEIJAO's entry row has its own price and sells nothing
    QCOMPARE(l.mid(12, 7), QStringList({"ARROZ TIPO 1 5KG         7,0  140,00",
                                         "FEIJAO CARIOCA 1KG       2,0   17,00",
                                         "FEIJAO CARIOCA 1KG       0,0    0,00",
                                         "SACOLA RETORNAVEL        2,0    3,00",
                                         traco(),
                                         "Total                         160,00",
                                         ""}));
}

// Read again and again while the other terminal sells: each report's sale total, its
// product lines and its count of sales are of the same sales, however many it caught.
void TestFecha::fechamento_lido_com_outro_terminal_vendendo_mostra_um_so_momento()
{
    Ambiente amb;
    // The product's price of 25,00 matches the two-unit, 50,00 row that vendaDaSessao9 writes.
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES (?, ?, ?)", {"000001", "ARROZ TIPO 1 5KG", 25.0});
    // Keeps recording session-9 sales through vendaDaSessao9 while the loop below reads closings.
    TerminalVendendo outro(Logon->Conecta, vendaDaSessao9);
    int lidos = 0;
    QSet<int> vistos;   // the numbers of sales the reports caught
    QStringList misturados;
    // Keeps reading until at least 300 sales, 40 reports and three different sale counts have been
    // seen, or the selling side fails.
    while ((outro.feitas() < 300 || lidos < 40 || vistos.size() < 3) && !outro.falhou()) {
        DadosFechamento d;
        QString erro;
        QVERIFY2(LeFechamento(Logon->Conecta, Logon->ConLocal, 9, 1, "1", TipoFechamento::Completo40, 2, d, &erro),
                 qPrintable(erro));
        ++lidos;
        int vendas = 0;
        for (const VendedorFechamento &v : d.vendedores)
            vendas += v.vendas;
        double quant = 0, valor = 0;
        for (const ProdutoFechamento &p : d.produtos) {
            quant += p.quant;
            valor += p.valor;
        }
        vistos.insert(vendas);
        // Every sale adds 5000 centavos and 2000 thousandths of one product. For example, a report
        // that counted 3 sales must total 15000 centavos and 6000 thousandths in a single product
        // line; anything else mixes two moments.
        if (Centavos(d.totalVenda) != vendas * 5000 || Centavos(valor) != vendas * 5000
            || Milesimos(quant) != vendas * 2000 || d.produtos.size() > 1)
            misturados << QString("%1 vendas, total %2, produtos %3 x %4").arg(vendas).arg(d.totalVenda).arg(quant).arg(valor);
    }
    // Selling is stopped before the checks, so its failure state is final.
    outro.para();
    QVERIFY2(!outro.falhou(), qPrintable(outro.erro()));
    // Only the first five mixed reports are printed, with the count out of all reads.
    QVERIFY2(misturados.isEmpty(), qPrintable(QString("%1 de %2 relatorios: ").arg(misturados.size()).arg(lidos)
                                                + misturados.mid(0, 5).join("; ")));
}

void TestFecha::visualizar_mostra_o_texto_e_80_colunas_abre_a_previa()
{
    Ambiente amb;
    sessao();
    QStringList cupom(16);
    cupom[9] = "Nao Imprimir";
    amb.gravaDados("Cupom.INI", cupom);
    TFormFecha f;
    f.show();
    // With CheckBox1 checked, the 40-column text opens in the TFormVisao viewer instead of
    // printing.
    filho<QCheckBox>(&f, "CheckBox1")->setChecked(true);
    QStringList texto;
    // The hook runs when the dialog opens, copies the viewer's text, and closes it so that click()
    // returns.
    AoAbrir("TFormVisao", [&](QWidget *w) {
        texto = w->findChild<QPlainTextEdit *>("impzorvi")->toPlainText().split('\n');
        static_cast<QDialog *>(w)->close();
    });
    filho<QPushButton>(&f, "BitBtn2")->click();
    QCOMPARE(texto.mid(0, 1), QStringList({"MOVIMENTO DO CAIXA - NAO FISCAL"}));
    QVERIFY(texto.contains("Total da Venda                 138,50"));

    // RadioButton2 selects the 80-column report, which opens the TelaPrevia preview.
    filho<QRadioButton>(&f, "RadioButton2")->setChecked(true);
    bool previa = false;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        previa = true;
        static_cast<QDialog *>(w)->close();
    });
    filho<QPushButton>(&f, "BitBtn2")->click();
    QVERIFY(previa);
    // Neither path may raise a message box.
    QVERIFY(amb.caixas.isEmpty());
    QVERIFY(filho<QPushButton>(&f, "BitBtn2")->isEnabled());
}

void TestFecha::botao_do_caixa_traz_a_sessao_escolhida()
{
    Ambiente amb;
    sessao();
    TFormFecha f;
    f.show();
    // The picker opens with no line chosen: Down takes the first one.
    AoAbrir("TFormVerCaixa", [](QWidget *w) {
        auto *lista = w->findChild<QListWidget *>("ListBox1");
        Tecla(lista, Qt::Key_Down);
        Tecla(lista, Qt::Key_Return);
    });
    filho<QToolButton>(&f, "SpeedButton1")->click();
    // The chosen session comes back padded to five digits.
    QCOMPARE(filho<QLineEdit>(&f, "Edit1")->text(), QString("00005"));
    // A bare Enter hands back "0".
    AoAbrir("TFormVerCaixa", [](QWidget *w) { Tecla(w->findChild<QListWidget *>("ListBox1"), Qt::Key_Return); });
    filho<QToolButton>(&f, "SpeedButton1")->click();
    QCOMPARE(filho<QLineEdit>(&f, "Edit1")->text(), QString("0"));
    // Closing the picker by its window also leaves "0" in the field.
    AoAbrir("TFormVerCaixa", [](QWidget *w) { FechaPelaJanela(w); });
    filho<QToolButton>(&f, "SpeedButton1")->click();
    QCOMPARE(filho<QLineEdit>(&f, "Edit1")->text(), QString("0"));
}

QTEST_MAIN(TestFecha)
#include "tst_fecha.moc"
