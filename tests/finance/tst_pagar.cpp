/*
 * Drives the payable title form TFormCadDupX, its search and lookup dialogs, and the functions
 * behind them (ConfirmaTituloPagar, LeTituloPagar), then checks what reaches PAGARQ and its
 * movement table PAGFIC. Rows are seeded with the fornecedores, titulo and movimento helpers and
 * read back as text through titulos and movimentos, or one value at a time through Consulta. The
 * form is worked through keys, clicks and message answers that Ambiente presets and records.
 * Several tests point the global Tabela at a TTabela of their own and clear it before deleting it.
 * The server tests connect through a ServidorTeste they stop and restart, and CaoDeGuarda ends the
 * program if a form holds the window's thread too long.
 */
#include "Apoio.h"
#include "Filho.h"
#include "Ambiente.h"
#include "ServidorTeste.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/Transacao.h"
#include "core/UnitAcessos.h"
#include "core/UnitTabela.h"
#include "finance/TitulosPagar.h"
#include "finance/UnitSelecX.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class TestPagar : public QObject {
    Q_OBJECT
private slots:
    void formulario_de_titulos_a_pagar_grava_o_que_o_operador_faz_data();
    void formulario_de_titulos_a_pagar_grava_o_que_o_operador_faz();
    void campos_que_nao_se_leem_deixam_a_coluna_como_estava();
    void valor_digitado_fica_gravado_no_centavo_data();
    void valor_digitado_fica_gravado_no_centavo();
    void titulo_confirmado_grava_o_digitado_e_os_nulos_intocados_ficam_nulos_data();
    void titulo_confirmado_grava_o_digitado_e_os_nulos_intocados_ficam_nulos();
    void confirme_grava_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou_data();
    void confirme_grava_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou();
    void limpar_baixa_esvazia_a_data_do_titulo_localizado();
    void busca_lista_os_titulos_em_aberto_do_nome_e_a_observacao();
    void tipo_escolhido_na_lista_vai_para_o_campo_tipo();
    void ler_o_titulo_a_pagar_nao_escreve_no_banco();
    void seletor_de_fornecedores_com_o_servidor_fora_avisa_sem_prender_a_janela();
    void vencimento_digitado_depois_do_clique_no_fim_fica_no_seu_ano_data();
    void vencimento_digitado_depois_do_clique_no_fim_fica_no_seu_ano();
    void tipo_escolhido_com_as_setas_e_f7_com_a_lista_em_foco_e_gravado_data();
    void tipo_escolhido_com_as_setas_e_f7_com_a_lista_em_foco_e_gravado();
    void alteracao_cuja_leitura_falha_avisa_e_guarda_o_digitado();
    void tipos_nao_lidos_com_o_servidor_fora_sao_lidos_ao_entrar_na_lista();
    void busca_f9_com_o_servidor_fora_avisa_e_nao_esvazia();
};

// Focuses the field and selects its text, so what is typed replaces the field's content instead of
// adding to it.
static void redigita(QLineEdit *e, const QString &texto, bool enter = false)
{
    e->setFocus();
    e->selectAll();
    Digita(e, texto, enter);
}

// The rows of both tables as text, in ID order.
static QStringList titulos()
{
    QStringList l;
    QSqlQuery q(Logon->Conecta);
    // Values go through QString::number, so 152,30 reads 152.3 and 150,00 reads 150. A NULL
    // settlement prints as '-' and any other settlement as dd/MM/yy.
    q.exec("SELECT DUPLICATA, CODIGO, NOME, VALOR, BAIXA FROM PAGARQ ORDER BY ID");
    while (q.next())
        l << QString("%1;%2;%3;%4;%5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                      QString::number(q.value(3).toDouble()),
                      q.value(4).isNull() ? QString("-") : q.value(4).toDate().toString("dd/MM/yy"));
    return l;
}

// Lists PAGFIC rows in ID order as duplicata;codigo;D or C;date;value, with '-' for a NULL code or
// date, so a row without a code can still be told apart.
static QStringList movimentos()
{
    QStringList l;
    QSqlQuery q(Logon->Conecta);
    q.exec("SELECT DUPLICATA, CODIGO, DC, DATA, VALOR FROM PAGFIC ORDER BY ID");
    while (q.next())
        l << QString("%1;%2;%3;%4;%5")
                 .arg(q.value(0).toString(), q.value(1).isNull() ? QString("-") : q.value(1).toString(),
                      q.value(2).toString(),
                      q.value(3).isNull() ? QString("-") : q.value(3).toDate().toString("dd/MM/yy"),
                      QString::number(q.value(4).toDouble()));
    return l;
}

// Adds suppliers 5 and 6. The title form fills its name field from the code through these rows.
static void fornecedores()
{
    Executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (1, 5, 'FERRAGENS SILVA')");
    Executa("INSERT INTO FORNECEDOR (ID, CODIGO, NOME) VALUES (2, 6, 'MADEIRAS SOUZA')");
}

// Each title is emitted on 1 April 2009 and due on 1 May 2009. The name follows the code: 5 gives
// FERRAGENS SILVA and any other code gives MADEIRAS SOUZA. An empty baixa stores NULL; otherwise
// it is parsed as an ISO date.
static void titulo(const QString &dup, int codigo, double valor, const QString &baixa = QString(),
                   const QString &obs = QString())
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PAGARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, OBS) "
              "VALUES (?, ?, ?, '2009-04-01', '2009-05-01', ?, ?, 0, ?)");
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(codigo == 5 ? "FERRAGENS SILVA" : "MADEIRAS SOUZA");
    q.addBindValue(baixa.isEmpty() ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(QDate::fromString(baixa, "yyyy-MM-dd")));
    q.addBindValue(valor);
    q.addBindValue(obs);
    QVERIFY(q.exec());
}

// Adds a movement row dated 1 April 2009. codigo is a QVariant so that a typed NULL can stand for
// a row with no code.
static void movimento(const QString &dup, const QVariant &codigo, const QString &dc, double valor)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO PAGFIC (DUPLICATA, CODIGO, DC, DATA, VALOR) VALUES (?, ?, ?, '2009-04-01', ?)");
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(dc);
    q.addBindValue(valor);
    QVERIFY(q.exec());
}

