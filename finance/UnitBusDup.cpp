#include "finance/UnitBusDup.h"

#include "core/DataSet.h"
#include "core/GradePaginada.h"
#include "finance/BuscaTitulo.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "finance/Titulos.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QButtonGroup *grupo(const QString &titulo, const QStringList &itens, QWidget *pai, QGroupBox *&caixa)
{
    caixa = new QGroupBox(titulo, pai);
    auto *g = Campos::Opcoes(caixa, itens, Qt::Vertical);
    g->button(0)->setChecked(true);
    return g;
}
}

TFormBusDup::TFormBusDup(QWidget *parent)
    : Formulario(parent), m_titulos(Tabela ? &Tabela->TabRecArq : nullptr)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setWindowTitle(QStringLiteral("Localiza Duplicatas"));
    Edit1 = new QLineEdit(this);
    Edit1->setMaxLength(50);   // the longest column searched, NOME
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Campos::Maiusculas(Edit1);
    Convencoes::VirgulaDecimal(Edit1);
    QGroupBox *g1 = nullptr, *g2 = nullptr;
    RadioGroup1 = grupo(QStringLiteral("| Tipo de Filtro |"),
                        {QStringLiteral("0-Duplicata"), QStringLiteral("1-Cod. Cliente"), QStringLiteral("2-Nome do cliente")},
                        this, g1);
    RadioGroup2 = grupo(QStringLiteral("| Duplicata Status |"),
                        {QStringLiteral("0-Em Aberto"), QStringLiteral("1-Pagas"), QStringLiteral("2-Todas")}, this, g2);
    BitBtn1 = new QPushButton(QStringLiteral("Filtrar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_achados = new TDataSet(QStringLiteral("Achados"), this);
    m_achados->SetConnection(Logon->Conecta);
    m_achados->SetTableName(QStringLiteral("RECARQ"));
    m_achados->SetIndexFieldNames(QStringLiteral("EMISSAO"));
    m_modelo = new GradePaginada(this);
    m_modelo->defineCampos({QStringLiteral("ID"), QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                            QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    m_modelo->liga(DBGrid1);

    auto *topo = new QHBoxLayout;
    topo->addWidget(Edit1);
    topo->addWidget(g1);
    topo->addWidget(g2);
    topo->addWidget(BitBtn1);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid1);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormBusDup::BitBtn1Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &QDialog::accept);
    Campos::AoEnter(DBGrid1, [this] { accept(); });   // Enter in the grid closes the dialog
    Convencoes::EnterAvanca(Edit1, BitBtn1);
}

TFormBusDup::~TFormBusDup() = default;

void TFormBusDup::BitBtn1Click()
{
    MostraTitulosAchados(this, *m_achados, *m_modelo, DBGrid1, RadioGroup1->checkedId(), RadioGroup2->checkedId(),
                         Edit1->text());
}

void TFormBusDup::done(int r)
{
    const QModelIndex atual = DBGrid1->currentIndex();
    Sessao.DuplicataRetorno = atual.isValid() ? m_modelo->index(atual.row(), 1).data().toString() : QString();
    // The shared titles dataset is left on the title handed back.
    EstadoDataSet &fim = m_titulos.Final();
    fim = m_titulos.Inicial();
    if (atual.isValid()) {
        fim.ativo = true;
        if (r == QDialog::Accepted)
            fim.ordem = QStringLiteral("DUPLICATA");
        fim.campoLinha = QStringLiteral("ID");
        fim.linha = m_modelo->index(atual.row(), 0).data();
    }
    m_titulos.Restaura();
    Formulario::done(r);
}
