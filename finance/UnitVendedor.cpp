/*
 * Maintains the employee register: the whole list is read into TabVendedor, shown in a grid, and
 * the current row (m_atual) is copied into edit fields. Digitados tracks which data fields were
 * typed over, and PostaEdicao writes those whenever the grid moves to another row, a new code is
 * looked up, or Confirmar is pressed. m_mostrando marks updates the code makes itself, so the
 * grid's row-change handlers ignore them. Leaving the code box drives the lookup: a listed code
 * moves to its row, an unknown one offers to register it, an empty one closes the form. The shared
 * dataset taken at construction is handed back in done.
 */
#include "finance/UnitVendedor.h"

#include "core/Login.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

// Codes are shown zero-padded to six digits, e.g. 42 as "000042".
static QString seisDigitos(int codigo) { return FormataValor(QStringLiteral("000000"), codigo); }

TFormVendedor::TFormVendedor(QWidget *parent) : Formulario(parent)
{
    // The shared vendor dataset is registered with m_tabelas and closed while this form works on
    // its own list; done calls Restaura on it.
    if (Tabela)
        m_tabelas.Guarda(&Tabela->TabVendedor).Fecha();
    setWindowTitle(QStringLiteral(".:  Cadastro de Funcionario / Vendedores :."));
    // The order matters: the layout and connections need the widgets, and FormCreate needs
    // m_campos filled for Digitados before it loads the data.
    CriaCampos();
    MontaLayout();
    LigaEventos();
    FormCreate();
}

void TFormVendedor::CriaCampos()
{
    // Each data field is also collected into m_campos, the set Digitados watches; Edit1 is made
    // separately so typing a code never counts as an edit to post.
    auto campo = [this](int largura) {
        auto *e = new QLineEdit(this);
        e->setMaxLength(largura);
        m_campos << e;
        return e;
    };
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Campos::Maiusculas(Edit1);
    DBEdit3 = campo(30);
    DBEdit3->setObjectName(QStringLiteral("DBEdit3"));
    DBEdit4 = campo(30);
    DBEdit4->setObjectName(QStringLiteral("DBEdit4"));
    DBEdit5 = campo(20);
    DBEdit5->setObjectName(QStringLiteral("DBEdit5"));
    DBEdit6 = campo(2);
    DBEdit6->setObjectName(QStringLiteral("DBEdit6"));
    DBEdit7 = campo(10);
    DBEdit7->setObjectName(QStringLiteral("DBEdit7"));
    DBEdit8 = campo(20);
    DBEdit8->setObjectName(QStringLiteral("DBEdit8"));
    DBEdit9 = campo(20);
    DBEdit9->setObjectName(QStringLiteral("DBEdit9"));
    DBEdit1 = campo(14);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QString()));
    SpeedButton2 = Campos::SemFoco(Campos::Botao(this, "SpeedButton2", QString()));
    SpeedButton3 = Campos::SemFoco(Campos::Botao(this, "SpeedButton3", QString()));
    SpeedButton7 = Campos::SemFoco(Campos::Botao(this, "SpeedButton7", QString()));
    SpeedButton11 = Campos::SemFoco(Campos::Botao(this, "SpeedButton11", QStringLiteral("|<")));
    SpeedButton10 = Campos::SemFoco(Campos::Botao(this, "SpeedButton10", QStringLiteral("<")));
    SpeedButton9 = Campos::SemFoco(Campos::Botao(this, "SpeedButton9", QStringLiteral(">")));
    SpeedButton4 = Campos::SemFoco(Campos::Botao(this, "SpeedButton4", QStringLiteral(">|")));
    SpeedButton8 = Campos::SemFoco(Campos::Botao(this, "SpeedButton8", QString()));
    // Four columns; after a successful post only columns 1 to 3 are rewritten, since the code is
    // never edited in place.
    DBGrid1 = new QTableWidget(0, 4, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CIDADE"),
                                        QStringLiteral("ESTADO")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
}

void TFormVendedor::MontaLayout()
{
    auto *quadro = new QGroupBox(QStringLiteral("| Funcionarios |"), this);
    auto *f = new QFormLayout(quadro);
    f->addRow(QStringLiteral("Codigo"), Edit1);
    f->addRow(QStringLiteral("Cliente"), DBEdit3);
    f->addRow(QStringLiteral("Endereço"), DBEdit4);
    f->addRow(QStringLiteral("Cidade"), DBEdit5);
    f->addRow(QStringLiteral("Estado"), DBEdit6);
    f->addRow(QStringLiteral("CEP"), DBEdit7);
    f->addRow(QStringLiteral("CPF"), DBEdit8);
    f->addRow(QStringLiteral("RG"), DBEdit9);
    f->addRow(QStringLiteral("Telefone"), DBEdit1);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton11, SpeedButton10, SpeedButton9,
                           SpeedButton4, SpeedButton8, SpeedButton7})
        nav->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(nav);
    l->addWidget(quadro);
    l->addWidget(DBGrid1);
}

