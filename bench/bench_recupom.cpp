// Times the re-print list (TFormReCupom) on a generated shop: opening it lists the latest
// 50 sales, and "Listar todas" lists every sale from the oldest; both read only the rows
// shown. The floor is the statement of the latest 50, prepared once and read to the end
// by bare code in a read-only transaction as the list reads it, in alternating rounds
// with each side.
//
//   bench_recupom --pasta DIR [--repeticoes N] [--verifica]
#include "bench/Bancada.h"
#include "sales/UnitReCupom.h"

#include <QApplication>
#include <QRadioButton>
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
        PisoNativo piso(db);
        const int ultimas = piso.prepara(QStringLiteral("SELECT FIRST 50 * FROM FATURA ORDER BY ID DESC"));
        if (ultimas < 0) {
            saida() << "falhou: preparar o piso: " << piso.erro() << Qt::endl;
            return 1;
        }
        bool pisoFalhou = false;
        const auto pura = [&] {
            pisoFalhou = !piso.comeca(true) || piso.executa(ultimas) < 0 || pisoFalhou;
            pisoFalhou = !piso.termina() || pisoFalhou;
        };
        int vazias = 0;
        const auto medeAbre = [&] {
            double abre = 0, pisoAbre = 0;
            alterna(o.repeticoes, [&](int) {
                TFormReCupom f;
                f.show();
                if (f.DBGrid1->model()->rowCount() == 0)
                    ++vazias;
            }, [&](int) { pura(); }, abre, pisoAbre);
            return std::pair{abre, pisoAbre};
        };
        const auto [abre, pisoAbre] = medeAbre();
        TFormReCupom f;
        f.show();
        double todas = 0, pisoTodas = 0;
        alterna(o.repeticoes, [&](int i) {
            (i % 2 ? f.Ultimas : f.Todas)->setChecked(true);
            if (i % 2 == 0 && f.DBGrid1->model()->rowCount() == 0)
                ++vazias;
        }, [&](int) { pura(); }, todas, pisoTodas);
        relata(QStringLiteral("lista de reimpressao, 50 ultimas (alvo 100 ms)"), abre, pisoAbre);
        relata(QStringLiteral("lista de reimpressao, trocar entre todas e 50 ultimas (alvo 100 ms)"), todas, pisoTodas);
        confere(QStringLiteral("lista de reimpressao"), abre, pisoAbre, medeAbre);
        confereSemEscrita(QStringLiteral("lista de reimpressao"), {db}, {&piso}, pura);
        if (pisoFalhou) {
            saida() << "falhou: o piso: " << piso.erro() << Qt::endl;
            status = 1;
        }
        if (vazias) {
            saida() << "falhou: " << vazias << " listas vazias" << Qt::endl;
            status = 1;
        }
        return status;
    });
}
