/*
 * Drives the customer and employee register forms with simulated clicks and keys, then checks what
 * reaches the database and which message boxes were raised. Each test builds a fresh Ambiente and
 * opens a form by its registered name with Abre. It acts on widgets found by object name and reads
 * the tables back with valor over the logon's connection. Message boxes are recorded in the
 * Ambiente's caixas and answered with the value set by responde, or by a responder installed with
 * Mensagens::DefineRespondedor. Several tests change rows behind the open form, directly or
 * through an OutroTerminal connection, to check how the form reacts when the stored data no longer
 * matches what it shows.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Formulario.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

// Each private slot is one Qt Test case; a slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class TestCadastros : public QObject {
    Q_OBJECT
private slots:
    void cliente_novo_recebe_o_proximo_codigo_e_grava_bloqueado();
    void codigo_de_cliente_que_nao_e_inteiro_e_recusado();
    void codigo_tomado_por_outro_terminal_propoe_o_seguinte();
    void gravacao_que_falha_mostra_o_erro_e_mantem_o_digitado();
    void funcionario_novo_e_confirmado();
    void escolha_de_funcionario_posiciona_o_conjunto_compartilhado();
    void botoes_do_funcionario_depois_de_novo_agem_sem_perguntar_data();
    void botoes_do_funcionario_depois_de_novo_agem_sem_perguntar();
    void novo_com_o_codigo_apagado_propoe_o_proximo_sem_fechar();
    void nascimento_nao_digitado_fica_como_guardado_quando_so_o_fone_muda();
    void nascimento_digitado_e_gravado_com_o_seu_ano_data();
    void nascimento_digitado_e_gravado_com_o_seu_ano();
    void nome_digitado_fica_quando_a_exclusao_e_negada();
    void funcionario_excluido_por_outro_terminal_e_deixado_com_um_aviso_data();
    void funcionario_excluido_por_outro_terminal_e_deixado_com_um_aviso();
    void tabela_de_clientes_vazia_propoe_o_codigo_1_no_primeiro_clique();
    void confirmar_o_funcionario_grava_so_o_campo_digitado_data();
    void confirmar_o_funcionario_grava_so_o_campo_digitado();
    void excluir_funcionario_so_apaga_o_mostrado();
    void leitura_dos_funcionarios_que_falha_nao_oferece_cadastrar();
};

// Searches every descendant of the form, not only direct children, for a line edit with that
// object name; gives null when none has it.
static QLineEdit *campo(QWidget *f, const char *nome) { return f->findChild<QLineEdit *>(nome); }

// Returns the first column of the first row as text. When the query yields no row, or fails to
// run, it returns "<nenhum>". No expected value in these tests is that text, so a missing row
// fails the comparison rather than passing as empty.
static QString valor(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.exec(sql);
    return q.next() ? q.value(0).toString() : QStringLiteral("<nenhum>");
}

// The seed table holds customer 1, CONSUMIDOR, so the form opens on it and "C&adastrar Cliente"
// proposes 1 + 1 = 2. Return on the code raises one question, answered 1, and focus moves to the
// name. The name and the next field are typed with Enter, and Confirma stores them upper-cased
// with the operator in ALTERACAO.
void TestCadastros::cliente_novo_recebe_o_proximo_codigo_e_grava_bloqueado()
{
    Ambiente amb;
    Sessao.NomeOperador = "ANA";
    auto f = Abre("TFormCliente");
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("1"));
    QCOMPARE(campo(f.get(), "DBEdit1")->text(), QString("CONSUMIDOR"));
    QTest::mouseClick(BotaoComTexto(f.get(), "C&adastrar Cliente"), Qt::LeftButton);
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("2"));
    QCOMPARE(QApplication::focusWidget(), campo(f.get(), "Edit1"));
    amb.responde(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb.textos(), QStringList{"Deseja cadastrar este Cliente ?"});
    QCOMPARE(amb.caixas.first().titulo, QString("Cadastrar"));
    QCOMPARE(QApplication::focusWidget(), campo(f.get(), "DBEdit1"));
    Digita(QApplication::focusWidget(), "jose souza", true);
    // Typed into the field that follows the name; it is read back below as BLOQUEADO 'S'.
    Digita(QApplication::focusWidget(), "s", true);
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    QSqlDatabase db = amb.logon()->Conecta;
    QCOMPARE(valor(db, "SELECT NOME FROM CLIENTES WHERE CODIGO = 2"), QString("JOSE SOUZA"));
    QCOMPARE(valor(db, "SELECT BLOQUEADO FROM CLIENTES WHERE CODIGO = 2"), QString("S"));
    QCOMPARE(valor(db, "SELECT ALTERACAO FROM CLIENTES WHERE CODIGO = 2"), QString("ANA"));
    // The registration question is the only box: storing the customer adds no message of its own.
    QCOMPARE(amb.caixas.size(), 1);
}

void TestCadastros::codigo_de_cliente_que_nao_e_inteiro_e_recusado()
{
    Ambiente amb;
    Sessao.NomeOperador = "ANA";
    auto f = Abre("TFormCliente");
    QLineEdit *codigo = campo(f.get(), "Edit1");
    codigo->setFocus();
    codigo->selectAll();
    // "1,5" is not a whole number, so the code is refused with the framed message. Focus stays on
    // the code and no row is added, so the count remains the single seed customer.
    Digita(codigo, "1,5", true);
    QCOMPARE(amb.textos(), QStringList{"|          Codigo não Valido         |"});
    QCOMPARE(QApplication::focusWidget(), codigo);
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT COUNT(*) FROM CLIENTES"), QString("1"));
}

// While the question for code 2 is on screen, another insert takes code 2. The form then asks
// again and moves to the next free code, 3, leaving the other row alone.
void TestCadastros::codigo_tomado_por_outro_terminal_propoe_o_seguinte()
{
    Ambiente amb;
    Sessao.NomeOperador = "ANA";
    auto f = Abre("TFormCliente");
    QTest::mouseClick(BotaoComTexto(f.get(), "C&adastrar Cliente"), Qt::LeftButton);
    QSqlDatabase db = amb.logon()->Conecta;
    QStringList perguntas;
    // Another terminal stores code 2 while the question is on screen.
    Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
        perguntas << c.texto;
        // Inserts only on the first question, so the repeated question meets no new conflict and
        // the loop ends.
        if (perguntas.size() == 1) {
            QSqlQuery q(db);
            q.exec("INSERT INTO CLIENTES (CODIGO, NOME, ALTERACAO) VALUES (2, 'DO OUTRO', 'BETO')");
        }
        // Every question is answered 1, the same answer the other tests use to accept registering.
        return 1;
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(perguntas, QStringList({"Deseja cadastrar este Cliente ?", "Deseja cadastrar este Cliente ?"}));
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("3"));
    QCOMPARE(valor(db, "SELECT COUNT(*) FROM CLIENTES WHERE CODIGO = 2"), QString("1"));
    QCOMPARE(valor(db, "SELECT ALTERACAO FROM CLIENTES WHERE CODIGO = 2"), QString("BETO"));
    QCOMPARE(valor(db, "SELECT ALTERACAO FROM CLIENTES WHERE CODIGO = 3"), QString("ANA"));
}

// A CHECK constraint added before the form opens makes any update that sets NOME to 'RECUSADO'
// fail inside the database.
void TestCadastros::gravacao_que_falha_mostra_o_erro_e_mantem_o_digitado()
{
    Ambiente amb;
    Sessao.NomeOperador = "ANA";
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("ALTER TABLE CLIENTES ADD CONSTRAINT CLIENTES_TESTE CHECK (NOME <> 'RECUSADO')"));
    auto f = Abre("TFormCliente");
    QLineEdit *nome = campo(f.get(), "DBEdit1");
    nome->setFocus();
    nome->selectAll();
    Digita(nome, "recusado");
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    // Exactly one box, of type Erro, whose text carries the database's error naming the
    // constraint; no question precedes it.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
    QVERIFY(amb.caixas.first().texto.contains("CLIENTES_TESTE"));
    // The field keeps the upper-cased text after the failure, so the operator can correct it,
    // while the stored name stays CONSUMIDOR.
    QCOMPARE(nome->text(), QString("RECUSADO"));
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT NOME FROM CLIENTES WHERE CODIGO = 1"), QString("CONSUMIDOR"));
}

// Employee codes are shown zero-padded to six digits: seed employee 1 is "000001", and Novo
// proposes "000002".
void TestCadastros::funcionario_novo_e_confirmado()
{
    Ambiente amb;
    Sessao.NomeOperador = "ANA";
    auto f = Abre("TFormVendedor");
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("000001"));
    QTest::mouseClick(BotaoComTexto(f.get(), "&Novo"), Qt::LeftButton);
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("000002"));
    amb.responde(1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(amb.textos(), QStringList{"Não cadastrado - Deseja cadastrar ?"});
    QCOMPARE(QApplication::focusWidget(), campo(f.get(), "DBEdit3"));
    Digita(QApplication::focusWidget(), "CARLOS");
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirmar\nCadastro\nAlteração"), Qt::LeftButton);
    // Only the last box is checked, because the registration question comes before the update
    // notice.
    QCOMPARE(amb.textos().last(), QString("   Arquivo Atualizado...     "));
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT NOME FROM VENDEDOR WHERE CODIGO = 2"), QString("CARLOS"));
}

// VENDEDOR holds the seed employee and employee 5. Down then Return in the grid picks employee 5,
// hides the form, and leaves both the form's Codigo property and the shared TabVendedor on that
// employee.
void TestCadastros::escolha_de_funcionario_posiciona_o_conjunto_compartilhado()
{
    Ambiente amb;
    TTabela tabela(amb.logon());
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (5, 'BIA')"));
    auto f = Abre("TFormVerVend");
    auto *grade = f->findChild<QTableWidget *>("DBGrid1");
    grade->setFocus();
    // Down moves from the first row, which the form selects on opening, to BIA's row; Return makes
    // the choice.
    Tecla(grade, Qt::Key_Down);
    Tecla(grade, Qt::Key_Return);
    QVERIFY(!f->isVisible());
    QCOMPARE(f->property("Codigo").toInt(), 5);
    QCOMPARE(Tabela->TabVendedor.FieldByName("NOME").AsString(), QString("BIA"));
}

// Columns: the button's text, whether the form should close, and the exact boxes expected. An
// empty list means the button raised no question.
void TestCadastros::botoes_do_funcionario_depois_de_novo_agem_sem_perguntar_data()
{
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<QStringList>("caixas");
    QTest::newRow("retornar") << "&Retornar" << true << QStringList();
    QTest::newRow("primeiro") << "|<" << false << QStringList();
    QTest::newRow("ultimo") << ">|" << false << QStringList();
    // the fields show no stored employee: nothing to delete, and the operator is told
    QTest::newRow("excluir") << "&Excluir" << false << QStringList{"Funcionario nao cadastrado"};
}

// After Novo the shown code belongs to no stored employee. Each button must act without the
// registration question and without adding a row, so the VENDEDOR count equals the one taken
// before opening.
void TestCadastros::botoes_do_funcionario_depois_de_novo_agem_sem_perguntar()
{
    QFETCH(QString, botao);
    QFETCH(bool, fecha);
    QFETCH(QStringList, caixas);
    Ambiente amb;
    const QString antes = valor(amb.logon()->Conecta, "SELECT COUNT(*) FROM VENDEDOR");
    auto f = Abre("TFormVendedor");
    QTest::mouseClick(BotaoComTexto(f.get(), "&Novo"), Qt::LeftButton);
    // Focus may arrive through the event loop after the click, so QTRY_COMPARE polls instead of
    // checking once.
    QTRY_COMPARE(QApplication::focusWidget(), campo(f.get(), "Edit1"));
    amb.responde(0);   // a question, if any, answered No
    QTest::mouseClick(BotaoComTexto(f.get(), botao), Qt::LeftButton);
    QCOMPARE(amb.textos(), caixas);
    QCOMPARE(f->isVisible(), !fecha);
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT COUNT(*) FROM VENDEDOR"), antes);
}

// With the code field emptied by Delete, Novo still proposes the next code, 000002. The form stays
// open and raises no box.
void TestCadastros::novo_com_o_codigo_apagado_propoe_o_proximo_sem_fechar()
{
    Ambiente amb;
    auto f = Abre("TFormVendedor");
    QLineEdit *codigo = campo(f.get(), "Edit1");
    codigo->setFocus();
    codigo->selectAll();
    Tecla(codigo, Qt::Key_Delete);
    QCOMPARE(codigo->text(), QString());
    QTest::mouseClick(BotaoComTexto(f.get(), "&Novo"), Qt::LeftButton);
    QVERIFY(f->isVisible());
    QCOMPARE(codigo->text(), QString("000002"));
    QCOMPARE(amb.textos(), QStringList());
}

// The typed name must survive a refused delete. The next confirm then stores it, proving the
// refusal neither reloaded nor reset the fields.
void TestCadastros::nome_digitado_fica_quando_a_exclusao_e_negada()
{
    Ambiente amb;
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("UPDATE VENDEDOR SET NOME = 'ANTIGO' WHERE CODIGO = 1"));
    auto f = Abre("TFormVendedor");
    QLineEdit *nome = campo(f.get(), "DBEdit3");
    QCOMPARE(nome->text(), QString("ANTIGO"));
    nome->setFocus();
    nome->selectAll();
    Digita(nome, "NOVO NOME");
    // Answer 0 refuses the delete question raised by the click below.
    amb.responde(0);
    QTest::mouseClick(BotaoComTexto(f.get(), "&Excluir"), Qt::LeftButton);
    QCOMPARE(amb.textos(), QStringList{"Deseja Excluir Este Registro ?"});
    QCOMPARE(nome->text(), QString("NOVO NOME"));
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("000001"));
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirmar\nCadastro\nAlteração"), Qt::LeftButton);
    QCOMPARE(amb.textos().last(), QString("   Arquivo Atualizado...     "));
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT NOME FROM VENDEDOR WHERE CODIGO = 1"), QString("NOVO NOME"));
}

// The stale record is reached in two ways: by confirming, or by clicking the grid's second row.
void TestCadastros::funcionario_excluido_por_outro_terminal_e_deixado_com_um_aviso_data()
{
    QTest::addColumn<QString>("como");
    QTest::newRow("confirmar") << "confirmar";
    QTest::newRow("clique em outra linha") << "clique";
}

// Employee 1 shown, its name typed over, then deleted by another terminal: the confirm
// or a move says so (never "Arquivo Atualizado"), writes nothing and makes no row again;
// the move goes on to the other employee.
void TestCadastros::funcionario_excluido_por_outro_terminal_e_deixado_com_um_aviso()
{
    QFETCH(QString, como);
    Ambiente amb;
    Executa("INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (2, 'SEGUNDO')");
    auto f = Abre("TFormVendedor");
    QLineEdit *nome = campo(f.get(), "DBEdit3");
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("000001"));
    nome->setFocus();
    nome->selectAll();
    Digita(nome, "NOVO NOME");
    {
        OutroTerminal outro(amb.logon()->Conecta);
        Executa(outro.db(), "DELETE FROM VENDEDOR WHERE CODIGO = 1");
    }
    if (como == "confirmar") {
        QTest::mouseClick(BotaoComTexto(f.get(), "&Confirmar\nCadastro\nAlteração"), Qt::LeftButton);
    } else {
        auto *grade = f->findChild<QTableWidget *>("DBGrid1");
        // The click below targets row 1, so the grid must hold at least the two employees
        // inserted.
        QVERIFY(grade && grade->rowCount() >= 2);
        // Clicks the centre of the cell at row 1, column 1, which is employee 2's row.
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualItemRect(grade->item(1, 1)).center());
    }
    QCOMPARE(amb.textos(), QStringList{"Funcionário não localizado: excluído por outro terminal; a alteração não foi gravada"});
    // Zero means the deleted employee was not recreated and the typed name was not written to any
    // row.
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT COUNT(*) FROM VENDEDOR WHERE CODIGO = 1 OR NOME = 'NOVO NOME'"), QString("0"));
    if (como == "clique")
        QVERIFY(QTest::qWaitFor([&] { return campo(f.get(), "Edit1")->text() == "000002"; }));
}

// With CLIENTES emptied, the form opens with a blank code. The first click proposes 1 with no box
// and leaves focus on the code.
void TestCadastros::tabela_de_clientes_vazia_propoe_o_codigo_1_no_primeiro_clique()
{
    Ambiente amb;
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.exec("DELETE FROM CLIENTES"));
    auto f = Abre("TFormCliente");
    QLineEdit *codigo = campo(f.get(), "Edit1");
    QCOMPARE(codigo->text(), QString());
    codigo->setFocus();
    // setFocus can take effect only after events are processed; the wait makes sure the click
    // starts from the code field.
    QTRY_VERIFY(codigo->hasFocus());
    QTest::mouseClick(BotaoComTexto(f.get(), "C&adastrar Cliente"), Qt::LeftButton);
    QCOMPARE(codigo->text(), QString("1"));
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(QApplication::focusWidget(), codigo);
}


namespace {

// Customer 7, born 20/01/1950, shown in the register by its code typed.
std::unique_ptr<QDialog> abreClienteNascidoEm1950(Ambiente &amb)
{
    // Fixes the form's current date at 15/06/2026; the two-digit years in the birth-date rows
    // below are read against this date.
    amb.fixaData(QDate(2026, 6, 15));
    Sessao.NomeOperador = "ANA";
    Executa("INSERT INTO CLIENTES (CODIGO, NOME, FONE, NASC, ALTERACAO) VALUES (7, 'MARIA', '1111', '1950-01-20', 'ANA')");
    auto f = Abre("TFormCliente");
    QLineEdit *codigo = campo(f.get(), "Edit1");
    Clica(codigo);
    codigo->selectAll();
    // Typing 7 with Enter loads customer 7 into the fields, so the caller starts on a stored
    // customer with a known birth date.
    Digita(codigo, "7", true);
    return f;
}

}

// Only the phone is typed over. The birth date, shown as 20/01/1950, must be stored back unchanged
// and not reread as a short year.
void TestCadastros::nascimento_nao_digitado_fica_como_guardado_quando_so_o_fone_muda()
{
    Ambiente amb;
    auto f = abreClienteNascidoEm1950(amb);
    QCOMPARE(campo(f.get(), "DBEdit1")->text(), QString("MARIA"));
    QCOMPARE(campo(f.get(), "DBEdit17")->text(), QString("20/01/1950"));
    QLineEdit *fone = campo(f.get(), "DBEdit9");
    Clica(fone);
    fone->selectAll();
    Digita(fone, "2222");
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    QCOMPARE(amb.textos(), QStringList());
    QSqlDatabase db = amb.logon()->Conecta;
    QCOMPARE(valor(db, "SELECT FONE FROM CLIENTES WHERE CODIGO = 7"), QString("2222"));
    // Consulta's result is compared as a QDate, so the check does not depend on how the driver
    // formats the date as text.
    QCOMPARE(Consulta("SELECT NASC FROM CLIENTES WHERE CODIGO = 7").toDate(), QDate(1950, 1, 20));
}

// Rows in which gravada is a valid date expect that stored date. With the date fixed at
// 15/06/2026, "100626" and "10/06/26" both give 10/06/2026.
void TestCadastros::nascimento_digitado_e_gravado_com_o_seu_ano_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("gravada");     // invalid: refused, the stored date kept
    QTest::newRow("ano inteiro com barras") << "10/06/1975" << QDate(1975, 6, 10);
    QTest::newRow("oito digitos") << "10061975" << QDate(1975, 6, 10);
    QTest::newRow("seis digitos") << "100626" << QDate(2026, 6, 10);
    QTest::newRow("ano curto com barras") << "10/06/26" << QDate(2026, 6, 10);
    // A three-digit year is neither short nor full, so it must be refused.
    QTest::newRow("ano de tres digitos") << "10/06/197" << QDate();
}

void TestCadastros::nascimento_digitado_e_gravado_com_o_seu_ano()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, gravada);
    Ambiente amb;
    auto f = abreClienteNascidoEm1950(amb);
    QLineEdit *nasc = campo(f.get(), "DBEdit17");
    Clica(nasc);
    nasc->selectAll();
    Digita(nasc, digitado);
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirma "), Qt::LeftButton);
    const QDate guardada = Consulta("SELECT NASC FROM CLIENTES WHERE CODIGO = 7").toDate();
    // A valid expected date means the entry was accepted silently. Otherwise the refusal message
    // quotes the typed text, the 1950 date stays stored and focus returns to the field.
    if (gravada.isValid()) {
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(guardada, gravada);
    } else {
        QCOMPARE(amb.textos(), QStringList{QStringLiteral("'%1' não é uma data válida").arg(digitado)});
        QCOMPARE(guardada, QDate(1950, 1, 20));
        QCOMPARE(QApplication::focusWidget(), nasc);
    }
}

// Columns: SQL run by another terminal after the form shows employee 1, and the seven columns
// after the confirm, joined by '|' with '-' for NULL.
void TestCadastros::confirmar_o_funcionario_grava_so_o_campo_digitado_data()
{
    QTest::addColumn<QString>("outro");    // another terminal's change after the show
    QTest::addColumn<QString>("depois");   // ENDERECO, CIDADE, ESTADO, CEP, CNPJ, ESTADUAL, FONE
    QTest::newRow("so o fone digitado") << "" << "-|-|-|-|-|-|3333-4444";
    QTest::newRow("cidade do outro terminal fica") << "UPDATE VENDEDOR SET CIDADE = 'RECIFE'"
                                                   << "-|RECIFE|-|-|-|-|3333-4444";
}

// A new shop's employee holds NULL in address, city, state, CEP, CNPJ and state
// registration: "&Confirmar" with only the phone typed writes the phone alone, so they
// stay NULL, and another terminal's change to an untouched column stays.
void TestCadastros::confirmar_o_funcionario_grava_so_o_campo_digitado()
{
    QFETCH(QString, outro);
    QFETCH(QString, depois);
    Ambiente amb;
    auto f = Abre("TFormVendedor");
    QCOMPARE(campo(f.get(), "Edit1")->text(), QString("000001"));
    // The other terminal's change runs after the form has read employee 1, so the form's copy of
    // the row is stale for that column.
    if (!outro.isEmpty()) {
        OutroTerminal t(amb.logon()->Conecta);
        Executa(t.db(), outro);
    }
    QLineEdit *fone = campo(f.get(), "DBEdit1");
    Clica(fone);
    Digita(fone, "3333-4444");
    QTest::mouseClick(BotaoComTexto(f.get(), "&Confirmar\nCadastro\nAlteração"), Qt::LeftButton);
    QCOMPARE(amb.textos(), QStringList{"   Arquivo Atualizado...     "});
    QStringList valores;
    // Builds the seven-column string. In the first row only FONE is set, giving
    // "-|-|-|-|-|-|3333-4444"; in the second, CIDADE from the other terminal survives as RECIFE.
    for (const char *c : {"ENDERECO", "CIDADE", "ESTADO", "CEP", "CNPJ", "ESTADUAL", "FONE"}) {
        const QVariant v = Consulta(QStringLiteral("SELECT %1 FROM VENDEDOR WHERE CODIGO = 1").arg(QLatin1String(c)));
        valores << (v.isNull() ? QStringLiteral("-") : v.toString());
    }
    QCOMPARE(valores.join('|'), depois);
    // The name was not typed, so the seed name VENDEDOR must still be stored.
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT NOME FROM VENDEDOR WHERE CODIGO = 1"), QString("VENDEDOR"));
}

// A code no employee has, typed and not registered: the fields show no stored employee,
// and "&Excluir" deletes none.
void TestCadastros::excluir_funcionario_so_apaga_o_mostrado()
{
    Ambiente amb;
    auto f = Abre("TFormVendedor");
    QLineEdit *codigo = campo(f.get(), "Edit1");
    Clica(codigo);
    codigo->selectAll();
    // Set before typing 77, so the registration question that the code raises is refused and no
    // row is created.
    amb.responde(0);   // "Não cadastrado - Deseja cadastrar ?": No
    Digita(codigo, "77", true);
    // Switched to 1 before the click, so a delete would go ahead if the form asked; the count then
    // proves nothing was deleted.
    amb.responde(1);   // "Sim", were the delete asked
    QTest::mouseClick(BotaoComTexto(f.get(), "&Excluir"), Qt::LeftButton);
    // The form holds no current record after refusing to register 77, so there is nothing for the
    // delete to act on.
    QVERIFY(!static_cast<Formulario *>(f.get())->RegistroAtual().isValid());
    QCOMPARE(valor(amb.logon()->Conecta, "SELECT COUNT(*) FROM VENDEDOR"), QString("1"));
    QVERIFY(amb.textos().contains("Funcionario nao cadastrado"));
}

// The employees cannot be read (their table gone after the form opened): a code typed is
// told the read's failure, never offered for registering.
void TestCadastros::leitura_dos_funcionarios_que_falha_nao_oferece_cadastrar()
{
    Ambiente amb;
    auto f = Abre("TFormVendedor");
    QLineEdit *codigo = campo(f.get(), "Edit1");
    QCOMPARE(codigo->text(), QString("000001"));
    // The table is dropped after the form has read it, so the next lookup fails inside the
    // database instead of finding no row.
    Executa("DROP TABLE VENDEDOR");
    Clica(codigo);
    codigo->selectAll();
    // Were registering offered, it would be accepted, so any attempt to register would be visible.
    amb.responde(1);   // "Sim", were registering offered
    Digita(codigo, "77", true);
    QVERIFY(!amb.textos().contains("Não cadastrado - Deseja cadastrar ?"));
    // The single box must be the read's error, of type Erro.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
}

QTEST_MAIN(TestCadastros)
#include "tst_cadastros.moc"
