/*
 * Prints through the CUPS spooler. Printers are listed and matched from cupsGetDests2, and a
 * printout is painted into a QPdfWriter whose bytes stream, in pieces of 64 KB, into a job that
 * Bruta creates and sends as a PDF document. ImprimePaginas sets the order: choose the printer,
 * take the page layout, open and start the job, paint, then either finish the job or cancel it and
 * explain why. SaidaSpooler and FolhasDoTrabalho share the cancel and failure state: a refused
 * write or an operator's cancel makes the next newPage return false and stops further output.
 * ImprimeTexto is the plain-text case, and Fonte maps the program's font names to fixed-pitch
 * fonts.
 */
#include "platform/Impressoras.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>

#include <cups/cups.h>

namespace Impressoras {

// The printer as a message names it: quoted, or the default when none was named.
static QString dita(const QString &impressora)
{
    // An empty name gives padrão; "Caixa" gives "Caixa" in double quotes.
    return impressora.isEmpty() ? QStringLiteral("padrão") : QLatin1Char('"') + impressora + QLatin1Char('"');
}

static QString naoExiste(const QString &impressora)
{
    return QStringLiteral("A impressora %1 não existe no serviço de impressão: nada foi impresso.").arg(dita(impressora));
}

// Why the spooler refused the last call, in the operator's words and naming the
// printer: the spooler's own texts are English and speak of hosts and files.
static QString motivoCups(const QString &impressora, ipp_status_t status = cupsLastError())
{
    const QString nome = dita(impressora);
    // The default argument reads cupsLastError() when the call is made, so callers use this right
    // after the failing CUPS call. Codes are grouped by what the operator can do; any other code
    // is shown in hexadecimal, so a status of 1035 reads "código 40b".
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("A impressora %1 não está aceitando trabalhos: nada foi impresso.").arg(nome);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return naoExiste(impressora);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("O serviço de impressão não permitiu imprimir na impressora %1: nada foi impresso.")
            .arg(nome);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
    case IPP_STATUS_ERROR_DEVICE:
    case IPP_STATUS_ERROR_TIMEOUT:
        return QStringLiteral("O serviço de impressão não respondeu: nada foi impresso na impressora %1. Confira "
                              "se o serviço está no ar e tente de novo.").arg(nome);
    default:
        return QStringLiteral("O serviço de impressão recusou o trabalho da impressora %1 (código %2): nada foi "
                              "impresso.").arg(nome, QString::number(int(status), 16));
    }
}

// Owns the destination list for one scope: the constructor fetches it from the default server and
// the destructor frees it, so each holder reads a fresh list. n is 0 when there are no printers or
// the call failed, which is why callers then check cupsLastError().
struct Destinos {
    cups_dest_t *lista = nullptr;
    int n = 0;
    Destinos() { n = cupsGetDests2(CUPS_HTTP_DEFAULT, &lista); }
    ~Destinos() { cupsFreeDests(n, lista); }
};

QStringList Nomes(bool *servicoFora)
{
    Destinos d;
    // Tells an empty list caused by an unreachable server apart from a server that has no
    // printers.
    if (servicoFora)
        *servicoFora = d.n == 0 && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    QStringList nomes;
    // Entries with an instance are skipped, so each queue is listed once under its plain name.
    for (int i = 0; i < d.n; ++i)
        if (!d.lista[i].instance)
            nomes << QString::fromUtf8(d.lista[i].name);
    return nomes;
}

// Empty when no plain queue is marked as the default, including when the server cannot be reached.
QString Padrao()
{
    Destinos d;
    for (int i = 0; i < d.n; ++i)
        if (d.lista[i].is_default && !d.lista[i].instance)
            return QString::fromUtf8(d.lista[i].name);
    return QString();
}

