// Every family of printouts laid out with the longest texts its columns take, saved to
// PDF and measured: no text prints over another or over a rule, and none leaves the
// page.
#include "Ambiente.h"
#include "SpoolerTeste.h"
#include "core/CabecalhoEmpresa.h"
#include "core/ConfigCupom.h"
#include "core/Empresa.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "finance/Baixa.h"
#include "finance/Cheques.h"
#include "finance/Cobranca.h"
#include "finance/DocumentosTitulos.h"
#include "finance/ListagensTitulos.h"
#include "finance/UnitAnivQui.h"
#include "finance/UnitDespQui.h"
#include "finance/UnitImpRec.h"
#include "finance/UnitListCliQui.h"
#include "finance/UnitMalDirQui.h"
#include "finance/UnitProdClienteQui.h"
#include "finance/UnitValeFicQui.h"
#include "finance/UnitcomissaoQui.h"
#include "orders/ImpressaoOrcamento.h"
#include "orders/UnitImpOrca.h"
#include "orders/UnitImpOrd.h"
#include "orders/UnitListOrc.h"
#include "orders/UnitRelSerQui.h"
#include "platform/Impressoras.h"
#include "platform/Relatorio.h"
#include "products/Compras.h"
#include "products/Etiquetas.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitApuQui.h"
#include "products/UnitArgQui.h"
#include "products/UnitBal.h"
#include "products/UnitBalCenQui.h"
#include "products/UnitBalFor.h"
#include "products/UnitCompraQui.h"
#include "products/UnitDatValidQ.h"
#include "products/UnitEntQui.h"
#include "products/UnitEtiqBar.h"
#include "products/UnitEtiqBar3.h"
#include "products/UnitEtiqSimpQui.h"
#include "products/UnitFicQui.h"
#include "products/UnitForQui.h"
#include "products/UnitImpKits.h"
#include "products/UnitImpPratoQui.h"
#include "products/UnitInvQui.h"
#include "products/UnitLGeral.h"
#include "products/UnitMenIBal.h"
#include "products/UnitMinQui.h"
#include "products/UnitRapQui.h"
#include "products/UnitSaiQui.h"
#include "products/UnitSaiQuiABC.h"
#include "products/UnitVenQui.h"
#include "sales/CupomVista.h"
#include "sales/UnitDevQui.h"
#include "sales/UnitDevoQui.h"
#include "sales/UnitDevolucao.h"
#include "sales/UnitFecMesQui2.h"
#include "sales/UnitImpCarne2.h"
#include "sales/UnitImpProm2.h"
#include "sales/UnitListAberQui.h"
#include "sales/UnitListSangQui.h"
#include "sales/UnitProQ.h"
#include "sales/UnitReImpCupom.h"
#include "sales/UnitRecQui.h"
#include "sales/UnitVenDiaQui.h"
#include "sales/UnitfecQui80.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

class TestPaginasImpressas : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void nenhum_texto_sobrepoe_outro_nem_sai_da_pagina_data();
    void nenhum_texto_sobrepoe_outro_nem_sai_da_pagina();
    void texto_de_40_colunas_cabe_na_pagina_sem_sobrepor_data();
    void texto_de_40_colunas_cabe_na_pagina_sem_sobrepor();

private:
    // The database environment every row reads; created in initTestCase before any rows are
    // inserted.
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<TTabela> tabelas;   // the shared datasets some printouts read
    std::unique_ptr<SpoolerTeste> spooler;   // one for the whole run
    // Why the print queue could not be set up; once non-empty, each 40-column row skips with this
    // reason instead of starting the spooler again.
    QString spoolerFalhou;
};

namespace {

// 40 characters, the trailing W's filling the column with wide letters; the texts below follow the
// same pattern at the widths noted beside them.
const QString Nome40 = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M8 X 40MM WWW");
const QString Empresa = QStringLiteral("MERCADO E MATERIAIS DE CONSTRUCAO WWWWW");
// 41 characters: left(40) fills a 40-character column, and nine more W's make 50 where a wider
// address column is filled.
const QString Endereco = QStringLiteral("AVENIDA DOS TRABALHADORES, 12345 - SALA 9");
const QString Cidade = QStringLiteral("SAO JOSE DOS CAMPOSW");           // 20
const QString Fornecedor = QStringLiteral("DISTRIBUIDORA DE FERRAGENS E TINTAS WWW");   // 39
const QString Grupo = QStringLiteral("MATERIAIS ELETRICOSW");            // 20
const QString Historico = QStringLiteral("DEVOLUCAO DE MERCADORIA AO FORNECEDOR POR DEFEITO DE FABRICA WWWW");   // 65
// 13 digits, set beside the 14-digit Codigo14 so code and barcode columns are measured at both
// lengths.
const QString Ean = QStringLiteral("7891234567895");
const QString Codigo14 = QStringLiteral("12345678901234");
// A 10-character kit code; KITMASTER and KITPROD rows are filed under it.
const QString Kit = QStringLiteral("/123456789");
// The period the stock reports cover, its month in the snapshots.
const QDate Inicio(2026, 3, 1), Fim(2026, 3, 31);

// Binds values positionally in list order; exec runs only if prepare succeeded, and either failure
// logs the SQL with the driver's error and returns false.
bool executa(const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(Logon->Conecta);
    bool ok = q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    ok = ok && q.exec();
    if (!ok)
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return ok;
}

// A shop whose every text fills its column and whose figures run into the millions:
// one group, one supplier, a 13-digit and a 14-digit product with a month of ledger
// rows, a month's snapshot, a kit and a purchase order.
bool lojaCheia()
{
    // Each step runs only while ok is still true, so the first failing statement stops the rest
    // and its warning is the one to read; the address keeps 40 of its 41 characters.
    bool ok = executa("UPDATE EMPRESA SET EMPRESA = ?, ENDERECO = ?, CIDADE = ?, ESTADO = 'SP', CNPJ = ?, "
                      "IESTADUAL = ?, CHAVE = ?",
                      {Empresa, Endereco.left(40), Cidade, QStringLiteral("11.222.333/0001-44"),
                       QStringLiteral("123.456.789.110"), QStringLiteral("TABELA VAREJOTABELA ATACATABELA ESPEC")});
    ok = ok && executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (9999, ?)", {Grupo});
    ok = ok && executa("INSERT INTO FORNECEDOR (CODIGO, NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL) "
                       "VALUES (99999, ?, ?, ?, 'SP', '11.222.333/0001-44', '123.456.789.110')",
                       {Fornecedor, Endereco.left(40), Cidade});
    // Row ids for MEMORIA and COMPPED: 1 for the 13-digit product, 2 for the 14-digit one.
    int id = 1;
    for (const QString &codigo : {Ean, Codigo14}) {
        // Every price field holds 9876.54 and the minimum 9999, so each money and quantity column
        // of the stock reports gets a figure of its full width.
        ok = ok && executa("INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, UNIDADE, REFERENCIA, COR, NUMERO, MARCA, "
                           "FORNECEDOR, CUSTO, MEDIO, VALOR, VALOR1, VALOR2, MINIMO, VALIDADE) VALUES "
                           "(?, ?, 9999, 'KG', 'REF-WWWWWWWW', 'AZUL MARINHO', '12345', 'FERRAGENS REUNIDASWW', "
                           "99999, 9876.54, 9876.54, 9876.54, 9876.54, 9876.54, 9999, ?)",
                           {codigo, Nome40, QDate(2026, 3, 15)});
        // Three ledger rows per product: an entry on 15/02, before Inicio, and an entry on 10/03
        // and an exit on 20/03 inside the period; the March rows carry invoice numbers 999999 and
        // 999998.
        ok = ok && executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, NFISCAL, VALOR) "
                           "VALUES (?, ?, ?, 9876.543, 0, 0)", {codigo, QDate(2026, 2, 15), Historico});
        ok = ok && executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, NFISCAL, VALOR) "
                           "VALUES (?, ?, ?, 987.654, 999999, 9876.54)", {codigo, QDate(2026, 3, 10), Historico});
        // The exit's CAIXA 9999 is the range LeSaidasPorCaixa and LeProdutosVendidos ask for
        // below.
        ok = ok && executa("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, SAIDA, NFISCAL, VALOR, CAIXA, TERMINAL) "
                           "VALUES (?, ?, ?, 876.543, 999998, 9876.54, 9999, 99)",
                           {codigo, QDate(2026, 3, 20), Historico});
        // MES '202603' is the month LeMemoria reads for the monthly balance row.
        ok = ok && executa("INSERT INTO MEMORIA (ID, CODIGO, ESTOQUE, ENTRADA, SAIDA, VALOR, CUSTO, MEDIO, MES) "
                           "VALUES (?, ?, 9876.543, 987.654, 876.543, 9876.54, 9876.54, 9876.54, '202603')",
                           {id, codigo});
        // Both products become components of the one kit.
        ok = ok && executa("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES (?, ?, 999.999)", {Kit, codigo});
        // Both products go on purchase order 999999, the one LePedidoCompra reads.
        ok = ok && executa("INSERT INTO COMPPED (ID, CODPED, CODIGO, QUANT, CUSTO, IPI, ICM) "
                           "VALUES (?, 999999, ?, 9999.999, 9876.54, 99, 99)", {id, codigo});
        ++id;
    }
    // The kit's name keeps the first 30 characters of Nome40.
    ok = ok && executa("INSERT INTO KITMASTER (ID, CODIGO, NOME, VALOT) VALUES (1, ?, ?, 9876.54)",
                       {Kit, Nome40.left(30)});
    // Order 999999 belongs to supplier 99999 inserted above; its OBS is the first 60 of
    // Historico's 65 characters.
    ok = ok && executa("INSERT INTO COMPRAS (ID, CODIGO, FORNE, DATA, ENTREGA, PRAZO, OBS) "
                       "VALUES (1, 999999, 99999, ?, ?, '30/60/90/120 DD', ?)",
                       {QDate(2026, 3, 10), QDate(2026, 3, 31), Historico.left(60)});
    return ok;
}

