/*
 * Reads, caches and stores the shop's single EMPRESA row, and shows it in an edit form. LeEmpresa
 * opens or refreshes TabEmpresa and copies the row into DadosEmpresa; CarregaEmpresa copies those
 * values into Sessao. The form fills its fields from TabEmpresa and keeps that row as m_mostrado.
 * On Retornar it passes the fields, m_mostrado and the columns Digitados saw typed to
 * GravaEmpresa, then reloads Sessao. The phone is not part of the row: it is read through
 * LeTelefone and written by GravaTelefone whenever the focus leaves certain fields.
 */
#include "core/UnitEmpresa.h"
#include "platform/Campos.h"

#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Configuracao.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static void copia(const TDataSet &e, DadosEmpresa &d)
{
    // An empty dataset leaves every value empty; otherwise the current record's six columns are
    // copied in DadosEmpresa's field order.
    d = {};
    if (e.IsEmpty())
        return;
    d = {e.FieldByName(QStringLiteral("EMPRESA")).AsString(), e.FieldByName(QStringLiteral("ENDERECO")).AsString(),
         e.FieldByName(QStringLiteral("CIDADE")).AsString(),  e.FieldByName(QStringLiteral("ESTADO")).AsString(),
         e.FieldByName(QStringLiteral("CNPJ")).AsString(),    e.FieldByName(QStringLiteral("IESTADUAL")).AsString()};
}

bool LeEmpresa(DadosEmpresa &d, QString *erro)
{
    d = {};
    TDataSet &e = Tabela->TabEmpresa;
    // A table that is already open is refreshed and left open. One opened here is closed again, so
    // the caller's table state is kept.
    const bool aberta = e.Active();
    if (aberta ? !e.Refresh() : !e.Open()) {
        if (erro)
            *erro = e.LastError();
        return false;
    }
    copia(e, d);
    if (!aberta)
        e.Close();
    return true;
}

bool CarregaEmpresa(QString *erro)
{
    DadosEmpresa d;
    if (!LeEmpresa(d, erro))
        return false;
    Sessao.NomeEmpresa = d.empresa;
    Sessao.EnderecoEmpresa = d.endereco;
    Sessao.CidadeEmpresa = d.cidade;
    Sessao.EstadoEmpresa = d.estado;
    Sessao.CnpjEmpresa = d.cnpj;
    Sessao.IEstadualEmpresa = d.iestadual;
    return true;
}

bool GravaEmpresa(const DadosEmpresa &d, const DadosEmpresa &mostrado, QString *erro, const QStringList &digitadas)
{
    static const QStringList colunas{"EMPRESA", "ENDERECO", "CIDADE", "ESTADO", "CNPJ", "IESTADUAL"};
    const QStringList novos{d.empresa, d.endereco, d.cidade, d.estado, d.cnpj, d.iestadual};
    const QStringList antes{mostrado.empresa, mostrado.endereco, mostrado.cidade, mostrado.estado, mostrado.cnpj,
                            mostrado.iestadual};
    QStringList sets;
    QVariantList valores;
    for (int i = 0; i < colunas.size(); ++i)
        if (novos.at(i) != antes.at(i) || digitadas.contains(colunas.at(i))) {
            sets << colunas.at(i) + QStringLiteral(" = ?");
            valores << novos.at(i);
        }
    // Nothing to store counts as success, and no statement is run.
    if (sets.isEmpty())
        return true;
    TDataSet &a = Tabela->Atualiza;
    a.SetSQL(QStringLiteral("UPDATE EMPRESA SET ") + sets.join(QStringLiteral(", ")), valores);
    bool ok = a.ExecSQL();
    // Zero rows affected means the table has no row, so the whole row is inserted with all six
    // values, not just the changed ones.
    if (ok && a.RowsAffected() == 0) {
        a.SetSQL(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, ENDERECO, CIDADE, ESTADO, CNPJ, IESTADUAL) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {d.empresa, d.endereco, d.cidade, d.estado, d.cnpj, d.iestadual});
        ok = a.ExecSQL();
    }
    // erro gets the last statement's error, which is the insert's when the insert ran.
    if (!ok && erro)
        *erro = a.LastError();
    return ok;
}

static QLineEdit *campo(QWidget *pai, int tamanho)
{
    // Every field limits its length and forces upper case.
    auto *e = new QLineEdit(pai);
    e->setMaxLength(tamanho);
    Campos::Maiusculas(e);
    return e;
}

