#include "sales/UnitListSangQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

#include <QHash>

bool LeSangrias(const QSqlDatabase &db, const QSqlDatabase &local, int primeiro, int ultimo, FonteLinhas &linhas,
                QString *erro)
{
    linhas.defineCampos({QStringLiteral("CAIXA"), QStringLiteral("DATA"), QStringLiteral("TERMINAL"),
                         QStringLiteral("HISTORICO"), QStringLiteral("SANGRIA"), QStringLiteral("REFORCO")});
    QHash<int, QDate> datas;
    Leitura d(local, QStringLiteral("SELECT CAIXA, DATA FROM CONTDATA WHERE CAIXA BETWEEN ? AND ? ORDER BY CAIXA, ID"));
    d.addBindValue(primeiro);
    d.addBindValue(ultimo);
    if (d.exec())
        while (d.next())
            if (!datas.contains(d.value(0).toInt()))
                datas.insert(d.value(0).toInt(), d.value(1).toDate());
    Leitura q(db, QStringLiteral("SELECT CAIXA, TERMINAL, DC, HISTORICO, VALOR FROM SANGRIA WHERE CAIXA BETWEEN ? AND ? "
                                 "ORDER BY ID"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    const QVariant nulo(QMetaType(QMetaType::Double));
    while (q.next()) {
        const bool sangria = q.value(2).toString() == QLatin1String("1");
        const QDate dia = datas.value(q.value(0).toInt());
        linhas.adiciona({q.value(0), dia.isValid() ? QVariant(dia) : QVariant(), q.value(1), q.value(3),
                         sangria ? QVariant(q.value(4).toDouble()) : nulo,
                         sangria ? nulo : QVariant(q.value(4).toDouble())});
    }
    return true;
}

TFormListSangQui::TFormListSangQui(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo)
    : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Listagem de Sangrias e Reforço de Caixa");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    const double xCaixa = 0, xData = 60, xTerm = 130, xHist = 200, xSang = 560;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 160);
    QFont negrito = QuickRep1.fonte;
    negrito.setBold(true);
    negrito.setPointSize(11);
    cab->rotulo(0, 0, QStringLiteral("Listagem de Sangrias e Reforço de Caixa"))->fonte = negrito;
    DadosSistema *hoje = cab->dadosSistema(fim - 100, 0, DadosSistema::Data);
    hoje->terminaEm(fim);
    CabecalhoEmpresa::Posicoes p;
    p.y = 24;
    p.xValor = 80;
    p.xRotuloEstado = 340;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(cab, p);
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(0, 96, QStringLiteral("Caixas de numeros ") + primeiro + QStringLiteral(" a ") + ultimo);
    cab->linhaHorizontal(0, 124, fim);
    cab->rotulo(xCaixa, 130, QStringLiteral("CAIXA"));
    cab->rotulo(xData, 130, QStringLiteral("DATA"));
    cab->rotulo(xTerm, 130, QStringLiteral("TERMINAL"));
    cab->rotulo(xHist, 130, QStringLiteral("HISTORICO"));
    cab->rotulo(xSang - 80, 130, QStringLiteral("SANGRIA"))->terminaEm(xSang);
    cab->rotulo(fim - 80, 130, QStringLiteral("REFORÇO"))->terminaEm(fim);
    cab->linhaHorizontal(0, 150, fim);

    const auto dinheiro = [](const QVariant &v) {
        return v.isNull() ? QString() : FormataValor(QStringLiteral("0.00"), v.toDouble());
    };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xCaixa, 0, QStringLiteral("CAIXA"));
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xTerm, 0, QStringLiteral("TERMINAL"));
    det->textoDados(xHist, 0, QStringLiteral("HISTORICO"));
    TextoDados *s = det->textoDados(xSang - 80, 0, QStringLiteral("SANGRIA"));
    s->terminaEm(xSang);
    s->formata = dinheiro;
    TextoDados *r = det->textoDados(fim - 80, 0, QStringLiteral("REFORCO"));
    r->terminaEm(fim);
    r->formata = dinheiro;

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    Soma *ts = sum->soma(xSang - 80, 6, QStringLiteral("SANGRIA"));
    ts->terminaEm(xSang);
    ts->mascara = QStringLiteral("0.00");
    Soma *tr = sum->soma(fim - 80, 6, QStringLiteral("REFORCO"));
    tr->terminaEm(fim);
    tr->mascara = QStringLiteral("0.00");
}
