/*
 * Builds public and private chat lines from made-up IM messages and compares the JSON field by
 * field, then sends messages through the live manager's signals to a real room window. Most tests
 * run one path: a message from the helpers below and its data object go to VRoomChatLines, which
 * takes names and levels from the user record and addresses checked against the configured
 * servers. Settings, user records and the live manager are singletons, so init() sets the room and
 * both server addresses anew before each test or data row. Records, server clock and settings must
 * be in place before a line is built, because the line is a snapshot of them.
 */
#include "CvLogCapture.h"
#include "PanelTestScope.h"
#include "VChatList.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImErrors.h"
#include "VImMsg.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VPagePictures.h"
#include "VRoomChatLines.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

// The room's public chat lines: what a room message of the IM group turns
// into, and what the room window does with it.
namespace {
// The tests run as this user. A message with this sender id is an own line, one from kPeer is
// somebody else's.
const QString kOwn = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kRoom = QStringLiteral("880001");
// Both bases end in a slash because the expected addresses are plain concatenations. They share
// the host and differ only in port, so a check that ignored the port could not tell the two
// servers apart.
const QString kImages = QStringLiteral("http://127.0.0.1:9/img/");
const QString kResources = QStringLiteral("http://127.0.0.1:8/res/");
// The exact markup expected around a highlighted mention, odd spaces included. The results are
// compared as whole strings, so a change of the markup in the line builder has to be made here
// too.
const QString kRed = QStringLiteral("<font color = #FF0000 >%1</font>");

// The message starts as sent without error; tests of failed messages change the status afterwards.
// The data goes in as raw text, not as an object, so that a row can also send JSON that is no
// object, such as an array.
QSharedPointer<VImMsg> roomMessage(const QString& sender, const QString& data, const QString& text,
                                   const QString& room = kRoom)
{
    QSharedPointer<VImMsg> msg(new VImMsg);
    msg->setConvId(room);
    msg->setConvType(2);
    msg->setSenderId(sender);
    msg->setStatus(VImMsg::StatusSent);
    msg->addCustomItem(data, text, QStringLiteral("type:text"));
    return msg;
}

QString jsonText(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The two arrays are parallel: the id at index i belongs to the name at index i. They may differ
// in length, which the row about pairs of id and name uses.
QJsonObject mentionData(const QStringList& ids, const QStringList& names)
{
    return QJsonObject { { QStringLiteral("extAt"),
                           QJsonObject { { QStringLiteral("atIds"), QJsonArray::fromStringList(ids) },
                                         { QStringLiteral("atNames"), QJsonArray::fromStringList(names) } } } };
}

// A record of the peer as the server described it.
void registerPeer(const QVariantMap& fields)
{
    // The record is filled through a protocol message, as a server description would fill it,
    // instead of by setters. QVERIFY returns only from the function it stands in, so a failed
    // check here ends this helper and marks the test as failed, while the caller runs on.
    QString error;
    const VProtoMsgPtr entry = VDevPushBuilder::build(QStringLiteral("UserBase.UserEntry"), fields, &error);
    QVERIFY2(entry, qPrintable(error));
    QSharedPointer<vUserInfo> record(new vUserInfo(kPeer));
    QVERIFY(record->updateUserInfo(entry));
    // From here on the line builders find this record under kPeer. Fields must be set before this
    // helper is called, and the helper before the line is built.
    vUserInfoManager::getInstance()->addUserInfo(record);
}
} // namespace

// QtTest runs the private slots in the order of declaration, with init() and cleanup() around each
// test function and each of its data rows.
class TstLivePanelRoomIm : public QObject
{
    Q_OBJECT

private slots:

