#pragma once
// Shared routines: fixed-width text, dates for SQL, validity tests, month names,
// numbers in words, the rights test, pictures and barcodes, and the print dispatcher.
#include <QString>

// ---- Text, dates, numbers, rights, pictures ----
// Texts go in and come out by value; a blank is the space character. Routines that
// let a conversion error reach the caller throw ErroConversao (platform/Formato.h).
#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QSize>
#include <functional>

class QPainter;

// "S" when the bit (1, 2, 4 ... 1024) is among the rights of the mask, else "N".
QString TemAcesso(int mascara, int bit);

// The date text (dd/mm/yy, or a four-digit year) as the SQL literal 'MM/DD/YYYY'
// or 'mm/dd/yy', quotes included. Throws ErroConversao for an unreadable date.
QString DataSQL(const QString &data);
QString DataSQLCurta(const QString &data);

// "S"/"N": the text reads as a date (dd/mm/yy) / as a number (decimal comma).
QString DataValida(const QString &texto);
QString NumeroValido(const QString &texto);

// "Janeiro" ... "Dezembro" ("Marco" without the cedilla).
QString NomeDoMes(const QDate &data);
// Day (1), month (2), four-digit year (3) of the date; -1 for another selector.
int ParteDaData(int seletor, const QDate &data);

// The trimmed text with blanks in front up to the width; a longer text whole.
QString AlinhaTextoDireita(const QString &texto, int largura);
// The value through the mask with blanks in front up to the width, never more than
// 19 blanks; a longer result is not cut.
QString FormataNumeroDireita(const QString &mascara, int largura, double valor);
// The text filled with blanks and cut to exactly the width (up to its length + 150).
QString CompletaTexto(const QString &texto, int largura);
// The text repeated; empty for a count of 0 or less.
QString RepeteTexto(const QString &texto, int vezes);
// Three decimals with a point, for numeric literals in statements ("1234.500").
QString FormataDecimalPonto(double valor);
QString CopiaTexto(const QString &texto);

// Numbers in words. A group of three digits ("345" -> "trezentos e quarenta e
// cinco"); an amount with decimal comma and two decimals ("1,00" -> "um real");
// a number without currency words ("15" -> "quinze "). Throw ErroConversao when a
// group holds a character that is not a digit.
QString CentenaPorExtenso(const QString &grupo);
QString ValorPorExtenso(const QString &valor);
QString NumeroPorExtenso(const QString &numero);

// The picture stretched to largura x altura, encoded as a new picture of the class
// ("JPEG", "PNG", "BMP"); the source is unchanged. Save the bytes as they are, or
// show them with QImage::fromData. Empty when the picture cannot be made.
QByteArray RedimensionaImagem(const QImage &figura, int largura, int altura,
                              const QByteArray &classe = QByteArrayLiteral("JPEG"));

// A new picture for the picture file at destino, made from the file at origem. The new
// one is read and stretched (as JPEG, to the size tamanho gives for its own) before
// anything happens to destino, which is then replaced whole and never removed first:
// the same file chosen again, a file that is no picture or one that is gone leave the
// old picture as it was. Where the size is not valid or the stretching fails, comoVeio
// writes the picture as it came (the bytes read), else nothing is written.
struct ImagemNova {
    bool lida = false;   // origem held a picture
    QString motivo;      // why origem gave no picture, when it gave none
    QImage imagem;       // what destino now holds; null when it was not written
    QString erro;        // the writer's reason, when it refused
};
ImagemNova GravaImagemNova(const QString &origem, const QString &destino,
                           const std::function<QSize(const QSize &)> &tamanho, bool comoVeio);

// An EAN-13 symbol of the 13 characters as given (no check digit computed) with its
// digits, drawn on the canvas; throws ErroConversao unless characters 2 to 13 are digits.
void DesenhaEan13(const QString &codigo, QPainter &canvas);
// One 1-pixel bar per "0"/"1" module, from x = 10 on.
void DesenhaBarras(const QString &modulos, QPainter &canvas);

// ---- Printing ----
// Text printouts are composed line by line in a hidden print buffer and handed to the
// print dispatcher, which sends them where the receipt settings say.
#include "core/ConfigCupom.h"

#include <QFont>
#include <QStringList>

class QWidget;
namespace Impressoras { class Bruta; }

// The hidden print buffer `impzorvi` of a printing form: the printout as lines, in
// the font "Lucida Console" (a fixed-pitch font of this machine stands in for it).
// A line is kept as added, without its control characters: never broken, trimmed or
// re-flowed.
class TTextoImpressao {
public:
    static const QString NomeFonte;      // "Lucida Console"

    void Limpa() { m_linhas.clear(); }
    // A line of data: its control characters are left out (Campos::Imprimivel), so a
    // value never reaches the printer as a command. The printer commands the program
    // sends itself go around the buffer.
    void Adiciona(const QString &linha);
    const QStringList &Linhas() const { return m_linhas; }
    int Quantidade() const { return int(m_linhas.size()); }
    QString Texto() const;               // the lines joined by CR LF

