// The lobby header of a logged-in user with a rich profile, and the medal
// pictures it downloads.
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "PromiseOutcome.h"
#include "VAsynLabel.h"
#include "VAsynLabelManager.h"
#include "VAudiencePanel.h"
#include "vBroLevelIcon.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "VFunLevelIcon.h"
#include "VFunLevelIconDynamic.h"
#include "VImageLoader.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "VMedalFile.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "WebEngineTestMain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {
// Encodes the same 4x4 red image on every call, so one call can supply the body and another the
// bytes to compare a written file with.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// True once the commands sent before are answered and handled: the server
// answers them in order.
bool commandsAnswered()
{
    // Only the settling counts, not whether the promise resolves or rejects, so the room id need
    // not name a real room.
    const auto marker = trackPromise(VLiveMgr::getInstance()->getLiveRoomSpeakSpend(QStringLiteral("LP0")));
    return QTest::qWaitFor([marker] { return marker->settled; }, 10000);
}

// The lobby on screen once the replies to its own requests (which set the
// user data again) are handled.
bool shownWithItsRepliesHandled(VAudiencePanel& lobby)
{
    // Showing comes first because it sends the lobby's requests; the marker command must go out
    // behind them, or its answer would prove nothing about theirs. The && keeps that order and
    // skips the marker if the window never appears.
    lobby.show();
    return QTest::qWaitForWindowExposed(&lobby) && commandsAnswered();
}
} // namespace

class TestLobbyHeader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void cleanup();
    void medalIds_data();
    void medalIds();
    void medalAddresses_data();
    void medalAddresses();
    void onlyPicturesAreWritten();
    void hostilePicturesAreRefused_data();
    void hostilePicturesAreRefused();
    void fetchReachesOnlyALiveLabel_data();
    void fetchReachesOnlyALiveLabel();
    void richProfileHeader();
    void medalWithAnUnsafeIdIsLeftOutSilently();
    void activityMedalNeedsAWidth_data();
    void activityMedalNeedsAWidth();
    void wealthAndNobleBadges_data();
    void headerAvatar_data();
    void headerAvatar();
    void wealthAndNobleBadges();

private:
    bool loginRich();
    // Null in tests that do not log in. Held here and not in the test, so that cleanup() can still
    // stop the server when a failed check has left the test early.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TestLobbyHeader::cleanup()
{
    // The panel goes while the shared instances it was used with still exist. When there is none,
    // deleting a null pointer does nothing.
    delete VLiveMgr::getInstance()->audiencePanel.data();
    if (m_fixture)
        m_fixture->stopServer();
    // The server has stopped by now, and the fixture object itself is destroyed last, after the
    // reset.
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Returns a bool instead of using QVERIFY, which would leave only this helper and let the test run
// on without a login. Callers wrap the call in QVERIFY.
bool TestLobbyHeader::loginRich()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    if (!m_fixture->start() || !m_fixture->login(QStringLiteral("10010"), QStringLiteral("demo5678")))
        return false;
    VLoginOutMgr::getInstance()->setLoggedIn();
    return true;
}

// An empty expected path means the id or the path is refused. Each refused row breaks one rule and
// keeps the other argument plausible, so it shows which check caught it.
void TestLobbyHeader::medalIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The doubled slash is accepted and comes back as a single one, so the result is a normalised
    // path and not the input text.
    QTest::newRow("plain") << "9"
                           << "res/medal//9_3.png"
                           << "res/medal/9_3.png";
    QTest::newRow("letters and dashes") << "gold_2-b"
                                        << "res/medal/gold_2-b_1.png"
                                        << "res/medal/gold_2-b_1.png";
    // The path stays below res/medal, so the slash in the id is what has to be refused.
    QTest::newRow("slash in the id") << "a/b"
                                     << "res/medal/a/b_1.png"
                                     << "";
    // ".._1.png" is merely an odd file name and climbs nowhere; the id made of dots is the reason
    // for the refusal.
    QTest::newRow("dots in the id") << ".."
                                    << "res/medal/.._1.png"
                                    << "";
    // The path is short and in the right folder, which leaves the id's 65 characters as the only
    // reason.
    QTest::newRow("too long") << QString(65, QLatin1Char('a')) << "res/medal/a.png"
                              << "";
    // The path begins with res/medal/ but resolves to 9.png: the two ".." undo both folders. A
    // prefix test on the raw text would let it through.
    QTest::newRow("path leaves the folder") << "9"
                                            << "res/medal/../../9.png"
                                            << "";
    // This path contains res/medal but starts at the root, so finding the folder somewhere in the
    // text is not enough.
    QTest::newRow("absolute path") << "9"
                                   << "/tmp/res/medal/9.png"
                                   << "";
    QTest::newRow("other folder") << "9"
                                  << "res/logo/9.png"
                                  << "";
}

