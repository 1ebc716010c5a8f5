#pragma once
// The SQL console: one statement typed by the operator, run on the main database as
// typed (the console's purpose; only a master's answer opens it), its rows shown in a
// read-only grid, or the rows it changed told.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/Formulario.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class GradeSql;

struct ResultadoSql {
    bool ok = false;
    QString erro;                       // the database's text when it failed
    bool temLinhas = false;             // a statement that returns rows
    QStringList colunas;
    QVector<QVariantList> linhas;
    int alteradas = -1;                 // rows changed by any other statement (-1: not told)
};

// Runs the text once, committed as it runs.
ResultadoSql ExecutaInstrucao(const QSqlDatabase &db, const QString &texto);

class TFormSql : public Formulario {
    Q_OBJECT
public:
    explicit TFormSql(QWidget *parent = nullptr);
    ~TFormSql() override;

    QLabel *Label1;           // the warning
    QPlainTextEdit *Memo1;    // the statement
    QTableView *DBGrid1;      // the rows, read-only
    QPushButton *BitBtn1;     // "Executar"
    QLabel *Label2;           // "Mensagem: "

    // The rows shown (tests and the grid).
    GradeSql *Query;

public slots:
    void BitBtn1Click();
};