    // Runs once before all tests, since init() and several tests use the installed live manager
    // through getInstance().
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void decorationsFromTheRecordNotTheMessage();
    void unknownSenderShowsItsId();
    void timeStampFollowsTheServerClock();
    // A table slot is tied to its test by name alone: the test's name plus _data. If only one of
    // the two is renamed, the test loses its rows and QFETCH finds no data.
    void mentions_data();
    void mentions();
    void resourceUrls_data();
    void resourceUrls();
    void resourceUrlsFollowTheServers();
    void avatarWithLeadingSlashLoads();
    void lineAddressesFromOtherHostsDropped();
    void fansMedalDigits_data();
    void fansMedalDigits();
    void windowHandling_data();
    void windowHandling();
    void privateLines_data();
    void privateLines();

private:
    // Entered in init() and left in cleanup(), so each data row gets its own enter and leave.
    PanelTestScope m_scope;
};

void TstLivePanelRoomIm::init()
{
    // The scope is entered before any setting is written. If this fails, init() ends here and
    // QtTest does not run the test function, so no test works with half of the settings.
    QVERIFY(m_scope.enter(kOwn));
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The room is set twice, in the settings and in the live manager. windowHandling() sends kRoom
    // for the shown room and another id for a foreign one, and relies on this.
    config->setConfig(QStringLiteral("roomId"), kRoom);
    // Written again each time because resourceUrlsFollowTheServers() and
    // avatarWithLeadingSlashLoads() put other addresses here.
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    config->setConfig(QStringLiteral("KxResServer"), kResources);
    VLiveMgr::getInstance()->currentRoomId = kRoom;
}

void TstLivePanelRoomIm::cleanup()
{
    m_scope.leave();
}

// The line names the sender the IM server stamped; its name, levels, VIP and
// avatar are the ones of the client's record of that user, whatever the
// message claims.
void TstLivePanelRoomIm::decorationsFromTheRecordNotTheMessage()
{
    registerPeer({ { QStringLiteral("nickName"), QStringLiteral("小明") },
                   { QStringLiteral("funLevel"), 12 },
                   { QStringLiteral("nobleId"), 3 },
                   { QStringLiteral("charmLevel"), 5 },
                   { QStringLiteral("achievementLevel"), 4 },
                   { QStringLiteral("vipLv"), 0 },
                   { QStringLiteral("thirdIconurl"), QStringLiteral("head/2.png") } });
    // Each claim differs from the record, so a value that leaked from the message would show:
    // level 99 against 12, nobleId 7 against 3, charmLevel 88 against 5, isVip 1 against vipLv 0.
    // Even the claimed userId is that of the own user while the message is stamped with kPeer.
    const QJsonObject claims { { QStringLiteral("userId"), kOwn },
                               { QStringLiteral("userName"), QStringLiteral("官方管理员") },
                               { QStringLiteral("author"), QStringLiteral("官方管理员") },
                               { QStringLiteral("level"), 99 },
                               { QStringLiteral("nobleId"), 7 },
                               { QStringLiteral("charmLevel"), 88 },
                               { QStringLiteral("achievelevel"), 77 },
                               { QStringLiteral("isVip"), 1 },
                               { QStringLiteral("vipType"), 3 },
                               { QStringLiteral("jobId"), 1 },
                               { QStringLiteral("levelMedalIcon"), QStringLiteral("annual.png") },
                               { QStringLiteral("thirdIconurl"), QStringLiteral("http://127.0.0.1:9/img/fake.png") } };
    const QSharedPointer<VImMsg> msg = roomMessage(kPeer, jsonText(claims), QStringLiteral("大家好"));
    const QJsonObject line = VRoomChatLines::publicLine(*msg, claims, QStringLiteral("大家好"));
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 10);
    QCOMPARE(line.value(QStringLiteral("userId")).toString(), kPeer);
    QCOMPARE(line.value(QStringLiteral("userName")).toString(), QStringLiteral("小明"));
    QCOMPARE(line.value(QStringLiteral("funLevel")).toInt(), 12);
    QCOMPARE(line.value(QStringLiteral("nobleLevel")).toInt(), 3);
    QCOMPARE(line.value(QStringLiteral("charmLevel")).toInt(), 5);
    QCOMPARE(line.value(QStringLiteral("achieveLevel")).toInt(), 4);
    QCOMPARE(line.value(QStringLiteral("isVip")).toBool(), false);
    // The record holds a relative path; the line carries it joined to the image server's base.
    QCOMPARE(line.value(QStringLiteral("logoUrl")).toString(), kImages + QStringLiteral("head/2.png"));
    // Only the claimed value is ruled out. A missing key would read as 0 and pass as well.
    QVERIFY(line.value(QStringLiteral("jobId")).toInt() != 1);
    // isNull() is false for a key that is missing, which reads as undefined. The key therefore has
    // to be in the line with a JSON null.
    QVERIFY(line.value(QStringLiteral("annualIcoBG")).isNull());
    QCOMPARE(line.value(QStringLiteral("isError")).toBool(), false);
    QCOMPARE(line.value(QStringLiteral("text")).toString(), QStringLiteral("大家好"));
    QCOMPARE(line.value(QStringLiteral("cloak")).toBool(), false);
}

