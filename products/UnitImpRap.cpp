/*
 * Holds the quick current-stock dialog and the ledger adjustment it can run. Imprime reads the
 * date, group, value and filter choices, reads the stock at that date while a progress bar
 * follows, then prints or previews the report. Button1Click checks the same date and runs
 * AjustaRazao. AjustaRazao reads the ledger sums and the products first, then writes each
 * product's CONTROLE and its adjusting ledger row inside one transaction.
 */
#include "products/UnitImpRap.h"

#include "core/Login.h"
#include "core/Transacao.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Relogio.h"
#include "products/Estoque.h"
#include "products/Progresso.h"
#include "products/RelatoriosEstoque.h"
#include "products/UnitRapQui.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <algorithm>

QString AjustaRazao(const QSqlDatabase &db, const QDate &ate)
{
    Transacao t(db);
    // Any return before t.commit() leaves the transaction's work uncommitted.
    if (!t.ativa())
        return t.erro();
    QVector<SomaRazao> somas;
    QString erro;
    if (!SomaRazaoAte(db, ate, somas, &erro))
        return erro;
    QHash<QString, double> razao;
    // A code seen twice in the sums keeps its last net value, since insert overwrites.
    for (const SomaRazao &s : somas)
        razao.insert(s.codigo, s.entrada - s.saida);
    struct Produto { int id; QString codigo; double estgeral; };
    QVector<Produto> produtos;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT ID, CODIGO, ESTGERAL FROM PRODUTOS ORDER BY CODIGO, ID")))
            return q.lastError().text();
        while (q.next())
            produtos.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble()});
    }
    QSqlQuery u(db);
    if (!u.prepare(QStringLiteral("UPDATE PRODUTOS SET CONTROLE = ? WHERE ID = ?")))
        return u.lastError().text();
    for (const Produto &p : produtos) {
        const double controle = razao.value(p.codigo, 0);
        u.addBindValue(controle);
        u.addBindValue(p.id);
        if (!u.exec())
            return u.lastError().text();
        // Worked: CONTROLE 10 and ESTGERAL 7.5 give c = 2.5, an exit of 2.5, leaving 7.5. CONTROLE
        // 3 and ESTGERAL 5 give c = -2, an entry of 2.
        const double c = Arredonda(controle - p.estgeral, 3);
        LancamentoEstoque l;
        l.codigo = p.codigo;
        l.data = InicioDoEstoque();
        l.historico = QStringLiteral("Acerto. quintor...");
        // Both sides are cleared first, so only the side picked below is set. A c of exactly 0
        // still writes a row with an exit of 0.
        l.entrada = std::nullopt;
        l.saida = std::nullopt;
        if (c >= 0)
            l.saida = c;
        else
            l.entrada = -c;
        if (QString e = InsereLancamento(db, l); !e.isEmpty())
            return e;
    }
    if (!t.commit())
        return t.erro();
    return {};
}

TFormImpRap::TFormImpRap(QWidget *parent)
    : DialogoRelatorio(QStringLiteral(".: Estoque Atual - Impressão Rapida :."), QString(), parent)
{
    setObjectName(QStringLiteral("TFormImpRap"));
    ComboBox1 = ListaDeGrupos(this, QStringLiteral("0000 - Todos"), 4, QStringLiteral(" - "));
    MaskEdit2 = Campos::Campo(this, "MaskEdit2");
    Campos::Data(MaskEdit2);
    Campos::MostraData(MaskEdit2, Relogio::Hoje());
    MaskEdit1 = Campos::Campo(this, "MaskEdit1");
    Campos::Data(MaskEdit1);
    Campos::MostraData(MaskEdit1, Relogio::Hoje());
    // MaskEdit1 keeps today's date hidden. Its text, not the chosen date, is what the report
    // receives.
    MaskEdit1->setVisible(false);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Grupo / Família"), ComboBox1);
    form->addRow(QStringLiteral("Data"), MaskEdit2);
    Corpo()->addLayout(form);
    RadioGroup1 = Opcoes("RadioGroup1", QStringLiteral("| Opção |"), {"Impressora", "Video/Impressora"}, 1);
    RadioGroup3 = Opcoes("RadioGroup3", QStringLiteral("| Usar valores |"), {"Valor de custo", "Valor de venda"}, 1);
    RadioGroup4 = Opcoes("RadioGroup4", QStringLiteral("| Filtro |"), {"Est Negativo ", "Est Positivo", "Todos"}, 2);
    ProgressBar1 = CaixaDeProgresso(this, Corpo());
    Button1 = Campos::Botao(this, "Button1", QStringLiteral("Button1"));
    Button1->setVisible(false);
    connect(Button1, &QPushButton::clicked, this, &TFormImpRap::Button1Click);
    Botoes("BitBtn1", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retorna"));
    BitBtn1 = BotaoImprime();
    BitBtn3 = BotaoRetorna();
    // Enter moves from the group to the date and on to "&Imprimir", which it does not press.
    CadeiaEnter({ComboBox1, MaskEdit2});
}

void TFormImpRap::Imprime()
{
    if (!Logon)
        return;
    PedidoEstoqueData pedido;
    pedido.data = Campos::LeData(MaskEdit2);
    if (!pedido.data.isValid()) {
        Mensagens::Erro(MensagemDataInvalida(MaskEdit2), QString(), this);
        return;
    }
    pedido.grupo = GrupoDaLista(ComboBox1->currentText(), 4);
    pedido.venda = RadioGroup3.Indice() == 1;
    pedido.filtro = RadioGroup4.Indice() == 0   ? PedidoEstoqueData::Negativo
                    : RadioGroup4.Indice() == 1 ? PedidoEstoqueData::Positivo
                                                : PedidoEstoqueData::Todos;
    // The print button stays disabled while the stock is read and the report runs. It is enabled
    // again on both the error path and the success path.
    BitBtn1->setEnabled(false);
    LinhasEstoqueNaData rela;
    QString erro;
    BarraDaLeitura acompanha(ProgressBar1);   // the bar follows the rows as they are read
    const bool ok = LeEstoqueNaData(Logon->Conecta, pedido, rela, &erro);
    if (!ok) {
        Mensagens::Erro(erro, QString(), this);
    } else {
        TFormRapQui relatorio(rela, MaskEdit1->text(), pedido.venda, NomesGrupos(Logon->Conecta));
        // Option 0 sends the report straight to the printer; any other option opens the preview
        // over this dialog.
        if (RadioGroup1.Indice() == 0)
            relatorio.QuickRep1.Print();
        else
            relatorio.Preview(this);
    }
    BitBtn1->setEnabled(true);
}

void TFormImpRap::Button1Click()
{
    if (!Logon)
        return;
    const QDate ate = Campos::LeData(MaskEdit2);
    if (!ate.isValid()) {
        Mensagens::Erro(MensagemDataInvalida(MaskEdit2), QString(), this);
        return;
    }
    if (const QString erro = AjustaRazao(Logon->Conecta, ate); !erro.isEmpty()) {
        Mensagens::Erro(erro, QString(), this);
        return;
    }
    Mensagens::Informa(QStringLiteral("  Final...  "), QString(), this);
}