// Each value is one operator action that the data-driven form test plays out.
enum Caso { Registra, Baixa, BaixaDeNovo, Exclui, NadaLocalizado, F6AoRegistrar };

void TestPagar::formulario_de_titulos_a_pagar_grava_o_que_o_operador_faz_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QStringList>("titulosDepois");
    QTest::addColumn<QStringList>("movimentosDepois");
    // A new number, 123, is accepted for registration with supplier 5 and 150,00. The result is
    // one title and one debit (D) row dated on the emission.
    QTest::newRow("titulo 123 do fornecedor 5 registrado com a linha D")
        << int(Registra) << QStringList{"123;5;FERRAGENS SILVA;150;-"} << QStringList{"123;5;D;01/04/09;150"};
    // The open title is settled on 10 May for 152,30. The title takes the new value and date, and
    // a credit (C) row of that date and value follows the D.
    QTest::newRow("baixa em 10/05/09 por 152,30 acrescenta a linha C")
        << int(Baixa) << QStringList{"123;5;FERRAGENS SILVA;152.3;10/05/09"}
        << QStringList{"123;5;D;01/04/09;150", "123;5;C;10/05/09;152.3"};
    // The title is already settled on 2 May with its C row. Settling it again overwrites the
    // title's date and value and adds a second C row after the first.
    QTest::newRow("titulo ja baixado baixado de novo ganha outra linha C")
        << int(BaixaDeNovo) << QStringList{"123;5;FERRAGENS SILVA;152.3;10/05/09"}
        << QStringList{"123;5;D;01/04/09;150", "123;5;C;02/05/09;150", "123;5;C;10/05/09;152.3"};
    // Two titles share the number 123/1. Supplier 5's title is deleted with both its rows,
    // including the C whose number ends in a space. Supplier 6's title, its D row and the row
    // without a code stay.
    QTest::newRow("123/1 excluido com as suas linhas, a do fornecedor 6 fica")
        << int(Exclui) << QStringList{"123/1;6;MADEIRAS SOUZA;80;-"}
        << QStringList{"123/1;6;D;01/04/09;80", "123/1;-;D;01/04/09;99"};
    // With no number located, F7, Limpar Baixa and Excluir do nothing and ask nothing.
    QTest::newRow("sem titulo localizado nada muda")
        << int(NadaLocalizado) << QStringList{"123;5;FERRAGENS SILVA;150;-"} << QStringList{"123;5;D;01/04/09;150"};
    // F6 on a number still being registered, a date typed and F7 store no new title.
    QTest::newRow("F6 ao registrar um numero novo nao grava nada")
        << int(F6AoRegistrar) << QStringList{"123;5;FERRAGENS SILVA;150;-"} << QStringList{"123;5;D;01/04/09;150"};
}

