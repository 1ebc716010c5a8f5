/*
 * Tests scale and cash-drawer handling in two ways. Pure functions are checked directly:
 * LeQuadroBalanca parses weight frames and Gaveta::BytesComando turns drawer command text into
 * bytes. Balanca and Gaveta are also run live against a socat-backed PortaTeste inside a throwaway
 * Ambiente; mapeia first ties a Windows-style port name to that test port through the device
 * table. Each live test activates the device, then checks the bytes the port received or the Peso
 * signals seen by a QSignalSpy. Tests needing socat skip when PortaTeste::Disponivel() is false.
 * Other tests check that regular files, folders and database files are refused as ports.
 */
#include "Ambiente.h"
#include "PortaTeste.h"
#include "platform/Balanca.h"
#include "platform/Configuracao.h"
#include "platform/Gaveta.h"
#include "platform/Pastas.h"

#include <QFile>
#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

// Registered so the enums can be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(ModeloBalanca)
Q_DECLARE_METATYPE(EstadoPeso)

class TestDispositivos : public QObject {
    Q_OBJECT
private slots:
    void quadro_da_balanca_e_lido_pela_linha_do_modelo_data();
    void quadro_da_balanca_e_lido_pela_linha_do_modelo();
    void quadro_em_pedacos_espera_o_resto();
    void comando_da_gaveta_vira_bytes_data();
    void comando_da_gaveta_vira_bytes();
    void balanca_pede_e_entrega_o_peso_pela_porta();
    void balanca_muda_entrega_zero_depois_do_tempo();
    void balanca_monitorada_entrega_o_que_chega_sem_pedido();
    void configuracao_impossivel_e_erro_ao_ativar_data();
    void configuracao_impossivel_e_erro_ao_ativar();
    void so_dispositivos_sao_abertos_como_porta_data();
    void so_dispositivos_sao_abertos_como_porta();
    void gaveta_de_impressora_fiscal_e_recusada();
    void gaveta_comum_escreve_pela_porta_da_tabela();
    void gaveta_serial_sem_comando_manda_o_seu_pulso_data();
    void gaveta_serial_sem_comando_manda_o_seu_pulso();
};

