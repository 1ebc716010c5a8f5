/*
 * Builds and inspects the multi-terminal test shop. The constructor starts the private server,
 * copies the template main and cheques databases into a temporary directory and seeds five
 * products with stock. Each inicia call prepares a terminal root and launches the terminal program
 * on it, and the release and stop files (solta, para) together with the log-polling waits keep the
 * tests in step with the running terminals. After the terminals end, confere reads every
 * terminal.log, checks each logged operation against the databases, runs whole-database queries
 * for duplicates, orphans and stock drift, and rebuilds stock on a copy of the file to compare.
 */
#include "Loja.h"
#include "Caminhos.h"
#include "FimComOTeste.h"

#include "products/SaldoEstoque.h"
#include "platform/Configuracao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Path under a root (the shop's, or a terminal's) where the database files live; the shop and
// every terminal use the same relative layout.
const QString kDados = QStringLiteral("/Quintor/Fkesa");
const QString kPrincipal = QStringLiteral("KESAQUINTOR16.FDB");
const QString kCheques = QStringLiteral("QINTCHEQUES16.FDB");
const QString kLocal = QStringLiteral("KesaLocal16.FDB");

// Reuses a connection already registered under nome without opening it, or registers a new one on
// the QIBASE driver. The settings are applied again either way, so a second call with the same
// nome points that connection at banco; the caller opens it.
QSqlDatabase conexao(const QString &nome, const QString &banco, const ServidorTeste &s)
{
    QSqlDatabase db = QSqlDatabase::contains(nome) ? QSqlDatabase::database(nome, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    db.setDatabaseName(s.nome(banco));
    db.setUserName(QStringLiteral("SYSDBA"));
    db.setPassword(s.senha);
    // Asks the server for UTF-8 text so the texts bound and read by the harness arrive unchanged.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    return db;
}

// One log line: its kind and its key=value fields.
struct Registro {
    QString tipo;
    QHash<QString, QString> campos;
    // Missing or non-numeric fields read as 0, so an absent key never fails the checks that use
    // it.
    int inteiro(const QString &c) const { return campos.value(c).toInt(); }
    qint64 longo(const QString &c) const { return campos.value(c).toLongLong(); }
};

// Returns an empty list when the file cannot be opened, as for a terminal that never wrote its
// log; blank lines are skipped and the first word of each line becomes tipo.
QList<Registro> leLog(const QString &arquivo)
{
    QList<Registro> l;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return l;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.isEmpty())
            continue;
        Registro r;
        const QStringList partes = linha.split(QLatin1Char(' '));
        r.tipo = partes.first();
        for (int i = 1; i < partes.size(); ++i) {
            const int igual = partes[i].indexOf(QLatin1Char('='));
            // Skips words with no '=' and words that begin with '=', since neither gives a key.
            if (igual <= 0)
                continue;
            if (partes[i].startsWith(QLatin1String("erro="))) {   // the message takes the rest of the line
                // Joins the remaining words and drops the five characters of "erro=". For example,
                // "RECUSA operacao=vista erro=lock conflict" gives erro "lock conflict" even
                // though the message holds spaces.
                r.campos.insert(QStringLiteral("erro"), partes.mid(i).join(QLatin1Char(' ')).mid(5));
                break;
            }
            r.campos.insert(partes[i].left(igual), partes[i].mid(igual + 1));
        }
        l << r;
    }
    return l;
}

// Runs a prepared single-value query with positional bindings and returns the first column of the
// first row. It returns an invalid QVariant both on error and when there is no row, and only an
// error is warned about. Callers then read 0 from toInt, so a failed COUNT looks the same as none
// found.
QVariant um(QSqlDatabase db, const QString &sql, const QVariantList &valores = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        if (q.lastError().isValid())
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return {};
    }
    return q.value(0);
}

// Runs an unprepared query and returns every row as a list of column values; on error it warns and
// returns what it has, which is an empty list.
QList<QVariantList> linhas(QSqlDatabase db, const QString &sql)
{
    QList<QVariantList> l;
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return l;
    }
    while (q.next()) {
        QVariantList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << q.value(i);
        l << v;
    }
    return l;
}

// Maps each code to its summed quantity scaled by 1000 and rounded to an integer, so stock totals
// from different queries compare exactly. For example, 2.5 becomes 2500 and 2.4999999 also becomes
// 2500.
QMap<QString, qint64> saldos(QSqlDatabase db, const QString &sql)
{
    QMap<QString, qint64> m;
    for (const QVariantList &v : linhas(db, sql))
        m.insert(v[0].toString(), qRound64(v[1].toDouble() * 1000));
    return m;
}

} // namespace

