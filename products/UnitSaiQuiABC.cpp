/*
 * LeMaisVendidos totals each code's exits in the period from ESTFIC with one grouped statement. It
 * ranks the codes by quantity in memory, keeps fifty and fetches their names with a second
 * statement, both under one Instantaneo, then fills rela in rank order. TFormSaiQuiABC keeps a
 * copy of the rows and lays out the report. The quantity, average and total texts are set just
 * before each detail line prints, and the summary sums Total.
 */
#include "products/UnitSaiQuiABC.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include <algorithm>

bool LeMaisVendidos(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, bool soComValor, FonteLinhas &rela,
                    QString *erro)
{
    rela.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Quan"), QStringLiteral("Total"),
                       QStringLiteral("Data"), QStringLiteral("Index"), QStringLiteral("Nome")});
    Instantaneo instante(db);   // every statement of the report sees one moment
    // Exits of zero are left out, and a NULL price counts as 0 in the total: 3 at 10 plus 2 with
    // no price sum to quantity 5 and total 30. With soComValor, the VALOR <> 0 test also drops
    // NULL prices, since a comparison with NULL is not true.
    Leitura q(db, QStringLiteral("SELECT CODIGO, SUM(SAIDA), SUM(SAIDA * COALESCE(VALOR, 0)), MIN(DATA) FROM ESTFIC "
                                 "WHERE DATA BETWEEN ? AND ? AND SAIDA <> 0")
                      + (soComValor ? QStringLiteral(" AND VALOR <> 0") : QString())
                      + QStringLiteral(" GROUP BY CODIGO"));
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    struct Linha { QString codigo; double quan, total; QDate data; QString nome; };
    QVector<Linha> linhas;
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDate(), {}});
    // The largest quantity comes first and ties go by code text, so "10" ranks before "9".
    std::sort(linhas.begin(), linhas.end(), [](const Linha &a, const Linha &b) {
        return a.quan != b.quan ? a.quan > b.quan : a.codigo < b.codigo;
    });
    // The cut to 50 comes after sorting, so it keeps the top 50.
    if (linhas.size() > 50)
        linhas.resize(50);
    // With no codes kept, the name statement is not run at all.
    if (!linhas.isEmpty()) {
        // The names of the kept codes, in one statement.
        QStringList marcas;
        // One placeholder per kept code, matching the binds below one for one.
        for (int i = 0; i < linhas.size(); ++i)
            marcas << QStringLiteral("?");
        // Rows come by descending ID and insert replaces earlier entries, so when several products
        // share a code the name of the lowest ID wins.
        Leitura n(db, QStringLiteral("SELECT CODIGO, NOME FROM PRODUTOS WHERE CODIGO IN (") + marcas.join(QLatin1Char(','))
                          + QStringLiteral(") ORDER BY ID DESC"));
        for (const Linha &l : linhas)
            n.addBindValue(l.codigo);
        // The bar follows the fifty rows of the report as their names come.
        InicioDaLeitura(int(linhas.size()));
        QHash<QString, QString> nomes;
        const bool ok = n.cadaLinha([&](const LinhaLida &l) {
            LinhaDaLeitura();
            nomes.insert(l.texto(0), l.texto(1));
        });
        if (!ok) {
            if (erro)
                *erro = n.erro();
            return false;
        }
        for (Linha &l : linhas)
            l.nome = nomes.value(l.codigo);
    }
    for (const Linha &l : linhas)
        rela.adiciona({l.codigo, l.quan, l.total, l.data, -l.quan, l.nome});
    return true;
}

TFormSaiQuiABC::TFormSaiQuiABC(const FonteLinhas &rela, const QString &periodo) : m_rela(rela)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Relatorio 50 mais vendidos");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_rela;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double fim = QuickRep1.larguraUtil();
    const double xData = 110, xNome = 180, xSai = 480, xMedio = 580;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("PERIODO DE"));
    cab->rotulo(80, LinhaLivre, periodo);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xData, 2, QStringLiteral("DATA"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xSai - 50, 2, QStringLiteral("Saidas"))->terminaEm(xSai);
    col->rotulo(xMedio - 70, 2, QStringLiteral("Valor/medio"))->terminaEm(xMedio);
    col->rotulo(fim - 50, 2, QStringLiteral("Total"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("Codigo"));
    det->textoDados(xData, 0, QStringLiteral("Data"));
    det->textoDados(xNome, 0, QStringLiteral("Nome"));
    Rotulo *sai = det->rotulo(xSai - 60, 0), *medio = det->rotulo(xMedio - 60, 0), *tot = det->rotulo(fim - 60, 0);
    sai->terminaEm(xSai);
    medio->terminaEm(xMedio);
    tot->terminaEm(fim);
    // This runs before each detail line and reads the current row of m_rela; the label pointers
    // are captured by value.
    det->BeforePrint = [=, this](Banda &, bool &) {
        const double quan = m_rela.valor(QStringLiteral("Quan")).toDouble();
        const double total = m_rela.valor(QStringLiteral("Total")).toDouble();
        sai->texto = FormataValor(QStringLiteral("##,##0.0"), quan);
        // The average is total / quan: quan 4 and total 50 give 12.50; a quan of 0 shows 0.00
        // instead of dividing.
        medio->texto = FormataValor(QStringLiteral("##,##0.00"), quan != 0 ? total / quan : 0);
        tot->texto = FormataValor(QStringLiteral("##,##0.00"), total);
    };

    // The summary draws a rule over the average and total columns and sums the Total field of
    // every row.
    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(xMedio, 2, fim - xMedio);
    Soma *tg = sum->soma(fim - 80, 6, QStringLiteral("Total"));
    tg->terminaEm(fim);
    tg->mascara = QStringLiteral("##,##0.00");
}
