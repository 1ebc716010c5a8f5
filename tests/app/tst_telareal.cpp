// The cashier's road on a real X display under a window manager: a private Xvfb with
// openbox, the xcb platform, the real forms. Focus and activation come from the window
// manager here, as in the shop, so what the offscreen runs cannot see shows up.
#include "Ambiente.h"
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

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process that ends with this test program, whatever ends it.
pid_t lanca(const QList<QByteArray> &argumentos, int fdAberto = -1, const QByteArray &casa = {})
{
    const pid_t pai = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != pai)
        _exit(127);
    if (!casa.isEmpty())
        setenv("HOME", casa.constData(), 1);
    const int nulo = open("/dev/null", O_RDWR);
    dup2(nulo, 0);
    dup2(nulo, 1);
    dup2(nulo, 2);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != fdAberto)
            close(fd);
    std::vector<char *> args;
    for (const QByteArray &a : argumentos)
        args.push_back(const_cast<char *>(a.constData()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void termina(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        usleep(20000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// Xvfb on a display number it finds free, then openbox; each step within its time.
struct TelaVirtual {
    pid_t xvfb = -1, gerente = -1;
    QByteArray display;
    QString motivo;
    QTemporaryDir pasta;

    bool inicia()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("openbox").isEmpty()) {
            motivo = "Xvfb ou openbox não instalados (scripts/pacotes.sh, PACOTES_TESTE)";
            return false;
        }
        int canal[2];
        if (pipe(canal) != 0)
            return false;
        xvfb = lanca({"Xvfb", "-displayfd", QByteArray::number(canal[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                      "tcp", "-noreset"},
                     canal[1]);
        close(canal[1]);
        QByteArray numero;
        pollfd p{canal[0], POLLIN, 0};
        while (!numero.endsWith('\n') && poll(&p, 1, 15000) > 0) {
            char c;
            if (read(canal[0], &c, 1) != 1)
                break;
            numero += c;
        }
        close(canal[0]);
        if (numero.trimmed().isEmpty()) {
            motivo = "o Xvfb não informou a tela";
            return false;
        }
        display = ":" + numero.trimmed();
        qputenv("DISPLAY", display);
        // openbox keeps its session files in a home of its own
        const QString pronto = pasta.path() + "/gerente-pronto";
        gerente = lanca({"openbox", "--startup", ("touch " + pronto).toLocal8Bit()}, -1, pasta.path().toLocal8Bit());
        for (int i = 0; i < 300 && !QFile::exists(pronto); ++i)
            usleep(50000);
        if (!QFile::exists(pronto)) {
            motivo = "o openbox não ficou pronto";
            return false;
        }
        return true;
    }

    ~TelaVirtual()
    {
        termina(gerente);
        termina(xvfb);
    }
};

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
    void campo_que_recusa_fica_com_o_foco_na_tela_real_data();
    void campo_que_recusa_fica_com_o_foco_na_tela_real();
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

void TestTelaReal::campo_que_recusa_fica_com_o_foco_na_tela_real_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("preparo");   // name=text put there by the program
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("destino");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("movimento de estoque") << "TFormMovEst" << QString() << "Edit1" << "999999" << "MaskEdit2"
                                          << "        Produto Nao Localizado          ";
    QTest::newRow("ordem de servico") << "TFormOrdServ" << "DBEdit14=31/02/26" << "DBEdit15" << "32/13/26"
                                      << "DBEdit14" << "'32/13/26' não é uma data válida";
}

void TestTelaReal::campo_que_recusa_fica_com_o_foco_na_tela_real()
{
    QVERIFY2(tela, "sem tela");
    QFETCH(QString, classe);
    QFETCH(QString, preparo);
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QString, destino);
    QFETCH(QString, mensagem);
    Ambiente amb;
    TTabela tabela(amb.logon());
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (7, 'JOAO DA SILVA')");
    Executa("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, STATUS) VALUES (12, 7, 'JOAO DA SILVA', '3')");
    std::unique_ptr<QDialog> f = Abre(qPrintable(classe));
    QVERIFY(f);
    QVERIFY(QTest::qWaitForWindowActive(f.get(), 10000));
    // The service order opens on order 12, as the operator types it.
    if (classe == "TFormOrdServ") {
        auto *numero = filho<QLineEdit>(f.get(), "Edit1");
        QTRY_VERIFY_WITH_TIMEOUT(numero->hasFocus(), 10000);
        numero->selectAll();
        Digita(numero, "12", true);
        QTRY_VERIFY_WITH_TIMEOUT(filho<QLineEdit>(f.get(), "DBEdit1")->hasFocus(), 10000);
    }
    auto *c = filho<QLineEdit>(f.get(), qPrintable(campo));
    auto *d = filho<QLineEdit>(f.get(), qPrintable(destino));
    if (!preparo.isEmpty())
        filho<QLineEdit>(f.get(), qPrintable(preparo.section('=', 0, 0)))->setText(preparo.section('=', 1));
    Clica(c);
    QTRY_VERIFY_WITH_TIMEOUT(c->hasFocus(), 10000);
    c->selectAll();
    Digita(c, valor);
    amb.caixas.clear();

    Clica(d);
    // Whatever the window manager does with the focus afterwards, it settles in the field.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(c), 10000);
    QCOMPARE(amb.textos(), QStringList{mensagem});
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
