/*
 * Handles service orders: status texts, order rows in ORDSERVICO, their service lines (ORDARQSERV)
 * and part lines (ORDARQPROD), people, search filters, the services report, settings files and the
 * SERVICO catalogue. Orders are looked up by their number CODIGO but written and deleted by ID.
 * Line tables refer to an order by its number as text, converted with QString::number. Reads
 * report failures through falhou into an optional erro; writes return empty on success, otherwise
 * the reason. Writes of several statements run inside a Transacao so they commit together.
 */
#include "orders/OrdensServico.h"

#include "core/Gravacao.h"
#include "core/Leitura.h"
#include "core/Transacao.h"
#include "core/UnitBiblioteca.h"
#include "platform/Configuracao.h"
#include "platform/Formato.h"
#include "platform/Pastas.h"

#include <QHash>
#include <QSqlError>
#include <QVariant>

// ---- Status ----

QStringList EntradasStatusOrdem()
{
    // Index i holds the text of status i+1, the same mapping IndiceStatusOrdem uses.
    return {QStringLiteral("01 - Entrada para serviço"),    QStringLiteral("02 - Entrada para orçamento"),
            QStringLiteral("03 - Serviço Autorizado"),      QStringLiteral("04 - Serviço sendo executado"),
            QStringLiteral("05 - Aguardando peças"),        QStringLiteral("06 - Sem conserto"),
            QStringLiteral("07 - Orçamento concluido"),     QStringLiteral("08 - Serviço concluido")};
}

QStringList TextosStatusRelatorio()
{
    // The same eight statuses, with the spacing and capitals used in the printed report.
    // TextoStatusOrdem returns them trimmed.
    return {QStringLiteral("01 - Entrada para serviço"),    QStringLiteral("02 - Entrada para orçamento"),
            QStringLiteral("03-  Serviço Autorizado"),      QStringLiteral("04 - Serviço sendo executado"),
            QStringLiteral("05 - Aguardando peças"),        QStringLiteral("06 - Sem Conserto "),
            QStringLiteral("07 - Orçamento concluido"),     QStringLiteral("08 - Serviço concluido")};
}

int IndiceStatusOrdem(const QString &status)
{
    int n = 0;
    // "3", "03" and " 3 " all read alike: "08" gives index 7. Anything non-numeric or outside 1 to
    // 8 gives -1.
    if (!LeInteiro(status.trimmed(), n) || n < 1 || n > 8)
        return -1;
    return n - 1;
}

QString TextoStatusOrdem(const QString &status)
{
    const int i = IndiceStatusOrdem(status);
    // Example: status "6" gives "06 - Sem Conserto" with its trailing blank trimmed. An empty
    // status or "9" gives "00 - Não Informado".
    return i < 0 ? QStringLiteral("00 - Não Informado") : TextosStatusRelatorio().at(i).trimmed();
}

// ---- Orders ----

static bool falhou(const QString &texto, QString *erro)
{
    // Always returns false, so callers can write return falhou(...).
    if (erro)
        *erro = texto;
    return false;
}

int ProximoNumeroOrdem(const QSqlDatabase &db, QString *erro)
{
    // MAX over an empty table is null, and toInt turns that into 0, so the first number proposed
    // is 1. A failed read also proposes 1 and fills erro.
    Leitura q(db, QStringLiteral("SELECT MAX(CODIGO) FROM ORDSERVICO"));
    if (!q.exec()) {
        falhou(q.erro(), erro);
        return 1;
    }
    return q.next() ? q.value(0).toInt() + 1 : 1;
}

static bool violacaoUnica(const QString &erro)
{
    const QString t = erro.toLower();
    // The violation is recognised from words in the database's message, compared
    // case-insensitively.
    return t.contains(QLatin1String("unique")) || t.contains(QLatin1String("duplicate"));
}

