// A disk that fills under a terminal that is selling: the server started again with a
// file-size limit at the main database's size (SIGXFSZ ignored, so a write past it
// fails as on a full disk). Each operation that needs a new page is refused with the
// database's reason, nothing is half-written, and the refused sale, kept open, is
// recorded once there is room again.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

class TestDiscoCheio : public QObject {
    Q_OBJECT
private slots:
    void disco_cheio_recusa_a_venda_inteira_e_ela_e_gravada_depois();
};

void TestDiscoCheio::disco_cheio_recusa_a_venda_inteira_e_ela_e_gravada_depois()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/prlimit")))
        QSKIP("prlimit ausente");
    QProcess *p = loja.inicia(1, 600, 33);
    loja.solta();
    QVERIFY2(loja.esperaGravadas(1, 1, 120000), "o terminal nao gravou nada");

    // No room left past what the main database holds now.
    loja.fecha();
    loja.servidor().mata();
    const qint64 tamanho = QFileInfo(loja.arquivoPrincipal()).size();
    QVERIFY2(loja.servidor().reinicia({QStringLiteral("prlimit"), QStringLiteral("--fsize=") + QString::number(tamanho)}),
             qPrintable(loja.servidor().falha));
    const QByteArray recusa = loja.esperaRecusa(1, "vista", {"File too large", "I/O error"}, 60000);
    if (recusa.isEmpty())
        for (const QByteArray &l : loja.linhasDoLog(1).mid(std::max(0, int(loja.linhasDoLog(1).size()) - 8)))
            qInfo().noquote() << l;
    QVERIFY2(!recusa.isEmpty(), "nenhuma venda recusada com o motivo do banco");
    qInfo().noquote() << recusa;
    QVERIFY2(recusa.contains(QByteArray("Não há espaço em disco")), "o motivo chega ao operador sem explicacao");

    // Room again: the refused sale, still open, goes through.
    QVERIFY2(loja.servidor().reinicia(QStringList()), qPrintable(loja.servidor().falha));
    QVERIFY(loja.reabre());
    QVERIFY2(loja.esperaLog(1, [&](const QList<QByteArray> &) { return loja.recusadaGravadaDepois(1); }, 180000),
             "a venda recusada nao foi gravada depois");
    loja.para();
    QVERIFY(p->waitForFinished(120000));
    QCOMPARE(p->exitCode(), 0);

    const Conferencia c = loja.confere();
    c.imprime("disco cheio", relogio.elapsed() / 1000.0);
    QVERIFY(c.operacoes > 0);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestDiscoCheio)
#include "tst_discocheio.moc"