// The arguments fill the placeholders in order, so repetidos and mostrados land at %3 and %4;
// segundos is printed with one decimal.
QString Conferencia::linha(const QString &cena, double segundos) const
{
    return QStringLiteral("%1: operacoes %2, conflitos %3 repetidos %4 mostrados, perdidos %5, duplicados %6, "
                          "parciais %7, estoque %8, %9 s")
        .arg(cena)
        .arg(operacoes)
        .arg(repetidos)
        .arg(mostrados)
        .arg(perdidos)
        .arg(duplicados)
        .arg(parciais)
        .arg(estoque)
        .arg(segundos, 0, 'f', 1);
}

void Conferencia::imprime(const QString &cena, double segundos) const
{
    // noquote keeps the built line free of the quotes that qInfo would otherwise add around a
    // QString.
    qInfo().noquote() << linha(cena, segundos);
    for (const QString &d : detalhes)
        qInfo().noquote() << "  " << d;
}

// Only the four fault figures are listed; operacoes and the two conflict counts are never faults.
QString Conferencia::falhas() const
{
    QStringList l;
    const std::pair<const char *, int> figuras[] = {
        {"perdidos", perdidos}, {"duplicados", duplicados}, {"parciais", parciais}, {"estoque", estoque}};
    for (const auto &[nome, n] : figuras)
        if (n != 0)
            l << QLatin1String(nome) + QLatin1Char(' ') + QString::number(n);
    return l.join(QStringLiteral(", "));
}

Loja::Loja()
{
    // On any setup failure the constructor stops early and leaves the reason in m_falha, so
    // pronta() turns false and the later steps never run against a half-built shop.
    if (!m_servidor.inicia()) {
        m_falha = m_servidor.falha;
        return;
    }
    // The shop's files sit under <tmp>/loja plus the same path the terminals use, so the linked
    // names in criaTerminal resolve to these files.
    const QString dados = m_dir.path() + QStringLiteral("/loja") + kDados;
    QDir().mkpath(dados);
    for (const QString &f : {kPrincipal, kCheques})
        QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + f, dados + QLatin1Char('/') + f);
    // The copied files are handed over to the server before any connection is opened; a failure is
    // reported as "chown da loja".
    if (!ServidorTeste::EntregaAoServidor(m_dir.path())) {
        m_falha = QStringLiteral("chown da loja");
        return;
    }
    m_principal = conexao(QStringLiteral("LojaPrincipal"), dados + QLatin1Char('/') + kPrincipal, m_servidor);
    m_cheques = conexao(QStringLiteral("LojaCheques"), dados + QLatin1Char('/') + kCheques, m_servidor);
    if (!reabre())
        return;
    // A few best-sellers with stock.
    QSqlQuery q(m_principal);
    // Seeds products "000001" to "000005": the five-zero prefix plus one digit gives six-character
    // codes. Each gets an initial stock entry of 100000, so sales never run out. An insert error
    // is recorded in m_falha, but the loop goes on.
    for (int i = 1; i <= 5; ++i) {
        const QString codigo = QStringLiteral("00000") + QString::number(i);
        q.prepare(QStringLiteral("INSERT INTO PRODUTOS (CODIGO, NOME, VALOR) VALUES (?, ?, 10)"));
        q.addBindValue(codigo);
        q.addBindValue(QStringLiteral("PRODUTO ") + QString::number(i));
        if (!q.exec())
            m_falha = q.lastError().text();
        q.prepare(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA) VALUES (?, CURRENT_DATE, "
                                 "'Estoque Inicial', 100000)"));
        q.addBindValue(codigo);
        if (!q.exec())
            m_falha = q.lastError().text();
    }
}

Loja::~Loja()
{
    // Kills every terminal still running and waits up to 5 s for each, so none outlives the
    // temporary directory or the server.
    for (const auto &p : m_processos)
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(5000);
        }
    m_processos.clear();
    fecha();
    // Drops the handles held in the members before removeDatabase, because Qt warns that a
    // connection is still in use when copies of it are alive.
    m_principal = QSqlDatabase();
    m_cheques = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("LojaPrincipal"));
    QSqlDatabase::removeDatabase(QStringLiteral("LojaCheques"));
    // The server is stopped last, after the processes and connections that use it are gone.
    m_servidor.para();
}

