/*
 * Maintains the FORMAPAGA payment methods through the shared TabForma dataset, using a grid of
 * every row, a code/name/BX editor, navigator buttons, "Novo" and "Excluir". GravaFormaPaga checks
 * and writes one row by its CD. The form calls it from "Confirme", from leaving the code field
 * with typed edits pending, and from gravaPendente before any move. Digitados marks which of name
 * and BX were typed over since the record was shown. m_codigoMostrado and m_idMostrado name the
 * row the fields show, and the delete uses m_idMostrado. m_enchendo stops grid row changes made by
 * the code itself from being treated as the operator's moves.
 */
#include "sales/UnitFPaga.h"

#include "platform/Campos.h"

#include "core/Conexao.h"
#include "core/Leitura.h"
#include "core/Lido.h"
#include "core/UnitTabela.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Mensagens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

static const QString kCodigoForaDaFaixa = QStringLiteral("|    O codigo da forma de pagamento vai de 01 a 99    |");
static const QString kBxInvalido = QStringLiteral("|    BX deve ser S ou N    |");
static const QString kNaoCadastrada = QStringLiteral("|    Forma de pagamento nao cadastrada    |");

static const QString kExcluidaPorOutro =
    QStringLiteral("Forma de pagamento não localizada: excluída por outro terminal; a alteração não foi gravada");

// Whether the row is still stored; a read that failed counts as stored (nothing is given up on it).
static bool aindaGuardada(const QSqlDatabase &db, const QVariant &id)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ID FROM FORMAPAGA WHERE ID = ?"));
    q.addBindValue(id);
    // A failed read returns true, so the caller reports the Post's own error instead of claiming
    // that another terminal deleted the row.
    return !q.exec() || q.next();
}