void TestDispositivos::quadro_da_balanca_e_lido_pela_linha_do_modelo_data()
{
    QTest::addColumn<ModeloBalanca>("modelo");
    QTest::addColumn<QByteArray>("recebido");
    QTest::addColumn<bool>("completa");
    QTest::addColumn<EstadoPeso>("estado");
    QTest::addColumn<double>("peso");
    QTest::addColumn<int>("usados");
    using M = ModeloBalanca;
    using E = EstadoPeso;
    // The literal is split after \x02 so the digits that follow are not swallowed into the hex
    // escape. Five digits carry three implied decimals, so 01235 reads as 1.235; usados is 7, the
    // whole frame from 0x02 to 0x03.
    QTest::newRow("filizola 1,235") << M::balFilizola << QByteArray("\x02" "01235\x03") << true << E::Estavel << 1.235 << 7;
    QTest::newRow("toledo divide o quadro") << M::balToledo << QByteArray("\x02" "12000\x03") << true << E::Estavel << 12.0 << 7;
    // Bytes before the 0x02 are consumed along with the frame: 2 bytes of junk plus 7 gives usados
    // 9, so the caller drops both in one remove.
    QTest::newRow("lixo antes do quadro") << M::balMagna << QByteArray("xx\x02" "00250\x03") << true << E::Estavel << 0.25 << 9;
    QTest::newRow("balanca vazia") << M::balFilizola << QByteArray("\x02" "00000\x03") << true << E::Estavel << 0.0 << 7;
    // A status letter in place of digits sets the state and leaves peso 0.
    QTest::newRow("instavel") << M::balFilizola << QByteArray("\x02" "IIIII\x03") << true << E::Instavel << 0.0 << 7;
    QTest::newRow("negativo") << M::balDigitron << QByteArray("\x02" "NNNNN\x03") << true << E::Negativo << 0.0 << 7;
    QTest::newRow("sobrecarga") << M::balLucasTec << QByteArray("\x02" "SSSSS\x03") << true << E::Sobrecarga << 0.0 << 7;
    QTest::newRow("digito estranho") << M::balFilizola << QByteArray("\x02" "01A35\x03") << true << E::Invalido << 0.0 << 7;
    // Too few digits between the markers is no frame: completa is false and usados is 0, so
    // nothing leaves the caller's buffer.
    QTest::newRow("quadro curto nao e quadro") << M::balFilizola << QByteArray("\x02" "012\x03") << false << E::Invalido << 0.0 << 0;
    // These two models read six digits with three decimals: 001235 is 1.235 and the frame is 8
    // bytes.
    QTest::newRow("toledo2180 seis digitos") << M::balToledo2180 << QByteArray("\x02" "001235\x03") << true << E::Estavel << 1.235 << 8;
    QTest::newRow("magellan seis digitos") << M::balMagellan << QByteArray("\x02" "150000\x03") << true << E::Estavel << 150.0 << 8;
    // Urano frames are text ended by CR LF: a status letter, the weight with a decimal comma, then
    // kg, 11 bytes in all.
    QTest::newRow("urano em texto") << M::balUrano << QByteArray("E01,235kg\r\n") << true << E::Estavel << 1.235 << 11;
    QTest::newRow("urano pop com brancos") << M::balUranoPOP << QByteArray("E 0,500kg\r\n") << true << E::Estavel << 0.5 << 11;
    QTest::newRow("urano instavel") << M::balUrano << QByteArray("I01,235kg\r\n") << true << E::Instavel << 0.0 << 11;
    QTest::newRow("urano sobrecarga") << M::balUrano << QByteArray("S99,999kg\r\n") << true << E::Sobrecarga << 0.0 << 11;
    // A line too short to hold a weight is still consumed up to its CR LF (usados 4), but it reads
    // as Invalido.
    QTest::newRow("urano linha curta") << M::balUrano << QByteArray("kg\r\n") << true << E::Invalido << 0.0 << 4;
    // Lider puts a state digit before six weight digits: 0 stable, 1 unstable, 2 negative, 3
    // overload, and any other digit, such as 7 below, invalid.
    QTest::newRow("lider estavel") << M::balLider << QByteArray("\x02" "0001235\x03") << true << E::Estavel << 1.235 << 9;
    QTest::newRow("lider instavel") << M::balLider << QByteArray("\x02" "1001235\x03") << true << E::Instavel << 0.0 << 9;
    QTest::newRow("lider negativo") << M::balLider << QByteArray("\x02" "2001235\x03") << true << E::Negativo << 0.0 << 9;
    QTest::newRow("lider sobrecarga") << M::balLider << QByteArray("\x02" "3999999\x03") << true << E::Sobrecarga << 0.0 << 9;
    QTest::newRow("lider estado desconhecido") << M::balLider << QByteArray("\x02" "7001235\x03") << true << E::Invalido << 0.0 << 9;
    // A 0x02 frame given to a text model is not recognised and nothing is consumed.
    QTest::newRow("quadro de outro modelo") << M::balUrano << QByteArray("\x02" "01235\x03") << false << E::Invalido << 0.0 << 0;
    // With no model every byte is discarded (usados 7) and no reading is ever complete.
    QTest::newRow("nenhuma descarta tudo") << M::balNenhum << QByteArray("\x02" "01235\x03") << false << E::Invalido << 0.0 << 7;
}

void TestDispositivos::quadro_da_balanca_e_lido_pela_linha_do_modelo()
{
    QFETCH(ModeloBalanca, modelo); QFETCH(QByteArray, recebido); QFETCH(bool, completa);
    QFETCH(EstadoPeso, estado); QFETCH(double, peso); QFETCH(int, usados);
    // Parses from the start of the buffer without changing it; usados tells how many leading bytes
    // the caller may remove.
    const LeituraBalanca l = LeQuadroBalanca(modelo, recebido);
    QCOMPARE(l.completa, completa);
    // State and weight mean nothing for an incomplete frame, so only usados is checked then.
    if (completa) {
        QCOMPARE(l.estado, estado);
        QCOMPARE(l.peso, peso);
    }
    QCOMPARE(int(l.usados), usados);
}

