/*
 * Checks the registry that builds dialogs by class name. Registra<T> registers a form under its
 * own class name, and Executa builds it, passes values in before it is shown and copies back what
 * it returns. A dialog that is not a Formulario gets no values and gives none back, and an unknown
 * name returns -1 with the output map cleared.
 */
#include "core/Formularios.h"
#include "platform/Formulario.h"

#include <QTimer>
#include <QtTest>

// A form that notes what it received before it showed and hands back the double of "n".
class TFormDobro : public Formulario {
    Q_OBJECT
public:
    explicit TFormDobro(QWidget *pai = nullptr) : Formulario(pai) {}
    void Recebe(const QVariantMap &valores) override
    {
        recebido = valores;
        mostradoAoReceber = isVisible();
    }
    // Static because Executa creates and destroys the form; the test reads the values afterwards.
    // mostradoAoReceber starts true, so only a call to Recebe while the form is hidden turns it
    // false.
    static inline QVariantMap recebido;
    static inline bool mostradoAoReceber = true;

protected:
    void showEvent(QShowEvent *e) override
    {
        Formulario::showEvent(e);
        // The zero-delay timer waits until the form is shown, then returns twice "n" and accepts:
        // n 21 gives dobro 42.
        QTimer::singleShot(0, this, [this] {
            Devolve(QStringLiteral("dobro"), recebido.value(QStringLiteral("n")).toInt() * 2);
            accept();
        });
    }
};

class TestFormularios : public QObject {
    Q_OBJECT
private slots:
    void registro_toma_o_nome_da_propria_classe();
    void formulario_recebe_os_valores_antes_de_abrir_e_devolve_os_seus();
    void formulario_que_nao_e_do_programa_nao_recebe_nem_devolve();
    void classe_nao_registrada_nao_abre();
};

void TestFormularios::registro_toma_o_nome_da_propria_classe()
{
    QVERIFY(!Formularios::Registrado("TFormDobro"));
    Formularios::Registra<TFormDobro>();
    QVERIFY(Formularios::Registrado("TFormDobro"));
}

void TestFormularios::formulario_recebe_os_valores_antes_de_abrir_e_devolve_os_seus()
{
    Formularios::Registra<TFormDobro>();
    QVariantMap volta{{"velho", 1}};
    const int r = Formularios::Executa("TFormDobro", nullptr, {{"n", 21}, {"nome", "ANA"}}, &volta);
    QCOMPARE(r, int(QDialog::Accepted));
    QVERIFY(!TFormDobro::mostradoAoReceber);
    QCOMPARE(TFormDobro::recebido.value("n").toInt(), 21);
    QCOMPARE(TFormDobro::recebido.value("nome").toString(), QString("ANA"));
    // The old "velho" key is gone, so the returned values replace the map rather than being merged
    // into it.
    QCOMPARE(volta, (QVariantMap{{"dobro", 42}}));
}

void TestFormularios::formulario_que_nao_e_do_programa_nao_recebe_nem_devolve()
{
    Formularios::Registra("QDialogSimples", [](QWidget *pai) -> QDialog * {
        auto *d = new QDialog(pai);
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    QVariantMap volta{{"velho", 1}};
    QCOMPARE(Formularios::Executa("QDialogSimples", nullptr, {{"n", 1}}, &volta), int(QDialog::Accepted));
    // Even a dialog that was accepted leaves the output map empty when it is not a Formulario.
    QVERIFY(volta.isEmpty());
}

void TestFormularios::classe_nao_registrada_nao_abre()
{
    QVariantMap volta{{"velho", 1}};
    QCOMPARE(Formularios::Executa("TFormQueNaoExiste", nullptr, {{"n", 1}}, &volta), -1);
    QVERIFY(volta.isEmpty());
}

QTEST_MAIN(TestFormularios)
#include "tst_formularios.moc"
