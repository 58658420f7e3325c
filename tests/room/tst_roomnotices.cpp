// The notices part on a fake room window: what each push puts on the window
// (chat lines, scroll banners, the anchor's grade, the level-upgrade lines,
// the banner reload), outside texts shown as text, guards of playback, room
// and user, and late banners of a room left dropped.

#include "BuilderCheck.h"
#include "CvFakeRoomHost.h"
#include "CvLogCapture.h"
#include "CvPushWith.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "ScrollBannerItem.h"
#include "VDevServer.h"
#include "VFlashConfigMgr.h"
#include "VFunLevelMgr.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMessageMgr.h"
#include "VProtoBufMessage.h"
#include "VRoomNotices.h"
#include "VSystemConfigMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QtPromise>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRed = QStringLiteral("10010");
const QString kRoom = QStringLiteral("880001");

using Handler = void (VRoomNotices::*)(VProtoMsgPtr);

// A cached user of this name, so that no lookup goes out for it.
void cacheUser(const QString& userId, const QString& nickName)
{
    // The name goes in through a UserEntry message and updateUserInfo(), and the record is added
    // to the cache only once it is filled.
    const auto user = QSharedPointer<vUserInfo>::create(userId);
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    entry->setString(QStringLiteral("userId"), userId);
    entry->setString(QStringLiteral("nickName"), nickName);
    user->updateUserInfo(entry);
    vUserInfoManager::getInstance()->addUserInfo(user);
}

QString white(const QString& html)
{
    // The text goes in unescaped, so a row has to write the escaped form itself, such as
    // &lt;b&gt;. That way an outside text that reaches the window as real markup makes the
    // comparison fail.
    return QStringLiteral("<font color=#fff>%1</font>").arg(html);
}

QString banner(const QString& text)
{
    return QStringLiteral("queueScrollBanner ") + text;
}

QString webLine(const QString& text)
{
    // The comma and blank at the end belong to the recorded call. A call that passes something
    // more after the text would not match.
    return QStringLiteral("insertWebPublicText %1, ").arg(text);
}

QString chatLine(const QString& text)
{
    return QStringLiteral("insertPublicChatText %1, ").arg(text);
}

// An expected call ending in "…" matches every call it begins.
bool callsMatch(const QStringList& calls, const QStringList& expected)
{
    // The sizes are compared first, so a surplus or missing call fails and the index below stays
    // inside both lists. Two empty lists match, which is how a row with {} demands that nothing
    // happens.
    if (calls.size() != expected.size())
        return false;
    for (int i = 0; i < calls.size(); ++i) {
        const QString& want = expected.at(i);
        // 0x2026 is the "…" character. An expected "queueScrollBanner <table…" loses its last
        // character and then accepts any call that starts with "queueScrollBanner <table".
        const bool prefix = want.endsWith(QChar(0x2026));
        // The condition is true on a mismatch: for a prefix when the call doesn't start with it,
        // otherwise when the two strings differ.
        if (prefix ? !calls.at(i).startsWith(want.chopped(1)) : calls.at(i) != want)
            return false;
    }
    return true;
}

} // namespace

// The test data keeps each handler in a QVariant, which needs the member pointer type to be
// declared to Qt. Without this line addColumn and QFETCH would not compile for it.
Q_DECLARE_METATYPE(Handler)

class TstRoomNotices : public QObject
{
    Q_OBJECT

private slots:
    // init() builds a new server, fake window and notices part for each row. A test hands pushes
    // straight to the part's handlers, or lets it wait for data from the server, and then reads
    // what the fake window recorded.
    void initTestCase();
    void init();
    void cleanup();

    void pushesOnTheWindow_data();
    void pushesOnTheWindow();
    void lateBannersOfALeftRoomDropped_data();
    void lateBannersOfALeftRoomDropped();
    void guardWelcomeOfALeftRoomDropped();

private:
    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<CvFakeRoomHost> m_host;
    // The part is built on *m_host, so it is declared after the host and is destroyed before it.
    std::unique_ptr<VRoomNotices> m_part;
};

