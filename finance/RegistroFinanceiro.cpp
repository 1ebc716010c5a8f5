#include "core/Formularios.h"

void RegistraFormulariosFinanceiro()
{
}
