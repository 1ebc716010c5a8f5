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

// Stock reports
#include "products/UnitVenda.h"
#include "products/UnitListGeral.h"
#include "products/UnitDatValid.h"
#include "products/UnitBalMen.h"
#include "products/UnitEstFor.h"
#include "products/UnitImpRap.h"
#include "products/UnitEstMin.h"
#include "products/UnitInve.h"
#include "products/UnitFicMov.h"
#include "products/UnitEntrada.h"
#include "products/UnitRelSai.h"
#include "products/UnitApura.h"
#include "products/UnitMenGera.h"
#include "products/UnitMenImp.h"
#include "products/UnitBalCen.h"
#include "products/UnitRelSaiABC.h"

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

    // Stock reports
    Formularios::Registra<TFormVenda>();
    Formularios::Registra<TFormListGeral>();
    Formularios::Registra<TFormDatValid>();
    Formularios::Registra<TFormBalMen>();
    Formularios::Registra<TFormEstFor>();
    Formularios::Registra<TFormImpRap>();
    Formularios::Registra<TFormEstMin>();
    Formularios::Registra<TFormInve>();
    Formularios::Registra<TFormFicMov>();
    Formularios::Registra<TFormEntrada>();
    Formularios::Registra<TFormRelSai>();
    Formularios::Registra<TFormApura>();
    Formularios::Registra<TFormMenGera>();
    Formularios::Registra<TFormMenImp>();
    Formularios::Registra<TFormBalCen>();
    Formularios::Registra<TFormRelSaiABC>();
}
