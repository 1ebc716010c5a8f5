/*
 * Same picker pattern for purchase orders. It reads COMPRAS with each supplier's name fetched by a
 * subquery, then shows code, date, supplier and notes. On every close it hands back the current
 * row's code as an int under "pedido". Typing a character or double clicking accepts, as the
 * button does.
 */
#include "products/UnitVerPedComp.h"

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

TFormVerPedComp::TFormVerPedComp(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormVerPedComp"));
    setWindowTitle(QStringLiteral(".: Ver pedidos pententes (Compras) :."));
    Pedidos = new ListaRegistros(this);
    // Keys are the column names the query returns; DATA goes through TextoData, and NOMEFORNE
    // shows under the heading NomeForne.
    Pedidos->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                            {QStringLiteral("DATA"), QStringLiteral("DATA"),
                             [](const QVariant &v) { return TextoData(v.toDate()); }},
                            {QStringLiteral("NOMEFORNE"), QStringLiteral("NomeForne")},
                            {QStringLiteral("OBS"), QStringLiteral("OBS")}});
    DBGrid1 = Campos::Grade(this, "DBGrid1", Pedidos);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1);
    v->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    DBGrid1->installEventFilter(this);

    // the name cut to the column's 30 characters (a cast would fail on a longer name)
    const QString sql = QStringLiteral("SELECT C.CODIGO, C.DATA, SUBSTRING((SELECT FIRST 1 F.NOME FROM FORNECEDOR F WHERE F.CODIGO = C.FORNE) "
                                       "FROM 1 FOR 30) AS NOMEFORNE, C.OBS FROM COMPRAS C ORDER BY C.CODIGO");
    QString erro;
    if (!Pedidos->carrega(Logon->Conecta, sql,
                          {QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("NOMEFORNE"), QStringLiteral("OBS")},
                          {}, &erro))
        Mensagens::Erro(erro, QString(), this);
    // Selecting the first row means closing straight away still returns an order.
    if (Pedidos->quantidade() > 0)
        DBGrid1->setCurrentIndex(Pedidos->index(0, 0));
}

bool TFormVerPedComp::eventFilter(QObject *o, QEvent *e)
{
    // Any key typed in the grid chooses the row under the cursor.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (!k->text().isEmpty()) {
            accept();
            return true;
        }
    }
    return Formulario::eventFilter(o, e);
}

void TFormVerPedComp::done(int r)
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // The code goes back as an int, where the kit picker returns text.
    if (linha >= 0)
        Devolve(QStringLiteral("pedido"), Pedidos->valor(linha, QStringLiteral("CODIGO")).toInt());
    Formulario::done(r);
}
