/*
 * Records a return of goods. The product code is typed or picked through the TFormLcPro lookup,
 * and the name is read on leaving the field. The operator also gives date, history, quantity,
 * customer and CPF. Confirma reads the product again and checks the fields. RegistraDevolucao then
 * writes a stock entry and raises the product's stock in one transaction. The voucher is previewed
 * with the data as typed, and the dialog closes.
 */
#include "sales/UnitDevolucao.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Conexao.h"
#include "platform/Campos.h"
#include "core/Formularios.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/Transacao.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/Estoque.h"
#include "sales/UnitDevoQui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

static const QString ProdutoNaoLocalizado = QStringLiteral("        Produto Nao Localizado          ");
static const QString ErroPreenchimento = QStringLiteral("|    Erro no Preenchimento     |");

// For history TROCA and CPF 123, the result is "#DevMer:TROCAcpf123". The whole text is cut to 65
// characters, so a long history can cut off the CPF.
QString HistoricoDevolucao(const QString &historico, const QString &cpf)
{
    return (QStringLiteral("#DevMer:") + historico + QStringLiteral("cpf") + cpf).left(65);
}

QString RegistraDevolucao(QSqlDatabase db, const Devolucao &d)
{
    // The stock entry and the stock increase share one Transacao and are committed together. Any
    // error returns before the commit, so neither change is committed.
    Transacao t(db);
    LancamentoEstoque l;
    l.codigo = d.codigo.trimmed();
    l.data = d.data;
    l.historico = HistoricoDevolucao(d.historico, d.cpf);
    // A return enters stock: the quantity is the entry, and there is no exit.
    l.entrada = d.quantidade;
    l.saida = std::nullopt;
    QString erro = InsereLancamento(db, l);
    if (erro.isEmpty())
        erro = ExecutaGravacao(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) + ? WHERE CODIGO = ?"),
                               {d.quantidade, l.codigo});
    if (!erro.isEmpty())
        return erro;
    if (!t.commit())
        return t.erro();
    // An empty string means the return was recorded.
    return QString();
}

TFormDevolucao::TFormDevolucao(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormDevolucao"));
    setWindowTitle(QStringLiteral(".: Devolução de Mercadorias :."));

    Edit1 = Campos::Campo(this, "Edit1", 14);
    Campos::Maiusculas(Edit1);
    SpeedButton1 = Campos::Busca(this, "SpeedButton1", QStringLiteral("..."));
    // The lookup button stays out of the focus chain, so Tab and Enter move between the fields.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Edit2 = Campos::Campo(this, "Edit2");
    Campos::Maiusculas(Edit2);
    Edit3 = Campos::Campo(this, "Edit3");
    Edit3->setToolTip(QStringLiteral("Informar a quantidade movimentada,  (separar somente a fração)"));
    Edit4 = Campos::Campo(this, "Edit4");
    Edit5 = Campos::Campo(this, "Edit5");
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Confirma"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Retornar"));

    auto *codigo = new QHBoxLayout;
    codigo->addWidget(Edit1);
    codigo->addWidget(SpeedButton1);
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Produto"), codigo);
    campos->addRow(QStringLiteral("Nome do Produto"), Label4);
    campos->addRow(QStringLiteral("Data"), MaskEdit1);
    campos->addRow(QStringLiteral("Historico"), Edit2);
    campos->addRow(QStringLiteral("Quantidade"), Edit3);
    campos->addRow(QStringLiteral("Cliente"), Edit4);
    campos->addRow(QStringLiteral("CPF"), Edit5);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn2);
    botoes->addWidget(BitBtn1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addLayout(botoes);
    setTabOrder(Edit1, MaskEdit1);
    setTabOrder(MaskEdit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    setTabOrder(Edit4, Edit5);
    setTabOrder(Edit5, BitBtn2);
    setTabOrder(BitBtn2, BitBtn1);

    // A quantity keeps its point: "1.5" is not a number here and is refused.
    Convencoes::EnterAvanca(Edit1, MaskEdit1);
    Convencoes::EnterAvanca(MaskEdit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, Edit4);
    Convencoes::EnterAvanca(Edit4, Edit5);
    Convencoes::EnterAvanca(Edit5, BitBtn2);
    // Leaving the code field reads the product and shows its name.
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormDevolucao::SpeedButton1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormDevolucao::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

// Only the first show clears the code, history and quantity and focuses the code, so later show
// events keep what was typed. Date, customer and CPF are never cleared here.
void TFormDevolucao::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit1->setFocus();
}

// Returns NaoExiste without querying when there is no login or the code is empty. erro is set only
// with Falhou, and nome only with Achou.
Lido TFormDevolucao::leProduto(const QString &codigo, QString &nome, QString &erro) const
{
    nome.clear();
    if (!Logon || codigo.isEmpty())
        return Lido::NaoExiste;
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        erro = q.erro();
        return Lido::Falhou;
    }
    if (!q.next())
        return Lido::NaoExiste;
    nome = q.value(0).toString();
    return Lido::Achou;
}

