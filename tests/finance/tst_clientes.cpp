/*
 * Tests the customer module at three levels: pure helpers for photo size and code parsing,
 * database functions for code allocation, balance, reads, labels and birthdays, and forms driven
 * by clicks and keys as an operator would use them. Each test builds its own Ambiente, which
 * supplies the database connection (through logon() or the global Logon) and captures every
 * message box in textos(). Form tests open a form with Abre, type into widgets found by
 * objectName, and press a button found by its text. They then compare the captured boxes and the
 * columns read back with Consulta. An Ambiente must exist before any form is opened or any query
 * runs.
 */
#include "Ambiente.h"
#include "Apoio.h"
#include "Filho.h"
#include "ServidorTeste.h"
#include "core/Login.h"
#include "finance/Clientes.h"
#include "finance/UnitCliente.h"
#include "platform/Mensagens.h"
#include "finance/UnitAnivQui.h"
#include "finance/UnitMalDirQui.h"
#include "finance/Vendedores.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows that the slot
// of the same name reads with QFETCH.
class TestClientes : public QObject {
    Q_OBJECT
private slots:
    void foto_escalada_sem_divisao_por_zero_data();
    void foto_escalada_sem_divisao_por_zero();
    void foto_fica_na_pasta_de_imagens_com_o_codigo();
    void codigo_tomado_por_outro_terminal_propoe_o_proximo();
    void saldo_devedor_soma_so_o_saldo_em_aberto();
    void codigos_sao_numeros_inteiros();
    void cliente_lido_com_todos_os_campos_sem_escrever_pagina();
    void etiqueta_corta_nome_e_endereco_em_35();
    void aniversariante_sai_com_o_telefone_inteiro();
    void etiquetas_contam_o_andamento_cliente_a_cliente();
    void mes_que_nao_cabe_e_recusado_sem_consultar_data();
    void mes_que_nao_cabe_e_recusado_sem_consultar();
    void estado_digitado_fica_em_maiusculas();
    void nascimento_digitado_so_com_digitos_e_gravado_ou_recusado_data();
    void nascimento_digitado_so_com_digitos_e_gravado_ou_recusado();
    void campo_digitado_e_gravado_e_os_nulos_intocados_ficam_nulos_data();
    void campo_digitado_e_gravado_e_os_nulos_intocados_ficam_nulos();
    void campo_digitado_de_volta_ao_texto_mostrado_e_gravado_data();
    void campo_digitado_de_volta_ao_texto_mostrado_e_gravado();
    void codigo_digitado_com_o_servidor_fora_nao_e_oferecido_para_cadastro();
};

void TestClientes::foto_escalada_sem_divisao_por_zero_data()
{
    // Each row pairs an input size with the exact size TamanhoFoto must return, so any change to
    // the scaling rule shows up here as a failing row.
    QTest::addColumn<QSize>("original");
    QTest::addColumn<QSize>("escalada");
    QTest::newRow("paisagem") << QSize(1000, 750) << QSize(239, 188);
    QTest::newRow("retrato") << QSize(500, 1000) << QSize(167, 303);
    QTest::newRow("estreita") << QSize(100, 150) << QSize(239, 150);
    QTest::newRow("estreita e alta") << QSize(60, 900) << QSize(20, 303);
    // A default QSize is invalid (-1, -1), not 0x0, so a zero-sized image must yield that invalid
    // size instead of a size computed by dividing by zero.
    QTest::newRow("vazia") << QSize(0, 0) << QSize();
}

void TestClientes::foto_escalada_sem_divisao_por_zero()
{
    QFETCH(QSize, original);
    QFETCH(QSize, escalada);
    QCOMPARE(TamanhoFoto(original), escalada);
}

