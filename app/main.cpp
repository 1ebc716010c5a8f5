#include "app/UnitPrincipal.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Programa.h"
#include "core/UnitTabela.h"
#include "platform/InstanciaUnica.h"
#include "platform/Pastas.h"
#include "platform/Permissoes.h"
#include "platform/Sinais.h"
#include "platform/Traducoes.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before any thread starts: SIGTERM, SIGINT and SIGHUP end the run cleanly.
    Sinais::Instala();
    // The station's users share the data root: what this run creates stays theirs too.
    PermissoesDaEstacao();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mercavo"));
    Traducoes::Instala();

    // A copy already running for this user comes to the front instead.
    InstanciaUnica instancia(QStringLiteral("Mercavo|") + Pastas::Raiz());
    if (instancia.OutraEmExecucao())
        return 0;

    RegistraTodosFormularios();

    TLogon logon;
    if (!logon.DataModuleCreate())
        return 0;
    TTabela tabela(&logon);

    // The main window's creation upgrades the schema and asks for the login; when
    // nobody logs in the run ends here.
    TFormPrincipal janela;
    if (janela.Encerrado() || Programa::Encerrado())
        return 0;
    instancia.DefineJanela(&janela);
    janela.Mostra();
    return app.exec();
}
