#include "sales/UnitVerCaixa.h"

#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

bool ListaCaixas(QSqlDatabase &db, const QString &terminal, bool recentesPrimeiro,
                 QStringList &linhas, QString *erro)
{
    // The driver would read a terminal that is not a number as 0 and list that
    // terminal; it is refused as the database refuses a conversion.
    int numero = 0;
    if (!LeInteiro(terminal.trimmed(), numero)) {
        if (erro)
            *erro = QStringLiteral("conversion error from string \"%1\"").arg(terminal);
        return false;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString ordem = recentesPrimeiro ? QStringLiteral("DESC") : QStringLiteral("ASC");
    q.prepare(QStringLiteral("SELECT DATA, CAIXA, COUNT(*) FROM ESTFIC WHERE TERMINAL = ? "
                             "GROUP BY DATA, CAIXA ORDER BY DATA ") + ordem);
    q.addBindValue(numero);
    if (!q.exec()) {
        if (erro)
            *erro = q.lastError().text();
        return false;
    }
    QStringList novas;
    while (q.next()) {
        // A row without a session number gives no line.
        if (q.value(1).isNull())
            continue;
        novas << FormataValor(QStringLiteral("00000"), q.value(1).toDouble()) + QStringLiteral(" - ")
                     + TextoData(q.value(0).toDate());
    }
    linhas = novas;
    return true;
}

TFormVerCaixa::TFormVerCaixa(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormVerCaixa"));
    setWindowTitle(QStringLiteral(".: Ver Caixas :."));

    Label1 = new QLabel(QStringLiteral("Terminal de Caixa"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label9 = new QLabel(QStringLiteral("0"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->hide();

    auto *instrucao = new QVBoxLayout;
    const char *partes[] = {"Selecione o", "caixa na ", "tabela ao lado", "e tecle Enter", "ou dois clicks ", "no mouse"};
    int n = 3;
    for (const char *p : partes) {
        auto *l = new QLabel(QString::fromUtf8(p), this);
        l->setObjectName(QStringLiteral("Label%1").arg(n++));
        instrucao->addWidget(l);
    }
    instrucao->addStretch();

    auto *grade = new QGridLayout(this);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(Edit1, 0, 1);
    grade->addWidget(ListBox1, 1, 0, 1, 2);
    grade->addLayout(instrucao, 1, 2);

    Edit1->setText(QString::number(qint64(Sessao.NumTerminal)));
    Convencoes::EnterAvanca(Edit1, ListBox1);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    ListBox1->installEventFilter(this);
    ListBox1->viewport()->installEventFilter(this);

    QStringList linhas;
    if (Logon)
        ListaCaixas(Logon->Conecta, Edit1->text(), true, linhas);
    ListBox1->addItems(linhas);
    semLinha();
}

// No line chosen until the operator moves to one: a bare Enter hands back "0".
void TFormVerCaixa::semLinha()
{
    ListBox1->clearSelection();
    ListBox1->setCurrentIndex(QModelIndex());
}

TFormVerCaixa::~TFormVerCaixa()
{
    if (Tabela)
        Tabela->TabContData.Close();
}

QString TFormVerCaixa::Retorno() const
{
    return Label9->text();
}

void TFormVerCaixa::Edit1Exit()
{
    if (!Logon)
        return;
    QStringList linhas;
    QString erro;
    if (!ListaCaixas(Logon->Conecta, Edit1->text(), false, linhas, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    ListBox1->clear();
    ListBox1->addItems(linhas);
    semLinha();
}

void TFormVerCaixa::Escolhe()
{
    QListWidgetItem *item = ListBox1->currentItem();
    Label9->setText(item && item->isSelected() ? item->text() : QStringLiteral("0"));
    Devolve(QStringLiteral("caixa"), Label9->text());
    accept();
}

void TFormVerCaixa::ListBox1DblClick()
{
    Escolhe();
}

bool TFormVerCaixa::eventFilter(QObject *obj, QEvent *ev)
{
    // Any character key chooses (Enter, a letter, Escape, Backspace); arrows only move.
    if (obj == ListBox1->viewport() && ev->type() == QEvent::MouseButtonDblClick) {
        ListBox1DblClick();
        return true;
    }
    if (obj == ListBox1 && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (!k->text().isEmpty()) {
            Escolhe();
            return true;
        }
    }
    return Formulario::eventFilter(obj, ev);
}