// m_codigoDoNome records the code whose name Label4 shows, or nothing when no name is shown.
// produtoNaoLido uses it to decide whether the shown name still fits the field.
void TFormDevolucao::mostraNome(const QString &codigo, const QString &nome)
{
    Label4->setText(nome);
    m_codigoDoNome = nome.isEmpty() ? QString() : codigo;
}

// A read that failed says nothing about the code: the operator is told, the name shown
// stays only while it is the name of the code in the field (never another product's),
// and the code waits in its field, as typed, for the same key to read it once the
// server answers.
void TFormDevolucao::produtoNaoLido(const QString &erro)
{
    if (Edit1->text().trimmed() != m_codigoDoNome)
        mostraNome(QString(), QString());
    Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o produto não foi lido")), QString(), this);
    Edit1->setFocus();
    Edit1->selectAll();
}

// An empty field is left without a read or a warning, so the form can be tabbed through blank.
void TFormDevolucao::Edit1Exit()
{
    const QString codigo = Edit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    QString nome, erro;
    switch (leProduto(codigo, nome, erro)) {
    case Lido::Falhou:
        produtoNaoLido(erro);
        return;
    // For an unknown code, the name is cleared and the focus stays on the code.
    case Lido::NaoExiste:
        mostraNome(QString(), QString());
        Mensagens::Aviso(ProdutoNaoLocalizado, QString(), this);
        Edit1->setFocus();
        return;
    case Lido::Achou:
        mostraNome(codigo, nome);
        MaskEdit1->setFocus();
        return;
    }
}

void TFormDevolucao::SpeedButton1Click()
{
    // CodRetorno is cleared before the lookup runs, so an empty value afterwards means nothing was
    // chosen, rather than a choice left from an earlier lookup.
    Sessao.CodRetorno.clear();
    Formularios::Executa(QStringLiteral("TFormLcPro"), this);
    activateWindow();
    const QString codigo = Sessao.CodRetorno.trimmed();
    if (codigo.isEmpty())
        return;
    QString nome, erro;
    switch (leProduto(codigo, nome, erro)) {
    case Lido::Falhou:
        // The code chosen waits in the field, read again by Enter.
        Edit1->setText(codigo);
        produtoNaoLido(erro);
        return;
    // A chosen code that is not found leaves the field and the name as they were, without a
    // message.
    case Lido::NaoExiste:
        return;
    case Lido::Achou:
        Edit1->setText(codigo);
        mostraNome(codigo, nome);
        MaskEdit1->setFocus();
        return;
    }
}

void TFormDevolucao::BitBtn2Click()
{
    Devolucao d;
    d.codigo = Edit1->text().trimmed();
    d.data = Campos::LeData(MaskEdit1);
    d.historico = Edit2->text();
    d.cpf = Edit5->text();
    QString nome, erro;
    // The product is read again here instead of trusting Label4, so a code edited after its name
    // was shown is checked too. leProduto gives NaoExiste without a login, so Logon is set
    // whenever the code below reaches RegistraDevolucao.
    const Lido produto = leProduto(d.codigo, nome, erro);
    if (produto == Lido::Falhou) {
        // Nothing written, nothing emptied: the same click records it once the server answers.
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("a devolução não foi gravada")), QString(), this);
        return;
    }
    const bool quantidade = LeValor(Edit3->text().trimmed(), d.quantidade);
    // The return needs a found product, a non-empty history, a valid date and a quantity that
    // LeValor reads. Any miss sends the operator back to the code.
    if (produto != Lido::Achou || d.historico.isEmpty() || !d.data.isValid() || !quantidade) {
        Mensagens::Erro(ErroPreenchimento, QString(), this);
        Edit1->setFocus();
        return;
    }
    // If the write fails, the message is shown and the form stays filled, so the click can be
    // repeated.
    erro = RegistraDevolucao(Logon->Conecta, d);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The voucher takes the date, quantity, customer and CPF as typed, plus the name read above.
    // The dialog closes once the preview returns.
    TFormDevoQui voucher;
    voucher.Preenche(TextosEmpresa::DoBanco(Logon->Conecta),
                     {d.codigo, nome, MaskEdit1->text(), d.historico, Edit3->text(), Edit4->text(), Edit5->text()});
    voucher.Preview(this);
    accept();
}
