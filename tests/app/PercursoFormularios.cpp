/*
 * Supports the walk over every registered form. Widget helpers pick out usable widgets, date
 * fields, the code field, buttons that act on a record, navigators and buttons that never take the
 * focus, and they find a key in a grid row. FotoDasBases pictures every user table of the three
 * connections, keyed by each row's RDB$DB_KEY, so that two pictures can be compared for lost rows,
 * written cells and rows that hold a key beside typed texts. A row can be deleted through a second
 * connection and later inserted back from the values read before the delete. A sequence and one
 * BEFORE UPDATE trigger per table refuse a single update, so PreparaRecusaUnica must run before
 * arming, checking or disarming; SimATudo routes message boxes to a responder that records every
 * box.
 */
#include "PercursoFormularios.h"

#include "Apoio.h"
#include "core/ListaRegistros.h"
#include "core/Login.h"
#include "platform/Formulario.h"
#include "platform/Campos.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace Percurso {

bool usavel(QWidget *w) { return w->isVisible() && w->isEnabled(); }

// Removes every '&', not only the first, then trims; for example " &Salvar " gives "Salvar".
QString semAtalho(const QString &texto) { return QString(texto).remove(QLatin1Char('&')).trimmed(); }

// Tries the object name first, then a button's quoted caption, and only then the class name, so an
// unnamed "&Gravar" button reads "Gravar" in quotes.
QString nome(const QObject *o)
{
    if (!o->objectName().isEmpty())
        return o->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(o))
        return QStringLiteral("\"%1\"").arg(semAtalho(b->text()));
    return QString::fromLatin1(o->metaObject()->className());
}

// The field a search button serves: the nearest line edit on its left, on its line.
QLineEdit *campoDe(QWidget *botao, QWidget *form)
{
    // The filter keeps only line edits that are enabled and not read-only, so a locked field
    // beside the button is passed over.
    return vizinhoAEsquerda<QLineEdit>(botao, form, [](QLineEdit *e) { return e->isEnabled() && !e->isReadOnly(); });
}

