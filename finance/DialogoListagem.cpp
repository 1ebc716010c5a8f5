/*
 * Builds the dialog for one title listing and runs it. The constructor calls six builders in a
 * fixed order, each adding its widgets to the body only when the listing asks for them, and each
 * wiring Enter to move from one field to the next. "&Imprimir" calls Imprime, which reads the
 * fields through Prepara into a FiltroListagem and extra header lines, reads the rows once with
 * LeListagem, and then prints or previews a RelatorioListagem. Date errors show either the shared
 * "Erro no relatório" warning or the period reader's own message, depending on the listing.
 */
#include "finance/DialogoListagem.h"

#include "core/Formularios.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "finance/Baixa.h"
#include "finance/Titulos.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Only the interest listing also passes a second title to the base dialog; the other eight pass an
// empty one.
QString tituloJanela(Listagem l)
{
    switch (l) {
    case Listagem::RecBaixa: return QStringLiteral("Listagem de Titulos  BaixadosBaixa");
    case Listagem::RecPeriodo: return QStringLiteral("Listagem de Titulos por Periodo");
    case Listagem::RecEmi: return QStringLiteral("Listagem de Titulos Emitidos");
    case Listagem::RecPorCli: return QStringLiteral("Listagem por Cliente");
    case Listagem::RecJuros: return QStringLiteral("Listagem de Titulos com calculos de Juros");
    case Listagem::PagBaixa: return QStringLiteral("Listagem de Titulos  Baixados");
    case Listagem::PagEmi: return QStringLiteral("Listagem de Titulos Emitidos");
    case Listagem::PagPeriodo: return QStringLiteral("Listagem de Titulos por Periodo");
    case Listagem::PagPorFor: return QStringLiteral("Listagem por Fornecedor");
    }
    return {};
}

// The listings whose date errors show "Erro no relatório"; the others show the
// conversion message of the date that does not read.
bool avisaDatas(Listagem l)
{
    return l == Listagem::RecBaixa || l == Listagem::RecPeriodo || l == Listagem::RecEmi || l == Listagem::RecJuros
        || l == Listagem::PagPeriodo || l == Listagem::PagPorFor;
}

// Treats PagBaixa and every enumerator ordered after it as a payable listing. CampoCodigo uses
// this to choose the supplier lookup over the customer lookup.
bool pagar(Listagem l) { return l >= Listagem::PagBaixa; }

const QString ErroRelatorio = QStringLiteral("|     Erro no relatório, verifique as datas     |");

}

// The builders must run in this order. MontaCodigoEPeriodo creates m_periodo, and the later
// builders link Enter from m_periodo.fim. Each builder appends rows to Corpo(), so the call order
// is also the top-to-bottom order on screen.
DialogoListagem::DialogoListagem(Listagem listagem, QWidget *pai)
    : DialogoRelatorio(tituloJanela(listagem),
                       listagem == Listagem::RecJuros ? QStringLiteral("Listagem Titulos por Periodo") : QString(), pai),
      m_listagem(listagem)
{
    MontaCodigoEPeriodo();
    MontaOrdemEVendedor();
    MontaSituacao();
    MontaTipo();
    MontaJuros();
    MontaSaidaEBotoes();
}

void DialogoListagem::MontaCodigoEPeriodo()
{
    // Each listing creates at most one code field across all the builders. PagBaixa creates none,
    // so Edit1 stays null for it.
    const Listagem l = m_listagem;
    // The code field comes first where Enter starts from it.
    if (l == Listagem::RecPorCli)
        CampoCodigo(QStringLiteral("Cliente  informe 0 (zero) para todos"), true);
    else if (l == Listagem::PagEmi)
        CampoCodigo(QStringLiteral("Codigo Fornecedor ( 0 = Todos)"), false);
    else if (l == Listagem::PagPeriodo)
        CampoCodigo(QStringLiteral("Codigo Fornecedor (0 = Todos)"), false);
    else if (l == Listagem::PagPorFor)
        CampoCodigo(QStringLiteral("Codigo Fornecedo ( 0 =Todos)"), true);
    m_periodo = Periodo(QStringLiteral("Periodo"));
    // Edit1 exists here only for the four listings above. For the rest it is still null, so no
    // link is made and their code field, if any, comes after the period.
    if (Edit1)
        Convencoes::EnterAvanca(Edit1, m_periodo.inicio);
}

