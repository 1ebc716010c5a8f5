/*
 * Small stateless helpers used across the program: a rights test on a bit mask, date and number
 * conversions for SQL and validity checks, fixed-width text padding, Portuguese number words,
 * picture resizing and barcode drawing. The only shared data are constant word tables. Conversions
 * that cannot go on throw ErroConversao instead of returning a marker.
 */
#include "core/UnitBiblioteca.h"

#include "platform/Configuracao.h"
#include "platform/Ean13.h"
#include "platform/Formato.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

// ---- Text, dates, numbers, rights, pictures ----

QString TemAcesso(int mascara, int bit)
{
    // Takes the rights apart from the highest down, as the rights masks were built.
    int r = mascara;
    bool presente = false;
    // Example, mascara 13 with bit 4: p=8 takes r to 5, p=4 takes it to 1 and matches the bit, and
    // p=2 leaves it alone, so the answer is "S". Bit 1 is never a loop step, so it is tested on
    // the remainder afterwards.
    for (int p = 1024; p >= 2; p /= 2) {
        if (r >= p) {
            r -= p;
            if (p == bit)
                presente = true;
        }
    }
    if (bit == 1 && r == 1)
        presente = true;
    return presente ? QStringLiteral("S") : QStringLiteral("N");
}

static QDate dataOuErro(const QString &data)
{
    // LeData decides which texts are dates. An invalid result becomes an exception carrying the
    // text, so DataSQL and DataSQLCurta never return a literal for a bad date.
    const QDate d = LeData(data);
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(data));
    return d;
}

QString DataSQL(const QString &data)
{
    return u'\'' + FormataData(QStringLiteral("mm/dd/yyyy"), dataOuErro(data)) + u'\'';
}

QString DataSQLCurta(const QString &data)
{
    return u'\'' + FormataData(QStringLiteral("mm/dd/yy"), dataOuErro(data)) + u'\'';
}

QString DataValida(const QString &texto)
{
    return LeData(texto).isValid() ? QStringLiteral("S") : QStringLiteral("N");
}

QString NumeroValido(const QString &texto)
{
    double v;
    return LeValor(texto, v) ? QStringLiteral("S") : QStringLiteral("N");
}

