/*
 * Reads and writes CLIENTES rows and stores customer photos as files. A customer is always read
 * with the columns of kColunas, and preenche maps them by position, so the two must change
 * together. InsereCliente creates a bare row with a new ID and code; GravaCliente then fills it by
 * ID, writing only changed or typed-over columns. The photo helpers pick a target size, encode a
 * JPEG and write it into the pictures folder.
 */
#include "finance/Clientes.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QVariant>

// The columns a customer is read with, in the order preenche takes them.
static const QString kColunas = QStringLiteral(
    "ID, CODIGO, NOME, BLOQUEADO, FANTASIA, ENDERECO, BAIRRO, CIDADE, ESTADO, CEP, FONE, FAX, INTERNET, EMAIL, "
    "CONTATO, TIPOFISJUR, CNPJ, ESTADUAL, NASC, MEMO");

static void preenche(const Leitura &q, Cliente &c)
{
    int i = 0;
    // t reads the next column as text and advances i; a NULL becomes an empty string.
    auto t = [&q, &i] { return q.value(i++).toString(); };
    // The customer is reset first, so no field keeps a value from an earlier read.
    c = Cliente();
    c.id = q.value(i++).toInt();
    c.codigo = q.value(i++).toInt();
    c.nome = t();
    c.bloqueado = t();
    c.fantasia = t();
    c.endereco = t();
    c.bairro = t();
    c.cidade = t();
    c.estado = t();
    c.cep = t();
    c.fone = t();
    c.fax = t();
    c.internet = t();
    c.email = t();
    c.contato = t();
    c.tipoFisJur = t();
    c.cnpj = t();
    c.estadual = t();
    const QVariant nasc = q.value(i++);
    // A NULL birth date becomes an invalid QDate, which GravaCliente writes back as NULL.
    c.nasc = nasc.isNull() ? QDate() : nasc.toDate();
    c.memo = t();
}

namespace {

Lido leUm(QSqlDatabase db, const QString &sql, const QVariantList &valores, Cliente &cliente, QString *erro)
{
    Leitura q(db, sql);
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return Lido::Falhou;
    }
    // When no row matches, the customer is left untouched.
    if (!q.next())
        return Lido::NaoExiste;
    preenche(q, cliente);
    return Lido::Achou;
}

} // namespace

// Both reads in a read-only transaction of their own, as every read of the registers.
Lido LeCliente(QSqlDatabase db, int codigo, Cliente &cliente, QString *erro)
{
    return leUm(db, QStringLiteral("SELECT FIRST 1 ") + kColunas + QStringLiteral(" FROM CLIENTES WHERE CODIGO = ?"),
                {codigo}, cliente, erro);
}

Lido PrimeiroCliente(QSqlDatabase db, Cliente &cliente, QString *erro)
{
    return leUm(db, QStringLiteral("SELECT FIRST 1 ") + kColunas + QStringLiteral(" FROM CLIENTES"), {}, cliente, erro);
}

int ProximoCodigoCliente(QSqlDatabase db, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 CODIGO FROM CLIENTES ORDER BY CODIGO DESC"));
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return 0;
    }
    // With a highest code of 41 this gives 42; an empty table gives 1.
    return q.next() ? q.value(0).toInt() + 1 : 1;
}

ResultadoCodigo InsereCliente(QSqlDatabase db, int codigo, const QString &operador)
{
    ResultadoCodigo r;
    qint64 id = 0;
    // On failure GeraId leaves its reason in r.erro, and r.ok stays false.
    if (!GeraId(db, QStringLiteral("CLIENTES"), id, r.erro))
        return r;
    r.erro = ExecutaGravacao(db, QStringLiteral("INSERT INTO CLIENTES (ID, CODIGO, ALTERACAO) VALUES (?, ?, ?)"),
                             {int(id), codigo, operador.left(20)});
    if (!r.erro.isEmpty()) {
        // On a duplicate code the next free code is proposed and ok stays false; if that read also
        // fails, proximo is 0.
        if (ChaveDuplicada(r.erro))
            r.proximo = ProximoCodigoCliente(db);
        return r;
    }
    r.ok = true;
    r.id = int(id);
    return r;
}