// An exact match comes first, then one that ignores case. With queues "Caixa" and "caixa", the
// name "caixa" gets its own queue and "CAIXA" gets the first in list order. The queue's own
// spelling is returned; an empty name or no match gives an empty string.
QString Acha(const QString &nome)
{
    if (nome.isEmpty())
        return QString();
    const QStringList nomes = Nomes();
    for (const QString &n : nomes)
        if (n == nome)
            return n;
    for (const QString &n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

static void substituicoes()
{
    // Registered once per process, on the first call to Fonte.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    // Fixed-pitch fonts of this machine, in order of preference, for the names the
    // program gives its text printouts.
    const QStringList mono = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                              QStringLiteral("Noto Sans Mono"), QStringLiteral("Nimbus Mono PS"),
                              QStringLiteral("FreeMono"), QStringLiteral("Monospace")};
    // Each of the three names then resolves to the first of these families that the machine has.
    for (const char *nome : {"Lucida Console", "Courier New", "Courier"})
        QFont::insertSubstitutions(QLatin1String(nome), mono);
}

// Fixed pitch is asked for whatever the family; a size of zero or less gives 7 points.
QFont Fonte(const QString &familia, double pontos)
{
    substituicoes();
    QFont f(familia);
    f.setStyleHint(QFont::Monospace, QFont::PreferMatch);
    f.setFixedPitch(true);
    f.setPointSizeF(pontos > 0 ? pontos : 7);
    return f;
}

QString FamiliaReal(const QFont &fonte)
{
    // The family the font system actually matched, which may be a substitute for the one asked
    // for.
    return QFontInfo(fonte).family();
}

// erro may be null; the helper still returns false.
static bool falha(QString *erro, const QString &texto)
{
    if (erro)
        *erro = texto;
    return false;
}

// The printer a printout goes to: the one named (case ignored), else the default, else
// the first installed. Empty and the reason when there is none.
static QString escolhe(const QString &pedida, QString *erro)
{
    const QString nome = pedida.trimmed();
    Destinos d;
    // An empty list is either a server that is down or one with no printers; the message differs
    // with the cause.
    if (d.n == 0) {
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            falha(erro, motivoCups(nome));
        else
            falha(erro, nome.isEmpty() ? QStringLiteral("Nenhuma impressora instalada: nada foi impresso.")
                                        : naoExiste(nome));
        return QString();
    }
    QString padrao, primeira, igual;
    // One pass: an exact name returns at once, while the first case-insensitive match, the default
    // and the first queue are kept for after the loop. With queues "Caixa" and "Balcao" (the
    // default), a request for "balcao" gives "Balcao", one for "Outra" also gives "Balcao", and so
    // does an empty request.
    for (int i = 0; i < d.n; ++i) {
        if (d.lista[i].instance)
            continue;
        const QString n = QString::fromUtf8(d.lista[i].name);
        if (primeira.isEmpty())
            primeira = n;
        if (d.lista[i].is_default)
            padrao = n;
        if (n == nome)
            return n;
        if (igual.isEmpty() && !nome.isEmpty() && n.compare(nome, Qt::CaseInsensitive) == 0)
            igual = n;
    }
    if (!igual.isEmpty())
        return igual;
    return padrao.isEmpty() ? primeira : padrao;
}

// The job's bytes on their way to the spooler, in pieces of a few dozen KB; after a
// write the spooler refused, nothing more is sent.
class SaidaSpooler : public QIODevice {
public:
    // Opened write-only on construction so the PDF writer can write at once; the job is borrowed
    // and must outlive this device.
    explicit SaidaSpooler(Bruta &job) : m_job(job) { open(QIODevice::WriteOnly); }
    bool isSequential() const override { return true; }
    bool falhou() const { return m_falhou; }
    // Sends what is held; false once a write failed.
    bool descarrega()
    {
        // With an empty buffer or an earlier failure nothing is sent; the buffer is cleared either
        // way, so a refused piece is dropped and never resent.
        if (!m_falhou && !m_pedaco.isEmpty() && !m_job.escreve(m_pedaco))
            m_falhou = true;
        m_pedaco.clear();
        return !m_falhou;
    }
    // Nothing more goes out: the job is being cancelled.
    void interrompe() { m_parado = true; m_pedaco.clear(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *dados, qint64 n) override
    {
        // After interrompe, writes are swallowed and reported as done, so the writer's closing
        // bytes do not fail while the job is being cancelled.
        if (m_parado)
            return n;
        if (m_falhou)
            return -1;
        m_pedaco.append(dados, n);
        // Bytes gather until they reach 64 KB and then go out as one piece: writes of 40 KB and
        // then 30 KB send 70 KB at the second write.
        if (m_pedaco.size() >= 64 * 1024 && !descarrega())
            return -1;
        return n;
    }

private:
    Bruta &m_job;
    QByteArray m_pedaco;
    bool m_falhou = false;
    bool m_parado = false;
};

// The PDF of the job: each new page tells the window that follows the job, serves the
// program's events and stops when the operator cancelled or the spooler refused a write.
class FolhasDoTrabalho : public QPdfWriter {
public:
    FolhasDoTrabalho(SaidaSpooler &saida, Acompanhamento *acompanha, const QString &impressora)
        : QPdfWriter(&saida), m_saida(saida), m_acompanha(acompanha)
    {
        // Without Acompanhamento there is no window, but newPage still checks the spooler.
        if (!acompanha)
            return;
        QWidget *pai = acompanha->pai ? acompanha->pai : QApplication::activeWindow();
        m_janela = new QProgressDialog(pai);
        m_janela->setObjectName(QStringLiteral("ProgressoImpressao"));
        m_janela->setWindowTitle(QStringLiteral("Imprimindo em %1").arg(impressora));
        m_janela->setCancelButtonText(QStringLiteral("Cancelar"));
        m_janela->setWindowModality(Qt::ApplicationModal);
        // With auto close and auto reset off, the window stays on screen at the final page until
        // it is deleted.
        m_janela->setAutoClose(false);
        m_janela->setAutoReset(false);
        // A minimum duration of 0, then show and processEvents, puts the window up before the
        // first page is drawn.
        m_janela->setMinimumDuration(0);
        // At least 1, so the range stays usable when the page count is 0 or unknown.
        m_janela->setRange(0, std::max(1, acompanha->paginas));
        QObject::connect(m_janela, &QProgressDialog::canceled, m_janela, [this] { m_cancelou = true; });
        mostra();
        m_janela->show();
        QCoreApplication::processEvents();
    }
    // The QPointer means the window is deleted only if it still exists.
    ~FolhasDoTrabalho() override { delete m_janela.data(); }

    bool newPage() override
    {
        // Checked before the page is counted: a spooler refusal or a cancel ends painting here,
        // and false tells the painter that no new page began.
        if (!m_saida.descarrega() || m_cancelou)
            return para();
        ++m_pagina;
        if (m_janela) {
            // The window and the events at most once a screen frame, and for the last page.
            if (m_relogio.elapsed() >= 16 || m_pagina >= m_acompanha->paginas) {
                mostra();
                QCoreApplication::processEvents();
            }
        }
        // A cancel clicked while events ran just above is honoured before the page begins.
        if (m_cancelou)
            return para();
        return QPdfWriter::newPage();
    }
    bool cancelou() const { return m_cancelou; }
    // The events once more after the last page, for a cancel clicked while it was drawn.
    bool cancelouNoFim()
    {
        if (m_janela && !m_cancelou)
            QCoreApplication::processEvents();
        return m_cancelou;
    }
    int pagina() const { return m_pagina; }

private:
    bool para()
    {
        m_saida.interrompe();
        return false;
    }
    void mostra()
    {
        // The total grows when the estimate was short: with paginas at 3 and page 5 started, the
        // label reads 5 of 5. The value counts the finished pages.
        const int total = std::max(m_acompanha->paginas, m_pagina);
        if (m_janela->maximum() < total)
            m_janela->setMaximum(total);
        m_janela->setLabelText(QStringLiteral("Enviando página %1 de %2").arg(m_pagina).arg(total));
        m_janela->setValue(m_pagina - 1);
        m_relogio.start();
    }

    SaidaSpooler &m_saida;
    Acompanhamento *m_acompanha;
    QPointer<QProgressDialog> m_janela;
    QElapsedTimer m_relogio;
    int m_pagina = 1;
    bool m_cancelou = false;
};

bool ImprimePaginas(const QString &impressora, const QString &documento, const QPageLayout *pagina,
                    const std::function<bool(QPagedPaintDevice &)> &pinta, QString *erro, Acompanhamento *acompanha)
{
    // Reset so the caller sees cancelada only for this run.
    if (acompanha)
        acompanha->cancelada = false;
    // An empty name means there is no printer; escolhe has already set erro.
    const QString nome = escolhe(impressora, erro);
    if (nome.isEmpty())
        return false;
    // The toolkit's own printer output does not tell a refused job: it only lends the
    // printer's paper and resolution, and the pages go to the spooler as a PDF.
    QPageLayout layout;
    // 1200 dpi when the caller supplies the layout; otherwise the printer's own resolution is
    // used.
    int resolucao = 1200;
    if (pagina) {
        layout = *pagina;
    } else {
        QPrinter papel(QPrinter::HighResolution);
        papel.setPrinterName(nome);
        // The printer must be valid and use native output, or nothing is started.
        if (!papel.isValid() || papel.outputFormat() != QPrinter::NativeFormat)
            return falha(erro, QStringLiteral("Impressora indisponível: %1").arg(nome));
        layout = papel.pageLayout();
        resolucao = papel.resolution();
    }
    Bruta job;
    // The job is created and its document started before painting, so pages stream out as they are
    // drawn.
    if (!job.abre(nome) || !job.inicia(documento, Bruta::Dados::Pdf))
        return falha(erro, job.erro());
    // The number is kept now because finaliza and fecha reset it, and the cancel message quotes
    // it.
    const int numero = job.trabalho();
    SaidaSpooler saida(job);
    bool desenhou, cancelou;
    int paginaParada;
    {
        // Scoped so that the writer and its progress window are destroyed before the job is
        // finished or cancelled.
        FolhasDoTrabalho pdf(saida, acompanha, nome);
        pdf.setResolution(resolucao);
        pdf.setPageLayout(layout);
        pdf.setTitle(documento);
        pdf.setCreator(QStringLiteral("Mercavo"));
        desenhou = pinta(pdf);
        // After a complete drawing, events get one more pass for a late cancel; after a failed
        // one, the flag already holds the answer.
        cancelou = desenhou ? pdf.cancelouNoFim() : pdf.cancelou();
        paginaParada = pdf.pagina();
        if (!desenhou)
            saida.interrompe();   // the painter's end writes no more of the job
    }
    // A cancel overrides a complete drawing: the job is then cancelled, not finished.
    if (cancelou)
        desenhou = false;
    // The last partial piece goes out here, then finaliza closes the document.
    if (desenhou && saida.descarrega()) {
        if (job.finaliza())
            return true;
        return falha(erro, job.erro());
    }
    const QString motivo = job.erro();
    // fecha cancels the job; its result tells whether the spooler confirmed the cancel.
    const bool cancelado = job.fecha();
    if (cancelou) {
        if (acompanha)
            acompanha->cancelada = true;
        // With paginas at 10 and painting stopped on page 4 this gives " na página 4 de 10";
        // without a page count, nothing.
        const QString onde = acompanha && acompanha->paginas > 0
                                 ? QStringLiteral(" na página %1 de %2").arg(paginaParada).arg(acompanha->paginas)
                                 : QString();
        if (cancelado)
            return falha(erro, QStringLiteral("Impressão cancelada%1: o trabalho foi cancelado no serviço de impressão e "
                                              "nada foi impresso na impressora %2.").arg(onde, dita(nome)));
        return falha(erro, QStringLiteral("Impressão cancelada%1: nada mais foi enviado à impressora %2, mas o serviço de "
                                          "impressão não confirmou o cancelamento do trabalho %3. Confira a fila da "
                                          "impressora.").arg(onde, dita(nome)).arg(numero));
    }
    // A refused write reports the spooler's reason; otherwise the painting itself failed.
    if (saida.falhou())
        return falha(erro, motivo);
    return falha(erro, QStringLiteral("Não foi possível montar as páginas para a impressora %1: nada foi "
                                      "impresso.").arg(dita(nome)));
}

bool ImprimeTexto(const QString &impressora, const QStringList &linhas, const QFont &fonte,
                  const QString &documento, QString *erro)
{
    // With a null layout the printer's own paper and resolution are used.
    return ImprimePaginas(impressora, documento, nullptr, [&](QPagedPaintDevice &folha) {
        QPainter p;
        if (!p.begin(&folha))
            return false;
        p.setFont(fonte);
        // Metrics are taken against the page device, so the line spacing is in its pixels, as the
        // area is.
        const QFontMetricsF fm(p.font(), &folha);
        const QRectF area = folha.pageLayout().paintRectPixels(folha.logicalDpiX());
        const double altura = fm.lineSpacing();
        const double largura = area.width();
        double y = 0;
        for (const QString &linha : linhas) {
            // y > 0 keeps at least one line on each page. With an area 1000 px high and 40 px
            // lines, 25 lines fit: after 24, y is 960 and 960+40 is not above 1000.
            if (y > 0 && y + altura > area.height()) {
                // false from newPage means a cancel or a refusal; the painter is ended and false
                // returned, so ImprimePaginas reports which.
                if (!folha.newPage()) {
                    p.end();
                    return false;
                }
                y = 0;
            }
            // TextDontClip lets a line wider than the page run on rather than be cut at the
            // rectangle.
            p.drawText(QRectF(0, y, largura, altura), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, linha);
            y += altura;
        }
        return p.end();
    }, erro);
}

// A job never finished is cancelled when the object is destroyed.
Bruta::~Bruta() { fecha(); }

bool Bruta::abre(const QString &nome)
{
    // Any earlier job is cancelled first.
    fecha();
    m_erro.clear();
    m_servicoFora = false;
    // Acha accepts a difference in case, but unlike escolhe it never falls back to the default
    // printer.
    m_nome = Acha(nome);
    if (m_nome.isEmpty()) {
        // Only a non-empty name whose lookup failed because the server was down is reported as the
        // service being unavailable.
        m_servicoFora = !nome.isEmpty() && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        m_erro = m_servicoFora          ? motivoCups(nome.trimmed())
                 : nome.trimmed().isEmpty() ? QStringLiteral("Nenhuma impressora foi indicada: nada foi impresso.")
                                            : naoExiste(nome.trimmed());
        return false;
    }
    return true;
}

bool Bruta::inicia(const QString &documento, Dados dados)
{
    if (!aberta()) {
        m_erro = QStringLiteral("Impressora não aberta");
        return false;
    }
    const QByteArray fila = m_nome.toUtf8();
    const QByteArray titulo = documento.toUtf8();
    if (!m_http)
        m_http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!m_http) {
        m_erro = motivoCups(m_nome, IPP_STATUS_ERROR_SERVICE_UNAVAILABLE);
        return false;
    }
    m_job = cupsCreateJob(m_http, fila.constData(), titulo.constData(), 0, nullptr);
    // Job ids are positive; 0 marks that there is no job.
    if (m_job <= 0) {
        m_job = 0;
        m_erro = motivoCups(m_nome);
        return false;
    }
    // The last argument marks this as the job's only document; any answer other than continue
    // cancels the job just created.
    if (cupsStartDocument(m_http, fila.constData(), m_job, titulo.constData(),
                          dados == Dados::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW, 1)
        != HTTP_STATUS_CONTINUE) {
        m_erro = motivoCups(m_nome);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), m_job, 0);
        m_job = 0;
        return false;
    }
    m_documento = true;
    return true;
}

