/*
 * Takes a range of title numbers and an optional trade name, then previews the promissory notes
 * for those titles. Each number field has a search button bound to it, and the trade name panel
 * stays hidden until "Nome fantasia" is pressed. The name is loaded at construction through
 * LeFantasia and written back by GravaFantasia whenever Edit3 loses focus. BitBtn2Click reads the
 * titles and builds TFormImpProm with company texts from the database and the session, putting
 * Edit3's text on the notes.
 */
#include "finance/UnitNotaProm.h"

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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

TFormNotaProm::TFormNotaProm(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral(".: Imprimir Nota Promissoria :."));
    Edit1 = Campos::Campo(this, "Edit1", 15);
    Edit1->setText(QStringLiteral("0"));
    Edit2 = Campos::Campo(this, "Edit2", 15);
    Edit2->setText(QStringLiteral("0"));
    // BotaoBuscaTitulo ties each search button to its own field: Edit1 for the first number and
    // Edit2 for the last.
    SpeedButton1 = BotaoBuscaTitulo(this, "SpeedButton1", Edit1);
    SpeedButton2 = BotaoBuscaTitulo(this, "SpeedButton2", Edit2);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Retornar"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Imprimir"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Nome fantasia"));
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Edit3 = Campos::Campo(Panel1, "Edit3", 60);
    Campos::Maiusculas(Edit3);
    auto *p = new QHBoxLayout(Panel1);
    p->addWidget(new QLabel(QStringLiteral("Nome de fantasia"), Panel1));
    p->addWidget(Edit3);
    Panel1->hide();
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Duplicata Inicial"), this), 0, 0);
    g->addWidget(Edit1, 0, 1);
    g->addWidget(SpeedButton1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Duplicata Final"), this), 1, 0);
    g->addWidget(Edit2, 1, 1);
    g->addWidget(SpeedButton2, 1, 2);
    g->addWidget(Panel1, 2, 0, 1, 3);
    g->addWidget(BitBtn2, 3, 0);
    g->addWidget(BitBtn1, 3, 1);
    g->addWidget(BitBtn3, 3, 2);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormNotaProm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] {
        Panel1->show();
        Edit3->setFocus();
    });
    // Every time the name loses the focus it is the file's only line.
    Convencoes::AoSair(Edit3, [this] {
        QString erro;
        if (!GravaFantasia(Edit3->text(), &erro))
            Mensagens::Erro(erro, QString(), this);
    });
    // Without a logged-in session the name field starts empty.
    if (Logon)
        Edit3->setText(LeFantasia(TextosEmpresa::DoBanco(Logon->Conecta).empresa));
}

void TFormNotaProm::BitBtn2Click()
{
    if (!Logon)
        return;
    BitBtn2->setEnabled(false);   // one print per opening
    FonteLinhas linhas;
    QString erro;
    // Both fields are passed as text, with no check of their content in this method.
    if (!LeTitulosDaFaixa(Logon->Conecta, Edit1->text(), Edit2->text(), linhas, &erro)) {
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("as promissórias não foram impressas")), QString(), this);
        // The dialog closes even when the read fails, so the disabled button is never needed
        // again.
        accept();
        return;
    }
    TFormImpProm relatorio(linhas, TextosEmpresa::DoBanco(Logon->Conecta),
                           {Sessao.NomeEmpresa, Sessao.CnpjEmpresa, Sessao.CidadeEmpresa});
    // The trade name goes on the notes whether or not its panel was ever shown, so a name loaded
    // at construction prints too.
    relatorio.QRLabel9->texto = Edit3->text();
    relatorio.Preview(this);
    accept();
}
