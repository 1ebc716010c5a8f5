/*
 * Reads a range of receivable titles with their customers and lays them out as two printed
 * documents. LeTitulosDaFaixa fills a FonteLinhas, and TFormImpCarne and TFormImpProm each keep
 * their own copy and bind it to a single detail band, so the band repeats once per row. The
 * promissory note also rebuilds its four wording lines before each row prints, using
 * TextoPromissoria and the current row's dates and amount. The trade name is kept as the first
 * line of fantasia.INI.
 */
#include "finance/DocumentosTitulos.h"

#include "core/Leitura.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"


bool LeTitulosDaFaixa(QSqlDatabase db, const QString &inicial, const QString &final, FonteLinhas &linhas,
                      QString *erro)
{
    // The field names follow the SELECT's column order. The loop below relies on index 4 being
    // VALOR and on indexes 5 to 9 being the customer columns.
    linhas.defineCampos({QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("EMISSAO"),
                         QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR"), QStringLiteral("NOME"),
                         QStringLiteral("CNPJ"), QStringLiteral("ENDERECO"), QStringLiteral("CIDADE"),
                         QStringLiteral("ESTADO")});
    // The bounds are typed as texts of their own length: a bound longer than the
    // column still compares as text.
    Leitura q(db, QStringLiteral("SELECT R.DUPLICATA, R.CODIGO, R.EMISSAO, R.VENCIMENTO, R.VALOR, C.NOME, C.CNPJ, "
                                 "C.ENDERECO, C.CIDADE, C.ESTADO FROM RECARQ R "
                                 "LEFT JOIN CLIENTES C ON C.ID = (SELECT FIRST 1 K.ID FROM CLIENTES K "
                                 "WHERE K.CODIGO = R.CODIGO ORDER BY K.ID) "
                                 "WHERE R.DUPLICATA BETWEEN CAST(? AS VARCHAR(%1)) AND CAST(? AS VARCHAR(%2)) "
                                 "ORDER BY R.DUPLICATA, R.ID")
                      .arg(qMax(1, int(inicial.size())))
                      .arg(qMax(1, int(final.size()))));
    q.addBindValue(inicial);
    q.addBindValue(final);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        QVariantList l;
        for (int i = 0; i < 10; ++i)
            l << (i >= 5 && q.value(i).isNull() ? QVariant(QString()) : q.value(i));
        // A null VALOR becomes 0.0, and a stored value is turned into a double for the value
        // formatter.
        l[4] = q.value(4).isNull() ? 0.0 : q.value(4).toDouble();
        linhas.adiciona(l);
    }
    return true;
}

QString ValorEmPalavras(double valor)
{
    // The amount is taken to cents first, so a value that rounds to zero, such as 0.004, has no
    // words.
    if (Centavos(valor) <= 0)
        return {};
    // For example, 12.5 becomes "12.50" here and then "12,50", which is the form handed to
    // ValorPorExtenso.
    QString t = QString::number(DeCentavos(Centavos(valor)), 'f', 2);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    try {
        return ValorPorExtenso(t);
    } catch (const ErroConversao &) {
        return {};
    }
}

static QString numeroEmPalavras(int n)
{
    try {
        return NumeroPorExtenso(QString::number(n));
    } catch (const ErroConversao &) {
        return {};
    }
}

QStringList TextoPromissoria(const QDate &vencimento, const QDate &emissao, double valor, const EmitenteNota &e)
{
    QStringList l;
    // The first line spells out parts 1 and 3 of the due date in words, around the month name. The
    // last line gives the same two parts of the issue date in figures.
    l << QStringLiteral("Aos ") + numeroEmPalavras(ParteDaData(1, vencimento)) + QStringLiteral(" dias do mês ")
             + NomeDoMes(vencimento) + QStringLiteral(" do ano ") + numeroEmPalavras(ParteDaData(3, vencimento))
             + QStringLiteral(" pagarei(emos) por esta ÚNICA via de NOTA PROMISSÓRIA a ");
    l << e.nomeEmpresa + QStringLiteral("  CNPJ ") + e.cnpjEmpresa + QStringLiteral(" ou a sua ordem a quantia de");
    l << QStringLiteral("R$ ") + FormataValor(QStringLiteral("#,##0.00"), valor).trimmed() + QStringLiteral("  (")
             + ValorEmPalavras(valor) + QStringLiteral(")");
    l << QStringLiteral("em moeda corrente deste pais") + QString(13, QLatin1Char(' ')) + e.cidadeEmpresa
             + QStringLiteral("   ") + QString::number(ParteDaData(1, emissao)) + QStringLiteral(" de ")
             + NomeDoMes(emissao) + QStringLiteral(" de ") + QString::number(ParteDaData(3, emissao));
    return l;
}