AberturaOrdem AbreOrdemServico(const QSqlDatabase &db, int numero)
{
    AberturaOrdem r;
    int linhas = 0;
    // The insert happens only when no row has that number, so opening an existing number writes
    // nothing. RDB$DATABASE is the one-row Firebird system table, so the SELECT yields exactly one
    // candidate row.
    const QString e = ExecutaGravacao(db,
                                      QStringLiteral("INSERT INTO ORDSERVICO (CODIGO) SELECT ? FROM RDB$DATABASE "
                                                     "WHERE NOT EXISTS (SELECT 1 FROM ORDSERVICO WHERE CODIGO = ?)"),
                                      {numero, numero}, &linhas);
    // A unique-key violation is treated like an existing order: the row is there either way.
    if (!e.isEmpty() && !violacaoUnica(e)) {
        r.erro = e;
        return r;
    }
    // criada is true only when this call inserted the row. existe is true whether the row was
    // inserted now or was already there.
    r.criada = e.isEmpty() && linhas == 1;
    r.existe = true;
    return r;
}

static const char *const ColunasOrdem =
    "ID, CODIGO, CODCLIENTE, CLIENTE, STATUS, TECNICO, EQUIPAMENTO, ANO, MARCA, KM, MODELO, DEFEITO1, "
    "DATAENTRADA, DATACONCLUSAO, DATARETIRADA";

bool LeOrdem(const QSqlDatabase &db, int numero, DadosOrdem &o, QString *erro)
{
    // FIRST 1 with this ORDER BY picks the lowest ID when two rows share a number.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 %1 FROM ORDSERVICO WHERE CODIGO = ? ORDER BY CODIGO, ID")
                      .arg(QLatin1String(ColunasOrdem)));
    q.addBindValue(numero);
    if (!q.exec())
        return falhou(q.erro(), erro);
    if (!q.next())
        return false;
    o = {};
    o.id = q.value(0).toInt();
    o.codigo = q.value(1).toInt();
    // Null is checked before toInt, because toInt of null gives 0, which would look like customer
    // 0.
    o.temCliente = !q.value(2).isNull();
    o.codCliente = q.value(2).toInt();
    o.cliente = q.value(3).toString();
    o.status = q.value(4).toString();
    o.tecnico = q.value(5).toString();
    o.equipamento = q.value(6).toString();
    o.ano = q.value(7).toString();
    o.marca = q.value(8).toString();
    o.km = q.value(9).toString();
    o.modelo = q.value(10).toString();
    o.defeito1 = q.value(11).toString();
    o.entrada = q.value(12).toDate();
    o.conclusao = q.value(13).toDate();
    o.retirada = q.value(14).toDate();
    return true;
}

// Empty text is written as a typed null rather than an empty string; other text is cut to the
// column width, so a 25-character equipment keeps its first 20.
static QVariant texto(const QString &t, int tamanho)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.left(tamanho));
}

// An invalid (unset) date becomes a typed null date.
static QVariant data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

QString GravaOrdem(const QSqlDatabase &db, const DadosOrdem &o, int colunas)
{
    ColunasAGravar escritas;
    // Only columns whose flag is set in colunas are added to the write list.
    const auto poe = [&](int coluna, const char *nome, const QVariant &v) {
        if (colunas & coluna)
            escritas.append({QLatin1String(nome), v});
    };
    // The OrdemCliente flag writes the code and the name together. temCliente false writes a null
    // code.
    poe(OrdemCliente, "CODCLIENTE", o.temCliente ? QVariant(o.codCliente) : QVariant(QMetaType(QMetaType::Int)));
    poe(OrdemCliente, "CLIENTE", texto(o.cliente, 40));
    poe(OrdemStatus, "STATUS", texto(o.status, 2));
    poe(OrdemTecnico, "TECNICO", texto(o.tecnico, 4));
    poe(OrdemEquipamento, "EQUIPAMENTO", texto(o.equipamento, 20));
    poe(OrdemAno, "ANO", texto(o.ano, 4));
    poe(OrdemMarca, "MARCA", texto(o.marca, 15));
    poe(OrdemKm, "KM", texto(o.km, 15));
    poe(OrdemModelo, "MODELO", texto(o.modelo, 15));
    poe(OrdemDefeito, "DEFEITO1", texto(o.defeito1, 80));
    poe(OrdemEntrada, "DATAENTRADA", data(o.entrada));
    poe(OrdemConclusao, "DATACONCLUSAO", data(o.conclusao));
    poe(OrdemRetirada, "DATARETIRADA", data(o.retirada));
    // The row is located by ID, not by the order number.
    return GravaColunas(db, QStringLiteral("ORDSERVICO"), escritas, QStringLiteral("ID"), o.id);
}

