#pragma once
// Documents for a range of receivable titles: the collection booklet (one coupon per
// title) and the promissory note (one note per title, amount and due date in words),
// with the trade name the notes carry (fantasia.INI in the data folder).
#include "core/CabecalhoEmpresa.h"
#include "platform/Relatorio.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The titles whose number lies from inicial to final as texts (both included; a
// reversed range is empty), settled or open, in number order, each with its
// customer's NOME, CNPJ, ENDERECO, CIDADE and ESTADO (empty without a customer row):
// DUPLICATA, CODIGO, EMISSAO, VENCIMENTO, VALOR and those.
bool LeTitulosDaFaixa(QSqlDatabase db, const QString &inicial, const QString &final, FonteLinhas &linhas,
                      QString *erro = nullptr);

// The amount in words, handed over with two decimals and a decimal comma; empty for
// an amount of 0 or less (an overpaid title), which has no words.
QString ValorEmPalavras(double valor);

// What the note's wording takes from the company.
struct EmitenteNota {
    QString nomeEmpresa, cnpjEmpresa, cidadeEmpresa;
};

// The four lines of a promissory note's wording.
QStringList TextoPromissoria(const QDate &vencimento, const QDate &emissao, double valor, const EmitenteNota &e);

// fantasia.INI: line 0, or padrao when the file or the line is missing.
QString LeFantasia(const QString &padrao);
bool GravaFantasia(const QString &nome, QString *erro = nullptr);

// The booklet: one 61,4 mm band per title, stub on the left, coupon on the right.
class TFormImpCarne {
public:
    TFormImpCarne(const FonteLinhas &linhas, const TextosEmpresa &empresa);
    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};

// The notes: one 127,0 mm band per title, two to a page.
class TFormImpProm {
public:
    TFormImpProm(const FonteLinhas &linhas, const TextosEmpresa &empresa, const EmitenteNota &emitente);
    Relatorio QuickRep1;
    Rotulo *QRLabel9 = nullptr;   // the trade name at the top of each note
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
