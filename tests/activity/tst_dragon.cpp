// The lucky-dragon widgets: the value and countdown texts, the title's
// states under its toggle and ticks with the note that goes with it, the
// pages the title and the entry button open, the result popup's view and
// its avatars, a late avatar of an earlier push dropped.

#include "BuilderCheck.h"
#include "CvResources.h"
#include "CvServerAddresses.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "PromiseOutcome.h"
#include "VDevPictures.h"
#include "VDevPushBuilder.h"
#include "VDevServer.h"
#include "vDragonButton.h"
#include "vDragonOver.h"
#include "vDragonTitle.h"
#include "VGlobalConfig.h"
#include "VImageCachePaths.h"
#include "VInstanceOwner.h"
#include "VProtoBufMessage.h"
#include "vTextFram.h"
#include "vUiKitRelay.h"
#include "vUserImageInfoManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Upper limit for waits on avatars and ticks, in milliseconds. Waits end early once their
// condition holds.
constexpr int kWaitMs = 30000;
// Long enough that no real tick comes while a test drives the ticks itself.
constexpr int kNoTickMs = 3600 * 1000;

// A user as a nested map. The keys must match the field names of the message, since dragonPush()
// fills the fields by name.
QVariantMap dragonUser(const QString& userId, const QString& nickName, const QString& avatar)
{
    return { { "userId", userId }, { "nickName", nickName }, { "avatar", avatar } };
}

// Builds a push of the given type from named fields. On failure it logs the builder's reason and
// returns a null push; the title and the popup ignore null, so look for this warning when a later
// comparison fails without a clear cause.
VProtoMsgPtr dragonPush(const QString& name, const QVariantMap& fields)
{
    QString error;
    VProtoMsgPtr push = VDevPushBuilder::build(QStringLiteral("ActivityResult.") + name, fields, &error);
    if (!push)
        qWarning() << "dragon push" << name << error;
    return push;
}

// A complete rank push. The defaults are picked for their short forms: 12340 reads 1.23w, 15000
// reads 1.5w and 250000000 reads 2.5e, the texts topUserPanelTexts expects.
VProtoMsgPtr rankPush(int remainSecond, qint64 differ = 12340)
{
    return dragonPush(QStringLiteral("DragonTempleRankBroadcast"),
                      { { "remainSecond", remainSecond },
                        { "differ", differ },
                        { "score", 15000 },
                        { "subScore", 250000000 },
                        { "url", "activity/dragon/index.html" },
                        { "userInfo", dragonUser("10002", "主播", "/app/logo/user/dragon/10002.png") },
                        { "subUserInfo", dragonUser("10010", "首席", "/app/logo/user/dragon/10010.png") } });
}

// A top-one push. An invalid QVariant leaves isTopOne out, which is a different case from sending
// false: absent counts as first. The gap of 15000 appears in the note as 1.5w.
VProtoMsgPtr topOnePush(int remainSecond, const QVariant& isTopOne = QVariant())
{
    QVariantMap fields { { "remainSecond", remainSecond },
                         { "differ", 15000 },
                         { "url", "activity/dragon/index.html" } };
    if (isTopOne.isValid())
        fields.insert("isTopOne", isTopOne);
    return dragonPush(QStringLiteral("DragonRankTopOneBroadcast"), fields);
}

// Fields of a result push with a score of 50000, shown as 5w, and a winner without an avatar.
// hadAward is left out; tests add it when they need it. The chief's avatar can be chosen so that
// lateAvatarOfAnEarlierResultIsDropped can tell two pushes apart.
QVariantMap resultFields(const QVariantList& lucky, const QString& chiefAvatar = "/app/logo/user/dragon/10010.png")
{
    return { { "dragonScore", 50000 },
             { "userInfo", dragonUser("10002", "演示主播", "") },
             { "subUserInfo", dragonUser("10010", "首席用户名", chiefAvatar) },
             { "userList", lucky } };
}

// Returns an invalid colour while the label has no picture, so isValid() also tells the tests
// whether an avatar has arrived.
QColor centreColour(const QLabel* label)
{
    const QPixmap picture = label->pixmap(Qt::ReturnByValue);
    if (picture.isNull())
        return QColor();
    const QImage image = picture.toImage();
    // The middle survives a round cut, whereas the corners of an avatar disc do not.
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// One colour over the whole picture, so scaling it and cutting it to a disc leaves the colour in
// the middle unchanged.
QByteArray solidPng(const QColor& colour)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    return VDevPictures::pngBytes(image);
}

} // namespace

// Widgets are created as children of m_window and fed with pushes. Toggles and ticks are mostly
// called directly, so the state after a given number of seconds can be checked without waiting.
class TstDragon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shortNumber_data();
    void shortNumber();
    void countdown_data();
    void countdown();

    void rankPushStoresAndShows_data();
    // Stored values and shown state are checked apart, because an incomplete push may store some
    // fields without showing the title.
    void rankPushStoresAndShows();
    void titleSteps_data();
    // Plays one letter per step from the table and compares the final state, so a new case needs a
    // row but no new code.
    void titleSteps();
    void topUserPanelTexts_data();
    void topUserPanelTexts();
    void topOneLooks_data();
    void topOneLooks();
    // The one test here that leaves the title to its own timer.
    void realTicksCloseTheTitle();
    void closingKeepsTheTextFrame();
    void panelAvatars();
    void pagesOpened_data();
    void pagesOpened();

    void resultView_data();
    void resultView();
    void resultWithoutUsersKeepsTheView();
    // Guards against an old download overwriting a newer picture, using two avatars of different
    // colours and delays.
    void lateAvatarOfAnEarlierResultIsDropped();
    // Does nothing in a normal run: it is skipped unless the environment variable is set.
    void shot();

