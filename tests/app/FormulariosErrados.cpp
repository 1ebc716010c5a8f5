#include "FormulariosErrados.h"
#include "PercursoFormularios.h"

#include "core/DialogoRelatorio.h"
#include "core/Formularios.h"
#include "core/Login.h"
#include "platform/Campos.h"
#include "platform/Convencoes.h"
#include "platform/Formato.h"
#include "platform/Formulario.h"
#include "platform/Mensagens.h"

#include <QDate>
#include <QItemSelectionModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>

#include <functional>
#include <utility>

namespace {

// Three records; the key is the first column, the name the second.
QStandardItemModel *tresRegistros(QObject *dono)
{
    auto *m = new QStandardItemModel(0, 2, dono);
    for (const auto &[chave, nome] : {std::pair{"11", "ARROZ"}, {"12", "FEIJAO"}, {"13", "CAFE"}})
        m->appendRow({new QStandardItem(QString::fromLatin1(chave)), new QStandardItem(QString::fromLatin1(nome))});
    return m;
}

// A button never drawn as the default (only the one of ErradoEnterSemPadrao is).
QPushButton *semPadrao(QPushButton *b)
{
    b->setAutoDefault(false);
    return b;
}

// The record "&Excluir" would delete follows a click on the grid, not the keys.
class ErradoGradeSoClique : public Formulario {
public:
    explicit ErradoGradeSoClique(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *grade = Campos::Grade(this, "DBGrid1", tresRegistros(this));
        lay->addWidget(grade, 0, 0);
        lay->addWidget(semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("&Excluir"))), 1, 0);
        connect(grade, &QAbstractItemView::clicked, this,
                [this, grade](const QModelIndex &i) { m_chave = grade->model()->index(i.row(), 0).data(); });
    }
    QVariant RegistroAtual() const override { return m_chave; }

private:
    QVariant m_chave;
};

// A speed button that takes the focus, beside a code field whose leave step asks.
class ErradoBotaoComFoco : public Formulario {
public:
    explicit ErradoBotaoComFoco(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *codigo = Campos::Campo(this, "Edit1", 6);
        lay->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
        lay->addWidget(codigo, 0, 1);
        lay->addWidget(semPadrao(Campos::Botao(this, "SpeedButton1", QStringLiteral("&Excluir"))), 1, 1);
        Convencoes::AoSair(codigo, [this, codigo] {
            if (!codigo->text().isEmpty())
                Mensagens::Confirma(QStringLiteral("Não cadastrado - Deseja cadastrar ?"), QString(), this);
        });
    }
};

// A date column edited in a plain field.
class ErradoDataSemMascara : public Formulario {
public:
    explicit ErradoDataSemMascara(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *data = Campos::Campo(this, "Edit1", 10);
        auto *rotulo = new QLabel(QStringLiteral("Vencimento"), this);
        rotulo->setBuddy(data);
        lay->addWidget(rotulo, 0, 0);
        lay->addWidget(data, 0, 1);
        lay->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 0);
        lay->addWidget(Campos::Campo(this, "Edit2", 30), 1, 1);
    }
};

// A date field whose mask leaves the year optional, read on leaving as the century's
// year of the digit typed: "01/04/2" becomes 01/04/02; and "01041975" is cut to 01/04/19.
class ErradoDataAnoOpcional : public Formulario {
public:
    explicit ErradoDataAnoOpcional(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *data = Campos::Campo(this, "MaskEdit1");
        data->setInputMask(QStringLiteral("99/99/00;_"));
        lay->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 0, 0);
        lay->addWidget(data, 0, 1);
        lay->addWidget(new QLabel(QStringLiteral("Nome"), this), 1, 0);
        lay->addWidget(Campos::Campo(this, "Edit2", 30), 1, 1);
        Convencoes::AoSair(data, [data] {
            const QStringList partes = data->text().split(QLatin1Char('/'));
            if (partes.size() != 3 || partes[2].trimmed().isEmpty())
                return;
            const QDate d(2000 + partes[2].trimmed().toInt(), partes[1].toInt(), partes[0].toInt());
            if (d.isValid())
                data->setText(d.toString(QStringLiteral("dd/MM/yy")));
        });
    }
};

