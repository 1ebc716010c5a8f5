// Quotes: the new-quote and alteration forms driven by keys, their printouts as the
// preview, the raw spooler queue and the PDF hold them, and billing into the open sale.
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "ServidorTeste.h"
#include "SpoolerTeste.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "core/UnitVisao.h"
#include "orders/ImpressaoOrcamento.h"
#include "orders/Orcamentos.h"
#include "orders/UnitImpOrca.h"
#include "orders/UnitImpOrca2.h"
#include "orders/UnitListOrc.h"
#include "platform/Formato.h"
#include "platform/RelatorioPrevia.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

namespace {

// Drives the quote forms with simulated keys and clicks against a prepared database, then checks
// what they store, show and print. Each test builds its own Ambiente and seeds rows with Executa.
// It opens a form with Abre, finds widgets by object name with filho, and reads results back
// through itens, Consulta and the messages collected in amb.textos(). Printouts are caught three
// ways: an AoAbrir hook grabs the preview dialog's text, a private spooler started once in
// initTestCase receives raw jobs on the queue Bobina, and the full layout is saved to PDF and read
// back line by line. The last group stops the test server in the middle of entry, expects exactly
// one message, and expects success on the first retry after restart.
const QDateTime kMomento(QDate(2024, 3, 15), QTime(10, 30, 0));

// Company header fields printed at the top of the quote; corpoCompacto and the PDF test expect
// exactly these values, with city and state joined as "CAMPINAS  -  SP".
void empresa()
{
    Sessao.NomeEmpresa = "MERCADO CENTRAL";
    Sessao.EnderecoEmpresa = "RUA DAS FLORES 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    Sessao.CnpjEmpresa = "12.345.678/0001-90";
}

// Three products, each with the prices VALOR, VALOR1 and VALOR2, and two kits whose codes "1" and
// "12" share a prefix, so a kit lookup must match the whole code: "/12" has to find KIT DOZE, not
// KIT UM. QUEIJO (000123) is the only name matched by the search text "QUEI".
void produtos()
{
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) VALUES (1, '000001', 'BALA', 1.5, 1.2, 1.0)");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) VALUES (2, '000002', 'CAFE', 10, 9, 8)");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME, VALOR, VALOR1, VALOR2) VALUES (3, '000123', 'QUEIJO', 40, 36, 30)");
    Executa("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (1, '1', 'KIT UM', 5)");
    Executa("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (2, '12', 'KIT DOZE', 12)");
}

// The worked quote: 3 x 1,50 and 2 x 10,00, discount 10, stored as number 7.
void orcamentoDoExemplo(int desconto = 10)
{
    // The discount goes into both CODIGO and DESCONTO. The billing cases show that when DESCONTO
    // is NULL, a CODIGO that differs from the quote number is read as the percentage, so keeping
    // the two equal gives the same discount either way.
    Executa(QStringLiteral("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, DESCONTO) "
                           "VALUES (7, %1, 1, 2, '2024-03-15', %1)").arg(desconto));
    // CAFE is inserted before BALA, yet the printouts and the billed sale list BALA first, which
    // shows they order by product code rather than by insertion.
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (1, '000002', 7, 2, 10, 'CAFE')");
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (2, '000001', 7, 3, 1.5, 'BALA')");
}

// The compact text of the worked quote after its first line.
QStringList corpoCompacto()
{
    // Lines as the preview text splits on CRLF. The totals work out as 3 x 1,50 = 4,50 plus 2 x
    // 10,00 = 20,00, giving 24,50; 10% of that is 2,45, and 24,50 - 2,45 = 22,05. The nine empty
    // strings are the blank lines after the totals, which the raw queue test also expects as
    // CRLF-ended lines.
    return {"MERCADO CENTRAL",
            "RUA DAS FLORES 10",
            "CAMPINAS  -  SP",
            "CNPJ 12.345.678/0001-90",
            "CONSUMIDOR",
            "15/03/24  -  10:30:00",
            "Pagamento :",
            QString(40, '='),
            "Descricao       Valor    Qtdes     Total",
            QString(40, '='),
            "000001 BALA",
            "                   1,50    3,0     4,50",
            "000002 CAFE",
            "                  10,00    2,0    20,00",
            QString(40, '-'),
            "Total                      24,50",
            "Desconto          2,45",
            "Total                      22,05",
            "", "", "", "", "", "", "", "", ""};
}

// Every ORCAITEM row of any quote, ordered by ID and so in the order entered, formatted as
// code|quantity to 3 decimals|price to 2 decimals|name. For example, 3 of BALA at 1,5 gives
// "000001|3.000|1.50|BALA". Tests compare the whole list, so one stray row fails them.
QStringList itens()
{
    QStringList l;
    QSqlQuery q(Logon->Conecta);
    q.exec("SELECT CODIGO, QUANTIDADE, VALOR, NOME FROM ORCAITEM ORDER BY ID");
    while (q.next())
        l << q.value(0).toString() + "|" + QString::number(q.value(1).toDouble(), 'f', 3) + "|"
                 + QString::number(q.value(2).toDouble(), 'f', 2) + "|" + q.value(3).toString();
    return l;
}

// Strips trailing spaces from each line, then drops lines left empty, so a line of only spaces
// disappears; this is the form the PDF check compares against.
QStringList semFimEmBranco(const QStringList &linhas)
{
    QStringList l;
    for (QString s : linhas) {
        while (s.endsWith(' '))
            s.chop(1);
        if (!s.isEmpty())
            l << s;
    }
    return l;
}

} // namespace

