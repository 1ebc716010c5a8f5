/*
 * Builds the printed purchase order for one order header. The constructor copies the order's lines
 * into TabBalancete and reads the first company row and the header's supplier. It then lays out
 * the bands: a title with both address blocks and the dates, a column header, a detail row bound
 * to the table's fields, and a summary with the four totals and two signature lines.
 * QuickRep1.dados points at the member table, so the report is built whole here and lives only as
 * long as this object.
 */
#include "products/UnitCompraQui.h"

#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/Compras.h"


TFormCompraQui::TFormCompraQui(const CabecalhoPedido &cab, const TotaisImpressos &totais)
    : TabBalancete({QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Quant"), QStringLiteral("Custo"),
                    QStringLiteral("icm"), QStringLiteral("ipi")})
{
    // Names are cut to 35 characters for the PRODUTO column. icm and ipi are stored as doubles so
    // the "0" mask can format them.
    for (const LinhaCompra &l : LinhasPedido(Logon->Conecta, cab.codigo))
        TabBalancete.adiciona({l.item.codigo, l.nome.left(35), l.item.quant, l.item.custo, double(l.item.icm),
                               double(l.item.ipi)});

    // Each list holds six blank texts, so a failed or empty read still prints the labels with
    // nothing beside them.
    QStringList empresa(6), fornecedor(6);
    Leitura e(Logon->Conecta,
              QStringLiteral("SELECT FIRST 1 EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL FROM EMPRESA"));
    if (e.exec() && e.next())
        for (int i = 0; i < 6; ++i)
            empresa[i] = e.value(i).toString().trimmed();
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME, ENDERECO, CIDADE, ESTADO, CNPJ, ESTADUAL FROM "
                                             "FORNECEDOR WHERE CODIGO = ?"));
    q.addBindValue(cab.fornecedor);
    if (q.exec() && q.next())
        for (int i = 0; i < 6; ++i)
            fornecedor[i] = q.value(i).toString().trimmed();

    QuickRep1.titulo = QStringLiteral("PEDIDO DE COMPRAS");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.dados = &TabBalancete;
    MontaTitulo(cab, empresa, fornecedor);
    MontaColunas();
    MontaSumario(totais);
}

void TFormCompraQui::MontaTitulo(const CabecalhoPedido &cab, const QStringList &empresa, const QStringList &fornecedor)
{
    const double direita = QuickRep1.larguraUtil();
    const QFont normal = QuickRep1.fonte;
    QFont grande = normal;
    grande.setPointSize(14);
    grande.setBold(true);

    Banda *titulo = QuickRep1.adicionaBanda(TipoBanda::Titulo, 290);
    // Only the title label is made with the large bold font; the report font goes back to the
    // normal one for everything after it.
    QuickRep1.fonte = grande;
    titulo->rotulo(0, 0, QStringLiteral("PEDIDO DE COMPRAS"));
    QuickRep1.fonte = normal;
    titulo->rotulo(480, 4, QStringLiteral("PEDIDO N."));
    titulo->rotulo(560, 4, QString::number(cab.codigo));
    static const char *const rotulos[] = {"EMPRESA", "ENDEREÇO", "CIDADE", "ESTADO", "CNPJ", "INSC ESTADUAL"};
    // The company lines fall at y 30, 46, 62, 78, 94 and 110, sixteen apart. The supplier block
    // repeats them from 148 to 228, with the dates and the term at x 420 beside its first three
    // lines.
    for (int i = 0; i < 6; ++i) {
        titulo->rotulo(0, 30 + 16 * i, QString::fromUtf8(rotulos[i]));
        titulo->rotulo(110, 30 + 16 * i, empresa[i]);
    }
    titulo->rotulo(0, 130, QStringLiteral("FORNECEDOR"));
    for (int i = 0; i < 6; ++i) {
        titulo->rotulo(0, 148 + 16 * i, QString::fromUtf8(rotulos[i]));
        titulo->rotulo(110, 148 + 16 * i, fornecedor[i]);
    }
    titulo->rotulo(420, 148, QStringLiteral("Data do Pedido"));
    titulo->rotulo(560, 148, TextoData(cab.data));
    titulo->rotulo(420, 164, QStringLiteral("PREVISTO ENTREGA"));
    titulo->rotulo(560, 164, TextoData(cab.entrega));
    titulo->rotulo(420, 180, QStringLiteral("PRAZO"));
    titulo->rotulo(560, 180, cab.prazo);
    titulo->rotulo(0, 252, QStringLiteral("OBS"));
    titulo->rotulo(110, 252, cab.obs);
    // The rule at 280 closes the 290-high band, below the observation line at 252.
    titulo->linhaHorizontal(0, 280, direita);
}

void TFormCompraQui::MontaColunas()
{
    const double direita = QuickRep1.larguraUtil();
    Banda *colunas = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 22);
    Banda *detalhe = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    struct Coluna { double x, direita; const char *titulo, *campo; const char *mascara; };
    static const Coluna cols[] = {{0, 0, "CODIGO", "Codigo", nullptr},  {110, 0, "PRODUTO", "Nome", nullptr},
                                  {0, 450, "Quant", "Quant", "0.000"}, {0, 540, "CUSTO", "Custo", "#,##0.00"},
                                  {0, 600, "ICMS", "icm", "0"},         {0, 660, "IPI", "ipi", "0"}};
    for (const Coluna &c : cols) {
        Rotulo *r = colunas->rotulo(c.x, 2, QString::fromLatin1(c.titulo));
        TextoDados *d = detalhe->textoDados(c.x, 0, QString::fromLatin1(c.campo));
        // A right edge makes the column right-aligned and 80 wide: Quant runs from 370 to 450 and
        // CUSTO from 460 to 540. Columns without a right edge start at x.
        if (c.direita > 0) {
            r->x = c.direita - 80;
            r->terminaEm(c.direita);
            d->x = c.direita - 80;
            d->terminaEm(c.direita);
        }
        if (c.mascara) {
            const QString m = QString::fromLatin1(c.mascara);
            // The mask is copied into the lambda because the string built here is gone by the time
            // rows are printed.
            d->formata = [m](const QVariant &v) { return FormataValor(m, v.toDouble()); };
        }
    }
    colunas->linhaHorizontal(0, 20, direita);
}

void TFormCompraQui::MontaSumario(const TotaisImpressos &totais)
{
    const double direita = QuickRep1.larguraUtil();
    Banda *sumario = QuickRep1.adicionaBanda(TipoBanda::Sumario, 170);
    sumario->linhaHorizontal(0, 2, direita);
    // The texts are taken as the screen gives them and trimmed here. Each row sits 18 below the
    // last, from 10 to 64, and the values end at 660.
    const QPair<const char *, QString> somas[] = {{"SUB-TOTAL", totais.pedido}, {"IPI", totais.ipi},
                                                  {"ICMS", totais.icms}, {"Total", totais.total}};
    double y = 10;
    for (const auto &s : somas) {
        sumario->rotulo(440, y, QString::fromLatin1(s.first));
        Rotulo *v = sumario->rotulo(560, y, s.second.trimmed());
        v->terminaEm(660);
        y += 18;
    }
    sumario->linhaHorizontal(20, 140, 200);
    sumario->rotulo(80, 146, QStringLiteral("Compras"));
    sumario->linhaHorizontal(400, 140, 200);
    sumario->rotulo(460, 146, QStringLiteral("Gerência"));
}
