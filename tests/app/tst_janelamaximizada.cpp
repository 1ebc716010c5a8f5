// The main window on a real X display under the window manager: it opens maximised,
// and covers the work area whenever it comes back, never as its natural strip.
#include "Ambiente.h"
#include "Apoio.h"
#include "TelaVirtual.h"
#include "app/UnitPrincipal.h"
#include "core/Programa.h"
#include "core/Sessao.h"
#include "core/UnSenha.h"
#include "core/UnitTabela.h"

#include <QLineEdit>
#include <QScreen>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

TelaVirtual *tela = nullptr;

// What happens to the window before it is looked at.
using Passo = std::function<void(TFormPrincipal &)>;

} // namespace

class TestJanelaMaximizada : public QObject {
    Q_OBJECT
private slots:
    void init();
    void janela_principal_cobre_a_area_de_trabalho_data();
    void janela_principal_cobre_a_area_de_trabalho();
};

void TestJanelaMaximizada::init()
{
    ReiniciaSessao();
    LoginValido = "N";
    LoginNome.clear();
    LoginMaster.clear();
    Programa::DefineSaida([](int) {});
}

void TestJanelaMaximizada::janela_principal_cobre_a_area_de_trabalho_data()
{
    QTest::addColumn<Passo>("passo");
    QTest::addColumn<bool>("maximizada");
    QTest::newRow("ao abrir") << Passo([](TFormPrincipal &) {}) << true;
    // A second start brings the running copy back the way the platform restores it.
    QTest::newRow("minimizada e trazida de volta") << Passo([](TFormPrincipal &j) {
        j.showMinimized();
        QTRY_VERIFY_WITH_TIMEOUT(j.isMinimized(), EsperaMaxima);
        j.showNormal();
    }) << false;
    QTest::newRow("fechada e aberta de novo") << Passo([](TFormPrincipal &j) {
        j.hide();
        j.Mostra();
    }) << true;
}

void TestJanelaMaximizada::janela_principal_cobre_a_area_de_trabalho()
{
    QFETCH(Passo, passo);
    QFETCH(bool, maximizada);
    if (!tela)
        QSKIP("sem tela real");
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    AoAbrir("TFormProtecao", [](QWidget *w) {
        auto *f = static_cast<TFormProtecao *>(w);
        Digita(f->EditNome, "ANA", true);
        Digita(f->EditSenha, "1", true);
    });
    TFormPrincipal janela;
    QVERIFY(!janela.Encerrado());
    janela.Mostra();
    QVERIFY(QTest::qWaitForWindowExposed(&janela, EsperaMaxima));
    passo(janela);
    const QRect area = janela.screen()->availableGeometry();
    QTRY_VERIFY_WITH_TIMEOUT(janela.isVisible() && !janela.isMinimized(), EsperaMaxima);
    if (maximizada)
        QTRY_VERIFY_WITH_TIMEOUT(janela.isMaximized(), EsperaMaxima);
    // Its plain size too, with the window manager's borders: whatever takes the
    // maximised state away leaves no strip.
    const QSize borda = janela.frameGeometry().size() - janela.geometry().size();
    const QSize simples = janela.normalGeometry().size() + borda;
    QVERIFY2(simples.width() >= area.width() - 4 && simples.height() >= area.height() - 4,
             qPrintable(QStringLiteral("%1x%2").arg(simples.width()).arg(simples.height())));
    // The frame fills the work area (the window manager's borders may reach past it).
    QTRY_VERIFY2_WITH_TIMEOUT(janela.frameGeometry().contains(area.adjusted(2, 2, -2, -2)),
                              qPrintable(QStringLiteral("%1x%2 em %3x%4")
                                             .arg(janela.frameGeometry().width())
                                             .arg(janela.frameGeometry().height())
                                             .arg(area.width())
                                             .arg(area.height())),
                              EsperaMaxima);
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestJanelaMaximizada>(tela, argc, argv); }
#include "tst_janelamaximizada.moc"
