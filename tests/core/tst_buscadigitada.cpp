// The search typed key by key: it runs after a pause, in another thread, and only the
// latest request's rows reach the window.
#include "Ambiente.h"
#include "Apoio.h"
#include "ServidorTeste.h"
#include "core/BuscaDigitada.h"
#include "core/Login.h"
#include "platform/Pastas.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTimer>
#include <QtTest>

class TestBuscaDigitada : public QObject {
    Q_OBJECT
private slots:
    void so_as_linhas_do_ultimo_pedido_chegam_depois_da_pausa();
    void pedido_novo_interrompe_o_antigo_que_ainda_corre_e_descarta_suas_linhas();
    void concluir_espera_a_thread_e_o_que_vinha_antes_nao_chega();
    void concluir_nao_le_na_janela_e_ela_segue_atendendo_enquanto_espera();
    void a_thread_le_sem_escrever_e_ve_o_que_foi_gravado_depois_de_aberta();
    void servidor_de_volta_a_thread_le_de_novo_na_sua_conexao();
};

namespace {

struct Entregas {
    QList<BuscaDigitada::Resultado> lista;
    QStringList nomes() const
    {
        QStringList l;
        for (const auto &r : lista) {
            QStringList linha;
            for (const QVariantList &v : r.linhas)
                linha << v.value(0).toString();
            l << (r.ok ? linha.join(QLatin1Char(',')) : QStringLiteral("erro"));
        }
        return l;
    }
};

// The long statement below runs on the search's own connection by now.
bool longaEmCurso()
{
    return Consulta("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE <> 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                    "AND MON$SQL_TEXT CONTAINING 'CROSS JOIN RDB$FIELDS d'")
               .toInt()
           > 0;
}

const QString PorNome = QStringLiteral("SELECT NOME FROM CLIENTES WHERE NOME LIKE CAST(? AS VARCHAR(20)) ORDER BY NOME");

void clientes()
{
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (10, 'ANA SILVA')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (11, 'BETO SOUZA')");
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (12, 'CARLA SILVEIRA')");
}

}

void TestBuscaDigitada::so_as_linhas_do_ultimo_pedido_chegam_depois_da_pausa()
{
    Ambiente amb;
    clientes();
    Entregas e;
    BuscaDigitada b(Logon->Conecta);
    b.aoConcluir([&](const BuscaDigitada::Resultado &r) { e.lista << r; });
    b.pede(PorNome, {"%S%"});
    b.pede(PorNome, {"%SIL%"});
    b.pede(PorNome, {"%SILVE%"});
    QVERIFY(b.pendente());
    QVERIFY(e.lista.isEmpty());   // nothing runs while the keys come
    QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
    DeixaPassar(3 * BuscaDigitada::Pausa);
    QCOMPARE(e.nomes(), QStringList{"CARLA SILVEIRA"});
    QVERIFY(!b.conclui());        // nothing left to run
}

void TestBuscaDigitada::pedido_novo_interrompe_o_antigo_que_ainda_corre_e_descarta_suas_linhas()
{
    Ambiente amb;
    clientes();
    Entregas e;
    auto b = std::make_unique<BuscaDigitada>(Logon->Conecta);
    b->aoConcluir([&](const BuscaDigitada::Resultado &r) { e.lista << r; });
    // Far longer than the test may wait: only a cancel ends it.
    b->pede(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS a CROSS JOIN RDB$FIELDS b CROSS JOIN RDB$FIELDS c "
                           "CROSS JOIN RDB$FIELDS d WHERE a.RDB$FIELD_NAME <> ?"),
            {"x"});
    QTRY_VERIFY_WITH_TIMEOUT(longaEmCurso(), EsperaMaxima);   // running in the thread by now
    QVERIFY(b->pendente());
    b->pede(PorNome, {"%SOUZA%"});
    QTRY_VERIFY_WITH_TIMEOUT(!b->pendente(), EsperaMaxima);
    QCOMPARE(e.nomes(), QStringList{"BETO SOUZA"});

    // Closing while a long statement runs ends it.
    b->pede(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS a CROSS JOIN RDB$FIELDS b CROSS JOIN RDB$FIELDS c "
                           "CROSS JOIN RDB$FIELDS d WHERE a.RDB$FIELD_NAME <> ?"),
            {"y"});
    QTRY_VERIFY_WITH_TIMEOUT(longaEmCurso(), EsperaMaxima);
    b.reset();
    QCOMPARE(e.lista.size(), 1);
}

