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

// The customer's birth date shown "dd/mm/yy" and read back from that text on every
// confirm: 1950 comes back as 2050.
class ErradoDataDeDoisDigitos : public Formulario {
public:
    explicit ErradoDataDeDoisDigitos(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        m_grade = Campos::Grade(this, "DBGrid1", linhas(this, QStringLiteral("SELECT CODIGO, NOME, NASC FROM CLIENTES ORDER BY CODIGO")));
        m_codigo = Campos::Campo(this, "Edit1", 6);
        m_nome = Campos::Campo(this, "Edit2", 40);
        m_nasc = Campos::Campo(this, "MaskEdit1");
        m_nasc->setInputMask(QStringLiteral("99/99/99;_"));
        lay->addWidget(m_grade, 0, 0, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Código"), this), 1, 0);
        lay->addWidget(m_codigo, 1, 1);
        lay->addWidget(new QLabel(QStringLiteral("Nome"), this), 2, 0);
        lay->addWidget(m_nome, 2, 1);
        lay->addWidget(new QLabel(QStringLiteral("Nascimento"), this), 3, 0);
        lay->addWidget(m_nasc, 3, 1);
        auto *confirma = semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirma ")));
        lay->addWidget(confirma, 4, 1);
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            const auto valor = [&](int c) { return m_grade->model()->index(linha, c).data(Qt::UserRole); };
            m_codigo->setText(linha < 0 ? QString() : valor(0).toString());
            m_nome->setText(linha < 0 ? QString() : valor(1).toString());
            m_nasc->setText(linha < 0 ? QString() : TextoData(valor(2).toDate()));
        });
        connect(confirma, &QPushButton::clicked, this, [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE CLIENTES SET NOME = ?, NASC = ? WHERE CODIGO = ?"));
            q.addBindValue(m_nome->text());
            q.addBindValue(LeData(m_nasc->text()));
            q.addBindValue(m_codigo->text().toInt());
            q.exec();
        });
        m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    }
    QVariant RegistroAtual() const override
    {
        const int linha = Campos::LinhaAtual(m_grade);
        return linha < 0 ? QVariant() : m_grade->model()->index(linha, 0).data(Qt::UserRole);
    }

private:
    QTableView *m_grade;
    QLineEdit *m_codigo, *m_nome, *m_nasc;
};

// A group's code typed to look it up is taken for an edit: the move that follows saves
// the name shown under the code typed, renaming that group.
class ErradoBuscaGrava : public Formulario {
public:
    explicit ErradoBuscaGrava(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        m_grade = Campos::Grade(this, "DBGrid1", linhas(this, QStringLiteral("SELECT CODIGO, NOME FROM TIPOS ORDER BY ID")));
        m_codigo = Campos::Campo(this, "Edit1", 2);
        m_nome = Campos::Campo(this, "Edit2", 20);
        lay->addWidget(m_grade, 0, 0, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Codigo"), this), 1, 0);
        lay->addWidget(m_codigo, 1, 1);
        lay->addWidget(new QLabel(QStringLiteral("SubIten"), this), 2, 0);
        lay->addWidget(m_nome, 2, 1);
        auto *confirma = semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme")));
        lay->addWidget(confirma, 3, 1);
        for (QLineEdit *e : {m_codigo, m_nome})
            connect(e, &QLineEdit::textEdited, this, [this] { m_digitado = true; });
        Campos::LinhaSegue(m_grade, [this](int) { return grava(); }, [this](int linha) {
            const auto valor = [&](int c) { return m_grade->model()->index(linha, c).data(Qt::UserRole); };
            m_codigo->setText(linha < 0 ? QString() : valor(0).toString());
            m_nome->setText(linha < 0 ? QString() : valor(1).toString());
            m_digitado = false;
        });
        connect(confirma, &QPushButton::clicked, this, [this] { grava(); });
        m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    }
    QVariant RegistroAtual() const override
    {
        const int linha = Campos::LinhaAtual(m_grade);
        return linha < 0 ? QVariant() : m_grade->model()->index(linha, 0).data(Qt::UserRole);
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

    QTableView *m_grade;
    QLineEdit *m_codigo, *m_nome;
    bool m_digitado = false;
};

// A group's amount shown in cents and read back from that text on every confirm:
// 1234.567 comes back as 1234.57.
class ErradoArredondaMostrado : public Formulario {
public:
    explicit ErradoArredondaMostrado(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        m_grade = Campos::Grade(this, "DBGrid1", linhas(this, QStringLiteral("SELECT CODIGO, NOME, VALOR FROM TIPOS ORDER BY ID")));
        m_codigo = Campos::Campo(this, "Edit1", 2);
        m_nome = Campos::Campo(this, "Edit2", 20);
        m_valor = Campos::Campo(this, "Edit3");
        lay->addWidget(m_grade, 0, 0, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Codigo"), this), 1, 0);
        lay->addWidget(m_codigo, 1, 1);
        lay->addWidget(new QLabel(QStringLiteral("SubIten"), this), 2, 0);
        lay->addWidget(m_nome, 2, 1);
        lay->addWidget(new QLabel(QStringLiteral("Valor"), this), 3, 0);
        lay->addWidget(m_valor, 3, 1);
        auto *confirma = semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme")));
        lay->addWidget(confirma, 4, 1);
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            const auto valor = [&](int c) { return m_grade->model()->index(linha, c).data(Qt::UserRole); };
            m_codigo->setText(linha < 0 ? QString() : valor(0).toString());
            m_nome->setText(linha < 0 ? QString() : valor(1).toString());
            m_valor->setText(linha < 0 || valor(2).isNull() ? QString() : FormataValor(QStringLiteral("0.00"), valor(2).toDouble()));
        });
        connect(confirma, &QPushButton::clicked, this, [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE TIPOS SET VALOR = ? WHERE CODIGO = ?"));
            q.addBindValue(m_valor->text().isEmpty() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(LeValor(m_valor->text())));
            q.addBindValue(m_codigo->text().toInt());
            q.exec();
        });
        m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    }
    QVariant RegistroAtual() const override
    {
        const int linha = Campos::LinhaAtual(m_grade);
        return linha < 0 ? QVariant() : m_grade->model()->index(linha, 0).data(Qt::UserRole);
    }

private:
    QTableView *m_grade;
    QLineEdit *m_codigo, *m_nome, *m_valor;
};

// The customer's birth date in a field of its own, typed with its four-digit year, but
// a paste by Ctrl+V goes into the two-digit mask: "11/07/1986" pasted shows
// "11/07/19", 2019.
class ErradoDataColadaCurta : public Formulario {
public:
    explicit ErradoDataColadaCurta(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        m_grade = Campos::Grade(this, "DBGrid1", linhas(this, QStringLiteral("SELECT CODIGO, NOME, NASC FROM CLIENTES ORDER BY CODIGO")));
        m_codigo = Campos::Campo(this, "Edit1", 6);
        m_nome = Campos::Campo(this, "Edit2", 40);
        m_nome->setReadOnly(true);
        m_nasc = Campos::Campo(this, "MaskEdit1");
        m_nasc->setInputMask(QStringLiteral("99/99/9999;_"));
        m_nasc->installEventFilter(this);
        lay->addWidget(m_grade, 0, 0, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Código"), this), 1, 0);
        lay->addWidget(m_codigo, 1, 1);
        lay->addWidget(new QLabel(QStringLiteral("Nome"), this), 2, 0);
        lay->addWidget(m_nome, 2, 1);
        lay->addWidget(new QLabel(QStringLiteral("Nascimento"), this), 3, 0);
        lay->addWidget(m_nasc, 3, 1);
        auto *confirma = semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("&Confirma ")));
        lay->addWidget(confirma, 4, 1);
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            const auto valor = [&](int c) { return m_grade->model()->index(linha, c).data(Qt::UserRole); };
            m_codigo->setText(linha < 0 ? QString() : valor(0).toString());
            m_nome->setText(linha < 0 ? QString() : valor(1).toString());
            m_guardada = linha < 0 ? QDate() : valor(2).toDate();
            m_nasc->setInputMask(QStringLiteral("99/99/9999;_"));
            m_nasc->setText(m_guardada.toString(QStringLiteral("dd/MM/yyyy")));
            m_mostrado = m_nasc->text();
        });
        connect(confirma, &QPushButton::clicked, this, [this] {
            if (m_nasc->text() == m_mostrado)
                return;
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE CLIENTES SET NASC = ? WHERE CODIGO = ?"));
            q.addBindValue(Campos::LeData(m_nasc));
            q.addBindValue(m_codigo->text().toInt());
            q.exec();
        });
        m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    }
    QVariant RegistroAtual() const override
    {
        const int linha = Campos::LinhaAtual(m_grade);
        return linha < 0 ? QVariant() : m_grade->model()->index(linha, 0).data(Qt::UserRole);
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
        return Formulario::eventFilter(o, e);
    }

