// The host's mic queue rows, the connect-mic list panel's anchor search and
// confirmation, and the union live queue row, with the live manager played
// by a double of the test.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "UiDemo.h"
#include "VAnchorMicListItem.h"
#include "VDisconnectMic.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveListItem.h"
#include "VLiveSession.h"
#include "VMicListItem.h"
#include "VProtoBufMessage.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VUserMicListWidget.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Upper limit for the polling waits. The QTRY macros return as soon as their condition holds, so a
// long limit costs time just in a failing run.
constexpr int kWaitMs = 30000;

// One request that reached the live double. The tests flatten these to text such as "accept 20001
// 1" and compare the whole list, so an extra or misordered request fails as surely as a missing
// one.
struct HookCall
{
    QString name;
    QString userId;
    // Stays 0 for a request without a connection type, which is why a flattened notice ends in "
    // 0".
    int micType = 0;
};

// Builds a queue entry for the accept checks. The statuses used in these tests are 1 for applying,
// 2 for on the mic and 4 for accepted but still waiting; the connection type is fixed at 1 because
// those checks vary the status alone.
MicListEntry entryOf(const QString& userId, int status)
{
    MicListEntry entry;
    entry.userId = userId;
    entry.status = status;
    entry.micType = 1;
    return entry;
}

// Collects the messages now on screen. Boxes that exist but are hidden are passed over, and labels
// that are empty or read exactly "提示" are dropped, so a single open box normally yields just its
// message.
QStringList boxTexts()
{
    QStringList texts;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<MyMessageBox*>(w);
        if (!box || !box->isVisible())
            continue;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty() && label->text() != QStringLiteral("提示"))
                texts << label->text();
        }
    }
    return texts;
}

// Deletes the boxes, hidden ones included, so that a later boxTexts() does not pick up an earlier
// message. topLevelWidgets() returns its list by value, so deleting a box does not disturb the
// loop over it.
void closeBoxes()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MyMessageBox*>(w))
            delete w;
    }
}

// Looks through the whole subtree, not just direct children, and gives null when no widget has
// both the name and the type.
template <typename T> T* child(const QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

// Reads the widget's own hidden flag instead of isVisible(), so the answer holds even when the row
// or panel around it was not shown. A name that is not found also counts as not shown.
bool shown(const QWidget* row, const char* name)
{
    const QWidget* w = child<QWidget>(row, name);
    return w && !w->isHidden();
}

// A search reply: each element "anchorId roomId nickName" (a "-" leaves the field out).
KxServerResponse searchReply(const QStringList& elements, int code = 1)
{
    KxServerResponse reply;
    // Code 1 is the successful reply in these tests. A refusal such as 1305 may still carry
    // elements, which lets a test prove that they are ignored.
    reply.code = code;
    reply.pbMsg = VProtoBufMessage::createByTypeName(QStringLiteral("CenterCmd.searchAnchorListReply"));
    for (const QString& element : elements) {
        // The split is on single spaces: "10006 - 丙" sets anchorId and nickName and leaves roomId
        // unset. Parts after the third are ignored, so a nickname here must not contain a space.
        const QStringList parts = element.split(QLatin1Char(' '));
        const VProtoMsgPtr entry = reply.pbMsg->addRepeatedMessage(QStringLiteral("dataList"));
        const char* names[] = { "anchorId", "roomId", "nickName" };
        for (int i = 0; i < parts.size() && i < 3; ++i) {
            if (parts.at(i) != QLatin1String("-"))
                entry->setString(QString::fromLatin1(names[i]), parts.at(i));
        }
    }
    return reply;
}

// The live manager's side: the mic requests in the test's words, the mic
// list, the anchor search (answered at once, or held until answerSearches).
class MicQueueLive : public CvLiveDouble
{
public:
    // Requests in the order they arrived. Calls handed on to CvLiveDouble are not added here.
    QList<HookCall> made;
    // Makes closeMic and openMic reject. It is read at the call, so a test can let one request
    // fail and the next succeed.
    bool switchFails = false;
    QStringList searched;
    // The reply for searches answered at once; by default a success with no elements. Held
    // searches ignore it and get the argument of answerSearches instead.
    KxServerResponse searchAnswer = searchReply({});
    bool holdSearches = false;

    void acceptConnectMic(const QString& userId, int micType) override
    {
        made << HookCall { QStringLiteral("accept"), userId, micType };
    }
    // Only the quiet form is recorded. A refusal with notify set goes to the base double and
    // leaves no "refuse" entry, so a row using that form fails the test that looks for one.
    void refuseConnectMic(const QString& userId, int micType, bool notify) override
    {
        if (notify)
            CvLiveDouble::refuseConnectMic(userId, micType, notify);
        else
            made << HookCall { QStringLiteral("refuse"), userId, micType };
    }
    void doubleLiveTime(const QString& userId, int micType) override
    {
        made << HookCall { QStringLiteral("addTime"), userId, micType };
    }
    // Records "takeOff" just for the call with both flags off. Either flag sends the call to the
    // base double, and the missing entry then shows up in the comparison of the recorded calls.
    QtPromise::QPromise<void> disconnectMic(const QString& userId, int micType, bool skipRefresh, bool notify) override
    {
        if (skipRefresh || notify)
            return CvLiveDouble::disconnectMic(userId, micType, skipRefresh, notify);
        made << HookCall { QStringLiteral("takeOff"), userId, micType };
        return QtPromise::resolve();
    }
    QtPromise::QPromise<void> closeMic(const QString& userId, int micType) override
    {
        return switched("mute", userId, micType);
    }
    QtPromise::QPromise<void> openMic(const QString& userId, int micType) override
    {
        return switched("unmute", userId, micType);
    }
    // The text becomes part of the name, with the user left empty and the type 0, so notices share
    // one ordered list with the other requests.
    void askMsgToConnectMic(const QString& text) override { made << HookCall { QStringLiteral("notice:") + text }; }
    // Notes the keyword before choosing between the immediate and the held answer, so the size of
    // searched counts requests sent, answered or not.
    QtPromise::QPromise<KxServerResponse> getAnchorMicSearch(const QString& keyword) override
    {
        searched << keyword;
        if (!holdSearches)
            return QtPromise::QPromise<KxServerResponse>::resolve(searchAnswer);
        // The resolve function is copied into m_held and outlives this callback. The promise stays
        // pending until answerSearches calls that copy, which gives a test time to act while a
        // search is running.
        return QtPromise::QPromise<KxServerResponse>([this](const QtPromise::QPromiseResolve<KxServerResponse>& resolve,
                                                            const QtPromise::QPromiseReject<KxServerResponse>&) {
            m_held << [resolve](const KxServerResponse& reply) { resolve(reply); };
        });
    }
    // Answers the held searches.
    void answerSearches(const KxServerResponse& reply)
    {
        // The list is emptied before the answers go out, so a search started in response to one of
        // them lands in the new list and is neither answered by this loop nor able to change the
        // list under it.
        const auto held = std::exchange(m_held, {});
        for (const auto& answer : held)
            answer(reply);
    }

private:
    // Shared by closeMic and openMic. The request is recorded before it may be rejected, so a
    // failed attempt still appears in made.
    QtPromise::QPromise<void> switched(const char* name, const QString& userId, int micType)
    {
        made << HookCall { QString::fromLatin1(name), userId, micType };
        if (switchFails)
            return QtPromise::QPromise<void>::reject(KxPromiseError(QStringLiteral("用户不在麦序中"), 3047));
        return QtPromise::QPromise<void>::resolve();
    }

    // One entry for each held search that has not been answered yet, in the order the searches
    // came in.
    QList<std::function<void(const KxServerResponse&)>> m_held;
};
} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of a _data
// table. The rows and panels read shared singletons, so a test first sets the session fields it
// depends on, then builds its widgets, then drives them through clicks, signals or slots and looks
// at the widgets and at what the double recorded.
class TstMicQueue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void queueRows_data();
    void queueRows();
    void acceptChecks_data();
    void acceptChecks();
    void refuseSendsTheRowsUser();
    void countdown();
    void negativeTimeStopsAtOnce();
    void moreMenuEntries_data();
    void moreMenuEntries();
    void menuActsOnTheRowsUser();
    void menuLogLines();
    void failedMuteKeepsTheText();
    void namesArePlainText();

    void searchLists_data();
    void searchLists();
    void invalidElementLoggedWithItsFields();
    void refusalLogsTheServersText_data();
    void refusalLogsTheServersText();
    void secondSearchDropsTheFirstRows();
    void searchWhileBusyIsIgnored();
    void confirmationOpensOnlyTheSearchingPanel_data();
    void confirmationOpensOnlyTheSearchingPanel();
    void anchorTabWhileHosting();
    void clearSearchAndGotoMicTab();
    void panelDemo();

    void liveRowOrder_data();
    void liveRowOrder();
    void liveRowCountdownAndRefresh();
    void liveRowControlMicPauses();
    void liveRowNameFromCache();

