/*
 * Runs one statement typed by the operator on the main connection and shows the outcome.
 * ExecutaInstrucao turns a query into a ResultadoSql that holds either the fetched rows with their
 * column names or the count of changed rows. GradeSql then presents those rows read-only in the
 * form's grid. The form closes the main connection when it is built, BitBtn1Click opens it again
 * when needed before each run, and the destructor reopens it if it is still closed, so the
 * connection shared through Logon is open again afterwards.
 */
#include "core/UnitSQL.h"

#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/Login.h"
#include "core/Transacao.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

// The result rows as the grid shows them: numbers with the decimal comma, dates dd/mm/yy.
class GradeSql : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces columns and rows inside one reset, so the view never reads a row count that no
    // longer matches the data; the rows are moved in, not copied.
    void mostra(const QStringList &colunas, QVector<QVariantList> linhas)
    {
        beginResetModel();
        m_colunas = colunas;
        m_linhas = std::move(linhas);
        endResetModel();
    }
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_colunas.size()); }
    QVariant data(const QModelIndex &i, int papel = Qt::DisplayRole) const override
    {
        if (papel != Qt::DisplayRole || !i.isValid())
            return {};
        // value() rather than at(): a cell past the end of a short row yields an invalid QVariant,
        // which the null test below turns into an empty cell.
        const QVariant v = m_linhas.at(i.row()).value(i.column());
        if (v.isNull())
            return QString();
        // Only floating and date/time types are reformatted; integers, strings and all other types
        // use QVariant's own text, so an integer 5 shows as plain 5 while a double goes through
        // TextoNumero.
        switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float: return TextoNumero(v.toDouble());
        case QMetaType::QDate: return TextoData(v.toDate());
        case QMetaType::QDateTime: return TextoDataHora(v.toDateTime());
        case QMetaType::QTime: return TextoHora(v.toTime());
        default: return v.toString();
        }
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        if (o == Qt::Horizontal)
            return m_colunas.value(secao);
        // Row headers count from 1, so row 0 is labelled 1, though the constructor hides the
        // vertical header.
        return secao + 1;
    }

private:
    QStringList m_colunas;
    QVector<QVariantList> m_linhas;
};

ResultadoSql ExecutaInstrucao(const QSqlDatabase &db, const QString &texto)
{
    ResultadoSql r;
    // The typed statement runs as typed, on its own; a connection the server dropped is
    // opened again first, and a loss it meets is noted for the next one.
    if (!Transacao::Aberta(db))
        if (const QString e = ReabreSePerdida(db); !e.isEmpty()) {
            r.erro = e;
            return r;
        }
    // Forward-only because the rows are read once, in order, into the result and never scrolled
    // back.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(texto)) {
        r.erro = q.lastError().text();
        NotaFalha(db, r.erro);
        return r;
    }
    r.ok = true;
    // isSelect separates statements that return rows from the rest; only the rest report a
    // changed-row count, which stays -1 for a SELECT.
    r.temLinhas = q.isSelect();
    if (!r.temLinhas) {
        // Qt gives -1 here when the driver cannot tell the count, and the form then shows the
        // message without a number.
        r.alteradas = q.numRowsAffected();
        return r;
    }
    const QSqlRecord campos = q.record();
    for (int i = 0; i < campos.count(); ++i)
        r.colunas << campos.fieldName(i);
    // Each row is copied value by value into a list as wide as the record, so the result outlives
    // the query.
    while (q.next()) {
        QVariantList linha;
        linha.reserve(campos.count());
        for (int i = 0; i < campos.count(); ++i)
            linha << q.value(i);
        r.linhas << linha;
    }
    // An error met while fetching discards the partial columns and rows; resetting r also clears
    // ok and temLinhas, so the caller sees a failure carrying the database's text.
    if (q.lastError().isValid()) {
        r = {};
        r.erro = q.lastError().text();
    }
    return r;
}

static const QString Mensagem = QStringLiteral("Mensagem: ");

TFormSql::TFormSql(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormSql"));
    setWindowTitle(QStringLiteral("FormSql"));
    Label1 = Campos::Negrito(this, QStringLiteral("Somente utilizar esses comandos se souber exatamente o que esteja fazendo"),
                             "Label1");
    Label1->setStyleSheet(QStringLiteral("color: red;"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setPlainText(QStringLiteral("SELECT \n CODIGO,NOME,ESTGERAL\nFROM\n PRODUTOS"));
    Memo1->setMaximumHeight(140);
    Query = new GradeSql(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(Query);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Executar"));
    connect(BitBtn1, &QPushButton::clicked, this, &TFormSql::BitBtn1Click);
    Label2 = new QLabel(Mensagem, this);
    Label2->setObjectName(QStringLiteral("Label2"));

    auto *v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(Memo1);
    v->addWidget(BitBtn1, 0, Qt::AlignLeft);
    v->addWidget(DBGrid1);
    v->addWidget(Label2);
    resize(720, 520);

    // With the connection closed here, the first Executar opens it anew through BitBtn1Click.
    Logon->Conecta.close();
}

TFormSql::~TFormSql()
{
    // Leaves the shared connection open for the forms used after the console; a failure to reopen
    // is only reported, and the form still goes away.
    if (!Logon->Conecta.isOpen() && !Logon->Conecta.open())
        Mensagens::Erro(Logon->Conecta.lastError().text(), QString(), this);
}

void TFormSql::BitBtn1Click()
{
    Label2->setText(Mensagem);
    ResultadoSql r;
    // When the connection will not open, r keeps its defaults with ok false and takes the error
    // branch below without running anything.
    if (Logon->Conecta.isOpen() || Logon->Conecta.open())
        r = ExecutaInstrucao(Logon->Conecta, Memo1->toPlainText());
    if (!r.ok) {
        // The grid is emptied on failure, so rows of an earlier statement are not left beside the
        // error.
        Query->mostra({}, {});
        Mensagens::Erro(QStringLiteral("|      Erro na Instrução.....      |"), QString(), this);
        return;
    }
    Query->mostra(r.colunas, std::move(r.linhas));
    // For a SELECT the label keeps the bare prefix set at the top; an UPDATE touching 3 rows shows
    // "Instrução executada, 3 linha(s) alterada(s)", and a count of -1 drops the number.
    if (!r.temLinhas)
        Label2->setText(Mensagem + (r.alteradas >= 0 ? QStringLiteral("Instrução executada, %1 linha(s) alterada(s)")
                                                           .arg(r.alteradas)
                                                     : QStringLiteral("Instrução executada")));
}
