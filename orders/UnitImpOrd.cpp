/*
 * Builds the printed service order in two steps. PreparaImpressaoOrdem reads the order, its lines
 * and its customer, then adds the printed number, status, technician and the company's details
 * from Sessao into one DadosImpressaoOrdem. TFormImpOrd copies that data and loads the service and
 * part lines into two row sources. It then lays out an A4 report with two sub-detail sections: the
 * services under the order's heading, and the parts with a footer that holds the totals, the
 * authorisation block and the customer's stub. Every position is written in millimetres and turned
 * into report units by Relatorio::mm. The data must be complete before construction, because the
 * constructor reads it at once and nothing rebuilds the layout afterwards.
 */
#include "orders/UnitImpOrd.h"

#include "core/Empresa.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

bool PreparaImpressaoOrdem(const QSqlDatabase &db, int numero, const QString &prefixo, const QString &tecnico,
                           DadosImpressaoOrdem &d, QString *erro)
{
    // Cleared first so no field of an earlier call carries over; on a false return, d may still
    // hold what was read before the failing step.
    d = {};
    Instantaneo instante(db);   // the order, its lines and its customer of one moment
    if (!LeOrdem(db, numero, d.ordem, erro))
        return false;
    if (!LeLinhasOrdem(db, numero, d.linhas, erro))
        return false;
    // The customer is only looked up when the order has one. A failed query or a missing row
    // leaves d.cliente at its defaults (existe false), so the header prints no code and an empty
    // name.
    if (d.ordem.temCliente) {
        Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO, NOME, ENDERECO, CIDADE, ESTADO, FAX FROM CLIENTES "
                                     "WHERE CODIGO = ?"));
        q.addBindValue(d.ordem.codCliente);
        if (q.exec() && q.next())
            d.cliente = {true,
                         q.value(0).toInt(),
                         q.value(1).toString(),
                         q.value(2).toString(),
                         q.value(3).toString(),
                         q.value(4).toString(),
                         q.value(5).toString()};
    }
    // The padded number is trimmed, so exactly the prefix and then the digits make up the printed
    // number, with no leading blanks from the width of 10.
    d.numero = prefixo + FormataNumeroDireita(QStringLiteral("#00000"), 10, numero).trimmed();
    d.status = QStringLiteral("Status.:") + TextoStatusOrdem(d.ordem.status);
    d.tecnico = QStringLiteral("Tecnico.:") + tecnico;
    d.empresa = Sessao.NomeEmpresa;
    d.endereco = Sessao.EnderecoEmpresa;
    d.cidade = Sessao.CidadeEmpresa;
    d.estado = Sessao.EstadoEmpresa;
    // Trimmed so a phone made only of blanks counts as empty in montaCanhoto's isEmpty test.
    d.telefone = LeTelefone().trimmed();
    d.garantia = GarantiaImpressa();
    d.legendas = LegendasEquipamento();
    return true;
}

namespace {

// A shorthand, so the layout below can be written in millimetres.
double mm(double v) { return Relatorio::mm(v); }

// Every text of the page uses Arial unless a family is passed; only the warranty lines pass
// another.
QFont fonte(int pontos, bool negrito = false, const QString &familia = QStringLiteral("Arial"))
{
    QFont f(familia, pontos);
    f.setBold(negrito);
    return f;
}

// Places a label at (x, y) millimetres within band b and returns it, so callers can still narrow
// it with ateColuna.
Rotulo *texto(Banda *b, double x, double y, const QString &t, int pontos = 8, bool negrito = false)
{
    Rotulo *r = b->rotulo(mm(x), mm(y), t);
    r->fonte = fonte(pontos, negrito);
    return r;
}

// Like texto, but with terminaEm given fim in millimetres. Used for the order number, the customer
// codes and the totals.
Rotulo *direita(Banda *b, double x, double fim, double y, const QString &t, int pontos = 8, bool negrito = false)
{
    Rotulo *r = texto(b, x, y, t, pontos, negrito);
    r->terminaEm(mm(fim));
    return r;
}

TextoDados *dado(Banda *b, double x, double y, const QString &campo)
{
    TextoDados *t = b->textoDados(mm(x), mm(y), campo);
    t->fonte = fonte(8);
    return t;
}

// A text that must end before the next column: smaller when it would run into it.
void ateColuna(TextoRelatorio *t, double fim)
{
    // t->x is already in report units, so only fim is converted. Example: the model at 4.2 mm
    // ending at 45.5 mm gets a width of 41.3 mm.
    t->largura = mm(fim) - t->x;
    t->encolhe = true;
}

// Formats v with the given mask through FormataValor.
QString numero(const char *mascara, double v) { return FormataValor(QLatin1String(mascara), v); }

// Left and right sides are always drawn, so stacked bands read as one boxed column; each band
// chooses its own top and base lines.
void bordas(Banda *b, bool topo, bool base)
{
    b->moldura.esquerda = b->moldura.direita = true;
    b->moldura.topo = topo;
    b->moldura.base = base;
}

// Draws a vertical line of the given height at x, starting at y, all in millimetres.
void vertical(Banda *b, double x, double y, double altura) { b->linhaVertical(mm(x), mm(y), mm(altura)); }

} // namespace

