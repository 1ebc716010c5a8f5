#pragma once
// "..:: Ordem de Serviço ::..": service orders opened by number, filled (customer,
// technician, equipment, dates, observations, status), given service and part lines,
// totalled, deleted and printed.
#include "orders/OrdensServico.h"
#include "platform/Formulario.h"

class Digitados;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

class TFormOrdServ : public Formulario {
    Q_OBJECT
public:
    explicit TFormOrdServ(QWidget *parent = nullptr);
    void done(int resultado) override;   // saves the order being edited

private slots:
    void SpeedButton1Click();     // order search
    void SpeedButton5Click();     // "&A-Novo"
    void SpeedButton4Click();     // customer register
    void BitBtn5Click();          // "Técnico"
    void BitBtn11Click();         // "Confirmar"
    void BitBtn1Click();          // "&B-Inserir" (service)
    void BitBtn2Click();          // "&C-Excluir" (service)
    void BitBtn3Click();          // "&D-Inserir" (part)
    void BitBtn4Click();          // "&E-Excluir" (part)
    void BitBtn8Click();          // "&G-Excluir Ordem"
    void BitBtn9Click();          // "&H-Imprimir Ordem"
    void Timer1Timer();


private:
    void criaCampos();
    void montaTela();
    void ligaEntrada();
    void ligaBotoes();
    void Edit1Enter();
    void Edit1Exit();
    void DBEdit1Exit();
    void DBComboBox2Escolhe();
    void DBComboBox2Sai();
    void RadioGroup1Click(int indice);
    void navega(PassoOrdem passo);
    void carrega(int numero);     // the order of that number becomes current
    void descarrega();            // no order loaded, fields empty
    void mostraOrdem();
    void mostraLinhas(int numero);
    void mostraTecnico();
    void leCampos();              // the fields typed over into m_ordem
    bool grava();                 // the columns changed; refused: told, kept for the next save
    bool salva();                 // the fields read, then grava
    int numeroDaCaixa() const;

    DadosOrdem m_ordem;
    bool m_carregada = false;
    LinhasOrdem m_linhas;
    bool m_fechando = false;
    Digitados *m_digitados = nullptr;   // the text and date fields typed over since the order was shown
    int m_mudadas = 0;            // ColunaOrdem of what changed and is not saved yet

    QLineEdit *Edit1;             // "Num. Ordem Serviço"
    QPushButton *SpeedButton1, *SpeedButton5, *SpeedButton4;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo;   // DBNavigator1
    QLineEdit *DBEdit1;           // customer code
    QLabel *DBText1;              // customer name copy
    QPushButton *BitBtn5;
    QComboBox *DBComboBox2;
    QLabel *Label6;               // technician
    QLabel *Legendas[5];          // equipment, year, brand, km, model
    QLineEdit *DBEdit9, *DBEdit10, *DBEdit11, *DBEdit2, *DBEdit3;   // equipment, brand, model, year, km
    QLineEdit *DBEdit14, *DBEdit15, *DBEdit16;                      // entry, conclusion, take-back
    QLineEdit *DBEdit8;           // observations
    QPushButton *BitBtn11;
    QGroupBox *Andamento;         // "Andamento do Serviço", holding RadioGroup1
    QButtonGroup *RadioGroup1;
    QTimer *Timer1;
    QTableWidget *DBGrid1, *DBGrid2;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4;
    QLabel *Label13, *Label14, *Label15;
    QPushButton *BitBtn8, *BitBtn9, *BitBtn7;
};
