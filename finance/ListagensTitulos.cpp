/*
 * Holds nine fixed listing descriptions indexed by Listagem, builds from a description and a
 * filter a parameterised SELECT, and reads its rows into a FonteLinhas, computing days and
 * interest for the interest listing. RelatorioListagem copies those rows and lays out a banded
 * report over the copy: a header, column captions, a group header with a footer total, a detail
 * band and a grand total. The column positions in the SELECT are the indexes LeListagem reads, and
 * the field names it defines are the ones the report's bands name.
 */
#include "finance/ListagensTitulos.h"

#include "core/Leitura.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

#include <QVariantList>

namespace {

// Only the seven leading fields are set; every flag starts false and both DataVazia values start
// as Barras.
MembroListagem membro(const char *tabela, const QString &titulo, const QString &nome, const char *periodo,
                      const char *ordem, const char *grupo, const QString &rotulo)
{
    MembroListagem m{tabela, titulo, nome, periodo, ordem, grupo, rotulo};
    return m;
}

const QList<MembroListagem> &membros()
{
    // The list is built once, on the first call. Its entries must follow the enum's order, because
    // Membro indexes it with int(l). Each m = membro(...) resets all flags, so settings do not
    // carry from one entry into the next.
    static const QList<MembroListagem> lista = [] {
        const QString cli = QStringLiteral("CLIENTE"), forn = QStringLiteral("FORNECEDOR");
        const QString baixa = QStringLiteral("DATA DA BAIXA"), venc = QStringLiteral("DATA DO VENCIMENTO"),
                      emi = QStringLiteral("DATA DA EMISSÃO");
        QList<MembroListagem> l;
        MembroListagem m = membro("RECARQ", QStringLiteral("Contas a Receber - Relatório de Baixa"), cli, "BAIXA",
                                  "BAIXA", "BAIXA", baixa);
        m.vendedor = m.formaPagamento = true;
        l << m;
        // With periodo and ordem null, the period column follows f.porVencimento, and
        // ComandoListagem orders this listing by that column and then CODIGO.
        m = membro("RECARQ", QStringLiteral("Contas a Receber - Relatório de Titulos por Periodo"), cli, nullptr,
                   nullptr, "VENCIMENTO", venc);
        m.vendedor = m.formaPagamento = m.situacao = true;
        m.vazia = m.vaziaEmissao = DataVazia::Nada;
        l << m;
        m = membro("RECARQ", QStringLiteral("Contas a Receber - Relatório de Titulos Emitidos"), cli, nullptr, nullptr,
                   "EMISSAO", emi);
        m.vendedor = m.formaPagamento = m.situacao = m.emitidas = m.horaNaEmissao = true;
        // Only the issue date prints "  /  " when it is empty; the due and settlement dates keep "
        // /  /".
        m.vaziaEmissao = DataVazia::BarraCurta;
        l << m;
        m = membro("RECARQ", QStringLiteral("Contas a Receber - Relatório por Clientes"), cli, "VENCIMENTO",
                   "CODIGO, VENCIMENTO", "CODIGO", QStringLiteral("Cliente"));
        // Given code 0, this listing keeps only titles that have a customer code.
        m.porCliente = m.situacao = m.codigoTitular = m.somenteComCodigo = m.horaNaEmissao = true;
        l << m;
        m = membro("RECARQ", QStringLiteral("Contas a Receber - Relatório de título periodo c/calculo de juros"), cli,
                   "VENCIMENTO", "VENCIMENTO", "VENCIMENTO", venc);
        m.situacao = m.codigoTitular = true;
        l << m;
        m = membro("PAGARQ", QStringLiteral("Contas a Pagar - Relatório de Baixa"), forn, "BAIXA", "BAIXA", "BAIXA",
                   baixa);
        m.nomeDoFornecedor = m.tipoBaixa = true;
        l << m;
        m = membro("PAGARQ", QStringLiteral("Contas a Pagar - Relatório de Titulos Emitidos"), forn, "EMISSAO",
                   "EMISSAO", "EMISSAO", emi);
        m.codigoTitular = m.emitidas = true;
        l << m;
        m = membro("PAGARQ", QStringLiteral("Contas a Pagar - Relatório de Titulos por Periodo"), forn, "VENCIMENTO",
                   "VENCIMENTO", "VENCIMENTO", venc);
        m.codigoTitular = m.situacao = true;
        // As the receivables by period: an open title's settlement date is left blank.
        m.vazia = m.vaziaEmissao = DataVazia::Nada;
        l << m;
        m = membro("PAGARQ", QStringLiteral("Contas a Pagar - Relatório por Fornecedores"), cli, "VENCIMENTO",
                   "VENCIMENTO", "VENCIMENTO", venc);
        m.codigoTitular = m.situacao = true;
        l << m;
        return l;
    }();
    return lista;
}

// A null column gives an invalid date, which JurosDoTitulo treats as having no due date.
QDate dia(const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); }

}

