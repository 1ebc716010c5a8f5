#include "core/Formularios.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFecVenPraz.h"
#include "sales/UnitImpCarne2.h"
#include "sales/UnitImpProm2.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSetCup.h"

void RegistraFormulariosVendas()
{
    using namespace Formularios;
    Registra<TFormSetCup>("TFormSetCup");
    Registra<TFormMenComanda>("TFormMenComanda");
    Registra<TFormFPaga>("TFormFPaga");
    Registra<TFormAbrFec>("TFormAbrFec");
    Registra<TFormFecVenPraz>("TFormFecVenPraz");
    Registra<TFormImpCarne2>("TFormImpCarne2");
    Registra<TFormImpProm2>("TFormImpProm2");
}
