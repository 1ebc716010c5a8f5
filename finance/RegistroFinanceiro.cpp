#include "core/Formularios.h"

#include "finance/UnitBusDup.h"
#include "finance/UnitCR.h"
#include "finance/UnitCadDup.h"
#include "finance/UnitCliente.h"
#include "finance/UnitVendedor.h"
#include "finance/UnitVerDebito.h"
#include "finance/UnitVerVend.h"

void RegistraFormulariosFinanceiro()
{
    Formularios::Registra<TFormCliente>();
    Formularios::Registra<TFormCadDup>();
    Formularios::Registra<TFormBusDup>();
    Formularios::Registra<TFormVerDebito>();
    Formularios::Registra<TFormCR>();
    Formularios::Registra<TFormVendedor>();
    Formularios::Registra<TFormVerVend>();
}
