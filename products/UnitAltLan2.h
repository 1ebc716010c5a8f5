#pragma once
// "Altera Lancamento": the ledger rows of one product in a period, one of them changed
// or deleted at a time. Takes "codigo", "inicio" and "fim".
#include "products/CorrecaoLancamento.h"

#include "platform/Formulario.h"

#include <QList>
#include <optional>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TFormAltLan2 : public Formulario {
    Q_OBJECT
public:
    explicit TFormAltLan2(QWidget *parent = nullptr);
    QVariant RegistroAtual() const override;   // the ID of the highlighted row
    void Recebe(const QVariantMap &valores) override;

    int Atual() const { return m_atual; }
    void VaiPara(int linha);   // as the navigator does: a pending change is discarded

    QTableView *DBGrid1;
    QPushButton *Primeiro, *Anterior, *Proximo, *Ultimo;   // the navigator
    QLineEdit *DBEdit1;       // "Codigo" (read only)
    QLineEdit *DBEdit2;       // "Data"
    QLineEdit *DBEdit3;       // "Historico"
    QLineEdit *DBEdit4;       // "Entrada"
    QLineEdit *DBEdit5;       // "Saida"
    QPushButton *BitBtn4;     // "&Alterar Lanc."
    QPushButton *BitBtn1;     // "&Confirma"
    QPushButton *BitBtn2;     // "&Excluir"
    QPushButton *BitBtn3;     // "&Retornar"

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private slots:
    void BitBtn4Click();
    void BitBtn1Click();
    void BitBtn2Click();

private:
    void leLinhas();
    void mostraLinha();
    void habilita(bool sim);
    void descarta();

    QString m_codigo;
    QDate m_inicio, m_fim;
    QList<LancamentoCorrigido> m_linhas;
    int m_atual = -1;
    std::optional<QuantidadesLembradas> m_lembradas;   // an alteration in progress
    QStandardItemModel *m_modelo;
};