// QtTest runs the private slots in declaration order, and each *_data slot feeds rows to the slot
// of the same name without the suffix. The spooler members are set once in initTestCase and shared
// by every test that prints to the queue.
class TestOrcamentos : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void novo_orcamento_digitado_imprime_o_texto_compacto_na_previa();
    void codigo_vazio_deixado_vai_ao_botao_que_imprime_data();
    void codigo_vazio_deixado_vai_ao_botao_que_imprime();
    void alteracao_imprime_o_compacto_cru_na_fila_da_impressora();
    void alteracao_com_o_trabalho_recusado_avisa_e_limpa_os_campos();
    void alteracao_sem_impressora_responde_impressora_nao_encontrada_data();
    void alteracao_sem_impressora_responde_impressora_nao_encontrada();
    void impressao_completa_sai_no_pdf_linha_a_linha_data();
    void impressao_completa_sai_no_pdf_linha_a_linha();
    void desconto_sai_de_cada_preco_faturado_data();
    void desconto_sai_de_cada_preco_faturado();
    void faturar_troca_as_linhas_da_venda_e_guarda_o_orcamento();
    void orcamento_sem_cliente_nao_se_fatura();
    void enter_na_grade_de_orcamentos_abre_o_orcamento();
    void tecla_na_grade_da_busca_escondida_toma_o_produto_data();
    void tecla_na_grade_da_busca_escondida_toma_o_produto();
    void alteracao_aceita_so_o_que_existe_data();
    void alteracao_aceita_so_o_que_existe();
    void codigo_do_cliente_lido_mostra_o_codigo_do_cliente();
    void criar_orcamento_volta_a_ficar_ativo_depois_de_um_erro();
    void data_do_orcamento_e_gravada_com_o_ano_inteiro_data();
    void data_do_orcamento_e_gravada_com_o_ano_inteiro();
    void sair_sem_itens_apaga_o_cabecalho();
    void relacao_lista_orcamentos_sem_cliente_como_consumidor();
    void f8_no_controle_mostra_a_relacao_e_sai();
    void controle_fecha_depois_do_faturamento_mesmo_sem_faturar();
    void orcamento_apagado_por_outro_terminal_nao_se_imprime();
    void codigo_com_o_servidor_fora_e_servidor_perdido_e_depois_entra_na_primeira();
    void alteracao_com_o_servidor_fora_e_servidor_perdido_e_depois_entra_na_primeira_data();
    void alteracao_com_o_servidor_fora_e_servidor_perdido_e_depois_entra_na_primeira();
    void faturar_com_o_servidor_fora_deixa_a_venda_e_depois_fatura_na_primeira();
    void busca_escondida_com_o_servidor_fora_e_servidor_perdido_e_depois_acha_na_primeira();
    void cliente_com_o_servidor_fora_e_servidor_perdido_e_depois_se_le_na_primeira();

private:
    // Private print spooler, owned for the whole run so its queue Bobina outlives each test.
    std::unique_ptr<SpoolerTeste> m_spooler;
    // True only when the spooler started and the queue was added. Raw-print tests skip when it is
    // false, and the printer-not-found test checks nadaRecebido only when it is true.
    bool m_temSpooler = false;
};

// Starting the spooler can fail where cupsd cannot run. The reason is warned once here, and the
// dependent tests turn into skips rather than failures.
void TestOrcamentos::initTestCase()
{
    m_spooler = std::make_unique<SpoolerTeste>();
    // Short-circuit: the queue is only added once the spooler has started.
    m_temSpooler = m_spooler->inicia() && m_spooler->adicionaFila("Bobina");
    if (!m_temSpooler)
        qWarning("private cupsd cannot run here: %s", qPrintable(m_spooler->motivo()));
}

void TestOrcamentos::novo_orcamento_digitado_imprime_o_texto_compacto_na_previa()
{
    Ambiente amb;
    amb.fixaData(kMomento.date(), kMomento.time());
    empresa();
    produtos();
    // The header row is inserted when the form opens, so MAX(ID) right after Abre is this quote's
    // number.
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    const int numero = Consulta("SELECT MAX(ID) FROM ORCAPED").toInt();
    QVERIFY(numero > 0);
    // BitBtn4 commits the header; focus reaches the item code field only after it.
    Clica(filho<QPushButton>(f.get(), "BitBtn4"));
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    QTRY_VERIFY(edit1->hasFocus());
    // Each pass types the code, Enter, the quantity, Enter, and then Enter on the price field,
    // keeping the product's own price. Focus returning to Edit1 marks the item as stored.
    for (const auto &[codigo, qtd] : {std::pair{"1", "3"}, {"2", "2"}}) {
        Digita(edit1, codigo, true);
        auto *edit2 = filho<QLineEdit>(f.get(), "Edit2");
        QTRY_VERIFY(edit2->hasFocus());
        Digita(edit2, qtd, true);
        auto *edit3 = filho<QLineEdit>(f.get(), "Edit3");
        QTRY_VERIFY(edit3->hasFocus());
        Tecla(edit3, Qt::Key_Return);
        QTRY_VERIFY(edit1->hasFocus());
    }
    // Items entered as 1 then 2 come back in that order because itens sorts by ID.
    QCOMPARE(itens(), (QStringList{"000001|3.000|1.50|BALA", "000002|2.000|10.00|CAFE"}));
    // The discount is entered as a percentage and applied on Tab: 24,50 less 10% shows as 22,05,
    // right-aligned in Label19, and 10 is written to the header at once.
    auto *edit7 = filho<QLineEdit>(f.get(), "Edit7");
    edit7->setFocus();
    edit7->selectAll();
    Digita(edit7, "10");
    Tecla(edit7, Qt::Key_Tab);
    QCOMPARE(filho<QLabel>(f.get(), "Label19")->text(), QString("       22,05"));
    QCOMPARE(Consulta(QStringLiteral("SELECT DESCONTO FROM ORCAPED WHERE ID = %1").arg(numero)).toDouble(), 10.0);

    QString texto;
    // The hook is registered before F5 so it is in place when the preview opens. It copies the
    // text and rejects the dialog so the test does not block.
    AoAbrir("TFormVisao", [&texto](QWidget *w) {
        texto = static_cast<TFormVisao *>(w)->Texto();
        static_cast<QDialog *>(w)->reject();
    });
    Tecla(edit1, Qt::Key_F5);
    QTRY_VERIFY(!texto.isEmpty());
    // Title line followed by the shared body. The number is right-aligned in 10 characters, so
    // quote 7 reads "N.         7".
    const QStringList esperado = QStringList{"O R C A M E N T O   - N." + AlinhaTextoDireita(QString::number(numero), 10)}
                                 + corpoCompacto();
    QCOMPARE(texto.split("\r\n"), esperado);
}

