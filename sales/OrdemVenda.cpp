/*
 * Reads the parts and services of the service order that a sale line "\" + number names, and
 * matches ledger rows back to them. ChaveOrdemServico gives the key that LeItensOrdem,
 * LeItensOrdens and LinhasDeOrdem all read by, so "\012" and "\12" reach the same lines.
 * LinhasDeOrdem caches each order it reads and keeps a parts cursor and a services cursor for each
 * order, handing repeated rows out in turn.
 */
#include "sales/OrdemVenda.h"

#include "core/Leitura.h"
#include "platform/Formato.h"

#include <QVariant>

bool EhLinhaOrdem(const QString &codigoLinha) { return codigoLinha.trimmed().startsWith(QLatin1Char('\\')); }

QString ChaveOrdemServico(const QString &codigoLinha)
{
    // mid(1, 14) drops the "\"; a negative or non-numeric text is kept as typed, so "\A1" keys
    // "A1".
    const QString texto = codigoLinha.trimmed().mid(1, 14).trimmed();
    bool ok = false;
    const qlonglong n = texto.toLongLong(&ok);
    return ok && n >= 0 ? QString::number(n) : texto;
}

QString ItemOrdem::nomeCompleto() const
{
    // Each description line and the name are trimmed, blank ones are dropped and the rest joined:
    // {"PAINT", " "} and "DOOR" give "PAINT DOOR"; with no description lines the name comes back
    // untrimmed.
    if (descricao.isEmpty())
        return nome;
    QStringList partes;
    for (const QString &l : descricao + QStringList{nome})
        if (!l.trimmed().isEmpty())
            partes << l.trimmed();
    return partes.join(QLatin1Char(' '));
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
    QStringList pendentes;
    // Unpriced lines (quantity 0 or less) gather until the next priced one takes them as its
    // descricao, and every line still goes into servicos. Rows A(0), B(0), C(2), D(0) give
    // C.descricao {A, B} and leave D pending.
    while (s.next()) {
        ItemOrdem sv{QString(), s.value(0).toString(), s.value(1).toDouble(), s.value(2).toDouble(), {}};
        if (sv.quantidade > 0) {
            sv.descricao = pendentes;
            pendentes.clear();
        } else {
            pendentes << sv.nome;
        }
        itens.servicos << sv;
    }
    // Trailing lines go to the last priced service, so above C.seguintes is {D}; with no priced
    // service they stay only as their own entries.
    if (!pendentes.isEmpty())
        for (qsizetype i = itens.servicos.size() - 1; i >= 0; --i)
            if (itens.servicos.at(i).quantidade > 0) {
                itens.servicos[i].seguintes = pendentes;
                break;
            }
    return true;
}

bool LeItensOrdens(const QSqlDatabase &db, const QStringList &codigos, QHash<QString, ItensOrdem> &itens, QString *erro)
{
    for (const QString &c : codigos) {
        // A code already in the hash is not read again, so one order on two sale lines is read
        // once.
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
    // mid(1) drops the first character; a text LeInteiro rejects returns not found with an empty
    // erro, unlike a database failure.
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

const ItemOrdem *LinhasDeOrdem::DaFicha(const QString &codigo, const QString &historico)
{
    // Part rows: a discount's mark, "OS: " and the sale line's code; service rows:
    // "OS:", the line's code, a blank and the service's name.
    const bool servico = codigo.trimmed() == QLatin1String("SERVICO") && historico.startsWith(QLatin1String("OS:\\"));
    qsizetype inicio = -1;
    if (servico) {
        // Position 3 is the "\" after "OS:"; in the part form, i + 4 skips "OS: " to reach it.
        inicio = 3;
    } else if (const qsizetype i = historico.indexOf(QLatin1String("OS: \\")); i >= 0) {
        inicio = i + 4;
    }
    if (inicio < 0)
        return nullptr;
    const qsizetype fim = historico.indexOf(QLatin1Char(' '), inicio);
    const QString linha = historico.mid(inicio, fim < 0 ? -1 : fim - inicio);
    const QString chave = ChaveOrdemServico(linha);
    auto it = m_ordens.find(chave);
    // A failed read is not cached: m_erro says why, and the next row of that order reads it again.
    if (it == m_ordens.end()) {
        Lida l;
        if (!LeItensOrdem(m_db, linha, l.itens, &m_erro))
            return nullptr;
        it = m_ordens.insert(chave, l);
    }
    Lida &l = *it;
    const QList<ItemOrdem> &itens = servico ? l.itens.servicos : l.itens.partes;
    qsizetype &proximo = servico ? l.servico : l.parte;
    // A part by its code, cut as the row keeps it; a service with a quantity (only those
    // were written), the one whose text the row holds first.
    const auto casa = [&](const ItemOrdem &item, bool peloTexto) {
        if (!servico)
            return item.codigo.left(14).trimmed() == codigo.trimmed();
        const QString prefixo = QStringLiteral("OS:") + linha + QLatin1Char(' ');
        return item.quantidade > 0
               && (!peloTexto || (prefixo + item.nomeCompleto()).left(39) == historico
                   || (prefixo + item.nome).left(39) == historico);
    };
    // Services get a second pass that ignores the text and takes the next priced service; parts
    // stop after one pass. An empty list returns null.
    for (const bool peloTexto : {true, false}) {
        for (qsizetype n = 0; n < itens.size(); ++n) {
            // The search starts at the cursor and wraps: with two parts of one code, the first row
            // takes index 0 (cursor 1) and the second takes index 1 (cursor back to 0).
            const qsizetype i = (proximo + n) % itens.size();
            if (casa(itens.at(i), peloTexto)) {
                proximo = (i + 1) % itens.size();
                return &itens.at(i);
            }
        }
        if (!servico)
            break;
    }
    return nullptr;
}