bool OrdemVizinha(const QSqlDatabase &db, int numero, PassoOrdem passo, int &destino)
{
    QString sql;
    switch (passo) {
    case PassoOrdem::Primeira: sql = QStringLiteral("SELECT MIN(CODIGO) FROM ORDSERVICO"); break;
    case PassoOrdem::Ultima: sql = QStringLiteral("SELECT MAX(CODIGO) FROM ORDSERVICO"); break;
    case PassoOrdem::Anterior: sql = QStringLiteral("SELECT MAX(CODIGO) FROM ORDSERVICO WHERE CODIGO < ?"); break;
    case PassoOrdem::Proxima: sql = QStringLiteral("SELECT MIN(CODIGO) FROM ORDSERVICO WHERE CODIGO > ?"); break;
    }
    Leitura q(db, sql);
    // Only Anterior and Proxima have a ? to bind; Primeira and Ultima take no parameter.
    if (passo == PassoOrdem::Anterior || passo == PassoOrdem::Proxima)
        q.addBindValue(numero);
    // An empty table or a missing neighbour gives a null aggregate. That is reported as false,
    // like a failed read, and destino is left untouched.
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return false;
    destino = q.value(0).toInt();
    return true;
}

QString ExcluiOrdemServico(const QSqlDatabase &db, int id, int numero)
{
    // All three deletes share this transaction. Any return before commit leaves them uncommitted.
    Transacao t(db);
    if (!t.ativa())
        return t.erro();
    // The line tables key the order by its number as text; the order table is deleted by ID.
    const QString chave = QString::number(numero);
    QString e = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORDSERVICO WHERE ID = ?"), {id});
    if (e.isEmpty())
        e = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORDARQSERV WHERE CODIGO = ?"), {chave});
    if (e.isEmpty())
        e = ExecutaGravacao(db, QStringLiteral("DELETE FROM ORDARQPROD WHERE CODIGO = ?"), {chave});
    if (!e.isEmpty())
        return e;
    return t.commit() ? QString() : t.erro();
}

// ---- Lines ----

double LinhasOrdem::totalServicos() const
{
    double t = 0;
    for (const auto &s : servicos)
        t += s.quantidade * s.valor;
    return t;
}

double LinhasOrdem::totalPecas() const
{
    double t = 0;
    for (const auto &p : pecas)
        t += p.quantidade * p.valor;
    return t;
}

bool LeLinhasOrdem(const QSqlDatabase &db, int numero, LinhasOrdem &l, QString *erro)
{
    // l is reset first. A failed service read leaves it empty; a failed part read leaves only the
    // services.
    l = {};
    const QString chave = QString::number(numero);
    Leitura s(db, QStringLiteral("SELECT ID, NOME, QUANT, VALOR FROM ORDARQSERV WHERE CODIGO = ? ORDER BY ID"));
    s.addBindValue(chave);
    if (!s.exec())
        return falhou(s.erro(), erro);
    while (s.next())
        l.servicos << LinhaServicoOrdem{s.value(0).toInt(), s.value(1).toString(), s.value(2).toDouble(),
                                        s.value(3).toDouble()};
    // The LEFT JOIN keeps parts whose code is not in PRODUTOS, giving them an empty name.
    Leitura p(db, QStringLiteral("SELECT O.ID, O.CODPROD, P.NOME, O.QUANT, O.VALOR FROM ORDARQPROD O "
                                 "LEFT JOIN PRODUTOS P ON P.CODIGO = O.CODPROD WHERE O.CODIGO = ? ORDER BY O.ID"));
    p.addBindValue(chave);
    if (!p.exec())
        return falhou(p.erro(), erro);
    while (p.next())
        l.pecas << LinhaPecaOrdem{p.value(0).toInt(), p.value(1).toString(), p.value(2).toString().left(30),
                                  p.value(3).toDouble(), p.value(4).toDouble()};
    return true;
}

QString TextoTotalOrdem(double valor) { return FormataNumeroDireita(QStringLiteral("#0.00"), 12, valor); }

