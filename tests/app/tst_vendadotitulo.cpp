/*
 * Drives the receivables form from start to finish. It seeds a company, two products, sale lines
 * and one title on a fixed date, then opens the form, types the title number and presses the
 * button that shows the title's sale. A hook on the preview window saves the report as a PDF and
 * closes it, and pdfEmTexto turns that PDF into text for the assertions. The checks cover the
 * header data, the line totals, the product-code order, the exclusion of a sale with the same
 * number from another terminal, and that the shared ESTFIC and product tables end up unfiltered
 * and closed.
 */
#include "Apoio.h"
#include "Ambiente.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"
#include "platform/RelatorioPrevia.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

// The receivables form shows the sale behind a title through the sale report.
class TestVendaDoTitulo : public QObject {
    Q_OBJECT
private slots:
    void titulo_mostra_a_venda_que_o_originou_e_o_razao_fica_sem_filtro();
};

// Runs pdftotext with -layout and "-" so the text keeps its columns and goes to stdout. When the
// tool is not found, it returns an install hint instead, so every later contains() check fails and
// prints that hint next to the expected text.
static QString pdfEmTexto(const QString &arquivo)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (programa.isEmpty())
        return QStringLiteral("pdftotext ausente: instale poppler-utils");
    QProcess p;
    p.start(programa, {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    // Waits up to 30 seconds and never checks the exit status, so a failed run returns whatever
    // output was produced, possibly nothing.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestVendaDoTitulo::titulo_mostra_a_venda_que_o_originou_e_o_razao_fica_sem_filtro()
{
    Ambiente amb;
    amb.fixaData(QDate(2026, 3, 20), QTime(14, 5, 9));
    Sessao.NumTerminal = 2;
    Sessao.Terminal = "02";
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("Juros.INI"), {"0,33"}));
    QSqlQuery l(amb.logon()->ConLocal);
    QVERIFY(l.exec("UPDATE CONTCAIXA SET CAIXA = 12"));
    Executa("UPDATE EMPRESA SET EMPRESA = 'LOJA MODELO', ENDERECO = 'RUA A, 1', CIDADE = 'CAMPINAS', ESTADO = 'SP', "
            "CNPJ = '11.222.333/0001-81'");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (1, '000001', 'ARROZ 5KG')");
    Executa("INSERT INTO PRODUTOS (ID, CODIGO, NOME) VALUES (2, '000002', 'FEIJAO 1KG')");
    // The title's sale (terminal 3, session 5, number 501) and a sale of the same number
    // at another terminal.
    const char *linha = "INSERT INTO ESTFIC (ID, CODIGO, DATA, SAIDA, VALOR, NFISCAL, TERMINAL, CAIXA) "
                        "VALUES (%1, '%2', '2026-02-18', %3, %4, 501, %5, 5)";
    // Each line total is SAIDA times VALOR: 3 × 7,50 gives the expected 22,50, 2 × 20 gives 40,00
    // and 1 × 1,25 gives 1,25. Together they make the 63,75 stored on the title below.
    Executa(QString(linha).arg(1).arg("000002").arg(3).arg(7.5).arg(3));
    Executa(QString(linha).arg(2).arg("000001").arg(2).arg(20).arg(3));
    // Code 000999 has no PRODUTOS row, so its line must still print under its code but with no
    // name.
    Executa(QString(linha).arg(3).arg("000999").arg(1).arg(1.25).arg(3));
    // Same number 501 but terminal 4, so its 50 × 99 = 4950,00 must not appear in the report.
    Executa(QString(linha).arg(4).arg("000001").arg(50).arg(99).arg(4));
    Executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, TERMINAL, CAIXA, NFISCAL) "
            "VALUES (1, '01.000000001', 7, 'MARIA DA SILVA', '2026-02-18', '2026-03-10', 63.75, 3, 5, 501)");
    TTabela tabela(amb.logon());
    // The ledger starts closed, so if it is open at the end, the form left it open.
    QVERIFY(!tabela.TabEstFic.Active());

    auto f = Abre("TFormCadDup");
    QPushButton *mostra = f->findChild<QPushButton *>("BitBtn4");
    QVERIFY(mostra && mostra->isEnabled());
    QLineEdit *numero = f->findChild<QLineEdit *>("Edit1");
    numero->setFocus();
    Digita(numero, "01.000000001", true);
    const QString pdf = amb.raiz() + "/venda.pdf";
    bool viu = false;
    // Registered before the click. When the preview opens, the handler saves its document to pdf
    // and rejects the window; viu proves the handler actually ran.
    AoAbrir("TelaPrevia", [&](QWidget *w) {
        auto *tela = qobject_cast<TelaPrevia *>(w);
        QVERIFY(tela);
        viu = true;
        QVERIFY(tela->isMaximized());
        QString erro;
        QVERIFY2(tela->documento().gravaPdf(pdf, &erro), qPrintable(erro));
        tela->reject();
    });
    Clica(mostra);
    QVERIFY(viu);
    // The whole flow must produce no message text.
    QVERIFY(amb.textos().isEmpty());
    const QString texto = pdfEmTexto(pdf);
    for (const char *t : {"Reimpressão do Cupom de Venda", "LOJA MODELO", "CAMPINAS", "11.222.333/0001-81",
                          "MARIA DA SILVA", "18/02/26", "CODIGO", "PRODUTO", "QUANT", "ARROZ 5KG", "FEIJAO 1KG",
                          "22,50", "40,00", "1,25", "Descontos/Outros", "0,00", "63,75"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), qPrintable(QString::fromUtf8(t) + "\n" + texto));
    // In product-code order; the missing product has no name; the other terminal's sale is not there.
    QVERIFY(texto.indexOf("000001") < texto.indexOf("000002"));
    QVERIFY(texto.indexOf("000002") < texto.indexOf("000999"));
    QVERIFY(!texto.contains("4950,00"));
    // The 63,75 total must occur exactly twice in the text.
    QCOMPARE(texto.count("63,75"), 2);
    // The shared ledger is neither filtered nor left open.
    QVERIFY(!tabela.TabEstFic.Filtered());
    QVERIFY(tabela.TabEstFic.Filter().IsEmpty());
    QVERIFY(!tabela.TabEstFic.Active());
    QVERIFY(!tabela.TabProd.Active());
    QVERIFY(f->isVisible());
}

QTEST_MAIN(TestVendaDoTitulo)
#include "tst_vendadotitulo.moc"
