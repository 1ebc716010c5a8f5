#pragma once
// The connection's own services, below the login and every statement helper: the text
// of a failed write and the reopening of a connection the server dropped.
#include <QSqlDatabase>
#include <QString>

// A connection the server dropped (a restart, the network): the statement that met the
// loss fails with the database's message and notes it (NotaFalha); the next statement
// on the connection opens it again first (ReabreSePerdida), once and without asking, by
// the same name, so a terminal never falls back to its local files during a run. The
// recording and reading helpers (Gravacao, Leitura, Transacao) call both; a read
// (Leitura) outside a guard runs once more at once on the connection opened again.
// ReabreSePerdida gives the database's text when the opening fails (the file made
// read-only, the server still down): the statement then fails with that reason.
bool ConexaoPerdida(const QString &erro);
void NotaFalha(const QSqlDatabase &db, const QString &erro);
// A write that failed: notes it (NotaFalha) and gives the database's text, led by a line
// the operator understands where the disk is full or the file cannot be written.
QString FalhaGravacao(const QSqlDatabase &db, const QString &erro);
QString ReabreSePerdida(QSqlDatabase db);

// What the operator reads for a refusal of the database: the program's own line for the
// kind of reason (the server out of reach, another station's change of the same rows, a
// value wider than its column, a full disk or a file that takes no writes, any other
// refusal of the engine), then the engine's or driver's text. desfecho says what became
// of the operation ("a venda não foi gravada"); empty, "a operação não foi concluída".
// A text whose first line is not the engine's (already the program's words) comes back
// as it is, so the mapping may run twice. Every Informa, Aviso and Erro box passes its
// text through it (and then through LinhasDoPrograma).
QString RecusaDoBanco(const QString &erro, const QString &desfecho = QString());

// The lines of a text the operator reads. For a lost server, a full disk or a file that
// takes no writes, the program's own lines only, up to the first line worded by the
// engine or its driver (English, file paths); that line and the rest go to detalhes,
// which a box shows on request ("Mostrar detalhes"). Any other text comes back whole.
// Every Informa, Aviso and Erro box shows RecusaDoBanco's text so.
QString LinhasDoPrograma(const QString &texto, QString *detalhes = nullptr);
