// Lines to the chat list's public and private views.
#include "VLivePanel.h"

#include "VChatList.h"
#include "ui_VLivePanel.h"
#include "vWebLobby.h"

#include <QJsonDocument>

namespace {
void sendLine(vWebLobby* view, const QJsonObject& json)
{
    // A null view drops the line silently, so callers pass on what the chat list returns without a
    // test. Compact JSON keeps the whole line free of added breaks.
    if (view)
        view->sendToWeb(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact)));
}
} // namespace

void VLivePanel::insertPublicChat(const QJsonObject& json)
{
    sendLine(ui.widget_liveRoomChat->publicChatWeb(), json);
}

void VLivePanel::insertPrivateChat(const QJsonObject& json)
{
    sendLine(ui.widget_liveRoomChat->privateChatWeb(), json);
}
