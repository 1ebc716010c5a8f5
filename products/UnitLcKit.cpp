/*
 * Lists every kit from KITMASTER by name and lets the user pick one, handing its code back through
 * Sessao.CodRetorno. The constructor loads the rows into Kits, shows them in DBGrid1 and wires the
 * name field to jump to the first matching kit, while mostraAtual keeps Label1 on the current row.
 * The code is written in two places: eventFilter on each key pressed in the grid, and done when
 * the dialog closes. So the value left behind is the row current at closing, whether the dialog
 * was accepted or rejected.
 */
#include "products/UnitLcKit.h"

#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

TFormLcKit::TFormLcKit(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormLcKit"));
    setWindowTitle(QStringLiteral("Localiza Produto pela Composição"));
    Edit1 = Campos::Campo(this, "Edit1", 30);
    Campos::Maiusculas(Edit1);
    Label1 = Campos::Negrito(this, QString(), "Label1");
    Kits = new ListaRegistros(this);
    // The VALOT column is shown under the title VALOR, formatted with two decimals.
    Kits->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                         {QStringLiteral("NOME"), QStringLiteral("NOME")},
                         {QStringLiteral("VALOT"), QStringLiteral("VALOR"),
                          [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); }}});
    DBGrid1 = Campos::Grade(this, "DBGrid1", Kits);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Edit1);
    v->addWidget(Label1);
    v->addWidget(DBGrid1);
    DBGrid1->installEventFilter(this);
    // Cleared first so that a lookup with no rows leaves no code from an earlier one, since done
    // only writes a code when a row is current.
    Sessao.CodRetorno.clear();
    QString erro;
    // A load failure is only reported; the dialog still opens.
    if (!Kits->carrega(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME, VALOT FROM KITMASTER ORDER BY NOME, CODIGO"),
                      {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOT")}, {}, &erro))
        Mensagens::Erro(erro, QString(), this);
    if (Kits->quantidade() > 0)
        DBGrid1->setCurrentIndex(Kits->index(0, 0));
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this]() { mostraAtual(); });
    // Matches case-insensitively on the start of NOME and stops at the first hit, which is the
    // first in the list's NOME order: typing "CA" lands on "CAIXA" before "CAMA". With no match
    // the current row stays as it is.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &texto) {
        const QString chave = texto.toUpper();
        for (int i = 0; i < Kits->quantidade(); ++i)
            if (Kits->valor(i, QStringLiteral("NOME")).toString().toUpper().startsWith(chave)) {
                DBGrid1->setCurrentIndex(Kits->index(i, 0));
                break;
            }
    });
    Campos::AoEnter(Edit1, [this]() { DBGrid1->setFocus(Qt::OtherFocusReason); });
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    mostraAtual();
}

void TFormLcKit::mostraAtual()
{
    const int l = Campos::LinhaAtual(DBGrid1);
    Label1->setText(l < 0 ? QString()
                          : Kits->valor(l, QStringLiteral("CODIGO")).toString() + QStringLiteral(" - ")
                                + Kits->valor(l, QStringLiteral("NOME")).toString());
}

bool TFormLcKit::eventFilter(QObject *o, QEvent *e)
{
    // The filter sees the key before the grid moves the row, so the code stored is that of the row
    // current before this key; done stores the final row again at closing.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const int l = Campos::LinhaAtual(DBGrid1);
        if (l >= 0)
            Sessao.CodRetorno = Kits->valor(l, QStringLiteral("CODIGO")).toString();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return Formulario::eventFilter(o, e);
}

void TFormLcKit::done(int r)
{
    const int l = Campos::LinhaAtual(DBGrid1);
    if (l >= 0)
        Sessao.CodRetorno = Kits->valor(l, QStringLiteral("CODIGO")).toString();
    Formulario::done(r);
}
