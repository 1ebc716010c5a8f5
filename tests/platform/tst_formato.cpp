/*
 * Tests number and date text in the program's local style. FormataValor formats with masks using
 * comma decimals and dot thousands, TextoNumero prints plain numbers, and LeValor and LeInteiro
 * read typed text. Cent and thousandth conversions and two-digit year reading are checked too,
 * along with date and time masks. Most tests are data-driven and compare one function's result
 * with a literal per row. The rounding rows show values rounding by their shortest decimal text,
 * halves away from zero, rather than by the exact binary value of the double.
 * data_sem_ano_usa_o_ano_do_relogio fixes the program clock and releases it before returning.
 */
#include "platform/Formato.h"
#include "platform/Relogio.h"

#include <QtTest>

class TestFormato : public QObject {
    Q_OBJECT
private slots:
    void arredonda_como_no_caixa_data();
    void arredonda_como_no_caixa();
    void numero_em_texto_simples_data();
    void numero_em_texto_simples();
    void le_valores_digitados_com_virgula_data();
    void le_valores_digitados_com_virgula();
    void le_inteiros();
    void numero_digitado_em_coluna_inteira_so_le_se_couber_data();
    void numero_digitado_em_coluna_inteira_so_le_se_couber();
    void centavos_arredondam_meio_para_longe_do_zero();
    void milesimos_e_centavos_seguem_o_texto_decimal_data();
    void milesimos_e_centavos_seguem_o_texto_decimal();
    void ano_de_dois_digitos_cai_na_janela_de_cem_anos_data();
    void ano_de_dois_digitos_cai_na_janela_de_cem_anos();
    void data_sem_ano_usa_o_ano_do_relogio();
    void datas_e_horas_pelas_mascaras();
};

void TestFormato::arredonda_como_no_caixa_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("texto");
    // 2.675 is held in binary just below 2.675, yet it rounds to 2,68: rounding follows the
    // decimal value, halves away from zero.
    QTest::newRow("meio centavo sobe")       << 2.675      << "0.00"       << "2,68";
    QTest::newRow("oito avos sobe")          << 0.125      << "0.00"       << "0,13";
    // Halves round away from zero for negatives too: -0.005 becomes -0,01.
    QTest::newRow("negativo desce")          << -0.005     << "0.00"       << "-0,01";
    // -0.001 rounds to zero and the sign is dropped rather than printing -0,00.
    QTest::newRow("quase zero sem sinal")    << -0.001     << "0.00"       << "0,00";
    // In the mask, a comma asks for thousands grouping and a dot marks decimals; the output swaps
    // them, with . for thousands and , for decimals.
    QTest::newRow("milhar com ponto")        << 1234.5     << "#,##0.00"   << "1.234,50";
    QTest::newRow("milhoes")                 << 1234567.891 << "#,##0.00"  << "1.234.567,89";
    QTest::newRow("milhar outra mascara")    << -1234.5    << "##,##0.00"  << "-1.234,50";
    QTest::newRow("abaixo de mil")           << 0.5        << "#,##0.00"   << "0,50";
    QTest::newRow("milhar sem decimais")     << 1234567.0  << "#,##0"      << "1.234.567";
    // # after the decimal point is optional and shown only when the value needs it, so 2.5 gives
    // 2,50 and 2.675 gives 2,675.
    QTest::newRow("terceira casa opcional")  << 2.5        << "0.00#"      << "2,50";
    QTest::newRow("terceira casa presente")  << 2.675      << "0.00#"      << "2,675";
    QTest::newRow("casas opcionais somem")   << 2.0        << "0.###"      << "2";
    QTest::newRow("casas opcionais parte")   << 2.5        << "0.###"      << "2,5";
    QTest::newRow("quantidade do cupom")     << 3.0        << "####0.0##"  << "3,0";
    // 0 placeholders pad with leading zeros, but 00 never cuts a longer integer part, so 12345
    // keeps all its digits.
    QTest::newRow("zeros a esquerda")        << 5.0        << "#0000"      << "0005";
    QTest::newRow("seis digitos")            << 123.0      << "000000"     << "000123";
    QTest::newRow("dois digitos")            << 7.0        << "#00"        << "07";
    QTest::newRow("inteiro maior que mascara") << 12345.0  << "00"         << "12345";
    // With no decimals, 2.5 rounds half away from zero to 3.
    QTest::newRow("inteiro arredonda")       << 2.5        << "0"          << "3";
    // Characters outside the placeholders, such as % or m2, are copied literally; % does not
    // multiply the value by 100.
    QTest::newRow("percentual literal")      << 12.34      << "0.0%"       << "12,3%";
    QTest::newRow("margem negativa")         << -5.25      << "#0.0%"      << "-5,3%";
    QTest::newRow("literal no fim")          << 3.0        << "0.000m2"    << "3,000m2";
    QTest::newRow("tres casas")              << -0.25      << "0.000"      << "-0,250";
    // Only optional digits with a zero value give empty text, and ###.# with 0.5 gives ,5 with no
    // leading zero.
    QTest::newRow("so opcionais e zero")     << 0.0        << "#"          << "";
    QTest::newRow("opcionais antes do ponto") << 0.5       << "###.#"      << ",5";
    // Sections split by ; are positive, negative and zero. The negative section brings its own
    // decoration instead of a minus, and 0.001, which rounds to 0,00, takes the zero section.
    QTest::newRow("secao negativa")          << -3.0       << "0.00;(0.00)" << "(3,00)";
    QTest::newRow("secao zero")              << 0.001      << "0.00;-0.00;zero" << "zero";
    // Text in single quotes is copied verbatim.
    QTest::newRow("texto entre aspas")       << 4.0        << "'R$ '0.00"  << "R$ 4,00";
    // 0.1+0.2 is printed from its shortest decimal text 0.3 padded to the mask, not from the
    // binary tail.
    QTest::newRow("quinze digitos")          << 0.1 + 0.2  << "0.0000000000000000" << "0,3000000000000000";
}

