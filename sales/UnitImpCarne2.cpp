/*
 * Lays out a payment book on letter paper: one detail band per installment row, boxed, with a
 * vertical cut at 65 mm. The stub on the left and the coupon on the right each show DOC,
 * VENCIMENTO and VALOR from m_linhas, plus company and customer labels. The constructor builds the
 * layout once and binds the report to m_linhas through a pointer. Carrega then fills the rows,
 * sorted by document, and sets the labels' text, so it has to run before the report is printed for
 * the data to appear.
 */
#include "sales/UnitImpCarne2.h"

#include "platform/Formato.h"

#include <QWidget>
#include <algorithm>

namespace {

// Every VALOR field goes through the "0.00" mask, so it shows two decimals.
QString dinheiro(const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); }

} // namespace

TFormImpCarne2::TFormImpCarne2(QWidget *pai) : m_pai(pai)
{
    QuickRep1.titulo = QStringLiteral("Carnê");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.defineMargensMm(10, 10, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // The report reads the rows through this pointer, so rows Carrega adds later are seen without
    // binding again.
    QuickRep1.dados = &m_linhas;
    m_linhas.defineCampos({QStringLiteral("DOC"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});

    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, Relatorio::mm(59.8));
    // The box is 2 units shorter than the band, which leaves a small gap between one installment
    // and the next.
    b->desenho(Desenho::Retangulo, 0, 0, Relatorio::mm(195.8), Relatorio::mm(59.8) - 2);
    const double corte = Relatorio::mm(65);
    b->linhaVertical(corte, 0, Relatorio::mm(59.8) - 2);
    const double linha = 15;
    // The lambda sets the money format and returns the same field, so terminaEm can be chained on
    // it.
    const auto valor = [](TextoDados *t) {
        t->formata = dinheiro;
        return t;
    };

    // Stub, left of the cut.
    double y = 4;
    const QFont negrito(QStringLiteral("Arial"), 8, QFont::Bold);
    b->rotulo(4, y, QStringLiteral("CARNE DE COBRANÇA"))->fonte = negrito;
    y += linha;
    b->rotulo(4, y, QStringLiteral("Dup"));
    b->textoDados(30, y, QStringLiteral("DOC"));
    m_empresa1 = b->rotulo(4, y += linha);
    m_enderecoEmpresa = b->rotulo(4, y += linha);
    m_cidadeEmpresa = b->rotulo(4, y += linha);
    m_nome1 = b->rotulo(4, y += linha);
    m_cnpj1 = b->rotulo(4, y += linha);
    // The stub's long lines get smaller before the cut.
    for (Rotulo *r : {m_empresa1, m_enderecoEmpresa, m_cidadeEmpresa, m_nome1, m_cnpj1}) {
        // Each width runs from the label's own x to 6 units short of the cut; with x at 4 that is
        // the cut minus 10.
        r->largura = corte - 6 - r->x;
        r->encolhe = true;
    }
    b->rotulo(4, y += linha, QStringLiteral("Vencimento"));
    b->textoDados(80, y, QStringLiteral("VENCIMENTO"));
    b->rotulo(4, y += linha, QStringLiteral("Valor"));
    valor(b->textoDados(80, y, QStringLiteral("VALOR")))->terminaEm(corte - 6);

    // Coupon, right of the cut.
    const double x = corte + 8, direita = Relatorio::mm(195.8) - 6;
    y = 4;
    Rotulo *titulo = b->rotulo(x, y, QStringLiteral("CARNE DE COBRANÇA"));
    titulo->fonte = negrito;
    titulo->alinha(Qt::AlignHCenter, direita - x);
    b->rotulo(direita - 160, y, QStringLiteral("Duplicata"));
    b->textoDados(direita - 100, y, QStringLiteral("DOC"));
    m_empresa2 = b->rotulo(x, y += linha);
    QRLabelNota = b->rotulo(direita - 160, y, QStringLiteral("Nota.: "));
    b->rotulo(direita - 160, y += linha, QStringLiteral("Vencimento"));
    b->textoDados(direita - 100, y, QStringLiteral("VENCIMENTO"));
    m_nome2 = b->rotulo(x, y += linha);
    m_endereco = b->rotulo(x, y += linha);
    m_cidade = b->rotulo(x, y += linha);
    b->rotulo(direita - 160, y, QStringLiteral("Valor"));
    valor(b->textoDados(direita - 100, y, QStringLiteral("VALOR")))->terminaEm(direita);
    // The coupon's lines stop before the captions on their right.
    for (Rotulo *r : {m_empresa2, m_cidade}) {
        // On these rows the Nota and Valor captions start at direita - 160, so a width ending at
        // direita - 164 stops the text 4 units before them.
        r->largura = direita - 164 - x;
        r->encolhe = true;
    }
    // The name and address rows have no caption on their right, so they may run to the right end.
    for (Rotulo *r : {m_nome2, m_endereco}) {
        r->largura = direita - x;
        r->encolhe = true;
    }
    b->rotulo(x, y += linha, QStringLiteral("Pago em."));
    b->rotulo(x + 50, y, QStringLiteral("____/____/____"));
    // The extra 4 units give the signature row more room below the payment date.
    y += linha + 4;
    b->rotulo(x, y, QStringLiteral("Valor Recebibo"));
    b->rotulo(x + 75, y, QStringLiteral("_________________"));
    b->rotulo(x + 185, y, QStringLiteral("Ass."));
    b->rotulo(x + 210, y, QStringLiteral("_______________"));
    b->rotulo(x + 305, y, QStringLiteral("Juros"));
    b->rotulo(x + 335, y, QStringLiteral("_______________"));
}

void TFormImpCarne2::Carrega(const QList<ParcelaPrazo> &parcelas, const DadosCarne &dados)
{
    QList<ParcelaPrazo> l = parcelas;
    // Sorts a copy, leaving the caller's list as it was; stable_sort keeps rows with equal doc in
    // the order they were given.
    std::stable_sort(l.begin(), l.end(), [](const ParcelaPrazo &a, const ParcelaPrazo &b) { return a.doc < b.doc; });
    // Cleared first, so a second Carrega replaces the rows instead of adding to them.
    m_linhas.limpa();
    for (const auto &p : l)
        m_linhas.adiciona({p.doc, p.vencimento, DeCentavos(p.valor)});
    m_empresa1->texto = dados.empresa;
    m_empresa2->texto = dados.empresa;
    m_enderecoEmpresa->texto = dados.enderecoEmpresa;
    m_cidadeEmpresa->texto = dados.cidadeEmpresa;
    m_nome1->texto = dados.nome;
    m_cnpj1->texto = dados.cnpj;
    m_nome2->texto = dados.nome;
    m_endereco->texto = dados.endereco;
    // The coupon puts city, state and CNPJ on one line, joined by two spaces; the stub shows the
    // CNPJ on its own line.
    m_cidade->texto = dados.cidade + QStringLiteral("  ") + dados.estado + QStringLiteral("  ") + dados.cnpj;
}
