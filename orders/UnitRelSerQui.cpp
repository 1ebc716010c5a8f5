/*
 * Builds the service-orders report that the preview shows. The constructor first copies the given
 * rows into TabRela, then sets paper, margins, font and export formats, and then adds the page
 * header, column header, detail and summary bands in that order, with QuickRep1 reading its rows
 * from TabRela. Each order prints on two detail lines. BeforePrint hooks fill in the texts that
 * are computed as rows print: the per-row total in the detail band, and the commission from the
 * summed services in the summary.
 */
#include "orders/UnitRelSerQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"

namespace {

// Columns: order, customer, date, status, technician.
constexpr double xCod = 50, xCli = 70, xData = 300, xStatus = 320, xTec = 520;

} // namespace

TFormRelSerQui::TFormRelSerQui(const QList<LinhaRelatorioServico> &linhas, const QString &status, const QString &taxa)
{
    // The rows are loaded before any band is built. The detail and summary bands look up TabRela's
    // fields by name.
    carregaLinhas(linhas);
    QuickRep1.titulo = QStringLiteral("Relatório de Seviços");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.defineMargensMm(10, 10, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.exportacoes = Relatorio::ExportaRtf | Relatorio::ExportaPlanilha | Relatorio::ExportaTexto;
    QuickRep1.dados = &TabRela;
    montaCabecalho();
    montaColunas();
    montaDetalhe(status);
    montaSumario(taxa);
}

void TFormRelSerQui::carregaLinhas(const QList<LinhaRelatorioServico> &linhas)
{
    // These field names are the keys that textoDados, soma and valor use below. Renaming one here
    // means changing the matching strings in the bands too.
    TabRela.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Cliente"), QStringLiteral("Data"),
                          QStringLiteral("Tecnico"), QStringLiteral("NomeTecnico"), QStringLiteral("Servicos"),
                          QStringLiteral("Pecas")});
    // An invalid date or a negative technician is stored as an empty QVariant, so that cell prints
    // blank instead of a default date or -1.
    for (const LinhaRelatorioServico &l : linhas)
        TabRela.adiciona({double(l.codigo), l.cliente, l.data.isValid() ? QVariant(l.data) : QVariant(),
                          l.tecnico >= 0 ? QVariant(l.tecnico) : QVariant(), l.nomeTecnico, l.servicos, l.pecas});
}

void TFormRelSerQui::montaCabecalho()
{
    const double fim = QuickRep1.larguraUtil();
    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 130);
    QFont titulo(QStringLiteral("Arial"), 14);
    titulo.setBold(true);
    cab->rotulo(0, 0, QStringLiteral("Relatório de Seviços"))->fonte = titulo;
    CabecalhoEmpresa::DaListagem(cab, 28);
    cab->rotulo(0, 96, QStringLiteral("DATA"));
    // The system date and time is printed beside the "DATA" label.
    cab->dadosSistema(80, 96, DadosSistema::DataHora);
    cab->linhaHorizontal(0, 114, fim);
}

void TFormRelSerQui::montaColunas()
{
    const double fim = QuickRep1.larguraUtil();
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 40);
    col->rotulo(0, 2, QStringLiteral("Ord  serviço"));
    col->rotulo(xCli, 2, QStringLiteral("Cliente"));
    // "Concluido" at x 240 heads the Data field. "Total" at xStatus + 100 (420) heads the per-row
    // total label on the second detail line.
    col->rotulo(240, 2, QStringLiteral("Concluido"));
    col->rotulo(xStatus, 2, QStringLiteral("Status"));
    col->rotulo(xTec, 2, QStringLiteral("Técnico"));
    col->rotulo(xCli, 18, QStringLiteral("Valor Serviços"));
    col->rotulo(240, 18, QStringLiteral("Valor Peças"));
    col->rotulo(xStatus + 100, 18, QStringLiteral("Total"));
    col->linhaHorizontal(0, 36, fim);
}

// Each order on two lines: its data, then its services, parts and their total.
void TFormRelSerQui::montaDetalhe(const QString &status)
{
    // Formats a value with two decimals in a width of 12 and trims the padding, so 5 prints as
    // "5.00" wherever its field starts.
    const auto dinheiro = [](double v) { return FormataNumeroDireita(QStringLiteral("#0.00"), 12, v).trimmed(); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 34);
    det->textoDados(0, 0, QStringLiteral("Codigo"))->terminaEm(xCod);
    det->textoDados(xCli, 0, QStringLiteral("Cliente"));
    det->textoDados(240, 0, QStringLiteral("Data"))->terminaEm(xData);
    // The status is a fixed label, so every row shows the one status text passed in, not a value
    // from the row.
    det->rotulo(xStatus, 0, status);
    det->textoDados(xTec, 0, QStringLiteral("NomeTecnico"));
    det->rotulo(xCli, 16, QStringLiteral("Serviços ->"));
    TextoDados *s = det->textoDados(xCli + 60, 16, QStringLiteral("Servicos"));
    s->terminaEm(xCli + 150);
    s->formata = [dinheiro](const QVariant &v) { return dinheiro(v.toDouble()); };
    det->rotulo(240, 16, QStringLiteral("Peças ->"));
    TextoDados *pc = det->textoDados(290, 16, QStringLiteral("Pecas"));
    pc->terminaEm(370);
    pc->formata = [dinheiro](const QVariant &v) { return dinheiro(v.toDouble()); };
    det->rotulo(xStatus + 100, 16, QStringLiteral("Total ->"));
    Rotulo *total = det->rotulo(xStatus + 150, 16);
    total->terminaEm(xStatus + 240);
    // Runs before each row prints and reads TabRela's current row. For example, Servicos 120.5 and
    // Pecas 30 give "150.50".
    det->BeforePrint = [this, total, dinheiro](Banda &, bool &) {
        total->texto = dinheiro(TabRela.valor(QStringLiteral("Servicos")).toDouble()
                                + TabRela.valor(QStringLiteral("Pecas")).toDouble());
    };
}

// The totals and the commission line.
void TFormRelSerQui::montaSumario(const QString &taxa)
{
    const double fim = QuickRep1.larguraUtil();
    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 70);
    sum->linhaHorizontal(0, 2, fim);
    // The summary sums keep the padded width of 12, unlike the trimmed detail values.
    const auto soma = [sum](double x, double y, const QString &campo) {
        Soma *s = sum->soma(x, y, campo);
        s->formata = [](double v) { return FormataNumeroDireita(QStringLiteral("#0.00"), 12, v); };
        return s;
    };
    sum->rotulo(0, 8, QStringLiteral("Total do Servicos"));
    Soma *totalServicos = soma(120, 8, QStringLiteral("Servicos"));
    sum->rotulo(240, 8, QStringLiteral("Total Peças"));
    soma(320, 8, QStringLiteral("Pecas"));
    sum->rotulo(440, 8, QStringLiteral("Total Geral"));
    // The grand total sums a per-row function of both columns instead of a single field.
    Soma *geral = sum->soma(520, 8, [](const FonteDados &d) {
        return d.valor(QStringLiteral("Servicos")).toDouble() + d.valor(QStringLiteral("Pecas")).toDouble();
    });
    geral->formata = [](double v) { return FormataNumeroDireita(QStringLiteral("#0.00"), 12, v); };
    Rotulo *comissao = sum->rotulo(0, 30);
    // The commission is set when the summary prints, from the finished services sum, with the rate
    // text captured by value.
    sum->BeforePrint = [comissao, totalServicos, taxa](Banda &, bool &) {
        comissao->texto = LinhaComissao(taxa, totalServicos->valor());
    };
}
