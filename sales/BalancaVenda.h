#pragma once
// The sale screen's scale: the hidden lists that turn the positions of Balanca.INI
// (maker folder) into the scale's settings, the scale itself, the once-a-second check
// that keeps it connected exactly while the scale box is checked, and the reading
// timer that asks for a weight while the quantity field has the focus. Each weight
// goes into the quantity field ("######0.000" above 0, else "0").
#include "platform/Balanca.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTimer;
class QWidget;

// The entries of the scale settings' lists, by position.
namespace ListasBalanca {
QStringList Modelos();      // "Nenhuma", "Filizola", ... "Lider"
QStringList Bauds();
QStringList DataBits();
QStringList Paridades();
QStringList StopBits();     // "s1", "s1,5", "s2" and an empty entry
QStringList Handshakes();
QStringList Portas();       // "COM1" .. "COM8"
}

// Balanca.INI in the maker folder.
QString ArquivoBalanca();

class BalancaVenda : public QObject {
    Q_OBJECT
public:
    // The lists are hidden children of the screen; the box, code and quantity fields are the screen's.
    BalancaVenda(QWidget *tela, QCheckBox *caixa, QLineEdit *codigo, QLineEdit *quantidade);

    // Configures the scale from the lists (they take the file's positions first) and
    // connects it; after the settings form it is disconnected first. An error is shown.
    void Configura(bool depoisDoFormulario);
    // Entering the quantity field: the box checked, and the quantity "0", for a product
    // sold by weight; checked when the operator asked for the scale (pedida), cleared
    // otherwise; the readings start.
    void EntraQuantidade(bool vendidoPorPeso, bool pedida = false);
    // Leaving it: the readings stop.
    void SaiQuantidade();

    Balanca *ACBrBAL1;
    QComboBox *ComboModelo, *ComboBaud, *ComboDados, *ComboParidade, *ComboParada, *ComboHandshake, *ComboPorta;
    QTimer *Timer1;              // once a second: the box decides the connection
    QTimer *Timer2;              // once a second while the quantity field is in use: a reading

private:
    void Timer1Timer();
    void Timer2Timer();
    void PesoLido(double kg);
    void configuraDoArquivo(const QStringList &linhas);
    bool ativa();

    QWidget *m_tela;
    QCheckBox *m_caixa;
    QLineEdit *m_codigo;
    QLineEdit *m_quantidade;
    QByteArray m_aplicado;       // the file as it was when last applied
    bool m_falhou = false;       // the last connection failed; tried again on a change only
};
