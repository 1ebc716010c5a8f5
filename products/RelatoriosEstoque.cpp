#include "products/RelatoriosEstoque.h"
#include "products/Progresso.h"

#include "core/CabecalhoEmpresa.h"
#include "core/DialogoRelatorio.h"
#include "platform/Campos.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Mensagens.h"
#include "platform/Formato.h"
#include "platform/Relatorio.h"
#include "platform/Relogio.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

QDate InicioDoEstoque()
{
    return QDate(2001, 1, 1);
}

const ProdutoRelatorio *Catalogo::busca(const QString &codigo) const
{
    const auto i = porCodigo.constFind(codigo);
    return i == porCodigo.constEnd() ? nullptr : &produtos[*i];
}

bool LeCatalogo(const QSqlDatabase &db, Catalogo &c, QString *erro)
{
    c.produtos.clear();
    c.porCodigo.clear();
    // Read in storage order (no sort in the engine); of a code held twice the product of
    // the lowest ID stays.
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME, REFERENCIA, UNIDADE, COR, NUMERO, MARCA, CLASSE, "
                                 "FORNECEDOR, VALOR, VALOR1, VALOR2, CUSTO, MEDIO, MINIMO, VALIDADE, ID "
                                 "FROM PRODUTOS"));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    QVector<int> ids;
    while (q.next()) {
        ProdutoRelatorio p;
        p.codigo = q.value(0).toString();
        const int id = q.value(16).toInt();
        const auto ja = c.porCodigo.constFind(p.codigo);
        if (ja != c.porCodigo.constEnd() && ids[*ja] <= id)
            continue;
        p.nome = q.value(1).toString();
        p.referencia = q.value(2).toString();
        p.unidade = q.value(3).toString();
        p.cor = q.value(4).toString();
        p.numero = q.value(5).toString();
        p.marca = q.value(6).toString();
        p.classe = q.value(7).toInt();
        p.fornecedor = q.value(8).toInt();
        p.valor = q.value(9).toDouble();
        p.valor1 = q.value(10).toDouble();
        p.valor2 = q.value(11).toDouble();
        p.custo = q.value(12).toDouble();
        p.medio = q.value(13).toDouble();
        if (!q.value(14).isNull())
            p.minimo = q.value(14).toDouble();
        p.validade = q.value(15).toDate();
        if (ja != c.porCodigo.constEnd()) {
            c.produtos[*ja] = p;
            ids[*ja] = id;
            continue;
        }
        c.porCodigo.insert(p.codigo, int(c.produtos.size()));
        c.produtos.append(p);
        ids.append(id);
    }
    return true;
}

// The bare grouped statement of the stock up to a day: every row read in storage order
// and the codes sorted (the date and the code stand in expressions so that no index is
// walked).
const char *const kSomaAte =
    "SELECT CODIGO || '' AS C, 0, SUM(ENTRADA), SUM(SAIDA), 0 FROM ESTFIC "
    "WHERE DATA + 0 BETWEEN ? AND ? GROUP BY 1 ORDER BY 1";

namespace {

bool leSomas(Leitura &q, QVector<SomaRazao> &somas, QString *erro)
{
    somas.clear();
    const bool ok = q.cadaLinha([&](const LinhaLida &l) {
        LinhaDaLeitura();
        SomaRazao s;
        s.codigo = l.texto(0);
        s.abertura = l.real(1);
        s.entrada = l.real(2);
        s.saida = l.real(3);
        s.linhasPeriodo = int(l.inteiro(4));
        somas.append(s);
    });
    if (!ok) {
        somas.clear();
        if (erro)
            *erro = q.erro();
    }
    return ok;
}

// A sum of quantities of three decimals, without the noise of the doubles added and
// taken off on the way (and never -0).
double redondo(double v)
{
    return std::round(v * 1000.0) / 1000.0 + 0.0;
}

// Rows of the statements below: code, opening, entries, exits, rows in the period and
// rows in both spans; a code with no row in either is left out. Each row is handed over
// in one SomaRazao kept from row to row, its code's text reused.
bool percorreTotais(Leitura &q, const std::function<void(const SomaRazao &)> &cada, QString *erro)
{
    SomaRazao s;
    const bool ok = q.cadaLinha([&](const LinhaLida &l) {
        LinhaDaLeitura();
        if (l.inteiro(5) <= 0)
            return;
        if (s.codigo.isDetached())
            s.codigo.resize(0);
        else
            s.codigo = QString();   // a copy kept the last one
        l.acrescentaTexto(0, s.codigo);
        s.abertura = redondo(l.real(1));
        s.entrada = redondo(l.real(2));
        s.saida = redondo(l.real(3));
        s.linhasPeriodo = int(l.inteiro(4));
        cada(s);
    });
    if (!ok && erro)
        *erro = q.erro();
    return ok;
}

bool leTotais(Leitura &q, QVector<SomaRazao> &somas, QString *erro)
{
    somas.clear();
    const bool ok = percorreTotais(q, [&](const SomaRazao &s) { somas.append(s); }, erro);
    if (!ok)
        somas.clear();
    return ok;
}

// The day of the earliest ledger row from 01/01/2001 on (through the date index); null
// when there is none.
QDate primeiroDia(const QSqlDatabase &db)
{
    Leitura q(db, QStringLiteral("SELECT MIN(DATA) FROM ESTFIC WHERE DATA >= ?"));
    q.addBindValue(InicioDoEstoque());
    return q.exec() && q.next() ? q.value(0).toDate() : QDate();
}

// Days from a to b, both included; 0 when b is before a.
qint64 dias(const QDate &a, const QDate &b)
{
    return a.isValid() && b.isValid() && b >= a ? a.daysTo(b) + 1 : 0;
}

}

