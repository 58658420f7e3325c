// The room's activity part, its rain half: the corner boxes, starts, awards
// and results of the activity rain and the candy rain, and the annual box
// rain's award popup.
#include "VRoomActivities.h"

#include "ActivityInfo.h"
#include "vActivityWebResultManager.h"
#include "vAnnualBoxAward.h"
#include "VGlobalConfig.h"
#include "VImPort.h"
#include "VLiveSession.h"
#include "VOwnerFollow.h"
#include "VPagePort.h"
#include "VPanelChildren.h"
#include "VProtoBufMessage.h"
#include "VRoomHost.h"
#include "vSignalsMgr.h"
#include "VWebOrigin.h"

#include <QDebug>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QWidget>

namespace {

QString rainSetting(const char* key)
{
    return VGlobalConfig::getInstance()->getConfig(QLatin1String(key));
}

// The push names the room shown.
bool rainForShownRoom(const QString& roomId)
{
    // Compares with the "roomId" setting, not with the session's current room that the wish pool
    // uses.
    return roomId == rainSetting("roomId");
}

// Asked by the candy rain's handlers, which do nothing while a recording is shown; the activity
// rain's handlers do not ask it.
bool rainPlayback()
{
    return VLiveSession::getInstance()->playback;
}

// value starts empty, so a field that getString does not write comes back as an empty string.
QString rainString(const VProtoBufMessage& msg, const char* name)
{
    QString value;
    msg.getString(QLatin1String(name), &value);
    return value;
}

// Both rains fill the same ActivityInfo; candy only picks the signal, so a wrong flag would send
// the boxes to the other rain's listeners.
void rainPublish(const ActivityInfo& info, bool candy)
{
    qInfo() << "更新红包雨宝箱信息" << info.leftTime << info.boxNum;
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    if (candy)
        emit hub->sigRequestHongBaoRainInfoUpdate(info);
    else
        emit hub->sigRequestActivityRainInfoUpdate(info);
}

} // namespace

// The query keeps what the path brings; the values are encoded, so none of
// them adds items of its own.
QString VRoomActivities::rainPageUrl(const QString& h5Url, const QVector<QPair<QString, QString>>& items)
{
    QUrl page = h5ServerPage(h5Url, QUrl(rainSetting("H5WebServer")));
    // The empty string is how callers learn that the address was refused; rainOpenGame then opens
    // nothing.
    if (page.isEmpty())
        return QString();
    // Starts from the page's own query because setQuery below replaces the whole of it.
    QUrlQuery query(page);
    // A value such as a&b=c goes in as a%26b%3Dc and stays one value. With x=1 already in the path
    // and an item rainIcon, the query becomes x=1&rainIcon=a%26b%3Dc.
    for (const auto& item : items)
        query.addQueryItem(item.first, QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
    page.setQuery(query);
    // Fully encoded output keeps those escapes in the text that is passed on.
    return page.toString(QUrl::FullyEncoded);
}

// ---- Corner boxes ----

void VRoomActivities::handleRoomRainInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    ActivityInfo info = activityRainInfoOf(*pbMsg);
    // Not read by activityRainInfoOf, so it is added here before the info is published.
    pbMsg->getString(QStringLiteral("currentRainH5Url"), &info.currentRainH5Url);
    if (rainForShownRoom(info.roomId))
        rainPublish(info, false);
}

void VRoomActivities::handleRoomCornerRainInfo(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || rainPlayback())
        return;
    ActivityInfo info;
    pbMsg->getString(QStringLiteral("roomId"), &info.roomId);
    // "hongBaoNum" fills the same boxNum that "rainNum" fills for the activity rain; level is read
    // for the candy rain only.
    pbMsg->getInt32(QStringLiteral("hongBaoNum"), &info.boxNum);
    pbMsg->getInt64(QStringLiteral("leftTime"), &info.leftTime);
    pbMsg->getInt32(QStringLiteral("level"), &info.level);
    if (rainForShownRoom(info.roomId))
        rainPublish(info, true);
}

// ---- Starts: the game page over the video area ----

namespace {

// The rain's own items, then the video area's size.
void rainOpenGame(const char* member, const QString& h5Url, QVector<QPair<QString, QString>> items, QSize camera)
{
    // items is taken by value, so the size can be appended to it. For a video area of 960 by 540
    // the query ends in clientWidth=960&clientHeight=540.
    items.append({ QStringLiteral("clientWidth"), QString::number(camera.width()) });
    items.append({ QStringLiteral("clientHeight"), QString::number(camera.height()) });
    const QString page = VRoomActivities::rainPageUrl(h5Url, items);
    if (page.isEmpty()) {
        qInfo() << "VRoomActivities::" << member << "not a page of H5WebServer, dropped";
        return;
    }
    // The page is opened by whatever is connected to this signal; nothing is opened here directly.
    emit vActivityWebResultManager::getInstance()->sigOpenActivityWeb(page);
}

} // namespace

void VRoomActivities::onRainStartBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || !rainForShownRoom(rainString(*pbMsg, "roomId")))
        return;
    // The game page gets the push's rainId under the name activityId; the candy rain passes its
    // hongbaoId under the same name.
    rainOpenGame("onRainStartBroadcast", rainString(*pbMsg, "h5Url"),
                 { { QStringLiteral("activityId"), rainString(*pbMsg, "rainId") },
                   { QStringLiteral("rainIcon"), rainString(*pbMsg, "rainIcon") } },
                 m_host.cameraContainer()->size());
}

