#pragma once
// "COMPROVANTE DE DEVOLUÇÃO DE MERCADORIA": the return voucher, two identical copies on
// one Letter page, one for the customer and one for the shop. The caller fills the
// captions through Preenche, previews and frees it.
#include "core/CabecalhoEmpresa.h"
#include "platform/Relatorio.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

struct DadosDevoQui {
    QString codigo, produto, data, historico, quantidade, cliente, cpf;
};

class TFormDevoQui {
public:
    TFormDevoQui();
    void Preenche(const TextosEmpresa &empresa, const DadosDevoQui &d);
    void Preview(QWidget *pai = nullptr) { QuickRep1.Preview(pai); }

    Relatorio QuickRep1;

private:
    void montaVia(Banda *banda, double y, double direita);
    QList<std::function<void(const TextosEmpresa &, const DadosDevoQui &)>> m_preenche;
    std::vector<std::unique_ptr<CabecalhoEmpresa>> m_cabecalhos;
};
