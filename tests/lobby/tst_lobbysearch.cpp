// The lobby's anchor search against the in-process local server: the search
// as the user types (digits straight away, other text after the
// sensitive-word check), stale answers and failures dropped, encoded
// nicknames, the hot searches and the three recent searches, and entering
// the chosen anchor's room.
#include "CvLogCapture.h"
#include "LoginChainFixture.h"
#include "UiDemo.h"
#include "UiWindowReport.h"
#include "VAnchorMicListItem.h"
#include "VAnchorMicListItemLocation.h"
#include "VDevReplyOf.h"
#include "VDevSearchCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VSearchComboBox.h"
#include "VSearchReco.h"
#include "VSearchResult.h"
#include "VTrtcSimulator.h"
#include "WebEngineTestMain.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
// Shorter than kWaitMs, so a delayed answer still arrives well inside the wait of the test that
// asked for it.
constexpr int kLateMs = 1500;
const QString kViewer = QStringLiteral("10001");
const QString kSearchCommand = QStringLiteral("CenterCmd.searchAnchorList");
const QString kCheckCommand = QStringLiteral("SensitiveWordCmd.checkSensitiveWord");

// The lobby's three search windows as the lobby window makes them.
struct SearchWindows
{
    // The popups are handed to the box before anything is shown. Changing window flags hides a
    // widget in Qt, so the flags are set first and show() comes after them.
    SearchWindows()
    {
        box = new VSearchComboBox(&lobby);
        result = new VSearchResult(&lobby);
        reco = new VSearchReco(&lobby);
        box->setSearchPopups(result, reco);
        // With Qt::Dialog the three become windows of their own although the lobby is their
        // parent. They are then placed in screen coordinates, while the lobby still owns and
        // deletes them.
        for (QWidget* widget : std::initializer_list<QWidget*> { box, result, reco }) {
            widget->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
            widget->setAttribute(Qt::WA_TranslucentBackground);
        }
        // A closed popup is a shown window of size 0 x 0, not a hidden one. The tests therefore
        // read "closed" from size() and not from isVisible().
        for (QWidget* popup : std::initializer_list<QWidget*> { result, reco }) {
            popup->show();
            popup->setFixedSize(0, 0);
        }
        lobby.resize(600, 500);
        lobby.show();
        // The box is a window, so its position must be global: the lobby point (100, 40) is mapped
        // once the lobby is shown.
        box->move(lobby.mapToGlobal(QPoint(100, 40)));
        box->show();
    }

    // As the user types it: textEdited with the whole text.
    void type(const QString& text)
    {
        // QLineEdit::setText() emits textChanged but not textEdited, which Qt keeps for edits by
        // the user, so the signal is emitted by hand. One call stands for one edit: typing two
        // characters takes two calls with growing text.
        box->lineEdit_search->setText(text);
        emit box->lineEdit_search->textEdited(text);
    }

    QStringList liveIds() const
    {
        QStringList ids;
        for (VAnchorMicListItem* row : box->liveRows())
            ids.append(row->anchorId());
        return ids;
    }

    static QStringList idsOf(const QList<VAnchorMicListItem*>& rows)
    {
        QStringList ids;
        for (VAnchorMicListItem* row : rows)
            ids.append(row->anchorId());
        return ids;
    }

    // Held by value as the parent of the three widgets below, so destroying this struct deletes
    // them. The pointers are plain views and must not be deleted separately.
    QWidget lobby;
    VSearchComboBox* box = nullptr;
    VSearchResult* result = nullptr;
    VSearchReco* reco = nullptr;
};

// The picture address is built from the id ("20001" gives "/head/20001") and the frame is the same
// for everyone. All four fields are filled, which recentSearchesInOrder() needs to count the
// written keys.
stRecoHistory recoOf(const QString& anchorId, const QString& nickName)
{
    stRecoHistory rec;
    rec.anchorId = anchorId;
    rec.nickName = nickName;
    rec.headUrl = QStringLiteral("/head/") + anchorId;
    rec.headFrameId = QStringLiteral("3");
    return rec;
}

// Reads what was persisted, not what VSearchReco holds in memory; the two can differ and are
// checked separately. Slot 2 with "nickname" reads the key "recohist2_nickname" in the viewer's
// section. Slots run from 1, the newest, to 3.
QString storedValue(int slot, const char* field)
{
    return VLiveMgr::getInstance()->tempSettings.getValue(kViewer,
                                                          QStringLiteral("recohist%1_%2").arg(slot).arg(field));
}

