/*
 * Database access for the CHEQUES table and the layout of its printed list. ListaCheques builds a
 * single SELECT from ColunasCheque with a WHERE chosen by the filter and loads it into a
 * ListaRegistros. LinhasCheques copies those records, column by column, into the FonteLinhas that
 * TFormImpCheque prints. GravaCheque writes, by ID, only the columns flagged in Cheque::colunas.
 * VendaDoCheque takes the sale number from NFISCAL or, failing that, from the document text.
 */
#include "finance/Cheques.h"

#include "core/Gravacao.h"
#include "core/ListaRegistros.h"
#include "platform/FonteDados.h"
#include "platform/Formato.h"

#include <QSqlRecord>

// The order matters: LinhasCheques names the fields from this list and copies each record's values
// by position, so the names and values stay aligned only while the SELECT uses this same list.
const QStringList ColunasCheque{QStringLiteral("ID"),       QStringLiteral("BANCO"),    QStringLiteral("CONTA"),
                                QStringLiteral("CHEQUE"),   QStringLiteral("CODCLI"),   QStringLiteral("NOMEEMITENTE"),
                                QStringLiteral("VENCIMENTO"), QStringLiteral("BAIXA"),  QStringLiteral("VALOR"),
                                QStringLiteral("JUROS"),    QStringLiteral("FATURA"),   QStringLiteral("EMISSAO"),
                                QStringLiteral("CAIXA"),    QStringLiteral("TERMINAL"), QStringLiteral("NFISCAL")};

bool ListaCheques(const QSqlDatabase &db, ListaRegistros &lista, FiltroCheque filtro, const QString &texto, QString *erro)
{
    QString sql = QStringLiteral("SELECT ") + ColunasCheque.join(QStringLiteral(", ")) + QStringLiteral(" FROM CHEQUES");
    double numero = 0;
    // These three filters bind a number parsed from texto; Baixadas and Abertas use fixed
    // conditions, and Todas adds no WHERE at all.
    const bool porNumero = filtro == FiltroCheque::Cliente || filtro == FiltroCheque::Banco
        || filtro == FiltroCheque::Numero;
    if (porNumero) {
        // Text that is not a number, such as "abc", returns false before any query runs, and erro
        // is left untouched.
        if (!LeValor(texto.trimmed(), numero))
            return false;
        sql += filtro == FiltroCheque::Cliente ? QStringLiteral(" WHERE CODCLI = ?")
            : filtro == FiltroCheque::Banco    ? QStringLiteral(" WHERE BANCO = ?")
                                               : QStringLiteral(" WHERE CHEQUE = ?");
    } else if (filtro == FiltroCheque::Baixadas) {
        sql += QStringLiteral(" WHERE BAIXA IS NOT NULL");
    } else if (filtro == FiltroCheque::Abertas) {
        sql += QStringLiteral(" WHERE BAIXA IS NULL");
    }
    // ID breaks ties, so one customer's cheques always come out in the same order.
    sql += QStringLiteral(" ORDER BY CODCLI, ID");
    QVariantList valores;
    if (porNumero)
        valores << numero;
    return lista.carrega(db, sql, ColunasCheque, valores, erro);
}

bool LinhasCheques(const QSqlDatabase &db, FonteLinhas &linhas, FiltroCheque filtro, const QString &texto, QString *erro)
{
    ListaRegistros lista;
    if (!ListaCheques(db, lista, filtro, texto, erro))
        return false;
    // The field names are defined before any row is added, and the rows follow ListaCheques'
    // order.
    linhas.defineCampos(ColunasCheque);
    for (int i = 0; i < lista.quantidade(); ++i) {
        QVariantList l;
        const QSqlRecord &r = lista.registro(i);
        for (int c = 0; c < r.count(); ++c)
            l << r.value(c);
        linhas.adiciona(l);
    }
    return true;
}

