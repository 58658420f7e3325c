// The head-stamp store: its push, user records and live lists, the picture
// addresses and downloads, and the road from a sent stamp to the room.
#include "BuilderCheck.h"
#include "CvTestMain.h"
#include "HeadStampCmd.h"
#include "PromiseOutcome.h"
#include "stHeadStampBroadcast.h"
#include "VDevAccounts.h"
#include "VDevServer.h"
#include "VDevStampSummonCommands.h"
#include "VGlobalConfig.h"
#include "VHeadStampDataMgr.h"
#include "VInstanceOwner.h"
#include "VLogoFrame.h"
#include "VProtoBufMessage.h"
#include "VProtoKeyMgr.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "VWsComm.h"

#include <QDateTime>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// An upper limit, not a pause: the QTRY checks go on as soon as their condition holds.
constexpr int kWaitMs = 10000;
const QString kSender = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");

// Builds the message by its type name and fills it field by field. A null headStampId leaves that
// field unset, while an empty one sets it to an empty text.
VProtoMsgPtr stampPush(int type, const QString& userId, const QString& headStampId)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(QStringLiteral("HeadStampResult.HeadStampBroadcast"));
    msg->setString(QStringLiteral("senderId"), kSender);
    msg->setString(QStringLiteral("senderName"), QStringLiteral("演示观众"));
    msg->setString(QStringLiteral("beStampUserId"), userId);
    msg->setString(QStringLiteral("beStampUserName"), QStringLiteral("演示主播"));
    msg->setString(QStringLiteral("stampId"), QStringLiteral("fs1"));
    msg->setString(QStringLiteral("stampName"), QStringLiteral("新春快乐"));
    msg->setInt32(QStringLiteral("stampType"), type);
    msg->setInt32(QStringLiteral("validTime"), 60);
    if (!headStampId.isNull())
        msg->setString(QStringLiteral("headStampId"), headStampId);
    msg->setString(QStringLiteral("headStampName"), QStringLiteral("新春"));
    return msg;
}

// A record that carries at most the stamp field. A null id leaves it out, which readHeadStamp()
// treats as having no stamp.
VProtoMsgPtr record(const char* type, const QString& headStampId)
{
    VProtoMsgPtr msg = VProtoBufMessage::createByTypeName(QLatin1String(type));
    if (!headStampId.isNull())
        msg->setString(QStringLiteral("headStampId"), headStampId);
    return msg;
}
} // namespace

class TstHeadStamps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emptyAddressResolvesAtOnce();
    void userWithoutStampResolvesEmpty();
    void stampAddress_data();
    void stampAddress();
    void broadcastTable_data();
    void broadcastTable();
    void sameBroadcastTwice();
    void userRecords();
    void liveList_data();
    void liveList();
    void oneDownloadPerPeriod();
    void pictureThatIsNoPicture();
    void avatarFrameShowsTheStamp();
    void sentStampReachesTheRoomAndEnds_data();
    void sentStampReachesTheRoomAndEnds();

private:
    QStringList stampsOf(const QStringList& users) const;

    std::unique_ptr<VDevServer> m_server;
};

// The server has to exist before the configuration is filled, since the image address is built
// from its base. The room starts empty, so a test that expects a published stamp must set one.
void TstHeadStamps::init()
{
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("userId"), kSender);
    config->setConfig(QStringLiteral("roomId"), QString());
}

void TstHeadStamps::cleanup()
{
    m_server.reset();
    // The valid time is a static setting that would outlive the test which shortens it, so it is
    // put back after every test.
    VDevStampSummonCommands::setHeadStampValidSeconds(VDevStampSummonCommands::kHeadStampValidSeconds);
    VInstanceOwner::resetAll();
}

// Answers in the order of the given users, so the result can be compared with a plain list.
QStringList TstHeadStamps::stampsOf(const QStringList& users) const
{
    QStringList stamps;
    for (const QString& user : users)
        stamps.append(VHeadStampDataMgr::getInstance()->getUserStampId(user));
    return stamps;
}

