/*
 * Builds what the two period balance reports share. Le reads the catalogue, then the period's
 * ledger sums. It keeps each sum whose product is in the catalogue and that the caller's filter
 * accepts, and orders those lines by a five-digit prefix and the name. The other functions lay out
 * the report from those lines: the page header, each row's final stock and its value at cost, the
 * group footer and the overall summary.
 */
#include "products/BalancoPeriodo.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/Progresso.h"

#include <algorithm>

namespace BalancoPeriodo {

bool Le(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, Catalogo &catalogo,
        const std::function<bool(const ProdutoRelatorio &, const SomaRazao &)> &aceita,
        const std::function<int(const ProdutoRelatorio &)> &prefixo, QVector<Linha> &linhas, QString *erro)
{
    QVector<SomaRazao> somas;
    if (!LeCatalogo(db, catalogo, erro))
        return false;
    InicioDaLeitura(int(catalogo.produtos.size()));   // about one ledger total per product
    if (!SomaRazaoPeriodo(db, inicio, fim, somas, erro))
        return false;
    for (const SomaRazao &s : somas) {
        // A sum whose code is not in the catalogue is dropped, as is one aceita refuses.
        const ProdutoRelatorio *p = catalogo.busca(s.codigo);
        if (p && aceita(*p, s))
            linhas.append({p, s, FormataValor(QStringLiteral("00000"), prefixo(*p)) + p->nome});
    }
    // The index is compared as text, so the five-digit prefix keeps numeric order: prefix 7 gives
    // "00007", which sorts before "00012". The stable sort keeps ledger order for equal keys.
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.index < b.index; });
    return true;
}

Banda *Cabecalho(Relatorio &rel)
{
    Banda *cab = CabecalhoEstoque(rel, rel.titulo, Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->dadosSistema(80, LinhaLivre, DadosSistema::DataHora);
    return cab;
}

Valor Atual(const QString &anterior, const QString &entrada, const QString &saida)
{
    // Anterior 10, entrada 5 and saida 3 give 12. Each field is read by the name given, so the two
    // reports can pass their own field names.
    return [=](const FonteDados &l) {
        return l.valor(anterior).toDouble() + l.valor(entrada).toDouble() - l.valor(saida).toDouble();
    };
}

Valor Total(const Valor &atual)
{
    // A final stock of 12 at Custo 2.50 is valued at 30.00.
    return [atual](const FonteDados &l) { return atual(l) * l.valor(QStringLiteral("Custo")).toDouble(); };
}

void Soma(Relatorio &rel, Banda *grupo, const Totais &t, const Valor &total)
{
    const double fim = rel.larguraUtil();
    Banda *rod = grupo->adicionaRodape(22);
    rod->rotulo(t.xRotulo, 2, QStringLiteral("TOTAL "));
    // The rule starts 60 before xEntrada and runs to the end of the usable width, under the three
    // sums.
    rod->linhaHorizontal(t.xEntrada - 60, 1, fim - t.xEntrada + 60);
    SomaADireita(rod, t.xEntrada, 6, 60, t.entrada, t.mascara);
    SomaADireita(rod, t.xSaida, 6, 60, t.saida, t.mascara);
    SomaADireita(rod, fim, 6, 70, total, QStringLiteral("##,##0.00"));

    // The summary repeats only the value total, not the entries or exits.
    Banda *sum = rel.adicionaBanda(TipoBanda::Sumario, 24);
    sum->rotulo(t.xRotulo, 2, QStringLiteral("TOTAL GERAL"));
    sum->linhaHorizontal(t.xCusto, 1, fim - t.xCusto);
    SomaADireita(sum, fim, 6, 80, total, QStringLiteral("##,##0.00"));
}

}
