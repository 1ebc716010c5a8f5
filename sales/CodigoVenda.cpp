/*
 * Turns what the operator types into the sale screen's code field into a sale line.
 * ClassificaCodigo splits off a quantity and sorts the text by its shape without touching the
 * database. ResolveCodigo then reads the product, label product or kit it names, through
 * LeProdutoVenda and, for scale labels, LeCodigoBalanca with the layout from LayoutEtiqueta::Le.
 * ProdutosPorNome serves the name search, and ArredondaParaCaixas with MensagemCaixas handle
 * products sold by the box.
 */
#include "sales/CodigoVenda.h"
#include "core/Leitura.h"

#include "core/UnitBiblioteca.h"
#include "platform/ArquivoGuardado.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"
#include "products/Produtos.h"

#include <QSqlError>
#include <QVariant>
#include <cmath>

LayoutEtiqueta LayoutEtiqueta::Le()
{
    LayoutEtiqueta l;
    // The path is fixed. The line is kept untrimmed, so a stored " 3" matches none of the named
    // layouts below.
    const QStringList linhas = ArquivoGuardado::LeLinhas(QStringLiteral("c:\\Quintor\\Fkesa\\setiqbal.INI"), &l.existe);
    if (l.existe)
        l.linha = linhas.value(0);
    return l;
}

bool EhEtiquetaBalanca(const QString &codigo)
{
    // tipoDe checks this before the other shapes, so a 13-character code starting with "2" is
    // always a label, never a plain product.
    return codigo.size() == 13 && codigo.startsWith(QLatin1Char('2'));
}

CodigoBalanca LeCodigoBalanca(const QString &codigo, const LayoutEtiqueta &layout)
{
    CodigoBalanca c;
    if (!EhEtiquetaBalanca(codigo))
        return c;
    // A missing file counts as layout "0": four product digits and a price.
    const QString l = layout.existe ? layout.linha : QStringLiteral("0");
    int digitos = 6;      // positions 2 to 7
    bool peso = false;
    // Any line other than "0" to "5" is compared as text against "2". "6" or "9" mean a weight
    // with six digits, while "" or "10" mean a price with six digits.
    if (l == QLatin1String("0")) digitos = 4;
    else if (l == QLatin1String("1")) digitos = 5;
    else if (l == QLatin1String("2")) digitos = 6;
    else if (l == QLatin1String("3")) { digitos = 4; peso = true; }
    else if (l == QLatin1String("4")) { digitos = 5; peso = true; }
    else if (l == QLatin1String("5")) { digitos = 6; peso = true; }
    else peso = l > QLatin1String("2");
    bool ok = false;
    // Positions 8 to 12 are read whatever the layout, and position 13 never is. For
    // "2012345006789" with layout "2", the product is "012345" and the value 678.
    c.valor = codigo.mid(7, 5).toInt(&ok);
    if (!ok)
        c.valor = 0;
    c.produto = codigo.mid(1, digitos);
    c.peso = peso;
    c.valido = true;
    return c;
}

// "q*c": the quantity before the first "*", then at most largura characters.
static void separaQuantidade(QString &codigo, QString &quantidade, int largura)
{
    // "3*789" gives quantity "3" and code "789"; without a "*" both stay untouched.
    const int p = codigo.indexOf(QLatin1Char('*'));
    if (p < 0)
        return;
    quantidade = codigo.left(p);
    codigo = codigo.mid(p + 1, largura);
}

static TipoCodigo tipoDe(const QString &c)
{
    if (c.isEmpty()) return TipoCodigo::Vazio;
    if (EhEtiquetaBalanca(c)) return TipoCodigo::Balanca;
    if (c.startsWith(QLatin1Char('\\'))) return TipoCodigo::OrdemServico;
    if (c.startsWith(QLatin1String("DEV#"))) return TipoCodigo::Devolucao;
    if (c.startsWith(QLatin1Char('/'))) return TipoCodigo::Kit;
    return TipoCodigo::Produto;
}