QString LeFantasia(const QString &padrao)
{
    bool existe = false;
    const QStringList l = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("fantasia.INI")), &existe);
    // An existing file with no lines also falls back to padrao.
    return existe && !l.isEmpty() ? l.first() : padrao;
}

bool GravaFantasia(const QString &nome, QString *erro)
{
    return Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("fantasia.INI")), {nome}, erro);
}

namespace {

double mm(double v) { return Relatorio::mm(v); }

// A null date cell gives an invalid QDate rather than converting a null value.
QDate data(const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); }

// Fixed labels use Arial at the given size, bold only on request, to override the report's
// 10-point default.
Rotulo *texto(Banda *b, double x, double y, const QString &t, int pontos, bool negrito = false)
{
    Rotulo *r = b->rotulo(mm(x), mm(y), t);
    r->fonte = QFont(QStringLiteral("Arial"), pontos, negrito ? QFont::Bold : QFont::Normal);
    return r;
}

TextoDados *campo(Banda *b, double x, double y, const char *nome, int pontos, bool negrito = false)
{
    TextoDados *d = b->textoDados(mm(x), mm(y), QString::fromLatin1(nome));
    d->fonte = QFont(QStringLiteral("Arial"), pontos, negrito ? QFont::Bold : QFont::Normal);
    return d;
}

// Used as the formatter for every VALOR field, so each amount prints with two decimals.
QString valor(const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()).trimmed(); }

}

TFormImpCarne::TFormImpCarne(const FonteLinhas &linhas, const TextosEmpresa &empresa) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Carne de Cobrança");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    QuickRep1.dados = &m_linhas;
    const double largura = QuickRep1.larguraUtil();
    // One band per row, 61.4 mm tall. The detail band type makes the report repeat it for every
    // title.
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, mm(61.4));
    // The bottom line sits one unit above the band height so that it is drawn inside the band. The
    // vertical line at 57.1 mm separates the stub from the coupon.
    for (Desenho *d : {b->linhaHorizontal(0, 0, largura), b->linhaHorizontal(0, mm(61.4) - 1, largura),
                       b->linhaVertical(mm(57.1), 0, mm(61.4))})
        d->estilo = Qt::DotLine;
    // Stub; a long name shrinks to keep left of the dotted line.
    const auto noCanhoto = [](TextoRelatorio *t) {
        t->encolhe = true;
        // The width runs up to 56 mm, just left of the dotted line at 57.1 mm. For a field at x =
        // 1.3 mm, that gives 54.7 mm.
        t->largura = mm(56.0) - t->x;
    };
    texto(b, 6.3, 2.1, QStringLiteral("CARNE DE COBRANÇA"), 10);
    texto(b, 19.1, 6.3, QStringLiteral("Dup"), 8);
    campo(b, 27.5, 6.3, "DUPLICATA", 8);
    noCanhoto(texto(b, 1.3, 10.6, empresa.empresa, 8));
    noCanhoto(texto(b, 1.3, 14.8, empresa.endereco, 8));
    noCanhoto(texto(b, 1.3, 19.1, empresa.cidade, 8));
    noCanhoto(campo(b, 1.3, 27.8, "NOME", 8));
    noCanhoto(campo(b, 1.3, 32.0, "CNPJ", 8));
    texto(b, 2.1, 40.2, QStringLiteral("Vencimento"), 8);
    campo(b, 14.8, 44.4, "VENCIMENTO", 8);
    texto(b, 2.1, 48.7, QStringLiteral("Valor"), 8);
    TextoDados *v1 = campo(b, 2.1, 52.9, "VALOR", 8);
    // Amounts are right-aligned to a fixed edge, 30 mm on the stub and 88.9 mm on the coupon, so
    // their digits line up from row to row.
    v1->terminaEm(mm(30));
    v1->formata = valor;
    // Coupon.
    texto(b, 67.7, 2.1, QStringLiteral("CARNE DE COBRANÇA"), 10);
    texto(b, 139.7, 4.2, QStringLiteral("Duplicata"), 10);
    campo(b, 158.8, 4.2, "DUPLICATA", 10);
    texto(b, 63.5, 8.5, empresa.empresa, 10);
    texto(b, 63.5, 12.7, empresa.endereco, 10);
    texto(b, 63.5, 16.9, empresa.cidade, 10);
    campo(b, 69.8, 21.2, "NOME", 10);
    campo(b, 69.8, 25.4, "ENDERECO", 10);
    campo(b, 69.8, 29.6, "CIDADE", 10);
    campo(b, 124.9, 29.6, "ESTADO", 10);
    campo(b, 141.8, 29.6, "CNPJ", 10);
    texto(b, 63.5, 36.0, QStringLiteral("Vencimento"), 10);
    campo(b, 78.3, 40.2, "VENCIMENTO", 10);
    texto(b, 74.1, 46.6, QStringLiteral("Valor"), 10);
    TextoDados *v2 = campo(b, 60.0, 50.8, "VALOR", 10);
    v2->terminaEm(mm(88.9));
    v2->formata = valor;
    texto(b, 112.2, 33.9, QStringLiteral("Pago em."), 10);
    texto(b, 129.1, 38.1, QStringLiteral("____/____/____"), 10);
    texto(b, 103.7, 44.4, QStringLiteral("Valor Recebibo"), 10);
    texto(b, 127.0, 50.8, QStringLiteral("_________________"), 10);
    texto(b, 163.0, 44.4, QStringLiteral("Ass."), 10);
    texto(b, 163.0, 50.8, QStringLiteral("_______________"), 10);
}

