// The vote windows on their own: texts and numbers, the look of rows and
// bars, the actions of a click by kind, the "+N" fade, the dialogs' checks
// (a double stands in for the live and gift managers) and the history and
// result rows.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "KxPromiseError.h"
#include "kxUtility.h"
#include "LabelToast.h"
#include "MaskWidget.h"
#include "stVoteGift.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "voteMenu.h"
#include "VoteRecordDataModel.h"
#include "VoteTestSupport.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"
#include "vVoteAnchorMulipleGift.h"
#include "vVoteAnchorSingleGift.h"
#include "vVoteData.h"
#include "vVoteLook.h"
#include "vVoteRecord.h"
#include "vVoteResult.h"
#include "vVoteResultItem.h"
#include "vVoteSelectConfirm.h"
#include "vVoteSubjectGift.h"
#include "vVoting.h"
#include "vVotingItem.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QVBoxLayout>

#include <memory>

using namespace voteTest;
using QtPromise::QPromise;

namespace {
// The one kind name used across many tests; the other kinds are spelled out in their data rows. It
// has to equal the panel's own kind text character for character, because the kind is compared as
// a string.
const QString kAnchorMultiple = QStringLiteral("主播多礼");

// The search goes through the whole tree below the parent and matches object name and type
// together, so a label asked for as a QComboBox gives null. Most callers use the result at once
// and so depend on the object names set by the windows.
template <class T> T* child(const QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// A label that cannot be found gives a text such as "<no label_time>" instead of a null access.
// The QCOMPARE that reads it then fails and prints the object name that did not match.
QString labelText(const QWidget* parent, const char* name)
{
    const QLabel* label = child<QLabel>(parent, name);
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Gives the choices in display order, so one list comparison checks the entries, their number and
// their sequence together.
QStringList comboItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Sets the gift id and the tickets that one piece is worth in this vote; other members keep their
// defaults.
stVoteGiftTicket giftTicket(const QString& giftId, int ticket)
{
    stVoteGiftTicket made;
    made.giftId = giftId;
    made.ticket = ticket;
    return made;
}

// A promise the test settles.
struct HeldPromise
{
    // Both functions sit behind shared pointers so that the const make() can still fill them.
    // There is one pair for each HeldPromise, not for each promise: a second make() overwrites the
    // first pair, so a test that settles the earlier promise later has to copy its function out
    // first, as everyPressSends does.
    std::shared_ptr<std::function<void()>> resolve = std::make_shared<std::function<void()>>();
    std::shared_ptr<std::function<void(const KxPromiseError&)>> reject
        = std::make_shared<std::function<void(const KxPromiseError&)>>();

    // QtPromise runs the resolver inside the constructor, so resolve and reject can be called as
    // soon as make() returns. Before the first make() both are empty functions and must not be
    // called.
    QPromise<void> make() const
    {
        return QPromise<void>(
            [this](const QtPromise::QPromiseResolve<void>& ok, const QtPromise::QPromiseReject<void>& no) {
                *resolve = [ok] { ok(); };
                *reject = [no](const KxPromiseError& e) { no(e); };
            });
    }
};

// The live and gift managers' side for the widgets alone: a gift send the
// test holds, a gift vote the server refuses.
class VoteLiveDouble : public CvLiveDouble
{
public:
    QPromise<void> sendGift(const QString& receiverId, const QString& giftId, int giftNum, const QString& roomId,
                            int groupNum, const QString& prankId) override
    {
        // The base class is called even when the test holds the result, because it notes the call
        // that callsOf() counts later. The held promise replaces just the returned one.
        const QPromise<void> sent = CvLiveDouble::sendGift(receiverId, giftId, giftNum, roomId, groupNum, prankId);
        // The held promise is borrowed and lives on the test's stack. Since init makes a new
        // double, the pointer does not reach the next test.
        return heldGift ? heldGift->make() : sent;
    }
    QPromise<void> subjectGiftVote(const QString& roomId, const QString& receiverId, const QString& giftId, int giftNum,
                                   const QString& optionId) override
    {
        // The request is noted before the refusal is decided, so a refused vote still counts as
        // one that was sent.
        const QPromise<void> sent = CvLiveDouble::subjectGiftVote(roomId, receiverId, giftId, giftNum, optionId);
        // The code is read at the moment of the call. Changing giftVoteRefusal between two clicks
        // therefore changes the later answer alone, which the low balance test uses to go from
        // 2006 to 3255.
        if (giftVoteRefusal == 0)
            return sent;
        // The text plays the part of the server's message, which the dialog has to show unchanged
        // as its toast; the code travels beside it and decides about the recharge window.
        return QPromise<void>::reject(KxPromiseError(QStringLiteral("钻石不足"), giftVoteRefusal));
    }
    // The lines of one member.
    QStringList callsOf(const QString& name) const
    {
        QStringList lines;
        for (const QString& line : calls) {
            // The name must be the whole line or be followed by a blank. A plain prefix test would
            // count "getRoomVoteSubjectInfosHistory" among the calls of "getRoomVoteSubjectInfo"
            // and spoil the counts in openingRules.
            if (line == name || line.startsWith(name + QLatin1Char(' ')))
                lines << line;
        }
        return lines;
    }

    // Set: sendGift's promise comes from it.
    const HeldPromise* heldGift = nullptr;
    // Not 0: the gift vote is refused with this code.
    int giftVoteRefusal = 0;
};
} // namespace

// Qt Test finds the private slots by name and runs them in the order declared here. A slot ending
// in _data fills the table for the slot of the same name, which then runs once per row. The
// windows under test share process-wide instances and one live double, so init and cleanup bring
// both back to a known state around each row.
class TstVoteWidgets : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase runs once before the tests, while init and cleanup run around every test
    // function and every data row. State set in a test body is therefore gone by the next row.
    void initTestCase();
    void init();
    void cleanup();

    void ticketTexts_data();
    void ticketTexts();
    void rankText_data();
    void rankText();
    void countdown_data();
    void countdown();
    void typeAndResultLines_data();
    void typeAndResultLines();
    void longTitleWraps();
    void rowsKeptForTheSameVote();
    void optionRowLook_data();
    void optionRowLook();
    void contributionPlace();
    void anchorAvatars();
    void rowActions_data();
    void rowActions();
    void freeFadeSteps();
    void freeFadeHandedOver_data();
    void freeFadeHandedOver();
    void openingRules();
    void menuDragsByItsTop();
    void resultWindowDrags();
    void shownMenuAsksAgain();
    void menuTakesClicksOnlyWherePainted();
    void panelHostsDialogs();
    void closeButtonTips();
    void expiredGiftOpensNoDialog();
    void resetClosesDialogs();
    void selectConfirmTexts_data();
    void selectConfirmTexts();
    void selectConfirmFollowsRecords();
    void countChoices_data();
    void countChoices();
    void countCorrections_data();
    void countCorrections();
    void multipleGiftRows();
    void anchorDialogsFollowTheVote();
    void anchorSendChecks_data();
    void anchorSendChecks();
    void anchorSendsByKind_data();
    void anchorSendsByKind();
    void everyPressSends();
    void subjectGiftChecks_data();
    void subjectGiftChecks();
    void subjectGiftLowBalanceOpensRecharge();
    void historyCards_data();
    void historyCards();
    void optionBars_data();
    void optionBars();
    void resultRows_data();
    void resultRows();
    void resultWindowShot();

private:
    // The default user 10001 is the viewer in these tests. The subject gift checks rely on it: a
    // host with the same id means the viewer would be sending to himself.
    void setRoom(const QString& roomId, const QString& userId = QStringLiteral("10001"));

    // Lives as long as the test object, so one directory serves all rows; QTemporaryDir deletes it
    // at the end.
    QTemporaryDir m_dir;
    // Made in init and released in cleanup. Between two rows it is null.
    std::unique_ptr<VoteLiveDouble> m_live;
};

void TstVoteWidgets::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // Checked here and not in init because a failure in initTestCase stops the whole run, and
    // without the directory the test gifts could not be loaded for any row.
    QVERIFY(m_dir.isValid());
}

void TstVoteWidgets::init()
{
    // The gift list is loaded again for each row because cleanup has reset the shared instances.
    // If it fails, init returns early and Qt Test does not run the row, so no test body meets a
    // null m_live.
    QVERIFY(loadTestGifts(m_dir));
    setRoom(QStringLiteral("880001"));
    // A new double starts with an empty call list, no held promise and no refusal code, so counts
    // such as "one request" can be compared exactly.
    m_live = std::make_unique<VoteLiveDouble>();
}

void TstVoteWidgets::cleanup()
{
    // The order matters: windows are closed while the instances they use still exist, then pending
    // deletions are carried out, then the instances are reset, and the double goes last so that
    // anything called during the reset still finds it.
    closeShownWindows();
    // deleteLater() waits for an event loop that does not run between two tests. Delivering the
    // DeferredDelete events here destroys the widgets before the instances they may refer to.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
    m_live.reset();
}

void TstVoteWidgets::setRoom(const QString& roomId, const QString& userId)
{
    // The windows read the room and the user from this configuration at the time of an action, so
    // a test may call setRoom again before a click. An empty room id means that the viewer is in
    // no room.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), roomId);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
}

// ---- texts ----

void TstVoteWidgets::ticketTexts_data()
{
    // Counts below 10000 are written out, from 10000 on they are divided by 10^4 and marked W, and
    // from 10^8 on divided by 10^8 and marked E, both with two decimals. The rows stand on both
    // sides of each limit.
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("9999") << qint64(9999) << "9999";
    QTest::newRow("10000") << qint64(10000) << "1.00W";
    QTest::newRow("24900") << qint64(24900) << "2.49W";
    // 123456 / 10000 is 12.3456 and gives 12.35: the second decimal is rounded, not cut.
    QTest::newRow("123456") << qint64(123456) << "12.35W";
    // One ticket below the next unit: 9999.9999 rounds up to 10000.00 but keeps its W, because the
    // unit is chosen from the count before the rounding.
    QTest::newRow("99999999") << qint64(99999999) << "10000.00W";
    QTest::newRow("10^8") << qint64(100000000) << "1.00E";
    // A count below zero is shown as 0, with no sign.
    QTest::newRow("negative") << qint64(-5) << "0";
}

// The three formatters agree; the row's adds "票" and, with the prefix, "贡献".
void TstVoteWidgets::ticketTexts()
{
    QFETCH(qint64, tickets);
    QFETCH(QString, text);
    QCOMPARE(vVoteAnchorMulipleGift::formatTicket(tickets), text);
    QString confirm;
    vVoteSelectConfirm::formatTickets(tickets, confirm);
    QCOMPARE(confirm, text);
    // The font is of no importance to the result: the expected width is measured with the same
    // metrics that are handed to the formatter, so the check holds on machines without this font.
    const QFontMetrics metrics(QFont(QStringLiteral("微软雅黑")));
    QString row;
    int width = 0;
    vVotingItem::formatTickets(tickets, false, metrics, row, width);
    QCOMPARE(row, text + QStringLiteral("票"));
    // The width has to cover the text with its suffix, since the row places the label by it; a
    // width of the bare number would cut the last character.
    QCOMPARE(width, metrics.horizontalAdvance(row));
    vVotingItem::formatTickets(tickets, true, metrics, row, width);
    QCOMPARE(row, QStringLiteral("贡献") + text + QStringLiteral("票"));
}

void TstVoteWidgets::rankText_data()
{
    QTest::addColumn<int>("rank");
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("second");
    QTest::addColumn<QString>("text");
    // First place is measured against the second: 500 - 120 = 380 tickets ahead.
    QTest::newRow("first leads") << 1 << qint64(500) << qint64(500) << qint64(120) << "暂列第1，领先380票";
    // Any later place is measured against the first, and the second's 900 plays no part: 25000 -
    // 100 = 24900, written as 2.49W.
    QTest::newRow("third behind") << 3 << qint64(100) << qint64(25000) << qint64(900) << "暂列第3，落后第1名2.49W票";
    // Equal counts still give first place a lead, of 0 tickets, and not an empty line.
    QTest::newRow("tied first leads by 0") << 1 << qint64(50) << qint64(50) << qint64(50) << "暂列第1，领先0票";
    // 300000000000 does not fit in 32 bits. Divided by 10^8 it is 3000.00E, so a difference taken
    // as an int would show up here as another number.
    QTest::newRow("64-bit gap") << 2 << qint64(0) << qint64(300000000000) << qint64(0)
                                << "暂列第2，落后第1名3000.00E票";
    // Rank 0 stands for an option without a place, and the line stays empty although the counts
    // are there.
    QTest::newRow("no rank") << 0 << qint64(10) << qint64(10) << qint64(5) << "";
}

void TstVoteWidgets::rankText()
{
    QFETCH(int, rank);
    QFETCH(qint64, tickets);
    QFETCH(qint64, top);
    QFETCH(qint64, second);
    QFETCH(QString, text);
    // Only these four members decide the text, so the record needs no vote, option or gift.
    stVoteGift record;
    record.rank = rank;
    record.optionTicket = tickets;
    record.topTicket = top;
    record.secondTicket = second;
    QCOMPARE(vVoteAnchorMulipleGift::rankText(record), text);
}

