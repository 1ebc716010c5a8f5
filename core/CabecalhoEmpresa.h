#pragma once
// The company block of a report's page header: the captions "EMPRESA", "ENDEREÇO",
// "CIDADE" and "CNPJ" down the left, each followed by the company row's value, and the
// state on the city's line (after the caption "ESTADO" where the report shows one).
#include <QString>

class Banda;
class Rotulo;
class TDataSet;
class QSqlDatabase;

// The company row's texts.
struct TextosEmpresa {
    QString empresa, endereco, cidade, estado, cnpj;

    // The first row of the company dataset as the dataset shows it (opened when closed).
    static TextosEmpresa DaTabela(TDataSet &empresa);
    // The EMPRESA row read at once, blanks trimmed; empty texts when there is none.
    static TextosEmpresa DoBanco(const QSqlDatabase &db);
};

class CabecalhoEmpresa {
public:
    struct Posicoes {
        double y = 0;                  // the company's line
        double passo = 16;             // from one line to the next
        double xValor = 90;            // where the values start
        double xRotuloEstado = -1;     // the caption "ESTADO"; below 0: no caption
        double xEstado = 480;          // the state, on the city's line
    };

    // Adds the block to the band, in the report's current font.
    CabecalhoEmpresa(Banda *banda, const Posicoes &posicoes);
    void Preenche(const TextosEmpresa &textos);

    Rotulo *empresa, *endereco, *cidade, *estado, *cnpj;

    // The block of the A4 listings at line y (values at 80, "ESTADO" at 340, the state at
    // 400), filled from the logged-in connection's company row.
    static void DaListagem(Banda *banda, double y);
};