private:
    // Built new for each test, so recorded calls, held searches and failure switches do not carry
    // over.
    std::unique_ptr<MicQueueLive> m_live;
};

// Sets the common starting point: user 10002, room type 1, room state 0 and not inside a room.
// Tests change just what they need. The search replies also use 10002 as an anchor id, so the
// user's own entry is among the results expected in the list.
void TstMicQueue::init()
{
    m_live = std::make_unique<MicQueueLive>();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->roomState = 0;
    session->inRoom = false;
}

void TstMicQueue::cleanup()
{
    closeBoxes();
    // Objects released with deleteLater are destroyed here, while the double and the singletons
    // still exist, instead of lingering into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_live.reset();
    // Last, because the boxes, the pending deletions and the double may still use the shared
    // instances.
    VInstanceOwner::resetAll();
}

// ---- Queue rows ----

void TstMicQueue::queueRows_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("manager");
    // One flag for both accept and reject, which are expected to appear and disappear together.
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<QString>("acceptText");
    // Checked even where the buttons are hidden: disableAccept turns the button off, while
    // setWaitSeconds changes its text and leaves it enabled.
    QTest::addColumn<bool>("acceptEnabled");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("more");

    // roomState 1 outside a room: the own personal live room; 4: the live anchor of a union room.
    QTest::newRow("applying, viewer") << 1 << 0 << true << false << false << "连麦" << true << false << false;
    QTest::newRow("applying, own room") << 1 << 1 << false << false << true << "连麦" << true << false << false;
    QTest::newRow("applying, own room id in another room")
        << 1 << 1 << true << false << false << "连麦" << true << false << false;
    QTest::newRow("applying, union anchor") << 1 << 4 << true << false << true << "连麦" << true << false << false;
    QTest::newRow("applying, queued union anchor")
        << 1 << 3 << true << false << false << "连麦" << true << false << false;
    QTest::newRow("applying, channel manager") << 1 << 2 << true << true << true << "连麦" << true << false << false;
    QTest::newRow("accepted, own room") << 4 << 1 << false << false << true << "等待中" << false << false << false;
    QTest::newRow("accepted, viewer") << 4 << 0 << true << false << false << "等待中" << false << false << false;
    // Once the viewer is on the mic, the accept and reject buttons give way to the timer. The
    // timer shows for viewers too, but the more button goes just to those who may act: own room
    // and union anchor yes, plain viewer no.
    QTest::newRow("on mic, own room") << 2 << 1 << false << false << false << "连接中" << true << true << true;
    QTest::newRow("on mic, union anchor") << 2 << 4 << true << false << false << "连接中" << true << true << true;
    QTest::newRow("on mic, viewer") << 2 << 0 << true << false << false << "连接中" << true << true << false;
}