void TestLobbyHeader::medalIds()
{
    QFETCH(QString, id);
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(VMedalFile::localPath(id, path), expected);
}

void TestLobbyHeader::medalAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("accepted");
    // A port and a query string after the file name do not matter to the check.
    QTest::newRow("http") << "http://127.0.0.1:1/res/medal_9.png?3" << true;
    QTest::newRow("https") << "https://img.example.com/medal_9.png" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("qrc") << "qrc:/Audience/Audience/liang.png" << false;
    // The scheme is right, but the three slashes leave the host empty, so the scheme alone does
    // not decide.
    QTest::newRow("no host") << "http:///x.png" << false;
}

void TestLobbyHeader::medalAddresses()
{
    QFETCH(QString, url);
    QFETCH(bool, accepted);
    QCOMPARE(VMedalFile::isWebUrl(url), accepted);
}

// A body that is no picture never replaces a file; a picture is written whole,
// after a decode off the GUI thread.
void TestLobbyHeader::onlyPicturesAreWritten()
{
    QTemporaryDir folder;
    // The folders res/medal do not exist yet in the fresh temporary folder, so savePicture() has
    // to create them.
    const QString path = folder.filePath(QStringLiteral("res/medal/9_1.png"));
    QObject context;
    const auto saved = trackVoid(VMedalFile::savePicture(&context, path, pngBytes()));
    // Nothing has settled when the call returns; the result arrives only once the event loop runs,
    // which QTRY_VERIFY lets happen.
    QVERIFY(!saved->settled);
    QTRY_VERIFY(saved->settled);
    QVERIFY(!saved->rejected);
    // The null check comes first: with no decode recorded, the comparison with the current thread
    // would pass for the wrong reason.
    QVERIFY(VImageLoader::lastDecodingThread() != nullptr);
    QVERIFY(VImageLoader::lastDecodingThread() != QThread::currentThread());
    QVERIFY(!QImage(path).isNull());
    // The second body is a real PNG cut off after 20 bytes. It still has the 8-byte PNG signature,
    // so looking at the first bytes alone would not reject it.
    for (const QByteArray& body : { QByteArrayLiteral("<html>not found</html>"), pngBytes().left(20) }) {
        const auto refused = trackVoid(VMedalFile::savePicture(&context, path, body));
        QTRY_VERIFY(refused->settled);
        QVERIFY(refused->rejected);
    }
    // Both refused bodies were aimed at this same path, so the first picture must still be there
    // byte for byte.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), pngBytes());
}

void TestLobbyHeader::hostilePicturesAreRefused_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("reason");
    // The frame is only 8x8, but the screen has 65053 x 3592 = 233,670,376 pixels, about 935 MB at
    // four bytes each. The limit therefore has to look at the screen size and not just at the
    // frame.
    QTest::newRow("GIF on a huge screen") << ":/lobby/gif-8x8-frame-on-65053x3592-screen.gif"
                                          << "GIF screen 65053x3592 too large";
    // The chunk states a length far beyond the bytes that follow, so the stated length has to be
    // compared with what is left of the data.
    QTest::newRow("PNG with a 2 GB chunk") << ":/lobby/png-text-chunk-2GB-after-image.png"
                                           << "PNG chunk tEXt of 2046820389 bytes runs beyond the data";
}

// Refused by the guard, so never decoded, on the GUI thread or elsewhere.
void TestLobbyHeader::hostilePicturesAreRefused()
{
    QFETCH(QString, input);
    QFETCH(QString, reason);
    QFile hostile(input);
    // Checked before anything else, because an input that failed to open would give an empty body,
    // which says nothing about the guard.
    QVERIFY(hostile.open(QIODevice::ReadOnly));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("res/medal/9_1.png"));
    QObject context;
    const auto saved = trackVoid(VMedalFile::savePicture(&context, path, hostile.readAll()));
    QTRY_VERIFY(saved->settled);
    QVERIFY(saved->rejected);
    // The exact text tells a refusal by the guard from a decode that was tried and failed.
    QCOMPARE(saved->text, reason);
    QVERIFY(!QFile::exists(path));
}

