#include "platform/Campos.h"

#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDate>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <algorithm>

namespace {

class Filtro : public QObject {
public:
    Filtro(QObject *dono, QEvent::Type tipo, std::function<bool(QEvent *)> acao)
        : QObject(dono), m_tipo(tipo), m_acao(std::move(acao)) {}

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == m_tipo)
            return m_acao(e);
        return false;
    }

private:
    QEvent::Type m_tipo;
    std::function<bool(QEvent *)> m_acao;
};

// Whether the text changes in capitals; a plain ASCII text is looked at without a copy.
bool temMinuscula(const QString &t)
{
    for (const QChar c : t) {
        if (c.unicode() >= 0x80)
            return t != t.toUpper();
        if (c >= u'a' && c <= u'z')
            return true;
    }
    return false;
}

void mudaCaixa(QLineEdit *campo, bool maiuscula)
{
    // From the field's text as it stands, not the signal's: another handler of the same
    // edit (the one that takes control characters out of a paste) may have run first.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, maiuscula] {
        const QString t = campo->text();
        if (maiuscula && !temMinuscula(t))
            return;
        const QString n = maiuscula ? t.toUpper() : t.toLower();
        if (n != t) {
            const int c = campo->cursorPosition();
            campo->setText(n);
            campo->setCursorPosition(c);
        }
    });
}

bool ehEnter(QEvent *e)
{
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Draws the cells with the program's formats: a column's own, or the plain one.
class FormatoCasa : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QHash<int, Campos::Formato> colunas;

    QString texto(const QModelIndex &indice) const
    {
        const QVariant v = indice.data(Qt::DisplayRole);
        const auto f = colunas.constFind(indice.column());
        if (f != colunas.constEnd() && *f)
            return v.isNull() ? QString() : (*f)(v);
        return Campos::TextoDaGrade(v);
    }

    // A cell that holds a date is edited in a date field: "010426" is 01/04/26, and a
    // date typed in part is refused with the message, the cell keeping its date.
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override
    {
        if (!ehData(indice.data(Qt::EditRole)))
            return QStyledItemDelegate::createEditor(pai, opcao, indice);
        auto *e = new QLineEdit(pai);
        Campos::Data(e);
        e->setProperty("dataDaGrade", true);
        return e;
    }

    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QVariant v = indice.data(Qt::EditRole);
        if (!ehData(v))
            return QStyledItemDelegate::setEditorData(editor, indice);
        auto *e = static_cast<QLineEdit *>(editor);
        if (v.typeId() == QMetaType::QDate)
            Campos::MostraData(e, v.toDate());   // a date of another century keeps it
        else
            e->setText(texto(indice));
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        const QVariant v = indice.data(Qt::EditRole);
        if (!ehData(v))
            return QStyledItemDelegate::setModelData(editor, modelo, indice);
        auto *e = static_cast<QLineEdit *>(editor);
        bool vazio = false;
        const QDate d = Campos::LeData(e, &vazio);
        if (!vazio && !d.isValid()) {
            const QString aviso = Campos::MensagemData(e);
            QWidget *janela = e->window();
            // After the editor is gone: the box takes the focus, which closes it.
            QMetaObject::invokeMethod(janela, [aviso, janela] { Mensagens::Erro(aviso, QString(), janela); },
                                      Qt::QueuedConnection);
            return;
        }
        if (v.typeId() == QMetaType::QDate)
            modelo->setData(indice, vazio ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(d), Qt::EditRole);
        else
            modelo->setData(indice, vazio ? QString() : TextoData(d), Qt::EditRole);
    }

protected:
    // The toolkit keeps Enter from a field whose mask is not filled: a date cell takes
    // it, and setModelData says what does not read.
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && objeto->property("dataDaGrade").toBool() && ehEnter(e)) {
            auto *editor = static_cast<QWidget *>(objeto);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        return QStyledItemDelegate::eventFilter(objeto, e);
    }

    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (opcao->features & QStyleOptionViewItem::HasDisplay)
            opcao->text = texto(indice);
    }

private:
    // A date, or the text of one as the grids show it ("16/12/26").
    static bool ehData(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QDate)
            return true;
        static const QRegularExpression curta(QStringLiteral("^\\d{2}/\\d{2}/\\d{2}$"));
        return v.typeId() == QMetaType::QString && curta.match(v.toString()).hasMatch();
    }
};

