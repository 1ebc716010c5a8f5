// The dataset's source and life: what it reads, opening it on a table or a statement,
// its state, and the writes (Insert, Edit, Post, Delete, ExecSQL).
#include "core/DataSetInterno.h"
#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Transacao.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

using namespace DataSetInterno;

namespace {

// A negative scale on the integer codes marks a value with decimals, so it is read as Float. For
// example, code 8 with scale -2 gives Float, and with scale 0 gives Integer. Codes not listed
// become String.
TFieldType tipoFirebird(int tipo, int subtipo, int escala)
{
    switch (tipo) {
    case 7: case 8: return escala < 0 ? TFieldType::Float : TFieldType::Integer;
    case 16: return escala < 0 ? TFieldType::Float : TFieldType::LargeInt;
    case 10: case 11: case 27: return TFieldType::Float;
    case 12: return TFieldType::Date;
    case 13: return TFieldType::Time;
    case 35: return TFieldType::DateTime;
    case 261: return subtipo == 1 ? TFieldType::Blob : TFieldType::Blob;
    default: return TFieldType::String;
    }
}

// Types of result columns found in a statement's record; anything not listed here, text included,
// is treated as String.
TFieldType tipoQt(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Int: case QMetaType::Short: case QMetaType::UInt: return TFieldType::Integer;
    case QMetaType::LongLong: case QMetaType::ULongLong: return TFieldType::LargeInt;
    case QMetaType::Double: case QMetaType::Float: return TFieldType::Float;
    case QMetaType::QDate: return TFieldType::Date;
    case QMetaType::QDateTime: return TFieldType::DateTime;
    case QMetaType::QTime: return TFieldType::Time;
    case QMetaType::QByteArray: return TFieldType::Blob;
    default: return TFieldType::String;
    }
}

// Columns and unique keys of one table on one attachment, read once.
struct InfoTabela {
    // In catalogue field order, as read by leTabela.
    QVector<Coluna> colunas;
    // One list per active unique index, with its columns in segment order.
    QList<QStringList> unicas;
    QSet<QString> indexadas;       // columns that lead some index
};

// Shared by every dataset for the life of the program. Keys carry the connection name and driver
// handle, so an attachment with another handle reads the catalogue again.
QHash<QString, InfoTabela> &cacheTabelas()
{
    static QHash<QString, InfoTabela> c;
    return c;
}

QString idConexao(const QSqlDatabase &db)
{
    // Empty for a closed or invalid connection; otherwise the name, '#', then the driver handle's
    // text. Active compares this with the id saved at opening.
    if (!db.isValid() || !db.isOpen() || !db.driver()) return QString();
    return db.connectionName() + QLatin1Char('#') + db.driver()->handle().toString();
}

// id is idConexao(db), compared without building it: asked at every look at a dataset.
bool ehConexao(const QSqlDatabase &db, const QString &id)
{
    // A closed connection matches only the empty id, which is the id idConexao gives it.
    if (!db.isValid() || !db.isOpen() || !db.driver()) return id.isEmpty();
    const QString nome = db.connectionName();
    // The text must be the name followed at once by '#'. A shorter id, or one with another
    // character there, fails before the handle is turned into text.
    if (id.size() <= nome.size() || id.at(nome.size()) != QLatin1Char('#') || !QStringView(id).startsWith(nome))
        return false;
    return QStringView(id).mid(nome.size() + 1) == db.driver()->handle().toString();
}

const QRegularExpression &reIdent()
{
    // Only a letter or underscore, then letters, digits, '_' or '$'. A table name that passes is
    // later placed as written into statements.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re;
}

} // namespace

// ---------------------------------------------------------------------------- TDataSet

TDataSet::TDataSet(const QString &nome, QObject *parent) : QObject(parent), d(std::make_unique<Privado>())
{
    setObjectName(nome);
    // The placeholder field belongs to no dataset.
    d->nulo.m_ds = nullptr;
}

TDataSet::~TDataSet()
{
    // The dataset owns its field objects.
    qDeleteAll(m_campos);
}

void TDataSet::SetConnection(const QSqlDatabase &db)
{
    // Rows read on the old connection are dropped before the switch; the next Open reads on the
    // new one.
    Close();
    m_db = db;
}

