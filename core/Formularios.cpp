/*
 * Keeps the factories in one hash keyed by class name. Both Executa overloads create the form
 * through Cria and own it only for its modal run, destroying it when the unique_ptr leaves scope.
 */
#include "core/Formularios.h"

#include "platform/Formulario.h"

#include <QDialog>
#include <QHash>
#include <memory>

namespace Formularios {

// A function-local static, so the hash exists whenever Registra is first called, whatever order
// the files initialize in.
static QHash<QString, Fabrica> &tabela()
{
    static QHash<QString, Fabrica> t;
    return t;
}

// A second registration under the same name replaces the first factory.
void Registra(const QString &classe, Fabrica fabrica) { tabela().insert(classe, std::move(fabrica)); }
bool Registrado(const QString &classe) { return tabela().contains(classe); }

QStringList Classes()
{
    QStringList l = tabela().keys();
    l.sort();
    return l;
}

QDialog *Cria(const QString &classe, QWidget *pai)
{
    const auto it = tabela().constFind(classe);
    return it == tabela().constEnd() ? nullptr : (*it)(pai);
}

int Executa(const QString &classe, QWidget *pai, const QVariantMap &valores, QVariantMap *devolvidos)
{
    // Emptied before the lookup, so an unregistered class also leaves an empty map.
    if (devolvidos)
        devolvidos->clear();
    std::unique_ptr<QDialog> f(Cria(classe, pai));
    if (!f)
        return -1;
    auto *formulario = qobject_cast<Formulario *>(f.get());
    if (formulario)
        formulario->Recebe(valores);
    const int r = f->exec();
    if (devolvidos)
        *devolvidos = formulario ? formulario->Devolvidos() : QVariantMap();
    return r;
}

int Executa(const QString &classe, QWidget *pai, const std::function<void(QDialog *)> &antes,
            const std::function<void(QDialog *)> &depois)
{
    std::unique_ptr<QDialog> f(Cria(classe, pai));
    if (!f)
        return -1;
    if (antes)
        antes(f.get());
    const int r = f->exec();
    if (depois)
        depois(f.get());
    return r;
}

}