QStringList storedIds()
{
    return { storedValue(1, "anchorid"), storedValue(2, "anchorid"), storedValue(3, "anchorid") };
}

// One entry for each request in the order the server lists them, so a comparison covers number,
// order and text at once. A request without a decoded message gives an empty string instead of
// being left out, which keeps the count true.
QStringList keywordsOf(VDevServer& server, const QString& command, const char* field)
{
    QStringList keywords;
    for (const VDevRequest& request : server.requests(command))
        keywords.append(request.message ? request.message->stringValue(QLatin1String(field)) : QString());
    return keywords;
}

// Gives the rows' avatars time to arrive for a picture (a row without one still draws).
void waitForAvatars(const QList<QWidget*>& rows)
{
    // Polls until no row has a null avatar pixmap. Running out of the 10 seconds only writes a log
    // line, because the picture is a by-product and must not fail the test. Rows passed in need a
    // label_logo child.
    const bool arrived = QTest::qWaitFor(
        [&rows] {
            for (QWidget* row : rows)
                if (row->findChild<QLabel*>(QStringLiteral("label_logo"))->pixmap(Qt::ReturnByValue).isNull())
                    return false;
            return true;
        },
        10000);
    if (!arrived)
        qInfo() << "demo picture without every avatar";
}

QString nameOf(QWidget* row)
{
    return row->findChild<QLabel*>(QStringLiteral("label_name"))->text();
}
} // namespace

class TstLobbySearch : public QObject
{
    Q_OBJECT

private slots:

    // Runs once before the first init(), whereas the server, login and windows are made anew for
    // each test row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void digitsSkipTheSensitiveCheck_data();
    void digitsSkipTheSensitiveCheck();
    void staleContinuationsDropped_data();
    void staleContinuationsDropped();
    void encodedNicknames();
    void hotSearches_data();
    void hotSearches();
    void historySavedBeforeItWasLoaded();
    void historyRowRefreshesItsAnchor();
    void recentSearchesInOrder_data();
    void recentSearchesInOrder();
    void entersTheChosenAnchorsRoom_data();
    void entersTheChosenAnchorsRoom();
    void popupsHideWhatLiesUnder();

private:
    VDevServer& server() { return m_fixture->server(); }
    std::unique_ptr<LoginChainFixture> m_fixture;
    std::unique_ptr<SearchWindows> m_windows;
};

// The windows are built only after the viewer is logged in. The enum is registered so that a
// signal spy can record it as an argument. Clearing the requests last keeps those of the login out
// of the lists the tests compare.
void TstLobbySearch::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    qRegisterMetaType<E_IntoRoomType>("E_IntoRoomType");
    m_windows = std::make_unique<SearchWindows>();
    server().clearRequests();
}

// Takes things down in the reverse order: the windows go while the managers they use still exist,
// then the server stops, then the shared instances are reset, and the fixture goes last. Qt Test
// also calls this after a failed test.
void TstLobbySearch::cleanup()
{
    m_windows.reset();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// "searched" and "checked" are the texts each command must have received, in order; "live" and
// "locations" describe the final rows and "height" the result popup in pixels.
void TstLobbySearch::digitsSkipTheSensitiveCheck_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("searched");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("live");
    QTest::addColumn<int>("locations");
    QTest::addColumn<int>("height");
    // Each keystroke is a search of its own: four keys, four searches, no check. The height is 97
    // + 57 + 80 = 234 for three live rows and one location. One live row and one location give 154
    // in entersTheChosenAnchorsRoom(), so each further live row adds 40.
    QTest::newRow("digits") << QStringLiteral("1000") << QStringList { "1", "10", "100", "1000" } << QStringList()
                            << QStringList { "10002", "10006", "10009" } << 1 << 97 + 57 + 2 * 40;
    // "1" goes straight to the search, while "1a" is no longer all digits and is checked first.
    // 172 is the height without any row; staleContinuationsDropped() expects the same for a single
    // live row without a location.
    QTest::newRow("digit then letter") << QStringLiteral("1a") << QStringList { "1", "1a" } << QStringList { "1a" }
                                       << QStringList() << 0 << 172;
    // "违" is clean but no longer the text when its check comes back: its
    // search still goes out and its answer is dropped.
    QTest::newRow("sensitive") << QStringLiteral("违禁") << QStringList { "违" } << QStringList { "违", "违禁" }
                               << QStringList() << 0 << 172;
}

