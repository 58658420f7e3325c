// The local server's own pages: chat, large banner, and the pages drawn from its state.
#include "CvTestMain.h"
#include "DevHttpFetch.h"
#include "VDevAccounts.h"
#include "VDevFansCommands.h"
#include "VDevServer.h"
#include "VDevWallet.h"
#include "VInstanceOwner.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// Each test builds its own server, starts it with port 0 and takes the address from httpBase().
// Requests go over HTTP as a client's would, while accounts, balances and memberships are read
// directly from the server object, so a page can be compared with the state behind it.
class TstDevChatPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs after the test function has returned, when its local server is already destroyed.
    void cleanup() { VInstanceOwner::resetAll(); }
    void pagesAndScripts_data();
    void pagesAndScripts();
    void chatPageWritesTextOnly();
    void chatLinesWrapBetweenWords();
    void statePagesShowNames_data();
    void statePagesShowNames();
    void statePagesEscapeUserText();
    void fansPageJoins_data();
    void fansPageJoins();
    void fansPageJoinLasts();
};

namespace {
// Gives an empty string for an unknown user. A text search for an empty string always succeeds, so
// statePagesShowNames() also checks that the name is not empty.
QString nicknameOf(VDevServer& server, const QString& userId)
{
    const VDevAccounts::User* user = server.accounts().findAccount(userId);
    return user ? user->nickname : QString();
}

// The page's text between tags, so that an id inside an attribute or address does not count.
QString shownText(const QByteArray& body)
{
    QString text = QString::fromUtf8(body);
    // Scripts and styles go first, together with their content; removing only their tags would
    // leave code behind as if it were shown text. The back reference \1 makes the closing tag
    // match the opening one, and the dot option lets a block span several lines.
    text.remove(QRegularExpression(QStringLiteral("<(script|style)[^>]*>.*?</\\1>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    // Each tag becomes a space, so neighbouring texts stay apart: cells holding 5 and 10002 would
    // otherwise join to 510002, and the whole-word search for the id would miss it. Entities are
    // left as they are, which is why names are compared in their escaped form.
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    return text;
}

QJsonObject postJoin(VDevServer& server, const QString& sessionId, const QString& anchorId, const QString& id)
{
    // Each value is percent-encoded on its own, so that a '&' or '=' in it can't start another
    // field.
    const QByteArray form = "sessionId=" + QUrl::toPercentEncoding(sessionId)
        + "&anchorId=" + QUrl::toPercentEncoding(anchorId) + "&id=" + QUrl::toPercentEncoding(id);
    const CvDevTest::Fetched got = CvDevTest::post(server.httpBase() + QStringLiteral("/h5/h5/fansTeam/join"), form);
    // Any status but 200, or a body that is no JSON object, gives an empty object. Its code then
    // reads as 0 and its text as empty, which fails the caller's checks.
    return got.status == 200 ? QJsonDocument::fromJson(got.body).object() : QJsonObject();
}
} // namespace

void TstDevChatPages::pagesAndScripts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("type");
    // A fragment the body must contain, so that a 200 with an empty or wrong body does not pass.
    QTest::addColumn<QByteArray>("holds");
    const QByteArray html("text/html; charset=utf-8");
    const QByteArray script("application/javascript; charset=utf-8");
    QTest::newRow("chat page") << "/h5/h5/csxChatList/index.html" << html << QByteArray("chatlist.js");
    QTest::newRow("chat script") << "/h5/h5/csxChatList/chatlist.js" << script << QByteArray("pageReady");
    QTest::newRow("chat channel") << "/h5/h5/csxChatList/qwebchannel.js" << script << QByteArray("QWebChannel");
    QTest::newRow("banner page") << "/h5/room/banner.html" << html << QByteArray("action: 26");
    QTest::newRow("banner channel") << "/h5/room/qwebchannel.js" << script << QByteArray("QWebChannel");
    // The double slash is part of the tested address: the server has to answer it as written.
    QTest::newRow("anchor level help") << "/h5//h5/anchorLevel/index.html" << html << QByteArray("textContent");
    QTest::newRow("PK score rules") << "/h5/pk/scoreRules.html" << html << QByteArray("PK积分规则");
}

void TstDevChatPages::pagesAndScripts()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, holds);
    VDevServer server;
    QVERIFY(server.start(0));
    const CvDevTest::Fetched got = CvDevTest::fetch(server.httpBase() + path);
    QCOMPARE(got.status, 200);
    // The type is compared as a whole, charset included.
    QCOMPARE(got.type, type);
    // On failure only the first 200 bytes of the body are printed.
    QVERIFY2(got.body.contains(holds), got.body.left(200).constData());
}

