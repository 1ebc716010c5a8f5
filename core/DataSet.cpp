#include "core/DataSet.h"

#include "core/Leitura.h"
#include "platform/Formato.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace DataSetInterno {

struct Coluna {
    QString nome;
    TFieldType tipo = TFieldType::String;
    int tamanho = 0;
};

// A piece of SQL with its bound values; Verdade/Falso let the key conditions fold.
struct Trecho {
    enum Tipo { Expr, Verdade, Falso } tipo = Verdade;
    QString sql;
    QVariantList valores;
    static Trecho expr(const QString &s, const QVariantList &v = {}) { return {Expr, s, v}; }
    static Trecho verdade() { return {Verdade, {}, {}}; }
    static Trecho falso() { return {Falso, {}, {}}; }
};

} // namespace DataSetInterno

using namespace DataSetInterno;
using Linha = QVector<QVariant>;

namespace {

Trecho e(const Trecho &a, const Trecho &b)
{
    if (a.tipo == Trecho::Falso || b.tipo == Trecho::Falso) return Trecho::falso();
    if (a.tipo == Trecho::Verdade) return b;
    if (b.tipo == Trecho::Verdade) return a;
    return Trecho::expr(QLatin1Char('(') + a.sql + QStringLiteral(" AND ") + b.sql + QLatin1Char(')'), a.valores + b.valores);
}

Trecho ou(const Trecho &a, const Trecho &b)
{
    if (a.tipo == Trecho::Verdade || b.tipo == Trecho::Verdade) return Trecho::verdade();
    if (a.tipo == Trecho::Falso) return b;
    if (b.tipo == Trecho::Falso) return a;
    return Trecho::expr(QLatin1Char('(') + a.sql + QStringLiteral(" OR ") + b.sql + QLatin1Char(')'), a.valores + b.valores);
}

QString citado(const QString &nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

bool ehTexto(TFieldType t) { return t == TFieldType::String || t == TFieldType::Blob; }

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

QString erroConversao(const QVariant &v)
{
    return QStringLiteral("conversion error from string \"%1\"").arg(v.toString());
}

// The value in the field's own type; ok false when a text does not read as one.
QVariant converte(const QVariant &v, TFieldType tipo, bool *ok = nullptr)
{
    if (ok) *ok = true;
    if (!v.isValid() || v.isNull()) return QVariant();
    const int id = v.metaType().id();
    const bool texto = id == QMetaType::QString;
    auto falha = [&]() { if (ok) *ok = false; return QVariant(); };
    switch (tipo) {
    case TFieldType::String:
        if (id == QMetaType::Double) return TextoNumero(v.toDouble());
        if (id == QMetaType::QDate) return TextoData(v.toDate());
        if (id == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case TFieldType::Blob:
        if (texto) return v.toString().toUtf8();
        return v.toByteArray();
    case TFieldType::Integer:
    case TFieldType::LargeInt: {
        qint64 n = 0;
        if (texto) {
            const QString s = v.toString().trimmed();
            bool b = false;
            n = s.toLongLong(&b);
            if (!b) {
                double dv = 0;
                if (!LeValor(s, dv) || dv != double(qint64(dv))) return falha();
                n = qint64(dv);
            }
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            n = qint64(std::llround(v.toDouble()));
        } else {
            bool b = false;
            n = v.toLongLong(&b);
            if (!b) return falha();
        }
        if (tipo == TFieldType::Integer) {
            if (n < INT_MIN || n > INT_MAX) return falha();
            return int(n);
        }
        return n;
    }
    case TFieldType::Float: {
        if (texto) {
            double dv = 0;
            if (!LeValor(v.toString(), dv)) return falha();
            return dv;
        }
        bool b = false;
        const double dv = v.toDouble(&b);
        if (!b) return falha();
        return dv;
    }
    case TFieldType::Date: {
        if (texto) {
            const QDate dt = LeData(v.toString());
            if (!dt.isValid()) return falha();
            return dt;
        }
        if (id == QMetaType::QDateTime) return v.toDateTime().date();
        const QDate dt = v.toDate();
        if (!dt.isValid()) return falha();
        return dt;
    }
    case TFieldType::DateTime: {
        if (texto) {
            const QDate dt = LeData(v.toString());
            if (!dt.isValid()) return falha();
            return QDateTime(dt, QTime(0, 0));
        }
        if (id == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        return v.toDateTime();
    }
    case TFieldType::Time:
        if (texto) {
            const QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm:ss"));
            if (!t.isValid()) return falha();
            return t;
        }
        return v.toTime();
    }
    return v;
}

// The value as read from the driver, in the field's type.
QVariant normaliza(const QVariant &v, TFieldType tipo)
{
    if (v.isNull()) return QVariant();
    switch (tipo) {
    case TFieldType::String:
        return v.metaType().id() == QMetaType::QString ? v : QVariant(v.toString());
    case TFieldType::Integer: return v.toInt();
    case TFieldType::LargeInt: return v.toLongLong();
    case TFieldType::Float: return v.toDouble();
    case TFieldType::Date:
        return v.metaType().id() == QMetaType::QDateTime ? QVariant(v.toDateTime().date()) : QVariant(v.toDate());
    case TFieldType::DateTime: return v.toDateTime();
    case TFieldType::Time: return v.toTime();
    case TFieldType::Blob: return v.toByteArray();
    }
    return v;
}

QString semBrancosFinais(QString s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    s.truncate(n);
    return s;
}

// Compares two values of one column as the database orders them (nulls first).
int compara(const QVariant &a, const QVariant &b, TFieldType tipo, bool semCaixa = false)
{
    const bool na = a.isNull(), nb = b.isNull();
    if (na || nb) return na == nb ? 0 : (na ? -1 : 1);
    switch (tipo) {
    case TFieldType::Integer: case TFieldType::LargeInt: {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TFieldType::Float: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TFieldType::Date: { const QDate x = a.toDate(), y = b.toDate(); return x < y ? -1 : (x > y ? 1 : 0); }
    case TFieldType::DateTime: { const QDateTime x = a.toDateTime(), y = b.toDateTime(); return x < y ? -1 : (x > y ? 1 : 0); }
    case TFieldType::Time: { const QTime x = a.toTime(), y = b.toTime(); return x < y ? -1 : (x > y ? 1 : 0); }
    default: {
        QString x = semBrancosFinais(ehTexto(tipo) && a.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(a.toByteArray()) : a.toString());
        QString y = semBrancosFinais(ehTexto(tipo) && b.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(b.toByteArray()) : b.toString());
        if (semCaixa) { x = x.toUpper(); y = y.toUpper(); }
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

// Columns and unique keys of one table on one attachment, read once.
struct InfoTabela {
    QVector<Coluna> colunas;
    QList<QStringList> unicas;
    QSet<QString> indexadas;       // columns that lead some index
};

QHash<QString, InfoTabela> &cacheTabelas()
{
    static QHash<QString, InfoTabela> c;
    return c;
}

// A read runs in a read-only transaction of its own (inside a guarded transaction,
// in that one), so it writes nothing to the disk. False with erro set.
bool le(Leitura &q, const QVariantList &valores, QString &erro)
{
    for (const QVariant &v : valores) q.addBindValue(v);
    if (q.exec()) return true;
    erro = q.erro().trimmed().isEmpty() ? QStringLiteral("Erro no banco de dados") : q.erro();
    return false;
}

Linha linhaDe(const Leitura &q, const QVector<Coluna> &colunas)
{
    Linha l(colunas.size());
    for (int i = 0; i < l.size(); ++i) l[i] = normaliza(q.value(i), colunas[i].tipo);
    return l;
}

QString idConexao(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver()) return QString();
    return db.connectionName() + QLatin1Char('#') + db.driver()->handle().toString();
}

const QRegularExpression &reIdent()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re;
}

// A located or posted row is read with a few of the rows that follow it; moving on
// reads whole pages.
constexpr int PaginaCurta = TDataSet::PageSize / 4;
constexpr int MaxJanela = 4 * TDataSet::PageSize;

} // namespace

// ============================================================================

struct TDataSet::Privado {
    enum Modo { Tabela, Comando, Memoria };
    Modo modo = Tabela;
    TDataSetState estado = dsInactive;
    QString conexao;                 // attachment the dataset was opened on

    QVector<Coluna> colunas;
    QHash<QString, int> porNome;     // upper-case field name -> index in m_campos
    QHash<QString, int> colPorNome;  // upper-case column name -> column
    QString tabelaFonte;             // table read (table mode or trivial statement)
    QString tabelaEscrita;           // where changes go
    int colId = -1;
    QStringList chave;               // order columns (+ ID) as column names
    QVector<int> colsChave;
    QList<QStringList> unicas;
    QSet<QString> indexadas;

    bool inteiro = false;            // every row of the result is in the window
    bool pendente = false;           // first page not read yet
    QVector<Linha> linhas;           // the window
    int atual = -1;
    bool inicio = false, fim = false;
    bool bof = true, eof = true;
    mutable int contagem = -1;

    Linha buffer, original;
    QVector<bool> mudou;

    // Memory datasets: every row, with a sequence number in its last slot.
    QVector<Linha> todas;
    qint64 proximaSeq = 1;

    QHash<QString, QString> formatos, mascaras;
    QHash<QString, int> larguras;
    TField nulo;
    quint64 versao = 0;              // bumped whenever rows change (lookup caches)
    struct CacheConsulta { quint64 versao = 0; QHash<QString, QVariant> valores; };
    mutable QHash<const TField *, CacheConsulta> consultas;
    bool avisouNulo = false;
};

// ---------------------------------------------------------------------------- TField

QVariant TField::Value() const { return m_ds ? m_ds->valorDe(*this) : QVariant(); }
bool TField::IsNull() const { return Value().isNull(); }

QString TField::AsString() const
{
    const QVariant v = Value();
    if (v.isNull()) return QString();
    switch (m_tipo) {
    case TFieldType::Float: return TextoNumero(v.toDouble());
    case TFieldType::Date: return TextoData(v.toDate());
    case TFieldType::DateTime: return TextoDataHora(v.toDateTime());
    case TFieldType::Time: return TextoHora(v.toTime());
    case TFieldType::Blob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

int TField::AsInteger() const
{
    const QVariant v = Value();
    if (v.isNull()) return 0;
    if (m_tipo == TFieldType::Float) return int(std::llround(v.toDouble()));
    if (ehTexto(m_tipo)) { bool ok = false; const QVariant c = converte(v, TFieldType::Integer, &ok); return ok ? c.toInt() : 0; }
    return v.toInt();
}

qint64 TField::AsLargeInt() const
{
    const QVariant v = Value();
    if (v.isNull()) return 0;
    if (m_tipo == TFieldType::Float) return std::llround(v.toDouble());
    if (ehTexto(m_tipo)) { bool ok = false; const QVariant c = converte(v, TFieldType::LargeInt, &ok); return ok ? c.toLongLong() : 0; }
    return v.toLongLong();
}

double TField::AsFloat() const
{
    const QVariant v = Value();
    if (v.isNull()) return 0;
    if (ehTexto(m_tipo)) { bool ok = false; const QVariant c = converte(v, TFieldType::Float, &ok); return ok ? c.toDouble() : 0; }
    return v.toDouble();
}

QDate TField::AsDate() const
{
    const QVariant v = Value();
    if (v.isNull()) return QDate();
    if (m_tipo == TFieldType::DateTime) return v.toDateTime().date();
    if (ehTexto(m_tipo)) return LeData(v.toString());
    return v.toDate();
}

QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull()) return QDateTime();
    if (m_tipo == TFieldType::Date) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

bool TField::SetValue(const QVariant &valor) { return m_ds && m_ds->gravaCampo(*this, valor, false); }
bool TField::SetAsString(const QString &texto) { return m_ds && m_ds->gravaCampo(*this, texto, true); }

QString TField::DisplayText() const
{
    const QVariant v = Value();
    if (v.isNull()) return QString();
    if (!m_formato.isEmpty() && (m_tipo == TFieldType::Float || m_tipo == TFieldType::Integer || m_tipo == TFieldType::LargeInt))
        return FormataValor(m_formato, v.toDouble());
    return AsString();
}

// ---------------------------------------------------------------------------- TFilter

TFilter &TFilter::Add(const QString &coluna, TFilterOp op, const QVariant &valor, bool caseInsensitive)
{
    Condicao c;
    c.coluna = coluna;
    c.op = op;
    c.valor = valor;
    c.semCaixa = caseInsensitive;
    m_condicoes.append(c);
    return *this;
}

TFilter &TFilter::AddSQL(const QString &trecho, const QVariantList &valores)
{
    Condicao c;
    c.sql = trecho;
    c.valores = valores;
    m_condicoes.append(c);
    return *this;
}

// ---------------------------------------------------------------------------- TDataSet

TDataSet::TDataSet(const QString &nome, QObject *parent) : QObject(parent), d(std::make_unique<Privado>())
{
    setObjectName(nome);
    d->nulo.m_ds = nullptr;
}

TDataSet::~TDataSet()
{
    qDeleteAll(m_campos);
}

void TDataSet::SetConnection(const QSqlDatabase &db)
{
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
    if (d->modo != Privado::Memoria) d->modo = Privado::Comando;
}

void TDataSet::SetUpdateTable(const QString &tabela)
{
    Close();
    m_tabelaGravacao = tabela;
}

void TDataSet::SetGenerator(const QString &gerador, TDataSet *geraId, const QString &fonte)
{
    m_gerador = gerador;
    m_geraId = geraId;
    m_fonteGerador = fonte;
}

void TDataSet::AddField(const QString &nome, TFieldType tipo, int tamanho)
{
    Close();
    d->modo = Privado::Memoria;
    d->colunas.append({nome, tipo, tamanho});
}

// ---------------------------------------------------------------------------- fields

TField *TDataSet::FindField(const QString &nome) const
{
    const auto it = d->porNome.constFind(nome.toUpper());
    return it == d->porNome.cend() ? nullptr : m_campos[*it];
}

TField &TDataSet::FieldByName(const QString &nome)
{
    if (TField *f = FindField(nome)) return *f;
    if (!d->avisouNulo) {
        qWarning("%s: no field %s", qPrintable(objectName()), qPrintable(nome));
        d->avisouNulo = true;
    }
    d->nulo = TField();
    d->nulo.m_nome = nome;
    return d->nulo;
}

const TField &TDataSet::FieldByName(const QString &nome) const
{
    return const_cast<TDataSet *>(this)->FieldByName(nome);
}

void TDataSet::indexaCampos()
{
    d->porNome.clear();
    for (int i = 0; i < m_campos.size(); ++i) d->porNome.insert(m_campos[i]->m_nome.toUpper(), i);
}

void TDataSet::aplicaExibicao(TField *f)
{
    const QString k = f->m_nome.toUpper();
    if (d->formatos.contains(k)) f->m_formato = d->formatos.value(k);
    if (d->mascaras.contains(k)) f->m_mascaraEdicao = d->mascaras.value(k);
    if (d->larguras.contains(k)) f->m_largura = d->larguras.value(k);
}

void TDataSet::AddCalcField(const QString &nome, TFieldType tipo, std::function<QVariant(const TDataSet &)> regra,
                            int tamanho)
{
    auto *f = new TField;
    f->m_ds = this;
    f->m_nome = nome;
    f->m_tipoCampo = TFieldKind::Calculated;
    f->m_tipo = tipo;
    f->m_tamanho = tamanho;
    f->m_calculo = std::move(regra);
    aplicaExibicao(f);
    m_campos.append(f);
    indexaCampos();
}

void TDataSet::AddLookupField(const QString &nome, TFieldType tipo, int tamanho, const QString &chaves,
                              TDataSet *consultado, const QString &chavesConsulta, const QString &resultado)
{
    auto *f = new TField;
    f->m_ds = this;
    f->m_nome = nome;
    f->m_tipoCampo = TFieldKind::Lookup;
    f->m_tipo = tipo;
    f->m_tamanho = tamanho;
    f->m_chaves = chaves.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    f->m_consultado = consultado;
    f->m_chavesConsulta = chavesConsulta.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    f->m_resultado = resultado;
    aplicaExibicao(f);
    m_campos.append(f);
    indexaCampos();
}

void TDataSet::SetDisplayFormat(const QString &campo, const QString &mascara)
{
    d->formatos.insert(campo.toUpper(), mascara);
    if (TField *f = FindField(campo)) f->m_formato = mascara;
}

void TDataSet::SetEditMask(const QString &campo, const QString &mascara)
{
    d->mascaras.insert(campo.toUpper(), mascara);
    if (TField *f = FindField(campo)) f->m_mascaraEdicao = mascara;
}

void TDataSet::SetDisplayWidth(const QString &campo, int caracteres)
{
    d->larguras.insert(campo.toUpper(), caracteres);
    if (TField *f = FindField(campo)) f->m_largura = caracteres;
}

// Rebuilds the data fields for the columns, keeping calculated and lookup fields.
void TDataSet::montaCampos()
{
    QVector<TField *> outros;
    QVector<TField *> dados;
    for (TField *f : m_campos) (f->m_tipoCampo == TFieldKind::Data ? dados : outros).append(f);
    bool iguais = dados.size() == d->colunas.size();
    for (int i = 0; iguais && i < dados.size(); ++i)
        iguais = dados[i]->m_nome == d->colunas[i].nome && dados[i]->m_tipo == d->colunas[i].tipo;
    if (!iguais) {
        qDeleteAll(dados);
        dados.clear();
        for (int i = 0; i < d->colunas.size(); ++i) {
            auto *f = new TField;
            f->m_ds = this;
            f->m_indice = i;
            f->m_nome = d->colunas[i].nome;
            f->m_tipo = d->colunas[i].tipo;
            f->m_tamanho = d->colunas[i].tamanho;
            aplicaExibicao(f);
            dados.append(f);
        }
    }
    m_campos = dados + outros;
    indexaCampos();
    d->colPorNome.clear();
    d->colId = -1;
    for (int i = 0; i < d->colunas.size(); ++i) {
        d->colPorNome.insert(d->colunas[i].nome.toUpper(), i);
        if (d->colunas[i].nome.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) d->colId = i;
    }
}

int TDataSet::coluna(const QString &nome) const { return d->colPorNome.value(nome.trimmed().toUpper(), -1); }

QVariant TDataSet::valorDe(const TField &f) const
{
    if (!Active()) return QVariant();
    switch (f.m_tipoCampo) {
    case TFieldKind::Data: {
        const Linha *l = linhaAtual();
        return l && f.m_indice < l->size() ? l->at(f.m_indice) : QVariant();
    }
    case TFieldKind::Calculated:
        return linhaAtual() && f.m_calculo ? f.m_calculo(*this) : QVariant();
    case TFieldKind::Lookup: {
        if (!linhaAtual() || !f.m_consultado || !f.m_consultado->Active()) return QVariant();
        QVariantList chaves;
        QString texto;
        for (const QString &c : f.m_chaves) {
            const QVariant v = FieldByName(c).Value();
            if (v.isNull()) return QVariant();
            chaves << v;
            texto += v.toString() + QChar(0x1f);
        }
        auto &cache = d->consultas[&f];
        if (cache.versao != f.m_consultado->d->versao) {
            cache.valores.clear();
            cache.versao = f.m_consultado->d->versao;
        }
        const auto it = cache.valores.constFind(texto);
        if (it != cache.valores.cend()) return *it;
        QVariant r = f.m_consultado->Lookup(f.m_chavesConsulta.join(QLatin1Char(';')), chaves, f.m_resultado);
        if (f.m_tipo == TFieldType::String && f.m_tamanho > 0 && !r.isNull()) r = r.toString().left(f.m_tamanho);
        if (cache.valores.size() > 1000) cache.valores.clear();
        cache.valores.insert(texto, r);
        return r;
    }
    }
    return QVariant();
}

const QVector<QVariant> *TDataSet::linhaAtual() const
{
    if (d->estado == dsInsert || d->estado == dsEdit) return &d->buffer;
    garante();
    if (d->atual < 0 || d->atual >= d->linhas.size()) return nullptr;
    return &d->linhas[d->atual];
}

bool TDataSet::gravaCampo(TField &f, const QVariant &valor, bool deTexto)
{
    m_erro.clear();
    if (!Active() || (d->estado != dsInsert && d->estado != dsEdit)) {
        m_erro = QStringLiteral("%1: não está em inclusão ou alteração").arg(objectName());
        return false;
    }
    if (f.m_tipoCampo != TFieldKind::Data) {
        m_erro = QStringLiteral("O campo %1 não pode ser alterado").arg(f.m_nome);
        return false;
    }
    QVariant v = valor;
    if (deTexto && v.toString().trimmed().isEmpty() && !ehTexto(f.m_tipo)) v = QVariant();
    bool ok = true;
    v = converte(v, f.m_tipo, &ok);
    if (!ok) {
        m_erro = QStringLiteral("'%1' não é um valor válido para o campo %2").arg(valor.toString(), f.m_nome);
        return false;
    }
    if (f.m_tipo == TFieldType::String && f.m_tamanho > 0 && v.toString().size() > f.m_tamanho)
        v = v.toString().left(f.m_tamanho);
    d->buffer[f.m_indice] = v;
    const QVariant &o = d->original.value(f.m_indice);
    d->mudou[f.m_indice] = d->estado == dsInsert || v.isNull() != o.isNull() || compara(v, o, f.m_tipo) != 0
                           || (ehTexto(f.m_tipo) && v.toString() != o.toString());
    m_modificado = true;
    emit DataChanged();
    return true;
}

// ---------------------------------------------------------------------------- state

bool TDataSet::Active() const
{
    if (d->estado == dsInactive) return false;
    if (d->modo != Privado::Memoria && idConexao(m_db) != d->conexao) {
        // The connection was closed (or opened again) under us.
        auto *eu = const_cast<TDataSet *>(this);
        eu->limpa();
        emit eu->StateChanged();
        return false;
    }
    return true;
}

TDataSetState TDataSet::State() const { return Active() ? d->estado : dsInactive; }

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
    ++d->versao;
}

void TDataSet::Close()
{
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
    m_erro = q.lastError().text();
    if (m_erro.trimmed().isEmpty()) m_erro = QStringLiteral("Erro no banco de dados");
    return false;
}

// Columns and unique keys of a table, from the catalogue (once per attachment).
bool TDataSet::leTabela(const QString &tabela, QVector<Coluna> &colunas, QList<QStringList> &unicas,
                        QSet<QString> &indexadas)
{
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
                if (q.value(3).toInt() == 0) info.indexadas.insert(q.value(1).toString().toUpper());
                if (q.value(2).toInt() != 1) continue;
                if (q.value(0).toString() != atual) {
                    atual = q.value(0).toString();
                    info.unicas.append(QStringList());
                }
                info.unicas.last().append(q.value(1).toString());
            }
        }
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
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_$]*)\\s*;?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(sql);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString TDataSet::fonte() const
{
    if (!d->tabelaFonte.isEmpty()) return d->tabelaFonte;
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
            if (a == b) unica = true;
        }
    }
    d->chave = ordem;
    if (!unica && d->colId >= 0 && !ordem.contains(d->colunas[d->colId].nome))
        d->chave << d->colunas[d->colId].nome;
    for (const QString &c : d->chave) d->colsChave << coluna(c);
}

