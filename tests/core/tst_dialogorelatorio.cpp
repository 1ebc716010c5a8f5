// The pieces a report dialog is made of: the guard that gives a shared dataset back,
// the company block of the page header, and the dialog base with its options, period
// and print/return pair.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/CabecalhoEmpresa.h"
#include "core/DialogoRelatorio.h"
#include "core/GuardaDataSet.h"
#include "core/Login.h"
#include "core/UnitTabela.h"
#include "platform/Relatorio.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {

// A report dialog as the forms make one; Imprime notes the period it read.
class DialogoDeTeste : public DialogoRelatorio {
public:
    // The title comes from the first argument; Opcoes builds the radio group "RadioGroup1" with
    // two choices starting at index 1, Periodo adds the start and end date fields, and Botoes
    // names the print and return buttons.
    DialogoDeTeste() : DialogoRelatorio(QStringLiteral("Relacao de Teste"), QStringLiteral("Listagem de Teste"))
    {
        ordem = Opcoes("RadioGroup1", QStringLiteral("| Ordem do Relatorio"),
                       {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")}, 1);
        periodo = Periodo(QStringLiteral("Periodo"));
        Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn1", QStringLiteral("&Retornar"));
    }
    OpcoesRelatorio ordem;
    PeriodoRelatorio periodo;
    QList<QPair<QDate, QDate>> impressos;

protected:
    // Runs when print is pressed; a period that LePeriodo rejects records nothing, so impressos
    // holds only the periods that were read as valid.
    void Imprime() override
    {
        QDate de, ate;
        if (LePeriodo(periodo, de, ate))
            impressos << qMakePair(de, ate);
    }
};

// Two of the three suppliers are in SANTOS; ordered by NOME and filtered on that city the rows are
// MEIO then ZETA, so one Next lands on ZETA.
void forneceTres()
{
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (1, 'ZETA', 'SANTOS')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (2, 'ALFA', 'ITU')");
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (3, 'MEIO', 'SANTOS')");
}

}

class TestDialogoRelatorio : public QObject {
    Q_OBJECT
private slots:
    void guarda_devolve_ordem_filtro_linha_e_estado_data();
    void guarda_devolve_ordem_filtro_linha_e_estado();
    void guarda_fecha_quando_a_regra_do_formulario_pede();
    void guarda_sem_conjunto_nao_faz_nada();
    void cabecalho_da_empresa_traz_os_dados_do_cadastro();
    void periodo_invalido_avisa_e_nao_imprime_data();
    void periodo_invalido_avisa_e_nao_imprime();
    void enter_anda_do_periodo_ao_imprimir_e_retornar_fecha();
    void enter_no_foco_de_abertura_aperta_imprimir_que_e_o_padrao();
};

void TestDialogoRelatorio::guarda_devolve_ordem_filtro_linha_e_estado_data()
{
    QTest::addColumn<bool>("aberto");
    QTest::newRow("aberto, filtrado, na segunda linha") << true;
    QTest::newRow("fechado") << false;
}

void TestDialogoRelatorio::guarda_devolve_ordem_filtro_linha_e_estado()
{
    // With aberto false the dataset is closed when guarded, and it must stay closed even though
    // the form opens it inside the guarded block.
    QFETCH(bool, aberto);
    Ambiente amb;
    forneceTres();
    TTabela tabela(amb.logon());
    TDataSet &f = tabela.TabForne;
    TFilter deSantos;
    deSantos.Add(QStringLiteral("CIDADE"), TFilterOp::Equal, QStringLiteral("SANTOS"));
    f.SetIndexFieldNames(QStringLiteral("NOME"));
    QVERIFY(f.SetFilter(deSantos));
    QVERIFY(f.SetFiltered(true));
    if (aberto) {
        QVERIFY(f.Open());
        QVERIFY(f.Next());
        QCOMPARE(f.FieldByName("NOME").AsString(), QString("ZETA"));
    }
    {
        // The guard's scope ends at the closing brace, and its restore happens there.
        GuardaDataSet g(f);
        // The form reorders, drops the filter, moves, writes a row.
        f.SetFiltered(false);
        f.SetFilter(TFilter());
        f.SetIndexFieldNames(QStringLiteral("CODIGO"));
        QVERIFY(f.Open());
        QVERIFY(f.Last());
        Executa("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE) VALUES (4, 'BETA', 'SANTOS')");
    }
    // Order, filter and open state come back as they were. After BETA is added there are three
    // SANTOS rows, BETA, MEIO, ZETA; the second row is now MEIO, yet the cursor is back on ZETA,
    // so the same record is found again rather than the same position.
    QCOMPARE(f.Active(), aberto);
    QCOMPARE(f.IndexFieldNames(), QString("NOME"));
    QVERIFY(f.Filtered());
    QCOMPARE(f.Filter().Condicoes().size(), 1);
    if (aberto) {
        QCOMPARE(f.FieldByName("NOME").AsString(), QString("ZETA"));
        QCOMPARE(f.RecordCount(), 3);   // read afresh: the new supplier of SANTOS shows
    }
}

void TestDialogoRelatorio::guarda_fecha_quando_a_regra_do_formulario_pede()
{
    Ambiente amb;
    forneceTres();
    TTabela tabela(amb.logon());
    TDataSet &f = tabela.TabForne;
    TFilter um;
    um.Add(QStringLiteral("CODIGO"), TFilterOp::Equal, 1);
    QVERIFY(f.SetFilter(um));
    QVERIFY(f.SetFiltered(true));
    QVERIFY(f.Open());
    GuardaDataSet g(f);
    // Fecha and SemFiltro ask the restore to leave the dataset closed and unfiltered; the order,
    // changed to NOME after the guard was made, still returns to CODIGO.
    g.Fecha();
    g.SemFiltro();
    f.SetIndexFieldNames(QStringLiteral("NOME"));
    QVERIFY(g.Restaura());
    QVERIFY(!f.Active());
    QVERIFY(!f.Filtered());
    QVERIFY(f.Filter().IsEmpty());
    QCOMPARE(f.IndexFieldNames(), QString("CODIGO"));
    // Called again (the form closed twice), the same state.
    QVERIFY(f.Open());
    QVERIFY(g.Restaura());
    QVERIFY(!f.Active());
}

void TestDialogoRelatorio::guarda_sem_conjunto_nao_faz_nada()
{
    Ambiente amb;
    // A guard made on null restores nothing and still reports success.
    GuardaDataSet vazio(nullptr);
    QVERIFY(vazio.Restaura());
    auto tabela = std::make_unique<TTabela>(amb.logon());
    GuardaDataSet g(tabela->TabForne);
    // The table and its datasets are destroyed while the guard lives on; Restaura must still
    // return true afterwards.
    tabela.reset();   // the datasets go before the guard
    QVERIFY(g.Restaura());
}

void TestDialogoRelatorio::cabecalho_da_empresa_traz_os_dados_do_cadastro()
{
    Ambiente amb;
    // The company name is stored with padding spaces, to show which source trims it.
    Executa("UPDATE EMPRESA SET EMPRESA = ' LOJA MODELO ', ENDERECO = 'RUA A, 10', CIDADE = 'CAMPINAS', "
            "ESTADO = 'SP', CNPJ = '11.222.333/0001-81'");
    TTabela tabela(amb.logon());
    for (bool doBanco : {true, false}) {
        Relatorio r;
        r.fonte = QFont(QStringLiteral("Arial"), 9);
        Banda *b = r.adicionaBanda(TipoBanda::CabecalhoPagina, 80);
        CabecalhoEmpresa::Posicoes p;
        p.xValor = 70;
        // With xRotuloEstado at -1 no state label is drawn, so the line reads "CIDADE CAMPINAS
        // SP"; at 350 the label "ESTADO" appears before the state.
        p.xRotuloEstado = doBanco ? -1 : 350;
        p.xEstado = 420;
        CabecalhoEmpresa c(b, p);
        c.Preenche(doBanco ? TextosEmpresa::DoBanco(amb.logon()->Conecta) : TextosEmpresa::DaTabela(tabela.TabEmpresa));
        // simplified collapses the spaces between the positioned texts, so the checks compare only
        // the words of the first page's lines.
        const QStringList l = r.Prepara().linhasTexto(0);
        QCOMPARE(l.value(0).simplified(), QString("EMPRESA LOJA MODELO"));
        QCOMPARE(l.value(1).simplified(), QString("ENDEREÇO RUA A, 10"));
        QCOMPARE(l.value(2).simplified(), doBanco ? QString("CIDADE CAMPINAS SP") : QString("CIDADE CAMPINAS ESTADO SP"));
        QCOMPARE(l.value(3).simplified(), QString("CNPJ 11.222.333/0001-81"));
        // The source differs: DoBanco gives the name without the padding, DaTabela keeps the
        // stored spaces.
        QCOMPARE(c.empresa->texto, doBanco ? QString("LOJA MODELO") : QString(" LOJA MODELO "));
    }
}

void TestDialogoRelatorio::periodo_invalido_avisa_e_nao_imprime_data()
{
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("mensagem");
    // The fields take ddmmyy digits into a mask; an empty start shows the mask "  /  /  " in the
    // message, and 31/04 fails because April has 30 days.
    QTest::newRow("inicio vazio") << "" << "310526" << "'  /  /  ' não é uma data válida";
    QTest::newRow("dia 31 de abril") << "010426" << "310426" << "'31/04/26' não é uma data válida";
    // The valid row 010426 to 300426 must be read as 1 April 2026 to 30 April 2026.
    QTest::newRow("periodo lido") << "010426" << "300426" << "";
}

void TestDialogoRelatorio::periodo_invalido_avisa_e_nao_imprime()
{
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, mensagem);
    Ambiente amb(false);
    DialogoDeTeste d;
    Ativa(&d);
    QCOMPARE(d.windowTitle(), QString("Relacao de Teste"));
    QCOMPARE(d.ordem.Indice(), 1);
    QCOMPARE(d.ordem.grupo->objectName(), QString("RadioGroup1"));
    // The cursor goes to position 0 so Digita fills each mask from its first digit.
    d.periodo.inicio->setFocus();
    d.periodo.inicio->setCursorPosition(0);
    Digita(d.periodo.inicio, inicio);
    d.periodo.fim->setCursorPosition(0);
    Digita(d.periodo.fim, fim);
    Clica(d.BotaoImprime());
    if (mensagem.isEmpty()) {
        QCOMPARE(amb.textos(), QStringList());
        QCOMPARE(d.impressos.size(), 1);
        QCOMPARE(d.impressos[0].first, QDate(2026, 4, 1));
        QCOMPARE(d.impressos[0].second, QDate(2026, 4, 30));
    } else {
        QCOMPARE(amb.textos(), QStringList{mensagem});
        QVERIFY(d.impressos.isEmpty());
    }
    // The dialog stays open after printing, whether the period was valid or not.
    QVERIFY(d.isVisible());
}

