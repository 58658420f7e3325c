// How the room window's gift part shows a gift: the chat lines of both views,
// the web line, the animations, the scrolling and moving banners, the
// gift-box contents and the listeners, from SendGiftBroadCast records over a
// small gift table. Names and templates holding markup stay text; pictures
// come only from the image server; a refresh of an earlier room plays nothing.
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "GiftBoxInfo.h"
#include "GiftBoxServer.h"
#include "MoveBannerItem.h"
#include "ScrollBannerItem.h"
#include "SendGiftBroadCast.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "vFlashManager.h"
#include "VGiftListMgr.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VMoveAnimation.h"
#include "VProtoKeyMgr.h"
#include "VPublicConfigMgr.h"
#include "VRoomGifts.h"
#include "VScrollAnimation.h"
#include "vSignalsMgr.h"
#include "vSupportTicketThanks.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {

// init() makes kOwn the configured user and kRoom the configured room. A record with kRoom
// therefore counts as a gift of this room, and a receiver with kOwn is shown as "你".
const QString kOwn = QStringLiteral("10001");
const QString kRoom = QStringLiteral("880001");
// The image server of the configuration. The two addresses below are spelled out in full under it,
// so the tests compare against fixed text and not against what the code under test would build.
const QString kImages = QStringLiteral("http://img.test/res/");
const QString kBubbles = QStringLiteral("http://img.test/res/app/images/nineImage/pc_");
const QString kGiftImages = QStringLiteral("http://img.test/res/app/images/gift/");
// (2) is the sender, (3) the receiver, (5) the gift's name and (4) its diamonds. With 送礼人, 主播, 荧光棒
// and 600 the banner reads 美女直播广播：送礼人送给主播荧光棒，价值600钻石.
const QString kMoveTemplate = QStringLiteral("美女直播广播：(2)送给(3)(5)，价值(4)钻石");

// A table row with plain defaults: no animation, no background, scale 1.0 and a picture named
// after the id, such as G05.png.
QJsonObject giftRow(const QString& id, const QString& name, QJsonObject extra = {})
{
    QJsonObject row { { QStringLiteral("id"), id },
                      { QStringLiteral("name"), name },
                      { QStringLiteral("image"), id + QStringLiteral(".png") },
                      { QStringLiteral("typeValue"), 0 },
                      { QStringLiteral("animationScale"), 1.0 },
                      { QStringLiteral("bannerTextBefore"), QStringLiteral("送给") } };
    // Inserting under an existing key replaces its value, so extra wins over the defaults: G09
    // starts with scale 1.0 and ends with 0.8.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// The rows differ in what the gift part branches on. G05 has neither animation nor background, G09
// has both, G12 has a background joined with its animation, G13 is animated without a background,
// and G20 has a kind that plays nothing. M01 carries markup and both marker styles in its name,
// and A125G07 is the gift box. Changing a row changes the expected results of several tests.
QJsonArray giftRows()
{
    return QJsonArray {
        giftRow(QStringLiteral("G05"), QStringLiteral("荧光棒")),
        giftRow(QStringLiteral("G09"), QStringLiteral("跑车"),
                { { QStringLiteral("typeValue"), 1 },
                  { QStringLiteral("animation"), QStringLiteral("gift_g09") },
                  { QStringLiteral("animationVersion"), 1 },
                  { QStringLiteral("animationScale"), 0.8 },
                  { QStringLiteral("bgAnimation"), QStringLiteral("giftbg_g09") },
                  { QStringLiteral("bgImage"), QStringLiteral("bg_g09.png") },
                  { QStringLiteral("bannerTextAfter"), QStringLiteral("，太壕了！") } }),
        giftRow(QStringLiteral("G12"), QStringLiteral("火箭"),
                { { QStringLiteral("typeValue"), 5 },
                  { QStringLiteral("animation"), QStringLiteral("gift_g12") },
                  { QStringLiteral("isPlace"), true },
                  { QStringLiteral("animationScale"), 0.6 },
                  { QStringLiteral("bgAndAnimation"), QStringLiteral("giftbgani_g12") } }),
        giftRow(QStringLiteral("G13"), QStringLiteral("星际战舰"),
                { { QStringLiteral("typeValue"), 1 }, { QStringLiteral("animation"), QStringLiteral("gift_g13") } }),
        giftRow(QStringLiteral("G20"), QStringLiteral("特效礼物"), { { QStringLiteral("typeValue"), 3 } }),
        giftRow(QStringLiteral("L01"), QStringLiteral("幸运星")),
        giftRow(QStringLiteral("M01"), QStringLiteral("<b>粗</b>[1](2)")),
        giftRow(QStringLiteral("A125G07"), QStringLiteral("幸运福袋"),
                { { QStringLiteral("showTab"), 5 }, { QStringLiteral("family"), 7 } }),
    };
}

// Writes the rows as a table file, so that the managers read them through their own loaders. A
// failed write returns false, which stops init() at its QVERIFY.
bool writeTable(const QString& path, int type, const QString& name, const QJsonArray& rows)
{
    const QJsonObject table { { QStringLiteral("type"), type },
                              { QStringLiteral("name"), name },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), rows } };
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson());
}

// The id goes into the row as text, so 70 becomes "70".
QJsonObject configRow(int id, const QString& value)
{
    return QJsonObject { { QStringLiteral("id"), QString::number(id) }, { QStringLiteral("value"), value } };
}

// A gift from user 20001 to user 10002 in the configured room. The diamonds, the lucky gift, the
// bubble and the template are left alone, so a test that needs one of them sets it on the returned
// copy. The count shown in a template line is giftNum times groupNum: 3 and 2 give 6.
SendGiftBroadCast giftRecord(int type, const QString& giftId, int giftNum = 1, int groupNum = 1)
{
    SendGiftBroadCast gift;
    gift.type = type;
    gift.roomId = kRoom;
    gift.giftId = giftId;
    gift.giftNum = giftNum;
    gift.groupNum = groupNum;
    gift.fromUserId = QStringLiteral("20001");
    gift.fromNickName = QStringLiteral("送礼人");
    gift.fromFunlevel = 12;
    gift.toUserId = QStringLiteral("10002");
    gift.toNickName = QStringLiteral("主播");
    gift.toFunlevel = 3;
    return gift;
}

// Reads the texts of the moving banner from its labels in layout order, thus what is shown and not
// what was queued. Each layout item has to hold a QLabel, because the cast is used without a
// check.
QStringList movingTexts(VMoveAnimation& banner)
{
    QStringList texts;
    QLayout* row = banner.findChild<QWidget*>(QStringLiteral("widget_multiText"))->layout();
    for (int i = 0; i < row->count(); ++i)
        texts << qobject_cast<QLabel*>(row->itemAt(i)->widget())->text();
    return texts;
}

// The animations queued on the effect layer, from its log lines (a head that
// cannot load leaves the queue on its own).
QStringList queuedFlashes(const QStringList& lines)
{
    // The prefix ends with the opening quote, and section() stops at the closing one, so a line
    // beginning 添加flash: "gift_g09" yields gift_g09. The helper depends on this exact log wording.
    const QString prefix = QStringLiteral("添加flash: \"");
    QStringList names;
    for (const QString& line : lines) {
        if (line.startsWith(prefix))
            names << line.mid(prefix.size()).section(QLatin1Char('"'), 0, 0);
    }
    return names;
}

// Reads the queue itself, which suits tests that look before the event loop runs again. After a
// wait an entry may already have left, and queuedFlashes() is used instead.
QStringList effectNames(const vFlashManager& layer)
{
    QStringList names;
    for (const FlashEffectItem& item : layer.queuedItems())
        names << item.name;
    return names;
}

