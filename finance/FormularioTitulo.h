#pragma once
// The frame the receivable and payable title registers share: the title fields and
// their conventions, the rows from "Duplicata" to "Vencimento", the order Enter moves
// in, the function keys, and the steps of leaving the number and the code fields.
// Each register adds its own fields and what it does on confirming and settling.
#include "platform/Campos.h"
#include "platform/Formulario.h"
#include "platform/Formato.h"

#include <QDate>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <functional>

class QFormLayout;
class QKeyEvent;
class QPushButton;

class FormularioTitulo : public Formulario {
    Q_OBJECT
protected:
    // The number, code, name (larguraNome characters) and date fields, and the two
    // search buttons.
    FormularioTitulo(QWidget *parent, int larguraNome);
    // Value, interest, Edit6 (larguraObs characters), type and bank, made in the
    // register's own field order (tipoAntes: type and bank first).
    void CriaValores(int larguraObs, bool tipoAntes);

    // The rows "Duplicata" (with "F9/"), "Codigo" (with the counterpart search), the
    // counterpart's name under rotuloNome, "Emissao" and "Vencimento".
    void MontaTopo(QFormLayout *form, const QString &rotuloNome);
    // Enter from the number to the due date, then to depoisVencimento; from the type
    // through bank, value and interest to Edit6 and on to confirmar.
    void EncadeiaEnter(QWidget *depoisVencimento, QPushButton *confirmar);
    // F2 calculator, F3 calendar (one at a time), F6 settle, F7 confirm (while
    // enabled), F8 close, F9 title search; the key still reaches the focused control.
    void LigaTeclas(QPushButton *baixar, QPushButton *confirmar);

    // An empty number sends the focus to retornar; a number on file is shown
    // (Localiza); another is offered for registering.
    void SaiDoNumero(QPushButton *retornar);
    // While registering: the counterpart's name for the code typed, or the warning
    // semCadastro and the focus back on the code.
    void SaiDoCodigo(const QString &semCadastro);
    // A type chosen in the list: its first three characters into "Tipo".
    void TomaTipo(const QString &item);
    // Fills "Banco de Tipos" through poe; a read that failed is told, and tried again
    // when the list is next entered.
    void LigaTipos(QWidget *lista, std::function<void(const QStringList &)> poe);
    // F6: settling starts at the settlement date.
    void IniciaBaixa();
    // Empties the title's fields (not Edit6).
    void LimpaTitulo();

    // The fields every title has, from a title read.
    template <class T> void MostraComuns(const T &t)
    {
        Edit1->setText(t.duplicata);
        Edit2->setText(t.temCodigo ? QString::number(t.codigo) : QString());
        Edit3->setText(t.nome);
        Edit8->setText(t.banco);
        // shown so that reading them back gives the stored dates, of any century
        Campos::MostraData(MaskEdit1, t.emissao);
        Campos::MostraData(MaskEdit2, t.vencimento);
        Campos::MostraData(MaskEdit3, t.baixa);
    }

    // The title numbered so, shown when on file; false when none holds it. A read that
    // failed is told there and gives true: it is no number to register.
    virtual bool Localiza(const QString &numero) = 0;
    // The counterpart's name for its code; false when there is none. A read that failed
    // is told there and gives true, the name as it stands.
    virtual bool NomeDoCodigo(int codigo, QString &nome) = 0;

    QLineEdit *Edit1;             // "Duplicata"
    QLineEdit *Edit2;             // "Codigo"
    QLineEdit *Edit3;             // the counterpart's name
    QLineEdit *MaskEdit1;         // "Emissao"
    QLineEdit *MaskEdit2;         // "Vencimento"
    QLineEdit *MaskEdit3;         // "Baixa"
    QLineEdit *Edit4;             // "Valor"
    QLineEdit *Edit5;             // "Juros"
    QLineEdit *Edit6;             // the register's own last field
    QLineEdit *Edit7;             // "Tipo"
    QLineEdit *Edit8;             // bank
    QPushButton *SpeedButton1;    // "F9/": title search
    QPushButton *SpeedButton2;    // counterpart search

    bool m_novo = false;          // the number typed is to be registered
    bool m_baixa = false;         // a settlement was started

private:
    bool Teclas(QKeyEvent *e, QPushButton *baixar, QPushButton *confirmar);
    bool m_calendario = false;    // the calendar is open
    bool m_tiposLidos = false;    // "Banco de Tipos" holds the types read
};
