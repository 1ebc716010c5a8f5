/*
 * Builds the stock-at-a-date report. It reads every product once into one shared text buffer,
 * indexes them by code, walks the ledger totals up to the asked date, and keeps the rows that pass
 * the group, sign and name filters, sorted by group or by name. LinhasEstoqueNaData then serves
 * those rows one at a time, by field name, to the report that TFormRapQui lays out with per-group
 * and overall totals. All rows live in one Dados held through a shared pointer.
 */
#include "products/UnitRapQui.h"

#include "core/Leitura.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/Produtos.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include <algorithm>

// The code below reads these columns by position: the first four as the Texto values, then CLASSE
// at 4, VALOR at 5, CUSTO at 6 and ID at 7, so reordering this list shifts every l.inteiro and
// l.real index.
const char *const kCatalogoEstoque = "SELECT CODIGO, NOME, REFERENCIA, COR, CLASSE, VALOR, CUSTO, ID FROM PRODUTOS";

struct LinhasEstoqueNaData::Dados {
    enum Texto { Codigo, Nome, Referencia, Cor };   // a product's texts, in this order in textos
    struct Produto {
        qint32 id = 0, classe = 0;
        double valor = 0, custo = 0;
        // Start of this product's four texts in textos; tamanho holds each text's length in Texto
        // order, so a text begins at inicio plus the lengths before it.
        qsizetype inicio = 0;
        quint16 tamanho[4] = {};
    };
    // A report row: its index into produtos, its group's rank for the sort, and its stock at the
    // date.
    struct Linha {
        qint32 produto;
        qint32 ordem;   // of its group's code as text
        double estoque;
    };
    QString textos;
    std::vector<Produto> produtos;
    std::vector<Linha> linhas;
    QHash<qint32, QString> classes;   // each group's code as text, made once
    // True: the CUSTO field gives the sale price VALOR; false: it gives CUSTO.
    bool venda = true;

    // Example: with inicio 100 and tamanho {6, 12, 0, 3}, Cor starts at 118 and is 3 long.
    QStringView texto(const Produto &p, Texto t) const
    {
        qsizetype i = p.inicio;
        for (int k = 0; k < t; ++k)
            i += p.tamanho[k];
        return QStringView(textos).mid(i, p.tamanho[t]);
    }
};

