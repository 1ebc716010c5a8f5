#pragma once
// The dataset every form works through: the rows of one table (or of one SELECT),
// in an order, through a filter, with a current row; reads, inserts, edits, posts
// and deletes go straight to the database and are committed at once.
//
// Usage:
//
//     TDataSet &p = Tabela->TabProd;
//     p.SetIndexFieldNames("CLASSE;NOME");                  // order: group, then name
//     p.SetFilter(TFilter().Add("CLASSE", TFilterOp::Equal, grupo)
//                          .Add("NOME", TFilterOp::StartsWith, texto, true));
//     p.SetFiltered(true);
//     if (!p.Open()) Mensagens::Erro(p.LastError());
//     for (p.First(); !p.Eof(); p.Next())
//         total += p.FieldByName("VALOR").AsFloat();
//     switch (p.Localiza("CODIGO", "000123")) {             // first match in the order
//     case Lido::Achou: ...; case Lido::NaoExiste: ...;
//     case Lido::Falhou: Mensagens::Erro(p.LastError());     // not read: never "not found"
//     }
//     p.Append();                                            // ID already drawn here
//     p.FieldByName("CODIGO").SetAsString("000124");
//     if (!p.Post()) Mensagens::Erro(p.LastError());         // still in insert mode
//
// Kinds of dataset:
//  - table: SetConnection + SetTableName (+ SetGenerator for tables with ID);
//  - statement: SetConnection + SetSQL; writable only with SetUpdateTable and an ID
//    column among the selected ones;
//  - in memory: AddField for each column, then CreateDataSet (TabPedido). Close
//    discards the rows.
//
// How rows are read. Nothing ever reads a whole large table. The rows stand in the
// order given by SetIndexFieldNames, ascending, followed by ID (or, without an order,
// by ID alone: the order of insertion), so every row has a unique place. The dataset
// keeps a window of consecutive rows in memory (at most a few pages of PageSize
// rows) and moves it with keyset queries: the next page is
//     SELECT FIRST n ... WHERE <filter> AND <order key after the last row> ORDER BY ...
// and the previous page the same backwards, so each page costs one indexed range
// scan whatever its depth; FIRST n SKIP m is never used (the schema has an index on
// each shared dataset's order followed by ID). Filters, order and Locate go into the
// SQL with bound parameters. Open checks the table, columns and filter but reads no
// row yet: the first access reads the first page, and a Locate right after Open
// reads only the located row and a few that follow (so "open positioned on a code"
// is one indexed query). Locate on the leading order columns is one page read from
// the value; on other columns one FIRST 1 query for the key, then the page.
// A filter that picks rows by equality on another indexed column (the ledger rows
// of one sale by TERMINAL, CAIXA, NFISCAL) has the found rows sorted instead of
// walking the order's index over the whole table.
// RecordCount and RecNo are COUNT queries when the window does not hold every row.
// Every query is finished and freed as soon as its rows are read: no read
// transaction stays open while a form waits for the operator. Rows written by other
// stations show when the window moves to them, or after Refresh / re-open.
// Statement datasets without an ID column, or without SetIndexFieldNames, are read
// whole in the statement's own order (they are the forms' own bounded queries);
// "select * from X" is read as the table X.
//
// Writes. Post and Delete run one INSERT / UPDATE / DELETE identified by ID (on a
// table without ID, EMPRESA, by every stored value, one row at most) and commit it
// at once, unless a Transacao guard is open on the connection: then the statement
// joins that transaction and stands or falls with it (the driver runs statements
// in the connection's open transaction; otherwise each in its own, committed when
// the statement's query is freed, which is before the call returns). A write waits
// while another station holds the same row in an open transaction, then fails with
// the update conflict if that one committed; inside a guard, the guard's owner
// rolls it back. An UPDATE writes only the columns that changed (SetWriteAllColumns
// for RECARQ). A failed write (an update conflict included) leaves nothing behind in
// the database, keeps the row in insert or edit mode and returns false with the
// database client's text in LastError(). After Post the posted row is the current
// one (when the filter still lets it through; otherwise the next row); after Delete
// the next row, or the previous one when the last was deleted.
//
// Connections. A dataset remembers the attachment it was opened on. Once its
// connection has been closed under it (the server dropped it, and perhaps it was
// opened again) the dataset opens itself again at its next use, on the new
// attachment, with its filter and order, on the row it was on, and with the insert
// or edit it held (the typed values and the drawn ID kept): no form opens it on its
// own. While the connection cannot be opened again (the server still away) Active()
// is false, State() still gives the kept insert or edit state, the fields read what
// they held, and every read, move or write fails with the lost connection's text in
// LastError(), to be tried again; an Open that failed on a lost connection is tried
// again the same way. Close() ends all of it.
//
// Errors never throw: operations return false and LastError() holds the text.
#include "core/Lido.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class TDataSet;
class QSqlQuery;
namespace DataSetInterno { struct Coluna; struct Trecho; }

