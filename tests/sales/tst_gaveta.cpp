/*
 * Drives the drawer-opening form TForm1 and the older setup form TFormGaveta through real key
 * presses and clicks, then checks three things: what reaches a pseudo-terminal, what lands in
 * gaveta.INI, and which message boxes Ambiente collected. Each test function and each data row
 * gets a fresh Ambiente and TTabela. Where PortaTeste can run, it also gets a pty whose link and
 * node are listed in dispositivos.ini. escolhe and digita set combo boxes the way a user would, so
 * the form's own change handlers run, and Vigia notes forms as they appear. Tests that must read
 * bytes back from the port skip when no pty is available.
 */
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "PortaTeste.h"
#include "core/Formularios.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Gaveta.h"
#include "platform/Pastas.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitFatura.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// The drawer opener and the older drawer setup, with a drawer on a pty.
class TestGaveta : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls init before and cleanup after every test function and every data row, so no
    // settings file, session value or port output carries over between cases.
    void init();
    void cleanup();
    void primeiro_uso_mostra_gerbo_e_a_porta_do_componente();
    void primeiro_uso_sem_comando_abre_a_gaveta_serial();
    void abrir_escreve_os_bytes_do_comando_data();
    void abrir_escreve_os_bytes_do_comando();
    void porta_e_comando_digitados_valem_depois_de_reabrir_data();
    void porta_e_comando_digitados_valem_depois_de_reabrir();
    void modelo_ecf_e_recusado();
    void porta_que_nao_e_dispositivo_e_recusada_data();
    void porta_que_nao_e_dispositivo_e_recusada();
    void f12_duas_vezes_abre_duas_vezes_e_cada_formulario_se_fecha();
    void setup_antigo_grava_porta_e_s_ou_n_data();
    void setup_antigo_grava_porta_e_s_ou_n();
    void setup_antigo_que_nao_se_grava_deixa_os_valores_antigos();
    void abridor_regrava_o_arquivo_so_quando_algo_mudou_data();
    void abridor_regrava_o_arquivo_so_quando_algo_mudou();

private:
    // Owns the temporary folders and the collected message boxes; it is reset last in cleanup
    // because the pty is created under its root.
    std::unique_ptr<Ambiente> amb;
    // Stays null when PortaTeste::Disponivel() is false; every test that needs bytes on the wire
    // checks this and skips.
    std::unique_ptr<PortaTeste> porta;
};

static QString arquivoGaveta() { return Pastas::ArquivoFabricante("gaveta.INI"); }

// Reads a whole file for a byte-exact comparison; a file that cannot be opened reads as the marker
// "<ausente>", which differs from any real content, an empty file included.
static QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void TestGaveta::init()
{
    amb = std::make_unique<Ambiente>();
    // Tabela is a global the forms reach directly, so it is rebuilt for each case here and deleted
    // in cleanup.
    Tabela = new TTabela;
    Sessao.NomeOperador = "JOAO";
    Sessao.NumTerminal = 1;
    // The forms resolve port names through dispositivos.ini. COM1 points at the pty's link, and
    // COM9 and LPT1 at its node, so a listed name and a typed one both reach the same terminal.
    if (PortaTeste::Disponivel()) {
        porta = std::make_unique<PortaTeste>(amb->raiz(), "gaveta");
        QVERIFY(porta->pronta());
        QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"),
                                          {"COM1=" + porta->link(), "COM9=" + porta->no(), "LPT1=" + porta->no()}));
    }
}

void TestGaveta::cleanup()
{
    // Tears down in the reverse of init's order, so the pty goes before the environment whose root
    // folder holds it.
    porta.reset();
    delete Tabela;
    Tabela = nullptr;
    amb.reset();
}

