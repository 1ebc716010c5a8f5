#include "core/UnitManSen.h"

#include "platform/Campos.h"

#include "core/Senha.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

const int BitsDireitos[11] = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024};
const char *const RotulosDireitos[11] = {
    "Fechar/Abrir Caixa",
    "Imprimir Caixa",
    "Acessar Somente o Caixa",
    "Acessar Cadastro de Produtos",
    "Acessar Contas a Receber",
    "Acessar Contas a Pagar",
    "Movimentar Estoque (entrada/Saida)",
    "Sangria e Reforço Caixa)",
    "Bloquear valor tela de venda",
    "Balcao",
    "Não Exigir senha para sair de vendas",
};

int MascaraDireitos(const QList<int> &bitsMarcados, EscolhaAcesso escolha)
{
    int m = 0;
    for (int b : bitsMarcados)
        if (b != 4 && b != 512)
            m |= b;
    if (escolha == EscolhaAcesso::SomenteVenda)
        m |= 4;
    else if (escolha == EscolhaAcesso::SomenteBalcao)
        m |= 512;
    return m;
}

EscolhaAcesso EscolhaDaMascara(int mascara)
{
    EscolhaAcesso e = EscolhaAcesso::Completo;
    if (TemAcesso(mascara, 4) == QLatin1String("S"))
        e = EscolhaAcesso::SomenteVenda;
    if (TemAcesso(mascara, 512) == QLatin1String("S"))
        e = EscolhaAcesso::SomenteBalcao;
    return e;
}

TFormManSen::TFormManSen(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Manutenção de Senha"));

    // Built in the order of the tab chain.
    montaCampos();
    QGridLayout *direitos = montaDireitos();
    QGroupBox *grupo = montaAcesso();
    QHBoxLayout *botoes = montaBotoes();
    montaGrade();
    QVBoxLayout *ajuda = montaAjuda();

    auto *campos = new QFormLayout;
    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(DBEdit1);
    linhaNome->addWidget(ComboBox1);
    campos->addRow(QStringLiteral("Nome"), linhaNome);
    campos->addRow(QStringLiteral("Senha"), Edit1);
    campos->addRow(QStringLiteral("Master (S/N)"), DBEdit2);

    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addLayout(direitos);
    esquerda->addWidget(grupo);
    esquerda->addLayout(botoes);
    esquerda->addWidget(Campos::Negrito(
        this, QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa")));
    esquerda->addWidget(DBGrid1, 1);

    auto *l = new QHBoxLayout(this);
    l->addLayout(esquerda, 3);
    l->addLayout(ajuda, 2);
    resize(900, 620);

    Reabre();
    BitBtn4Click();
    BitBtn6Click();
}

// The name, its list, the password and the master mark, each Enter going on.
void TFormManSen::montaCampos()
{
    DBEdit1 = new QLineEdit(this);
    DBEdit1->setMaxLength(15);
    DBEdit1->setEnabled(false);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    Edit1 = new QLineEdit(this);
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(TamanhoSenha);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setMaxLength(1);
    DBEdit2->setFixedWidth(40);
    for (QLineEdit *e : {DBEdit1, Edit1, DBEdit2})
        Campos::Maiusculas(e);
    Convencoes::EnterAvanca(DBEdit1, Edit1);
    Convencoes::EnterAvanca(Edit1, DBEdit2);
    Convencoes::AoSair(DBEdit1, [this] {
        DBEdit1->setEnabled(false);
        BitBtn4Click();
    });
    m_digitados = new Digitados(this, {DBEdit1, DBEdit2});
    ComboBox1->installEventFilter(this);
    connect(ComboBox1, &QComboBox::activated, this, [this] { LocalizaNome(); });
}

// The boxes of the rights; those of bits 4 and 512 stay hidden (the access choice holds them).
QGridLayout *TFormManSen::montaDireitos()
{
    auto *direitos = new QGridLayout;
    int visivel = 0;
    for (int i = 0; i < 11; ++i) {
        CheckBox[i] = new QCheckBox(QString::fromUtf8(RotulosDireitos[i]), this);
        if (BitsDireitos[i] == 4 || BitsDireitos[i] == 512) {
            CheckBox[i]->setVisible(false);
            continue;
        }
        direitos->addWidget(CheckBox[i], visivel % 5, visivel / 5);
        ++visivel;
    }
    return direitos;
}

QGroupBox *TFormManSen::montaAcesso()
{
    auto *grupo = new QGroupBox(QStringLiteral("Esse Usuario tem acesso a"), this);
    RadioCompleto = new QRadioButton(QStringLiteral("Acesso Completo / Retaguarda"), grupo);
    RadioVenda = new QRadioButton(QStringLiteral("Acesso somente a Venda"), grupo);
    RadioBalcao = new QRadioButton(QStringLiteral("Acesso somente Balcão/Pedido"), grupo);
    RadioCompleto->setChecked(true);
    auto *gl = new QVBoxLayout(grupo);
    gl->addWidget(RadioCompleto);
    gl->addWidget(RadioVenda);
    gl->addWidget(RadioBalcao);
    return grupo;
}

QHBoxLayout *TFormManSen::montaBotoes()
{
    BitBtn1 = new QPushButton(QStringLiteral("&Novo"), this);
    BitBtn2 = new QPushButton(QStringLiteral("&Excluir"), this);
    BitBtn3 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn5 = new QPushButton(QStringLiteral("&Confirmar"), this);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5})
        b->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormManSen::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormManSen::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormManSen::BitBtn5Click);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5})
        botoes->addWidget(b);
    return botoes;
}

