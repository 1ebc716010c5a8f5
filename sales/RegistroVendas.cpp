#include "core/Formularios.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFecVen.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSetCup.h"

void RegistraFormulariosVendas()
{
    using namespace Formularios;
    Registra<TFormSetCup>("TFormSetCup");
    Registra<TFormMenComanda>("TFormMenComanda");
    Registra<TFormFPaga>("TFormFPaga");
    Registra<TFormAbrFec>("TFormAbrFec");
    Registra<TFormFecVen>("TFormFecVen");
}