void TestBuscaDigitada::concluir_espera_a_thread_e_o_que_vinha_antes_nao_chega()
{
    Ambiente amb;
    clientes();
    Entregas e;
    BuscaDigitada b(Logon->Conecta);
    b.aoConcluir([&](const BuscaDigitada::Resultado &r) { e.lista << r; });
    // Sent to the thread, then concluded before its rows come back.
    b.pede(PorNome, {"%A%"});
    QTimer *pausa = b.findChild<QTimer *>();
    QVERIFY(pausa);
    // Events only until the pause is over: the request is in the thread, whose rows
    // cannot be back yet (it has its connection still to open).
    QDeadlineTimer prazo(EsperaMaxima);
    while (pausa->isActive() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QVERIFY(!pausa->isActive());
    b.pede(PorNome, {"%BETO%"});
    QVERIFY(b.conclui());
    QCOMPARE(e.nomes(), QStringList{"BETO SOUZA"});
    QVERIFY(!b.pendente());
    DeixaPassar(3 * BuscaDigitada::Pausa);
    QCOMPARE(e.nomes(), QStringList{"BETO SOUZA"});
}

void TestBuscaDigitada::concluir_nao_le_na_janela_e_ela_segue_atendendo_enquanto_espera()
{
    Ambiente amb;
    clientes();
    Entregas e;
    BuscaDigitada b(Logon->Conecta);
    b.aoConcluir([&](const BuscaDigitada::Resultado &r) { e.lista << r; });
    // Far longer than the test may wait: read on the window's connection, it would
    // never end; in the thread, the next text cancels it.
    b.pede(QStringLiteral("SELECT COUNT(*) FROM RDB$FIELDS a CROSS JOIN RDB$FIELDS b CROSS JOIN RDB$FIELDS c "
                          "CROSS JOIN RDB$FIELDS d WHERE a.RDB$FIELD_NAME <> ?"),
           {"x"});
    QTRY_VERIFY_WITH_TIMEOUT(longaEmCurso(), EsperaMaxima);
    // What comes while conclui() waits is served: here the operator's next text.
    bool servido = false;
    QTimer::singleShot(0, &b, [&] {
        servido = true;
        b.pede(PorNome, {"%SOUZA%"});
    });
    QVERIFY(b.conclui());
    QVERIFY(servido);
    QVERIFY(!b.pendente());
    QCOMPARE(e.nomes(), QStringList{"BETO SOUZA"});
}

void TestBuscaDigitada::a_thread_le_sem_escrever_e_ve_o_que_foi_gravado_depois_de_aberta()
{
    Ambiente amb;
    clientes();
    Entregas e;
    BuscaDigitada b(Logon->Conecta);
    b.aoConcluir([&](const BuscaDigitada::Resultado &r) { e.lista << r; });
    b.pede(PorNome, {"%SIL%"});
    QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
    Executa("INSERT INTO CLIENTES (CODIGO, NOME) VALUES (13, 'DANI SILVA')");
    b.pede(PorNome, {"%SIL%"});
    QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
    // A statement that writes fails in the read-only transaction, and writes nothing.
    b.pede(QStringLiteral("UPDATE CLIENTES SET NOME = 'X' WHERE CODIGO = ? RETURNING NOME"), {10});
    QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
    QCOMPARE(e.nomes(), (QStringList{"ANA SILVA,CARLA SILVEIRA", "ANA SILVA,CARLA SILVEIRA,DANI SILVA", "erro"}));
    QVERIFY(!e.lista.last().erro.isEmpty());
    QCOMPARE(Consulta("SELECT NOME FROM CLIENTES WHERE CODIGO = 10").toString(), QString("ANA SILVA"));
}

// The server killed and started again while the search lives: the request that met the
// lost server fails, and the next one reads again, on the search's own connection opened
// anew, not on the window's.
void TestBuscaDigitada::servidor_de_volta_a_thread_le_de_novo_na_sua_conexao()
{
    Ambiente amb(false);
    ServidorTeste servidor;
    CONECTA_PELO_SERVIDOR(amb, servidor);
    QVERIFY(Logon->Conecta.databaseName().startsWith(servidor.endereco()));
    clientes();
    const QString quem = QStringLiteral("SELECT CURRENT_CONNECTION FROM CLIENTES WHERE NOME LIKE CAST(? AS VARCHAR(20))");
    QList<BuscaDigitada::Resultado> lidos;
    {
        BuscaDigitada b(Logon->Conecta);
        b.aoConcluir([&](const BuscaDigitada::Resultado &r) { lidos << r; });
        b.pede(quem, {"ANA%"});
        QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
        servidor.mata();
        b.pede(quem, {"BETO%"});
        QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
        QVERIFY2(servidor.reinicia(), qPrintable(servidor.falha));
        b.pede(quem, {"CARLA%"});
        QTRY_VERIFY_WITH_TIMEOUT(!b.pendente(), EsperaMaxima);
    }
    QCOMPARE(lidos.size(), 3);
    QVERIFY(lidos.at(0).ok);
    QVERIFY(!lidos.at(1).ok);
    QVERIFY2(lidos.at(2).ok, qPrintable(lidos.at(2).erro));
    QCOMPARE(lidos.at(2).linhas.size(), 1);
    // An attachment of its own made anew: the window's connection, never used since the
    // server went, is still the lost one and could have read nothing.
    QVERIFY(lidos.at(2).linhas.at(0).value(0).toLongLong() != lidos.at(0).linhas.at(0).value(0).toLongLong());
    amb.logon()->FechaBancos();
}

QTEST_MAIN(TestBuscaDigitada)
#include "tst_buscadigitada.moc"
