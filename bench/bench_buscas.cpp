// Times the searches the counter uses most on a generated shop, each against the bare
// statement it runs:
//  - the product lookup by name (TFormLcPro) and the customer search by name, address
//    and phone (TFormBusca), typed key by key: the longest a key holds the window (the
//    key's own return, or any turn of the event loop until the list shows the word),
//    and the time from the last key until the list shows it (the pause after typing
//    included), beside the statement read once by bare code; and for the product
//    lookup the longest hold when the field is left right after the last key (Tab,
//    Enter or a click on the list 60 ms later), which no bare code does: it stands
//    alone against its 50 ms target;
//  - the sale screen's price query ("Consulta $" of TFormFatura: codes, else names,
//    holding the text), typed at a person's pace, a key every 200 and every 350 ms, the
//    window's own event loop running between keys: the longest gap of that loop from
//    the first key to the final text's list, beside the same waits with no key typed
//    (the loop of the same screen idle), and the time from the last key to the final
//    text's list, beside the pause and the statement read once by bare code;
//  - the title search (TFormBusDup) with "2-Todas" of the walk-in customer "CONSUMIDOR"
//    and of a customer with few titles, from the form's creation to its first page
//    shown, and Ctrl+End to the last page, beside the page's statement by bare code.
//
//   bench_buscas --pasta DIR [--repeticoes N]
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "bench/Bancada.h"
#include "core/BuscaDigitada.h"
#include "core/Formularios.h"
#include "core/GradePaginada.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitBusca.h"
#include "core/UnitTabela.h"
#include "finance/UnitBusDup.h"
#include "platform/Mensagens.h"
#include "products/UnitLcProd.h"
#include "sales/UnitFatura.h"

#include <QTemporaryDir>

using namespace Bancada;

// The statement read to the end by minimal code, in a read-only transaction.
static void consultaPura(const QSqlDatabase &db, const QString &sql, const QVariant &valor)
{
    Leitura q(db, sql);
    q.addBindValue(valor);
    q.exec();
    while (q.next()) {}
}

static QString padrao(const QString &texto) { return QLatin1Char('%') + texto + QLatin1Char('%'); }

// The event loop turned until pronto() or for at least ms; the longest turn is kept.
static void gira(const std::function<bool()> &pronto, double ms, double &maisLonga)
{
    QElapsedTimer total, volta;
    total.start();
    while (!(pronto && pronto()) && (pronto || total.nsecsElapsed() / 1e6 < ms)) {
        volta.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        maisLonga = std::max(maisLonga, volta.nsecsElapsed() / 1e6);
        if (total.nsecsElapsed() / 1e6 > 60000)
            break;
    }
}

struct Digitacao {
    double tecla = 0;    // the longest a key held the window, over the word
    double mostra = 0;   // last key to the list showing the word
};

// Types the word key by key, a key every intervalo ms, into a field left empty and
// settled first; then, intervalo ms after the last key, sai() (leaving the field),
// whose own hold counts too: the longest stretch without a turn of the event loop,
// since leaving waits for the rows in a loop of its own.
static Digitacao digita(QLineEdit *campo, BuscaDigitada *busca, const QString &palavra, int intervalo = 60,
                        const std::function<void()> &sai = {})
{
    campo->clear();
    busca->conclui();
    Digitacao d;
    double lixo = 0;
    gira({}, 2 * BuscaDigitada::Pausa, lixo);
    QElapsedTimer t;
    for (int i = 0; i < palavra.size(); ++i) {
        t.start();
        QTest::keyClick(campo, palavra.at(i).toLatin1());
        d.tecla = std::max(d.tecla, t.nsecsElapsed() / 1e6);
        if (i + 1 < palavra.size() || sai)
            gira({}, intervalo, d.tecla);
    }
    if (sai)
        d.tecla = std::max(d.tecla, seguraDurante(sai));
    t.start();
    gira([busca] { return !busca->pendente(); }, 0, d.tecla);
    d.mostra = t.nsecsElapsed() / 1e6;
    return d;
}

static void relataDigitacao(const QString &nome, QLineEdit *campo, BuscaDigitada *busca, const QStringList &palavras,
                            int n, const std::function<void(const QString &)> &pura)
{
    QVector<double> teclas, mostras, puras;
    for (int i = 0; i < n; ++i) {
        const QString p = palavras.at(i % palavras.size());
        const Digitacao d = digita(campo, busca, p);
        teclas << d.tecla;
        mostras << d.mostra;
        QElapsedTimer t;
        t.start();
        pura(p);
        puras << t.nsecsElapsed() / 1e6;
    }
    const double piso = mediana(puras);
    relata(nome + QStringLiteral(": a tecla que mais segura a janela"), mediana(teclas), piso);
    // The list cannot show before the pause after the last key, then the statement.
    relata(nome + QStringLiteral(": da ultima tecla a lista (pausa de %1 ms inclusa)").arg(BuscaDigitada::Pausa),
           mediana(mostras), BuscaDigitada::Pausa + piso);
}

