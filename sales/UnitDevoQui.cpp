/*
 * Lays out the return voucher as one title band holding two copies of the same block: the first at
 * y 0, then a dashed line at 445, then the second at y 460. Each montaVia call creates the labels
 * of one copy and appends a closure that fills them. One Preenche call therefore writes the same
 * company texts and return data into both copies, and it must come before Preview for the captions
 * to hold anything.
 */
#include "sales/UnitDevoQui.h"

#include "core/CabecalhoEmpresa.h"

TFormDevoQui::TFormDevoQui()
{
    QuickRep1.titulo = QStringLiteral("COMPROVANTE DE DEVOLUÇÃO DE MERCADORIA");
    QuickRep1.definePapel(Relatorio::Carta);
    const double direita = QuickRep1.larguraUtil();
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Titulo, 900);
    montaVia(b, 0, direita);
    b->linhaHorizontal(0, 445, direita)->estilo = Qt::DashLine;
    montaVia(b, 460, direita);
}

// One copy, from y down.
void TFormDevoQui::montaVia(Banda *b, double y, double direita)
{
    const QFont normal = QuickRep1.fonte;
    QFont titulo = normal;
    titulo.setPointSize(12);
    titulo.setBold(true);
    QuickRep1.fonte = titulo;
    Rotulo *cabeca = b->rotulo(0, y, QStringLiteral("COMPROVANTE DE DEVOLUÇÃO DE MERCADORIA"));
    cabeca->alinha(Qt::AlignHCenter, direita);
    QuickRep1.fonte = normal;
    CabecalhoEmpresa::Posicoes p;
    p.y = y + 30;
    p.xRotuloEstado = 420;
    auto *empresa = new CabecalhoEmpresa(b, p);
    b->dadosSistema(560, y + 30, DadosSistema::Data);
    // Five caption rows sit 20 apart from y0, and the signature lines sit 170 below y0. For the
    // first copy the rows fall at 120 to 200 and the lines at 290; for the second, the rows at 580
    // to 660 and the lines at 750.
    const double y0 = y + 120;
    const char *rotulos[] = {"Codigo", "Produto", "Data", "Historico", "Quantidade"};
    QList<Rotulo *> valores;
    for (int i = 0; i < 5; ++i) {
        b->rotulo(0, y0 + i * 20, QString::fromUtf8(rotulos[i]));
        valores << b->rotulo(90, y0 + i * 20);
    }
    const double ya = y0 + 170;
    b->linhaHorizontal(0, ya, 280);
    b->linhaHorizontal(direita - 280, ya, 280);
    Rotulo *cliente = b->rotulo(0, ya + 6);
    Rotulo *cpf = b->rotulo(0, ya + 24);
    b->rotulo(direita - 280, ya + 6, QStringLiteral("Gerência"));
    // The closure keeps raw pointers to the labels and to the company block. The textos array
    // lists the fields in the same order as the captions in rotulos.
    m_preenche << [empresa, valores, cliente, cpf](const TextosEmpresa &e, const DadosDevoQui &d) {
        empresa->Preenche(e);
        const QString textos[] = {d.codigo, d.produto, d.data, d.historico, d.quantidade};
        for (int i = 0; i < 5; ++i)
            valores[i]->texto = textos[i];
        cliente->texto = d.cliente;
        cpf->texto = d.cpf;
    };
    // The block's labels belong to the band; the helper keeps them for Preenche.
    m_cabecalhos.emplace_back(empresa);
}

void TFormDevoQui::Preenche(const TextosEmpresa &empresa, const DadosDevoQui &d)
{
    for (const auto &f : m_preenche)
        f(empresa, d);
}