void TestPagar::formulario_de_titulos_a_pagar_grava_o_que_o_operador_faz()
{
    QFETCH(int, caso);
    QFETCH(QStringList, titulosDepois);
    QFETCH(QStringList, movimentosDepois);
    Ambiente amb;
    // The clock is pinned to 20 May 2009 for the form's dates.
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    // Every case except registration starts from title 123 of supplier 5, open, with its D row.
    // BaixaDeNovo has it settled on 2 May with a C row.
    if (caso != Registra) {
        titulo("123", 5, 150, caso == BaixaDeNovo ? "2009-05-02" : QString());
        movimento("123", 5, "D", 150);
        if (caso == BaixaDeNovo) {
            QSqlQuery q(Logon->Conecta);
            QVERIFY(q.exec("INSERT INTO PAGFIC (DUPLICATA, CODIGO, DC, DATA, VALOR) VALUES ('123', 5, 'C', '2009-05-02', 150)"));
        }
    }
    // Starts over with the two 123/1 titles and a user CHEFE whose password M answers the
    // re-authentication that the deletion asks for.
    if (caso == Exclui) {
        Executa("DELETE FROM PAGARQ");
        Executa("DELETE FROM PAGFIC");
        titulo("123/1", 5, 80);
        titulo("123/1", 6, 80);
        movimento("123/1", 5, "D", 80);
        movimento("123/1 ", 5, "C", 80);   // two rows of its own, one after the other
        movimento("123/1", 6, "D", 80);
        movimento("123/1", QVariant(QMetaType(QMetaType::Int)), "D", 99);   // goods entry's row, no code
        CriaUsuario("CHEFE", "M", "S", 0);
    }
    // The re-authentication reads the users through the shared datasets.
    std::unique_ptr<TTabela> tabela(Tabela = new TTabela);
    // The guard is declared after tabela, so it runs first on exit and Tabela is cleared before
    // the TTabela is deleted.
    auto solta = qScopeGuard([] { Tabela = nullptr; });
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    switch (caso) {
    case Registra:
        numero->setFocus();
        amb.responde(1);   // "Dupolicata nao Localizada, Cadastra?"
        Digita(numero, "123", true);
        // Enter on the accepted number moves focus to the code field. From then on the test types
        // into whichever field holds the focus, each Enter moving it on.
        QCOMPARE(QApplication::focusWidget(), filho<QLineEdit>(f.get(), "Edit2"));
        Digita(QApplication::focusWidget(), "5", true);
        // Leaving the code fills the name from supplier 5's row.
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(), QString("FERRAGENS SILVA"));
        Digita(QApplication::focusWidget(), "", true);   // name
        Digita(QApplication::focusWidget(), "01/04/09", true);
        Digita(QApplication::focusWidget(), "01/05/09", true);
        Digita(QApplication::focusWidget(), "", true);   // settlement
        Digita(QApplication::focusWidget(), "", true);   // type
        Digita(QApplication::focusWidget(), "", true);   // bank
        // The value is typed with a dot and stored as 150.
        Digita(QApplication::focusWidget(), "150.00", true);
        // F7 confirms. The only box shown is the registration question that was answered
        // beforehand.
        Tecla(QApplication::focusWidget(), Qt::Key_F7);
        QCOMPARE(amb.textos(), QStringList{"Dupolicata nao Localizada, Cadastra?"});
        QCOMPARE(amb.caixas.first().padrao, 1);   // No preselected
        break;
    case Baixa:
    case BaixaDeNovo:
        numero->setFocus();
        Digita(numero, "123", true);
        // Locating 123 shows its value with a comma and two decimals.
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("150,00"));
        Tecla(QApplication::focusWidget(), Qt::Key_F6);
        QCOMPARE(QApplication::focusWidget(), filho<QLineEdit>(f.get(), "MaskEdit3"));
        redigita(filho<QLineEdit>(f.get(), "MaskEdit3"), "10/05/09");
        redigita(filho<QLineEdit>(f.get(), "Edit4"), "152.30");
        // F7 stores the settlement without showing any box.
        Tecla(QApplication::focusWidget(), Qt::Key_F7);
        QVERIFY(amb.textos().isEmpty());
        break;
    case Exclui: {
        numero->setFocus();
        Digita(numero, "123/1", true);
        // Locating by number shows the first 123/1, supplier 5's. That title is the one deleted,
        // even after the code is retyped.
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit2")->text(), QString("5"));
        redigita(filho<QLineEdit>(f.get(), "Edit2"), "6");   // a code retyped changes nothing of what is deleted
        // When the access form opens, the handler signs in as CHEFE and confirms, which lets the
        // deletion go ahead.
        AoAbrir("TFormAcessos", [](QWidget *w) {
            auto *a = static_cast<TFormAcessos *>(w);
            a->EditNome->setText("CHEFE");
            a->EditSenha->setText("M");
            a->BitBtn1->click();
        });
        amb.responde(1);   // "Deseja Excluir Este Titulo ?"
        Clica(BotaoComTexto(f.get(), "&Excluir"));
        QCOMPARE(amb.textos(), QStringList{"Deseja Excluir Este Titulo ?"});
        QCOMPARE(amb.caixas.first().padrao, 1);
        // After the deletion the number field is empty again.
        QCOMPARE(numero->text(), QString());
        break;
    }
    case NadaLocalizado:
        // F7 is pressed on the empty number field, with no title located.
        Tecla(numero, Qt::Key_F7);
        Clica(BotaoComTexto(f.get(), "Limpar Baixa"));
        Clica(BotaoComTexto(f.get(), "&Excluir"));
        QVERIFY(amb.textos().isEmpty());
        break;
    case F6AoRegistrar:
        numero->setFocus();
        amb.responde(1);
        Digita(numero, "124", true);
        // F6 is pressed while 124 is only being registered.
        Tecla(QApplication::focusWidget(), Qt::Key_F6);
        redigita(filho<QLineEdit>(f.get(), "MaskEdit3"), "10/05/09");
        Tecla(QApplication::focusWidget(), Qt::Key_F7);
        Clica(BotaoComTexto(f.get(), "Limpar Baixa"));
        break;
    }
    // Both tables are compared in ID order with the row's expectations.
    QCOMPARE(titulos(), titulosDepois);
    QCOMPARE(movimentos(), movimentosDepois);
}

void TestPagar::campos_que_nao_se_leem_deixam_a_coluna_como_estava()
{
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    titulo("7", 5, 40);
    // t.id picks the row that the change is applied to.
    TituloPagar t;
    QVERIFY(LeTituloPagar(Logon->Conecta, "7", t));
    CamposPagar c;
    c.duplicata = "7";
    // Code, emission, due date and value are given text that does not parse: "x", a blank mask, 31
    // February and "abc". Interest, name and observation parse.
    c.codigo = "x";
    c.nome = "OUTRO NOME";
    c.emissao = "  /  /  ";
    c.vencimento = "31/02/09";
    c.valor = "abc";
    c.juros = "1,5";
    c.obs = "PAGO NO BANCO";
    // An Alteracao confirm succeeds and stores the parsed fields. Each column whose text did not
    // parse keeps its stored value: code 5, value 40, emission 1 April and due date 1 May.
    const ResultadoPagar r = ConfirmaTituloPagar(Logon->Conecta, ModoPagar::Alteracao, t.id, c);
    QVERIFY2(r.erro.isEmpty(), qPrintable(r.erro));
    QVERIFY(r.gravou);
    TituloPagar depois;
    QVERIFY(LeTituloPagarPorId(Logon->Conecta, t.id, depois));
    QCOMPARE(depois.codigo, 5);
    QCOMPARE(depois.valor, 40.0);
    QCOMPARE(depois.juros, 1.5);
    QCOMPARE(depois.emissao, QDate(2009, 4, 1));
    QCOMPARE(depois.vencimento, QDate(2009, 5, 1));
    QCOMPARE(depois.nome, QString("OUTRO NOME"));
    QCOMPARE(depois.obs, QString("PAGO NO BANCO"));
    QVERIFY(movimentos().isEmpty());   // a change adds no movement row
    // A Baixa confirm for id 0 stores nothing.
    QVERIFY(!ConfirmaTituloPagar(Logon->Conecta, ModoPagar::Baixa, 0, c).gravou);
}

void TestPagar::valor_digitado_fica_gravado_no_centavo_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<qint64>("centavos");
    QTest::addColumn<QString>("mostrado");
    // Either a dot or a comma works as the decimal sign: 89.90 is 8990 cents, shown back as 89,90.
    QTest::newRow("89.90") << "89.90" << qint64(8990) << "89,90";
    QTest::newRow("0.10") << "0.10" << qint64(10) << "0,10";
    QTest::newRow("1234,56") << "1234,56" << qint64(123456) << "1234,56";
    QTest::newRow("19.99") << "19.99" << qint64(1999) << "19,99";
}

