#include "core/UnitManSen.h"

#include "core/Login.h"
#include "core/Provisorio.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnSenha.h"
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
#include <QSqlError>
#include <QSqlQuery>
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

bool GravaUsuario(QSqlDatabase db, const UsuarioGravado &u, QString *erro)
{
    QSqlQuery q(db);
    const QString nome = u.nome.toUpper();
    const QString master = u.master.toUpper();
    if (u.novo) {
        q.prepare(QStringLiteral("INSERT INTO QUINTOR (ID, NOME, SENHA, MASTER, CODVEND) VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(u.id);
        q.addBindValue(nome);
        q.addBindValue(CriaHashSenha(TextoDeLogin(u.senha)));
        q.addBindValue(master);
        q.addBindValue(u.codvend);
    } else if (u.trocaSenha) {
        q.prepare(QStringLiteral("UPDATE QUINTOR SET NOME = ?, SENHA = ?, MASTER = ?, CODVEND = ? WHERE ID = ?"));
        q.addBindValue(nome);
        q.addBindValue(CriaHashSenha(TextoDeLogin(u.senha)));
        q.addBindValue(master);
        q.addBindValue(u.codvend);
        q.addBindValue(u.id);
    } else {
        q.prepare(QStringLiteral("UPDATE QUINTOR SET NOME = ?, MASTER = ?, CODVEND = ? WHERE ID = ?"));
        q.addBindValue(nome);
        q.addBindValue(master);
        q.addBindValue(u.codvend);
        q.addBindValue(u.id);
    }
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    return true;
}

bool ExcluiUsuario(QSqlDatabase db, const QVariant &id, QString *erro)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM QUINTOR WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    return true;
}

static QLabel *negrito(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

static void maiusculas(QLineEdit *e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
        const int p = e->cursorPosition();
        e->setText(t.toUpper());
        e->setCursorPosition(p);
    });
}

TFormManSen::TFormManSen(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Manutenção de Senha"));

    DBEdit1 = new QLineEdit(this);
    DBEdit1->setMaxLength(15);
    DBEdit1->setEnabled(false);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(false);
    Edit1 = new QLineEdit(this);
    Edit1->setEchoMode(QLineEdit::Password);
    Edit1->setMaxLength(40);
    DBEdit2 = new QLineEdit(this);
    DBEdit2->setMaxLength(1);
    DBEdit2->setFixedWidth(40);
    for (QLineEdit *e : {DBEdit1, Edit1, DBEdit2}) {
        maiusculas(e);
        e->installEventFilter(this);
    }
    ComboBox1->installEventFilter(this);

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

    auto *grupo = new QGroupBox(QStringLiteral("Esse Usuario tem acesso a"), this);
    RadioCompleto = new QRadioButton(QStringLiteral("Acesso Completo / Retaguarda"), grupo);
    RadioVenda = new QRadioButton(QStringLiteral("Acesso somente a Venda"), grupo);
    RadioBalcao = new QRadioButton(QStringLiteral("Acesso somente Balcão/Pedido"), grupo);
    RadioCompleto->setChecked(true);
    auto *gl = new QVBoxLayout(grupo);
    gl->addWidget(RadioCompleto);
    gl->addWidget(RadioVenda);
    gl->addWidget(RadioBalcao);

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
        m_inserindo = false;
        m_atual = linha;
        DBEdit1->setEnabled(false);
        MostraLinha();
        BitBtn4Click();
    });
    connect(ComboBox1, &QComboBox::activated, this, [this] { LocalizaNome(); });

    auto *campos = new QFormLayout;
    auto *linhaNome = new QHBoxLayout;
    linhaNome->addWidget(DBEdit1);
    linhaNome->addWidget(ComboBox1);
    campos->addRow(QStringLiteral("Nome"), linhaNome);
    campos->addRow(QStringLiteral("Senha"), Edit1);
    campos->addRow(QStringLiteral("Master (S/N)"), DBEdit2);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5})
        botoes->addWidget(b);

    auto *ajuda = new QVBoxLayout;
    for (const char *t : {"É Obrigatório deixar uma senha com o tipo MASTER, pois ", "somente uma senha do ",
                          "tipo MASTER é que é possivel cadastrar novas senhas e ", "acessar determinadas areas ",
                          "do sistema", "TIPOS DE SENHAS", "  S - Master  (Acesso a todo o sistema",
                          "  N - Não master acesso ao sistema  com restruição a ", "determidadas areas",
                          "AS SENHAS NÃO PODEM SER REPETIDAS"})
        ajuda->addWidget(new QLabel(QString::fromUtf8(t), this));
    ajuda->addStretch();

    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(campos);
    esquerda->addLayout(direitos);
    esquerda->addWidget(grupo);
    esquerda->addLayout(botoes);
    esquerda->addWidget(negrito(
        QStringLiteral("Para que as alterações sejam reconhecidas pelo sistema. fazer novo Logon ao programa"), this));
    esquerda->addWidget(DBGrid1, 1);

    auto *l = new QHBoxLayout(this);
    l->addLayout(esquerda, 3);
    l->addLayout(ajuda, 2);
    resize(900, 620);

    Reabre();
    BitBtn4Click();
    BitBtn6Click();
}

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

