#pragma once
// The receipt trailer editor "Mensagem ": the lines of Comanda.INI (data folder) that
// close every sale receipt.
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TFormMenComanda : public QDialog {
    Q_OBJECT
public:
    explicit TFormMenComanda(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private slots:
    void BitBtn18Click();         // "&Retornar"

private:
    void Memo2Enter();
    void Memo2Exit();

    QPlainTextEdit *Memo2;
    QPushButton *BitBtn18;
    bool m_dentro = false;        // the memo has the focus since it was entered
};

// The file's lines as stored; empty when there is no file.
QStringList LeComanda();
// The trailer a receipt prints: lines 0 to 3, trimmed, the empty ones left out.
QStringList LinhasRodape(const QStringList &comanda);
