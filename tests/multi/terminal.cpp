// A terminal of the shop for the multi-terminal tests: opens the shop as a station does
// (its root, SetupRede.Ini, its local database, terminal.ini, an open cash session) and
// runs a seeded mix of operations for a given time, through the same functions the
// forms call. After each commit it appends what it recorded to its log and syncs the
// file; every conflict or refusal it meets is logged as such.
//
//   terminal --raiz DIR --log FILE [--segundos S] [--semente N] [--largada FILE] [--parada FILE]
//            [--modo mistura|prazo|exclui|estoque|inicio]
// "prazo" records one credit sale with three cheques and ends; "exclui" opens a new
// session, records a cash sale in it and deletes the session; "estoque" runs goods
// entries and ledger corrections on the shared products; "inicio" only starts.
#include "core/EstadoCaixa.h"
#include "core/Login.h"
#include "products/SaldoEstoque.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "finance/Baixa.h"
#include "finance/Clientes.h"
#include "finance/Vendedores.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"
#include "platform/Sinais.h"
#include "sales/GravaPrazo.h"
#include "sales/GravaVenda.h"
#include "sales/SessaoCaixa.h"
#include "sales/UnitExcMovCai.h"
#include "products/CorrecaoLancamento.h"
#include "products/EntradaNF.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <optional>
#include <unistd.h>

namespace {

// The shared log, opened for appending in main and written only through anota.
QFile registro;
// This pointer stays null until main has set up the terminal, so a refusal logged during startup
// does not trigger the post-refusal pause in the main loop.
bool *recusa = nullptr;   // set when a refusal is logged

// One line, on disk before the next operation starts.
void anota(const QString &linha)
{
    if (recusa && linha.startsWith(QLatin1String("RECUSA")))
        *recusa = true;
    // flush moves Qt's buffer to the operating system, and fsync then pushes the file to disk. A
    // process killed afterwards leaves this line in the log.
    registro.write(linha.toUtf8() + '\n');
    registro.flush();
    ::fsync(registro.handle());
}

// For example, chave("caixa", 7) gives "caixa=7"; these fields make up every log line after its
// leading type word.
QString chave(const char *nome, const QVariant &v) { return QLatin1String(nome) + QLatin1Char('=') + v.toString(); }

// Every terminal uses these same five codes, so sales, entries and corrections from different
// terminals touch the same product rows.
const QStringList kProdutos{QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003"),
                            QStringLiteral("000004"), QStringLiteral("000005")};

struct Terminal {
    // The generator is seeded from --semente, so the same seed gives the same sequence of draws,
    // although the database's answers can still change which branch is taken.
    QRandomGenerator rng;
    int terminal = 0;
    int caixa = 0;
    QSqlDatabase db;
    QSqlDatabase cheques;
    int parcelas = 0;   // of a credit sale; 0: drawn
    bool recusou = false;
    // A cash sale that was refused is held here unchanged until a retry records it.
    std::optional<FechamentoVista> pendente;

    // Both ends are included, because bounded() excludes its upper bound; entre(0, 3) yields 0 to
    // 3, so the test entre(0, 3) == 0 holds one time in four.
    int entre(int a, int b) { return int(rng.bounded(a, b + 1)); }

    QString base(const char *tipo) const
    {
        // For example, base("VISTA") for terminal 2 and cash session 5 gives "VISTA terminal=2
        // caixa=5".
        return QLatin1String(tipo) + QLatin1Char(' ') + chave("terminal", terminal) + QLatin1Char(' ') + chave("caixa", caixa);
    }

    QList<LinhaVenda> linhas()
    {
        QList<LinhaVenda> l;
        // A sale has 1 to 10 lines; each line has a random shared product, a quantity of 1 to 3, a
        // unit price of 1.00 to 20.00 in steps of 0.01, and an item number counted from 1.
        const int n = entre(1, 10);
        for (int i = 0; i < n; ++i)
            l << LinhaVenda{kProdutos[entre(0, kProdutos.size() - 1)], QStringLiteral("PRODUTO"), double(entre(1, 3)),
                            double(entre(100, 2000)) / 100, i + 1};
        return l;
    }