void TstVoteWidgets::countdown_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("red");
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. The hour appears without a leading zero
    // and only when there is one; below an hour the minutes are padded to two digits.
    QTest::newRow("hours") << qint64(3725) << "1:02:05" << false;
    QTest::newRow("minutes") << qint64(125) << "02:05" << false;
    QTest::newRow("31 s black") << qint64(31) << "00:31" << false;
    QTest::newRow("30 s red") << qint64(30) << "00:30" << true;
    QTest::newRow("20 s red") << qint64(20) << "00:20" << true;
    // An end time already past is shown as 00:00 in red and not as a negative time.
    QTest::newRow("over") << qint64(-40) << "00:00" << true;
}

// Against the server's clock; black above 30 seconds, red at 30 and below.
void TstVoteWidgets::countdown()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, time);
    QFETCH(bool, red);
    vVoting panel;
    // The server's clock is set one hour ahead of the local one. A panel that counted against the
    // local clock would show 1:00:31 instead of 00:31, so an exact match proves which clock it
    // uses.
    VLiveSession::getInstance()->updateServerClock(QDateTime::currentMSecsSinceEpoch() + 3600000);
    stVotingInfo info = votingInfo(QStringLiteral("V1"), kAnchorMultiple, { option("a", "A", 1, 1) });
    // Any duration above 0 turns the countdown on; its length does not enter the shown time, which
    // comes from planOverTime. The hours row shows 1:02:05 with this same 60.
    info.autoOverDuration = 60;
    // Half a second more: the whole seconds do not roll over while the test runs.
    info.planOverTime = VLiveSession::getInstance()->getServerTimeMs() + seconds * 1000 + (seconds >= 0 ? 500 : 0);
    panel.sltShowVotingInfo(info);
    const QString colour = red ? QStringLiteral("ff0000") : QStringLiteral("000000");
    QCOMPARE(labelText(&panel, "label_time"), QStringLiteral("<font color=#%1>%2后投票结束</font>").arg(colour, time));
    QVERIFY(child<QLabel>(&panel, "label_timeIocn")->styleSheet().contains(red ? "time_red.png" : "time.png)"));
    QVERIFY(panel.countdownRunning());
    // The panel itself is not shown here, so isVisible() would be false for every child.
    // isHidden() tells whether the child was hidden on its own account, and these tests use it
    // wherever a window stays closed.
    QVERIFY(!child<QWidget>(&panel, "widget_time")->isHidden());

    // Without a duration of its own the vote shows no time and the countdown stops.
    info.autoOverDuration = 0;
    // The same vote is sent again, so this also checks that a countdown already running is stopped
    // by a later record.
    panel.sltShowVotingInfo(info);
    QVERIFY(!panel.countdownRunning());
    QVERIFY(child<QWidget>(&panel, "widget_time")->isHidden());
    QCOMPARE(labelText(&panel, "label_time"), QString());
}

void TstVoteWidgets::typeAndResultLines_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("free");
    QTest::addColumn<int>("voteMore");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("result");
    QTest::newRow("single, voted") << "主题单选" << 0 << 0 << 1 << true << "单选"
                                   << "已投票";
    QTest::newRow("single, not voted") << "主题单选" << 0 << 0 << 0 << true << "单选"
                                       << "";
    // voteMore counts the votes already cast. Two of three leaves one, so the line says that more
    // are possible; at three of three it changes to the plain "voted" text.
    QTest::newRow("multiple, 2 of 3") << "主题多选" << 3 << 0 << 2 << true << "多选，可多选3项"
                                      << "已投2票，还可再投";
    QTest::newRow("multiple, 3 of 3") << "主题多选" << 3 << 0 << 3 << true << "多选，可多选3项"
                                      << "已投票";
    QTest::newRow("subject gift, free") << "主题礼物" << 0 << 3 << 0 << true << "你有免费票3张"
                                        << "";
    // Without free tickets the gift kinds still state their number, 0, while the diamond kind
    // points to the gift entry instead.
    QTest::newRow("subject gift, none") << "主题礼物" << 0 << 0 << 0 << true << "你有免费票0张"
                                        << "";
    // Four votes cast, yet the result line is empty: it belongs to the single and multiple choice
    // kinds.
    QTest::newRow("anchor single, none") << "主播单礼" << 0 << 0 << 4 << true << "你有免费票0张"
                                         << "";
    QTest::newRow("anchor multiple, free") << "主播多礼" << 0 << 1 << 0 << true << "你有免费票1张"
                                           << "";
    QTest::newRow("diamonds, none") << "主播钻石" << 0 << 0 << 0 << true << "请前往礼物入口赠送"
                                    << "";
    QTest::newRow("diamonds, free") << "主播钻石" << 0 << 2 << 0 << true << "你有免费票2张"
                                    << "";
}

void TstVoteWidgets::typeAndResultLines()
{
    QFETCH(QString, typeName);
    QFETCH(int, limit);
    QFETCH(int, free);
    QFETCH(int, voteMore);
    QFETCH(bool, shown);
    QFETCH(QString, type);
    QFETCH(QString, result);
    vVoting panel;
    // The spy is made before the record is passed in, so the one expected signal is the one this
    // record causes.
    QSignalSpy hasVoting(&panel, &vVoting::sigHasVoting);
    stVotingInfo info = votingInfo(QStringLiteral("V1"), typeName, { option("a", "A", 1, 1) });
    info.mulipleLimit = limit;
    info.lessFreeTicket = free;
    info.voteMore = voteMore;
    panel.sltShowVotingInfo(info);
    // One record gives exactly one signal, with true for a running vote. A second emission would
    // let the menu react twice to the same record.
    QCOMPARE(hasVoting.size(), 1);
    QCOMPARE(hasVoting.first().at(0).toBool(), true);
    QCOMPARE(!child<QWidget>(&panel, "widget_type")->isHidden(), shown);
    QCOMPARE(labelText(&panel, "label_type"), type);
    QCOMPARE(labelText(&panel, "label_result"), result);
}

// A subject title of 20 characters: 14, a line feed, 6, and the narrow margins.
void TstVoteWidgets::longTitleWraps()
{
    vVoting panel;
    // The blanks at both ends are dropped and the tab becomes one space, which leaves 10 + 1 + 9 =
    // 20 characters. The break is counted on this tidied text: ten numerals, the space and three
    // more characters make the first 14.
    stVotingInfo info = votingInfo(QStringLiteral("V1"), QStringLiteral("主题单选"), { option("a", "A", 1, 1) });
    info.title = QStringLiteral("  一二三四五六七八九十\t甲乙丙丁戊己庚辛壬  ");
    panel.sltShowVotingInfo(info);
    QCOMPARE(labelText(&panel, "label_item"), QStringLiteral("一二三四五六七八九十 甲乙丙\n丁戊己庚辛壬"));
    // The same layout object is read again after the second vote, so the later checks show that
    // the margins are set back and do not stay narrow after a long title.
    const QLayout* column = child<QWidget>(&panel, "widget_main")->layout();
    QCOMPARE(column->contentsMargins(), QMargins(0, 4, 7, 13));
    QCOMPARE(column->spacing(), 10);
    // Titles are text, never markup.
    QCOMPARE(child<QLabel>(&panel, "label_item")->textFormat(), Qt::PlainText);

    // The one-line text of an anchor vote brings back the wider margins and the larger spacing.
    // They have to be set for short titles too, because the panel lives on from vote to vote.
    panel.sltShowVotingInfo(votingInfo(QStringLiteral("V2"), kAnchorMultiple, { option("a", "A", 1, 1) }));
    QCOMPARE(labelText(&panel, "label_item"), QStringLiteral("为你喜欢的主播投票吧"));
    QCOMPARE(column->contentsMargins(), QMargins(0, 15, 7, 15));
    QCOMPARE(column->spacing(), 12);
}

// A record of the same vote refreshes the rows in place, another vote replaces them.
void TstVoteWidgets::rowsKeptForTheSameVote()
{
    vVoting panel;
    const stVotingInfo first
        = votingInfo(QStringLiteral("V1"), kAnchorMultiple, { option("a", "甲", 10, 1), option("b", "乙", 5, 2) });
    panel.sltShowVotingInfo(first);
    // A copy of the row pointers, kept to see whether later records leave the same objects in the
    // same order.
    const QVector<vVotingItem*> rows = panel.optionItems();
    QCOMPARE(rows.size(), 2);
    // A QPointer becomes null when its object is destroyed, so these tell a deleted row from one
    // that was merely taken out of the panel.
    QList<QPointer<vVotingItem>> watched { rows.at(0), rows.at(1) };

    stVotingInfo refreshed = first;
    refreshed.options[1].optionTicket = 50;
    // The number of rows is fixed by the first record of a vote. A third option in a refresh gets
    // no row; it is logged and the two existing rows are still updated.
    refreshed.options.append(option("c", "丙", 1, 3));
    CvLogCapture log;
    panel.sltShowVotingInfo(refreshed);
    QCOMPARE(panel.optionItems(), rows);
    // The second row has taken the new count of 50, so the refresh reached the rows even though
    // the record had more options than rows.
    QCOMPARE(rows.at(1)->option().optionTicket, 50);
    QVERIFY(log.joined().contains(QStringLiteral("voteMenu::showVotingItem vecVotingItem overflow 2 2")));

    panel.sltShowVotingInfo(votingInfo(QStringLiteral("V2"), kAnchorMultiple, { option("x", "X", 1, 1) }));
    QCOMPARE(panel.optionItems().size(), 1);
    // Compared before the deferred deletions run: the old rows still occupy their memory, so a new
    // row cannot by chance have the address of an old one.
    QVERIFY(!rows.contains(panel.optionItems().first()));
    // The old rows are released with deleteLater(), so without this call they would still exist
    // and the next check would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watched.at(0) && !watched.at(1));

    // No vote: the rows go and the panel says so.
    QSignalSpy hasVoting(&panel, &vVoting::sigHasVoting);
    // A default-made record stands for "no vote running". The spy was made just above and so holds
    // nothing from the earlier records.
    panel.sltShowVotingInfo(stVotingInfo());
    QCOMPARE(hasVoting.takeFirst().at(0).toBool(), false);
    QVERIFY(panel.optionItems().isEmpty());
    QVERIFY(!panel.hasVoting());
}

// ---- option rows ----

void TstVoteWidgets::optionRowLook_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("rank");
    QTest::addColumn<qint64>("mine");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("avatar");
    QTest::addColumn<bool>("check");
    QTest::addColumn<QRect>("bar");
    // The share is a whole percentage: 30 * 100 / 120 = 25. Anchor rows leave 50 pixels on the
    // left for the avatar, yet the right edge is the same for both layouts: 65 + 241 = 15 + 291 =
    // 306.
    QTest::newRow("anchor, quarter") << kAnchorMultiple << qint64(30) << qint64(120) << 1 << qint64(0) << 25
                                     << "rgba(255,203,193,0.5)" << true << false << QRect(65, 6, 241, 40);
    // With a total of 0 the bar stays at 0 and nothing is divided. The viewer has 3 tickets here
    // but there is no check mark, which belongs to the choice kinds.
    QTest::newRow("gift, no total") << "主题礼物" << qint64(30) << qint64(0) << 2 << qint64(3) << 0
                                    << "rgba(220,207,255,0.5)" << false << false << QRect(15, 6, 291, 40);
    // 300 of 120 would be 250 percent. The option's count and the total can disagree, and the bar
    // is held at 100.
    QTest::newRow("above the total") << "主播单礼" << qint64(300) << qint64(120) << 3 << qint64(0) << 100
                                     << "rgba(194,241,255,0.5)" << true << false << QRect(65, 6, 241, 40);
    QTest::newRow("single, voted") << "主题单选" << qint64(1) << qint64(3) << 4 << qint64(1) << 33
                                   << "rgba(218,218,218,0.5)" << false << true << QRect(15, 6, 291, 40);
    // 2 of 3 gives 66, so the percentage is cut and not rounded. Places 1 to 3 have their own
    // colours; place 0 and place 4 share the grey one.
    QTest::newRow("multiple, not voted") << "主题多选" << qint64(2) << qint64(3) << 0 << qint64(0) << 66
                                         << "rgba(218,218,218,0.5)" << false << false << QRect(15, 6, 291, 40);
    // A negative count empties the bar instead of passing a value below its minimum.
    QTest::newRow("negative count") << kAnchorMultiple << qint64(-9) << qint64(10) << 1 << qint64(0) << 0
                                    << "rgba(255,203,193,0.5)" << true << false << QRect(65, 6, 241, 40);
}