// The bar is stepped once the rows have been read, not while they are.
class ErradoBarraDepois : public Formulario {
public:
    explicit ErradoBarraDepois(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *barra = new QProgressBar(this);
        barra->setObjectName(QStringLiteral("ProgressBar1"));
        barra->setRange(0, 100);
        barra->setValue(0);
        lay->addWidget(barra, 0, 0);
        auto *imprime = semPadrao(Campos::Botao(this, "BitBtn1", QStringLiteral("Imprimir")));
        lay->addWidget(imprime, 1, 0);
        connect(imprime, &QPushButton::clicked, this, [barra] {
            QStringList codigos;
            {
                QSqlQuery q(Logon->Conecta);
                q.exec(QStringLiteral("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO"));
                while (q.next())
                    codigos << q.value(0).toString();
            }
            for (int i = 1; i <= codigos.size(); ++i)
                barra->setValue(i * 100 / int(codigos.size()));
        });
    }
};

// "Imprimir" is drawn as the default, but the opening field swallows Enter.
class ErradoEnterSemPadrao : public Formulario {
public:
    explicit ErradoEnterSemPadrao(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *campo = Campos::Campo(this, "Edit1", 10);
        Campos::AoEnter(campo, [] {});
        lay->addWidget(campo, 0, 0);
        auto *imprime = Campos::Botao(this, "BitBtn1", QStringLiteral("Imprimir"));
        lay->addWidget(imprime, 1, 0);
        connect(imprime, &QPushButton::clicked, this, [] {});
        BotaoPadrao(imprime);
        campo->setFocus();
    }
};

// The name typed is dropped when the grid or a navigator moves to another record.
class ErradoMovePerdeEdicao : public Formulario {
public:
    explicit ErradoMovePerdeEdicao(QWidget *pai) : Formulario(pai)
    {
        auto *lay = new QGridLayout(this);
        auto *grade = Campos::Grade(this, "DBGrid1", tresRegistros(this));
        auto *nome = Campos::Campo(this, "Edit1", 30);
        lay->addWidget(grade, 0, 0, 1, 4);
        lay->addWidget(nome, 1, 0, 1, 4);
        const auto mostra = [grade, nome](int linha) {
            nome->setText(linha < 0 ? QString() : grade->model()->index(linha, 1).data().toString());
        };
        Campos::LinhaSegue(grade, {}, mostra);
        QPushButton *setas[4];
        const char *nomes[4] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"};
        const char *textos[4] = {"<<", "<", ">", ">>"};
        for (int i = 0; i < 4; ++i) {
            setas[i] = semPadrao(Campos::Botao(this, nomes[i], QString::fromLatin1(textos[i])));
            lay->addWidget(setas[i], 2, i);
        }
        Campos::Navegacao(
            setas[0], setas[1], setas[2], setas[3], [grade] { return Campos::LinhaAtual(grade); },
            [grade] { return grade->model()->rowCount(); },
            [grade](int linha) { grade->setCurrentIndex(grade->model()->index(linha, 0)); });
        grade->setCurrentIndex(grade->model()->index(0, 0));
    }
};

