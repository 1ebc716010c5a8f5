#include "products/UnitBalFor.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"

#include <algorithm>

bool LeBalancoFornecedor(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int fornecedor,
                         FonteLinhas &tabela, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    tabela.defineCampos({QStringLiteral("Duplicata"), QStringLiteral("Classe"), QStringLiteral("Nome"),
                         QStringLiteral("fornecedor"), QStringLiteral("Unidade"), QStringLiteral("anterior"),
                         QStringLiteral("entrada"), QStringLiteral("saida"), QStringLiteral("Custo"),
                         QStringLiteral("obs"), QStringLiteral("Referencia"), QStringLiteral("INDEX")});
    Catalogo catalogo;
    QVector<SomaRazao> somas;
    if (!SomaRazaoPeriodo(db, inicio, fim, somas, erro) || !LeCatalogo(db, catalogo, erro))
        return false;
    QHash<int, QString> fornecedores;
    {
        Leitura q(db, QStringLiteral("SELECT CODIGO, NOME FROM FORNECEDOR ORDER BY ID"));
        if (!q.exec()) {
            if (erro)
                *erro = q.erro();
            return false;
        }
        while (q.next())
            if (!fornecedores.contains(q.value(0).toInt()))
                fornecedores.insert(q.value(0).toInt(), q.value(1).toString());
    }
    struct Linha { const ProdutoRelatorio *p; SomaRazao s; QString index; };
    QVector<Linha> linhas;
    for (const SomaRazao &s : somas) {
        const ProdutoRelatorio *p = catalogo.busca(s.codigo);
        if (!p || (fornecedor != 0 && p->fornecedor != fornecedor))
            continue;
        const double soma = s.abertura + s.saida + s.entrada;
        if (soma == 0 || FormataValor(QStringLiteral("0.0"), std::abs(soma)) == QLatin1String("0,0"))
            continue;
        linhas.append({p, s, FormataValor(QStringLiteral("00000"), p->fornecedor) + p->nome});
    }
    std::stable_sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) { return a.index < b.index; });
    for (const Linha &l : linhas) {
        const QString texto = FormataValor(QStringLiteral("00000"), l.p->fornecedor) + QStringLiteral(" - ")
                              + fornecedores.value(l.p->fornecedor);
        tabela.adiciona({l.p->codigo, texto, l.p->nome,
                         FormataValor(QStringLiteral("0000"), l.p->fornecedor).rightJustified(5, QLatin1Char(' ')),
                         l.p->unidade, l.s.abertura, l.s.entrada, l.s.saida, l.p->medio != 0 ? l.p->medio : l.p->custo,
                         l.p->cor + QLatin1Char('/') + l.p->numero, l.p->referencia, l.index});
    }
    return true;
}

TFormBalFor::TFormBalFor(const FonteLinhas &tabela) : m_tabela(tabela)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Balanço");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
    QuickRep1.dados = &m_tabela;
    QuickRep1.exportacoes = 0;
    const double fim = QuickRep1.larguraUtil();
    const double xRef = 75, xForn = 180, xNome = 190, xEnt = 460, xSai = 520, xAtual = 580, xCusto = 640;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->dadosSistema(80, LinhaLivre, DadosSistema::DataHora);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xRef, 2, QStringLiteral("REFERENCIA"));
    RotuloADireita(col, xForn, 2, 30, QStringLiteral("FORN"));
    col->rotulo(xNome + 10, 2, QStringLiteral("PRODUTO"));
    RotuloADireita(col, xEnt, 2, 50, QStringLiteral("ENTRADAS"));
    RotuloADireita(col, xSai, 2, 50, QStringLiteral("SAIDAS"));
    RotuloADireita(col, xAtual, 2, 50, QStringLiteral("ATUAL"));
    RotuloADireita(col, xCusto, 2, 50, QStringLiteral("CUSTO"));
    RotuloADireita(col, fim, 2, 50, QStringLiteral("TOTAL"));
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    grupo->quebraPor(QStringLiteral("Classe"));
    grupo->rotulo(0, 2, QStringLiteral("FORNECEDOR"));
    grupo->textoDados(80, 2, QStringLiteral("Classe"));

    const auto atual = [](const FonteDados &l) {
        return l.valor(QStringLiteral("anterior")).toDouble() + l.valor(QStringLiteral("entrada")).toDouble()
               - l.valor(QStringLiteral("saida")).toDouble();
    };
    const auto total = [atual](const FonteDados &l) { return atual(l) * l.valor(QStringLiteral("Custo")).toDouble(); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 12);
    det->textoDados(0, 0, QStringLiteral("Duplicata"));
    det->textoDados(xRef, 0, QStringLiteral("Referencia"));
    det->textoDados(xForn - 30, 0, QStringLiteral("fornecedor"))->terminaEm(xForn);
    Rotulo *nome = det->rotulo(xNome + 10, 0);
    Rotulo *ent = RotuloADireita(det, xEnt, 0, 60), *sai = RotuloADireita(det, xSai, 0, 60),
           *atu = RotuloADireita(det, xAtual, 0, 60), *custo = RotuloADireita(det, xCusto, 0, 60),
           *tot = RotuloADireita(det, fim, 0, 60);
    det->BeforePrint = [=, this](Banda &, bool &) {
        nome->texto = m_tabela.valor(QStringLiteral("Nome")).toString().trimmed().left(35) + QLatin1Char(' ')
                      + m_tabela.valor(QStringLiteral("obs")).toString().trimmed();
        ent->texto = FormataValor(QStringLiteral("##,##0.0"), m_tabela.valor(QStringLiteral("entrada")).toDouble());
        sai->texto = FormataValor(QStringLiteral("##,##0.0"), m_tabela.valor(QStringLiteral("saida")).toDouble());
        atu->texto = FormataValor(QStringLiteral("##,##0.0"), atual(m_tabela));
        custo->texto = FormataValor(QStringLiteral("##,##0.00"), m_tabela.valor(QStringLiteral("Custo")).toDouble());
        tot->texto = FormataValor(QStringLiteral("##,##0.00"), total(m_tabela));
    };

    Banda *rod = grupo->adicionaRodape(22);
    rod->rotulo(xNome + 10, 2, QStringLiteral("TOTAL "));
    rod->linhaHorizontal(xEnt - 60, 1, fim - xEnt + 60);
    SomaADireita(rod, xEnt, 6, 60, QStringLiteral("entrada"), QStringLiteral("##,##0.0"));
    SomaADireita(rod, xSai, 6, 60, QStringLiteral("saida"), QStringLiteral("##,##0.0"));
    SomaADireita(rod, fim, 6, 70, total, QStringLiteral("##,##0.00"));

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->rotulo(xNome + 10, 2, QStringLiteral("TOTAL GERAL"));
    sum->linhaHorizontal(xCusto, 1, fim - xCusto);
    SomaADireita(sum, fim, 6, 80, total, QStringLiteral("##,##0.00"));
}
