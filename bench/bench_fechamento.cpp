// Times the cash closing on a generated shop: one new session of terminal 1 with the
// given number of sales (lines, titles, discounts, expenses, withdrawals and titles
// of earlier sessions settled in it) is written into the shop, then its closing is
// built: the 40-column summary, the complete 40-column text with the product summary,
// and the 80-column page report. Target: under 200 ms each. The two 40-column reports
// are then timed as the cashier prints them, from the closing form's print button into
// a file port. No bare code does the same work as these paths, so each figure stands
// alone against its target.
//
//   bench_fechamento --pasta DIR [--vendas N] [--repeticoes N]
#include "Bancada.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "platform/Configuracao.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "sales/Fechamento.h"
#include "sales/UnitFecha.h"
#include "sales/UnitfecQui80.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <functional>

using namespace Bancada;

// Binds the values to the prepared statement's placeholders in the order given and runs it; on a
// failed run it prints the driver's error and returns false, which each caller in gravaSessao
// turns into a 0 result.
static bool executa(QSqlQuery &q, const QVariantList &valores)
{
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        saida() << "falhou: " << q.lastError().text() << Qt::endl;
        return false;
    }
    return true;
}

// Writes the session as the sale closings, the expenses and withdrawal forms and the
// settlements would; returns its number, 0 on failure.
static int gravaSessao(QSqlDatabase db, int vendas)
{
    const int terminal = 1;
    QSqlQuery q(db);
    // The new session is one past the highest CAIXA in FATURA. For example, a highest of 41 gives
    // session 42. On an empty table MAX yields NULL, which toInt turns into 0, so the session is
    // 1. A failed query returns 0, which the caller treats as failure.
    if (!q.exec(QStringLiteral("SELECT MAX(CAIXA) FROM FATURA")) || !q.next())
        return 0;
    const int caixa = q.value(0).toInt() + 1;
    QStringList codigos;
    QList<double> precos;
    // Up to 300 products, in code order, supply the codes and prices of the generated lines. The
    // two lists are parallel by index, and an empty register ends the writing with 0.
    q.exec(QStringLiteral("SELECT FIRST 300 CODIGO, VALOR FROM PRODUTOS ORDER BY CODIGO"));
    while (q.next()) {
        codigos << q.value(0).toString();
        precos << q.value(1).toDouble();
    }
    if (codigos.isEmpty())
        return 0;
    const QDate dia = QDate::currentDate();
    // Every row of the session goes into one transaction, which is committed only after all of
    // them were written.
    db.transaction();
    QSqlQuery fic(db), fat(db), rec(db), desp(db), sang(db);
    // Each statement is prepared once and reused for every row. The ledger lines fix the customer
    // at 1 and the hour at 10:00, so only the bound values vary.
    fic.prepare(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, "
                               "CLIENTE, CAIXA, TERMINAL, HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, '10:00:00')"));
    fat.prepare(QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CAIXA, TERMINAL, HORA) "
                               "VALUES (?, ?, 'Consumidor', ?, ?, ?, ?, '10:00:00')"));
    rec.prepare(QStringLiteral("INSERT INTO RECARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, VENDEDOR, "
                               "TERMINAL, CAIXA, NFISCAL, CAIXABAIXA, VALOR3, JUROS, TERMINALBAIXA) "
                               "VALUES (?, 1, 'Consumidor', ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)"));
    desp.prepare(QStringLiteral("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?)"));
    sang.prepare(QStringLiteral("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (?, ?, ?, ?, ?)"));
    // These are typed nulls. They are bound where a title has no settlement date or no settling
    // session, so the column is written as NULL of the right type.
    const QVariant semData = QVariant(QMetaType(QMetaType::QDate));
    const QVariant semNumero = QVariant(QMetaType(QMetaType::Int));
    for (int v = 1; v <= vendas; ++v) {
        // The note number packs the session and the sale. Session 42, sale 7 gives 420007. Notes
        // stay distinct within a session while vendas stays under 10000.
        const int nota = caixa * 10000 + v;
        double total = 0;
        for (int l = 0; l < 3; ++l) {
            const int p = (v * 7 + l * 13) % int(codigos.size());
            const double quant = 1 + (v + l) % 3;
            total += quant * precos[p];
            if (!executa(fic, {codigos[p], dia, QStringLiteral("Cli:1"), 0.0, quant, nota, 1 + v % 5, precos[p], caixa,
                               terminal}))
                return 0;
        }
        // Every 25th sale also gets a return line: the first product with an entry of 1, no exit
        // and a negative price.
        if (v % 25 == 0 && !executa(fic, {codigos[0], dia, QStringLiteral("DEV#Cli:1 Devolucao de Mercado"), 1.0, 0.0,
                                          nota, 1, -precos[0], caixa, terminal}))
            return 0;
        // Every 10th sale also records a discount as an expense row whose text names the session
        // and the sale.
        if (v % 10 == 0 && !executa(desp, {dia, QStringLiteral("Desconto CupomCx:%1 Num:%2").arg(caixa).arg(v), 1.0,
                                           caixa, terminal}))
            return 0;
        // Two sales in three are cash: their title is prefixed 01 and settled today. Every third
        // sale is prefixed 02 and left open with a null settlement date. Note 420007 paid in cash
        // gives the title 01.000420007.
        const bool dinheiro = v % 3 != 0;
        // The total is rounded to cents before it is written into both the title and the header,
        // so the two agree.
        total = Arredonda(total, 2);
        if (!executa(rec, {QStringLiteral("%1.%2").arg(dinheiro ? "01" : "02").arg(nota, 9, 10, QLatin1Char('0')), dia,
                           dia, dinheiro ? QVariant(dia) : semData, total, terminal, caixa, nota, semNumero, 0.0, 0.0,
                           semNumero})
            || !executa(fat, {nota, dia, total, 1 + v % 5, caixa, terminal}))
            return 0;
    }
    // Titles of earlier sessions settled in this one.
    for (int t = 1; t <= vendas / 10; ++t)
        if (!executa(rec, {QStringLiteral("02.9%1").arg(t, 8, 10, QLatin1Char('0')), dia.addDays(-30), dia, dia, 50.0,
                           2, 1, t, caixa, 50.0, 0.5, terminal}))
            return 0;
    // The session also gets five expenses of 10 and five withdrawals of 100, with DC alternating
    // between 1 and 2.
    for (int i = 0; i < 5; ++i)
        if (!executa(desp, {dia, QStringLiteral("DESPESA %1").arg(i), 10.0, caixa, terminal})
            || !executa(sang, {caixa, 100.0, i % 2 ? QStringLiteral("2") : QStringLiteral("1"),
                               QStringLiteral("MOVIMENTO %1").arg(i), terminal}))
            return 0;
    // This line is reached only when every insert above succeeded. The session number it returns
    // is what the closing reads.
    db.commit();
    return caixa;
}

