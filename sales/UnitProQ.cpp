/*
 * Produces the sales report for a range of sessions. LeProdutosVendidos can first count the sale
 * rows to drive a progress callback. It then reads the products and group names of the sold codes
 * into hashes under one Instantaneo, streams the ESTFIC sale rows, filters them by group, resolves
 * names and group titles, and sorts the kept rows by product code into the row source.
 * ComandosProdutosVendidos holds the three SQL texts that reading uses. TFormProQ prints those
 * rows, computing each row's value as Valor times Saida and summing quantity and value in the
 * summary.
 */
#include "sales/UnitProQ.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

#include <QHash>
#include <algorithm>

// A reversed range collapses to one number: (5, 3) becomes (5, 5).
void CorrigeFaixa(int primeiro, int &ultimo)
{
    if (ultimo < primeiro)
        ultimo = primeiro;
}

ComandosVendidos ComandosProdutosVendidos()
{
    // The condition shared by the sale rows and the product list: sessions in the range, and only
    // rows with a SAIDA.
    const QString daFaixa = QStringLiteral(" FROM ESTFIC E WHERE E.CAIXA BETWEEN ? AND ? AND E.SAIDA IS NOT NULL");
    // For each distinct code sold in the range, the products query takes the product row with the
    // lowest ID; the group query is ordered so each code's first name comes first.
    return {QStringLiteral("SELECT E.CODIGO, E.VENDEDOR, E.NFISCAL, E.SAIDA, E.VALOR, E.HISTORICO") + daFaixa,
            QStringLiteral("SELECT P.CODIGO, P.NOME, P.CLASSE FROM (SELECT DISTINCT E.CODIGO") + daFaixa
                + QStringLiteral(") D JOIN PRODUTOS P ON P.CODIGO = D.CODIGO AND NOT EXISTS "
                                 "(SELECT 1 FROM PRODUTOS P2 WHERE P2.CODIGO = D.CODIGO AND P2.ID < P.ID)"),
            QStringLiteral("SELECT CODIGO, NOME FROM TIPOS WHERE CODIGO IS NOT NULL ORDER BY CODIGO, ID")};
}

bool LeProdutosVendidos(const QSqlDatabase &db, int primeiro, int ultimo, const QString &grupo, FonteLinhas &linhas,
                        QString *erro, const std::function<void(int)> &andamento)
{
    qint64 total = 0;
    if (andamento) {
        // The count uses the same filter as the sale rows, so the total matches the rows streamed
        // later.
        Leitura c(db, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CAIXA BETWEEN ? AND ? AND SAIDA IS NOT NULL"));
        c.addBindValue(primeiro);
        c.addBindValue(ultimo);
        // The bar starts as the count is fetched.
        bool contou = false;
        // A query that fails or returns no row ends the read with its message.
        if (!c.cadaLinha([&](const LinhaLida &l) {
                total = l.inteiro(0);
                contou = true;
                andamento(0);
            })
            || !contou) {
            if (erro)
                *erro = c.erro();
            return false;
        }
    }
    qint64 passadas = 0;
    linhas.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Vendedor"), QStringLiteral("Nome"),
                         QStringLiteral("Saida"), QStringLiteral("Valor"), QStringLiteral("NFiscal"),
                         QStringLiteral("Classe")});
    // The rows, their products and the groups' names read in one moment. Each code's
    // product is read once, not once a row: the first product of the code where older
    // data holds the code twice.
    Instantaneo momento(db);
    const ComandosVendidos c = ComandosProdutosVendidos();
    Leitura q(db, c.fichas);
    Leitura p(db, c.produtos);
    Leitura t(db, c.tipos);
    // The sale and product queries take the range; the group query has no parameters.
    for (Leitura *l : {&q, &p}) {
        l->addBindValue(primeiro);
        l->addBindValue(ultimo);
    }
    // The sale query is not run here; cadaLinha runs it below, as it ran the count.
    for (Leitura *l : {&p, &t}) {
        if (!l->exec()) {
            if (erro)
                *erro = l->erro();
            return false;
        }
    }
    // A code as the database compares it: trailing blanks do not count.
    const auto chave = [](const QString &codigo) {
        // Only trailing blanks are dropped, e.g. "AB  " becomes "AB"; leading blanks stay.
        qsizetype n = codigo.size();
        while (n > 0 && codigo.at(n - 1) == QLatin1Char(' '))
            --n;
        return codigo.left(n);
    };
    struct Produto { QString nome; QVariant classe; };
    QHash<QString, Produto> produtos;
    while (p.next())
        produtos.insert(chave(p.value(0).toString()), {p.value(1).toString(), p.value(2)});
    QHash<int, QString> tipos;   // each group's first name
    while (t.next())
        if (!tipos.contains(t.value(0).toInt()))
            tipos.insert(t.value(0).toInt(), t.value(1).toString());
    struct Linha { QString codigo; QVariantList valores; };
    QList<Linha> lidas;
    // The group "000000" means every group: no row is filtered by class.
    const bool todos = grupo == QLatin1String("000000");
    // The sale rows taken as they are fetched: the bar moves while the read runs.
    const bool leu = q.cadaLinha([&](const LinhaLida &lida) {
        if (andamento && total > 0)
            andamento(int(std::min<qint64>(100, ++passadas * 100 / total)));
        const QString codigo = lida.valor(0).toString();
        // A null code never matches a product.
        const auto produto = lida.valor(0).isNull() ? produtos.cend() : produtos.constFind(chave(codigo));
        const bool temProduto = produto != produtos.cend();
        // When filtering, the product's class formatted to six digits must equal grupo (class 12
        // gives "000012"); rows without a product are dropped.
        if (!todos && (!temProduto || FormataValor(QStringLiteral("000000"), produto->classe.toInt()) != grupo))
            return;
        // Codes starting with '/' are kept whatever their NFISCAL; the Nome column shows the first
        // 35 characters of HISTORICO, and the group is empty.
        if (codigo.trimmed().startsWith(QLatin1Char('/'))) {
            lidas.append({codigo, {codigo, lida.valor(1), lida.valor(5).toString().left(35), lida.valor(3),
                                   lida.valor(4), lida.valor(2), QString()}});
            return;
        }
        // Any other row needs an NFISCAL above zero; a value that is not numeric converts to 0 and
        // the row is dropped.
        if (lida.valor(2).toInt() <= 0)
            return;
        // The group's name, cut to 15 characters; it is empty when there is no product or no
        // class.
        const QString tipo = temProduto && !produto->classe.isNull() ? tipos.value(produto->classe.toInt()) : QString();
        lidas.append({codigo, {codigo, lida.valor(1), temProduto ? produto->nome : QString(), lida.valor(3), lida.valor(4),
                               lida.valor(2), tipo.left(15)}});
    });
    if (!leu) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // A stable sort on the raw code string: rows with the same code keep their fetch order.
    std::stable_sort(lidas.begin(), lidas.end(), [](const Linha &a, const Linha &b) { return a.codigo < b.codigo; });
    for (const Linha &l : lidas)
        linhas.adiciona(l.valores);
    return true;
}