// Picks a list entry with the keyboard (the last model from the end, so that no
// refused model is passed on the way).
static void escolhe(QComboBox *c, int posicao)
{
    c->setFocus();
    // End reaches the last entry in one step; walking down with arrows would pass every earlier
    // entry and run the form's change check on each.
    if (!c->isEditable() && posicao == c->count() - 1) {
        QTest::keyClick(c, Qt::Key_End);
    } else {
        // Otherwise, Up pressed count times lands on the first entry from anywhere. One extra Down
        // covers a box that starts with nothing selected (index -1), and then Down is pressed
        // posicao times. Example: posicao 2 on a box at -1 goes to 0 and then to 2.
        for (int i = 0; i < c->count(); ++i)
            QTest::keyClick(c, Qt::Key_Up);
        if (c->currentIndex() < 0)
            QTest::keyClick(c, Qt::Key_Down);
        for (int i = 0; i < posicao; ++i)
            QTest::keyClick(c, Qt::Key_Down);
    }
    // Fails at once if the form moved the selection elsewhere, as it does after refusing a model.
    QCOMPARE(c->currentIndex(), posicao);
}

// Notes every form of a class as it shows, with what its Edit1 holds then.
class Vigia : public QObject {
public:
    // Filters every event of the whole application, so forms created later are seen too; the
    // destructor removes the filter.
    explicit Vigia(const char *classe) : m_classe(classe) { qApp->installEventFilter(this); }
    ~Vigia() override { qApp->removeEventFilter(this); }
    // One entry per show, in order; "?" when the form shown has no QLineEdit named Edit1.
    QStringList edit1;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->inherits(m_classe)) {
            auto *l = o->findChild<QLineEdit *>(QStringLiteral("Edit1"));
            edit1 << (l ? l->text() : QStringLiteral("?"));
        }
        // Returning false lets the show event go on to the form unchanged.
        return false;
    }

private:
    // Kept as a raw pointer, so the class name passed in must outlive the watcher; the caller
    // passes a literal.
    const char *m_classe;
};

// Replaces the text of an editable combo box by keystrokes: select all, Backspace to clear, then
// type, so the line edit's signals fire as they would for a user. lineEdit() is used unchecked, so
// the box must be editable.
static void digita(QComboBox *c, const QString &texto)
{
    c->setFocus();
    c->lineEdit()->selectAll();
    QTest::keyClick(c->lineEdit(), Qt::Key_Backspace);
    QTest::keyClicks(c->lineEdit(), texto);
}

void TestGaveta::primeiro_uso_mostra_gerbo_e_a_porta_do_componente()
{
    {
        // With no gaveta.INI yet, the form opens on the default serial model, port LPT2 and an
        // empty command, with Edit1 hidden. Estado keeps the form open and Retornar hides it.
        auto f = Abre("TForm1");
        QCOMPARE(f->windowTitle(), QString("Abrir Gaveta"));
        QCOMPARE(filho<QComboBox>(f.get(), "cbxModelo")->currentText(), QString("gavSerialGerbo"));
        QCOMPARE(filho<QComboBox>(f.get(), "cbxPorta")->currentText(), QString("LPT2"));
        QCOMPARE(filho<QComboBox>(f.get(), "ComboBox1")->currentText(), QString());
        QVERIFY(!filho<QLineEdit>(f.get(), "Edit1")->isVisible());
        Clica(BotaoComTexto(f.get(), "&Estado"));
        QVERIFY(f->isVisible());
        Clica(BotaoComTexto(f.get(), "Retornar"));
        QVERIFY(!f->isVisible());
    }
    // Closing writes the defaults as six CRLF-ended lines, and no message box appeared on the way.
    QCOMPARE(bytes(arquivoGaveta()), QByteArray("2\r\n6\r\ngavSerialGerbo\r\nLPT2\r\n-1\r\n\r\n"));
    QVERIFY(amb->caixas.isEmpty());
}

