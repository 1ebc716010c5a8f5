#include "core/Formularios.h"

void RegistraFormulariosCore()
{
}
