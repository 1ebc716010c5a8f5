#pragma once
// Printer and serial ports by their Windows names. "LPT1".."LPT9", "COM1".."COM9" and
// "USB1".."USB9" (or "USB"), with or without ":", stand for device nodes through one
// small table; any other name is a file, mapped through Pastas. The table lives in
// "dispositivos.ini" in the program's folder, one "NOME=/dev/no" a line; a name it
// does not give keeps its default (LPTn /dev/lp(n-1), COMn /dev/ttyS(n-1),
// USBn /dev/usb/lp(n-1)).
//
// Writes raw lines to a printer port or a file: the bytes given go out unchanged; a
// serial device is set raw first (no newline translation), its speed left as it is.
#include <QByteArray>
#include <QString>

namespace Portas {

// The device name in its plain form ("LPT1", "COM3", "USB1"), or empty when the text
// names no device. Blanks around it and a final ":" are ignored; "USB" is "USB1".
QString NomeDispositivo(const QString &nome);
bool EhDispositivo(const QString &nome);

// The local path a name reaches: the device node of the table, or the mapped file.
QString Caminho(const QString &nome);

// Windows-1252 text as bytes; a character outside it becomes "?".
QByteArray Codifica(const QString &texto);

// How long a device may take no byte before a write or a close gives up on it.
constexpr int LimiteSemReceberMs = 3000;

// One open destination. Nothing of it blocks for good: opening never waits for a
// reader or a carrier, and a device that takes no byte for LimiteSemReceberMs fails
// the write (or the close, for a line that still holds bytes).
class Saida {
public:
    enum class Modo {
        Novo,        // a file is created or emptied; a device must exist
        Existente,   // only what already exists is opened (a file is written at its end)
    };

    Saida() = default;
    ~Saida();
    Saida(const Saida &) = delete;
    Saida &operator=(const Saida &) = delete;

    // false (and the reason in erro()) when it cannot be opened. A file is never
    // reached through a link, neither in its last name nor on a folder of its way from
    // the root; a device name must reach a device node (a character device, a FIFO or
    // a socket), never a plain file. A database, a settings file, the
    // company phone or the warranty text is refused by whatever name it is reached,
    // as is a file with more than one name; recusada() tells those refusals.
    bool abre(const QString &nome, Modo modo);
    bool recusada() const { return m_recusada; }
    bool aberta() const { return m_fd >= 0; }
    // Writes all the bytes; false (and erro()) when the write fails, stops short, or
    // the device stops taking bytes. A reader that goes away is a failure too.
    bool escreve(const QByteArray &bytes);
    // false when the last bytes could not be delivered on closing.
    bool fecha();

    QString erro() const { return m_erro; }
    QString caminho() const { return m_caminho; }

private:
    int m_fd = -1;
    QString m_caminho;
    QString m_erro;
    bool m_recusada = false;
};

}
