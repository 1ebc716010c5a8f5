/*
 * Supplier record form that holds only the shown row plus the rows typed over. It reads one
 * supplier at a time in code order with SELECT FIRST 1. Edits are kept per ID in m_alterados, with
 * the row as first read in m_lidos, until "Confirme" writes them. Each navigation step calls le or
 * vizinho and then mostraCodigo to put the code in Edit1. Leaving Edit1 reloads, looks the code up
 * and offers to insert a missing supplier, and Digitados records which fields were typed in per
 * row.
 */
#include "products/Unitforne.h"

#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "products/Cadastros.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlField>
#include <QVBoxLayout>

// The order matters: the widgets and m_campos must exist before the events are linked and before
// reabre reads and shows the first supplier.
TFormForne::TFormForne(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormForne"));
    setWindowTitle(QStringLiteral(".:  Cadastro de Fornecedor  :."));
    CriaBotoes();
    MontaLayout(CriaQuadro());
    LigaEventos();
    reabre();
    mostraCodigo();
}

// Creates the toolbar, the confirm button and the code field ahead of CriaQuadro, which places
// Edit1 and BitBtn2 in its grid.
void TFormForne::CriaBotoes()
{
    SpeedButton1 = Campos::SemFoco(Campos::Botao(this, "SpeedButton1", QStringLiteral("Novo")));
    SpeedButton2 = Campos::SemFoco(Campos::Botao(this, "SpeedButton2", QStringLiteral("Alterar")));
    SpeedButton3 = Campos::SemFoco(Campos::Botao(this, "SpeedButton3", QStringLiteral("Excluir")));
    SpeedButton4 = Campos::SemFoco(Campos::Botao(this, "SpeedButton4", QStringLiteral("Localizar")));
    SpeedButton7 = Campos::SemFoco(Campos::Botao(this, "SpeedButton7", QStringLiteral("Retornar")));
    SpeedButton11 = Campos::SemFoco(Campos::Botao(this, "SpeedButton11", QStringLiteral("|<")));
    SpeedButton10 = Campos::SemFoco(Campos::Botao(this, "SpeedButton10", QStringLiteral("<")));
    SpeedButton9 = Campos::SemFoco(Campos::Botao(this, "SpeedButton9", QStringLiteral(">")));
    SpeedButton8 = Campos::SemFoco(Campos::Botao(this, "SpeedButton8", QStringLiteral(">|")));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Confirme"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
}

QGroupBox *TFormForne::CriaQuadro()
{
    // Each entry ties a field to its FORNECEDOR column and maximum length; this order sets the
    // grid rows, the columns le reads and the Enter sequence.
    const struct { QLineEdit **campo; const char *nome; const char *rotulo; const char *coluna; int tamanho; } campos[] = {
        {&DBEdit1, "DBEdit1", "Fornecedor", "NOME", 40},         {&DBEdit2, "DBEdit2", "Endereço", "ENDERECO", 40},
        {&DBEdit3, "DBEdit3", "Cidade", "CIDADE", 20},           {&DBEdit4, "DBEdit4", "Estado", "ESTADO", 2},
        {&DBEdit5, "DBEdit5", "CEP", "CEP", 9},                  {&DBEdit6, "DBEdit6", "CNPJ/CPF", "CNPJ", 20},
        {&DBEdit7, "DBEdit7", "I Estadual/Identidade", "ESTADUAL", 18},
        {&DBEdit8, "DBEdit8", "Telefone", "FONE", 18},           {&DBEdit9, "DBEdit9", "Fax", "FAX", 18},
        {&DBEdit10, "DBEdit10", "Email", "EMAIL", 40},           {&DBEdit11, "DBEdit11", "homepage", "PAGINA", 40},
        {&DBEdit12, "DBEdit12", "Contato", "CONTATO", 40}};
    auto *quadro = new QGroupBox(QStringLiteral("|  Fornecedores |"), this);
    auto *g = new QGridLayout(quadro);
    g->addWidget(new QLabel(QStringLiteral("Codigo"), quadro), 0, 0);
    g->addWidget(Edit1, 0, 1);
    int linha = 1;
    for (const auto &c : campos) {
        auto *e = new QLineEdit(quadro);
        e->setObjectName(QLatin1String(c.nome));
        e->setMaxLength(c.tamanho);
        *c.campo = e;
        const QString coluna = QLatin1String(c.coluna);
        m_campos.append({e, coluna});
        // EMAIL and PAGINA are turned to lower case as typed, with the cursor kept where it was;
        // every other field goes through Campos::Maiusculas.
        if (coluna == QLatin1String("EMAIL") || coluna == QLatin1String("PAGINA")) {
            connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
                if (t != t.toLower()) {
                    const int p = e->cursorPosition();
                    e->setText(t.toLower());
                    e->setCursorPosition(p);
                }
            });
        } else {
            Campos::Maiusculas(e);
        }
        // Records an edit, ignored while mostra fills the fields or when no row is shown. A row's
        // first edit saves its read state in m_lidos, and each edit stores the whole row with this
        // column changed in m_alterados under its ID.
        connect(e, &QLineEdit::textChanged, this, [this, e, coluna]() {
            if (m_mostrando || m_registro.isEmpty())
                return;
            const int id = m_registro.value(QStringLiteral("ID")).toInt();
            if (!m_lidos.contains(id))
                m_lidos.insert(id, m_registro);
            m_registro.setValue(coluna, e->text());
            m_alterados.insert(id, m_registro);
        });
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), quadro), linha, 0);
        g->addWidget(e, linha++, 1);
    }
    DBText1 = new QLabel(quadro);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    g->addWidget(new QLabel(QStringLiteral("Ultima Alteração feita por"), quadro), linha, 0);
    g->addWidget(DBText1, linha++, 1);
    g->addWidget(BitBtn2, linha, 1);
    QList<QLineEdit *> dados;
    for (const auto &c : m_campos)
        dados << c.first;
    m_digitados = new Digitados(this, dados);
    // Enter moves from each field to the next in table order, from the last to "Confirme", and
    // from the code to the first field.
    for (int i = 0; i + 1 < m_campos.size(); ++i)
        Convencoes::EnterAvanca(m_campos[i].first, m_campos[i + 1].first);
    Convencoes::EnterAvanca(DBEdit12, BitBtn2);
    Convencoes::EnterAvanca(Edit1, DBEdit1);
    return quadro;
}

