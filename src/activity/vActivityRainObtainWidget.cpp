#include "vActivityRainObtainWidget.h"

#include "ActivityRainDataModel.h"
#include "vActivityFormLabel.h"
#include "vActivityRainSkin.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "vUserImageInfoManager.h"

#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char kObtainButtonStyle[] = "border-radius: 16px; font-size: 14px; font-family: \"微软雅黑\"; color: #FFFFFF;";

QPushButton* obtainButton(QWidget* parent, const char* name, const QRect& geometry, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setStyleSheet(style);
    return button;
}

} // namespace

vActivityRainObtainWidget::vActivityRainObtainWidget(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_ok, &QPushButton::clicked, this, &vActivityRainObtainWidget::sltButtonClicked);
    connect(m_close, &QPushButton::clicked, this, &vActivityRainObtainWidget::sltButtonClose);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setTimerType(Qt::PreciseTimer);
    m_closeTimer.setInterval(kCloseMs);
    connect(&m_closeTimer, &QTimer::timeout, this, &vActivityRainObtainWidget::onCloseTimeout);
    setWindowTitle(QStringLiteral("活动页面"));
}

vActivityRainObtainWidget::~vActivityRainObtainWidget() = default;

void vActivityRainObtainWidget::buildForm()
{
    setObjectName(QStringLiteral("vActivityRainObtainWidget"));
    resize(319, 527);
    m_skin = new QWidget(this);
    m_skin->setObjectName(QStringLiteral("widget"));
    m_skin->setGeometry(0, 0, 319, 527);
    // The close picture of ours is empty: the skin's pictures draw the buttons.
    m_close = obtainButton(
        m_skin, "pushButton_close", QRect(259, 74, 21, 20),
        QStringLiteral("border-radius: 10px; border-image: url(:/ActivityRain/ActivityRain/icon_close.png);"));
    m_rewardIcon = new QLabel(m_skin);
    m_rewardIcon->setObjectName(QStringLiteral("label_rewardIcon"));
    m_rewardIcon->setGeometry(136, 136, 48, 48);
    m_rewardName = new QLabel(m_skin);
    m_rewardName->setObjectName(QStringLiteral("label_rewardName"));
    m_rewardName->setGeometry(0, 192, 319, 16);
    m_rewardName->setAlignment(Qt::AlignCenter);
    m_rewardName->setTextFormat(Qt::PlainText);
    m_rewardName->setStyleSheet(QStringLiteral("font-size: 12px; font-family: \"微软雅黑\";"));
    obtainButton(m_skin, "pushButton_send", QRect(95, 411, 110, 32), QLatin1String(kObtainButtonStyle));
    m_pages = new QStackedWidget(m_skin);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->setGeometry(48, 225, 222, 178);
    m_pages->setStyleSheet(
        QStringLiteral("QStackedWidget, QStackedWidget > QWidget { border: none; background: transparent; }"));
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("listView"));
    m_list->setStyleSheet(QStringLiteral("border-radius: 4px; background: rgba(59,66,79,0);"));
    activityFormPage(m_pages, "page_listView", m_list);
    auto* none = new QLabel(QStringLiteral("本场无人抢夺噢～"));
    none->setObjectName(QStringLiteral("label_default"));
    none->setAlignment(Qt::AlignCenter);
    none->setStyleSheet(QStringLiteral("font-size: 14px; font-family: \"微软雅黑\"; color: rgba(0,0,0,1);"));
    activityFormPage(m_pages, "page_no", none);
    m_pages->setCurrentIndex(0);
    m_ok = obtainButton(m_skin, "pushButton_OK", QRect(94, 411, 110, 32), QLatin1String(kObtainButtonStyle));
}

void vActivityRainObtainWidget::setAwardDetail(const RainAwardDetail& detail, int rankingNumber)
{
    m_close->hide();
    m_delegate.setObtainType();
    m_delegate.setRankFontColor(detail.rankFontColor);
    m_delegate.setUserNameColor(detail.userNameColor);
    ActivityRainDataModel* ranking = VLiveSession::room().activityRainModel(rankingNumber);
    m_list->setModel(ranking);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUpdatesEnabled(true);
    m_list->setItemDelegate(&m_delegate);
    m_pages->setCurrentIndex(!ranking || ranking->rowCount() < 1 ? 1 : 0);
    applyAwardSkin(detail);
}

void vActivityRainObtainWidget::applyAwardSkin(const RainAwardDetail& detail)
{
    ++m_fill;
    requestSkin(detail.awardImage, &vActivityRainObtainWidget::applyAwardIcon);
    requestSkin(detail.successBg, &vActivityRainObtainWidget::applyBackground);
    requestSkin(detail.buttonIcon, &vActivityRainObtainWidget::applyButtonIcon);
    if (detail.awardName.isEmpty())
        return;
    m_rewardName->setText(detail.awardName + QLatin1Char('*') + detail.awardTime);
    QPalette palette = m_rewardName->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(QColor(detail.awardFontColor)));
    m_rewardName->setPalette(palette);
}

void vActivityRainObtainWidget::requestSkin(const QString& address,
                                            void (vActivityRainObtainWidget::*apply)(const QString& path))
{
    // No address or a failed download leaves the element as it was.
    if (address.isEmpty())
        return;
    const int fill = m_fill;
    vUserImageInfoManager::getInstance()->requestTempImage(address).then(
        this,
        [this, fill, apply](const QString& path) {
            if (fill == m_fill)
                (this->*apply)(path);
        },
        [] {});
}

void vActivityRainObtainWidget::applyAwardIcon(const QString& path)
{
    m_rewardIcon->setScaledContents(true);
    m_rewardIcon->setPixmap(QPixmap(path));
}

void vActivityRainObtainWidget::applyBackground(const QString& path)
{
    vActivityRainSkin::applyBackground(m_skin, path);
}

void vActivityRainObtainWidget::applyButtonIcon(const QString& path)
{
    const QPixmap picture(path);
    m_ok->setFixedSize(picture.size());
    m_ok->setIcon(QIcon(picture));
    m_ok->setIconSize(m_ok->size());
}

void vActivityRainObtainWidget::refreshRows()
{
    m_list->viewport()->update();
}

void vActivityRainObtainWidget::startCloseTimer()
{
    m_closeTimer.start(m_closeMs);
}

void vActivityRainObtainWidget::sltButtonClicked()
{
    close();
}

void vActivityRainObtainWidget::sltButtonClose()
{
    close();
}

void vActivityRainObtainWidget::onCloseTimeout()
{
    m_closeTimer.setInterval(m_closeMs);
    m_closeTimer.stop();
    close();
}

void vActivityRainObtainWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->pos().y() < kDragBand)
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void vActivityRainObtainWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}

void vActivityRainObtainWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}
