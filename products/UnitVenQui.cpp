/*
 * Builds the sale price list report in three steps. LeTabelaVenda reads the products into a
 * FonteLinhas, and TitulosTabelas cuts the three price headings out of EMPRESA.CHAVE. TFormVenQui
 * then lays out a company header, column headings, an optional group band and a detail band over
 * its own copy of the rows. The caller reads the rows and titles first and passes them in.
 * porGrupo should match between the read and the report, since rows come sorted by CLASSE only
 * when it is true.
 */
#include "products/UnitVenQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"

bool LeTabelaVenda(const QSqlDatabase &db, int grupo, bool alfabetica, bool porGrupo, FonteLinhas &linhas,
                   QString *erro)
{
    // The field names are in the same order as the values each row adds below.
    linhas.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
                         QStringLiteral("REFERENCIA"), QStringLiteral("VALOR"), QStringLiteral("VALOR1"),
                         QStringLiteral("VALOR2"), QStringLiteral("CLASSE")});
    // Example: porGrupo true and alfabetica false give "CLASSE, CODIGO"; ", ID" is appended after
    // it, so rows with equal keys keep a fixed order.
    const QString ordem = QString(porGrupo ? QStringLiteral("CLASSE, ") : QString())
                          + (alfabetica ? QStringLiteral("NOME, CODIGO") : QStringLiteral("CODIGO"));
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, UNIDADE, REFERENCIA, VALOR, VALOR1, VALOR2, CLASSE FROM PRODUTOS")
                      + (grupo != 0 ? QStringLiteral(" WHERE CLASSE = ?") : QString()) + QStringLiteral(" ORDER BY ")
                      + ordem + QStringLiteral(", ID"));
    // The bound value is added only when the WHERE clause carries its placeholder; grupo 0 reads
    // every group.
    if (grupo != 0)
        q.addBindValue(grupo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // The three prices become doubles and CLASSE an int; the other columns stay as read.
    while (q.next())
        linhas.adiciona({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toDouble(), q.value(5).toDouble(),
                         q.value(6).toDouble(), q.value(7).toInt()});
    return true;
}

QStringList TitulosTabelas(const QSqlDatabase &db)
{
    Leitura q(db, QStringLiteral("SELECT CHAVE FROM EMPRESA"));
    // When the query fails or EMPRESA has no row, chave is empty and all three headings come back
    // empty; a shorter key gives shorter or empty headings.
    const QString chave = q.exec() && q.next() ? q.value(0).toString() : QString();
    return {chave.mid(0, 13), chave.mid(13, 13), chave.mid(26, 13)};
}

// The rows are copied into m_linhas so QuickRep1.dados points at a member that lives as long as
// the report.
TFormVenQui::TFormVenQui(const FonteLinhas &linhas, const QStringList &titulos, bool porGrupo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Tabela de Venda");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    // Column positions: each price heading spans the 90 units before its column's end, and each
    // price the 80 before it, with the last column ending at the usable width.
    const double xNome = 80, xUnd = 330, xRef = 370, xA = 540, xB = 640;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->dadosSistema(0, LinhaLivre, DadosSistema::Data);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xUnd, 2, QStringLiteral("Und"));
    col->rotulo(xRef, 2, QStringLiteral("REFERENCIA"));
    col->rotulo(xA - 90, 2, titulos.value(0))->terminaEm(xA);
    col->rotulo(xB - 90, 2, titulos.value(1))->terminaEm(xB);
    col->rotulo(fim - 90, 2, titulos.value(2))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(110, 2, QStringLiteral("CLASSE"));
    Banda *rod = grupo->adicionaRodape(6);
    // Both bands are built either way and only switched off, so the rest of the layout does not
    // depend on porGrupo.
    grupo->habilitada = porGrupo;
    rod->habilitada = porGrupo;

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("CODIGO"))->terminaEm(65);
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    det->textoDados(xUnd, 0, QStringLiteral("UNIDADE"));
    det->textoDados(xRef, 0, QStringLiteral("REFERENCIA"));
    const auto preco = [](const QVariant &v) { return FormataValor(QStringLiteral("##,##0.00"), v.toDouble()); };
    // The three price columns share one formatter and differ only in field and end position.
    for (const auto &[campo, x] : {std::pair{"VALOR", xA}, std::pair{"VALOR1", xB}, std::pair{"VALOR2", fim}}) {
        TextoDados *t = det->textoDados(x - 80, 0, QLatin1String(campo));
        t->terminaEm(x);
        t->formata = preco;
    }
}
