#pragma once
// The dialog shown when the configured server cannot be reached: end the program, or
// go on with the database files of this machine.
#include <QDialog>

class QLabel;
class QPushButton;

class TFormErro : public QDialog {
    Q_OBJECT
public:
    explicit TFormErro(QWidget *parent = nullptr);

    // True when the operator chose "Abortar".
    bool Abortou() const { return m_abortou; }

private slots:
    void FormCreate();
    void Button1Click();   // "Abortar"
    void Button2Click();   // "Conectar"

private:
    QLabel *Label2;        // "IP do servidor : " + address
    QPushButton *Button1;
    QPushButton *Button2;
    bool m_abortou = false;
};
