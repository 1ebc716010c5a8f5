#pragma once
// The station's printers: the CUPS queues stand for the Windows printers. Lists them
// and the default, finds one by name whatever its case, prints lines of text in a
// font through the printer's own text output, prints drawn pages, and sends raw jobs
// to the spooler (the bytes reach the printer unchanged). Every route asks the spooler
// how the job was taken: a refusal is told in Portuguese, naming the printer. Pages go
// to the spooler as they are drawn, so a long job holds no more memory than a short one.
#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

class QPageLayout;
class QPagedPaintDevice;
class QWidget;
struct _http_s;

namespace Impressoras {

// Installed printers in the order the system lists them; empty when none (or when
// the spooler cannot be reached, which servicoFora tells when given).
QStringList Nomes(bool *servicoFora = nullptr);
// The default printer; empty when there is none.
QString Padrao();
// The installed printer whose name equals this one without regard to case; empty when none.
QString Acha(const QString &nome);

// A font by the name the program gives it ("Lucida Console"): the name is kept and a
// fixed-pitch font of this machine stands in for it when it is not installed.
QFont Fonte(const QString &familia, double pontos);
// The family actually drawn for a font.
QString FamiliaReal(const QFont &fonte);

// Prints the lines one under another in the font, on a new page when one is full.
// The printer is the installed one named (case ignored), else the default; having no
// printer at all is a failure. false and the reason in erro when nothing was printed.
bool ImprimeTexto(const QString &impressora, const QStringList &linhas, const QFont &fonte,
                  const QString &documento, QString *erro = nullptr);

// A print the operator follows: a window over pai counts the pages as they are sent
// ("Enviando página 12 de 1668") and its "Cancelar" stops the job; the program's events
// are served between pages, so its windows answer meanwhile (the window is modal: no
// other input reaches them). After a cancel, cancelada is set and erro tells the
// operator what became of the job.
struct Acompanhamento {
    int paginas = 0;          // the pages expected
    QWidget *pai = nullptr;
    bool cancelada = false;
};

// Pages drawn by pinta, which begins and ends its own painter on the device given: laid
// out on the printer's paper with its margins, or on pagina from the paper's corner when
// given, made into one document and sent as one job, each page handed to the spooler as
// the next one starts. The printer is chosen as for ImprimeTexto. false and the reason
// in erro when nothing was printed (pinta failing, the spooler away or refusing the
// job, the operator cancelling it): a job stopped halfway is cancelled in the spooler.
bool ImprimePaginas(const QString &impressora, const QString &documento, const QPageLayout *pagina,
                    const std::function<bool(QPagedPaintDevice &)> &pinta, QString *erro = nullptr,
                    Acompanhamento *acompanha = nullptr);

// One raw job on a spooler printer, as the program opens a printer by name and
// writes its bytes: abre, inicia, escreve..., finaliza.
class Bruta {
public:
    Bruta() = default;
    ~Bruta();
    Bruta(const Bruta &) = delete;
    Bruta &operator=(const Bruta &) = delete;

    // Opens an installed printer by name (case ignored); false when there is none.
    bool abre(const QString &nome);
    bool aberta() const { return !m_nome.isEmpty(); }
    QString nome() const { return m_nome; }
    // What the job's bytes are: raw data for the printer, or a PDF the spooler prints.
    enum class Dados { Brutos, Pdf };
    // Starts the job: document name and what its bytes are.
    bool inicia(const QString &documento, Dados dados = Dados::Brutos);
    bool escreve(const QByteArray &bytes);
    // Ends the job and closes the printer.
    bool finaliza();
    // Closes the printer; a job not finished is cancelled in the spooler before its
    // document ends, so nothing of it prints. false when the spooler did not confirm
    // the cancel.
    bool fecha();
    // The spooler's number of the job started; 0 when none.
    int trabalho() const { return m_job; }

    // Why the last call failed, in Portuguese and naming the printer.
    QString erro() const { return m_erro; }
    // Whether abre failed because the spooler did not answer (the printer may be there).
    bool servicoFora() const { return m_servicoFora; }

private:
    QString m_nome;
    _http_s *m_http = nullptr;   // the job's own connection, so that a cancel can go on another
    int m_job = 0;
    bool m_documento = false;
    bool m_servicoFora = false;
    QString m_erro;
};

}
