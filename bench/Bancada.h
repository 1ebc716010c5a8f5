#pragma once
// What the benchmark programs share: the median of repeated runs, the line each
// figure prints (with its ratio to the bare statement the operation cannot go below)
// and the opening of a generated shop.
#include "core/AtualizaBanco.h"
#include "core/Login.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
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
// meet the same load and the same state of the shop.
inline void alterna(int n, const std::function<void(int)> &a, const std::function<void(int)> &b, double &ma,
                    double &mb)
{
    QVector<double> ta, tb;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        r.start();
        a(i);
        ta << r.nsecsElapsed() / 1e6;
        r.start();
        b(i);
        tb << r.nsecsElapsed() / 1e6;
    }
    ma = mediana(ta);
    mb = mediana(tb);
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

// The options every benchmark takes: --pasta (the shop) and --repeticoes.
struct Opcoes {
    QString pasta;
    int repeticoes = 20;
};

inline Opcoes leOpcoes(const QCoreApplication &app, QCommandLineParser &p, int repeticoes = 20)
{
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta dos bancos gerados"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições"), QStringLiteral("n"),
                 QString::number(repeticoes)});
    p.process(app);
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
// atualizada), Logon pointing at it, and closes the shop after: corpo's status, or 1
// after a message when the shop does not open.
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
    return status;
}

// The process's peak resident memory in MB (VmHWM), and its reset to what is resident
// now, the memory freed so far handed back first.
inline double picoMemoriaMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}
inline void zeraPicoMemoria()
{
    malloc_trim(0);
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

}