bool TDataSet::Open()
{
    m_erro.clear();
    if (Active()) return true;
    limpa();
    if (d->modo == Privado::Memoria) return CreateDataSet();
    if (!m_db.isValid() || !m_db.isOpen()) return falha(QStringLiteral("%1: banco de dados fechado").arg(objectName()));

    d->tabelaFonte.clear();
    d->tabelaEscrita = m_tabelaGravacao;
    d->unicas.clear();
    d->indexadas.clear();
    QString tabela = m_tabela;
    if (d->modo == Privado::Comando) {
        tabela = tabelaTrivial(m_sql);
        if (d->tabelaEscrita.isEmpty()) d->tabelaEscrita = tabela;
    } else {
        d->tabelaEscrita = m_tabela;
    }

    if (!tabela.isEmpty()) {
        if (!leTabela(tabela, d->colunas, d->unicas, d->indexadas)) return false;
        d->tabelaFonte = tabela;
    } else {
        // A statement of its own read whole: one run gives columns and rows.
        if (m_ordem.isEmpty() && (!m_filtrado || m_filtro.IsEmpty())) {
            if (!ExecSQL()) return false;
            if (!Active()) return falha(QStringLiteral("%1: o comando não devolve registros").arg(objectName()));
            return true;
        }
        // Otherwise its columns come from an empty run.
        QSqlQuery q(m_db);
        q.setForwardOnly(true);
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
            if (leTabela(d->tabelaEscrita, cols, u, ix)) {
                for (Coluna &c : d->colunas)
                    for (const Coluna &t : cols)
                        if (t.nome.compare(c.nome, Qt::CaseInsensitive) == 0 && c.tipo == TFieldType::String) c.tamanho = t.tamanho;
            }
            m_erro.clear();
        }
    }
    montaCampos();
    montaChave();
    // Paged when each row has a unique place; statements only with an order of ours.
    d->inteiro = d->colId < 0 || (d->tabelaFonte.isEmpty() && m_ordem.isEmpty());
    Trecho filtro;
    if (!filtroSql(filtro)) return false;
    d->conexao = idConexao(m_db);
    d->estado = dsBrowse;
    ++d->versao;
    if (d->inteiro) {
        if (!leTudo()) {
            limpa();
            return false;
        }
    } else {
        d->pendente = true;
    }
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
    return true;
}