QString Loja::arquivoPrincipal() const
{
    // Same path as the one built in the constructor and in confere.
    return m_dir.path() + QStringLiteral("/loja") + kDados + QLatin1Char('/') + kPrincipal;
}

void Loja::fecha()
{
    // Closing leaves the named connections registered, so reabre can open them again with the same
    // settings.
    m_principal.close();
    m_cheques.close();
}

bool Loja::reabre()
{
    // Stops at the first connection that fails and records its error, so a failure on the main
    // database leaves cheques closed.
    if (!m_principal.open()) {
        m_falha = m_principal.lastError().text();
        return false;
    }
    if (!m_cheques.open()) {
        m_falha = m_cheques.lastError().text();
        return false;
    }
    return true;
}

QString Loja::criaTerminal(int terminal)
{
    // Each terminal gets <tmp>/t<n>; confere finds the logs by the "t*" name pattern, so the root
    // names must keep that prefix.
    const QString raiz = m_dir.path() + QStringLiteral("/t") + QString::number(terminal);
    const QString dados = raiz + kDados;
    // Calling this again for a terminal that already has a root reuses it untouched, so a
    // restarted terminal keeps its local database and its log.
    if (QFileInfo::exists(dados))
        return raiz;
    QDir().mkpath(dados + QStringLiteral("/imagens"));
    QDir().mkpath(raiz + QStringLiteral("/Quintor/molvi"));
    QDir().mkpath(raiz + QStringLiteral("/Mercavo"));
    QFile::copy(QStringLiteral(MERCAVO_MODELOS "/") + kLocal, dados + QLatin1Char('/') + kLocal);
    // The server opens the shared files by this terminal's own paths.
    const QString loja = m_dir.path() + QStringLiteral("/loja") + kDados;
    // Links the shop's shared files under the terminal's own data path, so the same file names
    // read by a terminal reach the single shared database.
    for (const QString &f : {kPrincipal, kCheques})
        QFile::link(loja + QLatin1Char('/') + f, dados + QLatin1Char('/') + f);
    // Writes the server address, the user and password, and the terminal number into the files the
    // terminal program reads at startup.
    Configuracao::GravaLinhas(dados + QStringLiteral("/SetupRede.Ini"), {m_servidor.endereco(), QStringLiteral("0")});
    Configuracao::GravaLinhas(dados + QStringLiteral("/Conexao.INI"), {QStringLiteral("SYSDBA"), m_servidor.senha});
    Configuracao::GravaLinhas(raiz + QStringLiteral("/Mercavo/terminal.ini"), {QString::number(terminal)});
    // The result of this hand-over is not checked, unlike the shop's in the constructor.
    ServidorTeste::EntregaAoServidor(raiz);
    return raiz;
}

QString Loja::log(int terminal) const
{
    return m_dir.path() + QStringLiteral("/t") + QString::number(terminal) + QStringLiteral("/terminal.log");
}

QList<QByteArray> Loja::linhasDoLog(int terminal) const
{
    QFile f(log(terminal));
    // Reads the whole file each call; an unopened log gives an empty list, so the waits below
    // simply keep polling.
    return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
}

// Polls every 200 ms, rescanning the whole log each time, and returns the first RECUSA line for
// that operation that contains any of motivos.
QByteArray Loja::esperaRecusa(int terminal, const QByteArray &operacao, const QList<QByteArray> &motivos,
                              int limiteMs) const
{
    QElapsedTimer t;
    t.start();
    // With limiteMs of 0 or less the log is never read and the result is always empty.
    while (t.elapsed() < limiteMs) {
        for (const QByteArray &l : linhasDoLog(terminal))
            if (l.startsWith("RECUSA") && l.contains("operacao=" + operacao))
                for (const QByteArray &m : motivos)
                    if (l.contains(m))
                        return l;
        QTest::qWait(200);
    }
    return {};
}

// Order matters: a VISTA line with denovo=1 counts only when it comes after some refused vista, so
// a retry logged before the refusal returns false.
bool Loja::recusadaGravadaDepois(int terminal) const
{
    bool recusada = false;
    for (const QByteArray &l : linhasDoLog(terminal)) {
        if (l.startsWith("RECUSA") && l.contains("operacao=vista"))
            recusada = true;
        else if (recusada && l.startsWith("VISTA") && l.contains("denovo=1"))
            return true;
    }
    return false;
}