void TstHeadStamps::emptyAddressResolvesAtOnce()
{
    const auto promise = VHeadStampDataMgr::getInstance()->loadStampImage(QString());
    QVERIFY(promise.isFulfilled());
    // A value that the store would not give, so the comparison below shows that the handler ran
    // and received an empty path.
    QString path = QStringLiteral("unset");
    // Handlers run later from the event loop even when the promise is already fulfilled. wait()
    // lets this one finish while the captured variable still exists.
    promise.then([&path](const QString& value) { path = value; }).wait();
    QCOMPARE(path, QString());
}

void TstHeadStamps::userWithoutStampResolvesEmpty()
{
    const auto promise = VHeadStampDataMgr::getInstance()->loadUserStamp(QStringLiteral("10002"), QString(), true);
    QVERIFY(promise.isFulfilled());
    QString path = QStringLiteral("unset");
    promise.then([&path](const QString& value) { path = value; }).wait();
    QCOMPARE(path, QString());
    // For a user without a stamp the flag decides the answer: false gives the default picture,
    // true gives an empty path.
    QCOMPARE(VHeadStampDataMgr::getInstance()->getUserStampPath(QString(), false), QStringLiteral(":/default.jpg"));
    QCOMPARE(VHeadStampDataMgr::getInstance()->getUserStampPath(QString(), true), QString());
}

// The base gets a slash when it lacks one, and the id is percent-encoded as one piece: a slash
// becomes %2F, a question mark %3F and a hash %23, while dots stay. An empty id gives an empty
// address and not the bare folder.
void TstHeadStamps::stampAddress_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("stampId");
    QTest::addColumn<QString>("url");
    const QString folder = QStringLiteral("app/images/activity/headStamp/");
    QTest::newRow("base with slash") << "http://img.example/res/"
                                     << "12"
                                     << "http://img.example/res/" + folder + "12.png";
    QTest::newRow("base without slash") << "http://img.example/res"
                                        << "12"
                                        << "http://img.example/res/" + folder + "12.png";
    QTest::newRow("no stamp") << "http://img.example/res/"
                              << ""
                              << "";
    QTest::newRow("id with a path") << "http://img.example/res/"
                                    << "../x?y"
                                    << "http://img.example/res/" + folder + "..%2Fx%3Fy.png";
    QTest::newRow("id with a fragment") << "http://img.example/res/"
                                        << "a/b#c"
                                        << "http://img.example/res/" + folder + "a%2Fb%23c.png";
    // With an empty base the added slash is all that stands before the folder, so the address has
    // no host.
    QTest::newRow("no image server") << ""
                                     << "12"
                                     << "/" + folder + "12.png";
}

void TstHeadStamps::stampAddress()
{
    QFETCH(QString, base);
    QFETCH(QString, stampId);
    QFETCH(QString, url);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), base);
    QCOMPARE(VHeadStampDataMgr::getStampImageUrl(stampId), url);
    // The request keeps the id one segment of the stamp folder.
    if (!url.isEmpty()) {
        const QUrl parsed(url);
        // An unescaped question mark or hash in the id would cut the path short and turn up here
        // or in the fragment.
        QCOMPARE(parsed.query(), QString());
        QCOMPARE(parsed.fragment(), QString());
        const QString folder = QUrl(base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/')).path()
            + QStringLiteral("app/images/activity/headStamp");
        // Compared in encoded form, where %2F is still text and not a separator. Dropping the last
        // segment must therefore leave exactly the stamp folder, even for an id such as ../x?y.
        QCOMPARE(parsed.path(QUrl::FullyEncoded).section(QLatin1Char('/'), 0, -2), folder);
    }
}

