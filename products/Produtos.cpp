/*
 * Reads and writes PRODUTOS and the data kept around it. That covers the product code rule and the
 * next proposed code, and the running count in PRODCONTA with its folding. It also covers the
 * register's column-by-column save, the copy and the deletes that also clear the ESTFIC ledger,
 * the photo file name and size, and the three price-table titles packed into EMPRESA.CHAVE. Count
 * folding and the ledger's DobraSaldo are skipped whenever Transacao::Aberta reports an open
 * transaction, so they never become part of the caller's work.
 */
#include "products/Produtos.h"

#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "products/SaldoEstoque.h"
#include "core/Transacao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <QDir>
#include <QHash>
#include <cmath>

QString NormalizaCodigo(const QString &texto)
{
    const QString t = texto.trimmed();
    int n = 0;
    if (!LeInteiro(t, n))
        return t;
    // The sign is taken off through qint64, so even the lowest int has no overflow. For example,
    // "-5" becomes "-000005", and "1234567" stays "1234567" because it already has more than six
    // digits.
    const QString digitos = QString::number(std::abs(qint64(n))).rightJustified(6, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + digitos : digitos;
}

ProximoCodigo ProximoCodigoProduto(const QSqlDatabase &db)
{
    ProximoCodigo r;
    // The order is text order, so with codes "000010" and "9", "9" is the greatest and "10" is
    // proposed.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO FROM PRODUTOS ORDER BY CODIGO DESC"), Leitura::Preparada);
    if (!q.exec()) {
        r.erro = q.erro();
        r.numerico = false;
        return r;
    }
    if (!q.next()) {
        r.codigo = QStringLiteral("1");
        return r;
    }
    const QString ultimo = q.value(0).toString().trimmed();
    double n = 0;
    if (!LeValor(ultimo, n) || !std::isfinite(n)) {
        r.numerico = false;
        return r;
    }
    // It is formatted without decimals, so a 13-digit barcode such as 7891234567890 proposes
    // 7891234567891 and not exponent notation.
    r.codigo = QString::number(n + 1, 'f', 0);
    return r;
}

namespace {
// The count's rows are folded once they are more than this.
constexpr int LinhasAntesDeDobrarContagem = 32;
}

int ContaProdutos(const QSqlDatabase &db, QString *erro)
{
    // COALESCE gives 0 for an empty PRODCONTA instead of a null sum.
    Leitura q(db, QStringLiteral("SELECT COALESCE(SUM(QTD), 0), COUNT(*) FROM PRODCONTA"), Leitura::Preparada);
    int n = 0, linhas = 0;
    if (q.exec() && q.next()) {
        n = q.value(0).toInt();
        linhas = q.value(1).toInt();
    } else if (erro) {
        *erro = q.erro();
    }
    // Past 32 rows, the rows are folded into one, which keeps the next sum short. A failed fold is
    // ignored, and the rows are simply folded on a later count.
    if (linhas > LinhasAntesDeDobrarContagem && !Transacao::Aberta(db))
        DobraContagemProdutos(db);
    return n;
}

// N counts the deleted rows so that an empty PRODCONTA gets no zero row. The result is true only
// when ExecutaGravacao returns no error text.
bool DobraContagemProdutos(const QSqlDatabase &db)
{
    // Deletes exactly the rows it read and puts their sum back: rows other connections
    // add meanwhile, committed or not, stay as they are.
    return ExecutaGravacao(db, QStringLiteral(
        "EXECUTE BLOCK AS "
        "DECLARE S BIGINT = 0; DECLARE Q INTEGER; DECLARE N INTEGER = 0; "
        "BEGIN "
        "  FOR SELECT QTD FROM PRODCONTA INTO :Q AS CURSOR K DO "
        "  BEGIN "
        "    DELETE FROM PRODCONTA WHERE CURRENT OF K; "
        "    S = S + COALESCE(Q, 0); N = N + 1; "
        "  END "
        "  IF (N > 0) THEN INSERT INTO PRODCONTA (QTD) VALUES (:S); "
        "END"), {}).isEmpty();
}

QString RefazContagemProdutos(const QSqlDatabase &db)
{
    // The delete and the insert are committed together, and only when both succeed.
    Transacao t(db);
    if (!t.ativa())
        return t.erro().isEmpty() ? QStringLiteral("Não foi possível iniciar a transação") : t.erro();
    QString erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM PRODCONTA"), {});
    if (erro.isEmpty())
        erro = ExecutaGravacao(db, QStringLiteral("INSERT INTO PRODCONTA (QTD) SELECT COUNT(*) FROM PRODUTOS"), {});
    if (!erro.isEmpty())
        return erro;
    if (!t.commit())
        return t.erro().isEmpty() ? QStringLiteral("Não foi possível gravar a contagem") : t.erro();
    return {};
}

bool ExisteProduto(const QSqlDatabase &db, const QString &codigo, QString *erro)
{
    // False both when no product has the code and when the read fails; only erro tells the two
    // apart.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ID FROM PRODUTOS WHERE CODIGO = ?"), Leitura::Preparada);
    q.addBindValue(codigo);
    bool achou = false;
    if (q.exec())
        achou = q.next();
    else if (erro)
        *erro = q.erro();
    return achou;
}

QString InsereCodigoProduto(const QSqlDatabase &db, const QString &codigo)
{
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO PRODUTOS (CODIGO) VALUES (?)"), {codigo});
}

QString GravaProduto(const QSqlDatabase &db, const QString &codigo, const DadosProduto &d, bool *achou)
{
    // It is set true first, so an early error return leaves it true.
    if (achou)
        *achou = true;
    // Each column the register may write is mapped to the type OuNulo uses to turn an empty field
    // into a typed null. Any other name in d is dropped.
    static const QHash<QString, QMetaType::Type> tipos = {
        {QStringLiteral("NOME"), QMetaType::QString},      {QStringLiteral("REFERENCIA"), QMetaType::QString},
        {QStringLiteral("CLASSE"), QMetaType::Int},        {QStringLiteral("UNIDADE"), QMetaType::QString},
        {QStringLiteral("FORNECEDOR"), QMetaType::Int},    {QStringLiteral("MINIMO"), QMetaType::Double},
        {QStringLiteral("LOCACAO"), QMetaType::QString},   {QStringLiteral("PESO"), QMetaType::Double},
        {QStringLiteral("GARANTIA"), QMetaType::QString},  {QStringLiteral("COR"), QMetaType::QString},
        {QStringLiteral("VALIDADE"), QMetaType::QDate},    {QStringLiteral("NUMERO"), QMetaType::QString},
        {QStringLiteral("COMISSAO"), QMetaType::Double},   {QStringLiteral("CUSTO"), QMetaType::Double},
        {QStringLiteral("CAIXA"), QMetaType::Double},      {QStringLiteral("MARCA"), QMetaType::QString},
        {QStringLiteral("BALANCA"), QMetaType::QString},   {QStringLiteral("VALOR"), QMetaType::Double},
        {QStringLiteral("VALOR1"), QMetaType::Double},     {QStringLiteral("VALOR2"), QMetaType::Double}};
    ColunasAGravar colunas;
    for (const auto &[coluna, valor] : d) {
        const auto tipo = tipos.constFind(coluna);
        if (tipo == tipos.constEnd())
            continue;   // not a column the register writes
        colunas.append({coluna, OuNulo(valor, *tipo)});
    }
    int linhas = 0;
    if (colunas.isEmpty()) {
        // Nothing to write: whether the product is still there is read.
        QString erro;
        linhas = ExisteProduto(db, codigo, &erro) ? 1 : 0;
        if (!erro.isEmpty())
            return RecusaDoBanco(erro, QStringLiteral("o produto não foi lido"));
    } else {
        const QString erro = GravaColunas(db, QStringLiteral("PRODUTOS"), colunas, QStringLiteral("CODIGO"), codigo, &linhas);
        if (!erro.isEmpty())
            return erro;
    }
    if (achou)
        *achou = linhas != 0;
    // When achou is given, a missing product returns empty with *achou false; without it, the
    // message is returned.
    return linhas || achou ? QString() : QStringLiteral("Produto nao Localizado");
}

QString ClonaProduto(const QSqlDatabase &db, const QString &origem, const QString &destino, bool *encontrado)
{
    if (encontrado)
        *encontrado = false;
    // No product has a code longer than the column: there is nothing to copy.
    if (origem.size() > 14)
        return {};
    // Only the first row of that code is copied.
    Leitura q(db, QStringLiteral(
        "SELECT FIRST 1 NOME, REFERENCIA, CLASSE, UNIDADE, FORNECEDOR, CUSTO, VALOR FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(origem);
    if (!q.exec())
        return RecusaDoBanco(q.erro(), QStringLiteral("o produto a ser copiado não foi lido"));
    if (!q.next())
        return {};
    const QVariant nome = q.value(0), referencia = q.value(1), classe = q.value(2), unidade = q.value(3);
    const int fornecedor = q.value(4).toInt();
    const double custo = q.value(5).toDouble(), valor = q.value(6).toDouble();
    if (encontrado)
        *encontrado = true;
    return ExecutaGravacao(db,
                           QStringLiteral("UPDATE PRODUTOS SET NOME = ?, REFERENCIA = ?, CLASSE = ?, UNIDADE = ?, "
                                          "FORNECEDOR = ?, CUSTO = ?, VALOR = ? WHERE CODIGO = ?"),
                           {nome, referencia, classe, unidade, fornecedor, custo, valor, destino});
}

QString ExcluiProduto(const QSqlDatabase &db, const QString &codigo)
{
    QString erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = ?"), {codigo});
    // The ledger rows are deleted only after the product delete succeeded; either error stops
    // there.
    if (erro.isEmpty())
        erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM ESTFIC WHERE CODIGO = ?"), {codigo});
    if (!erro.isEmpty())
        return erro;
    // The ledger's rows are gone: so are the stock rows they leave behind.
    if (!Transacao::Aberta(db))
        DobraSaldo(db, codigo);
    return {};
}

QString ExcluiProdutosSemCodigo(const QSqlDatabase &db)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = ''"), {});
}

QString ArquivoFotoProduto(const QString &codigo)
{
    // Separators, "..", a drive colon or a NUL in the code could name a file outside the picture
    // folder, so such a code gets no photo.
    if (codigo.trimmed().isEmpty() || codigo.contains(QLatin1Char('/')) || codigo.contains(QLatin1Char('\\'))
        || codigo.contains(QStringLiteral("..")) || codigo.contains(QLatin1Char(':')) || codigo.contains(QChar(0)))
        return {};
    const QString pasta = QDir::cleanPath(Pastas::Imagens());
    const QString arquivo = QDir::cleanPath(Pastas::Mapeia(QStringLiteral("c:\\quintor\\fkesa\\imagens\\") + codigo + QStringLiteral(".jpg")));
    // After mapping and cleaning, the file must still lie strictly inside Pastas::Imagens().
    if (!arquivo.startsWith(pasta + QLatin1Char('/')))
        return {};
    return arquivo;
}

QSize TamanhoFotoProduto(const QSize &original)
{
    // A width of 800 and a height of 600 give k = lround(4.52) = 5 and a height of 120, so the
    // result is 177x120. Any width under about 89 rounds k to 0, which gives an invalid size.
    const long k = std::lround(original.width() / 177.0);
    if (k <= 0)
        return {};
    long h = std::lround(double(original.height()) / k);
    long w = 177;
    // A width of 400 and a height of 1000 give k = 2 and h = 500, which is too tall. Then k2 =
    // lround(4.52) = 5, so the result is 80x221.
    if (h >= 222) {
        const long k2 = std::lround(original.height() / 221.0);
        if (k2 <= 0)
            return {};
        w = std::lround(double(original.width()) / k2);
        h = 221;
    }
    return QSize(int(w), int(h));
}

QStringList TitulosTabelaGravados(const QSqlDatabase &db, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CHAVE FROM EMPRESA"));
    QString chave;
    if (q.exec()) {
        if (q.next())
            chave = q.value(0).toString();
    } else if (erro) {
        *erro = q.erro().isEmpty() ? QStringLiteral("Conexão com o banco de dados perdida") : q.erro();
    }
    // Always three titles; a short or unread CHAVE gives shorter or empty ones.
    return {chave.mid(0, 13), chave.mid(13, 13), chave.mid(26, 13)};
}

QStringList TitulosTabela(const QSqlDatabase &db, QString *erro)
{
    static const QStringList padrao = {QStringLiteral("Varejo"), QStringLiteral("Atacado"), QStringLiteral("Promocao")};
    // The list always holds three entries, so indexing 0 to 2 is safe even after a failed read.
    QStringList t = TitulosTabelaGravados(db, erro);
    for (int i = 0; i < 3; ++i)
        if (t[i].trimmed().isEmpty())
            t[i] = padrao[i];
    return t;
}

QString GravaTitulosTabela(const QSqlDatabase &db, const QStringList &titulos)
{
    QString chave;
    // CHAVE is always 39 characters, and a missing title becomes 13 characters of padding.
    for (int i = 0; i < 3; ++i)
        chave += CompletaTexto(titulos.value(i), 13);
    int linhas = 0;
    const QString erro = ExecutaGravacao(db, QStringLiteral("UPDATE EMPRESA SET CHAVE = ?"), {chave}, &linhas);
    // The INSERT runs only when the update succeeded but found no EMPRESA row to change.
    if (!erro.isEmpty() || linhas != 0)
        return erro;
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO EMPRESA (CHAVE) VALUES (?)"), {chave});
}