// A field that edits a date: by its mask, its name or its caption.
bool campoDeData(QLineEdit *e, QWidget *form)
{
    // Whole words only and case-insensitive, with accented and plain spellings both accepted, such
    // as "emissão" and "emissao".
    static const QRegularExpression palavras(QStringLiteral(
        "\\b(data|dt|nascimento|funda[cç][aã]o|vencimento|venc|emiss[aã]o|baixa|validade|per[ií]odo|entrada|sa[ií]da)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    // A date mask settles the question before any other test, even when the field is inside a
    // combo or its text is not a date yet.
    if (e->inputMask().startsWith(QLatin1String("99/99/")))
        return true;
    // the edit of a choice or a number box; a field that opens holding something else
    // than a date (a number of a range "Periodo de ... a ...", an amount "Entrada")
    if (qobject_cast<QComboBox *>(e->parentWidget()) || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
        return false;
    bool vazio = false;
    // The field must hold a readable date or nothing at all; a field that opens holding any other
    // text is not treated as a date field.
    if (!Campos::LeData(e, &vazio).isValid() && !vazio)
        return false;
    // A name prefix is enough, compared without case, so "dtEmissao" and "DataBaixa" both count.
    if (e->objectName().startsWith(QLatin1String("Data"), Qt::CaseInsensitive)
        || e->objectName().startsWith(QLatin1String("Dt"), Qt::CaseInsensitive))
        return true;
    QLabel *rotulo = nullptr;
    // A label whose buddy is the field is preferred, and when several exist the last one found
    // wins.
    for (QLabel *r : form->findChildren<QLabel *>())
        if (r->buddy() == e)
            rotulo = r;
    if (!rotulo)
        rotulo = vizinhoAEsquerda<QLabel>(e, form, [](QLabel *r) { return !r->text().isEmpty(); });
    // A caption that names an hour is refused even when a date word matches, so "Data/Hora" gives
    // false.
    return rotulo && rotulo->text().contains(palavras) && !rotulo->text().contains(QLatin1String("Hora"), Qt::CaseInsensitive);
}

// A button that acts on the current record.
bool agePeloRegistro(const QAbstractButton *b)
{
    // Matched against the caption after its '&' are removed, so "&Excluir" counts, while the word
    // boundaries keep longer words such as "Alteração" out.
    static const QRegularExpression acoes(QStringLiteral("\\b(Excluir|Alterar|Confirma|Confirmar)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    return semAtalho(b->text()).contains(acoes);
}

bool navegador(const QAbstractButton *b)
{
    // The whole caption must equal one entry, so "Próximo registro" is not a navigator.
    static const QStringList setas{"<", ">", "<<", ">>", "|<", ">|", "Primeiro", "Anterior", "Próximo", "Proximo", "Último", "Ultimo"};
    return setas.contains(semAtalho(b->text()));
}

// A speed button, navigator or search button: it never takes the focus, so the field
// being typed in keeps it and its leave step does not run before the button acts. The
// other push buttons take the focus as the forms' buttons always did.
bool semFocoPorNatureza(const QAbstractButton *b)
{
    // Reads the dynamic property "busca" and compares the raw caption with "...", without removing
    // '&'.
    return b->objectName().startsWith(QLatin1String("SpeedButton")) || navegador(b) || b->property("busca").toBool()
        || b->text() == QLatin1String("...");
}

// Whether a row of the grid holds the key: one of its cells, a field of the record a
// list holds for it, or the key a cell keeps beside its text.
bool linhaMostra(const QAbstractItemView *g, int linha, const QVariant &chave)
{
    // A negative row or an invalid key never matches.
    if (linha < 0 || !chave.isValid())
        return false;
    const QString c = chave.toString().trimmed();
    bool numero = false;
    // The key is also read as a number, so that it can match numeric cells written differently.
    const double n = c.toDouble(&numero);
    // a list of records also holds the fields it does not show
    if (auto *lista = qobject_cast<const ListaRegistros *>(g->model()); lista && linha < lista->quantidade()) {
        const QSqlRecord &r = lista->registro(linha);
        for (int i = 0; i < r.count(); ++i)
            if (r.value(i).toString().trimmed() == c)
                return true;
    }
    for (int col = 0; col < g->model()->columnCount(); ++col) {
        const QVariant v = g->model()->index(linha, col).data(Qt::DisplayRole);
        const QString t = v.toString().trimmed();
        // Both the model's display text and the text Campos gives for the cell are compared, each
        // trimmed.
        if (t == c || Campos::TextoDaCelula(g, linha, col).trimmed() == c)
            return true;
        bool ok = false;
        // A key "5" matches a cell "5.0" here, because both read as 5 and ok confirms that the
        // cell parsed as a number.
        if (numero && t.toDouble(&ok) == n && ok)
            return true;
        // a key kept beside the cell shown
        if (const QVariant k = g->model()->index(linha, col).data(Qt::UserRole); k.isValid() && k.toString().trimmed() == c)
            return true;
    }
    return false;
}

void Registra(const QList<Errado> &errados)
{
    for (const Errado &e : errados)
        Formularios::Registra(e.classe, e.fabrica);
}

QStringList Classes(const QList<Errado> &errados)
{
    QStringList c;
    for (const Errado &e : errados)
        c << e.classe;
    return c;
}

// The first entry with the class wins; a class not in the list gives an empty list.
QStringList Faltas(const QList<Errado> &errados, const QString &classe)
{
    for (const Errado &e : errados)
        if (e.classe == classe)
            return e.faltas;
    return {};
}

QLineEdit *CampoDoCodigo(QDialog *form)
{
    // A form that names its own code field is taken at its word, provided a line edit with that
    // name exists.
    if (auto *f = dynamic_cast<Formulario *>(form); f && !f->CodigoQueEscolhe().isEmpty())
        if (auto *e = form->findChild<QLineEdit *>(f->CodigoQueEscolhe()))
            return e;
    // Anchored at both ends, so "Código:", "Cód." and "COD" match but "Código do cliente" does
    // not.
    static const QRegularExpression codigo(QStringLiteral("^C[oó]d(igo|\\.)?\\s*:?$"), QRegularExpression::CaseInsensitiveOption);
    for (QLineEdit *e : form->findChildren<QLineEdit *>()) {
        // Skips fields that are hidden, disabled or read-only, fields that belong to another
        // window, and edits inside combos or spin boxes.
        if (!usavel(e) || e->isReadOnly() || e->window() != form || qobject_cast<QComboBox *>(e->parentWidget())
            || qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        QLabel *rotulo = nullptr;
        for (QLabel *r : form->findChildren<QLabel *>())
            if (r->buddy() == e)
                rotulo = r;
        if (!rotulo)
            rotulo = vizinhoAEsquerda<QLabel>(e, form, [](QLabel *r) { return !r->text().isEmpty(); });
        // The first field in findChildren order whose caption fits is returned.
        if (rotulo && semAtalho(rotulo->text()).contains(codigo))
            return e;
    }
    return nullptr;
}

namespace {

QList<std::pair<QString, QSqlDatabase>> tresBases()
{
    // These names prefix every key of a picture and are how baseChamada finds a connection again.
    return {{QStringLiteral("principal"), Logon->Conecta}, {QStringLiteral("cheques"), Logon->ComCheque},
            {QStringLiteral("local"), Logon->ConLocal}};
}

QStringList tabelasDe(const QSqlDatabase &db)
{
    QStringList t;
    QSqlQuery q(db);
    // Lists only user tables and leaves out views; TRIM removes the padding that system tables
    // keep on names. A failed query gives an empty list.
    q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    while (q.next())
        t << q.value(0).toString();
    return t;
}

}

FotoDasBases Fotografa()
{
    FotoDasBases foto;
    for (const auto &[base, db] : tresBases()) {
        for (const QString &tabela : tabelasDe(db)) {
            // Keys look like "principal:CLIENTES". The entry is made before the query runs, so a
            // table that cannot be read still appears, with no rows.
            QMap<QByteArray, QStringList> &linhas = foto.linhas[base + QLatin1Char(':') + tabela];
            QSqlQuery q(db);
            q.setForwardOnly(true);
            // Column 0 is the record key, which identifies the row; every loop below therefore
            // starts at column 1.
            if (!q.exec(QStringLiteral("SELECT RDB$DB_KEY, t.* FROM \"%1\" t").arg(tabela)))
                continue;
            QStringList &nomes = foto.colunas[base + QLatin1Char(':') + tabela];
            for (int i = 1; i < q.record().count(); ++i)
                nomes << q.record().fieldName(i);
            while (q.next()) {
                QStringList valores;
                for (int i = 1; i < q.record().count(); ++i)
                    valores << (q.isNull(i) ? QStringLiteral("<NULL>") : q.value(i).toString());
                linhas.insert(q.value(0).toByteArray(), valores);
            }
        }
    }
    return foto;
}

QStringList FotoDasBases::faltando(const FotoDasBases &antes) const
{
    QStringList f;
    // Only a drop in a table's row count is reported; a table that is now missing counts as 0. For
    // example, 10 rows before and 9 now gives "principal:X: 10 -> 9".
    for (auto i = antes.linhas.cbegin(); i != antes.linhas.cend(); ++i)
        if (const qsizetype agora = linhas.value(i.key()).size(); agora < i.value().size())
            f << QStringLiteral("%1: %2 -> %3").arg(i.key()).arg(i.value().size()).arg(agora);
    return f;
}

bool FotoDasBases::guarda(const QString &texto) const
{
    const QString t = texto.trimmed();
    // True when any cell of any table equals the text once both are trimmed.
    for (const auto &tabela : linhas)
        for (const QStringList &linha : tabela)
            for (const QString &v : linha)
                if (v.trimmed() == t)
                    return true;
    return false;
}

QString FotoDasBases::Celula::descreve() const
{
    return nova ? QStringLiteral("%1.%2 nova: %3").arg(tabela, coluna, depois)
                : QStringLiteral("%1.%2 %3 -> %4").arg(tabela, coluna, antes, depois);
}

QList<FotoDasBases::Celula> FotoDasBases::escritas(const FotoDasBases &antes) const
{
    QList<Celula> c;
    for (auto t = linhas.cbegin(); t != linhas.cend(); ++t) {
        // A table that did not exist before gives an empty map, so every one of its rows counts as
        // new.
        const QMap<QByteArray, QStringList> velhas = antes.linhas.value(t.key());
        const QStringList nomes = colunas.value(t.key());
        for (auto r = t.value().cbegin(); r != t.value().cend(); ++r) {
            const auto v = velhas.constFind(r.key());
            for (int i = 0; i < r.value().size(); ++i) {
                // Falls back to the column index when no name was recorded for that position.
                const QString nome = i < nomes.size() ? nomes.at(i) : QString::number(i);
                if (v == velhas.cend()) {
                    // A new row reports only its non-NULL cells; rows that are gone are not
                    // reported here.
                    if (r.value().at(i) != QLatin1String("<NULL>"))
                        c.append({t.key(), nome, r.key(), {}, r.value().at(i), true});
                } else if (i < v.value().size() && v.value().at(i) != r.value().at(i)) {
                    c.append({t.key(), nome, r.key(), v.value().at(i), r.value().at(i), false});
                }
            }
        }
    }
    return c;
}

QList<std::pair<QString, QByteArray>> FotoDasBases::linhasCom(const QString &chave, const QSet<QString> &textos) const
{
    QList<std::pair<QString, QByteArray>> achadas;
    const QString k = chave.trimmed();
    // An empty key finds nothing; this keeps blank cells from matching everywhere.
    if (k.isEmpty())
        return achadas;
    for (auto t = linhas.cbegin(); t != linhas.cend(); ++t)
        for (auto r = t.value().cbegin(); r != t.value().cend(); ++r) {
            bool temChave = false, temTexto = false;
            for (const QString &v : r.value()) {
                const QString x = v.trimmed();
                // A cell that counts as the key is not also counted as a text, so a row needs at
                // least two distinct matching cells.
                if (x == k || MesmoValor(v, k))
                    temChave = true;
                else if (textos.contains(x))
                    temTexto = true;
            }
            if (temChave && temTexto)
                achadas.append({t.key(), r.key()});
        }
    return achadas;
}

namespace {

QSqlDatabase baseChamada(const QString &base)
{
    for (const auto &[b, db] : tresBases())
        if (b == base)
            return db;
    return {};
}

}

LinhaApagada ApagaDeOutroTerminal(const FotoDasBases &foto, const QString &tabela, const QByteArray &chave)
{
    LinhaApagada l;
    l.tabela = tabela;
    // The key "base:TABLE" is split: the part after the colon names the table, the part before
    // picks the connection.
    const QString nome = tabela.section(QLatin1Char(':'), 1);
    // the row by its ID as the picture holds it (a record key means nothing to another attachment)
    const QStringList colunas = foto.colunas.value(tabela), valores = foto.linhas.value(tabela).value(chave);
    const qsizetype id = colunas.indexOf(QStringLiteral("ID"));
    // Without an ID column, or a row in the picture, nothing is touched.
    if (id < 0 || id >= valores.size()) {
        l.erro = QStringLiteral("%1 sem ID").arg(tabela);
        return l;
    }
    OutroTerminal outro(baseChamada(tabela.section(QLatin1Char(':'), 0, 0)));
    if (!outro.aberto()) {
        l.erro = QStringLiteral("a outra conexão não abriu");
        return l;
    }
    // the stored columns (not the computed ones), to put the row back
    QSqlQuery c(outro.db());
    // Computed columns are left out because they cannot be inserted when the row is put back.
    c.prepare(QStringLiteral("SELECT TRIM(rf.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS rf JOIN RDB$FIELDS f "
                             "ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE WHERE rf.RDB$RELATION_NAME = ? "
                             "AND f.RDB$COMPUTED_BLR IS NULL ORDER BY rf.RDB$FIELD_POSITION"));
    c.addBindValue(nome);
    c.exec();
    while (c.next())
        l.colunas << c.value(0).toString();
    QSqlQuery q(outro.db());
    QStringList aspas;
    for (const QString &n : std::as_const(l.colunas))
        aspas << QStringLiteral("\"%1\"").arg(n);
    // Every stored value is read by ID before the delete, so the row can be restored later.
    q.prepare(QStringLiteral("SELECT %1 FROM \"%2\" WHERE ID = ?").arg(aspas.join(QStringLiteral(", ")), nome));
    q.addBindValue(valores.at(id));
    if (!q.exec() || !q.next()) {
        l.erro = QStringLiteral("a linha não foi lida: %1").arg(q.lastError().text());
        return l;
    }
    for (int i = 0; i < l.colunas.size(); ++i)
        l.valores << q.value(i);
    // The read is finished before the delete runs on the same connection.
    q.finish();
    QSqlQuery d(outro.db());
    d.prepare(QStringLiteral("DELETE FROM \"%1\" WHERE ID = ?").arg(nome));
    d.addBindValue(valores.at(id));
    // Exactly one row must go; any other count is recorded as the error, for example "0 linhas
    // apagadas".
    if (!d.exec())
        l.erro = d.lastError().text();
    else if (d.numRowsAffected() != 1)
        l.erro = QStringLiteral("%1 linhas apagadas").arg(d.numRowsAffected());
    return l;
}

QString DevolveDeOutroTerminal(const LinhaApagada &linha)
{
    // A failed delete removed nothing, so there is nothing to put back.
    if (!linha.erro.isEmpty())
        return {};
    OutroTerminal outro(baseChamada(linha.tabela.section(QLatin1Char(':'), 0, 0)));
    QStringList aspas, marcas;
    for (const QString &n : linha.colunas) {
        aspas << QStringLiteral("\"%1\"").arg(n);
        marcas << QStringLiteral("?");
    }
    QSqlQuery q(outro.db());
    // Binds the saved values in the same order as the saved columns.
    q.prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                  .arg(linha.tabela.section(QLatin1Char(':'), 1), aspas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (const QVariant &v : linha.valores)
        q.addBindValue(v);
    // An empty string means the row went back.
    return q.exec() ? QString() : q.lastError().text();
}

bool MesmoValor(const QString &guardado, const QString &digitado)
{
    // Stored NULLs and empty values never match. A stored text of 4 or more characters matches any
    // typed text that begins with it, so "ABCD" matches "abcdef".
    const QString g = guardado.trimmed(), d = digitado.trimmed();
    if (g.isEmpty() || d.isEmpty() || g == QLatin1String("<NULL>"))
        return false;
    if (g.compare(d, Qt::CaseInsensitive) == 0 || (g.size() >= 4 && d.startsWith(g, Qt::CaseInsensitive)))
        return true;
    // Typed numbers use '.' for thousands and ',' for decimals: "1.234,50" becomes 1234.5 and
    // matches a stored "1234.5" within 0.0005.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9.]*,?[0-9]+$"));
    if (!d.contains(numero))
        return false;
    bool ok1 = false, ok2 = false;
    const double a = QString(d).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok1);
    const double b = g.toDouble(&ok2);
    return ok1 && ok2 && qAbs(a - b) < 0.0005;
}

// A generator counts the refusal: 0 unarmed, 1 armed, 2 and on spent. Generators stand
// outside transactions, so the refused update's rollback does not re-arm it.
void PreparaRecusaUnica()
{
    for (const auto &[base, db] : tresBases()) {
        (void)base;
        QSqlQuery q(db);
        const QStringList tabelas = tabelasDe(db);
        // The results of these two statements are not checked, so a rerun leaves existing objects
        // as they are; only a failed trigger creation is logged.
        q.exec(QStringLiteral("CREATE EXCEPTION PERCURSO_RECUSA 'gravacao recusada pelo banco de dados'"));
        q.exec(QStringLiteral("CREATE SEQUENCE PERCURSO_RECUSA"));
        // When the value reads 1, each trigger raises it to 2 and raises the exception. The first
        // update after arming is therefore refused, and later ones pass.
        for (int i = 0; i < tabelas.size(); ++i)
            if (!q.exec(QStringLiteral("CREATE TRIGGER PERCURSO_RECUSA_%1 FOR \"%2\" BEFORE UPDATE AS BEGIN "
                                       "IF (GEN_ID(PERCURSO_RECUSA, 0) = 1) THEN IF (GEN_ID(PERCURSO_RECUSA, 1) = 2) THEN "
                                       "EXCEPTION PERCURSO_RECUSA; END")
                            .arg(i)
                            .arg(tabelas.at(i))))
                qWarning("%s", qPrintable(q.lastError().text()));
    }
}

namespace {

qint64 recusa(const QSqlDatabase &db, int passo)
{
    QSqlQuery q(db);
    // Step 0 only reads the value. -1 means the query failed, which matches none of the states 0,
    // 1 or 2.
    if (!q.exec(QStringLiteral("SELECT GEN_ID(PERCURSO_RECUSA, %1) FROM RDB$DATABASE").arg(passo)) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

}

void ArmaRecusaUnica()
{
    // Arms only a generator at 0; one that is already spent stays spent.
    for (const auto &[base, db] : tresBases())
        if (recusa(db, 0) == 0)
            recusa(db, 1);
}

bool RecusaDisparou()
{
    // True if any of the three bases has refused an update.
    for (const auto &[base, db] : tresBases())
        if (recusa(db, 0) >= 2)
            return true;
    return false;
}

void DesarmaRecusaUnica()
{
    // Moves an armed generator from 1 to 2, so no trigger can fire after this.
    for (const auto &[base, db] : tresBases())
        if (recusa(db, 0) == 1)
            recusa(db, 1);
}

SimATudo::SimATudo(QList<Mensagens::Caixa> &caixas) : m_caixas(caixas)
{
    // Records every box, answers 1 to a confirmation and 0 to every other box.
    Mensagens::DefineRespondedor([this](const Mensagens::Caixa &c, QString &) {
        m_caixas.append(c);
        return c.tipo == Mensagens::Tipo::Confirmacao ? 1 : 0;
    });
}

SimATudo::~SimATudo()
{
    // The lambda captures the list through a pointer because this object is going away, so the
    // list must outlive the responder. Boxes shown later are still recorded and are answered 0.
    QList<Mensagens::Caixa> *caixas = &m_caixas;
    Mensagens::DefineRespondedor([caixas](const Mensagens::Caixa &c, QString &) {
        caixas->append(c);
        return 0;
    });
}

}