private:
    vDragonTitle* makeTitle();
    QLabel* label(QWidget* widget, const char* name) const { return widget->findChild<QLabel*>(QLatin1String(name)); }
    QPushButton* button(QWidget* widget, const char* name) const
    {
        return widget->findChild<QPushButton*>(QLatin1String(name));
    }
    // Calls the toggle's slot by name, so renaming the slot fails at run time and not when
    // compiling. A failed check returns from this helper but not from the test.
    static void click(vDragonTitle* title) { QVERIFY(QMetaObject::invokeMethod(title, "onClicked")); }
    // One second of the title's clock, without the timer. It works on a hidden title too, which
    // the steps after a close rely on.
    static void tick(vDragonTitle* title) { QVERIFY(QMetaObject::invokeMethod(title, "sltTimeOut")); }

    std::unique_ptr<VDevServer> m_server;
    // Not shown by init(). Tests show it after hiding their widget, so that the widget does not
    // appear along with it.
    std::unique_ptr<QWidget> m_window;
};

void TstDragon::init()
{
    cv::resourcesAnchor();
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    useServerPictureAndPageAddresses(*m_server);
    // The room window the widgets live in.
    m_window = std::make_unique<QWidget>();
    // Large enough for the fixed places the tests use, such as the title at 890, 130 and the note
    // at 820, 182.
    m_window->resize(1280, 720);
    QPalette palette = m_window->palette();
    palette.setColor(QPalette::Window, QColor(0x2b, 0x1d, 0x4a));
    m_window->setPalette(palette);
    m_window->setAutoFillBackground(true);
}

void TstDragon::cleanup()
{
    // Destroys the widgets, including a note still open in the window, before the server and the
    // shared instances go.
    m_window.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

// Returns a hidden title in a shown window with its timer held back. The window owns it.
vDragonTitle* TstDragon::makeTitle()
{
    auto* title = new vDragonTitle(m_window.get());
    title->setTickInterval(kNoTickMs);
    // titleSteps compares the note's position in the window, which depends on this one. Moving the
    // title means changing the expected point as well.
    title->move(890, 130);
    // Must come before the window is shown. A child that was not hidden explicitly would be shown
    // with its parent, and a visible title would no longer prove that a push had opened it.
    title->hide();
    m_window->show();
    return title;
}

// Below 10000 the number is written out; from there it is divided by 10000 with a w, and from
// 100000000 by that number with an e. Two decimals are kept, so 12340 / 10000 = 1.234 reads 1.23w.
void TstDragon::shortNumber_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("trimZeros");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << true << "0";
    QTest::newRow("9999") << qint64(9999) << true << "9999";
    QTest::newRow("10000") << qint64(10000) << true << "1w";
    QTest::newRow("12340") << qint64(12340) << true << "1.23w";
    QTest::newRow("15000") << qint64(15000) << true << "1.5w";
    // 10.00 must lose the zeros after the point but not the one before it, or 100000 would read
    // 1w.
    QTest::newRow("100000: zeros before the point stay") << qint64(100000) << true << "10w";
    // The unit is chosen before rounding: 9999.9999 rounds to 10000.00 and keeps its w instead of
    // turning into 1e.
    QTest::newRow("99999999 rounds up") << qint64(99999999) << true << "10000w";
    QTest::newRow("100000000") << qint64(100000000) << true << "1e";
    QTest::newRow("250000000") << qint64(250000000) << true << "2.5e";
    QTest::newRow("123400000") << qint64(123400000) << true << "1.23e";
    QTest::newRow("negative") << qint64(-5) << true << "0";
    QTest::newRow("untrimmed w") << qint64(10000) << false << "1.00w";
    QTest::newRow("untrimmed e") << qint64(250000000) << false << "2.50e";
    // Small numbers have no decimals in either mode.
    QTest::newRow("untrimmed digits") << qint64(120) << false << "120";
}

void TstDragon::shortNumber()
{
    QFETCH(qint64, value);
    QFETCH(bool, trimZeros);
    QFETCH(QString, text);
    QCOMPARE(formatShortNumber(value, trimZeros), text);
}

// Parts of a second are cut off, not rounded: 59999 ms still reads 59 seconds. 3661000 ms is 3600
// + 60 + 1 seconds.
void TstDragon::countdown_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "00:00:00";
    QTest::newRow("below a second") << 999 << "00:00:00";
    QTest::newRow("59 s") << 59999 << "00:00:59";
    QTest::newRow("1 h 1 min 1 s") << 3661000 << "01:01:01";
    QTest::newRow("100 h: hours not wrapped") << 360000000 << "100:00:00";
}

void TstDragon::countdown()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    QCOMPARE(formatCountdown(ms), text);
}