    static qint64 total(const QList<LinhaVenda> &l)
    {
        qint64 s = 0;
        // Each line is converted to cents on its own and then summed, so the total is the sum of
        // the line amounts in cents; for example, 3 × 12.34 gives 3702.
        for (const LinhaVenda &x : l)
            s += Centavos(x.quantidade * x.valor);
        return s;
    }

    // The customer of a sale: mostly the consumer, now and then another one.
    int cliente()
    {
        // Three times in four the customer is code 1, the consumer. Otherwise a code from 1 up to
        // the highest one is drawn, and if the query fails or 1 is the highest code, the consumer
        // is used.
        if (entre(0, 3) != 0)
            return 1;
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT MAX(CODIGO) FROM CLIENTES")) && q.next() && q.value(0).toInt() > 1)
            return entre(1, q.value(0).toInt());
        return 1;
    }

    // The stock shown after a sale.
    void mostraEstoque(const QList<LinhaVenda> &l)
    {
        // The stock is read for each product sold and the result is discarded.
        for (const LinhaVenda &x : l)
            EstoqueProduto(db, x.codigo);
    }

    FechamentoVista novaVista()
    {
        FechamentoVista f;
        f.linhas = linhas();
        const qint64 soma = total(f.linhas);
        // One sale in five gets a discount of soma / 20 in whole cents; for example, 2005 cents
        // gives a discount of 100.
        const qint64 desconto = entre(0, 4) == 0 ? soma / 20 : 0;
        f.valorVenda = TextoNumero(DeCentavos(soma));
        f.desconto = TextoNumero(DeCentavos(desconto));
        f.acrescimo = QStringLiteral("0");
        const qint64 devido = soma - desconto;
        f.formas[0] = QStringLiteral("01-DINHEIRO");
        // One time in three, when more than 100 cents is due, payment is split between cash and
        // cheque. With 1001 due, cash takes 500 and the cheque 501, so the two parts always add up
        // to the amount due.
        if (entre(0, 2) == 0 && devido > 100) {
            f.formas[1] = QStringLiteral("02-CHEQUE PRE");
            f.valores[0] = TextoNumero(DeCentavos(devido / 2));
            f.valores[1] = TextoNumero(DeCentavos(devido - devido / 2));
        } else {
            f.valores[0] = TextoNumero(DeCentavos(devido));
        }
        const int cli = cliente();
        f.codigoCliente = QString::number(cli);
        f.textoCliente = cli == 1 ? QStringLiteral("Consumidor") : QStringLiteral("Cliente: ") + QString::number(cli);
        f.codigoRegistroCliente = cli;
        f.vendedor = QStringLiteral("1");
        f.caixa = caixa;
        f.terminal = terminal;
        return f;
    }

    // A cash sale; a refused one stays open and is confirmed again as the next operation,
    // as the cashier would once the message is read.
    void vista()
    {
        const bool denovo = pendente.has_value();
        // A retry sends the exact refused sale again, with the same lines, customer and payments,
        // and denovo marks that in the log.
        const FechamentoVista f = denovo ? *pendente : novaVista();
        const ResultadoVenda r = GravaVenda(db, f);
        if (!r.gravou) {
            // While a sale is pending, umaOperacao picks vista every time, so no other operation
            // runs until GravaVenda accepts it.
            pendente = f;
            // The message goes through the responder installed in main, so a MENSAGEM line is
            // logged before the RECUSA line.
            Mensagens::Erro(r.erro, QString());   // as the sale screen shows it
            anota(base("RECUSA") + QStringLiteral(" operacao=vista erro=") + r.erro.simplified());
            return;
        }
        pendente.reset();
        // There are two titles only when a second payment value was filled in, which happens only
        // for a cash-and-cheque split.
        const int titulos = f.valores[1].isEmpty() ? 1 : 2;
        anota(base("VISTA") + QLatin1Char(' ') + chave("nota", r.numero) + QLatin1Char(' ') + chave("titulos", titulos)
              + QLatin1Char(' ') + chave("linhas", f.linhas.size()) + QLatin1Char(' ') + chave("desconto", LeValorOu(f.desconto, 0) != 0) + QLatin1Char(' ')
              + chave("contador", r.contador) + QLatin1Char(' ') + chave("denovo", int(denovo)));
        int conflitos = 0;
        // conflitos returns how many times the last-purchase update met another terminal's change,
        // and each one becomes a CONFLITO line. An error here comes after the sale's VISTA line
        // and leaves that line standing.
        const QString e = AtualizaUltimaCompra(db, r.codigoCliente, r.dia, &conflitos);
        for (int i = 0; i < conflitos; ++i)
            anota(base("CONFLITO") + QStringLiteral(" operacao=ultcompra desfecho=repetido"));
        if (!e.isEmpty())
            anota(base("ERRO") + QStringLiteral(" operacao=ultcompra erro=") + e.simplified());
        mostraEstoque(f.linhas);
    }