// Customers whose every text fills its column, open titles of theirs in the millions and
// a quote of each: a row of address labels, the collection list, the title documents.
bool clientesCheios()
{
    bool ok = true;
    // Three customers, coded 999997 to 999999, give one full row of three address labels; 999998,
    // the middle one, is the single customer of the one-label row.
    for (int i = 0; i < 3; ++i) {
        const int codigo = 999997 + i;
        // The name takes 39 characters of Nome40 plus the index digit, so each name is 40
        // characters and all three differ; the address is 50 characters.
        ok = ok && executa("INSERT INTO CLIENTES (ID, CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, FONE, FAX, "
                           "CNPJ) VALUES (?, ?, ?, ?, 'JARDIM DAS INDUSTRIA', ?, 'SP', '12345-678', '(12)99876-5432', "
                           "'(12)99876-5432', '11.222.333/0001-44')",
                           {codigo, codigo, Nome40.left(39) + QString::number(i), Endereco + QStringLiteral("WWWWWWWWW"),
                            Cidade});
        // Titles 123456789012340 to 123456789012342 fall inside the range the title documents ask
        // for, and their due dates, 10/03 to 12/03, inside Inicio..Fim for the collection list.
        ok = ok && executa("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, EMISSAO, VENCIMENTO, VALOR, JUROS) "
                           "VALUES (?, ?, ?, ?, ?, 1234567.89, 123456.78)",
                           {codigo, QStringLiteral("12345678901234%1").arg(i), codigo, QDate(2026, 3, 1),
                            QDate(2026, 3, 10 + i)});
        // All three quotes share CODIGO 999999 but differ in ID and customer; the PAGA text is
        // what the quote listing row looks for.
        ok = ok && executa("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DATA, PAGA) "
                           "VALUES (?, 999999, ?, 9999, ?, '30/60/90/120 DIAS WW')",
                           {999997 + i, codigo, QDate(2026, 3, 31)});
    }
    return ok;
}

// The rows of a title listing: every text at its column's width, the figures in the millions.
FonteLinhas titulosCheios()
{
    FonteLinhas l;
    // The field order here is the order each row's values must follow in adiciona.
    l.defineCampos({QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                    QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("BAIXA"),
                    QStringLiteral("VALOR"), QStringLiteral("JUROS"), QStringLiteral("TIPO"), QStringLiteral("HORA"),
                    QStringLiteral("DIAS")});
    // Three rows on consecutive dates, each name 50 characters and every figure in the millions.
    for (int i = 0; i < 3; ++i)
        l.adiciona({QStringLiteral("123456789012345"), 999999, Nome40 + QStringLiteral("WWWWWWWWWW"),
                    QDate(2026, 3, 1 + i), QDate(2026, 3, 2 + i), QDate(2026, 3, 31), 1234567.89, 123456.78, 99,
                    QStringLiteral("23:59:59"), 9999});
    return l;
}

// A closing whose every list has rows at their columns' widths.
DadosFechamento fechamentoCheio()
{
    DadosFechamento d;
    // Seven-digit figures for the cash register and two-digit terminal widen those columns of the
    // closing.
    d.caixa = 9999999;
    d.terminalTexto = QStringLiteral("99");
    d.dataSessao = QStringLiteral("31/03/26");
    d.abertura = 1234567.89;
    d.operador = QStringLiteral("MARIA APARECIDA DOS S");
    d.mensagem1 = QStringLiteral("CONFERIDO PELO GERENTE WWWWWWWWWWWWWWWWWW");
    d.mensagem2 = QStringLiteral("DEPOSITO NO BANCO AMANHA WWWWWWWWWWWWWWWW");
    const QStringList formas = {QStringLiteral("01DINHEIRO"), QStringLiteral("02CHEQUE PRE"),
                                QStringLiteral("03CARTAO DE CREDITO W"), QStringLiteral("04CREDIARIO LOJA WWWW")};
    // Four payment methods numbered 1 to 4, each with 12345678.9, whose sum is the totalVenda
    // below.
    for (int i = 0; i < formas.size(); ++i)
        d.metodos.append({i + 1, i + 1, formas.at(i), 12345678.9});
    // Two rows in each list; the flag on the expense rows is true only for the second.
    for (int i = 0; i < 2; ++i) {
        d.despesas.append({QDate(2026, 3, 31), Historico.left(40), 1234567.89, i == 1});
        d.baixados.append({QStringLiteral("123456789012345"), QDate(2026, 3, 31), Nome40 + QStringLiteral("WWWWWWWWWW"),
                           1234567.89});
        d.linhas.append({9999999, Codigo14, Nome40, 9999, 9999.999, 9876.54, 8765.43});
    }
    // Four methods of 12345678.9 add up to 49382715.6.
    d.totalVenda = 49382715.6;
    d.aVista = 12345678.9;
    d.totalDespesas = 1234567.89;
    // Twice the 1234567.89 of each settled title.
    d.totalBaixados = 2469135.78;
    d.sangrias = d.reforcos = 1234567.89;
    d.devolucoes = 1234567.89;
    return d;
}

// The supplier-side texts of a credit sale's documents.
DadosCarne carneCheio()
{
    // The same fields the carnê row fills inline, except that the city here is the 20-character
    // Cidade.
    return {Empresa, Endereco, Cidade, QStringLiteral("SP"), QStringLiteral("11.222.333/0001-44"), Nome40,
            QStringLiteral("123.456.789-09"), Endereco, Cidade, QStringLiteral("SP")};
}

// Label rows of every product, the 13-digit and the 14-digit codes side by side.
QList<ProdutoEtiqueta> etiquetasCheias()
{
    QList<ProdutoEtiqueta> produtos;
    // Even indices take Codigo14 and odd ones Ean, so the 8 labels alternate 14 and 13 digits
    // starting with 14.
    for (int i = 0; i < 8; ++i)
        produtos.append({i % 2 ? Ean : Codigo14, Nome40, 9876.54, QStringLiteral("FERRAGENS REUNIDASWW")});
    return produtos;
}