void TestClientes::foto_fica_na_pasta_de_imagens_com_o_codigo()
{
    Ambiente amb(false);
    // The photo path is built from the environment root and the customer code, so code 42 maps to
    // C42.jpg.
    QCOMPARE(ArquivoFoto(42), amb.raiz() + "/Quintor/Fkesa/imagens/C42.jpg");
    QImage img(1000, 750, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The returned image must already carry the scaled size, the same 239x188 that the "paisagem"
    // row expects from TamanhoFoto.
    const QImage salva = GravaFoto(42, img);
    QCOMPARE(salva.size(), QSize(239, 188));
    // Reading the file back confirms that the scaled copy is what reaches the disk, not the
    // 1000x750 original.
    QCOMPARE(QImage(ArquivoFoto(42)).size(), QSize(239, 188));
    // A null image yields a null result.
    QVERIFY(GravaFoto(42, QImage()).isNull());
}

void TestClientes::codigo_tomado_por_outro_terminal_propoe_o_proximo()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // A fresh environment proposes 2, so code 2 is free before the inserts below.
    QCOMPARE(ProximoCodigoCliente(db), 2);
    ResultadoCodigo r = InsereCliente(db, 2, "ANA");
    QVERIFY(r.ok);
    // Reusing code 2 stands in for another terminal that took it first; the result reports failure
    // and offers 3 instead of overwriting.
    r = InsereCliente(db, 2, "BETO");
    QVERIFY(!r.ok);
    QCOMPARE(r.proximo, 3);
    QSqlQuery q(db);
    // One row with ALTERACAO equal to "ANA" shows that the first insert survived and the second
    // stored nothing.
    QVERIFY(q.exec("SELECT COUNT(*), MAX(ALTERACAO) FROM CLIENTES WHERE CODIGO = 2"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toString(), QString("ANA"));

    // Salespeople follow the same rule: a taken code fails and the next one is proposed.
    QCOMPARE(ProximoCodigoVendedor(db), 2);
    QVERIFY(InsereVendedor(db, 2).ok);
    const ResultadoVendedor v = InsereVendedor(db, 2);
    QVERIFY(!v.ok);
    QCOMPARE(v.proximo, 3);
}

void TestClientes::saldo_devedor_soma_so_o_saldo_em_aberto()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    // With no receivables the balance is exactly zero.
    QCOMPARE(SaldoDevedor(db, 1), 0.0);
    QSqlQuery q(db);
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, VALOR, VALOR1, VALOR2) VALUES (1, 'A', 1, 60, 100, 40)"));
    // This row carries a BAIXA date, so its 99 must not count; only the open row A produces the
    // expected 60.
    QVERIFY(q.exec("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, VALOR, BAIXA) VALUES (2, 'B', 1, 99, '2026-01-01')"));
    QCOMPARE(SaldoDevedor(db, 1), 60.0);
}

void TestClientes::codigos_sao_numeros_inteiros()
{
    int c = 0;
    // Surrounding spaces are accepted and the parsed value is written through the optional
    // pointer.
    QVERIFY(CodigoValido(" 12 ", &c));
    QCOMPARE(c, 12);
    // A decimal comma, a letter or an empty text is rejected.
    QVERIFY(!CodigoValido("1,5"));
    QVERIFY(!CodigoValido("A1"));
    QVERIFY(!CodigoValido(""));
}

void TestClientes::cliente_lido_com_todos_os_campos_sem_escrever_pagina()
{
    Ambiente amb;
    QSqlDatabase db = amb.logon()->Conecta;
    Executa(db, "UPDATE CLIENTES SET NOME = 'CONSUMIDOR', CIDADE = 'SANTOS', NASC = '1980-02-29', "
                "MEMO = 'Entrega à tarde' WHERE CODIGO = 1");
    // The page-write counter is read before the lookups, so the zero difference below proves that
    // reading customers writes nothing to the database.
    const qint64 antes = PaginasEscritas(db);
    Cliente c, primeiro, nenhum;
    QVERIFY(LeCliente(db, 1, c) == Lido::Achou);
    QVERIFY(PrimeiroCliente(db, primeiro) == Lido::Achou);
    // A missing code returns NaoExiste rather than an error.
    QVERIFY(LeCliente(db, 999, nenhum) == Lido::NaoExiste);
    QCOMPARE(PaginasEscritas(db) - antes, 0);
    QCOMPARE(c.codigo, 1);
    QCOMPARE(c.nome, QString("CONSUMIDOR"));
    QCOMPARE(c.cidade, QString("SANTOS"));
    // The leap day 1980-02-29 checks that the date column is read without shifting.
    QCOMPARE(c.nasc, QDate(1980, 2, 29));
    QCOMPARE(c.memo, QString("Entrega à tarde"));
    // FONE was never set, so a NULL column comes back as a null QString.
    QCOMPARE(c.fone, QString());
    // The first customer is the same row as code 1.
    QCOMPARE(primeiro.id, c.id);
}