void DialogoListagem::MontaOrdemEVendedor()
{
    const Listagem l = m_listagem;
    // Only these two listings get the order choice. Prepara reads it as "order by due date" only
    // when index 1, "Vencimento", is chosen.
    if (l == Listagem::RecPeriodo || l == Listagem::RecEmi)
        m_ordem = Opcoes("RadioGroup3", QStringLiteral("| Ordem Impressão |"),
                         {QStringLiteral("Emissão"), QStringLiteral("Vencimento")}, 0);
    if (l == Listagem::RecBaixa || l == Listagem::RecPeriodo || l == Listagem::RecEmi) {
        CampoCodigo(l == Listagem::RecBaixa ? QStringLiteral("Vendedor") : QStringLiteral("Vendedor [0] todos"), false);
        // Edit1 is set by the CampoCodigo call just above, so it is never null here.
        Edit1->setToolTip(QStringLiteral("Para não selecionar o vendedor, deixe com zero"));
        // RecBaixa gets no Enter link from the period end to the salesperson field.
        if (l != Listagem::RecBaixa)
            Convencoes::EnterAvanca(m_periodo.fim, Edit1);
    }
}

void DialogoListagem::MontaSituacao()
{
    const Listagem l = m_listagem;
    const QStringList situacoes{QStringLiteral("So em aberto"), QStringLiteral("Baixados"), QStringLiteral("Todos")};
    if (l == Listagem::RecPeriodo || l == Listagem::RecEmi || l == Listagem::RecPorCli || l == Listagem::PagPeriodo
        || l == Listagem::PagPorFor)
        m_situacao = Opcoes("RadioGroup2", QStringLiteral("Opção"), situacoes, l == Listagem::RecEmi ? 2 : 0);
}

// Payment methods, or the settled payables' settlement types.
void DialogoListagem::MontaTipo()
{
    const Listagem l = m_listagem;
    if (Membro(l).formaPagamento || l == Listagem::PagBaixa) {
        ComboBox1 = new QComboBox(this);
        ComboBox1->setObjectName(l == Listagem::RecBaixa ? QStringLiteral("ComboBox2") : QStringLiteral("ComboBox1"));
        if (l == Listagem::PagBaixa) {
            ComboBox1->setEditable(true);
            ComboBox1->addItem(QStringLiteral("000 Todos"));
            if (Logon)
                ComboBox1->addItems(ItensTiposBaixa(Logon->Conecta));
        } else {
            ComboBox1->addItem(QStringLiteral("TT - Todos as formas"));
            if (Logon) {
                Leitura q(Logon->Conecta, QStringLiteral("SELECT CD, NOME FROM FORMAPAGA ORDER BY ID"));
                if (q.exec())
                    while (q.next())
                        ComboBox1->addItem(FormataValor(QStringLiteral("00"), q.value(0).toInt()).trimmed()
                                           + QLatin1Char('-') + q.value(1).toString());
            }
        }
        // Index 0 is always the "all" entry, so an untouched combo applies no type or method
        // filter.
        ComboBox1->setCurrentIndex(0);
        auto *linha = new QHBoxLayout;
        if (l != Listagem::PagBaixa)
            linha->addWidget(new QLabel(QStringLiteral("Tipo"), this));
        linha->addWidget(ComboBox1, 1);
        Corpo()->addLayout(linha);
        // Only PagBaixa links the period end to the combo. The other listings have no Enter link
        // into it.
        if (l == Listagem::PagBaixa)
            Convencoes::EnterAvanca(m_periodo.fim, ComboBox1);
    }
}

