#include "VCheckOrderWidget.h"

#include "UserCmd.h"
#include "VToast.h"
#include "VUnlockPageParts.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCharFormat>

namespace {
QString checkOrderText(const char* text)
{
    return QCoreApplication::translate("VCheckOrderWidget", text);
}

const char* const kCalendarSheet
    = "QCalendarWidget QTableView{background-color:#FFFFFF;alternate-background-color:#FFFFFF;color:#000000;}"
      "QCalendarWidget QTableView:disabled{color:rgb(168, 168, 168);}"
      "QCalendarWidget QAbstractItemView:disabled{color:rgb(168, 168, 168);}"
      "QCalendarWidget QWidget#qt_calendar_navigationbar{background-color:#FFFFFF;}"
      "QCalendarWidget QToolButton#qt_calendar_monthbutton,QCalendarWidget QToolButton#qt_calendar_yearbutton"
      "{color:#000000;background:transparent;}"
      "QCalendarWidget QToolButton#qt_calendar_prevmonth{background:transparent;border:none;width:16px;height:16px;"
      "qproperty-icon:url(:/Chat/chat/ic_left.png);}"
      "QCalendarWidget QToolButton#qt_calendar_nextmonth{background:transparent;border:none;width:16px;height:16px;"
      "qproperty-icon:url(:/Chat/chat/ic_right.png);}";
} // namespace

VCheckOrderWidget::VCheckOrderWidget(QWidget* parent)
    : QWidget(parent)
{
    dateIndex = 0;
    closable = true;
    setupForm();
    connect(pushButton_back, &QPushButton::clicked, this, &VCheckOrderWidget::onBack);
    connect(pushButton_close, &QPushButton::clicked, this, &VCheckOrderWidget::onClose);
    connect(pushButton_check, &QPushButton::clicked, this, &VCheckOrderWidget::onCheck);
    for (QObject* watched : std::initializer_list<QObject*> { lineEdit_order1, lineEdit_order2, lineEdit_order3,
                                                              pushButton_check, label_title, label_txt, this })
        watched->installEventFilter(this);
    const QDate today = QDate::currentDate();
    calendarWidget->setDateRange(today.addYears(-3), today);
    connect(calendarWidget, &QCalendarWidget::clicked, this, &VCheckOrderWidget::onDatePicked);
    toast = VUnlockPage::makeToast(this);
    QTextCharFormat weekend;
    weekend.setForeground(Qt::black);
    calendarWidget->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendarWidget->setWeekdayTextFormat(Qt::Sunday, weekend);
}

VCheckOrderWidget::~VCheckOrderWidget() = default;

void VCheckOrderWidget::setupForm()
{
    widget_bg = VUnlockPage::buildFrame(this, QStringLiteral("VCheckOrderWidget"), QSize(318, 375),
                                        checkOrderText("历史订单认证"));
    pushButton_close = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_close"), QRect(286, 16, 16, 16));
    pushButton_back = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_back"), QRect(16, 25, 18, 18));
    pushButton_check = VUnlockPage::addButton(widget_bg, QStringLiteral("pushButton_check"), QRect(35, 303, 248, 36),
                                              checkOrderText("开始验证"));
    lineEdit_order1 = VUnlockPage::addLineEdit(widget_bg, QStringLiteral("lineEdit_order1"), QRect(35, 135, 248, 36),
                                               checkOrderText("历史订单1的记录"));
    label_title = VUnlockPage::addLabel(widget_bg, QStringLiteral("label_title"), QRect(99, 20, 120, 28),
                                        checkOrderText("历史订单认证"), Qt::AlignCenter);
    label_txt = VUnlockPage::addLabel(
        widget_bg, QStringLiteral("label_txt"), QRect(20, 72, 278, 39),
        VUnlockPage::accentParagraph(checkOrderText("系统将根据你的历史订单信息进行账号核实，请输入"),
                                     checkOrderText("三笔历史订单付款日期")),
        Qt::AlignLeft | Qt::AlignTop, Qt::RichText, true);
    lineEdit_order2 = VUnlockPage::addLineEdit(widget_bg, QStringLiteral("lineEdit_order2"), QRect(35, 191, 248, 36),
                                               checkOrderText("历史订单2的记录"));
    lineEdit_order3 = VUnlockPage::addLineEdit(widget_bg, QStringLiteral("lineEdit_order3"), QRect(35, 247, 248, 36),
                                               checkOrderText("历史订单3的记录"));
    setupCalendar();
    setStyleSheet(VUnlockPage::darkPageSheet(
        { QStringLiteral("lineEdit_order1"), QStringLiteral("lineEdit_order2"), QStringLiteral("lineEdit_order3") },
        true, false));
}