void TstRoomNotices::initTestCase()
{
    VLiveMgr::install();
}

void TstRoomNotices::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServerAs(*m_server, kViewer));
    // The own record is cached before the login's user id is set, as the login does.
    cacheUser(kViewer, QStringLiteral("我"));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kViewer);
    // This holds only when the id is configured and a record for it is cached, so it checks the
    // two steps above together before a row relies on the own user.
    QVERIFY(vUserInfoManager::getInstance()->getMyUserInfo());
    config->setConfig(QStringLiteral("roomId"), kRoom);
    // Image requests are pointed at the local machine, so a test never loads from a real image
    // server.
    config->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:9/"));
    // With the variable unset the path starts at the file system root, the tables are not found,
    // and the checks below stop the row before it runs.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    // These are the tables of the source tree and not test copies, so an edit there can change the
    // texts, levels or animations that the rows expect.
    QVERIFY(VFunLevelMgr::getInstance()->loadFunLevelInfoListTable(tables + QStringLiteral("FunLevel.json")));
    QVERIFY(VFlashConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("FlashConfig.json")));
    QVERIFY(VMessageMgr::getInstance()->loadMessageListTable(tables + QStringLiteral("Message.json")));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("SystemConfig.json")));
    // The shown room is the anchor's.
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomType = 2;
    // The grade rows depend on this id: a push about this anchor sets the grade in the window, one
    // about another user does not.
    live->liveUserId = kAnchor;
    live->currentRoomId = kRoom;
    cacheUser(kAnchor, QStringLiteral("主播"));
    cacheUser(kRed, QStringLiteral("小红"));
    m_host = std::make_unique<CvFakeRoomHost>();
    // The part comes last, when the config, the tables, the shown room and the cached users are
    // all in place.
    m_part = std::make_unique<VRoomNotices>(*m_host);
}

void TstRoomNotices::cleanup()
{
    // The part goes before the window it was given, so it never refers to a destroyed host.
    m_part.reset();
    m_host.reset();
    // No event loop runs between two rows, so objects handed to deleteLater() would stay alive.
    // Sending the deferred deletes here removes them while the server and the shared instances
    // still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_server.reset();
    // The caches and the live manager's state go too, which is why init() sets up users, config
    // and room again for each row.
    VInstanceOwner::resetAll();
}