// The interest listing's base date, rate and customer.
void DialogoListagem::MontaJuros()
{
    const Listagem l = m_listagem;
    if (l == Listagem::RecJuros) {
        MaskEdit3 = Campos::Campo(this, "MaskEdit3");
        Campos::Data(MaskEdit3);
        Edit2 = Campos::Campo(this, "Edit2");
        // The rate starts from the stored value and is written back each time the field is left. A
        // failed write is shown and leaves the text as typed.
        Edit2->setText(LeTaxaJuros());
        Convencoes::VirgulaDecimal(Edit2);
        Convencoes::AoSair(Edit2, [this] {
            QString erro;
            if (!GravaTaxaJuros(Edit2->text(), &erro))
                Mensagens::Erro(erro, QString(), this);
        });
        for (auto [rotulo, campo] : {std::pair{QStringLiteral("Entre com a Data Base"), MaskEdit3},
                                     std::pair{QStringLiteral("Entre com a taxa de juros diarios"), Edit2}}) {
            auto *linha = new QHBoxLayout;
            linha->addWidget(new QLabel(rotulo, this));
            linha->addWidget(campo);
            Corpo()->addLayout(linha);
        }
        CampoCodigo(QStringLiteral("Entre com o Cod/Cliente (\"0\" p/todos)"), false);
        // A customer code that does not read as an integer is reset to "0" ("all") as soon as the
        // field is left.
        Convencoes::AoSair(Edit1, [this] {
            int c = 0;
            if (!LeInteiro(Edit1->text().trimmed(), c))
                Edit1->setText(QStringLiteral("0"));
        });
        // The Enter chain runs period end, base date, rate, then customer code. MontaSaidaEBotoes
        // then takes the customer code on to the print button.
        Convencoes::EnterAvanca(m_periodo.fim, MaskEdit3);
        Convencoes::EnterAvanca(MaskEdit3, Edit2);
        Convencoes::EnterAvanca(Edit2, Edit1);
    }
}

void DialogoListagem::MontaSaidaEBotoes()
{
    const Listagem l = m_listagem;
    // Default index 1 is "Video/Impressora", which Imprime shows as a preview. Index 0 prints
    // directly.
    m_saida = Opcoes("RadioGroup1", l == Listagem::RecEmi ? QStringLiteral("| Opção |") : QStringLiteral("Opção"),
                     {QStringLiteral("Impressora"), QStringLiteral("Video/Impressora")}, 1);
    Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retornar"));
    // Of the two widgets, only ComboBox1 is hooked here, when it exists. Edit1 is hooked below,
    // and only for the four receivable listings named there.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(ComboBox1)})
        if (w && w != Edit1)
            Campos::AoEnter(w, [this] { BotaoImprime()->setFocus(Qt::TabFocusReason); });
    if (Edit1 && (l == Listagem::RecBaixa || l == Listagem::RecJuros || l == Listagem::RecPeriodo || l == Listagem::RecEmi))
        Campos::AoEnter(Edit1, [this] { BotaoImprime()->setFocus(Qt::TabFocusReason); });
}

void DialogoListagem::CampoCodigo(const QString &rotulo, bool busca)
{
    Edit1 = Campos::Campo(this, "Edit1");
    Edit1->setText(QStringLiteral("0"));
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(rotulo, this));
    linha->addWidget(Edit1);
    if (busca) {
        SpeedButton1 = new QToolButton(this);
        SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
        SpeedButton1->setText(QStringLiteral("..."));
        linha->addWidget(SpeedButton1);
        const bool fornecedor = pagar(m_listagem);
        // Payables open the supplier lookup and receivables open the customer lookup. The button
        // is enabled only when that form is registered.
        const QString busca = fornecedor ? QStringLiteral("TFormSelecX") : QStringLiteral("TFormBusca");
        SpeedButton1->setEnabled(Formularios::Registrado(busca));
        connect(SpeedButton1, &QToolButton::clicked, this, [this, fornecedor, busca] {
            QVariantMap volta;
            // A negative result means the lookup was left without a choice, and the code is kept.
            if (Formularios::Executa(busca, this, {}, &volta) < 0)
                return;
            // The supplier lookup returns its code in the map under "codigo", and nothing changes
            // when that key is missing. The customer lookup leaves its code in Sessao.CodRetorno.
            if (fornecedor) {
                if (volta.contains(QStringLiteral("codigo")))
                    Edit1->setText(volta.value(QStringLiteral("codigo")).toString());
            } else {
                Edit1->setText(Sessao.CodRetorno);
            }
            Edit1->setFocus();
        });
        // Leaving the code with a text that is not a number closes the dialog, as it always did.
        Convencoes::AoSair(Edit1, [this] {
            double v = 0;
            if (!LeValor(Edit1->text().trimmed(), v))
                reject();
        });
    }
    Corpo()->addLayout(linha);
}

