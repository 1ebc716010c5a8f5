/*
 * Turns serial bytes from a checkout scale into weights. Each model's row gives the bytes that ask
 * for a weight and the shape of the reply frame. LeQuadroBalanca finds the first frame in a buffer
 * and reports how many bytes it used up. Balanca opens the port in Ativa; LePeso sends the request
 * and starts a single-shot timer; recebe cuts frames off the front of m_recebido and emits Peso.
 * m_pendente ties request, reply and time-out together, so each request gives one Peso.
 */
#include "platform/Balanca.h"

#include "platform/PortaSerial.h"

#include <QPointer>
#include <QSerialPort>
#include <QTimer>

#include <cstring>

// Frames: STX, five or six digits (grams), ETX, the field filled with I, N or S for an
// unstable, negative or overloaded reading; a text frame "E01,235kg" CR LF with the
// state letter first; and STX, a state digit, six digits, ETX.
static const QuadroBalanca Quadro5{QByteArray("\x02"), QByteArray("\x03"), 5, 0, 5, 3, -1, " INS"};
// Quadro5 and Quadro6 differ only in field width: with three decimals, STX "01235" ETX reads 1235
// / 1000 = 1.235 kg.
static const QuadroBalanca Quadro6{QByteArray("\x02"), QByteArray("\x03"), 6, 0, 6, 3, -1, " INS"};
// For "E01,235kg" CR LF the body is the nine bytes before the end: byte 0, E, is stable, and
// "01,235" reads as 1.235 kg.
static const QuadroBalanca QuadroTexto{QByteArray(), QByteArray("\r\n"), 9, 1, 6, 3, 0, "EINS"};
static const QuadroBalanca QuadroEstado{QByteArray("\x02"), QByteArray("\x03"), 7, 1, 6, 3, 0, "0123"};

static const ModeloBalancaInfo Modelos[] = {
    {ModeloBalanca::balNenhum, "Nenhuma", QByteArray(), nullptr},
    {ModeloBalanca::balFilizola, "Filizola", QByteArray("\x05"), &Quadro5},
    {ModeloBalanca::balToledo, "Toledo", QByteArray("\x05"), &Quadro5},
    {ModeloBalanca::balToledo2180, "Toledo2180", QByteArray("\x05"), &Quadro6},
    {ModeloBalanca::balUrano, "Urano", QByteArray("\x04"), &QuadroTexto},
    {ModeloBalanca::balLucasTec, "LucasTec", QByteArray("\x05"), &Quadro5},
    {ModeloBalanca::balMagna, "Magna", QByteArray("\x05"), &Quadro5},
    {ModeloBalanca::balDigitron, "Digitron", QByteArray("\x05"), &Quadro5},
    {ModeloBalanca::balMagellan, "Magellan", QByteArray("W\r"), &Quadro6},
    {ModeloBalanca::balUranoPOP, "UranoPOP", QByteArray("\x04"), &QuadroTexto},
    {ModeloBalanca::balLider, "Lider", QByteArray("\x05"), &QuadroEstado},
};

const ModeloBalancaInfo &InfoBalanca(ModeloBalanca modelo)
{
    for (const ModeloBalancaInfo &m : Modelos)
        if (m.modelo == modelo)
            return m;
    return Modelos[0];
}

// A letter's place in estados maps to stable, unstable, negative or overload; the search stops at
// a NUL, and an unfound letter is Invalido.
static EstadoPeso estadoDaLetra(const QuadroBalanca &q, char c)
{
    static const EstadoPeso ordem[4] = {EstadoPeso::Estavel, EstadoPeso::Instavel, EstadoPeso::Negativo,
                                        EstadoPeso::Sobrecarga};
    for (int i = 0; i < 4 && q.estados[i]; ++i)
        if (q.estados[i] == c)
            return ordem[i];
    return EstadoPeso::Invalido;
}

// The weight field: blanks before the digits, at most one decimal mark.
static bool lePeso(const QuadroBalanca &q, const QByteArray &campo, double &kg)
{
    QByteArray t = campo;
    while (t.startsWith(' '))
        t.remove(0, 1);
    if (t.isEmpty())
        return false;
    int marcas = 0;
    for (char c : t) {
        if (c == ',' || c == '.')
            ++marcas;
        else if (c < '0' || c > '9')
            return false;
    }
    if (marcas > 1 || t == "," || t == ".")
        return false;
    if (marcas == 1) {
        t.replace(',', '.');
        bool ok = false;
        kg = t.toDouble(&ok);
        return ok;
    }
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok)
        return false;
    // Without a mark the frame's decimals place the point, as 10 to the power decimais.
    double divisor = 1;
    for (int i = 0; i < q.decimais; ++i)
        divisor *= 10;
    kg = double(n) / divisor;
    return true;
}

