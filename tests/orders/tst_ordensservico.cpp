// Service orders: the order form driven by keys and clicks, the line dialogs, the
// search, the service report, two terminals opening one number, and the printed order.
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "Caminhos.h"
#include "core/AtualizaBanco.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "orders/OrdensServico.h"
#include "orders/UnitImpOrd.h"
#include "orders/UnitRelSerQui.h"
#include "platform/Configuracao.h"
#include "platform/Formulario.h"
#include "platform/Pastas.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Reads one value through Consulta and turns it into an int, so a COUNT(*) or a numeric column can
// be compared as a plain number. QVariant::toInt gives 0 for a NULL or non-numeric value, so a
// missing row and a count of zero look alike here.
int conta(const QString &sql) { return Consulta(sql).toInt(); }

// Types a number into the order box and leaves it with Enter.
void digitaNumero(QWidget *f, const QString &numero)
{
    // The box is focused, waited on and fully selected before typing. Without selectAll, "12"
    // typed over the shown "0" would join it instead of replacing it.
    auto *edit1 = filho<QLineEdit>(f, "Edit1");
    edit1->setFocus();
    // QTRY_VERIFY polls, because focus is only granted once the window is active; a plain QVERIFY
    // could run before that happens.
    QTRY_VERIFY(edit1->hasFocus());
    edit1->selectAll();
    Digita(edit1, numero, true);
}

// Order 12 of customer 7 with a description line, a priced service and a part.
void ordemDoze()
{
    // The service and part line tables key their rows by the order number as text ('12'), while
    // ORDSERVICO holds it as the number 12; every query in the tests follows that split.
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FAX) "
            "VALUES (7, 'JOAO DA SILVA', 'RUA A 1', 'CAMPINAS', 'SP', '3232-1111')");
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000055', 'CORREIA DENTADA', 13.5)");
    // Status '3' is the one the "zeros" case expects as the third radio button (index 2) of the
    // status group.
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, STATUS) VALUES (12, 7, 'JOAO DA SILVA', '3')");
    // A line with quantity 0 and price 0 is the description-only line; it adds nothing to the
    // totals, which come to 2 × 25 = 50,00 for services and 1 × 13,5 = 13,50 for parts, 63,50 in
    // all.
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('12', 'TROCA DE PECA', 0, 0)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('12', 'MAO DE OBRA', 2, 25)");
    Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('12', '000055', 1, 13.5)");
}

// Flattens every text item of every page, in page order, and skips items of any other type. The
// checks use contains/count, so only the presence and number of a string matter, not where it
// sits.
QStringList textosDoDocumento(const DocumentoRelatorio &doc)
{
    QStringList t;
    for (const auto &pagina : doc.paginas)
        for (const ItemPagina &i : pagina)
            if (i.tipo == ItemPagina::Texto)
                t << i.texto;
    return t;
}

// Turns a saved PDF into text with pdftotext; -layout keeps the columns and "-" sends the text to
// standard output.
QString pdfEmTexto(const QString &arquivo)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // When the tool is missing, the returned hint makes the following QVERIFY2 fail and print that
    // hint, rather than passing on an empty string.
    if (programa.isEmpty())
        return QStringLiteral("pdftotext ausente: instale poppler-utils");
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // Waits at most 30 s. simplified() then collapses the layout's runs of spaces and line breaks,
    // so the assertions can match phrases without caring about column spacing.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

// Qt Test runs each private slot as a test; a slot whose name ends in _data supplies the rows that
// its same-named test reads with QFETCH.
class TestOrdensServico : public QObject {
    Q_OBJECT
private slots:
    void o_formulario_de_ordem_abre_carrega_preenche_e_exclui_data();
    void o_formulario_de_ordem_abre_carrega_preenche_e_exclui();
    void um_servico_de_cinco_linhas_grava_cinco_linhas_e_so_a_ultima_com_preco();
    void uma_falha_no_meio_do_servico_nao_deixa_nenhuma_linha();
    void a_peca_digitada_com_numero_curto_e_gravada_com_seis_digitos();
    void a_busca_filtra_as_ordens_lidas_data();
    void a_busca_filtra_as_ordens_lidas();
    void o_relatorio_de_concluidas_de_marco_inclui_os_extremos_e_calcula_a_comissao();
    void o_relatorio_soma_uma_vez_as_linhas_de_um_numero_repetido();
    void clique_na_ordem_da_lista_poe_o_numero_de_volta();
    void busca_de_servicos_em_quatro_colunas_e_o_rotulo_retorna();
    void dialogos_das_ordens_trazem_o_painel_com_o_logo_data();
    void dialogos_das_ordens_trazem_o_painel_com_o_logo();
    void dois_terminais_abrindo_o_mesmo_numero_fazem_uma_so_ordem();
    void banco_antigo_com_numeros_repetidos_se_atualiza_e_nao_abre_mais_um();
    void a_ordem_impressa_traz_numero_status_garantia_e_listas_data();
    void a_ordem_impressa_traz_numero_status_garantia_e_listas();
    void data_da_entrada_digitada_so_com_digitos_e_gravada_ou_recusada_data();
    void data_da_entrada_digitada_so_com_digitos_e_gravada_ou_recusada();
    void confirmar_a_ordem_grava_so_o_campo_digitado_data();
    void confirmar_a_ordem_grava_so_o_campo_digitado();
    void o_servico_confirmado_grava_so_o_campo_digitado_data();
    void o_servico_confirmado_grava_so_o_campo_digitado();
    void excluir_no_catalogo_so_apaga_o_servico_mostrado_data();
    void excluir_no_catalogo_so_apaga_o_servico_mostrado();
    void leitura_do_catalogo_que_falha_nao_oferece_cadastrar();
    void cliente_da_ordem_que_nao_foi_lido_nao_e_dito_nao_cadastrado();
    void nome_digitado_e_codigo_novo_cadastrado_grava_o_nome_antes_data();
    void nome_digitado_e_codigo_novo_cadastrado_grava_o_nome_antes();
    void servico_recusado_pelo_banco_diz_e_guarda_o_digitado();
    void ordem_recusada_pelo_banco_diz_e_fica_na_ordem();
};

// Each row only names a case; the test builds its data and branches on that string.
void TestOrdensServico::o_formulario_de_ordem_abre_carrega_preenche_e_exclui_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("novo sem ordens propoe 1 e Sim cria") << "novo-sim";
    QTest::newRow("novo respondido Nao nao cria nada") << "novo-nao";
    QTest::newRow("012 carrega a ordem 12 e suas linhas") << "zeros";
    QTest::newRow("cliente 9999 nao cadastrado") << "cliente";
    QTest::newRow("tecnico 0003 - MARIA grava 0003") << "tecnico";
    QTest::newRow("lista de tecnicos fica no tecnico da ordem") << "tecnico-da-ordem";
    QTest::newRow("ordem sem tecnico nao ganha o primeiro da lista") << "sem-tecnico";
    QTest::newRow("totais de servicos e pecas") << "totais";
    QTest::newRow("ordem excluida nao deixa linha") << "exclui";
    QTest::newRow("de status 5 para ordem sem status nada fica marcado") << "status";
}

