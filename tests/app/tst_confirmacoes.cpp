// The Yes/No questions that delete or create something, or print a receipt, preselect
// "Não": Enter alone never deletes. Each box is asked by its own form.
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitManSen.h"
#include "core/UnitTabela.h"
#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace {

// One value per question under test; the data rows store it as an int, and the test casts it back
// for pergunta.
enum Caso { Usuario, Produto, Grupo, Fornecedor, FornecedorNovo, Forma, ClienteNovo, Cliente, DuplicataNova,
            ReciboBaixa, ReciboLote, Funcionario };

// Selects everything first so the typed text replaces what the field held.
void redigita(QLineEdit *e, const QString &texto)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
}

// Set as the clock's date by the first test; the batch receipt case types 20/03/26 to match it.
const QDate hoje(2026, 3, 20);

// Inserts one receivable title for customer codigo, with an ID taken from the RECARQ generator.
// Its fixed due date of 2026-03-10 falls before hoje.
void titulo(const QString &dup, double valor, int codigo)
{
    QSqlQuery q(Logon->Conecta);
    q.prepare("INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR, TERMINAL, CAIXA, NFISCAL) "
              "VALUES (GEN_ID(RECARQ,1), ?, ?, 'MARIA DA SILVA', '2026-02-18', '2026-03-10', ?, 3, 5, 501)");
    q.addBindValue(dup);
    q.addBindValue(codigo);
    q.addBindValue(valor);
    QVERIFY(q.exec());
}

// Opens the form where the question is asked and brings the question up.
void pergunta(Ambiente &amb, Caso caso)
{
    switch (caso) {
    case Usuario: {
        // ANA is chosen in ComboBox1 and loaded with Enter before BitBtn2 brings the delete
        // question.
        CriaUsuario("ANA", "1", "N", 0);
        TFormManSen f;
        Ativa(&f);
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText("ANA"));
        f.ComboBox1->setFocus();
        QTest::keyClick(f.ComboBox1, Qt::Key_Return);
        f.BitBtn2->click();
        return;
    }
    case Produto: {
        Executa("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES ('000002', 'SEGUNDO')");
        auto f = Abre("TFormProd");
        // SpeedButton3 brings the delete question in this case and in the group, supplier and
        // employee cases.
        Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        return;
    }
    case Grupo: {
        Executa("INSERT INTO TIPOS (CODIGO, NOME) VALUES (12, 'FERRAMENTAS')");
        auto f = Abre("TFormTipos");
        Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        return;
    }
    case Fornecedor: {
        Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ATACADO SUL')");
        auto f = Abre("TFormForne");
        Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        return;
    }
    // SpeedButton1 starts a new record, and Enter in Edit1 then brings the question about an
    // unregistered supplier.
    case FornecedorNovo: {
        auto f = Abre("TFormForne");
        Clica(filho<QPushButton>(f.get(), "SpeedButton1"));
        Tecla(filho<QLineEdit>(f.get(), "Edit1"), Qt::Key_Return);
        return;
    }
    case Forma: {
        auto f = Abre("TFormFPaga");
        Clica(filho<QPushButton>(f.get(), "BitBtn3"));
        return;
    }
    case ClienteNovo: {
        auto f = Abre("TFormCliente");
        QTest::mouseClick(BotaoComTexto(f.get(), "C&adastrar Cliente"), Qt::LeftButton);
        // Enter goes to whichever widget holds focus after the register button was clicked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return;
    }
    case Cliente: {
        auto f = Abre("TFormCliente");
        Clica(BotaoComTexto(f.get(), "&Excluir Cliente"));
        return;
    }
    // No title carries this number, so the form asks whether to register it.
    case DuplicataNova: {
        auto f = Abre("TFormCadDup");
        QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
        numero->setFocus();
        Digita(numero, "01.000000099", true);
        return;
    }
    // The title row is written first so the number is found. F6 and F7 are each pressed on
    // whatever has focus at that moment, and the checks stop the test if focus was lost.
    case ReciboBaixa: {
        titulo("01.000000001", 200, 7);
        auto f = Abre("TFormCadDup");
        QLineEdit *numero = filho<QLineEdit>(f.get(), "Edit1");
        numero->setFocus();
        Digita(numero, "01.000000001", true);
        QVERIFY(QApplication::focusWidget());
        Tecla(QApplication::focusWidget(), Qt::Key_F6);
        QVERIFY(QApplication::focusWidget());
        Tecla(QApplication::focusWidget(), Qt::Key_F7);
        return;
    }
    // Customer 9 has one title of 0.10. Once the grid shows it, its third column is clicked and
    // double-clicked. The payment date is typed as hoje and the full 0.10 as the value before
    // confirming with Sim.
    case ReciboLote: {
        titulo("L1", 0.10, 9);
        auto f = Abre("TFormCR");
        QLineEdit *codigo = filho<QLineEdit>(f.get(), "Edit1");
        redigita(codigo, "9");
        QTest::keyClick(codigo, Qt::Key_Return);
        QTableView *grade = filho<QTableView>(f.get(), "DBGrid1");
        QTRY_COMPARE(grade->model()->rowCount(), 1);
        const QPoint p = grade->visualRect(grade->model()->index(0, 2)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, p);
        redigita(filho<QLineEdit>(f.get(), "MaskEdit1"), "20/03/26");
        redigita(filho<QLineEdit>(f.get(), "Edit2"), "0.10");
        Clica(BotaoComTexto(f.get(), "&Confirmar Baixa"));
        Clica(BotaoComTexto(f.get(), "&Sim"));
        return;
    }
    case Funcionario: {
        auto f = Abre("TFormVendedor");
        Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
        return;
    }
    }
}

} // namespace

