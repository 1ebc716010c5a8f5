// Every registered form that edits rows, opened on stored records holding what real
// data holds (dates in 1950, 1975, 1999, 2049 and 2075, texts at their column's full
// length with accents, in capitals and in lower case with blanks at both ends, amounts
// in thousandths, '' beside NULL, zero) on a real X display: each record shown,
// confirmed with the form's own button and moved from without a key typed in its
// fields leaves every column of every table of the three databases as it was. A code
// typed to look another record up, then a move, stores nothing. Another terminal's save
// of a price, a cost and a name between the show and the confirm stays as it stored
// it. Each date field typed with a four-digit year, pasted by Ctrl+V and by its menu,
// is stored as typed or refused with a message and the stored date kept; digits typed
// after a full date never become another year. Registers built wrong on purpose
// (RegistrosErrados.h) go round with the others; their rows fail when their fault is
// not reported. A table of the forms and what was checked is printed at the end.
#include "Ambiente.h"
#include "Apoio.h"
#include "OperadorMaster.h"
#include "PercursoFormularios.h"
#include "RegistrosErrados.h"
#include "TelaVirtual.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "core/TextoFirebird.h"
#include "core/UnitTabela.h"
#include "platform/Campos.h"
#include "platform/Formulario.h"
#include "platform/Mensagens.h"
#include "platform/Teclas.h"
#include "sales/SessaoCaixa.h"

#include <QDate>
#include <QGuiApplication>
#include <QTimer>
#include <QClipboard>
#include <QMenu>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTime>
#include <QtTest>

#include <ibase.h>

namespace {

using namespace Percurso;

TelaVirtual *tela = nullptr;

// ---- The databases: edge values seeded, every table dumped ----

struct Coluna {
    QString nome;
    int tipo = 0;        // RDB$FIELD_TYPE
    int escala = 0;
    int tamanho = 0;     // characters of a text column
    int precisao = 0;
    bool naoNulo = false;
    bool data() const { return tipo == 12 || tipo == 35; }
    bool texto() const { return tipo == 14 || tipo == 37; }
    bool inteiro() const { return (tipo == 7 || tipo == 8 || tipo == 16) && escala == 0; }
};

QList<std::pair<QString, QSqlDatabase>> bases()
{
    return {{QStringLiteral("principal"), Logon->Conecta}, {QStringLiteral("cheques"), Logon->ComCheque},
            {QStringLiteral("local"), Logon->ConLocal}};
}

QStringList tabelas(const QSqlDatabase &db)
{
    QStringList t;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    while (q.next())
        t << q.value(0).toString();
    return t;
}

QList<Coluna> colunas(const QSqlDatabase &db, const QString &tabela)
{
    QList<Coluna> c;
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "SELECT TRIM(rf.RDB$FIELD_NAME), f.RDB$FIELD_TYPE, COALESCE(f.RDB$FIELD_SCALE, 0), "
        "COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH), COALESCE(f.RDB$FIELD_PRECISION, 0), "
        "COALESCE(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) FROM RDB$RELATION_FIELDS rf "
        "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
        "WHERE rf.RDB$RELATION_NAME = ? AND f.RDB$COMPUTED_BLR IS NULL ORDER BY rf.RDB$FIELD_POSITION"));
    q.addBindValue(tabela);
    q.exec();
    while (q.next())
        c.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                  q.value(5).toInt() != 0});
    return c;
}

// Four records a table: the five years among their date columns; full-length accented
// capitals, then the same length in lower case with blanks at both ends; amounts in
// thousandths (1234.567, then 99999.999); then '' beside NULL in the text columns, by
// turns, zero, and NULL. Integers are the record's number from 71 (the codes that tie
// the tables together, past those the template holds), an ID column 9001 on; a title's
// number is the record's number, typed to choose it.
constexpr int Sementes = 4;
QSet<QString> textosSemeados;   // the texts seeded, to tell a form showing a record

// Whole numbers the schema holds in a floating column: a cheque's bank, number and
// account, which its register shows and takes as whole numbers.
const QStringList &inteirosEmDouble()
{
    static const QStringList c{"CHEQUES.BANCO", "CHEQUES.CHEQUE", "CHEQUES.CONTA"};
    return c;
}

void anotaSemeado(const QString &t)
{
    for (const QString &v : {t, t.trimmed(), t.trimmed().toUpper()})
        if (!v.isEmpty())
            textosSemeados.insert(v);
}