void TestOrdensServico::o_formulario_de_ordem_abre_carrega_preenche_e_exclui()
{
    QFETCH(QString, caso);
    Ambiente amb;
    // Technician 3 exists in every case, so the technician list always has an entry to choose.
    Executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (3, 'MARIA')");
    // The two "novo" cases need an empty ORDSERVICO, so that "Novo" proposes number 1.
    if (caso != "novo-sim" && caso != "novo-nao")
        ordemDoze();
    // Emptying both line tables makes the totals come only from the lines entered through the two
    // dialogs below.
    if (caso == "totais") {
        // The order is filled through its own dialogs.
        Executa("DELETE FROM ORDARQSERV");
        Executa("DELETE FROM ORDARQPROD");
    }
    // A second technician, 5, lets the test tell "the list stays on the order's technician" apart
    // from "the list falls to its first entry".
    if (caso == "tecnico-da-ordem" || caso == "sem-tecnico")
        Executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (5, 'JOSE')");
    // Order 13 has status '5' and order 14 has none; moving from one to the other must clear the
    // radio group, not keep the old mark.
    if (caso == "status") {
        Executa("INSERT INTO ORDSERVICO (CODIGO, STATUS) VALUES (13, '5')");
        Executa("INSERT INTO ORDSERVICO (CODIGO) VALUES (14)");
    }
    std::unique_ptr<QDialog> f = Abre("TFormOrdServ");
    auto *edit1 = filho<QLineEdit>(f.get(), "Edit1");
    // A freshly opened form shows "0" in the number box and keeps the focus there.
    QCOMPARE(edit1->text(), QString("0"));
    QVERIFY(edit1->hasFocus());
    auto *status = f->findChild<QGroupBox *>("RadioGroup1");
    QVERIFY(status);
    // Returns the index, in findChildren order, of the checked button in the status group, or -1
    // when none is checked. Status '3' gives 2 and '5' gives 4.
    const auto marcado = [status]() -> int {
        const QList<QRadioButton *> botoes = status->findChildren<QRadioButton *>();
        for (int i = 0; i < botoes.size(); ++i)
            if (botoes[i]->isChecked())
                return i;
        return -1;
    };

    if (caso == "novo-sim" || caso == "novo-nao") {
        auto *novo = BotaoComTexto(f.get(), "&A-Novo");
        // "Novo" must not take focus: the click leaves the cursor in the number box, which is
        // checked right after, so Enter can go straight there.
        QCOMPARE(novo->focusPolicy(), Qt::NoFocus);
        Clica(novo);
        QCOMPARE(edit1->text(), QString("1"));
        QVERIFY(edit1->hasFocus());
        // Queues the answer for the next message box: 1 for Yes in "novo-sim", 0 for No in
        // "novo-nao".
        amb.responde(caso == "novo-sim" ? 1 : 0);
        Tecla(edit1, Qt::Key_Return);
        // Enter on the proposed number finds no order and asks exactly once, in a box titled
        // "Confirme".
        QCOMPARE(amb.textos(), QStringList{QString("Ordem de Serviço não localizado- Abrir uma?")});
        QCOMPARE(amb.caixas.first().titulo, QString("Confirme"));
        QCOMPARE(amb.caixas.first().padrao, 1);   // No by default
        if (caso == "novo-sim") {
            // Yes creates exactly one row for number 1 and moves on to the customer code. The
            // technician label shows its "not informed" text, and the grand total reads zero,
            // right-aligned in twelve characters with a decimal comma.
            QCOMPARE(conta("SELECT COUNT(*) FROM ORDSERVICO WHERE CODIGO = 1"), 1);
            QVERIFY(filho<QLineEdit>(f.get(), "DBEdit1")->hasFocus());
            QCOMPARE(filho<QLabel>(f.get(), "Label6")->text(), QString("Não Informado.."));
            QCOMPARE(filho<QLabel>(f.get(), "Label15")->text(), QString("        0,00"));
        } else {
            // No creates nothing and gives the focus back to the number box.
            QCOMPARE(conta("SELECT COUNT(*) FROM ORDSERVICO"), 0);
            QVERIFY(edit1->hasFocus());
        }
    } else if (caso == "zeros") {
        // "012" loads order 12 and is shown as "12", with no message. The grids show the two
        // service lines and the one part line from ordemDoze.
        digitaNumero(f.get(), "012");
        QCOMPARE(edit1->text(), QString("12"));
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(filho<QLabel>(f.get(), "DBText1")->text(), QString("JOAO DA SILVA"));
        QCOMPARE(filho<QTableWidget>(f.get(), "DBGrid1")->rowCount(), 2);
        QCOMPARE(filho<QTableWidget>(f.get(), "DBGrid2")->rowCount(), 1);
        QCOMPARE(filho<QTableWidget>(f.get(), "DBGrid2")->item(0, 1)->text(), QString("CORREIA DENTADA"));
        QCOMPARE(marcado(), 2);
    } else if (caso == "cliente") {
        digitaNumero(f.get(), "12");
        auto *cliente = filho<QLineEdit>(f.get(), "DBEdit1");
        QTRY_VERIFY(cliente->hasFocus());
        cliente->selectAll();
        // Customer 9999 does not exist: one message, the focus stays in the field, and the stored
        // customer code is still 7.
        Digita(cliente, "9999", true);
        QCOMPARE(amb.textos(), QStringList{QString("|     Cliente não Cadastrado      |")});
        QVERIFY(cliente->hasFocus());
        QCOMPARE(Consulta("SELECT CODCLIENTE FROM ORDSERVICO WHERE CODIGO = 12").toInt(), 7);
    } else if (caso == "tecnico") {
        digitaNumero(f.get(), "12");
        // The "Técnico" button shows DBComboBox2.
        Clica(BotaoComTexto(f.get(), "Técnico"));
        auto *lista = filho<QComboBox>(f.get(), "DBComboBox2");
        QVERIFY(lista->isVisible());
        const int maria = lista->findText("0003 - MARIA");
        QVERIFY(maria >= 0);
        // setCurrentIndex does not emit activated, which Qt only sends on user interaction. The
        // signal is emitted by hand so the form reacts as if the operator had picked the entry.
        lista->setCurrentIndex(maria);
        emit lista->activated(maria);
        // Enter closes the list and copies the entry to the label. "Confirmar" then stores only
        // the code part of "0003 - …", that is "0003".
        Tecla(lista, Qt::Key_Return);
        QVERIFY(!lista->isVisible());
        QCOMPARE(filho<QLabel>(f.get(), "Label6")->text(), QString("0003 - MARIA"));
        Clica(BotaoComTexto(f.get(), "Confirmar"));
        QCOMPARE(Consulta("SELECT TECNICO FROM ORDSERVICO WHERE CODIGO = 12").toString(), QString("0003"));
    } else if (caso == "tecnico-da-ordem" || caso == "sem-tecnico") {
        const bool temTecnico = caso == "tecnico-da-ordem";
        // With TECNICO '0005' the label first shows just the name. Opening the list must select
        // "0005 - …"; with no technician stored, the list shows no text rather than its first
        // entry.
        if (temTecnico)
            Executa("UPDATE ORDSERVICO SET TECNICO = '0005' WHERE CODIGO = 12");
        digitaNumero(f.get(), "12");
        auto *rotulo = filho<QLabel>(f.get(), "Label6");
        QCOMPARE(rotulo->text(), QString(temTecnico ? "JOSE" : "Não Informado.."));
        Clica(BotaoComTexto(f.get(), "Técnico"));
        auto *lista = filho<QComboBox>(f.get(), "DBComboBox2");
        QTRY_VERIFY(lista->hasFocus());
        QCOMPARE(lista->currentText(), QString(temTecnico ? "0005 - JOSE" : ""));
        // Enter on the untouched list keeps the label and the stored value as they were. COALESCE
        // lets NULL and '' both read as "".
        Tecla(lista, Qt::Key_Return);
        QVERIFY(!lista->isVisible());
        QCOMPARE(rotulo->text(), QString(temTecnico ? "0005 - JOSE" : "Não Informado.."));
        Clica(BotaoComTexto(f.get(), "Confirmar"));
        QCOMPARE(Consulta("SELECT COALESCE(TECNICO, '') FROM ORDSERVICO WHERE CODIGO = 12").toString(),
                 QString(temTecnico ? "0005" : ""));
    } else if (caso == "totais") {
        digitaNumero(f.get(), "12");
        // The handler is registered before the click that opens TFormIncServ, and is run on that
        // dialog to fill and confirm it.
        AoAbrir("TFormIncServ", [](QWidget *w) {
            // Edit1 gets a description-only line and Edit4 the priced one. The description line
            // must reach the table with QUANT NULL, as checked below.
            Digita(filho<QLineEdit>(w, "Edit1"), "TROCA DE PECA");
            Digita(filho<QLineEdit>(w, "Edit4"), "MAO DE OBRA");
            auto *q = filho<QLineEdit>(w, "Edit2");
            q->selectAll();
            Digita(q, "2");
            auto *v = filho<QLineEdit>(w, "Edit3");
            v->selectAll();
            // Quantity 2 at "25.00" gives the 50,00 service total.
            Digita(v, "25.00");
            // "Confimar" is the button's caption as the dialog spells it; BotaoComTexto looks the
            // button up by that exact text.
            Clica(BotaoComTexto(w, "Confimar"));
        });
        Clica(BotaoComTexto(f.get(), "&B-Inserir"));
        AoAbrir("TFormIncPeca", [](QWidget *w) {
            QTRY_VERIFY(filho<QLineEdit>(w, "Edit1")->hasFocus());
            // The short code "55" is completed to the six-digit part code, which fills in the
            // part's name and its price, 13,5.
            Digita(filho<QLineEdit>(w, "Edit1"), "55", true);
            QCOMPARE(filho<QLabel>(w, "Label7")->text(), QString("CORREIA DENTADA"));
            QCOMPARE(filho<QLineEdit>(w, "Edit3")->text(), QString("13,5"));
            auto *q = filho<QLineEdit>(w, "Edit2");
            q->selectAll();
            Digita(q, "1");
            Clica(BotaoComTexto(w, "Confimar"));
        });
        Clica(BotaoComTexto(f.get(), "&D-Inserir"));
        QCOMPARE(conta("SELECT COUNT(*) FROM ORDARQSERV WHERE CODIGO = '12' AND NOME = 'TROCA DE PECA' AND QUANT IS NULL"), 1);
        // Totals are padded to twelve characters: 50,00 for services, 13,50 for parts, and their
        // sum, 63,50.
        QCOMPARE(filho<QLabel>(f.get(), "Label13")->text(), QString("       50,00"));
        QCOMPARE(filho<QLabel>(f.get(), "Label14")->text(), QString("       13,50"));
        QCOMPARE(filho<QLabel>(f.get(), "Label15")->text(), QString("       63,50"));
    } else if (caso == "exclui") {
        digitaNumero(f.get(), "12");
        // Yes to the delete question. The question still has No as its default, so a bare Enter
        // would not delete.
        amb.responde(1);
        Clica(BotaoComTexto(f.get(), "&G-Excluir Ordem"));
        QCOMPARE(amb.textos(), QStringList{"Deseja Excluir Este Registro ?"});
        QCOMPARE(amb.caixas.first().padrao, 1);   // No by default
        // Deleting an order also removes its rows from both line tables and resets the grand total
        // label to zero.
        QCOMPARE(conta("SELECT COUNT(*) FROM ORDSERVICO WHERE CODIGO = 12"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM ORDARQSERV WHERE CODIGO = '12'"), 0);
        QCOMPARE(conta("SELECT COUNT(*) FROM ORDARQPROD WHERE CODIGO = '12'"), 0);
        QCOMPARE(filho<QLabel>(f.get(), "Label15")->text(), QString("        0,00"));
    } else if (caso == "status") {
        digitaNumero(f.get(), "13");
        // Status '5' marks index 4. The navigator's Next moves to order 14, which has no status,
        // so no button stays marked.
        QCOMPARE(marcado(), 4);
        Clica(f->findChild<QPushButton *>("DBNavigator1Next"));
        QCOMPARE(edit1->text(), QString("14"));
        QCOMPARE(marcado(), -1);
        // The once-a-second sync keeps it so.
        QTimer *sincronia = nullptr;
        // Picks the form's own active 1000 ms timer. QVERIFY fails if none is found; if several
        // match, the last one wins.
        for (QTimer *t : f->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            if (t->interval() == 1000 && t->isActive())
                sincronia = t;
        QVERIFY(sincronia);
        QSignalSpy vezes(sincronia, &QTimer::timeout);
        // Waits for at least one tick, so the sync has really run before checking that it did not
        // mark a button.
        QTRY_VERIFY_WITH_TIMEOUT(!vezes.isEmpty(), EsperaMaxima);
        QCOMPARE(marcado(), -1);
    }
    // Closes the dialog.
    f->reject();
}

void TestOrdensServico::um_servico_de_cinco_linhas_grava_cinco_linhas_e_so_a_ultima_com_preco()
{
    Ambiente amb;
    Executa("INSERT INTO ORDSERVICO (CODIGO) VALUES (5)");
    // An empty string means success. Five names, quantity 1 and price 80 are written to order 5.
    QCOMPARE(GravaServicoOrdem(Logon->Conecta, 5, {"A", "B", "C", "D", QString(41, 'E')}, 1, 80), QString());
    QSqlQuery q(Logon->Conecta);
    // ORDER BY ID returns the lines in the order they were inserted.
    QVERIFY(q.exec("SELECT NOME, QUANT, VALOR FROM ORDARQSERV WHERE CODIGO = '5' ORDER BY ID"));
    QStringList linhas;
    // Each line becomes "NOME|QUANT|VALOR", with an empty field for NULL.
    while (q.next())
        linhas << q.value(0).toString() + "|" + (q.value(1).isNull() ? "" : q.value(1).toString()) + "|"
                      + (q.value(2).isNull() ? "" : q.value(2).toString());
    // Only the last line carries quantity and price; the first four have both NULL. The
    // 41-character name is stored cut to 40.
    QCOMPARE(linhas, (QStringList{"A||", "B||", "C||", "D||", QString(40, 'E') + "|1|80"}));
}

void TestOrdensServico::uma_falha_no_meio_do_servico_nao_deixa_nenhuma_linha()
{
    Ambiente amb;
    Executa("INSERT INTO ORDSERVICO (CODIGO) VALUES (5)");
    Executa("CREATE EXCEPTION LINHA_RECUSADA 'linha recusada'");
    // The trigger raises the exception only on the third name, so two inserts would already have
    // run before the failure.
    Executa("CREATE TRIGGER RECUSA_TERCEIRA FOR ORDARQSERV BEFORE INSERT AS BEGIN "
            "IF (NEW.NOME = 'TERCEIRA') THEN EXCEPTION LINHA_RECUSADA; END");
    const QString erro = GravaServicoOrdem(Logon->Conecta, 5, {"PRIMEIRA", "SEGUNDA", "TERCEIRA", "QUARTA", "QUINTA"}, 1, 10);
    // The error carries the database's message, and afterwards no line is left at all: the two
    // earlier inserts are not kept.
    QVERIFY(erro.contains("linha recusada"));
    QCOMPARE(conta("SELECT COUNT(*) FROM ORDARQSERV"), 0);

    // The dialog shows the database's message and stays open with what was typed.
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormIncServ"));
    // Recebe hands the dialog order 5 before it is activated; its lines are written under that
    // number.
    static_cast<Formulario *>(f.get())->Recebe({{"ordem", 5}});
    Ativa(f.get());
    Digita(filho<QLineEdit>(f.get(), "Edit1"), "PRIMEIRA");
    Digita(filho<QLineEdit>(f.get(), "Edit4"), "TERCEIRA");
    Clica(BotaoComTexto(f.get(), "Confimar"));
    // Exactly one box, holding the database's text; the dialog stays open and the table stays
    // empty.
    QCOMPARE(amb.caixas.size(), 1);
    QVERIFY(amb.textos().first().contains("linha recusada"));
    QVERIFY(f->isVisible());
    QCOMPARE(conta("SELECT COUNT(*) FROM ORDARQSERV"), 0);
}

void TestOrdensServico::a_peca_digitada_com_numero_curto_e_gravada_com_seis_digitos()
{
    Ambiente amb;
    Executa("INSERT INTO ORDSERVICO (CODIGO) VALUES (5)");
    std::unique_ptr<QDialog> f(Formularios::Cria("TFormIncPeca"));
    static_cast<Formulario *>(f.get())->Recebe({{"ordem", 5}});
    Ativa(f.get());
    QTRY_VERIFY(filho<QLineEdit>(f.get(), "Edit1")->hasFocus());
    // "123" with Enter is padded on the spot to "000123". No product has that code, so the name
    // label keeps its default text.
    Digita(filho<QLineEdit>(f.get(), "Edit1"), "123", true);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("000123"));
    QCOMPARE(filho<QLabel>(f.get(), "Label7")->text(), QString("Nome do produto"));
    Clica(BotaoComTexto(f.get(), "Confimar"));
    // The padded code is what gets stored.
    QCOMPARE(Consulta("SELECT CODPROD FROM ORDARQPROD WHERE CODIGO = '5'").toString(), QString("000123"));
    // Blanks around the code are trimmed, and a code that is not all digits is kept without
    // padding.
    QCOMPARE(CodigoPecaOrdem("  AB-1 "), QString("AB-1"));
    // A part line moves no stock.
    QCOMPARE(conta("SELECT COUNT(*) FROM ESTFIC"), 0);
}

void TestOrdensServico::a_busca_filtra_as_ordens_lidas_data()
{
    // A tipo of -1 selects the text filter, with opcao as the option index and texto as the typed
    // text; otherwise tipo is a TipoBuscaOrdem.
    QTest::addColumn<int>("tipo");     // -1: a text filter
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("ordens");
    QTest::newRow("Concluido e exatamente o status 8") << int(TipoBuscaOrdem::Concluido) << -1 << "" << QList<int>{2};
    // Only status exactly '8' counts as concluded. Order 3, stored '08', and order 4, with no
    // status, both fall under "em Aberto".
    QTest::newRow("em Aberto e todo o resto, sem status tambem")
        << int(TipoBuscaOrdem::EmAberto) << -1 << "" << QList<int>{1, 4, 3};
    QTest::newRow("Todos, pelo nome do cliente") << int(TipoBuscaOrdem::Todos) << -1 << "" << QList<int>{1, 4, 2, 3};
    QTest::newRow("SILVA em qualquer lugar do nome") << -1 << 0 << "SILVA" << QList<int>{1, 3};
    // Option 1 matches the order number as a number, so "4" and "004" both find order 4.
    QTest::newRow("Cod. cliente compara o numero da ordem") << -1 << 1 << "4" << QList<int>{4};
    QTest::newRow("Cod. cliente com zeros na frente") << -1 << 1 << "004" << QList<int>{4};
    // Option 4 matches the brand only when equal as a whole; a piece of it finds nothing.
    QTest::newRow("marca igual por inteiro") << -1 << 4 << "FIAT" << QList<int>{2};
    QTest::newRow("marca por pedaco nao acha") << -1 << 4 << "FIA" << QList<int>{};
}

void TestOrdensServico::a_busca_filtra_as_ordens_lidas()
{
    QFETCH(int, tipo);
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QList<int>, ordens);
    Ambiente amb;
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (1, 'JOAO DA SILVA', '3')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS, MARCA) VALUES (2, 'PEDRO ALVES', '8', 'FIAT')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (3, 'SILVANA REIS', '08')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE) VALUES (4, 'PAULO MOTA')");
    QList<OrdemBusca> todas;
    // All orders are read once; both filters then work on that list in memory.
    QVERIFY(LeOrdensBusca(Logon->Conecta, todas));
    const QList<OrdemBusca> achadas =
        tipo >= 0 ? FiltraPorTipo(todas, TipoBuscaOrdem(tipo)) : FiltraPorTexto(todas, opcao, texto);
    QList<int> numeros;
    for (const OrdemBusca &o : achadas)
        numeros << o.codigo;
    QCOMPARE(numeros, ordens);
}

