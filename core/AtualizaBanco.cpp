/*
 * Brings a Firebird database's schema up to date by running numbered SQL scripts from a resource
 * folder, then records the last script number and a catalogue signature in the ESQUEMA row.
 * leScript turns each script into a flat list of Evento steps, and Aplicador::roda walks that
 * list. Each creating statement is checked against the catalogue first, so it is skipped when its
 * object is already there. Conditional blocks are skipped when their object exists, and
 * transaction blocks either use a plain transaction or a native one that locks a table for
 * protected write. AplicaAtualizacoes runs the whole sequence for one database: read the state,
 * run the scripts, add the base-layout indexes, then write the version and signature.
 */
#include "core/AtualizaBanco.h"

#include "core/Leitura.h"
#include "core/TextoFirebird.h"
#include "core/Transacao.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <ibase.h>
#include <memory>
#include <utility>

namespace {

// One step of a script: a statement, or the start or end of a block.
struct Evento {
    // Comando holds a statement to run; Condicao, Transacao and Fim open and close blocks, and Fim
    // pairs with the innermost open block.
    enum Tipo { Comando, Condicao, Transacao, Fim } tipo;
    QString texto;   // the statement; for a condition, "tabela VALES", "coluna RECARQ.HORA"...;
                     // for a transaction, the tables it reserves ("ESTFIC"), if any
    int linha = 0;
    // Index in eventos of the matching Fim. roda jumps to it, and its own ++i then steps past the
    // Fim, so a skipped block leaves nothing on the block stack.
    int fim = -1;    // a block's Fim
};

// numero comes from the NNNN prefix of nome. eventos stays empty until leScript reads the file,
// and listaScripts never reads it.
struct Script {
    QString nome;
    int numero = 0;
    QVector<Evento> eventos;
};

const QRegularExpression::PatternOption Sem = QRegularExpression::CaseInsensitiveOption;

// Never returns an empty string. Callers treat empty as success, so a failure with no text falls
// back to the connection's last error and then to a fixed message.
QString erroDe(const QString &texto, const QSqlDatabase &db)
{
    QString t = texto;
    if (t.trimmed().isEmpty())
        t = db.lastError().text();
    if (t.trimmed().isEmpty())
        t = QStringLiteral("Banco de dados não conectado");
    return t;
}

// An identifier as the catalogue keeps it: quoted ones as written, others in capitals.
QString nomeDe(const QString &s)
{
    // For example, "Mixed" in quotes becomes Mixed, and vales becomes VALES. A lone quote
    // character has size 1, so it is uppercased rather than stripped.
    if (s.size() > 1 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        return s.mid(1, s.size() - 2);
    return s.toUpper();
}

// Splits a script into its statements and blocks. Statements end with the terminator
// of the moment (";" or the one SET TERM gives, as isql reads them); a line
// "-- @quando-falta KIND NAME", "-- @transacao" or "-- @fim" between statements opens
// or closes a block.
QString leScript(const QString &arquivo, const QString &nome, QVector<Evento> &eventos)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("Não foi possível ler a atualização %1").arg(nome);
    // Splitting on '\n' and chopping a trailing '\r' below lets files with either line ending
    // parse the same way.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const auto falha = [&nome](int linha, const QString &texto) {
        return QStringLiteral("Atualização %1, linha %2: %3").arg(nome).arg(linha).arg(texto);
    };
    static const QRegularExpression Condicao(QStringLiteral("^--\\s*@quando-falta\\s+(tabela|coluna|gerador|gatilho|indice)\\s+(\\S+)$"), Sem);
    static const QRegularExpression Transacao(QStringLiteral("^--\\s*@transacao(?:\\s+reservando\\s+(\\w+))?$"), Sem);
    static const QRegularExpression SetTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), Sem);
    static const QRegularExpression Commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), Sem);

    QString terminador = QStringLiteral(";");
    QString corpo;
    int inicio = 0;
    bool emComentario = false, emTexto = false;
    QVector<int> abertos;
    for (int n = 0; n < linhas.size(); ++n) {
        QString resto = linhas[n];
        if (resto.endsWith(QLatin1Char('\r')))
            resto.chop(1);
        while (true) {
            if (corpo.isEmpty() && !emComentario && !emTexto) {
                const QString limpa = resto.trimmed();
                if (limpa.startsWith(QLatin1String("-- @")) || limpa.startsWith(QLatin1String("--@"))) {
                    if (const auto m = Condicao.match(limpa); m.hasMatch()) {
                        abertos << eventos.size();
                        // The kind is lowercased for existe; the name keeps its case so nomeDe can
                        // tell quoted names from unquoted ones.
                        eventos.append({Evento::Condicao, m.captured(1).toLower() + QLatin1Char(' ') + m.captured(2), n + 1});
                    } else if (const auto t = Transacao.match(limpa); t.hasMatch()) {
                        // Transactions may not nest, but conditions may nest inside each other and
                        // around a transaction.
                        for (int a : abertos)
                            if (eventos[a].tipo == Evento::Transacao)
                                return falha(n + 1, QStringLiteral("transação dentro de transação"));
                        abertos << eventos.size();
                        // The reserved table name is uppercased and is empty when there is no
                        // "reservando" clause; roda uses that emptiness to choose a plain
                        // transaction.
                        eventos.append({Evento::Transacao, t.captured(1).toUpper(), n + 1});
                    } else if (limpa.mid(limpa.indexOf(QLatin1Char('@'))) == QLatin1String("@fim")) {
                        if (abertos.isEmpty())
                            return falha(n + 1, QStringLiteral("@fim sem bloco aberto"));
                        eventos[abertos.takeLast()].fim = eventos.size();
                        eventos.append({Evento::Fim, QString(), n + 1});
                    } else {
                        return falha(n + 1, QStringLiteral("diretiva desconhecida"));
                    }
                    break;
                }
                // Blank lines and ordinary "--" comment lines between statements are dropped. Any
                // other line starts a statement whose first line is recorded in inicio.
                if (limpa.isEmpty() || limpa.startsWith(QLatin1String("--")))
                    break;
                inicio = n + 1;
            }
            // Looks for the terminator outside texts and comments.
            int i = 0, achado = -1;
            // The comment and string state carries across lines. A doubled quote inside a string
            // is an escaped quote, not the end of the string.
            while (i < resto.size()) {
                if (emComentario) {
                    const int e = resto.indexOf(QLatin1String("*/"), i);
                    if (e < 0) {
                        i = resto.size();
                        break;
                    }
                    emComentario = false;
                    i = e + 2;
                } else if (emTexto) {
                    const int e = resto.indexOf(QLatin1Char('\''), i);
                    if (e < 0) {
                        i = resto.size();
                        break;
                    }
                    if (e + 1 < resto.size() && resto[e + 1] == QLatin1Char('\'')) {
                        i = e + 2;
                        continue;
                    }
                    emTexto = false;
                    i = e + 1;
                } else if (resto.mid(i, 2) == QLatin1String("--")) {
                    break;
                } else if (resto.mid(i, 2) == QLatin1String("/*")) {
                    emComentario = true;
                    i += 2;
                } else if (resto[i] == QLatin1Char('\'')) {
                    emTexto = true;
                    ++i;
                } else if (resto.mid(i, terminador.size()) == terminador) {
                    achado = i;
                    break;
                } else {
                    ++i;
                }
            }
            if (achado < 0) {
                corpo += resto + QLatin1Char('\n');
                break;
            }
            // The statement is every pending line plus this line up to the terminator. The rest of
            // the line is scanned again, so several statements on one line each become an event.
            const QString sql = (corpo + resto.left(achado)).trimmed();
            corpo.clear();
            resto = resto.mid(achado + terminador.size());
            // SET TERM only switches the terminator and emits nothing. For example, "SET TERM ^ ;"
            // ends at ";" with text "SET TERM ^", so the terminator becomes "^" until "SET TERM ;
            // ^" restores it.
            if (const auto m = SetTerm.match(sql.simplified()); m.hasMatch())
                terminador = m.captured(1);
            else if (sql.isEmpty())
                return falha(n + 1, QStringLiteral("comando vazio"));
            else if (!Commit.match(sql.simplified()).hasMatch())
                eventos.append({Evento::Comando, sql, inicio});
            if (resto.trimmed().isEmpty())
                break;
        }
    }
    // At end of file, an unfinished statement, string or comment is an error, reported at the line
    // where the statement began.
    if (!corpo.trimmed().isEmpty() || emTexto || emComentario)
        return falha(inicio, QStringLiteral("comando sem terminador"));
    if (!abertos.isEmpty())
        return falha(eventos[abertos.last()].linha, QStringLiteral("bloco sem @fim"));
    // A script must leave the terminator back at ";", so SET TERM never leaks into the next
    // script.
    if (terminador != QLatin1String(";"))
        return falha(linhas.size(), QStringLiteral("termina sem SET TERM ;"));
    return {};
}

