#pragma once
// Receipt settings: the 16 lines of "Cupom.INI" in the data folder, read afresh by
// every printing action just before it prints. Each named field is the trimmed text
// of its line; a missing file or line reads as empty, and each reader keeps its own
// fallback. The lines as stored stay in linhas (the dispatcher reads them so).
#include <QString>
#include <QStringList>

struct ConfigCupom {
    bool existe = false;
    QStringList linhas;           // the file's lines as stored

    QString TipoImpCupom;         // 2
    QString Marcador;             // 3, "V"
    QString VerificaEstoque;      // 4
    QString ImprimeItemAItem;     // 6
    QString ImprimeCliente;       // 7
    QString ModoImpressao;        // 8: "1" 40 columns, "2" 80 columns
    QString DestinoCupom;         // 9: a printer, "Informa porta", "Nao Imprimir", "Visualizar"
    QString TamanhoFonte;         // 10
    QString ForcaEtiqBarra;       // 11
    QString Compactar;            // 12
    QString PularLinha;           // 13
    QString PortaCupom;           // 14: device or file for "Informa porta"
    QString AvancoPapel;          // 15

    // Line n as stored (not trimmed); empty when missing.
    QString linha(int n) const;
    // TamanhoFonte as a whole number; 7 when it is not one.
    int Fonte() const;
    // AvancoPapel as a whole number; 5 when it is not one.
    int Avanco() const;
    // 80 for ModoImpressao "2", else 40.
    int Colunas() const;

    static QString Arquivo();     // the file's local path
    static ConfigCupom De(const QStringList &linhas, bool existe = true);
    static ConfigCupom Le();      // reads the file now
};