void TestDispositivos::quadro_em_pedacos_espera_o_resto()
{
    // Incremental reading: an incomplete frame consumes nothing, so the caller appends what
    // arrives next and parses again from the start.
    QByteArray b("\x02" "012");
    LeituraBalanca l = LeQuadroBalanca(ModeloBalanca::balFilizola, b);
    QVERIFY(!l.completa);
    QCOMPARE(int(l.usados), 0);
    b += "35\x03\x02" "00";
    l = LeQuadroBalanca(ModeloBalanca::balFilizola, b);
    QVERIFY(l.completa);
    QCOMPARE(l.peso, 1.235);
    // Removing only usados bytes keeps the start of the next frame, \x02 then 00, for the
    // following call.
    b.remove(0, l.usados);
    QCOMPARE(b, QByteArray("\x02" "00"));
}

void TestDispositivos::comando_da_gaveta_vira_bytes_data()
{
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QByteArray>("bytes");
    // Each #nnn item is one decimal byte and items are joined with no separator; the " | name"
    // suffix is dropped. #027 gives 0x1b and #112 gives 0x70.
    QTest::newRow("zantus") << "#027,#112,#048,#050 | Zantus" << QByteArray("\x1b\x70\x30\x32");
    // The explicit length 5 is needed because #000 yields a zero byte, which would end a plain
    // C-string literal early.
    QTest::newRow("schalter") << "#027,p,#000,#050,#200 | Schalter" << QByteArray("\x1b\x70\x00\x32\xc8", 5);
    // A bare item is copied as text: p gives 0x70, and 0 gives 0x30, not a zero byte.
    QTest::newRow("mecaf") << "#027,p,0,#050,#200 | Mecaf" << QByteArray("\x1b\x70\x30\x32\xc8");
    QTest::newRow("bematech") << "#027,v,#140 | Bematech" << QByteArray("\x1b\x76\x8c");
    QTest::newRow("daruma") << "#254 | Daruma" << QByteArray("\xfe");
    QTest::newRow("digitado sem fabricante") << "#027,#118,#100" << QByteArray("\x1b\x76\x64");
    // Text items pass through unchanged; #256 does not fit in one byte and is kept as literal
    // text, as is a lone #.
    QTest::newRow("texto e numero alem de 255") << "AB,#256,#" << QByteArray("AB#256#");
    // Empty command text gives an empty array, which AbreGaveta treats as failure in
    // gaveta_comum_escreve_pela_porta_da_tabela.
    QTest::newRow("vazio") << "" << QByteArray();
}

void TestDispositivos::comando_da_gaveta_vira_bytes()
{
    QFETCH(QString, comando); QFETCH(QByteArray, bytes);
    QCOMPARE(Gaveta::BytesComando(comando), bytes);
}

// Writes dispositivos.ini in the program folder with the single line nome=no, so the port name
// nome resolves to the path no.
static void mapeia(const QString &nome, const QString &no)
{
    QVERIFY(Configuracao::GravaLinhas(Pastas::ArquivoPrograma("dispositivos.ini"), {nome + "=" + no}));
}

void TestDispositivos::balanca_pede_e_entrega_o_peso_pela_porta()
{
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed");
    Ambiente amb(false);
    PortaTeste porta(amb.raiz());
    QVERIFY(porta.pronta());
    // Maps COM3 to the link rather than the node; Dispositivo() must still report the resolved
    // node.
    mapeia("COM3", porta.link());
    // The test port answers only the request byte 0x05, with a Toledo frame 02500 that reads as
    // 2.5; any other input gets no reply.
    porta.responde = [](const QByteArray &b) { return b == "\x05" ? QByteArray("\x02" "02500\x03") : QByteArray(); };
    Balanca b;
    QSignalSpy pesos(&b, &Balanca::Peso);
    b.DefineModelo(ModeloBalanca::balToledo);
    b.DefinePorta("COM3");
    QVERIFY2(b.Ativa(), qPrintable(b.Erro()));
    QCOMPARE(b.Dispositivo(), porta.no());
    QVERIFY(porta.abertaPeloPrograma());
    b.LePeso(EsperaMaxima);   // the reply comes through socat, however slow the machine
    QTRY_COMPARE_WITH_TIMEOUT(pesos.size(), 1, EsperaMaxima);
    QCOMPARE(pesos.at(0).at(0).toDouble(), 2.5);
    // Exactly one request byte went out for one LePeso.
    QCOMPARE(porta.recebido, QByteArray("\x05"));
    b.Desativa();
    // Desativa must close the device itself, not only the scale's state.
    QVERIFY(!porta.abertaPeloPrograma());
}

