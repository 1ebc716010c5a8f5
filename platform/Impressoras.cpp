#include "platform/Impressoras.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cups/cups.h>

namespace Impressoras {

// The printer as a message names it: quoted, or the default when none was named.
static QString dita(const QString &impressora)
{
    return impressora.isEmpty() ? QStringLiteral("padrão") : QLatin1Char('"') + impressora + QLatin1Char('"');
}

static QString naoExiste(const QString &impressora)
{
    return QStringLiteral("A impressora %1 não existe no serviço de impressão: nada foi impresso.").arg(dita(impressora));
}

// Why the spooler refused the last call, in the operator's words and naming the
// printer: the spooler's own texts are English and speak of hosts and files.
static QString motivoCups(const QString &impressora)
{
    const ipp_status_t status = cupsLastError();
    const QString nome = dita(impressora);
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

struct Destinos {
    cups_dest_t *lista = nullptr;
    int n = 0;
    Destinos() { n = cupsGetDests2(CUPS_HTTP_DEFAULT, &lista); }
    ~Destinos() { cupsFreeDests(n, lista); }
};

QStringList Nomes(bool *servicoFora)
{
    Destinos d;
    if (servicoFora)
        *servicoFora = d.n == 0 && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
    QStringList nomes;
    for (int i = 0; i < d.n; ++i)
        if (!d.lista[i].instance)
            nomes << QString::fromUtf8(d.lista[i].name);
    return nomes;
}

QString Padrao()
{
    Destinos d;
    for (int i = 0; i < d.n; ++i)
        if (d.lista[i].is_default && !d.lista[i].instance)
            return QString::fromUtf8(d.lista[i].name);
    return QString();
}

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
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    // Fixed-pitch fonts of this machine, in order of preference, for the names the
    // program gives its text printouts.
    const QStringList mono = {QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                              QStringLiteral("Noto Sans Mono"), QStringLiteral("Nimbus Mono PS"),
                              QStringLiteral("FreeMono"), QStringLiteral("Monospace")};
    for (const char *nome : {"Lucida Console", "Courier New", "Courier"})
        QFont::insertSubstitutions(QLatin1String(nome), mono);
}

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
    return QFontInfo(fonte).family();
}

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
    if (d.n == 0) {
        if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            falha(erro, motivoCups(nome));
        else
            falha(erro, nome.isEmpty() ? QStringLiteral("Nenhuma impressora instalada: nada foi impresso.")
                                        : naoExiste(nome));
        return QString();
    }
    QString padrao, primeira, igual;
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

// One PDF as one job, through the same checked calls as a raw job.
static bool enviaPdf(const QString &nome, const QString &documento, const QByteArray &pdf, QString *erro)
{
    Bruta job;
    if (!job.abre(nome))
        return falha(erro, job.erro());
    const bool ok = job.inicia(documento, Bruta::Dados::Pdf) && job.escreve(pdf);
    const QString motivo = job.erro();
    if (ok && job.finaliza())
        return true;
    return falha(erro, ok ? job.erro() : motivo);
}

bool ImprimePaginas(const QString &impressora, const QString &documento, const QPageLayout *pagina,
                    const std::function<bool(QPagedPaintDevice &)> &pinta, QString *erro)
{
    const QString nome = escolhe(impressora, erro);
    if (nome.isEmpty())
        return false;
    // The toolkit's own printer output does not tell a refused job: it only lends the
    // printer's paper and resolution, and the pages go to the spooler as a PDF.
    QPageLayout layout;
    int resolucao = 1200;
    if (pagina) {
        layout = *pagina;
    } else {
        QPrinter papel(QPrinter::HighResolution);
        papel.setPrinterName(nome);
        if (!papel.isValid() || papel.outputFormat() != QPrinter::NativeFormat)
            return falha(erro, QStringLiteral("Impressora indisponível: %1").arg(nome));
        layout = papel.pageLayout();
        resolucao = papel.resolution();
    }
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&saida);
        pdf.setResolution(resolucao);
        pdf.setPageLayout(layout);
        pdf.setTitle(documento);
        pdf.setCreator(QStringLiteral("Mercavo"));
        if (!pinta(pdf))
            return falha(erro, QStringLiteral("Não foi possível montar as páginas para a impressora %1: nada foi "
                                              "impresso.").arg(dita(nome)));
    }
    return enviaPdf(nome, documento, saida.data(), erro);
}

bool ImprimeTexto(const QString &impressora, const QStringList &linhas, const QFont &fonte,
                  const QString &documento, QString *erro)
{
    return ImprimePaginas(impressora, documento, nullptr, [&](QPagedPaintDevice &folha) {
        QPainter p;
        if (!p.begin(&folha))
            return false;
        p.setFont(fonte);
        const QFontMetricsF fm(p.font(), &folha);
        const QRectF area = folha.pageLayout().paintRectPixels(folha.logicalDpiX());
        const double altura = fm.lineSpacing();
        const double largura = area.width();
        double y = 0;
        for (const QString &linha : linhas) {
            if (y > 0 && y + altura > area.height()) {
                if (!folha.newPage()) {
                    p.end();
                    return false;
                }
                y = 0;
            }
            p.drawText(QRectF(0, y, largura, altura), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, linha);
            y += altura;
        }
        return p.end();
    }, erro);
}

Bruta::~Bruta() { fecha(); }

bool Bruta::abre(const QString &nome)
{
    fecha();
    m_erro.clear();
    m_servicoFora = false;
    m_nome = Acha(nome);
    if (m_nome.isEmpty()) {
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
    m_job = cupsCreateJob(CUPS_HTTP_DEFAULT, fila.constData(), titulo.constData(), 0, nullptr);
    if (m_job <= 0) {
        m_job = 0;
        m_erro = motivoCups(m_nome);
        return false;
    }
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, fila.constData(), m_job, titulo.constData(),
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
    if (bytes.isEmpty())
        return true;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) != HTTP_STATUS_CONTINUE) {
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
        m_documento = false;
        m_job = 0;
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, fila.constData()) > IPP_STATUS_OK_CONFLICTING) {
            m_erro = motivoCups(m_nome);
            ok = false;
        }
    } else if (aberta()) {
        m_erro = QStringLiteral("Trabalho de impressão não iniciado");
        ok = false;
    }
    m_nome.clear();
    return ok;
}

void Bruta::fecha()
{
    if (m_documento) {
        const QByteArray fila = m_nome.toUtf8();
        // Ends the request before cancelling, so the connection can be used again.
        cupsFinishDocument(CUPS_HTTP_DEFAULT, fila.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, fila.constData(), m_job, 0);
        m_documento = false;
    }
    m_job = 0;
    m_nome.clear();
}

}
