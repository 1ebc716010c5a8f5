#pragma once
// The employee picker "Atendentes / Garçons". The chosen employee is left in the
// dialog's properties "Codigo" (int) and "Nome" (text) when it closes, however it
// closes; "Codigo" is 0 when the table is empty. The shared TabVendedor is left open on
// that employee.
#include "core/GuardaDataSet.h"
#include "platform/Formulario.h"

class QTableWidget;

class TFormVerVend : public Formulario {
    Q_OBJECT
public:
    explicit TFormVerVend(QWidget *parent = nullptr);
    void done(int r) override;

private:
    QTableWidget *DBGrid1;
    GuardaDataSet m_vendedores;
};
