#pragma once
// Message boxes in the program's style: the texts keep their blanks exactly.
// Every box goes through here, so tests can read what was shown and answer it.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace Mensagens {

enum class Tipo { Informacao, Aviso, Erro, Confirmacao, Pergunta, Entrada };

struct Caixa {
    Tipo tipo;
    QString titulo;
    QString texto;
    QStringList botoes;   // for Pergunta: the captions, left to right
    int padrao = 0;       // index of the button Enter presses (Confirma: 0 Yes, 1 No)
    // What the box shows only on request ("Mostrar detalhes"): the engine's own text
    // behind a refusal of the database. texto holds only the program's lines.
    QString detalhes;
};

// The button a Yes/No box preselects, as each question states it.
enum class Padrao { Sim, Nao };

// Plain boxes with one "OK".
void Informa(const QString &texto, const QString &titulo = QString(), QWidget *pai = nullptr);
void Aviso(const QString &texto, const QString &titulo = QString(), QWidget *pai = nullptr);
void Erro(const QString &texto, const QString &titulo = QString(), QWidget *pai = nullptr);

// Yes/No confirmation; true for Yes. Enter answers the preselected button.
bool Confirma(const QString &texto, const QString &titulo = QString(), QWidget *pai = nullptr,
              Padrao padrao = Padrao::Sim);

// A box with its own buttons; the index of the one pressed (-1 when closed).
int Pergunta(const QString &texto, const QStringList &botoes, const QString &titulo = QString(),
             QWidget *pai = nullptr);

// A line of text asked of the operator; false when cancelled.
bool PedeTexto(const QString &titulo, const QString &rotulo, QString &valor, bool senha = false,
               QWidget *pai = nullptr);

// A file to open or save; empty when cancelled.
QString PedeArquivoAbrir(const QString &titulo, const QString &filtro, QWidget *pai = nullptr);
QString PedeArquivoSalvar(const QString &titulo, const QString &filtro, QWidget *pai = nullptr);

// Tests: while a responder is set, no window opens; it receives each box and returns
// the answer (button index; for Confirma 1 = Yes, 0 = No). For PedeTexto/arquivos it
// fills the text through the reference and returns 1 to accept, 0 to cancel.
using Respondedor = std::function<int(const Caixa &caixa, QString &texto)>;
void DefineRespondedor(Respondedor r);
bool TemRespondedor();

}
