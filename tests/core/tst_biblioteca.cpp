/*
 * Tests the shared helpers: access masks, fixed-width number and text formatting, date conversion
 * for SQL, validation, Portuguese words for numbers and money, EAN-13 patterns and drawing, image
 * resizing and session reset. Most cases are data-driven: a _data slot adds named rows, and the
 * slot of the same name fetches each row with QFETCH and compares.
 */
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Ean13.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QtTest>

// init and cleanup run around every test slot, so the clock is pinned before each one and released
// after it.
class TestBiblioteca : public QObject {
    Q_OBJECT
private slots:
    // Any helper that reads Relogio sees the same fixed day in every test.
    void init() { Relogio::Fixa(QDate(2025, 6, 10)); }
    void cleanup() { Relogio::Libera(); }

    void direito_de_acesso_pelo_laco_de_subtracoes_data();
    void direito_de_acesso_pelo_laco_de_subtracoes();
    void direito_de_acesso_e_o_bit_da_mascara_ate_2047();
    void numero_alinhado_a_direita_com_no_maximo_19_brancos_data();
    void numero_alinhado_a_direita_com_no_maximo_19_brancos();
    void textos_alinhados_completados_e_repetidos_data();
    void textos_alinhados_completados_e_repetidos();
    void datas_para_sql_com_ano_da_janela();
    void datas_e_numeros_validos_data();
    void datas_e_numeros_validos();
    void nome_do_mes_e_partes_de_uma_data_sao_os_do_calendario();
    void decimal_com_ponto_para_sql_data();
    void decimal_com_ponto_para_sql();
    void centena_por_extenso_data();
    void centena_por_extenso();
    void valor_por_extenso_data();
    void valor_por_extenso();
    void numero_por_extenso_data();
    void numero_por_extenso();
    void extenso_recusa_caracter_que_nao_e_digito_data();
    void extenso_recusa_caracter_que_nao_e_digito();
    void ean13_segue_a_tabela_do_padrao_sem_conferir_digito();
    void ean13_desenha_barras_e_guardas_na_tela();
    void ean13_recusa_codigo_que_nao_tem_13_digitos();
    void imagem_redimensionada_vira_jpeg_novo();
    void sessao_comeca_vazia();
};

void TestBiblioteca::direito_de_acesso_pelo_laco_de_subtracoes_data()
{
    QTest::addColumn<int>("mascara");
    QTest::addColumn<int>("bit");
    QTest::addColumn<QString>("acesso");
    // Rows give mask, bit and expected "S" or "N". For example 1040 = 1024 + 16 grants 16 but not
    // 32.
    QTest::newRow("1040 tem 16")        << 1024 + 16 << 16 << "S";
    QTest::newRow("1040 nao tem 32")    << 1040 << 32 << "N";
    QTest::newRow("0 nao tem 1")        << 0 << 1 << "N";
    QTest::newRow("1 tem 1")            << 1 << 1 << "S";
    // 5 & 3 is non-zero, yet 3 is not a single bit, so the answer is "N".
    QTest::newRow("3 nao e um bit")     << 5 << 3 << "N";
    QTest::newRow("2047 tem 1024")      << 2047 << 1024 << "S";
    QTest::newRow("2047 tem 1")         << 2047 << 1 << "S";
    QTest::newRow("256 preco travado")  << 256 + 8 << 256 << "S";
    // Bit 0, bit 2048 above the highest bit of 1024, and a negative mask all answer "N".
    QTest::newRow("bit zero")           << 2047 << 0 << "N";
    QTest::newRow("bit acima de 1024")  << 4095 << 2048 << "N";
    QTest::newRow("mascara negativa")   << -1 << 1 << "N";
}

void TestBiblioteca::direito_de_acesso_pelo_laco_de_subtracoes()
{
    QFETCH(int, mascara);
    QFETCH(int, bit);
    QFETCH(QString, acesso);
    QCOMPARE(TemAcesso(mascara, bit), acesso);
}

void TestBiblioteca::direito_de_acesso_e_o_bit_da_mascara_ate_2047()
{
    // Every mask from 0 to 2047 against each power of two from 1 to 1024 must agree with a plain
    // bitwise AND, which is 2048 × 11 comparisons.
    for (int m = 0; m <= 2047; ++m)
        for (int b = 1; b <= 1024; b *= 2)
            QCOMPARE(TemAcesso(m, b), QString((m & b) ? "S" : "N"));
}

