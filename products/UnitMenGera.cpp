#include "products/UnitMenGera.h"

#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/Produtos.h"
#include "products/Progresso.h"

#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct PrecosProduto {
    double valor = 0, custo = 0, medio = 0;
    int id = 0;
};

// The prices of every product by code: of a code held twice, those of the lowest ID.
bool lePrecos(const QSqlDatabase &db, QHash<QString, PrecosProduto> &precos, QString &erro)
{
    Leitura q(db, QStringLiteral("SELECT CODIGO, VALOR, CUSTO, MEDIO, ID FROM PRODUTOS"));
    if (!q.exec()) {
        erro = q.erro();
        return false;
    }
    while (q.next()) {
        const QString codigo = q.value(0).toString();
        const int id = q.value(4).toInt();
        const auto ja = precos.constFind(codigo);
        if (ja == precos.constEnd() || id < ja->id)
            precos.insert(codigo, {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), id});
    }
    return true;
}

}

QString MesDaMemoria(const QDate &ultimoDia)
{
    return FormataData(QStringLiteral("yyyymm"), ultimoDia);
}

bool MesEmMemoria(const QSqlDatabase &db, const QString &mes)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 1 FROM MEMORIA WHERE MES = ?"));
    q.addBindValue(mes);
    return q.exec() && q.next();
}

static QString geraMemoria(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, const QString &mes,
                           bool &outraEstacao);

QString GeraMemoria(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, const QString &mes)
{
    // Two runs of one month at once: the second meets the first's hold on the month and
    // stores nothing.
    bool outraEstacao = false;
    const QString erro = geraMemoria(db, inicio, fim, mes, outraEstacao);
    if (outraEstacao || ConflitoDeGravacao(erro))
        return QStringLiteral("Outra estação está gravando a memória deste mês ao mesmo tempo: nada foi gravado. "
                              "Tente de novo.");
    return RecusaDoBanco(erro, QStringLiteral("nada foi gravado"));
}

static QString geraMemoria(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, const QString &mes,
                           bool &outraEstacao)
{
    // The figures are read inside the transaction that stores them: what MEMORIA keeps is
    // the ledger of one moment. Rows dated before 2001 count neither before nor inside
    // the period.
    Transacao t(db);
    if (!t.ativa())
        return t.erro();
    // The month's row first, held to the commit: another station's run of the month,
    // under way or committed since this transaction began, makes it fail (a key already
    // there for a month new to the table, a conflict for one it holds).
    if (const QString e = ExecutaGravacao(db, QStringLiteral("UPDATE OR INSERT INTO MEMORIAMES (MES) VALUES (?) "
                                                             "MATCHING (MES)"),
                                          {mes});
        !e.isEmpty()) {
        outraEstacao = ConflitoDeGravacao(e) || ChaveDuplicada(e);
        return e;
    }
    QVector<SomaRazao> somas;
    QHash<QString, PrecosProduto> precos;
    QString erro;
    if (!lePrecos(db, precos, erro))
        return erro;
    InicioDaLeitura(int(precos.size()));   // about one ledger total per product
    if (!SomaRazaoPeriodo(db, std::max(inicio, InicioDoEstoque()), fim, somas, &erro))
        return erro;
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral("DELETE FROM MEMORIA WHERE MES = ?")))
        return q.lastError().text();
    q.addBindValue(mes);
    if (!q.exec())
        return q.lastError().text();
    if (!q.prepare(QStringLiteral("INSERT INTO MEMORIA (MES, CODIGO, SAIDA, ENTRADA, ESTOQUE, VALOR, CUSTO, MEDIO) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")))
        return q.lastError().text();
    for (const SomaRazao &s : somas) {
        const auto p = precos.constFind(s.codigo);
        if (p == precos.constEnd() || s.abertura + s.entrada + s.saida == 0)
            continue;
        for (const QVariant &v : {QVariant(mes), QVariant(s.codigo), QVariant(s.saida), QVariant(s.entrada),
                                  QVariant(s.abertura), QVariant(p->valor), QVariant(p->custo), QVariant(p->medio)})
            q.addBindValue(v);
        if (!q.exec())
            return q.lastError().text();
    }
    if (!t.commit())
        return t.erro();
    return {};
}

TFormMenGera::TFormMenGera(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Memoria do Estoque - Armazena Balanço"), QString(), parent)
{
    setObjectName(QStringLiteral("TFormMenGera"));
    Periodo1 = Periodo(QStringLiteral("Periodo do mes a Armazenar"));
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    Botoes("BitBtn2", QStringLiteral("Gerar"), "BitBtn1", QStringLiteral("Retorno"));
    BitBtn2 = BotaoImprime();
    BitBtn1 = BotaoRetorna();
}

void TFormMenGera::Imprime()
{
    if (!Logon)
        return;
    QDate inicio, fim;
    if (!LePeriodo(Periodo1, inicio, fim, false)) {
        Mensagens::Erro(QStringLiteral("      data informada errada...      "), QString(), this);
        return;
    }
    const QString mes = MesDaMemoria(fim);
    if (MesEmMemoria(Logon->Conecta, mes)
        && !Mensagens::Confirma(QStringLiteral("Mes ja em memoria, Deseja substituir ?"), QStringLiteral("Confirme"),
                                this, Mensagens::Padrao::Nao))
        return;
    BitBtn2->setEnabled(false);
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    const QString erro = GeraMemoria(Logon->Conecta, inicio, fim, mes);
    BitBtn2->setEnabled(true);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    accept();
}
