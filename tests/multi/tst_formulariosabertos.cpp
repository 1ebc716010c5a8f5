// Forms left open while the server is killed and started again: the groups register, the
// supplier list's report dialog and the sale screen of this process, on the shop's
// server. Each works again at its first try after the server is back, without being
// closed and opened again, and no box on the way starts in English.
#include "Ambiente.h"
#include "Apoio.h"
#include "Filho.h"
#include "Loja.h"
#include "MostraFatura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/RelatorioPrevia.h"
#include "products/UnitRelFor.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "products/UnitTipos.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"
#include "sales/UnitSangria.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

bool executa(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return false;
}

// The boxes shown from the index on that start with the engine's or a driver's English.
QStringList emIngles(const Ambiente &amb, qsizetype desde = 0)
{
    QStringList achados;
    for (const QString &t : amb.textos().mid(desde))
        if (Loja::EmIngles(t))
            achados << t;
    return achados;
}

} // namespace

class TestFormulariosAbertos : public QObject {
    Q_OBJECT
private slots:
    void formularios_abertos_voltam_a_gravar_e_ler_quando_o_servidor_volta();
    void sangria_grava_na_primeira_tentativa_depois_que_o_servidor_volta_aberta_ou_reaberta();
};

void TestFormulariosAbertos::formularios_abertos_voltam_a_gravar_e_ler_quando_o_servidor_volta()
{
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    for (const char *sql : {"INSERT INTO TIPOS (CODIGO, NOME) VALUES (1, 'BEBIDAS')",
                            "INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'LIMPEZA')",
                            "INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (1, 'ZETA FERRAGENS', 'SANTOS')",
                            "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
                            "VALUES ('ABC', 'PRODUTO ABC', 2.5, 0, 0, 'UN', 'N')"})
        QVERIFY(executa(loja.principal(), QString::fromLatin1(sql)));
    loja.fecha();

    // This process as terminal 1 of the shop: its connections go through the server.
    const QString raiz = loja.criaTerminal(1);
    Ambiente amb(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(amb.logon()->DataModuleCreate());
    QVERIFY(Logon->Conecta.isOpen());
    TTabela tabela(amb.logon());
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    Sessao.OperadorMaster = "N";
    QVERIFY(AbreCaixa(tabela, QDate::currentDate(), 0, "JOAO").erro.isEmpty());
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();

    TFormTipos grupos;
    TFormRelFor relatorio;
    relatorio.show();
    grupos.show();
    TFormFatura venda;
    MostraFatura(venda);
    auto *codigo = filho<QLineEdit>(&venda, "Edit1");
    auto *nome = filho<QLabel>(&venda, "Label18");
    QCOMPARE(grupos.Edit1->text(), QString("000001"));
    QVERIFY(amb.textos().isEmpty());

    loja.servidor().mata();

    // While the server is away the register says so in its own words and proposes no code.
    Ativa(&grupos);
    Clica(grupos.SpeedButton1);
    QCOMPARE(amb.textos().size(), 1);
    QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados"),
             qPrintable(amb.textos().first()));
    QVERIFY2(grupos.Edit1->text() != "000001", qPrintable(grupos.Edit1->text()));
    grupos.Edit1->setText("3");
    grupos.Edit2->setText("LATICINIOS");
    Clica(grupos.BitBtn1);
    QCOMPARE(amb.textos().size(), 2);
    QVERIFY2(amb.textos().last().startsWith("Sem comunicação com o servidor do banco de dados"),
             qPrintable(amb.textos().last()));

    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    const qsizetype antes = amb.textos().size();

    // The register: "Novo" proposes the next code and "Confirme" saves the group.
    Clica(grupos.SpeedButton1);
    QCOMPARE(amb.textos().mid(antes), QStringList());
    QCOMPARE(grupos.Edit1->text(), QString("000003"));
    Digita(grupos.Edit2, "frios");
    Clica(grupos.BitBtn1);
    QCOMPARE(amb.textos().mid(antes), QStringList());

    // The report dialog reads the suppliers into its preview.
    bool viu = false;
    AoAbrir("TelaPrevia", [&viu](QWidget *w) {
        viu = true;
        w->close();
    });
    Ativa(&relatorio);
    Clica(relatorio.BitBtn2);
    QTRY_VERIFY_WITH_TIMEOUT(viu, EsperaMaxima);
    QCOMPARE(amb.textos().mid(antes), QStringList());

    // The sale screen finds its product.
    Ativa(&venda);
    codigo->setFocus();
    QTRY_VERIFY(codigo->hasFocus());
    Digita(codigo, "ABC", true);
    QTRY_COMPARE_WITH_TIMEOUT(nome->text(), QString("PRODUTO ABC"), EsperaMaxima);
    QCOMPARE(amb.textos().mid(antes), QStringList());

    const QStringList ingles = emIngles(amb);
    QVERIFY2(ingles.isEmpty(), qPrintable(ingles.join("\n")));
    QVERIFY(loja.reabre());
    QSqlQuery q(loja.principal());
    QVERIFY(q.exec("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO"));
    QStringList gravados;
    while (q.next())
        gravados << q.value(0).toString() + " " + q.value(1).toString();
    QCOMPARE(gravados, QStringList({"1 BEBIDAS", "2 LIMPEZA", "3 FRIOS"}));
    venda.reject();
}