void TestOrdensServico::o_relatorio_de_concluidas_de_marco_inclui_os_extremos_e_calcula_a_comissao()
{
    Ambiente amb;
    Executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (3, 'MARIA')");
    // Order 1 closes on the first day of the period and order 2 on the last, so both ends are
    // included. Order 3 closes after the period, order 4 has no close date, and order 5 is not
    // concluded: all three are left out.
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS, TECNICO, DATACONCLUSAO) "
            "VALUES (1, 'CLIENTE COM NOME MUITO COMPRIDO', '8', '0003', '2024-03-01')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS, DATACONCLUSAO) VALUES (2, 'B', '8', '2024-03-31')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS, DATACONCLUSAO) VALUES (3, 'C', '8', '2024-04-01')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (4, 'D', '8')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS, DATACONCLUSAO) VALUES (5, 'E', '3', '2024-03-10')");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('1', 'X', 2, 50)");
    // The quantity-0 line priced 99 is left out of the sum, so order 1's services are 2 × 50 =
    // 100.
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('1', 'SO DESCRICAO', 0, 99)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('2', 'Y', 1, 100)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('3', 'Z', 1, 1000)");
    Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('2', '000001', 3, 5)");
    QList<LinhaRelatorioServico> linhas;
    QString erro;
    QVERIFY2(LeRelatorioServicos(Logon->Conecta, "08 - Serviço concluido", "0000 - Todos", QDate(2024, 3, 1),
                                 QDate(2024, 3, 31), linhas, &erro),
             qPrintable(erro));
    QCOMPARE(linhas.size(), 2);
    QCOMPARE(linhas[0].codigo, 1);
    // The customer name is cut to 20 characters.
    QCOMPARE(linhas[0].cliente, QString("CLIENTE COM NOME MUI"));
    // The technician label is the code without its leading zeros, then " -", then the name.
    QCOMPARE(linhas[0].nomeTecnico, QString("3 -MARIA"));
    QCOMPARE(linhas[0].servicos, 100.0);
    QCOMPARE(linhas[1].codigo, 2);
    QCOMPARE(linhas[1].servicos, 100.0);
    // Parts of order 2: 3 × 5 = 15.
    QCOMPARE(linhas[1].pecas, 15.0);

    // A 10 percent commission on the 200 of services gives 20,00. The totals are 200,00 for
    // services and 200 + 15 = 215,00 in all.
    TFormRelSerQui rel(linhas, "08 - Serviço concluido", "10");
    const QStringList textos = textosDoDocumento(rel.QuickRep1.Prepara());
    QVERIFY(textos.contains(QString("Comissão sobre serviços   10       20,00")));
    QVERIFY(textos.contains(QString("      200,00")));   // services total
    QVERIFY(textos.contains(QString("      215,00")));   // grand total

    // A technician filter of "0003 - …" keeps only order 1, the one whose TECNICO is '0003'.
    QVERIFY(LeRelatorioServicos(Logon->Conecta, "08 - Serviço concluido", "0003 - MARIA", QDate(2024, 3, 1),
                                QDate(2024, 3, 31), linhas));
    QCOMPARE(linhas.size(), 1);
    // With invalid dates no period is applied: status "03-" matches only order 5, whatever its
    // date.
    QVERIFY(LeRelatorioServicos(Logon->Conecta, "03-  Serviço Autorizado", "0000 - Todos", QDate(), QDate(), linhas));
    QCOMPARE(linhas.size(), 1);
    // For a rate of "0", and for the text "1,5", no commission line is made.
    QCOMPARE(LinhaComissao("0", 200), QString());
    QCOMPARE(LinhaComissao("1,5", 200), QString());
}

