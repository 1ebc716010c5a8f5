// Links planted where the program writes: at the name of every file it saves (settings,
// layouts, texts, pictures, exports, the report preview's "save as") and on the folders
// of their way from the root, and folders of a port's file. Nothing reaches a database
// or a file outside the root; the operator is told why.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/UnitExpExcel.h"
#include "finance/Clientes.h"
#include "finance/DocumentosTitulos.h"
#include "orders/OrdensServico.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/Portas.h"
#include "platform/Relatorio.h"
#include "platform/Rtf.h"
#include "products/Etiquetas.h"
#include "products/Precos.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray resumo(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return "ausente";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// The databases and every file of a folder outside the root, by content.
QMap<QString, QByteArray> marcas(const QString &fora)
{
    QMap<QString, QByteArray> m;
    for (const char *b : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
        m.insert(b, resumo(Pastas::ArquivoDados(b)));
    for (const QString &n : QDir(fora).entryList(QDir::Files | QDir::Hidden | QDir::System))
        m.insert("fora/" + n, resumo(fora + "/" + n));
    return m;
}

QString alvoDe(const QString &alvo, const QString &fora)
{
    return alvo == "banco" ? Pastas::ArquivoDados("KESAQUINTOR16.FDB") : fora + "/vitima.txt";
}

// One writer of the program: the file it writes and the step, false with the message.
struct Gravador {
    QString arquivo;
    std::function<bool(QString &)> grava;
};

Gravador gravador(const QString &nome)
{
    const QStringList linhas{"a", "b"};
    if (nome.startsWith("etiqueta"))
        return {Pastas::ArquivoDados(nome), [nome, linhas](QString &e) {
                    return GravaEditorEtiqueta(Pastas::ArquivoDados(nome), linhas, &e);
                }};
    if (nome == "fantasia.INI")
        return {Pastas::ArquivoDados(nome), [](QString &e) { return GravaFantasia("LOJA", &e); }};
    if (nome == "Garantia.txt")
        return {Pastas::ArquivoDados(nome), [linhas](QString &e) { return GravaGarantia(linhas, &e); }};
    if (nome == "Equipamento.ini")
        return {Pastas::ArquivoDados(nome), [](QString &e) { return GravaLegendasEquipamento(LegendasPadrao(), &e); }};
    if (nome == "calculo.INI")
        return {Pastas::ArquivoDados(nome), [](QString &e) { return GravaCalculo({"1", "2", "3", "4", "5", "6"}, &e); }};
    if (nome == "foto")
        return {ArquivoFoto(7), [](QString &e) {
                    QImage figura(400, 400, QImage::Format_RGB32);
                    figura.fill(Qt::red);
                    const bool ok = !GravaFoto(7, figura).isNull();
                    if (!ok)
                        e = "foto";
                    return ok;
                }};
    if (nome.startsWith("relatorio.")) {
        return {Pastas::Raiz() + "/" + nome, [nome](QString &e) {
                    DocumentoRelatorio doc;
                    doc.tamanhoMm = QSizeF(210, 297);
                    doc.tamanho = QSizeF(Relatorio::mm(210), Relatorio::mm(297));
                    FormatoExportacao formato;
                    Relatorio::FormatoDoArquivo(nome, formato);
                    return doc.grava(Pastas::Raiz() + "/" + nome, formato, &e);
                }};
    }
    if (nome == "visao.doc")
        return {Pastas::Raiz() + "/" + nome, [nome](QString &e) {
                    Rtf::Documento d;
                    d.linhas({"linha"}, d.fonte("Courier New", true), 10);
                    return d.grava(Pastas::Raiz() + "/" + nome, &e);
                }};
    // Any other fixed name goes through the settings writer.
    return {Pastas::ArquivoDados(nome), [nome, linhas](QString &e) {
                return Configuracao::GravaLinhas(Pastas::ArquivoDados(nome), linhas, &e);
            }};
}

const QStringList Nomes{"etiqueta1.INI", "etiqueta2.INI", "etiqueta3.INI", "fantasia.INI", "Garantia.txt",
                        "Equipamento.ini", "visuorca.INI", "calculo.INI", "Cupom.INI", "templogo.ini", "gaveta.INI",
                        "prazo.INI", "CBarra.INI", "tela.INI", "Comanda.INI", "SetupRede.Ini", "telefone.db", "foto",
                        "relatorio.pdf", "relatorio.txt", "relatorio.htm", "relatorio.rtf", "relatorio.csv", "visao.doc"};

}

