#pragma once
// The payables form "Arquivo de Duplicatas": registers a supplier's title, changes it,
// settles it with the date, value and interest typed, clears a settlement date and
// deletes a title after a master's answer.
#include "finance/FormularioTitulo.h"

#include "finance/TitulosPagar.h"

class Digitados;
class QComboBox;

class TFormCadDupX : public FormularioTitulo {
    Q_OBJECT
public:
    explicit TFormCadDupX(QWidget *parent = nullptr);

private slots:
    void BitBtn1Click();          // "Limpar Baixa"
    void BitBtn2Click();          // "F6/&Baixar"
    void BitBtn3Click();          // "F7/Con&firmar"
    void BitBtn5Click();          // "&Excluir"
    void SpeedButton1Click();     // "F9/": title search
    void SpeedButton2Click();     // supplier picker
    void Edit1Enter();
    void Edit1Exit();
    void Edit2Exit();
    void ComboBox1Exit();
    void DBEdit1Exit();

protected:
    bool Localiza(const QString &numero) override;
    bool NomeDoCodigo(int codigo, QString &nome) override;

private:
    void CriaCampos();
    void MontaLayout();
    void LigaEventos();
    void LimpaCampos();           // every field but Edit6
    void MostraTitulo(const TituloPagar &t);

    // Edit3 "Fornecedor", Edit6 "Observações/outras informações"
    QLineEdit *DBEdit1;           // the located title's settlement date, shown by "Limpar Baixa"
    QComboBox *ComboBox1;         // "Banco de Tipos"
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *BitBtn3;
    QPushButton *BitBtn4;         // "F8/&Retornar"
    QPushButton *BitBtn5;

    int m_localizado = 0;         // ID of the title found by number or search; 0: none
    TituloPagar m_lido;           // the located title as read and shown
    Digitados *m_digitados = nullptr;   // the fields typed over since the title was shown
    CamposPagar LeCampos() const;   // the fields as they stand, dates as they read
    QStringList Digitadas() const;  // the columns of the fields typed over
};