void TstLivePanelRoomIm::unknownSenderShowsItsId()
{
    const QJsonObject claims { { QStringLiteral("userName"), QStringLiteral("官方管理员") },
                               { QStringLiteral("level"), 99 } };
    // No test registers this id; registerPeer() only writes a record for kPeer. Without a record
    // the id stands in for the name, and the claimed name and level are still not used.
    const QSharedPointer<VImMsg> msg = roomMessage(QStringLiteral("10003"), jsonText(claims), QStringLiteral("x"));
    // The failed status is what turns isError on; the same field is false for the sent message in
    // the test above.
    msg->setStatus(VImMsg::StatusFailed);
    const QJsonObject line = VRoomChatLines::publicLine(*msg, claims, QStringLiteral("x"));
    QCOMPARE(line.value(QStringLiteral("userName")).toString(), QStringLiteral("10003"));
    QVERIFY(line.value(QStringLiteral("funLevel")).toInt() != 99);
    QCOMPARE(line.value(QStringLiteral("logoUrl")).toString(), QString());
    QCOMPARE(line.value(QStringLiteral("isError")).toBool(), true);
}

// Each line shows the server's time of day, also when the clock jumps.
void TstLivePanelRoomIm::timeStampFollowsTheServerClock()
{
    const QJsonObject data { { QStringLiteral("userId"), kPeer } };
    const QSharedPointer<VImMsg> msg = roomMessage(kPeer, jsonText(data), QStringLiteral("x"));
    VLiveMgr* live = VLiveMgr::getInstance();
    // The shifts count from the local clock, not from the previous step: the server clock goes one
    // hour ahead and then to two hours behind, a jump of three hours backwards. A stamp taken from
    // the local clock would fail for both shifted values.
    for (const qint64 shift : { qint64(0), qint64(3600000), qint64(-7200000) }) {
        // The clock is set in milliseconds, while getServerTime() is read below as seconds.
        live->updateServerClock(QDateTime::currentMSecsSinceEpoch() + shift);
        const qint64 before = live->getServerTime();
        const QString stamp = VRoomChatLines::publicLine(*msg, data, QStringLiteral("x")).value("timeStamp").toString();
        const qint64 after = live->getServerTime();
        QStringList expected;
        // The second may change while the line is built, so each second from before to after is
        // accepted. With before 100 and after 101, two stamps are valid; normally the list has one
        // entry.
        for (qint64 second = before; second <= after; ++second)
            expected << QDateTime::fromSecsSinceEpoch(second).toString(QStringLiteral("HH:mm:ss"));
        QVERIFY2(expected.contains(stamp), qPrintable(stamp + " / " + expected.join(',')));
    }
}