// The scripts of a folder in the order of their numbers, without their contents.
QString listaScripts(const QString &pasta, QVector<Script> &scripts)
{
    // Exactly four digits are required, so sorting by name also sorts by number. It also makes
    // duplicate numbers adjacent: 0003_a.sql followed by 0003_b.sql is caught at the check below.
    static const QRegularExpression Nome(QStringLiteral("^(\\d{4})_[^/]+\\.sql$"));
    const QStringList nomes = QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString &n : nomes) {
        const auto m = Nome.match(n);
        if (!m.hasMatch())
            return QStringLiteral("Atualização com nome fora do padrão NNNN_nome.sql: %1").arg(n);
        const int numero = m.captured(1).toInt();
        if (!scripts.isEmpty() && scripts.last().numero == numero)
            return QStringLiteral("Duas atualizações com o número %1: %2 e %3").arg(numero).arg(scripts.last().nome, n);
        // The name is stored as listed. AplicaAtualizacoes joins it to the folder path only when
        // the script is actually read.
        scripts.append({n, numero, {}});
    }
    return {};
}

// The catalogue's signature: changes whenever a table, column, index, trigger or
// generator of the database comes or goes (a table's format counts every change of
// its columns). One read-only statement, with the version row beside it.
const char *const ConsultaEstado =
    "SELECT FIRST 1 e.VERSAO, e.ASSINATURA, "
    "(SELECT COUNT(*) || '.' || COALESCE(SUM(MOD(HASH(TRIM(RDB$RELATION_NAME) || '.' || COALESCE(RDB$FORMAT, 0)), "
    "2147483647)), 0) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
    "(SELECT COUNT(*) || '.' || COALESCE(SUM(MOD(HASH(TRIM(i.RDB$INDEX_NAME) || '.' || TRIM(i.RDB$RELATION_NAME) || '.' "
    "|| COALESCE(i.RDB$INDEX_TYPE, 0) || '.' || COALESCE(i.RDB$UNIQUE_FLAG, 0) || '.' || TRIM(s.RDB$FIELD_NAME) || '.' "
    "|| s.RDB$FIELD_POSITION), 2147483647)), 0) FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s "
    "ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0), "
    "(SELECT COUNT(*) || '.' || COALESCE(SUM(MOD(HASH(TRIM(RDB$TRIGGER_NAME) || '.' || COALESCE(TRIM(RDB$RELATION_NAME), '')), "
    "2147483647)), 0) FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0), "
    "(SELECT COUNT(*) || '.' || COALESCE(SUM(MOD(HASH(TRIM(RDB$GENERATOR_NAME)), 2147483647)), 0) FROM RDB$GENERATORS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0) "
    "FROM RDB$DATABASE LEFT JOIN ESQUEMA e ON 1 = 1";

