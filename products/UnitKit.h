#pragma once
// ".: Composição de Custo :.": the kit register, with its menu of lists, reports and
// help, the navigation over the kits and the new-code rule.
#include "products/Kits.h"

#include "platform/Formulario.h"

#include <QList>

class Digitados;
class ListaRegistros;
class QLabel;
class QLineEdit;
class QMenuBar;
class QAction;
class QPushButton;
class QTableView;

class TFormKit : public Formulario {
    Q_OBJECT
public:
    explicit TFormKit(QWidget *parent = nullptr);

    QString KitAtual() const;
    // The kit "Excluir" deletes and "Confirma" saves; none while a new code is typed.
    QVariant RegistroAtual() const override;

    QMenuBar *MainMenu1;
    QAction *Visualizar1;      // "&A-Visualizar Arquivos"
    QAction *Relatorios1;      // "&A-Relatorios dos Kits"
    QAction *Composicao1;      // "&B-Imprimir Composição"
    QAction *Ajuda1;           // "&A-Como utilizar os Kits"
    QPushButton *BitBtn1;      // "Novo Kit"
    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4;   // first, prior, next, last
    QPushButton *BitBtn2;      // "Excluir"
    QLineEdit *DBEdit1;        // "Codigo" (not editable)
    QLineEdit *Edit1;          // the new code, in the same place, hidden
    QLineEdit *DBEdit2;        // "Nome"
    QLineEdit *DBEdit3;        // "Valor"
    QPushButton *BitBtn3;      // "Confirma"
    QTableView *DBGrid1;
    QPushButton *BitBtn4;      // "Alterar Composição"
    ListaRegistros *TabKits;

private slots:
    void BitBtn1Click();
    void Edit1Exit();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void Composicao1Click();

private:
    void CriaMenu();
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void leKits(const QString &atual);
    void vaiPara(int linha);
    void mostraLinha(int linha);
    bool gravaPendente();
    int linhaAtual() const;

    bool m_novo = false;       // a new kit started, not saved yet
    QString m_codigoNovo;
    bool m_gravouNovo = false;   // saved on a move in the grid: the list is read again
    bool m_sumiu = false;        // the last save found the kit deleted by another station
    // The name and price fields typed over since the kit was shown: a save writes only
    // those (typed back to what they were included).
    Digitados *m_digitados = nullptr;
};
