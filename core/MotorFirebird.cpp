#include "core/MotorFirebird.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

struct Icu {
    std::string pasta;
    std::vector<std::string> nomes;   // the ICU files it holds
};

std::atomic<const Icu *> icu{nullptr};

using Abre = void *(*)(const char *, int);

Abre abreDoSistema()
{
    static const Abre f = reinterpret_cast<Abre>(dlsym(RTLD_NEXT, "dlopen"));
    return f;
}

bool ehIcuAusente(const Icu &p, const char *arquivo)
{
    return std::strchr(arquivo, '/') == nullptr && std::strncmp(arquivo, "libicu", 6) == 0
           && std::find(p.nomes.begin(), p.nomes.end(), arquivo) == p.nomes.end();
}

}

// Every dlopen of the process passes here (the executables export it). An ICU name
// the system's folder lacks is opened by its full path there, which fails with the
// loader's own message after one lookup instead of a search of the whole path.
extern "C" void *dlopen(const char *arquivo, int modo) noexcept
{
    const Icu *p = icu.load(std::memory_order_acquire);
    if (p && arquivo && ehIcuAusente(*p, arquivo))
        return abreDoSistema()((p->pasta + '/' + arquivo).c_str(), modo);
    return abreDoSistema()(arquivo, modo);
}

void MotorFirebird::Prepara()
{
    static const Icu *const pronta = []() -> const Icu * {
        const QString pasta = QStringLiteral(MERCAVO_PASTA_BIBLIOTECAS);
        if (pasta.isEmpty())
            return nullptr;
        const QStringList nomes = QDir(pasta).entryList({QStringLiteral("libicu*.so*")}, QDir::Files | QDir::System);
        if (nomes.isEmpty())
            return nullptr;
        auto *p = new Icu{pasta.toStdString(), {}};
        for (const QString &n : nomes)
            p->nomes.push_back(n.toStdString());
        return p;
    }();
    icu.store(pronta, std::memory_order_release);
}

QString MotorFirebird::PastaIcu()
{
    const Icu *p = icu.load(std::memory_order_acquire);
    return p ? QString::fromStdString(p->pasta) : QString();
}
