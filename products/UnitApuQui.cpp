/*
 * Builds the period result report. LeApuracao reads each ledger exit of the period in one
 * snapshot, prices it from kit costs or the product catalogue, and fills the row source ordered by
 * Classe. TFormApuQui lays out a header, a group per Classe, a detail line, and totals per group
 * and overall. The detail line and both sets of totals compute cost, revenue and result from the
 * same lambdas over the current row.
 */
#include "products/UnitApuQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/CustoKit.h"
#include "products/RelatoriosEstoque.h"

#include <algorithm>

bool LeApuracao(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, FonteLinhas &rela, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    rela.defineCampos({QStringLiteral("Data"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                       QStringLiteral("Quant"), QStringLiteral("Custo"), QStringLiteral("Venda"),
                       QStringLiteral("Classe")});
    // Read by the period's dates and put in code order here (an ORDER BY on the code
    // would walk the ledger's code index from end to end).
    Leitura q(db, QStringLiteral("SELECT CODIGO, DATA, HISTORICO, SAIDA, VALOR, NFISCAL, ID FROM ESTFIC "
                                 "WHERE DATA BETWEEN ? AND ? AND SAIDA > 0"));
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    QString e;
    // Kit costs and the catalogue are both read before any row is built, and a failure in either
    // returns its text.
    const QHash<QString, double> kits = CustosKits(db, &e);
    Catalogo catalogo;
    if (!e.isEmpty() || !LeCatalogo(db, catalogo, &e)) {
        if (erro)
            *erro = e;
        return false;
    }
    // The rows are copied out so they can be sorted by code and then by ID, which keeps the exits
    // of one code in ID order.
    struct Saida { QString codigo; int id; QVariant data; QString historico; double saida, valor; int nota; };
    QVector<Saida> saidas;
    while (q.next())
        saidas.append({q.value(0).toString(), q.value(6).toInt(), q.value(1), q.value(2).toString(),
                       q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toInt()});
    std::sort(saidas.begin(), saidas.end(), [](const Saida &a, const Saida &b) {
        return a.codigo != b.codigo ? a.codigo < b.codigo : a.id < b.id;
    });
    QVector<QVariantList> linhas;
    for (const Saida &r : std::as_const(saidas)) {
        const QString codigo = r.codigo;
        const double saida = r.saida, venda = saida * r.valor;
        const QString historico = r.historico.left(25);
        const QString limpo = codigo.trimmed();
        // A code starting with '/' is a kit: its cost is looked up without the slash ("/K1" looks
        // up "K1"), 0 if absent, and it is listed under group "0" even with document number 0.
        if (limpo.startsWith(QLatin1Char('/'))) {
            linhas.append({r.data, codigo, historico, saida, kits.value(limpo.mid(1), 0), venda, QStringLiteral("0")});
            continue;
        }
        // Exits other than kits with NFISCAL 0 are left out of the report.
        if (r.nota == 0)
            continue;
        // A catalogue product supplies its own name, unit cost and class; an unknown code keeps
        // the history text at cost 0 under group "0".
        if (const ProdutoRelatorio *p = catalogo.busca(codigo))
            linhas.append({r.data, codigo, p->nome.left(25), saida, p->custo, venda, QString::number(p->classe)});
        else
            linhas.append({r.data, codigo, historico, saida, 0.0, venda, QStringLiteral("0")});
    }
    // The sort is stable, so the code order survives within each group, and Classe compares as
    // text, so "10" comes before "2".
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const QVariantList &a, const QVariantList &b) { return a[6].toString() < b[6].toString(); });
    for (const QVariantList &l : linhas)
        rela.adiciona(l);
    return true;
}