// A long name or address stays inside its label.
void TestClientes::etiqueta_corta_nome_e_endereco_em_35()
{
    Ambiente amb;
    const QString nome = "MARIA APARECIDA DOS SANTOS OLIVEIRA LIMA";          // 40
    const QString endereco = "RUA PROFESSOR DOUTOR ANTONIO CARLOS DE ALMEIDA 123";   // 50
    // CIDADE and BAIRRO are exactly 20 characters each and are expected unchanged, so only the
    // name (40) and the address (50) are cut to 35.
    Executa(QString("INSERT INTO CLIENTES (CODIGO, NOME, ENDERECO, CIDADE, BAIRRO) VALUES (5, '%1', '%2', "
                    "'SAO JOSE DO RIO PRET', 'JARDIM DAS PALMEIRAS')").arg(nome, endereco));
    FonteLinhas linhas;
    QVERIFY(LeEtiquetas(Logon->Conecta, FiltroEtiqueta::Cliente, 5, linhas));
    QVERIFY(linhas.primeiro());
    QCOMPARE(linhas.valor("nome").toString(), nome.left(35));
    QCOMPARE(linhas.valor("endereco").toString(), endereco.left(35));
    QCOMPARE(linhas.valor("cidade").toString(), QString("SAO JOSE DO RIO PRET"));
    // "Bairro" is looked up with a capital B, the field name LeEtiquetas produces, unlike the
    // lowercase names above.
    QCOMPARE(linhas.valor("Bairro").toString(), QString("JARDIM DAS PALMEIRAS"));
}

void TestClientes::aniversariante_sai_com_o_telefone_inteiro()
{
    Ambiente amb;
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, FONE, NASC) VALUES (5, 'MARIA', '(019)99876-5432', '1980-03-07')");
    FonteLinhas linhas;
    // Month 3 matches the March birth date of customer 5.
    QVERIFY(LeAniversariantes(Logon->Conecta, 3, linhas));
    QVERIFY(linhas.primeiro());
    // The phone is the third field by position, and its full 15 characters, parentheses and dash
    // included, must survive.
    QCOMPARE(linhas.valor(linhas.campos().at(2)).toString(), QString("(019)99876-5432"));
}

void TestClientes::etiquetas_contam_o_andamento_cliente_a_cliente()
{
    Ambiente amb;
    for (int c : {5, 6, 7})
        Executa(QString("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (%1, 'CLIENTE %1')").arg(c));
    FonteLinhas linhas;
    QList<int> andamento;
    // The callback collects every progress value that LeEtiquetas reports while reading all
    // customers.
    QVERIFY(LeEtiquetas(Logon->Conecta, FiltroEtiqueta::Todos, 0, linhas, nullptr, [&](int p) { andamento << p; }));
    // Only customers with a non-blank name are counted, so one report per such customer plus the
    // opening 0 gives the expected size.
    const int antes = Consulta("SELECT COUNT(*) FROM CLIENTES WHERE TRIM(COALESCE(NOME, '')) <> ''").toInt();
    QCOMPARE(andamento.size(), antes + 1);
    QCOMPARE(andamento.first(), 0);
    QCOMPARE(andamento.last(), 100);
    QVERIFY(std::is_sorted(andamento.begin(), andamento.end()));
    // The second value below 100 proves that progress advances customer by customer rather than
    // jumping straight to the end.
    QVERIFY(andamento.at(1) < 100);
}

void TestClientes::estado_digitado_fica_em_maiusculas()
{
    Ambiente amb;
    auto f = Abre("TFormCliente");
    QVERIFY(f);
    auto *estado = f->findChild<QLineEdit *>("DBEdit7");
    QVERIFY(estado);
    // Enabling the field and clearing read-only lets the keystrokes reach it whatever edit state
    // the form opened in.
    estado->setEnabled(true);
    estado->setReadOnly(false);
    estado->setFocus();
    estado->clear();
    Digita(estado, "sp");
    // Lowercase "sp" typed as keys must show as "SP" in the field itself, before any save.
    QCOMPARE(estado->text(), QString("SP"));
}

void TestClientes::nascimento_digitado_so_com_digitos_e_gravado_ou_recusado_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("gravada");      // invalid: none
    QTest::addColumn<QStringList>("mensagens");
    // Each row gives the typed text, the date expected in NASC after confirming, and the exact
    // boxes shown; a refused entry leaves the earlier 1975-06-10.
    QTest::newRow("seis digitos") << "010481" << QDate(1981, 4, 1) << QStringList();
    QTest::newRow("com as barras") << "01/04/81" << QDate(1981, 4, 1) << QStringList();
    QTest::newRow("ano de um digito") << "01/04/8" << QDate(1975, 6, 10)
                                      << QStringList{"'01/04/8' não é uma data válida"};
    QTest::newRow("sem o ano") << "0104" << QDate(1975, 6, 10) << QStringList{"'0104' não é uma data válida"};
    // Erasing the field stores NULL, which reads back as an invalid QDate, with no box shown.
    QTest::newRow("apagada") << "" << QDate() << QStringList();
}

