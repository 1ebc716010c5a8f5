/*
 * Keeps the kit register: a grid over KITMASTER rows (code, name, VALOT) whose highlighted row
 * fills the code, name and price fields, with buttons to move, start, delete and confirm kits and
 * a menu for lists, reports, the composition and help. gravaPendente saves what was typed in the
 * shown kit and runs before every move, report or confirm, which stop when it returns false.
 * m_novo and m_codigoNovo hold a kit begun but not saved, m_digitados the fields typed in,
 * m_gravouNovo a list to read again before the next row shows, and m_sumiu a last save that found
 * the kit gone.
 */
#include "products/UnitKit.h"

#include "core/Formularios.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/UnitImpKits.h"
#include "products/UnitImpPratoQui.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TFormKit::TFormKit(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormKit"));
    setWindowTitle(QStringLiteral(".: Composição de Custo :."));
    CriaMenu();
    CriaCampos();
    MontaLayout();
    LigaEventos();
    // Runs last: mostraLinha calls m_digitados, which LigaEventos creates, and fills widgets made
    // in CriaCampos.
    leKits(QString());
}

void TFormKit::CriaMenu()
{
    MainMenu1 = new QMenuBar(this);
    QMenu *m1 = MainMenu1->addMenu(QStringLiteral("&1-Manutenção"));
    Visualizar1 = m1->addAction(QStringLiteral("&A-Visualizar Arquivos"));
    QAction *sair1 = m1->addAction(QStringLiteral("&Z-Sair do Kits"));
    QMenu *m2 = MainMenu1->addMenu(QStringLiteral("&2-Relatórios"));
    Relatorios1 = m2->addAction(QStringLiteral("&A-Relatorios dos Kits"));
    Composicao1 = m2->addAction(QStringLiteral("&B-Imprimir Composição"));
    QMenu *m3 = MainMenu1->addMenu(QStringLiteral("&3-Ajuda"));
    Ajuda1 = m3->addAction(QStringLiteral("&A-Como utilizar os Kits"));
    QMenu *m4 = MainMenu1->addMenu(QStringLiteral("&4-Sair"));
    QAction *sair2 = m4->addAction(QStringLiteral("&Z-Sair do Kits"));
    connect(sair1, &QAction::triggered, this, &QDialog::accept);
    connect(sair2, &QAction::triggered, this, &QDialog::accept);
}

void TFormKit::CriaCampos()
{
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Novo Kit"));
    SpeedButton1 = Campos::Botao(this, "SpeedButton1", QStringLiteral("|<"));
    SpeedButton2 = Campos::Botao(this, "SpeedButton2", QStringLiteral("<"));
    SpeedButton3 = Campos::Botao(this, "SpeedButton3", QStringLiteral(">"));
    SpeedButton4 = Campos::Botao(this, "SpeedButton4", QStringLiteral(">|"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Excluir"));
    DBEdit1 = Campos::Campo(this, "DBEdit1");
    DBEdit1->setReadOnly(true);
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    Edit1 = Campos::Campo(this, "Edit1", 10);
    DBEdit2 = Campos::Campo(this, "DBEdit2", 30);
    DBEdit3 = Campos::Campo(this, "DBEdit3");
    for (QLineEdit *e : {Edit1, DBEdit2})
        Campos::Maiusculas(e);
    Convencoes::VirgulaDecimal(DBEdit3);
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Confirma"));
    TabKits = new ListaRegistros(this);
    // The stored VALOT column shows under the heading VALOR, drawn with two decimals.
    TabKits->defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                            {QStringLiteral("NOME"), QStringLiteral("NOME")},
                            {QStringLiteral("VALOT"), QStringLiteral("VALOR"),
                             [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); }}});
    DBGrid1 = Campos::Grade(this, "DBGrid1", TabKits);
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Visualizar\nAlterar\nComposição"));
}

void TFormKit::MontaLayout()
{
    auto *nav = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, BitBtn2})
        nav->addWidget(b);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Codigo"), this), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    // Edit1 shares the cell of DBEdit1 and is hidden below, so the read-only code shows until
    // "Novo Kit" puts the editable one over it.
    g->addWidget(Edit1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 0);
    g->addWidget(DBEdit2, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), this), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    g->addWidget(BitBtn3, 2, 2);
    auto *v = new QVBoxLayout(this);
    v->setMenuBar(MainMenu1);
    v->addLayout(nav);
    v->addLayout(g);
    v->addWidget(DBGrid1);
    v->addWidget(BitBtn4);
    Edit1->hide();
}