void TFormVendedor::LigaEventos()
{
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormVendedor::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormVendedor::SpeedButton2Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormVendedor::SpeedButton3Click);
    connect(SpeedButton8, &QPushButton::clicked, this, &TFormVendedor::SpeedButton8Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::reject);
    // The first, previous, next and last buttons get the current row, the row count and Posiciona
    // as the move step.
    Campos::Navegacao(SpeedButton11, SpeedButton10, SpeedButton9, SpeedButton4, [this] { return m_atual; },
                      [this] { return int(TabVendedor.size()); }, [this](int linha) { Posiciona(linha); });
    // The form follows the grid's cursor; moving to another row posts the one being
    // edited, as a bound dataset does, and a refused post keeps the grid where it was.
    Campos::LinhaSegue(DBGrid1, [this](int) { return m_mostrando || PostaEdicao(); }, [this](int linha) {
        // A negative row comes when the grid has no current cell; the fields keep what they show.
        if (m_mostrando || linha < 0)
            return;
        m_atual = linha;
        MostraAtual();
    });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    EscolhePeloCodigo(Edit1);   // its leave step looks the employee up
    Convencoes::EnterAvanca(Edit1, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, DBEdit4);
    Convencoes::EnterAvanca(DBEdit4, DBEdit5);
    Convencoes::EnterAvanca(DBEdit5, DBEdit6);
    Convencoes::EnterAvanca(DBEdit6, DBEdit7);
    Convencoes::EnterAvanca(DBEdit7, DBEdit8);
    Convencoes::EnterAvanca(DBEdit8, DBEdit9);
    Convencoes::EnterAvanca(DBEdit9, DBEdit1);
    // Enter in the last field confirms, as pressing SpeedButton8 does.
    connect(DBEdit1, &QLineEdit::returnPressed, this, &TFormVendedor::SpeedButton8Click);
}

void TFormVendedor::FormCreate()
{
    // Digitados must exist before Recarrega, because MostraAtual calls its Limpa.
    m_digitados = new Digitados(this, m_campos);
    SpeedButton1->setText(QStringLiteral("&Novo"));
    SpeedButton2->setText(QStringLiteral("&Alterar"));
    SpeedButton3->setText(QStringLiteral("&Excluir"));
    SpeedButton7->setText(QStringLiteral("&Retornar"));
    SpeedButton8->setText(QStringLiteral("&Confirmar\nCadastro\nAlteração"));
    // ID 0 matches no row unless one has that ID, so the form opens on the first row, or on none
    // when the list is empty.
    Recarrega(0);
}

// Rebuilds the list and grid from the table and lands on the row whose ID is id, else the first
// row, else -1 for an empty list. A read error is shown and the form carries on with whatever list
// came back.
void TFormVendedor::Recarrega(int id)
{
    QString erro;
    TabVendedor = ListaVendedores(Logon->Conecta, &erro);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    // Filling the grid moves its current cell; m_mostrando keeps those moves from posting or
    // reshowing.
    m_mostrando = true;
    DBGrid1->setRowCount(int(TabVendedor.size()));
    int linha = TabVendedor.isEmpty() ? -1 : 0;
    for (int i = 0; i < TabVendedor.size(); ++i) {
        const Vendedor &v = TabVendedor.at(i);
        const QStringList c = {seisDigitos(v.codigo), v.nome, v.cidade, v.estado};
        for (int j = 0; j < c.size(); ++j)
            DBGrid1->setItem(i, j, new QTableWidgetItem(c.at(j)));
        DBGrid1->item(i, 0)->setData(Qt::UserRole, v.id);   // the row's employee, as RegistroAtual names it
        if (v.id == id)
            linha = i;
    }
    m_mostrando = false;
    // m_atual is set only after the grid is full, so MostraAtual reads a row that exists.
    m_atual = linha;
    MostraAtual();
}

