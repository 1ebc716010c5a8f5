/*
 * Builds a cash-session listing on a Relatorio. Prepara sets the title, A4 paper, Arial 8 and the
 * line source. Cabecalho adds the page-header band and Soma adds the summary band of totals.
 * Cabecalho reads rel.titulo and rel.fonte, so Prepara must be called first.
 */
#include "sales/ListagemCaixas.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"

namespace ListagemCaixas {

void Prepara(Relatorio &rel, const QString &titulo, FonteLinhas *linhas)
{
    rel.titulo = titulo;
    rel.definePapel(Relatorio::A4);
    rel.fonte = QFont(QStringLiteral("Arial"), 8);
    rel.dados = linhas;
}

void Cabecalho(Relatorio &rel, const QString &primeiro, const QString &ultimo, std::initializer_list<Coluna> rotulos)
{
    const double fim = rel.larguraUtil();

    // The band is 160 high. The title and the date sit at the top, the company at 24 and the
    // session range at 96, and the column labels at 130 sit between the rules at 124 and 150.
    Banda *cab = rel.adicionaBanda(TipoBanda::CabecalhoPagina, 160);
    QFont negrito = rel.fonte;
    negrito.setBold(true);
    negrito.setPointSize(11);
    cab->rotulo(0, 0, rel.titulo)->fonte = negrito;
    cab->dadosSistema(fim - 100, 0, DadosSistema::Data)->terminaEm(fim);
    CabecalhoEmpresa::DaListagem(cab, 24);
    cab->rotulo(0, 96, QStringLiteral("Caixas de numeros ") + primeiro + QStringLiteral(" a ") + ultimo);
    cab->linhaHorizontal(0, 124, fim);
    for (const Coluna &c : rotulos) {
        Rotulo *r = cab->rotulo(c.x, 130, c.texto);
        // A negative direita leaves the label without a right edge.
        if (c.direita >= 0)
            r->terminaEm(c.direita);
    }
    cab->linhaHorizontal(0, 150, fim);
}

void Soma(Relatorio &rel, std::initializer_list<Coluna> somas)
{
    // Each total ends at its column's right edge and is shown with two decimals.
    Banda *sum = rel.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, rel.larguraUtil());
    for (const Coluna &c : somas) {
        ::Soma *s = sum->soma(c.x, 6, c.texto);
        s->terminaEm(c.direita);
        s->mascara = QStringLiteral("0.00");
    }
}

}
