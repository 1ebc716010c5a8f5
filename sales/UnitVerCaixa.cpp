#include "sales/UnitVerCaixa.h"

#include "core/Leitura.h"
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
#include <algorithm>

QString ConsultaCaixasDoTerminal()
{
    // Each session and date of the terminal is one jump along the index on
    // (TERMINAL, CAIXA, DATA): the cost follows the sessions, not the ledger rows. The
    // next session and the next date are asked for as "at least one more": the engine
    // starts a "greater than" range at the value itself and walks every row of the
    // session or date just listed.
    return QStringLiteral(
        "EXECUTE BLOCK (T INTEGER = ?) RETURNS (DATA DATE, CAIXA INTEGER) AS "
        "DECLARE C INTEGER; DECLARE D DATE; "
        "BEGIN "
        "  C = (SELECT FIRST 1 CAIXA FROM ESTFIC WHERE TERMINAL = :T AND CAIXA IS NOT NULL ORDER BY TERMINAL, CAIXA); "
        "  WHILE (C IS NOT NULL) DO "
        "  BEGIN "
        "    CAIXA = C; "
        "    IF (EXISTS (SELECT 1 FROM ESTFIC WHERE TERMINAL = :T AND CAIXA = :C AND DATA IS NULL)) THEN "
        "    BEGIN DATA = NULL; SUSPEND; END "
        "    D = (SELECT FIRST 1 DATA FROM ESTFIC WHERE TERMINAL = :T AND CAIXA = :C AND DATA IS NOT NULL "
        "         ORDER BY TERMINAL, CAIXA, DATA); "
        "    WHILE (D IS NOT NULL) DO "
        "    BEGIN "
        "      DATA = D; SUSPEND; "
        "      IF (D < DATE '9999-12-31') THEN "
        "        D = (SELECT FIRST 1 DATA FROM ESTFIC WHERE TERMINAL = :T AND CAIXA = :C AND DATA >= :D + 1 "
        "             ORDER BY TERMINAL, CAIXA, DATA); "
        "      ELSE D = NULL; "
        "    END "
        "    C = (SELECT FIRST 1 CAIXA FROM ESTFIC WHERE TERMINAL = :T AND CAIXA >= :C + 1 ORDER BY TERMINAL, CAIXA); "
        "  END "
        "END");
}

bool ListaCaixas(QSqlDatabase &db, const QString &terminal, bool recentesPrimeiro,
                 QStringList &linhas, QString *erro)
{
    // The driver would read a terminal that is not a number as 0 and list that
    // terminal; it is refused with the program's own words.
    int numero = 0;
    if (!LeInteiro(terminal.trimmed(), numero)) {
        if (erro)
            *erro = QStringLiteral("'%1' não é um número de terminal válido.").arg(terminal);
        return false;
    }
    Leitura q(db, ConsultaCaixasDoTerminal(), Leitura::Preparada);
    q.addBindValue(numero);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    struct Aberta { QDate data; int caixa; };
    QList<Aberta> sessoes;
    while (q.next())
        sessoes.append({q.value(0).toDate(), q.value(1).toInt()});
    // By date, a row without one first (last when the latest come first).
    std::stable_sort(sessoes.begin(), sessoes.end(), [recentesPrimeiro](const Aberta &a, const Aberta &b) {
        return recentesPrimeiro ? (b.data.isNull() ? !a.data.isNull() : !a.data.isNull() && a.data > b.data)
                                : (a.data.isNull() ? !b.data.isNull() : !b.data.isNull() && a.data < b.data);
    });
    QStringList novas;
    for (const Aberta &x : std::as_const(sessoes))
        novas << FormataValor(QStringLiteral("00000"), double(x.caixa)) + QStringLiteral(" - ") + TextoData(x.data);
    linhas = novas;
    return true;
}

TFormVerCaixa::TFormVerCaixa(QWidget *parent) : Formulario(parent)
{
    EscFecha();   // Esc closes the lookup as its close box does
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
