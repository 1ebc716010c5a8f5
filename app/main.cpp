#include "core/Formularios.h"
#include "core/Login.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mercavo"));
    RegistraTodosFormularios();

    TLogon logon;
    logon.DataModuleCreate();

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Mercavo"));
    janela.resize(800, 600);
    janela.show();
    return app.exec();
}
