#include "app/UnitPrincipal.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mercavo"));
    RegistraTodosFormularios();

    TLogon logon;
    logon.DataModuleCreate();

    // The main window's creation upgrades the schema and asks for the login; when
    // nobody logs in the run ends here.
    TFormPrincipal janela;
    if (janela.Encerrado() || Programa::Encerrado())
        return 0;
    janela.showMaximized();
    return app.exec();
}