void TestBiblioteca::numero_alinhado_a_direita_com_no_maximo_19_brancos_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<int>("largura");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // Width 12 minus the four characters of "5,00" gives 8 leading blanks.
    QTest::newRow("oito brancos")      << "0.00" << 12 << 5.0 << QString(8, ' ') + "5,00";
    // Width 30 would call for 26 blanks, but at most 19 are added.
    QTest::newRow("no maximo 19")      << "0.00" << 30 << 5.0 << QString(19, ' ') + "5,00";
    // A result longer than the width, 12 characters against 5, is returned whole and uses a dot
    // for thousands and a comma for decimals.
    QTest::newRow("mais longo inteiro") << "#,##0.00" << 5 << 1234567.0 << "1.234.567,00";
    QTest::newRow("largura exata")     << "0.00" << 4 << 5.0 << "5,00";
    // Mask 000000 zero-pads 12 to "000012", and width 7 leaves one blank.
    QTest::newRow("caixa seis digitos") << "000000" << 7 << 12.0 << " 000012";
    // The expected text is 2,68 even though the double 2.675 is stored slightly below that value.
    QTest::newRow("total arredondado") << "0.00" << 10 << 2.675 << "      2,68";
}

void TestBiblioteca::numero_alinhado_a_direita_com_no_maximo_19_brancos()
{
    QFETCH(QString, mascara);
    QFETCH(int, largura);
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(FormataNumeroDireita(mascara, largura, valor), texto);
}

void TestBiblioteca::textos_alinhados_completados_e_repetidos_data()
{
    QTest::addColumn<QString>("obtido");
    QTest::addColumn<QString>("esperado");
    // The results are computed in the data slot itself, and the test only compares.
    // AlinhaTextoDireita trims and then pads on the left, but never cuts: 8 letters stay whole at
    // width 3.
    QTest::newRow("alinha aparando")   << AlinhaTextoDireita("  abc ", 6) << "   abc";
    QTest::newRow("alinha sem cortar") << AlinhaTextoDireita(" abcdefgh ", 3) << "abcdefgh";
    QTest::newRow("alinha largura 0")  << AlinhaTextoDireita("abc", 0) << "abc";
    QTest::newRow("completa")          << CompletaTexto("abc", 5) << "abc  ";
    QTest::newRow("completa corta")    << CompletaTexto("abcdef", 3) << "abc";
    // CompletaTexto pads or cuts on the right. A width of zero or below gives an empty string.
    QTest::newRow("completa zero")     << CompletaTexto("abc", 0) << "";
    QTest::newRow("completa negativa") << CompletaTexto("abc", -4) << "";
    // Width 200 gives "abc" followed by 150 blanks, 153 characters in all.
    QTest::newRow("completa ate 150")  << CompletaTexto("abc", 200) << "abc" + QString(150, ' ');
    QTest::newRow("repete")            << RepeteTexto("=", 39) << QString(39, '=');
    QTest::newRow("repete palavras")   << RepeteTexto("ab", 3) << "ababab";
    // RepeteTexto repeats the whole text n times, and a negative count gives an empty string.
    QTest::newRow("repete negativo")   << RepeteTexto("-", -2) << "";
    QTest::newRow("copia")             << CopiaTexto(" x ") << " x ";
}

void TestBiblioteca::textos_alinhados_completados_e_repetidos()
{
    QFETCH(QString, obtido);
    QFETCH(QString, esperado);
    QCOMPARE(obtido, esperado);
}

void TestBiblioteca::datas_para_sql_com_ano_da_janela()
{
    // DataSQL turns dd/mm/yy into a quoted mm/dd/yyyy. Two-digit years map 24 to 2024, 80 to 1980
    // and 01 to 2001.
    QCOMPARE(DataSQL("05/03/24"), QString("'03/05/2024'"));
    QCOMPARE(DataSQLCurta("05/03/24"), QString("'03/05/24'"));
    QCOMPARE(DataSQL("01/01/80"), QString("'01/01/1980'"));
    QCOMPARE(DataSQL("31/12/01"), QString("'12/31/2001'"));
    QCOMPARE(DataSQL("05/03/1999"), QString("'03/05/1999'"));
    // DataSQLCurta keeps a two-digit year, shortening 1999 to 99.
    QCOMPARE(DataSQLCurta("05/03/1999"), QString("'03/05/99'"));
    // An impossible day such as 31/02 and the blank date mask both throw ErroConversao.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, DataSQL("31/02/24"));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, DataSQLCurta("  /  /  "));
}

