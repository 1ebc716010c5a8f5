#include "Ambiente.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formulario.h"
#include "platform/Teclas.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

// The register a form opens with F3.
class TFormCadastro : public Formulario {
    Q_OBJECT
public:
    explicit TFormCadastro(QWidget *pai) : Formulario(pai)
    {
        Edit1 = new QLineEdit(this);
        (new QVBoxLayout(this))->addWidget(Edit1);
    }
    QLineEdit *Edit1;
};

namespace {

// A form with two fields and a button, and optionally a function-key handler.
class FormTeste : public Formulario {
public:
    explicit FormTeste(QWidget *pai = nullptr, bool comTeclas = false) : Formulario(pai)
    {
        auto *l = new QVBoxLayout(this);
        Edit1 = new QLineEdit(this);
        Edit2 = new QLineEdit(this);
        BitBtn1 = new QPushButton(QStringLiteral("&Confirma"), this);
        l->addWidget(Edit1);
        l->addWidget(Edit2);
        l->addWidget(BitBtn1);
        connect(BitBtn1, &QPushButton::clicked, this, [this] { ++cliques; });
        if (comTeclas)
            InstalaTeclas([this](QKeyEvent *k) {
                if (k->key() == Qt::Key_F8)
                    ++f8;
                if (k->key() == Qt::Key_F3) {   // opens a register, as F3 on the sale screen
                    ++f3;
                    TFormCadastro cadastro(this);
                    cadastro.exec();
                }
                return false;
            });
    }
    void reinstala() { InstalaTeclas(); }
    void defineBotaoPadrao() { BotaoPadrao(BitBtn1); }
    bool fechavel = true;
    bool PodeFechar() override { return fechavel; }

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *BitBtn1;
    int f8 = 0;
    int f3 = 0;
    int cliques = 0;
};

bool ativa(QWidget *w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w, EsperaMaxima);
}

}

class TestConvencoes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tecla_do_formulario_age_so_com_ele_ativo();
    void fechar_o_formulario_devolve_o_manipulador_anterior();
    void f2_da_janela_principal_vale_sobre_formulario_sem_manipulador();
    void tecla_real_chega_uma_vez_ao_manipulador();
    void enter_passa_ao_proximo_campo_sem_apertar_botao();
    void enter_aperta_so_o_botao_padrao_declarado();
    void ponto_digitado_vira_virgula();
    void caixa_de_fechar_obedece_a_regra_do_formulario();
    void esc_nao_fecha_o_formulario();
    void saida_do_campo_roda_so_dentro_do_mesmo_formulario();
    void campo_focado_pelo_programa_vem_com_o_texto_selecionado_data();
    void campo_focado_pelo_programa_vem_com_o_texto_selecionado();
    void foco_que_o_botao_desligado_passa_adiante_nao_entra_no_campo_data();
    void foco_que_o_botao_desligado_passa_adiante_nao_entra_no_campo();

private:
    int m_f2 = 0;
    std::unique_ptr<ManipuladorTeclas> m_principal;
};

void TestConvencoes::init()
{
    // The main window's handler: F2 wherever the key is pressed.
    m_f2 = 0;
    m_principal = std::make_unique<ManipuladorTeclas>(nullptr, [this](QKeyEvent *k) {
        if (k->key() == Qt::Key_F2)
            ++m_f2;
        return false;
    }, true);
    m_principal->Instala();
}

void TestConvencoes::cleanup()
{
    m_principal.reset();
    Teclas::Define({});
}

void TestConvencoes::tecla_do_formulario_age_so_com_ele_ativo()
{
    FormTeste a(nullptr, true);
    QVERIFY(ativa(&a));
    Tecla(a.Edit1, Qt::Key_F8);
    QCOMPARE(a.f8, 1);
    QCOMPARE(a.Edit1->text(), QString());           // the key still reached the field

    // A dialog opened by the form: its keys do not reach the form behind.
    FormTeste b(&a);
    QVERIFY(ativa(&b));
    Tecla(b.Edit1, Qt::Key_F8);
    Tecla(&b, Qt::Key_F8);
    QCOMPARE(a.f8, 1);
    Tecla(b.Edit1, Qt::Key_F2);
    QCOMPARE(m_f2, 0);                              // replaced by the form's handler
    b.close();

    QVERIFY(ativa(&a));
    Tecla(a.Edit2, Qt::Key_F8);
    QCOMPARE(a.f8, 2);

    // The register opened modally by the form's F3: F8 and F3 typed in it stay there.
    AoAbrir("TFormCadastro", [](QWidget *w) {
        auto *cadastro = static_cast<TFormCadastro *>(w);
        Tecla(cadastro->Edit1, Qt::Key_F8);
        Tecla(cadastro->Edit1, Qt::Key_F3);
        cadastro->accept();
    });
    a.Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.Edit1);
    QTest::keyClick(a.windowHandle(), Qt::Key_F3);  // a real key: window, then field
    QCOMPARE(a.f3, 1);
    QCOMPARE(a.f8, 2);
}

