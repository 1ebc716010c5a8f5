// A service order billed through the sale screen: "\" and its number typed, the sale
// list with the order's blocks and total, the cash closing's ledger rows and receipts,
// and the credit closing's part rows.
#include "Ambiente.h"
#include "Filho.h"
#include "MostraFatura.h"
#include "Apoio.h"
#include "FifoTeste.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "sales/CupomVista.h"
#include "sales/Fechamento.h"
#include "sales/GravaVenda.h"
#include "sales/ListaVenda.h"
#include "sales/OrdemVenda.h"
#include "sales/PedidoVenda.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"
#include "sales/UnitFecVen.h"
#include "sales/UnitReCupom.h"
#include "core/UnitVisao.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

// n blanks. The expected receipt and list lines are built from these runs; e(8) is eight blanks.
QString e(int n) { return QString(n, ' '); }

// Order 12: two parts, a description line and a priced service.
void ordemDoze()
{
    // Parts 1 × 13,50 and 4 × 2,50 plus a service 2 × 25,00 bill 13,50 + 10,00 + 50,00 = 73,50.
    // TROCA DE PECA, at quantity and value 0, is a description line with no figures. The order's
    // item rows use the text key '12', the key ChaveOrdemServico gives for \012.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000055', 'CORREIA DENTADA', 13.5, 0, 0, 'UN', 'N')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000066', 'VELA', 2.5, 0, 0, 'UN', 'N')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (12, 'JOAO DA SILVA', '8')");
    Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('12', '000055', 1, 13.5)");
    Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('12', '000066', 4, 2.5)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('12', 'TROCA DE PECA', 0, 0)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('12', 'MAO DE OBRA', 2, 25)");
}

// Trims each row's columns and joins them with |, writing NULL as -. A failed query gives a
// one-item list holding the error text, which then fails whatever compare it meets.
QStringList linhasDoBanco(const QString &sql)
{
    QStringList l;
    QSqlQuery q(Logon->Conecta);
    if (!q.exec(sql))
        return {q.lastError().text()};
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString().trimmed());
        l << c.join('|');
    }
    return l;
}

// The order's blocks on the 40-column receipt.
const QStringList kOrdem40{" 001 Ordem de Servico n. \\12",
                           "Produtos ",
                           "CORREIA DENTADA",
                           e(8) + "1,0x" + e(7) + "13,50=" + e(8) + "13,50",
                           "VELA",
                           e(8) + "4,0x" + e(8) + "2,50=" + e(8) + "10,00",
                           "Servicos ",
                           "TROCA DE PECA",
                           "MAO DE OBRA",
                           e(8) + "2,0x" + e(7) + "25,00=" + e(8) + "50,00",
                           " "};