// The figures come from the ledger's totals per code (ESTTOTAL, folded with the stock)
// less the rows outside the span asked for, read through the date index: the rows dated
// after the day, before 01/01/2001 or not dated. A code counts when some of its rows fall
// inside the span.
bool PercorreRazaoAte(const QSqlDatabase &db, const QDate &ate, const std::function<void(const SomaRazao &)> &cada,
                      QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    if (ate < InicioDoEstoque())
        return true;
    Leitura q(db, QStringLiteral(
        "SELECT CODIGO, 0, SUM(E), SUM(S), 0, SUM(N) FROM ("
        "  SELECT CODIGO, ENTRADA AS E, SAIDA AS S, LINHAS AS N FROM ESTTOTAL "
        "  UNION ALL "
        "  SELECT CODIGO, -COALESCE(ENTRADA, 0), -COALESCE(SAIDA, 0), -1 FROM ESTFIC "
        "  WHERE DATA > ? OR DATA < ? OR DATA IS NULL"
        ") GROUP BY CODIGO ORDER BY CODIGO"), Leitura::Preparada);
    q.addBindValue(ate);
    q.addBindValue(InicioDoEstoque());
    return percorreTotais(q, cada, erro);
}

bool SomaRazaoAte(const QSqlDatabase &db, const QDate &ate, QVector<SomaRazao> &somas, QString *erro)
{
    somas.clear();
    const bool ok = PercorreRazaoAte(db, ate, [&](const SomaRazao &s) { somas.append(s); }, erro);
    if (!ok)
        somas.clear();
    return ok;
}