QString NomeDoMes(const QDate &data)
{
    static const char *const nomes[12] = {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho",
                                          "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};
    // An invalid QDate reports month 0, which would index before the table, so it gives an empty
    // text instead.
    if (!data.isValid())
        return {};
    return QString::fromLatin1(nomes[data.month() - 1]);
}

int ParteDaData(int seletor, const QDate &data)
{
    switch (seletor) {
    case 1: return data.day();
    case 2: return data.month();
    case 3: return data.year();
    default: return -1;
    }
}

// Blanks and control characters off both ends.
static QString apara(const QString &t)
{
    int i = 0, f = int(t.size());
    while (i < f && t.at(i).unicode() <= ' ')
        ++i;
    while (f > i && t.at(f - 1).unicode() <= ' ')
        --f;
    return t.mid(i, f - i);
}

QString AlinhaTextoDireita(const QString &texto, int largura)
{
    const QString t = apara(texto);
    const int falta = largura - int(t.size());
    return falta > 0 ? QString(falta, u' ') + t : t;
}

QString FormataNumeroDireita(const QString &mascara, int largura, double valor)
{
    const QString t = FormataValor(mascara, valor);
    // The padding is capped at 19 blanks: a width of 30 and a 5-character result give 19 blanks,
    // not 25.
    const int falta = qMin(19, largura - int(t.size()));
    return falta > 0 ? QString(falta, u' ') + t : t;
}

QString CompletaTexto(const QString &texto, int largura)
{
    if (largura <= 0)
        return {};
    // The text and 150 blanks, cut at largura.
    QString r = texto.left(largura);
    // Example: "ab" at width 5 gives "ab" plus 3 blanks, while at width 200 the cap of size + 150
    // stops it at 152 characters.
    const qsizetype falta = qMin<qsizetype>(largura, texto.size() + 150) - r.size();
    if (falta > 0)
        r.append(QString(falta, u' '));
    return r;
}

QString RepeteTexto(const QString &texto, int vezes)
{
    return vezes > 0 ? texto.repeated(vezes) : QString();
}

QString FormataDecimalPonto(double valor)
{
    QString t = FormataValor(QStringLiteral("0.000"), valor);
    // With three decimals the separator sits fourth from the end, as in "1234,500", where it is at
    // index 4. Results shorter than 4 characters are left unchanged.
    if (t.size() >= 4)
        t[t.size() - 4] = u'.';
    return t;
}

QString CopiaTexto(const QString &texto) { return texto; }

// ---- Numbers in words ----

namespace {

const char *const Unidades[20] = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove",
                                  "dez", "onze", "doze", "treze", "quatorze", "quinze", "dezesseis",
                                  "dezessete", "dezoito", "dezenove"};
const char *const Dezenas[10] = {"", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta",
                                 "oitenta", "noventa"};
const char *const Centenas[10] = {"", "cento", "duzentos", "trezentos", "quatrocentos", "quinhentos",
                                  "seiscentos", "setecentos", "oitocentos", "novecentos"};

struct Escala {
    const char *singular;
    const char *plural;
};
const Escala EscalaValor[6] = {{"centavo", "centavos"}, {"real", "reais"}, {"mil", "mil"},
                               {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};
const Escala EscalaNumero[6] = {{"", ""}, {"", ""}, {"mil", "mil"},
                                {"milhão", "milhões"}, {"bilhão", "bilhões"}, {"trilhão", "trilhões"}};

int digito(QChar c, const QString &grupo)
{
    if (c < u'0' || c > u'9')
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(grupo));
    return c.unicode() - '0';
}

QString palavra(const char *p) { return QString::fromUtf8(p); }

QString porExtenso(const QString &s, const Escala *escala, bool moeda)
{
    // Group 0 is the decimals, prefixed with "0"; then the integer part in threes.
    QStringList grupos;
    QString inteiro = s;
    const int p = int(s.indexOf(u','));
    if (p >= 0) {
        // Only two decimal characters are kept, with a "0" in front, so "1,50" gives group "050"
        // for the hundreds routine.
        grupos << u'0' + s.mid(p + 1, 2);
        inteiro = s.left(p);
    } else {
        grupos << QStringLiteral("000");
    }
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    while (!inteiro.isEmpty()) {
        const int n = qMin(3, int(inteiro.size()));
        grupos << inteiro.right(n).rightJustified(3, u'0');
        inteiro.chop(n);
    }
    // Group 0 plus five integer groups is the limit the six entries of each scale table can name,
    // so a 16th integer digit throws.
    if (grupos.size() > 6)
        throw ErroConversao(QStringLiteral("'%1' tem dígitos demais").arg(s));

    const QString zero = QStringLiteral("000");
    QString resultado;
    bool juntou = false;
    for (int i = 0; i < grupos.size(); ++i) {
        const QString &g = grupos.at(i);
        if (g == zero)
            continue;
        // A group of one takes the singular, except the reais group when higher groups exist. So
        // "1001,00" gives "um reais" for group 1 and, after group 2, "um mil e um reais".
        const bool singular = g == QLatin1String("001") && !(i == 1 && grupos.size() > 2);
        QString w = CentenaPorExtenso(g) + u' ' + palavra(singular ? escala[i].singular : escala[i].plural);
        // With no reais group, the currency word is added to the thousands ("um mil reais"). Above
        // that, "de reais" is added when both lower groups are empty ("um milhão de reais").
        if (moeda && i == 2 && grupos.at(1) == zero)
            w += QStringLiteral(" reais");
        if (moeda && i > 2 && grupos.at(1) == zero && grupos.at(2) == zero)
            w += QStringLiteral(" de reais");
        // Groups come from the lowest up, and each is put in front of the result. The first join
        // uses " e " and later ones use ", ", so "1,50" reads "um real e cinquenta centavos".
        if (resultado.isEmpty()) {
            resultado = w;
        } else if (!juntou) {
            resultado = w + QStringLiteral(" e ") + resultado;
            juntou = true;
        } else {
            resultado = w + QStringLiteral(", ") + resultado;
        }
    }
    return resultado;
}

} // namespace

