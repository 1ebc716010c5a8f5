#pragma once
// The frame the label forms share: the range of product codes (filled with the first
// and the last code on file, each normalised when left), the choice of paper with the
// label's note, and the buttons "Confirmar", "Ajustar Etiqueta na folha" and
// "Retornar". Each form adds its own options between the range and the paper, and
// what "Confirmar" prints.
#include "platform/Formulario.h"
#include "platform/Relatorio.h"

#include "products/Etiquetas.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class FormularioEtiquetas : public Formulario {
    Q_OBJECT
public:
    QLineEdit *Edit1;              // first code
    QLineEdit *Edit2;              // last code
    QGroupBox *RadioGroup2;        // "| Tipo de Papel |"
    QButtonGroup *Papel;           // 0 "Folha Carta", 1 "Folha A4"
    QPushButton *BitBtn2;          // "Confirmar"
    QPushButton *BitBtn3;          // "Ajustar Etiqueta na folha"
    QPushButton *BitBtn1;          // "Retornar"

protected:
    // The range's two fields.
    FormularioEtiquetas(QWidget *parent, const char *objeto, const QString &titulo);
    // The paper choice, the note under it and the buttons, with extra (when named)
    // before "Retornar"; returns the note.
    QLabel *CriaPapel(const QString &nota, QPushButton **extra = nullptr, const char *nomeExtra = nullptr,
                      const QString &textoExtra = QString());
    // The form's column with the range row on top.
    QVBoxLayout *MontaFaixa();
    // The paper, its note and the row of buttons at the column's foot.
    void FechaColuna(QVBoxLayout *v, QLabel *nota);
    // Enter through the range to "Confirmar", the codes normalised when left, the
    // range filled from the products on file, "Retornar" closing the form.
    void LigaFaixa();

    // The products of the range, or false once the error is shown.
    bool LeProdutos(QList<ProdutoEtiqueta> &produtos);
    Relatorio::Papel PapelEscolhido() const;

private:
    QList<QPushButton *> m_botoes;
};