void TFormKit::LigaEventos()
{
    // Enter goes code, name, price, then Confirma; leaving the code field runs Edit1Exit, which
    // checks the new code.
    Convencoes::EnterAvanca(Edit1, DBEdit2);
    Convencoes::EnterAvanca(DBEdit2, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, BitBtn3);
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormKit::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormKit::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormKit::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormKit::BitBtn4Click);
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFormKit::BitBtn4Click);
    // Moving to another kit saves the one being edited first.
    Campos::LinhaSegue(DBGrid1, [this](int) { return gravaPendente(); }, [this](int linha) { mostraLinha(linha); });
    // A click on the highlighted row while a new kit is typed shows that row, the new kit saved.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (m_novo && gravaPendente())
            mostraLinha(i.row());
    });
    m_digitados = new Digitados(this, {DBEdit2, DBEdit3});
    // older callers fill the fields by setText: a text no longer the one shown counts too
    m_digitados->ComparaComMostrado();
    // A list or a report after a refused save does not run: what was typed stays.
    connect(Visualizar1, &QAction::triggered, this, [this]() {
        if (!gravaPendente())
            return;
        QVariantMap volta;
        Formularios::Executa(QStringLiteral("TFormVerKits"), this, QVariantMap(), &volta);
        // When the list sends back no "kit", the kit shown now is looked up again after the
        // reread.
        leKits(volta.value(QStringLiteral("kit"), KitAtual()).toString());
    });
    connect(Relatorios1, &QAction::triggered, this, [this]() {
        if (!gravaPendente())
            return;
        TFormImpKits rel;
        rel.QuickRep1.Preview(this);
    });
    connect(Composicao1, &QAction::triggered, this, &TFormKit::Composicao1Click);
    connect(Ajuda1, &QAction::triggered, this, [this]() { Formularios::Executa(QStringLiteral("TFormAjuCom"), this); });
    // Navegacao gets the current row, the row count and a callback for the row to go to; the
    // callback ignores rows outside the list and does nothing when the save is refused.
    Campos::Navegacao(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, [this] { return linhaAtual(); },
                      [this] { return TabKits->quantidade(); }, [this](int linha) {
                          if (linha < 0 || linha >= TabKits->quantidade())
                              return;
                          if (!gravaPendente())
                              return;
                          Edit1->hide();   // a new code not yet left is given up
                          // The code is read from the list before leKits reads it again, since a
                          // kit saved meanwhile can shift the rows; the kit is then found by code.
                          const QString codigo = TabKits->valor(linha, QStringLiteral("CODIGO")).toString();
                          leKits(codigo);
                      });
}

int TFormKit::linhaAtual() const
{
    return Campos::LinhaAtual(DBGrid1);
}

QString TFormKit::KitAtual() const
{
    return DBEdit1->text().trimmed();
}

QVariant TFormKit::RegistroAtual() const
{
    // While a new code is typed the fields show no kit: none is deleted.
    if (!Edit1->isHidden())
        return {};
    const QString codigo = KitAtual();
    // An empty code gives a null value, whose empty text makes BitBtn2Click warn that the kit is
    // not registered.
    return codigo.isEmpty() ? QVariant() : QVariant(codigo);
}

