#include "products/UnitForQui.h"

#include "core/UnitTabela.h"
#include "platform/Mensagens.h"

TFormForQui::TFormForQui(QWidget *parent) : Formulario(parent), m_fornecedores(Tabela->TabForne)
{
    setObjectName(QStringLiteral("FormForQui"));
    setWindowTitle(QStringLiteral("Listagem Fornecedor"));
    for (TDataSet *d : {&Tabela->TabEmpresa, &Tabela->TabForne})
        if (!d->Active() && !d->Open())
            Mensagens::Erro(d->LastError(), QString(), this);

    QuickRep1.titulo = QStringLiteral("Listagem Fornecedor");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.dados = &m_fornecedores;
    QuickRep1.imprimeSeVazio = true;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaRtf | Relatorio::ExportaPlanilha;

    const double direita = QuickRep1.larguraUtil();
    QFont normal = QuickRep1.fonte;

    Banda *cabecalho = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 104);
    QFont grande = normal;
    grande.setPointSize(14);
    grande.setBold(true);
    QuickRep1.fonte = grande;
    cabecalho->rotulo(0, 0, QStringLiteral("Controle de Estoque - Listegem de Fornecedores"));
    QuickRep1.fonte = normal;
    const auto linha = [&](double y, const QString &rotulo) {
        cabecalho->rotulo(0, y, rotulo);
        return cabecalho->rotulo(90, y);
    };
    QREmpresa = linha(30, QStringLiteral("EMPRESA"));
    QREndereco = linha(46, QStringLiteral("ENDEREÇO"));
    QRCidade = linha(62, QStringLiteral("CIDADE"));
    cabecalho->rotulo(420, 62, QStringLiteral("ESTADO"));
    QREstado = cabecalho->rotulo(480, 62);
    QRCnpj = linha(78, QStringLiteral("CNPJ"));
    cabecalho->rotulo(480, 30, QStringLiteral("DATA"));
    cabecalho->dadosSistema(530, 30, DadosSistema::DataHora);
    cabecalho->linhaHorizontal(0, 100, direita);
    // Each page header shows the first company row.
    cabecalho->BeforePrint = [this](Banda &, bool &) {
        TDataSet &e = Tabela->TabEmpresa;
        e.First();
        QREmpresa->texto = e.FieldByName(QStringLiteral("EMPRESA")).AsString();
        QREndereco->texto = e.FieldByName(QStringLiteral("ENDERECO")).AsString();
        QRCidade->texto = e.FieldByName(QStringLiteral("CIDADE")).AsString();
        QREstado->texto = e.FieldByName(QStringLiteral("ESTADO")).AsString();
        QRCnpj->texto = e.FieldByName(QStringLiteral("CNPJ")).AsString();
    };

    // Three lines per supplier, the captions above in the same places.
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
    for (const Coluna &c : colunas) {
        titulos->rotulo(c.x, c.y, QString::fromUtf8(c.rotulo));
        detalhe->textoDados(c.x, c.y, QLatin1String(c.campo));
    }
    titulos->linhaHorizontal(0, 50, direita);
    detalhe->linhaHorizontal(0, 49, direita)->estilo = Qt::DotLine;
}

TFormForQui::~TFormForQui()
{
    if (!Tabela)
        return;
    Tabela->TabEmpresa.Close();
    Tabela->TabForne.SetIndexFieldNames(QStringLiteral("CODIGO"));
    Tabela->TabForne.Close();
}
