// The guard panel against the local server: pages of the demo anchor's
// guards as the list reaches its end (the model checked while they arrive),
// pages that belong to another list dropped, the empty group, row clicks,
// and the anchor's rename in place with its check, refusals and blank names.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "FansInfo.h"
#include "LoginChainFixture.h"
#include "VDevFansCommands.h"
#include "VDevServer.h"
#include "VFansModel.h"
#include "VGuardsWidget.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginOutMgr.h"
#include "vUserInfoPanelManager.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Also the limit for settled(), which waits on promises instead of widget state.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kAnchor = QStringLiteral("10002");
const QString kOther = QStringLiteral("10006");
const QString kList = QStringLiteral("LiveRoomCmd.getFansGroupList");
const QString kRename = QStringLiteral("LiveRoomCmd.setFansGroupName");
const QString kCheck = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");

// Null when the form has no such child; callers use the result unchecked.
template <class T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// A request without a message gives an empty text, which cannot be told from an empty field. The
// "cleared" row of anchorRenames expects exactly such an empty text.
QString field(const VDevRequest& request, const char* name)
{
    return request.message ? request.message->stringValue(QLatin1String(name)) : QString();
}

// -1 marks a request without a message, a value none of the expected page bounds can have.
int intField(const VDevRequest& request, const char* name)
{
    return request.message ? int(request.message->intValue(QLatin1String(name))) : -1;
}

// Ids in the model's own order, so the tests can compare both the order and, through a set, the
// absence of duplicates.
QStringList rowIds(VFansModel* model)
{
    QStringList ids;
    for (const FansInfo& info : model->getList())
        ids << info.userId;
    return ids;
}

// True once the promise is no longer pending, whether fulfilled or rejected, so a caller that
// needs success has to check its effect. Waiting runs the event loop, without which no reply would
// be handled; false means the time ran out.
bool settled(const QtPromise::QPromise<void>& promise)
{
    return QTest::qWaitFor([promise] { return !promise.isPending(); }, kWaitMs);
}

} // namespace

// The fans model belongs to the live manager, not to a panel. A test can therefore fill it with no
// panel at all, and what one list leaves in it is there for the next until clear() is called.
class TstGuardPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesAsTheListEnds();
    void pagesOfAnotherList_data();
    void pagesOfAnotherList();
    void emptyGroupKeepsItsArea();
    void rowClicks();
    void anchorRenames_data();
    void anchorRenames();
    void anchorRenameAfterARoomChange();

private:
    VDevServer& server() { return m_fixture->server(); }
    // Looked up on every call, because cleanup resets the singletons and the next test gets its
    // own.
    VFansModel* model() { return VLiveMgr::getInstance()->getFansModel(); }
    void enterAnchorRoom(const QString& anchorId);
    // The room window's steps before it shows the panel.
    void loadLikeTheRoom(VGuardsWidget& panel, const QString& anchorId);

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Checks the model's signals against its rows on every change and reports a mismatch as a test
    // failure, even where a test has no check of its own.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TstGuardPanel::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

void TstGuardPanel::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    // The login depends on the test's name: functions beginning with "anchor" run as the anchor
    // 10002, the others as the viewer. Renaming a test function can therefore change who is logged
    // in.
    if (QByteArray(QTest::currentTestFunction()).startsWith("anchor")) {
        QVERIFY(m_fixture->login(kAnchor, QStringLiteral("anchor1234")));
        VLoginOutMgr::getInstance()->setLoggedIn();
    } else {
        QVERIFY(m_fixture->loginViewer());
    }
    // Gives the second group two members, listed in the order 10003 (300), 10010 (200). 10010 is
    // also in the demo anchor's group, so mixed lists would show up as a duplicate.
    VDevFansCommands::addMember(server(), kOther, QStringLiteral("对战"), QStringLiteral("10003"),
                                QStringLiteral("简单密码用户"), 300, 0);
    VDevFansCommands::addMember(server(), kOther, QStringLiteral("对战"), QStringLiteral("10010"),
                                QStringLiteral("小红"), 200, 0);
    m_tester
        = std::make_unique<QAbstractItemModelTester>(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Drops what login sent, so the tests count their own requests.
    server().clearRequests();
}

