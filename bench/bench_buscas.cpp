// Times the two lookups the counter uses most on a generated shop, each against the
// bare statement it runs: the product lookup by name (TFormLcPro, as each typed word
// reloads its list) and the customer search by name, address and phone (TFormBusca).
//
//   bench_buscas --pasta DIR [--repeticoes N]
#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QSqlQuery>

#include "bench/Bancada.h"
#include "core/Formularios.h"
#include "core/UnitBusca.h"
#include "products/UnitLcProd.h"
#include "core/UnitTabela.h"

using namespace Bancada;

// The same statement read to the end by minimal code.
static void consultaPura(const QSqlDatabase &db, const QString &sql, const QString &texto)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.addBindValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    q.exec();
    while (q.next()) {}
}

// Typing each word in turn: consecutive words differ, so each one reloads the list.
static double digita(QLineEdit *campo, const QStringList &palavras, int n)
{
    campo->setText(QStringLiteral("#"));
    return mede(n, [&](int i) { campo->setText(palavras.at(i % palavras.size())); });
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser p;
    const Opcoes o = leOpcoes(app, p);
    int status = 0;
    {
        TLogon logon;
        if (!abreLoja(logon, o.pasta))
            return 1;
        TTabela tabela(&logon);
        const QSqlDatabase db = logon.Conecta;

        const QStringList produtos = {QStringLiteral("ARROZ"), QStringLiteral("CAFE"), QStringLiteral("DETERGENTE"),
                                      QStringLiteral("LEITE"), QStringLiteral("SABAO EM PO")};
        const QString sqlProdutos = QStringLiteral(
            "SELECT FIRST 100 CODIGO, NOME, NUMERO, VALOR, VALOR1, VALOR2, LOCACAO, REFERENCIA, MARCA, COR "
            "FROM PRODUTOS WHERE NOME LIKE ? ORDER BY NOME");
        {
            TFormLcPro f;
            const double busca = digita(f.Edit1, produtos, o.repeticoes);
            const double pura = mede(o.repeticoes, [&](int i) { consultaPura(db, sqlProdutos, produtos.at(i % produtos.size())); });
            relata(QStringLiteral("busca de produto pelo nome"), busca, pura);
            // A word no product holds walks the whole name index: the worst case.
            const QStringList nada = {QStringLiteral("XYZW"), QStringLiteral("WZYX")};
            const double vazia = digita(f.Edit1, nada, std::max(3, o.repeticoes / 4));
            const double vaziaPura = mede(std::max(3, o.repeticoes / 4), [&](int i) { consultaPura(db, sqlProdutos, nada.at(i % 2)); });
            relata(QStringLiteral("busca de produto sem resultado"), vazia, vaziaPura);
        }

        struct Busca { const char *nome; int botao; const char *coluna; QStringList palavras; };
        const Busca buscas[] = {
            {"busca de cliente pelo nome", 0, "NOME", {"SILVA", "MARIA", "SOUZA LIMA", "PEDRO", "ROCHA"}},
            {"busca de cliente pelo endereco", 1, "ENDERECO", {"FLORES", "BRASIL", "SAO JOSE", "CENTRAL", "PAZ"}},
            {"busca de cliente pelo telefone", 2, "FONE", {"9912", "3456", "9871", "1234", "5555"}},
        };
        for (const Busca &b : buscas) {
            TFormBusca f;
            f.ItensBusca->button(b.botao)->setChecked(true);
            const double busca = digita(f.Edit1, b.palavras, o.repeticoes);
            const QString sql = QStringLiteral("SELECT FIRST 21 CODIGO, NOME, ENDERECO, CNPJ, FONE FROM CLIENTES WHERE %1 "
                                               "LIKE ? ORDER BY %1").arg(QLatin1String(b.coluna));
            const double pura = mede(o.repeticoes, [&](int i) { consultaPura(db, sql, b.palavras.at(i % b.palavras.size())); });
            relata(QLatin1String(b.nome), busca, pura);
        }
        logon.FechaBancos();
    }
    return status;
}
