#pragma once
// The customer register ".:  Cadastro de Cliente  :.": one customer at a time, its
// open debt and its photo.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

#include "finance/Clientes.h"

class Digitados;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TFormCliente : public Formulario {
    Q_OBJECT
public:
    explicit TFormCliente(QWidget *parent = nullptr);

    // Closing closes the shared datasets the form used; callers open them again.
    void done(int r) override;

private slots:
    void BitBtn1Click();          // "C&adastrar Cliente"
    void BitBtn2Click();          // "&Pesquisa Cliente"
    void BitBtn3Click();          // "&Excluir Cliente"
    void BitBtn4Click();          // "Alterar Foto Cliente"
    void BitBtn5Click();          // "&Confirma "
    void Edit1Exit();

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    GuardasDataSet m_tabelas;     // the shared datasets, closed again when the form closes
    void FormCreate();
    void AbrePrimeiro();          // the first customer, as on opening
    // The customer with this code into the fields; false, told, and nothing changed
    // when the read failed.
    bool CarregaCliente(int codigo);
    void FalhaLeitura(const QString &erro, const QString &desfecho);
    void MostraCliente();         // the buffer into the fields
    QStringList LeCampos();       // the fields typed over into the buffer; their columns
    void MostraDebito(int codigo);
    void MostraFoto(int codigo);

    QLineEdit *Edit1;             // "Codigo"
    QLineEdit *DBEdit1;           // "Razão Social"
    QLineEdit *DBEdit2;           // "Bloqueado (S/N)"
    QLineEdit *DBEdit3;           // "Nome fantasia"
    QLineEdit *DBEdit4;           // "Endereço"
    QLineEdit *DBEdit5;           // "Bairro"
    QLineEdit *DBEdit6;           // "Cidade"
    QLineEdit *DBEdit7;           // "Estado"
    QLineEdit *DBEdit8;           // "CEP"
    QLineEdit *DBEdit9;           // "Telefone"
    QLineEdit *DBEdit10;          // "Fax/Celular"
    QLineEdit *DBEdit11;          // "Internet/Site"
    QLineEdit *DBEdit12;          // "E-mail"
    QLineEdit *DBEdit13;          // "Contato"
    QLineEdit *DBEdit14;          // "Tipo"
    QLineEdit *DBEdit15;          // "CPF/CNPJ"
    QLineEdit *DBEdit16;          // "RG/Ins.Estadual"
    QLineEdit *DBEdit17;          // "Fundação/Nascimento"
    QPlainTextEdit *DBMemo1;      // "Observação"
    QLabel *Label20;              // open debt beside "Saldo Devedor"
    QLabel *Image1;               // "Foto do Cliente"
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;
    QPushButton *BitBtn5;
    QPushButton *BitBtn6;         // "&Retornar"

    Cliente m_cliente;            // the edit buffer
    Cliente m_lido;               // the row as read and shown: a save writes what differs from it
    Digitados *m_digitados = nullptr;   // the fields typed over since the customer was shown
    bool m_temCliente = false;
};
