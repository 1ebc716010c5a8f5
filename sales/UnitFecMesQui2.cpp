/*
 * Reads the titles of a date range into one line per issue date, with the amounts spread over
 * eight method columns, then lays those lines out as a landscape report. LeFaturamentoPeriodo
 * fills a DadosFecMes from the shared database, plus the operator names from the local one.
 * TFormFecMesQui2 copies that data, turns each line into a row of its FonteLinhas source, and
 * binds header, detail and summary bands to the field names "Caixa", "Data", "Operador",
 * "f1".."f8" and "Total". The band fields must match the names given to defineCampos.
 */
#include "sales/UnitFecMesQui2.h"

#include "core/CabecalhoEmpresa.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"

#include <algorithm>

// Only the first two characters of the trimmed number count: "03..." gives 2, "12..." gives 7,
// "00..." gives -1 and "AB..." gives 7.
int ColunaDoTitulo(const QString &duplicata)
{
    int prefixo = 0;
    if (!LeInteiro(duplicata.trimmed().left(2), prefixo))
        return 7;
    if (prefixo <= 0)
        return -1;
    return prefixo >= 8 ? 7 : prefixo - 1;
}

// Both lists are cleared first, so a call on a reused DadosFecMes never mixes periods; only the
// titles query can make it fail.
bool LeFaturamentoPeriodo(const QSqlDatabase &db, const QSqlDatabase &local, const QDate &inicio, const QDate &fim,
                          DadosFecMes &d, QString *erro)
{
    d.linhas.clear();
    d.operadores.clear();
    Instantaneo momento(db);   // the titles and the methods naming their columns of one moment
    Leitura q(db, QStringLiteral("SELECT DUPLICATA, EMISSAO, VALOR, CAIXA FROM RECARQ "
                                 "WHERE EMISSAO BETWEEN ? AND ? ORDER BY EMISSAO, ID"));
    q.addBindValue(inicio);
    q.addBindValue(fim);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    // Maps each date to its index in d.linhas, so titles of one day add into a single line
    // whatever order they arrive in.
    QHash<QDate, int> dias;
    while (q.next()) {
        const int coluna = ColunaDoTitulo(q.value(0).toString());
        // Titles with prefix 00 or lower are skipped and create no line.
        if (coluna < 0)
            continue;
        const QDate dia = q.value(1).toDate();
        auto it = dias.find(dia);
        if (it == dias.end()) {
            it = dias.insert(dia, int(d.linhas.size()));
            LinhaFecMes l;
            l.data = dia;
            d.linhas.append(l);
        }
        LinhaFecMes &l = d.linhas[*it];
        // Overwritten by each title of the day, so the line keeps the session of its last title in
        // EMISSAO, ID order.
        l.caixa = q.value(3).toInt();
        l.f[coluna] += q.value(2).toDouble();
    }
    // A stable sort keeps the date order from the query among lines of the same session.
    std::stable_sort(d.linhas.begin(), d.linhas.end(),
                     [](const LinhaFecMes &a, const LinhaFecMes &b) { return a.caixa < b.caixa; });

    // Default heads "01".."07" remain for any code that FORMAPAGA lacks or when its query fails.
    for (int i = 0; i < 7; ++i)
        d.cabecalhos[i] = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    d.cabecalhos[7] = QStringLiteral("Outros");
    // CD is limited to 1..7, so CD - 1 always indexes one of the first seven heads.
    Leitura f(db, QStringLiteral("SELECT CD, NOME FROM FORMAPAGA WHERE CD BETWEEN 1 AND 7 ORDER BY CD DESC, ID DESC"));
    if (f.exec()) {
        // The first method of a code names its column.
        while (f.next())
            d.cabecalhos[f.value(0).toInt() - 1] =
                QStringLiteral("%1").arg(f.value(0).toInt(), 2, 10, QLatin1Char('0')) + f.value(1).toString().left(10);
    }
    Leitura o(local, QStringLiteral("SELECT CAIXA, OPERADOR FROM CONTDATA ORDER BY ID"));
    // Errors leave the column empty.
    if (o.exec()) {
        // Rows come in ID order and a session already present is not replaced, so the first
        // operator recorded for a session wins.
        while (o.next())
            if (!d.operadores.contains(o.value(0).toInt()))
                d.operadores.insert(o.value(0).toInt(), o.value(1).toString());
    }
    return true;
}