void TestGaveta::abrir_escreve_os_bytes_do_comando_data()
{
    // posicao -1 means the command is typed into ComboBox1 from digitado instead of picked from
    // its list; an empty esperado means nothing may reach the port.
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("portaTexto");
    QTest::addColumn<int>("posicao");       // -1: typed
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QByteArray>("esperado");
    QTest::newRow("serial Zantus") << 2 << "COM1" << 0 << "" << QByteArray("\x1b\x70\x30\x32");
    // The explicit length 5 keeps the embedded zero byte, where a plain C string would stop.
    QTest::newRow("serial Schalter") << 2 << "COM1" << 1 << "" << QByteArray("\x1b\x70\x00\x32\xc8", 5);
    QTest::newRow("serial Mecaf") << 1 << "COM1" << 2 << "" << QByteArray("\x1b\x70\x30\x32\xc8");
    QTest::newRow("serial Bematech") << 2 << "COM1" << 3 << "" << QByteArray("\x1b\x76\x8c");
    QTest::newRow("serial Daruma") << 1 << "COM1" << 4 << "" << QByteArray("\xfe");
    QTest::newRow("serial digitado") << 2 << "COM1" << -1 << "#027,#118,#100 | Minha" << QByteArray("\x1b\x76\x64");
    QTest::newRow("impressora comum") << 4 << "LPT1" << 3 << "" << QByteArray("\x1b\x76\x8c");
    QTest::newRow("nenhuma nada envia") << 0 << "COM1" << 3 << "" << QByteArray();
}

void TestGaveta::abrir_escreve_os_bytes_do_comando()
{
    QFETCH(int, modelo); QFETCH(QString, portaTexto); QFETCH(int, posicao); QFETCH(QString, digitado);
    QFETCH(QByteArray, esperado);
    // Without a pty nothing could be read back, so the case is skipped.
    if (!porta)
        QSKIP("socat not installed");
    auto f = Abre("TForm1");
    escolhe(filho<QComboBox>(f.get(), "cbxModelo"), modelo);
    auto *p = filho<QComboBox>(f.get(), "cbxPorta");
    // The port is looked up by its text and then chosen by keys, like the model.
    escolhe(p, int(p->findText(portaTexto)));
    auto *c = filho<QComboBox>(f.get(), "ComboBox1");
    if (posicao >= 0)
        escolhe(c, posicao);
    else
        digita(c, digitado);
    auto *abrir = BotaoComTexto(f.get(), "&Abrir");
    Clica(abrir);
    // After a press, Abrir stays enabled and the form stays open, so the same command can be sent
    // again.
    QVERIFY(abrir->isEnabled());
    QVERIFY(f->isVisible());
    // QTRY_COMPARE would pass at once against an empty result; waiting first gives any stray bytes
    // time to arrive and fail the comparison.
    if (esperado.isEmpty())
        QTest::qWait(200);
    QTRY_COMPARE_WITH_TIMEOUT(porta->recebido, esperado, EsperaMaxima);
    QCOMPARE(amb->textos(), QStringList());
    Clica(abrir);
    // A second press appends the same bytes again, so each press sends the whole command once.
    QTRY_COMPARE_WITH_TIMEOUT(porta->recebido, esperado + esperado, EsperaMaxima);
}

// The serial opener of a first use sends its own pulse: no command is asked for.
void TestGaveta::primeiro_uso_sem_comando_abre_a_gaveta_serial()
{
    if (!porta)
        QSKIP("socat not installed");
    auto f = Abre("TForm1");
    QCOMPARE(filho<QComboBox>(f.get(), "ComboBox1")->currentText(), QString());
    // COM9 is not in the form's list but maps to the pty node. With ComboBox1 empty, the bytes
    // expected are Gaveta::PulsoSerial for the default model.
    digita(filho<QComboBox>(f.get(), "cbxPorta"), "COM9");
    Clica(BotaoComTexto(f.get(), "&Abrir"));
    QTRY_COMPARE(porta->recebido, Gaveta::PulsoSerial(ModeloGaveta::gavSerialGerbo));
    QCOMPARE(amb->textos(), QStringList());
}

void TestGaveta::porta_e_comando_digitados_valem_depois_de_reabrir_data()
{
    QTest::addColumn<QString>("portaTexto");   // "no": the terminal's own node, typed
    QTest::newRow("nome fora da lista") << "COM9";
    QTest::newRow("dispositivo digitado") << "no";
}

