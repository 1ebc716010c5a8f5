#pragma once
// Banded page reports, in place of the report component of the report forms (QuickRep1):
// bands (title, page header, column header, group headers that break on a field's
// change, detail, group footers, sub-detail lists, summary, page footer), each with its
// BeforePrint handler, which sets texts and may suppress the band; labels, data-bound
// texts, sums, system data (page number, date, time), lines and frames, pictures and
// barcodes placed in report pixels at 96 per inch (mm() converts millimetres); Letter, A4
// or a custom paper with margins in millimetres. The calling dialog prepares the rows and
// the captions, then previews (maximised, zoomed to the page width), prints on the
// default printer or saves through the export filters (PDF, HTML, text, RTF, spreadsheet).
//
// A run walks the rows and paints straight onto the pages: no widget per row. Every
// output runs the report again, handlers included; totals belong in sums (Soma), which
// every run starts afresh, so that printing or saving from the preview gives the
// figures of the preview.
#include "platform/FonteDados.h"
#include "platform/RelatorioBarras.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;
class Banda;
class Relatorio;
class ExecucaoRelatorio;

// Rules drawn on the sides of a band or a text's box.
struct Moldura {
    bool topo = false, base = false, esquerda = false, direita = false;
    double espessura = 1;                       // report pixels
    Qt::PenStyle estilo = Qt::SolidLine;
    QColor cor = Qt::black;
    void todas(bool sim = true) { topo = base = esquerda = direita = sim; }
    bool alguma() const { return topo || base || esquerda || direita; }
};

// ---- Elements of a band (positions relative to the band's top left) ----

class ElementoRelatorio {
public:
    virtual ~ElementoRelatorio() = default;
    double x = 0, y = 0, largura = 0, altura = 0;
    bool visivel = true;                         // a hidden element prints nothing

protected:
    friend class ExecucaoRelatorio;
    virtual void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const = 0;
};

// What the texts share. Texts are not clipped to their box: the box places them
// (left, right or centre of it) and bounds the frame. With autoAjuste the frame hugs
// the text, a right-aligned text keeping its right edge. A column that must not run
// into the next one either wraps (quebraLinha, with estica its band grows to the
// lines) or shrinks its size until the text fits the box (encolhe). A text in the font
// "Code 3 de 9" prints as the Code 39 symbol of its characters between the asterisks,
// no wider than its box when the box has a width.
class TextoRelatorio : public ElementoRelatorio {
public:
    QFont fonte;                                 // the report's font when created
    QColor cor = Qt::black;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool autoAjuste = true;
    bool quebraLinha = false;                    // wraps within the box's width
    bool estica = false;                         // wrapped: the box, and its band, grow to the lines
    bool encolhe = false;                        // wider than its box: a smaller size that fits
    Moldura moldura;

    void alinha(Qt::Alignment a, double larguraCaixa) { alinhamento = a; largura = larguraCaixa; }
    void terminaEm(double direita) { alinhamento = Qt::AlignRight; largura = direita - x; }   // right edge

protected:
    void emiteTexto(ExecucaoRelatorio &e, QPointF origem, const QString &texto) const;

private:
    friend class ExecucaoRelatorio;
    mutable QFont m_fonteUsada;                  // the font last looked up in the run m_execucao
    mutable int m_indiceFonte = -1;
    mutable quint64 m_execucao = 0;
};

// A caption the form or its handlers set (QRLabel).
class Rotulo : public TextoRelatorio {
public:
    QString texto;

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;
};

// A field of the band's rows (QRDBText): the current row's value, through formata when
// set, else as the datasets show it (dates dd/mm/yy, decimal comma). A group footer or
// the summary shows the last row of its group or of the report.
class TextoDados : public TextoRelatorio {
public:
    QString campo;
    std::function<QString(const QVariant &)> formata;

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;
};

// System data (QRSysData): the prefix texto followed by the page number, the date, the
// time or both of the moment the run started.
class DadosSistema : public TextoRelatorio {
public:
    enum Tipo { Pagina, Data, Hora, DataHora };
    Tipo tipo = Pagina;
    QString texto;
    QString mascara;   // the page number through this mask ("0000"); plain when empty

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;
};

