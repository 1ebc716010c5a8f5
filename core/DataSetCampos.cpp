// The dataset's fields: reading and setting the current row's values, each in its
// field's type, and the calculated, lookup and display settings.
#include "core/DataSetInterno.h"

#include "platform/Formato.h"

using namespace DataSetInterno;

namespace {

// Removes trailing spaces only, leaving leading blanks and other whitespace alone, so compara
// finds "AB  " and "AB" equal.
QString semBrancosFinais(QString s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    s.truncate(n);
    return s;
}

} // namespace

namespace DataSetInterno {

// Turns a value into the field's type. Null or invalid input gives null with ok true. A value that
// does not read for the type gives null with ok false, which gravaCampo reports as an invalid
// value.
QVariant converte(const QVariant &v, TFieldType tipo, bool *ok)
{
    if (ok) *ok = true;
    if (!v.isValid() || v.isNull()) return QVariant();
    const int id = v.metaType().id();
    const bool texto = id == QMetaType::QString;
    auto falha = [&]() { if (ok) *ok = false; return QVariant(); };
    switch (tipo) {
    case TFieldType::String:
        // Doubles and dates stored into a text field go through the same TextoNumero and TextoData
        // forms that AsString uses, so a number kept in a text column reads back in the dataset's
        // usual form.
        if (id == QMetaType::Double) return TextoNumero(v.toDouble());
        if (id == QMetaType::QDate) return TextoData(v.toDate());
        if (id == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
        return v.toString();
    case TFieldType::Blob:
        // Text headed for a blob is stored as its UTF-8 bytes.
        if (texto) return v.toString().toUtf8();
        return v.toByteArray();
    case TFieldType::Integer:
    case TFieldType::LargeInt: {
        qint64 n = 0;
        if (texto) {
            const QString s = v.toString().trimmed();
            bool b = false;
            // Whole-number text is read directly. Anything else goes through LeValor and is
            // accepted only when it has no fraction.
            n = s.toLongLong(&b);
            if (!b) {
                double dv = 0;
                // Casting to qint64 and back drops any fraction, so "12.5" gives 12 against 12.5
                // and fails instead of being rounded. A text holding a whole value still passes.
                if (!LeValor(s, dv) || dv != double(qint64(dv))) return falha();
                n = qint64(dv);
            }
        } else if (id == QMetaType::Double || id == QMetaType::Float) {
            // Unlike text, a double is rounded rather than rejected. llround sends halves away
            // from zero: 2.5 gives 3 and -2.5 gives -3.
            n = qint64(std::llround(v.toDouble()));
        } else {
            bool b = false;
            n = v.toLongLong(&b);
            if (!b) return falha();
        }
        if (tipo == TFieldType::Integer) {
            // An Integer field rejects values outside int instead of letting them wrap. For
            // example, 3000000000 fails here, while a LargeInt field keeps it.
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
        // A date-time stored into a Date field keeps its date and drops the time.
        if (id == QMetaType::QDateTime) return v.toDateTime().date();
        const QDate dt = v.toDate();
        if (!dt.isValid()) return falha();
        return dt;
    }
    case TFieldType::DateTime: {
        if (texto) {
            const QDate dt = LeData(v.toString());
            if (!dt.isValid()) return falha();
            // Text for a DateTime field is read as a date only, at midnight.
            return QDateTime(dt, QTime(0, 0));
        }
        if (id == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
        return v.toDateTime();
    }
    case TFieldType::Time:
        if (texto) {
            // Text for a Time field must match "hh:mm:ss" after trimming, so "12:30" without
            // seconds fails.
            const QTime t = QTime::fromString(v.toString().trimmed(), QStringLiteral("hh:mm:ss"));
            if (!t.isValid()) return falha();
            return t;
        }
        return v.toTime();
    }
    return v;
}

// Coerces a value to the Qt kind of the type with no failure path, unlike converte. Date fields
// take the date part of a date-time.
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

// Three-way comparison that gives -1, 0 or 1. Null sorts before any value and equals only null:
// compara(null, 5) is -1. Numbers, dates and times compare by value. Every other type compares as
// text without trailing spaces, upper-cased when semCaixa is set.
int compara(const QVariant &a, const QVariant &b, TFieldType tipo, bool semCaixa)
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
        // Byte arrays are decoded as UTF-8 only when ehTexto holds for the type; otherwise
        // toString is used.
        QString x = semBrancosFinais(ehTexto(tipo) && a.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(a.toByteArray()) : a.toString());
        QString y = semBrancosFinais(ehTexto(tipo) && b.metaType().id() == QMetaType::QByteArray ? QString::fromUtf8(b.toByteArray()) : b.toString());
        if (semCaixa) { x = x.toUpper(); y = y.toUpper(); }
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
}

} // namespace DataSetInterno

// ---------------------------------------------------------------------------- TField

QVariant TField::Value() const { return m_ds ? m_ds->valorDe(*this) : QVariant(); }

// Goes through Value, so a calculated or lookup field with nothing to give counts as null too.
bool TField::IsNull() const { return Value().isNull(); }

// Null gives an empty text. Non-text types get their shared text forms, and blobs are decoded as
// UTF-8.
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

// Float values are rounded, so 2.5 gives 3. Text columns are read through converte, and a text
// that does not read as a whole number gives 0, with no error.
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

// A text column is read with LeData, so an unreadable text gives an invalid date.
QDate TField::AsDate() const
{
    const QVariant v = Value();
    if (v.isNull()) return QDate();
    if (m_tipo == TFieldType::DateTime) return v.toDateTime().date();
    if (ehTexto(m_tipo)) return LeData(v.toString());
    return v.toDate();
}

// A Date field reads as that day at midnight.
QDateTime TField::AsDateTime() const
{
    const QVariant v = Value();
    if (v.isNull()) return QDateTime();
    if (m_tipo == TFieldType::Date) return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// False when the field has no dataset, as the placeholder from FieldByName does. Passing deTexto
// as false means a blank text is stored as text rather than clearing the field.
bool TField::SetValue(const QVariant &valor) { return m_ds && m_ds->gravaCampo(*this, valor, false); }

bool TField::SetAsString(const QString &texto) { return m_ds && m_ds->gravaCampo(*this, texto, true); }

// DisplayFormat applies only to numeric types, and integers are passed to FormataValor as doubles.
// All other types show their AsString text.
QString TField::DisplayText() const
{
    const QVariant v = Value();
    if (v.isNull()) return QString();
    if (!m_formato.isEmpty() && (m_tipo == TFieldType::Float || m_tipo == TFieldType::Integer || m_tipo == TFieldType::LargeInt))
        return FormataValor(m_formato, v.toDouble());
    return AsString();
}

// ---------------------------------------------------------------------------- fields

TField *TDataSet::FindField(const QString &nome) const
{
    // Names are looked up upper-cased in porNome, which indexaCampos keeps in step with the
    // positions in m_campos.
    const auto it = d->porNome.constFind(nome.toUpper());
    return it == d->porNome.cend() ? nullptr : m_campos[*it];
}

// A missing name warns once per dataset and returns one shared placeholder with no dataset. The
// placeholder reads null, and its setters return false. Each miss resets it, so a reference kept
// from an earlier miss changes name.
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
    // Casts away const to share the lookup; the only state it touches is the warning flag and the
    // placeholder.
    return const_cast<TDataSet *>(this)->FieldByName(nome);
}

void TDataSet::indexaCampos()
{
    // Must run after every change to m_campos, or FindField would return the field that used to
    // stand at a position.
    d->porNome.clear();
    for (int i = 0; i < m_campos.size(); ++i) d->porNome.insert(m_campos[i]->m_nome.toUpper(), i);
}

// Display settings are stored by upper-cased name. This lets settings given before a field exists
// reach fields created later by montaCampos or the Add methods.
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
    // The field's m_indice stays -1: valorDe never reads the row buffer for it and runs the rule
    // instead.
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
    // Both key lists are split on ";" with empty parts dropped. valorDe pairs them by position,
    // sending this row's values for chaves as the values for chavesConsulta.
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
    // Kept by name so the setting survives montaCampos rebuilding the data fields; any field
    // present now is updated at once.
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
    // When names (compared case-sensitively) and types match the columns one by one, the existing
    // data fields are kept, so references held by forms stay valid. Otherwise every data field is
    // deleted and rebuilt, and old references to them must not be used.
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
    // Data fields come first, so field i matches column i. Calculated and lookup fields follow in
    // the order they were added.
    m_campos = dados + outros;
    indexaCampos();
    d->colPorNome.clear();
    d->colId = -1;
    for (int i = 0; i < d->colunas.size(); ++i) {
        d->colPorNome.insert(d->colunas[i].nome.toUpper(), i);
        // colId is the column named ID in any case, or -1 when there is none.
        if (d->colunas[i].nome.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0) d->colId = i;
    }
}

// Trims and upper-cases the name; -1 when the column is unknown.
int TDataSet::coluna(const QString &nome) const { return d->colPorNome.value(nome.trimmed().toUpper(), -1); }

QVariant TDataSet::valorDe(const TField &f) const
{
    // While inactive, data fields read the kept row, and calculated and lookup fields read null.
    if (!Active()) {
        // Waiting to be opened again: the fields read what they held.
        const Linha *l = f.m_tipoCampo == TFieldKind::Data ? linhaGuardada() : nullptr;
        return l && f.m_indice < l->size() ? l->at(f.m_indice) : QVariant();
    }
    switch (f.m_tipoCampo) {
    case TFieldKind::Data: {
        const Linha *l = linhaAtual();
        return l && f.m_indice < l->size() ? l->at(f.m_indice) : QVariant();
    }
    case TFieldKind::Calculated:
        // The rule runs on every read with no caching, and it is not called when there is no
        // current row.
        return linhaAtual() && f.m_calculo ? f.m_calculo(*this) : QVariant();
    case TFieldKind::Lookup: {
        if (!linhaAtual() || !f.m_consultado || !f.m_consultado->Active()) return QVariant();
        QVariantList chaves;
        QString texto;
        for (const QString &c : f.m_chaves) {
            const QVariant v = FieldByName(c).Value();
            // Any null key makes the lookup null without asking the looked-up dataset.
            if (v.isNull()) return QVariant();
            chaves << v;
            // The 0x1f separator keeps keys apart: ("1","23") gives "1\x1f23\x1f" and ("12","3")
            // gives "12\x1f3\x1f".
            texto += v.toString() + QChar(0x1f);
        }
        auto &cache = d->consultas[&f];
        // Each field's cache is emptied whenever the looked-up dataset's versao differs from the
        // one it was filled under.
        if (cache.versao != f.m_consultado->d->versao) {
            cache.valores.clear();
            cache.versao = f.m_consultado->d->versao;
        }
        const auto it = cache.valores.constFind(texto);
        if (it != cache.valores.cend()) return *it;
        QVariant r;
        // The looked-up dataset's LastError is saved and put back, so showing a lookup field does
        // not change it.
        const QString erro = f.m_consultado->m_erro;
        const Lido lido = f.m_consultado->Consulta(f.m_chavesConsulta.join(QLatin1Char(';')), chaves, f.m_resultado, r);
        f.m_consultado->m_erro = erro;
        // A NaoExiste result is cached as null; only a failed read is tried again.
        if (lido == Lido::Falhou) return QVariant();   // not kept: read again next time
        // The found text is cut to the field's Size, as a typed text would be.
        if (f.m_tipo == TFieldType::String && f.m_tamanho > 0 && !r.isNull()) r = r.toString().left(f.m_tamanho);
        // The cache is dropped whole once it passes 1000 entries, which bounds its memory.
        if (cache.valores.size() > 1000) cache.valores.clear();
        cache.valores.insert(texto, r);
        return r;
    }
    }
    return QVariant();
}

const QVector<QVariant> *TDataSet::linhaAtual() const
{
    // In insert or edit the fields show the edit buffer. Otherwise garante runs first, and the row
    // at d->atual is returned, or null when atual falls outside the window.
    if (d->estado == dsInsert || d->estado == dsEdit) return &d->buffer;
    garante();
    if (d->atual < 0 || d->atual >= d->linhas.size()) return nullptr;
    return &d->linhas[d->atual];
}

bool TDataSet::gravaCampo(TField &f, const QVariant &valor, bool deTexto)
{
    m_erro.clear();
    // Waiting to be opened again in an insert or edit: the value joins the kept row.
    const bool guardado = !Active() && d->reabrir && (d->volta.estado == dsInsert || d->volta.estado == dsEdit);
    Linha &buffer = guardado ? d->volta.buffer : d->buffer;
    const Linha &original = guardado ? d->volta.original : d->original;
    QVector<bool> &mudou = guardado ? d->volta.mudou : d->mudou;
    const TDataSetState estado = guardado ? d->volta.estado : d->estado;
    if (!guardado && (!Active() || (d->estado != dsInsert && d->estado != dsEdit))) {
        m_erro = QStringLiteral("%1: não está em inclusão ou alteração").arg(objectName());
        return false;
    }
    if (f.m_tipoCampo != TFieldKind::Data) {
        m_erro = QStringLiteral("O campo %1 não pode ser alterado").arg(f.m_nome);
        return false;
    }
    QVariant v = valor;
    // Only from text does blank mean clear, and only for non-text types; a text field keeps the
    // text as given.
    if (deTexto && v.toString().trimmed().isEmpty() && !ehTexto(f.m_tipo)) v = QVariant();
    bool ok = true;
    v = converte(v, f.m_tipo, &ok);
    if (!ok) {
        m_erro = QStringLiteral("'%1' não é um valor válido para o campo %2").arg(valor.toString(), f.m_nome);
        return false;
    }
    // Text is cut to Size: with Size 5, "ABCDEFG" is stored as "ABCDE".
    if (f.m_tipo == TFieldType::String && f.m_tamanho > 0 && v.toString().size() > f.m_tamanho)
        v = v.toString().left(f.m_tamanho);
    if (f.m_indice >= buffer.size() || f.m_indice >= mudou.size()) return false;
    buffer[f.m_indice] = v;
    const QVariant &o = original.value(f.m_indice);
    // In insert every set column counts as changed. In edit, a column counts as changed when it
    // differs from the original. The extra text check catches what compara ignores: "AB" becoming
    // "AB " compares equal but still counts as changed.
    mudou[f.m_indice] = estado == dsInsert || v.isNull() != o.isNull() || compara(v, o, f.m_tipo) != 0
                           || (ehTexto(f.m_tipo) && v.toString() != o.toString());
    (guardado ? d->volta.modificado : m_modificado) = true;
    emit DataChanged();
    return true;
}