void TstMicQueue::queueRows()
{
    QFETCH(int, status);
    QFETCH(int, roomState);
    QFETCH(bool, inRoom);
    QFETCH(bool, manager);
    QFETCH(bool, buttons);
    QFETCH(QString, acceptText);
    QFETCH(bool, acceptEnabled);
    QFETCH(bool, timer);
    QFETCH(bool, more);
    // The session and the manager flag are set before the row is built, so that what the row reads
    // while being constructed already matches the table.
    VLiveSession* session = VLiveSession::getInstance();
    session->roomState = roomState;
    session->inRoom = inRoom;
    m_live->channelManager = manager;
    // The third argument is the connection type; 2 is the one expected to read "视频" below. The
    // last argument says whether the viewer is already muted.
    VMicListItem row(QStringLiteral("20001"), QStringLiteral("甲"), 2, false);
    // As the room window builds the queue.
    if (status == 2)
        row.setWaitSeconds(60);
    else if (status == 4)
        row.disableAccept();
    row.show();
    QCOMPARE(shown(&row, "pushButton_accept"), buttons);
    QCOMPARE(shown(&row, "pushButton_reject"), buttons);
    QCOMPARE(child<QPushButton>(&row, "pushButton_accept")->text(), acceptText);
    QCOMPARE(child<QPushButton>(&row, "pushButton_accept")->isEnabled(), acceptEnabled);
    QCOMPARE(shown(&row, "label_timer"), timer);
    QCOMPARE(shown(&row, "pushButton_more"), more);
    QVERIFY(!shown(&row, "label_waistCoat"));
    QCOMPARE(child<QLabel>(&row, "label_connType")->text(), QStringLiteral("视频"));
    if (timer)
        QCOMPARE(child<QLabel>(&row, "label_timer")->text(), QStringLiteral("剩余 60s"));
}

void TstMicQueue::acceptChecks_data()
{
    QTest::addColumn<bool>("pk");
    QTest::addColumn<QVector<MicListEntry>>("micList");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("boxes");

    // What is expected when another user is already connected: the host gets a notice and no
    // accept request goes out.
    const QString full = QStringLiteral("notice:当前有人在连麦，若想与其他人互动，点击连麦者的更多，将其下麦");
    QTest::newRow("free") << false << QVector<MicListEntry> { entryOf("20001", 1) } << QStringList { "accept 20001 1" }
                          << QStringList {};
    QTest::newRow("empty list") << false << QVector<MicListEntry> {} << QStringList { "accept 20001 1" }
                                << QStringList {};
    // Another user with status 4 does not block the accept; the next row differs just in status 2,
    // which does.
    QTest::newRow("someone waits") << false << QVector<MicListEntry> { entryOf("20003", 4), entryOf("20001", 1) }
                                   << QStringList { "accept 20001 1" } << QStringList {};
    QTest::newRow("someone connected") << false << QVector<MicListEntry> { entryOf("20003", 2), entryOf("20001", 1) }
                                       << QStringList { full + " 0" } << QStringList {};
    // A battle stops the accept with a message box, and neither a request nor a notice reaches the
    // live manager.
    QTest::newRow("battle") << true << QVector<MicListEntry> {} << QStringList {} << QStringList { "对战时不能连麦" };
}

void TstMicQueue::acceptChecks()
{
    QFETCH(bool, pk);
    QFETCH(QVector<MicListEntry>, micList);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, boxes);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomState = 1;
    session->isInPkVideo = pk;
    m_live->micUserIds = micList;
    VMicListItem row(QStringLiteral("20001"), QStringLiteral("甲"), 1, false);
    QTest::mouseClick(child<QPushButton>(&row, "pushButton_accept"), Qt::LeftButton);
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // would skip a reset placed after it.
    session->isInPkVideo = false;
    QStringList made;
    // simplified() closes the double space left by an empty user id: a notice turns from "notice:…
    // 0" into "notice:… 0". qAsConst keeps the loop from detaching the list.
    for (const HookCall& call : qAsConst(m_live->made))
        made << QStringLiteral("%1 %2 %3").arg(call.name, call.userId).arg(call.micType).simplified();
    QCOMPARE(made, calls);
    QCOMPARE(boxTexts(), boxes);
}

void TstMicQueue::refuseSendsTheRowsUser()
{
    VLiveSession::getInstance()->roomState = 1;
    VMicListItem row(QStringLiteral("20004"), QStringLiteral("丁"), 2, false);
    QTest::mouseClick(child<QPushButton>(&row, "pushButton_reject"), Qt::LeftButton);
    // The double records a refusal just when notify is off, so finding one call here also shows
    // that the quiet form was used.
    QCOMPARE(m_live->made.size(), 1);
    QCOMPARE(m_live->made.first().name, QStringLiteral("refuse"));
    QCOMPARE(m_live->made.first().userId, QStringLiteral("20004"));
    QCOMPARE(m_live->made.first().micType, 2);
}

void TstMicQueue::countdown()
{
    VMicListItem row(QStringLiteral("20001"), QStringLiteral("甲"), 1, false);
    auto* label = child<QLabel>(&row, "label_timer");
    QStringList seen;
    // Has no parent, so the search for the row's own timer further down cannot return this one.
    QTimer watch;
    // Every text the label takes, in order (the timer ticks once a second).
    connect(&watch, &QTimer::timeout, &row, [&seen, label] {
        // Sampled every 20 ms against a one-second tick. Repeats are dropped, so about fifty equal
        // samples of "剩余 3s" leave one entry.
        if (seen.isEmpty() || seen.last() != label->text())
            seen << label->text();
    });
    // Started before the time is set, yet it cannot fire until the event loop runs in the first
    // QTRY wait. By then the label reads "剩余 3s", so the designer's text is not sampled.
    watch.start(20);
    row.setWaitSeconds(3);
    QCOMPARE(label->text(), QStringLiteral("剩余 3s"));
    QTRY_COMPARE_WITH_TIMEOUT(row.waitSeconds(), 0, kWaitMs);
    auto* timer = row.findChild<QTimer*>();
    QVERIFY(timer);
    // Waited for separately from the zero: the timer may stop a moment after the count gets there.
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kWaitMs);
    // The last text can be up to one sampling interval behind the row, so the list is given time
    // to reach its four entries before its content is compared.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 4, kWaitMs);
    QCOMPARE(seen, (QStringList { "剩余 3s", "剩余 2s", "剩余 1s", "剩余 0s" }));
}

