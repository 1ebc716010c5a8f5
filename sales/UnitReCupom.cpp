/*
 * CompoeReCupom composes a 33-column text copy of one sale from its ESTFIC rows into a
 * TTextoImpressao buffer, and TFormReCupom lists sales from FATURA in a grid and sends the chosen
 * row to it. The form keeps two datasets, the latest 50 and the whole table; the radio buttons
 * switch which one the grid shows, closing the other. Choosing a row, with the button or with
 * Enter on the grid, fills a VendaReimpressa from the grid's columns. It composes the copy with
 * the receipt settings, the trailer lines, the session's company data and the current time, and
 * shows the text in the preview.
 */
#include "sales/UnitReCupom.h"
#include "sales/UnitMenComanda.h"
#include "sales/OrdemVenda.h"

#include "platform/Campos.h"
#include "core/GradeDataSet.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitVisao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

bool CompoeReCupom(QSqlDatabase db, const VendaReimpressa &venda, const ConfigCupom &config, const QStringList &comanda,
                   const DadosEmpresa &empresa, const QDateTime &agora, TTextoImpressao &b, QString *erro)
{
    Instantaneo momento(db);   // the sale's rows and its order's lines of one moment
    // The subquery takes the first product with the row's code, so a code with no product gives a
    // NULL name in column 2, which is handled below.
    Leitura q(db, QStringLiteral("SELECT E.SAIDA, E.VALOR, (SELECT FIRST 1 P.NOME FROM PRODUTOS P WHERE P.CODIGO = E.CODIGO), "
                                 "E.CODIGO, E.HISTORICO "
                                 "FROM ESTFIC E WHERE E.TERMINAL = ? AND E.CAIXA = ? AND E.NFISCAL = ? ORDER BY E.ID"));
    q.addBindValue(venda.terminal);
    q.addBindValue(venda.caixa);
    q.addBindValue(venda.nota);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // Both rules are 33 characters, the width of the copy.
    const QString igual = RepeteTexto(QStringLiteral("="), 33);
    const QString traco = RepeteTexto(QStringLiteral("-"), 33);
    b.Limpa();
    b.DefineTamanho(config.Fonte());
    b.Adiciona(empresa.empresa.trimmed().left(38));
    b.Adiciona(empresa.endereco.trimmed());
    b.Adiciona((empresa.cidade + QStringLiteral("  -  ") + empresa.estado).trimmed());
    b.Adiciona(QStringLiteral("CNPJ ") + empresa.cnpj);
    b.Adiciona(venda.cliente.left(36));
    b.Adiciona(QStringLiteral("Term:") + QString::number(venda.terminal) + QLatin1Char(' ') + QString::number(venda.nota));
    b.Adiciona(TextoData(agora.date()) + QStringLiteral(" - ") + TextoHora(agora.time()));
    b.Adiciona(igual);
    b.Adiciona(QStringLiteral("Descricao"));
    b.Adiciona(QStringLiteral(" Qtdes      Valor      Total"));
    b.Adiciona(igual);
    double soma = 0;
    LinhasDeOrdem ordens(db);
    while (q.next()) {
        const QString codigo = q.value(3).toString();
        const QString historico = q.value(4).toString();
        // A service-order line prints as its parts and services, which hold its amount.
        if (EhLinhaOrdem(codigo) && q.value(1).toDouble() == 0)
            continue;
        // The surcharge is no item: the receipt shows it among its totals, and so does
        // "Descontos/Outros" here (the item sum less the sale's value).
        if (codigo.trimmed().isEmpty() && historico == QLatin1String("ACRESCIMO"))
            continue;
        const double saida = q.value(0).toDouble();
        double valor = q.value(1).toDouble();
        QString nome = q.value(2).toString();
        QStringList seguintes;
        // Only NULL, not zero or empty, looks up the order line; when DaFicha finds none, the row
        // prints an empty name and a value of 0, since a null value converts to 0.
        if (q.value(1).isNull() || q.value(2).isNull()) {
            // A row of a billed order that lacks its price or name takes the order line's,
            // and a service typed on several lines prints them all, as on the receipt,
            // with the lines that follow the order's last service below it.
            if (const ItemOrdem *item = ordens.DaFicha(codigo, historico)) {
                if (q.value(1).isNull())
                    valor = item->valor;
                if (q.value(2).isNull()) {
                    nome = item->nome;
                    // The order line's description lines go above the name, and its seguintes go
                    // below the quantity line.
                    for (const QString &linha : item->descricao)
                        b.Adiciona(linha.left(32));
                    seguintes = item->seguintes;
                }
            }
        }
        b.Adiciona(nome.left(32));
        // The quantity line reads quantity x price = line total; 2 units at 3.5 print 7.00 as
        // their total, the same product that is added to soma.
        b.Adiciona(FormataNumeroDireita(QStringLiteral("####0.000"), 8, saida) + QStringLiteral("x ")
                   + FormataNumeroDireita(QStringLiteral("0.00"), 8, valor) + QStringLiteral("= ")
                   + FormataNumeroDireita(QStringLiteral("####0.00"), 12, saida * valor));
        for (const QString &linha : std::as_const(seguintes))
            b.Adiciona(linha.left(32));
        // soma adds the printed line totals, so the first "Total" matches the lines shown and
        // never the stored value.
        soma += saida * valor;
    }
    const auto total = [&b](const QString &rotulo, double valor) {
        b.Adiciona(CompletaTexto(rotulo, 21) + FormataNumeroDireita(QStringLiteral("###0.00"), 12, valor));
    };
    b.Adiciona(traco);
    total(QStringLiteral("Total"), soma);
    // Items summing to 100.00 against a stored valor of 95.00 print 5.00; a surcharge, skipped
    // above but held in the stored total, makes this negative.
    total(QStringLiteral("Descontos/Outros"), soma - venda.valor);
    total(QStringLiteral("Total"), venda.valor);
    b.Adiciona(traco);
    b.Adiciona(QString());
    // The re-print keeps the trailer lines as they were written, blanks included.
    for (int i = 0; i < 4 && i < comanda.size(); ++i)
        if (!comanda.at(i).trimmed().isEmpty())
            b.Adiciona(comanda.at(i));
    b.Adiciona(QString());
    b.Adiciona(traco);
    // Only exactly "S" adds the customer block; any other setting leaves it out.
    if (config.ImprimeCliente == QLatin1String("S")) {
        b.Adiciona(QString());
        b.Adiciona(QString());
        b.Adiciona(traco);
        b.Adiciona(QStringLiteral("Cliente:") + venda.cliente);
    }
    // The copy always ends with eight empty lines.
    for (int i = 0; i < 8; ++i)
        b.Adiciona(QString());
    return true;
}

