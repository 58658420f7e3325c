// The PK level page and its running-PK rows against an in-process local
// server, through the live manager's requests: the demo viewer 10001 watching
// the demo anchor 10002, whose PK against 10006 runs.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "PkServerFixture.h"
#include "UiDemo.h"
#include "VDevAccounts.h"
#include "VDevFightRankCommands.h"
#include "VDevPkLevelCommands.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VPkLevelInfoWidget.h"
#include "VPkListItem.h"
#include "vUserImageInfoManager.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

// Upper limit in milliseconds for a single wait. The waits return as soon as their condition
// holds, so a passing run does not spend this time; it only bounds how long a failing case blocks.
constexpr int kWaitMs = 15000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
// Command name under which the server double files list requests. oneListRequestAtATime() delays
// replies by it and counts requests by it, so it must match the command the live manager sends.
const QString kFightList = QStringLiteral("LiveRoomCmd.getAllFightRoomList");

// Searches the whole tree below parent by object name and type and gives null when nothing fits.
// The callers use the result directly, so name has to be that of an existing T.
template <class T> T* child(QWidget* parent, const QString& name)
{
    return parent->findChild<T*>(name);
}

QString labelText(QWidget* page, const QString& name)
{
    return child<QLabel>(page, name)->text();
}

// Joins the two names of each row as "inviter|invitee", in the order of pkItems(). It reads the
// data stored in the row and not the labels, so elided label text does not change the result.
QStringList rowNames(const VPkLevelInfoWidget& page)
{
    QStringList names;
    for (VPkListItem* row : page.pkItems())
        names << row->fightRoomInfo().inviterName + QLatin1Char('|') + row->fightRoomInfo().inviteeName;
    return names;
}

// Runs action on the modal message box once it shows; closes whatever is
// modal after the wait so that a failing case cannot hang.
void onModalBox(std::function<void(MyMessageBox*)> action)
{
    // The timer has no parent because it must outlive this function: the caller arms it first and
    // only then makes the click that opens the box. It deletes itself on either way out.
    auto* poll = new QTimer;
    // Shared with the lambda, which runs long after this function has returned. The time counts
    // from the arming, not from the first tick.
    auto deadline = std::make_shared<QDeadlineTimer>(kWaitMs);
    QObject::connect(poll, &QTimer::timeout, [poll, action, deadline] {
        // The cast gives null both when nothing is modal and when another kind of window is, so
        // polling goes on in either case until the deadline.
        auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            // Stopped before action runs, since action may let events through and a further tick
            // would call it a second time on the same box. deleteLater() is needed because the
            // lambda running here belongs to the timer.
            poll->stop();
            poll->deleteLater();
            action(box);
        } else if (deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            qWarning("no modal box showed up");
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        }
    });
    // The ticks are delivered by whichever event loop is running, including the nested one of the
    // box. That is why a test can block in the click that opens the box and still have it
    // answered.
    poll->start(10);
}

QStringList takeBoxes()
{
    return pkShownBoxes(true);
}

