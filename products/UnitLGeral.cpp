/*
 * Reads products into a FonteLinhas and lays out the general listing over them. The listing has a
 * company header with date and time, column headings, a group band breaking on CLASSE and a detail
 * band whose cost, sale and margin texts are filled for each row just before it prints.
 * TextoMargem turns cost and sale price into the margin text.
 */
#include "products/UnitLGeral.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"

#include <cmath>

bool LeListaGeral(const QSqlDatabase &db, int grupo, bool alfabetica, FonteLinhas &linhas, QString *erro)
{
    linhas.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
                         QStringLiteral("FORNECEDOR"), QStringLiteral("CUSTO"), QStringLiteral("VALOR"),
                         QStringLiteral("CLASSE")});
    // grupo 0 lists every class; otherwise the class is bound as a parameter. The ID after name or
    // code keeps rows with equal keys in a stable order.
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, UNIDADE, FORNECEDOR, CUSTO, VALOR, CLASSE FROM PRODUTOS")
                      + (grupo != 0 ? QStringLiteral(" WHERE CLASSE = ?") : QString())
                      + (alfabetica ? QStringLiteral(" ORDER BY CLASSE, NOME, ID") : QStringLiteral(" ORDER BY CLASSE, CODIGO, ID")));
    if (grupo != 0)
        q.addBindValue(grupo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next())
        linhas.adiciona({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4).toDouble(), q.value(5).toDouble(),
                         q.value(6).toInt()});
    return true;
}

QString TextoMargem(double custo, double valor)
{
    // The margin is the sale over cost as a percentage above 100: cost 10 and sale 15 give 15 / 10
    // * 100 - 100 = 50. A cost of 0 gives NAN, which isfinite turns into a plain 0 below.
    const double margem = custo != 0 ? valor / custo * 100 - 100 : NAN;
    if (!std::isfinite(margem))
        return FormataValor(QStringLiteral("0.00"), 0);
    return FormataValor(QStringLiteral("0.0%"), margem);
}

TFormLGeral::TFormLGeral(const FonteLinhas &linhas) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Listagem Geral dos Produtos");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto;
    const double fim = QuickRep1.larguraUtil();
    const double xNome = 80, xUnd = 340, xForn = 440, xCusto = 540, xVenda = 620;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->dadosSistema(80, LinhaLivre, DadosSistema::DataHora);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xUnd, 2, QStringLiteral("Unid"));
    col->rotulo(xForn - 60, 2, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    col->rotulo(xCusto - 50, 2, QStringLiteral("Custo"))->terminaEm(xCusto);
    col->rotulo(xVenda - 50, 2, QStringLiteral("Venda"))->terminaEm(xVenda);
    col->rotulo(fim - 50, 2, QStringLiteral("Margem"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(110, 2, QStringLiteral("CLASSE"));

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("CODIGO"));
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    det->textoDados(xUnd, 0, QStringLiteral("UNIDADE"));
    det->textoDados(xForn - 40, 0, QStringLiteral("FORNECEDOR"))->terminaEm(xForn);
    Rotulo *custo = det->rotulo(xCusto - 60, 0), *venda = det->rotulo(xVenda - 60, 0), *margem = det->rotulo(fim - 60, 0);
    custo->terminaEm(xCusto);
    venda->terminaEm(xVenda);
    margem->terminaEm(fim);
    // Runs before each detail row prints and reads CUSTO and VALOR of the row m_linhas is on, so
    // the three labels show that row's figures.
    det->BeforePrint = [=, this](Banda &, bool &) {
        const double c = m_linhas.valor(QStringLiteral("CUSTO")).toDouble();
        const double v = m_linhas.valor(QStringLiteral("VALOR")).toDouble();
        custo->texto = FormataValor(QStringLiteral("0.00"), c);
        venda->texto = FormataValor(QStringLiteral("0.00"), v);
        margem->texto = TextoMargem(c, v);
    };
}