// temTabela is false while ESQUEMA does not exist. temLinha is false while it has no row. versao
// is then 0.
struct Estado {
    bool temTabela = false;
    bool temLinha = false;
    int versao = 0;
    QString assinatura;   // as recorded
    QString atual;        // of the catalogue now
};

// One instance serves every script of one database, so the index cache and the open reserved
// transaction carry from statement to statement.
class Aplicador {
public:
    Aplicador(QSqlDatabase db, const ProgressoAtualizacao &progresso) : m_db(db), m_progresso(progresso) {}

    QString estado(Estado &e)
    {
        Leitura q(m_db, QString::fromLatin1(ConsultaEstado));
        // The state query fails when ESQUEMA is missing. Checking existence separates that case,
        // which returns success with e left at its defaults, from a real error.
        if (!q.exec()) {
            const QString erro = q.erro();
            bool tem = true;
            if (const QString e2 = existe(QStringLiteral("tabela"), QStringLiteral("ESQUEMA"), tem); !e2.isEmpty())
                return e2;
            return tem ? erroDe(erro, m_db) : QString();   // a database before the version row
        }
        if (!q.next())
            return erroDe(q.erro(), m_db);
        e.temTabela = true;
        // The LEFT JOIN with FIRST 1 always yields one row. A null VERSAO therefore means the
        // table exists but has no row, and toInt then gives 0.
        e.temLinha = !q.value(0).isNull();
        e.versao = q.value(0).toInt();
        e.assinatura = q.value(1).toString().trimmed();
        QStringList partes;
        // Columns 2 to 5 are the "count.sum" texts for tables, indexes, triggers and generators.
        // They are joined with '|' and hashed with SHA-1 into a 40-character hex text compared
        // with the stored one.
        for (int i = 2; i < 6; ++i)
            partes << q.value(i).toString();
        e.atual = QString::fromLatin1(
            QCryptographicHash::hash(partes.join(QLatin1Char('|')).toUtf8(), QCryptographicHash::Sha1).toHex());
        return {};
    }

