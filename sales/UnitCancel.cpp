#include "sales/UnitCancel.h"

#include "platform/Campos.h"
#include "core/GradeDataSet.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/Transacao.h"
#include "core/UnitBiblioteca.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/LimiteInteiro.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

static const QString VendaNaoLocalizada = QStringLiteral("        Venda Não Localizada         ");
static const QString VendaExtornada = QStringLiteral("       venda Extornada          ");
const QString VendaAmbigua = QStringLiteral("|   Outra venda deste terminal tem o mesmo número e o caixa não as distingue.   |\n"
                                            "|   Nada foi cancelado.   |");
const QString VendaPedeCaixa = QStringLiteral("|   Mais de uma venda deste terminal tem este número: informe o Numero do Caixa.   |\n"
                                              "|   Nada foi cancelado.   |");

qint64 NumeroDaVenda(const QString &caixa, const QString &cupom)
{
    const int sessao = LeInteiroOu(caixa.trimmed(), 0);
    const int contador = LeInteiroOu(cupom.trimmed(), 0);
    return (QString::number(sessao) + FormataValor(QStringLiteral("#0000"), contador)).toLongLong();
}

namespace {

// The rows of one sale in the ledger, the titles and the header.
struct ChaveVenda {
    bool achada = false;        // the sale has ledger rows
    bool ambigua = false;       // rows of session 0 that may be another sale's too
    QString onde, ondeTitulo, ondeFatura;   // WHERE clauses, their values below
    QVariantList valores, valoresTitulo, valoresFatura;
};

// The data clean-up sets CAIXA to 0 on the ledger rows and titles it keeps (the header
// keeps its session unless the ledger went too), and session numbers start again at 1
// after it: a later sale may repeat an old one's number and terminal. The sale is the
// one whose ledger rows carry its session; rows of session 0 are taken only when its
// ledger rows carry 0. Counters past 9999 give two sessions one number (12 and 30034,
// 123 and 0034), and a clean-up that deletes the ledger leaves an old sale's header and
// titles at session 0 for the new sessions to repeat its number: when another header
// (of another session or of session 0) carries the number too, the rows of
// session 0 are the sale's only by the day of its header, and when that day does not
// tell the two apart the sale is ambiguous.
bool chaveDaVenda(QSqlDatabase db, int terminal, int caixa, qint64 numero, ChaveVenda &c, QString &erro);

// Session 0 (or none typed) does not name a session: the number alone must name one
// sale. Its header's session is then the sale's; with no header, the session and day
// of its ledger rows. Two headers of the number, or ledger rows of two sessions or
// days, are two sales the form cannot tell apart. A header of session 0 was set so by
// the clean-up that deleted its ledger rows: that sale has nothing left to cancel.
bool chaveSemCaixa(QSqlDatabase db, int terminal, qint64 numero, ChaveVenda &c, QString &erro)
{
    QList<QPair<int, QDate>> vendas;
    // The (session, day) pairs a statement of the number and terminal gives.
    const auto le = [&](const QString &sql) {
        Leitura q(db, sql);
        q.addBindValue(numero);
        q.addBindValue(terminal);
        if (!q.exec()) {
            erro = q.erro();
            return false;
        }
        while (q.next())
            vendas.append({q.value(0).toInt(), q.value(1).toDate()});
        return true;
    };
    if (!le(QStringLiteral("SELECT CAIXA, DATA FROM FATURA WHERE NOTA = ? AND TERMINAL = ?")))
        return false;
    const bool semCabecalho = vendas.isEmpty();
    if (semCabecalho && !le(QStringLiteral("SELECT DISTINCT CAIXA, DATA FROM ESTFIC WHERE NFISCAL = ? AND TERMINAL = ?")))
        return false;
    if (vendas.size() > 1) {
        c.ambigua = true;
        return true;
    }
    if (vendas.isEmpty() || (!semCabecalho && vendas.first().first == 0))
        return true;   // not found
    if (vendas.first().first != 0)
        return chaveDaVenda(db, terminal, vendas.first().first, numero, c, erro);
    // Ledger rows of session 0 and one day, with no header: the sale is theirs.
    const QDate dia = vendas.first().second;
    c.achada = true;
    c.onde = QStringLiteral(" WHERE NFISCAL = ? AND TERMINAL = ? AND CAIXA = 0 AND DATA = ?");
    c.valores = {numero, terminal, dia};
    c.ondeTitulo = QStringLiteral(" WHERE NFISCAL = ? AND TERMINAL = ? AND CAIXA = 0 AND EMISSAO = ?");
    c.valoresTitulo = c.valores;
    c.ondeFatura = QStringLiteral(" WHERE NOTA = ? AND TERMINAL = ? AND CAIXA = 0");
    c.valoresFatura = {numero, terminal};
    return true;
}

bool chaveDaVenda(QSqlDatabase db, int terminal, int caixa, qint64 numero, ChaveVenda &c, QString &erro)
{
    if (caixa == 0)
        return chaveSemCaixa(db, terminal, numero, c, erro);
    Leitura q(db, QStringLiteral("SELECT MAX(CAIXA) FROM ESTFIC WHERE NFISCAL = ? AND TERMINAL = ? "
                                 "AND (CAIXA = ? OR CAIXA = 0)"));
    q.addBindValue(numero);
    q.addBindValue(terminal);
    q.addBindValue(caixa);
    if (!q.exec()) {
        erro = q.erro();
        return false;
    }
    c.achada = q.next() && !q.value(0).isNull();
    const bool limpa = !c.achada || q.value(0).toInt() != caixa;
    c.onde = QStringLiteral(" WHERE NFISCAL = ? AND TERMINAL = ? AND CAIXA = ?");
    c.valores = {numero, terminal, limpa ? 0 : caixa};
    c.ondeTitulo = c.onde;
    c.valoresTitulo = c.valores;
    c.ondeFatura = limpa ? QStringLiteral(" WHERE NOTA = ? AND TERMINAL = ? AND (CAIXA = ? OR CAIXA = 0)")
                         : QStringLiteral(" WHERE NOTA = ? AND TERMINAL = ? AND CAIXA = ?");
    c.valoresFatura = {numero, terminal, caixa};
    if (!c.achada || !limpa)
        return true;
    Leitura h(db, QStringLiteral("SELECT CAIXA, DATA FROM FATURA WHERE NOTA = ? AND TERMINAL = ?"));
    h.addBindValue(numero);
    h.addBindValue(terminal);
    if (!h.exec()) {
        erro = h.erro();
        return false;
    }
    // A header of session 0 is another sale's: the clean-up that sets a header to 0
    // deletes its ledger rows, so a sale whose rows are still here kept its session.
    QList<QDate> proprios, outros;
    while (h.next()) {
        const int sessao = h.value(0).toInt();
        if (sessao == caixa)
            proprios << h.value(1).toDate();
        else
            outros << h.value(1).toDate();
    }
    // Rows of session 0 on more than one day are more than one sale's, whatever headers
    // are left.
    Leitura d(db, QStringLiteral("SELECT COUNT(DISTINCT DATA) FROM ESTFIC") + c.onde);
    for (const QVariant &v : c.valores)
        d.addBindValue(v);
    if (!d.exec()) {
        erro = d.erro();
        return false;
    }
    const bool variosDias = d.next() && d.value(0).toInt() > 1;
    if (outros.isEmpty() && !variosDias)
        return true;
    // Another sale of this number: only one header of our own, on a day none of the
    // others has, tells our rows apart.
    if (proprios.size() != 1 || !proprios.first().isValid() || outros.contains(proprios.first())) {
        c.ambigua = true;
        return true;
    }
    c.onde += QStringLiteral(" AND DATA = ?");
    c.valores << proprios.first();
    c.ondeTitulo += QStringLiteral(" AND EMISSAO = ?");
    c.valoresTitulo << proprios.first();
    c.ondeFatura = QStringLiteral(" WHERE NOTA = ? AND TERMINAL = ? AND CAIXA = ?");
    return true;
}

} // namespace