bool TDataSet::CreateDataSet()
{
    m_erro.clear();
    limpa();
    d->modo = Privado::Memoria;
    montaCampos();
    d->colId = -1;
    d->chave.clear();
    d->colsChave.clear();
    for (const QString &c : m_ordem) {
        const int i = coluna(c);
        if (i >= 0) { d->chave << d->colunas[i].nome; d->colsChave << i; }
    }
    d->inteiro = true;
    d->estado = dsBrowse;
    d->conexao.clear();
    refazMemoria(-1);
    d->atual = d->linhas.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = d->linhas.isEmpty();
    emit StateChanged();
    emit DataChanged();
    emit AfterScroll();
    return true;
}

void TDataSet::EmptyDataSet()
{
    if (d->modo != Privado::Memoria) return;
    if (!Active()) { CreateDataSet(); return; }
    Cancel();
    d->todas.clear();
    refazMemoria(-1);
    d->atual = -1;
    d->bof = d->eof = true;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
}

// ---------------------------------------------------------------------------- SQL pieces

bool TDataSet::condicaoSql(const TFilter::Condicao &c, Trecho &saida) const
{
    if (c.coluna.isEmpty()) {
        if (c.sql.count(QLatin1Char('?')) != c.valores.size())
            return falha(QStringLiteral("Filtro com parâmetros errados: %1").arg(c.sql));
        saida = Trecho::expr(QLatin1Char('(') + c.sql + QLatin1Char(')'), c.valores);
        return true;
    }
    const int i = coluna(c.coluna);
    if (i < 0) return falha(QStringLiteral("Column unknown\n%1").arg(c.coluna.toUpper()));
    const Coluna &col = d->colunas[i];
    const QString nome = citado(col.nome);
    if (c.op == TFilterOp::IsNull) { saida = Trecho::expr(nome + QStringLiteral(" IS NULL")); return true; }
    if (c.op == TFilterOp::NotNull) { saida = Trecho::expr(nome + QStringLiteral(" IS NOT NULL")); return true; }
    if (c.valor.isNull()) { saida = Trecho::falso(); return true; }   // nothing compares with an empty value
    const bool texto = ehTexto(col.tipo);
    if (c.op == TFilterOp::StartsWith || c.op == TFilterOp::Contains || texto) {
        const QString v = c.valor.toString();
        const int n = std::max<int>(1, int(v.size()));
        QString lado = nome;
        QString param = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(n + 2);
        if (c.semCaixa) {
            lado = QStringLiteral("UPPER(") + nome + QLatin1Char(')');
            param = QStringLiteral("UPPER(") + param + QLatin1Char(')');
        }
        if (col.tipo == TFieldType::Blob) lado = QStringLiteral("CAST(") + lado + QStringLiteral(" AS VARCHAR(8000))");
        QString op;
        QVariant valor = v;
        switch (c.op) {
        case TFilterOp::Equal: op = QStringLiteral(" = "); break;
        case TFilterOp::NotEqual: op = QStringLiteral(" <> "); break;
        case TFilterOp::Less: op = QStringLiteral(" < "); break;
        case TFilterOp::LessEqual: op = QStringLiteral(" <= "); break;
        case TFilterOp::Greater: op = QStringLiteral(" > "); break;
        case TFilterOp::GreaterEqual: op = QStringLiteral(" >= "); break;
        case TFilterOp::StartsWith: op = QStringLiteral(" STARTING WITH "); break;
        case TFilterOp::Contains: {
            QString esc = v;
            esc.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
            valor = QLatin1Char('%') + esc + QLatin1Char('%');
            param = QStringLiteral("CAST(? AS VARCHAR(%1))").arg(int(valor.toString().size()) + 2);
            if (c.semCaixa) param = QStringLiteral("UPPER(") + param + QLatin1Char(')');
            saida = Trecho::expr(lado + QStringLiteral(" LIKE ") + param + QStringLiteral(" ESCAPE '\\'"), {valor});
            return true;
        }
        default: break;
        }
        if (!texto) {
            // A number or date compared as a text: only as a prefix or part of it.
            lado = QStringLiteral("CAST(") + nome + QStringLiteral(" AS VARCHAR(40))");
            if (c.semCaixa) lado = QStringLiteral("UPPER(") + lado + QLatin1Char(')');
        }
        saida = Trecho::expr(lado + op + param, {valor});
        return true;
    }
    bool ok = true;
    const QVariant valor = converte(c.valor, col.tipo, &ok);
    if (!ok) return falha(erroConversao(c.valor));
    QString op;
    switch (c.op) {
    case TFilterOp::Equal: op = QStringLiteral(" = ?"); break;
    case TFilterOp::NotEqual: op = QStringLiteral(" <> ?"); break;
    case TFilterOp::Less: op = QStringLiteral(" < ?"); break;
    case TFilterOp::LessEqual: op = QStringLiteral(" <= ?"); break;
    case TFilterOp::Greater: op = QStringLiteral(" > ?"); break;
    case TFilterOp::GreaterEqual: op = QStringLiteral(" >= ?"); break;
    default: op = QStringLiteral(" = ?"); break;
    }
    saida = Trecho::expr(nome + op, {valor});
    return true;
}