// A rule crosses a text when it runs through its letters; one grazing the tip of an
// accent or a descender (a quarter of a millimetre) does not.
bool cruza(const QRectF &linha, const QRectF &caixa)
{
    // Shrinking the box by 1 on each side lets a rule touch its outer pixel without counting.
    const QRectF dentro = caixa.adjusted(1, 1, -1, -1);
    // A rule's area runs from one end to the other, so its diagonal is the line itself.
    const QLineF l(linha.topLeft(), linha.bottomRight());
    // Horizontal rule: it crosses when its height lies strictly inside the shrunk box and its span
    // overlaps it sideways; for a box from y 10 to 30 the inner band is 11 to 29, so a rule at y
    // 10.5 passes and one at y 15 does not.
    if (qAbs(l.dy()) < 0.01)
        return l.y1() > dentro.top() && l.y1() < dentro.bottom() && qMax(l.x1(), l.x2()) > dentro.left()
               && qMin(l.x1(), l.x2()) < dentro.right();
    // Vertical rule: the same test with the axes swapped.
    if (qAbs(l.dx()) < 0.01)
        return l.x1() > dentro.left() && l.x1() < dentro.right() && qMax(l.y1(), l.y2()) > dentro.top()
               && qMin(l.y1(), l.y2()) < dentro.bottom();
    // Slanted lines are never counted as crossing a text.
    return false;
}

// Two texts of one line of print read as one word when less than this lies between
// their letters (report pixels; a blank of the smallest print is about two).
constexpr double Espaco = 1.5;

// What is wrong on the pages: texts over texts, rules or barcodes, texts run together on
// one line, texts or barcodes beyond the paper or left of the margin.
QStringList defeitos(const DocumentoRelatorio &doc)
{
    QStringList r;
    // The paper in report units, from the origin to the document's size, against which every text
    // and barcode is checked.
    const QRectF papel(QPointF(0, 0), doc.tamanho);
    for (int p = 0; p < doc.quantidadePaginas(); ++p) {
        QList<QPair<QRectF, QString>> textos, barras;
        QList<QRectF> linhas;
        for (const ItemPagina &i : doc.paginas.at(p)) {
            // Blank texts are skipped; each text is measured by the box doc.letras gives for it.
            if (i.tipo == ItemPagina::Texto && !i.texto.trimmed().isEmpty())
                textos.append({doc.letras(i), i.texto});
            else if (i.tipo == ItemPagina::Barras)
                barras.append({i.area, i.texto});
            else if (i.tipo == ItemPagina::Linha)
                linhas.append(i.area);
            else if (i.tipo == ItemPagina::Retangulo) {
                // A rectangle is checked as its four edges, each a zero-width or zero-height rule,
                // so the cruza test covers frames too.
                const QRectF a = i.area;
                linhas << QRectF(a.topLeft(), a.topRight()) << QRectF(a.bottomLeft(), a.bottomRight())
                       << QRectF(a.topLeft(), a.bottomLeft()) << QRectF(a.topRight(), a.bottomRight());
            }
        }
        // Barcodes must lie wholly on the paper and start no more than 0.5 left of the margin.
        for (const auto &b : std::as_const(barras)) {
            if (!papel.contains(b.first))
                r << QStringLiteral("pagina %1: barras de \"%2\" saem da pagina").arg(p + 1).arg(b.second);
            if (b.first.left() < doc.margemEsquerda - 0.5)
                r << QStringLiteral("pagina %1: barras de \"%2\" comecam antes da margem").arg(p + 1).arg(b.second);
        }
        // Each text is checked against the paper and margin, then against every later text, each
        // rule and each barcode.
        for (int a = 0; a < textos.size(); ++a) {
            const QRectF &ca = textos.at(a).first;
            const QString &ta = textos.at(a).second;
            if (!papel.contains(ca))
                r << QStringLiteral("pagina %1: \"%2\" sai da pagina").arg(p + 1).arg(ta);
            if (ca.left() < doc.margemEsquerda - 0.5)
                r << QStringLiteral("pagina %1: \"%2\" comeca antes da margem").arg(p + 1).arg(ta);
            // Starting at a + 1 compares each pair once.
            for (int b = a + 1; b < textos.size(); ++b) {
                const QRectF &cb = textos.at(b).first;
                const QString &tb = textos.at(b).second;
                const QRectF comum = ca & cb;
                // How much the two boxes share vertically (negative when they lie on different
                // lines) and the gap between them sideways (negative when they overlap).
                const double altura = qMin(ca.bottom(), cb.bottom()) - qMax(ca.top(), cb.top());
                const double vao = qMax(ca.left(), cb.left()) - qMin(ca.right(), cb.right());
                // Over 0.5 of shared width and height counts as overprint; otherwise two texts
                // sharing more than half the shorter height with under Espaco between them read as
                // one word, so boxes from x 0 to 50 and 51 to 80 of height 10 (gap 1) fail, while
                // a gap of 2 passes.
                if (comum.width() > 0.5 && comum.height() > 0.5)
                    r << QStringLiteral("pagina %1: \"%2\" sobre \"%3\"").arg(p + 1).arg(ta, tb);
                else if (altura > qMin(ca.height(), cb.height()) / 2 && vao < Espaco)
                    r << QStringLiteral("pagina %1: \"%2\" encostado em \"%3\"").arg(p + 1).arg(ta, tb);
            }
            for (const QRectF &l : linhas)
                if (cruza(l, ca))
                    r << QStringLiteral("pagina %1: regua sobre \"%2\"").arg(p + 1).arg(ta);
            for (const auto &b : std::as_const(barras)) {
                const QRectF comum = ca & b.first;
                if (comum.width() > 0.5 && comum.height() > 0.5)
                    r << QStringLiteral("pagina %1: barras de \"%2\" sobre \"%3\"").arg(p + 1).arg(b.second, ta);
            }
        }
    }
    // A text printed many times with the same defect gives one message.
    r.removeDuplicates();
    return r;
}

// The texts a document prints (and the data of its barcodes), as words may stand in a PDF.
QStringList textosDoDocumento(const DocumentoRelatorio &doc)
{
    // Every page's non-blank texts and barcode data in page order, used both as the proof that
    // rows printed and as the list of words a PDF may hold.
    QStringList r;
    for (const QList<ItemPagina> &pagina : doc.paginas)
        for (const ItemPagina &i : pagina)
            if ((i.tipo == ItemPagina::Texto || i.tipo == ItemPagina::Barras) && !i.texto.trimmed().isEmpty())
                r << i.texto;
    return r;
}

// The words of a PDF beyond its paper or left of its margin (points), printed over each
// other on one line, or made of two texts run together: a word that no single text
// holds.
QStringList defeitosDoPdf(const QByteArray &pdf, const QSizeF &pontos, const QStringList &textos, double margem = 0)
{
    // Word positions and the page size are in points; the right edge has 0.5 of tolerance.
    QStringList r;
    const QList<SpoolerTeste::Palavra> palavras = SpoolerTeste::PalavrasPdf(pdf);
    // A PDF with no words at all is itself a defect, so a blank file cannot pass.
    if (palavras.isEmpty())
        r << QStringLiteral("nenhuma palavra no PDF");
    for (int a = 0; a < palavras.size(); ++a) {
        const auto &pa = palavras.at(a);
        if (pa.x < 0 || pa.y < 0 || pa.x + pa.largura > pontos.width() + 0.5 || pa.y > pontos.height())
            r << QStringLiteral("\"%1\" sai da pagina no PDF").arg(pa.texto);
        if (pa.x < margem - 0.5)
            r << QStringLiteral("\"%1\" comeca antes da margem no PDF").arg(pa.texto);
        // A word that is no substring of any printed text must have been made by two texts set too
        // close together.
        if (std::none_of(textos.begin(), textos.end(), [&](const QString &t) { return t.contains(pa.texto); }))
            r << QStringLiteral("\"%1\" junta dois textos no PDF").arg(pa.texto);
        for (int b = a + 1; b < palavras.size(); ++b) {
            const auto &pb = palavras.at(b);
            // Two words on one page whose y values differ by under 1 point share a line, and over
            // 0.5 of sideways overlap means one is printed over the other.
            if (pb.pagina == pa.pagina && qAbs(pb.y - pa.y) < 1
                && qMin(pa.x + pa.largura, pb.x + pb.largura) - qMax(pa.x, pb.x) > 0.5)
                r << QStringLiteral("\"%1\" sobre \"%2\" no PDF").arg(pa.texto, pb.texto);
        }
    }
    r.removeDuplicates();
    return r;
}