// The two partial pushes pin down the reading order: the plain values first, then the chief, then
// the winner, and the score after that. Without the winner the chief's avatar is stored but the
// score stays 0.
void TstDragon::rankPushStoresAndShows_data()
{
    QTest::addColumn<QStringList>("drop"); // fields left out of the push
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("subAvatar");
    QTest::addColumn<qint64>("score");
    QTest::newRow("whole push") << QStringList {} << true << "/app/logo/user/dragon/10010.png" << qint64(15000);
    QTest::newRow("without userInfo: chief stored, nothing shown")
        << QStringList { "userInfo" } << false << "/app/logo/user/dragon/10010.png" << qint64(0);
    QTest::newRow("without subUserInfo: nothing further") << QStringList { "subUserInfo" } << false << "" << qint64(0);
}

// The values read before a missing user stay; the title shows only a whole push.
void TstDragon::rankPushStoresAndShows()
{
    QFETCH(QStringList, drop);
    QFETCH(bool, shown);
    QFETCH(QString, subAvatar);
    QFETCH(qint64, score);
    // The numbers differ from one another, so a value stored in the wrong field is noticed.
    QVariantMap fields { { "remainSecond", 3700 },
                         { "differ", 5 },
                         { "subScore", 7 },
                         { "score", 15000 },
                         { "url", "activity/dragon/index.html" },
                         { "userInfo", dragonUser("10002", "a", "/app/logo/user/dragon/10002.png") },
                         { "subUserInfo", dragonUser("10010", "b", "/app/logo/user/dragon/10010.png") } };
    for (const QString& field : drop)
        fields.remove(field);
    vDragonTitle* title = makeTitle();
    title->updateTopUser(dragonPush(QStringLiteral("DragonTempleRankBroadcast"), fields));
    // A null push must leave the stored values and the shown state as they are, which the
    // comparisons below check.
    title->updateTopUser(VProtoMsgPtr());
    QCOMPARE(title->info().remainSecond, 3700);
    QCOMPARE(title->info().differ, qint64(5));
    QCOMPARE(title->info().subScore, qint64(7));
    QCOMPARE(title->info().url, QStringLiteral("activity/dragon/index.html"));
    QCOMPARE(title->info().subAvatar, subAvatar);
    QCOMPARE(title->info().score, score);
    QCOMPARE(title->isVisible(), shown);
    QCOMPARE(title->isTicking(), shown);
    // 3700 seconds are 3600 + 60 + 40. A push that does not show the title leaves the text at its
    // start value, although remainSecond was stored.
    QCOMPARE(title->timeText(), shown ? QStringLiteral("01:01:40") : QStringLiteral("00:00:00"));
    if (shown)
        QVERIFY(!title->findChild<QWidget*>(QStringLiteral("widget"))->isVisibleTo(title));
}

// Each tick takes a second off, so the expected time also confirms how many ticks were counted:
// 3700 seconds after four ticks read 01:01:36.
void TstDragon::titleSteps_data()
{
    // Steps: r a rank push (remainSecond as given), o a top-one push, c the
    // toggle, t a tick, x the room closes the title.
    QTest::addColumn<int>("remainSecond");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("titleShown");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<bool>("panelShown");
    QTest::addColumn<bool>("noteShown");
    QTest::addColumn<bool>("ticking");
    QTest::addColumn<QString>("time");
    QTest::newRow("rank: collapsed") << 3700 << "r" << true << false << false << false << true << "01:01:40";
    QTest::newRow("rank, toggle: details open") << 3700 << "rc" << true << true << true << false << true << "01:01:40";
    QTest::newRow("toggle twice: closed") << 3700 << "rcc" << true << false << false << false << true << "01:01:40";
    QTest::newRow("details stay four ticks") << 3700 << "rctttt" << true << true << true << false << true << "01:01:36";
    QTest::newRow("details close on the fifth tick")
        << 3700 << "rcttttt" << true << false << false << false << true << "01:01:35";
    // The second push closes the details and sets the clock again, even though the first had
    // opened them.
    QTest::newRow("a rank push collapses open details")
        << 3700 << "rcr" << true << false << false << false << true << "01:01:40";
    // The push itself still shows the title. The tick then finds no time left, closes it and stops
    // the clock.
    QTest::newRow("rank of 0 s: closes at the next tick")
        << 0 << "rt" << false << false << false << false << false << "00:00:00";
    QTest::newRow("rank of 2 s: shown one tick later")
        << 2 << "rt" << true << false << false << false << true << "00:00:01";
    // The same toggle opens a different thing after a top-one push: the details stay closed and
    // the note appears, while the title counts as expanded.
    QTest::newRow("top one, toggle: the note in the room window")
        << 3700 << "oc" << true << true << false << true << true << "01:01:40";
    QTest::newRow("note stays two ticks") << 3700 << "octt" << true << true << false << true << true << "01:01:38";
    // The note closes sooner than the details, after three ticks instead of five, and the title
    // then counts as collapsed again.
    QTest::newRow("note hides on the third tick")
        << 3700 << "octtt" << true << false << false << false << true << "01:01:37";
    QTest::newRow("top one, toggle twice: note hidden")
        << 3700 << "occ" << true << false << false << false << true << "01:01:40";
    // Ten ticks leave 3690 seconds, 01:01:30. The title is hidden, but its clock is still ticking.
    QTest::newRow("top one closes after ten ticks, the clock runs on")
        << 3700 << "otttttttttt" << false << false << false << false << true << "01:01:30";
    QTest::newRow("top one shown after nine ticks")
        << 3700 << "ottttttttt" << true << false << false << false << true << "01:01:31";
    // Nine ticks, a second push, nine more. Had the first ten seconds run on, the title would have
    // closed on the first tick after the second push.
    QTest::newRow("a new top-one push restarts the ten seconds")
        << 3700 << "otttttttttottttttttt" << true << false << false << false << true << "01:01:31";
    // The note does not go with its title: only the toggle and the text
    // countdown hide it (the end of the time stops the clock, which hides it too).
    QTest::newRow("room closes the title: the note stays")
        << 3700 << "ocx" << false << true << false << true << true << "01:01:40";
    // The second tick ends the time. The title closes without writing the text again, so it still
    // reads 00:00:01, and the expanded state is left as it was.
    QTest::newRow("top one ends while the note is open")
        << 2 << "octt" << false << true << false << false << false << "00:00:01";
    // The literals join to eight ticks, a toggle and two ticks. The title closes on its tenth
    // tick, when the note has seen two of its three and is therefore still open.
    QTest::newRow("top one closed after ten ticks with the note open")
        << 3700
        << "otttttttt"
           "c"
           "tt"
        << false << true << false << true << true << "01:01:30";
}

