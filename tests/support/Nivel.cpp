// The part of the test surroundings that depends on the height of the tests: the
// forms registered and the connections. Built once per height (tests/CMakeLists.txt
// defines MERCAVO_NIVEL_*), so that a test links no library above its own.
#include "Ambiente.h"

#ifndef MERCAVO_NIVEL_PLATFORM
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#endif

TLogon *IniciaNivel(bool abreBancos)
{
#ifdef MERCAVO_NIVEL_PLATFORM
    Q_UNUSED(abreBancos);
    return nullptr;
#else
    ReiniciaSessao();
    static bool registrados = false;
    if (!registrados) {
#if defined(MERCAVO_NIVEL_APP)
        RegistraTodosFormularios();
#else
        RegistraFormulariosCore();
#if defined(MERCAVO_NIVEL_PRODUCTS) || defined(MERCAVO_NIVEL_SALES) || defined(MERCAVO_NIVEL_ORDERS)
        RegistraFormulariosProdutos();
#endif
#if defined(MERCAVO_NIVEL_SALES)
        RegistraFormulariosVendas();
#elif defined(MERCAVO_NIVEL_FINANCE)
        RegistraFormulariosFinanceiro();
#elif defined(MERCAVO_NIVEL_ORDERS)
        RegistraFormulariosPedidos();
#endif
#endif
        registrados = true;
    }
    auto *logon = new TLogon;
    if (abreBancos)
        logon->DataModuleCreate();
    return logon;
#endif
}

void EncerraNivel(TLogon *logon)
{
#ifndef MERCAVO_NIVEL_PLATFORM
    ReiniciaSessao();
    delete logon;
#else
    Q_UNUSED(logon);
#endif
}