QString CodigoFormaPaga(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        return QString();
    // Padding is a minimum width: " 7 " gives "07", "123" stays "123", and "x" gives an empty
    // string. A negative value is written plain, without padding.
    return n < 0 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

ResultadoFormaPaga GravaFormaPaga(TDataSet &tab, const QString &codigo, const QString &nome, const QString &bx,
                                  DigitadosFormaPaga digitados)
{
    bool ok = false;
    const int cd = codigo.trimmed().toInt(&ok);
    // Both cases return an empty result: gravou is false and erro is empty, so the caller says
    // nothing.
    if (!ok || cd == 0)
        return {};
    // A code of 100, for example, is refused here with the range message, before the dataset is
    // touched.
    if (cd < 1 || cd > 99)
        return {false, kCodigoForaDaFaixa};
    if (!tab.Active() && !tab.Open())
        return {false, tab.LastError()};
    // Localiza positions the dataset on the row with that CD when it finds one, and Edit below
    // then works on that row.
    const Lido lido = tab.Localiza(QStringLiteral("CD"), cd);
    if (lido == Lido::Falhou)   // not read is not a new method
        return {false, RecusaDoBanco(tab.LastError(), QStringLiteral("a forma de pagamento não foi gravada"))};
    const bool existe = lido == Lido::Achou;
    // A new row resets digitados to its defaults, which are both true, so NOME and BX are always
    // written on insert.
    if (!existe)
        digitados = {};   // a new method takes both
    else if (!digitados.nome && !digitados.bx)
        return {};
    const QString b = bx.trimmed().toUpper();
    // BX is checked only when it is going to be written. A stored row whose name alone changed
    // keeps whatever BX it already holds.
    if (digitados.bx && b != QLatin1String("S") && b != QLatin1String("N"))
        return {false, kBxInvalido};
    // The ID is kept before Edit so that, after a failed Post, the row can be looked up again by
    // it.
    const QVariant id = existe ? tab.FieldByName(QStringLiteral("ID")).Value() : QVariant();
    if (!(existe ? tab.Edit() : tab.Insert()))
        return {false, tab.LastError()};
    // CD is set only on insert, so an edit never changes a method's code.
    if (!existe)
        tab.FieldByName(QStringLiteral("CD")).SetValue(cd);
    if (digitados.nome)
        tab.FieldByName(QStringLiteral("NOME")).SetValue(nome.toUpper());
    if (digitados.bx)
        tab.FieldByName(QStringLiteral("BX")).SetValue(b);
    if (!tab.Post()) {
        // The error text is taken before Cancel, and the dataset leaves edit or insert state
        // either way.
        const QString erro = tab.LastError();
        tab.Cancel();
        // Only an edit can find its row gone. In that case sumiu is set and the message says the
        // change was not written.
        if (existe && !aindaGuardada(tab.Connection(), id))
            return {false, kExcluidaPorOutro, true};
        return {false, erro};
    }
    return {true, {}};
}

static TDataSet &forma() { return Tabela->TabForma; }

static QLineEdit *campo(QWidget *pai, const char *nome, int tamanho)
{
    QLineEdit *e = Campos::Campo(pai, nome, tamanho);
    Campos::Maiusculas(e);
    return e;
}

TFormFPaga::TFormFPaga(QWidget *parent)
    : Formulario(parent), m_formas(Tabela ? &Tabela->TabForma : nullptr)
{
    setObjectName(QStringLiteral("FormFPaga"));
    setWindowTitle(QStringLiteral(":: Formas de Pagamentos ::"));

    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CD"), QStringLiteral("NOME"), QStringLiteral("BX")});
    // The grid is read-only and selects one whole row at a time, so currentRow always identifies a
    // single method.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();

    Edit1 = campo(this, "Edit1", 0);
    Edit2 = campo(this, "Edit2", 20);
    Edit3 = campo(this, "Edit3", 1);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Novo"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Excluir"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Retornar"));
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("|<")));
    SpeedButton2 = Campos::SemFoco(Campos::Botao(this, "SpeedButton2", QStringLiteral("<")));
    SpeedButton3 = Campos::SemFoco(Campos::Botao(this, "SpeedButton3", QStringLiteral(">")));
    SpeedButton4 = Campos::SemFoco(Campos::Botao(this, "SpeedButton4", QStringLiteral(">|")));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(QStringList({
        QStringLiteral("Considerações:"), QString(), QStringLiteral("- Nunca mude o codigo "),
        QStringLiteral("01 - Dinheiro, 02-Cheques Pre"), QStringLiteral("pois o sistema reservou esses codigos "),
        QStringLiteral("para essas forma de pagamentos"), QString(), QStringLiteral("- BX - Marcar S para os tipos como "),
        QStringLiteral("cartão e outras formas de pagamenos, "), QStringLiteral("assim o sistema lanca um debito e um "),
        QStringLiteral("credito ao mesmo tempo na conta do "), QStringLiteral("cliente"), QString(),
        QStringLiteral("- BX - Marcar N para os casos como "), QStringLiteral("conta corrente, assim o valor fica em "),
        QStringLiteral("aberto na conta do cliente"), QString(), QStringLiteral("- Cuidado ao excluir forma de "),
        QStringLiteral("pagamento, pois se ja houver "), QStringLiteral("pagamentos realizados com esse codigo, "),
        QStringLiteral("isso poderá trazer erro nos relatorios"), QString(),
        QStringLiteral("- O codigo da forma de pagamento não "), QStringLiteral("pode ultrapassar 2 digitos")})
                              .join(QLatin1Char('\n')));

    auto *quadro = new QGridLayout;
    quadro->addWidget(new QLabel(QStringLiteral("| Formas de Pagamentos |"), this), 0, 0, 1, 2);
    quadro->addWidget(new QLabel(QStringLiteral("Codigo"), this), 1, 0);
    quadro->addWidget(Edit1, 1, 1);
    quadro->addWidget(new QLabel(QStringLiteral("Nome"), this), 2, 0);
    quadro->addWidget(Edit2, 2, 1);
    quadro->addWidget(new QLabel(QStringLiteral("BX"), this), 3, 0);
    quadro->addWidget(Edit3, 3, 1);
    quadro->addWidget(BitBtn1, 4, 1);
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4})
        nav->addWidget(b);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4})
        botoes->addWidget(b);
    auto *direita = new QVBoxLayout;
    direita->addLayout(quadro);
    direita->addWidget(Memo1);
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGrid1);
    esquerda->addLayout(nav);
    auto *cima = new QHBoxLayout;
    cima->addLayout(esquerda);
    cima->addLayout(direita);
    auto *l = new QVBoxLayout(this);
    l->addLayout(cima);
    l->addLayout(botoes);

    Convencoes::EnterAvanca(Edit1, Edit2);
    Convencoes::EnterAvanca(Edit2, Edit3);
    Convencoes::EnterAvanca(Edit3, BitBtn1);
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });

    connect(BitBtn1, &QPushButton::clicked, this, &TFormFPaga::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormFPaga::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFPaga::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFPaga::BitBtn4Click);
    // A move, by a navigator or in the grid, saves the fields typed first.
    const auto pendente = [this] { return gravaPendente(); };
    Campos::GravaAntes(SpeedButton1, pendente, [this] { forma().First(); mostraAtual(true); });
    Campos::GravaAntes(SpeedButton2, pendente, [this] { forma().Prior(); mostraAtual(true); });
    Campos::GravaAntes(SpeedButton3, pendente, [this] { forma().Next(); mostraAtual(true); });
    Campos::GravaAntes(SpeedButton4, pendente, [this] { forma().Last(); mostraAtual(true); });
    // The first lambda decides whether a row change goes ahead. While the grid is being filled it
    // always does; otherwise pending typed fields must be saved first. The second lambda relocates
    // the dataset only for moves the operator made.
    Campos::LinhaSegue(DBGrid1, [this](int) { return m_enchendo || gravaPendente(); }, [this](int) {
        if (!m_enchendo)
            DBGrid1CellClick();
    });
    // The code chooses the method (its leave step looks it up): only name and BX are edits.
    m_digitados = new Digitados(this, {Edit2, Edit3});
    EscolhePeloCodigo(Edit1);

    TDataSet &t = forma();
    // The rows are ordered by CD. First and Next then walk by code, and BitBtn2Click takes the
    // last row's CD as the highest.
    t.SetIndexFieldNames(QStringLiteral("CD"));
    // A failed open is shown, but the form still builds: the grid and the fields are filled from
    // whatever the dataset then holds.
    if (!t.Open())
        Mensagens::Erro(t.LastError(), QString(), this);
    t.First();
    preencheGrade();
    mostraAtual(true);
}

