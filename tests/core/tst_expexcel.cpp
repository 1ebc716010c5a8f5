/*
 * Checks exporting the product, supplier and client tables to CSV files: the exact bytes written,
 * how single values are quoted, the file name built from the clock's seconds, the progress values
 * reported and the export form's buttons. init builds a fresh environment for every test, fixes
 * the clock at 10:41:07 and replaces the document opener with a lambda that only records paths;
 * cleanup removes that opener before the environment is destroyed. Rows are inserted with SQL
 * before each export, and results are read back from disk.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Login.h"
#include "core/UnitExpExcel.h"
#include "platform/Documentos.h"
#include "platform/Pastas.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <memory>

static QByteArray bytes(const QString &caminho)
{
    QFile f(caminho);
    // An unreadable or missing file gives an empty array, which fails any comparison with expected
    // content.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every column name, the last one included, is followed by ";", and each line ends with CRLF.
static const QByteArray CabecalhoProdutos = "CODIGO;NOME;CLASSE;VALOR;UNIDADE;CUSTO;FORNECEDOR;LOCACAO;REFERENCIA;\r\n";
static const QByteArray CabecalhoFornecedores =
    "CODIGO;NOME;ENDERECO;CIDADE;ESTADO;CEP;FONE;FAX;ESTADUAL;OPERADOR;CNPJ;EMAIL;PAGINA;CONTATO;\r\n";
static const QByteArray CabecalhoClientes =
    "CODIGO;NOME;FANTASIA;ENDERECO;BAIRRO;CIDADE;ESTADO;CEP;FONE;FAX;VEDEDOR;EMAIL;CONTATO;CNPJ;ESTADUAL;\r\n";

class TestExpExcel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void cada_exportacao_byte_a_byte_data();
    void cada_exportacao_byte_a_byte();
    void valor_com_separador_aspas_ou_quebra_vai_entre_aspas_data();
    void valor_com_separador_aspas_ou_quebra_vai_entre_aspas();
    void nome_do_arquivo_leva_os_segundos_e_o_mesmo_segundo_substitui();
    void barra_de_progresso_sem_divisao_por_zero_data();
    void barra_de_progresso_sem_divisao_por_zero();
    void botao_exporta_abre_o_arquivo_e_volta_a_barra();

private:
    // Held by pointer so each test gets a new environment; init resets it first so the old one is
    // gone before the new one is built.
    std::unique_ptr<Ambiente> amb;
    QStringList abertos;
};

void TestExpExcel::init()
{
    amb.reset();
    amb = std::make_unique<Ambiente>();
    abertos.clear();
    // The opener records the path and reports success, so no outside program is started and the
    // tests can check which files were opened.
    Documentos::DefineAbridor([this](const QString &c) {
        abertos << c;
        return true;
    });
    // The seconds of this clock, 07, give the "07" in the file names expected below.
    amb->fixaData(QDate(2026, 3, 14), QTime(10, 41, 7));
}

void TestExpExcel::cleanup()
{
    Documentos::DefineAbridor({});
    amb.reset();
}

void TestExpExcel::cada_exportacao_byte_a_byte_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QStringList>("linhas");   // rows inserted before
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QByteArray>("esperado");

    // Codes get a "Cod:" prefix, and money has two decimals with a comma: 12.5 gives "12,50" and
    // 7.125 gives "7,13"; a missing price or cost gives "0,00", a missing class stays empty while
    // class 0 gives "0", and an accented letter is written as one byte.
    QTest::newRow("produtos")
        << int(Exportacao::Produtos)
        << QStringList{"INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, UNIDADE, CUSTO, FORNECEDOR, LOCACAO, REFERENCIA) "
                       "VALUES ('000123', 'FEIJÃO PRETO', 3, 12.5, 'KG', 7.125, 12, 'A-01', 'REF 9')",
                       "INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('7891234567895', 'SEM PRECO')",
                       "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR, CUSTO, CLASSE) VALUES ('000124', 'Caro', 1234.5, 0, 0)"}
        << "ImpProduto07.csv"
        << CabecalhoProdutos + "Cod:000123;FEIJ\xC3O PRETO;3;12,50;KG;7,13;12;A-01;REF 9;\r\n"
                               "Cod:7891234567895;SEM PRECO;;0,00;;0,00;;;;\r\n"
                               "Cod:000124;Caro;0;1234,50;;0,00;;;;\r\n";
    // The name holding ";" and quotes is quoted with the quotes doubled, an empty FAX stays empty,
    // and the second supplier shows only code and name.
    QTest::newRow("fornecedores")
        << int(Exportacao::Fornecedores)
        << QStringList{"INSERT INTO FORNECEDOR (CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CEP, FONE, FAX, ESTADUAL, OPERADOR, "
                       "CNPJ, EMAIL, PAGINA, CONTATO) VALUES (4, 'CASA; \"BOA\" LTDA', 'RUA 1', 'SANTOS', 'SP', '11000-000', "
                       "'1332223333', '', '123', 'ANA', '12.345.678/0001-90', 'a@b.com', 'www.b.com', 'JOSÉ')",
                       "INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (5, 'SIMPLES')"}
        << "ImpForne07.csv"
        << CabecalhoFornecedores
               + "4;\"CASA; \"\"BOA\"\" LTDA\";RUA 1;SANTOS;SP;11000-000;1332223333;;123;ANA;12.345.678/0001-90;"
                 "a@b.com;www.b.com;JOS\xC9;\r\n"
                 "5;SIMPLES;;;;;;;;;;;;;\r\n";
    QTest::newRow("clientes")
        << int(Exportacao::Clientes)
        << QStringList{"INSERT INTO CLIENTES (CODIGO, NOME, FANTASIA, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, FONE, FAX, "
                       "VEDEDOR, EMAIL, CONTATO, CNPJ, ESTADUAL) VALUES (2, 'MARIA', 'LOJA M', 'AV 2', 'CENTRO', 'RIO', "
                       "'RJ', '20000-000', '2122', '2123', 3, 'm@m.com', 'ZE', '111', '222')"}
        << "ImpClientes07.csv"
        << CabecalhoClientes + "1;CONSUMIDOR;;;;;;;;;;;;;;\r\n"
                               "2;MARIA;LOJA M;AV 2;CENTRO;RIO;RJ;20000-000;2122;2123;3;m@m.com;ZE;111;222;\r\n";
    QTest::newRow("tabela vazia so o cabecalho")
        << int(Exportacao::Fornecedores) << QStringList{} << "ImpForne07.csv" << CabecalhoFornecedores;
}

void TestExpExcel::cada_exportacao_byte_a_byte()
{
    QFETCH(int, tipo);
    QFETCH(QStringList, linhas);
    QFETCH(QString, arquivo);
    QFETCH(QByteArray, esperado);
    for (const QString &l : linhas)
        Executa(l);
    const ResultadoExportacao r = Exporta(Logon->Conecta, Exportacao(tipo));
    QCOMPARE(r.erro, QString());
    QCOMPARE(r.arquivo, Pastas::Raiz() + "/Quintor/" + arquivo);
    QCOMPARE(bytes(r.arquivo), esperado);
    // The row count is the number of CRLF minus the header line, so the empty table gives 0.
    QCOMPARE(r.linhas, qint64(esperado.count("\r\n") - 1));
    // Nothing else is left in the maker folder.
    QDir pasta(Pastas::Fabricante());
    // Hidden files are listed too, so any temporary file left beside the export would fail this
    // check.
    QCOMPARE(pasta.entryList(QDir::Files | QDir::Hidden), QStringList{arquivo});
}

void TestExpExcel::valor_com_separador_aspas_ou_quebra_vai_entre_aspas_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("escrito");
    QTest::newRow("simples") << "ARROZ 5KG" << "ARROZ 5KG";
    QTest::newRow("vazio") << "" << "";
    // A value is quoted only when it holds ";", a quote or a line break; inner quotes are doubled,
    // so TV 29" becomes "TV 29""", and a comma alone leaves the value unquoted.
    QTest::newRow("ponto e virgula") << "A;B" << "\"A;B\"";
    QTest::newRow("aspas") << "TV 29\"" << "\"TV 29\"\"\"";
    QTest::newRow("quebra de linha") << "RUA A\r\nFUNDOS" << "\"RUA A\r\nFUNDOS\"";
    QTest::newRow("virgula fica como esta") << "1,5" << "1,5";
}

void TestExpExcel::valor_com_separador_aspas_ou_quebra_vai_entre_aspas()
{
    QFETCH(QString, valor);
    QFETCH(QString, escrito);
    QCOMPARE(CampoCsv(valor), escrito);
}

void TestExpExcel::nome_do_arquivo_leva_os_segundos_e_o_mesmo_segundo_substitui()
{
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'A', 1)");
    const ResultadoExportacao primeiro = Exporta(Logon->Conecta, Exportacao::Produtos);
    // The seconds of the current time name the file: a minute later at second 07 the same file is
    // written again with the new price, and second 59 gives ImpProduto59.csv.
    QCOMPARE(QFileInfo(primeiro.arquivo).fileName(), QString("ImpProduto07.csv"));
    amb->fixaData(QDate(2026, 3, 14), QTime(10, 42, 7));
    Executa("UPDATE PRODUTOS SET VALOR = 2");
    const ResultadoExportacao segundo = Exporta(Logon->Conecta, Exportacao::Produtos);
    QCOMPARE(segundo.arquivo, primeiro.arquivo);
    QCOMPARE(bytes(segundo.arquivo), CabecalhoProdutos + "Cod:000001;A;;2,00;;0,00;;;;\r\n");
    amb->fixaData(QDate(2026, 3, 14), QTime(10, 42, 59));
    QCOMPARE(QFileInfo(Exporta(Logon->Conecta, Exportacao::Produtos).arquivo).fileName(), QString("ImpProduto59.csv"));
    // Seconds are always two digits, so 09:00:00 gives "00".
    QCOMPARE(ArquivoExportacao(Exportacao::Clientes, QTime(9, 0, 0)), Pastas::Raiz() + "/Quintor/ImpClientes00.csv");
}

void TestExpExcel::barra_de_progresso_sem_divisao_por_zero_data()
{
    QTest::addColumn<int>("produtos");
    QTest::addColumn<QList<int>>("passos");
    // Progress is reported in percent: no rows give no call, one row gives only 100, and three
    // rows give 0, 50 and 100.
    QTest::newRow("nenhuma linha") << 0 << QList<int>{};
    QTest::newRow("uma linha") << 1 << QList<int>{100};
    QTest::newRow("tres linhas") << 3 << QList<int>{0, 50, 100};
}

void TestExpExcel::barra_de_progresso_sem_divisao_por_zero()
{
    QFETCH(int, produtos);
    QFETCH(QList<int>, passos);
    for (int i = 1; i <= produtos; ++i)
        Executa(QString("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('%1', 'P')").arg(i, 6, 10, QChar('0')));
    QList<int> vistos;
    const ResultadoExportacao r = Exporta(Logon->Conecta, Exportacao::Produtos, [&vistos](int p) { vistos << p; });
    QCOMPARE(r.erro, QString());
    QCOMPARE(vistos, passos);
}

void TestExpExcel::botao_exporta_abre_o_arquivo_e_volta_a_barra()
{
    Executa("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000123', 'UM', 12.5)");
    TFormExpExcel f;
    Ativa(&f);
    QCOMPARE(f.windowTitle(), QString("Exporta para Excel"));
    int maior = 0;
    connect(f.ProgressBar1, &QProgressBar::valueChanged, this, [&maior](int v) { maior = std::max(maior, v); });
    Clica(f.BitBtn1);
    const QString arquivo = Pastas::Raiz() + "/Quintor/ImpProduto07.csv";
    QCOMPARE(abertos, QStringList{arquivo});
    QCOMPARE(bytes(arquivo), CabecalhoProdutos + "Cod:000123;UM;;12,50;;0,00;;;;\r\n");
    // During the export the bar reached 100, and afterwards it is back at 0; no message box was
    // shown.
    QCOMPARE(maior, 100);
    QCOMPARE(f.ProgressBar1->value(), 0);
    QVERIFY(amb->caixas.isEmpty());

    // BitBtn3 exports clients, BitBtn2 suppliers, each opening its file while the form stays open;
    // BitBtn4 closes the form.
    Clica(f.BitBtn3);
    QCOMPARE(abertos.last(), Pastas::Raiz() + "/Quintor/ImpClientes07.csv");
    Clica(f.BitBtn2);
    QCOMPARE(abertos.last(), Pastas::Raiz() + "/Quintor/ImpForne07.csv");
    QVERIFY(f.isVisible());
    Clica(f.BitBtn4);
    QVERIFY(!f.isVisible());
}

QTEST_MAIN(TestExpExcel)
#include "tst_expexcel.moc"