// A line wraps between words; only a word wider than the line is broken.
void TstDevChatPages::chatLinesWrapBetweenWords()
{
    VDevServer server;
    QVERIFY(server.start(0));
    const QByteArray page = CvDevTest::fetch(server.httpBase() + QStringLiteral("/h5/h5/csxChatList/index.html")).body;
    QVERIFY(page.contains(".line{"));
    // The search covers the whole page, so break-all in any rule fails the test, not just in the
    // rule for lines. The spelling ".line{" without a space matters in the same way.
    QVERIFY2(!page.contains("break-all"), "a line breaks inside words");
    QVERIFY(page.contains("overflow-wrap:break-word"));
}

// Lines carry user text: the page never hands text to the HTML parser of
// the live document.
void TstDevChatPages::chatPageWritesTextOnly()
{
    VDevServer server;
    QVERIFY(server.start(0));
    const QByteArray script
        = CvDevTest::fetch(server.httpBase() + QStringLiteral("/h5/h5/csxChatList/chatlist.js")).body;
    QVERIFY(script.contains("textContent"));
    // The raw script text is searched, so one of these words in a comment fails the test as well.
    // The failure message is the word that was found.
    for (const char* sink : { "innerHTML", "outerHTML", "insertAdjacentHTML", "document.write", "eval(" })
        QVERIFY2(!script.contains(sink), sink);
}

// Each page opened by the client shows names and pictures from the server's
// state, never the ids, the path or the session of its address.
void TstDevChatPages::statePagesShowNames_data()
{
    // The address holds %1 where the test puts the session id. The users are given by id, but the
    // test looks up their nicknames and expects those on the page.
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("shownUsers");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("fans club") << "/h5/h5/fansTeam/index.html?anchorId=10002&userId=10001&sessionId=%1"
                               << QStringList { "10002", "10001" } << QStringList { "粉丝团成员", "1000钻石" };
    QTest::newRow("star value") << "/h5/h5/starLiver/index.html?anchorId=10002&sessionId=%1"
                                << QStringList { "10002", "10006" } << QStringList { "星值榜" };
    // The address names only the rain, so both winners must come from the server's state.
    QTest::newRow("rain award") << "/h5/activity/rain/award.html?rainId=AR1001&sessionId=%1"
                                << QStringList { "10003", "10006" } << QStringList { "幸运礼盒 ×1", "获奖名单" };
    // With no winners there are no names to look for, and the picture check is skipped too.
    QTest::newRow("rain nobody won") << "/h5/activity/rain/rank.html?rainId=AR1002&sessionId=%1" << QStringList {}
                                     << QStringList { "无人抢到" };
    QTest::newRow("activity") << "/h5/activity/headline/index.html?anchorId=10002&sessionId=%1"
                              << QStringList { "10002" } << QStringList { "头条争夺" };
    QTest::newRow("week stars") << "/h5/2022/weekStarRank/index.html?sessionId=%1" << QStringList { "10002" }
                                << QStringList { "周星主播" };
    // The address carries two users, but only the receiver's name is expected.
    QTest::newRow("freeze frame") << "/h5/capture/index.html?from=pc&receiverId=10003&anchorId=10002&sessionId=%1"
                                  << QStringList { "10003" } << QStringList { "收到了真爱定格" };
    QTest::newRow("banner jump") << "/h5/activity/annual.html?anchorId=10002&sessionId=%1" << QStringList { "10002" }
                                 << QStringList { "年度盛典" };
}

