/*
 * Records a credit sale across the main and cheques databases. The customer is looked up first,
 * and a counter from the TIPBAIXA generator gives the sale its number and label. Then, under one
 * transaction per database, it writes the discount as an expense row, a settled title for the down
 * payment, the cheques, one title per instalment, and the invoice with its ledger rows, and
 * removes the quote that was invoiced. Gravacao carries the sale context shared by each title
 * write and keeps the last error. Any failure returns at once with r.erro and gravou false; after
 * the main commit the cheques are committed or moved, and then the customer's last purchase is
 * updated.
 */
#include "sales/GravaPrazo.h"

#include "core/ChequesPendentes.h"
#include "core/ResumoCliente.h"
#include "core/OrcamentoFaturado.h"
#include "core/Leitura.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace {

// Turns a count of cents into the reais value that the rows store.
QVariant reais(qint64 centavos) { return DeCentavos(centavos); }
// Date and time text from Relogio, stamped on every title and on the invoice.
QString hora()
{
    const QDateTime agora = Relogio::Agora();
    return TextoData(agora.date()) + QLatin1Char(' ') + TextoHora(agora.time());
}

struct Gravacao {
    QSqlDatabase db;
    const VendaPrazo &v;
    const ClientePrazo &cli;
    qint64 nota;
    QString marca;
    int vendedor;
    QString erro;

    // Builds one title from the sale, customer, invoice number and seller; GravaTituloVenda
    // returns an empty text on success, and any error stays in erro for the caller.
    bool titulo(const QString &codigoForma, const QDate &vencimento, bool baixa, qint64 valor)
    {
        TituloVenda t;
        t.forma = codigoForma;
        t.hora = hora();
        t.cliente = cli.codigo;
        t.nome = cli.nome;
        t.emissao = v.data;
        t.vencimento = vencimento;
        t.baixado = baixa;
        t.vendedor = vendedor;
        t.valor = valor;
        t.terminal = v.terminal;
        t.caixa = v.caixa;
        t.nota = nota;
        erro = GravaTituloVenda(db, t);
        return erro.isEmpty();
    }

    // Reports whether the payment method settles at once, read from its BX column being "S". A
    // code that is not numeric, a method not found or a failed query all count as not settled.
    bool baixaNaHora(const QString &codigoTipo)
    {
        int cd = 0;
        if (!LeInteiro(codigoTipo, cd))
            return false;
        Leitura q(db, QStringLiteral("SELECT BX FROM FORMAPAGA WHERE CD = ?"), Leitura::Preparada);
        q.addBindValue(cd);
        return q.exec() && q.next() && q.value(0).toString().trimmed() == QLatin1String("S");
    }
};

// The cheques as pending rows of the main database.
QString pendentes(QSqlDatabase principal, const VendaPrazo &v, int vendedor, qint64 nfiscal)
{
    // Stops at the first cheque that fails and returns its error; the rows written before it
    // remain inside the caller's transaction.
    for (const ChequePrazo &c : v.cheques) {
        ChequePendente p;
        p.banco = c.banco;
        p.conta = c.conta;
        p.cheque = c.cheque;
        p.fatura = c.fatura;
        p.codCli = c.codCli;
        p.nomeEmitente = c.nomeEmitente;
        p.vencimento = c.vencimento;
        p.valor = reais(c.valor).toDouble();
        p.emissao = v.data;
        p.vendedor = vendedor;
        p.terminal = v.terminal;
        p.caixa = v.caixa;
        p.nfiscal = nfiscal;
        const QString e = GravaChequePendente(principal, p);
        if (!e.isEmpty())
            return e;
    }
    return {};
}

QString insereCheques(QSqlDatabase db, const VendaPrazo &v, int vendedor, qint64 nfiscal)
{
    for (const ChequePrazo &c : v.cheques) {
        // A null customer code is bound as a typed null Int instead of an untyped null.
        const QString e = ExecutaGravacao(db,
                                  QStringLiteral("INSERT INTO CHEQUES (BANCO, CONTA, CHEQUE, FATURA, CODCLI, NOMEEMITENTE, "
                                                 "VENCIMENTO, VALOR, EMISSAO, VENDEDOR, TERMINAL, CAIXA, NFISCAL) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                  {c.banco, c.conta, c.cheque, c.fatura,
                                   c.codCli.isNull() ? QVariant(QMetaType(QMetaType::Int)) : c.codCli,
                                   c.nomeEmitente, c.vencimento, reais(c.valor), v.data, vendedor, v.terminal, v.caixa, nfiscal});
        if (!e.isEmpty())
            return e;
    }
    return {};
}

