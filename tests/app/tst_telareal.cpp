// The cashier's road on a real X display under a window manager: a private Xvfb with
// openbox, the xcb platform, the real forms. Focus and activation come from the window
// manager here, as in the shop, so what the offscreen runs cannot see shows up.
#include "Ambiente.h"
#include "TelaVirtual.h"
#include "Apoio.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "products/UnitLcProd.h"
#include "core/UnitTabela.h"
#include "sales/SessaoCaixa.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {

TelaVirtual *tela = nullptr;

template <class T> T *filho(QWidget *w, const char *nome)
{
    T *c = w->findChild<T *>(QLatin1String(nome));
    if (!c)
        qFatal("widget %s missing", nome);
    return c;
}

} // namespace

class TestTelaReal : public QObject {
    Q_OBJECT
private slots:
    void estrada_do_caixa_do_login_ao_fechamento();
};

void TestTelaReal::estrada_do_caixa_do_login_ao_fechamento()
{
    QVERIFY2(tela, "sem tela");
    Ambiente amb;
    TTabela tabela(amb.logon());
    Sessao.NumTerminal = 1;
    // Sale screen only, leaving it without a password.
    CriaUsuario("CAIXA", "7", "N", 1 | 2 | 4 | 1024);
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, VALOR1, VALOR2, UNIDADE, BALANCA) "
            "VALUES ('000012', 'CAFE TORRADO', 5, 0, 0, 'UN', 'N')");
    AbreCaixa(tabela, QDate::currentDate(), 0, "CAIXA");
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();

    // Login.
    AoAbrir("TFormProtecao", [](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        Digita(f->EditNome, "caixa", true);
        Digita(f->EditSenha, "7", true);
        if (f->isVisible())
            f->Image2->click();
    }, 20000);
    {
        TFormProtecao login;
        QCOMPARE(login.exec(), int(QDialog::Accepted));
    }
    QCOMPARE(LoginNome, QString("CAIXA"));

    bool percorreu = false;
    QSize tamanho;
    AoAbrir("TFormFatura", [&](QWidget *w) {
        auto fim = qScopeGuard([w] { static_cast<QDialog *>(w)->done(0); });
        QVERIFY(QTest::qWaitForWindowActive(w, 10000));
        auto *e1 = filho<QLineEdit>(w, "Edit1");
        auto *e2 = filho<QLineEdit>(w, "Edit2");
        auto *e3 = filho<QLineEdit>(w, "Edit3");
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), 10000);

        // Maximised from the first showing, the list in a fixed-pitch face.
        QTRY_VERIFY_WITH_TIMEOUT(w->isMaximized(), 10000);
        const QRect area = w->screen()->availableGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(w->frameGeometry().width() >= area.width() - 2, 10000);
        QVERIFY(QFontInfo(filho<QPlainTextEdit>(w, "Memo6")->font()).fixedPitch());
        tamanho = w->size();

        // F6: the product chosen in the lookup is read at once.
        AoAbrir("TFormLcPro", [](QWidget *l) {
            auto *lc = static_cast<TFormLcPro *>(l);
            Digita(lc->Edit1, "CAFE", true);
            QTRY_VERIFY(lc->DBGrid1->model()->rowCount() > 0);
            lc->DBGrid1->setFocus();
            Tecla(lc->DBGrid1, Qt::Key_Return);
        }, 20000);
        Tecla(e1, Qt::Key_F6);
        QTRY_VERIFY_WITH_TIMEOUT(w->isActiveWindow(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(e3->text(), QString("5,00"), 5000);
        QCOMPARE(filho<QLabel>(w, "Label18")->text(), QString("CAFE TORRADO"));
        QCOMPARE(e1->text(), QString("000012"));

        // The quantity field comes with its text selected: 3 typed is 3.
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), 5000);
        QCOMPARE(e2->selectedText(), QString("1"));
        Digita(e2, "3", true);
        TDataSet &pedido = Tabela->TabPedido;
        QCOMPARE(pedido.RecordCount(), 1);
        QVERIFY(pedido.Locate("Linha", 1));
        QCOMPARE(pedido.FieldByName("Quantidade").AsFloat(), 3.0);
        QTRY_VERIFY_WITH_TIMEOUT(e1->hasFocus(), 5000);

        // A code typed by hand: its quantity field is selected too.
        Digita(e1, "12", true);
        QTRY_VERIFY_WITH_TIMEOUT(e2->hasFocus(), 5000);
        QCOMPARE(e2->selectedText(), QString("1"));
        Digita(e2, "1", true);
        QCOMPARE(pedido.RecordCount(), 2);
        QTest::qWait(200);
        QCOMPARE(w->size(), tamanho);   // the window does not follow its content

        // F5: the closing with every amount emptied shows what is missing.
        AoAbrir("TFormFecVen", [](QWidget *c) {
            auto *conf = filho<QPushButton>(c, "BitBtn2");
            QTRY_VERIFY(conf->isEnabled());
            for (const char *n : {"Edit3", "Edit6", "Edit7", "Edit9"})
                filho<QLineEdit>(c, n)->clear();
            auto *l35 = filho<QLabel>(c, "Label35");
            QTRY_COMPARE(l35->text(), QString("Falta"));
            QVERIFY(l35->styleSheet().contains("maroon"));
            QCOMPARE(filho<QLabel>(c, "Label38")->text().trimmed(), QString("20,00"));
            QVERIFY(!conf->isEnabled());
            // The amount typed again: "Troco", and the sale is recorded.
            auto *e3 = filho<QLineEdit>(c, "Edit3");
            e3->setFocus();
            Digita(e3, "20");
            QTRY_COMPARE(l35->text(), QString("Troco"));
            QVERIFY(conf->isEnabled());
            conf->click();
            if (c->isVisible())
                static_cast<QDialog *>(c)->reject();
        }, 20000);
        Tecla(e1, Qt::Key_F5);
        QTRY_COMPARE_WITH_TIMEOUT(Consulta("SELECT COUNT(*) FROM FATURA").toInt(), 1, 5000);
        QCOMPARE(Consulta("SELECT SUM(VALOR) FROM RECARQ").toDouble(), 20.0);
        percorreu = true;
    }, 20000);
    Formularios::Executa("TFormFatura");
    QVERIFY(percorreu);
}

int main(int argc, char *argv[])
{
    TelaVirtual t;
    const bool temTela = t.inicia();
    if (temTela) {
        tela = &t;
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    if (!temTela)
        qWarning("%s", qPrintable(t.motivo));
    TestTelaReal teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_telareal.moc"