// The lucky line's text before its wrapper.
QString luckyText(const QString& from, const QString& to, int total, const QString& luckyUrl, const QString& giftUrl)
{
    // The total fills %3 in both places, so 3 gives 送出3个 and 开出了3个. All values go in with one
    // arg() call, which does not search inserted text for further place markers. Names must be
    // passed in already escaped.
    return QStringLiteral("<span style=\"color:#C3FAFF;\">%1</span> 为 <span style=\"color:#C3FAFF;\">%2</span> "
                          "送出%3个 <img style='vertical-align: middle; width: 18px; height: 18px;' src='%4' />"
                          "，开出了%3个 <img style='vertical-align: middle; width: 18px; height: 18px;' src='%5' />")
        .arg(from, to, QString::number(total), luckyUrl, giftUrl);
}

// The lines the gift part writes under its own name.
QStringList giftPartLines(const QStringList& lines)
{
    // Lines from other classes are dropped, so comparing the result with an empty list says that
    // the gift part itself logged nothing under its name, whatever the banners or the effect layer
    // wrote.
    QStringList own;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("VRoomGifts::")))
            own.append(line);
    }
    return own;
}

} // namespace

class TstRoomGiftLines : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every data row, not just around every test
    // function, so no row sees the banners, lines or tables of the one before. The _data functions
    // run ahead of init() and cannot use the loaded tables.
    void init();
    void cleanup();

    void broadcastOutputs_data();
    void broadcastOutputs();
    void webLineOfTheRoom();
    void luckyLines_data();
    void luckyLines();
    void templateLine_data();
    void templateLine();
    void effectChoosesTheBanner_data();
    void effectChoosesTheBanner();
    void missingBannersAndLayerDropSilently();
    void scrollBannerItem_data();
    void scrollBannerItem();
    void movingBannerTexts_data();
    void movingBannerTexts();
    void giftAnimationEntry_data();
    void giftAnimationEntry();
    void thanksDialogIsKept();
    void pushThroughTheLiveManager_data();
    void pushThroughTheLiveManager();
    void cloakedSenderGoesByTheCloak_data();
    void cloakedSenderGoesByTheCloak();

    void giftBoxContentsArePlayed();
    void staleGiftBoxRefreshOfTheLastRoomIsDropped();

private:
    bool startGiftBoxServer();
    // The gift push of fields through the live manager to the gift part.
    bool pushGift(const QVariantMap& fields);

    // Shared by the whole run; init() writes the table files into it again each time.
    QTemporaryDir m_dir;
    // Declared ahead of m_gifts, which is built on it, so that the host is also destroyed after
    // the part if cleanup() did not get to it.
    std::unique_ptr<CvFakeRoomHost> m_host;
    std::unique_ptr<VRoomGifts> m_gifts;
    std::unique_ptr<VDevServer> m_server;
    // The banners and the effect layer are created with the host's widgets as parents. QPointer
    // only watches them and turns null when the parent deletes them.
    QPointer<VScrollAnimation> m_scroll;
    QPointer<VMoveAnimation> m_move;
    QPointer<vFlashManager> m_layer;
    // The live manager's requests, answered empty.
    CvLiveDouble m_live;
};

// Fills the configuration and the three tables first, then builds the host, the part and its
// outputs. All of it is repeated for each row because cleanup() resets the shared instances.
void TstRoomGiftLines::init()
{
    QVERIFY(m_dir.isValid());
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("userId"), kOwn);
    // The same room as in giftRecord(). With another value here, every default record would be
    // treated as another room's gift and leave no web line.
    config->setConfig(QStringLiteral("roomId"), kRoom);
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    QVERIFY(writeTable(m_dir.filePath(QStringLiteral("GiftList.json")), 24, QStringLiteral("GiftList"), giftRows()));
    QVERIFY(VGiftListMgr::getInstance()->loadGiftListTable(m_dir.filePath(QStringLiteral("GiftList.json"))));
    // The two lists match the progress signals expected in broadcastOutputs_data(). G20 is in both
    // and raises snow and headline once each, G09 is in the second alone and raises headline only,
    // and G05 is in neither and raises none.
    QVERIFY(writeTable(m_dir.filePath(QStringLiteral("PublicConfig.json")), 0, QStringLiteral("PublicConfig"),
                       { configRow(379, QStringLiteral("S01,G20")), configRow(383, QStringLiteral("S02,G20,G09")) }));
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(m_dir.filePath(QStringLiteral("PublicConfig.json"))));
    // The wording of the moving banner comes from this row, so the expected pieces in the banner
    // tests follow kMoveTemplate.
    QVERIFY(writeTable(m_dir.filePath(QStringLiteral("SystemConfig.json")), 1, QStringLiteral("SystemConfig"),
                       { configRow(70, kMoveTemplate) }));
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(m_dir.filePath(QStringLiteral("SystemConfig.json"))));

    m_host = std::make_unique<CvFakeRoomHost>();
    m_gifts = std::make_unique<VRoomGifts>(*m_host);
    m_scroll = new VScrollAnimation(&m_host->window);
    m_move = new VMoveAnimation(&m_host->window);
    m_layer = new vFlashManager(m_host->mid);
    // The part reaches its banners and its effect layer only through these setters, which is what
    // lets missingBannersAndLayerDropSilently() take them away again.
    m_gifts->setScrollBanner(m_scroll);
    m_gifts->setMoveBanner(m_move);
    m_gifts->setEffectLayer(m_layer);
}

// The part goes before the host it was built on, and the host takes the banners and the layer with
// it. The shared instances are reset last, when nothing made by init() is left to use them.
void TstRoomGiftLines::cleanup()
{
    m_gifts.reset();
    m_host.reset();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Sends a gift the long way: fields become a push message, the live manager reads it, and its
// signal reaches the gift part. Everything runs inside this call, so the caller can check the host
// as soon as it returns true.
bool TstRoomGiftLines::pushGift(const QVariantMap& fields)
{
    const QString name = QStringLiteral("LiveResult.LiveRoomSendGiftsBroadcast");
    // The key table has to be loaded before the message name is looked up below, because the
    // receiving slot takes the number and not the name. The file is found through the
    // CV_SOURCE_DIR environment variable.
    VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                      + QStringLiteral("/config/ProtoKey.json"));
    QString error;
    const VProtoMsgPtr push = VDevPushBuilder::build(name, fields, &error);
    // No message means that it could not be built from the fields. The reason is logged here,
    // since the caller's QVERIFY sees nothing but false.
    if (!push) {
        qWarning() << "gift push not built:" << error;
        return false;
    }
    VLiveMgr* live = VLiveMgr::getInstance();
    // Connected anew on each call, so a test may push once: a second push in the same row would
    // reach the part twice and double every line.
    connect(live, &VLiveMgr::sigSendGiftBroadCast, m_gifts.get(), &VRoomGifts::sltSendGiftBroadCast);
    // The slot is called by its name, and the argument types named in Q_ARG must match its
    // signature. If they do not, invokeMethod() returns false and the test fails at its QVERIFY
    // instead of at compile time.
    return QMetaObject::invokeMethod(live, "sltRecvBroadCast", Qt::DirectConnection,
                                     Q_ARG(int, VProtoKeyMgr::getInstance()->value(name).toInt()),
                                     Q_ARG(VProtoMsgPtr, push));
}

bool TstRoomGiftLines::startGiftBoxServer()
{
    // The leading :: picks the free function of the same name; without it the call would find this
    // member, which takes no argument. The server is kept in m_server so that it outlives this
    // call and can answer later requests.
    m_server = ::startGiftBoxServer(*m_gifts);
    return m_server != nullptr;
}

