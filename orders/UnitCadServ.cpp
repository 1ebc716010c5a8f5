#include "orders/UnitCadServ.h"

#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormCadServ::TFormCadServ(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormCadServ"));
    setWindowTitle(QStringLiteral("..:: Cadastro de Serviços ::.."));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    DBEdit1 = Campos::Campo(this, "DBEdit1", 30);
    Campos::Maiusculas(DBEdit1);
    DBEdit2 = Campos::Campo(this, "DBEdit2", 12);
    Convencoes::VirgulaDecimal(DBEdit2);
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOR")});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    Primeiro = Campos::SemFoco(Campos::Botao(this, "DBNavigator1First", QStringLiteral("|<")));
    Anterior = Campos::SemFoco(Campos::Botao(this, "DBNavigator1Prior", QStringLiteral("<")));
    Proximo = Campos::SemFoco(Campos::Botao(this, "DBNavigator1Next", QStringLiteral(">")));
    Ultimo = Campos::SemFoco(Campos::Botao(this, "DBNavigator1Last", QStringLiteral(">|")));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Novo"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Excluir"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Confirma"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Retornar"));

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Serviço"), this), 1, 0);
    g->addWidget(DBEdit1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 0);
    g->addWidget(DBEdit2, 2, 1);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {Primeiro, Anterior, Proximo, Ultimo})
        nav->addWidget(b);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn4, BitBtn2, BitBtn3, BitBtn1})
        botoes->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(DBGrid1);
    l->addLayout(nav);
    l->addLayout(botoes);

    Convencoes::EnterAvanca(Edit1, DBEdit1);
    Convencoes::EnterAvanca(DBEdit1, DBEdit2);
    Convencoes::EnterAvanca(DBEdit2, BitBtn3);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    EscolhePeloCodigo(Edit1);   // its leave step looks the service up
    m_digitados = new Digitados(this, {DBEdit1, DBEdit2});
    Campos::Navegacao(Primeiro, Anterior, Proximo, Ultimo, [this] { return m_atual; },
                      [this] { return int(m_servicos.size()); }, [this](int r) { vaiPara(r); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (linha != m_atual)
            vaiPara(linha);
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadServ::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadServ::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCadServ::BitBtn4Click);
    le(0);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormCadServ::le(int atual)
{
    // a read that failed is told, and the list shown stays: it is not taken for an empty catalogue
    QString erro;
    const QList<ServicoCatalogo> lidos = ListaCatalogo(Logon->Conecta, &erro);
    if (erro.isEmpty())
        m_servicos = lidos;
    else
        Mensagens::Erro(erro, QString(), this);
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setRowCount(int(m_servicos.size()));
    for (int r = 0; r < m_servicos.size(); ++r) {
        const ServicoCatalogo &s = m_servicos.at(r);
        DBGrid1->setItem(r, 0, new QTableWidgetItem(s.codigo));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(s.nome));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(FormataValor(QStringLiteral("0.00"), s.valor)));
    }
    m_atual = m_servicos.isEmpty() ? -1 : qBound(0, atual, int(m_servicos.size()) - 1);
    if (m_atual >= 0)
        DBGrid1->setCurrentCell(m_atual, 0);
    mostra();
}

void TFormCadServ::mostra()
{
    const bool tem = m_atual >= 0 && m_atual < m_servicos.size();
    const ServicoCatalogo s = tem ? m_servicos.at(m_atual) : ServicoCatalogo();
    Edit1->setText(s.codigo);
    DBEdit1->setText(s.nome);
    DBEdit2->setText(tem ? FormataValor(QStringLiteral("0.00"), s.valor) : QString());
    m_digitados->Limpa();
}

bool TFormCadServ::pendente() const
{
    return m_atual >= 0 && m_atual < m_servicos.size() && m_digitados->Algum();
}

int TFormCadServ::mostrado() const
{
    // the fields show a stored service while the code box holds its code
    if (m_atual < 0 || m_atual >= m_servicos.size() || Edit1->text().trimmed() != m_servicos.at(m_atual).codigo.trimmed())
        return -1;
    return m_atual;
}

QVariant TFormCadServ::RegistroAtual() const
{
    const int r = mostrado();
    return r < 0 ? QVariant() : QVariant(m_servicos.at(r).id);
}

