// The brothers-group home window and its info panel against the local
// server's demo groups: the title card, ranking and member slots of a group,
// a leader's invitation from a vacant slot, the viewer's own entry of each
// load, overlapping loads, failures, the ranking and level pages and the
// "进入我的兄弟群" button. The home and invitation windows are saved as
// pictures in demo mode.
#include "BroGroupCmd.h"
#include "BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "UiDemo.h"
#include "vBrothersAddFriend.h"
#include "vBrothersFriendNum.h"
#include "vBrothersNumWidget.h"
#include "vBrothersPrinciPal.h"
#include "vBrothersPrinciPalWidget.h"
#include "VDevReplyOf.h"
#include "VLiveSession.h"

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// kGroupInfo is the load of a group's details and kBaseData the question for the viewer's own
// group. The tests count these requests, read their arguments and delay their replies by these
// names.
const QString kGroupInfo = QStringLiteral("BroGroupCmd.getMyBroGroupInfo");
const QString kBaseData = QStringLiteral("BroGroupCmd.getBroGroupBaseData");

QString text(QWidget* parent, const char* name)
{
    return child<QLabel>(parent, name)->text();
}

// Rows are counted from 0, the leader's slot. An index past the end gives null instead of failing
// inside the list, so a test must know that the row exists before it reads a label from it.
vBrothersNumWidget* row(vBrothersPrinciPalWidget* panel, int index)
{
    return qobject_cast<vBrothersNumWidget*>(panel->memberRows().value(index));
}

// The rows' buttons share one object name, so the search starts at the row; starting at the panel
// would find the first row's button for every index.
QPushButton* rowButton(vBrothersPrinciPalWidget* panel, int index)
{
    return child<QPushButton>(row(panel, index), "pushButton");
}

// The texts of the message boxes shown now.
QStringList boxTexts()
{
    QStringList texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A box that was closed may still exist as a top-level widget, so only visible ones count.
        if (auto* box = qobject_cast<MyMessageBox*>(widget); box && box->isVisible())
            texts.append(box->text());
    }
    return texts;
}

// The local server's answer to a page address: its status and body.
QPair<int, QString> served(const QString& url)
{
    QNetworkAccessManager manager;
    // The caller owns the reply that the manager returns. Declared after the manager, it is also
    // destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(QUrl(url))));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that has already finished would not emit again and the wait would run to its end, so
    // the state is asked first. A timeout gives status 0, which no caller takes for an answered
    // page.
    if (!reply->isFinished() && !finished.wait(BroGroupFixture::kWaitMs))
        return { 0, QString() };
    return { reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), QString::fromUtf8(reply->readAll()) };
}

// The count becomes the size of the vector, so 0 gives an empty list, as the first row of
// listHeight needs. The members differ in nothing but their place.
QVector<BroMemberInfo> vacancies(int count)
{
    QVector<BroMemberInfo> members(count);
    for (BroMemberInfo& member : members)
        member.memberType = 8;
    return members;
}

} // namespace

// The home window is a shared instance, so a test would inherit the window of the one before it.
// cleanup resets the instances after each test, and getInstance then builds a new window.
class TstBrothersHome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void homeShowsGroup();
    void leaderInvitesFromVacantSlot();
    void listHeight_data();
    void listHeight();
    void detailTexts_data();
    void detailTexts();
    void ownEntryOfEachLoad();
    void lastReplyWins();
    void loadFailureCloses_data();
    void loadFailureCloses();
    void pages_data();
    void pages();
    void joinButton_data();
    void joinButton();
    void baseDataOpensHomeOrPage_data();
    void baseDataOpensHomeOrPage();
    void baseDataRefusalIsSilent();
    void pageBridgeOpensOwnGroup();

private:
    // The home window loading groupId; the panel once the reply is shown.
    vBrothersPrinciPalWidget* openHome(const QString& groupId);
    bool waitLoaded(const QString& groupId);

    // Held by value and started anew for each test. pages expects exactly one opened address in
    // each of its data rows, so the records have to be empty after every start.
    BroGroupFixture m_fixture;
};

void TstBrothersHome::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstBrothersHome::init()
{
    QVERIFY(m_fixture.start());
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kLeader));
}

