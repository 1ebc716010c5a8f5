// Times the cash-session picker (TFormVerCaixa) on a generated shop: opening it lists
// the sessions of the station's terminal, newest day first. The floor is the same
// statement, prepared once, read to the end by minimal code in a read-only
// transaction. Each run takes the next terminal.
//
//   bench_sessao --pasta DIR [--repeticoes N]
#include <QPushButton>

#include "bench/Bancada.h"
#include "core/Leitura.h"
#include "core/Sessao.h"
#include "core/UnitTabela.h"
#include "sales/UnitVerCaixa.h"

#include <QApplication>
#include <QListWidget>
#include <QSqlQuery>

using namespace Bancada;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 10);
    int status = 0;
    return naLoja(o, [&](TLogon &logon) {
        TTabela tabela(&logon);
        const QSqlDatabase db = logon.Conecta;
        QList<int> terminais;
        {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT DISTINCT TERMINAL FROM ESTFIC WHERE TERMINAL > 0 ORDER BY 1"));
            while (q.next())
                terminais << q.value(0).toInt();
        }
        if (terminais.isEmpty()) {
            saida() << "falhou: nenhuma venda com terminal" << Qt::endl;
            status = 1;
        } else {
            int vazias = 0;
            const double abre = mede(o.repeticoes, [&](int i) {
                Sessao.NumTerminal = terminais.at(i % terminais.size());
                TFormVerCaixa f;
                if (f.findChild<QListWidget *>(QStringLiteral("ListBox1"))->count() == 0)
                    ++vazias;
            });
            const double pura = mede(o.repeticoes, [&](int i) {
                Leitura q(db, ConsultaCaixasDoTerminal(), Leitura::Preparada);
                q.addBindValue(terminais.at(i % terminais.size()));
                q.exec();
                while (q.next()) {}
            });
            relata(QStringLiteral("seletor de sessoes de caixa"), abre, pura);
            if (vazias) {
                saida() << "falhou: " << vazias << " aberturas nao listaram sessao" << Qt::endl;
                status = 1;
            }
        }
        return status;
    });
}