QStringList LinhasDaVenda(QSqlDatabase db, int terminal, int caixa, qint64 numero, QString *erro, bool *ambigua)
{
    QStringList r;
    Instantaneo momento(db);
    ChaveVenda c;
    QString e;
    if (!chaveDaVenda(db, terminal, caixa, numero, c, e)) {
        if (erro)
            *erro = e;
        return r;
    }
    if (ambigua)
        *ambigua = c.ambigua;
    if (!c.achada || c.ambigua)
        return r;
    Leitura q(db, QStringLiteral("SELECT E.DATA, E.CODIGO, E.SAIDA, "
                                 "(SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO) "
                                 "FROM ESTFIC E")
                         + c.onde + QStringLiteral(" ORDER BY E.CODIGO, E.ID"));
    for (const QVariant &v : c.valores)
        q.addBindValue(v);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return r;
    }
    while (q.next()) {
        const QString separador = QStringLiteral("  -  ");
        r << TextoData(q.value(0).toDate()) + separador + CompletaTexto(q.value(1).toString(), 14) + separador
                 + FormataNumeroDireita(QStringLiteral("###.#"), 10, q.value(2).toDouble()) + separador
                 + q.value(3).toString();
    }
    return r;
}

ResultadoCancelamento CancelaVenda(QSqlDatabase db, int terminal, int caixa, qint64 numero)
{
    ResultadoCancelamento r;
    Transacao t(db);
    if (!t.ativa()) {
        r.erro = t.erro();
        return r;
    }
    ChaveVenda c;
    if (!chaveDaVenda(db, terminal, caixa, numero, c, r.erro))
        return r;
    // Without its ledger rows there is no sale to undo, and rows another sale may own
    // are not undone: nothing is touched.
    r.ambigua = c.ambigua;
    if (!c.achada || c.ambigua)
        return r;
    QList<QPair<QString, double>> saidas;
    {
        Leitura q(db, QStringLiteral("SELECT CODIGO, SAIDA FROM ESTFIC") + c.onde + QStringLiteral(" ORDER BY ID"));
        for (const QVariant &v : c.valores)
            q.addBindValue(v);
        if (!q.exec()) {
            r.erro = q.erro();
            return r;
        }
        while (q.next())
            saidas.append({q.value(0).toString(), q.value(1).isNull() ? 0.0 : q.value(1).toDouble()});
    }
    if (saidas.isEmpty())
        return r;
    // Rows whose code names no product (kits, services) change no stock.
    for (const auto &[codigo, saida] : saidas) {
        if (codigo.isEmpty() || saida == 0)
            continue;
        r.erro = ExecutaGravacao(db, QStringLiteral("UPDATE PRODUTOS SET ESTGERAL = COALESCE(ESTGERAL, 0) + ? WHERE CODIGO = ?"),
                                 {saida, codigo});
        if (!r.erro.isEmpty())
            return r;
    }
    int faturas = 0;
    r.erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM ESTFIC") + c.onde, c.valores, &r.lancamentos);
    if (r.erro.isEmpty())
        r.erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM RECARQ") + c.ondeTitulo, c.valoresTitulo, &r.titulos);
    if (r.erro.isEmpty())
        r.erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM FATURA") + c.ondeFatura, c.valoresFatura, &faturas);
    if (!r.erro.isEmpty())
        return r;
    if (!t.commit()) {
        r.erro = t.erro();
        return r;
    }
    r.achada = r.lancamentos > 0;
    return r;
}

