#include "core/Formularios.h"

#include "products/UnitBuscaFor.h"
#include "products/UnitCalculo.h"
#include "products/UnitEstIni.h"
#include "products/UnitMovEst.h"
#include "products/UnitProd.h"
#include "products/UnitTipos.h"
#include "products/UnitTitTab.h"
#include "products/Unitforne.h"

template <class T>
static void registra(const char *classe)
{
    Formularios::Registra(QLatin1String(classe), [](QWidget *pai) { return new T(pai); });
}

void RegistraFormulariosProdutos()
{
    registra<TFormProd>("TFormProd");
    registra<TFormEstIni>("TFormEstIni");
    registra<TFormTitTab>("TFormTitTab");
    registra<TFormTipos>("TFormTipos");
    registra<TFormForne>("TFormForne");
    registra<TFormBuscaFor>("TFormBuscaFor");
    registra<TFormCalculo>("TFormCalculo");
    registra<TFormMovEst>("TFormMovEst");
}