LeituraBalanca LeQuadroBalanca(ModeloBalanca modelo, const QByteArray &recebido)
{
    LeituraBalanca r;
    const ModeloBalancaInfo &info = InfoBalanca(modelo);
    // balNenhum has no frame: all bytes count as used and completa stays false, so nothing is
    // emitted.
    if (!info.quadro) {
        r.usados = recebido.size();
        return r;
    }
    const QuadroBalanca &q = *info.quadro;
    QByteArray corpo;
    if (!q.inicio.isEmpty()) {
        // total is the whole frame, 1 + 5 + 1 = 7 bytes for Quadro5.
        const qsizetype total = q.inicio.size() + q.tamanho + q.fim.size();
        qsizetype de = 0;
        for (;;) {
            const qsizetype s = recebido.indexOf(q.inicio, de);
            if (s < 0) {
                // A start may be arriving in pieces: its first bytes stay.
                r.usados = qMax<qsizetype>(0, recebido.size() - (q.inicio.size() - 1));
                return r;
            }
            if (recebido.size() - s < total) {
                r.usados = s;
                return r;
            }
            // The end must sit exactly after the field; otherwise this start byte was ordinary
            // data, and the search resumes one byte on.
            if (recebido.mid(s + q.inicio.size() + q.tamanho, q.fim.size()) != q.fim) {
                de = s + 1;   // not a frame after all
                continue;
            }
            corpo = recebido.mid(s + q.inicio.size(), q.tamanho);
            r.usados = s + total;
            break;
        }
    } else {
        const qsizetype f = recebido.indexOf(q.fim);
        if (f < 0) {
            // With no end in sight only the last 256 bytes are kept, so noise without line ends
            // cannot pile up.
            r.usados = qMax<qsizetype>(0, recebido.size() - 256);
            return r;
        }
        r.usados = f + q.fim.size();
        r.completa = true;
        // An end with too few bytes before it counts as a complete frame that stays Invalido, so a
        // pending request gets 0.
        if (f < q.tamanho)
            return r;
        corpo = recebido.mid(f - q.tamanho, q.tamanho);
    }
    r.completa = true;
    const QByteArray campo = corpo.mid(q.posPeso, q.digitos);
    // A non-stable state byte returns at once; peso stays 0 and the field is not read.
    if (q.posEstado >= 0) {
        r.estado = estadoDaLetra(q, corpo.at(q.posEstado));
        if (r.estado != EstadoPeso::Estavel)
            return r;
    } else if (!campo.isEmpty() && campo.count(campo.at(0)) == campo.size() && campo.at(0) != ' '
               && std::strchr(q.estados + 1, campo.at(0))) {
        // A field filled with one repeated state letter replaces the digits, such as "IIIII" for
        // unstable; an all-blank field reaches lePeso and is Invalido.
        r.estado = estadoDaLetra(q, campo.at(0));
        return r;
    }
    double kg = 0;
    if (!lePeso(q, campo, kg)) {
        r.estado = EstadoPeso::Invalido;
        return r;
    }
    r.estado = EstadoPeso::Estavel;
    r.peso = kg;
    return r;
}

Balanca::Balanca(QObject *pai) : QObject(pai)
{
    m_tempo = new QTimer(this);
    m_tempo->setSingleShot(true);
    connect(m_tempo, &QTimer::timeout, this, &Balanca::esgotou);
}

Balanca::~Balanca() { Desativa(); }

bool Balanca::falha(const QString &motivo)
{
    // Desativa first, so a failed Ativa leaves no port open and Ativo false.
    Desativa();
    m_erro = QStringLiteral("Erro na balança: ") + motivo;
    return false;
}