// The value typed in the form, by its keys: the row and its movement hold the double of
// its cents (what every money path of the program stores), and the form shows it back.
void TestPagar::valor_digitado_fica_gravado_no_centavo()
{
    QFETCH(QString, digitado);
    QFETCH(qint64, centavos);
    QFETCH(QString, mostrado);
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    std::unique_ptr<TTabela> tabela(Tabela = new TTabela);
    auto solta = qScopeGuard([] { Tabela = nullptr; });
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    amb.responde(1);   // "Dupolicata nao Localizada, Cadastra?"
    Digita(numero, "123", true);
    Digita(QApplication::focusWidget(), "5", true);
    Digita(QApplication::focusWidget(), "", true);   // name
    Digita(QApplication::focusWidget(), "01/04/09", true);
    Digita(QApplication::focusWidget(), "01/05/09", true);
    Digita(QApplication::focusWidget(), "", true);   // settlement
    Digita(QApplication::focusWidget(), "", true);   // type
    Digita(QApplication::focusWidget(), "", true);   // bank
    QCOMPARE(QApplication::focusWidget(), filho<QLineEdit>(f.get(), "Edit4"));
    Digita(QApplication::focusWidget(), digitado, true);
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList{"Dupolicata nao Localizada, Cadastra?"});
    // DeCentavos turns the cent count into the double the program stores, e.g. 8990 into 89.9. The
    // stored value must equal it exactly, not just to the cent, and on failure both values print
    // with 17 significant digits.
    const double esperado = DeCentavos(centavos);
    for (const char *sql : {"SELECT VALOR FROM PAGARQ", "SELECT VALOR FROM PAGFIC"}) {
        const QVariant v = Consulta(sql);
        QVERIFY2(!v.isNull(), sql);
        const double gravado = v.toDouble();
        QVERIFY2(gravado == esperado, qPrintable(QStringLiteral("%1: %2 em vez de %3")
                                                     .arg(QString::fromLatin1(sql))
                                                     .arg(gravado, 0, 'g', 17)
                                                     .arg(esperado, 0, 'g', 17)));
        // Centavos must give back the same count, e.g. 8990, for both the title and its movement.
        QCOMPARE(Centavos(gravado), centavos);
    }
    // Locating 123 again reads the stored value back into the form.
    numero->setFocus();
    numero->selectAll();
    Digita(numero, "123", true);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), mostrado);
}

void TestPagar::titulo_confirmado_grava_o_digitado_e_os_nulos_intocados_ficam_nulos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("digitado");
    // With nothing typed, F7 must leave every NULL column NULL.
    QTest::newRow("nada digitado") << QString() << QString() << QString();
    QTest::newRow("banco digitado") << "Edit8" << "BANCO" << "ITAU";
    // 12,50 is stored as the number 12.5, so it reads back as the string "12.5".
    QTest::newRow("valor digitado") << "Edit4" << "VALOR" << "12,50";
}

// A title whose name, bank, observation, type, value and interest are NULL, located by
// its number and confirmed with F7: the field typed is stored, the others stay NULL.
void TestPagar::titulo_confirmado_grava_o_digitado_e_os_nulos_intocados_ficam_nulos()
{
    QFETCH(QString, campo);
    QFETCH(QString, coluna);
    QFETCH(QString, digitado);
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    // Only number, code and due date are set; every other column is NULL.
    Executa("INSERT INTO PAGARQ (DUPLICATA, CODIGO, VENCIMENTO) VALUES ('7', 5, '2009-05-01')");
    std::unique_ptr<TTabela> tabela(Tabela = new TTabela);
    auto solta = qScopeGuard([] { Tabela = nullptr; });
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "7", true);
    // Locating the title shows no message.
    QCOMPARE(amb.textos(), QStringList());
    if (!campo.isEmpty()) {
        QLineEdit *e = filho<QLineEdit>(f.get(), campo.toLatin1().constData());
        e->setFocus();
        e->selectAll();
        Digita(e, digitado);
    }
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList());
    // Emission and settlement are checked as well; they must stay NULL after the confirm.
    for (const char *c : {"NOME", "BANCO", "OBS", "TIPO", "VALOR", "JUROS", "EMISSAO", "BAIXA"}) {
        const QVariant v = Consulta(QStringLiteral("SELECT %1 FROM PAGARQ WHERE DUPLICATA = '7'").arg(c));
        // The typed column must hold what was typed; VALOR reads back as "12.5" because it is
        // stored as a number.
        if (coluna == QLatin1String(c))
            QCOMPARE(v.toString(), coluna == "VALOR" ? QString("12.5") : digitado);
        else
            QVERIFY2(v.isNull(), qPrintable(QStringLiteral("%1 = \"%2\"").arg(c, v.toString())));
    }
    QCOMPARE(Consulta("SELECT VENCIMENTO FROM PAGARQ WHERE DUPLICATA = '7'").toDate(), QDate(2009, 5, 1));
}

