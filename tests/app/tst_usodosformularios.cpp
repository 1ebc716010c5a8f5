// Every registered form used as a person uses it, on a real X display under a window
// manager: Enter from the opening focus where a button is drawn as the default, every
// button pressed after each field has been entered and typed into, each search button
// clicked with its field empty and with a code nobody has, each grid moved by a click
// and the keys while the form is asked which record it would act on, an edit left by a
// move in the grid, each date field typed as digits, Tab in each field.
// Every progress bar is watched while the form's action runs, and a navigator's move
// after an edit; in a report dialog, Enter in its first field neither prints nor closes.
// Then what the form acts on: "Excluir" after a code nobody has and after
// "Novo" deletes nothing; an edit followed by a click or Shift+Tab into the code field
// still shows or was saved; a confirm the database refuses once, then another record
// chosen and confirmed, leaves the first record as it was; "Excluir" answered "Não", then
// an edit confirmed, writes only what was typed on the record shown; a record deleted by
// another terminal while an edit is pending is left by every way out, with a word; a new
// code registered while an edit is pending saves the edit or says so; a figure typed and
// left by Tab or by a click on the confirm is the one stored; after a confirm the figures
// shown are those of the record shown. Forms built wrong on purpose (FormulariosErrados.h), one fault each,
// are walked with the others: a check that passes one of them is blind, and their rows
// fail when the walk does not report their fault. A table of the forms and what was
// checked is printed at the end.
#include "Ambiente.h"
#include "AoPintar.h"
#include "Apoio.h"
#include "FormulariosErrados.h"
#include "OperadorMaster.h"
#include "PercursoFormularios.h"
#include "TelaVirtual.h"
#include "core/DialogoRelatorio.h"
#include "core/Formularios.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formulario.h"
#include "platform/Mensagens.h"
#include "platform/Teclas.h"
#include "sales/SessaoCaixa.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <optional>

namespace {

using namespace Percurso;

TelaVirtual *tela = nullptr;

struct Linha {
    int buscas = 0, buscasOk = 0;
    int botoes = 0, botoesOk = 0;     // buttons pressed after each field was entered
    int grades = 0, gradesOk = 0;
    int edicoes = 0, edicoesOk = 0;   // edits left by a move in a grid or a navigator
    int datas = 0, datasOk = 0;
    int campos = 0, camposOk = 0;
    int celulas = 0, celulasOk = 0;   // grids and lists whose cells read dates the program's way
    int exclusoes = 0, exclusoesOk = 0;   // "Excluir" with no stored record shown
    int recusas = 0, recusasOk = 0;       // a confirm refused, then another record confirmed
    int naos = 0, naosOk = 0;             // "Excluir" answered "Não", then an edit confirmed
    int apagados = 0, apagadosOk = 0;     // ways out of a record another terminal deleted
    int novos = 0, novosOk = 0;           // a new code registered while an edit is pending
    int digitados = 0, digitadosOk = 0;   // a figure typed, left by Tab or a click, confirmed
    int figuras = 0, figurasOk = 0;       // the figures shown after a confirm and another record's
    QString padrao = QStringLiteral("-");   // Enter reaches the button drawn as the default
    QString barra = QStringLiteral("-");    // the progress bars move while the rows are read
    QStringList falhas;
};

QMap<QString, Linha> tabela;

// How the steps that act on records choose one: a row of the form's grid, its navigator,
// or (neither shown) a pair of the codes the walk seeds typed in the field that chooses
// the record.
struct Escolha {
    QPointer<QTableView> grade;
    QPointer<QAbstractButton> proximo, primeiro;
    QPointer<QLineEdit> codigo;
    QStringList codigos;   // the first pair whose first code shows a record
    bool serve() const { return grade || proximo || codigos.size() == 2; }
};

// Walks one form; what it finds goes into l.falhas.
void percorre(const QString &classe, Ambiente &amb, Linha &l)
{
    Vigia vigia;
    std::unique_ptr<QDialog> f;
    const auto aberto = [&] { return f && f->isVisible(); };
    // Opens the form (again, after a step that closed it); false when it does not stay open.
    const auto abre = [&](bool primeira) {
        if (f && f->isVisible())
            f->reject();
        // the form closed goes before it opens again, as a person's does: its end (a
        // shared dataset closed) never runs after the new one has started
        f.reset();
        QApplication::processEvents();
        f.reset(Formularios::Cria(classe));
        if (!f)
            return false;
        vigia.principal = f.get();
        f->show();
        // a form that needs values from its caller closes itself at once
        if (!QTest::qWaitFor([&] { return f->isActiveWindow() || !f->isVisible(); }, EsperaMaxima) || !f->isVisible()) {
            // a form that shows its own window (a preview) and closes has done its work
            if (primeira && (f->isVisible() || vigia.abertos == 0))
                l.falhas << (f->isVisible() ? "não abriu ativo" : "fecha ao abrir");
            f->reject();
            return false;
        }
        return true;
    };
    const auto reabre = [&] { return aberto() || abre(false); };
    // The focus put on a field as Tab would; false where the form keeps it on another
    // field (one that must be filled first) or has closed.
    const auto foca = [&](QWidget *e) {
        if (!QTest::qWaitFor([&] { return f->isActiveWindow() || !aberto(); }, EsperaMaxima) || !aberto())
            return false;
        e->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        return aberto() && e->hasFocus();
    };
    const auto doForm = [&](QWidget *w) { return w->window() == f.get(); };
    const auto apaga = [](QLineEdit *e) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
    };

    if (!abre(true))
        return;