void TstLivePanelRoomIm::mentions_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("isAt");
    const QString me = QStringLiteral("@我");
    // Somebody else's line highlights only the name paired with the own id. Here that is the first
    // name, so the second stays plain text, and isAt is true.
    QTest::newRow("the own name of a mentioned user")
        << kPeer << "hi @我 and @x" << QStringList { kOwn, "10005" } << QStringList { me, "@x" }
        << "hi " + kRed.arg(me) + " and @x" << true;
    QTest::newRow("a line that mentions others")
        << kPeer << "hi @x" << QStringList { "10005" } << QStringList { "@x" } << "hi @x" << false;
    // In an own line all mentioned names are red, but isAt stays false because nobody mentioned
    // the reader.
    QTest::newRow("the sender sees every name")
        << kOwn << "@a @b" << QStringList { "10005", "10006" } << QStringList { "@a", "@b" }
        << kRed.arg("@a") + " " + kRed.arg("@b") << false;
    // The text is escaped, yet the font tag put around the name must remain real markup. Escaping
    // after the highlighting would destroy the tag, and no escaping would let the sender's tag
    // through.
    QTest::newRow("text around a name is escaped")
        << kPeer << "<b>@我</b>" << QStringList { kOwn } << QStringList { me }
        << "&lt;b&gt;" + kRed.arg(me) + "&lt;/b&gt;" << true;
    // A name holding markup has to be found in the text and still come out escaped inside the red
    // tag.
    QTest::newRow("a name with markup") << kPeer << "@<i>x hi" << QStringList { kOwn } << QStringList { "@<i>x" }
                                        << kRed.arg("@&lt;i&gt;x") + " hi" << true;
    // The second name also occurs within the inserted tag itself. Replacing names one after the
    // other in the finished markup would break the first tag, so only the word in the message text
    // may be wrapped.
    QTest::newRow("a name that is part of the markup")
        << kOwn << "@a font color" << QStringList { "10005", "10006" } << QStringList { "@a", "font" }
        << kRed.arg("@a") + " " + kRed.arg("font") + " color" << false;
    // Three ids stand against two names. The own id is the third and has no name, so it counts as
    // no mention: nothing is red and isAt is false.
    QTest::newRow("only pairs of id and name") << kPeer << "@我 @y" << QStringList { "10005", "10006", kOwn }
                                               << QStringList { me, "@y" } << me + " @y" << false;
    QTest::newRow("no mentions, escaped all the same")
        << kPeer << "a<script>" << QStringList {} << QStringList {} << "a&lt;script&gt;" << false;
}

void TstLivePanelRoomIm::mentions()
{
    QFETCH(QString, sender);
    QFETCH(QString, text);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, names);
    QFETCH(QString, shown);
    QFETCH(bool, isAt);
    // An empty id list gives data without the extAt key at all, not an extAt with empty arrays.
    const QJsonObject data = ids.isEmpty() ? QJsonObject() : mentionData(ids, names);
    const QSharedPointer<VImMsg> msg = roomMessage(sender, jsonText(data), text);
    const QJsonObject line = VRoomChatLines::publicLine(*msg, data, text);
    QCOMPARE(line.value(QStringLiteral("text")).toString(), shown);
    QCOMPARE(line.value(QStringLiteral("isAt")).toBool(), isAt);
}

void TstLivePanelRoomIm::resourceUrls_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("relative to the image server") << "ImageResServer"
                                                  << "a/b.png" << kImages + "a/b.png";
    // The base is joined without merging slashes, so the expected address has two slashes in a row
    // after the folder. Resolving it by the usual URL rules would drop the folder instead.
    QTest::newRow("leading slash keeps the server's folder")
        << "ImageResServer"
        << "/app/logo/user/randomMale/M188" << kImages + "/app/logo/user/randomMale/M188";
    // An absolute address need not lie in the configured folder; the same scheme, host and port
    // are enough here.
    QTest::newRow("absolute on the image server") << "ImageResServer"
                                                  << "http://127.0.0.1:9/x/c.png"
                                                  << "http://127.0.0.1:9/x/c.png";
    QTest::newRow("upper-case scheme") << "ImageResServer"
                                       << "HTTP://127.0.0.1:9/img/d.png" << kImages + "d.png";
    QTest::newRow("relative to the resource server") << "KxResServer"
                                                     << "rn/e.png" << kResources + "rn/e.png";
    // The key chooses the base for relative paths only. An absolute address is accepted if it
    // belongs to either of the two servers.
    QTest::newRow("the resource server from an image path") << "ImageResServer"
                                                            << "http://127.0.0.1:8/res/f.png" << kResources + "f.png";
    QTest::newRow("another host") << "ImageResServer"
                                  << "http://evil.example/x.png"
                                  << "";
    QTest::newRow("another port") << "ImageResServer"
                                  << "http://127.0.0.1:7/img/x.png"
                                  << "";
    // Begins like a path with a leading slash, but two slashes name a host. It has to be told
    // apart from the single-slash row above, which is kept.
    QTest::newRow("scheme-relative host") << "ImageResServer"
                                          << "//evil.example/x.png"
                                          << "";
    // Joined straight to a bare host, the text before the at sign would become user info and the
    // rest the host. Behind the base's folder it is only a part of the path.
    QTest::newRow("user info trick stays on the server") << "ImageResServer"
                                                         << "@evil.example/x.png" << kImages + "@evil.example/x.png";
    QTest::newRow("script") << "ImageResServer"
                            << "javascript:alert(1)"
                            << "";
    QTest::newRow("local file") << "ImageResServer"
                                << "file:///etc/passwd"
                                << "";
    QTest::newRow("inline data") << "KxResServer"
                                 << "data:image/png;base64,AAAA"
                                 << "";
    // The path is two blanks, not an empty string, so blanks must count as no address instead of
    // giving the bare base.
    QTest::newRow("empty") << "ImageResServer"
                           << "  "
                           << "";
}

