/*
 * LeAberturas fills a row source from the local CONTDATA table, and TFormListAberQui builds a
 * listing over its own copy of those rows. The shared ListagemCaixas helpers set up the page, the
 * heading with the range and column titles, and the total band. The detail band in between prints
 * date, session and opening value, with the value right-aligned in the same span as its heading
 * and total.
 */
#include "sales/UnitListAberQui.h"

#include "core/Leitura.h"
#include "platform/Formato.h"
#include "sales/ListagemCaixas.h"

bool LeAberturas(const QSqlDatabase &local, int primeiro, int ultimo, FonteLinhas &linhas, QString *erro)
{
    // The fields are defined before the query, so even a failed read leaves the column names set.
    linhas.defineCampos({QStringLiteral("DATA"), QStringLiteral("CAIXA"), QStringLiteral("ABERTURA")});
    // BETWEEN includes both ends; a range given backwards returns no rows.
    Leitura q(local, QStringLiteral("SELECT DATA, CAIXA, ABERTURA FROM CONTDATA WHERE CAIXA BETWEEN ? AND ? "
                                    "ORDER BY CAIXA, ID"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    // The message is copied only when the caller passed a place for it.
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next())
        linhas.adiciona({q.value(0), q.value(1), q.value(2)});
    return true;
}

// The report's data points at this member copy, so it does not depend on the caller's rows staying
// alive.
TFormListAberQui::TFormListAberQui(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo)
    : m_linhas(linhas)
{
    ListagemCaixas::Prepara(QuickRep1, QStringLiteral("Listagem de Valores Abertura do Caixa"), &m_linhas);
    // The value column ends at 300 and starts 80 before it, in the heading, the detail and the
    // total alike.
    const double xData = 0, xCaixa = 100, xValor = 300;
    ListagemCaixas::Cabecalho(QuickRep1, primeiro, ultimo,
                              {{xData, QStringLiteral("DATA")},
                               {xCaixa, QStringLiteral("CAIXA")},
                               {xValor - 80, QStringLiteral("VALOR"), xValor}});

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xCaixa, 0, QStringLiteral("CAIXA"));
    TextoDados *v = det->textoDados(xValor - 80, 0, QStringLiteral("ABERTURA"));
    v->terminaEm(xValor);
    v->formata = [](const QVariant &x) {
        bool ok = false;
        const double d = x.toDouble(&ok);
        // An opening value that does not convert to a number prints as "0,00" rather than blank.
        return ok ? FormataValor(QStringLiteral("0.00"), d) : QStringLiteral("0,00");
    };

    ListagemCaixas::Soma(QuickRep1, {{xValor - 80, QStringLiteral("ABERTURA"), xValor}});
}
