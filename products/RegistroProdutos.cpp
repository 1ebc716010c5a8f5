#include "core/Formularios.h"

#include "products/UnitAjuCom.h"
#include "products/UnitAltEst.h"
#include "products/UnitAltLan.h"
#include "products/UnitAltLan2.h"
#include "products/UnitCompras.h"
#include "products/UnitInsItens.h"
#include "products/UnitKit.h"
#include "products/UnitKitItens.h"
#include "products/UnitLcKit.h"
#include "products/UnitMovEstKit.h"
#include "products/UnitNFEntrada.h"
#include "products/UnitTPagar.h"
#include "products/UnitVerKits.h"
#include "products/UnitVerPedComp.h"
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

static void RegistraFormulariosCompras();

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
    RegistraFormulariosCompras();
}

// Purchasing, goods entry, kits and ledger corrections.
void RegistraFormulariosCompras()
{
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