void TstBrothersHome::cleanup()
{
    // The windows are closed while the server is still running, and the shared instances that own
    // them go last.
    closeShownWindows();
    m_fixture.stop();
    VInstanceOwner::resetAll();
}

// A load counts as done when the session names the group and the panel has rows. Rows left from an
// earlier group do not satisfy it, because the id still differs. Loading the group already shown
// returns at once, so this cannot be used to wait for a reload of it.
bool TstBrothersHome::waitLoaded(const QString& groupId)
{
    vBrothersPrinciPalWidget* panel = vBrothersPrinciPal::getInstance()->panel();
    return QTest::qWaitFor(
        [&] { return VLiveSession::getInstance()->curBroGroupId == groupId && !panel->memberRows().isEmpty(); },
        BroGroupFixture::kWaitMs);
}

// Gives null when the load does not arrive in time, so callers verify the result before using it.
// The same panel serves every load; a pointer from an earlier call stays usable and then shows the
// newer group.
vBrothersPrinciPalWidget* TstBrothersHome::openHome(const QString& groupId)
{
    vBrothersPrinciPal* home = vBrothersPrinciPal::getInstance();
    home->initDate(groupId, QString());
    return waitLoaded(groupId) ? home->panel() : nullptr;
}

// B4001 as its leader sees it: the window at its place at once, then the
// title card, ranking, prestige and the six positions.
void TstBrothersHome::homeShowsGroup()
{
    vBrothersPrinciPal* home = vBrothersPrinciPal::getInstance();
    // The window is placed relative to the room window, so the expected point is the fixture's
    // room position plus a fixed offset.
    QCOMPARE(home->pos(), BroGroupFixture::kRoomPos + QPoint(384, 71));
    // The second argument has no effect on what is shown: the name checked below comes from the
    // server's reply.
    home->initDate(BroGroupFixture::kGroup, QStringLiteral("ignored"));
    // The window is visible before any reply is in, so a slow server does not delay its opening.
    QVERIFY(home->isVisible());
    QVERIFY(waitLoaded(BroGroupFixture::kGroup));
    vBrothersPrinciPalWidget* panel = home->panel();
    QCOMPARE(m_fixture.server().requests(kGroupInfo).last().message->stringValue(QStringLiteral("broGroupId")),
             BroGroupFixture::kGroup);
    QCOMPARE(text(panel, "label_name"), QStringLiteral("演示兄弟团"));
    QCOMPARE(text(panel, "label_mingpai"), QStringLiteral("神A8888"));
    QCOMPARE(text(panel, "label_say"), QStringLiteral("兄弟同心，其利断金"));
    // The panel shows the date in local time, so the expected text is computed the same way. This
    // moment is midnight UTC, and a zone west of it shows the day before; a fixed string would
    // fail there.
    const QString founded
        = QDateTime::fromMSecsSinceEpoch(1653004800000).toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
    QCOMPARE(text(panel, "label_time"), QStringLiteral("成立时间：") + founded);
    QCOMPARE(text(panel, "label_qiName"), QStringLiteral("兄弟团LV3"));
    QVERIFY(child<QLabel>(panel, "label_icon")->styleSheet().contains(QStringLiteral("brothers_icon_3.png")));
    QCOMPARE(text(panel, "label_curr"), QStringLiteral("当前全服：24"));
    QCOMPARE(text(panel, "label_lastWeek"), QStringLiteral("上周排名：32"));
    QCOMPARE(text(panel, "label_jiangVal"), QStringLiteral("2000000"));
    // Three of the six positions are taken, yet the panel still lists six rows, since vacant
    // positions get a row too.
    QCOMPARE(text(panel, "label_chengyuanNum"), QStringLiteral("(3/6)"));
    QCOMPARE(text(panel, "label_bottonText"), QStringLiteral("距离下个等级还差1000威望贡献值"));
    QVERIFY(child<QLabel>(panel, "label_bottonText_2")->isHidden());
    QCOMPARE(panel->memberRows().size(), 6);
    // A row is 117 high and the list grows up to five rows: 5 times 117 is 585. The sixth row is
    // reached by scrolling.
    QCOMPARE(child<QScrollArea>(panel, "scrollArea")->minimumHeight(), 585);
    QCOMPARE(row(panel, 0)->member().userId, BroGroupFixture::kLeader);
    QCOMPARE(text(row(panel, 0), "label_name"), QStringLiteral("演示主播"));
    QCOMPARE(text(row(panel, 0), "label_weiVal"), QStringLiteral("威望贡献值：1200000"));
    // The leader anchors the live room 880001.
    QVERIFY(!child<QLabel>(row(panel, 0), "label_onlive")->isHidden());
    QCOMPARE(text(row(panel, 1), "label_name"), QStringLiteral("空缺"));
    // This slot was invited before the window opened, so the mark comes with the server's data and
    // not from a click.
    QCOMPARE(rowButton(panel, 5)->text(), QStringLiteral("已发出邀请函"));
    QCOMPARE(panel->selfMember().memberType, 1);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(panel, "label_img")->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
}

