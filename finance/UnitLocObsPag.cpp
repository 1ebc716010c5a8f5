/*
 * Opens a dialog that filters payable titles by a word typed, in upper case, into Edit1. Filtrar
 * hands that text to BuscaObsPagar, which fills the ListaRegistros model. The table shows that
 * model read-only, with the columns DUPLICATA, OBS, VENCIMENTO and VALOR. Retorna closes the
 * dialog without handing anything back.
 */
#include "finance/UnitLocObsPag.h"

#include "core/Conexao.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "finance/TitulosPagar.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFormLocObsPag::TFormLocObsPag(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral(".: Localiza Titulo pelo campo Observação :."));
    Edit1 = Campos::Campo(this, "Edit1", 40);
    Campos::Maiusculas(Edit1);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Filtrar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Retorna"));
    // Neither button becomes the dialog's default. Enter in Edit1 only moves focus to Filtrar
    // through EnterAvanca, and Enter there then presses it.
    BitBtn1->setAutoDefault(false);
    BitBtn2->setAutoDefault(false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The grid only shows the titles; NoEditTriggers stops any cell from being edited.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPagar = new ListaRegistros(this);
    QPagar->defineColunas({{QStringLiteral("DUPLICATA"), QStringLiteral("DUPLICATA"), {}},
                           {QStringLiteral("OBS"), QStringLiteral("OBS"), {}},
                           {QStringLiteral("VENCIMENTO"), QStringLiteral("VENCIMENTO"), {}},
                           {QStringLiteral("VALOR"), QStringLiteral("VALOR"), {}}});
    DBGrid1->setModel(QPagar);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Campo de localização"), this));
    linha->addWidget(Edit1);
    linha->addWidget(BitBtn1);
    linha->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(linha);
    l->addWidget(DBGrid1);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormLocObsPag::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    Convencoes::EnterAvanca(Edit1, BitBtn1);
}

void TFormLocObsPag::BitBtn1Click()
{
    QString erro;
    // A failed read shows the database's reason, worded as the titles not having been read.
    if (!BuscaObsPagar(*QPagar, Logon->Conecta, Edit1->text(), &erro))
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("os títulos não foram lidos")), QString(), this);
}
