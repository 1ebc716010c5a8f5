#include "sales/GravaPrazo.h"

#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Runs one statement with its values bound; empty on success, else the reason.
QString executa(QSqlDatabase db, const QString &sql, const QVariantList &valores)
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return q.lastError().text();
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return q.lastError().text();
    return {};
}

bool geraId(QSqlDatabase db, const QString &sql, qint64 &valor, QString &erro)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next()) {
        erro = q.lastError().text();
        return false;
    }
    valor = q.value(0).toLongLong();
    return true;
}

QVariant mil(double v) { return Arredonda(v, 3); }
QVariant reais(qint64 centavos) { return DeCentavos(centavos); }
QString hora()
{
    const QDateTime agora = Relogio::Agora();
    return TextoData(agora.date()) + QLatin1Char(' ') + TextoHora(agora.time());
}

// A product code that reads as a whole number keeps six digits.
QString codigoProduto(const QString &texto)
{
    const QString t = texto.trimmed();
    int n = 0;
    if (LeInteiro(t, n))
        return FormataValor(QStringLiteral("000000"), n);
    return t;
}

struct Gravacao {
    QSqlDatabase db;
    const VendaPrazo &v;
    const ClientePrazo &cli;
    qint64 nota;
    QString marca;
    int vendedor;
    int clienteCampo;
    QString erro;

    bool estfic(const QString &codigo, const QString &historico, double entrada, double saida, const QVariant &valor)
    {
        erro = executa(db,
                       QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, "
                                      "VALOR, CLIENTE, CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {codigo.left(14), v.data, historico, mil(entrada), mil(saida), nota, vendedor,
                        valor.isNull() ? QVariant() : mil(valor.toDouble()), clienteCampo, v.caixa, v.terminal});
        return erro.isEmpty();
    }

    bool ordemServico(const QString &codigoLinha)
    {
        const QString ordem = codigoLinha.mid(1, 14);
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT CODPROD, QUANT, VALOR FROM ORDARQPROD WHERE CODIGO = ? ORDER BY ID"));
        q.addBindValue(ordem);
        if (!q.exec()) {
            erro = q.lastError().text();
            return false;
        }
        QList<QVariantList> partes;
        while (q.next())
            partes << QVariantList{q.value(0), q.value(1), q.value(2)};
        for (const auto &p : partes)
            if (!estfic(p[0].toString(), (marca + QStringLiteral("OS: ") + codigoLinha).left(39), 0, p[1].toDouble(),
                        p[2]))
                return false;
        q.prepare(QStringLiteral("SELECT NOME, QUANT, VALOR FROM ORDARQSERV WHERE CODIGO = ? ORDER BY ID"));
        q.addBindValue(ordem);
        if (!q.exec()) {
            erro = q.lastError().text();
            return false;
        }
        QList<QVariantList> servicos;
        while (q.next())
            if (q.value(1).toDouble() > 0)
                servicos << QVariantList{q.value(0), q.value(1), q.value(2)};
        for (const auto &s : servicos)
            if (!estfic(QStringLiteral("SERVICO"),
                        (QStringLiteral("OS:") + codigoLinha + QLatin1Char(' ') + s[0].toString()).left(39), 0,
                        s[1].toDouble(), s[2]))
                return false;
        return true;
    }

    bool itens()
    {
        for (const ItemPrazo &i : v.itens) {
            const QString codigo = i.codigo.trimmed();
            if (codigo.startsWith(QLatin1Char('\\')) && !ordemServico(codigo))
                return false;
            if (codigo.startsWith(QLatin1String("DEV#"))) {
                const QString hist = (QStringLiteral("DEV#") + marca + QStringLiteral("Cli:") +
                                      QString::number(cli.codigo) + QStringLiteral(" Devolucao de Mercadorio "))
                                         .left(39);
                if (!estfic(codigoProduto(codigo.mid(4)), hist, i.quantidade, 0, i.valor))
                    return false;
            } else {
                const QString hist = (marca + QStringLiteral("Cli: ") + QString::number(cli.codigo) +
                                      QStringLiteral("   Valor: ") + TextoNumero(i.valor))
                                         .left(39);
                if (!estfic(codigo, hist, 0, i.quantidade, i.valor))
                    return false;
            }
        }
        return true;
    }

    bool titulo(const QString &codigoForma, const QDate &vencimento, bool baixa, qint64 valor)
    {
        qint64 n = 0;
        if (!geraId(db, QStringLiteral("SELECT GEN_ID(Recarq,1) AS teste FROM GeraID"), n, erro))
            return false;
        erro = executa(db,
                       QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                      "VENDEDOR, VALOR, TERMINAL, CAIXA, NFISCAL) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {codigoForma + QLatin1Char('.') + FormataValor(QStringLiteral("000000000"), double(n)), hora(),
                        cli.codigo, cli.nome, v.data, vencimento, baixa ? QVariant(v.data) : QVariant(QMetaType(QMetaType::QDate)),
                        vendedor, reais(valor), v.terminal, v.caixa, nota});
        return erro.isEmpty();
    }

    bool baixaNaHora(const QString &codigoTipo)
    {
        int cd = 0;
        if (!LeInteiro(codigoTipo, cd))
            return false;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT BX FROM FORMAPAGA WHERE CD = ?"));
        q.addBindValue(cd);
        return q.exec() && q.next() && q.value(0).toString().trimmed() == QLatin1String("S");
    }
};

