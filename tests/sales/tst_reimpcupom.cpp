// The sale report behind a title or a cheque: the rows of the sale it is handed, its
// captions, and no rows of another sale or of the session's other movements.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Formularios.h"
#include "core/UnitTabela.h"
#include "platform/RelatorioPrevia.h"

#include <QtTest>

class TestReImpCupom : public QObject {
    Q_OBJECT
private slots:
    void relatorio_mostra_so_as_linhas_da_venda_entregue_data();
    void relatorio_mostra_so_as_linhas_da_venda_entregue();
    void nomes_que_nao_foram_lidos_nao_deixam_mostrar_o_cupom_sem_eles();
};

void TestReImpCupom::relatorio_mostra_so_as_linhas_da_venda_entregue_data()
{
    QTest::addColumn<QVariant>("nfiscal");
    QTest::addColumn<QVariant>("cupom");
    QTest::addColumn<bool>("previa");
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<QString>("legenda");
    const QStringList venda{"000001", "ARROZ 5KG"};
    // 10034 as a number finds sale 10034 and is captioned "10034". Given as a string, the caption
    // comes from cupom, here "110034 ". With "A0034" or an empty string and a cupom of "1A0034" or
    // "1", no preview opens and the not-found message shows. A number 0 still opens the preview,
    // and it must not list the number-0 movement.
    QTest::newRow("numero da venda") << QVariant(10034) << QVariant() << true << venda << "10034";
    QTest::newRow("resto do documento em numero") << QVariant("10034") << QVariant("110034 ") << true << venda
                                                  << "110034 ";
    QTest::newRow("resto do documento sem numero") << QVariant("A0034") << QVariant("1A0034") << false << QStringList()
                                                   << QString();
    QTest::newRow("resto do documento vazio") << QVariant(QString("")) << QVariant("1") << false << QStringList()
                                              << QString();
    QTest::newRow("titulo digitado sem venda") << QVariant(0) << QVariant() << true << QStringList() << "0";
}

void TestReImpCupom::relatorio_mostra_so_as_linhas_da_venda_entregue()
{
    QFETCH(QVariant, nfiscal);
    QFETCH(QVariant, cupom);
    QFETCH(bool, previa);
    QFETCH(QStringList, linhas);
    QFETCH(QString, legenda);
    Ambiente amb;
    TTabela tab;
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'ARROZ 5KG')");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (2, '000002', 'FEIJAO PRETO')");
    // Sale 10034 of terminal 1, session 1; a movement of the same session under number 0.
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) "
            "VALUES (1, '000001', '2026-12-14', 2, 20, 10034, 1, 1)");
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) "
            "VALUES (2, '000002', '2026-12-14', 5, 7, 0, 1, 1)");
    QString texto;
    bool mostrou = false;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        mostrou = true;
        texto = static_cast<TelaPrevia *>(w)->documento().texto();
        static_cast<QDialog *>(w)->reject();
    });
    // The cupom key is added only when the row gives one, so an invalid QVariant means the key is
    // absent, not empty.
    QVariantMap valores{{"terminal", 1}, {"caixa", 1}, {"nfiscal", nfiscal}, {"cliente", "MARIA"}};
    if (cupom.isValid())
        valores.insert("cupom", cupom);
    Formularios::Executa("TFormReImpCupom", nullptr, valores);
    QCOMPARE(mostrou, previa);
    // The not-found message is expected exactly when no preview opened.
    QCOMPARE(amb.textos().contains("        Venda Não Localizada         "), !previa);
    if (!previa)
        return;
    for (const QString &l : linhas)
        QVERIFY2(texto.contains(l), qPrintable(texto));
    // The FEIJAO movement shares the session and terminal, so its absence shows the report keeps
    // to the sale's own rows.
    QVERIFY2(!texto.contains("FEIJAO"), qPrintable(texto));
    QVERIFY(!texto.contains("000002"));
    // simplified() collapses the spacing, and the blank after the number stops "Cupom 10034" from
    // matching a longer number.
    QVERIFY2(texto.simplified().contains("Cupom " + legenda.trimmed() + " "), qPrintable(texto));
    QVERIFY(texto.contains("MARIA"));
    // The ledger is no longer filtered once the report closes.
    QVERIFY(!Tabela->TabEstFic.Filtered());
}

// The products' names that could not be read (their column gone): the receipt is not
// shown without them, and the failure is told.
void TestReImpCupom::nomes_que_nao_foram_lidos_nao_deixam_mostrar_o_cupom_sem_eles()
{
    Ambiente amb;
    TTabela tab;
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'ARROZ 5KG')");
    Executa("INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) "
            "VALUES (1, '000001', '2026-12-14', 2, 20, 10034, 1, 1)");
    int mostrou = 0;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        ++mostrou;
        static_cast<QDialog *>(w)->reject();
    });
    const QVariantMap valores{{"terminal", 1}, {"caixa", 1}, {"nfiscal", 10034}, {"cliente", "MARIA"}};
    // The column is renamed after the sale is filed but before the dialog runs, so only the
    // dialog's read of the names can fail.
    Executa("ALTER TABLE PRODUTOS ALTER NOME TO NOME_ANTIGO");
    Formularios::Executa("TFormReImpCupom", nullptr, valores);
    QCOMPARE(mostrou, 0);
    // One box, of type error, and no preview. The failure is not followed by a second message.
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas.first().tipo, Mensagens::Tipo::Erro);
}

QTEST_MAIN(TestReImpCupom)
#include "tst_reimpcupom.moc"
