#pragma once
// The sale-screen logo ".: Logo da empresa em vendas :.": the chosen picture stored as
// imagens\vendas.jpg (data folder), 100 pixels high.
#include "platform/Formulario.h"

#include <QSize>

class QLabel;
class QPushButton;

class TFormImgProd : public Formulario {
    Q_OBJECT
public:
    explicit TFormImgProd(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // chooses the picture
    void BitBtn2Click();          // "Confirmar/Sair"

private:
    QLabel *Image1;
    QPushButton *BitBtn1, *BitBtn2;
};

// The stored size of a picture: b = H / 100 and W / b, each rounded half to even, by
// 100 high. Invalid when the picture is stored as it is (W / 300 or H / 100 rounds to 0).
QSize TamanhoLogo(const QSize &original);

// Stores the picture as vendas.jpg: stretched to TamanhoLogo and made a JPEG, or
// copied unchanged when it keeps its size or cannot be read as a picture. False, with
// the reason, when the file cannot be written.
bool GravaLogo(const QString &origem, QString *erro = nullptr);

// imagens\vendas.jpg in the data folder.
QString ArquivoLogo();
