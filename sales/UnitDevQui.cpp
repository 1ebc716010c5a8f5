/*
 * Builds a Letter page report of returned goods over the rows the caller supplies through linhas.
 * Each page gets a header with the company block, the centred title and the period, then a row of
 * column titles. One detail band prints per row. Code, name and date are bound to row fields
 * directly, while quantity and history are labels refilled for each row just before it prints.
 */
#include "sales/UnitDevQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

TFormDevQui::TFormDevQui(FonteDados *linhas, const TextosEmpresa &empresa, const QString &inicio, const QString &fim)
{
    QuickRep1.titulo = QStringLiteral("Relatório de Mercadorios devolvidas");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.dados = linhas;
    // The report prints even when linhas has no rows, showing only its headers.
    QuickRep1.imprimeSeVazio = true;
    const double direita = QuickRep1.larguraUtil();

    Banda *cabecalho = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 130);
    CabecalhoEmpresa::Posicoes p;
    p.xRotuloEstado = 420;
    CabecalhoEmpresa(cabecalho, p).Preenche(empresa);
    const QFont normal = QuickRep1.fonte;
    QFont grande = normal;
    grande.setPointSize(12);
    grande.setBold(true);
    // The large bold font is set only around the title's creation and restored right after, so the
    // period and later labels are made with the normal font.
    QuickRep1.fonte = grande;
    cabecalho->rotulo(0, 80, QStringLiteral("Relatório de Mercadorios devolvidas"))->alinha(Qt::AlignHCenter, direita);
    QuickRep1.fonte = normal;
    cabecalho->rotulo(0, 105, QStringLiteral("PERIODO DE") + inicio + QStringLiteral(" A ") + fim);
    cabecalho->linhaHorizontal(0, 126, direita);

    struct Coluna { double x; const char *titulo; };
    // The title x positions match those of the detail fields below, so each title sits over its
    // column.
    static const Coluna colunas[] = {{0, "CODIGO"}, {100, "PRODUTO"}, {305, "DATA"}, {365, "Devolução"}, {440, "Historico"}};
    Banda *titulos = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 22);
    for (const Coluna &c : colunas)
        titulos->rotulo(c.x, 0, QString::fromUtf8(c.titulo));
    titulos->linhaHorizontal(0, 19, direita);

    Banda *detalhe = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    TextoDados *codigo = detalhe->textoDados(0, 0, QStringLiteral("CODIGO"));
    codigo->largura = 95;   // 14 digits before the name
    codigo->encolhe = true;
    TextoDados *nome = detalhe->textoDados(100, 0, QStringLiteral("NOME"));
    nome->largura = 200;   // a long name gets smaller before the date
    nome->encolhe = true;
    detalhe->textoDados(305, 0, QStringLiteral("DATA"));
    Rotulo *quantidade = detalhe->rotulo(365, 0);
    quantidade->terminaEm(430);
    // The history wraps within its column, the row growing to its lines.
    Rotulo *historico = detalhe->rotulo(440, 0);
    historico->largura = direita - 440;
    historico->quebraLinha = true;
    historico->estica = true;
    // Runs before each detail row and reads the current row of linhas. The lambda holds linhas and
    // both labels by pointer, so they must outlive printing. The history joins HISTORICO, the NF
    // number (nothing when NFISCAL is null) and VALOR. For example, HISTORICO TROCA with a null
    // NFISCAL gives "TROCA NF: / VLR: " followed by the formatted value.
    detalhe->BeforePrint = [linhas, quantidade, historico](Banda &, bool &) {
        quantidade->texto = FormataNumeroDireita(QStringLiteral("##,##0.0"), 12, linhas->valor(QStringLiteral("ENTRADA")).toDouble()).trimmed();
        const QVariant nf = linhas->valor(QStringLiteral("NFISCAL"));
        historico->texto = linhas->valor(QStringLiteral("HISTORICO")).toString() + QStringLiteral(" NF:")
                           + (nf.isNull() ? QString() : nf.toString()) + QStringLiteral(" / VLR: ")
                           + FormataNumeroDireita(QStringLiteral("R$0.00"), 12, linhas->valor(QStringLiteral("VALOR")).toDouble()).trimmed();
    };
}
