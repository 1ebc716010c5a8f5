// The stock report dialogs driven by keys: their checks, messages and questions, and
// the document the print button prepares.
#include "Ambiente.h"
#include "AoPintar.h"
#include "Filho.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "products/UnitMenGera.h"
#include "platform/RelatorioPrevia.h"

#include "platform/Pastas.h"

#include <QComboBox>
#include <QProgressBar>
#include <QImage>
#include <QLabel>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

#include <atomic>
#include <thread>

class TestDialogosEstoque : public QObject {
    Q_OBJECT
private slots:
    void datas_erradas_dao_a_mensagem_de_cada_dialogo_data();
    void datas_erradas_dao_a_mensagem_de_cada_dialogo();
    void ficha_completa_o_codigo_com_zeros_e_acha_o_nome();
    void memoria_ja_gravada_pergunta_com_nao_marcado_e_nao_mantem_o_mes();
    void estoque_na_data_fica_aberto_e_mostra_o_grupo_escolhido();
    void lista_de_grupos_comeca_em_todos_com_quatro_digitos();
    void cabecalho_e_o_painel_branco_com_o_logo_data();
    void cabecalho_e_o_painel_branco_com_o_logo();
    void data_vazia_ou_pela_metade_e_citada_com_os_brancos_data();
    void data_vazia_ou_pela_metade_e_citada_com_os_brancos();
    void barra_de_progresso_segue_as_linhas_data();
    void barra_de_progresso_segue_as_linhas();
    void barra_de_leitura_longa_pinta_o_primeiro_passo_e_nunca_fica_presa_data();
    void barra_de_leitura_longa_pinta_o_primeiro_passo_e_nunca_fica_presa();
    void erro_da_apuracao_e_o_texto_do_banco();
    void memoria_gerada_ao_mesmo_tempo_por_outra_estacao_e_recusada_em_portugues_data();
    void memoria_gerada_ao_mesmo_tempo_por_outra_estacao_e_recusada_em_portugues();
};

namespace {

// Runs one statement on the program's connection, binding the values by position in order. A
// failed prepare or exec fails the running test with the database's text (plus the statement, on
// exec) and returns from this helper.
void executa(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(Logon->Conecta);
    QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text() + " " + sql));
}