    // Enter from the opening focus, pressed again on whatever holds the focus next (a
    // field with an Enter step of its own moves on), presses the button drawn as the
    // default before it has gone round the form's controls.
    {
        QPushButton *padrao = nullptr;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->isDefault() && usavel(b) && doForm(b))
                padrao = b;
        QWidget *foco = f->focusWidget() ? f->focusWidget() : f.get();
        if (padrao && !qobject_cast<QPushButton *>(foco)) {
            int controles = 0;
            for (QWidget *w : f->findChildren<QWidget *>())
                controles += usavel(w) && doForm(w) && (w->focusPolicy() & Qt::TabFocus);
            QSignalSpy apertou(padrao, &QAbstractButton::clicked);
            const QPointer<QPushButton> vigiado = padrao;
            for (int i = 0; i <= controles && apertou.isEmpty() && aberto() && vigiado; ++i) {
                QWidget *agora = f->focusWidget() ? f->focusWidget() : f.get();
                // another button holding the focus would press itself, not the default
                if (i > 0 && agora != vigiado && qobject_cast<QPushButton *>(agora))
                    break;
                QTest::keyClick(agora, Qt::Key_Return);
            }
            if (apertou.isEmpty()) {
                l.padrao = QStringLiteral("não");
                l.falhas << QStringLiteral("Enter em %1 não aperta %2, desenhado como padrão").arg(nome(foco), nome(padrao));
            } else {
                l.padrao = QStringLiteral("ok");
            }
            if (!reabre())
                return;
        }
    }

    // A report dialog with more than one field: Enter in the field it opens on moves on,
    // it neither prints (nor previews) nor closes. The release goes where the press put
    // the focus, as on a display.
    if (dynamic_cast<DialogoRelatorio *>(f.get())) {
        if (!abre(false))
            return;
        auto *relatorio = dynamic_cast<DialogoRelatorio *>(f.get());
        int campos = 0;
        for (QWidget *w : f->findChildren<QWidget *>())
            campos += usavel(w) && doForm(w) && (w->focusPolicy() & Qt::TabFocus)
                && ((qobject_cast<QLineEdit *>(w) && !static_cast<QLineEdit *>(w)->isReadOnly()
                     && !qobject_cast<QComboBox *>(w->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                    || qobject_cast<QComboBox *>(w));
        QWidget *primeiro = f->focusWidget();
        if (campos >= 2 && primeiro && relatorio->BotaoImprime()
            && (qobject_cast<QLineEdit *>(primeiro) || qobject_cast<QComboBox *>(primeiro))) {
            const QString campo = nome(primeiro);
            QSignalSpy imprimiu(relatorio->BotaoImprime(), &QAbstractButton::clicked);
            const int antes = vigia.abertos;
            QTest::keyPress(primeiro, Qt::Key_Return);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_Return);
            QApplication::processEvents();
            if (!imprimiu.isEmpty() || vigia.abertos > antes)
                l.falhas << QStringLiteral("Enter no primeiro campo %1 imprime").arg(campo);
            else if (!aberto())
                l.falhas << QStringLiteral("Enter no primeiro campo %1 fecha o formulário").arg(campo);
        }
        if (!reabre())
            return;
    }

    // Every cell and caption shown reads dates the program's way, never as the toolkit writes them.
    static const QRegularExpression dataDoToolkit(QStringLiteral(
        "\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b|\\b(Mon|Tue|Wed|Thu|Fri|Sat|Sun)\\b"
        "|\\b\\d{4}-\\d{2}-\\d{2}\\b"));
    for (QAbstractItemView *g : f->findChildren<QAbstractItemView *>()) {
        if (!usavel(g) || !g->model() || !doForm(g))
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
        if (r->isVisible() && doForm(r) && r->text().contains(dataDoToolkit))
            l.falhas << QStringLiteral("%1 mostra \"%2\"").arg(r->objectName(), r->text());
    }

    // Navigators never take the focus.
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        if (usavel(b) && doForm(b) && navegador(b) && (b->focusPolicy() & Qt::ClickFocus))
            l.falhas << QStringLiteral("navegador %1 toma o foco").arg(nome(b));

    // Search buttons: with the field empty, then with a code nobody has; each opens its
    // lookup (a message in its place is no lookup).
    QList<QPointer<QAbstractButton>> buscas;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->property("busca").toBool() && usavel(b))
            buscas << b;
    for (QToolButton *b : f->findChildren<QToolButton *>())
        if (b->text() == QLatin1String("...") && usavel(b))
            buscas << b;
    for (const QPointer<QAbstractButton> &b : std::as_const(buscas)) {
        if (!reabre())
            return;
        if (!b)
            continue;
        QLineEdit *campo = campoDe(b, f.get());
        ++l.buscas;
        bool ok = true;
        for (const QString &texto : {QString(), QStringLiteral("987654")}) {
            if (!aberto() || !b || !usavel(b))
                break;
            if (campo && usavel(campo)) {
                QTest::mouseClick(campo, Qt::LeftButton);
                apaga(campo);
                QTest::keyClicks(campo, texto);
            }
            const int antes = vigia.abertos, caixas = amb.caixas.size(), falhasEsc = vigia.semEsc.size();
            QTest::mouseClick(b, Qt::LeftButton);
            // the lookup shows and is closed by the watcher
            (void)QTest::qWaitFor([&] { return vigia.abertos > antes || !aberto() || amb.caixas.size() > caixas; }, 10000);
            if (vigia.abertos == antes && aberto()) {
                l.falhas << QStringLiteral("%1 \"%2\" não abre a busca%3")
                                .arg(nome(b), texto,
                                     amb.caixas.size() > caixas
                                         ? QStringLiteral(" (diz \"%1\")").arg(amb.caixas.at(caixas).texto.trimmed())
                                         : QString());
                ok = false;
            }
            if (vigia.semEsc.size() > falhasEsc) {
                l.falhas << QStringLiteral("Esc não fecha %1").arg(vigia.semEsc.last());
                ok = false;
            }
            if (!aberto()) {
                l.falhas << QStringLiteral("%1 fecha o formulário").arg(nome(b));
                ok = false;
            }
        }
        l.buscasOk += ok;
    }

    // Grids: after a click and after each key the record the form would act on is the
    // highlighted row. A form with a record button that cannot tell its record is a
    // finding of its own.
    bool temBotaoDeRegistro = false;
    for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
        temBotaoDeRegistro |= usavel(b) && doForm(b) && agePeloRegistro(b);
    auto *formulario = dynamic_cast<Formulario *>(f.get());
    const auto grades = [&] {
        QList<QPointer<QTableView>> lista;
        for (QTableView *g : f->findChildren<QTableView *>())
            if (usavel(g) && g->model() && g->model()->rowCount() >= 2 && doForm(g) && (g->focusPolicy() & Qt::ClickFocus))
                lista << g;
        return lista;
    };
    const auto destacada = [](QAbstractItemView *g) {
        const QModelIndexList sel = g->selectionModel() ? g->selectionModel()->selectedRows() : QModelIndexList();
        return sel.size() == 1 ? sel.first().row() : Campos::LinhaAtual(g);
    };
    const auto clicaLinha = [&](QAbstractItemView *g, int linha) {
        const QRect r = g->visualRect(g->model()->index(linha, 0));
        if (r.isEmpty())
            return;
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    };
    bool calado = false;
    for (const QPointer<QTableView> &g : grades()) {
        if (!reabre())
            return;
        if (!g || !usavel(g) || g->model()->rowCount() < 2)
            continue;
        ++l.grades;
        bool ok = true;
        clicaLinha(g, 0);
        const QVariant primeiro = formulario ? formulario->RegistroAtual() : QVariant();
        // the grid holds the form's records when the one it would act on is among its rows
        bool dosRegistros = false;
        for (int r = 0; r < g->model()->rowCount() && !dosRegistros; ++r)
            dosRegistros = linhaMostra(g, r, primeiro);
        if (!primeiro.isValid() && temBotaoDeRegistro && !calado) {
            l.falhas << QStringLiteral("não diz o registro em que age (%1)").arg(g->objectName());
            calado = true;
            ok = false;
        }
        const auto confere = [&](const QString &depois) {
            const int d = destacada(g);
            if (d != Campos::LinhaAtual(g)) {
                l.falhas << QStringLiteral("%1: linha destacada %2, atual %3 depois de %4").arg(g->objectName()).arg(d).arg(Campos::LinhaAtual(g)).arg(depois);
                return false;
            }
            if (dosRegistros && !linhaMostra(g, d, formulario->RegistroAtual())) {
                l.falhas << QStringLiteral("%1: linha destacada %2 não é o registro %3 depois de %4")
                                .arg(g->objectName()).arg(d).arg(formulario->RegistroAtual().toString(), depois);
                return false;
            }
            return true;
        };
        ok = confere(QStringLiteral("o clique")) && ok;
        static const QList<std::pair<Qt::Key, const char *>> teclas{
            {Qt::Key_Down, "Down"}, {Qt::Key_End, "End"}, {Qt::Key_Up, "Up"}, {Qt::Key_Home, "Home"}, {Qt::Key_PageDown, "PageDown"}};
        for (const auto &[k, tecla] : teclas) {
            if (!aberto() || !g || !g->hasFocus())
                break;
            QTest::keyClick(g, k);
            if (!confere(QString::fromLatin1(tecla))) {
                ok = false;
                break;
            }
        }
        l.gradesOk += ok;
    }

    // The code field that chooses the record, as the form names it: what is typed there
    // is a choice, not an edit, so the edit steps leave it alone.
    const QString escolhe = formulario ? formulario->CodigoQueEscolhe() : QString();
    const auto eDado = [&](const QLineEdit *e) { return escolhe.isEmpty() || e->objectName() != escolhe; };

    // The field emptied and an edit typed in it; the boxes shown until then.
    const QString editado = QStringLiteral("NOME EDITADO");
    const auto edita = [&](QLineEdit *campo) {
        ++l.edicoes;
        apaga(campo);
        QTest::keyClicks(campo, editado);
        return amb.caixas.size();
    };

    // An edit left by a move in the grid is posted or kept: a field showing the row's
    // name, edited, another row clicked, then the first again.
    for (const QPointer<QTableView> &g : grades()) {
        if (!reabre())
            return;
        if (!g || !usavel(g) || g->model()->rowCount() < 2)
            continue;
        clicaLinha(g, 0);
        if (!aberto() || Campos::LinhaAtual(g) != 0)
            continue;
        static const QRegularExpression letras(QStringLiteral("[A-Za-z]{3}"));
        QLineEdit *campo = nullptr;
        for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
            if (campo || !usavel(e) || !doForm(e) || e->isReadOnly() || !e->inputMask().isEmpty() || !e->text().contains(letras)
                || !eDado(e))
                continue;
            for (int c = 0; c < g->model()->columnCount() && !campo; ++c)
                if (g->model()->index(0, c).data().toString().trimmed() == e->text().trimmed())
                    campo = e;
        }
        if (!campo || !foca(campo))
            continue;
        const int caixas = edita(campo);
        clicaLinha(g, 1);
        if (aberto() && g && Campos::LinhaAtual(g) == 1)
            clicaLinha(g, 0);
        if (!aberto() || !g)
            continue;
        // a question answered No may drop it; a refusal keeps the grid on its row
        if (campo->text().trimmed() == editado || amb.caixas.size() > caixas)
            ++l.edicoesOk;
        else
            l.falhas << QStringLiteral("%1: a edição de %2 (\"%3\") se perde ao mudar de linha (mostra \"%4\")")
                            .arg(g->objectName(), nome(campo), editado, campo->text());
    }

    // An edit left by a navigator's move or a filter is posted or kept: a field of the
    // record shown, edited, then the next record and the one before again, or the filter
    // run. The edit shows in the field or in a row of a grid, or the form has said why.
    {
        QList<std::pair<QString, QStringList>> movimentos;   // what moves, its buttons in turn
        QString proximo, anterior, primeiro, ultimo;
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
            if (!usavel(b) || !doForm(b) || b->objectName().isEmpty())
                continue;
            const QString t = semAtalho(b->text());
            if (proximo.isEmpty() && (t == QLatin1String(">") || t == QLatin1String("Próximo") || t == QLatin1String("Proximo")))
                proximo = b->objectName();
            if (anterior.isEmpty() && (t == QLatin1String("<") || t == QLatin1String("Anterior")))
                anterior = b->objectName();
            if (primeiro.isEmpty() && (t == QLatin1String("|<") || t == QLatin1String("<<") || t == QLatin1String("Primeiro")))
                primeiro = b->objectName();
            if (ultimo.isEmpty() && (t == QLatin1String(">|") || t == QLatin1String(">>") || t == QLatin1String("Último") || t == QLatin1String("Ultimo")))
                ultimo = b->objectName();
            if (t.contains(QLatin1String("Filtr"), Qt::CaseInsensitive))
                movimentos.append({QStringLiteral("no filtro"), {b->objectName()}});
        }
        // From the first record, so that the next one exists and the way back leads to
        // the edited one; the first and last buttons as well as the next and prior ones.
        if (!primeiro.isEmpty() && !ultimo.isEmpty())
            movimentos.prepend({QStringLiteral("no navegador"), {ultimo, primeiro}});
        if (!proximo.isEmpty() && !anterior.isEmpty())
            movimentos.prepend({QStringLiteral("no navegador"), {proximo, anterior}});
        static const QRegularExpression letras(QStringLiteral("[A-Za-z]{3}"));
        for (const auto &[como, botoes] : std::as_const(movimentos)) {
            if (!reabre())
                return;
            if (auto *b = primeiro.isEmpty() ? nullptr : f->findChild<QAbstractButton *>(primeiro); b && usavel(b))
                QTest::mouseClick(b, Qt::LeftButton);
            if (!aberto())
                continue;
            QPointer<QLineEdit> campo;
            for (QLineEdit *e : f->findChildren<QLineEdit *>())
                if (!campo && usavel(e) && doForm(e) && !e->isReadOnly() && e->inputMask().isEmpty()
                    && e->text().contains(letras) && eDado(e))
                    campo = e;
            if (!campo || !foca(campo))
                continue;
            const int caixas = edita(campo);
            QStringList nomes;
            for (const QString &n : botoes) {
                auto *b = f->findChild<QAbstractButton *>(n);
                nomes << (b ? nome(b) : n);
                if (aberto() && b && usavel(b))
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            if (!aberto() || !campo)
                continue;
            bool mostra = campo->text().trimmed() == editado || amb.caixas.size() > caixas;
            for (QAbstractItemView *g : f->findChildren<QAbstractItemView *>())
                for (int r = 0; g->model() && doForm(g) && !mostra && r < qMin(200, g->model()->rowCount()); ++r)
                    for (int c = 0; c < g->model()->columnCount() && !mostra; ++c)
                        mostra = g->model()->index(r, c).data().toString().trimmed() == editado;
            if (mostra)
                ++l.edicoesOk;
            else
                l.falhas << QStringLiteral("a edição de %1 (\"%2\") se perde %3 %4 (mostra \"%5\")")
                                .arg(nome(campo), editado, como, nomes.join(QLatin1Char(' ')), campo->text());
        }
    }

    // Every speed, navigation and search button pressed after each field's entry step (the
    // field entered, a code nobody has typed) asks nothing and leaves the form open before
    // it acts: the press is let go off the button, so only what the press itself brings
    // runs (a button that takes the focus runs the field's leave step).
    {
        QList<QPointer<QAbstractButton>> botoes;
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            if (usavel(b) && doForm(b) && !b->isCheckable() && !qobject_cast<QAbstractItemView *>(b->parentWidget())
                && semFocoPorNatureza(b))
                botoes << b;
        QList<QPointer<QLineEdit>> campos;
        for (QLineEdit *e : f->findChildren<QLineEdit *>())
            if (usavel(e) && doForm(e) && !e->isReadOnly() && (e->focusPolicy() & Qt::TabFocus)
                && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()) && !qobject_cast<QComboBox *>(e->parentWidget()))
                campos << e;
        for (const QPointer<QAbstractButton> &b : std::as_const(botoes)) {
            if (!reabre())
                return;
            if (!b || !usavel(b))
                continue;
            ++l.botoes;
            QString falha;
            // a button that never takes the focus leaves every field's leave step alone
            if (b->focusPolicy() & Qt::ClickFocus) {
                for (const QPointer<QLineEdit> &e : std::as_const(campos)) {
                    if (!falha.isEmpty() || !reabre())
                        break;
                    if (!e || !usavel(e) || !usavel(b) || !foca(e))
                        continue;
                    if (e->inputMask().isEmpty() && e->text().isEmpty())
                        QTest::keyClicks(e, QStringLiteral("987654"));
                    const int antes = vigia.abertos, caixas = amb.caixas.size();
                    const QString campo = nome(e);
                    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
                    if (amb.caixas.size() > caixas)
                        falha = QStringLiteral("pergunta ao clicar em %1 saindo de %2: \"%3\"")
                                    .arg(nome(b), campo, amb.caixas.at(caixas).texto.trimmed());
                    else if (vigia.abertos > antes)
                        falha = QStringLiteral("abre outra janela ao clicar em %1 saindo de %2").arg(nome(b), campo);
                    else if (!aberto())
                        falha = QStringLiteral("fecha o formulário ao clicar em %1 saindo de %2").arg(nome(b), campo);
                    if (b && b->isVisible())
                        QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(-40, -40));
                    if (e && e->inputMask().isEmpty() && e->text() == QLatin1String("987654"))
                        e->clear();
                }
            }
            // Clicked for good after each field's entry step (the field emptied, or a code
            // nobody has typed), a button that neither closes nor confirms leaves the form
            // open; a search is tried on its own below.
            static const QRegularExpression fechaOuConfirma(
                QStringLiteral("retorn|sair|fechar|cancel|volta|confirm|grava|salva"), QRegularExpression::CaseInsensitiveOption);
            if (falha.isEmpty() && b && !b->objectName().isEmpty() && !b->property("busca").toBool()
                && b->text() != QLatin1String("...") && !semAtalho(b->text()).contains(fechaOuConfirma)) {
                const QString botao = nome(b), nomeDoBotao = b->objectName();
                for (const QPointer<QLineEdit> &e : std::as_const(campos)) {
                    for (const QString &texto : {QString(), QStringLiteral("987654")}) {
                        if (!falha.isEmpty() || !reabre())
                            break;
                        QAbstractButton *agora = f->findChild<QAbstractButton *>(nomeDoBotao);
                        if (!e || !usavel(e) || !agora || !usavel(agora) || !foca(e))
                            continue;
                        if (!e->inputMask().isEmpty() && !texto.isEmpty())
                            continue;
                        apaga(e);
                        QTest::keyClicks(e, texto);
                        const QString campo = nome(e);
                        QTest::mouseClick(agora, Qt::LeftButton);
                        if (!aberto())
                            falha = QStringLiteral("fecha o formulário ao clicar em %1 saindo de %2 %3")
                                        .arg(botao, campo, texto.isEmpty() ? QStringLiteral("vazio") : texto);
                    }
                }
            }
            if (falha.isEmpty())
                ++l.botoesOk;
            else
                l.falhas << falha;
        }
    }

    // Progress bars move while the action's rows are read and are painted as they go:
    // at each step the engine still has a statement of the program's open, seen from
    // another attachment. The action buttons run with the form's own values, the date
    // fields given the period of the year where the rows are.
    const auto barrasDoForm = [&] {
        QList<QPointer<QProgressBar>> lista;
        for (QProgressBar *b : f->findChildren<QProgressBar *>())
            if (b->isVisible() && doForm(b))
                lista << b;
        return lista;
    };
    if (const QList<QPointer<QProgressBar>> primeiras = barrasDoForm(); !primeiras.isEmpty()) {
        const QString nomeDaBarra = nome(primeiras.first());
        OutroTerminal monitor(Logon->Conecta);
        // statements of the program running or with rows still to fetch; those open
        // before the action (a dataset's cursor) do not count
        const auto abertos = [&] {
            QSqlQuery q(monitor.db());
            if (!q.exec("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION "
                        "AND MON$STATE IN (1, 2)")
                || !q.next())
                return 0;
            return q.value(0).toInt();
        };
        int antes = 0;
        const auto lendo = [&] { return abertos() > antes; };
        static const QRegularExpression fecha(QStringLiteral("retorn|sair|fechar|cancel|volta"),
                                              QRegularExpression::CaseInsensitiveOption);
        QStringList acoes;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (usavel(b) && doForm(b) && !b->objectName().isEmpty() && !b->property("busca").toBool()
                && !semAtalho(b->text()).contains(fecha))
                acoes << b->objectName();
        int andou = 0, lendoAndou = 0, pintou = 0;
        for (const QString &acao : std::as_const(acoes)) {
            if (!reabre())
                return;
            bool primeira = true;
            for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
                if (usavel(e) && doForm(e) && !e->isReadOnly() && campoDeData(e, f.get())) {
                    e->setText(primeira ? QStringLiteral("01/01/26") : QStringLiteral("31/12/26"));
                    primeira = false;
                }
            }
            auto *b = f->findChild<QPushButton *>(acao);
            if (!b || !usavel(b))
                continue;
            const QList<QPointer<QProgressBar>> barras = barrasDoForm();
            // watched for this click only: the connections end with the watcher
            AoPintar pintura([&] { pintou += lendo(); });
            for (const QPointer<QProgressBar> &barra : std::as_const(barras))
                if (barra) {
                    pintura.observa(barra);
                    QObject::connect(barra, &QProgressBar::valueChanged, &pintura, [&] {
                        ++andou;
                        lendoAndou += lendo();
                    });
                }
            antes = abertos();
            QTest::mouseClick(b, Qt::LeftButton);
        }
        if (andou) {
            l.barra = lendoAndou && pintou ? QStringLiteral("ok") : QStringLiteral("não");
            if (!lendoAndou)
                l.falhas << QStringLiteral("a barra %1 anda depois da leitura").arg(nomeDaBarra);
            else if (!pintou)
                l.falhas << QStringLiteral("a barra %1 não é pintada enquanto lê").arg(nomeDaBarra);
        } else {
            l.barra = QStringLiteral("parada");
        }
    }

    const auto linhas = [&] {
        QList<QPointer<QLineEdit>> lista;
        for (QLineEdit *e : f->findChildren<QLineEdit *>())
            lista << e;
        return lista;
    };
    // Date fields carry the whole year's mask (or are made plain by name, Campos::DataLivre),
    // take "010426" as 01/04/26 and "01041975" as 01/04/1975, and do not take "01/04/2" as
    // a date: left so, it is refused with a message or reads as none (and saving refuses
    // it, Campos::ConfereData).
    for (const QPointer<QLineEdit> &e : linhas()) {
        if (!reabre())
            return;
        if (!e || !usavel(e) || e->isReadOnly() || !doForm(e) || !campoDeData(e, f.get()))
            continue;
        ++l.datas;
        // a field the form does not let the focus into yet is typed into all the same
        const bool focado = foca(e);
        if (!e || !aberto())
            continue;
        apaga(e);
        QTest::keyClicks(e, QStringLiteral("010426"));
        QStringList erros;
        if (!e)
            continue;
        const bool livre = Campos::EhDataLivre(e);
        if (QString mascara = e->inputMask().section(QLatin1Char(';'), 0, 0); livre) {
            if (!mascara.isEmpty())
                erros << QStringLiteral("%1 sem máscara com a máscara %2").arg(nome(e), mascara);
        } else if (mascara.isEmpty()) {
            erros << QStringLiteral("%1 sem a máscara de data 99/99/99").arg(nome(e));
        } else if (mascara.remove(QLatin1Char('!')) != QLatin1String("99/99/99")) {
            erros << QStringLiteral("%1 com a máscara %2, não 99/99/99").arg(nome(e), mascara);
        }
        if ((!livre && e->text() != QLatin1String("01/04/26")) || Campos::LeData(e) != QDate(2026, 4, 1))
            erros << QStringLiteral("%1 mostra \"%2\" para 010426").arg(nome(e), e->text());
        if (e && aberto()) {
            apaga(e);
            QTest::keyClicks(e, QStringLiteral("01041975"));
            if (e && Campos::LeData(e) != QDate(1975, 4, 1))
                erros << QStringLiteral("%1 lê \"%2\" para 01041975").arg(nome(e), e->text());
        }
        if (focado && aberto() && e && e->hasFocus()) {
            apaga(e);
            QTest::keyClicks(e, QStringLiteral("01/04/2"));
            const int caixas = amb.caixas.size();
            QTest::keyClick(e, Qt::Key_Tab);
            if (e && Campos::LeData(e).isValid() && amb.caixas.size() == caixas)
                erros << QStringLiteral("%1 aceita \"01/04/2\" como %2").arg(nome(e), Campos::LeData(e).toString("dd/MM/yyyy"));
        }
        if (erros.isEmpty())
            ++l.datasOk;
        l.falhas << erros;
    }

    // Tab leaves each field; where a leave handler keeps the focus, it says why.
    for (const QPointer<QLineEdit> &e : linhas()) {
        if (!reabre())
            return;
        if (!e || !usavel(e) || !doForm(e) || !(e->focusPolicy() & Qt::TabFocus) || e->isReadOnly()
            || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        if (!foca(e))
            continue;
        ++l.campos;
        const int antes = vigia.abertos, caixas = amb.caixas.size();
        QTest::keyClick(e, Qt::Key_Tab);
        const bool saiu = QTest::qWaitFor([&] {
            return !aberto() || !e || !e->hasFocus() || vigia.abertos > antes || amb.caixas.size() > caixas;
        }, 5000);
        if (saiu)
            ++l.camposOk;
        else
            l.falhas << QStringLiteral("Tab preso em %1").arg(e->objectName());
    }

    // The steps below act on the record: each opens the form afresh.
    const auto abreDeNovo = [&] { return abre(false); };
    const auto botaoQue = [&](const QRegularExpression &texto) -> QAbstractButton * {
        QAbstractButton *achado = nullptr;
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            if (usavel(b) && doForm(b) && semAtalho(b->text()).contains(texto)
                && (!achado || b->text().size() < achado->text().size()))
                achado = b;
        return achado;
    };
    // A field of the record shown: the first that holds letters, not the code; else
    // (where vazioServe) the first empty one the operator can type in.
    // The texts of the record: three letters or more, or the digits the steps above may
    // have left in a name.
    static const QRegularExpression doRegistro(QStringLiteral("[A-Za-z]{3}|^\\s*987654\\s*$"));
    const auto campoDoRegistro = [&](QLineEdit *codigo, bool vazioServe) -> QLineEdit * {
        const QRegularExpression &letras = doRegistro;
        QLineEdit *vazio = nullptr;
        for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
            if (e == codigo || !usavel(e) || !doForm(e) || e->isReadOnly() || !e->inputMask().isEmpty() || !eDado(e)
                || qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
                continue;
            if (e->echoMode() == QLineEdit::Normal && e->text().contains(letras))
                return e;
            if (!vazio && e->text().isEmpty())
                vazio = e;
        }
        return vazioServe ? vazio : nullptr;
    };
    // The texts the form shows of its record (its fields, those it does not let the
    // operator type in included).
    const auto textosMostrados = [&] {
        const QRegularExpression &letras = doRegistro;
        QSet<QString> t;
        for (QLineEdit *e : f->findChildren<QLineEdit *>())
            if (e->isVisible() && doForm(e) && e->echoMode() == QLineEdit::Normal && e->text().contains(letras)
                && !qobject_cast<QComboBox *>(e->parentWidget()))
                t.insert(e->text().trimmed());
        return t;
    };

    // "Excluir" after a code nobody has, and after "Novo", deletes nothing: the fields
    // show no stored record. Every question on the way is answered Yes.
    static const QRegularExpression excluir(QStringLiteral("^(?:[A-Z]-)?Excluir(?: (?:Cliente|Pedido|Cheque|Ordem))?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression novo(QStringLiteral("^(?:[A-Z]-)?Novo\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const QString &como : {QStringLiteral("depois de um código que ninguém tem"), QStringLiteral("depois de \"Novo\"")}) {
        if (!abreDeNovo())
            return;
        const QPointer<QAbstractButton> exclui = botaoQue(excluir);
        if (!exclui)
            break;
        if (como.contains(QLatin1String("Novo"))) {
            QAbstractButton *n = botaoQue(novo);
            if (!n)
                continue;
            QTest::mouseClick(n, Qt::LeftButton);
        } else {
            QLineEdit *codigo = CampoDoCodigo(f.get());
            if (!codigo || !foca(codigo))
                continue;
            apaga(codigo);
            QTest::keyClicks(codigo, QStringLiteral("987654"));
            QTest::keyClick(codigo, Qt::Key_Tab);
        }
        if (!aberto() || !exclui || !usavel(exclui))
            continue;
        const FotoDasBases antes = Fotografa();
        {
            SimATudo sim(amb.caixas);
            QTest::mouseClick(exclui, Qt::LeftButton);
            QApplication::processEvents();
        }
        ++l.exclusoes;
        if (const QStringList faltam = Fotografa().faltando(antes); !faltam.isEmpty())
            l.falhas << QStringLiteral("\"Excluir\" %1 exclui (%2)").arg(como, faltam.join(QStringLiteral(", ")));
        else
            ++l.exclusoesOk;
    }

    // An edit, then the code field entered (a click in it, Shift+Tab into it): the edit
    // still shows, or it was saved, or the form said why.
    for (const QString &como : {QStringLiteral("com um clique"), QStringLiteral("com Shift+Tab")}) {
        if (!abreDeNovo())
            return;
        QPointer<QLineEdit> codigo = CampoDoCodigo(f.get());
        if (!codigo)
            break;
        QPointer<QLineEdit> campo = campoDoRegistro(codigo, false);
        if (!campo || !foca(campo))
            continue;
        ++l.edicoes;
        apaga(campo);
        QTest::keyClicks(campo, QStringLiteral("EDICAO DO CODIGO"));
        const QString digitado = campo->text().trimmed();   // as far as the field takes it
        const int caixas = amb.caixas.size();
        if (como.contains(QLatin1String("clique"))) {
            QTest::mouseClick(codigo, Qt::LeftButton);
        } else {
            for (int i = 0; i < 20 && aberto() && codigo && !codigo->hasFocus() && amb.caixas.size() == caixas; ++i)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : f.get(), Qt::Key_Backtab,
                                Qt::ShiftModifier);
        }
        QApplication::processEvents();
        if (!aberto() || !codigo || !campo)
            continue;
        if (campo->text().trimmed() == digitado || amb.caixas.size() > caixas || Fotografa().guarda(digitado))
            ++l.edicoesOk;
        else
            l.falhas << QStringLiteral("a edição de %1 (\"%2\") se perde ao entrar no código %3 (mostra \"%4\")")
                            .arg(nome(campo), digitado, como, campo->text());
    }

    // A record chosen by the code typed in the field that chooses it; false when the form
    // shows none.
    const auto escolheCodigo = [&](QLineEdit *codigo, const QString &c) {
        if (!codigo || !usavel(codigo) || !foca(codigo))
            return false;
        apaga(codigo);
        QTest::keyClicks(codigo, c);
        QTest::keyClick(codigo, Qt::Key_Tab);
        QApplication::processEvents();
        return aberto() && !textosMostrados().isEmpty();
    };
    // The form's grid and navigator; without either (and where comCodigos), the first pair
    // of the codes the walk seeds that shows a record, its first code shown.
    const auto achaEscolha = [&](bool comCodigos) {
        Escolha e;
        for (const QPointer<QTableView> &g : grades())
            if (!e.grade)
                e.grade = g;
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>()) {
            const QString t = semAtalho(b->text());
            if (usavel(b) && doForm(b) && !e.proximo && (t == QLatin1String(">") || t.startsWith(QLatin1String("Pr"))) && navegador(b))
                e.proximo = b;
            if (usavel(b) && doForm(b) && !e.primeiro && (t == QLatin1String("|<") || t == QLatin1String("<<") || t == QLatin1String("Primeiro")))
                e.primeiro = b;
        }
        e.codigo = CampoDoCodigo(f.get());
        if (comCodigos && !e.grade && !e.proximo && e.codigo)
            for (const QStringList &par : {QStringList{"71", "72"}, QStringList{"1", "2"}, QStringList{"000001", "000002"}})
                if (e.codigos.isEmpty() && aberto() && escolheCodigo(e.codigo, par.first()))
                    e.codigos = par;
        return e;
    };
    // Another record than the one shown: the grid's other row, the next one, the second code.
    const auto vaiParaOutroRegistro = [&](Escolha &e) {
        if (e.grade && usavel(e.grade)) {
            clicaLinha(e.grade, qMin(1, e.grade->model()->rowCount() - 1) == Campos::LinhaAtual(e.grade) ? 0 : 1);
        } else if (e.proximo && usavel(e.proximo)) {
            QTest::mouseClick(e.proximo, Qt::LeftButton);
        } else if (e.codigos.size() == 2) {
            escolheCodigo(e.codigo, e.codigos.last());
        }
        QApplication::processEvents();
    };
    // The first record of the choice (i 0) or the second (i 1) shown as a person shows it;
    // false when the form shows none.
    const auto mostraRegistro = [&](Escolha &e, int i) {
        if (!aberto())
            return false;
        if (e.grade && usavel(e.grade)) {
            if (i >= e.grade->model()->rowCount())
                return false;
            clicaLinha(e.grade, i);
            if (!aberto() || !e.grade || Campos::LinhaAtual(e.grade) != i)
                return false;
        } else if (e.proximo && usavel(e.proximo)) {
            if (e.primeiro && usavel(e.primeiro))
                QTest::mouseClick(e.primeiro, Qt::LeftButton);
            for (int k = 0; k < i && aberto() && e.proximo; ++k)
                QTest::mouseClick(e.proximo, Qt::LeftButton);
        } else if (e.codigos.size() == 2) {
            if (!escolheCodigo(e.codigo, e.codigos.at(i)))
                return false;
        } else {
            return false;
        }
        QApplication::processEvents();
        return aberto() && !textosMostrados().isEmpty();
    };

    // A confirm refused by the database (a trigger refuses the first update), then
    // another record chosen (the next row of the grid, or the navigator) and confirmed
    // with an edit of its own: the first record is as it was, or holds its own edit.
    static const QRegularExpression confirma(QStringLiteral("^(?:[A-Z]-)?(?:Confirma|Confirmar|Confirme|Gravar|Salvar)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (abreDeNovo()) {
        const QPointer<QAbstractButton> botao = botaoQue(confirma);
        Escolha escolha = achaEscolha(bool(botao));
        const QPointer<QTableView> &grade = escolha.grade;
        const QPointer<QAbstractButton> &proximo = escolha.proximo, &primeiro = escolha.primeiro;
        const QStringList &codigos = escolha.codigos;
        const auto vaiParaOutro = [&] { vaiParaOutroRegistro(escolha); };
        if (botao && (grade || proximo || !codigos.isEmpty())) {
            if (grade)
                clicaLinha(grade, 0);
            else if (primeiro)
                QTest::mouseClick(primeiro, Qt::LeftButton);
            QPointer<QLineEdit> campo = aberto() ? campoDoRegistro(CampoDoCodigo(f.get()), true) : nullptr;
            const QSet<QString> deA = textosMostrados();
            if (campo && !deA.isEmpty() && foca(campo)) {
                QString recusada = QStringLiteral("EDICAO RECUSADA");
                const QString seguinte = QStringLiteral("SEGUNDA EDICAO");
                const FotoDasBases antes = Fotografa();
                apaga(campo);
                QTest::keyClicks(campo, recusada);
                recusada = campo->text().trimmed();   // as far as the field takes it
                const int caixas = amb.caixas.size();
                ArmaRecusaUnica();
                if (botao && usavel(botao)) {
                    SimATudo sim(amb.caixas);
                    QTest::mouseClick(botao, Qt::LeftButton);
                    QApplication::processEvents();
                }
                const bool recusou = RecusaDisparou();
                DesarmaRecusaUnica();
                l.recusas += recusou;
                bool certo = recusou;
                if (recusou && aberto() && amb.caixas.size() == caixas) {
                    l.falhas << QStringLiteral("a gravação recusada pelo banco não diz nada");
                    certo = false;
                }
                if (recusou && aberto()) {
                    {
                        SimATudo sim(amb.caixas);
                        vaiParaOutro();
                    }
                    const QSet<QString> deB = textosMostrados();
                    // a form that kept the operator on the refused record, its edit shown, has done right
                    QLineEdit *outro = aberto() ? campo.data() : nullptr;
                    if (aberto() && deB != deA && !deB.contains(recusada) && outro && usavel(outro) && foca(outro)) {
                        apaga(outro);
                        QTest::keyClicks(outro, seguinte);
                        if (botao && usavel(botao)) {
                            SimATudo sim(amb.caixas);
                            QTest::mouseClick(botao, Qt::LeftButton);
                            QApplication::processEvents();
                        }
                        const FotoDasBases depois = Fotografa();
                        QStringList mudou;
                        for (auto t = antes.linhas.cbegin(); t != antes.linhas.cend(); ++t)
                            for (auto r = t.value().cbegin(); r != t.value().cend(); ++r) {
                                bool deAqui = false, deLa = false;
                                for (const QString &v : r.value()) {
                                    deAqui |= deA.contains(v.trimmed()) && !deB.contains(v.trimmed());
                                    deLa |= deB.contains(v.trimmed()) && !deA.contains(v.trimmed());
                                }
                                if (!deAqui || deLa)
                                    continue;
                                const QStringList agora = depois.linhas.value(t.key()).value(r.key());
                                bool propria = false;
                                for (const QString &v : agora)
                                    propria |= v.trimmed() == recusada;
                                if (agora != r.value() && !propria)
                                    mudou << t.key();
                            }
                        certo = certo && mudou.isEmpty();
                        if (!mudou.isEmpty())
                            l.falhas << QStringLiteral("a gravação recusada de \"%1\" cai no registro seguinte: a confirmação de "
                                                       "outro muda %2")
                                            .arg(QStringList(deA.values()).join(QLatin1Char('/')), mudou.join(QStringLiteral(", ")));
                    }
                }
                l.recusasOk += certo;
            }
        }
    }


    // ---- What a confirm writes and what the form shows, around the record it acts on ----
    static const QRegularExpression retorno(QStringLiteral("retorn|sair|fechar"), QRegularExpression::CaseInsensitiveOption);
    // The key of the record the form says its delete or confirm acts on (empty: none, or a
    // form that does not tell).
    const auto chaveMostrada = [&]() -> QString {
        auto *fm = aberto() ? dynamic_cast<Formulario *>(f.get()) : nullptr;
        return fm && fm->RegistroAtual().isValid() ? fm->RegistroAtual().toString() : QString();
    };
    // The texts and figures the form shows by widget (its fields, captions and ticks, in the
    // order the form made them), the grids aside.
    const auto figuras = [&] {
        QMap<QString, QString> m;
        int i = 0;
        for (QWidget *w : f->findChildren<QWidget *>()) {
            auto *e = qobject_cast<QLineEdit *>(w);
            auto *r = qobject_cast<QLabel *>(w);
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (b && !b->isCheckable())
                b = nullptr;
            if ((!e && !r && !b) || !doForm(w) || qobject_cast<QComboBox *>(w->parentWidget())
                || qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QAbstractItemView *>(w->parentWidget()))
                continue;
            ++i;
            if (w->isVisible())
                m.insert(QStringLiteral("%1#%2").arg(nome(w)).arg(i),
                         b ? (b->isChecked() ? QStringLiteral("marcado") : QStringLiteral("desmarcado"))
                           : (e ? e->text() : r->text()).trimmed());
        }
        return m;
    };
    const auto escreveu = [](const QList<FotoDasBases::Celula> &celulas, const QString &digitado) {
        for (const FotoDasBases::Celula &c : celulas)
            if (MesmoValor(c.depois, digitado))
                return true;
        return false;
    };

    // "Excluir" answered "Não" on a record other than the first: the fields show the record
    // the form says it acts on; then the record's field typed over and confirmed: the
    // confirm writes what the same edit and confirm write without the question (tried
    // first), and the edit: nothing of another record.
    if (abreDeNovo() && botaoQue(excluir) && botaoQue(confirma)) {
        struct Gravado {
            QList<FotoDasBases::Celula> celulas;
            QString digitado;
            bool disse = false;   // a box came with the confirm
        };
        const auto editaEConfirma = [&](bool negaAntes, const QString &texto) -> std::optional<Gravado> {
            Escolha e = achaEscolha(true);
            if (!e.serve() || !mostraRegistro(e, 1))
                return std::nullopt;
            const FotoDasBases antes = Fotografa();
            if (negaAntes) {
                QAbstractButton *x = botaoQue(excluir);
                if (!x)
                    return std::nullopt;
                // its question answered No, as the surroundings answer
                QTest::mouseClick(x, Qt::LeftButton);
                QApplication::processEvents();
                if (!aberto() || !Fotografa().faltando(antes).isEmpty())
                    return std::nullopt;
            }
            QPointer<QLineEdit> campo = campoDoRegistro(CampoDoCodigo(f.get()), false);
            if (!campo || !foca(campo))
                return std::nullopt;
            Gravado g;
            apaga(campo);
            QTest::keyClicks(campo, texto);
            g.digitado = campo->text().trimmed();
            const int caixas = amb.caixas.size();
            if (QAbstractButton *b = botaoQue(confirma)) {
                SimATudo sim(amb.caixas);
                QTest::mouseClick(b, Qt::LeftButton);
                QApplication::processEvents();
            }
            g.disse = amb.caixas.size() > caixas;
            g.celulas = Fotografa().escritas(antes);
            return g;
        };
        // After the "Não", the fields show the record the form says it acts on, as that record
        // shown afresh shows it.
        {
            Escolha e = achaEscolha(true);
            auto *fm = dynamic_cast<Formulario *>(f.get());
            QAbstractButton *x = botaoQue(excluir);
            const FotoDasBases antes = Fotografa();
            if (fm && x && e.grade && mostraRegistro(e, 1)) {
                QTest::mouseClick(x, Qt::LeftButton);   // its question answered No, as the surroundings answer
                QApplication::processEvents();
                const QVariant chave = aberto() ? fm->RegistroAtual() : QVariant();
                const QMap<QString, QString> depoisDoNao = aberto() ? figuras() : QMap<QString, QString>();
                int linha = -1;
                if (chave.isValid() && Fotografa().faltando(antes).isEmpty() && abreDeNovo()) {
                    Escolha y = achaEscolha(false);
                    for (int r = 0; y.grade && r < y.grade->model()->rowCount() && linha < 0; ++r)
                        if (linhaMostra(y.grade, r, chave))
                            linha = r;
                    if (linha >= 0 && y.grade && linha != Campos::LinhaAtual(y.grade))
                        clicaLinha(y.grade, linha);
                    else if (linha >= 0 && y.grade && linha == 0 && y.grade->model()->rowCount() > 1) {
                        clicaLinha(y.grade, 1);
                        clicaLinha(y.grade, 0);
                    }
                }
                if (linha >= 0 && aberto()) {
                    ++l.naos;
                    const QMap<QString, QString> sozinho = figuras();
                    QStringList outras;
                    for (auto i = depoisDoNao.cbegin(); i != depoisDoNao.cend(); ++i)
                        if (sozinho.contains(i.key()) && i.value() != sozinho.value(i.key()))
                            outras << QStringLiteral("%1 mostra \"%2\" (o registro mostra \"%3\")")
                                          .arg(i.key().section(QLatin1Char('#'), 0, 0), i.value(), sozinho.value(i.key()));
                    if (outras.isEmpty())
                        ++l.naosOk;
                    else
                        l.falhas << QStringLiteral("depois de \"Não\" a \"Excluir\" os campos não são do registro %1: %2")
                                        .arg(chave.toString(), outras.mid(0, 4).join(QStringLiteral("; ")));
                }
            }
        }
        const std::optional<Gravado> semPergunta = abreDeNovo() ? editaEConfirma(false, QStringLiteral("EDICAO SEM PERGUNTA")) : std::nullopt;
        const std::optional<Gravado> comNao = semPergunta && abreDeNovo()
            ? editaEConfirma(true, QStringLiteral("EDICAO DEPOIS DO NAO"))
            : std::nullopt;
        if (comNao) {
            ++l.naos;
            QSet<QString> doControle;
            for (const FotoDasBases::Celula &c : semPergunta->celulas)
                if (!MesmoValor(c.depois, semPergunta->digitado))
                    doControle.insert(c.tabela + QLatin1Char('.') + c.coluna);
            QStringList alheias;
            for (const FotoDasBases::Celula &c : comNao->celulas)
                if (!MesmoValor(c.depois, comNao->digitado) && !doControle.contains(c.tabela + QLatin1Char('.') + c.coluna))
                    alheias << c.descreve();
            if (!alheias.isEmpty())
                l.falhas << QStringLiteral("depois de \"Não\" a \"Excluir\" a confirmação grava o que não foi digitado: %1")
                                .arg(alheias.mid(0, 6).join(QStringLiteral(", ")));
            else if (escreveu(semPergunta->celulas, semPergunta->digitado) && !escreveu(comNao->celulas, comNao->digitado)
                     && !comNao->disse)
                l.falhas << QStringLiteral("depois de \"Não\" a \"Excluir\" a edição \"%1\" não é gravada nem dita").arg(comNao->digitado);
            else
                ++l.naosOk;
        }
    }

    // A record's field typed over, then a code nobody has typed in the field that chooses
    // the record and "Sim" to register it: the edit is stored, or a word beside the
    // question says what becomes of it.
    if (abreDeNovo()) {
        Escolha e = achaEscolha(true);
        QPointer<QLineEdit> codigo = CampoDoCodigo(f.get());
        QPointer<QLineEdit> campo = codigo && e.serve() && mostraRegistro(e, 0) ? campoDoRegistro(codigo, false) : nullptr;
        if (campo && foca(campo)) {
            const QString nomeDoCampo = nome(campo);
            apaga(campo);
            QTest::keyClicks(campo, QStringLiteral("EDICAO ANTES DO CODIGO"));
            const QString digitado = campo->text().trimmed();
            const int caixas = amb.caixas.size();
            {
                SimATudo sim(amb.caixas);
                if (codigo && usavel(codigo) && foca(codigo)) {
                    apaga(codigo);
                    QTest::keyClicks(codigo, QStringLiteral("987654"));
                    QTest::keyClick(codigo, Qt::Key_Tab);
                    QApplication::processEvents();
                }
            }
            int perguntas = 0;
            for (int i = caixas; i < amb.caixas.size(); ++i)
                perguntas += amb.caixas.at(i).tipo == Mensagens::Tipo::Confirmacao;
            // a form that offers to register the code
            if (perguntas > 0) {
                ++l.novos;
                if (Fotografa().guarda(digitado) || amb.caixas.size() - caixas >= 2)
                    ++l.novosOk;
                else
                    l.falhas << QStringLiteral("a edição de %1 (\"%2\") se perde ao cadastrar o código 987654 (\"%3\")")
                                    .arg(nomeDoCampo, digitado, amb.caixas.at(caixas).texto.trimmed());
            }
        }
    }

    // The first record shown, a field of it typed over, then its row deleted by another
    // terminal: each way out (the confirm, the return, the close box, a move in the grid,
    // "Novo", the navigator) takes the operator off it, the confirm with a word and then
    // the return. Where the same way saves the edit or asks on a record still on file
    // (tried first), it says a word.
    {
        enum class Via { Confirmacao, Retorno, CaixaDeFechar, Grade, Novo, Navegador };
        const QList<std::pair<Via, QString>> vias{
            {Via::Confirmacao, QStringLiteral("a confirmação")}, {Via::Retorno, QStringLiteral("o retorno")},
            {Via::CaixaDeFechar, QStringLiteral("a caixa de fechar")}, {Via::Grade, QStringLiteral("a grade")},
            {Via::Novo, QStringLiteral("o novo")}, {Via::Navegador, QStringLiteral("o navegador")}};
        int tentativas = 0;   // each try types a text of its own, told from what the one before stored
        struct Tentativa {
            bool feita = false;
            bool saiu = false, disse = false, gravou = false;
            QString erro;   // why the row was not deleted
        };
        // One way tried from the first record with an edit pending, its row deleted first
        // (apagar) or not.
        const auto tenta = [&](Via via, bool apagar) {
            Tentativa t;
            if (!abreDeNovo())
                return t;
            Escolha e = achaEscolha(true);
            QAbstractButton *confirmar = botaoQue(confirma);
            QAbstractButton *volta = botaoQue(retorno);
            if (!e.serve() || (via == Via::Confirmacao && !confirmar) || (via == Via::Retorno && !volta)
                || (via == Via::Grade && !e.grade) || (via == Via::Novo && !botaoQue(novo))
                || (via == Via::Navegador && !e.proximo))
                return t;
            if (!mostraRegistro(e, 0))
                return t;
            const QString chave = chaveMostrada();
            QSet<QString> mostrados = textosMostrados();
            mostrados.remove(chave);
            QPointer<QLineEdit> campo = campoDoRegistro(CampoDoCodigo(f.get()), false);
            if (chave.isEmpty() || mostrados.isEmpty() || !campo || !foca(campo))
                return t;
            apaga(campo);
            QTest::keyClicks(campo, QStringLiteral("APAGADO %1 EDICAO").arg(QChar(u'A' + tentativas++ % 26)));
            const QString digitado = campo->text().trimmed();
            LinhaApagada apagada;
            if (apagar) {
                const FotoDasBases foto = Fotografa();
                const QList<std::pair<QString, QByteArray>> linhas = foto.linhasCom(chave, mostrados);
                if (linhas.isEmpty()) {
                    t.erro = QStringLiteral("a linha de %1 não foi achada").arg(chave);
                    return t;
                }
                apagada = ApagaDeOutroTerminal(foto, linhas.first().first, linhas.first().second);
                if (!apagada.erro.isEmpty()) {
                    t.erro = apagada.erro;
                    return t;
                }
            }
            t.feita = true;
            const FotoDasBases antes = Fotografa();
            const int caixas = amb.caixas.size();
            const QPointer<QDialog> form = f.get();
            const auto ficou = [&] {
                return aberto() && (textosMostrados().contains(digitado) || chaveMostrada() == chave);
            };
            switch (via) {
            case Via::Confirmacao:
                QTest::mouseClick(confirmar, Qt::LeftButton);
                QApplication::processEvents();
                t.disse = amb.caixas.size() > caixas;
                // free to go on: the return (or the close box) then closes the form
                if (aberto()) {
                    if (QAbstractButton *v = botaoQue(retorno))
                        QTest::mouseClick(v, Qt::LeftButton);
                    else
                        FechaPelaJanela(f.get());
                    QApplication::processEvents();
                }
                t.saiu = !aberto();
                break;
            case Via::Retorno:
                QTest::mouseClick(volta, Qt::LeftButton);
                QApplication::processEvents();
                t.saiu = !aberto();
                break;
            case Via::CaixaDeFechar:
                FechaPelaJanela(f.get());
                QApplication::processEvents();
                t.saiu = !aberto();
                break;
            case Via::Grade:
                if (e.grade)
                    clicaLinha(e.grade, 1);
                QApplication::processEvents();
                t.saiu = !ficou();
                break;
            case Via::Novo:
                if (QAbstractButton *n = botaoQue(novo))
                    QTest::mouseClick(n, Qt::LeftButton);
                QApplication::processEvents();
                t.saiu = !ficou();
                break;
            case Via::Navegador:
                if (e.proximo)
                    QTest::mouseClick(e.proximo, Qt::LeftButton);
                QApplication::processEvents();
                t.saiu = !ficou();
                break;
            }
            if (via != Via::Confirmacao)
                t.disse = amb.caixas.size() > caixas;
            // "saved" is no word about a record that is gone
            for (int i = caixas; i < amb.caixas.size() && apagar; ++i)
                if (amb.caixas.at(i).tipo == Mensagens::Tipo::Informacao)
                    t.disse = false;
            t.gravou = escreveu(Fotografa().escritas(antes), digitado);
            if (aberto())
                f->reject();
            if (apagar) {
                if (const QString erro = DevolveDeOutroTerminal(apagada); !erro.isEmpty())
                    qWarning("a linha apagada não voltou: %s", qPrintable(erro));
            }
            return t;
        };
        for (const auto &[via, como] : vias) {
            const Tentativa guardado = tenta(via, false);
            if (!guardado.feita || !guardado.saiu)
                continue;
            const Tentativa apagado = tenta(via, true);
            if (!apagado.feita) {
                if (!apagado.erro.isEmpty())
                    l.falhas << QStringLiteral("apagado por outro terminal: %1 não foi tentado (%2)").arg(como, apagado.erro);
                continue;
            }
            ++l.apagados;
            // a confirm that stores what was typed (the record made again under its code) has said it
            const bool precisaDizer = via == Via::Confirmacao || guardado.disse || guardado.gravou;
            if (!apagado.saiu)
                l.falhas << QStringLiteral("apagado por outro terminal: %1 não sai do registro").arg(como);
            else if (precisaDizer && !apagado.disse && !apagado.gravou)
                l.falhas << QStringLiteral("apagado por outro terminal: %1 sai sem dizer nada").arg(como);
            else
                ++l.apagadosOk;
        }
    }

    // A figure of the record typed over (a field showing a number), left by Tab or by a
    // click on the confirm, then confirmed: what was typed is stored, where the confirm
    // writes the column the field showed.
    static const QRegularExpression numeroMostrado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*(,\\d+)?$|^-?\\d+(,\\d+)?$"));
    if (abreDeNovo() && botaoQue(confirma)) {
        Escolha e = achaEscolha(true);
        QStringList figurasDoRegistro;
        if (e.serve() && mostraRegistro(e, 0)) {
            QLineEdit *codigo = CampoDoCodigo(f.get());
            for (QLineEdit *c : f->findChildren<QLineEdit *>())
                if (c != codigo && usavel(c) && doForm(c) && !c->isReadOnly() && c->inputMask().isEmpty() && eDado(c)
                    && !c->objectName().isEmpty() && !campoDeData(c, f.get()) && c->echoMode() == QLineEdit::Normal
                    && !qobject_cast<QComboBox *>(c->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(c->parentWidget())
                    && c->text().trimmed().contains(numeroMostrado) && figurasDoRegistro.size() < 4)
                    figurasDoRegistro << c->objectName();
        }
        for (const QString &n : std::as_const(figurasDoRegistro))
            for (const QString &como : {QStringLiteral("Tab"), QStringLiteral("um clique no confirmar")}) {
                if (!abreDeNovo())
                    break;
                Escolha x = achaEscolha(true);
                if (!mostraRegistro(x, 0))
                    continue;
                QPointer<QLineEdit> c = f->findChild<QLineEdit *>(n);
                QPointer<QAbstractButton> b = botaoQue(confirma);
                if (!c || !b || !usavel(c) || !foca(c))
                    continue;
                const QString mostrado = c->text().trimmed();
                const QString decimais = mostrado.contains(QLatin1Char(',')) ? mostrado.section(QLatin1Char(','), 1) : QString();
                // a figure of its own for each way, told from what the way before stored
                const QChar d = como == QLatin1String("Tab") ? QLatin1Char('5') : QLatin1Char('7');
                const QString digitado = QStringLiteral("1") + d
                    + (decimais.isEmpty() ? QString() : QStringLiteral(",") + QString(qMin(4, int(decimais.size())), d));
                const FotoDasBases antes = Fotografa();
                apaga(c);
                QTest::keyClicks(c, digitado);
                const int caixas = amb.caixas.size();
                if (como == QLatin1String("Tab") && c)
                    QTest::keyClick(c, Qt::Key_Tab);
                if (b && usavel(b)) {
                    SimATudo sim(amb.caixas);
                    QTest::mouseClick(b, Qt::LeftButton);
                    QApplication::processEvents();
                }
                ++l.digitados;
                // the cells the confirm wrote over what the field showed
                const QList<FotoDasBases::Celula> escritas = Fotografa().escritas(antes);
                QStringList outros;
                for (const FotoDasBases::Celula &cel : escritas)
                    if (!cel.nova && MesmoValor(cel.antes, mostrado) && !MesmoValor(cel.depois, digitado))
                        outros << cel.descreve();
                if (escreveu(escritas, digitado) || outros.isEmpty() || (escritas.isEmpty() && amb.caixas.size() > caixas))
                    ++l.digitadosOk;
                else
                    l.falhas << QStringLiteral("%1 digitado \"%2\" e deixado com %3 grava %4").arg(n, digitado, como, outros.mid(0, 4).join(QStringLiteral(", ")));
            }
    }

    // After each confirm, the figures the form shows are those of the record it shows: the
    // first record confirmed, then the second shown and confirmed, shows what the second
    // alone shown and confirmed does.
    if (abreDeNovo() && botaoQue(confirma)) {
        const auto confirmaAgora = [&] {
            if (QAbstractButton *b = aberto() ? botaoQue(confirma) : nullptr) {
                QTest::mouseClick(b, Qt::LeftButton);
                QApplication::processEvents();
            }
            return aberto();
        };
        Escolha e = achaEscolha(true);
        if (e.serve() && mostraRegistro(e, 1) && confirmaAgora()) {
            const QMap<QString, QString> sozinho = figuras();
            Escolha x;
            if (abreDeNovo() && (x = achaEscolha(true)).serve() && mostraRegistro(x, 0) && confirmaAgora() && mostraRegistro(x, 1)
                && confirmaAgora()) {
                ++l.figuras;
                const QMap<QString, QString> depois = figuras();
                static const QRegularExpression digito(QStringLiteral("\\d"));
                QStringList outras;
                for (auto i = depois.cbegin(); i != depois.cend(); ++i)
                    if (i.value() != sozinho.value(i.key()) && (i.value().contains(digito) || sozinho.value(i.key()).contains(digito)))
                        outras << QStringLiteral("%1 mostra \"%2\" (o registro sozinho mostra \"%3\")")
                                      .arg(i.key().section(QLatin1Char('#'), 0, 0), i.value(), sozinho.value(i.key()));
                if (outras.isEmpty())
                    ++l.figurasOk;
                else
                    l.falhas << QStringLiteral("depois de confirmar outro registro: %1").arg(outras.mid(0, 4).join(QStringLiteral("; ")));
            }
        }
    }

    if (aberto())
        f->reject();
    QApplication::processEvents();
}

}

