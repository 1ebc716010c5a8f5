#pragma once
// The data clean-up: empties or resets whole tables to start a new period or a new
// installation. The main database's statements run in one transaction, then this
// station's local database's in another: each database is cleaned whole or left as it
// was.
#include <QSqlDatabase>
#include <QString>
#include <functional>

#include "platform/Formulario.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

struct OpcoesLimpeza {
    bool ExcluiReceber = false;       // "Excluir Arq Contas Receber"
    bool ExcluiMovimento = false;     // "Excluir Arq Movimenta Estoque"
    bool ExcluiProdutos = false;      // "Excluir Cad de Produtos"
    bool ZeraEstoqueTotal = false;    // "Produto: Zerar Estoque Total"
    bool ZeraEstoqueMinimo = false;   // "Produto: Zerar Estoque Minimo"
};

// The fixed statements, in order:
//  1 products deleted; 2 running stock and minimum to 0; 3 running stock to 0;
//  4 receivables deleted, or their session numbers (CAIXA, CAIXABAIXA) set to 0;
//  5 the stock ledger deleted (its stock ESTSALDO rebuilt, so empty, and the running
//    stock to 0), or its session numbers set to 0;
//  6 with the ledger deleted: sale headers and expenses detached from their sessions,
//    running stock to 0, withdrawals deleted; on the local database the session
//    control CONTCAIXA and the session list CONTDATA emptied.
// Steps 1 to 6 of the main database commit together, then the local deletions.
// andamento(5) and andamento(6) tell when those steps have run. On failure the
// database's text in erro; the database that failed is left as it was (the main one
// committed before stays cleaned).
bool LimpaArquivos(const QSqlDatabase &principal, const QSqlDatabase &local, const OpcoesLimpeza &opcoes,
                   QString *erro = nullptr, const std::function<void(int passo)> &andamento = {});

class TFormLimpa : public Formulario {
    Q_OBJECT
public:
    explicit TFormLimpa(QWidget *parent = nullptr);
    ~TFormLimpa() override;

    QPlainTextEdit *Memo1;   // the note
    QCheckBox *CheckBox1;    // "Excluir Arq Contas Receber"
    QCheckBox *CheckBox2;    // "Excluir Arq Movimenta Estoque"
    QCheckBox *CheckBox3;    // "Excluir Cad de Produtos"
    QCheckBox *CheckBox4;    // "Produto: Zerar Estoque Total"
    QCheckBox *CheckBox5;    // "Produto: Zerar Estoque Minimo"
    QCheckBox *CheckBox6;    // "Zerar Caixas": nothing reads it
    // The progress marks "[ ]" / "[*]" beside "Iniciar Processo", "Faturamento",
    // "Contas a Receber", "Despesas", "Ficha Movimento", "Contr de Caixa".
    QLabel *Marca[6];
    QPushButton *BitBtn1;    // "Confirmar"
    QPushButton *BitBtn2;    // "Fechar"

public slots:
    void BitBtn1Click();

private:
    void MostraMarca(int i);
};