bool Bruta::escreve(const QByteArray &bytes)
{
    if (!m_documento) {
        m_erro = QStringLiteral("Trabalho de impressão não iniciado");
        return false;
    }
    // An empty write sends nothing and counts as a success.
    if (bytes.isEmpty())
        return true;
    if (cupsWriteRequestData(m_http, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
        m_erro = motivoCups(m_nome);
        return false;
    }
    return true;
}

bool Bruta::finaliza()
{
    bool ok = true;
    if (m_documento) {
        const QByteArray fila = m_nome.toUtf8();
        // State is cleared before the spooler answers, so a later fecha does not cancel a job
        // already handed over.
        m_documento = false;
        m_job = 0;
        // Statuses up to IPP_STATUS_OK_CONFLICTING are the successful ones; anything above is a
        // refusal.
        if (cupsFinishDocument(m_http, fila.constData()) > IPP_STATUS_OK_CONFLICTING) {
            m_erro = motivoCups(m_nome);
            ok = false;
        }
    } else if (aberta()) {
        m_erro = QStringLiteral("Trabalho de impressão não iniciado");
        ok = false;
    }
    if (m_http) {
        httpClose(m_http);
        m_http = nullptr;
    }
    // The name is cleared, so abre is needed before another job.
    m_nome.clear();
    return ok;
}

bool Bruta::fecha()
{
    // Stays true when there was no document to cancel, so closing an idle object reads as
    // confirmed.
    bool cancelado = true;
    if (m_documento) {
        const QByteArray fila = m_nome.toUtf8();
        // Cancelled on another connection while this one's document is still open, then
        // the document dropped unfinished: the spooler never takes a part of it to print.
        cancelado = cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), m_job, 0) <= IPP_STATUS_OK_CONFLICTING;
        m_documento = false;
    }
    if (m_http) {
        httpClose(m_http);
        m_http = nullptr;
    }
    m_job = 0;
    m_nome.clear();
    return cancelado;
}

}