// The worked quote opened in the alteration form, its compact printout going to the
// queue "Bobina".
static std::unique_ptr<QDialog> alteracaoNaBobina(Ambiente &amb)
{
    // Fixed clock, company, products and quote 7 give exactly the corpoCompacto text.
    amb.fixaData(kMomento.date(), kMomento.time());
    empresa();
    produtos();
    orcamentoDoExemplo();
    // Cupom.INI is written as 15 lines, with index 9 naming the printer (here the spooler queue)
    // and the others left empty.
    QStringList cupom(15);
    cupom[9] = "Bobina";
    amb.gravaDados("Cupom.INI", cupom);
    std::unique_ptr<QDialog> f = Abre("TFormAltOrcamento");
    // Typing the number and Enter in Edit6 opens quote 7 in the form.
    Digita(filho<QLineEdit>(f.get(), "Edit6"), "7", true);
    // GroupBox1 is the quote picker, which hides once a listed quote opens. If it is still shown,
    // none of the callers' expectations can hold, so the run stops here.
    if (filho<QGroupBox>(f.get(), "GroupBox1")->isVisible())
        qFatal("the quote did not open");
    return f;
}

// A queue of the test spooler taking jobs or refusing them (cupsaccept, cupsreject).
static bool aceitaTrabalhos(const QString &fila, bool aceita)
{
    // Searches PATH plus /usr/sbin. A missing program and a nonzero exit both give false, so
    // callers can assert that the switch really happened.
    const QString programa = QStandardPaths::findExecutable(aceita ? "cupsaccept" : "cupsreject", {"/usr/sbin"});
    return !programa.isEmpty() && QProcess::execute(programa, {fila}) == 0;
}

void TestOrcamentos::codigo_vazio_deixado_vai_ao_botao_que_imprime_data()
{
    // Both keys must leave the empty code field the same way.
    QTest::addColumn<int>("tecla");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
}

// Leaving the new quote's empty code field goes to the hidden print button; Enter there
// prints in the format chosen last.
void TestOrcamentos::codigo_vazio_deixado_vai_ao_botao_que_imprime()
{
    QFETCH(int, tecla);
    Ambiente amb;
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    Clica(filho<QPushButton>(f.get(), "BitBtn4"));
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    QTRY_VERIFY(edit1->hasFocus());
    // Leaving Edit1 empty ends item entry and moves focus to BitBtn6, a button the operator does
    // not see.
    Tecla(edit1, Qt::Key(tecla));
    auto *imprime = filho<QPushButton>(f.get(), "BitBtn6");
    QTRY_VERIFY(imprime->hasFocus());
    bool previa = false;
    AoAbrir("TFormVisao", [&previa](QWidget *w) {
        previa = true;
        static_cast<QDialog *>(w)->reject();
    });
    // In a fresh Ambiente, Enter on that button opens the preview, so the TFormVisao hook is the
    // one that fires.
    Tecla(imprime, Qt::Key_Return);
    QTRY_VERIFY(previa);
}

void TestOrcamentos::alteracao_imprime_o_compacto_cru_na_fila_da_impressora()
{
    if (!m_temSpooler)
        QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()));
    Ambiente amb;
    std::unique_ptr<QDialog> f = alteracaoNaBobina(amb);
    // F5 in the alteration form prints straight to the queue named in Cupom.INI, with no preview.
    Tecla(filho<QLineEdit>(f.get(), "Edit1"), Qt::Key_F5);
    // Each line goes out as Latin-1, with byte 0x0F in front and CRLF after. The title carries the
    // number unpadded, "N.7", unlike the new-quote preview.
    QByteArray esperado;
    for (const QString &l : QStringList{"O R C A M E N T O   - N.7"} + corpoCompacto())
        esperado += '\x0f' + l.toLatin1() + "\r\n";
    QCOMPARE(m_spooler->recebe("Bobina"), esperado);
}

// The printer is there but refuses the job: the printout failed, and the fields reset
// as after any printout.
void TestOrcamentos::alteracao_com_o_trabalho_recusado_avisa_e_limpa_os_campos()
{
    if (!m_temSpooler)
        QSKIP(qPrintable("private cupsd cannot run here: " + m_spooler->motivo()));
    Ambiente amb;
    std::unique_ptr<QDialog> f = alteracaoNaBobina(amb);
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    auto *edit2 = filho<QLineEdit>(f.get(), "Edit2");
    QTRY_VERIFY(edit1->hasFocus());
    // An unfinished entry is typed so the check below can see the fields reset: the code empty
    // again and the quantity back to 1.
    QTest::keyClicks(edit1, "000");
    edit2->selectAll();
    QTest::keyClicks(edit2, "5");
    // With jobs refused, the queue exists but rejects the print. The guard turns acceptance back
    // on however the test ends; a failing QCOMPARE returns early, and without the guard the queue
    // would keep refusing in later tests.
    QVERIFY(aceitaTrabalhos("Bobina", false));
    const auto volta = qScopeGuard([] { aceitaTrabalhos("Bobina", true); });
    Tecla(edit1, Qt::Key_F5);
    // Exactly one message, the report error, followed by the same field reset as after a
    // successful printout.
    QCOMPARE(amb.textos(), QStringList{" Erro ao gerar relatorio "});
    QCOMPARE(edit1->text(), QString());
    QCOMPARE(edit2->text(), QString("1"));
    QVERIFY(edit1->hasFocus());
    // Waits 300 for a job on the queue and expects none.
    QVERIFY(m_spooler->nadaRecebido("Bobina", 300));
}

void TestOrcamentos::alteracao_sem_impressora_responde_impressora_nao_encontrada_data()
{
    // One row has Cupom.INI naming a port file at index 14, the other has no Cupom.INI at all.
    // Both must end in the printer-not-found message.
    QTest::addColumn<bool>("comCupom");
    QTest::newRow("informa porta") << true;
    QTest::newRow("sem Cupom.INI") << false;
}

void TestOrcamentos::alteracao_sem_impressora_responde_impressora_nao_encontrada()
{
    QFETCH(bool, comCupom);
    Ambiente amb;
    orcamentoDoExemplo();
    if (comCupom) {
        QStringList cupom(15);
        cupom[9] = "Informa porta";
        cupom[14] = amb.raiz() + "/porta.txt";
        amb.gravaDados("Cupom.INI", cupom);
    }
    std::unique_ptr<QDialog> f = Abre("TFormAltOrcamento");
    Digita(filho<QLineEdit>(f.get(), "Edit6"), "7", true);
    Tecla(filho<QLineEdit>(f.get(), "Edit1"), Qt::Key_F5);
    // The message starts with the not-found title and, after a line break, says nothing was
    // printed; QTRY lets it arrive later.
    QTRY_VERIFY(!amb.textos().filter(QRegularExpression("^Impressora não encontrada\n.*nada foi impresso")).isEmpty());
    // The port file named in Cupom.INI must not be created, so no bytes were written there either.
    QVERIFY(!QFile::exists(amb.raiz() + "/porta.txt"));
    if (m_temSpooler)
        QVERIFY(m_spooler->nadaRecebido("Bobina", 300));
}