// The leader's vacant vice-leader slot opens the invitation window; the
// invitation sent marks that slot only.
void TstBrothersHome::leaderInvitesFromVacantSlot()
{
    vBrothersPrinciPalWidget* panel = openHome(BroGroupFixture::kGroup);
    QVERIFY(panel);
    // The window is saved as a picture next, so its leader's avatar has to be in first.
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(row(panel, 0), "label_img")->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    UiDemo::save(vBrothersPrinciPal::getInstance(), QStringLiteral("brothershome"));
    rowButton(panel, 1)->click();
    vBrothersAddFriend* invite = panel->addFriendWindow();
    QTRY_VERIFY_WITH_TIMEOUT(invite->isVisible(), BroGroupFixture::kWaitMs);
    QCOMPARE(invite->friendRows().size(), 2);
    vBrothersFriendNum* open = invite->friendRows().first();
    // The friend's entry carries the role of the slot that was clicked, 2 for the vice-leader, so
    // the invitation is for that position.
    QCOMPARE(open->friendInfo().memberType, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>(open, "label_img")->pixmap(Qt::ReturnByValue).isNull(),
                             BroGroupFixture::kWaitMs);
    UiDemo::save(invite, QStringLiteral("brothersinvite"));
    child<QPushButton>(open, "pushButton")->click();
    // The invitation window hides once the invitation has gone through. Its rows remain readable
    // afterwards because the window is hidden and not destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(!invite->isVisible(), BroGroupFixture::kWaitMs);
    QCOMPARE(child<QPushButton>(open, "pushButton")->text(), QStringLiteral("已发出邀请函"));
    QCOMPARE(rowButton(panel, 1)->text(), QStringLiteral("已发出邀请函"));
    QVERIFY(!rowButton(panel, 1)->isEnabled());
    // Row 4 is vacant as well and must keep its offer, which shows that the mark is set by slot
    // and not for all the vacancies.
    QCOMPARE(rowButton(panel, 4)->text(), QStringLiteral("邀请好友"));
    QVERIFY(rowButton(panel, 4)->isEnabled());
}

// The height is 117 for each row and stops growing at five rows: eight members would need 936 but
// get 585. An empty group takes no height at all.
void TstBrothersHome::listHeight_data()
{
    QTest::addColumn<int>("members");
    QTest::addColumn<int>("height");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 117;
    QTest::newRow("five") << 5 << 585;
    QTest::newRow("eight") << 8 << 585;
}

void TstBrothersHome::listHeight()
{
    QFETCH(int, members);
    QFETCH(int, height);
    vBrothersPrinciPalWidget panel;
    // A first fill of three rows makes the second one a replacement. Rows that were not removed
    // would show up in the counts below.
    panel.showGroupDetail(BroGroupDetail(), vacancies(3));
    panel.showGroupDetail(BroGroupDetail(), vacancies(members));
    // Widgets released with deleteLater remain children until the event loop runs. Delivering the
    // deletions here keeps findChildren from counting the three old rows with the new ones.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(panel.memberRows().size(), members);
    QCOMPARE(child<QWidget>(&panel, "scrollAreaWidgetContents")->findChildren<vBrothersNumWidget*>().size(), members);
    QCOMPARE(child<QScrollArea>(&panel, "scrollArea")->minimumHeight(), height);
    // The index is what ties a row to its slot, so it has to start from 0 again with every fill.
    for (int n = 0; n < members; ++n)
        QCOMPARE(row(&panel, n)->index(), n);
}