void TestFormato::arredonda_como_no_caixa()
{
    QFETCH(double, valor);
    QFETCH(QString, mascara);
    QFETCH(QString, texto);
    QCOMPARE(FormataValor(mascara, valor), texto);
}

void TestFormato::numero_em_texto_simples_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inteiro")      << 3.0     << "3";
    QTest::newRow("meio")         << 2.5     << "2,5";
    // 0.1+0.2 prints as 0,3, the shortest text that reads back to the same double.
    QTest::newRow("soma binaria") << 0.1 + 0.2 << "0,3";
    QTest::newRow("negativo")     << -12.75  << "-12,75";
    QTest::newRow("zero")         << 0.0     << "0";
    // Very large and very small values use an E exponent with no plus sign or padding.
    QTest::newRow("grande")       << 1e20    << "1E20";
    QTest::newRow("pequeno")      << 1e-6    << "1E-6";
}

void TestFormato::numero_em_texto_simples()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(TextoNumero(valor), texto);
}

void TestFormato::le_valores_digitados_com_virgula_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("le");
    QTest::addColumn<double>("valor");
    // Only the comma is a decimal separator; surrounding blanks and an exponent are accepted.
    QTest::newRow("virgula")          << "2,5"      << true  << 2.5;
    QTest::newRow("brancos em volta") << "  12,30 " << true  << 12.3;
    QTest::newRow("sinal")            << "-1,25"    << true  << -1.25;
    QTest::newRow("sem inteiro")      << ",5"       << true  << 0.5;
    QTest::newRow("expoente")         << "1E3"      << true  << 1000.0;
    // A dot is refused both as a decimal point and as a thousands separator.
    QTest::newRow("ponto nao le")     << "2.5"      << false << 0.0;
    QTest::newRow("milhar nao le")    << "1.234,56" << false << 0.0;
    QTest::newRow("vazio")            << ""         << false << 0.0;
    QTest::newRow("letras")           << "12a"      << false << 0.0;
}

void TestFormato::le_valores_digitados_com_virgula()
{
    QFETCH(QString, texto);
    QFETCH(bool, le);
    QFETCH(double, valor);
    bool ok = false;
    // On failure the returned value is 0, which the rows with le false expect.
    const double v = LeValor(texto, &ok);
    QCOMPARE(ok, le);
    QCOMPARE(v, valor);
    // LeValorOu returns the fallback only when reading fails.
    QCOMPARE(LeValorOu(texto, 7.0), le ? valor : 7.0);
}

void TestFormato::le_inteiros()
{
    int v = 0;
    QVERIFY(LeInteiro(" 42", v));
    QCOMPARE(v, 42);
    QVERIFY(LeInteiro("-7", v));
    QCOMPARE(v, -7);
    QVERIFY(!LeInteiro("4,2", v));
    QVERIFY(!LeInteiro("", v));
    // A number that does not fit in int is a failure, not a wrapped value.
    QVERIFY(!LeInteiro("99999999999", v));
    QCOMPARE(LeInteiroOu("x", 1), 1);
}