// The columns of a grid with the house formats widen to show their cells whole at the
// grid's font (a 13-digit code, a name of forty letters) as rows arrive or change. They
// never narrow by themselves, so a column the operator widened stays so, and one of long
// free text stops at forty wide letters.
class ColunasInteiras : public QObject {
public:
    explicit ColunasInteiras(QTableView *grade) : QObject(grade), m_grade(grade)
    {
        grade->installEventFilter(this);
        liga();
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        // A model set after the formats is taken up when the grid shows.
        if (objeto == m_grade && (e->type() == QEvent::Show || e->type() == QEvent::FontChange))
            liga();
        return false;
    }

private:
    void liga()
    {
        QAbstractItemModel *m = m_grade->model();
        if (m != m_modelo) {
            if (m_modelo)
                disconnect(m_modelo, nullptr, this, nullptr);
            m_modelo = m;
            if (m) {
                connect(m, &QAbstractItemModel::modelReset, this, [this] { pede(0, -1); });
                connect(m, &QAbstractItemModel::layoutChanged, this, [this] { pede(0, -1); });
                connect(m, &QAbstractItemModel::rowsInserted, this,
                        [this](const QModelIndex &, int de, int ate) { pede(de, ate); });
                connect(m, &QAbstractItemModel::dataChanged, this,
                        [this](const QModelIndex &a, const QModelIndex &b) { pede(a.row(), b.row()); });
            }
        }
        pede(0, -1);
    }

    // Rows de..ate (ate -1: from de on) measured once the current change is through.
    void pede(int de, int ate)
    {
        if (m_de < 0) {
            m_de = de;
            m_ate = ate;
            QMetaObject::invokeMethod(this, [this] { ajusta(); }, Qt::QueuedConnection);
            return;
        }
        m_de = std::min(m_de, de);
        m_ate = (m_ate < 0 || ate < 0) ? -1 : std::max(m_ate, ate);
    }

    void ajusta()
    {
        const int de = m_de;
        const int ate = m_ate;
        m_de = m_ate = -1;
        QAbstractItemModel *m = m_grade->model();
        if (!m || m != m_modelo)
            return;
        const int fim = std::min({ate < 0 ? m->rowCount() - 1 : ate, m->rowCount() - 1, de + 499});   // a long list: its first rows
        QAbstractItemDelegate *delegado = m_grade->itemDelegate();
        QStyleOptionViewItem opcao;
        opcao.initFrom(m_grade);
        opcao.widget = m_grade;
        opcao.font = m_grade->font();
        opcao.fontMetrics = QFontMetrics(opcao.font);
        opcao.textElideMode = m_grade->textElideMode();
        opcao.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        opcao.decorationSize = m_grade->iconSize();
        const int grade = m_grade->showGrid() ? 1 : 0;
        const int teto = opcao.fontMetrics.horizontalAdvance(QString(40, QLatin1Char('M')));
        QHeaderView *cabecalho = m_grade->horizontalHeader();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m_grade->isColumnHidden(c))
                continue;
            int largura = de == 0 ? cabecalho->sectionSizeHint(c) : 0;
            for (int r = de; r <= fim; ++r)
                largura = std::max(largura, std::min(teto, delegado->sizeHint(opcao, m->index(r, c)).width()) + grade);
            if (largura > cabecalho->sectionSize(c))
                cabecalho->resizeSection(c, largura);
        }
    }

    QTableView *m_grade;
    QPointer<QAbstractItemModel> m_modelo;
    int m_de = -1, m_ate = -1;
};

FormatoCasa *formatoDe(QAbstractItemView *grade)
{
    if (auto *f = dynamic_cast<FormatoCasa *>(grade->itemDelegate()))
        return f;
    auto *f = new FormatoCasa(grade);
    grade->setItemDelegate(f);
    if (auto *tabela = qobject_cast<QTableView *>(grade))
        new ColunasInteiras(tabela);
    return f;
}

}