using Monta = std::function<void(std::function<void(Relatorio &)>)>;

DadosImpressaoOrdem ordemCheia()
{
    // Every field of a service order is filled with the long texts, with one service and two
    // parts, one coded with 13 and one with 14 digits.
    DadosImpressaoOrdem d;
    d.ordem.entrada = QDate(2026, 4, 1);
    d.ordem.conclusao = QDate(2026, 4, 10);
    d.ordem.retirada = QDate(2026, 4, 11);
    d.ordem.modelo = QStringLiteral("MODELO XR-2000 TURBO");
    d.ordem.marca = QStringLiteral("MARCA INDUSTRIAL");
    d.ordem.equipamento = QStringLiteral("BETONEIRA 400 LITROS");
    d.ordem.km = QStringLiteral("123456");
    d.ordem.ano = QStringLiteral("2024");
    d.ordem.defeito1 = QStringLiteral("NAO LIGA E FAZ BARULHO NO MOTOR QUANDO AQUECE");
    d.cliente = {true, 123456, Nome40, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                 QStringLiteral("(12) 99876-5432")};
    d.linhas.servicos.append({0, Nome40, 12, 1234.56});
    d.linhas.pecas.append({0, QStringLiteral("7891234567895"), Nome40.left(30), 120.5, 1234.56});
    d.linhas.pecas.append({0, QStringLiteral("12345678901234"), Nome40.left(30), 1, 9.9});
    d.numero = QStringLiteral("N º00012");
    d.status = QStringLiteral("Status.:03-  Serviço Autorizado");
    d.tecnico = QStringLiteral("Tecnico.:0003 - MARIA APARECIDA");
    d.empresa = Empresa;
    d.endereco = Endereco;
    d.cidade = QStringLiteral("SAO JOSE DOS CAMPOS");
    d.estado = QStringLiteral("SP");
    d.telefone = QStringLiteral("(12) 3344-5566 / (12) 99876-5432");
    d.garantia = GarantiaImpressa();
    d.legendas = LegendasEquipamento();
    return d;
}

} // namespace

void TestPaginasImpressas::initTestCase()
{
    // The environment comes first since lojaCheia and clientesCheios write through Logon->Conecta.
    amb = std::make_unique<Ambiente>();
    // A failed insert stops the whole run here rather than letting reports run over a partial
    // shop.
    QVERIFY(lojaCheia());
    QVERIFY(clientesCheios());
    // The shared datasets are opened only after the rows above are in place.
    tabelas = std::make_unique<TTabela>(amb->logon());
    // The 20-character city and the state are put in the session for the reports that read them
    // from there.
    Sessao.CidadeEmpresa = Cidade;
    Sessao.EstadoEmpresa = QStringLiteral("SP");
}

