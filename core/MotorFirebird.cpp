#include "core/MotorFirebird.h"

#include <QDir>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <ibase.h>
#include <string>
#include <vector>

namespace {

struct Icu {
    std::string pasta;
    std::vector<std::string> nomes;   // the ICU files it holds
};

std::atomic<const Icu *> icu{nullptr};

using Abre = void *(*)(const char *, int);

// What NotaTransacao sees on its thread.
struct Nota {
    bool ativa = false;
    unsigned transacao = 0;
    unsigned banco = 0;
    int vezes = 0;
};
thread_local Nota nota;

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

// Every transaction the process starts by this call passes here too (the toolkit's
// driver starts its own so): it is started by the engine's own isc_start_multiple,
// and noted while a NotaTransacao lives on the thread.
extern "C" ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS *status, isc_tr_handle *transacao,
                                                             short bancos, ...)
{
    struct Teb {
        isc_db_handle *banco;
        ISC_LONG tamanho;
        ISC_SCHAR *tpb;
    };
    constexpr int Maximo = 16;
    Teb tebs[Maximo];
    const short n = std::clamp<short>(bancos, 0, Maximo);
    va_list a;
    va_start(a, bancos);
    for (int i = 0; i < n; ++i) {
        tebs[i].banco = va_arg(a, isc_db_handle *);
        tebs[i].tamanho = ISC_LONG(va_arg(a, int));
        tebs[i].tpb = va_arg(a, ISC_SCHAR *);
    }
    va_end(a);
    const ISC_STATUS r = isc_start_multiple(status, transacao, n, tebs);
    if (nota.ativa && r == 0 && transacao && n == 1 && tebs[0].banco) {
        nota.transacao = *transacao;
        nota.banco = *tebs[0].banco;
        ++nota.vezes;
    }
    return r;
}

MotorFirebird::NotaTransacao::NotaTransacao() { nota = Nota{true, 0, 0, 0}; }
MotorFirebird::NotaTransacao::~NotaTransacao() { nota = Nota{}; }
unsigned MotorFirebird::NotaTransacao::transacao() const { return nota.transacao; }
unsigned MotorFirebird::NotaTransacao::banco() const { return nota.banco; }
int MotorFirebird::NotaTransacao::vezes() const { return nota.vezes; }
