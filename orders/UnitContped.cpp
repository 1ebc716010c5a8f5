/*
 * Hub for the quote functions. Each button, or its function key, either opens a form by class name
 * through Formularios::Executa or shows the quote list, and the key handler is installed again
 * after each one returns. Billing and F8 close the hub; new and changed quotes come back to it.
 */
#include "orders/UnitContped.h"

#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "orders/UnitListOrc.h"
#include "platform/Mensagens.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TFormContped::TFormContped(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormContped"));
    setWindowTitle(QStringLiteral(".: Controle de Pedido/Orçamento :."));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("[F3] - Programar Pedido / Orçamento "));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("[F7] - Altera/Consultar Pedido / Orçamento "));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("[F5] - Faturar Pedido programado / Orçamento "));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("[F8] - Relação Orcamento/pedidos"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("[F8] Retornar"));
    auto *v = new QVBoxLayout(this);
    for (QPushButton *b : {BitBtn1, BitBtn4, BitBtn2, BitBtn5, BitBtn3})
        v->addWidget(b);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormContped::BitBtn1Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormContped::BitBtn4Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormContped::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormContped::BitBtn5Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormContped::BitBtn3Click);

    InstalaTeclas([this](QKeyEvent *k) {
        switch (k->key()) {
        case Qt::Key_F3: BitBtn1Click(); break;
        case Qt::Key_F5: BitBtn2Click(); break;
        case Qt::Key_F7: BitBtn4Click(); break;
        case Qt::Key_F8:
            // The list first, then the hub closes.
            BitBtn5Click();
            BitBtn3Click();
            break;
        default: break;
        }
        return false;
    });
}

void TFormContped::executa(const QString &classe)
{
    Formularios::Executa(classe, this);
    // The keys are installed again, with no handler passed, once the child form returns, as
    // BitBtn5Click also does after the list.
    InstalaTeclas();
}

void TFormContped::BitBtn1Click() { executa(QStringLiteral("TFormOrcamento")); }

void TFormContped::BitBtn4Click() { executa(QStringLiteral("TFormAltOrcamento")); }

void TFormContped::BitBtn2Click()
{
    executa(QStringLiteral("TFormOrca"));
    // Only billing closes the hub, as accepted, once the billing form returns.
    accept();
}

void TFormContped::BitBtn5Click()
{
    TFormListOrc lista(this);
    const QString erro = lista.Carrega(Logon->Conecta);
    // The list is previewed only when it loaded; a refusal is shown through RecusaDoBanco, with
    // the note that the quote list was not read.
    if (erro.isEmpty())
        lista.Preview();
    else
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("a relação de orçamentos não foi lida")), QString(), this);
    InstalaTeclas();
}

void TFormContped::BitBtn3Click() { reject(); }
