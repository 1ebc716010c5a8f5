#pragma once
// The fields of a register form the operator typed over since the form last showed a
// record: a key, a paste, a drop or a cut in a line edit, or a choice the form marks. A
// confirm writes the columns of these fields only, so a column nobody typed over keeps
// what is stored (another terminal's change to it included, an amount's thousandths, a
// lower-case name, a NULL beside ''), and one typed over is written even when typed back
// to the text it was shown with. The code field that chooses the record is none of them:
// what is typed there is a choice, so a move after it shows the row moved to and stores
// nothing (the form names that field with Formulario::EscolhePeloCodigo).
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class Digitados : public QObject {
public:
    Digitados(QObject *pai, const QList<QLineEdit *> &campos);
    // A box counts as typed over when the operator picks a line of it or types in its
    // line edit.
    void Acompanha(QComboBox *caixa);
    // A memo counts as typed over when its text changes: the form sets its text only
    // when it shows a record, and calls Limpa then.
    void Acompanha(QPlainTextEdit *memo);
    // A field whose text is no longer the one it showed at the last Limpa counts as typed
    // over too: for a form whose fields may be filled by setText (older callers do) as
    // well as typed over.
    void ComparaComMostrado() { m_comparaTexto = true; Limpa(); }
    bool Digitado(const QObject *campo) const;
    bool Algum() const;
    // A field set by a choice (a box ticked, a button that fills it) counts as typed over.
    void Marca(const QObject *campo) { m_digitados.insert(campo); }
    // The form shows a record, or has saved the one shown (call it once the fields show
    // it). Edits kept under other records (Mostra) are dropped too.
    void Limpa();

    // A form that keeps the edits of several records until one confirm names the record
    // its fields now show: what was typed over the one left stays kept under it, and
    // what was typed over this one before comes back.
    void Mostra(int registro);
    // The fields typed over that record, the one shown or one left with edits kept.
    QSet<const QObject *> DoRegistro(int registro) const;
    // That record's edits were written or given up.
    void Esquece(int registro);

private:
    QString texto(const QObject *campo) const;

    QList<const QWidget *> m_campos;
    QSet<const QObject *> m_digitados;
    bool m_comparaTexto = false;
    QHash<const QObject *, QString> m_mostrados;   // with ComparaComMostrado: each field's text as shown
    int m_registro = 0;
    QHash<int, QSet<const QObject *>> m_deixados;   // by record: typed over and left
};
