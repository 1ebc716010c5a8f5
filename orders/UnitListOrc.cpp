/*
 * Prints every stored quote as one row on A4. The constructor lays out the page header and the
 * detail band over m_linhas and keeps the label that shows the company name. Carrega must run
 * before Preview: it refills the rows from ListaOrcamentos and reads the company name into that
 * label.
 */
#include "orders/UnitListOrc.h"

#include "core/Leitura.h"
#include "orders/Orcamentos.h"

#include <QWidget>

TFormListOrc::TFormListOrc(QWidget *pai) : m_pai(pai)
{
    QuickRep1.titulo = QStringLiteral("Relatório de Orçamentos");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.defineMargensMm(10, 10, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    m_linhas.defineCampos({QStringLiteral("DATA"), QStringLiteral("ID"), QStringLiteral("CLIENTE"),
                           QStringLiteral("VENDEDOR"), QStringLiteral("PAGA")});
    const auto mm = Relatorio::mm;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, mm(17.7));
    cab->rotulo(0, mm(1), QStringLiteral("EMPRESA"));
    // Kept so Carrega can set the company name after the layout is built.
    m_empresa = cab->rotulo(mm(16), mm(1));
    cab->rotulo(mm(66), mm(5), QStringLiteral("Relatório de Orçamentos"))->fonte = QFont(QStringLiteral("Arial"), 13);
    const double y = mm(13);
    cab->rotulo(mm(2), y, QStringLiteral("Data"));
    cab->rotulo(mm(21), y, QStringLiteral("Orca. Ped"));
    cab->rotulo(mm(36), y, QStringLiteral("Cliente"));
    cab->rotulo(mm(106), y, QStringLiteral("Vendedor"));
    cab->rotulo(mm(135), y, QStringLiteral("Forma Paga"));

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, mm(4.8));
    det->textoDados(mm(2), 0, QStringLiteral("DATA"));
    det->textoDados(mm(25), 0, QStringLiteral("ID"));
    det->textoDados(mm(36), 0, QStringLiteral("CLIENTE"));
    det->textoDados(mm(106), 0, QStringLiteral("VENDEDOR"));
    det->textoDados(mm(135), 0, QStringLiteral("PAGA"));
}

QString TFormListOrc::Carrega(QSqlDatabase db)
{
    m_linhas.limpa();
    QString erro;
    const QList<CabecalhoOrcamento> lista = ListaOrcamentos(db, false, &erro);
    // On a failed read, the rows stay cleared and the company name is not read.
    if (!erro.isEmpty())
        return erro;
    for (const CabecalhoOrcamento &c : lista)
        m_linhas.adiciona({c.data.isValid() ? QVariant(c.data) : QVariant(), c.id,
                           c.cliente.isEmpty() ? QStringLiteral("Consumidor") : c.cliente,
                           c.codCliente.isNull() && c.vendedor == 0 ? QVariant() : QVariant(c.vendedor), c.paga});
    Leitura q(db, QStringLiteral("SELECT FIRST 1 EMPRESA FROM EMPRESA"));
    // A failure with no message from Leitura still returns a non-empty reason, so the caller can
    // tell it from success.
    if (!q.exec())
        return q.erro().isEmpty() ? QStringLiteral("Erro no banco de dados") : q.erro();
    if (q.next())
        m_empresa->texto = q.value(0).toString();
    return QString();
}