// The codes typed on the sale screen (Enter in the quantity after each that stops
// there) and the sale closed in cash through the real closing form with the discount,
// surcharge and payment typed in it, the receipt printed on a port in the Part's mode
// (1: 40 columns, 2: 80): the bytes printed and the amount due the form showed. naTela
// runs on the screen with the lines in, before F5.
void vendeNaTela(Ambiente &amb, const QStringList &codigos, const QString &desconto, const QString &acrescimo,
                 const QString &pago, const QString &modo, QByteArray &impresso, QString &devido,
                 const std::function<void(TFormFatura &)> &naTela = {})
{
    // The cash is opened for 4/5/2026 and the clock set to 10:00:05, the date and time the receipt
    // prints.
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
    amb.fixaData(QDate(2026, 5, 4), QTime(10, 0, 5));
    const QString porta = amb.raiz() + "/lpt1";
    // Lives until the function returns, which is after its bytes are copied into impresso.
    FifoTeste impressora(porta, FifoTeste::Leitor::Guarda);
    QVERIFY(impressora.pronta());
    // LPT1 maps to the FIFO, and entry 14 of Cupom.INI names LPT1. Entry 8 carries the mode, 1 for
    // 40 columns and 2 for 80.
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + porta}));
    QStringList cupom(16);
    cupom[3] = "V";
    cupom[6] = "N";
    cupom[7] = "N";
    cupom[8] = modo;
    cupom[9] = "Informa porta";
    cupom[14] = "LPT1";
    cupom[15] = "1";
    amb.gravaDados("Cupom.INI", cupom);
    // OBRIGADO prints between the last rules. The phone goes into the 40-column header line beside
    // the CNPJ.
    amb.gravaDados("Comanda.INI", {"OBRIGADO"});
    amb.gravaDados("telefone.db", {"(19) 3232-0000"});
    // Registered before the screen is built. AoAbrir below hooks the form by the same class name.
    Formularios::Registra<TFormFecVen>();

    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    auto *e2 = filho<QLineEdit>(&f, "Edit2");
    // A code that stops in the quantity field gets Enter there. An order code such as \012 does
    // not stop, so both kinds share one loop.
    for (const QString &c : codigos) {
        QTRY_VERIFY(e1->hasFocus());
        QTest::keyClicks(e1, c);
        QTest::keyClick(e1, Qt::Key_Return);
        if (e2->hasFocus())
            QTest::keyClick(e2, Qt::Key_Return);
    }
    QCOMPARE(amb.textos(), QStringList());
    // One sale line per code typed: the whole of order 12 is a single line, and 3*77 is one line
    // of three units.
    QCOMPARE(Tabela->TabPedido.RecordCount(), codigos.size());
    if (naTela)
        naTela(f);
    // Checks inside naTela return only from the lambda, so a failure there has to stop the sale
    // here.
    if (QTest::currentTestFailed())
        return;

    amb.responde(1);   // "Deseja Imprimir cupom?"
    // Runs when F5 opens the closing form. The discount goes in Edit8 and the surcharge in Edit5,
    // each only when given, typed over a selected field and confirmed with Enter, with focus back
    // on Edit3 before the next. Then the due amount is read from Label36, the payment is typed in
    // Edit3, and BitBtn2 is clicked.
    AoAbrir("TFormFecVen", [&](QWidget *w) {
        auto *edit3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        for (const auto &[campo, texto] : {std::pair{"Edit8", desconto}, std::pair{"Edit5", acrescimo}}) {
            if (texto.isEmpty())
                continue;
            auto *e = filho<QLineEdit>(w, campo);
            Clica(e);
            e->selectAll();
            QTest::keyClicks(e, texto);
            QTest::keyClick(e, Qt::Key_Return);
            QTRY_VERIFY_WITH_TIMEOUT(edit3->hasFocus(), EsperaMaxima);
        }
        devido = filho<QLabel>(w, "Label36")->text().trimmed();
        edit3->selectAll();
        QTest::keyClicks(edit3, pago);
        QTest::keyClick(edit3, Qt::Key_Return);
        Clica(filho<QPushButton>(w, "BitBtn2"));
        // A form still open after BitBtn2 is rejected, so the modal call returns and the checks
        // after F5 can report the failure.
        if (w->isVisible())
            static_cast<QDialog *>(w)->reject();
    });
    QTest::keyClick(e1, Qt::Key_F5);
    // Only the print question was asked, and the closing emptied the sale list.
    QCOMPARE(amb.textos(), QStringList{"Deseja Imprimir cupom?"});
    QVERIFY(Tabela->TabPedido.IsEmpty());

    impresso = impressora.recebido();
}

// Order 12 typed on the sale screen and closed in cash with 100,00.
void faturaOrdemDoze(Ambiente &amb, const QString &modo, QByteArray &impresso,
                     const std::function<void(TFormFatura &)> &naTela = {})
{
    // Paying 100,00 against 73,50 due makes the receipt print change of 26,50.
    QString devido;
    vendeNaTela(amb, {"\\012"}, {}, {}, "100.00", modo, impresso, devido, naTela);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(devido, QString("73,50"));
}

