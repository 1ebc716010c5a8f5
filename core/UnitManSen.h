#pragma once
// Users and their rights (table QUINTOR): list, add, change, delete.
#include <QDialog>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The eleven rights bits in box order, and the captions of their boxes.
extern const int BitsDireitos[11];
extern const char *const RotulosDireitos[11];

// Access choice of the users form.
enum class EscolhaAcesso { Completo = 0, SomenteVenda = 1, SomenteBalcao = 2 };

// The mask confirmed by the form: the ticked boxes, with bit 4 or 512 taken from the
// access choice instead of their own (hidden) boxes.
int MascaraDireitos(const QList<int> &bitsMarcados, EscolhaAcesso escolha);
// The choice shown for a stored mask (a later bit wins: 512 over 4).
EscolhaAcesso EscolhaDaMascara(int mascara);

struct UsuarioGravado {
    QVariant id;
    bool novo = false;
    QString nome;
    QString master;
    int codvend = 0;
    bool trocaSenha = false;   // a new row always stores its password, empty or not
    QString senha;             // as typed
};

// Inserts or updates one user; the password goes in as a hash of the text trimmed and
// upper-cased. False with the database's error.
bool GravaUsuario(QSqlDatabase db, const UsuarioGravado &u, QString *erro = nullptr);
bool ExcluiUsuario(QSqlDatabase db, const QVariant &id, QString *erro = nullptr);

class TFormManSen : public QDialog {
    Q_OBJECT
public:
    explicit TFormManSen(QWidget *parent = nullptr);

    QLineEdit *DBEdit1;        // NOME
    QComboBox *ComboBox1;      // every user name
    QLineEdit *Edit1;          // password box
    QLineEdit *DBEdit2;        // MASTER
    QCheckBox *CheckBox[11];   // in the order of BitsDireitos; 4 and 512 hidden
    QRadioButton *RadioCompleto;
    QRadioButton *RadioVenda;
    QRadioButton *RadioBalcao;
    QPushButton *BitBtn1;      // "&Novo"
    QPushButton *BitBtn2;      // "&Excluir"
    QPushButton *BitBtn3;      // "&Retornar"
    QPushButton *BitBtn5;      // "&Confirmar"
    QTableWidget *DBGrid1;

    QCheckBox *Caixa(int bit) const;

public slots:
    void BitBtn1Click();   // &Novo
    void BitBtn2Click();   // &Excluir
    void BitBtn5Click();   // &Confirmar
    void BitBtn4Click();   // shows the current user
    void BitBtn6Click();   // reloads the name list

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    struct Linha {
        QVariant id;
        QString nome, master;
        int codvend = 0;
    };
    void Reabre();
    void MostraLinha();
    void LocalizaNome();
    EscolhaAcesso Escolha() const;

    QList<Linha> m_linhas;
    int m_atual = -1;
    bool m_inserindo = false;
    QVariant m_idNovo;
};