QString GravaServicoOrdem(const QSqlDatabase &db, int numero, const QStringList &descricoes, double quantidade,
                          double valor)
{
    // The first description is always written, even when empty. Descriptions 2 to 5 are added only
    // when not empty. Each is cut to 40 characters, and any after the fifth are dropped.
    QStringList linhas{descricoes.value(0).left(40)};
    for (int i = 1; i < descricoes.size() && i < 5; ++i)
        if (!descricoes.at(i).isEmpty())
            linhas << descricoes.at(i).left(40);
    Transacao t(db);
    if (!t.ativa())
        return t.erro();
    const QString chave = QString::number(numero);
    // Each description becomes its own row, but only the last carries quantity and value; the
    // others are null, so sums count the service once. Example: three descriptions, quantity 2,
    // value 50 give two rows with null amounts and a third with 2 and 50.
    for (int i = 0; i < linhas.size(); ++i) {
        const bool ultima = i == linhas.size() - 1;
        const QString e = ExecutaGravacao(
            db, QStringLiteral("INSERT INTO ORDARQSERV (CODIGO, NOME, QUANT, VALOR) VALUES (?, ?, ?, ?)"),
            {chave, linhas.at(i), ultima ? EmMilesimos(quantidade) : OuNulo(QVariant(), QMetaType::Double),
             ultima ? EmMilesimos(valor) : OuNulo(QVariant(), QMetaType::Double)});
        // The first failure returns without commit.
        if (!e.isEmpty())
            return e;
    }
    return t.commit() ? QString() : t.erro();
}

QString CodigoPecaOrdem(const QString &texto)
{
    const QString t = texto.trimmed();
    int n = 0;
    // A non-negative integer is zero-padded to six digits, so "123" becomes "000123". Anything
    // else, negatives included, is kept trimmed as typed.
    if (!t.isEmpty() && LeInteiro(t, n) && n >= 0)
        return FormataValor(QStringLiteral("000000"), n);
    return t;
}

QString GravaPecaOrdem(const QSqlDatabase &db, int numero, const QString &codigo, double quantidade, double valor)
{
    const QString c = CodigoPecaOrdem(codigo);
    // A blank code writes nothing and returns empty, which callers read as success.
    if (c.isEmpty())
        return {};
    return ExecutaGravacao(db, QStringLiteral("INSERT INTO ORDARQPROD (CODIGO, CODPROD, QUANT, VALOR) VALUES (?, ?, ?, ?)"),
                           {QString::number(numero), c.left(14), EmMilesimos(quantidade), EmMilesimos(valor)});
}

QString ExcluiServicoOrdem(const QSqlDatabase &db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM ORDARQSERV WHERE ID = ?"), {id});
}

QString ExcluiPecaOrdem(const QSqlDatabase &db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM ORDARQPROD WHERE ID = ?"), {id});
}

// ---- People ----

QStringList ListaTecnicos(const QSqlDatabase &db)
{
    QStringList l;
    Leitura q(db, QStringLiteral("SELECT CODIGO, NOME FROM VENDEDOR ORDER BY CODIGO, ID"));
    // Read errors are not reported: a failed query returns an empty list.
    if (q.exec())
        while (q.next())
            l << FormataNumeroDireita(QStringLiteral("0000"), 4, q.value(0).toInt()) + QStringLiteral(" - ")
                     + q.value(1).toString();
    return l;
}

QString NomeTecnico(const QSqlDatabase &db, const QString &tecnico)
{
    int n = 0;
    // A non-numeric technician gives an empty name without querying. So do a failed read and an
    // unknown code.
    if (!LeInteiro(tecnico.trimmed(), n))
        return {};
    Leitura q(db, QStringLiteral("SELECT FIRST 1 NOME FROM VENDEDOR WHERE CODIGO = ?"));
    q.addBindValue(n);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

Lido NomeCliente(const QSqlDatabase &db, int codigo, QString &nome, QString *erro)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 NOME FROM CLIENTES WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    // The three outcomes keep a missing customer apart from a failed read. nome is set only on
    // Achou.
    if (!q.exec()) {
        falhou(q.erro(), erro);
        return Lido::Falhou;
    }
    if (!q.next())
        return Lido::NaoExiste;
    nome = q.value(0).toString();
    return Lido::Achou;
}

// ---- Search ----