QVariant valorSemeado(const QString &tabela, const Coluna &c, int linha, int ordemData, int ordemTexto)
{
    if (c.nome == QLatin1String("ID"))
        return 9001 + linha;
    if (c.inteiro() || inteirosEmDouble().contains(tabela + QLatin1Char('.') + c.nome))
        return 71 + linha;
    if (c.data()) {
        static const QDate anos[][2] = {{QDate(1950, 1, 20), QDate(1950, 1, 20)}, {QDate(1975, 6, 10), QDate(1975, 6, 10)},
                                        {QDate(1999, 12, 31), QDate(2049, 6, 10)}, {QDate(2075, 3, 15), QDate()}};
        const QDate d = anos[linha][ordemData % 2];
        if (!d.isValid())
            return c.naoNulo ? QVariant(QDate(2075, 3, 15)) : QVariant(QMetaType(QMetaType::QDate));
        return c.tipo == 35 ? QVariant(QDateTime(d, QTime(10, 30))) : QVariant(d);
    }
    if (c.tipo == 13)
        return linha == 3 && !c.naoNulo ? QVariant(QMetaType(QMetaType::QTime)) : QVariant(QTime(10, 30));
    if (c.texto()) {
        // a code and a title's number are the record's number in each record: a code in
        // six digits, as the program writes one; a number as typed to choose it
        if (c.nome == QLatin1String("CODIGO"))
            return QString::number(71 + linha).rightJustified(qMin(6, c.tamanho), QLatin1Char('0'));
        if (c.nome == QLatin1String("DUPLICATA"))
            return QString::number(71 + linha);
        // '' and NULL side by side, by turns; a column that takes no NULL (a key) holds
        // a text in each record
        if (linha >= 2 && !c.naoNulo)
            return (ordemTexto + linha) % 2 ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString());
        if (c.tamanho == 1)
            return QString(QLatin1Char("SNXY"[linha]));
        static const char16_t *bases[] = {u"ÁÇÃOÉÊ ÍÓÔÕÚÜ", u"êôúíâà çãéóõü", u"ÕÜÇÁ ÉÍÔÊÃÓÀ", u"íóúâ çõãéêô"};
        const QString base = QString::fromUtf16(bases[linha]);
        // lower case with a blank at both ends where the column has room for it
        const bool brancos = linha % 2 == 1 && c.tamanho >= 4;
        QString t = brancos ? QStringLiteral(" ") : QString();
        while (t.size() < c.tamanho)
            t += base;
        t.truncate(c.tamanho);
        if (brancos)
            t[t.size() - 1] = QLatin1Char(' ');
        else if (t.endsWith(QLatin1Char(' ')))
            t[t.size() - 1] = linha % 2 ? QChar(0x00E7) : QChar(0x00C7);
        if (brancos && t.at(t.size() - 2) == QLatin1Char(' '))
            t[t.size() - 2] = QChar(0x00E7);
        anotaSemeado(t);
        return t;
    }
    if (c.tipo == 261)
        return QVariant();
    // amounts: in thousandths where the column holds them, else in cents; zero, NULL
    const int inteiros = c.precisao > 0 ? c.precisao + c.escala : 15;
    const bool milesimos = c.escala == 0 || c.escala <= -3;
    switch (linha) {
    case 0: return milesimos ? (inteiros >= 4 ? 1234.567 : 0.567) : (inteiros >= 4 ? 1234.56 : 0.56);
    case 1: return milesimos ? (inteiros >= 5 ? 99999.999 : 0.999) : (inteiros >= 5 ? 99999.99 : 0.99);
    case 2: return 0.0;
    default: return c.naoNulo ? QVariant(0.0) : QVariant(QMetaType(QMetaType::Double));
    }
}

// Seeds every table but the schema's version and the id tables; a table of one row
// without an ID that the template already fills (the company) has it given the first
// record's values.
QStringList semeia()
{
    QStringList recusas;
    for (const auto &[base, db] : bases()) {
        for (const QString &t : tabelas(db)) {
            if (t == QLatin1String("ESQUEMA") || t.endsWith(QLatin1String("GERAID")))
                continue;
            const QList<Coluna> cs = colunas(db, t);
            QSqlQuery conta(db);
            conta.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
            bool temId = false;
            for (const Coluna &c : cs)
                temId |= c.nome == QLatin1String("ID");
            const bool cheia = !temId && conta.next() && conta.value(0).toInt() > 0;
            for (int linha = 0; linha < (cheia ? 1 : Sementes); ++linha) {
                QStringList nomes, marcas;
                QVariantList valores;
                int ordemData = 0, ordemTexto = 0;
                for (const Coluna &c : cs) {
                    const QVariant v = valorSemeado(t, c, linha, c.data() ? ordemData++ : 0, c.texto() ? ordemTexto++ : 0);
                    if (c.tipo == 261 || (cheia && c.nome == QLatin1String("ID")))
                        continue;
                    nomes << c.nome;
                    marcas << (cheia ? c.nome + QStringLiteral(" = ?") : QStringLiteral("?"));
                    valores << v;
                }
                QSqlQuery q(db);
                q.prepare(cheia ? QStringLiteral("UPDATE %1 SET %2").arg(t, marcas.join(QStringLiteral(", ")))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(t, nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
                for (const QVariant &v : std::as_const(valores))
                    q.addBindValue(v);
                if (!q.exec())
                    recusas << QStringLiteral("%1.%2 linha %3: %4").arg(base, t).arg(linha).arg(q.lastError().text());
            }
        }
    }
    return recusas;
}

QString texto(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.metaType().id()) {
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case QMetaType::Double: return QString::number(v.toDouble(), 'g', 17);
    case QMetaType::Float: return QString::number(v.toFloat(), 'g', 9);
    case QMetaType::QByteArray: return QStringLiteral("0x") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QString: return QLatin1Char('"') + v.toString() + QLatin1Char('"');
    default: return v.toString();
    }
}

// ---- Another terminal: its own connection to each database ----

// The statement run on the connection in a transaction of its own that does not wait
// for a lock (a form holding one would otherwise hold the run); empty or the reason.
QString gravaSemEsperar(const QSqlDatabase &db, const QString &sql)
{
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return QStringLiteral("sem conexão");
    isc_db_handle base = *static_cast<const isc_db_handle *>(h.constData());
    ISC_STATUS_ARRAY status;
    isc_tr_handle tr = 0;
    static char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &base, short(sizeof tpb), tpb))
        return TextoDoStatus(status);
    const QByteArray texto = sql.toUtf8();
    if (isc_dsql_execute_immediate(status, &base, &tr, 0, texto.constData(), 3, nullptr)) {
        const QString erro = TextoDoStatus(status);
        isc_rollback_transaction(status, &tr);
        return erro;
    }
    return isc_commit_transaction(status, &tr) ? TextoDoStatus(status) : QString();
}