// Levels 0 and 7 have a badge picture and level 8 has none. A creation time of 0 is a valid moment
// and must give a date like any other.
void TstBrothersHome::detailTexts_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<qint64>("createTime");
    QTest::addColumn<bool>("badgePicture");
    QTest::newRow("level 0, the epoch") << 0 << qint64(0) << true;
    QTest::newRow("level 7") << 7 << qint64(1653004800000) << true;
    QTest::newRow("level 8: no such picture") << 8 << qint64(1653004800000) << false;
}

// Numbers in plain digits, the date of createTime, the badge of the level;
// the group's own texts as text.
void TstBrothersHome::detailTexts()
{
    QFETCH(int, level);
    QFETCH(qint64, createTime);
    QFETCH(bool, badgePicture);
    vBrothersPrinciPalWidget panel;
    BroGroupDetail group;
    group.level = level;
    group.createTime = createTime;
    // Large enough to reveal a default conversion from a floating-point number, which would print
    // it as 2e+06.
    group.totalExp = 2000000;
    group.broGroupName = QStringLiteral("<b>团</b>");
    group.signature = QStringLiteral("<img src=x>");
    panel.showGroupDetail(group, {});
    const QString badge = QStringLiteral(":/Brothers/Activity/brothers/brothers_icon_%1.png").arg(level);
    // Dropping the first two characters removes the resource prefix, so the match does not depend
    // on how the style sheet writes it.
    QVERIFY(child<QLabel>(&panel, "label_icon")->styleSheet().contains(badge.mid(2)));
    // The style sheet names a picture for level 8 too, but no such resource exists, and loading it
    // gives a null pixmap. The panel has no substitute badge for an unknown level.
    QCOMPARE(QPixmap(badge).isNull(), !badgePicture);
    QCOMPARE(text(&panel, "label_time"),
             QStringLiteral("成立时间：")
                 + QDateTime::fromMSecsSinceEpoch(createTime).toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(text(&panel, "label_jiangVal"), QStringLiteral("2000000"));
    // The rank was never set in this record; it appears as 0 and not as an empty text.
    QCOMPARE(text(&panel, "label_curr"), QStringLiteral("当前全服：0"));
    QCOMPARE(text(&panel, "label_name"), group.broGroupName);
    QCOMPARE(child<QLabel>(&panel, "label_name")->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>(&panel, "label_say")->textFormat(), Qt::PlainText);
}

// The viewer's own entry is that of the group shown: after the leader's own
// group, B4002 (where the leader is nobody) has no own entry, whose empty role
// is not that of an ordinary member, so its vacant slots keep the button.
void TstBrothersHome::ownEntryOfEachLoad()
{
    vBrothersPrinciPalWidget* panel = openHome(BroGroupFixture::kGroup);
    QVERIFY(panel);
    QVERIFY(!rowButton(panel, 1)->isHidden());
    QVERIFY(openHome(BroGroupFixture::kOtherGroup));
    // Were the entry of the first load kept, the leader's id and role 1 would still be here.
    QCOMPARE(panel->selfMember().userId, QString());
    QCOMPARE(panel->selfMember().memberType, 0);
    QCOMPARE(panel->memberRows().size(), 4);
    // Row 0 is the other group's leader, so the vacant slots start at 1. The message names the row
    // that failed.
    for (int n = 1; n < 4; ++n)
        QVERIFY2(!rowButton(panel, n)->isHidden(), qPrintable(QString::number(n)));
}

// Loads may overlap: each reply is applied as it arrives, so an earlier
// load answered after the newest one is what the panel shows at the end.
void TstBrothersHome::lastReplyWins()
{
    vBrothersPrinciPal* home = vBrothersPrinciPal::getInstance();
    // The delay applies to a request when the server takes it. It must therefore stay set until
    // the first load has been taken, which the probe below establishes. Cleared earlier, the first
    // load could be answered before the second.
    m_fixture.server().setReplyDelay(kGroupInfo, 1200);
    home->initDate(BroGroupFixture::kOtherGroup, QString());
    // The server takes its commands in order: once a later one is answered,
    // the first one's answer is on its timer.
    const auto probe = trackPromise(BroGroupCmd_getBroGroupBaseData());
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture.requestCount(kGroupInfo), 1);
    m_fixture.server().setReplyDelay(kGroupInfo, 0);
    home->initDate(BroGroupFixture::kGroup, QString());
    QVERIFY(waitLoaded(BroGroupFixture::kGroup));
    // The newer load has six rows and is shown first. The delayed one then replaces it with its
    // four, so the row counts tell which reply was applied last.
    QCOMPARE(home->panel()->memberRows().size(), 6);
    QTRY_COMPARE_WITH_TIMEOUT(VLiveSession::getInstance()->curBroGroupId, BroGroupFixture::kOtherGroup,
                              BroGroupFixture::kWaitMs);
    QCOMPARE(home->panel()->memberRows().size(), 4);
}

