#pragma once
// The sale screen's list: lines of plain text in the widget's fixed-pitch face, read
// only, never wrapped, the last line kept in view while the view stands at the end. A
// line is appended in constant time however long the sale: it is stored at once; the
// scroll range grows and the view moves by the lines added on the window's next turn,
// and only what they uncover is painted.
#include <QAbstractScrollArea>
#include <QStringList>

class ListaVenda : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListaVenda(QWidget *pai = nullptr);

    // Every line replaced by the lines of texto (split at '\n'); the view goes to the top.
    void setPlainText(const QString &texto);
    // One more line at the end.
    void appendPlainText(const QString &linha);
    QString toPlainText() const;
    const QStringList &linhas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int alturaLinha() const;
    int linhasVisiveis() const;
    void ajustaBarras();
    void acertaVista();     // the bars and the view after lines were appended

    QStringList m_linhas;
    int m_maisLarga = 0;   // characters of the longest line
    bool m_agendado = false;     // acertaVista is on its way
    bool m_aoFim = false;        // the view goes to the end then
    bool m_larguraMudou = false; // a longer line came: the horizontal bar too
};
