#include "core/Leitura.h"
#include "core/TextoFirebird.h"

#include "core/Conexao.h"
#include "core/Preparados.h"
#include "core/Transacao.h"

#include <QDate>
#include <QHash>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTime>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>
#include <ibase.h>
#include <memory>

static_assert(sizeof(isc_db_handle) == sizeof(unsigned));

namespace {

struct Sqlda {
    explicit Sqlda(int n)
        : d(static_cast<XSQLDA *>(::operator new(XSQLDA_LENGTH(n))))
    {
        std::memset(d, 0, XSQLDA_LENGTH(n));
        d->version = SQLDA_VERSION1;
        d->sqln = short(n);
    }
    ~Sqlda() { ::operator delete(d); }
    Sqlda(const Sqlda &) = delete;
    Sqlda &operator=(const Sqlda &) = delete;
    XSQLDA *d;
};

// The statement and its transaction, freed whatever way exec() leaves.
struct Recursos {
    ISC_STATUS_ARRAY status{};
    isc_tr_handle tr = 0;
    isc_stmt_handle stmt = 0;
    bool propria = true;   // false: the transaction of an Instantaneo, which ends it
    ~Recursos()
    {
        ISC_STATUS_ARRAY s;
        if (stmt)
            isc_dsql_free_statement(s, &stmt, DSQL_drop);
        if (tr && propria)
            isc_commit_transaction(s, &tr);
    }
};

double escala(double v, short scale)
{
    for (short i = 0; i < -scale; ++i)
        v /= 10;
    return v;
}

QVariant valorDe(const XSQLVAR &v)
{
    if ((v.sqltype & 1) && *v.sqlind == -1)
        return QVariant();
    const char *p = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_VARYING: {
        short n;
        std::memcpy(&n, p, sizeof n);
        return QString::fromUtf8(p + sizeof(short), n);
    }
    case SQL_TEXT: {
        // A fixed-length text in UTF-8 arrives padded to four bytes a character.
        QString t = QString::fromUtf8(p, v.sqllen);
        if ((v.sqlsubtype & 0xff) == 4 && t.size() > v.sqllen / 4)
            t.truncate(v.sqllen / 4);
        return t;
    }
    case SQL_SHORT: {
        short n;
        std::memcpy(&n, p, sizeof n);
        return v.sqlscale ? QVariant(escala(n, v.sqlscale)) : QVariant(int(n));
    }
    case SQL_LONG: {
        ISC_LONG n;
        std::memcpy(&n, p, sizeof n);
        return v.sqlscale ? QVariant(escala(n, v.sqlscale)) : QVariant(int(n));
    }
    case SQL_INT64: {
        ISC_INT64 n;
        std::memcpy(&n, p, sizeof n);
        return v.sqlscale ? QVariant(escala(double(n), v.sqlscale)) : QVariant(qlonglong(n));
    }
    case SQL_FLOAT: {
        float f;
        std::memcpy(&f, p, sizeof f);
        return double(f);
    }
    case SQL_DOUBLE: {
        double d;
        std::memcpy(&d, p, sizeof d);
        return d;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, p, sizeof d);
        tm t{};
        isc_decode_sql_date(&d, &t);
        return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME h;
        std::memcpy(&h, p, sizeof h);
        return QTime::fromMSecsSinceStartOfDay(int(h / 10));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, p, sizeof ts);
        tm t{};
        isc_decode_timestamp(&ts, &t);
        return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                         QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
    }
    case SQL_BOOLEAN:
        return *reinterpret_cast<const unsigned char *>(p) != 0;
    default:
        return QVariant();
    }
}