bool LeOrdensBusca(const QSqlDatabase &db, QList<OrdemBusca> &ordens, QString *erro)
{
    ordens.clear();
    // Sorted by customer name, then ID.
    Leitura q(db, QStringLiteral("SELECT CODIGO, CLIENTE, STATUS, EQUIPAMENTO, ANO, MARCA, KM, MODELO, DATAENTRADA, "
                                 "DATARETIRADA FROM ORDSERVICO ORDER BY CLIENTE, ID"));
    if (!q.exec())
        return falhou(q.erro(), erro);
    while (q.next()) {
        OrdemBusca o;
        o.codigo = q.value(0).toInt();
        o.cliente = q.value(1).toString();
        o.status = q.value(2).toString();
        o.equipamento = q.value(3).toString();
        o.ano = q.value(4).toString();
        o.marca = q.value(5).toString();
        o.km = q.value(6).toString();
        o.modelo = q.value(7).toString();
        o.entrada = q.value(8).toDate();
        o.retirada = q.value(9).toDate();
        ordens << o;
    }
    return true;
}

QList<OrdemBusca> FiltraPorTipo(const QList<OrdemBusca> &ordens, TipoBuscaOrdem tipo)
{
    QList<OrdemBusca> r;
    for (const OrdemBusca &o : ordens) {
        const bool concluida = o.status.trimmed() == QLatin1String("8");
        if (tipo == TipoBuscaOrdem::Todos || (tipo == TipoBuscaOrdem::Concluido) == concluida)
            r << o;
    }
    return r;
}

QList<OrdemBusca> FiltraPorTexto(const QList<OrdemBusca> &ordens, int opcao, const QString &texto)
{
    QList<OrdemBusca> r;
    // An option outside 0 to 6 returns the list unfiltered.
    if (opcao < 0 || opcao > 6)
        return ordens;
    for (const OrdemBusca &o : ordens) {
        bool fica = false;
        switch (opcao) {
        // The customer matches on a case-sensitive substring. Options 2 to 6 need the whole field
        // to equal the text.
        case 0: fica = o.cliente.contains(texto); break;
        case 1: {
            // compared as numbers: "012" finds order 12
            int n = 0;
            fica = LeInteiro(texto.trimmed(), n) && o.codigo == n;
            break;
        }
        case 2: fica = o.equipamento == texto; break;
        case 3: fica = o.ano == texto; break;
        case 4: fica = o.marca == texto; break;
        case 5: fica = o.km == texto; break;
        case 6: fica = o.modelo == texto; break;
        }
        if (fica)
            r << o;
    }
    return r;
}

// ---- Report ----

