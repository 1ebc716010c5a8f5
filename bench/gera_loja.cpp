// Fills a fresh set of databases with a shop of the chosen size: groups, suppliers,
// salespeople, customers, products (6-digit codes and some EAN-13), the stock ledger
// with a few best-sellers holding most of the sales, cash sessions on several
// terminals, sales and receivable titles. The same seed gives the same shop.
//
//   mercavo-gera-loja --destino DIR [--produtos N] [--fichas N] [--vendas N]
//                     [--titulos N] [--clientes N] [--ordens N] [--terminais N] [--semente N]
//                     [--modelos DIR]   (copies new databases from DIR instead of creating them)
// Without sizes it makes the full-size shop: 100 000 products, 2 000 000 ledger rows,
// 1 000 000 sales, 300 000 receivable titles and 50 000 customers.
#include "products/Produtos.h"
#include "products/SaldoEstoque.h"
#include "Caminhos.h"
#include "bench/CalendarioLoja.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cmath>
#include <numeric>
#include <random>

namespace {

// Shared stream on standard output for every progress and error message; each message ends with
// Qt::endl, which flushes it at once.
QTextStream saida(stdout);

// A failure unwinds to main, which closes the databases before the program ends:
// leaving the engine with attachments open at exit can wedge it for other processes.
struct Falha {};

// Single source of randomness for the whole shop: every draw goes through this one generator, in
// the order the code makes them, so adding or moving a draw changes everything generated after it
// for the same seed.
struct Sorteio {
    explicit Sorteio(quint64 semente) : g(semente) {}
    std::mt19937_64 g;
    // Both bounds are inclusive: inteiro(1, 3) returns 1, 2 or 3.
    int inteiro(int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(g); }
    double real(double de, double ate) { return std::uniform_real_distribution<double>(de, ate)(g); }
    bool chance(double p) { return std::bernoulli_distribution(p)(g); }
    // Picks one element uniformly; the list must not be empty, since an empty list would ask for a
    // number between 0 and -1.
    template <typename T> const T &um(const QList<T> &l) { return l.at(inteiro(0, int(l.size()) - 1)); }
};

const QStringList Itens = {"ARROZ", "FEIJAO", "ACUCAR", "CAFE", "OLEO DE SOJA", "LEITE", "MACARRAO", "BISCOITO",
                           "SABAO EM PO", "DETERGENTE", "SHAMPOO", "CREME DENTAL", "FARINHA DE TRIGO", "SAL",
                           "VINAGRE", "MOLHO DE TOMATE", "SUCO", "REFRIGERANTE", "CERVEJA", "AGUA MINERAL",
                           "IOGURTE", "QUEIJO MUSSARELA", "PRESUNTO", "MARGARINA", "MANTEIGA", "CHOCOLATE", "BALA",
                           "PAPEL HIGIENICO", "ESPONJA", "AMACIANTE", "DESINFETANTE", "FRANGO", "CARNE MOIDA",
                           "LINGUICA", "OVOS", "BATATA", "CEBOLA", "ALHO", "TOMATE", "BANANA", "FUBA", "AVEIA",
                           "ACHOCOLATADO", "CAFE SOLUVEL", "GELATINA", "PIPOCA", "SARDINHA", "MILHO VERDE",
                           "ERVILHA", "SABONETE", "DESODORANTE", "ALVEJANTE", "GUARDANAPO", "FOSFORO", "VELA"};
// The two empty entries give a name with no type in two draws out of fifteen; the caller's
// simplified() then removes the double space this leaves.
const QStringList Tipos = {"", "", "TIPO 1", "INTEGRAL", "LIGHT", "ZERO", "TRADICIONAL", "EXTRA", "PREMIUM",
                           "DIET", "NATURAL", "LIMAO", "MORANGO", "COCO", "CHOCOLATE"};
const QStringList Marcas = {"VALEVERDE", "SOLNASCENTE", "CAMPOALTO", "RIOCLARO", "TERRAFINA", "BOMGOSTO",
                            "AURORINHA", "SANTELMO", "MONTEAZUL", "BELAFLOR", "DONAJOANA", "TRESPINHOS"};
const QStringList Medidas = {"1KG", "5KG", "500G", "200G", "1L", "2L", "350ML", "600ML", "UN", "12UN", "90G", "400G"};
const QStringList Nomes = {"MARIA", "JOSE", "ANA", "JOAO", "FRANCISCA", "ANTONIO", "ADRIANA", "CARLOS", "JULIANA",
                           "PAULO", "MARCIA", "PEDRO", "ALINE", "LUCAS", "SANDRA", "MARCOS", "PATRICIA", "RAFAEL",
                           "FERNANDA", "LUIZ", "CAMILA", "GABRIEL", "BRUNA", "DANIEL", "VERA", "RITA", "EDSON"};
const QStringList Sobrenomes = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA",
                                "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO", "ALMEIDA", "LOPES",
                                "SOARES", "FERNANDES", "VIEIRA", "BARBOSA", "ROCHA", "DIAS", "NASCIMENTO", "ANDRADE"};
const QStringList Ruas = {"RUA DAS FLORES", "AV BRASIL", "RUA SAO JOSE", "RUA DO COMERCIO", "AV CENTRAL",
                          "RUA DA PAZ", "TRAVESSA DO SOL", "RUA SETE DE SETEMBRO", "RUA QUINZE", "AV DAS PALMEIRAS"};
const QStringList Bairros = {"CENTRO", "JARDIM AMERICA", "VILA NOVA", "SANTA CRUZ", "BOA VISTA", "SAO PEDRO",
                             "PARQUE INDUSTRIAL", "ALTO DA SERRA"};
