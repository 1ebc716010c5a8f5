#include "core/Formularios.h"
#include "core/UnitVisao.h"

#include "core/UnitBusca.h"
#include "core/UnitLcProd.h"

void RegistraFormulariosCore()
{
    Formularios::Registra(QStringLiteral("TFormVisao"), [](QWidget *pai) { return new TFormVisao(pai); });
    Formularios::Registra(QStringLiteral("TFormBusca"), [](QWidget *pai) { return new TFormBusca(pai); });
    Formularios::Registra(QStringLiteral("TFormLcPro"), [](QWidget *pai) { return new TFormLcPro(pai); });
}