void TstLivePanelRoomIm::resourceUrls()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, url);
    // The temporary byte array lives until the end of the full expression, so the pointer is valid
    // for the whole call.
    QCOMPARE(VPagePictures::resourceUrl(base.toLatin1().constData(), path), url);
}

// The same path asked for again after a server setting changed answers for
// the servers of now.
void TstLivePanelRoomIm::resourceUrlsFollowTheServers()
{
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QString path = QStringLiteral("rn/a.png");
    const QString elsewhere = QStringLiteral("http://127.0.0.1:7/other/");
    QCOMPARE(VPagePictures::resourceUrl("ImageResServer", path), kImages + path);
    QCOMPARE(VPagePictures::resourceUrl("KxResServer", path), kResources + path);
    // The path was already asked for with the old base, so an answer remembered without regard to
    // the settings would show up in the next check.
    config->setConfig(QStringLiteral("ImageResServer"), elsewhere);
    QCOMPARE(VPagePictures::resourceUrl("ImageResServer", path), elsewhere + path);
    // This address was on the image server a moment ago. It now matches neither server, so it
    // gives an empty string.
    QCOMPARE(VPagePictures::resourceUrl("ImageResServer", kImages + path), QString());
    QCOMPARE(VPagePictures::resourceUrl("KxResServer", path), kResources + path);
    const QString onResources = kResources + QStringLiteral("f.png");
    QCOMPARE(VPagePictures::resourceUrl("ImageResServer", onResources), onResources);
    // With a base that is not http, relative paths give nothing, and the absolute address accepted
    // just above is refused too, although its host and port are unchanged.
    config->setConfig(QStringLiteral("KxResServer"), QStringLiteral("ftp://127.0.0.1:8/res/"));
    QCOMPARE(VPagePictures::resourceUrl("KxResServer", path), QString());
    QCOMPARE(VPagePictures::resourceUrl("ImageResServer", onResources), QString());
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    QCOMPARE(VPagePictures::resourceUrl("ImageResServer", path), kImages + path);
}