// The stored customer's "Fundação/Nascimento", a field without a mask: a click, Ctrl+A,
// Delete, the digits and "&Confirma ", as the operator does.
void TestClientes::nascimento_digitado_so_com_digitos_e_gravado_ou_recusado()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, gravada);
    QFETCH(QStringList, mensagens);
    Ambiente amb;
    // Fixing today's date makes the two-digit year 81 resolve to 1981 the same way on every run.
    amb.fixaData(QDate(2026, 5, 4));
    Executa("UPDATE CLIENTES SET NASC = '1975-06-10'");   // the customer the register opens on
    auto f = Abre("TFormCliente");
    QVERIFY(f);
    // The shown code is taken from Edit1 so the final SELECT reads the same customer the form
    // saved.
    const QString codigo = filho<QLineEdit>(f.get(), "Edit1")->text();
    QVERIFY(!codigo.isEmpty());
    auto *nasc = filho<QLineEdit>(f.get(), "DBEdit17");
    QCOMPARE(nasc->text(), QString("10/06/1975"));   // outside the window two digits reach
    QTest::mouseClick(nasc, Qt::LeftButton);
    // Ctrl+A followed by Delete empties the field, so the typed digits replace the old date
    // instead of joining it.
    QTest::keyClick(nasc, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(nasc, Qt::Key_Delete);
    QTest::keyClicks(nasc, digitado);
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    QCOMPARE(amb.textos(), mensagens);
    QCOMPARE(Consulta("SELECT NASC FROM CLIENTES WHERE CODIGO = " + codigo).toDate(), gravada);
}

void TestClientes::campo_digitado_e_gravado_e_os_nulos_intocados_ficam_nulos_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("telefone") << "DBEdit9" << "FONE" << "32221100" << "32221100";
    // Lowercase typing in the name field is stored in uppercase.
    QTest::newRow("razao social em maiusculas") << "DBEdit1" << "NOME" << "ana lima" << "ANA LIMA";
    QTest::newRow("observacao") << "DBMemo1" << "MEMO" << "PAGA EM DIA" << "PAGA EM DIA";
}

// The customer the register opens on, its texts and memo NULL: what is typed in one field
// is stored by "&Confirma ", every other column stays NULL.
void TestClientes::campo_digitado_e_gravado_e_os_nulos_intocados_ficam_nulos()
{
    QFETCH(QString, campo);
    QFETCH(QString, coluna);
    QFETCH(QString, digitado);
    QFETCH(QString, gravado);
    Ambiente amb;
    const QStringList colunas{"NOME", "FANTASIA", "FONE", "EMAIL", "MEMO"};
    // Every listed column starts NULL, so any stray write, even an empty string, would fail the
    // isNull check below.
    Executa("UPDATE CLIENTES SET NOME = NULL, FANTASIA = NULL, FONE = NULL, EMAIL = NULL, MEMO = NULL");
    auto f = Abre("TFormCliente");
    QVERIFY(f);
    const QString codigo = filho<QLineEdit>(f.get(), "Edit1")->text();
    QVERIFY(!codigo.isEmpty());
    // The widget is taken as QWidget because DBMemo1 is looked up by the same call as the line
    // edits.
    QWidget *w = filho<QWidget>(f.get(), campo.toLatin1().constData());
    QTest::mouseClick(w, Qt::LeftButton);
    QTest::keyClicks(w, digitado);
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    // No box may appear; on failure the joined texts are printed to show which one did.
    QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join("; ")));
    for (const QString &c : colunas) {
        const QVariant v = Consulta("SELECT " + c + " FROM CLIENTES WHERE CODIGO = " + codigo);
        if (c == coluna)
            QCOMPARE(v.toString(), gravado);
        else
            QVERIFY2(v.isNull(), qPrintable(c + " = \"" + v.toString() + "\""));
    }
}

void TestClientes::campo_digitado_de_volta_ao_texto_mostrado_e_gravado_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("telefone") << "DBEdit9" << "FONE" << "32221100";
    QTest::newRow("razao social") << "DBEdit1" << "NOME" << "ANA LIMA";
    QTest::newRow("observacao") << "DBMemo1" << "MEMO" << "PAGA EM DIA";
}

