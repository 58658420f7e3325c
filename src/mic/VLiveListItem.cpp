#include "VLiveListItem.h"

#include "VLiveSession.h"
#include "vRoomInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <cstdlib>

VLiveListItem::VLiveListItem(const QString& name, int seconds, int order, const QString& userId, QWidget* parent)
    : QWidget(parent)
    , m_userId(userId)
    , m_countdown(new QTimer(this))
    , m_refresh(new QTimer(this))
    , m_seconds(std::abs(seconds))
    , m_order(order)
{
    setObjectName(QStringLiteral("VLiveListItem"));
    resize(298, 18);
    setMinimumHeight(18);
    setMaximumHeight(20);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_indicator = new QLabel(this);
    m_indicator->setObjectName(QStringLiteral("label_livingIndicator"));
    m_indicator->setFixedSize(6, 16);
    m_nameLabel = new QLabel(QStringLiteral("主播名称"), this);
    m_nameLabel->setObjectName(QStringLiteral("label_liveAnchorName"));
    m_nameLabel->setFixedHeight(18);
    // Other anchors' names are shown as they are, never as rich text.
    m_nameLabel->setTextFormat(Qt::PlainText);
    m_timer = new QLabel(QStringLiteral("倒计时"), this);
    m_timer->setObjectName(QStringLiteral("label_timer"));
    m_timer->setFixedHeight(18);
    m_orderLabel = new QLabel(QStringLiteral("顺序"), this);
    m_orderLabel->setObjectName(QStringLiteral("label_order"));
    m_orderLabel->setFixedHeight(18);
    row->addWidget(m_indicator);
    row->addWidget(m_nameLabel);
    row->addSpacing(2);
    row->addStretch(1);
    row->addWidget(m_timer);
    row->addWidget(m_orderLabel);
    setStyleSheet(QStringLiteral("QLabel{color:white;font:75 12px \"微软雅黑\";}"
                                 "QLabel#label_timer,QLabel#label_order{color:#0EF2D1;}"));

    m_indicator->setStyleSheet(QStringLiteral("image: url();"));
    m_timer->hide();
    m_orderLabel->setText(order == -1 ? QStringLiteral("审批中") : QString::number(order));
    setAnchorName(name);

    connect(VLiveSession::getInstance(), &VLiveSession::sigLiveRoomControlMic, this, &VLiveListItem::sltControlMic);
    connect(vUserInfoManager::getInstance(), &vUserInfoManager::sigUserInfoDataChanged, this,
            &VLiveListItem::onUserInfoChanged);
    onUserInfoChanged(m_userId, E_DataUpdate_Data);

    m_countdown->setInterval(1000);
    connect(m_countdown, &QTimer::timeout, this, &VLiveListItem::sltCountdown);
    m_refresh->setInterval(3000);
    m_refresh->setSingleShot(true);
    connect(m_refresh, &QTimer::timeout, this, [] { vRoomInfoManager::getInstance()->requestRoomLiveUser(); });
}

bool VLiveListItem::isCountingDown() const
{
    return m_countdown->isActive();
}

bool VLiveListItem::isRefreshPending() const
{
    return m_refresh->isActive();
}

void VLiveListItem::setAnchorName(const QString& name)
{
    m_name = name;
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(12);
    m_nameLabel->setText(QFontMetrics(font).elidedText(name, Qt::ElideRight, 144));
}

void VLiveListItem::showAsLive()
{
    m_live = true;
    m_indicator->setStyleSheet(QStringLiteral("image: url(:/maixu_zaixian.png);"));
    m_orderLabel->hide();
    m_timer->setText(QStringLiteral("%1s").arg(m_seconds));
    m_timer->show();
    if (VLiveSession::getInstance()->controlMicId.isEmpty())
        m_countdown->start();
}

void VLiveListItem::onUserInfoChanged(const QString& userId, E_DataUpdateType type)
{
    if (type == E_DataUpdate_Online || userId.isEmpty() || userId != m_userId)
        return;
    const QSharedPointer<vUserInfo> user = vUserInfoManager::getInstance()->getUserInfo(userId);
    if (user)
        setAnchorName(user->getNickName());
}

void VLiveListItem::sltControlMic(bool isControlMic)
{
    if (isControlMic)
        m_countdown->stop();
    else
        m_countdown->start();
}

void VLiveListItem::sltCountdown()
{
    m_seconds = qMax(m_seconds - 1, 0);
    m_timer->setText(QStringLiteral("%1s").arg(m_seconds));
    if (m_seconds == 0 && !m_refresh->isActive())
        m_refresh->start();
}
