#include "RegistrosErrados.h"
#include "PercursoFormularios.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Formulario.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <utility>

namespace {

// A grid over the rows of sql, one column per field, the first the record's key.
QStandardItemModel *linhas(QObject *dono, const QString &sql)
{
    auto *m = new QStandardItemModel(dono);
    QSqlQuery q(Logon->Conecta);
    q.exec(sql);
    while (q.next()) {
        QList<QStandardItem *> linha;
        for (int i = 0; i < q.record().count(); ++i) {
            auto *item = new QStandardItem(Campos::TextoDaGrade(q.value(i)));
            item->setData(q.value(i), Qt::UserRole);
            linha << item;
        }
        m->appendRow(linha);
    }
    return m;
}

QPushButton *semPadrao(QPushButton *b)
{
    b->setAutoDefault(false);
    return b;
}

// A register over the rows of sql in a grid, the first column the record's key: code
// ("Edit1") and name ("Edit2") under the grid, the fields a fixture adds below them, then
// its confirm ("BitBtn1"). Each fixture carries one fault in what it shows or writes.
class RegistroDeGrade : public Formulario {
public:
    QVariant RegistroAtual() const override
    {
        const int linha = Campos::LinhaAtual(m_grade);
        return linha < 0 ? QVariant() : valor(linha, 0);
    }

protected:
    RegistroDeGrade(QWidget *pai, const QString &sql, int codigo, int nome, const QString &rotuloCodigo,
                    const QString &rotuloNome)
        : Formulario(pai), m_lay(new QGridLayout(this))
    {
        m_grade = Campos::Grade(this, "DBGrid1", linhas(this, sql));
        m_codigo = Campos::Campo(this, "Edit1", codigo);
        m_nome = Campos::Campo(this, "Edit2", nome);
        m_lay->addWidget(m_grade, 0, 0, 1, 2);
        poe(rotuloCodigo, m_codigo);
        poe(rotuloNome, m_nome);
    }
    // A field of the fixture's own, labelled, under the last one.
    QLineEdit *campo(const char *nome, const QString &rotulo)
    {
        QLineEdit *e = Campos::Campo(this, nome);
        poe(rotulo, e);
        return e;
    }
    // The confirm under the fields, then the first row shown (the fixture has said how).
    void confirma(const QString &texto, std::function<void()> acao)
    {
        auto *b = semPadrao(Campos::Botao(this, "BitBtn1", texto));
        m_lay->addWidget(b, m_linhas + 1, 1);
        connect(b, &QPushButton::clicked, this, std::move(acao));
        m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    }
    QVariant valor(int linha, int coluna) const { return m_grade->model()->index(linha, coluna).data(Qt::UserRole); }
    // Code and name of the row shown (none: empty).
    void mostraCodigoENome(int linha)
    {
        m_codigo->setText(linha < 0 ? QString() : valor(linha, 0).toString());
        m_nome->setText(linha < 0 ? QString() : valor(linha, 1).toString());
    }

    QTableView *m_grade;
    QLineEdit *m_codigo, *m_nome;

private:
    void poe(const QString &rotulo, QLineEdit *e)
    {
        ++m_linhas;
        m_lay->addWidget(new QLabel(rotulo, this), m_linhas, 0);
        m_lay->addWidget(e, m_linhas, 1);
    }

    QGridLayout *m_lay;
    int m_linhas = 0;
};

// The customer's birth date shown "dd/mm/yy" and read back from that text on every
// confirm: 1950 comes back as 2050.
class ErradoDataDeDoisDigitos : public RegistroDeGrade {
public:
    explicit ErradoDataDeDoisDigitos(QWidget *pai)
        : RegistroDeGrade(pai, QStringLiteral("SELECT CODIGO, NOME, NASC FROM CLIENTES ORDER BY CODIGO"), 6, 40,
                          QStringLiteral("Código"), QStringLiteral("Nome"))
    {
        m_nasc = campo("MaskEdit1", QStringLiteral("Nascimento"));
        m_nasc->setInputMask(QStringLiteral("99/99/99;_"));
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            mostraCodigoENome(linha);
            m_nasc->setText(linha < 0 ? QString() : TextoData(valor(linha, 2).toDate()));
        });
        confirma(QStringLiteral("&Confirma "), [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE CLIENTES SET NOME = ?, NASC = ? WHERE CODIGO = ?"));
            q.addBindValue(m_nome->text());
            q.addBindValue(LeData(m_nasc->text()));
            q.addBindValue(m_codigo->text().toInt());
            q.exec();
        });
    }

private:
    QLineEdit *m_nasc;
};

// A group's code typed to look it up is taken for an edit: the move that follows saves
// the name shown under the code typed, renaming that group.
class ErradoBuscaGrava : public RegistroDeGrade {
public:
    explicit ErradoBuscaGrava(QWidget *pai)
        : RegistroDeGrade(pai, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID"), 2, 20, QStringLiteral("Codigo"),
                          QStringLiteral("SubIten"))
    {
        for (QLineEdit *e : {m_codigo, m_nome})
            connect(e, &QLineEdit::textEdited, this, [this] { m_digitado = true; });
        Campos::LinhaSegue(m_grade, [this](int) { return grava(); }, [this](int linha) {
            mostraCodigoENome(linha);
            m_digitado = false;
        });
        confirma(QStringLiteral("Confirme"), [this] { grava(); });
    }

private:
    bool grava()
    {
        if (!m_digitado)
            return true;
        m_digitado = false;
        QSqlQuery q(Logon->Conecta);
        q.prepare(QStringLiteral("UPDATE TIPOS SET NOME = ? WHERE CODIGO = ?"));
        q.addBindValue(m_nome->text());
        q.addBindValue(m_codigo->text().toInt());
        return q.exec();
    }

