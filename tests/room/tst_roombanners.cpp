// The room window's banners part against a fake window: what each push puts
// on the window (page and chat lines, scrolling banners, effects), what it
// hands the signal hub and the live manager, the brothers group's arrival
// over the video and the banner strip in its area. Outside texts stay text.

#include "ActivityInfo.h"
#include "CvFakeRoomHost.h"
#include "CvTestMain.h"
#include "PushPageLines.h"
#include "RocketBoxResult.h"
#include "VBannerMgr.h"
#include "VBannerScrollWidget.h"
#include "vBroGroupEntryEffect.h"
#include "VDevPushBuilder.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VRoomBanners.h"
#include "vSignalsMgr.h"
#include "VStarMoonFlash.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserStampMgr.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// init() stores this as the config's userId. The stamp rows use it to make the receiver or the
// sender the own user, whose name then reads 你 instead of the pushed nickname.
const QString kOwn = QStringLiteral("10001");
// Ends in a slash, so expected addresses add a path without a leading one: "/frame/1.png" has to
// come out as kImages + "frame/1.png".
const QString kImages = QStringLiteral("http://img.test/res/");
const QString kH5 = QStringLiteral("http://h5.test/");
// The push names serve twice in send(): as the message type for VDevPushBuilder::build() and as
// the key into handlerOf(). A name spelled differently from either side fails there.
const QString kStamp = QStringLiteral("UserResult.stampBroadcast");
const QString kAnimation = QStringLiteral("BroadcastResult.AnimationBroadcast");
const QString kLuckyBag = QStringLiteral("BroadcastResult.CombinationLuckyBagAnimationBroadcast");
const QString kCouple = QStringLiteral("BroadcastResult.CPEffectBroadCast");
const QString kWeekStar = QStringLiteral("BroadcastResult.WeekStarCPEffectBroadCast");
const QString kFlash = QStringLiteral("BroadcastResult.FlashBannerBroadcast");
const QString kTrueLove = QStringLiteral("BroadcastResult.TrueLoveFreezeFrameBroadcast");
const QString kWishAngel = QStringLiteral("ActivityResult.WishAngelInfo");
const QString kBoxInfo = QStringLiteral("ActivityResult.RoomACRocketBoxInfoVo");
const QString kBoxResult = QStringLiteral("ActivityResult.OpenBoxResult");
const QString kSummon = QStringLiteral("BrotherGroupResult.useSummonBroadcast");
const QString kArrival = QStringLiteral("BrotherGroupResult.broGroupArrivalBroadcast");

using Handler = void (VRoomBanners::*)(VProtoMsgPtr);

// The part's handler of each push, as the window's push table and the live
// manager route them.
Handler handlerOf(const QString& push)
{
    // Built on the first call and kept for the rest of the run. A new push needs a row here before
    // send() can deliver it.
    static const QHash<QString, Handler> handlers {
        { kStamp, &VRoomBanners::onStampBroadcast },
        { kAnimation, &VRoomBanners::onAnimationBroadcast },
        { kLuckyBag, &VRoomBanners::onCombinationLuckyBagAnimationBroadcast },
        { kCouple, &VRoomBanners::onCPEffectBroadCast },
        { kWeekStar, &VRoomBanners::onWeekStarCPEffectBroadCast },
        { kFlash, &VRoomBanners::onFlashBannerBroadcast },
        { kTrueLove, &VRoomBanners::onTrueLoveFreezeFrameBroadcast },
        { kWishAngel, &VRoomBanners::onWishAngelInfo },
        { kBoxInfo, &VRoomBanners::onRoomACRocketBoxInfoVo },
        { kBoxResult, &VRoomBanners::onOpenBoxResult },
        { kSummon, &VRoomBanners::onUseSummonBroadcast },
        { kArrival, &VRoomBanners::showBroGroupArrival },
    };
    // A push with no row gives a null member pointer, because QHash::value() falls back to a
    // default-constructed value. Calling through that pointer is undefined, so a caller has to
    // check it or use only names from the table.
    return handlers.value(push);
}

// One entry of a brotherList, with values derived from the id: "20001" gives the nickname "n20001"
// and the picture "/head/20001.png".
QVariantMap member(const QString& userId)
{
    return { { "userId", userId }, { "nickName", "n" + userId }, { "headUrl", "/head/" + userId + ".png" } };
}