void TestLobbyHeader::fetchReachesOnlyALiveLabel_data()
{
    QTest::addColumn<bool>("deleteFirst");
    QTest::newRow("label alive") << false;
    QTest::newRow("label deleted by a rebuild") << true;
}

// The label may be deleted while its picture is still on the way. The file must be written in both
// cases, but the manager may announce a pixmap only for a label that still exists.
void TestLobbyHeader::fetchReachesOnlyALiveLabel()
{
    QFETCH(bool, deleteFirst);
    auto server = std::make_unique<VDevServer>();
    QVERIFY(server->start(0));
    server->setHttpRoute(QStringLiteral("GET"), QStringLiteral("/medal.png"), [](const VDevHttpRequest&) {
        VDevHttpReply reply;
        reply.contentType = QByteArrayLiteral("image/png");
        reply.body = pngBytes();
        return reply;
    });
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("res/medal/9_1.png"));
    // The spy listens to the manager rather than the label, so it can still count after the label
    // is deleted, and it is in place before the fetch starts.
    QSignalSpy shown(VLiveMgr::getInstance()->asynLabelManager, &VAsynLabelManager::sigSetPixmap);
    auto* label = new VAsynLabel;
    const QPointer<VAsynLabel> guard(label);
    VMedalFile::fetch(label, server->httpBase() + QStringLiteral("/medal.png"), path);
    // No event loop pass lies between the fetch and this delete, so the reply finds the label
    // already gone.
    if (deleteFirst)
        delete label;
    // The file appears in both rows, which makes it the sign that the download has come through
    // before the signals are counted.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
    if (deleteFirst) {
        QCOMPARE(shown.count(), 0);
    } else {
        QTRY_COMPARE(shown.count(), 1);
        QTRY_VERIFY(!label->pixmap(Qt::ReturnByValue).isNull());
        delete label;
    }
    // The server goes before the shared instances. cleanup() calls resetAll() again after this, so
    // the reset has to bear being run twice.
    server.reset();
    VInstanceOwner::resetAll();
}

// 10010: pretty number, noble, VIP, wealth level 7, an activity medal shown
// to the user and a marked medal shown only to another user.
void TestLobbyHeader::richProfileHeader()
{
    QVERIFY(loginRich());
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* id = lobby.findChild<QLabel*>(QStringLiteral("label_audienceid"));
    // The header shows the pretty number 6666 in place of the account id 10010.
    QCOMPARE(id->text(), QStringLiteral("ID:6666"));
    QVERIFY(id->styleSheet().contains(QStringLiteral("rgb(255, 30, 68)")));
    QVERIFY(lobby.findChild<QLabel*>(QStringLiteral("label_audienceliang"))->isVisible());
    QWidget* row = lobby.findChild<QWidget*>(QStringLiteral("widget_audiencemedal"));
    QWidget* noble = row->findChild<QWidget*>(QStringLiteral("widgetFlashNobilityLevel"));
    QVERIFY(noble);
    QVERIFY(noble->isVisible());
    // The one label expected is the activity medal, 24 wide; the marked medal meant for another
    // user must not appear here.
    int medals = 0;
    for (VAsynLabel* label : row->findChildren<VAsynLabel*>()) {
        medals += 1;
        QCOMPARE(label->width(), 24);
    }
    QCOMPARE(medals, 1);
    // The brothers-group badge shows the group's name as the server sends it.
    const QList<vBroLevelIcon*> bros = row->findChildren<vBroLevelIcon*>();
    QCOMPARE(bros.size(), 1);
    QCOMPARE(bros.first()->findChild<QLabel*>(QStringLiteral("label_Text"))->text(), QStringLiteral("兄弟会"));
    QVERIFY(bros.first()->isVisible());
    // Equal minimum and maximum heights fix the badge at 22, whatever the row's layout would give
    // it.
    QCOMPARE(bros.first()->minimumHeight(), 22);
    QCOMPARE(bros.first()->maximumHeight(), 22);
    // A rebuild keeps the noble badge and shows it once, in the new row.
    const int before = row->findChildren<QWidget*>(QStringLiteral("widgetFlashNobilityLevel")).size();
    // The signal is sent by hand to force a rebuild. The badges are counted right after it, with
    // no event loop pass in between, so a second noble badge would show up in the count.
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(QStringLiteral("10010"));
    QCOMPARE(row->findChildren<QWidget*>(QStringLiteral("widgetFlashNobilityLevel")).size(), before);
    // This pointer was taken before the rebuild, so the check holds only if the same widget is
    // moved to the new row and not recreated.
    QVERIFY(noble->isVisible());
}