// The enum's value is the index, so a value beyond the nine entries is out of range.
const MembroListagem &Membro(Listagem l) { return membros().at(int(l)); }

// An invalid due date gives 0 days and 0 interest. Otherwise dias may be negative or zero, and
// then juros stays 0. Example: valor 1000, due 10 days before hoje and taxa 0.33 give 1000 × 10 ×
// 0.33 / 100 = 33.00.
JurosListagem JurosDoTitulo(double valor, const QDate &vencimento, double taxa, const QDate &hoje)
{
    JurosListagem j;
    if (!vencimento.isValid())
        return j;
    j.dias = int(vencimento.daysTo(hoje));
    if (j.dias > 0)
        j.juros = Arredonda(valor * j.dias * taxa / 100.0, 2);
    return j;
}

QString TextoTaxa(double taxa)
{
    // 'g' with 15 significant digits drops trailing zeros, so 0.5 gives "0.5", then "0,5", and 1.0
    // gives "1".
    QString t = QString::number(taxa, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString ComandoListagem(Listagem l, const FiltroListagem &f, QVariantList &valores)
{
    const MembroListagem &m = Membro(l);
    // Only RECARQ has T.HORA. For PAGARQ, a typed NULL keeps the column count at ten, so index 9
    // still exists for LeListagem.
    const bool receber = QLatin1String(m.tabela) == QLatin1String("RECARQ");
    // The subquery takes the supplier with that code that has the lowest ID, and gives NULL when
    // no supplier has the code.
    const QString nome = m.nomeDoFornecedor
        ? QStringLiteral("(SELECT FIRST 1 F.NOME FROM FORNECEDOR F WHERE F.CODIGO = T.CODIGO ORDER BY F.ID)")
        : QStringLiteral("T.NOME");
    const QString hora = receber ? QStringLiteral("T.HORA") : QStringLiteral("CAST(NULL AS VARCHAR(20))");
    // With porVencimento false, RecEmi limits and orders by EMISSAO. RecPeriodo with porVencimento
    // true orders by "VENCIMENTO, CODIGO".
    const QString periodo = m.periodo ? QString::fromLatin1(m.periodo)
                                      : (f.porVencimento ? QStringLiteral("VENCIMENTO") : QStringLiteral("EMISSAO"));
    QString ordem;
    if (m.ordem)
        ordem = QString::fromLatin1(m.ordem);
    else if (l == Listagem::RecPeriodo)
        ordem = periodo + QStringLiteral(", CODIGO");
    else
        ordem = periodo;

    QString sql = QStringLiteral("SELECT T.DUPLICATA, T.CODIGO, ") + nome
        + QStringLiteral(" AS NOME, T.EMISSAO, T.VENCIMENTO, T.BAIXA, T.VALOR, T.JUROS, T.TIPO, ") + hora
        + QStringLiteral(" AS HORA FROM ") + QLatin1String(m.tabela) + QStringLiteral(" T WHERE T.") + periodo
        + QStringLiteral(" BETWEEN ? AND ?");
    // The two dates are always the first two values, matching the BETWEEN's placeholders; each
    // added condition appends its own value in the same order.
    valores = {f.inicio, f.fim};
    if (m.vendedor && f.codigo != 0) {
        sql += QStringLiteral(" AND T.VENDEDOR = ?");
        valores << f.codigo;
    }
    if (m.codigoTitular) {
        // With somenteComCodigo, code 5 gives CODIGO = 5, while 0 or -3 give CODIGO IS NOT NULL.
        // Without it, any nonzero code, negative ones too, filters, and 0 adds nothing.
        if (f.codigo > 0 || (f.codigo != 0 && !m.somenteComCodigo)) {
            sql += QStringLiteral(" AND T.CODIGO = ?");
            valores << f.codigo;
        } else if (m.somenteComCodigo) {
            sql += QStringLiteral(" AND T.CODIGO IS NOT NULL");
        }
    }
    if (m.formaPagamento && !f.forma.isEmpty()) {
        sql += QStringLiteral(" AND T.DUPLICATA LIKE CAST(? AS VARCHAR(4))");
        // The first two characters plus % keep titles whose number starts with them: "03" matches
        // "03%".
        valores << f.forma.left(2) + QLatin1Char('%');
    }
    if (m.tipoBaixa && f.tipo >= 0) {
        sql += QStringLiteral(" AND T.TIPO = ?");
        valores << f.tipo;
    }
    // The interest listing always takes open titles, whatever f.situacao says. A situacao of 2, or
    // any value other than 0 or 1, adds no condition.
    const int situacao = l == Listagem::RecJuros ? 0 : f.situacao;
    if (m.situacao || l == Listagem::RecJuros) {
        if (situacao == 0)
            sql += QStringLiteral(" AND T.BAIXA IS NULL");
        else if (situacao == 1)
            sql += QStringLiteral(" AND T.BAIXA IS NOT NULL");
    }
    QString ordenado;
    // The split needs the exact ", " separator. "CODIGO, VENCIMENTO" becomes "ORDER BY T.CODIGO,
    // T.VENCIMENTO, T.ID", with T.ID breaking ties among equal keys.
    for (const QString &c : ordem.split(QStringLiteral(", ")))
        ordenado += QStringLiteral("T.") + c + QStringLiteral(", ");
    sql += QStringLiteral(" ORDER BY ") + ordenado + QStringLiteral("T.ID");

    return sql;
}

bool LeListagem(QSqlDatabase db, Listagem l, const FiltroListagem &f, FonteLinhas &linhas, QString *erro)
{
    QVariantList valores;
    // The values are bound in the order ComandoListagem appended them, which is the order of the
    // placeholders. On failure, linhas is not touched.
    Leitura q(db, ComandoListagem(l, f, valores));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // The eleven names are the ten selected columns plus DIAS.
    linhas.defineCampos({QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                         QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("BAIXA"),
                         QStringLiteral("VALOR"), QStringLiteral("JUROS"), QStringLiteral("TIPO"),
                         QStringLiteral("HORA"), QStringLiteral("DIAS")});
    while (q.next()) {
        // A null value or interest becomes 0. The interest listing replaces the stored JUROS with
        // the computed one and fills DIAS; other listings leave DIAS as a null QVariant.
        const double valor = q.value(6).isNull() ? 0 : q.value(6).toDouble();
        double juros = q.value(7).isNull() ? 0 : q.value(7).toDouble();
        QVariant dias;
        if (l == Listagem::RecJuros) {
            const JurosListagem j = JurosDoTitulo(valor, dia(q.value(4)), f.taxa, f.hoje);
            dias = j.dias;
            juros = j.juros;
        }
        linhas.adiciona({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), valor, juros,
                         q.value(8), q.value(9), dias});
    }
    return true;
}

namespace {

// Columns: title, code, name, issue, due, settlement (or days), value, interest, type.
constexpr double xDup = 0, xCod = 92, xNome = 135, xEmi = 335, xVen = 392, xBai = 452, fimValor = 590,
                 fimJuros = 655, xTipo = 668;

QFont pequena() { return QFont(QStringLiteral("Arial"), 7); }

QString dinheiro(double v) { return FormataValor(QStringLiteral("#,##0.00"), v).trimmed(); }

} // namespace

// The rows are copied into m_linhas, and the report reads that copy. MontaTotais needs the band
// MontaGrupo returns, to hang the day's footer on it.
RelatorioListagem::RelatorioListagem(Listagem l, const FonteLinhas &linhas, const QString &empresa,
                                     const QString &inicio, const QString &fim, const QStringList &extras)
    : m_linhas(linhas)
{
    const MembroListagem &m = Membro(l);
    const bool juros = l == Listagem::RecJuros;
    QuickRep1.titulo = m.titulo;
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    QuickRep1.dados = &m_linhas;
    MontaCabecalho(m, empresa, inicio, fim, extras);
    MontaColunas(m, juros);
    Banda *grupo = MontaGrupo(m);
    MontaDetalhe(m, juros);
    MontaTotais(grupo, juros);
}

void RelatorioListagem::MontaCabecalho(const MembroListagem &m, const QString &empresa, const QString &inicio,
                                       const QString &fim, const QStringList &extras)
{
    // The band is 64 high plus 18 per extra line, and the extras start at 66. With two extras the
    // band is 100 high and the lines sit at 66 and 84.
    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 64 + 18 * extras.size());
    cab->rotulo(0, 0, m.titulo)->fonte = QFont(QStringLiteral("Arial"), 15);
    cab->rotulo(0, 30, QStringLiteral("EMPRESA"));
    cab->rotulo(90, 30, empresa);
    if (m.emitidas) {
        cab->rotulo(0, 48, QStringLiteral("EMITIDA NO PERIODO DE ") + inicio + QStringLiteral(" A ") + fim);
    } else {
        cab->rotulo(0, 48, QStringLiteral("PERIODO"));
        cab->rotulo(90, 48, inicio + QStringLiteral(" A ") + fim);
    }
    for (int i = 0; i < extras.size(); ++i)
        cab->rotulo(0, 66 + 18 * i, extras[i]);
}