// Type 1: what each kind of record leaves in the views, the effect layer,
// the gift-box queue and the progress signals.
void TstRoomGiftLines::broadcastOutputs_data()
{
    // webLines counts the JSON lines of the web view. A chat line is either JSON, counted by
    // chatLines, or ready-made HTML, counted by textLines. The last two columns count the progress
    // signals.
    QTest::addColumn<SendGiftBroadCast>("gift");
    QTest::addColumn<int>("webLines");
    QTest::addColumn<int>("chatLines");
    QTest::addColumn<int>("textLines");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<int>("snow");
    QTest::addColumn<int>("headline");

    QTest::newRow("plain gift") << giftRecord(1, QStringLiteral("G05")) << 1 << 0 << 0 << QStringList() << 0 << 0;
    QTest::newRow("animated gift") << giftRecord(1, QStringLiteral("G09")) << 1 << 0 << 0
                                   << QStringList { QStringLiteral("gift_g09") } << 0 << 1;
    // G09 would play its animation in this room. From room 880002 it leaves the template line and
    // the headline signal, but no web line and no effect.
    SendGiftBroadCast other = giftRecord(1, QStringLiteral("G09"));
    other.roomId = QStringLiteral("880002");
    other.bubbleName = QStringLiteral("default");
    other.msgTemplate = QStringLiteral("[1]送出[3]");
    QTest::newRow("another room: lines only") << other << 0 << 0 << 1 << QStringList() << 0 << 1;
    // A special gift type without a lucky gift suppresses the lines, even though this record has a
    // bubble and a template that would otherwise give one.
    SendGiftBroadCast special = giftRecord(1, QStringLiteral("G20"));
    special.spGiftType = 1;
    special.bubbleName = QStringLiteral("default");
    special.msgTemplate = QStringLiteral("[1]");
    QTest::newRow("special gift: progress only") << special << 0 << 0 << 0 << QStringList() << 1 << 1;
    // With a lucky gift id the same spGiftType no longer suppresses anything: the web line and the
    // animation come back, and the lucky line joins them.
    SendGiftBroadCast lucky = giftRecord(1, QStringLiteral("G09"));
    lucky.luckyGiftId = QStringLiteral("L01");
    lucky.spGiftType = 1;
    QTest::newRow("lucky gift of one") << lucky << 1 << 1 << 0 << QStringList { QStringLiteral("gift_g09") } << 0 << 1;
    // More than one gift moves the lucky line from the JSON form to the HTML form, so the count
    // changes columns while the rest stays the same.
    SendGiftBroadCast luckyMany = lucky;
    luckyMany.giftNum = 3;
    QTest::newRow("lucky gift of three") << luckyMany << 1 << 0 << 1 << QStringList { QStringLiteral("gift_g09") } << 0
                                         << 1;
    // An id missing from the table still gives a web line; there is just no animation to play.
    QTest::newRow("unknown gift") << giftRecord(1, QStringLiteral("Z99")) << 1 << 0 << 0 << QStringList() << 0 << 0;
    // G20 is in both progress lists, so the two zeros show that the type is checked before any
    // progress is signalled.
    QTest::newRow("type 0 is not a broadcast")
        << giftRecord(0, QStringLiteral("G20")) << 0 << 0 << 0 << QStringList() << 0 << 0;
}

void TstRoomGiftLines::broadcastOutputs()
{
    QFETCH(SendGiftBroadCast, gift);
    QFETCH(int, webLines);
    QFETCH(int, chatLines);
    QFETCH(int, textLines);
    QFETCH(QStringList, effects);
    QFETCH(int, snow);
    QFETCH(int, headline);
    // The spies have to exist before the broadcast is handled, because they record only what is
    // emitted after they connect.
    QSignalSpy snowSpy(vSignalsMgr::getInstance(), &vSignalsMgr::sigUpdateSnowProgress);
    QSignalSpy headlineSpy(vSignalsMgr::getInstance(), &vSignalsMgr::sigUpdateHeadlineProgress);
    QSignalSpy detail(vSignalsMgr::getInstance(), &vSignalsMgr::sigSendGiftDetail);
    CvLogCapture log;
    m_gifts->handleGiftBroadcast(gift);
    QCOMPARE(giftPartLines(log.takeLines()), QStringList());
    QCOMPARE(m_host->webLines.size(), webLines);
    QCOMPARE(m_host->publicLines.size(), chatLines);
    QCOMPARE(m_host->publicTexts.size(), textLines);
    // Checked with no wait in between, while the queued head is still there.
    QCOMPARE(effectNames(*m_layer), effects);
    QCOMPARE(snowSpy.count(), snow);
    QCOMPARE(headlineSpy.count(), headline);
    // The listeners hear of the room's gifts only.
    QCOMPARE(detail.count(), webLines);
    // The thanks dialog is made by the first gift that counts for the room; the other rows must
    // leave it null.
    QCOMPARE(m_gifts->supportThanks() != nullptr, webLines == 1);
    if (webLines == 1)
        QCOMPARE(detail.first(), (QVariantList { gift.fromUserId, gift.toUserId, gift.giftId }));
    // Handling a broadcast this way queues no banner in any of these rows. Banners are covered by
    // the tests that go through sltSendGiftBroadCast() or call a banner method directly.
    QVERIFY(m_move->queueSize() == 0 && m_scroll->queueSize() == 0);
}

// The web line of a room's gift: the own user as "你", cached levels, the run total.
void TstRoomGiftLines::webLineOfTheRoom()
{
    // The record carries the sender's fun level but not the noble and charm levels, so 4 and 9
    // below must come from this cached user. The receiver is not cached, and both of its levels
    // are 0.
    auto sender = QSharedPointer<vUserInfo>::create(QStringLiteral("20001"));
    sender->setNobleId(4);
    sender->setCharmLevel(9);
    sender->setWarriorCloak(true);
    vUserInfoManager::getInstance()->addUserInfo(sender);
    // Five gifts in group 2. The run total has to come from adding up broadcasts: 5 after the
    // first and 10 after the second, whereas 5 times 2 would already give 10 on the first line.
    SendGiftBroadCast gift = giftRecord(1, QStringLiteral("G05"), 5, 2);
    gift.fromNickName = QStringLiteral("<i>我</i>");
    // A receiver with the own id is shown as "你" in the web line, while the log line at the end
    // keeps the nickname of the record.
    gift.toUserId = kOwn;
    gift.toNickName = QStringLiteral("<b>主播</b>");
    // This flag belongs to the receiver and ends up in toInfo. Although both sides are cloaked
    // here, handleGiftBroadcast() leaves the sender's nickname as given; the cloak's name appears
    // in the tests that go through the live manager.
    gift.isWarriorCloak = true;
    gift.isAnonymous = true;
    CvLogCapture log;
    m_gifts->handleGiftBroadcast(gift);
    // The same gift again, to build a run: giftCombo grows while giftNum and groupNum stay as
    // sent.
    m_gifts->handleGiftBroadcast(gift);
    QCOMPARE(m_host->webLines.size(), 2);
    // Names keep their markup in this JSON; it is not escaped as it is in the HTML lines.
    const QJsonObject expected {
        { QStringLiteral("type"), 2 },
        { QStringLiteral("fromInfo"),
          QJsonObject { { QStringLiteral("cloak"), true },
                        { QStringLiteral("anonymous"), true },
                        { QStringLiteral("userId"), QStringLiteral("20001") },
                        { QStringLiteral("nickName"), QStringLiteral("<i>我</i>") },
                        { QStringLiteral("funLevel"), 12 },
                        { QStringLiteral("nobleLevel"), 4 },
                        { QStringLiteral("charmLevel"), 9 } } },
        { QStringLiteral("toInfo"),
          QJsonObject { { QStringLiteral("userId"), kOwn },
                        { QStringLiteral("nickName"), QStringLiteral("你") },
                        { QStringLiteral("funLevel"), 3 },
                        { QStringLiteral("cloak"), true },
                        { QStringLiteral("nobleLevel"), 0 },
                        { QStringLiteral("charmLevel"), 0 } } },
        { QStringLiteral("giftName"), QStringLiteral("荧光棒") },
        { QStringLiteral("giftUrl"), kGiftImages + QStringLiteral("G05.png") },
        { QStringLiteral("giftNum"), 5 },
        { QStringLiteral("groupNum"), 2 },
        { QStringLiteral("giftCombo"), 10 },
        { QStringLiteral("luckyGiftId"), QString() },
        { QStringLiteral("luckyGiftName"), QString() },
        { QStringLiteral("luckyGiftUrl"), QString() },
        { QStringLiteral("sendAllMic"), false },
    };
    // QJsonObject keeps its keys sorted, so the order in which expected was written does not
    // matter. Comparing as text makes a failure print both lines.
    QCOMPARE(QJsonDocument(m_host->webLines.last()).toJson(QJsonDocument::Compact),
             QJsonDocument(expected).toJson(QJsonDocument::Compact));
    QCOMPARE(m_host->webLines.first().value(QStringLiteral("giftCombo")).toInt(), 5);
    QVERIFY2(log.joined().contains(QStringLiteral("<i>我</i>(20001)送给<b>主播</b>(10001)10荧光棒(G05)")),
             qPrintable(log.joined()));
}