TFormProQ::TFormProQ(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Relatório de Venda");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    const double xNota = 0, xVend = 70, xCat = 110, xNome = 230, xSaida = 570;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 142);
    QFont negrito = QuickRep1.fonte;
    negrito.setBold(true);
    negrito.setPointSize(11);
    cab->rotulo(0, 0, QStringLiteral("Relatório de Venda"))->fonte = negrito;
    CabecalhoEmpresa::Posicoes p;
    p.y = 24;
    p.xValor = 80;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(cab, p);
    // The company block's CNPJ is hidden in this header.
    empresa.cnpj->visivel = false;
    // Without a logged-in session the company lines stay empty.
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(0, 92, QStringLiteral("DATA"));
    cab->rotulo(80, 92, QStringLiteral("Caixas de N. ") + primeiro + QStringLiteral(" ao ") + ultimo);
    cab->linhaHorizontal(0, 112, fim);
    cab->rotulo(xNota, 118, QStringLiteral("Nota"));
    cab->rotulo(xVend, 118, QStringLiteral("Vend"));
    cab->rotulo(xCat, 118, QStringLiteral("Categoria"));
    cab->rotulo(xNome, 118, QStringLiteral("Cliente"));
    cab->rotulo(xSaida - 60, 118, QStringLiteral("Saida"))->terminaEm(xSaida);
    cab->rotulo(fim - 80, 118, QStringLiteral("Valor"))->terminaEm(fim);
    cab->linhaHorizontal(0, 136, fim);

    // Price times quantity of the current row, e.g. Valor 2.50 and Saida 4 give 10.00; the detail
    // label and the summary both use it, so the total always matches the printed rows.
    const auto valorLinha = [](const FonteDados &l) {
        return l.valor(QStringLiteral("Valor")).toDouble() * l.valor(QStringLiteral("Saida")).toDouble();
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xNota, 0, QStringLiteral("NFiscal"));
    det->textoDados(xVend, 0, QStringLiteral("Vendedor"));
    det->textoDados(xCat, 0, QStringLiteral("Classe"));
    det->textoDados(xNome, 0, QStringLiteral("Nome"));
    TextoDados *s = det->textoDados(xSaida - 60, 0, QStringLiteral("Saida"));
    s->terminaEm(xSaida);
    Rotulo *valor = det->rotulo(fim - 80, 0);
    valor->terminaEm(fim);
    // Before each detail prints, the value label is recomputed from the row m_linhas is on.
    det->BeforePrint = [this, valor, valorLinha](Banda &, bool &) {
        valor->texto = FormataValor(QStringLiteral("0.00"), valorLinha(m_linhas));
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(xNome, 6, QStringLiteral("Total"));
    // The quantity total is the sum of Saida, shown with one decimal.
    Soma *qt = sum->soma(xSaida - 60, 6, QStringLiteral("Saida"));
    qt->terminaEm(xSaida);
    qt->mascara = QStringLiteral("0.0");
    // The value total sums the computed value of each row, since no field holds it.
    Soma *tv = sum->soma(fim - 80, 6, valorLinha);
    tv->terminaEm(fim);
    tv->mascara = QStringLiteral("0.00");
}