bool Loja::esperaLog(int terminal, const std::function<bool(const QList<QByteArray> &)> &teste, int limiteMs) const
{
    QElapsedTimer t;
    t.start();
    // The test runs at least once before the deadline is checked, so a limiteMs of 0 still sees a
    // log that already passes.
    for (;;) {
        if (teste(linhasDoLog(terminal)))
            return true;
        if (t.elapsed() >= limiteMs)
            return false;
        QTest::qWait(100);
    }
}

bool Loja::EmIngles(const QString &texto)
{
    // Matches only at the start of the text, after optional spaces, and needs a word boundary
    // after the word. For example, "Unable to complete" matches, while "Erro ao gravar" does not,
    // because "Erro" is not followed by the "r" of "Error".
    static const QRegularExpression ingles(QStringLiteral(
        "^\\s*(Unable|Error|Could not|Can't|Cannot|connection|Connection|Dynamic|I/O|database|Database|invalid|Invalid|"
        "lock|deadlock|Failed|Statement|statement|Driver|Network|network|No such|Access)\\b"));
    // Only the first line is tested, so English in later lines of a box's text does not count.
    return ingles.match(texto.section(QLatin1Char('\n'), 0, 0)).hasMatch();
}

bool Loja::Gravou(const QByteArray &l)
{
    // Prefix match on the line's kind; RECUSA, ERRO, CONFLITO and INICIO lines are not recorded
    // operations.
    for (const char *p : {"VISTA", "PRAZO", "BAIXA", "LOTE", "CLIENTE", "VENDEDOR"})
        if (l.startsWith(p))
            return true;
    return false;
}

bool Loja::esperaGravadas(int terminal, int n, int limiteMs) const
{
    return esperaLog(terminal, [n](const QList<QByteArray> &linhas) {
        // Counts every recorded-operation line in the whole log, including any from earlier runs
        // on the same root.
        return std::count_if(linhas.begin(), linhas.end(), &Loja::Gravou) >= n;
    }, limiteMs);
}

bool Loja::esperaInicio(int limiteMs) const
{
    // Waits for the terminals one after another, each with the full limiteMs, so the total can
    // reach limiteMs times the number started; a terminal started twice is waited on twice.
    for (int terminal : m_terminais)
        if (!esperaLog(terminal, [](const QList<QByteArray> &linhas) {
                return std::any_of(linhas.begin(), linhas.end(), [](const QByteArray &l) { return l.startsWith("INICIO"); });
            }, limiteMs))
            return false;
    return true;
}

// The terminals look for this file; its content does not matter for the check.
void Loja::para() { Configuracao::GravaLinhas(parada(), {QStringLiteral("ja")}); }

QString Loja::Contador() { return QStringLiteral(MERCAVO_BINARIOS "/tests/libmata_na_chamada.so"); }