class TerminalVizinho {
public:
    TerminalVizinho()
    {
        for (const auto &[base, db] : bases()) {
            const QString nome = QStringLiteral("outro_terminal_") + base;
            // a connection of its own, made as the program makes one (a copy of the
            // program's would share its driver)
            QSqlDatabase c = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
            c.setDatabaseName(db.databaseName());
            c.setUserName(db.userName());
            c.setPassword(db.password());
            c.setConnectOptions(db.connectOptions());
            c.open();
            m_conexoes.append({base, nome});
        }
    }
    ~TerminalVizinho()
    {
        for (const auto &[base, nome] : m_conexoes) {
            QSqlDatabase::database(nome, false).close();
            QSqlDatabase::removeDatabase(nome);
        }
    }
    // In every record of every table, the first amount and every price and cost one more
    // and the first text of a name's size that is not a key begun with "OUTRO ", as a
    // save of another terminal stores them; the refusals.
    QStringList grava() const
    {
        QStringList recusas;
        for (const auto &[base, nome] : m_conexoes) {
            const QSqlDatabase db = QSqlDatabase::database(nome, false);
            for (const QString &t : tabelas(db)) {
                if (t == QLatin1String("ESQUEMA") || t.endsWith(QLatin1String("GERAID")))
                    continue;
                QStringList sets;
                int valores = 0;
                bool nome = false;
                for (const Coluna &c : colunas(db, t)) {
                    const bool valor = (c.tipo == 27 || c.tipo == 10 || ((c.tipo == 7 || c.tipo == 8 || c.tipo == 16) && c.escala < 0))
                        && !inteirosEmDouble().contains(t + QLatin1Char('.') + c.nome);
                    static const QRegularExpression preco(QStringLiteral("^(VALO|CUSTO|PRECO|MEDIO)"));
                    if (valor && (valores < 1 || c.nome.contains(preco))) {
                        ++valores;
                        sets << QStringLiteral("%1 = %1 + 1").arg(c.nome);
                    } else if (c.texto() && !nome && !c.naoNulo && c.tamanho >= 8 && c.nome != QLatin1String("CODIGO")
                               && c.nome != QLatin1String("DUPLICATA")) {
                        nome = true;
                        sets << QStringLiteral("%1 = CASE WHEN %1 > '' THEN SUBSTRING('OUTRO ' || %1 FROM 1 FOR %2) ELSE %1 END")
                                    .arg(c.nome)
                                    .arg(c.tamanho);
                    }
                }
                if (sets.isEmpty())
                    continue;
                if (const QString erro = gravaSemEsperar(db, QStringLiteral("UPDATE %1 SET %2").arg(t, sets.join(QStringLiteral(", "))));
                    !erro.isEmpty())
                    recusas << QStringLiteral("%1.%2: %3").arg(base, t, erro);
            }
        }
        return recusas;
    }

    // Its connections: the stored rows as any terminal reads them, outside a
    // transaction a form may hold open on the program's own.
    QList<std::pair<QString, QSqlDatabase>> conexoes() const
    {
        QList<std::pair<QString, QSqlDatabase>> b;
        for (const auto &[base, nome] : m_conexoes)
            b.append({base, QSqlDatabase::database(nome, false)});
        return b;
    }

private:
    QList<std::pair<QString, QString>> m_conexoes;
};

// The row's other terminal, which also takes the pictures of the databases.
const TerminalVizinho *terminalVizinho = nullptr;


struct Tabela {
    QStringList colunas;
    QList<bool> datas;
    QMap<QString, QStringList> linhas;   // by ID, or by the whole row where there is none
};
using Retrato = QMap<QString, Tabela>;   // "base.TABELA"

Retrato retrata()
{
    Retrato r;
    for (const auto &[base, db] : terminalVizinho ? terminalVizinho->conexoes() : bases()) {
        for (const QString &t : tabelas(db)) {
            Tabela &tab = r[base + QLatin1Char('.') + t];
            const QList<Coluna> cs = colunas(db, t);
            int id = -1;
            for (const Coluna &c : cs) {
                if (c.nome == QLatin1String("ID"))
                    id = int(tab.colunas.size());
                tab.colunas << c.nome;
                tab.datas << c.data();
            }
            QSqlQuery q(db);
            q.setForwardOnly(true);
            QStringList nomes = tab.colunas;
            if (!q.exec(QStringLiteral("SELECT %1 FROM %2").arg(nomes.join(QStringLiteral(", ")), t))) {
                tab.linhas.insert(QStringLiteral("?"), {q.lastError().text()});
                continue;
            }
            while (q.next()) {
                QStringList celulas;
                for (int i = 0; i < nomes.size(); ++i)
                    celulas << texto(q.value(i));
                QString chave = id >= 0 ? celulas.at(id) : celulas.join(QLatin1Char('|'));
                while (tab.linhas.contains(chave))
                    chave += QLatin1Char('+');
                tab.linhas.insert(chave, celulas);
            }
        }
    }
    return r;
}

