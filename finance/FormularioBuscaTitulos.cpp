/*
 * Provides a lookup dialog for titles in a given table. It opens on every row ordered by issue
 * date, and Filtrar re-reads the grid through MostraTitulosAchados using the chosen filter type,
 * the status and the typed text. A paged model shows ID, DUPLICATA, CODIGO, NOME, EMISSAO,
 * VENCIMENTO and VALOR, with the ID column hidden. Callers read the chosen row's ID with
 * RegistroAtual, or store its DUPLICATA in Sessao.DuplicataRetorno with DevolveAtual.
 */
#include "finance/FormularioBuscaTitulos.h"

#include "core/Conexao.h"
#include "core/DataSet.h"
#include "core/GradePaginada.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/BuscaTitulo.h"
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

namespace {

QButtonGroup *grupo(const QString &titulo, const QStringList &itens, QWidget *pai, QGroupBox *&caixa)
{
    caixa = new QGroupBox(titulo, pai);
    auto *g = Campos::Opcoes(caixa, itens, Qt::Vertical);
    // The first option starts checked, so a filter always runs with a filter type and a status
    // selected.
    g->button(0)->setChecked(true);
    return g;
}
}

FormularioBuscaTitulos::FormularioBuscaTitulos(QWidget *parent, const QString &tabela, const QStringList &tipos,
                                               int larguraTexto, const char *nomeFiltrar)
    : Formulario(parent)
{
    EscFecha();   // Esc closes the lookup as its close box does
    setWindowTitle(QStringLiteral("Localiza Duplicatas"));
    Edit1 = Campos::Campo(this, "Edit1", larguraTexto);
    Campos::Maiusculas(Edit1);
    QGroupBox *g1 = nullptr, *g2 = nullptr;
    RadioGroup1 = grupo(QStringLiteral("| Tipo de Filtro |"), tipos, this, g1);
    RadioGroup2 = grupo(QStringLiteral("| Duplicata Status |"),
                        {QStringLiteral("0-Em Aberto"), QStringLiteral("1-Pagas"), QStringLiteral("2-Todas")}, this, g2);
    Filtrar = Campos::Botao(this, nomeFiltrar, QStringLiteral("Filtrar"));
    // With auto-default off, Enter in the text field is not taken as a click. The EnterAvanca link
    // moves focus to the button instead.
    Filtrar->setAutoDefault(false);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_achados = new TDataSet(QStringLiteral("Achados"), this);
    m_achados->SetConnection(Logon->Conecta);
    m_achados->SetTableName(tabela);
    // This index on EMISSAO gives the initial issue-date order.
    m_achados->SetIndexFieldNames(QStringLiteral("EMISSAO"));
    m_modelo = new GradePaginada(this);
    m_modelo->defineCampos({QStringLiteral("ID"), QStringLiteral("DUPLICATA"), QStringLiteral("CODIGO"), QStringLiteral("NOME"),
                            QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("VALOR")});
    m_modelo->liga(DBGrid1);

    auto *topo = new QHBoxLayout;
    topo->addWidget(Edit1);
    topo->addWidget(g1);
    topo->addWidget(g2);
    topo->addWidget(Filtrar);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(DBGrid1);

    connect(Filtrar, &QPushButton::clicked, this, &FormularioBuscaTitulos::FiltrarClick);
    Campos::AoEnter(DBGrid1, [this] { accept(); });   // Enter in the grid closes the dialog
    Convencoes::EnterAvanca(Edit1, Filtrar);

    // It opens on the titles by issue date, before any filter, the first one current,
    // so closing it at once hands that title back.
    m_achados->SetFiltered(false);
    QString erro;
    if (m_modelo->abre(*m_achados, &erro)) {
        // Column 0 is ID, which is hidden but still read by RegistroAtual.
        DBGrid1->setColumnHidden(0, true);
        if (m_modelo->rowCount() > 0)
            DBGrid1->selectRow(0);
    } else if (!erro.isEmpty()) {
        // An empty grid that could not be read is told as such, not shown as no titles.
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("os títulos não foram lidos")), QString(), this);
    }
}

QVariant FormularioBuscaTitulos::RegistroAtual() const
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // With no current row, the result is a null QVariant.
    return atual.isValid() ? m_modelo->index(atual.row(), 0).data() : QVariant();
}

void FormularioBuscaTitulos::FiltrarClick()
{
    // The checked ids of both groups are passed as they are, along with the unaltered text from
    // the field. MostraTitulosAchados reloads the model and grid.
    MostraTitulosAchados(this, *m_achados, *m_modelo, DBGrid1, RadioGroup1->checkedId(), RadioGroup2->checkedId(),
                         Edit1->text());
}

QModelIndex FormularioBuscaTitulos::DevolveAtual()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // Column 1 is DUPLICATA. With no current row, the session value is cleared to an empty string
    // rather than keeping an earlier value.
    Sessao.DuplicataRetorno = atual.isValid() ? m_modelo->index(atual.row(), 1).data().toString() : QString();
    return atual;
}
