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
    Registra<TFormSetCup>("TFormSetCup");
    Registra<TFormMenComanda>("TFormMenComanda");
    Registra<TFormFPaga>("TFormFPaga");
    Registra<TFormAbrFec>("TFormAbrFec");
    Registra<TFormVerCaixa>("TFormVerCaixa");
    Registra<TFormSangria>("TFormSangria");
    Registra<TFormDesp>("TFormDesp");
    Registra<TFormFecha>("TFormFecha");
    Registra<TFormFatura>("TFormFatura");
    Registra<TFormFecVen>("TFormFecVen");
    Registra<TFormFecVenPraz>("TFormFecVenPraz");
}