// The items of a receipt's text: each line of quantity, price and amount with the name
// on the line above it, the figures in thousandths; and the value of each "Total" line.
QStringList itensDoCupom(const QStringList &linhas)
{
    // Matches figure lines of the shape "1,0x 13,50= 13,50" with any blanks. milesimos drops the .
    // thousands marks, turns the comma into a point and rounds × 1000: 13,50 gives 13500, and
    // 1.234,50 gives 1234500. Order 12 yields "CORREIA DENTADA|1000|13500|13500". TROCA DE PECA
    // has no figure line of its own, so it yields no item. The Total lines are appended after all
    // items.
    static const QRegularExpression conta(R"(^\s*([\d.,]+)x\s*([-\d.,]+)=\s*([-\d.,]+)\s*$)");
    const auto milesimos = [](QString t) {
        t.remove('.');
        t.replace(',', '.');
        return QString::number(std::llround(t.toDouble() * 1000));
    };
    QStringList itens;
    // Starting at 1 lets every match take its name from the line above it.
    for (qsizetype i = 1; i < linhas.size(); ++i) {
        const QRegularExpressionMatch m = conta.match(linhas.at(i));
        if (m.hasMatch())
            itens << linhas.at(i - 1).trimmed() + "|" + milesimos(m.captured(1)) + "|" + milesimos(m.captured(2)) + "|"
                         + milesimos(m.captured(3));
    }
    for (const QString &l : linhas)
        if (l.startsWith("Total ") || l.startsWith("Descontos/Outros"))
            itens << l.simplified();
    return itens;
}

// The body of a receipt or of its copy, line for line, in terms both share: each text
// line of the items (the receipt names a product by its code and name, the copy by its
// name; the order's own heads are the receipt's alone), each quantity line in
// thousandths, then the item total, what the discount and surcharge take off, and the
// amount due. largura is the width of the rules (39 on the receipt, 33 on the copy).
QStringList corpoDoCupom(const QStringList &linhas, int largura)
{
    // Used on both the receipt and its copy, so the two can be compared item by item and total by
    // total.
    static const QRegularExpression conta(R"(^\s*([\d.,]+)x\s*([-\d.,]+)=\s*([-\d.,]+)\s*$)");
    static const QRegularExpression cabecaDeOrdem(R"(^ \d{3} Ordem de Servico n\. )");
    static const QRegularExpression codigo(R"(^\d{6} )");
    const auto milesimos = [](QString t) {
        t.remove('.');
        t.replace(',', '.');
        return std::llround(t.toDouble() * 1000);
    };
    // The body starts after the second '=' rule of the given width, since the first two rules
    // frame the column heads. It ends at the first '-' rule after that; if either is missing, the
    // result is "sem corpo".
    const qsizetype inicio = linhas.indexOf(QString(largura, '='), linhas.indexOf(QString(largura, '=')) + 1);
    const qsizetype fim = linhas.indexOf(QString(largura, '-'), inicio);
    if (inicio < 0 || fim < 0)
        return {"sem corpo"};
    QStringList corpo;
    for (qsizetype i = inicio + 1; i < fim; ++i) {
        const QString &l = linhas.at(i);
        if (const QRegularExpressionMatch m = conta.match(l); m.hasMatch())
            corpo << QString("%1|%2|%3").arg(milesimos(m.captured(1))).arg(milesimos(m.captured(2))).arg(milesimos(m.captured(3)));
        else if (!cabecaDeOrdem.match(l).hasMatch() && l != "Produtos " && l != "Servicos " && !l.trimmed().isEmpty())
            corpo << l.trimmed().remove(codigo);
    }
    // The totals: the receipt's "Total", DESCONTO, ACRESCIMO and "Total c/desco/Acres";
    // the copy's "Total", "Descontos/Outros" and "Total".
    qint64 total = -1, abatido = 0, devido = -1;
    // Each line's last blank-separated word is read as thousandths. The first Total gives total,
    // and any later Total gives the due amount, so the copy's second Total plays the part of Total
    // c/desco/Acres. That line is tested first because it also starts with Total. For 3 × 8,99
    // with 2,70 off and 1,35 on, total is 26970, abatido is 2700 − 1350 = 1350, and devido is
    // 25620.
    for (qsizetype i = fim; i < linhas.size(); ++i) {
        const QString l = linhas.at(i).simplified();
        const qint64 v = milesimos(l.section(' ', -1));
        if (l.startsWith("Total c/desco/Acres "))
            devido = v;
        else if (l.startsWith("Total "))
            (total < 0 ? total : devido) = v;
        else if (l.startsWith("DESCONTO ") || l.startsWith("Descontos/Outros "))
            abatido += v;
        else if (l.startsWith("ACRESCIMO "))
            abatido -= v;
    }
    // With no due line, the due amount is the total.
    corpo << QString("total|%1").arg(total) << QString("abatido|%1").arg(abatido)
          << QString("devido|%1").arg(devido < 0 ? total : devido);
    return corpo;
}

} // namespace

