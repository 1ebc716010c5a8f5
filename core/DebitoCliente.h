#pragma once
// "Contas a Receber - Relatorio de Titulos por Cliente": the open titles of one
// customer, 130 columns, with the sums of VALOR and JUROS. The closings of both sales
// show it; it is written here once.
#include "core/Empresa.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>

QStringList LinhasDebitoCliente(QSqlDatabase db, int codigo, const QDate &hoje, const DadosEmpresa &empresa);
