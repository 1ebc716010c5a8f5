#pragma once
// Rich-text (RTF) documents that word processors open: a font table, then paragraphs
// made of runs of text, each run in a font, a size and bold or not. Text keeps its
// blanks exactly; characters outside Windows-1252 go as Unicode escapes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Rtf {

struct Trecho {
    QString texto;
    int fonte = 0;            // index returned by Documento::fonte
    double pontos = 10;       // size in points
    bool negrito = false;
    bool italico = false;
};

enum class Alinhamento { Esquerda, Centro, Direita };

class Documento {
public:
    // Adds a font to the table and returns its index; alternativa is the font a reader
    // takes when the first is missing. The same name twice returns the same index.
    int fonte(const QString &nome, bool fixa = false, const QString &alternativa = QString());

    void paragrafo(const QList<Trecho> &trechos, Alinhamento alinhamento = Alinhamento::Esquerda);
    // One paragraph of plain text.
    void paragrafo(const QString &texto, int fonte, double pontos, bool negrito = false);
    // One paragraph per line, all in one font and size.
    void linhas(const QStringList &linhas, int fonte, double pontos);
    // What follows starts on a new page.
    void quebraPagina();

    QByteArray gera() const;
    // Writes the document, replacing the file; false and the reason in erro on failure.
    bool grava(const QString &caminho, QString *erro = nullptr) const;

private:
    struct Fonte { QString nome; bool fixa; QString alternativa; };
    struct Paragrafo { QList<Trecho> trechos; Alinhamento alinhamento; bool novaPagina = false; };
    QList<Fonte> m_fontes;
    QList<Paragrafo> m_paragrafos;
};

// A text with RTF's special characters escaped.
QByteArray Escapa(const QString &texto);

}