void DialogoListagem::ErroDatas()
{
    Mensagens::Aviso(ErroRelatorio, QString(), this);
}

bool DialogoListagem::Prepara(FiltroListagem &f, QStringList &extras)
{
    const Listagem l = m_listagem;
    // An unreadable code is reset to 0 both on screen and in the filter, so a bad entry lists
    // everything rather than failing.
    if (Edit1) {
        int c = 0;
        if (!LeInteiro(Edit1->text().trimmed(), c)) {
            Edit1->setText(QStringLiteral("0"));
            c = 0;
        }
        f.codigo = c;
    }
    // ComboBox1 always exists for PagBaixa, since MontaTipo builds it for that listing
    // unconditionally.
    if (l == Listagem::PagBaixa && ComboBox1->currentText() == QStringLiteral("Banco de Tipos")) {
        Mensagens::Aviso(QStringLiteral("      Falta Escolher o Tipo      "), QString(), this);
        return false;
    }
    // The last argument lets LePeriodo report its own conversion message only for listings outside
    // avisaDatas. Those inside it get the single ErroDatas warning instead, so the user sees one
    // message either way.
    if (!LePeriodo(m_periodo, f.inicio, f.fim, !avisaDatas(l))) {
        if (avisaDatas(l))
            ErroDatas();
        return false;
    }
    if (ComboBox1) {
        const QString t = ComboBox1->currentText();
        if (l == Listagem::PagBaixa) {
            int tipo = 0;
            f.tipo = LeInteiro(t.left(3), tipo) && tipo != 0 ? tipo : -1;   // "000 Todos": all
        } else if (!t.startsWith(QLatin1Char('T'))) {
            f.forma = t.left(2);
        }
    }
    f.porVencimento = m_ordem.grupo && m_ordem.Indice() == 1;
    f.situacao = m_situacao.grupo ? m_situacao.Indice() : 2;
    if (l == Listagem::RecJuros) {
        f.hoje = Relogio::Hoje();
        // A bad rate is warned about but does not stop the run. The listing goes on with a rate of
        // 0, and the header shows that 0.
        if (!LeValor(Edit2->text().trimmed(), f.taxa)) {
            Mensagens::Aviso(QStringLiteral(" erro na taxa de juros...    "), QString(), this);
            f.taxa = 0;
        }
        // The two lines are added to the report header so the printout records the base date and
        // rate it was computed with.
        extras << QStringLiteral("Data Base   ") + TextoData(Campos::LeData(MaskEdit3))
               << QStringLiteral("Taxa Juros   ") + TextoTaxa(f.taxa) + QStringLiteral("%");
    }
    return true;
}

void DialogoListagem::Imprime()
{
    // With no login there is no connection to read from, so the button does nothing.
    if (!Logon)
        return;
    FiltroListagem f;
    QStringList extras;
    if (!Prepara(f, extras))
        return;
    FonteLinhas linhas;
    QString erro;
    if (!LeListagem(Logon->Conecta, m_listagem, f, linhas, &erro)) {
        // Read failures follow the same split as date errors: the listings in avisaDatas show the
        // shared warning, and the others show the database's own error.
        if (avisaDatas(m_listagem))
            ErroDatas();
        else
            Mensagens::Erro(erro, QString(), this);
        return;
    }
    // The button stays disabled while the report is built and shown, so a second click cannot
    // start another run.
    BotaoImprime()->setEnabled(false);
    {
        // The block scope destroys the report before the dialog is accepted or re-enabled.
        RelatorioListagem relatorio(m_listagem, linhas, Sessao.NomeEmpresa, m_periodo.inicio->text(),
                                    m_periodo.fim->text(), extras);
        if (m_saida.Indice() == 0)
            relatorio.QuickRep1.Print();
        else
            relatorio.Preview(this);
    }
    // The settled payables' dialog stays open for another run.
    if (m_listagem == Listagem::PagBaixa) {
        BotaoImprime()->setEnabled(true);
        return;
    }
    accept();
}
