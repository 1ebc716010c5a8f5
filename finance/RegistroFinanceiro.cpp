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
    Formularios::Registra<TFormCliente>("TFormCliente");
    Formularios::Registra<TFormCadDup>("TFormCadDup");
    Formularios::Registra<TFormBusDup>("TFormBusDup");
    Formularios::Registra<TFormVerDebito>("TFormVerDebito");
    Formularios::Registra<TFormCR>("TFormCR");
    Formularios::Registra<TFormVendedor>("TFormVendedor");
    Formularios::Registra<TFormVerVend>("TFormVerVend");
}