// A negative time is treated as nothing left: -5 shows 0 and must not go on to -6 or show a minus
// sign. The wait allows the timer to stop in the setter or on a later tick, and the label is read
// again afterwards to see that no tick changed it.
void TstMicQueue::negativeTimeStopsAtOnce()
{
    VMicListItem row(QStringLiteral("20001"), QStringLiteral("甲"), 1, false);
    row.setWaitSeconds(-5);
    QCOMPARE(child<QLabel>(&row, "label_timer")->text(), QStringLiteral("剩余 0s"));
    auto* timer = row.findChild<QTimer*>();
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), kWaitMs);
    QCOMPARE(child<QLabel>(&row, "label_timer")->text(), QStringLiteral("剩余 0s"));
}

void TstMicQueue::moreMenuEntries_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("forbidden");
    QTest::addColumn<QStringList>("entries");
    // The middle entry is named after what it will do, not after the present state: a viewer who
    // can speak gets "禁麦", a muted one "开麦".
    QTest::newRow("own room") << 1 << false << false << QStringList { "加时", "禁麦", "下麦" };
    QTest::newRow("own room, muted viewer") << 1 << false << true << QStringList { "加时", "开麦", "下麦" };
    // A union anchor may take the viewer off the mic but gets neither the extra time nor the mute
    // entry.
    QTest::newRow("union anchor") << 4 << false << false << QStringList { "下麦" };
    QTest::newRow("channel manager") << 2 << true << false << QStringList { "加时", "禁麦", "下麦" };
}