// A register over the suppliers the walk seeds: the grid of them, "Código" (its leave
// step looks the supplier up) and "Nome"; the record it acts on is m_atual, the code of
// the supplier last shown. Each subclass gets one fault.
class ErradoFornecedores : public Formulario {
public:
    explicit ErradoFornecedores(QWidget *pai) : Formulario(pai)
    {
        m_modelo = new QStandardItemModel(0, 2, this);
        m_grade = Campos::Grade(this, "DBGrid1", m_modelo);
        Edit1 = Campos::Campo(this, "Edit1", 6);
        Edit2 = Campos::Campo(this, "Edit2", 40);
        m_lay = new QGridLayout(this);
        m_lay->addWidget(m_grade, 0, 0, 1, 4);
        m_lay->addWidget(new QLabel(QStringLiteral("Código"), this), 1, 0);
        m_lay->addWidget(Edit1, 1, 1);
        m_lay->addWidget(new QLabel(QStringLiteral("Nome"), this), 2, 0);
        m_lay->addWidget(Edit2, 2, 1, 1, 3);
        EscolhePeloCodigo(Edit1);
        Convencoes::AoSair(Edit1, [this] { procura(); });
        Campos::LinhaSegue(m_grade, [this](int) { return deixaRegistro(); }, [this](int linha) {
            if (linha >= 0)
                mostra(m_modelo->index(linha, 0).data().toInt(), m_modelo->index(linha, 1).data().toString());
        });
        le();
        if (m_modelo->rowCount() > 0)
            m_grade->setCurrentIndex(m_modelo->index(0, 0));
    }
    QVariant RegistroAtual() const override { return m_atual; }

protected:
    // Before the grid leaves the supplier shown; false keeps it there.
    virtual bool deixaRegistro() { return true; }
    void le()
    {
        const QSignalBlocker b(m_grade->selectionModel());
        m_modelo->removeRows(0, m_modelo->rowCount());
        QSqlQuery q(Logon->Conecta);
        q.exec(QStringLiteral("SELECT CODIGO, NOME FROM FORNECEDOR ORDER BY CODIGO"));
        while (q.next())
            m_modelo->appendRow({new QStandardItem(q.value(0).toString()), new QStandardItem(q.value(1).toString())});
    }
    void mostra(int codigo, const QString &nome)
    {
        m_atual = codigo;
        Edit1->setText(QString::number(codigo));
        Edit2->setText(nome);
    }
    // a code nobody has clears the name and leaves m_atual where it was
    virtual void procura()
    {
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            if (m_modelo->index(r, 0).data().toString() == Edit1->text().trimmed()) {
                m_grade->setCurrentIndex(m_modelo->index(r, 0));
                mostra(m_modelo->index(r, 0).data().toInt(), m_modelo->index(r, 1).data().toString());
                return;
            }
        Edit2->clear();
    }
    QPushButton *botao(const char *nome, const QString &texto)
    {
        auto *b = semPadrao(Campos::Botao(this, nome, texto));
        m_lay->addWidget(b, 3, m_botoes++);
        return b;
    }

    QStandardItemModel *m_modelo;
    QTableView *m_grade;
    QLineEdit *Edit1, *Edit2;
    QGridLayout *m_lay;
    int m_botoes = 0;
    QVariant m_atual;
};

// "Excluir" deletes the supplier shown last, also after a code nobody has and after "Novo".
class ErradoExcluiOutro : public ErradoFornecedores {
public:
    explicit ErradoExcluiOutro(QWidget *pai) : ErradoFornecedores(pai)
    {
        connect(botao("BitBtn1", QStringLiteral("Novo")), &QPushButton::clicked, this, [this] {
            int maior = 0;
            for (int r = 0; r < m_modelo->rowCount(); ++r)
                maior = qMax(maior, m_modelo->index(r, 0).data().toInt());
            Edit1->setText(QString::number(maior + 1));
            Edit2->clear();
        });
        connect(botao("BitBtn2", QStringLiteral("Excluir")), &QPushButton::clicked, this, [this] {
            if (!m_atual.isValid() || !Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Registro ?"), QString(), this))
                return;
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("DELETE FROM FORNECEDOR WHERE CODIGO = ?"));
            q.addBindValue(m_atual);
            q.exec();
            le();
        });
    }
};

// Entering "Código" reads the suppliers again and shows the one chosen: the name typed
// over it is dropped without a word.
class ErradoCodigoPerdeEdicao : public ErradoFornecedores {
public:
    explicit ErradoCodigoPerdeEdicao(QWidget *pai) : ErradoFornecedores(pai)
    {
        Campos::AoEntrar(Edit1, [this] {
            le();
            for (int r = 0; r < m_modelo->rowCount(); ++r)
                if (m_modelo->index(r, 0).data() == m_atual)
                    mostra(m_atual.toInt(), m_modelo->index(r, 1).data().toString());
        });
    }
};

