/*
 * Copies the session's company fields into one DadosEmpresa, and reads or writes the phone kept as
 * the first line of telefone.db in the data folder.
 */
#include "core/Empresa.h"

#include "core/Sessao.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

DadosEmpresa EmpresaDaSessao()
{
    return {Sessao.NomeEmpresa, Sessao.EnderecoEmpresa, Sessao.CidadeEmpresa,
            Sessao.EstadoEmpresa, Sessao.CnpjEmpresa, Sessao.IEstadualEmpresa};
}

static QString arquivoTelefone() { return Pastas::ArquivoDados(QStringLiteral("telefone.db")); }

QString LeTelefone() { return Configuracao(arquivoTelefone()).linha(0).trimmed(); }

bool GravaTelefone(const QString &fone, QString *erro)
{
    return Configuracao::GravaLinhas(arquivoTelefone(), {fone}, erro);
}