void TFormForne::MontaLayout(QGroupBox *quadro)
{
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton7, SpeedButton11,
                           SpeedButton10, SpeedButton9, SpeedButton8})
        botoes->addWidget(b);
    auto *v = new QVBoxLayout(this);
    v->addLayout(botoes);
    v->addWidget(quadro);
}

void TFormForne::LigaEventos()
{
    Convencoes::AoSair(Edit1, [this]() { Edit1Exit(); });
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormForne::SpeedButton1Click);
    connect(SpeedButton2, &QPushButton::clicked, this, [this]() { DBEdit1->setFocus(); });
    connect(SpeedButton3, &QPushButton::clicked, this, &TFormForne::SpeedButton3Click);
    connect(SpeedButton4, &QPushButton::clicked, this, &TFormForne::SpeedButton4Click);
    connect(SpeedButton7, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormForne::BitBtn2Click);
    // the first and the last keep what was typed and not confirmed, as the next and prior do
    connect(SpeedButton11, &QPushButton::clicked, this, [this]() { le(QString(), {}, false); mostraCodigo(); });
    connect(SpeedButton10, &QPushButton::clicked, this, [this]() { vizinho(false); mostraCodigo(); });
    connect(SpeedButton9, &QPushButton::clicked, this, [this]() { vizinho(true); mostraCodigo(); });
    connect(SpeedButton8, &QPushButton::clicked, this, [this]() { le(QString(), {}, true); mostraCodigo(); });
}

// The code typed in Edit1 when it parses to a nonzero integer, else an empty QVariant.
QVariant TFormForne::RegistroAtual() const
{
    int codigo = 0;
    return LeInteiro(Edit1->text().trimmed(), codigo) && codigo != 0 ? QVariant(codigo) : QVariant();
}

// Drops every pending edit and typed-field record, then shows the first supplier in code order, or
// empty fields when there is none.
void TFormForne::reabre()
{
    m_alterados.clear();
    m_lidos.clear();
    m_digitados->Limpa();
    le(QString(), {}, false);
}