class TestAtalhos : public QObject {
    Q_OBJECT
private slots:
    void arquivo_gravado_por_um_atalho_e_recusado_data();
    void arquivo_gravado_por_um_atalho_e_recusado();
    void pasta_do_caminho_que_e_atalho_e_recusada_data();
    void pasta_do_caminho_que_e_atalho_e_recusada();
    void exportacao_por_um_atalho_e_recusada();
    void banco_nunca_e_substituido_por_nome_nem_por_outro_nome();
    void gravacao_comum_troca_o_arquivo_inteiro_e_guarda_os_direitos();
    void porta_por_pasta_que_e_atalho_e_recusada_data();
    void porta_por_pasta_que_e_atalho_e_recusada();
    void tabela_de_dispositivos_so_aceita_dispositivos_data();
    void tabela_de_dispositivos_so_aceita_dispositivos();
    void operador_ve_a_recusa_no_formulario();
};

void TestAtalhos::arquivo_gravado_por_um_atalho_e_recusado_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("alvo");
    for (const QString &n : Nomes)
        for (const char *a : {"banco", "fora"})
            QTest::newRow(qPrintable(n + " -> " + a)) << n << QString(a);
}

void TestAtalhos::arquivo_gravado_por_um_atalho_e_recusado()
{
    QFETCH(QString, nome);
    QFETCH(QString, alvo);
    Ambiente amb(false);
    QTemporaryDir fora;
    QFile v(fora.path() + "/vitima.txt");
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("nao mexa\n");
    v.close();
    const Gravador g = gravador(nome);
    QVERIFY(QDir().mkpath(QFileInfo(g.arquivo).absolutePath()));
    QVERIFY(QFile::link(alvoDe(alvo, fora.path()), g.arquivo));
    const auto antes = marcas(fora.path());

    QString erro;
    // The photo too: the old one is never removed first, so the link stays and is refused.
    QVERIFY(!g.grava(erro));
    QVERIFY(QFileInfo(g.arquivo).isSymLink());
    if (nome != "foto")
        QCOMPARE(erro, Configuracao::Recusa(g.arquivo, "é um atalho para outro arquivo."));
    QCOMPARE(marcas(fora.path()), antes);
}

void TestAtalhos::pasta_do_caminho_que_e_atalho_e_recusada_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("pasta");   // from the root
    for (const QString &n : Nomes) {
        if (n.startsWith("relatorio") || n == "visao.doc")
            continue;
        for (const char *p : {"Quintor", "Quintor/Fkesa"})
            QTest::newRow(qPrintable(n + " em " + p)) << n << QString(p);
    }
    QTest::newRow("foto em imagens") << "foto" << "Quintor/Fkesa/imagens";
}

void TestAtalhos::pasta_do_caminho_que_e_atalho_e_recusada()
{
    QFETCH(QString, nome);
    QFETCH(QString, pasta);
    Ambiente amb(false);
    QTemporaryDir fora;
    const Gravador g = gravador(nome);
    const QString resto = QDir(amb.raiz() + "/" + pasta).relativeFilePath(g.arquivo);
    // The real folder moves aside; outside, the same folders with a file at the name.
    const QString real = amb.raiz() + "/" + pasta;
    QVERIFY(QDir().rename(real, real + ".real"));
    QVERIFY(QDir().mkpath(QFileInfo(fora.path() + "/" + resto).absolutePath()));
    QFile v(fora.path() + "/" + resto);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("nao mexa\n");
    v.close();
    QVERIFY(QFile::link(fora.path(), real));
    QMap<QString, QByteArray> antes;
    QDirIterator it(fora.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        antes.insert(f, resumo(f));
    }

    QString erro;
    QVERIFY(!g.grava(erro));
    QMap<QString, QByteArray> depois;
    QDirIterator it2(fora.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it2.hasNext()) {
        const QString f = it2.next();
        depois.insert(f, resumo(f));
    }
    QCOMPARE(depois, antes);
    if (nome != "foto")
        QCOMPARE(erro, Configuracao::Recusa(g.arquivo, "o caminho passa por um atalho para outra pasta."));
}