void TestOrcamentos::impressao_completa_sai_no_pdf_linha_a_linha_data()
{
    // Rows cross the new and alteration layouts with a discount, without one, and with no items;
    // the no-items case must still print a zero total.
    QTest::addColumn<bool>("alteracao");
    QTest::addColumn<int>("desconto");
    QTest::addColumn<bool>("comLinhas");
    QTest::newRow("novo com desconto") << false << 10 << true;
    QTest::newRow("novo sem desconto") << false << 0 << true;
    QTest::newRow("novo sem linhas") << false << 0 << false;
    QTest::newRow("alteracao com desconto") << true << 10 << true;
    QTest::newRow("alteracao sem desconto") << true << 0 << true;
    QTest::newRow("alteracao sem linhas") << true << 10 << false;
}

void TestOrcamentos::impressao_completa_sai_no_pdf_linha_a_linha()
{
    QFETCH(bool, alteracao);
    QFETCH(int, desconto);
    QFETCH(bool, comLinhas);
    DadosImpressaoOrcamento d;
    // New quotes pass the number already padded to 10 characters and alterations pass it bare,
    // matching the two titles.
    d.numero = alteracao ? "7" : "         7";
    d.empresa = {"MERCADO CENTRAL", "RUA DAS FLORES 10", "CAMPINAS", "SP", "12.345.678/0001-90", {}};
    d.cliente = "Consumidor";
    d.momento = kMomento;
    d.alteracao = alteracao;
    d.percentual = desconto;
    if (comLinhas)
        d.itens = {{1, "000001", "BALA", 3, 1.5}, {2, "000002", "CAFE", 2, 10}};
    const QStringList linhas = LinhasOrcamentoCompleto(d);

    // The layout of the worked quote, as the customer reads it.
    const QString item1 = CompletaTexto("000001 BALA", 47) + QString(alteracao ? 6 : 5, ' ') + "   1,50    3,0     4,50";
    if (comLinhas) {
        QVERIFY(linhas.contains(item1));
        QVERIFY(linhas.contains(CompletaTexto("Total", 64) + "       24,50"));
        // The discount and net total lines appear only with a nonzero percentage: 10% of 24,50 is
        // 2,45, leaving 22,05.
        QCOMPARE(linhas.contains("Desconto          2,45"), desconto != 0);
        QCOMPARE(linhas.contains("Total                      22,05"), desconto != 0);
    } else {
        // With no items the gross total still prints, as 0,00 in a 12-column field after "Total"
        // padded to 64.
        QVERIFY(linhas.contains(CompletaTexto("Total", 64) + "        0,00"));
    }
    // The signature line appears only in the new layout, and the company CNPJ line only in the
    // alteration layout.
    QCOMPARE(linhas.contains("Cliente                               Entregador"), !alteracao);
    QCOMPARE(linhas.contains("CNPJ 12.345.678/0001-90"), alteracao);
    QVERIFY(linhas.contains("Descricao                                         Valor    Qtdes     Total"));

    // The alteration layout uses TFormImpOrca2. Both forms are loaded with the same lines and
    // saved as PDF into a temporary directory that is removed at scope exit.
    std::unique_ptr<TFormImpOrca> rel(alteracao ? new TFormImpOrca2 : new TFormImpOrca);
    rel->Carrega(linhas);
    QTemporaryDir dir;
    const QString arq = dir.filePath("orcamento.pdf");
    QString erro;
    QVERIFY2(rel->QuickRep1.SalvaPdf(arq, &erro), qPrintable(erro));
    QFile pdf(arq);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // LinhasPdf reads the text back out of the file. The expected side has its trailing blanks and
    // empty lines removed by semFimEmBranco.
    QCOMPARE(SpoolerTeste::LinhasPdf(pdf.readAll()), semFimEmBranco(linhas));
}

void TestOrcamentos::desconto_sai_de_cada_preco_faturado_data()
{
    // Worked prices for one unit at 25: 10% gives 22,50. With DESCONTO NULL, a CODIGO equal to the
    // quote number means no discount (25,00), while CODIGO 5 on quote 4 is taken as 5% (23,75).
    // 12% gives exactly 22,00.
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("desconto");
    QTest::addColumn<double>("preco");
    QTest::newRow("10 por cento em 25,00") << 3 << "10" << "10" << 22.5;
    QTest::newRow("orcamento 10 a 10 por cento") << 10 << "10" << "10" << 22.5;
    QTest::newRow("antigo com codigo igual ao numero") << 10 << "10" << "NULL" << 25.0;
    QTest::newRow("antigo com desconto no codigo") << 4 << "5" << "NULL" << 23.75;
    QTest::newRow("desconto de 12 sem cortar centavos") << 5 << "12" << "12" << 22.0;
}

void TestOrcamentos::desconto_sai_de_cada_preco_faturado()
{
    QFETCH(int, numero);
    QFETCH(QString, codigo);
    QFETCH(QString, desconto);
    QFETCH(double, preco);
    Ambiente amb;
    TTabela tab;
    // arg(codigo, desconto) fills %2 and %3, so "NULL" lands unquoted as an SQL null.
    Executa(QStringLiteral("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DESCONTO) VALUES (%1, %2, 1, 3, %3)")
                .arg(numero).arg(codigo, desconto));
    Executa(QStringLiteral("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) VALUES (1, '000001', %1, 1, 25, 'BALA')")
                .arg(numero));
    // Bills into the TTabela's order table; the first row's price is the discounted unit price.
    const ResultadoFaturamento r = FaturaOrcamento(Logon->Conecta, tab.TabPedido, numero);
    QVERIFY2(r.faturou, qPrintable(r.erro));
    tab.TabPedido.First();
    QCOMPARE(tab.TabPedido.FieldByName("Valor").AsFloat(), preco);
}