// Shared by both couple pushes. One avatar path starts with a slash and the other does not, and
// both must end up below the image server. The template carries markup of its own, the first
// parameter is percent-encoded and the second is markup, so a single text covers decoding, filling
// in and escaping.
const QVariantMap kCoupleFields { { "avatar", "/head/1.png" },
                                  { "anchorAvatar", "head/2.png" },
                                  { "inRoomId", "880002" },
                                  { "text", "<b>{0}</b>与{1}结成CP" },
                                  { "msgParam", QStringList { "%E5%B0%8F%E7%BA%A2", "<i>B</i>" } },
                                  { "resourceName", "ws.png" } };
// What kCoupleFields must turn into: {0} becomes the decoded 小红, {1} becomes <i>B</i>, and the
// angle brackets of template and parameters alike come out as &lt; and &gt;. The font element
// around the text is the only live markup left.
const QString kCoupleText
    = QStringLiteral("<font color=#fff>&lt;b&gt;小红&lt;/b&gt;与&lt;i&gt;B&lt;/i&gt;结成CP</font>");

} // namespace

// Qt Test runs the private slots in turn and calls a test once for each row of its _data partner.
// init() and cleanup() surround each of those calls, so a row starts with a new fake window and a
// new part and cannot lean on what an earlier row left behind.
class TstRoomBanners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void hostCalls_data();
    void hostCalls();
    void emptyPushesLeaveNoTrace();
    void pageLines_data();
    void pageLines();
    void coupleBanners_data();
    void coupleBanners();
    void signalHub_data();
    void signalHub();
    void rocketBox_data();
    void rocketBox();
    void arrivalEffectOverTheVideo();
    void bannerStripInItsArea();

private:
    // Builds the push from plain fields and hands it straight to the part's handler. No window
    // push table or live manager is involved in the delivery.
    void send(const QString& push, const QVariantMap& fields);

    // Declared before m_part because the part is constructed on the host. Members are destroyed in
    // reverse order, so the part goes first here too, as it does in cleanup().
    std::unique_ptr<CvFakeRoomHost> m_host;
    std::unique_ptr<VRoomBanners> m_part;
};

// Called once, before the first init(). rocketBox() and emptyPushesLeaveNoTrace() later spy on the
// live manager.
void TstRoomBanners::initTestCase()
{
    VLiveMgr::install();
}

// Runs before each test and each data row. A failed QVERIFY here makes Qt Test skip the test
// function, so a table that cannot be loaded shows up as that failure and not as a wrong page
// line.
void TstRoomBanners::init()
{
    // The tables are read from the source tree. With CV_SOURCE_DIR unset the path shrinks to
    // /config/dataTable/ and the loads below are what reports it.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    // The stamp rows send just stampId 2 and expect the name 大帅哥, which is not among their fields.
    // Changing that stamp's name in the table therefore means changing the expected lines too.
    QVERIFY(VUserStampMgr::getInstance()->loadUserStampTable(tables + QStringLiteral("UserStamp.json")));
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("H5WebConfig.json")));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // Set before the part is constructed, so its constructor already runs with these values. The
    // picture, resource and page servers have different host names, which lets an expected address
    // show which setting it was built from.
    config->setConfig(QStringLiteral("userId"), kOwn);
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    config->setConfig(QStringLiteral("KxResServer"), QStringLiteral("http://res.test/"));
    config->setConfig(QStringLiteral("H5WebServer"), kH5);
    m_host = std::make_unique<CvFakeRoomHost>();
    m_part = std::make_unique<VRoomBanners>(*m_host);
}

