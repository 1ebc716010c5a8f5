/*
 * Reads the open titles due in a date range, each with its customer's details, into a FonteLinhas,
 * and builds the collection report over those rows. The report groups rows by CODIGO and prints
 * each title's value in figures and in words, with a total per customer. The grouping depends on
 * LeCobranca's ORDER BY starting with CODIGO; the report's field names must match the twelve
 * fields defined here.
 */
#include "finance/Cobranca.h"

#include "core/Leitura.h"
#include "core/UnitBiblioteca.h"
#include "finance/DocumentosTitulos.h"
#include "platform/Formato.h"


bool LeCobranca(QSqlDatabase db, const QDate &inicio, const QDate &fim, const QString &tipo, FonteLinhas &linhas,
                QString *erro)
{
    // These twelve names follow the SELECT's column order, and the loop below copies values by
    // that index.
    linhas.defineCampos({QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("VENCIMENTO"),
                         QStringLiteral("EMISSAO"), QStringLiteral("BAIXA"), QStringLiteral("VALOR"),
                         QStringLiteral("JUROS"), QStringLiteral("NOME"), QStringLiteral("ENDERECO"),
                         QStringLiteral("CIDADE"), QStringLiteral("ESTADO"), QStringLiteral("FAX")});
    // Of a code held twice the customer of the lowest ID, found along the code's index;
    // the open titles are read along the due date's index alone (BAIXA + 0 keeps the
    // index of every open title out of the plan).
    QString sql = QStringLiteral(
        "SELECT R.DUPLICATA, R.CODIGO, R.VENCIMENTO, R.EMISSAO, R.BAIXA, R.VALOR, R.JUROS, C.NOME, C.ENDERECO, "
        "C.CIDADE, C.ESTADO, C.FAX FROM RECARQ R "
        "LEFT JOIN CLIENTES C ON C.CODIGO = R.CODIGO "
        "AND NOT EXISTS (SELECT 1 FROM CLIENTES K WHERE K.CODIGO = C.CODIGO AND K.ID < C.ID) "
        "WHERE R.VENCIMENTO BETWEEN ? AND ? AND R.BAIXA + 0 IS NULL");
    if (!tipo.isEmpty())
        sql += QStringLiteral(" AND R.DUPLICATA LIKE CAST(? AS VARCHAR(2))");
    // ID breaks ties between titles of the same customer due on the same day.
    sql += QStringLiteral(" ORDER BY R.CODIGO, R.VENCIMENTO, R.ID");
    Leitura q(db, sql);
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (!tipo.isEmpty())
        q.addBindValue(tipo.left(1) + QLatin1Char('%'));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < 12; ++i)
            l << (i >= 7 && q.value(i).isNull() ? QVariant(QString()) : q.value(i));
        // A NULL VALOR becomes 0.0, so the figures, the words and the group total always get a
        // number.
        l[5] = q.value(5).isNull() ? 0.0 : q.value(5).toDouble();
        linhas.adiciona(l);
    }
    return true;
}

TFormRelCobQui::TFormRelCobQui(const FonteLinhas &linhas, const TextosEmpresa &empresa) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Contas a Receber / Titulos Vencido");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double largura = QuickRep1.larguraUtil();
    const double xDup = 8, xEmi = 150, xVen = 240, fimValor = 420;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 112);
    cab->rotulo(0, 0, QStringLiteral("Contas a Receber / Titulos Vencido"))->fonte =
        QFont(QStringLiteral("Arial"), 10, QFont::Bold);
    cab->dadosSistema(largura - 90, 0, DadosSistema::Pagina, QStringLiteral("Pagina "));
    CabecalhoEmpresa::Posicoes pos;
    pos.y = 22;
    pos.xRotuloEstado = 420;
    pos.xEstado = 470;
    CabecalhoEmpresa(cab, pos).Preenche(empresa);
    cab->rotulo(0, 88, QStringLiteral("DATA"));
    cab->dadosSistema(90, 88, DadosSistema::DataHora);
    cab->linhaHorizontal(0, 108, largura);

    QFont nove(QStringLiteral("Arial"), 9);
    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 92);
    // A new group header and footer start whenever CODIGO changes between consecutive rows.
    grupo->quebraPor(QStringLiteral("CODIGO"));
    grupo->moldura.todas();
    // Each label is placed at x, and its data starts 70 units to the right on the same line.
    auto linha = [&](double x, double y, const QString &rotulo, const char *campo) {
        grupo->rotulo(x, y, rotulo)->fonte = nove;
        grupo->textoDados(x + 70, y, QString::fromLatin1(campo))->fonte = nove;
    };
    linha(8, 4, QStringLiteral("Cliente"), "NOME");
    linha(8, 20, QStringLiteral("Endereço"), "ENDERECO");
    linha(420, 20, QStringLiteral("Estado"), "ESTADO");
    linha(8, 36, QStringLiteral("Cidade"), "CIDADE");
    linha(8, 52, QStringLiteral("Fone"), "FAX");
    grupo->rotulo(xDup, 72, QStringLiteral("Titulo"))->fonte = nove;
    grupo->rotulo(xEmi, 72, QStringLiteral("Emissao"))->fonte = nove;
    grupo->rotulo(xVen, 72, QStringLiteral("Vencimento"))->fonte = nove;
    Rotulo *cv = grupo->rotulo(fimValor - 60, 72, QStringLiteral("Valor"));
    cv->fonte = nove;
    cv->terminaEm(fimValor);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 34);
    det->moldura.esquerda = det->moldura.direita = true;
    for (auto [x, campo] : {std::pair{xDup, "DUPLICATA"}, std::pair{xEmi, "EMISSAO"}, std::pair{xVen, "VENCIMENTO"}})
        det->textoDados(x, 2, QString::fromLatin1(campo))->fonte = nove;
    TextoDados *valor = det->textoDados(fimValor - 100, 2, QStringLiteral("VALOR"));
    valor->fonte = nove;
    valor->terminaEm(fimValor);
    // The value is formatted with "#0.00" and right-aligned in 12 characters, ending at fimValor.
    valor->formata = [](const QVariant &v) { return FormataNumeroDireita(QStringLiteral("#0.00"), 12, v.toDouble()); };
    // A second line in the same band repeats VALOR in words, in parentheses.
    TextoDados *palavras = det->textoDados(fimValor - 100, 18, QStringLiteral("VALOR"));
    palavras->fonte = nove;
    palavras->formata = [](const QVariant &v) { return QStringLiteral("(") + ValorEmPalavras(v.toDouble()) + QStringLiteral(")"); };

    // The group footer sums VALOR over one customer's titles and uses the same format as the
    // detail line.
    Banda *total = grupo->adicionaRodape(24);
    total->linhaHorizontal(0, 1, largura);
    total->rotulo(xDup, 5, QStringLiteral("TOTAL "))->fonte = QFont(QStringLiteral("Arial"), 10);
    Soma *s = total->soma(fimValor - 100, 5, QStringLiteral("VALOR"));
    s->fonte = nove;
    s->terminaEm(fimValor);
    s->formata = [](double v) { return FormataNumeroDireita(QStringLiteral("#0.00"), 12, v); };
}