CodigoLido ClassificaCodigo(const QString &codigo, const QString &quantidade)
{
    CodigoLido r;
    r.codigo = codigo;
    r.quantidade = quantidade;
    // The search code leaves the quantity as typed.
    if (codigo.trimmed() == QLatin1String("0")) {
        r.tipo = TipoCodigo::Busca;
        r.codigo.clear();
        return r;
    }
    separaQuantidade(r.codigo, r.quantidade, 14);
    // A code over 14 characters is dropped unless it is a return, whose "DEV#" prefix takes room.
    if (r.codigo.trimmed().size() > 14 && !r.codigo.startsWith(QLatin1String("DEV#")))
        r.codigo.clear();
    // Returns keep their text as typed here; their product part is normalised later, in the key.
    if (!r.codigo.isEmpty() && !r.codigo.startsWith(QLatin1String("DEV#")))
        r.codigo = NormalizaCodigo(r.codigo);
    // The type stays Vazio when nothing remains.
    if (r.codigo.trimmed().isEmpty()) {
        r.codigo.clear();
        return r;
    }
    r.tipo = tipoDe(r.codigo);
    // Only labels, kits and returns are split again on a remaining "*". The part before it becomes
    // the quantity if it reads as a number, else "1", and the rest is classified again.
    if (r.tipo != TipoCodigo::Produto && r.tipo != TipoCodigo::OrdemServico) {
        r.codigo = r.codigo.trimmed();
        if (r.codigo.contains(QLatin1Char('*'))) {
            QString q;
            separaQuantidade(r.codigo, q, 16);
            double v = 0;
            r.quantidade = LeValor(q, v) ? q : QStringLiteral("1");
            r.codigo = r.codigo.trimmed();
            r.tipo = tipoDe(r.codigo);
        }
    }
    // The key drops each shape's prefix: the order number after "\", the kit after "/" (at most
    // 14), and the returned product after "DEV#", normalised.
    switch (r.tipo) {
    case TipoCodigo::OrdemServico: r.chave = r.codigo.mid(1).trimmed(); break;
    case TipoCodigo::Devolucao: r.chave = NormalizaCodigo(r.codigo.mid(4).trimmed().left(14)); break;
    case TipoCodigo::Kit: r.chave = r.codigo.mid(1).trimmed().left(14); break;
    default: r.chave = r.codigo; break;
    }
    return r;
}

QString ColunaPreco(int tabela)
{
    // Any table other than 1 or 2 falls back to VALOR.
    switch (tabela) {
    case 1: return QStringLiteral("VALOR1");
    case 2: return QStringLiteral("VALOR2");
    default: return QStringLiteral("VALOR");
    }
}

ProdutoVenda LeProdutoVenda(const QSqlDatabase &db, const QString &codigo, int tabela)
{
    ProdutoVenda p;
    // The chosen price column is the seventh selected, and only ColunaPreco's fixed names enter
    // the text. VALOR is always read as well, for scale labels.
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, UNIDADE, BALANCA, CAIXA, VALOR, %1 FROM PRODUTOS WHERE CODIGO = ?")
                      .arg(ColunaPreco(tabela)),
              Leitura::Preparada);
    q.addBindValue(codigo);
    if (!q.exec()) {
        p.erro = q.erro();
        return p;
    }
    // With no row, achado stays false and erro empty, which tells a missing product from a failed
    // read.
    if (!q.next())
        return p;
    p.achado = true;
    p.codigo = q.value(0).toString();
    p.nome = q.value(1).toString();
    p.unidade = q.value(2).toString();
    p.balanca = q.value(3).toString();
    p.caixa = q.value(4).toDouble();
    p.valor = q.value(5).toDouble();
    // temPreco keeps a NULL price apart from 0.
    p.temPreco = !q.value(6).isNull();
    p.preco = q.value(6).toDouble();
    return p;
}

static QString duasCasas(double v) { return FormataValor(QStringLiteral("0.00"), v); }

