/*
 * Builds the promissory-note report and fills it from a credit sale's plan rows.
 * ExtensoPromissoria composes a note's wording, which callers store in each row's extenso before
 * calling Carrega. The constructor lays out one detail band drawn once per row: a frame holding
 * the company block, an amount box, the wording, a document box and signature lines. Carrega
 * copies the rows, sorted by DOC, into the row source the band's data texts read, and writes the
 * company, customer and issue-date labels the constructor created. Those labels hold one value
 * each, so every note repeats them.
 */
#include "sales/UnitImpProm2.h"

#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

namespace {

QString dinheiro(const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); }

// The note names its currency as a word of its own: "Real", "Reais", "Centavo", "Centavos".
QString valorNaNota(double valor)
{
    // The amount is spelled out first, then each whole currency word is capitalised in place, e.g.
    // "dez reais e cinco centavos" becomes "dez Reais e cinco Centavos".
    const QString t = ValorPorExtenso(FormataValor(QStringLiteral("0.00"), valor));
    static const QRegularExpression moeda(QStringLiteral("\\b(reais|real|centavos|centavo)\\b"));
    QString r;
    qsizetype de = 0;
    for (auto i = moeda.globalMatch(t); i.hasNext();) {
        const auto m = i.next();
        QString palavra = m.captured(1);
        palavra[0] = palavra[0].toUpper();
        // Copies the untouched text between the previous match and this one, then the capitalised
        // word; de marks where the next untouched slice starts.
        r += t.mid(de, m.capturedStart(1) - de) + palavra;
        de = m.capturedEnd(1);
    }
    // Adds the text after the last match, or the whole text when nothing matched.
    return r + t.mid(de);
}

} // namespace

QString ExtensoPromissoria(const ParcelaPrazo &parcela, const DadosCarne &dados, const QDate &hoje)
{
    const QDate v = parcela.vencimento;
    // The plan keeps values in cents; the wording needs them as a decimal amount.
    const double valor = DeCentavos(parcela.valor);
    return QStringLiteral("Aos ") + NumeroPorExtenso(QString::number(v.day())) + QStringLiteral(" dias do mês ") +
           NomeDoMes(v) + QStringLiteral(" do ano ") + NumeroPorExtenso(QString::number(v.year())) +
           QStringLiteral(" pagarei(emos) por esta ÚNICA via de NOTA PROMISSÓRIA a ") + dados.empresa +
           QStringLiteral("  CNPJ ") + dados.cnpjEmpresa + QStringLiteral(" ou a sua ordem a quantia de ") +
           QStringLiteral("R$ ") + FormataValor(QStringLiteral("#,##0.00"), valor).trimmed() + QStringLiteral("  (") +
           valorNaNota(valor) + QStringLiteral(")") + QLatin1Char('\n') +
           QStringLiteral("em moeda corrente deste pais             ") + dados.cidadeEmpresa + QStringLiteral("   ") +
           QString::number(hoje.day()) + QStringLiteral(" de ") + NomeDoMes(hoje) + QStringLiteral(" de ") +
           QString::number(hoje.year());
}

