/*
 * Keeps the expenses of one cash session on this terminal in the shared TabDespesas dataset,
 * filtered on the session found open at construction and on the terminal number. The table widget
 * is a copy of the filtered rows that MostraGrade rebuilds after each change. Each grid row
 * carries its ID, so a click can move the dataset cursor to it, and the two edits mirror the
 * current row through MostraAtual. Novo and Alterar put the dataset in insert or edit and enable
 * the edits, and Posta writes the edits back and posts. Retornar posts what is pending and deletes
 * rows left without a value before closing.
 */
#include "sales/UnitDesp.h"
#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/EstadoCaixa.h"

#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "sales/UnitRecQui.h"
#include "sales/UnitSangria.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

static const QString ErroPreenchimento = QStringLiteral("    erro no preenchimento...   ");

// Returns true when nothing needed writing or every write worked, which includes an empty dataset.
// A row still in insert or edit is posted first, so its value is judged as stored.
bool LimpaDespesasVazias(TDataSet &despesas, QString *erro)
{
    if (despesas.State() == dsInsert || despesas.State() == dsEdit) {
        if (!despesas.Post()) {
            if (erro)
                *erro = despesas.LastError();
            return false;
        }
    }
    // IDs are gathered in a first pass, and each row is found again before its delete, so deleting
    // never disturbs the cursor the scan walks. A row that is no longer found is skipped. Only a
    // failed search or a failed delete stops the cleanup.
    QList<qint64> vazias;
    for (despesas.First(); !despesas.IsEmpty() && !despesas.Eof(); despesas.Next()) {
        const TField &v = despesas.FieldByName(QStringLiteral("VALOR"));
        if (v.IsNull() || v.AsFloat() == 0)
            vazias << despesas.FieldByName(QStringLiteral("ID")).AsLargeInt();
    }
    for (qint64 id : vazias) {
        const Lido lido = despesas.Localiza(QStringLiteral("ID"), id);
        if (lido == Lido::Falhou || (lido == Lido::Achou && !despesas.Delete())) {
            if (erro)
                *erro = despesas.LastError();
            return false;
        }
    }
    return true;
}

// m_despesas is handed the shared TabDespesas before the constructor changes its index and filter
// below. Without Tabela it gets null, and the form stays without data.
TFormDesp::TFormDesp(QWidget *parent)
    : Formulario(parent), m_despesas(Tabela ? &Tabela->TabDespesas : nullptr)
{
    setObjectName(QStringLiteral("TFormDesp"));
    setWindowTitle(QStringLiteral("Despesas Diarias"));

    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("VALOR")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    DBEdit1->setMaxLength(40);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    Edit1 = new QLineEdit(TextoData(Relogio::Hoje()), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Novo"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Alterar"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Confirme"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&Excluir"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("Imprimir\nRecibo"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&Retornar"));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Historico"), DBEdit1);
    campos->addRow(QStringLiteral("Valor"), DBEdit2);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addWidget(DBGrid1);
    v->addLayout(campos);
    v->addLayout(botoes);

    Convencoes::VirgulaDecimal(DBEdit2);
    Convencoes::EnterAvanca(DBEdit1, DBEdit2);
    Campos::Maiusculas(DBEdit1);
    // Enter in the value posts the row and moves to Confirme only when that worked. On failure,
    // Posta has already put the focus back on the value.
    connect(DBEdit2, &QLineEdit::returnPressed, this, [this] {
        if (Posta())
            BitBtn3->setFocus();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDesp::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDesp::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormDesp::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormDesp::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormDesp::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormDesp::BitBtn6Click);
    // linha is the new current row. Nothing happens while MostraGrade refills the grid, or while a
    // row is being entered or changed, so a click cannot move the cursor off unposted edits.
    // Otherwise the ID stored in column 0 moves the dataset to that expense.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (m_mostrando || !m_ds || linha < 0 || m_ds->State() != dsBrowse)
            return;
        if (m_ds->Localiza(QStringLiteral("ID"), DBGrid1->item(linha, 0)->data(Qt::UserRole)) == Lido::Falhou)
            // The row clicked is not the one a change or a delete would act on: said, not hidden.
            Mensagens::Erro(RecusaDoBanco(m_ds->LastError(), QStringLiteral("a despesa não foi lida")), QString(), this);
        MostraAtual();
    });

    // The edits stay locked until Novo or Alterar unlocks them.
    Habilita(false);
    // The fields wait for "&Novo": the form opens on it, so that Enter starts an expense.
    BitBtn1->setFocus();
    // Without Logon, m_caixa stays 0, and the filter below asks for session 0.
    if (Logon)
        m_caixa = CaixaAberto(Logon->ConLocal);
    if (Tabela) {
        m_ds = &Tabela->TabDespesas;
        // The dataset is closed before its index and filter change and then reopened, so only rows
        // of this session and terminal are seen. If opening fails, the error is shown and
        // MostraGrade returns without filling the grid.
        m_ds->Close();
        m_ds->SetIndexFieldNames(QStringLiteral("CAIXA"));
        m_ds->SetFilter(TFilter()
                            .Add(QStringLiteral("CAIXA"), TFilterOp::Equal, m_caixa)
                            .Add(QStringLiteral("TERMINAL"), TFilterOp::Equal, qint64(Sessao.NumTerminal)));
        m_ds->SetFiltered(true);
        if (!m_ds->Open())
            Mensagens::Erro(m_ds->LastError(), QString(), this);
        MostraGrade();
    }
}

