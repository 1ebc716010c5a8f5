#pragma once
// What the checks over every registered form share: a watcher that closes the other
// dialogs a form opens, and the ways they tell a form's controls apart (a date field,
// a navigator, a button that acts on the record, the row of a grid holding a key).
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <utility>

#include "core/Formularios.h"
#include "platform/Mensagens.h"

namespace Percurso {

// Closes every other dialog that opens meanwhile (a lookup, a preview, a question),
// Esc first as the operator would, and notes whether Esc did it.
class Vigia : public QObject {
public:
    Vigia()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { fecha(); });
        m_timer.start(20);
    }
    QPointer<QDialog> principal;
    int abertos = 0;          // dialogs seen so far
    QStringList semEsc;       // those Esc did not close

private:
    void fecha()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (!d || d == principal || !d->isVisible() || m_vistos.contains(d))
                continue;
            m_vistos.insert(d);
            ++abertos;
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : static_cast<QWidget *>(d), Qt::Key_Escape);
            if (d->isVisible()) {
                semEsc << QString::fromLatin1(d->metaObject()->className());
                d->reject();
            }
            m_vistos.remove(d);
        }
    }
    QTimer m_timer;
    QSet<QDialog *> m_vistos;
};

bool usavel(QWidget *w);
QString semAtalho(const QString &texto);
// The widget's name, or its caption where it has none.
QString nome(const QObject *o);

// On the field's line, the nearest widget of type T on its left (or right above it).
template <typename T>
T *vizinhoAEsquerda(QWidget *alvo, QWidget *form, const std::function<bool(T *)> &serve)
{
    const QRect b(alvo->mapTo(form, QPoint(0, 0)), alvo->size());
    T *melhor = nullptr;
    int distancia = 1 << 30;
    for (T *e : form->findChildren<T *>()) {
        if (e == alvo || !e->isVisible() || e->window() != form || !serve(e))
            continue;
        const QRect r(e->mapTo(form, QPoint(0, 0)), e->size());
        int d = -1;
        if (r.right() <= b.left() + 2 && r.center().y() >= b.top() && r.center().y() <= b.bottom())
            d = b.left() - r.right();
        else if (r.bottom() <= b.top() + 2 && b.top() - r.bottom() < 24 && r.left() < b.right() && r.right() > b.left())
            d = b.top() - r.bottom() + 1000;   // a caption above counts after one on the left
        if (d >= 0 && d < distancia) {
            distancia = d;
            melhor = e;
        }
    }
    return melhor;
}

// The field a search button serves: the nearest line edit on its left, on its line.
QLineEdit *campoDe(QWidget *botao, QWidget *form);
// A field that edits a date: by its mask, its name or its caption.
bool campoDeData(QLineEdit *e, QWidget *form);
// A button that acts on the current record.
bool agePeloRegistro(const QAbstractButton *b);
bool navegador(const QAbstractButton *b);
// A speed button, navigator or search button: it never takes the focus.
bool semFocoPorNatureza(const QAbstractButton *b);
// Whether a row of the grid holds the key: one of its cells, a field of the record a
// list holds for it, or the key a cell keeps beside its text.
bool linhaMostra(const QAbstractItemView *g, int linha, const QVariant &chave);

// A form built wrong on purpose, registered in a test program only, with the words each
// finding of the check over every form must bring for it.
struct Errado {
    QString classe;
    Formularios::Fabrica fabrica;
    QStringList faltas;
};

template <typename F>
Errado errado(const char *classe, QStringList faltas)
{
    return {QString::fromLatin1(classe), [](QWidget *pai) -> QDialog * { return new F(pai); }, std::move(faltas)};
}

void Registra(const QList<Errado> &errados);
QStringList Classes(const QList<Errado> &errados);
// Empty for a class the list does not hold (a form of the program).
QStringList Faltas(const QList<Errado> &errados, const QString &classe);

// ---- What a step did to the databases, for the steps that delete, refuse and save ----

// The field whose code chooses the record: the one the form names (CodigoQueEscolhe),
// else an editable field captioned "Código".
QLineEdit *CampoDoCodigo(QDialog *form);

// Every row of every table of the program's three databases, by its record key
// (RDB$DB_KEY, which an update keeps): table -> key -> the row's values as texts.
struct FotoDasBases {
    QMap<QString, QMap<QByteArray, QStringList>> linhas;
    QMap<QString, QStringList> colunas;   // table -> its columns, in the order of the values
    // rows per table whose count fell since antes ("QUINTOR: 3 -> 2")
    QStringList faltando(const FotoDasBases &antes) const;
    // whether a column of some row holds the text (blanks at both ends aside)
    bool guarda(const QString &texto) const;
    // A cell written since antes: of a row kept (its value before and now) or of a new row
    // (antes empty, nova set).
    struct Celula {
        QString tabela, coluna;
        QByteArray chave;
        QString antes, depois;
        bool nova = false;
        QString descreve() const;   // "principal:PRODUTOS.VALOR 5 -> 13.65"
    };
    QList<Celula> escritas(const FotoDasBases &antes) const;
    // The rows (table, key) holding the text chave in a column and one of textos in another.
    QList<std::pair<QString, QByteArray>> linhasCom(const QString &chave, const QSet<QString> &textos) const;
};
FotoDasBases Fotografa();
// A row of the picture (its table as the picture names it, "principal:PRODUTOS") deleted
// by its ID through a connection of its own, as another terminal deletes it, kept to be
// put back.
struct LinhaApagada {
    QString tabela;
    QStringList colunas;
    QVariantList valores;
    QString erro;   // empty: deleted
};
LinhaApagada ApagaDeOutroTerminal(const FotoDasBases &foto, const QString &tabela, const QByteArray &chave);
// Puts it back as it was (its ID included); empty, or why not.
QString DevolveDeOutroTerminal(const LinhaApagada &linha);
// Whether a value stored (as the picture holds it) is the text typed: the same text
// (blanks at both ends and case aside, or the start of the typed text a short column
// kept), or the same amount ("15,55" is 15.55).
bool MesmoValor(const QString &guardado, const QString &digitado);

// A save refused once by the database: every table of the three databases gets a trigger
// that refuses an update with an exception, armed once (PreparaRecusaUnica before the
// form opens, so its connection knows the triggers; ArmaRecusaUnica just before the save).
// Disparou: the armed refusal has been spent on an update.
void PreparaRecusaUnica();
void ArmaRecusaUnica();
bool RecusaDisparou();
void DesarmaRecusaUnica();

// While it lives, every Yes/No box is answered Yes (the others as the test's surroundings
// answer them by default: 0); each box still goes into caixas.
class SimATudo {
public:
    explicit SimATudo(QList<Mensagens::Caixa> &caixas);
    ~SimATudo();
    SimATudo(const SimATudo &) = delete;
    SimATudo &operator=(const SimATudo &) = delete;

private:
    QList<Mensagens::Caixa> &m_caixas;
};

}
