/*
 * Lists the quotes from ListaOrcamentos in a grid, and lets the operator bill one by number or
 * delete the current one. Clicking or double-clicking a row copies its id into the number field.
 * Enter in that field, F7 or the billing button calls FaturaOrcamento with the connection and
 * Tabela->TabPedido. The dialog is accepted only when billing succeeds. Deleting asks first and
 * then reloads the grid. F3, F5 and F7 run the three buttons.
 */
#include "orders/UnitOrca.h"

#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "orders/GradeOrcamentos.h"
#include "orders/Orcamentos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormOrca::TFormOrca(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormOrca"));
    setWindowTitle(QStringLiteral("Arquivos de Orçamentos"));
    Label1 = new QLabel(QStringLiteral("Infome o Numero do Orçamento ou selecione na tela abaixo"), this);
    auto *rotulo = new QLabel(QStringLiteral("Orçamento N."), this);
    Edit4 = Campos::Campo(this, "Edit4", 10);
    DBGrid1 = GradeOrcamentos::CriaOrcamentos(this, "DBGrid1");
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("[F3]-Exc Orçamento"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("[F7]-Faturar Orçamento"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("[F5]-Retornar"));

    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    auto *numero = new QHBoxLayout;
    numero->addWidget(rotulo);
    numero->addWidget(Edit4);
    numero->addStretch();
    v->addLayout(numero);
    v->addWidget(DBGrid1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        botoes->addWidget(b);
    v->addLayout(botoes);
    resize(560, 420);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormOrca::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormOrca::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormOrca::BitBtn3Click);
    connect(DBGrid1, &QTableWidget::cellClicked, this, &TFormOrca::DBGrid1CellClick);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, &TFormOrca::DBGrid1CellClick);
    Campos::AoEnter(Edit4, [this] { BitBtn2Click(); });

    InstalaTeclas([this](QKeyEvent *k) {
        switch (k->key()) {
        case Qt::Key_F3: BitBtn1Click(); break;
        case Qt::Key_F5: BitBtn3Click(); break;
        case Qt::Key_F7: BitBtn2Click(); break;
        default: break;
        }
        return false;
    });
    // The field starts empty, so Enter before any row is picked does nothing; see BitBtn2Click.
    Edit4->clear();
    carrega();
}

void TFormOrca::carrega()
{
    QString erro;
    const QList<CabecalhoOrcamento> lista = ListaOrcamentos(Logon->Conecta, true, &erro);
    // Success is judged by erro being empty, not by the list: a read with no error and no quotes
    // shows an empty grid.
    if (erro.isEmpty())
        GradeOrcamentos::MostraOrcamentos(DBGrid1, lista);
    else
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("os orçamentos não foram lidos")), QString(), this);
}

void TFormOrca::DBGrid1CellClick()
{
    const int id = GradeOrcamentos::IdAtual(DBGrid1);
    // IdAtual gives 0 when no row is current, and the field then keeps what was typed.
    if (id != 0)
        Edit4->setText(QString::number(id));
}

void TFormOrca::BitBtn2Click()
{
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty())
        return;
    int numero = 0;
    // Text that is not an integer, such as "12a", is reported as not located without querying the
    // database.
    if (!LeInteiro(texto, numero)) {
        Mensagens::Aviso(QStringLiteral("  Pedido não Localizado...   "), QString(), this);
        return;
    }
    const ResultadoFaturamento r = FaturaOrcamento(Logon->Conecta, Tabela->TabPedido, numero);
    // A refusal keeps the dialog open, so another number can be tried.
    if (!r.faturou) {
        Mensagens::Aviso(RecusaDoBanco(r.erro, QStringLiteral("o orçamento não foi faturado")), QString(), this);
        return;
    }
    accept();
}

void TFormOrca::BitBtn1Click()
{
    // The id is taken before the question. With no current row (0) the question is still asked,
    // because Confirma runs first, but nothing is deleted.
    const int id = GradeOrcamentos::IdAtual(DBGrid1);
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Orcamento "), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)
        && id != 0)
        ExcluiOrcamento(Logon->Conecta, id);
    // The grid is reloaded after either answer.
    carrega();
}

void TFormOrca::BitBtn3Click()
{
    reject();
}
