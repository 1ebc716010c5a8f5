/*
 * Settles receivable titles held in RECARQ and builds the receipts and the interest figures shown
 * with them. A single payment reads the row into a Titulo, and BaixaTitulo then writes only if the
 * row is still open and its VALOR2 (paid so far) is unchanged. A batch lists a customer's open
 * titles, sums the marked ones in cents and checks the typed date and amount. BaixaLote settles
 * each marked title under the same guard and puts the excess received on the last title settled.
 * Amounts are compared as whole cents through Centavos, and the daily interest rate is kept as
 * text in Juros.INI.
 */
#include "finance/Baixa.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "platform/Relogio.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QVariant>

const QString TituloJaBaixado = QStringLiteral("|          Titulo ja Baixado             |");

// ---- Interest ----

static QString arquivoJuros() { return Pastas::ArquivoFabricante(QStringLiteral("Juros.INI")); }

QString LeTaxaJuros()
{
    return Configuracao(arquivoJuros()).linha(0, QStringLiteral("0,33"));
}

bool GravaTaxaJuros(const QString &texto, QString *erro)
{
    return Configuracao::GravaLinhas(arquivoJuros(), {texto}, erro);
}

// Simple interest on the balance. E.g. a balance of 200 due ten days before hoje at 0.33 per day
// gives dias 10, taxaTotal 3.3 and juros 200 × 1.033 − 200 = 6.6. An invalid due date, or one on
// or after hoje, leaves all three at zero.
CalculoJuros CalculaJuros(double saldo, const QDate &vencimento, double taxaDia, const QDate &hoje)
{
    CalculoJuros c;
    if (!vencimento.isValid())
        return c;
    const qint64 dias = vencimento.daysTo(hoje);
    if (dias <= 0)
        return c;
    c.dias = int(dias);
    c.taxaTotal = taxaDia * double(dias);
    c.juros = saldo * (1 + c.taxaTotal / 100) - saldo;
    return c;
}

TextosJuros TextosPainelJuros(const CalculoJuros &c)
{
    // The fields are right-aligned in widths of 4, 7 and 12 signs so the panel labels keep their
    // columns.
    return {FormataNumeroDireita(QStringLiteral("###0"), 4, c.dias) + QStringLiteral(" D/Venc."),
            QStringLiteral("Tx total ") + FormataNumeroDireita(QStringLiteral("###0.00"), 7, c.taxaTotal)
                + QStringLiteral("%"),
            FormataNumeroDireita(QStringLiteral("##,##0.00"), 12, c.juros)};
}

// ---- One title ----

static QDate data(const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); }

// The title's columns, in the order preenche reads them.
static const QString ColunasTitulo = QStringLiteral(
    "ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, VALOR1, VALOR2, VALOR3, TIPO, BANCO, "
    "VENDEDOR, TERMINAL, CAIXA, NFISCAL, CAIXABAIXA, TERMINALBAIXA");

// The indexes follow ColunasTitulo; adding or moving a column means changing both.
static void preenche(const Leitura &q, Titulo &t)
{
    t.id = q.value(0).toInt();
    t.duplicata = q.value(1).toString();
    // CODIGO can be null, which toInt would read as 0; temCodigo keeps a null apart from a real
    // code 0.
    t.temCodigo = !q.value(2).isNull();
    t.codigo = q.value(2).toInt();
    t.nome = q.value(3).toString();
    t.emissao = data(q.value(4));
    t.vencimento = data(q.value(5));
    t.baixa = data(q.value(6));
    t.valor = q.value(7).toDouble();
    t.juros = q.value(8).toDouble();
    t.valor1 = q.value(9).toDouble();
    t.valor2 = q.value(10).toDouble();
    t.valor3 = q.value(11).toDouble();
    t.tipo = q.value(12).toInt();
    t.banco = q.value(13).toString();
    t.vendedor = q.value(14).toInt();
    t.terminal = q.value(15).toInt();
    t.caixa = q.value(16).toInt();
    t.nfiscal = q.value(17).toInt();
    t.caixaBaixa = q.value(18).toInt();
    t.terminalBaixa = q.value(19).toInt();
}

