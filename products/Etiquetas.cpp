/*
 * Turns product rows into the record tables the label reports print, and reads and writes the
 * label layout files. The reads share le, which fills erro only on failure, and leProduto, which
 * expects CODIGO, NOME, VALOR and MARCA in that column order. The Monta functions pack products
 * into fixed arrays of slots, cutting each text to its width with slot. The Carrega functions
 * flatten each array into one FonteLinhas record whose value order must match CamposEtiquetas or
 * CamposRolo. The layout readers take each numbered line of an INI file through Configuracao, with
 * a fallback for every line.
 */
#include "products/Etiquetas.h"

#include "core/Leitura.h"
#include "platform/Configuracao.h"
#include "platform/FonteDados.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "products/Produtos.h"


#include <algorithm>

static ProdutoEtiqueta leProduto(const Leitura &q)
{
    ProdutoEtiqueta p;
    p.codigo = q.value(0).toString();
    p.nome = q.value(1).toString();
    p.valor = q.value(2);
    p.marca = q.value(3).toString();
    return p;
}

// A read that failed says why in erro; one that worked leaves it as it was.
static bool le(Leitura &q, QString *erro)
{
    if (q.exec())
        return true;
    // A failure with blank driver text is reported as a lost connection, so a failed read never
    // leaves an empty erro behind.
    if (erro)
        *erro = q.erro().trimmed().isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : q.erro();
    return false;
}

QList<ProdutoEtiqueta> ProdutosDaFaixa(const QSqlDatabase &db, const QString &de, const QString &ate, QString *erro)
{
    QList<ProdutoEtiqueta> r;
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, VALOR, MARCA FROM PRODUTOS WHERE CODIGO BETWEEN ? AND ? "
                                 "ORDER BY CODIGO"));
    q.addBindValue(de);
    q.addBindValue(ate);
    if (!le(q, erro))
        return r;
    while (q.next())
        r.append(leProduto(q));
    return r;
}

QPair<QString, QString> FaixaDeCodigos(const QSqlDatabase &db, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT MIN(CODIGO), MAX(CODIGO) FROM PRODUTOS"));
    // MIN and MAX still return one row on an empty table, with nulls that read as empty texts.
    if (le(q, erro) && q.next())
        return {q.value(0).toString(), q.value(1).toString()};
    return {};
}

QString EmpresaDaTabela(const QSqlDatabase &db, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESA"));
    if (le(q, erro) && q.next())
        return q.value(0).toString();
    return {};
}

std::optional<ProdutoEtiqueta> ProdutoDoCodigo(const QSqlDatabase &db, const QString &codigo, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, VALOR, MARCA FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (le(q, erro) && q.next())
        return leProduto(q);
    return std::nullopt;
}

// ---- The label table ----

QStringList CamposEtiquetas()
{
    return {QStringLiteral("Cod1"), QStringLiteral("nom1"), QStringLiteral("Cus1"),
            QStringLiteral("cod2"), QStringLiteral("nom2"), QStringLiteral("cus2"),
            QStringLiteral("cod3"), QStringLiteral("nom3"), QStringLiteral("cus3"),
            QStringLiteral("cod4"), QStringLiteral("nom4"), QStringLiteral("cus4"),
            QStringLiteral("Cod5"), QStringLiteral("Nom5"), QStringLiteral("Cus5")};
}

void CarregaEtiquetas(FonteLinhas &tabela, const QList<LinhaEtiquetas> &linhas)
{
    tabela.defineCampos(CamposEtiquetas());
    for (const LinhaEtiquetas &l : linhas) {
        // Three values per slot and five slots make fifteen values, in the order of
        // CamposEtiquetas.
        QVariantList v;
        for (const SlotEtiqueta &s : l)
            v << s.codigo << s.nome << s.preco;
        tabela.adiciona(v);
    }
}

static SlotEtiqueta slot(const ProdutoEtiqueta &p, const QString &preco)
{
    return {p.codigo.left(14), p.nome.left(25), preco.left(15)};
}

QString PrecoEtiqueta(const ProdutoEtiqueta &p, bool semPreco)
{
    if (semPreco)
        return {};
    // Example: VALOR 12.5 and brand X give "12.50 X"; with a longer brand, the whole text is cut
    // at 15.
    return (FormataValor(QStringLiteral("0.00"), p.valor.toDouble()).trimmed() + QLatin1Char(' ') + p.marca).left(15);
}