void TstMicQueue::moreMenuEntries()
{
    QFETCH(int, roomState);
    QFETCH(bool, manager);
    QFETCH(bool, forbidden);
    QFETCH(QStringList, entries);
    VLiveSession::getInstance()->roomState = roomState;
    m_live->channelManager = manager;
    VMicListItem row(QStringLiteral("20001"), QStringLiteral("甲"), 1, forbidden);
    // Puts the row in its on-mic state; without it the more button checked below would not be
    // shown.
    row.setWaitSeconds(30);
    row.show();
    QVERIFY(shown(&row, "pushButton_more"));
    QTest::mouseClick(child<QPushButton>(&row, "pushButton_more"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(row.menu()->isVisible(), kWaitMs);
    QStringList visible;
    // Entries that do not apply are hidden, not removed, so the visible ones are picked out here
    // while an entry's index in actions() can stay fixed.
    for (const QAction* action : row.menu()->actions()) {
        if (action->isVisible())
            visible << action->text();
    }
    // Closed before the comparison, so a failure does not leave the popup open for the tests that
    // follow.
    row.menu()->hide();
    QCOMPARE(visible, entries);
}

// The live manager's own connected-user fields are not the target: the
// row's user and connection type are (a host who joined while the viewer
// was already on the mic has no connected user recorded).
void TstMicQueue::menuActsOnTheRowsUser()
{
    VLiveSession* session = VLiveSession::getInstance();
    session->roomState = 1;
    session->micUserId.clear();
    session->micPosition = 0;
    VMicListItem row(QStringLiteral("20005"), QStringLiteral("戊"), 2, false);
    row.setWaitSeconds(30);
    QMenu* menu = row.menu();
    // The tests address entries by position: 0 adds time, 1 switches the mute, 2 takes the viewer
    // off the mic.
    const auto action = [menu](int at) { return menu->actions().at(at); };
    // Emitting the signal runs the row's handler without opening the menu or moving a mouse over
    // it.
    emit menu->triggered(action(1));
    // The text flips when the promise resolves, not during the emit. The next choice depends on
    // that text, so emitting again without this wait could send "mute" twice.
    QTRY_COMPARE_WITH_TIMEOUT(action(1)->text(), QStringLiteral("开麦"), kWaitMs);
    emit menu->triggered(action(1));
    QTRY_COMPARE_WITH_TIMEOUT(action(1)->text(), QStringLiteral("禁麦"), kWaitMs);
    emit menu->triggered(action(0));
    emit menu->triggered(action(2));
    // A null action must be ignored; the four calls expected below leave no room for a fifth.
    emit menu->triggered(nullptr);
    QStringList made;
    for (const HookCall& call : qAsConst(m_live->made))
        made << QStringLiteral("%1 %2 %3").arg(call.name, call.userId).arg(call.micType);
    QCOMPARE(made, (QStringList { "mute 20005 2", "unmute 20005 2", "addTime 20005 2", "takeOff 20005 2" }));
}

// One line per choice: only the add-time line names the user and the type.
void TstMicQueue::menuLogLines()
{
    VLiveSession::getInstance()->roomState = 1;
    VMicListItem row(QStringLiteral("20005"), QStringLiteral("戊"), 2, false);
    row.setWaitSeconds(30);
    QMenu* menu = row.menu();
    // Starts after the row is built, so lines logged while setting it up are not counted among the
    // four.
    CvLogCapture log;
    emit menu->triggered(menu->actions().at(1));
    QTRY_COMPARE_WITH_TIMEOUT(menu->actions().at(1)->text(), QStringLiteral("开麦"), kWaitMs);
    emit menu->triggered(menu->actions().at(1));
    QTRY_COMPARE_WITH_TIMEOUT(menu->actions().at(1)->text(), QStringLiteral("禁麦"), kWaitMs);
    emit menu->triggered(menu->actions().at(0));
    emit menu->triggered(menu->actions().at(2));
    // Compares the complete capture, so the order counts and an extra line fails too.
    QCOMPARE(log.takeLines(),
             (QStringList { QStringLiteral("连麦观众闭麦请求"), QStringLiteral("连麦观众开麦请求"),
                            QStringLiteral("连麦观众加时请求 20005 2"), QStringLiteral("连麦观众下麦请求") }));
}

// A refused unmute leaves "开麦": the next choice asks to unmute again.
void TstMicQueue::failedMuteKeepsTheText()
{
    m_live->switchFails = true;
    // The last argument marks the viewer as already muted, so the entry starts as "开麦" and the
    // first choice asks to unmute.
    VMicListItem row(QStringLiteral("20005"), QStringLiteral("戊"), 1, true);
    QAction* mute = row.menu()->actions().at(1);
    QCOMPARE(mute->text(), QStringLiteral("开麦"));
    emit row.menu()->triggered(mute);
    // The rejection's continuations run, one posted hop after the other.
    for (int hop = 0; hop < 5; ++hop)
        QCoreApplication::sendPostedEvents();
    // An unchanged text gives nothing to wait for: a QTRY would pass at once, before the rejection
    // was handled. That is why the events are pumped a fixed number of times first.
    QCOMPARE(mute->text(), QStringLiteral("开麦"));
    m_live->switchFails = false;
    emit row.menu()->triggered(mute);
    QTRY_COMPARE_WITH_TIMEOUT(mute->text(), QStringLiteral("禁麦"), kWaitMs);
    QStringList made;
    for (const HookCall& call : qAsConst(m_live->made))
        made << call.name;
    // Two equal requests show that the failure did not flip the direction; a flipped text would
    // have made the second one "mute".
    QCOMPARE(made, (QStringList { "unmute", "unmute" }));
}

void TstMicQueue::namesArePlainText()
{
    // As rich text this would show one bold character and try to load an image. As plain text the
    // tags stay readable, which is what both kinds of row must do with names chosen by users.
    const QString name = QStringLiteral("<b>粗</b><img src=x>");
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 2;
    VMicListItem row(QStringLiteral("20001"), name, 1, false);
    QCOMPARE(child<QLabel>(&row, "label_userName")->textFormat(), Qt::PlainText);
    // Only the start is compared, which leaves room for the row to shorten a long name.
    QVERIFY(child<QLabel>(&row, "label_userName")->text().startsWith(QStringLiteral("<b>")));
    // Another room type leaves the designer's text.
    session->roomType = 0;
    VMicListItem other(QStringLiteral("20001"), name, 1, false);
    QCOMPARE(child<QLabel>(&other, "label_userName")->text(), QStringLiteral("用户名"));
    VLiveListItem live(name, 10, 2, QStringLiteral("20001"));
    QCOMPARE(child<QLabel>(&live, "label_liveAnchorName")->textFormat(), Qt::PlainText);
}

// ---- List panel ----

void TstMicQueue::searchLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QStringList>("rows");

    // An element needs both an anchor id and a room id: the second lacks the first, the third
    // lacks the other, and both are dropped while their neighbours stay. A room id need not be a
    // number, as "LP10003" shows.
    QTest::newRow("valid and invalid") << "主播" << 1 << true
                                       << QStringList { "10002 880001 甲", "- 880002 乙", "10006 - 丙",
                                                        "10003 LP10003 丁" }
                                       << QStringList { "10002", "10003" };
    QTest::newRow("none valid") << "主播" << 1 << true << QStringList { "- 880002 乙" } << QStringList {};
    QTest::newRow("nothing found") << "无人" << 1 << true << QStringList {} << QStringList {};
    // The reply holds a valid element, but its code is not 1, so nothing may be listed.
    QTest::newRow("refused") << "主播" << 1305 << true << QStringList { "10002 880001 甲" } << QStringList {};
    // A success code with a null message: the panel must cope without reading elements from it.
    QTest::newRow("no message") << "主播" << 1 << false << QStringList {} << QStringList {};
    // With no text no request goes out, although the double has a match ready. The notice for an
    // empty result still appears.
    QTest::newRow("empty text") << "" << 1 << true << QStringList { "10002 880001 甲" } << QStringList {};
}

void TstMicQueue::searchLists()
{
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(bool, withMessage);
    QFETCH(QStringList, elements);
    QFETCH(QStringList, rows);
    m_live->searchAnswer = searchReply(elements, code);
    if (!withMessage)
        m_live->searchAnswer.pbMsg.reset();
    VUserMicListWidget panel;
    panel.show();
    panel.findUserEdit()->setText(text);
    QTest::mouseClick(panel.findButton(), Qt::LeftButton);
    // The button is disabled while a search runs, so its return marks the end of the search. The
    // other search tests use the same sign.
    QTRY_VERIFY_WITH_TIMEOUT(panel.findButton()->isEnabled(), kWaitMs);
    QCOMPARE(m_live->searched, text.isEmpty() ? QStringList() : QStringList { text });
    QStringList ids;
    for (QWidget* row : panel.resultRows()) {
        // Rows must sit in the anchor page's scroll area, not in the mic queue's.
        QCOMPARE(row->parentWidget()->objectName(), QStringLiteral("scrollAreaWidgetContents_anchorMic"));
        auto* anchorRow = qobject_cast<VAnchorMicListItem*>(row);
        QVERIFY(anchorRow);
        ids << anchorRow->anchorId();
    }
    QCOMPARE(ids, rows);
    // Rows and the notice exclude each other: the notice is hidden exactly when at least one row
    // is expected.
    QCOMPARE(panel.noFindWidget()->isHidden(), !rows.isEmpty());
}

// An element without a room id is skipped, its line naming all six fields.
void TstMicQueue::invalidElementLoggedWithItsFields()
{
    m_live->searchAnswer = searchReply({ "10006 - 丙" });
    // The element is changed in place inside the stored reply, which adds the fields searchReply
    // cannot set.
    const VProtoMsgPtr entry
        = m_live->searchAnswer.pbMsg->getMutableRepeatedPtrField(QStringLiteral("dataList")).first();
    entry->setString(QStringLiteral("headUrl"), QStringLiteral("http://img.example/10006.png"));
    entry->setString(QStringLiteral("headFramId"), QStringLiteral("1007"));
    entry->setString(QStringLiteral("unionId"), QStringLiteral("7001"));
    VUserMicListWidget panel;
    panel.findUserEdit()->setText(QStringLiteral("丙"));
    CvLogCapture log;
    QTest::mouseClick(panel.findButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel.findButton()->isEnabled(), kWaitMs);
    // Other lines may be logged during the search, so the capture is narrowed to the one kind
    // under test.
    const QStringList lines = log.takeLines().filter(QStringLiteral("getAnchorMicSearch item invalid"));
    QCOMPARE(lines.size(), 1);
    // Five of the six fields have a value to look for; the sixth is the room id, which was left
    // out on purpose.
    for (const char* field : { "10006", "丙", "http://img.example/10006.png", "1007", "7001" })
        QVERIFY2(lines.first().contains(QString::fromUtf8(field)), qPrintable(lines.first()));
    QVERIFY(panel.resultRows().isEmpty());
}

void TstMicQueue::refusalLogsTheServersText_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("refused") << 1305;
    // A code the shared failure texts would name "失败".
    QTest::newRow("refused with 2000") << 2000;
}