void TestDialogoRelatorio::enter_anda_do_periodo_ao_imprimir_e_retornar_fecha()
{
    Ambiente amb(false);
    DialogoDeTeste d;
    Ativa(&d);
    d.periodo.inicio->setFocus();
    // Enter moves focus from the start date to the end date and then to the print button; Retornar
    // then closes the dialog as Rejected.
    Tecla(d.periodo.inicio, Qt::Key_Return);
    QVERIFY(d.periodo.fim->hasFocus());
    Tecla(d.periodo.fim, Qt::Key_Return);
    QVERIFY(d.BotaoImprime()->hasFocus());
    QCOMPARE(d.BotaoImprime()->objectName(), QString("BitBtn2"));
    QCOMPARE(d.BotaoRetorna()->text(), QString("&Retornar"));
    Clica(d.BotaoRetorna());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

// The opening focus is the order choice: it shows its focus mark as after a Tab, only
// "Imprimir" is drawn as the default, and Enter there presses it.
void TestDialogoRelatorio::enter_no_foco_de_abertura_aperta_imprimir_que_e_o_padrao()
{
    Ambiente amb(false);
    DialogoDeTeste d;
    Ativa(&d);
    QWidget *abertura = QApplication::focusWidget();
    QVERIFY(qobject_cast<QRadioButton *>(abertura));
    // Only the print button may be the default, both at opening and after focus has moved away and
    // back.
    for (QPushButton *b : d.findChildren<QPushButton *>())
        QCOMPARE(b->isDefault(), b == d.BotaoImprime());
    const QImage comFoco = abertura->grab().toImage();
    Tecla(abertura, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != abertura);
    const QImage semFoco = abertura->grab().toImage();
    Tecla(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), abertura);
    // The radio button must look different with and without focus, and after Backtab it must look
    // exactly as it did at opening.
    QVERIFY2(comFoco != semFoco, "o foco de abertura não mostra a marca");
    QCOMPARE(comFoco, abertura->grab().toImage());
    for (QPushButton *b : d.findChildren<QPushButton *>())
        QCOMPARE(b->isDefault(), b == d.BotaoImprime());
    // Enter on the radio button presses the default print button; with an empty period this gives
    // the invalid date message and the dialog stays open.
    Tecla(abertura, Qt::Key_Return);
    QCOMPARE(amb.textos(), QStringList{"'  /  /  ' não é uma data válida"});
    QVERIFY(d.isVisible());
}

QTEST_MAIN(TestDialogoRelatorio)
#include "tst_dialogorelatorio.moc"