bool Balanca::Ativa()
{
    Desativa();
    m_erro.clear();
    if (m_modelo == ModeloBalanca::balNenhum) {
        m_ativo = true;
        return true;
    }
    // Five to eight bits match QSerialPort's DataBits values, so the cast below stays in range.
    if (m_dados < 5 || m_dados > 8)
        return falha(QStringLiteral("%1 bits de dados não são possíveis").arg(m_dados));
    if (m_baud <= 0)
        return falha(QStringLiteral("velocidade %1 não é possível").arg(m_baud));
    static const QSerialPort::Parity paridades[5] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                     QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                     QSerialPort::SpaceParity};
    if (m_paridade < 0 || m_paridade > 4)
        return falha(QStringLiteral("paridade não informada"));
    QSerialPort::StopBits parada;
    // Positions are 0 one, 1 one and a half (refused), 2 two; anything else counts as not given.
    if (m_parada == 0)
        parada = QSerialPort::OneStop;
    else if (m_parada == 2)
        parada = QSerialPort::TwoStop;
    else if (m_parada == 1)
        return falha(QStringLiteral("1,5 bits de parada não são possíveis neste computador"));
    else
        return falha(QStringLiteral("bits de parada não informados"));
    QSerialPort::FlowControl fluxo;
    if (m_handshake == 0)
        fluxo = QSerialPort::NoFlowControl;
    else if (m_handshake == 1)
        fluxo = QSerialPort::SoftwareControl;
    else if (m_handshake == 2)
        fluxo = QSerialPort::HardwareControl;
    else if (m_handshake == 3)
        return falha(QStringLiteral("controle de fluxo DTR/DSR não é possível neste computador"));
    else
        return falha(QStringLiteral("controle de fluxo não informado"));

    QString erro;
    const QString no = PortaSerial::Dispositivo(m_porta, true, &erro);
    if (no.isEmpty())
        return falha(erro);
    m_serial = new QSerialPort(this);
    m_serial->setPortName(no);
    if (!m_serial->open(QIODevice::ReadWrite))
        return falha(QStringLiteral("porta %1 (%2): %3").arg(m_porta.trimmed(), no, PortaSerial::TextoErro(*m_serial)));
    if (!m_serial->setBaudRate(m_baud))
        return falha(QStringLiteral("a porta %1 não aceita a velocidade %2").arg(m_porta.trimmed()).arg(m_baud));
    if (!m_serial->setDataBits(QSerialPort::DataBits(m_dados)) || !m_serial->setParity(paridades[m_paridade])
        || !m_serial->setStopBits(parada) || !m_serial->setFlowControl(fluxo))
        return falha(QStringLiteral("porta %1: %2").arg(m_porta.trimmed(), PortaSerial::TextoErro(*m_serial)));
    // readyRead is connected only once every setting took.
    connect(m_serial, &QSerialPort::readyRead, this, &Balanca::recebe);
    m_no = no;
    m_ativo = true;
    return true;
}

void Balanca::Desativa()
{
    m_tempo->stop();
    m_pendente = false;
    m_recebido.clear();
    m_ativo = false;
    m_no.clear();
    if (m_serial) {
        // Disconnecting first keeps a queued readyRead from reaching recebe after the port is
        // gone.
        m_serial->disconnect(this);
        m_serial->close();
        // It may be inside its own readyRead right now.
        m_serial->deleteLater();
        m_serial = nullptr;
    }
}

void Balanca::LePeso(int ms)
{
    // balNenhum is active without a port, so its requests are ignored and never emit Peso.
    if (!m_ativo || !m_serial || m_pendente)
        return;
    const QByteArray &pedido = InfoBalanca(m_modelo).pedido;
    if (!pedido.isEmpty())
        m_serial->write(pedido);
    m_pendente = true;
    m_tempo->start(ms);
}

void Balanca::recebe()
{
    if (!m_serial)
        return;
    m_recebido += m_serial->readAll();
    // A Peso handler may delete or deactivate this object; vivo and m_ativo end the loop before
    // members are touched again.
    const QPointer<Balanca> vivo(this);
    while (vivo && m_ativo) {
        const LeituraBalanca l = LeQuadroBalanca(m_modelo, m_recebido);
        if (l.usados > 0)
            m_recebido.remove(0, l.usados);
        if (!l.completa)
            break;
        // With monitoring off, a frame nobody asked for is dropped and the next one is looked for.
        if (!m_pendente && !m_monitora)
            continue;
        m_pendente = false;
        m_tempo->stop();
        // Unstable, negative, overloaded, unreadable and zero readings all reach the caller as 0.
        emit Peso(l.estado == EstadoPeso::Estavel && l.peso > 0 ? l.peso : 0.0);
    }
    if (vivo && m_recebido.size() > 4096)
        m_recebido.clear();
}

void Balanca::esgotou()
{
    // A reply that came first already cleared m_pendente, so the time-out cannot give a second
    // Peso.
    if (!m_pendente)
        return;
    m_pendente = false;
    emit Peso(0);
}
