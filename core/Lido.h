#pragma once
// The answer of a look-up by a key: the row was found, the rows were read and none has
// the key, or the rows could not be read (the server away, a refusal). A bool cannot
// tell the last two apart, and "not found" is said only by a read that ran.
enum class Lido { Achou, NaoExiste, Falhou };