// The text as it may meet a parameter described as d: a text column takes at most its
// own length in characters (and in bytes of the connection's character set); any
// other parameter at most what a 16-bit length can say. Longer texts are cut at a
// character, never sent whole.
QByteArray textoParaParametro(const QString &texto, const XSQLVAR *d)
{
    qsizetype caracteres = 32767, bytes = 32767;
    if (d && ((d->sqltype & ~1) == SQL_TEXT || (d->sqltype & ~1) == SQL_VARYING) && d->sqllen > 0) {
        const int conjunto = d->sqlsubtype & 0xff;
        const int porCaractere = conjunto == 4 ? 4 : conjunto == 3 ? 3 : 1;   // UTF8, UNICODE_FSS
        bytes = d->sqllen;
        caracteres = d->sqllen / porCaractere;
    }
    QString t = texto;
    qsizetype n = 0, pos = 0;
    while (pos < t.size() && n < caracteres) {
        pos += t.at(pos).isHighSurrogate() && pos + 1 < t.size() && t.at(pos + 1).isLowSurrogate() ? 2 : 1;
        ++n;
    }
    t.truncate(pos);
    QByteArray b = t.toUtf8();
    while (b.size() > bytes && !t.isEmpty()) {
        t.chop(t.size() >= 2 && t.at(t.size() - 1).isLowSurrogate() && t.at(t.size() - 2).isHighSurrogate() ? 2 : 1);
        b = t.toUtf8();
    }
    return b;
}

// Room for a value of this column: varying text carries its length in front.
int tamanho(const XSQLVAR &v)
{
    switch (v.sqltype & ~1) {
    case SQL_VARYING: return v.sqllen + int(sizeof(short));
    case SQL_TEXT: return v.sqllen;
    default: return qMax<int>(v.sqllen, 8);
    }
}

}

