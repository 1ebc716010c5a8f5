#pragma once
// Ending the run on SIGTERM, SIGINT and SIGHUP (the station shut down, the session
// closed, Ctrl+C on a terminal). The database client library puts handlers of its own
// on SIGINT and SIGTERM at the first attach, and with them the program would keep
// running; so these signals are held back from every thread and taken by one thread
// of ours, and the client's handlers never see them.
//
// On a signal the window thread, at its next turn of any event loop (a question open
// included), rolls back what a connection still holds open, closes every database
// connection and ends the process by that signal: no question is answered for the
// operator and no code after it runs. A window thread that does not come back in
// LimiteJanelaMs (a statement waiting on a lock, a long computation) is not waited
// for: the process ends as it is, and the database drops the transaction it did not
// commit. Either way a recording is whole or absent.
//
// A child started with QProcess::start inherits the held-back set (startDetached
// clears it): give such a child a modifier that unblocks the signals.

namespace Sinais {

constexpr int LimiteJanelaMs = 3000;

// Call first thing in main, before QApplication or any other thread starts: threads
// started later inherit the held-back set. Once is enough; a second call does nothing.
void Instala();

}