void TDataSet::SetTableName(const QString &tabela)
{
    Close();
    m_tabela = tabela;
    m_sql.clear();
    d->modo = Privado::Tabela;
}

void TDataSet::SetSQL(const QString &sql, const QVariantList &parametros)
{
    Close();
    m_sql = sql;
    m_parametros = parametros;
    // A memory dataset keeps its mode; only a database dataset turns into a statement one.
    if (d->modo != Privado::Memoria) d->modo = Privado::Comando;
}

void TDataSet::SetUpdateTable(const QString &tabela)
{
    Close();
    m_tabelaGravacao = tabela;
}

// Does not close the dataset; Insert reads these values each time it draws an ID.
void TDataSet::SetGenerator(const QString &gerador, TDataSet *geraId, const QString &fonte)
{
    m_gerador = gerador;
    m_geraId = geraId;
    m_fonteGerador = fonte;
}

// ---------------------------------------------------------------------------- state

bool TDataSet::Active() const
{
    // Active may reopen the dataset, so it needs a mutable this despite being const.
    auto *eu = const_cast<TDataSet *>(this);
    if (d->estado != dsInactive) {
        // Memory datasets do not depend on the connection. Others stay active only while the
        // connection has the same name and handle recorded by abre.
        if (d->modo == Privado::Memoria || ehConexao(m_db, d->conexao)) return true;
        // The connection was closed (or opened again) under us.
        eu->guardaParaReabrir();
    }
    // Opened again on the new attachment as soon as there is one; while there is none,
    // a read, move or write tries to open the connection (pronto).
    if (!d->reabrir || !m_db.isValid() || !m_db.isOpen()) return false;
    // reabre reopens the dataset and puts back the row and edit that guardaParaReabrir saved.
    return eu->reabre();
}

TDataSetState TDataSet::State() const
{
    if (Active()) return d->estado;
    // While waiting to reopen, it reports the state held before the loss, so an edit still shows
    // dsEdit.
    return d->reabrir ? d->volta.estado : dsInactive;
}

void TDataSet::guardaParaReabrir()
{
    Privado::Volta v;
    v.estado = d->estado;
    // A pending dataset has no loaded row, so none is kept; the edit buffers are kept in either
    // case.
    if (!d->pendente && d->atual >= 0 && d->atual < d->linhas.size()) {
        v.linha = d->linhas[d->atual];
        v.bof = d->bof;
        v.eof = d->eof;
    }
    if (d->estado == dsInsert || d->estado == dsEdit) {
        v.buffer = d->buffer;
        v.original = d->original;
        v.mudou = d->mudou;
        v.modificado = m_modificado;
    }
    // limpa empties everything, so the saved copy is set afterwards.
    limpa();
    d->volta = v;
    d->reabrir = true;
    emit StateChanged();
}

bool TDataSet::reabre()
{
    const Privado::Volta v = d->volta;
    // Cleared before Open, so the Active call inside abre cannot come back into reabre.
    d->reabrir = false;
    if (!Open()) {
        // Open keeps it waiting when the connection went again; what it held stays.
        if (d->reabrir && d->volta.estado == dsInactive) d->volta = v;
        return false;
    }
    d->volta = {};
    // Buffer width as Insert builds it; memory datasets carry one slot beyond their columns.
    const int n = int(d->colunas.size()) + (d->modo == Privado::Memoria ? 1 : 0);
    // The saved row is used only if the column count is still the same.
    if (v.linha.size() == d->colunas.size()) {
        // For whole reads the row is found by its ID alone when there is one, otherwise by every
        // column. With ID 42 saved, the row with ID 42 is chosen even if its other values changed.
        if (d->inteiro) {
            for (int i = 0; i < d->linhas.size(); ++i) {
                bool igual = true;
                for (int c = 0; igual && c < d->colunas.size(); ++c)
                    if (d->colId < 0 || c == d->colId)
                        igual = compara(d->linhas[i].at(c), v.linha.at(c), d->colunas[c].tipo) == 0;
                if (igual) {
                    d->atual = i;
                    d->bof = v.bof;
                    d->eof = v.eof;
                    break;
                }
            }
        } else if (posiciona(chaveDe(v.linha))) {
            // the same row still there: the same ends of the rows
            bool mesma = true;
            for (int c : d->colsChave)
                mesma = mesma && d->atual >= 0 && compara(d->linhas[d->atual].at(c), v.linha.at(c), d->colunas[c].tipo) == 0;
            if (mesma) {
                d->bof = v.bof;
                d->eof = v.eof;
            }
        }
    }
    // An edit is restored only if its width still fits; otherwise the dataset stays in browse.
    if ((v.estado == dsInsert || v.estado == dsEdit) && v.buffer.size() == n) {
        d->buffer = v.buffer;
        d->original = v.original;
        d->mudou = v.mudou;
        d->estado = v.estado;
        m_modificado = v.modificado;
    }
    emit StateChanged();
    emit AfterScroll();
    return true;
}

