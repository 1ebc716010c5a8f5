#pragma once
// The shop of the multi-terminal tests: fresh main and cheques databases held by the
// private server, terminals (separate processes of the terminal program) each with
// its own root, local database and log, and the checks of the databases against the
// logs once they are done.
#include "ServidorTeste.h"

#include <QList>
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// What the checks found. The goal of every figure but operacoes and conflitos is 0.
struct Conferencia {
    int operacoes = 0;            // committed operations logged
    int repetidos = 0;            // conflicts the code retried
    int mostrados = 0;            // conflicts shown to the operator
    int perdidos = 0;             // logged as committed, not in the database
    int duplicados = 0;           // numbers or payments recorded twice
    int parciais = 0;             // sales not whole, rows without their sale
    int estoque = 0;              // codes whose stock rows disagree with the ledger
    QStringList detalhes;         // one text per fault found
    // "<cena>: operacoes N, conflitos R repetidos M mostrados, perdidos ..., S s"
    QString linha(const QString &cena, double segundos) const;
    // Prints that line and the faults found, one a line.
    void imprime(const QString &cena, double segundos) const;
    // The fault figures that are not 0 ("perdidos 2, estoque 1"); empty when none.
    QString falhas() const;
};

class Loja {
public:
    // Starts the server and makes the databases; falha() tells why not.
    Loja();
    ~Loja();
    bool pronta() const { return m_falha.isEmpty(); }
    QString falha() const { return m_falha; }
    ServidorTeste &servidor() { return m_servidor; }

    // The harness's own connections through the server.
    QSqlDatabase principal() const { return m_principal; }
    QSqlDatabase cheques() const { return m_cheques; }
    void fecha();       // closes them (before a server is killed)
    // The shared main database's file, as the server opens it.
    QString arquivoPrincipal() const;
    bool reabre();

    // A terminal's root: SetupRede.Ini naming the server, Conexao.INI, terminal.ini,
    // its own local database; the shared databases reached by the same file names.
    QString criaTerminal(int terminal);
    // Starts the terminal program on that root, ambiente ("NAME=value") added to its
    // environment; its log is <root>/terminal.log.
    QProcess *inicia(int terminal, int segundos, quint32 semente, const QString &modo = QStringLiteral("mistura"),
                     const QStringList &ambiente = {});
    // The counter of client calls preloaded into a terminal (ambiente LD_PRELOAD=...).
    static QString Contador();
    // The client calls one whole run of modo makes on terminal 1 (0 when the run failed),
    // for the kill points to try.
    int chamadasDe(const QString &modo);
    QString log(int terminal) const;
    // The raw lines of a terminal's log.
    QList<QByteArray> linhasDoLog(int terminal) const;
    // Waits until the terminal's log holds a refused operation of that kind whose reason
    // contains one of motivos; its line, or empty after limiteMs.
    QByteArray esperaRecusa(int terminal, const QByteArray &operacao, const QList<QByteArray> &motivos, int limiteMs) const;
    // Whether a refused cash sale of the terminal was later recorded ("denovo=1").
    bool recusadaGravadaDepois(int terminal) const;
    // Waits until the terminal's log passes teste; false after limiteMs.
    bool esperaLog(int terminal, const std::function<bool(const QList<QByteArray> &)> &teste, int limiteMs) const;
    // Waits until the terminal has recorded n operations.
    bool esperaGravadas(int terminal, int n, int limiteMs) const;
    // Waits until every terminal started has opened and logged INICIO.
    bool esperaInicio(int limiteMs) const;
    // Whether a log line is a recorded operation (a sale, a settlement, a register).
    static bool Gravou(const QByteArray &linha);
    // Whether a box's first line opens with the engine's or a driver's English.
    static bool EmIngles(const QString &texto);
    // The release file the terminals wait for before their first operation.
    QString largada() const { return m_dir.path() + QStringLiteral("/largada"); }
    void solta();
    // The stop file: a terminal in the mix ends its run once it exists.
    QString parada() const { return m_dir.path() + QStringLiteral("/parada"); }
    void para();

    // Waits for every started terminal to end (false when one does not in limiteMs).
    bool aguarda(int limiteMs);
    QList<QProcess *> processos() const;

    // mortos: terminals were killed, so one operation each may be committed without its
    // log line; a settlement paid above what was logged is then not a double payment
    // (a title paid above its value still is).
    Conferencia confere(bool mortos = false);

private:
    QTemporaryDir m_dir;
    ServidorTeste m_servidor;
    QString m_falha;
    QSqlDatabase m_principal, m_cheques;
    QList<std::shared_ptr<QProcess>> m_processos;
    QList<int> m_terminais;   // of each process started
};
