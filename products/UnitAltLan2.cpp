/*
 * Lists the ledger rows of one product over a period and lets one row at a time be altered,
 * confirmed or deleted. Recebe stores the code and dates, reads the rows into m_linhas, mirrors
 * them in the model and moves to row 0. m_atual indexes m_linhas, is -1 when the list is empty,
 * and is followed by the grid, the navigator and the edit fields. m_lembradas holds the entry and
 * exit as they were when Alterar was pressed, and its presence marks an alteration in progress. A
 * successful confirm or delete rereads all rows and goes back to an index.
 */
#include "products/UnitAltLan2.h"

#include "core/DialogoRelatorio.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/PainelLogo.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

// An absent quantity shows as empty text rather than 0, and BitBtn1Click reads an empty field back
// as absent.
static QString quantidade(const std::optional<double> &v)
{
    return v ? TextoNumero(*v) : QString();
}

TFormAltLan2::TFormAltLan2(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormAltLan2"));
    setWindowTitle(QStringLiteral("Altera Lancamento"));
    m_modelo = new QStandardItemModel(0, 6, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("DATA"), QStringLiteral("CCUSTO"),
                                         QStringLiteral("HISTORICO"), QStringLiteral("ENTRADA"), QStringLiteral("SAIDA")});
    DBGrid1 = Campos::Grade(this, "DBGrid1", m_modelo);
    Primeiro = Campos::SemFoco(Campos::Botao(this, "Primeiro", QStringLiteral("|<")));
    Anterior = Campos::SemFoco(Campos::Botao(this, "Anterior", QStringLiteral("<")));
    Proximo = Campos::SemFoco(Campos::Botao(this, "Proximo", QStringLiteral(">")));
    Ultimo = Campos::SemFoco(Campos::Botao(this, "Ultimo", QStringLiteral(">|")));
    DBEdit1 = Campos::Campo(this, "DBEdit1");
    DBEdit1->setReadOnly(true);
    DBEdit2 = Campos::Campo(this, "DBEdit2");
    Campos::Data(DBEdit2);
    DBEdit3 = Campos::Campo(this, "DBEdit3", 65);
    DBEdit4 = Campos::Campo(this, "DBEdit4");
    DBEdit5 = Campos::Campo(this, "DBEdit5");
    for (QLineEdit *e : {DBEdit4, DBEdit5})
        Convencoes::VirgulaDecimal(e);
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&Alterar Lanc."));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirma"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Excluir"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Retornar"));

    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {Primeiro, Anterior, Proximo, Ultimo})
        nav->addWidget(b);
    nav->addStretch();
    auto *g = new QGridLayout;
    int c = 0;
    for (auto [rotulo, campo] : {std::pair{"Codigo", DBEdit1}, {"Data", DBEdit2}, {"Historico", DBEdit3},
                                 {"Entrada", DBEdit4}, {"Saida", DBEdit5}}) {
        g->addWidget(new QLabel(QString::fromLatin1(rotulo), this), 0, c);
        g->addWidget(campo, 1, c++);
    }
    auto *b = new QHBoxLayout;
    for (QPushButton *x : {BitBtn4, BitBtn1, BitBtn2, BitBtn3})
        b->addWidget(x);
    auto *v = new QVBoxLayout(this);
    v->addWidget(PainelLogo(this));
    v->addWidget(DBGrid1);
    v->addLayout(nav);
    v->addLayout(g);
    v->addLayout(b);

    Convencoes::EnterAvanca(DBEdit1, DBEdit2);
    Convencoes::EnterAvanca(DBEdit2, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, DBEdit4);
    Convencoes::EnterAvanca(DBEdit4, DBEdit5);
    Convencoes::EnterAvanca(DBEdit5, BitBtn1);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormAltLan2::BitBtn4Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormAltLan2::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormAltLan2::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
    // The navigator reads the current index and the count through these lambdas, so it follows
    // m_linhas after every reread.
    Campos::Navegacao(Primeiro, Anterior, Proximo, Ultimo, [this] { return m_atual; },
                      [this] { return int(m_linhas.size()); }, [this](int l) { VaiPara(l); });
    // Selecting the row that is already current, as mostraLinha does itself through
    // setCurrentIndex, is ignored rather than discarding again.
    Campos::LinhaSegue(DBGrid1, {}, [this](int l) {
        if (l >= 0 && l != m_atual)
            VaiPara(l);
    });
    // Filtering the grid and the four navigator buttons lets eventFilter drop a pending alteration
    // when the user enters them.
    DBGrid1->installEventFilter(this);
    for (QPushButton *x : {Primeiro, Anterior, Proximo, Ultimo})
        x->installEventFilter(this);
    // The fields start disabled; only Alterar, or a confirm that reported an error, enables them.
    habilita(false);
}

void TFormAltLan2::Recebe(const QVariantMap &valores)
{
    m_codigo = valores.value(QStringLiteral("codigo")).toString();
    m_inicio = valores.value(QStringLiteral("inicio")).toDate();
    m_fim = valores.value(QStringLiteral("fim")).toDate();
    leLinhas();
    VaiPara(0);
}

void TFormAltLan2::leLinhas()
{
    QString erro;
    m_linhas = LancamentosDoPeriodo(Logon->Conecta, m_codigo, m_inicio, m_fim, &erro);
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    // The model is rebuilt in m_linhas order, so model row i is m_linhas[i], which mostraLinha
    // relies on when it selects m_atual.
    m_modelo->removeRows(0, m_modelo->rowCount());
    for (const LancamentoCorrigido &l : m_linhas) {
        auto *codigo = new QStandardItem(l.codigo);
        codigo->setData(l.id, Qt::UserRole);   // the row's key, for whoever asks the grid
        m_modelo->appendRow({codigo, new QStandardItem(TextoData(l.data)),
                             new QStandardItem(l.ccusto.toString()), new QStandardItem(l.historico),
                             new QStandardItem(quantidade(l.entrada)), new QStandardItem(quantidade(l.saida))});
    }
}

