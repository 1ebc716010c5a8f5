#pragma once
// Calls a function each time one of the widgets it watches is painted, for as long as
// it lives.
//   AoPintar pintura([&] { ++pintadas; });
//   pintura.observa(barra);
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class AoPintar : public QObject {
public:
    explicit AoPintar(std::function<void()> acao) : m_acao(std::move(acao)) {}
    ~AoPintar() override
    {
        for (const QPointer<QWidget> &w : std::as_const(m_observados))
            if (w)
                w->removeEventFilter(this);
    }
    void observa(QWidget *w)
    {
        w->installEventFilter(this);
        m_observados << w;
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_acao();
        return false;
    }

private:
    std::function<void()> m_acao;
    QList<QPointer<QWidget>> m_observados;
};
