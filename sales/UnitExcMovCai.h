#pragma once
// ":: Excluir Mov Caixa ::": removes for good every row a cash session of a terminal
// left in the main database, and the session's row of this station's local database.
#include "platform/Formulario.h"

#include <QSqlDatabase>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A typed number rounded to a whole one ("12,7" -> "13"); "0" when it is not a number.
QString ArredondaCampo(const QString &texto);

enum class DesfechoExclusao {
    Feita,
    CaixaZero,
    Falha,                    // nothing of the main database was deleted
    FeitaFaltaLocal,          // the main database's rows are gone; the station's row waits for the next start
};

struct ResultadoExclusao {
    DesfechoExclusao desfecho = DesfechoExclusao::Falha;
    QString erro;             // the database's text when desfecho is Falha or FeitaFaltaLocal
};

// What the operator reads when the main database's rows went and the station's row of
// the session is left to the next start.
QString AvisoExclusaoPendente(int terminal, int caixa);

// Deletes the session's ESTFIC, FATURA, RECARQ, SANGRIA and DESPKESA rows (by TERMINAL
// and CAIXA; titles by the terminal that made them, wherever they were settled) in one
// transaction of the main database; after its commit, when terminal is this station's,
// the session's CONTDATA row of the local database, noted there beforehand so that a
// delete cut between the two is finished by the next start (core/ExclusaoCaixa.h): a
// failure once the main database committed is FeitaFaltaLocal, never Falha.
// Session 0 is refused: after the data clean-up every row holds session 0.
ResultadoExclusao ExcluiMovimentoCaixa(QSqlDatabase principal, QSqlDatabase local, int terminal, int caixa,
                                       int terminalEstacao);

class TFormExcMovCai : public Formulario {
    Q_OBJECT
public:
    explicit TFormExcMovCai(QWidget *parent = nullptr);

    QLineEdit *Edit1;             // "Mov, de Caixa N."
    QLineEdit *Edit2;             // "Terminal N."
    QPlainTextEdit *Memo1;        // the warning
    QPushButton *Button1;         // "Confirmar"
    QPushButton *Retornar;        // "Retornar"

private slots:
    void Button1Click();
};
