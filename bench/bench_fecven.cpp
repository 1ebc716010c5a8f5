// Times recording a 10-line cash sale, the same sale billed from a quote (which the
// recording deletes) and a 10-line credit sale in 6 instalments, each against the same
// statements prepared once and issued by bare code in the same transactions (each sale
// and its floor timed one after the other in each round). The credit sale's floor
// is its own statements prepared once and run by bare code, in alternating rounds: the
// customer read and the counter, the sale in one transaction beside the cheques
// database's, then the last purchase on its own;
// on a generated shop (--pasta) or on a fresh copy of the template databases.
//
//   bench_fecven [--pasta DIR] [--repeticoes N] [--limite R] [--verifica]
// With --limite, ends with status 1 when a recording takes more than R times its
// bare inserts. A floor slower than its recording beyond noise is printed as a warning.
#include "Ambiente.h"
#include "Bancada.h"
#include "PisoNativo.h"
#include "core/Login.h"
#include "platform/Relogio.h"
#include "products/SaldoEstoque.h"
#include "sales/GravaPrazo.h"
#include "sales/GravaVenda.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

static QTextStream saida(stdout);

// The stock rows' fold as the writer of a ledger row does it: the code's rows counted,
// and folded past the limit.
struct PisoDobra {
    int conta, dobra;
    explicit PisoDobra(PisoNativo &p)
        : conta(p.prepara(QStringLiteral("SELECT COUNT(*) FROM ESTSALDO WHERE CODIGO = ?"))),
          dobra(p.prepara(ComandoDobraSaldo()))
    {
    }
    bool pronto() const { return conta >= 0 && dobra >= 0; }
    bool roda(PisoNativo &p, const QString &codigo) const
    {
        return p.executa(conta, {codigo}) >= 0
               && (p.ultimo() <= LinhasAntesDeDobrar || p.executa(dobra, {codigo}) >= 0);
    }
};

// Medians of a and b run one after the other n times, so both meet the same load, a
// first in the even rounds and b in the odd ones, each after an untimed prepara when
// one is given; false when any step fails.
static bool medeIntercalado(int n, const std::function<bool()> &a, const std::function<bool()> &b, double &ma,
                            double &mb, const std::function<bool()> &prepara = {})
{
    QVector<double> ta, tb;
    QElapsedTimer r;
    for (int i = 0; i < n; ++i) {
        const auto ordem = i % 2 == 0 ? std::array{std::pair{&a, &ta}, std::pair{&b, &tb}}
                                      : std::array{std::pair{&b, &tb}, std::pair{&a, &ta}};
        for (auto [f, t] : ordem) {
            if (prepara && !prepara())
                return false;
            r.start();
            if (!(*f)())
                return false;
            *t << r.nsecsElapsed() / 1e6;
        }
    }
    std::sort(ta.begin(), ta.end());
    std::sort(tb.begin(), tb.end());
    ma = ta.isEmpty() ? 0 : ta[ta.size() / 2];
    mb = tb.isEmpty() ? 0 : tb[tb.size() / 2];
    return true;
}

// A stored quote of the sale's ten lines, under a number of its own.
static bool guardaOrcamento(QSqlDatabase db, const FechamentoVista &f, int numero)
{
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("INSERT INTO ORCAPED (ID, CODIGO, CODCLIENTE, VENDEDOR, DESCONTO) VALUES (?, 0, 1, 1, 0)")))
        return false;
    q.addBindValue(numero);
    if (!q.exec())
        return false;
    if (!q.prepare(QStringLiteral("INSERT INTO ORCAITEM (ID, CODIGO, ORCA, QUANTIDADE, VALOR, NOME) "
                                  "VALUES (GEN_ID(ORCAITEM, 1), ?, ?, ?, ?, ?)")))
        return false;
    for (const LinhaVenda &l : f.linhas) {
        for (const QVariant &v : QVariantList{l.codigo, numero, l.quantidade, l.valor, l.nome})
            q.addBindValue(v);
        if (!q.exec())
            return false;
    }
    return true;
}