void TestPaginasImpressas::nenhum_texto_sobrepoe_outro_nem_sai_da_pagina_data()
{
    // Each row's function builds its form on its own stack and hands the form's report to the
    // callback, so the checks run while the form is still alive and the form is destroyed right
    // after.
    QTest::addColumn<Monta>("monta");
    // The text is matched as a substring of everything printed, so a prefix such as
    // Nome40.left(25) still passes when the report prints the name shortened.
    QTest::addColumn<QString>("presente");   // a text the rows print: the report is not empty
    const QSqlDatabase db = Logon->Conecta;
    // The same March 2026 as Inicio and Fim, written the way the reports show dates.
    const QString periodo = QStringLiteral("01/03/26 a 31/03/26");

    QTest::newRow("ordem de servico") << Monta([](auto usa) {
        TFormImpOrd f(ordemCheia());
        usa(f.QuickRep1);
    }) << QStringLiteral("BETONEIRA");

    QTest::newRow("mercadorias devolvidas") << Monta([](auto usa) {
        FonteLinhas linhas({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("DATA"),
                            QStringLiteral("ENTRADA"), QStringLiteral("HISTORICO"), QStringLiteral("NFISCAL"),
                            QStringLiteral("VALOR")});
        // The return reason plus an identity number, built by the same function the return screen
        // uses.
        const QString historico = HistoricoDevolucao(
            QStringLiteral("CLIENTE TROCOU POR OUTRO MODELO, PRODUTO SEM USO NA CAIXA WWW"), QStringLiteral("123.456.789-09"));
        // NFISCAL and VALOR are left empty on both rows.
        linhas.adiciona({QStringLiteral("12345678901234"), Nome40, QDate(2026, 4, 1), 12345.5, historico, {}, {}});
        linhas.adiciona({QStringLiteral("000001"), QStringLiteral("ARROZ"), QDate(2026, 4, 2), 1, historico, {}, {}});
        TextosEmpresa e{Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                        QStringLiteral("11.222.333/0001-44")};
        TFormDevQui f(&linhas, e, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"));
        usa(f.QuickRep1);
    }) << QStringLiteral("ARROZ");

    QTest::newRow("carne") << Monta([](auto usa) {
        TFormImpCarne2 f;
        QList<ParcelaPrazo> parcelas;
        // Five installments due on the 10th from May to September, since month 4 + i runs from 5
        // to 9.
        for (int i = 1; i <= 5; ++i)
            parcelas.append({QStringLiteral("01.00000000%1").arg(i), QDate(2026, 4 + i, 10), 12345678, QString()});
        f.Carrega(parcelas, {Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                             QStringLiteral("11.222.333/0001-44"), Nome40, QStringLiteral("123.456.789-09"), Endereco,
                             QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP")});
        usa(f.QuickRep1);
    }) << QStringLiteral("PARAFUSO");

    QTest::newRow("etiquetas") << Monta([](auto usa) {
        FonteLinhas tabela(CamposEtiquetas());
        QList<ProdutoEtiqueta> produtos;
        for (int i = 0; i < 8; ++i)
            produtos.append({i % 2 ? QStringLiteral("7891234567895") : QStringLiteral("12345678901234"), Nome40,
                             12345.67, QStringLiteral("MARCA")});
        CarregaEtiquetas(tabela, MontaEtiquetas(produtos, 0, 3, false));
        TFormEtiqBar f(tabela);
        f.Empresa = Empresa;
        usa(f.QuickRep1);
    }) << QStringLiteral("PARAFUSO");

    QTest::newRow("orcamento A4") << Monta([](auto usa) {
        DadosImpressaoOrcamento d;
        d.numero = QStringLiteral("000123");
        d.empresa = {Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                     QStringLiteral("11.222.333/0001-44"), QStringLiteral("123.456.789.110")};
        d.cliente = Nome40;
        d.momento = QDateTime(QDate(2026, 4, 1), QTime(10, 0));
        d.paga = QStringLiteral("30/60/90 DIAS NO BOLETO BANCARIO");
        // Item codes 12345678901230 to 12345678901232, 14 digits each.
        for (int i = 0; i < 3; ++i)
            d.itens.append({i, QStringLiteral("1234567890123%1").arg(i), Nome40, 1234.5, 12345.67});
        d.percentual = 10;
        TFormImpOrca f;
        f.Carrega(LinhasOrcamentoCompleto(d));
        usa(f.QuickRep1);
    }) << QStringLiteral("PARAFUSO");

    QTest::newRow("relatorio A4 de servicos") << Monta([](auto usa) {
        QList<LinhaRelatorioServico> linhas;
        for (int i = 1; i <= 3; ++i)
            linhas.append({123456 + i, QStringLiteral("CLIENTE COM NOME MUI"), QDate(2026, 4, i), 3,
                           QStringLiteral("3 -MARIA APARECIDA DOS SANTOS"), 123456.78, 123456.78});
        TFormRelSerQui f(linhas, QStringLiteral("08 - Serviço concluido"), QStringLiteral("10"));
        usa(f.QuickRep1);
    }) << QStringLiteral("MARIA");

    // Stock reports, each over the shop's rows as its dialog reads them.
    QTest::newRow("lista geral") << Monta([db](auto usa) {
        FonteLinhas l;
        // A failed QVERIFY inside the lambda returns from the lambda only: the row is marked
        // failed and usa is never called.
        QVERIFY(LeListaGeral(db, 0, false, l));
        TFormLGeral f(l);
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("tabela de venda") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeTabelaVenda(db, 0, false, false, l));
        TFormVenQui f(l, TitulosTabelas(db), false);
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("tabela de venda por grupo") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeTabelaVenda(db, 0, false, true, l));
        TFormVenQui f(l, TitulosTabelas(db), true);
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("validade") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeValidades(db, Inicio, Fim, l));
        TFormDatValidQ f(l);
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("balancete do periodo") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeBalancete(db, Inicio, Fim, 0, l));
        TFormBal f(l);
        // The balance rows are matched by the first 25 characters of the name.
        usa(f.QuickRep1);
    }) << Nome40.left(25);
    QTest::newRow("balanco por fornecedor") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeBalancoFornecedor(db, Inicio, Fim, 0, l));
        TFormBalFor f(l);
        usa(f.QuickRep1);
    }) << Fornecedor;
    QTest::newRow("balancete mensal") << Monta([db, periodo](auto usa) {
        FonteLinhas l;
        QVERIFY(LeMemoria(db, QStringLiteral("202603"), l));
        TFormMenIBal f(l, QStringLiteral("Periodo de ") + periodo);
        usa(f.QuickRep1);
    }) << Nome40.left(25);
    for (const bool venda : {false, true})
        for (const int grupo : {0, 9999})
            QTest::addRow("estoque na data a %s, %s", venda ? "venda" : "custo", grupo ? "um grupo" : "todos")
                << Monta([db, venda, grupo](auto usa) {
                       PedidoEstoqueData pe;
                       pe.data = Fim;
                       pe.grupo = grupo;
                       pe.venda = venda;
                       LinhasEstoqueNaData rela;
                       QVERIFY(LeEstoqueNaData(db, pe, rela));
                       // The group names come from the database so the one 20-character group name
                       // is printed.
                       TFormRapQui f(rela, QStringLiteral("31/03/26"), venda, NomesGrupos(db));
                       usa(f.QuickRep1);
                   })
                << Nome40;
    QTest::newRow("estoque minimo") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeEstoqueMinimo(db, 0, false, l));
        TFormMinQui f(l, NomesGrupos(db));
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("inventario") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeInventario(db, Fim, 0, true, l));
        TFormInvQui f(l, QStringLiteral("31/03/26"), NomesGrupos(db));
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("ficha de movimento") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeFichaMovimento(db, Ean, Inicio, Fim, l));
        // The title holds the full 40-character name; the stock passed in is the product's as of
        // Fim, and the March entry's invoice is the text looked for.
        TFormFicQui f(l, QStringLiteral("PRODUTO  : ") + Nome40, EstoqueAtualRazao(db, Ean, Fim));
        usa(f.QuickRep1);
    }) << QStringLiteral("NF:999999");
    QTest::newRow("entradas") << Monta([db, periodo](auto usa) {
        FonteLinhas l;
        QVERIFY(LeEntradas(db, Inicio, Fim, 0, l));
        TFormEntQui f(l, periodo);
        usa(f.QuickRep1);
    }) << Ean;
    QTest::newRow("saidas") << Monta([db, periodo](auto usa) {
        FonteLinhas l;
        // Exits are read for the 14-digit product only.
        QVERIFY(LeSaidas(db, Inicio, Fim, 0, Codigo14, l));
        TFormSaiQui f(l, periodo);
        usa(f.QuickRep1);
    }) << Codigo14;
    QTest::newRow("apuracao de vendas") << Monta([db, periodo](auto usa) {
        FonteLinhas l;
        QVERIFY(LeApuracao(db, Inicio, Fim, l));
        TFormApuQui f(l, QStringLiteral("Periodo de ") + periodo);
        usa(f.QuickRep1);
    }) << Codigo14;
    QTest::newRow("centro de custo por caixa") << Monta([db](auto usa) {
        FonteLinhas l;
        // Register range 9999 to 9999 takes the exit rows inserted with CAIXA 9999.
        QVERIFY(LeSaidasPorCaixa(db, 9999, 9999, 0, l));
        TFormBalCenQui f(l, QStringLiteral("9999 - ") + Grupo);
        usa(f.QuickRep1);
    }) << Codigo14;
    QTest::newRow("mais vendidos") << Monta([db, periodo](auto usa) {
        FonteLinhas l;
        QVERIFY(LeMaisVendidos(db, Inicio, Fim, true, l));
        TFormSaiQuiABC f(l, periodo);
        usa(f.QuickRep1);
    }) << Codigo14;
    QTest::newRow("kits") << Monta([](auto usa) {
        TFormImpKits f;
        usa(f.QuickRep1);
    }) << Kit;
    QTest::newRow("ficha tecnica do kit") << Monta([](auto usa) {
        TFormImpPratoQui f(Kit, Nome40.left(30), 9876.54);
        usa(f.QuickRep1);
    }) << Codigo14;
    QTest::newRow("pedido de compras") << Monta([db](auto usa) {
        // A missing order would make the optional empty; QVERIFY stops the row before it is
        // dereferenced.
        const std::optional<CabecalhoPedido> cab = LePedidoCompra(db, 999999);
        QVERIFY(cab);
        // The four totals are passed ready formatted at their widest.
        TFormCompraQui f(*cab, {QStringLiteral("99.999.999,99"), QStringLiteral("9.999.999,99"),
                                QStringLiteral("9.999.999,99"), QStringLiteral("99.999.999,99")});
        usa(f.QuickRep1);
    }) << Fornecedor;

    // Labels: every layout, the 13-digit and the 14-digit codes side by side.
    for (const int porLinha : {0, 3})
        QTest::addRow("etiquetas em folha, %d por linha", porLinha + 1) << Monta([porLinha](auto usa) {
            FonteLinhas tabela(CamposEtiquetas());
            CarregaEtiquetas(tabela, MontaEtiquetas(etiquetasCheias(), 1, porLinha, false));
            TFormEtiqBar f(tabela);
            f.PorLinha = porLinha;
            f.Empresa = Empresa;
            usa(f.QuickRep1);
        }) << Nome40.left(25);
    QTest::newRow("etiquetas da pagina") << Monta([db](auto usa) {
        FonteLinhas tabela(CamposEtiquetas());
        // A page of three labels, with the 13-digit code at both ends and the 14-digit one between
        // them.
        CarregaEtiquetas(tabela, MontaPagina(db, {Ean, Codigo14, Ean}));
        TFormEtiqBar3 f(tabela, EmpresaDaTabela(db));
        usa(f.QuickRep1);
    }) << Nome40.left(25);
    QTest::newRow("etiquetas simples") << Monta([](auto usa) {
        FonteLinhas tabela(CamposEtiquetas());
        CarregaEtiquetas(tabela, MontaSimples(etiquetasCheias()));
        TFormEtiqSimpQui f(tabela);
        usa(f.QuickRep1);
    }) << Nome40.left(15);
    QTest::newRow("etiquetas em rolo") << Monta([](auto usa) {
        FonteLinhas tabela(CamposRolo());
        // The roll reads its own field set, filled from the same eight products.
        CarregaRolo(tabela, MontaRolo(etiquetasCheias(), 1));
        TFormArgQui f(tabela);
        usa(f.QuickRep1);
    }) << Ean;

    // The 80-column cash closing.
    QTest::newRow("fechamento de caixa em 80 colunas") << Monta([](auto usa) {
        // The 80-column closing prints every list of fechamentoCheio, two rows in each.
        TFormfecQui80 f(fechamentoCheio());
        usa(f.QuickRep1);
    }) << QStringLiteral("02CHEQUE PRE");

    // Title listings, each member of the frame.
    const QList<QPair<Listagem, const char *>> listagens = {
        {Listagem::RecBaixa, "recebidas no periodo"}, {Listagem::RecPeriodo, "a receber no periodo"},
        {Listagem::RecEmi, "a receber emitidas"},     {Listagem::RecPorCli, "a receber por cliente"},
        {Listagem::RecJuros, "a receber com juros"},  {Listagem::PagBaixa, "pagas no periodo"},
        {Listagem::PagEmi, "a pagar emitidas"},       {Listagem::PagPeriodo, "a pagar no periodo"},
        {Listagem::PagPorFor, "a pagar por fornecedor"}};
    for (const auto &[listagem, nome] : listagens)
        QTest::addRow("listagem de titulos %s", nome) << Monta([listagem = listagem](auto usa) {
            // Only the list with interest prints the base date and rate lines; the other eight get
            // none.
            const QStringList extras = listagem == Listagem::RecJuros
                                           ? QStringList{QStringLiteral("Data Base   31/03/26"),
                                                         QStringLiteral("Taxa Juros   0,33%")}
                                           : QStringList{};
            // All nine listings print the same three title rows over the same period.
            RelatorioListagem f(listagem, titulosCheios(), Empresa, QStringLiteral("01/03/26"),
                                QStringLiteral("31/03/26"), extras);
            usa(f.QuickRep1);
        }) << QStringLiteral("123456789012345");

    QTest::newRow("cheques de clientes") << Monta([](auto usa) {
        FonteLinhas linhas({QStringLiteral("BANCO"), QStringLiteral("CONTA"), QStringLiteral("CHEQUE"),
                            QStringLiteral("VENCIMENTO"), QStringLiteral("CODCLI"), QStringLiteral("NOMEEMITENTE"),
                            QStringLiteral("VALOR"), QStringLiteral("JUROS")});
        for (int i = 0; i < 3; ++i)
            linhas.adiciona({999.0, 9999999999.0, 9999999.0, QDate(2026, 3, 31), 999999, Nome40, 1234567.89, 123456.78});
        TFormImpCheque f(linhas, {Empresa, Endereco, Cidade, QStringLiteral("SP"), QStringLiteral("11.222.333/0001-44")});
        usa(f.QuickRep1);
    }) << Nome40;

    // The cash and customer listings.
    QTest::newRow("despesas do caixa") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR"), QStringLiteral("CAIXA")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({QDate(2026, 3, 31), Historico.left(40), 1234567.89, 9999999});
        // The register range is shown as a caption in the header.
        TFormDespQui f(l, Empresa, QStringLiteral("9999998 a 9999999"));
        usa(f.QuickRep1);
    }) << Historico.left(40);
    QTest::newRow("aberturas do caixa") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("DATA"), QStringLiteral("CAIXA"), QStringLiteral("ABERTURA")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({QDate(2026, 3, 31), 9999999, 1234567.89});
        TFormListAberQui f(l, QStringLiteral("9999998"), QStringLiteral("9999999"));
        usa(f.QuickRep1);
    }) << QStringLiteral("9999999");
    QTest::newRow("sangrias e reforcos") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("CAIXA"), QStringLiteral("DATA"), QStringLiteral("TERMINAL"),
                       QStringLiteral("HISTORICO"), QStringLiteral("SANGRIA"), QStringLiteral("REFORCO")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({9999999, QDate(2026, 3, 31), 99, Historico.left(40), 1234567.89, 1234567.89});
        TFormListSangQui f(l, QStringLiteral("9999998"), QStringLiteral("9999999"));
        usa(f.QuickRep1);
    }) << Historico.left(40);
    QTest::newRow("vendas do caixa") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("NOTA"), QStringLiteral("DATA"), QStringLiteral("CLIENTE"), QStringLiteral("VALOR"),
                       QStringLiteral("VENDEDOR")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({9999999, QStringLiteral("23:59:59"), Nome40, 1234567.89, 9999});
        TFormVenDiaQui f(l, QStringLiteral("9999999"));
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("aniversariantes") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("Codigo"), QStringLiteral("nome"), QStringLiteral("fone"), QStringLiteral("Historico")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({999999, Nome40, QStringLiteral("(12) 99876-5432"), QStringLiteral("Dia:31 Mes: 12")});
        TFormAnivQui f(l);
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("lista de clientes") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),
                       QStringLiteral("ESTADO"), QStringLiteral("CEP"), QStringLiteral("CNPJ"), QStringLiteral("ESTADUAL"),
                       QStringLiteral("FONE"), QStringLiteral("FAX")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({999999, Nome40, Endereco + QStringLiteral("WWWWWWWWW"), Cidade, QStringLiteral("SP"),
                        QStringLiteral("12345-678"), QStringLiteral("11.222.333/0001-44"), QStringLiteral("123.456.789.110"),
                        QStringLiteral("(12) 99876-5432"), QStringLiteral("(12) 99876-5432")});
        TFormListCliQui f(l);
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("ficha de vales do funcionario") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("Data"), QStringLiteral("hist"), QStringLiteral("debito"), QStringLiteral("credito")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({QDate(2026, 3, 31), Historico.left(40), 1234567.89, 1234567.89});
        TFormValeFicQui f(l, QStringLiteral("9999 - MARIA APARECIDA DOS SANTOS WWW"), 1234567.89);
        usa(f.QuickRep1);
    }) << Historico.left(40);
    QTest::newRow("produtos por cliente") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("Codigo"), QStringLiteral("Data"), QStringLiteral("NFiscal"), QStringLiteral("Nome"),
                       QStringLiteral("Saida"), QStringLiteral("Valor")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({Codigo14, QDate(2026, 3, 31), 9999999, Nome40.left(25), 9999.999, 9876.54});
        TFormProdClienteQui f(l, QStringLiteral("999999 - ") + Nome40);
        usa(f.QuickRep1);
    }) << Codigo14;

    QTest::newRow("notas promissorias") << Monta([](auto usa) {
        QList<ParcelaPrazo> parcelas;
        for (int i = 1; i <= 5; ++i) {
            // Installments of 1234567899 due on the 28th from May to September; each installment's
            // amount in words is computed from the same texts and date passed to Carrega, so the
            // words match what the note prints.
            ParcelaPrazo p{QStringLiteral("01.00000000%1").arg(i), QDate(2026, 4 + i, 28), 1234567899, QString()};
            p.extenso = ExtensoPromissoria(p, carneCheio(), QDate(2026, 3, 31));
            parcelas.append(p);
        }
        TFormImpProm2 f;
        f.Carrega(parcelas, carneCheio(), QDate(2026, 3, 31));
        usa(f.QuickRep1);
    }) << Nome40;

    // Receipts and vouchers, their captions as the forms fill them.
    QTest::newRow("recibo de vale") << Monta([](auto usa) {
        TFormImpRec f({1234567.89, Historico.left(40), QStringLiteral("31/03/26"),
                       QStringLiteral("9999 - MARIA APARECIDA DOS SANTOS WWW")});
        usa(f.QuickRep1);
    }) << QStringLiteral("MARIA");
    QTest::newRow("comprovante de despesas") << Monta([](auto usa) {
        TFormRecQui f;
        // This form's labels are filled directly, as its caller fills them.
        f.QRLabelCaixa->texto = QStringLiteral("9999999");
        f.QRLabelData->texto = QStringLiteral("31/03/26");
        f.QRLabelHistorico->texto = Historico.left(40);
        f.QRLabelValor->texto = FormataNumeroDireita(QStringLiteral("0.00"), 12, 1234567.89);
        usa(f.QuickRep1);
    }) << Historico.left(40);
    QTest::newRow("comprovante de devolucao") << Monta([](auto usa) {
        TFormDevoQui f;
        // The company texts are read from the database, where lojaCheia left them at full width.
        f.Preenche(TextosEmpresa::DoBanco(Logon->Conecta),
                   {Codigo14, Nome40, QStringLiteral("31/03/26"),
                    QStringLiteral("CLIENTE TROCOU POR OUTRO MODELO, PRODUTO SEM USO NA CAIXA WWW"),
                    QStringLiteral("9999,999"), Nome40, QStringLiteral("123.456.789-09")});
        usa(f.QuickRep1);
    }) << QStringLiteral("CLIENTE TROCOU");

    // Address labels, three across and one alone.
    for (const int cliente : {0, 999998})
        QTest::addRow("etiquetas de mala direta, %s", cliente ? "um cliente" : "todos") << Monta([db, cliente](auto usa) {
            FonteLinhas l;
            QVERIFY(LeEtiquetas(db, cliente ? FiltroEtiqueta::Cliente : FiltroEtiqueta::Todos, cliente, l));
            TFormMalDirQui f(l);
            usa(f.QuickRep1);
        }) << QStringLiteral("JARDIM DAS INDUSTRIA");

    QTest::newRow("comissao sobre vendas") << Monta([](auto usa) {
        FonteLinhas l({QStringLiteral("CAIXA"), QStringLiteral("DATA"), QStringLiteral("NFISCAL"),
                       QStringLiteral("VENDEDOR"), QStringLiteral("PRODUTO"), QStringLiteral("VALORTOTAL"),
                       QStringLiteral("SAIDA"), QStringLiteral("PERCENTUAL"), QStringLiteral("COMISSAO")});
        for (int i = 0; i < 3; ++i)
            l.adiciona({9999999, QDate(2026, 3, 31), 9999999, QStringLiteral("009999 MARIA APARECIDA DOS SANTOS WWW"),
                        Nome40.left(18), 1234567.89, 9999.999, QStringLiteral("99,99"), 123456.78});
        TFormcomissaoQui f(l, QStringLiteral("Caixa do periodo de:9999998 a 9999999"));
        usa(f.QuickRep1);
    }) << QStringLiteral("MARIA");

    // Collection list and title documents over the customers' open titles.
    QTest::newRow("lista de cobranca") << Monta([db](auto usa) {
        FonteLinhas l;
        // An empty filter reads every customer's open titles due within the period.
        QVERIFY(LeCobranca(db, Inicio, Fim, QString(), l));
        TFormRelCobQui f(l, TextosEmpresa::DoBanco(db));
        usa(f.QuickRep1);
    }) << QStringLiteral("123456789012340");
    QTest::newRow("carne de cobranca") << Monta([db](auto usa) {
        FonteLinhas l;
        // The range 123456789012340 to 123456789012349 covers all three inserted titles.
        QVERIFY(LeTitulosDaFaixa(db, QStringLiteral("123456789012340"), QStringLiteral("123456789012349"), l));
        TFormImpCarne f(l, TextosEmpresa::DoBanco(db));
        usa(f.QuickRep1);
    }) << QStringLiteral("123456789012340");
    QTest::newRow("promissorias dos titulos") << Monta([db](auto usa) {
        FonteLinhas l;
        QVERIFY(LeTitulosDaFaixa(db, QStringLiteral("123456789012340"), QStringLiteral("123456789012349"), l));
        TFormImpProm f(l, TextosEmpresa::DoBanco(db), {Empresa, QStringLiteral("11.222.333/0001-44"), Cidade});
        // The label is filled with the 39-character company name as its form fills it.
        f.QRLabel9->texto = Empresa;
        usa(f.QuickRep1);
    }) << QStringLiteral("123456789012340");

    QTest::newRow("lista de orcamentos") << Monta([db](auto usa) {
        TFormListOrc f;
        f.Carrega(db);
        usa(f.QuickRep1);
    }) << QStringLiteral("30/60/90/120 DIAS WW");

    QTest::newRow("vendas por periodo de caixa") << Monta([](auto usa) {
        DadosFecMes d;
        d.inicio = QStringLiteral("01/03/26");
        d.fim = QStringLiteral("31/03/26");
        const QStringList cabecalhos = {QStringLiteral("DINHEIRO WWWWWWWWWWW"), QStringLiteral("CHEQUE PRE WWWWWWWWW"),
                                        QStringLiteral("CARTAO DE CREDITO WW"), QStringLiteral("CREDIARIO LOJA WWWWW"),
                                        QStringLiteral("CARTAO DE DEBITO WWW"), QStringLiteral("VALE ALIMENTACAO WWW"),
                                        QStringLiteral("BOLETO BANCARIO WWWW"), QStringLiteral("Outros")};
        // All eight headers, seven of them 20 characters, become the column titles.
        for (int i = 0; i < 8; ++i)
            d.cabecalhos[i] = cabecalhos.at(i);
        for (int dia = 1; dia <= 3; ++dia) {
            LinhaFecMes l;
            l.caixa = 9999999;
            l.data = QDate(2026, 3, dia);
            // Every payment column of the three days holds 12345678.9.
            for (double &v : l.f)
                v = 12345678.9;
            d.linhas.append(l);
        }
        // The operator's name is found by the register number each line carries.
        d.operadores.insert(9999999, QStringLiteral("MARIA APARECIDA DOS S"));
        TFormFecMesQui2 f(d);
        usa(f.QuickRep1);
    }) << QStringLiteral("MARIA");
    QTest::newRow("venda por faixa de caixas") << Monta([db](auto usa) {
        FonteLinhas l;
        // Products sold through register 9999, the one the ledger's exit rows name.
        QVERIFY(LeProdutosVendidos(db, 9999, 9999, QStringLiteral("000000"), l));
        TFormProQ f(l, QStringLiteral("9999"), QStringLiteral("9999"));
        usa(f.QuickRep1);
    }) << Nome40;
    QTest::newRow("reimpressao do cupom") << Monta([](auto usa) {
        TFormReImpCupom f;
        f.QRLabelData->texto = QStringLiteral("31/03/26");
        f.QRLabelTerminal->texto = QStringLiteral("99");
        f.QRLabelCaixa->texto = QStringLiteral("9999999");
        f.QRLabelCupom->texto = QStringLiteral("9999999");
        f.QRLabelCliente->texto = Nome40;
        usa(f.QuickRep1);
    }) << Codigo14;
    QTest::newRow("lista de fornecedores") << Monta([](auto usa) {
        TDataSet &fornecedores = Tabela->TabForne;
        // The suppliers dataset is opened only if not already active, and put on its first row
        // before the form reads it.
        QVERIFY2(fornecedores.Active() || fornecedores.Open(), qPrintable(fornecedores.LastError()));
        fornecedores.First();
        TFormForQui f;
        usa(f.QuickRep1);
    }) << Fornecedor;
}