// The order matters. The part goes before the host it was built on. Objects waiting in
// deleteLater() are then destroyed at once, while the shared instances still stand, and only after
// that are the instances reset. Without the explicit sendPostedEvents() such objects could live on
// into the next row.
void TstRoomBanners::cleanup()
{
    m_part.reset();
    m_host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

// A failing QVERIFY leaves only this helper, not the test that called it. The test is marked as
// failed but runs on, so callers check a list's size before they take its first element.
void TstRoomBanners::send(const QString& push, const QVariantMap& fields)
{
    QString error;
    // build() gives its reason through error, and QVERIFY2 prints it, so a push or field it
    // refuses is named in the test log.
    const VProtoMsgPtr message = VDevPushBuilder::build(push, fields, &error);
    QVERIFY2(message, qPrintable(error));
    // Checked before the call because a push without a row in the table yields a null member
    // pointer.
    const Handler handler = handlerOf(push);
    QVERIFY(handler);
    (m_part.get()->*handler)(message);
}

// Each expected string is one call as the fake window records it: the service's name, for some
// services followed by what it was given. insertWebPublic and insertPublicChat appear by name
// alone, and pageLines() checks what they carry.
void TstRoomBanners::hostCalls_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("calls");

    const QVariantMap stamp { { "userId", "10010" }, { "stampId", 2 }, { "sendUserId", "10003" } };
    QTest::newRow("stamp: a page line") << kStamp << stamp << QStringList { "insertWebPublic" };
    // Id 0 and a missing id must end the same way, with no line on the page, even though the
    // receiver is given in both rows.
    QTest::newRow("stamp id 0: nothing") << kStamp << QVariantMap { { "userId", "10010" }, { "stampId", 0 } }
                                         << QStringList();
    QTest::newRow("stamp without a stamp id: nothing")
        << kStamp << QVariantMap { { "userId", "10010" } } << QStringList();

    // This row and the next share the activity A184 and differ in the file name alone, so the
    // activity by itself must not be enough to queue the effect.
    QTest::newRow("the couple animation: an effect")
        << kAnimation << QVariantMap { { "activityId", "A184" }, { "pcAnimation", "ndsd_xyqy_wscgdh.mp4" } }
        << QStringList { "queueEffect ndsd_xyqy_wscgdh.mp4" };
    QTest::newRow("another activity's animation: not on the window")
        << kAnimation << QVariantMap { { "activityId", "A184" }, { "pcAnimation", "other.mp4" } } << QStringList();
    // The two elements do not multiply the effect: one push gives one queueEffect call with the
    // file name.
    QTest::newRow("combination lucky bag: an effect")
        << kLuckyBag << QVariantMap { { "pcAnimation", "bag.mp4" }, { "elements", QStringList { "a", "b" } } }
        << QStringList { "queueEffect bag.mp4" };

    // Both couple pushes must give the same text from the same fields. They differ in background
    // and avatar places, which coupleBanners() checks.
    QTest::newRow("couple effect: a scrolling banner, texts as text")
        << kCouple << kCoupleFields << QStringList { "queueScrollBanner " + kCoupleText };
    QTest::newRow("week-star couple effect: a scrolling banner")
        << kWeekStar << kCoupleFields << QStringList { "queueScrollBanner " + kCoupleText };
    // The [] in the template is where the parameter goes: A, then x in a font element of its own,
    // then B, with the tags of template and parameter escaped. Neither colour in the result comes
    // from the pushed fontColor, whose quote would otherwise close the attribute and add an
    // onclick.
    QTest::newRow("flash banner: params as text, a colour not #RRGGBB replaced")
        << kFlash
        << QVariantMap { { "msgTemplate", "<u>A</u>[]B" },
                         { "params", QStringList { "<b>x</b>" } },
                         { "fontColor", "red' onclick='x" } }
        << QStringList { "queueScrollBanner <font color=#fff>&lt;u&gt;A&lt;/u&gt;<font "
                         "color=#EFF10E>&lt;b&gt;x&lt;/b&gt;</font>B</font>" };

    // The push names no file here, so the effect's name has to come from the part itself.
    QTest::newRow("true love, type 1: the camera effect")
        << kTrueLove << QVariantMap { { "type", 1 } } << QStringList { "queueEffect zadg_camera_pc01.mp4" };
    // The type picks the path: 1 queues an effect, 2 writes a chat line, and 3 stands for a value
    // that matches neither and must do nothing.
    QTest::newRow("true love, type 2: a chat line")
        << kTrueLove << QVariantMap { { "type", 2 }, { "filePath", "a.png" } } << QStringList { "insertPublicChat" };
    QTest::newRow("true love, another type: nothing") << kTrueLove << QVariantMap { { "type", 3 } } << QStringList();

    QTest::newRow("summon card used: a page line")
        << kSummon << QVariantMap { { "optUserId", "20001" } } << QStringList { "insertWebPublic" };
    // Shared by both arrival rows, so the difference in their outcome comes from the other fields
    // and not from the members.
    const QVariantList two { member("20001"), member("20002") };
    // summonCount says 7 while brotherList holds two members, and the text must say 2. This pins
    // the count to the list. The names G& and <b>s</b> must arrive escaped, because the line
    // carries font markup around them.
    QTest::newRow("summoned arrival: the welcome counts the members that came, names as text")
        << kArrival
        << QVariantMap { { "groupName", "G&" },
                         { "senderName", "<b>s</b>" },
                         { "isSummon", true },
                         { "summonCount", 7 },
                         { "brotherList", two } }
        << QStringList { "insertWebPublicText <font color=#FCEB8C>&lt;b&gt;s&lt;/b&gt;</font> "
                         "通过召唤卡召唤了2个队友，掌声欢迎<font color=#FCEB8C>G&amp;</font> !, "
                         "http://res.test/app/images/nineImage/pc_brother_call_bg@3x.png" };
    // isSummon is left out, which must count as no summon. The arrival effect is a widget rather
    // than a host call, so an empty list here says nothing about it; arrivalEffectOverTheVideo()
    // covers that.
    QTest::newRow("arrival without a summon: no line")
        << kArrival << QVariantMap { { "groupName", "G" }, { "brotherList", two } } << QStringList();

    // These last three pushes have their outcome elsewhere: the signal hub, the live manager and
    // the part's own signal. signalHub() and rocketBox() check that side.
    QTest::newRow("wish angel: not on the window")
        << kWishAngel << QVariantMap { { "currentLevel", 2 } } << QStringList();
    QTest::newRow("box info: not on the window") << kBoxInfo << QVariantMap { { "boxNum", 2 } } << QStringList();
    QTest::newRow("box result: not on the window") << kBoxResult << QVariantMap { { "awardNum", 2 } } << QStringList();
}

