#include "finance/UnitContChe.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <tuple>
#include <QTableView>
#include <QVBoxLayout>

namespace {
const QString DadoInvalido = QStringLiteral("|     Informar um dado valido...      |");

QString inteiro(const QVariant &v) { return v.isNull() ? QString() : QString::number(qint64(v.toDouble())); }
}

TFormContChe::TFormContChe(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("..::  Controle de Cheques Clientes ::.."));
    const char *nomes[8] = {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8"};
    const char *rotulos[8] = {"Banco", "Conta", "Cheque", "Emitente", "Vencimento", "Baixa", "Valor", "Juros"};
    QLineEdit **campos[8] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5, &DBEdit6, &DBEdit7, &DBEdit8};
    auto *dados = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        *campos[i] = Campos::Campo(this, nomes[i], i == 3 ? 120 : 0);
        if (i == 4 || i == 5)
            Campos::DataLivre(*campos[i]);   // "Vencimento", "Baixa": plain edits of the columns, the year typed whole
        else
            Campos::Maiusculas(*campos[i]);
        dados->addWidget(new QLabel(QString::fromLatin1(rotulos[i]), this), (i / 4) * 2, i % 4);
        dados->addWidget(*campos[i], (i / 4) * 2 + 1, i % 4);
    }
    Convencoes::VirgulaDecimal(DBEdit7);
    Convencoes::VirgulaDecimal(DBEdit8);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&C-Confirmar Alteração"));
    for (int i = 0; i < 7; ++i)
        Convencoes::EnterAvanca(*campos[i], *campos[i + 1]);
    Convencoes::EnterAvanca(DBEdit8, BitBtn2);

    auto *filtro = new QGroupBox(QStringLiteral("| Filtro |"), this);
    filtro->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = new QButtonGroup(filtro);
    auto *gf = new QGridLayout(filtro);
    const QStringList itens{QStringLiteral("P/Cod do Cliente"), QStringLiteral("P/Cod do Banco"),
                            QStringLiteral("P/Num do Cheque"), QStringLiteral("Somente Baixadas"),
                            QStringLiteral("Somente Abertas"), QStringLiteral("Sem Filtro")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], filtro);
        RadioGroup1->addButton(r, i);
        gf->addWidget(r, i % 3, i / 3);   // two columns
    }
    RadioGroup1->button(0)->setChecked(true);
    Edit1 = Campos::Campo(this, "Edit1");
    Campos::Maiusculas(Edit1);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&F-Filtrar"));
    Convencoes::EnterAvanca(Edit1, BitBtn1);

    m_modelo = new QSqlQueryModel(this);
    DBGrid1 = Campos::Grade(this, "DBGrid1", m_modelo);
    DBGrid1->verticalHeader()->show();

    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&B-Excluir os Baixados"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&E-Excluir Cheque"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("Ver Cupom de Venda"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("&I-Imp. Relatório"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&S-Sair do Controle"));
    BitBtn7->setEnabled(Formularios::Registrado(QStringLiteral("TFormReImpCupom")));

    auto *busca = new QHBoxLayout;
    busca->addWidget(filtro);
    auto *bv = new QVBoxLayout;
    bv->addWidget(new QLabel(QStringLiteral("Digite Busca"), this));
    bv->addWidget(Edit1);
    bv->addWidget(BitBtn1);
    busca->addLayout(bv);
    busca->addWidget(BitBtn2);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn3, BitBtn6, BitBtn7, BitBtn5, BitBtn4})
        botoes->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(dados);
    l->addLayout(busca);
    l->addWidget(DBGrid1);
    l->addLayout(botoes);

    // A filter or the purge reads the list again: an edit of the cheque shown is saved
    // first, or, refused, stays on screen and nothing else happens.
    Campos::GravaAntes(BitBtn1, [this] { return GravaPendente(); }, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &TFormContChe::BitBtn2Click);
    Campos::GravaAntes(BitBtn3, [this] { return GravaPendente(); }, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormContChe::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormContChe::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormContChe::BitBtn7Click);
    // The edits of a cheque are posted when the grid moves to another one.
    Campos::LinhaSegue(DBGrid1, [this](int anterior) { return GravaEditado(anterior); }, [this](int) { MostraAtual(); });
    Filtra(FiltroCheque::Todas, QString());
}

bool TFormContChe::Filtra(FiltroCheque filtro, const QString &texto)
{
    if (!Logon)
        return false;
    QSqlQuery q(Logon->ComCheque);
    QString erro;
    if (!ListaCheques(q, filtro, texto, &erro)) {
        Mensagens::Aviso(erro.isEmpty() ? DadoInvalido : erro, QString(), this);
        return false;
    }
    m_filtro = filtro;
    m_texto = texto;
    m_modelo->setQuery(std::move(q));
    while (m_modelo->canFetchMore())
        m_modelo->fetchMore();
    const QSqlRecord r = m_modelo->record();
    DBGrid1->setColumnHidden(r.indexOf(QStringLiteral("ID")), true);
    DBGrid1->setColumnHidden(r.indexOf(QStringLiteral("NFISCAL")), true);
    if (m_modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    MostraAtual();
    return true;
}

QVariant TFormContChe::Coluna(const char *nome) const
{
    return Coluna(Campos::LinhaAtual(DBGrid1), nome);
}

QVariant TFormContChe::Coluna(int linha, const char *nome) const
{
    if (linha < 0 || linha >= m_modelo->rowCount())
        return {};
    return m_modelo->record(linha).value(QString::fromLatin1(nome));
}

QStringList TFormContChe::Textos() const
{
    QStringList t;
    for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8})
        t << e->text();
    return t;
}

