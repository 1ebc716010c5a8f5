/*
 * Keeps a line edit's text in one case by rewriting each user edit and putting the cursor back
 * where it was.
 */
#include "finance/Letras.h"

#include <QLineEdit>

static void caixa(QLineEdit *campo, bool maiuscula)
{
    // textEdited fires on typing, not on setText, so the rewrite does not trigger itself again.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, maiuscula](const QString &t) {
        const QString n = maiuscula ? t.toUpper() : t.toLower();
        if (n != t) {
            const int c = campo->cursorPosition();
            campo->setText(n);
            campo->setCursorPosition(c);
        }
    });
}

namespace Letras {

void Maiusculas(QLineEdit *campo) { caixa(campo, true); }
void Minusculas(QLineEdit *campo) { caixa(campo, false); }

}