// An older shop holding two orders of one number: each of them lists the number's
// lines once, so the totals and the commission are not multiplied.
void TestOrdensServico::o_relatorio_soma_uma_vez_as_linhas_de_um_numero_repetido()
{
    Ambiente amb;
    // The unique index is replaced by a plain one, so two rows with number 7 can be stored.
    Executa("DROP INDEX ORDSERVICO_NUMERO");
    Executa("CREATE INDEX ORDSERVICO_NUMERO ON ORDSERVICO (CODIGO)");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (7, 'A', '4')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (7, 'B', '4')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (8, 'C', '4')");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('7', 'X', 2, 50)");
    Executa("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES ('8', 'Y', 1, 30)");
    Executa("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES ('7', '000001', 3, 5)");
    QList<LinhaRelatorioServico> linhas;
    QString erro;
    QVERIFY2(LeRelatorioServicos(Logon->Conecta, "04 - Serviço sendo executado", "0000 - Todos", QDate(), QDate(),
                                 linhas, &erro),
             qPrintable(erro));
    // Three report rows. Each of the two rows for order 7 sums number 7's lines once: 2 × 50 = 100
    // and 3 × 5 = 15, not 200 and 30. Order 8 gets 30 and 0.
    QCOMPARE(linhas.size(), 3);
    for (int i : {0, 1}) {
        QCOMPARE(linhas[i].codigo, 7);
        QCOMPARE(linhas[i].servicos, 100.0);
        QCOMPARE(linhas[i].pecas, 15.0);
    }
    QCOMPARE(linhas[2].servicos, 30.0);
    QCOMPARE(linhas[2].pecas, 0.0);
}

