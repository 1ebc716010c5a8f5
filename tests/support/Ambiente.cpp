/*
 * Sets up the per-test environment and provides UI helpers for the tests. An Ambiente points the
 * root environment variable at its own directory, creates the data folders, copies the template
 * databases into them, records every message box with optional queued replies, and then calls
 * IniciaNivel. Its destructor clears the responder, the clock and the key settings and calls
 * EncerraNivel. AoAbrir, the key and click helpers, ColaPeloMenu and FechaPelaJanela drive forms
 * through real events and the event loop rather than calling slots.
 */
#include "Ambiente.h"
#include "Caminhos.h"

#include "platform/Pastas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QMenu>
#include <QWindow>
#include <QPointer>

#include "platform/Configuracao.h"
#include "platform/Relogio.h"
#include "platform/Teclas.h"

#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

Ambiente::Ambiente(bool abreBancos)
{
    // Set before the folders are made and before IniciaNivel is called.
    qputenv("MERCAVO_RAIZ", m_dir.path().toLocal8Bit());
    Relogio::Libera();
    const QString dados = m_dir.path() + QStringLiteral("/Quintor/Fkesa");
    QDir().mkpath(dados + QStringLiteral("/imagens"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/Quintor/molvi"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/Mercavo"));
    // The three template database files are copied by name from the template folder into the data
    // folder.
    for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
        QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + QLatin1String(f), dados + QLatin1Char('/') + QLatin1String(f));

    // Each box is recorded in caixas before it is answered. Queued replies are used first in,
    // first out, and with none queued the answer is 0. A reply with null text leaves the box's
    // text as it was; for example, responde(1, "abc") makes the next box answer 1 with its text
    // set to "abc".
    Mensagens::DefineRespondedor([this](const Mensagens::Caixa &c, QString &texto) {
        caixas.append(c);
        if (m_respostas.isEmpty())
            return 0;
        const auto r = m_respostas.takeFirst();
        if (!r.second.isNull())
            texto = r.second;
        return r.first;
    });

    // Called last, once the files exist and the responder is in place, so boxes shown while
    // starting are recorded too.
    m_logon = IniciaNivel(abreBancos);
}

Ambiente::~Ambiente()
{
    // Clears the responder, whose lambda captures this, before the object goes away.
    Mensagens::DefineRespondedor({});
    Relogio::Libera();
    Teclas::Define({});
    EncerraNivel(m_logon);
}

QString Ambiente::raiz() const { return m_dir.path(); }
QString Ambiente::dados() const { return Pastas::Dados(); }

void Ambiente::gravaDados(const QString &nome, const QStringList &linhas)
{
    Configuracao::GravaLinhas(Pastas::ArquivoDados(nome), linhas);
}

void Ambiente::fixaData(const QDate &dia, const QTime &hora) { Relogio::Fixa(dia, hora); }

// Queues the reply for the next box not yet answered.
void Ambiente::responde(int resposta, const QString &texto) { m_respostas.append({resposta, texto}); }

QStringList Ambiente::textos() const
{
    QStringList l;
    for (const auto &c : caixas)
        l << c.texto;
    return l;
}

QPointer<QTimer> AoAbrir(const char *classe, std::function<void(QWidget *)> acao, int limiteMs)
{
    // The timer has no parent and deletes itself with deleteLater, both when the form is found and
    // when the time limit passes.
    auto *timer = new QTimer;
    auto inicio = std::make_shared<QElapsedTimer>();
    inicio->start();
    QString nome = QString::fromLatin1(classe);
    QObject::connect(timer, &QTimer::timeout, [timer, nome, acao, inicio, limiteMs]() {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Only visible top-level widgets are checked, and inherits also matches subclasses of
            // the named class.
            if (w->isVisible() && w->inherits(nome.toLatin1().constData())) {
                // The timer is stopped before acao runs, so the action runs at most once even if
                // acao runs the event loop.
                timer->stop();
                timer->deleteLater();
                // keys and focus only behave once the window is active (slow under load)
                QTest::qWaitForWindowActive(w, 20000);
                // The QPointer turns null if acao destroyed the window, so the cleanup below never
                // touches a deleted widget.
                QPointer<QWidget> janela(w);
                acao(w);
                // a failed check returns early: close the form so the test does not hang on it
                if (QTest::currentTestFailed() && janela && janela->isVisible()) {
                    if (auto *d = qobject_cast<QDialog *>(janela.data()))
                        d->reject();
                    else
                        janela->close();
                }
                return;
            }
        }
        // Polling every 10 ms, gives up with a warning after limiteMs; the returned QPointer turns
        // null once the timer is deleted.
        if (inicio->elapsed() > limiteMs) {
            timer->stop();
            timer->deleteLater();
            qWarning("AoAbrir: %s never opened", qPrintable(nome));
        }
    });
    timer->start(10);
    return timer;
}