void TstRoomGiftLines::luckyLines_data()
{
    // higher marks the big win. It follows the type, not the count: type 0 gives true and type 1
    // gives false.
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("giftNum");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("higher");
    QTest::addColumn<int>("scrollBanners");
    QTest::newRow("type 1, one") << 1 << 1 << QStringLiteral("G05") << false << 0;
    QTest::newRow("type 1, two") << 1 << 2 << QStringLiteral("G05") << false << 0;
    QTest::newRow("type 0, one: the big win") << 0 << 1 << QStringLiteral("G05") << true << 0;
    // G09 has a background, so a type 0 broadcast queues a scrolling banner beside the lucky line;
    // G05 has none and gets the line alone.
    QTest::newRow("type 0, two, with a background: also the banner") << 0 << 2 << QStringLiteral("G09") << true << 1;
}

void TstRoomGiftLines::luckyLines()
{
    QFETCH(int, type);
    QFETCH(int, giftNum);
    QFETCH(QString, giftId);
    QFETCH(bool, higher);
    QFETCH(int, scrollBanners);
    SendGiftBroadCast gift = giftRecord(type, giftId, giftNum);
    gift.luckyGiftId = QStringLiteral("L01");
    // Ends up as the number in the bubble's file name: 2 gives lucky_small_2.png or, for a big
    // win, lucky_big_2.png.
    gift.spGiftType = 2;
    // Enough for a type 0 gift without a background to get a moving banner, so the empty moving
    // queue at the end is due to the lucky gift and not to missing diamonds.
    gift.totalGiftDiamond = 100;
    gift.fromNickName = QStringLiteral("<img src=x onerror=alert(1)>");
    m_gifts->sltSendGiftBroadCast(gift);
    const QString luckyUrl = kGiftImages + QStringLiteral("L01.png");
    const QString giftUrl = kGiftImages + giftId + QStringLiteral(".png");
    const QString bubble
        = kBubbles + (higher ? QStringLiteral("lucky_big_2.png") : QStringLiteral("lucky_small_2.png"));
    // One gift is sent as JSON with the raw name; more than one is sent as finished HTML, where
    // the name has to be escaped.
    if (giftNum <= 1) {
        QCOMPARE(m_host->publicTexts.size(), 0);
        QCOMPARE(m_host->publicLines.size(), 1);
        const QJsonObject expected { { QStringLiteral("type"), 3 },
                                     { QStringLiteral("fromName"), gift.fromNickName },
                                     { QStringLiteral("toName"), gift.toNickName },
                                     { QStringLiteral("luckyUrl"), luckyUrl },
                                     { QStringLiteral("giftUrl"), giftUrl },
                                     { QStringLiteral("bubbleUrl"), bubble },
                                     { QStringLiteral("higher"), higher } };
        QCOMPARE(m_host->publicLines.first(), expected);
    } else {
        QCOMPARE(m_host->publicLines.size(), 0);
        QCOMPARE(m_host->publicTexts.size(), 1);
        // The opening bracket is escaped along with the markup, while the closing one stays. That
        // is enough to keep a name such as "(3)" from being taken for a template marker.
        QString text = luckyText(QStringLiteral("&lt;img src=x onerror=alert&#40;1)&gt;"), QStringLiteral("主播"),
                                 giftNum, luckyUrl, giftUrl);
        // A big win wraps the same text in a paragraph with a congratulation in front.
        if (higher)
            text
                = QStringLiteral("<p style='color:#FFFFFF;'>Corvale，欧皇在此！！恭喜") + text + QStringLiteral("</p>");
        QCOMPARE(m_host->publicTexts.first().first, text);
        QCOMPARE(m_host->publicTexts.first().second, bubble);
    }
    QCOMPARE(m_scroll->queueSize(), scrollBanners);
    // A lucky gift never becomes a moving banner.
    QCOMPARE(m_move->queueSize(), 0);
}

void TstRoomGiftLines::templateLine_data()
{
    // fromName and giftId vary so that markup can arrive through a name or the gift table as well
    // as through the template.
    QTest::addColumn<QString>("bubbleName");
    QTest::addColumn<QString>("msgTemplate");
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bubble");
    const QString open = QStringLiteral("<font style = 'font-size: 14px; color: #FFFFFF;'>");
    const QString close = QStringLiteral("</font>");
    // Each inserted text value gets its own colour; the template's own words and the picture stay
    // outside of it.
    const auto value = [](const QString& text) { return QStringLiteral("<font color=#FCEE68>%1</font>").arg(text); };
    // [1] is the sender, [2] the receiver, [5] the count, [3] the gift's name and [4] its picture.
    // They are out of numeric order here, so a replacement by position would fail.
    const QString all = QStringLiteral("[1]给[2]送了[5]个[3][4]");
    // The gift's local picture; the table is loaded after the data.
    const QString image = QStringLiteral("<img src='%IMAGE%' width='20' height='20' />");
    // The 6 comes from templateLine(), which sends 3 gifts in group 2.
    const QString allText = open + value(QStringLiteral("送礼人")) + QStringLiteral("给")
        + value(QStringLiteral("主播")) + QStringLiteral("送了") + value(QStringLiteral("6")) + QStringLiteral("个")
        + value(QStringLiteral("荧光棒")) + image + close;
    const QString plain = open + value(QStringLiteral("送礼人")) + close;
    // The name "default" means a line without a bubble: the text is shown and the address is
    // empty. An empty name is different and gives no line, as the end of templateLine() checks.
    QTest::newRow("every value, no bubble") << QStringLiteral("default") << all << QStringLiteral("送礼人")
                                            << QStringLiteral("G05") << allText << QString();
    QTest::newRow("name gets .png") << QStringLiteral("bubble_7") << QStringLiteral("[1]") << QStringLiteral("送礼人")
                                    << QStringLiteral("G05") << plain << kBubbles + QStringLiteral("bubble_7.png");
    QTest::newRow("name with .png kept") << QStringLiteral("bubble_7.png") << QStringLiteral("[1]")
                                         << QStringLiteral("送礼人") << QStringLiteral("G05") << plain
                                         << kBubbles + QStringLiteral("bubble_7.png");
    // The check for the ending is case-sensitive, so b.PNG becomes b.PNG.png.
    QTest::newRow("upper-case .PNG gets .png")
        << QStringLiteral("b.PNG") << QStringLiteral("[1]") << QStringLiteral("送礼人") << QStringLiteral("G05")
        << plain << kBubbles + QStringLiteral("b.PNG.png");
    // From here on the bubble name could lead the address away from the bubble folder, through a
    // host, a scheme or a step up. The bubble is then dropped, but the line itself is still
    // written.
    QTest::newRow("bubble @other.host dropped")
        << QStringLiteral("@other.host/x") << QStringLiteral("[1]") << QStringLiteral("送礼人") << QStringLiteral("G05")
        << plain << QString();
    QTest::newRow("bubble //other.host dropped")
        << QStringLiteral("//other.host/x") << QStringLiteral("[1]") << QStringLiteral("送礼人")
        << QStringLiteral("G05") << plain << QString();
    QTest::newRow("bubble javascript: dropped")
        << QStringLiteral("javascript:alert(1)") << QStringLiteral("[1]") << QStringLiteral("送礼人")
        << QStringLiteral("G05") << plain << QString();
    QTest::newRow("bubble going up dropped") << QStringLiteral("..") << QStringLiteral("[1]")
                                             << QStringLiteral("送礼人") << QStringLiteral("G05") << plain << QString();
    // The template is escaped too, yet its [1] is still replaced: escaping must leave the
    // template's own markers intact.
    QTest::newRow("template markup as text")
        << QStringLiteral("default") << QStringLiteral("<script>x</script>[1]") << QStringLiteral("送礼人")
        << QStringLiteral("G05")
        << open + QStringLiteral("&lt;script&gt;x&lt;/script&gt;") + value(QStringLiteral("送礼人")) + close
        << QString();
    // The sender is named like the receiver's marker. Its [ becomes &#91;, so filling in [2]
    // changes the template's marker and leaves the name alone.
    QTest::newRow("name markup and markers as text") << QStringLiteral("default") << QStringLiteral("[1]|[2]")
                                                     << QStringLiteral("<b>[2]</b>'") << QStringLiteral("G05")
                                                     << open + value(QStringLiteral("&lt;b&gt;&#91;2]&lt;/b&gt;&#39;"))
            + QStringLiteral("|") + value(QStringLiteral("主播")) + close
                                                     << QString();
    // The name from the gift table holds both marker styles, and both opening brackets are
    // escaped.
    QTest::newRow("gift name markup as text")
        << QStringLiteral("default") << QStringLiteral("[3]") << QStringLiteral("送礼人") << QStringLiteral("M01")
        << open + value(QStringLiteral("&lt;b&gt;粗&lt;/b&gt;&#91;1]&#40;2)")) + close << QString();
}