// A refusal's two lines carry the server's own text; nothing is listed.
void TstMicQueue::refusalLogsTheServersText()
{
    QFETCH(int, code);
    // A valid element goes along with the refusal, so an empty result list shows that the code was
    // checked before the elements.
    m_live->searchAnswer = searchReply({ "10002 880001 甲" }, code);
    m_live->searchAnswer.text = QStringLiteral("搜索服务繁忙");
    VUserMicListWidget panel;
    panel.findUserEdit()->setText(QStringLiteral("主播"));
    CvLogCapture log;
    QTest::mouseClick(panel.findButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(panel.findButton()->isEnabled(), kWaitMs);
    const QStringList lines = log.takeLines().filter(QStringLiteral("getAnchorMicSearch fail1"));
    QCOMPARE(lines.size(), 2);
    for (const QString& line : lines)
        QVERIFY2(line.contains(QStringLiteral("搜索服务繁忙")), qPrintable(line));
    // Both lines must hold the text, but just the second is required to hold the code.
    QVERIFY2(lines.last().contains(QString::number(code)), qPrintable(lines.last()));
    QVERIFY(panel.resultRows().isEmpty());
    QVERIFY(!panel.noFindWidget()->isHidden());
}

void TstMicQueue::secondSearchDropsTheFirstRows()
{
    // Counts the first search's rows still shown in the panel when the second goes out.
    class SecondSearchLive : public MicQueueLive
    {
    public:
        // QPointers turn null when their row is deleted, so the rows can be examined during and
        // after the second search without touching a dead widget.
        QList<QPointer<QWidget>> first;
        VUserMicListWidget* panel = nullptr;
        // Starts at -1 so that a second search which never reached this double cannot pass for one
        // that found 0 rows.
        int rowsInLayoutAtSecond = -1;

        QtPromise::QPromise<KxServerResponse> getAnchorMicSearch(const QString& keyword) override
        {
            if (keyword == QLatin1String("second")) {
                int inLayout = 0;
                // A row counts if it is still alive, not hidden and part of the panel's results. A
                // row already taken out but waiting for deletion is therefore fine.
                for (const QPointer<QWidget>& row : qAsConst(first))
                    inLayout += row && !row->isHidden() && panel->resultRows().contains(row) ? 1 : 0;
                rowsInLayoutAtSecond = inLayout;
            }
            return MicQueueLive::getAnchorMicSearch(keyword);
        }
    };
    // Built while m_live still exists; the test relies on the searches reaching this later double.
    // It is declared before the panel, so the panel is destroyed first.
    SecondSearchLive live;
    live.searchAnswer = searchReply({ "10002 880001 甲", "10003 LP10003 丁" });
    QList<QPointer<QWidget>>& first = live.first;
    VUserMicListWidget panel;
    live.panel = &panel;
    panel.findUserEdit()->setText(QStringLiteral("first"));
    panel.sltFindAnchor();
    QTRY_VERIFY_WITH_TIMEOUT(panel.findButton()->isEnabled(), kWaitMs);
    QCOMPARE(panel.resultRows().size(), 2);
    for (QWidget* row : panel.resultRows())
        first << row;
    panel.findUserEdit()->setText(QStringLiteral("second"));
    // Return in the edit must start a search just as the button does. The key is delivered
    // directly, so the count taken during the request can be compared on the next line.
    QTest::keyClick(panel.findUserEdit(), Qt::Key_Return);
    QCOMPARE(live.rowsInLayoutAtSecond, 0);
    QTRY_VERIFY_WITH_TIMEOUT(panel.findButton()->isEnabled(), kWaitMs);
    QCOMPARE(panel.resultRows().size(), 2);
    // Taking rows out of the panel may leave their deletion queued; this carries it out, so the
    // pointers below must be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QWidget>& row : qAsConst(first))
        QVERIFY(row.isNull());
}

void TstMicQueue::searchWhileBusyIsIgnored()
{
    m_live->holdSearches = true;
    // On the heap, so the test can destroy it while a search is still pending.
    auto panel = std::make_unique<VUserMicListWidget>();
    panel->findUserEdit()->setText(QStringLiteral("主播"));
    panel->sltFindAnchor();
    QVERIFY(!panel->findButton()->isEnabled());
    // The first search is unanswered, so this call must do nothing; the count of requests stays at
    // 1.
    panel->sltFindAnchor();
    QCOMPARE(m_live->searched.size(), 1);
    m_live->answerSearches(searchReply({ "10002 880001 甲" }));
    QTRY_VERIFY_WITH_TIMEOUT(panel->findButton()->isEnabled(), kWaitMs);
    QCOMPARE(panel->resultRows().size(), 1);
    // A reply after the panel has gone touches nothing.
    panel->sltFindAnchor();
    // The answered search has freed the panel again, so this time a request does go out and is
    // left pending.
    QCOMPARE(m_live->searched.size(), 2);
    panel.reset();
    // The double still holds the resolve function, so the promise settles after its panel is gone.
    // The events processed next give its continuations the chance to run; there is nothing left to
    // compare, the test just has to get through.
    m_live->answerSearches(searchReply({ "10002 880001 甲" }));
    QCoreApplication::processEvents();
}

void TstMicQueue::confirmationOpensOnlyTheSearchingPanel_data()
{
    QTest::addColumn<int>("roomState");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<bool>("opens");
    QTest::newRow("viewer") << 0 << true << true;
    QTest::newRow("idle anchor") << 0 << false << true;
    // Hosting means room state 1 outside another room. An anchor who is live there is not offered
    // a switch to a different room.
    QTest::newRow("hosting") << 1 << false << false;
}

void TstMicQueue::confirmationOpensOnlyTheSearchingPanel()
{
    QFETCH(int, roomState);
    QFETCH(bool, inRoom);
    QFETCH(bool, opens);
    PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    // getPCInfo returns a reference, so this replaces the stored geometry: 1000 wide, 800 high,
    // with its corner at 100, 50, as the position check below uses it.
    pc = PCInfo { 1000, 800, 100, 50 };
    m_live->searchAnswer = searchReply({ "10003 LP10003 丁" });
    VUserMicListWidget searching;
    // Has the same connections as the other panel but has not searched, so the signal must leave
    // its dialog closed.
    VUserMicListWidget idle;
    searching.findUserEdit()->setText(QStringLiteral("丁"));
    searching.sltFindAnchor();
    QTRY_COMPARE_WITH_TIMEOUT(searching.resultRows().size(), 1, kWaitMs);
    VLiveSession* session = VLiveSession::getInstance();
    // Set after the search, so that the search runs the same way in each row and the state matters
    // just for the confirmation.
    session->roomState = roomState;
    session->inRoom = inRoom;
    // The live manager's signal reaches both panels.
    emit session->sigConfirmEnterRoom(QStringLiteral("10003"), QStringLiteral("LP10003"), QString(),
                                      QStringLiteral("丁"));
    VDisconnectMic* dialog = searching.switchRoomDialog();
    QCOMPARE(dialog->isVisible(), opens);
    QVERIFY(!idle.switchRoomDialog()->isVisible());
    // disconnect returns true just when there was something to cut, so these two checks also prove
    // that both panels were listening and that the idle one stayed closed by choice.
    QVERIFY(QObject::disconnect(session, &VLiveSession::sigConfirmEnterRoom, &searching, nullptr));
    QVERIFY(QObject::disconnect(session, &VLiveSession::sigConfirmEnterRoom, &idle, nullptr));
    if (opens) {
        QCOMPARE(dialog->mode(), 2);
        // Centred on the stored geometry: a dialog 400 wide would land at x = 100 + (1000 - 400) /
        // 2 = 400. The offsets 100 and 50 catch a calculation that leaves out the corner.
        QCOMPARE(dialog->pos(), QPoint(100 + (1000 - dialog->width()) / 2, 50 + (800 - dialog->height()) / 2));
        dialog->hide();
    }
}

void TstMicQueue::anchorTabWhileHosting()
{
    VLiveSession* session = VLiveSession::getInstance();
    VUserMicListWidget panel;
    panel.show();
    QVERIFY(panel.micButton()->isChecked());
    QVERIFY(panel.anchorButton()->isHidden());
    session->roomState = 1;
    // The anchor button is hidden at this point and could not be clicked, so its state is set
    // directly. The panel must undo the change by itself and explain it in a box.
    panel.anchorButton()->setChecked(true);
    QVERIFY(panel.micButton()->isChecked());
    QVERIFY(!panel.isAnchorTabChecked());
    QCOMPARE(boxTexts(), QStringList { QStringLiteral("开播中不能连麦哦，若想连麦\r\n请下播后再试") });
    QVERIFY(!panel.findUserEdit()->isVisible());
    // The message has been checked; it is removed before the allowed case starts.
    closeBoxes();
    // Watching another room: the anchor page with the floating edit.
    session->inRoom = true;
    panel.anchorButton()->setChecked(true);
    QVERIFY(panel.isAnchorTabChecked());
    // The page is read through the property system, so the test needs no more than a QWidget.
    // Index 1 is the anchor page, 0 the mic queue.
    QCOMPARE(child<QWidget>(&panel, "stackedWidget")->property("currentIndex").toInt(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(panel.findUserEdit()->isVisible(), kWaitMs);
    panel.micButton()->setChecked(true);
    QVERIFY(!panel.findUserEdit()->isVisible());
    QCOMPARE(child<QWidget>(&panel, "stackedWidget")->property("currentIndex").toInt(), 0);
}

void TstMicQueue::clearSearchAndGotoMicTab()
{
    m_live->searchAnswer = searchReply({ "10003 LP10003 丁" });
    VLiveSession* session = VLiveSession::getInstance();
    session->inRoom = true;
    VUserMicListWidget panel;
    panel.anchorButton()->setChecked(true);
    panel.findUserEdit()->setText(QStringLiteral("丁"));
    panel.sltFindAnchor();
    QTRY_COMPARE_WITH_TIMEOUT(panel.resultRows().size(), 1, kWaitMs);
    // Taken before the list is cleared, to follow this one row to its deletion.
    QPointer<QWidget> row = panel.resultRows().first();
    emit session->sigClearSearchAnchorList();
    QVERIFY(panel.resultRows().isEmpty());
    QVERIFY(panel.findUserEdit()->text().isEmpty());
    // Clearing differs from a search without results: the list is empty in both cases, but here
    // the notice stays hidden.
    QVERIFY(panel.noFindWidget()->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(row.isNull());
    emit session->sigGotoMicListTab();
    QVERIFY(panel.micButton()->isChecked());
}

void TstMicQueue::panelDemo()
{
    // Without a demo folder there is nowhere to write the picture. QSKIP returns, so no widget is
    // built.
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    VLiveSession* session = VLiveSession::getInstance();
    session->roomState = 1;
    session->roomType = 1;
    VUserMicListWidget panel;
    panel.resize(260, 161);
    // The layout belongs to the contents widget, and addWidget gives the rows the same parent, so
    // the panel's destruction frees them.
    auto* layout = new QVBoxLayout(panel.micListContents());
    layout->setAlignment(Qt::AlignTop);
    // The three rows show the three states of the queue side by side: on the mic with time left,
    // accepted and waiting, and still applying. The last has a long name to show how the row copes
    // with it.
    auto* onMic = new VMicListItem(QStringLiteral("20001"), QStringLiteral("连麦中的观众"), 2, false);
    onMic->setWaitSeconds(245);
    auto* waiting = new VMicListItem(QStringLiteral("20002"), QStringLiteral("等待的观众"), 1, false);
    waiting->disableAccept();
    auto* applying
        = new VMicListItem(QStringLiteral("20003"), QStringLiteral("一位名字很长很长很长的申请观众"), 1, false);
    // A braced list in a range-for needs one common element type, hence the casts to QWidget*.
    for (QWidget* row :
         { static_cast<QWidget*>(onMic), static_cast<QWidget*>(waiting), static_cast<QWidget*>(applying) })
        layout->addWidget(row);
    // Written by hand to match the three rows; the test adds them directly, not through a queue
    // update.
    panel.micButton()->setText(QStringLiteral("连麦申请(3)"));
    QVERIFY(UiDemo::save(&panel, QStringLiteral("VUserMicListWidget")));
}

// ---- Live queue row ----

void TstMicQueue::liveRowOrder_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("text");
    // An order of -1 stands for a request not yet approved and shows words; a real place shows its
    // number.
    QTest::newRow("under review") << -1 << QStringLiteral("审批中");
    QTest::newRow("third") << 3 << QStringLiteral("3");
}

void TstMicQueue::liveRowOrder()
{
    QFETCH(int, order);
    QFETCH(QString, text);
    // The sign of the time is dropped, -40 becoming 40. VMicListItem differs here: it turns a
    // negative time into 0.
    VLiveListItem row(QStringLiteral("主播"), -40, order, QStringLiteral("20001"));
    row.show();
    QCOMPARE(child<QLabel>(&row, "label_order")->text(), text);
    QVERIFY(shown(&row, "label_order"));
    QVERIFY(!shown(&row, "label_timer"));
    QCOMPARE(row.seconds(), 40);
    QCOMPARE(child<QLabel>(&row, "label_livingIndicator")->styleSheet(), QStringLiteral("image: url();"));
    // Having seconds is not enough to run: the countdown waits for showAsLive.
    QVERIFY(!row.isCountingDown());
    // A long name is cut at 144 px with an ellipsis.
    row.setAnchorName(QString(60, QChar(0x4E3B)));
    QVERIFY(child<QLabel>(&row, "label_liveAnchorName")->text().endsWith(QChar(0x2026)));
}

void TstMicQueue::liveRowCountdownAndRefresh()
{
    // A holder of the mic control would keep the countdown from starting, so the field must be
    // empty here.
    VLiveSession::getInstance()->controlMicId.clear();
    VLiveListItem row(QStringLiteral("主播"), 2, 1, QStringLiteral("20001"));
    row.show();
    // Swaps the order label for the timer, sets the live picture and starts counting.
    row.showAsLive();
    auto* timer = child<QLabel>(&row, "label_timer");
    QCOMPARE(timer->text(), QStringLiteral("2s"));
    QVERIFY(!shown(&row, "label_order"));
    QCOMPARE(child<QLabel>(&row, "label_livingIndicator")->styleSheet(),
             QStringLiteral("image: url(:/maixu_zaixian.png);"));
    QVERIFY(row.isCountingDown());
    QTRY_COMPARE_WITH_TIMEOUT(timer->text(), QStringLiteral("1s"), kWaitMs);
    // The refresh must wait for zero; one second left is too early.
    QVERIFY(!row.isRefreshPending());
    QTRY_COMPARE_WITH_TIMEOUT(timer->text(), QStringLiteral("0s"), kWaitMs);
    QVERIFY(row.isRefreshPending());
    // Ticks at 0 keep the one refresh running.
    QVERIFY(row.isCountingDown());
    // The count stays at 0 and does not go negative while the row waits for its refresh.
    QCOMPARE(row.seconds(), 0);
}

void TstMicQueue::liveRowControlMicPauses()
{
    // Must be set before showAsLive, which is where the row decides whether to start counting.
    VLiveSession::getInstance()->controlMicId = QStringLiteral("10002");
    VLiveSession* session = VLiveSession::getInstance();
    VLiveListItem row(QStringLiteral("主播"), 100, 1, QStringLiteral("20001"));
    row.showAsLive();
    // Someone holds the mic control: no countdown until it ends.
    QVERIFY(!row.isCountingDown());
    // false means the control has ended. The signal alone starts the countdown, although
    // controlMicId still holds its value.
    emit session->sigLiveRoomControlMic(false);
    QVERIFY(row.isCountingDown());
    QTRY_VERIFY_WITH_TIMEOUT(row.seconds() < 100, kWaitMs);
    emit session->sigLiveRoomControlMic(true);
    // Read right after the signal, with no event loop in between, so no tick can fall between the
    // pause and this value.
    const int frozen = row.seconds();
    QVERIFY(!row.isCountingDown());
    QCOMPARE(child<QLabel>(&row, "label_timer")->text(), QStringLiteral("%1s").arg(frozen));
    emit session->sigLiveRoomControlMic(false);
    // Counting goes on from the frozen value, without making up for the pause: frozen at 98, the
    // next value is 97.
    QTRY_COMPARE_WITH_TIMEOUT(row.seconds(), frozen - 1, kWaitMs);
}

void TstMicQueue::liveRowNameFromCache()
{
    VLiveListItem row(QStringLiteral("旧名"), 10, 2, QStringLiteral("20007"));
    // No user 20007 is cached yet, so the row shows the name it was given.
    QCOMPARE(row.anchorName(), QStringLiteral("旧名"));
    auto user = QSharedPointer<vUserInfo>::create(QStringLiteral("20007"));
    const VProtoMsgPtr entry = VProtoBufMessage::createByTypeName(QStringLiteral("UserBase.UserEntry"));
    entry->setString(QStringLiteral("nickName"), QStringLiteral("新名"));
    user->updateUserInfo(entry);
    vUserInfoManager::getInstance()->addUserInfo(user);
    // Adding the user may already have renamed the row, so the old name is put back to give the
    // next checks a known start.
    row.setAnchorName(QStringLiteral("旧名"));
    // The cache now holds the new name, but an online change is not a data change and must not
    // rename the row.
    row.onUserInfoChanged(QStringLiteral("20007"), E_DataUpdate_Online);
    QCOMPARE(row.anchorName(), QStringLiteral("旧名"));
    // The right kind of change, but for another user, so it is ignored as well.
    row.onUserInfoChanged(QStringLiteral("20008"), E_DataUpdate_Data);
    QCOMPARE(row.anchorName(), QStringLiteral("旧名"));
    // Goes through the manager's signal instead of a direct call, which also proves that the row
    // connected itself to it.
    emit vUserInfoManager::getInstance()->sigUserInfoDataChanged(QStringLiteral("20007"), E_DataUpdate_Data);
    QCOMPARE(row.anchorName(), QStringLiteral("新名"));
}

// The class with Q_OBJECT is defined in a .cpp, so the generated moc code is included below, after
// the full definition it needs.
CV_TEST_MAIN(TstMicQueue)
#include "tst_micqueue.moc"
