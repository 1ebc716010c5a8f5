#pragma once
// Every command of the main window in one table: the menu (in order, with its
// submenus and separators), the shortcut buttons and the commands that nothing in the
// layout invokes. Each row names the form it opens by class (core/Formularios.h), its
// access check and its refusal message. A row whose form is not registered stays in
// the menu, disabled.
#include <QList>
#include <QPoint>
#include <QString>

// Access checks, all on values of Sessao.
enum class Portao {
    Nenhum,           // opens at once
    Bit,              // TemAcesso(Permissoes, bit)
    Master,           // OperadorMaster = "S"
    RespostaMaster,   // a master answers the re-authentication
    RespostaBit,      // Permissoes := 0; the answering user's mask holds bit
    CaixaAberto,      // this terminal's CONTCAIXA.CAIXA is not 0
    Fechado,          // always refuses
};

enum class Acao {
    AbreForm,         // the form of classe, modally
    Sair,             // closes the main window: the program ends
    FaturarOS,        // a message on billing service orders, then the sale screen
    Backup,           // the backup message only
    ImagemCentral,    // the central-picture command
    Sobre,            // about the program
    Terminal,         // the terminal command
    ReLogin,          // a new login; a master then gets classe
};

enum class TipoItem { Menu, Item, Separador, Botao, Comando };

struct ItemPrincipal {
    TipoItem tipo;
    int nivel = 0;              // menus and items: 0 for the menu bar, 1 inside it, ...
    QString texto;              // caption
    QString nome;               // object name of the button or command
    QString classe;             // form opened
    Portao portao = Portao::Nenhum;
    int bit = 0;
    QString recusa;             // refusal message
    Acao acao = Acao::AbreForm;
    bool reabreCaixa = false;   // TabEstFic and TabRecArq re-read before the form opens
    bool reabreConexoes = false;   // Conecta and ConLocal re-opened after the form closes
    bool zeraPermissoes = false;   // master answer with Permissoes := 0 first
    QPoint posicao;             // buttons
};

// Refusal messages, blanks included.
extern const QString RecusaAcesso;      // "         Acesso não autorizado          "
extern const QString RecusaUsuario;     // "     Usuario não autorizado      "
extern const QString RecusaAcessoMenu;  // "       Acesso não autorizado         "
extern const QString RecusaCaixa;       // "|         Caixa Fechado, Abrir primeiro o caixa      |"

const QList<ItemPrincipal> &ItensPrincipal();

// Whether the row can run in this build: its form (if any) is registered.
bool ItemDisponivel(const ItemPrincipal &item);
