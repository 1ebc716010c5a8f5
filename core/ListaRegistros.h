#pragma once
// A read-only grid model over the rows of one bounded query: the rows are read at
// once and the query finished, so no read transaction stays open while the form waits.
#include <QAbstractTableModel>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QSqlDatabase;
class QSqlQuery;

class ListaRegistros : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;
        QString titulo;
        std::function<QString(const QVariant &)> formato;   // empty: the value as text
    };

    explicit ListaRegistros(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void defineColunas(const QList<Coluna> &colunas);
    void defineTitulo(int coluna, const QString &titulo);

    // Runs the prepared query and takes its rows; false (and the previous rows kept)
    // when it fails, the database's text in erro.
    bool carrega(QSqlQuery &q, QString *erro = nullptr);
    // Reads sql as every read of the program does (core/Leitura: a connection the server
    // dropped is opened again and the read tried once more on it, so an open form works
    // again as soon as the server is back) and takes its rows, the columns named by
    // campos in the statement's order; false (and the previous rows kept) when it fails,
    // the reason in erro.
    bool carrega(const QSqlDatabase &db, const QString &sql, const QStringList &campos,
                 const QVariantList &valores = {}, QString *erro = nullptr);
    // Takes rows read elsewhere (a Leitura's values, in the order of campos).
    void defineLinhas(const QStringList &campos, const QVector<QVariantList> &linhas);
    void limpa();

    int quantidade() const { return int(m_linhas.size()); }
    const QSqlRecord &registro(int linha) const { return m_linhas.at(linha); }
    QVariant valor(int linha, const QString &campo) const;
    // The first row whose field equals the value exactly; -1 when none.
    int procura(const QString &campo, const QVariant &valor) const;
    // A value written by the form: the row shows it from now on, as read again would.
    void defineValor(int linha, const QString &campo, const QVariant &valor);

    int rowCount(const QModelIndex &pai = {}) const override;
    int columnCount(const QModelIndex &pai = {}) const override;
    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    QList<Coluna> m_colunas;
    QList<QSqlRecord> m_linhas;
};
