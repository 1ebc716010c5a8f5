#pragma once
// The cash sale receipt: 40 columns for a receipt printer, 80 for a full page,
// composed in the print buffer from the recorded sale.
#include "core/ConfigCupom.h"
#include "core/Empresa.h"
#include "core/ResumoCliente.h"
#include "core/UnitBiblioteca.h"
#include "sales/GravaVenda.h"
#include "sales/OrdemVenda.h"

#include <QStringList>

using ClienteCupom = ResumoCliente;

struct DadosCupomVista {
    QList<LinhaVenda> linhas;
    double desconto = 0;
    double acrescimo = 0;
    QString formas[4];             // method texts as the lists show them
    double valores[4] = {0, 0, 0, 0};
    double recebido = 0;           // the amount received of the closing
    double troco = 0;
    QString codigoCliente;
    QString textoCliente;
    ClienteCupom cliente;          // printed when the settings ask for the customer
    QString rotulo;                // RotuloVenda
    DadosEmpresa empresa;          // the heading
    QString telefone;              // TelefoneEmpresa
    QStringList comanda;           // the lines of Comanda.INI as loaded
    QHash<QString, ItensOrdem> ordens;   // the parts and services of each service-order line, by its code
};

// Empties the buffer and writes the receipt in the layout of the settings; operator
// and terminal come from the session, the moment from the clock.
void CompoeCupomVista(const DadosCupomVista &d, const ConfigCupom &config, TTextoImpressao &buffer);

// The first line of the company phone file (telefone.db), trimmed; empty without it.
QString TelefoneEmpresa();
