#include "core/Formularios.h"

#include "products/UnitBuscaFor.h"
#include "products/UnitCalculo.h"
#include "products/UnitEstIni.h"
#include "products/UnitLcProd.h"
#include "products/UnitLimpa.h"
#include "products/UnitMovEst.h"
#include "products/UnitProd.h"
#include "products/UnitRelFor.h"
#include "products/UnitTipos.h"
#include "products/UnitTitTab.h"
#include "products/Unitforne.h"

void RegistraFormulariosProdutos()
{
    Formularios::Registra<TFormProd>();
    Formularios::Registra<TFormEstIni>();
    Formularios::Registra<TFormTitTab>();
    Formularios::Registra<TFormTipos>();
    Formularios::Registra<TFormForne>();
    Formularios::Registra<TFormBuscaFor>();
    Formularios::Registra<TFormCalculo>();
    Formularios::Registra<TFormMovEst>();
    Formularios::Registra<TFormRelFor>();
    Formularios::Registra<TFormLcPro>();
    Formularios::Registra<TFormLimpa>();
}