void TestPaginasImpressas::nenhum_texto_sobrepoe_outro_nem_sai_da_pagina()
{
    QFETCH(Monta, monta);
    QFETCH(QString, presente);
    // The directory and the PDF written into it are removed when the test ends.
    QTemporaryDir dir;
    monta([&](Relatorio &rel) {
        // A fixed moment makes the printed timestamp repeatable, and 31/12 23:59:59 gives every
        // date and time field two digits.
        rel.momento = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59));
        const DocumentoRelatorio doc = rel.Prepara();
        // Preparing must give at least one page, and the expected text must be among what is
        // printed, so an empty report cannot pass the layout checks.
        QVERIFY(doc.quantidadePaginas() > 0);
        const QString impresso = textosDoDocumento(doc).join(QLatin1Char('|'));
        QVERIFY2(impresso.contains(presente), qPrintable(impresso));
        const QStringList d = defeitos(doc);
        // The laid-out pages are checked first, in report units; the PDF written from them is then
        // checked in points.
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));

        const QString arq = dir.filePath(QStringLiteral("pagina.pdf"));
        QString erro;
        QVERIFY2(doc.gravaPdf(arq, &erro), qPrintable(erro));
        QFile f(arq);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Millimetres become points at 72 / 25.4 (A4's 210 mm is about 595 points), and the margin
        // in report pixels at 72 / 96 (48 pixels become 36 points).
        const QStringList p = defeitosDoPdf(f.readAll(), doc.tamanhoMm * 72.0 / 25.4, textosDoDocumento(doc),
                                            doc.margemEsquerda * 72.0 / 96.0);
        QVERIFY2(p.isEmpty(), qPrintable(p.join(QLatin1Char('\n'))));
    });
}