void TestDispositivos::balanca_muda_entrega_zero_depois_do_tempo()
{
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed");
    Ambiente amb(false);
    PortaTeste porta(amb.raiz());
    mapeia("COM1", porta.no());
    Balanca b;
    QSignalSpy pesos(&b, &Balanca::Peso);
    // There is no DefinePorta here: the test relies on the scale's default port being COM1, the
    // name mapped above.
    b.DefineModelo(ModeloBalanca::balFilizola);
    QVERIFY2(b.Ativa(), qPrintable(b.Erro()));
    // The port never answers, so after 300 ms the pending request ends with one Peso signal
    // carrying 0.
    b.LePeso(300);
    b.LePeso(300);     // a reading is pending: nothing more is asked
    QTRY_COMPARE(pesos.size(), 1);
    QCOMPARE(pesos.at(0).at(0).toDouble(), 0.0);
    // Waited for because the request byte reaches the other end of socat asynchronously.
    QTRY_COMPARE_WITH_TIMEOUT(porta.recebido, QByteArray("\x05"), EsperaMaxima);
    // A reply after the time-out, unasked and unmonitored, is not delivered: once the
    // program has read it, there is still the one weight.
    auto *serial = b.findChild<QSerialPort *>();
    QVERIFY(serial);
    // Waiting for readyRead proves the program has taken in the late bytes before the test asserts
    // that no second weight was signalled.
    QSignalSpy chegou(serial, &QSerialPort::readyRead);
    porta.escreve("\x02" "01000\x03");
    QTRY_VERIFY_WITH_TIMEOUT(!chegou.isEmpty(), EsperaMaxima);
    QCOMPARE(pesos.size(), 1);
    QCOMPARE(porta.recebido, QByteArray("\x05"));
}