// The title's state after a sequence of pushes, toggles and ticks.
void TstDragon::titleSteps()
{
    QFETCH(int, remainSecond);
    QFETCH(QString, steps);
    QFETCH(bool, titleShown);
    QFETCH(bool, expanded);
    QFETCH(bool, panelShown);
    QFETCH(bool, noteShown);
    QFETCH(bool, ticking);
    QFETCH(QString, time);
    vDragonTitle* title = makeTitle();
    // The two kinds of push enter through different methods: r through updateTopUser() and o
    // through updateInfo().
    for (const QChar step : steps) {
        switch (step.toLatin1()) {
        case 'r':
            title->updateTopUser(rankPush(remainSecond));
            break;
        case 'o':
            title->updateInfo(topOnePush(remainSecond));
            break;
        case 'c':
            click(title);
            break;
        case 't':
            tick(title);
            break;
        case 'x':
            title->close();
            break;
        default:
            // A mistyped letter in the table fails the row instead of being skipped.
            QFAIL("unknown step");
        }
    }
    QCOMPARE(title->isVisible(), titleShown);
    QCOMPARE(title->isExpanded(), expanded);
    // Asked relative to the title, so the answer says whether the details are open even when the
    // title itself is hidden.
    QCOMPARE(title->findChild<QWidget*>(QStringLiteral("widget"))->isVisibleTo(title), panelShown);
    // The note sits in the room window and not in the title, so plain isVisible() works after the
    // title has closed.
    QCOMPARE(title->textFrame()->isVisible(), noteShown);
    QCOMPARE(title->isTicking(), ticking);
    QCOMPARE(title->timeText(), time);
    // The note's place and text are checked just in rows that start with a top-one push and use
    // the toggle, as a toggle after a rank push opens the details instead.
    if (steps.contains(QLatin1Char('c')) && steps.startsWith(QLatin1Char('o'))) {
        QCOMPARE(title->textFrame()->parentWidget(), m_window.get());
        // 70 to the left of the title's 890 and 52 below its 130.
        QCOMPARE(title->textFrame()->pos(), QPoint(820, 182));
        QVERIFY(title->textFrame()->text().contains(QStringLiteral("比第二名领先1.5w，")));
    }
}

// A gap of 0 or less means the highest level is reached and replaces the number with a
// congratulation.
void TstDragon::topUserPanelTexts_data()
{
    QTest::addColumn<qint64>("differ");
    QTest::addColumn<QString>("gap");
    QTest::newRow("a gap") << qint64(12340) << "距下一级奖励差1.23w";
    QTest::newRow("no gap") << qint64(0) << "恭喜已完成最高等级";
    QTest::newRow("negative gap") << qint64(-3) << "恭喜已完成最高等级";
}

void TstDragon::topUserPanelTexts()
{
    QFETCH(qint64, differ);
    QFETCH(QString, gap);
    vDragonTitle* title = makeTitle();
    title->updateTopUser(rankPush(3700, differ));
    // The details start collapsed after a rank push, so they are opened before their texts are
    // read.
    click(title);
    QCOMPARE(label(title, "label1")->text(), gap);
    QCOMPARE(label(title, "label2")->text(), QStringLiteral("神龙值1.5w"));
    QCOMPARE(label(title, "label3")->text(), QStringLiteral("贡献值2.5e"));
    QCOMPARE(button(title, "pushButton")->styleSheet(),
             QStringLiteral("border-image:url(:/Activity/Activity/icon_sq.png);}"));
}

