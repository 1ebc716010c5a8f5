/*
 * Hands each of the fifteen core form types to Formularios::Registra, one call per form in a fixed
 * order; the form headers are included so that each type is complete at its Registra call.
 */
#include "core/Formularios.h"
#include "core/UnitVisao.h"

#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "core/UnitAjuAcesso.h"
#include "core/UnitBusca.h"
#include "core/UnitCalender.h"
#include "core/UnitEmpresa.h"
#include "core/UnitManSen.h"
#include "core/UnitAjuImp.h"
#include "core/UnitAjuda.h"
#include "core/UnitExpExcel.h"
#include "core/UnitSQL.h"
#include "core/UnitSetupImp.h"
#include "core/UnitSetuprede.h"
#include "core/UnitSintegraBema.h"

void RegistraFormulariosCore()
{
    Formularios::Registra<TFormVisao>();
    Formularios::Registra<TFormProtecao>();
    Formularios::Registra<TFormAjuAcesso>();
    Formularios::Registra<TFormAcessos>();
    Formularios::Registra<TFormManSen>();
    Formularios::Registra<TFormCalender>();
    Formularios::Registra<TFormEmpresa>();
    Formularios::Registra<TFormBusca>();
    Formularios::Registra<TFormSetupRede>();
    Formularios::Registra<TFormSetupImp>();
    Formularios::Registra<TFormAjuImp>();
    Formularios::Registra<TFormSintegraBema>();
    Formularios::Registra<TFormAjuda>();
    Formularios::Registra<TFormSql>();
    Formularios::Registra<TFormExpExcel>();
}
