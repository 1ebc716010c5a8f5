/*
 * Reads returned-goods ledger rows for a date range and an optional product code, then shows them
 * in the TFormDevQui report preview. LeDevolucoes builds the query and binds the two dates, plus
 * the code only when one was typed, so the placeholders and bound values stay in step. It fills a
 * FonteLinhas with seven named fields. TFormRelMDev lays out the period and code fields. Its
 * Imprime reads the period, calls LeDevolucoes on the Logon connection and previews the report
 * before closing the dialog.
 */
#include "sales/UnitRelMDev.h"

#include "core/CabecalhoEmpresa.h"
#include "platform/Campos.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/FonteDados.h"
#include "platform/Mensagens.h"
#include "sales/UnitDevQui.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool LeDevolucoes(QSqlDatabase db, const QDate &inicio, const QDate &fim, const QString &codigo, FonteLinhas &saida,
                  QString *erro)
{
    // The product name comes from a FIRST 1 subquery, so a code with several PRODUTOS rows still
    // yields one name and a code with none yields null. BETWEEN includes both end dates.
    QString sql = QStringLiteral("SELECT E.CODIGO, (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO), "
                                 "E.DATA, E.ENTRADA, E.HISTORICO, E.NFISCAL, E.VALOR FROM ESTFIC E "
                                 "WHERE E.DATA BETWEEN ? AND ? AND E.HISTORICO STARTING WITH '#DevMer'");
    if (!codigo.isEmpty())
        sql += QStringLiteral(" AND E.CODIGO = ?");
    sql += QStringLiteral(" ORDER BY E.DATA, E.ID");
    Leitura q(db, sql);
    q.addBindValue(inicio);
    q.addBindValue(fim);
    // The extra condition and its bound value sit under the same test. Adding one without the
    // other would leave a placeholder unbound, or a value with no placeholder.
    if (!codigo.isEmpty())
        q.addBindValue(codigo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // Field names are set only after a successful exec. They follow the order of the SELECT
    // columns, which the value(0) to value(6) calls below also follow.
    saida.defineCampos({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("DATA"), QStringLiteral("ENTRADA"),
                        QStringLiteral("HISTORICO"), QStringLiteral("NFISCAL"), QStringLiteral("VALOR")});
    while (q.next())
        saida.adiciona({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6)});
    return true;
}

TFormRelMDev::TFormRelMDev(QWidget *parent)
    : DialogoRelatorio(QStringLiteral(".: Relatório de mercadorias devolvidas :."), QString(), parent)
{
    setObjectName(QStringLiteral("FormRelMDev"));
    m_periodo = Periodo(QStringLiteral("Data"));
    MaskEdit1 = m_periodo.inicio;
    MaskEdit2 = m_periodo.fim;
    Edit1 = Campos::Campo(this, "Edit1", 14);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cod Produto"), this));
    linha->addWidget(Edit1);
    linha->addWidget(new QLabel(QStringLiteral("(p/todos Cod, não informar)"), this));
    Corpo()->addLayout(linha);
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn2", QStringLiteral("&Retorna"));
    BitBtn1 = BotaoImprime();
    BitBtn2 = BotaoRetorna();
    setTabOrder(MaskEdit2, Edit1);
    setTabOrder(Edit1, BitBtn1);
}

void TFormRelMDev::Imprime()
{
    QDate inicio, fim;
    // If the period cannot be read or there is no logged-in session, the method returns before any
    // query.
    if (!LePeriodo(m_periodo, inicio, fim, false) || !Logon)
        return;
    FonteLinhas linhas;
    QString erro;
    // The code is trimmed, so a field holding only spaces counts as empty and selects every
    // product.
    if (!LeDevolucoes(Logon->Conecta, inicio, fim, Edit1->text().trimmed(), linhas, &erro)) {
        Mensagens::Erro(QStringLiteral("|     Erro no relatório, verifique as datas     |"), QString(), this);
        BitBtn1->setEnabled(true);
        return;
    }
    // The report lives in this inner block, so it is destroyed before accept closes the dialog.
    BitBtn1->setEnabled(false);
    {
        // The report takes the address of linhas, which is declared outside this block and so
        // outlives it.
        TFormDevQui relatorio(&linhas, TextosEmpresa::DoBanco(Logon->Conecta), MaskEdit1->text(), MaskEdit2->text());
        relatorio.QuickRep1.Preview(this);
    }
    accept();
}