// Push in, the window's services asked in this order.
void TstRoomBanners::hostCalls()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, calls);
    send(push, fields);
    // Compares the whole list, so an extra call or a different order fails as well, and a row with
    // an empty list proves that the window was left alone.
    QCOMPARE(m_host->calls, calls);
}

// A push that did not parse reaches no service, signal or widget.
void TstRoomBanners::emptyPushesLeaveNoTrace()
{
    // The spies must exist before the loop, since a QSignalSpy records only what is emitted after
    // its construction.
    QSignalSpy activity(vSignalsMgr::getInstance(), &vSignalsMgr::sigActivityAnimationStart);
    QSignalSpy wish(vSignalsMgr::getInstance(), &vSignalsMgr::sigWishAngelInfoBroadcast);
    QSignalSpy box(VLiveMgr::getInstance(), &VLiveMgr::sigRocketBoxInfoUpdate);
    QSignalSpy result(m_part.get(), &VRoomBanners::sigRocketBoxResult);
    // Names each push in handlerOf()'s table. These calls bypass send() and its null check, so a
    // name added here without a row in the table would be called through a null member pointer.
    for (const QString& push : { kStamp, kAnimation, kLuckyBag, kCouple, kWeekStar, kFlash, kTrueLove, kWishAngel,
                                 kBoxInfo, kBoxResult, kSummon, kArrival })
        (m_part.get()->*handlerOf(push))(VProtoMsgPtr());
    // The arrival has a second entry point that takes a number before the message, and it has to
    // withstand an empty message as well.
    m_part->onBroGroupArrival(0, VProtoMsgPtr());
    QCOMPARE(m_host->calls, QStringList());
    // Counts cannot be negative, so a sum of 0 means that none of the four signals was emitted.
    QCOMPARE(activity.count() + wish.count() + box.count() + result.count(), 0);
    // initBroGroup() was not called, so there is no effect yet, and an empty arrival must not
    // create one.
    QVERIFY(!m_part->broEntryEffect());
}

