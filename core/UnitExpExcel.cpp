/*
 * Builds a semicolon-separated export of one of three tables, plus the small form that starts it.
 * A definition for each kind fixes the table, the file's name stem, and each field with the way
 * its value is written. The free functions read that definition to build the SQL, the header line
 * and each row. Exporta counts the rows for the progress bar, then reads them in ID order into one
 * byte buffer. It saves that buffer only after every row was read, so a failed read writes no
 * file. The form's three buttons go through exporta, which opens the saved file or shows the
 * error, then resets the bar.
 */
#include "core/UnitExpExcel.h"

#include "platform/Campos.h"
#include "core/Conexao.h"
#include "core/Leitura.h"
#include "core/Login.h"
#include "platform/Configuracao.h"
#include "platform/Documentos.h"
#include "platform/Formato.h"
#include "platform/Mensagens.h"
#include "platform/Pastas.h"
#include "platform/Portas.h"
#include "platform/Relogio.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {

// How a value is written: Texto through CampoCsv, Inteiro as plain digits with NULL written as
// nothing, Valor as money.
enum class Tipo { Texto, Inteiro, Valor };

struct Campo {
    const char *nome;
    Tipo tipo;
};

struct Definicao {
    const char *tabela;
    const char *arquivo;
    QVector<Campo> campos;
};

// The definitions are function-local statics built once on first use. Produtos, and any kind the
// switch does not name, fall through to the products definition. Field order here is both the
// SELECT order and the column order, since rows are read by index.
const Definicao &definicao(Exportacao tipo)
{
    static const Definicao produtos{"PRODUTOS", "ImpProduto",
                                    {{"CODIGO", Tipo::Texto}, {"NOME", Tipo::Texto}, {"CLASSE", Tipo::Inteiro},
                                     {"VALOR", Tipo::Valor}, {"UNIDADE", Tipo::Texto}, {"CUSTO", Tipo::Valor},
                                     {"FORNECEDOR", Tipo::Inteiro}, {"LOCACAO", Tipo::Texto},
                                     {"REFERENCIA", Tipo::Texto}}};
    static const Definicao fornecedores{"FORNECEDOR", "ImpForne",
                                        {{"CODIGO", Tipo::Inteiro}, {"NOME", Tipo::Texto}, {"ENDERECO", Tipo::Texto},
                                         {"CIDADE", Tipo::Texto}, {"ESTADO", Tipo::Texto}, {"CEP", Tipo::Texto},
                                         {"FONE", Tipo::Texto}, {"FAX", Tipo::Texto}, {"ESTADUAL", Tipo::Texto},
                                         {"OPERADOR", Tipo::Texto}, {"CNPJ", Tipo::Texto}, {"EMAIL", Tipo::Texto},
                                         {"PAGINA", Tipo::Texto}, {"CONTATO", Tipo::Texto}}};
    static const Definicao clientes{"CLIENTES", "ImpClientes",
                                    {{"CODIGO", Tipo::Inteiro}, {"NOME", Tipo::Texto}, {"FANTASIA", Tipo::Texto},
                                     {"ENDERECO", Tipo::Texto}, {"BAIRRO", Tipo::Texto}, {"CIDADE", Tipo::Texto},
                                     {"ESTADO", Tipo::Texto}, {"CEP", Tipo::Texto}, {"FONE", Tipo::Texto},
                                     {"FAX", Tipo::Texto}, {"VEDEDOR", Tipo::Inteiro}, {"EMAIL", Tipo::Texto},
                                     {"CONTATO", Tipo::Texto}, {"CNPJ", Tipo::Texto}, {"ESTADUAL", Tipo::Texto}}};
    switch (tipo) {
    case Exportacao::Fornecedores: return fornecedores;
    case Exportacao::Clientes: return clientes;
    case Exportacao::Produtos: break;
    }
    return produtos;
}

// Money as "0.00" with the decimal comma; an empty value is "0,00".
QString valor(const QVariant &v)
{
    // NULL becomes 0.0 so it prints exactly like a stored zero.
    return FormataValor(QStringLiteral("0.00"), v.isNull() ? 0.0 : v.toDouble());
}

}

QString TabelaExportacao(Exportacao tipo) { return QString::fromLatin1(definicao(tipo).tabela); }

QStringList CamposExportacao(Exportacao tipo)
{
    QStringList l;
    for (const Campo &c : definicao(tipo).campos)
        l << QString::fromLatin1(c.nome);
    return l;
}

QString ArquivoExportacao(Exportacao tipo, const QTime &hora)
{
    // Example: Clientes at 14:05:07 gives "ImpClientes07.csv". Only the seconds vary, so any
    // export of the same kind whose clock shows the same second reuses that name.
    return Pastas::ArquivoFabricante(QString::fromLatin1(definicao(tipo).arquivo)
                                     + QStringLiteral("%1.csv").arg(hora.second(), 2, 10, QLatin1Char('0')));
}

// Scans for the first character that would break a column; without one the value comes back
// untouched. Example: a;"b becomes "a;""b".
QString CampoCsv(const QString &v)
{
    for (QChar c : v) {
        if (c == QLatin1Char(';') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            QString r = v;
            r.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + r + QLatin1Char('"');
        }
    }
    return v;
}

