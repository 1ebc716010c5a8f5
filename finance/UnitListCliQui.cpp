/*
 * Builds the customer list. LeListaClientes reads ten columns of every CLIENTES row, in name or
 * code order, into a FonteLinhas. TFormListCliQui prints each customer as a three-line detail band
 * under a page header with the company and the date, and a three-line column header. The report
 * copies the rows into m_linhas and points QuickRep1.dados at that copy.
 */
#include "finance/UnitListCliQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"

bool LeListaClientes(const QSqlDatabase &db, bool alfabetica, FonteLinhas &linhas, QString *erro)
{
    // One list drives both the SELECT columns and the field names, so the two cannot fall out of
    // order.
    const QStringList campos{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ENDERECO"),
                             QStringLiteral("CIDADE"), QStringLiteral("ESTADO"), QStringLiteral("CEP"),
                             QStringLiteral("CNPJ"), QStringLiteral("ESTADUAL"), QStringLiteral("FONE"),
                             QStringLiteral("FAX")};
    linhas.defineCampos(campos);
    Leitura q(db, QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM CLIENTES ORDER BY ")
                      + (alfabetica ? QStringLiteral("NOME, ID") : QStringLiteral("CODIGO, ID")));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        QVariantList v;
        // Values are taken as stored, by position, with no conversion.
        for (int i = 0; i < campos.size(); ++i)
            v << q.value(i);
        linhas.adiciona(v);
    }
    return true;
}

TFormListCliQui::TFormListCliQui(const FonteLinhas &linhas) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Listegem de Clientes");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 60);
    QFont titulo(QStringLiteral("Arial"), 13);
    titulo.setBold(true);
    cab->rotulo(0, 0, QStringLiteral("Listegem de Clientes"))->fonte = titulo;
    cab->rotulo(0, 26, QStringLiteral("EMPRESA"));
    cab->rotulo(70, 26, Logon ? TextosEmpresa::DoBanco(Logon->Conecta).empresa : QString());
    cab->rotulo(0, 42, QStringLiteral("DATA"));
    // The date of the system, filled in when the report is produced.
    cab->dadosSistema(70, 42, DadosSistema::Data);

    // x positions of the columns. Each customer's block has rows at y 2, 17 and 32, matching the
    // three header rows.
    const double c1 = 0, c2 = 70, c3 = 340, c4 = 400, c5 = 470, c6 = 560;
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 52);
    col->rotulo(c1, 2, QStringLiteral("CODIGO"));
    col->rotulo(c2, 2, QStringLiteral("NOME DO CLIENTE"));
    col->rotulo(c3, 2, QStringLiteral("ENDEREÇO"));
    col->rotulo(c1, 17, QStringLiteral("CIDADE"));
    col->rotulo(c3, 17, QStringLiteral("ESTADO"));
    col->rotulo(c4, 17, QStringLiteral("CEP"));
    col->rotulo(c5, 17, QStringLiteral("CNPJ"));
    col->rotulo(c6, 17, QStringLiteral("I.ESTADUAL"));
    col->rotulo(c1, 32, QStringLiteral("TELEFONE"));
    col->rotulo(c3, 32, QStringLiteral("FAX"));
    col->linhaHorizontal(0, 49, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 50);
    // The code is right-aligned from x 10 to x 60, ending 10 units before the name column.
    det->textoDados(c2 - 60, 2, QStringLiteral("CODIGO"))->terminaEm(c2 - 10);
    det->textoDados(c2, 2, QStringLiteral("NOME"));
    det->textoDados(c3, 2, QStringLiteral("ENDERECO"));
    det->textoDados(c1, 17, QStringLiteral("CIDADE"));
    det->textoDados(c3, 17, QStringLiteral("ESTADO"));
    det->textoDados(c4, 17, QStringLiteral("CEP"));
    det->textoDados(c5, 17, QStringLiteral("CNPJ"));
    det->textoDados(c6, 17, QStringLiteral("ESTADUAL"));
    det->textoDados(c1, 32, QStringLiteral("FONE"));
    det->textoDados(c3, 32, QStringLiteral("FAX"));
    // A rule under each customer's block separates it from the next.
    det->linhaHorizontal(0, 48, fim);
}
