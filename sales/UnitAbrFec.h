#pragma once
// "Abertura e Fechamento Movimento do Caixa": opens a new cash session, closes the
// open one with two messages, and re-opens a session by its number. The opener
// reads the outcome back from CONTCAIXA.
#include "platform/Formulario.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormAbrFec : public Formulario {
    Q_OBJECT
public:
    explicit TFormAbrFec(QWidget *parent = nullptr);
    ~TFormAbrFec() override;

protected:
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private slots:
    void BitBtn1Click();          // "&Fechar Caixa"
    void BitBtn2Click();          // "&Abrir Novo caixa"
    void BitBtn3Click();          // "&Retornar"
    void BitBtn4Click();          // "&Confirme"
    void BitBtn5Click();          // "Reabrir &Caixa"
    void BitBtn6Click();          // "Confirmar"
    void BitBtn7Click();          // "Confirma" (closing)

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void Edit4Exit();
    void mostraEstado();

    QLabel *Label4, *Label6;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7;
    QLineEdit *MaskEdit1;         // opening date dd/mm/yy
    QLineEdit *Edit1;             // operator
    QLineEdit *Edit2, *Edit5;     // closing messages
    QLineEdit *Edit3;             // opening float
    QLineEdit *Edit4;             // session to re-open
    QFrame *Panel1;
};