// The list of open orders to print: a click on a row, the current one too, puts its
// number in the box.
void TestOrdensServico::clique_na_ordem_da_lista_poe_o_numero_de_volta()
{
    Ambiente amb;
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (21, 'ANA', '1')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (22, 'BIA', '2')");
    std::unique_ptr<QDialog> f = Abre("TFormImpServ");
    auto *grade = filho<QTableWidget>(f.get(), "DBGrid1");
    auto *numero = filho<QLineEdit>(f.get(), "Edit1");
    QCOMPARE(grade->rowCount(), 2);
    const auto clica = [grade](int linha) {
        // Clicks the centre of column 1 of the given row inside the viewport, where Qt delivers
        // mouse events for item views.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(linha, 1)).center());
    };
    clica(1);
    QCOMPARE(numero->text(), QString("22"));
    numero->setText("5");
    // The same row is clicked again while it is already current. The number must still come back,
    // so it follows the click and not just a change of current row.
    clica(1);
    QCOMPARE(numero->text(), QString("22"));
}

void TestOrdensServico::busca_de_servicos_em_quatro_colunas_e_o_rotulo_retorna()
{
    Ambiente amb;
    Executa("INSERT INTO ORDSERVICO (CODIGO, CLIENTE, STATUS) VALUES (21, 'ANA', '1')");
    std::unique_ptr<QDialog> f = Abre("TFormBuscaServ");
    auto *opcoes = filho<QGroupBox>(f.get(), "RadioGroup2");
    auto *grade = qobject_cast<QGridLayout *>(opcoes->layout());
    QVERIFY(grade);
    // The search options are laid out as four columns in two rows.
    QCOMPARE(grade->columnCount(), 4);
    QCOMPARE(grade->rowCount(), 2);
    // A click on Label1 closes the dialog as accepted.
    Clica(filho<QLabel>(f.get(), "Label1"));
    QVERIFY(!f->isVisible());
    QCOMPARE(f->result(), int(QDialog::Accepted));
}

void TestOrdensServico::dialogos_das_ordens_trazem_o_painel_com_o_logo_data()
{
    QTest::addColumn<QString>("classe");
    QTest::newRow("linha de servico") << "TFormIncServ";
    QTest::newRow("linha de peca") << "TFormIncPeca";
    QTest::newRow("catalogo de servicos") << "TFormLocServ";
    QTest::newRow("busca de ordens") << "TFormBuscaServ";
}

// The header panel above the fields holds the shop's logo picture.
void TestOrdensServico::dialogos_das_ordens_trazem_o_painel_com_o_logo()
{
    QFETCH(QString, classe);
    Ambiente amb;
    // A 120×60 JPEG is saved under the images folder, and templogo.ini names it with a Windows
    // path; the dialog is expected to find and show it.
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QVERIFY(img.save(Pastas::Imagens() + "/TempLogo.jpg", "JPEG"));
    amb.gravaDados("templogo.ini", {"C:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg"});
    std::unique_ptr<QDialog> f = Abre(classe.toLatin1().constData());
    auto *painel = filho<QWidget>(f.get(), "Panel1");
    auto *logo = filho<QLabel>(painel, "Image1");
    QVERIFY(!logo->pixmap().isNull());
    QVERIFY(logo->isVisible());
    // Above everything else of the form.
    for (QWidget *w : f->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != painel && w->isVisible())
            QVERIFY2(w->geometry().top() >= painel->geometry().bottom(), qPrintable(w->objectName()));
}

void TestOrdensServico::dois_terminais_abrindo_o_mesmo_numero_fazem_uma_so_ordem()
{
    Ambiente amb;
    OutroTerminal outro(Logon->Conecta);
    QVERIFY(outro.aberto());
    // Both connections open number 30. The first creates it; the second, with no error, finds it
    // existing and does not create it.
    const AberturaOrdem a = AbreOrdemServico(Logon->Conecta, 30);
    const AberturaOrdem b = AbreOrdemServico(outro.db(), 30);
    QVERIFY2(a.erro.isEmpty() && b.erro.isEmpty(), qPrintable(a.erro + b.erro));
    QVERIFY(a.criada);
    QVERIFY(!b.criada);
    QVERIFY(b.existe);
    // Exactly one row holds the number.
    QCOMPARE(conta("SELECT COUNT(*) FROM ORDSERVICO WHERE CODIGO = 30"), 1);
    // New databases refuse a second row of one number outright.
    QSqlQuery q(Logon->Conecta);
    QVERIFY(!q.exec("INSERT INTO ORDSERVICO (CODIGO) VALUES (30)"));
}

void TestOrdensServico::banco_antigo_com_numeros_repetidos_se_atualiza_e_nao_abre_mais_um()
{
    Ambiente amb;
    QTemporaryDir antigo;
    QProcess cria;
    // Merged channels put the script's errors into readAll(), so a failed build prints them.
    cria.setProcessChannelMode(QProcess::MergedChannels);
    cria.start("sh", {MERCAVO_DB_DIR "/cria_bancos.sh", "--base", antigo.path()});
    // Allows up to 120 s to build the older database files in the temporary folder.
    QVERIFY(cria.waitForFinished(120000));
    QVERIFY2(cria.exitCode() == 0, cria.readAll().constData());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "antigo_ordens");
        db.setDatabaseName(antigo.path() + "/KESAQUINTOR16.FDB");
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        db.setUserName("SYSDBA");
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        // An older shop that already holds two orders of one number.
        Executa(db, "INSERT INTO ORDSERVICO (CODIGO) VALUES (5)");
        Executa(db, "INSERT INTO ORDSERVICO (CODIGO) VALUES (5)");
        // An empty string means the schema updates applied over the duplicated number 5 without
        // error.
        QCOMPARE(AplicaAtualizacoes(db, ":/esquema/principal"), QString());
        QSqlQuery q(db);
        // COALESCE maps a NULL flag to 0. The test expects ORDSERVICO_NUMERO to remain non-unique
        // here.
        QVERIFY(q.exec("SELECT COALESCE(RDB$UNIQUE_FLAG, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'ORDSERVICO_NUMERO'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);   // plain there
        // Opening 5 finds it and creates nothing; opening 6 creates it, so the table holds 2 + 1 =
        // 3 rows.
        const AberturaOrdem a = AbreOrdemServico(db, 5);
        QVERIFY(a.erro.isEmpty() && !a.criada && a.existe);
        QVERIFY(AbreOrdemServico(db, 6).criada);
        QVERIFY(q.exec("SELECT COUNT(*) FROM ORDSERVICO"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);
        DadosOrdem o;
        // Order 5 is read from its first row, ID 1.
        QVERIFY(LeOrdem(db, 5, o));
        QCOMPARE(o.id, 1);   // the first made
        db.close();
    }
    QSqlDatabase::removeDatabase("antigo_ordens");
}

void TestOrdensServico::a_ordem_impressa_traz_numero_status_garantia_e_listas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("ordem 12 do formulario, status 3, garantia de seis linhas") << "completa";
    QTest::newRow("da lista de abertas, sem status, sem linhas, sem cliente") << "vazia";
}