bool TDataSet::filtroSql(Trecho &saida) const
{
    saida = Trecho::verdade();
    if (!m_filtrado) return true;
    for (const auto &c : m_filtro.Condicoes()) {
        if (d->modo == Privado::Memoria && c.coluna.isEmpty())
            return falha(QStringLiteral("%1: filtro SQL numa tabela em memória").arg(objectName()));
        Trecho t;
        if (!condicaoSql(c, t)) return false;
        saida = e(saida, t);
    }
    return true;
}

// Rows after (or before) the key values k, in the key order; with inclusivo the row
// at k itself too. Only the first n key columns take part (Locate by a prefix).
Trecho TDataSet::condicaoChave(const Linha &k, bool depois, bool inclusivo, int n) const
{
    std::function<Trecho(int)> resto = [&](int i) -> Trecho {
        if (i >= n) return inclusivo ? Trecho::verdade() : Trecho::falso();
        const Coluna &col = d->colunas[d->colsChave[i]];
        const QString c = citado(col.nome);
        const QVariant v = k.value(i);
        const QString p = ehTexto(col.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(v.toString().size()))) : QStringLiteral("?");
        if (v.isNull()) {
            if (depois) return ou(e(Trecho::expr(c + QStringLiteral(" IS NULL")), resto(i + 1)), Trecho::expr(c + QStringLiteral(" IS NOT NULL")));
            return e(Trecho::expr(c + QStringLiteral(" IS NULL")), resto(i + 1));
        }
        const Trecho igual = e(Trecho::expr(c + QStringLiteral(" = ") + p, {v}), resto(i + 1));
        if (depois) return ou(Trecho::expr(c + QStringLiteral(" > ") + p, {v}), igual);
        return ou(ou(Trecho::expr(c + QStringLiteral(" < ") + p, {v}), Trecho::expr(c + QStringLiteral(" IS NULL"))), igual);
    };
    Trecho t = resto(0);
    // A plain bound on the first column lets the index start at the key.
    if (n > 0 && !k.value(0).isNull() && t.tipo == Trecho::Expr) {
        const Coluna &col = d->colunas[d->colsChave[0]];
        const QVariant v = k.value(0);
        const QString p = ehTexto(col.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(v.toString().size()))) : QStringLiteral("?");
        if (depois) t = e(Trecho::expr(citado(col.nome) + QStringLiteral(" >= ") + p, {v}), t);
    }
    return t;
}

