#pragma once
// The start-up form that reads the network settings "SetupRede.Ini" before the
// connections open: shown minimised, closed by its timer at once.
#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTimer;

// The settings in force for this run.
extern QString ServidorIP;    // server address as read, blanks kept; empty: no server
extern QString TipoEstacao;   // "1" this station is the server, otherwise "0"

struct SetupRede {
    QString ServidorIP;
    QString TipoEstacao = QStringLiteral("0");
};

// The values the lines of "SetupRede.Ini" give (no lines: missing file).
SetupRede LeSetupRede(const QStringList &linhas);

class TFormVerRede : public QDialog {
    Q_OBJECT
public:
    explicit TFormVerRede(QWidget *parent = nullptr);

private slots:
    void FormCreate();
    void Timer1Timer();

private:
    QPlainTextEdit *Memo1;   // hidden: the lines of the file
    QTimer *Timer1;
};