// The tester watches the live manager's model, so it goes before resetAll takes the manager down.
void TstGuardPanel::cleanup()
{
    m_tester.reset();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Sets the manager's fields directly, without asking the server. The panel and the rename code
// read them to tell whose room the user is in.
void TstGuardPanel::enterAnchorRoom(const QString& anchorId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = true;
    live->roomType = 1;
    live->liveRoomId = anchorId;
}

void TstGuardPanel::loadLikeTheRoom(VGuardsWidget& panel, const QString& anchorId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    // Unique, so that calling this again for the same panel does not run the slot twice per
    // signal.
    connect(live, &VLiveMgr::sigExistGuards, &panel, &VGuardsWidget::sltExistGuards, Qt::UniqueConnection);
    // Empties the model before anything is asked, since a page is accepted only for the list it
    // was asked for, and rows of an earlier anchor would stay otherwise.
    model()->clear();
    panel.showOpenGuard();
    QVERIFY(settled(live->getFansGroupData(anchorId)));
    emit live->sigUpdateGuardsNum(1);
    // Bounds count from 1 and include both ends: 1 to 100 is the first hundred rows. A failed
    // check here ends this helper but not the calling test.
    QVERIFY(settled(live->getFansGroupList(anchorId, 1, 100)));
}

// One page of 99 more rows at a time, asked when the bar reaches its end.
void TstGuardPanel::pagesAsTheListEnds()
{
    enterAnchorRoom(kAnchor);
    VGuardsWidget panel;
    panel.show();
    loadLikeTheRoom(panel, kAnchor);
    QCOMPARE(model()->rowCount(), 100);
    QVERIFY(panel.openGuardArea()->isHidden());
    // Taken from the server so the test does not fix the demo group's size. It has to lie between
    // 101 and 199, as one more page must complete the list.
    const int members = VDevFansCommands::memberCount(server(), kAnchor);
    QCOMPARE(child<QLabel>(&panel, "label_fansNum")->text(), QString::number(members));
    QCOMPARE(child<QPushButton>(&panel, "pushButton_defaulticon")->text(), QStringLiteral("查看守护"));
    // The demo group's name is shown whole in its label.
    auto* name = child<QLabel>(&panel, "nameLabel");
    // Applies the style sheet's font now; measured before that, the width would be that of the
    // default font.
    name->ensurePolished();
    QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(),
             qPrintable(name->text()));
    server().clearRequests();
    // Keeps the page in flight long enough to see isPageLoading and to move the bar again
    // meanwhile.
    server().setReplyDelay(kList, 800);
    QScrollBar* bar = child<QListView>(&panel, "listView_fans")->verticalScrollBar();
    // The scroll range comes with the list's layout, which happens after the rows are inserted. At
    // a maximum of 0 the moves below would change nothing.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0, kWaitMs);
    CvLogCapture log;
    // One step short of the end must ask for nothing; the next move, onto the end itself, does.
    bar->setValue(bar->maximum() - 1);
    QCOMPARE(server().requests(kList).size(), 0);
    bar->setValue(bar->maximum());
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kList).size(), 1, kWaitMs);
    QVERIFY(panel.isPageLoading());
    // Leaves the end and reaches it again while the first page is pending. The count of 1 after
    // the page has arrived shows that this asked for nothing more.
    bar->setValue(bar->maximum() - 1);
    bar->setValue(bar->maximum());
    QTRY_VERIFY_WITH_TIMEOUT(!panel.isPageLoading(), kWaitMs);
    QCOMPARE(server().requests(kList).size(), 1);
    const VDevRequest page = server().requests(kList).first();
    QCOMPARE(field(page, "liveUserId"), kAnchor);
    // With 100 rows present the page starts at 101 and ends at 199, which makes 99 rows.
    QCOMPARE(intField(page, "start"), 101);
    QCOMPARE(intField(page, "end"), 199);
    QCOMPARE(model()->rowCount(), members);
    // A set drops repeated ids, so equal sizes mean that no member was added twice where the pages
    // meet.
    QCOMPARE(QSet<QString>::fromList(rowIds(model())).size(), members);
    QVERIFY(log.joined().contains(QStringLiteral("正在拉取守护团列表... 100")));
}

void TstGuardPanel::pagesOfAnotherList_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expectedFirst");
    QTest::addColumn<int>("rows");
    // The late page of the demo anchor must be dropped, leaving just the two members that init
    // added to the other group.
    QTest::newRow("a page asked before the list was emptied") << 0 << QStringList { "10003", "10010" } << 2;
    QTest::newRow("two first pages racing") << 1 << QStringList { "10010", "10005" } << 100;
    QTest::newRow("another anchor's page while the list shows one") << 2 << QStringList { "10010", "10005" } << 100;
}