namespace Campos {

void AoEntrar(QWidget *campo, std::function<void()> acao)
{
    campo->installEventFilter(new Filtro(campo, QEvent::FocusIn, [acao](QEvent *e) {
        if (Convencoes::Entrada(e))
            acao();
        return false;
    }));
}

void AoEnter(QWidget *campo, std::function<void()> acao)
{
    campo->installEventFilter(new Filtro(campo, QEvent::KeyPress, [acao](QEvent *e) {
        if (!ehEnter(e))
            return false;
        acao();
        return true;
    }));
}

void Maiusculas(QLineEdit *campo) { mudaCaixa(campo, true); }
void Minusculas(QLineEdit *campo) { mudaCaixa(campo, false); }

void Numerico(QLineEdit *campo)
{
    Convencoes::VirgulaDecimal(campo);
    Convencoes::AoSair(campo, [campo] {
        double v = 0;
        if (!LeValor(campo->text().trimmed(), v))
            campo->setText(QStringLiteral("0"));
    });
}

bool CaractereNaoDigito(const QKeyEvent *tecla)
{
    const QString t = tecla->text();
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (!c.isPrint())
            return false;   // a control key (Tab, Esc, Enter, Backspace)
    return !(t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9'));
}

bool ForaDosDigitos(const QKeyEvent *tecla)
{
    return tecla->key() == Qt::Key_Backspace || CaractereNaoDigito(tecla);
}

void BrancoLimpa(QLineEdit *campo)
{
    class Filtro : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
                // a field that takes no typing keeps its date, as it keeps every other key
                auto *campo = static_cast<QLineEdit *>(o);
                if (!campo->isReadOnly())
                    campo->clear();
                return true;
            }
            return false;
        }
    };
    campo->installEventFilter(new Filtro(campo));
}

QPushButton *Botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QPushButton *SemFoco(QPushButton *botao)
{
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoDefault(false);
    return botao;
}

QPushButton *Busca(QWidget *pai, const char *nome, const QString &texto)
{
    QPushButton *b = SemFoco(Botao(pai, nome, texto));
    b->setProperty("busca", true);   // the walk over every form finds the pickers by it
    return b;
}

namespace {

const QString MascaraCurta = QStringLiteral("99/99/99;_");
const QString MascaraLonga = QStringLiteral("99/99/9999;_");
const QString DataLonga = QStringLiteral("00/00/0000");   // the widest a date field shows

bool anoLongo(const QLineEdit *campo) { return campo->inputMask() == MascaraLonga; }

bool temDigito(const QString &t)
{
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// Changes the mask keeping the digits typed and the cursor.
void trocaMascara(QLineEdit *campo, const QString &mascara)
{
    if (campo->inputMask() == mascara)
        return;
    const QString texto = campo->text();
    const int cursor = campo->cursorPosition();
    const QSignalBlocker bloqueio(campo);
    campo->setInputMask(mascara);
    campo->setText(texto);
    campo->setCursorPosition(cursor);
}

// The width that shows modelo whole in the field, as the line edit measures itself: the
// text, its inner margins and the cursor, then the frame the style draws around it.
int larguraPara(const QLineEdit *campo, const QString &modelo)
{
    const QFontMetrics fm = campo->fontMetrics();
    const QMargins m = campo->textMargins();
    QStyleOptionFrame o;
    o.initFrom(campo);
    o.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, campo) : 0;
    const QSize dentro(fm.horizontalAdvance(modelo) + 2 * 2 + 1 + m.left() + m.right(), fm.height());
    return campo->style()->sizeFromContents(QStyle::CT_LineEdit, &o, dentro, campo).width();
}

// A date as a text: six or eight digits, or day and month of one or two digits and a
// year of two or four, between bars. Gives "dd/mm/yy" or "dd/mm/yyyy", the year kept
// with the digits it came with; empty for any other text.
QString formaDeData(const QString &texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression digitos(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    static const QRegularExpression barras(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})$"));
    auto m = digitos.match(t);
    if (!m.hasMatch())
        m = barras.match(t);
    if (!m.hasMatch())
        return {};
    return m.captured(1).rightJustified(2, u'0') + u'/' + m.captured(2).rightJustified(2, u'0') + u'/' + m.captured(3);
}

// The date a text in one of those forms means; invalid for a day that does not exist
// and for a year no shop means (before 1800, after 2199: digits run into the year).
QDate leForma(const QString &forma)
{
    if (forma.isEmpty())
        return {};
    const QDate d = ::LeData(forma);
    return d.isValid() && d.year() >= 1800 && d.year() <= 2199 ? d : QDate();
}

bool tudoSelecionado(const QLineEdit *c)
{
    return c->hasSelectedText() && c->selectionStart() == 0 && c->selectionEnd() >= int(c->displayText().size());
}

// Whether the field holds a whole date the cursor stands after: a key typed there
// would run into its year.
bool cursorDepoisDaData(const QLineEdit *c)
{
    if (c->hasSelectedText() || c->cursorPosition() < int(c->displayText().size()))
        return false;
    return c->inputMask().isEmpty() ? !formaDeData(c->text()).isEmpty() : c->hasAcceptableInput();
}

// The one entry of every date field, masked or plain. A four-digit year is taken only
// from the operator's own entry: the digits typed since the field was empty or wholly
// selected, or the date as the operator edited it since the click or the focus (a year's
// last digits taken back with Backspace and typed again keep the day and month). A digit
// typed after a whole date that is not such an entry (a date shown, one typed before a
// click or before the field was left, one pasted) starts a new date instead: it never
// becomes part of the year.
class EntradaDaData : public QObject {
public:
    explicit EntradaDaData(QLineEdit *campo) : QObject(campo), m_campo(campo)
    {
        connect(campo, &QLineEdit::textEdited, this, [this] {
            // a key, a cut or an undo of the operator's: what the field holds is theirs
            if (!m_colando)
                m_propria = true;
            if (m_propria)
                m_texto = m_campo->text();
        });
    }

