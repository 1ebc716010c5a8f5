/*
 * Reads, writes and deletes payable titles in PAGARQ and their movement rows in PAGFIC. The title
 * form's typed strings go through le into Lidos, whose flags choose NULL or value per column. Each
 * writing path opens a Transacao guard and commits only after every statement succeeded, so an
 * early return leaves nothing committed. Reads share one column list and fill TituloPagar through
 * preenche. Searches delegate to BuscaTitulosEm or to ListaRegistros::carrega.
 */
#include "finance/TitulosPagar.h"

#include "core/Conexao.h"
#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/ListaRegistros.h"
#include "core/Transacao.h"
#include "finance/Titulos.h"
#include "platform/Formato.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace {

// A NULL date becomes an invalid QDate, matching the header's "absent dates as invalid".
QDate data(const QVariant &v) { return v.isNull() ? QDate() : v.toDate(); }

// The column order here is the index order preenche reads (0 for ID through 11 for OBS). The two
// must change together.
const QString colunas = QStringLiteral("ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, VALOR, JUROS, TIPO, "
                                       "BANCO, OBS");

void preenche(const Leitura &q, TituloPagar &t)
{
    // The target is reset first, so a caller's TituloPagar carries nothing over from an earlier
    // title.
    t = TituloPagar();
    t.id = q.value(0).toInt();
    t.duplicata = q.value(1).toString();
    // The tem flags record NULL separately, because toInt on NULL gives 0, which is also a valid
    // stored code or type.
    t.temCodigo = !q.value(2).isNull();
    t.codigo = q.value(2).toInt();
    t.nome = q.value(3).toString();
    t.emissao = data(q.value(4));
    t.vencimento = data(q.value(5));
    t.baixa = data(q.value(6));
    t.valor = q.value(7).toDouble();
    t.juros = q.value(8).toDouble();
    t.temTipo = !q.value(9).isNull();
    t.tipo = q.value(9).toInt();
    t.banco = q.value(10).toString();
    t.obs = q.value(11).toString();
}

// The typed values that read; the others stay out of the statement.
struct Lidos {
    bool temCodigo = false, temTipo = false, temValor = false, temJuros = false;
    int codigo = 0, tipo = 0;
    double valor = 0, juros = 0;
    QDate emissao, vencimento, baixa;
};

// Each number field is trimmed before parsing, and its flag is false when it does not read. The
// dates go to LeData as typed and come back invalid when they hold no date.
Lidos le(const CamposPagar &c)
{
    Lidos l;
    l.temCodigo = LeValorInteiro(c.codigo.trimmed(), l.codigo);
    l.temTipo = LeValorInteiro(c.tipo.trimmed(), l.tipo);
    l.temValor = LeValor(c.valor.trimmed(), l.valor);
    l.temJuros = LeValor(c.juros.trimmed(), l.juros);
    l.emissao = LeData(c.emissao);
    l.vencimento = LeData(c.vencimento);
    l.baixa = LeData(c.baixa);
    return l;
}

QVariant dataOuNula(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
QVariant inteiroOuNulo(bool tem, int v) { return tem ? QVariant(v) : QVariant(QMetaType(QMetaType::Int)); }
QVariant valorOuNulo(bool tem, double v) { return tem ? QVariant(v) : QVariant(QMetaType(QMetaType::Double)); }

// Writes one PAGFIC row dated dia: the issue date for a "D" row, the settlement date for a "C"
// row. The number, code, due date, value and interest come from the form.
QString movimento(QSqlDatabase db, const QString &duplicata, const Lidos &l, const QDate &dia, const char *dc)
{
    return ExecutaGravacao(db,
                           QStringLiteral("INSERT INTO PAGFIC (ID, DUPLICATA, CODIGO, DATA, VENCIMENTO, VALOR, JUROS, DC) "
                                          "VALUES (GEN_ID(PAGFIC, 1), ?, ?, ?, ?, ?, ?, ?)"),
                           {duplicata, inteiroOuNulo(l.temCodigo, l.codigo), dataOuNula(dia),
                            dataOuNula(l.vencimento), valorOuNulo(l.temValor, l.valor),
                            valorOuNulo(l.temJuros, l.juros), QString::fromLatin1(dc)});
}

// Whether the title is still there; a read that failed is neither answer.
enum class Presenca { Existe, Sumiu, Falhou };

// A failed read returns Falhou with the message in erro, so the caller can tell a missing title
// from a failed look-up.
Presenca presenca(QSqlDatabase db, int id, QString &erro)
{
    Leitura q(db, QStringLiteral("SELECT 1 FROM PAGARQ WHERE ID = ?"));
    q.addBindValue(id);
    if (!q.exec()) {
        erro = q.erro();
        return Presenca::Falhou;
    }
    return q.next() ? Presenca::Existe : Presenca::Sumiu;
}

ResultadoPagar falha(const QString &erro) { return {false, erro}; }

}

