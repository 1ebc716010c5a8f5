/*
 * Shows the customers' cheques in a grid, copies the current one into eight edit fields and writes
 * back only the fields typed over. Filtra reads the list for a filter and a search text, keeps
 * them when the read succeeds and shows the first row through MostraAtual, which also clears the
 * record of typed fields. GravaCampos saves a pending edit on "&C-Confirmar Alteração", before a
 * filter or the purge runs, and when the grid moves to another row. The re-reads after a save or a
 * delete repeat the kept filter. Printing uses that same filter, and the sale a cheque paid opens
 * in the form registered as TFormReImpCupom.
 */
#include "finance/UnitContChe.h"

#include "core/Formularios.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Digitados.h"
#include "platform/FonteDados.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The warning used when a list read fails without error text and when the typed fields do not
// read.
const QString DadoInvalido = QStringLiteral("|     Informar um dado valido...      |");

// A null column shows empty; any other value goes through double and is truncated to a whole
// number, so 341.0 shows "341".
QString inteiro(const QVariant &v) { return v.isNull() ? QString() : QString::number(qint64(v.toDouble())); }
}

TFormContChe::TFormContChe(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("..::  Controle de Cheques Clientes ::.."));
    // The three arrays run in parallel: index i names, labels and holds the same field.
    const char *nomes[8] = {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5", "DBEdit6", "DBEdit7", "DBEdit8"};
    const char *rotulos[8] = {"Banco", "Conta", "Cheque", "Emitente", "Vencimento", "Baixa", "Valor", "Juros"};
    QLineEdit **campos[8] = {&DBEdit1, &DBEdit2, &DBEdit3, &DBEdit4, &DBEdit5, &DBEdit6, &DBEdit7, &DBEdit8};
    auto *dados = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        *campos[i] = Campos::Campo(this, nomes[i], i == 3 ? 120 : 0);
        if (i == 4 || i == 5)
            Campos::DataLivre(*campos[i]);   // "Vencimento", "Baixa": plain edits of the columns, the year typed whole
        else
            Campos::Maiusculas(*campos[i]);
        // Rows come in pairs and four fields per row: i = 5 ("Baixa") puts its label in grid row 2
        // and its field in row 3, column 1.
        dados->addWidget(new QLabel(QString::fromLatin1(rotulos[i]), this), (i / 4) * 2, i % 4);
        dados->addWidget(*campos[i], (i / 4) * 2 + 1, i % 4);
    }
    Convencoes::VirgulaDecimal(DBEdit7);
    Convencoes::VirgulaDecimal(DBEdit8);
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&C-Confirmar Alteração"));
    // Enter moves from each field to the next; the last field, "Juros", moves to the confirm
    // button below.
    for (int i = 0; i < 7; ++i)
        Convencoes::EnterAvanca(*campos[i], *campos[i + 1]);
    Convencoes::EnterAvanca(DBEdit8, BitBtn2);
    // Only these eight fields are watched, not the search text.
    m_digitados = new Digitados(this, {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, DBEdit6, DBEdit7, DBEdit8});

    auto *filtro = new QGroupBox(QStringLiteral("| Filtro |"), this);
    filtro->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1 = new QButtonGroup(filtro);
    auto *gf = new QGridLayout(filtro);
    const QStringList itens{QStringLiteral("P/Cod do Cliente"), QStringLiteral("P/Cod do Banco"),
                            QStringLiteral("P/Num do Cheque"), QStringLiteral("Somente Baixadas"),
                            QStringLiteral("Somente Abertas"), QStringLiteral("Sem Filtro")};
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], filtro);
        // The button id is its index and is cast straight to FiltroCheque when filtering, so the
        // order of itens must follow the values of that enum.
        RadioGroup1->addButton(r, i);
        // Three rows per column: "Somente Baixadas" (i = 3) goes to row 0, column 1.
        gf->addWidget(r, i % 3, i / 3);   // two columns
    }
    RadioGroup1->button(0)->setChecked(true);
    Edit1 = Campos::Campo(this, "Edit1");
    Campos::Maiusculas(Edit1);
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&F-Filtrar"));
    Convencoes::EnterAvanca(Edit1, BitBtn1);

    m_modelo = new ListaRegistros(this);
    {
        QList<ListaRegistros::Coluna> colunas;
        // Every cheque column except ID and NFISCAL becomes a grid column under its own name.
        for (const QString &c : ColunasCheque)
            if (c != QLatin1String("ID") && c != QLatin1String("NFISCAL"))
                colunas << ListaRegistros::Coluna{c, c, {}};
        m_modelo->defineColunas(colunas);
    }
    DBGrid1 = Campos::Grade(this, "DBGrid1", m_modelo);
    DBGrid1->verticalHeader()->show();

    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("&B-Excluir os Baixados"));
    BitBtn6 = Campos::Botao(this, "BitBtn6", QStringLiteral("&E-Excluir Cheque"));
    BitBtn7 = Campos::Botao(this, "BitBtn7", QStringLiteral("Ver Cupom de Venda"));
    BitBtn5 = Campos::Botao(this, "BitBtn5", QStringLiteral("&I-Imp. Relatório"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("&S-Sair do Controle"));
    // The sale view needs the form it opens by name, so its button is disabled when that form is
    // not registered.
    BitBtn7->setEnabled(Formularios::Registrado(QStringLiteral("TFormReImpCupom")));

    auto *busca = new QHBoxLayout;
    busca->addWidget(filtro);
    auto *bv = new QVBoxLayout;
    bv->addWidget(new QLabel(QStringLiteral("Digite Busca"), this));
    bv->addWidget(Edit1);
    bv->addWidget(BitBtn1);
    busca->addLayout(bv);
    busca->addWidget(BitBtn2);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn3, BitBtn6, BitBtn7, BitBtn5, BitBtn4})
        botoes->addWidget(b);
    auto *l = new QVBoxLayout(this);
    l->addLayout(dados);
    l->addLayout(busca);
    l->addWidget(DBGrid1);
    l->addLayout(botoes);

    // A filter or the purge reads the list again: an edit of the cheque shown is saved
    // first, or, refused, stays on screen and nothing else happens.
    Campos::GravaAntes(BitBtn1, [this] { return GravaPendente(); }, [this] { BitBtn1Click(); });
    // Confirming saves through GravaCampos itself, so it skips the GravaAntes wrapper.
    connect(BitBtn2, &QPushButton::clicked, this, &TFormContChe::BitBtn2Click);
    Campos::GravaAntes(BitBtn3, [this] { return GravaPendente(); }, [this] { BitBtn3Click(); });
    // Leaving rejects the dialog and writes nothing that was typed.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormContChe::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &TFormContChe::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &TFormContChe::BitBtn7Click);
    // The edits of a cheque are posted when the grid moves to another one.
    Campos::LinhaSegue(DBGrid1, [this](int anterior) { return GravaEditado(anterior); }, [this](int) { MostraAtual(); });
    // The first list is unfiltered, with an empty search text.
    Filtra(FiltroCheque::Todas, QString());
}

