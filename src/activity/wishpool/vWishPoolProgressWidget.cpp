/*
 * Shows the open wishes of a pool one after another in a small entry. The list comes either from a
 * requested reply or from a push; both go through rebuild, which filters the wishes, shows the
 * first and starts the rotation timer. Each timeout moves m_position on and draws that wish, while
 * clearPage empties the list, stops the timer and hides the entry. A click asks vWishPoolManager
 * to open the panel for the anchor last given to requestWishPool.
 */
#include "vWishPoolProgressWidget.h"

#include "KxServerResponse.h"
#include "vActivityFormLabel.h"
#include "VGiftListMgr.h"
#include "VProtoBufMessage.h"
#include "vWishPoolManager.h"
#include "WishPoolCmd.h"

#include <QDebug>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>

vWishPoolProgressWidget::vWishPoolProgressWidget(QWidget* parent)
    : vCraouselWidgetBase(parent)
{
    setObjectName(QStringLiteral("vWishPoolProgressWidget"));
    setWindowTitle(QStringLiteral("vWishPoolProgressWidget"));
    resize(78, 32);
    setMinimumSize(70, 0);
    setMaximumWidth(94);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setGeometry(0, 0, 78, 32);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QStringLiteral("QFrame#frame { background-color: rgba(0, 0, 0, 0.4); border-radius: 4px; }"));
    const QString white = QStringLiteral("color: rgba(255,255,255,1); font-family: '微软雅黑';");
    QLabel* title
        = activityFormLabel(frame, "label_title", QRect(5, 3, 30, 10), QStringLiteral("font-size: 10px; ") + white);
    title->setText(QStringLiteral("心愿池"));
    m_labelProgress
        = activityFormLabel(frame, "label_progress", QRect(0, 16, 46, 14), QStringLiteral("font-size: 12px; ") + white);
    m_labelProgress->setAlignment(Qt::AlignCenter);
    m_labelProgress->setText(QStringLiteral("<font color=#FF10FFDD >888</font>/888"));
    // Its rich text would take the clicks meant for the entry.
    m_labelProgress->setTextInteractionFlags(Qt::NoTextInteraction);
    m_labelLogo = activityFormLabel(frame, "label_logo", QRect(48, 3, 26, 26), QString());
    m_timer.setInterval(kRotationMs);
    connect(&m_timer, &QTimer::timeout, this, &vWishPoolProgressWidget::sltSwitchShow);
    connect(this, &vWishPoolProgressWidget::clicked, this, &vWishPoolProgressWidget::sltMouseClicked);
}

void vWishPoolProgressWidget::requestWishPool(const QString& anchorId)
{
    // Set before the request, because takePoolReply compares the id captured here with this
    // member.
    m_anchorId = anchorId;
    WishPoolCmd_getAnchorWishPoolByAnchorId(anchorId)
        .then(this, [this, anchorId](const KxServerResponse& reply) { takePoolReply(reply, anchorId); })
        .fail([] {});
}

// The reply of an anchor asked for before the current one is dropped.
void vWishPoolProgressWidget::takePoolReply(const KxServerResponse& reply, const QString& anchorId)
{
    // A failed reply, or one without a message, also leaves the entry as it is; it is not hidden.
    if (anchorId != m_anchorId || reply.code != KxResultCode::Success || !reply.pbMsg)
        return;
    rebuild(*reply.pbMsg);
}

// A pool the push closes (status 0 or less) hides the entry whatever it lists.
void vWishPoolProgressWidget::onWishPoolInfoBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    if (pbMsg->intValue(QStringLiteral("status")) <= 0) {
        clearPage();
        return;
    }
    rebuild(*pbMsg);
}

// The open wishes of the message, in its order; the entry shows the first
// and rotates, or hides when none is open.
void vWishPoolProgressWidget::rebuild(VProtoBufMessage& msg)
{
    m_wishes.clear();
    for (const VProtoMsgPtr& info : msg.getMutableRepeatedPtrField(QStringLiteral("infos"))) {
        const VWishPoolItemInfo item = VWishPoolItemInfo::fromMessage(*info);
        // Only status 0 counts as open; a wish with any other status is left out here, before it
        // can take a turn in the rotation.
        if (item.putGreyStatus == 0)
            m_wishes.append(item);
    }
    // clearPage also stops a timer still running from an earlier list.
    if (m_wishes.isEmpty()) {
        clearPage();
        return;
    }
    showWishEntry(m_wishes.first());
    // Starting a running timer restarts its interval, so the first wish gets its full 5000 ms even
    // when a push arrives in the middle of a period.
    m_timer.start(kRotationMs);
    show();
}

void vWishPoolProgressWidget::clearPage()
{
    // The anchor id is kept, so a later push can fill the entry again and a click still has its
    // anchor.
    m_wishes.clear();
    m_timer.stop();
    hide();
}

void vWishPoolProgressWidget::sltSwitchShow()
{
    if (m_wishes.isEmpty())
        return;
    ++m_position;
    // Wraps at the end: with three wishes, 2 becomes 3 and goes back to 0. The test is "greater
    // than" because a rebuilt list may be shorter: from position 4 with two wishes left, 5 is
    // above 1 and gives 0. A single wish is just drawn again.
    if (m_position > m_wishes.size() - 1)
        m_position = 0;
    showWishEntry(m_wishes.at(m_position));
}

void vWishPoolProgressWidget::showWishEntry(const VWishPoolItemInfo& info)
{
    // A wish without a gift id leaves the previous one on display.
    if (info.giftId.isNull())
        return;
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    const QString path = gifts->getGiftImagePathById(info.giftId);
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        const QPixmap picture(path);
        m_labelLogo->setPixmap(picture.scaled(26, 26, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        qInfo() << "礼物图片不存在" << info.giftId << path << gifts->getGiftImageUrlById(info.giftId);
    }
    m_labelProgress->setText(
        QStringLiteral("<font color = #FF10FFDD >%1</font>/%2").arg(info.currentNum).arg(info.completeNum));
}

QString vWishPoolProgressWidget::progressText() const
{
    // This is the label's rich text, font tags included, not just the two numbers.
    return m_labelProgress->text();
}

void vWishPoolProgressWidget::sltMouseClicked()
{
    vWishPoolManager::getInstance()->openWishPoolPanel(m_anchorId);
}

void vWishPoolProgressWidget::mousePressEvent(QMouseEvent* event)
{
    // Kept for the release, which tells a click from a drag by comparing the positions.
    m_pressX = event->x();
    m_pressY = event->y();
    vCraouselWidgetBase::mousePressEvent(event);
}

void vWishPoolProgressWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release at exactly the point of the press counts as a click; a move of one pixel
    // emits nothing. The base class gets both events in either case, so its own mouse handling
    // goes on.
    if (event->x() == m_pressX && event->y() == m_pressY)
        emit clicked();
    vCraouselWidgetBase::mouseReleaseEvent(event);
}
