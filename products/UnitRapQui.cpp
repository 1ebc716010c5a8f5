#include "products/UnitRapQui.h"

#include "core/Leitura.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/Produtos.h"
#include "products/RelatoriosEstoque.h"

#include <algorithm>

bool LeEstoqueNaData(const QSqlDatabase &db, const PedidoEstoqueData &pedido, FonteLinhas &rela, QString *erro,
                     const std::function<void(int, int)> &progresso)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    rela.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("REFERENCIA"), QStringLiteral("NOME"),
                       QStringLiteral("COR"), QStringLiteral("NUMERO"), QStringLiteral("ESTOQUE"),
                       QStringLiteral("CUSTO"), QStringLiteral("CLASSE")});
    Catalogo catalogo;
    QVector<SomaRazao> somas;
    if (!SomaRazaoAte(db, pedido.data, somas, erro) || !LeCatalogo(db, catalogo, erro, true))
        return false;
    struct Linha { const ProdutoRelatorio *p; double estoque; QString classe; };
    QVector<Linha> linhas;
    int n = 0;
    for (const SomaRazao &s : somas) {
        ++n;
        if (progresso)
            progresso(n, int(somas.size()));
        const ProdutoRelatorio *p = catalogo.busca(NormalizaCodigo(s.codigo));
        if (!p || (pedido.grupo != 0 && p->classe != pedido.grupo))
            continue;
        const double estoque = s.entrada - s.saida;
        if ((pedido.filtro == PedidoEstoqueData::Negativo && !(estoque < 0))
            || (pedido.filtro == PedidoEstoqueData::Positivo && !(estoque > 0)) || p->nome.trimmed().isEmpty())
            continue;
        linhas.append({p, estoque, QString::number(p->classe)});
    }
    // Every group: by group code as text, a group keeping the ledger's code order;
    // one group: by name.
    if (pedido.grupo == 0)
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.classe < b.classe; });
    else
        std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.p->nome < b.p->nome; });
    for (const Linha &l : linhas)
        rela.adiciona({l.p->codigo, l.p->referencia, l.p->nome, l.p->cor, QVariant(), l.estoque,
                       pedido.venda ? l.p->valor : l.p->custo, l.classe});
    return true;
}

TFormRapQui::TFormRapQui(const FonteLinhas &rela, const QString &data, bool venda, const QHash<int, QString> &grupos)
    : m_rela(rela), m_grupos(grupos)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Estoque ");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_rela;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf
                            | Relatorio::ExportaPdf;
    const double fim = QuickRep1.larguraUtil();
    const double xNome = 90, xEst = 470, xCusto = 560;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo, Logon ? TextosEmpresa::DoBanco(Logon->Conecta)
                                                                      : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->rotulo(80, LinhaLivre, data);
    cab->dadosSistema(fim - 90, LinhaLivre, DadosSistema::Pagina, QStringLiteral("Pagina "));
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xEst - 60, 2, QStringLiteral("ESTOQUE"))->terminaEm(xEst);
    col->rotulo(xCusto - 60, 2, venda ? QStringLiteral("VENDA") : QStringLiteral("CUSTO"))->terminaEm(xCusto);
    col->rotulo(fim - 60, 2, QStringLiteral("TOTAL"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 2, QStringLiteral("GRUPO/FAMILIA: "));
    Rotulo *nomeGrupo = grupo->rotulo(100, 2);
    grupo->BeforePrint = [this, nomeGrupo](Banda &, bool &) {
        const QString classe = m_rela.valor(QStringLiteral("CLASSE")).toString();
        nomeGrupo->texto = classe + QStringLiteral(" ") + m_grupos.value(classe.toInt());
    };

    const auto total = [](const FonteDados &l) {
        return l.valor(QStringLiteral("CUSTO")).toDouble() * l.valor(QStringLiteral("ESTOQUE")).toDouble();
    };
    // The figures are worded only where a page is laid out.
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 14);
    det->textoDados(0, 0, QStringLiteral("CODIGO"))->terminaEm(70);
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    TextoDados *est = det->textoDados(xEst - 60, 0, QStringLiteral("ESTOQUE"));
    est->terminaEm(xEst);
    est->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("####0.000"), v.toDouble()); };
    TextoDados *custo = det->textoDados(xCusto - 60, 0, QStringLiteral("CUSTO"));
    custo->terminaEm(xCusto);
    custo->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("####0.00"), v.toDouble()); };
    TextoDados *tot = det->textoDados(fim - 80, 0, QStringLiteral("CUSTO"));
    tot->terminaEm(fim);
    tot->formata = [this, total](const QVariant &) { return FormataValor(QStringLiteral("##,##0.00"), total(m_rela)); };

    Banda *rod = grupo->adicionaRodape(22);
    rod->linhaHorizontal(0, 2, fim);
    rod->rotulo(xNome, 6, QStringLiteral("TOTAL "));
    Soma *se = rod->soma(xEst - 80, 6, QStringLiteral("ESTOQUE"));
    se->terminaEm(xEst);
    se->mascara = QStringLiteral("##,##0.000");
    Soma *sv = rod->soma(fim - 90, 6, total);
    sv->terminaEm(fim);
    sv->mascara = QStringLiteral("##,##0.00");

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 2, fim);
    sum->rotulo(xNome, 6, QStringLiteral("TOTAL GERAL"));
    Soma *tg = sum->soma(fim - 90, 6, total);
    tg->terminaEm(fim);
    tg->mascara = QStringLiteral("##,##0.00");
}
