#include "sales/UnitMenComanda.h"

#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

static QString arquivoComanda() { return Pastas::ArquivoDados(QStringLiteral("Comanda.INI")); }

QStringList LeComanda() { return Configuracao::LeLinhas(arquivoComanda()); }

QStringList LinhasRodape(const QStringList &comanda)
{
    QStringList r;
    for (int i = 0; i < 4 && i < comanda.size(); ++i) {
        const QString l = comanda.at(i).trimmed();
        if (!l.isEmpty())
            r << l;
    }
    return r;
}

TFormMenComanda::TFormMenComanda(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormMenComanda"));
    setWindowTitle(QStringLiteral("Mensagem "));
    setFixedSize(318, 157);

    auto *painel = new QFrame(this);
    painel->setFrameShape(QFrame::StyledPanel);
    auto *rotulo = new QLabel(QStringLiteral("Mensagem "), painel);
    Memo2 = new QPlainTextEdit(painel);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setTabChangesFocus(true);
    BitBtn18 = new QPushButton(QStringLiteral("&Retornar"), painel);
    BitBtn18->setObjectName(QStringLiteral("BitBtn18"));
    // Enter in the memo breaks a line: the button is not drawn as the default it is not.
    BitBtn18->setAutoDefault(false);

    auto *lp = new QVBoxLayout(painel);
    lp->addWidget(rotulo);
    lp->addWidget(Memo2);
    lp->addWidget(BitBtn18, 0, Qt::AlignRight);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(painel);

    Memo2->installEventFilter(this);
    connect(BitBtn18, &QPushButton::clicked, this, &TFormMenComanda::BitBtn18Click);
    Memo2->setFocus();
    // The memo has the focus when the form opens: that is its first entering, though
    // the window's activation brings it.
    Memo2Enter();
}

bool TFormMenComanda::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == Memo2) {
        // Only moving between the form's own controls enters or leaves the memo;
        // the window losing or regaining activation does neither.
        if (Convencoes::Entrada(ev)) {
            if (!m_dentro)
                Memo2Enter();
        } else if (ev->type() == QEvent::FocusOut) {
            const auto r = static_cast<QFocusEvent *>(ev)->reason();
            if (m_dentro && r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                Memo2Exit();
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormMenComanda::Memo2Enter()
{
    m_dentro = true;
    Memo2->clear();
    bool existe = false;
    const QStringList linhas = Configuracao::LeLinhas(arquivoComanda(), &existe);
    if (existe)
        Memo2->setPlainText(linhas.join(QLatin1Char('\n')));
}

void TFormMenComanda::Memo2Exit()
{
    m_dentro = false;
    const QString texto = Memo2->toPlainText();
    const QStringList linhas = texto.isEmpty() ? QStringList() : texto.split(QLatin1Char('\n'));
    QString erro;
    if (!Configuracao::GravaLinhas(arquivoComanda(), linhas, &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormMenComanda::BitBtn18Click()
{
    // The button takes the focus from the memo first, so its text is saved.
    if (m_dentro)
        Memo2Exit();
    close();
}