TFormEmpresa::TFormEmpresa(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Cadastro da Empresa"));
    DBEdit1 = campo(this, 40);
    DBEdit2 = campo(this, 40);
    DBEdit3 = campo(this, 20);
    DBEdit4 = campo(this, 2);
    Edit2 = campo(this, 20);
    Edit3 = campo(this, 20);
    Edit1 = campo(this, 40);
    BitBtn1 = new QPushButton(QStringLiteral("Retornar"), this);
    BitBtn1->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormEmpresa::BitBtn1Click);

    auto *grupo = new QGroupBox(QStringLiteral("Cadastro da Empresa"), this);
    auto *f = new QFormLayout(grupo);
    f->addRow(QStringLiteral("Empresa"), DBEdit1);
    f->addRow(QStringLiteral("Endereço"), DBEdit2);
    f->addRow(QStringLiteral("Cidade"), DBEdit3);
    f->addRow(QStringLiteral("Estado"), DBEdit4);
    f->addRow(QStringLiteral("CNPJ"), Edit2);
    f->addRow(QStringLiteral("I Estadual"), Edit3);
    f->addRow(QStringLiteral("Telefone"), Edit1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(480, height());

    Convencoes::EnterAvanca(DBEdit1, DBEdit2);
    Convencoes::EnterAvanca(DBEdit2, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, DBEdit4);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, Edit1);
    Convencoes::EnterAvanca(Edit1, BitBtn1);
    // The phone is stored as soon as the focus leaves the phone, CNPJ or state field.
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        Convencoes::AoSair(e, [this] { SaiTelefone(); });

    DadosEmpresa d;
    // TabEmpresa is opened here and stays open until the destructor. If it fails to open, the
    // error is shown and the fields stay empty.
    if (!Tabela->TabEmpresa.Open())
        Mensagens::Erro(Tabela->TabEmpresa.LastError(), QString(), this);
    else
        copia(Tabela->TabEmpresa, d);
    // GravaEmpresa compares against m_mostrado. When the table could not be read it is empty, so
    // any filled field then counts as changed.
    m_mostrado = d;
    DBEdit1->setText(d.empresa);
    DBEdit2->setText(d.endereco);
    DBEdit3->setText(d.cidade);
    DBEdit4->setText(d.estado);
    Edit1->setText(LeTelefone());
    Edit2->setText(d.cnpj);
    Edit3->setText(d.iestadual);
    // The phone field is left out here; SaiTelefone stores it separately.
    m_digitados = new Digitados(this, {DBEdit1, DBEdit2, DBEdit3, DBEdit4, Edit2, Edit3});
    // older callers fill the fields by setText: a text no longer the one shown counts too
    m_digitados->ComparaComMostrado();
}

// Closes the table opened in the constructor. While it was open, LeEmpresa only refreshed it.
TFormEmpresa::~TFormEmpresa() { Tabela->TabEmpresa.Close(); }

void TFormEmpresa::SaiTelefone()
{
    // Runs on every focus loss from Edit1, Edit2 or Edit3 and stores the phone even when it has
    // not changed. A failure only shows the message.
    QString erro;
    if (!GravaTelefone(Edit1->text(), &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormEmpresa::BitBtn1Click()
{
    const DadosEmpresa d{DBEdit1->text(), DBEdit2->text(), DBEdit3->text(), DBEdit4->text(),
                         Edit2->text(), Edit3->text()};
    QStringList digitadas;
    // Pairs each field with its column name, spelled as in GravaEmpresa's list.
    for (auto [campo, coluna] : {std::pair{DBEdit1, "EMPRESA"}, std::pair{DBEdit2, "ENDERECO"},
                                 std::pair{DBEdit3, "CIDADE"}, std::pair{DBEdit4, "ESTADO"}, std::pair{Edit2, "CNPJ"},
                                 std::pair{Edit3, "IESTADUAL"}})
        if (m_digitados->Digitado(campo))
            digitadas << QLatin1String(coluna);
    QString erro;
    // On failure the form stays open with what was typed.
    if (!GravaEmpresa(d, m_mostrado, &erro, digitadas)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The row as stored now goes into the session; an error of the re-reading is ignored.
    CarregaEmpresa();
    accept();
}