    void prazo()
    {
        VendaPrazo v;
        v.data = Relogio::Hoje();
        v.terminal = terminal;
        v.caixa = caixa;
        v.itens = linhas();
        const qint64 soma = total(v.itens);
        v.valorVenda = DeCentavos(soma);
        v.desconto = 0;
        v.subtotal = v.valorVenda;
        // The down payment is a quarter of the total in whole cents (1003 gives 250), and the rest
        // goes to the installment plan.
        const qint64 entrada = soma / 4;
        v.entrada = DeCentavos(entrada);
        v.formaEntrada = QStringLiteral("01-DINHEIRO");
        v.tipoVenda = QStringLiteral("02-CHEQUE PRE");
        v.vendedor = QStringLiteral("1");
        const int cli = cliente();
        v.codigoCliente = QString::number(cli);
        PedidoPlano p;
        p.subtotal = soma;
        p.entrada = entrada;
        p.intervalo = QStringLiteral("30");
        p.tipoVenda = v.tipoVenda;
        // The count is sent with a leading zero ("03" for 3). Mode prazo fixes it at 3; otherwise
        // 1 to 3 are drawn.
        p.parcelas = QStringLiteral("0") + QString::number(parcelas > 0 ? parcelas : entre(1, 3));
        p.codigoCliente = v.codigoCliente;
        p.linhaCliente = QStringLiteral("Cliente: ") + QString::number(cli);
        p.raiz = RaizDocumento(terminal, caixa, 0);
        p.hoje = v.data;
        const PlanoPrazo plano = CalculaParcelas(p);
        v.parcelas = plano.parcelas;
        v.cheques = plano.cheques;
        // Cheque numbers this terminal never repeats: the session and a drawn number.
        const qint64 serie = QDateTime::currentMSecsSinceEpoch() % 100000000;
        for (int i = 0; i < v.cheques.size(); ++i) {
            v.cheques[i].banco = terminal;
            v.cheques[i].conta = caixa;
            v.cheques[i].cheque = double(serie * 10 + i);
        }
        // The sale is written on the main connection and the cheques on the separate cheque
        // connection.
        const ResultadoPrazo r = GravaVendaPrazo(db, cheques, v);
        if (!r.gravou) {
            Mensagens::Erro(r.erro, QString());
            anota(base("RECUSA") + QStringLiteral(" operacao=prazo erro=") + r.erro.simplified());
            return;
        }
        anota(base("PRAZO") + QLatin1Char(' ') + chave("nota", r.numeroVenda) + QLatin1Char(' ')
              + chave("titulos", v.parcelas.size() + (entrada != 0 ? 1 : 0)) + QLatin1Char(' ')
              + chave("linhas", v.itens.size()) + QLatin1Char(' ') + chave("cheques", v.cheques.size()) + QLatin1Char(' ')
              + chave("serie", serie) + QLatin1Char(' ') + chave("chequesgravados", r.chequesGravados));
        // The last-purchase error is logged after the PRAZO line, so the recorded sale stays in
        // the log.
        if (!r.erroUltCompra.isEmpty())
            anota(base("ERRO") + QStringLiteral(" operacao=ultcompra erro=") + r.erroUltCompra.simplified());
        mostraEstoque(v.itens);
    }

