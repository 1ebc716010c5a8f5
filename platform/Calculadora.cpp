/*
 * Tries a fixed list of desktop calculators in order, starting the first one found as a detached
 * process, and warns the operator when none starts.
 */
#include "platform/Calculadora.h"
#include "platform/Mensagens.h"

#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

bool IniciaCalculadora()
{
    static const char *const programas[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc",
                                            "qalculate-gtk", "xcalc"};
    for (const char *p : programas) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(p));
        // A program that is found but fails to start lets the loop try the next; false comes only
        // when all six fail.
        if (!caminho.isEmpty() && QProcess::startDetached(caminho, {}))
            return true;
    }
    return false;
}

void AbreCalculadora(QWidget *pai)
{
    if (!IniciaCalculadora())
        Mensagens::Aviso(QStringLiteral("Nenhuma calculadora está instalada neste computador.\n"
                                        "Instale uma delas: gnome-calculator, kcalc, galculator, mate-calc "
                                        "ou xcalc."),
                         QString(), pai);
}