// Each row gives the stamp before, the push, and the stamp after, then how often the change signal
// and the room signal are expected. Types 2, 3 and 4 end a stamp whatever id they carry; an
// unknown type touches nothing.
void TstHeadStamps::broadcastTable_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("headStampId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("published");
    QTest::newRow("1 puts on") << "" << 1 << "12" << kRoom << "12" << 1 << 1;
    // Without a room the user's stamp is still recorded and announced as changed, but it is not
    // published to the room.
    QTest::newRow("1 outside a room") << "" << 1 << "12"
                                      << ""
                                      << "12" << 1 << 0;
    QTest::newRow("1 empty clears") << "7" << 1 << "" << kRoom << "" << 1 << 1;
    QTest::newRow("2 ends") << "12" << 2 << "" << kRoom << "" << 1 << 1;
    QTest::newRow("3 ends with a picture") << "12" << 3 << "12" << kRoom << "" << 1 << 1;
    QTest::newRow("4 none") << "12" << 4 << "12" << kRoom << "" << 1 << 1;
    // There was nothing to take off, so no change is signalled, yet the push is still published.
    QTest::newRow("4 none without a stamp") << "" << 4 << "" << kRoom << "" << 0 << 1;
    QTest::newRow("5 unknown") << "12" << 5 << "13" << kRoom << "12" << 0 << 0;
}

void TstHeadStamps::broadcastTable()
{
    QFETCH(QString, before);
    QFETCH(int, type);
    QFETCH(QString, headStampId);
    QFETCH(QString, roomId);
    QFETCH(QString, after);
    QFETCH(int, changes);
    QFETCH(int, published);
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    // Set before the spies exist, so this preparation is not counted as a change.
    stamps->setUserStamp(before, kAnchor);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    QSignalSpy changed(stamps, &VHeadStampDataMgr::sigChangeHeadStamp);
    QSignalSpy hub(vSignalsMgr::getInstance(), &vSignalsMgr::sigHeadStampPublic);
    // Called directly, without the push channel, so the record and both counts can be checked
    // right after it.
    stamps->onHeadStampBroadcast(stampPush(type, kAnchor, headStampId));
    QCOMPARE(stamps->getUserStampId(kAnchor), after);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(hub.count(), published);
    // Rows with no publication have no first entry to look at.
    if (published) {
        const auto shown = hub.first().at(0).value<stHeadStampBroadcast>();
        QCOMPARE(shown.senderId, kSender);
        QCOMPARE(shown.senderName, QStringLiteral("演示观众"));
        QCOMPARE(shown.beStampUserId, kAnchor);
        QCOMPARE(shown.beStampUserName, QStringLiteral("演示主播"));
        QCOMPARE(shown.stampId, QStringLiteral("fs1"));
        QCOMPARE(shown.stampName, QStringLiteral("新春快乐"));
        QCOMPARE(shown.stampType, type);
        QCOMPARE(shown.validTime, 60);
        // Passed on as it was sent, even where the type ends the stamp: for type 3 the user's
        // record is empty while the published id is still 12.
        QCOMPARE(shown.headStampId, headStampId);
        QCOMPARE(shown.headStampName, QStringLiteral("新春"));
    }
    // Without a stamped user nothing happens at all.
    stamps->onHeadStampBroadcast(stampPush(1, QString(), QStringLiteral("9")));
    QCOMPARE(hub.count(), published);
}

void TstHeadStamps::sameBroadcastTwice()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    QSignalSpy changed(stamps, &VHeadStampDataMgr::sigChangeHeadStamp);
    QSignalSpy hub(vSignalsMgr::getInstance(), &vSignalsMgr::sigHeadStampPublic);
    stamps->onHeadStampBroadcast(stampPush(1, kAnchor, QStringLiteral("12")));
    stamps->onHeadStampBroadcast(stampPush(1, kAnchor, QStringLiteral("12")));
    // The second push finds the same id already recorded, so it signals no change, while the room
    // still hears of both pushes.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(hub.count(), 2);
    stamps->clearStamps();
    QCOMPARE(stamps->getUserStampId(kAnchor), QString());
    // Clearing empties the records silently: the count stays at the 1 from the first push.
    QCOMPARE(changed.count(), 1);
}