// Sends a lone release event, with no press before it, at a position local to widget. sendEvent()
// is synchronous: when the click opens a question, this returns only after the question is closed,
// so callers can check the outcome on the next line.
void release(QWidget* widget, const QPoint& pos, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent event(QEvent::MouseButtonRelease, pos, widget->mapToGlobal(pos), button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// The live manager's statistics and running PKs of the anchor kAnchor; room
// entries and browser pages are only recorded.
class LevelPageLive : public CvLiveDouble
{
public:
    // statistics() expects the request sent for the page to carry this id.
    LevelPageLive() { anchorId = kAnchor; }
    // Passed on to the real manager so that the request travels to the local server and the result
    // comes back as VLiveMgr's sigChangePkLevelInfo, the signal the tests wait for.
    QtPromise::QPromise<void> getAnchorFightInfo(const QString& anchorId) override
    {
        return VLiveMgr::getInstance()->getAnchorFightInfo(anchorId);
    }
    // Returns the manager's own promise, so a refused list reaches the page as a failure and not
    // as an empty success.
    QtPromise::QPromise<KxServerResponse> getAllFightRoomList() override
    {
        return VLiveMgr::getInstance()->getAllFightRoomList();
    }
};

} // namespace

// Each function and each data row gets a new server, live double and page from init() and gives
// them up in cleanup(). What outlives them is process-wide: the pending-request flag, the
// session's room id and the image cache.
class TstPkLevelPage : public QObject
{
    Q_OBJECT

private slots:

    // Qt Test calls this once, ahead of the first init(), whereas init() and cleanup() surround
    // each data row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void statistics_data();
    void statistics();
    void nameAndAvatarOnlyOfTheShownAnchor();
    void runningPks_data();
    void runningPks();
    void oneListRequestAtATime();
    void refusedListKeepsTheRows();
    void rowWithoutAvatarsKeepsTheKnownAddress();
    void rowNamesAndAvatars_data();
    void rowNamesAndAvatars();
    void rowClicks_data();
    void rowClicks();
    void listReplyDuringTheQuestion();
    void rulesPageAndDragBand();
    void demoPictures();

private:
    // Kept out of the private slots, as Qt Test would otherwise run it as a test of its own.
    void showPkingTab();

    PkServerFixture m_fixture;
    // Borrowed from m_fixture, and valid only between its start() and stop().
    VDevServer* m_server = nullptr;
    // Declared before m_page so that the page is destroyed first even if cleanup() has not run.
    std::unique_ptr<LevelPageLive> m_live;
    std::unique_ptr<VPkLevelInfoWidget> m_page;
};

void TstPkLevelPage::init()
{
    QVERIFY(m_fixture.start(kViewer));
    m_server = &m_fixture.server();
    // The double is in place before the page is built and, by the order in cleanup(), stays until
    // the page is gone.
    m_live = std::make_unique<LevelPageLive>();
    m_page = std::make_unique<VPkLevelInfoWidget>();
}

void TstPkLevelPage::cleanup()
{
    // A list request still out would keep the next function's page from asking.
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    takeBoxes();
    // The page goes first, then the double it calls, then the server that both depend on.
    m_page.reset();
    m_live.reset();
    m_server = nullptr;
    m_fixture.stop();
    // Objects given to deleteLater() go only when their DeferredDelete event is handled. The null
    // receiver means all objects, so rows and timers of this function do not reach into the next
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // rowClicks() sets this session-wide id. Left at "LP10002", it would make the next click on
    // the inviter answer with the notice instead of the question.
    VLiveSession::getInstance()->currentRoomId.clear();
    VInstanceOwner::resetAll();
}

// Each row lists only the fields it changes; those it leaves out keep the demo anchor's values.
// That is why "2", "10" and "7/10" come back in rows that touch only the streak, a rank or
// lastFightRank.
void TstPkLevelPage::statistics_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("values"); // label_data1 … label_data6
    QTest::addColumn<QString>("streakCaption");
    QTest::addColumn<bool>("rankShown");
    QTest::newRow("the demo anchor") << QVariantMap() << QStringList { "2", "10", "3", "20+", "8", "7/10" } << "连胜"
                                     << true;
    // A streak of -3 is shown as 3 under the losing caption. Week rank 20 is still a plain number,
    // so "20+" begins above it; zero counts and a zero month rank become "-", and a lastFightRank
    // of 4 hides the rank label.
    QTest::newRow("losing streak, rank 20, no fights")
        << QVariantMap { { "anchorStreakCount", -3 }, { "fightWeekRank", 20 }, { "fightMonthRank", 0 },
                         { "monthCount", 0 },         { "dayCount", 0 },       { "lastFightRank", 4 } }
        << QStringList { "-", "-", "3", "20", "-", "-" } << "连败" << false;
    // The shortest losing streak that is shown: -2 reads "2" with the losing caption. A
    // lastFightRank of 0 hides the rank label just as 4 does.
    QTest::newRow("streak -2") << QVariantMap { { "anchorStreakCount", -2 }, { "lastFightRank", 0 } }
                               << QStringList { "2", "10", "2", "20+", "8", "7/10" } << "连败" << false;
    // One lost fight is no streak yet: the value is "-" and the caption stays the winning one. A
    // lastFightRank of 1 shows the rank label.
    QTest::newRow("streak -1") << QVariantMap { { "anchorStreakCount", -1 }, { "lastFightRank", 1 } }
                               << QStringList { "2", "10", "-", "20+", "8", "7/10" } << "连胜" << true;
    // One won fight is no streak either, and a week rank of 0 means unranked, so "-" stands in
    // place of a zero.
    QTest::newRow("streak 1, week rank 0") << QVariantMap { { "anchorStreakCount", 1 }, { "fightWeekRank", 0 } }
                                           << QStringList { "2", "10", "-", "-", "8", "7/10" } << "连胜" << true;
}