void TstRoomGiftLines::templateLine()
{
    QFETCH(QString, bubbleName);
    QFETCH(QString, msgTemplate);
    QFETCH(QString, fromName);
    QFETCH(QString, giftId);
    QFETCH(QString, text);
    QFETCH(QString, bubble);
    SendGiftBroadCast gift = giftRecord(1, giftId, 3, 2);
    gift.bubbleName = bubbleName;
    gift.msgTemplate = msgTemplate;
    gift.fromNickName = fromName;
    m_gifts->buildGiftLine(gift);
    // The picture's path can be asked for here because init() has loaded the table by now; the
    // data function had to leave a placeholder.
    text.replace(QStringLiteral("%IMAGE%"), VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G05")));
    // Without this check an empty path on both sides would let the comparison pass with no picture
    // at all.
    QVERIFY(!VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G05")).isEmpty());
    QCOMPARE(m_host->publicTexts.size(), 1);
    QCOMPARE(m_host->publicTexts.first().first, text);
    QCOMPARE(m_host->publicTexts.first().second, bubble);

    // The first line is cleared so that the second call, with an empty bubble name, can be seen to
    // add nothing.
    m_host->publicTexts.clear();
    gift.bubbleName.clear();
    m_gifts->buildGiftLine(gift);
    QVERIFY(m_host->publicTexts.isEmpty());
}

// Type 0 and 2: which banner a gift gets.
void TstRoomGiftLines::effectChoosesTheBanner_data()
{
    // scroll is the number of scrolling banners. moving holds the pieces of the moving banner,
    // where an empty list means that none is queued.
    QTest::addColumn<SendGiftBroadCast>("gift");
    QTest::addColumn<int>("scroll");
    QTest::addColumn<QStringList>("moving");
    QTest::addColumn<int>("lines");
    // The diamonds are set as the total of the whole gift; they are not worked out from the 2
    // gifts and group 3 used here.
    const auto record = [](int type, const QString& giftId, int diamonds) {
        SendGiftBroadCast gift = giftRecord(type, giftId, 2, 3);
        gift.totalGiftDiamond = diamonds;
        return gift;
    };
    // The template is cut around the sender and the receiver, which gives five pieces. The gift's
    // name and its price are not separated and share the last one.
    const QStringList below { QStringLiteral("美女直播广播："), QStringLiteral("送礼人"), QStringLiteral("送给"),
                              QStringLiteral("主播"), QStringLiteral("荧光棒，价值600钻石") };
    // From 50000 diamonds on, the template's opening words give way to 全服广播：, while the other
    // pieces are built as before.
    const QStringList above { QStringLiteral("全服广播："), QStringLiteral("送礼人"), QStringLiteral("送给"),
                              QStringLiteral("主播"), QStringLiteral("星际战舰，价值66666钻石") };
    QTest::newRow("0, background animation: scrolling")
        << record(0, QStringLiteral("G09"), 10400) << 1 << QStringList() << 0;
    // G12 has no separate background picture or background animation, but its joined one counts as
    // a background as well.
    QTest::newRow("0, background with animation: scrolling")
        << record(0, QStringLiteral("G12"), 788400) << 1 << QStringList() << 0;
    QTest::newRow("0, no background: moving") << record(0, QStringLiteral("G05"), 600) << 0 << below << 0;
    QTest::newRow("0, no background, 50000 and more: server-wide")
        << record(0, QStringLiteral("G13"), 66666) << 0 << above << 0;
    // The last value below the limit: 49999 keeps the ordinary opening, so the limit itself
    // already counts as server-wide.
    QStringList at49999 = below;
    at49999.last() = QStringLiteral("荧光棒，价值49999钻石");
    QTest::newRow("0, 49999: not server-wide") << record(0, QStringLiteral("G05"), 49999) << 0 << at49999 << 0;
    QTest::newRow("0, no diamonds: nothing") << record(0, QStringLiteral("G05"), 0) << 0 << QStringList() << 0;
    // 600 diamonds without a background would give a moving banner, as in the row above for the
    // same gift; the lucky gift turns that into a lucky line and a web line.
    SendGiftBroadCast lucky = record(0, QStringLiteral("G05"), 600);
    lucky.luckyGiftId = QStringLiteral("L01");
    QTest::newRow("0, lucky, no background: lines only") << lucky << 0 << QStringList() << 1;
    QTest::newRow("2: moving") << record(2, QStringLiteral("G05"), 600) << 0 << below << 0;
    QTest::newRow("2, 50000 and more: server-wide") << record(2, QStringLiteral("G13"), 66666) << 0 << above << 0;
    // G09 scrolls for type 0. For type 2 its background is not considered.
    QTest::newRow("2 with a background: moving all the same")
        << record(2, QStringLiteral("G09"), 600) << 0
        << QStringList { QStringLiteral("美女直播广播："), QStringLiteral("送礼人"), QStringLiteral("送给"),
                         QStringLiteral("主播"), QStringLiteral("跑车，价值600钻石") }
        << 0;
    // Without a gift id there is no name to put into the banner, so nothing is queued in spite of
    // the 600 diamonds.
    QTest::newRow("2 without a gift: nothing") << record(2, QString(), 600) << 0 << QStringList() << 0;
}

void TstRoomGiftLines::effectChoosesTheBanner()
{
    QFETCH(SendGiftBroadCast, gift);
    QFETCH(int, scroll);
    QFETCH(QStringList, moving);
    QFETCH(int, lines);
    CvLogCapture log;
    m_gifts->sltSendGiftBroadCast(gift);
    QCOMPARE(giftPartLines(log.takeLines()), QStringList());
    QCOMPARE(m_scroll->queueSize(), scroll);
    QCOMPARE(m_move->queueSize(), moving.isEmpty() ? 0 : 1);
    if (!moving.isEmpty())
        QCOMPARE(movingTexts(*m_move), moving);
    // A lucky line lands in one of the two lists depending on the number of gifts, so their sizes
    // are added.
    QCOMPARE(m_host->publicLines.size() + m_host->publicTexts.size(), lines);
    // Only a lucky gift's broadcast writes the web line.
    QCOMPARE(m_host->webLines.size(), lines);
}

// Without the banners and the effect layer each output is dropped, without a line.
void TstRoomGiftLines::missingBannersAndLayerDropSilently()
{
    // Only the part loses its outputs. The widgets live on under the host, so their queues can
    // still be read at the end to show that nothing reached them.
    m_gifts->setScrollBanner(nullptr);
    m_gifts->setMoveBanner(nullptr);
    m_gifts->setEffectLayer(nullptr);
    SendGiftBroadCast scrolling = giftRecord(0, QStringLiteral("G09"), 2, 3);
    scrolling.totalGiftDiamond = 10400;
    SendGiftBroadCast moving = giftRecord(2, QStringLiteral("G05"), 2, 3);
    moving.totalGiftDiamond = 600;
    CvLogCapture log;
    m_gifts->sltSendGiftBroadCast(scrolling);
    m_gifts->sltSendGiftBroadCast(moving);
    // G09 would play gift_g09 if the layer were set, so this covers the third missing output.
    m_gifts->sltSendGiftBroadCast(giftRecord(1, QStringLiteral("G09")));
    QCOMPARE(giftPartLines(log.takeLines()), QStringList());
    QCOMPARE(m_scroll->queueSize() + m_move->queueSize(), 0);
    QVERIFY(effectNames(*m_layer).isEmpty());
    // The broadcast's own line and web line still come.
    QCOMPARE(m_host->webLines.size(), 1);
}

void TstRoomGiftLines::scrollBannerItem_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<QRect>("imageRect");
    QTest::addColumn<QString>("animation");
    QTest::addColumn<QString>("after");
    // The picture and the animation come from separate fields of the row. The text after the names
    // is the row's bannerTextAfter.
    QTest::newRow("background and animation")
        << QStringLiteral("G09") << kImages + QStringLiteral("app/images/gift/bg/bg_g09.png") << QRect(12, 30, 320, 50)
        << QStringLiteral("giftbg_g09") << QStringLiteral("，太壕了！");
    // The animation already contains the background, so the picture's address and its rectangle
    // stay empty. G12 has no bannerTextAfter, and the text ends with the receiver.
    QTest::newRow("animation with its background")
        << QStringLiteral("G12") << QString() << QRect() << QStringLiteral("giftbgani_g12") << QString();
}

void TstRoomGiftLines::scrollBannerItem()
{
    QFETCH(QString, giftId);
    QFETCH(QString, imageUrl);
    QFETCH(QRect, imageRect);
    QFETCH(QString, animation);
    QFETCH(QString, after);
    SendGiftBroadCast gift = giftRecord(0, giftId);
    // Not the configured room, to show that the item takes its room from the record.
    gift.roomId = QStringLiteral("880003");
    gift.fromNickName = QStringLiteral("<b>x</b>");
    gift.toNickName = QStringLiteral("a&b");
    const ScrollBannerItem item = VRoomGifts::giftScrollBanner(gift);
    QCOMPARE(item.roomId, QStringLiteral("880003"));
    QCOMPARE(item.imageUrl, imageUrl);
    QCOMPARE(item.imageRect, imageRect);
    QCOMPARE(item.animationName, animation);
    // Only the start is fixed; what follows the animation's name in the address is left open.
    QVERIFY2(item.animationUrl.startsWith(kImages + QStringLiteral("app/flash/giftbg/") + animation),
             qPrintable(item.animationUrl));
    QVERIFY2(item.animationPath.endsWith(animation), qPrintable(item.animationPath));
    // The words between the names are the row's bannerTextBefore. The names are escaped because
    // the line is HTML: a&b has to become a&amp;b, while the font tag around the text stays
    // markup.
    QCOMPARE(item.text,
             QStringLiteral("<font color=#fff>全服广播：&lt;b&gt;x&lt;/b&gt;送给a&amp;b%1</font>").arg(after));
    QCOMPARE(item.textRect, QRect(80, 45, 220, 20));
}

void TstRoomGiftLines::movingBannerTexts_data()
{
    QTest::addColumn<QString>("fromName");
    QTest::addColumn<QString>("toName");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("plain") << QStringLiteral("甲") << QStringLiteral("乙")
                           << QStringList { QStringLiteral("美女直播广播："), QStringLiteral("甲"),
                                            QStringLiteral("送给"), QStringLiteral("乙"),
                                            QStringLiteral("荧光棒，价值600钻石") };
    QTest::newRow("markup as text") << QStringLiteral("<b>甲</b>") << QStringLiteral("<a href='x'>乙</a>")
                                    << QStringList { QStringLiteral("美女直播广播："),
                                                     QStringLiteral("&lt;b&gt;甲&lt;/b&gt;"), QStringLiteral("送给"),
                                                     QStringLiteral("&lt;a href=&#39;x&#39;&gt;乙&lt;/a&gt;"),
                                                     QStringLiteral("荧光棒，价值600钻石") };
    // The sender is named like the receiver's marker and the receiver like the gift's. With the (
    // escaped, the later replacements pass over both names, and the pieces stay as many as in the
    // plain row.
    QTest::newRow("markers in names stay")
        << QStringLiteral("(3)") << QStringLiteral("(5)")
        << QStringList { QStringLiteral("美女直播广播："), QStringLiteral("&#40;3)"), QStringLiteral("送给"),
                         QStringLiteral("&#40;5)"), QStringLiteral("荧光棒，价值600钻石") };
}

void TstRoomGiftLines::movingBannerTexts()
{
    QFETCH(QString, fromName);
    QFETCH(QString, toName);
    QFETCH(QStringList, texts);
    // Two gifts in group 3, so that the item's multiple of 2 and count of 3 cannot be mixed up
    // unnoticed.
    SendGiftBroadCast gift = giftRecord(2, QStringLiteral("G05"), 2, 3);
    gift.totalGiftDiamond = 600;
    gift.fromNickName = fromName;
    gift.toNickName = toName;
    const MoveBannerItem item = VRoomGifts::giftMoveBanner(gift);
    QCOMPARE(item.texts, texts);
    // The joined text and the pieces must stay in step: the pieces in order make up the whole.
    QCOMPARE(item.text, texts.join(QString()));
    QCOMPARE(item.roomId, kRoom);
    QCOMPARE(item.count, 3);
    QCOMPARE(item.multiple, 2);
    QCOMPARE(item.kind, 3);
    QCOMPARE(item.value, 600);
    QCOMPARE(item.imagePath, VGiftListMgr::getInstance()->getGiftImagePathById(QStringLiteral("G05")));
    // The banner shows them as text.
    m_gifts->showGiftMoveBanner(gift);
    QCOMPARE(movingTexts(*m_move), texts);
    // The names hold entities such as &#40;, which a label decodes only as rich text. Left to
    // guess the format, a label could take "&#40;3)" for plain text, as it has no tag, and show
    // the entity itself.
    QLayout* row = m_move->findChild<QWidget*>(QStringLiteral("widget_multiText"))->layout();
    for (int i = 0; i < row->count(); ++i)
        QCOMPARE(qobject_cast<QLabel*>(row->itemAt(i)->widget())->textFormat(), Qt::RichText);
}

void TstRoomGiftLines::giftAnimationEntry_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("placement");
    QTest::addColumn<double>("scale");
    QTest::newRow("kind 1 at its scale") << QStringLiteral("G09") << QStringLiteral("gift_g09") << 0 << 0.8;
    // G12 is a placed gift. Its row says scale 0.6, but the placement overrides it and the
    // animation is played at 1.0.
    QTest::newRow("kind 5 placed large") << QStringLiteral("G12") << QStringLiteral("gift_g12") << 1 << 1.0;
    // G20 and G05 have a kind that plays no animation, and Z99 has no row. In these cases nothing
    // at all is queued, so the scale in the row is not compared.
    QTest::newRow("kind 3: none") << QStringLiteral("G20") << QString() << 0 << 0.0;
    QTest::newRow("kind 0: none") << QStringLiteral("G05") << QString() << 0 << 0.0;
    QTest::newRow("unknown gift: none") << QStringLiteral("Z99") << QString() << 0 << 0.0;
}