void TestBiblioteca::datas_e_numeros_validos_data()
{
    QTest::addColumn<QString>("obtido");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("data boa")         << DataValida("05/03/24") << "S";
    // 29/02 is valid in 2024, a leap year, but not in 2025.
    QTest::newRow("data quatro")      << DataValida("29/02/2024") << "S";
    QTest::newRow("dia 29 sem bissexto") << DataValida("29/02/25") << "N";
    QTest::newRow("data vazia")       << DataValida("  /  /  ") << "N";
    QTest::newRow("data texto")       << DataValida("hoje") << "N";
    // NumeroValido accepts a comma decimal and a minus sign. It rejects a dot decimal, a thousands
    // dot and an empty string.
    QTest::newRow("numero virgula")   << NumeroValido("12,5") << "S";
    QTest::newRow("numero inteiro")   << NumeroValido("-3") << "S";
    QTest::newRow("numero ponto")     << NumeroValido("12.5") << "N";
    QTest::newRow("numero milhar")    << NumeroValido("1.234,5") << "N";
    QTest::newRow("numero vazio")     << NumeroValido("") << "N";
}

void TestBiblioteca::datas_e_numeros_validos()
{
    QFETCH(QString, obtido);
    QFETCH(QString, esperado);
    QCOMPARE(obtido, esperado);
}

void TestBiblioteca::nome_do_mes_e_partes_de_uma_data_sao_os_do_calendario()
{
    // The expected month names are written without accents, "Marco" included.
    const QStringList meses = {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho",
                               "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int m = 1; m <= 12; ++m)
        QCOMPARE(NomeDoMes(QDate(2024, m, 1)), meses.at(m - 1));
    const QDate d(2024, 3, 5);
    // Part 1 is the day, 2 the month and 3 the year. Any other part gives -1.
    QCOMPARE(ParteDaData(1, d), 5);
    QCOMPARE(ParteDaData(2, d), 3);
    QCOMPARE(ParteDaData(3, d), 2024);
    QCOMPARE(ParteDaData(4, d), -1);
    QCOMPARE(ParteDaData(0, d), -1);
}

void TestBiblioteca::decimal_com_ponto_para_sql_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    // Three decimals with a dot and no grouping: 1234.5 becomes "1234.500" and 2.0005 becomes
    // "2.001".
    QTest::newRow("milhar sem separador") << 1234.5 << "1234.500";
    QTest::newRow("negativo")             << -0.25 << "-0.250";
    QTest::newRow("zero")                 << 0.0 << "0.000";
    QTest::newRow("arredonda")            << 2.0005 << "2.001";
}

void TestBiblioteca::decimal_com_ponto_para_sql()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    QCOMPARE(FormataDecimalPonto(valor), texto);
}

void TestBiblioteca::centena_por_extenso_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("texto");
    // Each three-digit group becomes words. A leading zero drops the hundreds word, so "001" gives
    // "um".
    QTest::newRow("001") << "001" << "um";
    QTest::newRow("010") << "010" << "dez";
    QTest::newRow("015") << "015" << "quinze";
    QTest::newRow("021") << "021" << "vinte e um";
    // Exactly 100 is the capitalised "Cem", while 101 uses "cento e um".
    QTest::newRow("100") << "100" << "Cem";
    QTest::newRow("101") << "101" << "cento e um";
    QTest::newRow("345") << "345" << "trezentos e quarenta e cinco";
    // An all-zero group gives an empty string.
    QTest::newRow("000") << "000" << "";
    QTest::newRow("090") << "090" << "noventa";
    QTest::newRow("999") << "999" << "novecentos e noventa e nove";
    QTest::newRow("200") << "200" << "duzentos";
    QTest::newRow("503") << "503" << "quinhentos e três";
    QTest::newRow("014") << "014" << "quatorze";
    // A two-digit group is also read, so "05" gives "cinco".
    QTest::newRow("dois digitos") << "05" << "cinco";
}

void TestBiblioteca::centena_por_extenso()
{
    QFETCH(QString, grupo);
    QFETCH(QString, texto);
    QCOMPARE(CentenaPorExtenso(grupo), texto);
}

