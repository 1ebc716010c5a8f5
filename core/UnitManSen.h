#pragma once
// Users and their rights (table QUINTOR): list, add, change, delete.
#include <QList>
#include <QString>
#include <QVariant>

#include "platform/Formulario.h"

class Digitados;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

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

class TFormManSen : public Formulario {
    Q_OBJECT
public:
    explicit TFormManSen(QWidget *parent = nullptr);
    ~TFormManSen() override;
    // The ID of the user "&Excluir" deletes and "&Confirmar" changes.
    QVariant RegistroAtual() const override;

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
    void montaCampos();
    QGridLayout *montaDireitos();
    QGroupBox *montaAcesso();
    QHBoxLayout *montaBotoes();
    void montaGrade();
    QVBoxLayout *montaAjuda();
    void Reabre();
    void MostraLinha();
    void LocalizaNome();
    void CancelaNovo(bool avisa = true);
    bool NovoDigitado() const;
    bool PosicionaAtual();
    bool PosicionadoNoAtual() const;
    void DescartaRecusada();
    bool AlteracaoPendente() const;
    int MascaraDaTela() const;
    EscolhaAcesso Escolha() const;

    QList<Linha> m_linhas;
    int m_atual = -1;
    bool m_inserindo = false;
    bool m_novoRecusado = false;   // the new row's post was refused
    int m_mascaraMostrada = 0;     // MascaraDaTela as the user was shown
    Digitados *m_digitados = nullptr;   // name and master typed over since the user was shown
};
