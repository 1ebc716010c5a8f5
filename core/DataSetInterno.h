#pragma once
// What the dataset's own files share (DataSet*.cpp, and no one else): the column and
// SQL-piece types, the value conversions, the read helper and the dataset's private
// state.
#include "core/DataSet.h"

#include "core/Leitura.h"

#include <QHash>
#include <QSet>
#include <QVector>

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

using Linha = QVector<QVariant>;

// A write or a move on a dataset that is not open (never opened, or its opening refused
// for a reason other than a lost connection): the operator's words, not the dataset's name.
inline const QString TabelaFechada =
    QStringLiteral("Os dados deste formulário não foram lidos: nada foi gravado. Feche o formulário e abra de novo.");

inline Trecho e(const Trecho &a, const Trecho &b)
{
    if (a.tipo == Trecho::Falso || b.tipo == Trecho::Falso) return Trecho::falso();
    if (a.tipo == Trecho::Verdade) return b;
    if (b.tipo == Trecho::Verdade) return a;
    return Trecho::expr(QLatin1Char('(') + a.sql + QStringLiteral(" AND ") + b.sql + QLatin1Char(')'), a.valores + b.valores);
}

inline Trecho ou(const Trecho &a, const Trecho &b)
{
    if (a.tipo == Trecho::Verdade || b.tipo == Trecho::Verdade) return Trecho::verdade();
    if (a.tipo == Trecho::Falso) return b;
    if (b.tipo == Trecho::Falso) return a;
    return Trecho::expr(QLatin1Char('(') + a.sql + QStringLiteral(" OR ") + b.sql + QLatin1Char(')'), a.valores + b.valores);
}

inline QString citado(const QString &nome) { return QLatin1Char('"') + nome + QLatin1Char('"'); }

inline bool ehTexto(TFieldType t) { return t == TFieldType::String || t == TFieldType::Blob; }

// The value in the field's own type; ok false when a text does not read as one.
QVariant converte(const QVariant &v, TFieldType tipo, bool *ok = nullptr);
// The value as read from the driver, in the field's type.
QVariant normaliza(const QVariant &v, TFieldType tipo);
// Compares two values of one column as the database orders them (nulls first).
int compara(const QVariant &a, const QVariant &b, TFieldType tipo, bool semCaixa = false);

// A read runs in a read-only transaction of its own (inside a guarded transaction,
// in that one), so it writes nothing to the disk. False with erro set.
bool le(Leitura &q, const QVariantList &valores, QString &erro);

} // namespace DataSetInterno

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

    // Open when its connection went (or its Open met a lost connection): opens itself
    // again at its next use, on the row and with the insert or edit kept here.
    bool reabrir = false;
    struct Volta {
        TDataSetState estado = dsInactive;
        Linha linha;                 // the current row (empty: the first)
        bool bof = false, eof = false;
        Linha buffer, original;      // a pending insert or edit
        QVector<bool> mudou;
        bool modificado = false;
    };
    Volta volta;
};