void TstDevChatPages::statePagesShowNames()
{
    QFETCH(QString, page);
    QFETCH(QStringList, shownUsers);
    QFETCH(QStringList, texts);
    VDevServer server;
    QVERIFY(server.start(0));
    // The session is opened directly on the accounts, without a login. The result is used at once,
    // so the user has to exist.
    const QString sessionId = server.accounts().openSession(QStringLiteral("10001"))->id;
    const CvDevTest::Fetched got = CvDevTest::fetch(server.httpBase() + page.arg(sessionId));
    QCOMPARE(got.status, 200);
    QVERIFY(got.type.startsWith("text/html"));
    const QString text = shownText(got.body);
    for (const QString& userId : shownUsers) {
        const QString name = nicknameOf(server, userId);
        // The name is searched in its escaped form, since shownText() does not decode entities.
        QVERIFY2(!name.isEmpty() && text.contains(name.toHtmlEscaped()), qPrintable(userId));
        // The id counts only as a whole word: 10002 standing alone is found, but not inside 110002
        // or LP10002, where no word boundary comes before its first digit.
        QVERIFY2(!QRegularExpression(QStringLiteral("\\b%1\\b").arg(userId)).match(text).hasMatch(), qPrintable(text));
    }
    for (const QString& shown : texts)
        QVERIFY2(text.contains(shown), qPrintable(shown));
    QVERIFY2(!text.contains(QStringLiteral("/h5/")), qPrintable(text));
    // Searches the raw body and not the shown text, so the session must not turn up in a link, an
    // attribute or a script either.
    QVERIFY(!got.body.contains(sessionId.toUtf8()));
    // Pictures are the server's own.
    if (!shownUsers.isEmpty())
        QVERIFY(got.body.contains("<img src=\"/res/"));
}

// Names and group names are user text: markup in them is shown as text.
void TstDevChatPages::statePagesEscapeUserText()
{
    VDevServer server;
    QVERIFY(server.start(0));
    const QString markup = QStringLiteral("<b onclick=\"x()\">粗&体</b>");
    // The markup holds a tag, quotes and a '&', so each of these has to be escaped. The last
    // argument lies one day ahead, 86400000 ms from now.
    VDevFansCommands::addMember(server, QStringLiteral("10002"), QString(), QStringLiteral("10008"), markup, 999999,
                                QDateTime::currentMSecsSinceEpoch() + 86400000);
    const QString sessionId = server.accounts().openSession(QStringLiteral("10001"))->id;
    const QByteArray body
        = CvDevTest::fetch(server.httpBase()
                           + QStringLiteral("/h5/h5/fansTeam/index.html?anchorId=10002&sessionId=%1").arg(sessionId))
              .body;
    // The escaped form must be there, otherwise a page that simply left the text out would pass
    // the two checks below.
    QVERIFY2(body.contains(markup.toHtmlEscaped().toUtf8()), body.constData());
    QVERIFY(!body.contains(markup.toUtf8()));
    // Catches partly escaped text: with the quotes escaped but not the opening bracket, the full
    // markup would be absent and yet the tag would still be live.
    QVERIFY(!body.contains("<b onclick"));
}

// Joining from the page is the guard purchase of its session: priced by the
// duration, refused as the command refuses, the money and membership moved together.
void TstDevChatPages::fansPageJoins_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("withSession");
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("paid");
    // One month costs 1000 diamonds, the price that statePagesShowNames_data() expects on the
    // page.
    QTest::newRow("one month") << "10009"
                               << "10002"
                               << "1" << true << 1 << 1000.0;
    // The room's id leads to the same group as its anchor's id, at the same price.
    QTest::newRow("by the room's id") << "10009"
                                      << "LP10002"
                                      << "1" << true << 1 << 1000.0;
    QTest::newRow("too few diamonds") << "10003"
                                      << "10002"
                                      << "1" << true << 2006 << 0.0;
    QTest::newRow("own group") << "10002"
                               << "10002"
                               << "1" << true << 2103 << 0.0;
    QTest::newRow("no such duration") << "10009"
                                      << "10002"
                                      << "9" << true << 2101 << 0.0;
    // The same user and purchase as in the first row, so only the session can be the reason for
    // the refusal.
    QTest::newRow("no session") << "10009"
                                << "10002"
                                << "1" << false << int(VDevServer::kInvalidSession) << 0.0;
}