QString CentenaPorExtenso(const QString &grupo)
{
    // h, then the number formed by the characters after it (one or two of them).
    if (grupo.size() < 2)
        throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(grupo.mid(1)));
    const int h = digito(grupo.at(0), grupo);
    const QString tu = grupo.mid(1, 2);
    int n = 0;
    for (const QChar c : tu)
        n = n * 10 + digito(c, tu);
    QString r;
    // "Cem" is used only for a full "100": "120" gives "cento e vinte" and "345" gives "trezentos
    // e quarenta e cinco".
    if (h != 0)
        r = (h == 1 && n == 0 && tu.size() == 2) ? QStringLiteral("Cem") : palavra(Centenas[h]);
    if (n > 0) {
        if (!r.isEmpty())
            r += QStringLiteral(" e ");
        if (n >= 20) {
            const int u = n % 10;
            r += palavra(Dezenas[n / 10]);
            if (u != 0)
                r += QStringLiteral(" e ") + palavra(Unidades[u]);
        } else {
            r += palavra(Unidades[n]);
        }
    }
    return r;
}

QString ValorPorExtenso(const QString &valor) { return porExtenso(valor, EscalaValor, true); }

QString NumeroPorExtenso(const QString &numero) { return porExtenso(numero, EscalaNumero, false); }

// ---- Pictures and barcodes ----

QByteArray RedimensionaImagem(const QImage &figura, int largura, int altura, const QByteArray &classe)
{
    if (largura <= 0 || altura <= 0)
        return {};
    QImage bitmap(largura, altura, QImage::Format_RGB32);
    // The target is filled white before the source is drawn, so transparent parts of the source
    // end up white.
    bitmap.fill(Qt::white);
    {
        // The painter lives in its own block so that it has ended before the image is encoded.
        QPainter p(&bitmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, largura, altura), figura);
    }
    QByteArray dados;
    QBuffer buf(&dados);
    buf.open(QIODevice::WriteOnly);
    if (!bitmap.save(&buf, classe.constData()))
        return {};
    return dados;
}

ImagemNova GravaImagemNova(const QString &origem, const QString &destino,
                           const std::function<QSize(const QSize &)> &tamanho, bool comoVeio)
{
    ImagemNova r;
    QByteArray bruto;
    if (!Configuracao::LeArquivo(origem, bruto, Configuracao::LimiteImagem, &r.motivo))
        return r;
    const QImage figura = QImage::fromData(bruto);
    r.lida = !figura.isNull();
    if (!r.lida) {
        r.motivo = Configuracao::NaoEImagem(origem);
        return r;
    }
    // The caller's function picks the target size from the source's own size, and an invalid or
    // empty answer skips the resizing.
    const QSize alvo = tamanho(figura.size());
    QByteArray bytes;
    if (alvo.isValid() && !alvo.isEmpty())
        bytes = RedimensionaImagem(figura, alvo.width(), alvo.height());
    // Decoding the new bytes as JPEG also catches the empty result of a skipped or failed resize.
    // Only then does comoVeio decide whether the original bytes are written.
    QImage nova = QImage::fromData(bytes, "JPEG");
    if (nova.isNull()) {
        if (!comoVeio)
            return r;
        bytes = bruto;
        nova = figura;
    }
    // destino is touched only here, after the new picture is known. A refused write leaves imagem
    // null and the reason in erro.
    if (!Configuracao::GravaArquivo(destino, bytes, &r.erro))
        return r;
    r.imagem = nova;
    return r;
}

void DesenhaEan13(const QString &codigo, QPainter &canvas)
{
    // Ean13::Desenha reports a refusal through its return value, which is turned here into an
    // exception naming the code.
    if (!Ean13::Desenha(canvas, codigo))
        throw ErroConversao(QStringLiteral("'%1' não é um código EAN-13 válido").arg(codigo));
}

void DesenhaBarras(const QString &modulos, QPainter &canvas) { Ean13::DesenhaBarras(canvas, modulos); }