void VCheckOrderWidget::setupCalendar()
{
    calendarWidget = new QCalendarWidget(widget_bg);
    calendarWidget->setObjectName(QStringLiteral("calendarWidget"));
    calendarWidget->setGeometry(35, 171, 248, 201);
    calendarWidget->setGridVisible(false);
    calendarWidget->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendarWidget->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendarWidget->setNavigationBarVisible(true);
    calendarWidget->setDateEditEnabled(true);
    calendarWidget->setStyleSheet(QLatin1String(kCalendarSheet));
    calendarWidget->hide();
}

void VCheckOrderWidget::showPage()
{
    calendarWidget->hide();
    calendarWidget->setSelectedDate(QDate::currentDate());
    lineEdit_order1->clear();
    lineEdit_order2->clear();
    lineEdit_order3->clear();
    raise();
    show();
}

// Field 1 and 3 toggle the calendar they already hold, field 2 likewise;
// another field moves it there open.
void VCheckOrderWidget::placeCalendar(int index, int y)
{
    calendarWidget->move(35, y);
    if (dateIndex != index) {
        calendarWidget->show();
        dateIndex = index;
    } else {
        calendarWidget->setVisible(calendarWidget->isHidden());
    }
}

bool VCheckOrderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lineEdit_order1)
            placeCalendar(0, lineEdit_order1->y() + lineEdit_order1->height());
        else if (watched == lineEdit_order2)
            placeCalendar(1, 0);
        else if (watched == lineEdit_order3)
            placeCalendar(2, lineEdit_order3->y() - calendarWidget->height());
        else
            calendarWidget->hide();
    }
    if (calendarWidget->isHidden()) {
        calendarWidget->hide();
        calendarWidget->setSelectedDate(QDate::currentDate());
    }
    return QWidget::eventFilter(watched, event);
}

void VCheckOrderWidget::onDatePicked(const QDate& date)
{
    QLineEdit* const fields[] = { lineEdit_order1, lineEdit_order2, lineEdit_order3 };
    if (dateIndex >= 0 && dateIndex < 3)
        fields[dateIndex]->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
}

void VCheckOrderWidget::onBack()
{
    if (!closable)
        return;
    close();
    emit sigBack();
}

void VCheckOrderWidget::onClose()
{
    if (closable)
        close();
}

void VCheckOrderWidget::onCheck()
{
    const QStringList dates { lineEdit_order1->text().trimmed(), lineEdit_order2->text().trimmed(),
                              lineEdit_order3->text().trimmed() };
    if (dates.contains(QString())) {
        toast->showToast(checkOrderText("请输入正确的三笔历史订单付款日期"), VUnlockPage::kToastMsec);
        return;
    }
    const QPointer<VCheckOrderWidget> self(this);
    VUnlockPage::runConfirm(
        this, pushButton_check, toast, [dates] { return UserCmd_unlockChatSafeModeByOrderTime(dates); },
        checkOrderText("核实成功"), checkOrderText("核实失败，请重新操作"), checkOrderText("开始核实"),
        [self] {
            if (self)
                self->onUnlocked();
        });
}

void VCheckOrderWidget::onUnlocked()
{
    VUnlockPage::closeLater(this, &closable, closeDelay);
}