void TestPagar::confirme_grava_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou_data()
{
    QTest::addColumn<QString>("outro");          // what another terminal stores meanwhile
    QTest::addColumn<QString>("colunaIntocada");
    QTest::addColumn<QVariant>("esperadoIntocada");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("colunaDigitada");
    QTest::addColumn<QVariant>("esperadoDigitado");
    // A name typed in lower case is stored in upper case over the other terminal's name. The value
    // the other terminal stored, 11, stays.
    QTest::newRow("nome digitado, valor de outro terminal")
        << "VALOR = 11, NOME = 'NOME DO OUTRO'" << "VALOR" << QVariant(11.0) << "Edit3" << "ferragens souza" << "NOME"
        << QVariant("FERRAGENS SOUZA");
    // Retyping the name the form showed still counts as typed: FERRAGENS SILVA replaces NOME DO
    // OUTRO.
    QTest::newRow("nome digitado de volta ao mostrado e gravado")
        << "VALOR = 11, NOME = 'NOME DO OUTRO'" << "VALOR" << QVariant(11.0) << "Edit3" << "ferragens silva" << "NOME"
        << QVariant("FERRAGENS SILVA");
    // 70,00 typed over the 70,00 shown replaces the other terminal's 11, while its name stays.
    QTest::newRow("valor digitado de volta ao mostrado e gravado")
        << "NOME = 'NOME DO OUTRO', VALOR = 11" << "NOME" << QVariant("NOME DO OUTRO") << "Edit4" << "70,00" << "VALOR"
        << QVariant(70.0);
    // The due date retyped as shown replaces the other terminal's 1 June, while its observation
    // stays.
    QTest::newRow("vencimento digitado de volta ao mostrado e gravado")
        << "OBS = 'DO OUTRO', VENCIMENTO = '2009-06-01'" << "OBS" << QVariant("DO OUTRO") << "MaskEdit2" << "01/05/09"
        << "VENCIMENTO" << QVariant(QDate(2009, 5, 1));
    // The observation typed as boleto is stored upper-cased over the other terminal's, while its
    // bank stays.
    QTest::newRow("observacao digitada de volta a mostrada e gravada")
        << "BANCO = 'DO OUTRO', OBS = 'DO OUTRO'" << "BANCO" << QVariant("DO OUTRO") << "Edit6" << "boleto" << "OBS"
        << QVariant("BOLETO");
    // Choosing 007 BOLETO in the list stores type 7 over the other terminal's 3.
    QTest::newRow("tipo escolhido na lista e gravado")
        << "BANCO = 'DO OUTRO', TIPO = 3" << "BANCO" << QVariant("DO OUTRO") << "ComboBox1" << "007 BOLETO" << "TIPO"
        << QVariant(7);
}

// Title 41 located and shown; another terminal stores two columns meanwhile, one of them
// the one whose field the operator then types over (if only back to the text shown); F7:
// the typed column holds what was typed, the other as the other terminal stored it.
void TestPagar::confirme_grava_o_campo_digitado_e_deixa_o_que_outro_terminal_gravou()
{
    QFETCH(QString, outro);
    QFETCH(QString, colunaIntocada);
    QFETCH(QVariant, esperadoIntocada);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QString, colunaDigitada);
    QFETCH(QVariant, esperadoDigitado);
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    // Title 41 belongs to supplier 5, is worth 70,00, has observation BOLETO and type 7, which
    // TIPBAIXA names BOLETO.
    titulo("41", 5, 70, QString(), "BOLETO");
    Executa("UPDATE PAGARQ SET TIPO = 7 WHERE DUPLICATA = '41'");
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (1, 7, 'BOLETO')");
    std::unique_ptr<TTabela> tabela(Tabela = new TTabela);
    auto solta = qScopeGuard([] { Tabela = nullptr; });
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "41", true);
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(), QString("FERRAGENS SILVA"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("70,00"));
    {
        // The second connection exists only inside this block, for its single update, before the
        // form goes on.
        OutroTerminal terminal(Logon->Conecta);
        QVERIFY(terminal.aberto());
        Executa(terminal.db(), "UPDATE PAGARQ SET " + outro + " WHERE DUPLICATA = '41'");
    }
    // A combo box name takes the list path; any other name takes the line edit path.
    if (auto *lista = f->findChild<QComboBox *>(campo)) {
        lista->setFocus();
        QTRY_VERIFY(lista->hasFocus());
        lista->setCurrentIndex(lista->findText(digitado));
        filho<QLineEdit>(f.get(), "Edit4")->setFocus();   // leaving the list takes its type
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit7")->text(), QString("007"));
    } else {
        redigita(filho<QLineEdit>(f.get(), campo.toLatin1().constData()), digitado);
    }
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(numero->text(), QString());   // confirmed
    // Compares by the expected value's type: int, double, date, or otherwise text.
    const auto confere = [](const QString &coluna, const QVariant &esperado) {
        const QVariant v = Consulta("SELECT " + coluna + " FROM PAGARQ WHERE DUPLICATA = '41'");
        if (esperado.typeId() == QMetaType::Int)
            QCOMPARE(v.toInt(), esperado.toInt());
        else if (esperado.typeId() == QMetaType::Double)
            QCOMPARE(v.toDouble(), esperado.toDouble());
        else if (esperado.typeId() == QMetaType::QDate)
            QCOMPARE(v.toDate(), esperado.toDate());
        else
            QCOMPARE(v.toString(), esperado.toString());
    };
    confere(colunaIntocada, esperadoIntocada);
    confere(colunaDigitada, esperadoDigitado);
    // The supplier code was not edited and stays 5.
    QCOMPARE(Consulta("SELECT CODIGO FROM PAGARQ WHERE DUPLICATA = '41'").toInt(), 5);
}

void TestPagar::limpar_baixa_esvazia_a_data_do_titulo_localizado()
{
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    // Title 55 is settled on 10 May 2009.
    titulo("55", 5, 70, "2009-05-10");
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "55", true);
    QCOMPARE(filho<QLineEdit>(f.get(), "MaskEdit3")->text(), QString("10/05/09"));
    Clica(BotaoComTexto(f.get(), "Limpar Baixa"));
    // Limpar Baixa shows the date field DBEdit1 and gives it the focus.
    QLineEdit *baixa = filho<QLineEdit>(f.get(), "DBEdit1");
    QVERIFY(baixa->isVisible());
    QCOMPARE(QApplication::focusWidget(), baixa);
    Tecla(baixa, Qt::Key_Space);   // a blank empties a date field
    Tecla(baixa, Qt::Key_Return);
    // Return on the emptied field stores the empty settlement at once: titulos shows '-' before
    // any F7.
    QCOMPARE(titulos(), QStringList{"55;5;FERRAGENS SILVA;70;-"});
    // The mask's slashes are dropped before comparing, so any digit left in the field would fail
    // the check.
    QCOMPARE(filho<QLineEdit>(f.get(), "MaskEdit3")->text().remove('/'), QString());   // the masked field shows no date
    // A later F7 does not bring the date back.
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(titulos(), QStringList{"55;5;FERRAGENS SILVA;70;-"});
}

