#pragma once
// Line-per-setting files ("Cupom.INI", "terminal.ini", ...): line N is setting N,
// counted from 0, the file read whole and rewritten whole. Text is Windows-1252 with
// CR LF, as the shop's existing files are. A missing file, line or value reads as the
// default the caller gives.
#include <QImage>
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

    // Every file the program writes goes through here: the bytes go to a new file in
    // the same folder, which then takes the name. Nothing is written through a link,
    // neither at the name nor on a folder of its way from the root, and a database is
    // never replaced, by whatever name it is reached; those are refused with the
    // reason in erro(). Missing folders are created.
    static bool GravaArquivo(const QString &caminho, const QByteArray &bytes, QString *erro = nullptr);
    // Removes a file the program wrote, reached the same way; a link at the name is
    // removed itself, never what it points to, and a database is never removed.
    static bool ApagaArquivo(const QString &caminho);
    // The operator's message for a file the program will not write.
    static QString Recusa(const QString &caminho, const QString &porque);

    // A whole regular file of at most limite bytes (images, texts); anything else
    // (missing, a FIFO, a device, a folder, larger) reads as missing and never waits.
    // motivo, when given, gets the operator's reason when the file is not read.
    static bool LeArquivo(const QString &caminho, QByteArray &bytes, qint64 limite, QString *motivo = nullptr);
    // A picture read that way (at most LimiteImagem bytes); a null image otherwise, with
    // the reason in motivo (a file that is no picture included).
    static constexpr qint64 LimiteImagem = 32 * 1024 * 1024;
    static QImage LeImagem(const QString &caminho, QString *motivo = nullptr);
    // The reason for a file read whole that holds no picture.
    static QString NaoEImagem(const QString &caminho);

private:
    QString m_caminho;
    QStringList m_linhas;
    bool m_existe = false;
    QString m_erro;
};
