#pragma once
// The shop's identity: the one row of EMPRESA and the phone in telefone.db.
#include <QString>
#include <QStringList>

#include "core/Empresa.h"
#include "platform/Formulario.h"

class Digitados;
class QLineEdit;
class QPushButton;

// Reads the EMPRESA row (empty values when there is none); false with the error.
bool LeEmpresa(DadosEmpresa &d, QString *erro = nullptr);

// Copies the EMPRESA row into the company values of Sessao; false with the error.
bool CarregaEmpresa(QString *erro = nullptr);

// Stores in the EMPRESA row, in one statement (all rows: the table holds one), the
// values of d that differ from mostrado, the values the form showed, and those of the
// columns named in digitadas (typed over, if only back to the text shown): a column
// nobody typed over keeps what is stored, also what another terminal stored meanwhile.
// An empty table gets its row here, so nothing typed is lost. False with the error.
bool GravaEmpresa(const DadosEmpresa &d, const DadosEmpresa &mostrado, QString *erro = nullptr,
                  const QStringList &digitadas = {});


class TFormEmpresa : public Formulario {
    Q_OBJECT
public:
    explicit TFormEmpresa(QWidget *parent = nullptr);
    ~TFormEmpresa() override;

    QLineEdit *DBEdit1;   // EMPRESA
    QLineEdit *DBEdit2;   // ENDERECO
    QLineEdit *DBEdit3;   // CIDADE
    QLineEdit *DBEdit4;   // ESTADO
    QLineEdit *Edit2;     // CNPJ
    QLineEdit *Edit3;     // IESTADUAL
    QLineEdit *Edit1;     // phone
    QPushButton *BitBtn1; // "Retornar"

public slots:
    void BitBtn1Click();

private:
    void SaiTelefone();
    DadosEmpresa m_mostrado;   // the row as shown
    Digitados *m_digitados = nullptr;   // the fields typed over since they were shown
};