// Read-only: a look-up writes nothing (a read-write transaction of its own would write a
// page at each look-up); inside a confirm's guard it sees that transaction.
bool LeTituloPagar(QSqlDatabase db, const QString &duplicata, TituloPagar &titulo, QString *erro)
{
    if (erro)
        erro->clear();
    // A number longer than 15 cannot equal a stored one. It returns false with erro left empty, as
    // for a title that is not there.
    if (duplicata.size() > 15)
        return false;
    // FIRST 1 with ORDER BY ID picks the lowest ID when several titles share the number.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ") + colunas
                      + QStringLiteral(" FROM PAGARQ WHERE DUPLICATA = CAST(? AS VARCHAR(15)) ORDER BY ID"),
              Leitura::Preparada);
    q.addBindValue(duplicata);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    if (!q.next())
        return false;
    preenche(q, titulo);
    return true;
}

bool LeTituloPagarPorId(QSqlDatabase db, int id, TituloPagar &titulo, QString *erro)
{
    if (erro)
        erro->clear();
    // ID is unique, so at most one row is read and no ordering is needed.
    Leitura q(db, QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM PAGARQ WHERE ID = ?"), Leitura::Preparada);
    q.addBindValue(id);
    if (!q.exec()) {
        if (erro)
            *erro = q.erro();
        return false;
    }
    if (!q.next())
        return false;
    preenche(q, titulo);
    return true;
}

ResultadoPagar ConfirmaTituloPagar(QSqlDatabase db, ModoPagar modo, int localizado, const CamposPagar &c,
                                   const QStringList *digitadas)
{
    // The emptiness check uses the trimmed text, but the stored number is the typed text cut to 15
    // with its spaces kept.
    const QString numero = c.duplicata.trimmed();
    if (numero.isEmpty())
        return {};
    const Lidos l = le(c);
    const QString duplicata = c.duplicata.left(15);
    // Every write below runs in this transaction. The returns before commit leave the guard to end
    // it uncommitted.
    Transacao t(db);
    if (!t.ativa())
        return falha(t.erro());
    QString erro;
    // Novo ignores localizado and digitadas: every column is bound, with NULL for the fields that
    // did not read.
    if (modo == ModoPagar::Novo) {
        erro = ExecutaGravacao(db,
                               QStringLiteral("INSERT INTO PAGARQ (ID, DUPLICATA, CODIGO, NOME, EMISSAO, VENCIMENTO, BAIXA, "
                                              "VALOR, JUROS, TIPO, BANCO, OBS) "
                                              "VALUES (GEN_ID(PAGARQ, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                               {duplicata, inteiroOuNulo(l.temCodigo, l.codigo), c.nome.left(30), dataOuNula(l.emissao),
                                dataOuNula(l.vencimento), dataOuNula(l.baixa), valorOuNulo(l.temValor, l.valor),
                                valorOuNulo(l.temJuros, l.juros), inteiroOuNulo(l.temTipo, l.tipo), c.banco.left(10),
                                c.obs.left(40)});
        // The "D" movement is written only after the title insert succeeded, dated with the issue
        // date.
        if (erro.isEmpty())
            erro = movimento(db, duplicata, l, l.emissao, "D");
    } else {
        // Returning {} here and on Sumiu gives gravou false with an empty erro, the same as an
        // empty number.
        if (localizado == 0)
            return {};
        const Presenca p = presenca(db, localizado, erro);
        if (p == Presenca::Falhou)
            return falha(erro);   // nothing written: the operator is told and keeps the edit
        if (p == Presenca::Sumiu)
            return {};
        // the number is always written (its own value when untouched): the row is the one located
        ColunasAGravar colunas{{QStringLiteral("DUPLICATA"), duplicata}};
        // a column whose field nobody typed over stays as stored
        auto poe = [&](bool tem, const char *coluna, const QVariant &v) {
            // For example, with digitadas {"VALOR", "OBS"} and the value typed as "abc", VALOR
            // does not read. Only DUPLICATA and OBS are written.
            const QString nome = QString::fromLatin1(coluna);
            if (tem && (!digitadas || digitadas->contains(nome)))
                colunas.append({nome, v});
        };
        // Text columns always pass the first test, so without digitadas they are overwritten even
        // when empty.
        poe(true, "OBS", c.obs.left(40));
        poe(true, "NOME", c.nome.left(30));
        poe(true, "BANCO", c.banco.left(10));
        poe(l.temCodigo, "CODIGO", l.codigo);
        poe(l.temTipo, "TIPO", l.tipo);
        poe(l.temValor, "VALOR", l.valor);
        poe(l.temJuros, "JUROS", l.juros);
        poe(l.emissao.isValid(), "EMISSAO", l.emissao);
        poe(l.vencimento.isValid(), "VENCIMENTO", l.vencimento);
        poe(l.baixa.isValid(), "BAIXA", l.baixa);
        // The row is addressed by ID localizado, not by the number, so changing the number
        // rewrites the same title.
        erro = GravaColunas(db, QStringLiteral("PAGARQ"), colunas, QStringLiteral("ID"), localizado);
        // Only Baixa adds the "C" movement. When the settlement date did not read, its DATA is
        // NULL.
        if (erro.isEmpty() && modo == ModoPagar::Baixa)
            erro = movimento(db, duplicata, l, l.baixa, "C");
    }
    if (!erro.isEmpty())
        return falha(erro);
    // A failed commit is reported like a failed statement, with gravou false.
    if (!t.commit())
        return falha(t.erro());
    return {true, {}};
}

ResultadoPagar GravaBaixaPagar(QSqlDatabase db, int id, const QString &texto)
{
    // One UPDATE without its own Transacao. An unreadable date writes NULL and clears the
    // settlement.
    if (id == 0)
        return {};
    const QDate dia = LeData(texto);
    int linhas = 0;
    const QString erro = ExecutaGravacao(db, QStringLiteral("UPDATE PAGARQ SET BAIXA = ? WHERE ID = ?"),
                                         {dataOuNula(dia), id}, &linhas);
    if (!erro.isEmpty())
        return falha(erro);
    // When no row matched, for example a title deleted meanwhile, gravou is false with an empty
    // erro.
    return {linhas > 0, {}};
}

ResultadoPagar ExcluiTituloPagar(QSqlDatabase db, int id)
{
    if (id == 0)
        return {};
    Transacao t(db);
    if (!t.ativa())
        return falha(t.erro());
    // The code and number are read before the delete because the PAGFIC rows are found through
    // them after the PAGARQ row is gone.
    QVariant codigo;
    QString duplicata;
    {
        // Inside the guard: the lock is the transaction's.
        QSqlQuery q(db);
        // WITH LOCK holds the row until the transaction ends, so another terminal cannot change
        // its code or number between this read and the delete.
        q.prepare(QStringLiteral("SELECT CODIGO, DUPLICATA FROM PAGARQ WHERE ID = ? WITH LOCK"));
        q.addBindValue(id);
        if (!q.exec())
            return falha(FalhaGravacao(db, q.lastError().text()));
        // A title already gone returns {} and writes nothing.
        if (!q.next())
            return {};
        codigo = q.value(0);
        // The number is trimmed here and TRIM is applied to PAGFIC's side, so padded and unpadded
        // copies match.
        duplicata = q.value(1).toString().trimmed();
    }
    // The PAGFIC rows are deleted only when the title delete succeeded. Both commit together.
    QString erro = ExecutaGravacao(db, QStringLiteral("DELETE FROM PAGARQ WHERE ID = ?"), {id});
    // A title without a supplier code has no movement rows of its own to find: the
    // rows without a code are goods entry's.
    if (erro.isEmpty() && !codigo.isNull())
        erro = ExecutaGravacao(db,
                               QStringLiteral("DELETE FROM PAGFIC WHERE CODIGO = ? "
                                              "AND TRIM(DUPLICATA) = CAST(? AS VARCHAR(15))"),
                               {codigo.toInt(), duplicata});
    if (!erro.isEmpty())
        return falha(erro);
    if (!t.commit())
        return falha(t.erro());
    return {true, {}};
}

bool BuscaTitulosPagar(QSqlQuery &q, int tipo, int status, const QString &texto)
{
    return BuscaTitulosEm(q, QStringLiteral("PAGARQ"), tipo, status, texto);
}

bool BuscaObsPagar(ListaRegistros &lista, const QSqlDatabase &db, const QString &texto, QString *erro)
{
    // Each side of the text gets a %, and the CAST length is the pattern's size. For example,
    // "abc" gives "%abc%" as VARCHAR(5).
    const QString padrao = QLatin1Char('%') + texto.trimmed() + QLatin1Char('%');
    return lista.carrega(db,
                         QStringLiteral("SELECT DUPLICATA, OBS, VENCIMENTO, VALOR FROM PAGARQ "
                                        "WHERE OBS LIKE CAST(? AS VARCHAR(%1))")
                             .arg(padrao.size()),
                         {QStringLiteral("DUPLICATA"), QStringLiteral("OBS"), QStringLiteral("VENCIMENTO"),
                          QStringLiteral("VALOR")},
                         {padrao}, erro);
}

bool ListaFornecedores(ListaRegistros &lista, const QSqlDatabase &db, QString *erro)
{
    // Suppliers with the same name stay in ID order.
    return lista.carrega(db, QStringLiteral("SELECT CODIGO, NOME, CNPJ FROM FORNECEDOR ORDER BY NOME, ID"),
                         {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("CNPJ")}, {}, erro);
}