// Each slot starts from init's environment and a new Tabela. The session's company name, address,
// city, state and CNPJ head the receipts, and order 12 is already in the database.
class TestOrdemVenda : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void a_chave_da_ordem_perde_os_zeros_a_esquerda_data();
    void a_chave_da_ordem_perde_os_zeros_a_esquerda();
    void ordem_faturada_na_tela_grava_as_fichas_e_imprime_seus_blocos_data();
    void ordem_faturada_na_tela_grava_as_fichas_e_imprime_seus_blocos();
    void ordem_que_nao_existe_e_recusada_e_o_campo_esvazia();
    void a_venda_a_prazo_da_ordem_grava_as_pecas_com_o_valor();
    void a_peca_sai_no_cupom_com_os_30_caracteres_do_nome_data();
    void a_peca_sai_no_cupom_com_os_30_caracteres_do_nome();
    void venda_da_ordem_reimpressa_e_no_fechamento_repete_as_linhas_do_seu_cupom();
    void reimpressao_repete_linha_a_linha_o_cupom_da_venda_data();
    void reimpressao_repete_linha_a_linha_o_cupom_da_venda();

private:
    std::unique_ptr<Ambiente> amb;
};

void TestOrdemVenda::init()
{
    amb = std::make_unique<Ambiente>();
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
    Sessao.NomeEmpresa = "MERCADO BOM PRECO";
    Sessao.EnderecoEmpresa = "RUA A, 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
    // Order 12 exists in every slot, including those that bill order 15.
    ordemDoze();
}

void TestOrdemVenda::cleanup()
{
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

void TestOrdemVenda::a_chave_da_ordem_perde_os_zeros_a_esquerda_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("chave");
    // In the source, \\012 is one backslash followed by 012.
    QTest::newRow("zeros a esquerda") << "\\012" << "12";
    QTest::newRow("sem zeros") << "\\12" << "12";
    // Blanks around the code and after the backslash go along with the zeros. 12A has no zeros to
    // drop and keeps its letter.
    QTest::newRow("brancos") << " \\ 0012 " << "12";
    QTest::newRow("texto fica como esta") << "\\12A" << "12A";
}

void TestOrdemVenda::a_chave_da_ordem_perde_os_zeros_a_esquerda()
{
    QFETCH(QString, codigo);
    QFETCH(QString, chave);
    QCOMPARE(ChaveOrdemServico(codigo), chave);
}

void TestOrdemVenda::ordem_faturada_na_tela_grava_as_fichas_e_imprime_seus_blocos_data()
{
    QTest::addColumn<QString>("modo");
    QTest::newRow("40 colunas") << "1";
    QTest::newRow("80 colunas") << "2";
}

