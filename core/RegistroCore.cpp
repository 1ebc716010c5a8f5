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
    Formularios::Registra<TFormVisao>("TFormVisao");
    Formularios::Registra<TFormProtecao>("TFormProtecao");
    Formularios::Registra<TFormAjuAcesso>("TFormAjuAcesso");
    Formularios::Registra<TFormAcessos>("TFormAcessos");
    Formularios::Registra<TFormManSen>("TFormManSen");
    Formularios::Registra<TFormCalender>("TFormCalender");
    Formularios::Registra<TFormEmpresa>("TFormEmpresa");
    Formularios::Registra<TFormBusca>("TFormBusca");
    Formularios::Registra<TFormLcPro>("TFormLcPro");
}