void TestOrcamentos::faturar_troca_as_linhas_da_venda_e_guarda_o_orcamento()
{
    Ambiente amb;
    TTabela tab;
    orcamentoDoExemplo(12);
    // PAGA is expected to reach Sessao.PagamentoOrcamento once the quote is billed.
    Executa("UPDATE ORCAPED SET PAGA = '30 DIAS' WHERE ID = 7");
    // Three lines with code 000009 fill the open sale, so the check can see that billing replaces
    // them rather than adding to them.
    tab.EsvaziaPedido();
    for (int i = 1; i <= 3; ++i) {
        tab.TabPedido.Append();
        tab.TabPedido.FieldByName("Codigo").SetValue("000009");
        tab.TabPedido.FieldByName("Linha").SetValue(i);
        tab.TabPedido.Post();
    }
    // LinhaPedido starts at 9 and must end at 2, the number of lines billed.
    TelaVenda.LinhaPedido = 9;
    // 12% off each price: 1,50 x 0,88 = 1,32 and 10,00 x 0,88 = 8,80. Each line carries VENDEDOR 2
    // from the header.
    const ResultadoFaturamento r = FaturaOrcamento(Logon->Conecta, tab.TabPedido, 7);
    QVERIFY2(r.faturou, qPrintable(r.erro));
    QStringList venda;
    for (tab.TabPedido.First(); !tab.TabPedido.Eof(); tab.TabPedido.Next())
        venda << tab.TabPedido.FieldByName("Linha").AsString() + "|" + tab.TabPedido.FieldByName("Codigo").AsString() + "|"
                     + tab.TabPedido.FieldByName("Nome").AsString() + "|" + tab.TabPedido.FieldByName("Quantidade").AsString()
                     + "|" + QString::number(tab.TabPedido.FieldByName("Valor").AsFloat(), 'f', 4) + "|"
                     + tab.TabPedido.FieldByName("Vendedor").AsString();
    // In ascending code, numbered from 1, 12 % off each price and no rounding to cents.
    QCOMPARE(venda, (QStringList{"1|000001|BALA|3|1.3200|2", "2|000002|CAFE|2|8.8000|2"}));
    QCOMPARE(TelaVenda.OrcamentoFaturado, 7);
    QCOMPARE(TelaVenda.VendedorOrcamento, QString("2"));
    QCOMPARE(TelaVenda.LinhaPedido, 2);
    QCOMPARE(Sessao.PagamentoOrcamento, QString("30 DIAS"));
    // The quote stays until the sale is recorded.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ORCAITEM WHERE ORCA = 7").toInt(), 2);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ORCAPED WHERE ID = 7").toInt(), 1);
}

void TestOrcamentos::orcamento_sem_cliente_nao_se_fatura()
{
    Ambiente amb;
    TTabela tab;
    // Header with no CODCLIENTE: billing treats it as not found and leaves OrcamentoFaturado at 0.
    Executa("INSERT INTO ORCAPED (ID, CODIGO) VALUES (5, 5)");
    Executa("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR) VALUES (1, '000001', 5, 1, 2)");
    tab.EsvaziaPedido();
    const ResultadoFaturamento r = FaturaOrcamento(Logon->Conecta, tab.TabPedido, 5);
    QVERIFY(!r.faturou);
    QCOMPARE(r.erro, QString("  Pedido não Localizado...   "));
    QCOMPARE(TelaVenda.OrcamentoFaturado, 0);

    // The billing form refuses it the same way, and stays open.
    std::unique_ptr<QDialog> f = Abre("TFormOrca");
    // The billing form lists no quote, since the only one has no customer.
    QCOMPARE(filho<QTableWidget>(f.get(), "DBGrid1")->rowCount(), 0);
    Digita(filho<QLineEdit>(f.get(), "Edit4"), "5", true);
    QVERIFY(amb.textos().contains("  Pedido não Localizado...   "));
    QVERIFY(f->isVisible());
}

// Enter in the picker grid counts as a character typed there: the current quote opens.
void TestOrcamentos::enter_na_grade_de_orcamentos_abre_o_orcamento()
{
    // Only quote 7 exists, so it is the current row when the grid takes focus.
    Ambiente amb;
    produtos();
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR) VALUES (7, 7, 1, 2)");
    std::unique_ptr<QDialog> f = Abre("TFormAltOrcamento");
    auto *picker = filho<QGroupBox>(f.get(), "GroupBox1");
    QVERIFY(picker->isVisible());
    auto *grade = filho<QWidget>(f.get(), "DBGrid2");
    grade->setFocus();
    QTRY_VERIFY(grade->hasFocus());
    // Enter hides the picker, copies the number into Edit6 and sends focus to item entry.
    Tecla(grade, Qt::Key_Return);
    QVERIFY(!picker->isVisible());
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit6")->text(), QString("7"));
    QTRY_VERIFY(filho<QLineEdit>(f.get(), "Edit1")->hasFocus());
}

void TestOrcamentos::tecla_na_grade_da_busca_escondida_toma_o_produto_data()
{
    QTest::addColumn<int>("tecla");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("uma letra") << int(Qt::Key_A);
}