// The first column is a QVariant so that a row can leave the field out. Absent and true must give
// the same look; false hides the toggle and moves the time from x 17 to 31.
void TstDragon::topOneLooks_data()
{
    QTest::addColumn<QVariant>("isTopOne");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("toggleShown");
    QTest::addColumn<QPoint>("timePos");
    QTest::newRow("isTopOne absent: first") << QVariant() << "dragon_one" << true << QPoint(17, 25);
    QTest::newRow("first") << QVariant(true) << "dragon_one" << true << QPoint(17, 25);
    QTest::newRow("no longer first") << QVariant(false) << "dragon_fail" << false << QPoint(31, 25);
}

void TstDragon::topOneLooks()
{
    QFETCH(QVariant, isTopOne);
    QFETCH(QString, picture);
    QFETCH(bool, toggleShown);
    QFETCH(QPoint, timePos);
    vDragonTitle* title = makeTitle();
    title->updateInfo(topOnePush(60, isTopOne));
    QVERIFY(title->isVisible());
    // The expected flag is taken from the picture's name, so a new picture in the table needs a
    // change here.
    QCOMPARE(title->isTopOne(), picture == QLatin1String("dragon_one"));
    QVERIFY(label(title, "label_title_pic")->styleSheet().contains(picture + QStringLiteral(".png")));
    QCOMPARE(button(title, "pushButton")->isVisibleTo(title), toggleShown);
    QCOMPARE(label(title, "label_time")->pos(), timePos);
    QPushButton* jump = button(title, "jumpButton");
    // The jump button is expected in the same place in both looks, unlike the toggle.
    QVERIFY(jump->isVisibleTo(title));
    QCOMPARE(jump->geometry(), QRect(0, 10, 74, 32));
}

// Real ticks of a short period count the seconds down to the close.
void TstDragon::realTicksCloseTheTitle()
{
    vDragonTitle* title = makeTitle();
    // Overrides the long interval from makeTitle() before the push, so the clock already starts
    // with the short one.
    title->setTickInterval(20);
    title->updateInfo(topOnePush(3));
    // Opened before the event loop runs, so no tick has been counted yet. The note's third tick is
    // also the last of the 3 seconds.
    click(title);
    QVERIFY(title->textFrame()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!title->isVisible(), kWaitMs);
    QCOMPARE(title->remainMs(), 0);
    QVERIFY(!title->isTicking());
    QVERIFY(!title->textFrame()->isVisible());
}

// Closing a title leaves its open note in the room window: only the toggle
// and the text countdown hide it.
void TstDragon::closingKeepsTheTextFrame()
{
    vDragonTitle* title = makeTitle();
    title->updateInfo(topOnePush(60));
    click(title);
    QVERIFY(title->textFrame()->isVisible());
    // Called as the room would, with time left on the clock, so what happens to the note is not
    // the effect of the time running out.
    title->close();
    QVERIFY(!title->isVisible());
    QVERIFY(title->textFrame()->isVisible());
}

// The open details load both avatars as discs; an unusable picture leaves
// the label as it was.
void TstDragon::panelAvatars()
{
    vDragonTitle* title = makeTitle();
    // The winner gets a picture the server can supply and the chief a path without one, so both
    // outcomes are seen in one push.
    QVariantMap fields { { "remainSecond", 60 },
                         { "userInfo", dragonUser("10002", "a", "/app/logo/user/dragon/10002.png") },
                         { "subUserInfo", dragonUser("10010", "b", "/test/notimage.png") } };
    title->updateTopUser(dragonPush(QStringLiteral("DragonTempleRankBroadcast"), fields));
    click(title);
    // The first picture slot belongs to the winner from userInfo, the second to the chief from
    // subUserInfo.
    QLabel* anchor = label(title, "label_pic1");
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(anchor).isValid(), kWaitMs);
    QCOMPARE(anchor->pixmap(Qt::ReturnByValue).size(), QSize(20, 20));
    // The unusable one settles too (with a path that holds no picture) and
    // stays a text.
    auto settled = std::make_shared<bool>(false);
    // The shared flag is captured by value and so stays alive if the wait below gives up before
    // the request settles. Success and failure both count, since either means that waiting longer
    // would change nothing.
    vUserImageInfoManager::getInstance()
        ->requestTempImage(QStringLiteral("/test/notimage.png"))
        .then([settled](const QString&) { *settled = true; })
        .fail([settled] { *settled = true; });
    QTRY_VERIFY_WITH_TIMEOUT(*settled, kWaitMs);
    // The text a label gets from Qt Designer. Finding it unchanged shows that the failed picture
    // neither cleared nor replaced the content.
    QCOMPARE(label(title, "label_pic2")->text(), QStringLiteral("TextLabel"));
    QVERIFY(!centreColour(label(title, "label_pic2")).isValid());
}

