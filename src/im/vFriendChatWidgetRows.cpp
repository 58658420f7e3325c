// The chat page's message rows and history.
#include "vFriendChatWidget.h"

#include "VImMgr.h"
#include "VImMsg.h"

#include <QDebug>

void vFriendChatWidget::appendMessage(QSharedPointer<VImMsg> msg, bool isNew)
{
    qInfo() << "vFriendChatWidget::appendMessage: no rows yet" << (msg ? msg->getConvId() : QString()) << isNew;
}

void vFriendChatWidget::restartScrollTimer(int ms)
{
    scrollTimer.stop();
    scrollTimer.start(ms);
}

void vFriendChatWidget::rebuildMessages(QString convId)
{
    qInfo() << "vFriendChatWidget::rebuildMessages: no rows yet" << convId;
}

void vFriendChatWidget::loadMoreHistory()
{
    VImMgr::getInstance().getConvHistoryMsg(convId, oldestKey);
}

void vFriendChatWidget::clearMessages()
{
    rowHolder.clear();
    bubbles.clear();
}

void vFriendChatWidget::onHistoryReceived(QString convId)
{
    qInfo() << "vFriendChatWidget::onHistoryReceived: no rows yet" << convId;
}

void vFriendChatWidget::sltScrollRange(int from, int to)
{
    Q_UNUSED(from)
    Q_UNUSED(to)
}

void vFriendChatWidget::setBubbleMaxWidth(int width)
{
    Q_UNUSED(width)
}