void TestBiblioteca::valor_por_extenso_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("texto");
    // Groups are joined with ", ", and the cents follow after " e ".
    QTest::newRow("milhar e centavos") << "1234,56" << "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos";
    // A value of one takes the singular "real". The same applies to "centavo" at one cent.
    QTest::newRow("um real")        << "1,00" << "um real";
    // When the last group is below a hundred, "e" joins it instead of a comma.
    QTest::newRow("mil e um")       << "1001,00" << "um mil e um reais";
    QTest::newRow("cem")            << "100,00" << "Cem reais";
    QTest::newRow("mil")            << "1000,00" << "um mil reais";
    // An exact million takes "de reais".
    QTest::newRow("dois milhoes")   << "2000000,00" << "dois milhões de reais";
    QTest::newRow("um milhao")      << "1000000,00" << "um milhão de reais";
    QTest::newRow("milhao e meio")  << "1500000,00" << "um milhão e quinhentos mil reais";
    QTest::newRow("so centavos")    << "0,50" << "cinquenta centavos";
    QTest::newRow("um centavo")     << "0,01" << "um centavo";
    QTest::newRow("zero")           << "0,00" << "";
    // A single decimal digit is read as the cents themselves: "12,5" gives "doze reais e cinco
    // centavos".
    QTest::newRow("uma casa")       << "12,5" << "doze reais e cinco centavos";
    QTest::newRow("reais e um centavo") << "2,01" << "dois reais e um centavo";
    // Without a comma the whole text counts as reais.
    QTest::newRow("sem virgula")    << "35" << "trinta e cinco reais";
    QTest::newRow("milhoes mil reais centavos") << "3002001,10"
        << "três milhões, dois mil, um reais e dez centavos";
    QTest::newRow("trilhao")        << "1000000000000,00" << "um trilhão de reais";
    QTest::newRow("bilhoes")        << "2000000000,00" << "dois bilhões de reais";
}

void TestBiblioteca::valor_por_extenso()
{
    QFETCH(QString, valor);
    QFETCH(QString, texto);
    QCOMPARE(ValorPorExtenso(valor), texto);
}

void TestBiblioteca::numero_por_extenso_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("texto");
    // Some results end with a blank (2024, 15, 100, 1234567) and others do not (1000, 1 000 000, 3
    // 500 000). The expected strings keep this exactly.
    QTest::newRow("ano")          << "2024" << "dois mil e vinte e quatro ";
    QTest::newRow("quinze")       << "15" << "quinze ";
    QTest::newRow("cem")          << "100" << "Cem ";
    QTest::newRow("mil")          << "1000" << "um mil";
    QTest::newRow("um milhao")    << "1000000" << "um milhão";
    QTest::newRow("milhoes")      << "3500000" << "três milhões e quinhentos mil";
    QTest::newRow("tres grupos")  << "1234567" << "um milhão, duzentos e trinta e quatro mil e quinhentos e sessenta e sete ";
    // Zero gives an empty string.
    QTest::newRow("zero")         << "0" << "";
}

void TestBiblioteca::numero_por_extenso()
{
    QFETCH(QString, numero);
    QFETCH(QString, texto);
    QCOMPARE(NumeroPorExtenso(numero), texto);
}

void TestBiblioteca::extenso_recusa_caracter_que_nao_e_digito_data()
{
    QTest::addColumn<QString>("valor");
    // Each input holds a character that is not a digit, or a comma with no digits after it.
    // ValorPorExtenso and NumeroPorExtenso must both throw ErroConversao.
    QTest::newRow("ponto de milhar")    << "1.234,56";
    QTest::newRow("virgula sem digito") << "12,";
    QTest::newRow("letra")              << "1a,00";
    QTest::newRow("branco")             << " 12,00";
}

void TestBiblioteca::extenso_recusa_caracter_que_nao_e_digito()
{
    QFETCH(QString, valor);
    QVERIFY_THROWS_EXCEPTION(ErroConversao, ValorPorExtenso(valor));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, NumeroPorExtenso(valor));
}

void TestBiblioteca::ean13_segue_a_tabela_do_padrao_sem_conferir_digito()
{
    // First digit 3: L L G G G L for characters 2 to 7. The last digit is not the
    // check digit of the others and is drawn anyway.
    const QString esperado = QString("101")
        + "0001101" + "0011001"                    // 0, 1 in L
        + "0011011" + "0100001" + "0011101"        // 2, 3, 4 in G
        + "0110001"                                // 5 in L
        + "01010"
        + "1010000" + "1000100" + "1001000" + "1110100" + "1110010" + "1110010"   // 6 7 8 9 0 0 in R
        + "101";
    QCOMPARE(Ean13::Modulos("3012345678900"), esperado);
    QCOMPARE(esperado.size(), 95);
    // First digit 0: all L; a first character that is not a digit chooses as 0.
    QCOMPARE(Ean13::Modulos("X012345678900").mid(3, 42), Ean13::Modulos("0012345678900").mid(3, 42));
    QCOMPARE(Ean13::Modulos("0012345678900").mid(3, 14), QString("0001101") + "0011001");
    // 5 9 0 1 2 3 4 1 2 3 4 5 7: first digit 5 gives L G G L L G.
    QCOMPARE(Ean13::Modulos("5901234123457").mid(3, 42),
             QString("0001011") + "0100111" + "0110011" + "0010011" + "0111101" + "0011101");
}

