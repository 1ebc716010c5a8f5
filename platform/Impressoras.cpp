#include "platform/Impressoras.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <cups/cups.h>

namespace Impressoras {

// Why the spooler refused the last call, in the operator's words and naming the
// printer: the spooler's own texts are English and speak of hosts and files.
static QString motivoCups(const QString &impressora)
{
    const ipp_status_t status = cupsLastError();
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return QStringLiteral("A impressora \"%1\" não está aceitando trabalhos: nada foi impresso.").arg(impressora);
    case IPP_STATUS_ERROR_NOT_FOUND:
        return QStringLiteral("A impressora \"%1\" não existe no serviço de impressão: nada foi impresso.").arg(impressora);
    case IPP_STATUS_ERROR_FORBIDDEN:
    case IPP_STATUS_ERROR_NOT_AUTHORIZED:
    case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
    case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED:
        return QStringLiteral("O serviço de impressão não permitiu imprimir na impressora \"%1\": nada foi impresso.")
            .arg(impressora);
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
    case IPP_STATUS_ERROR_INTERNAL:
    case IPP_STATUS_ERROR_DEVICE:
    case IPP_STATUS_ERROR_TIMEOUT:
        return QStringLiteral("O serviço de impressão não respondeu: nada foi impresso na impressora \"%1\". Confira "
                              "se o serviço está no ar e tente de novo.").arg(impressora);
    default:
        return QStringLiteral("O serviço de impressão recusou o trabalho da impressora \"%1\" (código %2): nada foi "
                              "impresso.").arg(impressora, QString::number(int(status), 16));
    }
}

struct Destinos {
    cups_dest_t *lista = nullptr;
    int n = 0;
    Destinos() { n = cupsGetDests2(CUPS_HTTP_DEFAULT, &lista); }
    ~Destinos() { cupsFreeDests(n, lista); }
};

QStringList Nomes()
{
    Destinos d;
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

bool ImprimeTexto(const QString &impressora, const QStringList &linhas, const QFont &fonte,
                  const QString &documento, QString *erro)
{
    QString nome = Acha(impressora);
    if (nome.isEmpty())
        nome = Padrao();
    if (nome.isEmpty()) {
        const QStringList todas = Nomes();
        if (todas.isEmpty() && cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
            return falha(erro, motivoCups(impressora.trimmed()));
        if (todas.isEmpty())
            return falha(erro, QStringLiteral("Nenhuma impressora instalada"));
        nome = todas.first();
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(nome);
    if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat)
        return falha(erro, QStringLiteral("Impressora indisponível: %1").arg(nome));
    printer.setDocName(documento);
    printer.setFullPage(false);

    QPainter p;
    if (!p.begin(&printer))
        return falha(erro, QStringLiteral("Não foi possível iniciar a impressão em %1").arg(nome));
    p.setFont(fonte);
    const QFontMetricsF fm(p.font(), &printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double altura = fm.lineSpacing();
    const double largura = area.width();
    double y = 0;
    for (const QString &linha : linhas) {
        if (y > 0 && y + altura > area.height()) {
            if (!printer.newPage()) {
                p.end();
                return falha(erro, QStringLiteral("Falha ao iniciar nova página em %1").arg(nome));
            }
            y = 0;
        }
        p.drawText(QRectF(0, y, largura, altura), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, linha);
        y += altura;
    }
    if (!p.end())
        return falha(erro, QStringLiteral("Falha ao enviar a impressão para %1").arg(nome));
    return true;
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
        m_erro = m_servicoFora ? motivoCups(nome.trimmed()) : QStringLiteral("Impressora não instalada: %1").arg(nome);
        return false;
    }
    return true;
}

bool Bruta::inicia(const QString &documento)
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
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, fila.constData(), m_job, titulo.constData(), CUPS_FORMAT_RAW, 1)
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