// The engine's own view, from another attachment: a statement of the program's
// connection with its cursor open (running, or waiting for the next fetch).
bool lendoNoBanco(const OutroTerminal &monitor)
{
    // Only the monitor's own attachment is left out through CURRENT_CONNECTION, so a statement of
    // any other attachment counts. A failed query counts as not reading.
    QSqlQuery q(monitor.db());
    return q.exec("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                  "AND MON$STATE IN (1, 2)")
           && q.next() && q.value(0).toInt() > 0;
}

// Each value the bar takes, and in lidos those it takes while the rows are being read.
void anotaPassos(QProgressBar *barra, const std::function<bool()> &lendo, QList<int> &valores, QList<int> &lidos)
{
    // valores and lidos are captured by reference and must outlive the bar's signals, while lendo
    // is copied. The connection is tied to the bar and ends with it.
    QObject::connect(barra, &QProgressBar::valueChanged, barra, [&valores, &lidos, lendo](int v) {
        valores << v;
        if (lendo())
            lidos << v;
    });
}

void loja()
{
    // Two groups (2 BEBIDAS and 10 LIMPEZA), one product in each with cost 1, and ledger entries
    // of 7 and 2 on 1 March 2024. For example, SABAO's 2 units at 3,00 make 6,00 in the stock
    // report.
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
    // Messages are compared with their own leading and trailing spaces, as the dialogs show them.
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
    // Abre builds the form named by the class. The date field is MaskEdit1, or MaskEdit2 for
    // TFormInve and for forms without MaskEdit1.
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    auto *data = f->findChild<QLineEdit *>("MaskEdit1");
    if (!data || classe == "TFormInve")
        data = filho<QLineEdit>(f.get(), "MaskEdit2");
    // 31/02/24 fills every slot of the mask yet is no real date.
    Digita(data, "31/02/24");
    QPushButton *imprime = nullptr;
    for (auto *b : f->findChildren<QPushButton *>())
        if (b->objectName() == "BitBtn2" || (classe == "TFormInve" && b->objectName() == "BitBtn2"))
            imprime = b;
    QVERIFY(imprime);
    Clica(imprime);
    // The shown texts are joined with | in the failure output so they can be read.
    QVERIFY2(amb.textos().contains(mensagem), qPrintable(amb.textos().join('|')));
    // The dialog stays open after the error, so the date can be corrected.
    QVERIFY(f->isVisible());
}

void TestDialogosEstoque::ficha_completa_o_codigo_com_zeros_e_acha_o_nome()
{
    Ambiente amb;
    loja();
    auto f = Abre("TFormFicMov");
    QVERIFY(f);
    auto *codigo = filho<QLineEdit>(f.get(), "Edit1");
    // Three digits are padded with zeros to six and the name of 000123 is filled in; focus then
    // passes to the first date.
    Digita(codigo, "123", true);
    QCOMPARE(codigo->text(), QString("000123"));
    QCOMPARE(filho<QLineEdit>(f.get(), "Edit2")->text(), QString("MILHO"));
    QVERIFY(filho<QLineEdit>(f.get(), "MaskEdit1")->hasFocus());
    codigo->setFocus();
    codigo->clear();
    // A code with a leading space and a letter comes back trimmed and upper-cased, without zeros,
    // and is reported as not found.
    Digita(codigo, " a12", true);
    QCOMPARE(codigo->text(), QString("A12"));
    QVERIFY(amb.textos().contains("        Produto Nao Localizado          "));
}

void TestDialogosEstoque::memoria_ja_gravada_pergunta_com_nao_marcado_e_nao_mantem_o_mes()
{
    Ambiente amb;
    loja();
    // An old row for 202403 makes the month count as stored, so Gerar must ask before replacing
    // it.
    executa("INSERT INTO MEMORIA (MES, CODIGO, ESTOQUE, ENTRADA, SAIDA) VALUES ('202403', 'ANTIGO', 1, 0, 0)");
    auto f = Abre("TFormMenGera");
    QVERIFY(f);
    Digita(filho<QLineEdit>(f.get(), "MaskEdit1"), "01/03/24");
    Digita(filho<QLineEdit>(f.get(), "MaskEdit2"), "31/03/24");
    // Answering 0 first: the only box is the replace question, titled Confirme with padrao 1, and
    // the month's single row is kept.
    amb.responde(0);
    Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    QCOMPARE(amb.caixas.size(), 1);
    QCOMPARE(amb.caixas[0].texto, QString("Mes ja em memoria, Deseja substituir ?"));
    QCOMPARE(amb.caixas[0].titulo, QString("Confirme"));
    QCOMPARE(amb.caixas[0].padrao, 1);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403'").toInt(), 1);
    QVERIFY(f->isVisible());
    // Answering 1 rebuilds the month from loja's two products, listed by code.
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
    // Only group 10 is chosen, so the preview lists SABAO (2 units at 3,00, totalling 6,00) and no
    // MILHO.
    grupos->setCurrentIndex(grupos->findText("0010 - LIMPEZA"));
    QStringList texto;
    // The preview's document text is captured and the dialog is then closed.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        texto = qobject_cast<TelaPrevia *>(w)->documento().texto().split('\n');
        static_cast<QDialog *>(w)->close();
    });
    Clica(filho<QPushButton>(f.get(), "BitBtn1"));
    // After printing the form stays open, its button is enabled again and Button1 is hidden.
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

void TestDialogosEstoque::cabecalho_e_o_painel_branco_com_o_logo_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("titulos da nota") << "TFormTPagar" << "FormTPagar";
    QTest::newRow("correcao do razao") << "TFormAltLan2" << "Altera Lancamento";
    QTest::newRow("estoque por fornecedor") << "TFormEstFor" << "Estoque por Fornecedor";
}

