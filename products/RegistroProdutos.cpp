/*
 * Registers with Formularios::Registra each form class of the products module that is named in the
 * included headers. It first registers the register and lookup forms, then label printing and the
 * bulk price update, then the stock reports. Last it registers a second group covering purchasing,
 * goods entry, kits and ledger corrections, which has its own function called at the end.
 */
#include "core/Formularios.h"

#include "products/UnitAjuCom.h"
#include "products/UnitAjuEti1.h"
#include "products/UnitAjuEti2.h"
#include "products/UnitAltEst.h"
#include "products/UnitAltLan.h"
#include "products/UnitAltLan2.h"
#include "products/UnitApura.h"
#include "products/UnitAtuPreco.h"
#include "products/UnitBalCen.h"
#include "products/UnitBalMen.h"
#include "products/UnitBuscaFor.h"
#include "products/UnitCalculo.h"
#include "products/UnitCompras.h"
#include "products/UnitDatValid.h"
#include "products/UnitEntrada.h"
#include "products/UnitEstFor.h"
#include "products/UnitEstIni.h"
#include "products/UnitEstMin.h"
#include "products/UnitEtiqForm.h"
#include "products/UnitEtiqsimples.h"
#include "products/UnitEtiqueta.h"
#include "products/UnitEtiqueta2.h"
#include "products/UnitFicMov.h"
#include "products/UnitImpRap.h"
#include "products/UnitInsItens.h"
#include "products/UnitInve.h"
#include "products/UnitKit.h"
#include "products/UnitKitItens.h"
#include "products/UnitLcKit.h"
#include "products/UnitLcProd.h"
#include "products/UnitLimpa.h"
#include "products/UnitListGeral.h"
#include "products/UnitMenGera.h"
#include "products/UnitMenImp.h"
#include "products/UnitMovEst.h"
#include "products/UnitMovEstKit.h"
#include "products/UnitNFEntrada.h"
#include "products/UnitProd.h"
#include "products/UnitRelFor.h"
#include "products/UnitRelSai.h"
#include "products/UnitRelSaiABC.h"
#include "products/UnitTPagar.h"
#include "products/UnitTipos.h"
#include "products/UnitTitTab.h"
#include "products/UnitVenda.h"
#include "products/UnitVerKits.h"
#include "products/UnitVerPedComp.h"
#include "products/Unitforne.h"

// Declared static before its use, this also gives internal linkage to the definition below, even
// though that definition does not repeat static.
static void RegistraFormulariosCompras();

void RegistraFormulariosProdutos()
{
    // The forms are registered in the order of these calls, one call per class.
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
    // The purchasing group is registered only through this call, after all the forms above.
    RegistraFormulariosCompras();
}

// Purchasing, goods entry, kits and ledger corrections.
void RegistraFormulariosCompras()
{
    // Same pattern as above: one Registra call per form class, in the order written.
    Formularios::Registra<TFormCompras>();
    Formularios::Registra<TFormInsItens>();
    Formularios::Registra<TFormAltItens>();
    Formularios::Registra<TFormVerPedComp>();
    Formularios::Registra<TFormNFEntrada>();
    Formularios::Registra<TFormTPagar>();
    Formularios::Registra<TFormKit>();
    Formularios::Registra<TFormKitItens>();
    Formularios::Registra<TFormVerKits>();
    Formularios::Registra<TFormAjuCom>();
    Formularios::Registra<TFormLcKit>();
    Formularios::Registra<TFormMovEstKit>();
    Formularios::Registra<TFormAltLan>();
    Formularios::Registra<TFormAltLan2>();
    Formularios::Registra<TFormAltEstoque>();
}
