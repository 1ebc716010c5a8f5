#pragma once
// One running copy per user and installation, in place of searching the desktop for
// the running copy's window: the first copy listens on a local socket; a later start
// finds it there, asks it to come to the front and ends.
#include <QObject>
#include <QPointer>
#include <QString>

class QLocalServer;
class QWidget;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // The key names the installation (the program passes its data root); the user
    // is added here, so each user of the station has a copy of their own.
    explicit InstanciaUnica(const QString &chave, QObject *parent = nullptr);
    ~InstanciaUnica() override;

    // True when another copy was running: it has been asked to come to the front and
    // this copy should end at once.
    bool OutraEmExecucao() const { return m_outra; }

    // The window raised when a later start asks; without one, the active modal
    // dialog or the first visible window.
    void DefineJanela(QWidget *janela) { m_janela = janela; }

    // The socket name used for a key (same user, same key, same name).
    static QString NomeServidor(const QString &chave);

signals:
    void PedidoFrente();   // a later start asked this copy to come to the front

private:
    void atende();
    void trazParaFrente();

    QLocalServer *m_servidor = nullptr;
    QPointer<QWidget> m_janela;
    bool m_outra = false;
};