    // An open title of any terminal, picked at random.
    int tituloAberto()
    {
        QSqlQuery q(db);
        // A count of zero or a failed query returns 0, which the callers treat as no open title.
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM RECARQ WHERE BAIXA IS NULL")) || !q.next() || q.value(0).toInt() == 0)
            return 0;
        // A random offset over the open titles ordered by ID picks one of them. Another terminal
        // may settle rows between the count and this query, and then SKIP runs past the end and
        // the result is 0.
        const int pula = entre(0, q.value(0).toInt() - 1);
        q.prepare(QStringLiteral("SELECT FIRST 1 SKIP ? ID FROM RECARQ WHERE BAIXA IS NULL ORDER BY ID"));
        q.addBindValue(pula);
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    }

    void baixa()
    {
        const int id = tituloAberto();
        Titulo t;
        if (id == 0 || !LeTituloPorId(db, id, t))
            return;
        Pagamento p;
        p.data = Relogio::Hoje();
        p.caixa = caixa;
        p.terminal = terminal;
        const qint64 saldo = Centavos(t.valor);
        // One time in three, and only when the balance exceeds 2 cents, half of it is paid; a
        // balance of 1001 pays 500. Otherwise the whole balance is paid.
        p.pago = entre(0, 2) == 0 && saldo > 2 ? DeCentavos(saldo / 2) : DeCentavos(saldo);
        const ResultadoBaixa r = BaixaTitulo(db, t, p);
        switch (r.estado) {
        case EstadoBaixa::Quitado:
        case EstadoBaixa::Parcial:
            anota(base("BAIXA") + QLatin1Char(' ') + chave("id", id) + QLatin1Char(' ') + chave("pago", Centavos(p.pago))
                  + QLatin1Char(' ') + chave("quitado", r.estado == EstadoBaixa::Quitado));
            break;
        // The title had already been settled when this terminal tried, so it is logged as a
        // conflict shown to the operator, not as a refusal.
        case EstadoBaixa::JaBaixado:
            anota(base("CONFLITO") + QStringLiteral(" operacao=baixa desfecho=mostrado ") + chave("id", id));
            break;
        case EstadoBaixa::Falhou:
            Mensagens::Erro(r.erro, QString());
            anota(base("RECUSA") + QStringLiteral(" operacao=baixa erro=") + r.erro.simplified());
            break;
        }
    }

    void lote()
    {
        const int id = tituloAberto();
        Titulo t;
        // A batch needs the customer's code, so a title without one is skipped.
        if (id == 0 || !LeTituloPorId(db, id, t) || !t.temCodigo)
            return;
        QList<TituloLote> lista = TitulosEmAberto(db, t.codigo);
        int marcados = 0;
        // Each open title of that customer is marked with a one-in-four chance, up to three; if
        // none is marked, nothing is sent.
        for (TituloLote &x : lista)
            if (marcados < 3 && entre(0, 3) == 0) {
                x.marcado = true;
                ++marcados;
            }
        if (marcados == 0)
            return;
        const qint64 total = TotalMarcado(lista);
        // The amount paid is exactly the total of the marked titles.
        const ResultadoLote r = BaixaLote(db, lista, Relogio::Hoje(), DeCentavos(total), caixa, terminal);
        QStringList ids;
        for (const TituloLote &x : r.baixados)
            ids << QString::number(x.id);
        if (!ids.isEmpty())
            anota(base("LOTE") + QStringLiteral(" ids=") + ids.join(QLatin1Char(',')));
        // Titles that BaixaLote left out come back in ignorados, and each is logged as a conflict
        // even when others were settled.
        for (const TituloLote &x : r.ignorados)
            anota(base("CONFLITO") + QStringLiteral(" operacao=lote desfecho=mostrado ") + chave("id", x.id));
        if (!r.erro.isEmpty()) {
            Mensagens::Erro(r.erro, QString());
            anota(base("RECUSA") + QStringLiteral(" operacao=lote erro=") + r.erro.simplified());
        }
    }

