#include "core/Formularios.h"
#include "sales/UnitAbrFec.h"
#include "sales/UnitFPaga.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSetCup.h"

void RegistraFormulariosVendas()
{
    Formularios::Registra(QStringLiteral("TFormSetCup"), [](QWidget *pai) { return new TFormSetCup(pai); });
    Formularios::Registra(QStringLiteral("TFormMenComanda"), [](QWidget *pai) { return new TFormMenComanda(pai); });
    Formularios::Registra(QStringLiteral("TFormFPaga"), [](QWidget *pai) { return new TFormFPaga(pai); });
    Formularios::Registra(QStringLiteral("TFormAbrFec"), [](QWidget *pai) { return new TFormAbrFec(pai); });
}