void TstVoteWidgets::optionRowLook()
{
    QFETCH(QString, typeName);
    QFETCH(qint64, tickets);
    QFETCH(qint64, total);
    QFETCH(int, rank);
    QFETCH(qint64, mine);
    QFETCH(int, value);
    QFETCH(QString, colour);
    QFETCH(bool, avatar);
    QFETCH(bool, check);
    QFETCH(QRect, bar);
    vVoting panel;
    // The option text is long enough to be cut and carries tags, so one row checks the plain text,
    // the dots at the end and the tool tip together.
    stVotingInfo info = votingInfo(
        QStringLiteral("V1"), typeName,
        { option("10006", QStringLiteral("<b>一二三四五六七八九十一二三四五六</b>"), tickets, rank, mine) });
    info.totalTicket = total;
    panel.sltShowVotingInfo(info);
    vVotingItem* row = panel.optionItems().first();
    auto* progress = child<QProgressBar>(row, "progressBar_voting");
    QCOMPARE(progress->value(), value);
    QVERIFY(progress->styleSheet().contains(colour));
    QCOMPARE(progress->geometry(), bar);
    QCOMPARE(!child<QLabel>(row, "label_anchor_logo")->isHidden(), avatar);
    QCOMPARE(!child<QLabel>(row, "label_select")->isHidden(), check);
    // The choice kinds are the subject kinds without the gift one. They show the viewer's vote by
    // picture and check mark and have no label for his share.
    const bool select = typeName.startsWith(QStringLiteral("主题")) && typeName != QStringLiteral("主题礼物");
    if (select) {
        QVERIFY(
            child<QWidget>(row, "widget_image")->styleSheet().contains(check ? "bgprogress3.png" : "bgprogress2.png"));
        QVERIFY(child<QLabel>(row, "label_myself")->isHidden());
    }
    // The option text as text, cut at 98 pixels, all of it in the tool tip.
    auto* text = child<QLabel>(row, "label_option");
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QVERIFY(text->text().endsWith(QChar(0x2026)));
    // Measured with the label's own font, so the limit is checked in pixels whatever font the
    // machine provides.
    QVERIFY(QFontMetrics(text->font()).horizontalAdvance(text->text()) <= 98);
    // The tool tip reads the option text as it is, tags included.
    const QString tip = child<QWidget>(row, "widget_image")->toolTip();
    // Qt shows a tool tip as rich text when the string looks like markup. The document takes the
    // same decision and gives back what a viewer would read, so an escaped tip passes and one
    // whose tags are swallowed fails.
    QTextDocument shownTip;
    if (Qt::mightBeRichText(tip))
        shownTip.setHtml(tip);
    else
        shownTip.setPlainText(tip);
    QCOMPARE(shownTip.toPlainText(), info.options.first().content);
    QString number;
    int width = 0;
    // Just the text is wanted here; the metrics affect nothing but the width, so any font will do.
    vVotingItem::formatTickets(tickets, false, QFontMetrics(QFont()), number, width);
    QCOMPARE(labelText(row, "label_number"), number);
    QVERIFY(saveShot(row, QStringLiteral("vVotingItem")));
}

// The viewer's share sits at the right edge; a wide text grows to the left.
void TstVoteWidgets::contributionPlace()
{
    vVoting panel;
    panel.sltShowVotingInfo(votingInfo(QStringLiteral("V1"), kAnchorMultiple,
                                       { option("a", "A", 10, 1, 500), option("b", "B", 10, 1, 123456789012) }));
    // Both rows go through the same checks: the short share takes the fixed box and the large one
    // the computed box.
    for (vVotingItem* row : panel.optionItems()) {
        auto* mine = child<QLabel>(row, "label_myself");
        QVERIFY(!mine->isHidden());
        QString text;
        int width = 0;
        vVotingItem::formatTickets(row->option().userJoinTicket, true, QFontMetrics(mine->font()), text, width);
        QCOMPARE(mine->text(), text);
        // Both boxes end at the same place: 241 + 69 = 310 and (301 - width) + (width + 9) = 310.
        // A text 80 pixels wide gives x 221 and width 89, so it grows to the left and the right
        // edge stays.
        QCOMPARE(mine->geometry(), width > 60 ? QRect(301 - width, 0, width + 9, 23) : QRect(241, 0, 69, 23));
    }
    // The comparison above accepts either branch. These two lines make sure that, with the font at
    // hand, the first row really used the fixed box and the second the wide one.
    QCOMPARE(child<QLabel>(panel.optionItems().at(0), "label_myself")->geometry(), QRect(241, 0, 69, 23));
    QVERIFY(child<QLabel>(panel.optionItems().at(1), "label_myself")->width() > 69);
}

// The anchor's avatar as a circle from the image cache, the default one for a
// file that is no picture; a ready avatar reaches every row of that anchor;
// the avatar opens the anchor's card.
void TstVoteWidgets::anchorAvatars()
{
    vUserImageInfoManager* images = vUserImageInfoManager::getInstance();
    // The address has to be known before getImagePath can name the file for it. The test then puts
    // its own files at those paths, so the rows find the pictures in place.
    images->setImageUrl(QStringLiteral("10006"), QStringLiteral("/app/logo/user/a.png"), E_LoadImage_Avatar);
    images->setImageUrl(QStringLiteral("10009"), QStringLiteral("/app/logo/user/b.png"), E_LoadImage_Avatar);
    const QString red = images->getImagePath(QStringLiteral("10006"), E_LoadImage_Avatar);
    const QString broken = images->getImagePath(QStringLiteral("10009"), E_LoadImage_Avatar);
    // The cache directory may not exist yet, and QImage::save does not create directories.
    QVERIFY(QDir().mkpath(QFileInfo(red).absolutePath()));
    QImage picture(128, 128, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(red, "PNG"));
    // This file exists but holds no picture, so checking for the file alone would not be enough:
    // the row must notice that loading fails and take the default avatar.
    QFile text(broken);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture") > 0);
    text.close();

    vVoting panel;
    CvLogCapture log;
    // The avatar comes from the image cache alone: the option's own address changes nothing there.
    stVoteOption known = option("10006", "乙", 5, 1);
    known.headUrl = QStringLiteral("/app/logo/user/other.png");
    panel.sltShowVotingInfo(votingInfo(QStringLiteral("V1"), kAnchorMultiple,
                                       { known, option("10009", "丙", 1, 2), option("", "?", 0, 3) }));
    // The option named another address for the same user. An unchanged path shows that the row did
    // not register it with the image manager.
    QCOMPARE(images->getImagePath(QStringLiteral("10006"), E_LoadImage_Avatar), red);
    // Reads the picture by row number at the time of the call, so the same helper serves before
    // and after the avatar signal.
    const auto logo = [&panel](int row) {
        return child<QLabel>(panel.optionItems().at(row), "label_anchor_logo")->pixmap()->toImage();
    };
    QCOMPARE(logo(0).size(), QSize(36, 36));
    QCOMPARE(QColor(logo(0).pixel(18, 18)), QColor(Qt::red));
    // The centre keeps the colour of the picture while the corner is fully transparent, which
    // together show a circle cut from the square.
    QCOMPARE(qAlpha(logo(0).pixel(0, 0)), 0);
    const QImage fallback = vVoteLook::circularAvatar(QPixmap(QStringLiteral(":/default.jpg"))).toImage();
    // QImage compares as different when the formats differ, even with equal pixels, so the
    // expected picture is first converted to the format the label returns.
    QCOMPARE(logo(1), fallback.convertToFormat(logo(1).format()));
    // The third option has an empty id and so no user to look up; it gets the default picture as
    // well.
    QCOMPARE(logo(2), fallback.convertToFormat(logo(2).format()));
    QVERIFY(log.joined().contains(QStringLiteral("投票选项头像图片不存在")));

    QPixmap blue(36, 36);
    blue.fill(Qt::blue);
    // The signal goes out once for the whole process and each row decides by its option id. Row 1
    // turns blue, row 0 keeps its red picture.
    emit voteMenu::getInstance()->sigSetAnchorLogo(QStringLiteral("10009"), blue);
    QCOMPARE(QColor(logo(1).pixel(18, 18)), QColor(Qt::blue));
    QCOMPARE(QColor(logo(0).pixel(18, 18)), QColor(Qt::red));

    // Three presses but two cards: the row with the empty id has no user whose card could be
    // opened.
    for (int row = 0; row < 3; ++row)
        QTest::mousePress(child<QLabel>(panel.optionItems().at(row), "label_anchor_logo"), Qt::LeftButton);
    // Cards open without the cloak check.
    QCOMPARE(m_live->callsOf(QStringLiteral("showUserInfoPanel")),
             (QStringList { "showUserInfoPanel 10006, false", "showUserInfoPanel 10009, false" }));
    // Removed by hand so that a later test asking for the avatar of 10006 or 10009 does not find
    // these pictures.
    QFile::remove(red);
    QFile::remove(broken);
}

// Each row names the state before the click and the one outcome allowed after it. The toast and
// the signal are separate columns because a paid gift vote gives both: the hint that the free
// tickets are used up, and the dialog.
void TstVoteWidgets::rowActions_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("voteMore");
    QTest::addColumn<int>("limit");
    QTest::addColumn<qint64>("mine");
    QTest::addColumn<int>("free");
    QTest::addColumn<QStringList>("gifts");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QString>("signal"); // "", select, subjectGift, single, multiple, free
    QTest::addColumn<QString>("log");
    const QStringList gift { "T100" };
    // The option itself has no vote of the viewer, but one vote was cast elsewhere. In a single
    // choice that uses up the vote for all options.
    QTest::newRow("single, voted") << "主题单选" << 1 << 0 << qint64(0) << 0 << QStringList()
                                   << "您已投票，期待下一轮吧"
                                   << ""
                                   << "投票已满";
    QTest::newRow("single, this option") << "主题单选" << 0 << 0 << qint64(1) << 0 << QStringList()
                                         << "您已投票，期待下一轮吧"
                                         << ""
                                         << "已投票";
    QTest::newRow("single, asks") << "主题单选" << 0 << 0 << qint64(0) << 0 << QStringList() << ""
                                  << "select"
                                  << "请求投票";
    // Three of three votes are used, so an option not yet voted for is refused too, with the same
    // toast as a finished single choice.
    QTest::newRow("multiple, full") << "主题多选" << 3 << 3 << qint64(0) << 0 << QStringList()
                                    << "您已投票，期待下一轮吧"
                                    << ""
                                    << "投票已满";
    // One vote of three is used, and on this very option. It is refused with its own text, since
    // the viewer can still vote for another option.
    QTest::newRow("multiple, this option") << "主题多选" << 1 << 3 << qint64(1) << 0 << QStringList() << "该选项已投票"
                                           << ""
                                           << "已投票";
    QTest::newRow("multiple, asks") << "主题多选" << 1 << 3 << qint64(0) << 0 << QStringList() << ""
                                    << "select"
                                    << "请求投票";
    QTest::newRow("subject gift, free") << "主题礼物" << 0 << 0 << qint64(0) << 2 << gift << ""
                                        << "free"
                                        << "打开投票";
    // Once the free tickets are gone, the click says so and opens the paid way in the same step.
    QTest::newRow("subject gift, paid") << "主题礼物" << 0 << 0 << qint64(0) << 0 << gift << "您的免费票已用完"
                                        << "subjectGift"
                                        << "打开投票";
    // Two free tickets are left, yet nothing is sent: for the gift kinds the gift is checked
    // before the free tickets are looked at.
    QTest::newRow("subject gift, no gift") << "主题礼物" << 0 << 0 << qint64(0) << 2 << QStringList() << "礼物无效"
                                           << ""
                                           << "打开投票 礼物无效";
    QTest::newRow("anchor single, free") << "主播单礼" << 0 << 0 << qint64(0) << 3 << gift << ""
                                         << "free"
                                         << "打开投票";
    QTest::newRow("anchor single, paid") << "主播单礼" << 0 << 0 << qint64(0) << 0 << gift << "您的免费票已用完"
                                         << "single"
                                         << "打开投票";
    // A list with one entry whose id is empty counts as no gift, just like an empty list.
    QTest::newRow("anchor single, empty gift id")
        << "主播单礼" << 0 << 0 << qint64(0) << 0 << QStringList { "" } << "礼物无效"
        << ""
        << "打开投票 礼物无效";
    QTest::newRow("anchor multiple, paid")
        << "主播多礼" << 0 << 0 << qint64(0) << 0 << QStringList { "T100", "T5" } << "您的免费票已用完"
        << "multiple"
        << "打开投票";
    QTest::newRow("anchor multiple, no gifts") << "主播多礼" << 0 << 0 << qint64(0) << 0 << QStringList() << "礼物无效"
                                               << ""
                                               << "打开投票 礼物无效";
    // Diamond votes name no gift, so the empty list does not stop the free tickets from being
    // used.
    QTest::newRow("diamonds, free") << "主播钻石" << 0 << 0 << qint64(0) << 1 << QStringList() << ""
                                    << "free"
                                    << "打开投票";
    QTest::newRow("diamonds, none") << "主播钻石" << 0 << 0 << qint64(0) << 0 << QStringList()
                                    << "在礼物或包裹入口选择想帮助的主播赠送即可"
                                    << ""
                                    << "打开投票";
    // The name joins parts of two known kinds. It must match exactly: free tickets and a gift are
    // both present, and still the click does nothing but write a log line.
    QTest::newRow("unknown kind") << "主播单选" << 0 << 0 << qint64(0) << 3 << gift << ""
                                  << ""
                                  << "无效投票";
}

