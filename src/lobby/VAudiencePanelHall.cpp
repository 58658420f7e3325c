// The hall page: its address, the load throttle and the page's room clicks.
#include "VAudiencePanel.h"

#include "stEnterRoom.h"
#include "VDataTableMgr.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLogRedactor.h"
#include "vWebLobby.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

namespace {
// Measured in whole seconds, while the repeat window below is in milliseconds.
constexpr qint64 kLoadIntervalSecs = 3;
constexpr qint64 kRepeatWindowMs = 500;
constexpr int kNudgeDelayMs = 100;
constexpr int kAnchorLabelTable = 33;
constexpr int kSystemConfigTable = 1;

qint64 systemSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

QDateTime systemNow()
{
    return QDateTime::currentDateTime();
}

VAudiencePanel::SecondsClock g_seconds = &systemSeconds;
VAudiencePanel::DateTimeClock g_now = &systemNow;
qint64 g_lastLoadSecs = 0;
QDateTime g_lastMessageTime;
QString g_lastMessage;
} // namespace

void VAudiencePanel::setClocks(SecondsClock seconds, DateTimeClock now)
{
    // Null restores the system clock, for each of the two separately.
    g_seconds = seconds ? seconds : &systemSeconds;
    g_now = now ? now : &systemNow;
}

void VAudiencePanel::resetHallState()
{
    g_lastLoadSecs = 0;
    g_lastMessageTime = QDateTime();
    g_lastMessage.clear();
}

void VAudiencePanel::loadLobbyPage()
{
    const qint64 now = g_seconds();
    const qint64 since = now - g_lastLoadSecs;
    // After a load at second 100, a call at 102 is dropped (2 < 3) and one at 103 loads again. A
    // dropped call does not move the stored time. The initial 0 lets the first load through under
    // the system clock.
    if (since < kLoadIntervalSecs)
        return;
    g_lastLoadSecs = now;
    // The configured server and the path are joined without a separator, so the configured value
    // has to end with a slash.
    QUrl url(QStringLiteral("%1h5/pcVideoList/index.html")
                 .arg(VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"))));
    QUrlQuery query;
    VDataTableMgr* tables = VDataTableMgr::getInstance();
    query.addQueryItem(QStringLiteral("CS_AnchorLableList"),
                       QString::number(tables->getTableVersion(kAnchorLabelTable)));
    query.addQueryItem(QStringLiteral("SystemConfig"), QString::number(tables->getTableVersion(kSystemConfigTable)));
    // setQuery replaces the whole query, so it has to run before buildH5Url works on the address.
    url.setQuery(query);
    VLiveMgr::buildH5Url(url);
    // The address carries the session: its secrets are masked in the log.
    qInfo().noquote() << VLogRedactor::redact(url.toString());
    if (ui.webEngineView)
        ui.webEngineView->load(url);
}

void VAudiencePanel::nudgeHeight()
{
    // A maximized window keeps its size.
    if (isMaximized())
        return;
    QTimer::singleShot(kNudgeDelayMs, this, [this] {
        // From a height of 840 the first nudge gives 841 and the next one 840 again, so repeated
        // nudges do not let the window grow.
        resize(width(), height() + m_nudgeStep);
        m_nudgeStep = -m_nudgeStep;
    });
}

void VAudiencePanel::onLobbyPageMessage(const QString& text)
{
    // Only the length is logged, not the content of the message.
    qInfo().noquote() << QStringLiteral("大厅数据:") << text.size() << "chars";
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (document.isNull() || !document.isObject())
        return;
    const QDateTime now = g_now();
    if (g_lastMessageTime.isValid()) {
        const qint64 elapsed = g_lastMessageTime.msecsTo(now);
        // The same text within 500 ms counts as a repeat. An ignored repeat leaves the stored time
        // alone: after a message at 0 ms, one at 300 is dropped and one at 600 is handled. A
        // different text passes at once and becomes the new text to compare with.
        if (elapsed <= kRepeatWindowMs && text == g_lastMessage) {
            qInfo().noquote() << QStringLiteral("大厅数据冗余忽略") << elapsed;
            return;
        }
    }
    g_lastMessageTime = now;
    g_lastMessage = text;
    // Only a room click names an anchor; the page's other texts (its recharge
    // action) enter no room: an entry of the room "LP" would only be refused.
    const QJsonValue anchor = document.object().value(QStringLiteral("anchorId"));
    // A number or a missing value gives an empty id, just like an empty string, and enters no
    // room.
    const QString anchorId = anchor.isString() ? anchor.toString() : QString();
    if (anchorId.isEmpty())
        return;
    stEnterRoom record;
    record.anchorId = anchorId;
    record.roomId = VLiveMgr::toLiveGroupId(anchorId);
    record.intoRoomType = E_IntoRoom_Lobby;
    emit VLiveMgr::getInstance()->sigEnterRoomByPanel(record);
}
