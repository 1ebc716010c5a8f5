/*
 * Shows the components of one kit, received through Recebe with its code, name and price text, and
 * the kit's cost under the grid. leComponentes rebuilds the grid and m_ids together, so m_ids
 * holds the ID of each grid row at the same index. The code, quantity and search fields stay
 * hidden until "Novo Prod"; Confirma hides them, inserts the component when code, quantity and kit
 * allow it, and reads the grid again. Each insert and delete first checks that the kit is still
 * stored.
 */
#include "products/UnitKitItens.h"

#include "core/UnitBiblioteca.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/CustoKit.h"
#include "products/Kits.h"
#include "products/Produtos.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFormKitItens::TFormKitItens(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormKitItens"));
    setWindowTitle(QStringLiteral("FormKitItens"));
    Label1 = Campos::Negrito(this, QString(), "Label1");
    Label2 = Campos::Negrito(this, QString(), "Label2");
    Label3 = Campos::Negrito(this, QString(), "Label3");
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Novo Prod"));
    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    Edit2 = Campos::Campo(this, "Edit2");
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit3 = Campos::Campo(this, "Edit3");
    Convencoes::VirgulaDecimal(Edit3);
    // Four columns, one for each item appended per component in leComponentes.
    m_modelo = new QStandardItemModel(0, 4, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Cod Produto"), QStringLiteral("Nome"), QStringLiteral("QUANT"),
                                         QStringLiteral("VALOR")});
    DBGrid1 = Campos::Grade(this, "DBGrid1", m_modelo);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Excluir"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QString());
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Confirma"));

    auto *cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    cab->addWidget(Label1, 0, 1);
    cab->addWidget(new QLabel(QStringLiteral("Nome"), this), 0, 2);
    cab->addWidget(Label2, 0, 3);
    cab->addWidget(new QLabel(QStringLiteral("Venda"), this), 0, 4);
    cab->addWidget(Label3, 0, 5);
    auto *campos = new QGridLayout;
    campos->addWidget(BitBtn1, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Cod Produto"), this), 0, 1);
    campos->addWidget(Edit1, 1, 1);
    campos->addWidget(SpeedButton1, 1, 2);
    campos->addWidget(new QLabel(QStringLiteral("Nome do Produto"), this), 0, 3);
    campos->addWidget(Edit2, 1, 3);
    campos->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 0, 4);
    campos->addWidget(Edit3, 1, 4);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(BitBtn2);
    baixo->addWidget(BitBtn4);
    baixo->addStretch();
    baixo->addWidget(new QLabel(QStringLiteral("Custo"), this));
    baixo->addWidget(Label6);
    baixo->addWidget(BitBtn3);
    auto *v = new QVBoxLayout(this);
    v->addLayout(cab);
    v->addLayout(campos);
    v->addWidget(DBGrid1);
    v->addLayout(baixo);

    Convencoes::EnterAvanca(Edit1, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn3);
    // Entering the code clears code, name and quantity, so a name from an earlier product never
    // stays beside a new code.
    Campos::AoEntrar(Edit1, [this]() {
        for (QLineEdit *e : {Edit1, Edit2, Edit3})
            e->clear();
    });
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormKitItens::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormKitItens::SpeedButton1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormKitItens::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormKitItens::BitBtn3Click);
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit3), static_cast<QWidget *>(SpeedButton1)})
        w->hide();
}

void TFormKitItens::Recebe(const QVariantMap &valores)
{
    m_kit = valores.value(QStringLiteral("kit")).toString();
    Label1->setText(m_kit);
    Label2->setText(valores.value(QStringLiteral("nome")).toString());
    Label3->setText(valores.value(QStringLiteral("venda")).toString());
    // Whatever was left in the entry fields is cleared before the components of the new kit are
    // read.
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->clear();
    leComponentes();
}

bool TFormKitItens::kitExiste(bool *falhou)
{
    // With no kit the result is false and falhou is left as the caller set it, so Edit1Exit, which
    // starts it false, shows the warning to select a composition.
    if (m_kit.isEmpty())
        return false;
    QString erro;
    const bool existe = LeKit(Logon->Conecta, m_kit, &erro).has_value();
    if (!erro.isEmpty())
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o kit não foi lido")), QString(), this);
    if (falhou)
        *falhou = !erro.isEmpty();
    return existe;
}