void TFormDesp::Habilita(bool sim)
{
    DBEdit1->setEnabled(sim);
    DBEdit2->setEnabled(sim);
}

// Rebuilds the grid and then restores the position. The walk leaves the cursor at the end, so the
// ID that was current before is located again, or the first row is taken when there was none. The
// matching grid row is selected: row 0 when that ID was not among the rows, and no row (-1) when
// the grid is empty.
void TFormDesp::MostraGrade()
{
    if (!m_ds || !m_ds->Active())
        return;
    // m_mostrando stops the currentCellChanged handler from moving the cursor while rows are
    // inserted and selected.
    m_mostrando = true;
    const QVariant atual = m_ds->IsEmpty() ? QVariant() : m_ds->FieldByName(QStringLiteral("ID")).Value();
    DBGrid1->setRowCount(0);
    int linhaAtual = -1;
    for (m_ds->First(); !m_ds->IsEmpty() && !m_ds->Eof(); m_ds->Next()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto *data = new QTableWidgetItem(m_ds->FieldByName(QStringLiteral("DATA")).DisplayText());
        const QVariant id = m_ds->FieldByName(QStringLiteral("ID")).Value();
        data->setData(Qt::UserRole, id);
        DBGrid1->setItem(r, 0, data);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m_ds->FieldByName(QStringLiteral("HISTORICO")).AsString()));
        const TField &valor = m_ds->FieldByName(QStringLiteral("VALOR"));
        // An empty VALOR shows as a blank cell, and any other value uses the 0.00 pattern, as the
        // edit does in MostraAtual.
        DBGrid1->setItem(r, 2, new QTableWidgetItem(valor.IsNull() ? QString()
                                                                   : FormataValor(QStringLiteral("0.00"), valor.AsFloat())));
        if (id == atual)
            linhaAtual = r;
    }
    if (atual.isValid())
        m_ds->Locate(QStringLiteral("ID"), atual);
    else
        m_ds->First();
    if (linhaAtual < 0 && DBGrid1->rowCount() > 0)
        linhaAtual = 0;
    DBGrid1->setCurrentCell(linhaAtual, 0);
    m_mostrando = false;
    MostraAtual();
}

// Copies the current row into the edits, or empties them when there is no dataset or no row.
void TFormDesp::MostraAtual()
{
    if (!m_ds || m_ds->IsEmpty()) {
        DBEdit1->clear();
        DBEdit2->clear();
        return;
    }
    DBEdit1->setText(m_ds->FieldByName(QStringLiteral("HISTORICO")).AsString());
    const TField &valor = m_ds->FieldByName(QStringLiteral("VALOR"));
    DBEdit2->setText(valor.IsNull() ? QString() : FormataValor(QStringLiteral("0.00"), valor.AsFloat()));
}