// Read-only, as every read a cashier waits on: nothing is written for it (inside the
// settlement's own transaction it sees that transaction).
bool LeTitulo(QSqlDatabase db, const QString &duplicata, Titulo &titulo, QString *erro)
{
    if (erro)
        erro->clear();
    // When several rows share the number, ORDER BY ID picks the lowest ID.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ") + ColunasTitulo + QStringLiteral(" FROM RECARQ WHERE DUPLICATA = ? ORDER BY ID"),
              Leitura::Preparada);
    q.addBindValue(duplicata);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // No row gives false with erro left empty; this is how callers tell "not found" from a failed
    // read.
    if (!q.next())
        return false;
    titulo = Titulo();
    preenche(q, titulo);
    return true;
}

bool LeTituloPorId(QSqlDatabase db, int id, Titulo &titulo)
{
    Leitura q(db, QStringLiteral("SELECT ") + ColunasTitulo + QStringLiteral(" FROM RECARQ WHERE ID = ?"), Leitura::Preparada);
    q.addBindValue(id);
    if (!q.exec() || !q.next())
        return false;
    titulo = Titulo();
    preenche(q, titulo);
    return true;
}

bool FixaValorInicial(QSqlDatabase db, int id)
{
    // Only a null or zero VALOR1 is set, so repeated confirmations keep the first value; success
    // means no error text, even when no row changed.
    return ExecutaGravacao(db, QStringLiteral("UPDATE RECARQ SET VALOR1 = VALOR WHERE ID = ? AND COALESCE(VALOR1, 0) = 0"),
                           {id})
        .isEmpty();
}

// Another transaction holding or having changed the row counts as a title paid elsewhere.
static bool conflito(const QString &erro)
{
    // Lower-casing lets the match work whatever the case of the database's message.
    const QString t = erro.toLower();
    return t.contains(QLatin1String("update conflict")) || t.contains(QLatin1String("deadlock"))
        || t.contains(QLatin1String("lock conflict"));
}

ResultadoBaixa BaixaTitulo(QSqlDatabase db, const Titulo &lido, const Pagamento &p)
{
    ResultadoBaixa r;
    if (lido.baixa.isValid()) {
        r.estado = EstadoBaixa::JaBaixado;
        return r;
    }
    // The first value of the title is VALOR1, or VALOR when VALOR1 was never set.
    const double v1 = lido.valor1 != 0 ? lido.valor1 : lido.valor;
    const bool total = Centavos(p.pago) == Centavos(lido.valor);
    // The row changes only while it is open and nobody has paid it since it was read.
    const QString sql = (total ? QStringLiteral("UPDATE RECARQ SET BAIXA = ?") : QStringLiteral("UPDATE RECARQ SET VALOR = ?"))
                      + QStringLiteral(", VALOR1 = ?, VALOR2 = ?, VALOR3 = ?, CAIXABAIXA = ?, TERMINALBAIXA = ?, JUROS = ? "
                                       "WHERE ID = ? AND BAIXA IS NULL AND COALESCE(VALOR2, 0) = ?");
    int linhas = 0;
    // A partial payment writes the balance left. E.g. VALOR1 300 with 100 already paid and 50 paid
    // now gives VALOR 300 − 150 = 150, VALOR2 150 and VALOR3 50. The WHERE clause still requires
    // VALOR2 = 100, so if another terminal paid meanwhile, no row matches. A full payment writes
    // the date to BAIXA and leaves VALOR as it is.
    r.erro = ExecutaGravacao(db, sql,
                             {total ? QVariant(p.data) : EmMilesimos(v1 - (p.pago + lido.valor2)), v1,
                              EmMilesimos(lido.valor2 + p.pago), p.pago, p.caixa, p.terminal, p.juros, lido.id,
                              lido.valor2},
                             &linhas);
    if (!r.erro.isEmpty()) {
        // A lock or update conflict means another transaction got to the row first, so it is
        // reported as already settled; any other error is Falhou.
        r.estado = conflito(r.erro) ? EstadoBaixa::JaBaixado : EstadoBaixa::Falhou;
        return r;
    }
    // Zero rows means the guard failed: the title was settled, or VALOR2 changed, after it was
    // read.
    if (linhas != 1) {
        r.estado = EstadoBaixa::JaBaixado;
        return r;
    }
    r.estado = total ? EstadoBaixa::Quitado : EstadoBaixa::Parcial;
    return r;
}

static QString valor(double v) { return FormataValor(QStringLiteral("0.00"), v); }

