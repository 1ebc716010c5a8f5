/*
 * Checks TFormSangria, which stores one SANGRIA row per confirmation. The row holds the value, the
 * code "1" or "2", the history, the session number from the local CONTCAIXA table and the terminal
 * from Sessao. A slip is then written to the file named in Cupom.INI unless the destination is
 * "Nao Imprimir". prepara writes that configuration and the session data. preenche types the
 * fields as an operator would, and sangrias and conteudo read back the stored rows and the printed
 * file.
 */
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "sales/UnitSangria.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestSangria : public QObject {
    Q_OBJECT
private slots:
    void sangria_e_reforco_gravam_caixa_terminal_e_imprimem_na_porta_data();
    void sangria_e_reforco_gravam_caixa_terminal_e_imprimem_na_porta();
    void historico_aceita_so_o_que_a_sangria_guarda();
    void codigo_que_nao_e_1_ou_2_vira_1();
    void nao_imprimir_grava_sem_imprimir();
    void valor_vazio_ou_invalido_e_recusado_e_o_form_fica();
    void falha_do_banco_mostra_o_erro_e_o_form_fica();
    void retornar_nao_grava();
};

static void prepara(Ambiente &amb, const QString &destino)
{
    // Entry 9 is the destination, where "Informa porta" prints and "Nao Imprimir" does not. Entry
    // 14 is the slip's path, which the tests then read as SANGRIA.TXT under amb.raiz().
    QStringList cupom(16);
    cupom[9] = destino;
    cupom[10] = "9";
    cupom[14] = "C:\\SANGRIA.TXT";
    amb.gravaDados("Cupom.INI", cupom);
    QSqlQuery q(Logon->ConLocal);
    // Emptying CONTCAIXA first leaves the single row with CAIXA 37, which Label4 shows and each
    // stored row carries.
    QVERIFY2(q.exec("DELETE FROM CONTCAIXA"), qPrintable(q.lastError().text()));
    QVERIFY2(q.exec("INSERT INTO CONTCAIXA (ID, CAIXA) VALUES (1, 37)"), qPrintable(q.lastError().text()));
    Sessao.NumTerminal = 3;
    Sessao.Terminal = "03";
    Sessao.NomeOperador = "ANA";
    // With its outer blanks dropped, this name is cut to the 36 characters "MERCADO CENTRAL DO
    // BAIRRO NOVO DE SA" on the slip, and "SP " prints as "SP".
    Sessao.NomeEmpresa = "  MERCADO CENTRAL DO BAIRRO NOVO DE SAO JOSE  ";
    Sessao.EnderecoEmpresa = " RUA DAS FLORES, 10 ";
    Sessao.CidadeEmpresa = "CAMPINAS";
    Sessao.EstadoEmpresa = "SP ";
    amb.fixaData(QDate(2026, 12, 15), QTime(9, 30, 5));
}

// One SANGRIA row, its fields in the order of the SELECT in sangrias().
struct Linha {
    int caixa; double valor; QString dc; QString historico; int terminal;
};

static QList<Linha> sangrias()
{
    QList<Linha> r;
    QSqlQuery q(Logon->Conecta);
    q.exec("SELECT CAIXA, VALOR, DC, HISTORICO, TERMINAL FROM SANGRIA ORDER BY ID");
    while (q.next())
        r.append({q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString(), q.value(3).toString(),
                  q.value(4).toInt()});
    return r;
}

static QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    // A missing file yields "<ausente>", so it fails against any expected slip and shows why.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

static QWidget *campo(QWidget *f, const char *nome)
{
    QWidget *w = f->findChild<QWidget *>(QLatin1String(nome));
    // qFatal stops the whole run, so a renamed widget is never dereferenced as null.
    if (!w)
        qFatal("widget %s missing", nome);
    return w;
}

// Types the three fields as the operator does, Enter after each, and confirms.
static void preenche(QWidget *f, const QString &valor, const QString &dc, const QString &historico)
{
    auto *valorEd = static_cast<QLineEdit *>(campo(f, "Edit1"));
    auto *dcEd = static_cast<QLineEdit *>(campo(f, "Edit2"));
    valorEd->setFocus();
    valorEd->clear();
    Digita(valorEd, valor, true);
    dcEd->clear();
    Digita(dcEd, dc, true);
    // Edit3 is not cleared, so each call appends to the history already typed. A call with an
    // empty history keeps what the field holds.
    Digita(campo(f, "Edit3"), historico, true);
    static_cast<QPushButton *>(campo(f, "BitBtn1"))->click();
}

void TestSangria::sangria_e_reforco_gravam_caixa_terminal_e_imprimem_na_porta_data()
{
    QTest::addColumn<QString>("dc");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("sangria") << "1" << "REGISTRO DE SANGRIA";
    QTest::newRow("reforco") << "2" << "REGISTRO DE REFORCO";
}