void TFormCadServ::vaiPara(int linha)
{
    if (m_servicos.isEmpty())
        return;
    if (linha < 0)
        linha = int(m_servicos.size()) - 1;
    if (pendente()) {
        const int destino = m_servicos.at(qBound(0, linha, int(m_servicos.size()) - 1)).id;
        if (!grava()) {
            // the refused edit keeps the operator on its service
            const QSignalBlocker b(DBGrid1);
            DBGrid1->setCurrentCell(m_atual, 0);
            Edit1->setText(m_servicos.at(m_atual).codigo);
            return;
        }
        le(m_atual);
        // the list read again may have lost a row: the service moved to is found by its ID
        for (int r = 0; r < m_servicos.size(); ++r)
            if (m_servicos.at(r).id == destino)
                linha = r;
        if (m_servicos.isEmpty())
            return;
    }
    m_atual = qBound(0, linha, int(m_servicos.size()) - 1);
    const QSignalBlocker b(DBGrid1);
    DBGrid1->setCurrentCell(m_atual, 0);
    mostra();
}

void TFormCadServ::Edit1Exit()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    for (int r = 0; r < m_servicos.size(); ++r) {
        if (m_servicos.at(r).codigo == codigo) {
            vaiPara(r);
            return;
        }
    }
    // Not in the list read: the catalogue itself is asked, so a failed read is told rather
    // than offered for registering, and a service another terminal made is shown.
    {
        ServicoCatalogo achado;
        QString erro;
        if (LeServicoCatalogo(Logon->Conecta, codigo, achado, &erro)) {
            if (pendente() && !grava()) {
                Edit1->setText(m_servicos.at(m_atual).codigo);
                return;
            }
            le(m_atual);
            for (int r = 0; r < m_servicos.size(); ++r)
                if (m_servicos.at(r).id == achado.id)
                    vaiPara(r);
            return;
        }
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            Edit1->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!Mensagens::Confirma(QStringLiteral("Servico nao Localizado, Cadastra?"), QStringLiteral("Aviso"), this,
                             Mensagens::Padrao::Nao)) {
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // What was typed over the service shown is saved first, as a code found does; a save
    // refused keeps it there and registers nothing.
    if (pendente() && !grava()) {
        Edit1->setText(m_servicos.at(m_atual).codigo);
        return;
    }
    ServicoCatalogo novo;
    const QString erro = CriaServicoCatalogo(Logon->Conecta, codigo, novo);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    le(m_atual);
    for (int r = 0; r < m_servicos.size(); ++r)
        if (m_servicos.at(r).id == novo.id)
            vaiPara(r);   // nothing typed since the list was shown: nothing saved on the way
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

bool TFormCadServ::grava()
{
    if (m_atual < 0 || m_atual >= m_servicos.size())
        return true;
    // Only the fields typed over are written: a price shown in cents keeps its
    // thousandths, an empty name or value kept as NULL stays so.
    MudancaServico m;
    if (m_digitados->Digitado(DBEdit1))
        m.nome = DBEdit1->text().toUpper();
    if (m_digitados->Digitado(DBEdit2))
        m.valor = LeValorOu(DBEdit2->text().trimmed(), 0);
    bool sumiu = false;
    const QString erro = GravaServicoCatalogo(Logon->Conecta, m_servicos.at(m_atual).id, m, &sumiu);
    if (!erro.isEmpty()) {
        // refused: told, and what was typed stays on the service shown
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    // Deleted by another terminal since it was shown: there is nothing to keep the edit
    // in, so it is given up with a word and the operator goes on.
    if (sumiu)
        Mensagens::Aviso(QStringLiteral("Serviço não localizado: excluído por outro terminal; a alteração não foi gravada"),
                         QString(), this);
    m_digitados->Limpa();
    return true;
}

void TFormCadServ::BitBtn3Click()
{
    if (grava())
        le(m_atual);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormCadServ::BitBtn2Click()
{
    // The delete acts on the service the fields show: after "Novo", or a code no service
    // has, none is shown and none is deleted.
    const int linha = mostrado();
    if (linha < 0) {
        Mensagens::Aviso(QStringLiteral("Servico nao Localizado"), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                               Mensagens::Padrao::Nao)) {
        const QString erro = ExcluiServicoCatalogo(Logon->Conecta, m_servicos.at(linha).id);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    }
    le(m_atual);
}

void TFormCadServ::BitBtn4Click()
{
    if (!m_servicos.isEmpty())
        vaiPara(int(m_servicos.size()) - 1);
    Edit1->clear();
    Edit1->setFocus(Qt::OtherFocusReason);
}