void DeixaPassar(int ms)
{
    QTest::qWait(ms);
    // qWait may end after a last sleep without looking at the timers again.
    QCoreApplication::processEvents();
}

void Digita(QWidget *w, const QString &texto, bool enter)
{
    QTest::keyClicks(w, texto);
    if (enter)
        QTest::keyClick(w, Qt::Key_Return);
}

void Tecla(QWidget *w, Qt::Key tecla, Qt::KeyboardModifiers modificadores)
{
    QTest::keyClick(w, tecla, modificadores);
}

void Clica(QWidget *w)
{
    // Clicks the centre of the widget's own rectangle.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void ClicaDuplo(QWidget *w)
{
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

namespace {

// Counts the menus shown while it lives: a menu the display took back before a poll saw
// it was still opened.
class MenusMostrados : public QObject {
public:
    // Filtering at application level sees the Show event of every QMenu, including one that closes
    // before the next poll.
    MenusMostrados() { qApp->installEventFilter(this); }
    ~MenusMostrados() override { qApp->removeEventFilter(this); }
    int quantos = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show && qobject_cast<QMenu *>(o))
            ++quantos;
        // Returning false lets every event carry on to its target.
        return false;
    }
};

}

// Opens a menu through abre and clicks its paste entry, retrying up to five times when the menu
// closes before it can be clicked; on failure it writes the reason to motivo, which must not be
// null.
bool ColaPeloMenu(const std::function<void()> &abre, int espera, QString *motivo)
{
    constexpr int Vezes = 5;
    for (int vez = 0; vez < Vezes; ++vez) {
        MenusMostrados mostrados;
        abre();
        QPointer<QMenu> menu;
        // Either an active popup or any menu shown since abre counts as opened; if neither happens
        // within espera ms, it fails at once.
        if (!QTest::qWaitFor([&] {
                menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                return menu || mostrados.quantos > 0;
            }, espera)) {
            *motivo = QStringLiteral("nenhum menu abriu");
            return false;
        }
        QTest::qWaitFor([&] { return !menu || (menu->windowHandle() && menu->windowHandle()->isExposed()); }, espera);
        if (!menu)
            continue;   // closed before it was clicked: open it again
        QAction *colar = nullptr;
        for (QAction *a : menu->actions()) {
            // "&Paste\tCtrl+V" becomes "paste": the mnemonic marker and the shortcut after the tab
            // are dropped before comparing, and the last matching action is kept.
            const QString t = a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0).toLower();
            if (a->objectName() == QLatin1String("edit-paste") || t == QLatin1String("paste") || t == QLatin1String("colar"))
                colar = a;
        }
        if (!colar || !colar->isEnabled()) {
            *motivo = QStringLiteral("o menu nao tem colar habilitado");
            return false;
        }
        if (!menu->windowHandle() || !menu->windowHandle()->isExposed()) {
            *motivo = QStringLiteral("o menu nao apareceu");
            return false;
        }
        // The click goes to the menu's window at the centre of the action's rectangle, which is
        // why exposure is checked just before.
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(colar).center());
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, espera)) {
            *motivo = QStringLiteral("o menu ficou aberto");
            return false;
        }
        return true;
    }
    *motivo = QStringLiteral("o menu fechou sozinho %1 vezes").arg(Vezes);
    return false;
}

void FechaPelaJanela(QWidget *w)
{
    // The window system's close arrives as a spontaneous close event.
    QWidget *janela = w->window();
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(janela, &e);   // sendEvent would clear the flag
    // If the close was accepted but the window is still visible, close() finishes it.
    if (e.isAccepted() && janela->isVisible())
        janela->close();
}
