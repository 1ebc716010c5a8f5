#pragma once
// Field behaviours the register forms need beside platform/Convencoes.h: the enter
// handler of a field, an action on Enter, upper or lower case while typing, and named
// buttons, fields and bold labels.
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAbstractItemModel;
class QAbstractButton;
class QAbstractItemView;
class QButtonGroup;
class QKeyEvent;
class QDate;
class QTableView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;

namespace Campos {

// The rule of every one-line field: printable text only. The text without its control
// and format characters (tab, CR, LF, ESC, DEL, C1 codes, the line and paragraph
// separators); the rest kept in order. A printed line keeps to the same rule, so a
// value never carries a printer command.
QString Imprimivel(const QString &texto);

// Runs acao when the field is entered (Convencoes::Entrada): not when its window comes
// back to the front, nor when the toolkit hands it the focus of a control just disabled.
void AoEntrar(QWidget *campo, std::function<void()> acao);
// Runs acao on Enter in the field (the key is consumed).
void AoEnter(QWidget *campo, std::function<void()> acao);
// Typed letters become upper case.
void Maiusculas(QLineEdit *campo);
// Typed letters become lower case.
void Minusculas(QLineEdit *campo);
// A number box with the decimal comma; left holding text that is not a number, it
// holds "0".
void Numerico(QLineEdit *campo);
// A key that types a character other than a digit, which a digits-only field drops.
// Tab, Shift+Tab, Esc, Enter, Backspace and the moving keys type none: they pass.
bool CaractereNaoDigito(const QKeyEvent *tecla);
// A key that a field of digits only discards, Backspace too: such a field changes only
// by the digits typed into it (the closing forms' session, terminal and interval fields).
bool ForaDosDigitos(const QKeyEvent *tecla);
// A blank typed in the field empties it (the date fields of the title forms).
void BrancoLimpa(QLineEdit *campo);
// A push button with its component name.
QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto);
// A search or picker button ("...", "F9/", "Pesq Func"): it never takes the focus, so
// the field it serves keeps it and that field's exit handler does not run before the
// lookup opens.
QPushButton *Busca(QWidget *pai, const char *nome, const QString &texto);
// Any button made so (speed buttons, navigators): a click leaves the focus where it is.
QPushButton *SemFoco(QPushButton *botao);
// A date field "dd/mm/yy" with every digit required: the mask places the digits as typed
// ("010426" is 01/04/26), and a click past the digits typed so far (on an empty field,
// anywhere) puts the cursor on the first blank, where typing goes on. The operator's own
// entry (typed since the field was empty or wholly selected) going on past a full
// two-digit year widens the year to four ("10061975" is 10/06/1975); a digit typed after
// any other whole date (one shown, one typed before a click) starts a new date, and never
// becomes part of the year. Emptied, the field takes the two-digit look again. It is
// never narrower than a four-digit year.
void Data(QLineEdit *campo);
// A date field without a mask, for the fields whose year is typed freely: "100626",
// "10/06/26", "10062026" and "10/06/2026" all read; a digit typed after a whole date that
// is not the operator's own entry starts a new date, as in Data. The walk over every form
// asks DataLivre(campo) whether a field without the mask was made so on purpose.
void DataLivre(QLineEdit *campo);
bool EhDataLivre(const QLineEdit *campo);
// Whether the field was made a date field (Data or DataLivre).
bool EhData(const QLineEdit *campo);
// A paste or a drop into a date field, whatever its way in (keys, menu, middle button,
// drop: the program's paste path hands them all here). A text that is a whole date
// ("100626", "10/06/26", "10062026", "10/06/2026") takes the field's place, its year
// with the digits it came with; any other text with a digit is held only as far as it
// does not read, so the save refuses it with the field's message; a text without a digit
// changes nothing. Either way the form sees the field typed over.
void ColaData(QLineEdit *campo, const QString &texto);
// The date in a date field (masked or plain: "01/04/26", "010426", "01042026", "1/4/26");
// an invalid date when it does not read, a year short of two digits ("01/04/2") or left
// blank included, one of three digits ("10/06/197"), or one before 1800 or after 2199
// (no shop means those: digits ran into the year). vazio, when given, tells a field with
// no digit.
QDate LeData(const QLineEdit *campo, bool *vazio = nullptr);
// A date as a date field shows it: "dd/mm/yy" when those two digits read back as the
// same year, "dd/mm/yyyy" when the year lies outside the hundred years two digits reach
// (20/01/1950 shows "20/01/1950"); empty for no date. LeData of it gives dia back.
QString TextoDaData(const QDate &dia);
// Shows dia in a date field as TextoDaData writes it (a masked field widens its year
// when the date needs it).
void MostraData(QLineEdit *campo, const QDate &dia);
// True when the field's text is not the one guardada is shown with: a save writes a
// date column only then, so a date nobody typed over stays exactly what was stored.
bool DataMudou(const QLineEdit *campo, const QDate &guardada);
// What a save writes into the column a field shows: guardado itself (a NULL, an amount's
// thousandths) while the field's text is still mostrado, the text guardado was shown
// with, so a column nobody typed over is written as it was stored; digitado, what the
// typed text reads as, once it was changed.
QVariant ValorAGravar(const QString &texto, const QString &mostrado, const QVariant &guardado, const QVariant &digitado);
// The message for a date field that does not read, quoting the field as shown, a mask's
// blanks as spaces: "'01/04/2 ' não é uma data válida".
QString MensagemData(const QLineEdit *campo);
// Reads a date field into dia for saving. A field with no digit gives a null dia (the
// date left empty). One that does not read shows MensagemData, puts the focus back in
// the field and gives false, dia untouched: a stored date is never lost to a typo.
bool ConfereData(QLineEdit *campo, QDate &dia, QWidget *pai = nullptr);
// A line edit with its component name, holding at most tamanho characters (0: no limit).
QLineEdit *Campo(QWidget *pai, const char *nome, int tamanho = 0);
// The field keeps the width that shows modelo whole (its widest content: fifteen "W" for
// fifteen capitals), in its own font, whatever room its neighbours in the layout take; it
// follows a change of its font. A date field keeps at least the width of a four-digit
// year ("00/00/0000"), whatever modelo says.
void LarguraFixa(QLineEdit *campo, const QString &modelo);
// A label in bold type; nome, when given, is its component name.
QLabel *Negrito(QWidget *pai, const QString &texto, const char *nome = nullptr);
// One radio button per text inside caixa, laid out in a row (or a column), numbered
// from 0 in the returned group; none is checked.
QButtonGroup *Opcoes(QGroupBox *caixa, const QStringList &textos, Qt::Orientation sentido = Qt::Horizontal);
// The navigation buttons of a register form over a list of quantidade() rows: to the
// first, the one before atual(), the one after it, the last. vaiPara gets the row (-1
// for the next or the last of an empty list). The buttons never take the focus
// (SemFoco), so the field being typed in is not left before they act.
void Navegacao(QPushButton *primeiro, QPushButton *anterior, QPushButton *proximo, QPushButton *ultimo,
               std::function<int()> atual, std::function<int()> quantidade, std::function<void(int)> vaiPara);

