#include "sales/OrdemVenda.h"

#include "core/Leitura.h"
#include "platform/Formato.h"

#include <QVariant>

bool EhLinhaOrdem(const QString &codigoLinha) { return codigoLinha.trimmed().startsWith(QLatin1Char('\\')); }

QString ChaveOrdemServico(const QString &codigoLinha)
{
    const QString texto = codigoLinha.trimmed().mid(1, 14).trimmed();
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    return ok && n >= 0 ? QString::number(n) : texto;
}

double ItensOrdem::total() const
{
    double t = 0;
    for (const ItemOrdem &i : partes)
        t += i.quantidade * i.valor;
    for (const ItemOrdem &i : servicos)
        t += i.quantidade * i.valor;
    return t;
}

static bool falha(const Leitura &q, QString *erro)
{
    if (erro)
        *erro = q.erro();
    return false;
}

// Read-only reads, prepared once: the sale screen runs them on every "\\" code.
bool LeItensOrdem(const QSqlDatabase &db, const QString &codigoLinha, ItensOrdem &itens, QString *erro)
{
    itens = {};
    const QString chave = ChaveOrdemServico(codigoLinha);
    Leitura p(db,
              QStringLiteral("SELECT O.CODPROD, SUBSTRING(P.NOME FROM 1 FOR 30), O.QUANT, O.VALOR FROM ORDARQPROD O "
                             "LEFT JOIN PRODUTOS P ON P.CODIGO = O.CODPROD WHERE O.CODIGO = ? ORDER BY O.ID"),
              Leitura::Preparada);
    p.addBindValue(chave);
    if (!p.exec())
        return falha(p, erro);
    while (p.next())
        itens.partes << ItemOrdem{p.value(0).toString(), p.value(1).toString(), p.value(2).toDouble(),
                                  p.value(3).toDouble()};
    Leitura s(db, QStringLiteral("SELECT NOME, QUANT, VALOR FROM ORDARQSERV WHERE CODIGO = ? ORDER BY ID"),
              Leitura::Preparada);
    s.addBindValue(chave);
    if (!s.exec())
        return falha(s, erro);
    while (s.next())
        itens.servicos << ItemOrdem{QString(), s.value(0).toString(), s.value(1).toDouble(), s.value(2).toDouble()};
    return true;
}

bool LeItensOrdens(const QSqlDatabase &db, const QStringList &codigos, QHash<QString, ItensOrdem> &itens, QString *erro)
{
    for (const QString &c : codigos) {
        if (!EhLinhaOrdem(c) || itens.contains(c))
            continue;
        ItensOrdem i;
        if (!LeItensOrdem(db, c, i, erro))
            return false;
        itens.insert(c, i);
    }
    return true;
}

OrdemLocalizada LocalizaOrdemServico(const QSqlDatabase &db, const QString &codigoCampo)
{
    OrdemLocalizada r;
    const QString texto = codigoCampo.trimmed().mid(1).trimmed();
    int numero = 0;
    if (!LeInteiro(texto, numero))
        return r;
    Leitura q(db, QStringLiteral("SELECT FIRST 1 1 FROM ORDSERVICO WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(numero);
    if (!q.exec()) {
        r.erro = q.erro();
        return r;
    }
    r.achada = q.next();
    if (r.achada)
        r.codigoLinha = QLatin1Char('\\') + QString::number(numero);
    return r;
}
