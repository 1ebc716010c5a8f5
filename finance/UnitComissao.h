#pragma once
// "Relatorio de taxa de serviço": the session range, the salesperson and the way the
// percentage is found, then the commission report.
#include "core/DialogoRelatorio.h"

class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TFormComissao : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormComissao(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void Imprime() override;      // "Imprimir"

private:
    void ComboBox2Change();       // the commission type, on any key and on leaving it

    QLineEdit *Edit1;             // "Caixa de Numero"
    QLineEdit *Edit2;             // "a"
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QComboBox *ComboBox1;         // "Vendedor"
    QComboBox *ComboBox2;         // "Tipo de Comissão"
    QLineEdit *Edit3;             // "Informe o Percentual da Comissão"
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "Retornar"
    int m_teclaNaEscolha = 0;     // the key last pressed in the commission type, until let go
};