void TFormContChe::MostraAtual()
{
    DBEdit1->setText(inteiro(Coluna("BANCO")));
    DBEdit2->setText(inteiro(Coluna("CONTA")));
    DBEdit3->setText(inteiro(Coluna("CHEQUE")));
    DBEdit4->setText(Coluna("NOMEEMITENTE").toString());
    const auto numero = [](const QVariant &v) { return v.isNull() ? QString() : TextoNumero(v.toDouble()); };
    Campos::MostraData(DBEdit5, Coluna("VENCIMENTO").toDate());
    Campos::MostraData(DBEdit6, Coluna("BAIXA").toDate());
    DBEdit7->setText(numero(Coluna("VALOR")));
    DBEdit8->setText(numero(Coluna("JUROS")));
    m_mostrados = Textos();
}

void TFormContChe::BitBtn1Click()
{
    Filtra(FiltroCheque(RadioGroup1->checkedId()), Edit1->text());
}

QVariant TFormContChe::RegistroAtual() const
{
    return Coluna("ID");
}

bool TFormContChe::GravaPendente()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    if (Coluna(linha, "ID").isNull() || Textos() == m_mostrados)
        return true;
    return GravaCampos(linha);
}

bool TFormContChe::GravaEditado(int linha)
{
    if (Coluna(linha, "ID").isNull() || Textos() == m_mostrados)
        return true;
    if (!GravaCampos(linha))
        return false;
    // The list is read again once the move is through, on the row it went to.
    QMetaObject::invokeMethod(this, [this] {
        const int atual = Campos::LinhaAtual(DBGrid1);
        Filtra(m_filtro, m_texto);
        if (atual >= 0 && atual < m_modelo->rowCount())
            DBGrid1->selectRow(atual);
    }, Qt::QueuedConnection);
    return true;
}

bool TFormContChe::GravaCampos(int linha)
{
    const QVariant id = Coluna(linha, "ID");
    if (id.isNull())
        return false;
    Cheque c;
    c.id = id.toInt();
    bool ok = LeValor(DBEdit1->text().trimmed(), c.banco) && LeValor(DBEdit2->text().trimmed(), c.conta)
        && LeValor(DBEdit3->text().trimmed(), c.cheque);
    c.nomeEmitente = DBEdit4->text();
    // an empty name nobody typed over stays NULL as it was read
    c.emitenteNulo = c.nomeEmitente.isEmpty() && Coluna(linha, "NOMEEMITENTE").isNull();
    for (auto [campo, data, coluna] : {std::tuple{DBEdit5, &c.vencimento, "VENCIMENTO"}, std::tuple{DBEdit6, &c.baixa, "BAIXA"}}) {
        // a date nobody typed over is written back as it was read
        *data = Coluna(linha, coluna).toDate();
        if (!Campos::DataMudou(campo, *data)) {
            continue;
        }
        bool vazio = false;
        *data = Campos::LeData(campo, &vazio);
        ok = ok && (vazio || data->isValid());
    }
    c.valor = 0;
    c.juros = 0;
    ok = ok && LeValor(DBEdit7->text().trimmed(), c.valor)
        && (DBEdit8->text().trimmed().isEmpty() || LeValor(DBEdit8->text().trimmed(), c.juros));
    if (!ok) {
        Mensagens::Aviso(DadoInvalido, QString(), this);
        return false;
    }
    const QString erro = GravaCheque(Logon->ComCheque, c);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    m_mostrados = Textos();
    return true;
}

void TFormContChe::BitBtn2Click()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    if (!GravaCampos(linha))
        return;
    Filtra(m_filtro, m_texto);
    if (linha >= 0 && linha < m_modelo->rowCount())
        DBGrid1->selectRow(linha);
}

void TFormContChe::BitBtn6Click()
{
    const QVariant id = Coluna("ID");
    if (id.isNull())
        return;
    if (!Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                             Mensagens::Padrao::Nao))
        return;
    const QString erro = ExcluiCheque(Logon->ComCheque, id.toInt());
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    Filtra(m_filtro, m_texto);
}

void TFormContChe::BitBtn3Click()
{
    Filtra(FiltroCheque::Baixadas, QString());
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir os cheques baixados ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)) {
        QString erro;
        if (ExcluiBaixados(Logon->ComCheque, &erro) < 0)
            Mensagens::Erro(erro, QString(), this);
    }
    Filtra(FiltroCheque::Todas, QString());
}

void TFormContChe::BitBtn5Click()
{
    QSqlQuery q(Logon->ComCheque);
    if (!ListaCheques(q, m_filtro, m_texto))
        return;
    FonteConsulta linhas(q);
    TFormImpCheque relatorio(linhas, TextosEmpresa::DoBanco(Logon->Conecta));
    relatorio.Preview(this);
}

void TFormContChe::BitBtn7Click()
{
    const QVariant id = Coluna("ID");
    if (id.isNull())
        return;
    const VendaCheque v = VendaDoCheque(Coluna("TERMINAL"), Coluna("CAIXA"), Coluna("NFISCAL"),
                                        Coluna("FATURA").toString());
    bool numero = false;
    const qlonglong nota = v.nfiscal.toLongLong(&numero);
    Formularios::Executa(QStringLiteral("TFormReImpCupom"), this,
                         {{QStringLiteral("terminal"), v.terminal},
                          {QStringLiteral("caixa"), v.caixa},
                          {QStringLiteral("nfiscal"), numero ? QVariant(nota) : QVariant(v.nfiscal)},
                          {QStringLiteral("cliente"), Coluna("NOMEEMITENTE").toString()},
                          {QStringLiteral("cupom"), Coluna("FATURA").toString()}});
}