// The text printouts go through the printer's own text output, as on a Windows printer.
void TestPaginasImpressas::texto_de_40_colunas_cabe_na_pagina_sem_sobrepor_data()
{
    // Each row is the text lines a 40-column printout sends to the printer.
    QTest::addColumn<QStringList>("linhas");
    const DadosEmpresa empresa{Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                               QStringLiteral("11.222.333/0001-44"), QStringLiteral("123.456.789.110")};

    DadosCupomVista d;
    // A 14-digit item and a short one, so both the full and the padded code columns are printed.
    d.linhas = {{QStringLiteral("12345678901234"), Nome40, 123.456, 12345.67, 1},
                {QStringLiteral("000020"), QStringLiteral("FEIJAO"), 1, 5, 2}};
    d.formas[0] = QStringLiteral("01-DINHEIRO");
    d.valores[0] = 1600000;
    d.recebido = 1600000;
    d.codigoCliente = QStringLiteral("1");
    d.textoCliente = Nome40;
    d.rotulo = QStringLiteral("Cx:03 Num:00001");
    d.empresa = empresa;
    d.telefone = QStringLiteral("(12) 3344-5566");
    TTextoImpressao cupom;
    // The settings list is read positionally; the queue name Bobina in it is also the queue the
    // spooler test creates.
    CompoeCupomVista(d, ConfigCupom::De({"S", "S", "M", "V", "N", "15", "S", "N", "1", "Bobina", "10", "", "", "",
                                         "LPT1", "5"}),
                     cupom);
    QTest::newRow("cupom de venda") << cupom.Linhas();

    DadosImpressaoOrcamento o;
    o.numero = QStringLiteral("000123");
    o.empresa = empresa;
    o.cliente = Nome40;
    o.momento = QDateTime(QDate(2026, 4, 1), QTime(10, 0));
    o.paga = QStringLiteral("30/60/90 DIAS NO BOLETO BANCARIO");
    o.itens.append({1, QStringLiteral("12345678901234"), Nome40, 1234.5, 12345.67});
    // The compact quote carries one item at full width.
    QTest::newRow("orcamento compacto") << LinhasOrcamentoCompacto(o);

    // The settlement receipts, of one title and of a batch.
    DadosRecibo r;
    // The customer caption runs 49 characters, code, dash and name.
    r.cliente = QStringLiteral("999999 - ") + Nome40;
    r.duplicata = QStringLiteral("123456789012345");
    r.emissao = QStringLiteral("01/03/26");
    r.vencimento = QStringLiteral("10/03/26");
    r.pagamento = QStringLiteral("31/03/26");
    r.pago = 12345678.9;
    r.juros = 1234567.89;
    r.caixa = 9999999;
    r.empresa = empresa;
    QTest::newRow("recibo de pagamento") << ReciboPagamento(r);
    DadosReciboLote lote;
    lote.nomeTitulo = Nome40;
    lote.temCliente = true;
    lote.nome = Nome40;
    lote.endereco = Endereco + QStringLiteral("WWWWWWWWW");
    lote.cidade = Cidade;
    lote.estado = QStringLiteral("SP");
    lote.fone = QStringLiteral("(12)99876-5432");
    // Two titles, numbered 1 and 2, coded 123456789012340 and 123456789012341.
    for (int i = 0; i < 2; ++i)
        lote.titulos.append({i + 1, QStringLiteral("12345678901234%1").arg(i), Nome40.left(30), QDate(2026, 3, 1),
                             QDate(2026, 3, 10), 1234567.89, 123456.78, true});
    lote.pagamento = QDate(2026, 3, 31);
    lote.recebido = 12345678.9;
    lote.juros = 1234567.89;
    lote.caixa = 9999999;
    lote.empresa = empresa;
    QTest::newRow("recibo de pagamento em lote") << ReciboLote(lote);

    // One page of the roll: a line of each list.
    DadosFechamento f = fechamentoCheio();
    // The last row of each list is dropped so each list prints a single line.
    f.despesas.removeLast();
    f.baixados.removeLast();
    f.linhas.removeLast();
    // Lists empty in fechamentoCheio get one row each, so the completo layout prints every list.
    f.vendedores.append({1, 9999, QStringLiteral("MARIA APARECIDA DOS SANTOS WWW"), 9999});
    f.produtos.append({Codigo14, Nome40, 9999.999, 9876.54});
    // The same data is laid out in both 40-column forms, one row each.
    for (const TipoFechamento tipo : {TipoFechamento::Resumido40, TipoFechamento::Completo40}) {
        f.tipo = tipo;
        QTest::addRow("fechamento de caixa em 40 colunas, %s", tipo == TipoFechamento::Resumido40 ? "resumido" : "completo")
            << LinhasFechamento40(f, Empresa, Endereco, Cidade, QStringLiteral("SP"),
                                  QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59)));
    }
}