void TestDialogosEstoque::cabecalho_e_o_painel_branco_com_o_logo()
{
    QFETCH(QString, classe);
    QFETCH(QString, titulo);
    Ambiente amb;
    // A dark blue 120x60 JPEG is saved in the images folder, and the ini names it by a Windows
    // path. The test expects the logo label to hold a pixmap.
    QImage img(120, 60, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QVERIFY(img.save(Pastas::Imagens() + "/TempLogo.jpg", "JPEG"));
    amb.gravaDados("templogo.ini", {"C:\\Quintor\\Fkesa\\imagens\\TempLogo.jpg"});
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    QCOMPARE(f->windowTitle(), titulo);
    auto *painel = filho<QWidget>(f.get(), "Panel1");
    // The header panel is white, and its labels carry no text, only the picture.
    QCOMPARE(painel->palette().color(QPalette::Window), QColor(Qt::white));
    auto *logo = filho<QLabel>(painel, "Image1");
    QVERIFY(!logo->pixmap().isNull());
    QVERIFY(logo->isVisible());
    // Only the logo: no caption of the program's own making.
    for (auto *l : painel->findChildren<QLabel *>())
        QCOMPARE(l->text(), QString());
    // No label anywhere on the form repeats these captions; the title appears only in the window
    // title.
    for (auto *l : f->findChildren<QLabel *>())
        QVERIFY2(l->text() != "Titulos a pagar da nota" && l->text() != "Altera Lancamento", qPrintable(l->text()));
}

void TestDialogosEstoque::data_vazia_ou_pela_metade_e_citada_com_os_brancos_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("inicio");   // typed into MaskEdit1 ("-": left as it is)
    QTest::addColumn<QString>("fim");      // typed into MaskEdit2 ("-": left as it is)
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("mensagem");
    const QString datas = "Erro em uma das datas";
    // Blank or half-typed dates are quoted with the mask's blanks; for example, 120 gives '12/0 /
    // '. Some forms put "Erro em uma das datas" before the text, but TFormImpRap and TFormMenImp
    // do not.
    QTest::newRow("entradas: inicio vazio") << "TFormEntrada" << "" << "310324" << "BitBtn2"
                                            << datas + "'  /  /  ' não é uma data válida";
    QTest::newRow("saidas: inicio pela metade") << "TFormRelSai" << "120" << "310324" << "BitBtn2"
                                                << datas + "'12/0 /  ' não é uma data válida";
    QTest::newRow("ficha: inicio vazio") << "TFormFicMov" << "" << "310324" << "BitBtn2"
                                         << datas + "'  /  /  ' não é uma data válida";
    QTest::newRow("mais vendidos: fim vazio") << "TFormRelSaiABC" << "010324" << "" << "BitBtn2"
                                              << datas + "'  /  /  ' não é uma data válida";
    // For TFormImpRap MaskEdit1 is left as it is and only MaskEdit2 is cleared.
    QTest::newRow("estoque na data vazia") << "TFormImpRap" << "-" << "" << "BitBtn1"
                                           << "'  /  /  ' não é uma data válida";
    QTest::newRow("memoria: fim pela metade") << "TFormMenImp" << "010324" << "3103" << "BitBtn2"
                                              << "'31/03/  ' não é uma data válida";
}

void TestDialogosEstoque::data_vazia_ou_pela_metade_e_citada_com_os_brancos()
{
    QFETCH(QString, classe);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, botao);
    QFETCH(QString, mensagem);
    Ambiente amb;
    loja();
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    // Each field is cleared and typed from its first slot, and is skipped when the row holds "-".
    for (auto [nome, texto] : {std::pair{"MaskEdit1", inicio}, {"MaskEdit2", fim}}) {
        if (texto == "-")
            continue;
        auto *campo = filho<QLineEdit>(f.get(), nome);
        campo->setFocus();
        campo->selectAll();
        Tecla(campo, Qt::Key_Delete);
        campo->setCursorPosition(0);
        Digita(campo, texto);
    }
    Clica(filho<QPushButton>(f.get(), botao.toLatin1().constData()));
    // Exactly one message is shown, and the form stays open.
    QCOMPARE(amb.textos(), QStringList{mensagem});
    QVERIFY(f->isVisible());
}

