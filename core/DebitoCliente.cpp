/*
 * Builds the lines of the open-titles report for one customer code, ready to show or print 130
 * columns wide. The heading, rule and column titles come first. Each RECARQ row with no BAIXA
 * becomes one line, and its VALOR and JUROS are added to running sums. A closing rule and one line
 * with both sums end the list. When the query fails the list still has its heading and a zero
 * total line.
 */
#include "core/DebitoCliente.h"

#include "core/Leitura.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

#include <QVariant>

QStringList LinhasDebitoCliente(QSqlDatabase db, int codigo, const QDate &hoje, const DadosEmpresa &empresa)
{
    QStringList l;
    const QString regua = RepeteTexto(QStringLiteral("-"), 130);
    l << QStringLiteral("Contas a Receber - Relatorio de Titulos por Cliente") << QStringLiteral("Data.:") + TextoData(hoje)
      << QStringLiteral("Empresa:") + empresa.empresa << regua
      << CompletaTexto(QStringLiteral("Duplicata"), 12) + CompletaTexto(QStringLiteral("Codigo"), 8) +
             CompletaTexto(QStringLiteral("Cliente"), 40) + CompletaTexto(QStringLiteral("Emissao"), 11) +
             CompletaTexto(QStringLiteral("Vencimento"), 11) + CompletaTexto(QStringLiteral("Baixa"), 11) +
             CompletaTexto(QStringLiteral("Valor"), 14) + CompletaTexto(QStringLiteral("Juros"), 14) +
             CompletaTexto(QStringLiteral("Tipo"), 10)
      << regua;
    // Running sums for the total line; they stay 0 when no row matches.
    double valor = 0, juros = 0;
    // Open titles only, so the settlement column stays blank.
    Leitura q(db, QStringLiteral("SELECT DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, JUROS, TIPO, BANCO "
                                 "FROM RECARQ WHERE CODIGO = ? AND BAIXA IS NULL ORDER BY CODIGO, ID"));
    q.addBindValue(codigo);
    if (q.exec())
        while (q.next()) {
            // The six-place code mask plus two spaces fills the 8-wide Codigo column, so values
            // start at column 12+8+40+11+11+11 = 93, under the Valor title.
            l << CompletaTexto(q.value(0).toString(), 12) + FormataValor(QStringLiteral("000000"), q.value(1).toInt()) +
                     QStringLiteral("  ") + CompletaTexto(q.value(2).toString(), 40) +
                     CompletaTexto(TextoData(q.value(3).toDate()), 11) +
                     CompletaTexto(TextoData(q.value(4).toDate()), 11) + CompletaTexto(QString(), 11) +
                     FormataNumeroDireita(QStringLiteral("0.00"), 13, q.value(5).toDouble()) + QLatin1Char(' ') +
                     FormataNumeroDireita(QStringLiteral("0.00"), 13, q.value(6).toDouble()) + QLatin1Char(' ') +
                     FormataValor(QStringLiteral("000"), q.value(7).toInt()) + QLatin1Char(' ') + q.value(8).toString();
            valor += q.value(5).toDouble();
            juros += q.value(6).toDouble();
        }
    // The 93 blanks put the two sums under the Valor and Juros columns of the rows above.
    l << regua
      << RepeteTexto(QStringLiteral(" "), 93) + FormataNumeroDireita(QStringLiteral("0.00"), 13, valor) +
             QLatin1Char(' ') + FormataNumeroDireita(QStringLiteral("0.00"), 13, juros) + QLatin1Char(' ');
    return l;
}