    bool m_digitado = false;
};

// A group's amount shown in cents and read back from that text on every confirm:
// 1234.567 comes back as 1234.57.
class ErradoArredondaMostrado : public RegistroDeGrade {
public:
    explicit ErradoArredondaMostrado(QWidget *pai)
        : RegistroDeGrade(pai, QStringLiteral("SELECT CODIGO, NOME, VALOR FROM TIPOS ORDER BY ID"), 2, 20,
                          QStringLiteral("Codigo"), QStringLiteral("SubIten"))
    {
        m_valor = campo("Edit3", QStringLiteral("Valor"));
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            mostraCodigoENome(linha);
            m_valor->setText(linha < 0 || valor(linha, 2).isNull()
                                 ? QString()
                                 : FormataValor(QStringLiteral("0.00"), valor(linha, 2).toDouble()));
        });
        confirma(QStringLiteral("Confirme"), [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE TIPOS SET VALOR = ? WHERE CODIGO = ?"));
            q.addBindValue(m_valor->text().isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(LeValor(m_valor->text())));
            q.addBindValue(m_codigo->text().toInt());
            q.exec();
        });
    }

private:
    QLineEdit *m_valor;
};

// The customer's birth date in a field of its own, typed with its four-digit year, but
// a paste by Ctrl+V goes into the two-digit mask: "11/07/1986" pasted shows
// "11/07/19", 2019.
class ErradoDataColadaCurta : public RegistroDeGrade {
public:
    explicit ErradoDataColadaCurta(QWidget *pai)
        : RegistroDeGrade(pai, QStringLiteral("SELECT CODIGO, NOME, NASC FROM CLIENTES ORDER BY CODIGO"), 6, 40,
                          QStringLiteral("Código"), QStringLiteral("Nome"))
    {
        m_nome->setReadOnly(true);
        m_nasc = campo("MaskEdit1", QStringLiteral("Nascimento"));
        m_nasc->setInputMask(QStringLiteral("99/99/9999;_"));
        m_nasc->installEventFilter(this);
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            mostraCodigoENome(linha);
            const QDate guardada = linha < 0 ? QDate() : valor(linha, 2).toDate();
            m_nasc->setInputMask(QStringLiteral("99/99/9999;_"));
            m_nasc->setText(guardada.toString(QStringLiteral("dd/MM/yyyy")));
            m_mostrado = m_nasc->text();
        });
        confirma(QStringLiteral("&Confirma "), [this] {
            if (m_nasc->text() == m_mostrado)
                return;
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE CLIENTES SET NASC = ? WHERE CODIGO = ?"));
            q.addBindValue(Campos::LeData(m_nasc));
            q.addBindValue(m_codigo->text().toInt());
            q.exec();
        });
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_nasc && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->matches(QKeySequence::Paste)) {
            m_nasc->setInputMask(QStringLiteral("99/99/99;_"));
            m_nasc->setCursorPosition(0);
            m_nasc->insert(QGuiApplication::clipboard()->text());
            return true;
        }
        return RegistroDeGrade::eventFilter(o, e);
    }

private:
    QLineEdit *m_nasc;
    QString m_mostrado;
};

// A group's confirm writes every column with what was read when the register
// opened: a price, a cost or a name another terminal stored meanwhile is put back.
class ErradoGravaTudo : public RegistroDeGrade {
public:
    explicit ErradoGravaTudo(QWidget *pai)
        : RegistroDeGrade(pai, QStringLiteral("SELECT CODIGO, NOME, QUANT, VALOR FROM TIPOS ORDER BY ID"), 2, 20,
                          QStringLiteral("Codigo"), QStringLiteral("SubIten"))
    {
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            m_linha = linha;
            mostraCodigoENome(linha);
        });
        confirma(QStringLiteral("Confirme"), [this] {
            if (m_linha < 0)
                return;
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE TIPOS SET NOME = ?, QUANT = ?, VALOR = ? WHERE CODIGO = ?"));
            for (int c : {1, 2, 3, 0})
                q.addBindValue(valor(m_linha, c));
            q.exec();
        });
    }

private:
    int m_linha = -1;
};

const QList<Percurso::Errado> &errados()
{
    static const QList<Percurso::Errado> lista{
        Percurso::errado<ErradoDataDeDoisDigitos>("ErradoDataDeDoisDigitos", {"ida e volta muda principal.CLIENTES.NASC", "MaskEdit1 \"10/06/1987\""}),
        Percurso::errado<ErradoBuscaGrava>("ErradoBuscaGrava", {"código digitado para buscar"}),
        Percurso::errado<ErradoArredondaMostrado>("ErradoArredondaMostrado", {"ida e volta muda principal.TIPOS.VALOR"}),
        Percurso::errado<ErradoDataColadaCurta>("ErradoDataColadaCurta", {"MaskEdit1 \"11/07/1986\" colada com Ctrl+V"}),
        Percurso::errado<ErradoGravaTudo>("ErradoGravaTudo", {"desfaz o que outro terminal gravou"}),
    };
    return lista;
}

}

namespace RegistrosErrados {

void Registra() { Percurso::Registra(errados()); }
QStringList Classes() { return Percurso::Classes(errados()); }
QStringList Faltas(const QString &classe) { return Percurso::Faltas(errados(), classe); }

}
