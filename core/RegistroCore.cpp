#include "core/Formularios.h"

#include "core/UnitBusca.h"
#include "core/UnitLcProd.h"

void RegistraFormulariosCore()
{
    Formularios::Registra(QStringLiteral("TFormBusca"), [](QWidget *pai) { return new TFormBusca(pai); });
    Formularios::Registra(QStringLiteral("TFormLcPro"), [](QWidget *pai) { return new TFormLcPro(pai); });
}
