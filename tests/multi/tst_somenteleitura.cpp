// The main database's file made read-only under a terminal that is selling (the server
// restarted meanwhile): each operation is refused with the database's reason, nothing
// is half-written, and the refused sale, kept open, is recorded once the file can be
// written again.
#include "Loja.h"

#include <QElapsedTimer>
#include <QFile>
#include <QtTest>

class TestSomenteLeitura : public QObject {
    Q_OBJECT
private slots:
    void arquivo_somente_leitura_recusa_a_venda_inteira_e_ela_e_gravada_depois();
};

void TestSomenteLeitura::arquivo_somente_leitura_recusa_a_venda_inteira_e_ela_e_gravada_depois()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    const QString arquivo = loja.arquivoPrincipal();
    QProcess *p = loja.inicia(1, 600, 21);
    loja.solta();
    QVERIFY2(loja.esperaGravadas(1, 1, 120000), "o terminal nao gravou nada");

    // The server (as user firebird) can no longer write the file.
    loja.fecha();
    loja.servidor().mata();
    QVERIFY(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QVERIFY2(loja.servidor().reinicia(), qPrintable(loja.servidor().falha));
    const QByteArray recusa = loja.esperaRecusa(1, "vista", {"read-write"}, 30000);
    QVERIFY2(!recusa.isEmpty(), "nenhuma venda recusada com o motivo do banco");
    qInfo().noquote() << recusa;
    QVERIFY2(recusa.contains(QByteArray("não aceita gravação")), "o motivo chega ao operador sem explicacao");

    // Writable again: the refused sale, still open, goes through.
    QVERIFY(QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                | QFileDevice::WriteGroup));
    QVERIFY(loja.reabre());
    QVERIFY2(loja.esperaLog(1, [&](const QList<QByteArray> &) { return loja.recusadaGravadaDepois(1); }, 180000),
             "a venda recusada nao foi gravada depois");
    loja.para();
    QVERIFY(p->waitForFinished(120000));
    QCOMPARE(p->exitCode(), 0);

    const Conferencia c = loja.confere();
    c.imprime("arquivo somente leitura", relogio.elapsed() / 1000.0);
    QVERIFY(c.operacoes > 0);
    QVERIFY2(c.falhas().isEmpty(), qPrintable(c.falhas()));
}

QTEST_MAIN(TestSomenteLeitura)
#include "tst_somenteleitura.moc"
