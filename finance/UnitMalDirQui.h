#pragma once
// Direct-mail address labels, three across, on a 10 x 11 inch page; the layout from
// etiqueta3.INI.
#include "platform/Relatorio.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

// etiqueta3.INI: line 0 the height of a row of labels, line 1 the top alignment (stored,
// not used by the layout), line 2 the distance from one label column to the next, in
// design pixels (96 per inch).
struct LayoutMalaDireta {
    int altura = 95;
    int topo = 7;
    int distancia = 232;

    static QString Arquivo();                   // etiqueta3.INI in the data folder
    // As the report reads it: without the file, and for a line that is not a whole
    // number, the defaults above.
    static LayoutMalaDireta Le();
    // The same reading of three lines as typed or stored.
    static LayoutMalaDireta DeLinhas(const QStringList &linhas);
};

enum class FiltroEtiqueta { Todos, Aniversario, Cliente };

// The customers with a name, in name order, three to a row (nome, endereco, cidade,
// Estado, CEP, Bairro; the same with the prefix "1" and "2" for the second and third
// label). Aniversario keeps the birth month valor (no birth date: no month); Cliente
// with a valor other than 0 keeps the customer of that code.
// andamento, when given, gets the share of customers read, 0 to 100, as they are read.
bool LeEtiquetas(const QSqlDatabase &db, FiltroEtiqueta filtro, int valor, FonteLinhas &linhas,
                 QString *erro = nullptr, const std::function<void(int)> &andamento = {});

class TFormMalDirQui {
public:
    explicit TFormMalDirQui(const FonteLinhas &linhas);                 // the layout of etiqueta3.INI
    TFormMalDirQui(const FonteLinhas &linhas, const LayoutMalaDireta &layout);

    Relatorio QuickRep1;
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

private:
    FonteLinhas m_linhas;
};