// m_d is a copy, so the bands' texts come from it and not from the caller's object.
TFormImpOrd::TFormImpOrd(const DadosImpressaoOrdem &d) : m_d(d)
{
    QuickRep1.titulo = QStringLiteral("Ordem de Serviço");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.defineMargensMm(10, 10, 10, 10);
    QuickRep1.fonte = fonte(8);
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf
                            | Relatorio::ExportaPdf;
    // The rows are loaded before the sections are attached to their sources.
    carregaLinhas();
    // The service list with the order's heading.
    SubDetalheRelatorio *servicos = QuickRep1.adicionaSubDetalhe(&m_servicos);
    // Set on both sections, so the heading and the footer stand on the page even for an order with
    // no services or no parts.
    servicos->imprimeSeVazio = true;
    // The 89.7 mm heading holds everything from the shop's name down to the service column titles.
    montaCabecalho(servicos->adicionaCabecalho(mm(89.7)));
    montaServicos(servicos);
    // The part list with the authorisation block and the customer's stub.
    SubDetalheRelatorio *pecas = QuickRep1.adicionaSubDetalhe(&m_pecas);
    pecas->imprimeSeVazio = true;
    montaPecas(pecas);
    // A 111.4 mm footer shared by montaAutorizacao (down to 40.5 mm) and montaCanhoto (from 43.4
    // mm down to the warranty lines).
    Banda *rodP = pecas->adicionaRodape(mm(111.4));
    montaAutorizacao(rodP);
    montaCanhoto(rodP);
}

// A horizontal rule across the whole usable width at y millimetres.
void TFormImpOrd::regua(Banda *b, double y) { b->linhaHorizontal(0, mm(y), QuickRep1.larguraUtil()); }

// The field order given to defineCampos must match the order of the values in each adiciona. TOTAL
// is computed here as quantity times value, for example 3 × 12.50 = 37.50.
void TFormImpOrd::carregaLinhas()
{
    m_servicos.defineCampos({QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("QUANT"),
                             QStringLiteral("TOTAL")});
    for (const LinhaServicoOrdem &s : m_d.linhas.servicos)
        m_servicos.adiciona({s.nome, s.valor, s.quantidade, s.quantidade * s.valor});
    m_pecas.defineCampos({QStringLiteral("CODPROD"), QStringLiteral("NOME"), QStringLiteral("VALOR"),
                          QStringLiteral("QUANT"), QStringLiteral("TOTAL")});
    for (const LinhaPecaOrdem &p : m_d.linhas.pecas)
        m_pecas.adiciona({p.codigo, p.nome, p.valor, p.quantidade, p.quantidade * p.valor});
}