// With m_atual at -1 a default Vendedor blanks every field and the code box shows its default code
// padded to six digits.
void TFormVendedor::MostraAtual()
{
    m_mostrando = true;
    const Vendedor v = m_atual >= 0 ? TabVendedor.at(m_atual) : Vendedor();
    Edit1->setText(seisDigitos(v.codigo));
    DBEdit3->setText(v.nome);
    DBEdit4->setText(v.endereco);
    DBEdit5->setText(v.cidade);
    DBEdit6->setText(v.estado);
    DBEdit7->setText(v.cep);
    DBEdit8->setText(v.cnpj);
    DBEdit9->setText(v.estadual);
    DBEdit1->setText(v.fone);
    // Limpa comes after the setText calls so the form's own writes are not taken as typing.
    m_digitados->Limpa();
    if (m_atual >= 0)
        DBGrid1->setCurrentCell(m_atual, 0);
    m_mostrando = false;
}

bool TFormVendedor::PostaEdicao()
{
    // m_sumiu is reset on every call so callers see only the outcome of this post.
    m_sumiu = false;
    // Nothing typed, or no current row, leaves nothing to write and counts as success.
    if (!m_digitados->Algum() || m_atual < 0)
        return true;
    // Only the fields typed over are written: a NULL address, city or CEP nobody typed
    // in stays NULL.
    Vendedor v = TabVendedor.at(m_atual);
    // colunas is a bit mask of the typed fields' columns; typing only city and phone gives
    // VendedorCidade | VendedorFone.
    int colunas = 0;
    for (auto [campo, valor, coluna] :
         {std::tuple{DBEdit3, &v.nome, VendedorNome}, std::tuple{DBEdit4, &v.endereco, VendedorEndereco},
          std::tuple{DBEdit5, &v.cidade, VendedorCidade}, std::tuple{DBEdit6, &v.estado, VendedorEstado},
          std::tuple{DBEdit7, &v.cep, VendedorCep}, std::tuple{DBEdit8, &v.cnpj, VendedorCnpj},
          std::tuple{DBEdit9, &v.estadual, VendedorEstadual}, std::tuple{DBEdit1, &v.fone, VendedorFone}})
        if (m_digitados->Digitado(campo)) {
            *valor = campo->text();
            colunas |= coluna;
        }
    // GravaVendedor returns an error text, empty when the write went through, and sets m_sumiu
    // when the row no longer exists.
    const QString erro = GravaVendedor(Logon->Conecta, v, colunas, &m_sumiu);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    if (m_sumiu) {
        // deleted by another terminal meanwhile: what was typed is given up with a word, the
        // operator goes on, and the list is read again once the move is through
        Mensagens::Aviso(QStringLiteral("Funcionário não localizado: excluído por outro terminal; a alteração não foi gravada"),
                         QString(), this);
        m_digitados->Limpa();
        QMetaObject::invokeMethod(this, [this] {
            // The reload aims at the ID of the row still at m_atual when it is in range, otherwise
            // at 0.
            Recarrega(m_atual >= 0 && m_atual < TabVendedor.size() ? TabVendedor.at(m_atual).id : 0);
        }, Qt::QueuedConnection);
        return true;
    }
    // On success the cached row takes the written values and the grid's name, city and state cells
    // are refreshed under m_mostrando.
    TabVendedor[m_atual] = v;
    m_digitados->Limpa();
    m_mostrando = true;
    DBGrid1->item(m_atual, 1)->setText(v.nome);
    DBGrid1->item(m_atual, 2)->setText(v.cidade);
    DBGrid1->item(m_atual, 3)->setText(v.estado);
    m_mostrando = false;
    return true;
}

// Out-of-range rows are ignored. When the grid is elsewhere, moving its cursor lets LinhaSegue
// post and show the row; only a row already under the cursor is handled here.
void TFormVendedor::Posiciona(int linha)
{
    if (linha < 0 || linha >= TabVendedor.size())
        return;
    if (linha != Campos::LinhaAtual(DBGrid1)) {
        DBGrid1->setCurrentCell(linha, 0);   // the grid's cursor moves, the form follows it
        return;
    }
    m_atual = linha;
    // With typing pending, the data fields are kept and only the code box is set to the row's
    // code.
    if (!m_digitados->Algum())
        MostraAtual();
    else {
        m_mostrando = true;
        Edit1->setText(seisDigitos(TabVendedor.at(m_atual).codigo));
        m_mostrando = false;
    }
}