void RelatorioListagem::MontaColunas(const MembroListagem &m, bool juros)
{
    const double largura = QuickRep1.larguraUtil();
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 18);
    // The money captions start 60 or 50 left of where their column ends, and terminaEm ties their
    // end there, as the detail fields do.
    auto coluna = [&](double x, const QString &t, double ateDireita = 0) {
        Rotulo *r = col->rotulo(x, 2, t);
        r->fonte = pequena();
        if (ateDireita > 0)
            r->terminaEm(ateDireita);
    };
    coluna(xDup, QStringLiteral("TITULO"));
    coluna(xCod, QStringLiteral("CODIGO"));
    coluna(xNome, m.colunaNome);
    coluna(xEmi, QStringLiteral("EMISSÃO"));
    coluna(xVen, QStringLiteral("VENCIMENTO"));
    coluna(xBai, juros ? QStringLiteral("DIAS") : QStringLiteral("BAIXA"));
    coluna(fimValor - 60, QStringLiteral("VALOR"), fimValor);
    coluna(fimJuros - 50, QStringLiteral("JUROS"), fimJuros);
    coluna(xTipo, QStringLiteral("TIPO"));
    col->linhaHorizontal(0, 16, largura);
}

// The group header; its footer takes the day's total.
Banda *RelatorioListagem::MontaGrupo(const MembroListagem &m)
{
    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
    // A group covers the rows that share the value of the column named by m.grupo.
    grupo->quebraPor(QString::fromLatin1(m.grupo));
    grupo->rotulo(0, 2, m.rotuloGrupo)->fonte = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    // The per-customer listing shows the group's code and name; every other listing shows the
    // grouping column's value at 150.
    if (m.porCliente) {
        TextoDados *c = grupo->textoDados(60, 2, QStringLiteral("CODIGO"));
        c->fonte = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        TextoDados *n = grupo->textoDados(110, 2, QStringLiteral("NOME"));
        n->fonte = c->fonte;
    } else {
        TextoDados *d = grupo->textoDados(150, 2, QString::fromLatin1(m.grupo));
        d->fonte = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
    }
    return grupo;
}