// Whether the rows should be sorted instead of read along the order's index: when
// the filter (or the search) picks rows by equality through another index, walking
// the whole order index to find them costs far more than sorting the few found.
bool TDataSet::ordenaFora(const QVector<int> &extras) const
{
    if (d->colsChave.isEmpty() || d->indexadas.isEmpty()) return false;
    const int primeira = d->colsChave[0];
    QVector<int> iguais = extras;
    if (m_filtrado)
        for (const auto &c : m_filtro.Condicoes())
            if (!c.coluna.isEmpty() && c.op == TFilterOp::Equal && !c.semCaixa) iguais << coluna(c.coluna);
    if (iguais.contains(primeira)) return false;
    for (int c : iguais)
        if (c >= 0 && d->indexadas.contains(d->colunas[c].nome.toUpper())) return true;
    return false;
}

QString TDataSet::ordemSql(bool descendente, bool ordenar) const
{
    QStringList partes;
    for (const QString &c : d->chave) {
        QString e = citado(c);
        if (ordenar) e += ehTexto(d->colunas[coluna(c)].tipo) ? QStringLiteral(" || ''") : QStringLiteral(" + 0");
        partes << e + (descendente ? QStringLiteral(" DESC") : QString());
    }
    return partes.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + partes.join(QStringLiteral(", "));
}

QString TDataSet::listaColunas() const
{
    if (d->tabelaFonte.isEmpty()) return QStringLiteral("*");
    QStringList l;
    for (const Coluna &c : d->colunas) l << citado(c.nome);
    return l.join(QStringLiteral(", "));
}

bool TDataSet::executa(QSqlQuery &q, const QString &sql, const QVariantList &valores) const
{
    q.setForwardOnly(true);
    if (!q.prepare(sql)) return falha(q);
    for (const QVariant &v : valores) q.addBindValue(v);
    if (!q.exec()) return falha(q);
    return true;
}

Linha TDataSet::leLinha(const QSqlQuery &q) const
{
    Linha l(d->colunas.size());
    for (int i = 0; i < l.size(); ++i) l[i] = normaliza(q.value(i), d->colunas[i].tipo);
    return l;
}

// One page of at most n rows in key order (or reversed), under the filter and extra.
bool TDataSet::buscaPagina(const Trecho &extra, bool descendente, int n, QVector<Linha> &saida) const
{
    saida.clear();
    Trecho filtro;
    if (!filtroSql(filtro)) return false;
    const Trecho onde = e(filtro, extra);
    if (onde.tipo == Trecho::Falso) return true;
    QString sql = QStringLiteral("SELECT FIRST %1 ").arg(n) + listaColunas() + QStringLiteral(" FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (onde.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + onde.sql;
        valores += onde.valores;
    }
    sql += ordemSql(descendente, ordenaFora({}));
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, valores, m_erro)) return false;
    while (q.next()) saida.append(linhaDe(q, d->colunas));
    return true;
}

// Rows before the key, nearest first: non-empty first-column values through the
// index, then the rows whose first column is empty (they stand at the very start).
bool TDataSet::buscaAntes(const Linha &k, int n, QVector<Linha> &saida) const
{
    saida.clear();
    if (k.isEmpty() || k.value(0).isNull() || d->chave.isEmpty()) return buscaPagina(condicaoChave(k, false, false, int(d->chave.size())), true, n, saida);
    const Coluna &col = d->colunas[d->colsChave[0]];
    const QString c = citado(col.nome);
    const QVariant v = k.value(0);
    const QString p = ehTexto(col.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(v.toString().size()))) : QStringLiteral("?");
    std::function<Trecho(int)> resto = [&](int i) -> Trecho {
        if (i >= d->chave.size()) return Trecho::falso();
        const Coluna &ci = d->colunas[d->colsChave[i]];
        const QString nc = citado(ci.nome);
        const QVariant vi = k.value(i);
        const QString pi = ehTexto(ci.tipo) ? QStringLiteral("CAST(? AS VARCHAR(%1))").arg(std::max<int>(1, int(vi.toString().size()))) : QStringLiteral("?");
        if (vi.isNull()) return e(Trecho::expr(nc + QStringLiteral(" IS NULL")), resto(i + 1));
        return ou(ou(Trecho::expr(nc + QStringLiteral(" < ") + pi, {vi}), Trecho::expr(nc + QStringLiteral(" IS NULL"))),
                  e(Trecho::expr(nc + QStringLiteral(" = ") + pi, {vi}), resto(i + 1)));
    };
    const Trecho naoNulos = e(Trecho::expr(c + QStringLiteral(" <= ") + p, {v}),
                              ou(Trecho::expr(c + QStringLiteral(" < ") + p, {v}), e(Trecho::expr(c + QStringLiteral(" = ") + p, {v}), resto(1))));
    if (!buscaPagina(naoNulos, true, n, saida)) return false;
    if (saida.size() < n) {
        QVector<Linha> nulos;
        if (!buscaPagina(Trecho::expr(c + QStringLiteral(" IS NULL")), true, n - int(saida.size()), nulos)) return false;
        saida += nulos;
    }
    return true;
}

Linha TDataSet::chaveDe(const Linha &l) const
{
    Linha k;
    for (int i : d->colsChave) k << l.value(i);
    return k;
}

// Reads every row (small tables without ID and statements of the forms).
bool TDataSet::leTudo()
{
    Trecho filtro;
    if (!filtroSql(filtro)) return false;
    QString sql = QStringLiteral("SELECT ") + listaColunas() + QStringLiteral(" FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (filtro.tipo == Trecho::Falso) {
        d->linhas.clear();
    } else {
        if (filtro.tipo == Trecho::Expr) {
            sql += QStringLiteral(" WHERE ") + filtro.sql;
            valores += filtro.valores;
        }
        sql += ordemSql(false);
        if (!d->tabelaFonte.isEmpty() || !m_ordem.isEmpty() || filtro.tipo == Trecho::Expr) {
            // through our own SELECT
        } else {
            sql = m_sql;
            valores = m_parametros;
        }
        Leitura q(m_db, sql, Leitura::Preparada);
        if (!le(q, valores, m_erro)) return false;
        d->linhas.clear();
        while (q.next()) d->linhas.append(linhaDe(q, d->colunas));
    }
    d->inicio = d->fim = true;
    d->pendente = false;
    d->atual = d->linhas.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = d->linhas.isEmpty();
    d->contagem = -1;
    return true;
}