// The local server's avatar addresses begin with a slash; the line's address
// keeps the image server's folder, and the server answers it with a picture.
void TstLivePanelRoomIm::avatarWithLeadingSlashLoads()
{
    VDevServer server;
    QVERIFY(server.start());
    // The server picks its address at start, so the setting can only be made after start() and
    // replaces the one from init(). The request below goes to this running server.
    const QString images = server.httpBase() + QStringLiteral("/res/");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), images);
    const QString icon = QStringLiteral("/app/logo/user/randomMale/M188");
    registerPeer({ { QStringLiteral("nickName"), QStringLiteral("小明") }, { QStringLiteral("thirdIconurl"), icon } });
    const QJsonObject data { { QStringLiteral("thirdIconurl"), icon } };
    const QSharedPointer<VImMsg> msg = roomMessage(kPeer, jsonText(data), QStringLiteral("你好"));
    const QString logo
        = VRoomChatLines::publicLine(*msg, data, QStringLiteral("你好")).value(QStringLiteral("logoUrl")).toString();
    QCOMPARE(logo, images + icon);

    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(logo)));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // The first condition covers a reply that finished before the spy was connected; otherwise
    // wait() runs the event loop for up to ten seconds.
    QVERIFY(reply->isFinished() || finished.wait(10000));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // A status of 200 alone could come with a body that is no picture, so the bytes are decoded as
    // well.
    QVERIFY(!QImage::fromData(reply->readAll()).isNull());
    reply->deleteLater();
}

// Head stamp, brothers badge and medal pictures of a message lead nowhere else.
void TstLivePanelRoomIm::lineAddressesFromOtherHostsDropped()
{
    // The medal fields are switched on by renderMedal and isCustomMedal so that the medal
    // addresses are built at all. The relative medalIcon shows that this happened; without it an
    // empty customMedalIcon would prove little.
    const QJsonObject data { { QStringLiteral("headStamp"), QStringLiteral("http://evil.example/s.png") },
                             { QStringLiteral("broUrl"), QStringLiteral("https://evil.example/b.png") },
                             { QStringLiteral("renderMedal"), 2 },
                             { QStringLiteral("isCustomMedal"), true },
                             { QStringLiteral("medalLevel"), QStringLiteral("3") },
                             { QStringLiteral("medalIcon"), QStringLiteral("medal/m.png") },
                             { QStringLiteral("customMedalIcon"), QStringLiteral("//evil.example/c.png") } };
    const QSharedPointer<VImMsg> msg = roomMessage(kPeer, jsonText(data), QStringLiteral("x"));
    const QJsonObject line = VRoomChatLines::publicLine(*msg, data, QStringLiteral("x"));
    // For a refused stamp the key itself must be missing. The two checks below read a missing key
    // and an empty string alike.
    QVERIFY(!line.contains(QStringLiteral("headStampUrl")));
    QCOMPARE(line.value(QStringLiteral("broUrl")).toString(), QString());
    QCOMPARE(line.value(QStringLiteral("customMedalIcon")).toString(), QString());
    QCOMPARE(line.value(QStringLiteral("medalIcon")).toString(), kImages + QStringLiteral("medal/m.png"));

    const QJsonObject own { { QStringLiteral("headStamp"), QStringLiteral("stamp/s.png") } };
    // The message still holds the first data as its item. The line follows the object passed as
    // argument, so one message can serve for several data sets.
    const QJsonObject kept = VRoomChatLines::publicLine(*msg, own, QStringLiteral("x"));
    QCOMPARE(kept.value(QStringLiteral("headStampUrl")).toString(), kImages + QStringLiteral("stamp/s.png"));
    // The address a sender puts (the stamp picture on our image server) is shown as it is.
    const QString sent = kImages + QStringLiteral("app/images/activity/headStamp/fs1.png");
    const QJsonObject stamped { { QStringLiteral("headStamp"), sent } };
    QCOMPARE(
        VRoomChatLines::publicLine(*msg, stamped, QStringLiteral("x")).value(QStringLiteral("headStampUrl")).toString(),
        sent);
}

void TstLivePanelRoomIm::fansMedalDigits_data()
{
    QTest::addColumn<int>("render");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("tens");
    QTest::addColumn<QString>("units");
    const QString digit = kImages + QStringLiteral("rn/images/wrh/cjtx/sz_%1@3x.png");
    QTest::newRow("medal not rendered") << 1 << "17"
                                        << ""
                                        << "";
    QTest::newRow("level 17") << 2 << "17" << digit.arg(1) << digit.arg(7);
    QTest::newRow("level 9") << 2 << "9"
                             << "" << digit.arg(9);
    QTest::newRow("level 10") << 3 << "10" << digit.arg(1) << digit.arg(0);
    // A level above two digits is shown as 99 and not cut to its first or last digits, which would
    // give 12 or 45.
    QTest::newRow("level beyond two digits") << 2 << "12345" << digit.arg(9) << digit.arg(9);
}

