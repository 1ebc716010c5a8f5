/*
 * Payables title form: a number typed or picked in the search is read into the fields, and confirm
 * writes a new title, a settlement or a change, sending only the columns typed over since the
 * title was shown. m_localizado holds the ID of the title read, m_lido its values as read, and
 * m_digitados which fields were typed over; MostraTitulo sets all three and LimpaCampos resets
 * them. "Limpar Baixa" reads the stored settlement date into DBEdit1, and leaving that field
 * writes it on its own. "&Excluir" deletes the title after a master's answer. Read and write
 * failures are shown as messages.
 */
#include "finance/UnitCadDupX.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitAcessos.h"
#include "finance/BuscaTitulo.h"
#include "finance/Titulos.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {
// Builds each of the form's buttons with autoDefault off, so Enter, which the form uses to move
// between fields, does not press a focused button. The tooltip is set only when one is given.
QPushButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica = QString())
{
    QPushButton *b = Campos::Botao(pai, nome, texto);
    b->setAutoDefault(false);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}
}

// The order matters. The widgets must exist before the layout and connections, and m_digitados
// must exist before LimpaCampos, which calls its Limpa.
TFormCadDupX::TFormCadDupX(QWidget *parent) : FormularioTitulo(parent, 30)
{
    CriaCampos();
    MontaLayout();
    LigaEventos();
    // On an editable combo, adding items to an empty list selects the first item and replaces the
    // edit text, so the placeholder "Banco de Tipos" is put back after the list is filled. It is
    // also set right after this call.
    LigaTipos(ComboBox1, [this](const QStringList &itens) {
        ComboBox1->addItems(itens);
        ComboBox1->setEditText(QStringLiteral("Banco de Tipos"));
    });
    ComboBox1->setEditText(QStringLiteral("Banco de Tipos"));
    // Edit1, the title number, is left out of the tracked fields, so retyping a number is never
    // counted as a change to write.
    m_digitados = new Digitados(this, {Edit2, Edit3, MaskEdit1, MaskEdit2, MaskEdit3, Edit7, Edit8, Edit4, Edit5, Edit6});
    LimpaCampos();
}

void TFormCadDupX::CriaCampos()
{
    Edit1->setToolTip(QStringLiteral("Informe o numero do titulo"));
    Edit2->setToolTip(QStringLiteral("Informe "));
    Edit3->setToolTip(QStringLiteral("Informe o nome do fornecedor"));
    MaskEdit1->setToolTip(QStringLiteral("Data da emissão do titulo"));
    MaskEdit2->setToolTip(QStringLiteral("Vencimento do Titulo"));
    CriaValores(40, true);
    DBEdit1 = Campos::Campo(this, "DBEdit1");
    DBEdit1->setToolTip(QStringLiteral("A baixa"));
    // DBEdit1 stays hidden until "Limpar Baixa" shows the stored settlement date in it; Edit1Enter
    // hides it again.
    DBEdit1->hide();
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Editable, so a type can be typed as well as picked; ComboBox1Exit takes any text other than
    // the placeholder.
    ComboBox1->setEditable(true);
    SpeedButton1->setToolTip(QStringLiteral("Localizar duplicata no arquivo"));
    SpeedButton2->setToolTip(QStringLiteral("Localizar fornecedor no arquivo"));
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("F6/&Baixar"), QStringLiteral("Baixar titulo"));
    BitBtn3 = botao(this, "BitBtn3", QStringLiteral("F7/Con&firmar"), QStringLiteral("Confirmar cadastro/alteração"));
    BitBtn4 = botao(this, "BitBtn4", QStringLiteral("F8/&Retornar"), QStringLiteral("Retornar ao menu principal"));
    BitBtn5 = botao(this, "BitBtn5", QStringLiteral("&Excluir"));
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("Limpar Baixa"), QStringLiteral("Extornar baixa"));
    Campos::Maiusculas(Edit6);
    // A plain edit of the settlement date: the year is typed whole, no mask cuts it.
    Campos::DataLivre(DBEdit1);
    Campos::BrancoLimpa(DBEdit1);
}