void TstRoomGiftLines::giftAnimationEntry()
{
    QFETCH(QString, giftId);
    QFETCH(QString, name);
    QFETCH(int, placement);
    QFETCH(double, scale);
    m_gifts->playGiftAnimation(giftId);
    if (name.isEmpty()) {
        QVERIFY(m_layer->queuedItems().isEmpty());
        return;
    }
    QCOMPARE(m_layer->queuedItems().size(), 1);
    const FlashEffectItem& item = m_layer->queuedItems().first();
    QCOMPARE(item.name, name);
    // The address has to be the one the gift table gives, and the next check ties it to the image
    // server.
    QCOMPARE(item.url, VGiftListMgr::getInstance()->getGiftAnimationUrlById(giftId));
    QVERIFY2(item.url.startsWith(kImages), qPrintable(item.url));
    QVERIFY2(!item.path.isEmpty(), "the layer made the folder");
    QCOMPARE(item.placement, placement);
    // Compared with a margin because 0.8 held in single precision differs from the double 0.8 by
    // about 1e-8.
    QVERIFY2(qAbs(double(item.scale) - scale) < 1e-6, qPrintable(QString::number(double(item.scale))));
}

// One dialog for the run; each gift of the room reaches it, and the viewer's
// own ticket is thanked on it.
void TstRoomGiftLines::thanksDialogIsKept()
{
    // A gift from another user creates the dialog but leaves it hidden.
    m_gifts->handleGiftBroadcast(giftRecord(1, QStringLiteral("G05")));
    vSupportTicketThanks* first = m_gifts->supportThanks();
    QVERIFY(first);
    QVERIFY(first->isHidden());
    // The ticket needs no row in the gift table to be thanked. What makes the dialog appear is
    // this gift id together with the own user as the sender.
    SendGiftBroadCast ticket = giftRecord(1, QStringLiteral("A184G001"));
    ticket.fromUserId = kOwn;
    m_gifts->handleGiftBroadcast(ticket);
    // The same pointer as before: the second gift reuses the dialog and does not make another.
    QCOMPARE(m_gifts->supportThanks(), first);
    QVERIFY(first->isVisible());
    QCOMPARE(first->avatarLabels().size(), 2);
}