static QString linhaCaixa(int caixa)
{
    const QDateTime agora = Relogio::Agora();
    // The terminal number comes from the session rounded to a whole number; date and time come
    // from the clock at the moment the receipt is built.
    return TextoData(agora.date()) + QStringLiteral("-") + TextoHora(agora.time()) + QStringLiteral(" CX:")
         + QString::number(caixa) + QStringLiteral(" Term:") + QString::number(qRound(Sessao.NumTerminal));
}

QStringList ReciboPagamento(const DadosRecibo &d)
{
    const QString regua(33, QLatin1Char('='));
    QStringList l;
    const DadosEmpresa &e = d.empresa;
    l << QStringLiteral("RECIBO DE PAGAMENTO") << e.empresa.trimmed().left(36) << e.endereco.trimmed()
      << (e.cidade + QStringLiteral("  -  ") + e.estado).trimmed() << QStringLiteral("CNPJ ") + e.cnpj << QString() << QStringLiteral("Cliente:") + d.cliente
      << linhaCaixa(d.caixa) << regua << QStringLiteral("TITULO....: ") + d.duplicata
      << QStringLiteral("EMISSAO...: ") + d.emissao << QStringLiteral("VENCIMENTO: ") + d.vencimento
      << QStringLiteral("PAGAMENTO.: ") + d.pagamento << QStringLiteral("VALOR.....: ") + valor(d.pago);
    // Negative interest prints as DESCONTO with its positive value, and TOTAL still adds it. E.g.
    // paid 100 with interest −5 shows DESCONTO 5 and TOTAL 95.
    if (d.juros >= 0)
        l << QStringLiteral("JUROS.....: ") + valor(d.juros);
    else
        l << QStringLiteral("DESCONTO..: ") + valor(-d.juros);
    l << QStringLiteral("TOTAL.....: ") + valor(d.pago + d.juros) << regua << QString() << QString()
      << QStringLiteral("DATA/LOCAL ---------------------------") << QString() << QString()
      << QStringLiteral("ASS CAIXA ------------------------") << QString();
    return l;
}

// ---- Several titles ----

QList<TituloLote> TitulosEmAberto(QSqlDatabase db, int codigo)
{
    QList<TituloLote> lista;
    // A failed query returns an empty list, the same as a customer with no open titles.
    Leitura q(db, QStringLiteral("SELECT ID, DUPLICATA, NOME, EMISSAO, VENCIMENTO, VALOR, VALOR2 FROM RECARQ "
                                 "WHERE CODIGO = ? AND BAIXA IS NULL ORDER BY ID"));
    q.addBindValue(codigo);
    if (!q.exec())
        return lista;
    while (q.next()) {
        TituloLote t;
        t.id = q.value(0).toInt();
        t.duplicata = q.value(1).toString();
        t.cliente = q.value(2).toString().left(30);
        t.emissao = data(q.value(3));
        t.vencimento = data(q.value(4));
        t.valor = q.value(5).toDouble();
        t.valor2 = q.value(6).toDouble();
        lista << t;
    }
    return lista;
}

qint64 TotalMarcado(const QList<TituloLote> &titulos)
{
    qint64 total = 0;
    for (const TituloLote &t : titulos)
        if (t.marcado)
            total += Centavos(t.valor);
    return total;
}

QStringList ConfereLote(const QString &data, const QString &recebido, qint64 totalCentavos)
{
    QStringList m;
    // Every check runs, so one call can return several messages; e.g. a bad date and an amount
    // that is not a number give two.
    if (!LeData(data).isValid())
        m << QStringLiteral(" Faltando data da baixa...  ");
    double v = 0;
    const bool numero = LeValor(recebido, v);
    if (!numero)
        m << QStringLiteral(" Faltando informar valor..  ");
    else if (Centavos(v) < totalCentavos)
        m << QStringLiteral(" Valor informado inferior aos valores dos titulos..  ");
    return m;
}