bool TDataSet::pronto()
{
    // Every read, move or write starts here, with an empty error.
    m_erro.clear();
    if (Active()) return true;
    // Waiting on a closed connection: reopen the connection first, then let Active reopen the
    // dataset.
    if (d->reabrir && !(m_db.isValid() && m_db.isOpen()) && !abreSePerdida()) return false;
    if (Active()) return true;
    // TabelaFechada is reported only when no earlier step left its own reason.
    return m_erro.isEmpty() ? falha(TabelaFechada) : false;
}

const TDataSet::Linha *TDataSet::linhaGuardada() const
{
    // While waiting, values can still be read from the saved edit buffer or saved row. Outside
    // that wait, or without a saved row, it returns null.
    if (!d->reabrir) return nullptr;
    if (d->volta.estado == dsInsert || d->volta.estado == dsEdit) return &d->volta.buffer;
    return d->volta.linha.isEmpty() ? nullptr : &d->volta.linha;
}

void TDataSet::limpa()
{
    d->estado = dsInactive;
    d->linhas.clear();
    d->todas.clear();
    d->buffer.clear();
    d->original.clear();
    d->atual = -1;
    d->pendente = false;
    d->bof = d->eof = true;
    d->inicio = d->fim = false;
    d->contagem = -1;
    m_modificado = false;
    // Any clearing changes versao.
    ++d->versao;
}

void TDataSet::Close()
{
    // A dataset closed on purpose is not reopened later by Active.
    d->reabrir = false;
    d->volta = {};
    // Signals only when it was active.
    if (d->estado == dsInactive) return;
    limpa();
    emit StateChanged();
    emit DataChanged();
}

bool TDataSet::falha(const QString &texto) const
{
    m_erro = texto;
    return false;
}

bool TDataSet::falha(const QSqlQuery &q) const
{
    // An empty driver text becomes a generic message. NotaFalha notes the failure so a dropped
    // connection is reopened before the next statement.
    m_erro = q.lastError().text();
    if (m_erro.trimmed().isEmpty()) m_erro = QStringLiteral("Erro no banco de dados");
    NotaFalha(m_db, m_erro);
    return false;
}

bool TDataSet::abreSePerdida() const
{
    // No reopening is tried inside an open transaction, because that transaction went with the
    // connection.
    const QString e = Transacao::Aberta(m_db) ? QString() : ReabreSePerdida(m_db);
    if (!e.isEmpty()) return falha(e);
    if (!m_db.isValid() || !m_db.isOpen()) return falha(QStringLiteral("Conexão com o banco de dados perdida"));
    return true;
}

// ---------------------------------------------------------------------------- opening