// Each row gives the complete JSON line, so a missing, extra or changed key makes it fail.
void TstRoomBanners::pageLines_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QJsonObject>("line");

    // Both names are sent percent-encoded. The sender's decodes to <b>x</b> and is expected
    // exactly like that in the JSON. stampActionType 1 goes with a duration of 30, and the rows
    // below set it to 2, which gives 60.
    const QVariantMap stamp { { "userId", "10010" },
                              { "stampId", 2 },
                              { "nickName", "%E5%B0%8F%E7%BA%A2" },
                              { "sendUserId", "10003" },
                              { "sendNickName", "%3Cb%3Ex%3C%2Fb%3E" },
                              { "stampActionType", 1 } };
    // The page shows the names as text: they reach it decoded, not escaped.
    QTest::newRow("stamp, action 1: 30 minutes") << kStamp << stamp
                                                 << QJsonObject { { "type", 4 },
                                                                  { "fromName", "<b>x</b>" },
                                                                  { "toName", "小红" },
                                                                  { "stampName", "大帅哥" },
                                                                  { "duration", 30 } };
    // The receiver becomes the own user while nickName still says 小红, so 你 must win over the
    // pushed name.
    QVariantMap own = stamp;
    own.insert("userId", kOwn);
    own.insert("stampActionType", 2);
    QTest::newRow("stamp on the own user: 60 minutes") << kStamp << own
                                                       << QJsonObject { { "type", 4 },
                                                                        { "fromName", "<b>x</b>" },
                                                                        { "toName", "你" },
                                                                        { "stampName", "大帅哥" },
                                                                        { "duration", 60 } };
    // The same map is changed again: now the sender is the own user and the receiver is 10010 once
    // more, with action 2 kept, hence 60. The row above is not affected, because its data was
    // copied when it was streamed in.
    own.insert("sendUserId", kOwn);
    own.insert("userId", "10010");
    QTest::newRow("stamp by the own user")
        << kStamp << own
        << QJsonObject {
               { "type", 4 }, { "fromName", "你" }, { "toName", "小红" }, { "stampName", "大帅哥" }, { "duration", 60 }
           };

    // The header's summon line, with the cached name escaped in its text.
    QTest::newRow("summon card used")
        << kSummon
        << QVariantMap { { "optUserId", "20001" },
                         { "nickName", "<i>团</i>" },
                         { "medalIcon", "medal.png" },
                         { "iconLevel", 3 } }
        << QJsonObject { { "type", 27 },
                         { "text", "<font color=#FCEB8C>&lt;b&gt;阿明&lt;/b&gt;</font>刚刚使用召唤卡召唤兄弟团集合 !" },
                         { "bubbleUrl", "http://res.test/app/images/nineImage/pc_brother_call_bg@3x.png" },
                         { "icon", "http://res.test/medal.png" },
                         { "broGroupName", "<i>团</i>" },
                         { "broGroupLevel", 3 },
                         { "showBroMedal", true } };
    // pageLines() caches 20001 but not 20009. The line must still go out, with an empty name
    // inside the font element and "" or 0 for the fields left out of the push.
    QTest::newRow("summon card of a user not cached: no name")
        << kSummon << QVariantMap { { "optUserId", "20009" } }
        << QJsonObject { { "type", 27 },
                         { "text", "<font color=#FCEB8C></font>刚刚使用召唤卡召唤兄弟团集合 !" },
                         { "bubbleUrl", "http://res.test/app/images/nineImage/pc_brother_call_bg@3x.png" },
                         { "icon", "" },
                         { "broGroupName", "" },
                         { "broGroupLevel", 0 },
                         { "showBroMedal", true } };

    // The receiver's id cannot add a query item to the page.
    QTest::newRow("true-love freeze frame: a long name cut, the page below the H5 server")
        << kTrueLove
        << QVariantMap { { "type", 2 },
                         { "filePath", "/frame/1.png" },
                         { "userName", "一二三四五六" },
                         { "scale", "0.5" },
                         { "receiverId", "10010&admin=1" } }
        << QJsonObject { { "type", 39 },
                         { "imageUrl", kImages + "frame/1.png" },
                         { "userName", "一二三四..." },
                         { "scale", "0.5" },
                         { "url", kH5 + "capture/index.html?from=pc&receiverId=10010%26admin%3D1" } };
    // The name has five characters and stays whole, while the six of the row above are cut to four
    // plus "...", so the two rows mark the limit from both sides. The unusable picture address
    // empties imageUrl but does not hold back the line.
    QTest::newRow("true-love freeze frame: a picture off the image server left out")
        << kTrueLove
        << QVariantMap { { "type", 2 },
                         { "filePath", "javascript:alert(1)" },
                         { "userName", "五个字名字" },
                         { "receiverId", "10010" } }
        << QJsonObject { { "type", 39 },
                         { "imageUrl", "" },
                         { "userName", "五个字名字" },
                         { "scale", "" },
                         { "url", kH5 + "capture/index.html?from=pc&receiverId=10010" } };
}

// Push in, the one line on the room's page or the public chat out.
void TstRoomBanners::pageLines()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QJsonObject, line);
    // Has to come before send(), because the summon push carries only the user's id and the line
    // takes the name from the cache. The cached name is markup, so the expected text shows it
    // escaped.
    addCachedUser(QStringLiteral("20001"), QStringLiteral("<b>阿明</b>"));
    send(push, fields);
    // Page and chat lines are joined, so exactly one line may appear in the two together. Which of
    // the two services was used is checked in hostCalls().
    const QList<QJsonObject> lines = m_host->webLines + m_host->publicLines;
    QCOMPARE(lines.size(), 1);
    // Compared as text, so a mismatch can print both lines. QJsonObject keeps its keys sorted, so
    // the order in which a row lists them does not matter.
    QCOMPARE(QJsonDocument(lines.first()).toJson(QJsonDocument::Compact),
             QJsonDocument(line).toJson(QJsonDocument::Compact));
}

