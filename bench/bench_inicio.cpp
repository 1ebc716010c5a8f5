// Times the start-up of the program on a generated shop: from starting a process to
// the login dialog on the screen, through the program's own path (single instance,
// the connections, the shared datasets, the schema upgrade, the main window). The
// floor is a process that only opens the three databases and reads one row.
//
//   bench_inicio --pasta DIR [--repeticoes N] [--antiga]
// Each repetition is a fresh process (this program again, with --filho or --piso).
// --antiga first turns the shop into an old one (no version row, no stock totals, only
// the indexes behind its keys) and times its first start: to the upgrade's progress
// window and to the login. That start upgrades the shop back.
#include "app/UnitPrincipal.h"
#include "bench/Bancada.h"
#include "core/AtualizaBanco.h"
#include "core/Formularios.h"
#include "core/Programa.h"
#include "core/UnitTabela.h"
#include "platform/InstanciaUnica.h"
#include "platform/Pastas.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

using namespace Bancada;

namespace {

const char *const Pronto = "PRONTO";
const char *const Progresso = "PROGRESSO";

// Says so the moment the login dialog shows, then closes it: nobody logs in and the
// run ends as the program's own does.
class EsperaLogin : public QObject {
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && o->inherits("QProgressDialog") && !m_progresso) {
            m_progresso = true;
            saida() << Progresso << Qt::endl;
        }
        if (e->type() == QEvent::Show && o->inherits("TFormProtecao")) {
            saida() << Pronto << Qt::endl;
            auto *d = static_cast<QDialog *>(o);
            QTimer::singleShot(0, d, [d]() { d->reject(); });
        }
        return false;
    }

private:
    bool m_progresso = false;
};

int programa(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mercavo"));
    InstanciaUnica instancia(QStringLiteral("Mercavo|") + Pastas::Raiz());
    if (instancia.OutraEmExecucao())
        return 1;
    EsperaLogin espera;
    app.installEventFilter(&espera);
    RegistraTodosFormularios();
    TLogon logon;
    if (!logon.DataModuleCreate())
        return 1;
    TTabela tabela(&logon);
    TFormPrincipal janela;
    return 0;
}

int piso(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    {
        TLogon logon;
        const QString dados = Pastas::Raiz() + QStringLiteral("/Quintor/Fkesa/");
        if (!logon.AbreBancos(dados + QStringLiteral("KESAQUINTOR16.FDB"), dados + QStringLiteral("QINTCHEQUES16.FDB"),
                              dados + QStringLiteral("KesaLocal16.FDB")))
            return 1;
        {
            QSqlQuery q(logon.Conecta);
            q.exec(QStringLiteral("SELECT FIRST 1 NOME FROM SENHA"));
            q.next();
        }
        saida() << Pronto << Qt::endl;
        logon.FechaBancos();
    }
    return 0;
}

// Wall time from starting the process to its "ready" line, in milliseconds; -1 on failure.
// progresso, when given, gets the time to the progress window (-1 when none showed).
double cronometra(const QString &modo, const QString &raiz, double *progresso = nullptr)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MERCAVO_RAIZ"), raiz);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer r;
    r.start();
    p.start(QCoreApplication::applicationFilePath(), {modo});
    double ms = -1;
    if (progresso)
        *progresso = -1;
    QByteArray lido;
    while (p.waitForReadyRead(600000)) {
        lido += p.readAll();
        if (progresso && *progresso < 0 && lido.contains(Progresso))
            *progresso = r.nsecsElapsed() / 1e6;
        if (lido.contains(Pronto)) {
            ms = r.nsecsElapsed() / 1e6;
            break;
        }
    }
    if (!p.waitForFinished(60000))
        p.kill();
    return p.exitCode() == 0 ? ms : -1;
}