void TestDialogosEstoque::barra_de_progresso_segue_as_linhas_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("campos");   // "component=text" typed in order
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("previa");
    QTest::addColumn<QString>("prepara");      // a statement that gives the report its rows
    // The period is 1 to 31 March 2024, which covers loja's rows and those added by the test.
    const QStringList marco{"MaskEdit1=010324", "MaskEdit2=310324"};
    QTest::newRow("balancete") << "TFormBalMen" << marco << "BitBtn2" << true << QString();
    QTest::newRow("estoque por fornecedor") << "TFormEstFor" << marco << "BitBtn2" << true << QString();
    QTest::newRow("validade") << "TFormDatValid" << marco << "BitBtn1" << true << QString();
    QTest::newRow("inventario") << "TFormInve" << QStringList{"MaskEdit2=310324"} << "BitBtn2" << true << QString();
    QTest::newRow("memoria: gerar") << "TFormMenGera" << marco << "BitBtn2" << false << QString();
    QTest::newRow("estoque na data") << "TFormImpRap" << QStringList{"MaskEdit2=310324"} << "BitBtn1" << true
                                     << QString();
    QTest::newRow("estoque minimo") << "TFormEstMin" << QStringList{} << "BitBtn2" << true << QString();
    // Reports on exits or cashiers need ledger rows with SAIDA and VALOR, or CAIXA, set
    // beforehand.
    QTest::newRow("mais vendidos") << "TFormRelSaiABC" << marco << "BitBtn2" << true
                                   << "UPDATE ESTFIC SET SAIDA = 1, VALOR = 2";
    QTest::newRow("saidas por caixa") << "TFormBalCen" << QStringList{"Edit1=1", "Edit2=1"} << "BitBtn2" << true
                                      << "UPDATE ESTFIC SET CAIXA = 1";
}

// Three rows: the bar goes 50, then 100, as each row is fetched from the statement that
// is still open, and it is painted at each step, not moved once the reading is over.
void TestDialogosEstoque::barra_de_progresso_segue_as_linhas()
{
    QFETCH(QString, classe);
    QFETCH(QStringList, campos);
    QFETCH(QString, botao);
    QFETCH(bool, previa);
    QFETCH(QString, prepara);
    Ambiente amb;
    loja();
    // A third product in group 2 with an entry on 2 March, plus a validity date inside the period
    // for every product.
    executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES ('000125', 'FUBA', 2, 1, 2)");
    executa("INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES ('000125', ?, 4)", {QDate(2024, 3, 2)});
    executa("UPDATE PRODUTOS SET VALIDADE = ?", {QDate(2024, 3, 20)});
    if (!prepara.isEmpty())
        executa(prepara);
    // A separate attachment used to watch the program's statements from outside.
    OutroTerminal monitor(Logon->Conecta);
    QVERIFY(monitor.aberto());
    const auto lendo = [&] { return lendoNoBanco(monitor); };
    auto f = Abre(classe.toLatin1().constData());
    QVERIFY(f);
    auto *barra = filho<QProgressBar>(f.get(), "ProgressBar1");
    QList<int> valores, lidos, pintados;
    anotaPassos(barra, lendo, valores, lidos);
    // Each bar value is recorded once, and only when it is painted while a statement is still
    // reading.
    AoPintar pintura([&] {
        if (!pintados.contains(barra->value()) && lendo())
            pintados << barra->value();
    });
    pintura.observa(barra);
    for (const QString &c : campos) {
        auto *campo = filho<QLineEdit>(f.get(), c.section('=', 0, 0).toLatin1().constData());
        campo->setFocus();
        campo->selectAll();
        Tecla(campo, Qt::Key_Delete);
        campo->setCursorPosition(0);
        Digita(campo, c.section('=', 1));
    }
    bool viu = false;
    // Forms that preview get their TelaPrevia rejected as soon as it opens; TFormMenGera shows
    // none.
    if (previa)
        AoAbrir("TelaPrevia", [&](QWidget *w) {
            viu = true;
            static_cast<QDialog *>(w)->reject();
        });
    Clica(filho<QPushButton>(f.get(), botao.toLatin1().constData()));
    // Paint watching stops once the report is done, so later repaints do not count.
    barra->removeEventFilter(&pintura);
    QVERIFY(!lendo());   // once the report is made nothing is being read
    QCOMPARE(viu, previa);
    QCOMPARE(amb.textos(), QStringList());
    QCOMPARE(valores, (QList<int>{50, 100}));
    // lidos equal to valores means every step came while the statement was open. pintados equal to
    // valores means each step was also painted at that time.
    QCOMPARE(lidos, valores);
    QCOMPARE(pintados, valores);
}

void TestDialogosEstoque::barra_de_leitura_longa_pinta_o_primeiro_passo_e_nunca_fica_presa_data()
{
    QTest::addColumn<int>("comFicha");   // of the 300 products added, those with a ledger row
    QTest::newRow("todos na ficha: a barra chega ao fim") << 300;
    QTest::newRow("metade na ficha: a barra para no meio") << 150;
}

