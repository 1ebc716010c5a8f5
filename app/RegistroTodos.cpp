/*
 * Calls the five form-registration routines in turn, core first.
 */
#include "core/Formularios.h"

void RegistraTodosFormularios()
{
    RegistraFormulariosCore();
    RegistraFormulariosProdutos();
    RegistraFormulariosVendas();
    RegistraFormulariosFinanceiro();
    RegistraFormulariosPedidos();
}