bool SomaRazaoPeriodo(const QSqlDatabase &db, const QDate &inicio, const QDate &fim, QVector<SomaRazao> &somas,
                      QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    // The opening spans 01/01/2001 to the day before the period, whatever its end; the
    // period counts its rows before 2001 too. Every other row (not dated, after the
    // period, before both) counts in neither. Of the opening and the period, the one that
    // spans fewer days of the ledger is read and the other comes from the totals: a
    // period of a month reads that month, the whole ledger reads next to nothing.
    const QDate fimAbertura = inicio.addDays(-1);
    const bool temAbertura = fimAbertura >= InicioDoEstoque();
    bool lePeriodo = false;
    if (temAbertura) {
        const QDate primeiro = primeiroDia(db);
        const QDate ultimo = std::max(Relogio::Hoje(), inicio);
        lePeriodo = dias(std::max(inicio, primeiro), std::min(fim, ultimo))
                    < dias(primeiro, fimAbertura);
    }
    const QString entrada = QStringLiteral("COALESCE(ENTRADA, 0)"), saida = QStringLiteral("COALESCE(SAIDA, 0)");
    QString sql;
    if (lePeriodo) {
        // The ledger rows outside the opening: the period's and the others.
        sql = QStringLiteral(
            "SELECT CODIGO, SUM(A), SUM(E), SUM(S), SUM(P), SUM(N) FROM ("
            "  SELECT CODIGO, ENTRADA - SAIDA AS A, CAST(0 AS DOUBLE PRECISION) AS E, "
            "    CAST(0 AS DOUBLE PRECISION) AS S, 0 AS P, LINHAS AS N FROM ESTTOTAL "
            "  UNION ALL "
            "  SELECT CODIGO, %2 - %1, "
            "    CASE WHEN DATA >= ? AND DATA <= ? THEN %1 ELSE 0 END, "
            "    CASE WHEN DATA >= ? AND DATA <= ? THEN %2 ELSE 0 END, "
            "    CASE WHEN DATA >= ? AND DATA <= ? THEN 1 ELSE 0 END, "
            "    CASE WHEN DATA >= ? AND DATA <= ? THEN 0 ELSE -1 END FROM ESTFIC "
            "  WHERE DATA > ? OR DATA < ? OR DATA IS NULL"
            ") GROUP BY CODIGO ORDER BY CODIGO")
                  .arg(entrada, saida);
    } else {
        // The ledger rows outside the period: the opening's and the others.
        sql = QStringLiteral(
            "SELECT CODIGO, SUM(A), SUM(E), SUM(S), SUM(P), SUM(N) FROM ("
            "  SELECT CODIGO, CAST(0 AS DOUBLE PRECISION) AS A, ENTRADA AS E, SAIDA AS S, LINHAS AS P, "
            "    LINHAS AS N FROM ESTTOTAL "
            "  UNION ALL "
            "  SELECT CODIGO, "
            "    CASE WHEN DATA >= ? AND DATA <= ? THEN %1 - %2 ELSE 0 END, "
            "    -%1, -%2, -1, "
            "    CASE WHEN DATA >= ? AND DATA <= ? THEN 0 ELSE -1 END FROM ESTFIC "
            "  WHERE DATA > ? OR DATA < ? OR DATA IS NULL"
            ") GROUP BY CODIGO ORDER BY CODIGO")
                  .arg(entrada, saida);
    }
    Leitura q(db, sql);
    if (lePeriodo) {
        for (int i = 0; i < 4; ++i) {
            q.addBindValue(inicio);
            q.addBindValue(fim);
        }
        // Outside the opening: after its last day, or before 2001.
        q.addBindValue(fimAbertura);
        q.addBindValue(InicioDoEstoque());
    } else {
        for (int i = 0; i < 2; ++i) {
            q.addBindValue(InicioDoEstoque());
            q.addBindValue(fimAbertura);
        }
        // Outside the period.
        q.addBindValue(fim);
        q.addBindValue(inicio);
    }
    return leTotais(q, somas, erro);
}

bool SaldoNaoNuloAte(const QSqlDatabase &db, const QDate &ate, QVector<SomaRazao> &somas, QString *erro)
{
    Instantaneo instante(db);   // every statement of the report sees one moment
    QVector<SomaRazao> todas, fora;
    if (!SaldoTodasDatas(db, todas, erro))
        return false;
    Leitura q(db, QStringLiteral("SELECT CODIGO, 0, SUM(COALESCE(ENTRADA, 0) - COALESCE(SAIDA, 0)), 0, 0 FROM ESTFIC "
                                 "WHERE DATA > ? OR DATA < ? OR DATA IS NULL GROUP BY CODIGO"));
    q.addBindValue(ate);
    q.addBindValue(InicioDoEstoque());
    if (!leSomas(q, fora, erro))
        return false;
    QHash<QString, double> saldo;
    for (const SomaRazao &s : std::as_const(todas))
        saldo[s.codigo] += s.entrada;
    for (const SomaRazao &s : std::as_const(fora))
        saldo[s.codigo] -= s.entrada;
    somas.clear();
    for (auto i = saldo.cbegin(); i != saldo.cend(); ++i)
        if (Milesimos(i.value()) != 0)
            somas.append({i.key(), 0, DeMilesimos(Milesimos(i.value())), 0, 0});
    std::sort(somas.begin(), somas.end(), [](const SomaRazao &a, const SomaRazao &b) { return a.codigo < b.codigo; });
    return true;
}

bool SaldoTodasDatas(const QSqlDatabase &db, QVector<SomaRazao> &somas, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT CODIGO, 0, SUM(QTD), 0, 0 FROM ESTSALDO GROUP BY CODIGO ORDER BY CODIGO"));
    return leSomas(q, somas, erro);
}