void TstDevChatPages::fansPageJoins()
{
    QFETCH(QString, userId);
    QFETCH(QString, anchorId);
    QFETCH(QString, duration);
    QFETCH(bool, withSession);
    QFETCH(int, code);
    QFETCH(double, paid);
    VDevServer server;
    QVERIFY(server.start(0));
    const QString sessionId = server.accounts().openSession(userId)->id;
    const double before = VDevWallet::balance(server, userId).diamonds;
    // The group is always looked up under 10002 and not under anchorId, because one row names the
    // room LP10002 instead.
    const qint64 overtime = VDevFansCommands::overtimeOf(server, QStringLiteral("10002"), userId);
    const QJsonObject answer = postJoin(server, withSession ? sessionId : QStringLiteral("nobody"), anchorId, duration);
    QCOMPARE(answer.value(QStringLiteral("code")).toInt(), code);
    // Refusals and successes alike must bring a text.
    QVERIFY(!answer.value(QStringLiteral("text")).toString().isEmpty());
    // Refused rows have paid 0, so their balance must be unchanged.
    QCOMPARE(VDevWallet::balance(server, userId).diamonds, before - paid);
    const qint64 after = VDevFansCommands::overtimeOf(server, QStringLiteral("10002"), userId);
    // The membership's end moves later exactly when the purchase succeeds. Together with the
    // balance this shows that neither changes without the other.
    QCOMPARE(after > overtime, code == 1);
    if (code != 1)
        return;
    // The page shows the membership and the member.
    const QString text = shownText(
        CvDevTest::fetch(server.httpBase()
                         + QStringLiteral("/h5/h5/fansTeam/index.html?anchorId=10002&sessionId=%1").arg(sessionId))
            .body);
    // The page is asked with the buyer's session, as the line speaks to the viewer about their own
    // membership.
    QVERIFY2(text.contains(QStringLiteral("你是粉丝团成员")), qPrintable(text));
    QVERIFY(text.contains(nicknameOf(server, userId)));
}

// A membership bought on the page is the server's state: it survives a restart.
void TstDevChatPages::fansPageJoinLasts()
{
    // Declared before the server, so it is destroyed after it and the folder is removed only when
    // the server no longer uses the file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("state.sqlite"));
    auto server = std::make_unique<VDevServer>(VDevServer::defaultThreadMode(), path, false);
    QVERIFY(server->start(0));
    const QString sessionId = server->accounts().openSession(QStringLiteral("10009"))->id;
    QCOMPARE(postJoin(*server, sessionId, QStringLiteral("10002"), QStringLiteral("1"))
                 .value(QStringLiteral("code"))
                 .toInt(),
             1);
    // The values are noted after the purchase and compared with those after the restart, so the
    // test depends on neither the price nor the clock.
    const qint64 overtime = VDevFansCommands::overtimeOf(*server, QStringLiteral("10002"), QStringLiteral("10009"));
    const double diamonds = VDevWallet::balance(*server, QStringLiteral("10009")).diamonds;
    // The old server has to be gone before the new one opens the same file. Assigning the new
    // server directly would build it while the old one still lived.
    server.reset();
    server = std::make_unique<VDevServer>(VDevServer::defaultThreadMode(), path, false);
    QVERIFY(server->start(0));
    QCOMPARE(VDevFansCommands::overtimeOf(*server, QStringLiteral("10002"), QStringLiteral("10009")), overtime);
    QCOMPARE(VDevWallet::balance(*server, QStringLiteral("10009")).diamonds, diamonds);
}

CV_TEST_MAIN(TstDevChatPages)
#include "tst_devchatpages.moc"
