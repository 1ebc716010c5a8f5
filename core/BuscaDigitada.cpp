#include "core/BuscaDigitada.h"

#include "core/Conexao.h"
#include "core/Leitura.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <ibase.h>
#include <mutex>

namespace {

BuscaDigitada::Resultado leEm(const QSqlDatabase &db, const QString &sql, const QVariantList &valores, bool isolada)
{
    BuscaDigitada::Resultado r;
    Leitura q(db, sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    r.ok = isolada ? q.execIsolada() : q.exec();
    if (!r.ok) {
        r.erro = q.erro();
        return r;
    }
    while (q.next())
        r.linhas << q.linha();
    return r;
}

std::atomic<quint64> &contador()
{
    static std::atomic<quint64> n{0};
    return n;
}

}

// The thread and its connection: it waits for a request, runs the latest one and
// posts its rows back to the window's thread.
struct BuscaDigitada::Trabalhador {
    QString origem;                  // the window's connection, whose parameters it takes
    QString nome;                    // its own connection
    std::mutex m;
    std::condition_variable cv;
    bool parar = false;
    bool temPedido = false;
    quint64 geracao = 0;
    QString sql;
    QVariantList valores;
    bool executando = false;
    quint64 emExecucao = 0;          // the generation running
    quint64 ultima = 0;              // the window's latest request
    std::atomic<unsigned> handle{0};
    QThread *thread = nullptr;

    // Called with m held: a statement older than geracao still running is cancelled.
    void cancelaAntigo(quint64 atual)
    {
        ultima = atual;
        if (!executando || emExecucao >= atual || !handle)
            return;
        ISC_STATUS_ARRAY s;
        isc_db_handle h = handle;
        fb_cancel_operation(s, &h, fb_cancel_raise);
    }