// Memory datasets: the window is every row through the filter, in order.
void TDataSet::refazMemoria(qint64 seqAtual)
{
    const int nc = int(d->colunas.size());
    QVector<Linha> v;
    for (const Linha &l : d->todas) {
        bool passa = true;
        if (m_filtrado) {
            for (const auto &c : m_filtro.Condicoes()) {
                const int i = coluna(c.coluna);
                if (i < 0) continue;
                const QVariant &x = l.at(i);
                const TFieldType t = d->colunas[i].tipo;
                bool ok = true;
                QVariant y = c.op == TFilterOp::StartsWith || c.op == TFilterOp::Contains ? c.valor : converte(c.valor, t, &ok);
                switch (c.op) {
                case TFilterOp::IsNull: passa = x.isNull(); break;
                case TFilterOp::NotNull: passa = !x.isNull(); break;
                case TFilterOp::StartsWith:
                    passa = !x.isNull() && x.toString().startsWith(y.toString(), c.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
                    break;
                case TFilterOp::Contains:
                    passa = !x.isNull() && x.toString().contains(y.toString(), c.semCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
                    break;
                default: {
                    if (!ok || x.isNull() || y.isNull()) { passa = false; break; }
                    const int r = compara(x, y, t, c.semCaixa);
                    switch (c.op) {
                    case TFilterOp::Equal: passa = r == 0; break;
                    case TFilterOp::NotEqual: passa = r != 0; break;
                    case TFilterOp::Less: passa = r < 0; break;
                    case TFilterOp::LessEqual: passa = r <= 0; break;
                    case TFilterOp::Greater: passa = r > 0; break;
                    case TFilterOp::GreaterEqual: passa = r >= 0; break;
                    default: break;
                    }
                }
                }
                if (!passa) break;
            }
        }
        if (passa) v.append(l);
    }
    std::stable_sort(v.begin(), v.end(), [&](const Linha &a, const Linha &b) {
        for (int i : d->colsChave) {
            const int r = compara(a.at(i), b.at(i), d->colunas[i].tipo);
            if (r != 0) return r < 0;
        }
        return a.at(nc).toLongLong() < b.at(nc).toLongLong();
    });
    d->linhas = v;
    d->inicio = d->fim = true;
    d->contagem = -1;
    d->atual = -1;
    if (seqAtual >= 0)
        for (int i = 0; i < d->linhas.size(); ++i)
            if (d->linhas[i].at(nc).toLongLong() == seqAtual) d->atual = i;
}

// ---------------------------------------------------------------------------- navigation

void TDataSet::garante() const
{
    if (!d->pendente || d->estado == dsInactive) return;
    d->pendente = false;
    const_cast<TDataSet *>(this)->carregaInicio();
}

bool TDataSet::carregaInicio()
{
    QVector<Linha> p;
    const bool ok = buscaPagina(Trecho::verdade(), false, PageSize, p);
    d->linhas = p;
    d->inicio = true;
    d->fim = p.size() < PageSize;
    d->atual = p.isEmpty() ? -1 : 0;
    d->bof = true;
    d->eof = p.isEmpty();
    return ok;
}

bool TDataSet::checaNavegacao()
{
    m_erro.clear();
    if (!Active()) return falha(QStringLiteral("%1: tabela fechada").arg(objectName()));
    if (d->estado == dsInsert || d->estado == dsEdit) {
        if (m_modificado) return Post();
        Cancel();
    }
    return true;
}

bool TDataSet::First()
{
    if (!checaNavegacao()) return false;
    bool ok = true;
    if (d->pendente || !d->inicio) {
        d->pendente = false;
        ok = carregaInicio();
    } else {
        d->atual = d->linhas.isEmpty() ? -1 : 0;
        d->bof = true;
        d->eof = d->linhas.isEmpty();
    }
    emit AfterScroll();
    return ok;
}

bool TDataSet::Last()
{
    if (!checaNavegacao()) return false;
    garante();
    bool ok = true;
    if (!d->fim) {
        QVector<Linha> p;
        ok = buscaPagina(Trecho::verdade(), true, PageSize, p);
        std::reverse(p.begin(), p.end());
        d->linhas = p;
        d->fim = true;
        d->inicio = p.size() < PageSize;
    }
    d->atual = int(d->linhas.size()) - 1;
    d->eof = true;
    d->bof = d->linhas.isEmpty();
    emit AfterScroll();
    return ok;
}



bool TDataSet::Next()
{
    if (!checaNavegacao()) return false;
    garante();
    if (d->linhas.isEmpty()) { d->eof = d->bof = true; return true; }
    if (d->atual + 1 < d->linhas.size()) {
        ++d->atual;
        d->bof = d->eof = false;
        emit AfterScroll();
        return true;
    }
    if (!d->fim) {
        QVector<Linha> p;
        if (!buscaPagina(condicaoChave(chaveDe(d->linhas.last()), true, false, int(d->chave.size())), false, PageSize, p)) return false;
        if (p.size() < PageSize) d->fim = true;
        if (!p.isEmpty()) {
            d->linhas += p;
            if (d->linhas.size() > MaxJanela) {
                const int tira = int(d->linhas.size()) - MaxJanela;
                d->linhas.remove(0, tira);
                d->atual -= tira;
                d->inicio = false;
            }
            ++d->atual;
            d->bof = d->eof = false;
            emit AfterScroll();
            return true;
        }
    }
    d->eof = true;
    return true;
}

bool TDataSet::Prior()
{
    if (!checaNavegacao()) return false;
    garante();
    if (d->linhas.isEmpty()) { d->eof = d->bof = true; return true; }
    if (d->atual > 0) {
        --d->atual;
        d->bof = d->eof = false;
        emit AfterScroll();
        return true;
    }
    if (!d->inicio) {
        QVector<Linha> p;
        if (!buscaAntes(chaveDe(d->linhas.first()), PageSize, p)) return false;
        if (p.size() < PageSize) d->inicio = true;
        if (!p.isEmpty()) {
            std::reverse(p.begin(), p.end());
            d->atual += int(p.size());
            d->linhas = p + d->linhas;
            if (d->linhas.size() > MaxJanela) {
                d->linhas.resize(MaxJanela);
                d->fim = false;
            }
            --d->atual;
            d->bof = d->eof = false;
            emit AfterScroll();
            return true;
        }
    }
    d->bof = true;
    return true;
}

bool TDataSet::Eof() const
{
    if (!Active()) return true;
    garante();
    return d->estado == dsBrowse ? d->eof : false;
}

bool TDataSet::Bof() const
{
    if (!Active()) return true;
    garante();
    return d->estado == dsBrowse ? d->bof : false;
}

bool TDataSet::IsEmpty() const
{
    if (!Active()) return true;
    if (d->estado == dsInsert) return false;
    garante();
    return d->linhas.isEmpty();
}

int TDataSet::RecordCount() const
{
    if (!Active()) return 0;
    garante();
    if (d->inicio && d->fim) return int(d->linhas.size());
    if (d->contagem >= 0) return d->contagem;
    Trecho filtro;
    if (!filtroSql(filtro)) return -1;
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (filtro.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + filtro.sql;
        valores += filtro.valores;
    }
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, valores, m_erro) || !q.next()) return -1;
    d->contagem = q.value(0).toInt();
    return d->contagem;
}

int TDataSet::RecNo() const
{
    if (!Active()) return 0;
    if (d->estado == dsInsert) return 0;
    garante();
    if (d->atual < 0) return 0;
    if (d->inicio) return d->atual + 1;
    // Rows before the window's first one, counted by the database.
    Trecho filtro;
    if (!filtroSql(filtro)) return 0;
    const Trecho onde = e(filtro, condicaoChave(chaveDe(d->linhas.first()), false, false, int(d->chave.size())));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + fonte();
    QVariantList valores = parametrosFonte();
    if (onde.tipo == Trecho::Falso) return d->atual + 1;
    if (onde.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + onde.sql;
        valores += onde.valores;
    }
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, valores, m_erro) || !q.next()) return 0;
    return q.value(0).toInt() + d->atual + 1;
}

// Puts the window at the row with key k (or the first after it); at the end when
// there is none after it.
bool TDataSet::posiciona(const Linha &k)
{
    QVector<Linha> p;
    if (!buscaPagina(condicaoChave(k, true, true, int(d->chave.size())), false, PaginaCurta, p)) return false;
    d->pendente = false;
    if (!p.isEmpty()) {
        d->linhas = p;
        d->atual = 0;
        d->inicio = false;
        d->fim = p.size() < PaginaCurta;
        d->bof = d->eof = false;
        return true;
    }
    QVector<Linha> a;
    if (!buscaAntes(k, PageSize, a)) return false;
    std::reverse(a.begin(), a.end());
    d->linhas = a;
    d->fim = true;
    d->inicio = a.size() < PageSize;
    d->atual = int(a.size()) - 1;
    d->eof = true;
    d->bof = a.isEmpty();
    return true;
}

// ---------------------------------------------------------------------------- order and filter

void TDataSet::SetIndexFieldNames(const QString &colunas)
{
    QStringList nova;
    for (const QString &c : colunas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) nova << c.trimmed();
    if (nova == m_ordem) return;
    if (!Active()) {
        m_ordem = nova;
        return;
    }
    checaNavegacao();
    const Linha *l = linhaAtual();
    const Linha atual = l ? *l : Linha();
    const qint64 seq = d->modo == Privado::Memoria && l ? l->value(d->colunas.size()).toLongLong() : -1;
    m_ordem = nova;
    if (d->modo == Privado::Memoria) {
        d->colsChave.clear();
        d->chave.clear();
        for (const QString &c : m_ordem) {
            const int i = coluna(c);
            if (i >= 0) { d->chave << d->colunas[i].nome; d->colsChave << i; }
        }
        refazMemoria(seq);
        if (d->atual < 0 && !d->linhas.isEmpty()) d->atual = 0;
    } else if (d->inteiro) {
        montaChave();
        const int id = d->colId;
        leTudo();
        if (id >= 0 && !atual.isEmpty())
            for (int i = 0; i < d->linhas.size(); ++i)
                if (compara(d->linhas[i].at(id), atual.at(id), TFieldType::LargeInt) == 0) d->atual = i;
    } else {
        montaChave();
        if (atual.isEmpty()) carregaInicio();
        else posiciona(chaveDe(atual));
    }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
}