struct Mudanca {
    QString tabela, coluna, chave, antes, depois;   // coluna empty: a row gone or new
    bool data = false;
};

QList<Mudanca> mudancas(const Retrato &a, const Retrato &b, const QStringList &ignoradas)
{
    QList<Mudanca> m;
    for (auto t = a.cbegin(); t != a.cend(); ++t) {
        const Tabela &ta = t.value(), tb = b.value(t.key());
        for (auto l = ta.linhas.cbegin(); l != ta.linhas.cend(); ++l) {
            if (!tb.linhas.contains(l.key())) {
                m.append({t.key(), {}, l.key(), l.value().join(QLatin1Char(',')), QStringLiteral("apagada")});
                continue;
            }
            const QStringList &depois = tb.linhas[l.key()];
            for (int c = 0; c < ta.colunas.size() && c < depois.size(); ++c)
                if (l.value().at(c) != depois.at(c) && !ignoradas.contains(t.key() + QLatin1Char('.') + ta.colunas.at(c)))
                    m.append({t.key(), ta.colunas.at(c), l.key(), l.value().at(c), depois.at(c), ta.datas.at(c)});
        }
        for (auto l = tb.linhas.cbegin(); l != tb.linhas.cend(); ++l)
            if (!ta.linhas.contains(l.key()))
                m.append({t.key(), {}, l.key(), QStringLiteral("nenhuma"), l.value().join(QLatin1Char(','))});
    }
    return m;
}

QString descreve(const QList<Mudanca> &m)
{
    QStringList s;
    for (const Mudanca &x : m.mid(0, 8))
        s << (x.coluna.isEmpty() ? QStringLiteral("%1 linha %2: %3 -> %4").arg(x.tabela, x.chave, x.antes, x.depois)
                                 : QStringLiteral("%1.%2 da linha %3: %4 -> %5").arg(x.tabela, x.coluna, x.chave, x.antes, x.depois));
    if (m.size() > 8)
        s << QStringLiteral("mais %1").arg(m.size() - 8);
    return s.join(QStringLiteral(", "));
}

// What a form's confirm writes by its own rule, beside what was shown: each entry is
// "base.TABELA.COLUNA" with the reason.
const QMap<QString, QList<std::pair<QString, QString>>> &escritasProprias()
{
    static const QMap<QString, QList<std::pair<QString, QString>>> t{
        {QStringLiteral("TFormAltLan"),
         {{QStringLiteral("principal.QUINTOR.SENHA"),
           QStringLiteral("a senha guardada como digitada vira o seu hash quando é conferida")}}},
    };
    return t;
}

QStringList ignoradas(const QString &classe)
{
    QStringList c;
    for (const auto &[coluna, porque] : escritasProprias().value(classe))
        c << coluna;
    return c;
}

// The clipboard pasted by the field's own context menu, opened by the right button and
// its paste action clicked, as a person does; false when the field has no such menu.
// (A test's mouse event goes straight to the widget; the menu's event that the window
// makes of a right click is sent as the window sends it.)
bool colaPeloMenu(QLineEdit *e)
{
    bool clicado = false;
    QTimer procura;
    procura.setInterval(20);
    QObject::connect(&procura, &QTimer::timeout, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            // "&Paste\tCtrl+V", or the same translated
            if (QStringList{"Paste", "Colar"}.contains(semAtalho(a->text().section(QLatin1Char('\t'), 0, 0))) && a->isEnabled()
                && a->isVisible()) {
                clicado = true;
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
                return;
            }
        menu->close();
    });
    procura.start();
    // the right button's press, as the window turns it into the menu's event
    const QPoint onde(e->width() / 2, e->height() / 2);
    QTest::mousePress(e, Qt::RightButton, {}, onde);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, onde, e->mapToGlobal(onde));
    QCoreApplication::sendEvent(e, &menu);
    QTest::mouseRelease(e, Qt::RightButton, {}, onde);
    // a menu run in its own loop was answered inside the event; one only opened by it
    // is open now, and answered by the watch
    if (!clicado && QApplication::activePopupWidget())
        QTest::qWaitFor([&] { return clicado || !QApplication::activePopupWidget(); }, EsperaMaxima);
    procura.stop();
    if (QWidget *p = QApplication::activePopupWidget())
        p->close();
    QCoreApplication::processEvents();
    return clicado;
}

// ---- The forms ----

struct Linha {
    int registros = 0, mostrados = 0;   // records gone through, those showing a seeded text
    QString busca = QStringLiteral("-");
    int datas = 0, datasOk = 0;         // date entries (each field typed, pasted, typed after it)
    QString outro = QStringLiteral("-"); // another terminal's save kept by the confirm
    QString fora;                       // why the form is not a register the round trip takes
    QStringList falhas;
};

QMap<QString, Linha> tabela;

bool respondeSim = true;   // a question the confirm asks is answered Yes