// Columns and unique keys of a table, from the catalogue (once per attachment).
bool TDataSet::leTabela(const QString &tabela, QVector<Coluna> &colunas, QList<QStringList> &unicas,
                        QSet<QString> &indexadas)
{
    // Checked before the name is used at all.
    if (!reIdent().match(tabela).hasMatch()) return falha(QStringLiteral("Tabela inválida: %1").arg(tabela));
    const QString chave = idConexao(m_db) + QLatin1Char('|') + tabela.toUpper();
    auto &cache = cacheTabelas();
    auto it = cache.constFind(chave);
    if (it == cache.cend()) {
        InfoTabela info;
        {
            Leitura q(m_db, QStringLiteral(
                "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH, "
                "F.RDB$FIELD_SCALE FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                "WHERE RF.RDB$RELATION_NAME = ? ORDER BY RF.RDB$FIELD_POSITION"));
            q.addBindValue(tabela.toUpper());
            if (!le(q, {}, m_erro)) return false;
            while (q.next())
                info.colunas.append({q.value(0).toString(), tipoFirebird(q.value(1).toInt(), q.value(2).toInt(), q.value(4).toInt()),
                                     q.value(3).toInt()});
        }
        // A name with no columns in the catalogue is reported as an unknown table.
        if (info.colunas.isEmpty())
            return falha(QStringLiteral("Table unknown\n%1").arg(tabela.toUpper()));
        {
            Leitura q(m_db, QStringLiteral(
                "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(S.RDB$FIELD_NAME), I.RDB$UNIQUE_FLAG, S.RDB$FIELD_POSITION "
                "FROM RDB$INDICES I JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                "WHERE I.RDB$RELATION_NAME = ? AND (I.RDB$INDEX_INACTIVE IS NULL OR I.RDB$INDEX_INACTIVE = 0) "
                "ORDER BY 1, S.RDB$FIELD_POSITION"));
            q.addBindValue(tabela.toUpper());
            if (!le(q, {}, m_erro)) return false;
            QString atual;
            while (q.next()) {
                // Only segment position 0 counts. An index on (A, B) marks A but not B.
                if (q.value(3).toInt() == 0) info.indexadas.insert(q.value(1).toString().toUpper());
                // Only unique indexes go into unicas. Rows come sorted by index name, so a new
                // name starts a new list.
                if (q.value(2).toInt() != 1) continue;
                if (q.value(0).toString() != atual) {
                    atual = q.value(0).toString();
                    info.unicas.append(QStringList());
                }
                info.unicas.last().append(q.value(1).toString());
            }
        }
        // Stored only after both reads succeed; a failure leaves no entry, and the next open reads
        // again.
        it = cache.insert(chave, info);
    }
    colunas = it->colunas;
    unicas = it->unicas;
    indexadas = it->indexadas;
    return true;
}

// "select * from X": read as the table itself.
static QString tabelaTrivial(const QString &sql)
{
    // Only the bare form, with an optional ';', matches. "SELECT * FROM CLIENTE;" gives CLIENTE; a
    // where, order or alias gives empty.
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_$]*)\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString TDataSet::fonte() const
{
    if (!d->tabelaFonte.isEmpty()) return d->tabelaFonte;
    // A statement is read as a derived table named T; its own parameters go with it
    // (parametrosFonte).
    return QStringLiteral("(") + m_sql + QStringLiteral(") T");
}

QVariantList TDataSet::parametrosFonte() const
{
    return d->tabelaFonte.isEmpty() ? m_parametros : QVariantList();
}

// The key columns: the order, then ID unless a unique key already covers the order.
void TDataSet::montaChave()
{
    d->chave.clear();
    d->colsChave.clear();
    QStringList ordem;
    // Order names with no matching column are dropped.
    for (const QString &c : m_ordem) {
        const int i = coluna(c);
        if (i >= 0) ordem << d->colunas[i].nome;
    }
    bool unica = false;
    for (const QStringList &u : d->unicas) {
        if (!ordem.isEmpty() && u.size() == ordem.size()) {
            QStringList a = u, b = ordem;
            a.sort();
            b.sort();
            // Compared without regard to order, so an order (B, A) matches a unique key (A, B).
            if (a == b) unica = true;
        }
    }
    d->chave = ordem;
    // With an order on NOME that is not unique and an ID column, the key is NOME, ID, so every row
    // has its own place.
    if (!unica && d->colId >= 0 && !ordem.contains(d->colunas[d->colId].nome))
        d->chave << d->colunas[d->colId].nome;
    for (const QString &c : d->chave) d->colsChave << coluna(c);
}

bool TDataSet::Open()
{
    const bool ok = abre();
    // Opened at the next use once the server is back, as one that was open.
    if (!ok && d->modo != Privado::Memoria && ConexaoPerdida(m_erro)) d->reabrir = true;
    return ok;
}

bool TDataSet::abre()
{
    m_erro.clear();
    // Active may itself reopen the dataset after a lost connection.
    if (Active()) return true;
    limpa();
    if (d->modo == Privado::Memoria) return CreateDataSet();
    if (!abreSePerdida()) return false;

    d->tabelaFonte.clear();
    d->tabelaEscrita = m_tabelaGravacao;
    d->unicas.clear();
    d->indexadas.clear();
    QString tabela = m_tabela;
    if (d->modo == Privado::Comando) {
        // A bare "select * from X" is read as table X, and writes go to X unless SetUpdateTable
        // named another table.
        tabela = tabelaTrivial(m_sql);
        if (d->tabelaEscrita.isEmpty()) d->tabelaEscrita = tabela;
    } else {
        // In table mode, writes always go to the table itself.
        d->tabelaEscrita = m_tabela;
    }

    if (!tabela.isEmpty()) {
        if (!leTabela(tabela, d->colunas, d->unicas, d->indexadas)) return false;
        d->tabelaFonte = tabela;
    } else {
        // A statement of its own read whole: one run gives columns and rows.
        if (m_ordem.isEmpty() && (!m_filtrado || m_filtro.IsEmpty())) {
            if (!ExecSQL()) return false;
            // A statement that writes leaves the dataset inactive, so opening it is refused.
            if (!Active()) return falha(QStringLiteral("%1: o comando não devolve registros").arg(objectName()));
            return true;
        }
        // Otherwise its columns come from an empty run.
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
        // FIRST 0 gives the columns without fetching any row.
        if (!q.prepare(QStringLiteral("SELECT FIRST 0 * FROM (") + m_sql + QStringLiteral(") T"))) return falha(q);
        for (const QVariant &v : m_parametros) q.addBindValue(v);
        if (!q.exec()) return falha(q);
        const QSqlRecord r = q.record();
        d->colunas.clear();
        for (int i = 0; i < r.count(); ++i) {
            const QSqlField f = r.field(i);
            const TFieldType t = tipoQt(f.metaType());
            d->colunas.append({f.name(), t, t == TFieldType::String ? f.length() / 4 : 0});
        }
        if (!d->tabelaEscrita.isEmpty()) {
            QVector<Coluna> cols;
            QList<QStringList> u;
            QSet<QString> ix;
            // Text widths are taken from the update table's columns of the same name, compared
            // without regard to case.
            if (leTabela(d->tabelaEscrita, cols, u, ix)) {
                for (Coluna &c : d->colunas)
                    for (const Coluna &t : cols)
                        if (t.nome.compare(c.nome, Qt::CaseInsensitive) == 0 && c.tipo == TFieldType::String) c.tamanho = t.tamanho;
            }
            // A failure to read the update table does not stop the opening.
            m_erro.clear();
        }
    }
    montaCampos();
    montaChave();
    // Paged when each row has a unique place; statements only with an order of ours.
    d->inteiro = d->colId < 0 || (d->tabelaFonte.isEmpty() && m_ordem.isEmpty());
    Trecho filtro;
    // Built before the state becomes dsBrowse, so a bad filter leaves the dataset inactive.
    if (!filtroSql(filtro)) return false;
    // The id that Active compares to detect a closed or replaced connection.
    d->conexao = idConexao(m_db);
    d->estado = dsBrowse;
    ++d->versao;
    if (d->inteiro) {
        if (!leTudo()) {
            limpa();
            return false;
        }
    } else {
        // No rows yet: they are fetched when first needed.
        d->pendente = true;
    }
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
    return true;
}

bool TDataSet::executa(QSqlQuery &q, const QString &sql, const QVariantList &valores) const
{
    q.setForwardOnly(true);
    // Values bind in order to the '?' marks; a failure records the database's text.
    if (!q.prepare(sql)) return falha(q);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) return falha(q);
    return true;
}