// A click decides by the kind; what goes out carries the members of its kind.
void TstVoteWidgets::rowActions()
{
    QFETCH(QString, typeName);
    QFETCH(int, voteMore);
    QFETCH(int, limit);
    QFETCH(qint64, mine);
    QFETCH(int, free);
    QFETCH(QStringList, gifts);
    QFETCH(QString, toast);
    QFETCH(QString, signal);
    QFETCH(QString, log);
    vVotingItem row;
    stVotingInfo info = votingInfo(QStringLiteral("V1"), typeName, { option("10006", "主播乙", 40, 2, mine) });
    info.voteMore = voteMore;
    info.mulipleLimit = limit;
    info.lessFreeTicket = free;
    // Chosen so that the three numbers differ where they matter: the option has 40 tickets and the
    // first 90, so a swapped member in the outgoing record is seen.
    info.topTicket = 90;
    info.secondTicket = 40;
    for (int i = 0; i < gifts.size(); ++i)
        info.giftTickets.append(giftTicket(gifts.at(i), 10 * (i + 1)));
    // An empty hand-over: this row has no running "+N" to take over from another one.
    stVoteFreeShow handOver;
    // The row is filled by the setter for its family, without a panel around it. Whatever is no
    // subject kind, the unknown one included, goes through the anchor setter.
    if (typeName == QStringLiteral("主题单选") || typeName == QStringLiteral("主题多选"))
        row.setSelectOption(info, info.options.first(), handOver);
    else if (typeName == QStringLiteral("主题礼物"))
        row.setGiftOption(info, info.options.first(), handOver);
    else
        row.setAnchorOption(info, info.options.first(), handOver);

    // One spy for each thing a click can send. The checks below compare the silent ones with 0 as
    // well, so a click that opens two dialogs fails.
    QSignalSpy toasts(&row, &vVotingItem::sigShowToast);
    QSignalSpy select(&row, &vVotingItem::sigVoteSubjectSelect);
    QSignalSpy subjectGift(&row, &vVotingItem::sigVoteSubjectGift);
    QSignalSpy single(&row, &vVotingItem::sigVoteAnchorSingleGift);
    QSignalSpy multiple(&row, &vVotingItem::sigVoteAnchorMulipleGift);
    QSignalSpy freeVotes(&row, &vVotingItem::sigVoteFree);
    CvLogCapture logged;
    // A left release inside the bar's frame is the click.
    QTest::mouseRelease(child<QWidget>(&row, "widget_image"), Qt::LeftButton, {}, QPoint(20, 20));

    QCOMPARE(toasts.size(), toast.isEmpty() ? 0 : 1);
    if (!toast.isEmpty())
        QCOMPARE(toasts.first().at(0).toString(), toast);
    QCOMPARE(select.size(), signal == QLatin1String("select") ? 1 : 0);
    QCOMPARE(subjectGift.size(), signal == QLatin1String("subjectGift") ? 1 : 0);
    QCOMPARE(single.size(), signal == QLatin1String("single") ? 1 : 0);
    QCOMPARE(multiple.size(), signal == QLatin1String("multiple") ? 1 : 0);
    QCOMPARE(freeVotes.size(), signal == QLatin1String("free") ? 1 : 0);
    // The reason and the kind must stand next to each other in the log, which ties the line to
    // this row. On a failure the captured log is printed.
    QVERIFY2(logged.joined().contains(log + QLatin1Char(' ') + typeName), qPrintable(logged.joined()));

    if (!select.isEmpty()) {
        const auto sent = select.first().at(0).value<stVoteGift>();
        QCOMPARE(sent.voteId, QStringLiteral("V1"));
        QCOMPARE(sent.optionId, QStringLiteral("10006"));
        QCOMPARE(sent.optionTicket, qint64(40));
        QCOMPARE(sent.content, QStringLiteral("主播乙"));
        // A choice vote carries no gift data, even if the row's vote record had some, so the
        // confirmation cannot be mistaken for a paid vote.
        QVERIFY(sent.giftId.isEmpty() && sent.giftTickets.isEmpty());
    }
    if (!freeVotes.isEmpty()) {
        QCOMPARE(freeVotes.first().at(0).toString(), QStringLiteral("10006"));
        // A free vote sends the whole number of free tickets left, not one at a time.
        QCOMPARE(freeVotes.first().at(1).toInt(), free);
    }
    for (QSignalSpy* gift : { &subjectGift, &single }) {
        if (gift->isEmpty())
            continue;
        const auto sent = gift->first().at(0).value<stVoteGift>();
        // Of several gifts the first one counts for the dialogs with a single gift, and its ticket
        // value of 10 shows that id and value come from the same entry.
        QCOMPARE(sent.giftId, gifts.first());
        QCOMPARE(sent.ticket, 10);
        QVERIFY(sent.giftTickets.isEmpty());
        // An anchor vote shows a standing, so rank, first and second count travel with it. The
        // subject gift has no such line and leaves them at 0.
        const bool standing = gift == &single;
        QCOMPARE(sent.rank, standing ? 2 : 0);
        QCOMPARE(sent.topTicket, standing ? qint64(90) : qint64(0));
        QCOMPARE(sent.secondTicket, standing ? qint64(40) : qint64(0));
    }
    if (!multiple.isEmpty()) {
        const auto sent = multiple.first().at(0).value<stVoteGift>();
        // The multiple dialog lets the viewer choose, so the record brings the whole list and
        // leaves the single gift and its tickets empty.
        QVERIFY(sent.giftId.isEmpty());
        QCOMPARE(sent.ticket, 0);
        QCOMPARE(sent.giftTickets.size(), 2);
        QCOMPARE(sent.optionTicket, qint64(40));
        QCOMPARE(sent.topTicket, qint64(90));
    }
}

// One immediate step and eight timer steps: 0, .25, .5, .75, 1, .75, .5, .25, 0.
void TstVoteWidgets::freeFadeSteps()
{
    vVotingItem row;
    row.setFadeIntervalMs(60 * 60 * 1000); // the test steps the fade itself
    stVoteFreeShow handOver;
    const stVotingInfo info = votingInfo(QStringLiteral("V1"), kAnchorMultiple, { option("a", "A", 1, 1) });
    row.setAnchorOption(info, info.options.first(), handOver);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(child<QLabel>(&row, "widget_showFree")->graphicsEffect());
    QVERIFY(effect);

    // Three calls that must not start a fade: no tickets, another vote and another option. The
    // signal reaches all rows of a panel, so each row has to filter for itself.
    row.sltShowVoteFree(QStringLiteral("V1"), QStringLiteral("a"), 0);
    row.sltShowVoteFree(QStringLiteral("V2"), QStringLiteral("a"), 3);
    row.sltShowVoteFree(QStringLiteral("V1"), QStringLiteral("b"), 3);
    QCOMPARE(row.fadeNumber(), 0);

    row.sltShowVoteFree(QStringLiteral("V1"), QStringLiteral("a"), 3);
    QCOMPARE(labelText(&row, "widget_showFree"), QStringLiteral("+3"));
    // The first value is read before any timer step, because the call itself already does the
    // first step with opacity 0.
    QList<double> seen { effect->opacity() };
    // The number goes back to 0 with the last step and ends the loop. Quarters are exact as
    // doubles, so the list can be compared without a tolerance.
    while (row.fadeNumber() > 0)
        row.sltTimerShowFree(), seen << effect->opacity();
    QCOMPARE(seen, (QList<double> { 0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25, 0 }));
    QCOMPARE(row.fadeStep(), 9);

    // A second call during a fade starts again from step 0 with its number.
    row.sltShowVoteFree(QStringLiteral("V1"), QStringLiteral("a"), 2);
    // One step into the fade with 2, so the restart with 7 has something to reset. Afterwards the
    // step is 1 again, the immediate step of the new call.
    row.sltTimerShowFree();
    row.sltShowVoteFree(QStringLiteral("V1"), QStringLiteral("a"), 7);
    QCOMPARE(row.fadeStep(), 1);
    QCOMPARE(row.fadeNumber(), 7);
    QCOMPARE(labelText(&row, "widget_showFree"), QStringLiteral("+7"));
}

void TstVoteWidgets::freeFadeHandedOver_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("handed");
    // The immediate step and two timer steps make step 3. The limit lies between 6 and 7: up to 6
    // the fade moves along, from 7 on it stays where it began.
    QTest::newRow("at step 3") << 2 << true;
    QTest::newRow("at step 6") << 5 << true;
    QTest::newRow("at step 7") << 6 << false;
}

// An option that moves to another row takes its "+N" along, unless the fade is nearly over.
void TstVoteWidgets::freeFadeHandedOver()
{
    QFETCH(int, steps);
    QFETCH(bool, handed);
    vVoting panel;
    const stVotingInfo before
        = votingInfo(QStringLiteral("V1"), kAnchorMultiple, { option("a", "A", 9, 1), option("b", "B", 5, 2) });
    panel.sltShowVotingInfo(before);
    // With an interval of one hour the timer does not fire during the test, so the step reached
    // depends on the loop below alone.
    for (vVotingItem* row : panel.optionItems())
        row->setFadeIntervalMs(60 * 60 * 1000);
    vVotingItem* first = panel.optionItems().at(0);
    vVotingItem* second = panel.optionItems().at(1);
    // Sent through the panel's signal and not to the row, which also checks that the panel passes
    // it on. Only the row showing "a" reacts.
    emit panel.sigShowVoteFree(QStringLiteral("V1"), QStringLiteral("a"), 3);
    for (int i = 0; i < steps; ++i)
        first->sltTimerShowFree();
    QCOMPARE(first->fadeStep(), steps + 1);

    // B overtakes A: the rows swap their options.
    stVotingInfo after = before;
    // The rows stay and their contents change places, because the record belongs to the same vote.
    // A fade left on the first row would then appear beside B.
    std::swap(after.options[0], after.options[1]);
    panel.sltShowVotingInfo(after);
    QCOMPARE(first->option().optionId, QStringLiteral("b"));
    QCOMPARE(second->option().optionId, QStringLiteral("a"));
    // Handed over, the fade starts from the beginning on the new row with its number 3, and the
    // old row is cleared. Otherwise the first row finishes it and the second shows nothing.
    if (handed) {
        QCOMPARE(first->fadeNumber(), 0);
        QCOMPARE(second->fadeNumber(), 3);
        QCOMPARE(second->fadeStep(), 1);
    } else {
        QCOMPARE(first->fadeNumber(), 3);
        QCOMPARE(second->fadeNumber(), 0);
    }
}

// Which tab a call opens, and what a call for a shown menu only changes.
void TstVoteWidgets::openingRules()
{
    VoteRecordDataModel model;
    m_live->voteRecordModel = &model;
    // Both helpers count from the double's call list at the time they are called, so the numbers
    // below add up over the whole test: one more call raises them by one.
    const auto asked = [this] { return m_live->callsOf(QStringLiteral("getRoomVoteSubjectInfo")).size(); };
    const auto pages = [this] { return m_live->callsOf(QStringLiteral("getRoomVoteSubjectInfosHistory")).size(); };
    voteMenu* menu = voteMenu::getInstance();
    // Without this the menu could hold back requests that follow one another closely, and the
    // counts below would depend on the speed of the test.
    menu->setThrottleMs(0);
    menu->openVoteMenu(E_VoteTab_Voting, true); // hidden: nothing
    QVERIFY(!menu->isVisible());
    QCOMPARE(asked(), 0);
    // With false the call opens the menu, and opening the history asks for its first page once.
    menu->openVoteMenu(E_VoteTab_Record, false);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
    QCOMPARE(pages(), 1);
    menu->openVoteMenu(E_VoteTab_Voting, true); // the history is shown: nothing
    QCOMPARE(asked(), 0);
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
    // The gift bar's call keeps the shown tab and centres the menu again.
    menu->move(5, 5);
    menu->openVoteMenu(E_VoteTab_Default, false);
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
    // The move to (5, 5) gives a position that centring does not produce, so any other position
    // shows that the menu was placed again.
    QVERIFY(menu->pos() != QPoint(5, 5));
    // Still one page: the default call for an open menu does not load the history a second time.
    QCOMPARE(pages(), 1);
    menu->openVoteMenu(E_VoteTab_Voting, false);
    QCOMPARE(menu->currentTab(), E_VoteTab_Voting);
    QCOMPARE(asked(), 1);
    // The first request has to be over before the next one is counted, so that the result does not
    // hang on one still under way.
    QTRY_VERIFY(!menu->voteInfoRequested());
    menu->openVoteMenu(E_VoteTab_Voting, true); // the running vote is shown: asked again
    QCOMPARE(asked(), 2);
    // Closed, a default call opens the running vote.
    menu->openVoteMenu(E_VoteTab_Record, false);
    menu->close();
    // The history was the last tab before closing. A default call keeps the tab of a shown menu
    // but does not remember it for a closed one.
    menu->openVoteMenu(E_VoteTab_Default, false);
    QCOMPARE(menu->currentTab(), E_VoteTab_Voting);
}