QList<LinhaEtiquetas> MontaEtiquetas(const QList<ProdutoEtiqueta> &produtos, int copias, int porLinha, bool semPreco)
{
    QList<LinhaEtiquetas> r;
    if (copias > 0) {
        for (const ProdutoEtiqueta &p : produtos) {
            LinhaEtiquetas l;
            const SlotEtiqueta s = slot(p, PrecoEtiqueta(p, semPreco));
            // In copies mode, the four slots of a row repeat one product and the fifth stays
            // empty; the row is added copias times, so copias 2 puts each product on two rows.
            for (int i = 0; i < 4; ++i)
                l[i] = s;
            for (int k = 0; k < copias; ++k)
                r.append(l);
        }
        return r;
    }
    // porLinha is clamped to 0..3, so casas is 1 to 4 slots per row.
    const int casas = std::clamp(porLinha, 0, 3) + 1;
    for (qsizetype i = 0; i < produtos.size();) {
        LinhaEtiquetas l;
        for (int s = 0; s < casas; ++s) {
            // Past the end, the index is held on the last product, which repeats to fill the row:
            // five products with casas 2 give (p0, p1), (p2, p3), (p4, p4). The loop does not run
            // for an empty list.
            const ProdutoEtiqueta &p = produtos.at(std::min(i, produtos.size() - 1));
            l[s] = slot(p, PrecoEtiqueta(p, semPreco));
            ++i;
        }
        r.append(l);
    }
    return r;
}

QList<LinhaEtiquetas> MontaPagina(const QSqlDatabase &db, const QStringList &linhas, QString *erro)
{
    QList<LinhaEtiquetas> r;
    for (const QString &texto : linhas) {
        LinhaEtiquetas l;
        // Each typed line yields exactly one record, empty when the code is empty or unknown, so
        // the records keep the positions of the typed lines.
        const QString codigo = NormalizaCodigo(texto);
        if (!codigo.isEmpty()) {
            QString falha;
            const auto p = ProdutoDoCodigo(db, codigo, &falha);
            // falha separates a failed read, which abandons the whole page, from a code that is
            // simply not found.
            if (!falha.isEmpty()) {
                if (erro)
                    *erro = falha;
                return {};
            }
            if (p) {
                // The page price is plain TextoNumero of VALOR, without the brand that
                // PrecoEtiqueta adds; a null VALOR gives an empty price.
                const SlotEtiqueta s = slot(*p, p->valor.isNull() ? QString() : TextoNumero(p->valor.toDouble()));
                for (int i = 0; i < 4; ++i)
                    l[i] = s;
            }
        }
        r.append(l);
    }
    return r;
}

QList<LinhaEtiquetas> MontaSimples(const QList<ProdutoEtiqueta> &produtos)
{
    QList<LinhaEtiquetas> r;
    for (qsizetype i = 0; i < produtos.size();) {
        LinhaEtiquetas l;
        for (int s = 0; s < 5; ++s) {
            // The same clamp as the sheet: the last product fills whatever remains of the five
            // slots.
            const ProdutoEtiqueta &p = produtos.at(std::min(i, produtos.size() - 1));
            l[s] = slot(p, p.valor.isNull() ? QString() : TextoNumero(p.valor.toDouble()));
            ++i;
        }
        r.append(l);
    }
    return r;
}

// ---- Roll labels ----

QList<LinhaRolo> MontaRolo(const QList<ProdutoEtiqueta> &produtos, int copias)
{
    // Copies are expanded before grouping, so two products with copias 2 give labels a, a, b, b
    // and rows (a, a, b), (b, b, b); copias 0 or less gives no rows.
    QList<EtiquetaRolo> etiquetas;
    for (const ProdutoEtiqueta &p : produtos)
        for (int k = 0; k < copias; ++k)
            etiquetas.append({p.nome.left(40), p.valor.toDouble(), p.codigo.left(14)});
    QList<LinhaRolo> r;
    for (qsizetype i = 0; i < etiquetas.size();) {
        LinhaRolo l;
        for (int s = 0; s < 3; ++s) {
            l[s] = etiquetas.at(std::min(i, etiquetas.size() - 1));
            ++i;
        }
        // The third label's name is held to 30 characters, against 40 in the other two.
        l[2].nome = l[2].nome.left(30);
        r.append(l);
    }
    return r;
}

QStringList CamposRolo()
{
    return {QStringLiteral("Nome"),  QStringLiteral("Valor"),  QStringLiteral("Codigo"),
            QStringLiteral("Nome1"), QStringLiteral("Valor1"), QStringLiteral("Codigo1"),
            QStringLiteral("Nome2"), QStringLiteral("Valor2"), QStringLiteral("Codigo2")};
}

void CarregaRolo(FonteLinhas &tabela, const QList<LinhaRolo> &linhas)
{
    tabela.defineCampos(CamposRolo());
    for (const LinhaRolo &l : linhas) {
        QVariantList v;
        for (const EtiquetaRolo &e : l)
            v << e.nome << e.valor << e.codigo;
        tabela.adiciona(v);
    }
}

QString NormalizaCopias(const QString &texto)
{
    int n = 0;
    // Text that LeInteiro refuses becomes "1"; an accepted number is written back through
    // QString::number.
    return LeInteiro(texto.trimmed(), n) ? QString::number(n) : QStringLiteral("1");
}

// ---- Barcodes ----