namespace {

using Dados = LinhasEstoqueNaData::Dados;

// Every product as it comes (storage order), each row's texts added to the buffer.
bool leProdutos(const QSqlDatabase &db, Dados &d, QString *erro)
{
    // Room for the catalogue at once, from the count kept beside the products.
    if (const int n = ContaProdutos(db); n > 0) {
        d.produtos.reserve(size_t(n));
        d.textos.reserve(qsizetype(n) * 24);
    }
    Leitura q(db, QLatin1String(kCatalogoEstoque), Leitura::Preparada);
    const bool ok = q.cadaLinha([&](const LinhaLida &l) {
        Dados::Produto p;
        p.inicio = d.textos.size();
        for (int t = Dados::Codigo; t <= Dados::Cor; ++t) {
            const qsizetype antes = d.textos.size();
            l.acrescentaTexto(t, d.textos);
            // Each text is cut to 65535 characters so its length fits the quint16 in tamanho,
            // keeping the offsets that texto computes in step with the buffer.
            const qsizetype n = std::min<qsizetype>(d.textos.size() - antes, 0xffff);
            d.textos.truncate(antes + n);
            p.tamanho[t] = quint16(n);
        }
        p.classe = qint32(l.inteiro(4));
        p.valor = l.real(5);
        p.custo = l.real(6);
        p.id = qint32(l.inteiro(7));
        d.produtos.push_back(p);
    });
    if (!ok && erro)
        *erro = q.erro();
    return ok;
}

// Six digits are already a code as NormalizaCodigo gives it.
bool codigoNormal(QStringView codigo)
{
    if (codigo.size() != 6)
        return false;
    for (const QChar c : codigo)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The products by code, of a code held twice the one of the lowest ID. A code of six
// digits, as nearly every code is, indexes a table by its number, as long as the
// highest number the catalogue holds (a small shop's table is small: filling one for
// every six-digit number cost more than the rest of a small shop's listing); any
// other, a hash of its text.
class IndiceCodigos {
public:
    explicit IndiceCodigos(const Dados &d)
    {
        // The first pass only finds the highest six-digit number, so the table is sized once:
        // codes 000042 and 001500 give 1501 slots, each -1 (empty).
        int maior = -1;
        for (const auto &p : d.produtos) {
            const QStringView codigo = d.texto(p, Dados::Codigo);
            if (codigoNormal(codigo))
                maior = std::max(maior, numero(codigo));
        }
        if (maior >= 0)
            m_numeros.assign(size_t(maior) + 1, -1);
        // Second pass: ja points at the code's slot; an empty slot or a lower ID takes index i, so
        // of two products coded 000042 with IDs 9 and 4, the one with ID 4 wins in either order.
        for (qint32 i = 0; i < qint32(d.produtos.size()); ++i) {
            const QStringView codigo = d.texto(d.produtos[i], Dados::Codigo);
            qint32 *ja = nullptr;
            if (codigoNormal(codigo)) {
                ja = &m_numeros[numero(codigo)];
            } else {
                // A first non-numeric code is stored at once, and a repeat compares IDs like the
                // numeric slots. Keys are views into d.textos, so d must outlive the index and its
                // buffer must not change afterwards.
                const auto o = m_outros.find(codigo);
                if (o == m_outros.end()) {
                    m_outros.insert(codigo, i);
                    continue;
                }
                ja = &*o;
            }
            if (*ja < 0 || d.produtos[i].id < d.produtos[*ja].id)
                *ja = i;
        }
    }
    // -1: no product of that code.
    qint32 busca(QStringView codigo) const
    {
        if (codigoNormal(codigo)) {
            const int n = numero(codigo);
            // A six-digit code above the highest one indexed has no product.
            return n < int(m_numeros.size()) ? m_numeros[n] : -1;
        }
        return m_outros.value(codigo, -1);
    }

private:
    static int numero(QStringView seisDigitos)
    {
        int n = 0;
        for (const QChar c : seisDigitos)
            n = n * 10 + (c.unicode() - u'0');
        return n;
    }
    std::vector<qint32> m_numeros;
    QHash<QStringView, qint32> m_outros;
};

}

bool LeEstoqueNaData(const QSqlDatabase &db, const PedidoEstoqueData &pedido, LinhasEstoqueNaData &rela, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    // Cleared first, so every early return leaves the caller an empty report rather than an older
    // one.
    rela = LinhasEstoqueNaData();
    auto d = std::make_shared<Dados>();
    d->venda = pedido.venda;
    if (!leProdutos(db, *d, erro))
        return false;
    InicioDaLeitura(int(d->produtos.size()));   // about one ledger total per product
    const IndiceCodigos porCodigo(*d);
    // Each code's stock as it is read, beside its product (-1: none).
    struct Total {
        qint32 produto;
        double estoque;
    };
    std::vector<Total> totais;
    totais.reserve(d->produtos.size());
    // Totals are only gathered here; filtering and sorting wait until the walk has succeeded, so a
    // failed walk leaves rela empty.
    const bool ok = PercorreRazaoAte(db, pedido.data, [&](const SomaRazao &s) {
        // Six-digit ledger codes are looked up as they stand; others are normalized first. A code
        // with no product is kept as -1 and skipped below.
        const qint32 i = codigoNormal(s.codigo) ? porCodigo.busca(s.codigo) : porCodigo.busca(NormalizaCodigo(s.codigo));
        totais.push_back({i, s.entrada - s.saida});
    }, erro);
    if (!ok)
        return false;
    for (const Total &t : totais) {
        if (t.produto < 0)
            continue;
        const Dados::Produto &p = d->produtos[t.produto];
        // A grupo of 0 means every group.
        if (pedido.grupo != 0 && p.classe != pedido.grupo)
            continue;
        const double estoque = t.estoque;
        // The negative and positive filters both drop zero stock; a product whose name is blank
        // after trimming never prints.
        if ((pedido.filtro == PedidoEstoqueData::Negativo && !(estoque < 0))
            || (pedido.filtro == PedidoEstoqueData::Positivo && !(estoque > 0))
            || d->texto(p, Dados::Nome).trimmed().isEmpty())
            continue;
        d->linhas.push_back({t.produto, 0, estoque});
        // Only groups that print get a text code, which the group sort and the CLASSE field use.
        if (!d->classes.contains(p.classe))
            d->classes.insert(p.classe, QString::number(p.classe));
    }
    // Every group: by group code as text, a group keeping the ledger's code order;
    // one group: by name.
    if (pedido.grupo == 0) {
        // Codes sort as text, so 10 comes before 2: groups 2, 10 and 3 rank 10 as 0, 2 as 1 and 3
        // as 2. The stable_sort then keeps each group's rows in ledger order.
        QList<qint32> grupos = d->classes.keys();
        std::sort(grupos.begin(), grupos.end(),
                  [&](qint32 a, qint32 b) { return d->classes.value(a) < d->classes.value(b); });
        QHash<qint32, qint32> ordem;
        for (qint32 k = 0; k < qint32(grupos.size()); ++k)
            ordem.insert(grupos.at(k), k);
        for (Dados::Linha &l : d->linhas)
            l.ordem = ordem.value(d->produtos[l.produto].classe);
        std::stable_sort(d->linhas.begin(), d->linhas.end(),
                         [](const Dados::Linha &a, const Dados::Linha &b) { return a.ordem < b.ordem; });
    } else {
        // With one group, rows follow the stored name's text, and equal names keep ledger order.
        std::stable_sort(d->linhas.begin(), d->linhas.end(), [&](const Dados::Linha &a, const Dados::Linha &b) {
            return d->texto(d->produtos[a.produto], Dados::Nome) < d->texto(d->produtos[b.produto], Dados::Nome);
        });
    }
    // Published only on success.
    rela.m_dados = std::move(d);
    return true;
}

LinhasEstoqueNaData::LinhasEstoqueNaData()
{
    // Every default-made instance shares one empty Dados, so m_dados is never null and quantidade,
    // primeiro and valor work on an empty report.
    static const std::shared_ptr<const Dados> vazio = std::make_shared<Dados>();
    m_dados = vazio;
}

int LinhasEstoqueNaData::quantidade() const { return int(m_dados->linhas.size()); }

bool LinhasEstoqueNaData::primeiro()
{
    // Rewinds; returns false when there are no rows, and fim is then already true.
    m_atual = 0;
    return !m_dados->linhas.empty();
}

bool LinhasEstoqueNaData::proximo()
{
    // Stops one past the last row, so further calls at the end stay there and keep returning
    // false.
    if (m_atual < qsizetype(m_dados->linhas.size()))
        ++m_atual;
    return m_atual < qsizetype(m_dados->linhas.size());
}

bool LinhasEstoqueNaData::fim() const { return m_atual >= qsizetype(m_dados->linhas.size()); }

QVariant LinhasEstoqueNaData::valor(const QString &campo) const
{
    enum { Codigo, Referencia, Nome, Cor, Numero, Estoque, Custo, Classe };
    static const QHash<QString, int> campos = {
        {QStringLiteral("CODIGO"), Codigo}, {QStringLiteral("REFERENCIA"), Referencia}, {QStringLiteral("NOME"), Nome},
        {QStringLiteral("COR"), Cor}, {QStringLiteral("NUMERO"), Numero}, {QStringLiteral("ESTOQUE"), Estoque},
        {QStringLiteral("CUSTO"), Custo}, {QStringLiteral("CLASSE"), Classe}};
    // Past the end, or for a field name not found even in upper case, the value is an empty
    // QVariant.
    if (fim())
        return {};
    auto c = campos.constFind(campo);
    if (c == campos.constEnd() && (c = campos.constFind(campo.toUpper())) == campos.constEnd())
        return {};
    const Dados &d = *m_dados;
    const Dados::Linha &l = d.linhas[size_t(m_atual)];
    const Dados::Produto &p = d.produtos[size_t(l.produto)];
    switch (*c) {
    case Codigo: return d.texto(p, Dados::Codigo).toString();
    case Referencia: return d.texto(p, Dados::Referencia).toString();
    case Nome: return d.texto(p, Dados::Nome).toString();
    case Cor: return d.texto(p, Dados::Cor).toString();
    case Estoque: return l.estoque;
    // The price column follows pedido.venda: the sale price VALOR or the cost CUSTO.
    case Custo: return d.venda ? p.valor : p.custo;
    case Classe: return d.classes.value(p.classe);
    default: return {};   // NUMERO is not filled
    }
}

// Lays the report out over the form's own m_rela, which QuickRep1.dados points to; m_grupos maps a
// group code to the name shown in its header.
TFormRapQui::TFormRapQui(const LinhasEstoqueNaData &rela, const QString &data, bool venda, const QHash<int, QString> &grupos)
    : m_rela(rela), m_grupos(grupos)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Estoque ");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_rela;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf
                            | Relatorio::ExportaPdf;
    const double fim = QuickRep1.larguraUtil();
    const double xNome = 90, xEst = 470, xCusto = 560;

