#include "core/Formularios.h"

#include "finance/UnitBusDup.h"
#include "finance/UnitCR.h"
#include "finance/UnitCadDup.h"
#include "finance/UnitCliente.h"
#include "finance/UnitVendedor.h"
#include "finance/UnitVerDebito.h"
#include "finance/UnitVerVend.h"

template <class F>
static void registra(const char *classe)
{
    Formularios::Registra(QLatin1String(classe), [](QWidget *pai) -> QDialog * { return new F(pai); });
}

void RegistraFormulariosFinanceiro()
{
    registra<TFormCliente>("TFormCliente");
    registra<TFormCadDup>("TFormCadDup");
    registra<TFormBusDup>("TFormBusDup");
    registra<TFormVerDebito>("TFormVerDebito");
    registra<TFormCR>("TFormCR");
    registra<TFormVendedor>("TFormVendedor");
    registra<TFormVerVend>("TFormVerVend");
}