namespace {

// A statement prepared on an attachment, with what it returns and what it takes.
struct Preparado {
    isc_stmt_handle stmt = 0;
    std::unique_ptr<Sqlda> saida;
    std::unique_ptr<Sqlda> parametros;
    // Where the rows are fetched to, laid out once for every run of the statement.
    QVector<QByteArray> buffers;
    QVector<short> indicadores;
    Preparado() = default;
    Preparado(const Preparado &) = delete;
    Preparado &operator=(const Preparado &) = delete;
    ~Preparado()
    {
        ISC_STATUS_ARRAY s;
        if (stmt)
            isc_dsql_free_statement(s, &stmt, DSQL_drop);   // fails harmlessly once the attachment is gone
    }
};

// Prepares sql on db inside tr; false with the engine's text in erro.
bool prepara(isc_db_handle db, isc_tr_handle &tr, const QString &texto, Preparado &p, QString &erro)
{
    ISC_STATUS_ARRAY status{};
    const QByteArray sql = texto.toUtf8();
    p.saida = std::make_unique<Sqlda>(20);
    if (isc_dsql_allocate_statement(status, &db, &p.stmt)
        || isc_dsql_prepare(status, &tr, &p.stmt, 0, sql.constData(), SQL_DIALECT_V6, p.saida->d)) {
        erro = TextoDoStatus(status);
        return false;
    }
    if (p.saida->d->sqld > p.saida->d->sqln) {
        p.saida = std::make_unique<Sqlda>(p.saida->d->sqld);
        if (isc_dsql_describe(status, &p.stmt, SQL_DIALECT_V6, p.saida->d)) {
            erro = TextoDoStatus(status);
            return false;
        }
    }
    p.parametros = std::make_unique<Sqlda>(10);
    if (isc_dsql_describe_bind(status, &p.stmt, SQL_DIALECT_V6, p.parametros->d)) {
        erro = TextoDoStatus(status);
        return false;
    }
    if (p.parametros->d->sqld > p.parametros->d->sqln) {
        p.parametros = std::make_unique<Sqlda>(p.parametros->d->sqld);
        if (isc_dsql_describe_bind(status, &p.stmt, SQL_DIALECT_V6, p.parametros->d)) {
            erro = TextoDoStatus(status);
            return false;
        }
    }
    return true;
}

// Statements kept prepared, per connection and text, for the connection's current
// attachment. Bounded: past the limit all are dropped and prepared again as they come.
// Kept per thread, like the snapshots below: a connection is used only by the thread
// that opened it, and readers on two threads run at once.
constexpr int LimitePreparados = 256;
struct Guardados {
    unsigned banco = 0;
    QHash<QString, std::shared_ptr<Preparado>> porTexto;
};

// The statements kept for db on the attachment banco; those of an attachment the
// connection had before (opened again after a lost server) are dropped first.
QHash<QString, std::shared_ptr<Preparado>> &guardadosDe(const QSqlDatabase &db, unsigned banco)
{
    thread_local QHash<QString, Guardados> s;
    Guardados &g = s[db.connectionName()];
    if (g.banco != banco) {
        g.porTexto.clear();
        g.banco = banco;
    }
    if (g.porTexto.size() >= LimitePreparados)
        g.porTexto.clear();
    return g.porTexto;
}

// The open snapshot of a connection: its attachment, its transaction and how many
// scopes share it.
struct Momento {
    unsigned handle = 0;
    isc_tr_handle tr = 0;
    int nivel = 0;
};

QHash<QString, Momento> &momentos()
{
    thread_local QHash<QString, Momento> s;
    return s;
}

unsigned handleDe(const QSqlDatabase &db)
{
    const QVariant h = db.isOpen() && db.driverName() == QLatin1String("QIBASE") ? db.driver()->handle() : QVariant();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        return 0;
    return *static_cast<const isc_db_handle *>(h.constData());
}

// The snapshot open on db's current attachment; null when there is none.
Momento *momentoDe(const QSqlDatabase &db, unsigned handle)
{
    auto it = momentos().find(db.connectionName());
    return it != momentos().end() && it->handle == handle && it->tr ? &*it : nullptr;
}

// A blob's whole content.
bool leBlob(isc_db_handle db, isc_tr_handle tr, const ISC_QUAD &id, QByteArray &saida, QString &erro)
{
    ISC_STATUS_ARRAY status{};
    isc_blob_handle blob = 0;
    ISC_QUAD quad = id;
    if (isc_open_blob2(status, &db, &tr, &blob, &quad, 0, nullptr)) {
        erro = TextoDoStatus(status);
        return false;
    }
    char buf[8192];
    unsigned short lidos = 0;
    ISC_STATUS r;
    while ((r = isc_get_segment(status, &blob, &lidos, sizeof buf, buf)) == 0 || status[1] == isc_segment)
        saida.append(buf, lidos);
    const bool fim = status[1] == isc_segstr_eof;
    if (!fim)
        erro = TextoDoStatus(status);
    isc_close_blob(status, &blob);
    return fim;
}

// The rows the last run of a writing statement changed.
bool contaAlteradas(isc_stmt_handle &stmt, int &alteradas, QString &erro)
{
    ISC_STATUS_ARRAY status{};
    char pedido[] = {isc_info_sql_records};
    char resposta[64]{};
    if (isc_dsql_sql_info(status, &stmt, sizeof pedido, pedido, sizeof resposta, resposta)) {
        erro = TextoDoStatus(status);
        return false;
    }
    alteradas = 0;
    if (resposta[0] != isc_info_sql_records)
        return true;
    const char *c = resposta + 3;
    const char *const fim = resposta + sizeof resposta;
    while (c + 3 <= fim && *c != isc_info_end) {
        const char item = *c;
        const short n = short(isc_vax_integer(c + 1, 2));
        if (c + 3 + n > fim)
            break;
        const int valor = int(isc_vax_integer(c + 3, n));
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count || item == isc_info_req_delete_count)
            alteradas += valor;
        c += 3 + n;
    }
    return true;
}

}

struct LinhaLida::Origem {
    static LinhaLida daBusca(const XSQLDA *saida, unsigned banco, isc_tr_handle *tr, QString *erro)
    {
        LinhaLida l;
        l.m_saida = saida;
        l.m_banco = banco;
        l.m_transacao = tr;
        l.m_erro = erro;
        return l;
    }
    static LinhaLida daConsulta(const QSqlQuery &q)
    {
        LinhaLida l;
        l.m_consulta = &q;
        return l;
    }
};

