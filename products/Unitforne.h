#pragma once
// Supplier register. The fields edit an in-memory copy of the suppliers; "Confirme"
// writes its changes to FORNECEDOR, and re-reading the copy (leaving the code field,
// "Novo", "Localizar", first, last) drops changes not confirmed.
#include "platform/Formulario.h"
#include <QList>
#include <QMap>
#include <QVariant>
#include <QSqlRecord>

class Digitados;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormForne : public Formulario {
    Q_OBJECT
public:
    explicit TFormForne(QWidget *parent = nullptr);
    // The code in the code field, which "Excluir" deletes.
    QVariant RegistroAtual() const override;

    QPushButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton7;
    QPushButton *SpeedButton11, *SpeedButton10, *SpeedButton9, *SpeedButton8;   // first, prior, next, last
    QLineEdit *Edit1;   // "Codigo"
    QLineEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9,
        *DBEdit10, *DBEdit11, *DBEdit12;
    QLabel *DBText1;    // "Ultima Alteração feita por"
    QPushButton *BitBtn2;   // "Confirme"

private slots:
    void Edit1Exit();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void BitBtn2Click();

private:
    void CriaBotoes();
    QGroupBox *CriaQuadro();     // the supplier's fields, in their frame
    void MontaLayout(QGroupBox *quadro);
    void LigaEventos();
    void reabre();
    bool le(const QString &condicao, const QVariantList &valores, bool descendente);
    bool vizinho(bool seguinte);
    void mostra();
    void mostraCodigo();
    bool procura(int codigo);
    // Writes what was typed over the suppliers shown; false when a write failed (told).
    bool gravaAlterados();

    QSqlRecord m_registro;            // the supplier shown, as edited
    QMap<int, QSqlRecord> m_alterados;   // by ID: rows changed since the buffer was re-read
    QMap<int, QSqlRecord> m_lidos;       // by ID: those rows as they were read
    Digitados *m_digitados = nullptr;   // by ID: the fields typed over
    bool m_mostrando = false;
    bool m_falhou = false;            // the last read failed (and said so)
    QList<QPair<QLineEdit *, QString>> m_campos;
};
