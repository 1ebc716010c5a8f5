#include "core/Transacao.h"

#include "core/Conexao.h"
#include "core/MotorFirebird.h"
#include "core/Preparados.h"

#include <QHash>
#include <QSqlError>

namespace {

// The open guards of a connection, and whether an inner one gave up. Kept per thread:
// a connection is used only by the thread that opened it, and two threads each open
// their guards at once.
struct Aninhamento {
    int nivel = 0;
    bool condenada = false;
    unsigned nativa = 0;   // the driver's transaction, as the engine knows it
};

QHash<QString, Aninhamento> &abertas()
{
    thread_local QHash<QString, Aninhamento> s;
    return s;
}

const QString kCondenada = QStringLiteral("A gravação foi desfeita: uma parte dela não foi gravada.");

} // namespace

Transacao::Transacao(QSqlDatabase db) : m_db(std::move(db))
{
    const auto it = abertas().find(m_db.connectionName());
    if (it != abertas().end()) {
        ++it->nivel;
        m_interna = true;
        m_ativa = true;
        return;
    }
    QString reabertura = ReabreSePerdida(m_db);
    const auto inicia = [this] {
        MotorFirebird::NotaTransacao nota;
        if (!m_db.transaction())
            return false;
        // One transaction started, on this connection's attachment: the driver's.
        const unsigned banco = Preparados::Banco(m_db);
        const bool sabida = nota.vezes() == 1 && banco != 0 && nota.banco() == banco;
        abertas().insert(m_db.connectionName(), Aninhamento{1, false, sabida ? nota.transacao() : 0});
        return true;
    };
    m_ativa = inicia();
    // A start refused on an attachment the server dropped unnoticed (nothing ran on it
    // since the loss): nothing was written yet, so the connection is opened again and the
    // transaction started once more.
    if (!m_ativa && reabertura.isEmpty() && ConexaoPerdida(m_db.lastError().text())) {
        NotaFalha(m_db, m_db.lastError().text());
        reabertura = ReabreSePerdida(m_db);
        m_ativa = reabertura.isEmpty() && inicia();
    }
    if (!m_ativa)
        m_erro = FalhaGravacao(m_db, reabertura.isEmpty() ? m_db.lastError().text() : reabertura);
}

Transacao::~Transacao()
{
    if (m_ativa)
        rollback();
}

bool Transacao::commit()
{
    if (!m_ativa)
        return false;
    const QString nome = m_db.connectionName();
    Aninhamento &a = abertas()[nome];
    m_ativa = false;
    if (m_interna) {
        --a.nivel;
        if (a.condenada)
            m_erro = kCondenada;
        return !a.condenada;
    }
    bool ok = false;
    if (a.condenada) {
        m_erro = kCondenada;
        m_db.rollback();
    } else {
        ok = m_db.commit();
        if (!ok) {
            m_erro = FalhaGravacao(m_db, m_db.lastError().text());
            m_db.rollback();
        }
    }
    abertas().remove(nome);
    return ok;
}

void Transacao::rollback()
{
    if (!m_ativa)
        return;
    const QString nome = m_db.connectionName();
    m_ativa = false;
    if (m_interna) {
        Aninhamento &a = abertas()[nome];
        --a.nivel;
        a.condenada = true;
        return;
    }
    m_db.rollback();
    abertas().remove(nome);
}

bool Transacao::Aberta(const QSqlDatabase &db)
{
    return abertas().contains(db.connectionName());
}

unsigned Transacao::Nativa(const QSqlDatabase &db)
{
    const auto it = abertas().constFind(db.connectionName());
    return it == abertas().cend() || it->condenada ? 0 : it->nativa;
}

GravacaoSozinha::GravacaoSozinha(const QSqlDatabase &db)
{
    if (!Transacao::Aberta(db))
        m_propria.emplace(db);
}