// Runs one terminal for 0 seconds with seed 1, the counter library preloaded, and the count file
// set in its environment. It returns 0 on a timeout after 60 s, a crash, a non-zero exit, or an
// unreadable count.
int Loja::chamadasDe(const QString &modo)
{
    // The temporary directory and its count file are removed when this returns.
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + "/chamadas";
    QProcess *p = inicia(1, 0, 1, modo, {"LD_PRELOAD=" + Contador(), "MERCAVO_CHAMADAS_ARQUIVO=" + arquivo});
    if (!p->waitForFinished(60000) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
        return 0;
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
}

QProcess *Loja::inicia(int terminal, int segundos, quint32 semente, const QString &modo, const QStringList &ambiente)
{
    // Reuses or creates the root, so a second start of the same terminal writes to the same log.
    const QString raiz = criaTerminal(terminal);
    auto p = std::make_shared<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Each terminal gets its own lock directory under its root.
    env.insert(QStringLiteral("FIREBIRD_LOCK"), raiz + QStringLiteral("/travas"));
    QDir().mkpath(raiz + QStringLiteral("/travas"));
    // Splits each entry at its first '=', so "A=b=c" sets A to "b=c"; these entries go in last and
    // override inherited values.
    for (const QString &a : ambiente)
        env.insert(a.section(QLatin1Char('='), 0, 0), a.section(QLatin1Char('='), 1));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // stdout is appended to saida.txt across starts, while stderr goes to the test's own stderr.
    p->setStandardOutputFile(raiz + QStringLiteral("/saida.txt"), QIODevice::Append);
    LigaAoTeste(*p);
    p->start(QStringLiteral(MERCAVO_BINARIOS "/tests/terminal_multi"),
             QStringList{QStringLiteral("--raiz"), raiz, QStringLiteral("--log"), log(terminal), QStringLiteral("--segundos"),
                         QString::number(segundos), QStringLiteral("--semente"), QString::number(semente),
                         QStringLiteral("--largada"), largada(), QStringLiteral("--modo"), modo,
                         QStringLiteral("--parada"), parada()});
    // The return value of waitForStarted is not checked; the process is kept in m_processos either
    // way.
    p->waitForStarted(10000);
    // Loja keeps ownership through the shared pointer; the returned raw pointer is valid as long
    // as the Loja lives.
    m_processos << p;
    // The same terminal number is appended once per start, so m_terminais can hold repeats.
    m_terminais << terminal;
    return p.get();
}

void Loja::solta() { Configuracao::GravaLinhas(largada(), {QStringLiteral("ja")}); }

QList<QProcess *> Loja::processos() const
{
    QList<QProcess *> l;
    // Raw pointers only; they stay owned by m_processos.
    for (const auto &p : m_processos)
        l << p.get();
    return l;
}

bool Loja::aguarda(int limiteMs)
{
    QElapsedTimer t;
    t.start();
    for (const auto &p : m_processos) {
        // One deadline is shared by all processes, with at least 1 ms each. For example, with
        // limiteMs 10000 and the first taking 7000, the second gets 3000, and after the deadline
        // each gets 1 ms.
        const int resta = int(qMax<qint64>(1, limiteMs - t.elapsed()));
        // Already finished processes are skipped; the first one still running past its share makes
        // the whole wait fail.
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(resta))
            return false;
    }
    return true;
}