    void corre(BuscaDigitada *dono)
    {
        {
            QSqlDatabase db = QSqlDatabase::cloneDatabase(origem, nome);
            const auto abre = [&] {
                handle = 0;
                db.close();
                if (!db.open())
                    return false;
                const QVariant h = db.driver()->handle();
                if (h.isValid() && h.metaType().sizeOf() == int(sizeof(isc_db_handle)))
                    handle = *static_cast<const isc_db_handle *>(h.constData());
                return true;
            };
            bool aberta = abre();
            for (;;) {
                quint64 g;
                QString texto;
                QVariantList params;
                {
                    std::unique_lock<std::mutex> l(m);
                    cv.wait(l, [this] { return parar || temPedido; });
                    if (parar)
                        break;
                    temPedido = false;
                    g = geracao;
                    texto = sql;
                    params = valores;
                    executando = true;
                    emExecucao = g;
                }
                Resultado r;
                // A connection that could not be opened, or that the server dropped, is
                // opened again for the request: the search works again once the server
                // is back, on its own thread. Each request is a read of its own, so it is
                // tried once more on the connection opened again.
                if (!aberta)
                    aberta = abre();
                if (aberta) {
                    r = leEm(db, texto, params, true);
                    if (!r.ok && ConexaoPerdida(r.erro) && (aberta = abre()))
                        r = leEm(db, texto, params, true);
                    // A cancel meant for the statement before, come after it ended.
                    if (!r.ok && r.erro.contains(QLatin1String("cancel"), Qt::CaseInsensitive)) {
                        bool deNovo;
                        {
                            std::lock_guard<std::mutex> l(m);
                            deNovo = !parar && ultima == g;
                        }
                        if (deNovo)
                            r = leEm(db, texto, params, true);
                    }
                }
                {
                    std::lock_guard<std::mutex> l(m);
                    executando = false;
                }
                // Without a connection of its own the window's thread reads it.
                const bool aqui = !aberta;
                QMetaObject::invokeMethod(dono, [dono, g, r, aqui] { dono->entrega(g, r, aqui); }, Qt::QueuedConnection);
            }
            handle = 0;
            db.close();
        }
        QSqlDatabase::removeDatabase(nome);
    }
};

BuscaDigitada::BuscaDigitada(const QSqlDatabase &db, QObject *pai) : QObject(pai), m_db(db), m_pausa(new QTimer(this))
{
    m_pausa->setSingleShot(true);
    m_pausa->setInterval(Pausa);
    connect(m_pausa, &QTimer::timeout, this, &BuscaDigitada::dispara);
}

BuscaDigitada::~BuscaDigitada()
{
    acorda();   // a wait still running ends with the search
    if (!m_trabalhador)
        return;
    Trabalhador &t = *m_trabalhador;
    {
        // A long statement still running is cancelled: closing does not wait for it.
        std::lock_guard<std::mutex> l(t.m);
        t.parar = true;
        t.cancelaAntigo(m_geracao + 1);
    }
    t.cv.notify_one();
    t.thread->wait();
    delete t.thread;
}

void BuscaDigitada::pede(const QString &sql, const QVariantList &valores)
{
    m_sql = sql;
    m_valores = valores;
    ++m_geracao;
    m_pausa->start();
    acorda();   // a wait under way sends the new text at once
}

void BuscaDigitada::preparaTrabalhador()
{
    if (m_trabalhador)
        return;
    m_trabalhador = std::make_unique<Trabalhador>();
    m_trabalhador->origem = m_db.connectionName();
    m_trabalhador->nome = QStringLiteral("BuscaDigitada-%1").arg(++contador());
    Trabalhador *t = m_trabalhador.get();
    t->thread = QThread::create([t, this] { t->corre(this); });
    t->thread->start();
}

void BuscaDigitada::dispara()
{
    preparaTrabalhador();
    Trabalhador &t = *m_trabalhador;
    {
        std::lock_guard<std::mutex> l(t.m);
        t.cancelaAntigo(m_geracao);
        t.temPedido = true;   // an older request not yet taken is replaced
        t.geracao = m_geracao;
        t.sql = m_sql;
        t.valores = m_valores;
    }
    t.cv.notify_one();
    m_enviada = m_geracao;
    m_aguardando = true;
}

void BuscaDigitada::entrega(quint64 geracao, const Resultado &r, bool aqui)
{
    if (geracao == m_geracao) {   // else superseded: its rows are dropped
        m_aguardando = false;
        if (!m_pausa->isActive()) {
            const Resultado lido = aqui ? le(m_sql, m_valores) : r;
            const QPointer<BuscaDigitada> vivo(this);
            if (m_aoConcluir)
                m_aoConcluir(lido);
            if (!vivo)
                return;
        }
    }
    acorda();
    solta();
}

void BuscaDigitada::solta()
{
    // An event handed on may ask again (a key typed in the list); it then waits anew.
    while (!m_retidos.isEmpty() && !pendente()) {
        const Retido r = m_retidos.takeFirst();
        auto *w = qobject_cast<QWidget *>(r.alvo.data());
        if (!w || !w->isVisible())
            continue;
        const QPointer<BuscaDigitada> vivo(this);
        m_soltando = true;
        QCoreApplication::sendEvent(w, r.evento.get());
        if (!vivo)
            return;
        m_soltando = false;
    }
}

void BuscaDigitada::acorda()
{
    for (QEventLoop *l : std::as_const(m_esperas))
        l->quit();
}

bool BuscaDigitada::pendente() const
{
    return m_pausa->isActive() || (m_aguardando && m_enviada == m_geracao);
}

void BuscaDigitada::envia()
{
    if (!m_pausa->isActive())
        return;
    m_pausa->stop();
    dispara();
}

bool BuscaDigitada::conclui()
{
    if (!pendente())
        return false;
    // The statement never runs on the window's thread: the window waits for the thread
    // in an event loop, painting and taking input; a text typed meanwhile is sent at
    // once and waited for too. Waits may nest (the dialog closed while one runs) and all
    // end with the rows.
    const QPointer<BuscaDigitada> vivo(this);
    while (vivo && pendente()) {
        envia();
        QEventLoop espera;
        m_esperas << &espera;
        espera.exec();
        if (vivo)
            m_esperas.removeOne(&espera);
    }
    return true;
}

void BuscaDigitada::executaAgora(const QString &sql, const QVariantList &valores)
{
    m_pausa->stop();
    ++m_geracao;
    m_aguardando = false;
    m_sql = sql;
    m_valores = valores;
    const Resultado r = le(sql, valores);
    const QPointer<BuscaDigitada> vivo(this);
    if (m_aoConcluir)
        m_aoConcluir(r);
    if (vivo) {
        acorda();
        solta();
    }
}

BuscaDigitada::Resultado BuscaDigitada::le(const QString &sql, const QVariantList &valores) const
{
    return leEm(m_db, sql, valores, false);
}

void BuscaDigitada::vigia(QWidget *w, Vigia quando)
{
    m_vigiados.insert(w, quando);
    w->installEventFilter(this);
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w)) {
        m_vigiados.insert(area->viewport(), quando);
        area->viewport()->installEventFilter(this);
        connect(area->viewport(), &QObject::destroyed, this, [this](QObject *o) { m_vigiados.remove(o); });
    }
    connect(w, &QObject::destroyed, this, [this](QObject *o) { m_vigiados.remove(o); });
}

bool BuscaDigitada::eventFilter(QObject *o, QEvent *e)
{
    const auto it = m_vigiados.constFind(o);
    if (it != m_vigiados.cend()) {
        const QEvent::Type t = e->type();
        // Leaving the field only sends the pending text at once. A key or a click on
        // the list waits for the rows in the window's own event loop: it is held back,
        // with the list's keys and clicks after it, and each goes on in its order once
        // the rows are in.
        if (*it == AoSair && t == QEvent::FocusOut) {
            envia();
        } else if (*it == AoUsar && (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::MouseButtonPress
                                     || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)) {
            const bool usa = t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
            if (!m_soltando && (!m_retidos.isEmpty() || (usa && pendente()))) {
                envia();
                m_retidos.append({QPointer<QObject>(o), std::shared_ptr<QEvent>(e->clone())});
                return true;
            }
        }
    }
    return QObject::eventFilter(o, e);
}