void TestSangria::sangria_e_reforco_gravam_caixa_terminal_e_imprimem_na_porta()
{
    QFETCH(QString, dc);
    QFETCH(QString, titulo);
    Ambiente amb;
    prepara(amb, "Informa porta");
    TFormSangria f;
    f.show();
    QCOMPARE(static_cast<QLabel *>(campo(&f, "Label4"))->text(), QString("37"));
    // 28 characters are typed, but only 25 are kept, in capitals: "TROCO PARA O CAIXA DA FRE".
    const QString texto = "troco para o caixa da frente";   // 28 characters
    preenche(&f, "150.5", dc, texto);

    // Success shows no message box and hides the form. The value "150.5" is stored as 150.5 and
    // printed as "150,50".
    QVERIFY(amb.caixas.isEmpty());
    QVERIFY(!f.isVisible());
    const auto l = sangrias();
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].caixa, 37);
    QCOMPARE(l[0].valor, 150.5);
    QCOMPARE(l[0].dc, dc);
    QCOMPARE(l[0].historico, QString("TROCO PARA O CAIXA DA FRE"));
    QCOMPARE(l[0].terminal, 3);

    QByteArray esperado = titulo.toLatin1() + "\r\n"
                          "MERCADO CENTRAL DO BAIRRO NOVO DE SA\r\n"
                          "RUA DAS FLORES, 10\r\n"
                          "CAMPINAS  -  SP\r\n"
                          "Term:  3\r\n"
                          "15/12/26 - 09:30:05\r\n"
                          + QByteArray(33, '=') + "\r\n"
                          " Valor .:150,50\r\n"
                          "\r\n"
                          " Historico.:TROCO PARA O CAIXA DA FRE\r\n"   // the field took what is kept
                          "\r\n"
                          + QByteArray(33, '=') + "\r\n"
                          "Op.: ANA\r\n";
    // The slip ends with eight blank CRLF lines after the operator line.
    for (int i = 0; i < 8; ++i)
        esperado += "\r\n";
    QCOMPARE(conteudo(amb.raiz() + "/SANGRIA.TXT"), esperado);
}

void TestSangria::historico_aceita_so_o_que_a_sangria_guarda()
{
    Ambiente amb;
    prepara(amb, "Nao Imprimir");
    TFormSangria f;
    f.show();
    auto *historico = static_cast<QLineEdit *>(campo(&f, "Edit3"));
    historico->setFocus();
    QTest::keyClicks(historico, "troco para o caixa da frente");   // 28 characters
    // The 25 the row keeps, and nothing more typed than will be stored.
    QCOMPARE(historico->text(), QString("TROCO PARA O CAIXA DA FRE"));
    // At the 25-character limit, Backspace frees one place, and the "n" typed into it is stored as
    // "N".
    QTest::keyClick(historico, Qt::Key_Backspace);
    QTest::keyClicks(historico, "n");
    QCOMPARE(historico->text(), QString("TROCO PARA O CAIXA DA FRN"));
    preenche(&f, "3", "1", QString());
    const auto l = sangrias();
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].historico, historico->text());
}

void TestSangria::codigo_que_nao_e_1_ou_2_vira_1()
{
    Ambiente amb;
    prepara(amb, "Nao Imprimir");
    TFormSangria f;
    f.show();
    // " 3 " is neither "1" nor "2", so the field is rewritten to "1" before the row is stored with
    // it.
    preenche(&f, "10", " 3 ", "x");
    QCOMPARE(static_cast<QLineEdit *>(campo(&f, "Edit2"))->text(), QString("1"));
    const auto l = sangrias();
    QCOMPARE(l.size(), 1);
    QCOMPARE(l[0].dc, QString("1"));
}

void TestSangria::nao_imprimir_grava_sem_imprimir()
{
    Ambiente amb;
    prepara(amb, "Nao Imprimir");
    TFormSangria f;
    f.show();
    // A comma decimal "25,00" is accepted as well as the point in "150.5".
    preenche(&f, "25,00", "2", "moedas");
    QVERIFY(!f.isVisible());
    QCOMPARE(sangrias().size(), 1);
    QVERIFY(!QFile::exists(amb.raiz() + "/SANGRIA.TXT"));
    QVERIFY(amb.caixas.isEmpty());
}

void TestSangria::valor_vazio_ou_invalido_e_recusado_e_o_form_fica()
{
    Ambiente amb;
    prepara(amb, "Informa porta");
    TFormSangria f;
    f.show();
    preenche(&f, "", "1", "x");
    preenche(&f, "1a", "1", "x");
    // Each refused value shows the same fill-in message, so two attempts give two identical texts,
    // and nothing is stored or printed.
    QCOMPARE(amb.textos(), QStringList({"    erro no preenchimento...   ", "    erro no preenchimento...   "}));
    QVERIFY(f.isVisible());
    QVERIFY(sangrias().isEmpty());
    QVERIFY(!QFile::exists(amb.raiz() + "/SANGRIA.TXT"));

    // Mended, it stores and prints.
    preenche(&f, "5", "1", "x");
    QCOMPARE(sangrias().size(), 1);
    QVERIFY(!f.isVisible());
}

void TestSangria::falha_do_banco_mostra_o_erro_e_o_form_fica()
{
    Ambiente amb;
    prepara(amb, "Informa porta");
    TFormSangria f;
    f.show();
    // Closing the main connection makes the insert fail, while CONTCAIXA is read through ConLocal.
    Logon->Conecta.close();
    preenche(&f, "5", "1", "x");
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].tipo, Mensagens::Tipo::Erro);
    // The database's failure is not the cashier's typing.
    QVERIFY2(!amb.caixas[0].texto.contains("erro no preenchimento"), qPrintable(amb.caixas[0].texto));
    QVERIFY(f.isVisible());
    QVERIFY(!QFile::exists(amb.raiz() + "/SANGRIA.TXT"));
    // The connection is reopened before sangrias() reads, since a query on a closed connection
    // returns no rows and would pass regardless.
    QVERIFY(Logon->Conecta.open());
    QVERIFY(sangrias().isEmpty());
}

void TestSangria::retornar_nao_grava()
{
    Ambiente amb;
    prepara(amb, "Informa porta");
    TFormSangria f;
    f.show();
    static_cast<QLineEdit *>(campo(&f, "Edit1"))->setText("9");
    // BitBtn2 closes the form without storing, even with a value typed.
    static_cast<QPushButton *>(campo(&f, "BitBtn2"))->click();
    QVERIFY(!f.isVisible());
    QVERIFY(sangrias().isEmpty());
}

QTEST_MAIN(TestSangria)
#include "tst_sangria.moc"