// A null QVariant of type QDate binds a typed NULL for an invalid date instead of an untyped
// value.
static QVariant dataOuNula(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

QString GravaCheque(QSqlDatabase db, const Cheque &c)
{
    ColunasAGravar colunas;
    // Only flagged columns are queued: with colunas = ChequeValor | ChequeJuros, the update writes
    // VALOR and JUROS and nothing else.
    const auto poe = [&](int coluna, const char *nome, const QVariant &v) {
        if (c.colunas & coluna)
            colunas.append({QLatin1String(nome), v});
    };
    poe(ChequeBanco, "BANCO", c.banco);
    poe(ChequeConta, "CONTA", c.conta);
    poe(ChequeNumero, "CHEQUE", c.cheque);
    poe(ChequeEmitente, "NOMEEMITENTE",
        c.nomeEmitente.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(c.nomeEmitente.left(120)));
    poe(ChequeVencimento, "VENCIMENTO", dataOuNula(c.vencimento));
    poe(ChequeBaixa, "BAIXA", dataOuNula(c.baixa));
    poe(ChequeValor, "VALOR", c.valor);
    poe(ChequeJuros, "JUROS", c.juros.isNull() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(c.juros.toDouble()));
    // With no flagged columns, the function reports success without touching the database.
    if (colunas.isEmpty())
        return {};
    int linhas = 0;
    const QString erro = GravaColunas(db, QStringLiteral("CHEQUES"), colunas, QStringLiteral("ID"), c.id, &linhas);
    if (!erro.isEmpty())
        return erro;
    // linhas is the number of rows the update touched; 0 means no cheque has this ID.
    return linhas == 1 ? QString() : QStringLiteral("Cheque não encontrado");
}

QString ExcluiCheque(QSqlDatabase db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM CHEQUES WHERE ID = ?"), {id});
}

int ExcluiBaixados(QSqlDatabase db, QString *erro)
{
    int linhas = 0;
    const QString e = ExecutaGravacao(db, QStringLiteral("DELETE FROM CHEQUES WHERE BAIXA IS NOT NULL"), {}, &linhas);
    if (!e.isEmpty()) {
        if (erro)
            *erro = e;
        // -1 tells a failure apart from a successful delete that removed 0 rows.
        return -1;
    }
    return linhas;
}

VendaCheque VendaDoCheque(const QVariant &terminal, const QVariant &caixa, const QVariant &nfiscal,
                          const QString &fatura)
{
    VendaCheque v;
    v.terminal = terminal.toInt();
    v.caixa = caixa.toInt();
    // NFISCAL is used only when it holds a non-zero number; both NULL and 0 fall through to the
    // text.
    if (!nfiscal.isNull() && nfiscal.toLongLong() != 0) {
        v.nfiscal = QString::number(nfiscal.toLongLong());
        return v;
    }
    // Older cheques: the document text begins with the terminal written without zeros.
    const int digitos = terminal.isNull() ? 0 : int(QString::number(v.terminal).size());
    v.nfiscal = fatura.mid(digitos, 20).trimmed();
    return v;
}

TFormImpCheque::TFormImpCheque(FonteDados &linhas, const TextosEmpresa &empresa)
{
    QuickRep1.titulo = QStringLiteral("CONTROLE DE CHEQUES / CLIENTES");
    QuickRep1.definePapel(Relatorio::A4);
    QuickRep1.fonte = QFont(QStringLiteral("Arial"), 8);
    QuickRep1.dados = &linhas;
    const double largura = QuickRep1.larguraUtil();
    const QFont nove(QStringLiteral("Arial"), 9);
    // The x values are left edges in report units; fimValor and fimJuros are right edges, so those
    // columns line up by their ends.
    const double xBanco = 0, xConta = 50, xCheque = 130, xVenc = 200, xCod = 265, xEmit = 315, fimValor = 640,
                 fimJuros = 715;

    Banda *cab = QuickRep1.adicionaBanda(TipoBanda::CabecalhoPagina, 132);
    cab->rotulo(0, 0, QStringLiteral("CONTROLE DE CHEQUES / CLIENTES"))->fonte =
        QFont(QStringLiteral("Arial"), 13, QFont::Bold);
    CabecalhoEmpresa::Posicoes pos;
    pos.y = 26;
    pos.xRotuloEstado = 420;
    pos.xEstado = 470;
    CabecalhoEmpresa(cab, pos).Preenche(empresa);
    cab->rotulo(0, 92, QStringLiteral("DATA"));
    cab->dadosSistema(90, 92, DadosSistema::DataHora);
    // An entry with direita > 0 is right-aligned at that edge; the others start at x.
    const struct { double x; const char *t; double direita; } colunas[] = {
        {xBanco, "Banco", 0}, {xConta, "Conta", 0}, {xCheque, "Cheque", 0}, {xVenc, "Vencimento", 0},
        {xCod, "Cod Cli", 0}, {xEmit, "Emitente", 0}, {fimValor - 60, "Valor", fimValor}, {fimJuros - 60, "Juros", fimJuros}};
    for (const auto &c : colunas) {
        Rotulo *r = cab->rotulo(c.x, 112, QString::fromLatin1(c.t));
        r->fonte = nove;
        if (c.direita > 0)
            r->terminaEm(c.direita);
    }
    cab->linhaHorizontal(0, 128, largura);

    // inteiro drops the fraction, so 1234.0 prints "1234"; a NULL prints nothing.
    const auto inteiro = [](const QVariant &v) { return v.isNull() ? QString() : QString::number(qint64(v.toDouble())); };
    const auto numero = [](const QVariant &v) { return v.isNull() ? QString() : TextoNumero(v.toDouble()); };
    Banda *det = QuickRep1.adicionaBanda(TipoBanda::Detalhe, 16);
    for (auto [x, campo] : {std::pair{xBanco, "BANCO"}, std::pair{xConta, "CONTA"}, std::pair{xCheque, "CHEQUE"}}) {
        TextoDados *t = det->textoDados(x, 0, QString::fromLatin1(campo));
        t->fonte = nove;
        t->formata = inteiro;
    }
    for (auto [x, campo] : {std::pair{xVenc, "VENCIMENTO"}, std::pair{xCod, "CODCLI"}, std::pair{xEmit, "NOMEEMITENTE"}})
        det->textoDados(x, 0, QString::fromLatin1(campo))->fonte = nove;
    for (auto [direita, campo] : {std::pair{fimValor, "VALOR"}, std::pair{fimJuros, "JUROS"}}) {
        // Each amount's box starts 70 units left of its right edge and ends there, so the numbers
        // align on the right.
        TextoDados *t = det->textoDados(direita - 70, 0, QString::fromLatin1(campo));
        t->fonte = nove;
        t->terminaEm(direita);
        t->formata = numero;
    }

    Banda *sum = QuickRep1.adicionaBanda(TipoBanda::Sumario, 22);
    sum->linhaHorizontal(0, 1, largura);
    for (auto [direita, campo] : {std::pair{fimValor, "VALOR"}, std::pair{fimJuros, "JUROS"}}) {
        // The summary totals VALOR and JUROS over all rows and prints them with the mask "0.00".
        Soma *s = sum->soma(direita - 90, 5, QString::fromLatin1(campo));
        s->fonte = nove;
        s->terminaEm(direita);
        s->mascara = QStringLiteral("0.00");
    }
}
