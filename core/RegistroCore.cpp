#include "core/Formularios.h"
#include "core/UnitVisao.h"

void RegistraFormulariosCore()
{
    Formularios::Registra(QStringLiteral("TFormVisao"), [](QWidget *pai) { return new TFormVisao(pai); });
}