    void novoCliente()
    {
        int codigo = ProximoCodigoCliente(db);
        // At most ten attempts are made. A taken code is logged as a conflict and the next one
        // offered is tried; proximo 0 means nothing is offered, which is logged as a refusal.
        // After ten conflicts the function returns without a further line.
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            const ResultadoCodigo r = InsereCliente(db, codigo, QStringLiteral("TERMINAL"));
            if (r.ok) {
                anota(base("CLIENTE") + QLatin1Char(' ') + chave("codigo", codigo));
                return;
            }
            if (r.proximo == 0) {
                Mensagens::Erro(r.erro, QString());
                anota(base("RECUSA") + QStringLiteral(" operacao=cliente erro=") + r.erro.simplified());
                return;
            }
            // The form shows the code as taken and proposes the next free one.
            anota(base("CONFLITO") + QStringLiteral(" operacao=cliente desfecho=mostrado ") + chave("codigo", codigo));
            codigo = r.proximo;
        }
    }

    void novoVendedor()
    {
        // The same ten-attempt loop as for customers, with the conflict, next-code and refusal
        // cases handled alike.
        int codigo = ProximoCodigoVendedor(db);
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            const ResultadoVendedor r = InsereVendedor(db, codigo);
            if (r.ok) {
                anota(base("VENDEDOR") + QLatin1Char(' ') + chave("codigo", codigo));
                return;
            }
            if (r.proximo == 0) {
                Mensagens::Erro(r.erro, QString());
                anota(base("RECUSA") + QStringLiteral(" operacao=vendedor erro=") + r.erro.simplified());
                return;
            }
            anota(base("CONFLITO") + QStringLiteral(" operacao=vendedor desfecho=mostrado ") + chave("codigo", codigo));
            codigo = r.proximo;
        }
    }

    // A goods entry of one to three shared products; a refusal is shown as the form shows it.
    void entrada()
    {
        NotaEntrada n;
        // Each entry has a random note number from 1 to 99999 and supplier 1. It has 1 to 3 lines
        // of shared products, with a quantity of 1 to 5 and a unit price of 1.00 to 9.00.
        n.numero = QString::number(entre(1, 99999));
        n.fornecedor = 1;
        const int linhas = entre(1, 3);
        for (int i = 0; i < linhas; ++i)
            n.linhas << LinhaEntrada{kProdutos[entre(0, kProdutos.size() - 1)], QStringLiteral("PRODUTO"),
                                     double(entre(1, 5)), double(entre(100, 900)) / 100};
        const QString e = ProcessaEntrada(db, n);
        if (e.isEmpty()) {
            anota(base("ENTRADA") + QLatin1Char(' ') + chave("linhas", linhas));
            return;
        }
        Mensagens::Erro(e, QString());
        anota(base("RECUSA") + QStringLiteral(" operacao=entrada erro=") + e.simplified());
    }

    // The last ledger row of a shared product corrected: one more unit in.
    void correcao()
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT FIRST 1 ID, DATA, HISTORICO, ENTRADA, SAIDA FROM ESTFIC WHERE CODIGO = ? "
                                 "ORDER BY ID DESC"));
        const QString codigo = kProdutos[entre(0, kProdutos.size() - 1)];
        q.addBindValue(codigo);
        // A product with no ledger row, or a failed query, makes no correction and logs nothing.
        if (!q.exec() || !q.next())
            return;
        LancamentoCorrigido l;
        l.id = q.value(0).toInt();
        l.codigo = codigo;
        l.data = q.value(1).toDate();
        l.historico = q.value(2).toString();
        // The quantities as read are passed along with the corrected ones, and only the entry
        // grows by one.
        const QuantidadesLembradas antes{q.value(3).toDouble(), q.value(4).toDouble()};
        l.entrada = antes.entrada + 1;
        l.saida = antes.saida;
        // The query's result set is released before ConfirmaCorrecao works on the same connection.
        q.finish();
        const QString e = ConfirmaCorrecao(db, l, antes);
        if (e.isEmpty()) {
            anota(base("CORRECAO") + QLatin1Char(' ') + chave("id", l.id));
            return;
        }
        Mensagens::Erro(e, QString());
        anota(base("RECUSA") + QStringLiteral(" operacao=correcao erro=") + e.simplified());
    }

    void umaOperacao()
    {
        // A pending sale always goes first. Otherwise the draw splits 50 cash sale, 15 credit
        // sale, 12 settlement, 8 batch, 8 customer and 7 salesperson, out of 100.
        const int sorte = entre(0, 99);
        if (pendente || sorte < 50)
            vista();
        else if (sorte < 65)
            prazo();
        else if (sorte < 77)
            baixa();
        else if (sorte < 85)
            lote();
        else if (sorte < 93)
            novoCliente();
        else
            novoVendedor();
    }
};

} // namespace