// The users' grid: moving its cursor shows that user.
void TFormManSen::montaGrade()
{
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("NOME"), QStringLiteral("MASTER"), QStringLiteral("CRIPTY")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha < 0 || linha >= m_linhas.size() || linha == m_atual)
            return;
        DescartaRecusada();
        CancelaNovo();
        m_atual = linha;
        DBEdit1->setEnabled(false);
        MostraLinha();
        BitBtn4Click();
    });
}

QVBoxLayout *TFormManSen::montaAjuda()
{
    auto *ajuda = new QVBoxLayout;
    for (const char *t : {"É Obrigatório deixar uma senha com o tipo MASTER, pois ", "somente uma senha do ",
                          "tipo MASTER é que é possivel cadastrar novas senhas e ", "acessar determinadas areas ",
                          "do sistema", "TIPOS DE SENHAS", "  S - Master  (Acesso a todo o sistema",
                          "  N - Não master acesso ao sistema  com restruição a ", "determidadas areas",
                          "AS SENHAS NÃO PODEM SER REPETIDAS"})
        ajuda->addWidget(new QLabel(QString::fromUtf8(t), this));
    ajuda->addStretch();
    return ajuda;
}

TFormManSen::~TFormManSen() { Tabela->TabSenha.Close(); }

QCheckBox *TFormManSen::Caixa(int bit) const
{
    for (int i = 0; i < 11; ++i)
        if (BitsDireitos[i] == bit)
            return CheckBox[i];
    return nullptr;
}

EscolhaAcesso TFormManSen::Escolha() const
{
    if (RadioVenda->isChecked())
        return EscolhaAcesso::SomenteVenda;
    if (RadioBalcao->isChecked())
        return EscolhaAcesso::SomenteBalcao;
    return EscolhaAcesso::Completo;
}

// Re-opens the users dataset (in the order of SENHA) and stands on its first row.
void TFormManSen::Reabre()
{
    TDataSet &t = Tabela->TabSenha;
    m_linhas.clear();
    m_inserindo = false;
    m_novoRecusado = false;
    t.Close();
    if (!t.Open())
        Mensagens::Erro(t.LastError(), QString(), this);
    else
        for (t.First(); !t.Eof(); t.Next())
            m_linhas.append({t.FieldByName(QStringLiteral("ID")).Value(), t.FieldByName(QStringLiteral("NOME")).AsString(),
                             t.FieldByName(QStringLiteral("MASTER")).AsString(),
                             t.FieldByName(QStringLiteral("CODVEND")).AsInteger()});
    t.First();
    DBGrid1->blockSignals(true);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        auto *nome = new QTableWidgetItem(m_linhas[i].nome);
        nome->setData(Qt::UserRole, m_linhas[i].id);   // the row's user, as RegistroAtual names it
        DBGrid1->setItem(i, 0, nome);
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_linhas[i].master));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(m_linhas[i].codvend)));
    }
    DBGrid1->blockSignals(false);
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    MostraLinha();
}

// A new row not confirmed is dropped when the operator moves to another user; one that
// holds anything typed (or whose post the database refused) is dropped with a word.
void TFormManSen::CancelaNovo(bool avisa)
{
    if (!m_inserindo)
        return;
    const bool digitado = m_novoRecusado || NovoDigitado();
    Tabela->TabSenha.Cancel();
    m_inserindo = false;
    m_novoRecusado = false;
    if (digitado && avisa) {
        const QString nome = DBEdit1->text().trimmed().toUpper();
        Mensagens::Aviso(nome.isEmpty() ? QStringLiteral("O novo usuario não foi gravado")
                                        : QStringLiteral("O usuario %1 não foi gravado").arg(nome),
                         QString(), this);
    }
}