// The clear band above the picture passes its clicks on; the hand of the
// tab shown takes them, also after a change of tab.
void TstVoteWidgets::menuTakesClicksOnlyWherePainted()
{
    VoteRecordDataModel model;
    m_live->voteRecordModel = &model;
    voteMenu* menu = voteMenu::getInstance();
    menu->openVoteMenu(E_VoteTab_Voting, false);
    QVERIFY(menu->isVisible());
    // Gives the centre of a named part in the menu's own coordinates, however deep the part is
    // nested, since the click check takes points relative to the menu.
    const auto centreOf = [menu](const char* name) {
        QWidget* part = menu->findChild<QWidget*>(QLatin1String(name));
        return part->mapTo(menu, part->rect().center());
    };
    QVERIFY2(!cvTakesClicksAt(menu, QPoint(8, 8)), "the clear band above the picture takes its clicks");
    // The close button lies in the painted area, so the clear band is shown to be a limited region
    // and not the whole window.
    QVERIFY(cvTakesClicksAt(menu, centreOf("pushButton_close")));
    QVERIFY(cvTakesClicksAt(menu, centreOf("label_voting")));
    // The two tabs paint different shapes, so the area that takes clicks has to be worked out anew
    // at a change. Going there and back finds a shape left over from the tab before.
    menu->openVoteMenu(E_VoteTab_Record, false);
    QVERIFY(cvTakesClicksAt(menu, centreOf("label_record")));
    menu->openVoteMenu(E_VoteTab_Voting, false);
    QVERIFY(cvTakesClicksAt(menu, centreOf("label_voting")));
}

// While shown the menu asks for the running vote again and again; closed it stops.
void TstVoteWidgets::shownMenuAsksAgain()
{
    // Counts whole lines with the room number, so a request for a wrong or empty room does not
    // count.
    const auto asked = [this] { return m_live->calls.count(QStringLiteral("getRoomVoteSubjectInfo 880001")); };
    voteMenu* menu = voteMenu::getInstance();
    menu->setThrottleMs(0);
    // Short enough for several rounds within the few seconds QTRY_VERIFY waits. Three requests
    // cannot come from the opening call alone, so the timer must be asking.
    menu->setRefreshIntervalMs(30);
    menu->openVoteMenu(E_VoteTab_Voting, false);
    QTRY_VERIFY(asked() >= 3);
    menu->close();
    // The count is taken after closing; from here on it must not rise. The interval 0 below makes
    // a timer that is still active show itself at once.
    const int closed = asked();
    menu->setRefreshIntervalMs(0); // would ask at every turn of the event loop
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // Compared with all requests, whatever their room, so that one sent without the right room
    // would be noticed as well.
    QCOMPARE(m_live->callsOf(QStringLiteral("getRoomVoteSubjectInfo")).size(), closed);
    // Without a room it asks nothing.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    CvLogCapture log;
    // Called directly, past the timer and the opening rules. The check for a room is therefore
    // made in the request itself, and refusal leaves a log line.
    menu->requestVoteInfo();
    QCOMPARE(m_live->callsOf(QStringLiteral("getRoomVoteSubjectInfo")).size(), closed);
    QVERIFY(log.joined().contains(QStringLiteral("不在房间，不能获取投票信息")));
}

