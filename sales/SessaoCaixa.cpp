/*
 * Keeps the terminal's cash session in two datasets. CONTCAIXA's first row holds the open session
 * in CAIXA (0 when closed) and the last number handed out in NUMEDADOR, and CONTDATA holds one row
 * per session. Each public step reads the state through LeEstadoCaixa, makes sure the datasets it
 * writes are open, checks the state against the step and writes CAIXA through gravaContCaixa.
 * Outcomes come back as a ResultadoCaixa instead of messages, so the caller chooses the wording.
 */
#include "sales/SessaoCaixa.h"

#include "core/Gravacao.h"
#include "core/UnitTabela.h"


// An already active dataset is not opened again. On failure the dataset's error text goes to erro,
// and the caller turns it into a Falha.
static bool abre(TDataSet &ds, QString &erro)
{
    if (ds.Active() || ds.Open())
        return true;
    erro = ds.LastError();
    return false;
}

static ResultadoCaixa falha(const QString &erro, int caixa = 0) { return {DesfechoCaixa::Falha, erro, caixa}; }

EstadoCaixa LeEstadoCaixa(TTabela &t)
{
    QString erro;
    // If either dataset fails to open, a default EstadoCaixa comes back and the error text is
    // dropped. That is why AbreCaixa and FechaCaixa open the datasets again themselves to get the
    // text.
    if (!abre(t.TabContCaixa, erro) || !abre(t.TabContData, erro))
        return {};
    // The steps below write through the datasets: they see what the read sees.
    t.TabContCaixa.Refresh();
    t.TabContCaixa.First();
    t.TabContData.Refresh();
    const EstadoCaixa e = LeEstadoCaixa(t.TabContCaixa.Connection());
    // Moves TabContData to the open session's row; with the register closed its position is left
    // where it was.
    if (e.caixa != 0)
        t.TabContData.Locate(QStringLiteral("CAIXA"), e.caixa);
    return e;
}

// Writes CAIXA (and NUMEDADOR when given) on the terminal's single row; an empty
// table gets the row now.
static bool gravaContCaixa(TTabela &t, int caixa, int numedador, QString &erro)
{
    TDataSet &c = t.TabContCaixa;
    // Always edits the first row, so CONTCAIXA is worked as one row per terminal.
    c.First();
    if (!c.Edit()) {
        erro = c.LastError();
        return false;
    }
    c.FieldByName(QStringLiteral("CAIXA")).SetValue(caixa);
    // A negative numedador leaves NUMEDADOR untouched, as closing and re-opening do; only opening
    // moves it forward.
    if (numedador >= 0)
        c.FieldByName(QStringLiteral("NUMEDADOR")).SetValue(numedador);
    if (!c.Post()) {
        erro = c.LastError();
        // Cancel drops the failed edit so the dataset is not left in edit state for the next step.
        c.Cancel();
        return false;
    }
    return true;
}

ResultadoCaixa AbreCaixa(TTabela &t, const QDate &data, double abertura, const QString &operador)
{
    const EstadoCaixa e = LeEstadoCaixa(t);
    QString erro;
    if (!abre(t.TabContCaixa, erro) || !abre(t.TabContData, erro))
        return falha(erro);
    if (e.caixa != 0)
        return {DesfechoCaixa::JaAberto, {}, e.caixa};
    // Example: NUMEDADOR 41 gives session 42, written to both CAIXA and NUMEDADOR before the
    // CONTDATA row exists. If the insert or post below fails, CONTCAIXA already shows 42 as open,
    // and the result carries 42.
    const int novo = e.numedador + 1;
    if (!gravaContCaixa(t, novo, novo, erro))
        return falha(erro);
    TDataSet &d = t.TabContData;
    if (!d.Insert())
        return falha(d.LastError(), novo);
    d.FieldByName(QStringLiteral("CAIXA")).SetValue(novo);
    d.FieldByName(QStringLiteral("DATA")).SetValue(data);
    d.FieldByName(QStringLiteral("ABERTURA")).SetValue(abertura);
    d.FieldByName(QStringLiteral("OPERADOR")).SetValue(operador);
    if (!d.Post()) {
        const QString texto = d.LastError();
        d.Cancel();
        return falha(texto, novo);
    }
    return {DesfechoCaixa::Feito, {}, novo};
}

ResultadoCaixa FechaCaixa(TTabela &t, QSqlDatabase local, const QString &mensagem1, const QString &mensagem2)
{
    const EstadoCaixa e = LeEstadoCaixa(t);
    QString erro;
    if (!abre(t.TabContCaixa, erro) || !abre(t.TabContData, erro))
        return falha(erro);
    // A closed register writes nothing and reports JaFechado.
    if (e.caixa == 0)
        return {DesfechoCaixa::JaFechado, {}, 0};
    // The columns are as wide as the fields: a longer message is refused, never cut.
    if (const QString e2 = ExecutaGravacao(local, QStringLiteral("UPDATE CONTDATA SET MENSAGEM1 = ?, MENSAGEM2 = ? "
                                                                  "WHERE CAIXA = ?"),
                                           {mensagem1, mensagem2, e.caixa});
        !e2.isEmpty())
        return falha(e2, e.caixa);
    // CAIXA becomes 0 only after the messages are stored, so a failed message write leaves the
    // session open. The messages go through SQL rather than TabContData, which is why TabContData
    // is refreshed afterwards.
    if (!gravaContCaixa(t, 0, -1, erro))
        return falha(erro, e.caixa);
    t.TabContData.Refresh();
    return {DesfechoCaixa::Feito, {}, 0};
}

ResultadoCaixa ReabreCaixa(TTabela &t, const QString &numero)
{
    const EstadoCaixa e = LeEstadoCaixa(t);
    QString erro;
    if (!abre(t.TabContCaixa, erro))
        return falha(erro);
    if (e.caixa != 0)
        return {DesfechoCaixa::JaAberto, {}, e.caixa};
    bool ok = false;
    // Example with NUMEDADOR 12: " 7 " re-opens 7, "abc" reads 0 and keeps the register closed
    // with Feito, and 13 or -1 gives NumeroInvalido.
    int n = numero.trimmed().toInt(&ok);
    if (!ok)
        n = 0;
    if (n < 0 || n > e.numedador)
        return {DesfechoCaixa::NumeroInvalido, {}, 0};
    if (!gravaContCaixa(t, n, -1, erro))
        return falha(erro);
    return {DesfechoCaixa::Feito, {}, n};
}
