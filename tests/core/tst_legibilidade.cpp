// The boxes and dialogs the login opens are readable: dark text on their own
// background, whatever the login's own colours.
#include "Ambiente.h"
#include "Apoio.h"
#include "core/UnSenha.h"
#include "core/UnitTabela.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {

// Luma with weights 0.299, 0.587 and 0.114, scaled to 0..1: white gives 1.0 and pure red 0.299.
double luminancia(QRgb c) { return (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) / 255.0; }

// The label as drawn: its most frequent colour is the background, the colour farthest
// from it the text. The contrast is their difference in luminance (0 to 1).
double contraste(QLabel *rotulo, QString *descricao)
{
    // grab renders the label as it is drawn now, so palette and stylesheet both count.
    const QImage img = rotulo->grab().toImage();
    QHash<QRgb, int> conta;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++conta[img.pixel(x, y)];
    // On a tie, whichever colour the hash visits first becomes the background.
    QRgb fundo = 0;
    int mais = -1;
    for (auto i = conta.cbegin(); i != conta.cend(); ++i)
        if (i.value() > mais) {
            mais = i.value();
            fundo = i.key();
        }
    double maior = 0;
    // Starts as the background, so a label of a single colour scores 0.
    QRgb texto = fundo;
    for (auto i = conta.cbegin(); i != conta.cend(); ++i) {
        const double d = qAbs(luminancia(i.key()) - luminancia(fundo));
        if (d > maior) {
            maior = d;
            texto = i.key();
        }
    }
    *descricao = QStringLiteral("'%1': texto %2 sobre %3").arg(rotulo->text(), QColor(texto).name(), QColor(fundo).name());
    return maior;
}

} // namespace

class TestLegibilidade : public QObject {
    Q_OBJECT
private slots:
    void ajuda_do_primeiro_acesso_tem_texto_escuro_sobre_o_fundo();
    void aviso_de_login_errado_tem_texto_escuro_sobre_o_fundo();
};

void TestLegibilidade::ajuda_do_primeiro_acesso_tem_texto_escuro_sobre_o_fundo()
{
    // Writes PrimeiroAcesso.INI with GERENTE, then clicks Image5 expecting TFormAjuAcesso. Every
    // non-empty label must reach a contrast above 0.45 and have a foreground lightness below 0.5,
    // and at least three labels must be checked.
    Ambiente amb;
    TTabela tab(amb.logon());
    amb.gravaDados("PrimeiroAcesso.INI", {"GERENTE"});
    TFormProtecao login;
    Ativa(&login);
    int vistos = 0;
    AoAbrir("TFormAjuAcesso", [&vistos](QWidget *w) {
        for (QLabel *l : w->findChildren<QLabel *>()) {
            if (l->text().isEmpty())
                continue;
            QString d;
            const double c = contraste(l, &d);
            QVERIFY2(c > 0.45, qPrintable(d));
            QVERIFY2(l->palette().color(l->foregroundRole()).lightnessF() < 0.5, qPrintable(d));
            ++vistos;
        }
        static_cast<QDialog *>(w)->accept();
    });
    login.Image5->click();
    QVERIFY(vistos >= 3);
}

void TestLegibilidade::aviso_de_login_errado_tem_texto_escuro_sobre_o_fundo()
{
    Ambiente amb;
    TTabela tab(amb.logon());
    CriaUsuario("ANA", "1", "N", 0);
    Mensagens::DefineRespondedor({});   // the real box
    TFormProtecao login;
    Ativa(&login);
    QString d;
    double c = -1;
    // Queued before the click, so it runs while the warning box is open. It waits until the box is
    // exposed before grabbing its labels.
    QTimer::singleShot(0, [&] {
        QPointer<QMessageBox> box;
        QTRY_VERIFY((box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())));
        QVERIFY(QTest::qWaitFor([&] { return !box || (box->windowHandle() && box->windowHandle()->isExposed()); }, EsperaMaxima));
        QVERIFY(box);
        for (QLabel *l : box->findChildren<QLabel *>())
            if (l->text().contains("Senha") || l->text().contains("senha") || l->text().size() > 5)
                c = contraste(l, &d);
        box->accept();
    });
    login.EditNome->setText("ANA");
    login.EditSenha->setText("errada");
    login.Image3->click();
    QVERIFY2(c > 0.45, qPrintable(d));
}

QTEST_MAIN(TestLegibilidade)
#include "tst_legibilidade.moc"
