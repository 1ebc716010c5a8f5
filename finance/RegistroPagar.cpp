/*
 * Registers the second block of finance forms with Formularios, one Registra call per type, in the
 * order written. RegistraFormulariosFinanceiro calls this function as its last step. Nothing here
 * reads back what was registered; each line only adds its own type.
 */
#include "finance/RegistroPagar.h"

#include "core/Formularios.h"
#include "finance/UnitBusDupX.h"
#include "finance/UnitCadDupX.h"
#include "finance/UnitLocObsPag.h"
#include "finance/UnitSelecX.h"
#include "finance/UnitCarne.h"
#include "finance/UnitContChe.h"
#include "finance/UnitRelCob.h"
#include "finance/UnitNotaProm.h"
#include "finance/UnitRelBaixa.h"
#include "finance/UnitRelPeriodo.h"
#include "finance/UnitRelEmi.h"
#include "finance/UnitRelPorCli.h"
#include "finance/UnitRelPeriodo2.h"
#include "finance/UnitRelBaixaX.h"
#include "finance/UnitRelEmiX.h"
#include "finance/UnitRelPeriodoX.h"
#include "finance/UnitRelPorCliX.h"

void RegistraFormulariosPagar()
{
    // Suffixed and unsuffixed forms such as TFormRelBaixa and TFormRelBaixaX are distinct types.
    // Each one gets its own Registra call.
    Formularios::Registra<TFormCadDupX>();
    Formularios::Registra<TFormBusDupX>();
    Formularios::Registra<TFormSelecX>();
    Formularios::Registra<TFormLocObsPag>();
    Formularios::Registra<TFormCarne>();
    Formularios::Registra<TFormContChe>();
    Formularios::Registra<TFormRelCob>();
    Formularios::Registra<TFormNotaProm>();
    Formularios::Registra<TFormRelBaixa>();
    Formularios::Registra<TFormRelPeriodo>();
    Formularios::Registra<TFormRelEmi>();
    Formularios::Registra<TFormRelPorCli>();
    Formularios::Registra<TFormRelPeriodo2>();
    Formularios::Registra<TFormRelBaixaX>();
    Formularios::Registra<TFormRelEmiX>();
    Formularios::Registra<TFormRelPeriodoX>();
    Formularios::Registra<TFormRelPorCliX>();
}