QString insereCheques(QSqlDatabase db, const VendaPrazo &v, int vendedor)
{
    for (const ChequePrazo &c : v.cheques) {
        const QString e = executa(db,
                                  QStringLiteral("INSERT INTO CHEQUES (BANCO, CONTA, CHEQUE, FATURA, CODCLI, NOMEEMITENTE, "
                                                 "VENCIMENTO, VALOR, EMISSAO, VENDEDOR, TERMINAL, CAIXA) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {c.banco, c.conta, c.cheque, c.fatura,
                                   c.codCli.isNull() ? QVariant(QMetaType(QMetaType::Int)) : c.codCli,
                                   c.nomeEmitente, c.vencimento, reais(c.valor), v.data, vendedor, v.terminal, v.caixa});
        if (!e.isEmpty())
            return e;
    }
    return {};
}

int vendedorDe(const VendaPrazo &v) { return LeInteiroOu(v.vendedor.trimmed(), 1); }

} // namespace

QString RotuloVendaPrazo(int caixa, int contador)
{
    return QStringLiteral("Cx:") + FormataValor(QStringLiteral("#00"), caixa) + QStringLiteral(" Num:") +
           FormataValor(QStringLiteral("#0000"), contador);
}

ClientePrazo LocalizaClientePrazo(QSqlDatabase db, const QString &codigoTexto)
{
    ClientePrazo c;
    QString t = codigoTexto.trimmed();
    int codigo = 0;
    if (t.isEmpty() || (LeInteiro(t, codigo) && codigo == 0))
        codigo = 1;
    else if (!LeInteiro(t, codigo))
        return c;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT FIRST 1 CODIGO, NOME, BLOQUEADO FROM CLIENTES WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    if (q.exec() && q.next()) {
        c.existe = true;
        c.codigo = q.value(0).toInt();
        c.nome = q.value(1).toString();
        c.bloqueado = q.value(2).toString().trimmed();
    }
    return c;
}