void VRoomActivities::onHongBaoRainStartBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || rainPlayback() || !rainForShownRoom(rainString(*pbMsg, "roomId")))
        return;
    // Starts at 0, so CandyLv=0 is sent when the push brings no level.
    int level = 0;
    pbMsg->getInt32(QStringLiteral("level"), &level);
    rainOpenGame("onHongBaoRainStartBroadcast", rainString(*pbMsg, "h5Url"),
                 { { QStringLiteral("activityId"), rainString(*pbMsg, "hongbaoId") },
                   { QStringLiteral("CandyLv"), QString::number(level) } },
                 m_host.cameraContainer()->size());
}

// ---- Awards ----

void VRoomActivities::handleRainAwardBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    bool hadAward = false;
    pbMsg->getBool(QStringLiteral("hadAward"), &hadAward);
    const QString awardPage = rainString(*pbMsg, "awardedUserH5Url");
    // An award address counts as a win even when hadAward is false. The fail popup, with the
    // push's own background, needs both to be missing.
    if (hadAward || !awardPage.isEmpty()) {
        VLiveSession::pages().openActivityPage(awardPage, true);
    } else {
        vActivityWebResultManager::getInstance()->showRainResult(3, rainString(*pbMsg, "failBg"));
    }
    // Done after a win and after a miss alike.
    m_host.refreshFollowButton();
}

void VRoomActivities::onHongBaoRainAwardBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || rainPlayback())
        return;
    bool hadAward = false;
    pbMsg->getBool(QStringLiteral("hadAward"), &hadAward);
    vActivityWebResultManager* results = vActivityWebResultManager::getInstance();
    // Here hadAward alone decides. The push carries no page to open: the result is requested by
    // hongbaoId, and a miss shows popup 3, the number the activity rain uses for its miss too.
    if (hadAward)
        results->requestHongBaoRainResult(rainString(*pbMsg, "hongbaoId"), 2);
    else
        results->showResultPopup(3);
}

// ---- Results as chat lines ----

void VRoomActivities::onHongBaoRainOpenResultBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg || rainPlayback())
        return;
    const QString hongbaoId = rainString(*pbMsg, "hongbaoId");
    // Without an id the line would refer to no particular rain, so none is written.
    if (hongbaoId.isEmpty())
        return;
    m_host.insertPublicChat(
        QJsonObject { { QStringLiteral("type"), 18 },
                      { QStringLiteral("activityId"), pbMsg->stringValue(QStringLiteral("activityId")) },
                      { QStringLiteral("periodIndex"), int(pbMsg->intValue(QStringLiteral("periodIndex"))) },
                      { QStringLiteral("hongbaoId"), hongbaoId } });
}

void VRoomActivities::handleRoomRedPacketRainResult(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    // activityId holds the push's rainId here, whereas the candy line above has a real activityId
    // and the hongbaoId beside it.
    m_host.insertPublicChat(
        QJsonObject { { QStringLiteral("type"), 19 },
                      { QStringLiteral("activityId"), pbMsg->stringValue(QStringLiteral("rainId")) } });
}

// The rank page only below the H5 server, else the line goes without it; the
// message is shown as text.
void VRoomActivities::handleRainPublishBroadcast(VProtoMsgPtr pbMsg)
{
    if (!pbMsg)
        return;
    const QString rankPath = pbMsg->stringValue(QStringLiteral("awardedRankH5Url"));
    QString rankPage;
    // Tested first so that a push without a rank page passes silently; the log line is kept for a
    // path that was given and refused.
    if (!rankPath.isEmpty()) {
        rankPage = h5ServerPage(rankPath, QUrl(rainSetting("H5WebServer"))).toString(QUrl::FullyEncoded);
        if (rankPage.isEmpty())
            qInfo() << "VRoomActivities::handleRainPublishBroadcast rank page not of H5WebServer, left out";
    }
    m_host.insertPublicChat(
        QJsonObject { { QStringLiteral("type"), 26 },
                      { QStringLiteral("rainId"), pbMsg->stringValue(QStringLiteral("rainId")) },
                      { QStringLiteral("rainMessage"), pbMsg->stringValue(QStringLiteral("message")).toHtmlEscaped() },
                      { QStringLiteral("awardedRankH5Url"), rankPage },
                      { QStringLiteral("half"), true } });
    m_host.refreshFollowButton();
}

// ---- The annual box rain's award ----

// The old popup's signals go first; it is freed from the event loop, so a
// notice that comes while one of its own signals runs is safe.
void VRoomActivities::onRoomRedPacketRainResultNotice(VProtoMsgPtr pbMsg)
{
    // Without arguments this cuts the popup's signals to all receivers, not just to this part.
    if (m_annualBoxAward)
        m_annualBoxAward->disconnect();
    // Built without a parent, so it is VOwnerFollow that ties it to the room window.
    m_annualBoxAward = makeSharedWidget<vAnnualBoxAward>(nullptr);
    VOwnerFollow::follow(m_annualBoxAward.data(), m_host.roomWindow());
    // Set before showAward, so the popup can send its thanks as soon as it is on screen. The
    // lambda captures nothing and so does not depend on this part's lifetime; a failed send is
    // ignored.
    m_annualBoxAward->setThanksSender([](const QString& text) {
        VLiveSession::im().sendRoomChatText(text, QStringList(), QStringList()).fail([] {});
    });
    m_annualBoxAward->showAward(pbMsg);
}
