// The remark dialog, the unfollow warning and the follow list as a person
// meets them: logged in as 10001 against the in-process local server.
#include "concernWidget.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "E_IntoRoomType.h"
#include "FriendCmd.h"
#include "LoginChainFixture.h"
#include "MyMessageBox.h"
#include "PromiseOutcome.h"
#include "ui_followItem.h"
#include "ui_vAttentionWarn.h"
#include "ui_VChangeRemark.h"
#include "ui_vConcern.h"
#include "UrlCodec.h"
#include "vAttentionWarnWidget.h"
#include "VChangeRemark.h"
#include "VDevReplyOf.h"
#include "VDevRequestFields.h"
#include "VDevServer.h"
#include "VFollowAnchorInfoModel.h"
#include "VFollowItem.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VProtoBufMessage.h"
#include "VStartup.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

// Qt Test runs init(), one test slot and cleanup() for each slot and each data row, so a case
// starts with a new server and a new login. The dialog tests press the buttons and then look at
// both ends: the signals of VLiveMgr or the dialog, and the requests the server recorded. The list
// tests put records into the models of VLiveMgr and call the panel's slot with a start index;
// serverFollowList fills the models through real requests instead. Replies come in through the
// event loop, so a result that depends on the server has to be waited for before it is compared.
class TstRemarkConcern : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void remarkInput();
    void saveRemark_data();
    void saveRemark();
    void refusedRemark();
    void failedSave();
    void failedCheckCloses();
    void attentionWarning_data();
    void attentionWarning();
    void attentionDrag();

    void emptyPanels_data();
    void emptyPanels();
    void appendAfterIndex();
    void rowTexts_data();
    void rowTexts();
    void doubleClick_data();
    void doubleClick();
    void serverFollowList();

private:
    // Filled by init() and emptied by cleanup(), so it is only valid while a test runs. The tests
    // reach the recorded requests and the handlers through its server().
    std::unique_ptr<LoginChainFixture> m_fixture;
};

namespace {
// Upper limit for waits on a server round trip. A wait ends as soon as its condition holds, so the
// length is only spent when a test fails.
constexpr int kWaitMs = 20000;
const QString kViewer = QStringLiteral("10001");
// In the viewer's friend list, with no remark at the start: refusedRemark and failedSave compare
// the listed remark with an empty string.
const QString kFriend = QStringLiteral("10002");
// Not a friend of the viewer, which makes the server refuse a remark for this id in failedSave.
const QString kStranger = QStringLiteral("10010");

// The visible message box of that text, top-level or a child of owner.
MyMessageBox* shownBox(const QString& text)
{
    // allWidgets() also holds hidden boxes that are not deleted yet, hence the visibility test.
    // The first match is returned and stays owned by whoever opened it.
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(widget);
        if (box && box->isVisible() && box->text() == text)
            return box;
    }
    return nullptr;
}

// Closes the modal box of that text once it runs, remembering its parent.
struct ModalBoxCloser
{
    // Polling is used because a modal box may run its own event loop inside the click that opened
    // it. The test's next line would then wait for the box to close, while a timer still fires.
    QTimer timer;
    QWidget* parent = nullptr;
    bool seen = false;

    // The lambda keeps this pointer, so the closer has to outlive the wait. Destroying it destroys
    // the timer and with it the connection.
    explicit ModalBoxCloser(const QString& text)
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this, text] {
            // Null while nothing modal is open; qobject_cast passes null on, so such a tick just
            // returns. A modal widget of another type or text is left open.
            auto* box = qobject_cast<MyMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->text() != text)
                return;
            seen = true;
            // Read before reject(), since closing may be the end of the box. The timer keeps
            // running, so a second box with the same text would be closed too and would overwrite
            // the parent.
            parent = box->parentWidget();
            box->reject();
        });
        timer.start();
    }
};

QList<VDevRequest> remarkRequests(VDevServer& server)
{
    return server.requests(QStringLiteral("MyCmd.setFriendRemark"));
}

// The same command can carry checks from other places; the source type keeps only those the remark
// dialog sent, so the counts in the tests stay exact.
QList<VDevRequest> remarkChecks(VDevServer& server)
{
    QList<VDevRequest> checks;
    for (const VDevRequest& r : server.requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"))) {
        if (requestInt(r, "sourceType") == VChangeRemark::kSourceType)
            checks << r;
    }
    return checks;
}