// A confirm refused by the database keeps the supplier it was for as pending: after
// another is chosen, the next confirm writes that one's name over the first.
class ErradoRecusaCaiNoOutro : public ErradoFornecedores {
public:
    explicit ErradoRecusaCaiNoOutro(QWidget *pai) : ErradoFornecedores(pai)
    {
        connect(botao("BitBtn1", QStringLiteral("Confirma")), &QPushButton::clicked, this, [this] {
            if (!m_pendente.isValid())
                m_pendente = m_atual;
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE FORNECEDOR SET NOME = ? WHERE CODIGO = ?"));
            q.addBindValue(Edit2->text());
            q.addBindValue(m_pendente);
            if (!q.exec()) {
                Mensagens::Erro(q.lastError().text(), QString(), this);
                return;
            }
            m_pendente = {};
            le();
        });
    }

private:
    QVariant m_pendente;
};

// The same, its suppliers chosen by their code alone (no grid shown).
class ErradoRecusaCaiNoOutroPeloCodigo : public ErradoRecusaCaiNoOutro {
public:
    explicit ErradoRecusaCaiNoOutroPeloCodigo(QWidget *pai) : ErradoRecusaCaiNoOutro(pai) { m_grade->hide(); }
};

// A register over the products the walk seeds: the grid of them, "Código" (its leave
// step looks the product up), "Nome" and the fields a fixture adds; the record it acts
// on is m_atual, the code of the product last shown. Each subclass gets one fault.
class ErradoProdutos : public Formulario {
public:
    QVariant RegistroAtual() const override { return m_atual; }

protected:
    explicit ErradoProdutos(QWidget *pai) : Formulario(pai), m_lay(new QGridLayout(this))
    {
        m_modelo = new QStandardItemModel(0, 4, this);
        m_grade = Campos::Grade(this, "DBGrid1", m_modelo);
        m_lay->addWidget(m_grade, 0, 0, 1, 4);
        Edit1 = campo("Edit1", QStringLiteral("Código"));
        Edit2 = campo("Edit2", QStringLiteral("Nome"));
        EscolhePeloCodigo(Edit1);
        Convencoes::AoSair(Edit1, [this] {
            for (int r = 0; r < m_modelo->rowCount(); ++r)
                if (m_modelo->index(r, 0).data().toString() == Edit1->text().trimmed())
                    m_grade->setCurrentIndex(m_modelo->index(r, 0));
        });
        Campos::LinhaSegue(m_grade, {}, [this](int linha) {
            if (linha >= 0)
                mostra(linha);
        });
    }
    QLineEdit *campo(const char *nome, const QString &rotulo)
    {
        QLineEdit *e = Campos::Campo(this, nome, 40);
        ++m_linhas;
        m_lay->addWidget(new QLabel(rotulo, this), m_linhas, 0);
        m_lay->addWidget(e, m_linhas, 1, 1, 3);
        return e;
    }
    QPushButton *botao(const char *nome, const QString &texto, std::function<void()> acao)
    {
        auto *b = semPadrao(Campos::Botao(this, nome, texto));
        m_lay->addWidget(b, 20, m_botoes++);
        connect(b, &QPushButton::clicked, this, std::move(acao));
        return b;
    }
    // The products read again, the first shown.
    void le()
    {
        {
            const QSignalBlocker b(m_grade->selectionModel());
            m_modelo->removeRows(0, m_modelo->rowCount());
            QSqlQuery q(Logon->Conecta);
            q.exec(QStringLiteral("SELECT CODIGO, NOME, VALOR, CUSTO FROM PRODUTOS ORDER BY CODIGO"));
            while (q.next()) {
                QList<QStandardItem *> linha;
                for (int i = 0; i < 4; ++i)
                    linha << new QStandardItem(q.value(i).toString());
                m_modelo->appendRow(linha);
            }
        }
        if (m_modelo->rowCount() > 0) {
            m_grade->setCurrentIndex(m_modelo->index(0, 0));
            mostra(0);
        }
    }
    // Code and name of the row, and what the fixture shows beside them.
    virtual void mostra(int linha)
    {
        m_atual = m_modelo->index(linha, 0).data();
        Edit1->setText(m_atual.toString());
        Edit2->setText(m_modelo->index(linha, 1).data().toString());
    }
    static QString valor(const QVariant &v) { return FormataValor(QStringLiteral("0.00"), v.toDouble()).trimmed(); }
    double numero(const QLineEdit *e) const
    {
        double v = 0;
        LeValor(e->text(), v);
        return v;
    }

