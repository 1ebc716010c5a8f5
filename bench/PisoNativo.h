#pragma once
// The floor of a benchmark written straight on the engine's API, beside the program in
// the same process and on the same attachment: each statement prepared once, then run
// round after round inside one transaction of the kind the program's path uses
// (read-only and read-committed for a read, a read-only snapshot for a read of one
// moment, read-write for a recording or a plain query), every row fetched to the end.
// Nothing is converted to Qt values but what the floor asks for. The floor counts the
// read-write transactions it starts, so a check can tell a read-only path's floor
// that writes.
#include <QDate>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <cstring>
#include <ibase.h>
#include <memory>
#include <vector>

class PisoNativo {
public:
    explicit PisoNativo(const QSqlDatabase &db) : m_banco(db)
    {
        const QVariant h = db.driver()->handle();
        if (h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_db_handle)))
            m_db = *static_cast<const isc_db_handle *>(h.constData());
    }
    ~PisoNativo()
    {
        termina(false);
        for (Comando &c : m_comandos)
            if (c.stmt)
                isc_dsql_free_statement(m_status, &c.stmt, DSQL_drop);
    }
    PisoNativo(const PisoNativo &) = delete;
    PisoNativo &operator=(const PisoNativo &) = delete;

    QString erro() const { return m_erro; }
    QSqlDatabase banco() const { return m_banco; }

    // Prepares sql once; its number for executa(), -1 after an error.
    int prepara(const QString &sql)
    {
        isc_tr_handle tr = 0;
        if (!inicia(tr, LeituraConfirmada, false))
            return -1;
        Comando c;
        c.saida.reset(novaSqlda(40));
        const QByteArray texto = sql.toUtf8();
        bool ok = !isc_dsql_allocate_statement(m_status, &m_db, &c.stmt)
                  && !isc_dsql_prepare(m_status, &tr, &c.stmt, 0, texto.constData(), SQL_DIALECT_V6, c.saida.get());
        if (ok && c.saida->sqld > c.saida->sqln) {
            c.saida.reset(novaSqlda(c.saida->sqld));
            ok = !isc_dsql_describe(m_status, &c.stmt, SQL_DIALECT_V6, c.saida.get());
        }
        if (!ok)
            notaErro();
        ISC_STATUS_ARRAY s;
        isc_commit_transaction(s, &tr);
        if (!ok) {
            if (c.stmt)
                isc_dsql_free_statement(s, &c.stmt, DSQL_drop);
            return -1;
        }
        c.buffers.resize(c.saida->sqld);
        c.nulos.resize(c.saida->sqld);
        for (int i = 0; i < c.saida->sqld; ++i) {
            XSQLVAR &v = c.saida->sqlvar[i];
            const int n = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + 2 : std::max<int>(v.sqllen, 8);
            c.buffers[i] = QByteArray(n, '\0');
            v.sqldata = c.buffers[i].data();
            v.sqlind = &c.nulos[i];
        }
        m_comandos.push_back(std::move(c));
        return int(m_comandos.size()) - 1;
    }

    // Starts the round's transaction: read-only read-committed, or read-write as the
    // connection's own transactions are.
    bool comeca(bool somenteLeitura) { return inicia(m_tr, somenteLeitura ? LeituraConfirmada : Escrita); }
    // A read-only snapshot, as a read of one moment takes.
    bool comecaInstantaneo() { return inicia(m_tr, LeituraDeUmMomento); }
    // Read-write transactions started by the rounds so far.
    int transacoesDeEscrita() const { return m_escritas; }
    // Ends it: commit, or roll back.
    bool termina(bool confirma = true)
    {
        if (!m_tr)
            return true;
        const bool ok = confirma ? !isc_commit_transaction(m_status, &m_tr) : !isc_rollback_transaction(m_status, &m_tr);
        if (!ok) {
            notaErro();
            ISC_STATUS_ARRAY s;
            isc_rollback_transaction(s, &m_tr);
        }
        m_tr = 0;
        return ok;
    }

    // Runs statement n with valores (whole numbers, doubles, texts, dates or nulls) and
    // fetches every row; the rows read, -1 after an error. The first column of the last
    // row is in ultimo().
    qint64 executa(int n, const QVariantList &valores = {})
    {
        if (n < 0 || n >= int(m_comandos.size()) || !m_tr)
            return -1;
        Comando &c = m_comandos[n];
        std::unique_ptr<XSQLDA, void (*)(XSQLDA *)> entrada(novaSqlda(std::max(1, int(valores.size()))), liberaSqlda);
        QVector<QByteArray> textos(valores.size());
        QVector<ISC_INT64> inteiros(valores.size());
        QVector<double> reais(valores.size());
        QVector<ISC_DATE> datas(valores.size());
        QVector<short> nulos(valores.size(), 0);
        for (int i = 0; i < valores.size(); ++i) {
            XSQLVAR &v = entrada->sqlvar[i];
            const QVariant &x = valores.at(i);
            v.sqlind = &nulos[i];
            v.sqltype = SQL_TEXT + 1;
            v.sqldata = textos[i].data();
            if (x.isNull()) {
                nulos[i] = -1;
                continue;
            }
            switch (x.typeId()) {
            case QMetaType::Int:
            case QMetaType::LongLong:
                inteiros[i] = x.toLongLong();
                v.sqltype = SQL_INT64 + 1;
                v.sqllen = sizeof(ISC_INT64);
                v.sqldata = reinterpret_cast<char *>(&inteiros[i]);
                break;
            case QMetaType::Double:
                reais[i] = x.toDouble();
                v.sqltype = SQL_DOUBLE + 1;
                v.sqllen = sizeof(double);
                v.sqldata = reinterpret_cast<char *>(&reais[i]);
                break;
            case QMetaType::QDate: {
                const QDate d = x.toDate();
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
            default:
                textos[i] = x.toString().toUtf8();
                v.sqllen = short(textos[i].size());
                v.sqldata = textos[i].data();
                break;
            }
        }
        entrada->sqld = short(valores.size());
        if (isc_dsql_execute(m_status, &m_tr, &c.stmt, SQL_DIALECT_V6, valores.isEmpty() ? nullptr : entrada.get())) {
            notaErro();
            return -1;
        }
        if (c.saida->sqld == 0)
            return 0;
        qint64 linhas = 0;
        ISC_STATUS r;
        while ((r = isc_dsql_fetch(m_status, &c.stmt, SQL_DIALECT_V6, c.saida.get())) == 0) {
            ++linhas;
            m_ultimo = primeiraColuna(c);
        }
        ISC_STATUS_ARRAY s;
        isc_dsql_free_statement(s, &c.stmt, DSQL_close);
        if (r != 100) {
            notaErro();
            return -1;
        }
        return linhas;
    }

    qint64 ultimo() const { return m_ultimo; }

private:
    struct Comando {
        isc_stmt_handle stmt = 0;
        std::unique_ptr<XSQLDA, void (*)(XSQLDA *)> saida{nullptr, liberaSqlda};
        QVector<QByteArray> buffers;
        QVector<short> nulos;
    };

    static XSQLDA *novaSqlda(int n)
    {
        auto *d = static_cast<XSQLDA *>(::operator new(XSQLDA_LENGTH(n)));
        std::memset(d, 0, XSQLDA_LENGTH(n));
        d->version = SQLDA_VERSION1;
        d->sqln = short(n);
        return d;
    }
    static void liberaSqlda(XSQLDA *d) { ::operator delete(d); }

    static qint64 primeiraColuna(const Comando &c)
    {
        const XSQLVAR &v = c.saida->sqlvar[0];
        if ((v.sqltype & 1) && *v.sqlind == -1)
            return 0;
        switch (v.sqltype & ~1) {
        case SQL_SHORT: { short x; std::memcpy(&x, v.sqldata, sizeof x); return x; }
        case SQL_LONG: { ISC_LONG x; std::memcpy(&x, v.sqldata, sizeof x); return x; }
        case SQL_INT64: { ISC_INT64 x; std::memcpy(&x, v.sqldata, sizeof x); return x; }
        default: return 0;
        }
    }

    enum Tipo { LeituraConfirmada, LeituraDeUmMomento, Escrita };

    bool inicia(isc_tr_handle &tr, Tipo tipo, bool conta = true)
    {
        if (!m_db) {
            m_erro = QStringLiteral("sem conexao nativa");
            return false;
        }
        static char leitura[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                 isc_tpb_nowait};
        static char instantaneo[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
        // What the connection's own transactions take: the engine's default.
        static char escrita[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_wait};
        char *tpb = tipo == LeituraConfirmada ? leitura : tipo == LeituraDeUmMomento ? instantaneo : escrita;
        const short n = tipo == LeituraConfirmada ? short(sizeof leitura)
                        : tipo == LeituraDeUmMomento ? short(sizeof instantaneo)
                                              : short(sizeof escrita);
        if (isc_start_transaction(m_status, &tr, 1, &m_db, n, tpb)) {
            notaErro();
            return false;
        }
        if (conta && tipo == Escrita)
            ++m_escritas;
        return true;
    }

    void notaErro()
    {
        char buf[512];
        const ISC_STATUS *p = m_status;
        m_erro.clear();
        while (fb_interpret(buf, sizeof buf, &p))
            m_erro += QString::fromUtf8(buf) + QLatin1Char(' ');
    }

    QSqlDatabase m_banco;
    isc_db_handle m_db = 0;
    isc_tr_handle m_tr = 0;
    ISC_STATUS_ARRAY m_status{};
    std::vector<Comando> m_comandos;
    qint64 m_ultimo = 0;
    int m_escritas = 0;
    QString m_erro;
};