void TstLobbySearch::digitsSkipTheSensitiveCheck()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, searched);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, live);
    QFETCH(int, locations);
    QFETCH(int, height);
    SearchWindows& w = *m_windows;
    QSignalSpy notices(VLiveMgr::getInstance(), &VLiveSession::sigPopupNotify);
    w.box->lineEdit_search->setFocus();
    // QTest::keyClicks() makes its key events from Latin-1 characters, so Chinese text is fed
    // through type() instead, one prefix at a time: "违", then "违禁".
    if (keys.at(0).unicode() < 128) {
        QTest::keyClicks(w.box->lineEdit_search, keys);
    } else {
        for (int i = 1; i <= keys.size(); ++i)
            w.type(keys.left(i));
    }
    // The button follows the text alone: it is enabled before any answer has been waited for.
    QVERIFY(w.box->pushButton_go->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(keywordsOf(server(), kSearchCommand, "keyword"), searched, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(keywordsOf(server(), kCheckCommand, "checkContent"), checked, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.result->height(), height, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.liveIds(), live, kWaitMs);
    QCOMPARE(w.box->locationRows().size(), locations);
    QCOMPARE(w.result->width(), VSearchComboBox::kWidth);
    // The "nothing found" part depends on the live rows and the location heading on the location
    // rows. isVisibleTo() asks about the widget relative to the popup, whatever the state of the
    // windows above it.
    QCOMPARE(w.result->widget_noFind->isVisibleTo(w.result), live.isEmpty());
    QCOMPARE(w.result->label_2->isVisibleTo(w.result), locations > 0);
    // The popup lies 4 px under the box, left edges aligned.
    QCOMPARE(w.result->pos(), w.box->mapToGlobal(QPoint(0, w.box->height() + 4)));
    for (const VDevRequest& request : server().requests(kCheckCommand))
        QCOMPARE(request.message->intValue(QStringLiteral("sourceType")), VSearchComboBox::kSensitiveSource);
    if (keys == QStringLiteral("1a")) {
        // The check of the two-character text goes before its search.
        QStringList order;
        for (const VDevRequest& request : server().requests())
            if (request.command == kSearchCommand || request.command == kCheckCommand)
                order.append(request.command);
        QCOMPARE(order, (QStringList { kSearchCommand, kCheckCommand, kSearchCommand }));
    }
    // Only the refused text brings a notice. The clean "违" typed before it brings none, although
    // it was checked too, so the count is 1 and not 2.
    QCOMPARE(notices.count(), keys == QStringLiteral("违禁") ? 1 : 0);
    // Deleting everything closes the results and opens the recommendation.
    w.type(QString());
    // Size 0 x 0 is the closed state. The recommendation opens only after the empty text has been
    // handled, hence the wait for its width.
    QTRY_COMPARE_WITH_TIMEOUT(w.result->size(), QSize(0, 0), kWaitMs);
    QVERIFY(!w.box->pushButton_go->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(w.reco->width() > 0, kWaitMs);
    QVERIFY(w.box->liveRows().isEmpty());
}

// "stale" is the text whose answer comes too late and "setup" names the way the server treats it.
// The digit "1" meets its delay in the search; the two Chinese texts meet it earlier, in the
// sensitive-word check.
void TstLobbySearch::staleContinuationsDropped_data()
{
    QTest::addColumn<QString>("stale");
    QTest::addColumn<QString>("setup");
    QTest::newRow("late answer") << QStringLiteral("1") << QStringLiteral("slow search");
    QTest::newRow("late failure") << QStringLiteral("1") << QStringLiteral("slow refusal");
    QTest::newRow("late sensitive answer") << QStringLiteral("违禁") << QStringLiteral("slow check");
    QTest::newRow("late check failure") << QStringLiteral("演示") << QStringLiteral("slow check refusal");
}

void TstLobbySearch::staleContinuationsDropped()
{
    QFETCH(QString, stale);
    QFETCH(QString, setup);
    SearchWindows& w = *m_windows;
    if (setup == QStringLiteral("slow search"))
        VDevSearchCommands::setSlowKeyword(server(), stale, kLateMs);
    if (setup == QStringLiteral("slow refusal"))
        VDevSearchCommands::setSlowKeyword(server(), stale, kLateMs, true);
    // The prefix matches both check setups, so "slow check refusal" gets the delay here and its
    // refusing handler just below.
    if (setup.startsWith(QStringLiteral("slow check")))
        server().setReplyDelay(kCheckCommand, kLateMs);
    if (setup == QStringLiteral("slow check refusal"))
        server().setHandler(kCheckCommand,
                            [](const VDevRequest&) { return refusalOf(4100, QStringLiteral("检测失败")); });
    QSignalSpy notices(VLiveMgr::getInstance(), &VLiveSession::sigPopupNotify);
    // The stale text goes out first; by its (late) answer the user has typed
    // a digit search, answered at once.
    w.type(stale);
    // Digits skip the check, so this search is held up neither by the delayed check command nor by
    // the delay set for the other keyword.
    w.type(QStringLiteral("10006"));
    const QString staleCommand = setup.startsWith(QStringLiteral("slow check")) ? kCheckCommand : kSearchCommand;
    // value(0) gives an empty string while no request has arrived, so the retry goes on instead of
    // indexing an empty list. Only the first text matters, as later requests may follow.
    QTRY_COMPARE_WITH_TIMEOUT(
        keywordsOf(server(), staleCommand, staleCommand == kCheckCommand ? "checkContent" : "keyword").value(0), stale,
        kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.liveIds(), QStringList { QStringLiteral("10006") }, kWaitMs);
    // The stale text asked once more: its answer leaves after the first one's.
    bool settled = false;
    // finally() runs for an answer and for a failure alike, so one flag serves all four rows.
    // Without this wait the checks below could pass merely because the stale answer had not come
    // yet.
    const auto done = [&settled] { settled = true; };
    if (staleCommand == kCheckCommand)
        VLiveMgr::getInstance()->checkSensitiveWord(stale, 2030).finally(done);
    else
        VLiveMgr::getInstance()->getAnchorMicSearch(stale).finally(done);
    QTRY_VERIFY_WITH_TIMEOUT(settled, kWaitMs);
    // Nothing of the stale answer may show: no other rows, no "nothing found" part, no changed
    // size. The notice count covers the check rows, since a refused "违禁" does raise a notice when
    // it is still the current text.
    QCOMPARE(w.liveIds(), QStringList { QStringLiteral("10006") });
    QCOMPARE(w.box->locationRows().size(), 0);
    QVERIFY(!w.result->widget_noFind->isVisibleTo(w.result));
    QCOMPARE(w.result->size(), QSize(VSearchComboBox::kWidth, 172));
    QCOMPARE(notices.count(), 0);
}

void TstLobbySearch::encodedNicknames()
{
    // The server belongs to this one test, so the added anchor does not reach the others. It has
    // to be known before the search is typed.
    VDevSearchCommands::addAnchor(server(), VDevSearchCommands::oddNameAnchor());
    SearchWindows& w = *m_windows;
    w.type(QStringLiteral("小明"));
    QTRY_COMPARE_WITH_TIMEOUT(w.liveIds(), QStringList { QStringLiteral("10100") }, kWaitMs);
    VAnchorMicListItem* row = w.box->liveRows().first();
    QCOMPARE(nameOf(row), QStringLiteral("小明100%"));
    // Clicking records it; the stored nickname is encoded and reads back the same.
    QTest::mouseClick(row, Qt::LeftButton);
    QCOMPARE(w.reco->recoHistory(1).nickName, QStringLiteral("小明100%"));
    // Percent-encoded UTF-8: three bytes for each of the two characters, "100" unchanged, and the
    // final "%" as "%25". Stored raw, that "%" could not be told from the start of an escape when
    // the name is read back.
    QCOMPARE(storedValue(1, "nickname"), QStringLiteral("%E5%B0%8F%E6%98%8E100%25"));
    QVERIFY(w.box->lineEdit_search->text().isEmpty());
    // A second object has nothing in memory, so a correct name here proves the round trip through
    // the settings.
    VSearchReco fresh;
    fresh.loadRecoHistory();
    QCOMPARE(fresh.recoHistory(1).nickName, QStringLiteral("小明100%"));
    // A stored name without "%" is taken as it is.
    VLiveMgr::getInstance()->tempSettings.setValue(kViewer, QStringLiteral("recohist2_anchorid"),
                                                   QStringLiteral("10006"));
    // "+" stands for a space in form encoding; it must come back as "+".
    VLiveMgr::getInstance()->tempSettings.setValue(kViewer, QStringLiteral("recohist2_nickname"),
                                                   QStringLiteral("a+b"));
    VSearchReco plain;
    plain.loadRecoHistory();
    QCOMPARE(plain.recoHistory(2).nickName, QStringLiteral("a+b"));
}

void TstLobbySearch::hotSearches_data()
{
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("hot");
    QTest::addColumn<int>("height");
    // The empty id is skipped; the fifth valid entry is one too many.
    QTest::newRow("capped at three") << false << QStringList { "10002", "10006", "10009" } << 27 + 3 * 41 + 40;
    QTest::newRow("refused") << true << QStringList() << 0;
}

void TstLobbySearch::hotSearches()
{
    QFETCH(bool, refused);
    QFETCH(QStringList, hot);
    QFETCH(int, height);
    if (refused)
        VDevSearchCommands::setMode(server(), VDevSearchCommands::Refused);
    SearchWindows& w = *m_windows;
    // The capture must exist before the text is typed, because the log line is what shows that the
    // hot answer has been handled. For the refused row there are no new rows to wait for.
    CvLogCapture log;
    w.type(QString());
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(refused ? QStringLiteral("getHotSearch fail1")
                                                           : QStringLiteral("sltShowRecoHot count over 3 then ignore")),
                             kWaitMs);
    QCOMPARE(SearchWindows::idsOf(w.box->hotRows()), hot);
    // When refused, the popup has height 0 but keeps its full width, unlike the closed state of 0
    // x 0.
    QCOMPARE(w.reco->size(), QSize(VSearchComboBox::kWidth, height));
    QCOMPARE(w.reco->widget_title_hot->isVisibleTo(w.reco), !refused);
    QVERIFY(!w.reco->widget_title_history->isVisibleTo(w.reco));
    QCOMPARE(log.joined().contains(QStringLiteral("sltShowRecoHot item invalid")), !refused);
    if (!refused)
        QCOMPARE(nameOf(w.box->hotRows().first()), QStringLiteral("演示主播"));
    // A second empty text asks again and shows the rows once.
    w.type(QString());
    // Waiting for the second request first makes sure that the list is compared after the repeat
    // was sent. Rows that were added to the old ones would give six ids instead of three.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("CenterCmd.getHotSearch")).size(), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(SearchWindows::idsOf(w.box->hotRows()), hot, kWaitMs);
    // Typing closes the popup; a late hot answer leaves it closed.
    w.type(QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(w.reco->size(), QSize(0, 0), kWaitMs);
    QVERIFY(w.box->hotRows().isEmpty());
}

void TstLobbySearch::historySavedBeforeItWasLoaded()
{
    // Written straight into the store, so the search windows, built earlier in init(), have not
    // read these two entries.
    IniSettings& settings = VLiveMgr::getInstance()->tempSettings;
    settings.setValue(kViewer, QStringLiteral("recohist1_anchorid"), QStringLiteral("10010"));
    settings.setValue(kViewer, QStringLiteral("recohist1_nickname"), QStringLiteral("%E5%B0%8F%E7%BA%A2"));
    settings.setValue(kViewer, QStringLiteral("recohist2_anchorid"), QStringLiteral("10006"));
    settings.setValue(kViewer, QStringLiteral("recohist2_nickname"),
                      QStringLiteral("%E5%AF%B9%E6%88%98%E4%B8%BB%E6%92%AD"));
    SearchWindows& w = *m_windows;
    // A search row is clicked before the box was ever empty (nothing loaded yet).
    w.type(QStringLiteral("10002"));
    QTRY_COMPARE_WITH_TIMEOUT(w.liveIds(), QStringList { QStringLiteral("10002") }, kWaitMs);
    QTest::mouseClick(w.box->liveRows().first(), Qt::LeftButton);
    // The save has to load the stored entries first: 10002 takes slot 1, and 10010 and 10006 move
    // down to 2 and 3. Saving over an unread history would lose them.
    QCOMPARE(storedIds(), (QStringList { "10002", "10010", "10006" }));
    // The moved entry is decoded on loading and encoded again on saving, so its text must be
    // unchanged, with no "%25" from encoding it twice.
    QCOMPARE(storedValue(2, "nickname"), QStringLiteral("%E5%B0%8F%E7%BA%A2"));
    QCOMPARE(w.reco->recoHistory(3).nickName, QStringLiteral("对战主播"));
    // The recommendation shows all three, newest first.
    w.type(QString());
    QTRY_COMPARE_WITH_TIMEOUT(SearchWindows::idsOf(w.box->historyRows()), (QStringList { "10002", "10010", "10006" }),
                              kWaitMs);
    QCOMPARE(nameOf(w.box->historyRows().at(1)), QStringLiteral("小红"));
}

void TstLobbySearch::historyRowRefreshesItsAnchor()
{
    // The second entry carries an outdated name ("旧名" encoded) and picture, so a refresh from the
    // server can be told from a mere move to slot 1.
    IniSettings& settings = VLiveMgr::getInstance()->tempSettings;
    settings.setValue(kViewer, QStringLiteral("recohist1_anchorid"), QStringLiteral("10006"));
    settings.setValue(kViewer, QStringLiteral("recohist2_anchorid"), QStringLiteral("10002"));
    settings.setValue(kViewer, QStringLiteral("recohist2_nickname"), QStringLiteral("%E6%97%A7%E5%90%8D"));
    settings.setValue(kViewer, QStringLiteral("recohist2_headurl"), QStringLiteral("/old.png"));
    SearchWindows& w = *m_windows;
    w.type(QString());
    QTRY_COMPARE_WITH_TIMEOUT(SearchWindows::idsOf(w.box->historyRows()), (QStringList { "10006", "10002" }), kWaitMs);
    VAnchorMicListItem* old = w.box->historyRows().at(1);
    QCOMPARE(nameOf(old), QStringLiteral("旧名"));
    // From here on only the search caused by the click is counted, which the last comparison
    // expects to be exactly one, for the id 10002.
    server().clearRequests();
    QTest::mouseClick(old, Qt::LeftButton);
    // The row moves up at once and is then refreshed from the anchor search.
    QCOMPARE(storedIds().mid(0, 2), (QStringList { "10002", "10006" }));
    QTRY_COMPARE_WITH_TIMEOUT(w.reco->recoHistory(1).nickName, QStringLiteral("演示主播"), kWaitMs);
    QCOMPARE(storedValue(1, "nickname"), QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("演示主播"))));
    QCOMPARE(storedValue(1, "headurl"), QStringLiteral("/app/logo/user/randomFemale/F021"));
    QCOMPARE(keywordsOf(server(), kSearchCommand, "keyword"), QStringList { QStringLiteral("10002") });
}