// Another terminal stores a column after the customer is shown; the operator types the
// text shown back over it and confirms: what was typed is stored. The column nobody typed
// in keeps the other terminal's change.
void TestClientes::campo_digitado_de_volta_ao_texto_mostrado_e_gravado()
{
    QFETCH(QString, campo);
    QFETCH(QString, coluna);
    QFETCH(QString, mostrado);
    Ambiente amb;
    // Without a WHERE clause every customer gets the shown text and CONTATO 'JOSE', including the
    // one the form opens on.
    Executa("UPDATE CLIENTES SET " + coluna + " = '" + mostrado + "', CONTATO = 'JOSE'");
    auto f = Abre("TFormCliente");
    QVERIFY(f);
    const QString codigo = filho<QLineEdit>(f.get(), "Edit1")->text();
    QVERIFY(!codigo.isEmpty());
    QWidget *w = filho<QWidget>(f.get(), campo.toLatin1().constData());
    QTest::mouseClick(w, Qt::LeftButton);   // the code field is left: the customer is shown
    {
        // The other terminal writes through its own connection inside this block, so it is gone
        // before the operator resumes typing.
        OutroTerminal terminal(Logon->Conecta);
        QVERIFY(terminal.aberto());
        Executa(terminal.db(), "UPDATE CLIENTES SET " + coluna + " = 'OUTRO', CONTATO = 'MARIA' WHERE CODIGO = " + codigo);
    }
    // Selecting all and typing the shown text back replaces the other terminal's 'OUTRO', and the
    // form must store it even though it equals the value it first loaded.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, mostrado);
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    QVERIFY2(amb.textos().isEmpty(), qPrintable(amb.textos().join("; ")));
    QCOMPARE(Consulta("SELECT " + coluna + " FROM CLIENTES WHERE CODIGO = " + codigo).toString(), mostrado);
    // CONTATO was never typed in, so the save must leave the other terminal's 'MARIA' in place.
    QCOMPARE(Consulta("SELECT CONTATO FROM CLIENTES WHERE CODIGO = " + codigo).toString(), QString("MARIA"));
}

void TestClientes::mes_que_nao_cabe_e_recusado_sem_consultar_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("rotulo");
    // Each row names the form class and the field label quoted in the refusal message.
    QTest::newRow("aniversariantes") << "TFormAniv" << "Informe o mês";
    QTest::newRow("etiquetas por aniversario") << "TFormMalaDir" << "Aniversariante do mes";
}

// "161226" is a whole number, but no month the birth date's month can be: the program's
// own line, and no customer is read.
void TestClientes::mes_que_nao_cabe_e_recusado_sem_consultar()
{
    QFETCH(QString, classe);
    QFETCH(QString, rotulo);
    Ambiente amb;
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, NASC) VALUES (900, 'ANA', '1990-03-04')");
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    QLineEdit *mes = nullptr;
    QPushButton *confirma = nullptr;
    if (classe == "TFormMalaDir") {
        // The mailing form first needs a choice in its combo: Down then Return picks the entry
        // below the current one before the month field is used.
        auto *combo = f->findChild<QComboBox *>("ComboBox1");
        combo->setFocus();
        QTRY_VERIFY(combo->hasFocus());
        Tecla(combo, Qt::Key_Down);
        Tecla(combo, Qt::Key_Return);
        mes = f->findChild<QLineEdit *>("Edit2");
        confirma = BotaoComTexto(f.get(), "Confirmar");
    } else {
        mes = f->findChild<QLineEdit *>("Edit1");
        confirma = BotaoComTexto(f.get(), "&Imprimir");
    }
    QVERIFY(mes && confirma);
    mes->setFocus();
    QTRY_VERIFY(mes->hasFocus());
    mes->selectAll();
    Tecla(mes, Qt::Key_Delete);
    Digita(mes, "161226");
    // The statement sums the indexed and sequential reads of CLIENTES made by this connection,
    // from the Firebird monitoring tables, so an unchanged sum proves no customer row was read.
    const auto lidas = [] {
        return Consulta("SELECT SUM(R.MON$RECORD_IDX_READS + R.MON$RECORD_SEQ_READS) FROM MON$TABLE_STATS T "
                        "JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
                        "JOIN MON$ATTACHMENTS A ON A.MON$STAT_ID = T.MON$STAT_ID "
                        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'CLIENTES'")
            .toLongLong();
    };
    const qint64 antes = lidas();
    bool previa = false;
    // If a preview screen opens, the hook flags it and closes it so the test does not stall; the
    // flag must stay false.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        previa = true;
        w->close();
    });
    // Earlier boxes are discarded so that only the reply to this click is compared.
    amb.caixas.clear();
    Clica(confirma);
    QCOMPARE(amb.textos(), QStringList({QString("    Número fora do limite em \"%1\": nada foi consultado nem "
                                                "gravado.    ").arg(rotulo)}));
    QVERIFY(!previa);
    QCOMPARE(lidas(), antes);
    // The form stays open after the refusal, ready for a new month.
    QVERIFY(f->isVisible());
}