void TstRoomNotices::pushesOnTheWindow_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("playback");
    QTest::addColumn<QStringList>("calls");
    const QString common = QStringLiteral("BroadcastResult.CommonBroadCast");
    // Short form for rows of the general notice, all without playback. The calls are the complete
    // expected list, so a row also fails when something extra reaches the window.
    const auto notice = [&](const char* name, const QVariantMap& fields, const QStringList& calls) {
        QTest::newRow(name) << &VRoomNotices::onCommonBroadCast << common << fields << false << calls;
    };
    const auto push = [](const char* name, Handler handler, const char* push, const QVariantMap& fields, bool playback,
                         const QStringList& calls) {
        QTest::newRow(name) << handler << QString::fromLatin1(push) << fields << playback << calls;
    };
    // As the last character of an expected call this makes callsMatch() compare only the
    // beginning. It is used for table banners, whose full markup is long.
    const QString more(QStringLiteral("…"));

    // The general notice.
    notice(
        "server-wide",
        { { "noticType", 2 },
          { "userId", kRed },
          { "nickName", "<b>红</b>" },
          { "param", "<i>礼</i>" },
          { "text", "{0}送出{1}" } },
        { banner(QStringLiteral("<font color=#fff>全服广播：&lt;b&gt;红&lt;/b&gt;送出&lt;i&gt;礼&lt;/i&gt;</font>")) });
    // Of the four parameters only the first and the last reach the line: "红" and "12". The two
    // level names in between are left out.
    notice("wealth level of another user: the line",
           { { "noticType", 3 }, { "userId", kRed }, { "msgParam", QStringList { "红", "平民1", "平民3", "12" } } },
           { QStringLiteral("showFunLevelUpgradeLine 红, 12") });
    // The notice is now about the viewer. The list holds a single call, so an upgrade line next to
    // the banner would fail the row.
    notice(
        "wealth level of the own user: the banner alone",
        { { "noticType", 3 }, { "userId", kViewer }, { "msgParam", QStringList { "<u>我", "子爵9", "子爵10", "30" } } },
        { banner(QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                                "color=#fff>恭喜</font></td><td><font color=#FFE384>&lt;u&gt;我</font>"))
          + more });
    // With three parameters in place of four there is no fourth one to read, and the notice is
    // dropped without a call.
    notice("wealth level without its parameters",
           { { "noticType", 3 }, { "userId", kRed }, { "msgParam", QStringList { "红", "平民1", "12" } } }, {});
    // The second parameter, the old title, is left out. The name is passed on as it came, with its
    // "<b>", unlike the banner rows, which expect it escaped.
    notice("charm level: the name and the new charm",
           { { "noticType", 4 }, { "userId", kRed }, { "msgParam", QStringList { "<b>红", "旧", "魅力新星", "12" } } },
           { QStringLiteral("showCharmLevelUpgradeLine <b>红, 魅力新星, 12") });
    // The grade must be set before the banner is queued, as calls are compared in order. noAvatar
    // is set because the row compares right after the handler returns and can't wait for an
    // avatar.
    notice("anchor grade of the shown room",
           { { "activityNum", 1001 },
             { "userId", kAnchor },
             { "nickName", "<b>主播" },
             { "ratedParameters", "7" },
             { "noAvatar", true } },
           { QStringLiteral("setLiveGrade 7"),
             banner(QStringLiteral("<table style='vertical-align:middle; margin-top:-5px;'><tr><td><font "
                                   "color=#fff>恭喜</font></td><td><font color=#FCEE68>&lt;b&gt;主播</font>"))
                 + more });
    notice("anchor grade of another anchor: the banner alone",
           { { "activityNum", 1001 }, { "userId", kRed }, { "ratedParameters", "7" }, { "noAvatar", true } },
           { banner(QStringLiteral("<table")) + more });
    notice("general text", { { "noticType", 0 }, { "text", "<img src=x>来了" }, { "noAvatar", true } },
           { banner(white(QStringLiteral("&lt;img src=x&gt;来了"))) });

    // A user's standing.
    push("guard charm", &VRoomNotices::onUserGuardBroadcast, "LiveResult.UserGuardBroadcast",
         { { "text", "{1}用{2}守住{3}的{4}连胜" },
           { "useName", "%3Cb%3E甲" },
           { "propName", "<i>符" },
           { "anchorName", "乙" },
           { "streakCount", 3 },
           { "type", 1 } },
         false,
         { banner(white(QStringLiteral("&lt;b&gt;甲用&lt;i&gt;符守住乙的3连胜"))),
           chatLine(QStringLiteral("对方使用了守护符，未终结TA的连胜")) });
    // The push doesn't set isWarriorCloak, and the user is then not named although userName is
    // filled. The next row sets the field to false and gets the name.
    push("achievement under the cloak", &VRoomNotices::onRoomInnerFinishNotice,
         "AchievementResult.RoomInnerFinishNotice", { { "content", "<b>百战" }, { "userName", "丙" } }, false,
         { webLine(QStringLiteral(
             "恭喜一位身披勇士斗篷的用户在本直播间完成了<font color=#ECDD69>&lt;b&gt;百战</font>的成就")) });
    push("achievement by name", &VRoomNotices::onRoomInnerFinishNotice, "AchievementResult.RoomInnerFinishNotice",
         { { "content", "<b>百战" }, { "userName", "<i>丙" }, { "isWarriorCloak", false } }, false,
         { webLine(QStringLiteral("恭喜<font color=#ECDD69>&lt;i&gt;丙</font>在本直播间完成了<font "
                                  "color=#ECDD69>&lt;b&gt;百战</font>的成就")) });
    // The name arrives percent-encoded. It has to be decoded first and escaped second: "%3Cb%3E"
    // becomes "<b>" and then "&lt;b&gt;". The other way round, the escape would find nothing and
    // the tag would come out live.
    push("nobility without a look: the line alone", &VRoomNotices::onNobleBroadcastResult,
         "NobleResult.NobleBroadcastResult",
         { { "userId", kRed },
           { "msgId", "131" },
           { "nobleId", 7 },
           { "params", QStringList { "%3Cb%3E%E5%B0%8F%E7%BA%A2", "骑士" } } },
         false,
         { chatLine(QStringLiteral(
             "恭喜<font color=#FFE384>&lt;b&gt;小红</font>开通了<font color=#FFE384>骑士</font>，尊享贵族特权")) });
    // The push holds no name, so "我" comes from the viewer's cached record. At 31 the banners are
    // reloaded as well; the next row shows that 30 is not yet enough.
    push("deal past the banner level", &VRoomNotices::onIngotsDealBroadcast, "UserResult.IngotsDealBroadcast",
         { { "target", "31" }, { "source", 77 } }, false,
         { QStringLiteral("showFunLevelUpgradeLine 我, 31"), QStringLiteral("reloadBanners") });
    push("deal at the banner level", &VRoomNotices::onIngotsDealBroadcast, "UserResult.IngotsDealBroadcast",
         { { "target", "30" }, { "source", 77 } }, false, { QStringLiteral("showFunLevelUpgradeLine 我, 30") });
    // Same target as the first deal row but source 76 in place of 77, and nothing is shown: the
    // source is checked as well as the level.
    push("deal of the user level", &VRoomNotices::onIngotsDealBroadcast, "UserResult.IngotsDealBroadcast",
         { { "target", "31" }, { "source", 76 } }, false, {});
    // Source 77 alone is not enough either: a target of 1 gives no upgrade line.
    push("deal to level 1", &VRoomNotices::onIngotsDealBroadcast, "UserResult.IngotsDealBroadcast",
         { { "target", "1" }, { "source", 77 } }, false, {});

    // Live state.
    push("share", &VRoomNotices::onLiveScreenBroadcast, "LiveResult.LiveScreenBroadcast",
         { { "type", 2 }, { "nickName", "<b>丁" } }, false,
         { webLine(QStringLiteral("<font color=#FF9C00; >&lt;b&gt;丁 分享了直播间</font>")) });
    push("mic control", &VRoomNotices::onLiveRoomControlMicBroadcast, "LiveResult.LiveRoomControlMicBroadcast",
         { { "flag", true } }, false, { webLine(QStringLiteral("<font color=#FF9C00>主持人已控麦</font>")) });
    push("mic control while a recording plays", &VRoomNotices::onLiveRoomControlMicBroadcast,
         "LiveResult.LiveRoomControlMicBroadcast", { { "flag", true } }, true, {});
    // Besides making no call, this push must leave channelSpeakSwitch alone, which the test
    // function compares before and after.
    push("screen lock while a recording plays", &VRoomNotices::onSpeakSwitchBroadcast,
         "LiveResult.SpeakSwitchBroadcast", { { "speakSwitch", true } }, true, {});
    // The notice needs both the shown room and the own user. The two rows after this one change
    // one of these fields each, and either change is enough to silence it.
    push("mute of the own user", &VRoomNotices::onRoomActionBroadcast, "RoomResult.RoomActionBroadcast",
         { { "roomId", kRoom }, { "targetId", kViewer }, { "actType", 13 } }, false,
         { webLine(QStringLiteral("<font color=#FF9C00; >您已被禁言</font>")) });
    push("mute of another user", &VRoomNotices::onRoomActionBroadcast, "RoomResult.RoomActionBroadcast",
         { { "roomId", kRoom }, { "targetId", kRed }, { "actType", 13 } }, false, {});
    push("mute in another room", &VRoomNotices::onRoomActionBroadcast, "RoomResult.RoomActionBroadcast",
         { { "roomId", "880002" }, { "targetId", kViewer }, { "actType", 13 } }, false, {});
    // The percent-encoded name must come out decoded and escaped here too, as in the nobility row.
    push("big spender", &VRoomNotices::onLiveRoomTotalTyrantBroadcast, "RankResult.LiveRoomTotalTyrantBroadcast",
         { { "userId", kRed }, { "nickName", "%3Cb%3E%E6%88%8A" } }, false,
         { webLine(QStringLiteral("<font color=#FF9C00>恭喜&lt;b&gt;戊成为本场土豪</font>")) });
}