// A record without the field clears the user's stamp.
void TstHeadStamps::userRecords()
{
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    stamps->readHeadStamp(kAnchor, record("RoomCmd.OnlineMember", QStringLiteral("12")));
    QCOMPARE(stamps->getUserStampId(kAnchor), QStringLiteral("12"));
    stamps->readHeadStamp(QString(), record("RoomCmd.OnlineMember", QStringLiteral("13")));
    stamps->readHeadStamp(kAnchor, VProtoMsgPtr());
    // Neither an empty user id nor a null message may disturb what is recorded.
    QCOMPARE(stamps->getUserStampId(kAnchor), QStringLiteral("12"));
    stamps->readHeadStamp(kAnchor, record("RoomCmd.OnlineMember", QString()));
    QCOMPARE(stamps->getUserStampId(kAnchor), QString());
}

// Users and stamps are paired by position. Where a user has no stamp at the same position, the old
// one stays, which is different from an empty stamp, which clears.
void TstHeadStamps::liveList_data()
{
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("fewer stamps") << QStringList { "u1", "u2", "u3" } << QStringList { "1", "2" }
                                  << QStringList { "1", "2", "old3" };
    // The empty user takes position 0 together with stamp 1, so u2 still gets 2. Skipping the
    // empty one before pairing would give u2 the wrong stamp.
    QTest::newRow("an empty id counts") << QStringList { "", "u2" } << QStringList { "1", "2" }
                                        << QStringList { "old1", "2", "old3" };
    QTest::newRow("an empty stamp clears")
        << QStringList { "u1", "u2" } << QStringList { "", "5" } << QStringList { "", "5", "old3" };
    QTest::newRow("no stamps listed") << QStringList { "u1", "u2" } << QStringList {}
                                      << QStringList { "old1", "old2", "old3" };
    QTest::newRow("no users") << QStringList {} << QStringList { "1" } << QStringList { "old1", "old2", "old3" };
}

// Gives u1, u2 and u3 the stamps old1, old2 and old3 first, so that a user left alone can be told
// from one that was cleared.
void TstHeadStamps::liveList()
{
    QFETCH(QStringList, users);
    QFETCH(QStringList, listed);
    QFETCH(QStringList, after);
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    const QStringList all { "u1", "u2", "u3" };
    for (const QString& user : all)
        stamps->setUserStamp(QStringLiteral("old") + user.mid(1), user);
    VProtoMsgPtr reply = VProtoBufMessage::createByTypeName(QStringLiteral("LiveRoomCmd.getLiveRoomLiveListReply"));
    reply->addString(QStringLiteral("liveList"), users);
    // For an empty list the field is left out altogether, as in a reply that carries no stamps.
    if (!listed.isEmpty())
        reply->addString(QStringLiteral("liveHeadStampList"), listed);
    stamps->readHeadStampList(users, reply);
    QCOMPARE(stampsOf(all), after);
}