// Findings of the steps on what a confirm writes and what a form shows (after "Não" to
// "Excluir", a record deleted by another terminal, a new code registered, a figure typed,
// the figures after a confirm) on forms whose mend is still to come: each entry goes once
// its form is mended.
const QMap<QString, QStringList> &aindaPorEmendar()
{
    static const QMap<QString, QStringList> m{};
    return m;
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
    FormulariosErrados::Registra();
}

// A form built wrong on purpose expects the findings of its faults; a form of the
// program expects none.
void TestUsoDosFormularios::cada_formulario_como_uma_pessoa_usa_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("errado");   // the words of each finding it must bring
    for (const QString &c : FormulariosErrados::Classes())
        QTest::newRow(qPrintable(c)) << c << FormulariosErrados::Faltas(c);
    for (const QString &c : Formularios::Classes())
        if (!FormulariosErrados::Classes().contains(c))
            QTest::newRow(qPrintable(c)) << c << QStringList();
}

void TestUsoDosFormularios::cada_formulario_como_uma_pessoa_usa()
{
    QFETCH(QString, classe);
    QFETCH(QStringList, errado);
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
                            // two services in the catalogue, so that its register has records to act on
                            "INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (9001, '71', 'TROCA DE OLEO', 30)",
                            "INSERT INTO SERVICO (ID, CODIGO, NOME, VALOR) VALUES (9002, '72', 'ALINHAMENTO', 45)",
                            // one dated row where the grids and lists show dates
                            "INSERT INTO RECARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, VALOR) "
                            "VALUES (9001, '01.000009001', 71, 'MARIA', '2026-12-16', '2026-12-16', 10)",
                            "INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, EMISSAO, VENCIMENTO, VALOR) "
                            "VALUES (9001, 'NF9001', 1, '2026-12-16', '2026-12-16', 10)",
                            "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, ENTRADA) "
                            "VALUES (9001, '000001', '2026-12-16', 'Estoque Inicial', 1)",
                            // a sale of each product in a session, for the stock reports' bars
                            "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, CAIXA) "
                            "VALUES (9002, '000001', '2026-12-16', 'Venda', 1, 5, 1)",
                            "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, CAIXA) "
                            "VALUES (9003, '000002', '2026-12-16', 'Venda', 1, 7, 1)",
                            "INSERT INTO ESTFIC (ID, CODIGO, DATA, HISTORICO, SAIDA, VALOR, CAIXA) "
                            "VALUES (9004, '000003', '2026-12-16', 'Venda', 1, 9, 1)"})
        Executa(sql);
    QVERIFY(AbreCaixa(tab, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());
    // a second user, so that the users' form has another to go to
    CriaUsuario("BETO", "B", "N", 0);
    PreparaRecusaUnica();
    QWidget dono;
    Teclas::Define({[](QKeyEvent *) { return false; }, &dono, true});

    Linha &l = tabela[classe];
    percorre(classe, amb, l);
    if (errado.isEmpty()) {
        // a finding whose mend is still to come stays in the table, out of the verdict
        QStringList falhas = l.falhas;
        for (const QString &pendente : aindaPorEmendar().value(classe))
            falhas.removeIf([&](const QString &f) { return f.contains(pendente); });
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join("; ")));
        return;
    }
    for (const QString &falta : std::as_const(errado))
        QVERIFY2(!l.falhas.filter(falta).isEmpty(),
                 qPrintable(QStringLiteral("a volta não acusou \"%1\"; achou: %2").arg(falta, l.falhas.join("; "))));
}

