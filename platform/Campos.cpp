#include "platform/Campos.h"

#include "platform/Convencoes.h"
#include "platform/Formato.h"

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
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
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

void mudaCaixa(QLineEdit *campo, bool maiuscula)
{
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, maiuscula](const QString &t) {
        const QString n = maiuscula ? t.toUpper() : t.toLower();
        if (n != t) {
            const int c = campo->cursorPosition();
            campo->setText(n);
            campo->setCursorPosition(c);
        }
    });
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

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        if (opcao->features & QStyleOptionViewItem::HasDisplay)
            opcao->text = texto(indice);
    }
};

FormatoCasa *formatoDe(QAbstractItemView *grade)
{
    if (auto *f = dynamic_cast<FormatoCasa *>(grade->itemDelegate()))
        return f;
    auto *f = new FormatoCasa(grade);
    grade->setItemDelegate(f);
    return f;
}

bool ehEnter(QEvent *e)
{
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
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

void BrancoLimpa(QLineEdit *campo)
{
    class Filtro : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Space) {
                static_cast<QLineEdit *>(o)->clear();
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

void Data(QLineEdit *campo)
{
    campo->setInputMask(QStringLiteral("99/99/00;_"));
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
    // digits typed without the bars
    if (!t.contains(QLatin1Char('/')) && digitos == t) {
        if (t.size() == 6 || t.size() == 8)
            t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
        else if (t.size() == 4)
            t = t.left(2) + QLatin1Char('/') + t.mid(2);
    }
    // a masked field with the year left blank reads as "dd/mm"
    while (t.endsWith(QLatin1Char('/')))
        t.chop(1);
    return ::LeData(t);
}

QLineEdit *Campo(QWidget *pai, const char *nome, int tamanho)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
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

void LinhaSegue(QAbstractItemView *grade, std::function<bool(int)> salva, std::function<void(int)> mostra)
{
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