    // Company texts come from the logged-on connection when there is one, otherwise from an empty
    // set.
    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo, Logon ? TextosEmpresa::DoBanco(Logon->Conecta)
                                                                      : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("DATA"));
    cab->rotulo(80, LinhaLivre, data);
    cab->dadosSistema(fim - 90, LinhaLivre, DadosSistema::Pagina, QStringLiteral("Pagina "));
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xEst - 60, 2, QStringLiteral("ESTOQUE"))->terminaEm(xEst);
    col->rotulo(xCusto - 60, 2, venda ? QStringLiteral("VENDA") : QStringLiteral("CUSTO"))->terminaEm(xCusto);
    col->rotulo(fim - 60, 2, QStringLiteral("TOTAL"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 18);
    // A group header, and its footer, start whenever CLASSE changes between rows, which is why
    // LeEstoqueNaData keeps each group's rows together.
    grupo->quebraPor(QStringLiteral("CLASSE"));
    grupo->rotulo(0, 2, QStringLiteral("GRUPO/FAMILIA: "));
    Rotulo *nomeGrupo = grupo->rotulo(100, 2);
    // Filled before each group header prints, from the row then current: the group's code, a
    // space, then its name from m_grupos (empty when the code is not there).
    grupo->BeforePrint = [this, nomeGrupo](Banda &, bool &) {
        const QString classe = m_rela.valor(QStringLiteral("CLASSE")).toString();
        nomeGrupo->texto = classe + QStringLiteral(" ") + m_grupos.value(classe.toInt());
    };

    // A row's value is the price field times the stock: 2.5 units at 4.00 give 10.00.
    const auto total = [](const FonteDados &l) {
        return l.valor(QStringLiteral("CUSTO")).toDouble() * l.valor(QStringLiteral("ESTOQUE")).toDouble();
    };
    // The figures are worded only where a page is laid out.
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 14);
    det->textoDados(0, 0, QStringLiteral("CODIGO"))->terminaEm(70);
    det->textoDados(xNome, 0, QStringLiteral("NOME"));
    TextoDados *est = det->textoDados(xEst - 60, 0, QStringLiteral("ESTOQUE"));
    est->terminaEm(xEst);
    est->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("####0.000"), v.toDouble()); };
    TextoDados *custo = det->textoDados(xCusto - 60, 0, QStringLiteral("CUSTO"));
    custo->terminaEm(xCusto);
    custo->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("####0.00"), v.toDouble()); };
    // Bound to CUSTO only so the band has a field; its formatter ignores that value and prints the
    // current row's total from m_rela.
    TextoDados *tot = det->textoDados(fim - 80, 0, QStringLiteral("CUSTO"));
    tot->terminaEm(fim);
    tot->formata = [this, total](const QVariant &) { return FormataValor(QStringLiteral("##,##0.00"), total(m_rela)); };

    Banda *rod = grupo->adicionaRodape(22);
    rod->linhaHorizontal(0, 2, fim);
    rod->rotulo(xNome, 6, QStringLiteral("TOTAL "));
    // The group footer sums stock and value over the group's rows; the summary below sums only the
    // value, over every row.
    Soma *se = rod->soma(xEst - 80, 6, QStringLiteral("ESTOQUE"));
    se->terminaEm(xEst);
    se->mascara = QStringLiteral("##,##0.000");
    Soma *sv = rod->soma(fim - 90, 6, total);
    sv->terminaEm(fim);
    sv->mascara = QStringLiteral("##,##0.00");

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 2, fim);
    sum->rotulo(xNome, 6, QStringLiteral("TOTAL GERAL"));
    Soma *tg = sum->soma(fim - 90, 6, total);
    tg->terminaEm(fim);
    tg->mascara = QStringLiteral("##,##0.00");
}
