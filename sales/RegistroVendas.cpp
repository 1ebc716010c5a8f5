/*
 * Hands each sales form type to Formularios::Registra so that it can later be found by class name.
 * TFormbalcao enables its buttons and opens forms only when Formularios::Registrado finds their
 * class, and it includes itself in this list.
 */
#include "core/Formularios.h"
#include "sales/GAVTeste1.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitBalcao.h"
#include "sales/UnitCancel.h"
#include "sales/UnitConBala.h"
#include "sales/UnitConfBalanca.h"
#include "sales/UnitDesp.h"
#include "sales/UnitDevolucao.h"
#include "sales/UnitExcMovCai.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitFatura.h"
#include "sales/UnitFecVen.h"
#include "sales/UnitFecVenPraz.h"
#include "sales/UnitFecha.h"
#include "sales/UnitGaveta.h"
#include "sales/UnitImgProd.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitReCupom.h"
#include "sales/UnitReImpCupom.h"
#include "sales/UnitRelMDev.h"
#include "sales/UnitSConfBal.h"
#include "sales/UnitSangria.h"
#include "sales/UnitSetCup.h"
#include "sales/UnitVerCaixa.h"
#include "sales/UnitAten.h"
#include "sales/UnitFecMes.h"
#include "sales/UnitListAber.h"
#include "sales/UnitListSang.h"
#include "sales/UnitProVen.h"
#include "sales/UnitVenDia.h"

// TFormbalcao checks the registry when it is built and again after each form it opens, so this
// needs to run before that screen is created, or its buttons start disabled.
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
    Registra<TFormConBala>();
    Registra<TFormSConfBal>();
    Registra<TFormConfBalanca>();
    Registra<TForm1>();
    Registra<TFormGaveta>();
    Registra<TFormImgProd>();
    Registra<TFormbalcao>();
    Registra<TFormReImpCupom>();
    Registra<TFormReCupom>();
    Registra<TFormDevolucao>();
    Registra<TFormRelMDev>();
    Registra<TFormCancel>();
    Registra<TFormExcMovCai>();
    Registra<TFormFecMes>();
    Registra<TFormVenDia>();
    Registra<TFormProVen>();
    Registra<TFormListSang>();
    Registra<TFormListAber>();
    Registra<TFormAten>();
}
