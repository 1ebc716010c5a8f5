/*
 * Checks the password helpers: GeraHashSenha builds a salted hash, EhHashSenha tells a hash from
 * plain text, and ConfereSenha checks a typed password against either kind. The typed text is
 * trimmed and uppercased before comparison. The last slot stores a hash in QUINTOR.SENHA to show
 * that it fits.
 */
#include "Ambiente.h"
#include "core/Login.h"
#include "core/Senha.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TestSenha : public QObject {
    Q_OBJECT
private slots:
    void hash_confere_so_com_a_senha_que_o_gerou();
    void cada_hash_tem_sal_proprio();
    void valor_guardado_em_texto_ou_hash_data();
    void valor_guardado_em_texto_ou_hash();
    void hash_cabe_na_coluna_de_senhas();
};

void TestSenha::hash_confere_so_com_a_senha_que_o_gerou()
{
    const QString h = GeraHashSenha("ab12");
    // The prefix names the scheme and 20000 iterations. The size must stay within 120 characters.
    QVERIFY(h.startsWith("pbkdf2-sha256$20000$"));
    QVERIFY(h.size() > 10);
    QVERIFY(h.size() <= 120);
    QVERIFY(EhHashSenha(h));
    QVERIFY(ConfereSenha("ab12", h));
    QVERIFY(ConfereSenha("  AB12 ", h));   // trimmed and in upper case, as at login
    QVERIFY(!ConfereSenha("ab13", h));
    QVERIFY(!ConfereSenha("", h));
    // Typing the stored hash itself must not match it.
    QVERIFY(!ConfereSenha(h, h));
}

void TestSenha::cada_hash_tem_sal_proprio()
{
    const QString a = GeraHashSenha("1234"), b = GeraHashSenha("1234");
    // Two hashes of the same password differ, yet both verify, so each carries its own salt.
    QVERIFY(a != b);
    QVERIFY(ConfereSenha("1234", a));
    QVERIFY(ConfereSenha("1234", b));
}

void TestSenha::valor_guardado_em_texto_ou_hash_data()
{
    QTest::addColumn<QString>("guardada");
    QTest::addColumn<QString>("digitada");
    QTest::addColumn<bool>("hash");
    QTest::addColumn<bool>("confere");
    QTest::newRow("texto igual") << "1234" << "1234" << false << true;
    // A plain stored value matches after both sides are trimmed and uppercased: "abc  " and " ABC"
    // agree. An empty value matches an empty entry.
    QTest::newRow("texto com brancos e minusculas") << "abc  " << " ABC" << false << true;
    QTest::newRow("texto diferente") << "abc" << "abd" << false << false;
    QTest::newRow("texto de 10") << "ABCDEFGHIJ" << "abcdefghij" << false << true;
    QTest::newRow("texto vazio") << "" << "" << false << true;
    // A value with the hash prefix but malformed fields counts neither as a hash nor as matching
    // text, even when typed identically.
    QTest::newRow("parece hash mas nao e") << "pbkdf2-sha256$x$y$z" << "pbkdf2-sha256$x$y$z" << false << false;
    // An iteration count of 999999999 is not accepted as a hash and matches nothing.
    QTest::newRow("iteracoes absurdas") << "pbkdf2-sha256$999999999$AAAAAAAAAAAAAAAAAAAAAA==$"
                                           "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA="
                                        << "x" << false << false;
}

void TestSenha::valor_guardado_em_texto_ou_hash()
{
    QFETCH(QString, guardada);
    QFETCH(QString, digitada);
    QFETCH(bool, hash);
    QFETCH(bool, confere);
    QCOMPARE(EhHashSenha(guardada), hash);
    QCOMPARE(ConfereSenha(digitada, guardada), confere);
}

void TestSenha::hash_cabe_na_coluna_de_senhas()
{
    Ambiente amb;
    QSqlQuery q(amb.logon()->Conecta);
    QVERIFY(q.prepare("INSERT INTO QUINTOR (NOME, SENHA, MASTER, CODVEND) VALUES ('JOSE', ?, 'N', 0)"));
    // A long password, typed later in upper case, checks that the hash is stored whole and still
    // verifies.
    q.addBindValue(GeraHashSenha("senha muito comprida para o texto antigo"));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    QVERIFY(q.exec("SELECT SENHA FROM QUINTOR WHERE NOME = 'JOSE'") && q.next());
    QVERIFY(ConfereSenha("SENHA MUITO COMPRIDA PARA O TEXTO ANTIGO", q.value(0).toString()));
}

QTEST_MAIN(TestSenha)
#include "tst_senha.moc"