void TestAtalhos::exportacao_por_um_atalho_e_recusada()
{
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 30));
    QTemporaryDir fora;
    const QString destino = ArquivoExportacao(Exportacao::Clientes, QTime(9, 30));
    // An open database changes under its engine: the outside file stands for it here.
    QFile v(fora.path() + "/vitima.txt");
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("nao mexa\n");
    v.close();
    QVERIFY(QFile::link(fora.path() + "/vitima.txt", destino));
    const ResultadoExportacao r = Exporta(amb.logon()->Conecta, Exportacao::Clientes, {});
    QCOMPARE(r.arquivo, QString());
    QCOMPARE(r.erro, Configuracao::Recusa(destino, "é um atalho para outro arquivo."));
    QCOMPARE(resumo(fora.path() + "/vitima.txt"), QCryptographicHash::hash("nao mexa\n", QCryptographicHash::Sha256).toHex());
    QVERIFY(QFileInfo(destino).isSymLink());
}

void TestAtalhos::banco_nunca_e_substituido_por_nome_nem_por_outro_nome()
{
    Ambiente amb(false);
    QTemporaryDir fora;
    const auto antes = marcas(fora.path());
    const QString banco = Pastas::ArquivoDados("KESAQUINTOR16.FDB");
    QString erro;
    QVERIFY(!Configuracao::GravaArquivo(banco, "x", &erro));
    QCOMPARE(erro, Configuracao::Recusa(banco, "é um arquivo de dados do sistema."));
    // A second name of the database itself.
    const QString cupom = Pastas::ArquivoDados("Cupom.INI");
    QCOMPARE(::link(QFile::encodeName(banco).constData(), QFile::encodeName(cupom).constData()), 0);
    QVERIFY(!Configuracao::GravaLinhas(cupom, {"S"}, &erro));
    QCOMPARE(erro, Configuracao::Recusa(cupom, "é um arquivo de dados do sistema."));
    QVERIFY(!Configuracao::ApagaArquivo(cupom));
    QCOMPARE(marcas(fora.path()), antes);
}

