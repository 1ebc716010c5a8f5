#pragma once
// The base of the report dialogs: the window title and the heading above the options,
// the options the form adds (an order or kind choice, a period, fields of its own), and
// the print and return buttons under the names and captions the form gives. The print
// button runs Imprime(); the return button closes the dialog.
//
//   class TFormRelX : public DialogoRelatorio {
//   public:
//       explicit TFormRelX(QWidget *pai = nullptr) : DialogoRelatorio(QStringLiteral("Relacao X"),
//                                                                     QStringLiteral("Listagem X"), pai) {
//           m_ordem = Opcoes("RadioGroup1", QStringLiteral("| Ordem do Relatorio"), {"Alfabetica", "Codigo"}, 1);
//           m_periodo = Periodo(QStringLiteral("Periodo"));
//           Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retornar"));
//       }
//   protected:
//       void Imprime() override;   // reads the options, prepares the rows, shows the report
//   };
//
// The options and fields are laid out in the order they are made, the buttons last, and
// the keyboard runs through them in that order.
#include "platform/Formulario.h"

#include <QDate>
#include <QList>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

// A choice of one among several (RadioGroup): a frame with its caption and buttons.
struct OpcoesRelatorio {
    QGroupBox *grupo = nullptr;
    QList<QRadioButton *> botoes;
    int Indice() const;                          // the checked one; -1 when none
    void DefineIndice(int i);
};

// A period: start and end date fields, each "  /  /  " while empty.
struct PeriodoRelatorio {
    QLineEdit *inicio = nullptr;                 // MaskEdit1
    QLineEdit *fim = nullptr;                    // MaskEdit2
};

// The conversion message of a date field that does not read as a date, quoting the
// field as shown, the blanks of its mask included: "'  /  /  ' não é uma data válida".
QString MensagemDataInvalida(const QLineEdit *campo);

class DialogoRelatorio : public Formulario {
    Q_OBJECT
public:
    // titulo is the window's caption; cabecalho, when given, the heading over the options.
    DialogoRelatorio(const QString &titulo, const QString &cabecalho, QWidget *pai = nullptr);

    QPushButton *BotaoImprime() const { return m_imprime; }
    QPushButton *BotaoRetorna() const { return m_retorna; }

protected:
    // What the print button does: check the options, prepare the rows, show or print
    // the report. A refusal leaves the dialog open.
    virtual void Imprime() = 0;

    // Where the form adds fields of its own, between the heading and the buttons.
    QVBoxLayout *Corpo() const { return m_corpo; }
    QLabel *Cabecalho() const { return m_cabecalho; }

    // A choice of one option: the frame's component name and caption, the options in
    // order (named by nomes where given), the one checked at first.
    OpcoesRelatorio Opcoes(const char *nome, const QString &titulo, const QStringList &opcoes, int marcada,
                           const QStringList &nomes = {});
    // The period line: rotulo, the start date, entre, the end date (mask dd/mm/yy).
    // Enter moves from the start to the end and from the end to the print button.
    PeriodoRelatorio Periodo(const QString &rotulo, const QString &entre = QStringLiteral("a"),
                             const char *nomeInicio = "MaskEdit1", const char *nomeFim = "MaskEdit2");
    // Reads the period. A date that does not read gives false, after the conversion
    // message ("'  /  /  ' não é uma data válida") when avisa is set; the focus goes to
    // that field.
    bool LePeriodo(const PeriodoRelatorio &p, QDate &inicio, QDate &fim, bool avisa = true);

    // Enter moves from each field to the next, and from the last one to the print
    // button, which it does not press: the dialogs that give their fields an order.
    void CadeiaEnter(const QList<QWidget *> &campos);

    // The print and return buttons, last in the dialog, side by side; the print button
    // is the default one, pressed by Enter from any option.
    void Botoes(const char *nomeImprime, const QString &textoImprime, const char *nomeRetorna,
                const QString &textoRetorna);

private:
    QVBoxLayout *m_corpo;
    QLabel *m_cabecalho = nullptr;
    QPushButton *m_imprime = nullptr;
    QPushButton *m_retorna = nullptr;
};