void TFormCadDupX::MontaLayout()
{
    auto *form = new QFormLayout;
    MontaTopo(form, QStringLiteral("Fornecedor"));
    auto *baixa = new QHBoxLayout;
    baixa->addWidget(MaskEdit3);
    baixa->addWidget(DBEdit1);
    // The settlement row holds both MaskEdit3, written by confirm, and the hidden DBEdit1, written
    // on its own by DBEdit1Exit.
    form->addRow(QStringLiteral("Baixa"), baixa);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(Edit7);
    tipo->addWidget(ComboBox1, 1);
    form->addRow(QStringLiteral("Tipo"), tipo);
    // Edit8, the bank, gets an unlabelled row right under the type.
    form->addRow(QString(), Edit8);
    form->addRow(QStringLiteral("Valor"), Edit4);
    form->addRow(QStringLiteral("Juros"), Edit5);
    form->addRow(QStringLiteral("Observações/outras informações"), Edit6);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn1})
        botoes->addWidget(b);
    auto *geral = new QVBoxLayout(this);
    geral->addLayout(form);
    geral->addLayout(botoes);
}

void TFormCadDupX::LigaEventos()
{
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCadDupX::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCadDupX::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCadDupX::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormCadDupX::BitBtn5Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormCadDupX::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, &TFormCadDupX::SpeedButton2Click);
    // Each search button works only when its search form is registered; SpeedButton1Click checks
    // the enabled state again before it runs.
    SpeedButton2->setEnabled(Formularios::Registrado(QStringLiteral("TFormSelecX")));
    SpeedButton1->setEnabled(Formularios::Registrado(QStringLiteral("TFormBusDupX")));
    Campos::AoEntrar(Edit1, [this] { Edit1Enter(); });
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::AoSair(Edit2, [this] { Edit2Exit(); });
    Convencoes::AoSair(ComboBox1, [this] { ComboBox1Exit(); });
    Convencoes::AoSair(DBEdit1, [this] { DBEdit1Exit(); });
    EncadeiaEnter(MaskEdit3, BitBtn3);
    Convencoes::EnterAvanca(MaskEdit3, Edit7);
    Convencoes::EnterAvanca(DBEdit1, Edit4);
    LigaTeclas(BitBtn2, BitBtn3);
}

// Resetting the located ID to 0 makes "Limpar Baixa", its date field and "&Excluir" return at once
// until a title is shown again. The read baseline is emptied and the typed marks are cleared.
void TFormCadDupX::LimpaCampos()
{
    LimpaTitulo();
    m_localizado = 0;
    m_lido = TituloPagar();
    m_digitados->Limpa();
}

// A title with no type leaves Edit7 empty rather than showing a number. m_lido becomes the
// baseline Digitadas compares dates against. The typed marks are cleared after the fields are
// filled, so a confirm right after showing writes only what is typed from then on.
void TFormCadDupX::MostraTitulo(const TituloPagar &t)
{
    MostraComuns(t);
    Edit4->setText(FormataValor(QStringLiteral("0.00"), t.valor).remove(QLatin1Char(' ')));
    Edit5->setText(FormataValor(QStringLiteral("0.00"), t.juros).remove(QLatin1Char(' ')));
    Edit7->setText(t.temTipo ? QString::number(t.tipo) : QString());
    Edit6->setText(t.obs);
    m_localizado = t.id;
    m_lido = t;
    m_digitados->Limpa();
}

// Every field is read as text, but each date goes through LeData and back through TextoDaData
// rather than being passed as typed.
CamposPagar TFormCadDupX::LeCampos() const
{
    CamposPagar c;
    c.duplicata = Edit1->text();
    c.codigo = Edit2->text();
    c.nome = Edit3->text();
    c.emissao = Campos::TextoDaData(Campos::LeData(MaskEdit1));
    c.vencimento = Campos::TextoDaData(Campos::LeData(MaskEdit2));
    c.baixa = Campos::TextoDaData(Campos::LeData(MaskEdit3));
    c.tipo = Edit7->text();
    c.banco = Edit8->text();
    c.valor = Edit4->text();
    c.juros = Edit5->text();
    c.obs = Edit6->text();
    return c;
}