enum TDataSetState { dsInactive, dsBrowse, dsInsert, dsEdit };

enum class TFieldKind { Data, Calculated, Lookup };

enum class TFieldType { String, Integer, LargeInt, Float, Date, DateTime, Time, Blob };

// Locate options: loCaseInsensitive compares in upper case; loPartialKey matches
// texts that begin with the value.
enum TLocateOption { loNone = 0, loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = int;

// One field of the current row. Reading a null value gives "", 0 or an invalid date.
class TField {
public:
    QString FieldName() const { return m_nome; }
    TFieldKind Kind() const { return m_tipoCampo; }
    TFieldType DataType() const { return m_tipo; }
    int Size() const { return m_tamanho; }          // characters of a text field

    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;      // numbers in general form with decimal comma ("2,5"), dates "dd/mm/yy"
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;

    // Setting needs insert or edit mode (false otherwise). Texts are cut to Size.
    // SetAsString reads numbers with decimal comma and dates "dd/mm/yy"; an empty text
    // clears the field; false when the text does not read for the field's type.
    bool SetValue(const QVariant &valor);
    bool SetAsString(const QString &texto);
    bool Clear() { return SetValue(QVariant()); }

    // What grids and data-bound edits show: numbers through DisplayFormat (a mask of
    // FormataValor, "0.00"), dates "dd/mm/yy", texts as they are; empty when null.
    QString DisplayText() const;
    QString DisplayFormat() const { return m_formato; }
    void SetDisplayFormat(const QString &mascara) { m_formato = mascara; }
    QString EditMask() const { return m_mascaraEdicao; }          // "!99/99/00;1;_"
    void SetEditMask(const QString &mascara) { m_mascaraEdicao = mascara; }
    int DisplayWidth() const { return m_largura > 0 ? m_largura : m_tamanho; }
    void SetDisplayWidth(int caracteres) { m_largura = caracteres; }

    TDataSet &DataSet() const { return *m_ds; }

private:
    friend class TDataSet;
    TDataSet *m_ds = nullptr;
    int m_indice = -1;             // column of the row buffer (data fields)
    QString m_nome;
    TFieldKind m_tipoCampo = TFieldKind::Data;
    TFieldType m_tipo = TFieldType::String;
    int m_tamanho = 0;
    QString m_formato;
    QString m_mascaraEdicao;
    int m_largura = 0;
    // Calculated fields.
    std::function<QVariant(const TDataSet &)> m_calculo;
    // Lookup fields.
    QStringList m_chaves;          // this dataset's key fields
    TDataSet *m_consultado = nullptr;
    QStringList m_chavesConsulta;  // key fields of the looked-up dataset
    QString m_resultado;           // result field of the looked-up dataset
};

// Filter conditions, joined with AND. Values are always bound parameters; a value
// that does not read for its column's type (a text in a numeric column) makes Open
// fail with the conversion error.
enum class TFilterOp {
    Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual,
    StartsWith,     // text beginning with the value
    Contains,       // text holding the value anywhere ("%" and "_" taken literally)
    IsNull,         // empty (null); the value is ignored
    NotNull
};

class TFilter {
public:
    // caseInsensitive compares both sides in upper case (texts only).
    TFilter &Add(const QString &coluna, TFilterOp op, const QVariant &valor = QVariant(),
                 bool caseInsensitive = false);
    // A condition written by the program itself, with "?" for each bound value:
    // AddSQL("HISTORICO STARTING WITH ?", {"DEV#"}). Never put operator text in it.
    // Table and statement datasets only.
    TFilter &AddSQL(const QString &trecho, const QVariantList &valores = {});
    bool IsEmpty() const { return m_condicoes.isEmpty(); }
    void Clear() { m_condicoes.clear(); }

    struct Condicao {
        QString coluna;            // empty for an SQL fragment
        TFilterOp op = TFilterOp::Equal;
        QVariant valor;
        bool semCaixa = false;
        QString sql;
        QVariantList valores;
    };
    const QList<Condicao> &Condicoes() const { return m_condicoes; }

private:
    QList<Condicao> m_condicoes;
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(const QString &nome = QString(), QObject *parent = nullptr);
    ~TDataSet() override;