namespace {

// Runs sql with valores on the attachment, inside *transacao or a read-only
// transaction of its own, through p or a statement prepared for this run; the rows
// into linhas, the rows changed into alteradas when given.
bool executa(unsigned handle, Preparado *p, isc_tr_handle *transacao, const QString &sql, const QVariantList &valores,
             QVector<QVariantList> &linhas, QString &erro, int *alteradas = nullptr,
             const std::function<void(const LinhaLida &)> *cada = nullptr, qint64 *entregues = nullptr)
{
    isc_db_handle db = handle;
    Recursos r;
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    if (transacao) {
        r.tr = *transacao;
        r.propria = false;
    } else if (isc_start_transaction(r.status, &r.tr, 1, &db, short(sizeof tpb), tpb)) {
        erro = TextoDoStatus(r.status);
        return false;
    }
    Preparado avulso;
    if (!p) {
        if (!prepara(handle, r.tr, sql, avulso, erro))
            return false;
        p = &avulso;
    }
    XSQLDA *out = p->saida->d;
    const XSQLDA *descritos = p->parametros->d;

    // Parameters go as text, whole numbers, doubles, dates or times; the engine converts them.
    const int nParam = int(valores.size());
    Sqlda entrada(qMax(1, nParam));
    const int nDescritos = qMin<int>(descritos->sqld, descritos->sqln);
    // Room for a few parameters on the stack: most statements take one or two.
    QVarLengthArray<QByteArray, 8> textos(nParam);
    QVarLengthArray<ISC_INT64, 8> inteiros(nParam);
    QVarLengthArray<double, 8> reais(nParam);
    QVarLengthArray<ISC_DATE, 8> datas(nParam);
    QVarLengthArray<ISC_TIME, 8> horas(nParam);
    QVarLengthArray<ISC_TIMESTAMP, 8> momentos(nParam);
    QVarLengthArray<short, 8> nulos(nParam);
    std::fill(nulos.begin(), nulos.end(), short(0));
    for (int i = 0; i < nParam; ++i) {
        XSQLVAR &v = entrada.d->sqlvar[i];
        const QVariant &valor = valores.at(i);
        v.sqlind = &nulos[i];
        v.sqltype = SQL_TEXT + 1;
        if (valor.isNull()) {
            nulos[i] = -1;
            v.sqldata = textos[i].data();
            continue;
        }
        switch (valor.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            inteiros[i] = valor.toLongLong();
            v.sqltype = SQL_INT64 + 1;
            v.sqllen = sizeof(ISC_INT64);
            v.sqldata = reinterpret_cast<char *>(&inteiros[i]);
            break;
        case QMetaType::Double:
            reais[i] = valor.toDouble();
            v.sqltype = SQL_DOUBLE + 1;
            v.sqllen = sizeof(double);
            v.sqldata = reinterpret_cast<char *>(&reais[i]);
            break;
        case QMetaType::QDate: {
            const QDate d = valor.toDate();
            tm t{};
            t.tm_year = d.year() - 1900;
            t.tm_mon = d.month() - 1;
            t.tm_mday = d.day();
            isc_encode_sql_date(&t, &datas[i]);
            v.sqltype = SQL_TYPE_DATE + 1;
            v.sqllen = sizeof(ISC_DATE);
            v.sqldata = reinterpret_cast<char *>(&datas[i]);
            break;
        }
        case QMetaType::QTime:
            horas[i] = ISC_TIME(valor.toTime().msecsSinceStartOfDay()) * 10;
            v.sqltype = SQL_TYPE_TIME + 1;
            v.sqllen = sizeof(ISC_TIME);
            v.sqldata = reinterpret_cast<char *>(&horas[i]);
            break;
        case QMetaType::QDateTime: {
            const QDateTime dt = valor.toDateTime();
            tm t{};
            t.tm_year = dt.date().year() - 1900;
            t.tm_mon = dt.date().month() - 1;
            t.tm_mday = dt.date().day();
            isc_encode_timestamp(&t, &momentos[i]);
            momentos[i].timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay()) * 10;
            v.sqltype = SQL_TIMESTAMP + 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            v.sqldata = reinterpret_cast<char *>(&momentos[i]);
            break;
        }
        default:
            textos[i] = textoParaParametro(valor.toString(), i < nDescritos ? &descritos->sqlvar[i] : nullptr);
            v.sqllen = short(textos[i].size());
            v.sqldata = textos[i].data();
            break;
        }
    }
    entrada.d->sqld = short(nParam);

