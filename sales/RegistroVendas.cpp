#include "core/Formularios.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitDesp.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFatura.h"
#include "sales/UnitFecVen.h"
#include "sales/UnitFecVenPraz.h"
#include "sales/UnitFecha.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSangria.h"
#include "sales/UnitSetCup.h"
#include "sales/UnitVerCaixa.h"

void RegistraFormulariosVendas()
{
    using namespace Formularios;
    Registra<TFormSetCup>();
    Registra<TFormMenComanda>();
    Registra<TFormFPaga>();
    Registra<TFormAbrFec>();
    Registra<TFormVerCaixa>();
    Registra<TFormSangria>();
    Registra<TFormDesp>();
    Registra<TFormFecha>();
    Registra<TFormFatura>();
    Registra<TFormFecVen>();
    Registra<TFormFecVenPraz>();
}
