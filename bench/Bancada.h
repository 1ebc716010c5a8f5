#pragma once
// What the benchmark programs share: the median of repeated runs, the line each
// figure prints (with its ratio to the bare statement the operation cannot go below)
// and the opening of a generated shop.
#include "bench/PisoNativo.h"
#include "core/AtualizaBanco.h"
#include "core/Leitura.h"
#include "core/Login.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>
#include <QVector>
#include <algorithm>
#include <functional>
#include <malloc.h>

namespace Bancada {

inline QTextStream &saida()
{
    static QTextStream s(stdout);
    return s;
}

inline double mediana(QVector<double> t)
{
    std::sort(t.begin(), t.end());
    return t.isEmpty() ? 0 : t[t.size() / 2];
}

// Median of n runs of f(i), in milliseconds.
inline double mede(int n, const std::function<void(int)> &f)
{
    QVector<double> t;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        f(i);
        t << r.nsecsElapsed() / 1e6;
    }
    return mediana(t);
}

// Medians of a(i) and b(i) run one after the other in each of n rounds, so that both
// meet the same load and the same state of the shop; a goes first in the even rounds,
// b in the odd ones, so neither always finds the other's pages warm or its garbage.
inline void alterna(int n, const std::function<void(int)> &a, const std::function<void(int)> &b, double &ma,
                    double &mb)
{
    QVector<double> ta, tb;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            const bool primeiro = (lado == 0) == (i % 2 == 0);
            r.start();
            (primeiro ? a : b)(i);
            (primeiro ? ta : tb) << r.nsecsElapsed() / 1e6;
        }
    }
    ma = mediana(ta);
    mb = mediana(tb);
}

// The floors' check (--verifica, run on the tiny shop): a read-only path's floor must
// write nothing and open no read-write transaction; each failure prints a line and fails
// the run. A path faster than its floor beyond noise (the floor doing other work than
// the path) is a timing, and a timing never fails a run: it is printed as a warning
// beside the figures.
inline bool &verificaPisos()
{
    static bool v = false;
    return v;
}
inline int &falhasDosPisos()
{
    static int n = 0;
    return n;
}

// Warns when the path's median is under 0.9 times its floor's; with remede (the two
// medians timed again), only when a second timing says the same, so that a burst of
// load on a shared machine does not raise it.
inline void confere(const QString &nome, double mediana, double piso,
                    const std::function<std::pair<double, double>()> &remede = {})
{
    if (piso <= 0 || mediana >= 0.9 * piso)
        return;
    if (remede) {
        const auto [outraMediana, outroPiso] = remede();
        if (outroPiso <= 0 || outraMediana >= 0.9 * outroPiso)
            return;
        mediana = outraMediana;
        piso = outroPiso;
    }
    saida() << "aviso: o piso de " << nome << " (" << QString::number(piso, 'f', 3) << " ms) passa do caminho ("
            << QString::number(mediana, 'f', 3) << " ms) mais que o ruido" << Qt::endl;
}