void TestOrdemVenda::ordem_faturada_na_tela_grava_as_fichas_e_imprime_seus_blocos()
{
    QFETCH(QString, modo);
    QByteArray lido;
    faturaOrdemDoze(*amb, modo, lido, [](TFormFatura &f) {
        // Before F5, the list holds the header, the order's head, its parts with code, name,
        // quantity and prices, and its services. The description line stands alone. A last empty
        // entry comes from the trailing line break.
        QStringList lista = CabecalhoLista();
        lista << " 001 Ordem de Servico n. \\12"
              << "Produtos "
              << e(5) + "000055" + e(8) + " CORREIA DENTADA" + e(10) + " " + e(4) + "1 " + e(5) + "13,50 " + e(5) + "13,50"
              << e(5) + "000066" + e(8) + " VELA" + e(21) + " " + e(4) + "4 " + e(6) + "2,50 " + e(5) + "10,00"
              << "Servicos "
              << e(20) + "TROCA DE PECA" + e(12)
              << e(20) + "MAO DE OBRA" + e(14) + "   2,0 " + e(5) + "25,00 " + e(5) + "50,00"
              << "";
        QCOMPARE(filho<ListaVenda>(&f, "Memo6")->toPlainText().split('\n'), lista);
        QCOMPARE(filho<QLabel>(&f, "Label2")->text(), QString("       73,50"));
    });
    if (QTest::currentTestFailed())
        return;

    // Two parts without their value, no row for the description line, one SERVICO row,
    // and the line's own row; all of one sale.
    const QStringList fichas = linhasDoBanco(
        "SELECT CODIGO, HISTORICO, ENTRADA, SAIDA, VALOR, NFISCAL, CAIXA, TERMINAL FROM ESTFIC ORDER BY ID");
    QCOMPARE(fichas.size(), 4);
    QCOMPARE(fichas[0], QString("000055|OS: \\12|-|1|-|10001|1|1"));
    QCOMPARE(fichas[1], QString("000066|OS: \\12|-|4|-|10001|1|1"));
    // The description line's name joins the SERVICO history though it has no row of its own;
    // quantity 2 and value 25 come from MAO DE OBRA.
    QCOMPARE(fichas[2], QString("SERVICO|OS:\\12 TROCA DE PECA MAO DE OBRA|-|2|25|10001|1|1"));
    // Only the start of this row's history and the columns after it are fixed.
    QVERIFY2(fichas[3].startsWith("\\12|Cli:") && fichas[3].endsWith("|-|1|0|10001|1|1"), qPrintable(fichas[3]));
    // The invoice records the full 73,50.
    QCOMPARE(linhasDoBanco("SELECT VALOR FROM FATURA"), QStringList{"73.5"});
    // Billing changes nothing of the order.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ORDARQPROD").toInt() + Consulta("SELECT COUNT(*) FROM ORDARQSERV").toInt(), 4);

    QStringList esperado;
    if (modo == "1") {
        // On 40 columns, the header is centred on 40, CNPJ and phone share a line, and rules are
        // 39 wide. The kOrdem40 blocks follow, then total, item count, payment, change, operator,
        // and the Comanda.INI message between rules.
        esperado << CentralizaTexto("MERCADO BOM PRECO", 40) << CentralizaTexto("RUA A, 10", 40)
                 << CentralizaTexto("CAMPINAS  SP", 40) << "CNPJ 12.345.678/0001-90 Fone:(19) 3232-0000" << "Codigo :1"
                 << "Consumidor" << "Term:  1 Cx:01 Num:00001" << "04/05/26 - 10:00:05" << QString(39, '=') << "Descricao"
                 << " Qtdes         Valor           Total" << QString(39, '=')
                 << kOrdem40
                 << QString(39, '-') << "Total" + e(21) + e(7) + "73,50" << "Itens.:0"
                 << "01-DINHEIRO" + e(15) + e(6) + "100,00" << "Troco " + e(20) + e(7) + "26,50" << "Op.: JOAO"
                 << QString(39, '-') << "OBRIGADO" << QString(39, '-') << "";
    } else {
        // On 80 columns, the first line is blank, address and city share a line, there is no CNPJ
        // line, and rules are 78 wide. Each item's figures follow its name on the same line, and a
        // Recebido line sits between payment and change.
        esperado << "" << CentralizaTexto("MERCADO BOM PRECO", 80) << CentralizaTexto("RUA A, 10  CAMPINAS  SP", 80)
                 << "Consumidor" << "Term:  1   Cx:01 Num:00001" << "04/05/26 - 10:00:05" << QString(78, '=')
                 << "Descricao                                       Valor      Qtdes     Total" << QString(78, '=')
                 << " 001 Ordem de Servico n. \\12"
                 << "Produtos "
                 << "CORREIA DENTADA" + e(8) + "1,0x" + e(7) + "13,50=" + e(8) + "13,50"
                 << "VELA" + e(8) + "4,0x" + e(8) + "2,50=" + e(8) + "10,00"
                 << "Servicos "
                 << "TROCA DE PECA"
                 << "MAO DE OBRA" + e(8) + "2,0x" + e(7) + "25,00=" + e(8) + "50,00"
                 << " "
                 << QString(78, '-') << e(46) + "Total" + e(13) + e(7) + "73,50" << "Itens.:0"
                 << "01-DINHEIRO" + e(15) + e(6) + "100,00" << e(46) + "Recebido" + e(10) + e(7) + "73,50"
                 << e(46) + "Troco " + e(12) + e(7) + "26,50" << "Op.: JOAO" << QString(78, '-') << "" << "OBRIGADO" << ""
                 << QString(78, '-') << "";
    }
    QByteArray bytes;
    // Every expected line goes out in Latin-1, ending in CR LF.
    for (const QString &l : esperado)
        bytes += l.toLatin1() + "\r\n";
    bytes += "\x1b" "v" "\x8c" "\r\n";   // the drawer pulse
    // The split compare gives a readable line-by-line diff on failure; the byte compare is the
    // exact check.
    QCOMPARE(QString::fromLatin1(lido).split("\r\n"), QString::fromLatin1(bytes).split("\r\n"));
    QCOMPARE(lido, bytes);
}

