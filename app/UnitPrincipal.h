#pragma once
// The main window: start-up steps, login, terminal modes, the back-office menu and
// buttons, F2 calculator and F3 calendar.
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "app/MenuPrincipal.h"
#include "platform/Teclas.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;

// Target size of a new central picture: at most 1024 wide, then at most 768 high,
// each division rounded to the nearest whole number (halves away from zero).
QSize TamanhoImagemCentral(const QSize &original);

// The central picture: drawn centred, scaled proportionally to fill the area.
class TImagemCentral : public QWidget {
public:
    explicit TImagemCentral(QWidget *parent = nullptr) : QWidget(parent) {}
    void setPixmap(const QPixmap &p);
    const QPixmap &pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QPixmap m_pixmap;
};

class TFormPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormPrincipal(QWidget *parent = nullptr);
    ~TFormPrincipal() override;

    // True when creation ended the run (nobody logged in, an error before the login).
    bool Encerrado() const { return m_encerrado; }

    // Shows the window maximised over the screen's work area.
    void Mostra();

    TImagemCentral *Image2;
    QLabel *Label2;   // the operator line

    // The widget of row i of ItensPrincipal(): its QAction (menu items, commands) or its
    // button; nullptr for menus and separators.
    QAction *AcaoDoItem(int i) const;
    QPushButton *BotaoDoItem(int i) const;

public slots:
    void FormShow();
    void Aciona(int indice);   // runs row indice: gate, then action
    void XAlteraLogomarcadaEmpresa1Click();

protected:
    void showEvent(QShowEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;

private:
    void CLear();
    void MontaJanela();
    void AtualizaItens();
    bool Libera(const ItemPrincipal &item);
    void Executa(const ItemPrincipal &item);
    void ConfiguraTerminal();
    void Alteraarquivo1Click(const ItemPrincipal &item);
    void TrataTeclas(int tecla);
    void Encerra();

    QList<QAction *> m_acoes;        // by row, nullptr where none
    QList<QPushButton *> m_botoes;   // by row, nullptr where none
    bool m_encerrado = false;
    bool m_mostrado = false;
    std::unique_ptr<ManipuladorTeclas> m_teclas;
    bool m_calendarioAberto = false;
    QString m_mensagem;              // Mensagem.INI line 0
};

extern TFormPrincipal *FormPrincipal;
