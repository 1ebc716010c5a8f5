#include "core/Formularios.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSetCup.h"

void RegistraFormulariosVendas()
{
    Formularios::Registra(QStringLiteral("TFormSetCup"), [](QWidget *pai) { return new TFormSetCup(pai); });
    Formularios::Registra(QStringLiteral("TFormMenComanda"), [](QWidget *pai) { return new TFormMenComanda(pai); });
}