void TestOrdemVenda::ordem_que_nao_existe_e_recusada_e_o_campo_esvazia()
{
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
    TFormFatura f;
    MostraFatura(f);
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    // Order 13 does not exist: one message box, Edit1 emptied, and no sale line.
    QTest::keyClicks(e1, "\\13");
    QTest::keyClick(e1, Qt::Key_Return);
    QCOMPARE(amb->textos(), QStringList{"Ordem de Servico nao localizado"});
    QCOMPARE(e1->text(), QString());
    QVERIFY(Tabela->TabPedido.IsEmpty());
}

void TestOrdemVenda::a_venda_a_prazo_da_ordem_grava_as_pecas_com_o_valor()
{
    FaturaVenda fv;
    // A credit sale recorded straight through GravaFaturaEFichas, note 10002, with the order as
    // its one line.
    fv.nota = 10002;
    fv.dia = QDate(2026, 5, 4);
    fv.hora = "04/05/26 10:00:05";
    fv.cliente = "Consumidor";
    fv.valor = 73.5;
    fv.terminal = 1;
    fv.caixa = 1;
    fv.clienteFicha = 1;
    fv.clienteHistorico = 1;
    fv.aPrazo = true;
    QString erro;
    QVERIFY2(GravaFaturaEFichas(Logon->Conecta, fv, {LinhaVenda{"\\12", "", 1, 0, 1}}, erro), qPrintable(erro));
    const QStringList fichas = linhasDoBanco("SELECT CODIGO, HISTORICO, SAIDA, VALOR FROM ESTFIC ORDER BY ID");
    // On credit, the parts' rows carry their prices, 13.5 and 2.5, where the cash sale left them
    // NULL; the SERVICO row is the same.
    QCOMPARE(fichas.size(), 4);
    QCOMPARE(fichas[0], QString("000055|OS: \\12|1|13.5"));
    QCOMPARE(fichas[1], QString("000066|OS: \\12|4|2.5"));
    QCOMPARE(fichas[2], QString("SERVICO|OS:\\12 TROCA DE PECA MAO DE OBRA|2|25"));
}

void TestOrdemVenda::a_peca_sai_no_cupom_com_os_30_caracteres_do_nome_data()
{
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("linha");
    // The first 30 characters of the name this slot gives product 000055.
    const QString trinta = "PASTILHA DE FREIO DIANTEIRA CE";
    QTest::newRow("40 colunas") << "1" << trinta;
    // On 40 columns the name stands alone on its line; on 80, the figures follow it on the same
    // line.
    QTest::newRow("80 colunas") << "2" << trinta + e(8) + "1,0x" + e(7) + "13,50=" + e(8) + "13,50";
}

// The order's part lines name a part by the first 30 characters of the product's name,
// and the receipt prints that name.
void TestOrdemVenda::a_peca_sai_no_cupom_com_os_30_caracteres_do_nome()
{
    QFETCH(QString, modo);
    QFETCH(QString, linha);
    // A 39-character name, longer than the 30 that are kept.
    Executa("UPDATE PRODUTOS SET NOME = 'PASTILHA DE FREIO DIANTEIRA CERAMICA JG' WHERE CODIGO = '000055'");
    DadosCupomVista d;
    d.linhas = {LinhaVenda{"\\12", "", 1, 0, 1}};
    QString erro;
    // The order's items are read from the database, and the receipt is composed from them with
    // only entry 8 of a blank Cupom.INI set. No printer is used.
    QVERIFY2(LeItensOrdens(Logon->Conecta, {"\\12"}, d.ordens, &erro), qPrintable(erro));
    QStringList cupom(16);
    cupom[8] = modo;
    TTextoImpressao b;
    CompoeCupomVista(d, ConfigCupom::De(cupom), b);
    const QStringList linhas = b.Linhas();
    QVERIFY2(linhas.contains(linha), qPrintable(linhas.join('\n')));
    // No line may have the 31st character, the R of CERAMICA.
    QVERIFY(linhas.filter("PASTILHA DE FREIO DIANTEIRA CER").isEmpty());
}

