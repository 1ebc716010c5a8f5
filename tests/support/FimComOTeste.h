#pragma once
// The processes a test starts that must not outlive it (a private server, a display,
// a spooler, a terminal): the kernel ends them when the test program ends, however it
// ends (a failed check, the abort of a test function out of time, a kill by CTest),
// also where no destructor runs.
#include <QProcess>

#include <csignal>
#include <functional>
#include <sys/prctl.h>
#include <unistd.h>

// Run in the child before its program starts: SIGKILL once the program pai ends.
inline void MorreComOTeste(pid_t pai)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != pai)   // pai ended before the request took hold
        _exit(127);
}

// The process p starts from now on dies with this program; antes runs in the child
// first. A child that changes its user (setpriv) loses the request with it and must
// ask again (setpriv --pdeathsig KILL).
inline void LigaAoTeste(QProcess &p, std::function<void()> antes = {})
{
    const pid_t pai = getpid();
    p.setChildProcessModifier([pai, antes] {
        if (antes)
            antes();
        MorreComOTeste(pai);
    });
}