void RelatorioListagem::MontaDetalhe(const MembroListagem &m, bool juros)
{
    // Nada gives empty text, so the date cell prints nothing.
    const auto semData = [](DataVazia v) {
        return v == DataVazia::Barras ? QStringLiteral("  /  /") : v == DataVazia::BarraCurta ? QStringLiteral("  /  ")
                                                                                             : QString();
    };
    const QString vazia = semData(m.vazia), vaziaEmissao = semData(m.vaziaEmissao);
    const auto data = [](const QVariant &v, const QString &seVazia) {
        const QDate d = v.isNull() ? QDate() : v.toDate();
        return d.isValid() ? TextoData(d) : seVazia;
    };

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 14);
    auto campo = [&](double x, const char *nome) {
        TextoDados *t = det->textoDados(x, 0, QString::fromLatin1(nome));
        t->fonte = pequena();
        return t;
    };
    campo(xDup, "DUPLICATA");
    campo(xCod, "CODIGO");
    campo(xNome, "NOME");
    TextoDados *emissao = campo(xEmi, "EMISSAO");
    const bool hora = m.horaNaEmissao;
    // The formatter keeps a pointer to m_linhas, so the current row's HORA is read from the
    // report's own copy. A non-blank HORA replaces the issue date.
    const FonteLinhas *fonte = &m_linhas;
    emissao->formata = [=](const QVariant &v) {
        if (hora) {
            const QString h = fonte->valor(QStringLiteral("HORA")).toString().trimmed();
            if (!h.isEmpty())
                return h;
        }
        return data(v, vaziaEmissao);
    };
    campo(xVen, "VENCIMENTO")->formata = [=](const QVariant &v) { return data(v, vazia); };
    // The interest listing shows DIAS instead of BAIXA and uses "0.00" for money. The other
    // listings use dinheiro. In both, JUROS shares VALOR's formatter.
    if (juros) {
        campo(xBai, "DIAS")->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("00"), v.toInt()).trimmed(); };
        TextoDados *valor = campo(fimValor - 60, "VALOR");
        valor->terminaEm(fimValor);
        valor->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()).trimmed(); };
        TextoDados *j = campo(fimJuros - 50, "JUROS");
        j->terminaEm(fimJuros);
        j->formata = valor->formata;
    } else {
        campo(xBai, "BAIXA")->formata = [=](const QVariant &v) { return data(v, vazia); };
        TextoDados *valor = campo(fimValor - 60, "VALOR");
        valor->terminaEm(fimValor);
        valor->formata = [](const QVariant &v) { return dinheiro(v.toDouble()); };
        TextoDados *j = campo(fimJuros - 50, "JUROS");
        j->terminaEm(fimJuros);
        j->formata = valor->formata;
    }
    campo(xTipo, "TIPO");
}