// An id that cannot name a picture file gives no badge; the row writes no
// line about it (its log lines are those of missing pictures).
void TestLobbyHeader::medalWithAnUnsafeIdIsLeftOutSilently()
{
    QVERIFY(loginRich());
    VAudiencePanel lobby;
    // The lobby's own replies set the user data again, so they must be through before the medals
    // are changed by hand, or they could overwrite them.
    QVERIFY(shownWithItsRepliesHandled(lobby));
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    QVERIFY(me);
    const QString unsafe = QStringLiteral("../x");
    QString error;
    // Builds the message from maps keyed by field name. A failure gives a null result and leaves
    // the reason in error, which the next check prints.
    const VProtoMsgPtr entry = VDevPushBuilder::build(
        QStringLiteral("UserBase.UserEntry"),
        { { QStringLiteral("medals"),
            QVariantList { QVariantMap { { "id", unsafe }, { "type", 1 }, { "size", "24" } },
                           QVariantMap { { "id", "77" }, { "type", 1 }, { "size", "24" } } } } },
        &error);
    QVERIFY2(entry, qPrintable(error));
    me->updateMedals(entry);
    // Capturing starts just before the rebuild, so lines from the login and the first display are
    // not searched.
    CvLogCapture log;
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(QStringLiteral("10010"));
    QWidget* row = lobby.findChild<QWidget*>(QStringLiteral("widget_audiencemedal"));
    // The old row's badges go with the next event loop pass.
    QTRY_COMPARE(row->findChildren<VAsynLabel*>().size(), 1);
    // Two medals were set and one label is left, that of 77. The refused id must not turn up in
    // any captured line either.
    QVERIFY2(!log.joined().contains(unsafe), qPrintable(log.joined()));
}

// "abc" is expected to behave just like "0": text that is no number is read as width 0.
void TestLobbyHeader::activityMedalNeedsAWidth_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("activityShown");
    QTest::newRow("24") << "24" << 24 << true;
    QTest::newRow("0") << "0" << 0 << false;
    QTest::newRow("not a number") << "abc" << 0 << false;
}

// An activity medal without a width is left out, its line naming the width
// read; a marked medal of the same size is shown that wide.
void TestLobbyHeader::activityMedalNeedsAWidth()
{
    QFETCH(QString, size);
    QFETCH(int, width);
    QFETCH(bool, activityShown);
    QVERIFY(loginRich());
    VAudiencePanel lobby;
    QVERIFY(shownWithItsRepliesHandled(lobby));
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    QVERIFY(me);
    QString error;
    // Medal 77 is the marked one (type 1) and 88 the activity medal (type 4). Both get the same
    // size, so only the type explains a different outcome.
    const VProtoMsgPtr entry = VDevPushBuilder::build(
        QStringLiteral("UserBase.UserEntry"),
        { { QStringLiteral("medals"),
            QVariantList { QVariantMap { { "id", "77" }, { "type", 1 }, { "size", size } },
                           QVariantMap { { "id", "88" }, { "type", 4 }, { "size", size } } } } },
        &error);
    QVERIFY2(entry, qPrintable(error));
    me->updateMedals(entry);
    QWidget* row = lobby.findChild<QWidget*>(QStringLiteral("widget_audiencemedal"));
    // Guarded pointers turn null when the old labels are deleted. A count could not show that the
    // rebuild is finished: for size 0 one label is expected, as many as the profile shows before
    // it.
    QList<QPointer<VAsynLabel>> before;
    for (VAsynLabel* label : row->findChildren<VAsynLabel*>())
        before << label;
    CvLogCapture log;
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(QStringLiteral("10010"));
    // The old row's badges go with the next event loop pass.
    QTRY_VERIFY(std::all_of(before.cbegin(), before.cend(), [](const QPointer<VAsynLabel>& l) { return !l; }));
    const QList<VAsynLabel*> medals = row->findChildren<VAsynLabel*>();
    // With size 24 both medals are shown; with "0" or "abc" only 77 is left, and its label is 0
    // wide.
    QCOMPARE(medals.size(), activityShown ? 2 : 1);
    for (const VAsynLabel* medal : medals)
        QCOMPARE(medal->width(), width);
    // The message carries the width as read, so for "abc" it names 0 and not the text.
    const QString ignored = QStringLiteral("活动勋章88图片因为宽度(%1)无效而被忽略").arg(width);
    // Comparing the two bools with != demands exactly one of them: the line is logged when the
    // medal is left out and absent when it is shown.
    QVERIFY2(log.joined().contains(ignored) != activityShown, qPrintable(log.joined()));
}

