// Times staging a title and processing one supplier invoice of --linhas lines on a
// generated shop, as the goods entry does it (the title checks and the staged title,
// then titles, ledger rows, stock and average cost reads, cost and stock of each
// product in one transaction), against the same statements prepared once and run by
// bare code in the same kinds of transaction, in alternating rounds. Each run adds its
// entries to the shop's ledger, dated after the shop's calendar.
//
//   bench_entradanf --pasta DIR [--repeticoes N] [--linhas N]
#include "bench/Bancada.h"
#include "bench/CalendarioLoja.h"
#include "bench/PisoNativo.h"
#include "core/Transacao.h"
#include "products/EntradaNF.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addOption({QStringLiteral("linhas"), QStringLiteral("linhas da nota"), QStringLiteral("n"), QStringLiteral("30")});
    const Opcoes o = leOpcoes(app, p, 10);
    const int linhas = std::max(1, p.value(QStringLiteral("linhas")).toInt());
    int status = 0;
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        QStringList codigos;
        {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT FIRST ? CODIGO FROM PRODUTOS ORDER BY ID"));
            q.addBindValue(linhas);
            q.exec();
            while (q.next())
                codigos << q.value(0).toString();
        }
        if (codigos.size() < linhas) {
            saida() << "falhou: a loja tem " << codigos.size() << " produtos, a nota precisa de " << linhas << Qt::endl;
            return 1;
        }
        const QDate dia = CalendarioLoja::depois();
        const QString carimbo = QString::number(QDateTime::currentSecsSinceEpoch() % 10000000);
        PisoNativo piso(db);
        const int sPagarq = piso.prepara(QStringLiteral("SELECT FIRST 1 ID FROM PAGARQ WHERE DUPLICATA = ?"));
        const int sTpagar = piso.prepara(QStringLiteral("SELECT FIRST 1 ID FROM TPAGAR WHERE TITULO = ?"));
        const int sPoeTitulo = piso.prepara(QStringLiteral("INSERT INTO TPAGAR (TITULO, VENCIMENTO, VALOR) VALUES (?, ?, ?)"));
        const int sFornecedor = piso.prepara(QStringLiteral("SELECT FIRST 1 NOME FROM FORNECEDOR WHERE CODIGO = ?"));
        const int sTitulos = piso.prepara(QStringLiteral("SELECT ID, TITULO, VENCIMENTO, VALOR FROM TPAGAR ORDER BY ID"));
        const int sPagar = piso.prepara(QStringLiteral("INSERT INTO PAGARQ (DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, "
                                                       "VALOR) VALUES (?, ?, ?, ?, ?, ?)"));
        const int sPagfic = piso.prepara(QStringLiteral("INSERT INTO PAGFIC (DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, DC) "
                                                        "VALUES (?, ?, ?, ?, ?, 'D')"));
        const int sSaldo = piso.prepara(QStringLiteral("SELECT COALESCE(SUM(QTD), 0), COUNT(*) FROM ESTSALDO WHERE CODIGO = ?"));
        const int sFicha = piso.prepara(QStringLiteral("INSERT INTO ESTFIC (CODIGO, DATA, HISTORICO, ENTRADA, SAIDA, NFISCAL, "
                                                       "VALOR, VENDEDOR, CLIENTE, CAIXA, TERMINAL) "
                                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const int sMedio = piso.prepara(QStringLiteral("SELECT FIRST 1 MEDIO FROM PRODUTOS WHERE CODIGO = ?"));
        const int sProduto = piso.prepara(QStringLiteral("UPDATE PRODUTOS SET MEDIO = ?, CUSTO = ?, "
                                                         "ESTGERAL = COALESCE(ESTGERAL, 0) + ? WHERE CODIGO = ?"));
        const int sLimpa = piso.prepara(QStringLiteral("DELETE FROM TPAGAR"));
        for (int s : {sPagarq, sTpagar, sPoeTitulo, sFornecedor, sTitulos, sPagar, sPagfic, sSaldo, sFicha, sMedio, sProduto,
                      sLimpa})
            if (s < 0) {
                saida() << "falhou: preparar o piso: " << piso.erro() << Qt::endl;
                return 1;
            }
        const QDate vencimento(2025, 7, 10);
        const QVariant nulo(QMetaType(QMetaType::Int)), semValor(QMetaType(QMetaType::Double));
        int falhas = 0;
        double entrada = 0, pura = 0;
        alterna(o.repeticoes, [&](int i) {
            // One title per invoice, numbered so that a kept shop never holds it already.
            PreparaTitulo(db, QStringLiteral("B%1-%2").arg(carimbo).arg(i), QStringLiteral("10/07/25"),
                          QStringLiteral("100"));
            NotaEntrada n;
            n.numero = QString::number(9000 + i);
            n.data = dia;
            n.obs = QStringLiteral("BANCADA");
            n.fornecedor = 1;
            for (int l = 0; l < linhas; ++l)
                n.linhas << LinhaEntrada{codigos.at(l), QString(), 2, 7.5 + l, 0};
            if (!ProcessaEntrada(db, n).isEmpty())
                ++falhas;
        }, [&](int i) {
            // The title checks and the staged title, each in a transaction of its own as
            // the program's; then the invoice in one.
            const QString titulo = QStringLiteral("P%1-%2").arg(carimbo).arg(i);
            bool ok = true;
            for (int s : {sPagarq, sTpagar}) {
                ok = ok && piso.comeca(false) && piso.executa(s, {titulo}) >= 0;
                ok = piso.termina() && ok;
            }
            ok = ok && piso.comeca(false) && piso.executa(sPoeTitulo, {titulo, vencimento, 100.0}) >= 0;
            ok = piso.termina() && ok;
            ok = ok && piso.comeca(false) && piso.executa(sFornecedor, {1}) >= 0 && piso.executa(sTitulos) >= 0
                 && piso.executa(sPagar, {titulo, 1, QStringLiteral("FORNECEDOR"), dia, vencimento, 100.0}) >= 0
                 && piso.executa(sPagfic, {titulo, 1, dia, vencimento, 100.0}) >= 0;
            const QString historico = QStringLiteral("NF:%1 OBS:PISO").arg(9000 + i);
            for (int l = 0; ok && l < linhas; ++l)
                ok = piso.executa(sSaldo, {codigos.at(l)}) >= 0
                     && piso.executa(sFicha, {codigos.at(l), dia, historico, 2.0, semValor, nulo, semValor, nulo, nulo,
                                              nulo, nulo}) >= 0
                     && piso.executa(sMedio, {codigos.at(l)}) >= 0
                     && piso.executa(sProduto, {7.5 + l, 7.5 + l, 2.0, codigos.at(l)}) >= 0;
            ok = ok && piso.executa(sLimpa) >= 0;
            if (!piso.termina(ok) || !ok)
                ++falhas;
        }, entrada, pura);
        relata(QStringLiteral("entrada de nota de %1 linhas").arg(linhas), entrada, pura);
        if (falhas) {
            saida() << "falhou: " << falhas << " entradas nao foram gravadas" << Qt::endl;
            status = 1;
        }
        return status;
    });
}