ResultadoPrazo GravaVendaPrazo(QSqlDatabase principal, QSqlDatabase cheques, const VendaPrazo &venda)
{
    ResultadoPrazo r;
    r.cliente = LocalizaClientePrazo(principal, venda.codigoCliente);

    // The counter is drawn outside the transactions: generators never go back.
    qint64 contador = 0;
    if (!geraId(principal, QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) AS teste FROM GeraID"), contador, r.erro))
        return r;
    if (contador > 100000) {
        QSqlQuery q(principal);
        if (!q.exec(QStringLiteral("SET GENERATOR TIPBAIXA TO 0"))) {
            r.erro = q.lastError().text();
            return r;
        }
    }
    r.contador = int(contador);
    r.numeroVenda = NumeroVenda(venda.caixa, r.contador);
    r.rotulo = RotuloVendaPrazo(venda.caixa, r.contador);

    // The ledger rows carry the customer field itself; empty or "0" is the consumer 1.
    int clienteCampo = 0;
    const QString campo = venda.codigoCliente.trimmed();
    if (campo.isEmpty() || (LeInteiro(campo, clienteCampo) && clienteCampo == 0))
        clienteCampo = 1;
    Gravacao g{principal, venda, r.cliente, r.numeroVenda, MarcaDesconto(venda.desconto, venda.valorVenda),
               vendedorDe(venda), clienteCampo, {}};

    Transacao tPrincipal(principal);
    if (!tPrincipal.ativa()) {
        r.erro = tPrincipal.erro();
        return r;
    }
    Transacao tCheques(cheques);
    if (!tCheques.ativa()) {
        r.erro = tCheques.erro();
        return r;
    }

    const auto falha = [&r](const QString &e) {
        r.erro = e;
        return r;
    };
    if (Centavos(venda.desconto) != 0) {
        const QString e = executa(principal,
                                  QStringLiteral("INSERT INTO DESPKESA (DATA, CAIXA, TERMINAL, HISTORICO, VALOR) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {venda.data, venda.caixa, venda.terminal, QStringLiteral("Desconto Cupom") + r.rotulo,
                                   mil(venda.desconto)});
        if (!e.isEmpty())
            return falha(e);
    }
    const qint64 entrada = Centavos(venda.entrada);
    if (entrada != 0 &&
        !g.titulo(CodigoTipo(venda.formaEntrada), venda.data, true, std::min(entrada, Centavos(venda.subtotal))))
        return falha(g.erro);

    const QString e = insereCheques(cheques, venda, g.vendedor);
    if (!e.isEmpty())
        return falha(e);

    QList<ParcelaPrazo> parcelas = venda.parcelas;
    std::stable_sort(parcelas.begin(), parcelas.end(),
                     [](const ParcelaPrazo &a, const ParcelaPrazo &b) { return a.doc < b.doc; });
    for (const ParcelaPrazo &p : parcelas) {
        const QString tipo = CodigoTipo(p.doc);
        if (!g.titulo(tipo, p.vencimento, g.baixaNaHora(tipo), p.valor))
            return falha(g.erro);
    }

    const QString f = executa(principal,
                              QStringLiteral("INSERT INTO FATURA (NOTA, HORA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, "
                                             "CAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {r.numeroVenda, hora(), venda.data, r.cliente.nome.left(30), mil(venda.subtotal),
                               g.vendedor, venda.terminal, venda.caixa});
    if (!f.isEmpty())
        return falha(f);
    if (!g.itens())
        return falha(g.erro);

    if (!tPrincipal.commit())
        return falha(tPrincipal.erro());
    r.gravou = true;
    if (tCheques.commit())
        r.chequesGravados = true;
    else
        r.erro = tCheques.erro();

    // The last purchase, on its own and only when it changes.
    if (r.cliente.existe)
        r.erroUltCompra = executa(principal,
                                  QStringLiteral("UPDATE CLIENTES SET ULTCOMPRA = ? WHERE CODIGO = ? "
                                                 "AND ULTCOMPRA IS DISTINCT FROM ?"),
                                  {venda.data, r.cliente.codigo, venda.data});
    return r;
}

QString GravaChequesPrazo(QSqlDatabase cheques, const VendaPrazo &venda)
{
    Transacao t(cheques);
    if (!t.ativa())
        return t.erro();
    const QString e = insereCheques(cheques, venda, vendedorDe(venda));
    if (!e.isEmpty())
        return e;
    if (!t.commit())
        return t.erro();
    return {};
}