// The cash sale left the parts' price out of their ledger rows and its service row
// names no product; the copy shows what the customer's receipt showed.
void TestOrdemVenda::venda_da_ordem_reimpressa_e_no_fechamento_repete_as_linhas_do_seu_cupom()
{
    QByteArray impresso;
    faturaOrdemDoze(*amb, "1", impresso);
    if (QTest::currentTestFailed())
        return;
    const QStringList cupom = QString::fromLatin1(impresso).split("\r\n");
    // The printed receipt holds the two parts, the priced service and the total. TROCA DE PECA has
    // no figure line, so it gives no item.
    QCOMPARE(itensDoCupom(cupom), (QStringList{"CORREIA DENTADA|1000|13500|13500", "VELA|4000|2500|10000",
                                               "MAO DE OBRA|2000|25000|50000", "Total 73,50"}));

    // The reprint form lists the one sale. BitBtn1 opens TFormVisao, whose text is taken before
    // the view is closed.
    TFormReCupom f;
    Ativa(&f);
    QTRY_COMPARE(f.DBGrid1->model()->rowCount(), 1);
    QString texto;
    AoAbrir("TFormVisao", [&texto](QWidget *w) {
        auto *v = qobject_cast<TFormVisao *>(w);
        QVERIFY(v);
        texto = v->Texto();
        v->reject();
    });
    Clica(f.BitBtn1);
    QTRY_VERIFY(!texto.isEmpty());
    const QStringList copia = itensDoCupom(texto.split("\r\n"));
    QCOMPARE(copia.mid(0, 3), itensDoCupom(cupom).mid(0, 3));
    // The copy repeats the three items. Its totals are Total, Descontos/Outros 0,00, and Total
    // again.
    QCOMPARE(copia.mid(3), (QStringList{"Total 73,50", "Descontos/Outros 0,00", "Total 73,50"}));

    // The complete 40-column closing lists the same items.
    DadosFechamento d;
    QString erro;
    QVERIFY2(LeFechamento(Logon->Conecta, Logon->ConLocal, 1, 1, "1", TipoFechamento::Completo40, 1, d, &erro),
             qPrintable(erro));
    QStringList produtos;
    // Entries 12 to 16 of the 40-column closing's lines hold the items, a 38-character rule and
    // the total. The service appears as the order's service names joined and cut to TROCA DE PECA
    // MAO DE.
    for (const QString &l : LinhasFechamento40(d, "M", "E", "C", "SP", QDateTime(QDate(2026, 5, 4), QTime(18, 0))).mid(12, 5))
        produtos << l.simplified();
    QCOMPARE(produtos, (QStringList{"CORREIA DENTADA 1,0 13,50", "VELA 4,0 10,00", "TROCA DE PECA MAO DE 2,0 50,00",
                                    QString(38, '-'), "Total 73,50"}));
}