// Writes the two fields into the row being entered or changed and posts it. An
// expense that cannot be stored is shown and stays on screen to be mended.
bool TFormDesp::Posta()
{
    // Returns true when nothing is pending, so the Enter handler, Novo, Confirme and Retornar can
    // all call it first without checking the state themselves.
    if (!m_ds || (m_ds->State() != dsInsert && m_ds->State() != dsEdit))
        return true;
    double valor = 0;
    // If LeValor cannot read the value, the row stays in insert or edit and nothing is written.
    if (!LeValor(DBEdit2->text().trimmed(), valor)) {
        Mensagens::Erro(ErroPreenchimento, QString(), this);
        DBEdit2->setFocus();
        return false;
    }
    // The history is stored uppercased, whatever casing the edit holds.
    m_ds->FieldByName(QStringLiteral("HISTORICO")).SetAsString(DBEdit1->text().toUpper());
    m_ds->FieldByName(QStringLiteral("VALOR")).SetValue(valor);
    if (!m_ds->Post()) {
        // The database's refusal is told as what it is, not as the cashier's typing.
        Mensagens::Erro(RecusaDoBanco(m_ds->LastError(), QStringLiteral("a despesa não foi gravada")), QString(), this);
        DBEdit2->setFocus();
        return false;
    }
    // After a post, the edits are locked again and the grid is rebuilt, so the stored row appears
    // and stays current.
    Habilita(false);
    MostraGrade();
    return true;
}

void TFormDesp::BitBtn1Click()
{
    // A pending row is posted before a new one starts. If it cannot be posted, no new row is
    // begun.
    if (!m_ds || !Posta())
        return;
    if (!m_ds->Insert()) {
        Mensagens::Erro(m_ds->LastError(), QString(), this);
        return;
    }
    // DATA, CAIXA and TERMINAL are set here rather than typed, so the new row matches the filter
    // the form opened with.
    m_ds->FieldByName(QStringLiteral("DATA")).SetValue(Relogio::Hoje());
    m_ds->FieldByName(QStringLiteral("CAIXA")).SetValue(m_caixa);
    m_ds->FieldByName(QStringLiteral("TERMINAL")).SetValue(qint64(Sessao.NumTerminal));
    DBEdit1->clear();
    DBEdit2->clear();
    Habilita(true);
    DBEdit1->setFocus();
}

void TFormDesp::BitBtn2Click()
{
    // Changing works only on an existing row while browsing, so a second click during an edit does
    // nothing.
    if (!m_ds || m_ds->IsEmpty() || m_ds->State() != dsBrowse)
        return;
    if (!m_ds->Edit()) {
        Mensagens::Erro(m_ds->LastError(), QString(), this);
        return;
    }
    MostraAtual();
    Habilita(true);
    DBEdit1->setFocus();
}

void TFormDesp::BitBtn3Click()
{
    if (!Posta())
        return;
    Habilita(false);
    BitBtn1->setFocus();
}

void TFormDesp::BitBtn4Click()
{
    if (!m_ds || m_ds->IsEmpty())
        return;
    // During insert or edit, Excluir discards the pending row instead of deleting anything stored.
    if (m_ds->State() == dsInsert || m_ds->State() == dsEdit) {
        m_ds->Cancel();
        Habilita(false);
        MostraGrade();
        return;
    }
    // A failed delete is reported, and the grid is rebuilt in either case.
    if (!m_ds->Delete())
        Mensagens::Erro(m_ds->LastError(), QString(), this);
    MostraGrade();
}

void TFormDesp::BitBtn5Click()
{
    // The receipt uses the stored values of the current dataset row. With no row, it carries the
    // session and today's date with an empty history and 0 as value.
    TFormRecQui recibo;
    recibo.QRLabelCaixa->texto = QString::number(m_caixa);
    recibo.QRLabelData->texto = TextoData(Relogio::Hoje());
    double valor = 0;
    if (m_ds && !m_ds->IsEmpty()) {
        recibo.QRLabelHistorico->texto = m_ds->FieldByName(QStringLiteral("HISTORICO")).AsString();
        valor = m_ds->FieldByName(QStringLiteral("VALOR")).AsFloat();
    }
    // The value is formatted with 0.00 and padded to the right in 12 characters.
    recibo.QRLabelValor->texto = FormataNumeroDireita(QStringLiteral("0.00"), 12, valor);
    recibo.Preview(this);
}

void TFormDesp::BitBtn6Click()
{
    // With no active dataset, the dialog closes at once. Otherwise, a row that cannot be posted or
    // a cleanup that fails keeps the dialog open, with the message shown.
    if (m_ds && m_ds->Active()) {
        if (!Posta())
            return;
        QString erro;
        // Rows stored with value 0 or empty are removed on the way out, so an expense that was
        // started and left blank does not remain.
        if (!LimpaDespesasVazias(*m_ds, &erro)) {
            Mensagens::Erro(erro, QString(), this);
            return;
        }
    }
    accept();
}
