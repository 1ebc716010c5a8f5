#pragma once
// The login dialog and the matching rule shared with the re-authentication.
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QLabel;
class QLineEdit;
class QPushButton;

// Login results; they outlive the dialog. LoginNome and LoginMaster keep their values
// when a later attempt fails.
extern QString LoginValido;     // "S" once an attempt matched a row, else "N"
extern QString LoginNome;       // NOME of the matched row, as stored
extern QString LoginMaster;     // MASTER of the matched row
extern int TentativasLogin;     // failed attempts of the open login dialog

struct UsuarioConferido {
    QVariant id;
    QString nome;
    QString master;
    int codvend = 0;
};

// A name or a password as both dialogs compare them: trimmed, upper case.
QString TextoDeLogin(const QString &texto);

// The typed password against a stored SENHA: a hash verifies through the hash routine;
// a plain password of older data compares as text after TextoDeLogin on both sides.
bool SenhaConfere(const QString &digitada, const QString &armazenada);

// Reads every row of QUINTOR (ordered by SENHA when ordemSenha, else as stored) and
// returns the rows whose name and password match, in reading order. Only rows whose
// name matches are checked, so a login costs one hash per such row. A plain password
// that matched is rewritten as a hash at once. A database error ends the reading: the
// rows found so far come back and the error is left in erro.
QList<UsuarioConferido> ConfereUsuarios(QSqlDatabase db, const QString &nome, const QString &senha,
                                        bool ordemSenha, QString *erro = nullptr);

class TFormProtecao : public QDialog {
    Q_OBJECT
public:
    explicit TFormProtecao(QWidget *parent = nullptr);
    ~TFormProtecao() override;

    QLineEdit *EditNome;
    QLineEdit *EditSenha;
    QPushButton *Image2;   // Sair
    QPushButton *Image3;   // Confirmar
    QPushButton *Image5;   // "?": first-access help

public slots:
    void Image2Click();
    void Image3Click();
    void Image5Click();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void TentaLogin();
    QLabel *Label1;
    QLabel *Label2;
};