void TestGaveta::porta_e_comando_digitados_valem_depois_de_reabrir()
{
    QFETCH(QString, portaTexto);
    if (!porta)
        QSKIP("socat not installed");
    // "no" stands for the pty node path typed directly; any other value is typed as written.
    const QString nome = portaTexto == "no" ? porta->no() : portaTexto;
    {
        auto f = Abre("TForm1");
        digita(filho<QComboBox>(f.get(), "cbxPorta"), nome);
        digita(filho<QComboBox>(f.get(), "ComboBox1"), "#027,#118,#050");
        // Retornar alone saves what was typed; nothing is sent.
        Clica(BotaoComTexto(f.get(), "Retornar"));
    }
    // Saved as the same six lines as a first use, with the typed port and command in place of the
    // defaults.
    QCOMPARE(Configuracao::LeLinhas(arquivoGaveta()),
             (QStringList{"2", "-1", "gavSerialGerbo", nome, "-1", "#027,#118,#050"}));
    QVERIFY(porta->recebido.isEmpty());
    auto f = Abre("TForm1");
    QCOMPARE(filho<QComboBox>(f.get(), "cbxPorta")->currentText(), nome);
    QCOMPARE(filho<QComboBox>(f.get(), "ComboBox1")->currentText(), QString("#027,#118,#050"));
    // Only the press after reopening sends, which proves the saved command is read back and used.
    Clica(BotaoComTexto(f.get(), "&Abrir"));
    QTRY_COMPARE_WITH_TIMEOUT(porta->recebido, QByteArray("\x1b\x76\x32"), EsperaMaxima);
    QCOMPARE(amb->textos(), QStringList());
}

void TestGaveta::modelo_ecf_e_recusado()
{
    {
        auto f = Abre("TForm1");
        auto *m = filho<QComboBox>(f.get(), "cbxModelo");
        // Index 4 is the last entry and is reached with End. Up then lands on the entry before it,
        // which the form refuses with a message, and the previous model is restored.
        escolhe(m, 4);
        QTest::keyClick(m, Qt::Key_Up);
        QCOMPARE(amb->textos(), QStringList{"Esta versão do programa não trabalha com impressora fiscal"});
        QCOMPARE(m->currentText(), QString("gavImpressoraComum"));
        Clica(BotaoComTexto(f.get(), "Retornar"));
    }
    // Closing after the refusal saves the restored model's list position, 4.
    QCOMPARE(Configuracao::LeLinhas(arquivoGaveta()).value(0), QString("4"));
    // A file that names it opens on the component's own model.
    Configuracao::GravaLinhas(arquivoGaveta(), {"3", "0", "gavImpressoraECF", "COM1", "3", "#027,v,#140 | Bematech"});
    // Although the file names the refused model, the form shows the common printer model and keeps
    // the file's port.
    auto f = Abre("TForm1");
    QCOMPARE(filho<QComboBox>(f.get(), "cbxModelo")->currentText(), QString("gavImpressoraComum"));
    QCOMPARE(filho<QComboBox>(f.get(), "cbxPorta")->currentText(), QString("COM1"));
}

void TestGaveta::porta_que_nao_e_dispositivo_e_recusada_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QString>("alvo");
    QTest::newRow("serial para o banco") << 2 << "banco";
    QTest::newRow("comum para o banco") << 4 << "banco";
    QTest::newRow("comum para um arquivo") << 4 << "arquivo";
    QTest::newRow("serial para um arquivo") << 1 << "arquivo";
}