// Reads the first supplier in code order (descending: the last) that meets the
// condition and shows it; only that row and the rows being edited are in memory.
bool TFormForne::le(const QString &condicao, const QVariantList &valores, bool descendente)
{
    // ID and CODIGO are read for navigation and the edit maps, and OPERADOR for the last-change
    // label; the field columns follow.
    QStringList colunas{QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("OPERADOR")};
    for (const auto &c : m_campos)
        colunas << c.second;
    const QString sentido = descendente ? QStringLiteral(" DESC") : QString();
    Leitura q(Logon->Conecta,
              QStringLiteral("SELECT FIRST 1 ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM FORNECEDOR ")
                  + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao)
                  + QStringLiteral(" ORDER BY CODIGO") + sentido + QStringLiteral(", ID") + sentido,
              Leitura::Preparada);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    // m_falhou lets callers tell a failed read from a row not found, since both return false.
    m_falhou = !q.exec();
    if (m_falhou) {
        Mensagens::Erro(RecusaDoBanco(q.erro(), QStringLiteral("o fornecedor não foi lido")), QString(), this);
        return false;
    }
    const bool achou = q.next();
    // An unconditioned read that finds nothing shows an empty record and clears the fields. A
    // search that finds nothing leaves the current row shown: looking up a code that does not
    // exist keeps the previous supplier.
    if (achou || condicao.isEmpty()) {
        QSqlRecord r;
        if (achou)
            for (int i = 0; i < colunas.size(); ++i) {
                QSqlField f(colunas.at(i), q.value(i).metaType());
                f.setValue(q.value(i));
                r.append(f);
            }
        m_registro = r;
        const int id = m_registro.value(QStringLiteral("ID")).toInt();
        // A row with unconfirmed edits is shown as edited rather than as stored.
        if (achou && m_alterados.contains(id))
            m_registro = m_alterados.value(id);
        mostra();
    }
    return achou;
}

// The next or the prior supplier in code order; at either end the current one stays.
bool TFormForne::vizinho(bool seguinte)
{
    // With no row shown there is no position to move from.
    if (m_registro.isEmpty())
        return false;
    const QVariant codigo = m_registro.value(QStringLiteral("CODIGO")), id = m_registro.value(QStringLiteral("ID"));
    // The ID breaks ties between equal codes. For code 7 with ID 12, next is any code above 7, or
    // code 7 with ID above 12, read ascending; prior reads descending so FIRST 1 gives the nearest
    // below.
    return seguinte ? le(QStringLiteral("CODIGO > ? OR (CODIGO = ? AND ID > ?)"), {codigo, codigo, id}, false)
                    : le(QStringLiteral("CODIGO < ? OR (CODIGO = ? AND ID < ?)"), {codigo, codigo, id}, true);
}

void TFormForne::mostra()
{
    // what was typed over the row left stays kept under it, for the confirm
    m_digitados->Mostra(m_registro.isEmpty() ? 0 : m_registro.value(QStringLiteral("ID")).toInt());
    // m_mostrando keeps the textChanged handler from counting the filled-in values as edits.
    m_mostrando = true;
    for (const auto &c : m_campos)
        c.first->setText(m_registro.isEmpty() ? QString() : m_registro.value(c.second).toString());
    DBText1->setText(m_registro.isEmpty() ? QString() : m_registro.value(QStringLiteral("OPERADOR")).toString());
    m_mostrando = false;
}

void TFormForne::mostraCodigo()
{
    // Codes show as six digits, so 42 becomes 000042; an empty record clears the field.
    Edit1->setText(m_registro.isEmpty()
                       ? QString()
                       : FormataValor(QStringLiteral("000000"), m_registro.value(QStringLiteral("CODIGO")).toDouble()));
}

bool TFormForne::procura(int codigo)
{
    return le(QStringLiteral("CODIGO = ?"), {codigo}, false);
}

void TFormForne::Edit1Exit()
{
    // leaving the code reads the suppliers afresh: what was typed over them and not
    // confirmed is given up, with a word
    if (!m_alterados.isEmpty())
        Mensagens::Aviso(QStringLiteral("A alteração não confirmada do fornecedor foi descartada"), QString(), this);
    reabre();
    if (m_falhou) {
        // told already: no supplier is looked up on a connection that does not read
        Edit1->setFocus();
        return;
    }
    int codigo = 0;
    // A code that does not parse, or is zero, is replaced by 0 and focus stays on the field.
    if (!LeValorInteiro(Edit1->text(), codigo) || codigo == 0) {
        Edit1->setText(QStringLiteral("0"));
        Edit1->setFocus();
        return;
    }
    // On a match the supplier is already shown; the code is rewritten in six digits and focus
    // moves to the name.
    if (procura(codigo)) {
        Edit1->setText(FormataValor(QStringLiteral("000000"), codigo));
        DBEdit1->setFocus();
        return;
    }
    if (m_falhou) {
        // told already; a supplier not read is not one missing
        Edit1->setFocus();
        return;
    }
    // The default answer is No. After an insert the list is reloaded so the new supplier is read
    // and shown.
    if (Mensagens::Confirma(QStringLiteral("Fornecedor Nao Cadastrado"), QStringLiteral("Cadastra?"), this, Mensagens::Padrao::Nao)) {
        const QString erro = InsereFornecedor(Logon->Conecta, codigo);
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            Edit1->setFocus();
            return;
        }
        reabre();
        procura(codigo);
        Edit1->setText(FormataValor(QStringLiteral("000000"), codigo));
        DBEdit1->setFocus();
    } else {
        Edit1->clear();
        Edit1->setFocus();
    }
}

