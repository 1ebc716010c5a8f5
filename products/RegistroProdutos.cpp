#include "core/Formularios.h"

void RegistraFormulariosProdutos()
{
}