// The seller field is trimmed, and text that does not read as an integer gives seller 1.
int vendedorDe(const VendaPrazo &v) { return LeInteiroOu(v.vendedor.trimmed(), 1); }

} // namespace

QString RotuloVendaPrazo(int caixa, int contador)
{
    // Caixa and counter are formatted with the masks "#00" and "#0000".
    return QStringLiteral("Cx:") + FormataValor(QStringLiteral("#00"), caixa) + QStringLiteral(" Num:") +
           FormataValor(QStringLiteral("#0000"), contador);
}

ClientePrazo LocalizaClientePrazo(QSqlDatabase db, const QString &codigoTexto)
{
    ClientePrazo c;
    QString t = codigoTexto.trimmed();
    int codigo = 0;
    // Empty text or a value reading as 0 becomes consumer 1, so "  0 " looks up customer 1. Text
    // that is not a number returns a customer with no error and existe unset, and a negative
    // number is looked up as it stands.
    if (t.isEmpty() || (LeInteiro(t, codigo) && codigo == 0))
        codigo = 1;
    else if (!LeInteiro(t, codigo))
        return c;
    const ResumoCliente lido = LeResumoCliente(db, codigo);
    c.erro = lido.erro;
    // The read error is always copied, so a failed lookup stops GravaVendaPrazo, while a customer
    // simply not found lets the sale go on with existe false.
    if (lido.existe) {
        c.existe = true;
        c.codigo = lido.codigo;
        c.nome = lido.nome;
        c.bloqueado = lido.bloqueado;
    }
    return c;
}