TFormFPaga::~TFormFPaga() { forma().Close(); }

void TFormFPaga::preencheGrade()
{
    TDataSet &t = forma();
    // The ID of the dataset's current row is remembered, because the walk below moves the cursor
    // to every row.
    const QVariant atual = t.IsEmpty() ? QVariant() : t.FieldByName(QStringLiteral("ID")).Value();
    // Signals are blocked and m_enchendo is set, so rows inserted or selected during the fill
    // never count as operator moves.
    QSignalBlocker b(DBGrid1);
    const QScopedValueRollback enchendo(m_enchendo, true);
    DBGrid1->setRowCount(0);
    int linhaAtual = -1;
    for (t.First(); !t.IsEmpty() && !t.Eof(); t.Next()) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        auto *cd = new QTableWidgetItem(t.FieldByName(QStringLiteral("CD")).AsString());
        cd->setData(Qt::UserRole, t.FieldByName(QStringLiteral("ID")).Value());
        DBGrid1->setItem(r, 0, cd);
        DBGrid1->setItem(r, 1, new QTableWidgetItem(t.FieldByName(QStringLiteral("NOME")).AsString()));
        DBGrid1->setItem(r, 2, new QTableWidgetItem(t.FieldByName(QStringLiteral("BX")).AsString()));
        // The row that holds the remembered ID is the one selected again after the fill.
        if (cd->data(Qt::UserRole) == atual)
            linhaAtual = r;
    }
    // The walk leaves the cursor past the end. Locate puts it back on the row it stood on, so a
    // later Edit or Delete acts on that row.
    if (atual.isValid())
        t.Locate(QStringLiteral("ID"), atual);
    if (linhaAtual >= 0)
        DBGrid1->setCurrentCell(linhaAtual, 0);
}

void TFormFPaga::mostraAtual(bool doisDigitos)
{
    TDataSet &t = forma();
    // The fields now show stored values, so any earlier typed-over marks no longer apply.
    m_digitados->Limpa();
    if (t.IsEmpty()) {
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        m_codigoMostrado.clear();
        m_idMostrado = QVariant();
        return;
    }
    const QString cd = t.FieldByName(QStringLiteral("CD")).AsString();
    // m_codigoMostrado is always padded, even when the field shows CD as stored. Edit1Exit
    // compares it with CodigoFormaPaga of the field, so "3" and "03" both count as the same code.
    m_codigoMostrado = CodigoFormaPaga(cd);
    m_idMostrado = t.FieldByName(QStringLiteral("ID")).Value();
    // Navigator moves show "03". A grid click passes false and shows CD exactly as the dataset
    // gives it.
    Edit1->setText(doisDigitos ? CodigoFormaPaga(cd) : cd);
    Edit2->setText(t.FieldByName(QStringLiteral("NOME")).AsString());
    Edit3->setText(t.FieldByName(QStringLiteral("BX")).AsString());
    // the grid highlights the payment method shown, whatever moved to it
    const QVariant id = t.FieldByName(QStringLiteral("ID")).Value();
    // This selection is not signal-blocked. m_enchendo makes the grid's row-change check pass and
    // skips DBGrid1CellClick, so the dataset is not relocated a second time.
    const QScopedValueRollback enchendo(m_enchendo, true);
    for (int r = 0; r < DBGrid1->rowCount(); ++r)
        if (DBGrid1->item(r, 0) && DBGrid1->item(r, 0)->data(Qt::UserRole) == id) {
            if (DBGrid1->currentRow() != r)
                DBGrid1->setCurrentCell(r, 0);
            break;
        }
}