// A total (QRExpr with a sum): adds a column, or a value worked out from the row, over
// the rows its band covers and prints the sum through mascara (or formata). In a group
// footer it covers the group's rows and starts again at every break of that group
// (whether the footer printed or not); in a sub-detail band, that list's rows; in any
// other band, the report's rows so far (in the summary: all of them). condicao, when
// set, leaves out the rows it refuses. Every run starts from 0. valor() is the sum as it
// stands, for a handler that words a caption or hides a band by it.
class Soma : public TextoRelatorio {
public:
    QString campo;
    std::function<double(const FonteDados &)> expressao;   // instead of campo
    std::function<bool(const FonteDados &)> condicao;
    QString mascara = QStringLiteral("#,##0.00");
    std::function<QString(double)> formata;                // instead of mascara

    double valor() const { return m_total; }

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;

private:
    friend class ExecucaoRelatorio;
    void zera() const { m_total = 0; }
    void acumula(const FonteDados &linha) const;
    mutable double m_total = 0;
};

// Lines and boxes (QRShape). A horizontal line runs across the middle of its box, a
// vertical one down its middle.
class Desenho : public ElementoRelatorio {
public:
    enum Tipo { Retangulo, LinhaHorizontal, LinhaVertical, Circulo };
    Tipo tipo = Retangulo;
    double espessura = 1;
    Qt::PenStyle estilo = Qt::SolidLine;
    QColor cor = Qt::black;
    QColor preenchimento = Qt::transparent;

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;
};

// A picture (QRImage): unscaled from the box's top-left corner and cut to the box, or
// stretched over it.
class Imagem : public ElementoRelatorio {
public:
    QImage figura;
    bool estica = false;

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;
};

// A barcode picture: bars from the box's top-left corner, module wide, box high.
class Barras : public ElementoRelatorio {
public:
    TipoBarras tipo = TipoBarras::Ean13;
    QString codigo;
    double modulo = 1;

protected:
    void emite(ExecucaoRelatorio &e, QPointF origem, const FonteDados *dados) const override;
};

// ---- Bands ----

enum class TipoBanda {
    Titulo,            // once, at the top of the first page, after its page header
    CabecalhoPagina,   // top of every page
    CabecalhoColunas,  // every page, under the page header (and the title)
    CabecalhoGrupo,    // when its break value changes; groups nest in the order they were added
    Detalhe,           // once per row; once in all when the report has no rows source
    RodapeGrupo,       // made by the group header (adicionaRodape)
    CabecalhoSubDetalhe, SubDetalhe, RodapeSubDetalhe,   // made by a sub-detail list
    Sumario,           // once, after everything else
    RodapePagina       // bottom of every page (of the last one too unless rodapeUltimaPagina is off)
};

class Banda {
public:
    TipoBanda tipo() const { return m_tipo; }
    double altura = 0;                           // report pixels
    bool habilitada = true;                      // a disabled band never prints; a disabled group makes no break
    Moldura moldura;

    // Runs before the band prints, the rows on the band's row; PrintBand = false
    // leaves the band out (it takes no room). Texts set here print in this band.
    // It holds no totals: those are sums (Soma), which the run keeps.
    std::function<void(Banda &Sender, bool &PrintBand)> BeforePrint;

    Rotulo *rotulo(double x, double y, const QString &texto = {});
    TextoDados *textoDados(double x, double y, const QString &campo);
    DadosSistema *dadosSistema(double x, double y, DadosSistema::Tipo tipo, const QString &prefixo = {});
    Soma *soma(double x, double y, const QString &campo);
    Soma *soma(double x, double y, std::function<double(const FonteDados &)> expressao);
    Desenho *desenho(Desenho::Tipo tipo, double x, double y, double largura, double altura);
    Desenho *linhaHorizontal(double x, double y, double largura);   // a rule at y
    Desenho *linhaVertical(double x, double y, double altura);      // a rule at x
    Imagem *imagem(double x, double y, double largura, double altura, const QImage &figura = {});
    Barras *barras(double x, double y, double largura, double altura, TipoBarras tipo, const QString &codigo = {});