// Turns the shop into one made before the upgrades: drops the version rows, the stock
// totals beside the ledger and every index that backs no key. False after a message.
bool envelhece(const QString &pasta)
{
    TLogon logon;
    if (!abreLoja(logon, pasta))
        return false;
    const auto roda = [](QSqlDatabase db, const QString &sql) {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            saida() << "falhou: " << sql << ": " << q.lastError().text() << Qt::endl;
            return false;
        }
        return true;
    };
    bool ok = true;
    for (const QString &sql : {QStringLiteral("DROP TRIGGER ESTFIC_TOTAL"), QStringLiteral("DROP TABLE ESTTOTAL"),
                               QStringLiteral("DROP TRIGGER ESTFIC_SALDO"), QStringLiteral("DROP TABLE ESTSALDO")})
        ok = roda(logon.Conecta, sql) && ok;
    QStringList indices;
    {
        QSqlQuery q(logon.Conecta);
        q.exec(QStringLiteral("SELECT TRIM(i.RDB$INDEX_NAME) FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 "
                              "AND NOT EXISTS (SELECT 1 FROM RDB$RELATION_CONSTRAINTS c "
                              "WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME)"));
        while (q.next())
            indices << q.value(0).toString();
    }
    // Names from the catalogue, quoted as identifiers.
    for (const QString &nome : indices)
        ok = roda(logon.Conecta, QStringLiteral("DROP INDEX \"%1\"").arg(QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")))) && ok;
    for (QSqlDatabase db : {logon.Conecta, logon.ConLocal, logon.ComCheque})
        ok = roda(db, QStringLiteral("DROP TABLE ESQUEMA")) && ok;
    saida() << "loja envelhecida: " << indices.size() << " indices removidos" << Qt::endl;
    logon.FechaBancos();
    return ok;
}

}

int main(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--filho") == 0)
            return programa(argc, argv);
        if (qstrcmp(argv[i], "--piso") == 0)
            return piso(argc, argv);
    }
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("antiga"), QStringLiteral("mede o primeiro inicio de uma loja antiga")});
    const Opcoes o = leOpcoes(app, p, 7);
    // A data root of its own whose data folder holds the shop's files. The folder is a
    // real one (the program writes its settings there and never through a linked
    // folder); the shop's files are linked into it.
    QTemporaryDir raiz;
    const QString dados = raiz.filePath(QStringLiteral("Quintor/Fkesa"));
    QDir().mkpath(dados);
    const QDir loja(o.pasta);
    for (const QString &n : loja.entryList(QDir::Files)) {
        if (!QFile::link(loja.absoluteFilePath(n), dados + QLatin1Char('/') + n)) {
            saida() << "falhou: ligar a loja " << o.pasta << Qt::endl;
            return 1;
        }
    }
    // The upgrade of a shop that is up to date, as every later start runs it.
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        QString erro;
        const double atualiza = mede(o.repeticoes, [&](int) {
            const QString e = AtualizaEsquema(logon.Conecta, logon.ConLocal, logon.ComCheque);
            if (!e.isEmpty())
                erro = e;
        });
        logon.FechaBancos();
        if (!erro.isEmpty()) {
            saida() << "falhou: atualizar a loja: " << erro << Qt::endl;
            return 1;
        }
        saida() << "atualizacao do esquema sem nada a fazer: mediana " << QString::number(atualiza, 'f', 2) << " ms"
                << Qt::endl;
    }
    bool falhou = false;
    const auto vez = [&](const QString &modo) {
        const double ms = cronometra(modo, raiz.path());
        falhou = falhou || ms < 0;
        return ms;
    };
    if (p.isSet(QStringLiteral("antiga"))) {
        if (!envelhece(o.pasta))
            return 1;
        double janela = -1;
        const double login = cronometra(QStringLiteral("--filho"), raiz.path(), &janela);
        if (login < 0 || janela < 0) {
            saida() << "falhou: o primeiro inicio da loja antiga" << (janela < 0 ? " nao mostrou o progresso" : "")
                    << Qt::endl;
            return 1;
        }
        saida() << "primeiro inicio de uma loja antiga: janela de progresso em " << QString::number(janela, 'f', 0)
                << " ms, login em " << QString::number(login / 1000, 'f', 1) << " s" << Qt::endl;
    }
    vez(QStringLiteral("--filho"));   // the first start upgrades an older shop and warms the disk cache
    QVector<double> inicio, puro;
    for (int i = 0; i < o.repeticoes; ++i) {
        inicio << vez(QStringLiteral("--filho"));
        puro << vez(QStringLiteral("--piso"));
    }
    const double mediaInicio = mediana(inicio), mediaPuro = mediana(puro);
    if (falhou) {
        saida() << "falhou: um inicio nao chegou ao login" << Qt::endl;
        return 1;
    }
    relata(QStringLiteral("inicio ate o login"), mediaInicio, mediaPuro);
    saida() << "alvo: inicio ate o login abaixo de 1000 ms: " << (mediaInicio < 1000 ? "atingido" : "NAO atingido")
            << Qt::endl;
    return 0;
}
