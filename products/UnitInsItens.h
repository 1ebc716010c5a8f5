#pragma once
// The purchase order's line dialogs ".: Inserir Itens :." and ".: Alterar Itens :.":
// one implementation; the first inserts a line, the second changes the current one
// (or adds it on an order without lines). They take "pedido" (the order's number)
// and, for a change, "linha" (the ID of the current line).
#include "platform/Formulario.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TFormItensCompra : public Formulario {
    Q_OBJECT
public:
    void Recebe(const QVariantMap &valores) override;

    QLineEdit *Edit1;          // "Produto"
    QPushButton *SpeedButton1;
    QLabel *Label2;            // "Nome do Produto"
    QLabel *Label7;            // the header panel's first line
    QLineEdit *Edit2;          // "Quantidade"
    QLineEdit *Edit3;          // "Custo"
    QLineEdit *Edit4;          // "Aliq ICMS"
    QLineEdit *Edit5;          // "Aliq IPI"
    QLabel *Label6;            // "Custo Anterior"
    QPushButton *BitBtn1;      // "Confirmar"
    QPushButton *BitBtn2;      // "Retornar"

protected:
    TFormItensCompra(bool altera, QWidget *parent);

private slots:
    void Edit1Exit();
    void SpeedButton1Click();
    void BitBtn1Click();

private:
    void mostraProduto(const QString &codigo, bool poeCusto);

    bool m_altera;
    int m_pedido = 0;
    std::optional<int> m_linha;
};

class TFormInsItens : public TFormItensCompra {
    Q_OBJECT
public:
    explicit TFormInsItens(QWidget *parent = nullptr);
};

class TFormAltItens : public TFormItensCompra {
    Q_OBJECT
public:
    explicit TFormAltItens(QWidget *parent = nullptr);
};
