#include "core/Formularios.h"

void RegistraFormulariosPedidos()
{
}
