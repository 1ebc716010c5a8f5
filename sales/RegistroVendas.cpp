#include "core/Formularios.h"

void RegistraFormulariosVendas()
{
}
