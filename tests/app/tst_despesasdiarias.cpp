// The expense form on a real X display, driven by the keyboard alone: it opens ready
// for "&Novo", and Enter carries an expense from "&Novo" to "Confirme" and back.
#include "Ambiente.h"
#include "Filho.h"
#include "Apoio.h"
#include "TelaVirtual.h"
#include "core/Formularios.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "sales/SessaoCaixa.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

TelaVirtual *tela = nullptr;

// A key as the window manager hands it to the window: it goes to the focused widget.
void tecla(QWidget *janela, Qt::Key k) { QTest::keyClick(janela->windowHandle(), k); }

void digita(QWidget *janela, const QString &texto)
{
    for (const QChar c : texto)
        QTest::keyClick(janela->windowHandle(), c.toLatin1());
}

} // namespace

class TestDespesasDiarias : public QObject {
    Q_OBJECT
private slots:
    void abre_no_novo_e_o_enter_leva_a_despesa_ate_o_confirme();
};

void TestDespesasDiarias::abre_no_novo_e_o_enter_leva_a_despesa_ate_o_confirme()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    TTabela tabela(amb.logon());
    Sessao.NumTerminal = 1;
    const int caixa = AbreCaixa(tabela, QDate::currentDate(), 0, "CAIXA").caixa;
    tabela.TabContCaixa.Close();
    tabela.TabContData.Close();

    std::unique_ptr<QDialog> f(Formularios::Cria(QStringLiteral("TFormDesp")));
    QVERIFY(f);
    Ativa(f.get());
    auto *novo = filho<QPushButton>(f.get(), "BitBtn1");
    auto *confirme = filho<QPushButton>(f.get(), "BitBtn3");
    auto *historico = filho<QLineEdit>(f.get(), "DBEdit1");
    auto *valor = filho<QLineEdit>(f.get(), "DBEdit2");
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(novo), EsperaMaxima);
    QVERIFY(!historico->isEnabled());

    for (const QString &texto : {QStringLiteral("CAFE"), QStringLiteral("PAO")}) {
        tecla(f.get(), Qt::Key_Return);   // "&Novo"
        QTRY_VERIFY_WITH_TIMEOUT(historico->hasFocus(), EsperaMaxima);
        QVERIFY(valor->isEnabled());
        digita(f.get(), texto.toLower());
        tecla(f.get(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(valor->hasFocus(), EsperaMaxima);
        digita(f.get(), QStringLiteral("12.5"));
        tecla(f.get(), Qt::Key_Return);   // posts, on to "Confirme"
        QTRY_VERIFY_WITH_TIMEOUT(confirme->hasFocus(), EsperaMaxima);
        tecla(f.get(), Qt::Key_Return);   // "Confirme", back to "&Novo"
        QTRY_VERIFY_WITH_TIMEOUT(novo->hasFocus(), EsperaMaxima);
        QVERIFY(!historico->isEnabled());
    }
    QCOMPARE(Consulta(QStringLiteral("SELECT COUNT(*) FROM DESPKESA WHERE VALOR = 12.5 AND CAIXA = %1 "
                                     "AND HISTORICO IN ('CAFE', 'PAO')").arg(caixa))
                 .toInt(),
             2);
    f->done(0);
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestDespesasDiarias>(tela, argc, argv); }
#include "tst_despesasdiarias.moc"