// ---- Grids ----

// How a grid column shows its values.
using Formato = std::function<QString(const QVariant &)>;
Formato Codigo();                            // whole digits: 1234567 is "1234567"
Formato Valor(const QString &mascara);      // through an amount mask ("0.00", "#,##0.00")
Formato DataCurta();                        // "dd/mm/yy"
// Without a format of its own a column shows numbers in plain form (no exponent, decimal
// comma: "1234567", "2,5"), dates "dd/mm/yy" and date-times "dd/mm/yy hh:nn:ss", also
// those that arrive as the toolkit's text ("2026-12-16", "16 Dec 2026").
QString TextoDaGrade(const QVariant &valor);

// A read-only grid of whole rows, one selected at a time, with the program's formats
// (columns as wide as their cells).
QTableView *Grade(QWidget *pai, const char *nome, QAbstractItemModel *modelo);
// Puts the program's formats on a grid made elsewhere (the column formats are kept).
// A table's columns then widen to show their cells whole as its rows arrive.
void FormatosDaCasa(QAbstractItemView *grade);
void FormatoColuna(QAbstractItemView *grade, int coluna, Formato formato);
// The text a cell of the grid shows, through the grid's formats or the toolkit's.
QString TextoDaCelula(const QAbstractItemView *grade, int linha, int coluna);

// The row the form works on is the highlighted one whatever moved it (arrow keys, Page
// Up/Down, Home/End, a click, the program). Before the row changes, salva(anterior)
// keeps the pending edit of the row being left; false keeps the grid where it was.
// Then mostra(atual) shows the new row (-1: none). Either may be empty.
void LinhaSegue(QAbstractItemView *grade, std::function<bool(int anterior)> salva, std::function<void(int atual)> mostra);
// Before the program reads the grid's rows anew under its cursor (a jump to either end
// of a paged list), the salva of its LinhaSegue keeps the pending edit of the current
// row; false when it did not keep (the form has said why) and the grid must stay.
bool DeixaLinha(QAbstractItemView *grade);
// The grid's current row, -1 when none.
int LinhaAtual(const QAbstractItemView *grade);
// A button whose action leaves the record being edited (a move, a filter, a purge):
// on its click salva keeps the pending edit first; when it returns false (the form has
// said why) the action does not run and the typed values stay as they are.
void GravaAntes(QAbstractButton *botao, std::function<bool()> salva, std::function<void()> acao);

}
