/*
 * Shows a report one page at a time on a sheet widget inside a scroll area, with zoom, page
 * navigation, printing and saving. TelaPrevia keeps the page shown in m_doc. When it is built from
 * a Relatorio, it fetches each page with PreparaPagina as it is shown, and documento() lays out
 * the whole report once and caches it. Every page change goes through vaiPara, which clamps the
 * number, fetches the page if needed and calls atualiza to resize the sheet and set the label and
 * buttons. The fit-to-width and fit-to-page modes recompute the zoom on show and on each resize.
 */
#include "platform/RelatorioPrevia.h"

#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

static const int margemFolha = 12;   // grey around the page, screen pixels

// The page as it shows in the preview.
class FolhaPrevia : public QWidget {
public:
    // Keeps a reference to the dialog's m_doc rather than a copy, so a page that vaiPara swaps
    // into m_doc shows here without rebinding.
    FolhaPrevia(const DocumentoRelatorio &doc, QWidget *pai) : QWidget(pai), m_doc(doc) {}
    void mostra(int pagina, double zoom)
    {
        m_pagina = pagina;
        m_zoom = zoom;
        const QSizeF t = m_doc.tamanho * zoom;
        // The page size times the zoom, rounded up, plus the grey margin on both sides; a page 595
        // wide at zoom 1.5 gives 893 + 24 = 917 pixels.
        setFixedSize(int(std::ceil(t.width())) + 2 * margemFolha, int(std::ceil(t.height())) + 2 * margemFolha);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const QRectF folha(margemFolha, margemFolha, m_doc.tamanho.width() * m_zoom, m_doc.tamanho.height() * m_zoom);
        // The dark shadow is offset 3 pixels, then the white sheet covers all of it but the right
        // and bottom edges.
        p.fillRect(folha.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(folha, Qt::white);
        // Clipped first, then moved and scaled, so pinta draws in report pixels and nothing spills
        // onto the grey margin.
        p.setClipRect(folha);
        p.translate(folha.topLeft());
        p.scale(m_zoom, m_zoom);
        m_doc.pinta(p, m_pagina);
    }

private:
    const DocumentoRelatorio &m_doc;
    int m_pagina = 0;
    double m_zoom = 1;
};

// m_paginas is read from m_doc in the initialiser list, which works because m_doc is declared
// before m_paginas and so is moved in first.
TelaPrevia::TelaPrevia(DocumentoRelatorio documento, Relatorio *relatorio, QWidget *pai)
    : QDialog(pai), m_doc(std::move(documento)), m_relatorio(relatorio), m_paginas(m_doc.quantidadePaginas())
{
    setWindowTitle(m_doc.titulo.isEmpty() ? QStringLiteral("Visualização do relatório") : m_doc.titulo);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    auto *barra = new QHBoxLayout;
    barra->setContentsMargins(4, 4, 4, 4);
    auto *largura = botao("LarguraPagina", QStringLiteral("Largura"), QStringLiteral("Zoom pela largura da página"));
    auto *inteira = botao("PaginaInteira", QStringLiteral("Página inteira"), QStringLiteral("Mostrar a página inteira"));
    auto *cem = botao("Zoom100", QStringLiteral("100%"), QStringLiteral("Tamanho real"));
    m_primeira = botao("Primeira", QStringLiteral("|<"), QStringLiteral("Primeira página"));
    m_anterior = botao("Anterior", QStringLiteral("<"), QStringLiteral("Página anterior"));
    m_proxima = botao("Proxima", QStringLiteral(">"), QStringLiteral("Próxima página"));
    m_ultima = botao("Ultima", QStringLiteral(">|"), QStringLiteral("Última página"));
    m_imprimir = botao("Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir na impressora padrão"));
    m_salvar = botao("Salvar", QStringLiteral("Salvar"), QStringLiteral("Salvar o relatório em arquivo"));
    auto *fechar = botao("Fechar", QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"));
    m_rotuloPagina = new QLabel(this);
    m_rotuloPagina->setObjectName(QStringLiteral("RotuloPagina"));
    for (QToolButton *b : {largura, inteira, cem})
        barra->addWidget(b);
    barra->addSpacing(12);
    for (QToolButton *b : {m_primeira, m_anterior})
        barra->addWidget(b);
    barra->addWidget(m_rotuloPagina);
    for (QToolButton *b : {m_proxima, m_ultima})
        barra->addWidget(b);
    barra->addSpacing(12);
    barra->addWidget(m_imprimir);
    barra->addWidget(m_salvar);
    barra->addStretch();
    barra->addWidget(fechar);
    // Saving is hidden only when a report offers no export at all; with no report every format is
    // offered.
    m_salvar->setVisible(!m_relatorio || m_relatorio->exportacoes != 0);

    m_area = new QScrollArea(this);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_folha = new FolhaPrevia(m_doc, m_area);
    m_area->setWidget(m_folha);

    auto *tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->setSpacing(0);
    tudo->addLayout(barra);
    tudo->addWidget(m_area, 1);

    connect(largura, &QToolButton::clicked, this, &TelaPrevia::LarguraPagina);
    connect(inteira, &QToolButton::clicked, this, &TelaPrevia::PaginaInteira);
    connect(cem, &QToolButton::clicked, this, &TelaPrevia::Zoom100);
    connect(m_primeira, &QToolButton::clicked, this, &TelaPrevia::Primeira);
    connect(m_anterior, &QToolButton::clicked, this, &TelaPrevia::Anterior);
    connect(m_proxima, &QToolButton::clicked, this, &TelaPrevia::Proxima);
    connect(m_ultima, &QToolButton::clicked, this, &TelaPrevia::Ultima);
    connect(m_imprimir, &QToolButton::clicked, this, &TelaPrevia::Imprimir);
    connect(m_salvar, &QToolButton::clicked, this, &TelaPrevia::Salvar);
    connect(fechar, &QToolButton::clicked, this, &QDialog::accept);
    // This first fit uses the area's size before the dialog is shown; showEvent fits again once
    // the real size is known.
    ajustaZoom();
}

// m_sobDemanda is set only after the delegated constructor returns, and nothing in that
// constructor reads it.
TelaPrevia::TelaPrevia(Relatorio &relatorio, QWidget *pai) : TelaPrevia(relatorio.PreparaPagina(0, true), &relatorio, pai)
{
    m_sobDemanda = true;
}

TelaPrevia::~TelaPrevia() = default;

const DocumentoRelatorio &TelaPrevia::documento() const
{
    if (!m_sobDemanda)
        return m_doc;
    // The full layout is built on the first call and kept in the mutable cache, because in this
    // mode m_doc holds only the page on screen.
    if (!m_completo)
        m_completo = m_relatorio->Prepara();
    return *m_completo;
}

QToolButton *TelaPrevia::botao(const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(this);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    // The buttons take no focus, so PageUp, PageDown, Home and End always reach keyPressEvent.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TelaPrevia::vaiPara(int pagina)
{
    // With no pages, max(0, -1) makes the range 0..0, so the page stays 0. A page is fetched again
    // only when the number actually changes.
    const int nova = std::clamp(pagina, 0, std::max(0, m_paginas - 1));
    if (m_sobDemanda && nova != m_pagina)
        m_doc = m_relatorio->PreparaPagina(nova, false);
    m_pagina = nova;
    // Each page change opens at the top of the sheet.
    m_area->verticalScrollBar()->setValue(0);
    atualiza();
}

void TelaPrevia::Primeira() { vaiPara(0); }
void TelaPrevia::Anterior() { vaiPara(m_pagina - 1); }
void TelaPrevia::Proxima() { vaiPara(m_pagina + 1); }
void TelaPrevia::Ultima() { vaiPara(m_paginas - 1); }

void TelaPrevia::LarguraPagina()
{
    m_ajuste = PelaLargura;
    ajustaZoom();
}

void TelaPrevia::PaginaInteira()
{
    m_ajuste = PelaPagina;
    ajustaZoom();
}

void TelaPrevia::Zoom100()
{
    m_ajuste = Fixo;
    m_zoom = 1;
    // Only the fixed zoom can be wider than the view, so only this mode shows a horizontal scroll
    // bar.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    atualiza();
}

void TelaPrevia::ajustaZoom()
{
    const double w = m_doc.tamanho.width(), h = m_doc.tamanho.height();
    if (w <= 0 || h <= 0)
        return;
    // Room inside the frame, the vertical scroll bar always counted: zoomed to the width,
    // a page is taller than the view.
    const int moldura = 2 * m_area->frameWidth();
    const int largura = m_area->width() - moldura - m_area->verticalScrollBar()->sizeHint().width();
    const int altura = m_area->height() - moldura;
    m_area->setHorizontalScrollBarPolicy(m_ajuste == Fixo ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    if (m_ajuste == PelaLargura)
        m_zoom = std::max(0.1, (largura - 2 * margemFolha) / w);
    else if (m_ajuste == PelaPagina)
        m_zoom = std::max(0.1, std::min((largura - 2 * margemFolha) / w, (altura - 2 * margemFolha) / h));
    atualiza();
}

void TelaPrevia::atualiza()
{
    const int n = m_paginas;
    m_folha->mostra(m_pagina, m_zoom);
    // An empty report reads "Página 0 de 0" and leaves every navigation button disabled.
    m_rotuloPagina->setText(QStringLiteral("Página %1 de %2").arg(n ? m_pagina + 1 : 0).arg(n));
    m_primeira->setEnabled(m_pagina > 0);
    m_anterior->setEnabled(m_pagina > 0);
    m_proxima->setEnabled(m_pagina + 1 < n);
    m_ultima->setEnabled(m_pagina + 1 < n);
}

void TelaPrevia::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (m_ajuste != Fixo)
        ajustaZoom();
}

void TelaPrevia::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_ajuste != Fixo)
        ajustaZoom();
}