TFormImpProm::TFormImpProm(const FonteLinhas &linhas, const TextosEmpresa &empresa, const EmitenteNota &emitente)
    : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Nota Promissória");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    QuickRep1.dados = &m_linhas;
    const double largura = QuickRep1.larguraUtil();
    // Each note is a 127 mm band.
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, mm(127.0));
    b->linhaHorizontal(0, 0, largura);
    b->linhaHorizontal(0, mm(127.0) - 1, largura);
    QRLabel9 = texto(b, 4.2, 2.1, empresa.empresa, 12);
    texto(b, 4.2, 7.4, empresa.endereco, 12);
    texto(b, 4.2, 12.7, empresa.cidade, 12);
    texto(b, 55.0, 12.7, empresa.estado, 12);
    texto(b, 4.2, 18.0, empresa.cnpj, 12);
    b->desenho(Desenho::Retangulo, 0, mm(27.5), mm(197), mm(13));
    texto(b, 4.2, 30.0, QStringLiteral("NOTA PROMISSÓRIA"), 20, true);
    texto(b, 120.0, 30.0, QStringLiteral("R$"), 20, true);
    TextoDados *v = campo(b, 130.0, 30.0, "VALOR", 20, true);
    v->terminaEm(mm(194));
    v->formata = valor;
    Rotulo *palavras[4];
    const double linhasY[4] = {44.4, 50.8, 57.1, 63.5};
    for (int i = 0; i < 4; ++i)
        palavras[i] = texto(b, 2.1, linhasY[i], QString(), 10);
    const FonteLinhas *fonte = &m_linhas;
    // The lambda captures the label pointers and the source pointer by copy, and on each print
    // reads the current row's VENCIMENTO, EMISSAO and VALOR. A line TextoPromissoria does not
    // return prints empty.
    b->BeforePrint = [=](Banda &, bool &) {
        const QStringList l = TextoPromissoria(data(fonte->valor(QStringLiteral("VENCIMENTO"))),
                                               data(fonte->valor(QStringLiteral("EMISSAO"))),
                                               fonte->valor(QStringLiteral("VALOR")).toDouble(), emitente);
        for (int i = 0; i < 4; ++i)
            palavras[i]->texto = l.value(i);
    };
    b->desenho(Desenho::Retangulo, mm(8.5), mm(69.8), mm(80.7), mm(29.9));
    const char *rotulos[4] = {"Num. Duplicata", "Valor da Promissória", "Data da Emissao", "Data do Vencimento"};
    const char *campos[4] = {"DUPLICATA", "VALOR", "EMISSAO", "VENCIMENTO"};
    for (int i = 0; i < 4; ++i) {
        // The rows sit 7 mm apart from 71 mm down: 71, 78, 85 and 92 mm.
        const double y = 71.0 + 7.0 * i;
        texto(b, 10.0, y, QString::fromUtf8(rotulos[i]), 12);
        TextoDados *d = campo(b, 55.0, y, campos[i], 12);
        if (i == 0) {
            // A long number shrinks to stay inside the box.
            d->encolhe = true;
            d->largura = mm(87.0) - d->x;
        } else if (i == 1) {
            // The amount is right-aligned to 87 mm, the same edge the duplicate number may shrink
            // to.
            d->terminaEm(mm(87.0));
            d->formata = valor;
        }
    }
    b->linhaHorizontal(mm(101.6), mm(72.0), mm(90));
    campo(b, 101.6, 74.0, "NOME", 10);
    campo(b, 101.6, 79.0, "CNPJ", 10);
    campo(b, 101.6, 84.0, "ENDERECO", 10);
    campo(b, 101.6, 89.0, "CIDADE", 10);
    b->linhaHorizontal(mm(6.3), mm(107.9), mm(80));
    b->linhaHorizontal(mm(101.6), mm(107.9), mm(90));
    texto(b, 6.3, 109.5, QStringLiteral("Avalista 1:"), 10);
    texto(b, 101.6, 109.5, QStringLiteral("Avalista 2:"), 10);
}
