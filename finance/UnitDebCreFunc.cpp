/*
 * Records one employee voucher movement and can print a receipt for it. The form collects the
 * code, date, description, value and D/C. GravaVale checks the code, looks the employee up through
 * NomeFuncionario, checks the date and the description, and inserts one VALES row with the value
 * in either DEBITO or CREDITO. CamposFuncionario builds the code, picker, name and balance rows,
 * filling name and balance from SaldoVales when the code field is left. After a stored movement
 * the form can preview a TFormImpRec receipt, and it clears its fields whatever the outcome.
 */
#include "finance/UnitDebCreFunc.h"

#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "finance/UnitImpRec.h"
#include "finance/UnitVerVend.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// Shown both when the code field is left with an unknown code and when the save finds no employee.
static const QString NaoLocalizado = QStringLiteral("|      Funcionario Não Localizado...        |");

double SaldoVales(const QSqlDatabase &db, int codigo)
{
    Leitura q(db, QStringLiteral("SELECT SUM(COALESCE(DEBITO, 0) - COALESCE(CREDITO, 0)) FROM VALES WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    // A read that fails also gives 0, the same as a zero balance.
    return q.exec() && q.next() ? q.value(0).toDouble() : 0;
}

bool NomeFuncionario(const QSqlDatabase &db, int codigo, QString &nome, QString *erro)
{
    // When several VENDEDOR rows share the code, the name of the one with the lowest ID is used.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 NOME FROM VENDEDOR WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    // Clearing first is what lets a caller tell a missing employee (false, empty erro) from a
    // failed read (false, filled erro).
    if (erro)
        erro->clear();
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    if (!q.next())
        return false;
    nome = q.value(0).toString();
    return true;
}

ResultadoVale GravaVale(const QSqlDatabase &db, const MovimentoVale &m, QString *nomeFuncionario, QString *erro)
{
    int codigo = 0;
    if (!LeInteiro(m.codigo.trimmed(), codigo))
        return ResultadoVale::SemCodigo;
    QString nome, falha;
    // The code is looked up again here, so a code accepted when the field was left is checked once
    // more at save time.
    if (!NomeFuncionario(db, codigo, nome, &falha)) {
        if (falha.isEmpty())
            return ResultadoVale::SemFuncionario;
        if (erro)
            *erro = falha;
        return ResultadoVale::Recusado;
    }
    // The name is handed back before the date and description checks, so the caller gets it even
    // for ErroPreenchimento.
    if (nomeFuncionario)
        *nomeFuncionario = nome;
    const QDate dia = LeData(m.data);
    // 40 characters are accepted and 41 are refused.
    if (!dia.isValid() || m.historico.size() > 40)
        return ResultadoVale::ErroPreenchimento;
    // A value that does not read as a number is stored as 0, and the stored value is rounded to
    // two places.
    const double valor = Arredonda(LeValorOu(m.valor, 0), 2);
    // Only an exact "C" is a credit. A lowercase "c" would be a debit here, which is why the form
    // normalises Edit4 before calling.
    const bool credito = m.movimento == QLatin1String("C");
    // A null of type double, so that the unused column gets SQL NULL rather than 0. SaldoVales
    // treats that NULL as 0 through COALESCE.
    const QVariant nulo(QMetaType(QMetaType::Double));
    const QString e = ExecutaGravacao(db, QStringLiteral("INSERT INTO VALES (CODIGO, DATA, HISTORICO, DEBITO, CREDITO) "
                                                         "VALUES (?, ?, ?, ?, ?)"),
                                      {codigo, dia, m.historico, credito ? nulo : QVariant(valor),
                                       credito ? QVariant(valor) : nulo});
    // ExecutaGravacao reports success with an empty message.
    if (e.isEmpty())
        return ResultadoVale::Gravado;
    if (erro)
        *erro = e;
    return ResultadoVale::Recusado;
}

namespace {
// Characters above "9" (letters among them) are not codes.
class SoDigitos : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        const QString t = static_cast<QKeyEvent *>(ev)->text();
        // Swallows a key only when its text is one character that sorts above "9". Letters and ":"
        // are blocked. "-", "." and space pass, and so do keys with no text, such as Backspace and
        // the arrows.
        return t.size() == 1 && t[0] > QLatin1Char('9');
    }
};
}