// Each push's calls on the window, in order.
void TstRoomNotices::pushesOnTheWindow()
{
    QFETCH(Handler, handler);
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(bool, playback);
    QFETCH(QStringList, calls);
    const VProtoMsgPtr msg = cvPushWith(push, fields);
    // A push that can't be built ends the row here and names its type, before the handler is given
    // a null message.
    QVERIFY2(msg, qPrintable(push));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->playback = playback;
    const bool speakSwitch = live->channelSpeakSwitch;
    (m_part.get()->*handler)(msg);
    // Playback is switched off before the checks, because a failing check returns from the
    // function at once.
    live->playback = false;
    // On a failure the recorded calls are printed one per line, so the difference can be read from
    // the test output.
    QVERIFY2(callsMatch(m_host->calls, calls), qPrintable(m_host->calls.join(QLatin1Char('\n'))));
    // A push dropped while a recording plays changes no state either.
    if (playback)
        QCOMPARE(live->channelSpeakSwitch, speakSwitch);
}

void TstRoomNotices::lateBannersOfALeftRoomDropped_data()
{
    QTest::addColumn<bool>("liveStart");
    QTest::newRow("live start") << true;
    QTest::newRow("nobility") << false;
}

// A banner waits for the user data or the avatar; one asked for before a
// room change is dropped, the next room's comes.
void TstRoomNotices::lateBannersOfALeftRoomDropped()
{
    QFETCH(bool, liveStart);
    // Both pushes of a test differ only in user and marker. The marker ends up in the banner text
    // and tells which of the two came through.
    const auto send = [&](const QString& userId, const QString& marker) {
        if (liveStart) {
            // The "[V]" is replaced by the user's name and the whole is escaped afterwards, so
            // "<b>[V]</b>开播fresh" is expected as "&lt;b&gt;主播&lt;/b&gt;开播fresh".
            m_part->onOpenLiveBroadcast(cvPushWith(QStringLiteral("RoomResult.OpenLiveBroadcast"),
                                                   { { "userId", userId },
                                                     { "roomId", kRoom },
                                                     { "activityAwardEffectId", "e1" },
                                                     { "effectDescs", QStringLiteral("<b>[V]</b>开播") + marker } }));
        } else {
            // Only one parameter is sent, so the first placeholder gets the marker and "{2}" is
            // expected to stay in the banner as it is.
            m_part->onNobleBroadcastResult(cvPushWith(QStringLiteral("NobleResult.NobleBroadcastResult"),
                                                      { { "userId", userId },
                                                        { "roomId", kRoom },
                                                        { "msgId", "133" },
                                                        { "nobleId", 4 },
                                                        { "params", QStringList { marker } } }));
        }
    };
    CvLogCapture log;
    send(kRed, QStringLiteral("stale"));
    // Raising the generation is the whole room change here. Both pushes name the same room id, so
    // a check of that id alone would let the stale banner through.
    ++m_host->generation;
    send(kAnchor, QStringLiteral("fresh"));
    QTRY_COMPARE_WITH_TIMEOUT(m_host->scrollBanners.size(), 1, kWaitMs);
    // The stale request has ended too once a later one of the same kind has.
    const auto later = liveStart
        ? trackVoid(vUserInfoManager::getInstance()->requestUserInfo(kRed))
        : trackVoid(vUserImageInfoManager::getInstance()->requestLoadImage(kRed, E_LoadImage_Avatar));
    QTRY_VERIFY_WITH_TIMEOUT(later->settled, kWaitMs);
    // Handlers that are still queued get to run now, so a stale banner would be in the list before
    // its size is checked again.
    QCoreApplication::processEvents();
    QCOMPARE(m_host->scrollBanners.size(), 1);
    // The dropped banner leaves no line of its own in the log.
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QLatin1String("room changed")), qPrintable(line));
    const ScrollBannerItem& shown = m_host->scrollBanners.first();
    QCOMPARE(shown.roomId, kRoom);
    if (liveStart) {
        // The name is read back from the cache and escaped here, so the expected text follows the
        // record even if its name changes.
        const QString name = vUserInfoManager::getInstance()->getUserInfo(kAnchor)->getNickName();
        QCOMPARE(shown.text, white(QStringLiteral("&lt;b&gt;%1&lt;/b&gt;开播fresh").arg(name.toHtmlEscaped())));
        QCOMPARE(shown.avatarKind, 2);
    } else {
        QCOMPARE(shown.text,
                 white(QStringLiteral("<font color=#FFE384>fresh</font>的<font color=#FFE384>{2}</font>已过期")));
        QCOMPARE(shown.animationName, QStringLiteral("gzsjhfbj1"));
        // The chat lines of both came at once.
        QCOMPARE(m_host->publicTexts.size(), 2);
    }
}

