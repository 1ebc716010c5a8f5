/*
 * Builds the kit list report. The constructor copies every kit read from the database into an
 * in-memory row source. It then lays out a Letter page with a bold title, the company block read
 * from the database, column captions and one detail line per kit.
 */
#include "products/UnitImpKits.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "platform/Formato.h"
#include "products/Kits.h"

TFormImpKits::TFormImpKits() : Kits({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("VALOT")})
{
    // The leading :: calls the free function Kits, which the member of the same name would
    // otherwise hide.
    for (const Kit &k : ::Kits(Logon->Conecta))
        Kits.adiciona({k.codigo, k.nome, k.valot});
    QuickRep1.titulo = QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.dados = &Kits;
    QuickRep1.exportacoes = Relatorio::ExportaTexto | Relatorio::ExportaPlanilha | Relatorio::ExportaRtf;
    const double direita = QuickRep1.larguraUtil();
    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 120);
    QFont grande = QuickRep1.fonte;
    const QFont normal = grande;
    grande.setBold(true);
    grande.setPointSize(12);
    QuickRep1.fonte = grande;
    cab->rotulo(0, 0, QStringLiteral("RELATÓRIO DE KITS - LISTAGEM GERAL DOS KITS"));
    QuickRep1.fonte = normal;
    // The state follows the city without its caption; only the technical sheet names it.
    CabecalhoEmpresa::Posicoes p;
    p.y = 26;
    CabecalhoEmpresa empresa(cab, p);
    empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(0, 100, QStringLiteral("CODIGO"));
    cab->rotulo(120, 100, QStringLiteral("DESCRIÇÃO"));
    cab->rotulo(500, 100, QStringLiteral("VALOR"))->terminaEm(560);
    cab->linhaHorizontal(0, 116, direita);
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    det->textoDados(0, 0, QStringLiteral("CODIGO"));
    det->textoDados(120, 0, QStringLiteral("NOME"));
    // The value field starts 20 left of its caption, but both end at 560, so the amount lines up
    // under VALOR. It is shown with two decimals and thousands grouping.
    TextoDados *v = det->textoDados(480, 0, QStringLiteral("VALOT"));
    v->terminaEm(560);
    v->formata = [](const QVariant &x) { return FormataValor(QStringLiteral("#,##0.00"), x.toDouble()); };
}
