#include "platform/ArquivoGuardado.h"

#include "platform/Configuracao.h"
#include "platform/Pastas.h"

#include <QFile>
#include <QHash>
#include <QVector>

#include <sys/stat.h>
#include <time.h>

namespace ArquivoGuardado {

namespace {

// What stat tells of one name; two equal marks mean nothing visible changed.
struct Marca {
    bool existe = false;
    dev_t dispositivo = 0;
    ino_t inode = 0;
    mode_t modo = 0;
    off_t tamanho = 0;
    qint64 modificado = 0;   // ns
    qint64 mudado = 0;       // ns, status change
    bool operator==(const Marca &o) const
    {
        return existe == o.existe && dispositivo == o.dispositivo && inode == o.inode && modo == o.modo
               && tamanho == o.tamanho && modificado == o.modificado && mudado == o.mudado;
    }
};

qint64 ns(const timespec &t) { return qint64(t.tv_sec) * 1000000000 + t.tv_nsec; }

Marca marca(const QByteArray &caminho)
{
    Marca m;
    struct stat st {};
    if (::stat(caminho.constData(), &st) != 0)
        return m;
    m.existe = true;
    m.dispositivo = st.st_dev;
    m.inode = st.st_ino;
    m.modo = st.st_mode;
    m.tamanho = st.st_size;
    m.modificado = ns(st.st_mtim);
    m.mudado = ns(st.st_ctim);
    return m;
}

qint64 agora()
{
    timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    return ns(t);
}

// Two changes closer than the file system's clock step carry the same times: a name
// changed this recently is not trusted.
constexpr qint64 Margem = 200'000'000;

struct Entrada {
    QVector<QByteArray> caminhos;   // the root, each folder down, the file
    QVector<Marca> marcas;
    QString local;
    bool existe = false;
    bool temLinhas = false;
    QStringList linhas;
    bool linhasExistem = false;
};

QHash<QString, Entrada> &entradas()
{
    static QHash<QString, Entrada> e;
    return e;
}

bool valida(const Entrada &e)
{
    for (qsizetype i = 0; i < e.caminhos.size(); ++i)
        if (!(marca(e.caminhos.at(i)) == e.marcas.at(i)))
            return false;
    return true;
}

// The marks of every name from the root down to local, taken before the file is looked
// up again; false when local is outside the root or a name changed too recently.
bool marca(const QString &local, Entrada &e)
{
    const QString raiz = Pastas::Raiz();
    if (!local.startsWith(raiz + QLatin1Char('/')))
        return false;
    e.caminhos.clear();
    e.marcas.clear();
    e.caminhos << QFile::encodeName(raiz);
    for (qsizetype p = local.indexOf(QLatin1Char('/'), raiz.size() + 1); p > 0; p = local.indexOf(QLatin1Char('/'), p + 1))
        e.caminhos << QFile::encodeName(local.left(p));
    e.caminhos << QFile::encodeName(local);
    const qint64 limite = agora() - Margem;
    bool confiavel = true;
    for (const QByteArray &c : std::as_const(e.caminhos)) {
        const Marca m = marca(c);
        if (m.existe && (m.modificado >= limite || m.mudado >= limite))
            confiavel = false;
        e.marcas << m;
    }
    return confiavel;
}

// The entry of a name, valid now; nullptr when it cannot be kept (then looked up directly).
Entrada *entrada(const QString &caminhoWindows, bool comLinhas)
{
    auto &todas = entradas();
    const QString chave = Pastas::Raiz() + QLatin1Char('\x1f') + caminhoWindows;
    auto it = todas.find(chave);
    if (it != todas.end() && valida(*it)) {
        if (comLinhas && !it->temLinhas) {
            it->linhas = Configuracao::LeLinhas(it->local, &it->linhasExistem);
            it->temLinhas = true;
            // Read after the marks were checked: a change meanwhile shows at the next call.
            if (!valida(*it)) {
                todas.erase(it);
                return nullptr;
            }
        }
        return &*it;
    }
    if (it != todas.end())
        todas.erase(it);
    Entrada e;
    if (!marca(Pastas::Mapeia(caminhoWindows), e))
        return nullptr;
    // Looked up again after the marks: what is kept is never older than they are.
    e.local = Pastas::Mapeia(caminhoWindows);
    if (QFile::encodeName(e.local) != e.caminhos.last())
        return nullptr;
    e.existe = e.marcas.last().existe;
    if (comLinhas) {
        e.linhas = Configuracao::LeLinhas(e.local, &e.linhasExistem);
        e.temLinhas = true;
    }
    if (todas.size() >= 64)
        todas.clear();
    return &*todas.insert(chave, e);
}

}

QString Mapeia(const QString &caminhoWindows, bool *existe)
{
    if (const Entrada *e = entrada(caminhoWindows, false)) {
        if (existe)
            *existe = e->existe;
        return e->local;
    }
    const QString local = Pastas::Mapeia(caminhoWindows);
    if (existe)
        *existe = QFile::exists(local);
    return local;
}

QStringList LeLinhas(const QString &caminhoWindows, bool *existe)
{
    if (const Entrada *e = entrada(caminhoWindows, true)) {
        if (existe)
            *existe = e->linhasExistem;
        return e->linhas;
    }
    return Configuracao::LeLinhas(Pastas::Mapeia(caminhoWindows), existe);
}

}
