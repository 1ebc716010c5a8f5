// The stock report dialogs driven by keys: their checks, messages and questions, and
// the document the print button prepares.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "platform/RelatorioPrevia.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestDialogosEstoque : public QObject {
    Q_OBJECT
private slots:
    void datas_erradas_dao_a_mensagem_de_cada_dialogo_data();
    void datas_erradas_dao_a_mensagem_de_cada_dialogo();
    void ficha_completa_o_codigo_com_zeros_e_acha_o_nome();
    void memoria_ja_gravada_pergunta_com_nao_marcado_e_nao_mantem_o_mes();
    void estoque_na_data_fica_aberto_e_mostra_o_grupo_escolhido();
    void lista_de_grupos_comeca_em_todos_com_quatro_digitos();
};

namespace {

void executa(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(Logon->Conecta);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " " + sql));
}

template <typename T> T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QLatin1String(nome));
    if (!c)
        qFatal("no %s", nome);
    return c;
}

void loja()
{
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (2, 'BEBIDAS')");
    executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (10, 'LIMPEZA')");
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES ('000123', 'MILHO', 2, 1, 2)");
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES ('000124', 'SABAO', 10, 1, 3)");
    executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000123', ?, 7)", {QDate(2024, 3, 1)});
    executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000124', ?, 2)", {QDate(2024, 3, 1)});
}

}

void TestDialogosEstoque::datas_erradas_dao_a_mensagem_de_cada_dialogo_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("balancete") << "TFormBalMen" << "      data informada errada...      ";
    QTest::newRow("fornecedor: falta a inicial") << "TFormEstFor" << "  Falta a a data inicial..   ";
    QTest::newRow("memoria: gerar") << "TFormMenGera" << "      data informada errada...      ";
    QTest::newRow("inventario") << "TFormInve" << "   Informar a data      ";
    QTest::newRow("mais vendidos") << "TFormRelSaiABC" << "Erro em uma das datas'31/02/24' não é uma data válida";
    QTest::newRow("entradas") << "TFormEntrada" << "Erro em uma das datas'31/02/24' não é uma data válida";
}

void TestDialogosEstoque::datas_erradas_dao_a_mensagem_de_cada_dialogo()
{
    QFETCH(QString, classe);
    QFETCH(QString, mensagem);
    Ambiente amb;
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    auto *data = f->findChild<QLineEdit *>("MaskEdit1");
    if (!data || classe == "TFormInve")
        data = filho<QLineEdit>(f.get(), "MaskEdit2");
    Digita(data, "31/02/24");
    QPushButton *imprime = nullptr;
    for (auto *b : f->findChildren<QPushButton *>())
        if (b->objectName() == "BitBtn2" || (classe == "TFormInve" && b->objectName() == "BitBtn2"))
            imprime = b;
    QVERIFY(imprime);
    Clica(imprime);
    QVERIFY2(amb.textos().contains(mensagem), qPrintable(amb.textos().join('|')));
    QVERIFY(f->isVisible());
}

void TestDialogosEstoque::ficha_completa_o_codigo_com_zeros_e_acha_o_nome()
{
    Ambiente amb;
    loja();
    auto f = Abre("TFormFicMov");
    QVERIFY(f);
    auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
    Digita(codigo, "123", true);
    QCOMPARE(codigo->text(), QString("000123"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit2")->text(), QString("MILHO"));
    QVERIFY(filho<QLineEdit>(f.get(), "MaskEdit1")->hasFocus());
    codigo->setFocus();
    codigo->clear();
    Digita(codigo, " a12", true);
    QCOMPARE(codigo->text(), QString("A12"));
    QVERIFY(amb.textos().contains("        Produto Nao Localizado          "));
}

void TestDialogosEstoque::memoria_ja_gravada_pergunta_com_nao_marcado_e_nao_mantem_o_mes()
{
    Ambiente amb;
    loja();
    executa("INSERT INTO MEMORIA (MES, CODIGO, ESTOQUE, ENTRADA, SAIDA) VALUES ('202403', 'ANTIGO', 1, 0, 0)");
    auto f = Abre("TFormMenGera");
    QVERIFY(f);
    Digita(filho<QLineEdit>(f.get(), "MaskEdit1"), "01/03/24");
    Digita(filho<QLineEdit>(f.get(), "MaskEdit2"), "31/03/24");
    amb.responde(0);
    Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].texto, QString("Mes ja em memoria, Deseja substituir ?"));
    QCOMPARE(amb.caixas[0].titulo, QString("Confirme"));
    QCOMPARE(amb.caixas[0].padrao, 1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403'").toInt(), 1);
    QVERIFY(f->isVisible());
    amb.responde(1);
    Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    QCOMPARE(Consulta("SELECT LIST(CODIGO) FROM MEMORIA WHERE MES = '202403'").toString(), QString("000123,000124"));
}

void TestDialogosEstoque::estoque_na_data_fica_aberto_e_mostra_o_grupo_escolhido()
{
    Ambiente amb;
    loja();
    auto f = Abre("TFormImpRap");
    QVERIFY(f);
    auto *grupos = filho<QComboBox>(f.get(), "ComboBox1");
    grupos->setCurrentIndex(grupos->findText("0010 - LIMPEZA"));
    QStringList texto;
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        texto = qobject_cast<TelaPrevia *>(w)->documento().texto().split('\n');
        static_cast<QDialog *>(w)->close();
    });
    Clica(filho<QPushButton>(f.get(), "BitBtn1"));
    QVERIFY(f->isVisible());
    QVERIFY(filho<QPushButton>(f.get(), "BitBtn1")->isEnabled());
    const QString junto = texto.join('\n').simplified();
    QVERIFY2(junto.contains("000124 SABAO 2,000 3,00 6,00"), qPrintable(junto));
    QVERIFY2(!junto.contains("MILHO"), qPrintable(junto));
    QVERIFY(!filho<QPushButton>(f.get(), "Button1")->isVisible());
}

void TestDialogosEstoque::lista_de_grupos_comeca_em_todos_com_quatro_digitos()
{
    Ambiente amb;
    loja();
    for (const char *classe : {"TFormImpRap", "TFormBalMen", "TFormBalCen"}) {
        auto f = Abre(classe);
        QVERIFY(f);
        auto *grupos = filho<QComboBox>(f.get(), "ComboBox1");
        QStringList itens;
        for (int i = 0; i < grupos->count(); ++i)
            itens << grupos->itemText(i);
        const QStringList esperado = QString(classe) == "TFormBalMen"
                                         ? QStringList{"000000-Todos", "000002-BEBIDAS", "000010-LIMPEZA"}
                                     : QString(classe) == "TFormBalCen"
                                         ? QStringList{"0000 - Todos", "0002  -  BEBIDAS", "0010  -  LIMPEZA"}
                                         : QStringList{"0000 - Todos", "0002 - BEBIDAS", "0010 - LIMPEZA"};
        QCOMPARE(itens, esperado);
        QCOMPARE(grupos->currentIndex(), 0);
    }
}

QTEST_MAIN(TestDialogosEstoque)
#include "tst_dialogosestoque.moc"