// An empty or non-numeric code closes the form; the close is queued so the leave event finishes
// first.
void TFormVendedor::Edit1Exit()
{
    int codigo = 0;
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty() || !LeInteiro(texto, codigo)) {
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // A code already in the list just moves to its row.
    for (int i = 0; i < TabVendedor.size(); ++i) {
        if (TabVendedor.at(i).codigo == codigo) {
            Posiciona(i);
            return;
        }
    }
    // Not in the list read: the table itself is asked, so a failed read is told rather
    // than offered for registering, and an employee another terminal made is shown.
    {
        Vendedor achado;
        QString erro;
        if (LeVendedor(Logon->Conecta, codigo, achado, &erro)) {
            // Pending typing is posted before the reload; a refused post leaves the form where it
            // is.
            if (PostaEdicao())
                Recarrega(achado.id);
            return;
        }
        // A false result with an empty erro means no employee has the code, and registering is
        // offered.
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            Edit1->setFocus();
            return;
        }
    }
    // The question repeats after each taken code, now offering the next code the insert reported.
    while (Mensagens::Confirma(QStringLiteral("Não cadastrado - Deseja cadastrar ?"), QStringLiteral("Cadastro"), this)) {
        if (!PostaEdicao())
            return;
        const ResultadoVendedor r = InsereVendedor(Logon->Conecta, codigo);
        if (r.ok) {
            Recarrega(r.id);
            DBEdit3->setFocus();
            return;
        }
        // A failure that names no next code is a plain error: it is shown and the loop ends.
        if (r.proximo <= 0) {
            Mensagens::Erro(r.erro, QString(), this);
            break;
        }
        // Another terminal took the code meanwhile: offer the next one.
        codigo = r.proximo;
        Edit1->setText(seisDigitos(codigo));
    }
}

// Posts pending typing, reloads keeping the current row's ID, moves to the last row and puts the
// next free code in the code box; LinhaMostrada then gives -1 until that code is registered by
// leaving the box.
void TFormVendedor::SpeedButton1Click()
{
    if (!PostaEdicao())
        return;
    Edit1->clear();
    Recarrega(TabVendedor.isEmpty() || m_atual < 0 ? 0 : TabVendedor.at(m_atual).id);
    const int proximo = ProximoCodigoVendedor(Logon->Conecta);
    if (!TabVendedor.isEmpty()) {
        m_atual = int(TabVendedor.size()) - 1;
        MostraAtual();
    }
    Edit1->setText(seisDigitos(proximo));
    Edit1->setFocus();
}

// Only moves focus to the name; the change is written when PostaEdicao next runs.
void TFormVendedor::SpeedButton2Click() { DBEdit3->setFocus(); }

// A code that does not parse is cleared and nothing is posted. PostaEdicao also succeeds with
// nothing typed, so the message can appear with no change made.
void TFormVendedor::SpeedButton8Click()
{
    int codigo = 0;
    if (!LeInteiro(Edit1->text().trimmed(), codigo))
        Edit1->clear();
    if (!Edit1->text().trimmed().isEmpty()) {
        if (PostaEdicao() && !m_sumiu)
            Mensagens::Informa(QStringLiteral("   Arquivo Atualizado...     "), QString(), this);
    }
    Edit1->setFocus();
}

// For example, with m_atual on employee 42 and the box showing "000042" the result is m_atual;
// once "&Novo" puts the next code in the box it is -1.
int TFormVendedor::LinhaMostrada() const
{
    // the fields show a stored employee while the code box holds its code; after "&Novo"
    // or a code no employee has, none
    int codigo = 0;
    if (m_atual < 0 || m_atual >= TabVendedor.size() || !LeInteiro(Edit1->text().trimmed(), codigo)
        || codigo != TabVendedor.at(m_atual).codigo)
        return -1;
    return m_atual;
}

void TFormVendedor::SpeedButton3Click()
{
    if (LinhaMostrada() < 0) {
        Mensagens::Aviso(QStringLiteral("Funcionario nao cadastrado"), QString(), this);
        Edit1->setFocus();
        return;
    }
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao)
        && m_atual >= 0) {
        const int linha = m_atual;
        ExcluiVendedor(Logon->Conecta, TabVendedor.at(linha).id);
        // The row to land on after deleting: the next one, else the previous one, else ID 0;
        // deleting the last of three rows lands on the second.
        const int proximo = linha + 1 < TabVendedor.size() ? TabVendedor.at(linha + 1).id
                          : linha > 0 ? TabVendedor.at(linha - 1).id : 0;
        Recarrega(proximo);
        return;
    }
    // "No" leaves what was typed in the data fields; only the code shows the current row.
    m_mostrando = true;
    Edit1->setText(seisDigitos(m_atual >= 0 ? TabVendedor.at(m_atual).codigo : 0));
    m_mostrando = false;
}

// A null QVariant when the fields show no stored employee.
QVariant TFormVendedor::RegistroAtual() const
{
    const int linha = LinhaMostrada();
    return linha >= 0 ? QVariant(TabVendedor.at(linha).id) : QVariant();
}

// The shared dataset is restored before the base class closes the dialog, on every way of closing.
void TFormVendedor::done(int r)
{
    m_tabelas.Restaura();
    Formulario::done(r);
}