// A left press and a move with the left button held, another button held too or not.
static void dragWindow(QWidget* window, int y, Qt::MouseButtons held)
{
    // The pointer travels 40 pixels to the right and 30 down, the distance by which the callers
    // expect the window to move. The height y decides whether the press falls in the draggable
    // band.
    const QPoint start(150, y);
    const QPoint end(190, y + 30);
    // Position in the window and on the screen are both given, because the window moves under the
    // pointer and a drag has to be worked out from screen positions.
    QMouseEvent press(QEvent::MouseButtonPress, start, window->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    // A move event has no button of its own, so its button is NoButton; the buttons held at that
    // time are the last but one argument, and that is what the windows have to look at.
    QMouseEvent move(QEvent::MouseMove, end, window->mapToGlobal(end), Qt::NoButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &move);
    // The release is sent in any case, so no drag stays open for the next call.
    QMouseEvent release(QEvent::MouseButtonRelease, end, window->mapToGlobal(end), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

// Only a press in the top band moves the menu, while the left button is held.
void TstVoteWidgets::menuDragsByItsTop()
{
    voteMenu* menu = voteMenu::getInstance();
    menu->move(200, 200);
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    const QPoint before = menu->pos();
    // Height 90 is below the band that drags the menu and 40 is inside it. The position must stay
    // the same after the first drag.
    dragWindow(menu, 90, Qt::LeftButton);
    QCOMPARE(menu->pos(), before);
    dragWindow(menu, 40, Qt::LeftButton);
    // The window system may carry out a move later, so the position is polled and not read once.
    QTRY_COMPARE(menu->pos(), before + QPoint(40, 30));
    // The left button is tested as one among those held: with the right one pressed too, the menu
    // still follows and adds the same distance again.
    dragWindow(menu, 40, Qt::LeftButton | Qt::RightButton);
    QTRY_COMPARE(menu->pos(), before + QPoint(80, 60));
    // The press was a left one in the band, but during the move the left button is no longer held,
    // so the menu stays.
    dragWindow(menu, 40, Qt::RightButton);
    QCOMPARE(menu->pos(), before + QPoint(80, 60));
}

// The result window moves from any point while the left button is held.
void TstVoteWidgets::resultWindowDrags()
{
    vVoteResult window;
    window.move(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    // Height 300 lies far below the band to which the menu is limited; this window accepts a drag
    // there.
    dragWindow(&window, 300, Qt::LeftButton);
    QTRY_COMPARE(window.pos(), before + QPoint(40, 30));
    dragWindow(&window, 300, Qt::LeftButton | Qt::MiddleButton);
    QTRY_COMPARE(window.pos(), before + QPoint(80, 60));
}

// The panel hosts each dialog in the menu over the mask, filled by the row's record.
void TstVoteWidgets::panelHostsDialogs()
{
    voteMenu* menu = voteMenu::getInstance();
    vVoting* panel = menu->votingPanel();
    menu->show();
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    // One record with the members of every kind, so that each dialog finds what it needs. The
    // entry "OLD" is past its sale and gets no row in the multiple dialog, but does not keep it
    // from opening.
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("10006");
    record.giftId = QStringLiteral("T100");
    record.ticket = 20;
    record.giftTickets = { giftTicket("T100", 10), giftTicket("OLD", 5), giftTicket("T5", 520) };
    record.content = QStringLiteral("一二三四五六七八");
    record.rank = 2;
    record.optionTicket = 100;
    record.topTicket = 25000;

    panel->sltVoteSubjectSelect(record);
    QDialog* confirm = panel->selectConfirm();
    // The panel puts the dialog into the menu as an ordinary child, which is why it is no window
    // of its own and its geometry can be compared with the menu's rectangle.
    QCOMPARE(confirm->parentWidget(), menu);
    QVERIFY(!confirm->isWindow());
    QVERIFY(confirm->isVisible());
    QVERIFY(menu->mask()->isVisible());
    QCOMPARE(confirm->geometry().center(), menu->rect().center());
    QVERIFY(saveShot(menu, QStringLiteral("vVoteSelectConfirm")));
    // Closed before the next dialog opens, so the check below it proves that closing one dialog
    // takes the mask away.
    confirm->close();
    QVERIFY(!menu->mask()->isVisible());

    panel->sltVoteAnchorSingleGift(record);
    QVERIFY(panel->anchorSingleGift()->isVisible());
    QVERIFY(saveShot(menu, QStringLiteral("vVoteAnchorSingleGift")));
    panel->anchorSingleGift()->close();
    panel->sltVoteAnchorMulipleGift(record);
    QVERIFY(panel->anchorMulipleGift()->isVisible());
    QVERIFY(saveShot(menu, QStringLiteral("vVoteAnchorMulipleGift")));
    panel->anchorMulipleGift()->close();
    panel->sltVoteSubjectGift(record);
    QVERIFY(panel->subjectGift()->isVisible());
    QVERIFY(saveShot(menu, QStringLiteral("vVoteSubjectGift")));
    panel->subjectGift()->close();
    // After three more dialogs the mask is gone again, so opening and closing stay balanced for
    // each kind.
    QVERIFY(!menu->mask()->isVisible());
}

// The gift dialogs name their close button; the confirmation's has no tip.
void TstVoteWidgets::closeButtonTips()
{
    vVoting panel;
    // The accessors give the dialogs without opening them, so the tips can be read from a panel
    // that is never shown.
    const QList<QPair<QDialog*, QString>> dialogs {
        { panel.selectConfirm(), QString() },
        { panel.subjectGift(), QStringLiteral("关闭") },
        { panel.anchorSingleGift(), QStringLiteral("关闭") },
        { panel.anchorMulipleGift(), QStringLiteral("关闭") },
    };
    for (const auto& dialog : dialogs) {
        auto* close = dialog.first->findChild<QPushButton*>(QStringLiteral("pushButton_close"));
        QVERIFY2(close, qPrintable(dialog.first->objectName()));
        QCOMPARE(close->toolTip(), dialog.second);
    }
}

// A gift past its sale window: the toast, no dialog.
void TstVoteWidgets::expiredGiftOpensNoDialog()
{
    vVoting panel;
    QSignalSpy toasts(&panel, &vVoting::sigShowToast);
    stVoteGift record;
    // "OLD" is known but past its sale, "NOPE" is not in the gift list at all. Both lead to the
    // same toast.
    record.giftId = QStringLiteral("OLD");
    panel.sltVoteSubjectGift(record);
    panel.sltVoteAnchorSingleGift(record);
    record.giftId = QStringLiteral("NOPE");
    panel.sltVoteAnchorSingleGift(record);
    // One toast for each of the three calls; a refused gift is reported every time.
    QCOMPARE(toasts.size(), 3);
    QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("该礼物已下架"));
    QVERIFY(!panel.subjectGift()->isVisible() && !panel.anchorSingleGift()->isVisible());
    // The gift is checked before the dialog is put into a window, so a refusal leaves it without a
    // parent.
    QVERIFY(panel.subjectGift()->parentWidget() == nullptr);
}

// A reset or a record without a vote closes every open dialog and drops unsent free votes.
void TstVoteWidgets::resetClosesDialogs()
{
    voteMenu* menu = voteMenu::getInstance();
    vVoting* panel = menu->votingPanel();
    menu->show();
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("o1");
    // A vote must be running first, since the later record without one is what has to close
    // everything.
    panel->sltShowVotingInfo(votingInfo(QStringLiteral("V1"), QStringLiteral("主题单选"), { option("o1", "A", 1, 1) }));
    panel->sltVoteSubjectSelect(record);
    panel->sltVoteAnchorMulipleGift(record);
    // Free votes are collected before they are sent. One entry is waiting here although it carries
    // three tickets: the count is of entries, not of tickets.
    panel->sltVoteFreeTicket(QStringLiteral("o1"), 3);
    QCOMPARE(panel->pendingFreeVotes(), 1);
    panel->sltShowVotingInfo(stVotingInfo());
    QVERIFY(!panel->selectConfirm()->isVisible());
    QVERIFY(!panel->anchorMulipleGift()->isVisible());
    // Waiting free votes belong to the vote that has gone. Kept, they would be sent after its end.
    QCOMPARE(panel->pendingFreeVotes(), 0);
    QVERIFY(!menu->mask()->isVisible());
}

// ---- the subject vote confirmation ----

void TstVoteWidgets::selectConfirmTexts_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("count");
    // Seven characters fit on the first line, so there is no break. With eight, the last one goes
    // to a second line.
    QTest::newRow("7 characters") << "一二三四五六七" << qint64(9999) << "一二三四五六七"
                                  << "当前票数：9999票";
    QTest::newRow("8 characters") << "一二三四五六七八" << qint64(10000) << "一二三四五六七\n八"
                                  << "当前票数：1.00W票";
    // There is one break at most: the second line takes the remaining 13 characters.
    QTest::newRow("20 characters") << "一二三四五六七八九十一二三四五六七八九十" << qint64(-3)
                                   << "一二三四五六七\n八九十一二三四五六七八九十"
                                   << "当前票数：0票";
    // Tags are counted like any other characters: "<b>B</b" makes seven, so the break falls before
    // the last ">". Read as markup, the label would show a single letter.
    QTest::newRow("markup as text") << "<b>B</b>" << qint64(15) << "<b>B</b\n>"
                                    << "当前票数：15票";
}

void TstVoteWidgets::selectConfirmTexts()
{
    QFETCH(QString, content);
    QFETCH(qint64, tickets);
    QFETCH(QString, shown);
    QFETCH(QString, count);
    vVoteSelectConfirm confirm;
    stVoteGift record;
    record.content = content;
    record.optionTicket = tickets;
    confirm.setVoteGift(record);
    QCOMPARE(labelText(&confirm, "label_text"), shown);
    QCOMPARE(child<QLabel>(&confirm, "label_text")->textFormat(), Qt::PlainText);
    QCOMPARE(labelText(&confirm, "label_number"), count);
}

// Open, it follows the option's count; a missing option keeps it; no vote or another closes it.
void TstVoteWidgets::selectConfirmFollowsRecords()
{
    vVoteSelectConfirm confirm;
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("o2");
    record.optionTicket = 4;
    confirm.setVoteGift(record);
    // The same vote and option with a higher count, as a later record would bring it.
    const stVotingInfo later
        = votingInfo(QStringLiteral("V1"), QStringLiteral("主题单选"), { option("o2", "B", 12345, 1) });
    confirm.refreshInfo(later); // hidden: nothing
    QCOMPARE(labelText(&confirm, "label_number"), QStringLiteral("当前票数：4票"));
    confirm.show();
    confirm.refreshInfo(later);
    // 12345 / 10000 is 1.2345 and is written as 1.23W.
    QCOMPARE(labelText(&confirm, "label_number"), QStringLiteral("当前票数：1.23W票"));
    // The record is for the same vote but no longer lists "o2". The dialog stays open with the
    // last known count and does not fall back to 0.
    confirm.refreshInfo(votingInfo(QStringLiteral("V1"), QStringLiteral("主题单选"), { option("o9", "X", 1, 1) }));
    QVERIFY(confirm.isVisible());
    QCOMPARE(labelText(&confirm, "label_number"), QStringLiteral("当前票数：1.23W票"));
    // The refresh changes the shown text; the record handed in at the opening keeps its own count
    // of 4.
    QCOMPARE(confirm.voteGift().optionTicket, qint64(4));
    stVotingInfo ended = later;
    // The vote id still matches, so it is the flag alone that closes the dialog here.
    ended.bHasVoting = false;
    confirm.refreshInfo(ended);
    QVERIFY(!confirm.isVisible());

    // Confirming closes at once; without an option nothing is sent.
    confirm.setVoteGift(stVoteGift());
    confirm.show();
    child<QPushButton>(&confirm, "pushButton_ok")->click();
    QVERIFY(!confirm.isVisible());
    QCOMPARE(m_live->callsOf(QStringLiteral("subjectVote")), QStringList());
    // The refusal appears as the menu's toast, which is where this dialog reports, and not as a
    // signal of its own.
    QCOMPARE(voteMenu::getInstance()->toast()->text(), QStringLiteral("投票无效"));
}

// ---- the gift dialogs ----

void TstVoteWidgets::countChoices_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QStringList>("counts");
    // The complete set of choices. A gift with a limit keeps those up to it: 100 leaves 1, 10 and
    // 66, and 5 leaves just 1.
    const QStringList all { "1", "10", "66", "188", "520", "1314", "3344", "8888" };
    QTest::newRow("up to 100") << "T100" << QStringList { "1", "10", "66" };
    QTest::newRow("up to 5") << "T5" << QStringList { "1" };
    // A limit of 0 and an unknown gift both mean that nothing is cut from the list, not that no
    // count is allowed.
    QTest::newRow("no limit set") << "T0" << all;
    QTest::newRow("unknown gift") << "NOPE" << all;
    QTest::newRow("no gift") << "" << all;
}

// The count choices follow the gift's largest group; the count is "1" again.
void TstVoteWidgets::countChoices()
{
    QFETCH(QString, giftId);
    QFETCH(QStringList, counts);
    stVoteGift record;
    record.giftId = giftId;
    record.ticket = 3;
    record.giftTickets = { giftTicket(giftId, 3) };
    vVoteSubjectGift subject;
    vVoteAnchorSingleGift single;
    vVoteAnchorMulipleGift multiple;
    // Moved away from "1" beforehand, so that "1" after setVoteGift shows a reset and not the
    // state the dialog began with.
    for (vVoteGiftDialog* dialog : std::initializer_list<vVoteGiftDialog*> { &subject, &single, &multiple })
        dialog->countCombo()->setCurrentText(QStringLiteral("10"));
    subject.setVoteGift(record);
    single.setVoteGift(record);
    multiple.setVoteGift(record);
    QCOMPARE(comboItems(subject.countCombo()), counts);
    QCOMPARE(comboItems(single.countCombo()), counts);
    QCOMPARE(subject.countCombo()->currentText(), QStringLiteral("1"));
    QCOMPARE(single.countCombo()->currentText(), QStringLiteral("1"));
    // One piece worth 3 tickets gives 3. The ticket field is always count times value and follows
    // the reset count.
    QCOMPARE(subject.ticketEdit()->text(), QStringLiteral("3"));
    QCOMPARE(single.ticketEdit()->text(), QStringLiteral("3"));
    // The multiple dialog only lists a gift it knows and may use.
    const bool listed = giftId.startsWith(QLatin1Char('T'));
    // The two dialogs with one gift accept an unknown id and offer the full list. The multiple
    // dialog gives such a gift no row.
    QCOMPARE(multiple.giftRows().size(), listed ? 1 : 0);
    QCOMPARE(comboItems(multiple.countCombo()), listed ? counts : comboItems(multiple.countCombo()));
    // Five characters make 99999 the largest count that can be typed, which bounds the product of
    // count and tickets.
    QCOMPARE(child<QComboBox>(&subject, "comboBox_num")->lineEdit()->maxLength(), 5);
}

void TstVoteWidgets::countCorrections_data()
{
    QTest::addColumn<int>("perGift");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("tickets");
    QTest::newRow("66") << 10 << "66"
                        << "66"
                        << "660";
    // Whatever is no positive number becomes 1, as do 0 and negative input, and the tickets are
    // worked out from the corrected count: 10 * 1.
    QTest::newRow("letters") << 10 << "abc"
                             << "1"
                             << "10";
    QTest::newRow("zero") << 10 << "0"
                          << "1"
                          << "10";
    QTest::newRow("negative") << 10 << "-5"
                              << "1"
                              << "10";
    // "007" is read as a number and written back without the zeros; 7 * 10 = 70.
    QTest::newRow("leading zeros") << 10 << "007"
                                   << "7"
                                   << "70";
    // An empty field is left alone, or the viewer could not clear it to type another number. The
    // tickets are shown as for one piece meanwhile.
    QTest::newRow("empty stays") << 10 << ""
                                 << ""
                                 << "10";
    // 99999 groups of a gift worth 30000 tickets: counted in 64 bits.
    QTest::newRow("beyond an int") << 30000 << "99999"
                                   << "99999"
                                   << "2999970000";
}

// The same corrections and products in the three dialogs.
void TstVoteWidgets::countCorrections()
{
    QFETCH(int, perGift);
    QFETCH(QString, typed);
    QFETCH(QString, count);
    QFETCH(QString, tickets);
    stVoteGift record;
    // This gift has no limit on its groups, so the typed counts are corrected for their form
    // alone.
    record.giftId = QStringLiteral("T0");
    record.ticket = perGift;
    record.giftTickets = { giftTicket("T0", perGift) };
    vVoteSubjectGift subject;
    vVoteAnchorSingleGift single;
    vVoteAnchorMulipleGift multiple;
    subject.setVoteGift(record);
    single.setVoteGift(record);
    multiple.setVoteGift(record);
    for (vVoteGiftDialog* dialog : std::initializer_list<vVoteGiftDialog*> { &subject, &single, &multiple }) {
        // Setting the text runs the same correction as typing, so the combo can be read back at
        // once.
        dialog->countCombo()->setCurrentText(typed);
        QCOMPARE(dialog->countCombo()->currentText(), count);
        QCOMPARE(dialog->ticketEdit()->text(), tickets);
    }
    // An empty count becomes "1" when the combo loses focus.
    if (typed.isEmpty()) {
        // The event is sent straight to the combo, since the dialog is not shown and could not
        // have the focus to lose.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(subject.countCombo(), &out);
        QCOMPARE(subject.countCombo()->currentText(), QStringLiteral("1"));
    }
}

// Gifts the vote may no longer use get no row; the first row is chosen.
void TstVoteWidgets::multipleGiftRows()
{
    vVoteAnchorMulipleGift dialog;
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("10006");
    // Of four entries two remain: "OLD" is past its sale and the empty id names no gift. The order
    // of the others is kept.
    record.giftTickets = { giftTicket("T100", 10), giftTicket("OLD", 5), giftTicket("", 1), giftTicket("T5", 520) };
    dialog.setVoteGift(record);
    QCOMPARE(dialog.giftRows().size(), 2);
    QCOMPARE(dialog.giftRows().at(0)->property("giftId").toString(), QStringLiteral("T100"));
    QCOMPARE(dialog.giftRows().at(1)->property("giftId").toString(), QStringLiteral("T5"));
    // The map holds the chosen gift with its tickets. Comparing it whole also shows that one gift
    // is chosen and no more.
    QCOMPARE(dialog.selectedGifts(), (QMap<QString, int> { { QStringLiteral("T100"), 10 } }));
    QCOMPARE(comboItems(dialog.countCombo()), (QStringList { "1", "10", "66" }));
    // The name shows the price and the other label the tickets for one piece, taken from the gift
    // list and from the vote's record.
    QCOMPARE(child<QLabel>(dialog.giftRows().at(0), "label_name")->text(), QStringLiteral("荧光棒（10蓝钻）"));
    QCOMPARE(child<QLabel>(dialog.giftRows().at(0), "label_tickets")->text(), QStringLiteral("赠送1个投10票"));

    // A click anywhere on the second row chooses it alone.
    child<QPushButton>(dialog.giftRows().at(1), "pushButton_row")->click();
    QCOMPARE(dialog.selectedGifts(), (QMap<QString, int> { { QStringLiteral("T5"), 520 } }));
    // The count choices change with the gift, here to those of a largest group of 5, and the
    // tickets are 1 * 520.
    QCOMPARE(comboItems(dialog.countCombo()), QStringList { "1" });
    QCOMPARE(dialog.ticketEdit()->text(), QStringLiteral("520"));

    // The same gift list keeps the rows; closing empties them.
    const QVector<QWidget*> rows = dialog.giftRows();
    dialog.setVoteGift(record);
    QCOMPARE(dialog.giftRows(), rows);
    dialog.show();
    dialog.close();
    // Closing resets the dialog fully, with no rows, 0 tickets and a count of 1, so the next
    // opening does not begin with the gifts of an earlier vote.
    QVERIFY(dialog.giftRows().isEmpty());
    QCOMPARE(dialog.ticketEdit()->text(), QStringLiteral("0"));
    QCOMPARE(dialog.countCombo()->currentText(), QStringLiteral("1"));
}

// Open, the anchor dialogs follow the option's standing; another vote closes them.
void TstVoteWidgets::anchorDialogsFollowTheVote()
{
    vVoteAnchorSingleGift single;
    vVoteAnchorMulipleGift multiple;
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("10006");
    record.giftId = QStringLiteral("T100");
    record.ticket = 20;
    record.giftTickets = { giftTicket("T100", 20) };
    record.rank = 2;
    single.setVoteGift(record);
    multiple.setVoteGift(record);
    // 10 * 20 = 200. The changed count is the mark by which the next checks tell an ignored record
    // from one that was taken over.
    single.countCombo()->setCurrentText(QStringLiteral("10"));
    QCOMPARE(single.ticketEdit()->text(), QStringLiteral("200"));

    stVotingInfo info = votingInfo(QStringLiteral("V1"), kAnchorMultiple,
                                   { option("10002", "甲", 500, 1), option("10006", "乙", 120, 2) });
    // The same gift list as in the dialogs, so the multiple dialog still has one row after the
    // refresh.
    info.giftTickets = { giftTicket("T100", 20) };
    emit vSignalsMgr::getInstance()->sigShowVotingInfo(info); // hidden: nothing
    // A hidden dialog ignores the record: its count would otherwise have gone back to 1.
    QCOMPARE(single.countCombo()->currentText(), QStringLiteral("10"));
    single.show();
    multiple.show();
    emit vSignalsMgr::getInstance()->sigShowVotingInfo(info);
    // The standing is worked out from the options of the new record, 500 - 120 = 380, not from the
    // one the dialog was opened with.
    QCOMPARE(labelText(&single, "label_rank"), QStringLiteral("暂列第2，落后第1名380票"));
    QCOMPARE(labelText(&multiple, "label_rank"), QStringLiteral("暂列第2，落后第1名380票"));
    // A refresh fills the dialog again and so also sets the count back to 1 and the tickets to 20.
    QCOMPARE(single.countCombo()->currentText(), QStringLiteral("1"));
    QCOMPARE(single.ticketEdit()->text(), QStringLiteral("20"));
    QCOMPARE(multiple.giftRows().size(), 1);

    // The vote goes on but the chosen anchor is not in the record. That is logged and the dialog
    // stays open.
    info.options[1].optionId = QStringLiteral("10009");
    CvLogCapture log;
    emit vSignalsMgr::getInstance()->sigShowVotingInfo(info);
    QVERIFY(single.isVisible());
    QVERIFY(log.joined().contains(QStringLiteral("vVoteAnchorSingleGift::sltUpdateInfo no match")));
    info.voteId = QStringLiteral("V2");
    emit vSignalsMgr::getInstance()->sigShowVotingInfo(info);
    QVERIFY(!single.isVisible());
    QVERIFY(!multiple.isVisible());
    // The two dialogs are cleared differently: the single one leaves the field empty, the multiple
    // one shows 0.
    QCOMPARE(single.ticketEdit()->text(), QString());
    QCOMPARE(multiple.ticketEdit()->text(), QStringLiteral("0"));
}

void TstVoteWidgets::anchorSendChecks_data()
{
    // Each row lacks exactly one thing and has the others in order, so the toast names the check
    // that stopped the send.
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<QString>("optionId");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("toast");
    QTest::newRow("no room") << ""
                             << "10006"
                             << "T100"
                             << "1"
                             << "没有房间";
    QTest::newRow("no anchor") << "880001"
                               << ""
                               << "T100"
                               << "1"
                               << "没有主播";
    QTest::newRow("no gift") << "880001"
                             << "10006"
                             << ""
                             << "1"
                             << "礼物无效";
    QTest::newRow("no count") << "880001"
                              << "10006"
                              << "T100"
                              << ""
                              << "没有数量";
}

// The checks in order, each ending the send with its toast.
void TstVoteWidgets::anchorSendChecks()
{
    QFETCH(QString, roomId);
    QFETCH(QString, optionId);
    QFETCH(QString, giftId);
    QFETCH(QString, count);
    QFETCH(QString, toast);
    setRoom(roomId);
    stVoteGift record;
    record.optionId = optionId;
    record.giftId = giftId;
    record.ticket = 1;
    // For the row without a gift the list stays empty too, so the multiple dialog has nothing
    // chosen.
    if (!giftId.isEmpty())
        record.giftTickets = { giftTicket(giftId, 1) };
    vVoteAnchorSingleGift single;
    vVoteAnchorMulipleGift multiple;
    for (vVoteGiftDialog* dialog : std::initializer_list<vVoteGiftDialog*> { &single, &multiple }) {
        if (dialog == &single)
            single.setVoteGift(record);
        else
            multiple.setVoteGift(record);
        // Set after setVoteGift, which puts the count back to "1"; the other way round the row
        // without a count would send.
        dialog->countCombo()->setCurrentText(count);
        QSignalSpy toasts(dialog, &vVoteGiftDialog::sigShowToast);
        dialog->sendButton()->click();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), toast);
    }
    // Checked after both dialogs, against both ways of sending: none of the eight refused clicks
    // may have reached the managers.
    QCOMPARE(m_live->callsOf(QStringLiteral("sendGift")), QStringList());
    QCOMPARE(m_live->callsOf(QStringLiteral("sendBagGift")), QStringList());
}