// The two failures are reported differently: an unknown id gives the server's text in a box and in
// the log, while a viewer who has no group sees the window close without a word.
void TstBrothersHome::loadFailureCloses_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QString>("box");
    QTest::newRow("unknown group: the server's text") << BroGroupFixture::kLeader << "B9999"
                                                      << "兄弟团不存在";
    QTest::newRow("no group of one's own: closed silently") << BroGroupFixture::kOutsider << ""
                                                            << "";
}

void TstBrothersHome::loadFailureCloses()
{
    QFETCH(QString, viewer);
    QFETCH(QString, groupId);
    QFETCH(QString, box);
    QVERIFY(m_fixture.loginAs(viewer));
    vBrothersPrinciPal* home = vBrothersPrinciPal::getInstance();
    // The panel cannot close its window itself; it emits this signal, and the window hides in
    // answer to it.
    QSignalSpy closed(home->panel(), &vBrothersPrinciPalWidget::sigCloseParent);
    CvLogCapture log;
    home->initDate(groupId, QString());
    QVERIFY(home->isVisible());
    QVERIFY(closed.wait(BroGroupFixture::kWaitMs));
    QVERIFY(!home->isVisible());
    QCOMPARE(boxTexts(), box.isEmpty() ? QStringList() : QStringList { box });
    // For the silent case the searched text is the bare prefix, so this checks that no failure
    // line was written at all.
    QCOMPARE(log.joined().contains(QStringLiteral("BroGroupCmd_getBroGroupInfo 失败: ") + box), !box.isEmpty());
    // A failed load must not leave its id in the session, where the level page would take it for
    // the current group.
    QVERIFY(VLiveSession::getInstance()->curBroGroupId.isEmpty());
}

void TstBrothersHome::pages_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ranking") << "pushButton_bangdan" << BroGroupFixture::kGroup << "/h5/h5/brotherhood/index.html"
                             << "<td>1</td><td>演示兄弟团</td>";
    QTest::newRow("level") << "pushButton_shengji" << BroGroupFixture::kGroup << "/h5//h5/brotherLevel/index.html"
                           << "演示兄弟团 当前等级 LV3";
    // An id made of characters that have a meaning in an address. Put in without encoding, the
    // ampersand would start a second value and the hash would cut the rest off as a fragment.
    QTest::newRow("level, an id with delimiters") << "pushButton_shengji"
                                                  << "B1&x=1#frag+ %"
                                                  << "/h5//h5/brotherLevel/index.html"
                                                  << "没有这个兄弟团：B1&amp;x=1#frag+ %";
}