ResultadoLote BaixaLote(QSqlDatabase db, const QList<TituloLote> &titulos, const QDate &dia, double recebido,
                        int caixa, int terminal)
{
    ResultadoLote r;
    // The interest is worked out before the loop, from every marked title, including those later
    // skipped. E.g. marked 100 and 50 with 160 received gives 1000 cents.
    r.jurosCentavos = Centavos(recebido) - TotalMarcado(titulos);
    for (const TituloLote &t : titulos) {
        if (!t.marcado)
            continue;
        int linhas = 0;
        // VALOR1 gets VALOR only if it was never set, VALOR3 records the listed balance as the
        // payment, and JUROS is zeroed here so only the last title carries the interest
        // afterwards.
        const QString erro = ExecutaGravacao(
            db,
            QStringLiteral("UPDATE RECARQ SET VALOR1 = CASE WHEN COALESCE(VALOR1, 0) = 0 THEN VALOR ELSE VALOR1 END, "
                           "BAIXA = ?, CAIXABAIXA = ?, VALOR3 = ?, TERMINALBAIXA = ?, JUROS = 0 "
                           "WHERE ID = ? AND BAIXA IS NULL AND COALESCE(VALOR2, 0) = ?"),
            {dia, caixa, t.valor, terminal, t.id, t.valor2}, &linhas);
        if (!erro.isEmpty()) {
            // A conflict only skips this title; any other error stops the loop, and the titles
            // after it appear in neither list.
            if (conflito(erro)) {
                r.ignorados << t;
                continue;
            }
            r.erro = erro;
            break;
        }
        if (linhas == 1)
            r.baixados << t;
        else
            r.ignorados << t;
    }
    // The interest goes to the last title settled, after the loop; an error here is reported only
    // when no earlier error was recorded.
    if (!r.baixados.isEmpty()) {
        const QString erro = ExecutaGravacao(db, QStringLiteral("UPDATE RECARQ SET JUROS = ? WHERE ID = ?"),
                                             {DeCentavos(r.jurosCentavos), r.baixados.last().id});
        if (!erro.isEmpty() && r.erro.isEmpty())
            r.erro = erro;
    }
    return r;
}

QStringList ReciboLote(const DadosReciboLote &d)
{
    const QString regua(39, QLatin1Char('='));
    QStringList l;
    // Heading lines are centred on 40 columns; the 39-sign rule leaves the last column free.
    l << CentralizaTexto(QStringLiteral("RECIBO DE PAGAMENTO"), 40)
      << CentralizaTexto(d.empresa.empresa.trimmed(), 40) << CentralizaTexto(d.empresa.endereco.trimmed(), 40)
      << CentralizaTexto((d.empresa.cidade.trimmed() + QStringLiteral("  ") + d.empresa.estado).trimmed(), 40)
      << d.nomeTitulo << regua;
    if (d.temCliente) {
        // Each customer line is cut to 39 columns, label included.
        l << (QStringLiteral("Cliente:") + d.nome).left(39) << (QStringLiteral("Enderec:") + d.endereco).left(39)
          << (QStringLiteral("Cidade :") + d.cidade + QStringLiteral(" - ") + d.estado).left(39)
          << (QStringLiteral("Fone   :") + d.fone).left(39);
    } else {
        // Without the customer's row only the labels print, so the receipt keeps the same number
        // of lines.
        l << QStringLiteral("Cliente:") << QStringLiteral("Enderec:") << QStringLiteral("Cidade :")
          << QStringLiteral("Fone   :");
    }
    l << linhaCaixa(d.caixa) << regua;
    for (const TituloLote &t : d.titulos)
        l << QStringLiteral("TIT: ") + t.duplicata
          << QStringLiteral("    Venc: ") + TextoData(t.vencimento) + QStringLiteral(" Vlr :") + valor(t.valor);
    l << QStringLiteral("PAGAMENTO.: ") + TextoData(d.pagamento) << QStringLiteral("VALOR.....: ") + valor(d.recebido)
      << QStringLiteral("JUROS.....: ") + valor(d.juros) << regua << QString() << QString()
      << QStringLiteral("DATA/LOCAL ---------------------------") << QString() << QString()
      << QStringLiteral("ASS CAIXA ------------------------") << QString() << QString();
    return l;
}

QString TextoIgnorados(const QList<TituloLote> &ignorados)
{
    // The banner comes first, then one line per skipped title with its number and listed balance.
    QString texto = TituloJaBaixado;
    for (const TituloLote &t : ignorados)
        texto += QStringLiteral("\n") + t.duplicata + QStringLiteral("  ") + valor(t.valor);
    return texto;
}