// The gift push as the server sends it, read by the live manager, shown by the part.
void TstRoomGiftLines::pushThroughTheLiveManager_data()
{
    // web is the receiver's name in the web line, chat the whole JSON line and text the HTML line;
    // an empty value means that this output must not appear.
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QString>("web");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("moving");
    // The push carries nicknames percent-encoded. The expected values are the decoded names, so
    // the rows also check that the live manager decodes them.
    const auto encoded = [](const QString& name) { return QString::fromLatin1(QUrl::toPercentEncoding(name)); };
    // The receiver is a list with one entry, and the cloak is a field of that entry and not of the
    // push.
    const auto receiver = [&](const QString& name, bool cloak) {
        return QVariantList { QVariantMap { { QStringLiteral("toUserId"), QStringLiteral("10002") },
                                            { QStringLiteral("toNickName"), encoded(name) },
                                            { QStringLiteral("toFunlevel"), 3 },
                                            { QStringLiteral("isWarriorCloak"), cloak } } };
    };
    const QVariantMap base { { QStringLiteral("type"), 1 },
                             { QStringLiteral("roomId"), kRoom },
                             { QStringLiteral("giftId"), QStringLiteral("G05") },
                             { QStringLiteral("giftNum"), 1 },
                             { QStringLiteral("groupNum"), 1 },
                             { QStringLiteral("fromUserId"), QStringLiteral("20001") },
                             { QStringLiteral("fromNickName"), encoded(QStringLiteral("<b>甲</b>")) },
                             { QStringLiteral("receiverInfos"), receiver(QStringLiteral("乙"), false) } };
    QVariantMap lucky = base;
    lucky.insert(QStringLiteral("luckyGiftId"), QStringLiteral("L01"));
    lucky.insert(QStringLiteral("spGiftType"), 1);
    // The JSON is compared as text, so its keys stand in sorted order. The 1 in lucky_small_1.png
    // is the spGiftType set above.
    QTest::newRow("lucky gift, encoded names")
        << lucky << QStringLiteral("乙")
        << QStringLiteral("{\"bubbleUrl\":\"%1lucky_small_1.png\",\"fromName\":\"<b>甲</b>\",\"giftUrl\":\"%2G05.png\","
                          "\"higher\":false,\"luckyUrl\":\"%2L01.png\",\"toName\":\"乙\",\"type\":3}")
               .arg(kBubbles, kGiftImages)
        << QString() << QStringList();
    // The cloak's name replaces the receiver's nickname before the web line is made.
    QVariantMap cloaked = base;
    cloaked.insert(QStringLiteral("receiverInfos"), receiver(QStringLiteral("乙"), true));
    QTest::newRow("cloaked receiver") << cloaked << QStringLiteral("身披勇士斗篷的用户") << QString() << QString()
                                      << QStringList();
    // With sendAllMic the web line names all hosts on the mic instead of the receiver in the list.
    QVariantMap allMic = base;
    allMic.insert(QStringLiteral("sendAllMic"), true);
    QTest::newRow("to all on the mic") << allMic << QStringLiteral("麦上所有主播") << QString() << QString()
                                       << QStringList();
    // The room differs, so the web line is missing and the template line is all that remains.
    // Markup from the template and from the decoded name is escaped alike.
    QVariantMap other = base;
    other.insert(QStringLiteral("roomId"), QStringLiteral("880002"));
    other.insert(QStringLiteral("bubbleName"), QStringLiteral("default"));
    other.insert(QStringLiteral("msgTemplate"), QStringLiteral("<i>[1]</i>"));
    QTest::newRow("another room: the template line only")
        << other << QString() << QString()
        << QStringLiteral(
               "<font style = 'font-size: 14px; color: #FFFFFF;'>&lt;i&gt;<font color=#FCEE68>&lt;b&gt;甲&lt;/b&gt;"
               "</font>&lt;/i&gt;</font>")
        << QStringList();
    // G13 has no background and 66666 is above the limit of 50000, so type 0 gives the server-wide
    // moving banner.
    QVariantMap serverWide = base;
    serverWide.insert(QStringLiteral("type"), 0);
    serverWide.insert(QStringLiteral("giftId"), QStringLiteral("G13"));
    serverWide.insert(QStringLiteral("totalGiftDiamond"), 66666);
    QTest::newRow("server-wide, 66666 diamonds")
        << serverWide << QString() << QString() << QString()
        << QStringList { QStringLiteral("全服广播："), QStringLiteral("&lt;b&gt;甲&lt;/b&gt;"), QStringLiteral("送给"),
                         QStringLiteral("乙"), QStringLiteral("星际战舰，价值66666钻石") };
}