// A banner has its background either in imageUrl or in animationName. Each row expects one of them
// filled and the other empty.
void TstRoomBanners::coupleBanners_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QString>("animationName");
    QTest::addColumn<QRect>("avatarRect");

    // The same ws.png goes through both pushes. Here it must be kept as an animation name in spite
    // of its dot, while the week-star row below expects a picture address under
    // app/images/activity/effect/.
    QTest::newRow("couple effect: a dotted resource is still an animation")
        << kCouple << kCoupleFields << QString() << QStringLiteral("ws.png") << QRect(41, 26, 29, 29);
    QTest::newRow("week star: a dotted resource is a picture")
        << kWeekStar << kCoupleFields << kImages + QStringLiteral("app/images/activity/effect/ws.png") << QString()
        << QRect(55, 48, 24, 24);
    // A copy with a name that has no dot. Together with the row above it shows that the dot is
    // what decides between picture and animation for the week-star push.
    QVariantMap animation = kCoupleFields;
    animation.insert("resourceName", "cybydx1");
    QTest::newRow("week star: an animation")
        << kWeekStar << animation << QString() << QStringLiteral("cybydx1") << QRect(55, 48, 24, 24);
    // Only the first avatar is spoiled. The banner must still be queued, with that path empty and
    // the second avatar, the background and the avatar place unchanged.
    QVariantMap offServer = kCoupleFields;
    offServer.insert("avatar", "javascript:alert(1)");
    QTest::newRow("an avatar off the image server left out")
        << kCouple << offServer << QString() << QStringLiteral("ws.png") << QRect(41, 26, 29, 29);
}

// The couple banners: the room to enter, both avatars from the image server,
// the background as a picture or an animation.
void TstRoomBanners::coupleBanners()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, imageUrl);
    QFETCH(QString, animationName);
    QFETCH(QRect, avatarRect);
    send(push, fields);
    // Guards the first() below, which must not be called on an empty list.
    QCOMPARE(m_host->scrollBanners.size(), 1);
    const ScrollBannerItem& item = m_host->scrollBanners.first();
    QCOMPARE(item.roomId, QStringLiteral("880002"));
    // Holds for each row, also for the one whose first avatar is left out.
    QCOMPARE(item.avatarKind, 2);
    const QString avatar = fields.value("avatar").toString();
    QCOMPARE(item.avatarPath, avatar.startsWith('/') ? kImages + avatar.mid(1) : QString());
    QCOMPARE(item.avatarPathCP, kImages + QStringLiteral("head/2.png"));
    QCOMPARE(item.imageUrl, imageUrl);
    QCOMPARE(item.animationName, animationName);
    QCOMPARE(item.avatarRect, avatarRect);
}

// An empty activity or god column means that the signal must not be emitted at all, not that it is
// emitted with an empty name.
void TstRoomBanners::signalHub_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("activity"); // the animation started, or empty
    QTest::addColumn<QString>("god");
    QTest::addColumn<int>("wishAngels");

    QTest::newRow("an activity's animation")
        << kAnimation << QVariantMap { { "activityId", "A100" }, { "pcAnimation", "a.mp4" } } << QStringLiteral("a.mp4")
        << QString() << 0;
    // A165 has to use the god signal instead of the ordinary one, not in addition to it: the
    // activity column is empty here.
    QTest::newRow("the god activity's animation")
        << kAnimation << QVariantMap { { "activityId", "A165" }, { "pcAnimation", "god.mp4" } } << QString()
        << QStringLiteral("god.mp4") << 0;
    QTest::newRow("no animation: nothing")
        << kAnimation << QVariantMap { { "activityId", "A100" } } << QString() << QString() << 0;
    // The counterpart of the couple row in hostCalls_data(): there the effect is queued on the
    // window, here the same push must stay off the hub, so the animation is not started twice.
    QTest::newRow("the couple animation: the window's effect only")
        << kAnimation << QVariantMap { { "activityId", "A184" }, { "pcAnimation", "ndsd_xyqy_wscgdh.mp4" } }
        << QString() << QString() << 0;
    QTest::newRow("wish angel") << kWishAngel << QVariantMap { { "currentLevel", 2 } } << QString() << QString() << 1;
}

