#include "finance/UnitBusDupX.h"

#include "core/DataSet.h"
#include "core/GradePaginada.h"
#include "finance/BuscaTitulo.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/Titulos.h"
#include "finance/TitulosPagar.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

static QButtonGroup *grupo(const QString &titulo, const QStringList &itens, QWidget *pai, QGroupBox *&caixa)
{
    caixa = new QGroupBox(titulo, pai);
    auto *g = Campos::Opcoes(caixa, itens, Qt::Vertical);
    g->button(0)->setChecked(true);
    return g;
}

TFormBusDupX::TFormBusDupX(QWidget *parent) : Formulario(parent)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setWindowTitle(QStringLiteral("Localiza Duplicatas"));
    Sessao.DuplicataRetorno.clear();
    Edit1 = Campos::Campo(this, "Edit1", 30);   // the longest column searched, NOME
    Campos::Maiusculas(Edit1);
    QGroupBox *g1 = nullptr, *g2 = nullptr;
    RadioGroup1 = grupo(QStringLiteral("| Tipo de Filtro |"),
                        {QStringLiteral("0-Duplicata"), QStringLiteral("1-Cod. Fornecedor"),
                         QStringLiteral("2-Nome do Fornecedor")},
                        this, g1);
    RadioGroup2 = grupo(QStringLiteral("| Duplicata Status |"),
                        {QStringLiteral("0-Em Aberto"), QStringLiteral("1-Pagas"), QStringLiteral("2-Todas")}, this, g2);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Filtrar"));
    BitBtn2->setAutoDefault(false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_achados = new TDataSet(QStringLiteral("Achados"), this);
    m_achados->SetConnection(Logon->Conecta);
    m_achados->SetTableName(QStringLiteral("PAGARQ"));
    m_achados->SetIndexFieldNames(QStringLiteral("EMISSAO"));
    m_modelo = new GradePaginada(this);
    m_modelo->defineCampos({QStringLiteral("ID"), QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                            QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    m_modelo->liga(DBGrid1);

    auto *topo = new QHBoxLayout;
    topo->addWidget(Edit1);
    topo->addWidget(g1);
    topo->addWidget(g2);
    topo->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid1);

    connect(BitBtn2, &QPushButton::clicked, this, &TFormBusDupX::BitBtn2Click);
    Campos::AoEnter(DBGrid1, [this] { accept(); });   // only Enter closes it, not a double click
    Convencoes::EnterAvanca(Edit1, BitBtn2);

    // It opens on the titles by issue date, before any filter.
    m_achados->SetFiltered(false);
    if (m_modelo->abre(*m_achados))
        DBGrid1->setColumnHidden(0, true);
}

void TFormBusDupX::BitBtn2Click()
{
    MostraTitulosAchados(this, *m_achados, *m_modelo, DBGrid1, RadioGroup1->checkedId(), RadioGroup2->checkedId(),
                         Edit1->text());
}

void TFormBusDupX::done(int r)
{
    const QModelIndex atual = DBGrid1->currentIndex();
    Sessao.DuplicataRetorno = atual.isValid() ? m_modelo->index(atual.row(), 1).data().toString() : QString();
    Formulario::done(r);
}