void TestOrdensServico::a_ordem_impressa_traz_numero_status_garantia_e_listas()
{
    QFETCH(QString, caso);
    Ambiente amb;
    // The company fields in Sessao and the telephone data file feed the printed header.
    Sessao.NomeEmpresa = "OFICINA CENTRAL";
    Sessao.EnderecoEmpresa = "RUA DAS FLORES 10";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP";
    amb.gravaDados("telefone.db", {"(19) 3232-0000"});
    const bool completa = caso == "completa";
    if (completa) {
        ordemDoze();
        // Six warranty lines are given, but only the first four are printed.
        amb.gravaDados("Garantia.txt", {"LINHA UM", "LINHA DOIS", "LINHA TRES", "LINHA QUATRO", "LINHA CINCO", "LINHA SEIS"});
    } else {
        // Customer 555 is not registered; its code must not appear on the print.
        Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE) VALUES (12, 555)");
    }
    DadosImpressaoOrdem d;
    // The number prefix differs per case, to show that it is taken from the argument.
    QVERIFY(PreparaImpressaoOrdem(Logon->Conecta, 12, completa ? "N º" : "N. ", "Não Informado..", d));
    DadosImpressaoOrdem nenhuma;
    // A number with no order returns false, leaving nothing to print.
    QVERIFY(!PreparaImpressaoOrdem(Logon->Conecta, 99, "N. ", "", nenhuma));   // nothing to print
    // A second prepare into the same d comes before printing, so anything kept from the first call
    // would show up in the counts below.
    QVERIFY(PreparaImpressaoOrdem(Logon->Conecta, 12, completa ? "N º" : "N. ", "Não Informado..", d));
    TFormImpOrd impressao(d);
    const DocumentoRelatorio doc = impressao.QuickRep1.Prepara();
    QCOMPARE(doc.quantidadePaginas(), 1);
    const QStringList textos = textosDoDocumento(doc);
    // The number is printed as the prefix plus five zero-padded digits: 12 becomes "00012".
    QCOMPARE(textos.count(QString(completa ? "N º00012" : "N. 00012")), 2);   // the order and the stub
    QVERIFY(textos.contains(QString(completa ? "Tecnico.:Não Informado.. / Status.:03-  Serviço Autorizado"
                                     : "Tecnico.:Não Informado.. / Status.:00 - Não Informado")));
    QVERIFY(textos.contains(QString("RELAÇÃO DOS SERVICOS EXECUTADOS")));
    QVERIFY(textos.contains(QString("RELAÇÃO DOS PRODUTOS/PEÇAS UTILIZADOS")));
    QVERIFY(textos.contains(QString("Total do Servicos")));
    QVERIFY(textos.contains(QString("Total do Produtos")));
    if (completa) {
        QVERIFY(textos.contains(QString("LINHA QUATRO")));
        QVERIFY(!textos.contains(QString("LINHA CINCO")));
        QVERIFY(textos.contains(QString("JOAO DA SILVA")));
        QVERIFY(textos.contains(QString("TROCA DE PECA")));
        QVERIFY(textos.contains(QString("CORREIA DENTADA")));
        QVERIFY(textos.contains(QString("       63,50")));
    } else {
        QVERIFY(!textos.contains(QString("555")));
        // The three zero values are the service, part and grand totals.
        QCOMPARE(textos.count("        0,00"), 3);
        QVERIFY(textos.contains(d.garantia.first()));
        // With no warranty file, d carries three default lines, and the first of them is printed.
        QCOMPARE(d.garantia.size(), 3);
    }

    QTemporaryDir dir;
    const QString arq = dir.filePath("ordem.pdf");
    QString erro;
    // The PDF is saved, turned back into text, and checked for the number, the title and the
    // status.
    QVERIFY2(impressao.QuickRep1.SalvaPdf(arq, &erro), qPrintable(erro));
    const QString texto = pdfEmTexto(arq);
    QVERIFY2(texto.contains(QString(completa ? "N º00012" : "N. 00012")), qPrintable(texto));
    QVERIFY(texto.contains(QString("ORDEM DE SERVIÇO")));
    QVERIFY(texto.contains(QString(completa ? "Serviço Autorizado" : "00 - Não Informado")));
}

void TestOrdensServico::data_da_entrada_digitada_so_com_digitos_e_gravada_ou_recusada_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("gravada");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("outro");   // another terminal's change after the show
    // The digits fill the date mask: "161226" becomes 16/12/26, stored as the 16th of the twelfth
    // month of 2026.
    QTest::newRow("seis digitos") << "161226" << QDate(2026, 12, 16) << QStringList() << "";
    // A one-digit year and a missing year are refused with the masked text quoted, and the stored
    // date stays the first of the month.
    QTest::newRow("ano de um digito") << "16/12/2" << QDate(2026, 12, 1)
                                      << QStringList{"'16/12/2 ' não é uma data válida"} << "";
    QTest::newRow("sem o ano") << "1612" << QDate(2026, 12, 1) << QStringList{"'16/12/  ' não é uma data válida"}
                               << "";
    // Another terminal moves the date to the 5th after it was shown. Typing back the shown
    // 01/12/26 must still be written, giving the 1st, because it was typed.
    QTest::newRow("digitada de volta a mostrada depois de outro terminal mudar")
        << "011226" << QDate(2026, 12, 1) << QStringList()
        << "UPDATE ORDSERVICO SET DATAENTRADA = '2026-12-05' WHERE CODIGO = 12";
}

// "Data da Entrada" of a stored order: a click, Ctrl+A, Delete, the digits, "Confirmar".
void TestOrdensServico::data_da_entrada_digitada_so_com_digitos_e_gravada_ou_recusada()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, gravada);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, outro);
    Ambiente amb;
    // Fixes the current date the environment reports, so the run does not depend on the day.
    amb.fixaData(QDate(2026, 12, 17));
    ordemDoze();
    Executa("UPDATE ORDSERVICO SET DATAENTRADA = '2026-12-01' WHERE CODIGO = 12");
    std::unique_ptr<QDialog> f = Abre("TFormOrdServ");
    digitaNumero(f.get(), "12");
    auto *entrada = filho<QLineEdit>(f.get(), "DBEdit14");
    // The stored date is shown as dd/MM/yy.
    QCOMPARE(entrada->text(), QString("01/12/26"));
    QTest::mouseClick(entrada, Qt::LeftButton);
    if (!outro.isEmpty()) {
        OutroTerminal t(Logon->Conecta);
        Executa(t.db(), outro);
    }
    // Ctrl+A and Delete clear the masked field the way an operator would before the digits go in.
    QTest::keyClick(entrada, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(entrada, Qt::Key_Delete);
    QTest::keyClicks(entrada, digitado);
    QTest::mouseClick(BotaoComTexto(f.get(), "Confirmar"), Qt::LeftButton);
    // The refusal is said when the field is left (the button's own step may leave it again).
    QCOMPARE(amb.textos().isEmpty(), mensagens.isEmpty());
    if (!mensagens.isEmpty())
        QCOMPARE(amb.textos().first(), mensagens.first());
    // The stored date: the new one when accepted, the original first of the month when refused.
    QCOMPARE(Consulta("SELECT DATAENTRADA FROM ORDSERVICO WHERE CODIGO = 12").toDate(), gravada);
    f->reject();
}

void TestOrdensServico::confirmar_a_ordem_grava_so_o_campo_digitado_data()
{
    QTest::addColumn<QString>("textos");   // the nine text columns of order 12
    QTest::addColumn<QString>("campo");    // the field typed over (empty: none)
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("outro");    // another terminal's change after the show
    QTest::addColumn<QString>("depois");   // the nine columns after "Confirmar"
    // The two sets of nine starting values: all empty texts, or all NULL.
    const QString vazios = "'', '', '', '', '', '', '', '', ''";
    const QString nulos = "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL";
    // "depois" joins the nine columns with '|', writing '-' for NULL. Empty stays empty and NULL
    // stays NULL when nothing is typed.
    QTest::newRow("vazios intocados") << vazios << "" << "" << "" << "||||||||";
    QTest::newRow("nulos intocados") << nulos << "" << "" << "" << "-|-|-|-|-|-|-|-|-";
    // "gol" typed into the model field is stored as "GOL", and the eight other columns stay NULL.
    QTest::newRow("so o modelo digitado") << nulos << "DBEdit11" << "gol" << "" << "-|-|-|-|-|-|-|GOL|-";
    // The other terminal's brand survives, because only the typed model column is written.
    QTest::newRow("marca do outro terminal fica") << vazios << "DBEdit11" << "GOL"
                                                  << "UPDATE ORDSERVICO SET MARCA = 'VW'" << "|||||VW||GOL|";
}

