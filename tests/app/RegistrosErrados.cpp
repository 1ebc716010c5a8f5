#include "RegistrosErrados.h"
#include "PercursoFormularios.h"

#include "core/Formularios.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Formato.h"
#include "platform/Formulario.h"

#include <QDate>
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

const QList<Percurso::Errado> &errados()
{
    static const QList<Percurso::Errado> lista{
        Percurso::errado<ErradoDataDeDoisDigitos>("ErradoDataDeDoisDigitos", {"ida e volta muda principal.CLIENTES.NASC", "MaskEdit1 \"10/06/1987\""}),
        Percurso::errado<ErradoBuscaGrava>("ErradoBuscaGrava", {"código digitado para buscar"}),
    };
    return lista;
}

}

namespace RegistrosErrados {

void Registra() { Percurso::Registra(errados()); }
QStringList Classes() { return Percurso::Classes(errados()); }
QStringList Faltas(const QString &classe) { return Percurso::Faltas(errados(), classe); }

}