void TFormKitItens::leComponentes()
{
    // Grid and m_ids are emptied together so rows and IDs stay paired.
    m_modelo->removeRows(0, m_modelo->rowCount());
    m_ids.clear();
    QString erro;
    for (const ComponenteKit &c : ComponentesKit(Logon->Conecta, m_kit, &erro)) {
        m_ids << c.id;
        auto *codigo = new QStandardItem(c.codprod);
        codigo->setData(c.id, Qt::UserRole);   // the row's key, for whoever asks the grid
        // A component without a cost shows an empty cell.
        m_modelo->appendRow({codigo, new QStandardItem(c.nome), new QStandardItem(TextoNumero(c.quant)),
                             new QStandardItem(c.custo ? FormataValor(QStringLiteral("0.00"), *c.custo) : QString())});
    }
    if (!m_ids.isEmpty())
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    const double custo = CustoKit(Logon->Conecta, m_kit, &erro);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    // The cost is written with two decimals, right-aligned in 12 characters.
    Label6->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, custo));
}

void TFormKitItens::BitBtn1Click()
{
    if (m_kit.isEmpty())
        return;
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit3), static_cast<QWidget *>(SpeedButton1)})
        w->show();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormKitItens::Edit1Exit()
{
    // The normalized code is written back, so the field shows what is looked up.
    const QString codigo = NormalizaCodigo(Edit1->text());
    Edit1->setText(codigo);
    bool falhou = false;
    // A failed kit read was already shown by kitExiste; only a kit that is missing gets this
    // warning.
    if (!kitExiste(&falhou)) {
        if (!falhou)
            Mensagens::Aviso(QStringLiteral("  Selecione uma composição..  "), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(codigo);
    if (!q.exec()) {
        // a product not read is not one missing
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The first matching name is shown; when none matches, the focus goes back to the code field.
    if (q.next()) {
        Edit2->setText(q.value(0).toString());
        return;
    }
    Mensagens::Aviso(QStringLiteral("         Produto não localizado          "), QString(), this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormKitItens::SpeedButton1Click()
{
    // Cleared first, so a code left by an earlier search is never taken for a pick; empty after
    // the search means nothing was chosen.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    if (Sessao.CodRetorno.isEmpty())
        return;
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(Sessao.CodRetorno);
    if (!q.exec()) {
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o produto não foi lido")), QString(), this);
        return;
    }
    // The fields change only when the picked code is a stored product; otherwise they stay as they
    // were.
    if (q.next()) {
        Edit1->setText(Sessao.CodRetorno);
        Edit2->setText(q.value(0).toString());
    }
}

void TFormKitItens::BitBtn3Click()
{
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit3), static_cast<QWidget *>(SpeedButton1)})
        w->hide();
    const QString codigo = NormalizaCodigo(Edit1->text());
    double quant = 0;
    // Nothing is inserted, and nothing is said, when the code is empty or the quantity is not a
    // number; the kit read runs last, only when both hold. The grid is read again either way.
    if (!codigo.isEmpty() && LeValor(Edit3->text(), quant) && kitExiste()) {
        const QString erro = InsereComponenteKit(Logon->Conecta, m_kit, codigo, quant);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    }
    leComponentes();
    for (QLineEdit *e : {Edit1, Edit2, Edit3})
        e->clear();
}

QVariant TFormKitItens::RegistroAtual() const
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // A row outside m_ids, or no row, gives a null value.
    return linha >= 0 && linha < m_ids.size() ? QVariant(m_ids.at(linha)) : QVariant();
}

void TFormKitItens::BitBtn2Click()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // The confirmation comes first; the delete then needs a row paired in m_ids and a kit still
    // stored, and the grid is read again whatever happened.
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)
        && linha >= 0 && linha < m_ids.size() && kitExiste()) {
        const QString erro = ExcluiComponenteKit(Logon->Conecta, m_ids.at(linha));
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
    }
    leComponentes();
}
