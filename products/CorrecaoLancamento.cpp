/*
 * Reads one code's ESTFIC rows for a period, writes a corrected row and, when its earlier
 * quantities were remembered, moves the product's ESTGERAL by the difference inside the same
 * transaction, or deletes a row. Both writes go through DuasVezesSeConflito. The master check
 * looks at every user that ConfereUsuarios matches.
 */
#include "products/CorrecaoLancamento.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"
#include "core/UnSenha.h"


#include <functional>

bool MasterConfere(TDataSet &usuarios, const QString &nome, const QString &senha, QString *erro)
{
    const QList<UsuarioConferido> achados = ConfereUsuarios(usuarios, nome, senha, erro);
    // Several users may match the name and password; the first whose MASTER is "S" (spaces and
    // case ignored) passes. No match, or a failed check, gives false.
    for (const UsuarioConferido &u : achados)
        if (u.master.trimmed().toUpper() == QLatin1String("S"))
            return true;
    return false;
}

QList<LancamentoCorrigido> LancamentosDoPeriodo(const QSqlDatabase &db, const QString &codigo, const QDate &inicio,
                                                const QDate &fim, QString *erro)
{
    QList<LancamentoCorrigido> r;
    Leitura q(db, QStringLiteral("SELECT ID, CODIGO, DATA, CCUSTO, HISTORICO, ENTRADA, SAIDA FROM ESTFIC "
                                 "WHERE CODIGO = ? AND DATA >= ? AND DATA <= ? ORDER BY ID"));
    q.addBindValue(codigo);
    q.addBindValue(inicio);
    q.addBindValue(fim);
    // A failed read returns an empty list and fills erro only when it is given, so an empty period
    // is told apart from a failure only through erro.
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return r;
    }
    while (q.next()) {
        LancamentoCorrigido l;
        l.id = q.value(0).toInt();
        l.codigo = q.value(1).toString();
        l.data = q.value(2).toDate();
        l.ccusto = q.value(3);
        l.historico = q.value(4).toString();
        // A NULL ENTRADA or SAIDA stays an empty optional, not 0, so the row can be shown blank
        // and written back as NULL.
        if (!q.value(5).isNull())
            l.entrada = q.value(5).toDouble();
        if (!q.value(6).isNull())
            l.saida = q.value(6).toDouble();
        r << l;
    }
    return r;
}

namespace {

QString gravaCorrecao(const QSqlDatabase &db, const LancamentoCorrigido &l,
                      const std::optional<QuantidadesLembradas> &lembradas)
{
    const auto quantidade = [](const std::optional<double> &v) {
        // A present quantity goes through EmMilesimos; an absent one is a NULL typed as Double.
        return v ? EmMilesimos(*v) : QVariant(QMetaType(QMetaType::Double));
    };
    // One guard for both updates, so the row and the ESTGERAL shift are committed together; any
    // early return never reaches commit.
    Transacao t(db);
    QString e = ExecutaGravacao(db, QStringLiteral("UPDATE ESTFIC SET DATA = ?, HISTORICO = ?, ENTRADA = ?, SAIDA = ? WHERE ID = ?"),
                                {OuNulo(l.data.isValid() ? QVariant(l.data) : QVariant(), QMetaType::QDate),
                                 l.historico.left(65), quantidade(l.entrada), quantidade(l.saida), l.id});
    if (e.isEmpty() && lembradas) {
        // Takes back the old movement and applies the new one, e.g. remembered entry 10, exit 0,
        // new entry 7, exit 0: -10 + 0 + 7 - 0 = -3. The product is found through the row's own
        // CODIGO, which the update above leaves as it was.
        const double ajuste = -lembradas->entrada + lembradas->saida + l.entrada.value_or(0) - l.saida.value_or(0);
        e = ExecutaGravacao(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = ESTGERAL + ? "
                                               "WHERE CODIGO = (SELECT CODIGO FROM ESTFIC WHERE ID = ?)"),
                            {ajuste, l.id});
    }
    if (!e.isEmpty())
        return e;
    if (!t.commit())
        return t.erro().isEmpty() ? QStringLiteral("Erro ao gravar a correção") : t.erro();
    return {};
}

}

QString ConfirmaCorrecao(const QSqlDatabase &db, const LancamentoCorrigido &l,
                         const std::optional<QuantidadesLembradas> &lembradas)
{
    // Each run of the lambda opens a new Transacao, so a repeated attempt redoes both updates from
    // the start.
    return DuasVezesSeConflito(db, [&] { return gravaCorrecao(db, l, lembradas); });
}

QString ExcluiLancamentoEstoque(const QSqlDatabase &db, int id)
{
    return DuasVezesSeConflito(db, [&] { return ExecutaGravacao(db, QStringLiteral("DELETE FROM ESTFIC WHERE ID = ?"), {id}); });
}
