// Preloaded into the terminal program by the tests: counts the database client calls
// made while MERCAVO_CONTA_CHAMADAS is set and kills the process (SIGKILL) at call
// number MERCAVO_MATA_NA_CHAMADA, before the call reaches the client library. At a
// normal exit the count goes to the file MERCAVO_CHAMADAS_ARQUIVO.
#include <ibase.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

namespace {

long contagem = 0;

void conta()
{
    // Calls made while MERCAVO_CONTA_CHAMADAS is unset are neither counted nor able to trigger the
    // kill. The terminal sets the variable just before one operation and unsets it right after, so
    // only that operation's calls are numbered.
    if (!std::getenv("MERCAVO_CONTA_CHAMADAS"))
        return;
    ++contagem;
    // The target is read once, at the first counted call, and kept for the life of the process. If
    // the variable is missing, the target is 0 and nothing is ever killed; a non-numeric value
    // also gives 0 through atol. With a target of 3, the third counted call kills the process
    // before it is forwarded.
    static const long alvo = [] {
        const char *e = std::getenv("MERCAVO_MATA_NA_CHAMADA");
        return e ? std::atol(e) : 0L;
    }();
    // SIGKILL cannot be caught, so no destructor runs after it and a killed process writes no
    // count file. Because the counter only grows, equality holds for exactly one call.
    if (alvo > 0 && contagem == alvo)
        ::kill(::getpid(), SIGKILL);
}

// This static object is destroyed at a normal process exit, so the count is written only then. If
// the file name is unset or the file cannot be opened, the count is silently dropped.
struct Relato {
    ~Relato()
    {
        if (const char *f = std::getenv("MERCAVO_CHAMADAS_ARQUIVO"))
            if (FILE *a = std::fopen(f, "w")) {
                std::fprintf(a, "%ld\n", contagem);
                std::fclose(a);
            }
    }
} relato;

template <class F>
F real(const char *nome)
{
    // RTLD_NEXT looks up the symbol in the objects loaded after this preloaded one, which is how
    // the real client library function is reached instead of this wrapper. The result is null if
    // no later object defines the name.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

} // namespace

// The macro counts first, so a kill happens before the real call runs. The function-local static
// resolves the real function once per wrapper. The arguments are then forwarded unchanged and the
// client's status is returned as is.
#define REPASSA(nome, ...)                                                                                              \
    conta();                                                                                                           \
    static const auto f = real<decltype(&nome)>(#nome);                                                                \
    return f(__VA_ARGS__);

extern "C" {

// decltype(&nome) is the type of this wrapper itself, which is the signature declared in ibase.h,
// so the pointer found by dlsym is called with the same types.
ISC_STATUS ISC_EXPORT isc_dsql_allocate_statement(ISC_STATUS *s, isc_db_handle *d, isc_stmt_handle *st)
{
    REPASSA(isc_dsql_allocate_statement, s, d, st)
}

ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS *s, isc_tr_handle *t, isc_stmt_handle *st, unsigned short n,
                                       const ISC_SCHAR *sql, unsigned short dialeto, XSQLDA *x)
{
    REPASSA(isc_dsql_prepare, s, t, st, n, sql, dialeto, x)
}

ISC_STATUS ISC_EXPORT isc_dsql_describe_bind(ISC_STATUS *s, isc_stmt_handle *st, unsigned short d, XSQLDA *x)
{
    REPASSA(isc_dsql_describe_bind, s, st, d, x)
}

ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS *s, isc_tr_handle *t, isc_stmt_handle *st, unsigned short d,
                                       const XSQLDA *x)
{
    REPASSA(isc_dsql_execute, s, t, st, d, x)
}

ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS *s, isc_tr_handle *t, isc_stmt_handle *st, unsigned short d,
                                        const XSQLDA *e, const XSQLDA *x)
{
    REPASSA(isc_dsql_execute2, s, t, st, d, e, x)
}

ISC_STATUS ISC_EXPORT isc_dsql_fetch(ISC_STATUS *s, isc_stmt_handle *st, unsigned short d, const XSQLDA *x)
{
    REPASSA(isc_dsql_fetch, s, st, d, x)
}

ISC_STATUS ISC_EXPORT isc_dsql_free_statement(ISC_STATUS *s, isc_stmt_handle *st, unsigned short o)
{
    REPASSA(isc_dsql_free_statement, s, st, o)
}

ISC_STATUS ISC_EXPORT isc_dsql_sql_info(ISC_STATUS *s, isc_stmt_handle *st, short n, const ISC_SCHAR *i, short m,
                                        ISC_SCHAR *b)
{
    REPASSA(isc_dsql_sql_info, s, st, n, i, m, b)
}

ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS *s, isc_tr_handle *t)
{
    REPASSA(isc_commit_transaction, s, t)
}

ISC_STATUS ISC_EXPORT isc_commit_retaining(ISC_STATUS *s, isc_tr_handle *t)
{
    REPASSA(isc_commit_retaining, s, t)
}

ISC_STATUS ISC_EXPORT isc_rollback_transaction(ISC_STATUS *s, isc_tr_handle *t)
{
    REPASSA(isc_rollback_transaction, s, t)
}

ISC_STATUS ISC_EXPORT isc_start_multiple(ISC_STATUS *s, isc_tr_handle *t, short n, void *teb)
{
    REPASSA(isc_start_multiple, s, t, n, teb)
}
}
