// Banner tips, the banner titles of the room buoy and the angel activity,
// and the angel award line.

#include "VRoomActivities.h"

#include "BannerWindow.h"
#include "VBannerScrollWidget.h"
#include "vBannerTitleInfo.h"
#include "vBannerTitleMgr.h"
#include "VGlobalConfig.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QJsonObject>
#include <QUrl>

namespace {

// Fixed key under which handleRoomAngelInfo files its title in the buoy. That handler reads no
// activity id from its message, so a repeated push reaches setInfo under the same key.
const QString kBannerAngelKey = QStringLiteral("vBannerTitleAngelArrive");
const QString kBannerAngelBubble = QStringLiteral("pc/bubble/angelArriveResultBubble.png");
constexpr int kBannerBlazingLineType = 38;

QString bannerSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// A page path of a push as the H5 server's full address; "" off that server.
QString bannerH5Page(const QString& path)
{
    const QUrl page = h5ServerPage(path, QUrl(bannerSetting("H5WebServer")));
    if (page.isEmpty())
        qInfo() << "not a page of H5WebServer, left out" << path;
    return page.toString();
}

} // namespace

// Either pointer may be null, because the tip methods below test each one before use. Tips that
// arrive before this call are dropped, not kept for later.
void VRoomActivities::setBannerWidgets(BannerWindow* window, VBannerScrollWidget* strip)
{
    m_bannerWindow = window;
    m_bannerStrip = strip;
}

void VRoomActivities::onBannerTip(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    if (m_bannerWindow)
        m_bannerWindow->onTipNumBroadcast(pbMsg);
    if (m_bannerStrip)
        m_bannerStrip->onTipNumBroadcast(pbMsg);
}

// Turns the "list" entries into id to tipNum pairs. Null entries are skipped, and a repeated id
// keeps its last number: entries (3, 1) and (3, 5) give {3: 5}. A null message gives an empty map.
QMap<int, int> VRoomActivities::bannerTipMap(VProtoMsgPtr pbMsg)
{
    QMap<int, int> tips;
    if (!pbMsg)
        return tips;
    for (const VProtoMsgPtr& entry : pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (entry)
            tips.insert(int(entry->intValue(QStringLiteral("id"))), int(entry->intValue(QStringLiteral("tipNum"))));
    }
    return tips;
}

// Hands over the whole map at once, to the window and not to the strip. A message with an empty
// list still reaches setTipNums, as an empty map.
void VRoomActivities::onBannerTipList(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QMap<int, int> tips = bannerTipMap(pbMsg);
    if (m_bannerWindow)
        m_bannerWindow->setTipNums(tips);
}

void VRoomActivities::refreshBannerTips()
{
    if (m_bannerWindow)
        m_bannerWindow->reportShown();
}

// Made hidden on first use, at the right edge of the video area.
vBannerTitleMgr* VRoomActivities::roomBuoy()
{
    if (!m_roomBuoy) {
        // The parent is picked once, at creation: the camera container if there is one by then,
        // else the room window. Later calls return the same widget.
        QWidget* area = m_host.cameraContainer();
        m_roomBuoy = makeSharedWidget<vBannerTitleMgr>(area ? area : m_host.roomWindow());
        m_roomBuoy->hide();
    }
    return m_roomBuoy.data();
}

void VRoomActivities::showRoomBuoy(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    vBannerTitleInfo info;
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.currTargetId = msg.stringValue(QStringLiteral("currTargetId"));
    info.leftTime = msg.intValue(QStringLiteral("leftTime"));
    info.targetNum = qint32(msg.intValue(QStringLiteral("targetNum")));
    info.activityId = msg.stringValue(QStringLiteral("activityId"));
    info.periodIndex = qint32(msg.intValue(QStringLiteral("periodIndex")));
    info.resource = msg.stringValue(QStringLiteral("resource"));
    const QString jumpUrl = msg.stringValue(QStringLiteral("jumpUrl"));
    // An empty jumpUrl skips the page check and so its log line. A page off the H5 server also
    // ends up empty here, so the title is still set, only without a link.
    info.jumpUrl = jumpUrl.isEmpty() ? QString() : bannerH5Page(jumpUrl);
    info.userId = msg.stringValue(QStringLiteral("userId"));
    info.userName = msg.stringValue(QStringLiteral("userName"));
    info.userIcon = msg.stringValue(QStringLiteral("userIcon"));
    roomBuoy()->setInfo(info.activityId, info);
}

void VRoomActivities::handleRoomAngelInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const VProtoBufMessage& msg = *pbMsg;
    vBannerTitleInfo info;
    info.roomId = msg.stringValue(QStringLiteral("roomId"));
    info.extra.insert(QStringLiteral("roomId"), info.roomId);
    // The two progress numbers are stored as double, which holds whole numbers exactly up to 2^53.
    // The status and startNum values are narrowed to int.
    info.extra.insert(QStringLiteral("currentNum"), double(msg.intValue(QStringLiteral("currentNum"))));
    info.extra.insert(QStringLiteral("completeNum"), double(msg.intValue(QStringLiteral("completeNum"))));
    info.extra.insert(QStringLiteral("status"), int(msg.intValue(QStringLiteral("status"))));
    info.extra.insert(QStringLiteral("startNum"), int(msg.intValue(QStringLiteral("startNum"))));
    roomBuoy()->setInfo(kBannerAngelKey, info);
}

void VRoomActivities::onBlazingPublishBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // The message is escaped because the line's text is treated as markup: "<b>" goes in as
    // "&lt;b&gt;" and shows as typed.
    QJsonObject line { { QStringLiteral("type"), kBannerBlazingLineType },
                       { QStringLiteral("text"), pbMsg->stringValue(QStringLiteral("message")).toHtmlEscaped() },
                       { QStringLiteral("bubbleUrl"), bannerSetting("ImageResServer") + kBannerAngelBubble } };
    const QString page = bannerH5Page(pbMsg->stringValue(QStringLiteral("awardedRankH5Url")));
    // The key is absent, not empty, when there is no usable page, so a reader of the line can test
    // for its presence.
    if (!page.isEmpty())
        line.insert(QStringLiteral("awardedH5Url"), page);
    m_host.insertPublicChat(line);
}

void VRoomActivities::hideBannerTitles()
{
    // Tests the member instead of calling roomBuoy(), which would create the widget just to hide
    // it. The buoy is kept for the next setInfo.
    if (m_roomBuoy)
        m_roomBuoy->hide();
}
