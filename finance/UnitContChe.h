#pragma once
// "..::  Controle de Cheques Clientes ::..": lists and filters the customers' cheques,
// corrects one and records its settlement, deletes one or every settled cheque,
// prints the list and shows the sale a cheque paid.
#include "platform/Formulario.h"

#include "finance/Cheques.h"

class Digitados;
class ListaRegistros;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QTableView;

class TFormContChe : public Formulario {
    Q_OBJECT
public:
    explicit TFormContChe(QWidget *parent = nullptr);
    // The ID of the cheque shown, which "&E-Excluir Cheque" deletes.
    QVariant RegistroAtual() const override;

private slots:
    void BitBtn1Click();          // "&F-Filtrar"
    void BitBtn2Click();          // "&C-Confirmar Alteração"
    void BitBtn3Click();          // "&B-Excluir os Baixados"
    void BitBtn5Click();          // "&I-Imp. Relatório"
    void BitBtn6Click();          // "&E-Excluir Cheque"
    void BitBtn7Click();          // "Ver Cupom de Venda"

private:
    bool Filtra(FiltroCheque filtro, const QString &texto);
    void MostraAtual();
    QVariant Coluna(const char *nome) const;   // of the current cheque
    QVariant Coluna(int linha, const char *nome) const;
    // Stores the fields typed over the cheque of that row; false (the message shown)
    // when they do not read or the database refuses them.
    bool GravaEditado(int linha);
    bool GravaCampos(int linha);  // the same, the list not read again
    bool GravaPendente();         // GravaEditado for the cheque shown
    bool Pendente(int linha) const;   // a field typed over, or a date changed

    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8;
    QButtonGroup *RadioGroup1;    // "| Filtro |"
    QLineEdit *Edit1;             // "Digite Busca"
    QTableView *DBGrid1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7;
    ListaRegistros *m_modelo;
    FiltroCheque m_filtro = FiltroCheque::Todas;
    QString m_texto;
    Digitados *m_digitados = nullptr;   // the fields typed over since the cheque was shown
};
