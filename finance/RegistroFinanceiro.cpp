/*
 * Registers the receivables forms listed here with Formularios, one Registra instantiation per
 * form type. It then hands over to RegistraFormulariosPagar for the second block, so one call to
 * RegistraFormulariosFinanceiro registers both sets.
 */
#include "core/Formularios.h"

#include "finance/UnitBusDup.h"
#include "finance/UnitCR.h"
#include "finance/UnitCadDup.h"
#include "finance/UnitCliente.h"
#include "finance/UnitVendedor.h"
#include "finance/UnitVerDebito.h"
#include "finance/UnitVerVend.h"
#include "finance/UnitComissao.h"
#include "finance/UnitDebCreFunc.h"
#include "finance/UnitRelDesp.h"
#include "finance/UnitValeFic.h"
#include "finance/UnitAniv.h"
#include "finance/UnitMalaDir.h"
#include "finance/UnitProdCliente.h"
#include "finance/UnitRelCli.h"
#include "finance/RegistroPagar.h"

void RegistraFormulariosFinanceiro()
{
    Formularios::Registra<TFormCliente>();
    Formularios::Registra<TFormCadDup>();
    Formularios::Registra<TFormBusDup>();
    Formularios::Registra<TFormVerDebito>();
    Formularios::Registra<TFormCR>();
    Formularios::Registra<TFormVendedor>();
    Formularios::Registra<TFormVerVend>();
    Formularios::Registra<TFormComissao>();
    Formularios::Registra<TFormRelDesp>();
    Formularios::Registra<TFormDebCreFunc>();
    Formularios::Registra<TFormValeFic>();
    Formularios::Registra<TFormRelCli>();
    Formularios::Registra<TFormProdCliente>();
    Formularios::Registra<TFormMalaDir>();
    Formularios::Registra<TFormAniv>();
    // The payables forms are registered after all of the ones above. RegistroPagar.cpp includes
    // their headers itself, so this file needs only the function's declaration.
    RegistraFormulariosPagar();
}