    // ---- Source (set while closed; each setter closes an open dataset) ----
    void SetConnection(const QSqlDatabase &db);
    QSqlDatabase Connection() const { return m_db; }
    void SetTableName(const QString &tabela);
    QString TableName() const { return m_tabela; }
    // The SELECT of a statement dataset, its "?" values bound in order.
    void SetSQL(const QString &sql, const QVariantList &parametros = {});
    QString SQL() const { return m_sql; }
    void SetUpdateTable(const QString &tabela);      // where a statement dataset writes
    // The generator of ID and the query that draws it (QGeraId / QGeraIdC).
    void SetGenerator(const QString &gerador, TDataSet *geraId, const QString &fonte = QStringLiteral("GeraID"));
    void SetWriteAllColumns(bool todas) { m_gravaTodas = todas; }
    static constexpr int PageSize = 100;

    // ---- Opening ----
    bool Open();                   // positioned on the first row
    void Close();                  // cancels a pending insert or edit
    bool Active() const;
    TDataSetState State() const;
    bool Refresh();                // re-reads, staying on the current row when it still exists

    // Memory datasets: the columns, then an empty dataset.
    void AddField(const QString &nome, TFieldType tipo, int tamanho = 0);
    bool CreateDataSet();          // empties and opens
    void EmptyDataSet();

    // ---- Order and filter ----
    // Columns separated by ";" ("CLASSE;NOME"); empty: the order of insertion (ID).
    // On an open dataset the current row stays current.
    void SetIndexFieldNames(const QString &colunas);
    QString IndexFieldNames() const { return m_ordem.join(QLatin1Char(';')); }
    // On an open dataset a change of filter or of Filtered moves to the first row.
    bool SetFilter(const TFilter &filtro);
    const TFilter &Filter() const { return m_filtro; }
    bool SetFiltered(bool ligado);
    bool Filtered() const { return m_filtrado; }

    // ---- Navigation (false only on a database failure; see LastError) ----
    bool First();
    bool Next();                   // on the last row: stays there, Eof() true
    bool Prior();                  // on the first row: stays there, Bof() true
    bool Last();
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const;
    int RecordCount() const;       // rows the filter lets through (-1 on failure)
    int RecNo() const;             // 1-based place of the current row (0 when empty)

    // The first row, in the dataset's order, whose fields (";"-separated) equal the
    // values. Achou: it becomes current. NaoExiste: the rows were read and none matches
    // (a value that cannot stand in the column, "abc" for a number, matches none); the
    // current row stays, LastError() empty. Falhou: the rows could not be read (the
    // server away, a pending change that could not be posted, an unknown column); the
    // current row stays, LastError() says why. Every look-up of a typed code asks this.
    Lido Localiza(const QString &campos, const QVariant &valor, TLocateOptions opcoes = loNone);
    Lido Localiza(const QString &campos, const QVariantList &valores, TLocateOptions opcoes = loNone);
    // Localiza() == Lido::Achou: for moves to a row known to be there. False with
    // LastError() set when the read failed, empty when there is no such row.
    bool Locate(const QString &campos, const QVariant &valor, TLocateOptions opcoes = loNone);
    bool Locate(const QString &campos, const QVariantList &valores, TLocateOptions opcoes = loNone);
    // The result field of the first row matching the keys, without moving, in valor
    // (null when NaoExiste); Falhou with LastError() set when it could not be read.
    Lido Consulta(const QString &campos, const QVariantList &valores, const QString &resultado, QVariant &valor) const;
    // The same value, null both when there is none and when it could not be read (then
    // LastError() says why): for what only shows a name beside a code.
    QVariant Lookup(const QString &campos, const QVariantList &valores, const QString &resultado) const;

    // ---- Fields ----
    TField &FieldByName(const QString &nome);        // case-insensitive; a warning and an empty field when missing
    const TField &FieldByName(const QString &nome) const;
    TField *FindField(const QString &nome) const;
    int FieldCount() const { return int(m_campos.size()); }
    TField &Field(int i) const { return *m_campos[i]; }
    // A calculated field, worked out from the current row whenever it is read.
    void AddCalcField(const QString &nome, TFieldType tipo, std::function<QVariant(const TDataSet &)> regra,
                      int tamanho = 0);
    // A lookup field: resultado of the row of consultado whose chavesConsulta equal this
    // row's chaves; empty while consultado is closed or has no such row.
    void AddLookupField(const QString &nome, TFieldType tipo, int tamanho, const QString &chaves,
                        TDataSet *consultado, const QString &chavesConsulta, const QString &resultado);
    // Display settings may be given before the dataset first opens.
    void SetDisplayFormat(const QString &campo, const QString &mascara);
    void SetEditMask(const QString &campo, const QString &mascara);
    void SetDisplayWidth(const QString &campo, int caracteres);

