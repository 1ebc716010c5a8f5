/*
 * Lists service orders so one can be picked. All orders are read once into m_todas when the dialog
 * opens, and each filter builds its list from that full set. mostra puts the filtered list in the
 * grid and in m_vistas, and done maps the grid's current row back through m_vistas to hand out its
 * order number. Filters do not stack: a status choice and the text filter each start again from
 * every order read.
 */
#include "orders/UnitBuscaSer.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "products/PainelLogo.h"

#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QGridLayout>
#include <QAbstractButton>
#include <QEvent>
#include <QVBoxLayout>

TFormBuscaServ::TFormBuscaServ(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormBuscaServ"));
    setWindowTitle(QStringLiteral(".: Localizar Serviços :."));
    // When the captions file is missing, the default captions are written before the filter
    // options below take their captions from LegendasEquipamento; a failed write is shown and the
    // dialog still opens.
    if (!QFile::exists(Pastas::ArquivoDados(QStringLiteral("Equipamento.ini"))))
        if (QString erro; !GravaLegendasEquipamento(LegendasPadrao(), &erro))
            Mensagens::Erro(erro, QString(), this);

    auto *tipo = new QGroupBox(QStringLiteral("Tipo de busca"), this);
    tipo->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = Campos::Opcoes(tipo, {QStringLiteral("em Aberto"), QStringLiteral("Concluido"), QStringLiteral("Todos")});
    // Shown chosen; no filter applies until an entry is clicked.
    RadioGroup1->button(0)->setChecked(true);
    auto *opcoes = new QGroupBox(QStringLiteral("Opções de filtros"), this);
    opcoes->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2 = Campos::Opcoes(opcoes, QStringList{QStringLiteral("Nome cliente"), QStringLiteral("Cod. cliente")}
                                             + LegendasEquipamento());
    // The filter options stand in four columns.
    delete opcoes->layout();
    auto *colunas = new QGridLayout(opcoes);
    const QList<QAbstractButton *> botoes = RadioGroup2->buttons();
    // Button i goes to row i / 4, column i % 4: the button at i = 5, for example, lands at row 1,
    // column 1.
    for (int i = 0; i < botoes.size(); ++i)
        colunas->addWidget(botoes.at(i), i / 4, i % 4);
    Edit1 = Campos::Campo(this, "Edit1", 40);
    Campos::Maiusculas(Edit1);
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("...")));   // filters the list
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));
    BotaoCancela(BitBtn1);
    DBGrid1 = new QTableWidget(0, 5, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Ord Serv"), QStringLiteral("CLIENTE"), QStringLiteral("ENTRADA"),
                                        QStringLiteral("RETIRADA"), QStringLiteral("STATUS")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();

    auto *texto = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Digite o texto para filtrar"), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    // A click on the label returns, as "Retornar" does.
    class Clique : public QObject {
    public:
        // The filter is owned by the label, so it is destroyed with it; returning false lets the
        // label still receive the release.
        Clique(QLabel *rotulo, QDialog *dono) : QObject(rotulo), m_dono(dono) {}
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::MouseButtonRelease)
                m_dono->accept();
            return false;
        }

    private:
        QDialog *m_dono;
    };
    rotulo->installEventFilter(new Clique(rotulo, this));
    texto->addWidget(rotulo);
    texto->addWidget(Edit1);
    texto->addWidget(SpeedButton1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(PainelLogo(this));
    l->addWidget(tipo);
    l->addWidget(opcoes);
    l->addLayout(texto);
    l->addWidget(DBGrid1);
    l->addWidget(BitBtn1);

    connect(RadioGroup1, &QButtonGroup::idClicked, this, &TFormBuscaServ::RadioGroup1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormBuscaServ::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in the grid closes the dialog too; every way out passes through done, which hands back
    // the current row's order.
    Campos::AoEnter(DBGrid1, [this] { accept(); });

    QString erro;
    // On a failed read the error is shown, and the grid shows whatever m_todas holds.
    if (!LeOrdensBusca(Logon->Conecta, m_todas, &erro))
        Mensagens::Erro(erro, QString(), this);
    mostra(m_todas);
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFormBuscaServ::mostra(const QList<OrdemBusca> &ordens)
{
    // m_vistas is kept row for row with the grid, because done reads the order number from it by
    // grid row.
    m_vistas = ordens;
    DBGrid1->setRowCount(int(ordens.size()));
    for (int r = 0; r < ordens.size(); ++r) {
        const OrdemBusca &o = ordens.at(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(o.codigo)));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(o.cliente));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(TextoData(o.entrada)));
        DBGrid1->setItem(r, 3, new QTableWidgetItem(TextoData(o.retirada)));
        DBGrid1->setItem(r, 4, new QTableWidgetItem(o.status));
    }
    // The first row is made current, so closing at once hands back the first order listed; an
    // empty list leaves no current row, and nothing is handed back.
    if (!ordens.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TFormBuscaServ::RadioGroup1Click(int opcao)
{
    // The id the group reports is cast straight to TipoBuscaOrdem, so the group's ids and that
    // enum's values must agree.
    mostra(FiltraPorTipo(m_todas, static_cast<TipoBuscaOrdem>(opcao)));
}

void TFormBuscaServ::SpeedButton1Click()
{
    const int opcao = RadioGroup2->checkedId();
    // With no option chosen, checkedId is -1: nothing is filtered and the grid stays as it is.
    if (opcao < 0)
        return;
    // The full set is filtered with the option's id and the typed text, not the rows now shown, so
    // a status filter shown before is dropped.
    mostra(FiltraPorTexto(m_todas, opcao, Edit1->text()));
}

void TFormBuscaServ::done(int resultado)
{
    const int r = DBGrid1->currentRow();
    // done runs for accept and reject alike, so an order is handed back on any close; the bounds
    // check covers no current row (-1) and an empty grid.
    if (r >= 0 && r < m_vistas.size())
        Devolve(QStringLiteral("codigo"), m_vistas.at(r).codigo);
    Formulario::done(resultado);
}
