#pragma once
// The counter screen ".: Controle de Pedido Frente de Kesa / Balcão :.", the only window
// of a terminal in counter mode: six picture buttons that open the quote, receipt-setup,
// price-lookup and service-order forms through the form registry, over the picture
// named in templogo.ini. Closing it, by its button or the close box, leaves the system.
#include "platform/Formulario.h"

#include <QString>

class QLabel;
class QPushButton;

class TFormbalcao : public Formulario {
    Q_OBJECT
public:
    explicit TFormbalcao(QWidget *parent = nullptr);

    // The buttons with the form each opens (empty for "Sair do Sistema").
    struct Botao {
        QPushButton *botao;
        QString texto;
        QString classe;
    };
    const QList<Botao> &Botoes() const { return m_botoes; }

protected:
    void showEvent(QShowEvent *ev) override;
    void resizeEvent(QResizeEvent *ev) override;

private slots:
    void BitBtn1Click();          // Fazer Pedido
    void BitBtn4Click();          // Alterar Pedidos
    void BitBtn3Click();          // Configurar Impressora
    void BitBtn5Click();          // Consulta Preços
    void BitBtn6Click();          // Ordem Serviço
    void BitBtn2Click();          // Sair do Sistema

private:
    void abre(const QString &classe);
    void atualizaBotoes();

    QLabel *Image1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;
    QList<Botao> m_botoes;
};
