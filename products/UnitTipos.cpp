#include "products/UnitTipos.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Cadastros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

TFormTipos::TFormTipos(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormTipos"));
    setWindowTitle(QStringLiteral(".: Grupos / Família :."));
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("Novo")));
    SpeedButton3 = Campos::SemFoco(Campos::Botao(this, "SpeedButton3", QStringLiteral("Excluir")));
    SpeedButton7 = Campos::SemFoco(Campos::Botao(this, "SpeedButton7", QStringLiteral("Retornar")));
    SpeedButton9 = Campos::Botao(this, "SpeedButton9", QStringLiteral("|<"));
    SpeedButton8 = Campos::Botao(this, "SpeedButton8", QStringLiteral("<"));
    SpeedButton2 = Campos::Botao(this, "SpeedButton2", QStringLiteral(">"));
    SpeedButton4 = Campos::Botao(this, "SpeedButton4", QStringLiteral(">|"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(20);
    Campos::Maiusculas(Edit1);
    Campos::Maiusculas(Edit2);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme"));
    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn1);
    // The code is the key "Confirme" saves under, a choice: only the name is an edit.
    m_edicao = new Digitados(this, {Edit2});
    EscolhePeloCodigo(Edit1);

    TabTipos = new ListaRegistros(this);
    TabTipos->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")}, {QStringLiteral("NOME"), QStringLiteral("NOME")}});
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(TabTipos);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton3, SpeedButton7, SpeedButton9, SpeedButton8, SpeedButton2, SpeedButton4})
        botoes->addWidget(b);
    auto *quadro = new QGroupBox(QStringLiteral("| Grupos / Famílias |"), this);
    auto *g = new QGridLayout(quadro);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), quadro), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("SubIten"), quadro), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(BitBtn1, 2, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(quadro);
    v->addWidget(DBGrid1);
    resize(520, 460);

    connect(SpeedButton1, &QPushButton::clicked, this, &TFormTipos::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormTipos::SpeedButton3Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormTipos::BitBtn1Click);
    Campos::Navegacao(SpeedButton9, SpeedButton8, SpeedButton2, SpeedButton4, [this] { return linhaAtual(); },
                      [this] { return TabTipos->quantidade(); }, [this](int linha) { vaiPara(linha, true); });
    // The fields follow the grid's cursor (a click, a key), the code as the grid shows it;
    // what was typed over the row being left is saved first.
    Campos::LinhaSegue(DBGrid1, [this](int) { return m_mostrando || gravaPendente(); },
                       [this](int linha) { if (!m_mostrando) mostra(linha, false); });

    abre();
    vaiPara(0, true);
}

