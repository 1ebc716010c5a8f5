// Four terminals on one server entering goods and correcting ledger rows of the same
// few products: a change that meets another terminal's is run again, and what reaches
// the operator is the program's own Portuguese line, never the engine's text.
#include "Loja.h"

#include <QElapsedTimer>
#include <QtTest>

class TestConflitosEstoque : public QObject {
    Q_OBJECT
private slots:
    void entradas_e_correcoes_de_quatro_terminais_nunca_mostram_o_texto_do_banco();
};

void TestConflitosEstoque::entradas_e_correcoes_de_quatro_terminais_nunca_mostram_o_texto_do_banco()
{
    QElapsedTimer relogio;
    relogio.start();
    Loja loja;
    if (!loja.pronta())
        QSKIP(qPrintable("Servidor Firebird de teste indisponivel: " + loja.falha()));
    for (int t = 1; t <= 4; ++t)
        loja.inicia(t, 15, quint32(t), "estoque");
    loja.solta();
    QVERIFY(loja.aguarda(180000));
    int entradas = 0, correcoes = 0, recusas = 0, caixas = 0;
    QStringList brutas;
    for (int t = 1; t <= 4; ++t)
        for (const QByteArray &l : loja.linhasDoLog(t)) {
            entradas += l.startsWith("ENTRADA ");
            correcoes += l.startsWith("CORRECAO ");
            recusas += l.startsWith("RECUSA ");
            caixas += l.startsWith("MENSAGEM ");
            const QByteArray baixo = l.toLower();
            if (baixo.contains("concurrent update") || baixo.contains("deadlock") || baixo.contains("lock conflict"))
                brutas << QString::fromUtf8(l);
        }
    const Conferencia c = loja.confere();
    qInfo("entradas %d, correcoes %d, recusadas %d, caixas %d, estoque %d, %.1f s", entradas, correcoes, recusas, caixas,
          c.estoque, relogio.elapsed() / 1000.0);
    QVERIFY(entradas > 0 && correcoes > 0);
    QVERIFY2(brutas.isEmpty(), qPrintable(brutas.join('\n')));
    QCOMPARE(c.estoque, 0);
}

QTEST_MAIN(TestConflitosEstoque)
#include "tst_conflitosestoque.moc"