bool TDataSet::reabreNoInicio()
{
    if (!Active()) return true;
    if (!checaNavegacao()) return false;
    Trecho t;
    if (!filtroSql(t)) {
        const QString erro = m_erro;
        d->linhas.clear();
        d->atual = -1;
        d->inicio = d->fim = d->bof = d->eof = true;
        d->pendente = false;
        m_erro = erro;
        emit DataChanged();
        return false;
    }
    bool ok = true;
    if (d->modo == Privado::Memoria) {
        refazMemoria(-1);
        d->atual = d->linhas.isEmpty() ? -1 : 0;
        d->bof = true;
        d->eof = d->linhas.isEmpty();
    } else if (d->inteiro) {
        ok = leTudo();
    } else {
        d->pendente = false;
        ok = carregaInicio();
    }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
    return ok;
}

bool TDataSet::SetFilter(const TFilter &filtro)
{
    m_erro.clear();
    m_filtro = filtro;
    return m_filtrado ? reabreNoInicio() : true;
}

bool TDataSet::SetFiltered(bool ligado)
{
    m_erro.clear();
    if (ligado == m_filtrado) return true;
    m_filtrado = ligado;
    return reabreNoInicio();
}

bool TDataSet::Refresh()
{
    if (!checaNavegacao()) return false;
    const Linha *l = linhaAtual();
    const Linha atual = l ? *l : Linha();
    bool ok = true;
    if (d->modo == Privado::Memoria) {
        // nothing to read again
    } else if (d->inteiro) {
        const int idx = d->atual;
        ok = leTudo();
        if (idx >= 0 && !d->linhas.isEmpty()) d->atual = std::min(idx, int(d->linhas.size()) - 1);
    } else if (atual.isEmpty()) {
        ok = carregaInicio();
    } else {
        ok = posiciona(chaveDe(atual));
    }
    d->contagem = -1;
    ++d->versao;
    emit DataChanged();
    emit AfterScroll();
    return ok;
}

// ---------------------------------------------------------------------------- Locate and Lookup

bool TDataSet::condicaoBusca(const QStringList &campos, const QVariantList &valores, TLocateOptions opcoes,
                             Trecho &saida, QVector<int> &cols, QVariantList &convertidos) const
{
    saida = Trecho::verdade();
    cols.clear();
    convertidos.clear();
    if (campos.size() != valores.size() || campos.isEmpty()) return falha(QStringLiteral("Busca com campos e valores diferentes"));
    for (int i = 0; i < campos.size(); ++i) {
        const int c = coluna(campos[i]);
        if (c < 0) return falha(QStringLiteral("Column unknown\n%1").arg(campos[i].trimmed().toUpper()));
        cols << c;
        const Coluna &col = d->colunas[c];
        if (valores[i].isNull()) {
            convertidos << QVariant();
            saida = e(saida, Trecho::expr(citado(col.nome) + QStringLiteral(" IS NULL")));
            continue;
        }
        if (ehTexto(col.tipo)) {
            const QString v = valores[i].toString();
            convertidos << v;
            TFilter::Condicao cond;
            cond.coluna = col.nome;
            cond.op = (opcoes & loPartialKey) ? TFilterOp::StartsWith : TFilterOp::Equal;
            cond.valor = v;
            cond.semCaixa = opcoes & loCaseInsensitive;
            Trecho t;
            if (!condicaoSql(cond, t)) return false;
            saida = e(saida, t);
        } else {
            bool ok = true;
            const QVariant v = converte(valores[i], col.tipo, &ok);
            if (!ok) return falha(erroConversao(valores[i]));
            convertidos << v;
            saida = e(saida, Trecho::expr(citado(col.nome) + QStringLiteral(" = ?"), {v}));
        }
    }
    return true;
}

