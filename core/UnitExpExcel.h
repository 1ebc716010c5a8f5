#pragma once
// The CSV export: products, suppliers or customers as a semicolon-separated file in
// the maker folder, opened afterwards with the desktop's program for ".csv".
//
// File format: Windows-1252, CR LF lines. Line 1 the field names, each followed by
// ";"; then one line per row in ID order, each field followed by ";". Texts as stored
// (empty as nothing), integers plain; products: the code as "Cod:" and the code, price
// and cost "0.00" with the decimal comma (empty as "0,00"). A value holding ";", a
// double quote or a line break goes between double quotes, its quotes doubled, so no
// column shifts.
#include <QSqlDatabase>
#include <QString>
#include <QTime>
#include <functional>

#include "platform/Formulario.h"

class QProgressBar;
class QPushButton;

enum class Exportacao { Produtos, Fornecedores, Clientes };

// The table, its fields in file order, and the file's name before the seconds.
QString TabelaExportacao(Exportacao tipo);
QStringList CamposExportacao(Exportacao tipo);
// "ImpProduto", "ImpForne" or "ImpClientes", the seconds of hora as two digits, ".csv",
// in the maker folder.
QString ArquivoExportacao(Exportacao tipo, const QTime &hora);

// One value as written: between double quotes when it holds ";", a quote or a line
// break, otherwise unchanged.
QString CampoCsv(const QString &valor);

struct ResultadoExportacao {
    QString arquivo;     // the file written (empty on failure)
    qint64 linhas = 0;   // rows written, the header not counted
    QString erro;        // what went wrong, for the operator
};

// Reads the table forward only and writes each row as it comes; the file is named
// from the clock (Relogio) when it is saved, replacing one of the same name.
// progresso gets 0..100 as the rows go.
ResultadoExportacao Exporta(const QSqlDatabase &db, Exportacao tipo,
                            const std::function<void(int percentual)> &progresso = {});

class TFormExpExcel : public Formulario {
    Q_OBJECT
public:
    explicit TFormExpExcel(QWidget *parent = nullptr);

    QPushButton *BitBtn1;           // "Exportar Arquivo de Produtos"
    QPushButton *BitBtn2;           // "Exportar Arquivo de Fornecedores"
    QPushButton *BitBtn3;           // "Exportar Arquivo de Clientes"
    QPushButton *BitBtn4;           // "Retornar"
    QProgressBar *ProgressBar1;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    void exporta(Exportacao tipo);
};
