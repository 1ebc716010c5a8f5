/*
 * Builds report dialogs in the order the form calls it. The constructor sets the title and
 * optional heading and a body layout. Opcoes, Periodo and CadeiaEnter add to that body or link its
 * Enter keys. Botoes then adds the buttons to the outer layout below the body and links print to
 * Imprime.
 */
#include "core/DialogoRelatorio.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

int OpcoesRelatorio::Indice() const
{
    // The first checked button wins, so -1 also means the group has no buttons.
    for (int i = 0; i < botoes.size(); ++i)
        if (botoes[i]->isChecked())
            return i;
    return -1;
}

void OpcoesRelatorio::DefineIndice(int i)
{
    // Out-of-range values, such as -1, leave the buttons unchanged, so Opcoes with marcada -1
    // starts with none checked.
    if (i >= 0 && i < botoes.size())
        botoes[i]->setChecked(true);
}

QString MensagemDataInvalida(const QLineEdit *campo) { return Campos::MensagemData(campo); }

DialogoRelatorio::DialogoRelatorio(const QString &titulo, const QString &cabecalho, QWidget *pai) : Formulario(pai)
{
    setWindowTitle(titulo);
    auto *v = new QVBoxLayout(this);
    if (!cabecalho.isEmpty()) {
        m_cabecalho = new QLabel(cabecalho, this);
        v->addWidget(m_cabecalho);
    }
    // A nested layout keeps fields added later through Corpo above the buttons, which Botoes puts
    // in the outer layout after it.
    m_corpo = new QVBoxLayout;
    v->addLayout(m_corpo);
}

OpcoesRelatorio DialogoRelatorio::Opcoes(const char *nome, const QString &titulo, const QStringList &opcoes,
                                         int marcada, const QStringList &nomes)
{
    OpcoesRelatorio o;
    o.grupo = new QGroupBox(titulo, this);
    o.grupo->setObjectName(QLatin1String(nome));
    auto *v = new QVBoxLayout(o.grupo);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto *r = new QRadioButton(opcoes[i], o.grupo);
        // Only the first nomes.size() buttons get names; extra names are ignored.
        if (i < nomes.size())
            r->setObjectName(nomes[i]);
        v->addWidget(r);
        o.botoes << r;
    }
    o.DefineIndice(marcada);
    m_corpo->addWidget(o.grupo);
    return o;
}

PeriodoRelatorio DialogoRelatorio::Periodo(const QString &rotulo, const QString &entre, const char *nomeInicio,
                                           const char *nomeFim)
{
    PeriodoRelatorio p;
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(rotulo, this));
    p.inicio = Campos::Campo(this, nomeInicio);
    Campos::Data(p.inicio);
    linha->addWidget(p.inicio);
    linha->addWidget(new QLabel(entre, this));
    p.fim = Campos::Campo(this, nomeFim);
    Campos::Data(p.fim);
    linha->addWidget(p.fim);
    linha->addStretch();
    m_corpo->addLayout(linha);
    Convencoes::EnterAvanca(p.inicio, p.fim);
    // The print button is made after the options; Enter finds it then.
    Campos::AoEnter(p.fim, [this] {
        // m_imprime is read when Enter is pressed, not now, so this works once Botoes has run
        // after Periodo.
        if (m_imprime)
            m_imprime->setFocus(Qt::TabFocusReason);
    });
    return p;
}

bool DialogoRelatorio::LePeriodo(const PeriodoRelatorio &p, QDate &inicio, QDate &fim, bool avisa)
{
    // The start is checked before the end, so with both wrong only the start is reported and
    // focused; a valid start is already written to inicio when the end fails.
    for (QLineEdit *campo : {p.inicio, p.fim}) {
        const QDate d = Campos::LeData(campo);
        if (!d.isValid()) {
            if (avisa)
                Mensagens::Erro(MensagemDataInvalida(campo), QString(), this);
            campo->setFocus(Qt::OtherFocusReason);
            return false;
        }
        (campo == p.inicio ? inicio : fim) = d;
    }
    return true;
}

void DialogoRelatorio::CadeiaEnter(const QList<QWidget *> &campos)
{
    // Each field is linked to the next; a single field gets only the jump to the print button, an
    // empty list nothing.
    for (int i = 0; i + 1 < campos.size(); ++i)
        Convencoes::EnterAvanca(campos.at(i), campos.at(i + 1));
    if (!campos.isEmpty())
        Campos::AoEnter(campos.last(), [this] {
            if (m_imprime)
                m_imprime->setFocus(Qt::TabFocusReason);
        });
}

void DialogoRelatorio::Botoes(const char *nomeImprime, const QString &textoImprime, const char *nomeRetorna,
                              const QString &textoRetorna)
{
    m_imprime = Campos::Botao(this, nomeImprime, textoImprime);
    m_retorna = Campos::Botao(this, nomeRetorna, textoRetorna);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(m_imprime);
    botoes->addWidget(m_retorna);
    // Assumes the top layout is the QVBoxLayout made in the constructor.
    static_cast<QVBoxLayout *>(layout())->addLayout(botoes);
    // Enter prints from wherever the focus is, as the drawn default says.
    BotaoPadrao(m_imprime);
    // Imprime is virtual, so the click runs the form's version.
    connect(m_imprime, &QPushButton::clicked, this, [this] { Imprime(); });
    connect(m_retorna, &QPushButton::clicked, this, &QDialog::reject);
}