TFormApuQui::TFormApuQui(const FonteLinhas &rela, const QString &periodo) : m_rela(rela)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Apuração de Resultado");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_rela;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf
                            | Relatorio::ExportaPdf;
    const double fim = QuickRep1.larguraUtil();
    const double xCod = 60, xNome = 140, xQuant = 420, xCusto = 500, xVenda = 580;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->dadosSistema(0, LinhaLivre, DadosSistema::Data);
    cab->rotulo(120, LinhaLivre, periodo);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("Data"));
    col->rotulo(xCod, 2, QStringLiteral("CODIGO  PRODUTO"));
    col->rotulo(xQuant - 70, 2, QStringLiteral("Quant Vendas"))->terminaEm(xQuant);
    col->rotulo(xCusto - 50, 2, QStringLiteral("Custo"))->terminaEm(xCusto);
    col->rotulo(xVenda - 50, 2, QStringLiteral("Venda"))->terminaEm(xVenda);
    col->rotulo(fim - 50, 2, QStringLiteral("Apurado"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *grupo = QuickRep1.adicionaBanda(TipoBanda::CabecalhoGrupo, 16);
    // The group breaks on Classe, so rows must arrive ordered by it, as LeApuracao leaves them.
    grupo->quebraPor(QStringLiteral("Classe"));
    grupo->rotulo(0, 2, QStringLiteral("CENTRO DE CUSTO : "));
    grupo->textoDados(110, 2, QStringLiteral("Classe"));

    // Cost is quantity times unit cost (3 × 2.50 = 7.50), while revenue is taken as stored,
    // already quantity times the row's unit value.
    const auto custo = [](const FonteDados &l) {
        return l.valor(QStringLiteral("Quant")).toDouble() * l.valor(QStringLiteral("Custo")).toDouble();
    };
    const auto venda = [](const FonteDados &l) { return l.valor(QStringLiteral("Venda")).toDouble(); };
    // The result is the difference of the two figures as printed.
    const auto apurado = [custo, venda](const FonteDados &l) { return Arredonda(venda(l), 2) - Arredonda(custo(l), 2); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    det->textoDados(0, 0, QStringLiteral("Data"));
    det->textoDados(xCod, 0, QStringLiteral("Codigo"));
    det->textoDados(xNome, 0, QStringLiteral("Nome"));
    Rotulo *quant = det->rotulo(xQuant - 60, 0), *cus = det->rotulo(xCusto - 60, 0), *ven = det->rotulo(xVenda - 60, 0),
           *apu = det->rotulo(fim - 60, 0);
    quant->terminaEm(xQuant);
    cus->terminaEm(xCusto);
    ven->terminaEm(xVenda);
    apu->terminaEm(fim);
    // BeforePrint runs for each detail row and reads the current row through m_rela, printing
    // money with two decimals and Quant with one.
    det->BeforePrint = [=, this](Banda &, bool &) {
        cus->texto = FormataValor(QStringLiteral("####0.00"), custo(m_rela));
        ven->texto = FormataValor(QStringLiteral("####0.00"), venda(m_rela));
        apu->texto = FormataValor(QStringLiteral("####0.00"), apurado(m_rela));
        quant->texto = FormataValor(QStringLiteral("####0.0"), m_rela.valor(QStringLiteral("Quant")).toDouble());
    };

    // Used for both the group footer and the summary, so the two sets of totals share positions
    // and masks; Quant sums the field and the others sum the lambdas row by row.
    const auto totais = [&](Banda *b) {
        Soma *sq = b->soma(xQuant - 70, 6, QStringLiteral("Quant"));
        sq->terminaEm(xQuant);
        sq->mascara = QStringLiteral("##,##0.0");
        Soma *sc = b->soma(xCusto - 70, 6, custo);
        sc->terminaEm(xCusto);
        sc->mascara = QStringLiteral("##,##0.00");
        Soma *sv = b->soma(xVenda - 70, 6, venda);
        sv->terminaEm(xVenda);
        sv->mascara = QStringLiteral("##,##0.00");
        Soma *sa = b->soma(fim - 70, 6, apurado);
        sa->terminaEm(fim);
        sa->mascara = QStringLiteral("##,##0.00");
    };
    Banda *rod = grupo->adicionaRodape(22);
    // The rule runs from the Quant total's left edge, xQuant - 70, to fim, hence a width of fim -
    // xQuant + 70.
    rod->linhaHorizontal(xQuant - 70, 2, fim - xQuant + 70);
    totais(rod);
    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(xQuant - 70, 2, fim - xQuant + 70);
    totais(sum);
}