TFormCancel::TFormCancel(QWidget *parent) : Formulario(parent), m_faturas(Tabela ? &Tabela->TabFatura : nullptr)
{
    setObjectName(QStringLiteral("FormCancel"));
    setWindowTitle(QStringLiteral(".: Cancela Vendas :."));
    resize(620, 420);

    Edit1 = Campos::Campo(this, "Edit1");
    Edit2 = Campos::Campo(this, "Edit2");
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Edit3 = Campos::Campo(this, "Edit3");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QFont fixa(TTextoImpressao::NomeFonte);
    fixa.setStyleHint(QFont::Monospace);
    Memo1->setFont(fixa);
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&Localizar"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirma"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&Retornar"));
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("Localiza Notas")));

    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("Entre com o Numero do Caixa"), Edit1);
    campos->addRow(QStringLiteral("Entre com o Numero do Cupom"), Edit2);
    campos->addRow(QStringLiteral("Data da Venda"), MaskEdit1);
    campos->addRow(QStringLiteral("Num. Terminal"), Edit3);
    auto *topo = new QHBoxLayout;
    topo->addLayout(campos);
    topo->addWidget(SpeedButton1, 0, Qt::AlignTop);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn3, BitBtn1, BitBtn2})
        botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(Memo1);
    v->addLayout(botoes);

    // The sale list lies over the form, hidden until asked for.
    GroupBox1 = new QGroupBox(QStringLiteral("| Visualiza Notas |"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    DBGrid1 = new QTableView(GroupBox1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Button1 = Campos::Botao(GroupBox1, "Button1", QStringLiteral("Fecha"));
    auto *g = new QVBoxLayout(GroupBox1);
    g->addWidget(DBGrid1);
    g->addWidget(Button1, 0, Qt::AlignRight);
    GroupBox1->setAutoFillBackground(true);
    GroupBox1->hide();
    m_grade = new GradeDataSet(this);
    m_grade->defineColunas({{QStringLiteral("TERMINAL"), QStringLiteral("TERMINAL"), {}},
                            {QStringLiteral("CAIXA"), QStringLiteral("CAIXA"), {}},
                            {QStringLiteral("NOTANUA"), QStringLiteral("NOTA"), {}},
                            {QStringLiteral("NOTA"), QStringLiteral("CUPOM"), {}},
                            {QStringLiteral("DATA"), QStringLiteral("DATA"), {}},
                            {QStringLiteral("VALOR"), QStringLiteral("VALOR"), {}}});
    m_grade->liga(DBGrid1);
    DBGrid1->installEventFilter(this);

    for (QLineEdit *e : {Edit1, Edit2, MaskEdit1})
        Convencoes::EnterAvanca(e);
    Convencoes::EnterAvanca(Edit3, BitBtn3);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCancel::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCancel::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCancel::SpeedButton1Click);
    connect(Button1, &QPushButton::clicked, this, &TFormCancel::Button1Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormCancel::Button1Click);
}

void TFormCancel::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    if (m_mostrado)
        return;
    m_mostrado = true;
    Edit1->clear();
    Edit2->setText(QStringLiteral("0"));
    Campos::MostraData(MaskEdit1, Relogio::Hoje());
    Edit3->setText(QString::number(qint64(Sessao.NumTerminal)));
    Edit1->setFocus();
}

