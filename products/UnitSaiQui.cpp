/*
 * LeSaidas names the five fields of the exits rows and leaves the reading to LeMovimentos with its
 * flag false. TFormSaiQui keeps its own copy of the rows and builds a report over it: the company
 * header with the period, a column heading and one detail line per row.
 */
#include "products/UnitSaiQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/UnitEntQui.h"
#include "products/RelatoriosEstoque.h"


bool LeSaidas(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, int nota, const QString &codigo,
              FonteLinhas &linhas, QString *erro)
{
    // The fields are defined before LeMovimentos fills the rows; the field named Entrada carries
    // the exit quantity here.
    linhas.defineCampos({QStringLiteral("Codigo"), QStringLiteral("Data"), QStringLiteral("Historico"),
                         QStringLiteral("Entrada"), QStringLiteral("Nome")});
    return LeMovimentos(db, false, inicio, fim, nota, codigo, linhas, erro);
}

TFormSaiQui::TFormSaiQui(const FonteLinhas &linhas, const QString &periodo) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Controle de Estoque - Relatorio de Saidas");
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // The report reads the member copy, so the data lives as long as this object.
    QuickRep1.dados = &m_linhas;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    // fim is the usable width; the exits column is laid out backwards from it.
    const double fim = QuickRep1.larguraUtil();
    const double xData = 100, xNome = 170, xHist = 380;

    Banda *cab = CabecalhoEstoque(QuickRep1, QuickRep1.titulo,
                                  Logon ? TextosEmpresa::DoBanco(Logon->Conecta) : TextosEmpresa{}, 118);
    cab->rotulo(0, LinhaLivre, QStringLiteral("PERIODO DE"));
    cab->rotulo(80, LinhaLivre, periodo);
    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(xData, 2, QStringLiteral("DATA"));
    col->rotulo(xNome, 2, QStringLiteral("PRODUTO"));
    col->rotulo(xHist, 2, QStringLiteral("Historico"));
    // The "Saidas" heading takes the last 50 units, ending at fim.
    col->rotulo(fim - 50, 2, QStringLiteral("Saidas"))->terminaEm(fim);
    col->linhaHorizontal(0, 18, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 13);
    // The code is cut at 90, before the date starts at 100.
    det->textoDados(0, 0, QStringLiteral("Codigo"))->terminaEm(90);
    det->textoDados(xData, 0, QStringLiteral("Data"));
    det->textoDados(xNome, 0, QStringLiteral("Nome"));
    det->textoDados(xHist, 0, QStringLiteral("Historico"));
    TextoDados *sai = det->textoDados(fim - 60, 0, QStringLiteral("Entrada"));
    sai->terminaEm(fim);
    // A zero exit prints blank instead of 0.0; an exit of 1234.56 prints as 1,234.6.
    sai->formata = [](const QVariant &v) {
        return v.toDouble() == 0 ? QString() : FormataValor(QStringLiteral("##,##0.0"), v.toDouble());
    };
}