// The shop, the order and its customer and product, over the service columns.
void TFormImpOrd::montaCabecalho(Banda *cab)
{
    const DadosOrdem &o = m_d.ordem;
    const ClienteOrdem &c = m_d.cliente;
    const QStringList &leg = m_d.legendas;
    bordas(cab, true, false);
    // The shop's block comes from the data filled in by PreparaImpressaoOrdem, not from the
    // database.
    texto(cab, 0, 7.1, m_d.empresa, 10);
    texto(cab, 0, 11.4, m_d.endereco, 10);
    texto(cab, 0, 15.6, m_d.cidade + QStringLiteral("  -  ") + m_d.estado, 10);
    // Here "Fone" is joined to the number with no space and no empty-phone test, unlike the stub.
    texto(cab, 0, 19.8, QStringLiteral("Fone") + m_d.telefone, 10);
    texto(cab, 108, 1.1, QStringLiteral("ORDEM DE SERVIÇO"), 18, true);
    direita(cab, 108, 152, 9.8, m_d.numero, 16, true);
    texto(cab, 95.2, 19.1, QStringLiteral("Data da Entrada"));
    texto(cab, 120.7, 19.1, TextoData(o.entrada));
    texto(cab, 139.4, 19.1, QStringLiteral("Previsão de Entrega"));
    texto(cab, 167.2, 19.1, TextoData(o.conclusao));
    regua(cab, 23.8);
    texto(cab, 1.9, 25.4, QStringLiteral("Cliente"));
    // The code is printed only when the customer row was found; otherwise the slot stays blank.
    direita(cab, 16.7, 25.7, 25.4, c.existe ? QString::number(c.codigo) : QString());
    texto(cab, 31.8, 25.4, c.nome);
    regua(cab, 29.1);
    texto(cab, 1.9, 30.7, QStringLiteral("Endereço"));
    texto(cab, 16.9, 30.7, c.endereco);
    regua(cab, 35.2);
    texto(cab, 1.9, 36.0, QStringLiteral("Cidade"));
    texto(cab, 16.9, 36.0, c.cidade);
    vertical(cab, 99.0, 35.2, 5.0);
    texto(cab, 101.6, 36.0, QStringLiteral("Estado"));
    texto(cab, 112.2, 36.0, c.estado);
    vertical(cab, 128.6, 35.2, 5.0);
    texto(cab, 131.0, 36.0, QStringLiteral("Telefone"));
    texto(cab, 143.9, 36.0, c.fax);
    regua(cab, 40.2);
    texto(cab, 1.9, 40.7, QStringLiteral("Tecnico /Status"));
    texto(cab, 23.3, 40.7, m_d.tecnico + QStringLiteral(" / ") + m_d.status);
    texto(cab, 149.2, 40.7, QStringLiteral("Retirada"));
    texto(cab, 160.9, 40.7, TextoData(o.retirada));
    regua(cab, 45.2);
    texto(cab, 72, 46.0, QStringLiteral("Dados do Produto"), 10, true);
    regua(cab, 50.3);
    vertical(cab, 69.3, 50.3, 10.6);
    vertical(cab, 137.6, 50.3, 10.6);
    texto(cab, 1.9, 51.0, QStringLiteral("Estado do Produto no Recebimento"));
    texto(cab, 71.0, 51.0, QStringLiteral("Acessórios Acompanhantes"));
    texto(cab, 139.5, 51.0, QStringLiteral("Assinatura do Cliente"));
    regua(cab, 60.9);
    // The captions are taken in the order 4, 2, 0, 3 over the model, brand, equipment and km
    // columns. QStringList::value gives an empty string for an index past the end, so a shorter
    // list prints blank captions.
    texto(cab, 0.8, 61.4, leg.value(4));
    texto(cab, 48.2, 61.4, leg.value(2));
    texto(cab, 96.6, 61.4, leg.value(0));
    texto(cab, 144.7, 61.4, leg.value(3));
    // Three dividers split the four equipment columns; each value below stops 0.5 mm before the
    // next divider, for example 45.5 against 46.0.
    for (double x : {46.0, 94.7, 143.4})
        vertical(cab, x, 60.9, 8.4);
    ateColuna(texto(cab, 4.2, 64.8, o.modelo), 45.5);
    ateColuna(texto(cab, 48.7, 64.8, o.marca), 94.2);
    ateColuna(texto(cab, 101.6, 64.8, o.equipamento), 142.9);
    ateColuna(texto(cab, 150.3, 64.8, o.km), 189.5);
    regua(cab, 69.3);
    // Caption 1 sits over the year, in the row below the other four.
    texto(cab, 1.6, 69.8, leg.value(1));
    texto(cab, 4.2, 74.1, o.ano);
    vertical(cab, 46.0, 69.3, 9.0);
    texto(cab, 48.7, 69.8, QStringLiteral("Obs:"));
    texto(cab, 52.9, 74.1, o.defeito1);
    regua(cab, 78.3);
    texto(cab, 59.3, 78.8, QStringLiteral("RELAÇÃO DOS SERVICOS EXECUTADOS"), 10, true);
    regua(cab, 84.1);
    // These titles stand over the detail columns laid out in montaServicos; the code title has no
    // field under it in that band.
    texto(cab, 2.1, 84.7, QStringLiteral("Codigo"));
    texto(cab, 16.9, 84.7, QStringLiteral("Serviço"));
    texto(cab, 101.6, 84.7, QStringLiteral("Valor"));
    texto(cab, 133.3, 84.7, QStringLiteral("Quantidade"));
    texto(cab, 175.7, 84.7, QStringLiteral("Total"));
}