    const int colunas = out->sqld;
    if (p->buffers.size() != colunas) {
        p->buffers.resize(colunas);
        p->indicadores.fill(0, colunas);
        for (int c = 0; c < colunas; ++c) {
            p->buffers[c] = QByteArray(tamanho(out->sqlvar[c]), '\0');
            out->sqlvar[c].sqldata = p->buffers[c].data();
            out->sqlvar[c].sqlind = &p->indicadores[c];
        }
    }
    if (isc_dsql_execute(r.status, &r.tr, &p->stmt, SQL_DIALECT_V6, nParam ? entrada.d : nullptr)) {
        erro = TextoDoStatus(r.status);
        return false;
    }
    if (alteradas && !contaAlteradas(p->stmt, *alteradas, erro))
        return false;
    if (colunas == 0)
        return true;
    ISC_STATUS fim;
    bool ok = true;
    QString erroBlob;
    const LinhaLida lida = LinhaLida::Origem::daBusca(out, handle, &r.tr, &erroBlob);
    while ((fim = isc_dsql_fetch(r.status, &p->stmt, SQL_DIALECT_V6, out)) == 0) {
        if (entregues)
            ++*entregues;
        if (cada) {
            (*cada)(lida);
        } else {
            QVariantList linha;
            linha.reserve(colunas);
            for (int c = 0; c < colunas && erroBlob.isEmpty(); ++c)
                linha << lida.valor(c);
            linhas << linha;
        }
        if (!erroBlob.isEmpty()) {
            erro = erroBlob;
            ok = false;
            break;
        }
    }
    if (ok && fim != 100) {
        erro = TextoDoStatus(r.status);
        ok = false;
    }
    // The cursor is closed before its transaction ends, so the statement can run again.
    ISC_STATUS_ARRAY s;
    isc_dsql_free_statement(s, &p->stmt, DSQL_close);
    if (!ok) {
        linhas.clear();
        return false;
    }
    return true;
}

// The statement kept for sql on db's attachment banco, prepared now (in a read-only
// transaction of its own) when there is none; null with erro when it does not prepare.
std::shared_ptr<Preparado> guardado(const QSqlDatabase &db, unsigned banco, const QString &sql, QString &erro)
{
    auto &guardados = guardadosDe(db, banco);
    if (const auto it = guardados.constFind(sql); it != guardados.cend())
        return *it;
    auto novo = std::make_shared<Preparado>();
    isc_db_handle banco_ = banco;
    Recursos r;
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    if (isc_start_transaction(r.status, &r.tr, 1, &banco_, short(sizeof tpb), tpb)) {
        erro = TextoDoStatus(r.status);
        return nullptr;
    }
    if (!prepara(banco, r.tr, sql, *novo, erro))
        return nullptr;
    guardados.insert(sql, novo);
    return novo;
}

}

int LinhaLida::colunas() const
{
    return m_consulta ? m_consulta->record().count() : static_cast<const XSQLDA *>(m_saida)->sqld;
}

const void *LinhaLida::campo(int coluna) const
{
    const auto *d = static_cast<const XSQLDA *>(m_saida);
    return d && coluna >= 0 && coluna < d->sqld ? &d->sqlvar[coluna] : nullptr;
}