void TestAtalhos::gravacao_comum_troca_o_arquivo_inteiro_e_guarda_os_direitos()
{
    Ambiente amb(false);
    const QString arq = Pastas::Mapeia("c:\\Quintor\\Fkesa\\nova\\pasta\\Cupom.INI");
    QVERIFY(Configuracao::GravaLinhas(arq, {"um", "dois", "tres"}));
    QVERIFY(QFile::setPermissions(arq, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(Configuracao::GravaLinhas(arq, {"S"}));
    QCOMPARE(Configuracao::LeLinhas(arq), QStringList{"S"});
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(arq).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    // No temporary file stays behind.
    QCOMPARE(QDir(QFileInfo(arq).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"Cupom.INI"});
}

void TestAtalhos::porta_por_pasta_que_e_atalho_e_recusada_data()
{
    QTest::addColumn<QString>("pasta");   // from the root, made a link to the outside
    QTest::addColumn<QString>("porta");
    QTest::addColumn<QString>("nome");    // the file it would reach outside
    QTest::newRow("arquivo novo") << "sub" << "c:\\sub\\novo.prn" << "novo.prn";
    QTest::newRow("arquivo existente") << "sub" << "c:\\sub\\vitima.txt" << "vitima.txt";
    QTest::newRow("pasta do programa") << "Mercavo" << "recibo.txt" << "recibo.txt";
    QTest::newRow("pasta de dados") << "Quintor" << "c:\\Quintor\\Fkesa\\recibo.txt" << "Fkesa/recibo.txt";
}

void TestAtalhos::porta_por_pasta_que_e_atalho_e_recusada()
{
    QFETCH(QString, pasta);
    QFETCH(QString, porta);
    QFETCH(QString, nome);
    Ambiente amb(false);
    QTemporaryDir fora;
    QVERIFY(QDir().mkpath(fora.path() + "/Fkesa"));
    QFile v(fora.path() + "/vitima.txt");
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("nao mexa\n");
    v.close();
    const QString real = amb.raiz() + "/" + pasta;
    if (QFileInfo::exists(real))
        QVERIFY(QDir().rename(real, real + ".real"));
    QVERIFY(QFile::link(fora.path(), real));
    const auto antes = marcas(fora.path());

    for (const auto modo : {Portas::Saida::Modo::Novo, Portas::Saida::Modo::Existente}) {
        Portas::Saida s;
        QVERIFY(!s.abre(porta, modo));
        QVERIFY(s.recusada());
        QVERIFY2(s.erro().contains("o caminho passa por um atalho para outra pasta."), qPrintable(s.erro()));
    }
    QCOMPARE(marcas(fora.path()), antes);
    QCOMPARE(QFileInfo::exists(fora.path() + "/" + nome), nome == "vitima.txt");
}

void TestAtalhos::tabela_de_dispositivos_so_aceita_dispositivos_data()
{
    QTest::addColumn<QString>("no");
    QTest::addColumn<bool>("aceito");
    QTest::newRow("arquivo comum") << "arquivo" << false;
    QTest::newRow("atalho para arquivo") << "atalho" << false;
    QTest::newRow("pasta") << "pasta" << false;
    QTest::newRow("dispositivo de caracteres") << "/dev/null" << true;
    QTest::newRow("fifo") << "fifo" << true;
}

void TestAtalhos::tabela_de_dispositivos_so_aceita_dispositivos()
{
    QFETCH(QString, no);
    QFETCH(bool, aceito);
    Ambiente amb(false);
    const QString arquivo = amb.raiz() + "/lp0.txt";
    QFile v(arquivo);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("nao mexa\n");
    v.close();
    QString caminho = no;
    if (no == "arquivo")
        caminho = arquivo;
    else if (no == "atalho")
        QVERIFY(QFile::link(arquivo, caminho = amb.raiz() + "/lp0"));
    else if (no == "pasta")
        caminho = amb.raiz() + "/Quintor";
    else if (no == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(caminho = amb.raiz() + "/lp0").constData(), 0600), 0);
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {"LPT1=" + caminho}));
    // A FIFO needs a reader to be opened for writing.
    int leitor = -1;
    if (no == "fifo")
        leitor = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK);
    const QByteArray antes = resumo(arquivo);
    Portas::Saida s;
    QCOMPARE(s.abre("LPT1", Portas::Saida::Modo::Novo), aceito);
    if (!aceito && no != "pasta") {
        QVERIFY(s.recusada());
        QVERIFY2(s.erro().contains("não é um dispositivo."), qPrintable(s.erro()));
    }
    s.fecha();
    if (leitor >= 0)
        ::close(leitor);
    QCOMPARE(resumo(arquivo), antes);
}

void TestAtalhos::operador_ve_a_recusa_no_formulario()
{
    Ambiente amb;
    QTemporaryDir fora;
    const QString garantia = Pastas::ArquivoDados("Garantia.txt");
    QVERIFY(QFile::link(Pastas::ArquivoDados("KESAQUINTOR16.FDB"), garantia));
    const auto antes = marcas(fora.path());
    std::unique_ptr<QDialog> f = Abre("TFormMensGar");
    QVERIFY(f);
    Clica(BotaoComTexto(f.get(), "Gravar/sair"));
    QCOMPARE(amb.textos(), QStringList{Configuracao::Recusa(garantia, "é um atalho para outro arquivo.")});
    QVERIFY(f->isVisible());
    QCOMPARE(marcas(fora.path()), antes);
}

QTEST_MAIN(TestAtalhos)
#include "tst_atalhos.moc"
