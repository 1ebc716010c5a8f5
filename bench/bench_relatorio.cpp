// A stock list of 100 000 products in groups of 50: the run, the text export and the PDF.
#include "platform/Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char **argv)
{
    // Uses the offscreen platform unless one is already set, so the report runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The first argument gives the row count, 100 000 by default. Text that is not a number
    // converts to 0, which gives an empty report.
    const int n = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    FonteLinhas linhas({"CLASSE", "CODIGO", "NOME", "VALOR"});
    for (int i = 0; i < n; ++i)
        linhas.adiciona({i / 50, QString::number(i + 1).rightJustified(6, QLatin1Char('0')),
                         QStringLiteral("PRODUTO %1").arg(i + 1), 1.25 + i % 7});
    Relatorio rel;
    rel.dados = &linhas;
    rel.fonte = QFont(QStringLiteral("Arial"), 8);
    Banda *cab = rel.adicionaBanda(TipoBanda::CabecalhoPagina, 30);
    cab->rotulo(0, 0, QStringLiteral("Controle de Estoque - Listagem Geral dos Produtos"));
    cab->dadosSistema(600, 0, DadosSistema::Pagina, QStringLiteral("Pagina "));
    Banda *col = rel.adicionaBanda(TipoBanda::CabecalhoColunas, 16);
    col->rotulo(0, 0, QStringLiteral("CODIGO"));
    col->rotulo(70, 0, QStringLiteral("PRODUTO"));
    Banda *grupo = rel.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 0, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(120, 0, QStringLiteral("CLASSE"));
    Banda *det = rel.adicionaBanda(TipoBanda::Detalhe, 14);
    det->textoDados(0, 0, QStringLiteral("CODIGO"));
    det->textoDados(70, 0, QStringLiteral("NOME"));
    Rotulo *valor = det->rotulo(300, 0);
    valor->terminaEm(400);
    double soma = 0, total = 0;
    // Before each detail row prints, its value is formatted into the right-aligned label and added
    // to the group's running sum.
    det->BeforePrint = [&](Banda &, bool &) {
        const double v = linhas.valor(QStringLiteral("VALOR")).toDouble();
        valor->texto = QString::number(v, 'f', 2);
        soma += v;
    };
    Banda *rod = grupo->adicionaRodape(16);
    Rotulo *totalGrupo = rod->rotulo(300, 0);
    totalGrupo->terminaEm(400);
    // The group footer prints the group's sum, adds it to the total and resets it to zero. This
    // works because a group's details print before its footer.
    rod->BeforePrint = [&](Banda &, bool &) {
        totalGrupo->texto = QString::number(soma, 'f', 2);
        total += soma;
        soma = 0;
    };

    QElapsedTimer t;
    t.start();
    const DocumentoRelatorio doc = rel.Prepara();
    // restart() returns the elapsed time and restarts the timer, so the run, the text export and
    // the PDF are each timed separately.
    const qint64 run = t.restart();
    const QString texto = doc.texto();
    const qint64 exp = t.restart();
    QTemporaryDir dir;
    doc.gravaPdf(dir.filePath(QStringLiteral("b.pdf")));
    const qint64 pdf = t.elapsed();
    std::printf("relatorio de %d linhas, %d paginas: execucao %lld ms, texto %lld ms (%lld caracteres), pdf %lld ms (%lld bytes)\n",
                n, doc.quantidadePaginas(), run, exp, qint64(texto.size()), pdf,
                QFileInfo(dir.filePath(QStringLiteral("b.pdf"))).size());
    return 0;
}
