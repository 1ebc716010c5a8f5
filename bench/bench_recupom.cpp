// Times the re-print list (TFormReCupom) on a generated shop: opening it lists the latest
// 50 sales, and "Listar todas" lists every sale from the oldest; both read only the rows
// shown. The floor is the bare statement of the latest 50, read to the end by minimal code.
//
//   bench_recupom --pasta DIR [--repeticoes N]
#include "bench/Bancada.h"
#include "sales/UnitReCupom.h"

#include <QApplication>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>

using namespace Bancada;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p, 20);
    int status = 0;
    return naLoja(o, [&](TLogon &logon) {
        const QSqlDatabase db = logon.Conecta;
        int vazias = 0;
        const double abre = mede(o.repeticoes, [&](int) {
            TFormReCupom f;
            f.show();
            if (f.DBGrid1->model()->rowCount() == 0)
                ++vazias;
        });
        TFormReCupom f;
        f.show();
        const double todas = mede(o.repeticoes, [&](int i) {
            (i % 2 ? f.Ultimas : f.Todas)->setChecked(true);
            if (i % 2 == 0 && f.DBGrid1->model()->rowCount() == 0)
                ++vazias;
        });
        const double pura = mede(o.repeticoes, [&](int) {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            q.exec(QStringLiteral("SELECT FIRST 50 * FROM FATURA ORDER BY ID DESC"));
            while (q.next()) {}
        });
        relata(QStringLiteral("lista de reimpressao, 50 ultimas (alvo 100 ms)"), abre, pura);
        relata(QStringLiteral("lista de reimpressao, trocar entre todas e 50 ultimas (alvo 100 ms)"), todas, pura);
        if (vazias) {
            saida() << "falhou: " << vazias << " listas vazias" << Qt::endl;
            status = 1;
        }
        return status;
    });
}
