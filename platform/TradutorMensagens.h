#pragma once
// The text an Informa, Aviso or Erro box of the message layer shows for the text it was
// given: the layer that speaks to the database puts its own line before a reason worded
// by the engine, and moves the engine's words to detalhes, shown on request. Unset, a
// box shows its text as given.
#include <QString>

#include <functional>

namespace Mensagens {

using Tradutor = std::function<QString(const QString &texto, QString &detalhes)>;
void DefineTradutor(Tradutor t);

}
