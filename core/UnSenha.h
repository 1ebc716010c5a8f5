#pragma once
// The login dialog and the matching rule shared with the re-authentication.
#include <QList>
#include <QString>
#include <QVariant>

#include "core/DataSet.h"
#include "platform/Formulario.h"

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

// Reads every row of an open users dataset (QUINTOR) from the first and returns the
// rows whose name and password match, in reading order. Only rows whose name matches
// are checked, so a login costs one hash per such row. A plain password of older data
// that matched is rewritten as a hash at once. A database error ends the reading and
// is left in erro.
QList<UsuarioConferido> ConfereUsuarios(TDataSet &usuarios, const QString &nome, const QString &senha,
                                        QString *erro = nullptr);

class TFormProtecao : public Formulario {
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

private:
    void TentaLogin();
    TDataSet m_usuarios;   // the dialog's own dataset on QUINTOR, in stored order
    QLabel *Label1;
    QLabel *Label2;
};