const QStringList Cidades = {"SAO JOAQUIM", "SANTA LUZIA", "BOM JESUS", "NOVA ESPERANCA", "PORTO ALEGRETE",
                             "CAMPO VERDE", "RIO DO OESTE"};
const QStringList Grupos = {"MERCEARIA", "BEBIDAS", "LIMPEZA", "HIGIENE", "FRIOS", "HORTIFRUTI", "ACOUGUE",
                            "PADARIA", "DOCES", "BAZAR", "CONGELADOS", "MATINAIS", "ENLATADOS", "PET", "UTILIDADES",
                            "PAPELARIA", "CEREAIS", "TEMPEROS", "LATICINIOS", "DESCARTAVEIS"};

// Builds a 13-digit barcode: the three fixed digits, nine random ones, then the check digit
// computed from the first twelve.
QString ean13(Sorteio &s)
{
    QString c = QStringLiteral("789");
    for (int i = 0; i < 9; ++i) c += QChar(u'0' + s.inteiro(0, 9));
    int soma = 0;
    // Digits at even positions weigh 1 and those at odd positions weigh 3; the fixed prefix alone
    // adds 7*1 + 8*3 + 9*1 = 40.
    for (int i = 0; i < 12; ++i) soma += (c.at(i).unicode() - u'0') * (i % 2 ? 3 : 1);
    // Check digit is whatever brings the weighted sum up to a multiple of ten: a sum of 87 gives
    // 3, and a sum of 90 gives 0 because of the outer % 10.
    return c + QChar(u'0' + (10 - soma % 10) % 10);
}

// Inserts in batches: prepared statements on one connection share one transaction,
// committed every so many rows (the driver ties a prepared statement to the
// transaction it was prepared in, so each batch prepares them again).
class Carga {
public:
    // Opens the first transaction at construction, so rows can be inserted right away; the
    // destructor closes it through fecha(), including when a Falha unwinds through the scope.
    explicit Carga(QSqlDatabase db, int tamanho = 10000) : m_db(db), m_tamanho(tamanho) { m_db.transaction(); }
    ~Carga() { fecha(); }
    // Returns the statement's index, which stays valid for the life of the Carga because a commit
    // replaces each slot in place rather than reordering the vector.
    int prepara(const QString &sql)
    {
        m_sqls << sql;
        m_qs.push_back(std::make_unique<QSqlQuery>(m_db));
        if (!m_qs.back()->prepare(sql)) falha(*m_qs.back());
        return int(m_qs.size()) - 1;
    }
    void insere(int i, const QVariantList &valores)
    {
        QSqlQuery &q = *m_qs[i];
        for (int k = 0; k < valores.size(); ++k) q.bindValue(k, valores[k]);
        if (!q.exec()) falha(q);
        // Per-statement count, read back by linhas(); it survives commits and fecha().
        ++m_linhas[i];
        // m_n counts rows across all statements of this Carga, so with the default size of 10000 a
        // commit happens after every 10000 inserts in total, whichever statements made them.
        if (++m_n % m_tamanho == 0) {
            // Every statement is finished before the commit and then prepared again in the new
            // transaction, including statements of Lotes whose scope has already ended.
            for (auto &x : m_qs) x->finish();
            m_db.commit();
            m_db.transaction();
            for (int k = 0; k < m_qs.size(); ++k) {
                m_qs[k] = std::make_unique<QSqlQuery>(m_db);
                if (!m_qs[k]->prepare(m_sqls[k])) falha(*m_qs[k]);
            }
        }
    }
    // Safe to call twice: the flag makes the destructor's call a no-op after an explicit fecha().
    // The statements are dropped before the final commit.
    void fecha()
    {
        if (m_fechado) return;
        m_fechado = true;
        m_qs.clear();
        m_db.commit();
    }
    // Reports 0 for an index that has inserted nothing, since QHash::value returns a
    // default-constructed value.
    qint64 linhas(int i) const { return m_linhas.value(i); }

private:
    // Prints the driver's error with the failing SQL, then throws; the enclosing Carga's
    // destructor still runs while the stack unwinds.
    static void falha(const QSqlQuery &q)
    {
        saida << "erro: " << q.lastError().text() << "\n" << q.lastQuery() << Qt::endl;
        throw Falha{};
    }
    QSqlDatabase m_db;
    int m_tamanho;
    QStringList m_sqls;
    std::vector<std::unique_ptr<QSqlQuery>> m_qs;
    QHash<int, qint64> m_linhas;
    qint64 m_n = 0;
    bool m_fechado = false;
};

// One statement of a load.
class Lote {
public:
    // Prepares its statement at construction, inside the Carga's current transaction.
    Lote(Carga &c, const QString &sql) : m_c(c), m_i(c.prepara(sql)) {}
    // Values bind by position, in the order of the statement's placeholders.
    void operator()(const QVariantList &valores) { m_c.insere(m_i, valores); }
    // Counts only rows inserted through this statement of the Carga.
    qint64 linhas() const { return m_c.linhas(m_i); }

private:
    Carga &m_c;
    int m_i;
};

QSqlDatabase abre(const QString &nome, const QString &arquivo)
{
    // Each connection needs its own name so that the main database and the local one can stay open
    // together; main later closes them by these names.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
    db.setDatabaseName(arquivo);
    db.setUserName(QStringLiteral("SYSDBA"));
    // Makes the connection exchange text as UTF-8.
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (!db.open()) {
        saida << "erro ao abrir " << arquivo << ": " << db.lastError().text() << Qt::endl;
        throw Falha{};
    }
    return db;
}

