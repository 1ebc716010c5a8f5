#include "platform/Campos.h"

#include "platform/Convencoes.h"
#include "platform/Formato.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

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

}