QVariant TFormFPaga::RegistroAtual() const
{
    // the delete acts on the method the fields show: none for a code no method has
    return m_idMostrado;
}

void TFormFPaga::DBGrid1CellClick()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || !DBGrid1->item(r, 0))
        return;
    // The row's UserRole holds the method's ID, which preencheGrade stored, so the dataset is
    // located by ID rather than by its displayed code.
    forma().Locate(QStringLiteral("ID"), DBGrid1->item(r, 0)->data(Qt::UserRole));
    mostraAtual(false);
}

void TFormFPaga::Edit1Exit()
{
    const QString cd = CodigoFormaPaga(Edit1->text());
    if (m_digitados->Algum()) {
        // What was typed over the method shown belongs to it: kept when the code stays,
        // saved under it before another code is looked up.
        if (cd == m_codigoMostrado) {
            Edit1->setText(cd);
            return;
        }
        // Edits typed over a method are saved under the code that was shown, not the new code just
        // typed into the field.
        const ResultadoFormaPaga r = GravaFormaPaga(forma(), m_codigoMostrado, Edit2->text(), Edit3->text(), digitados());
        if (!r.erro.isEmpty()) {
            // When the save is refused, the field returns to the shown code and the typed name and
            // BX stay, still marked as typed.
            Edit1->setText(m_codigoMostrado);
            Mensagens::Aviso(r.erro, QString(), this);
            return;
        }
        if (r.gravou)
            preencheGrade();
    }
    Edit1->setText(cd);
    bool ok = false;
    const int n = cd.toInt(&ok);
    TDataSet &t = forma();
    // A code that is not a number counts as missing. For example, "ab" becomes "", the fields are
    // blanked and m_idMostrado becomes invalid.
    const Lido lido = ok ? t.Localiza(QStringLiteral("CD"), n) : Lido::NaoExiste;
    if (lido == Lido::Falhou) {
        // Told as what it is: the method shown stays, the code typed too, and leaving the
        // field again looks it up again.
        Mensagens::Erro(RecusaDoBanco(t.LastError(), QStringLiteral("a forma de pagamento não foi lida")), QString(),
                        this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (lido == Lido::Achou) {
        mostraAtual(true);   // the grid stands on the method chosen
    } else {
        Edit2->clear();
        Edit3->clear();
        m_digitados->Limpa();
        m_codigoMostrado = cd;
        m_idMostrado = QVariant();
    }
}

void TFormFPaga::BitBtn1Click()
{
    // "Confirme" saves under the code typed in the field, unlike gravaPendente, which saves under
    // the code shown.
    const ResultadoFormaPaga r = GravaFormaPaga(forma(), Edit1->text(), Edit2->text(), Edit3->text(), digitados());
    if (!r.erro.isEmpty()) {
        Mensagens::Aviso(r.erro, QString(), this);
        if (r.sumiu)
            esquece();
        return;
    }
    // The marks are cleared on every result without an error, including a code that saves nothing.
    m_digitados->Limpa();
    if (r.gravou) {
        // After preencheGrade the dataset stands on the row it stood on before the fill, and its
        // ID becomes the one shown. A newly inserted method can therefore be deleted at once.
        m_codigoMostrado = CodigoFormaPaga(Edit1->text());
        preencheGrade();
        if (!forma().IsEmpty())
            m_idMostrado = forma().FieldByName(QStringLiteral("ID")).Value();
    }
}

bool TFormFPaga::gravaPendente()
{
    if (!m_digitados->Algum())
        return true;
    // under the method the fields show, not a code typed over it and not yet left
    const ResultadoFormaPaga r = GravaFormaPaga(forma(), m_codigoMostrado.isEmpty() ? Edit1->text() : m_codigoMostrado,
                                                Edit2->text(), Edit3->text(), digitados());
    if (!r.erro.isEmpty()) {
        Mensagens::Aviso(r.erro, QString(), this);
        // The save was refused and the row still exists: returning false cancels the move, so the
        // fields and the record stay where they are.
        if (!r.sumiu)
            return false;
        // given up with the word above: the move goes on, over the methods read again
        m_digitados->Limpa();
        forma().Refresh();
        // The fill is queued so that it runs after the move is done, and the grid then stands on
        // the row the move reached.
        QMetaObject::invokeMethod(this, [this] { preencheGrade(); }, Qt::QueuedConnection);
        return true;
    }
    m_digitados->Limpa();   // a code that is no number saves nothing, as "Confirme"
    if (r.gravou)
        // the grid is filled again once the move is through, on the row it went to
        QMetaObject::invokeMethod(this, [this] { preencheGrade(); }, Qt::QueuedConnection);
    return true;
}

// What was typed over a method another terminal deleted is given up (the operator was
// told): the methods are read again and the first shown.
void TFormFPaga::esquece()
{
    m_digitados->Limpa();
    // Refresh reads the methods again before the cursor goes to the first one, so the deleted row
    // is no longer listed.
    forma().Refresh();
    forma().First();
    preencheGrade();
    mostraAtual(true);
}

void TFormFPaga::BitBtn2Click()
{
    // what was typed over the method shown is saved first, or, refused, stays shown
    if (!gravaPendente())
        return;
    Edit1->clear();
    Edit2->clear();
    TDataSet &t = forma();
    int maior = 0;
    // Last moves to the highest CD. With codes 01, 02 and 05 this gives 5, so the field shows
    // "06"; an empty table gives "01". A highest code of 99 gives "100", which "Confirme" refuses
    // with the range message.
    if (!t.IsEmpty() && t.Last())
        maior = t.FieldByName(QStringLiteral("CD")).AsInteger();
    if (t.IsEmpty())
        maior = 0;
    Edit1->setText(CodigoFormaPaga(QString::number(maior + 1)));
    // The new code counts as shown, and with the marks cleared, leaving the field looks it up as a
    // method that does not exist yet.
    m_codigoMostrado = Edit1->text();
    m_idMostrado = QVariant();   // a code no method has yet
    m_digitados->Limpa();
    Edit1->setFocus();
}

void TFormFPaga::BitBtn3Click()
{
    // The delete acts on the method the fields show; after "Novo" or a code no method
    // has they show none, and none is deleted.
    TDataSet &t = forma();
    const auto naoLida = [this, &t] {
        Mensagens::Erro(RecusaDoBanco(t.LastError(), QStringLiteral("a forma de pagamento não foi excluída")), QString(),
                        this);
    };
    // An invalid ID, after "Novo" or after a code no method has, is treated as missing and nothing
    // is looked up.
    const Lido lido = m_idMostrado.isValid() ? t.Localiza(QStringLiteral("ID"), m_idMostrado) : Lido::NaoExiste;
    if (lido == Lido::Falhou) {   // not read is not a method missing
        naoLida();
        return;
    }
    if (lido == Lido::NaoExiste) {
        Mensagens::Aviso(kNaoCadastrada, QString(), this);
        return;
    }
    if (!Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao))
        return;
    // The row is located again after the dialog, because the cursor or the table may have changed
    // while the question was open. If the row is gone by then, nothing is deleted and the grid is
    // filled again.
    const Lido antes = t.Localiza(QStringLiteral("ID"), m_idMostrado);
    if (antes == Lido::Falhou) {
        naoLida();
        return;
    }
    if (antes == Lido::Achou)
        t.Delete();           // a failed delete leaves the row as it was
    // The grid is filled again, and the fields show whichever row the dataset then stands on, with
    // its code padded to two digits.
    preencheGrade();
    mostraAtual(true);
}

void TFormFPaga::BitBtn4Click() { close(); }

DigitadosFormaPaga TFormFPaga::digitados() const
{
    // The marks come from m_digitados and are passed to GravaFormaPaga, which writes only the
    // fields marked for a stored row.
    return {m_digitados->Digitado(Edit2), m_digitados->Digitado(Edit3)};
}