    // Font size in points; 0 or less keeps the buffer's 7 points.
    void DefineTamanho(int pontos);
    int Tamanho() const { return m_pontos; }
    QFont Fonte() const;

private:
    QStringList m_linhas;
    int m_pontos = 7;
};

// Blanks in front of a text to centre it on 40 or 80 columns: columns / 2 minus half
// the text's length (halves rounded up); none when that is 0 or less.
QString CentralizaTexto(const QString &texto, int colunas);

// What follows the lines of a printout on the destination.
enum class PulsoGaveta {
    Nenhum,
    Esc140,   // ESC "v" byte 140 (cash sale): on a port or file only
    EscD,     // ESC "v" "d" (credit sale): on a port or file and on a printer alike
};

// How a printing action uses the dispatcher.
struct VarianteImpressao {
    bool rotaPorta;        // "Informa porta" writes to the port or file of the settings
    bool bruta;            // a printer name gets a raw spooler job instead of text output
    PulsoGaveta pulso;
    bool recurso;          // a failure shows " Impressora nao localizada  " and the preview
    bool falhaAoChamador = false;   // a job that fails is not shown: the caller says so
};

namespace Variantes {
inline constexpr VarianteImpressao CupomVista{true, false, PulsoGaveta::Esc140, true};     // cash sale receipt
inline constexpr VarianteImpressao CupomPrazo{true, false, PulsoGaveta::EscD, true};       // credit sale receipt
inline constexpr VarianteImpressao MaisVendidos{true, false, PulsoGaveta::Esc140, false};  // best-seller listing
inline constexpr VarianteImpressao Relatorio{true, false, PulsoGaveta::Nenhum, false};     // cash closing, batch settlement slip
inline constexpr VarianteImpressao ReciboBaixa{true, false, PulsoGaveta::Nenhum, true};    // a title's settlement receipt
inline constexpr VarianteImpressao Sangria{true, true, PulsoGaveta::Nenhum, false};        // withdrawal/reinforcement slip
inline constexpr VarianteImpressao OrcamentoCompacto{false, true, PulsoGaveta::Nenhum, false, true}; // 40-column quote
inline constexpr VarianteImpressao ItemAItem{true, false, PulsoGaveta::Nenhum, false};     // sale screen, line by line
}

// Sends the buffer where the destination says: "Visualizar" (blanks around it
// allowed) the preview; "Nao Imprimir" nothing; "Informa porta" exactly (no blanks)
// the port or file named by porta, each line followed by CR LF, then the pulse line;
// any other text names a printer (the default when none has that name), on which the
// lines are printed in the buffer's font after one line of character 15, 14 or 18 for
// modo "1", "2" or "3". Every failure is shown to the operator (the fallback variants
// show the preview after it), except a failed job of a variant that leaves it to its
// caller. true when the printout went out or nothing was asked.
bool EnviaImpressao(const TTextoImpressao &buffer, const QString &destino, const QString &porta,
                    const QString &modo, const VarianteImpressao &variante, QWidget *pai = nullptr);
// The same, telling the outcomes apart: Enviada also when nothing was asked;
// SemImpressora when the printer a raw variant names cannot be opened ("Impressora não
// encontrada" was shown); Falhou when the destination or the spooler refused the job.
enum class ResultadoImpressao { Enviada, SemImpressora, Falhou };
ResultadoImpressao DespachaImpressao(const TTextoImpressao &buffer, const QString &destino, const QString &porta,
                                     const QString &modo, const VarianteImpressao &variante, QWidget *pai = nullptr);
// The lines the printer route prints for a buffer: the control line of modo, the
// buffer's lines, and the ESC "v" "d" line for that pulse.
QStringList LinhasTextoImpressora(const TTextoImpressao &buffer, const QString &modo, PulsoGaveta pulso);
// The same with lines 9, 14 and 8 of receipt settings just read, as they stand.
bool EnviaImpressao(const TTextoImpressao &buffer, const ConfigCupom &config,
                    const VarianteImpressao &variante, QWidget *pai = nullptr);

// The destination code of the sale screen's numeric destinations: "0" "VI", "1" "SM1",
// "2" "SM2", "3".."9" "S1".."S7", "10".."12" "JT", anything else "VI" (exact text).
QString DestinoImpressao(const QString &indice);

// A port or file a printout may be written to: never a database file nor one of the
// program's settings files (".INI", telefone.db, Garantia.txt). motivo gets the message.
bool DestinoPermitido(const QString &porta, QString *motivo = nullptr);

// A raw text job on a printer the caller opened by name (Impressoras::Bruta::abre):
// document "Minha impressão"; each line goes as character 15, the text and CR LF; the
// end closes the page, the job and the printer. false when the spooler refused.
bool IniciaImpressaoTexto(Impressoras::Bruta &impressora);
bool ImprimeLinhaTexto(const QString &linha, Impressoras::Bruta &impressora);
bool FinalizaImpressaoTexto(Impressoras::Bruta &impressora);
