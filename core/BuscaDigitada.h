#pragma once
// A search typed key by key. Each key asks again (pede); the statement runs a moment
// after the last key, in another thread, on a connection of its own opened with the
// window's connection's parameters, so typing never waits on the database. A newer
// request supersedes an older one: the rows of a superseded request are dropped.
// What must act on the rows of the text as it stands (Enter, a click in the list,
// closing) calls conclui(), which sends a pending request to the thread at once and
// waits for its rows in an event loop of its own, so the window still paints and takes
// input meanwhile; the rows are handed before it returns. Leaving the field calls
// envia(), which sends the pending request at once without waiting. vigia() makes a
// field's loss of focus do that, and holds a list's keys and clicks back while rows are
// awaited, handing them on in their order once the rows are in.
// Reads run in read-only, read-committed transactions of their own (Leitura).
//
//   m_busca = new BuscaDigitada(Logon->Conecta, this);
//   m_busca->aoConcluir([this](const BuscaDigitada::Resultado &r) { ... });
//   connect(Edit1, &QLineEdit::textChanged, this, [this] { m_busca->pede(sql, {padrao}); });
//   m_busca->vigia(Edit1, BuscaDigitada::AoSair);
//   m_busca->vigia(DBGrid1, BuscaDigitada::AoUsar);
#include <QHash>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class QEventLoop;
class QTimer;
class QWidget;

class BuscaDigitada : public QObject {
    Q_OBJECT
public:
    struct Resultado {
        bool ok = false;
        QString erro;
        QVector<QVariantList> linhas;
    };
    enum Vigia { AoSair, AoUsar };   // focus leaving the widget; its keys and clicks

    static constexpr int Pausa = 150;   // ms after the last key

    BuscaDigitada(const QSqlDatabase &db, QObject *pai = nullptr);
    ~BuscaDigitada() override;

    void aoConcluir(std::function<void(const Resultado &)> f) { m_aoConcluir = std::move(f); }
    // The statement for the text as it now stands; the pause starts again.
    void pede(const QString &sql, const QVariantList &valores);
    // A pending request runs now in the thread and its rows are handed before this
    // returns, events served meanwhile; false when nothing was pending.
    bool conclui();
    // A request waiting for the pause, or running, whose rows are not handed yet.
    bool pendente() const;
    // A request still in its pause goes to the thread now; nothing is awaited.
    void envia();
    void vigia(QWidget *w, Vigia quando);
    // Runs sql at once on the window's connection and hands its rows: the opening list.
    void executaAgora(const QString &sql, const QVariantList &valores);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    struct Trabalhador;
    void preparaTrabalhador();
    void dispara();
    void acorda();
    void entrega(quint64 geracao, const Resultado &r, bool aqui);
    Resultado le(const QString &sql, const QVariantList &valores) const;

    QSqlDatabase m_db;
    QTimer *m_pausa;
    QString m_sql;
    QVariantList m_valores;
    quint64 m_geracao = 0;       // of the latest request
    quint64 m_enviada = 0;       // the latest sent to the thread
    bool m_aguardando = false;   // m_enviada's rows not handed yet
    std::function<void(const Resultado &)> m_aoConcluir;
    QHash<QObject *, Vigia> m_vigiados;
    QVector<QEventLoop *> m_esperas;   // conclui()'s waits, the innermost last
    struct Retido {
        QPointer<QObject> alvo;
        std::shared_ptr<QEvent> evento;
    };
    QList<Retido> m_retidos;           // the list's input held until the rows are in
    bool m_soltando = false;           // one of them is being handed on
    void solta();
    std::unique_ptr<Trabalhador> m_trabalhador;
};