// Whether anything was typed into the new row: a name, a password, the master mark or
// a right ticked.
bool TFormManSen::NovoDigitado() const
{
    if (!DBEdit1->text().trimmed().isEmpty() || !Edit1->text().isEmpty() || !DBEdit2->text().trimmed().isEmpty())
        return true;
    for (QCheckBox *c : CheckBox)
        if (c->isChecked())
            return true;
    return false;
}

// Whether the user shown has a change not confirmed: a field typed over, a password
// typed, a right or the access choice changed.
bool TFormManSen::AlteracaoPendente() const
{
    if (m_inserindo || m_atual < 0 || m_atual >= m_linhas.size())
        return false;
    return m_digitados->Algum() || !Edit1->text().isEmpty() || MascaraDaTela() != m_mascaraMostrada;
}

// The mask the boxes and the access choice make (the hidden boxes of 4 and 512 aside).
int TFormManSen::MascaraDaTela() const
{
    QList<int> marcados;
    for (int i = 0; i < 11; ++i)
        if (CheckBox[i]->isChecked())
            marcados << BitsDireitos[i];
    return MascaraDireitos(marcados, Escolha());
}

// An edit of the user shown, not confirmed or refused by the database, is not carried
// to the next user chosen: it is dropped, and the operator told so.
void TFormManSen::DescartaRecusada()
{
    TDataSet &t = Tabela->TabSenha;
    if (m_inserindo || (t.State() == dsBrowse && !AlteracaoPendente()))
        return;
    if (t.State() != dsBrowse)
        t.Cancel();
    const QString nome = m_atual >= 0 && m_atual < m_linhas.size() ? m_linhas[m_atual].nome : QString();
    Mensagens::Aviso(QStringLiteral("As alterações do usuario %1 não foram gravadas").arg(nome), QString(), this);
}

// The dataset on the row the form shows.
bool TFormManSen::PosicionaAtual()
{
    if (m_atual < 0 || m_atual >= m_linhas.size())
        return false;
    if (!Tabela->TabSenha.Locate(QStringLiteral("ID"), m_linhas[m_atual].id)) {
        if (!Tabela->TabSenha.LastError().isEmpty())
            Mensagens::Erro(Tabela->TabSenha.LastError(), QString(), this);
        return false;
    }
    return true;
}

QVariant TFormManSen::RegistroAtual() const
{
    // the user shown; none while a new one is typed
    if (m_inserindo || m_atual < 0 || m_atual >= m_linhas.size())
        return {};
    return m_linhas[m_atual].id;
}

// Whether the dataset's row is the user the form shows.
bool TFormManSen::PosicionadoNoAtual() const
{
    TDataSet &t = Tabela->TabSenha;
    return m_atual >= 0 && m_atual < m_linhas.size() && !t.IsEmpty()
           && t.FieldByName(QStringLiteral("ID")).Value() == m_linhas[m_atual].id;
}

// The bound fields follow the current row.
void TFormManSen::MostraLinha()
{
    const bool tem = m_atual >= 0 && m_atual < m_linhas.size();
    DBEdit1->setText(tem ? m_linhas[m_atual].nome : QString());
    DBEdit2->setText(tem ? m_linhas[m_atual].master : QString());
    Edit1->clear();
    m_digitados->Limpa();
    if (tem) {
        DBGrid1->blockSignals(true);
        DBGrid1->setCurrentCell(m_atual, 0);
        DBGrid1->blockSignals(false);
    }
}

void TFormManSen::BitBtn4Click()
{
    // A row being typed has no stored rights yet: its boxes are what the operator set.
    if (m_inserindo)
        return;
    for (QCheckBox *c : CheckBox)
        c->setChecked(false);
    const int mascara = m_atual >= 0 && m_atual < m_linhas.size() ? m_linhas[m_atual].codvend : 0;
    for (int i = 0; i < 11; ++i)
        if (TemAcesso(mascara, BitsDireitos[i]) == QLatin1String("S"))
            CheckBox[i]->setChecked(true);
    switch (EscolhaDaMascara(mascara)) {
    case EscolhaAcesso::Completo: RadioCompleto->setChecked(true); break;
    case EscolhaAcesso::SomenteVenda: RadioVenda->setChecked(true); break;
    case EscolhaAcesso::SomenteBalcao: RadioBalcao->setChecked(true); break;
    }
    m_mascaraMostrada = MascaraDaTela();
}

void TFormManSen::BitBtn6Click()
{
    ComboBox1->clear();
    for (const Linha &l : m_linhas)
        ComboBox1->addItem(l.nome);
    ComboBox1->setCurrentIndex(m_linhas.isEmpty() ? -1 : 0);
    if (!m_inserindo) {
        m_atual = m_linhas.isEmpty() ? -1 : 0;
        MostraLinha();
    }
}

