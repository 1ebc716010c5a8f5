// Every registered form used as a person uses it, on a real X display under a window
// manager: each search button clicked with its field empty and with a code nobody has,
// each grid moved by the keys, each date field typed as digits, Tab in each field.
// A table of the forms and what was checked is printed at the end.
#include "Ambiente.h"
#include "Apoio.h"
#include "OperadorMaster.h"
#include "TelaVirtual.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Teclas.h"
#include "sales/SessaoCaixa.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

TelaVirtual *tela = nullptr;

// Closes every other dialog that opens meanwhile (a lookup, a preview, a question),
// Esc first as the operator would, and notes whether Esc did it.
class Vigia : public QObject {
public:
    Vigia()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { fecha(); });
        m_timer.start(20);
    }
    QPointer<QDialog> principal;
    int abertos = 0;          // dialogs seen so far
    QStringList semEsc;       // those Esc did not close

private:
    void fecha()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *d = qobject_cast<QDialog *>(w);
            if (!d || d == principal || !d->isVisible() || m_vistos.contains(d))
                continue;
            m_vistos.insert(d);
            ++abertos;
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : static_cast<QWidget *>(d), Qt::Key_Escape);
            if (d->isVisible()) {
                semEsc << QString::fromLatin1(d->metaObject()->className());
                d->reject();
            }
            m_vistos.remove(d);
        }
    }
    QTimer m_timer;
    QSet<QDialog *> m_vistos;
};

bool usavel(QWidget *w) { return w->isVisible() && w->isEnabled(); }

// The field a search button serves: the nearest line edit on its left, on its line.
QLineEdit *campoDe(QWidget *botao, QWidget *form)
{
    const QRect b(botao->mapTo(form, QPoint(0, 0)), botao->size());
    QLineEdit *melhor = nullptr;
    int distancia = 1 << 30;
    for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
        if (!usavel(e) || e->isReadOnly() || e->window() != form)
            continue;
        const QRect r(e->mapTo(form, QPoint(0, 0)), e->size());
        if (r.right() > b.left() + 2 || r.bottom() < b.center().y() - b.height() || r.top() > b.center().y() + b.height())
            continue;
        const int d = b.left() - r.right();
        if (d < distancia) {
            distancia = d;
            melhor = e;
        }
    }
    return melhor;
}

struct Linha {
    int buscas = 0, buscasOk = 0;
    int grades = 0, gradesOk = 0;
    int datas = 0, datasOk = 0;
    int campos = 0, camposOk = 0;
    int celulas = 0, celulasOk = 0;   // grids and lists whose cells read dates the program's way
    QStringList falhas;
};

QMap<QString, Linha> tabela;


}

class TestUsoDosFormularios : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cada_formulario_como_uma_pessoa_usa_data();
    void cada_formulario_como_uma_pessoa_usa();
    void cleanupTestCase();
};

void TestUsoDosFormularios::initTestCase()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente registra(false);
    QVERIFY(Formularios::Classes().size() > 30);
}

void TestUsoDosFormularios::cada_formulario_como_uma_pessoa_usa_data()
{
    QTest::addColumn<QString>("classe");
    for (const QString &c : Formularios::Classes())
        QTest::newRow(qPrintable(c)) << c;
}