void TestPagar::busca_lista_os_titulos_em_aberto_do_nome_e_a_observacao()
{
    Ambiente amb;
    fornecedores();
    // A1 is open with BOLETO in its observation, A2 is settled, and A3 is open for supplier 6 with
    // observation BOLETO.
    titulo("A1", 5, 10, QString(), "BOLETO 100% PAGO");
    titulo("A2", 5, 20, "2009-05-03");
    titulo("A3", 6, 30, QString(), "BOLETO");
    auto f = Abre("TFormBusDupX");
    // Finds a radio button by its label. qFatal stops the whole program if no button has that
    // label, so the return after it is never reached.
    auto radio = [&f](const QString &texto) {
        for (QRadioButton *r : f->findChildren<QRadioButton *>())
            if (r->text() == texto)
                return r;
        qFatal("radio missing");
        return static_cast<QRadioButton *>(nullptr);
    };
    QVERIFY(radio("0-Em Aberto")->isChecked());
    // Lower-case silva still finds FERRAGENS SILVA, and the open filter drops the settled A2, so
    // only A1 remains.
    redigita(filho<QLineEdit>(f.get(), "Edit1"), "silva");
    Clica(radio("2-Nome do Fornecedor"));
    Clica(BotaoComTexto(f.get(), "Filtrar"));
    QTableView *grade = filho<QTableView>(f.get(), "DBGrid1");
    QCOMPARE(grade->model()->rowCount(), 1);
    // Column 1 holds the title number.
    QCOMPARE(grade->model()->index(0, 1).data().toString(), QString("A1"));
    ClicaDuplo(grade->viewport());
    // A double click leaves the dialog open.
    QVERIFY(f->isVisible());   // only Enter closes it
    Tecla(grade, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    // Enter sets the session's return number to the chosen title.
    QCOMPARE(Sessao.DuplicataRetorno, QString("A1"));

    auto o = Abre("TFormLocObsPag");
    QTableView *lista = filho<QTableView>(o.get(), "DBGrid1");
    // The observation search starts with no rows.
    QCOMPARE(lista->model()->rowCount(), 0);
    redigita(filho<QLineEdit>(o.get(), "Edit1"), "boleto");
    Clica(BotaoComTexto(o.get(), "Filtrar"));
    // boleto matches A1 and A3; A1's observation also contains a percent sign.
    QCOMPARE(lista->model()->rowCount(), 2);
}

void TestPagar::tipo_escolhido_na_lista_vai_para_o_campo_tipo()
{
    Ambiente amb;
    // Types 3 CHEQUE and 7 BOLETO. The list shows their codes padded to three digits.
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (1, 3, 'CHEQUE')");
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (2, 7, 'BOLETO')");
    auto f = Abre("TFormCadDupX");
    auto *lista = f->findChild<QComboBox *>("ComboBox1");
    QCOMPARE(lista->currentText(), QString("Banco de Tipos"));
    QCOMPARE(lista->itemText(1), QString("007 BOLETO"));
    filho<QLineEdit>(f.get(), "Edit5")->setFocus();   // an empty number leaves for "F8/&Retornar"
    lista->setFocus();
    QCOMPARE(QApplication::focusWidget(), lista);
    // Index 1 holds 007 BOLETO.
    lista->setCurrentIndex(1);
    // Leaving the list puts the chosen code in Edit7, and focus ends in Edit7 rather than Edit4.
    filho<QLineEdit>(f.get(), "Edit4")->setFocus();
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit7")->text(), QString("007"));
    QCOMPARE(QApplication::focusWidget(), filho<QLineEdit>(f.get(), "Edit7"));
}

// The title form reads a title at each number typed and left: a read that started a
// read-write transaction of its own would write a page at each.
void TestPagar::ler_o_titulo_a_pagar_nao_escreve_no_banco()
{
    Ambiente amb;
    titulo("7", 5, 40);
    TituloPagar t;
    QVERIFY(LeTituloPagar(Logon->Conecta, "7", t));   // the statements prepared, the cache warm
    QVERIFY(LeTituloPagarPorId(Logon->Conecta, t.id, t));
    // The count is taken after the warm-up reads, so only the loop below is measured.
    const qint64 antes = PaginasEscritas(Logon->Conecta);
    QVERIFY(antes >= 0);
    // Each of the twenty rounds reads by number, reads by ID and tries the missing number 8.
    for (int i = 0; i < 20; ++i) {
        QVERIFY(LeTituloPagar(Logon->Conecta, "7", t));
        QVERIFY(LeTituloPagarPorId(Logon->Conecta, t.id, t));
        QVERIFY(!LeTituloPagar(Logon->Conecta, "8", t));
    }
    // Not one page is written across the 60 reads.
    QCOMPARE(PaginasEscritas(Logon->Conecta) - antes, 0);
    // The failed read of 8 leaves t as the last successful read filled it.
    QCOMPARE(t.duplicata, QString("7"));
    QCOMPARE(t.valor, 40.0);
}

namespace {

// Ends the test program naming the form when the window's thread has not come back
// within the limit (a loop that never ends holds the thread, so no timer of its own fires).
class CaoDeGuarda {
public:
    // The watcher thread starts at once and waits on m_sinal for up to limiteMs. The predicate
    // lets a wake-up count only once m_fim is set, and a destructor that ran before the wait began
    // is seen at once. Past the limit, qFatal ends the program naming the form.
    CaoDeGuarda(const char *formulario, int limiteMs)
        : m_vigia([this, formulario, limiteMs] {
              std::unique_lock<std::mutex> l(m_trava);
              if (!m_sinal.wait_for(l, std::chrono::milliseconds(limiteMs), [this] { return m_fim; }))
                  qFatal("o formulario %s prendeu a janela por mais de %d ms", formulario, limiteMs);
          })
    {
    }
    // Sets m_fim under the lock, wakes the watcher and joins it, so the thread never outlives the
    // guard.
    ~CaoDeGuarda()
    {
        {
            std::lock_guard<std::mutex> l(m_trava);
            m_fim = true;
        }
        m_sinal.notify_all();
        m_vigia.join();
    }

private:
    // m_trava and m_sinal guard m_fim. m_vigia is declared last so that the mutex, condition and
    // flag exist before the thread starts using them.
    std::mutex m_trava;
    std::condition_variable m_sinal;
    bool m_fim = false;
    std::thread m_vigia;
};

} // namespace

// The supplier picker opened with the server away says so and leaves its list empty,
// the window free; opened again once the server is back, it lists the suppliers.
void TestPagar::seletor_de_fornecedores_com_o_servidor_fora_avisa_sem_prender_a_janela()
{
    // Ambiente(false) with CONECTA_PELO_SERVIDOR routes the connection through the test server,
    // which mata and reinicia stop and start.
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (1, 'ZETA FERRAGENS', 'SANTOS')");

    // The server stops before the form opens.
    servidor.mata();
    {
        // The guard bounds the opening of the form and the checks that follow to EsperaMaxima.
        CaoDeGuarda guarda("TFormSelecX", EsperaMaxima);
        TFormSelecX f;
        f.show();
        // The warning may arrive after show returns, so QTRY waits for it up to EsperaMaxima.
        QTRY_COMPARE_WITH_TIMEOUT(amb.textos().size(), 1, EsperaMaxima);
        QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: os fornecedores não "
                                                 "foram lidos"),
                 qPrintable(amb.textos().first()));
        QCOMPARE(filho<QTableView>(&f, "DBGrid1")->model()->rowCount(), 0);
    }
    // servidor.falha holds the reason a restart failed.
    QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
    {
        CaoDeGuarda guarda("TFormSelecX", EsperaMaxima);
        TFormSelecX f;
        f.show();
        QAbstractItemModel *lista = filho<QTableView>(&f, "DBGrid1")->model();
        QCOMPARE(lista->rowCount(), 1);
        QCOMPARE(lista->index(0, 1).data().toString(), QString("ZETA FERRAGENS"));
        // Pending events run, and still only the first warning is recorded.
        QCoreApplication::processEvents();
        QCOMPARE(amb.textos().size(), 1);
    }
    // The connections are closed here, while the test server object still exists.
    amb.logon()->FechaBancos();
}

