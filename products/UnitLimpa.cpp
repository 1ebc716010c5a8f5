/*
 * Clears or resets stock, receivables and session data on the main and the local database, and
 * provides the dialog that drives this. LimpaArquivos runs a fixed series of statements through
 * Passos, each database inside its own Transacao, and reports progress through an optional
 * callback. TFormLimpa closes both connections when it is built, reopens them to run the clean-up
 * on Confirmar, and reopens any still closed when it is destroyed. The check boxes map onto
 * OpcoesLimpeza, and the marks beside the steps turn to "[*]" as progress is reported.
 */
#include "products/UnitLimpa.h"

#include "platform/Campos.h"
#include "core/Login.h"
#include "products/Produtos.h"
#include "products/SaldoEstoque.h"
#include "core/Transacao.h"
#include "platform/Mensagens.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace {

// Runs the program's own statements on one connection, stopping at the first failure.
class Passos {
public:
    // One QSqlQuery serves every statement. erro keeps the text of the last failure, which is the
    // text the caller reports.
    explicit Passos(const QSqlDatabase &db) : m_q(db) {}
    bool operator()(const char *sql)
    {
        if (m_q.exec(QString::fromLatin1(sql)))
            return true;
        m_erro = m_q.lastError().text();
        return false;
    }
    QString erro() const { return m_erro; }

private:
    QSqlQuery m_q;
    QString m_erro;
};

}

bool LimpaArquivos(const QSqlDatabase &principal, const QSqlDatabase &local, const OpcoesLimpeza &o, QString *erro,
                   const std::function<void(int)> &andamento)
{
    // erro is optional: with nullptr, a failure shows only as the false result.
    const auto falha = [erro](const QString &texto) {
        if (erro)
            *erro = texto;
        return false;
    };
    const auto marca = [&andamento](int passo) {
        if (andamento)
            andamento(passo);
    };
    {
        Transacao t(principal);
        // If the transaction cannot start, the call fails before any statement runs.
        if (!t.ativa())
            return falha(t.erro());
        Passos roda(principal);
        // The options are independent: with ExcluiProdutos the two updates that follow still run,
        // against an already emptied table.
        if (o.ExcluiProdutos && !roda("DELETE FROM PRODUTOS"))
            return falha(roda.erro());
        if (o.ZeraEstoqueMinimo && !roda("UPDATE PRODUTOS SET ESTGERAL = 0, MINIMO = 0"))
            return falha(roda.erro());
        if (o.ZeraEstoqueTotal && !roda("UPDATE PRODUTOS SET ESTGERAL = 0"))
            return falha(roda.erro());
        // This step runs on every call: receivables are either deleted or detached from their
        // sessions.
        if (!roda(o.ExcluiReceber ? "DELETE FROM RECARQ" : "UPDATE RECARQ SET CAIXABAIXA = 0, CAIXA = 0"))
            return falha(roda.erro());
        if (o.ExcluiMovimento) {
            if (!roda("DELETE FROM ESTFIC"))
                return falha(roda.erro());
            // The trigger left one cancelling row per deleted row: the stock is
            // rebuilt from the empty ledger instead.
            const QString saldo = RefazSaldo(principal);
            // RefazSaldo returns an empty text on success and the error text otherwise.
            if (!saldo.isEmpty())
                return falha(saldo);
            if (!roda("UPDATE PRODUTOS SET ESTGERAL = 0"))
                return falha(roda.erro());
        } else if (!roda("UPDATE ESTFIC SET CAIXA = 0")) {
            return falha(roda.erro());
        }
        marca(5);
        // The chain stops at the first failing statement, so roda.erro() holds that statement's
        // error, and the return skips the commit.
        if (o.ExcluiMovimento
            && !(roda("UPDATE DESPKESA SET CAIXA = 0") && roda("UPDATE FATURA SET CAIXA = 0")
                 && roda("UPDATE PRODUTOS SET ESTGERAL = 0") && roda("DELETE FROM SANGRIA")))
            return falha(roda.erro());
        if (!t.commit())
            return falha(t.erro());
    }
    // One cancelling row of the count per deleted product: folded into one at once.
    if (o.ExcluiProdutos && !Transacao::Aberta(principal))
        DobraContagemProdutos(principal);
    // The local database is touched only when the ledger is deleted. Without ExcluiMovimento,
    // andamento(6) is never called.
    if (o.ExcluiMovimento) {
        Transacao t(local);
        if (!t.ativa())
            return falha(t.erro());
        Passos roda(local);
        if (!roda("DELETE FROM CONTCAIXA") || !roda("DELETE FROM CONTDATA"))
            return falha(roda.erro());
        if (!t.commit())
            return falha(t.erro());
        marca(6);
    }
    return true;
}

