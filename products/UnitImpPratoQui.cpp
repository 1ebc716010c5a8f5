/*
 * Builds the technical sheet of one kit. The constructor reads the kit's components into an
 * in-memory row source and reads the kit's cost separately. It then lays out a page header, one
 * detail line per component with right-aligned numeric fields, and a summary. The summary's
 * figures come from that separate cost and from the sale price the caller passes, not from adding
 * up the rows.
 */
#include "products/UnitImpPratoQui.h"

#include "core/UnitBiblioteca.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/CustoKit.h"
#include "products/Kits.h"

TFormImpPratoQui::TFormImpPratoQui(const QString &kit, const QString &titulo, double valot)
    : Componentes({QStringLiteral("CODPROD"), QStringLiteral("Nome"), QStringLiteral("QUANT"), QStringLiteral("CUSTO"),
                   QStringLiteral("TOTAL")})
{
    for (const ComponenteKit &c : ComponentesKit(Logon->Conecta, kit)) {
        // A component with a cost gets TOTAL = QUANT × CUSTO, e.g. 2.5 × 4.00 = 10.00. Without a
        // cost, both CUSTO and TOTAL stay null and print empty.
        if (c.custo)
            Componentes.adiciona({c.codprod, c.nome, c.quant, *c.custo, c.quant * *c.custo});
        else
            Componentes.adiciona({c.codprod, c.nome, c.quant, QVariant(), QVariant()});
    }
    m_custo = CustoKit(Logon->Conecta, kit);

    QuickRep1.titulo = QStringLiteral("FICHA TÉCNICA");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.dados = &Componentes;
    const double direita = QuickRep1.larguraUtil();
    const QFont normal = QuickRep1.fonte;
    QFont grande = normal;
    grande.setBold(true);
    grande.setPointSize(12);
    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 150);
    QuickRep1.fonte = grande;
    cab->rotulo(0, 0, QStringLiteral("FICHA TÉCNICA"));
    QuickRep1.fonte = normal;
    CabecalhoEmpresa::Posicoes p;
    p.y = 26;
    p.xRotuloEstado = 420;
    CabecalhoEmpresa empresa(cab, p);
    empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(500, 26, QStringLiteral("DATA"));
    cab->dadosSistema(550, 26, DadosSistema::DataHora);
    cab->rotulo(0, 100, QStringLiteral("Produto"));
    cab->rotulo(90, 100, titulo);
    const double xs[] = {0, 110, 470, 570, direita};
    const char *const titulos[] = {"CODIGO", "PRODUTO", "QUANT.", "CUSTO", "TOTAL"};
    for (int i = 0; i < 5; ++i) {
        Rotulo *r = cab->rotulo(xs[i], 126, QString::fromUtf8(titulos[i]));
        // The first two captions start at their x. The numeric ones are moved to start 90 to the
        // left and end at their x, e.g. QUANT. spans 380 to 470, over the field that ends there.
        if (i >= 2) {
            r->x = xs[i] - 90;
            r->terminaEm(xs[i]);
        }
    }
    cab->linhaHorizontal(0, 146, direita);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    det->textoDados(0, 0, QStringLiteral("CODPROD"));
    det->textoDados(110, 0, QStringLiteral("Nome"));
    // Each numeric field is 110 wide and ends at x. Its text is padded to the given width by the
    // mask and then trimmed, so the alignment comes from the field, not from the padding.
    const auto direitaCampo = [&](double x, const char *campo, const QString &mascara, int largura) {
        TextoDados *t = det->textoDados(x - 110, 0, QString::fromLatin1(campo));
        t->terminaEm(x);
        t->formata = [mascara, largura](const QVariant &v) {
            return v.isNull() ? QString() : FormataNumeroDireita(mascara, largura, v.toDouble()).trimmed();
        };
    };
    direitaCampo(470, "QUANT", QStringLiteral("#,##0.00000000"), 13);
    direitaCampo(570, "CUSTO", QStringLiteral("#,##0.00"), 12);
    direitaCampo(direita, "TOTAL", QStringLiteral("#,##0.00"), 12);

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 80);
    sum->linhaHorizontal(0, 2, direita);
    // The one cost figure is shown both as TOTAL GERAL and as Custo.
    const QString custo = FormataNumeroDireita(QStringLiteral("#,##0.00"), 12, m_custo).trimmed();
    sum->rotulo(400, 8, QStringLiteral("TOTAL GERAL"));
    sum->rotulo(direita - 120, 8, custo)->terminaEm(direita);
    sum->rotulo(400, 28, QStringLiteral("Custo"));
    sum->rotulo(direita - 120, 28, custo)->terminaEm(direita);
    sum->rotulo(400, 48, QStringLiteral("Preço para Venda"));
    sum->rotulo(direita - 120, 48, FormataNumeroDireita(QStringLiteral("#,##0.00"), 12, valot).trimmed())->terminaEm(direita);
}