void TestGaveta::porta_que_nao_e_dispositivo_e_recusada()
{
    QFETCH(int, modelo); QFETCH(QString, alvo);
    // There are two non-device targets: the database file in the data folder, or a plain file made
    // here with one line so it has content to protect.
    const QString caminho = alvo == "banco" ? amb->dados() + "/KESAQUINTOR16.FDB" : amb->raiz() + "/gaveta.txt";
    if (alvo == "arquivo")
        QVERIFY(Configuracao::GravaLinhas(caminho, {"linha"}));
    // Snapshot taken before the form opens, to prove afterwards that the target was not written.
    const QByteArray antes = bytes(caminho);
    auto f = Abre("TForm1");
    escolhe(filho<QComboBox>(f.get(), "cbxModelo"), modelo);
    digita(filho<QComboBox>(f.get(), "cbxPorta"), caminho);
    escolhe(filho<QComboBox>(f.get(), "ComboBox1"), 3);
    auto *abrir = BotaoComTexto(f.get(), "&Abrir");
    Clica(abrir);
    // A refusal shows exactly one error box containing the refusal phrase, leaves Abrir enabled
    // and leaves the target's bytes unchanged.
    QCOMPARE(amb->caixas.size(), 1);
    QCOMPARE(amb->caixas.at(0).tipo, Mensagens::Tipo::Erro);
    QVERIFY2(amb->textos().at(0).contains("não permitida"), qPrintable(amb->textos().at(0)));
    QVERIFY(abrir->isEnabled());
    QCOMPARE(bytes(caminho), antes);
}

void TestGaveta::f12_duas_vezes_abre_duas_vezes_e_cada_formulario_se_fecha()
{
    if (!porta)
        QSKIP("socat not installed");
    // The settings name COM1, the pty link, and command entry 3, so each F12 must write that
    // command's bytes.
    Configuracao::GravaLinhas(arquivoGaveta(), {"2", "0", "gavSerialGerbo", "COM1", "3", "#027,v,#140 | Bematech"});
    // A cash session is opened for the operator set in init before the sale form is shown.
    AbreCaixa(*Tabela, QDate(2026, 5, 4), 0, "JOAO");
    Tabela->TabContCaixa.Close();
    Tabela->TabContData.Close();
    TFormFatura f;
    f.show();
    QApplication::setActiveWindow(&f);
    // The sale form must be active with Edit1 focused, or F12 would reach another widget.
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    auto *e1 = filho<QLineEdit>(&f, "Edit1");
    QTRY_VERIFY(e1->hasFocus());
    // Installed after the sale form is shown, so it records only the opener forms raised by F12.
    Vigia vigia("TForm1");
    for (int vez = 1; vez <= 2; ++vez) {
        QTest::keyClick(e1, Qt::Key_F12);
        // The key returns once the form has closed itself.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!(w->isVisible() && w->inherits("TForm1")));
        // Output accumulates on the pty, so after the n-th press the expected bytes are the
        // command repeated n times.
        QTRY_COMPARE_WITH_TIMEOUT(porta->recebido, QByteArray("\x1b\x76\x8c").repeated(vez), EsperaMaxima);
    }
    // Each opener form showed with S in Edit1, no message box appeared, and the sale form stays
    // open after both presses.
    QCOMPARE(vigia.edit1, (QStringList{"S", "S"}));
    QCOMPARE(amb->textos(), QStringList());
    QVERIFY(f.isVisible());
}

void TestGaveta::setup_antigo_grava_porta_e_s_ou_n_data()
{
    // Only s, in either case, becomes S; any other text, an empty field included, is saved as N.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("s minusculo") << "s" << "S";
    QTest::newRow("X") << "X" << "N";
    QTest::newRow("N") << "n" << "N";
    QTest::newRow("vazio") << "" << "N";
}

void TestGaveta::setup_antigo_grava_porta_e_s_ou_n()
{
    QFETCH(QString, digitado); QFETCH(QString, gravado);
    Sessao.PortaGaveta = "COM2";
    Sessao.UsaGaveta = "N";
    // The old setup starts from Sessao: port COM2 and the flag N shown in Edit2, with Edit1 and
    // the test button hidden.
    auto f = Abre("TFormGaveta");
    QCOMPARE(f->windowTitle(), QString(".: Setup da gaveta  :."));
    auto *e2 = filho<QLineEdit>(f.get(), "Edit2");
    QCOMPARE(e2->text(), QString("N"));
    QVERIFY(!filho<QLineEdit>(f.get(), "Edit1")->isVisible());
    QVERIFY(!BotaoComTexto(f.get(), "Testar / Aciona Gaveta")->isVisible());
    e2->setFocus();
    e2->selectAll();
    QTest::keyClick(e2, Qt::Key_Backspace);
    QTest::keyClicks(e2, digitado);
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    QVERIFY(!f->isVisible());
    // Saved to the data folder as two CRLF-ended lines, port then flag, and copied back into
    // Sessao.
    QCOMPARE(bytes(Pastas::ArquivoDados("gaveta.INI")), ("COM2\r\n" + gravado + "\r\n").toLatin1());
    QCOMPARE(Sessao.UsaGaveta, gravado);
    QCOMPARE(Sessao.PortaGaveta, QString("COM2"));
}