// The live manager's statistics of the anchor fill the level tab.
void TstPkLevelPage::statistics()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, values);
    QFETCH(QString, streakCaption);
    QFETCH(bool, rankShown);
    // The first row passes an empty map and so tests the demo record as the server holds it.
    // Changes have to be in before the request below is sent.
    if (!fields.isEmpty())
        VDevFightRankCommands::setFightRecord(*m_server, kAnchor, fields);
    // The spy exists before the request goes out, so a quick reply cannot slip past it.
    QSignalSpy changed(VLiveMgr::getInstance(), &VLiveMgr::sigChangePkLevelInfo);
    // The request is static and names no page: m_page fills itself when the reply arrives, and the
    // checks below read it after the signal.
    VPkLevelInfoWidget::requestPkLevelInfo();
    QVERIFY(changed.wait(kWaitMs));
    QCOMPARE(requestText(m_server->requests(QStringLiteral("LiveRoomCmd.getAnchorFightInfo")).first(), "anchorId"),
             kAnchor);
    QCOMPARE(m_page->currentAnchorId(), kAnchor);
    QStringList shown;
    // The labels are numbered from 1 and stand in the order of the values column.
    for (int i = 1; i <= 6; ++i)
        shown << labelText(m_page.get(), QStringLiteral("label_data%1").arg(i));
    QCOMPARE(shown, values);
    QCOMPARE(labelText(m_page.get(), QStringLiteral("label_text3")), streakCaption);
    // The page is not shown in this test, so isVisible() would be false for each of its children.
    // isHidden() tells whether the label itself was hidden.
    QCOMPARE(!child<QLabel>(m_page.get(), QStringLiteral("label_rank"))->isHidden(), rankShown);
}

// The name comes from the user cache, the avatar from the image cache, both
// only for the anchor shown.
void TstPkLevelPage::nameAndAvatarOnlyOfTheShownAnchor()
{
    // The statistics come first because they give the page its anchor; the picture signals below
    // are matched against that id.
    QSignalSpy changed(VLiveMgr::getInstance(), &VLiveMgr::sigChangePkLevelInfo);
    VPkLevelInfoWidget::requestPkLevelInfo();
    QVERIFY(changed.wait(kWaitMs));
    auto* logo = child<QLabel>(m_page.get(), QStringLiteral("label_userlogo"));
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = m_fixture.filePath(QStringLiteral("logo.png"));
    QVERIFY(picture.save(path));
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // The signals are emitted by hand in place of a download. The first has another user's id and
    // the second the right id but a head frame, so the logo must still be empty after both.
    emit images->sigDownLoadImageFinsh(QStringLiteral("10006"), path, E_LoadImage_Avatar);
    emit images->sigDownLoadImageFinsh(kAnchor, path, E_LoadImage_HeadFrame);
    QVERIFY(logo->pixmap(Qt::ReturnByValue).isNull());
    emit images->sigDownLoadImageFinsh(kAnchor, path, E_LoadImage_Avatar);
    // The 64 by 64 picture has been scaled to the 50 pixels of the logo.
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).size(), QSize(50, 50));
}

// click() also works while the page is hidden. To select the tab a second time, the tests first go
// back to radioButton_level.
void TstPkLevelPage::showPkingTab()
{
    child<QRadioButton>(m_page.get(), QStringLiteral("radioButton_pking"))->click();
}