void TestDispositivos::balanca_monitorada_entrega_o_que_chega_sem_pedido()
{
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed");
    Ambiente amb(false);
    PortaTeste porta(amb.raiz());
    mapeia("COM1", porta.no());
    Balanca b;
    QSignalSpy pesos(&b, &Balanca::Peso);
    b.DefineModelo(ModeloBalanca::balUrano);
    QVERIFY2(b.Ativa(), qPrintable(b.Erro()));
    b.MonitorarBalanca(true);
    // Two text frames arrive unasked in one write; in monitor mode each is parsed and signalled in
    // order, and the unstable one gives 0.
    porta.escreve("E00,750kg\r\nI00,800kg\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(pesos.size(), 2, EsperaMaxima);
    QCOMPARE(pesos.at(0).at(0).toDouble(), 0.75);
    QCOMPARE(pesos.at(1).at(0).toDouble(), 0.0);
    // Monitoring only listens: no request byte is sent.
    QVERIFY(porta.recebido.isEmpty());
}

void TestDispositivos::configuracao_impossivel_e_erro_ao_ativar_data()
{
    // Integer codes as passed to the Define setters; trecho is a fragment the error text must
    // contain.
    QTest::addColumn<int>("parada");
    QTest::addColumn<int>("handshake");
    QTest::addColumn<int>("dados");
    QTest::addColumn<QString>("trecho");
    // Stop-bit code 1 is rejected as 1,5 stop bits and code 3 as not informed; handshake code 3 is
    // rejected as DTR/DSR, and 9 data bits are rejected.
    QTest::newRow("1,5 bits de parada") << 1 << 0 << 8 << "1,5 bits de parada";
    QTest::newRow("bits de parada vazios") << 3 << 0 << 8 << "bits de parada não informados";
    QTest::newRow("DTR/DSR") << 0 << 3 << 8 << "DTR/DSR";
    QTest::newRow("9 bits de dados") << 0 << 0 << 9 << "9 bits de dados";
}

void TestDispositivos::configuracao_impossivel_e_erro_ao_ativar()
{
    QFETCH(int, parada); QFETCH(int, handshake); QFETCH(int, dados); QFETCH(QString, trecho);
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed");
    Ambiente amb(false);
    PortaTeste porta(amb.raiz());
    mapeia("COM1", porta.no());
    Balanca b;
    b.DefineModelo(ModeloBalanca::balFilizola);
    b.DefineStopBits(parada);
    b.DefineHandshake(handshake);
    b.DefineDataBits(dados);
    // Ativa rejects the impossible settings, so the scale stays inactive and the device is never
    // opened.
    QVERIFY(!b.Ativa());
    QVERIFY2(b.Erro().contains(trecho), qPrintable(b.Erro()));
    QVERIFY(!b.Ativo());
    QVERIFY(!porta.abertaPeloPrograma());
}

void TestDispositivos::so_dispositivos_sao_abertos_como_porta_data()
{
    QTest::addColumn<QString>("alvo");      // what the port names: "banco", "arquivo", "pasta", "no"
    QTest::addColumn<bool>("pelaTabela");   // through COM1 of the device table, or typed
    QTest::newRow("banco digitado") << "banco" << false;
    QTest::newRow("arquivo digitado") << "arquivo" << false;
    QTest::newRow("pasta digitada") << "pasta" << false;
    QTest::newRow("arquivo pela tabela") << "arquivo" << true;
    QTest::newRow("banco pela tabela") << "banco" << true;
    QTest::newRow("terminal digitado") << "no" << false;
}

void TestDispositivos::so_dispositivos_sao_abertos_como_porta()
{
    QFETCH(QString, alvo); QFETCH(bool, pelaTabela);
    Ambiente amb(false);
    std::unique_ptr<PortaTeste> porta;
    QString caminho;
    if (alvo == "banco") {
        caminho = amb.dados() + "/KESAQUINTOR16.FDB";
    } else if (alvo == "arquivo") {
        caminho = amb.raiz() + "/balanca.txt";
        QVERIFY(Configuracao::GravaLinhas(caminho, {"conteudo"}));
    } else if (alvo == "pasta") {
        caminho = amb.dados();
    } else {
        if (!PortaTeste::Disponivel())
            QSKIP("socat not installed");
        porta = std::make_unique<PortaTeste>(amb.raiz());
        caminho = porta->no();
    }
    QFile f(caminho);
    // Snapshot of a regular file's bytes, used later to prove nothing wrote to it; for a folder or
    // an absent path it stays empty and that check is skipped.
    const QByteArray antes = QFileInfo(caminho).isFile() && f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    if (pelaTabela)
        mapeia("COM1", caminho);
    Balanca b;
    b.DefineModelo(ModeloBalanca::balFilizola);
    b.DefinePorta(pelaTabela ? "COM1" : caminho);
    // Stored rather than asserted here, so the drawer attempt below runs for every row.
    const bool abriu = b.Ativa();
    // LePeso runs even after a refused Ativa; on the real port it must send 0x05.
    b.LePeso(50);
    if (alvo == "no")
        QTRY_COMPARE_WITH_TIMEOUT(porta->recebido, QByteArray("\x05"), EsperaMaxima);
    b.Desativa();
    Gaveta g;
    QVERIFY(g.DefineModelo(ModeloGaveta::gavSerialGerbo));
    g.DefinePorta(pelaTabela ? "COM1" : caminho);
    // #027,v,#140 becomes 0x1b 0x76 0x8c, the bytes expected after the scale's 0x05 on the same
    // port.
    g.DefineComando("#027,v,#140");
    const bool gavetaAbriu = g.AbreGaveta();
    if (alvo == "no") {
        QVERIFY2(abriu, qPrintable(b.Erro()));
        QVERIFY2(gavetaAbriu, qPrintable(g.Erro()));
        QTRY_COMPARE_WITH_TIMEOUT(porta->recebido, QByteArray("\x05\x1b\x76\x8c"), EsperaMaxima);
        return;
    }
    // Every non-device target, typed or reached through the table, is refused by both classes with
    // an error text.
    QVERIFY(!abriu);
    QVERIFY(!gavetaAbriu);
    QVERIFY(!b.Erro().isEmpty());
    QVERIFY(!g.Erro().isEmpty());
    // The file's bytes must be unchanged, so a refused open neither truncated it nor wrote to it.
    if (!antes.isEmpty()) {
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), antes);
    }
    // A typed file is refused also for a drawer wired to a printer.
    if (!pelaTabela) {
        // A printer-attached drawer model goes through the same refusal, with an error saying the
        // destination is not allowed.
        QVERIFY(g.DefineModelo(ModeloGaveta::gavImpressoraComum));
        QVERIFY(!g.AbreGaveta());
        QVERIFY(g.Erro().contains("não permitida"));
        if (!antes.isEmpty()) {
            f.close();
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), antes);
        }
    }
}

