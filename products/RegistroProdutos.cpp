#include "core/Formularios.h"

#include "products/UnitBuscaFor.h"
#include "products/UnitCalculo.h"
#include "products/UnitEstIni.h"
#include "products/UnitMovEst.h"
#include "products/UnitProd.h"
#include "products/UnitRelFor.h"
#include "products/UnitTipos.h"
#include "products/UnitTitTab.h"
#include "products/Unitforne.h"

void RegistraFormulariosProdutos()
{
    Formularios::Registra<TFormProd>("TFormProd");
    Formularios::Registra<TFormEstIni>("TFormEstIni");
    Formularios::Registra<TFormTitTab>("TFormTitTab");
    Formularios::Registra<TFormTipos>("TFormTipos");
    Formularios::Registra<TFormForne>("TFormForne");
    Formularios::Registra<TFormBuscaFor>("TFormBuscaFor");
    Formularios::Registra<TFormCalculo>("TFormCalculo");
    Formularios::Registra<TFormMovEst>("TFormMovEst");
    Formularios::Registra<TFormRelFor>("TFormRelFor");
}
