#pragma once
// Stands in for the cash-drawer component: opens the drawer by sending its command.
// gavSerialMenno and gavSerialGerbo are openers on a serial line (QSerialPort, 9600 8N1
// with the handshaking set); gavImpressoraComum is a drawer wired to a printer, reached
// through Portas::Saida; gavNenhuma sends nothing. gavImpressoraECF, the drawer of a
// fiscal printer, is refused: this edition drives no fiscal printer.
//
// The command text: what stands before " | " is sent (the rest names the printer's
// maker); "," separates its parts; "#" and a decimal number up to 255 is that byte,
// any other part goes as it is written ("#027,v,#140" is 1B 76 8C). The command is for
// a drawer wired to a printer; a serial opener with no command sends its own opening
// pulse (PulsoSerial): gavSerialMenno 07, gavSerialGerbo 1B 70 00 32 FA.
//
// Only a device name of the device table or an existing character device is opened;
// any other port text is refused and nothing is written to it.
#include <QByteArray>
#include <QString>

enum class ModeloGaveta { gavNenhuma, gavSerialMenno, gavSerialGerbo, gavImpressoraECF, gavImpressoraComum };

enum class HandshakeGaveta { Nenhum, XonXoff, RtsCts };

class Gaveta {
public:
    Gaveta() = default;

    ModeloGaveta Modelo() const { return m_modelo; }
    // false (the model kept, the reason in Erro()) when the model cannot be driven here.
    bool DefineModelo(ModeloGaveta modelo);
    QString Porta() const { return m_porta; }
    void DefinePorta(const QString &porta) { m_porta = porta; }
    QString Comando() const { return m_comando; }
    void DefineComando(const QString &comando) { m_comando = comando; }
    void DefineHandshake(HandshakeGaveta h) { m_handshake = h; }

    // Sends the command (a serial opener without one, its pulse); false, with the
    // reason in Erro(), when the drawer could not be reached or there is nothing to send.
    bool AbreGaveta();
    // Nothing stays open between openings; kept for the forms' closing steps.
    void Desativa() {}

    QString Erro() const { return m_erro; }

    static QByteArray BytesComando(const QString &texto);
    // The opening pulse of a serial model (empty for the others).
    static QByteArray PulsoSerial(ModeloGaveta modelo);

private:
    bool falha(const QString &motivo);

    ModeloGaveta m_modelo = ModeloGaveta::gavImpressoraComum;
    QString m_porta = QStringLiteral("LPT2");
    QString m_comando;
    HandshakeGaveta m_handshake = HandshakeGaveta::RtsCts;
    QString m_erro;
};
