// Every family of printouts laid out with the longest texts its columns take, saved to
// PDF and measured: no text prints over another or over a rule, and none leaves the
// page.
#include "Ambiente.h"
#include "SpoolerTeste.h"
#include "core/CabecalhoEmpresa.h"
#include "core/ConfigCupom.h"
#include "core/Empresa.h"
#include "core/UnitBiblioteca.h"
#include "orders/ImpressaoOrcamento.h"
#include "orders/UnitImpOrca.h"
#include "orders/UnitImpOrd.h"
#include "orders/UnitRelSerQui.h"
#include "platform/Impressoras.h"
#include "platform/Relatorio.h"
#include "products/Etiquetas.h"
#include "products/UnitEtiqBar.h"
#include "sales/CupomVista.h"
#include "sales/UnitDevQui.h"
#include "sales/UnitDevolucao.h"
#include "sales/UnitImpCarne2.h"

#include <QTemporaryDir>
#include <QtTest>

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
    std::unique_ptr<Ambiente> amb;
    std::unique_ptr<SpoolerTeste> spooler;   // one for the whole run
    QString spoolerFalhou;
};

namespace {

const QString Nome40 = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M8 X 40MM WWW");
const QString Empresa = QStringLiteral("MERCADO E MATERIAIS DE CONSTRUCAO WWWWW");
const QString Endereco = QStringLiteral("AVENIDA DOS TRABALHADORES, 12345 - SALA 9");

// A rule crosses a text when it runs through its letters; one grazing the tip of an
// accent or a descender (a quarter of a millimetre) does not.
bool cruza(const QRectF &linha, const QRectF &caixa)
{
    const QRectF dentro = caixa.adjusted(1, 1, -1, -1);
    const QLineF l(linha.topLeft(), linha.bottomRight());
    if (qAbs(l.dy()) < 0.01)
        return l.y1() > dentro.top() && l.y1() < dentro.bottom() && qMax(l.x1(), l.x2()) > dentro.left()
               && qMin(l.x1(), l.x2()) < dentro.right();
    if (qAbs(l.dx()) < 0.01)
        return l.x1() > dentro.left() && l.x1() < dentro.right() && qMax(l.y1(), l.y2()) > dentro.top()
               && qMin(l.y1(), l.y2()) < dentro.bottom();
    return false;
}

// What is wrong on the pages: texts over texts or rules, texts beyond the paper.
QStringList defeitos(const DocumentoRelatorio &doc)
{
    QStringList r;
    const QRectF papel(QPointF(0, 0), doc.tamanho);
    for (int p = 0; p < doc.quantidadePaginas(); ++p) {
        QList<QPair<QRectF, QString>> textos;
        QList<QRectF> linhas;
        for (const ItemPagina &i : doc.paginas.at(p)) {
            if (i.tipo == ItemPagina::Texto && !i.texto.trimmed().isEmpty())
                textos.append({doc.letras(i), i.texto});
            else if (i.tipo == ItemPagina::Linha)
                linhas.append(i.area);
            else if (i.tipo == ItemPagina::Retangulo) {
                const QRectF a = i.area;
                linhas << QRectF(a.topLeft(), a.topRight()) << QRectF(a.bottomLeft(), a.bottomRight())
                       << QRectF(a.topLeft(), a.bottomLeft()) << QRectF(a.topRight(), a.bottomRight());
            }
        }
        for (int a = 0; a < textos.size(); ++a) {
            const QRectF &ca = textos.at(a).first;
            if (!papel.contains(ca))
                r << QStringLiteral("pagina %1: \"%2\" sai da pagina").arg(p + 1).arg(textos.at(a).second);
            for (int b = a + 1; b < textos.size(); ++b) {
                const QRectF comum = ca & textos.at(b).first;
                if (comum.width() > 0.5 && comum.height() > 0.5)
                    r << QStringLiteral("pagina %1: \"%2\" sobre \"%3\"")
                             .arg(p + 1)
                             .arg(textos.at(a).second, textos.at(b).second);
            }
            for (const QRectF &l : linhas)
                if (cruza(l, ca))
                    r << QStringLiteral("pagina %1: regua sobre \"%2\"").arg(p + 1).arg(textos.at(a).second);
        }
    }
    r.removeDuplicates();
    return r;
}

// The words of a PDF beyond its paper, or printed over each other on one line.
QStringList defeitosDoPdf(const QByteArray &pdf, const QSizeF &pontos)
{
    QStringList r;
    const QList<SpoolerTeste::Palavra> palavras = SpoolerTeste::PalavrasPdf(pdf);
    if (palavras.isEmpty())
        r << QStringLiteral("nenhuma palavra no PDF");
    for (int a = 0; a < palavras.size(); ++a) {
        const auto &pa = palavras.at(a);
        if (pa.x < 0 || pa.y < 0 || pa.x + pa.largura > pontos.width() + 0.5 || pa.y > pontos.height())
            r << QStringLiteral("\"%1\" sai da pagina no PDF").arg(pa.texto);
        for (int b = a + 1; b < palavras.size(); ++b) {
            const auto &pb = palavras.at(b);
            if (pb.pagina == pa.pagina && qAbs(pb.y - pa.y) < 1
                && qMin(pa.x + pa.largura, pb.x + pb.largura) - qMax(pa.x, pb.x) > 0.5)
                r << QStringLiteral("\"%1\" sobre \"%2\" no PDF").arg(pa.texto, pb.texto);
        }
    }
    return r;
}

using Monta = std::function<void(std::function<void(Relatorio &)>)>;

DadosImpressaoOrdem ordemCheia()
{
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

void TestPaginasImpressas::initTestCase() { amb = std::make_unique<Ambiente>(); }

void TestPaginasImpressas::nenhum_texto_sobrepoe_outro_nem_sai_da_pagina_data()
{
    QTest::addColumn<Monta>("monta");

    QTest::newRow("ordem de servico") << Monta([](auto usa) {
        TFormImpOrd f(ordemCheia());
        usa(f.QuickRep1);
    });

    QTest::newRow("mercadorias devolvidas") << Monta([](auto usa) {
        FonteLinhas linhas({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("DATA"),
                            QStringLiteral("ENTRADA"), QStringLiteral("HISTORICO"), QStringLiteral("NFISCAL"),
                            QStringLiteral("VALOR")});
        const QString historico = HistoricoDevolucao(
            QStringLiteral("CLIENTE TROCOU POR OUTRO MODELO, PRODUTO SEM USO NA CAIXA WWW"), QStringLiteral("123.456.789-09"));
        linhas.adiciona({QStringLiteral("12345678901234"), Nome40, QDate(2026, 4, 1), 12345.5, historico, {}, {}});
        linhas.adiciona({QStringLiteral("000001"), QStringLiteral("ARROZ"), QDate(2026, 4, 2), 1, historico, {}, {}});
        TextosEmpresa e{Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                        QStringLiteral("11.222.333/0001-44")};
        TFormDevQui f(&linhas, e, QStringLiteral("01/04/26"), QStringLiteral("30/04/26"));
        usa(f.QuickRep1);
    });

    QTest::newRow("carne") << Monta([](auto usa) {
        TFormImpCarne2 f;
        QList<ParcelaPrazo> parcelas;
        for (int i = 1; i <= 5; ++i)
            parcelas.append({QStringLiteral("01.00000000%1").arg(i), QDate(2026, 4 + i, 10), 12345678, QString()});
        f.Carrega(parcelas, {Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                             QStringLiteral("11.222.333/0001-44"), Nome40, QStringLiteral("123.456.789-09"), Endereco,
                             QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP")});
        usa(f.QuickRep1);
    });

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
    });

    QTest::newRow("orcamento A4") << Monta([](auto usa) {
        DadosImpressaoOrcamento d;
        d.numero = QStringLiteral("000123");
        d.empresa = {Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                     QStringLiteral("11.222.333/0001-44"), QStringLiteral("123.456.789.110")};
        d.cliente = Nome40;
        d.momento = QDateTime(QDate(2026, 4, 1), QTime(10, 0));
        d.paga = QStringLiteral("30/60/90 DIAS NO BOLETO BANCARIO");
        for (int i = 0; i < 3; ++i)
            d.itens.append({i, QStringLiteral("1234567890123%1").arg(i), Nome40, 1234.5, 12345.67});
        d.percentual = 10;
        TFormImpOrca f;
        f.Carrega(LinhasOrcamentoCompleto(d));
        usa(f.QuickRep1);
    });

    QTest::newRow("relatorio A4 de servicos") << Monta([](auto usa) {
        QList<LinhaRelatorioServico> linhas;
        for (int i = 1; i <= 3; ++i)
            linhas.append({123456 + i, QStringLiteral("CLIENTE COM NOME MUI"), QDate(2026, 4, i), 3,
                           QStringLiteral("3 -MARIA APARECIDA DOS SANTOS"), 123456.78, 123456.78});
        TFormRelSerQui f(linhas, QStringLiteral("08 - Serviço concluido"), QStringLiteral("10"));
        usa(f.QuickRep1);
    });
}

void TestPaginasImpressas::nenhum_texto_sobrepoe_outro_nem_sai_da_pagina()
{
    QFETCH(Monta, monta);
    QTemporaryDir dir;
    monta([&](Relatorio &rel) {
        const DocumentoRelatorio doc = rel.Prepara();
        QVERIFY(doc.quantidadePaginas() > 0);
        const QStringList d = defeitos(doc);
        QVERIFY2(d.isEmpty(), qPrintable(d.join(QLatin1Char('\n'))));

        const QString arq = dir.filePath(QStringLiteral("pagina.pdf"));
        QString erro;
        QVERIFY2(doc.gravaPdf(arq, &erro), qPrintable(erro));
        QFile f(arq);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList p = defeitosDoPdf(f.readAll(), doc.tamanhoMm * 72.0 / 25.4);
        QVERIFY2(p.isEmpty(), qPrintable(p.join(QLatin1Char('\n'))));
    });
}

// The text printouts go through the printer's own text output, as on a Windows printer.
void TestPaginasImpressas::texto_de_40_colunas_cabe_na_pagina_sem_sobrepor_data()
{
    QTest::addColumn<QStringList>("linhas");
    const DadosEmpresa empresa{Empresa, Endereco, QStringLiteral("SAO JOSE DOS CAMPOS"), QStringLiteral("SP"),
                               QStringLiteral("11.222.333/0001-44"), QStringLiteral("123.456.789.110")};

    DadosCupomVista d;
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
    QTest::newRow("orcamento compacto") << LinhasOrcamentoCompacto(o);
}

void TestPaginasImpressas::texto_de_40_colunas_cabe_na_pagina_sem_sobrepor()
{
    QFETCH(QStringList, linhas);
    if (!spooler) {
        spooler = std::make_unique<SpoolerTeste>();
        if (!spooler->inicia() || !spooler->adicionaFila(QStringLiteral("Bobina"), true))
            spoolerFalhou = spooler->motivo().isEmpty() ? QStringLiteral("sem fila") : spooler->motivo();
    }
    if (!spoolerFalhou.isEmpty())
        QSKIP(qPrintable(QStringLiteral("private cupsd cannot run here: ") + spoolerFalhou));
    TTextoImpressao buffer;
    buffer.DefineTamanho(10);
    QString erro;
    QVERIFY2(Impressoras::ImprimeTexto(QStringLiteral("Bobina"), linhas, buffer.Fonte(), QStringLiteral("Minha impressão"),
                                       &erro),
             qPrintable(erro));
    const QByteArray pdf = spooler->recebe(QStringLiteral("Bobina"));
    QVERIFY(pdf.startsWith("%PDF"));
    // The queue's paper is Letter or A4: the narrower and shorter bound the lines.
    const QStringList p = defeitosDoPdf(pdf, QSizeF(595, 792));
    QVERIFY2(p.isEmpty(), qPrintable(p.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestPaginasImpressas)
#include "tst_paginasimpressas.moc"