void TFormManSen::LocalizaNome()
{
    const QString nome = ComboBox1->currentText();
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (m_linhas[i].nome == nome) {
            if (i == m_atual && !m_inserindo)
                return;   // the user shown: what was typed over it stays
            DescartaRecusada();
            CancelaNovo();
            m_atual = i;
            DBEdit1->setEnabled(false);
            MostraLinha();
            break;
        }
    }
    BitBtn4Click();
}

bool TFormManSen::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (obj == ComboBox1) {
            if (enter) {
                LocalizaNome();
                Edit1->setFocus();
                return true;
            }
            // Names are picked, not typed.
            if (!k->text().isEmpty() && k->text().at(0).isPrint())
                return true;
        }
    } else if (ev->type() == QEvent::KeyRelease && obj == ComboBox1) {
        // Tab coming in, or a modifier let go, picks no user: a new one being typed stays.
        const int tecla = static_cast<QKeyEvent *>(ev)->key();
        if (tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab && tecla != Qt::Key_Shift && tecla != Qt::Key_Control
            && tecla != Qt::Key_Alt && tecla != Qt::Key_Meta)
            LocalizaNome();
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormManSen::BitBtn1Click()
{
    DescartaRecusada();
    CancelaNovo();
    // The ID is drawn from generator SENHA as the row is inserted.
    if (!Tabela->TabSenha.Append()) {
        Mensagens::Erro(Tabela->TabSenha.LastError(), QString(), this);
        return;
    }
    m_inserindo = true;
    DBEdit1->clear();
    DBEdit2->clear();
    Edit1->clear();
    DBEdit1->setEnabled(true);
    DBEdit1->setFocus();
    for (QCheckBox *c : CheckBox)
        c->setChecked(false);
}

void TFormManSen::BitBtn5Click()
{
    DBEdit1->setEnabled(false);
    Caixa(4)->setChecked(RadioVenda->isChecked());
    Caixa(512)->setChecked(RadioBalcao->isChecked());
    QList<int> marcados;
    for (int i = 0; i < 11; ++i)
        if (CheckBox[i]->isChecked())
            marcados << BitsDireitos[i];

    TDataSet &t = Tabela->TabSenha;
    if (!m_inserindo) {
        // always on the user the form shows: an edit left over from another is not posted
        if (t.State() != dsBrowse && !PosicionadoNoAtual())
            t.Cancel();
        if (t.State() == dsBrowse) {
            if (!PosicionaAtual())
                return;
            if (!t.Edit()) {
                Mensagens::Erro(t.LastError(), QString(), this);
                return;
            }
        }
    }
    // The name, the master flag and the rights are written when typed over: one left as
    // shown (a lower-case name, an empty one held as NULL) stays as stored.
    const bool mostrada = !m_inserindo && m_atual >= 0 && m_atual < m_linhas.size();
    if (!mostrada || m_digitados->Digitado(DBEdit1))
        t.FieldByName(QStringLiteral("NOME")).SetAsString(DBEdit1->text().toUpper());
    if (!mostrada || m_digitados->Digitado(DBEdit2))
        t.FieldByName(QStringLiteral("MASTER")).SetAsString(DBEdit2->text().toUpper());
    // the rights as shown (a stored mask the boxes cannot show whole among them) stay as stored
    const int mascara = MascaraDireitos(marcados, Escolha());
    if (!mostrada || mascara != m_mascaraMostrada)
        t.FieldByName(QStringLiteral("CODVEND")).SetValue(mascara);
    // A typed password replaces the stored one; a new row stores even an empty one.
    if (m_inserindo || !Edit1->text().isEmpty())
        t.FieldByName(QStringLiteral("SENHA")).SetAsString(GeraHashSenha(Edit1->text()));
    if (!t.Post()) {
        // What was typed stays on the form, the row still being edited.
        Mensagens::Erro(t.LastError(), QString(), this);
        if (m_inserindo) {
            DBEdit1->setEnabled(true);
            m_novoRecusado = true;
        }
        return;
    }
    Reabre();
    BitBtn6Click();
    BitBtn4Click();
}

void TFormManSen::BitBtn2Click()
{
    // "Não" leaves the form as it is: the user shown, with what was typed over it.
    if (!Mensagens::Confirma(QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma"), this, Mensagens::Padrao::Nao))
        return;
    TDataSet &t = Tabela->TabSenha;
    if (m_inserindo)
        CancelaNovo(false);   // the operator asked for it
    else {
        if (t.State() != dsBrowse)   // an edit whose post was refused
            t.Cancel();
        if (PosicionaAtual() && !t.Delete())
            Mensagens::Erro(t.LastError(), QString(), this);
    }
    Reabre();
    // The list first: it stands on its first user, whose rights the boxes then show.
    BitBtn6Click();
    BitBtn4Click();
}
