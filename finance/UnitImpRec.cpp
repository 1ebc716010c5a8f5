/*
 * Lays out the one-band A4 receipt from a ReciboVale. It shows the value in large type and the
 * company name from the database when someone is logged on. Below those come the description, the
 * company's city and state with the date as typed, and the employee's name.
 */
#include "finance/UnitImpRec.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Login.h"
#include "core/Sessao.h"
#include "platform/Formato.h"

TFormImpRec::TFormImpRec(const ReciboVale &r)
{
    QuickRep1.titulo = QStringLiteral("R E C I B O");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 10);
    // Positions and the band height are given in millimetres and converted through Relatorio::mm.
    const auto mm = &Relatorio::mm;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Titulo, mm(102.4));
    const QFont grande(QStringLiteral("Arial"), 15);
    b->rotulo(mm(76.2), mm(6.3), QStringLiteral("R E C I B O"))->fonte = grande;
    b->rotulo(mm(139.7), mm(14.8), QStringLiteral("R$ ") + FormataValor(QStringLiteral("0.00"), r.valor))->fonte = grande;
    b->rotulo(mm(10.6), mm(33.9), QStringLiteral("Recebemos da"));
    // With no login the company name is left blank.
    b->rotulo(mm(36.0), mm(33.9), Logon ? TextosEmpresa::DoBanco(Logon->Conecta).empresa : QString());
    b->rotulo(mm(10.6), mm(42.3), QStringLiteral("Referente a"));
    b->rotulo(mm(31.8), mm(42.3), r.historico);
    b->rotulo(mm(50.8), mm(57.1), Sessao.CidadeEmpresa + QLatin1Char('-') + Sessao.EstadoEmpresa + QLatin1Char(' ') + r.data);
    b->rotulo(mm(50.8), mm(74.1), r.funcionario);
}