void TelaPrevia::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_PageDown: Proxima(); break;
    case Qt::Key_PageUp: Anterior(); break;
    case Qt::Key_Home: Primeira(); break;
    case Qt::Key_End: Ultima(); break;
    // Other keys go to QDialog, so Escape and Enter still close the dialog.
    default: QDialog::keyPressEvent(e);
    }
}

void TelaPrevia::Imprimir()
{
    // With a report, printing runs it again with the page count. Otherwise the pages held here go
    // to the default printer.
    if (m_relatorio)
        m_relatorio->Print(this, m_paginas);
    else
        m_doc.imprimeNaPadrao(this);
}

void TelaPrevia::Salvar()
{
    // With no report every filter is offered.
    const int oferta = m_relatorio ? m_relatorio->exportacoes : int(Relatorio::ExportaTodas);
    struct Filtro { int bit; const char *texto; const char *extensao; };
    static const Filtro filtros[] = {
        {Relatorio::ExportaPdf, "Arquivo PDF (*.pdf)", "pdf"},
        {Relatorio::ExportaTexto, "Arquivo texto (*.txt)", "txt"},
        {Relatorio::ExportaRtf, "Arquivo RTF (*.rtf)", "rtf"},
        {Relatorio::ExportaPlanilha, "Planilha (*.csv *.xls)", "csv"},
        {Relatorio::ExportaHtml, "Pagina HTML (*.htm *.html)", "htm"},
    };
    QStringList lista;
    QString primeira;
    for (const Filtro &f : filtros)
        if (oferta & f.bit) {
            lista << QLatin1String(f.texto);
            // The first offered format, in the table's order, supplies the extension for a name
            // typed without one. If only text and HTML are offered, "mensal" becomes "mensal.txt".
            if (primeira.isEmpty())
                primeira = QLatin1String(f.extensao);
        }
    if (lista.isEmpty())
        return;
    QString arquivo = Mensagens::PedeArquivoSalvar(QStringLiteral("Salvar relatório"), lista.join(QLatin1String(";;")), this);
    if (arquivo.isEmpty())
        return;
    if (!QFileInfo(arquivo).fileName().contains(QLatin1Char('.')))
        arquivo += QLatin1Char('.') + primeira;
    FormatoExportacao formato;
    // The format comes from the file's extension. An extension that is not recognised, or a format
    // this report does not offer, leads to the same warning.
    bool oferecido = Relatorio::FormatoDoArquivo(arquivo, formato);
    if (oferecido) {
        const int bit = formato == FormatoExportacao::Pdf ? Relatorio::ExportaPdf
                      : formato == FormatoExportacao::Html ? Relatorio::ExportaHtml
                      : formato == FormatoExportacao::Texto ? Relatorio::ExportaTexto
                      : formato == FormatoExportacao::Rtf ? Relatorio::ExportaRtf
                                                          : Relatorio::ExportaPlanilha;
        oferecido = oferta & bit;
    }
    if (!oferecido) {
        Mensagens::Aviso(QStringLiteral("  Tipo de arquivo nao oferecido por este relatorio  "), QString(), this);
        return;
    }
    arquivo = Pastas::Escolhido(arquivo);
    QString erro;
    // With a report, the export runs the report again; without one, the pages held here are
    // written.
    const bool ok = m_relatorio ? m_relatorio->Exporta(arquivo, formato, &erro) : m_doc.grava(arquivo, formato, &erro);
    if (!ok)
        Mensagens::Erro(erro, QString(), this);
}
