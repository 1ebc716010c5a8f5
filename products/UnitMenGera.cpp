#include "products/UnitMenGera.h"

#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/RelatoriosEstoque.h"
#include "products/Produtos.h"
#include "products/Progresso.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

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

QString GeraMemoria(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, const QString &mes)
{
    // The figures are read inside the transaction that stores them: what MEMORIA keeps is
    // the ledger of one moment. Rows dated before 2001 count neither before nor inside
    // the period.
    Transacao t(db);
    if (!t.ativa())
        return t.erro();
    QVector<SomaRazao> somas;
    Catalogo catalogo;
    QString erro;
    if (!SomaRazaoPeriodo(db, std::max(inicio, InicioDoEstoque()), fim, somas, &erro)
        || !LeCatalogo(db, catalogo, &erro))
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
        const ProdutoRelatorio *p = catalogo.busca(s.codigo);
        if (!p || s.abertura + s.entrada + s.saida == 0)
            continue;
        for (const QVariant &v : {QVariant(mes), QVariant(p->codigo), QVariant(s.saida), QVariant(s.entrada),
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
    const QString erro = GeraMemoria(Logon->Conecta, inicio, fim, mes);
    BitBtn2->setEnabled(true);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The run walks every product.
    PercorreProgresso(ProgressBar1, ContaProdutos(Logon->Conecta));
    accept();
}