TFormReCupom::TFormReCupom(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormReCupom"));
    setWindowTitle(QStringLiteral("..:: Reimprimir Cupom ::.."));
    resize(640, 420);

    RadioGroup1 = new QGroupBox(QStringLiteral("|  Filtro  |"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    Ultimas = new QRadioButton(QStringLiteral("Listar 50 ultimas"), RadioGroup1);
    Ultimas->setObjectName(QStringLiteral("Ultimas"));
    Todas = new QRadioButton(QStringLiteral("Listar todas"), RadioGroup1);
    Todas->setObjectName(QStringLiteral("Todas"));
    Ultimas->setChecked(true);
    auto *opcoes = new QHBoxLayout(RadioGroup1);
    opcoes->addWidget(Ultimas);
    opcoes->addWidget(Todas);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("&V-Reimprimir (Matricial)"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("&R-Retornar"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(BitBtn1);
    botoes->addWidget(BitBtn2);
    auto *v = new QVBoxLayout(this);
    v->addWidget(RadioGroup1);
    v->addWidget(DBGrid1);
    v->addLayout(botoes);

    // Without a login neither dataset gets a connection or a statement, so opening them on show
    // has nothing to read from.
    if (Logon) {
        m_ultimas.SetConnection(Logon->Conecta);
        // The 50 highest IDs, newest first; RadioGroup1Click opens this dataset with DoFim and
        // m_todas with DoInicio.
        m_ultimas.SetSQL(QStringLiteral("select  FIRST 50 * from fatura ORDER BY ID DESC"));
        m_todas.SetConnection(Logon->Conecta);
        m_todas.SetTableName(QStringLiteral("FATURA"));
    }
    // VALOR shows two decimals in both lists.
    for (TDataSet *d : {&m_ultimas, &m_todas})
        d->SetDisplayFormat(QStringLiteral("VALOR"), QStringLiteral("0.00"));
    m_grade = new GradeDataSet(this);
    QList<GradeDataSet::Coluna> colunas;
    // Each column uses the field name both as its field and as its title.
    for (const char *c : {"TERMINAL", "CAIXA", "NOTA", "CODCLIENTE", "CLIENTE", "VALOR"})
        colunas.append({QLatin1String(c), QLatin1String(c), {}});
    m_grade->defineColunas(colunas);
    m_grade->liga(DBGrid1);
    // The filter lets Enter on the grid reprint the current row; see eventFilter.
    DBGrid1->installEventFilter(this);

    // Only the button that turns on calls RadioGroup1Click, and the other button's toggled(false)
    // is ignored, so each switch reloads once.
    connect(Ultimas, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            RadioGroup1Click();
    });
    connect(Todas, &QRadioButton::toggled, this, [this](bool ligado) {
        if (ligado)
            RadioGroup1Click();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TFormReCupom::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TFormReCupom::~TFormReCupom() = default;

void TFormReCupom::showEvent(QShowEvent *e)
{
    Formulario::showEvent(e);
    // Only the first show loads the list and focuses the grid; later shows keep the grid as it
    // was.
    if (m_mostrado)
        return;
    m_mostrado = true;
    RadioGroup1Click();
    DBGrid1->setFocus();
}

void TFormReCupom::RadioGroup1Click()
{
    QString erro;
    const bool todas = Todas->isChecked();
    TDataSet &ds = todas ? m_todas : m_ultimas;
    (todas ? m_ultimas : m_todas).Close();
    ds.Close();
    if (!m_grade->abre(ds, todas ? GradeDataSet::DoInicio : GradeDataSet::DoFim, &erro))
        Mensagens::Erro(erro, QString(), this);
}

void TFormReCupom::BitBtn1Click()
{
    const int linha = DBGrid1->currentIndex().row();
    // With no current row (-1) or no login, nothing is composed.
    if (linha < 0 || !Logon)
        return;
    VendaReimpressa v;
    v.terminal = m_grade->valor(linha, QStringLiteral("TERMINAL")).toInt();
    v.caixa = m_grade->valor(linha, QStringLiteral("CAIXA")).toInt();
    v.nota = m_grade->valor(linha, QStringLiteral("NOTA")).toLongLong();
    v.valor = m_grade->valor(linha, QStringLiteral("VALOR")).toDouble();
    v.cliente = m_grade->valor(linha, QStringLiteral("CLIENTE")).toString();
    QString erro;
    // impzorvi is a member reused for every copy; CompoeReCupom empties it first, so no earlier
    // copy's lines remain.
    if (!CompoeReCupom(Logon->Conecta, v, ConfigCupom::Le(), LeComanda(), EmpresaDaSessao(), Relogio::Agora(), impzorvi,
                       &erro)) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    // Always the preview: printing from there is the preview's own.
    MostraVisao(impzorvi.Texto(), this);
}

bool TFormReCupom::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        // Both Return and keypad Enter reprint, and returning true keeps the key from reaching the
        // grid.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BitBtn1Click();
            return true;
        }
    }
    return Formulario::eventFilter(o, e);
}