bool TFormContChe::Filtra(FiltroCheque filtro, const QString &texto)
{
    if (!Logon)
        return false;
    QString erro;
    // Only a successful read reaches m_filtro and m_texto, so later re-reads repeat the last
    // filter that worked.
    if (!ListaCheques(Logon->ComCheque, *m_modelo, filtro, texto, &erro)) {
        Mensagens::Aviso(erro.isEmpty() ? DadoInvalido : erro, QString(), this);
        return false;
    }
    m_filtro = filtro;
    m_texto = texto;
    // With an empty list no row is selected before the fields are filled.
    if (m_modelo->rowCount() > 0)
        DBGrid1->selectRow(0);
    MostraAtual();
    return true;
}

QVariant TFormContChe::Coluna(const char *nome) const
{
    return Coluna(Campos::LinhaAtual(DBGrid1), nome);
}

QVariant TFormContChe::Coluna(int linha, const char *nome) const
{
    return m_modelo->valor(linha, QString::fromLatin1(nome));
}

void TFormContChe::MostraAtual()
{
    DBEdit1->setText(inteiro(Coluna("BANCO")));
    DBEdit2->setText(inteiro(Coluna("CONTA")));
    DBEdit3->setText(inteiro(Coluna("CHEQUE")));
    DBEdit4->setText(Coluna("NOMEEMITENTE").toString());
    // Value and interest show empty for NULL, otherwise through TextoNumero.
    const auto numero = [](const QVariant &v) { return v.isNull() ? QString() : TextoNumero(v.toDouble()); };
    Campos::MostraData(DBEdit5, Coluna("VENCIMENTO").toDate());
    Campos::MostraData(DBEdit6, Coluna("BAIXA").toDate());
    DBEdit7->setText(numero(Coluna("VALOR")));
    DBEdit8->setText(numero(Coluna("JUROS")));
    // Cleared after the texts are set, so the fields filled from the row do not count as typed.
    m_digitados->Limpa();
}