bool confirma(const QAbstractButton *b)
{
    // "&Confirma ", "Confirme", "&Confirmar\nCadastro\nAlteração", "&C-Confirmar Alteração", "F7/Con&firmar"
    static const QRegularExpression texto(QStringLiteral("^(\\w{1,3}[-/])?(Confirm|Grav|Salv)"),
                                          QRegularExpression::CaseInsensitiveOption);
    return semAtalho(b->text()).contains(texto);
}

void percorre(const QString &classe, Ambiente &amb, Linha &l)
{
    Vigia vigia;
    std::unique_ptr<QDialog> f;
    const auto aberto = [&] { return f && f->isVisible(); };
    const auto abre = [&] {
        if (f && f->isVisible())
            f->reject();
        f.reset(Formularios::Cria(classe));
        if (!f)
            return false;
        vigia.principal = f.get();
        f->show();
        if (!QTest::qWaitFor([&] { return f->isActiveWindow() || !f->isVisible(); }, EsperaMaxima) || !f->isVisible()) {
            f->reject();
            return false;
        }
        return true;
    };
    const auto doForm = [&](QWidget *w) { return w->window() == f.get(); };
    const auto apaga = [](QLineEdit *e) {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        e->setCursorPosition(0);
    };
    const auto botaoConfirma = [&]() -> QAbstractButton * {
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (usavel(b) && doForm(b) && confirma(b))
                return b;
        return nullptr;
    };
    const auto grade = [&]() -> QTableView * {
        for (QTableView *g : f->findChildren<QTableView *>())
            if (usavel(g) && g->model() && g->model()->rowCount() >= 2 && doForm(g) && (g->focusPolicy() & Qt::ClickFocus))
                return g;
        return nullptr;
    };
    const auto botao = [&](const QStringList &textos) -> QAbstractButton * {
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            if (usavel(b) && doForm(b) && textos.contains(semAtalho(b->text())))
                return b;
        return nullptr;
    };
    const QStringList primeiro{"|<", "<<", "Primeiro"}, proximo{">", "Próximo", "Proximo"};
    // The field whose caption says it takes the record's code; a title's number
    // ("Duplicata") before the code of its customer or supplier.
    const auto campoCodigo = [&]() -> QLineEdit * {
        static const QRegularExpression cod(QStringLiteral("^c[oó]d"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression numero(QStringLiteral("^duplicata$"), QRegularExpression::CaseInsensitiveOption);
        QLineEdit *achado = nullptr;
        for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
            if (!usavel(e) || !doForm(e) || e->isReadOnly() || e->objectName().isEmpty())
                continue;
            QLabel *r = vizinhoAEsquerda<QLabel>(e, f.get(), [](QLabel *x) { return !x->text().isEmpty(); });
            for (QLabel *x : f->findChildren<QLabel *>())
                if (x->buddy() == e)
                    r = x;
            if (r && semAtalho(r->text()).contains(numero))
                return e;
            if (r && semAtalho(r->text()).contains(cod) && !achado)
                achado = e;
        }
        return achado;
    };
    // Closed by its own return button, as a person closes it.
    const auto fecha = [&] {
        static const QRegularExpression volta(QStringLiteral("retorn|sair|fechar"), QRegularExpression::CaseInsensitiveOption);
        if (!aberto())
            return;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (usavel(b) && doForm(b) && semAtalho(b->text()).contains(volta)) {
                QTest::mouseClick(b, Qt::LeftButton);
                break;
            }
        if (aberto())
            f->reject();
        QCoreApplication::processEvents();
    };
    // The record of order i shown as a person does: its row clicked, or the navigator
    // from the first; false when there is none.
    const auto mostra = [&](int i) {
        if (!aberto())
            return false;
        if (QTableView *g = grade()) {
            if (i >= g->model()->rowCount())
                return false;
            // the first column shown (a key column may be hidden)
            int coluna = 0;
            while (coluna + 1 < g->model()->columnCount() && (g->isColumnHidden(coluna) || g->columnWidth(coluna) <= 0))
                ++coluna;
            g->scrollTo(g->model()->index(i, coluna));
            const QRect r = g->visualRect(g->model()->index(i, coluna));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
            QCoreApplication::processEvents();
            return aberto() && Campos::LinhaAtual(g) == i;
        }
        QAbstractButton *p = botao(primeiro), *n = botao(proximo);
        // a register without a list shows the record whose code is typed
        if ((!p || !n) && campoCodigo()) {
            QLineEdit *e = campoCodigo();
            e->setFocus(Qt::TabFocusReason);
            apaga(e);
            QTest::keyClicks(e, QString::number(71 + i));
            QTest::keyClick(e, Qt::Key_Tab);
            QCoreApplication::processEvents();
            return aberto();
        }
        if (!p || !n)
            return i == 0;
        QTest::mouseClick(p, Qt::LeftButton);
        for (int k = 0; k < i && aberto(); ++k)
            if (QAbstractButton *b = botao(proximo))
                QTest::mouseClick(b, Qt::LeftButton);
        return aberto();
    };
    const auto mostraSemente = [&] {
        for (QWidget *w : f->findChildren<QWidget *>()) {
            // a field the form keeps disabled until a button (the user's name) shows it all the same
            if (!w->isVisible() || !doForm(w) || qobject_cast<QAbstractItemView *>(w->parentWidget()))
                continue;
            QString t;
            if (auto *e = qobject_cast<QLineEdit *>(w))
                t = e->text();
            else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
                t = p->toPlainText();
            if (textosSemeados.contains(t.trimmed()) || textosSemeados.contains(t))
                return true;
        }
        return false;
    };
    const auto confirmaRegistro = [&] {
        if (QAbstractButton *b = aberto() ? botaoConfirma() : nullptr) {
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    };

    if (!abre()) {
        l.fora = QStringLiteral("não abre sem valores de quem o chama");
        return;
    }
    const bool temConfirma = botaoConfirma();
    const int registros = grade() ? qMin(Sementes, grade()->model()->rowCount())
                                  : (botao(primeiro) && botao(proximo)) || campoCodigo() ? Sementes : 1;
    const QStringList fora = ignoradas(classe);

    // Each record shown, confirmed and left for the next one; the first shown again at
    // the end, the form closed.
    respondeSim = true;
    const Retrato antes = retrata();
    for (int i = 0; i < registros; ++i) {
        if (!aberto() && !abre())
            break;
        if (!mostra(i))
            break;
        ++l.registros;
        const bool mostrado = mostraSemente();
        confirmaRegistro();
        // a register whose confirm opens the record chosen in its list (a quote)
        l.mostrados += mostrado || (aberto() && mostraSemente());
    }
    if (aberto() && registros > 1)
        mostra(0);
    fecha();
    if (l.mostrados == 0) {
        l.fora = temConfirma ? QStringLiteral("não mostra um registro guardado")
                             : QStringLiteral("sem botão que confirme nem registro guardado à mostra");
        return;
    }
    if (const QList<Mudanca> m = mudancas(antes, retrata(), fora); !m.isEmpty())
        l.falhas << QStringLiteral("ida e volta muda %1").arg(descreve(m));

    // A code typed to look another record up, left, then a move: nothing stored.
    respondeSim = false;
    if (abre() && (grade() || botao(proximo)) && mostra(1) && dynamic_cast<Formulario *>(f.get()) && dynamic_cast<Formulario *>(f.get())->RegistroAtual().isValid()) {
        QString nomeDoCampo, codigo;
        if (QLineEdit *e = campoCodigo(); e && !e->text().trimmed().isEmpty()) {
            nomeDoCampo = e->objectName();
            codigo = e->text().trimmed();
        }
        if (!nomeDoCampo.isEmpty() && mostra(0)) {
            const Retrato antesDaBusca = retrata();
            auto *e = f->findChild<QLineEdit *>(nomeDoCampo);
            if (e && usavel(e)) {
                e->setFocus(Qt::TabFocusReason);
                apaga(e);
                QTest::keyClicks(e, codigo);
                QTest::keyClick(e, Qt::Key_Tab);
                QCoreApplication::processEvents();
                if (aberto())
                    mostra(qMin(2, registros - 1));
                fecha();
                const QList<Mudanca> m = mudancas(antesDaBusca, retrata(), fora);
                l.busca = m.isEmpty() ? QStringLiteral("ok") : QStringLiteral("grava");
                if (!m.isEmpty())
                    l.falhas << QStringLiteral("um código digitado para buscar (%1 em %2) e a mudança de linha gravam %3")
                                    .arg(codigo, nomeDoCampo, descreve(m));
            }
        }
    }
    if (aberto())
        f->reject();

    // Another terminal stores a price, a cost and a name of every record between the
    // show and the confirm: the confirm leaves them as it stored them, with nothing
    // typed (the first record) and with one text of the record typed over (the second:
    // only what was typed is written).
    respondeSim = true;
    {
        const TerminalVizinho &outro = *terminalVizinho;
        const QString novo = QStringLiteral("NOVO TEXTO");
        QStringList desfeitos;
        int vistos = 0;
        for (int i = 0; i < qMin(2, registros); ++i) {
            if (!abre() || !mostra(i))
                break;
            ++vistos;
            // the first field showing a text of the record, not its code
            QLineEdit *digitado = nullptr;
            QString nomeDigitado;
            if (i == 1)
                for (QLineEdit *e : f->findChildren<QLineEdit *>())
                    if (!digitado && usavel(e) && doForm(e) && !e->isReadOnly() && e != campoCodigo() && e->text().trimmed().size() >= 4
                        && textosSemeados.contains(e->text().trimmed()))
                        digitado = e;
            if (digitado)
                nomeDigitado = digitado->objectName();
            outro.grava();
            const Retrato gravadoPeloOutro = retrata();
            if (digitado) {
                digitado->setFocus(Qt::TabFocusReason);
                apaga(digitado);
                QTest::keyClicks(digitado, novo);
                QTest::keyClick(digitado, Qt::Key_Tab);
            }
            confirmaRegistro();
            fecha();
            QList<Mudanca> m = mudancas(gravadoPeloOutro, retrata(), fora);
            // what was typed goes where it was typed, in capitals where the field takes them
            m.removeIf([&](const Mudanca &x) {
                return !nomeDigitado.isEmpty() && !x.coluna.isEmpty() && novo.startsWith(x.depois.mid(1).chopped(1), Qt::CaseInsensitive)
                    && x.depois.size() > 6;
            });
            if (!m.isEmpty())
                desfeitos << QStringLiteral("registro %1%2: %3")
                                 .arg(i + 1)
                                 .arg(nomeDigitado.isEmpty() ? QString() : QStringLiteral(" com %1 digitado").arg(nomeDigitado))
                                 .arg(descreve(m));
        }
        if (vistos)
            l.outro = desfeitos.isEmpty() ? QStringLiteral("ok") : QStringLiteral("desfaz");
        if (!desfeitos.isEmpty())
            l.falhas << QStringLiteral("a confirmação desfaz o que outro terminal gravou entre mostrar e confirmar: %1")
                            .arg(desfeitos.join(QStringLiteral("; ")));
    }
    if (aberto())
        f->reject();

    // Each date field of the first seeded record typed with a four-digit year, then confirmed.
    respondeSim = true;
    const QDate digitada(1987, 6, 10);   // a year of neither window's edge
    QStringList camposDeData;
    int registro = 0;
    for (; camposDeData.isEmpty() && registro < registros && (aberto() || abre()) && mostra(registro); ++registro)
        for (QLineEdit *e : f->findChildren<QLineEdit *>())
            // a field of the record shows the first record's dates (20/01/1950); a period
            // to list or filter by holds another
            if (usavel(e) && doForm(e) && !e->isReadOnly() && !e->objectName().isEmpty() && campoDeData(e, f.get())
                && e->text().startsWith(QLatin1String("20/01/")))
                camposDeData << e->objectName();
    --registro;
    // Each of them typed, pasted by Ctrl+V, by the field's menu and by the middle button
    // (the selection), and typed after a click at the end of the date it shows, then
    // confirmed, each way a date of its own (the record keeps what the way before
    // stored): a four-digit year stored as such or refused with a message and the stored
    // date kept; "150326" typed after a full date never becomes another year: the date
    // kept, or one in 2026.
    enum class Entrada { Digitada, Colada, ColadaPeloMenu, ColadaPeloMeio, DepoisDaData };
    struct Modo {
        Entrada entrada;
        QString texto;   // typed or pasted
        QDate data;      // what it means
        QString como;
    };
    const QList<Modo> entradas{
        {Entrada::Digitada, QStringLiteral("10/06/1987"), digitada, QStringLiteral("\"10/06/1987\" digitada")},
        {Entrada::Colada, QStringLiteral("11/07/1986"), QDate(1986, 7, 11), QStringLiteral("\"11/07/1986\" colada com Ctrl+V")},
        {Entrada::ColadaPeloMenu, QStringLiteral("12081985"), QDate(1985, 8, 12), QStringLiteral("\"12081985\" colada pelo menu")},
        {Entrada::ColadaPeloMeio, QStringLiteral("13/09/1984"), QDate(1984, 9, 13),
         QStringLiteral("\"13/09/1984\" colada com o botão do meio")},
        {Entrada::DepoisDaData, QStringLiteral("150326"), QDate(2026, 3, 15), QStringLiteral("\"150326\" digitado após a data")},
    };
    for (const QString &n : std::as_const(camposDeData))
        for (const auto &[entrada, digitado, data, como] : entradas) {
            if (!abre() || !mostra(registro))
                break;
            auto *e = f->findChild<QLineEdit *>(n);
            if (!e || !usavel(e))
                continue;
            const Retrato antesDaData = retrata();
            const int caixas = amb.caixas.size();
            e->setFocus(Qt::TabFocusReason);
            bool feita = true;
            switch (entrada) {
            case Entrada::Digitada:
                apaga(e);
                QTest::keyClicks(e, digitado);
                break;
            case Entrada::Colada:
                apaga(e);
                QGuiApplication::clipboard()->setText(digitado);
                QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
                break;
            case Entrada::ColadaPeloMenu:
                apaga(e);
                QGuiApplication::clipboard()->setText(digitado);
                feita = colaPeloMenu(e);
                break;
            case Entrada::ColadaPeloMeio:
                // the selection, where the display keeps one
                feita = QGuiApplication::clipboard()->supportsSelection();
                if (!feita)
                    break;
                apaga(e);
                QGuiApplication::clipboard()->setText(digitado, QClipboard::Selection);
                QTest::mouseClick(e, Qt::MiddleButton, {}, QPoint(e->width() / 2, e->height() / 2));
                break;
            case Entrada::DepoisDaData:
                // where a person clicks to go on typing: past the text, at the field's end
                QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 4, e->height() / 2));
                QTest::keyClicks(e, digitado);
                break;
            }
            if (!feita || !aberto())
                continue;
            ++l.datas;
            const QString mostrado = e->text();
            QTest::keyClick(e, Qt::Key_Tab);
            confirmaRegistro();
            fecha();
            const QList<Mudanca> m = mudancas(antesDaData, retrata(), fora);
            const bool recusada = m.isEmpty() && amb.caixas.size() > caixas;
            bool serve = !m.isEmpty();
            for (const Mudanca &x : m)
                serve &= x.data
                    && (entrada == Entrada::DepoisDaData ? x.depois.startsWith(QString::number(data.year()) + QLatin1Char('-'))
                                                         : x.depois.startsWith(data.toString(Qt::ISODate)));
            if (entrada == Entrada::DepoisDaData)
                serve |= m.isEmpty();
            if (serve || recusada)
                ++l.datasOk;
            else if (m.isEmpty())
                l.falhas << QStringLiteral("%1 %2 (mostra \"%3\") nem é gravada nem recusada").arg(n, como, mostrado);
            else
                l.falhas << QStringLiteral("%1 %2 (mostra \"%3\") grava %4").arg(n, como, mostrado, descreve(m));
        }
    if (aberto())
        f->reject();
    QCoreApplication::processEvents();
}

}

