#pragma once
// The cash-session picker ".: Ver Caixas :.": lists the sessions in which a terminal
// sold, one line per session and day, and hands the chosen line back in Label9.
// Callers take the first five characters of Label9 as the session number ("0" when
// nothing was chosen).
#include "platform/Formulario.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QSqlDatabase;

class TFormVerCaixa : public Formulario {
    Q_OBJECT
public:
    explicit TFormVerCaixa(QWidget *parent = nullptr);
    ~TFormVerCaixa() override;

    QString Retorno() const;      // the text of Label9

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private slots:
    void ListBox1DblClick();

private:
    void Edit1Exit();
    void Escolhe();
    void semLinha();

    QLabel *Label1;
    QLineEdit *Edit1;             // terminal
    QListWidget *ListBox1;
    QLabel *Label9;               // hand-back, hidden
};

// The list lines of a terminal's sessions ("00012 - 03/05/09"), newest day first or
// oldest first. false (lines untouched) when the terminal is not a number or the
// database refused the statement.
bool ListaCaixas(QSqlDatabase &db, const QString &terminal, bool recentesPrimeiro,
                 QStringList &linhas, QString *erro = nullptr);
// The statement ListaCaixas reads: one row (DATA, CAIXA) per session and date of the
// terminal bound as its one parameter, in no particular order.
QString ConsultaCaixasDoTerminal();