void TstVoteWidgets::anchorSendsByKind_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("sent"); // "gift", "bag" or ""
    QTest::addColumn<bool>("cooldown");
    QTest::addColumn<QString>("log");
    QTest::newRow("ordinary gift") << "T100"
                                   << "gift" << false << "anchorSingleGiftVote sendGift success";
    QTest::newRow("package good") << "PKG"
                                  << "bag" << false << "anchorSingleGiftVote sendBagGift success";
    // The free gift goes the ordinary way and in addition has the cooldown cells brought up to
    // date.
    QTest::newRow("the free gift") << "FREE"
                                   << "gift" << true << "anchorSingleGiftVote sendGift success";
    // A kind that is neither sent as a gift nor from the package: the click does nothing, without
    // a toast.
    QTest::newRow("a prank gift") << "PRANK"
                                  << "" << false << "";
}

// Kind 0 goes to the gift manager's send, kind 4 to its package send, others nowhere.
void TstVoteWidgets::anchorSendsByKind()
{
    QFETCH(QString, giftId);
    QFETCH(QString, sent);
    QFETCH(bool, cooldown);
    QFETCH(QString, log);
    const auto sends = [this] {
        return m_live->callsOf(QStringLiteral("sendGift")) + m_live->callsOf(QStringLiteral("sendBagGift"));
    };
    vVoteAnchorSingleGift single;
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("10006");
    record.giftId = giftId;
    record.ticket = 5;
    single.setVoteGift(record);
    QSignalSpy toasts(&single, &vVoteGiftDialog::sigShowToast);
    CvLogCapture logged;
    single.sendButton()->click();
    if (sent.isEmpty()) {
        QVERIFY(sends().isEmpty());
        QCOMPARE(toasts.size(), 0);
        return;
    }
    // The toast comes from the promise's continuation, which runs in the event loop and so after
    // click() has returned.
    QTRY_COMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("投票成功"));
    // The whole line is compared: receiver, gift, count 1 and room, and for the ordinary gift one
    // group and an empty prank id at the end. Adding the two lists shows that the other way was
    // not used as well.
    QCOMPARE(sends(),
             QStringList { sent == QLatin1String("gift")
                               ? QStringLiteral("sendGift 10006, %1, 1, 880001, 1, ").arg(giftId)
                               : QStringLiteral("sendBagGift 10006, %1, 1, 880001").arg(giftId) });
    // The free gift's cells: kind 0, no gift id, not on entering a room.
    QCOMPARE(m_live->callsOf(QStringLiteral("updateCooldownGiftData")),
             cooldown ? QStringList { "updateCooldownGiftData 0, , false" } : QStringList());
    // The log tells which of the two sends has succeeded, which the toast does not.
    QVERIFY(logged.joined().contains(log));
}

// Every press is a vote of its own: a second press before the first result
// sends again, and each result shows its own toast.
void TstVoteWidgets::everyPressSends()
{
    HeldPromise held;
    m_live->heldGift = &held;
    const auto sends = [this] { return m_live->callsOf(QStringLiteral("sendGift")).size(); };
    vVoteAnchorMulipleGift dialog;
    stVoteGift record;
    record.voteId = QStringLiteral("V1");
    record.optionId = QStringLiteral("10006");
    // "T0" has no limit on its groups, so 8888 is among its choices.
    record.giftTickets = { giftTicket("T0", 1) };
    dialog.setVoteGift(record);
    dialog.countCombo()->setCurrentText(QStringLiteral("8888"));
    dialog.show();
    QSignalSpy toasts(&dialog, &vVoteGiftDialog::sigShowToast);
    QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
    // A copy of the function, not of the pointer: the second press fills the same slot with its
    // own reject, and the first promise could not be reached any more.
    const auto firstReject = *held.reject;
    // The button stays usable while an answer is pending; a disabled one would swallow the second
    // press.
    QVERIFY(dialog.sendButton()->isEnabled());
    QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
    QCOMPARE(sends(), 2);
    // The first send is refused and the second succeeds, so the two toasts differ and can be
    // matched to their sends.
    firstReject(KxPromiseError(QStringLiteral("钻石不足"), 2006));
    (*held.resolve)();
    QTRY_COMPARE(toasts.size(), 2);
    QStringList texts { toasts.at(0).at(0).toString(), toasts.at(1).at(0).toString() };
    // Which answer arrives first is not part of the rule, so the texts are sorted before they are
    // compared.
    texts.sort();
    QCOMPARE(texts, (QStringList { QStringLiteral("投票成功"), QStringLiteral("钻石不足") }));

    // The subject gift vote: two presses, two requests.
    VLiveSession* session = VLiveSession::getInstance();
    // A subject gift needs a receiver. For room type 1 that is the anchor of the live room, so the
    // session must say that the viewer is inside and whose room it is.
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = QStringLiteral("10002");
    vVoteSubjectGift subject;
    stVoteGift choice;
    choice.giftId = QStringLiteral("T100");
    choice.optionId = QStringLiteral("o1");
    subject.setVoteGift(choice);
    subject.show();
    QSignalSpy subjectToasts(&subject, &vVoteGiftDialog::sigShowToast);
    QTest::mouseClick(subject.sendButton(), Qt::LeftButton);
    QTest::mouseClick(subject.sendButton(), Qt::LeftButton);
    // Counted without waiting: both requests go out during the clicks, while the toasts come later
    // through the event loop.
    QCOMPARE(m_live->callsOf(QStringLiteral("subjectGiftVote")).size(), 2);
    QTRY_COMPARE(subjectToasts.size(), 2);
}

void TstVoteWidgets::subjectGiftChecks_data()
{
    // Each refused row breaks one condition. The last two are sent and differ in the receiver,
    // which depends on the room type.
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("optionId");
    QTest::addColumn<QString>("toast"); // "" when it is sent
    QTest::newRow("no room") << "" << 1 << ""
                             << "T100"
                             << "1"
                             << "o1"
                             << "没有房间";
    // In a room of type 2 the gift goes to the host on the microphone, so without one there is
    // nobody to receive it and the toast says so.
    QTest::newRow("channel without host") << "880002" << 2 << ""
                                          << "T100"
                                          << "1"
                                          << "o1"
                                          << "主持人不在，无法投票";
    // Type 0 is neither of the known kinds of room and gives no receiver, although the session
    // holds an anchor's id.
    QTest::newRow("no room kind") << "880001" << 0 << ""
                                  << "T100"
                                  << "1"
                                  << "o1"
                                  << "没有主播";
    QTest::newRow("no gift") << "880001" << 1 << ""
                             << ""
                             << "1"
                             << "o1"
                             << "礼物无效";
    QTest::newRow("no count") << "880001" << 1 << ""
                              << "T100"
                              << ""
                              << "o1"
                              << "没有数量";
    QTest::newRow("no option") << "880001" << 1 << ""
                               << "T100"
                               << "1"
                               << ""
                               << "选项无效";
    // The host has the viewer's own id, the default of setRoom, so the receiver would be the
    // viewer himself.
    QTest::newRow("own room") << "880001" << 2 << "10001"
                              << "T100"
                              << "1"
                              << "o1"
                              << "不可以送给自己";
    QTest::newRow("to the anchor") << "880001" << 1 << ""
                                   << "T100"
                                   << "10"
                                   << "o1"
                                   << "";
    QTest::newRow("to the host") << "880002" << 2 << "10010"
                                 << "T100"
                                 << "10"
                                 << "o1"
                                 << "";
}

void TstVoteWidgets::subjectGiftChecks()
{
    QFETCH(QString, roomId);
    QFETCH(int, roomType);
    QFETCH(QString, host);
    QFETCH(QString, giftId);
    QFETCH(QString, count);
    QFETCH(QString, optionId);
    QFETCH(QString, toast);
    setRoom(roomId);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = roomType;
    session->inRoom = true;
    // Set in every row, so that the rows for type 2 show that the host and not this id is used.
    session->liveRoomId = QStringLiteral("10002");
    session->micAdminId = host;
    const auto calls = [this] { return m_live->callsOf(QStringLiteral("subjectGiftVote")); };
    vVoteSubjectGift dialog;
    stVoteGift record;
    record.giftId = giftId;
    record.ticket = 2;
    record.optionId = optionId;
    dialog.setVoteGift(record);
    // As with the anchor dialogs, the count has to follow setVoteGift, which sets it to "1".
    dialog.countCombo()->setCurrentText(count);
    QSignalSpy toasts(&dialog, &vVoteGiftDialog::sigShowToast);
    dialog.sendButton()->click();
    if (!toast.isEmpty()) {
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first().at(0).toString(), toast);
        QVERIFY(calls().isEmpty());
        return;
    }
    // Type 2 sends to the host, type 1 to the owner of the live room.
    const QString receiver = roomType == 2 ? host : QStringLiteral("10002");
    QCOMPARE(
        calls(),
        QStringList { QStringLiteral("subjectGiftVote %1, %2, %3, 10, %4").arg(roomId, receiver, giftId, optionId) });
    QTRY_COMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("投票成功"));
}

// Code 2006: the server's text and the recharge window; another code only the text.
void TstVoteWidgets::subjectGiftLowBalanceOpensRecharge()
{
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = QStringLiteral("10002");
    // Both requests of this test are refused; just the code changes, so the difference in
    // behaviour comes from the code.
    m_live->giftVoteRefusal = 2006;
    const auto recharges = [this] { return m_live->callsOf(QStringLiteral("openRechargeOnLowBalance")).size(); };
    vVoteSubjectGift dialog;
    stVoteGift record;
    record.giftId = QStringLiteral("T100");
    record.optionId = QStringLiteral("o1");
    dialog.setVoteGift(record);
    QSignalSpy toasts(&dialog, &vVoteGiftDialog::sigShowToast);
    dialog.sendButton()->click();
    QTRY_COMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first().at(0).toString(), QStringLiteral("钻石不足"));
    // The recharge window is opened once and in addition to the toast, not in its place.
    QCOMPARE(recharges(), 1);
    m_live->giftVoteRefusal = 3255;
    // Waits until the button can be pressed, because a click on a disabled button would do nothing
    // and leave the next check waiting for a toast.
    QTRY_VERIFY(dialog.sendButton()->isEnabled());
    dialog.sendButton()->click();
    QTRY_COMPARE(toasts.size(), 2);
    // Still 1 after the second refusal: code 3255 shows its text and opens nothing.
    QCOMPARE(recharges(), 1);
}

// ---- history and result ----

void TstVoteWidgets::historyCards_data()
{
    QTest::addColumn<QString>("voteId");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("bars");
    QTest::newRow("subject, voted") << "V1"
                                    << "主题投票"
                                    << "<b>唱哪首</b>"
                                    << "已投票" << 3;
    QTest::newRow("anchor, no title") << "V2"
                                      << "主播投票"
                                      << "为你喜欢的主播投票吧"
                                      << "未投票" << 2;
    // An empty title differs from none at all: V3 has a title of length 0 and shows it, V2 has a
    // null string and gets the standard text.
    QTest::newRow("empty title") << "V3"
                                 << "主播投票"
                                 << ""
                                 << "未投票" << 0;
    // A card for an id that the model does not hold is filled like one with a default-made record,
    // with no bars and not voted.
    QTest::newRow("unknown id") << "V9"
                                << "主播投票"
                                << "为你喜欢的主播投票吧"
                                << "未投票" << 0;
}