namespace {

// The withdrawal form's fields typed as the cashier does, then "Confirmar".
void sangria(TFormSangria &f, const QString &valor, const QString &historico)
{
    Ativa(&f);
    auto *valorEd = filho<QLineEdit>(&f, "Edit1");
    valorEd->clear();
    Digita(valorEd, valor);
    auto *historicoEd = filho<QLineEdit>(&f, "Edit3");
    historicoEd->clear();
    Digita(historicoEd, historico);
    Clica(filho<QPushButton>(&f, "BitBtn1"));
}

QStringList sangrias(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    QStringList r;
    if (!q.exec("SELECT HISTORICO FROM SANGRIA ORDER BY ID"))
        return {q.lastError().text()};
    while (q.next())
        r << q.value(0).toString();
    return r;
}

} // namespace

// The withdrawal runs no statement of its own: left open while the server is killed and
// started again, or closed and opened again after, its first "Confirmar" stores the row.
void TestFormulariosAbertos::sangria_grava_na_primeira_tentativa_depois_que_o_servidor_volta_aberta_ou_reaberta()
{
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    loja.fecha();
    const QString raiz = loja.criaTerminal(1);
    Ambiente amb(false);
    qputenv("MERCAVO_RAIZ", raiz.toLocal8Bit());
    QVERIFY(amb.logon()->DataModuleCreate());
    QStringList cupom(16);
    cupom[9] = "Nao Imprimir";
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoDados("Cupom.INI"), cupom));
    TTabela tabela(amb.logon());
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    QVERIFY(AbreCaixa(tabela, QDate::currentDate(), 0, "JOAO").erro.isEmpty());
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();

    // Left open: one try while the server is away, refused in the program's words.
    {
        TFormSangria f;
        f.show();
        loja.servidor().mata();
        sangria(f, "10", "fora");
        QCOMPARE(amb.textos().size(), 1);
        QVERIFY2(amb.textos().first().startsWith("Sem comunicação com o servidor do banco de dados: a sangria não foi "
                                                 "gravada"),
                 qPrintable(amb.textos().first()));
        QVERIFY(f.isVisible());
        QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
        sangria(f, "10", "aberta");
        QCOMPARE(amb.textos().mid(1), QStringList());
        QVERIFY(!f.isVisible());
    }
    // Closed and opened again after a loss nothing met: the first try stores it too.
    loja.servidor().mata();
    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    {
        TFormSangria f;
        f.show();
        sangria(f, "5", "reaberta");
        QCOMPARE(amb.textos().mid(1).join("|"), QString());
        QVERIFY(!f.isVisible());
    }
    const QStringList ingles = emIngles(amb);
    QVERIFY2(ingles.isEmpty(), qPrintable(ingles.join("\n")));
    QVERIFY(loja.reabre());
    QCOMPARE(sangrias(loja.principal()), QStringList({"ABERTA", "REABERTA"}));
}

QTEST_MAIN(TestFormulariosAbertos)
#include "tst_formulariosabertos.moc"