// Reads the users in the order of their SENHA, as the shared users dataset keeps them,
// and stands on the first.
void TFormManSen::Reabre()
{
    m_linhas.clear();
    m_inserindo = false;
    QSqlQuery q(Logon->Conecta);
    if (!q.exec(QStringLiteral("SELECT ID, NOME, MASTER, CODVEND FROM QUINTOR ORDER BY SENHA")))
        Mensagens::Erro(q.lastError().text(), QString(), this);
    while (q.next())
        m_linhas.append({q.value(0), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()});
    DBGrid1->blockSignals(true);
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int i = 0; i < m_linhas.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_linhas[i].nome));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(m_linhas[i].master));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(m_linhas[i].codvend)));
    }
    DBGrid1->blockSignals(false);
    m_atual = m_linhas.isEmpty() ? -1 : 0;
    MostraLinha();
}

// The bound fields follow the current row.
void TFormManSen::MostraLinha()
{
    const bool tem = m_atual >= 0 && m_atual < m_linhas.size();
    DBEdit1->setText(tem ? m_linhas[m_atual].nome : QString());
    DBEdit2->setText(tem ? m_linhas[m_atual].master : QString());
    Edit1->clear();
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
            m_inserindo = false;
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
        } else if (enter && obj == DBEdit1) {
            Edit1->setFocus();
            return true;
        } else if (enter && obj == Edit1) {
            DBEdit2->setFocus();
            return true;
        }
    } else if (ev->type() == QEvent::KeyRelease && obj == ComboBox1) {
        LocalizaNome();
    } else if (ev->type() == QEvent::FocusOut && obj == DBEdit1) {
        DBEdit1->setEnabled(false);
        BitBtn4Click();
    }
    return QDialog::eventFilter(obj, ev);
}

void TFormManSen::BitBtn1Click()
{
    QSqlQuery q(Logon->Conecta);
    if (!q.exec(QStringLiteral("SELECT GEN_ID(SENHA,1) AS teste FROM GeraID")) || !q.next()) {
        Mensagens::Erro(q.lastError().text(), QString(), this);
        return;
    }
    m_idNovo = q.value(0);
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
    if (!m_inserindo && (m_atual < 0 || m_atual >= m_linhas.size()))
        return;

    UsuarioGravado u;
    u.novo = m_inserindo;
    u.id = m_inserindo ? m_idNovo : m_linhas[m_atual].id;
    u.nome = DBEdit1->text();
    u.master = DBEdit2->text();
    u.codvend = MascaraDireitos(marcados, Escolha());
    u.trocaSenha = !Edit1->text().isEmpty();
    u.senha = Edit1->text();
    QString erro;
    if (!GravaUsuario(Logon->Conecta, u, &erro)) {
        // What was typed stays on the form.
        Mensagens::Erro(erro, QString(), this);
        if (m_inserindo)
            DBEdit1->setEnabled(true);
        return;
    }
    Reabre();
    BitBtn6Click();
    BitBtn4Click();
}

void TFormManSen::BitBtn2Click()
{
    if (Mensagens::Confirma(QStringLiteral("Excluir Usuario?"), QStringLiteral("Confirma"), this)) {
        QString erro;
        const bool tem = !m_inserindo && m_atual >= 0 && m_atual < m_linhas.size();
        if (tem && !ExcluiUsuario(Logon->Conecta, m_linhas[m_atual].id, &erro))
            Mensagens::Erro(erro, QString(), this);
        Reabre();
    }
    BitBtn4Click();
    BitBtn6Click();
}