EntradaCodigo ResolveCodigo(const QSqlDatabase &db, const CodigoLido &lido, int tabela,
                            const LayoutEtiqueta &layout)
{
    EntradaCodigo e;
    e.lido = lido;
    e.codigo = lido.codigo;
    e.quantidade = lido.quantidade;
    switch (lido.tipo) {
    case TipoCodigo::Produto:
    case TipoCodigo::Devolucao: {
        // Product keys are normalised again here; return keys were normalised in ClassificaCodigo.
        const QString chave = lido.tipo == TipoCodigo::Produto ? NormalizaCodigo(lido.chave) : lido.chave;
        if (chave == QLatin1String("000000"))
            break;
        e.produto = LeProdutoVenda(db, chave, tabela);
        if (!e.produto.achado)
            break;
        e.achado = true;
        if (lido.tipo == TipoCodigo::Produto)
            e.codigo = e.produto.codigo.trimmed();
        e.legenda = e.produto.nome.left(30);
        e.semPreco = !e.produto.temPreco;
        e.preco = e.semPreco ? QStringLiteral("0") : duasCasas(e.produto.preco);
        break;
    }
    case TipoCodigo::Balanca: {
        // Labels use VALOR whatever table is chosen (table 0).
        const CodigoBalanca b = LeCodigoBalanca(lido.codigo, layout);
        // The cut product code is shown even when no product is found; on success it is replaced
        // by the normalised key.
        e.codigo = b.produto;
        const QString chave = NormalizaCodigo(b.produto);
        e.produto = LeProdutoVenda(db, chave, 0);
        if (!e.produto.achado)
            break;
        e.achado = true;
        e.legenda = e.produto.nome.left(30);
        e.preco = e.produto.temPreco ? duasCasas(e.produto.valor) : QStringLiteral("0");
        const double unitario = LeValor(e.preco);
        // Weight labels hold grams, so 1250 gives 1.250. Price labels hold cents divided by the
        // unit price, so 678 at 2.26 gives 3.000. With a zero unit price the typed quantity stays.
        if (b.peso)
            e.quantidade = FormataNumeroDireita(QStringLiteral("#0.000"), 8, b.valor / 1000.0);
        else if (unitario != 0)
            e.quantidade = FormataNumeroDireita(QStringLiteral("#0.000"), 8, (b.valor / 100.0) / unitario);
        e.codigo = chave;
        // adicionaJa follows VALOR itself, so a NULL VALOR (price "0") does not add the line at
        // once.
        e.adicionaJa = e.produto.valor != 0;
        break;
    }
    case TipoCodigo::Kit: {
        // Only the first matching kit row is used. A failed read leaves its text in produto.erro.
        Leitura q(db, QStringLiteral("SELECT FIRST 1 NOME, VALOT FROM KITMASTER WHERE CODIGO = ?"), Leitura::Preparada);
        q.addBindValue(lido.chave);
        if (!q.exec()) {
            e.produto.erro = q.erro();
            break;
        }
        if (q.next()) {
            e.achado = true;
            e.quantidade = QStringLiteral("1");
            e.preco = duasCasas(q.value(1).toDouble());
            e.legenda = q.value(0).toString().left(30);
        }
        break;
    }
    // Vazio, Busca and OrdemServico come back not found, with the classified fields unchanged.
    default:
        break;
    }
    return e;
}

QList<NomeProduto> ProdutosPorNome(const QSqlDatabase &db, const QString &inicio, bool *ok)
{
    QList<NomeProduto> lista;
    Leitura q(db, QStringLiteral("SELECT FIRST 100 CODIGO, NOME FROM PRODUTOS WHERE NOME STARTING WITH ? ORDER BY NOME"),
              Leitura::Preparada);
    q.addBindValue(inicio);
    // ok reports the query alone; on failure the list comes back empty.
    const bool feito = q.exec();
    if (ok)
        *ok = feito;
    while (feito && q.next())
        lista.append({q.value(0).toString(), q.value(1).toString()});
    return lista;
}

// The quotient of a / b rounded up, for whole numbers of either sign.
static qint64 divideAcima(qint64 a, qint64 b)
{
    // Flipping both signs keeps the quotient and makes b positive. C++ division truncates toward
    // zero, which already rounds negative quotients up, so only a positive remainder adds one: 7/2
    // gives 4, -7/2 gives -3 and 7/-2 gives -3.
    if (b < 0) { a = -a; b = -b; }
    qint64 q = a / b;
    if (a % b != 0 && a > 0)
        ++q;
    return q;
}

ArredondaCaixa ArredondaParaCaixas(double quantidade, double porCaixa)
{
    ArredondaCaixa r;
    const qint64 q = Milesimos(quantidade);
    const qint64 b = Milesimos(porCaixa);
    if (b == 0)
        return r;
    r.arredondou = true;
    // 10.5 at 2.2 per box is 10500 over 2200, which is 4 remainder 1700, so 5 boxes and a quantity
    // of 11.
    r.caixas = divideAcima(q, b);
    r.quantidade = DeMilesimos(r.caixas * b);
    return r;
}

QString MensagemCaixas(double porCaixa, double quantidade, qint64 caixas)
{
    // Three lines joined by "\n\r", the first padded with 14 spaces.
    return QStringLiteral("Caixa contendo ") + FormataValor(QStringLiteral("0.000m2"), porCaixa) + QString(14, QLatin1Char(' '))
        + QStringLiteral("\n\r") + QStringLiteral("Quant Solicitada ") + FormataValor(QStringLiteral("0.000m2"), quantidade)
        + QStringLiteral("\n\r") + QStringLiteral("Arredondado para ") + FormataValor(QStringLiteral("0 Caixa"), double(caixas));
}