static int terminalDe(const QLineEdit *e)
{
    return LeInteiroOu(e->text().trimmed(), 0);
}

// The sale number is bound to the INTEGER columns NFISCAL and NOTA.
static const QString NumeroDaVendaCampo = QStringLiteral("Entre com o Numero do Caixa / Entre com o Numero do Cupom");

void TFormCancel::BitBtn3Click()
{
    if (!Logon)
        return;
    const qint64 numero = NumeroDaVenda(Edit1->text(), Edit2->text());
    if (!CabeNaColuna(numero, ColunaInteira::Integer)) {
        Mensagens::Erro(ForaDoLimite(NumeroDaVendaCampo), QString(), this);
        return;
    }
    QString erro;
    bool ambigua = false;
    const QStringList linhas = LinhasDaVenda(Logon->Conecta, terminalDe(Edit3), LeInteiroOu(Edit1->text().trimmed(), 0),
                                             numero, &erro, &ambigua);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    if (ambigua) {
        Memo1->clear();
        Mensagens::Aviso(LeInteiroOu(Edit1->text().trimmed(), 0) == 0 ? VendaPedeCaixa : VendaAmbigua, QString(), this);
        return;
    }
    Memo1->setPlainText(linhas.join(QLatin1Char('\n')));
    if (linhas.isEmpty())
        Mensagens::Informa(VendaNaoLocalizada, QString(), this);
}

void TFormCancel::BitBtn1Click()
{
    const qint64 numero = NumeroDaVenda(Edit1->text(), Edit2->text());
    if (!CabeNaColuna(numero, ColunaInteira::Integer)) {
        Mensagens::Erro(ForaDoLimite(NumeroDaVendaCampo), QString(), this);
    } else if (numero != 0 && Logon) {
        const int caixa = LeInteiroOu(Edit1->text().trimmed(), 0);
        const ResultadoCancelamento r = CancelaVenda(Logon->Conecta, terminalDe(Edit3), caixa, numero);
        if (!r.erro.isEmpty()) {
            Mensagens::Erro(r.erro, QString(), this);
        } else if (r.ambigua) {
            Mensagens::Aviso(caixa == 0 ? VendaPedeCaixa : VendaAmbigua, QString(), this);
        } else if (!r.achada) {
            Mensagens::Informa(VendaNaoLocalizada, QString(), this);
        } else {
            Mensagens::Informa(VendaExtornada, QString(), this);
            Memo1->clear();
        }
    }
    Edit1->clear();
    Edit1->setFocus();
}

void TFormCancel::SpeedButton1Click()
{
    if (!Tabela)
        return;
    QString erro;
    if (!m_grade->abre(Tabela->TabFatura, GradeDataSet::DoFim, &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    GroupBox1->setGeometry(0, 0, width(), height() * 3 / 4);
    GroupBox1->show();
    GroupBox1->raise();
    DBGrid1->setFocus();
}

void TFormCancel::Button1Click()
{
    GroupBox1->hide();
    const int linha = DBGrid1->currentIndex().row();
    if (linha >= 0) {
        const auto texto = [this, linha](const char *campo) {
            const QVariant v = m_grade->valor(linha, QLatin1String(campo));
            return v.typeId() == QMetaType::QDate ? TextoData(v.toDate()) : v.toString();
        };
        Edit1->setText(texto("CAIXA"));
        Edit2->setText(texto("NOTANUA"));
        Edit3->setText(texto("TERMINAL"));
        MaskEdit1->setText(texto("DATA"));
    }
    Edit1->setFocus();
}

bool TFormCancel::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
    }
    return Formulario::eventFilter(o, e);
}

void TFormCancel::done(int r)
{
    m_faturas.Restaura();
    Formulario::done(r);
}