ResultadoExportacao Exporta(const QSqlDatabase &db, Exportacao tipo, const std::function<void(int)> &progresso)
{
    const Definicao &d = definicao(tipo);
    const QString tabela = QString::fromLatin1(d.tabela);
    ResultadoExportacao r;
    // Builds the failure result: RecusaDoBanco's wording when it rewrote the message, otherwise a
    // generic text naming the table. arquivo is cleared so the caller sees no file.
    const auto falhaTabela = [&r, &tabela](const QString &texto) {
        // The database's refusal in the program's words (a server away told as such).
        const QString recusa = RecusaDoBanco(texto, QStringLiteral("a tabela %1 não foi exportada").arg(tabela));
        r.erro = recusa != texto ? recusa : QStringLiteral("Erro ao ler a tabela ") + tabela + QStringLiteral(":\n") + texto;
        r.arquivo.clear();
        return r;
    };

    // The count only moves the progress bar.
    qint64 total = 0;
    {
        // Kept in its own block so this reader is destroyed before the row read begins.
        Leitura c(db, QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        if (!c.exec())
            return falhaTabela(c.erro());
        // No result row leaves total at 0, which the progress step treats as 100.
        if (c.next())
            total = c.value(0).toLongLong();
    }

    const QStringList nomes = CamposExportacao(tipo);
    Leitura q(db, QStringLiteral("SELECT ") + nomes.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela
                      + QStringLiteral(" ORDER BY ID"));

    QByteArray buffer;
    buffer.reserve(1 << 17);
    QString linha;
    for (const QString &n : nomes)
        linha += n + QLatin1Char(';');
    // The header ends with ';' after the last name, matching the trailing ';' of every row.
    buffer += Portas::Codifica(linha) + "\r\n";

    // The SELECT was built from this same field list, so lida.valor(i) lines up with d.campos[i].
    const int n = int(d.campos.size());
    int ultimo = -1;
    // Each row written as it is fetched, none kept.
    const bool lidas = q.cadaLinha([&](const LinhaLida &lida) {
        linha.clear();
        for (int i = 0; i < n; ++i) {
            const QVariant v = lida.valor(i);
            switch (d.campos[i].tipo) {
            case Tipo::Texto: {
                const QString t = v.toString();
                // Only the first products column (CODIGO) gets the "Cod:" prefix, added before
                // quoting.
                linha += CampoCsv(i == 0 && tipo == Exportacao::Produtos ? QStringLiteral("Cod:") + t : t);
                break;
            }
            case Tipo::Inteiro:
                if (!v.isNull())
                    linha += QString::number(v.toLongLong());
                break;
            case Tipo::Valor: linha += valor(v); break;
            }
            linha += QLatin1Char(';');
        }
        buffer += Portas::Codifica(linha);
        buffer += "\r\n";
        // Row number x 100 / (rows - 1), as far as the count reaches; one row is 100.
        if (progresso) {
            // r.linhas is still the zero-based row number here. With total 5, rows 0, 2 and 4 give
            // 0, 50 and 100. min caps the value at 100 if more rows arrive than were counted.
            // ultimo keeps the same percent from being sent twice.
            const int p = total > 1 ? int(std::min<qint64>(100, r.linhas * 100 / (total - 1))) : 100;
            if (p != ultimo)
                progresso(ultimo = p);
        }
        ++r.linhas;
    });
    // A read failure drops the whole buffer; nothing reaches the disk.
    if (!lidas)
        return falhaTabela(q.erro());

    // Named at the moment of the save; a file of that name is replaced.
    const QString destino = ArquivoExportacao(tipo, Relogio::Hora());
    // On a failed save GravaArquivo fills r.erro and arquivo stays empty.
    if (!Configuracao::GravaArquivo(destino, buffer, &r.erro))
        return r;
    r.arquivo = destino;
    return r;
}

TFormExpExcel::TFormExpExcel(QWidget *parent) : Formulario(parent)
{
    setObjectName(QStringLiteral("FormExpExcel"));
    setWindowTitle(QStringLiteral("Exporta para Excel"));
    BitBtn1 = Campos::Botao(this, "BitBtn1", QStringLiteral("Exportar Arquivo de Produtos"));
    BitBtn2 = Campos::Botao(this, "BitBtn2", QStringLiteral("Exportar Arquivo de Fornecedores"));
    BitBtn3 = Campos::Botao(this, "BitBtn3", QStringLiteral("Exportar Arquivo de Clientes"));
    BitBtn4 = Campos::Botao(this, "BitBtn4", QStringLiteral("Retornar"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    connect(BitBtn1, &QPushButton::clicked, this, &TFormExpExcel::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFormExpExcel::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormExpExcel::BitBtn3Click);
    // "Retornar" closes the dialog as rejected.
    connect(BitBtn4, &QPushButton::clicked, this, &QDialog::reject);

    auto *v = new QVBoxLayout(this);
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3})
        v->addWidget(b);
    v->addWidget(ProgressBar1);
    v->addWidget(BitBtn4, 0, Qt::AlignRight);
    resize(360, height());
}

void TFormExpExcel::BitBtn1Click() { exporta(Exportacao::Produtos); }
void TFormExpExcel::BitBtn2Click() { exporta(Exportacao::Fornecedores); }
void TFormExpExcel::BitBtn3Click() { exporta(Exportacao::Clientes); }

void TFormExpExcel::exporta(Exportacao tipo)
{
    // Exporta runs to the end before returning, so repaint is what makes each step visible while
    // it works.
    const ResultadoExportacao r = Exporta(Logon->Conecta, tipo, [this](int p) {
        ProgressBar1->setValue(p);
        ProgressBar1->repaint();
    });
    // An empty erro means success and a file name to open.
    if (r.erro.isEmpty())
        Documentos::Abre(r.arquivo, this);
    else
        Mensagens::Erro(r.erro, QString(), this);
    // The bar returns to zero whether the export worked or not.
    ProgressBar1->setValue(0);
}