// The stock at a date over 302 products: the bar takes each percentage as its row is
// fetched, is painted at its first step while reading, at its end when it gets there
// (between them at most once a screen frame), and a step held for the next frame is
// never left unpainted: the bar paints again once the read is over.
void TestDialogosEstoque::barra_de_leitura_longa_pinta_o_primeiro_passo_e_nunca_fica_presa()
{
    QFETCH(int, comFicha);
    Ambiente amb;
    loja();
    // Adds 300 products, codes 000501 to 000800 in group 2, and a ledger row on 2 March for the
    // first N of them. With loja's two, that makes 302 products.
    executa("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 1; DECLARE C VARCHAR(6); BEGIN "
            "WHILE (I <= 300) DO BEGIN C = LPAD(I + 500, 6, '0'); "
            "INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, CUSTO, VALOR) VALUES (:C, 'ITEM ' || :I, 2, 1, 2); "
            "IF (I <= N) THEN INSERT INTO ESTFIC (CODIGO, DATA, ENTRADA) VALUES (:C, '2024-03-02', 1); "
            "I = I + 1; END END",
            {comFicha});
    OutroTerminal monitor(Logon->Conecta);
    QVERIFY(monitor.aberto());
    const auto lendo = [&] { return lendoNoBanco(monitor); };
    auto f = Abre("TFormImpRap");
    QVERIFY(f);
    auto *barra = filho<QProgressBar>(f.get(), "ProgressBar1");
    QList<int> valores, lidos, pintados;
    anotaPassos(barra, lendo, valores, lidos);
    bool pintouDepois = false;
    // A paint during the read records the value shown; a paint after the read sets pintouDepois.
    AoPintar pintura([&] {
        if (lendo())
            pintados << barra->value();
        else
            pintouDepois = true;
    });
    pintura.observa(barra);
    auto *data = filho<QLineEdit>(f.get(), "MaskEdit2");
    data->setFocus();
    data->selectAll();
    Tecla(data, Qt::Key_Delete);
    data->setCursorPosition(0);
    Digita(data, "310324");
    bool podiaPintar = false;
    // Runs when the preview opens, after the read. It waits until the bar's updates are enabled
    // again, then rejects the preview.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        // the read is over: with the window's events the bar paints again
        podiaPintar = QTest::qWaitFor([&] { return barra->updatesEnabled(); });
        static_cast<QDialog *>(w)->reject();
    });
    Clica(filho<QPushButton>(f.get(), "BitBtn1"));
    QCOMPARE(amb.textos(), QStringList());
    QVERIFY(!valores.isEmpty());
    QCOMPARE(lidos, valores);
    // The bar moves one percent at a time, with no jump and no repeat.
    for (qsizetype i = 1; i < valores.size(); ++i)
        QCOMPARE(valores.at(i), valores.at(i - 1) + 1);
    // The bar ends at 100 when every product has a ledger row and at 50 when half of them do.
    QCOMPARE(valores.last(), comFicha == 300 ? 100 : 50);
    QVERIFY(!pintados.isEmpty());
    // The first step was painted while still reading; when all rows are read, the last step was
    // painted too.
    QCOMPARE(pintados.first(), valores.first());
    if (comFicha == 300)
        QCOMPARE(pintados.last(), 100);
    QVERIFY(podiaPintar);
    // A fresh update must paint outside the read, so the bar has not been left with updates off,
    // and its value stays at the last step.
    pintouDepois = false;
    barra->update();
    QTRY_VERIFY(pintouDepois);
    QCOMPARE(barra->value(), valores.last());
}

// The database's own text, without a heading of another report.
void TestDialogosEstoque::erro_da_apuracao_e_o_texto_do_banco()
{
    Ambiente amb;
    loja();
    // Dropping the HISTORICO column makes the apuração fail in the database.
    executa("ALTER TABLE ESTFIC DROP HISTORICO");
    auto f = Abre("TFormApura");
    QVERIFY(f);
    Digita(filho<QLineEdit>(f.get(), "MaskEdit1"), "010324");
    Digita(filho<QLineEdit>(f.get(), "MaskEdit2"), "310324");
    Clica(filho<QPushButton>(f.get(), "BitBtn1"));
    QCOMPARE(amb.textos().size(), 1);
    const QString texto = amb.textos().first();
    // The single message carries the database's text naming the column, with no other report's
    // heading.
    QVERIFY2(texto.contains("HISTORICO") && !texto.contains("Erro no relatório"), qPrintable(texto));
    QVERIFY(f->isVisible());
}

