#include "core/Formularios.h"

#include "products/UnitAjuEti1.h"
#include "products/UnitAjuEti2.h"
#include "products/UnitAtuPreco.h"
#include "products/UnitBuscaFor.h"
#include "products/UnitCalculo.h"
#include "products/UnitEstIni.h"
#include "products/UnitEtiqForm.h"
#include "products/UnitEtiqsimples.h"
#include "products/UnitEtiqueta.h"
#include "products/UnitEtiqueta2.h"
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
    // Labels and the bulk price update.
    Formularios::Registra<TFormEtiqueta>();
    Formularios::Registra<TFormEtiqForm>();
    Formularios::Registra<TFormAjuEti1>();
    Formularios::Registra<TFormEtiqueta2>();
    Formularios::Registra<TFormEtiqsimples>();
    Formularios::Registra<TFormAjuEti2>();
    Formularios::Registra<TFormAtuPreco>();
}