// The table is built before init() starts the server, so addresses use a placeholder that the test
// expands later.
void TstDragon::pagesOpened_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened"); // "H5:" stands for the H5 server's address
    QTest::newRow("relative page") << "activity/dragon/index.html"
                                   << "H5:activity/dragon/index.html";
    QTest::newRow("absolute page of the H5 server") << "H5:activity/dragon/join.html"
                                                    << "H5:activity/dragon/join.html";
    QTest::newRow("foreign absolute address: unchanged") << "https://dragon.example/x.html"
                                                         << "https://dragon.example/x.html";
    QTest::newRow("\"@host\" stays a path of the H5 server") << "@other.host/x.html"
                                                             << "H5:@other.host/x.html";
    QTest::newRow("\"../\" is joined as it stands") << "../../x.html"
                                                    << "H5:../../x.html";
    // The server's address ends in a slash already, so the result has two. The parts are joined
    // without tidying up.
    QTest::newRow("leading slash after the H5 address") << "/activity/x.html"
                                                        << "H5:/activity/x.html";
    QTest::newRow("empty: the H5 server itself") << ""
                                                 << "H5:";
}

// Both the title's jump and the entry button put the H5 server's address
// before a page not starting with "http" once and store it; the button
// opens half size.
void TstDragon::pagesOpened()
{
    QFETCH(QString, url);
    QFETCH(QString, opened);
    const QString h5 = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    // The joined addresses in the table count on this ending.
    QVERIFY(h5.endsWith(QLatin1String("/h5/")));
    // Takes its argument by value, so it can change it. The 3 is the length of the placeholder.
    const auto expand = [&](QString text) {
        if (text.startsWith(QLatin1String("H5:")))
            text = h5 + text.mid(3);
        return text;
    };
    url = expand(url);
    opened = expand(opened);
    QSignalSpy pages(vUiKitRelay::getInstance(), &vUiKitRelay::sigOpenBrowser);

    vDragonTitle* title = makeTitle();
    title->updateInfo(
        dragonPush(QStringLiteral("DragonRankTopOneBroadcast"), { { "remainSecond", 60 }, { "url", url } }));
    // Before a click the address is still the one from the push; the full address is stored on the
    // first click.
    QCOMPARE(title->url(), url);
    button(title, "jumpButton")->click();
    // The second click works on the stored full address. It must open the same page, which shows
    // that the server's address is not added twice.
    button(title, "jumpButton")->click();
    QCOMPARE(pages.size(), 2);
    for (const QList<QVariant>& page : pages)
        QCOMPARE(page, (QList<QVariant> { opened, false, false }));
    QCOMPARE(title->url(), opened);

    // Drops the title's two entries, so the count below belongs to the entry button.
    pages.clear();
    // Created after makeTitle() has shown the window, so it does not appear along with its parent
    // and has to be shown in its own right.
    auto* entry = new vDragonButton(m_window.get());
    entry->setUrl(url);
    QVERIFY(entry->isVisible());
    QCOMPARE(entry->url(), url);
    button(entry, "pushButton")->click();
    button(entry, "pushButton")->click();
    QCOMPARE(pages.size(), 2);
    // The first flag is true here and false for the title's jump: this is the half size.
    for (const QList<QVariant>& page : pages)
        QCOMPARE(page, (QList<QVariant> { opened, true, false }));
}

// Two layouts alternate. With hadAward false the frame is hidden and the blessing moves from x 48
// to 102; with exactly one lucky user the first slot moves to the middle.
void TstDragon::resultView_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("frameShown");
    QTest::addColumn<QPoint>("blessingPos");
    QTest::addColumn<QString>("blessing");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lucky"); // texts of the two lucky slots
    QTest::addColumn<bool>("noneShown");
    QTest::addColumn<QPoint>("firstTextPos");
    QTest::addColumn<QPoint>("firstPicPos");
    const QVariantMap one = dragonUser("20001", "幸运一", "/app/logo/user/dragon/20001.png");
    const QVariantMap two = dragonUser("20002", "幸运用户二号啊", "/app/logo/user/dragon/20002.png");
    const QVariantMap three = dragonUser("20003", "三", "/app/logo/user/dragon/20003.png");
    // Places of the first slot's text and picture. The pair places also hold when there are no
    // lucky users.
    const QPoint pair(67, 319), pairPic(29, 312), single(116, 319), singlePic(73, 312);
    const QString title = QStringLiteral("恭喜演示主播\n成为神龙尊者，获得");

    QVariantMap fields = resultFields({});
    // A missing hadAward counts as true, so the frame is shown.
    QTest::newRow("no lucky users, hadAward absent: frame shown")
        << fields << true << QPoint(48, 85) << "5w神龙祝福" << title << QStringList { "", "" } << true << pair
        << pairPic;
    fields = resultFields({ one });
    fields.insert("hadAward", false);
    fields.insert("dragonScore", 123400000);
    QTest::newRow("one lucky user, centred; no frame") << fields << false << QPoint(102, 85) << "1.23e神龙祝福" << title
                                                       << QStringList { "幸运一", "" } << false << single << singlePic;
    fields = resultFields({ one, two, three });
    fields.insert("hadAward", true);
    // A score of 0 is written out as 0 and does not empty the text.
    fields.insert("dragonScore", 0);
    // Names longer than six characters are cut to five plus three dots: the second user's seven
    // become five. The third user has no slot and is left out.
    QTest::newRow("three lucky users: the first two, a long name shortened")
        << fields << true << QPoint(48, 85) << "0神龙祝福" << title << QStringList { "幸运一", "幸运用户二..." }
        << false << pair << pairPic;
    // The name is empty but the user is still in the list, so the layout for two applies and the
    // text for no lucky users stays hidden.
    QVariantMap nameless = one;
    nameless.insert("nickName", "");
    fields = resultFields({ nameless, two });
    QTest::newRow("a lucky user without a name: an empty slot that still counts")
        << fields << true << QPoint(48, 85) << "5w神龙祝福" << title << QStringList { "", "幸运用户二..." } << false
        << pair << pairPic;
    fields = resultFields({ one });
    // The tag characters count like others, so the first five are the opening tag and two
    // characters of the name.
    fields.insert("userInfo", dragonUser("10002", "<b>七个字的名字</b>", ""));
    QTest::newRow("winner's name of markup shortened, shown as text")
        << fields << true << QPoint(48, 85) << "5w神龙祝福" << QStringLiteral("恭喜<b>七个...\n成为神龙尊者，获得")
        << QStringList { "幸运一", "" } << false << single << singlePic;
    fields = resultFields({ one });
    // Exactly at the limit, the longest name that stays whole.
    fields.insert("userInfo", dragonUser("10002", "六个字的名字", ""));
    QTest::newRow("six characters shown whole")
        << fields << true << QPoint(48, 85) << "5w神龙祝福" << QStringLiteral("恭喜六个字的名字\n成为神龙尊者，获得")
        << QStringList { "幸运一", "" } << false << single << singlePic;
}

