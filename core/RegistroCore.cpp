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

template <typename F>
static void registra(const char *classe)
{
    Formularios::Registra(QString::fromLatin1(classe), [](QWidget *pai) -> QDialog * { return new F(pai); });
}

void RegistraFormulariosCore()
{
    registra<TFormVisao>("TFormVisao");
    registra<TFormProtecao>("TFormProtecao");
    registra<TFormAjuAcesso>("TFormAjuAcesso");
    registra<TFormAcessos>("TFormAcessos");
    registra<TFormManSen>("TFormManSen");
    registra<TFormCalender>("TFormCalender");
    registra<TFormEmpresa>("TFormEmpresa");
    registra<TFormBusca>("TFormBusca");
    registra<TFormLcPro>("TFormLcPro");
}