void TestConvencoes::fechar_o_formulario_devolve_o_manipulador_anterior()
{
    {
        FormTeste a(nullptr, true);
        QVERIFY(ativa(&a));
        // A form it opens installs its own and puts the form's back when it closes.
        FormTeste b(&a, true);
        QVERIFY(ativa(&b));
        Tecla(b.Edit1, Qt::Key_F8);
        QCOMPARE(b.f8, 1);
        b.accept();
        QVERIFY(ativa(&a));
        Tecla(a.Edit1, Qt::Key_F8);
        QCOMPARE(a.f8, 1);
        QCOMPARE(b.f8, 1);
        // Installed again (as after a sub-form that installs its own): the saved one stays.
        a.reinstala();
        a.reject();
    }
    FormTeste c;
    QVERIFY(ativa(&c));
    Tecla(c.Edit1, Qt::Key_F2);
    QCOMPARE(m_f2, 1);
}

void TestConvencoes::f2_da_janela_principal_vale_sobre_formulario_sem_manipulador()
{
    FormTeste semTeclas;
    QVERIFY(ativa(&semTeclas));
    Tecla(semTeclas.Edit1, Qt::Key_F2);
    QCOMPARE(m_f2, 1);
    semTeclas.close();
    // Opened modally, as the forms are.
    AoAbrir("Formulario", [this](QWidget *w) {
        auto *f = static_cast<FormTeste *>(w);
        Tecla(f->Edit2, Qt::Key_F2);
        f->accept();
    });
    FormTeste modal;
    modal.exec();
    QCOMPARE(m_f2, 2);
}

void TestConvencoes::tecla_real_chega_uma_vez_ao_manipulador()
{
    FormTeste a(nullptr, true);
    QVERIFY(ativa(&a));
    a.Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), a.Edit1);
    QTest::keyClick(a.windowHandle(), Qt::Key_F8);
    QTest::keyClick(a.windowHandle(), Qt::Key_F8);
    QCOMPARE(a.f8, 2);
    QTest::keyClick(a.windowHandle(), 'a');
    QTest::keyClick(a.windowHandle(), 'b');
    QCOMPARE(a.Edit1->text(), QString("ab"));
}

void TestConvencoes::enter_passa_ao_proximo_campo_sem_apertar_botao()
{
    FormTeste f;
    Convencoes::EnterAvanca(f.Edit1);
    Convencoes::EnterAvanca(f.Edit2, f.BitBtn1);
    QVERIFY(ativa(&f));
    f.Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.Edit2);
    Tecla(f.Edit2, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
    QCOMPARE(f.cliques, 0);
    Tecla(f.BitBtn1, Qt::Key_Return);               // a focused button takes Enter
    QCOMPARE(f.cliques, 1);
    QVERIFY(f.isVisible());
}

void TestConvencoes::enter_aperta_so_o_botao_padrao_declarado()
{
    FormTeste f;
    QVERIFY(ativa(&f));
    f.Edit1->setFocus();
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(f.cliques, 0);                         // the first button is not the default
    f.defineBotaoPadrao();
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(f.cliques, 1);
}

void TestConvencoes::ponto_digitado_vira_virgula()
{
    FormTeste f;
    Convencoes::VirgulaDecimal(f.Edit1);
    QVERIFY(ativa(&f));
    Digita(f.Edit1, "12.5");
    QCOMPARE(f.Edit1->text(), QString("12,5"));
    Digita(f.Edit2, "12.5");
    QCOMPARE(f.Edit2->text(), QString("12.5"));     // only where the form asks for it
    f.Edit1->setMaxLength(4);
    Digita(f.Edit1, ".");
    QCOMPARE(f.Edit1->text(), QString("12,5"));
}

void TestConvencoes::caixa_de_fechar_obedece_a_regra_do_formulario()
{
    FormTeste f;
    f.fechavel = false;
    QVERIFY(ativa(&f));
    FechaPelaJanela(&f);
    QVERIFY(f.isVisible());
    f.fechavel = true;
    FechaPelaJanela(&f);
    QVERIFY(!f.isVisible());

    // The form's own commands close it whatever the rule.
    FormTeste g;
    g.fechavel = false;
    QVERIFY(ativa(&g));
    g.accept();
    QVERIFY(!g.isVisible());
}