void TstRoomBanners::signalHub()
{
    QFETCH(QString, push);
    QFETCH(QVariantMap, fields);
    QFETCH(QString, activity);
    QFETCH(QString, god);
    QFETCH(int, wishAngels);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    QSignalSpy activitySpy(hub, &vSignalsMgr::sigActivityAnimationStart);
    QSignalSpy godSpy(hub, &vSignalsMgr::sigGodActivityAnimationStart);
    QSignalSpy wishSpy(hub, &vSignalsMgr::sigWishAngelInfoBroadcast);
    send(push, fields);
    // Reads the file name from the first emission and removes that emission from the spy. The
    // count checks therefore have to stand before the calls to started(); after them a spy with
    // one emission would report 0. For a silent signal it returns an empty string, which matches
    // the row's empty column.
    const auto started
        = [](QSignalSpy& spy) { return spy.isEmpty() ? QString() : spy.takeFirst().value(0).toString(); };
    QCOMPARE(activitySpy.count(), activity.isEmpty() ? 0 : 1);
    QCOMPARE(godSpy.count(), god.isEmpty() ? 0 : 1);
    QCOMPARE(started(activitySpy), activity);
    QCOMPARE(started(godSpy), god);
    QCOMPARE(wishSpy.count(), wishAngels);
}

// A push without isOpen must count as open, and only an explicit false closes the box. A plain
// false default for a missing field would fail the first row.
void TstRoomBanners::rocketBox_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("open");
    QTest::newRow("no open flag: open") << QVariantMap { { "boxNum", 3 }, { "overTime", 40 }, { "boxId", "B1" } }
                                        << true;
    QTest::newRow("closed") << QVariantMap {
        { "boxNum", 3 }, { "overTime", 40 }, { "boxId", "B1" }, { "isOpen", false }
    } << false;
    QTest::newRow("open") << QVariantMap { { "boxNum", 3 }, { "overTime", 40 }, { "boxId", "B1" }, { "isOpen", true } }
                          << true;
}

// The box's state goes to the live manager; a box's award to the part's
// signal, the winner's name decoded.
void TstRoomBanners::rocketBox()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, open);
    QSignalSpy info(VLiveMgr::getInstance(), &VLiveMgr::sigRocketBoxInfoUpdate);
    QSignalSpy result(m_part.get(), &VRoomBanners::sigRocketBoxResult);
    send(kBoxInfo, fields);
    QCOMPARE(info.count(), 1);
    // value<ActivityInfo>() gives a default object when the argument is of another type, so the
    // field checks below also catch a signal that carries something else.
    const auto box = info.first().value(0).value<ActivityInfo>();
    QCOMPARE(box.boxNum, 3);
    QCOMPARE(box.overTime, 40);
    QCOMPARE(box.boxId, QStringLiteral("B1"));
    QCOMPARE(box.isOpen, open);

    // The nickname is percent-encoded markup. Below it is expected decoded to <b>小</b> and not
    // escaped, unlike the names in banner texts.
    send(kBoxResult,
         { { "awardId", "G09" },
           { "awardNum", 2 },
           { "userId", "20001" },
           { "nickName", "%3Cb%3E%E5%B0%8F%3C%2Fb%3E" } });
    QCOMPARE(result.count(), 1);
    const auto award = result.first().value(0).value<RocketBoxResult>();
    QCOMPARE(award.awardId, QStringLiteral("G09"));
    QCOMPARE(award.awardNum, 2);
    QCOMPARE(award.userId, QStringLiteral("20001"));
    QCOMPARE(award.nickName, QStringLiteral("<b>小</b>"));
    // Checked after both pushes, so neither the box's state nor its award may have called a window
    // service.
    QCOMPARE(m_host->calls, QStringList());
}