void TstDragon::resultView()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, frameShown);
    QFETCH(QPoint, blessingPos);
    QFETCH(QString, blessing);
    QFETCH(QString, title);
    QFETCH(QStringList, lucky);
    QFETCH(bool, noneShown);
    QFETCH(QPoint, firstTextPos);
    QFETCH(QPoint, firstPicPos);
    auto* over = new vDragonOver(m_window.get());
    // Hidden before the window is shown, so that the later visibility comes from showResult().
    over->hide();
    m_window->show();
    // A first push with other users: every slot and text is replaced.
    over->showResult(
        dragonPush(QStringLiteral("DragonResultBroadcast"),
                   resultFields({ dragonUser("1", "旧一", "/a.png"), dragonUser("2", "旧二", "/b.png") })));
    over->showResult(dragonPush(QStringLiteral("DragonResultBroadcast"), fields));
    QVERIFY(over->isVisible());
    QCOMPARE(over->titleText(), title);
    QCOMPARE(over->chiefText(), QStringLiteral("首席用户名"));
    // Picture and text of the frame are asked relative to the popup, and both must follow hadAward
    // together.
    QCOMPARE(label(over, "label_two_pic")->isVisibleTo(over), frameShown);
    QCOMPARE(label(over, "label_two_text")->isVisibleTo(over), frameShown);
    QCOMPARE(label(over, "label_one")->pos(), blessingPos);
    // The blessing's text moves with its picture: same x, fixed y of 171.
    QCOMPARE(label(over, "label_one_text")->pos(), QPoint(blessingPos.x(), 171));
    QCOMPARE(label(over, "label_one_text")->text(), blessing);
    QCOMPARE(label(over, "label_four_text1")->text(), lucky.at(0));
    QCOMPARE(label(over, "label_four_text2")->text(), lucky.at(1));
    QCOMPARE(label(over, "label_no")->isVisibleTo(over), noneShown);
    QCOMPARE(label(over, "label_four_text1")->pos(), firstTextPos);
    QCOMPARE(label(over, "label_four_pic1")->pos(), firstPicPos);
    // The second slot has one place in both layouts; it is the first that moves.
    QCOMPARE(label(over, "label_four_text2")->pos(), QPoint(197, 319));
    const QString imageServer = VGlobalConfig::getInstance()->getConfig(QStringLiteral("ImageResServer"));
    // The stored avatars must already carry the picture server's address, although the push has
    // bare paths.
    for (const QString& avatar : over->info().avatarList)
        QVERIFY2(avatar.startsWith(imageServer), qPrintable(avatar));
    // By default a QLabel guesses whether a text is markup. Names come from users, so plain text
    // has to be set for a name with tags to appear literally.
    for (QLabel* each : over->findChildren<QLabel*>())
        QCOMPARE(each->textFormat(), Qt::PlainText);
    // The lucky users' avatars arrive as discs in their slots.
    if (!lucky.at(0).isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(centreColour(label(over, "label_four_pic1")).isValid(), kWaitMs);
        QCOMPARE(label(over, "label_four_pic1")->pixmap(Qt::ReturnByValue).size(), QSize(30, 30));
    }
    // The chief's picture is expected in every row, at 28 pixels instead of the 30 of the lucky
    // users.
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(label(over, "label_three_pic")).isValid(), kWaitMs);
    QCOMPARE(label(over, "label_three_pic")->pixmap(Qt::ReturnByValue).size(), QSize(28, 28));
    QPushButton* close = button(over, "pushButton_close");
    close->click();
    QVERIFY(!over->isVisible());
    // Closing must hide the popup without deleting it, as it is used again for the next result.
    // The checks after close() rely on that too.
    QVERIFY(!over->testAttribute(Qt::WA_DeleteOnClose));
}