Linha TDataSet::leLinha(const QSqlQuery &q) const
{
    Linha l(d->colunas.size());
    // Each value is normalised to its column's type.
    for (int i = 0; i < l.size(); ++i) l[i] = normaliza(q.value(i), d->colunas[i].tipo);
    return l;
}

// ---------------------------------------------------------------------------- changes

bool TDataSet::Insert()
{
    if (!checaNavegacao()) return false;
    garante();
    // A whole-read dataset with no ID and no update table cannot be written.
    if (d->modo != Privado::Memoria && d->inteiro && d->colId < 0 && d->tabelaEscrita.isEmpty())
        return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
    const int n = int(d->colunas.size()) + (d->modo == Privado::Memoria ? 1 : 0);
    d->buffer = Linha(n);
    d->original = Linha(n);
    d->mudou = QVector<bool>(n, false);
    // An ID is drawn only when the set has a generator and an ID column. For example: SELECT
    // GEN_ID(G,1) AS teste FROM the source.
    if (!m_gerador.isEmpty() && d->colId >= 0) {
        // The new row's ID, drawn now from its table's generator.
        qint64 id = 0;
        const QString sql = QStringLiteral("SELECT GEN_ID(") + m_gerador + QStringLiteral(",1) AS teste FROM ") + m_fonteGerador;
        if (m_geraId) {
            m_geraId->Close();
            m_geraId->SetSQL(sql);
            // An empty result counts as a failure, with the helper's error or this method's own
            // text.
            if (!m_geraId->Open() || m_geraId->IsEmpty()) {
                m_erro = m_geraId->LastError();
                if (m_erro.isEmpty()) m_erro = QStringLiteral("%1 não devolveu um valor").arg(m_fonteGerador);
                m_geraId->Close();
                return false;
            }
            id = m_geraId->FieldByName(QStringLiteral("teste")).AsLargeInt();
            m_geraId->Close();
        } else {
            QString erro;
            if (!GeraValor(m_db, sql, id, erro)) return falha(erro);
        }
        d->buffer[d->colId] = converte(id, d->colunas[d->colId].tipo);
        // Marked as changed so Post writes it.
        d->mudou[d->colId] = true;
    }
    d->estado = dsInsert;
    m_modificado = false;
    emit StateChanged();
    emit AfterScroll();
    return true;
}