QString GravaCliente(QSqlDatabase db, const Cliente &c, const Cliente &lido, const QStringList &digitadas)
{
    // The code is always written (its own value when unchanged), so a row gone meanwhile is told.
    ColunasAGravar colunas{{QStringLiteral("CODIGO"), c.codigo}};
    const std::pair<const char *, QString Cliente::*> textos[] = {
        {"NOME", &Cliente::nome},         {"BLOQUEADO", &Cliente::bloqueado}, {"FANTASIA", &Cliente::fantasia},
        {"ENDERECO", &Cliente::endereco}, {"BAIRRO", &Cliente::bairro},       {"CIDADE", &Cliente::cidade},
        {"ESTADO", &Cliente::estado},     {"CEP", &Cliente::cep},             {"FONE", &Cliente::fone},
        {"FAX", &Cliente::fax},           {"INTERNET", &Cliente::internet},   {"EMAIL", &Cliente::email},
        {"CONTATO", &Cliente::contato},   {"TIPOFISJUR", &Cliente::tipoFisJur}, {"CNPJ", &Cliente::cnpj},
        {"ESTADUAL", &Cliente::estadual}, {"MEMO", &Cliente::memo}};
    for (const auto &[coluna, campo] : textos) {
        // an empty text equals a NULL one: a NULL shown empty and left so is not written
        if (c.*campo == lido.*campo && !digitadas.contains(QLatin1String(coluna)))
            continue;
        colunas.append({QLatin1String(coluna), c.*campo});
    }
    // NASC follows the same rule, and an invalid date is written as a typed NULL.
    if (c.nasc != lido.nasc || digitadas.contains(QStringLiteral("NASC")))
        colunas.append({QStringLiteral("NASC"), c.nasc.isValid() ? QVariant(c.nasc) : QVariant(QMetaType(QMetaType::QDate))});
    int linhas = 0;
    const QString erro = GravaColunas(db, QStringLiteral("CLIENTES"), colunas, QStringLiteral("ID"), c.id, &linhas);
    if (!erro.isEmpty())
        return erro;
    // Because CODIGO is always in the list, the update always runs, and 0 rows means the ID no
    // longer exists.
    if (linhas != 1)
        return QStringLiteral("Cliente não localizado");
    return {};
}

QString ExcluiCliente(QSqlDatabase db, int codigo)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM CLIENTES WHERE CODIGO = ?"), {codigo});
}

double SaldoDevedor(QSqlDatabase db, int codigo)
{
    // Open titles only, through the index on (CODIGO, BAIXA).
    Leitura q(db, QStringLiteral("SELECT SUM(VALOR) FROM RECARQ WHERE CODIGO = ? AND BAIXA IS NULL"));
    q.addBindValue(codigo);
    // A failed read returns 0, the same value as a customer with no open titles.
    if (!q.exec() || !q.next())
        return 0;
    return q.value(0).toDouble();
}

QString ArquivoFoto(int codigo)
{
    const QString nome = QStringLiteral("C") + QString::number(codigo) + QStringLiteral(".jpg");
    // cleanPath normalises the separators between the folder and the name.
    return QDir::cleanPath(Pastas::Imagens() + QLatin1Char('/') + nome);
}

QSize TamanhoFoto(const QSize &original)
{
    if (original.width() <= 0 || original.height() <= 0)
        return {};
    // The factors are rounded, so the aspect ratio is kept only roughly: 1000×800 gives k=4 and
    // (239, 200); 800×1600 gives k=3 and height 533, which is at least 304, so k=5 and the result
    // is (160, 303).
    int k = qMax(1, qRound(double(original.width()) / 239));
    int largura = 239;
    int altura = qRound(double(original.height()) / k);
    if (altura >= 304) {
        k = qMax(1, qRound(double(original.height()) / 303));
        largura = qRound(double(original.width()) / k);
        altura = 303;
    }
    return {largura, altura};
}

QImage GravaFoto(int codigo, const QImage &imagem, QString *erro)
{
    const auto falha = [erro](const QString &porque) {
        if (erro)
            *erro = porque;
        return QImage();
    };
    const QSize tamanho = TamanhoFoto(imagem.size());
    // A zero or negative source size yields an empty size and stops here, before any file is
    // touched.
    if (tamanho.isEmpty())
        return falha(QStringLiteral("A imagem não tem tamanho."));
    // The old photo is replaced whole by the new bytes, never removed first.
    const QString arquivo = ArquivoFoto(codigo);
    const QByteArray jpeg = RedimensionaImagem(imagem, tamanho.width(), tamanho.height());
    if (jpeg.isEmpty())
        return falha(QStringLiteral("Não foi possível converter a imagem em JPEG."));
    QString motivo;
    if (!Configuracao::GravaArquivo(arquivo, jpeg, &motivo))
        return falha(motivo);
    // The returned image is decoded from the bytes just written, so it matches the saved file.
    return QImage::fromData(jpeg);
}

bool CodigoValido(const QString &texto, int *codigo)
{
    int v = 0;
    // Surrounding spaces are ignored, so " 12 " gives 12; codigo is set only on success.
    if (!LeInteiro(texto.trimmed(), v))
        return false;
    if (codigo)
        *codigo = v;
    return true;
}
