#include "core/Formularios.h"
#include "orders/UnitAltOrcamento.h"
#include "orders/UnitContped.h"
#include "orders/UnitOrca.h"
#include "orders/UnitOrcamento.h"

void RegistraFormulariosPedidos()
{
    using namespace Formularios;
    Registra<TFormOrcamento>();
    Registra<TFormAltOrcamento>();
    Registra<TFormOrca>();
    Registra<TFormContped>();
}