// Letters stand for anchors, saved from left to right and kept newest first. A written slot counts
// four keys, so 12, 8 and 4 mean three, two and one slot. In "then the second" the history is Q,
// S, R before S is saved again; it becomes S, Q, R, slot 3 stays as it was, and two slots make 8.
void TstLobbySearch::recentSearchesInOrder_data()
{
    QTest::addColumn<QStringList>("saves");
    QTest::addColumn<QStringList>("kept");
    QTest::addColumn<int>("writes"); // keys written by the last save
    QTest::newRow("four in turn") << QStringList { "P", "Q", "R", "S" } << QStringList { "S", "R", "Q" } << 12;
    QTest::newRow("oldest again") << QStringList { "P", "Q", "R", "S", "Q" } << QStringList { "Q", "S", "R" } << 12;
    QTest::newRow("then the second") << QStringList { "P", "Q", "R", "S", "Q", "S" } << QStringList { "S", "Q", "R" }
                                     << 8;
    QTest::newRow("oldest drops out") << QStringList { "R", "Q", "S", "R" } << QStringList { "R", "S", "Q" } << 12;
    // Saving the entry already in slot 1 moves nothing, so only that slot is written. The empty
    // third name stands for a slot never filled.
    QTest::newRow("first again") << QStringList { "P", "Q", "Q" } << QStringList { "Q", "P", "" } << 4;
}

