#include "sales/UnitListAberQui.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Formato.h"

bool LeAberturas(const QSqlDatabase &local, int primeiro, int ultimo, FonteLinhas &linhas, QString *erro)
{
    linhas.defineCampos({QStringLiteral("DATA"), QStringLiteral("CAIXA"), QStringLiteral("ABERTURA")});
    Leitura q(local, QStringLiteral("SELECT DATA, CAIXA, ABERTURA FROM CONTDATA WHERE CAIXA BETWEEN ? AND ? "
                                    "ORDER BY CAIXA, ID"));
    q.addBindValue(primeiro);
    q.addBindValue(ultimo);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    while (q.next())
        linhas.adiciona({q.value(0), q.value(1), q.value(2)});
    return true;
}

TFormListAberQui::TFormListAberQui(const FonteLinhas &linhas, const QString &primeiro, const QString &ultimo)
    : m_linhas(linhas)
{
    QuickRep1.titulo = QStringLiteral("Listagem de Valores Abertura do Caixa");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    const double xData = 0, xCaixa = 100, xValor = 300;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 160);
    QFont negrito = QuickRep1.fonte;
    negrito.setBold(true);
    negrito.setPointSize(11);
    cab->rotulo(0, 0, QStringLiteral("Listagem de Valores Abertura do Caixa"))->fonte = negrito;
    cab->dadosSistema(fim - 100, 0, DadosSistema::Data)->terminaEm(fim);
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
    cab->rotulo(xData, 130, QStringLiteral("DATA"));
    cab->rotulo(xCaixa, 130, QStringLiteral("CAIXA"));
    cab->rotulo(xValor - 80, 130, QStringLiteral("VALOR"))->terminaEm(xValor);
    cab->linhaHorizontal(0, 150, fim);

    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(xData, 0, QStringLiteral("DATA"));
    det->textoDados(xCaixa, 0, QStringLiteral("CAIXA"));
    TextoDados *v = det->textoDados(xValor - 80, 0, QStringLiteral("ABERTURA"));
    v->terminaEm(xValor);
    v->formata = [](const QVariant &x) {
        bool ok = false;
        const double d = x.toDouble(&ok);
        return ok ? FormataValor(QStringLiteral("0.00"), d) : QStringLiteral("0,00");
    };

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    Soma *t = sum->soma(xValor - 80, 6, QStringLiteral("ABERTURA"));
    t->terminaEm(xValor);
    t->mascara = QStringLiteral("0.00");
}