static FechamentoVista dezLinhas()
{
    FechamentoVista f;
    f.valorVenda = QStringLiteral("55,00");
    f.desconto = f.acrescimo = QStringLiteral("0");
    f.formas[0] = QStringLiteral("01-DINHEIRO");
    f.valores[0] = QStringLiteral("55,00");
    f.valores[1] = f.valores[2] = f.valores[3] = QStringLiteral("0");
    f.codigoCliente = QStringLiteral("0");
    f.textoCliente = QStringLiteral("Consumidor");
    f.codigoRegistroCliente = 1;
    f.vendedor = QStringLiteral("1");
    f.caixa = 3;
    f.terminal = 1;
    for (int i = 1; i <= 10; ++i)
        f.linhas << LinhaVenda{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO"), 1, double(i), i};
    return f;
}

static VendaPrazo seisParcelas()
{
    VendaPrazo v;
    v.data = Relogio::Hoje();
    v.terminal = 1;
    v.caixa = 3;
    v.valorVenda = v.subtotal = 55;
    v.formaEntrada = QStringLiteral("01-DINHEIRO");
    v.tipoVenda = QStringLiteral("01-CREDIARIO");
    v.vendedor = QStringLiteral("1");
    v.codigoCliente = QStringLiteral("1");
    const QList<qint64> valores = DivideParcelas(5500, 6);
    for (int i = 0; i < valores.size(); ++i)
        v.parcelas << ParcelaPrazo{QStringLiteral("103001.%1").arg(i + 1), v.data.addDays(30 * (i + 1)), valores.at(i), {}};
    for (int i = 1; i <= 10; ++i)
        v.itens << ItemPrazo{QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("PRODUTO"), 1, double(i), i};
    return v;
}

// The cash sale's statements, prepared once: the counter, the form of payment, the
// titles, the header, the ledger lines with their fold and a quote's deletes.
struct PisoVenda {
    PisoNativo p;
    int contador, forma, recarq, titulo, fatura, ficha, orcamento, itens;
    PisoDobra dobra{p};
    explicit PisoVenda(const QSqlDatabase &db) : p(db)
    {
        contador = p.prepara(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) AS teste FROM GeraID"));
        forma = p.prepara(QStringLiteral("SELECT FIRST 1 BX FROM FORMAPAGA WHERE CD = ?"));
        recarq = p.prepara(QStringLiteral("SELECT GEN_ID(Recarq,1) AS teste FROM GeraID"));
        titulo = p.prepara(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, VENDEDOR, "
                                          "VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        fatura = p.prepara(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, CAIXA) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        ficha = p.prepara(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VALOR, "
                                         "VENDEDOR, CLIENTE, CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        orcamento = p.prepara(QStringLiteral("DELETE FROM ORCAPED WHERE ID = ?"));
        itens = p.prepara(QStringLiteral("DELETE FROM ORCAITEM WHERE ORCA = ?"));
    }
    bool pronto() const
    {
        return contador >= 0 && forma >= 0 && recarq >= 0 && titulo >= 0 && fatura >= 0 && ficha >= 0 && orcamento >= 0
               && itens >= 0 && dobra.pronto();
    }
};

// The same rows through those statements, with no checks of our own: the counter on
// its own, then in one transaction the title, the header, the ledger lines (each with
// its fold) and the quote's deletes.
static bool direto(PisoVenda &v, const FechamentoVista &f, int numeroOrcamento = 0)
{
    PisoNativo &p = v.p;
    bool ok = p.comeca(false) && p.executa(v.contador) >= 0;
    ok = p.termina() && ok;
    if (!ok)
        return false;
    const qint64 numero = 30000 + p.ultimo();
    const QDate hoje = Relogio::Hoje();
    const QString hora = QStringLiteral("10/03/26 10:00:00");
    ok = p.comeca(false) && p.executa(v.forma, {1}) >= 0 && p.executa(v.recarq) >= 0
         && p.executa(v.titulo, {QStringLiteral("01.%1").arg(p.ultimo(), 9, 10, QLatin1Char('0')), hora, 1,
                                 f.textoCliente, hoje, hoje, 1, 55.0, 1, 3, numero, hoje}) >= 0
         && p.executa(v.fatura, {numero, hoje, f.textoCliente, 55.0, 1, 1, hora, 3}) >= 0;
    for (const LinhaVenda &l : f.linhas)
        ok = ok && p.executa(v.ficha, {l.codigo, hoje, QStringLiteral("Cli:1"), QVariant(QMetaType(QMetaType::Double)),
                                       l.quantidade, numero, l.valor, 1, 1, 3, 1}) >= 0
             && v.dobra.roda(p, l.codigo);
    if (numeroOrcamento != 0)
        ok = ok && p.executa(v.orcamento, {numeroOrcamento}) >= 0 && p.executa(v.itens, {numeroOrcamento}) >= 0;
    return p.termina(ok) && ok;
}

// The credit sale's statements, prepared once on the main database and the cheques one.
struct PisoPrazo {
    PisoNativo principal, cheques;
    int cliente, contador, recarq, forma, titulo, fatura, ficha, ultimaCompra;
    PisoDobra dobra{principal};
    PisoPrazo(const QSqlDatabase &db, const QSqlDatabase &ch) : principal(db), cheques(ch)
    {
        cliente = principal.prepara(QStringLiteral("SELECT FIRST 1 CODIGO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, FONE, "
                                                   "BLOQUEADO FROM CLIENTES WHERE CODIGO = ? ORDER BY ID"));
        contador = principal.prepara(QStringLiteral("SELECT first 1 GEN_ID(TIPBAIXA,1) AS teste FROM GeraID"));
        recarq = principal.prepara(QStringLiteral("SELECT GEN_ID(Recarq,1) AS teste FROM GeraID"));
        forma = principal.prepara(QStringLiteral("SELECT BX FROM FORMAPAGA WHERE CD = ?"));
        titulo = principal.prepara(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, HORA, CODIGO, NOME, EMISSAO, VENCIMENTO, "
                                                  "VENDEDOR, VALOR, TERMINAL, CAIXA, NFISCAL, BAIXA) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        fatura = principal.prepara(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, TERMINAL, HORA, "
                                                  "CAIXA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        ficha = principal.prepara(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, "
                                                 "VALOR, VENDEDOR, CLIENTE, CAIXA, TERMINAL) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        ultimaCompra = principal.prepara(QStringLiteral("UPDATE CLIENTES SET ULTCOMPRA = ? WHERE CODIGO = ? AND "
                                                        "ULTCOMPRA IS DISTINCT FROM ?"));
    }
    bool pronto() const
    {
        return cliente >= 0 && contador >= 0 && recarq >= 0 && forma >= 0 && titulo >= 0 && fatura >= 0 && ficha >= 0
               && ultimaCompra >= 0 && dobra.pronto();
    }

    // Each statement where the program has it: the reads before the sale and the last
    // purchase in transactions of their own, the rest in the sale's.
    bool roda(const VendaPrazo &v)
    {
        const auto sozinho = [this](int s, const QVariantList &valores) {
            const bool ok = principal.comeca(false) && principal.executa(s, valores) >= 0;
            return principal.termina() && ok;
        };
        if (!sozinho(cliente, {1}) || !sozinho(contador, {}))
            return false;
        const qint64 nota = 30000 + principal.ultimo();
        const QString hora = QStringLiteral("10/03/26 10:00:00");
        if (!principal.comeca(false) || !cheques.comeca(false))
            return false;
        bool ok = true;
        for (const ParcelaPrazo &p : v.parcelas) {
            ok = ok && principal.executa(forma, {p.doc.left(2).toInt()}) >= 0 && principal.executa(recarq) >= 0
                 && principal.executa(titulo, {QStringLiteral("10.%1").arg(principal.ultimo(), 9, 10, QLatin1Char('0')),
                                               hora, 1, QStringLiteral("CONSUMIDOR"), v.data, p.vencimento, 1,
                                               p.valor / 100.0, v.terminal, v.caixa, nota,
                                               QVariant(QMetaType(QMetaType::QDate))}) >= 0;
        }
        ok = ok && principal.executa(fatura, {nota, v.data, QStringLiteral("CONSUMIDOR"), 55.0, 1, v.terminal, hora,
                                              v.caixa}) >= 0;
        for (const ItemPrazo &i : v.itens)
            ok = ok && principal.executa(ficha, {i.codigo, v.data, QStringLiteral("Cli: 1   Valor: %1").arg(i.valor), 0.0,
                                                 i.quantidade, nota, i.valor, 1, 1, v.caixa, v.terminal}) >= 0
                 && dobra.roda(principal, i.codigo.trimmed());
        ok = principal.termina(ok) && ok;
        cheques.termina(false);
        return ok && sozinho(ultimaCompra, {v.data, 1, v.data});
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("pasta"), QStringLiteral("pasta de uma loja gerada"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("repeticoes"), QStringLiteral("repetições"), QStringLiteral("n"), QStringLiteral("50")});
    p.addOption({QStringLiteral("limite"), QStringLiteral("razão máxima aceita"), QStringLiteral("r"), QStringLiteral("0")});
    p.addOption({QStringLiteral("verifica"), QStringLiteral("falha quando o piso de um caminho só de leitura grava")});
    p.process(app);
    Bancada::verificaPisos() = p.isSet(QStringLiteral("verifica"));
    const int n = std::max(1, p.value(QStringLiteral("repeticoes")).toInt());
    const double limite = p.value(QStringLiteral("limite")).toDouble();
    int status = 0;
    {
        const QString pasta = p.value(QStringLiteral("pasta"));
        std::unique_ptr<Ambiente> amb;
        std::unique_ptr<TLogon> loja;
        if (pasta.isEmpty()) {
            amb = std::make_unique<Ambiente>();
        } else {
            loja = std::make_unique<TLogon>();
            if (!Bancada::abreLoja(*loja, pasta))
            return 1;
        }
        TLogon *logon = loja ? loja.get() : amb->logon();
        QSqlDatabase db = logon->Conecta;
        const FechamentoVista f = dezLinhas();
        const VendaPrazo prazo = seisParcelas();
        QString erro;
        PisoVenda pisoVenda(db);
        if (!pisoVenda.pronto()) {
            saida << "falhou: preparar o piso: " << pisoVenda.p.erro() << Qt::endl;
            return 1;
        }
        const std::function<bool()> gravaVenda = [&] {
            const ResultadoVenda r = GravaVenda(db, f);
            erro = r.erro;
            return r.gravou;
        };
        const std::function<bool()> diretoVenda = [&] { return direto(pisoVenda, f); };
        // The quote sale and its floor take turns, each on a quote stored just before it.
        int numeroOrcamento = 900000000;
        FechamentoVista doOrcamento = f;
        const std::function<bool()> gravaOrcamento = [&] {
            const ResultadoVenda r = GravaVenda(db, doOrcamento);
            erro = r.erro;
            return r.gravou;
        };
        const std::function<bool()> diretoOrcamento = [&] { return direto(pisoVenda, f, numeroOrcamento); };
        const std::function<bool()> guarda = [&] {
            doOrcamento.orcamento = ++numeroOrcamento;
            return guardaOrcamento(db, f, numeroOrcamento);
        };
        PisoPrazo pisoPrazo(db, logon->ComCheque);
        const std::function<bool()> gravaPrazo = [&] {
            const ResultadoPrazo r = GravaVendaPrazo(db, logon->ComCheque, prazo);
            erro = r.erro;
            return r.gravou;
        };
        const std::function<bool()> diretoPrazo = [&] {
            const bool ok = pisoPrazo.roda(prazo);
            if (!ok)
                erro = pisoPrazo.principal.erro();
            return ok;
        };
        // The medians of a path and its floor timed again, for the floors' check.
        const auto remede = [&](const std::function<bool()> &a, const std::function<bool()> &b,
                                const std::function<bool()> &prepara = {}) {
            return [&, a, b, prepara] {
                double ma = -1, mb = -1;
                if (!medeIntercalado(n, a, b, ma, mb, prepara))
                    ma = mb = -1;
                return std::pair{ma, mb};
            };
        };
        double venda = -1, bruto = -1;
        if (!medeIntercalado(n, gravaVenda, diretoVenda, venda, bruto))
            venda = bruto = -1;
        double orcamento = -1, brutoOrcamento = -1;
        if (venda >= 0 && !medeIntercalado(n, gravaOrcamento, diretoOrcamento, orcamento, brutoOrcamento, guarda))
            orcamento = brutoOrcamento = -1;
        double credito = -1, brutoCredito = -1;
        if (!pisoPrazo.pronto())
            erro = pisoPrazo.principal.erro();
        else if (venda >= 0 && !medeIntercalado(n, gravaPrazo, diretoPrazo, credito, brutoCredito))
            credito = brutoCredito = -1;
        if (venda < 0 || bruto < 0 || orcamento < 0 || brutoOrcamento < 0 || credito < 0 || brutoCredito < 0) {
            saida << "falhou: " << (erro.isEmpty() ? db.lastError().text() : erro) << Qt::endl;
            status = 1;
        } else {
            const double razao = bruto > 0 ? venda / bruto : 0;
            const double razaoOrcamento = brutoOrcamento > 0 ? orcamento / brutoOrcamento : 0;
            const double razaoCredito = brutoCredito > 0 ? credito / brutoCredito : 0;
            saida << "venda de 10 linhas (GravaVenda): " << venda << " ms" << Qt::endl;
            saida << "mesmos inserts diretos:          " << bruto << " ms" << Qt::endl;
            saida << "razao:                           " << razao << Qt::endl;
            saida << "venda de um orcamento de 10:     " << orcamento << " ms" << Qt::endl;
            saida << "mesmos inserts e deletes diretos:" << brutoOrcamento << " ms" << Qt::endl;
            saida << "razao (meta 3):                  " << razaoOrcamento << Qt::endl;
            saida << "venda a prazo em 6 parcelas:     " << credito << " ms" << Qt::endl;
            saida << "mesmos comandos, preparados:     " << brutoCredito << " ms" << Qt::endl;
            saida << "razao:                           " << razaoCredito << Qt::endl;
            if (limite > 0 && (razao > limite || razaoOrcamento > limite || razaoCredito > limite))
                status = 1;
            Bancada::confere(QStringLiteral("venda de 10 linhas"), venda, bruto, remede(gravaVenda, diretoVenda));
            Bancada::confere(QStringLiteral("venda de um orcamento"), orcamento, brutoOrcamento,
                             remede(gravaOrcamento, diretoOrcamento, guarda));
            Bancada::confere(QStringLiteral("venda a prazo"), credito, brutoCredito, remede(gravaPrazo, diretoPrazo));
            if (Bancada::falhasDosPisos())
                status = 1;
        }
        if (loja)
            loja->FechaBancos();
    }
    return status;
}
