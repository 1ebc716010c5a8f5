/*
 * Builds the period stock balance by supplier. LeBalancoFornecedor has BalancoPeriodo::Le pick the
 * products by supplier and movement, reads the supplier names and stores the "code - name" label
 * in Classe so the report can group on it. TFormBalFor lays that table out on A4 with no export
 * options: column heads, a group header per supplier label, a detail band filled before each row,
 * and the sums from BalancoPeriodo::Soma.
 */
#include "products/UnitBalFor.h"

#include "core/Leitura.h"
#include "platform/Formato.h"
#include "products/BalancoPeriodo.h"
#include "products/RelatoriosEstoque.h"

#include <cmath>

bool LeBalancoFornecedor(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int fornecedor,
                         FonteLinhas &tabela, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    tabela.defineCampos({QStringLiteral("Duplicata"), QStringLiteral("Classe"), QStringLiteral("Nome"),
                         QStringLiteral("fornecedor"), QStringLiteral("Unidade"), QStringLiteral("anterior"),
                         QStringLiteral("entrada"), QStringLiteral("saida"), QStringLiteral("Custo"),
                         QStringLiteral("obs"), QStringLiteral("Referencia"), QStringLiteral("INDEX")});
    Catalogo catalogo;
    QVector<BalancoPeriodo::Linha> linhas;
    // A product passes when fornecedor is 0 or matches its own supplier, and when opening + exits
    // + entries is neither 0 nor shown as "0,0" at one decimal. A sum of 0,03 therefore also drops
    // the product.
    const auto aceita = [fornecedor](const ProdutoRelatorio &p, const SomaRazao &s) {
        if (fornecedor != 0 && p.fornecedor != fornecedor)
            return false;
        const double soma = s.abertura + s.saida + s.entrada;
        return soma != 0 && FormataValor(QStringLiteral("0.0"), std::abs(soma)) != QLatin1String("0,0");
    };
    if (!BalancoPeriodo::Le(db, inicio, fim, catalogo, aceita, [](const ProdutoRelatorio &p) { return p.fornecedor; },
                            linhas, erro))
        return false;
    QHash<int, QString> fornecedores;
    {
        // Rows come in ID order and only the first name seen for each CODIGO is kept, so later
        // duplicates are ignored.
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
    for (const BalancoPeriodo::Linha &l : linhas) {
        // Supplier 7 becomes "00007 - " followed by its name; a supplier missing from FORNECEDOR
        // leaves just "00007 - ".
        const QString texto = FormataValor(QStringLiteral("00000"), l.p->fornecedor) + QStringLiteral(" - ")
                              + fornecedores.value(l.p->fornecedor);
        // Duplicata holds the product code and Classe holds the supplier label. The supplier
        // number is written with four digits, padded to five, and Custo takes the average cost
        // when it is non-zero, otherwise the plain cost. obs joins cor and numero with "/".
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
    // An export mask of 0 offers no export formats.
    QuickRep1.exportacoes = 0;
    const double fim = QuickRep1.larguraUtil();
    const double xRef = 75, xForn = 180, xNome = 190, xEnt = 460, xSai = 520, xAtual = 580, xCusto = 640;

    BalancoPeriodo::Cabecalho(QuickRep1);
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

    const auto atual = BalancoPeriodo::Atual(QStringLiteral("anterior"), QStringLiteral("entrada"), QStringLiteral("saida"));
    const auto total = BalancoPeriodo::Total(atual);
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 12);
    det->textoDados(0, 0, QStringLiteral("Duplicata"));
    det->textoDados(xRef, 0, QStringLiteral("Referencia"));
    det->textoDados(xForn - 30, 0, QStringLiteral("fornecedor"))->terminaEm(xForn);
    Rotulo *nome = det->rotulo(xNome + 10, 0);
    Rotulo *ent = RotuloADireita(det, xEnt, 0, 60), *sai = RotuloADireita(det, xSai, 0, 60),
           *atu = RotuloADireita(det, xAtual, 0, 60), *custo = RotuloADireita(det, xCusto, 0, 60),
           *tot = RotuloADireita(det, fim, 0, 60);
    det->BeforePrint = [=, this](Banda &, bool &) {
        // The name is trimmed and cut to 35 characters, then followed by a space and the
        // cor/numero text.
        nome->texto = m_tabela.valor(QStringLiteral("Nome")).toString().trimmed().left(35) + QLatin1Char(' ')
                      + m_tabela.valor(QStringLiteral("obs")).toString().trimmed();
        ent->texto = FormataValor(QStringLiteral("##,##0.0"), m_tabela.valor(QStringLiteral("entrada")).toDouble());
        sai->texto = FormataValor(QStringLiteral("##,##0.0"), m_tabela.valor(QStringLiteral("saida")).toDouble());
        atu->texto = FormataValor(QStringLiteral("##,##0.0"), atual(m_tabela));
        custo->texto = FormataValor(QStringLiteral("##,##0.00"), m_tabela.valor(QStringLiteral("Custo")).toDouble());
        tot->texto = FormataValor(QStringLiteral("##,##0.00"), total(m_tabela));
    };

    // The same sums as the plain balance, with entrada and saida in the one-decimal mask and the
    // names starting at xNome + 10.
    BalancoPeriodo::Soma(QuickRep1, grupo,
                         {xNome + 10, xEnt, xSai, xCusto, QStringLiteral("entrada"), QStringLiteral("saida"),
                          QStringLiteral("##,##0.0")},
                         total);
}