// The new quote's hidden search panel: Enter, or any character typed in its grid,
// takes the current product into the entry.
void TestOrcamentos::tecla_na_grade_da_busca_escondida_toma_o_produto()
{
    QFETCH(int, tecla);
    Ambiente amb;
    produtos();
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    auto *busca = filho<QLineEdit>(f.get(), "Edit6");
    busca->setFocus();
    QTRY_VERIFY(busca->hasFocus());
    // Typing QUEI and Enter fills the hidden grid with the single matching product.
    Digita(busca, "QUEI", true);
    auto *grade = filho<QTableWidget>(f.get(), "DBGrid2");
    QCOMPARE(grade->rowCount(), 1);
    grade->setFocus();
    QTRY_VERIFY(grade->hasFocus());
    // keyClick sends one key straight to the grid. The product's code goes to Edit1 and its VALOR
    // of 40 to Edit3, and the grid is emptied.
    QTest::keyClick(grade, Qt::Key(tecla));
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    QCOMPARE(edit1->text(), QString("000123"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(), QString("40"));
    QCOMPARE(grade->rowCount(), 0);
    QTRY_VERIFY(edit1->hasFocus());
}

void TestOrcamentos::alteracao_aceita_so_o_que_existe_data()
{
    // Table index 1 prices CAFE from VALOR1 (9,00 instead of 10,00). The scale label is read as
    // QUEIJO at quantity 0,250 with its 40,00 price. "/12" must match KIT DOZE as a whole code.
    // ABC matches nothing, and quote 9 has no customer, so it cannot be opened.
    QTest::addColumn<QString>("numero");
    QTest::addColumn<int>("tabela");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("tabela B toma VALOR1") << "7" << 1 << "2" << QStringList{"000002|1.000|9.00|CAFE"} << "";
    QTest::newRow("etiqueta de balanca com Tab") << "7" << 0 << "2000123002509"
                                                 << QStringList{"000123|0.250|40.00|QUEIJO"} << "";
    QTest::newRow("kit pelo codigo inteiro") << "7" << 0 << "/12" << QStringList{"/12|1.000|12.00|KIT DOZE"} << "";
    QTest::newRow("codigo desconhecido") << "7" << 0 << "ABC" << QStringList{}
                                         << "       Produto não Localizado        ";
    QTest::newRow("numero fora da lista") << "9" << 0 << "" << QStringList{} << "  Pedido não Localizado...   ";
}

void TestOrcamentos::alteracao_aceita_so_o_que_existe()
{
    QFETCH(QString, numero);
    QFETCH(int, tabela);
    QFETCH(QString, codigo);
    QFETCH(QStringList, linhas);
    QFETCH(QString, mensagem);
    Ambiente amb;
    produtos();
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR) VALUES (7, 7, 1, 2)");
    Executa("INSERT INTO ORCAPED (ID, CODIGO) VALUES (9, 9)");   // no customer: not listed
    std::unique_ptr<QDialog> f = Abre("TFormAltOrcamento");
    // ComboBox1 chooses the price table before the quote opens.
    filho<QComboBox>(f.get(), "ComboBox1")->setCurrentIndex(tabela);
    Digita(filho<QLineEdit>(f.get(), "Edit6"), numero, true);
    auto *picker = filho<QGroupBox>(f.get(), "GroupBox1");
    // A refused number leaves the picker up and item entry disabled, and nothing further is
    // checked.
    if (numero == "9") {
        QVERIFY(amb.textos().contains(mensagem));
        QVERIFY(picker->isVisible());
        QVERIFY(!filho<QLineEdit>(f.get(), "Edit1")->isEnabled());
        return;
    }
    QVERIFY(!picker->isVisible());
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    QTRY_VERIFY(edit1->hasFocus());
    // keyClicks sends each character as its own key event, so anything that reacts per key runs as
    // it does for an operator.
    QTest::keyClicks(edit1, codigo);   // key by key, as typed
    Tecla(edit1, Qt::Key_Tab);
    // BitBtn2 is clicked only when Edit1 still holds text after Tab; the expected list then
    // decides whether a row was stored.
    if (!edit1->text().isEmpty())
        Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    QCOMPARE(itens(), linhas);
    // Rows without a message also check that no product-not-found message appeared.
    if (!mensagem.isEmpty())
        QVERIFY(amb.textos().contains(mensagem));
    else
        QVERIFY(!amb.textos().contains("       Produto não Localizado        "));
}

// Leaving the customer code field with a customer's code: the field shows that code.
void TestOrcamentos::codigo_do_cliente_lido_mostra_o_codigo_do_cliente()
{
    Ambiente amb;
    // Customer ID 50 has CODIGO 4, so the lookup must go by CODIGO, and "004" is shown back as
    // "4".
    Executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (50, 4, 'JOANA')");
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    auto *edit5 = filho<QLineEdit>(f.get(), "Edit5");
    edit5->setFocus();
    QTRY_VERIFY(edit5->hasFocus());
    edit5->selectAll();
    QTest::keyClicks(edit5, "004");
    Tecla(edit5, Qt::Key_Tab);
    QCOMPARE(filho<QLabel>(f.get(), "Label3")->text(), QString("JOANA"));
    QCOMPARE(edit5->text(), QString("4"));
}

void TestOrcamentos::criar_orcamento_volta_a_ficar_ativo_depois_de_um_erro()
{
    Ambiente amb;
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    auto *edit5 = filho<QLineEdit>(f.get(), "Edit5");
    // A non-numeric customer code makes creation fail with the "Erro" message, and the button must
    // become enabled again so the operator can retry.
    edit5->setText("ABC");
    auto *criar = filho<QPushButton>(f.get(), "BitBtn4");
    Clica(criar);
    QVERIFY(amb.textos().contains("    Erro      "));
    QVERIFY(criar->isEnabled());
    edit5->setText("1");
    Clica(criar);
    // A successful creation disables BitBtn4 and leaves exactly one header with customer 1.
    QVERIFY(!criar->isEnabled());
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ORCAPED WHERE CODCLIENTE = 1").toInt(), 1);
}

void TestOrcamentos::data_do_orcamento_e_gravada_com_o_ano_inteiro_data()
{
    // Four-digit years, with or without slashes, must be stored as typed, e.g. 10062080 gives 10
    // June 2080. Only the two-digit "26" is expanded, to 2026.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("data");
    QTest::newRow("ano de quatro digitos antes da janela") << "10061970" << QDate(1970, 6, 10);
    QTest::newRow("ano de quatro digitos depois da janela") << "10062080" << QDate(2080, 6, 10);
    QTest::newRow("barras e ano inteiro") << "10/06/1975" << QDate(1975, 6, 10);
    QTest::newRow("ano curto") << "100626" << QDate(2026, 6, 10);
}

// The date typed in the new quote's header, entered from the customer code as the
// operator does, is stored with the year typed, whatever its century.
void TestOrcamentos::data_do_orcamento_e_gravada_com_o_ano_inteiro()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, data);
    Ambiente amb;
    amb.fixaData(kMomento.date(), kMomento.time());
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    const int numero = Consulta("SELECT MAX(ID) FROM ORCAPED").toInt();
    auto *cliente = filho<QLineEdit>(f.get(), "Edit5");
    auto *dia = filho<QLineEdit>(f.get(), "MaskEdit1");
    auto *vendedor = filho<QLineEdit>(f.get(), "Edit4");
    // Entry starts at Edit5, and each Enter moves focus from customer to date to seller, in the
    // order the form expects before BitBtn4.
    Clica(cliente);
    Digita(cliente, "1", true);
    QTRY_VERIFY(dia->hasFocus());
    Digita(dia, digitado, true);
    QTRY_VERIFY(vendedor->hasFocus());
    Digita(vendedor, "2");
    Clica(filho<QPushButton>(f.get(), "BitBtn4"));
    // No message at all, then the stored DATA is read back as a QDate.
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(Consulta(QStringLiteral("SELECT DATA FROM ORCAPED WHERE ID = %1").arg(numero)).toDate(), data);
}

