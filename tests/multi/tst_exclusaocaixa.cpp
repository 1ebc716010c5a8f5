// The delete of a cash session killed at every database client call it makes: after
// the terminal starts again, the session stands whole in both databases (its rows in
// the main one and its row in the station's) or is gone from both.
#include "Loja.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestExclusaoCaixa : public QObject {
    Q_OBJECT
private slots:
    void caixa_excluido_morto_em_qualquer_chamada_fica_inteiro_ou_ausente();
};

static int numero(QSqlDatabase db, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// The last session a delete was started on in the terminal's log; 0 when none.
static int ultimoCaixa(const Loja &loja, int terminal)
{
    int caixa = 0;
    for (const QByteArray &l : loja.linhasDoLog(terminal))
        if (l.startsWith("EXCLUI "))
            caixa = l.mid(l.indexOf("caixa=") + 6).split(' ').first().toInt();
    return caixa;
}

void TestExclusaoCaixa::caixa_excluido_morto_em_qualquer_chamada_fica_inteiro_ou_ausente()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    loja.solta();
    const int juntos = 4;
    // The stations' own databases, opened only while no terminal runs.
    QList<QSqlDatabase> locais;
    for (int t = 1; t <= juntos; ++t) {
        QSqlDatabase local = QSqlDatabase::addDatabase("QIBASE", QString("Local%1").arg(t));
        local.setDatabaseName(loja.servidor().nome(loja.criaTerminal(t) + "/Quintor/Fkesa/KesaLocal16.FDB"));
        local.setUserName("SYSDBA");
        local.setPassword(loja.servidor().senha);
        local.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        locais << local;
    }
    const auto abreLocais = [&] {
        for (QSqlDatabase &l : locais)
            if (!l.open())
                return false;
        return true;
    };
    const auto fechaLocais = [&] {
        for (QSqlDatabase &l : locais)
            l.close();
    };
    QSqlDatabase db = loja.principal();
    const auto noPrincipal = [&](int terminal, int caixa) {
        int n = 0;
        for (const char *tabela : {"FATURA", "ESTFIC", "RECARQ"})
            n += numero(db, QString("SELECT COUNT(*) FROM %1 WHERE TERMINAL = ? AND CAIXA = ?").arg(tabela),
                        {terminal, caixa});
        return n;
    };

    // Killed before call n, n + 1, ... four terminals at a time, each killed one started
    // again and its session looked at, until a delete runs to its end before its kill
    // point: that one counts whole, and so would every later point.
    int mortos = 0, cortadas = 0, inteiros = 0, ausentes = 0;
    QStringList faltas;
    bool inteira = false;
    for (int n = 1; !inteira && n < 5000; n += juntos) {
        QList<QProcess *> lote;
        for (int t = 0; t < juntos; ++t)
            lote << loja.inicia(t + 1, 0, quint32(n + t), "exclui",
                                {"LD_PRELOAD=" + Loja::Contador(), "MERCAVO_MATA_NA_CHAMADA=" + QString::number(n + t)});
        for (QProcess *p : lote) {
            QVERIFY(p->waitForFinished(60000));
            if (p->exitStatus() == QProcess::CrashExit) {
                ++mortos;
            } else {
                QCOMPARE(p->exitCode(), 0);
                inteira = true;
            }
        }
        // Cut between the two databases: the main one's rows gone, the note left.
        QVERIFY(abreLocais());
        for (int t = 1; t <= juntos; ++t)
            if (numero(locais[t - 1], "SELECT COUNT(*) FROM EXCLUSAOCAIXA") > 0
                && noPrincipal(t, ultimoCaixa(loja, t)) == 0)
                ++cortadas;
        fechaLocais();
        QList<QProcess *> reinicios;
        for (int t = 1; t <= juntos; ++t)
            reinicios << loja.inicia(t, 0, 1, "inicio");
        for (QProcess *r : reinicios) {
            QVERIFY(r->waitForFinished(60000));
            QCOMPARE(r->exitCode(), 0);
        }
        QVERIFY(abreLocais());
        for (int t = 1; t <= juntos; ++t) {
            const int caixa = ultimoCaixa(loja, t);
            const bool naLocal =
                numero(locais[t - 1], "SELECT COUNT(*) FROM CONTDATA WHERE CAIXA = ? AND DATA IS NOT NULL", {caixa}) > 0;
            const int principal = noPrincipal(t, caixa);
            if (naLocal && principal > 0)
                ++inteiros;
            else if (!naLocal && principal == 0)
                ++ausentes;
            else
                faltas << QString("chamada %1 terminal %2 caixa %3: local %4, principal %5")
                              .arg(n + t - 1).arg(t).arg(caixa).arg(naLocal).arg(principal);
            if (numero(locais[t - 1], "SELECT COUNT(*) FROM EXCLUSAOCAIXA") != 0)
                faltas << QString("chamada %1 terminal %2: nota deixada").arg(n + t - 1).arg(t);
        }
        fechaLocais();
    }
    locais.clear();
    for (int t = 1; t <= juntos; ++t)
        QSqlDatabase::removeDatabase(QString("Local%1").arg(t));
    qInfo("caixa excluido morto em %d chamadas: %d inteiros, %d ausentes, %d cortados entre os bancos, %.1f s", mortos,
          inteiros, ausentes, cortadas, relogio.elapsed() / 1000.0);
    QVERIFY(inteira);
    QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join('\n')));
    QVERIFY(mortos > 10);
    QVERIFY(inteiros > 0);
    QVERIFY(cortadas > 0);
}

QTEST_MAIN(TestExclusaoCaixa)
#include "tst_exclusaocaixa.moc"