// The pages this attachment has written so far; -1 when the count cannot be read.
inline qint64 paginasEscritas(const QSqlDatabase &db)
{
    ::Leitura q(db, QStringLiteral("SELECT S.MON$PAGE_WRITES FROM MON$IO_STATS S JOIN MON$ATTACHMENTS A "
                                   "ON A.MON$STAT_ID = S.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    return q.exec() && q.next() ? q.value(0).toLongLong() : -1;
}

// A read-only path's floor run alone a few times: fails when it started a read-write
// transaction or its attachments wrote a page meanwhile.
inline void confereSemEscrita(const QString &nome, const QList<QSqlDatabase> &bancos,
                              const QList<const PisoNativo *> &pisos, const std::function<void()> &rodada)
{
    if (!verificaPisos())
        return;
    int escritas = 0;
    for (const PisoNativo *p : pisos)
        escritas -= p->transacoesDeEscrita();
    QVector<qint64> antes;
    for (const QSqlDatabase &db : bancos)
        antes << paginasEscritas(db);
    for (int i = 0; i < 3; ++i)
        rodada();
    qint64 paginas = 0;
    bool lidas = true;
    for (int i = 0; i < bancos.size(); ++i) {
        const qint64 depois = paginasEscritas(bancos.at(i));
        lidas = lidas && antes.at(i) >= 0 && depois >= 0;
        paginas += depois - antes.at(i);
    }
    for (const PisoNativo *p : pisos)
        escritas += p->transacoesDeEscrita();
    if (lidas && escritas == 0 && paginas == 0)
        return;
    saida() << "falhou: o piso de " << nome << ", um caminho so de leitura, ";
    if (!lidas)
        saida() << "sem a contagem de paginas escritas" << Qt::endl;
    else
        saida() << "abriu " << escritas << " transacoes de escrita e escreveu " << paginas << " paginas" << Qt::endl;
    ++falhasDosPisos();
}

// A figure with no floor that does the same work: it stands alone against its target.
inline void relataSemPiso(const QString &nome, double mediana, double alvo)
{
    saida() << nome << ": mediana " << QString::number(mediana, 'f', 2) << " ms; sem piso de mesmo trabalho; alvo "
            << alvo << " ms: " << (mediana <= alvo ? "ok" : "EXCEDIDO") << Qt::endl;
}

// "name: median X ms; bare SQL Y ms; ratio Z"
inline void relata(const QString &nome, double mediana, double piso)
{
    saida() << nome << ": mediana " << QString::number(mediana, 'f', 2) << " ms; SQL puro "
            << QString::number(piso, 'f', 2) << " ms; razao " << QString::number(piso > 0 ? mediana / piso : 0, 'f', 2)
            << Qt::endl;
}

// The longest the window's thread went without a turn of its event loop while f ran:
// a 0 ms timer notes every turn, also those of a wait inside f.
inline double seguraDurante(const std::function<void()> &f)
{
    QElapsedTimer relogio;
    relogio.start();
    qint64 ultima = 0, maior = 0;
    QTimer volta;
    volta.setInterval(0);
    QObject::connect(&volta, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        maior = std::max(maior, agora - ultima);
        ultima = agora;
    });
    volta.start();
    ultima = relogio.nsecsElapsed();
    f();
    maior = std::max(maior, relogio.nsecsElapsed() - ultima);
    return maior / 1e6;
}

// The options every benchmark takes: --pasta (the shop), --repeticoes and --verifica
// (the floors' check).
struct Opcoes {
    QString pasta;
    int repeticoes = 20;
};

inline Opcoes leOpcoes(const QCoreApplication &app, QCommandLineParser &p, int repeticoes = 20)
{
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta dos bancos gerados"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições"), QStringLiteral("n"),
                 QString::number(repeticoes)});
    p.addOption({QStringLiteral("verifica"), QStringLiteral("falha quando o piso de um caminho só de leitura grava")});
    p.process(app);
    verificaPisos() = p.isSet(QStringLiteral("verifica"));
    return {p.value(QStringLiteral("pasta")), std::max(1, p.value(QStringLiteral("repeticoes")).toInt())};
}

// Opens the three databases of the shop in pasta; false after a message.
inline bool abreLoja(TLogon &logon, const QString &pasta)
{
    if (logon.AbreBancos(pasta + QStringLiteral("/KESAQUINTOR16.FDB"), pasta + QStringLiteral("/QINTCHEQUES16.FDB"),
                         pasta + QStringLiteral("/KesaLocal16.FDB")))
        return true;
    saida() << "falhou: abrir os bancos em " << pasta << ": " << logon.UltimoErro() << Qt::endl;
    return false;
}

// Opens the shop and brings its schema up to this program's, as the program's start
// does (nothing to do once it is); false after a message.
inline bool abreLojaAtualizada(TLogon &logon, const QString &pasta)
{
    if (!abreLoja(logon, pasta))
        return false;
    const QString erro = AtualizaEsquema(logon.Conecta, logon.ConLocal, logon.ComCheque);
    if (erro.isEmpty())
        return true;
    saida() << "falhou: atualizar o esquema: " << erro << Qt::endl;
    return false;
}

// Runs corpo on the shop of o.pasta (its schema brought up to date first with
// atualizada), Logon pointing at it, and closes the shop after: corpo's status (1 when
// a floor failed its check), or 1 after a message when the shop does not open.
inline int naLoja(const Opcoes &o, const std::function<int(TLogon &)> &corpo, bool atualizada = false)
{
    TLogon logon;
    if (!(atualizada ? abreLojaAtualizada(logon, o.pasta) : abreLoja(logon, o.pasta)))
        return 1;
    TLogon *antes = Logon;
    Logon = &logon;
    const int status = corpo(logon);
    Logon = antes;
    logon.FechaBancos();
    return status ? status : (falhasDosPisos() ? 1 : 0);
}

// A line of /proc/self/status in MB ("VmHWM:", "VmRSS:").
inline double memoriaMb(const QByteArray &campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(campo.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
// The process's peak resident memory in MB (VmHWM), and its reset to what is resident
// now, the memory freed so far handed back first.
inline double picoMemoriaMb() { return memoriaMb("VmHWM:"); }
inline void zeraPicoMemoria()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

}
