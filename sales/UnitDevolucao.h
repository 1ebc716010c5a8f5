#pragma once
// ".: Devolução de Mercadorias :.": goods a customer brings back go into stock: one
// "#DevMer:" entry row of the ledger and the product's running stock raised, then the
// two-copy voucher to be signed. No money moves with it.
#include "core/Lido.h"
#include "platform/Formulario.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

struct Devolucao {
    QString codigo;           // trimmed
    QDate data;
    QString historico;
    QString cpf;
    double quantidade = 0;
};

// The ledger row's text: "#DevMer:" + history + "cpf" + CPF, cut to 65 characters.
QString HistoricoDevolucao(const QString &historico, const QString &cpf);

// Writes the entry row (code, date, text, ENTRADA; no cash stamp, sale, value, seller or
// customer) and raises the product's ESTGERAL by the quantity, in one transaction.
// Empty on success, else the database's text (and nothing written).
QString RegistraDevolucao(QSqlDatabase db, const Devolucao &d);

class TFormDevolucao : public Formulario {
    Q_OBJECT
public:
    explicit TFormDevolucao(QWidget *parent = nullptr);

    QLineEdit *Edit1;             // "Produto"
    QPushButton *SpeedButton1;    // the product lookup
    QLabel *Label4;               // the product's name
    QLineEdit *MaskEdit1;         // "Data"
    QLineEdit *Edit2;             // "Historico"
    QLineEdit *Edit3;             // "Quantidade"
    QLineEdit *Edit4;             // "Cliente"
    QLineEdit *Edit5;             // "CPF"
    QPushButton *BitBtn2;         // "&Confirma"
    QPushButton *BitBtn1;         // "&Retornar"

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn2Click();

private:
    // The product's name by its code: found, not there, or not read (erro says why).
    Lido leProduto(const QString &codigo, QString &nome, QString &erro) const;
    void produtoNaoLido(const QString &erro);
    void mostraNome(const QString &codigo, const QString &nome);
    QString m_codigoDoNome;   // the code whose name Label4 shows
    bool m_mostrado = false;
};
