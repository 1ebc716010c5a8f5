/*
 * Reads an employee's voucher movements and lays out the report that prints them. LeFichaVales
 * splits the rows into an opening balance and the period's lines; the TFormValeFicQui constructor
 * copies those lines and builds header, column-title, detail and summary bands over them. Both
 * sums add debit minus credit of each line, and both formatters add the opening balance, so the
 * last running balance and the total agree.
 */
#include "finance/UnitValeFicQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

bool LeFichaVales(const QSqlDatabase &db, int codigo, const QDate &inicio, const QDate &fim, FonteLinhas &linhas,
                  double &saldoInicial, QString *erro)
{
    // These field names must match the ones the detail band and the movement lambda read: "Data",
    // "hist", "debito", "credito".
    linhas.defineCampos({QStringLiteral("Data"), QStringLiteral("hist"), QStringLiteral("debito"),
                         QStringLiteral("credito")});
    // Reset first so a failed query leaves zero rather than whatever the caller passed in.
    saldoInicial = 0;
    // ORDER BY ID keeps the recording order, not the date order, so the running balance follows
    // the order entries were made.
    Leitura q(db, QStringLiteral("SELECT DATA, HISTORICO, DEBITO, CREDITO FROM VALES WHERE CODIGO = ? ORDER BY ID"));
    q.addBindValue(codigo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next()) {
        const QDate dia = q.value(0).toDate();
        const double debito = q.value(2).toDouble(), credito = q.value(3).toDouble();
        // Undated rows and rows before inicio only feed the opening balance; for example a row of
        // the month before inicio with debito 100 and credito 30 adds 70 to saldoInicial.
        if (!dia.isValid() || dia < inicio) {
            saldoInicial += debito - credito;
            continue;
        }
        // Rows after fim are skipped entirely and count in no balance.
        if (fim.isValid() && dia > fim)
            continue;
        linhas.adiciona({dia, q.value(1), debito, credito});
    }
    return true;
}

// The lines are copied into m_linhas so the report's data pointer refers to storage owned by this
// object for as long as it lives.
TFormValeFicQui::TFormValeFicQui(const FonteLinhas &linhas, const QString &funcionario, double saldoInicial)
    : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Ficha de Controle de Funcionário");
    QuickRep1.definePapel(Relatorio::Carta);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 9);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    // Debit, credit and balance columns each span 80 units ending at their x, so titles and values
    // line up on the right edge.
    const double xData = 0, xHist = 80, xDeb = 480, xCred = 580;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 92);
    const QFont pequena(QStringLiteral("Arial"), 8), media(QStringLiteral("Arial"), 10);
    QFont titulo(QStringLiteral("Arial"), 13);
    titulo.setBold(true);
    cab->rotulo(0, 0, QStringLiteral("EMPRESA"))->fonte = pequena;
    cab->rotulo(70, 0, Logon ? TextosEmpresa::DoBanco(Logon->Conecta).empresa : QString())->fonte = pequena;
    cab->rotulo(0, 20, QStringLiteral("Ficha de Controle de Funcionário"))->fonte = titulo;
    cab->rotulo(fim - 200, 20, QStringLiteral("DATA"))->fonte = pequena;
    cab->dadosSistema(fim - 160, 20, DadosSistema::DataHora)->fonte = pequena;
    cab->rotulo(0, 56, QStringLiteral("Funcionario"))->fonte = media;
    cab->rotulo(90, 56, funcionario)->fonte = media;
    cab->linhaHorizontal(0, 86, fim);

    Banda *col = QuickRep1.adicionaBanda(TipoBanda::CabecalhoColunas, 22);
    col->rotulo(xData, 2, QStringLiteral("Data"));
    col->rotulo(xHist, 2, QStringLiteral("Historico"));
    col->rotulo(xDeb - 80, 2, QStringLiteral("Débito"))->terminaEm(xDeb);
    col->rotulo(xCred - 80, 2, QStringLiteral("Crédito"))->terminaEm(xCred);
    col->rotulo(fim - 80, 2, QStringLiteral("Saldo"))->terminaEm(fim);
    col->linhaHorizontal(0, 20, fim);

    const auto valor = [](const QVariant &v) { return FormataValor(QStringLiteral("##0.00"), v.toDouble()).trimmed(); };
    // A line's movement is its debit minus its credit; the detail and summary sums both accumulate
    // it.
    const auto movimento = [](const FonteDados &l) {
        return l.valor(QStringLiteral("debito")).toDouble() - l.valor(QStringLiteral("credito")).toDouble();
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xData, 0, QStringLiteral("Data"));
    det->textoDados(xHist, 0, QStringLiteral("hist"));
    TextoDados *d = det->textoDados(xDeb - 80, 0, QStringLiteral("debito"));
    d->terminaEm(xDeb);
    d->formata = valor;
    TextoDados *c = det->textoDados(xCred - 80, 0, QStringLiteral("credito"));
    c->terminaEm(xCred);
    c->formata = valor;
    // The running balance: the opening balance and the movements so far, every run afresh.
    Soma *saldo = det->soma(fim - 80, 0, movimento);
    saldo->terminaEm(fim);
    // The running sum holds only the movements so far; with saldoInicial 70 and lines of movement
    // 100 and -30 the column shows 170, then 140.
    saldo->formata = [saldoInicial](double v) {
        return FormataValor(QStringLiteral("##0.00"), saldoInicial + v).trimmed();
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(xHist, 6, QStringLiteral("Total"));
    Soma *total = sum->soma(fim - 80, 6, movimento);
    total->terminaEm(fim);
    // The total is the same sum over all lines, so with the figures above it prints 140.
    total->formata = [saldoInicial](double v) { return FormataValor(QStringLiteral("#0.00"), saldoInicial + v); };
}