void TestDispositivos::gaveta_de_impressora_fiscal_e_recusada()
{
    Gaveta g;
    // A new Gaveta starts as a common printer drawer on LPT2.
    QCOMPARE(g.Modelo(), ModeloGaveta::gavImpressoraComum);
    QCOMPARE(g.Porta(), QString("LPT2"));
    QVERIFY(g.DefineModelo(ModeloGaveta::gavSerialMenno));
    // Setting the fiscal-printer model fails, keeps the previous model and leaves an error naming
    // the fiscal printer.
    QVERIFY(!g.DefineModelo(ModeloGaveta::gavImpressoraECF));
    QCOMPARE(g.Modelo(), ModeloGaveta::gavSerialMenno);
    QVERIFY(g.Erro().contains("impressora fiscal"));
}

void TestDispositivos::gaveta_comum_escreve_pela_porta_da_tabela()
{
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed");
    Ambiente amb(false);
    PortaTeste porta(amb.raiz());
    mapeia("LPT2", porta.no());
    Gaveta g;
    // Default model and port: LPT2 is mapped to the test port, and the Mecaf text becomes five
    // bytes.
    g.DefineComando("#027,p,0,#050,#200 | Mecaf");
    QVERIFY2(g.AbreGaveta(), qPrintable(g.Erro()));
    QTRY_COMPARE_WITH_TIMEOUT(porta.recebido, QByteArray("\x1b\x70\x30\x32\xc8"), EsperaMaxima);
    // Nothing to send is told, not taken for an opened drawer.
    g.DefineComando(QString());
    // An empty command makes AbreGaveta fail without sending anything, so the received bytes are
    // unchanged.
    QVERIFY(!g.AbreGaveta());
    QCOMPARE(porta.recebido, QByteArray("\x1b\x70\x30\x32\xc8"));
    QVERIFY(g.DefineModelo(ModeloGaveta::gavNenhuma));
    g.DefineComando("#254");
    // With no drawer model AbreGaveta succeeds without writing; the 100 ms wait gives any stray
    // write time to arrive before the check.
    QVERIFY(g.AbreGaveta());
    QTest::qWait(100);
    QCOMPARE(porta.recebido, QByteArray("\x1b\x70\x30\x32\xc8"));
}

void TestDispositivos::gaveta_serial_sem_comando_manda_o_seu_pulso_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<QByteArray>("pulso");
    QTest::newRow("gavSerialMenno") << int(ModeloGaveta::gavSerialMenno) << QByteArray("\x07");
    // The length 5 is explicit because the pulse holds a zero byte.
    QTest::newRow("gavSerialGerbo") << int(ModeloGaveta::gavSerialGerbo) << QByteArray("\x1b\x70\x00\x32\xfa", 5);
}

// A serial opener needs no printer command: with none chosen it sends its own pulse.
void TestDispositivos::gaveta_serial_sem_comando_manda_o_seu_pulso()
{
    QFETCH(int, modelo);
    QFETCH(QByteArray, pulso);
    if (!PortaTeste::Disponivel())
        QSKIP("socat not installed");
    Ambiente amb(false);
    PortaTeste porta(amb.raiz());
    mapeia("COM1", porta.no());
    Gaveta g;
    // No DefineComando is given: only the serial model's own pulse should reach the port.
    QVERIFY(g.DefineModelo(ModeloGaveta(modelo)));
    g.DefinePorta("COM1");
    QVERIFY2(g.AbreGaveta(), qPrintable(g.Erro()));
    QTRY_COMPARE(porta.recebido, pulso);
}

QTEST_MAIN(TestDispositivos)
#include "tst_dispositivos.moc"