CodigoBarras BarrasDaEtiqueta(const QString &codigo, TipoBarras alternativo)
{
    const QString t = codigo.trimmed();
    if (t.size() == 13) {
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        // Example: "0000000000123" reads as 123 and is padded back to its 13 digits; a negative
        // reading falls to alternativo.
        if (ok && n >= 0)
            return {TipoBarras::Ean13, QString::number(n).rightJustified(13, QLatin1Char('0'))};
    }
    return {alternativo, t};
}

double ModuloNaLargura(const CodigoBarras &c, double largura)
{
    const SimboloBarras s = CodificaBarras(c.tipo, c.dados);
    // A symbol of 95 modules in a box of 190 keeps module 1, and in a box of 76 it gets 0.8; a
    // module count of zero or less also returns 1, so there is no division by zero.
    if (s.modulos <= 0 || s.modulos <= largura)
        return 1;
    return largura / s.modulos;
}

// ---- Layout files ----

QString ArquivoEtiqueta1()
{
    return Pastas::ArquivoDados(QStringLiteral("etiqueta1.INI"));
}

QString ArquivoEtiqueta2()
{
    return Pastas::ArquivoDados(QStringLiteral("etiqueta2.INI"));
}

static void aplicaFolha(LayoutFolha &l, const Configuracao &c, const int ruim[8])
{
    // Keys 0 to 5 and 7 are read, each falling back to the ruim value at the same index; key 6 is
    // not read here.
    l.altura = c.inteiro(0, ruim[0]);
    for (int i = 0; i < 4; ++i)
        l.esquerda[i] = c.inteiro(i + 1, ruim[i + 1]);
    l.topo = c.inteiro(5, ruim[5]);
    l.fonte = c.inteiro(7, ruim[7]);
}

LayoutFolha LeLayoutEtiqBar()
{
    static const int faltando[8] = {71, 8, 184, 360, 536, 7, 22, 7};
    static const int ruim[8] = {64, 30, 213, 385, 565, 11, 22, 6};
    const Configuracao c(ArquivoEtiqueta1());
    LayoutFolha l;
    // With the file present, a missing or bad line takes the ruim value; without the file, every
    // value comes from faltando.
    aplicaFolha(l, c, c.existe() ? ruim : faltando);
    return l;
}

LayoutFolha LeLayoutEtiqBar3()
{
    static const int padrao[8] = {71, 8, 184, 360, 536, 7, 22, 7};
    const Configuracao c(ArquivoEtiqueta1());
    LayoutFolha l;
    aplicaFolha(l, c, padrao);
    // The text size is 7 whatever the file says.
    l.fonte = 7;
    return l;
}

LayoutSimples LeLayoutSimples()
{
    const Configuracao c(ArquivoEtiqueta2());
    LayoutSimples l;
    l.altura = c.inteiro(0, 80);
    static const int esquerdas[5] = {1, 150, 300, 450, 600};
    for (int i = 0; i < 5; ++i)
        l.esquerda[i] = c.inteiro(i + 1, esquerdas[i]);
    l.topo = c.inteiro(8, 12);
    return l;
}

QStringList PadroesEtiqueta1()
{
    return {QStringLiteral("64"), QStringLiteral("30"), QStringLiteral("213"), QStringLiteral("385"),
            QStringLiteral("565"), QStringLiteral("11"), QStringLiteral("22"), QStringLiteral("6")};
}

QStringList PadroesEtiqueta2()
{
    return {QStringLiteral("80"),  QStringLiteral("1"),   QStringLiteral("150"), QStringLiteral("300"), QStringLiteral("450"),
            QStringLiteral("600"), QStringLiteral("534"), QStringLiteral("640"), QStringLiteral("12")};
}

QStringList LeEditorEtiqueta(const QString &arquivo, const QStringList &padroes, bool *curto)
{
    bool existe = false;
    const QStringList linhas = Configuracao::LeLinhas(arquivo, &existe);
    QStringList r = padroes;
    // The file's lines replace the defaults in order; extra lines are ignored, and missing ones
    // leave the default.
    if (existe)
        for (int i = 0; i < r.size() && i < linhas.size(); ++i)
            r[i] = linhas.at(i);
    if (curto)
        *curto = existe && linhas.size() < padroes.size();
    return r;
}

bool GravaEditorEtiqueta(const QString &arquivo, const QStringList &textos, QString *erro)
{
    QStringList l;
    for (const QString &t : textos)
        l << t.trimmed();
    return Configuracao::GravaLinhas(arquivo, l, erro);
}

double LarguraDaColuna(const int *esquerdas, int colunas, int coluna, double larguraUtil)
{
    constexpr double margem = 8;
    // Example: with lefts 1, 150, 300, 450, 600, column 1 gets 300 - 150 - 8 = 142, and the last
    // column with usable width 700 gets 700 - 600 - 8 = 92.
    const double fim = coluna + 1 < colunas ? esquerdas[coluna + 1] : larguraUtil;
    const double largura = fim - esquerdas[coluna] - margem;
    return largura > 0 ? largura : 0;
}