void TFormContChe::BitBtn1Click()
{
    Filtra(FiltroCheque(RadioGroup1->checkedId()), Edit1->text());
}

QVariant TFormContChe::RegistroAtual() const
{
    return Coluna("ID");
}

bool TFormContChe::Pendente(int linha) const
{
    // A row without an ID holds no cheque, so there is nothing to save.
    if (Coluna(linha, "ID").isNull())
        return false;
    // The dates are also compared with the stored ones, so a date edit is caught even when
    // Digitados does not flag it.
    return m_digitados->Algum() || Campos::DataMudou(DBEdit5, Coluna(linha, "VENCIMENTO").toDate())
        || Campos::DataMudou(DBEdit6, Coluna(linha, "BAIXA").toDate());
}

bool TFormContChe::GravaPendente()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // Nothing pending counts as success, so the filter or the purge goes on.
    if (!Pendente(linha))
        return true;
    return GravaCampos(linha);
}

bool TFormContChe::GravaEditado(int linha)
{
    if (!Pendente(linha))
        return true;
    if (!GravaCampos(linha))
        return false;
    // The list is read again once the move is through, on the row it went to.
    QMetaObject::invokeMethod(this, [this] {
        // Filtra selects row 0 again, so the row moved to is taken first and reselected if it
        // still exists.
        const int atual = Campos::LinhaAtual(DBGrid1);
        Filtra(m_filtro, m_texto);
        if (atual >= 0 && atual < m_modelo->rowCount())
            DBGrid1->selectRow(atual);
    }, Qt::QueuedConnection);
    return true;
}

bool TFormContChe::GravaCampos(int linha)
{
    const QVariant id = Coluna(linha, "ID");
    if (id.isNull())
        return false;
    // Only the fields typed over are written: an empty interest stored as NULL (every
    // cheque taken at a sale), a name kept NULL, a value's figures, stay as stored.
    Cheque c;
    c.id = id.toInt();
    bool ok = true;
    const auto digitado = [this](QLineEdit *e) { return m_digitados->Digitado(e); };
    // Bank, account, number and value are read as numbers only when typed over; each one typed
    // marks its column bit, so typing only "Conta" and "Juros" gives ChequeConta | ChequeJuros.
    for (auto [campo, valor, coluna] : {std::tuple{DBEdit1, &c.banco, ChequeBanco}, std::tuple{DBEdit2, &c.conta, ChequeConta},
                                        std::tuple{DBEdit3, &c.cheque, ChequeNumero}, std::tuple{DBEdit7, &c.valor, ChequeValor}})
        if (digitado(campo)) {
            // After the first failure later reads are skipped; nothing is written in that case
            // anyway.
            ok = ok && LeValor(campo->text().trimmed(), *valor);
            c.colunas |= coluna;
        }
    if (digitado(DBEdit4)) {
        c.nomeEmitente = DBEdit4->text();
        c.colunas |= ChequeEmitente;
    }
    for (auto [campo, data, coluna, bit] : {std::tuple{DBEdit5, &c.vencimento, "VENCIMENTO", ChequeVencimento},
                                            std::tuple{DBEdit6, &c.baixa, "BAIXA", ChequeBaixa}}) {
        // a date nobody typed over is not written; one typed over is, if only back to the one shown
        if (!digitado(campo) && !Campos::DataMudou(campo, Coluna(linha, coluna).toDate()))
            continue;
        // An emptied date is accepted and written; a typed text that forms no valid date refuses
        // the whole save.
        bool vazio = false;
        *data = Campos::LeData(campo, &vazio);
        ok = ok && (vazio || data->isValid());
        c.colunas |= bit;
    }
    if (digitado(DBEdit8)) {
        const QString juros = DBEdit8->text().trimmed();
        double v = 0;
        // A blank interest marks the column without assigning c.juros.
        if (!juros.isEmpty()) {
            ok = ok && LeValor(juros, v);
            c.juros = v;
        }
        c.colunas |= ChequeJuros;
    }
    // Nothing is written and the typed fields stay on screen.
    if (!ok) {
        Mensagens::Aviso(DadoInvalido, QString(), this);
        return false;
    }
    // GravaCheque returns the error text, empty on success.
    const QString erro = GravaCheque(Logon->ComCheque, c);
    if (!erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return false;
    }
    // Cleared only after a successful write, so a refused save keeps the fields marked as typed.
    m_digitados->Limpa();
    return true;
}

