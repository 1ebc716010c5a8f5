#include "finance/UnitMalDirQui.h"

#include "core/Leitura.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

QString LayoutMalaDireta::Arquivo()
{
    return Pastas::ArquivoDados(QStringLiteral("etiqueta3.INI"));
}

LayoutMalaDireta LayoutMalaDireta::Le()
{
    const Configuracao c(Arquivo());
    LayoutMalaDireta l;
    l.altura = c.inteiro(0, 95);
    l.topo = c.inteiro(1, 7);
    l.distancia = c.inteiro(2, 232);
    return l;
}

namespace {
const QStringList CamposEtiqueta{QStringLiteral("nome"), QStringLiteral("endereco"), QStringLiteral("cidade"),
                                 QStringLiteral("Estado"), QStringLiteral("CEP"), QStringLiteral("Bairro")};
}

bool LeEtiquetas(const QSqlDatabase &db, FiltroEtiqueta filtro, int valor, FonteLinhas &linhas, QString *erro)
{
    QStringList campos;
    for (const QString &prefixo : {QString(), QStringLiteral("1"), QStringLiteral("2")})
        for (const QString &c : CamposEtiqueta)
            campos << prefixo + c;
    linhas.defineCampos(campos);
    QString sql = QStringLiteral("SELECT NOME, ENDERECO, CIDADE, ESTADO, CEP, BAIRRO FROM CLIENTES "
                                 "WHERE TRIM(COALESCE(NOME, '')) <> ''");
    if (filtro == FiltroEtiqueta::Aniversario)
        sql += QStringLiteral(" AND EXTRACT(MONTH FROM NASC) = ?");
    else if (filtro == FiltroEtiqueta::Cliente && valor != 0)
        sql += QStringLiteral(" AND CODIGO = ?");
    sql += QStringLiteral(" ORDER BY NOME, ID");
    Leitura q(db, sql);
    if (filtro == FiltroEtiqueta::Aniversario || (filtro == FiltroEtiqueta::Cliente && valor != 0))
        q.addBindValue(valor);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    QVariantList linha;
    while (q.next()) {
        for (int i = 0; i < 6; ++i)
            linha << q.value(i);
        if (linha.size() == campos.size()) {
            linhas.adiciona(linha);
            linha.clear();
        }
    }
    if (!linha.isEmpty())
        linhas.adiciona(linha);
    return true;
}

TFormMalDirQui::TFormMalDirQui(const FonteLinhas &linhas) : m_linhas(linhas)
{
    const LayoutMalaDireta layout = LayoutMalaDireta::Le();
    QuickRep1.titulo = QStringLiteral("Etiquetas");
    QuickRep1.definePapelMm(254, 279.4);
    QuickRep1.defineMargensMm(7, 7, 10, 10);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 7);
    QuickRep1.dados = &m_linhas;
    QuickRep1.imprimeSeVazio = false;
    Banda *b = QuickRep1.adicionaBanda(TipoBanda::Detalhe, layout.altura);
    const double xs[3] = {16, double(layout.distancia), 2.0 * layout.distancia};
    const QString prefixos[3] = {QString(), QStringLiteral("1"), QStringLiteral("2")};
    for (int i = 0; i < 3; ++i) {
        const QString p = prefixos[i];
        b->textoDados(xs[i], 8, p + QStringLiteral("nome"));
        b->textoDados(xs[i], 24, p + QStringLiteral("endereco"));
        Rotulo *lugar = b->rotulo(xs[i], 40);
        b->textoDados(xs[i], 56, p + QStringLiteral("CEP"));
        auto anterior = b->BeforePrint;
        b->BeforePrint = [this, lugar, p, anterior](Banda &banda, bool &imprime) {
            if (anterior)
                anterior(banda, imprime);
            const QString nome = m_linhas.valor(p + QStringLiteral("nome")).toString();
            lugar->texto = nome.isEmpty() ? QString()
                                          : m_linhas.valor(p + QStringLiteral("Bairro")).toString() + QLatin1Char(' ')
                                                + m_linhas.valor(p + QStringLiteral("cidade")).toString()
                                                + QStringLiteral("  ")
                                                + m_linhas.valor(p + QStringLiteral("Estado")).toString();
        };
    }
}