    QStandardItemModel *m_modelo;
    QTableView *m_grade;
    QLineEdit *Edit1, *Edit2;
    QVariant m_atual;

private:
    QGridLayout *m_lay;
    int m_linhas = 0, m_botoes = 0;
};

// "Excluir" answered "Não" reads the products again and shows the first one's code and
// name, but leaves the price of the one chosen: the confirm then writes that price into
// the first product.
class ErradoNaoMisturaRegistros : public ErradoProdutos {
public:
    explicit ErradoNaoMisturaRegistros(QWidget *pai) : ErradoProdutos(pai)
    {
        Edit3 = campo("Edit3", QStringLiteral("Preço"));
        botao("BitBtn1", QStringLiteral("&Confirma"), [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE PRODUTOS SET NOME = ?, VALOR = ? WHERE CODIGO = ?"));
            q.addBindValue(Edit2->text());
            q.addBindValue(numero(Edit3));
            q.addBindValue(m_atual);
            q.exec();
        });
        botao("BitBtn2", QStringLiteral("&Excluir"), [this] {
            if (!Mensagens::Confirma(QStringLiteral("Deseja Excluir Este Produto ?"), QString(), this)) {
                const QString preco = Edit3->text();
                le();
                Edit3->setText(preco);
                return;
            }
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("DELETE FROM PRODUTOS WHERE CODIGO = ?"));
            q.addBindValue(m_atual);
            q.exec();
            le();
        });
        le();
    }

protected:
    void mostra(int linha) override
    {
        ErradoProdutos::mostra(linha);
        Edit3->setText(valor(m_modelo->index(linha, 2).data()));
    }

private:
    QLineEdit *Edit3 = nullptr;
};

// Leaving the margin computes the price from the cost again, also when the margin was
// not changed: a price typed and left by Tab into the margin is replaced by the computed
// one on the confirm's click, and that one is stored.
class ErradoPrecoRefeito : public ErradoProdutos {
public:
    explicit ErradoPrecoRefeito(QWidget *pai) : ErradoProdutos(pai)
    {
        Edit3 = campo("Edit3", QStringLiteral("Custo"));
        Edit4 = campo("Edit4", QStringLiteral("Preço"));
        Edit5 = campo("Edit5", QStringLiteral("Margem"));
        Edit5->setText(QStringLiteral("30"));
        Convencoes::AoSair(Edit5, [this] { Edit4->setText(valor(numero(Edit3) * (1 + numero(Edit5) / 100))); });
        botao("BitBtn1", QStringLiteral("&Confirma"), [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE PRODUTOS SET NOME = ?, CUSTO = ?, VALOR = ? WHERE CODIGO = ?"));
            q.addBindValue(Edit2->text());
            q.addBindValue(numero(Edit3));
            q.addBindValue(numero(Edit4));
            q.addBindValue(m_atual);
            q.exec();
        });
        le();
    }

protected:
    void mostra(int linha) override
    {
        ErradoProdutos::mostra(linha);
        Edit3->setText(valor(m_modelo->index(linha, 3).data()));
        Edit4->setText(valor(m_modelo->index(linha, 2).data()));
    }

private:
    QLineEdit *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
};

// The price of the product shown is put beside it, but not after a confirm: the focus
// that would refresh it comes while the confirm's question is up. The next product
// shown keeps the price of the one confirmed.
class ErradoFiguraDoAnterior : public ErradoProdutos {
public:
    explicit ErradoFiguraDoAnterior(QWidget *pai) : ErradoProdutos(pai)
    {
        Label1 = new QLabel(this);
        Label1->setObjectName(QStringLiteral("Label1"));
        campo("Edit3", QStringLiteral("Obs"));
        m_figura = Label1;
        botao("BitBtn1", QStringLiteral("&Confirma"), [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE PRODUTOS SET NOME = ? WHERE CODIGO = ?"));
            q.addBindValue(Edit2->text());
            q.addBindValue(m_atual);
            q.exec();
            m_confirmou = true;
        });
        le();
    }

protected:
    void mostra(int linha) override
    {
        ErradoProdutos::mostra(linha);
        if (!m_confirmou && m_figura)
            m_figura->setText(valor(m_modelo->index(linha, 2).data()));
        m_confirmou = false;
    }

private:
    QLabel *Label1 = nullptr;
    QPointer<QLabel> m_figura;
    bool m_confirmou = false;
};

