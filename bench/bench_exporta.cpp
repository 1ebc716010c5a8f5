// Times the CSV export of a generated shop: the products and the customers written to
// the maker folder (a folder of its own here, the opener replaced), each beside the
// bare read of the same columns in the same order by minimal code. Target: the
// products of the full-size shop (100 000) in 3 s.
//
//   bench_exporta --pasta DIR [--repeticoes N]
#include <QApplication>
#include <QPushButton>

#include "bench/Bancada.h"
#include "core/UnitExpExcel.h"
#include "platform/Documentos.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Bancada;

// The same columns read to the end, each value fetched.
static qint64 leituraPura(const QSqlDatabase &db, Exportacao tipo)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QStringList campos = CamposExportacao(tipo);
    q.exec(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
           + TabelaExportacao(tipo) + QStringLiteral(" ORDER BY ID"));
    qint64 n = 0;
    while (q.next()) {
        for (int i = 0; i < campos.size(); ++i)
            q.value(i);
        ++n;
    }
    return n;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 5);
    Documentos::DefineAbridor([](const QString &) { return true; });
    int status = 0;
    QTemporaryDir raiz;
    return naLoja(o, [&](TLogon &logon) {
        // The files go to a maker folder of this run, never to the station's.
        qputenv("MERCAVO_RAIZ", raiz.path().toLocal8Bit());
        const QSqlDatabase db = logon.Conecta;
        const struct {
            const char *nome;
            Exportacao tipo;
        } exportacoes[] = {{"exportacao de produtos", Exportacao::Produtos},
                           {"exportacao de clientes", Exportacao::Clientes}};
        for (const auto &e : exportacoes) {
            ResultadoExportacao r;
            const double exporta = mede(o.repeticoes, [&](int) { r = Exporta(db, e.tipo); });
            if (!r.erro.isEmpty()) {
                saida() << "falhou: " << e.nome << ": " << r.erro << Qt::endl;
                status = 1;
                continue;
            }
            qint64 lidas = 0;
            const double pura = mede(o.repeticoes, [&](int) { lidas = leituraPura(db, e.tipo); });
            relata(QStringLiteral("%1 (%2 linhas, %3 KB)")
                       .arg(QLatin1String(e.nome))
                       .arg(r.linhas)
                       .arg(QFile(r.arquivo).size() / 1024),
                   exporta, pura);
            if (lidas != r.linhas) {
                saida() << "falhou: " << e.nome << ": " << r.linhas << " linhas exportadas, " << lidas << " lidas"
                        << Qt::endl;
                status = 1;
            }
        }
        return status;
    });
}