// A push without the winner or the chief stores only "hadAward".
void TstDragon::resultWithoutUsersKeepsTheView()
{
    auto* over = new vDragonOver(m_window.get());
    over->hide();
    m_window->show();
    over->showResult(dragonPush(QStringLiteral("DragonResultBroadcast"), resultFields({})));
    // Closed in between, so a second push that opened the popup would be noticed.
    over->close();
    QVariantMap fields = resultFields({});
    fields.remove("subUserInfo");
    fields.insert("hadAward", false);
    // The new winner's name comes with a push that lacks the chief. Seeing the old name afterwards
    // shows that the push was not stored halfway.
    fields.insert("userInfo", dragonUser("10002", "新名字", ""));
    over->showResult(dragonPush(QStringLiteral("DragonResultBroadcast"), fields));
    over->showResult(VProtoMsgPtr());
    QVERIFY(!over->isVisible());
    // False was sent in the incomplete push, so this value must have been taken before the missing
    // chief ended the reading.
    QVERIFY(!over->hadAward());
    QCOMPARE(over->info().nickName, QStringLiteral("演示主播"));
    QCOMPARE(over->titleText(), QStringLiteral("恭喜演示主播\n成为神龙尊者，获得"));
}

// The chief's avatar of a first push arrives after the second push's: the
// second stays.
void TstDragon::lateAvatarOfAnEarlierResultIsDropped()
{
    const auto route = [this](const QString& path, const QColor& colour, int delayMs) {
        // The handler runs later, when a request comes in, so it captures colour and delay by
        // value.
        m_server->setHttpRoute(QStringLiteral("GET"), path, [colour, delayMs](const VDevHttpRequest&) {
            VDevHttpReply reply;
            reply.contentType = "image/png";
            reply.body = solidPng(colour);
            reply.delayMs = delayMs;
            return reply;
        });
    };
    // The picture server's address ends in a slash and the avatar path begins with one, hence the
    // two. The routes must be spelled the same way to match.
    route(QStringLiteral("/res//dragon/slow.png"), Qt::red, 1500);
    route(QStringLiteral("/res//dragon/fast.png"), Qt::blue, 0);
    // No picture of an earlier run in the cache.
    for (const char* path : { "/dragon/slow.png", "/dragon/fast.png" })
        QFile::remove(vUserImageInfoManager::getInstance()->getTempImagePath(VImageCachePaths::completed(path)));
    auto* over = new vDragonOver(m_window.get());
    m_window->show();
    over->showResult(dragonPush(QStringLiteral("DragonResultBroadcast"), resultFields({}, "/dragon/slow.png")));
    // Sent without running the event loop in between, so the second push arrives while the first
    // avatar is still unanswered. The red picture is held back 1500 ms, the blue one is not.
    over->showResult(dragonPush(QStringLiteral("DragonResultBroadcast"), resultFields({}, "/dragon/fast.png")));
    QLabel* chief = label(over, "label_three_pic");
    QTRY_COMPARE_WITH_TIMEOUT(centreColour(chief), QColor(Qt::blue), kWaitMs);
    // Asked after the popup's download, this one (a request of its own)
    // settles after it.
    const auto slow = trackPromise(vUserImageInfoManager::getInstance()->requestTempImage("/dragon/slow.png"));
    QTRY_VERIFY_WITH_TIMEOUT(slow->settled, kWaitMs);
    // One request is the popup's and one the test's. The count shows that the red picture really
    // was fetched for the popup and not answered from the cache, so the check below means
    // something.
    QCOMPARE(m_server->httpRequests(QStringLiteral("/res//dragon/slow.png")).size(), 2);
    // Still blue after the red answer has settled, so the earlier push's picture was dropped.
    QCOMPARE(centreColour(chief), QColor(Qt::blue));
}

// A picture of the dragon widgets in their room window (CV_DRAGON_SHOT names the file).
void TstDragon::shot()
{
    const QString file = qEnvironmentVariable("CV_DRAGON_SHOT");
    if (file.isEmpty())
        QSKIP("CV_DRAGON_SHOT not set");
    vDragonTitle* title = makeTitle();
    title->updateTopUser(rankPush(3700));
    click(title);
    vDragonTitle* topOne = makeTitle();
    // makeTitle() puts both titles in the same place, so the second is moved to the side.
    topOne->move(760, 130);
    topOne->updateInfo(topOnePush(600));
    click(topOne);
    auto* entry = new vDragonButton(m_window.get());
    entry->move(1020, 585);
    entry->setUrl(QStringLiteral("activity/dragon/join.html"));
    auto* over = new vDragonOver(m_window.get());
    over->move(512, 158);
    over->showResult(
        dragonPush(QStringLiteral("DragonResultBroadcast"),
                   resultFields({ dragonUser("20001", "幸运一", "/app/logo/user/dragon/20001.png"),
                                  dragonUser("20002", "幸运用户二号", "/app/logo/user/dragon/20002.png") })));
    // The second lucky user's and the chief's avatars are waited for, so that the picture is not
    // taken with these slots still empty.
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(label(over, "label_four_pic2")).isValid(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(label(title, "label_pic2")).isValid(), kWaitMs);
    QVERIFY(m_window->grab().save(file));
}

// As the Q_OBJECT class is defined in this .cpp file, its moc output is included below.
CV_TEST_MAIN(TstDragon)
#include "tst_dragon.moc"