class TestIdaEVolta : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void registro_confirmado_sem_tecla_fica_como_estava_data();
    void registro_confirmado_sem_tecla_fica_como_estava();
    void cleanupTestCase();
};

void TestIdaEVolta::initTestCase()
{
    if (!tela)
        QSKIP("sem tela real");
    Ambiente registra(false);
    QVERIFY(Formularios::Classes().size() > 30);
    RegistrosErrados::Registra();
}

// A register built wrong on purpose expects the findings of its fault; a form of the
// program expects none.
void TestIdaEVolta::registro_confirmado_sem_tecla_fica_como_estava_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QStringList>("errado");
    for (const QString &c : RegistrosErrados::Classes())
        QTest::newRow(qPrintable(c)) << c << RegistrosErrados::Faltas(c);
    for (const QString &c : Formularios::Classes())
        if (!RegistrosErrados::Classes().contains(c))
            QTest::newRow(qPrintable(c)) << c << QStringList();
}

void TestIdaEVolta::registro_confirmado_sem_tecla_fica_como_estava()
{
    QFETCH(QString, classe);
    QFETCH(QStringList, errado);
    Ambiente amb;
    amb.fixaData(QDate(2026, 5, 4), QTime(9, 0));
    TTabela tab(amb.logon());
    const QStringList recusas = semeia();
    QVERIFY2(recusas.isEmpty(), qPrintable(recusas.join("; ")));
    EntraOperadorMaster();
    QVERIFY(AbreCaixa(tab, QDate(2026, 5, 4), 0, "JOAO").erro.isEmpty());
    Mensagens::DefineRespondedor([&amb](const Mensagens::Caixa &c, QString &) {
        amb.caixas << c;
        return c.tipo == Mensagens::Tipo::Confirmacao && respondeSim ? 1 : 0;
    });
    QWidget dono;
    Teclas::Define({[](QKeyEvent *) { return false; }, &dono, true});

    const TerminalVizinho outro;
    terminalVizinho = &outro;
    const auto semOutro = qScopeGuard([] { terminalVizinho = nullptr; });
    Linha &l = tabela[classe];
    percorre(classe, amb, l);
    if (errado.isEmpty()) {
        if (!l.fora.isEmpty())
            QSKIP(qPrintable(l.fora));
        QVERIFY2(l.falhas.isEmpty(), qPrintable(l.falhas.join("; ")));
        return;
    }
    QVERIFY2(l.fora.isEmpty(), qPrintable(l.fora));
    for (const QString &falta : std::as_const(errado))
        QVERIFY2(!l.falhas.filter(falta).isEmpty(),
                 qPrintable(QStringLiteral("a ida e volta não acusou \"%1\"; achou: %2").arg(falta, l.falhas.join("; "))));
}

