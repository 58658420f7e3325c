#include "vAnnualEvent.h"

#include "vAnnualItem.h"
#include "vSignalsMgr.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int kAnnualPageMs = 4000;
constexpr int kAnnualManualPageMs = 9000;
constexpr int kAnnualCloseTickMs = 1000;
constexpr int kAnnualLastCloseTick = 29;

const char kAnnualIndicatorStyle[] = "QPushButton{border-image: url(:/AnnualEvent/AnnualEvent/unselect3.png);}\n"
                                     "QPushButton:checked{border-image: url(:/AnnualEvent/AnnualEvent/select3.png);}";

QPushButton* annualClearButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("background: transparent;\nborder: none;"));
    return button;
}

} // namespace

vAnnualEvent::vAnnualEvent(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_carouselTimer.setTimerType(Qt::PreciseTimer);
    m_carouselTimer.setInterval(kAnnualPageMs);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setInterval(kAnnualCloseTickMs);
    connect(&m_carouselTimer, &QTimer::timeout, this, &vAnnualEvent::sltCarouselTimerOut);
    connect(&m_closeTimer, &QTimer::timeout, this, &vAnnualEvent::sltCloseWidgetTimerOut);
    connect(pushButton_close, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(vSignalsMgr::getInstance(), &vSignalsMgr::sigCloseAnnualEventWidget, this, &QWidget::close);
}

vAnnualEvent::~vAnnualEvent() = default;

void vAnnualEvent::buildForm()
{
    setObjectName(QStringLiteral("vAnnualEvent"));
    setWindowTitle(QStringLiteral("活动结果"));
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(430, 520);

    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    widget_image = new QWidget(this);
    widget_image->setObjectName(QStringLiteral("widget_image"));
    widget_image->setAttribute(Qt::WA_StyledBackground);
    widget_image->setStyleSheet(
        QStringLiteral("#widget_image{border-image: url(:/AnnualEvent/AnnualEvent/year_fygh_bg.png);}"));
    grid->addWidget(widget_image, 0, 0);

    pushButton_close = annualClearButton(widget_image, "pushButton_close", QRect(383, 27, 37, 37));
    pushButton_close->setFixedSize(37, 37);
    stackedWidget = new QStackedWidget(widget_image);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    stackedWidget->setGeometry(58, 120, 320, 300);
    stackedWidget->setFixedSize(320, 300);
    pushButton_ok = annualClearButton(widget_image, "pushButton_ok", QRect(155, 444, 125, 45));

    widge_selectedButton = new QWidget(widget_image);
    widge_selectedButton->setObjectName(QStringLiteral("widge_selectedButton"));
    widge_selectedButton->setGeometry(0, 410, 430, 30);
    widge_selectedButton->setFixedSize(430, 30);
    widge_selectedButton->setStyleSheet(QLatin1String(kAnnualIndicatorStyle));
    auto* row = new QGridLayout(widge_selectedButton);
    row->setObjectName(QStringLiteral("gridLayout_2"));
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    row->addLayout(horizontalLayout, 0, 0);
}

int vAnnualEvent::currentPage() const
{
    return stackedWidget->currentIndex();
}

void vAnnualEvent::addResult(const ActivityEndResult& result)
{
    m_results.append(result);
    m_currentItem = new vAnnualItem;
    m_currentItem->setResult(result);
    stackedWidget->insertWidget(result.rank, m_currentItem);
}

void vAnnualEvent::startShow()
{
    m_closeCount = 0;
    // A fresh row: one checkable indicator per stored result.
    for (QPushButton* old : qAsConst(m_indicators))
        delete old;
    m_indicators.clear();
    while (QLayoutItem* item = horizontalLayout->takeAt(0))
        delete item;
    delete m_buttonGroup;
    m_buttonGroup = new QButtonGroup(this);
    horizontalLayout->addStretch();
    for (int i = 0; i < m_results.size(); ++i) {
        auto* button = new QPushButton(widge_selectedButton);
        button->setObjectName(QStringLiteral("pushButton_page%1").arg(i));
        button->setCheckable(true);
        button->setFixedSize(13, 13);
        button->setStyleSheet(QLatin1String(kAnnualIndicatorStyle));
        m_buttonGroup->addButton(button, i);
        horizontalLayout->addWidget(button);
        m_indicators.append(button);
    }
    horizontalLayout->addStretch();
    horizontalLayout->setSpacing(20);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    if (!m_indicators.isEmpty())
        m_indicators.first()->setChecked(true);
    connect(m_buttonGroup, &QButtonGroup::idClicked, this, &vAnnualEvent::sltSwitchButtonClicked);
    m_carouselTimer.start();
    m_closeTimer.start(kAnnualCloseTickMs);
}

void vAnnualEvent::showPage(int index)
{
    if (index >= 0 && index < m_indicators.size())
        m_indicators.at(index)->setChecked(true);
    if (index >= 0 && index < stackedWidget->count()) {
        stackedWidget->setCurrentIndex(index);
        m_currentIndex = index;
    }
}

void vAnnualEvent::sltCarouselTimerOut()
{
    if (m_carouselTimer.interval() == kAnnualManualPageMs)
        m_carouselTimer.start(kAnnualPageMs);
    int next = m_currentIndex + 1;
    if (next >= stackedWidget->count())
        next = 0;
    showPage(next);
}

void vAnnualEvent::sltSwitchButtonClicked(int index)
{
    showPage(index);
    m_carouselTimer.start(kAnnualManualPageMs);
    m_closeCount = 0;
}

void vAnnualEvent::sltCloseWidgetTimerOut()
{
    if (m_closeCount == kAnnualLastCloseTick) {
        m_carouselTimer.stop();
        m_closeTimer.stop();
        m_closeCount = 0;
        close();
        return;
    }
    ++m_closeCount;
}

void vAnnualEvent::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vAnnualEvent::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void vAnnualEvent::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
