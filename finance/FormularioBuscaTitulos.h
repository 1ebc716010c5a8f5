#pragma once
// The frame the two title searches "Localiza Duplicatas" share: the search text, the
// choices "| Tipo de Filtro |" and "| Duplicata Status |", the button "Filtrar" and a
// paged read-only grid of the titles found in issue-date order; Enter in the grid
// closes the search. Each search names its table and counterpart and says what
// closing hands back.
#include "platform/Formulario.h"

#include <QModelIndex>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class GradePaginada;
class TDataSet;
class QTableView;

class FormularioBuscaTitulos : public Formulario {
    Q_OBJECT
public:
    // The ID of the title on which the grid stands, whose number closing hands back.
    QVariant RegistroAtual() const override;

protected:
    // tabela: the titles' table; tipos: the three kinds of filter; larguraTexto: the
    // longest column searched; nomeFiltrar: the object name of "Filtrar".
    FormularioBuscaTitulos(QWidget *parent, const QString &tabela, const QStringList &tipos, int larguraTexto,
                           const char *nomeFiltrar);

    // The grid's current row, its title number put in Sessao.DuplicataRetorno (empty
    // when no row is shown).
    QModelIndex DevolveAtual();

    QLineEdit *Edit1;             // search text
    QButtonGroup *RadioGroup1;    // "| Tipo de Filtro |"
    QButtonGroup *RadioGroup2;    // "| Duplicata Status |"
    QPushButton *Filtrar;         // "Filtrar"
    QTableView *DBGrid1;
    GradePaginada *m_modelo;      // a page at a time, in the search's order
    TDataSet *m_achados;          // the titles the search lets through

private slots:
    void FiltrarClick();
};
