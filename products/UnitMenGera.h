#pragma once
// "Memoria do Estoque - Armazena Balanço": stores a period's stock movement per product
// as the snapshot of the month of its last day.
#include "core/DialogoRelatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class QProgressBar;
class QPushButton;

// The month key of a period's last day: "yyyymm".
QString MesDaMemoria(const QDate &ultimoDia);
// Whether MEMORIA holds rows of that month; false also when it cannot be read.
bool MesEmMemoria(const QSqlDatabase &db, const QString &mes);

// Writes the month mes: for every product whose opening stock (01/01/2001 to the day
// before inicio) + entries + exits of inicio..fim is not 0, one row with the three
// figures and the product's VALOR, CUSTO and MEDIO. The month's rows are replaced
// whole in one transaction that first holds the month's row of MEMORIAMES: on failure
// the stored month stays as it was. Empty when done, else the reason in the program's
// words with the database's text after it; a run that met another station's run of the
// same month, stored before or not, is refused as such in one line.
QString GeraMemoria(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, const QString &mes);

class TFormMenGera : public DialogoRelatorio {
    Q_OBJECT
public:
    explicit TFormMenGera(QWidget *parent = nullptr);

protected:
    void Imprime() override;      // "Gerar"

private:
    PeriodoRelatorio Periodo1;    // MaskEdit1, MaskEdit2
    QProgressBar *ProgressBar1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn1;
};