    // Group headers: the value whose change starts a new group, and its footer.
    void quebraPor(const QString &campo);
    void quebraPor(std::function<QVariant(const FonteDados &)> expressao);
    Banda *adicionaRodape(double altura);
    Banda *rodape() const { return m_rodape; }

    Relatorio &relatorio() const { return *m_relatorio; }

private:
    friend class Relatorio;
    friend class SubDetalheRelatorio;
    friend class ExecucaoRelatorio;
    Banda(Relatorio *r, TipoBanda tipo, double altura);
    template <class T> T *adiciona(double x, double y);

    Relatorio *m_relatorio;
    TipoBanda m_tipo;
    std::vector<std::unique_ptr<ElementoRelatorio>> m_elementos;
    QString m_campoQuebra;
    std::function<QVariant(const FonteDados &)> m_expressaoQuebra;
    Banda *m_rodape = nullptr;
};

// A list of other rows printed after the report's detail rows (and their group footers)
// and before the summary: a header, one detail per row, a footer. With imprimeSeVazio
// the header and footer print even when the list has no rows. Without a rows source
// its detail prints once.
class SubDetalheRelatorio {
public:
    FonteDados *dados = nullptr;
    bool imprimeSeVazio = true;
    Banda *adicionaCabecalho(double altura);
    Banda *adicionaDetalhe(double altura);
    Banda *adicionaRodape(double altura);

private:
    friend class Relatorio;
    friend class ExecucaoRelatorio;
    explicit SubDetalheRelatorio(Relatorio *r) : m_relatorio(r) {}
    Relatorio *m_relatorio;
    std::vector<Banda *> m_bandas;
};

// ---- A run's pages ----

struct ItemPagina {
    enum Tipo : quint8 { Texto, Linha, Retangulo, Elipse, Imagem, Barras };
    Tipo tipo = Texto;
    quint8 estilo = Qt::SolidLine;               // pen style
    quint16 alinhamento = Qt::AlignLeft;         // text: alignment and wrap flags
    qint32 indice = -1;                          // font (text), picture (image), symbology (barcode)
    float espessura = 1;                         // pen width; barcode module
    QRgb cor = 0xff000000;
    QRgb fundo = 0;                              // fill; transparent when alpha is 0
    QRectF area;                                 // report pixels from the page's top left; a line runs corner to corner
    QString texto;                               // text, or barcode data
};

enum class FormatoExportacao { Pdf, Html, Texto, Rtf, Planilha };

class DocumentoRelatorio {
public:
    QString titulo;
    QSizeF tamanho;                              // page, report pixels
    QSizeF tamanhoMm;                            // page, millimetres
    double margemEsquerda = 0;                   // report pixels; texts are laid in columns from here
    QList<QList<ItemPagina>> paginas;
    QList<QFont> fontes;                         // as set, sizes in points
    QList<double> alturasFonte;                  // line height of each font, report pixels
    struct Figura { QImage imagem; QRectF origem; };
    QList<Figura> figuras;

    int quantidadePaginas() const { return int(paginas.size()); }

    // Paints one page with the painter mapped to report pixels.
    void pinta(QPainter &p, int pagina) const;
    // Every page on a device that shows the paper from its top-left corner.
    bool pintaPaginas(QPagedPaintDevice &d) const;
    // Where the letters of a text item stand on its page, report pixels: the ink of one
    // line as it paints, or the lines of a wrapped or multi-line text.
    QRectF letras(const ItemPagina &texto) const;

    // The pages as text: the texts of each line of print in columns of 7 report pixels,
    // a form feed between pages. The spreadsheet has one row per line of print, its
    // texts in cells separated by ";".
    QStringList linhasTexto(int pagina) const;
    QString texto() const;
    QString planilha() const;
    QString html() const;
    QByteArray rtf() const;

    bool imprime(QPrinter &impressora) const;
    // On the default printer (the first installed when none is default), a window over
    // pai counting the pages sent, which can cancel the job; false after a message.
    bool imprimeNaPadrao(QWidget *pai = nullptr) const;
    bool gravaPdf(const QString &arquivo, QString *erro = nullptr) const;
    // Text, spreadsheet and RTF in Windows-1252 with CR LF lines; HTML in UTF-8.
    bool grava(const QString &arquivo, FormatoExportacao formato, QString *erro = nullptr) const;
};

