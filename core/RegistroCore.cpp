#include "core/Formularios.h"
#include "core/UnitVisao.h"

#include "core/UnSenha.h"
#include "core/UnitAcessos.h"
#include "core/UnitAjuAcesso.h"
#include "core/UnitBusca.h"
#include "core/UnitCalender.h"
#include "core/UnitEmpresa.h"
#include "core/UnitLcProd.h"
#include "core/UnitManSen.h"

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
    Formularios::Registra<TFormLcPro>();
}