private:
    QTableView *m_grade;
    QLineEdit *m_codigo, *m_nome, *m_nasc;
    QDate m_guardada;
    QString m_mostrado;
};

// A group's confirm writes every column with what was read when the register
// opened: a price, a cost or a name another terminal stored meanwhile is put back.
class ErradoGravaTudo : public Formulario {
public:
    explicit ErradoGravaTudo(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        m_grade = Campos::Grade(this, "DBGrid1", linhas(this, QStringLiteral("SELECT CODIGO, NOME, QUANT, VALOR FROM TIPOS ORDER BY ID")));
        m_codigo = Campos::Campo(this, "Edit1", 2);
        m_nome = Campos::Campo(this, "Edit2", 20);
        lay->addWidget(m_grade, 0, 0, 1, 2);
        lay->addWidget(new QLabel(QStringLiteral("Codigo"), this), 1, 0);
        lay->addWidget(m_codigo, 1, 1);
        lay->addWidget(new QLabel(QStringLiteral("SubIten"), this), 2, 0);
        lay->addWidget(m_nome, 2, 1);
        auto *confirma = semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("Confirme")));
        lay->addWidget(confirma, 3, 1);
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            m_linha = linha;
            const auto valor = [&](int c) { return m_grade->model()->index(linha, c).data(Qt::UserRole); };
            m_codigo->setText(linha < 0 ? QString() : valor(0).toString());
            m_nome->setText(linha < 0 ? QString() : valor(1).toString());
        });
        connect(confirma, &QPushButton::clicked, this, [this] {
            if (m_linha < 0)
                return;
            const auto valor = [&](int c) { return m_grade->model()->index(m_linha, c).data(Qt::UserRole); };
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE TIPOS SET NOME = ?, QUANT = ?, VALOR = ? WHERE CODIGO = ?"));
            q.addBindValue(valor(1));
            q.addBindValue(valor(2));
            q.addBindValue(valor(3));
            q.addBindValue(valor(0));
            q.exec();
        });
        m_grade->setCurrentIndex(m_grade->model()->index(0, 0));
    }
    QVariant RegistroAtual() const override
    {
        const int linha = Campos::LinhaAtual(m_grade);
        return linha < 0 ? QVariant() : m_grade->model()->index(linha, 0).data(Qt::UserRole);
    }

private:
    QTableView *m_grade;
    QLineEdit *m_codigo, *m_nome;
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