// Every way out of a supplier with its name typed over saves the name first; a supplier
// another terminal deleted meanwhile is "not found" there, and the form stays on it
// whatever the operator does.
class ErradoApagadoPrende : public ErradoFornecedores {
public:
    explicit ErradoApagadoPrende(QWidget *pai) : ErradoFornecedores(pai)
    {
        connect(Edit2, &QLineEdit::textEdited, this, [this] { m_editado = true; });
        connect(botao("BitBtn1", QStringLiteral("&Confirma")), &QPushButton::clicked, this, [this] {
            if (gravaPendente())
                le();
        });
        connect(botao("BitBtn2", QStringLiteral("&Novo")), &QPushButton::clicked, this, [this] {
            if (!gravaPendente())
                return;
            Edit1->clear();
            Edit2->clear();
            m_atual = {};
        });
        connect(botao("BitBtn3", QStringLiteral("&Retornar")), &QPushButton::clicked, this, [this] {
            if (gravaPendente())
                accept();
        });
        QPushButton *setas[4];
        const char *nomes[4] = {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"};
        const char *textos[4] = {"<<", "<", ">", ">>"};
        for (int i = 0; i < 4; ++i)
            setas[i] = botao(nomes[i], QString::fromLatin1(textos[i]));
        Campos::Navegacao(
            setas[0], setas[1], setas[2], setas[3], [this] { return Campos::LinhaAtual(m_grade); },
            [this] { return m_modelo->rowCount(); },
            [this](int linha) {
                if (gravaPendente())
                    m_grade->setCurrentIndex(m_modelo->index(qMax(0, linha), 0));
            });
    }

protected:
    bool PodeFechar() override { return gravaPendente(); }
    bool deixaRegistro() override { return gravaPendente(); }

private:
    bool gravaPendente()
    {
        if (!m_editado)
            return true;
        QSqlQuery q(Logon->Conecta);
        q.prepare(QStringLiteral("UPDATE FORNECEDOR SET NOME = ? WHERE CODIGO = ?"));
        q.addBindValue(Edit2->text());
        q.addBindValue(m_atual);
        if (!q.exec() || q.numRowsAffected() == 0) {
            Mensagens::Aviso(QStringLiteral("Fornecedor nao Localizado"), QString(), this);
            return false;
        }
        m_editado = false;
        return true;
    }

    bool m_editado = false;
};

// A code nobody has, "Sim" to register it: the supplier is created and shown empty, and
// the name typed over the one shown before is dropped without a word.
class ErradoCodigoNovoPerdeEdicao : public ErradoFornecedores {
public:
    explicit ErradoCodigoNovoPerdeEdicao(QWidget *pai) : ErradoFornecedores(pai)
    {
        connect(botao("BitBtn1", QStringLiteral("&Confirma")), &QPushButton::clicked, this, [this] {
            QSqlQuery q(Logon->Conecta);
            q.prepare(QStringLiteral("UPDATE FORNECEDOR SET NOME = ? WHERE CODIGO = ?"));
            q.addBindValue(Edit2->text());
            q.addBindValue(m_atual);
            q.exec();
        });
    }

protected:
    void procura() override
    {
        const QString codigo = Edit1->text().trimmed();
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            if (m_modelo->index(r, 0).data().toString() == codigo) {
                ErradoFornecedores::procura();
                return;
            }
        bool numero = false;
        const int n = codigo.toInt(&numero);
        if (!numero || !Mensagens::Confirma(QStringLiteral("Fornecedor nao Cadastrado, Cadastra ?"), QString(), this))
            return;
        QSqlQuery q(Logon->Conecta);
        q.prepare(QStringLiteral("INSERT INTO FORNECEDOR (CODIGO, NOME) VALUES (?, '')"));
        q.addBindValue(n);
        q.exec();
        le();
        mostra(n, QString());
    }
};

// A report dialog whose first field lets Enter through to "Imprimir", drawn as the
// default: the report runs before the second field could be typed.
class ErradoRelatorioEnterImprime : public DialogoRelatorio {
public:
    explicit ErradoRelatorioEnterImprime(QWidget *pai) : DialogoRelatorio(QStringLiteral("Relatorio"), QString(), pai)
    {
        auto *de = Campos::Campo(this, "Edit1", 6);
        auto *ate = Campos::Campo(this, "Edit2", 6);
        Corpo()->addWidget(de);
        Corpo()->addWidget(ate);
        Botoes("BitBtn2", QStringLiteral("&Imprimir"), "BitBtn3", QStringLiteral("&Retornar"));
        de->setFocus();
    }

protected:
    void Imprime() override { accept(); }
};

const QList<Percurso::Errado> &errados()
{
    static const QList<Percurso::Errado> lista{
        Percurso::errado<ErradoGradeSoClique>("ErradoGradeSoClique", {"não é o registro"}),
        Percurso::errado<ErradoBotaoComFoco>("ErradoBotaoComFoco", {"pergunta ao clicar"}),
        Percurso::errado<ErradoDataSemMascara>("ErradoDataSemMascara", {"sem a máscara", "para 010426"}),
        Percurso::errado<ErradoDataAnoOpcional>("ErradoDataAnoOpcional", {"máscara 99/99/00", "aceita \"01/04/2\"", "para 01041975"}),
        Percurso::errado<ErradoBarraDepois>("ErradoBarraDepois", {"anda depois da leitura"}),
        Percurso::errado<ErradoEnterSemPadrao>("ErradoEnterSemPadrao", {"desenhado como padrão"}),
        Percurso::errado<ErradoMovePerdeEdicao>("ErradoMovePerdeEdicao", {"se perde ao mudar de linha", "se perde no navegador"}),
        Percurso::errado<ErradoExcluiOutro>("ErradoExcluiOutro",
                                            {"\"Excluir\" depois de um código que ninguém tem exclui",
                                             "\"Excluir\" depois de \"Novo\" exclui"}),
        Percurso::errado<ErradoCodigoPerdeEdicao>("ErradoCodigoPerdeEdicao",
                                                  {"se perde ao entrar no código com um clique",
                                                   "se perde ao entrar no código com Shift+Tab"}),
        Percurso::errado<ErradoRecusaCaiNoOutro>("ErradoRecusaCaiNoOutro", {"a gravação recusada"}),
        Percurso::errado<ErradoRecusaCaiNoOutroPeloCodigo>("ErradoRecusaCaiNoOutroPeloCodigo", {"a gravação recusada"}),
        Percurso::errado<ErradoRelatorioEnterImprime>("ErradoRelatorioEnterImprime", {"Enter no primeiro campo Edit1 imprime"}),
        Percurso::errado<ErradoNaoMisturaRegistros>("ErradoNaoMisturaRegistros",
                                                    {"depois de \"Não\" a \"Excluir\" a confirmação grava"}),
        Percurso::errado<ErradoApagadoPrende>("ErradoApagadoPrende",
                                              {"apagado por outro terminal: a confirmação não sai",
                                               "apagado por outro terminal: o retorno não sai",
                                               "apagado por outro terminal: a caixa de fechar não sai",
                                               "apagado por outro terminal: a grade não sai",
                                               "apagado por outro terminal: o novo não sai",
                                               "apagado por outro terminal: o navegador não sai"}),
        Percurso::errado<ErradoCodigoNovoPerdeEdicao>("ErradoCodigoNovoPerdeEdicao", {"se perde ao cadastrar o código"}),
        Percurso::errado<ErradoPrecoRefeito>("ErradoPrecoRefeito", {"Edit4 digitado \"15,55\" e deixado com Tab grava"}),
        Percurso::errado<ErradoFiguraDoAnterior>("ErradoFiguraDoAnterior", {"Label1 mostra"}),
    };
    return lista;
}

}

namespace FormulariosErrados {

void Registra() { Percurso::Registra(errados()); }
QStringList Classes() { return Percurso::Classes(errados()); }
QStringList Faltas(const QString &classe) { return Percurso::Faltas(errados(), classe); }

}