// "Confirmar" writes the fields typed over only: empty texts stay '' or NULL as stored,
// and another terminal's change to an untouched column stays.
void TestOrdensServico::confirmar_a_ordem_grava_so_o_campo_digitado()
{
    QFETCH(QString, textos);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, outro);
    QFETCH(QString, depois);
    static const QStringList colunas{"CLIENTE", "STATUS", "TECNICO", "EQUIPAMENTO", "ANO",
                                     "MARCA",   "KM",     "MODELO",  "DEFEITO1"};
    Ambiente amb;
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOAO DA SILVA')");
    // Builds the INSERT from the column list plus the row's nine values.
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, " + colunas.join(", ") + ") VALUES (12, 7, " + textos + ")");
    std::unique_ptr<QDialog> f = Abre("TFormOrdServ");
    digitaNumero(f.get(), "12");
    QTRY_VERIFY(filho<QLineEdit>(f.get(), "DBEdit1")->hasFocus());
    if (!outro.isEmpty()) {
        OutroTerminal t(Logon->Conecta);
        Executa(t.db(), outro);
    }
    if (!campo.isEmpty()) {
        auto *e = filho<QLineEdit>(f.get(), campo.toLatin1().constData());
        Clica(e);
        e->selectAll();
        Digita(e, texto);
    }
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    // No message may appear on confirm.
    QCOMPARE(amb.textos(), QStringList());
    QStringList valores;
    for (const QString &c : colunas) {
        // Each column is read on its own, so a NULL is told apart from ''.
        const QVariant v = Consulta("SELECT " + c + " FROM ORDSERVICO WHERE CODIGO = 12");
        valores << (v.isNull() ? QStringLiteral("-") : v.toString());
    }
    QCOMPARE(valores.join('|'), depois);
    // The customer code is still 7.
    QCOMPARE(conta("SELECT CODCLIENTE FROM ORDSERVICO WHERE CODIGO = 12"), 7);
    f->reject();
}

void TestOrdensServico::o_servico_confirmado_grava_so_o_campo_digitado_data()
{
    QTest::addColumn<QString>("insercao");   // the service 'A1' as stored
    QTest::addColumn<QString>("campo");      // the field typed over (empty: none)
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("outro");      // another terminal's change after the show
    QTest::addColumn<QString>("nome");       // NOME and VALOR after "Confirma"
    QTest::addColumn<QString>("valor");
    // A price of 2.456, shown in cents, is kept at 2.456 when it is not typed over.
    QTest::newRow("milesimos mostrados em centavos") << "'TROCA', 2.456" << "" << "" << "" << "TROCA" << "2.456";
    // A stored lower-case name with blanks around it is not touched.
    QTest::newRow("nome minusculo com brancos") << "' troca de oleo ', 10" << "" << "" << "" << " troca de oleo "
                                                << "10";
    QTest::newRow("nulos") << "NULL, NULL" << "" << "" << "" << "<nulo>" << "<nulo>";
    // Typing "2,46" over the price stores 2.46; the decimal comma is read.
    QTest::newRow("valor digitado de volta") << "'TROCA', 2.456" << "DBEdit2" << "2,46" << "" << "TROCA" << "2.46";
    // A typed name is stored in capitals.
    QTest::newRow("nome digitado em maiusculas") << "'troca', 2.456" << "DBEdit1" << "revisao" << "" << "REVISAO"
                                                 << "2.456";
    // The other terminal's price survives, because only the name was typed.
    QTest::newRow("valor do outro terminal fica") << "'TROCA', 2.456" << "DBEdit1" << "REVISAO"
                                                  << "UPDATE SERVICO SET VALOR = 3.5" << "REVISAO" << "3.5";
}

// A confirm writes the fields typed over only: a price shown in cents keeps its
// thousandths, a lower-case name is not put in capitals, a NULL stays NULL, and another
// terminal's change to an untouched column stays.
void TestOrdensServico::o_servico_confirmado_grava_so_o_campo_digitado()
{
    QFETCH(QString, insercao);
    QFETCH(QString, campo);
    QFETCH(QString, texto);
    QFETCH(QString, outro);
    QFETCH(QString, nome);
    QFETCH(QString, valor);
    Ambiente amb;
    // insercao supplies NOME and VALOR for service A1.
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (1, 'A1', " + insercao + ")");
    std::unique_ptr<QDialog> f = Abre("TFormCadServ");
    // The catalogue form opens on service A1.
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("A1"));
    if (!outro.isEmpty()) {
        OutroTerminal t(Logon->Conecta);
        Executa(t.db(), outro);
    }
    if (!campo.isEmpty()) {
        auto *e = filho<QLineEdit>(f.get(), campo.toLatin1().constData());
        Clica(e);
        e->selectAll();
        Digita(e, texto);
    }
    Clica(BotaoComTexto(f.get(), "Confirma"));
    const auto coluna = [](const char *c) {
        const QVariant v = Consulta(QStringLiteral("SELECT %1 FROM SERVICO WHERE ID = 1").arg(QLatin1String(c)));
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
    };
    QCOMPARE(coluna("NOME"), nome);
    QCOMPARE(coluna("VALOR"), valor);
    QCOMPARE(amb.textos(), QStringList());
}

void TestOrdensServico::excluir_no_catalogo_so_apaga_o_servico_mostrado_data()
{
    QTest::addColumn<QString>("caso");
    QTest::newRow("depois de Novo") << "novo";
    QTest::newRow("codigo sem servico") << "codigo";
}

// After "Novo", or a code no service has (not registered), the fields show no stored
// service: "Excluir" says so and deletes none.
void TestOrdensServico::excluir_no_catalogo_so_apaga_o_servico_mostrado()
{
    QFETCH(QString, caso);
    Ambiente amb;
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (1, 'A1', 'TROCA', 10)");
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (2, 'B2', 'REVISAO', 20)");
    std::unique_ptr<QDialog> f = Abre("TFormCadServ");
    auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
    if (caso == "novo") {
        Clica(BotaoComTexto(f.get(), "Novo"));
    } else {
        Clica(codigo);
        codigo->selectAll();
        amb.responde(0);   // not registered, on Enter and again as the field is left
        amb.responde(0);
        Digita(codigo, "Z9", true);
    }
    // Yes is queued, so a delete confirmation, if one were asked, would agree. The count of 2
    // therefore comes from the form's own check.
    amb.responde(1);
    Clica(BotaoComTexto(f.get(), "Excluir"));
    QCOMPARE(conta("SELECT COUNT(*) FROM SERVICO"), 2);
    QVERIFY(amb.textos().contains(QStringLiteral("Servico nao Localizado")));
}

// The catalogue cannot be read (its table gone after the form opened): a code typed is
// told the read's failure, never offered for registering as a service nobody has.
void TestOrdensServico::leitura_do_catalogo_que_falha_nao_oferece_cadastrar()
{
    Ambiente amb;
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (1, 'A1', 'TROCA', 10)");
    std::unique_ptr<QDialog> f = Abre("TFormCadServ");
    auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
    QCOMPARE(codigo->text(), QString("A1"));
    // The table is dropped after the form has loaded A1, so the next lookup fails.
    Executa("DROP TABLE SERVICO");
    Clica(codigo);
    codigo->selectAll();
    // Yes is queued, so a wrong offer to register would be taken up and would show.
    amb.responde(1);   // "Sim", were registering offered
    Digita(codigo, "B2", true);
    QVERIFY(!amb.textos().contains(QStringLiteral("Servico nao Localizado, Cadastra?")));
    // Exactly one box, an error, and not the offer to register.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
}

// The customer code typed on an order whose read fails is told as a read that failed,
// never as a customer not registered, and the code typed stays.
void TestOrdensServico::cliente_da_ordem_que_nao_foi_lido_nao_e_dito_nao_cadastrado()
{
    Ambiente amb;
    ordemDoze();
    std::unique_ptr<QDialog> f = Abre("TFormOrdServ");
    digitaNumero(f.get(), "12");
    auto *cliente = filho<QLineEdit>(f.get(), "DBEdit1");
    QTRY_VERIFY(cliente->hasFocus());
    QCOMPARE(cliente->text(), QString("7"));
    // Renaming the NOME column makes the customer read fail.
    Executa("ALTER TABLE CLIENTES ALTER NOME TO NOME_ANTIGO");
    cliente->selectAll();
    Digita(cliente, "1");
    // Tab leaves the field, which triggers the lookup.
    QTest::keyClick(cliente, Qt::Key_Tab);
    QTRY_COMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QVERIFY(!amb.textos().contains(QStringLiteral("|     Cliente não Cadastrado      |")));
    // The typed "1" stays in the field, while the stored customer is still 7.
    QCOMPARE(cliente->text(), QString("1"));
    QCOMPARE(Consulta("SELECT CODCLIENTE FROM ORDSERVICO WHERE CODIGO = 12").toInt(), 7);
}