// The welcome line waits for the anchor's guard count: one asked for before a
// room change is dropped; the names come from the user data, shown as text.
void TstRoomNotices::guardWelcomeOfALeftRoomDropped()
{
    // The markup in this cached name shows that names from user data are escaped too: the welcome
    // line must contain "&lt;i&gt;三".
    cacheUser(QStringLiteral("10003"), QStringLiteral("<i>三"));
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy guards(live, &VLiveMgr::sigUpdateGuardsNum);
    const auto welcome = [&](const QString& userId) {
        m_part->onCommonBroadCast(cvPushWith(QStringLiteral("BroadcastResult.CommonBroadCast"),
                                             { { "noticType", 1 }, { "userId", userId }, { "targetId", kAnchor } }));
    };
    CvLogCapture log;
    welcome(kRed);
    // The first welcome is still waiting for the guard count at this point, so its line must be
    // dropped, while the second is asked for in the new generation.
    ++m_host->generation;
    welcome(QStringLiteral("10003"));
    QTRY_COMPARE_WITH_TIMEOUT(m_host->webTexts.size(), 1, kWaitMs);
    // This asks for the same anchor's data as the welcome lines do. Once it has settled, the
    // earlier requests have ended as well, and a line still missing was dropped and is not merely
    // late.
    const auto later = trackVoid(live->getFansGroupData(kAnchor));
    QTRY_VERIFY_WITH_TIMEOUT(later->settled, kWaitMs);
    QCoreApplication::processEvents();
    QCOMPARE(m_host->webTexts.size(), 1);
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QLatin1String("room changed")), qPrintable(line));
    // The guard number is read from the live manager and not written out, so the test follows
    // whatever count the server gives. The second half of the pair must be empty.
    QCOMPARE(m_host->webTexts.first(),
             qMakePair(QStringLiteral("恭喜&lt;i&gt;三成为主播第%1位守护").arg(live->fansGroupData.fansGroupCount),
                       QString()));
    // The dropped welcome must not report a new guard number either, so two notices lead to one
    // signal.
    QCOMPARE(guards.count(), 1);
    // Each notice is also a general banner, at once.
    QCOMPARE(m_host->scrollBanners.size(), 2);
}

CV_TEST_MAIN(TstRoomNotices)
#include "tst_roomnotices.moc"