    // The field takes a pasted or dropped text as a whole date (see Campos::ColaData).
    void cola(const QString &colado)
    {
        const QString t = Campos::Imprimivel(colado).trimmed();
        if (!temDigito(t) || m_campo->isReadOnly())
            return;   // nothing a date is made of: the field stays as it was
        QString texto = formaDeData(t);
        if (texto.isEmpty()) {
            // Not a date: the field holds what it can of it, short of anything that
            // reads, so the save refuses it with its message.
            texto = t;
            if (!m_campo->inputMask().isEmpty()) {
                texto.clear();
                for (QChar c : t)
                    if (c.isDigit())
                        texto += c;
            }
            texto.truncate(m_campo->inputMask().isEmpty() ? 10 : 8);
            while (!texto.isEmpty() && leForma(formaDeData(texto)).isValid())
                texto.chop(1);
        }
        m_propria = false;
        if (!m_campo->inputMask().isEmpty()) {
            int n = 0;
            for (QChar c : texto)
                n += c.isDigit();
            trocaMascara(m_campo, n > 6 ? MascaraLonga : MascaraCurta);
        }
        // As an edit of the operator's: the form sees the field typed over.
        m_colando = true;
        m_campo->selectAll();
        m_campo->insert(texto);
        m_colando = false;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        QLineEdit *c = m_campo;
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::MouseButtonPress:
            novaEdicao();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // The toolkit leaves the cursor where the click fell, also past the blanks,
            // where a typed digit finds no place.
            if (!c->inputMask().isEmpty() && !c->hasSelectedText()) {
                const int branco = primeiroBranco(c);
                if (c->cursorPosition() > branco)
                    c->setCursorPosition(branco);
            }
            break;
        case QEvent::KeyPress: {
            const QString t = static_cast<QKeyEvent *>(e)->text();
            if (t.size() != 1 || !t.at(0).isDigit() || c->isReadOnly())
                break;
            if (!temDigito(c->text()) || tudoSelecionado(c)) {
                // the digits from here on are the operator's own, in a field made ready
                // for a two-digit year
                if (temDigito(c->text()))
                    c->clear();
                m_propria = true;
                m_texto = c->text();
            } else if (cursorDepoisDaData(c)) {
                if (!propria()) {
                    // a new date, not more year
                    c->clear();   // a long mask emptied takes the short one again
                    m_propria = true;
                    m_texto = c->text();
                } else if (!c->inputMask().isEmpty() && !anoLongo(c)) {
                    // the operator's own date going on past two digits: its year is typed whole
                    trocaMascara(c, MascaraLonga);
                }
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    bool propria() const { return m_propria && m_campo->text() == m_texto; }
    void novaEdicao()
    {
        m_propria = !temDigito(m_campo->text());
        m_texto = m_campo->text();
    }
    static int primeiroBranco(const QLineEdit *c)
    {
        const QString t = c->displayText();
        const int i = int(t.indexOf(QLatin1Char('_')));
        return i < 0 ? int(t.size()) : i;
    }

    QLineEdit *m_campo;
    bool m_propria = false;   // the field holds the operator's own entry...
    QString m_texto;          // ...while it holds this text
    bool m_colando = false;   // a paste going in: not typed
};

EntradaDaData *entradaDe(const QLineEdit *campo)
{
    for (QObject *o : campo->children())
        if (auto *e = dynamic_cast<EntradaDaData *>(o))
            return e;
    return nullptr;
}

void instalaEntrada(QLineEdit *campo)
{
    if (entradaDe(campo))
        return;
    campo->installEventFilter(new EntradaDaData(campo));
    // never narrower than a four-digit year
    const auto ajusta = [campo] { campo->setMinimumWidth(std::max(campo->minimumWidth(), larguraPara(campo, DataLonga))); };
    ajusta();
    campo->installEventFilter(new Filtro(campo, QEvent::FontChange, [ajusta](QEvent *) {
        ajusta();
        return false;
    }));
}

}

void Data(QLineEdit *campo)
{
    campo->setInputMask(MascaraCurta);
    campo->setProperty("dataLivre", QVariant());
    instalaEntrada(campo);
    // emptied, the field is ready for a two-digit year again
    QObject::connect(campo, &QLineEdit::textChanged, campo, [campo] {
        if (!anoLongo(campo) || temDigito(campo->text()))
            return;
        trocaMascara(campo, MascaraCurta);
    });
}

void DataLivre(QLineEdit *campo)
{
    campo->setInputMask(QString());
    campo->setMaxLength(10);   // "dd/mm/yyyy"
    campo->setProperty("dataLivre", true);
    instalaEntrada(campo);
}

bool EhDataLivre(const QLineEdit *campo)
{
    return campo->property("dataLivre").toBool();
}

bool EhData(const QLineEdit *campo) { return entradaDe(campo) != nullptr; }

void ColaData(QLineEdit *campo, const QString &texto)
{
    if (EntradaDaData *e = entradaDe(campo))
        e->cola(texto);
}

QDate LeData(const QLineEdit *campo, bool *vazio)
{
    QString t = campo->text().trimmed();
    QString digitos;
    for (QChar c : t)
        if (c.isDigit())
            digitos += c;
    if (vazio)
        *vazio = digitos.isEmpty();
    if (digitos.isEmpty())
        return {};
    if (!campo->inputMask().isEmpty()) {
        // day and month whole, the year of two or four digits with no blank before them
        const QStringList partes = campo->displayText().split(QLatin1Char('/'));
        if (partes.size() != 3)
            return {};
        QString ano = partes[2];
        while (ano.endsWith(QLatin1Char('_')))
            ano.chop(1);
        for (const QString &p : {partes[0], partes[1], ano})
            for (QChar c : p)
                if (!c.isDigit())
                    return {};   // a blank left in the mask
        if (partes[0].size() != 2 || partes[1].size() != 2)
            return {};
        t = partes[0] + QLatin1Char('/') + partes[1] + QLatin1Char('/') + ano;
    }
    // digits typed without the bars
    if (!t.contains(QLatin1Char('/')) && digitos == t) {
        if (t.size() != 6 && t.size() != 8)
            return {};
        t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    }
    // day, month and a year of two or four digits
    const QStringList partes = t.split(QLatin1Char('/'));
    if (partes.size() != 3 || (partes[2].size() != 2 && partes[2].size() != 4))
        return {};
    const QDate d = ::LeData(t);
    // a year no shop means: digits run into it
    return d.isValid() && d.year() >= 1800 && d.year() <= 2199 ? d : QDate();
}

QString TextoDaData(const QDate &dia)
{
    if (!dia.isValid())
        return {};
    const QString curto = TextoData(dia);
    return ::LeData(curto) == dia ? curto : FormataData(QStringLiteral("dd/mm/yyyy"), dia);
}

void MostraData(QLineEdit *campo, const QDate &dia)
{
    const QString texto = TextoDaData(dia);
    if (!campo->inputMask().isEmpty())
        trocaMascara(campo, texto.size() > 8 ? MascaraLonga : MascaraCurta);
    campo->setText(texto);
}

bool DataMudou(const QLineEdit *campo, const QDate &guardada)
{
    bool vazio = false;
    LeData(campo, &vazio);
    if (vazio)
        return guardada.isValid();   // a masked field shows its bars when empty
    return campo->text() != TextoDaData(guardada);
}

QVariant ValorAGravar(const QString &texto, const QString &mostrado, const QVariant &guardado, const QVariant &digitado)
{
    return texto == mostrado ? guardado : digitado;
}

QString MensagemData(const QLineEdit *campo)
{
    QString texto = campo->displayText();
    if (!campo->inputMask().isEmpty())
        texto.replace(QLatin1Char('_'), QLatin1Char(' '));
    return QStringLiteral("'%1' não é uma data válida").arg(texto);
}

bool ConfereData(QLineEdit *campo, QDate &dia, QWidget *pai)
{
    bool vazio = false;
    const QDate d = LeData(campo, &vazio);
    if (vazio) {
        dia = QDate();
        return true;
    }
    if (!d.isValid()) {
        Mensagens::Erro(MensagemData(campo), QString(), pai ? pai : campo->window());
        campo->setFocus(Qt::OtherFocusReason);
        return false;
    }
    dia = d;
    return true;
}

QLineEdit *Campo(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

void LarguraFixa(QLineEdit *campo, const QString &modelo)
{
    const auto ajusta = [campo, modelo]() {
        // a date field shows the four-digit year it may hold, whatever it was measured by
        int largura = larguraPara(campo, modelo);
        if (EhData(campo))
            largura = std::max(largura, larguraPara(campo, DataLonga));
        campo->setFixedWidth(largura);
    };
    ajusta();
    campo->installEventFilter(new Filtro(campo, QEvent::FontChange, [ajusta](QEvent *) {
        ajusta();
        return false;
    }));
}

QButtonGroup *Opcoes(QGroupBox *caixa, const QStringList &textos, Qt::Orientation sentido)
{
    auto *l = new QBoxLayout(sentido == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, caixa);
    auto *g = new QButtonGroup(caixa);
    for (int i = 0; i < textos.size(); ++i) {
        auto *r = new QRadioButton(textos.at(i), caixa);
        g->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

void Navegacao(QPushButton *primeiro, QPushButton *anterior, QPushButton *proximo, QPushButton *ultimo,
               std::function<int()> atual, std::function<int()> quantidade, std::function<void(int)> vaiPara)
{
    for (QPushButton *b : {primeiro, anterior, proximo, ultimo})
        SemFoco(b);
    QObject::connect(primeiro, &QPushButton::clicked, primeiro, [vaiPara] { vaiPara(0); });
    QObject::connect(anterior, &QPushButton::clicked, anterior, [vaiPara, atual] { vaiPara(qMax(0, atual() - 1)); });
    QObject::connect(proximo, &QPushButton::clicked, proximo,
                     [vaiPara, atual, quantidade] { vaiPara(qMin(quantidade() - 1, atual() + 1)); });
    QObject::connect(ultimo, &QPushButton::clicked, ultimo, [vaiPara, quantidade] { vaiPara(quantidade() - 1); });
}

QLabel *Negrito(QWidget *pai, const QString &texto, const char *nome)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (nome)
        l->setObjectName(QLatin1String(nome));
    return l;
}

Formato Codigo()
{
    return [](const QVariant &v) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || v.typeId() == QMetaType::QString)
            return v.toString();
        return QString::number(qint64(d < 0 ? d - 0.5 : d + 0.5));
    };
}

Formato Valor(const QString &mascara)
{
    return [mascara](const QVariant &v) { return FormataValor(mascara, v.toDouble()); };
}

Formato DataCurta()
{
    return [](const QVariant &v) { return TextoData(v.toDate()); };
}

// A date that reached a grid already as the toolkit's text (a DATE column read with
// toString, a date written by the toolkit's locale): the same date the program's way.
static QString dataDoToolkit(const QString &texto)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[T ](\\d{2}:\\d{2}(?::\\d{2})?)(?:\\.\\d+)?)?$"));
    if (texto.size() < 10 || texto.size() > 30)
        return {};
    if (const auto m = iso.match(texto); m.hasMatch()) {
        const QDate dia = QDate::fromString(m.captured(1), Qt::ISODate);
        const QTime hora = QTime::fromString(m.captured(2), m.captured(2).size() > 5 ? QStringLiteral("HH:mm:ss")
                                                                                        : QStringLiteral("HH:mm"));
        return !dia.isValid() ? QString() : hora.isValid() ? TextoDataHora(QDateTime(dia, hora)) : TextoData(dia);
    }
    // The locale's forms end in a blank and the year: anything else is not parsed at all.
    const QStringView ano = QStringView(texto).right(5);
    if (ano.front() != QLatin1Char(' ') || !std::all_of(ano.begin() + 1, ano.end(), [](QChar c) { return c.isDigit(); }))
        return {};
    for (const QString &forma : {QStringLiteral("ddd MMM d yyyy"), QStringLiteral("d MMM yyyy")})
        if (const QDate dia = QLocale::c().toDate(texto, forma); dia.isValid())
            return TextoData(dia);
    return {};
}

QString TextoDaGrade(const QVariant &valor)
{
    if (valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoNumero(valor.toDouble());
    case QMetaType::QDate:
        return TextoData(valor.toDate());
    case QMetaType::QDateTime:
        return TextoDataHora(valor.toDateTime());
    case QMetaType::QString: {
        const QString texto = valor.toString();
        const QString data = dataDoToolkit(texto);
        return data.isEmpty() ? texto : data;
    }
    default:
        return valor.toString();
    }
}

QTableView *Grade(QWidget *pai, const char *nome, QAbstractItemModel *modelo)
{
    auto *g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    FormatosDaCasa(g);
    return g;
}

void FormatosDaCasa(QAbstractItemView *grade) { formatoDe(grade); }

void FormatoColuna(QAbstractItemView *grade, int coluna, Formato formato)
{
    formatoDe(grade)->colunas.insert(coluna, std::move(formato));
    grade->viewport()->update();
}

QString TextoDaCelula(const QAbstractItemView *grade, int linha, int coluna)
{
    const QModelIndex i = grade->model()->index(linha, coluna);
    if (auto *f = dynamic_cast<const FormatoCasa *>(grade->itemDelegate()))
        return f->texto(i);
    // A grid the formats never reached shows what the toolkit makes of the value.
    if (auto *d = qobject_cast<const QStyledItemDelegate *>(grade->itemDelegate()))
        return d->displayText(i.data(Qt::DisplayRole), grade->locale());
    return TextoDaGrade(i.data(Qt::DisplayRole));
}

namespace {
// The salva of a grid's LinhaSegue, kept with the grid for DeixaLinha.
class SalvaDaGrade : public QObject {
public:
    SalvaDaGrade(QObject *grade, std::function<bool(int)> f) : QObject(grade), salva(std::move(f)) {}
    std::function<bool(int)> salva;
};
}

bool DeixaLinha(QAbstractItemView *grade)
{
    const int linha = LinhaAtual(grade);
    if (linha < 0)
        return true;
    for (QObject *o : grade->children())
        if (auto *s = dynamic_cast<SalvaDaGrade *>(o); s && s->salva && !s->salva(linha))
            return false;
    return true;
}

void LinhaSegue(QAbstractItemView *grade, std::function<bool(int)> salva, std::function<void(int)> mostra)
{
    if (salva)
        new SalvaDaGrade(grade, salva);
    auto voltando = std::make_shared<bool>(false);
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [grade, salva, mostra, voltando](const QModelIndex &agora, const QModelIndex &antes) {
                         if (*voltando)
                             return;
                         if (salva && antes.isValid() && agora.row() != antes.row() && !salva(antes.row())) {
                             // The pending edit did not keep: the grid goes back to its row
                             // once the click or key that moved it is through.
                             const int linha = antes.row(), coluna = antes.column();
                             *voltando = true;
                             QMetaObject::invokeMethod(grade, [grade, linha, coluna, voltando] {
                                 if (grade->model() && linha < grade->model()->rowCount())
                                     grade->setCurrentIndex(grade->model()->index(linha, coluna));
                                 *voltando = false;
                             }, Qt::QueuedConnection);
                             return;
                         }
                         if (mostra)
                             mostra(agora.isValid() ? agora.row() : -1);
                     });
}

int LinhaAtual(const QAbstractItemView *grade)
{
    const QModelIndex i = grade->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void GravaAntes(QAbstractButton *botao, std::function<bool()> salva, std::function<void()> acao)
{
    botao->setProperty("gravaAntes", true);   // the walk over every form finds them by it
    QObject::connect(botao, &QAbstractButton::clicked, botao, [salva, acao] {
        if (!salva || salva())
            acao();
    });
}

// Printable: no control, format, private or unassigned code, nor a line or paragraph
// separator (which breaks a line as LF does).
static bool imprimivel(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return QChar::isPrint(c) && k != QChar::Separator_Line && k != QChar::Separator_Paragraph;
}

QString Imprimivel(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            if (imprimivel(QChar::surrogateToUcs4(c, texto.at(i + 1)))) {
                r += c;
                r += texto.at(i + 1);
            }
            ++i;
            continue;
        }
        if (imprimivel(c.unicode()))
            r += c;
    }
    return r;
}

}
