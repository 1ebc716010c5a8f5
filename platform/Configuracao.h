#pragma once
// Line-per-setting files ("Cupom.INI", "terminal.ini", ...): line N is setting N,
// counted from 0, the file read whole and rewritten whole. Text is Windows-1252 with
// CR LF, as the shop's existing files are. A missing file, line or value reads as the
// default the caller gives.
#include <QString>
#include <QStringList>

class Configuracao {
public:
    // Reads the file at a local path (map Windows names through Pastas first).
    explicit Configuracao(const QString &caminho);

    bool existe() const { return m_existe; }
    const QStringList &linhas() const { return m_linhas; }
    int quantidade() const { return int(m_linhas.size()); }

    // Line n as stored; the default when the line is missing or empty.
    QString linha(int n, const QString &padrao = QString()) const;
    // Line n as a whole number; the default when missing or unreadable.
    int inteiro(int n, int padrao) const;

    void define(int n, const QString &valor);   // grows the file with empty lines as needed
    void defineLinhas(const QStringList &linhas) { m_linhas = linhas; }

    // Rewrites the whole file; false (and the reason in erro()) when it cannot.
    bool grava();
    QString erro() const { return m_erro; }

    // Whole-file helpers.
    static QStringList LeLinhas(const QString &caminho, bool *existe = nullptr);
    static bool GravaLinhas(const QString &caminho, const QStringList &linhas, QString *erro = nullptr);

private:
    QString m_caminho;
    QStringList m_linhas;
    bool m_existe = false;
    QString m_erro;
};
