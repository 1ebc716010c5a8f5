/*
 * Reads one customer's stock exits in a date range and lays them out as a letter-size report with
 * a value per row and totals. LeProdutosCliente fills the FonteLinhas that TFormProdClienteQui
 * copies into m_linhas. QuickRep1 reads its rows through a pointer to that copy, so the report
 * works only while the object lives.
 */
#include "finance/UnitProdClienteQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

bool LeProdutosCliente(const QSqlDatabase &db, int cliente, const QDate &inicio, const QDate &fim,
                       FonteLinhas &linhas, QString *erro)
{
    linhas.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Data"), QStringLiteral("NFiscal"),
                         QStringLiteral("Nome"), QStringLiteral("Saida"), QStringLiteral("Valor")});
    // The subselect takes the name of the product row with the lowest ID for the code, and BETWEEN
    // keeps both end dates.
    Leitura q(db, QStringLiteral(
            "SELECT E.CODIGO, E.DATA, E.NFISCAL, (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO "
            "ORDER BY P.ID), E.SAIDA, E.VALOR FROM ESTFIC E WHERE E.CLIENTE = ? AND E.SAIDA IS NOT NULL "
            "AND E.SAIDA <> 0 AND E.DATA BETWEEN ? AND ? ORDER BY E.DATA, E.ID"));
    q.addBindValue(cliente);
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (!q.exec()) {
        // The fields were defined before the query ran, so on failure linhas has its columns but
        // no rows.
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next())
        linhas.adiciona({q.value(0), q.value(1), q.value(2), q.value(3).toString().left(25), q.value(4).toDouble(),
                         q.value(5).toDouble()});
    return true;
}

TFormProdClienteQui::TFormProdClienteQui(const FonteLinhas &linhas, const QString &cliente) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Produto por Cliente");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    // Left edges of the columns; Codigo and Quant are right-aligned in a 60-wide box that ends at
    // xCod and xQuant.
    const double xCod = 80, xData = 100, xNota = 170, xProd = 240, xQuant = 560;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 150);
    QFont titulo(QStringLiteral("Arial"), 13);
    titulo.setBold(true);
    cab->rotulo(0, 0, QStringLiteral("Controle de Estoque - Produto por Cliente"))->fonte = titulo;
    CabecalhoEmpresa::DaListagem(cab, 26);
    cab->rotulo(0, 90, QStringLiteral("DATA"));
    cab->dadosSistema(80, 90, DadosSistema::DataHora);
    cab->rotulo(0, 106, QStringLiteral("Cliente"));
    cab->rotulo(80, 106, cliente);
    cab->linhaHorizontal(0, 124, fim);
    cab->rotulo(xCod - 60, 128, QStringLiteral("Codigo"))->terminaEm(xCod);
    cab->rotulo(xData, 128, QStringLiteral("Data"));
    cab->rotulo(xNota, 128, QStringLiteral("Nota"));
    cab->rotulo(xProd, 128, QStringLiteral("Produto"));
    cab->rotulo(xQuant - 60, 128, QStringLiteral("Quant"))->terminaEm(xQuant);
    cab->rotulo(fim - 80, 128, QStringLiteral("Valor"))->terminaEm(fim);
    cab->linhaHorizontal(0, 146, fim);

    // A row's value is quantity times unit price, e.g. Saida 2.5 and Valor 4 give 10, shown as
    // "10.00".
    const auto valor = [](const FonteDados &l) {
        return l.valor(QStringLiteral("Saida")).toDouble() * l.valor(QStringLiteral("Valor")).toDouble();
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xCod - 60, 0, QStringLiteral("Codigo"))->terminaEm(xCod);
    det->textoDados(xData, 0, QStringLiteral("Data"));
    det->textoDados(xNota, 0, QStringLiteral("NFiscal"));
    det->textoDados(xProd, 0, QStringLiteral("Nome"));
    TextoDados *q = det->textoDados(xQuant - 60, 0, QStringLiteral("Saida"));
    q->terminaEm(xQuant);
    q->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("#0.0"), v.toDouble()).trimmed(); };
    Rotulo *v = det->rotulo(fim - 80, 0);
    v->terminaEm(fim);
    // The lambda reads the row m_linhas is on when the band prints, so v shows that row's value.
    det->BeforePrint = [this, v, valor](Banda &, bool &) {
        v->texto = FormataValor(QStringLiteral("#0.00"), valor(m_linhas)).trimmed();
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(xProd, 6, QStringLiteral("Total"));
    Soma *tq = sum->soma(xQuant - 60, 6, QStringLiteral("Saida"));
    tq->terminaEm(xQuant);
    tq->mascara = QStringLiteral("#0.0");
    // This total sums the same product the rows show, while the quantity total sums Saida
    // directly.
    Soma *tv = sum->soma(fim - 80, 6, valor);
    tv->terminaEm(fim);
    tv->mascara = QStringLiteral("#0.00");
}
