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
#include "core/UnitAjuImp.h"
#include "core/UnitAjuda.h"
#include "core/UnitExpExcel.h"
#include "core/UnitLimpa.h"
#include "core/UnitSQL.h"
#include "core/UnitSetupImp.h"
#include "core/UnitSetuprede.h"
#include "core/UnitSintegraBema.h"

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
    Formularios::Registra<TFormSetupRede>("TFormSetupRede");
    Formularios::Registra<TFormSetupImp>("TFormSetupImp");
    Formularios::Registra<TFormAjuImp>("TFormAjuImp");
    Formularios::Registra<TFormSintegraBema>("TFormSintegraBema");
    Formularios::Registra<TFormAjuda>("TFormAjuda");
    Formularios::Registra<TFormLimpa>("TFormLimpa");
    Formularios::Registra<TFormSql>("TFormSql");
    Formularios::Registra<TFormExpExcel>("TFormExpExcel");
}
