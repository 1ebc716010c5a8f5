/*
 * Asks for the order and previews the customer list; RadioGroup1 index 0 means alphabetical, and
 * the default index 1 means by code.
 */
#include "finance/UnitRelCli.h"

#include "core/Login.h"
#include "finance/UnitListCliQui.h"
#include "platform/Mensagens.h"

#include <QPushButton>

TFormRelCli::TFormRelCli(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Relação de Clientes"), QStringLiteral("Listagem de Clientes"), parent)
{
    setObjectName(QStringLiteral("TFormRelCli"));
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Ordem do Relatorio"),
                         {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")}, 1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retornar"));
    BitBtn2 = BotaoImprime();
}

void TFormRelCli::Imprime()
{
    if (!Logon)
        return;
    // The button is disabled during the read and enabled again only on failure, so a failed read
    // can be retried.
    BitBtn2->setEnabled(false);
    FonteLinhas linhas;
    QString erro;
    if (!LeListaClientes(Logon->Conecta, RadioGroup1.Indice() == 0, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        BitBtn2->setEnabled(true);
        return;
    }
    TFormListCliQui relatorio(linhas);
    relatorio.Preview(this);
    accept();
}
