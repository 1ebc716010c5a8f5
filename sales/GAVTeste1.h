#pragma once
// The drawer opener "Abrir Gaveta": the drawer model, port and command, kept in the
// maker-folder gaveta.INI (six lines, written whenever the form closes). Opened by hand
// from the sale screen, or in automatic mode (F12): the opener puts "S" into Edit1 and
// starts Timer2, and the form opens the drawer by itself and closes.
#include "platform/Formulario.h"
#include "platform/Gaveta.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

class TForm1 : public Formulario {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    void done(int resultado) override;
    // "automatico": F12 of the sale screen, which opens the drawer at once and closes.
    void Recebe(const QVariantMap &valores) override;

protected:
    void showEvent(QShowEvent *ev) override;

private slots:
    void cbxModeloChange();
    void cbxPortaChange();
    void btAbrirClick();          // "&Abrir"
    void btEstadoClick();         // "&Estado"
    void BitBtn1Click();          // "Retornar"
    void Timer2Timer();

private:
    void FormShow();
    void gravaIni();

    QComboBox *cbxModelo;
    QComboBox *cbxPorta;
    QComboBox *ComboBox1;         // command strings
    QPushButton *btAbrir, *btEstado, *BitBtn1;
    QLineEdit *Edit1;             // "S" in automatic mode
    QTimer *Timer2;

    Gaveta ACBrGAV1;
    bool m_mostrado = false;
    bool m_carregando = false;
    bool m_gravado = false;
};

// The drawer models in the order of the list.
ModeloGaveta ModeloDaPosicao(int posicao);