bool TDataSet::casa(const Linha &l, const QVector<int> &cols, const QVariantList &valores, TLocateOptions opcoes) const
{
    for (int i = 0; i < cols.size(); ++i) {
        const QVariant &x = l.at(cols[i]);
        const QVariant &y = valores[i];
        if (y.isNull()) { if (!x.isNull()) return false; continue; }
        if (x.isNull()) return false;
        const TFieldType t = d->colunas[cols[i]].tipo;
        if (ehTexto(t) && (opcoes & loPartialKey)) {
            const QString a = t == TFieldType::Blob ? QString::fromUtf8(x.toByteArray()) : x.toString();
            if (!a.startsWith(y.toString(), (opcoes & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive)) return false;
        } else if (compara(x, y, t, opcoes & loCaseInsensitive) != 0) {
            return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString &campos, const QVariant &valor, TLocateOptions opcoes)
{
    return Locate(campos, QVariantList{valor}, opcoes);
}

bool TDataSet::Locate(const QString &campos, const QVariantList &valores, TLocateOptions opcoes)
{
    if (!checaNavegacao()) return false;
    const QStringList lista = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    Trecho busca;
    QVector<int> cols;
    QVariantList vals;
    if (!condicaoBusca(lista, valores, opcoes, busca, cols, vals)) return false;

    if (d->inteiro) {
        for (int i = 0; i < d->linhas.size(); ++i) {
            if (casa(d->linhas[i], cols, vals, opcoes)) {
                d->atual = i;
                d->bof = d->eof = false;
                emit AfterScroll();
                return true;
            }
        }
        return false;
    }
    // Already here: a window that starts at the first row holds the first match.
    // Right after Open nothing is read yet, and only the located page will be.
    if (!d->pendente && d->inicio) {
        for (int i = 0; i < d->linhas.size(); ++i) {
            if (casa(d->linhas[i], cols, vals, opcoes)) {
                d->atual = i;
                d->bof = d->eof = false;
                emit AfterScroll();
                return true;
            }
        }
        if (d->fim) return false;
    }
    // An exact search on the leading order columns is one page read from the key.
    bool prefixo = !(opcoes & (loCaseInsensitive | loPartialKey)) && cols.size() <= d->colsChave.size();
    for (int i = 0; prefixo && i < cols.size(); ++i) prefixo = cols[i] == d->colsChave[i] && !vals[i].isNull();
    QVector<Linha> p;
    if (prefixo) {
        // the page that starts at the value; found when its first row matches
        Linha k;
        for (const QVariant &v : vals) k << v;
        if (!buscaPagina(condicaoChave(k, true, true, int(k.size())), false, PaginaCurta, p)) return false;
        if (p.isEmpty() || !casa(p.first(), cols, vals, opcoes)) return false;
    } else {
        Trecho filtro;
        if (!filtroSql(filtro)) return false;
        const Trecho onde = e(filtro, busca);
        if (onde.tipo == Trecho::Falso) return false;
        QStringList chaveCols;
        for (const QString &c : d->chave) chaveCols << citado(c);
        QString sql = QStringLiteral("SELECT FIRST 1 ") + chaveCols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + fonte();
        QVariantList valores2 = parametrosFonte();
        if (onde.tipo == Trecho::Expr) {
            sql += QStringLiteral(" WHERE ") + onde.sql;
            valores2 += onde.valores;
        }
        sql += ordemSql(false, ordenaFora((opcoes & (loCaseInsensitive | loPartialKey)) ? QVector<int>() : cols));
        Linha k;
        {
            Leitura q(m_db, sql, Leitura::Preparada);
            if (!le(q, valores2, m_erro)) return false;
            if (!q.next()) return false;
            for (int i = 0; i < d->chave.size(); ++i) k << normaliza(q.value(i), d->colunas[d->colsChave[i]].tipo);
        }
        if (!buscaPagina(condicaoChave(k, true, true, int(d->chave.size())), false, PaginaCurta, p)) return false;
        if (p.isEmpty()) return false;
    }
    d->linhas = p;
    d->pendente = false;
    d->atual = 0;
    d->inicio = false;
    d->fim = p.size() < PaginaCurta;
    d->bof = d->eof = false;
    emit AfterScroll();
    return true;
}

QVariant TDataSet::Lookup(const QString &campos, const QVariantList &valores, const QString &resultado) const
{
    if (!Active()) return QVariant();
    const int r = coluna(resultado);
    TField *fr = FindField(resultado);
    if (!fr) return QVariant();
    const QStringList lista = campos.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    Trecho busca;
    QVector<int> cols;
    QVariantList vals;
    const QString erro = m_erro;
    if (!condicaoBusca(lista, valores, loNone, busca, cols, vals)) { m_erro = erro; return QVariant(); }
    if (d->inteiro || d->modo == Privado::Memoria) {
        for (const Linha &l : d->linhas)
            if (casa(l, cols, vals, loNone)) return r >= 0 ? l.at(r) : QVariant();
        return QVariant();
    }
    if (r < 0) return QVariant();
    Trecho filtro;
    if (!filtroSql(filtro)) { m_erro = erro; return QVariant(); }
    const Trecho onde = e(filtro, busca);
    if (onde.tipo == Trecho::Falso) return QVariant();
    QString sql = QStringLiteral("SELECT FIRST 1 ") + citado(d->colunas[r].nome) + QStringLiteral(" FROM ") + fonte();
    QVariantList v2 = parametrosFonte();
    if (onde.tipo == Trecho::Expr) {
        sql += QStringLiteral(" WHERE ") + onde.sql;
        v2 += onde.valores;
    }
    sql += ordemSql(false, ordenaFora(cols));
    Leitura q(m_db, sql, Leitura::Preparada);
    if (!le(q, v2, m_erro) || !q.next()) { m_erro = erro; return QVariant(); }
    return normaliza(q.value(0), d->colunas[r].tipo);
}

// ---------------------------------------------------------------------------- changes

bool TDataSet::Insert()
{
    if (!checaNavegacao()) return false;
    garante();
    if (d->modo != Privado::Memoria && d->inteiro && d->colId < 0 && d->tabelaEscrita.isEmpty())
        return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
    const int n = int(d->colunas.size()) + (d->modo == Privado::Memoria ? 1 : 0);
    d->buffer = Linha(n);
    d->original = Linha(n);
    d->mudou = QVector<bool>(n, false);
    if (!m_gerador.isEmpty() && d->colId >= 0) {
        // The new row's ID, drawn now from its table's generator.
        qint64 id = 0;
        const QString sql = QStringLiteral("SELECT GEN_ID(") + m_gerador + QStringLiteral(",1) AS teste FROM ") + m_fonteGerador;
        if (m_geraId) {
            m_geraId->Close();
            m_geraId->SetSQL(sql);
            if (!m_geraId->Open() || m_geraId->IsEmpty()) {
                m_erro = m_geraId->LastError();
                if (m_erro.isEmpty()) m_erro = QStringLiteral("%1 não devolveu um valor").arg(m_fonteGerador);
                m_geraId->Close();
                return false;
            }
            id = m_geraId->FieldByName(QStringLiteral("teste")).AsLargeInt();
            m_geraId->Close();
        } else {
            QSqlQuery q(m_db);
            if (!executa(q, sql, {})) return false;
            if (!q.next()) return falha(QStringLiteral("%1 não devolveu um valor").arg(m_fonteGerador));
            id = q.value(0).toLongLong();
        }
        d->buffer[d->colId] = converte(id, d->colunas[d->colId].tipo);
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
    if (d->estado == dsEdit || d->estado == dsInsert) { if (Active()) return true; }
    if (!checaNavegacao()) return false;
    garante();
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
    if (d->colunas[i].tipo == TFieldType::Blob && v.metaType().id() == QMetaType::QString) return v.toString().toUtf8();
    return v;
}

bool TDataSet::Post()
{
    m_erro.clear();
    if (!Active()) return falha(QStringLiteral("%1: tabela fechada").arg(objectName()));
    if (d->estado != dsInsert && d->estado != dsEdit) return true;
    const bool inserindo = d->estado == dsInsert;

    if (d->modo == Privado::Memoria) {
        const int nc = int(d->colunas.size());
        qint64 seq;
        if (inserindo) {
            seq = d->proximaSeq++;
            d->buffer[nc] = seq;
            d->todas.append(d->buffer);
        } else {
            seq = d->buffer.at(nc).toLongLong();
            for (Linha &l : d->todas)
                if (l.at(nc).toLongLong() == seq) l = d->buffer;
        }
        d->estado = dsBrowse;
        d->buffer.clear();
        m_modificado = false;
        const int antes = d->atual;
        // Unfiltered, a new row whose order key is not below the last row's is the last
        // one (its sequence is the highest, so ties go after): no re-sort (the sale's
        // lines, entered one by one in the order of their numbers).
        const auto vemPorUltimo = [&](const Linha &nova) {
            if (d->linhas.isEmpty())
                return true;
            const Linha &ultima = d->linhas.last();
            for (int i : d->colsChave) {
                const int r = compara(nova.at(i), ultima.at(i), d->colunas[i].tipo);
                if (r != 0)
                    return r > 0;
            }
            return true;
        };
        if (inserindo && !m_filtrado && d->inicio && d->fim && vemPorUltimo(d->todas.last())) {
            d->linhas.append(d->todas.last());
            d->contagem = -1;
            d->atual = int(d->linhas.size()) - 1;
        } else {
            refazMemoria(seq);
        }
        if (d->atual < 0) d->atual = std::min(antes, int(d->linhas.size()) - 1);
        d->bof = d->eof = false;
        if (d->linhas.isEmpty()) d->bof = d->eof = true;
        ++d->versao;
        emit StateChanged();
        emit DataChanged();
        emit AfterScroll();
        return true;
    }

    const QString tabela = d->tabelaEscrita;
    if (tabela.isEmpty()) return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
    QStringList cols;
    QVariantList vals;
    for (int i = 0; i < d->colunas.size(); ++i) {
        if (m_gravaTodas || d->mudou.value(i)) {
            cols << citado(d->colunas[i].nome);
            vals << paraGravar(i, d->buffer.at(i));
        }
    }
    QString sql;
    if (inserindo) {
        if (cols.isEmpty()) {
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
        // One statement, committed by the driver at once, or part of an open guard.
        // The query is freed right here: that ends its own transaction.
        QSqlQuery q(m_db);
        if (!executa(q, sql, vals)) return false;
        if (inserindo && d->colId >= 0 && q.next()) gravada[d->colId] = normaliza(q.value(0), d->colunas[d->colId].tipo);
        if (!inserindo && q.numRowsAffected() == 0)
            return falha(QStringLiteral("O registro foi alterado ou excluído por outra estação"));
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
    m_erro.clear();
    if (!Active()) return falha(QStringLiteral("%1: tabela fechada").arg(objectName()));
    if (d->estado == dsInsert) { Cancel(); return true; }
    if (d->estado == dsEdit) Cancel();
    garante();
    if (d->atual < 0 || d->linhas.isEmpty()) return falha(QStringLiteral("%1: não há registro para excluir").arg(objectName()));
    const Linha linha = d->linhas[d->atual];

    if (d->modo == Privado::Memoria) {
        const int nc = int(d->colunas.size());
        const qint64 seq = linha.at(nc).toLongLong();
        for (int i = 0; i < d->todas.size(); ++i)
            if (d->todas[i].at(nc).toLongLong() == seq) { d->todas.remove(i); break; }
    } else {
        if (d->tabelaEscrita.isEmpty()) return falha(QStringLiteral("%1: somente leitura").arg(objectName()));
        const Trecho id = identidade(linha);
        const QString sql = QStringLiteral("DELETE FROM ") + d->tabelaEscrita + QStringLiteral(" WHERE ") + id.sql
                            + (d->colId < 0 ? QStringLiteral(" ROWS 1") : QString());
        QSqlQuery q(m_db);
        if (!executa(q, sql, id.valores)) return false;
    }
    // The next row becomes current; the previous one when the last was deleted.
    const bool ultima = d->atual == d->linhas.size() - 1;
    d->linhas.remove(d->atual);
    d->bof = d->eof = false;
    if (d->atual >= d->linhas.size()) {
        QVector<Linha> p;
        if (ultima && !d->fim && !d->inteiro) {
            buscaPagina(condicaoChave(chaveDe(linha), true, false, int(d->chave.size())), false, PageSize, p);
            if (p.size() < PageSize) d->fim = true;
            d->linhas += p;
        }
        if (p.isEmpty()) {
            if (d->linhas.isEmpty() && !d->inicio && !d->inteiro) {
                buscaAntes(chaveDe(linha), PageSize, p);
                std::reverse(p.begin(), p.end());
                d->linhas = p;
                d->inicio = p.size() < PageSize;
            }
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
    Close();
    m_afetadas = 0;
    if (!m_db.isValid() || !m_db.isOpen()) return falha(QStringLiteral("%1: banco de dados fechado").arg(objectName()));
    QSqlQuery q(m_db);
    if (!executa(q, m_sql, m_parametros)) return false;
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
    m_afetadas = q.numRowsAffected();
    return true;
}
