#pragma once
// The text preview "Visualizador Quintor": shows a finished text printout, prints it
// on a chosen printer or saves it as a rich-text document.
#include <QDialog>
#include <QStringList>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

class TFormVisao : public QDialog {
    Q_OBJECT
public:
    explicit TFormVisao(QWidget *parent = nullptr);

    // The printout's whole text, lines separated by CR LF as composed.
    void CarregaTexto(const QString &texto);
    QString Texto() const;

private slots:
    void BitBtn1Click();          // "Sair"
    void ImprimirClick();         // "Imprimir"
    void BitBtn2Click();          // "Salvar"

private:
    void FormCreate();
    QStringList linhas() const;

    QPlainTextEdit *impzorvi;     // the printout
    QComboBox *ComboBox2;         // installed printers
    QPushButton *BitBtn1;
    QPushButton *Imprimir;
    QPushButton *BitBtn2;
    QStringList Memo1;            // Cupom.INI as read for printing
};

// Creates the preview, puts the text in, shows it modally and frees it.
void MostraVisao(const QString &texto, QWidget *pai = nullptr);
