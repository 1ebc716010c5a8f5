/*
 * Reads and writes kits (KITMASTER) and their components (KITPROD), and takes kit stock out. Reads
 * report failure through erro, filled by falha with a fallback text, so callers tell a failed read
 * from an empty result by checking erro. BaixaEstoqueKit runs inside one Transacao: it reads the
 * components, then for each one writes a ledger exit through InsereLancamento and lowers ESTGERAL.
 * It commits only after every component has succeeded.
 */
#include "products/Kits.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"
#include "products/Estoque.h"

#include <QVariant>

namespace {
QString falha(const Leitura &q)
{
    // Blank driver text is replaced, so erro is never empty on failure.
    const QString t = q.erro();
    return t.isEmpty() ? QStringLiteral("Erro no banco de dados") : t;
}
}

std::optional<Kit> LeKit(const QSqlDatabase &db, const QString &codigo, QString *erro)
{
    // FIRST 1 with ORDER BY ID takes the lowest ID when a code repeats; when nothing is found, it
    // returns nothing and leaves erro untouched.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, VALOT FROM KITMASTER WHERE CODIGO = ? ORDER BY ID"),
              Leitura::Preparada);
    q.addBindValue(codigo);
    if (!q.exec()) {
        if (erro)
            *erro = falha(q);
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    return Kit{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()};
}

QList<Kit> Kits(const QSqlDatabase &db, QString *erro)
{
    QList<Kit> r;
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, VALOT FROM KITMASTER ORDER BY CODIGO, ID"));
    if (!q.exec()) {
        if (erro)
            *erro = falha(q);
        return r;
    }
    while (q.next())
        r << Kit{q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()};
    return r;
}

QString GravaKit(const QSqlDatabase &db, const Kit &kit)
{
    QString erro;
    // Existence is read first, and a failed read stops before any write; that is why erro is
    // checked apart from the result.
    const bool existe = LeKit(db, kit.codigo, &erro).has_value();
    if (!erro.isEmpty())
        return erro;
    // The update matches the code as given; only the insert cuts it to 10.
    if (existe)
        return ExecutaGravacao(db, QStringLiteral("UPDATE KITMASTER SET NOME = ?, VALOT = ? WHERE CODIGO = ?"),
                               {kit.nome.left(30), kit.valot, kit.codigo});
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (?, ?, ?)"),
                           {kit.codigo.left(10), kit.nome.left(30), kit.valot});
}

QString AlteraKit(const QSqlDatabase &db, const QString &codigo, const std::optional<QString> &nome,
                  const std::optional<double> &valot, int *linhas)
{
    ColunasAGravar colunas;
    if (nome)
        colunas.append({QStringLiteral("NOME"), nome->left(30)});
    if (valot)
        colunas.append({QStringLiteral("VALOT"), *valot});
    // Only the columns whose optional is set are written.
    return GravaColunas(db, QStringLiteral("KITMASTER"), colunas, QStringLiteral("CODIGO"), codigo, linhas);
}

QString ExcluiKit(const QSqlDatabase &db, const QString &codigo)
{
    Transacao t(db);
    // Components are deleted before the kit row, both under one Transacao that is committed only
    // when both deletes succeeded.
    QString e = ExecutaGravacao(db, QStringLiteral("DELETE FROM KITPROD WHERE CODIGO = ?"), {codigo});
    if (e.isEmpty())
        e = ExecutaGravacao(db, QStringLiteral("DELETE FROM KITMASTER WHERE CODIGO = ?"), {codigo});
    if (!e.isEmpty())
        return e;
    if (!t.commit())
        return t.erro();
    return {};
}

QList<ComponenteKit> ComponentesKit(const QSqlDatabase &db, const QString &kit, QString *erro)
{
    QList<ComponenteKit> r;
    Leitura q(db, QStringLiteral("SELECT K.ID, K.CODPROD, K.QUANT, P.NOME, P.CUSTO, P.ID FROM KITPROD K "
                                 "LEFT JOIN PRODUTOS P ON P.CODIGO = K.CODPROD WHERE K.CODIGO = ? ORDER BY K.ID"),
              Leitura::Preparada);
    q.addBindValue(kit);
    if (!q.exec()) {
        if (erro)
            *erro = falha(q);
        return r;
    }
    while (q.next()) {
        ComponenteKit c;
        c.id = q.value(0).toInt();
        c.codprod = q.value(1).toString();
        c.quant = q.value(2).toDouble();
        c.nome = q.value(3).toString();
        // A non-null P.ID means the left join found the product; an unmatched component keeps its
        // default custo.
        if (!q.value(5).isNull())
            c.custo = q.value(4).toDouble();
        r << c;
    }
    return r;
}

QString InsereComponenteKit(const QSqlDatabase &db, const QString &kit, const QString &codprod, double quant)
{
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES (?, ?, ?)"),
                           {kit, codprod, quant});
}

QString ExcluiComponenteKit(const QSqlDatabase &db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM KITPROD WHERE ID = ?"), {id});
}

QString BaixaEstoqueKit(const QSqlDatabase &db, const BaixaKit &b)
{
    Transacao t(db);
    if (!t.ativa())
        return t.erro().isEmpty() ? QStringLiteral("Erro ao iniciar a transação") : t.erro();
    QString erro;
    const QList<ComponenteKit> componentes = ComponentesKit(db, b.kit, &erro);
    if (!erro.isEmpty())
        return erro;
    for (const ComponenteKit &c : componentes) {
        // Example: 3 kits with 2 of a component per kit take out 6 of that component.
        const double saida = b.quantidade * c.quant;
        LancamentoEstoque l;
        l.codigo = c.codprod;
        l.data = b.data;
        l.historico = QStringLiteral("Kit/") + b.historico;
        // entrada is set to nullopt so ENTRADA stays empty instead of 0.
        l.entrada = std::nullopt;
        l.saida = saida;
        erro = InsereLancamento(db, l);
        if (erro.isEmpty())
            erro = ExecutaGravacao(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) - ? WHERE CODIGO = ?"),
                                   {saida, c.codprod});
        // The first failure returns before the commit, so no later component is written.
        if (!erro.isEmpty())
            return erro;
    }
    if (!t.commit())
        return t.erro().isEmpty() ? QStringLiteral("Erro ao gravar a baixa") : t.erro();
    return {};
}
