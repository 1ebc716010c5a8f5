// Times the print of the stock listing from its preview on a generated shop: the
// listing of every group up to today (its full length) and its first rows making about
// 50 pages, each shown in its preview and printed with the preview's "Imprimir" clicked
// to the job handed to a spooler of the benchmark's own (a private cupsd with a raw
// queue), the window counting the pages meanwhile. Beside each, in rounds taking turns,
// the toolkit's own PDF output of the same pages (the report run page by page into a
// QPdfWriter on a file: no spooler, no window) and the way the print went before (the
// whole document laid out, then its PDF made in memory). For each side: the median
// time, the longest the event loop went without a turn (the print's only), and, in one
// more round of each after the timed ones, the peak of the process's memory (VmHWM)
// and how far it rose over what was resident when the side started.
//
//   bench_impressao --pasta DIR [--repeticoes N] [--paginas N]
#include "bench/Bancada.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/RelatorioPrevia.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitRapQui.h"

#include "SpoolerTeste.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace Bancada;

namespace {

// The report's first rows only: the same listing, shorter.
class Primeiras : public FonteDados {
public:
    Primeiras(FonteDados *base, int n) : m_base(base), m_n(n) {}
    void limite(int n) { m_n = n; }
    bool primeiro() override
    {
        m_i = 0;
        return m_base->primeiro() && m_n > 0;
    }
    bool proximo() override
    {
        ++m_i;
        return m_base->proximo() && m_i < m_n;
    }
    bool fim() const override { return m_i >= m_n || m_base->fim(); }
    QVariant valor(const QString &campo) const override { return m_base->valor(campo); }

private:
    FonteDados *m_base;
    int m_n;
    int m_i = 0;
};

QPageLayout layoutDe(const Relatorio &r)
{
    const QSizeF t = r.tamanhoPagina() * 25.4 / 96.0;
    return QPageLayout(QPageSize(t, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

int paginasDoPdf(const QByteArray &pdf)
{
    QTemporaryDir d;
    QFile f(d.filePath(QStringLiteral("t.pdf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return -1;
    f.close();
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {f.fileName()});
    if (!p.waitForFinished(120000))
        return -1;
    for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
        if (l.startsWith("Pages:"))
            return l.mid(6).trimmed().toInt();
    return -1;
}

struct Lado {
    QVector<double> tempos;
    double segura = 0;       // the longest gap of the event loop, over the rounds
    double pico = 0, sobe = 0;
};

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("paginas"), QStringLiteral("páginas da listagem curta"), QStringLiteral("n"),
                 QStringLiteral("50")});
    const Opcoes o = leOpcoes(app, p, 3);
    const int paginasCurta = std::max(1, p.value(QStringLiteral("paginas")).toInt());
    const int n = o.repeticoes;

    SpoolerTeste spooler;
    if (!spooler.inicia() || !spooler.adicionaFila(QStringLiteral("Bancada"), true)) {
        saida() << "falhou: o spooler da bancada: " << spooler.motivo() << Qt::endl;
        return 1;
    }
    QStringList caixas;
    Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
        caixas << c.texto;
        return 0;
    });
    QTemporaryDir pasta;

    const int status = naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        PedidoEstoqueData pedido;
        pedido.data = QDate::currentDate();
        LinhasEstoqueNaData linhas;
        QString erro;
        if (!LeEstoqueNaData(db, pedido, linhas, &erro)) {
            saida() << "falhou: ler a listagem: " << erro << Qt::endl;
            return 1;
        }
        TFormRapQui relatorio(linhas, TextoData(pedido.data), true, NomesGrupos(db));
        Relatorio &r = relatorio.QuickRep1;
        Primeiras primeiras(r.dados, linhas.quantidade());
        r.dados = &primeiras;
        const int inteiras = r.ContaPaginas();
        // The rows of the short listing: as many as make its pages, from the whole
        // listing's rows per page, corrected by its count.
        const int porPagina = std::max(1, linhas.quantidade() / std::max(1, inteiras));
        int curtas = std::min(linhas.quantidade(), paginasCurta * porPagina);
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            primeiras.limite(curtas);
            const int k = r.ContaPaginas();
            if (k == paginasCurta || (k < paginasCurta && curtas >= linhas.quantidade()))
                break;
            curtas = std::clamp(curtas + (paginasCurta - k) * porPagina + (k > paginasCurta ? -1 : 1), 1,
                                linhas.quantidade());
        }