void TestUsoDosFormularios::cleanupTestCase()
{
    if (tabela.isEmpty())
        return;
    QString saida = QStringLiteral("\n%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15 %16 %17  %18\n")
                        .arg("formulário", -22)
                        .arg("Enter", 5)
                        .arg("barra", 6)
                        .arg("botões", 7)
                        .arg("buscas", 7)
                        .arg("grades", 7)
                        .arg("edição", 7)
                        .arg("datas", 7)
                        .arg("Tab", 7)
                        .arg("células", 7)
                        .arg("excluir", 7)
                        .arg("recusa", 7)
                        .arg("não", 7)
                        .arg("apagado", 7)
                        .arg("novo", 7)
                        .arg("digita", 7)
                        .arg("figuras", 7)
                        .arg("falhas");
    const auto par = [](int ok, int n) { return n ? QStringLiteral("%1/%2").arg(ok).arg(n) : QStringLiteral("-"); };
    const auto linha = [&](const QString &classe, const Linha &l) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15 %16 %17  %18\n")
            .arg(classe, -22)
            .arg(l.padrao, 5)
            .arg(l.barra, 6)
            .arg(par(l.botoesOk, l.botoes), 7)
            .arg(par(l.buscasOk, l.buscas), 7)
            .arg(par(l.gradesOk, l.grades), 7)
            .arg(par(l.edicoesOk, l.edicoes), 7)
            .arg(par(l.datasOk, l.datas), 7)
            .arg(par(l.camposOk, l.campos), 7)
            .arg(par(l.celulasOk, l.celulas), 7)
            .arg(par(l.exclusoesOk, l.exclusoes), 7)
            .arg(par(l.recusasOk, l.recusas), 7)
            .arg(par(l.naosOk, l.naos), 7)
            .arg(par(l.apagadosOk, l.apagados), 7)
            .arg(par(l.novosOk, l.novos), 7)
            .arg(par(l.digitadosOk, l.digitados), 7)
            .arg(par(l.figurasOk, l.figuras), 7)
            .arg(l.falhas.join("; "));
    };
    saida += QStringLiteral("-- feitos errados de propósito --\n");
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i)
        if (FormulariosErrados::Classes().contains(i.key()))
            saida += linha(i.key(), i.value());
    saida += QStringLiteral("-- do programa --\n");
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i)
        if (!FormulariosErrados::Classes().contains(i.key()))
            saida += linha(i.key(), i.value());
    qInfo().noquote() << saida;
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestUsoDosFormularios>(tela, argc, argv); }

#include "tst_usodosformularios.moc"