bool LinhaLida::nula(int coluna) const
{
    const auto *v = static_cast<const XSQLVAR *>(campo(coluna));
    if (!v)
        return valor(coluna).isNull();
    return (v->sqltype & 1) && *v->sqlind == -1;
}

QVariant LinhaLida::valor(int coluna) const
{
    if (m_consulta)
        return m_consulta->value(coluna);
    const auto *v = static_cast<const XSQLVAR *>(campo(coluna));
    if (!v)
        return QVariant();
    if ((v->sqltype & ~1) != SQL_BLOB || nula(coluna))
        return valorDe(*v);
    QByteArray conteudo;
    ISC_QUAD id;
    std::memcpy(&id, v->sqldata, sizeof id);
    QString erro;
    if (!leBlob(m_banco, *static_cast<isc_tr_handle *>(m_transacao), id, conteudo, erro)) {
        if (m_erro && m_erro->isEmpty())
            *m_erro = erro;
        return QVariant();
    }
    return conteudo;
}

QString LinhaLida::texto(int coluna) const
{
    const auto *v = static_cast<const XSQLVAR *>(campo(coluna));
    if (!v || (v->sqltype & ~1) != SQL_VARYING)
        return valor(coluna).toString();
    if (nula(coluna))
        return QString();
    short n;
    std::memcpy(&n, v->sqldata, sizeof n);
    return QString::fromUtf8(v->sqldata + sizeof(short), n);
}

void LinhaLida::acrescentaTexto(int coluna, QString &destino) const
{
    const auto *v = static_cast<const XSQLVAR *>(campo(coluna));
    if (!v || (v->sqltype & ~1) != SQL_VARYING) {
        destino += valor(coluna).toString();
        return;
    }
    if (nula(coluna))
        return;
    short n;
    std::memcpy(&n, v->sqldata, sizeof n);
    const char *bytes = v->sqldata + sizeof(short);
    // Plain ASCII, most codes and names, is its own Latin-1.
    if (std::all_of(bytes, bytes + n, [](char c) { return uchar(c) < 0x80; }))
        destino += QLatin1StringView(bytes, n);
    else
        destino += QString::fromUtf8(bytes, n);
}

double LinhaLida::real(int coluna) const
{
    const auto *v = static_cast<const XSQLVAR *>(campo(coluna));
    if (!v || (v->sqltype & ~1) != SQL_DOUBLE)
        return valor(coluna).toDouble();
    if (nula(coluna))
        return 0;
    double d;
    std::memcpy(&d, v->sqldata, sizeof d);
    return d;
}

qint64 LinhaLida::inteiro(int coluna) const
{
    const auto *v = static_cast<const XSQLVAR *>(campo(coluna));
    const int tipo = v ? v->sqltype & ~1 : 0;
    if (!v || v->sqlscale || (tipo != SQL_SHORT && tipo != SQL_LONG && tipo != SQL_INT64))
        return valor(coluna).toLongLong();
    if (nula(coluna))
        return 0;
    if (tipo == SQL_SHORT) {
        short n;
        std::memcpy(&n, v->sqldata, sizeof n);
        return n;
    }
    if (tipo == SQL_LONG) {
        ISC_LONG n;
        std::memcpy(&n, v->sqldata, sizeof n);
        return n;
    }
    ISC_INT64 n;
    std::memcpy(&n, v->sqldata, sizeof n);
    return n;
}

Leitura::Leitura(const QSqlDatabase &db, const QString &sql, Modo modo) : m_db(db), m_sql(sql), m_modo(modo) {}

bool Leitura::exec() { return roda(nullptr); }

bool Leitura::cadaLinha(const Entrega &cada) { return roda(&cada); }