void TstLobbySearch::recentSearchesInOrder()
{
    QFETCH(QStringList, saves);
    QFETCH(QStringList, kept);
    QFETCH(int, writes);
    const QHash<QString, QString> ids { { "P", "20001" }, { "Q", "20002" }, { "R", "20003" }, { "S", "20004" } };
    SearchWindows& w = *m_windows;
    IniSettings& settings = VLiveMgr::getInstance()->tempSettings;
    for (int i = 0; i < saves.size(); ++i) {
        // Set just before the last save, when the object already holds the history in memory. The
        // marks therefore reach only the store; a save that read the store again would pick them
        // up as anchor ids.
        if (i == saves.size() - 1) {
            // Marks on every key, to see which ones the last save writes.
            for (int slot = 1; slot <= 3; ++slot)
                for (const char* field : { "anchorid", "nickname", "headurl", "headframeid" })
                    settings.setValue(kViewer, QStringLiteral("recohist%1_%2").arg(slot).arg(field),
                                      QStringLiteral("mark"));
        }
        // The name carries the save's number: Q is "Q 主播 %1" at first and "Q 主播 %4" when saved
        // again, which shows whether the newer name wins. The "%" before a digit also looks like
        // an escape and must survive the encoding.
        w.reco->sltSaveRecoHistory(
            recoOf(ids.value(saves.at(i)), saves.at(i) + QStringLiteral(" 主播 %") + QString::number(i)));
    }
    QStringList expected;
    for (const QString& name : kept)
        expected.append(ids.value(name));
    // Taken from memory and not with storedIds(), since a slot the last save left alone still has
    // "mark" in the store.
    QStringList held;
    for (int slot = 1; slot <= 3; ++slot)
        held.append(w.reco->recoHistory(slot).anchorId);
    QCOMPARE(held, expected);
    int written = 0;
    for (int slot = 1; slot <= 3; ++slot)
        for (const char* field : { "anchorid", "nickname", "headurl", "headframeid" })
            written += storedValue(slot, field) != QStringLiteral("mark") ? 1 : 0;
    QCOMPARE(written, writes);
    // The newest save's name, as typed (and stored encoded).
    const int last = saves.size() - 1;
    QCOMPARE(w.reco->recoHistory(1).nickName, saves.last() + QStringLiteral(" 主播 %") + QString::number(last));
    QVERIFY(storedValue(1, "nickname").contains(QStringLiteral("%25")));
    // The popup lists the kept ones in order.
    w.type(QString());
    // An unfilled slot gets no row, so "first again" lists two entries.
    expected.removeAll(QString());
    QTRY_COMPARE_WITH_TIMEOUT(SearchWindows::idsOf(w.box->historyRows()), expected, kWaitMs);
    // The hot rows come with a server answer and are part of the height, so they must be there
    // first. Three history rows give 123 + 67 + 123 + 40 = 353 pixels, two give 312.
    QTRY_COMPARE_WITH_TIMEOUT(w.box->hotRows().size(), 3, kWaitMs);
    QCOMPARE(w.reco->height(), 41 * int(expected.size()) + 67 + 3 * 41 + 40);
    // One data row is enough for the picture; this one fills all three history slots.
    if (QTest::currentDataTag() == QByteArrayLiteral("four in turn")) {
        QList<QWidget*> rows;
        for (VAnchorMicListItem* row : w.box->historyRows() + w.box->hotRows())
            rows.append(row);
        waitForAvatars(rows);
        QVERIFY(UiDemo::save(w.reco, QStringLiteral("VSearchReco")));
    }
}