// "Confirma" refused by the database (a trigger refuses the first update): the refusal is
// told and the name typed stays on the service; a move to the next one then saves it
// under that service, and the next one stays as it was.
void TestOrdensServico::servico_recusado_pelo_banco_diz_e_guarda_o_digitado()
{
    Ambiente amb;
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (1, 'A1', 'TROCA', 10)");
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (2, 'B2', 'REVISAO', 20)");
    // The generator counts updates: the first update gets 1 and is refused, and later updates
    // pass.
    Executa("CREATE GENERATOR RECUSAS_SERVICO");
    Executa("CREATE EXCEPTION RECUSA_SERVICO 'alteracao recusada'");
    Executa("CREATE TRIGGER RECUSA_SERVICO FOR SERVICO BEFORE UPDATE AS BEGIN "
            "IF (GEN_ID(RECUSAS_SERVICO, 1) = 1) THEN EXCEPTION RECUSA_SERVICO; END");
    std::unique_ptr<QDialog> f = Abre("TFormCadServ");
    auto *nome = filho<QLineEdit>(f.get(), "DBEdit1");
    Clica(nome);
    nome->selectAll();
    Digita(nome, "LAVAGEM");
    // The first update is refused: one error box, the field keeps LAVAGEM, and the table keeps
    // TROCA.
    Clica(BotaoComTexto(f.get(), "Confirma"));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QCOMPARE(nome->text(), QString("LAVAGEM"));
    QCOMPARE(Consulta("SELECT NOME FROM SERVICO WHERE ID = 1").toString(), QString("TROCA"));
    auto *grade = filho<QTableWidget>(f.get(), "DBGrid1");
    // A click on row 1 (service B2) makes the second update, which passes: LAVAGEM is saved under
    // service 1 and REVISAO is shown.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 1)).center());
    QTRY_COMPARE(nome->text(), QString("REVISAO"));
    QCOMPARE(Consulta("SELECT NOME FROM SERVICO WHERE ID = 1").toString(), QString("LAVAGEM"));
    QCOMPARE(Consulta("SELECT NOME FROM SERVICO WHERE ID = 2").toString(), QString("REVISAO"));
    // The move raises no new box.
    QCOMPARE(amb.caixas.size(), 1);
}

// A save of the order the database refuses ("Confirmar", then the navigator): each is
// told, the operator stays on the order with what was typed, and neither order changes.
void TestOrdensServico::ordem_recusada_pelo_banco_diz_e_fica_na_ordem()
{
    Ambiente amb;
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOAO DA SILVA')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, MODELO) VALUES (12, 7, 'JOAO DA SILVA', 'GOL')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, MODELO) VALUES (13, 7, 'JOAO DA SILVA', 'UNO')");
    // The check constraint refuses "PROIBIDO" as a model.
    Executa("ALTER TABLE ORDSERVICO ADD CONSTRAINT SEM_PROIBIDO CHECK (MODELO <> 'PROIBIDO')");
    std::unique_ptr<QDialog> f = Abre("TFormOrdServ");
    digitaNumero(f.get(), "12");
    QTRY_VERIFY(filho<QLineEdit>(f.get(), "DBEdit1")->hasFocus());
    auto *modelo = filho<QLineEdit>(f.get(), "DBEdit11");
    Clica(modelo);
    modelo->selectAll();
    Digita(modelo, "PROIBIDO");
    // The refused confirm gives the first error box.
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.at(0).tipo, Mensagens::Tipo::Erro);
    // Next also tries to save and is refused: a second box, the form stays on order 12 with
    // PROIBIDO typed, and both rows are unchanged.
    Clica(filho<QPushButton>(f.get(), "DBNavigator1Next"));
    QCOMPARE(amb.caixas.size(), 2);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("12"));
    QCOMPARE(modelo->text(), QString("PROIBIDO"));
    QCOMPARE(Consulta("SELECT MODELO FROM ORDSERVICO WHERE CODIGO = 12").toString(), QString("GOL"));
    QCOMPARE(Consulta("SELECT MODELO FROM ORDSERVICO WHERE CODIGO = 13").toString(), QString("UNO"));
    // mended, the move saves it and goes on
    Clica(modelo);
    modelo->selectAll();
    Digita(modelo, "PALIO");
    // Once mended, Next saves PALIO under order 12 and moves on to order 13, showing its model.
    Clica(filho<QPushButton>(f.get(), "DBNavigator1Next"));
    QTRY_COMPARE(filho<QLineEdit>(f.get(), "Edit1")->text(), QString("13"));
    QCOMPARE(Consulta("SELECT MODELO FROM ORDSERVICO WHERE CODIGO = 12").toString(), QString("PALIO"));
    QCOMPARE(modelo->text(), QString("UNO"));
    f->reject();
}

void TestOrdensServico::nome_digitado_e_codigo_novo_cadastrado_grava_o_nome_antes_data()
{
    QTest::addColumn<bool>("recusa");   // a trigger refuses the first update of the catalogue
    QTest::newRow("gravado") << false;
    QTest::newRow("recusado pelo banco") << true;
}

// A name typed over a service, then a new code typed and "Sim" to register it: the name
// is saved under its service first, as a code found does. Refused by the database, the
// refusal is told, the name stays typed on its service and no new service is made.
void TestOrdensServico::nome_digitado_e_codigo_novo_cadastrado_grava_o_nome_antes()
{
    QFETCH(bool, recusa);
    Ambiente amb;
    Executa("INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (1, 'A1', 'TROCA', 10)");
    // The generator is set to 1, so a new service takes ID 2 and ID 1 stays the typed-over one.
    Executa("SET GENERATOR SERVICO TO 1");   // the new service takes the next ID
    if (recusa) {
        Executa("CREATE GENERATOR RECUSAS_SERVICO");
        Executa("CREATE EXCEPTION RECUSA_SERVICO 'alteracao recusada'");
        Executa("CREATE TRIGGER RECUSA_SERVICO FOR SERVICO BEFORE UPDATE AS BEGIN "
                "IF (GEN_ID(RECUSAS_SERVICO, 1) = 1) THEN EXCEPTION RECUSA_SERVICO; END");
    }
    std::unique_ptr<QDialog> f = Abre("TFormCadServ");
    auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
    auto *nome = filho<QLineEdit>(f.get(), "DBEdit1");
    Clica(nome);
    nome->selectAll();
    Digita(nome, "lavagem");
    Clica(codigo);
    codigo->selectAll();
    amb.responde(1);   // "Servico nao Localizado, Cadastra?": Sim
    // The new code Z9 with Enter asks whether to register it; Yes is queued.
    Digita(codigo, "Z9", true);
    QCOMPARE(amb.textos().value(0), QString("Servico nao Localizado, Cadastra?"));
    if (recusa) {
        // Refused: a second box, an error. Nothing new is made, the table keeps TROCA, the code
        // goes back to A1 and the name field keeps the capitalised LAVAGEM.
        QCOMPARE(amb.caixas.size(), 2);
        QCOMPARE(amb.caixas.at(1).tipo, Mensagens::Tipo::Erro);
        QCOMPARE(conta("SELECT COUNT(*) FROM SERVICO"), 1);
        QCOMPARE(Consulta("SELECT NOME FROM SERVICO WHERE ID = 1").toString(), QString("TROCA"));
        QCOMPARE(codigo->text(), QString("A1"));
        QCOMPARE(nome->text(), QString("LAVAGEM"));
        // the next confirm, taken by the database, stores it
        Clica(BotaoComTexto(f.get(), "Confirma"));
        QCOMPARE(amb.caixas.size(), 2);
        QCOMPARE(Consulta("SELECT NOME FROM SERVICO WHERE ID = 1").toString(), QString("LAVAGEM"));
    } else {
        // Accepted: only the question is asked. LAVAGEM is saved under ID 1, a Z9 service is made,
        // and the form shows Z9 with an empty name, focused for typing.
        QCOMPARE(amb.textos(), QStringList{"Servico nao Localizado, Cadastra?"});
        QCOMPARE(Consulta("SELECT NOME FROM SERVICO WHERE ID = 1").toString(), QString("LAVAGEM"));
        QCOMPARE(conta("SELECT COUNT(*) FROM SERVICO WHERE CODIGO = 'Z9'"), 1);
        QCOMPARE(codigo->text(), QString("Z9"));
        QCOMPARE(nome->text(), QString());
        QTRY_VERIFY(nome->hasFocus());
    }
}

// QTEST_MAIN builds the application and runs every test slot. The moc include that follows is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestOrdensServico)
#include "tst_ordensservico.moc"