void TFormForne::SpeedButton1Click()
{
    // Clears the code and pending edits, then fills in the code ProximoCodigoFornecedor gives; the
    // supplier is created only when Edit1 is left and the insert confirmed.
    Edit1->clear();
    reabre();
    QString erro;
    const int codigo = ProximoCodigoFornecedor(Logon->Conecta, &erro);
    // Zero means the code could not be taken, with erro filled in.
    if (!codigo) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Edit1->setText(FormataValor(QStringLiteral("000000"), codigo));
    Edit1->setFocus();
}

// Writes the columns of a supplier typed over (a text typed back to what it was
// included) or changed from what was read, and only those: the others keep what is
// stored, another terminal's change since the row was read included.
static QString gravaAlterados(const QSqlRecord &alterado, const QSqlRecord &lido, const QSet<QString> &digitados,
                              const QList<QPair<QLineEdit *, QString>> &campos, int *linhas)
{
    // With nothing to write, *linhas is set to -1 and no row count is asked for, so the row is not
    // taken as deleted.
    ColunasAGravar colunas;
    for (const auto &c : campos) {
        const QString &coluna = c.second;
        // A column is left out only when it was not typed in and its value, compared as text,
        // equals the one read.
        if (!digitados.contains(coluna) && alterado.value(coluna).toString() == lido.value(coluna).toString())
            continue;
        colunas.append({coluna, OuNulo(alterado.value(coluna), QMetaType::QString)});
    }
    *linhas = colunas.isEmpty() ? -1 : 0;
    return GravaColunas(Logon->Conecta, QStringLiteral("FORNECEDOR"), colunas, QStringLiteral("ID"),
                        alterado.value(QStringLiteral("ID")), colunas.isEmpty() ? nullptr : linhas);
}

void TFormForne::BitBtn2Click() { gravaAlterados(); }

bool TFormForne::gravaAlterados()
{
    bool sumiu = false;
    // Each edited row is written on its own; the first error stops the loop, leaving that row and
    // those after it pending for another try.
    for (const int id : m_alterados.keys()) {
        QSet<QString> digitadas;
        for (const QObject *campo : m_digitados->DoRegistro(id))
            for (const auto &c : m_campos)
                if (c.first == campo)
                    digitadas.insert(c.second);
        int linhas = 0;
        const QString erro = ::gravaAlterados(m_alterados.value(id), m_lidos.value(id), digitadas, m_campos, &linhas);
        if (!erro.isEmpty()) {
            Mensagens::Erro(erro, QString(), this);
            return false;
        }
        // deleted by another terminal meanwhile: what was typed over it is given up, with a word
        sumiu |= linhas == 0;
        // Once written, the row leaves all three records, so a later "Confirme" does not write it
        // again.
        m_alterados.remove(id);
        m_lidos.remove(id);
        m_digitados->Esquece(id);
    }
    if (sumiu) {
        Mensagens::Aviso(QStringLiteral("Fornecedor não Localizado: excluído por outro terminal; a alteração não foi gravada"),
                         QString(), this);
        reabre();
        mostraCodigo();
    }
    return true;
}

void TFormForne::SpeedButton3Click()
{
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao)) {
        int codigo = 0;
        // A code that does not parse leaves codigo at 0.
        LeInteiro(Edit1->text().trimmed(), codigo);
        const QString erro = ExcluiFornecedor(Logon->Conecta, codigo);
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        // The supplier after the deleted one, or the last when it was the last.
        const QSqlRecord apagado = m_registro;
        reabre();
        m_registro = apagado;
        if (!vizinho(true))
            le(QString(), {}, true);
    }
    mostraCodigo();
}

void TFormForne::SpeedButton4Click()
{
    // After the search form closes, pending edits are dropped and the supplier whose code is in
    // Sessao.CodRetorno is shown. When that value does not parse, the first supplier stays shown.
    Formularios::Executa(QStringLiteral("TFormBuscaFor"), this);
    reabre();
    int codigo = 0;
    if (LeInteiro(Sessao.CodRetorno, codigo))
        procura(codigo);
    mostraCodigo();
}