void TFormContChe::BitBtn2Click()
{
    const int linha = Campos::LinhaAtual(DBGrid1);
    // Runs without checking Pendente, then reads the list again and reselects the same row index
    // when it is still in range.
    if (!GravaCampos(linha))
        return;
    Filtra(m_filtro, m_texto);
    if (linha >= 0 && linha < m_modelo->rowCount())
        DBGrid1->selectRow(linha);
}

void TFormContChe::BitBtn6Click()
{
    const QVariant id = Coluna("ID");
    if (id.isNull())
        return;
    // The confirmation defaults to No; the list is read again whether or not the delete succeeded.
    if (!Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QStringLiteral("Excluir"), this,
                             Mensagens::Padrao::Nao))
        return;
    const QString erro = ExcluiCheque(Logon->ComCheque, id.toInt());
    if (!erro.isEmpty())
        Mensagens::Erro(erro, QString(), this);
    Filtra(m_filtro, m_texto);
}

void TFormContChe::BitBtn3Click()
{
    // Shows the settled cheques first, so the confirmation is asked with the cheques to be deleted
    // on screen.
    Filtra(FiltroCheque::Baixadas, QString());
    if (Mensagens::Confirma(QStringLiteral("Deseja Excluir os cheques baixados ?"), QStringLiteral("Excluir"), this,
                            Mensagens::Padrao::Nao)) {
        QString erro;
        // A negative count means the delete failed.
        if (ExcluiBaixados(Logon->ComCheque, &erro) < 0)
            Mensagens::Erro(erro, QString(), this);
    }
    // Always back to the unfiltered list, dropping the filter chosen before.
    Filtra(FiltroCheque::Todas, QString());
}

void TFormContChe::BitBtn5Click()
{
    FonteLinhas linhas;
    QString erro;
    // The report covers the same filter and text as the list on screen; a failure without error
    // text returns silently.
    if (!LinhasCheques(Logon->ComCheque, linhas, m_filtro, m_texto, &erro)) {
        if (!erro.isEmpty())
            Mensagens::Erro(erro, QString(), this);
        return;
    }
    TFormImpCheque relatorio(linhas, TextosEmpresa::DoBanco(Logon->Conecta));
    relatorio.Preview(this);
}

void TFormContChe::BitBtn7Click()
{
    const QVariant id = Coluna("ID");
    if (id.isNull())
        return;
    const VendaCheque v = VendaDoCheque(Coluna("TERMINAL"), Coluna("CAIXA"), Coluna("NFISCAL"),
                                        Coluna("FATURA").toString());
    bool numero = false;
    // A numeric note number is passed as a number, "000123" as 123; any other text is passed as it
    // stands.
    const qlonglong nota = v.nfiscal.toLongLong(&numero);
    Formularios::Executa(QStringLiteral("TFormReImpCupom"), this,
                         {{QStringLiteral("terminal"), v.terminal},
                          {QStringLiteral("caixa"), v.caixa},
                          {QStringLiteral("nfiscal"), numero ? QVariant(nota) : QVariant(v.nfiscal)},
                          {QStringLiteral("cliente"), Coluna("NOMEEMITENTE").toString()},
                          {QStringLiteral("cupom"), Coluna("FATURA").toString()}});
}
