#pragma once
// Rows for the banded reports. The calling dialog prepares them (a query it ran, a
// filtered dataset, an in-memory work table) and the report walks them through this
// interface: back to the first row, next row, past the end, a field of the current row.
// Field names are compared without regard to case, as the datasets do.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

class FonteDados {
public:
    virtual ~FonteDados() = default;
    virtual bool primeiro() = 0;                                // first row; false when there is none
    virtual bool proximo() = 0;                                 // next row; false past the last
    virtual bool fim() const = 0;                               // past the last row, or no rows
    virtual QVariant valor(const QString &campo) const = 0;     // null when there is no such field
};

// A query the caller prepared and executed; the report reads it, the caller keeps it.
// Each run of the report goes back to the first row (a forward-only query is executed again).
class FonteConsulta : public FonteDados {
public:
    explicit FonteConsulta(QSqlQuery &consulta);
    bool primeiro() override;
    bool proximo() override;
    bool fim() const override;
    QVariant valor(const QString &campo) const override;

private:
    QSqlQuery &m_consulta;
    mutable QHash<QString, int> m_indices;
};

// An in-memory table: named columns and rows added in order.
class FonteLinhas : public FonteDados {
public:
    explicit FonteLinhas(const QStringList &campos = {});
    void defineCampos(const QStringList &campos);   // empties the rows
    const QStringList &campos() const { return m_campos; }
    void adiciona(const QVariantList &linha);       // values in column order; missing ones are null
    void limpa();
    int quantidade() const { return int(m_linhas.size()); }

    bool primeiro() override;
    bool proximo() override;
    bool fim() const override;
    QVariant valor(const QString &campo) const override;

private:
    QStringList m_campos;
    QHash<QString, int> m_indices;                  // upper-case name -> column
    QList<QVariantList> m_linhas;
    qsizetype m_atual = 0;
};