// Shown for any failure, because the window passes no erro to LimpaArquivos and so never has the
// database's text.
static const QString ErroArquivo = QStringLiteral("  Erro ao conectar arquivo...");

TFormLimpa::TFormLimpa(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormLimpa"));
    setWindowTitle(QStringLiteral("Reorganiza todos os Arquivos"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList{
        QStringLiteral("Esse aplicativo zera os caixas no Frente de kesa, é importante "),
        QStringLiteral("que o aplicativo seja executa em cada computador na rede, "),
        QStringLiteral("começando pelo servidor"),
        QStringLiteral("o programa frente de kesa, não pode esta em funcionamento em "),
        QStringLiteral("nenhuma maquina"),
    }.join(QLatin1Char('\n')));
    Memo1->setMaximumHeight(110);

    // caixas, textos and the object names CheckBox1 to CheckBox6 pair up by index, so their orders
    // must stay in step.
    QCheckBox **caixas[6] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4, &CheckBox5, &CheckBox6};
    const char *textos[6] = {"Excluir Arq Contas Receber",   "Excluir Arq Movimenta Estoque",
                             "Excluir Cad de Produtos",      "Produto: Zerar Estoque Total",
                             "Produto: Zerar Estoque Minimo", "Zerar Caixas"};
    auto *opcoes = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        *caixas[i] = new QCheckBox(QString::fromLatin1(textos[i]), this);
        (*caixas[i])->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
        opcoes->addWidget(*caixas[i]);
    }

    const char *etapas[6] = {"Iniciar Processo", "Faturamento", "Contas a Receber",
                             "Despesas",         "Ficha Movimento", "Contr de Caixa"};
    auto *marcas = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        Marca[i] = new QLabel(QStringLiteral("[ ]"), this);
        Marca[i]->setObjectName(QStringLiteral("Marca%1").arg(i + 1));
        marcas->addWidget(Marca[i], i, 0);
        marcas->addWidget(new QLabel(QString::fromLatin1(etapas[i]), this), i, 1);
    }

    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirmar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Fechar"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormLimpa::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *meio = new QHBoxLayout;
    meio->addLayout(opcoes);
    meio->addLayout(marcas);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Memo1);
    v->addLayout(meio);
    v->addLayout(botoes);
    resize(560, height());

    // Nothing stays open on the two databases while the tables are cleaned.
    Logon->Conecta.close();
    Logon->ConLocal.close();
}

TFormLimpa::~TFormLimpa()
{
    // The program goes on with both connections open, whether anything ran or not.
    for (QSqlDatabase *db : {&Logon->Conecta, &Logon->ConLocal})
        if (!db->isOpen() && !db->open())
            Mensagens::Erro(db->lastError().text(), QString(), this);
}

// i indexes Marca and must be 0 to 5. repaint draws the mark at once, because the clean-up runs on
// this thread before control returns to the event loop.
void TFormLimpa::MostraMarca(int i)
{
    Marca[i]->setText(QStringLiteral("[*]"));
    Marca[i]->repaint();
}

void TFormLimpa::BitBtn1Click()
{
    // Marks "Faturamento" as the process starts.
    MostraMarca(1);
    bool abertos = true;
    // The && stops at the first connection that cannot be opened. If either stays closed nothing
    // runs and the single error message is shown.
    for (QSqlDatabase *db : {&Logon->Conecta, &Logon->ConLocal})
        abertos = abertos && (db->isOpen() || db->open());
    OpcoesLimpeza o;
    o.ExcluiReceber = CheckBox1->isChecked();
    o.ExcluiMovimento = CheckBox2->isChecked();
    o.ExcluiProdutos = CheckBox3->isChecked();
    o.ZeraEstoqueTotal = CheckBox4->isChecked();
    o.ZeraEstoqueMinimo = CheckBox5->isChecked();
    // Step 5 marks "Contas a Receber", step 6 "Ficha Movimento".
    const auto andamento = [this](int passo) { MostraMarca(passo == 5 ? 2 : 4); };
    if (!abertos || !LimpaArquivos(Logon->Conecta, Logon->ConLocal, o, nullptr, andamento)) {
        Mensagens::Erro(ErroArquivo, QString(), this);
        return;
    }
    Mensagens::Informa(QStringLiteral(" Final do Processo....  "), QString(), this);
    // The dialog closes only on success; after a failure it stays open for another attempt.
    accept();
}