// The window's own event loop run for ms, sleeping when it has nothing to do, as between
// a person's keys; or until pronto() when given.
static void esperaLaco(double ms, const std::function<bool()> &pronto = {})
{
    QEventLoop laco;
    QTimer fim, olha;
    fim.setSingleShot(true);
    QObject::connect(&fim, &QTimer::timeout, &laco, &QEventLoop::quit);
    olha.setTimerType(Qt::PreciseTimer);
    olha.setInterval(1);
    QObject::connect(&olha, &QTimer::timeout, &laco, [&] {
        if (pronto && pronto())
            laco.quit();
    });
    if (pronto) {
        if (pronto())
            return;
        fim.start(60000);
        olha.start();
    } else {
        fim.setTimerType(Qt::PreciseTimer);
        fim.start(int(ms));
    }
    laco.exec();
}

struct Ritmo {
    double intervalo = 0;   // the event loop's longest gap, first key to the final list
    double ocioso = 0;      // the same with no key typed, over the same waits
    double mostra = 0;      // last key to the final text's list
};

// A person's pace: the word typed a key every pausa ms into a field left empty and
// settled first, the window's event loop running between keys; then the same waits
// with no key typed. The gaps are those between two turns of a 1 ms timer, which wakes
// the loop and lets it sleep otherwise.
static Ritmo digitaNoRitmo(QLineEdit *campo, BuscaDigitada *busca, const QString &palavra, int pausa)
{
    campo->clear();
    busca->conclui();
    esperaLaco(2 * BuscaDigitada::Pausa);
    QElapsedTimer relogio;
    qint64 ultima = 0, maior = 0;
    QTimer volta;
    volta.setTimerType(Qt::PreciseTimer);
    volta.setInterval(1);
    QObject::connect(&volta, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        maior = std::max(maior, agora - ultima);
        ultima = agora;
    });
    const auto mede = [&](const std::function<void()> &f) {
        maior = 0;
        relogio.start();
        ultima = 0;
        volta.start();
        f();
        volta.stop();
        return std::max(maior, relogio.nsecsElapsed() - ultima) / 1e6;
    };
    Ritmo r;
    QElapsedTimer t;
    r.intervalo = mede([&] {
        for (int i = 0; i < palavra.size(); ++i) {
            if (i > 0)
                esperaLaco(pausa);
            QTest::keyClick(campo, palavra.at(i).toLatin1());
        }
        t.start();
        esperaLaco(0, [busca] { return !busca->pendente(); });
        r.mostra = t.nsecsElapsed() / 1e6;
    });
    // Idle for as long: the waits between the keys and the one for the list.
    const double espera = r.mostra;
    r.ocioso = mede([&] {
        for (int i = 1; i < palavra.size(); ++i)
            esperaLaco(pausa);
        esperaLaco(espera);
    });
    return r;
}

static void relataRitmo(const QString &nome, QLineEdit *campo, BuscaDigitada *busca, const QStringList &palavras,
                        int n, const std::function<void(const QString &)> &pura)
{
    for (const int pausa : {200, 350}) {
        QVector<double> intervalos, ociosos, mostras, puras;
        for (int i = 0; i < n; ++i) {
            const QString p = palavras.at(i % palavras.size());
            const Ritmo r = digitaNoRitmo(campo, busca, p, pausa);
            intervalos << r.intervalo;
            ociosos << r.ocioso;
            mostras << r.mostra;
            QElapsedTimer t;
            t.start();
            pura(p);
            puras << t.nsecsElapsed() / 1e6;
        }
        const auto pior = [](const QVector<double> &v) {
            return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
        };
        const QString ritmo = QStringLiteral("%1, uma tecla a cada %2 ms").arg(nome).arg(pausa);
        saida() << ritmo << ": maior intervalo do laco de eventos, da primeira tecla a lista do texto final: mediana "
                << QString::number(mediana(intervalos), 'f', 2) << " ms (pior "
                << QString::number(pior(intervalos), 'f', 2) << " ms); a tela ociosa nas mesmas esperas: mediana " << QString::number(mediana(ociosos), 'f', 2)
                << " ms (pior " << QString::number(pior(ociosos), 'f', 2) << " ms)" << Qt::endl;
        relata(ritmo + QStringLiteral(": da ultima tecla a lista do texto final (pausa de %1 ms inclusa)")
                           .arg(BuscaDigitada::Pausa),
               mediana(mostras), BuscaDigitada::Pausa + mediana(puras));
    }
}