void TstLobbySearch::entersTheChosenAnchorsRoom_data()
{
    QTest::addColumn<bool>("goButton");
    QTest::newRow("row click") << false;
    QTest::newRow("go button") << true;
}

void TstLobbySearch::entersTheChosenAnchorsRoom()
{
    QFETCH(bool, goButton);
    // The chat login finishes on its own after the viewer's login, so the test waits for it before
    // it enters a room.
    QVERIFY(QTest::qWaitFor([] { return VImMgr::getInstance().isLoggedIn(); }, kWaitMs));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    auto panel = std::make_unique<VLivePanel>();
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy entries(live, SIGNAL(sigEnterRoomByPanelExt(QString, bool, E_IntoRoomType)));
    SearchWindows& w = *m_windows;
    // This text is not all digits, so the rows appear only after both the check and the search
    // have been answered.
    w.type(QStringLiteral("演示"));
    QTRY_COMPARE_WITH_TIMEOUT(w.liveIds(), QStringList { QStringLiteral("10002") }, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w.box->locationRows().size(), 1, kWaitMs);
    QCOMPARE(w.result->height(), 57 + 57 + 40);
    QCOMPARE(w.box->locationRows().first()->findChild<QLabel*>(QStringLiteral("label_location"))->text(),
             QStringLiteral("杭州市"));
    if (!goButton) {
        waitForAvatars({ w.box->liveRows().first(), w.box->locationRows().first() });
        QVERIFY(UiDemo::save(w.result, QStringLiteral("VSearchResult")));
    }
    // With one live row found, the button must lead to the same anchor as a click on that row, so
    // everything below holds for both ways.
    if (goButton)
        QTest::mouseClick(w.box->pushButton_go, Qt::LeftButton);
    else
        QTest::mouseClick(w.box->liveRows().first(), Qt::LeftButton);
    // Compared without waiting: the signal is emitted during the click itself. It carries the
    // anchor's id, 10002, while the room id LP10002 shows up later in currentRoomId.
    QCOMPARE(entries.count(), 1);
    QCOMPARE(entries.first().at(0).toString(), QStringLiteral("10002"));
    QCOMPARE(entries.first().at(1).toBool(), false);
    QCOMPARE(entries.first().at(2).value<E_IntoRoomType>(), E_IntoRoom_Search);
    QVERIFY(w.box->lineEdit_search->text().isEmpty());
    QCOMPARE(w.reco->recoHistory(1).anchorId, QStringLiteral("10002"));
    QTRY_COMPARE_WITH_TIMEOUT(live->currentRoomId, QStringLiteral("LP10002"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!live->enteringRoom, kWaitMs);
    // Entering hid the popups.
    QTRY_COMPARE_WITH_TIMEOUT(w.result->size(), QSize(0, 0), kWaitMs);
    const QList<VDevRequest> enters = server().requests(QStringLiteral("RoomCmd.enter"));
    QVERIFY(!enters.isEmpty());
    // The last request is the one that counts if there were several. QCOMPARE needs both sides of
    // one type, hence the cast of the enum.
    QCOMPARE(enters.last().message->intValue(QStringLiteral("intoRoomType")), qint64(E_IntoRoom_Search));
    // The room is left and its id seen empty before the panel is destroyed, and all of this
    // happens before cleanup() stops the server.
    panel->sltCloseLiveRoom(true);
    QTRY_VERIFY_WITH_TIMEOUT(live->currentRoomId.isEmpty(), kWaitMs);
    panel.reset();
    VTrtcSimulator::sync();
}

// Both popups open over the lobby's lists: what lies under them does not
// show through.
void TstLobbySearch::popupsHideWhatLiesUnder()
{
    SearchWindows& w = *m_windows;
    // Returns an empty string when the window is reported without a translucent part. Otherwise it
    // returns "not shown" or the reported part as compact JSON, so a failed comparison prints the
    // reason. The popups have WA_TranslucentBackground set, so whatever they do not paint lets the
    // lobby through.
    const auto seeThrough = [](QWidget* popup) {
        QTest::qWaitForWindowExposed(popup);
        const QJsonObject shown = UiWindowReport::window(UiWindowReport::now(true), popup->objectName());
        if (shown.isEmpty())
            return QStringLiteral("not shown");
        if (!shown.contains(QStringLiteral("translucent")))
            return QString();
        return QString::fromUtf8(
            QJsonDocument(shown.value(QStringLiteral("translucentPart")).toArray()).toJson(QJsonDocument::Compact));
    };
    w.type(QStringLiteral("演示"));
    // The rows must be in place first; a popup still closed at 0 x 0 would have nothing to
    // examine.
    QTRY_COMPARE_WITH_TIMEOUT(w.liveIds(), QStringList { QStringLiteral("10002") }, kWaitMs);
    QCOMPARE(seeThrough(w.result), QString());
    w.type(QString());
    QTRY_COMPARE_WITH_TIMEOUT(w.box->hotRows().size(), 3, kWaitMs);
    QCOMPARE(seeThrough(w.reco), QString());
}

CV_WEBENGINE_TEST_MAIN(TstLobbySearch)

#include "tst_lobbysearch.moc"