// Rows only for the list the page was asked for, and no member twice.
void TstGuardPanel::pagesOfAnotherList()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expectedFirst);
    QFETCH(int, rows);
    VLiveMgr* live = VLiveMgr::getInstance();
    // Holds the replies back so that the requests made below overlap.
    server().setReplyDelay(kList, 300);
    model()->clear();
    QList<QtPromise::QPromise<void>> pages;
    // Kind 0 empties the model between two requests, kind 1 asks twice for overlapping ranges of
    // one anchor (1 to 100 and 1 to 99), and the last kind first lets one list arrive, then asks
    // for another anchor's page.
    if (kind == 0) {
        pages << live->getFansGroupList(kAnchor, 1, 100);
        model()->clear();
        pages << live->getFansGroupList(kOther, 1, 100);
    } else if (kind == 1) {
        pages << live->getFansGroupList(kAnchor, 1, 100) << live->getFansGroupList(kAnchor, 1, 99);
    } else {
        QVERIFY(settled(live->getFansGroupList(kAnchor, 1, 100)));
        pages << live->getFansGroupList(kOther, 1, 100);
    }
    // All pages have to be settled before counting; a dropped one could otherwise still arrive
    // after the checks. Either outcome of the promise is accepted, as the model's content decides.
    for (const auto& page : pages)
        QVERIFY(settled(page));
    QCOMPARE(model()->rowCount(), rows);
    QCOMPARE(QSet<QString>::fromList(rowIds(model())).size(), rows);
    QCOMPARE(rowIds(model()).mid(0, 2), expectedFirst);
}

void TstGuardPanel::emptyGroupKeepsItsArea()
{
    // 10005 has a group without members here, so the load answers with no rows and the area
    // offering to open a guard stays.
    enterAnchorRoom(QStringLiteral("10005"));
    VGuardsWidget panel;
    panel.show();
    loadLikeTheRoom(panel, QStringLiteral("10005"));
    QCOMPARE(model()->rowCount(), 0);
    QVERIFY(panel.openGuardArea()->isVisible());
    QCOMPARE(child<QLabel>(&panel, "label_defaulttext")->text(), QStringLiteral("快来成为首位守护吧~"));
    QCOMPARE(child<QLabel>(&panel, "label_fansNum")->text(), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>(&panel, "pushButton_defaulticon")->text(), QStringLiteral("开通守护"));
    // The signal is overloaded, so the version with an int has to be picked. It is emitted within
    // the click, and the count can be read at once.
    QSignalSpy pay(VLiveMgr::getInstance(), qOverload<int>(&VLiveMgr::sigShowGuardsPay));
    child<QPushButton>(&panel, "pushButton_defaulticon")->click();
    QCOMPARE(pay.count(), 1);
    QCOMPARE(pay.first().first().toInt(), 1);
}

// A plain row opens the user's card (its detail asked), a cloaked one the
// cloak popup: 10005 is listed cloaked, 10010 wears the cloak.
void TstGuardPanel::rowClicks()
{
    enterAnchorRoom(kAnchor);
    VGuardsWidget panel;
    panel.show();
    // The clicks below aim at row positions, which need a window that is really on screen and laid
    // out.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    loadLikeTheRoom(panel, kAnchor);
    auto* list = child<QListView>(&panel, "listView_fans");
    // Fixes which user sits in which row, as the clicks go by row number: 0 and 1 are the cloaked
    // users, 2 is the viewer.
    QCOMPARE(rowIds(model()).mid(0, 3), QStringList({ "10010", "10005", kViewer }));
    server().clearRequests();
    for (int row : { 1, 0 }) {
        // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
        // list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model()->index(row)).center());
        QTRY_VERIFY_WITH_TIMEOUT(vUserInfoPanelManager::getInstance()->getCloakPopup()->isVisible(), kWaitMs);
        // Hidden again so that the second round sees the popup opened by its own click.
        vUserInfoPanelManager::getInstance()->getCloakPopup()->hide();
    }
    // Only the clicked users' details count: a list still filling under load
    // may ask the others' on its own.
    const auto detailsAsked = [this](const QString& userId) {
        int count = 0;
        for (const VDevRequest& request : server().requests(QStringLiteral("MyCmd.getUserDetail")))
            count += field(request, "userId") == userId ? 1 : 0;
        return count;
    };
    QCOMPARE(detailsAsked(QStringLiteral("10010")) + detailsAsked(QStringLiteral("10005")), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model()->index(2)).center());
    // Waits for any request first and compares the exact number afterwards, so that a count of 2
    // fails at once with the list of requests instead of running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(detailsAsked(kViewer) > 0, kWaitMs);
    // What the server was asked meanwhile, for a count other than one.
    QStringList asked;
    for (const VDevRequest& request : server().requests())
        asked << request.command + QLatin1Char(' ') + field(request, "userId");
    QVERIFY2(detailsAsked(kViewer) == 1, qPrintable(asked.join(QStringLiteral(", "))));
    vUserInfoPanelManager::getInstance()->closeAllPanels();
}

// The columns are the stages a name can reach: checked means sent to the word check, renamed
// accepted by the server, refused turned down by it. A listed word stops at the check with a toast
// and sends no rename.
void TstGuardPanel::anchorRenames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<bool>("toast");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a clean name") << "月光" << true << true << false << false;
    QTest::newRow("a listed word: toast") << "违禁" << true << false << true << false;
    QTest::newRow("unchanged") << "星河" << false << false << false << false;
    // The server, not the panel, judges an empty or blank name.
    QTest::newRow("cleared: checked, refused") << "" << true << false << false << true;
    QTest::newRow("blank: checked, refused") << " " << true << false << false << true;
}

