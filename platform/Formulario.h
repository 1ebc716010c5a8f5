#pragma once
// The base of the program's forms: a dialog that behaves as the shop's forms
// always did.
//  - Enter and Esc do nothing by themselves: Enter clicks the focused push button,
//    or else only the button named with BotaoPadrao, from any control that lets the
//    key pass (a choice, a list, a field without an Enter step of its own); Esc only
//    the one named with BotaoCancela, or closes a form that asked for it with EscFecha
//    (a focused button also takes Space).
//  - The button drawn as the default is the one Enter presses: the focused button, or
//    else the one named with BotaoPadrao; a form that names none draws none.
//  - The control that holds the focus shows its focus mark from the moment the form
//    opens, not only after the first Tab.
//  - The close box and Alt+F4 go through PodeFechar(); the form's own buttons close
//    it with accept(), reject(), done() or close() whatever the rule.
//  - A form opens centred on the window that opened it (or on the screen), and that
//    window is made active again when the form closes.
//  - InstalaTeclas(acao) puts the form's function-key handler in force (see
//    platform/Teclas.h); the form puts the previous handler back when it closes.
//  - Forms hand each other values, never widgets: the opener's values arrive in
//    Recebe() before the form runs, and what the form hands back (Devolve) is read
//    by the opener after it closes (see core/Formularios.h).
//
//   class TFormX : public Formulario { ... bool PodeFechar() override { return false; } };
//   TFormX::TFormX(QWidget *pai) : Formulario(pai) {
//       InstalaTeclas([this](QKeyEvent *k) { if (k->key() == Qt::Key_F5) BitBtn1Click(); return false; });
//       Convencoes::EnterAvanca(Edit1, Edit2); Convencoes::VirgulaDecimal(Edit2);
//       Convencoes::AoSair(Edit1, [this] { Edit1Exit(); }); }
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QVariantMap>
#include <memory>

#include "platform/Teclas.h"

class QPushButton;

class Formulario : public QDialog {
    Q_OBJECT
public:
    explicit Formulario(QWidget *pai = nullptr);
    ~Formulario() override;

    void done(int resultado) override;
    void setVisible(bool visivel) override;

    // The receiving step: the values the opener hands over, called once before the
    // form is shown. Each form names the values it takes; others are ignored.
    virtual void Recebe(const QVariantMap &valores) { (void)valores; }
    // The values the form handed back, for the opener to read once it has closed.
    const QVariantMap &Devolvidos() const { return m_devolvidos; }
    // The key of the record the form's delete, change or confirm would act on now
    // (empty: none, or a form that keeps no current record). The form answers from
    // what it will use, never from a widget.
    virtual QVariant RegistroAtual() const { return {}; }
    // The name of the field whose code chooses the record (empty: none). What is typed
    // there is a choice, not an edit of the record shown.
    QString CodigoQueEscolhe() const { return m_escolhe; }

protected:
    void Devolve(const QString &nome, const QVariant &valor) { m_devolvidos.insert(nome, valor); }
    // Names the code field that chooses the record (its leave step looks the record up,
    // or the confirm saves under it): see Digitados.
    void EscolhePeloCodigo(const QWidget *campo) { m_escolhe = campo->objectName(); }

    // The rule for the close box and Alt+F4; false keeps the form open.
    virtual bool PodeFechar() { return true; }

    // Installs the form's own handler (the first call saves the one in force);
    // without an argument, installs it again after a form it opened has closed.
    void InstalaTeclas(Teclas::Acao acao);
    void InstalaTeclas();
    void RestauraTeclas();

    void BotaoPadrao(QPushButton *botao);
    void BotaoCancela(QPushButton *botao) { m_cancela = botao; }
    // Esc closes the form as its close box does (the lookups and pickers without a
    // return button of their own).
    void EscFecha() { m_escFecha = true; }

    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void mostraPadrao();

    std::unique_ptr<ManipuladorTeclas> m_teclas;
    QPointer<QPushButton> m_padrao;
    QPointer<QPushButton> m_cancela;
    bool m_escFecha = false;
    QVariantMap m_devolvidos;
    QString m_escolhe;
};