// Both pages are the H5 server's address followed by their path; the level page carries the group id
// as its one query value, whatever the id holds. Either closes the home window. The local server
// answers the address opened with the page.
void TstBrothersHome::pages()
{
    QFETCH(QString, button);
    QFETCH(QString, groupId);
    QFETCH(QString, path);
    QFETCH(QString, shown);
    vBrothersPrinciPal* home = vBrothersPrinciPal::getInstance();
    home->show();
    // The level page takes its group from the session, so the id is set directly. No load is
    // needed, and the id may be one that no group has.
    VLiveSession::getInstance()->curBroGroupId = groupId;
    QSignalSpy closing(VLiveSession::getInstance(), &VLiveSession::sigBroGroupClose);
    child<QPushButton>(home->panel(), button.toLatin1().constData())->click();
    QCOMPARE(closing.size(), 1);
    QVERIFY(!home->isVisible());
    QCOMPARE(m_fixture.opened.size(), 1);
    // The fixture records an opened page as its address and two values, separated by spaces. An
    // unencoded space in the id would add a part and fail the comparison below.
    const QStringList parts = m_fixture.opened.first().split(QLatin1Char(' '));
    QCOMPARE(parts.mid(1), (QStringList { "0", "0" }));
    const QUrl page(parts.first());
    QCOMPARE(page.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(), m_fixture.h5(path));
    QVERIFY(!page.hasFragment());
    if (button == QLatin1String("pushButton_shengji")) {
        const QUrlQuery query(page);
        // An ampersand left as it is would have split the id into two items.
        QCOMPARE(query.queryItems().size(), 1);
        QCOMPARE(query.queryItemValue(QStringLiteral("broGroupId"), QUrl::FullyDecoded), groupId);
    } else {
        QVERIFY(!page.hasQuery());
    }
    // QUrlQuery leaves a plus sign as it is, whereas a server may read it as a space. Only the
    // page's own answer shows that the plus arrived as a plus.
    const QPair<int, QString> answer = served(parts.first());
    QCOMPARE(answer.first, 200);
    QVERIFY2(answer.second.contains(shown), qPrintable(answer.second));
}

// The outcome depends on the viewer's own group compared with the one shown: the same opens the
// chat, a different one loads the own group in the same window, and none opens the ranking page
// with a message.
void TstBrothersHome::joinButton_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<bool>("chat");
    QTest::addColumn<bool>("rankingPage");
    QTest::newRow("own group shown: its chat")
        << BroGroupFixture::kLeader << BroGroupFixture::kGroup << BroGroupFixture::kGroup << true << false;
    QTest::newRow("another group shown: the own one")
        << BroGroupFixture::kLeader << BroGroupFixture::kOtherGroup << BroGroupFixture::kGroup << false << false;
    QTest::newRow("no group of one's own: the ranking page")
        << BroGroupFixture::kOutsider << BroGroupFixture::kGroup << BroGroupFixture::kGroup << false << true;
}

void TstBrothersHome::joinButton()
{
    QFETCH(QString, viewer);
    QFETCH(QString, shown);
    QFETCH(QString, loaded);
    QFETCH(bool, chat);
    QFETCH(bool, rankingPage);
    QVERIFY(m_fixture.loginAs(viewer));
    vBrothersPrinciPalWidget* panel = openHome(shown);
    QVERIFY(panel);
    QSignalSpy closing(VLiveSession::getInstance(), &VLiveSession::sigBroGroupClose);
    // Counted before the click, so only the request made by the button is measured.
    const int asked = m_fixture.requestCount(kBaseData);
    child<QPushButton>(panel, "pushButton_join")->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.requestCount(kBaseData), asked + 1, BroGroupFixture::kWaitMs);
    // The chat and the ranking page both close the window, which is announced by the signal.
    // Switching to the own group keeps it open and must not emit it.
    if (chat || rankingPage) {
        QTRY_COMPARE_WITH_TIMEOUT(closing.size(), 1, BroGroupFixture::kWaitMs);
        QVERIFY(!vBrothersPrinciPal::getInstance()->isVisible());
    } else {
        // The other group's rows are still in the panel at this point, so it is the change of the
        // session's id that ends the wait.
        QVERIFY(waitLoaded(loaded));
        QVERIFY(vBrothersPrinciPal::getInstance()->isVisible());
        QCOMPARE(closing.size(), 0);
    }
    using Chats = QList<QPair<QString, int>>;
    QCOMPARE(m_fixture.chats, chat ? Chats { qMakePair(loaded, 2) } : Chats());
    QCOMPARE(boxTexts(), rankingPage ? QStringList { QStringLiteral("还没有加入兄弟团！") } : QStringList());
    QCOMPARE(m_fixture.opened,
             rankingPage ? QStringList { m_fixture.h5(QStringLiteral("/h5/h5/brotherhood/index.html 0 0")) }
                         : QStringList());
}