void TestUsoDosFormularios::cada_formulario_como_uma_pessoa_usa()
{
    QFETCH(QString, classe);
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 0));
    TTabela tab(amb.logon());
    EntraOperadorMaster();
    for (const char *sql : {"INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000001', 'ARROZ', 5)",
                            "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000002', 'FEIJAO', 7)",
                            "INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES ('000003', 'CAFE', 9)",
                            "INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (1, 'ALFA')",
                            "INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (2, 'BETA')",
                            "INSERT INTO CLIENTES (CODIGO, NOME) VALUES (71, 'MARIA')",
                            "INSERT INTO CLIENTES (CODIGO, NOME) VALUES (72, 'JOSE')",
                            "INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (71, 'ANA')",
                            "INSERT INTO VENDEDOR (CODIGO, NOME) VALUES (72, 'RUI')",
                            "INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K1', 'KIT UM', 1)",
                            "INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K2', 'KIT DOIS', 2)",
                            "INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES ('K3', 'KIT TRES', 3)",
                            // one dated row where the grids and lists show dates
                            "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                            "VALUES (9001, '01.000009001', 71, 'MARIA', '2026-12-16', '2026-12-16', 10)",
                            "INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, EMISSAO, VENCIMENTO, VALOR) "
                            "VALUES (9001, 'NF9001', 1, '2026-12-16', '2026-12-16', 10)",
                            "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                            "VALUES (9001, '000001', '2026-12-16', 'Estoque Inicial', 1)"})
        Executa(sql);
    QVERIFY(AbreCaixa(tab, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());
    QWidget dono;
    Teclas::Define({[](QKeyEvent *) { return false; }, &dono, true});

    Linha &l = tabela[classe];
    Vigia vigia;
    std::unique_ptr<QDialog> f(Formularios::Cria(classe));
    QVERIFY(f);
    vigia.principal = f.get();
    f->show();
    // a form that needs values from its caller closes itself at once
    if (!QTest::qWaitFor([&] { return f->isActiveWindow() || !f->isVisible(); }, 10000) || !f->isVisible()) {
        l.falhas << (f->isVisible() ? "não abriu ativo" : "fecha ao abrir");
        f->reject();
        return;
    }
    const auto aberto = [&] { return f->isVisible(); };
    // The focus put on a field as Tab would; false where the form keeps it on another
    // field (one that must be filled first) or has closed.
    const auto foca = [&](QWidget *e) {
        if (!QTest::qWaitFor([&] { return f->isActiveWindow() || !aberto(); }, 10000) || !aberto())
            return false;
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return aberto() && e->hasFocus();
    };

    // Every cell and caption shown reads dates the program's way, never as the toolkit writes them.
    static const QRegularExpression dataDoToolkit(QStringLiteral(
        "\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b|\\b(Mon|Tue|Wed|Thu|Fri|Sat|Sun)\\b"
        "|\\b\\d{4}-\\d{2}-\\d{2}\\b"));
    for (QAbstractItemView *g : f->findChildren<QAbstractItemView *>()) {
        if (!usavel(g) || !g->model() || g->window() != f.get())
            continue;
        ++l.celulas;
        bool ok = true;
        for (int r = 0; r < qMin(50, g->model()->rowCount()) && ok; ++r)
            for (int c = 0; c < g->model()->columnCount() && ok; ++c)
                if (const QString t = Campos::TextoDaCelula(g, r, c); t.contains(dataDoToolkit)) {
                    l.falhas << QStringLiteral("%1 mostra \"%2\"").arg(g->objectName(), t);
                    ok = false;
                }
        l.celulasOk += ok;
    }
    for (QLabel *r : f->findChildren<QLabel *>()) {
        if (r->isVisible() && r->window() == f.get() && r->text().contains(dataDoToolkit))
            l.falhas << QStringLiteral("%1 mostra \"%2\"").arg(r->objectName(), r->text());
    }

    // Search buttons: with the field empty, then with a code nobody has.
    QList<QAbstractButton *> buscas;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->property("busca").toBool() && usavel(b))
            buscas << b;
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->text() == QLatin1String("...") && usavel(b))
            buscas << b;
    for (QAbstractButton *b : buscas) {
        if (!aberto())
            break;
        QLineEdit *campo = campoDe(b, f.get());
        ++l.buscas;
        bool ok = true;
        for (const QString &texto : {QString(), QStringLiteral("987654")}) {
            if (!aberto() || !usavel(b))
                break;
            if (campo && usavel(campo)) {
                QTest::mouseClick(campo, Qt::LeftButton);
                campo->selectAll();
                QTest::keyClick(campo, Qt::Key_Delete);
                QTest::keyClicks(campo, texto);
            }
            const int antes = vigia.abertos, caixas = amb.caixas.size(), falhasEsc = vigia.semEsc.size();
            QTest::mouseClick(b, Qt::LeftButton);
            // the lookup (or the form's own message) shows and is closed by the watcher
            const bool reagiu = QTest::qWaitFor([&] { return vigia.abertos > antes || amb.caixas.size() > caixas; }, 10000);
            if (!reagiu) {
                l.falhas << QStringLiteral("%1 \"%2\" não abre a busca").arg(b->objectName(), texto);
                ok = false;
            }
            if (vigia.semEsc.size() > falhasEsc) {
                l.falhas << QStringLiteral("Esc não fecha %1").arg(vigia.semEsc.last());
                ok = false;
            }
            if (!aberto()) {
                l.falhas << QStringLiteral("%1 fecha o formulário").arg(b->objectName());
                ok = false;
            }
        }
        l.buscasOk += ok;
    }

    // Grids: the row the form works on is the highlighted one after each key.
    for (QAbstractItemView *g : f->findChildren<QAbstractItemView *>()) {
        if (!aberto())
            break;
        if (!usavel(g) || !g->model() || g->model()->rowCount() < 2 || g->window() != f.get()
            || !qobject_cast<QTableView *>(g) || !(g->focusPolicy() & Qt::ClickFocus))
            continue;
        ++l.grades;
        bool ok = true;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
        for (Qt::Key k : {Qt::Key_Down, Qt::Key_End, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageDown}) {
            if (!aberto() || !g->hasFocus())
                break;
            QTest::keyClick(g, k);
            const QModelIndexList sel = g->selectionModel() ? g->selectionModel()->selectedRows() : QModelIndexList();
            const int destacada = sel.size() == 1 ? sel.first().row() : Campos::LinhaAtual(g);
            if (destacada != Campos::LinhaAtual(g)) {
                l.falhas << QStringLiteral("%1: linha destacada %2, atual %3").arg(g->objectName()).arg(destacada).arg(Campos::LinhaAtual(g));
                ok = false;
                break;
            }
        }
        l.gradesOk += ok;
    }

    // Date fields take "010426" as 01/04/26.
    for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
        if (!aberto())
            break;
        if (!usavel(e) || e->isReadOnly() || !e->inputMask().startsWith(QLatin1String("99/99/")) || e->window() != f.get())
            continue;
        ++l.datas;
        if (!foca(e))
            continue;
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("010426"));
        if (e->text() == QLatin1String("01/04/26") && Campos::LeData(e) == QDate(2026, 4, 1))
            ++l.datasOk;
        else
            l.falhas << QStringLiteral("%1 mostra \"%2\"").arg(e->objectName(), e->text());
    }

    // Tab leaves each field; where a leave handler keeps the focus, it says why.
    for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
        if (!aberto())
            break;
        if (!usavel(e) || e->window() != f.get() || !(e->focusPolicy() & Qt::TabFocus) || e->isReadOnly()
            || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        if (!foca(e))
            continue;
        ++l.campos;
        const int antes = vigia.abertos, caixas = amb.caixas.size();
        QTest::keyClick(e, Qt::Key_Tab);
        const bool saiu = QTest::qWaitFor([&] {
            return !aberto() || !e->hasFocus() || vigia.abertos > antes || amb.caixas.size() > caixas;
        }, 5000);
        if (saiu)
            ++l.camposOk;
        else
            l.falhas << QStringLiteral("Tab preso em %1").arg(e->objectName());
    }

    if (f->isVisible())
        f->reject();
    QApplication::processEvents();
    QVERIFY2(l.falhas.isEmpty(), qPrintable(l.falhas.join("; ")));
}

void TestUsoDosFormularios::cleanupTestCase()
{
    if (tabela.isEmpty())
        return;
    QString saida = QStringLiteral("\n%1 %2 %3 %4 %5 %6  %7\n")
                        .arg("formulário", -22)
                        .arg("buscas", 7)
                        .arg("grades", 7)
                        .arg("datas", 7)
                        .arg("Tab", 7)
                        .arg("células", 7)
                        .arg("falhas");
    const auto par = [](int ok, int n) { return n ? QStringLiteral("%1/%2").arg(ok).arg(n) : QStringLiteral("-"); };
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i) {
        const Linha &l = i.value();
        saida += QStringLiteral("%1 %2 %3 %4 %5 %6  %7\n")
                     .arg(i.key(), -22)
                     .arg(par(l.buscasOk, l.buscas), 7)
                     .arg(par(l.gradesOk, l.grades), 7)
                     .arg(par(l.datasOk, l.datas), 7)
                     .arg(par(l.camposOk, l.campos), 7)
                     .arg(par(l.celulasOk, l.celulas), 7)
                     .arg(l.falhas.join("; "));
    }
    qInfo().noquote() << saida;
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestUsoDosFormularios>(tela, argc, argv); }

#include "tst_usodosformularios.moc"
