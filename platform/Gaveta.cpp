/*
 * Turns the drawer's command text into bytes and writes them either to a printer device through
 * Portas::Saida or to a serial line through QSerialPort. The setters only store settings;
 * AbreGaveta reads them on each call, then opens, writes and closes the destination before
 * returning, so nothing stays open between calls. Every failure path goes through falha, which
 * stores the reason shown by Erro() and returns false; DefineModelo and AbreGaveta clear the
 * previous reason first.
 */
#include "platform/Gaveta.h"

#include "platform/PortaSerial.h"
#include "platform/Portas.h"

#include <QSerialPort>

// Works part by part: a part made of "#" and only ASCII digits, with a value from 0 to 255,
// becomes that one byte. Anything else, such as "#" alone, "#256" or "#+5", goes to
// Portas::Codifica as text.
QByteArray Gaveta::BytesComando(const QString &texto)
{
    QString comando = texto;
    // Everything from the first " | " on is dropped, so "#27,p | Nome" sends only "#27,p".
    const qsizetype fabricante = comando.indexOf(QLatin1String(" | "));
    if (fabricante >= 0)
        comando.truncate(fabricante);
    QByteArray bytes;
    for (const QString &parte : comando.split(QLatin1Char(','))) {
        if (parte.size() > 1 && parte.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const int n = parte.mid(1).toInt(&ok, 10);
            // toInt alone would accept a sign, and isDigit alone accepts digits of other scripts;
            // this loop keeps only 0-9.
            bool digitos = true;
            for (QChar c : parte.mid(1))
                digitos = digitos && c.isDigit() && c.unicode() < 128;
            if (ok && digitos && n >= 0 && n <= 255) {
                bytes += char(n);
                continue;
            }
        }
        bytes += Portas::Codifica(parte);
    }
    return bytes;
}

// Only the two serial models have a pulse of their own; every other model gets an empty array,
// which AbreGaveta treats as nothing to send.
QByteArray Gaveta::PulsoSerial(ModeloGaveta modelo)
{
    switch (modelo) {
    case ModeloGaveta::gavSerialMenno: return QByteArrayLiteral("\x07");
    case ModeloGaveta::gavSerialGerbo: return QByteArrayLiteral("\x1b\x70\x00\x32\xfa");
    default: return {};
    }
}

bool Gaveta::falha(const QString &motivo)
{
    m_erro = motivo;
    return false;
}

// The fiscal model is refused before it is stored, so m_modelo keeps its previous value.
bool Gaveta::DefineModelo(ModeloGaveta modelo)
{
    m_erro.clear();
    if (modelo == ModeloGaveta::gavImpressoraECF)
        return falha(QStringLiteral("Esta versão do programa não trabalha com impressora fiscal"));
    m_modelo = modelo;
    return true;
}

bool Gaveta::AbreGaveta()
{
    m_erro.clear();
    // With no drawer there is nothing to send, and the call counts as a success.
    if (m_modelo == ModeloGaveta::gavNenhuma)
        return true;
    QByteArray bytes = BytesComando(m_comando);
    // A drawer wired to a printer never falls back to a pulse: with no command it fails just
    // below.
    if (bytes.isEmpty() && m_modelo != ModeloGaveta::gavImpressoraComum)
        bytes = PulsoSerial(m_modelo);
    if (bytes.isEmpty())
        return falha(QStringLiteral("Informe o comando de abertura da gaveta"));

    QString erro;
    if (m_modelo == ModeloGaveta::gavImpressoraComum) {
        // A device name goes to Portas as it is; any other text only when it is a device.
        QString destino = m_porta.trimmed();
        if (!Portas::EhDispositivo(destino)) {
            // Any other port text must resolve to a device here; an empty answer ends the call
            // with the reason given.
            destino = PortaSerial::Dispositivo(destino, false, &erro);
            if (destino.isEmpty())
                return falha(erro);
        }
        Portas::Saida saida;
        if (!saida.abre(destino, Portas::Saida::Modo::Existente))
            return falha(QStringLiteral("Gaveta: ") + saida.erro());
        if (!saida.escreve(bytes)) {
            // The write's message is read before fecha so that it is the one reported, and the
            // output is still closed.
            const QString e = saida.erro();
            saida.fecha();
            return falha(QStringLiteral("Gaveta: ") + e);
        }
        if (!saida.fecha())
            return falha(QStringLiteral("Gaveta: ") + saida.erro());
        return true;
    }

    // Serial models: the port text is mapped to a device node; the messages name both the typed
    // port and the node.
    const QString no = PortaSerial::Dispositivo(m_porta, true, &erro);
    if (no.isEmpty())
        return falha(QStringLiteral("Gaveta: ") + erro);
    QSerialPort porta;
    porta.setPortName(no);
    if (!porta.open(QIODevice::ReadWrite))
        return falha(QStringLiteral("Gaveta: porta %1 (%2): %3").arg(m_porta.trimmed(), no, PortaSerial::TextoErro(porta)));
    // Only the flow control varies, from the handshake setting; the default RtsCts gives
    // HardwareControl. Speed and framing are always 9600 8N1.
    const QSerialPort::FlowControl fluxo = m_handshake == HandshakeGaveta::RtsCts ? QSerialPort::HardwareControl
                                           : m_handshake == HandshakeGaveta::XonXoff ? QSerialPort::SoftwareControl
                                                                                     : QSerialPort::NoFlowControl;
    if (!porta.setBaudRate(QSerialPort::Baud9600) || !porta.setDataBits(QSerialPort::Data8)
        || !porta.setParity(QSerialPort::NoParity) || !porta.setStopBits(QSerialPort::OneStop)
        || !porta.setFlowControl(fluxo))
        return falha(QStringLiteral("Gaveta: porta %1: %2").arg(m_porta.trimmed(), PortaSerial::TextoErro(porta)));
    // A partial write counts as a failure.
    if (porta.write(bytes) != bytes.size())
        return falha(QStringLiteral("Gaveta: porta %1: %2").arg(m_porta.trimmed(), PortaSerial::TextoErro(porta)));
    // The bytes must be out before the port closes; a line held by its handshake gives up.
    while (porta.bytesToWrite() > 0)
        if (!porta.waitForBytesWritten(2000))
            return falha(QStringLiteral("Gaveta: porta %1: a gaveta não respondeu").arg(m_porta.trimmed()));
    porta.close();
    return true;
}
