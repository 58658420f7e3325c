// The room's public chat as it comes back from the IM group: one public
// line per custom element, the muted toast of an own refused line and the
// unseen marker of the public tab.
#include "VLivePanel.h"

#include "ui_VLivePanel.h"
#include "VChatList.h"
#include "VCustomItem.h"
#include "VGlobalConfig.h"
#include "VImErrors.h"
#include "VImMsg.h"
#include "VRoomChatLines.h"
#include "vSignalsMgr.h"

#include <QDebug>
#include <QJsonDocument>

namespace {
QString imConfig(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}
} // namespace

void VLivePanel::sltNewLiveRoomMsg(QSharedPointer<VImMsg> message)
{
    if (!message)
        return;
    const QString senderId = message->getSenderId();
    qInfo().noquote() << "房间公聊" << message->getConvId() << senderId << message->imMsgToBriefMsg();
    if (message->getConvId() != imConfig("roomId"))
        return;
    const QVector<VMsgItem*> items = message->getMsgList();
    if (items.isEmpty())
        return;
    if (message->getStatus() != VImMsg::StatusSent && message->getErrorCode() == VImErrors::kMuted)
        emit vSignalsMgr::getInstance()->sigLiveToast(QStringLiteral("您已被禁言"));
    for (const VMsgItem* item : items) {
        auto* custom = qobject_cast<const VCustomItem*>(item);
        if (!custom)
            continue;
        const QJsonDocument data = QJsonDocument::fromJson(custom->getData().toUtf8());
        if (!data.isObject()) {
            qInfo().noquote() << "公聊数据错误" << custom->getData();
            continue;
        }
        insertPublicChat(VRoomChatLines::publicLine(*message, data.object(), custom->getDesc()));
    }
    if (senderId != imConfig("userId"))
        ui.widget_liveRoomChat->sltHasPublicChat();
}
