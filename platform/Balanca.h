#pragma once
// Stands in for the checkout scale component: a scale on a serial port, asked for a
// weight ("LePeso", with a time-out) or heard as it reports by itself (continuous
// monitoring), one weight signal for both. The port is the device the device table
// gives for its name (Portas, "dispositivos.ini"), opened through QSerialPort; only a
// device name of the table or an existing character device is opened.
//
// Every model is one row of one table: the bytes that ask for a weight and the frame
// of the reply (where the weight's digits stand, its decimals, and the marks of an
// unstable, negative or overloaded reading); rows may share a frame. balNenhum opens
// nothing.
//
// Nothing blocks: a reading is answered from readyRead or by its timer, on the window
// thread.
#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

enum class ModeloBalanca {
    balNenhum, balFilizola, balToledo, balToledo2180, balUrano, balLucasTec, balMagna, balDigitron,
    balMagellan, balUranoPOP, balLider
};

// The reply frame: inicio, tamanho bytes, fim. The weight field may hold blanks, the
// digits and one decimal mark ("," or "."); without a mark its last `decimais` digits
// are the decimals. The state is one byte of the frame, or, when posEstado is -1, a
// field filled with one of the state letters instead of digits.
struct QuadroBalanca {
    QByteArray inicio;
    QByteArray fim;
    int tamanho;
    int posPeso;
    int digitos;
    int decimais;
    int posEstado;
    const char *estados;   // stable, unstable, negative, overload
};

struct ModeloBalancaInfo {
    ModeloBalanca modelo;
    const char *nome;
    QByteArray pedido;            // the bytes that ask for a weight
    const QuadroBalanca *quadro;  // nullptr for balNenhum
};

const ModeloBalancaInfo &InfoBalanca(ModeloBalanca modelo);

enum class EstadoPeso { Estavel, Instavel, Negativo, Sobrecarga, Invalido };

struct LeituraBalanca {
    bool completa = false;     // a whole frame was found
    qsizetype usados = 0;      // bytes of the buffer used up (the frame and what came before it)
    EstadoPeso estado = EstadoPeso::Invalido;
    double peso = 0;           // kilograms, for a stable reading
};

// The first frame in what was received so far.
LeituraBalanca LeQuadroBalanca(ModeloBalanca modelo, const QByteArray &recebido);

class Balanca : public QObject {
    Q_OBJECT
public:
    explicit Balanca(QObject *pai = nullptr);
    ~Balanca() override;

    // Settings, in force from the next Ativa. Parity, stop bits and handshaking are
    // positions in the component's order: parity none, odd, even, mark, space; stop
    // bits 1, 1.5, 2, none given; handshaking none, XON/XOFF, RTS/CTS, DTR/DSR.
    void DefineModelo(ModeloBalanca modelo) { m_modelo = modelo; }
    ModeloBalanca Modelo() const { return m_modelo; }
    void DefineParidade(int posicao) { m_paridade = posicao; }
    void DefineStopBits(int posicao) { m_parada = posicao; }
    void DefineHandshake(int posicao) { m_handshake = posicao; }
    void DefineDataBits(int bits) { m_dados = bits; }
    void DefineBaud(int baud) { m_baud = baud; }
    void DefinePorta(const QString &porta) { m_porta = porta; }
    QString Porta() const { return m_porta; }
    int Paridade() const { return m_paridade; }
    int StopBits() const { return m_parada; }
    int Handshake() const { return m_handshake; }
    int DataBits() const { return m_dados; }
    int Baud() const { return m_baud; }

    // Opens the port with the settings; false, with the reason in Erro(), when one of
    // them cannot be honoured here or the port does not open. balNenhum is active
    // without a port.
    bool Ativa();
    void Desativa();
    bool Ativo() const { return m_ativo; }
    // The node the open port reached (empty while inactive or for balNenhum).
    QString Dispositivo() const { return m_no; }

    // Asks for one weight: the reply, or 0 after ms without one, comes through Peso.
    // Ignored while inactive or while a reading is pending; a failure to send is ignored.
    void LePeso(int ms = 2000);
    // With monitoring on, frames the scale sends unasked are delivered too.
    void MonitorarBalanca(bool ligado = true) { m_monitora = ligado; }

    QString Erro() const { return m_erro; }

signals:
    // kg; 0 for an empty scale, an unstable, negative or overloaded reading, a frame
    // that cannot be read, or a time-out.
    void Peso(double kg);

private:
    void recebe();
    void esgotou();
    bool falha(const QString &motivo);

    ModeloBalanca m_modelo = ModeloBalanca::balNenhum;
    int m_paridade = 0, m_parada = 0, m_handshake = 0, m_dados = 8, m_baud = 9600;
    QString m_porta = QStringLiteral("COM1");
    QString m_erro;
    QString m_no;
    bool m_ativo = false;
    bool m_monitora = false;
    bool m_pendente = false;
    QSerialPort *m_serial = nullptr;
    QTimer *m_tempo = nullptr;
    QByteArray m_recebido;
};
