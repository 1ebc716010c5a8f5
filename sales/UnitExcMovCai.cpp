/*
 * Deletes a cash session for good. ExcluiMovimentoCaixa refuses session 0. When the terminal is
 * this station's, it notes the delete in the local database first. It then deletes the session's
 * rows from every table of TabelasDoCaixa in one transaction of the main database, and finishes
 * the note so that the local row goes too. The form rounds both typed numbers, calls the function
 * with the logon's two connections and the station's terminal number, and turns the outcome into a
 * message; Feita shows nothing.
 */
#include "sales/UnitExcMovCai.h"

#include "platform/Campos.h"
#include "core/ExclusaoCaixa.h"
#include "core/Gravacao.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/Transacao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

static const QString RecusaCaixaZero = QStringLiteral("|    Mov. de Caixa 0 não pode ser excluido    |");

QString ArredondaCampo(const QString &texto)
{
    double v = 0;
    // Text that LeValor cannot read becomes "0". A session typed as "abc" therefore reaches
    // ExcluiMovimentoCaixa as 0 and is refused as CaixaZero rather than failing later.
    if (!LeValor(texto.trimmed(), v))
        return QStringLiteral("0");
    return FormataValor(QStringLiteral("0"), v);
}

ResultadoExclusao ExcluiMovimentoCaixa(QSqlDatabase principal, QSqlDatabase local, int terminal, int caixa,
                                       int terminalEstacao)
{
    // desfecho starts as Falha, so every return below that only sets erro reports a failure.
    ResultadoExclusao r;
    // Session 0 is refused before either database is touched.
    if (caixa == 0) {
        r.desfecho = DesfechoExclusao::CaixaZero;
        return r;
    }
    // This station's own session: noted on its database first, so that a delete cut
    // between the two databases is finished by the next start.
    const bool daEstacao = terminal == terminalEstacao;
    if (daEstacao) {
        r.erro = AnotaExclusaoCaixa(local, terminal, caixa);
        if (!r.erro.isEmpty())
            return r;
    }
    {
        // The inner block ends t's scope before the failure handling and the completion of the
        // local note run.
        Transacao t(principal);
        // The loop stops at the first table whose delete fails, and erro keeps that table's text.
        for (const char *tabela : TabelasDoCaixa) {
            r.erro = ExecutaGravacao(principal,
                                     QStringLiteral("DELETE FROM %1 WHERE TERMINAL = ? AND CAIXA = ?").arg(QLatin1String(tabela)),
                                     {terminal, caixa});
            if (!r.erro.isEmpty())
                break;
        }
        // The commit is tried only when every delete ran; a failed commit's text becomes erro.
        if (r.erro.isEmpty() && !t.commit())
            r.erro = t.erro();
    }
    if (!r.erro.isEmpty()) {
        // A delete that failed there takes only the note; what the note's end cannot do
        // now, the next start does.
        if (daEstacao)
            TerminaExclusoesCaixa(principal, local);
        return r;
    }
    // With the main database's rows gone the note takes the session's row with it. The
    // delete is done whatever becomes of that: the next start finishes it.
    r.desfecho = DesfechoExclusao::Feita;
    if (daEstacao) {
        // A failure here does not undo the main database's commit: it is reported as
        // FeitaFaltaLocal, with the local database's text.
        r.erro = TerminaExclusoesCaixa(principal, local);
        if (!r.erro.isEmpty())
            r.desfecho = DesfechoExclusao::FeitaFaltaLocal;
    }
    return r;
}

QString AvisoExclusaoPendente(int terminal, int caixa)
{
    return QStringLiteral("|    O movimento do caixa %1 do terminal %2 foi excluído.    |\n"
                          "|    O registro deste caixa nesta estação será excluído na próxima vez que o programa for aberto.    |")
        .arg(caixa)
        .arg(terminal);
}

TFormExcMovCai::TFormExcMovCai(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormExcMovCai"));
    setWindowTitle(QStringLiteral(":: Excluir Mov Caixa ::"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setText(QStringLiteral("0"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringLiteral("Esse serviço exclui de forma permanente o \ncaixa, nao tendo como recuperar após o \n"
                                       "processamento."));
    Memo1->setFocusPolicy(Qt::NoFocus);
    Button1 = Campos::Botao(this, "Button1", QStringLiteral("Confirmar"));
    Retornar = Campos::Botao(this, "Retornar", QStringLiteral("Retornar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Mov, de Caixa N."), Edit1);
    campos->addRow(QStringLiteral("Terminal N."), Edit2);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Button1);
    botoes->addWidget(Retornar);
    auto *v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addWidget(Memo1);
    v->addLayout(botoes);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Button1);
    connect(Button1, &QPushButton::clicked, this, &TFormExcMovCai::Button1Click);
    connect(Retornar, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormExcMovCai::Button1Click()
{
    Edit1->setText(ArredondaCampo(Edit1->text()));
    Edit2->setText(ArredondaCampo(Edit2->text()));
    if (!Logon)
        return;
    // Edit2 holds the terminal and Edit1 the session, in the order of the parameters. Both were
    // rounded just above, so toInt reads a whole number.
    const ResultadoExclusao r = ExcluiMovimentoCaixa(Logon->Conecta, Logon->ConLocal, Edit2->text().toInt(),
                                                     Edit1->text().toInt(), int(Sessao.NumTerminal));
    if (r.desfecho == DesfechoExclusao::CaixaZero) {
        Mensagens::Aviso(RecusaCaixaZero, QString(), this);
        Edit1->setFocus();
    } else if (r.desfecho == DesfechoExclusao::Falha) {
        // Falha shows the database's text as an error. FeitaFaltaLocal shows only the
        // pending-delete notice, built from the same rounded fields.
        Mensagens::Erro(r.erro, QString(), this);
    } else if (r.desfecho == DesfechoExclusao::FeitaFaltaLocal) {
        Mensagens::Aviso(AvisoExclusaoPendente(Edit2->text().toInt(), Edit1->text().toInt()), QString(), this);
    }
}
