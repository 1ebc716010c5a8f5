#include "core/Formularios.h"
#include "sales/GAVTeste1.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitConBala.h"
#include "sales/UnitConfBalanca.h"
#include "sales/UnitDesp.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFatura.h"
#include "sales/UnitFecVen.h"
#include "sales/UnitFecVenPraz.h"
#include "sales/UnitFecha.h"
#include "sales/UnitGaveta.h"
#include "sales/UnitImgProd.h"
#include "sales/UnitImpCarne2.h"
#include "sales/UnitImpProm2.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSConfBal.h"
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
    Registra<TFormImpCarne2>("TFormImpCarne2");
    Registra<TFormImpProm2>("TFormImpProm2");
    Registra<TFormConBala>("TFormConBala");
    Registra<TFormSConfBal>("TFormSConfBal");
    Registra<TFormConfBalanca>("TFormConfBalanca");
    Registra<TForm1>("TForm1");
    Registra<TFormGaveta>("TFormGaveta");
    Registra<TFormImgProd>("TFormImgProd");
    Registra<TFormbalcao>("TFormbalcao");
}
