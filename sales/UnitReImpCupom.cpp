/*
 * The form previews the report of one sale over the shared ledger dataset: a title band with the
 * company header, the sale's captions and column headings, a detail band per ledger row, and a
 * summary of sums. The constructor registers the four shared datasets with m_tabelas and opens
 * those not yet active. Recebe stores the caller's values under lowercase keys. On the first show,
 * mostra runs from the event loop: it filters TabEstFic to the sale's terminal, session and
 * number, reads each line's product name, fills the captions and previews; then accept reaches
 * done, which clears the filter and restores the datasets.
 */
#include "sales/UnitReImpCupom.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Conexao.h"
#include "core/FonteTabela.h"
#include "core/Lido.h"
#include "core/UnitTabela.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QTimer>

TFormReImpCupom::TFormReImpCupom(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormReImpCupom"));
    setWindowTitle(QStringLiteral("Reimpressão do Cupom de Venda"));
    resize(1, 1);
    // Each shared dataset is registered with m_tabelas before it is opened here, so Restaura in
    // done and in the destructor can return it to how it was.
    if (Tabela) {
        m_tabelas.Guarda(&Tabela->TabEmpresa);
        m_tabelas.Guarda(&Tabela->TabEstFic).SemFiltro();
        m_tabelas.Guarda(&Tabela->TabCliente);
        m_tabelas.Guarda(&Tabela->TabProd);
        for (TDataSet *d : {&Tabela->TabEmpresa, &Tabela->TabEstFic, &Tabela->TabCliente, &Tabela->TabProd})
            if (!d->Active() && !d->Open())
                Mensagens::Erro(d->LastError(), QString(), this);
    }

    QuickRep1.titulo = QStringLiteral("Reimpressão do Cupom de Venda");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.imprimeSeVazio = true;
    // direita is the usable width: the right end of the rules and of the TOTAL column.
    const double direita = QuickRep1.larguraUtil();
    const QFont normal = QuickRep1.fonte;

    Banda *titulo = QuickRep1.adicionaBanda(TipoBanda::Titulo, 190);
    QFont grande = normal;
    grande.setPointSize(13);
    grande.setBold(true);
    // The title's font is switched to grande only while its caption is created, then set back, so
    // later captions use the normal font.
    QuickRep1.fonte = grande;
    titulo->rotulo(0, 0, QStringLiteral("Reimpressão do Cupom de Venda"))->alinha(Qt::AlignHCenter, direita);
    QuickRep1.fonte = normal;
    CabecalhoEmpresa::Posicoes p;
    p.y = 30;
    p.xRotuloEstado = 420;
    CabecalhoEmpresa empresa(titulo, p);
    if (Tabela)
        empresa.Preenche(TextosEmpresa::DaTabela(Tabela->TabEmpresa));
    titulo->rotulo(560, 30, QStringLiteral("DATA"));
    QRLabelData = titulo->rotulo(610, 30);
    titulo->rotulo(0, 110, QStringLiteral("Terminal"));
    QRLabelTerminal = titulo->rotulo(70, 110);
    titulo->rotulo(160, 110, QStringLiteral("Caixa"));
    QRLabelCaixa = titulo->rotulo(210, 110);
    titulo->rotulo(300, 110, QStringLiteral("Cupom"));
    QRLabelCupom = titulo->rotulo(350, 110);
    titulo->rotulo(0, 132, QStringLiteral("CLIENTE"));
    QRLabelCliente = titulo->rotulo(70, 132);
    titulo->linhaHorizontal(0, 156, direita);
    titulo->rotulo(0, 164, QStringLiteral("CODIGO"));
    titulo->rotulo(120, 164, QStringLiteral("PRODUTO"));
    titulo->rotulo(420, 164, QStringLiteral("QUANT"))->terminaEm(490);
    titulo->rotulo(500, 164, QStringLiteral("VALOR"))->terminaEm(590);
    titulo->rotulo(600, 164, QStringLiteral("TOTAL"))->terminaEm(direita);
    titulo->linhaHorizontal(0, 184, direita);

    // Each row's total is SAIDA times VALOR, e.g. 3 x 2.50 = 7.50; both Soma fields below add
    // these.
    const auto total = [](const FonteDados &d) {
        return d.valor(QStringLiteral("SAIDA")).toDouble() * d.valor(QStringLiteral("VALOR")).toDouble();
    };
    Banda *detalhe = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    detalhe->textoDados(0, 0, QStringLiteral("CODIGO"));
    Rotulo *nome = detalhe->rotulo(120, 0);
    TextoDados *quant = detalhe->textoDados(420, 0, QStringLiteral("SAIDA"));
    quant->terminaEm(490);
    quant->formata = [](const QVariant &v) { return TextoNumero(v.toDouble()); };
    TextoDados *valor = detalhe->textoDados(500, 0, QStringLiteral("VALOR"));
    valor->terminaEm(590);
    valor->formata = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    Rotulo *linhaTotal = detalhe->rotulo(600, 0);
    linhaTotal->terminaEm(direita);
    // The band reads the current row of TabEstFic and takes the name from m_nomes, which mostra
    // fills, so printing runs no product queries; a code missing there prints an empty name.
    detalhe->BeforePrint = [this, nome, linhaTotal](Banda &, bool &) {
        TDataSet &e = Tabela->TabEstFic;
        nome->texto = m_nomes.value(e.FieldByName(QStringLiteral("CODIGO")).AsString());
        linhaTotal->texto = FormataValor(QStringLiteral("0.00"), e.FieldByName(QStringLiteral("SAIDA")).AsFloat()
                                                                    * e.FieldByName(QStringLiteral("VALOR")).AsFloat());
    };

    Banda *sumario = QuickRep1.adicionaBanda(TipoBanda::Sumario, 70);
    sumario->linhaHorizontal(0, 2, direita);
    sumario->rotulo(420, 8, QStringLiteral("Total"));
    Soma *s1 = sumario->soma(600, 8, total);
    s1->mascara = QStringLiteral("0.00");
    s1->terminaEm(direita);
    sumario->rotulo(420, 26, QStringLiteral("Descontos/Outros"));
    // "Descontos/Outros" is a fixed 0.00, and both sums add the same row totals, so the two
    // "Total" lines always agree.
    sumario->rotulo(600, 26, FormataValor(QStringLiteral("0.00"), 0))->terminaEm(direita);
    sumario->rotulo(420, 44, QStringLiteral("Total"));
    Soma *s2 = sumario->soma(600, 44, total);
    s2->mascara = QStringLiteral("0.00");
    s2->terminaEm(direita);

    if (Tabela) {
        // The report reads TabEstFic through this source, so the filter that mostra sets decides
        // which rows print.
        m_linhas = std::make_unique<FonteTabela>(Tabela->TabEstFic);
        QuickRep1.dados = m_linhas.get();
    }
}