int main(int argc, char **argv)
{
    // A QApplication, not a core one, because the closing form is shown and clicked later.
    QApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("vendas"), QStringLiteral("vendas da sessão"), QStringLiteral("n"), QStringLiteral("500")});
    const Bancada::Opcoes o = Bancada::leOpcoes(app, p, 20);
    const int n = o.repeticoes;
    // The sale count is kept at one or more, so a zero or unreadable value still writes a session.
    const int vendas = std::max(1, p.value(QStringLiteral("vendas")).toInt());
    // A data root of its own: the closing form prints into a device that takes everything.
    QTemporaryDir raiz;
    // The variable is set before any Pastas call, so the folders and settings written below land
    // inside the temporary directory.
    qputenv("MERCAVO_RAIZ", raiz.path().toLocal8Bit());
    QDir().mkpath(Pastas::Dados());
    QDir().mkpath(QFileInfo(Pastas::ArquivoPrograma(QStringLiteral("dispositivos.ini"))).absolutePath());
    // The device file maps LPT2 to /dev/null, so printing through that port writes nothing
    // anywhere.
    Configuracao::GravaLinhas(Pastas::ArquivoPrograma(QStringLiteral("dispositivos.ini")), {QStringLiteral("LPT2=/dev/null")});
    // The receipt settings are written as 16 lines, and only the indices set here carry values.
    // Index 14 names LPT2, the port mapped above.
    QStringList cupom(16);
    cupom[3] = QStringLiteral("V");   // set up: no question about the receipt settings
    cupom[8] = QStringLiteral("1");
    cupom[9] = QStringLiteral("Informa porta");
    cupom[14] = QStringLiteral("LPT2");
    Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("Cupom.INI")), cupom);
    int avisos = 0;
    QString aviso;
    // Every message box is answered with 0 and counted, and only the first text is kept. A count
    // above zero fails the run after the form prints.
    Mensagens::DefineRespondedor([&](const Mensagens::Caixa &c, QString &) {
        if (!avisos++)
            aviso = c.texto;
        return 0;
    });
    int status = 0;
    return Bancada::naLoja(o, [&](TLogon &logon) {
        QSqlDatabase db = logon.Conecta;
        QSqlDatabase local = logon.ConLocal;
        qint64 total = 0;
        {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("SELECT COUNT(*) FROM FATURA")) && q.next())
                total = q.value(0).toLongLong();
        }
        // The session is written once, before any timing, so every repetition and every report
        // type reads the same rows.
        const int caixa = gravaSessao(db, vendas);
        if (caixa == 0) {
            saida() << "falhou: gravar a sessão" << Qt::endl;
            status = 1;
        } else {
            qint64 linhas = 0;
            double venda = 0;
            // monta rebuilds the closing from the database on each call and leaves its size in
            // linhas, so each size must be read right after its own timing.
            auto monta = [&](TipoFechamento tipo) {
                DadosFechamento d;
                // A failed read sets the status but the timing goes on, and the failure is printed
                // after the figures.
                if (!LeFechamento(db, local, caixa, 1, QStringLiteral("1"), tipo, 1, d))
                    status = 1;
                if (tipo == TipoFechamento::Completo80) {
                    TFormfecQui80 rel(d);
                    // For the 80-column report the figure is the prepared page count, not a line
                    // count.
                    linhas = rel.QuickRep1.Prepara().quantidadePaginas();
                } else {
                    linhas = LinhasFechamento40(d, {}, {}, {}, {}, QDateTime::currentDateTime()).size();
                }
                venda = d.totalVenda;
            };
            const double resumido = mede(n, [&](int) { monta(TipoFechamento::Resumido40); });
            // This copy is needed because the next mede overwrites linhas with the complete
            // report's count.
            const qint64 linhasResumido = linhas;
            const double completo = mede(n, [&](int) { monta(TipoFechamento::Completo40); });
            const qint64 linhasCompleto = linhas;
            const double oitenta = mede(n, [&](int) { monta(TipoFechamento::Completo80); });
            saida() << "banco com " << total << " vendas; fechamento da sessao " << caixa << " (" << vendas << " vendas, total " << FormataValor("#,##0.00", venda)
                  << "): resumido 40 colunas " << resumido << " ms (" << linhasResumido << " linhas); completo 40 colunas "
                  << completo << " ms (" << linhasCompleto << " linhas); 80 colunas " << oitenta << " ms (" << linhas
                  << " paginas); alvo 200 ms" << Qt::endl;
            if (status)
                saida() << "falhou: ler o fechamento" << Qt::endl;

            // Through the form: the session typed, the type chosen, "Imprimir" clicked.
            TTabela tabela(&logon);
            // The terminal and operator are set before the form is built.
            Sessao.NumTerminal = 1;
            Sessao.NomeOperador = QStringLiteral("BANCADA");
            TFormFecha f;
            f.show();
            // The session number and terminal are typed into the form's fields as a cashier would.
            f.findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QString::number(caixa));
            f.findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(QStringLiteral("1"));
            auto *imprimir = f.findChild<QPushButton *>(QStringLiteral("BitBtn2"));
            const auto pelaTela = [&](const char *botao) {
                f.findChild<QRadioButton *>(QLatin1String(botao))->setChecked(true);
                imprimir->click();   // the first print fills the session's work columns
                QCoreApplication::processEvents();
                // Only the clicks after the untimed first one are timed. processEvents lets the
                // click's queued work finish inside each measured round.
                return mede(n, [&](int) {
                    imprimir->click();
                    QCoreApplication::processEvents();
                });
            };
            // Each path through the form is reported alone against the 200 ms target.
            Bancada::relataSemPiso(QStringLiteral("fechamento resumido 40 colunas pelo botao Imprimir"),
                                   pelaTela("RadioButton1"), 200);
            Bancada::relataSemPiso(QStringLiteral("fechamento completo 40 colunas pelo botao Imprimir"),
                                   pelaTela("RadioButton3"), 200);
            // Any message raised during the printing counts as a failure, and the first one is
            // shown.
            if (avisos) {
                saida() << "falhou: " << avisos << " avisos na impressao do fechamento, o primeiro: " << aviso << Qt::endl;
                status = 1;
            }
        }
        // The status carries every failure above: the session write, the closing read and the
        // print messages.
        return status;
    });
}
