/*
 * Lists the customers born in a given month. LeAniversariantes reads CLIENTES into a FonteLinhas
 * with four named fields. TFormAnivQui lays out a page header and one detail band whose data texts
 * use the same field names. The header's captions and the detail texts share the x positions xCod,
 * xNome, xFone and xNasc, so each caption sits over its column.
 */
#include "finance/UnitAnivQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

bool LeAniversariantes(const QSqlDatabase &db, int mes, FonteLinhas &linhas, QString *erro)
{
    // These four names are the keys the detail band reads, so a name changed here must change in
    // textoDados too.
    linhas.defineCampos({QStringLiteral("Codigo"), QStringLiteral("nome"), QStringLiteral("fone"),
                         QStringLiteral("Historico")});
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, FONE, NASC FROM CLIENTES WHERE EXTRACT(MONTH FROM NASC) = ? "
                                 "ORDER BY CODIGO, ID"));
    // The month is compared with EXTRACT(MONTH FROM NASC), so only 1 to 12 can match.
    q.addBindValue(mes);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        const QDate nasc = q.value(3).toDate();
        // The fourth field is built from the day and the asked month. For example, someone born on
        // 5 March, listed for month 3, gets "Dia:05 Mes: 03".
        linhas.adiciona({q.value(0), q.value(1), q.value(2).toString(),
                         QStringLiteral("Dia:") + FormataValor(QStringLiteral("00"), nasc.day()) + QStringLiteral(" Mes: ")
                             + FormataValor(QStringLiteral("00"), mes)});
    }
    return true;
}

TFormAnivQui::TFormAnivQui(const FonteLinhas &linhas) : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Listagem Aniversariantes do mês");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    // The report reads its rows through m_linhas for every detail band.
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 140);
    QFont titulo(QStringLiteral("Arial"), 13);
    titulo.setBold(true);
    cab->rotulo(0, 0, QStringLiteral("Listagem Aniversariantes do mês"))->fonte = titulo;
    CabecalhoEmpresa::DaListagem(cab, 26);
    cab->rotulo(0, 90, QStringLiteral("DATA"));
    cab->dadosSistema(80, 90, DadosSistema::DataHora);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    const double xCod = 60, xNome = 80, xFone = 400, xNasc = 530;
    // The two rules at 112 and 136 bracket the captions at 116, inside the 140-high header.
    cab->linhaHorizontal(0, 112, fim);
    cab->rotulo(0, 116, QStringLiteral("CODIGO"))->terminaEm(xCod);
    cab->rotulo(xNome, 116, QStringLiteral("NOME DO CLIENTE"));
    cab->rotulo(xFone, 116, QStringLiteral("TELEFONE"));
    cab->rotulo(xNasc, 116, QStringLiteral("NASCIMENTO"));
    cab->linhaHorizontal(0, 136, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 18);
    // The code ends at xCod, like its caption, so the codes line up on their right edge under
    // "CODIGO".
    det->textoDados(0, 0, QStringLiteral("Codigo"))->terminaEm(xCod);
    det->textoDados(xNome, 0, QStringLiteral("nome"));
    det->textoDados(xFone, 0, QStringLiteral("fone"));
    det->textoDados(xNasc, 0, QStringLiteral("Historico"));
}