void TFormImpOrd::montaServicos(SubDetalheRelatorio *servicos)
{
    // A description-only line prints its text alone: each number only when not 0.
    const auto seNaoZero = [](const char *mascara) {
        // Each formatter keeps its own mask. A value of 0 prints nothing, so a line used only for
        // description text, with value and quantity 0, shows its name alone.
        return [mascara](const QVariant &v) {
            return v.toDouble() == 0 ? QString() : FormataValor(QLatin1String(mascara), v.toDouble());
        };
    };
    // One 4.8 mm band per service row, boxed on all sides.
    Banda *det = servicos->adicionaDetalhe(mm(4.8));
    bordas(det, true, true);
    dado(det, 16.9, 0.5, QStringLiteral("NOME"));
    TextoDados *v = dado(det, 100, 0.5, QStringLiteral("VALOR"));
    v->terminaEm(mm(116.9));
    v->formata = seNaoZero("0.00");
    TextoDados *q = dado(det, 130, 0.5, QStringLiteral("QUANT"));
    q->terminaEm(mm(150.8));
    q->formata = seNaoZero("0");
    TextoDados *t = dado(det, 165, 0.5, QStringLiteral("TOTAL"));
    t->terminaEm(mm(184.7));
    t->formata = seNaoZero("0.00");

    // The services total comes from LinhasOrdem::totalServicos, not from the TOTAL column of the
    // rows.
    Banda *rodS = servicos->adicionaRodape(mm(4.8));
    bordas(rodS, false, true);
    texto(rodS, 120.7, 0.5, QStringLiteral("Total do Servicos"));
    direita(rodS, 150, 183.9, 0.5, TextoTotalOrdem(m_d.linhas.totalServicos()));
}

void TFormImpOrd::montaPecas(SubDetalheRelatorio *pecas)
{
    // The parts heading is a header of the parts section, so it follows the services footer.
    Banda *cabP = pecas->adicionaCabecalho(mm(9.8));
    bordas(cabP, false, false);
    texto(cabP, 52.9, 0, QStringLiteral("RELAÇÃO DOS PRODUTOS/PEÇAS UTILIZADOS"), 10, true);
    regua(cabP, 4.0);
    texto(cabP, 2.1, 5.8, QStringLiteral("Codigo"));
    texto(cabP, 16.9, 5.8, QStringLiteral("Produtos/peças"));
    texto(cabP, 103.7, 5.8, QStringLiteral("Valor"));
    texto(cabP, 133.3, 5.8, QStringLiteral("Quantidade"));
    texto(cabP, 177.8, 5.8, QStringLiteral("Total"));

    Banda *detP = pecas->adicionaDetalhe(mm(5.3));
    bordas(detP, true, true);
    ateColuna(dado(detP, 2.6, 0.5, QStringLiteral("CODPROD")), 16.4);   // a 14-digit code too
    dado(detP, 16.9, 0.5, QStringLiteral("NOME"));
    TextoDados *pv = dado(detP, 100, 0.5, QStringLiteral("VALOR"));
    pv->terminaEm(mm(115.1));
    // Unlike the services, every part number prints even when it is 0.
    pv->formata = [](const QVariant &x) { return numero("0.00", x.toDouble()); };
    TextoDados *pq = dado(detP, 130, 0.5, QStringLiteral("QUANT"));
    pq->terminaEm(mm(150.2));
    // Quantity and total use TextoNumero, while the value uses the "0.00" mask.
    pq->formata = [](const QVariant &x) { return TextoNumero(x.toDouble()); };
    TextoDados *pt = dado(detP, 165, 0.5, QStringLiteral("TOTAL"));
    pt->terminaEm(mm(184.1));
    pt->formata = [](const QVariant &x) { return TextoNumero(x.toDouble()); };
}