bool TDataSet::Append() { return Insert(); }

bool TDataSet::Edit()
{
    // Asking to edit again during an edit succeeds at once if the dataset is ready. pronto may
    // reopen it and restore the saved edit.
    if (State() == dsEdit || State() == dsInsert) { if (pronto()) return true; }
    if (!checaNavegacao()) return false;
    garante();
    // With no current row, Edit starts an insert.
    if (d->linhas.isEmpty() || d->atual < 0) return Insert();
    if (d->modo != Privado::Memoria && d->colId < 0 && d->tabelaEscrita.isEmpty())
        return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
    d->buffer = d->linhas[d->atual];
    d->original = d->buffer;
    d->mudou = QVector<bool>(d->buffer.size(), false);
    d->estado = dsEdit;
    m_modificado = false;
    emit StateChanged();
    return true;
}

void TDataSet::Cancel()
{
    // An edit saved for reopening is dropped too, so the dataset comes back in browse.
    if (d->reabrir && (d->volta.estado == dsInsert || d->volta.estado == dsEdit)) {
        d->volta.estado = dsBrowse;
        d->volta.buffer.clear();
        d->volta.original.clear();
        d->volta.modificado = false;
    }
    if (d->estado != dsInsert && d->estado != dsEdit) return;
    d->estado = dsBrowse;
    d->buffer.clear();
    d->original.clear();
    m_modificado = false;
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
}

// Identifies the row being changed: by ID, or by every stored value when the table has none.
Trecho TDataSet::identidade(const Linha &original) const
{
    // By ID when there is one. Otherwise every non-blob column must match, with IS NOT DISTINCT
    // FROM so that NULL matches NULL.
    if (d->colId >= 0) return Trecho::expr(citado(d->colunas[d->colId].nome) + QStringLiteral(" = ?"), {original.at(d->colId)});
    Trecho t = Trecho::verdade();
    for (int i = 0; i < d->colunas.size(); ++i) {
        if (d->colunas[i].tipo == TFieldType::Blob) continue;
        t = e(t, Trecho::expr(citado(d->colunas[i].nome) + QStringLiteral(" IS NOT DISTINCT FROM ?"), {original.at(i)}));
    }
    return t;
}

