#include "core/Formularios.h"
#include "sales/UnitDesp.h"
#include "sales/UnitMenComanda.h"
#include "sales/UnitSangria.h"
#include "sales/UnitSetCup.h"
#include "sales/UnitVerCaixa.h"

void RegistraFormulariosVendas()
{
    Formularios::Registra(QStringLiteral("TFormSetCup"), [](QWidget *pai) { return new TFormSetCup(pai); });
    Formularios::Registra(QStringLiteral("TFormMenComanda"), [](QWidget *pai) { return new TFormMenComanda(pai); });
    Formularios::Registra(QStringLiteral("TFormVerCaixa"), [](QWidget *pai) { return new TFormVerCaixa(pai); });
    Formularios::Registra(QStringLiteral("TFormSangria"), [](QWidget *pai) { return new TFormSangria(pai); });
    Formularios::Registra(QStringLiteral("TFormDesp"), [](QWidget *pai) { return new TFormDesp(pai); });
}
