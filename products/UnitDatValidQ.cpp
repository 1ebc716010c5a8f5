/*
 * Reads the products expiring in a period and lays out their report. LeValidades first writes each
 * such product's summed ESTSALDO quantity into its CONTROLE column, then reads the products back
 * ordered by CLASSE. TFormDatValidQ keeps the rows in a member and points the report at it. The
 * report has a company header, column titles, a group header that breaks on CLASSE and one detail
 * band per product.
 */
#include "products/UnitDatValidQ.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"


bool LeValidades(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, FonteLinhas &linhas, QString *erro)
{
    linhas.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("FORNECEDOR"),
                         QStringLiteral("VALIDADE"), QStringLiteral("CONTROLE"), QStringLiteral("CLASSE")});
    // tocados receives the count of rows the UPDATE changed, which sizes the progress bar below.
    int tocados = 0;
    // A product with no ESTSALDO rows gets 0 through COALESCE rather than NULL.
    const QString falha = ExecutaGravacao(db,
                                          QStringLiteral("UPDATE PRODUTOS P SET CONTROLE = "
                                                         "COALESCE((SELECT SUM(S.QTD) FROM ESTSALDO S WHERE S.CODIGO = "
                                                         "P.CODIGO), 0) WHERE VALIDADE BETWEEN ? AND ?"),
                                          {inicio, fim}, &tocados);
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return false;
    }
    // The products listed are the ones the update just touched.
    InicioDaLeitura(tocados);
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, FORNECEDOR, VALIDADE, CONTROLE, CLASSE FROM PRODUTOS "
                                 "WHERE VALIDADE BETWEEN ? AND ? ORDER BY CLASSE, ID"));
    q.addBindValue(inicio);
    q.addBindValue(fim);
    // Each row read advances the progress bar once; CONTROLE is read as a real number and CLASSE
    // as an integer.
    const bool ok = q.cadaLinha([&](const LinhaLida &l) {
        LinhaDaLeitura();
        linhas.adiciona({l.valor(0), l.valor(1), l.valor(2), l.valor(3), l.real(4), int(l.inteiro(5))});
    });
    // On a failed read the rows gathered so far are dropped, so the caller gets either the whole
    // list or none.
    if (!ok) {
        linhas.limpa();
        if (erro)
            *erro = q.erro();
        return false;
    }
    return true;
}

TFormDatValidQ::TFormDatValidQ(const FonteLinhas &linhas) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Relatório produtos com validade vencida");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // The report reads from the member m_linhas, not the caller's table, so the rows it prints are
    // the ones held by this object.
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    // Column positions in report units: the supplier column ends at xForn, 30 to the left of where
    // the date starts.
    const double xNome = 80, xForn = 420, xVal = 450;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->dadosSistema(80, LinhaLivre, DadosSistema::DataHora);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    // The supplier title starts at 360 and ends at 420, the same right edge as the supplier text
    // in the detail band.
    col->rotulo(xForn - 60, 2, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    col->rotulo(xVal, 2, QStringLiteral("Validade"));
    // The stock title and value both end at the usable width, fim.
    col->rotulo(fim - 50, 2, QStringLiteral("Estoque"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    // A new group header prints each time CLASSE changes, which relies on LeValidades reading the
    // rows ordered by CLASSE.
    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(110, 2, QStringLiteral("CLASSE"));

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("CODIGO"));
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    det->textoDados(xForn - 40, 0, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    det->textoDados(xVal, 0, QStringLiteral("VALIDADE"));
    det->textoDados(fim - 60, 0, QStringLiteral("CONTROLE"))->terminaEm(fim);
}