// The register left open across a server loss. With the server away, "C&adastrar
// Cliente" proposes no code, and an existing customer's code and Enter are told as the
// lost server, with no offer to register it and nothing emptied; the server comes back
// while that box is up. The same Enter then shows the customer, and no row was stored.
void TestClientes::codigo_digitado_com_o_servidor_fora_nao_e_oferecido_para_cadastro()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    // The connection goes through the test server so that the test can stop and restart it.
    CONECTA_PELO_SERVIDOR(amb, servidor);
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'MARIA DA SILVA')");
    const int clientes = Consulta("SELECT COUNT(*) FROM CLIENTES").toInt();
    bool reinicia = false;
    // Every box is recorded and answered 1; when reinicia is armed, the box raised while the
    // server is down restarts it, so the server returns while that box is up.
    Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
        amb.caixas.append(c);
        if (reinicia) {
            reinicia = false;
            if (!servidor.reinicia())
                qWarning("%s", qPrintable(servidor.falha));
        }
        return 1;   // "Sim" to whatever is asked
    });
    {
        // The form lives in this block so it is destroyed before the final row count is taken.
        TFormCliente f;
        Ativa(&f);
        auto *codigo = filho<QLineEdit>(&f, "Edit1");
        auto *nome = filho<QLineEdit>(&f, "DBEdit1");
        const QString primeiro = codigo->text();
        const QString nomePrimeiro = nome->text();
        QVERIFY(!primeiro.isEmpty());

        // Stopping the server makes the next read fail.
        servidor.mata();
        QTest::mouseClick(BotaoComTexto(&f, "C&adastrar Cliente"), Qt::LeftButton);
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().at(0).startsWith("Sem comunicação com o servidor do banco de dados: o próximo código não "
                                               "foi lido"),
                 qPrintable(amb.textos().at(0)));
        // The failed proposal leaves the shown code and name untouched.
        QCOMPARE(codigo->text(), primeiro);
        QCOMPARE(nome->text(), nomePrimeiro);

        codigo->setFocus();
        codigo->selectAll();
        // This arms the restart for the box the next Enter will raise.
        reinicia = true;
        Digita(codigo, "7", true);
        // A running server shows that the responder ran, and so that the lost-server box did
        // appear.
        QVERIFY(servidor.rodando());
        QCOMPARE(amb.textos().size(), 2);
        QVERIFY2(amb.textos().at(1).startsWith("Sem comunicação com o servidor do banco de dados: o cliente não foi lido"),
                 qPrintable(amb.textos().at(1)));
        QCOMPARE(codigo->text(), QString("7"));
        QCOMPARE(nome->text(), nomePrimeiro);
        // Focus returns to the code field, so the same Enter can retry the read.
        QCOMPARE(QApplication::focusWidget(), codigo);

        // With the server back, the same Enter loads customer 7 and raises no further box.
        QTest::keyClick(codigo, Qt::Key_Return);
        QCOMPARE(amb.textos().size(), 2);
        QCOMPARE(nome->text(), QString("MARIA DA SILVA"));
        QTest::mouseClick(BotaoComTexto(&f, "C&adastrar Cliente"), Qt::LeftButton);
        // Now that the server answers, a code is proposed again, 8 after customer 7.
        QCOMPARE(codigo->text(), QString("8"));
    }
    // An unchanged count shows that proposing a code and reading customer 7 stored no row.
    QCOMPARE(Consulta("SELECT COUNT(*) FROM CLIENTES").toInt(), clientes);
    // The databases are closed here because servidor, declared after amb, is destroyed first.
    amb.logon()->FechaBancos();
}

// QTEST_MAIN creates the application object the forms need, and the moc include builds the
// Q_OBJECT class declared in this file.
QTEST_MAIN(TestClientes)
#include "tst_clientes.moc"