void TestFormato::numero_digitado_em_coluna_inteira_so_le_se_couber_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("le");
    QTest::addColumn<int>("valor");
    QTest::newRow("inteiro")               << "42"             << true  << 42;
    // LeValorInteiro reads like LeValor, so exponent and comma are allowed, and keeps the result
    // only if it is whole and within int range.
    QTest::newRow("com expoente")          << "1E3"            << true  << 1000;
    QTest::newRow("virgula zero")          << "7,0"            << true  << 7;
    QTest::newRow("maior de 32 bits")      << "2147483647"     << true  << 2147483647;
    // Written as -2147483647 - 1 because 2147483648 alone does not fit in int before negation.
    QTest::newRow("negativo no limite")    << "-2147483648"    << true  << int(-2147483647 - 1);
    QTest::newRow("um acima do limite")    << "2147483648"     << false << 0;
    QTest::newRow("catorze noves")         << "99999999999999" << false << 0;
    QTest::newRow("1e308")                 << "1e308"          << false << 0;
    // A fractional value is refused rather than truncated.
    QTest::newRow("fracao")                << "1,5"            << false << 0;
    QTest::newRow("texto")                 << "abc"            << false << 0;
}

void TestFormato::numero_digitado_em_coluna_inteira_so_le_se_couber()
{
    QFETCH(QString, texto);
    QFETCH(bool, le);
    QFETCH(int, valor);
    int v = 0;
    QCOMPARE(LeValorInteiro(texto, v), le);
    if (le)
        QCOMPARE(v, valor);
    QCOMPARE(LeValorInteiroOu(texto, -5), le ? valor : -5);
}

void TestFormato::centavos_arredondam_meio_para_longe_do_zero()
{
    QCOMPARE(Centavos(2.675), qint64(268));
    QCOMPARE(Centavos(-0.005), qint64(-1));
    // 19.99*3 is a double a hair away from 59.97; the conversion goes by its decimal text and
    // gives 5997.
    QCOMPARE(Centavos(19.99 * 3), qint64(5997));
    QCOMPARE(Centavos(0.1 + 0.2), qint64(30));
    QCOMPARE(DeCentavos(5997), 59.97);
    // Arredonda rounds to n places by the same half-away rule: 1.005 becomes 1.01 and -2.5 becomes
    // -3.
    QCOMPARE(Arredonda(1.005, 2), 1.01);
    QCOMPARE(Arredonda(-2.5, 0), -3.0);
    QCOMPARE(Arredonda(2.0004, 3), 2.0);
}

void TestFormato::milesimos_e_centavos_seguem_o_texto_decimal_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("milesimos");
    QTest::addColumn<qint64>("centavos");
    // The double's exact binary value rounds the other way at thousandths or cents.
    QTest::addColumn<bool>("binarioDiverge");
    // 1.0005 rounds up to 1001 thousandths although %.3f on its binary value gives 1.000;
    // binarioDiverge marks rows like this.
    QTest::newRow("1,0005 sobe no milesimo")      << 1.0005   << qint64(1001)  << qint64(100)  << true;
    QTest::newRow("-1,0005 desce no milesimo")    << -1.0005  << qint64(-1001) << qint64(-100) << true;
    QTest::newRow("2,0045 sobe")                  << 2.0045   << qint64(2005)  << qint64(200)  << false;
    QTest::newRow("-2,0045 desce")                  << -2.0045  << qint64(-2005) << qint64(-200) << false;
    QTest::newRow("1,005 sobe no centavo")        << 1.005    << qint64(1005)  << qint64(101)  << true;
    QTest::newRow("-1,005 desce no centavo")      << -1.005   << qint64(-1005) << qint64(-101) << true;
    QTest::newRow("2,675 sobe no centavo")        << 2.675    << qint64(2675)  << qint64(268)  << true;
    // Half a thousandth below zero becomes -1 thousandths but 0 cents.
    QTest::newRow("meio milesimo perto do zero")  << -0.0005  << qint64(-1)    << qint64(0)    << false;
    QTest::newRow("soma com resto binario")       << 0.1 + 0.2 << qint64(300)  << qint64(30)   << false;
    QTest::newRow("abaixo do meio fica")          << 2.0004999 << qint64(2000) << qint64(200)  << false;
    QTest::newRow("milhar")                       << 1234.5675 << qint64(1234568) << qint64(123457) << false;
}

void TestFormato::milesimos_e_centavos_seguem_o_texto_decimal()
{
    QFETCH(double, valor); QFETCH(qint64, milesimos); QFETCH(qint64, centavos); QFETCH(bool, binarioDiverge);
    // Both conversions and their inverses must agree with Arredonda at the same number of places.
    QCOMPARE(Milesimos(valor), milesimos);
    QCOMPARE(Centavos(valor), centavos);
    QCOMPARE(DeMilesimos(milesimos), Arredonda(valor, 3));
    QCOMPARE(DeCentavos(centavos), Arredonda(valor, 2));
    // What the printed figure says is what is stored and compared.
    QCOMPARE(FormataValor("0.000", DeMilesimos(Milesimos(valor))), FormataValor("0.000", valor));
    // The exact binary value, rounded by the C library, for contrast.
    const auto binario = [valor](int casas) {
        // %.*f rounds the exact binary value; removing the point turns 2.68 into 268 for
        // comparison with the expected integer.
        return QString::asprintf("%.*f", casas, valor).remove(QLatin1Char('.')).toLongLong();
    };
    // The row's flag must match this result, so each row either proves decimal-text rounding
    // matters or that both ways agree.
    const bool diverge = binario(3) != milesimos || binario(2) != centavos;
    QCOMPARE(diverge, binarioDiverge);
}