void TestPagar::vencimento_digitado_depois_do_clique_no_fim_fica_no_seu_ano_data()
{
    QTest::addColumn<bool>("cola");            // Ctrl+V, or typed
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("vencimento");     // invalid: refused, the stored one kept
    // Six digits fill the dd/MM/yy mask as 15/05/09.
    QTest::newRow("seis digitos digitados") << false << "150509" << QDate(2009, 5, 15);
    // With only the day typed, the rest of the mask stays empty and the date is refused.
    QTest::newRow("so o dia digitado") << false << "15" << QDate();
    // A pasted four-digit year is accepted as 2009.
    QTest::newRow("ano inteiro colado") << true << "15/05/2009" << QDate(2009, 5, 15);
    // The pasted year 0915 is refused rather than stored.
    QTest::newRow("ano impossivel colado") << true << "15/05/0915" << QDate();
}

// A located title's "Vencimento" clicked at its end and a date typed or pasted there:
// confirmed with F7 the due date is the one typed, or the confirm is refused with the
// field's message and the stored date kept. The digits never become its year (0915).
void TestPagar::vencimento_digitado_depois_do_clique_no_fim_fica_no_seu_ano()
{
    QFETCH(bool, cola);
    QFETCH(QString, texto);
    QFETCH(QDate, vencimento);
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    titulo("31", 5, 70);
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    Digita(numero, "31", true);
    QLineEdit *venc = filho<QLineEdit>(f.get(), "MaskEdit2");
    QCOMPARE(venc->text(), QString("01/05/09"));
    // The click lands 3 pixels from the right edge, at the end of the field's text.
    QTest::mouseClick(venc, Qt::LeftButton, {}, QPoint(venc->width() - 3, venc->height() / 2));
    QTRY_VERIFY(venc->hasFocus());
    if (cola) {
        // Pasting goes through the system clipboard and Ctrl+V.
        QGuiApplication::clipboard()->setText(texto);
        Tecla(venc, Qt::Key_V, Qt::ControlModifier);
    } else {
        Digita(venc, texto);
    }
    // F7 confirms while focus is still in the due date field.
    Tecla(venc, Qt::Key_F7);
    const QDate guardado = Consulta("SELECT VENCIMENTO FROM PAGARQ WHERE DUPLICATA = '31'").toDate();
    if (vencimento.isValid()) {
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(guardado, vencimento);
    } else {
        // A refused date gives one message, and the stored 1 May stays.
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().endsWith("' não é uma data válida"), qPrintable(amb.textos().first()));
        QCOMPARE(guardado, QDate(2009, 5, 1));
    }
}

QTEST_MAIN(TestPagar)
void TestPagar::tipo_escolhido_com_as_setas_e_f7_com_a_lista_em_foco_e_gravado_data()
{
    QTest::addColumn<bool>("novo");
    QTest::newRow("titulo registrado") << true;
    QTest::newRow("titulo alterado") << false;
}