bool TFormTipos::abre()
{
    QString erro;
    if (TabTipos->carrega(Logon->Conecta, QStringLiteral("SELECT ID, CODIGO, NOME FROM TIPOS ORDER BY CODIGO, ID"),
                          {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME")}, {}, &erro))
        return true;
    Mensagens::Erro(erro, QString(), this);
    return false;
}

int TFormTipos::linhaAtual() const
{
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
}

QVariant TFormTipos::RegistroAtual() const
{
    // The group the fields show: the grid's row while the code field holds its code;
    // after "Novo" or a code no group has, none.
    const int linha = Campos::LinhaAtual(DBGrid1);
    int codigo = 0;
    if (linha < 0 || !LeInteiro(Edit1->text(), codigo) || TabTipos->valor(linha, QStringLiteral("CODIGO")).toInt() != codigo)
        return {};
    return TabTipos->valor(linha, QStringLiteral("ID"));
}

QVariant TFormTipos::idDaGrade() const
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    return linha < 0 ? QVariant() : TabTipos->valor(linha, QStringLiteral("ID"));
}

void TFormTipos::vaiPara(int linha, bool formatado)
{
    if (linha < 0 || linha >= TabTipos->quantidade())
        return;
    if (linha != Campos::LinhaAtual(DBGrid1)) {
        if (!gravaPendente())
            return;
        m_mostrando = true;
        DBGrid1->setCurrentIndex(TabTipos->index(linha, 0));
        m_mostrando = false;
    }
    mostra(linha, formatado);
}

void TFormTipos::mostra(int linha, bool formatado)
{
    if (linha < 0 || linha >= TabTipos->quantidade())
        return;
    const QVariant codigo = TabTipos->valor(linha, QStringLiteral("CODIGO"));
    Edit1->setText(formatado ? FormataValor(QStringLiteral("000000"), codigo.toDouble()) : codigo.toString());
    Edit2->setText(TabTipos->valor(linha, QStringLiteral("NOME")).toString());
    m_edicao->Limpa();
}

bool TFormTipos::gravaPendente()
{
    if (!m_edicao->Algum())
        return true;
    int codigo = 0;
    if (!LeInteiro(Edit1->text(), codigo) || codigo == 0) {
        m_edicao->Limpa();   // a code that is no number saves nothing, as "Confirme"
        return true;
    }
    const QString erro = GravaGrupo(Logon->Conecta, codigo, nomeAGravar(codigo));
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    m_edicao->Limpa();
    // The list is read again once the move is through, on the row it went to.
    QMetaObject::invokeMethod(this, [this] {
        const QVariant id = idDaGrade();
        abre();
        const int linha = TabTipos->procura(QStringLiteral("ID"), id);
        m_mostrando = true;
        if (linha >= 0)
            DBGrid1->setCurrentIndex(TabTipos->index(linha, 0));
        m_mostrando = false;
    }, Qt::QueuedConnection);
    return true;
}

QVariant TFormTipos::nomeAGravar(int codigo) const
{
    // The name of the group shown, not typed over, is written as it was stored (a NULL one
    // stays NULL); a typed one (typed back to the text shown included), or one saved
    // under another code, is written trimmed.
    const int linha = Campos::LinhaAtual(DBGrid1);
    const QString digitado = Edit2->text().trimmed();
    if (linha < 0 || TabTipos->valor(linha, QStringLiteral("CODIGO")).toInt() != codigo)
        return digitado;
    return m_edicao->Digitado(Edit2) ? QVariant(digitado) : TabTipos->valor(linha, QStringLiteral("NOME"));
}

void TFormTipos::SpeedButton1Click()
{
    if (!gravaPendente())
        return;
    Edit1->clear();
    Edit2->clear();
    if (!abre())
        return;
    m_mostrando = true;
    if (TabTipos->quantidade() > 0)
        DBGrid1->setCurrentIndex(TabTipos->index(TabTipos->quantidade() - 1, 0));
    m_mostrando = false;
    m_edicao->Limpa();
    QString erro;
    const int codigo = ProximoCodigoGrupo(Logon->Conecta, &erro);
    if (!codigo) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Edit1->setText(FormataValor(QStringLiteral("000000"), codigo));
    Edit1->setFocus();
}

void TFormTipos::BitBtn1Click()
{
    int codigo = 0;
    if (!LeInteiro(Edit1->text(), codigo))
        Edit1->setText(QStringLiteral("0"));
    if (codigo == 0)
        return;
    // The group shown, its name not typed over, has nothing to write: the name stays as
    // stored, also when another terminal renamed it meanwhile.
    if (const int linha = Campos::LinhaAtual(DBGrid1);
        !m_edicao->Algum() && linha >= 0 && TabTipos->valor(linha, QStringLiteral("CODIGO")).toInt() == codigo)
        return;
    const QString erro = GravaGrupo(Logon->Conecta, codigo, nomeAGravar(codigo));
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    m_edicao->Limpa();
    abre();
    const int linha = TabTipos->procura(QStringLiteral("CODIGO"), codigo);
    if (linha >= 0)
        DBGrid1->setCurrentIndex(TabTipos->index(linha, 0));
}

void TFormTipos::SpeedButton3Click()
{
    if (TabTipos->quantidade() == 0)
        return;
    // The delete acts on the group the fields show; they show none after "Novo" or a
    // code no group has, and none is deleted.
    const QVariant id = RegistroAtual();
    if (!id.isValid()) {
        Mensagens::Aviso(QStringLiteral("|    Grupo nao cadastrado    |"), QString(), this);
        return;
    }
    if (!Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao))
        return;
    const QString erro = ExcluiGrupo(Logon->Conecta, id.toInt());
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    m_edicao->Limpa();
    abre();
    vaiPara(0, true);
}