void TestOrcamentos::sair_sem_itens_apaga_o_cabecalho()
{
    Ambiente amb;
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    // Opening the form has already inserted one header row.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ORCAPED").toInt(), 1);
    // SpeedButton1 exits the form; with no items it warns and deletes that header.
    Clica(filho<QPushButton>(f.get(), "SpeedButton1"));
    QVERIFY(amb.textos().contains("  Orçamento sem itens / não será gravado...  "));
    QCOMPARE(Consulta("SELECT COUNT(*) FROM ORCAPED").toInt(), 0);
}

void TestOrcamentos::relacao_lista_orcamentos_sem_cliente_como_consumidor()
{
    Ambiente amb;
    // Quote 3's CODCLIENTE 4 matches JOANA's CODIGO, not her ID 50. Quote 5 has no customer and
    // must still appear in this report, as "Consumidor".
    Executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (50, 4, 'JOANA')");
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, PAGA) VALUES (3, 3, 4, 2, 'A VISTA')");
    Executa("INSERT INTO ORCAPED (ID, CODIGO) VALUES (5, 5)");
    TFormListOrc lista;
    lista.Carrega(Logon->Conecta);
    // Prepara renders the report, and texto() gives its text, which is searched for both names,
    // the payment and the title.
    const QString texto = lista.QuickRep1.Prepara().texto();
    QVERIFY2(texto.contains("JOANA"), qPrintable(texto));
    QVERIFY(texto.contains("A VISTA"));
    QVERIFY(texto.contains("Consumidor"));
    QVERIFY(texto.contains("Relatório de Orçamentos"));
}

void TestOrcamentos::f8_no_controle_mostra_a_relacao_e_sai()
{
    Ambiente amb;
    std::unique_ptr<QDialog> f = Abre("TFormContped");
    bool previa = false;
    AoAbrir("TelaPrevia", [&previa](QWidget *w) {
        previa = true;
        static_cast<QDialog *>(w)->reject();
    });
    // F8 on BitBtn1 opens the TelaPrevia report, and the control form then closes itself.
    Tecla(filho<QPushButton>(f.get(), "BitBtn1"), Qt::Key_F8);
    QTRY_VERIFY(previa);
    QTRY_VERIFY(!f->isVisible());
}

void TestOrcamentos::controle_fecha_depois_do_faturamento_mesmo_sem_faturar()
{
    Ambiente amb;
    std::unique_ptr<QDialog> f = Abre("TFormContped");
    bool abriu = false;
    AoAbrir("TFormOrca", [&abriu](QWidget *w) {
        abriu = true;
        Tecla(w, Qt::Key_F5);   // "[F5]-Retornar"
    });
    // F5 opens the billing form, whose hook returns without billing; the control form must close
    // anyway.
    Tecla(filho<QPushButton>(f.get(), "BitBtn1"), Qt::Key_F5);
    QTRY_VERIFY(abriu);
    QTRY_VERIFY(!f->isVisible());
}

void TestOrcamentos::orcamento_apagado_por_outro_terminal_nao_se_imprime()
{
    Ambiente amb;
    orcamentoDoExemplo();
    std::unique_ptr<QDialog> f = Abre("TFormAltOrcamento");
    Digita(filho<QLineEdit>(f.get(), "Edit6"), "7", true);
    // The header is deleted after the quote opened, so F5 must fail with the report error instead
    // of printing the items still on screen.
    Executa("DELETE FROM ORCAPED WHERE ID = 7");
    Tecla(filho<QLineEdit>(f.get(), "Edit1"), Qt::Key_F5);
    QVERIFY(amb.textos().contains(" Erro ao gerar relatorio "));
}

void TestOrcamentos::codigo_com_o_servidor_fora_e_servidor_perdido_e_depois_entra_na_primeira()
{
    // Ambiente(false) with CONECTA_PELO_SERVIDOR routes the connection through ServidorTeste,
    // which mata stops and reinicia restarts.
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    produtos();
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    Clica(filho<QPushButton>(f.get(), "BitBtn4"));
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    auto *edit2 = filho<QLineEdit>(f.get(), "Edit2");
    auto *edit3 = filho<QLineEdit>(f.get(), "Edit3");
    QTRY_VERIFY(edit1->hasFocus());
    // A failed read offers no product search.
    bool pesquisou = false;
    // The hook flags any product search opening. It is held as a QPointer so the guard below
    // deletes the timer only if it still exists, ending the watch with this test.
    QPointer<QTimer> pesquisa = AoAbrir("TFormLcPro", [&pesquisou](QWidget *w) {
        pesquisou = true;
        static_cast<QDialog *>(w)->reject();
    });
    auto semPesquisa = qScopeGuard([&pesquisa] { delete pesquisa; });

    // With the server down before Enter, the lookup fails with one message and no search is
    // offered. The code stays in Edit1, already padded to 000001, and Label18 still shows the
    // hint.
    servidor.mata();
    Digita(edit1, "1", true);
    QTRY_COMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: o produto não foi lido"),
             qPrintable(amb.textos().first()));
    QVERIFY(!pesquisou);
    QTRY_VERIFY(edit1->hasFocus());
    QCOMPARE(edit1->text(), QString("000001"));
    QCOMPARE(filho<QLabel>(f.get(), "Label18")->text(), QString("Digite 0 (zero) para pesquisar"));
    QCOMPARE(edit3->text(), QString());

    // After restart, one Enter on the same field retries and succeeds: BALA is shown, its price
    // 1,5 is offered, and the item is stored once with no second message.
    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    Tecla(edit1, Qt::Key_Return);
    QTRY_VERIFY(edit2->hasFocus());
    QCOMPARE(filho<QLabel>(f.get(), "Label18")->text(), QString("BALA"));
    Tecla(edit2, Qt::Key_Return);
    QTRY_VERIFY(edit3->hasFocus());
    QCOMPARE(edit3->text(), QString("1,5"));
    Tecla(edit3, Qt::Key_Return);
    QTRY_VERIFY(edit1->hasFocus());
    QCOMPARE(itens(), QStringList{"000001|1.000|1.50|BALA"});
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY(!pesquisou);
}

