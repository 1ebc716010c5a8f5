#pragma once
// The calendar F3 opens: a month view, nothing read or written.
#include "platform/Formulario.h"

class QCalendarWidget;
class QLabel;
class QPushButton;

class TFormCalender : public Formulario {
    Q_OBJECT
public:
    explicit TFormCalender(QWidget *parent = nullptr);

    QLabel *Label1;              // month and year
    QCalendarWidget *Calendar1;
    QPushButton *PrevMonthBtn;
    QPushButton *NextMonthBtn;
    QPushButton *OKButton;       // "&OK"

public slots:
    void PrevMonthBtnClick();
    void NextMonthBtnClick();

private:
    void MostraTitulo();
};
