/*
 * Turns costs into sale prices with a markup percent. It also reads and writes the six percentages
 * of calculo.INI in the data folder, and the company markup kept as a whole number in
 * EMPRESA.VENDA.
 */
#include "products/Precos.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"

#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

double PrecoPorMarkup(double custo, double markup)
{
    // Cost 80 under markup 25 gives 80 x 1.25 = 100.
    return custo * (markup / 100.0 + 1.0);
}

std::optional<double> MarkupComposto(double soma)
{
    // With a sum of 100 or more, no price could leave that share, and the divisor below would be
    // zero or negative.
    if (soma >= 100.0)
        return std::nullopt;
    // Sum 20 gives 100 x 20 / 80 = 25, so cost 100 is priced 125, and 20% of 125 is the 25 added.
    return 100.0 * soma / (100.0 - soma);
}

static bool numero(const QString &t)
{
    double v = 0;
    return LeValor(t, v);
}

QStringList LeCalculo()
{
    const Configuracao c(Pastas::ArquivoDados(QStringLiteral("calculo.INI")));
    QStringList l;
    for (int i = 0; i < 6; ++i) {
        const QString t = c.linha(i).trimmed();
        // Always six entries, so callers can index 0 to 5 without checking.
        l << (numero(t) ? t : QStringLiteral("0"));
    }
    return l;
}

bool GravaCalculo(const QStringList &percentuais, QString *erro)
{
    // Only the first six texts are written; a shorter list writes fewer lines.
    return Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("calculo.INI")), percentuais.mid(0, 6), erro);
}

std::optional<int> LeMarkup(const QSqlDatabase &db, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 VENDA FROM EMPRESA"), Leitura::Preparada);
    std::optional<int> r;
    if (q.exec()) {
        // No row, a null VENDA and a failed read all give nothing; only the failure fills erro.
        if (q.next() && !q.value(0).isNull())
            r = q.value(0).toInt();
    } else if (erro) {
        *erro = q.erro();
    }
    return r;
}

QString GravaMarkup(const QSqlDatabase &db, double markup)
{
    // Rounded half away from zero: 33.5 is stored as 34.
    return ExecutaGravacao(db, QStringLiteral("UPDATE EMPRESA SET VENDA = ?"), {int(std::lround(markup))});
}