    QString gravaVersao(Estado &e, int versao)
    {
        QSqlQuery q(m_db);
        // UPDATE has no WHERE, so it changes every row. The first write inserts instead, and e is
        // updated so later calls in the same run update.
        if (e.temLinha) {
            q.prepare(QStringLiteral("UPDATE ESQUEMA SET VERSAO = ?"));
        } else {
            q.prepare(QStringLiteral("INSERT INTO ESQUEMA (VERSAO) VALUES (?)"));
        }
        q.addBindValue(versao);
        if (!q.exec())
            return erroDe(q.lastError().text(), m_db);
        e.temLinha = true;
        e.versao = versao;
        return {};
    }

    QString gravaAssinatura()
    {
        // The state is read again after every script has run, so the stored signature matches the
        // catalogue as the upgrade leaves it, not as it was found.
        Estado e;
        if (QString erro = estado(e); !erro.isEmpty())
            return erro;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("UPDATE ESQUEMA SET ASSINATURA = ?"));
        q.addBindValue(e.atual);
        if (!q.exec())
            return erroDe(q.lastError().text(), m_db);
        return {};
    }

    // Runs one script; its plain statements only when primeiraVez.
    QString roda(const Script &s, bool primeiraVez)
    {
        // Runs on every return, early or not. It rolls back a reserved transaction left open by an
        // error and drops pending fill statements so the next script starts clean.
        struct Desfaz {
            Aplicador &a;
            ~Desfaz()
            {
                if (a.m_reservada)
                    a.terminaReserva(false);
                a.m_refazer.clear();
            }
        } desfaz{*this};
        std::unique_ptr<::Transacao> t;
        // Stack of the blocks entered. A condition whose object exists is never pushed, because
        // its whole block is jumped over.
        QVector<Evento::Tipo> pilha;
        for (int i = 0; i < s.eventos.size(); ++i) {
            const Evento &e = s.eventos[i];
            QString erro;
            switch (e.tipo) {
            case Evento::Condicao: {
                // The condition text is "kind name", so it splits at the first space; for example,
                // "coluna RECARQ.HORA" gives coluna and RECARQ.HORA.
                const int espaco = e.texto.indexOf(QLatin1Char(' '));
                bool tem = false;
                erro = existe(e.texto.left(espaco), e.texto.mid(espaco + 1), tem);
                if (!erro.isEmpty())
                    return erro;
                if (tem)
                    i = e.fim;   // the block is skipped
                else
                    pilha << Evento::Condicao;
                break;
            }
            case Evento::Transacao:
                // A non-empty text names the table to reserve, and the block runs in a native
                // transaction. Otherwise a ::Transacao is opened on the connection.
                if (!e.texto.isEmpty()) {
                    if (m_progresso)
                        m_progresso(m_db.databaseName(), s.nome + QStringLiteral(" (%1 reservada a esta estação)").arg(e.texto));
                    erro = reserva(e.texto);
                    if (!erro.isEmpty())
                        return erro;
                } else {
                    t = std::make_unique<::Transacao>(m_db);
                    if (!t->ativa())
                        return t->erro();
                }
                pilha << Evento::Transacao;
                break;
            case Evento::Fim:
                // Closing a condition block needs nothing more. Closing a transaction commits
                // either the reserved transaction or t.
                if (pilha.takeLast() == Evento::Transacao) {
                    if (m_reservada) {
                        erro = terminaReserva(true);
                        // A station that compiled its statement before the trigger stood
                        // writes its row past it, whenever the statement runs: the fill
                        // runs once more, reserved again, once the writing transactions
                        // open before the commit have ended, and every new statement
                        // meets the trigger.
                        const QStringList refazer = std::exchange(m_refazer, {});
                        // The fill statements are re-run only after a successful first commit. The
                        // second pass reserves the same table again and commits on its own.
                        if (erro.isEmpty() && !refazer.isEmpty()) {
                            esperaEscritoresAnteriores();
                            erro = reserva(m_tabelaReservada);
                            for (int k = 0; erro.isEmpty() && k < refazer.size(); ++k)
                                erro = executa(refazer[k]);
                            if (erro.isEmpty())
                                erro = terminaReserva(true);
                        }
                        if (!erro.isEmpty())
                            return erro;
                    } else {
                        if (!t->commit())
                            return t->erro();
                        t.reset();
                    }
                }
                break;
            case Evento::Comando: {
                bool criacao = false, pula = false;
                erro = guarda(e.texto, criacao, pula);
                if (!erro.isEmpty())
                    return erro;
                // A statement is skipped when its object is already there. A plain statement also
                // runs only when its script is new, unless it sits inside a condition that held
                // and so guarded it.
                if (pula || (!criacao && !primeiraVez && !pilha.contains(Evento::Condicao)))
                    break;
                if (m_progresso)
                    m_progresso(m_db.databaseName(), s.nome);
                erro = executa(e.texto);
                if (!erro.isEmpty())
                    return erro;
                // Only fill statements are remembered for the second pass. Creations are not,
                // since they would fail or be skipped the second time.
                if (m_reservada && !criacao)
                    m_refazer << e.texto;
                // Any statement other than an index creation may add indexes, so the index cache
                // is re-read before the next index check.
                if (!m_ehIndice)
                    m_indicesLidos = false;   // a new table brings its keys' indexes
                break;
            }
            }
        }
        return {};
    }

