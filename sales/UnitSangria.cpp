/*
 * Records a cash withdrawal (code "1") or reinforcement (code "2") for the open cash session and
 * prints a slip for it. GravaSangria parses the typed value and inserts one SANGRIA row. It
 * returns an empty string when stored, or else the message to show. LinhasSangria builds the slip
 * lines. TFormSangria reads the open session number when it is built and normalises the code when
 * that field is left. On Confirmar it stores the row first and only then fills impzorvi and sends
 * it to print, so a print failure leaves the stored row in place.
 */
#include "sales/UnitSangria.h"

#include "core/ConfigCupom.h"
#include "core/Conexao.h"
#include "core/EstadoCaixa.h"
#include "core/Gravacao.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString GravaSangria(QSqlDatabase &db, int caixa, const QString &valor, const QString &dc,
                     const QString &historico, double terminal)
{
    double v = 0;
    // The trimmed text must parse through LeValor. A value that does not parse stops here, before
    // any database call.
    if (!LeValor(valor.trimmed(), v))
        return QStringLiteral("    erro no preenchimento...   ");
    // The id comes from the SANGRIA generator inside the statement itself. The history is cut to
    // 25 characters. The terminal number is converted to a 64-bit integer, which drops any
    // fraction.
    const QString erro = ExecutaGravacao(db,
                                         QStringLiteral("INSERT INTO SANGRIA (ID, CAIXA, VALOR, DC, HISTORICO, TERMINAL) "
                                                        "VALUES (GEN_ID(SANGRIA, 1), ?, ?, ?, ?, ?)"),
                                         {caixa, v, dc, historico.left(25), qint64(terminal)});
    if (erro.isEmpty())
        return {};
    // The message names the movement by its code: "2" reads as a reinforcement, and any other code
    // as a withdrawal.
    return RecusaDoBanco(erro, dc == QLatin1String("2") ? QStringLiteral("o reforço não foi gravado")
                                                        : QStringLiteral("a sangria não foi gravada"));
}

QStringList LinhasSangria(const QString &dc, double valor, const QString &historico, const DadosEmpresa &empresa)
{
    // A rule of 33 equals signs, used twice to frame the value and the history.
    const QString igual(33, QLatin1Char('='));
    QStringList l;
    // The heading shows the withdrawal text only for "1" and the reinforcement text otherwise. The
    // company name is cut to 36 characters. The terminal number is formatted with "##0" and
    // right-aligned to width 3.
    l << (dc == QLatin1String("1") ? QStringLiteral("REGISTRO DE SANGRIA") : QStringLiteral("REGISTRO DE REFORCO"))
      << empresa.empresa.trimmed().left(36)
      << empresa.endereco.trimmed()
      << (empresa.cidade + QStringLiteral("  -  ") + empresa.estado).trimmed()
      << QStringLiteral("Term:") + AlinhaTextoDireita(FormataValor(QStringLiteral("##0"), Sessao.NumTerminal), 3)
      << TextoData(Relogio::Hoje()) + QStringLiteral(" - ") + TextoHora(Relogio::Hora())
      << igual
      << QStringLiteral(" Valor .:") + FormataValor(QStringLiteral("0.00"), valor)
      << QString()
      << QStringLiteral(" Historico.:") + historico
      << QString()
      << igual
      << QStringLiteral("Op.: ") + Sessao.NomeOperador;
    // Thirteen content lines plus these eight blank ones make the 21 lines of the slip.
    for (int i = 0; i < 8; ++i)
        l << QString();
    return l;
}

static QLineEdit *campo(QWidget *pai, const char *nome, const QString &texto = QString())
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

TFormSangria::TFormSangria(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormSangria"));
    setWindowTitle(QStringLiteral(".: Sangria / Reforço de Caixa :."));

    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    // With these defaults, value 0 and code "1", an untouched form describes a withdrawal of zero.
    Edit1 = campo(this, "Edit1", QStringLiteral("0"));
    Edit2 = campo(this, "Edit2", QStringLiteral("1"));
    Edit3 = campo(this, "Edit3");
    Edit3->setMaxLength(25);   // HISTORICO: the field takes what the row keeps
    BitBtn1 = new QPushButton(QStringLiteral("&Confirmar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Caixa Numero"), Label4);
    form->addRow(QStringLiteral("Valor"), Edit1);
    form->addRow(QStringLiteral("1-Sangria / 2-Reforço"), Edit2);
    form->addRow(QStringLiteral("Historico"), Edit3);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);

    Convencoes::VirgulaDecimal(Edit1);
    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn1);
    // Leaving the code field normalises it at once, so the operator sees the code that will be
    // stored.
    Convencoes::AoSair(Edit2, [this] { Edit2Exit(); });
    Campos::Maiusculas(Edit3);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSangria::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormSangria::BitBtn2Click);

    // Without a session, m_caixa stays 0 and the label shows 0.
    if (Logon)
        m_caixa = CaixaAberto(Logon->ConLocal);
    Label4->setText(QString::number(m_caixa));
}

void TFormSangria::Edit2Exit()
{
    const QString dc = Edit2->text().trimmed();
    // Only an exact "2" after trimming is kept. Empty text, "1", "3" or anything else becomes "1".
    Edit2->setText(dc == QLatin1String("2") ? dc : QStringLiteral("1"));
}

void TFormSangria::BitBtn1Click()
{
    // Normalising again here means the code is "1" or "2" even when the field never lost focus.
    // Both GravaSangria and LinhasSangria rely on that.
    Edit2Exit();
    const QString dc = Edit2->text();
    // The same upper-cased text goes to the row and to the slip, but only the row cuts it to 25
    // characters.
    const QString historico = Edit3->text().toUpper();
    // A movement that could not be stored stays on screen to be mended.
    const QString erro = Logon ? GravaSangria(Logon->Conecta, m_caixa, Edit1->text(), dc, historico,
                                              Sessao.NumTerminal)
                               : QStringLiteral("    erro no preenchimento...   ");
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        Edit1->setFocus();
        return;
    }

    const ConfigCupom config = ConfigCupom::Le();
    // The print buffer is reset and sized from the receipt configuration before any slip line is
    // added.
    impzorvi.Limpa();
    impzorvi.DefineTamanho(config.Fonte());
    // The value is parsed again from the same field that GravaSangria already accepted, so the
    // slip shows the stored amount with two decimals.
    for (const QString &l : LinhasSangria(dc, LeValor(Edit1->text().trimmed()), historico, EmpresaDaSessao()))
        impzorvi.Adiciona(l);
    // The row is stored either way; a printer that cannot be opened keeps the form open.
    if (EnviaImpressao(impzorvi, config, Variantes::Sangria, this))
        accept();
}

void TFormSangria::BitBtn2Click()
{
    reject();
}
