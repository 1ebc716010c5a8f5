/*
 * Asks for a customer code and a period, reads the items that customer took out in it and previews
 * them with the customer's name in the header. Enter in the code field moves to the period's
 * start.
 */
#include "finance/UnitProdCliente.h"

#include "core/Login.h"
#include "finance/Clientes.h"
#include "finance/UnitProdClienteQui.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TFormProdCliente::TFormProdCliente(QWidget *parent)
    : DialogoRelatorio(QStringLiteral("Listagem de produtos por Clientes"), QStringLiteral("Movimento de Entrada"),
                       parent)
{
    setObjectName(QStringLiteral("TFormProdCliente"));
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo"), Edit1);
    Corpo()->addLayout(form);
    const PeriodoRelatorio p = Periodo(QStringLiteral("Periodo de"), QStringLiteral("a "));
    MaskEdit1 = p.inicio;
    MaskEdit2 = p.fim;
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retorna"));
    Convencoes::EnterAvanca(Edit1, MaskEdit1);
}

void TFormProdCliente::Imprime()
{
    int codigo = 0;
    QDate inicio, fim;
    // A code that is not an integer or an unreadable period ends the click here, with no message
    // from this method.
    if (!Logon || !LeInteiro(Edit1->text().trimmed(), codigo) || !LePeriodo({MaskEdit1, MaskEdit2}, inicio, fim, false))
        return;
    FonteLinhas linhas;
    Cliente cliente;
    if (!LeProdutosCliente(Logon->Conecta, codigo, inicio, fim, linhas)) {
        Mensagens::Erro(QStringLiteral("|     Erro no relatório, verifique as datas     |"), QString(), this);
        return;
    }
    // The name is looked up after the rows, so a code with no customer record still prints, with a
    // blank name.
    const QString nome = LeCliente(Logon->Conecta, codigo, cliente) == Lido::Achou ? cliente.nome : QString();
    TFormProdClienteQui relatorio(linhas, nome);
    relatorio.Preview(this);
    accept();
}