ResultadoPrazo GravaVendaPrazo(QSqlDatabase principal, QSqlDatabase cheques, const VendaPrazo &venda)
{
    ResultadoPrazo r;
    r.cliente = LocalizaClientePrazo(principal, venda.codigoCliente);
    if (!r.cliente.erro.isEmpty()) {
        r.erro = r.cliente.erro;
        return r;
    }

    // The counter is drawn outside the transactions: generators never go back.
    qint64 contador = 0;
    if (!GeraValor(principal, QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) AS teste FROM GeraID"), contador, r.erro))
        return r;
    // Past 100000 the generator is reset to 0. This sale still uses the value drawn, e.g. 100001,
    // and the next draw gives 1.
    if (contador > 100000) {
        r.erro = ExecutaGravacao(principal, QStringLiteral("SET GENERATOR TIPBAIXA TO 0"), {});
        if (!r.erro.isEmpty())
            return r;
    }
    r.contador = int(contador);
    r.numeroVenda = NumeroVenda(venda.caixa, r.contador);
    r.rotulo = RotuloVendaPrazo(venda.caixa, r.contador);

    // The ledger rows carry the customer field itself; empty or "0" is the consumer 1.
    int clienteCampo = 0;
    // The same empty-or-zero rule as in LocalizaClientePrazo, applied to the raw field; text that
    // is not a number leaves 0 in the ledger rows.
    const QString campo = venda.codigoCliente.trimmed();
    if (campo.isEmpty() || (LeInteiro(campo, clienteCampo) && clienteCampo == 0))
        clienteCampo = 1;
    Gravacao g{principal, venda, r.cliente, r.numeroVenda, MarcaDesconto(venda.desconto, venda.valorVenda),
               vendedorDe(venda), {}};

    // Inside a caller's guards the cheques join the caller's transaction on the cheques
    // database, which commits them. On its own the sale keeps them as pending rows in its
    // transaction; the cheques database takes them in a trial that is rolled back (a row
    // it refuses undoes the sale), and for good once the sale is committed.
    const bool aninhada = Transacao::Aberta(principal) || Transacao::Aberta(cheques);
    // aninhada is worked out before these transactions open, since afterwards both connections
    // would always report an open transaction.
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

    // Stores the error and returns a copy of r with gravou still false.
    const auto falha = [&r](const QString &e) {
        r.erro = e;
        return r;
    };
    // Written only when the discount is not zero in cents. Its history begins with "Desconto
    // Cupom", which the closing report treats as a sale discount rather than an expense.
    if (Centavos(venda.desconto) != 0) {
        const QString e = ExecutaGravacao(principal,
                                  QStringLiteral("INSERT INTO DESPKESA (DATA, CAIXA, TERMINAL, HISTORICO, VALOR) "
                                                 "VALUES (?, ?, ?, ?, ?)"),
                                  {venda.data, venda.caixa, venda.terminal, QStringLiteral("Desconto Cupom") + r.rotulo,
                                   EmMilesimos(venda.desconto)});
        if (!e.isEmpty())
            return falha(e);
    }
    const qint64 entrada = Centavos(venda.entrada);
    // The down-payment title is settled and capped at the subtotal: an entry of 150.00 on a
    // subtotal of 120.00 records 12000 cents.
    if (entrada != 0 &&
        !g.titulo(CodigoTipo(venda.formaEntrada), venda.data, true, std::min(entrada, Centavos(venda.subtotal))))
        return falha(g.erro);

    // The cheques database always gets the rows. The pending copies in the main database are
    // written only when the sale runs on its own.
    QString e = insereCheques(cheques, venda, g.vendedor, r.numeroVenda);
    if (e.isEmpty() && !aninhada)
        e = pendentes(principal, venda, g.vendedor, r.numeroVenda);
    if (!e.isEmpty())
        return falha(e);

    QList<ParcelaPrazo> parcelas = venda.parcelas;
    // Sorting by doc groups instalments by payment document, and stable_sort keeps their entered
    // order inside each group: docs B1, A, B2 become A, B1, B2.
    std::stable_sort(parcelas.begin(), parcelas.end(),
                     [](const ParcelaPrazo &a, const ParcelaPrazo &b) { return a.doc < b.doc; });
    for (const ParcelaPrazo &p : parcelas) {
        const QString tipo = CodigoTipo(p.doc);
        // Each instalment is settled at once only when its method's BX is "S".
        if (!g.titulo(tipo, p.vencimento, g.baixaNaHora(tipo), p.valor))
            return falha(g.erro);
    }

    FaturaVenda fv;
    fv.nota = r.numeroVenda;
    fv.dia = venda.data;
    fv.hora = hora();
    // The invoice carries the name of the customer that was found, cut to 30 characters, and the
    // ledger rows carry the raw customer field.
    fv.cliente = r.cliente.nome.left(30);
    fv.valor = venda.subtotal;
    fv.vendedor = g.vendedor;
    fv.terminal = venda.terminal;
    fv.caixa = venda.caixa;
    fv.clienteFicha = clienteCampo;
    fv.clienteHistorico = r.cliente.codigo;
    fv.marca = g.marca;
    fv.aPrazo = true;
    QString erroFichas;
    if (!GravaFaturaEFichas(principal, fv, venda.itens, erroFichas))
        return falha(erroFichas);
    QString erroOrcamento;
    const DesfechoOrcamento orc = ExcluiOrcamentoFaturado(principal, venda.orcamento, &erroOrcamento);
    // Any outcome other than Excluido fails the whole sale. NaoLocalizado also sets
    // orcamentoPerdido so the caller can tell that case apart.
    if (orc != DesfechoOrcamento::Excluido) {
        r.orcamentoPerdido = orc == DesfechoOrcamento::NaoLocalizado;
        return falha(erroOrcamento);
    }

    // From this commit on the sale counts as written, even if the cheque step that follows sets
    // r.erro; callers have to check chequesGravados on its own.
    if (!tPrincipal.commit())
        return falha(tPrincipal.erro());
    r.gravou = true;
    if (aninhada) {
        // In a nested run the cheques belong to the caller's open transaction and are committed
        // here.
        if (tCheques.commit())
            r.chequesGravados = true;
        else
            r.erro = tCheques.erro();
    } else {
        // A crash from here on leaves the cheques pending: the next start moves them.
        tCheques.rollback();
        // The trial inserts are rolled back, and the pending rows are then moved into the cheques
        // database; with no cheques nothing is moved and chequesGravados is true.
        r.erro = venda.cheques.isEmpty() ? QString() : MoveChequesPendentes(principal, cheques);
        r.chequesGravados = r.erro.isEmpty();
    }

    // The last purchase, on its own and only when it changes.
    if (r.cliente.existe)
        r.erroUltCompra = AtualizaUltimaCompra(principal, r.cliente.codigo, venda.data);
    // A failed last-purchase update is reported in erroUltCompra alone and does not change gravou.
    return r;
}

QString GravaChequesPrazo(QSqlDatabase principal, QSqlDatabase cheques)
{
    // The same move GravaVendaPrazo makes after its commit, offered for pending rows that a crash
    // left behind.
    return MoveChequesPendentes(principal, cheques);
}
