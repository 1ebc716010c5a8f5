/*
 * Builds the supplier list as a page report over the shared suppliers dataset. The constructor
 * first makes sure the company and supplier datasets are open, then sets up the report. It adds a
 * page header with a title, the company block and the date, then a column-caption band and a
 * detail band, both laid out from one table of columns. Both builder methods take the printable
 * width from the constructor, so every horizontal rule spans the page.
 */
#include "products/UnitForQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/UnitTabela.h"
#include "platform/Mensagens.h"

TFormForQui::TFormForQui() : m_empresa(&Tabela->TabEmpresa), m_fornecedores(Tabela->TabForne)
{
    // A dataset that is already active is left as it is. One that fails to open only shows its
    // error, and construction goes on, so the report is still built over a closed dataset.
    for (TDataSet *d : {&Tabela->TabEmpresa, &Tabela->TabForne})
        if (!d->Active() && !d->Open())
            Mensagens::Erro(d->LastError());

    QuickRep1.titulo = QStringLiteral("Listagem Fornecedor");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.dados = &m_fornecedores;
    QuickRep1.imprimeSeVazio = true;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaRtf | Relatorio::ExportaPlanilha;
    const double direita = QuickRep1.larguraUtil();
    montaCabecalho(direita);
    montaDetalhe(direita);
}

void TFormForQui::montaCabecalho(double direita)
{
    // The report font is switched to bold 14 only around the title and restored before the company
    // block, so the labels that follow keep the normal font.
    const QFont normal = QuickRep1.fonte;
    Banda *cabecalho = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 104);
    QFont grande = normal;
    grande.setPointSize(14);
    grande.setBold(true);
    QuickRep1.fonte = grande;
    cabecalho->rotulo(0, 0, QStringLiteral("Controle de Estoque - Listegem de Fornecedores"));
    QuickRep1.fonte = normal;
    CabecalhoEmpresa::Posicoes p;
    p.y = 30;
    p.xValor = 90;
    p.xRotuloEstado = 420;
    p.xEstado = 480;
    CabecalhoEmpresa empresa(cabecalho, p);
    empresa.Preenche(TextosEmpresa::DaTabela(Tabela->TabEmpresa));
    cabecalho->rotulo(480, 30, QStringLiteral("DATA"));
    cabecalho->dadosSistema(530, 30, DadosSistema::DataHora);
    cabecalho->linhaHorizontal(0, 100, direita);
}

// Three lines per supplier, the captions above in the same places.
void TFormForQui::montaDetalhe(double direita)
{
    struct Coluna { double x; double y; const char *rotulo; const char *campo; };
    static const Coluna colunas[] = {
        {80, 0, "NOME DO FORNECEDOR", "NOME"}, {400, 0, "ENDEREÇO", "ENDERECO"},
        {80, 16, "CIDADE", "CIDADE"},          {300, 16, "ESTADO", "ESTADO"},
        {360, 16, "CEP", "CEP"},               {450, 16, "CNPJ", "CNPJ"},
        {600, 16, "I.ESTADUAL", "ESTADUAL"},   {80, 32, "TELEFONE", "FONE"},
        {300, 32, "FAX", "FAX"},
    };
    Banda *titulos = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 54);
    Banda *detalhe = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 52);
    titulos->rotulo(0, 0, QStringLiteral("CODIGO"))->terminaEm(60);
    detalhe->textoDados(0, 0, QStringLiteral("CODIGO"))->terminaEm(60);
    // Each entry puts its caption in the captions band and its field in the detail band at the
    // same x and y, so each value sits under its caption. Captions are read as UTF-8 because
    // ENDEREÇO is not plain ASCII.
    for (const Coluna &c : colunas) {
        titulos->rotulo(c.x, c.y, QString::fromUtf8(c.rotulo));
        detalhe->textoDados(c.x, c.y, QLatin1String(c.campo));
    }
    titulos->linhaHorizontal(0, 50, direita);
    // The dotted rule at 49 sits inside the 52-high detail band and separates one supplier from
    // the next.
    detalhe->linhaHorizontal(0, 49, direita)->estilo = Qt::DotLine;
}