static QRadioButton *opcao(QWidget *f, const QString &grupo, int i)
{
    for (QGroupBox *g : f->findChildren<QGroupBox *>())
        if (g->title() == grupo)
            return g->findChildren<QRadioButton *>().value(i);
    return nullptr;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p);
    int status = 0;
    {
        TLogon logon;
        if (!abreLojaAtualizada(logon, o.pasta))
            return 1;
        TTabela tabela(&logon);
        const QSqlDatabase db = logon.Conecta;

        const QStringList produtos = {QStringLiteral("ARROZ"), QStringLiteral("CAFE"), QStringLiteral("DETERGENTE"),
                                      QStringLiteral("LEITE"), QStringLiteral("SABAO EM PO")};
        {
            TFormLcPro f;
            f.show();
            const auto pura = [&](const QString &palavra) {
                const QString t = padrao(palavra);
                consultaPura(db, QStringLiteral(
                    "SELECT FIRST 100 CODIGO, NOME, NUMERO, VALOR, VALOR1, VALOR2, LOCACAO, REFERENCIA, MARCA, COR "
                    "FROM PRODUTOS WHERE NOME LIKE CAST(? AS VARCHAR(%1)) ORDER BY NOME").arg(t.size()), t);
            };
            relataDigitacao(QStringLiteral("busca de produto pelo nome"), f.Edit1, f.Pesquisa, produtos, o.repeticoes,
                            pura);
            // Leaving the field right after typing: the pending search must not run on
            // the window's thread.
            const struct { const char *nome; std::function<void()> sai; } saidas[] = {
                {"Tab", [&] { QTest::keyClick(f.Edit1, Qt::Key_Tab); }},
                {"Enter", [&] { QTest::keyClick(f.Edit1, Qt::Key_Return); }},
                {"um clique na lista", [&] {
                     QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
                 }},
            };
            for (const auto &s : saidas) {
                QVector<double> teclas;
                for (int i = 0; i < o.repeticoes; ++i) {
                    if (!f.isVisible())
                        f.show();   // Enter on a row chooses it and closes the lookup
                    f.activateWindow();
                    (void)QTest::qWaitForWindowActive(&f, 10000);
                    f.Edit1->setFocus(Qt::OtherFocusReason);
                    teclas << digita(f.Edit1, f.Pesquisa, produtos.at(i % produtos.size()), 60, s.sai).tecla;
                }
                relataSemPiso(QStringLiteral("busca de produto pelo nome, com %1 logo depois: a acao que mais segura "
                                             "a janela").arg(QLatin1String(s.nome)),
                              mediana(teclas), 50);
            }
            // A word no product holds walks the whole name index: the worst case.
            relataDigitacao(QStringLiteral("busca de produto sem resultado"), f.Edit1, f.Pesquisa,
                            {QStringLiteral("XYZW"), QStringLiteral("WZYX")}, std::max(3, o.repeticoes / 4), pura);
        }

        // The price query on the sale screen, shown and active, its panel open: the
        // screen's files in a folder of their own, its boxes answered.
        {
            QTemporaryDir raiz;
            const QByteArray raizAntes = qgetenv("MERCAVO_RAIZ");
            qputenv("MERCAVO_RAIZ", raiz.path().toLocal8Bit());
            Mensagens::DefineRespondedor([](const Mensagens::Caixa &, QString &) { return 0; });
            Tabela = &tabela;
            Sessao.NomeOperador = QStringLiteral("BANCADA");
            Sessao.NumTerminal = 1;
            {
                TFormFatura f;
                f.show();
                QApplication::setActiveWindow(&f);
                (void)QTest::qWaitForWindowActive(&f, 10000);
                double lixo = 0;
                gira([&f] { return f.FocoInicialDado(); }, 0, lixo);
                f.findChild<QPushButton *>(QStringLiteral("BitBtn11"))->click();
                auto *campo = f.findChild<QLineEdit *>(QStringLiteral("Edit7"));
                auto *consulta = f.findChild<BuscaDigitada *>(QStringLiteral("ConsultaPreco"));
                const auto pura = [&](const QString &palavra) {
                    const QString t = padrao(palavra);
                    const QString v = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(t.size());
                    Leitura q(db, QStringLiteral("SELECT FIRST 50 CODIGO, NOME, VALOR FROM PRODUTOS WHERE CODIGO LIKE %1 "
                                                 "OR (NOT EXISTS (SELECT 1 FROM PRODUTOS WHERE CODIGO LIKE %1) "
                                                 "AND NOME LIKE %1) ORDER BY NOME").arg(v));
                    for (int i = 0; i < 3; ++i)
                        q.addBindValue(t);
                    q.exec();
                    while (q.next()) {}
                };
                relataRitmo(QStringLiteral("consulta de precos da tela de venda"), campo, consulta,
                            {QStringLiteral("CAFE"), QStringLiteral("ARROZ"), QStringLiteral("0123"),
                             QStringLiteral("LEITE"), QStringLiteral("DETERGENTE")},
                            o.repeticoes, pura);
                relataRitmo(QStringLiteral("consulta de precos sem resultado"), campo, consulta,
                            {QStringLiteral("XYZW"), QStringLiteral("WZYX")}, std::max(3, o.repeticoes / 4), pura);
            }
            Tabela = nullptr;
            Mensagens::DefineRespondedor({});
            if (raizAntes.isEmpty())
                qunsetenv("MERCAVO_RAIZ");
            else
                qputenv("MERCAVO_RAIZ", raizAntes);
        }

        struct Busca { const char *nome; int botao; const char *coluna; QStringList palavras; };
        const Busca buscas[] = {
            {"busca de cliente pelo nome", 0, "NOME", {"SILVA", "MARIA", "SOUZA LIMA", "PEDRO", "ROCHA"}},
            {"busca de cliente pelo endereco", 1, "ENDERECO", {"FLORES", "BRASIL", "SAO JOSE", "CENTRAL", "PAZ"}},
            {"busca de cliente pelo telefone", 2, "FONE", {"9912", "3456", "9871", "1234", "5555"}},
            {"busca de cliente sem resultado", 0, "NOME", {"XYZW", "WZYX"}},
        };
        for (const Busca &b : buscas) {
            TFormBusca f;
            f.show();
            f.ItensBusca->button(b.botao)->setChecked(true);
            const auto pura = [&](const QString &palavra) {
                const QString t = padrao(palavra);
                consultaPura(db, QStringLiteral("SELECT FIRST 21 CODIGO, NOME, ENDERECO, CNPJ, FONE FROM CLIENTES WHERE %1 "
                                                "LIKE CAST(? AS VARCHAR(%2)) ORDER BY %1")
                                     .arg(QLatin1String(b.coluna)).arg(t.size()),
                             t);
            };
            relataDigitacao(QLatin1String(b.nome), f.Edit1, f.Pesquisa, b.palavras, o.repeticoes, pura);
        }

        // The title search with every status, of the walk-in customer (most titles) and
        // of a customer with few: opening to the first page shown, and Ctrl+End to the
        // last page.
        for (const QString nome : {QStringLiteral("CONSUMIDOR"), QStringLiteral("CLIENTE 1234")}) {
            const QString t = padrao(nome);
            const QString colunas = QStringLiteral(
                "ID, DUPLICATA, CODIGO, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, IMPRESSO, NOME, NFISCAL, TOTAL, "
                "BANCO, VENDEDOR, CAIXA, CAIXABAIXA, VALOR1, VALOR2, VALOR3, TERMINAL");
            const auto pagina = [&](bool fim) {
                consultaPura(db, QStringLiteral("SELECT FIRST 100 %1 FROM RECARQ WHERE NOME LIKE CAST(? AS VARCHAR(%2)) "
                                                "ESCAPE '\\' ORDER BY EMISSAO%3, ID%3")
                                     .arg(colunas).arg(t.size()).arg(fim ? QStringLiteral(" DESC") : QString()),
                             t);
            };
            QVector<double> abre, fim, puraAbre, puraFim;
            int linhas = 0;
            for (int i = 0; i < o.repeticoes; ++i) {
                QElapsedTimer r;
                r.start();
                {
                    TFormBusDup f;
                    f.show();
                    f.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(nome);
                    opcao(&f, QStringLiteral("| Tipo de Filtro |"), 2)->setChecked(true);
                    opcao(&f, QStringLiteral("| Duplicata Status |"), 2)->setChecked(true);
                    f.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
                    QTableView *grade = f.findChild<QTableView *>(QStringLiteral("DBGrid1"));
                    grade->viewport()->repaint();
                    abre << r.nsecsElapsed() / 1e6;
                    linhas = grade->model()->rowCount();
                    r.start();
                    QTest::keyClick(grade, Qt::Key_End, Qt::ControlModifier);
                    grade->viewport()->repaint();
                    fim << r.nsecsElapsed() / 1e6;
                    f.reject();
                }
                r.start();
                pagina(false);
                puraAbre << r.nsecsElapsed() / 1e6;
                r.start();
                pagina(true);
                puraFim << r.nsecsElapsed() / 1e6;
            }
            relata(QStringLiteral("busca de titulos %1 2-Todas: abrir ate a primeira pagina (%2 linhas)").arg(nome).arg(linhas),
                   mediana(abre), mediana(puraAbre));
            relata(QStringLiteral("busca de titulos %1 2-Todas: Ctrl+End ate a ultima pagina").arg(nome), mediana(fim),
                   mediana(puraFim));
        }
        logon.FechaBancos();
    }
    return status;
}
