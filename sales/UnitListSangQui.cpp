/*
 * LeSangrias joins two sources in memory. The local CONTDATA gives each session number's first
 * date, and the shared SANGRIA gives the movements, each row dated through its session number.
 * TFormListSangQui lays out six columns on the shared heading and detail bands, with separate
 * right-aligned withdrawal and reinforcement columns totalled at the end.
 */
#include "sales/UnitListSangQui.h"

#include "core/Leitura.h"
#include "platform/Formato.h"
#include "sales/ListagemCaixas.h"

#include <QHash>

bool LeSangrias(const QSqlDatabase &db, const QSqlDatabase &local, int primeiro, int ultimo, FonteLinhas &linhas,
                QString *erro)
{
    linhas.defineCampos({QStringLiteral("CAIXA"), QStringLiteral("DATA"), QStringLiteral("TERMINAL"),
                         QStringLiteral("HISTORICO"), QStringLiteral("SANGRIA"), QStringLiteral("REFORCO")});
    QHash<int, QDate> datas;
    // A failed local read is not an error: the movements are still listed, just without dates.
    Leitura d(local, QStringLiteral("SELECT CAIXA, DATA FROM CONTDATA WHERE CAIXA BETWEEN ? AND ? ORDER BY CAIXA, ID"));
    d.addBindValue(primeiro);
    d.addBindValue(ultimo);
    // Rows come ordered by CAIXA then ID, so only each number's first date, the one with the
    // lowest ID, is kept.
    if (d.exec())
        while (d.next())
            if (!datas.contains(d.value(0).toInt()))
                datas.insert(d.value(0).toInt(), d.value(1).toDate());
    Leitura q(db, QStringLiteral("SELECT CAIXA, TERMINAL, DC, HISTORICO, VALOR FROM SANGRIA WHERE CAIXA BETWEEN ? AND ? "
                                 "ORDER BY ID"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // A null double, so the column a movement does not use stays empty instead of showing zero.
    const QVariant nulo(QMetaType(QMetaType::Double));
    while (q.next()) {
        // DC "1" marks a withdrawal; any other value, empty included, counts as a reinforcement.
        // For example, DC "1" with value 50 gives SANGRIA 50 and an empty REFORCO.
        const bool sangria = q.value(2).toString() == QLatin1String("1");
        // A number with no local session yields an invalid date, and DATA is left null.
        const QDate dia = datas.value(q.value(0).toInt());
        linhas.adiciona({q.value(0), dia.isValid() ? QVariant(dia) : QVariant(), q.value(1), q.value(3),
                         sangria ? QVariant(q.value(4).toDouble()) : nulo,
                         sangria ? nulo : QVariant(q.value(4).toDouble())});
    }
    return true;
}

TFormListSangQui::TFormListSangQui(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo)
    : m_linhas(linhas)
{
    ListagemCaixas::Prepara(QuickRep1, QStringLiteral("Listagem de Sangrias e Reforço de Caixa"), &m_linhas);
    // The reinforcement column ends at the right edge of the usable width.
    const double fim = QuickRep1.larguraUtil();
    const double xCaixa = 0, xData = 60, xTerm = 130, xHist = 200, xSang = 560;
    ListagemCaixas::Cabecalho(QuickRep1, primeiro, ultimo,
                              {{xCaixa, QStringLiteral("CAIXA")},
                               {xData, QStringLiteral("DATA")},
                               {xTerm, QStringLiteral("TERMINAL")},
                               {xHist, QStringLiteral("HISTORICO")},
                               {xSang - 80, QStringLiteral("SANGRIA"), xSang},
                               {fim - 80, QStringLiteral("REFORÇO"), fim}});

    // Null values print as nothing, so each row shows only the column it uses.
    const auto dinheiro = [](const QVariant &v) {
        return v.isNull() ? QString() : FormataValor(QStringLiteral("0.00"), v.toDouble());
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xCaixa, 0, QStringLiteral("CAIXA"));
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xTerm, 0, QStringLiteral("TERMINAL"));
    det->textoDados(xHist, 0, QStringLiteral("HISTORICO"));
    TextoDados *s = det->textoDados(xSang - 80, 0, QStringLiteral("SANGRIA"));
    s->terminaEm(xSang);
    s->formata = dinheiro;
    TextoDados *r = det->textoDados(fim - 80, 0, QStringLiteral("REFORCO"));
    r->terminaEm(fim);
    r->formata = dinheiro;

    // Both totals are aligned with their columns.
    ListagemCaixas::Soma(QuickRep1, {{xSang - 80, QStringLiteral("SANGRIA"), xSang}, {fim - 80, QStringLiteral("REFORCO"), fim}});
}