Conferencia Loja::confere(bool mortos)
{
    Conferencia c;
    QSqlDatabase db = m_principal;
    QSqlDatabase ch = m_cheques;
    // Counts every fault but keeps at most 40 texts, so detalhes stays readable however many
    // faults a run finds.
    const auto falta = [&c](int &figura, const QString &texto) {
        ++figura;
        if (c.detalhes.size() < 40)
            c.detalhes << texto;
    };

    // Every log of every terminal of this shop.
    QList<Registro> registros;
    // Reads the logs of every t* directory, not only those of terminals started by this object, in
    // the order QDir lists them.
    for (const QFileInfo &d : QDir(m_dir.path()).entryInfoList({QStringLiteral("t*")}, QDir::Dirs))
        registros += leLog(d.filePath() + QStringLiteral("/terminal.log"));

    QHash<int, qint64> pagoPorTitulo;     // cents paid by single settlements
    QHash<int, int> quitacoes;            // full settlements logged
    QSet<int> emLote;
    for (const Registro &r : registros) {
        // A sale is keyed by terminal and caixa from the log line; a missing field reads as 0.
        const QVariantList sessao{r.inteiro(QStringLiteral("terminal")), r.inteiro(QStringLiteral("caixa"))};
        // Refusals only add detail text; they never raise a fault figure, and they take up places
        // of the 40-text limit.
        if (r.tipo == QLatin1String("RECUSA") || r.tipo == QLatin1String("ERRO") || r.tipo == QLatin1String("MENSAGEM")) {
            // Refusals are the database's word on an operation that did not happen.
            if (c.detalhes.size() < 40)
                c.detalhes << QStringLiteral("recusa: ") + r.campos.value(QStringLiteral("operacao")) + QLatin1Char(' ')
                                  + r.campos.value(QStringLiteral("erro"));
            continue;
        }
        if (r.tipo == QLatin1String("CONFLITO")) {
            if (r.campos.value(QStringLiteral("desfecho")) == QLatin1String("repetido"))
                ++c.repetidos;
            else
                ++c.mostrados;
            continue;
        }
        if (r.tipo == QLatin1String("VISTA") || r.tipo == QLatin1String("PRAZO")) {
            ++c.operacoes;
            // The terminal, caixa and note number of a sale must find exactly the rows that sale
            // wrote.
            const QVariantList chave = sessao + QVariantList{r.longo(QStringLiteral("nota"))};
            const QString nome = r.tipo + QLatin1Char(' ') + QString::number(r.longo(QStringLiteral("nota")));
            const int faturas = um(db, QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE TERMINAL = ? AND CAIXA = ? AND NOTA = ?"),
                                   chave).toInt();
            // With no FATURA row the sale counts as lost, and its titles, stock rows and cheques
            // are not checked.
            if (faturas == 0) {
                falta(c.perdidos, QStringLiteral("venda perdida: ") + nome);
                continue;
            }
            const int titulos = um(db, QStringLiteral("SELECT COUNT(*) FROM RECARQ WHERE TERMINAL = ? AND CAIXA = ? AND NFISCAL = ?"),
                                   chave).toInt();
            if (titulos != r.inteiro(QStringLiteral("titulos")))
                falta(c.parciais, QStringLiteral("%1: %2 titulos de %3").arg(nome).arg(titulos).arg(r.inteiro(QStringLiteral("titulos"))));
            const int fichas = um(db, QStringLiteral("SELECT COUNT(*) FROM ESTFIC WHERE TERMINAL = ? AND CAIXA = ? AND NFISCAL = ?"),
                                  chave).toInt();
            if (fichas != r.inteiro(QStringLiteral("linhas")))
                falta(c.parciais, QStringLiteral("%1: %2 fichas de %3").arg(nome).arg(fichas).arg(r.inteiro(QStringLiteral("linhas"))));
            if (r.campos.value(QStringLiteral("desconto")) == QLatin1String("true")) {
                // Builds the expense label from the counter padded to five digits, so contador 42
                // gives "Desconto Cupom%Num:00042"; under LIKE the '%' matches any text in
                // between, and exactly one match is needed.
                const QString rotulo = QStringLiteral("Desconto Cupom%Num:")
                                       + QString::number(r.longo(QStringLiteral("contador"))).rightJustified(5, QLatin1Char('0'));
                if (um(db, QStringLiteral("SELECT COUNT(*) FROM DESPKESA WHERE TERMINAL = ? AND CAIXA = ? AND HISTORICO LIKE ?"),
                       sessao + QVariantList{rotulo}).toInt() != 1)
                    falta(c.parciais, nome + QStringLiteral(": sem a despesa do desconto"));
            }
            if (r.tipo == QLatin1String("PRAZO")) {
                const qint64 serie = r.longo(QStringLiteral("serie"));
                // Cheques of a credit sale are numbered in the block serie*10 to serie*10+9 (serie
                // 7 gives 70 to 79); terminal and caixa are bound as BANCO and CONTA, and the
                // bounds as doubles.
                const int n = um(ch, QStringLiteral("SELECT COUNT(*) FROM CHEQUES WHERE BANCO = ? AND CONTA = ? AND CHEQUE BETWEEN ? AND ?"),
                                 sessao + QVariantList{double(serie * 10), double(serie * 10 + 9)}).toInt();
                if (n != r.inteiro(QStringLiteral("cheques")))
                    falta(c.parciais, QStringLiteral("%1: %2 cheques de %3").arg(nome).arg(n).arg(r.inteiro(QStringLiteral("cheques"))));
            }
        } else if (r.tipo == QLatin1String("CLIENTE") || r.tipo == QLatin1String("VENDEDOR")) {
            ++c.operacoes;
            const QString tabela = r.tipo == QLatin1String("CLIENTE") ? QStringLiteral("CLIENTES") : QStringLiteral("VENDEDOR");
            // Only presence is checked for customers and sellers; duplicates are found by the
            // GROUP BY queries further on.
            if (um(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabela + QStringLiteral(" WHERE CODIGO = ?"),
                   {r.inteiro(QStringLiteral("codigo"))}).toInt() == 0)
                falta(c.perdidos, tabela + QStringLiteral(" perdido: ") + r.campos.value(QStringLiteral("codigo")));
        } else if (r.tipo == QLatin1String("BAIXA")) {
            ++c.operacoes;
            const int id = r.inteiro(QStringLiteral("id"));
            // Single settlements add up their logged payment per title, in cents, to be compared
            // with the stored VALOR2 later.
            pagoPorTitulo[id] += r.longo(QStringLiteral("pago"));
            if (r.campos.value(QStringLiteral("quitado")) == QLatin1String("true"))
                ++quitacoes[id];
        } else if (r.tipo == QLatin1String("LOTE")) {
            ++c.operacoes;
            // Every id in a batch counts as one settlement, and the title is marked so that its
            // paid amount is not checked against single payments.
            for (const QString &s : r.campos.value(QStringLiteral("ids")).split(QLatin1Char(','))) {
                ++quitacoes[s.toInt()];
                emLote.insert(s.toInt());
            }
        }
    }

    // Payments: each logged settlement stands, none counted twice.
    for (auto it = quitacoes.cbegin(); it != quitacoes.cend(); ++it) {
        // A title settled more than once in the logs is a duplicate; each settled title must also
        // have a valid BAIXA date in the database.
        if (it.value() > 1)
            falta(c.duplicados, QStringLiteral("titulo %1 quitado %2 vezes").arg(it.key()).arg(it.value()));
        if (!um(db, QStringLiteral("SELECT BAIXA FROM RECARQ WHERE ID = ?"), {it.key()}).toDate().isValid())
            falta(c.perdidos, QStringLiteral("quitacao perdida do titulo %1").arg(it.key()));
    }
    for (auto it = pagoPorTitulo.cbegin(); it != pagoPorTitulo.cend(); ++it) {
        if (emLote.contains(it.key()))
            continue;
        // Converts the stored amount to cents with rounding. For example, with VALOR2 20.00 and
        // 1500 cents logged, 2000 > 1500 gives a duplicate unless mortos; 1000 logged against 1500
        // stored would instead be 1000 < 1500, counted as lost.
        const qint64 pago = qRound64(um(db, QStringLiteral("SELECT COALESCE(VALOR2, 0) FROM RECARQ WHERE ID = ?"), {it.key()}).toDouble() * 100);
        // With mortos, a killed terminal may have committed a payment it never logged, so a stored
        // amount above the logged one is allowed; a stored amount below the logged one is still
        // lost.
        if (pago > it.value() && !mortos)
            falta(c.duplicados, QStringLiteral("titulo %1 com %2 pagos de %3 registrados").arg(it.key()).arg(pago).arg(it.value()));
        else if (pago < it.value())
            falta(c.perdidos, QStringLiteral("titulo %1 com %2 pagos de %3 registrados").arg(it.key()).arg(pago).arg(it.value()));
    }
    // Half a cent of tolerance absorbs rounding; VALOR1 is the title's value when set, else VALOR.
    for (const QVariantList &v : linhas(db, QStringLiteral("SELECT ID FROM RECARQ WHERE VALOR2 > COALESCE(VALOR1, VALOR) + 0.005")))
        falta(c.duplicados, QStringLiteral("titulo %1 pago acima do valor").arg(v[0].toInt()));

    // Numbers recorded twice.
    const QStringList repetidos{
        QStringLiteral("SELECT DUPLICATA, COUNT(*) FROM RECARQ GROUP BY DUPLICATA HAVING COUNT(*) > 1"),
        QStringLiteral("SELECT TERMINAL || '/' || CAIXA || '/' || NOTA, COUNT(*) FROM FATURA GROUP BY TERMINAL, CAIXA, NOTA HAVING COUNT(*) > 1"),
        QStringLiteral("SELECT CODIGO, COUNT(*) FROM CLIENTES GROUP BY CODIGO HAVING COUNT(*) > 1"),
        QStringLiteral("SELECT CODIGO, COUNT(*) FROM VENDEDOR GROUP BY CODIGO HAVING COUNT(*) > 1")};
    for (const QString &sql : repetidos)
        for (const QVariantList &v : linhas(db, sql))
            falta(c.duplicados, sql.section(QLatin1Char(' '), 5, 5) + QStringLiteral(" repetido: ") + v[0].toString());
    // Cheques are unique by bank, account and number, across all sessions.
    for (const QVariantList &v : linhas(ch, QStringLiteral("SELECT BANCO, CONTA, CHEQUE FROM CHEQUES GROUP BY BANCO, CONTA, CHEQUE "
                                                           "HAVING COUNT(*) > 1")))
        falta(c.duplicados, QStringLiteral("cheque repetido: ") + v[2].toString());

    // Rows without their sale; sales without their rows.
    const QStringList orfaos{
        QStringLiteral("SELECT 'titulo ' || R.DUPLICATA FROM RECARQ R WHERE R.NFISCAL IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM FATURA F WHERE F.TERMINAL = R.TERMINAL AND F.CAIXA = R.CAIXA AND F.NOTA = R.NFISCAL)"),
        QStringLiteral("SELECT 'ficha ' || E.ID FROM ESTFIC E WHERE E.NFISCAL IS NOT NULL AND NOT EXISTS "
                       "(SELECT 1 FROM FATURA F WHERE F.TERMINAL = E.TERMINAL AND F.CAIXA = E.CAIXA AND F.NOTA = E.NFISCAL)"),
        QStringLiteral("SELECT 'venda sem fichas ' || F.NOTA FROM FATURA F WHERE NOT EXISTS "
                       "(SELECT 1 FROM ESTFIC E WHERE F.TERMINAL = E.TERMINAL AND F.CAIXA = E.CAIXA AND F.NOTA = E.NFISCAL)"),
        QStringLiteral("SELECT 'venda sem titulos ' || F.NOTA FROM FATURA F WHERE NOT EXISTS "
                       "(SELECT 1 FROM RECARQ R WHERE F.TERMINAL = R.TERMINAL AND F.CAIXA = R.CAIXA AND F.NOTA = R.NFISCAL)")};
    for (const QString &sql : orfaos)
        for (const QVariantList &v : linhas(db, sql))
            falta(c.parciais, v[0].toString());

    // Stock: the kept rows against the ledger, and against a rebuild on a copy.
    const QMap<QString, qint64> mantido = saldos(db, QStringLiteral("SELECT CODIGO, SUM(QTD) FROM ESTSALDO GROUP BY CODIGO"));
    const QMap<QString, qint64> livro = saldos(
        db, QStringLiteral("SELECT CODIGO, SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)) FROM ESTFIC GROUP BY CODIGO"));
    QSet<QString> codigos;
    // Takes the union of codes, so a code present on only one side is compared against 0; for
    // example, 5 in the ledger and no kept row gives 0 against 5000.
    for (const QString &k : mantido.keys() + livro.keys())
        codigos.insert(k);
    for (const QString &k : codigos)
        if (mantido.value(k) != livro.value(k))
            falta(c.estoque, QStringLiteral("saldo de %1: %2 mantido, %3 no livro").arg(k).arg(mantido.value(k)).arg(livro.value(k)));

    const QString original = m_dir.path() + QStringLiteral("/loja") + kDados + QLatin1Char('/') + kPrincipal;
    const QString copia = m_dir.path() + QStringLiteral("/copia.fdb");
    // The harness connections are closed before the file is copied, and reopened by reabre below
    // once the copy is dropped.
    fecha();
    QFile::remove(copia);
    QFile::copy(original, copia);
    // The copy must belong to the server too, since the server opens it on the harness's behalf.
    ServidorTeste::EntregaAoServidor(copia);
    {
        QSqlDatabase cp = conexao(QStringLiteral("LojaCopia"), copia, m_servidor);
        // Works inside a transaction that is rolled back, so the rebuild leaves no trace even on
        // the copy.
        if (!cp.open() || !cp.transaction()) {
            falta(c.estoque, QStringLiteral("copia: ") + cp.lastError().text());
        } else {
            // A non-empty return is taken as the rebuild's error text; the rebuilt totals are
            // still compared afterwards.
            const QString e = RefazSaldo(cp);
            if (!e.isEmpty())
                falta(c.estoque, QStringLiteral("RefazSaldo: ") + e);
            const QMap<QString, qint64> refeito = saldos(cp, QStringLiteral("SELECT CODIGO, SUM(QTD) FROM ESTSALDO GROUP BY CODIGO"));
            for (const QString &k : codigos)
                if (refeito.value(k) != mantido.value(k))
                    falta(c.estoque, QStringLiteral("saldo de %1: %2 mantido, %3 refeito").arg(k).arg(mantido.value(k)).arg(refeito.value(k)));
            cp.rollback();
        }
        cp.close();
    }
    // The named connection is removed only after cp has gone out of scope, so no handle to it is
    // left.
    QSqlDatabase::removeDatabase(QStringLiteral("LojaCopia"));
    reabre();
    // A fault comes with the last lines of every terminal's log, to tell what led to it.
    if (!c.falhas().isEmpty())
        for (int terminal : QSet<int>(m_terminais.begin(), m_terminais.end())) {
            const QList<QByteArray> linhas = linhasDoLog(terminal);
            for (qsizetype i = std::max<qsizetype>(0, linhas.size() - 30); i < linhas.size(); ++i)
                if (!linhas[i].isEmpty())
                    c.detalhes << QStringLiteral("log %1: ").arg(terminal) + QString::fromUtf8(linhas[i]);
        }
    return c;
}