// Column names are listed in a fixed order. A text field counts only when typed over. A date
// counts when typed over or when DataMudou reports that it differs from the value in m_lido.
QStringList TFormCadDupX::Digitadas() const
{
    QStringList d;
    for (auto [campo, coluna] : {std::pair{Edit2, "CODIGO"}, std::pair{Edit3, "NOME"}, std::pair{Edit7, "TIPO"},
                                 std::pair{Edit8, "BANCO"}, std::pair{Edit4, "VALOR"}, std::pair{Edit5, "JUROS"},
                                 std::pair{Edit6, "OBS"}})
        if (m_digitados->Digitado(campo))
            d << QLatin1String(coluna);
    // a date typed over is written, if only back to the one shown
    for (auto [campo, dia, coluna] : {std::tuple{MaskEdit1, m_lido.emissao, "EMISSAO"},
                                      std::tuple{MaskEdit2, m_lido.vencimento, "VENCIMENTO"},
                                      std::tuple{MaskEdit3, m_lido.baixa, "BAIXA"}})
        if (m_digitados->Digitado(campo) || Campos::DataMudou(campo, dia))
            d << QLatin1String(coluna);
    return d;
}

// Hiding DBEdit1 on entering the number means DBEdit1Exit, which returns while it is hidden,
// cannot write a settlement date for the next title typed. Edit6 is emptied here because
// LimpaCampos leaves it.
void TFormCadDupX::Edit1Enter()
{
    Edit6->clear();
    DBEdit1->hide();
}

void TFormCadDupX::Edit1Exit()
{
    if (!m_novo)   // a number retyped while registering is registered as typed
        SaiDoNumero(BitBtn4);
}

// Returns false only when the read found no title and gave no error. m_localizado goes to 0 on
// either failure, so no later action uses the earlier title's ID.
bool TFormCadDupX::Localiza(const QString &numero)
{
    TituloPagar t;
    QString erro;
    if (!LeTituloPagar(Logon->Conecta, numero, t, &erro)) {
        m_localizado = 0;
        // A read that failed is not a number to register: it is told, and nothing offered.
        if (!erro.isEmpty())
            Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o título não foi lido")), QString(), this);
        return !erro.isEmpty();
    }
    MostraTitulo(t);
    return true;
}

void TFormCadDupX::Edit2Exit()
{
    SaiDoCodigo(QStringLiteral("         Fornecedor não Cadastrado            "));
}

bool TFormCadDupX::NomeDoCodigo(int codigo, QString &nome)
{
    // With more than one supplier on a code, FIRST 1 with ORDER BY ID takes the one of lowest ID.
    Leitura q(Logon->Conecta, QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        // Told as what it is, not as a supplier not registered; the name stays as typed.
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o fornecedor não foi lido")), QString(), this);
        nome = Edit3->text();
        return true;
    }
    // Returns false only when the query ran and found no row. A name found is cut to 30
    // characters, as the supplier picker's name is cut.
    if (!q.next())
        return false;
    nome = q.value(0).toString().left(30);
    return true;
}

// The placeholder means no type was chosen. Marking Edit7 makes Digitadas send TIPO even though
// the type came from the list rather than from typing in Edit7.
void TFormCadDupX::ComboBox1Exit()
{
    const QString t = ComboBox1->currentText();
    if (t != QStringLiteral("Banco de Tipos")) {
        TomaTipo(t);
        m_digitados->Marca(Edit7);
    }
}

// Sessao.DuplicataRetorno carries the number the search picked. A title read is shown and the
// cursor moves to the supplier code. A read error is only told. A number with no title on file
// clears the form and returns the cursor to the number.
void TFormCadDupX::SpeedButton1Click()
{
    if (!SpeedButton1->isEnabled())
        return;
    Formularios::Executa(QStringLiteral("TFormBusDupX"), this);
    InstalaTeclas();
    // A search that handed back no title (an empty grid, or one that could not be read)
    // leaves what the form shows and what was typed in it.
    if (Sessao.DuplicataRetorno.isEmpty())
        return;
    TituloPagar t;
    QString erro;
    if (LeTituloPagar(Logon->Conecta, Sessao.DuplicataRetorno, t, &erro)) {
        MostraTitulo(t);
        Edit2->setFocus();
    } else if (!erro.isEmpty()) {
        // Not read is not "no title": told, and what the form shows stays.
        Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o título não foi lido")), QString(), this);
    } else {
        LimpaCampos();
        Edit1->setFocus();
    }
}

void TFormCadDupX::SpeedButton2Click()
{
    QVariantMap volta;
    // A negative result from Executa means the picker did not run, and the fields stay as they
    // are.
    if (Formularios::Executa(QStringLiteral("TFormSelecX"), this, {}, &volta) < 0)
        return;
    InstalaTeclas();
    if (volta.contains(QStringLiteral("codigo"))) {
        Edit2->setText(volta.value(QStringLiteral("codigo")).toString());
        Edit3->setText(volta.value(QStringLiteral("nome")).toString().left(30));
        m_digitados->Marca(Edit2);   // a supplier picked is typed over
        m_digitados->Marca(Edit3);
    }
    Edit2->setFocus();
}