TFormReImpCupom::~TFormReImpCupom()
{
    // m_linhas is destroyed before QuickRep1, so the report's pointer to it is cleared first.
    QuickRep1.dados = nullptr;
    m_tabelas.Restaura();
}

void TFormReImpCupom::Recebe(const QVariantMap &valores)
{
    // Lowercase keys let valor("terminal") match a caller's "Terminal" or "TERMINAL".
    for (auto it = valores.begin(); it != valores.end(); ++it)
        m_valores.insert(it.key().toLower(), it.value());
}

QVariant TFormReImpCupom::valor(const char *nome) const
{
    const QString chave = QString::fromLatin1(nome);
    if (m_valores.contains(chave))
        return m_valores.value(chave);
    // A caller may have set them as dynamic properties, under their capitalised names.
    for (const QByteArray &p : dynamicPropertyNames())
        if (QString::fromLatin1(p).compare(chave, Qt::CaseInsensitive) == 0)
            return property(p.constData());
    return QVariant();
}

void TFormReImpCupom::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Deferring to the event loop lets the show finish before the preview opens; accept then
    // closes the form whether or not anything was shown.
    QTimer::singleShot(0, this, [this] {
        mostra();
        accept();
    });
}

void TFormReImpCupom::mostra()
{
    if (!Tabela)
        return;
    const QVariant terminal = valor("terminal"), caixa = valor("caixa"), nfiscal = valor("nfiscal");
    bool numero = false;
    // "123" reads as 123; text such as "CH-12" leaves numero false.
    const qlonglong nota = nfiscal.toString().trimmed().toLongLong(&numero);
    // An old cheque's document text whose remainder is not a number names no sale.
    if (!numero && nfiscal.typeId() == QMetaType::QString) {
        Mensagens::Informa(QStringLiteral("        Venda Não Localizada         "), QString(), this);
        return;
    }
    TFilter filtro;
    filtro.Add(QStringLiteral("TERMINAL"), TFilterOp::Equal, terminal.toLongLong())
        .Add(QStringLiteral("CAIXA"), TFilterOp::Equal, caixa.toLongLong());
    // No sale carries number 0: a title typed by hand shows an empty report, never the
    // session's other movements.
    if (numero && nota > 0)
        filtro.Add(QStringLiteral("NFISCAL"), TFilterOp::Equal, nota);
    else
        filtro.AddSQL(QStringLiteral("1 = 0"));
    TDataSet &e = Tabela->TabEstFic;
    // Filtering is turned off before the new filter is set, and SetFiltered(true) then applies it;
    // a failure there or in opening stops before any name is read.
    e.SetFiltered(false);
    e.SetFilter(filtro);
    if (!e.SetFiltered(true) || (!e.Active() && !e.Open())) {
        Mensagens::Erro(e.LastError(), QString(), this);
        return;
    }
    // The names are read before anything is shown: a receipt is never shown with a line's
    // name left out because its read failed. A product no longer registered prints an
    // empty name.
    m_nomes.clear();
    bool leu = e.First();
    // A failed First or Next ends the loop with leu false, which is reported below; each distinct
    // code is looked up once.
    for (; leu && !e.IsEmpty() && !e.Eof(); leu = e.Next()) {
        const QString codigo = e.FieldByName(QStringLiteral("CODIGO")).AsString();
        if (m_nomes.contains(codigo))
            continue;
        QVariant lido;
        TDataSet &p = Tabela->TabProd;
        // Only Lido::Falhou stops the receipt; any other result stores lido as it came back, which
        // gives an unregistered product an empty name.
        if (p.Consulta(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME"), lido) == Lido::Falhou) {
            Mensagens::Erro(RecusaDoBanco(p.LastError(), QStringLiteral("o cupom não foi mostrado")), QString(), this);
            return;
        }
        m_nomes.insert(codigo, lido.toString());
    }
    if (!leu) {
        Mensagens::Erro(RecusaDoBanco(e.LastError(), QStringLiteral("o cupom não foi mostrado")), QString(), this);
        return;
    }
    // The dataset goes back to its first row, which supplies DATA and starts the report.
    e.First();
    QRLabelData->texto = e.IsEmpty() ? QString() : e.FieldByName(QStringLiteral("DATA")).AsString();
    QRLabelCliente->texto = valor("cliente").toString();
    QRLabelTerminal->texto = terminal.toString();
    QRLabelCaixa->texto = caixa.toString();
    const QVariant cupom = valor("cupom");
    // The "Cupom" caption shows the caller's "cupom" when one was given, otherwise the sale number
    // as it was handed.
    QRLabelCupom->texto = cupom.isValid() ? cupom.toString() : nfiscal.toString();
    QuickRep1.Preview(this);
}

void TFormReImpCupom::done(int r)
{
    if (Tabela) {
        // The filter is cleared before Restaura, so forms opened later read the whole ledger.
        Tabela->TabEstFic.SetFiltered(false);
        Tabela->TabEstFic.SetFilter(TFilter());
    }
    m_tabelas.Restaura();
    Formulario::done(r);
}
