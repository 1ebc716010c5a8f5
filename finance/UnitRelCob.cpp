/*
 * Asks for a period and a title type, reads the titles for the collection agency list, then prints
 * them directly or previews them. RadioGroup1 starts on the preview option. RadioGroup2 stays
 * disabled on its first option.
 */
#include "finance/UnitRelCob.h"

#include "core/Login.h"
#include "finance/Cobranca.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TFormRelCob::TFormRelCob(QWidget *parent)
    : DialogoRelatorio(QStringLiteral(".: Relatorio para Empresa de Cobrança :."),
                       QStringLiteral("Listagem Titulos por Periodo"), parent)
{
    setObjectName(QStringLiteral("TFormRelCob"));
    m_periodo = Periodo(QStringLiteral("Periodo"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("T - Todos"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    tipo->addWidget(ComboBox1, 1);
    Corpo()->addLayout(tipo);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("Opção"),
                         {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 1);
    RadioGroup2 = Opcoes("RadioGroup2", QStringLiteral("Opção"),
                         {QStringLiteral("So em aberto"), QStringLiteral("Baixados"), QStringLiteral("Todos")}, 0);
    RadioGroup2.grupo->setEnabled(false);   // the list always holds open titles only
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    Corpo()->addWidget(ProgressBar1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retornar"));
}

void TFormRelCob::Imprime()
{
    if (!Logon)
        return;
    BotaoImprime()->setEnabled(false);
    QDate inicio, fim;
    FonteLinhas linhas;
    const QString t = ComboBox1->currentText();
    if (!LePeriodo(m_periodo, inicio, fim, false)
        || !LeCobranca(Logon->Conecta, inicio, fim, t.startsWith(QLatin1Char('T')) ? QString() : t.left(1), linhas)) {
        // A bad period and a failed read give the same warning, and the button is enabled again so
        // the user can retry.
        Mensagens::Aviso(QStringLiteral("|     Erro no relatório, verifique as datas     |"), QString(), this);
        BotaoImprime()->setEnabled(true);
        return;
    }
    {
        // The report lives in this block, so it is destroyed before accept() closes the dialog.
        TFormRelCobQui relatorio(linhas, TextosEmpresa::DoBanco(Logon->Conecta));
        // Index 0 sends the report straight to the printer with no preview.
        if (RadioGroup1.Indice() == 0)
            relatorio.QuickRep1.Print();
        else
            relatorio.Preview(this);
    }
    accept();
}