// "Banco de Tipos" clicked, a type chosen with the arrows and F7 while the list holds
// the focus: the title is stored with that type.
void TestPagar::tipo_escolhido_com_as_setas_e_f7_com_a_lista_em_foco_e_gravado()
{
    QFETCH(bool, novo);
    Ambiente amb;
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (1, 3, 'CHEQUE')");
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (2, 7, 'BOLETO')");
    // For a change, title 123 already exists. For a registration it does not, and the form asks,
    // answered with 1 beforehand.
    if (!novo)
        titulo("123", 5, 150);
    auto f = Abre("TFormCadDupX");
    QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
    numero->setFocus();
    if (novo) {
        amb.responde(1);   // "Dupolicata nao Localizada, Cadastra?"
        Digita(numero, "123", true);
        Digita(QApplication::focusWidget(), "5", true);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit3")->text(), QString("FERRAGENS SILVA"));
    } else {
        Digita(numero, "123", true);
        QCOMPARE(filho<QLineEdit>(f.get(), "Edit4")->text(), QString("150,00"));
    }
    auto *lista = filho<QComboBox>(f.get(), "ComboBox1");
    // Clicking the combo box's own line edit gives the list the focus.
    QTest::mouseClick(lista->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(lista->hasFocus());
    // One Down key from Banco de Tipos moves to 007 BOLETO.
    QTest::keyClick(lista, Qt::Key_Down);
    QCOMPARE(lista->currentText(), QString("007 BOLETO"));
    Tecla(QApplication::focusWidget(), Qt::Key_F7);
    QCOMPARE(numero->text(), QString());   // confirmed
    // Still one title: the change updated 123 and the registration added just one.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM PAGARQ").toInt(), 1);
    QCOMPARE(Consulta("SELECT TIPO FROM PAGARQ WHERE DUPLICATA = '123'").toInt(), 7);
}

// A change confirmed whose look-up of the title inside the confirm's transaction fails
// (the server dies in it): the lost server is told and the edit stays on screen; F7 once
// the server is back stores it.
void TestPagar::alteracao_cuja_leitura_falha_avisa_e_guarda_o_digitado()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    titulo("123", 5, 150);
    {
        auto f = Abre("TFormCadDupX");
        QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
        QLineEdit *valor = filho<QLineEdit>(f.get(), "Edit4");
        numero->setFocus();
        Digita(numero, "123", true);
        QCOMPARE(valor->text(), QString("150,00"));
        // The value is changed to 175,00 before the failing confirm.
        redigita(valor, "175,00");
        {
            // the transaction is open when the server goes: the look-up in it fails
            Transacao aberta(Logon->Conecta);
            QVERIFY(aberta.ativa());
            servidor.mata();
            Tecla(QApplication::focusWidget(), Qt::Key_F7);
        }
        // There is one warning, and the number and the typed value stay in the form for another
        // try.
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().at(0).startsWith("Sem comunicação com o servidor do banco de dados: o título não foi gravado"),
                 qPrintable(amb.textos().at(0)));
        QCOMPARE(numero->text(), QString("123"));
        QCOMPARE(valor->text(), QString("175,00"));

        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        // After the restart, F7 from the form's focus widget stores the change with no new box and
        // empties the number field.
        Tecla(f->focusWidget(), Qt::Key_F7);
        QCOMPARE(amb.textos().size(), 1);
        QCOMPARE(numero->text(), QString());
    }
    // The 175 typed before the failure reached the table.
    QCOMPARE(Consulta("SELECT VALOR FROM PAGARQ WHERE DUPLICATA = '123'").toDouble(), 175.0);
    amb.logon()->FechaBancos();
}

// The title form opened with the server away says the types were not read; once the
// server is back, entering "Banco de Tipos" reads them.
void TestPagar::tipos_nao_lidos_com_o_servidor_fora_sao_lidos_ao_entrar_na_lista()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (1, 3, 'CHEQUE')");
    Executa("INSERT INTO TIPBAIXA (ID, CODIGO, NOME) VALUES (2, 7, 'BOLETO')");
    // The server stops after the types are inserted and before the form opens.
    servidor.mata();
    {
        auto f = Abre("TFormCadDupX");
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().at(0).startsWith("Sem comunicação com o servidor do banco de dados: os tipos não foram lidos"),
                 qPrintable(amb.textos().at(0)));
        auto *lista = filho<QComboBox>(f.get(), "ComboBox1");
        // No type was read, so the list is empty.
        QCOMPARE(lista->count(), 0);
        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        filho<QLineEdit>(f.get(), "Edit5")->setFocus();   // an empty number leaves for "F8/&Retornar"
        QTest::mouseClick(lista->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY(lista->hasFocus());
        // Entering the list reads both types. Its text stays Banco de Tipos and no new warning
        // appears.
        QCOMPARE(lista->count(), 2);
        QCOMPARE(lista->itemText(1), QString("007 BOLETO"));
        QCOMPARE(lista->currentText(), QString("Banco de Tipos"));
        QCOMPARE(amb.textos().size(), 1);
    }
    amb.logon()->FechaBancos();
}

// "F9/" with the server away: the search says its titles were not read, and the title
// shown stays with what was typed over it; once the server is back F9 shows the title
// chosen.
void TestPagar::busca_f9_com_o_servidor_fora_avisa_e_nao_esvazia()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    amb.fixaData(QDate(2009, 5, 20));
    fornecedores();
    titulo("123", 5, 150);
    titulo("124", 6, 80);
    {
        auto f = Abre("TFormCadDupX");
        QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
        QLineEdit *valor = filho<QLineEdit>(f.get(), "Edit4");
        numero->setFocus();
        Digita(numero, "123", true);
        // The shown title's value is edited to 175,00 before the search.
        redigita(valor, "175,00");

        servidor.mata();
        bool abriu = false;
        // The search dialog still opens, and the handler rejects it.
        AoAbrir("TFormBusDupX", [&](QWidget *w) {
            abriu = true;
            static_cast<QDialog *>(w)->reject();
        });
        Tecla(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY(abriu);
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().at(0).startsWith("Sem comunicação com o servidor do banco de dados: os títulos não foram "
                                               "lidos"),
                 qPrintable(amb.textos().at(0)));
        // The failed search keeps the number and the edited value.
        QCOMPARE(numero->text(), QString("123"));
        QCOMPARE(valor->text(), QString("175,00"));

        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        abriu = false;
        // The handler waits for both titles, selects row 1 and accepts.
        AoAbrir("TFormBusDupX", [&](QWidget *w) {
            QTableView *grade = filho<QTableView>(w, "DBGrid1");
            QTRY_COMPARE(grade->model()->rowCount(), 2);
            grade->selectRow(1);
            abriu = true;
            static_cast<QDialog *>(w)->accept();
        });
        Tecla(f->focusWidget(), Qt::Key_F9);
        QVERIFY(abriu);
        QCOMPARE(amb.textos().size(), 1);
        // Accepting loads title 124 over the edit, with its 80,00.
        QCOMPARE(numero->text(), QString("124"));
        QCOMPARE(valor->text(), QString("80,00"));
    }
    amb.logon()->FechaBancos();
}

#include "tst_pagar.moc"
