/*
 * Lists every kit from KITMASTER and hands back the code of the row under the cursor as "kit"
 * whenever the dialog closes. It closes by the button, a double click or any key that types a
 * character. The list is loaded once here, and the first row is selected so that closing at once
 * still returns a kit.
 */
#include "products/UnitVerKits.h"

#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TFormVerKits::TFormVerKits(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormVerKits"));
    setWindowTitle(QStringLiteral(".: Ver Kits / Composições:."));
    Kits = new ListaRegistros(this);
    Kits->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                         {QStringLiteral("NOME"), QStringLiteral("NOME")},
                         {QStringLiteral("VALOT"), QStringLiteral("Valor"),
                          [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); }}});
    DBGrid1 = Campos::Grade(this, "DBGrid1", Kits);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retorna"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1);
    v->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    DBGrid1->installEventFilter(this);
    QString erro;
    // A failed load shows the error and leaves the grid empty, so nothing is handed back on close.
    if (!Kits->carrega(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME, VALOT FROM KITMASTER ORDER BY CODIGO, ID"),
                      {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOT")}, {}, &erro))
        Mensagens::Erro(erro, QString(), this);
    if (Kits->quantidade() > 0)
        DBGrid1->setCurrentIndex(Kits->index(0, 0));
}

bool TFormVerKits::eventFilter(QObject *o, QEvent *e)
{
    // Only keys that produce text close the dialog; arrows and other navigation keys have empty
    // text and pass on to the grid.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(e)->text().isEmpty()) {
        accept();
        return true;
    }
    return Formulario::eventFilter(o, e);
}

void TFormVerKits::done(int r)
{
    // done runs for every way of closing, so the current row is returned even on "Retorna";
    // without a row nothing is handed back.
    const int linha = Campos::LinhaAtual(DBGrid1);
    if (linha >= 0)
        Devolve(QStringLiteral("kit"), Kits->valor(linha, QStringLiteral("CODIGO")).toString());
    Formulario::done(r);
}