void TstRoomGiftLines::pushThroughTheLiveManager()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QString, web);
    QFETCH(QString, chat);
    QFETCH(QString, text);
    QFETCH(QStringList, moving);
    QVERIFY(pushGift(fields));
    QCOMPARE(m_host->webLines.size(), web.isEmpty() ? 0 : 1);
    if (!web.isEmpty()) {
        const QJsonObject to = m_host->webLines.first().value(QStringLiteral("toInfo")).toObject();
        QCOMPARE(to.value(QStringLiteral("nickName")).toString(), web);
        // The sender's name is the same in every row, so it is checked here and not given a
        // column.
        QCOMPARE(m_host->webLines.first()
                     .value(QStringLiteral("fromInfo"))
                     .toObject()
                     .value(QStringLiteral("nickName"))
                     .toString(),
                 QStringLiteral("<b>甲</b>"));
    }
    QCOMPARE(m_host->publicLines.size(), chat.isEmpty() ? 0 : 1);
    if (!chat.isEmpty())
        QCOMPARE(QString::fromUtf8(QJsonDocument(m_host->publicLines.first()).toJson(QJsonDocument::Compact)), chat);
    QCOMPARE(m_host->publicTexts.size(), text.isEmpty() ? 0 : 1);
    if (!text.isEmpty())
        QCOMPARE(m_host->publicTexts.first().first, text);
    QCOMPARE(m_move->queueSize(), moving.isEmpty() ? 0 : 1);
    if (!moving.isEmpty())
        QCOMPARE(movingTexts(*m_move), moving);
}

void TstRoomGiftLines::cloakedSenderGoesByTheCloak_data()
{
    QTest::addColumn<QVariantMap>("fields");
    // This record has both a lucky gift and a template, so one push can show the sender's name in
    // more than one kind of line.
    const QVariantMap room { { QStringLiteral("type"), 1 },
                             { QStringLiteral("roomId"), kRoom },
                             { QStringLiteral("giftId"), QStringLiteral("G05") },
                             { QStringLiteral("giftNum"), 1 },
                             { QStringLiteral("groupNum"), 1 },
                             { QStringLiteral("luckyGiftId"), QStringLiteral("L01") },
                             { QStringLiteral("spGiftType"), 1 },
                             { QStringLiteral("bubbleName"), QStringLiteral("default") },
                             { QStringLiteral("msgTemplate"), QStringLiteral("[1]送出[3]") } };
    QTest::newRow("room gift: web, lucky and template lines") << room;
    QVariantMap serverWide = room;
    // The lucky gift has to go, since it would keep the moving banner from being queued.
    serverWide.remove(QStringLiteral("luckyGiftId"));
    serverWide.insert(QStringLiteral("type"), 0);
    serverWide.insert(QStringLiteral("giftId"), QStringLiteral("G13"));
    serverWide.insert(QStringLiteral("totalGiftDiamond"), 66666);
    QTest::newRow("server-wide gift: its moving banner") << serverWide;
}

// The gift push names no cloak of its sender: a sender whose record wears the
// warrior cloak goes by the cloak's name in every line and banner.
void TstRoomGiftLines::cloakedSenderGoesByTheCloak()
{
    QFETCH(QVariantMap, fields);
    // The user must be cached before the push is sent, because the cloak is known from this record
    // alone.
    auto sender = QSharedPointer<vUserInfo>::create(QStringLiteral("20001"));
    sender->setWarriorCloak(true);
    vUserInfoManager::getInstance()->addUserInfo(sender);
    fields.insert(QStringLiteral("fromUserId"), QStringLiteral("20001"));
    fields.insert(QStringLiteral("fromNickName"), QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("小红"))));
    fields.insert(QStringLiteral("receiverInfos"),
                  QVariantList { QVariantMap { { QStringLiteral("toUserId"), QStringLiteral("10002") },
                                               { QStringLiteral("toNickName"), QStringLiteral("abc") } } });
    QVERIFY(pushGift(fields));
    // Gathers what the viewer could read, whichever output it went to, so that the checks below
    // hold for both rows without knowing which lines each of them writes.
    QStringList shown = movingTexts(*m_move);
    for (const QList<QJsonObject>* lines : { &m_host->webLines, &m_host->publicLines })
        for (const QJsonObject& line : *lines)
            shown << QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
    for (const QPair<QString, QString>& line : m_host->publicTexts)
        shown << line.first;
    const QString all = shown.join(QLatin1Char('\n'));
    // The cloak's name must be present as well as the nickname absent; the second check alone
    // would also pass if nothing had been shown.
    QVERIFY2(all.contains(QStringLiteral("身披勇士斗篷的用户")), qPrintable(all));
    QVERIFY2(!all.contains(QStringLiteral("小红")), qPrintable(all));
    // The server-wide row writes no web line, so this loop has nothing to check there.
    for (const QJsonObject& line : m_host->webLines)
        QVERIFY(line.value(QStringLiteral("fromInfo")).toObject().value(QStringLiteral("cloak")).toBool());
}

// A gift-box gift of the room: stale data is reloaded and the box's contents
// are played when it arrives.
void TstRoomGiftLines::giftBoxContentsArePlayed()
{
    QVERIFY(startGiftBoxServer());
    QSignalSpy refreshed(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    CvLogCapture log;
    m_gifts->handleGiftBroadcast(giftRecord(1, QStringLiteral("A125G07")));
    // The boxes are still stale, so the gift waits in the list for the reload and nothing is
    // played yet.
    QCOMPARE(m_gifts->giftBoxes(), QList<QString> { QStringLiteral("A125G07") });
    QVERIFY(queuedFlashes(log.takeLines()).isEmpty());
    // The part handles the reload during this wait. The reply comes from the gift-box server, and
    // ten seconds is the upper limit and not a fixed delay.
    QVERIFY(refreshed.wait(10000));
    // Of its G01 and G09 only G09 has an animation.
    QCOMPARE(queuedFlashes(log.takeLines()), QStringList { QStringLiteral("gift_g09") });
    // A played box leaves the list; otherwise the next refresh would play it again.
    QVERIFY(m_gifts->giftBoxes().isEmpty());
    const QVector<GiftBoxInfo>& boxes = vGiftManager::getInstance()->getGiftBoxInfos();
    QCOMPARE(boxes.size(), 3);
    QCOMPARE(boxes.first().giftId, QStringLiteral("A125G07"));
    QCOMPARE(boxes.first().price, 1000);
    QCOMPARE(boxes.first().giftBoxGiftInfos.size(), 2);

    // Fresh data: played at once.
    m_gifts->handleGiftBroadcast(giftRecord(1, QStringLiteral("A125G07")));
    // takeLines() also removes what it returns, so this single entry belongs to the second gift.
    // It is there without a wait because fresh data needs no request.
    QCOMPARE(queuedFlashes(log.takeLines()), QStringList { QStringLiteral("gift_g09") });
    QVERIFY(m_gifts->giftBoxes().isEmpty());
}

// The reload a gift box of the last room asked for completes in the next room.
void TstRoomGiftLines::staleGiftBoxRefreshOfTheLastRoomIsDropped()
{
    QVERIFY(startGiftBoxServer());
    QSignalSpy refreshed(vGiftManager::getInstance(), &vGiftManager::sigGiftBoxInfoUpdate);
    m_gifts->handleGiftBroadcast(giftRecord(1, QStringLiteral("A125G07")));
    // The box has to be waiting before the room changes, or there would be nothing to drop.
    QCOMPARE(m_gifts->giftBoxes().size(), 1);
    // Stands for entering another room. It happens before the event loop runs again, so the reply
    // to the first room's request arrives under the new generation.
    ++m_host->generation;
    CvLogCapture log;
    QVERIFY(refreshed.wait(10000));
    // The lines are kept in a variable because they are searched twice and takeLines() hands them
    // out once.
    const QStringList lines = log.takeLines();
    QVERIFY(queuedFlashes(lines).isEmpty());
    // The box of the last room is removed as well as not played, so a later refresh cannot bring
    // it back.
    QVERIFY(m_gifts->giftBoxes().isEmpty());
    QVERIFY2(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("VRoomGifts::matchGiftManagerEntries")),
             qPrintable(lines.join(QLatin1Char('\n'))));
}

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the definition.
CV_TEST_MAIN(TstRoomGiftLines)
#include "tst_roomgiftlines.moc"