void TestBiblioteca::ean13_desenha_barras_e_guardas_na_tela()
{
    // The red background shows which pixels the drawing leaves untouched.
    QImage img(120, 70, QImage::Format_RGB32);
    img.fill(Qt::red);
    {
        QPainter p(&img);
        DesenhaEan13("3012345678900", p);
    }
    const QString m = Ean13::Modulos("3012345678900");
    for (int k = 1; k <= 95; ++k) {
        // Module k is drawn at x = 9 + k, so module 1 is at x 10 and module 95 at x 104. Both bars
        // and spaces are painted.
        const int x = 9 + k;
        const QRgb cor = m.at(k - 1) == '1' ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        QCOMPARE(img.pixel(x, 0), cor);
        // Rows 0 and 49 lie inside every bar. Row 54 is checked only for guard modules, which are
        // drawn longer.
        QCOMPARE(img.pixel(x, 49), cor);
        if (Ean13::Guarda(k))
            QCOMPARE(img.pixel(x, 54), cor);
    }
    // x 5, 9 and 105 stay red, so the drawing is exactly 95 pixels wide.
    QCOMPARE(img.pixel(5, 10), qRgb(255, 0, 0));     // left of the bars: untouched
    QCOMPARE(img.pixel(9, 10), qRgb(255, 0, 0));
    QCOMPARE(img.pixel(105, 10), qRgb(255, 0, 0));   // right of module 95
}

void TestBiblioteca::ean13_recusa_codigo_que_nao_tem_13_digitos()
{
    QImage img(120, 70, QImage::Format_RGB32);
    QPainter p(&img);
    // A five-character code and a letter among the digits both throw.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, DesenhaEan13("12345", p));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, DesenhaEan13("30123456789A0", p));
    // Modulos returns an empty string for a 14-character code instead of throwing.
    QVERIFY(Ean13::Modulos("30123456789012").isEmpty());
    // A valid 13-digit code must draw without throwing.
    DesenhaEan13("9123435456721", p);   // the sample of the label form
}

void TestBiblioteca::imagem_redimensionada_vira_jpeg_novo()
{
    QImage origem(40, 20, QImage::Format_RGB32);
    origem.fill(Qt::blue);
    // The image is scaled to 10 × 5 and encoded, JPEG by default. The result starts with the JPEG
    // start-of-image marker.
    const QByteArray jpeg = RedimensionaImagem(origem, 10, 5);
    QVERIFY(jpeg.startsWith("\xFF\xD8"));
    const QImage nova = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(nova.size(), QSize(10, 5));
    // The colour check is loose because JPEG is lossy. The source image keeps its size.
    QVERIFY(qBlue(nova.pixel(5, 2)) > 200 && qRed(nova.pixel(5, 2)) < 60);
    QCOMPARE(origem.size(), QSize(40, 20));
    // Passing "PNG" gives PNG bytes, and a zero width gives an empty array.
    QVERIFY(RedimensionaImagem(origem, 10, 5, "PNG").startsWith("\x89PNG"));
    QVERIFY(RedimensionaImagem(origem, 0, 5).isEmpty());
}

void TestBiblioteca::sessao_comeca_vazia()
{
    Sessao.Permissoes = 16;
    Sessao.NomeOperador = "ANA";
    TelaVenda.LinhaPedido = 4;
    // ReiniciaSessao must clear the fields set above and also the other Sessao and TelaVenda
    // fields checked below.
    ReiniciaSessao();
    QCOMPARE(Sessao.Permissoes, 0);
    QVERIFY(Sessao.NomeOperador.isEmpty());
    QVERIFY(Sessao.CodRetorno.isEmpty());
    QCOMPARE(Sessao.NumTerminal, 0.0);
    QCOMPARE(TelaVenda.LinhaPedido, 0);
    QCOMPARE(TelaVenda.NumCaixa, 0);
}

// Builds the test application and runs the slots. The .moc include is needed for the Q_OBJECT
// class declared in this .cpp file.
QTEST_MAIN(TestBiblioteca)
#include "tst_biblioteca.moc"