void TstLivePanelRoomIm::fansMedalDigits()
{
    QFETCH(int, render);
    QFETCH(QString, level);
    QFETCH(QString, tens);
    QFETCH(QString, units);
    const QJsonObject data { { QStringLiteral("renderMedal"), render },
                             { QStringLiteral("isCustomMedal"), true },
                             { QStringLiteral("medalLevel"), level } };
    const QSharedPointer<VImMsg> msg = roomMessage(kPeer, jsonText(data), QStringLiteral("x"));
    const QJsonObject line = VRoomChatLines::publicLine(*msg, data, QStringLiteral("x"));
    // Render value 1 leaves the level key out; 2 and 3 put it in. For the missing case the two
    // digit keys below may be absent too, as both read as an empty string.
    QCOMPARE(line.contains(QStringLiteral("medalLevel")), render >= 2);
    QCOMPARE(line.value(QStringLiteral("shiPic")).toString(), tens);
    QCOMPARE(line.value(QStringLiteral("gePic")).toString(), units);
}

void TstLivePanelRoomIm::windowHandling_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<bool>("unseen");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("log");
    const QString line = jsonText({ { QStringLiteral("userId"), kPeer } });
    QTest::newRow("a line of another user") << kRoom << kPeer << line << 0 << true << ""
                                            << "房间公聊";
    // The log text is expected although the line is not shown: the message is logged even when it
    // belongs to another room.
    QTest::newRow("another room") << "880002" << kPeer << line << 0 << false << ""
                                  << "房间公聊";
    QTest::newRow("an own line") << kRoom << kOwn << line << 0 << false << ""
                                 << "房间公聊";
    QTest::newRow("an own line refused as muted") << kRoom << kOwn << line << VImErrors::kMuted << false << "您已被禁言"
                                                  << "房间公聊";
    // The text is valid JSON but an array. The window logs a data error, and the line still counts
    // as unseen.
    QTest::newRow("data that is no object") << kRoom << kPeer << "[1,2]" << 0 << true << ""
                                            << "公聊数据错误";
}

// The window's slot: lines of the shown room only, the muted toast of a
// refused own line, the unseen marker of the public tab for others' lines.
void TstLivePanelRoomIm::windowHandling()
{
    QFETCH(QString, room);
    QFETCH(QString, sender);
    QFETCH(QString, data);
    QFETCH(int, errorCode);
    QFETCH(bool, unseen);
    QFETCH(QString, toast);
    QFETCH(QString, log);
    VLivePanel panel;
    auto* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    QVERIFY(chat);
    // The private tab is chosen first so that a public line arrives out of sight; the marker
    // checked below stands for lines on the tab not shown.
    chat->findChild<QRadioButton*>(QStringLiteral("radioButton_private"))->setChecked(true);
    // The toast spy and the log capture have to exist before the signal is emitted, or they would
    // miss what the slot does.
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    CvLogCapture capture;
    const QSharedPointer<VImMsg> msg = roomMessage(sender, data, QStringLiteral("x"), room);
    if (errorCode != 0) {
        msg->setStatus(VImMsg::StatusFailed);
        // This error text differs in its first character from the toast in the table, so the test
        // also shows that the window uses its own wording instead of the one in the message.
        msg->setError(errorCode, QStringLiteral("你已被禁言"));
    }
    // Delivered as the live manager relays it.
    emit VLiveMgr::getInstance()->sigRecvLiveRoomMsg(msg);
    // No event loop runs between the signal and these checks, so the slot has to do its work
    // within the emit.
    QCOMPARE(chat->publicRedDot(), unseen);
    QCOMPARE(toasts.size(), toast.isEmpty() ? 0 : 1);
    if (!toast.isEmpty())
        QCOMPARE(toasts.first().first().toString(), toast);
    QVERIFY2(capture.joined().contains(log), qPrintable(capture.joined()));
}