void TFormCadDupX::BitBtn2Click()
{
    IniciaBaixa();
}

// An empty number puts the cursor back on it and stores nothing. All three dates are checked
// before any field is read.
void TFormCadDupX::BitBtn3Click()
{
    // F7 with the type list focused leaves no field: the type chosen there is taken first.
    if (ComboBox1->hasFocus())
        ComboBox1Exit();
    if (Edit1->text().trimmed().isEmpty()) {
        Edit1->setFocus();
        return;
    }
    QDate emissao, vencimento, baixa;
    if (!Campos::ConfereData(MaskEdit1, emissao, this) || !Campos::ConfereData(MaskEdit2, vencimento, this)
        || !Campos::ConfereData(MaskEdit3, baixa, this))
        return;   // the fields keep what was typed
    const CamposPagar c = LeCampos();
    // m_novo is tested ahead of m_baixa, so a title being registered is written as new even while
    // a settlement is started.
    const ModoPagar modo = m_novo ? ModoPagar::Novo : m_baixa ? ModoPagar::Baixa : ModoPagar::Alteracao;
    const QStringList digitadas = Digitadas();
    const ResultadoPagar r = ConfirmaTituloPagar(Logon->Conecta, modo, m_localizado, c, &digitadas);
    if (!r.erro.isEmpty()) {
        Mensagens::Erro(RecusaDoBanco(r.erro, QStringLiteral("o título não foi gravado")), QString(), this);
        return;   // nothing stored; the fields keep what was typed
    }
    // The registration and settlement flags are dropped and the form cleared only after a stored
    // write.
    m_novo = false;
    m_baixa = false;
    LimpaCampos();
    Edit1->setFocus();
}

// The settlement date is read again from the file by ID, not taken from MaskEdit3, so DBEdit1
// shows what is stored. If that read fails, nothing is shown.
void TFormCadDupX::BitBtn1Click()
{
    if (m_localizado == 0)
        return;
    TituloPagar t;
    QString erro;
    if (!LeTituloPagarPorId(Logon->Conecta, m_localizado, t, &erro)) {
        if (!erro.isEmpty())
            Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o título não foi lido")), QString(), this);
        return;
    }
    Campos::MostraData(DBEdit1, t.baixa);
    DBEdit1->show();
    DBEdit1->setFocus();
}

void TFormCadDupX::DBEdit1Exit()
{
    if (!DBEdit1->isVisible() || m_localizado == 0)
        return;
    bool vazio = false;
    const QDate dia = Campos::LeData(DBEdit1, &vazio);
    // A text that is no date (typed half) leaves the stored date alone, and says so.
    if (!vazio && !dia.isValid()) {
        Mensagens::Erro(Campos::MensagemData(DBEdit1), QString(), this);
        return;
    }
    // An empty field sends a null text for no settlement date. A valid date is sent as TextoDaData
    // writes it.
    const ResultadoPagar r = GravaBaixaPagar(Logon->Conecta, m_localizado, vazio ? QString() : Campos::TextoDaData(dia));
    if (!r.erro.isEmpty())
        Mensagens::Erro(r.erro, QString(), this);
    // The next confirm must not write the settlement date again.
    MaskEdit3->clear();
}

// The inner braces end GuardaAcesso's scope before the keys are installed again. Whether the
// answer is refused, the question declined, or the delete fails or succeeds, the form is cleared
// and the cursor returns to the number.
void TFormCadDupX::BitBtn5Click()
{
    if (m_localizado == 0)
        return;
    double v = 0;
    if (!LeValor(Edit2->text().trimmed(), v))
        Edit2->setText(QStringLiteral("0"));
    {
        GuardaAcesso guarda;
        if (!PedeSenhaMaster(this)) {
            Mensagens::Aviso(QStringLiteral("     Usuario não autorizado      "), QString(), this);
        } else if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Titulo ?"), QStringLiteral("Excluir"), this,
                                       Mensagens::Padrao::Nao)) {
            const ResultadoPagar r = ExcluiTituloPagar(Logon->Conecta, m_localizado);
            if (!r.erro.isEmpty())
                Mensagens::Erro(r.erro, QString(), this);
        }
    }
    InstalaTeclas();
    LimpaCampos();
    Edit1->setFocus();
}
