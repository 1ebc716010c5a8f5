#include "core/AtualizaBanco.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "platform/InstanciaUnica.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mercavo"));

    // A copy already running for this user comes to the front instead.
    InstanciaUnica instancia(QStringLiteral("Mercavo|") + Pastas::Raiz());
    if (instancia.OutraEmExecucao())
        return 0;

    RegistraTodosFormularios();

    TLogon logon;
    if (!logon.DataModuleCreate())
        return 0;

    const QString erro = AtualizaEsquema(logon.Conecta, logon.ConLocal);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro);
        return 1;
    }

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("Mercavo"));
    janela.resize(800, 600);
    instancia.DefineJanela(&janela);
    janela.show();
    return app.exec();
}
