#include "platform/Pastas.h"

#include <QDir>
#include <QFileInfo>

namespace Pastas {

QString Raiz()
{
    const QString env = qEnvironmentVariable("MERCAVO_RAIZ");
    return QDir::cleanPath(env.isEmpty() ? QStringLiteral("/var/lib/mercavo") : env);
}

static QString achaComponente(const QString &pasta, const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return nome;
    if (QFileInfo::exists(pasta + QLatin1Char('/') + nome))
        return nome;
    QDir d(pasta);
    if (!d.exists())
        return nome;
    const QStringList todos = d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                          QDir::Name);
    for (const QString &e : todos)
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return e;
    return nome;
}

// A local path inside the root, as the text after the root.
static bool dentroDaRaiz(const QString &limpo, const QString &raiz, QString &resto)
{
    if (limpo == raiz) {
        resto.clear();
        return true;
    }
    const QString prefixo = raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/');
    if (!limpo.startsWith(prefixo))
        return false;
    resto = limpo.mid(prefixo.size());
    return true;
}

QString Mapeia(const QString &caminhoWindows)
{
    QString p = caminhoWindows.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString raiz = Raiz();
    QString base;
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':') && p.at(0).isLetter()) {
        base = raiz;
        p = p.mid(2);
    } else if (p.startsWith(QLatin1Char('/'))) {
        // A local path the program made from its own folders stays where it is; any
        // other rooted name is taken from the root of drive C:, as Windows does.
        QString resto;
        if (dentroDaRaiz(QDir::cleanPath(p), raiz, resto))
            p = resto;
        base = raiz;
    } else {
        base = Programa();
    }
    QString atual = base;
    const QStringList partes = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        if (parte == QLatin1String("."))
            continue;
        if (parte == QLatin1String("..")) {
            // Never above the root: "c:\.." is "c:\".
            if (atual != raiz)
                atual = QFileInfo(atual).path();
            continue;
        }
        atual = QDir::cleanPath(atual + QLatin1Char('/') + achaComponente(atual, parte));
    }
    return QDir::cleanPath(atual);
}

QString Escolhido(const QString &caminho)
{
    const QString t = caminho.trimmed();
    if (t.startsWith(QLatin1Char('/')) && !t.contains(QLatin1Char('\\')))
        return QDir::cleanPath(t);
    return Mapeia(t);
}

QString Fabricante() { return Mapeia(QStringLiteral("c:\\Quintor\\")); }
QString Dados() { return Mapeia(QStringLiteral("c:\\Quintor\\Fkesa\\")); }
QString Imagens() { return Mapeia(QStringLiteral("c:\\Quintor\\Fkesa\\imagens\\")); }
QString Molvi() { return Mapeia(QStringLiteral("c:\\Quintor\\molvi\\")); }
QString Programa()
{
    return Mapeia(QStringLiteral("c:\\Mercavo\\"));
}

static QString arquivoEm(const QString &pasta, const QString &nome)
{
    return QDir::cleanPath(pasta + QLatin1Char('/') + achaComponente(pasta, nome));
}

QString ArquivoDados(const QString &nome) { return arquivoEm(Dados(), nome); }
QString ArquivoFabricante(const QString &nome) { return arquivoEm(Fabricante(), nome); }
QString ArquivoPrograma(const QString &nome) { return arquivoEm(Programa(), nome); }

bool CriaPasta(const QString &caminho)
{
    return QDir().mkpath(caminho);
}

}