void TFormAltLan2::habilita(bool sim)
{
    // DBEdit1, the code, is left out, so it is never enabled; only date, history and the two
    // quantities can be edited.
    for (QLineEdit *e : {DBEdit2, DBEdit3, DBEdit4, DBEdit5})
        e->setEnabled(sim);
}

void TFormAltLan2::mostraLinha()
{
    // An out-of-range index, such as -1 for an empty list, clears every field instead of reading
    // m_linhas.
    if (m_atual < 0 || m_atual >= m_linhas.size()) {
        for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5})
            e->clear();
        return;
    }
    const LancamentoCorrigido &l = m_linhas.at(m_atual);
    DBGrid1->setCurrentIndex(m_modelo->index(m_atual, 0));
    DBEdit1->setText(l.codigo);
    Campos::MostraData(DBEdit2, l.data);
    DBEdit3->setText(l.historico);
    DBEdit4->setText(quantidade(l.entrada));
    DBEdit5->setText(quantidade(l.saida));
}

void TFormAltLan2::descarta()
{
    habilita(false);
    m_lembradas.reset();
    mostraLinha();
}

void TFormAltLan2::VaiPara(int linha)
{
    // An index out of range on a non-empty list leaves m_atual as it was, and only an empty list
    // forces -1; with 3 rows on row 1, VaiPara(5) stays on row 1. Either way the pending change is
    // dropped and the row is shown again.
    if (linha >= 0 && linha < m_linhas.size())
        m_atual = linha;
    else if (m_linhas.isEmpty())
        m_atual = -1;
    descarta();
}

bool TFormAltLan2::eventFilter(QObject *o, QEvent *e)
{
    // Entering the grid or the navigator throws an unconfirmed change away; the focus
    // handed on by itself when a field is disabled is no entering.
    if (Convencoes::Entrada(e) && m_lembradas)
        descarta();
    return Formulario::eventFilter(o, e);
}

void TFormAltLan2::BitBtn4Click()
{
    if (m_atual < 0)
        return;
    const LancamentoCorrigido &l = m_linhas.at(m_atual);
    // The quantities before editing are remembered, with absent ones as 0, and handed to
    // ConfirmaCorrecao on confirm.
    m_lembradas = QuantidadesLembradas{l.entrada.value_or(0), l.saida.value_or(0)};
    habilita(true);
    DBEdit1->setFocus(Qt::OtherFocusReason);
}

void TFormAltLan2::BitBtn1Click()
{
    // The fields are disabled before any check and enabled again only on an error; with no
    // alteration in progress the row is simply shown again.
    habilita(false);
    if (m_atual < 0 || !m_lembradas) {
        m_lembradas.reset();
        mostraLinha();
        return;
    }
    LancamentoCorrigido l = m_linhas.at(m_atual);
    bool semData = false;
    // semData marks a date field left blank, which passes the check below, while a typed but
    // invalid date is an error.
    l.data = Campos::LeData(DBEdit2, &semData);
    double v = 0;
    // A blank quantity becomes absent; text that LeValor rejects returns false and leaves that
    // quantity as it was.
    const auto le = [&v](QLineEdit *e, std::optional<double> &saida) {
        if (e->text().trimmed().isEmpty()) {
            saida.reset();
            return true;
        }
        if (!LeValor(e->text(), v))
            return false;
        saida = v;
        return true;
    };
    QString erro;
    // Only the first failing check sets erro and the later ones are skipped, so a bad date hides a
    // bad Entrada or Saida.
    if (!l.data.isValid() && !semData)
        erro = MensagemDataInvalida(DBEdit2);
    else if (!le(DBEdit4, l.entrada))
        erro = QStringLiteral("'%1' não é um valor numérico válido").arg(DBEdit4->text());
    else if (!le(DBEdit5, l.saida))
        erro = QStringLiteral("'%1' não é um valor numérico válido").arg(DBEdit5->text());
    l.historico = DBEdit3->text();
    if (erro.isEmpty())
        erro = ConfirmaCorrecao(Logon->Conecta, l, m_lembradas);
    if (!erro.isEmpty()) {
        // Nothing was applied: the alteration goes on with what was typed, to be mended.
        Mensagens::Erro(erro, QString(), this);
        habilita(true);
        return;
    }
    // On success the rows are read again so the grid shows the stored state, and VaiPara returns
    // to the same index, which after the reread may hold another row.
    m_lembradas.reset();
    const int atual = m_atual;
    leLinhas();
    VaiPara(atual);
}

QVariant TFormAltLan2::RegistroAtual() const
{
    // -1 or any other out-of-range index gives an invalid QVariant.
    return m_atual >= 0 && m_atual < m_linhas.size() ? QVariant(m_linhas.at(m_atual).id) : QVariant();
}

void TFormAltLan2::BitBtn2Click()
{
    // The question defaults to Não; with no current row, a yes only disables the fields.
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)
        && m_atual >= 0) {
        const QString erro = ExcluiLancamentoEstoque(Logon->Conecta, m_linhas.at(m_atual).id);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        const int atual = m_atual;
        leLinhas();
        // The list is reread even when the delete reported an error. The same index is kept unless
        // it now lies past the end, where the last row is taken: deleting index 4 of 5 rows leaves
        // 4 rows, and qMin(4, 3) moves to index 3. An empty list gives -1, and VaiPara then clears
        // the fields.
        VaiPara(qMin(atual, int(m_linhas.size()) - 1));
    }
    habilita(false);
}