QVariant TDataSet::paraGravar(int i, const QVariant &v) const
{
    if (v.isNull()) return QVariant();
    // Text given to a blob column is written as UTF-8 bytes.
    if (d->colunas[i].tipo == TFieldType::Blob && v.metaType().id() == QMetaType::QString) return v.toString().toUtf8();
    return v;
}

bool TDataSet::Post()
{
    if (!pronto()) return false;
    // Nothing is being edited, so there is nothing to write; this counts as success.
    if (d->estado != dsInsert && d->estado != dsEdit) return true;
    const bool inserindo = d->estado == dsInsert;

    if (d->modo == Privado::Memoria) return postaMemoria(inserindo);

    const QString tabela = d->tabelaEscrita;
    if (tabela.isEmpty()) return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < d->colunas.size(); ++i) {
        // Only changed columns are written, unless m_gravaTodas asks for all of them.
        if (m_gravaTodas || d->mudou.value(i)) {
            cols << citado(d->colunas[i].nome);
            vals << paraGravar(i, d->buffer.at(i));
        }
    }
    QString sql;
    if (inserindo) {
        if (cols.isEmpty()) {
            // An insert with nothing set relies on the table's defaults.
            sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marcas;
            for (int i = 0; i < cols.size(); ++i) marcas << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    } else if (!cols.isEmpty()) {
        QStringList sets;
        for (const QString &c : cols) sets << c + QStringLiteral(" = ?");
        const Trecho id = identidade(d->original);
        sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
              + QStringLiteral(" WHERE ") + id.sql + (d->colId < 0 ? QStringLiteral(" ROWS 1") : QString());
        vals += id.valores;
    }
    // The ID as stored (a trigger may give its own).
    if (inserindo && d->colId >= 0) sql += QStringLiteral(" RETURNING ") + citado(d->colunas[d->colId].nome);
    Linha gravada = d->buffer;
    if (!sql.isEmpty()) {
        // One statement, in a transaction of its own whose commit is checked (the
        // driver's own commit drops a failure), or part of an open guard.
        GravacaoSozinha propria(m_db);
        if (!propria.ativa()) return falha(propria.erro());
        {
            QSqlQuery q(m_db);
            if (!executa(q, sql, vals)) return false;
            if (inserindo && d->colId >= 0 && q.next()) gravada[d->colId] = normaliza(q.value(0), d->colunas[d->colId].tipo);
            // No row matched the old values or ID, so the change stops before the commit.
            if (!inserindo && q.numRowsAffected() == 0)
                return falha(QStringLiteral("O registro foi alterado ou excluído por outra estação"));
        }
        if (!propria.commit()) return falha(propria.erro());
    }
    d->estado = dsBrowse;
    d->buffer.clear();
    m_modificado = false;
    // Stay on the posted row.
    if (d->inteiro) {
        const int antes = d->atual;
        leTudo();
        d->atual = -1;
        for (int i = 0; i < d->linhas.size() && d->atual < 0; ++i) {
            bool igual = true;
            for (int c = 0; igual && c < d->colunas.size(); ++c)
                if (d->colId < 0 || c == d->colId)
                    igual = compara(d->linhas[i].at(c), gravada.at(c), d->colunas[c].tipo) == 0;
            if (igual) d->atual = i;
        }
        if (d->atual < 0 && !d->linhas.isEmpty()) d->atual = std::clamp(antes, 0, int(d->linhas.size()) - 1);
        d->bof = d->eof = d->linhas.isEmpty();
    } else {
        // Paged: go to the written row's key.
        posiciona(chaveDe(gravada));
    }
    d->contagem = -1;
    ++d->versao;
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
    return true;
}