private:
    QString executa(const QString &sql)
    {
        // Inside a reservation, the statement goes through the native API on the reserved handle
        // so it joins that transaction, using SQL dialect 3.
        if (m_reservada) {
            ISC_STATUS_ARRAY status{};
            isc_db_handle db = handle();
            const QByteArray texto = sql.toUtf8();
            if (isc_dsql_execute_immediate(status, &db, &m_reservada, 0, texto.constData(), SQL_DIALECT_V6, nullptr))
                return TextoDoStatus(status);
            return {};
        }
        QSqlQuery q(m_db);
        if (!q.exec(sql))
            return erroDe(q.lastError().text(), m_db);
        return {};
    }

    // Whether the catalogue holds the object (kind: tabela, coluna TABLE.COLUMN, gerador,
    // gatilho, indice).
    QString existe(const QString &tipo, const QString &nome, bool &tem)
    {
        QString sql;
        QStringList valores{nomeDe(nome)};
        if (tipo == QLatin1String("tabela")) {
            sql = QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?");
        } else if (tipo == QLatin1String("gerador")) {
            sql = QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?");
        } else if (tipo == QLatin1String("gatilho")) {
            sql = QStringLiteral("SELECT 1 FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = ?");
        } else if (tipo == QLatin1String("indice")) {
            sql = QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = ?");
        } else {
            // The column name is TABLE.COLUMN split at the first dot; for example, RECARQ.HORA
            // checks table RECARQ, column HORA.
            const int ponto = nome.indexOf(QLatin1Char('.'));
            sql = QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = ?");
            valores = {nomeDe(nome.left(ponto)), nomeDe(nome.mid(ponto + 1))};
        }
        Leitura q(m_db, sql);
        for (const QString &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            return erroDe(q.erro(), m_db);
        tem = q.next();
        return {};
    }

    // Statements that add something are run only where it is missing (criacao, pula).
    QString guarda(const QString &sql, bool &criacao, bool &pula)
    {
        static const QRegularExpression Coluna(
            QStringLiteral("^ALTER TABLE (\\S+) ADD (?!CONSTRAINT |PRIMARY |UNIQUE |FOREIGN |CHECK )(\\S+) "), Sem);
        static const QRegularExpression Largura(
            QStringLiteral("^ALTER TABLE (\\S+) ALTER (?:COLUMN )?(\\S+) TYPE (?:VARCHAR|CHAR) ?\\((\\d+)\\)"), Sem);
        static const QRegularExpression Criacao(QStringLiteral("^CREATE (TABLE|GENERATOR|SEQUENCE|TRIGGER) ([^\\s(]+)"), Sem);
        static const QRegularExpression Indice(QStringLiteral(
            "^CREATE (UNIQUE )?(?:(ASC|ASCENDING|DESC|DESCENDING) )?INDEX (\\S+) ON ([^\\s(]+) ?\\(([^)]*)\\)"), Sem);
        const QString s = sql.simplified();
        criacao = true;
        m_ehIndice = false;
        if (const auto m = Coluna.match(s); m.hasMatch())
            return existe(QStringLiteral("coluna"), m.captured(1) + QLatin1Char('.') + m.captured(2), pula);
        if (const auto m = Largura.match(s); m.hasMatch())
            return larguraBasta(nomeDe(m.captured(1)), nomeDe(m.captured(2)), m.captured(3).toInt(), pula);
        if (const auto m = Criacao.match(s); m.hasMatch()) {
            const QString tipo = m.captured(1).toUpper();
            // SEQUENCE and GENERATOR both map to gerador. The captured name stops at whitespace or
            // "(".
            return existe(tipo == QLatin1String("TABLE")     ? QStringLiteral("tabela")
                          : tipo == QLatin1String("TRIGGER") ? QStringLiteral("gatilho")
                                                             : QStringLiteral("gerador"),
                          m.captured(2), pula);
        }
        if (const auto m = Indice.match(s); m.hasMatch()) {
            QStringList colunas;
            for (const QString &c : m.captured(5).split(QLatin1Char(',')))
                colunas << nomeDe(c.trimmed());
            const bool desc = m.captured(2).toUpper().startsWith(QLatin1String("DESC"));
            // The index name plays no part. "CREATE DESC INDEX X ON T (A, B)" gives key "T|1|A,B",
            // so an index under another name on the same columns and direction counts as present.
            const QString chave = nomeDe(m.captured(4)) + QLatin1Char('|') + QString::number(desc) + QLatin1Char('|')
                                  + colunas.join(QLatin1Char(','));
            const bool unico = !m.captured(1).isEmpty();
            m_ehIndice = true;
            if (QString erro = leIndices(); !erro.isEmpty())
                return erro;
            const auto achado = m_indices.constFind(chave);
            // A unique index is still created where only a plain one with the same key exists; any
            // other existing match skips it.
            pula = achado != m_indices.constEnd() && (!unico || *achado);
            if (!pula)
                m_indices[chave] = unico;
            return {};
        }
        criacao = false;
        pula = false;
        return {};
    }

    // Whether the column is missing or already as wide.
    QString larguraBasta(const QString &tabela, const QString &coluna, int largura, bool &basta)
    {
        Leitura q(m_db, QStringLiteral("SELECT f.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS r "
                                       "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                       "WHERE r.RDB$RELATION_NAME = ? AND r.RDB$FIELD_NAME = ?"));
        q.addBindValue(tabela);
        q.addBindValue(coluna);
        if (!q.exec())
            return erroDe(q.erro(), m_db);
        // Skipped when no row comes back, meaning the column is missing. A null length reads as 0
        // and so never suffices.
        basta = !q.next() || q.value(0).toInt() >= largura;
        return {};
    }

    // Every index present, as "TABLE|descending|COL,COL" with whether one such is unique.
    QString leIndices()
    {
        // The cache is reused until roda clears m_indicesLidos after a statement that was not an
        // index creation.
        if (m_indicesLidos)
            return {};
        Leitura q(m_db, QStringLiteral(
                            "SELECT i.RDB$RELATION_NAME, i.RDB$INDEX_NAME, i.RDB$INDEX_TYPE, i.RDB$UNIQUE_FLAG, s.RDB$FIELD_NAME "
                            "FROM RDB$INDICES i JOIN RDB$INDEX_SEGMENTS s ON s.RDB$INDEX_NAME = i.RDB$INDEX_NAME "
                            "ORDER BY i.RDB$INDEX_NAME, s.RDB$FIELD_POSITION"));
        if (!q.exec())
            return erroDe(q.erro(), m_db);
        QHash<QString, QPair<QString, bool>> porNome;
        while (q.next()) {
            // Rows come ordered by index name and then segment position. The first row of an index
            // builds "TABLE|desc|COL", and each later row appends ",COL"; an index type of 1
            // counts as descending.
            auto &[k, unico] = porNome[q.value(1).toString().trimmed()];
            if (k.isEmpty()) {
                k = q.value(0).toString().trimmed() + QLatin1Char('|') + QString::number(q.value(2).toInt() == 1)
                    + QLatin1Char('|') + q.value(4).toString().trimmed();
                unico = q.value(3).toInt() == 1;
            } else {
                k += QLatin1Char(',') + q.value(4).toString().trimmed();
            }
        }
        m_indices.clear();
        for (const auto &[k, unico] : std::as_const(porNome))
            m_indices[k] = m_indices.value(k) || unico;
        m_indicesLidos = true;
        return {};
    }

    QSqlDatabase m_db;
    ProgressoAtualizacao m_progresso;
    isc_tr_handle m_reservada = 0;   // the open transaction of a block that reserves a table
    QString m_tabelaReservada;
    QStringList m_refazer;           // its statements that fill rather than create

    // Reads the native attachment handle out of the driver's QVariant, but only when its size
    // matches isc_db_handle. Gives 0 when the connection is closed or the value does not fit.
    unsigned handle() const
    {
        const QVariant h = m_db.isOpen() ? m_db.driver()->handle() : QVariant();
        return h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_db_handle))
                   ? *static_cast<const isc_db_handle *>(h.constData())
                   : 0;
    }

    // A block that fills what a trigger keeps from then on: the table the trigger
    // watches is reserved for protected write from the block's first moment, so no
    // other station writes a row that neither the fill nor the trigger sees; their
    // writes wait for the commit. The block reads what is committed when each of its
    // statements runs, not a snapshot of its start: a write the reservation waited
    // for commits after that start.
    QString reserva(const QString &tabela)
    {
        // The table name is kept so the second fill pass in roda can reserve the same table again.
        m_tabelaReservada = tabela;
        isc_db_handle db = handle();
        if (!db)
            return erroDe(QString(), m_db);
        QByteArray tpb;
        tpb += char(isc_tpb_version3);
        tpb += char(isc_tpb_write);
        tpb += char(isc_tpb_read_committed);
        tpb += char(isc_tpb_rec_version);
        tpb += char(isc_tpb_wait);
        tpb += char(isc_tpb_lock_write);
        // The table name is written with a one-byte length prefix as the lock_write parameter,
        // followed by isc_tpb_protected for that table.
        tpb += char(tabela.size());
        tpb += tabela.toLatin1();
        tpb += char(isc_tpb_protected);
        ISC_STATUS_ARRAY status{};
        if (isc_start_transaction(status, &m_reservada, 1, &db, short(tpb.size()), tpb.data())) {
            // The handle is cleared on failure, so Desfaz does not try to roll back a transaction
            // that never started.
            m_reservada = 0;
            return TextoDoStatus(status);
        }
        return {};
    }

    // Waits, for a while at most, until no other attachment has a read-write transaction
    // open that started before now. Where this user cannot see the other attachments,
    // nothing is waited for.
    void esperaEscritoresAnteriores()
    {
        Leitura agora(m_db, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
        if (!agora.exec() || !agora.next())
            return;
        // The current transaction number marks "now". Only other attachments' read-write
        // transactions with lower numbers are waited for.
        const qint64 marco = agora.value(0).toLongLong();
        QDeadlineTimer limite(EsperaEscritores);
        while (!limite.hasExpired()) {
            Leitura q(m_db, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$READ_ONLY = 0 "
                                           "AND MON$TRANSACTION_ID < ? "
                                           "AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
            q.addBindValue(marco);
            // Returns at once when the count query fails or counts none. Otherwise it polls every
            // 10 ms until the limit expires.
            if (!q.exec() || !q.next() || q.value(0).toInt() == 0)
                return;
            QThread::msleep(10);
        }
    }
    // Milliseconds, so the wait lasts 30 seconds at most.
    static constexpr int EsperaEscritores = 30000;

    QString terminaReserva(bool grava)
    {
        ISC_STATUS_ARRAY status{};
        // A successful commit clears the handle and returns success. After a failed commit, the
        // transaction is rolled back and the commit's error text is returned.
        if (grava && !isc_commit_transaction(status, &m_reservada)) {
            m_reservada = 0;
            return {};
        }
        const QString erro = grava ? TextoDoStatus(status) : QString();
        ISC_STATUS_ARRAY s2{};
        // Errors from the rollback are ignored, and the handle is always zeroed, so m_reservada is
        // 0 after every call.
        if (m_reservada)
            isc_rollback_transaction(s2, &m_reservada);
        m_reservada = 0;
        return erro;
    }

    QHash<QString, bool> m_indices;   // key -> one of them is unique
    bool m_indicesLidos = false;   // read again after any statement but an index
    bool m_ehIndice = false;       // the statement last guarded creates an index
};

// The index statements of a base layout, unique ones as plain indexes.
QString indicesDaBase(const QString &arquivo, Script &s)
{
    QVector<Evento> eventos;
    s.nome = QFileInfo(arquivo).fileName();
    if (QString erro = leScript(arquivo, s.nome, eventos); !erro.isEmpty())
        return erro;
    static const QRegularExpression Indice(QStringLiteral("^CREATE (UNIQUE )?((?:ASC|ASCENDING|DESC|DESCENDING) )?INDEX "), Sem);
    for (const Evento &e : std::as_const(eventos)) {
        if (e.tipo != Evento::Comando)
            continue;
        const QString t = e.texto.simplified();
        const auto m = Indice.match(t);
        if (!m.hasMatch())
            continue;
        // The result holds no blocks, and guarda marks index creations as criacao. These
        // statements therefore still run when roda is given primeiraVez false.
        s.eventos.append({Evento::Comando, QStringLiteral("CREATE ") + m.captured(2) + QStringLiteral("INDEX ")
                                               + t.mid(m.capturedLength()), e.linha});
    }
    return {};
}

}

QString AplicaAtualizacoes(QSqlDatabase db, const QString &pasta, const QString &baseIndices,
                           const ProgressoAtualizacao &progresso)
{
    QVector<Script> scripts;
    if (QString erro = listaScripts(pasta, scripts); !erro.isEmpty())
        return erro;
    Aplicador a(db, progresso);
    Estado e;
    if (QString erro = a.estado(e); !erro.isEmpty())
        return erro;
    // With an empty folder, ultima is 0, so a database with a matching signature returns after one
    // read.
    const int ultima = scripts.isEmpty() ? 0 : scripts.last().numero;
    // An empty stored signature, such as on the first run after ESQUEMA gains its column, never
    // matches, so every script is walked.
    const bool catalogoIgual = e.temTabela && !e.assinatura.isEmpty() && e.assinatura == e.atual;
    if (catalogoIgual && e.versao >= ultima)
        return {};
    for (Script &s : scripts) {
        // A catalogue changed since the last run has every script walked again.
        if (catalogoIgual && s.numero <= e.versao)
            continue;
        if (QString erro = leScript(pasta + QLatin1Char('/') + s.nome, s.nome, s.eventos); !erro.isEmpty())
            return erro;
        // For example, with versao 5 and scripts 1 to 7 after a catalogue change, scripts 1 to 5
        // run only their guarded parts. Scripts 6 and 7 run in full, and the version is written
        // after each one, so a later failure keeps that progress.
        const bool nova = s.numero > e.versao;
        if (QString erro = a.roda(s, nova); !erro.isEmpty())
            return erro;
        if (nova)
            if (QString erro = a.gravaVersao(e, s.numero); !erro.isEmpty())
                return erro;
    }
    if (!baseIndices.isEmpty()) {
        Script base;
        if (QString erro = indicesDaBase(baseIndices, base); !erro.isEmpty())
            return erro;
        if (QString erro = a.roda(base, false); !erro.isEmpty())
            return erro;
    }
    // A database where no script was new still gets its row with version 0, so that
    // gravaAssinatura's UPDATE has a row to change.
    if (!e.temLinha)
        if (QString erro = a.gravaVersao(e, 0); !erro.isEmpty())
            return erro;
    return a.gravaAssinatura();
}

// The databases are upgraded in order: local, then main with its base-layout indexes, then cheques
// only when that connection is valid. The first error stops the sequence and is returned.
QString AtualizaEsquema(QSqlDatabase conecta, QSqlDatabase conLocal, QSqlDatabase comCheque,
                        const ProgressoAtualizacao &progresso)
{
    QString erro = AplicaAtualizacoes(conLocal, QStringLiteral(":/esquema/local"), QString(), progresso);
    if (erro.isEmpty())
        erro = AplicaAtualizacoes(conecta, QStringLiteral(":/esquema/principal"), QStringLiteral(":/esquema/base/principal.sql"),
                                  progresso);
    if (erro.isEmpty() && comCheque.isValid())
        erro = AplicaAtualizacoes(comCheque, QStringLiteral(":/esquema/cheques"), QString(), progresso);
    return erro;
}