void TFormKit::leKits(const QString &atual)
{
    // Cleared because this read is the one m_gravouNovo asks for, so mostraLinha below does not
    // queue another.
    m_gravouNovo = false;
    QString erro;
    if (!TabKits->carrega(Logon->Conecta, QStringLiteral("SELECT CODIGO, NOME, VALOT FROM KITMASTER ORDER BY CODIGO, ID"),
                      {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOT")}, {}, &erro))
        Mensagens::Erro(erro, QString(), this);
    // A code not found, or none asked for, falls back to the first row, so a kit deleted elsewhere
    // lands on row 0; with the list empty vaiPara gets -1 and the fields clear.
    int linha = atual.isEmpty() ? 0 : TabKits->procura(QStringLiteral("CODIGO"), atual);
    if (linha < 0)
        linha = 0;
    vaiPara(TabKits->quantidade() ? linha : -1);
}

void TFormKit::vaiPara(int linha)
{
    // Only a row inside the list is selected in the grid; mostraLinha still runs so that -1 clears
    // the fields.
    if (linha >= 0 && linha < TabKits->quantidade())
        DBGrid1->setCurrentIndex(TabKits->index(linha, 0));
    mostraLinha(linha);
}

void TFormKit::mostraLinha(int linha)
{
    if (linha < 0 || linha >= TabKits->quantidade()) {
        for (QLineEdit *e : {DBEdit1, DBEdit2, DBEdit3})
            e->clear();
        m_digitados->Limpa();
        return;
    }
    // The row was taken from the list read before the save; the reread is queued so it runs after
    // this call returns, and selects the same code in the new list.
    if (m_gravouNovo) {
        // the kit just saved joins the list before the row is shown
        m_gravouNovo = false;
        const QString codigo = TabKits->valor(linha, QStringLiteral("CODIGO")).toString();
        QMetaObject::invokeMethod(this, [this, codigo] { leKits(codigo); }, Qt::QueuedConnection);
    }
    Edit1->hide();   // a kit shown: a new code not yet left is given up
    DBEdit1->setText(TabKits->valor(linha, QStringLiteral("CODIGO")).toString());
    DBEdit2->setText(TabKits->valor(linha, QStringLiteral("NOME")).toString());
    DBEdit3->setText(FormataValor(QStringLiteral("0.00"), TabKits->valor(linha, QStringLiteral("VALOT")).toDouble()));
    m_digitados->Limpa();
}

// Writes the kit being edited and says whether the caller may go on. A new kit is inserted with
// GravaKit, as is one not new that the list no longer holds; a kit in the list is updated with
// AlteraKit for the typed fields only. m_sumiu is reset first so it tells only about this call.
bool TFormKit::gravaPendente()
{
    m_sumiu = false;
    const QString codigo = m_novo ? m_codigoNovo : KitAtual();
    if (codigo.isEmpty())
        return true;
    const int linha = TabKits->procura(QStringLiteral("CODIGO"), codigo);
    const bool alterado = !m_novo && linha >= 0;
    // A kit shown and not typed in is not written: its price in thousandths, a NULL and
    // the blanks of its name stay as stored.
    if (alterado && !m_digitados->Digitado(DBEdit2) && !m_digitados->Digitado(DBEdit3))
        return true;
    Kit k{codigo, DBEdit2->text().trimmed(), 0};
    // A price that is not a number is refused, never stored as another.
    if (const QString valor = DBEdit3->text().trimmed();
        (!alterado || m_digitados->Digitado(DBEdit3)) && !valor.isEmpty() && !LeValor(valor, k.valot)) {
        Mensagens::Erro(QStringLiteral("'%1' não é um valor numérico válido").arg(valor), QString(), this);
        DBEdit3->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QString erro;
    bool sumiu = false;
    if (alterado) {
        // Each field not typed goes as nullopt, and its value in the list is left untouched below
        // too.
        const std::optional<QString> nome = m_digitados->Digitado(DBEdit2) ? std::optional<QString>(k.nome) : std::nullopt;
        const std::optional<double> valot = m_digitados->Digitado(DBEdit3) ? std::optional<double>(k.valot) : std::nullopt;
        int linhas = 0;
        erro = AlteraKit(Logon->Conecta, codigo, nome, valot, &linhas);
        // No error and no row changed means the kit is no longer stored.
        sumiu = erro.isEmpty() && linhas == 0;
        if (erro.isEmpty() && !sumiu) {
            // The list shows what was written, so coming back to the kit shows it too.
            if (nome)
                TabKits->defineValor(linha, QStringLiteral("NOME"), nome->left(30));
            if (valot)
                TabKits->defineValor(linha, QStringLiteral("VALOT"), *valot);
        }
    } else {
        erro = GravaKit(Logon->Conecta, k);
    }
    if (!erro.isEmpty()) {
        // An unsaved kit must not look saved.
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    // Deleted by another station meanwhile: nothing was saved; the edit is given up with
    // a word, and the move or confirm goes on (the list read again has no such kit).
    if (sumiu)
        Mensagens::Aviso(QStringLiteral("         Kit nao Localizado          "), QString(), this);
    m_sumiu = sumiu;
    m_digitados->Limpa();
    // After a new kit, BitBtn3Click finds it through DBEdit1, which Edit1Exit set to the new code,
    // since m_novo is false by then.
    m_gravouNovo = m_novo || sumiu;   // the list is read again before the row moved to shows
    m_novo = false;
    m_codigoNovo.clear();
    return true;
}

void TFormKit::BitBtn1Click()
{
    // A refused save leaves the current kit and its typed fields as they are. m_novo is set only
    // in Edit1Exit once the code is accepted, so until then gravaPendente finds no code and saves
    // nothing.
    if (!gravaPendente())
        return;
    // The fields show no kit until the new code is left.
    for (QLineEdit *e : {Edit1, DBEdit1, DBEdit2, DBEdit3})
        e->clear();
    m_digitados->Limpa();
    Edit1->show();
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TFormKit::Edit1Exit()
{
    if (Edit1->isHidden())
        return;
    // The code is trimmed and cut to 10 characters: "ABCDEFGHIJKL" becomes "ABCDEFGHIJ".
    const QString codigo = Edit1->text().trimmed().left(10);
    if (codigo.isEmpty()) {
        accept();
        return;
    }
    QString erro;
    // A kit found, or a read that failed, keeps the focus in the code field; the warning shows the
    // read error when there is one, otherwise that the code exists.
    if (LeKit(Logon->Conecta, codigo, &erro) || !erro.isEmpty()) {
        Mensagens::Aviso(erro.isEmpty() ? QStringLiteral("         Codigo Ja Existe, escolha outro..       ") : erro,
                         QString(), this);
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_novo = true;
    m_codigoNovo = codigo;
    Edit1->hide();
    DBEdit1->setText(codigo);
    DBEdit2->clear();
    DBEdit3->clear();
    m_digitados->Limpa();
    DBEdit2->setFocus(Qt::OtherFocusReason);
}

void TFormKit::BitBtn2Click()
{
    const QString codigo = RegistroAtual().toString();
    if (codigo.isEmpty()) {
        Mensagens::Aviso(QStringLiteral("|    Kit nao cadastrado    |"), QString(), this);
        return;
    }
    if (!Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                             Mensagens::Padrao::Nao))
        return;
    // The row is taken before the list is read again: deleting row 4 of 5 leaves 4 rows and lands
    // on row 3; an emptied list gives -1 and clear fields.
    const int linha = linhaAtual();
    QString erro;
    if (m_novo) {
        m_novo = false;   // never saved: nothing to delete
        m_codigoNovo.clear();
    } else {
        erro = ExcluiKit(Logon->Conecta, codigo);
    }
    // A failed delete is shown and the list is still read again.
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    leKits(QString());
    vaiPara(qMin(qMax(linha, 0), TabKits->quantidade() - 1));
}

void TFormKit::BitBtn3Click()
{
    // The list read again selects the kit just saved, by its code.
    if (gravaPendente())
        leKits(m_novo ? m_codigoNovo : KitAtual());
}

void TFormKit::BitBtn4Click()
{
    if (!gravaPendente())
        return;
    if (m_sumiu) {
        leKits(QString());   // the kit is gone: its components are not offered
        return;
    }
    const QString codigo = KitAtual();
    // The fields are refreshed from the list before their values are passed; after the reread
    // KitAtual is the row then shown, which is row 0 when the code is no longer listed.
    leKits(codigo);
    Formularios::Executa(QStringLiteral("TFormKitItens"), this,
                         QVariantMap{{QStringLiteral("kit"), KitAtual()}, {QStringLiteral("nome"), DBEdit2->text()},
                                     {QStringLiteral("venda"), DBEdit3->text()}});
}

void TFormKit::Composicao1Click()
{
    if (!gravaPendente())
        return;
    if (m_sumiu) {
        leKits(QString());
        return;
    }
    const QString codigo = KitAtual();
    // The price text goes through LeValorOu with 0 as fallback, so a price that is not a number
    // prints as 0; the title joins code and name with " / ".
    TFormImpPratoQui rel(codigo, codigo + QStringLiteral(" / ") + DBEdit2->text(), LeValorOu(DBEdit3->text(), 0));
    rel.QuickRep1.Preview(this);
}