class TestConfirmacoes : public QObject {
    Q_OBJECT
private slots:
    void perguntas_de_excluir_cadastrar_e_recibo_preselecionam_nao_data();
    void perguntas_de_excluir_cadastrar_e_recibo_preselecionam_nao();
    void caixa_real_tem_o_botao_padrao_pedido_data();
    void caixa_real_tem_o_botao_padrao_pedido();
    void enter_na_pergunta_de_excluir_nao_exclui();
};

void TestConfirmacoes::perguntas_de_excluir_cadastrar_e_recibo_preselecionam_nao_data()
{
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("titulo");
    QTest::newRow("usuario") << int(Usuario) << "Excluir Usuario?" << "Confirma";
    QTest::newRow("produto e seu estoque") << int(Produto) << "Deseja Excluir Este Registro ?" << "Excluir";
    QTest::newRow("grupo") << int(Grupo) << "Deseja Excluir Este Registro ?" << "Excluir";
    QTest::newRow("fornecedor") << int(Fornecedor) << "Deseja Excluir Este Registro ?" << "Excluir";
    QTest::newRow("fornecedor nao cadastrado") << int(FornecedorNovo) << "Fornecedor Nao Cadastrado" << "Cadastra?";
    QTest::newRow("forma de pagamento") << int(Forma) << "Deseja Excluir Este Registro ?" << "Excluir";
    QTest::newRow("cliente novo") << int(ClienteNovo) << "Deseja cadastrar este Cliente ?" << "Cadastrar";
    QTest::newRow("cliente") << int(Cliente) << "Deseja Excluir Este Cliente ?" << "Excluir";
    QTest::newRow("duplicata nao localizada") << int(DuplicataNova) << "Dupolicata nao Localizada, Cadastra?" << "Aviso";
    QTest::newRow("recibo da baixa") << int(ReciboBaixa) << "Deseja Imprimir Recibo do pagamento?" << "Imprimir Recibo";
    QTest::newRow("recibo da baixa em lote") << int(ReciboLote) << "Deseja Imprimir Recibo do pagamento?" << "Imprimir Recibo";
    QTest::newRow("funcionario") << int(Funcionario) << "Deseja Excluir Este Registro ?" << "Excluir";
}