// The search indexes of a database, switched off for a large load and rebuilt after it
// in one sort each, which is much faster than keeping them up row by row.
QStringList indicesDeBusca(QSqlDatabase db)
{
    QSqlQuery q(db);
    // Keeps user indexes that are neither unique nor behind a constraint; primary, foreign and
    // unique keys stay active, so their checks still apply during the load.
    q.exec(QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND COALESCE(RDB$UNIQUE_FLAG, 0) = 0 AND RDB$INDEX_NAME NOT IN "
                          "(SELECT RDB$INDEX_NAME FROM RDB$RELATION_CONSTRAINTS WHERE RDB$INDEX_NAME IS NOT NULL)"));
    QStringList l;
    while (q.next()) l << q.value(0).toString().trimmed();
    return l;
}

// Setting an index ACTIVE rebuilds it from the table's current rows, which is where the one sort
// per index happens after the load.
void ligaIndices(QSqlDatabase db, const QStringList &indices, bool ligados)
{
    for (const QString &i : indices) {
        QSqlQuery q(db);
        // Names come from the catalogue, never from outside.
        if (!q.exec(QStringLiteral("ALTER INDEX %1 %2").arg(i, ligados ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")))) {
            saida << "erro: " << q.lastError().text() << Qt::endl;
            throw Falha{};
        }
    }
}

// All three triggers are switched together, stopping at the first one that fails; the load turns
// them off and the end of executa turns them back on after the totals have been recomputed.
void ligaGatilhoSaldo(QSqlDatabase db, bool ligado)
{
    QSqlQuery q(db);
    for (const char *gatilho : {"ESTFIC_SALDO", "ESTFIC_TOTAL", "PRODUTOS_CONTA"})
        if (!q.exec(QStringLiteral("ALTER TRIGGER %1 %2").arg(QLatin1String(gatilho), ligado ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")))) {
            saida << "erro: " << q.lastError().text() << Qt::endl;
            throw Falha{};
        }
}

// One first name and two surnames from the lists; callers cut the result to the width of the
// column they fill.
QString nomePessoa(Sorteio &s)
{
    return s.um(Nomes) + QLatin1Char(' ') + s.um(Sobrenomes) + QLatin1Char(' ') + s.um(Sobrenomes);
}


// The stock reports' part of the shop: an expiry date on about one product in ten,
// 200 kits of two to four components each, and a few kit sales on every open day
// (ledger rows under "/" and the kit's code, at the kit's price).
void geraEstoque(Carga &carga, Sorteio &s, const QStringList &codigos, const QVector<QDate> &abertos, int nTerminais)
{
    // Uses the last open day, so abertos must not be empty; expiry dates fall from 90 days before
    // it to 365 days after it.
    const QDate fim = abertos.last();
    {
        Lote v(carga, QStringLiteral("UPDATE PRODUTOS SET VALIDADE = ? WHERE CODIGO = ?"));
        for (const QString &c : codigos)
            if (s.chance(0.1)) v({fim.addDays(s.inteiro(-90, 365)), c});
    }
    const int nKits = 200;
    QVector<double> precoKit;
    {
        Lote km(carga, QStringLiteral("INSERT INTO KITMASTER (CODIGO, NOME, VALOT) VALUES (?, ?, ?)"));
        Lote kp(carga, QStringLiteral("INSERT INTO KITPROD (CODIGO, CODPROD, QUANT) VALUES (?, ?, ?)"));
        for (int k = 1; k <= nKits; ++k) {
            // Kit price from 5.00 to 50.00 in steps of one cent.
            const double preco = double(s.inteiro(500, 5000)) / 100;
            precoKit << preco;
            km({QString::number(k), QStringLiteral("KIT %1").arg(k), preco});
            // Components are drawn with replacement, so one kit can list the same product twice.
            for (int c = s.inteiro(2, 4); c > 0; --c)
                kp({QString::number(k), codigos[s.inteiro(0, int(codigos.size()) - 1)], double(s.inteiro(1, 3))});
        }
    }
    Lote fic(carga, QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, "
                                "CLIENTE, CAIXA, TERMINAL, HORA) VALUES (?, ?, ?, 0, ?, ?, 1, ?, 1, ?, ?, '12:00:00')"));
    // Note numbers take the 9001 to 9005 slots of each day's block: for day index 0 and v = 3 the
    // note is 19003; for day index 311 it is 3129003. Each row sells one kit to customer 1 by
    // salesperson 1, in that day's session.
    for (int dia = 0; dia < abertos.size(); ++dia)
        for (int v = s.inteiro(1, 5); v > 0; --v) {
            const int k = s.inteiro(1, nKits);
            fic({QStringLiteral("/%1").arg(k), abertos[dia], QStringLiteral("KIT %1").arg(k), 1.0,
                 (dia + 1) * 10000 + 9000 + v, precoKit[k - 1], dia + 1, s.inteiro(1, nTerminais)});
        }
}

} // namespace

// Service orders with their lines: a few description lines and priced services, and
// parts taken from the products; about one in three concluded in the two years.
void geraOrdensServico(Carga &carga, Sorteio &s, int n, const QStringList &codigos, const QVector<double> &precos,
                       int nClientes, const QDate &inicio, int dias)
{
    // Service orders, with their service and part lines, keyed by the order number i.
    static const QStringList Equipamentos = {"GELADEIRA", "FOGAO", "TELEVISOR", "MOTO", "BICICLETA", "CARRO",
                                             "LAVADORA", "NOTEBOOK", "CELULAR", "MICROONDAS"};
    static const QStringList Servicos = {"TROCA DE PECA", "MAO DE OBRA", "REVISAO GERAL", "LIMPEZA", "SOLDA",
                                         "REGULAGEM", "DIAGNOSTICO", "INSTALACAO"};
    Lote ordem(carga, QStringLiteral("INSERT INTO ORDSERVICO (CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, "
                                     "EQUIPAMENTO, MARCA, MODELO, ANO, KM, DATAENTRADA, DATACONCLUSAO, DEFEITO1) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Lote servico(carga, QStringLiteral("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES (?, ?, ?, ?)"));
    Lote peca(carga, QStringLiteral("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES (?, ?, ?, ?)"));
    // Typed null, so the driver binds NULL to the numeric columns of the description-only lines.
    const QVariant semNumero(QMetaType(QMetaType::Double));
    for (int i = 1; i <= n; ++i) {
        // Status 0 is stored as NULL. Only statuses 7 and 8, two values in nine, get a conclusion
        // date; the others get a NULL date.
        const int status = s.inteiro(0, 8);
        // dias is used here as an offset in calendar days from inicio, not as an index into the
        // open days, so an entry date can land on a closed day.
        const QDate entrada = inicio.addDays(s.inteiro(0, dias - 1));
        const QDate conclusao = entrada.addDays(s.inteiro(1, 20));
        // Technician codes run from "0002" to "0006" on 80% of the orders and are NULL on the
        // rest.
        ordem({i, s.inteiro(1, nClientes), nomePessoa(s).left(40), status ? QVariant(QString::number(status)) : QVariant(),
               s.chance(0.8) ? QVariant(QStringLiteral("000%1").arg(s.inteiro(2, 6))) : QVariant(), s.um(Equipamentos),
               s.um(Marcas).left(15), QStringLiteral("MOD %1").arg(s.inteiro(1, 99)), QString::number(s.inteiro(1990, 2025)),
               QString::number(s.inteiro(0, 99999)), entrada,
               status >= 7 ? QVariant(conclusao) : QVariant(QMetaType(QMetaType::QDate)), QStringLiteral("NAO LIGA")});
        const QString chave = QString::number(i);
        for (int k = s.inteiro(1, 3); k > 0; --k) {
            // About three service lines in ten are preceded by a text-only line with no quantity
            // and no value.
            if (s.chance(0.3))
                servico({chave, QStringLiteral("DETALHE DO SERVICO"), semNumero, semNumero});
            servico({chave, s.um(Servicos), double(s.inteiro(1, 3)), double(s.inteiro(2000, 30000)) / 100});
        }
        for (int k = s.inteiro(0, 4); k > 0; --k) {
            const int p = s.inteiro(0, int(codigos.size()) - 1);
            // codigos and precos are filled together, so index p is valid in both and the part
            // takes the product's sale price.
            peca({chave, codigos.at(p), double(s.inteiro(1, 5)), precos.value(p)});
        }
    }
}

// Parses the options, creates or copies the databases, then loads everything through one Carga on
// the main database, in this order: registers, customers, products, ledger, sales and titles, cash
// movements, kits and service orders. It then recomputes the totals and reactivates the triggers
// and indexes. Returns 2 for usage errors and 1 for setup failures; database failures throw Falha.
static int executa(QCoreApplication &app)
{
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Gera uma loja de teste em bancos novos"));
    p.addHelpOption();
    p.addOption({QStringLiteral("destino"), QStringLiteral("pasta dos bancos (criados aqui)"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("produtos"), QStringLiteral("produtos"), QStringLiteral("n"), QStringLiteral("100000")});
    p.addOption({QStringLiteral("fichas"), QStringLiteral("linhas do razão de estoque"), QStringLiteral("n"), QStringLiteral("2000000")});
    p.addOption({QStringLiteral("vendas"), QStringLiteral("vendas"), QStringLiteral("n"), QStringLiteral("1000000")});
    p.addOption({QStringLiteral("titulos"), QStringLiteral("títulos a receber"), QStringLiteral("n"), QStringLiteral("300000")});
    p.addOption({QStringLiteral("clientes"), QStringLiteral("clientes"), QStringLiteral("n"), QStringLiteral("50000")});
    p.addOption({QStringLiteral("ordens"), QStringLiteral("ordens de serviço"), QStringLiteral("n"), QStringLiteral("20000")});
    p.addOption({QStringLiteral("terminais"), QStringLiteral("terminais de caixa"), QStringLiteral("n"), QStringLiteral("3")});
    p.addOption({QStringLiteral("modelos"), QStringLiteral("copia os bancos novos desta pasta em vez de criá-los"), QStringLiteral("pasta")});
    p.addOption({QStringLiteral("semente"), QStringLiteral("semente"), QStringLiteral("n"), QStringLiteral("1")});
    p.process(app);
    const QString destino = p.value(QStringLiteral("destino"));
    if (destino.isEmpty()) {
        saida << "informe --destino" << Qt::endl;
        return 2;
    }
    // Invalid numbers read as 0 and are clamped. At least one product, sale and customer is
    // needed, because later code draws from ranges that start at 1 and divides by nVendas.
    const int nProdutos = std::max(1, p.value(QStringLiteral("produtos")).toInt());
    // At least one ledger row per product, since every product gets an initial-stock row before
    // any other row.
    const qint64 nFichas = std::max<qint64>(nProdutos, p.value(QStringLiteral("fichas")).toLongLong());
    const int nVendas = std::max(1, p.value(QStringLiteral("vendas")).toInt());
    const int nTitulos = std::max(0, p.value(QStringLiteral("titulos")).toInt());
    const int nClientes = std::max(1, p.value(QStringLiteral("clientes")).toInt());
    // Terminals are limited to 1 to 99.
    const int nTerminais = std::clamp(p.value(QStringLiteral("terminais")).toInt(), 1, 99);
    const int nOrdens = std::max(0, p.value(QStringLiteral("ordens")).toInt());
    // An invalid or missing seed number reads as 0.
    Sorteio s(p.value(QStringLiteral("semente")).toULongLong());

    QElapsedTimer relogio;
    relogio.start();
    QDir().mkpath(destino);
    // Refuses to run if any of the three databases already exists, so existing databases are never
    // overwritten or mixed with a new load.
    for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
        if (QFile::exists(destino + QLatin1Char('/') + QLatin1String(f))) {
            saida << "já existem bancos em " << destino << Qt::endl;
            return 2;
        }
    const QString modelos = p.value(QStringLiteral("modelos"));
    if (!modelos.isEmpty()) {
        for (const char *f : {"KESAQUINTOR16.FDB", "QINTCHEQUES16.FDB", "KesaLocal16.FDB"})
            if (!QFile::copy(modelos + QLatin1Char('/') + QLatin1String(f), destino + QLatin1Char('/') + QLatin1String(f))) {
                saida << "falha ao copiar " << f << " de " << modelos << Qt::endl;
                return 1;
            }
    } else if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral(MERCAVO_DB_DIR "/cria_bancos.sh"), destino}) != 0) {
        saida << "falha ao criar os bancos" << Qt::endl;
        return 1;
    }
    saida << "bancos criados em " << relogio.elapsed() / 1000.0 << " s" << Qt::endl;
    QSqlDatabase db = abre(QStringLiteral("principal"), destino + QStringLiteral("/KESAQUINTOR16.FDB"));
    QSqlDatabase local = abre(QStringLiteral("local"), destino + QStringLiteral("/KesaLocal16.FDB"));

    // A fixed calendar: two years of trade ending on a fixed day.
    const QDate fimPeriodo = CalendarioLoja::fim();
    const QDate inicioPeriodo = CalendarioLoja::inicio();
    // The shop opens every day but Sundays; each open day is one cash session.
    const QVector<QDate> abertos = CalendarioLoja::abertos();
    const int dias = int(abertos.size());
    // Maps a date to its session number, counted from 1: the first open day on or after d. A
    // Sunday maps to the next open day, and a date after the last open day gives dias + 1.
    const auto sessaoDe = [&](const QDate &d) {
        return int(std::lower_bound(abertos.begin(), abertos.end(), d) - abertos.begin()) + 1;
    };

    const QStringList indices = indicesDeBusca(db);
    // Indexes are switched off before any insert and back on only after the whole load and the
    // recomputed totals.
    ligaIndices(db, indices, false);
    // The stock beside the ledger and the count of products are summed once after the
    // load, not row by row.
    ligaGatilhoSaldo(db, false);
    // Main load: every statement below shares this Carga, so the commits every 10000 rows cover
    // whatever mix of tables was written last.
    Carga carga(db);
    {
        Lote g(carga, QStringLiteral("INSERT INTO TIPOS (CODIGO, NOME, QUANT, VALOR) VALUES (?, ?, 0, 0)"));
        // Group codes run from 1 to 20, the range products draw their CLASSE from.
        for (int i = 0; i < Grupos.size(); ++i) g({i + 1, Grupos[i]});
        Lote f(carga, QStringLiteral("INSERT INTO FORNECEDOR (CODIGO, NOME, CIDADE, ESTADO, FONE, CNPJ) VALUES (?, ?, ?, ?, ?, ?)"));
        // Fifty suppliers, matching the 1 to 50 range products draw FORNECEDOR from.
        for (int i = 1; i <= 50; ++i)
            f({i, QStringLiteral("DISTRIBUIDORA %1 %2").arg(s.um(Marcas)).arg(i), s.um(Cidades), QStringLiteral("SP"),
               QStringLiteral("(11) 3%1").arg(s.inteiro(1000000, 9999999)),
               QStringLiteral("%1.%2.%3/0001-%4").arg(s.inteiro(10, 99)).arg(s.inteiro(100, 999)).arg(s.inteiro(100, 999)).arg(s.inteiro(10, 99))});
        Lote v(carga, QStringLiteral("INSERT INTO VENDEDOR (CODIGO, NOME, VALOR) VALUES (?, ?, 0)"));
        // Salespeople 2 to 6 are inserted here, while sales and vouchers use codes 1 to 6, so a
        // row with code 1 has to be in the database already.
        for (int i = 2; i <= 6; ++i) v({i, nomePessoa(s).left(30)});
    }

    // Customers (code 1, the walk-in customer, comes with the database).
    {
        Lote c(carga, QStringLiteral("INSERT INTO CLIENTES (CODIGO, BLOQUEADO, NOME, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, "
                                  "FONE, CNPJ, NASC, LIMITE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Codes run from 2 to nClientes; with nClientes = 1, no customer is inserted.
        for (int i = 2; i <= nClientes; ++i)
            c({i, s.chance(0.03) ? "S" : "N", nomePessoa(s).left(40),
               QStringLiteral("%1, %2").arg(s.um(Ruas)).arg(s.inteiro(1, 2000)), s.um(Bairros), s.um(Cidades),
               QStringLiteral("SP"), QStringLiteral("%1-%2").arg(s.inteiro(10000, 99999)).arg(s.inteiro(100, 999)),
               QStringLiteral("(11) 9%1").arg(s.inteiro(10000000, 99999999)),
               QStringLiteral("%1.%2.%3-%4").arg(s.inteiro(100, 999)).arg(s.inteiro(100, 999)).arg(s.inteiro(100, 999)).arg(s.inteiro(10, 99)),
               QDate(1950, 1, 1).addDays(s.inteiro(0, 20000)), double(s.inteiro(0, 20) * 100)});
    }

    // Products: mostly 6-digit codes with gaps, about one in seven an EAN-13 barcode.
    QStringList codigos;
    QVector<double> precos;
    {
        // Only an EAN-13 can repeat an earlier code: numero only grows, and a code of six or seven
        // digits never equals one of thirteen. A repeat just draws again.
        QSet<QString> usados;
        Lote pr(carga, QStringLiteral(
            "INSERT INTO PRODUTOS (CODIGO, NOME, CLASSE, VALOR, VALOR1, VALOR2, UNIDADE, CUSTO, MEDIO, FORNECEDOR, "
            "MINIMO, REFERENCIA, MARCA, LOCACAO, BALANCA, CAIXA, ESTGERAL, COMISSAO) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        int numero = 0;
        for (int i = 0; i < nProdutos; ++i) {
            QString codigo;
            do {
                if (s.chance(1.0 / 7)) {
                    codigo = ean13(s);
                } else {
                    // Steps of 1 to 3 leave gaps between codes, for example 000002, 000005,
                    // 000006. The width of 6 is a minimum, so past 999999 the codes get seven
                    // digits.
                    numero += s.inteiro(1, 3);
                    codigo = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
                }
            } while (usados.contains(codigo));
            usados.insert(codigo);
            const QString marca = s.um(Marcas);
            QString nome = (s.um(Itens) + QLatin1Char(' ') + s.um(Tipos)).simplified() + QLatin1Char(' ') + marca
                           + QLatin1Char(' ') + s.um(Medidas);
            const bool peso = s.chance(0.05);
            // Cost from 0.50 to 60.00 and a markup from 1.2 to 1.8, both rounded to cents. For
            // example, cost 10.00 at 1.5 gives a price of 15.00, which makes VALOR1 14.25 and
            // VALOR2 13.50.
            const double custo = std::round(s.real(0.5, 60) * 100) / 100;
            const double preco = std::round(custo * s.real(1.2, 1.8) * 100) / 100;
            codigos << codigo;
            precos << preco;
            // About 5% of products are sold by weight, with unit KG and BALANCA "S"; of the rest,
            // about 10% use CX. The pack size of 12 is drawn on its own, independent of the unit.
            pr({codigo, nome.left(40), s.inteiro(1, int(Grupos.size())), preco, std::round(preco * 0.95 * 100) / 100,
                std::round(preco * 0.9 * 100) / 100, peso ? "KG" : (s.chance(0.1) ? "CX" : "UN"), custo, custo,
                s.inteiro(1, 50), double(s.inteiro(0, 20)), QStringLiteral("REF%1").arg(s.inteiro(1, 99999)),
                marca.left(20), QStringLiteral("A%1").arg(s.inteiro(1, 99)), peso ? "S" : "N",
                double(s.chance(0.1) ? 12 : 1), 0.0, double(s.inteiro(0, 5))});
        }
    }

    saida << "produtos gravados em " << relogio.elapsed() / 1000.0 << " s" << Qt::endl;
    // Best-sellers: product ranks follow a skewed law over a shuffled list.
    QVector<int> ordem(nProdutos);
    // ordem maps a rank to a product index. Shuffling it with the same generator means the
    // best-sellers are scattered among the codes instead of being the first ones inserted.
    std::iota(ordem.begin(), ordem.end(), 0);
    std::shuffle(ordem.begin(), ordem.end(), s.g);
    QVector<double> acumulado(nProdutos);
    {
        double soma = 0;
        // Rank r weighs 1/(r+1)^0.8, accumulated and then normalised to end at 1. With three
        // products the weights are 1, 0.574 and 0.415, so the cumulative table is 0.503, 0.791, 1,
        // and the top rank takes about half the draws.
        for (int r = 0; r < nProdutos; ++r) acumulado[r] = soma += 1.0 / std::pow(r + 1, 0.8);
        for (double &a : acumulado) a /= soma;
    }
    auto produtoSorteado = [&]() {
        const double u = s.real(0, 1);
        // First cumulative entry not below u; the min() that follows keeps the rank inside the
        // table.
        const int r = int(std::lower_bound(acumulado.begin(), acumulado.end(), u) - acumulado.begin());
        return ordem[std::min(r, nProdutos - 1)];
    };

    Lote fic(carga, QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, VENDEDOR, VALOR, "
                                "CLIENTE, CAIXA, TERMINAL, HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Initial stock of every product.
    for (int i = 0; i < nProdutos; ++i)
        fic({codigos[i], inicioPeriodo, "Estoque Inicial", double(s.inteiro(10, 500)), 0.0, 0, 0, precos[i], 0, 0, 0,
             "08:00:00"});
    // Goods entries: about one ledger row in twenty.
    const qint64 linhasVenda = std::max<qint64>(nVendas, (nFichas - nProdutos) * 19 / 20);
    const qint64 entradas = std::max<qint64>(0, nFichas - nProdutos - linhasVenda);
    for (qint64 i = 0; i < entradas; ++i) {
        // Entries follow the same skewed draw as sales, so the best-sellers are also the most
        // restocked, by 6 to 240 units on a random open day.
        const int pr = produtoSorteado();
        fic({codigos[pr], abertos[s.inteiro(0, dias - 1)], QStringLiteral("NF:%1").arg(s.inteiro(1000, 99999)),
             double(s.inteiro(6, 240)), 0.0, 0, 0, precos[pr], 0, 0, 0, "09:30:00"});
    }

    // Cash sessions: one per day and terminal, numbered per terminal.
    // Sales spread over them; each sale writes its lines, its header and its title.
    Lote fat(carga, QStringLiteral("INSERT INTO FATURA (NOTA, DATA, CLIENTE, VALOR, VENDEDOR, CODCLIENTE, CAIXA, TERMINAL, "
                                "HORA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    Lote rec(carga, QStringLiteral("INSERT INTO RECARQ (DUPLICATA, CODIGO, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, "
                                "NOME, NFISCAL, VENDEDOR, CAIXA, CAIXABAIXA, VALOR1, VALOR2, VALOR3, TERMINAL, HORA, "
                                "TERMINALBAIXA) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    {
        // The local database gets its own Carga, one session row per open day with an opening of
        // 100.0, and this scope commits it before the sales begin.
        Carga cargaLocal(local);
        Lote cd(cargaLocal, QStringLiteral("INSERT INTO CONTDATA (CAIXA, DATA, ABERTURA, NUMERADOR, OPERADOR) VALUES (?, ?, ?, 0, ?)"));
        for (int dia = 0; dia < dias; ++dia) cd({dia + 1, abertos[dia], 100.0, QStringLiteral("CAIXA")});
    }
    // One note counter per terminal and open day, stored at (terminal - 1) * dias + dia.
    QVector<int> contador(nTerminais * dias, 0);
    qint64 linhasFeitas = 0, numeroTitulo = 0;
    int titulosFeitos = 0;
    for (int v = 0; v < nVendas; ++v) {
        // lines of this sale, so that all sales together write linhasVenda rows
        const qint64 resta = linhasVenda - linhasFeitas;
        const int vendasRestantes = nVendas - v;
        // Spreads the remaining rows over the remaining sales. For example, with 10 rows left for
        // 4 sales the average is 2, the draw gives 1 to 3, and the cap is 10 - 3 = 7 so that each
        // later sale can still have one row. The last sale takes everything left.
        int linhas = int(resta / vendasRestantes);
        if (vendasRestantes > 1 && linhas > 1) linhas = s.inteiro(std::max(1, linhas / 2), linhas * 3 / 2);
        linhas = int(std::clamp<qint64>(linhas, 1, std::max<qint64>(1, resta - (vendasRestantes - 1))));
        if (vendasRestantes == 1) linhas = int(std::max<qint64>(1, resta));
        // Sales go to the open days in order and evenly: with 10 sales over 4 days, the day
        // indexes are 0,0,0,1,1,2,2,2,3,3.
        const int dia = int(qint64(v) * dias / nVendas);
        const int terminal = s.inteiro(1, nTerminais);
        const int caixa = dia + 1;
        const int seq = ++contador[(terminal - 1) * dias + dia];
        // Note number is the session number followed by the terminal's 4-digit sequence for that
        // day: session 12, sequence 7 gives 120007. The number does not include the terminal.
        const int nota = (QString::number(caixa) + QStringLiteral("%1").arg(seq, 4, 10, QLatin1Char('0'))).toInt();
        const QDate data = abertos[dia];
        const QString hora = QStringLiteral("%1:%2:%3").arg(s.inteiro(8, 20), 2, 10, QLatin1Char('0'))
                                 .arg(s.inteiro(0, 59), 2, 10, QLatin1Char('0')).arg(s.inteiro(0, 59), 2, 10, QLatin1Char('0'));
        // Seven sales in ten go to walk-in customer 1; the rest draw from all customers, 1
        // included.
        const int cliente = s.chance(0.7) ? 1 : s.inteiro(1, nClientes);
        const int vendedor = s.inteiro(1, 6);
        double total = 0;
        for (int l = 0; l < linhas; ++l) {
            const int pr = produtoSorteado();
            const double q = s.chance(0.8) ? 1.0 : double(s.inteiro(2, 6));
            total += q * precos[pr];
            fic({codigos[pr], data, cliente > 1 ? QStringLiteral("Cli:%1").arg(cliente) : QString(), 0.0, q, nota,
                 vendedor, precos[pr], cliente, caixa, terminal, hora});
        }
        linhasFeitas += linhas;
        // Lines are priced at the product's sale price, and the header total is their sum rounded
        // to cents.
        total = std::round(total * 100) / 100;
        fat({nota, data, cliente == 1 ? QStringLiteral("CONSUMIDOR") : QStringLiteral("CLIENTE %1").arg(cliente), total,
             vendedor, cliente, caixa, terminal, hora});
        // Titles: cash ones settled at once, the rest open or settled later.
        const int titulosDesta = titulosFeitos < nTitulos ? int((qint64(nTitulos) * (v + 1)) / nVendas) - titulosFeitos : 0;
        for (int t = 0; t < titulosDesta; ++t) {
            const bool dinheiro = s.chance(0.7);
            // Each title carries the total divided by the number of titles and rounded, so 100.00
            // over 3 titles gives 33.33 each.
            const double valor = std::round(total / titulosDesta * 100) / 100;
            const QDate venc = dinheiro ? data : data.addDays(30 * (t + 1));
            // Cash titles are settled on the sale's day, in the sale's session and terminal.
            // Others fall due 30, 60 and so on days later and count as paid only if due before the
            // period's end minus 0 to 60 days.
            const bool pago = dinheiro || venc < fimPeriodo.addDays(-s.inteiro(0, 60));
            // Payment session comes from the due date; min() caps it at the last session when
            // sessaoDe returns dias + 1.
            const int caixaBaixa = pago ? std::min(dias, dinheiro ? caixa : sessaoDe(venc)) : 0;
            const int termBaixa = pago ? (dinheiro ? terminal : s.inteiro(1, nTerminais)) : 0;
            // Title numbers are "01" for cash and "02" otherwise, then the running number padded
            // to nine digits, for example 01.000000001. Unpaid titles get NULL payment date,
            // payment session and payment terminal, and zero in VALOR2 and VALOR3.
            rec({QStringLiteral("%1.%2").arg(dinheiro ? "01" : "02").arg(++numeroTitulo, 9, 10, QLatin1Char('0')),
                 cliente, data, venc, pago ? QVariant(dinheiro ? data : venc) : QVariant(QMetaType(QMetaType::QDate)),
                 valor, dinheiro ? 1 : 2, cliente == 1 ? QStringLiteral("CONSUMIDOR") : QStringLiteral("CLIENTE %1").arg(cliente),
                 nota, vendedor, caixa, caixaBaixa ? QVariant(caixaBaixa) : QVariant(QMetaType(QMetaType::Int)), valor,
                 pago ? valor : 0.0, pago ? valor : 0.0, terminal, hora,
                 termBaixa ? QVariant(termBaixa) : QVariant(QMetaType(QMetaType::Int))});
        }
        titulosFeitos += titulosDesta;
    }
    // Every session of every terminal: an expense, a withdrawal and a reinforcement;
    // each employee takes a voucher a week and pays part of it back.
    {
        Lote desp(carga, QStringLiteral("INSERT INTO DESPKESA (DATA, HISTORICO, VALOR, CAIXA, TERMINAL) VALUES (?, ?, ?, ?, ?)"));
        Lote sang(carga, QStringLiteral("INSERT INTO SANGRIA (CAIXA, VALOR, DC, HISTORICO, TERMINAL) VALUES (?, ?, ?, ?, ?)"));
        Lote vales(carga, QStringLiteral("INSERT INTO VALES (CODIGO, DATA, HISTORICO, DEBITO, CREDITO) VALUES (?, ?, ?, ?, ?)"));
        // Typed null for the empty side of each voucher row, debit or credit.
        const QVariant semValor(QMetaType(QMetaType::Double));
        for (int dia = 0; dia < dias; ++dia) {
            for (int t = 1; t <= nTerminais; ++t) {
                desp({abertos[dia], QStringLiteral("DESPESA %1").arg(s.inteiro(1, 20)), double(s.inteiro(100, 5000)) / 100,
                      dia + 1, t});
                // DC "1" is a withdrawal of 50 to 300; DC "2" is a reinforcement of 10 to 50.
                sang({dia + 1, double(s.inteiro(50, 300)), QStringLiteral("1"), QStringLiteral("SANGRIA"), t});
                sang({dia + 1, double(s.inteiro(10, 50)), QStringLiteral("2"), QStringLiteral("REFORCO"), t});
            }
            // Vouchers are written only on open Mondays, six rows of debit and six of credit, for
            // codes 1 to 6.
            if (abertos[dia].dayOfWeek() == Qt::Monday)
                for (int vendedor = 1; vendedor <= 6; ++vendedor) {
                    vales({vendedor, abertos[dia], QStringLiteral("VALE"), double(s.inteiro(1000, 5000)) / 100, semValor});
                    vales({vendedor, abertos[dia], QStringLiteral("DESCONTO EM FOLHA"), semValor,
                           double(s.inteiro(500, 2000)) / 100});
                }
        }
    }
    // Kits and service orders reuse the product codes and prices, and go through the same Carga
    // before it is closed.
    geraEstoque(carga, s, codigos, abertos, nTerminais);
    geraOrdensServico(carga, s, nOrdens, codigos, precos, nClientes, inicioPeriodo, dias);
    // Commits the last partial batch. The totals below are then computed over committed rows, and
    // the triggers are still inactive.
    carga.fecha();
    saida << "linhas gravadas em " << relogio.elapsed() / 1000.0 << " s" << Qt::endl;
    if (const QString erro = RefazSaldo(db); !erro.isEmpty()) {
        saida << "erro: " << erro << Qt::endl;
        throw Falha{};
    }
    if (const QString erro = RefazContagemProdutos(db); !erro.isEmpty()) {
        saida << "erro: " << erro << Qt::endl;
        throw Falha{};
    }
    // Triggers first, then indexes: reactivating the indexes rebuilds them, which is the slow step
    // after a large load.
    ligaGatilhoSaldo(db, true);
    ligaIndices(db, indices, true);
    {
        QSqlQuery q(local);
        // Sets the local cash control to CAIXA 0 and NUMEDADOR equal to the number of sessions
        // written; the result of exec is not checked.
        q.exec(QStringLiteral("UPDATE CONTCAIXA SET CAIXA = 0, NUMEDADOR = %1").arg(dias));
    }
    // fic.linhas() counts initial stock, entries and sale lines only, since the kit rows from
    // geraEstoque went through a different statement.
    saida << "produtos " << nProdutos << ", fichas " << fic.linhas() << ", vendas " << nVendas << ", titulos "
          << titulosFeitos << ", clientes " << nClientes << ", terminais " << nTerminais << " em "
          << relogio.elapsed() / 1000.0 << " s" << Qt::endl;
    db.close();
    local.close();
    return 0;
}

int main(int argc, char *argv[])
{
    // Holds the arguments for the parser and provides the application object the SQL drivers are
    // used under.
    QCoreApplication app(argc, argv);
    int r = 1;
    try {
        // Only Falha is caught here; every database failure in executa is reported before it is
        // thrown.
        r = executa(app);
    } catch (const Falha &) {
        r = 1;
    }
    // Runs on both paths: after a success the connections are already closed and nothing happens.
    // After a Falha it rolls back whatever is still open and closes it before exit.
    for (const QString &nome : QSqlDatabase::connectionNames()) {
        // false keeps database() from opening a connection that is closed.
        QSqlDatabase db = QSqlDatabase::database(nome, false);
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }
    return r;
}
