#pragma once
// The salesperson attendance report: the sales one salesperson made at one terminal
// over a range of sessions, as a short text in the text preview.
#include "core/DialogoRelatorio.h"
#include "core/UnitBiblioteca.h"

#include <QSqlDatabase>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

struct PedidoAtendimento {
    int primeiro = 0, ultimo = 0;  // the session range
    int terminal = 0;
    QString terminalTexto;         // the terminal field as typed
    int vendedor = 0;
    QString atendente;             // the chosen employee entry as shown
    QString empresa;               // NomeEmpresa
};

// The lines of the text (rules of 24 and 38), or false with the database's message.
bool LinhasAtendimento(const QSqlDatabase &db, const PedidoAtendimento &p, QStringList &linhas,
                       QString *erro = nullptr);

class TFormAten : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormAten(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "Imprimir"

private:
    QLineEdit *Edit1;             // "Periodo de"
    QLineEdit *Edit3;             // "a"
    QToolButton *SpeedButton1;
    QToolButton *SpeedButton2;
    QLineEdit *Edit2;             // "Numero do terminal"
    QComboBox *ComboBox1;         // "Atendente"
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;         // "Retornar"
    TTextoImpressao ImpZorvi;
};
