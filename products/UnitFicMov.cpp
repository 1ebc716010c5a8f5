/*
 * Movement-card dialog: a product code whose name is looked up on leaving the field, a lookup
 * button and a period. Imprime checks both dates, then reads the card rows, the product name and
 * the ledger stock inside one Instantaneo. After that it previews TFormFicQui and keeps the dialog
 * open. nomeProduto serves the field exit, the lookup button and Imprime.
 */
#include "products/UnitFicMov.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/Produtos.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitFicQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The product's name; false when no product has the code or the read failed, which
// erro then says.
bool nomeProduto(const QString &codigo, QString &nome, QString &erro)
{
    // MIN(ID) picks the lowest-id row among products sharing the code, so one name comes back.
    Leitura q(Logon->Conecta, QStringLiteral("SELECT NOME FROM PRODUTOS WHERE ID = (SELECT MIN(ID) FROM PRODUTOS WHERE CODIGO = ?)"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        erro = q.erro();
        return false;
    }
    // No row returns false with erro left empty, which lets callers tell a missing product from a
    // failed read.
    if (!q.next())
        return false;
    nome = q.value(0).toString();
    return true;
}

}

TFormFicMov::TFormFicMov(QWidget *parent) : DialogoRelatorio(QStringLiteral("Ficha de Movimento"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormFicMov"));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Edit1->setToolTip(QStringLiteral("Codigo do Produto"));
    Campos::Maiusculas(Edit1);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Localizar"));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setToolTip(QStringLiteral("Nome do produto"));
    auto *codigo = new QHBoxLayout;
    codigo->addWidget(Edit1);
    codigo->addWidget(BitBtn1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo Produto"), codigo);
    form->addRow(QStringLiteral("Nome"), Edit2);
    Corpo()->addLayout(form);
    Periodo1 = Periodo(QStringLiteral("Periodo"));
    Periodo1.inicio->setToolTip(QStringLiteral("Periodo para filtro de data"));
    Periodo1.fim->setToolTip(QStringLiteral("Periodo para filtro de data"));
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Sair"));
    BitBtn2 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    BitBtn3->setToolTip(QStringLiteral("Retorna ao menu Principal"));
    // Enter jumps to the period start, and leaving the field runs Edit1Exit.
    Campos::AoEnter(Edit1, [this] { Periodo1.inicio->setFocus(Qt::TabFocusReason); });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormFicMov::BitBtn1Click);
}

void TFormFicMov::Edit1Exit()
{
    // Without a logon nothing is read or normalised.
    if (!Logon)
        return;
    Edit1->setText(NormalizaCodigo(Edit1->text()));
    // The print tip is refreshed before the empty check, so an empty code still updates it.
    BitBtn2->setToolTip(DicaImprimir());
    // An empty code triggers no lookup and no message.
    if (Edit1->text().isEmpty())
        return;
    QString nome, erro;
    if (nomeProduto(Edit1->text(), nome, erro)) {
        Edit2->setText(nome);
        return;
    }
    // A read that failed is not a product that does not exist.
    if (!erro.isEmpty())
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o produto não foi lido")), QString(), this);
    else
        Mensagens::Aviso(QStringLiteral("        Produto Nao Localizado          "), QString(), this);
    // After either message, focus returns to the code.
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormFicMov::BitBtn1Click()
{
    // After the lookup, the code is taken from Sessao.CodRetorno. An empty or unknown code, or a
    // failed read, leaves both fields unchanged without a message. Focus goes to the period start
    // in every case.
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    const QString codigo = Sessao.CodRetorno;
    QString nome, erro;
    if (!codigo.isEmpty() && Logon && nomeProduto(codigo, nome, erro)) {
        Edit1->setText(codigo);
        Edit2->setText(nome);
    }
    Periodo1.inicio->setFocus(Qt::OtherFocusReason);
}

void TFormFicMov::Imprime()
{
    if (!Logon)
        return;
    // Both dates are checked before any read. The first invalid one is named in the message and
    // focus goes to the period start.
    for (QLineEdit *campo : {Periodo1.inicio, Periodo1.fim})
        if (!Campos::LeData(campo).isValid()) {
            Mensagens::Erro(QStringLiteral("Erro em uma das datas") + MensagemDataInvalida(campo), QString(), this);
            Periodo1.inicio->setFocus(Qt::OtherFocusReason);
            return;
        }
    // The code is taken as typed; Edit1Exit normalises it when the field is left.
    const QString codigo = Edit1->text();
    FonteLinhas ficha;
    QString erro, nome;
    double estoque = 0;
    bool lida = false;
    {
        // The card's rows and the stock under them of one moment; no box and no preview
        // waits inside it.
        Instantaneo instante(Logon->Conecta);
        lida = LeFichaMovimento(Logon->Conecta, codigo, Campos::LeData(Periodo1.inicio), Campos::LeData(Periodo1.fim),
                                ficha, &erro);
        // A failed name read is discarded, leaving the header name empty. ProdutoLocalizado is
        // recorded only when the product exists.
        QString semNome;
        if (lida && nomeProduto(codigo, nome, semNome))
            Sessao.ProdutoLocalizado = codigo;
        if (lida)
            estoque = EstoqueAtualRazao(Logon->Conecta, codigo, Relogio::Hoje());
    }
    // The failure is reported only after the snapshot scope has closed.
    if (!lida) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormFicQui relatorio(ficha, QStringLiteral("PRODUTO  : ") + nome, estoque);
    relatorio.Preview(this);
}