bool Leitura::roda(const Entrega *cada)
{
    if (tenta(cada))
        return true;
    // A read that met a connection the server dropped (its attachment, its prepared
    // statements, gone with it) runs once more on the connection opened again: a server
    // started again meanwhile answers this very try. Not inside a guard (its transaction
    // went with the server), nor after rows were handed over, nor when the connection
    // could not be opened again just now.
    // Nor inside one moment (an Instantaneo): a read again outside it would mix two moments.
    if (m_entregues > 0 || Transacao::Aberta(m_db) || momentos().contains(m_db.connectionName())
        || !m_reabertura.isEmpty() || !ConexaoPerdida(m_erro))
        return false;
    return tenta(cada);
}

bool Leitura::tenta(const Entrega *cada)
{
    m_linhas.clear();
    m_atual = -1;
    m_entregues = 0;
    m_erro.clear();
    m_reabertura.clear();
    const bool guardada = Transacao::Aberta(m_db);
    // Inside one moment the connection is not opened again: the moment went with it.
    const bool noMomento = !guardada && momentos().contains(m_db.connectionName());
    if (!guardada && !noMomento)
        m_reabertura = ReabreSePerdida(m_db);
    const unsigned handle = Preparados::Banco(m_db);
    Momento *momento = guardada ? nullptr : momentoDe(m_db, handle);
    if (noMomento && !momento) {
        // The moment's attachment is gone (opened again since): the read is refused
        // rather than read in another moment.
        m_erro = QStringLiteral("Conexão com o banco de dados perdida durante a leitura");
        return fim(false);
    }
    // Inside a guard the read joins its transaction, through the driver when the
    // engine's handle of it is not known.
    isc_tr_handle daGuarda = guardada ? Transacao::Nativa(m_db) : 0;
    if (!handle || (guardada && !daGuarda))
        return fim(execQt(cada));
    void *tr = guardada ? static_cast<void *>(&daGuarda) : momento ? &momento->tr : nullptr;
    if (m_modo == Avulsa)
        return fim(execNativo(handle, nullptr, tr, cada));
    auto &guardados = guardadosDe(m_db, handle);
    if (const auto it = guardados.constFind(m_sql); it != guardados.cend()) {
        const std::shared_ptr<Preparado> p = *it;
        if (execNativo(handle, p.get(), tr, cada))
            return true;
        // A statement the engine no longer knows (a metadata change, a lost handle):
        // prepared afresh once. Rows already handed over are not handed again.
        if (m_entregues > 0)
            return fim(false);
        guardados.remove(m_sql);
        m_linhas.clear();
        m_erro.clear();
    }
    const std::shared_ptr<Preparado> novo = guardado(m_db, handle, m_sql, m_erro);
    return fim(novo && execNativo(handle, novo.get(), tr, cada));
}

bool Leitura::execIsolada()
{
    m_linhas.clear();
    m_atual = -1;
    m_entregues = 0;
    m_erro.clear();
    const QVariant h = m_db.isOpen() && m_db.driverName() == QLatin1String("QIBASE") ? m_db.driver()->handle() : QVariant();
    if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle))) {
        m_erro = QStringLiteral("Conexão com o banco de dados fechada");
        return false;
    }
    return execNativo(*static_cast<const isc_db_handle *>(h.constData()), nullptr);
}

bool Leitura::fim(bool ok)
{
    if (!ok && !m_reabertura.isEmpty())
        m_erro = m_reabertura;   // a connection that could not be opened again says why
    if (!ok)
        NotaFalha(m_db, m_erro);
    return ok;
}

bool Leitura::execQt(const Entrega *cada)
{
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    if (!q.prepare(m_sql)) {
        m_erro = q.lastError().text();
        return false;
    }
    for (const QVariant &v : std::as_const(m_valores))
        q.addBindValue(v);
    if (!q.exec()) {
        m_erro = q.lastError().text();
        return false;
    }
    const LinhaLida lida = LinhaLida::Origem::daConsulta(q);
    while (q.next()) {
        ++m_entregues;
        if (cada) {
            (*cada)(lida);
            continue;
        }
        QVariantList linha;
        for (int i = 0, n = q.record().count(); i < n; ++i)
            linha << q.value(i);
        m_linhas << linha;
    }
    return true;
}