void TestIdaEVolta::cleanupTestCase()
{
    if (tabela.isEmpty())
        return;
    QString saida = QStringLiteral("\n%1 %2 %3 %4 %5  %6\n")
                        .arg("formulário", -24)
                        .arg("registros", 9)
                        .arg("busca", 6)
                        .arg("outro", 6)
                        .arg("datas", 6)
                        .arg("falhas");
    const auto linha = [](const QString &classe, const Linha &l) {
        return QStringLiteral("%1 %2 %3 %4 %5  %6\n")
            .arg(classe, -24)
            .arg(QStringLiteral("%1/%2").arg(l.mostrados).arg(l.registros), 9)
            .arg(l.busca, 6)
            .arg(l.outro, 6)
            .arg(l.datas ? QStringLiteral("%1/%2").arg(l.datasOk).arg(l.datas) : QStringLiteral("-"), 6)
            .arg(l.fora.isEmpty() ? l.falhas.join("; ") : QStringLiteral("(fora: %1)").arg(l.fora));
    };
    saida += QStringLiteral("-- feitos errados de propósito --\n");
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i)
        if (RegistrosErrados::Classes().contains(i.key()))
            saida += linha(i.key(), i.value());
    saida += QStringLiteral("-- do programa --\n");
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i)
        if (!RegistrosErrados::Classes().contains(i.key()) && i.value().fora.isEmpty())
            saida += linha(i.key(), i.value());
    saida += QStringLiteral("-- que não editam registros guardados --\n");
    for (auto i = tabela.cbegin(); i != tabela.cend(); ++i)
        if (!RegistrosErrados::Classes().contains(i.key()) && !i.value().fora.isEmpty())
            saida += linha(i.key(), i.value());
    saida += QStringLiteral("-- escritas por regra --\n");
    for (auto i = escritasProprias().cbegin(); i != escritasProprias().cend(); ++i)
        for (const auto &[coluna, porque] : i.value())
            saida += QStringLiteral("%1 escreve %2 por regra: %3\n").arg(i.key(), coluna, porque);
    qInfo().noquote() << saida;
}

int main(int argc, char *argv[]) { return ExecutaNaTela<TestIdaEVolta>(tela, argc, argv); }

#include "tst_idaevolta.moc"