TFormImpProm2::TFormImpProm2(QWidget *pai) : m_pai(pai)
{
    QuickRep1.titulo = QStringLiteral("Nota Promissória");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.defineMargensMm(10, 10, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    m_linhas.defineCampos(
        {QStringLiteral("DOC"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR"), QStringLiteral("EXTENSO")});

    // The band and frame sizes are given in millimetres and converted to report units; the frame
    // is drawn 2 units shorter than the band, so consecutive notes keep a gap.
    const double largura = Relatorio::mm(195.8), altura = Relatorio::mm(64.3);
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, altura);
    b->desenho(Desenho::Retangulo, 0, 0, largura, altura - 2);

    // Company, small fixed-width letters.
    const QFont fixa(QStringLiteral("Courier New"), 7);
    // The four company lines stack 11 units apart, at y 4, 15, 26 and 37.
    double y = 4;
    for (Rotulo **r : {&QRLabelEmpresa, &QRLabelEndereco, &QRLabelCidade, &QRLabelEstado}) {
        *r = b->rotulo(6, y);
        (*r)->fonte = fixa;
        y += 11;
    }
    // The CNPJ sits at the city line's height (4 + 22 = 26), further right.
    QRLabelCnpj = b->rotulo(260, 4 + 22);
    QRLabelCnpj->fonte = fixa;

    // The amount box.
    const QFont negrito(QStringLiteral("Arial"), 10, QFont::Bold);
    // The amount box starts 230 before the right edge and is 224 wide, leaving 6 on the right to
    // match the 6 used on the left.
    b->desenho(Desenho::Retangulo, largura - 230, 4, 224, 44);
    b->rotulo(largura - 222, 8, QStringLiteral("NOTA PROMISSÓRIA"))->fonte = negrito;
    b->rotulo(largura - 222, 28, QStringLiteral("R$"))->fonte = negrito;
    TextoDados *valor = b->textoDados(largura - 190, 28, QStringLiteral("VALOR"));
    valor->fonte = negrito;
    valor->formata = dinheiro;

    // The wording, across the note.
    TextoDados *extenso = b->textoDados(6, 54, QStringLiteral("EXTENSO"));
    // The wording wraps inside a box of explicit size: the note's width less 6 on each side, and
    // 56 high.
    extenso->quebraLinha = true;
    extenso->autoAjuste = false;
    extenso->largura = largura - 12;
    extenso->altura = 56;

    // Document box and signatures.
    y = 116;
    // Four rows of 14 plus 4 of padding, starting 2 above the first row.
    b->desenho(Desenho::Retangulo, 6, y - 2, 300, 4 * 14 + 4);
    // Draws a caption at the current y and returns that y, so the value beside it lands on the
    // same line; the caller moves y on by 14 after each row, giving rows at 116, 130, 144 and 158.
    const auto campo = [&](const QString &texto) {
        b->rotulo(10, y, texto);
        return y;
    };
    b->textoDados(150, campo(QStringLiteral("Num. Duplicata")), QStringLiteral("DOC"));
    y += 14;
    b->textoDados(150, campo(QStringLiteral("Valor da Promissória")), QStringLiteral("VALOR"))->formata = dinheiro;
    y += 14;
    // The issue date is a plain label set by Carrega, not a row field, so every note shows the
    // same date.
    m_emissao = b->rotulo(150, campo(QStringLiteral("Data da Emissao")));
    y += 14;
    b->textoDados(150, campo(QStringLiteral("Data do Vencimento")), QStringLiteral("VENCIMENTO"));
    // The customer's signature line, with the name and CNPJ printed beneath it.
    b->linhaHorizontal(400, 150, 300);
    m_nome = b->rotulo(400, 154);
    m_cnpjCliente = b->rotulo(400, 166);
    b->rotulo(10, 200, QStringLiteral("Avalista 1:"));
    b->linhaHorizontal(70, 210, 280);
    b->rotulo(380, 200, QStringLiteral("Avalista 2:"));
    b->linhaHorizontal(440, 210, 280);
}

void TFormImpProm2::Carrega(const QList<ParcelaPrazo> &parcelas, const DadosCarne &dados, const QDate &emissao)
{
    QList<ParcelaPrazo> l = parcelas;
    // A stable sort: rows with equal DOC keep the order they came in.
    std::stable_sort(l.begin(), l.end(), [](const ParcelaPrazo &a, const ParcelaPrazo &b) { return a.doc < b.doc; });
    // The source is cleared first, so a second call replaces the notes instead of adding to them.
    m_linhas.limpa();
    for (const auto &p : l)
        m_linhas.adiciona({p.doc, p.vencimento, DeCentavos(p.valor), p.extenso});
    QRLabelEmpresa->texto = dados.empresa;
    QRLabelEndereco->texto = dados.enderecoEmpresa;
    QRLabelCidade->texto = dados.cidadeEmpresa;
    QRLabelEstado->texto = dados.estadoEmpresa;
    QRLabelCnpj->texto = dados.cnpjEmpresa;
    m_nome->texto = dados.nome;
    m_cnpjCliente->texto = dados.cnpj;
    m_emissao->texto = TextoData(emissao);
}