        for (const int limite : {linhas.quantidade(), curtas}) {
            primeiras.limite(limite);
            const int paginas = r.ContaPaginas();
            Lado caminho, piso, antes;
            bool memoria = false;
            bool falhou = false;
            int recebidas = -1;
            qint64 bytes = 0;
            const auto mede = [&](Lado &l, const std::function<bool()> &f) {
                double base = 0;
                if (memoria) {
                    zeraPicoMemoria();
                    base = memoriaMb("VmRSS:");
                }
                QElapsedTimer t;
                t.start();
                bool ok = true;
                const double segura = seguraDurante([&] { ok = f(); });
                const double ms = t.nsecsElapsed() / 1e6;
                falhou = falhou || !ok;
                if (memoria) {
                    l.pico = picoMemoriaMb();
                    l.sobe = l.pico - base;
                } else {
                    l.tempos << ms;
                    l.segura = std::max(l.segura, segura);
                }
            };
            QPointer<TelaPrevia> tela;
            const auto doCaminho = [&](int) {
                mede(caminho, [&] {
                    const int antesCaixas = int(caixas.size());
                    QTest::mouseClick(tela->findChild<QToolButton *>(QStringLiteral("Imprimir")), Qt::LeftButton);
                    return caixas.size() == antesCaixas;
                });
                // The job as the printer received it, before the next round.
                const QByteArray pdf = spooler.recebe(QStringLiteral("Bancada"), 600000);
                bytes = pdf.size();
                if (recebidas < 0)
                    recebidas = paginasDoPdf(pdf);
            };
            const QString arquivo = pasta.filePath(QStringLiteral("listagem.pdf"));
            const auto doPiso = [&](int) {
                mede(piso, [&] {
                    QFile f(arquivo);
                    if (!f.open(QIODevice::WriteOnly))
                        return false;
                    QPdfWriter pdf(&f);
                    pdf.setResolution(1200);
                    pdf.setPageLayout(layoutDe(r));
                    return r.PintaPorPagina(pdf);
                });
            };
            const auto comoAntes = [&](int) {
                mede(antes, [&] {
                    QBuffer b;
                    b.open(QIODevice::WriteOnly);
                    QPdfWriter pdf(&b);
                    pdf.setResolution(1200);
                    pdf.setPageLayout(layoutDe(r));
                    return r.Prepara().pintaPaginas(pdf) && b.size() > 0;
                });
            };
            QTimer::singleShot(0, [&] {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *t = qobject_cast<TelaPrevia *>(w); t && t->isVisible())
                        tela = t;
                if (!tela) {
                    falhou = true;
                    return;
                }
                (void)QTest::qWaitForWindowExposed(tela, 10000);
                // In turns, round by round, each side going first in its turn.
                const std::function<void(int)> lados[] = {doCaminho, doPiso, comoAntes};
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < 3; ++k)
                        lados[(i + k) % 3](i);
                memoria = true;
                doCaminho(0);
                doPiso(0);
                comoAntes(0);
                if (tela)
                    tela->accept();
            });
            r.Preview();
            const QString nome = limite == linhas.quantidade() ? QStringLiteral("listagem inteira")
                                                               : QStringLiteral("listagem curta");
            if (falhou || recebidas != paginas) {
                saida() << "falhou: " << nome << ": " << caixas.join(QLatin1String(" | ")) << " (" << paginas
                        << " paginas, " << recebidas << " recebidas)" << Qt::endl;
                return 1;
            }
            const auto memoriaDe = [](const Lado &l) {
                return QStringLiteral("pico de memoria %1 MB, %2 MB acima do residente ao comecar")
                    .arg(l.pico, 0, 'f', 0).arg(l.sobe, 0, 'f', 1);
            };
            saida() << "estoque na data, " << nome << " (" << limite << " linhas, " << paginas << " paginas, "
                    << bytes / 1024 << " KB): Imprimir da previa ate o trabalho entregue ao spooler: mediana "
                    << QString::number(mediana(caminho.tempos), 'f', 2) << " ms; as mesmas paginas num QPdfWriter em "
                    << "arquivo: " << QString::number(mediana(piso.tempos), 'f', 2) << " ms; razao "
                    << QString::number(mediana(caminho.tempos) / std::max(1e-9, mediana(piso.tempos)), 'f', 2)
                    << Qt::endl;
            saida() << "  impressao: " << memoriaDe(caminho) << "; maior intervalo do laco de eventos "
                    << QString::number(caminho.segura, 'f', 1) << " ms" << Qt::endl;
            saida() << "  piso (QPdfWriter): " << memoriaDe(piso) << Qt::endl;
            saida() << "  como antes (documento inteiro e o PDF em memoria): mediana "
                    << QString::number(mediana(antes.tempos), 'f', 2) << " ms; " << memoriaDe(antes)
                    << "; maior intervalo do laco de eventos " << QString::number(antes.segura, 'f', 1) << " ms"
                    << Qt::endl;
        }
        return 0;
    }, true);
    Mensagens::DefineRespondedor({});
    return status;
}