// The mode travels as an int, so the enum needs no metatype registration; runningPks() casts it
// back.
void TstPkLevelPage::runningPks_data()
{
    using Mode = VDevPkLevelCommands::FightListMode;
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("invalidLogged");
    // The next row expects the same two names: its additional entry without an invitee is dropped
    // and logged, and the valid entries around it stay.
    QTest::newRow("two PKs") << int(Mode::Demo) << QStringList { "演示主播|对战主播", "小红|小明" } << false;
    QTest::newRow("one without invitee: skipped")
        << int(Mode::OneWithoutInvitee) << QStringList { "演示主播|对战主播", "小红|小明" } << true;
    // The row expects decoded text, so no escape sequence may survive into the stored names.
    QTest::newRow("escaped names") << int(Mode::EscapedNames) << QStringList { "ab cd|整蛊" } << false;
    QTest::newRow("none: the notice") << int(Mode::Empty) << QStringList() << false;
}

void TstPkLevelPage::runningPks()
{
    QFETCH(int, mode);
    QFETCH(QStringList, rows);
    QFETCH(bool, invalidLogged);
    // Set before the tab is selected, since selecting the tab is what sends the list request.
    VDevPkLevelCommands::setFightListMode(*m_server, VDevPkLevelCommands::FightListMode(mode));
    CvLogCapture log;
    m_page->show();
    showPkingTab();
    auto* stack = child<QStackedWidget>(m_page.get(), QStringLiteral("stackedWidget"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_pking"));
    // The pending flag is already up when the click returns, as oneListRequestAtATime() checks, so
    // waiting for it to drop waits for the reply.
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    QCOMPARE(rowNames(*m_page), rows);
    QVERIFY(log.joined().contains(QStringLiteral("getAllFightRoomList size")));
    QCOMPARE(log.joined().contains(QStringLiteral("getAllFightRoomList item invalid")), invalidLogged);
    // The notice is visible exactly when the list is empty.
    QCOMPARE(!child<QWidget>(m_page.get(), QStringLiteral("widget_noFind"))->isHidden(), rows.isEmpty());
    // Rows sit under the notice in the server's order.
    for (int i = 1; i < m_page->pkItems().size(); ++i)
        QVERIFY(m_page->pkItems().at(i)->y() > m_page->pkItems().at(i - 1)->y());
    // The avatars are known to the image cache by anchor id.
    if (!rows.isEmpty())
        QVERIFY(!vUserImageInfoManager::getInstance()->getImagePath(kAnchor, E_LoadImage_Avatar).isEmpty());
    // Closing goes back to the level tab.
    QTest::mouseClick(child<QPushButton>(m_page.get(), QStringLiteral("pushButton_close")), Qt::LeftButton);
    // Closing only hides the page. m_page still owns it, so the tab it went back to can be read
    // afterwards.
    QVERIFY(!m_page->isVisible());
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_level"));
    QVERIFY(child<QRadioButton>(m_page.get(), QStringLiteral("radioButton_level"))->isChecked());
}

// Selecting the list tab again while a request is out sends nothing more.
void TstPkLevelPage::oneListRequestAtATime()
{
    // The 300 ms hold the first reply back long enough for the tab to be left and selected again
    // while that request is out.
    m_server->setReplyDelay(kFightList, 300);
    showPkingTab();
    child<QRadioButton>(m_page.get(), QStringLiteral("radioButton_level"))->click();
    showPkingTab();
    QVERIFY(VPkLevelInfoWidget::fightRoomListPending());
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    // Two selections, one request: the second one found the flag up and sent nothing.
    QCOMPARE(m_server->requests(kFightList).size(), 1);
    QCOMPARE(m_page->pkItems().size(), 2);
    // With the flag down again the same two clicks do send a request, which takes the count from 1
    // to 2.
    child<QRadioButton>(m_page.get(), QStringLiteral("radioButton_level"))->click();
    showPkingTab();
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kFightList).size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
}

void TstPkLevelPage::refusedListKeepsTheRows()
{
    showPkingTab();
    QTRY_COMPARE_WITH_TIMEOUT(m_page->pkItems().size(), 2, kWaitMs);
    // Rows on screen do not prove that the flag has dropped. If it were still up, the second
    // selection below would send nothing and the refusal would not occur.
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    // Becomes null if the row is deleted. The size alone could not tell the old rows from two
    // rebuilt ones.
    const QPointer<VPkListItem> first = m_page->pkItems().first();
    VDevPkLevelCommands::setFightListMode(*m_server, VDevPkLevelCommands::FightListMode::Refused);
    CvLogCapture log;
    child<QRadioButton>(m_page.get(), QStringLiteral("radioButton_level"))->click();
    showPkingTab();
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("getAllFightRoomList fail1")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    QCOMPARE(m_page->pkItems().size(), 2);
    // Carries out any pending deleteLater(), so a row that was merely marked for deletion would
    // show up as null on the next line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);
    QVERIFY(takeBoxes().isEmpty());
}

// A row that names no avatar leaves the address the image cache knew alone.
void TstPkLevelPage::rowWithoutAvatarsKeepsTheKnownAddress()
{
    const QString known = QStringLiteral("http://127.0.0.1:1/head/known.png");
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(kAnchor, known, E_LoadImage_Avatar);
    // Read after the address is set, because the cached path depends on it. The same path at the
    // end shows that the row's empty avatar did not replace the address.
    const QString path = images->getImagePath(kAnchor, E_LoadImage_Avatar);
    VDevPkLevelCommands::setFightListMode(*m_server, VDevPkLevelCommands::FightListMode::WithoutAvatars);
    showPkingTab();
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    QCOMPARE(rowNames(*m_page), QStringList { QStringLiteral("演示主播|对战主播") });
    QCOMPARE(m_page->pkItems().first()->fightRoomInfo().inviterAvatar, QString());
    QCOMPARE(images->getImagePath(kAnchor, E_LoadImage_Avatar), path);
}

// The first row has nothing to show, so the user id and the default picture stand in. In the
// second, "…" is a marker that makes the test check for elision instead of an exact text.
void TstPkLevelPage::rowNamesAndAvatars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("avatar");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<QString>("shownName"); // "…": elided
    QTest::newRow("no name: the id, no avatar: the default") << ""
                                                             << "" << false << "10002";
    QTest::newRow("long name elided, cached avatar") << "一个非常非常非常非常长的主播昵称"
                                                     << "/head/10002.png" << true << "…";
}