int main(int argc, char **argv)
{
    // SIGTERM ends it as it ends the program: a recording whole or absent.
    Sinais::Instala();
    QApplication app(argc, argv);
    QCommandLineParser args;
    const QCommandLineOption raiz(QStringLiteral("raiz"), QString(), QStringLiteral("pasta"));
    const QCommandLineOption log(QStringLiteral("log"), QString(), QStringLiteral("arquivo"));
    const QCommandLineOption segundos(QStringLiteral("segundos"), QString(), QStringLiteral("s"), QStringLiteral("10"));
    const QCommandLineOption semente(QStringLiteral("semente"), QString(), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption largada(QStringLiteral("largada"), QString(), QStringLiteral("arquivo"));
    const QCommandLineOption modo(QStringLiteral("modo"), QString(), QStringLiteral("modo"), QStringLiteral("mistura"));
    // The mix ends when this file appears, or after --segundos at the latest.
    const QCommandLineOption parada(QStringLiteral("parada"), QString(), QStringLiteral("arquivo"));
    args.addOptions({raiz, log, segundos, semente, largada, modo, parada});
    args.process(app);
    // The root is placed in the environment before the logon below opens anything under it.
    qputenv("MERCAVO_RAIZ", args.value(raiz).toLocal8Bit());

    registro.setFileName(args.value(log));
    // Exit code 3 means the log could not be opened, and 2 means startup failed after that; both
    // failure lines start with INICIO.
    if (!registro.open(QIODevice::WriteOnly | QIODevice::Append))
        return 3;
    // A box the code shows is noted and answered with its default.
    Mensagens::DefineRespondedor([](const Mensagens::Caixa &c, QString &) {
        // Returning 0 is the answer given to every box, and the text argument is left untouched.
        anota(QStringLiteral("MENSAGEM ") + c.texto.simplified());
        return 0;
    });

    TLogon logon;
    if (!logon.DataModuleCreate() || !logon.Conecta.isOpen()) {
        anota(QStringLiteral("INICIO falhou erro=") + logon.UltimoErro().simplified());
        return 2;
    }
    // The fields are set in declaration order: generator, terminal 0, cash session 0, the main
    // connection and the cheque connection. The terminal and cash session are filled in next.
    Terminal t{QRandomGenerator(args.value(semente).toUInt()), 0, 0, logon.Conecta, logon.ComCheque};
    const Configuracao ini(Pastas::ArquivoPrograma(QStringLiteral("terminal.ini")));
    // The terminal number is the first line of terminal.ini, with "01" given as the fallback.
    t.terminal = ini.linha(0, QStringLiteral("01")).trimmed().toInt();
    Sessao.Terminal = FormataValor(QStringLiteral("00"), t.terminal);
    Sessao.NumTerminal = t.terminal;
    // An open cash session on the local database is reused; only when none is found is a new one
    // opened.
    t.caixa = CaixaAberto(logon.ConLocal);
    if (t.caixa == 0) {
        TTabela tab(&logon);
        const ResultadoCaixa r = AbreCaixa(tab, Relogio::Hoje(), 0, QStringLiteral("TERMINAL"));
        if (r.desfecho != DesfechoCaixa::Feito) {
            anota(QStringLiteral("INICIO falhou erro=") + r.erro.simplified());
            return 2;
        }
        t.caixa = r.caixa;
    }
    TelaVenda.NumCaixa = t.caixa;
    // From here on, a logged refusal sets t.recusou.
    recusa = &t.recusou;
    anota(t.base("INICIO"));

    if (args.isSet(largada))
        while (!QFileInfo::exists(args.value(largada)))
            QThread::msleep(10);

    if (args.value(modo) == QLatin1String("inicio")) {
        anota(t.base("FIM"));
        return 0;
    }
    if (args.value(modo) == QLatin1String("prazo")) {
        t.parcelas = 3;
        // Counting covers only this one credit sale, so the preloaded counter numbers just that
        // sale's client calls.
        qputenv("MERCAVO_CONTA_CHAMADAS", "1");   // for a preloaded counter of client calls
        t.prazo();
        qunsetenv("MERCAVO_CONTA_CHAMADAS");
        anota(t.base("FIM"));
        return 0;
    }
    if (args.value(modo) == QLatin1String("exclui")) {
        // A session of its own, then a sale in it, so that it has rows in the main database.
        TTabela tab(&logon);
        // The current session is closed before a new one is opened, and the result of closing is
        // not checked.
        FechaCaixa(tab, logon.ConLocal, QString(), QString());
        const ResultadoCaixa aberto = AbreCaixa(tab, Relogio::Hoje(), 0, QStringLiteral("TERMINAL"));
        if (aberto.desfecho != DesfechoCaixa::Feito) {
            anota(QStringLiteral("INICIO falhou erro=") + aberto.erro.simplified());
            return 2;
        }
        t.caixa = aberto.caixa;
        TelaVenda.NumCaixa = t.caixa;
        t.vista();
        anota(t.base("EXCLUI"));
        // Only the calls of the deletion are counted here.
        qputenv("MERCAVO_CONTA_CHAMADAS", "1");
        const ResultadoExclusao r = ExcluiMovimentoCaixa(logon.Conecta, logon.ConLocal, t.terminal, t.caixa, t.terminal);
        qunsetenv("MERCAVO_CONTA_CHAMADAS");
        anota(r.desfecho == DesfechoExclusao::Feita ? t.base("EXCLUIDO")
                                                    : t.base("RECUSA") + QStringLiteral(" operacao=exclui erro=")
                                                          + r.erro.simplified());
        anota(t.base("FIM"));
        return 0;
    }
    QElapsedTimer relogio;
    relogio.start();
    // --segundos 15 gives 15000 ms.
    const qint64 limite = args.value(segundos).toLongLong() * 1000;
    const QString arquivoParada = args.value(parada);
    const bool estoque = args.value(modo) == QLatin1String("estoque");
    // Both conditions are checked only between operations, so an operation that has started always
    // finishes.
    while (relogio.elapsed() < limite && (arquivoParada.isEmpty() || !QFileInfo::exists(arquivoParada))) {
        // The size taken before the operation shows whether it logged anything, and the pause
        // follows only when it did and a refusal was among the lines.
        const qint64 tamanho = registro.size();
        if (estoque)
            t.entre(0, 2) == 0 ? t.correcao() : t.entrada();
        else
            t.umaOperacao();
        // After a refusal the operator reads the message before trying again.
        if (registro.size() != tamanho && t.recusou)
            QThread::msleep(200);
        // The flag is cleared after each operation so that one refusal pauses only once.
        t.recusou = false;
    }
    anota(t.base("FIM"));
    // This is reached only at the end of the timed loop; the single-run modes return earlier
    // without it.
    logon.FechaBancos();
    return 0;
}