void TestFormato::ano_de_dois_digitos_cai_na_janela_de_cem_anos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("anoAtual");
    QTest::addColumn<QDate>("data");
    // Two-digit years fall in the hundred years from anoAtual-50 to anoAtual+49: in 2025, 74 is
    // 2074 and 75 is 1975, while in 2026, 75 becomes 2075.
    QTest::newRow("01 em 2025")         << "05/03/01"   << 2025 << QDate(2001, 3, 5);
    QTest::newRow("80 em 2025")         << "05/03/80"   << 2025 << QDate(1980, 3, 5);
    QTest::newRow("74 ultimo do seculo") << "05/03/74"  << 2025 << QDate(2074, 3, 5);
    QTest::newRow("75 primeiro")        << "05/03/75"   << 2025 << QDate(1975, 3, 5);
    QTest::newRow("75 em 2026")         << "05/03/75"   << 2026 << QDate(2075, 3, 5);
    QTest::newRow("quatro digitos")     << "05/03/2024" << 2025 << QDate(2024, 3, 5);
    // Single digits for day, month and year are accepted, and year 4 becomes 2004.
    QTest::newRow("um digito")          << "5/3/4"      << 2025 << QDate(2004, 3, 5);
    QTest::newRow("brancos em volta")   << " 05/03/24 " << 2025 << QDate(2024, 3, 5);
    // Impossible dates, an empty mask, plain text and separators other than / each give an invalid
    // QDate.
    QTest::newRow("dia inexistente")    << "31/02/24"   << 2025 << QDate();
    QTest::newRow("mes treze")          << "05/13/24"   << 2025 << QDate();
    QTest::newRow("mascara vazia")      << "  /  /  "   << 2025 << QDate();
    QTest::newRow("texto")              << "ontem"      << 2025 << QDate();
    QTest::newRow("traco")              << "05-03-24"   << 2025 << QDate();
}

void TestFormato::ano_de_dois_digitos_cai_na_janela_de_cem_anos()
{
    QFETCH(QString, texto);
    QFETCH(int, anoAtual);
    QFETCH(QDate, data);
    QCOMPARE(LeData(texto, anoAtual), data);
}

void TestFormato::data_sem_ano_usa_o_ano_do_relogio()
{
    // Fixes Relogio at 2031, so the one-argument LeData takes its year and window from it;
    // Relogio::Libera must run at the end so later tests see the real date.
    Relogio::Fixa(QDate(2031, 6, 15), QTime(9, 30));
    QCOMPARE(Relogio::Hoje(), QDate(2031, 6, 15));
    // Without a year, the clock's year is used.
    QCOMPARE(LeData("05/03"), QDate(2031, 3, 5));
    QCOMPARE(LeData("05/03/80"), QDate(2080, 3, 5));   // window 1981..2080
    QCOMPARE(LeData("05/03/81"), QDate(1981, 3, 5));
    Relogio::Libera();
    QVERIFY(!Relogio::Fixado());
}

void TestFormato::datas_e_horas_pelas_mascaras()
{
    const QDateTime m(QDate(2024, 3, 5), QTime(7, 8, 9));
    // TextoData uses day/month/two-digit year.
    QCOMPARE(TextoData(m.date()), QString("05/03/24"));
    QCOMPARE(FormataData("dd/mm/yyyy", m), QString("05/03/2024"));
    // In FormataData masks, mm after hh means minutes; elsewhere in these cases it means the
    // month.
    QCOMPARE(FormataData("yyyymm", m), QString("202403"));
    QCOMPARE(FormataData("hh:mm", m), QString("07:08"));
    QCOMPARE(FormataData("d/m/yy", m), QString("5/3/24"));
    QCOMPARE(TextoHora(m.time()), QString("07:08:09"));
    QCOMPARE(TextoDataHora(m), QString("05/03/24 07:08:09"));
    // A midnight time is left out of TextoDataHora, giving only the date.
    QCOMPARE(TextoDataHora(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QString("05/03/24"));
    // An invalid date gives empty text.
    QCOMPARE(TextoData(QDate()), QString());
}

QTEST_MAIN(TestFormato)
#include "tst_formato.moc"
