// Horns: the horn pushes of every room and the horn bar over the chat column.
#include "VLivePanel.h"

#include "HornInfo.h"
#include "ui_VLivePanel.h"
#include "VChatList.h"
#include "VHornChat.h"
#include "VLivePushFields.h"
#include "VPushRules.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QStackedWidget>

namespace {
// The content travels percent-encoded; plain UTF-8 text passes unchanged.
HornInfo hornOf(const VProtoBufMessage& msg, bool withGift)
{
    // Both horn pushes are read here, so their fields come out alike whichever signal carries them
    // on.
    HornInfo info;
    info.userId = msg.stringValue(QStringLiteral("userId"));
    // The push has no cloak of its sender: the user data knows it.
    info.nickName
        = vUserInfoManager::getInstance()->shownName(info.userId, msg.stringValue(QStringLiteral("nickName")));
    info.content = utf8Decoded(msg.stringValue(QStringLiteral("content")));
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    // Without the flag, giftId stays as HornInfo constructs it, and sltShowThousandBroadcast
    // passes it to the bar unchanged. That lets one slot serve both kinds of horn.
    if (withGift)
        info.giftId = msg.stringValue(QStringLiteral("giftId"));
    return info;
}
} // namespace

void VLivePanel::onHornBroadcast(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onHornBroadcast";
    if (!pbMsg)
        return;
    const HornInfo info = hornOf(*pbMsg, true);
    emit sigHornBroadcast(info);
    qInfo() << "商城喊话消息" << info.userId << info.nickName << info.content << info.roomId << info.giftId;
}

void VLivePanel::onAnnualCeremonyHornVo(VProtoMsgPtr pbMsg)
{
    qInfo() << "VLivePanel::onAnnualCeremonyHornVo";
    if (!pbMsg)
        return;
    qInfo() << "千里传音广播";
    const HornInfo info = hornOf(*pbMsg, false);
    emit sigThousandBroadcast(info);
    qInfo() << "千里传音公屏消息" << info.userId << info.nickName << info.content << info.roomId;
}

void VLivePanel::sltShowThousandBroadcast(const HornInfo& info)
{
    VChatList* chat = ui.widget_liveRoomChat;
    // The bar is built on the first horn and reused by the later ones, so its connection to the
    // chat is made once per bar.
    if (!m_hornChat) {
        m_hornChat = QSharedPointer<VHornChat>::create(chat->chatStack());
        m_hornChat->setProperty("SplitterFixed", true);
        m_hornChat->move(9, 0);
        // The lambda holds a weak pointer. A copy of the shared pointer would be kept by the
        // connection and the bar would keep itself alive.
        QPointer<VHornChat> bar(m_hornChat.data());
        connect(chat, &VChatList::sigRaiseHornChat, m_hornChat.data(), [bar] {
            if (bar)
                bar->raise();
        });
    }
    // The two-argument arg() fills both places in one pass: "Ann" and "50%1" give "Ann:50%1", and
    // a marker typed by a user is not expanded.
    m_hornChat->showHorn(info.giftId, QStringLiteral("%1:%2").arg(info.nickName, info.content), info.roomId);
    m_hornChat->raise();
    m_hornChat->show();
}