bool TDataSet::Delete()
{
    if (!pronto()) return false;
    // Deleting a new row only drops it.
    if (d->estado == dsInsert) { Cancel(); return true; }
    if (d->estado == dsEdit) Cancel();
    garante();
    if (d->atual < 0 || d->linhas.isEmpty()) return falha(QStringLiteral("%1: não há registro para excluir").arg(objectName()));
    const Linha linha = d->linhas[d->atual];

    if (d->modo == Privado::Memoria) {
        excluiDaMemoria(linha);
    } else {
        if (d->tabelaEscrita.isEmpty()) return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
        const Trecho id = identidade(linha);
        const QString sql = QStringLiteral("DELETE FROM ") + d->tabelaEscrita + QStringLiteral(" WHERE ") + id.sql
                            + (d->colId < 0 ? QStringLiteral(" ROWS 1") : QString());
        GravacaoSozinha propria(m_db);
        if (!propria.ativa()) return falha(propria.erro());
        {
            QSqlQuery q(m_db);
            if (!executa(q, sql, id.valores)) return false;
        }
        if (!propria.commit()) return falha(propria.erro());
    }
    // The next row becomes current; the previous one when the last was deleted.
    const bool ultima = d->atual == d->linhas.size() - 1;
    d->linhas.remove(d->atual);
    d->bof = d->eof = false;
    if (d->atual >= d->linhas.size()) {
        QVector<Linha> p;
        if (ultima && !d->fim && !d->inteiro) {
            // The next page after the deleted key is fetched; a short page means the end was
            // reached.
            buscaPagina(condicaoChave(chaveDe(linha), true, false, int(d->chave.size())), false, PageSize, p);
            if (p.size() < PageSize) d->fim = true;
            d->linhas += p;
        }
        if (p.isEmpty()) {
            // Nothing is left loaded and the start has not been reached, so rows before the
            // deleted key are fetched and reversed before they become the loaded rows.
            if (d->linhas.isEmpty() && !d->inicio && !d->inteiro) {
                buscaAntes(chaveDe(linha), PageSize, p);
                std::reverse(p.begin(), p.end());
                d->linhas = p;
                d->inicio = p.size() < PageSize;
            }
            // The last remaining row becomes current, at the end.
            d->atual = int(d->linhas.size()) - 1;
            d->eof = true;
        }
    }
    if (d->linhas.isEmpty()) { d->atual = -1; d->bof = d->eof = true; }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
    return true;
}

// ---------------------------------------------------------------------------- statements

bool TDataSet::ExecSQL()
{
    m_erro.clear();
    // The current rows are dropped even if the statement fails.
    Close();
    m_afetadas = 0;
    if (!abreSePerdida()) return false;
    // A statement that writes is one recording, its commit checked.
    static const QRegularExpression leitura(QStringLiteral("^\\s*(SELECT|WITH)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Anything not starting with SELECT or WITH is treated as a write and counts affected rows,
    // e.g. an UPDATE.
    if (!leitura.match(m_sql).hasMatch()) {
        const QString e = ExecutaGravacao(m_db, m_sql, m_parametros, &m_afetadas);
        return e.isEmpty() || falha(e);
    }
    QSqlQuery q(m_db);
    if (!executa(q, m_sql, m_parametros)) {
        // A read that met a connection the server dropped runs once more on it opened
        // again, outside a guard (its transaction went with the server).
        if (Transacao::Aberta(m_db) || !ConexaoPerdida(m_erro) || !abreSePerdida()) return false;
        q = QSqlQuery(m_db);
        if (!executa(q, m_sql, m_parametros)) return false;
    }
    // The rows are read whole into memory. The dataset becomes a statement set positioned on the
    // first row.
    if (q.isSelect()) {
        const QSqlRecord r = q.record();
        d->colunas.clear();
        for (int i = 0; i < r.count(); ++i) {
            const TFieldType t = tipoQt(r.field(i).metaType());
            d->colunas.append({r.field(i).name(), t, t == TFieldType::String ? r.field(i).length() / 4 : 0});
        }
        d->modo = Privado::Comando;
        d->tabelaFonte.clear();
        d->tabelaEscrita = m_tabelaGravacao;
        montaCampos();
        montaChave();
        d->linhas.clear();
        while (q.next()) d->linhas.append(leLinha(q));
        q.finish();
        d->inteiro = true;
        // All rows are loaded, so both ends are known.
        d->inicio = d->fim = true;
        d->atual = d->linhas.isEmpty() ? -1 : 0;
        d->bof = true;
        d->eof = d->linhas.isEmpty();
        d->conexao = idConexao(m_db);
        d->estado = dsBrowse;
        ++d->versao;
        emit StateChanged();
        emit DataChanged();
        emit AfterScroll();
        return true;
    }
    // A read that returned no result set reports only the affected count.
    m_afetadas = q.numRowsAffected();
    return true;
}
