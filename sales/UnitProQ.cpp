#include "sales/UnitProQ.h"

#include "core/CabecalhoEmpresa.h"
#include "core/JuncaoProduto.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

#include <algorithm>

void CorrigeFaixa(int primeiro, int &ultimo)
{
    if (ultimo < primeiro)
        ultimo = primeiro;
}

bool LeProdutosVendidos(const QSqlDatabase &db, int primeiro, int ultimo, const QString &grupo, FonteLinhas &linhas,
                        QString *erro, const std::function<void(int)> &andamento)
{
    qint64 total = 0;
    if (andamento) {
        QSqlQuery c(db);
        c.prepare(QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE CAIXA BETWEEN ? AND ? AND SAIDA IS NOT NULL"));
        c.addBindValue(primeiro);
        c.addBindValue(ultimo);
        if (!c.exec() || !c.next()) {
            if (erro)
                *erro = c.lastError().text();
            return false;
        }
        total = c.value(0).toLongLong();
        andamento(0);
    }
    qint64 passadas = 0;
    linhas.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Vendedor"), QStringLiteral("Nome"),
                         QStringLiteral("Saida"), QStringLiteral("Valor"), QStringLiteral("NFiscal"),
                         QStringLiteral("Classe")});
    // The product and its group joined in the statement; the first product of a code
    // where older data holds the code twice.
    Leitura q(db, QStringLiteral("SELECT E.CODIGO, E.VENDEDOR, E.NFISCAL, E.SAIDA, E.VALOR, E.HISTORICO, P.NOME, P.CLASSE, "
                                 "(SELECT FIRST 1 T.NOME FROM TIPOS T WHERE T.CODIGO = P.CLASSE ORDER BY T.ID), P.ID "
                                 "FROM ESTFIC E")
                  + JuncaoProdutoDaFicha() + QStringLiteral("WHERE E.CAIXA BETWEEN ? AND ? AND E.SAIDA IS NOT NULL"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    struct Linha { QString codigo; QVariantList valores; };
    QList<Linha> lidas;
    const bool todos = grupo == QLatin1String("000000");
    while (q.next()) {
        if (andamento && total > 0)
            andamento(int(std::min<qint64>(100, ++passadas * 100 / total)));
        const bool temProduto = !q.value(9).isNull();
        if (!todos && (!temProduto || FormataValor(QStringLiteral("000000"), q.value(7).toInt()) != grupo))
            continue;
        const QString codigo = q.value(0).toString();
        if (codigo.trimmed().startsWith(QLatin1Char('/'))) {
            lidas.append({codigo, {codigo, q.value(1), q.value(5).toString().left(35), q.value(3), q.value(4), q.value(2),
                                   QString()}});
            continue;
        }
        if (q.value(2).toInt() <= 0)
            continue;
        lidas.append({codigo, {codigo, q.value(1), q.value(6).toString(), q.value(3), q.value(4), q.value(2),
                               q.value(8).toString().left(15)}});
    }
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
    empresa.cnpj->visivel = false;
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
    det->BeforePrint = [this, valor, valorLinha](Banda &, bool &) {
        valor->texto = FormataValor(QStringLiteral("0.00"), valorLinha(m_linhas));
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(xNome, 6, QStringLiteral("Total"));
    Soma *qt = sum->soma(xSaida - 60, 6, QStringLiteral("Saida"));
    qt->terminaEm(xSaida);
    qt->mascara = QStringLiteral("0.0");
    Soma *tv = sum->soma(fim - 80, 6, valorLinha);
    tv->terminaEm(fim);
    tv->mascara = QStringLiteral("0.00");
}