// A stamp picture not yet on disk is asked once per period, however often it is drawn.
void TstHeadStamps::oneDownloadPerPeriod()
{
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    // An id with a slash and a question mark, so the picture's way to the disk and back is tested
    // with characters that mean something in a path or an address.
    stamps->setUserStamp(QStringLiteral("a/b?c"), kAnchor);
    m_server->clearRequests();
    // The path with the escapes undone: the address carries %2F and %3F, and the requests are
    // looked up here with the characters themselves.
    const QString stampPath = QStringLiteral("/res/app/images/activity/headStamp/a/b?c.png");
    // A function and not a number, because the QTRY check evaluates it again on each round.
    const auto downloads = [this, stampPath] { return m_server->httpRequests(stampPath).size(); };
    QCOMPARE(stamps->getUserStampPath(kAnchor, true), QString());
    // Asked a second time before the event loop has run, so the first request is still open and
    // must not be doubled.
    QCOMPARE(stamps->getUserStampPath(kAnchor, true), QString());
    QTRY_COMPARE_WITH_TIMEOUT(downloads(), 1, kWaitMs);
    // Once the picture is there it is the answer, with no more downloads.
    QTRY_VERIFY_WITH_TIMEOUT(!stamps->getUserStampPath(kAnchor, true).isEmpty(), kWaitMs);
    QCOMPARE(downloads(), 1);
    QVERIFY(VHeadStampDataMgr::isValidImage(stamps->getUserStampPath(kAnchor, false)));

    // A picture that never comes is asked again only after the period.
    stamps->setUserStamp(QStringLiteral("notimage"), kAnchor);
    const auto failed = [this] {
        return m_server->httpRequests(QStringLiteral("/res/app/images/activity/headStamp/notimage.png")).size();
    };
    // Longer than the test waits, so the request after the first one falls within the period and
    // asks for nothing.
    stamps->setDownloadPeriodMs(60000);
    QCOMPARE(stamps->getUserStampPath(kAnchor, false), QStringLiteral(":/default.jpg"));
    QTRY_COMPARE_WITH_TIMEOUT(failed(), 1, kWaitMs);
    stamps->getUserStampPath(kAnchor, true);
    // With the period over, a later drawing asks again (once the first
    // download has settled).
    stamps->setDownloadPeriodMs(0);
    // Each round draws again and then looks at the count. It accepts 2 or more, because with a
    // period of 0 several rounds may each start a download.
    QTRY_VERIFY_WITH_TIMEOUT((stamps->getUserStampPath(kAnchor, true), failed() >= 2), kWaitMs);
}

// A stamp picture that does not decode: the download fails, its path holds
// no picture, and the stamp comes out empty, never a file that does not read.
void TstHeadStamps::pictureThatIsNoPicture()
{
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    stamps->setUserStamp(QStringLiteral("notimage"), kAnchor);
    const auto broken = trackPromise(stamps->loadUserStamp(kAnchor, QString(), true));
    QTRY_VERIFY_WITH_TIMEOUT(broken->settled, kWaitMs);
    // A failed picture does not reject the promise: it is fulfilled with an empty path, so a
    // caller has to look at the path and not just wait for a rejection.
    QVERIFY(!broken->rejected);
    QVERIFY(broken->value.isEmpty());
    stamps->setUserStamp(QStringLiteral("12"), kAnchor);
    const auto good = trackPromise(stamps->loadUserStamp(kAnchor, QString(), true));
    QTRY_VERIFY_WITH_TIMEOUT(good->settled, kWaitMs);
    QVERIFY(VHeadStampDataMgr::isValidImage(good->value));
    const auto byUrl = trackPromise(stamps->loadStampImage(stamps->getUserStampUrl(kAnchor)));
    QTRY_VERIFY_WITH_TIMEOUT(byUrl->settled, kWaitMs);
    // Loading by user and loading by address end at the same local file.
    QCOMPARE(byUrl->value, good->value);
}

