/*
 * Shared helpers for the title forms' number field: a "..." button that runs the title search form
 * and copies the number it leaves in the session into the field, a prompt for a number no title
 * holds, and a routine that filters a dataset and opens it in a paged grid. The button reads
 * Sessao.DuplicataRetorno only after Executa returns a non-negative result, so the search form is
 * expected to set that value before it returns.
 */
#include "finance/BuscaTitulo.h"

#include "core/DataSet.h"
#include "core/Formularios.h"
#include "core/GradePaginada.h"
#include "core/Sessao.h"
#include "finance/Titulos.h"
#include "platform/Mensagens.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

QToolButton *BotaoBuscaTitulo(QWidget *pai, const char *nome, QLineEdit *campo)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(QStringLiteral("..."));
    // The registration is checked once, when the button is built, so a form registered later does
    // not enable an existing button.
    b->setEnabled(Formularios::Registrado(QStringLiteral("TFormBusDup")));
    // pai is the connection's context, so the handler stops with pai; campo is captured as a plain
    // pointer.
    QObject::connect(b, &QToolButton::clicked, pai, [pai, campo] {
        if (Formularios::Executa(QStringLiteral("TFormBusDup"), pai) < 0)
            return;
        campo->setText(Sessao.DuplicataRetorno);
        campo->setFocus();
    });
    return b;
}

bool CadastraTituloNovo(QWidget *pai, QLineEdit *numero, std::initializer_list<QLineEdit *> limpar, QWidget *proximo)
{
    if (Mensagens::Confirma(QStringLiteral("Dupolicata nao Localizada, Cadastra?"), QStringLiteral("Aviso"), pai,
                            Mensagens::Padrao::Nao)) {
        for (QLineEdit *e : limpar)
            e->clear();
        proximo->setFocus();
        return true;
    }
    numero->clear();
    numero->setFocus();
    return false;
}

void MostraTitulosAchados(QWidget *pai, TDataSet &achados, GradePaginada &modelo, QTableView *grade, int tipo,
                          int status, const QString &texto)
{
    TFilter filtro;
    // A false return leaves achados as it was, still open with its previous filter.
    if (!FiltroTitulos(tipo, status, texto, filtro)) {
        Mensagens::Aviso(QStringLiteral("|     Informar um dado valido...      |"), QString(), pai);
        return;
    }
    // The dataset is closed before the filter changes, so modelo.abre reads it again under the new
    // filter.
    achados.Close();
    achados.SetFilter(filtro);
    achados.SetFiltered(true);
    if (!modelo.abre(achados)) {
        Mensagens::Aviso(QStringLiteral("|     Informar um dado valido...      |"), QString(), pai);
        return;
    }
    // Column 0 is hidden again on every search, after the model has reopened.
    grade->setColumnHidden(0, true);
    if (modelo.rowCount() > 0)
        grade->selectRow(0);
    grade->setFocus();
}