// The anchor, outside a room, renames the own group (named "星河" first)
// through the check; the panel hides as the pointer leaves it, ending the edit.
void TstGuardPanel::anchorRenames()
{
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(bool, renamed);
    QFETCH(bool, toast);
    QFETCH(bool, refused);
    VLiveMgr* live = VLiveMgr::getInstance();
    // Outside a room the rename concerns the user's own group, which the last checks on
    // ownFansGroupData rely on.
    QVERIFY(!live->inRoom);
    const QString before = QStringLiteral("星河");
    // Gives the group a known name, without which the "unchanged" row would not be unchanged. This
    // sends a rename of its own, which clearRequests below removes from the count.
    QVERIFY(settled(live->setFansGroupName(before)));
    QCOMPARE(VDevFansCommands::groupName(server(), kAnchor), before);
    VGuardsWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    loadLikeTheRoom(panel, kAnchor);
    auto* name = child<QLabel>(&panel, "nameLabel");
    auto* edit = child<QLineEdit>(&panel, "nameEdit");
    QCOMPARE(name->text(), before);
    QSignalSpy toasts(live, &VLiveSession::sigShowToast);
    CvLogCapture log;
    server().clearRequests();
    QTest::mouseClick(name, Qt::LeftButton);
    QVERIFY(edit->isVisible());
    edit->setText(text);
    // Sent by hand because the test does not move the real pointer. sendEvent returns after the
    // panel has handled it, so the hidden states can be checked directly.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    QVERIFY(edit->isHidden());
    QVERIFY(panel.isHidden());
    if (checked) {
        QTRY_COMPARE_WITH_TIMEOUT(server().requests(kCheck).size(), 1, kWaitMs);
        QCOMPARE(field(server().requests(kCheck).first(), "checkContent"), text);
        QCOMPARE(intField(server().requests(kCheck).first(), "sourceType"), 2024);
    }
    if (renamed) {
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("修改守护团名称成功")), kWaitMs);
        QCOMPARE(field(server().requests(kRename).first(), "name"), text);
    }
    if (refused)
        QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("修改守护团名称失败")), kWaitMs);
    if (toast)
        QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, kWaitMs);
    // A settled chain: one more round trip after the check's answer.
    QVERIFY(settled(live->getFansGroupData(kAnchor)));
    QCOMPARE(server().requests(kCheck).size(), checked ? 1 : 0);
    // A refused name counts as well: it passes the word check, reaches the server and is turned
    // down there.
    QCOMPARE(server().requests(kRename).size(), renamed || refused ? 1 : 0);
    QCOMPARE(toasts.count(), toast ? 1 : 0);
    if (toast)
        QCOMPARE(toasts.first().first().toString(), QStringLiteral("没找到相关内容，请重新填写"));
    // After a refusal or a stopped check the server, the label and the panel must all still have
    // the old name.
    const QString shown = renamed ? text : before;
    QCOMPARE(VDevFansCommands::groupName(server(), kAnchor), shown);
    QCOMPARE(name->text(), shown);
    QCOMPARE(panel.groupName(), shown);
    if (renamed) {
        QCOMPARE(live->fansGroupName, text);
        QCOMPARE(live->ownFansGroupData.fansGroupName, text);
    }
}

// The user moved to another anchor's room before the answer: logged only.
void TstGuardPanel::anchorRenameAfterARoomChange()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    VGuardsWidget panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    loadLikeTheRoom(panel, kAnchor);
    auto* name = child<QLabel>(&panel, "nameLabel");
    // The delayed answer leaves time to change the room while the rename is under way.
    server().setReplyDelay(kRename, 800);
    CvLogCapture log;
    QTest::mouseClick(name, Qt::LeftButton);
    child<QLineEdit>(&panel, "nameEdit")->setText(QStringLiteral("星河"));
    // Here a click on the panel itself ends the edit, so the panel is not sent the leave event
    // that hides it in anchorRenames.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(300, 300));
    // The request must have reached the server before the room changes, or the test would cover a
    // rename begun in the other room.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kRename).size(), 1, kWaitMs);
    enterAnchorRoom(kOther);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("修改守护团名称成功，已经切换其他主播")), kWaitMs);
    // The server has the new name, but the label and the panel keep the old "演示", since the answer
    // no longer concerns the room on show.
    QCOMPARE(name->text(), QStringLiteral("演示"));
    QCOMPARE(panel.groupName(), QStringLiteral("演示"));
    QCOMPARE(VDevFansCommands::groupName(server(), kAnchor), QStringLiteral("星河"));
    live->inRoom = false;
}

CV_TEST_MAIN(TstGuardPanel)

#include "tst_guardpanel.moc"