void TestLobbyHeader::wealthAndNobleBadges_data()
{
    QTest::addColumn<int>("funLevel");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<bool>("still");
    QTest::addColumn<bool>("animated");
    // Levels 50 and 51 lie on either side of the switch from the still badge to the animated one.
    QTest::newRow("level 50") << 50 << 3 << true << false;
    QTest::newRow("level 51") << 51 << 3 << false << true;
    QTest::newRow("level 30, noble gone") << 30 << 0 << true << false;
}

// The animated wealth badge and the noble badge outlive a rebuild; once the
// user no longer has them they are hidden, not left at their old place.
void TestLobbyHeader::wealthAndNobleBadges()
{
    QFETCH(int, funLevel);
    QFETCH(int, nobleId);
    QFETCH(bool, still);
    QFETCH(bool, animated);
    QVERIFY(loginRich());
    VAudiencePanel lobby;
    QVERIFY(shownWithItsRepliesHandled(lobby));
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getMyUserInfo();
    QVERIFY(me);
    // First with both kept badges in the row.
    me->setFunLevel(60);
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(QStringLiteral("10010"));
    QWidget* row = lobby.findChild<QWidget*>(QStringLiteral("widget_audiencemedal"));
    // Used again after the next rebuild, which works only because this badge is kept and not
    // recreated.
    auto* dynamic = row->findChild<VFunLevelIconDynamic*>();
    QVERIFY(dynamic && dynamic->isVisible());
    me->setFunLevel(funLevel);
    me->setNobleId(nobleId);
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(QStringLiteral("10010"));
    // The other badges of the old row go with the next event loop pass.
    const auto stillShown = [row] {
        // Counts visible still badges only. Those of the old row may be included until they are
        // deleted, so the caller retries until the number fits.
        int shown = 0;
        for (VFunLevelIcon* icon : row->findChildren<VFunLevelIcon*>())
            shown += icon->isVisible() ? 1 : 0;
        return shown;
    };
    QTRY_COMPARE(stillShown(), still ? 1 : 0);
    QCOMPARE(dynamic->isVisible(), animated);
    // A hidden badge is not updated and keeps the 60 from the first round; for level 51 it must
    // have taken the new level.
    QCOMPARE(dynamic->level(), animated ? funLevel : 60);
    QWidget* noble = row->findChild<QWidget*>(QStringLiteral("widgetFlashNobilityLevel"));
    QVERIFY(noble);
    // The noble badge is still found in the row when the noble id is 0; it is hidden, not removed.
    QCOMPARE(noble->isVisible(), nobleId > 0);
}

void TestLobbyHeader::headerAvatar_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::newRow("rich profile") << "10010"
                                  << "demo5678";
    QTest::newRow("simple password") << "10003"
                                     << "123456";
    QTest::newRow("anchor") << "10002"
                            << "anchor1234";
}

// Every demo account's header shows its picture.
void TestLobbyHeader::headerAvatar()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->login(userId, password));
    VLoginOutMgr::getInstance()->setLoggedIn();
    VAudiencePanel lobby;
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    auto* logo = lobby.findChild<QLabel*>(QStringLiteral("label_audiencelogo"));
    QVERIFY(logo);
    // The picture arrives some time after the window is shown, hence the long wait. Any non-null
    // pixmap passes; its content is not compared.
    QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap(Qt::ReturnByValue).isNull(), 15000);
}

CV_WEBENGINE_TEST_MAIN(TestLobbyHeader)
#include "tst_lobbyheader.moc"
