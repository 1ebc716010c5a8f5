/*
 * Shows a stay-on-top month calendar that opens on today. The day moves with the arrow keys, and
 * the month moves with the < and > buttons. OK, Enter or Esc closes it. The calendar's own
 * navigation bar is hidden. Label1 takes its place, and MostraTitulo rewrites it in Brazilian
 * Portuguese whenever the shown page or the selected day changes. Nothing is returned beyond the
 * dialog's result.
 */
#include "core/UnitCalender.h"

#include "platform/Campos.h"
#include "platform/Relogio.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TFormCalender::TFormCalender(QWidget *parent) : Formulario(parent)
{
    setWindowTitle(QStringLiteral("Calendario Quintor"));
    // The window has only a title and a close button, and it stays above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);

    Label1 = new QLabel(this);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    PrevMonthBtn = new QPushButton(QStringLiteral("<"), this);
    NextMonthBtn = new QPushButton(QStringLiteral(">"), this);
    for (QPushButton *b : {PrevMonthBtn, NextMonthBtn}) {
        Campos::SemFoco(b);   // a month step leaves the focus on the day
        b->setFixedWidth(32);
    }
    Calendar1 = new QCalendarWidget(this);
    Calendar1->setFirstDayOfWeek(Qt::Sunday);
    Calendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // With the built-in bar hidden, the page changes only through the buttons or by moving the
    // selected day.
    Calendar1->setNavigationBarVisible(false);
    Calendar1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    // Enter and Esc both close it.
    BotaoPadrao(OKButton);
    BotaoCancela(OKButton);

    connect(PrevMonthBtn, &QPushButton::clicked, this, &TFormCalender::PrevMonthBtnClick);
    connect(NextMonthBtn, &QPushButton::clicked, this, &TFormCalender::NextMonthBtnClick);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // The month's days take the arrow keys, and would keep Enter too.
    if (auto *dias = Calendar1->findChild<QAbstractItemView *>())
        Campos::AoEnter(dias, [this] { OKButton->click(); });
    // Both signals refresh the title, since moving the day past the end of a month also turns the
    // page.
    connect(Calendar1, &QCalendarWidget::currentPageChanged, this, &TFormCalender::MostraTitulo);
    connect(Calendar1, &QCalendarWidget::selectionChanged, this, &TFormCalender::MostraTitulo);

    auto *topo = new QHBoxLayout;
    topo->addWidget(PrevMonthBtn);
    topo->addWidget(Label1, 1);
    topo->addWidget(NextMonthBtn);
    auto *l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(Calendar1);
    l->addWidget(OKButton, 0, Qt::AlignCenter);

    const QDate hoje = Relogio::Hoje();
    Calendar1->setSelectedDate(hoje);
    // The page is set explicitly, so the first title read by MostraTitulo is today's month.
    Calendar1->setCurrentPage(hoje.year(), hoje.month());
    MostraTitulo();
    // The window is fixed at its laid-out size and cannot be resized.
    setFixedSize(sizeHint());
}

void TFormCalender::MostraTitulo()
{
    // The title follows the page shown, not the selected day. Day 1 always exists, so the date is
    // always valid.
    const QDate d(Calendar1->yearShown(), Calendar1->monthShown(), 1);
    Label1->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("MMMM, yyyy")));
}

void TFormCalender::PrevMonthBtnClick()
{
    // addMonths clamps the day: 31 March goes back to 28 or 29 February. showSelectedDate then
    // turns the page to match.
    Calendar1->setSelectedDate(Calendar1->selectedDate().addMonths(-1));
    Calendar1->showSelectedDate();
}

void TFormCalender::NextMonthBtnClick()
{
    Calendar1->setSelectedDate(Calendar1->selectedDate().addMonths(1));
    Calendar1->showSelectedDate();
}