// ---- The report ----

class Relatorio {
public:
    Relatorio();
    ~Relatorio();
    Relatorio(const Relatorio &) = delete;
    Relatorio &operator=(const Relatorio &) = delete;

    static double mm(double milimetros) { return milimetros * 96.0 / 25.4; }

    enum Papel { Carta, A4 };
    void definePapel(Papel papel);                          // portrait; Letter unless set
    void definePapelMm(double largura, double altura);      // a custom paper
    void defineMargensMm(double superior, double inferior, double esquerda, double direita);   // 10 mm each unless set
    QSizeF tamanhoPagina() const;                           // report pixels
    double larguraUtil() const;                             // between the side margins, report pixels

    QString titulo;                              // caption of the preview, title of a PDF
    QFont fonte;                                 // of the texts added from now on; Arial 10
    FonteDados *dados = nullptr;                 // the detail rows; none: the detail prints once
    bool imprimeSeVazio = true;                  // without rows: headers, footers and summary still print
    bool cabecalhoPrimeiraPagina = true;
    bool rodapeUltimaPagina = true;
    enum Exportacao { ExportaPdf = 1, ExportaHtml = 2, ExportaTexto = 4, ExportaRtf = 8, ExportaPlanilha = 16,
                      ExportaTodas = 31 };
    int exportacoes = ExportaTodas;              // the save formats the preview offers; 0 hides "Salvar"
    QDateTime momento;                           // the date and time printed; empty: the clock (Relogio) at the run

    Banda *adicionaBanda(TipoBanda tipo, double altura);
    SubDetalheRelatorio *adicionaSubDetalhe(FonteDados *dados = nullptr);

    // One run over the rows, handlers included.
    DocumentoRelatorio Prepara();
    // A run that lays out page pagina (from 0) alone: the pages before it are walked,
    // handlers included, and stay empty in paginas. With ateOFim the run goes on to the
    // end so that paginas counts every page; otherwise it stops after that page.
    DocumentoRelatorio PreparaPagina(int pagina, bool ateOFim);
    // One run that hands each page to entrega as soon as it is laid out (the document
    // holding its fonts and figures, and that page alone) and then forgets it, so that
    // a long report holds no more than a page. false from entrega stops the run, and
    // this returns false.
    bool PreparaPorPagina(const std::function<bool(const DocumentoRelatorio &, int pagina)> &entrega);
    // A run painted on a device page by page as it is laid out; false when the device
    // refuses a page or the run stops.
    bool PintaPorPagina(QPagedPaintDevice &folha);
    // The pages of a run, none laid out.
    int ContaPaginas();

    // The preview window, modal: returns when it is closed.
    void Preview(QWidget *pai = nullptr);
    // Prints at once on the default printer (the first installed when none is the default);
    // false after a message when there is none, the job fails or the operator cancels it.
    // Each page goes to the spooler as soon as it is laid out, a window over pai counting
    // them; paginas, when known (the preview's count), spares the run that counts them.
    bool Print(QWidget *pai = nullptr, int paginas = -1);
    bool Imprime(QPrinter &impressora);
    bool Exporta(const QString &arquivo, FormatoExportacao formato, QString *erro = nullptr);
    bool SalvaPdf(const QString &arquivo, QString *erro = nullptr) { return Exporta(arquivo, FormatoExportacao::Pdf, erro); }

    // The format an extension names (.pdf .htm .html .txt .doc .rtf .csv .xls).
    static bool FormatoDoArquivo(const QString &arquivo, FormatoExportacao &formato);
    // A field's value as the datasets show it: dates dd/mm/yy, numbers with a decimal comma.
    static QString TextoDoValor(const QVariant &valor);

private:
    friend class Banda;
    friend class SubDetalheRelatorio;
    friend class ExecucaoRelatorio;
    Banda *novaBanda(TipoBanda tipo, double altura);

    QSizeF m_papelMm;
    double m_margemSup, m_margemInf, m_margemEsq, m_margemDir;   // millimetres
    std::vector<std::unique_ptr<Banda>> m_bandas;
    std::vector<std::unique_ptr<SubDetalheRelatorio>> m_subDetalhes;
};
