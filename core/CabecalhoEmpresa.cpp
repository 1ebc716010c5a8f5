/*
 * Reads the company row's texts and lays out the company block of a report header. TextosEmpresa
 * takes the texts either from an open dataset's first row, as the dataset shows them, or from a
 * fresh query on EMPRESA with blanks trimmed. CabecalhoEmpresa's constructor places the captions
 * and empty value labels on a band, and Preenche then writes into those labels, so it needs a
 * constructed block. DaListagem does both with fixed listing positions.
 */
#include "core/CabecalhoEmpresa.h"

#include "core/DataSet.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Relatorio.h"


TextosEmpresa TextosEmpresa::DaTabela(TDataSet &e)
{
    TextosEmpresa t;
    // A closed dataset that fails to open yields empty texts.
    if (!e.Active() && !e.Open())
        return t;
    e.First();
    t.empresa = e.FieldByName(QStringLiteral("EMPRESA")).AsString();
    t.endereco = e.FieldByName(QStringLiteral("ENDERECO")).AsString();
    t.cidade = e.FieldByName(QStringLiteral("CIDADE")).AsString();
    t.estado = e.FieldByName(QStringLiteral("ESTADO")).AsString();
    t.cnpj = e.FieldByName(QStringLiteral("CNPJ")).AsString();
    return t;
}

TextosEmpresa TextosEmpresa::DoBanco(const QSqlDatabase &db)
{
    TextosEmpresa t;
    Leitura q(db, QStringLiteral("SELECT EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ FROM EMPRESA"), Leitura::Preparada);
    // Only the first row is read; a failed query or an empty table leaves every text empty.
    if (q.exec() && q.next()) {
        t.empresa = q.value(0).toString().trimmed();
        t.endereco = q.value(1).toString().trimmed();
        t.cidade = q.value(2).toString().trimmed();
        t.estado = q.value(3).toString().trimmed();
        t.cnpj = q.value(4).toString().trimmed();
    }
    return t;
}

CabecalhoEmpresa::CabecalhoEmpresa(Banda *b, const Posicoes &p)
{
    double y = p.y;
    // Draws the caption at x 0 and returns the value label at xValor on the same line.
    const auto linha = [&](const QString &rotulo) {
        b->rotulo(0, y, rotulo);
        Rotulo *r = b->rotulo(p.xValor, y);
        return r;
    };
    empresa = linha(QStringLiteral("EMPRESA"));
    y += p.passo;
    endereco = linha(QStringLiteral("ENDEREÇO"));
    y += p.passo;
    cidade = linha(QStringLiteral("CIDADE"));
    // The state shares the city's line, so y is not advanced. With y 0 and passo 16: company 0,
    // address 16, city and state 32, CNPJ 48.
    if (p.xRotuloEstado >= 0)
        b->rotulo(p.xRotuloEstado, y, QStringLiteral("ESTADO"));
    estado = b->rotulo(p.xEstado, y);
    y += p.passo;
    cnpj = linha(QStringLiteral("CNPJ"));
}

void CabecalhoEmpresa::Preenche(const TextosEmpresa &t)
{
    empresa->texto = t.empresa;
    endereco->texto = t.endereco;
    cidade->texto = t.cidade;
    estado->texto = t.estado;
    cnpj->texto = t.cnpj;
}

void CabecalhoEmpresa::DaListagem(Banda *banda, double y)
{
    Posicoes p;
    p.y = y;
    p.xValor = 80;
    p.xRotuloEstado = 340;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(banda, p);
    // Without a login the captions are still drawn, with empty values.
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
}