// The remark the server lists for kFriend.
QString listedRemark()
{
    // Asks the server again instead of reading client state, so a comparison proves what was
    // stored.
    auto outcome = trackPromise(FriendCmd_getFriendPageList(0, 30));
    // The order matters: the value is read only after the promise settled without rejection. A
    // failure gives a marker in angle brackets, not an empty string, so it can't pass for "no
    // remark".
    if (!QTest::qWaitFor([&] { return outcome->settled; }, kWaitMs) || outcome->rejected || !outcome->value.pbMsg)
        return QStringLiteral("<no page>");
    for (const VProtoMsgPtr& entry : outcome->value.pbMsg->getMutableRepeatedPtrField(QStringLiteral("list"))) {
        if (entry->stringValue(QStringLiteral("friendId")) == kFriend)
            return entry->stringValue(QStringLiteral("friendRemark"));
    }
    return QStringLiteral("<not listed>");
}

// Everything is derived from n, so different numbers give different anchors: n = 7 gives anchor
// and id "40007" and room "LP40007". doubleClick relies on that id.
VFollowAnchorInfo followRecord(int n, int roomType, const QString& closeTime = QString())
{
    VFollowAnchorInfo info;
    info.anchorId = QString::number(40000 + n);
    info.id = info.anchorId;
    info.anchorName = QStringLiteral("主播%1").arg(n);
    info.roomTitle = QStringLiteral("房间%1").arg(n);
    info.roomId = QStringLiteral("LP") + info.anchorId;
    info.roomType = roomType;
    info.closeTime = closeTime;
    return info;
}

// Appends without clearing and counts from 0, so a second call on the same model would add the
// same anchor ids again.
void fillModel(VFollowAnchorInfoModel* model, int count, int roomType)
{
    for (int n = 0; n < count; ++n)
        model->appendData(followRecord(n, roomType));
}

// The ids in the order the panel holds its rows, to be compared with the order of the model.
QStringList rowIds(const concernWidget& panel)
{
    QStringList ids;
    for (const VFollowItem* row : panel.rows())
        ids << row->anchorId();
    return ids;
}
// The shipped animations under the test's working folder, as in the run folder.
bool linkFlashFolder()
{
    // The path is relative to the working folder. A folder or link left by an earlier case is used
    // as it is, which lets each data row call this again.
    if (QFileInfo::exists(QStringLiteral("ui/flash")))
        return true;
    // mkpath() also succeeds when the folder is already there. CV_SOURCE_DIR has to name the
    // source tree's root, because the link target is built from it.
    return QDir().mkpath(QStringLiteral("ui"))
        && QFile::link(qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/resources/flash"),
                       QStringLiteral("ui/flash"));
}
} // namespace

void TstRemarkConcern::initTestCase()
{
    VLiveMgr::install();
    // QSignalSpy can only store an argument whose type is known to the meta-type system;
    // doubleClick reads this one back from the spy.
    qRegisterMetaType<E_IntoRoomType>("E_IntoRoomType");
}

// The server has to run before the login can reach it. When a check fails here, Qt Test skips the
// test function that would have followed.
void TstRemarkConcern::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
}

