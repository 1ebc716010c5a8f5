#pragma once
// Re-authentication before a restricted operation, and how callers use it.
//
// A caller keeps a GuardaAcesso alive for the whole guarded operation: the rights the
// answering user grants last only until the guard goes out of scope, after the form it
// opened has closed. Guards nest: each puts back what was in force when it was made.
//
//     void TFormX::BitBtn3Click()
//     {
//         GuardaAcesso guarda;
//         if (!PedeSenhaMaster(this)) {
//             Mensagens::Aviso(QStringLiteral("     Usuario não autorizado      "));
//             return;
//         }
//         Formularios::Executa(QStringLiteral("TFormAbrFec"), this);
//     }
#include <QString>

#include "platform/Formulario.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Copies Sessao.Permissoes and Sessao.AcessoLiberado when made, puts them back when
// destroyed.
class GuardaAcesso {
public:
    GuardaAcesso();
    ~GuardaAcesso();
    GuardaAcesso(const GuardaAcesso &) = delete;
    GuardaAcesso &operator=(const GuardaAcesso &) = delete;

private:
    int m_permissoes;
    QString m_liberado;
};

// The caller contract in one call each (the refusal message stays with the caller).
// Master answer: AcessoLiberado := "N" (and Permissoes := 0 when asked), the dialog;
// true when a master answered.
bool PedeSenhaMaster(QWidget *pai = nullptr, bool zeraPermissoes = false);
// Answer with a bit: Permissoes := 0, AcessoLiberado := "N", the dialog; true when the
// answering user's mask holds the bit (a user who is not a master may answer).
bool PedeSenhaComBit(int bit, QWidget *pai = nullptr);

class TFormAcessos : public Formulario {
    Q_OBJECT
public:
    explicit TFormAcessos(QWidget *parent = nullptr);
    ~TFormAcessos() override;

    QLineEdit *EditNome;
    QLineEdit *EditSenha;
    QPushButton *BitBtn1;   // "&Ok"
    QPushButton *BitBtn2;   // "Cancela"

public slots:
    void BitBtn1Click();

private:
    QLabel *Label1;
};