void PreencheGrupos(QComboBox *lista, const QSqlDatabase &db, const QString &todos, int digitos,
                    const QString &separador, bool ordemDaTabela)
{
    lista->clear();
    lista->addItem(todos);
    Leitura q(db, ordemDaTabela ? QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID")
                                : QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY CODIGO, ID"));
    if (q.exec())
        while (q.next())
            lista->addItem(FormataValor(QString(digitos, QLatin1Char('0')), q.value(0).toInt()) + separador
                           + q.value(1).toString());
    lista->setCurrentIndex(0);
}

QComboBox *ListaDeGrupos(QWidget *pai, const QString &todos, int digitos, const QString &separador,
                         bool ordemDaTabela)
{
    auto *lista = new QComboBox(pai);
    lista->setObjectName(QStringLiteral("ComboBox1"));
    if (Logon)
        PreencheGrupos(lista, Logon->Conecta, todos, digitos, separador, ordemDaTabela);
    return lista;
}

QProgressBar *CaixaDeProgresso(QWidget *pai, QVBoxLayout *corpo)
{
    auto *caixa = new QGroupBox(QStringLiteral("Progresso"), pai);
    auto *v = new QVBoxLayout(caixa);
    auto *barra = new QProgressBar(caixa);
    barra->setObjectName(QStringLiteral("ProgressBar1"));
    v->addWidget(barra);
    corpo->addWidget(caixa);
    return barra;
}

bool DatasDoPeriodo(QWidget *pai, const PeriodoRelatorio &p)
{
    for (QLineEdit *campo : {p.inicio, p.fim})
        if (!Campos::LeData(campo).isValid()) {
            Mensagens::Erro(QStringLiteral("Erro em uma das datas") + MensagemDataInvalida(campo), QString(), pai);
            p.inicio->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

int GrupoDaLista(const QString &item, int digitos)
{
    return LeInteiroOu(item.left(digitos), 0);
}

QHash<int, QString> NomesGrupos(const QSqlDatabase &db)
{
    QHash<int, QString> nomes;
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID"), Leitura::Preparada);
    if (q.exec())
        while (q.next())
            if (!nomes.contains(q.value(0).toInt()))
                nomes.insert(q.value(0).toInt(), q.value(1).toString());
    return nomes;
}

int PosicaoProgresso(int registro, int total)
{
    if (total <= 1)
        return -1;
    return int(qint64(registro) * 10000 / (qint64(total - 1) * 100));
}

QString DicaImprimir()
{
    return QStringLiteral("Imprimir Relatorio\nCaso haja problema com a impressão\n"
                          "talves seja necessario configurar a impressora\n"
                          "no menu \"Configuração da impressora\"");
}

QString DicaPeriodo()
{
    return QStringLiteral("Informar o periodo em que o sistema deva\nGerar o balancete, pode ser de qualquer\nperiodo");
}

Rotulo *RotuloADireita(Banda *banda, double direita, double y, double largura, const QString &texto)
{
    Rotulo *r = banda->rotulo(direita - largura, y, texto);
    r->terminaEm(direita);
    return r;
}

Soma *SomaADireita(Banda *banda, double direita, double y, double largura, const QString &campo,
                   const QString &mascara)
{
    Soma *s = banda->soma(direita - largura, y, campo);
    s->terminaEm(direita);
    s->mascara = mascara;
    return s;
}

Soma *SomaADireita(Banda *banda, double direita, double y, double largura,
                   std::function<double(const FonteDados &)> valor, const QString &mascara)
{
    Soma *s = banda->soma(direita - largura, y, std::move(valor));
    s->terminaEm(direita);
    s->mascara = mascara;
    return s;
}

void ColunasBalanco::Cabecalho(Relatorio &r, double fim)
{
    Banda *col = r.adicionaBanda(TipoBanda::CabecalhoColunas, 20);
    col->rotulo(0, 2, QStringLiteral("CODIGO"));
    col->rotulo(nome, 2, QStringLiteral("PRODUTO"));
    RotuloADireita(col, fornecedor, 2, 60, QStringLiteral("FORNECEDOR"));
    RotuloADireita(col, anterior, 2, 50, QStringLiteral("ANTERIOR"));
    RotuloADireita(col, entrada, 2, 50, QStringLiteral("ENTRADAS"));
    RotuloADireita(col, saida, 2, 50, QStringLiteral("SAIDAS"));
    RotuloADireita(col, atual, 2, 50, QStringLiteral("ATUAL"));
    RotuloADireita(col, custo, 2, 50, QStringLiteral("CUSTO"));
    RotuloADireita(col, fim, 2, 50, QStringLiteral("TOTAL"));
    col->linhaHorizontal(0, 18, fim);
}

Banda *CabecalhoEstoque(Relatorio &r, const QString &titulo, const TextosEmpresa &empresa, double altura)
{
    Banda *cab = r.adicionaBanda(TipoBanda::CabecalhoPagina, altura);
    QFont negrito = r.fonte;
    negrito.setBold(true);
    negrito.setPointSize(13);
    cab->rotulo(0, 0, titulo)->fonte = negrito;
    CabecalhoEmpresa::Posicoes p;
    p.y = 26;
    p.xValor = 80;
    p.xRotuloEstado = 330;
    p.xEstado = 390;
    CabecalhoEmpresa bloco(cab, p);
    bloco.Preenche(empresa);
    return cab;
}