void TstBrothersHome::baseDataOpensHomeOrPage_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<bool>("home");
    QTest::newRow("a member: the own group") << BroGroupFixture::kMember << true;
    QTest::newRow("no group: the brothers-group page") << BroGroupFixture::kOutsider << false;
}

void TstBrothersHome::baseDataOpensHomeOrPage()
{
    QFETCH(QString, viewer);
    QFETCH(bool, home);
    QVERIFY(m_fixture.loginAs(viewer));
    vBrothersPrinciPal* window = vBrothersPrinciPal::getInstance();
    // Shown beforehand, so that being hidden at the end is the work of the reply and not just the
    // initial state.
    window->show();
    window->requestBaseData();
    if (home) {
        QVERIFY(waitLoaded(BroGroupFixture::kGroup));
        QVERIFY(window->isVisible());
        // An ordinary member offers no invitation.
        QVERIFY(rowButton(window->panel(), 1)->isHidden());
        QVERIFY(m_fixture.opened.isEmpty());
        // What follows applies only to a viewer without a group, who gets the page instead of the
        // window.
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture.opened.size(), 1, BroGroupFixture::kWaitMs);
    QCOMPARE(m_fixture.opened.first(), m_fixture.h5(QStringLiteral("/h5/h5/brotherhood/index.html 0 0")));
    QVERIFY(!window->isVisible());
    // The base data already tells that there is no group, so its details must not be asked for.
    QCOMPARE(m_fixture.requestCount(kGroupInfo), 0);
}

// A refused base-data request shows, opens and logs nothing.
void TstBrothersHome::baseDataRefusalIsSilent()
{
    QVERIFY(m_fixture.loginAs(BroGroupFixture::kMember));
    const QString command = QStringLiteral("BroGroupCmd.getBroGroupBaseData");
    // The handler answers every request of this command, so the window's request and the later one
    // are both refused. trackPromise counts a refusal as settled, and the wait still ends.
    m_fixture.server().setHandler(command,
                                  [](const VDevRequest&) { return refusalOf(1099, QStringLiteral("服务器忙")); });
    vBrothersPrinciPal* window = vBrothersPrinciPal::getInstance();
    CvLogCapture log;
    window->requestBaseData();
    // A later request's answer comes after the window's.
    auto after = trackPromise(BroGroupCmd_getBroGroupBaseData());
    QTRY_VERIFY_WITH_TIMEOUT(after->settled, BroGroupFixture::kWaitMs);
    // Two requests prove that the window did ask; without this check the silence below could also
    // mean that nothing was sent.
    QCOMPARE(m_fixture.requestCount(command), 2);
    QVERIFY(!window->isVisible());
    QVERIFY(m_fixture.opened.isEmpty());
    QCOMPARE(boxTexts(), QStringList());
    // Other code may write to the log meanwhile, so the lines are searched for the refusal's text
    // and the function's name instead of expecting an empty log.
    for (const QString& line : log.takeLines())
        QVERIFY2(!line.contains(QStringLiteral("服务器忙")) && !line.contains(QStringLiteral("requestBaseData")),
                 qPrintable(line));
}

// The page bridge's action 24 reaches the one home window once it exists;
// an empty id loads the viewer's own group.
void TstBrothersHome::pageBridgeOpensOwnGroup()
{
    // Fetching the instance creates the window. It has to exist before the signal is emitted,
    // because a signal without a receiver is lost.
    vBrothersPrinciPal* home = vBrothersPrinciPal::getInstance();
    emit VLiveSession::getInstance()->sigBroGroupMain(QString(), QString());
    QVERIFY(home->isVisible());
    QVERIFY(waitLoaded(BroGroupFixture::kGroup));
    // The empty id goes to the server as it is. The server resolves it to the leader's own group,
    // which is the id the session holds after the load.
    QCOMPARE(m_fixture.server().requests(kGroupInfo).last().message->stringValue(QStringLiteral("broGroupId")),
             QString());
}

CV_TEST_MAIN(TstBrothersHome)
#include "tst_brothershome.moc"