void TestOrdemVenda::reimpressao_repete_linha_a_linha_o_cupom_da_venda_data()
{
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<QString>("acrescimo");
    QTest::addColumn<QStringList>("corpo");   // what both show
    QTest::addColumn<QStringList>("nomes");   // the sale lines of the 80- and 40-column closings
    QTest::addColumn<QString>("depois");      // a line without a quantity after the order's last service
    // Order 15's service spans two lines: TROCA DA FONTE with no figures, and DE ALIMENTACAO at 1
    // × 45,00. Both come out as text lines of the body before the figures.
    QTest::newRow("servico de duas linhas")
        << QStringList{"\\15"} << QString() << QString()
        << QStringList{"TROCA DA FONTE", "DE ALIMENTACAO", "1000|45000|45000", "total|45000", "abatido|0", "devido|45000"}
        << QStringList{"OS:\\15 TROCA DA FONTE DE ALIME", "Cli:1", "TROCA DA FONTE DE ALIMENT"} << QString();
    // A third service line with no figures, after the priced one, must come through between the
    // figures and the totals.
    QTest::newRow("descricao depois do ultimo servico")
        << QStringList{"\\15"} << QString() << QString()
        << QStringList{"TROCA DA FONTE", "DE ALIMENTACAO", "1000|45000|45000", "GARANTIA 90 DIAS", "total|45000",
                       "abatido|0", "devido|45000"}
        << QStringList{"OS:\\15 TROCA DA FONTE DE ALIME", "Cli:1", "TROCA DA FONTE DE ALIMENT"} << "GARANTIA 90 DIAS";
    // Three units of 000077 at 8,99 make 26,97. Taking 2,70 off and adding 1,35 leaves 25,62 due.
    QTest::newRow("desconto e acrescimo")
        << QStringList{"3*77"} << "2,70" << "1,35"
        << QStringList{"PILHA AA", "3000|8990|26970", "total|26970", "abatido|1350", "devido|25620"}
        << QStringList{"ACRESCIMO", "PILHA AA", "PILHA AA", "ACRESCIMO"} << QString();
}

// The copy shows every line the customer's receipt showed, in its order: a service
// typed on two lines by both, and a surcharge among the totals, not as an item.
void TestOrdemVenda::reimpressao_repete_linha_a_linha_o_cupom_da_venda()
{
    QFETCH(QStringList, codigos);
    QFETCH(QString, desconto);
    QFETCH(QString, acrescimo);
    QFETCH(QStringList, corpo);
    QFETCH(QStringList, nomes);
    QFETCH(QString, depois);
    // Product 000077 and order 15 are added in every row; the extra service line is added only
    // when depois is given.
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000077', 'PILHA AA', 8.99, 0, 0, 'UN', 'N')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (15, 'JOAO DA SILVA', '8')");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('15', 'TROCA DA FONTE', 0, 0)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('15', 'DE ALIMENTACAO', 1, 45)");
    if (!depois.isEmpty())
        Executa(QString("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('15', '%1', 0, 0)").arg(depois));
    QByteArray impresso;
    QString devido;
    // Every row prints on 40 columns and pays 100,00.
    vendeNaTela(*amb, codigos, desconto, acrescimo, "100.00", "1", impresso, devido);
    if (QTest::currentTestFailed())
        return;
    const QStringList cupom = QString::fromLatin1(impresso).split("\r\n");
    // The receipt's rules are 39 wide.
    QCOMPARE(corpoDoCupom(cupom, 39), corpo);

    TFormReCupom f;
    Ativa(&f);
    QTRY_COMPARE(f.DBGrid1->model()->rowCount(), 1);
    QString texto;
    AoAbrir("TFormVisao", [&texto](QWidget *w) {
        auto *v = qobject_cast<TFormVisao *>(w);
        QVERIFY(v);
        texto = v->Texto();
        v->reject();
    });
    Clica(f.BitBtn1);
    QTRY_VERIFY(!texto.isEmpty());
    // The copy's rules are 33 wide. After the mapping, both bodies must be equal line for line.
    QCOMPARE(corpoDoCupom(texto.split("\r\n"), 33), corpoDoCupom(cupom, 39));

    // Both closing reports name the service by all its lines, as far as their columns go.
    QStringList lidos;
    // Both readings append to lidos in turn, 80 columns first. Each adds its sale lines' names,
    // then its products' names.
    for (const TipoFechamento tipo : {TipoFechamento::Completo80, TipoFechamento::Completo40}) {
        DadosFechamento d;
        QString erro;
        QVERIFY2(LeFechamento(Logon->Conecta, Logon->ConLocal, 1, 1, "1", tipo, 1, d, &erro), qPrintable(erro));
        for (const LinhaVendaFechamento &l : std::as_const(d.linhas))
            lidos << l.nome.trimmed();
        for (const ProdutoFechamento &p : std::as_const(d.produtos))
            lidos << p.produto.trimmed();
    }
    QCOMPARE(lidos, nomes);
}

QTEST_MAIN(TestOrdemVenda)
#include "tst_ordemvenda.moc"