namespace {

// Another station's "Gerar" of March 2024, from 02/03/24, under way on its own attachment
// in a thread: the writer run inside a transaction held open until another
// attachment's write on the month runs (and waits for it), or the form has answered.
class OutraGeracao {
public:
    // Copies the main connection's file, user and options so the thread opens its own attachments
    // with them. The thread is started only after every other member is set.
    OutraGeracao(const QSqlDatabase &principal, const std::atomic<bool> &respondida)
        : m_respondida(respondida), m_arquivo(principal.databaseName()), m_usuario(principal.userName()),
          m_opcoes(principal.connectOptions())
    {
        m_fio = std::thread([this] { roda(); });
    }
    // Joins the thread, so the object cannot go out of scope while its thread still runs.
    ~OutraGeracao() { espera(); }
    void espera()
    {
        if (m_fio.joinable())
            m_fio.join();
    }
    bool aberta() const { return m_aberta; }
    bool terminou() const { return m_terminou; }
    // m_erro is only returned once m_terminou is set, after the thread's last write to it; before
    // that the result is empty.
    QString erro() const { return m_terminou ? m_erro : QString(); }

private:
    QSqlDatabase conecta(const QString &nome)
    {
        // Each thread connection has its own name, and only the first error met is kept.
        QSqlDatabase c = QSqlDatabase::addDatabase("QIBASE", nome);
        c.setDatabaseName(m_arquivo);
        c.setUserName(m_usuario);
        c.setConnectOptions(m_opcoes);
        if (!c.open() && m_erro.isEmpty())
            m_erro = c.lastError().text();
        return c;
    }
    void roda()
    {
        {
            // c writes the month while olho polls the monitoring tables from a separate attachment
            // during c's open transaction.
            QSqlDatabase c = conecta("OutraGeracao"), olho = conecta("OlhoDaGeracao");
            qlonglong propria = 0;   // the attachment of this station
            {
                QSqlQuery eu(c);
                // propria is c's attachment id; the watch leaves it out together with olho's own.
                if (c.isOpen() && eu.exec("SELECT CURRENT_CONNECTION FROM RDB$DATABASE") && eu.next())
                    propria = eu.value(0).toLongLong();
                else if (m_erro.isEmpty())
                    m_erro = eu.lastError().text();
            }
            if (propria && olho.isOpen()) {
                Transacao t(c);
                // The month is built from 2 March inside an open transaction, so the 1 March
                // entries count as opening stock.
                m_erro = GeraMemoria(c, QDate(2024, 3, 2), QDate(2024, 3, 31), "202403");
                m_aberta = m_erro.isEmpty();
                // Polls without pause until another attachment has a running non-SELECT statement
                // mentioning MEMORIA, or until the test sets respondida.
                while (m_aberta && !m_respondida) {
                    QSqlQuery m(olho);
                    m.prepare("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE = 1 AND MON$SQL_TEXT "
                              "CONTAINING 'MEMORIA' AND MON$SQL_TEXT NOT STARTING WITH 'SELECT' "
                              "AND MON$ATTACHMENT_ID NOT IN (CURRENT_CONNECTION, ?)");
                    m.addBindValue(propria);
                    if (m.exec() && m.next() && m.value(0).toInt() > 0)
                        break;
                }
                // Commits once the loop ends; a failed commit keeps Transacao's error text.
                if (m_aberta && !t.commit())
                    m_erro = t.erro();
            }
            c.close();
            olho.close();
        }
        // The connection objects lived in the inner block, so no copy of them remains when their
        // names are removed.
        QSqlDatabase::removeDatabase("OutraGeracao");
        QSqlDatabase::removeDatabase("OlhoDaGeracao");
        // Set last, after every write to m_erro.
        m_terminou = true;
    }

    const std::atomic<bool> &m_respondida;
    QString m_arquivo, m_usuario, m_opcoes;
    std::atomic<bool> m_aberta = false, m_terminou = false;
    QString m_erro;
    std::thread m_fio;
};

// The month's rows, "code:opening:entries:exits" in code order.
QString linhasDoMes()
{
    // Rows are joined by ';' in code order; for example, 000123:7:0:0 means opening stock 7 and no
    // movement.
    return Consulta("SELECT LIST(CODIGO || ':' || CAST(ESTOQUE AS INTEGER) || ':' || CAST(ENTRADA AS INTEGER) || ':' "
                    "|| CAST(SAIDA AS INTEGER), ';') FROM (SELECT CODIGO, ESTOQUE, ENTRADA, SAIDA FROM MEMORIA "
                    "WHERE MES = '202403' ORDER BY CODIGO)")
        .toString();
}

}

