#pragma once
// The text an Informa, Aviso or Erro box of the message layer shows for the text it was
// given: the layer that speaks to the database puts its own line before a reason worded
// by the engine. Unset, a box shows its text as given.
#include <QString>

#include <functional>

namespace Mensagens {

using Tradutor = std::function<QString(const QString &texto)>;
void DefineTradutor(Tradutor t);

}
