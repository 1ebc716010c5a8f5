#pragma once
// What the two label layout editors share: one box per line of the layout file under
// its caption, the notes, and "Confirmar" (writes the trimmed boxes as the whole file
// and closes), "Retornar" (closes) and "Restaurar Padrão" (the defaults back in the
// boxes, nothing saved).
#include "platform/Formulario.h"

#include <QList>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;

class EditorLayoutEtiqueta : public Formulario {
    Q_OBJECT
public:
    EditorLayoutEtiqueta(const QString &titulo, const QString &arquivo, const QStringList &legendas,
                         const QStringList &padroes, QWidget *parent = nullptr);

    QList<QLineEdit *> caixas() const { return m_caixas; }
    QList<QLabel *> legendas() const { return m_legendas; }
    QPushButton *Confirmar;
    QPushButton *Retornar;
    QPushButton *Restaurar;

protected:
    // Fills the boxes from the file over the defaults; a file shorter than the boxes
    // is reported and the boxes from its first missing line keep their defaults.
    void Carrega();

private slots:
    void ConfirmarClick();
    void RestaurarClick();

private:
    QString m_arquivo;
    QStringList m_padroes;
    QList<QLineEdit *> m_caixas;
    QList<QLabel *> m_legendas;
};
