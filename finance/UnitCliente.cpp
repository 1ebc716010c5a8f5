/*
 * Customer register. The first customer is shown on opening. A code left in Edit1 is looked up
 * and, when it is not on file, registered after a question. Confirm writes back only the fields
 * typed over. m_cliente is the buffer, m_lido its values as last read or stored, m_temCliente
 * whether a customer is held, and m_digitados which fields were typed over; MostraCliente fills
 * the fields from m_cliente and resets the baseline and marks. The shared customer table is closed
 * while the form is open and restored when it closes.
 */
#include "finance/UnitCliente.h"

#include "core/Conexao.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "core/Sessao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Campos.h"
#include "platform/Configuracao.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// When Tabela exists, its customer dataset is kept in m_tabelas and closed here; done restores it.
TFormCliente::TFormCliente(QWidget *parent) : Formulario(parent)
{
    if (Tabela)
        m_tabelas.Guarda(&Tabela->TabCliente).Fecha();
    setWindowTitle(QStringLiteral(".:  Cadastro de Cliente  :."));
    CriaCampos();
    MontaLayout();
    LigaEventos();
    FormCreate();
}

void TFormCliente::CriaCampos()
{
    Edit1 = Campos::Campo(this, "Edit1", 9);
    DBEdit1 = Campos::Campo(this, "DBEdit1", 40);
    DBEdit2 = Campos::Campo(this, "DBEdit2", 1);
    DBEdit3 = Campos::Campo(this, "DBEdit3", 40);
    DBEdit4 = Campos::Campo(this, "DBEdit4", 50);
    DBEdit5 = Campos::Campo(this, "DBEdit5", 20);
    DBEdit6 = Campos::Campo(this, "DBEdit6", 20);
    DBEdit7 = Campos::Campo(this, "DBEdit7", 2);
    DBEdit8 = Campos::Campo(this, "DBEdit8", 9);
    DBEdit9 = Campos::Campo(this, "DBEdit9", 15);
    DBEdit10 = Campos::Campo(this, "DBEdit10", 15);
    DBEdit11 = Campos::Campo(this, "DBEdit11", 40);
    DBEdit12 = Campos::Campo(this, "DBEdit12", 40);
    DBEdit13 = Campos::Campo(this, "DBEdit13", 20);
    DBEdit14 = Campos::Campo(this, "DBEdit14", 1);
    DBEdit15 = Campos::Campo(this, "DBEdit15", 18);
    DBEdit16 = Campos::Campo(this, "DBEdit16", 18);
    DBEdit17 = Campos::Campo(this, "DBEdit17");
    // A plain edit of the column: a founding or birth year of any century is typed whole.
    Campos::DataLivre(DBEdit17);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    Label20 = new QLabel(this);
    Label20->setObjectName(QStringLiteral("Label20"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The photo box has a fixed 239 by 303 size, the same as the blank MostraFoto shows when no
    // photo reads.
    Image1->setFixedSize(239, 303);
    Image1->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    BitBtn1 = new QPushButton(QStringLiteral("C&adastrar Cliente"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("&Pesquisa Cliente"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("&Excluir Cliente"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn4 = new QPushButton(QStringLiteral("Alterar Foto Cliente"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn5 = new QPushButton(QStringLiteral("&Confirma "), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    BitBtn6 = new QPushButton(QStringLiteral("&Retornar"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6})
        b->setAutoDefault(false);
    // "C&adastrar Cliente" replaces the code itself: the code field is not left first, so
    // an empty one (an empty table) is not refused before the click proposes the next code.
    Campos::SemFoco(BitBtn1);

    // Site and e-mail, DBEdit11 and DBEdit12, are lower-cased instead; the date field and the memo
    // are cased neither way.
    for (QLineEdit *e : {Edit1, DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9, DBEdit10,
                         DBEdit13, DBEdit14, DBEdit15, DBEdit16})
        Campos::Maiusculas(e);
    Campos::Minusculas(DBEdit11);
    Campos::Minusculas(DBEdit12);
    // Edit1, the code, is not tracked, so a code typed is a look-up, never a column to write. The
    // memo is followed separately through Acompanha.
    m_digitados = new Digitados(this, {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8, DBEdit9,
                                       DBEdit10, DBEdit11, DBEdit12, DBEdit13, DBEdit14, DBEdit15, DBEdit16, DBEdit17});
    m_digitados->Acompanha(DBMemo1);
}

void TFormCliente::MontaLayout()
{
    auto *titulo = new QLabel(QStringLiteral("Cadastro de Clientes"), this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Codigo"), Edit1);
    form->addRow(QStringLiteral("Razão Social"), DBEdit1);
    auto *status = new QGroupBox(QStringLiteral("| Status do Cliente |"), this);
    auto *ls = new QFormLayout(status);
    ls->addRow(QStringLiteral("Bloqueado (S/N)"), DBEdit2);
    form->addRow(status);
    form->addRow(QStringLiteral("Nome fantasia"), DBEdit3);
    form->addRow(QStringLiteral("Endereço"), DBEdit4);
    form->addRow(QStringLiteral("Bairro"), DBEdit5);
    form->addRow(QStringLiteral("Cidade"), DBEdit6);
    form->addRow(QStringLiteral("Estado"), DBEdit7);
    form->addRow(QStringLiteral("CEP"), DBEdit8);
    form->addRow(QStringLiteral("Telefone"), DBEdit9);
    form->addRow(QStringLiteral("Fax/Celular"), DBEdit10);
    form->addRow(QStringLiteral("Internet/Site"), DBEdit11);
    form->addRow(QStringLiteral("E-mail"), DBEdit12);
    form->addRow(QStringLiteral("Contato"), DBEdit13);
    auto *tipo = new QHBoxLayout;
    tipo->addWidget(DBEdit14);
    tipo->addWidget(new QLabel(QStringLiteral("Pessoa [F] Fisica [J] Juridica"), this));
    form->addRow(QStringLiteral("Tipo"), tipo);
    form->addRow(QStringLiteral("CPF/CNPJ"), DBEdit15);
    form->addRow(QStringLiteral("RG/Ins.Estadual"), DBEdit16);
    form->addRow(QStringLiteral("Fundação/Nascimento"), DBEdit17);
    form->addRow(QStringLiteral("Observação"), DBMemo1);
    form->addRow(QStringLiteral("Saldo Devedor"), Label20);

    auto *foto = new QGroupBox(QStringLiteral("Foto do Cliente"), this);
    auto *lf = new QVBoxLayout(foto);
    lf->addWidget(Image1);
    lf->addWidget(BitBtn4);

    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5, BitBtn6})
        botoes->addWidget(b);
    auto *meio = new QHBoxLayout;
    meio->addLayout(form, 1);
    meio->addWidget(foto);
    auto *geral = new QVBoxLayout(this);
    geral->addWidget(titulo);
    geral->addLayout(meio);
    geral->addLayout(botoes);
}

void TFormCliente::LigaEventos()
{
    connect(BitBtn1, &QPushButton::clicked, this, &TFormCliente::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormCliente::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormCliente::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormCliente::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormCliente::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    BotaoCancela(BitBtn6);   // opened as a picker too: Esc returns as "Retornar" does
    // Leaving the code runs the look-up. Enter then walks the fields in order and ends on
    // "&Confirma ".
    Convencoes::AoSair(Edit1, [this] { Edit1Exit(); });
    Convencoes::EnterAvanca(Edit1, DBEdit1);
    Convencoes::EnterAvanca(DBEdit1, DBEdit2);
    Convencoes::EnterAvanca(DBEdit2, DBEdit3);
    Convencoes::EnterAvanca(DBEdit3, DBEdit4);
    Convencoes::EnterAvanca(DBEdit4, DBEdit5);
    Convencoes::EnterAvanca(DBEdit5, DBEdit6);
    Convencoes::EnterAvanca(DBEdit6, DBEdit7);
    Convencoes::EnterAvanca(DBEdit7, DBEdit8);
    Convencoes::EnterAvanca(DBEdit8, DBEdit9);
    Convencoes::EnterAvanca(DBEdit9, DBEdit10);
    Convencoes::EnterAvanca(DBEdit10, DBEdit11);
    Convencoes::EnterAvanca(DBEdit11, DBEdit12);
    Convencoes::EnterAvanca(DBEdit12, DBEdit13);
    Convencoes::EnterAvanca(DBEdit13, DBEdit14);
    Convencoes::EnterAvanca(DBEdit14, DBEdit15);
    Convencoes::EnterAvanca(DBEdit15, DBEdit16);
    Convencoes::EnterAvanca(DBEdit16, DBEdit17);
    Convencoes::EnterAvanca(DBEdit17, BitBtn5);
}

void TFormCliente::FormCreate()
{
    // The search button works only when the search form is registered.
    BitBtn2->setEnabled(Formularios::Registrado(QStringLiteral("TFormBusca")));
    AbrePrimeiro();
}

// Shows the first customer, or an empty one when none is found or the read failed. The error is
// told after the empty fields are shown. Debit and photo follow the code of whatever is then held.
void TFormCliente::AbrePrimeiro()
{
    QString erro;
    m_temCliente = PrimeiroCliente(Logon->Conecta, m_cliente, &erro) == Lido::Achou;
    if (!m_temCliente)
        m_cliente = Cliente();
    MostraCliente();
    if (!erro.isEmpty())
        FalhaLeitura(erro, QStringLiteral("o cliente não foi lido"));
    MostraDebito(m_cliente.codigo);
    MostraFoto(m_cliente.codigo);
}

// Edit1 is emptied when no customer is held. m_lido becomes the values GravaCliente receives as
// read. Clearing the marks last means only typing from here on is written.
void TFormCliente::MostraCliente()
{
    const Cliente &c = m_cliente;
    Edit1->setText(m_temCliente ? QString::number(c.codigo) : QString());
    const QList<QPair<QLineEdit *, QString>> campos = {
        {DBEdit1, c.nome},    {DBEdit2, c.bloqueado}, {DBEdit3, c.fantasia},  {DBEdit4, c.endereco},
        {DBEdit5, c.bairro},  {DBEdit6, c.cidade},    {DBEdit7, c.estado},    {DBEdit8, c.cep},
        {DBEdit9, c.fone},    {DBEdit10, c.fax},      {DBEdit11, c.internet}, {DBEdit12, c.email},
        {DBEdit13, c.contato}, {DBEdit14, c.tipoFisJur}, {DBEdit15, c.cnpj}, {DBEdit16, c.estadual}};
    for (const auto &p : campos)
        p.first->setText(p.second);
    Campos::MostraData(DBEdit17, c.nasc);
    DBMemo1->setPlainText(c.memo);
    m_lido = c;
    m_digitados->Limpa();
}

// Takes the text of each field typed over, and only those: a column nobody typed in keeps
// what was read (a memo's line breaks, a NULL, a date as stored); one typed over is
// written even when typed back to the text shown.
QStringList TFormCliente::LeCampos()
{
    // A table of field, member pointer and column lets each typed field update m_cliente and name
    // its column in one pass. For example, typing in DBEdit6 alone sets cidade and returns just
    // "CIDADE". The date and memo need their own reads, so they follow the table.
    Cliente &c = m_cliente;
    const std::tuple<QLineEdit *, QString Cliente::*, const char *> textos[] = {
        {DBEdit1, &Cliente::nome, "NOME"},         {DBEdit2, &Cliente::bloqueado, "BLOQUEADO"},
        {DBEdit3, &Cliente::fantasia, "FANTASIA"}, {DBEdit4, &Cliente::endereco, "ENDERECO"},
        {DBEdit5, &Cliente::bairro, "BAIRRO"},     {DBEdit6, &Cliente::cidade, "CIDADE"},
        {DBEdit7, &Cliente::estado, "ESTADO"},     {DBEdit8, &Cliente::cep, "CEP"},
        {DBEdit9, &Cliente::fone, "FONE"},         {DBEdit10, &Cliente::fax, "FAX"},
        {DBEdit11, &Cliente::internet, "INTERNET"}, {DBEdit12, &Cliente::email, "EMAIL"},
        {DBEdit13, &Cliente::contato, "CONTATO"},  {DBEdit14, &Cliente::tipoFisJur, "TIPOFISJUR"},
        {DBEdit15, &Cliente::cnpj, "CNPJ"},        {DBEdit16, &Cliente::estadual, "ESTADUAL"}};
    QStringList digitadas;
    for (const auto &[campo, valor, coluna] : textos)
        if (m_digitados->Digitado(campo)) {
            c.*valor = campo->text();
            digitadas << QLatin1String(coluna);
        }
    if (m_digitados->Digitado(DBEdit17)) {
        // The date is taken as LeData reads it; BitBtn5Click has already checked it with
        // ConfereData before calling here.
        c.nasc = Campos::LeData(DBEdit17);
        digitadas << QStringLiteral("NASC");
    }
    if (m_digitados->Digitado(DBMemo1)) {
        c.memo = DBMemo1->toPlainText();
        digitadas << QStringLiteral("MEMO");
    }
    return digitadas;
}

void TFormCliente::MostraDebito(int codigo)
{
    // The balance from SaldoDevedor is right-aligned in 12 characters, with thousands grouping and
    // two decimals.
    Label20->setText(FormataNumeroDireita(QStringLiteral("##,##0.00"), 12, SaldoDevedor(Logon->Conecta, codigo)));
}

void TFormCliente::MostraFoto(int codigo)
{
    const QString arquivo = ArquivoFoto(codigo);
    const QImage img = Configuracao::LeImagem(arquivo);
    // A photo that does not read shows a grey blank of the box's size, so the previous customer's
    // photo does not stay on screen.
    if (img.isNull()) {
        QPixmap vazio(239, 303);
        vazio.fill(QColor(0xE0, 0xE0, 0xE0));
        Image1->setPixmap(vazio);
    } else {
        Image1->setPixmap(QPixmap::fromImage(img));
    }
}

void TFormCliente::FalhaLeitura(const QString &erro, const QString &desfecho)
{
    Mensagens::Erro(RecusaDoBanco(erro, desfecho), QString(), this);
}

// Returns false only on a failed read. A code not on file shows an empty customer and still
// returns true.
bool TFormCliente::CarregaCliente(int codigo)
{
    Cliente lido;
    QString erro;
    const Lido r = LeCliente(Logon->Conecta, codigo, lido, &erro);
    if (r == Lido::Falhou) {
        FalhaLeitura(erro, QStringLiteral("o cliente não foi lido"));
        return false;   // the customer shown stays, with what was typed in it
    }
    m_temCliente = r == Lido::Achou;
    m_cliente = m_temCliente ? lido : Cliente();
    MostraCliente();
    return true;
}

void TFormCliente::Edit1Exit()
{
    int codigo = 0;
    if (!CodigoValido(Edit1->text(), &codigo)) {
        Mensagens::Aviso(QStringLiteral("|          Codigo não Valido         |"), QString(), this);
        Edit1->setFocus();
        return;
    }
    // The code is written back in the plain number form CodigoValido produced.
    Edit1->setText(QString::number(codigo));
    // The buffer is replaced below: what was typed in the customer shown and not
    // confirmed is dropped, and the operator is told so.
    const int mostrado = m_temCliente && m_digitados->Algum() ? m_cliente.codigo : 0;
    const auto avisaPerda = [this, mostrado] {
        if (mostrado)
            Mensagens::Aviso(QStringLiteral("O que foi digitado no cliente %1 não foi gravado.").arg(mostrado), QString(), this);
    };
    Cliente achado;
    QString erro;
    const Lido lido = LeCliente(Logon->Conecta, codigo, achado, &erro);
    if (lido == Lido::Falhou) {
        // A read that failed says nothing of the code: nothing is offered or emptied, and
        // the code stays typed for Enter once the server answers again.
        FalhaLeitura(erro, QStringLiteral("o cliente não foi lido"));
        Edit1->setFocus();
        return;
    }
    if (lido == Lido::Achou) {
        avisaPerda();
        m_cliente = achado;
        m_temCliente = true;
        MostraCliente();
    } else {
        bool criado = false;
        // The question is asked again after each code another terminal took. If 120 is refused
        // with r.proximo 121, Edit1 shows 121 and the operator is asked about 121. Declining
        // leaves the loop with criado false.
        while (Mensagens::Confirma(QStringLiteral("Deseja cadastrar este Cliente ?"), QStringLiteral("Cadastrar"), this, Mensagens::Padrao::Nao)) {
            const ResultadoCodigo r = InsereCliente(Logon->Conecta, codigo, Sessao.NomeOperador);
            if (r.ok) {
                criado = true;
                break;
            }
            // A result with no next code is a plain failure, not a taken code.
            if (r.proximo <= 0) {
                // Nothing stored: the form stays as it was, the code typed.
                Mensagens::Erro(RecusaDoBanco(r.erro, QStringLiteral("o cliente não foi cadastrado")), QString(), this);
                Edit1->setFocus();
                return;
            }
            // Another terminal took the code meanwhile: offer the next one.
            codigo = r.proximo;
            Edit1->setText(QString::number(codigo));
        }
        if (criado) {
            avisaPerda();
            // The new row is read back so the fields show it as stored; if that read fails, the
            // cursor returns to the code.
            if (!CarregaCliente(codigo)) {
                Edit1->setFocus();
                return;
            }
        } else {
            avisaPerda();
            // When registration is declined, an empty customer is shown, and MostraCliente also
            // empties Edit1 since none is held.
            m_cliente = Cliente();
            m_temCliente = false;
            MostraCliente();
        }
    }
    MostraDebito(codigo);
    // The photo follows the held customer's code, or the code typed when none is held.
    MostraFoto(m_temCliente ? m_cliente.codigo : codigo);
    DBEdit1->setFocus();
}

void TFormCliente::BitBtn1Click()
{
    QString erro;
    const int proximo = ProximoCodigoCliente(Logon->Conecta, &erro);
    if (!erro.isEmpty()) {
        // A code not read is never proposed: it might be one on file.
        FalhaLeitura(erro, QStringLiteral("o próximo código não foi lido"));
        return;
    }
    m_cliente = Cliente();
    m_temCliente = false;
    MostraCliente();
    // The next code is put into Edit1 after MostraCliente, which empties it. With the cursor
    // there, leaving the field runs Edit1Exit, which looks the code up and offers to register it
    // when it is not on file.
    Edit1->setText(QString::number(proximo));
    MostraDebito(proximo);
    Edit1->setFocus();
}

void TFormCliente::BitBtn2Click()
{
    if (Formularios::Executa(QStringLiteral("TFormBusca"), this) < 0)
        return;
    int codigo = 0;
    // Sessao.CodRetorno carries the code the search picked. Debit and photo change only when that
    // code is valid and its read did not fail.
    if (CodigoValido(Sessao.CodRetorno, &codigo) && CarregaCliente(codigo)) {
        MostraDebito(codigo);
        MostraFoto(codigo);
    }
}

void TFormCliente::BitBtn3Click()
{
    int codigo = 0;
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Cliente ?"), QStringLiteral("Excluir"), this, Mensagens::Padrao::Nao)
        && CodigoValido(Edit1->text(), &codigo)) {
        const QString erro = ExcluiCliente(Logon->Conecta, codigo);
        if (!erro.isEmpty()) {
            Mensagens::Erro(RecusaDoBanco(erro, QStringLiteral("o cliente não foi excluído")), QString(), this);
            return;   // the customer stays on screen, as it stays on file
        }
    }
    // The first customer is reloaded after a delete, and also when the question is declined or the
    // code does not read. Only a delete the server refused keeps the screen as it is.
    AbrePrimeiro();
}

void TFormCliente::BitBtn4Click()
{
    // Only a held customer gets a photo.
    if (!m_temCliente)
        return;
    const QString arquivo = Mensagens::PedeArquivoAbrir(QStringLiteral("Foto do Cliente"),
                                                         QStringLiteral("Imagens (*.jpg *.jpeg *.bmp *.png)"), this);
    if (arquivo.isEmpty())
        return;
    QString motivo;
    const QImage img = Configuracao::LeImagem(arquivo, &motivo);
    // GravaFoto returns the image it stored, which is shown in place of the chosen file. A file
    // that does not read, or a save that fails, shows the reason and keeps the old photo.
    const QImage salva = img.isNull() ? QImage() : GravaFoto(m_cliente.codigo, img, &motivo);
    if (salva.isNull()) {
        Mensagens::Erro(QStringLiteral("|     Foto não gravada     |") + QLatin1Char('\n') + motivo, QString(), this);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(salva));
}

void TFormCliente::BitBtn5Click()
{
    if (!m_temCliente)
        return;
    int codigo = 0;
    if (!CodigoValido(Edit1->text(), &codigo)) {
        Mensagens::Aviso(QStringLiteral("|          Codigo não Valido         |"), QString(), this);
        Edit1->setFocus();
        return;
    }
    QDate nasc;
    // The date is checked before LeCampos changes m_cliente, so a bad date leaves the buffer
    // untouched.
    if (!Campos::ConfereData(DBEdit17, nasc, this))
        return;   // the stored date stays until one that reads is typed
    // The customer shown is saved under its own code: a code typed whose look-up did
    // not run is a choice not yet made, never a new code for this row.
    const QStringList digitadas = LeCampos();
    // GravaCliente gets the buffer, m_lido and the typed columns. Only on success does the buffer
    // become the new baseline.
    const QString erro = GravaCliente(Logon->Conecta, m_cliente, m_lido, digitadas);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);   // what was typed stays on screen
        return;
    }
    m_lido = m_cliente;   // what is stored now
    m_digitados->Limpa();
}

void TFormCliente::done(int r)
{
    // The customer on screen is the one handed back to whoever opened the register.
    Sessao.CodRetorno = m_temCliente ? QString::number(m_cliente.codigo) : QString();
    m_tabelas.Restaura();
    Formulario::done(r);
}
