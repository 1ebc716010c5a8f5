/*
 * Prints collection booklets for a range of title numbers. Both ends start at "0" and each can be
 * filled by its search button. "&Imprimir" reads the titles in the range and opens the booklet
 * preview, with the company texts read from the database. The form closes after one print attempt.
 */
#include "finance/UnitCarne.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/BuscaTitulo.h"
#include "finance/DocumentosTitulos.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormCarne::TFormCarne(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Imprimir Carne de Cobrança"));
    Edit1 = Campos::Campo(this, "Edit1", 15);
    Edit1->setText(QStringLiteral("0"));
    Edit2 = Campos::Campo(this, "Edit2", 15);
    Edit2->setText(QStringLiteral("0"));
    SpeedButton1 = BotaoBuscaTitulo(this, "SpeedButton1", Edit1);
    SpeedButton2 = BotaoBuscaTitulo(this, "SpeedButton2", Edit2);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Retornar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Imprimir"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Duplicata Inicial"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Duplicata Final"), this), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(SpeedButton2, 1, 2);
    g->addWidget(BitBtn2, 2, 0);
    g->addWidget(BitBtn1, 2, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCarne::BitBtn2Click);
    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, BitBtn2);
}

// Returns silently when no login is held. The button is disabled before the read so a second click
// cannot print again. The form is accepted both when the read fails and after the preview.
void TFormCarne::BitBtn2Click()
{
    if (!Logon)
        return;
    BitBtn2->setEnabled(false);   // one print per opening
    FonteLinhas linhas;
    QString erro;
    if (!LeTitulosDaFaixa(Logon->Conecta, Edit1->text(), Edit2->text(), linhas, &erro)) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("os carnês não foram impressos")), QString(), this);
        accept();
        return;
    }
    TFormImpCarne relatorio(linhas, TextosEmpresa::DoBanco(Logon->Conecta));
    relatorio.Preview(this);
    accept();
}