void TestConfirmacoes::perguntas_de_excluir_cadastrar_e_recibo_preselecionam_nao()
{
    QFETCH(int, caso);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    Ambiente amb;
    TTabela tab(amb.logon());
    amb.fixaData(hoje, QTime(14, 5, 9));
    // Operator and terminal are set before pergunta opens any form.
    Sessao.NomeOperador = "ANA";
    Sessao.NumTerminal = 2;
    Sessao.Terminal = "02";
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoFabricante("Juros.INI"), {"0,33"}));
    QSqlQuery l(amb.logon()->ConLocal);
    QVERIFY(l.exec("UPDATE CONTCAIXA SET CAIXA = 12"));
    pergunta(amb, Caso(caso));
    const Mensagens::Caixa *achada = nullptr;
    // Keeps the last confirmation box with exactly this text; other boxes in amb.caixas are
    // ignored.
    for (const Mensagens::Caixa &c : amb.caixas)
        if (c.tipo == Mensagens::Tipo::Confirmacao && c.texto == texto)
            achada = &c;
    QVERIFY2(achada, qPrintable(amb.textos().join(" | ")));
    QCOMPARE(achada->titulo, titulo);
    // padrao indexes botoes, and value() returns an empty string for an index out of range, so a
    // box without a default fails this comparison instead of crashing.
    QCOMPARE(achada->botoes.value(achada->padrao), QString("Não"));
}

void TestConfirmacoes::caixa_real_tem_o_botao_padrao_pedido_data()
{
    QTest::addColumn<int>("padrao");
    QTest::addColumn<QString>("botao");
    QTest::addColumn<bool>("resposta");
    // Each row pairs the requested default with the expected button text, ampersand included, and
    // the answer Enter should give.
    QTest::newRow("nao") << int(Mensagens::Padrao::Nao) << "&Não" << false;
    QTest::newRow("sim") << int(Mensagens::Padrao::Sim) << "&Sim" << true;
}

// The box itself, without a responder: its default button, and Enter pressing it.
void TestConfirmacoes::caixa_real_tem_o_botao_padrao_pedido()
{
    QFETCH(int, padrao);
    QFETCH(QString, botao);
    QFETCH(bool, resposta);
    QString padraoVisto;
    // Runs from the event loop while Confirma's box is waiting. QTRY_VERIFY waits for the box to
    // become the active modal widget, then the default button's text is recorded and Enter is
    // pressed. The box is rejected if Enter left it open, so Confirma still returns.
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box;
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
        padraoVisto = box->defaultButton() ? box->defaultButton()->text() : QString();
        QTest::keyClick(box, Qt::Key_Return);
        if (box && box->isVisible())
            box->reject();
    });
    const bool r = Mensagens::Confirma("Deseja Excluir Este Registro ?", "Excluir", nullptr, Mensagens::Padrao(padrao));
    QCOMPARE(padraoVisto, botao);
    QCOMPARE(r, resposta);
}

// A supplier is created, its deletion is asked through the real box, and only Enter is pressed:
// the row must remain.
void TestConfirmacoes::enter_na_pergunta_de_excluir_nao_exclui()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    Mensagens::DefineRespondedor({});   // the real box
    Executa("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (4, 'ATACADO SUL')");
    auto f = Abre("TFormForne");
    bool perguntou = false;
    // Same approach as the default-button test: find the modal box, check its text, press Enter,
    // and reject it if it stays open so the click on SpeedButton3 returns.
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box;
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
        perguntou = box->text() == "Deseja Excluir Este Registro ?";
        QTest::keyClick(box, Qt::Key_Return);
        if (box && box->isVisible())
            box->reject();
    });
    Clica(filho<QPushButton>(f.get(), "SpeedButton3"));
    QVERIFY(perguntou);
    QCOMPARE(Consulta("SELECT COUNT(*) FROM FORNECEDOR WHERE CODIGO = 4").toInt(), 1);
}

QTEST_MAIN(TestConfirmacoes)
#include "tst_confirmacoes.moc"