// The avatar frame shows the stamp picture of the address it is given,
// fetched by the store; an address whose picture does not read shows none.
void TstHeadStamps::avatarFrameShowsTheStamp()
{
    VHeadStampDataMgr::getInstance();
    VLogoFrame frame;
    auto* stamp = frame.findChild<QLabel*>(QStringLiteral("label_headStamp"));
    QVERIFY(stamp);
    frame.setUserLogo(kAnchor, QString(), VHeadStampDataMgr::getStampImageUrl(QStringLiteral("12")));
    // The picture is fetched in the background, so the label is polled. Returned by value, a label
    // without a picture gives a null pixmap that can be asked directly.
    QTRY_VERIFY_WITH_TIMEOUT(!stamp->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res/app/images/activity/headStamp/12.png")).size(), 1);
    // The label still holds the picture of stamp 12, so a null pixmap afterwards means that the
    // old one was taken away and not left standing.
    frame.setUserLogo(kAnchor, QString(), VHeadStampDataMgr::getStampImageUrl(QStringLiteral("notimage")));
    QTRY_VERIFY_WITH_TIMEOUT(stamp->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
}

void TstHeadStamps::sentStampReachesTheRoomAndEnds_data()
{
    QTest::addColumn<bool>("inRoom");
    QTest::newRow("in the room") << true;
    QTest::newRow("outside rooms") << false;
}

// A stamp sent in the room reaches the room through the push channel (or,
// outside rooms, the users' sessions, kept but not shown), and its end
// follows after its valid time.
void TstHeadStamps::sentStampReachesTheRoomAndEnds()
{
    QFETCH(bool, inRoom);
    // One second, so that the end of the stamp arrives well within the waiting limit.
    VDevStampSummonCommands::setHeadStampValidSeconds(1);
    QVERIFY(VProtoKeyMgr::getInstance()->loadProtoKeyFromFile(qEnvironmentVariable("CV_SOURCE_DIR")
                                                              + QStringLiteral("/config/ProtoKey.json")));
    const VDevAccounts::Session* sender = m_server->accounts().openSession(kSender);
    QVERIFY(sender);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("sessionId"), sender->id);
    if (inRoom) {
        config->setConfig(QStringLiteral("roomId"), kRoom);
        // The room is set on both sides: the configuration tells the client where it is, and the
        // account tells the server whom to reach.
        m_server->accounts().setUserRoom(kSender, kRoom);
    }
    VHeadStampDataMgr* stamps = VHeadStampDataMgr::getInstance();
    QSignalSpy hub(vSignalsMgr::getInstance(), &vSignalsMgr::sigHeadStampPublic);
    // Has to listen before the address is set, since that starts the connection whose binding is
    // awaited.
    QSignalSpy bound(m_server.get(), &VDevServer::sigPushBound);
    VWsComm::getInstance()->setServerUrl(m_server->wsBase() + QStringLiteral("/push"));
    // The stamp comes back through the push channel, so sending has to wait until the server has
    // bound it.
    QTRY_VERIFY_WITH_TIMEOUT(!bound.isEmpty(), kWaitMs);
    QSignalSpy changed(stamps, &VHeadStampDataMgr::sigChangeHeadStamp);
    const auto sent = trackPromise(HeadStampCmd_sendHeadStamp(QStringLiteral("fs1"), kAnchor));
    QTRY_VERIFY_WITH_TIMEOUT(sent->settled, kWaitMs);
    QCOMPARE(sent->value.code, 1);
    // The reply and the push travel separately, so a settled reply does not mean that the stamp is
    // already recorded.
    QTRY_COMPARE_WITH_TIMEOUT(stamps->getUserStampId(kAnchor), QStringLiteral("fs1"), kWaitMs);
    if (!inRoom) {
        // Two changes, the stamp put on and taken off again. Outside a room this is the visible
        // trace of both pushes, as the room signal stays at 0.
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 2, kWaitMs);
        QCOMPARE(stamps->getUserStampId(kAnchor), QString());
        QCOMPARE(hub.count(), 0);
        return;
    }
    QCOMPARE(hub.count(), 1);
    const auto on = hub.first().at(0).value<stHeadStampBroadcast>();
    QCOMPARE(on.stampType, 1);
    QCOMPARE(on.senderId, kSender);
    QCOMPARE(on.beStampUserId, kAnchor);
    QCOMPARE(on.stampName, QStringLiteral("新春快乐"));
    QTRY_COMPARE_WITH_TIMEOUT(hub.count(), 2, kWaitMs);
    // Type 2 is the end that the server sends by itself once the second is over, and it leaves the
    // user without a stamp.
    QCOMPARE(hub.last().at(0).value<stHeadStampBroadcast>().stampType, 2);
    QCOMPARE(stamps->getUserStampId(kAnchor), QString());
}

// As the test class is defined in this source file, its moc output is included right after the
// main function.
CV_TEST_MAIN(TstHeadStamps)
#include "tst_headstamps.moc"
