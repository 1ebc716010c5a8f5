#pragma once
// "..:: Reimprimir Cupom ::..": lists the latest sales (or all of them) and shows a text
// copy of the chosen one, 33 columns wide, in the text preview.
#include "core/DataSet.h"
#include "core/Empresa.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formulario.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QStringList>

class GradeDataSet;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

// The sale as its header row holds it.
struct VendaReimpressa {
    int terminal = 0;
    int caixa = 0;
    qint64 nota = 0;
    double valor = 0;             // the sale's total after discount or surcharge
    QString cliente;              // FATURA.CLIENTE
};

// Empties the buffer and composes the copy: the company and the sale, one item per
// ledger row of the sale (terminal, session and number; a billed service order as its
// parts and services, priced and named as its receipt showed them), the item sum, the difference
// to the stored total as "Descontos/Outros", the stored total, the trailer lines of
// Comanda.INI and, when the settings ask for the customer, the sale's customer name.
// false with the database's text in erro when the rows cannot be read.
bool CompoeReCupom(QSqlDatabase db, const VendaReimpressa &venda, const ConfigCupom &config, const QStringList &comanda,
                   const DadosEmpresa &empresa, const QDateTime &agora, TTextoImpressao &buffer, QString *erro = nullptr);

class TFormReCupom : public Formulario {
    Q_OBJECT
public:
    explicit TFormReCupom(QWidget *parent = nullptr);
    ~TFormReCupom() override;

    QGroupBox *RadioGroup1;       // "|  Filtro  |"
    QRadioButton *Ultimas;        // "Listar 50 ultimas"
    QRadioButton *Todas;          // "Listar todas"
    QTableView *DBGrid1;
    QPushButton *BitBtn1;         // "&V-Reimprimir (Matricial)"
    QPushButton *BitBtn2;         // "&R-Retornar"
    GradeDataSet *Grade() const { return m_grade; }

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void RadioGroup1Click();
    void BitBtn1Click();

private:
    bool eventFilter(QObject *o, QEvent *e) override;

    TDataSet m_ultimas;           // the latest 50
    TDataSet m_todas;             // every sale, in ID order, read a page at a time
    GradeDataSet *m_grade;
    TTextoImpressao impzorvi;
    bool m_mostrado = false;
};
