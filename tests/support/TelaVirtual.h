#pragma once
// A private X display for the tests that need a real one: Xvfb on a display number it
// finds free, then openbox as the window manager. Focus and activation come from the
// window manager there, as in the shop. Header only: included by the test programs.
#include "Ambiente.h"
#include "FimComOTeste.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace TelaTeste {

// A child process that ends with this test program, whatever ends it.
inline pid_t lanca(const QList<QByteArray> &argumentos, int fdAberto = -1, const QByteArray &casa = {})
{
    const pid_t pai = getpid();
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    MorreComOTeste(pai);
    if (!casa.isEmpty())
        setenv("HOME", casa.constData(), 1);
    const int nulo = open("/dev/null", O_RDWR);
    dup2(nulo, 0);
    dup2(nulo, 1);
    dup2(nulo, 2);
    for (int fd = 3; fd < 1024; ++fd)
        if (fd != fdAberto)
            close(fd);
    std::vector<char *> args;
    for (const QByteArray &a : argumentos)
        args.push_back(const_cast<char *>(a.constData()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

inline void termina(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
        usleep(20000);
    if (waitpid(pid, nullptr, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// Xvfb on a display number it finds free, then openbox; each step within its time.
struct TelaVirtual {
    pid_t xvfb = -1, gerente = -1;
    QByteArray display;
    QString motivo;
    QTemporaryDir pasta;

    bool inicia()
    {
        if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("openbox").isEmpty()) {
            motivo = "Xvfb ou openbox não instalados (scripts/pacotes.sh, PACOTES_TESTE)";
            return false;
        }
        int canal[2];
        if (pipe(canal) != 0)
            return false;
        xvfb = lanca({"Xvfb", "-displayfd", QByteArray::number(canal[1]), "-screen", "0", "1280x1024x24", "-nolisten",
                      "tcp", "-noreset"},
                     canal[1]);
        close(canal[1]);
        QByteArray numero;
        pollfd p{canal[0], POLLIN, 0};
        while (!numero.endsWith('\n') && poll(&p, 1, EsperaMaxima) > 0) {
            char c;
            if (read(canal[0], &c, 1) != 1)
                break;
            numero += c;
        }
        close(canal[0]);
        if (numero.trimmed().isEmpty()) {
            motivo = "o Xvfb não informou a tela";
            return false;
        }
        display = ":" + numero.trimmed();
        qputenv("DISPLAY", display);
        // openbox keeps its session files in a home of its own
        const QString pronto = pasta.path() + "/gerente-pronto";
        gerente = lanca({"openbox", "--startup", ("touch " + pronto).toLocal8Bit()}, -1, pasta.path().toLocal8Bit());
        for (int i = 0; i < EsperaMaxima / 50 && !QFile::exists(pronto); ++i)
            usleep(50000);
        if (!QFile::exists(pronto)) {
            motivo = "o openbox não ficou pronto";
            return false;
        }
        return true;
    }

    ~TelaVirtual()
    {
        termina(gerente);
        termina(xvfb);
    }
};

}

using TelaTeste::TelaVirtual;

// Runs the test object T on a display of its own (xcb), or offscreen with a warning
// when none can be had; tela points at the display meanwhile.
template <class T>
int ExecutaNaTela(TelaVirtual *&tela, int argc, char **argv)
{
    TelaVirtual t;
    const bool temTela = t.inicia();
    qputenv("QT_QPA_PLATFORM", temTela ? "xcb" : "offscreen");
    if (temTela)
        tela = &t;
    QApplication app(argc, argv);
    if (!temTela)
        qWarning("%s", qPrintable(t.motivo));
    T teste;
    const int r = QTest::qExec(&teste, argc, argv);
    tela = nullptr;
    return r;
}
