#pragma once
// The shop's identity as one value: the EMPRESA row as loaded into the session at
// start-up, and the phone of telefone.db. Receipts and listings take a DadosEmpresa
// instead of reading the session's fields one by one.
#include <QString>

struct DadosEmpresa {
    QString empresa, endereco, cidade, estado, cnpj, iestadual;
};

// The company of the session (the values CarregaEmpresa copied from EMPRESA).
DadosEmpresa EmpresaDaSessao();

// telefone.db in the data folder: line 0 the phone, trimmed. A missing file reads as empty.
QString LeTelefone();
bool GravaTelefone(const QString &fone, QString *erro = nullptr);