CamposFuncionario::CamposFuncionario(Formulario *pai, QFormLayout *form)
{
    codigo = Campos::Campo(pai, "Edit1");
    busca = Campos::Busca(pai, "SpeedButton2", QStringLiteral("Pes&q Func"));
    nome = new QLabel(pai);
    nome->setObjectName(QStringLiteral("Label4"));
    saldo = new QLabel(pai);
    saldo->setObjectName(QStringLiteral("Label9"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(codigo);
    linha->addWidget(busca);
    form->addRow(QStringLiteral("Codigo do Funcionario"), linha);
    form->addRow(QStringLiteral("Nome do Funcionario"), nome);
    form->addRow(QStringLiteral("Saldo Devedor"), saldo);
    // The filter is parented to the field, so it is deleted with it.
    codigo->installEventFilter(new SoDigitos(codigo));

    // The widget pointers are copied into locals so the lambdas never capture the struct. The
    // struct itself is a local in the form's constructor and is gone once that returns.
    QLineEdit *campo = codigo;
    QLabel *rotulo = nome, *valor = saldo;
    Convencoes::AoSair(campo, [pai, campo, rotulo, valor] {
        const QString texto = campo->text().trimmed();
        if (texto.isEmpty()) {
            // An empty code closes the form, once the focus change is done.
            QTimer::singleShot(0, pai, [pai] { pai->reject(); });
            return;
        }
        QString n, erro;
        int c = 0;
        // No login, or a code that is not a number, ends with an empty erro and so shows the
        // not-found warning.
        if (!Logon || !LeInteiro(texto, c) || !NomeFuncionario(Logon->Conecta, c, n, &erro)) {
            // A read that failed is told as such, not as an employee not registered.
            if (!erro.isEmpty())
                Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o funcionário não foi lido")), QString(), pai);
            else
                Mensagens::Aviso(NaoLocalizado, QString(), pai);
            // Focus goes back to the code, so the user cannot move on past a code with no
            // employee.
            campo->setFocus(Qt::OtherFocusReason);
            return;
        }
        rotulo->setText(n);
        // The balance is read only after the name is found, for the same code c.
        valor->setText(FormataNumeroDireita(QStringLiteral("0.00"), 12, SaldoVales(Logon->Conecta, c)));
    });
    // A picker closed without a choice leaves Codigo at 0 (toInt of a missing property), and the
    // field is then unchanged. Focus goes back to the code so that leaving it runs the lookup on
    // the picked code.
    QObject::connect(busca, &QPushButton::clicked, pai, [pai, campo] {
        TFormVerVend picker(pai);
        picker.exec();
        const int c = picker.property("Codigo").toInt();
        if (c > 0)
            campo->setText(QString::number(c));
        campo->setFocus(Qt::OtherFocusReason);
    });
}

QPushButton *CamposFuncionario::Completa(Formulario *pai, QFormLayout *form, QPushButton *acao,
                                         std::initializer_list<QWidget *> campos) const
{
    QPushButton *retornar = Campos::Botao(pai, "BitBtn6", QStringLiteral("&Retornar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(acao);
    botoes->addWidget(retornar);
    // Constructing with pai installs this layout on the dialog, with the form rows above the
    // button row.
    auto *v = new QVBoxLayout(pai);
    v->addLayout(form);
    v->addLayout(botoes);
    // Enter is chained from the code through campos to acao. With {MaskEdit1, Edit2, Edit3, Edit4}
    // the order is Edit1, MaskEdit1, Edit2, Edit3, Edit4, BitBtn1. With no campos it goes straight
    // from the code to acao.
    QWidget *anterior = codigo;
    for (QWidget *campo : campos) {
        Convencoes::EnterAvanca(anterior, campo);
        anterior = campo;
    }
    Convencoes::EnterAvanca(anterior, acao);
    QObject::connect(retornar, &QPushButton::clicked, pai, &QDialog::reject);
    return retornar;
}

TFormDebCreFunc::TFormDebCreFunc(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("TFormDebCreFunc"));
    setWindowTitle(QStringLiteral(".: Controle de débito de funcionário :."));
    auto *form = new QFormLayout;
    // The helper is a local, but its widgets are parented to this form and outlive it. The
    // pointers are copied into the members below.
    const CamposFuncionario funcionario(this, form);
    Edit1 = funcionario.codigo;
    Label4 = funcionario.nome;
    Label9 = funcionario.saldo;
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Edit2 = Campos::Campo(this, "Edit2");
    Campos::Maiusculas(Edit2);
    Edit3 = Campos::Campo(this, "Edit3");
    Convencoes::VirgulaDecimal(Edit3);
    Edit4 = Campos::Campo(this, "Edit4");
    // A new form starts as a debit.
    Edit4->setText(QStringLiteral("D"));
    Label11 = new QLabel(QStringLiteral("Debito"), this);
    Label11->setObjectName(QStringLiteral("Label11"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme"));

    auto *movimento = new QHBoxLayout;
    movimento->addWidget(Edit4);
    movimento->addWidget(Label11);
    form->addRow(QStringLiteral("Data"), MaskEdit1);
    form->addRow(QStringLiteral("Histórico"), Edit2);
    form->addRow(QStringLiteral("Valor"), Edit3);
    form->addRow(QStringLiteral("Movimento (D/C)"), movimento);
    BitBtn6 = funcionario.Completa(this, form, BitBtn1, {MaskEdit1, Edit2, Edit3, Edit4});
    Convencoes::AoSair(Edit4, [this] { Edit4Exit(); });
    // The form filters Edit4's keys itself, in eventFilter below.
    Edit4->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormDebCreFunc::BitBtn1Click);
}

bool TFormDebCreFunc::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        const QString t = k->text();
        // On Edit4 a printable key is always consumed. D or C in either case replaces the whole
        // text with the uppercase letter, so typing "c" gives "C". Any other printable key is
        // dropped. Non-printable keys such as Tab and Backspace go on to the base filter.
        if (obj == Edit4 && t.size() == 1 && t[0].isPrint()) {
            const QChar c = t[0].toUpper();
            if (c == QLatin1Char('D') || c == QLatin1Char('C'))
                Edit4->setText(QString(c));
            return true;
        }
    }
    return Formulario::eventFilter(obj, ev);
}

void TFormDebCreFunc::Edit4Exit()
{
    // Anything but "C", empty text included, becomes "D", and the label follows.
    if (Edit4->text() != QLatin1String("C"))
        Edit4->setText(QStringLiteral("D"));
    Label11->setText(Edit4->text() == QLatin1String("C") ? QStringLiteral("Credito") : QStringLiteral("Debito"));
}

void TFormDebCreFunc::BitBtn1Click()
{
    if (!Logon)
        return;
    // Normalised first, so the movement and the label agree with what is saved.
    Edit4Exit();
    // The date goes through Campos::LeData and back to text, so GravaVale receives the field's
    // date as TextoDaData renders it.
    MovimentoVale m{Edit1->text(), Campos::TextoDaData(Campos::LeData(MaskEdit1)), Edit2->text(), Edit3->text(), Edit4->text()};
    QString nome, erro;
    const ResultadoVale r = GravaVale(Logon->Conecta, m, &nome, &erro);
    // SemCodigo has no branch here, so nothing is shown for it, and the fields are still cleared
    // below.
    if (r == ResultadoVale::SemFuncionario)
        Mensagens::Aviso(NaoLocalizado, QString(), this);
    else if (r == ResultadoVale::Recusado)
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o vale não foi gravado")), QString(), this);
    else if (r == ResultadoVale::ErroPreenchimento)
        Mensagens::Erro(QStringLiteral("|   Erro no preenchimento...    |"), QString(), this);
    else if (r == ResultadoVale::Gravado
             && Mensagens::Confirma(QStringLiteral("Deseja Imprimir recibo?"), QStringLiteral("Confirme"), this,
                                    Mensagens::Padrao::Nao)) {
        ReciboVale recibo;
        recibo.valor = LeValorOu(m.valor, 0);
        recibo.historico = m.historico;
        recibo.data = m.data;
        recibo.funcionario = nome;
        TFormImpRec relatorio(recibo);
        relatorio.Preview(this);
    }
    // Edit4 is not cleared, so the next movement starts with the last D/C.
    for (QLineEdit *campo : {Edit1, MaskEdit1, Edit2, Edit3})
        campo->clear();
    Label4->clear();
    Label9->clear();
}
