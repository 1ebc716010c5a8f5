#pragma once
// Test surroundings: a fresh root folder with its own copy of the template databases,
// the connections opened on it, scripted message boxes and a pinned date.
#include <QDate>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "platform/Mensagens.h"

class TLogon;
class QTimer;
class QWidget;

// The limit of a wait for what another process, a thread or the machine does: long
// enough for a loaded machine of two cores. A wait on an event ends as soon as it comes.
constexpr int EsperaMaxima = 60000;

// QtTest's waits written without a limit give up after 5 s, short of that machine:
// here they take EsperaMaxima.
#include <QTest>
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, EsperaMaxima)
#define QTRY_VERIFY2(expr, messageExpression) QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, EsperaMaxima)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, EsperaMaxima)

class Ambiente {
public:
    // Creates the root with its data folder and copies the databases in.
    // With abreBancos the three connections are opened as the program does.
    explicit Ambiente(bool abreBancos = true);
    ~Ambiente();

    QString raiz() const;
    QString dados() const;                       // the data folder
    TLogon *logon() const { return m_logon; }   // none for the platform's tests

    // Writes a settings file in the data folder (CR LF lines).
    void gravaDados(const QString &nome, const QStringList &linhas);

    // Message boxes: every box shown is recorded; answers are taken from the queue in
    // order (button index; Confirma: 1 Yes, 0 No; inputs: text and 1). With the queue
    // empty a box is answered 0 (OK / No / cancel).
    void responde(int resposta, const QString &texto = QString());
    QList<Mensagens::Caixa> caixas;
    QStringList textos() const;                  // the texts of the boxes shown

    // Pins the program's clock (Relogio) for this test; released at the end.
    void fixaData(const QDate &dia, const QTime &hora = QTime(10, 0));

private:
    QTemporaryDir m_dir;
    TLogon *m_logon = nullptr;
    QList<QPair<int, QString>> m_respostas;
};

// Defined once per height of the tests (support/Nivel.cpp): registers the forms of the
// libraries at and below it and opens the connections; nothing for the platform's tests.
TLogon *IniciaNivel(bool abreBancos);
void EncerraNivel(TLogon *logon);

// Runs acao on the first visible top-level widget of the given class once it shows
// (for modal forms opened by the code under test). Polls until it appears or the limit
// has passed; the poll is gone (the pointer null) once it has acted or given up.
QPointer<QTimer> AoAbrir(const char *classe, std::function<void(QWidget *)> acao, int limiteMs = 30000);

// Runs the events for ms, then those that came due meanwhile: a timer of the program
// started before the call, for at most ms, has fired when this returns, however late
// a loaded machine let the test run.
void DeixaPassar(int ms);

// Sends text as key presses to a widget, then optionally Enter.
void Digita(QWidget *w, const QString &texto, bool enter = false);

// One key (F5, Enter, Alt+F4...) pressed on a widget.
void Tecla(QWidget *w, Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);

// A mouse click (or double click) in the middle of a widget.
void Clica(QWidget *w);
void ClicaDuplo(QWidget *w);

// A popup menu opened by abre (a right click through the window, a context-menu event)
// and its paste action clicked. The menu deletes itself when it closes: it is held by a
// guard and found again after every wait, and one that closed before its click (a popup
// the display took back while the machine was busy) is opened again. False, with the
// reason in motivo, when no menu with an enabled paste action stayed open.
bool ColaPeloMenu(const std::function<void()> &abre, int espera, QString *motivo);

// The window's close box pressed, as the window manager does it (Alt+F4 too).
void FechaPelaJanela(QWidget *w);