void TstPkLevelPage::rowNamesAndAvatars()
{
    QFETCH(QString, name);
    QFETCH(QString, avatar);
    QFETCH(bool, cached);
    QFETCH(QString, shownName);
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    images->setImageUrl(kAnchor, avatar, E_LoadImage_Avatar);
    // Puts a picture where the cache would look for the downloaded file, so the row finds it on
    // disk. The folder may not exist yet, hence mkpath().
    if (cached) {
        const QString path = images->getImagePath(kAnchor, E_LoadImage_Avatar);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QImage picture(128, 128, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(path, "PNG"));
    }
    // The row is filled directly, without page or server, so only initData() and the image cache
    // decide what it shows.
    stFightRoomInfo info;
    info.inviterId = kAnchor;
    info.inviterRoomId = QStringLiteral("LP10002");
    info.inviterName = name;
    info.inviterAvatar = avatar;
    info.inviteeId = QStringLiteral("10006");
    info.inviteeRoomId = QStringLiteral("LP10006");
    VPkListItem row;
    row.initData(info);
    const QString shown = child<QLabel>(&row, QStringLiteral("label_name_left"))->text();
    // Where the cut falls depends on the font, so only the ending and a length below the full name
    // are required.
    if (shownName == QStringLiteral("…"))
        QVERIFY2(shown.endsWith(shownName) && shown.size() < name.size(), qPrintable(shown));
    else
        QCOMPARE(shown, shownName);
    const QImage logo = child<QLabel>(&row, QStringLiteral("label_logo_left"))->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(logo.size(), QSize(50, 50));
    // The centre pixel is the cached picture's blue, or the default's.
    QCOMPARE(QColor(logo.pixel(25, 25)) == QColor(Qt::blue), cached);
}

