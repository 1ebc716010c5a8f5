/*
 * Registers the fourteen quote and service-order form classes with Formularios, one Registra call
 * per type, so that the form registry holds each of them.
 */
#include "core/Formularios.h"
#include "orders/UnitAltOrcamento.h"
#include "orders/UnitBuscaSer.h"
#include "orders/UnitCadServ.h"
#include "orders/UnitCfgOrdem.h"
#include "orders/UnitContped.h"
#include "orders/UnitImpServ.h"
#include "orders/UnitIncPeca.h"
#include "orders/UnitIncServ.h"
#include "orders/UnitLocSer.h"
#include "orders/UnitMensGar.h"
#include "orders/UnitOrca.h"
#include "orders/UnitOrcamento.h"
#include "orders/UnitOrdServ.h"
#include "orders/UnitRelserv.h"

// The calls are independent of each other, and a new form of this area takes one more Registra
// line here.
void RegistraFormulariosPedidos()
{
    using namespace Formularios;
    Registra<TFormOrcamento>();
    Registra<TFormAltOrcamento>();
    Registra<TFormOrca>();
    Registra<TFormContped>();
    Registra<TFormOrdServ>();
    Registra<TFormIncServ>();
    Registra<TFormIncPeca>();
    Registra<TFormCadServ>();
    Registra<TFormLocServ>();
    Registra<TFormBuscaServ>();
    Registra<TFormImpServ>();
    Registra<TFormCfgOrdem>();
    Registra<TFormMensGar>();
    Registra<TFormRelServ>();
}