void TestDialogosEstoque::memoria_gerada_ao_mesmo_tempo_por_outra_estacao_e_recusada_em_portugues_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<bool>("pergunta");
    // With no stored rows the form asks nothing, so only the refusal box appears; with rows it
    // asks first.
    QTest::newRow("mes ainda nao gravado") << QString() << false;
    QTest::newRow("mes gravado pelo programa") << "programa" << true;
    QTest::newRow("mes gravado antes da reserva do mes") << "antigo" << true;
}

// Another station stores the month while this one asks for it too: the other's run
// stands whole, this one is refused in the program's words and writes nothing.
void TestDialogosEstoque::memoria_gerada_ao_mesmo_tempo_por_outra_estacao_e_recusada_em_portugues()
{
    QFETCH(QString, antes);
    QFETCH(bool, pergunta);
    Ambiente amb;
    loja();
    // In the programa case the month is made from 1 February; in the antigo case it gets a lone
    // row for 202403.
    if (antes == "programa")
        QCOMPARE(GeraMemoria(Logon->Conecta, QDate(2024, 2, 1), QDate(2024, 3, 31), "202403"), QString());
    else if (antes == "antigo")
        executa("INSERT INTO MEMORIA (MES, CODIGO, ESTOQUE, ENTRADA, SAIDA) VALUES ('202403', 'ANTIGO', 1, 0, 0)");
    QCOMPARE(Consulta("SELECT COUNT(*) FROM MEMORIA WHERE MES = '202403'").toInt() > 0, pergunta);
    auto f = Abre("TFormMenGera");
    QVERIFY(f);
    Digita(filho<QLineEdit>(f.get(), "MaskEdit1"), "01/03/24");
    Digita(filho<QLineEdit>(f.get(), "MaskEdit2"), "31/03/24");
    std::atomic<bool> respondida = false;
    QList<Mensagens::Caixa> caixas;
    // Every box is recorded and answered 1. Any box other than a confirmation tells the other
    // station's thread to stop waiting and commit.
    Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
        caixas << c;
        if (c.tipo != Mensagens::Tipo::Confirmacao)
            respondida = true;
        return 1;   // Yes to replacing the month
    });
    // The other station starts here. The test waits until its transaction holds the month open, or
    // until it has failed.
    OutraGeracao outra(Logon->Conecta, respondida);
    QVERIFY(QTest::qWaitFor([&] { return outra.aberta() || outra.terminou(); }, 60000));
    QVERIFY2(outra.aberta(), qPrintable(outra.erro()));
    Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    // Set again after the click so the thread leaves its loop even if no other box appeared.
    respondida = true;
    outra.espera();
    QVERIFY2(outra.erro().isEmpty(), qPrintable(outra.erro()));
    QCOMPARE(caixas.size(), pergunta ? 2 : 1);
    if (pergunta)
        QCOMPARE(caixas.first().texto, QString("Mes ja em memoria, Deseja substituir ?"));
    // The last box is an error carrying the refusal text, and the form stays open.
    QCOMPARE(int(caixas.last().tipo), int(Mensagens::Tipo::Erro));
    QCOMPARE(caixas.last().texto, QString("Outra estação está gravando a memória deste mês ao mesmo tempo: nada foi "
                                          "gravado. Tente de novo."));
    QVERIFY(f->isVisible());
    // The other station's run from 2 March stands. The 1 March entries 7 and 2 became opening
    // stock, and earlier rows of the month, such as ANTIGO, are gone.
    QCOMPARE(linhasDoMes(), QString("000123:7:0:0;000124:2:0:0"));
    // Once the other run is done, the month is made again here.
    caixas.clear();
    // Run again from 1 March, the month now exists, so there is one question. The same entries are
    // now counted as March entries, giving 000123:0:7:0.
    Clica(filho<QPushButton>(f.get(), "BitBtn2"));
    QCOMPARE(caixas.size(), 1);
    QCOMPARE(caixas.first().texto, QString("Mes ja em memoria, Deseja substituir ?"));
    QCOMPARE(linhasDoMes(), QString("000123:0:7:0;000124:0:2:0"));
}

QTEST_MAIN(TestDialogosEstoque)
#include "tst_dialogosestoque.moc"