// The construction step makes the effect hidden on the window; an arrival
// shows the group in the same effect, centred over the video.
void TstRoomBanners::arrivalEffectOverTheVideo()
{
    m_part->initBroGroup();
    // A QPointer turns null when its widget is destroyed. If the arrival replaced the effect with
    // a new one, the comparison after send() would fail instead of reading a dead pointer.
    const QPointer<vBroGroupEntryEffect> effect = m_part->broEntryEffect();
    QVERIFY(effect);
    QCOMPARE(effect->parentWidget(), &m_host->window);
    // isHidden() asks for the effect's own state. isVisible() would also be false merely because
    // the window around it is not on screen.
    QVERIFY(effect->isHidden());
    send(
        kArrival,
        { { "groupName", "<b>G</b>" }, { "flagEffect", "flag.mp4" }, { "brotherList", QVariantList { member("1") } } });
    QCOMPARE(m_part->broEntryEffect(), effect.data());
    // Makes sure that the arrival reused the effect from the construction step and left no second
    // one on the window.
    QCOMPARE(m_host->window.findChildren<vBroGroupEntryEffect*>().size(), 1);
    // Found by its object name, so renaming the label in the effect breaks this lookup and the
    // check below it.
    auto* label = effect->findChild<QLabel*>(QStringLiteral("label_Text"));
    QVERIFY(label);
    // In QLabel's automatic mode a group name with tags could be rendered as rich text. Plain text
    // shows the tags literally, which is why the name below is expected unescaped.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // 降临 is appended to the group's name. The place checked next follows from the camera area:
    // (640 - 375) / 2 is 132.5, cut to x = 132, and the effect takes the full height of 360.
    QCOMPARE(label->text(), QStringLiteral("<b>G</b>降临"));
    // The camera area is 640 x 360 at the window's corner.
    QCOMPARE(effect->geometry(), QRect(132, 0, 375, 360));
}

// The strip is the part's from the start, hidden on the window; its step
// places it in the area over the bar and asks the tips again at each
// update of the banner list.
void TstRoomBanners::bannerStripInItsArea()
{
    // Asked for before initBannerScroll(), so the strip has to exist from the part's constructor
    // on.
    VBannerScrollWidget* strip = m_part->bannerStrip();
    QVERIFY(strip);
    QCOMPARE(strip->parentWidget(), &m_host->window);
    QVERIFY(strip->isHidden());
    // The area belongs to the fake window's widget, and the bar and the extra child belong to the
    // area. Qt deletes children with their parent, so nothing here is freed by hand.
    auto* area = new QWidget(m_host->mid);
    area->resize(346, 400);
    // Created before the other child, so it lies lower in the stack. A strip that was simply added
    // on top would end up above both, and the stacking check below would notice.
    auto* bar = new QWidget(area);
    new QWidget(area); // another child above the bar: the strip must come right over the bar
    // A list of the test's own stands until the step gives the manager's.
    const auto ids = [](const QVector<VBannerInfo>& list) {
        QList<int> out;
        for (const VBannerInfo& entry : list)
            out.append(entry.id);
        return out;
    };
    // Six entries with the ids 900 to 905, meant to differ from what the manager holds.
    QVector<VBannerInfo> own(6);
    for (int i = 0; i < own.size(); ++i)
        own[i].id = 900 + i;
    const QList<int> managers = ids(VBannerMgr::getInstance()->getList(true));
    // If both lists had the same ids, the later checks would pass without showing that anything
    // was replaced.
    QVERIFY(managers != ids(own));
    // Given before the step, so the strip can show the manager's entries afterwards only if
    // initBannerScroll() asked for the tips again.
    strip->requestBannerTips(own);
    m_part->initBannerScroll(area, bar);
    QCOMPARE(strip->parentWidget(), area);
    // The strip takes the area's full width of 346. Its lower edge is at 329 + 60 = 389, which
    // leaves 11 of the area's 400 below it.
    QCOMPARE(strip->geometry(), QRect(0, 329, 346, 60));
    // For sibling widgets the order of children() is the stacking order, with later ones on top.
    // The strip must come directly after the bar, and so below the extra child.
    const QList<QObject*> stacked = area->children();
    QCOMPARE(stacked.indexOf(bar), stacked.indexOf(strip) - 1);
    QCOMPARE(ids(strip->entries()), managers);
    // Puts the test's own list back, so that the return to the manager's entries can only come
    // from the update signal.
    strip->requestBannerTips(own);
    // The strip is compared on the very next line with no event loop in between, so the refresh
    // has to be finished when emit returns.
    emit VBannerMgr::getInstance()->sigUpdate();
    QCOMPARE(ids(strip->entries()), managers);
}

// The class with Q_OBJECT is defined in a .cpp, so its moc file is included after it. Qt Test
// finds the private slots through that meta-object, and without the include the program would not
// link.
CV_TEST_MAIN(TstRoomBanners)
#include "tst_roombanners.moc"