bool Leitura::execNativo(unsigned handle, void *preparado, void *transacao, const Entrega *cada)
{
    return executa(handle, static_cast<Preparado *>(preparado), static_cast<isc_tr_handle *>(transacao), m_sql,
                   m_valores, m_linhas, m_erro, nullptr, cada, &m_entregues);
}

bool Leitura::next()
{
    if (m_atual + 1 >= m_linhas.size())
        return false;
    ++m_atual;
    return true;
}

QVariant Leitura::value(int coluna) const
{
    if (m_atual < 0 || m_atual >= m_linhas.size() || coluna < 0 || coluna >= m_linhas.at(m_atual).size())
        return QVariant();
    return m_linhas.at(m_atual).at(coluna);
}

QVariantList Leitura::linha() const
{
    return m_atual >= 0 && m_atual < m_linhas.size() ? m_linhas.at(m_atual) : QVariantList();
}

Instantaneo::Instantaneo(const QSqlDatabase &db) : m_nome(db.connectionName())
{
    if (Transacao::Aberta(db))
        return;
    const auto aberto = momentos().find(m_nome);
    if (aberto != momentos().end()) {
        // Joins the outer scope; on an attachment opened again since, its reads are
        // refused: the outer moment is gone.
        if (aberto->handle != handleDe(db))
            return;
        ++aberto->nivel;
        m_ativo = true;
        return;
    }
    ReabreSePerdida(db);
    static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    Momento m;
    const auto inicia = [&m, &db](QString &erro) {
        m = Momento{};
        m.handle = handleDe(db);
        isc_db_handle banco = m.handle;
        ISC_STATUS_ARRAY status{};
        if (!m.handle)
            return false;
        if (!isc_start_transaction(status, &m.tr, 1, &banco, short(sizeof tpb), tpb))
            return true;
        erro = TextoDoStatus(status);
        m.tr = 0;
        return false;
    };
    QString erro;
    if (!inicia(erro)) {
        // An attachment the server dropped unnoticed: opened again, and the moment started
        // on it once more, before any of its reads ran.
        if (!ConexaoPerdida(erro))
            return;
        NotaFalha(db, erro);
        if (!ReabreSePerdida(db).isEmpty() || !inicia(erro))
            return;
    }
    m.nivel = 1;
    momentos().insert(m_nome, m);
    m_ativo = true;
}

Instantaneo::~Instantaneo()
{
    if (!m_ativo)
        return;
    auto it = momentos().find(m_nome);
    if (it == momentos().end() || --it->nivel > 0)
        return;
    ISC_STATUS_ARRAY s;
    if (it->tr && isc_commit_transaction(s, &it->tr))
        isc_rollback_transaction(s, &it->tr);   // an attachment already gone
    momentos().erase(it);
}

QString TextoDoStatus(const ISC_STATUS *status)
{
    QStringList partes;
    char buf[512];
    const ISC_STATUS *p = status;
    while (fb_interpret(buf, sizeof buf, &p))
        partes << QString::fromUtf8(buf);
    return partes.join(QLatin1Char(' '));
}

unsigned Preparados::Banco(const QSqlDatabase &db) { return handleDe(db); }

bool Preparados::Executa(const QSqlDatabase &db, unsigned banco, unsigned tr, const QString &sql,
                         const QVariantList &valores, QVector<QVariantList> &linhas, QString &erro, int *alteradas)
{
    linhas.clear();
    const std::shared_ptr<Preparado> p = guardado(db, banco, sql, erro);
    if (!p)
        return false;
    isc_tr_handle t = tr;
    if (executa(banco, p.get(), &t, sql, valores, linhas, erro, alteradas))
        return true;
    guardadosDe(db, banco).remove(sql);
    return false;
}