void TestOrcamentos::alteracao_com_o_servidor_fora_e_servidor_perdido_e_depois_entra_na_primeira_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("aviso");
    QTest::addColumn<QString>("linha");
    // Product and kit lookups each have their own wording after the common prefix.
    QTest::newRow("produto") << "2" << "o produto não foi lido" << "000002|1.000|10.00|CAFE";
    QTest::newRow("kit") << "/12" << "o kit não foi lido" << "/12|1.000|12.00|KIT DOZE";
}

void TestOrcamentos::alteracao_com_o_servidor_fora_e_servidor_perdido_e_depois_entra_na_primeira()
{
    QFETCH(QString, codigo);
    QFETCH(QString, aviso);
    QFETCH(QString, linha);
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    produtos();
    Executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR) VALUES (7, 7, 1, 2)");
    std::unique_ptr<QDialog> f = Abre("TFormAltOrcamento");
    Digita(filho<QLineEdit>(f.get(), "Edit6"), "7", true);
    QVERIFY(!filho<QGroupBox>(f.get(), "GroupBox1")->isVisible());
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    QTRY_VERIFY(edit1->hasFocus());

    servidor.mata();
    // With the server down, the code entered stays in Edit1, so a single Enter after restart can
    // retry it.
    Digita(edit1, codigo, true);
    QTRY_COMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: " + aviso),
             qPrintable(amb.textos().first()));
    QTRY_VERIFY(edit1->hasFocus());
    QVERIFY(!edit1->text().isEmpty());

    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    Tecla(edit1, Qt::Key_Return);
    QTRY_VERIFY(filho<QLineEdit>(f.get(), "Edit2")->hasFocus());
    // BitBtn2 stores the item at quantity 1 and the looked-up price.
    Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    QCOMPARE(itens(), QStringList{linha});
    QCOMPARE(amb.textos().size(), 1);
}

void TestOrcamentos::faturar_com_o_servidor_fora_deixa_a_venda_e_depois_fatura_na_primeira()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    TTabela tab;
    // The billing form works on the global Tabela, so it must exist before the sale is filled.
    QVERIFY(Tabela);
    orcamentoDoExemplo(0);
    // One sale line, 000009, must survive a failed billing unchanged.
    Tabela->EsvaziaPedido();
    Tabela->TabPedido.Append();
    Tabela->TabPedido.FieldByName("Codigo").SetValue("000009");
    Tabela->TabPedido.FieldByName("Linha").SetValue(1);
    Tabela->TabPedido.Post();
    const auto venda = [] {
        QStringList l;
        for (Tabela->TabPedido.First(); !Tabela->TabPedido.Eof(); Tabela->TabPedido.Next())
            l << Tabela->TabPedido.FieldByName("Codigo").AsString();
        return l;
    };
    std::unique_ptr<QDialog> f = Abre("TFormOrca");
    // Quote 7 is the only quote, and it has a customer, so it is listed.
    QCOMPARE(filho<QTableWidget>(f.get(), "DBGrid1")->rowCount(), 1);

    // A failed billing leaves the form open, the sale untouched and OrcamentoFaturado at 0.
    servidor.mata();
    auto *edit4 = filho<QLineEdit>(f.get(), "Edit4");
    Digita(edit4, "7", true);
    QTRY_COMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: o orçamento não foi faturado"),
             qPrintable(amb.textos().first()));
    QVERIFY(f->isVisible());
    QCOMPARE(venda(), QStringList{"000009"});
    QCOMPARE(TelaVenda.OrcamentoFaturado, 0);

    // After restart, Enter in Edit4 bills: the dialog is accepted and closes, the sale becomes
    // BALA then CAFE by code, and no new message appears.
    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    Tecla(edit4, Qt::Key_Return);
    QTRY_VERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
    QCOMPARE(venda(), (QStringList{"000001", "000002"}));
    QCOMPARE(TelaVenda.OrcamentoFaturado, 7);
    QCOMPARE(amb.textos().size(), 1);
}

void TestOrcamentos::busca_escondida_com_o_servidor_fora_e_servidor_perdido_e_depois_acha_na_primeira()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    produtos();
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    auto *busca = filho<QLineEdit>(f.get(), "Edit6");
    auto *grade = filho<QTableWidget>(f.get(), "DBGrid2");
    busca->setFocus();
    QTRY_VERIFY(busca->hasFocus());

    // A search with the server down gives one message and an empty grid.
    servidor.mata();
    Digita(busca, "QUEI", true);
    QTRY_COMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: os produtos não foram lidos"),
             qPrintable(amb.textos().first()));
    QCOMPARE(grade->rowCount(), 0);

    // Enter in the search field after restart repeats the search and finds QUEIJO.
    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    busca->setFocus();
    QTRY_VERIFY(busca->hasFocus());
    Tecla(busca, Qt::Key_Return);
    QTRY_COMPARE(grade->rowCount(), 1);
    QCOMPARE(grade->item(0, 0)->text(), QString("000123"));
    QCOMPARE(amb.textos().size(), 1);
}

void TestOrcamentos::cliente_com_o_servidor_fora_e_servidor_perdido_e_depois_se_le_na_primeira()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    Executa("INSERT INTO CLIENTES (ID, CODIGO, NOME) VALUES (50, 4, 'JOANA')");
    std::unique_ptr<QDialog> f = Abre("TFormOrcamento");
    auto *edit5 = filho<QLineEdit>(f.get(), "Edit5");
    // Refocuses, replaces the text and types key by key, so both attempts enter the customer the
    // same way.
    const auto digitaCliente = [edit5] {
        edit5->setFocus();
        QTRY_VERIFY(edit5->hasFocus());
        edit5->selectAll();
        QTest::keyClicks(edit5, "004");
        Tecla(edit5, Qt::Key_Tab);
    };

    // The first attempt, with the server down, only warns; the retry fills Label3 and shows the
    // code as 4, with no second message.
    servidor.mata();
    digitaCliente();
    QTRY_COMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: o cliente não foi lido"),
             qPrintable(amb.textos().first()));

    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    digitaCliente();
    QTRY_COMPARE(filho<QLabel>(f.get(), "Label3")->text(), QString("JOANA"));
    QCOMPARE(edit5->text(), QString("4"));
    QCOMPARE(amb.textos().size(), 1);
}

// QTEST_MAIN creates the application object the widgets need and runs every slot in order.
QTEST_MAIN(TestOrcamentos)
#include "tst_orcamentos.moc"