void RelatorioListagem::MontaTotais(Banda *grupo, bool juros)
{
    const double largura = QuickRep1.larguraUtil();
    // Totals: sums of the engine, afresh on every run (a print from the preview repeats them).
    const auto total = [&](Banda *b, const QString &rotulo) {
        b->linhaHorizontal(0, 1, largura);
        b->rotulo(xNome, 4, rotulo)->fonte = QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        for (auto [nomeCampo, direita] : {std::pair{"VALOR", fimValor}, std::pair{"JUROS", fimJuros}}) {
            // Each of VALOR and JUROS gets a sum 90 wide that ends where its column ends.
            Soma *s = b->soma(direita - 90, 4, QString::fromLatin1(nomeCampo));
            s->fonte = QFont(QStringLiteral("Arial"), 8);
            s->terminaEm(direita);
            if (juros)
                s->formata = [](double v) { return FormataNumeroDireita(QStringLiteral("#,##0.00"), 12, v); };
            else
                s->formata = dinheiro;
        }
    };
    // The footer of each group is 20 high and carries "TOTAL DO DIA"; the summary band at the end,
    // 22 high, carries "TOTAL GERAL".
    total(grupo->adicionaRodape(20), QStringLiteral("TOTAL DO DIA"));
    total(QuickRep1.adicionaBanda(TipoBanda::Sumario, 22), QStringLiteral("TOTAL GERAL"));
}
