#pragma once
// The report's preview window, in place of the report component's standard preview:
// one page at a time, zoomed to the page width when it opens (or the whole page, or
// 100 %), first, prior, next and last page, print on the default printer, and save
// through the export filters the report offers.
#include "platform/Relatorio.h"

#include <QDialog>

#include <optional>

class QLabel;
class QScrollArea;
class QToolButton;
class FolhaPrevia;

class TelaPrevia : public QDialog {
    Q_OBJECT
public:
    // With the report, printing and saving run it again; without it they use these pages.
    explicit TelaPrevia(DocumentoRelatorio documento, Relatorio *relatorio = nullptr, QWidget *pai = nullptr);
    // Lays out each page of the report as it is shown; one run counts the pages.
    explicit TelaPrevia(Relatorio &relatorio, QWidget *pai = nullptr);
    ~TelaPrevia() override;

    // Every page, laid out at the first call when the pages are laid out as shown.
    const DocumentoRelatorio &documento() const;
    int paginaAtual() const { return m_pagina; }      // from 0
    double zoom() const { return m_zoom; }
    void vaiPara(int pagina);

public slots:
    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();
    void LarguraPagina();
    void PaginaInteira();
    void Zoom100();
    void Imprimir();
    void Salvar();

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    enum Ajuste { PelaLargura, PelaPagina, Fixo };
    void ajustaZoom();
    void atualiza();
    QToolButton *botao(const char *nome, const QString &texto, const QString &dica);

    DocumentoRelatorio m_doc;                      // the page shown, or every page
    Relatorio *m_relatorio;
    bool m_sobDemanda = false;
    mutable std::optional<DocumentoRelatorio> m_completo;
    int m_paginas = 0;
    int m_pagina = 0;
    double m_zoom = 1;
    Ajuste m_ajuste = PelaLargura;
    QScrollArea *m_area;
    FolhaPrevia *m_folha;
    QLabel *m_rotuloPagina;
    QToolButton *m_primeira, *m_anterior, *m_proxima, *m_ultima, *m_imprimir, *m_salvar;
};