void TstVoteWidgets::historyCards()
{
    QFETCH(QString, voteId);
    QFETCH(QString, type);
    QFETCH(QString, title);
    QFETCH(QString, result);
    QFETCH(int, bars);
    VoteRecordDataModel model;
    m_live->voteRecordModel = &model;
    // 59 seconds past the minute: the card shows 20:45, so the seconds are dropped and not rounded
    // up to 20:46.
    const qint64 end = QDateTime(QDate(2024, 4, 15), QTime(20, 45, 59)).toMSecsSinceEpoch();
    VoteRecordData subject;
    subject.voteId = QStringLiteral("V1");
    subject.subjectType = 1;
    subject.title = QStringLiteral("<b>唱哪首</b>");
    subject.realOverTime = end;
    // Above 0 means that the viewer has voted. The record V3 carries -1, which has to count as not
    // voted.
    subject.voteMore = 1;
    subject.totalTicket = 6;
    for (int i = 0; i < 3; ++i) {
        VoteOptionData entry;
        entry.content = QStringLiteral("选项%1").arg(i);
        entry.optionTicket = 3 - i;
        entry.rank = i + 1;
        subject.options.append(entry);
    }
    VoteRecordData anchor;
    anchor.voteId = QStringLiteral("V2");
    anchor.subjectType = 2;
    anchor.realOverTime = end;
    anchor.options = subject.options.mid(0, 2);
    VoteRecordData empty;
    empty.voteId = QStringLiteral("V3");
    // A literal of length 0 is empty but not null, which is the difference the third row depends
    // on. A default QString would be null and bring in the standard title.
    empty.title = QStringLiteral("");
    // Only type 1 is a subject vote here; the unknown 7 is labelled as an anchor vote.
    empty.subjectType = 7;
    empty.voteMore = -1;
    model.appendData(subject);
    model.appendData(anchor);
    model.appendData(empty);

    vVoteRecord card;
    card.setRecord(voteId);
    QCOMPARE(labelText(&card, "label_type"), type);
    QCOMPARE(labelText(&card, "label_item"), title);
    QCOMPARE(child<QLabel>(&card, "label_item")->textFormat(), Qt::PlainText);
    QCOMPARE(labelText(&card, "label_result"), result);
    QCOMPARE(card.bars().size(), bars);
    // Without an end time the card shows the start of the epoch. Its text depends on the time zone
    // of the machine, so it is worked out here and not written down.
    const QString ended = voteId == QLatin1String("V9") || voteId == QLatin1String("V3")
        ? QDateTime::fromMSecsSinceEpoch(0).toString(QStringLiteral("yyyy-MM-dd HH:mm"))
        : QStringLiteral("2024-04-15 20:45");
    QCOMPARE(labelText(&card, "label_time"), ended + QStringLiteral("结束"));
    if (bars == 3) {
        // The card is in no list that would give it a size, so it takes its preferred one before
        // the picture is made.
        card.resize(card.sizeHint());
        QVERIFY(saveShot(&card, QStringLiteral("vVoteRecord")));
    }
    QList<QPointer<vVoteData>> watched;
    // The pointers are noted before clearData() empties the list, as the bars could not be reached
    // afterwards.
    for (vVoteData* bar : card.bars())
        watched << bar;
    card.clearData();
    QVERIFY(card.bars().isEmpty());
    // The cleared bars are deleted through the event loop. After this the weak pointers must be
    // null, or a card used again and again would gather old bars.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<vVoteData>& bar : watched)
        QVERIFY(!bar);
}

void TstVoteWidgets::optionBars_data()
{
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("crown");
    QTest::addColumn<QString>("colour");
    QTest::newRow("all of it") << qint64(3) << qint64(3) << 1 << 100 << true << "rgba(255,203,193,0.5)";
    QTest::newRow("2 of 3") << qint64(2) << qint64(3) << 2 << 66 << false << "rgba(220,207,255,0.5)";
    QTest::newRow("no total") << qint64(5) << qint64(0) << 3 << 0 << false << "rgba(194,241,255,0.5)";
    // The crown needs tickets as well as first place: with 0 tickets the bar has the colour of the
    // first but no crown.
    QTest::newRow("first without tickets") << qint64(0) << qint64(9) << 1 << 0 << false << "rgba(255,203,193,0.5)";
    // 1 of 9 is 11 percent, cut from 11.1. Places 0 and 4 lie on both sides of the three coloured
    // ones and share the grey.
    QTest::newRow("place 0") << qint64(1) << qint64(9) << 0 << 11 << false << "rgba(218,218,218,0.5)";
    QTest::newRow("place 4") << qint64(1) << qint64(9) << 4 << 11 << false << "rgba(218,218,218,0.5)";
}

void TstVoteWidgets::optionBars()
{
    QFETCH(qint64, tickets);
    QFETCH(qint64, total);
    QFETCH(int, rank);
    QFETCH(int, value);
    QFETCH(bool, crown);
    QFETCH(QString, colour);
    vVoteData bar;
    VoteOptionData entry;
    // Long enough to be cut whatever room the number leaves, so the dots can be expected in every
    // row.
    entry.content = QStringLiteral("一个很长很长很长很长很长很长很长很长的选项");
    entry.optionTicket = tickets;
    entry.rank = rank;
    bar.setData(entry, total);
    QCOMPARE(child<QProgressBar>(&bar, "progressBar")->value(), value);
    QVERIFY(child<QProgressBar>(&bar, "progressBar")->styleSheet().contains(colour));
    QCOMPARE(!child<QLabel>(&bar, "label_image")->isHidden(), crown);
    const QString count = kxUtility::createNumber(tickets);
    QCOMPARE(labelText(&bar, "label_data"), count);
    // The text ends 28 pixels earlier for any first place, crowned or not.
    const int reserved
        = QFontMetrics(bar.findChild<QLabel*>("label_data")->font()).horizontalAdvance(count) + (rank == 1 ? 28 : 0);
    // The count's own width and the 28 pixels for first place are what the name has to leave free.
    QCOMPARE(bar.reservedWidth(), reserved);
    auto* name = child<QLabel>(&bar, "label_nickName");
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    // 281 less the fixed 65 leaves 216 pixels, and the reserved part comes off that. With a count
    // 20 pixels wide on first place the name may take 216 - 48 = 168.
    QVERIFY(QFontMetrics(name->font()).horizontalAdvance(name->text()) <= 281 - 65 - reserved);
    if (rank == 1 && crown)
        QVERIFY(saveShot(&bar, QStringLiteral("vVoteData")));
}

void TstVoteWidgets::resultRows_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("tickets");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<int>("rank");
    QTest::addColumn<qint64>("mine");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("medal");
    QTest::addColumn<QRect>("bar");
    // 2 of 6 is 33 percent. As in the vote panel, the row with an avatar begins 50 pixels further
    // in and both end at the same place: 11 + 291 = 61 + 241 = 302.
    QTest::newRow("subject, first") << 1 << qint64(2) << qint64(6) << 1 << qint64(0) << 33 << "icon_guanjun"
                                    << QRect(11, 9, 291, 40);
    QTest::newRow("anchor, second, mine")
        << 2 << qint64(6) << qint64(6) << 2 << qint64(12) << 100 << "icon_yajun" << QRect(61, 9, 241, 40);
    QTest::newRow("anchor, third, wide share")
        << 2 << qint64(1) << qint64(3) << 3 << qint64(123456789) << 33 << "icon_jijun" << QRect(61, 9, 241, 40);
    // First place without tickets gets no medal, and a total of 0 leaves the bar empty without a
    // division.
    QTest::newRow("first, no tickets") << 1 << qint64(0) << qint64(0) << 1 << qint64(0) << 0 << ""
                                       << QRect(11, 9, 291, 40);
    // Medals end with the third place, so the fourth has none although it has tickets.
    QTest::newRow("fourth") << 2 << qint64(1) << qint64(4) << 4 << qint64(0) << 25 << "" << QRect(61, 9, 241, 40);
}

void TstVoteWidgets::resultRows()
{
    QFETCH(int, kind);
    QFETCH(qint64, tickets);
    QFETCH(qint64, total);
    QFETCH(int, rank);
    QFETCH(qint64, mine);
    QFETCH(int, value);
    QFETCH(QString, medal);
    QFETCH(QRect, bar);
    vVoteResultItem row;
    VoteOptionData entry;
    entry.content = QStringLiteral("<i>主播乙</i>");
    entry.optionId = QStringLiteral("10006");
    entry.headUrl = QStringLiteral("/app/logo/user/randomFemale/F022");
    entry.optionTicket = tickets;
    entry.userJoinTicket = mine;
    entry.rank = rank;
    // The kind is set before the data, in the order the row needs to know its layout when it is
    // filled.
    row.setType(kind);
    row.setData(entry, total);
    QCOMPARE(child<QProgressBar>(&row, "progressBar")->value(), value);
    QCOMPARE(child<QProgressBar>(&row, "progressBar")->geometry(), bar);
    // The picture frame and the bar have the same rectangle, or the frame would no longer sit
    // around the bar when the avatar takes its space.
    QCOMPARE(child<QWidget>(&row, "widget_image")->geometry(), bar);
    QCOMPARE(!child<QLabel>(&row, "label_logo")->isHidden(), kind == 2);
    auto* place = child<QLabel>(&row, "label_rank");
    QCOMPARE(!place->isHidden(), !medal.isEmpty());
    if (!medal.isEmpty())
        QVERIFY(place->styleSheet().contains(medal));
    QCOMPARE(labelText(&row, "label_nickName"), entry.content);
    QCOMPARE(child<QLabel>(&row, "label_nickName")->textFormat(), Qt::PlainText);
    auto* share = child<QLabel>(&row, "label_myself");
    // The label for the viewer's share appears from the first ticket on; without one it is hidden
    // and its text does not matter.
    QCOMPARE(!share->isHidden(), mine > 0);
    if (mine > 0) {
        const QString count = kxUtility::createNumber(mine);
        QCOMPARE(share->text(), QStringLiteral("贡献") + count);
        const int width = QFontMetrics(share->font()).horizontalAdvance(count);
        // The width is that of the number alone. Up to 60 pixels the box is fixed, beyond that it
        // grows to the left: a number 80 wide gives x 215 and width 89.
        QCOMPARE(share->geometry(), width <= 60 ? QRect(235, 3, 69, 23) : QRect(295 - width, 3, width + 9, 23));
        // Both boxes end at 304. QRect::right() names the last pixel inside, hence 303.
        QCOMPARE(share->geometry().right(), 303);
    }
    // The avatar opens the anchor's card; a subject row has no anchor.
    QTest::mousePress(child<QLabel>(&row, "label_logo"), Qt::LeftButton);
    // The press is sent to the avatar for both kinds, also where it is hidden, so a subject row
    // must ignore it and not open a card under the option's id.
    QCOMPARE(m_live->callsOf(QStringLiteral("showUserInfoPanel")),
             kind == 2 ? QStringList { "showUserInfoPanel 10006, false" } : QStringList());
}

// The window as a vote end shows it: rows for every option, a medal for the first three.
void TstVoteWidgets::resultWindowShot()
{
    vVoteResult window;
    VoteRecordData record;
    record.voteId = QStringLiteral("V7");
    record.subjectType = 2;
    // The sum of the three counts below: 24900 + 12300 + 5200.
    record.totalTicket = 42400;
    const QStringList names { QStringLiteral("演示主播"), QStringLiteral("对战主播"), QStringLiteral("人气主播") };
    const QList<qint64> counts { 24900, 12300, 5200 };
    for (int i = 0; i < 3; ++i) {
        VoteOptionData entry;
        entry.content = names.at(i);
        // Gives the ids 10002, 10006 and 10009, the form an anchor option has, as its id is also
        // the user's id.
        entry.optionId = QStringLiteral("1000%1").arg(i == 0 ? 2 : i == 1 ? 6 : 9);
        entry.optionTicket = counts.at(i);
        entry.rank = i + 1;
        // Only the second row has a share of the viewer, so the picture shows rows with and
        // without that label.
        entry.userJoinTicket = i == 1 ? 30 : 0;
        record.options.append(entry);
    }
    window.showRecord(record);
    // The rows exist as soon as the record is handed over; the window need not be shown for that.
    QCOMPARE(window.rows().size(), 3);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(saveShot(&window, QStringLiteral("vVoteResult")));
    // A record without an id adds nothing.
    window.showRecord(VoteRecordData());
    // The window ignores a record without an id as a whole: the earlier rows are neither cleared
    // nor added to.
    QCOMPARE(window.rows().size(), 3);
}

// The include that follows belongs to the Q_OBJECT class defined in this .cpp file. Without it the
// class would have no meta-object, and Qt Test could not find the slots by name.
CV_TEST_MAIN(TstVoteWidgets)
#include "tst_votewidgets.moc"