TFormFecMesQui2::TFormFecMesQui2(const DadosFecMes &dados) : m_d(dados)
{
    QStringList campos{QStringLiteral("Caixa"), QStringLiteral("Data"), QStringLiteral("Operador")};
    for (int i = 1; i <= 8; ++i)
        campos << QStringLiteral("f%1").arg(i);
    campos << QStringLiteral("Total");
    m_linhas.defineCampos(campos);
    for (const LinhaFecMes &l : m_d.linhas) {
        // A session with no operator in the local database gets an empty name.
        QVariantList v{l.caixa, l.data, m_d.operadores.value(l.caixa)};
        double total = 0;
        // The total is the sum of all eight columns, "Outros" included.
        for (double x : l.f) {
            v << x;
            total += x;
        }
        v << total;
        m_linhas.adiciona(v);
    }

    QuickRep1.titulo = QStringLiteral("RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA");
    QuickRep1.definePapelMm(279.4, 215.9);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &m_linhas;
    const double fim = QuickRep1.larguraUtil();
    // Nine money columns (eight methods and the total) share the width right of x 260; with a
    // usable width of 980, largura is 80 and column 0 ends at 340.
    const double xPrimeira = 260, largura = (fim - xPrimeira) / 9;
    auto direitaDe = [&](int coluna) { return xPrimeira + largura * (coluna + 1); };

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 140);
    QFont negrito = QuickRep1.fonte;
    negrito.setBold(true);
    negrito.setPointSize(11);
    cab->rotulo(0, 0, QStringLiteral("RELATÓRIO DE VENDAS - POR PERIODO DE CAIXA"))->fonte = negrito;
    CabecalhoEmpresa::Posicoes p;
    p.y = 24;
    p.xValor = 80;
    p.xEstado = 400;
    CabecalhoEmpresa empresa(cab, p);
    if (Logon)
        empresa.Preenche(TextosEmpresa::DoBanco(Logon->Conecta));
    cab->rotulo(0, 92, QStringLiteral("Periodo de:") + m_d.inicio + QStringLiteral(" a ") + m_d.fim);
    cab->linhaHorizontal(0, 110, fim);
    cab->rotulo(0, 116, QStringLiteral("CAIXA"));
    cab->rotulo(50, 116, QStringLiteral("DATA"));
    cab->rotulo(120, 116, QStringLiteral("Operador"));
    // Heads and values are right-aligned to the same edge direitaDe(i), so each head sits over its
    // column.
    for (int i = 0; i < 8; ++i)
        cab->rotulo(direitaDe(i) - largura, 116, m_d.cabecalhos[i])->terminaEm(direitaDe(i));
    cab->rotulo(direitaDe(8) - largura, 116, QStringLiteral("Total da Venda"))->terminaEm(direitaDe(8));
    cab->linhaHorizontal(0, 134, fim);

    const auto dinheiro = [](const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    det->textoDados(0, 0, QStringLiteral("Caixa"));
    det->textoDados(50, 0, QStringLiteral("Data"));
    det->textoDados(120, 0, QStringLiteral("Operador"));
    for (int i = 0; i <= 8; ++i) {
        TextoDados *t = det->textoDados(direitaDe(i) - largura, 0,
                                        i < 8 ? QStringLiteral("f%1").arg(i + 1) : QStringLiteral("Total"));
        t->terminaEm(direitaDe(i));
        t->formata = dinheiro;
    }

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 24);
    sum->linhaHorizontal(0, 1, fim);
    sum->rotulo(120, 6, QStringLiteral("Total"));
    for (int i = 0; i <= 8; ++i) {
        Soma *s = sum->soma(direitaDe(i) - largura, 6, i < 8 ? QStringLiteral("f%1").arg(i + 1) : QStringLiteral("Total"));
        s->terminaEm(direitaDe(i));
        // The summary sums the same fields as the detail band but pads each total to ten
        // characters.
        s->formata = [](double v) { return FormataNumeroDireita(QStringLiteral("0.00"), 10, v); };
    }
}