// The x values pick the target: 40 lies on the inviter's side, 300 on the invitee's and 180
// between them. The strings in entered are the recorded arguments of enterRoomByPanelExt, with the
// id of the clicked side first.
void TstPkLevelPage::rowClicks_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("currentRoom");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("entered");
    QTest::addColumn<QString>("notice");
    const QString left = QStringLiteral("<span>是否进入主播演示主播的房间</span>");
    // The name carries markup, and the question must show it literally: "<b>" is expected as
    // "&lt;b&gt;" inside the page's own span.
    const QString right = QStringLiteral("<span>是否进入主播&lt;b&gt;对战&lt;/b&gt;的房间</span>");
    QTest::newRow("inviter, yes") << QPoint(40, 30) << int(Qt::LeftButton) << "LP10010" << int(QDialogButtonBox::Yes)
                                  << left << QStringList { "10002, false, 0" } << "";
    QTest::newRow("invitee, name as text, yes")
        << QPoint(300, 30) << int(Qt::LeftButton) << "" << int(QDialogButtonBox::Yes) << right
        << QStringList { "10006, false, 0" } << "";
    QTest::newRow("inviter, no") << QPoint(40, 30) << int(Qt::LeftButton) << "" << int(QDialogButtonBox::No) << left
                                 << QStringList() << "";
    QTest::newRow("between the sides") << QPoint(180, 30) << int(Qt::LeftButton) << "" << 0 << "" << QStringList()
                                       << "";
    // The same spot that raises the question for the left button.
    QTest::newRow("right button") << QPoint(40, 30) << int(Qt::RightButton) << "" << 0 << "" << QStringList() << "";
    // The current room is the inviter's own, so a notice replaces the question and nothing is
    // entered. In the first row the user is in a room too, but another one, and is asked.
    QTest::newRow("the room already entered")
        << QPoint(40, 30) << int(Qt::LeftButton) << "LP10002" << 0 << "" << QStringList() << "已经进入当前房间";
}

void TstPkLevelPage::rowClicks()
{
    QFETCH(QPoint, pos);
    QFETCH(int, button);
    QFETCH(QString, currentRoom);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QStringList, entered);
    QFETCH(QString, notice);
    VDevPkLevelCommands::setFightListMode(*m_server, VDevPkLevelCommands::FightListMode::Demo);
    m_page->show();
    showPkingTab();
    QTRY_COMPARE_WITH_TIMEOUT(m_page->pkItems().size(), 2, kWaitMs);
    VPkListItem* row = m_page->pkItems().first();
    // Fills the same row again with a changed copy, which puts markup into the invitee's name
    // while both ids and rooms stay as the server sent them.
    stFightRoomInfo info = row->fightRoomInfo();
    info.inviteeName = QStringLiteral("<b>对战</b>");
    row->initData(info);
    VLiveSession::getInstance()->currentRoomId = currentRoom;
    QSignalSpy closing(row, &VPkListItem::sigClosePkLevelInfoWidget);
    // Stays empty when no question appears, which is what the rows with answer 0 compare against.
    QString asked;
    if (answer)
        onModalBox([&asked, answer](MyMessageBox* box) {
            asked = box->text();
            box->button(QDialogButtonBox::StandardButton(answer))->click();
        });
    // Blocks until a question has been answered, so asked, captured by reference, is still alive
    // when the box is read.
    release(row, pos, Qt::MouseButton(button));
    QCOMPARE(asked, question);
    QCOMPARE(m_live->argsOf(QStringLiteral("enterRoomByPanelExt")), entered);
    // One closing signal for each room entered: answering yes enters the room and closes the page,
    // while the other outcomes leave it open.
    QCOMPARE(closing.size(), entered.size());
    QCOMPARE(m_page->isVisible(), entered.isEmpty());
    QCOMPARE(takeBoxes(), notice.isEmpty() ? QStringList() : QStringList { notice });
}

