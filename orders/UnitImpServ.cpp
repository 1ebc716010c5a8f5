/*
 * Offers the open service orders in a grid, either by number or in the order the reading returns
 * them. The user picks a row, types a number or searches for one, then prints. lista reloads and
 * refilters the orders on every call and fills the grid, keeping m_abertas in row order so a row
 * index finds its order. BitBtn1Click builds the technician's text, asks PreparaImpressaoOrdem for
 * the page data with the "N. " prefix, shows a TFormImpOrd preview and then reloads the list.
 */
#include "orders/UnitImpServ.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "orders/UnitImpOrd.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TFormImpServ::TFormImpServ(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormImpServ"));
    setWindowTitle(QStringLiteral(".: Imprimir Ordem de Serviços :."));
    auto *ordem = new QGroupBox(QStringLiteral("| Ordem de Exibição |"), this);
    RadioGroup1 = Campos::Opcoes(ordem, {QStringLiteral("Ordenar por número ord serviço"),
                                         QStringLiteral("Ordenar por nome do cliente")});
    // Sorting by number is the starting choice, applied by the lista call at the end of the
    // constructor.
    RadioGroup1->button(0)->setChecked(true);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Ord Serv"), QStringLiteral("CLIENTE"), QStringLiteral("EQUIPAMENTO")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    Edit1 = Campos::Campo(this, "Edit1", 10);
    Edit1->setText(QStringLiteral("0"));
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&1-Imprimir"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&2-Retornar"));
    auto *numero = new QHBoxLayout;
    numero->addWidget(new QLabel(QStringLiteral("Número"), this));
    numero->addWidget(Edit1);
    numero->addWidget(SpeedButton1);
    numero->addWidget(BitBtn1);
    numero->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addWidget(ordem);
    l->addWidget(DBGrid1);
    l->addLayout(numero);
    // Changing the choice rereads the orders, not just the grid.
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] { lista(); });
    // Moving to a row, or a click on it (the current one too), puts its number in the box.
    const auto poeNumero = [this](int r) {
        // The range check guards the -1 row Qt reports when the grid loses its current cell.
        if (r >= 0 && r < m_abertas.size())
            Edit1->setText(QString::number(m_abertas.at(r).codigo));
    };
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, poeNumero);
    connect(DBGrid1, &QTableWidget::cellClicked, this, poeNumero);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormImpServ::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormImpServ::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    lista();
}

void TFormImpServ::lista()
{
    QList<OrdemBusca> todas;
    LeOrdensBusca(Logon->Conecta, todas);
    m_abertas = FiltraPorTipo(todas, TipoBuscaOrdem::EmAberto);
    // Only the number choice sorts; with the other choice the rows keep the order FiltraPorTipo
    // returns.
    if (RadioGroup1->checkedId() == 0)
        std::stable_sort(m_abertas.begin(), m_abertas.end(),
                         [](const OrdemBusca &a, const OrdemBusca &b) { return a.codigo < b.codigo; });
    // Blocks the grid's signals during the rebuild, so rows that change under the cursor do not
    // overwrite the number box.
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(m_abertas.size()));
    for (int r = 0; r < m_abertas.size(); ++r) {
        const OrdemBusca &o = m_abertas.at(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(o.codigo)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(o.cliente));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(o.equipamento));
    }
}

void TFormImpServ::SpeedButton1Click()
{
    QVariantMap volta;
    Formularios::Executa(QStringLiteral("TFormBuscaServ"), this, {}, &volta);
    if (volta.contains(QStringLiteral("codigo")))
        Edit1->setText(volta.value(QStringLiteral("codigo")).toString());
}

void TFormImpServ::BitBtn1Click()
{
    // Disabled while printing, so a second click cannot start another print during the preview.
    BitBtn1->setEnabled(false);
    int numero = 0;
    // Text that is not a number, or is negative, becomes 0, and 0 prints nothing.
    if (!LeInteiro(Edit1->text().trimmed(), numero) || numero < 0) {
        Edit1->setText(QStringLiteral("0"));
        numero = 0;
    }
    if (numero != 0) {
        DadosOrdem o;
        QString tecnico = QStringLiteral("Não Informado..");
        // The technician text is "Não Informado.." unless the order and a name are found. Then it
        // reads, for example, "0007 - " followed by the name for technician code " 7"; a code that
        // is not numeric shows as 0000.
        if (LeOrdem(Logon->Conecta, numero, o)) {
            const QString nome = NomeTecnico(Logon->Conecta, o.tecnico);
            if (!nome.isEmpty())
                tecnico = FormataNumeroDireita(QStringLiteral("0000"), 4, LeInteiroOu(o.tecnico.trimmed(), 0))
                          + QStringLiteral(" - ") + nome;
        }
        DadosImpressaoOrdem d;
        QString erro;
        // A false return with an empty erro means no order has the number; a non-empty erro is a
        // failed read.
        if (PreparaImpressaoOrdem(Logon->Conecta, numero, QStringLiteral("N. "), tecnico, d, &erro)) {
            TFormImpOrd impressao(d);
            impressao.Preview(this);
        } else if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
        } else {
            Mensagens::Aviso(QStringLiteral("|     Ordem de Serviço não localizada     |"), QString(), this);
        }
        // The list is reloaded after every print attempt.
        lista();
    }
    BitBtn1->setEnabled(true);
}