bool LeRelatorioServicos(const QSqlDatabase &db, const QString &textoStatus, const QString &tecnico, const QDate &de,
                         const QDate &ate, QList<LinhaRelatorioServico> &linhas, QString *erro)
{
    linhas.clear();
    int n = 0;
    // The status is taken from the first two characters of the chosen text: "05 - Aguardando
    // peças" gives "5". A start that is not numeric is used as it is.
    const QString status = LeInteiro(textoStatus.left(2), n) ? QString::number(n) : textoStatus.left(2);
    // A technician text starting "0000" applies no technician filter. Otherwise its first four
    // characters are compared with TECNICO.
    const bool todos = tecnico.left(4) == QLatin1String("0000");
    QString filtro = QStringLiteral("O.STATUS = ?");
    QVariantList valores{status};
    if (!todos) {
        filtro += QStringLiteral(" AND O.TECNICO = ?");
        valores << tecnico.left(4);
    }
    // Only status 8 is limited by conclusion date, between de and ate inclusive.
    if (status == QLatin1String("8")) {
        filtro += QStringLiteral(" AND O.DATACONCLUSAO BETWEEN ? AND ?");
        valores << de << ate;
    }

    // The line totals of the orders kept, one grouped read per line table. An older
    // shop may hold two orders of one number: the lines of a number count once. All
    // three reads see one moment, so an order and its totals agree.
    Instantaneo instante(db);
    QHash<QString, double> servicos, pecas;
    // Each line table is summed over the same filtered set of numbers, cast to VARCHAR(14) to meet
    // the textual CODIGO of the line tables.
    const struct { const char *tabela; QHash<QString, double> *somas; } grupos[] = {{"ORDARQSERV", &servicos},
                                                                                   {"ORDARQPROD", &pecas}};
    for (const auto &g : grupos) {
        Leitura q(db, QStringLiteral("SELECT L.CODIGO, SUM(L.QUANT * L.VALOR) FROM "
                                     "(SELECT DISTINCT CAST(O.CODIGO AS VARCHAR(14)) AS NUMERO FROM ORDSERVICO O "
                                     "WHERE %2) K JOIN %1 L ON L.CODIGO = K.NUMERO GROUP BY L.CODIGO")
                          .arg(QLatin1String(g.tabela), filtro));
        // Values are bound in the order of the ? markers in filtro; each query holds one copy of
        // filtro.
        for (const QVariant &v : valores)
            q.addBindValue(v);
        if (!q.exec())
            return falhou(q.erro(), erro);
        while (q.next())
            g.somas->insert(q.value(0).toString().trimmed(), q.value(1).toDouble());
    }

    Leitura q(db, QStringLiteral("SELECT O.CODIGO, O.CLIENTE, O.DATACONCLUSAO, O.TECNICO, V.CODIGO, V.NOME "
                                 "FROM ORDSERVICO O LEFT JOIN VENDEDOR V ON V.CODIGO = "
                                 "CASE WHEN TRIM(O.TECNICO) SIMILAR TO '[0-9]+' THEN CAST(TRIM(O.TECNICO) AS INTEGER) END "
                                 "WHERE %1 ORDER BY O.CODIGO, O.ID")
                      .arg(filtro));
    for (const QVariant &v : valores)
        q.addBindValue(v);
    if (!q.exec())
        return falhou(q.erro(), erro);
    while (q.next()) {
        LinhaRelatorioServico l;
        l.codigo = q.value(0).toInt();
        l.cliente = q.value(1).toString().left(20);
        l.data = q.value(2).toDate();
        int t = 0;
        // -1 marks a TECNICO that is not a number.
        l.tecnico = LeInteiro(q.value(3).toString().trimmed(), t) ? t : -1;
        // The name comes only when the join found a technician: code 12 gives "12 -" followed by
        // the name.
        if (!q.value(4).isNull())
            l.nomeTecnico = QString::number(q.value(4).toInt()) + QStringLiteral(" -") + q.value(5).toString();
        const QString chave = QString::number(l.codigo);
        // An order without lines finds no key, and value() gives 0.
        l.servicos = servicos.value(chave);
        l.pecas = pecas.value(chave);
        linhas << l;
    }
    return true;
}

QString LinhaComissao(const QString &taxa, double totalServicos)
{
    int n = 0;
    // A non-numeric or zero rate gives an empty string.
    if (!LeInteiro(taxa.trimmed(), n) || n == 0)
        return {};
    // The rate is printed in 5 columns and the commission in 12. Example: rate 10 on services
    // totalling 350.00 gives a commission of 35.00.
    return QStringLiteral("Comissão sobre serviços") + FormataNumeroDireita(QStringLiteral("0"), 5, n)
           + FormataNumeroDireita(QStringLiteral("0.00"), 12, n / 100.0 * totalServicos);
}

// ---- Settings ----

QStringList LegendasPadrao()
{
    return {QStringLiteral("Equipamento"), QStringLiteral("Ano"), QStringLiteral("Marca"), QStringLiteral("Km/Outros"),
            QStringLiteral("Modelo")};
}

QStringList LegendasEquipamento()
{
    const Configuracao c(Pastas::ArquivoDados(QStringLiteral("Equipamento.ini")));
    QStringList l = LegendasPadrao();
    // Each of the five captions is taken from line i of Equipamento.ini, with the standard caption
    // passed as the fallback.
    for (int i = 0; i < 5; ++i)
        l[i] = c.linha(i, l[i]);
    return l;
}

bool GravaLegendasEquipamento(const QStringList &legendas, QString *erro)
{
    // Only the first five captions are written.
    return Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("Equipamento.ini")), legendas.mid(0, 5), erro);
}