void TestPaginasImpressas::texto_de_40_colunas_cabe_na_pagina_sem_sobrepor()
{
    QFETCH(QStringList, linhas);
    // The spooler is started once, for the first row, and kept for the run.
    if (!spooler) {
        spooler = std::make_unique<SpoolerTeste>();
        // A failure with no reason from the spooler is recorded as "sem fila", so spoolerFalhou is
        // never left empty after a failure.
        if (!spooler->inicia() || !spooler->adicionaFila(QStringLiteral("Bobina"), true))
            spoolerFalhou = spooler->motivo().isEmpty() ? QStringLiteral("sem fila") : spooler->motivo();
    }
    if (!spoolerFalhou.isEmpty())
        QSKIP(qPrintable(QStringLiteral("private cupsd cannot run here: ") + spoolerFalhou));
    TTextoImpressao buffer;
    // The font is the one the buffer defines at size 10, the same the printout is sent with.
    buffer.DefineTamanho(10);
    QString erro;
    // The lines go through the printer's text output to the Bobina queue, and the printer's error
    // is shown if sending fails.
    QVERIFY2(Impressoras::ImprimeTexto(QStringLiteral("Bobina"), linhas, buffer.Fonte(), QStringLiteral("Minha impressão"),
                                       &erro),
             qPrintable(erro));
    const QByteArray pdf = spooler->recebe(QStringLiteral("Bobina"));
    // What the queue receives must at least start as a PDF before its words are read.
    QVERIFY(pdf.startsWith("%PDF"));
    // The queue's paper is Letter or A4: the narrower and shorter bound the lines.
    const QStringList p = defeitosDoPdf(pdf, QSizeF(595, 792), linhas);
    // Every word must lie within 595 by 792 points, the narrower A4 width (Letter is 612) and the
    // shorter Letter height (A4 is 842), and each word must come from a single printed line.
    QVERIFY2(p.isEmpty(), qPrintable(p.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPaginasImpressas)
#include "tst_paginasimpressas.moc"