void TestGaveta::setup_antigo_que_nao_se_grava_deixa_os_valores_antigos()
{
    // A folder where the file should be: it cannot be written.
    QVERIFY(QDir().mkpath(Pastas::ArquivoDados("gaveta.INI")));
    Sessao.PortaGaveta = "COM2";
    Sessao.UsaGaveta = "N";
    auto f = Abre("TFormGaveta");
    auto *e2 = filho<QLineEdit>(f.get(), "Edit2");
    e2->setFocus();
    e2->selectAll();
    // Typing over the selection replaces the N without a Backspace.
    QTest::keyClicks(e2, "s");
    Clica(BotaoComTexto(f.get(), "Confirmar"));
    // The failed save shows one error box naming the file, keeps the form open and leaves both
    // Sessao values as they were.
    QCOMPARE(amb->caixas.size(), 1);
    QCOMPARE(amb->caixas.first().tipo, Mensagens::Tipo::Erro);
    QVERIFY2(amb->caixas.first().texto.contains("gaveta.INI"), qPrintable(amb->caixas.first().texto));
    QVERIFY(f->isVisible());
    QCOMPARE(Sessao.UsaGaveta, QString("N"));
    QCOMPARE(Sessao.PortaGaveta, QString("COM2"));
}

void TestGaveta::abridor_regrava_o_arquivo_so_quando_algo_mudou_data()
{
    QTest::addColumn<QString>("porta");   // typed in the port, or nothing
    QTest::addColumn<bool>("recusa");
    // With nothing typed, closing has nothing to save. A typed port is a change that must be
    // saved, but it cannot be, since gaveta.INI is a link.
    QTest::newRow("nada mudou") << QString() << false;
    QTest::newRow("porta mudou") << "COM3" << true;
}

void TestGaveta::abridor_regrava_o_arquivo_so_quando_algo_mudou()
{
    QFETCH(QString, porta); QFETCH(bool, recusa);
    // The settings reached through a link, which the program never writes through.
    const QString real = amb->raiz() + "/gaveta-real.INI";
    QVERIFY(Configuracao::GravaLinhas(real, {"2", "6", "gavSerialGerbo", "LPT2", "-1", ""}));
    // The folder for gaveta.INI may not exist yet, and QFile::link needs it in order to place the
    // link there.
    QVERIFY(QDir().mkpath(QFileInfo(arquivoGaveta()).path()));
    QVERIFY(QFile::link(real, arquivoGaveta()));
    const QByteArray antes = bytes(real);
    {
        auto f = Abre("TForm1");
        QCOMPARE(filho<QComboBox>(f.get(), "cbxPorta")->currentText(), QString("LPT2"));
        if (!porta.isEmpty())
            digita(filho<QComboBox>(f.get(), "cbxPorta"), porta);
        Clica(BotaoComTexto(f.get(), "Retornar"));
        QVERIFY(!f->isVisible());
    }
    // Only a change produces a box, and its text mentions the link. In both cases the link is
    // still a link and the real file keeps its bytes.
    QCOMPARE(amb->caixas.size(), recusa ? 1 : 0);
    if (recusa)
        QVERIFY2(amb->caixas.first().texto.contains("atalho"), qPrintable(amb->caixas.first().texto));
    QVERIFY(QFileInfo(arquivoGaveta()).isSymLink());
    QCOMPARE(bytes(real), antes);
}

// Builds main() for this class; the .moc include that follows is needed because TestGaveta
// declares Q_OBJECT inside this .cpp.
QTEST_MAIN(TestGaveta)
#include "tst_gaveta.moc"