QStringList TextoGarantia()
{
    bool existe = false;
    const QStringList l = Configuracao::LeLinhas(Pastas::ArquivoDados(QStringLiteral("Garantia.txt")), &existe);
    // When Garantia.txt exists its lines are used as they are, even if empty. Otherwise the
    // built-in three-line text is returned.
    if (existe)
        return l;
    return {QStringLiteral("A mercadoria só será entregue mediante a apresentação deste, por favor, retire sua mercadoria"),
            QStringLiteral("dentro do prazo previsto ou no maximo em 30 dias."),
            QStringLiteral("para alterar essa mensagem, clique no menu do Ordem de Servico, no botão \"M-Mensagem "
                           "Garantia\"  // pode escrever aqui até 4 linhas.")};
}

// The printout takes at most the first four lines.
QStringList GarantiaImpressa() { return TextoGarantia().mid(0, 4); }

bool GravaGarantia(const QStringList &linhas, QString *erro)
{
    return Configuracao::GravaLinhas(Pastas::ArquivoDados(QStringLiteral("Garantia.txt")), linhas, erro);
}

// ---- Service catalogue ----

bool LeServicoCatalogo(const QSqlDatabase &db, const QString &codigo, ServicoCatalogo &s, QString *erro)
{
    // FIRST 1 with this ORDER BY picks the lowest ID when codes repeat.
    Leitura q(db, QStringLiteral("SELECT FIRST 1 ID, CODIGO, NOME, VALOR FROM SERVICO WHERE CODIGO = ? ORDER BY CODIGO, ID"));
    q.addBindValue(codigo);
    if (!q.exec())
        return falhou(q.erro(), erro);
    if (!q.next())
        return false;
    s = {q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()};
    return true;
}

QList<ServicoCatalogo> ListaCatalogo(const QSqlDatabase &db, QString *erro)
{
    QList<ServicoCatalogo> l;
    Leitura q(db, QStringLiteral("SELECT ID, CODIGO, NOME, VALOR FROM SERVICO ORDER BY CODIGO, ID"));
    if (!q.exec()) {
        falhou(q.erro(), erro);
        return l;
    }
    while (q.next())
        l << ServicoCatalogo{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toDouble()};
    return l;
}

QString CriaServicoCatalogo(const QSqlDatabase &db, const QString &codigo, ServicoCatalogo &s)
{
    qint64 id = 0;
    QString erro;
    if (!GeraId(db, QStringLiteral("SERVICO"), id, erro))
        return erro;
    // Only the ID and the code (cut to 14) are stored. Name and value start empty, and s mirrors
    // that only when the insert succeeds.
    erro = ExecutaGravacao(db, QStringLiteral("INSERT INTO SERVICO (ID, CODIGO) VALUES (?, ?)"), {id, codigo.left(14)});
    if (erro.isEmpty())
        s = {int(id), codigo.left(14), QString(), 0};
    return erro;
}

QString GravaServicoCatalogo(const QSqlDatabase &db, int id, const MudancaServico &m, bool *sumiu)
{
    ColunasAGravar colunas;
    // Only fields present in m are written: NOME cut to 30, VALOR through EmMilesimos.
    if (m.nome)
        colunas.append({QStringLiteral("NOME"), m.nome->left(30)});
    if (m.valor)
        colunas.append({QStringLiteral("VALOR"), EmMilesimos(*m.valor)});
    int linhas = 0;
    const QString erro = GravaColunas(db, QStringLiteral("SERVICO"), colunas, QStringLiteral("ID"), id, &linhas);
    // sumiu is true only when there was something to write, no error came back and no row had that
    // ID.
    if (sumiu)
        *sumiu = erro.isEmpty() && !colunas.isEmpty() && linhas == 0;
    return erro;
}

QString ExcluiServicoCatalogo(const QSqlDatabase &db, int id)
{
    return ExecutaGravacao(db, QStringLiteral("DELETE FROM SERVICO WHERE ID = ?"), {id});
}

// ---- Parts ----

bool LeProdutoPeca(const QSqlDatabase &db, const QString &codigo, QString &nome, double &valor)
{
    Leitura q(db, QStringLiteral("SELECT FIRST 1 NOME, VALOR FROM PRODUTOS WHERE CODIGO = ?"));
    q.addBindValue(codigo);
    // A failed read and an unknown code both return false, leaving nome and valor unchanged.
    if (!q.exec() || !q.next())
        return false;
    nome = q.value(0).toString();
    valor = q.value(1).toDouble();
    return true;
}