// The order is deliberate: windows close while the objects they use still exist, the server stops
// next, then the shared instances are reset. The fixture goes last because stopServer() is called
// on it.
void TstRemarkConcern::cleanup()
{
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Ten characters at most; the placeholder without a remark, the remark
// itself otherwise.
void TstRemarkConcern::remarkInput()
{
    VChangeRemark blank(kFriend, QString());
    QCOMPARE(blank.form().lineEdit->text(), QString());
    QCOMPARE(blank.form().lineEdit->placeholderText(), QStringLiteral("请输入十字以内"));
    QCOMPARE(blank.windowTitle(), QStringLiteral("修改备注名"));
    QCOMPARE(blank.size(), QSize(250, 175));
    // Eleven letters are typed and the "k" is dropped. Key clicks go through the line edit's own
    // input handling, so its length limit applies as it does for a user.
    QTest::keyClicks(blank.form().lineEdit, QStringLiteral("abcdefghijk"));
    QCOMPARE(blank.form().lineEdit->text(), QStringLiteral("abcdefghij"));

    VChangeRemark named(kFriend, QStringLiteral("老朋友"));
    QCOMPARE(named.form().lineEdit->text(), QStringLiteral("老朋友"));
    QCOMPARE(named.friendId(), kFriend);
    // An optional picture for looking at by eye: it is written only when the variable names a
    // file, and a failed write then fails the test.
    const QString shot = qEnvironmentVariable("CV_REMARK_SHOT");
    if (!shot.isEmpty())
        QVERIFY(named.grab().save(shot));
}

void TstRemarkConcern::saveRemark_data()
{
    // "typed" goes into the line edit, "checked" tells whether a word check must be sent, and
    // "saved" is the remark expected at the end.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("saved");
    QTest::newRow("ten characters") << QStringLiteral("一二三四五六七八九十") << true
                                    << QStringLiteral("一二三四五六七八九十");
    QTest::newRow("inner spaces") << QStringLiteral("小 明 同学") << true << QStringLiteral("小 明 同学");
    // These characters have a meaning in URL encoding, so a remark encoded or decoded once too
    // often would come back changed.
    QTest::newRow("signs") << QStringLiteral("a&b=c%d+") << true << QStringLiteral("a&b=c%d+");
    // Blank input ends as an empty remark: no word check is sent, but a save still is, and it
    // removes the old remark.
    QTest::newRow("only spaces clear it") << QStringLiteral("  \t ") << false << QString();
}

// A clean remark: checked as typed (source 3005), sent URL-encoded, stored
// plain by the server, announced plain through sigUpdataFriList, closed.
void TstRemarkConcern::saveRemark()
{
    QFETCH(QString, typed);
    QFETCH(bool, checked);
    QFETCH(QString, saved);
    CvLogCapture log;
    VDevServer& server = m_fixture->server();
    if (saved.isEmpty()) {
        // Something to clear first.
        auto outcome = trackVoid(VLiveMgr::getInstance()->setFriendRemark(kFriend, urlEncode(QStringLiteral("旧"))));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
        QCOMPARE(listedRemark(), QStringLiteral("旧"));
    }
    // Counted after the preparation above, so its save is left out. Later checks compare with
    // these numbers plus one, not with fixed totals.
    const int checksBefore = remarkChecks(server).size();
    const int savesBefore = remarkRequests(server).size();
    // Created after the preparation for the same reason: only announcements caused by the dialog
    // are counted.
    QSignalSpy announced(VLiveMgr::getInstance(), &VLiveMgr::sigUpdataFriList);
    auto dialog = QSharedPointer<VChangeRemark>::create(kFriend, QString());
    // open() returns at once, unlike exec(), so the test can go on to type and click.
    dialog->open();
    QTRY_VERIFY(dialog->isVisible());
    dialog->form().lineEdit->setText(typed);
    QTest::mouseClick(dialog->form().pushButton_sure, Qt::LeftButton);

    // The announcement comes at the end of the chain of click, check and save. Once it is here,
    // the requests behind it are recorded and can be counted without another wait.
    QTRY_COMPARE_WITH_TIMEOUT(announced.size(), 1, kWaitMs);
    QCOMPARE(announced.first().at(0).toString(), kFriend);
    QCOMPARE(announced.first().at(1).toString(), saved);
    QTRY_VERIFY(!dialog->isVisible());
    // One more check for a remark with content, none for the row of blanks.
    QCOMPARE(remarkChecks(server).size(), checksBefore + (checked ? 1 : 0));
    if (checked)
        QCOMPARE(requestText(remarkChecks(server).last(), "checkContent"), typed);
    QCOMPARE(remarkRequests(server).size(), savesBefore + 1);
    const VDevRequest sent = remarkRequests(server).last();
    QCOMPARE(requestText(sent, "userId"), kFriend);
    // The request carries the encoded form while the list read below returns the plain one, so
    // "a&b=c%d+" has to survive the whole round trip.
    QCOMPARE(requestText(sent, "friendRemark"), urlEncode(saved));
    QCOMPARE(listedRemark(), saved);
    QVERIFY(log.joined().contains(QStringLiteral("MyCmd.setFriendRemark -> 1")));
    QVERIFY(log.joined().contains(QStringLiteral("修改备注成功")));
    QVERIFY(!log.joined().contains(QStringLiteral("has no route")));
}

// A refused word: the modal box over the dialog, nothing saved, still open.
void TstRemarkConcern::refusedRemark()
{
    VDevServer& server = m_fixture->server();
    QSignalSpy announced(VLiveMgr::getInstance(), &VLiveMgr::sigUpdataFriList);
    VChangeRemark dialog(kFriend, QString());
    dialog.open();
    dialog.form().lineEdit->setText(QStringLiteral("违禁的名字"));
    // Has to exist before the click: if the box blocks inside the click, nothing created
    // afterwards could close it.
    ModalBoxCloser closer(QStringLiteral("没找到相关内容，请重新填写"));
    QTest::mouseClick(dialog.form().pushButton_sure, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(closer.seen, kWaitMs);
    QCOMPARE(closer.parent, &dialog);
    // An exact total works here because the server is new for each case and nothing else in this
    // test sends a remark check.
    QCOMPARE(remarkChecks(server).size(), 1);
    QVERIFY(dialog.isVisible());
    QVERIFY(remarkRequests(server).isEmpty());
    QCOMPARE(announced.size(), 0);
    // Asked from the server as well, so the result doesn't rest only on the absence of a recorded
    // request.
    QCOMPARE(listedRemark(), QString());
}

// The server refuses the save (not a friend, too long): its text in a box,
// "修改备注失败", the dialog stays open.
void TstRemarkConcern::failedSave()
{
    CvLogCapture log;
    QSignalSpy announced(VLiveMgr::getInstance(), &VLiveMgr::sigUpdataFriList);
    VChangeRemark stranger(kStranger, QString());
    stranger.open();
    stranger.form().lineEdit->setText(QStringLiteral("路人"));
    QTest::mouseClick(stranger.form().pushButton_sure, Qt::LeftButton);
    // The box is found by its text, so it may stay open while the second half of the test waits
    // for a box with another text.
    QTRY_VERIFY_WITH_TIMEOUT(shownBox(QStringLiteral("对方不是你的好友")), kWaitMs);
    QVERIFY(stranger.isVisible());
    QVERIFY(log.joined().contains(QStringLiteral("修改备注失败")));

    VChangeRemark tooLong(kFriend, QString());
    tooLong.open();
    // Calls the slot that follows a passed check directly. The line edit stops at ten characters,
    // so these eleven could not be typed, and only this way does the server's own length rule get
    // its turn.
    tooLong.sltCheckSensitiveWordSuccee(QStringLiteral("一二三四五六七八九十壹"));
    QTRY_VERIFY_WITH_TIMEOUT(shownBox(QStringLiteral("备注名不能超过十个字")), kWaitMs);
    QVERIFY(tooLong.isVisible());
    // Covers both attempts: neither refusal may announce a new remark.
    QCOMPARE(announced.size(), 0);
    QCOMPARE(listedRemark(), QString());
}

// A check request that fails closes the dialog without saving.
void TstRemarkConcern::failedCheckCloses()
{
    VDevServer& server = m_fixture->server();
    // Replaces the answer on this case's server only, and has to be set before the click. Here the
    // check request itself fails, whereas in refusedRemark the check works and rejects the word;
    // that difference decides whether the dialog closes or stays.
    server.setHandler(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"),
                      [](const VDevRequest&) { return refusalOf(5001, QStringLiteral("检测服务繁忙")); });
    VChangeRemark dialog(kFriend, QString());
    dialog.open();
    dialog.form().lineEdit->setText(QStringLiteral("老友"));
    QTest::mouseClick(dialog.form().pushButton_sure, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.isVisible(), kWaitMs);
    QVERIFY(remarkRequests(server).isEmpty());
}

void TstRemarkConcern::attentionWarning_data()
{
    // "button" is an object name in the form, "plain" the expected count of the signal without a
    // user, and "forUser" the user expected in the other signal, empty when that signal must not
    // come.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("plain");
    QTest::addColumn<QString>("forUser");
    // The object names mislead: pushButton_close carries the unfollow text and pushButton_sure the
    // text for going on following.
    QTest::newRow("unfollow") << "pushButton_close" << QString() << 1 << QString();
    QTest::newRow("unfollow the user it was opened for") << "pushButton_close" << kFriend << 0 << kFriend;
    // A user is set here on purpose, to show that the parameter alone reports nothing.
    QTest::newRow("keep following") << "pushButton_sure" << kFriend << 0 << QString();
    QTest::newRow("close button") << "pushButton" << QString() << 0 << QString();
}

// "残忍取关" reports once (for its user when it has one) and closes; the
// other buttons only close.
void TstRemarkConcern::attentionWarning()
{
    QFETCH(QString, button);
    QFETCH(QString, parameter);
    QFETCH(int, plain);
    QFETCH(QString, forUser);
    vAttentionWarnWidget warning;
    QCOMPARE(warning.form().label_content->text(), QStringLiteral("是否取消关注？"));
    QCOMPARE(warning.form().pushButton_close->text(), QStringLiteral("残忍取关"));
    QCOMPARE(warning.form().pushButton_sure->text(), QStringLiteral("继续关注"));
    QSignalSpy sure(&warning, &vAttentionWarnWidget::sigToSureOperation);
    QSignalSpy sureFor(&warning, &vAttentionWarnWidget::sigToSureOperationByParameter);
    // Decides which signal a confirmed unfollow sends: with an empty string the plain one, with
    // "10002" only the one that carries the user.
    warning.setParameter(parameter);
    warning.show();
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    // Looked up by name because the button differs per row. An unknown name gives null, which is
    // caught before the click.
    auto* pressed = warning.findChild<QPushButton*>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(sure.size(), plain);
    // Both signals are counted in each row, so a report sent through both would fail.
    QCOMPARE(sureFor.size(), forUser.isEmpty() ? 0 : 1);
    if (!forUser.isEmpty())
        QCOMPARE(sureFor.first().at(0).toString(), forUser);
    QVERIFY(!warning.isVisible());
}

// The title strip (y 1 to 45) drags the window; lower presses do not.
void TstRemarkConcern::attentionDrag()
{
    vAttentionWarnWidget warning;
    warning.show();
    QVERIFY(QTest::qWaitForWindowExposed(&warning));
    const QString shot = qEnvironmentVariable("CV_ATTENTION_SHOT");
    if (!shot.isEmpty())
        QVERIFY(warning.grab().save(shot));
    // y 60 lies below the strip and must not start a drag, while y 30 further down lies inside it.
    // The release in between ends the first press before the second begins.
    QTest::mousePress(&warning, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    QVERIFY(!warning.isDragging());
    QTest::mouseRelease(&warning, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    QTest::mousePress(&warning, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
    QVERIFY(warning.isDragging());
    QTest::mouseRelease(&warning, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
    QVERIFY(!warning.isDragging());
}

void TstRemarkConcern::emptyPanels_data()
{
    // List type 1 is the live panel and 2 the panel of anchors who are not live; each has its own
    // text for the empty page.
    QTest::addColumn<int>("listType");
    QTest::addColumn<QString>("text");
    QTest::newRow("live") << 1 << QStringLiteral("阿欧，去看看其他主播吧");
    QTest::newRow("not live") << 2 << QStringLiteral("还没有关注的小可爱耶");
}

// An empty model shows the empty page and removes the rows shown before.
void TstRemarkConcern::emptyPanels()
{
    QFETCH(int, listType);
    QFETCH(QString, text);
    VLiveMgr* live = VLiveMgr::getInstance();
    VFollowAnchorInfoModel* model
        = listType == 1 ? live->getLiveFollowAnchorModel() : live->getUnLiveFollowAnchorModel();
    concernWidget panel;
    // Each list has its own slot, and the one called sets the panel's list type, which is compared
    // below.
    const auto fillPanel = [&](int index) {
        if (listType == 1)
            panel.sltRequestLiveFollowAnchorInfoFinsh(index);
        else
            panel.sltRequestUnLiveFollowAnchorInfoFinsh(index);
    };
    // Three records first, so that there are rows for the empty model to remove.
    fillModel(model, 3, 2);
    fillPanel(0);
    QCOMPARE(panel.rows().size(), 3);
    // isHidden() is used because the panel is never shown: isVisible() would be false for its
    // children whatever their own state.
    QVERIFY(panel.form().widget_nostyle->isHidden());
    QCOMPARE(panel.listType(), listType);

    model->clear();
    fillPanel(0);
    QVERIFY(panel.items().isEmpty());
    QVERIFY(!panel.form().widget_nostyle->isHidden());
    QCOMPARE(panel.form().label_nostyleText->text(), text);
    QVERIFY(panel.form().label_nostyleImage->styleSheet().contains(QStringLiteral(":/Chat/concern/ic_qst.png")));
    // The style sheet only names the picture. A missing resource would leave the label blank
    // without an error, so the picture is loaded here as well.
    QVERIFY(!QPixmap(QStringLiteral(":/Chat/concern/ic_qst.png")).isNull());
    // The items are gone at once, but the row widgets wait for a deferred delete. It is carried
    // out here, so rows() is empty only after this line.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(panel.rows().isEmpty());
}

// Index 10 of 25 records keeps the first ten rows and adds the other 15 in
// model order; an index past the end adds nothing; an index below the rows
// shown replaces the rows from there; 0 rebuilds.
void TstRemarkConcern::appendAfterIndex()
{
    VFollowAnchorInfoModel* model = VLiveMgr::getInstance()->getLiveFollowAnchorModel();
    fillModel(model, 10, 2);
    concernWidget panel;
    panel.sltRequestLiveFollowAnchorInfoFinsh(0);
    // The pointers are kept to tell a row that stayed from a new row for the same anchor.
    const QList<VFollowItem*> firstRows = panel.rows();
    QCOMPARE(firstRows.size(), 10);
    for (int n = 10; n < 25; ++n)
        model->appendData(followRecord(n, 4));
    panel.sltRequestLiveFollowAnchorInfoFinsh(10);
    QCOMPARE(panel.rows().size(), 25);
    // Compares widgets, not ids: the first ten must be the same objects, not rebuilt copies.
    QCOMPARE(panel.rows().mid(0, 10), firstRows);
    // Taken from the model instead of from the numbers used to fill it, so the check holds for
    // whatever order the model keeps.
    QStringList expected;
    for (const VFollowAnchorInfo& info : model->getList())
        expected << info.anchorId;
    QCOMPARE(rowIds(panel), expected);
    QCOMPARE(panel.items().size(), 25);

    // There are 25 records, so index 30 lies past the end and the rows stay as they are.
    panel.sltRequestLiveFollowAnchorInfoFinsh(30);
    QCOMPARE(panel.rows().size(), 25);
    // Records already shown come again: their rows are replaced, one per anchor.
    const QList<VFollowItem*> before = panel.rows();
    // Rows 0 to 19 stay the same objects and rows 20 to 24 are made again, five in all; the total
    // remains 25.
    panel.sltRequestLiveFollowAnchorInfoFinsh(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rowIds(panel), expected);
    QCOMPARE(panel.items().size(), 25);
    QCOMPARE(panel.rows().mid(0, 20), before.mid(0, 20));
    // Only addresses are compared. The old rows may be deleted by now, so the pointers in "before"
    // must not be followed.
    for (VFollowItem* row : panel.rows().mid(20))
        QVERIFY(!before.contains(row));
    panel.sltRequestLiveFollowAnchorInfoFinsh(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(rowIds(panel), expected);
    QVERIFY(!panel.rows().contains(firstRows.first()));
}

void TstRemarkConcern::rowTexts_data()
{
    // "badge" and "badgeColour" are read only for live rows; a row of list type 2 hides the badge
    // and leaves both empty.
    QTest::addColumn<int>("listType");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("badge");
    QTest::addColumn<QString>("badgeColour");
    const QString longName = QStringLiteral("名字很长很长很长很长很长很长很长很长的主播");
    QTest::newRow("video room") << 1 << 2 << QStringLiteral("唱歌") << QStringLiteral("小鹿") << QStringLiteral("视频")
                                << QStringLiteral("255,101,107");
    QTest::newRow("voice room") << 1 << 5 << QStringLiteral("聊天") << longName << QStringLiteral("语音")
                                << QStringLiteral("255,159,1");
    QTest::newRow("other room keeps the form's badge")
        << 1 << 1 << QStringLiteral("x") << QStringLiteral("y") << QStringLiteral("视频") << QString();
    // With automatic text format a label would take these strings for rich text, hiding the tags
    // and changing the look of the row.
    QTest::newRow("markup stays text") << 1 << 3 << QStringLiteral("<b>粗</b><img src=\"x.png\">")
                                       << QStringLiteral("<font color=red>红</font>") << QStringLiteral("视频")
                                       << QStringLiteral("255,101,107");
    QTest::newRow("long title, not live")
        << 2 << 2 << QStringLiteral("原创民谣弹唱，欢迎点歌，来了就是朋友，不要走开哦") << longName << QString()
        << QString();
}

// Title elided to 140 px with the label's font, name as it is, both plain
// text; the badge by room type, or the last live time.
void TstRemarkConcern::rowTexts()
{
    QFETCH(int, listType);
    QFETCH(int, roomType);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QString, badge);
    QFETCH(QString, badgeColour);
    // Comes before the row is created, because a live row takes its animation from this folder.
    QVERIFY(linkFlashFolder());
    VFollowAnchorInfo info = followRecord(1, roomType, listType == 2 ? QStringLiteral("2天前直播过") : QString());
    info.roomTitle = title;
    info.anchorName = name;
    VFollowItem row;
    row.setData(info, listType);
    const QLabel* titleLabel = row.form().label_roomTitle;
    QCOMPARE(titleLabel->textFormat(), Qt::PlainText);
    QCOMPARE(row.form().label_userName->textFormat(), Qt::PlainText);
    // The expected text is worked out with the label's own font, so the test doesn't depend on
    // which fonts are installed.
    QCOMPARE(titleLabel->text(), titleLabel->fontMetrics().elidedText(title, Qt::ElideRight, 140));
    // The ellipsis has to appear exactly when the full title is wider than 140 px, so a short
    // title must stay uncut.
    QCOMPARE(titleLabel->text().endsWith(QChar(0x2026)), titleLabel->fontMetrics().horizontalAdvance(title) > 140);
    QCOMPARE(row.form().label_userName->text(), name);
    if (listType == 1) {
        QVERIFY(row.form().label_time->isHidden());
        QVERIFY(!row.form().label_liveType->isHidden());
        QCOMPARE(row.form().label_liveType->text(), badge);
        // Looks for the colour inside the style sheet. The row for another room type has none to
        // look for, so there only the badge text counts.
        QCOMPARE(row.form().label_liveType->styleSheet().contains(badgeColour), true);
        QCOMPARE(row.form().widget_flash->currentPath(), QStringLiteral("ui//flash/yuanjiaozhibo"));
    } else {
        // The one row of this list type has a long title. A row with a short title added to the
        // data would fail here.
        QVERIFY(titleLabel->text().endsWith(QChar(0x2026)));
        QCOMPARE(row.form().label_time->text(), QStringLiteral("2天前直播过"));
        QVERIFY(!row.form().label_time->isHidden());
        QVERIFY(row.form().label_liveType->isHidden());
    }
}

void TstRemarkConcern::doubleClick_data()
{
    // "enters" expects the signal for entering a room and "tells" the message box; no row expects
    // both.
    QTest::addColumn<int>("listType");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("enters");
    QTest::addColumn<bool>("tells");
    QTest::newRow("live video room") << 1 << 2 << true << false;
    QTest::newRow("live video room 3") << 1 << 3 << true << false;
    QTest::newRow("live voice room") << 1 << 4 << false << true;
    QTest::newRow("live other room") << 1 << 1 << false << false;
    QTest::newRow("not live") << 2 << 2 << false << false;
}

// A live video room enters the anchor's room (no fight check, type 4); a
// voice room tells it is not open yet; the rest does nothing.
void TstRemarkConcern::doubleClick()
{
    QFETCH(int, listType);
    QFETCH(int, roomType);
    QFETCH(bool, enters);
    QFETCH(bool, tells);
    const QString voiceText = QStringLiteral("语音房领域未开拓，敬请期待~");
    // The signal is overloaded, so the argument types have to be spelled out to choose which one
    // is spied on.
    QSignalSpy entered(VLiveMgr::getInstance(),
                       QOverload<QString, bool, E_IntoRoomType>::of(&VLiveMgr::sigEnterRoomByPanelExt));
    VFollowItem row;
    row.setData(followRecord(7, roomType, QStringLiteral("昨天直播过")), listType);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // The right button comes first and has to do nothing: the count after both double clicks is 1,
    // not 2.
    QTest::mouseDClick(&row, Qt::RightButton, Qt::NoModifier, QPoint(150, 45));
    QTest::mouseDClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(150, 45));
    QCOMPARE(entered.size(), enters ? 1 : 0);
    if (enters) {
        QCOMPARE(entered.first().at(0).toString(), QStringLiteral("40007"));
        QCOMPARE(entered.first().at(1).toBool(), false);
        QCOMPARE(int(entered.first().at(2).value<E_IntoRoomType>()), 4);
    }
    // The box may need a moment to appear, so it is waited for. In the other rows its absence is
    // checked right after the click.
    if (tells)
        QTRY_VERIFY(shownBox(voiceText));
    else
        QVERIFY(!shownBox(voiceText));
}

// The server's demo follows of 10001 in pages of ten, as the message centre
// asks for them: the live panel appends the second page, avatars arrive;
// the other panel shows when the anchors were live last.
void TstRemarkConcern::serverFollowList()
{
    CvLogCapture log;
    QVERIFY(linkFlashFolder());
    VLiveMgr* live = VLiveMgr::getInstance();
    // An empty id asks for the start of the list; the 1 selects the live anchors and the 10 is the
    // page size.
    auto first = trackVoid(live->getMyFollowListInfo(kViewer, QString(), 1, 10));
    QTRY_VERIFY_WITH_TIMEOUT(first->settled, kWaitMs);
    QCOMPARE(live->getLiveFollowAnchorModel()->rowCount(), 10);

    QScrollArea liveArea;
    liveArea.setWindowTitle(QStringLiteral("关注"));
    liveArea.setWidgetResizable(true);
    liveArea.resize(280, 420);
    // The message centre's dark page behind the translucent rows.
    liveArea.viewport()->setObjectName(QStringLiteral("concernPage"));
    liveArea.setStyleSheet(QStringLiteral("#concernPage { background-color: rgb(46, 54, 68); }"));
    // Created with new because setWidget() hands it to the scroll area, which deletes it when the
    // area goes.
    auto* livePanel = new concernWidget();
    liveArea.setWidget(livePanel);
    livePanel->sltRequestLiveFollowAnchorInfoFinsh(0);
    QCOMPARE(livePanel->rows().size(), 10);

    // The next page is asked for by the id of the last record received, so the first page has to
    // have arrived before.
    const QString lastId = live->getLiveFollowAnchorModel()->getList().last().id;
    auto second = trackVoid(live->getMyFollowListInfo(kViewer, lastId, 1, 10));
    QTRY_VERIFY_WITH_TIMEOUT(second->settled, kWaitMs);
    // The exact number depends on the demo data. Twelve or more proves that a second page came and
    // was added to the first.
    const int liveCount = live->getLiveFollowAnchorModel()->rowCount();
    QVERIFY(liveCount >= 12);
    // 10 is the number of rows already shown, so only the records of the second page get new rows.
    livePanel->sltRequestLiveFollowAnchorInfoFinsh(10);
    QCOMPARE(livePanel->rows().size(), liveCount);
    QSet<QString> badges;
    for (const VFollowItem* row : livePanel->rows())
        badges << row->form().label_liveType->text();
    // Comparing sets asks for both kinds of badge and for no other, whatever the order or number
    // of rows.
    QCOMPARE(badges, (QSet<QString> { QStringLiteral("视频"), QStringLiteral("语音") }));

    // The 2 selects the anchors who are not live. They go into a model of their own, so the live
    // rows are not touched.
    auto past = trackVoid(live->getMyFollowListInfo(kViewer, QString(), 2, 20));
    QTRY_VERIFY_WITH_TIMEOUT(past->settled, kWaitMs);
    concernWidget pastPanel;
    pastPanel.sltRequestUnLiveFollowAnchorInfoFinsh(0);
    QVERIFY(pastPanel.rows().size() >= 2);
    for (const VFollowItem* row : pastPanel.rows())
        QVERIFY2(row->form().label_time->text().contains(QStringLiteral("直播过")), qPrintable(row->anchorId()));

    liveArea.show();
    QVERIFY(QTest::qWaitForWindowExposed(&liveArea));
    // Avatars arrive one by one after the rows are there, and the pixmap is null until then, so
    // each of the first four rows is waited for.
    for (const VFollowItem* row : livePanel->rows().mid(0, 4))
        QTRY_VERIFY_WITH_TIMEOUT(!row->form().label_userImage->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    // Read only now, so that it covers all the requests made above.
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("LiveRoomCmd.getMyFollowListInfo -> 1")));
    QVERIFY2(!lines.contains(QStringLiteral("has no route")), qPrintable(lines.right(3000)));
    const QString shot = qEnvironmentVariable("CV_CONCERN_SHOT");
    if (!shot.isEmpty())
        QVERIFY(liveArea.grab().save(shot));
}

#include "WebEngineTestMain.h"
// Supplies the main function. The include below it is needed because the Q_OBJECT class is defined
// in a .cpp file; without it the meta-object code would be missing and the program would not link.
CV_WEBENGINE_TEST_MAIN(TstRemarkConcern)
#include "tst_remarkconcern.moc"