    // ---- Changes ----
    bool Insert();                 // a new row (ID drawn now, before the caller fills it)
    bool Append();                 // the same; Delphi's Append, kept for the forms
    bool Edit();                   // on an empty dataset: Insert
    bool Post();
    void Cancel();                 // a cancelled insert keeps its drawn ID unused (a gap)
    bool Delete();
    bool Modified() const { return m_modificado; }

    // ---- Statement queries (Atualiza, AtuLocal, QGeraId) ----
    // Runs the statement set by SetSQL: a SELECT is opened, anything else executed and
    // committed at once (or joins an open Transacao guard). RowsAffected() after it.
    bool ExecSQL();
    int RowsAffected() const { return m_afetadas; }

    QString Name() const { return objectName(); }
    QString LastError() const { return m_erro; }

signals:
    void StateChanged();           // opened, closed, insert/edit/browse
    void DataChanged();            // rows re-read, posted, deleted
    void AfterScroll();            // the current row moved

private:
    friend class TField;
    struct Privado;
    std::unique_ptr<Privado> d;
    using Linha = QVector<QVariant>;
    using Coluna = DataSetInterno::Coluna;
    using Trecho = DataSetInterno::Trecho;

    QVariant valorDe(const TField &f) const;
    bool gravaCampo(TField &f, const QVariant &valor, bool deTexto);
    void indexaCampos();
    void aplicaExibicao(TField *f);
    void montaCampos();
    void montaChave();
    int coluna(const QString &nome) const;
    const Linha *linhaAtual() const;
    void limpa();
    bool falha(const QString &texto) const;
    bool falha(const QSqlQuery &q) const;
    // Opens again a connection the server dropped (outside a guard); false with the reason.
    bool abreSePerdida() const;
    bool abre();
    // Keeps what the dataset held when its connection went, to open again at next use.
    void guardaParaReabrir();
    bool reabre();
    // For a read, move or write: open, opened again if its connection went; false with
    // the reason in LastError().
    bool pronto();
    const Linha *linhaGuardada() const;
    bool leTabela(const QString &tabela, QVector<Coluna> &colunas, QList<QStringList> &unicas, QSet<QString> &indexadas);
    QString fonte() const;
    QVariantList parametrosFonte() const;
    bool condicaoSql(const TFilter::Condicao &c, Trecho &saida) const;
    bool filtroSql(Trecho &saida) const;
    Trecho condicaoChave(const Linha &k, bool depois, bool inclusivo, int n) const;
    QString ordemSql(bool descendente, bool ordenar = false) const;
    bool ordenaFora(const QVector<int> &extras) const;
    QString listaColunas() const;
    bool executa(QSqlQuery &q, const QString &sql, const QVariantList &valores) const;
    Linha leLinha(const QSqlQuery &q) const;
    bool buscaPagina(const Trecho &extra, bool descendente, int n, QVector<Linha> &saida) const;
    bool buscaAntes(const Linha &k, int n, QVector<Linha> &saida) const;
    Linha chaveDe(const Linha &l) const;
    bool leTudo();
    void refazMemoria(qint64 seqAtual);
    void chaveMemoria();
    bool postaMemoria(bool inserindo);
    void excluiDaMemoria(const Linha &linha);
    void garante() const;
    bool carregaInicio();
    bool checaNavegacao();
    bool posiciona(const Linha &k);
    bool reabreNoInicio();
    // semLinha: false because a value cannot stand in its column (no row has it).
    bool condicaoBusca(const QStringList &campos, const QVariantList &valores, TLocateOptions opcoes, Trecho &saida,
                       QVector<int> &cols, QVariantList &convertidos, bool *semLinha = nullptr) const;
    bool casa(const Linha &l, const QVector<int> &cols, const QVariantList &valores, TLocateOptions opcoes) const;
    Trecho identidade(const Linha &original) const;
    QVariant paraGravar(int i, const QVariant &v) const;

    QSqlDatabase m_db;
    QString m_tabela, m_sql, m_tabelaGravacao;
    QVariantList m_parametros;
    QString m_gerador, m_fonteGerador;
    TDataSet *m_geraId = nullptr;
    bool m_gravaTodas = false;
    QStringList m_ordem;
    TFilter m_filtro;
    bool m_filtrado = false;
    bool m_modificado = false;
    int m_afetadas = 0;
    mutable QString m_erro;
    QVector<TField *> m_campos;
};