void TestConvencoes::esc_nao_fecha_o_formulario()
{
    FormTeste f;
    QVERIFY(ativa(&f));
    Tecla(f.Edit1, Qt::Key_Escape);
    QVERIFY(f.isVisible());
}

void TestConvencoes::saida_do_campo_roda_so_dentro_do_mesmo_formulario()
{
    FormTeste f;
    int saidas = 0;
    Convencoes::AoSair(f.Edit1, [&] { ++saidas; });
    Convencoes::EnterAvanca(f.Edit1);
    QVERIFY(ativa(&f));
    f.Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
    Tecla(f.Edit1, Qt::Key_Return);
    QCOMPARE(saidas, 1);

    f.Edit1->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
    // A dialog takes the focus and gives it back: no exit.
    {
        FormTeste caixa(&f);
        QVERIFY(ativa(&caixa));
        caixa.Edit1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), caixa.Edit1);
        caixa.close();
    }
    QVERIFY(ativa(&f));
    QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
    QCOMPARE(saidas, 1);

    f.BitBtn1->setFocus();
    QCOMPARE(saidas, 2);
}

void TestConvencoes::campo_focado_pelo_programa_vem_com_o_texto_selecionado_data()
{
    QTest::addColumn<int>("razao");
    QTest::addColumn<bool>("preencheDepois");
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("resultado");
    QTest::newRow("foco do programa") << int(Qt::OtherFocusReason) << false << "1" << "3";
    QTest::newRow("tab") << int(Qt::TabFocusReason) << false << "1" << "3";
    QTest::newRow("texto posto logo depois do foco") << int(Qt::TabFocusReason) << true << "7" << "3";
    QTest::newRow("campo vazio no foco, texto posto depois") << int(Qt::TabFocusReason) << true << "" << "3";
    QTest::newRow("clique do mouse deixa o cursor") << int(Qt::MouseFocusReason) << false << "1" << "13";
}

// A quantity field holding "1": the cashier types 3 and gets 3, not 13.
void TestConvencoes::campo_focado_pelo_programa_vem_com_o_texto_selecionado()
{
    QFETCH(int, razao);
    QFETCH(bool, preencheDepois);
    QFETCH(QString, antes);
    QFETCH(QString, resultado);
    FormTeste f;
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f, EsperaMaxima));
    f.Edit1->setFocus();
    f.Edit2->setText(antes);
    f.Edit2->setFocus(Qt::FocusReason(razao));
    QVERIFY(f.Edit2->hasFocus());
    if (preencheDepois)
        f.Edit2->setText("1");   // the program fills the field it just moved to
    if (razao != Qt::MouseFocusReason)
        QCOMPARE(f.Edit2->selectedText(), QString("1"));
    QTest::keyClicks(f.Edit2, "3");
    QCOMPARE(f.Edit2->text(), resultado);
    // Once typed, the program's later texts are the operator's field again.
    QTest::keyClicks(f.Edit2, "4");
    QCOMPARE(f.Edit2->text(), resultado + "4");
}

void TestConvencoes::foco_que_o_botao_desligado_passa_adiante_nao_entra_no_campo_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<int>("entradas");
    QTest::newRow("botao clicado e desligado") << "desliga" << 0;
    QTest::newRow("botao clicado e escondido") << "esconde" << 0;
    QTest::newRow("Tab do operador") << "tab" << 1;
    QTest::newRow("programa poe o foco no campo") << "programa" << 1;
}

// The button a click just focused is disabled (or hidden) by its own handler: the
// toolkit hands the focus to the next field, which is not entered by that.
void TestConvencoes::foco_que_o_botao_desligado_passa_adiante_nao_entra_no_campo()
{
    QFETCH(QString, como);
    QFETCH(int, entradas);
    FormTeste f;
    int entrou = 0;
    Campos::AoEntrar(f.Edit1, [&] { ++entrou; });
    QObject::connect(f.BitBtn1, &QPushButton::clicked, &f, [&] {
        if (como == "desliga")
            f.BitBtn1->setEnabled(false);
        else if (como == "esconde")
            f.BitBtn1->hide();
    });
    QVERIFY(ativa(&f));
    f.Edit2->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), f.Edit2);
    Clica(f.BitBtn1);
    QCOMPARE(entrou, 0);
    if (como == "tab") {
        QCOMPARE(QApplication::focusWidget(), f.BitBtn1);
        Tecla(f.BitBtn1, Qt::Key_Tab);
    } else if (como == "programa") {
        f.Edit1->setFocus();
    }
    QTRY_COMPARE(QApplication::focusWidget(), f.Edit1);
    QCOMPARE(entrou, entradas);
}

QTEST_MAIN(TestConvencoes)
#include "tst_convencoes.moc"