void TFormImpOrd::montaAutorizacao(Banda *rodP)
{
    // The borders apply to the whole shared footer, stub included.
    bordas(rodP, true, true);
    texto(rodP, 120.7, 0.5, QStringLiteral("Total do Produtos"));
    direita(rodP, 150, 183.9, 0.5, TextoTotalOrdem(m_d.linhas.totalPecas()));
    texto(rodP, 36.0, 3.0, QStringLiteral("AUTORIZAÇÃO"), 12, true);
    texto(rodP, 2.1, 7.1, QStringLiteral("Data.: ____/____/____"));
    // Two 34.4 mm signature lines, starting at 38.1 mm and 76.2 mm, each over its caption.
    rodP->linhaHorizontal(mm(38.1), mm(10.6), mm(34.4));
    rodP->linhaHorizontal(mm(76.2), mm(10.6), mm(34.4));
    texto(rodP, 45.0, 11.4, QStringLiteral("Ass. Cliente"));
    texto(rodP, 83.0, 11.4, QStringLiteral("Ass. Recepção"));
    vertical(rodP, 112.4, 4.0, 14.3);
    texto(rodP, 114.3, 11.4, QStringLiteral("Total Geral"), 12, true);
    // The grand total is services plus parts, for example 150.00 + 37.50 = 187.50.
    direita(rodP, 140, 183.6, 11.4, TextoTotalOrdem(m_d.linhas.totalServicos() + m_d.linhas.totalPecas()), 12, true);
    regua(rodP, 18.3);
    regua(rodP, 23.5);
    regua(rodP, 40.5);
}

// The customer's stub with the warranty text.
void TFormImpOrd::montaCanhoto(Banda *rodP)
{
    const DadosOrdem &o = m_d.ordem;
    const ClienteOrdem &c = m_d.cliente;
    const QString fone = m_d.telefone;
    texto(rodP, 0, 47.4, m_d.empresa, 10);
    texto(rodP, 0, 51.6, m_d.endereco, 10);
    texto(rodP, 0, 55.8, m_d.cidade + QStringLiteral("  -  ") + m_d.estado, 10);
    // A blank phone prints "Fone" alone; otherwise two spaces separate it from the number.
    texto(rodP, 0, 60.1, fone.isEmpty() ? QStringLiteral("Fone") : QStringLiteral("Fone  ") + fone, 10);
    texto(rodP, 108, 43.4, QStringLiteral("ORDEM DE SERVIÇO"), 18, true);
    direita(rodP, 108, 156.1, 52.1, m_d.numero, 16, true);
    texto(rodP, 95.2, 63.5, QStringLiteral("Data da Entrada"));
    texto(rodP, 120.7, 63.5, TextoData(o.entrada));
    texto(rodP, 139.4, 63.5, QStringLiteral("Previsão de Entrega"));
    texto(rodP, 167.2, 63.5, TextoData(o.conclusao));
    regua(rodP, 70.1);
    texto(rodP, 1.9, 74.1, QStringLiteral("Cliente"));
    // The stub shows the customer code at 10 points, blank when no customer row was found.
    direita(rodP, 8.5, 19.3, 78.3, c.existe ? QString::number(c.codigo) : QString(), 10);
    texto(rodP, 23.3, 78.3, c.nome, 10);
    ateColuna(texto(rodP, 10.6, 86.8, o.marca, 9), 63.0);
    ateColuna(texto(rodP, 63.5, 86.8, o.modelo, 9), 99.0);
    ateColuna(texto(rodP, 99.5, 86.8, o.equipamento, 9), 147.7);
    ateColuna(texto(rodP, 148.2, 86.8, o.km, 9), 189.5);
    regua(rodP, 91.3);
    // Each warranty line is 4.2 mm below the previous one, so the fourth starts at 93.1 + 3 × 4.2
    // = 105.7 mm, inside the 111.4 mm footer. The fixed-pitch font keeps columns in the text
    // aligned.
    for (int i = 0; i < m_d.garantia.size(); ++i) {
        Rotulo *g = rodP->rotulo(mm(2.1), mm(93.1) + i * mm(4.2), m_d.garantia.at(i));
        g->fonte = fonte(9, false, QStringLiteral("Lucida Console"));
        ateColuna(g, 189.5);
    }
}