// A list reply while the question is open deletes the row: the answer then
// enters nothing.
void TstPkLevelPage::listReplyDuringTheQuestion()
{
    m_page->show();
    showPkingTab();
    QTRY_COMPARE_WITH_TIMEOUT(m_page->pkItems().size(), 2, kWaitMs);
    // While the flag is up, the request made from inside the question would be skipped and the row
    // would not be replaced.
    QTRY_VERIFY_WITH_TIMEOUT(!VPkLevelInfoWidget::fightRoomListPending(), kWaitMs);
    const QPointer<VPkListItem> row = m_page->pkItems().first();
    bool deleted = false;
    onModalBox([this, row, &deleted](MyMessageBox* box) {
        // Asked for while the box is open: its nested event loop delivers the reply, and the page
        // then replaces its rows, including the one that was clicked.
        m_page->requestAllFightRoomList();
        QPointer<MyMessageBox> guard(box);
        // The reply needs time, and events must run for it to arrive. This function therefore
        // returns at once and leaves the click to a second timer.
        auto* wait = new QTimer;
        QObject::connect(wait, &QTimer::timeout, [wait, row, guard, &deleted] {
            // Waits until the row is gone while the box still stands. Only then is the answer
            // given with no row behind it.
            if (row || !guard)
                return;
            deleted = true;
            wait->stop();
            wait->deleteLater();
            guard->button(QDialogButtonBox::Yes)->click();
        });
        wait->start(10);
    });
    release(row, QPoint(40, 30));
    // Proves that Yes was clicked after the row had gone; without it, the empty call list below
    // could also mean that nothing was answered.
    QVERIFY(deleted);
    QVERIFY(m_live->argsOf(QStringLiteral("enterRoomByPanelExt")).isEmpty());
    QVERIFY(m_page->isVisible());
    // The rows of the new list, again two.
    QCOMPARE(m_page->pkItems().size(), 2);
}

void TstPkLevelPage::rulesPageAndDragBand()
{
    // Presses, reads the drag state while the button is down, then releases so that the next call
    // starts from rest.
    const auto pressAt = [this](int y) {
        QMouseEvent event(QEvent::MouseButtonPress, QPoint(100, y), m_page->mapToGlobal(QPoint(100, y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.get(), &event);
        const bool dragging = m_page->isDragging();
        QMouseEvent up(QEvent::MouseButtonRelease, QPoint(100, y), m_page->mapToGlobal(QPoint(100, y)), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_page.get(), &up);
        return dragging;
    };
    // The band excludes its edges: 10 and 90 do not drag, 11 and 89 do. The braces guarantee the
    // calls run from left to right, and the outer parentheses keep the commas from splitting the
    // macro's arguments.
    QCOMPARE((QList<bool> { pressAt(10), pressAt(11), pressAt(89), pressAt(90) }),
             (QList<bool> { false, true, true, false }));
    // Without an address for the rules nothing opens; the page stays.
    CvLogCapture log;
    m_page->show();
    QTest::mouseClick(child<QPushButton>(m_page.get(), QStringLiteral("pushButton_rule")), Qt::LeftButton);
    // The line is logged even though there is no address, so it shows that the click arrived and
    // openBrowser was left out on purpose.
    QVERIFY(log.joined().contains(QStringLiteral("load pk rule:")));
    QVERIFY(m_live->argsOf(QStringLiteral("openBrowser")).isEmpty());
    QVERIFY(m_page->isVisible());
}

void TstPkLevelPage::demoPictures()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode off");
    // The level tab is saved once the statistics are in, and the list tab once both rows are
    // there.
    QSignalSpy changed(VLiveMgr::getInstance(), &VLiveMgr::sigChangePkLevelInfo);
    VPkLevelInfoWidget::requestPkLevelInfo();
    QVERIFY(changed.wait(kWaitMs));
    QVERIFY(UiDemo::save(m_page.get(), QStringLiteral("VPkLevelInfoWidget")));
    showPkingTab();
    QTRY_COMPARE_WITH_TIMEOUT(m_page->pkItems().size(), 2, kWaitMs);
    QVERIFY(UiDemo::save(m_page.get(), QStringLiteral("VPkLevelInfoWidget_list")));
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it, as the next line does.
CV_TEST_MAIN(TstPkLevelPage)
#include "tst_pklevelpage.moc"