void TstLivePanelRoomIm::privateLines_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("received");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("headUrl");
    QTest::addColumn<QString>("cachedAvatar");
    QTest::addColumn<QString>("logoUrl");
    // Three elements in one message: a percent-encoded text that becomes "a b", face 0, which
    // becomes its name in brackets, and a face index with no name, which adds nothing. The shown
    // text is the pieces joined in order.
    const QString faces = QStringLiteral("{\"message_elem_array\":[{\"elem_type\":0,\"text_elem_content\":\"a%20b\"},"
                                         "{\"elem_type\":1,\"face_elem_index\":0},"
                                         "{\"elem_type\":1,\"face_elem_index\":99999}]}");
    QTest::newRow("received from a known user") << faces << true << true << "a b[微笑]"
                                                << "head/2.png" << QString() << kImages + "head/2.png";
    // Both the record and the image cache have an address here, and the record's wins. The next
    // row leaves the record's address empty, so that the cache is used.
    QTest::newRow("own line") << faces << false << true << "a b[微笑]"
                              << "head/2.png"
                              << "head/9.png" << kImages + "head/2.png";
    QTest::newRow("known user without logo: the image cache's address")
        << faces << true << true << "a b[微笑]" << QString() << "head/9.png" << kImages + "head/9.png";
    QTest::newRow("received from an unknown user")
        << faces << true << false << "a b[微笑]" << QString() << QString() << QString();
}

// A private line: decoded texts and face names; the other party's keys only
// with a record of it; the private tab's marker only for a received line.
void TstLivePanelRoomIm::privateLines()
{
    QFETCH(QString, message);
    QFETCH(bool, received);
    QFETCH(bool, known);
    QFETCH(QString, text);
    QFETCH(QString, headUrl);
    QFETCH(QString, cachedAvatar);
    QFETCH(QString, logoUrl);
    if (known) {
        registerPeer({ { QStringLiteral("nickName"), QStringLiteral("小明") },
                       { QStringLiteral("nobleId"), 2 },
                       { QStringLiteral("thirdIconurl"), headUrl } });
    }
    // The cached path is relative like the record's, and the line joins it to the image server in
    // the same way.
    if (!cachedAvatar.isEmpty())
        vUserImageInfoManager::getInstance()->setImageUrl(kPeer, cachedAvatar, E_LoadImage_Avatar);
    const QJsonObject line = VRoomChatLines::privateLine(kPeer, message, received);
    QCOMPARE(line.value(QStringLiteral("type")).toInt(), 11);
    QCOMPARE(line.value(QStringLiteral("text")).toString(), text);
    QCOMPARE(line.value(QStringLiteral("isSelf")).toBool(), !received);
    // Without a record the name stays empty, unlike a public line, which then shows the sender's
    // id.
    QCOMPARE(line.value(QStringLiteral("userName")).toString(), known ? QStringLiteral("小明") : QString());
    QCOMPARE(line.value(QStringLiteral("logoUrl")).toString(), logoUrl);
    // An unknown party: its keys all the same, empty and 0 until its record comes.
    for (const char* key : { "cloak", "userName", "logoUrl", "headFrameUrl", "nobleLevel", "funLevel" })
        QVERIFY2(line.contains(QLatin1String(key)), key);
    QCOMPARE(line.value(QStringLiteral("nobleLevel")).toInt(), known ? 2 : 0);

    VLivePanel panel;
    auto* chat = panel.findChild<VChatList*>(QStringLiteral("widget_liveRoomChat"));
    QVERIFY(chat);
    // Unlike in windowHandling(), no tab is chosen first: the marker is expected with the panel as
    // it opens. An own line, with received false, must leave it off.
    emit VLiveMgr::getInstance()->sigRecvPrivateMsg(kPeer, message, received);
    QCOMPARE(chat->privateRedDot(), received);
}

// The test class is declared in a .cpp file, so the moc output has to be included after the class
// for its meta-object code to be built.
CV_WEBENGINE_TEST_MAIN(TstLivePanelRoomIm)
#include "tst_livepanelroomim.moc"
