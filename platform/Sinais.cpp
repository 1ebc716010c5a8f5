/*
 * Turns SIGTERM, SIGINT and SIGHUP into an orderly end. Instala blocks these signals and starts a
 * detached thread that waits for them with sigwait. The first signal queues, on the application's
 * thread, a rollback and close of every open database connection. After LimiteJanelaMs the watcher
 * ends the process itself, which covers an event loop that is busy or stuck.
 */
#include "platform/Sinais.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSqlDatabase>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>
#include <unistd.h>

namespace Sinais {

namespace {

// Holds the first signal taken; 0 means none has come yet.
std::atomic<int> recebido{0};

sigset_t conjunto()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGTERM);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGHUP);
    return s;
}

// Ends the process by the signal itself, so that whoever waits for it sees why.
[[noreturn]] void termina(int sinal)
{
    std::fflush(nullptr);
    struct sigaction padrao {};
    padrao.sa_handler = SIG_DFL;
    sigemptyset(&padrao.sa_mask);
    ::sigaction(sinal, &padrao, nullptr);
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, sinal);
    ::pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
    ::raise(sinal);
    ::_exit(128 + sinal);
}

// On the window thread, which owns the connections.
void encerraNaJanela(int sinal)
{
    const QStringList nomes = QSqlDatabase::connectionNames();
    for (const QString &nome : nomes) {
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (!db.isOpen())
            continue;
        db.rollback();   // a transaction left open is undone, never kept in part
        db.close();
    }
    termina(sinal);
}

void vigia()
{
    const sigset_t s = conjunto();
    for (;;) {
        int sinal = 0;
        if (::sigwait(&s, &sinal) != 0)
            continue;
        int nenhum = 0;
        // Only the first signal starts the shutdown; any signal after it is swallowed here.
        if (!recebido.compare_exchange_strong(nenhum, sinal))
            continue;   // already ending
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            termina(sinal);
        QMetaObject::invokeMethod(app, [sinal] { encerraNaJanela(sinal); }, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::milliseconds(LimiteJanelaMs));
        termina(sinal);
    }
}

}

void Instala()
{
    static std::atomic<bool> instalado{false};
    if (instalado.exchange(true))
        return;
    const sigset_t s = conjunto();
    ::pthread_sigmask(SIG_BLOCK, &s, nullptr);
    std::thread(vigia).detach();
}

}
