/*
 * Drives the PK part of a live room on a fake window and checks what its slots and push handlers
 * do to widgets, timers, the host and the live manager. A test builds a host, puts a VRoomPk on
 * it, calls a slot or emits a child's signal, then reads widget state or the counters of the host
 * and the live double. Configuration, session and user data sit in shared instances, so a test
 * writes the values it depends on before it acts. Time limits are checked with a settable clock,
 * while promise answers arrive through the event loop and have to be waited for. Qt Test calls
 * cleanup() after each test row, which removes leftover windows and the clock.
 */
#include "AnnualPkInfo.h"
#include "CvFakeRoomHost.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvSystemConfigRow.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "IniSettings.h"
#include "MyMessageBox.h"
#include "VFightInvite.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VNewPrankMenuWidget.h"
#include "vPeakPkTalentMenu.h"
#include "VPKActionBar.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"
#include "VPKKillRemind.h"
#include "VPKKillResult.h"
#include "VPkLevel.h"
#include "VPkLevelInfoWidget.h"
#include "VPkMoveItem.h"
#include "VPkRepeatWin.h"
#include "VpkResultIconWidget.h"
#include "VpkScheduleWidget.h"
#include "VpkTopThreeTyrant.h"
#include "VProtoBufMessage.h"
#include "VPublicConfigMgr.h"
#include "VRandomMatching.h"
#include "VRoomHost.h"
#include "VRoomPk.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "VWaitpkResponse.h"
#include "VWatchdogTime.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtPromise>

#include <memory>

namespace {

// A room window of plain widgets: a camera area and a middle column, and a
// header row with the PK level between two spacers, as the form has it.
class FakeRoomHost : public CvFakeRoomHost
{
public:
    // Builds the row as plain widget, spacer, level, spacer, plain widget. The layout and the
    // parent widgets own these objects, so the raw pointers kept here stay valid as long as the
    // window does.
    FakeRoomHost()
    {
        header = new QWidget(&window);
        auto* row = new QHBoxLayout(header);
        row->addWidget(new QWidget(header));
        spacer = new QSpacerItem(8, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        row->addItem(spacer);
        level = new VPkLevel(header);
        // The member that is not declared in this class gets the same widget, so code that reaches
        // the level through the base works on the object the tests read as level.
        pkLevel = level;
        row->addWidget(level);
        after = new QSpacerItem(8, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        row->addItem(after);
        row->addWidget(new QWidget(header));
    }

    QWidget* header = nullptr;
    VPkLevel* level = nullptr;
    // The spacer before the level, and the one after it.
    QSpacerItem* spacer = nullptr;
    // Starts out identical to the spacer before the level, so a test can tell that the part
    // changes the right one of the two.
    QSpacerItem* after = nullptr;
};

int lineCount(const CvLogCapture& log, const QString& line)
{
    int count = 0;
    for (const QString& text : log.joined().split(QLatin1Char('\n')))
        count += text.trimmed() == line ? 1 : 0;
    return count;
}

// Finds windows the part opens without handing out a pointer. Hidden windows are in the list too,
// and so is one that waits for its deferred deletion, which is why tests deliver those events
// before they count again. T needs Q_OBJECT for qobject_cast.
template <typename T> QList<T*> topLevels()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(w))
            found.append(typed);
    }
    return found;
}

// The system configuration with entry "62" (the PK level switch) only.
bool loadPkLevelSwitch(const QString& value)
{
    // The result says whether the row was loaded. Tests verify it, because a failed load would
    // look just like a level that is switched off.
    return cvLoadSystemConfigRow(QStringLiteral("62"), value);
}

// How the promise of getLiveRoomFightData() ends: resolved, rejected, or left pending. The data
// table carries it as an int and the test casts it back.
enum FightAnswer
{
    Answers,
    Refused,
    Never
};

// The live manager as the part sees it: the fight record's reads and the PK
// signals counted, fight data answered, refused or never answered as the test says.
class FakeLive : public CvLiveDouble
{
public:
    // The state is overwritten from fightState on each read, so a test sets fightState; a value
    // put straight into fight.state would be lost. The counter also serves as the signal that an
    // asynchronous answer has been handled.
    const stFightData& fightRecord() override
    {
        ++fightStateReads;
        fight.state = fightState;
        return fight;
    }
    QtPromise::QPromise<void> getLiveRoomFightData(const QString&, bool) override
    {
        // Counted before the answer is chosen, so refused and unanswered requests are included.
        ++fightDataRequests;
        if (fightAnswer == Refused)
            return QtPromise::QPromise<void>::reject(std::runtime_error("refused"));
        // The resolver is dropped without being called, which leaves the promise pending for good.
        // What happens next then depends on the time limit of the code that waits for it.
        if (fightAnswer == Never)
            return QtPromise::QPromise<void>([](const QtPromise::QPromiseResolve<void>&) {});
        return QtPromise::QPromise<void>::resolve();
    }
    // The three closing calls are counted and do nothing else, so a widget that changes in a test
    // was changed by the part itself and not by the live manager.
    void closePkAllWidget() override { ++closeAll; }
    void setPanelStatusInClosePk() override { ++closePanel; }
    void endPKVideo() override { ++endVideo; }
    // A fight between 10001 and 10006, as the server's record gives it.
    void setRunningFight()
    {
        // Fills in the type and the two anchors but leaves the state to fightState. The ids are
        // what a rebuilt view puts on the score bar.
        fight.type = 5;
        fight.inviterId = QStringLiteral("10001");
        fight.inviteeId = QStringLiteral("10006");
    }

    // In the tests below -1 stands for a state not known yet, 0 for no PK and 1 for a running one.
    int fightState = -1;
    FightAnswer fightAnswer = Answers;
    int fightStateReads = 0;
    int fightDataRequests = 0;
    int closeAll = 0;
    int closePanel = 0;
    int endVideo = 0;
};

// A part on a fake window, its PK widgets made, with the fake live manager.
struct PkRig
{
    PkRig()
    {
        // QWidget::isVisible() is true only if all ancestors are visible as well, so the window is
        // shown before a test asks about its children.
        host.window.show();
        pk.initPk();
        pk.initPkGuardTips();
    }
    // The order of these members matters. The part holds on to the host, so it is constructed
    // after the host and destroyed before it, and the live double outlives both.
    FakeLive live;
    FakeRoomHost host;
    VRoomPk pk { host };
};

// Reads the picture back from the style sheet, because the label shows it as a border image and
// has no pixmap to compare. The label must exist, since the pointer is used unchecked.
QString iconStyle(VpkResultIconWidget* icon)
{
    return icon->findChild<QLabel*>(QStringLiteral("label_icon"))->styleSheet();
}

// Collects the texts of the boxes on screen, so comparing the whole list checks the wording and
// the number of boxes in one step. A closed box that still exists is skipped.
QStringList visibleBoxTexts()
{
    QStringList texts;
    for (MyMessageBox* box : topLevels<MyMessageBox>()) {
        if (box->isVisible())
            texts << box->text();
    }
    return texts;
}

} // namespace

// Qt Test runs the private slots as tests in the order of their declaration. A slot with the
// suffix _data is not a test itself; it fills the rows for the slot of the same name, which then
// runs once per row.
class TstRoomPk : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void childrenWaitOnTheWindow();
    void constructionStepsPlaceTheChildren();
    void pkLevelTakesNoRoomUntilShown();
    void pushHandlersWriteNoLine();
    void childSignalsReachThePartWhileItLives();
    void pkVideoAndLeaveRelayoutTheHost();
    void warnFlashesCoverTheHalves_data();
    void warnFlashesCoverTheHalves();
    void prankListOfAnOlderRoomIsDropped();
    void levelInfoCentredOnTheWindow();
    void pkCheckKeepsOrClosesTheView_data();
    void pkCheckKeepsOrClosesTheView();
    void pkCheckOfAnOlderRoomDoesNothing();
    void subRenderCheckRestoresARunningPk();
    void closingThePkStopsItsClocks();
    void closeAllResetsEveryPkWidget();
    void pkVideoSwitchesOnceEachWay();
    void connectOtherRoomResult_data();
    void connectOtherRoomResult();
    void oneConnectResultPerAcceptedPk();
    void warnKeepsOneAnimation();
    void resultIconsForPunishment_data();
    void resultIconsForPunishment();
    void lastTenSecondsQueueTheCountdown();
    void killMomentResultLeadsIntoPunishment();
    void resultPanelLiesOverTheVideo_data();
    void resultPanelLiesOverTheVideo();
    void propMessagesReachTheTips();
    void acceptedInvitationStartsTheFight();
    void audienceInvitationViews();
    void annualPkStandingRead_data();
    void annualPkStandingRead();
    void prankMenuTargets_data();
    void prankMenuTargets();
    void peakPkMenuMadeOnce();
    void prankLinesOfThePublicPage_data();
    void prankLinesOfThePublicPage();

private:
    // The live manager's ports: the prank menu asks for its model, the level page for the statistics.
    CvLiveDouble m_live;
};

// Runs after each test row, a failed one included. The clock goes back to real time first, then
// boxes are closed and the remaining windows hidden, so topLevels() does not meet visible
// leftovers in the next test.
void TstRoomPk::cleanup()
{
    VWatchdogTime::setTestClock({});
    for (MyMessageBox* box : topLevels<MyMessageBox>())
        box->close();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    // deleteLater() merely posts an event, and no event loop is running at this point. Without
    // this call objects marked for deletion would still be listed among the top-level widgets of
    // the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

// Made with the window as parent and hidden, before any form exists.
void TstRoomPk::childrenWaitOnTheWindow()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    // The search is limited to direct children, so a widget already sitting in the camera area or
    // the middle column would not be found. The move item is looked up by type, as an empty name
    // matches any name.
    const QList<QWidget*> children {
        host.window.findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnLeft"), Qt::FindDirectChildrenOnly),
        host.window.findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnRight"), Qt::FindDirectChildrenOnly),
        pk.guardTips(), pk.pkBox(), host.window.findChild<VPkMoveItem*>(QString(), Qt::FindDirectChildrenOnly)
    };
    for (QWidget* child : children) {
        // Checked before the pointer is used, so a child that was not made fails the test instead
        // of crashing it.
        QVERIFY(child);
        QCOMPARE(child->parentWidget(), &host.window);
        QVERIFY(child->isHidden());
    }
    QVERIFY(!pk.pkVideoShown());
    // Constructing the part must not lay out the host, which has no form to arrange at that
    // moment.
    QCOMPARE(host.locates, 0);
}

// Each step moves its children into the host's form widgets, hidden.
void TstRoomPk::constructionStepsPlaceTheChildren()
{
    // The badge's hint was shown to this user already.
    const QString user = QStringLiteral("10001");
    // The hint is stored per user, under the user id in pk_hint, so the id has to be configured
    // before initPkMoveItem() looks for it.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), user);
    IniSettings hints(QStringLiteral("CvsettingTemp.ini"));
    hints.setValue(QStringLiteral("pk_hint"), user, QStringLiteral("true"));
    FakeRoomHost host;
    VRoomPk pk(host);
    // Fetched before the steps run and used after them. The later parent check on this same
    // pointer shows that the step moves the existing object to the camera area instead of making a
    // new one.
    auto* moveItem = host.window.findChild<VPkMoveItem*>();
    pk.initPkWarn(QSize(320, 360));
    pk.initPkGuardTips();
    pk.initPkBox();
    pk.initPkMoveItem();

    for (const char* name : { "widget_pkWarnLeft", "widget_pkWarnRight" }) {
        // A direct child of the camera area now, whereas before the step it was a direct child of
        // the window.
        auto* flash = host.cam->findChild<WidgetFlash*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        QVERIFY2(flash, name);
        QCOMPARE(flash->size(), QSize(320, 360));
        QVERIFY(flash->isHidden());
    }
    QCOMPARE(pk.guardTips()->parentWidget(), host.mid);
    QCOMPARE(pk.guardTips()->pos(), QPoint(9, 6));
    QVERIFY(pk.guardTips()->isHidden());
    QCOMPARE(pk.pkBox()->parentWidget(), host.mid);
    // The box keeps 6 pixels to the right edge of the column. A box 80 wide in a column 500 wide
    // would start at x = 500 - 80 - 6 = 414.
    QCOMPARE(pk.pkBox()->pos(), QPoint(host.mid->width() - pk.pkBox()->width() - 6, 71));
    QVERIFY(pk.pkBox()->isHidden());
    QCOMPARE(moveItem->parentWidget(), host.cam);
    QCOMPARE(moveItem->pos(), QPoint(10, 32));

    // The box follows the column's width; the move item goes back to its place.
    host.mid->resize(500, 600);
    // The position is worked out again from the new column width, while y stays at 71.
    pk.locatePkBox();
    QCOMPARE(pk.pkBox()->pos(), QPoint(500 - pk.pkBox()->width() - 6, 71));
    // The window has to be visible here, or the move item could not count as visible before the
    // reset and its hiding would prove nothing.
    host.window.show();
    moveItem->move(200, 100);
    moveItem->show();
    QVERIFY(moveItem->isVisible());
    pk.resetPkMoveItem();
    QCOMPARE(moveItem->pos(), QPoint(10, 32));
    QVERIFY(moveItem->isHidden());
    // With the hint still to come the badge starts at the top, room for the bubble.
    hints.setValue(QStringLiteral("pk_hint"), user, QStringLiteral("false"));
    // The step can run again on the same item. It reads the stored hint anew and picks y = 0 while
    // the hint is due and y = 32 once it has been shown.
    pk.initPkMoveItem();
    QCOMPARE(moveItem->pos(), QPoint(10, 0));
}

// The header's spacer before the level shrinks to nothing, the one after it
// stays; the level's own signal reaches the part's slot.
void TstRoomPk::pkLevelTakesNoRoomUntilShown()
{
    FakeRoomHost host;
    // Begins with a level of 4 on display, so that the 0 and the hidden state checked below must
    // come from initPkLevel().
    host.level->setPkLevel(4);
    host.level->show();
    VRoomPk pk(host);
    pk.initPkLevel();
    QCOMPARE(host.level->pkLevel(), 0);
    QVERIFY(host.level->isHidden());
    // The width drops to 0 and the height of 20 is kept. The policy has to become Fixed too,
    // because an Expanding spacer of width 0 would still be stretched by the layout.
    QCOMPARE(host.spacer->sizeHint(), QSize(0, 20));
    QCOMPARE(host.spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    // Shown only while the configuration switches the level on.
    host.window.show();
    // The request to show is refused, as the switch has not been loaded yet.
    emit host.level->sigAdjustPkLevel(true);
    QVERIFY(host.level->isHidden());
    QVERIFY(loadPkLevelSwitch(QStringLiteral("1")));
    // The same signal works now without another initPkLevel(), so the configuration is looked up
    // when the signal arrives and not remembered from the setup.
    emit host.level->sigAdjustPkLevel(true);
    QVERIFY(host.level->isVisible());
    QCOMPARE(host.spacer->sizeHint(), QSize(8, 20));
    emit host.level->sigAdjustPkLevel(false);
    QVERIFY(host.level->isHidden());
    QCOMPARE(host.spacer->sizeHint(), QSize(0, 20));
    // The spacer after the level must have kept its size and policy through showing and hiding;
    // changing it as well would shift the rest of the header.
    QCOMPARE(host.after->sizeHint(), QSize(8, 20));
    QCOMPARE(host.after->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QVERIFY(loadPkLevelSwitch(QStringLiteral("0")));
    emit host.level->sigAdjustPkLevel(true);
    QVERIFY(host.level->isHidden());
}

// The PK push handlers write no line of their own (an empty push does nothing).
void TstRoomPk::pushHandlersWriteNoLine()
{
    using Handler = void (VRoomPk::*)(VProtoMsgPtr);
    // Pointers to member functions let one loop call handlers that share a signature. The name
    // beside each pointer is there for the failure message.
    const struct
    {
        const char* name;
        Handler handler;
    } pushes[] = {
        { "onInviteActionBroadcast", &VRoomPk::onInviteActionBroadcast },
        { "onFightRandomFailBroadcast", &VRoomPk::onFightRandomFailBroadcast },
        { "onFightSpecialBroadcast", &VRoomPk::onFightSpecialBroadcast },
        { "onFightRankInfo", &VRoomPk::onFightRankInfo },
        { "onFightWinInfoBroadcast", &VRoomPk::onFightWinInfoBroadcast },
        { "onFleeFightBroadcast", &VRoomPk::onFleeFightBroadcast },
        { "onFightHeartBeatBroadcast", &VRoomPk::onFightHeartBeatBroadcast },
        { "onPkPropUseBroadcast", &VRoomPk::onPkPropUseBroadcast },
        { "onLivePkBoxInfo", &VRoomPk::onLivePkBoxInfo },
        { "onLiveOpenPkBoxResult", &VRoomPk::onLiveOpenPkBoxResult },
        { "onPkPropMessageBroadcast", &VRoomPk::onPkPropMessageBroadcast },
        { "onChoosePeakedPkPrankBroadcast", &VRoomPk::onChoosePeakedPkPrankBroadcast },
        { "onPrankCardBroadcast", &VRoomPk::onPrankCardBroadcast },
        { "onAnnualPKInfos", &VRoomPk::onAnnualPKInfos },
    };
    FakeRoomHost host;
    VRoomPk pk(host);
    for (const auto& push : pushes) {
        // A fresh capture per handler, so a line that does get written is blamed on the right one.
        // The message passed is null and no init step has run on this part, so the handlers have
        // to return before they need either.
        CvLogCapture log;
        (pk.*push.handler)(VProtoMsgPtr());
        QVERIFY2(log.count() == 0, push.name);
    }
}

// Connections to the part's own children end with the part.
void TstRoomPk::childSignalsReachThePartWhileItLives()
{
    FakeRoomHost host;
    // Held by a smart pointer so that the part can be destroyed in the middle of the test while
    // the host stays.
    auto pk = std::make_unique<VRoomPk>(host);
    pk->initPk();
    pk->initPkGuardTips();
    host.window.show();
    vPKGuardTips* tips = pk->guardTips();
    auto* remind = host.cam->findChild<VPKKillRemind*>();
    QVERIFY(remind);
    // The argument true makes the part show the kill reminder once the tips go away.
    emit tips->sigPkGuardTipsHide(true);
    QVERIFY(remind->isShowing());
    // A reminder already showing is left alone.
    emit tips->sigPkGuardTipsHide(false);
    QVERIFY(remind->isShowing());
    // Switches the reminder off again before the part is destroyed, so the deletion check starts
    // from an idle widget.
    remind->sltPkkillRemindShow(false);
    const QPointer<VPKKillRemind> guard(remind);
    // The reminder sits in the camera area, which is still alive, so its disappearance shows that
    // the part itself sees to the deletion. Delivering the deferred deletes covers the case where
    // it is merely scheduled.
    pk.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // The tips outlive the part here: their signal reaches nothing.
    emit tips->sigPkGuardTipsHide(true);
}

// Entering and leaving the PK layout and closing the room's PK lay the window out again.
void TstRoomPk::pkVideoAndLeaveRelayoutTheHost()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPkGuardTips();
    pk.setPkVideoShown(true);
    QVERIFY(pk.pkVideoShown());
    // Counts the layout passes as the test goes on: entering the PK layout makes 1, resuming the
    // room's PK 2, closing it 3 and leaving the layout 4. A step that laid out twice or not at all
    // would show up at once.
    QCOMPARE(host.locates, 1);
    // Without a repeat-win bar the configuration changes nothing.
    pk.setRepeatWinAllowed(false);
    QCOMPARE(host.locates, 1);
    // A room entered while its PK runs lays the host out again.
    pk.resumePkOfRoom();
    QCOMPARE(host.locates, 2);

    // Needed for the tips to be visible at all; otherwise their being hidden after closePkOfRoom()
    // would say nothing.
    host.window.show();
    pk.guardTips()->showGuardTips(true);
    QVERIFY(pk.guardTips()->isVisible());
    pk.closePkOfRoom();
    QVERIFY(pk.guardTips()->isHidden());
    QCOMPARE(host.locates, 3);
    pk.setPkVideoShown(false);
    QVERIFY(!pk.pkVideoShown());
    QCOMPARE(host.locates, 4);
}

void TstRoomPk::warnFlashesCoverTheHalves_data()
{
    // The size is that of one half of the video. The row with odd numbers guards against rounding:
    // the right flash has to start exactly at x = 301.
    QTest::addColumn<QSize>("half");
    QTest::newRow("video") << QSize(320, 360);
    QTest::newRow("wide") << QSize(480, 270);
    QTest::newRow("odd") << QSize(301, 199);
}

void TstRoomPk::warnFlashesCoverTheHalves()
{
    QFETCH(QSize, half);
    FakeRoomHost host;
    VRoomPk pk(host);
    // Starts with a size that no row uses, so the geometry checked below must come from
    // placeWarnFlashes().
    pk.initPkWarn(QSize(10, 10));
    pk.placeWarnFlashes(half);
    auto* left = host.cam->findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnLeft"));
    auto* right = host.cam->findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnRight"));
    QCOMPARE(left->geometry(), QRect(QPoint(0, 0), half));
    // The right flash begins where the left one ends. For a half of 320 by 360 it covers x from
    // 320 to 639.
    QCOMPARE(right->geometry(), QRect(QPoint(half.width(), 0), half));
    // No warn runs: a new width restarts nothing.
    CvLogCapture log;
    pk.refreshWarnFlashes();
    QCOMPARE(log.count(), 0);
}

// A prank list asked for in an earlier room opens no menu; one of the room shown does.
void TstRoomPk::prankListOfAnOlderRoomIsDropped()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    // The host's counter tells which room is on display. The first argument of showPrankMenu() is
    // the counter at the time the list was asked for, so 4 is out of date and 5 is current.
    host.generation = 5;
    pk.showPrankMenu(4, QStringLiteral("10002"), false);
    QVERIFY(topLevels<VNewPrankMenuWidget>().isEmpty());
    pk.showPrankMenu(5, QStringLiteral("10002"), false);
    const QList<VNewPrankMenuWidget*> menus = topLevels<VNewPrankMenuWidget>();
    QCOMPARE(menus.size(), 1);
    QVERIFY(menus.first()->isVisible());
    // Another arrival replaces the menu.
    const QPointer<VNewPrankMenuWidget> first = menus.first();
    pk.showPrankMenu(5, QStringLiteral("10005"), true);
    // The first menu is still alive right after it has been replaced. Its deferred deletion must
    // be delivered before the pointer can be null and the count can be 1.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    const QList<VNewPrankMenuWidget*> again = topLevels<VNewPrankMenuWidget>();
    QCOMPARE(again.size(), 1);
    QVERIFY(again.first()->isVisible());
    QCOMPARE(again.first()->targetId(), QStringLiteral("10005"));
    QVERIFY(again.first()->isPeer());
}

void TstRoomPk::levelInfoCentredOnTheWindow()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    // A reference into the configuration, so the assignments below change what the part reads. The
    // popup is centred on this rectangle and not on the fake window. A popup of 400 by 300 would
    // land at x = 120 + 600 / 2 = 420 and y = 80 + 400 / 2 = 280.
    PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    pc.x = 120;
    pc.y = 80;
    pc.width = 1000;
    pc.height = 700;
    pk.showPkLevelInfo();
    const QList<VPkLevelInfoWidget*> popups = topLevels<VPkLevelInfoWidget>();
    QCOMPARE(popups.size(), 1);
    VPkLevelInfoWidget* info = popups.first();
    QVERIFY(info->isVisible());
    QCOMPARE(info->pos(), QPoint(120 + (1000 - info->width()) / 2, 80 + (700 - info->height()) / 2));
}

namespace {

// The test clock of every watchdog mark, in milliseconds.
struct FakeClock
{
    // The installed function reads now through this object, so the object must stay where it is
    // and has to uninstall itself before it goes. Ordinary QTimers are not affected and keep
    // running in real time.
    FakeClock()
    {
        VWatchdogTime::setTestClock([this] { return now; });
    }
    ~FakeClock() { VWatchdogTime::setTestClock({}); }
    // Stands still until a test changes it, which makes elapsed times exact instead of
    // approximate.
    qint64 now = 1000000;
};

} // namespace

void TstRoomPk::pkCheckKeepsOrClosesTheView_data()
{
    // The two ages say how many milliseconds before the poll each mark was set. closes is the
    // expected number of closing calls, and recovers tells whether the view is rebuilt from the
    // fight record.
    QTest::addColumn<int>("refreshAge");
    QTest::addColumn<int>("heartbeatAge");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("punishmentOver");
    QTest::addColumn<int>("closes");
    QTest::addColumn<bool>("recovers");
    // Ages are -1 for a mark never set.
    QTest::newRow("refresh 120 s old: closed first") << 120000 << 1000 << int(Answers) << 1 << false << 1 << false;
    // Both limits are inclusive. One millisecond below them nothing happens, while 120000 closes
    // the view and 10000 without a push rebuilds it.
    QTest::newRow("refresh just under 120 s") << 119999 << 9999 << int(Answers) << 1 << false << 0 << false;
    QTest::newRow("push 10 s ago: rebuilt") << 5000 << 10000 << int(Answers) << 1 << false << 0 << true;
    QTest::newRow("push 5 s ago: kept") << 5000 << 5000 << int(Answers) << 1 << false << 0 << false;
    // A heartbeat that was never marked counts as overdue, the same as one that is too old.
    QTest::newRow("never a push: rebuilt") << 5000 << -1 << int(Answers) << 1 << false << 0 << true;
    // The two checks are independent. The old refresh closes the view first, and the answer that a
    // PK is running then rebuilds it because no push has come.
    QTest::newRow("stale without push: closed, rebuilt") << 120000 << -1 << int(Answers) << 1 << false << 1 << true;
    QTest::newRow("server says no PK") << 1000 << 1000 << int(Answers) << 0 << false << 1 << false;
    // An answer that leaves the state at -1 is no ground for closing or for rebuilding, although
    // the missing heartbeat alone would call for a rebuild.
    QTest::newRow("fight state unknown") << 1000 << -1 << int(Answers) << -1 << false << 0 << false;
    // After a failed request the decision rests on the record already held. A state of 1 keeps the
    // view, 0 closes it, and a punishment that is over closes it even with state 1.
    QTest::newRow("failed while fighting") << 1000 << 1000 << int(Refused) << 1 << false << 0 << false;
    QTest::newRow("failed, no PK") << 1000 << 1000 << int(Refused) << 0 << false << 1 << false;
    QTest::newRow("failed, punishment over") << 1000 << 1000 << int(Refused) << 1 << true << 1 << false;
    QTest::newRow("failed, state unknown") << 1000 << 1000 << int(Refused) << -1 << false << 0 << false;
    // An unanswered request is judged like a refused one, but only after the part's own time
    // limit. These rows therefore take real seconds, as the fake clock does not speed up that
    // wait.
    QTest::newRow("timed out, punishment over") << 1000 << 1000 << int(Never) << 1 << true << 1 << false;
    QTest::newRow("timed out while fighting") << 1000 << 1000 << int(Never) << 1 << false << 0 << false;
}

void TstRoomPk::pkCheckKeepsOrClosesTheView()
{
    QFETCH(int, refreshAge);
    QFETCH(int, heartbeatAge);
    QFETCH(int, answer);
    QFETCH(int, state);
    QFETCH(bool, punishmentOver);
    QFETCH(int, closes);
    QFETCH(bool, recovers);
    // Installed before the part exists, so all its marks are taken from the fake clock.
    FakeClock clock;
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPk();
    FakeLive live;
    live.fightState = state;
    live.fightAnswer = FightAnswer(answer);
    if (punishmentOver)
        pk.pkSchedule()->startPunishment(0, 1);

    // The older mark first: the clock never goes back.
    const qint64 start = clock.now;
    // The moment of the poll, placed so that both marks fall after start. For ages of 5000 and
    // 10000 the poll is at 1010001, the heartbeat at 1000001 and the refresh at 1005001.
    const qint64 end = start + qMax(refreshAge, heartbeatAge) + 1;
    const auto markAt = [&](int age, const std::function<void()>& mark) {
        // A negative age leaves the mark unset, which is not the same as a very old mark.
        if (age < 0)
            return;
        clock.now = end - age;
        mark();
    };
    // resumePkOfRoom() sets the refresh mark and markPkHeartbeat() the push mark. With equal ages
    // both are set at the same instant and the order makes no difference.
    if (refreshAge >= heartbeatAge) {
        markAt(refreshAge, [&] { pk.resumePkOfRoom(); });
        markAt(heartbeatAge, [&] { pk.markPkHeartbeat(); });
    } else {
        markAt(heartbeatAge, [&] { pk.markPkHeartbeat(); });
        markAt(refreshAge, [&] { pk.resumePkOfRoom(); });
    }
    clock.now = end;
    // The poll itself is what the test calls.
    pk.pkCheckTimer()->stop();
    // The room's resume read the fight record too; the poll's read is awaited.
    live.fightStateReads = 0;
    // Filled in after resumePkOfRoom() has read the record, so a peer id found on the score bar
    // later was put there by the rebuild of the poll.
    live.setRunningFight();

    CvLogCapture log;
    pk.sltPkCheck();
    QCOMPARE(live.fightDataRequests, 1);
    // The record is read after an answer, a refusal and a time-out alike, so this read marks the
    // end of the poll for all rows. The 15 seconds leave room for the rows that get no answer.
    QTRY_VERIFY_WITH_TIMEOUT(live.fightStateReads > 0, 15000);
    QCOMPARE(live.closeAll, closes);
    QCOMPARE(live.closePanel, closes);
    QCOMPARE(log.joined().contains(QStringLiteral("sltPkCheck recover")), recovers);
    // A rebuild puts the record's two anchors on the score bar.
    QCOMPARE(pk.pkSchedule()->peerId().isEmpty(), !recovers);
    // The rebuild sets the refresh mark anew, and as the clock stands still its age is exactly 0.
    // Otherwise the next poll would still judge the old mark.
    if (recovers)
        QCOMPARE(pk.pkRefreshTime().elapsed(), qint64(0));
    // This line is written for a request that was answered, and must be missing when it was
    // refused or timed out.
    QCOMPARE(log.joined().contains(QStringLiteral("sltPkCheck getLiveRoomFightData elapsed:")), answer == Answers);
}

// A reply asked for before the room changed belongs to no room shown.
void TstRoomPk::pkCheckOfAnOlderRoomDoesNothing()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPk();
    FakeLive live;
    // State 0 makes a handled answer close the view, so the number of closing calls equals the
    // number of answers that were accepted.
    live.fightState = 0;
    pk.sltPkCheck();
    // The room changes while the first request is under way, which makes its answer outdated. The
    // second request belongs to the new room.
    ++host.generation;
    // The second check's answer comes after the first one's.
    pk.sltPkCheck();
    // Had the outdated answer been handled too, both the reads and the closing calls would stand
    // at 2.
    QTRY_COMPARE(live.fightStateReads, 1);
    QCOMPARE(live.closeAll, 1);
}

void TstRoomPk::subRenderCheckRestoresARunningPk()
{
    // Declared ahead of the rig, so it is in place before the first mark is taken and is removed
    // after the part has been destroyed.
    FakeClock clock;
    PkRig rig;
    FakeRoomHost& host = rig.host;
    VRoomPk& pk = rig.pk;
    FakeLive& live = rig.live;
    VGlobalConfig* config = VGlobalConfig::getInstance();

    // Two conditions keep the check from asking the server: an empty room id, and a PK layout that
    // is already on. Both are tried before the request count is compared with 0.
    config->setConfig(QStringLiteral("roomId"), QString());
    pk.sltSubRenderCheckPK();
    pk.setPkVideoShown(true);
    config->setConfig(QStringLiteral("roomId"), QStringLiteral("10002"));
    pk.sltSubRenderCheckPK();
    QCOMPARE(live.fightDataRequests, 0);

    pk.setPkVideoShown(false);
    // Taken after leaving the PK layout, since that step lays out the host itself and would
    // otherwise be counted as part of the restore.
    const int locates = host.locates;
    const int reads = live.fightStateReads;
    pk.sltSubRenderCheckPK();
    QCOMPARE(live.fightDataRequests, 1);
    // The answer arrives through the event loop, so the restore is awaited. Restoring starts the
    // poll timer, which keeps checking at intervals of 3 seconds.
    QTRY_VERIFY(pk.pkCheckTimer()->isActive());
    QCOMPARE(pk.pkCheckTimer()->interval(), 3000);
    // The rebuild read the fight record once.
    QCOMPARE(live.fightStateReads, reads + 1);
    QCOMPARE(host.locates, locates + 1);
    QVERIFY(pk.pkRefreshTime().isValid());
}

void TstRoomPk::closingThePkStopsItsClocks()
{
    FakeClock clock;
    PkRig rig;
    FakeRoomHost& host = rig.host;
    VRoomPk& pk = rig.pk;
    FakeLive& live = rig.live;
    host.window.show();
    // Starts the poll timer and sets both marks, so that there is something for the closing to
    // undo.
    pk.resumePkOfRoom();
    pk.markPkHeartbeat();
    pk.guardTips()->showGuardTips(true);
    const int locates = host.locates;
    pk.sltSetPanelStatusInClosePk();
    QVERIFY(!pk.pkCheckTimer()->isActive());
    QVERIFY(!pk.pkRefreshTime().isValid());
    QVERIFY(!pk.pkHeartbeatTime().isValid());
    QCOMPARE(live.endVideo, 1);
    QVERIFY(pk.guardTips()->isHidden());
    QCOMPARE(host.locates, locates + 1);
    // Nothing expires afterwards.
    clock.now += 200000;
    pk.sltPkCheck();
    QCOMPARE(live.closeAll, 0);
}

void TstRoomPk::closeAllResetsEveryPkWidget()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPk();
    host.window.show();
    auto* repeatWin = host.cam->findChild<VPkRepeatWin*>();
    auto* remind = host.cam->findChild<VPKKillRemind*>();
    QVERIFY(repeatWin && remind);
    // Gives the bar a score to stand for, so that closing is tried on a bar in use.
    repeatWin->setScore(3, 1);
    QList<QWidget*> shown { pk.pkSchedule(), pk.pkActionBar(),      repeatWin,
                            remind,          pk.pkResultIcon(true), pk.pkResultIcon(false) };
    for (QWidget* w : shown)
        w->show();
    FlashEffectItem item;
    item.name = QStringLiteral("djsdjs1");
    item.version = QStringLiteral("0");
    // The flash players are numbered from 1. Each of the four gets an entry, as hiding the widgets
    // alone would leave animations waiting in the queues.
    for (int i = 1; i <= 4; ++i)
        pk.pkFlash(i)->addFlash(item);
    pk.closeAllPkWidgets();
    for (QWidget* w : shown)
        QVERIFY2(w->isHidden(), w->metaObject()->className());
    // The bar keeps a showing state of its own besides the visibility of the widget, and both have
    // to be off.
    QVERIFY(!repeatWin->isShowing());
    for (int i = 1; i <= 4; ++i)
        QVERIFY(pk.pkFlash(i)->queuedItems().isEmpty());
}

void TstRoomPk::pkVideoSwitchesOnceEachWay()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    VLiveSession* session = VLiveSession::getInstance();
    // The return value tells whether the call changed anything. A second start or end gives false
    // and leaves the session flag and the layout as they are, so a repeated signal does no harm to
    // the state.
    QVERIFY(pk.startPkVideo());
    QVERIFY(session->isInPkVideo);
    QVERIFY(pk.pkVideoShown());
    QVERIFY(!pk.startPkVideo());
    QVERIFY(session->isInPkVideo);
    QVERIFY(pk.endPkVideo());
    QVERIFY(!session->isInPkVideo);
    QVERIFY(!pk.pkVideoShown());
    QVERIFY(!pk.endPkVideo());
    // Accepting stores the peer's room and user. leaveOtherRoom() has to clear both, or a later
    // connection result could be matched with a peer that is gone.
    pk.acceptPkInvite(QStringLiteral("880009"), QStringLiteral("10009"));
    pk.leaveOtherRoom();
    QVERIFY(pk.pkPeerRoomId().isEmpty());
    QVERIFY(pk.pkPeerUserId().isEmpty());
}

void TstRoomPk::connectOtherRoomResult_data()
{
    // The outcome depends on the error code and on who the peer is. stillPending tells whether the
    // result was taken as the answer to the accepted PK or passed over.
    QTest::addColumn<QString>("peerRoomId");
    QTest::addColumn<QString>("peerUserId");
    QTest::addColumn<int>("errCode");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("stillPending");
    QTest::newRow("failed") << "880009"
                            << "10009" << -3301 << true << false;
    QTest::newRow("connected") << "880009"
                               << "10009" << 0 << false << false;
    // The result uses up the pending state but closes nothing despite the error, because the peer
    // named is the local user.
    QTest::newRow("own user is the peer") << "880009"
                                          << "10002" << -3301 << false << false;
    // With the peer's room or user missing there is nothing to match the result with, so it is
    // ignored and the connection stays pending.
    QTest::newRow("no peer room") << ""
                                  << "10009" << -3301 << false << true;
    QTest::newRow("no peer user") << "880009"
                                  << "" << -3301 << false << true;
}

void TstRoomPk::connectOtherRoomResult()
{
    QFETCH(QString, peerRoomId);
    QFETCH(QString, peerUserId);
    QFETCH(int, errCode);
    QFETCH(bool, closes);
    QFETCH(bool, stillPending);
    // Has to differ from the peer in the failing row and be equal to it in the row where the own
    // user is the peer.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
    PkRig rig;
    VRoomPk& pk = rig.pk;
    FakeLive& live = rig.live;
    pk.acceptPkInvite(peerRoomId, peerUserId);
    // Starts the poll timer. Without it the timer would be inactive in all rows and the check that
    // a failure stops it would prove nothing.
    pk.resumePkOfRoom();
    pk.sltConnectOtherRoom(peerUserId, errCode, QStringLiteral("error"));
    QCOMPARE(pk.pkConnectPending(), stillPending);
    QCOMPARE(live.closeAll, closes ? 1 : 0);
    QCOMPARE(live.endVideo, closes ? 1 : 0);
    QCOMPARE(pk.pkCheckTimer()->isActive(), !closes);
    // Exactly one box with this text after a failure and none otherwise.
    QCOMPARE(visibleBoxTexts(), closes ? QStringList { QStringLiteral("网络异常，请稍后重试") } : QStringList());
}

// Only the first result after each accepted PK counts.
void TstRoomPk::oneConnectResultPerAcceptedPk()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
    PkRig rig;
    VRoomPk& pk = rig.pk;
    FakeLive& live = rig.live;
    pk.acceptPkInvite(QStringLiteral("880009"), QStringLiteral("10009"));
    CvLogCapture log;
    pk.sltConnectOtherRoom(QStringLiteral("10009"), -3301, QStringLiteral("error"));
    // The first result has used up the pending state, so this one closes nothing and opens no
    // second box. The log count below shows that it did reach the slot.
    pk.sltConnectOtherRoom(QStringLiteral("10009"), -3301, QStringLiteral("error"));
    QCOMPARE(live.closeAll, 1);
    QCOMPARE(visibleBoxTexts().size(), 1);
    QVERIFY(log.joined().count(QStringLiteral("sltConnectOtherRoom")) >= 2);
    // Accepting again makes the part wait for a result once more, and the next failure counts as a
    // new one.
    pk.acceptPkInvite(QStringLiteral("880009"), QStringLiteral("10009"));
    pk.sltConnectOtherRoom(QStringLiteral("10009"), -3301, QStringLiteral("error"));
    QCOMPARE(live.closeAll, 2);
}

void TstRoomPk::warnKeepsOneAnimation()
{
    FakeRoomHost host;
    host.window.show();
    VRoomPk pk(host);
    pk.initPkWarn(QSize(350, 360));
    auto* left = host.cam->findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnLeft"));
    auto* right = host.cam->findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnRight"));
    // Counted after the setup. A repeated warning must reuse the two flashes, and a growing number
    // would mean that animations pile up.
    const int flashes = host.window.findChildren<WidgetFlash*>().size();
    pk.sltSetPkWarn(false, true);
    // The repeated call changes nothing: the state stays 1 with the left side on. The call (false,
    // false) then moves the warning to the right side with state -1, and (true, false) ends it
    // with state 0.
    pk.sltSetPkWarn(false, true);
    QCOMPARE(pk.pkWarnState(), 1);
    QVERIFY(left->isVisible());
    QVERIFY(right->isHidden());
    QCOMPARE(host.window.findChildren<WidgetFlash*>().size(), flashes);
    pk.sltSetPkWarn(false, false);
    QCOMPARE(pk.pkWarnState(), -1);
    QVERIFY(left->isHidden());
    QVERIFY(right->isVisible());
    pk.sltSetPkWarn(true, false);
    QCOMPARE(pk.pkWarnState(), 0);
    QVERIFY(left->isHidden());
    QVERIFY(right->isHidden());
    // Being hidden is not enough, since a flash could go on playing out of sight.
    QVERIFY(!left->isPlaying());
    QVERIFY(!right->isPlaying());
}

void TstRoomPk::resultIconsForPunishment_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("videoShown");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("peer");
    // The pictures for a plain result and for a kill result differ. The peer's side shows the
    // opposite of the own side, and a draw shows the same picture on both.
    const QString win = QStringLiteral(":/shengli_xiaotu_80px.png");
    const QString draw = QStringLiteral(":/pinju_xiaotu_80px.png");
    const QString loss = QStringLiteral(":/shibai_xiaotu_80px.png");
    const QString killWin = QStringLiteral(":/live_pk_zssl_icon.png");
    const QString killLoss = QStringLiteral(":/live_pk_zssb_icon.png");
    QTest::newRow("draw") << 0 << true << draw << draw;
    QTest::newRow("own win") << 1 << true << win << loss;
    QTest::newRow("own loss") << 2 << true << loss << win;
    QTest::newRow("own kill win") << 3 << true << killWin << killLoss;
    QTest::newRow("own kill loss") << 4 << true << killLoss << killWin;
    // Results outside 0 to 4 show no icon on either side. The empty path in the row stands for an
    // icon that must be hidden.
    QTest::newRow("unknown result") << 5 << true << QString() << QString();
    QTest::newRow("negative result") << -1 << true << QString() << QString();
    QTest::newRow("no PK video") << 1 << false << QString() << QString();
}

void TstRoomPk::resultIconsForPunishment()
{
    QFETCH(int, result);
    QFETCH(bool, videoShown);
    QFETCH(QString, own);
    QFETCH(QString, peer);
    FakeRoomHost host;
    host.window.show();
    VRoomPk pk(host);
    pk.initPk();
    // The icons depend on the PK layout as well as on the result: with the layout off even a win
    // shows none.
    pk.setPkVideoShown(videoShown);
    pk.setPkResult(result);
    pk.sltPKResultStopForPunishment();
    const struct
    {
        VpkResultIconWidget* icon;
        QString picture;
    } sides[] = { { pk.pkResultIcon(true), own }, { pk.pkResultIcon(false), peer } };
    for (const auto& side : sides) {
        // An icon without an expected picture must be hidden, and its style sheet is not read
        // then.
        QCOMPARE(side.icon->isVisible(), !side.picture.isEmpty());
        if (!side.picture.isEmpty())
            QCOMPARE(iconStyle(side.icon), QStringLiteral("border-image: url(%1);").arg(side.picture));
    }
}

void TstRoomPk::lastTenSecondsQueueTheCountdown()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), QStringLiteral("http://127.0.0.1:1/"));
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPk();
    // A result other than 0, so that the reset done by sltFinallyTenS() can be seen.
    pk.setPkResult(3);
    pk.sltFinallyTenS();
    QCOMPARE(pk.pkResult(), 0);
    // The countdown goes to player 4. The entry's address is the configured server followed by the
    // flash folder, the name, a question mark and the version, which makes it end in djsdjs1?0.
    const QVector<FlashEffectItem>& queued = pk.pkFlash(4)->queuedItems();
    QCOMPARE(queued.size(), 1);
    QCOMPARE(queued.first().url, QStringLiteral("http://127.0.0.1:1/app/logo/flash/djsdjs1?0"));
    QCOMPARE(queued.first().name, QStringLiteral("djsdjs1"));
    QCOMPARE(queued.first().version, QStringLiteral("0"));
    QCOMPARE(queued.first().playCount, 1);
    QCOMPARE(queued.first().scale, 1.0f);
}

void TstRoomPk::killMomentResultLeadsIntoPunishment()
{
    // The punishment follows when three things come together: the PK layout is on, the result is 3
    // or 4, and a result panel exists. The last three cases leave out one of them at a time.
    const struct
    {
        const char* name;
        bool videoShown;
        int result;
        bool withPanel;
        bool punishes;
    } cases[] = {
        { "kill win", true, 3, true, true },   { "kill loss", true, 4, true, true },
        { "plain win", true, 1, true, false }, { "no PK video", false, 3, true, false },
        { "no panel", true, 3, false, false },
    };
    for (const auto& c : cases) {
        // A new host and part for each case, so no result or panel carries over.
        FakeRoomHost host;
        VRoomPk pk(host);
        pk.initPk();
        pk.setPkVideoShown(c.videoShown);
        pk.setPkResult(c.result);
        VPKKillResult* panel = c.withPanel ? pk.newKillResult() : nullptr;
        // The end of the animation on player 4 is the moment at which the result is applied.
        emit pk.pkFlash(4)->sigFinished();
        // Without a panel the case is passed once the signal has been handled without a crash;
        // there is nothing to read afterwards.
        if (!panel)
            continue;
        // Applied: filled (its texts wait for the info timer) and counting down.
        QVERIFY2(panel->infoTimer().isActive() == c.punishes, c.name);
        QVERIFY2(panel->countdownTimer().isActive() == c.punishes, c.name);
        // An untouched panel reads 6 seconds, one whose countdown has started reads 5.
        QVERIFY2(panel->closeSeconds() == (c.punishes ? 5 : 6), c.name);
    }
}

void TstRoomPk::resultPanelLiesOverTheVideo_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("video");
    // Both videos lie inside the window with space below them: the first ends at y = 66 + 463 =
    // 529 of 940, the second at 66 + 720 = 786 of 1000.
    QTest::newRow("the room's PK video") << QSize(1376, 940) << QRect(344, 66, 702, 463);
    QTest::newRow("a tall video") << QSize(1376, 1000) << QRect(344, 66, 702, 720);
}

// The result panel of a PK that goes into the punishment lies over the video:
// none of its texts on the score bar, nothing of it below the video.
void TstRoomPk::resultPanelLiesOverTheVideo()
{
    QFETCH(QSize, window);
    QFETCH(QRect, video);
    FakeRoomHost host;
    host.window.resize(window);
    host.cam->setGeometry(video);
    host.window.show();
    // Global positions are compared below, and they settle once the window system has put the
    // window on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&host.window));
    VRoomPk pk(host);
    pk.initPk();
    pk.setPkVideoShown(true);
    // Places the PK widgets by the video's geometry, so it has to follow setGeometry() on the
    // camera area.
    pk.locatePkWidgets(host.cam);
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("LiveResult.FightWinInfoBroadcast"));
    QVERIFY(push);
    push->setInt32(QStringLiteral("type"), 6);
    push->setInt32(QStringLiteral("total"), 20);
    push->setInt32(QStringLiteral("countDown"), 5);
    pk.handleFightWinInfoBroadcast(push);
    VPKKillResult* panel = pk.pkKillResult();
    QVERIFY(panel && panel->isVisible());
    QVERIFY(pk.pkSchedule()->isVisible());
    // The camera area, the score bar and the labels have different parents, so their rectangles
    // are brought to screen coordinates first. The panel's own geometry() is compared directly, as
    // that of a window is in screen coordinates already.
    const auto global = [](const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint()), widget->size()); };
    const QRect cam = global(host.cam);
    QCOMPARE(panel->geometry().center().x(), cam.center().x());
    QVERIFY2(panel->geometry().bottom() <= cam.bottom(),
             qPrintable(QStringLiteral("%1 below %2").arg(panel->geometry().bottom()).arg(cam.bottom())));
    const QRect bar = global(pk.pkSchedule());
    // Goes through all labels of the info area, hidden ones included, so a text that appears later
    // cannot cover the score bar either. The label's name in the message tells which one does.
    for (const QLabel* label : panel->findChild<QWidget*>(QStringLiteral("widget_info"))->findChildren<QLabel*>())
        QVERIFY2(!global(label).intersects(bar), qPrintable(label->objectName()));
}

// An accepted invitation shows the score bar and both action bars, not the
// contributors, and writes the notice of define 413 into the chat as it is.
void TstRoomPk::acceptedInvitationStartsTheFight()
{
    // Removes the folder and the table in it when the test ends.
    QTemporaryDir folder;
    const QJsonArray rows { QJsonObject { { "id", "413" }, { "value", "PK开始 <b>加油</b>" }, { "desc", "" } } };
    QFile table(folder.filePath(QStringLiteral("PublicConfig.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(
        QJsonDocument(QJsonObject { { "type", 0 }, { "name", "PublicConfig" }, { "version", 1 }, { "rows", rows } })
            .toJson());
    // Closing flushes the data to disk, so the loader finds a complete file.
    table.close();
    QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(table.fileName()));
    VLiveSession* session = VLiveSession::getInstance();
    // The invitation is sent for the room shown: the room id set here is also the inviter's id in
    // the push.
    session->inRoom = true;
    session->liveRoomId = QStringLiteral("10002");
    FakeRoomHost host;
    host.window.show();
    VRoomPk pk(host);
    pk.initPk();
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("LiveResult.InviteActionBroadcast"));
    QVERIFY(push);
    push->setString(QStringLiteral("inviterId"), QStringLiteral("10002"));
    push->setString(QStringLiteral("inviterName"), QStringLiteral("演示主播"));
    push->setString(QStringLiteral("inviteeId"), QStringLiteral("10006"));
    push->setString(QStringLiteral("inviteeName"), QStringLiteral("对战主播"));
    push->setInt32(QStringLiteral("type"), 2);
    push->setInt32(QStringLiteral("duration"), 90);
    pk.handleInviteActionBroadcast(push);
    QVERIFY(pk.pkSchedule()->isVisible());
    QVERIFY(pk.pkActionBar()->isVisible());
    QVERIFY(!pk.pkTopThree()->isVisible());
    // The bold markup of the define arrives unescaped inside the coloured text. Escaping it would
    // put the tags themselves into the chat.
    QVERIFY(host.calls.contains(QStringLiteral("insertWebPublicText <font color=#FF9C00>PK开始 <b>加油</b></font>, ")));
    // The session object is shared with the other tests, so the fields changed here are put back.
    session->inRoom = false;
    session->liveRoomId.clear();
}

void TstRoomPk::propMessagesReachTheTips()
{
    FakeRoomHost host;
    host.window.show();
    VRoomPk pk(host);
    pk.initPk();
    pk.initPkGuardTips();
    auto* remind = host.cam->findChild<VPKKillRemind*>();
    // The reminder is on beforehand, so the test can see that arriving messages switch it off.
    remind->sltPkkillRemindShow(true);
    const VProtoMsgPtr push = VProtoBufMessage::createByTypeName(QStringLiteral("LiveResult.PkPropMessageBroadcast"));
    QVERIFY(push);
    for (const char* giftId : { "9001", "9002" }) {
        // Appends an entry to the repeated field and returns it for filling. The gift ids must
        // reach the queue of the tips in this same order.
        const VProtoMsgPtr entry = push->addRepeatedMessage(QStringLiteral("message"));
        entry->setString(QStringLiteral("giftId"), QLatin1String(giftId));
        entry->setString(QStringLiteral("message"), QStringLiteral("护盾生效"));
    }
    pk.handlePkPropMessageBroadcast(push);
    vPKGuardTips* tips = pk.guardTips();
    QVERIFY(tips);
    QCOMPARE(tips->queuedGiftIds(), (QStringList { "9001", "9002" }));
    QVERIFY(remind->isHidden());
    // No message: nothing.
    remind->sltPkkillRemindShow(true);
    // A null push must leave the reminder visible, which shows that nothing is hidden before the
    // message has been looked at.
    pk.handlePkPropMessageBroadcast(VProtoMsgPtr());
    QVERIFY(remind->isVisible());
}

void TstRoomPk::audienceInvitationViews()
{
    FakeRoomHost host;
    host.window.show();
    VRoomPk pk(host);
    pk.initPk();
    VRandomMatching* matching = pk.pkRandomMatching();
    // The arguments are the seconds, the fail-wait flag and the flag for the other side, as the
    // three checks below read them back.
    pk.showRandomMatching(12, true, false);
    QVERIFY(matching->isVisible());
    QVERIFY(matching->isFailWait());
    QVERIFY(!matching->isOther());
    // The first step ran at once.
    QCOMPARE(matching->secondsLeft(), 11);
    pk.showRandomMatchingResponse(true, true);
    QVERIFY(!matching->isOther());
    // The name of the refusing side's opponent is given as an anonymous one, since the call passes
    // no name to show.
    QCOMPARE(matching->text(), QStringLiteral("我方主播认怂，拒绝了 <font color=#ffff00>神秘人</font> 的PK约战"));

    // The banner's own time-out reaches the live manager's signals through the room port.
    CvLiveDouble live;
    VWaitpkResponse* wait = pk.pkWaitResponse();
    VFightInvite invite;
    invite.inviterName = QStringLiteral("演示主播");
    invite.inviteeName = QStringLiteral("对战主播");
    invite.title = QStringLiteral("pk-1");
    // Flag 1 starts waiting, and the first second is counted at once: 15 becomes 14.
    pk.showWaitResponse(15, 1, invite, true);
    QVERIFY(wait->isVisible());
    QVERIFY(wait->isWaiting());
    QCOMPARE(wait->invite().inviteeName, QStringLiteral("对战主播"));
    QVERIFY(wait->isOther());
    QCOMPARE(wait->secondsLeft(), 14);
    // With no seconds left the time-out is reached inside the call. It shows as two calls on the
    // live double, first the change of the banner and then its display with 0 seconds and flag 2.
    pk.showWaitResponse(0, 1, invite, true);
    QCOMPARE(live.calls,
             QStringList({ QStringLiteral("changeWaitResponseWidgetForAudience 1, , , true"),
                           QStringLiteral("showWaitResponseWidgetForAudience 0, 2, , , true") }));
    QVERIFY(!wait->isWaiting());
    // Flag 2 runs the closing countdown the outcome prepared.
    wait->changeWaitResponse(2, invite, true);
    // The 3 seconds and the empty invitation given here are not taken over. The title is still
    // pk-1 and the closing count reads 0, both from what was there before.
    pk.showWaitResponse(3, 2, VFightInvite(), false);
    QVERIFY(!wait->isWaiting());
    QVERIFY(wait->isHiding());
    QCOMPARE(wait->hideSecondsLeft(), 0);
    QCOMPARE(wait->invite().title, QStringLiteral("pk-1"));

    // Leaving the room stops and closes both banners.
    pk.showRandomMatching(10, false, true);
    pk.showWaitResponse(15, 1, invite, true);
    pk.closePkOfRoom();
    // Hidden and stopped are checked separately, because a banner that still counts could act
    // after the room has been left.
    QVERIFY(matching->isHidden() && !matching->isCounting());
    QVERIFY(wait->isHidden() && !wait->isWaiting());
}

void TstRoomPk::annualPkStandingRead_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<bool>("inPk");
    QTest::addColumn<bool>("unionPk");
    QTest::addColumn<qint64>("memberScore");
    QTest::addColumn<QString>("memberIcon");
    QTest::addColumn<int>("interval");
    // The other rows are copies of this map with one field changed or removed, so a different
    // result can be traced to that field.
    const QVariantMap full { { "isInPK", true },
                             { "isUnionPK", false },
                             { "memberIcon", "m.png" },
                             { "memberScore", qint64(152000) },
                             { "targetScore", qint64(140000) } };
    QVariantMap unionPk = full;
    unionPk.insert("isUnionPK", true);
    QVariantMap noUnionFlag = full;
    noUnionFlag.remove("isUnionPK");
    QVariantMap notInPk = full;
    notInPk.insert("isInPK", false);
    QTest::newRow("annual PK") << full << true << false << qint64(152000) << "m.png" << 60000;
    QTest::newRow("union PK") << unionPk << true << true << qint64(152000) << "m.png" << 5000;
    // A flag missing from the reply counts as true. That is why the empty reply below is read as a
    // union PK with an interval of 5000.
    QTest::newRow("union flag absent") << noUnionFlag << true << true << qint64(152000) << "m.png" << 5000;
    // The reply carries score and icon here as well, yet they stay at 0 and empty, and the
    // interval of 0 asks for no refresh.
    QTest::newRow("not in a PK: the rest unread") << notInPk << false << false << qint64(0) << "" << 0;
    QTest::newRow("empty reply") << QVariantMap() << true << true << qint64(0) << "" << 5000;
}

void TstRoomPk::annualPkStandingRead()
{
    QFETCH(QVariantMap, fields);
    QFETCH(bool, inPk);
    QFETCH(bool, unionPk);
    QFETCH(qint64, memberScore);
    QFETCH(QString, memberIcon);
    QFETCH(int, interval);
    const VProtoMsgPtr reply = VProtoBufMessage::createByTypeName(QStringLiteral("ActivityCmd.getAnnualPKInfosReply"));
    QVERIFY(reply);
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        // The setter is picked by the type of the value in the map. The scores in the table are
        // written as qint64 for this reason, since a plain int would end up in the branch for
        // text.
        if (it.value().type() == QVariant::Bool)
            reply->setBool(it.key(), it.value().toBool());
        else if (it.value().type() == QVariant::LongLong)
            reply->setInt64(it.key(), it.value().toLongLong());
        else
            reply->setString(it.key(), it.value().toString());
    }
    const AnnualPkInfo info = AnnualPkInfo::fromMessage(*reply);
    QCOMPARE(info.isInPK, inPk);
    QCOMPARE(info.isUnionPK, unionPk);
    QCOMPARE(info.memberScore, memberScore);
    QCOMPARE(info.memberIcon, memberIcon);
    QCOMPARE(info.refreshIntervalMs(), interval);
}

void TstRoomPk::prankMenuTargets_data()
{
    // slot picks the entry point that is called, and argument is the user id handed to it. An
    // empty target means that no prank list may be asked for.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("roomType");
    QTest::addColumn<bool>("inRoom");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("micAdmin");
    QTest::addColumn<QStringList>("liveList");
    QTest::addColumn<QString>("liveUser");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("peer");
    const QStringList none;
    const QStringList queue { QStringLiteral("10006"), QStringLiteral("10005") };
    QTest::newRow("button outside a room") << "button" << 0 << true << "10001"
                                           << "" << none << ""
                                           << ""
                                           << "" << false;
    QTest::newRow("button, own live room") << "button" << 1 << false << "10002"
                                           << "" << none << ""
                                           << ""
                                           << "" << false;
    // A viewer in a live room aims at its anchor, whose id is the room id 10002 set by the test.
    QTest::newRow("button, viewer of a live room") << "button" << 1 << true << "10001"
                                                   << "" << none << ""
                                                   << ""
                                                   << "10002" << false;
    // In a channel the own id decides. On air, queued or as host there is no target, while someone
    // who is none of these aims at the user on air, 10010.
    QTest::newRow("button, anchor on air") << "button" << 2 << false << "10010"
                                           << "10003" << queue << "10010"
                                           << ""
                                           << "" << false;
    QTest::newRow("button, anchor queued") << "button" << 2 << false << "10005"
                                           << "10003" << queue << "10010"
                                           << ""
                                           << "" << false;
    QTest::newRow("button, host") << "button" << 2 << false << "10003"
                                  << "10003" << queue << "10010"
                                  << ""
                                  << "" << false;
    QTest::newRow("button, channel member off stage") << "button" << 2 << false << "10007"
                                                      << "10003" << queue << "10010"
                                                      << ""
                                                      << "10010" << false;
    QTest::newRow("button, channel viewer") << "button" << 2 << true << "10007"
                                            << "10003" << queue << "10010"
                                            << ""
                                            << "10010" << false;
    // The card's own user 10008 is passed over in a channel in favour of the one on air. In a live
    // room the card's user is the target.
    QTest::newRow("card in a channel") << "card" << 2 << true << "10001"
                                       << "10003" << queue << "10010"
                                       << "10008"
                                       << "10010" << false;
    QTest::newRow("card in a live room") << "card" << 1 << true << "10001"
                                         << "" << none << ""
                                         << "10008"
                                         << "10008" << false;
    QTest::newRow("peer outside a room") << "peer" << 0 << true << "10001"
                                         << "" << none << ""
                                         << "10009"
                                         << "" << false;
    QTest::newRow("peer") << "peer" << 1 << true << "10001"
                          << "" << none << ""
                          << "10009"
                          << "10009" << true;
    // A peak PK has a menu of its own, so the host gets no request.
    QTest::newRow("peak peer") << "peak" << 1 << true << "10001"
                               << "" << none << ""
                               << "10009"
                               << "" << false;
}

void TstRoomPk::prankMenuTargets()
{
    QFETCH(QString, slot);
    QFETCH(int, roomType);
    QFETCH(bool, inRoom);
    QFETCH(QString, own);
    QFETCH(QString, micAdmin);
    QFETCH(QStringList, liveList);
    QFETCH(QString, liveUser);
    QFETCH(QString, argument);
    QFETCH(QString, target);
    QFETCH(bool, peer);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), own);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = roomType;
    session->inRoom = inRoom;
    session->liveRoomId = QStringLiteral("10002");
    session->micAdminId = micAdmin;
    session->liveList = liveList;
    session->liveUserId = liveUser;
    FakeRoomHost host;
    VRoomPk pk(host);
    if (slot == QLatin1String("button"))
        pk.sltPrankPanelPushButton();
    else if (slot == QLatin1String("card"))
        pk.sltPrankMenuOpen(argument);
    else
        pk.sltPrankPeer(argument, slot == QLatin1String("peak"));
    // Holds one pair or none. Comparing the whole list therefore also catches a second request or
    // one with the wrong peer flag.
    const QList<QPair<QString, bool>> expected
        = target.isEmpty() ? QList<QPair<QString, bool>>() : QList<QPair<QString, bool>> { { target, peer } };
    QCOMPARE(host.prankRequests, expected);
    // The menu does not exist until a peak PK asks for it, so a null pointer shows that the other
    // entry points left it alone.
    QCOMPARE(pk.peakPkTalentMenu() != nullptr, slot == QLatin1String("peak"));
    if (pk.peakPkTalentMenu())
        QCOMPARE(pk.peakPkTalentMenu()->requests(), 1);
    // The session is shared between rows and tests, so the role and queue set above are cleared
    // again.
    session->roomType = 0;
    session->inRoom = false;
    session->liveList.clear();
    session->liveUserId.clear();
    session->micAdminId.clear();
}

void TstRoomPk::peakPkMenuMadeOnce()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.sltOpenPeakPkMenu(QStringLiteral("10009"));
    vPeakPkTalentMenu* first = pk.peakPkTalentMenu();
    QVERIFY(first);
    QVERIFY(!first->parentWidget());
    // An empty id still counts as a request, and the menu made by the first call is used again.
    pk.sltOpenPeakPkMenu(QString());
    QCOMPARE(pk.peakPkTalentMenu(), first);
    QCOMPARE(first->requests(), 2);
}

void TstRoomPk::prankLinesOfThePublicPage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("notice");
    QTest::addColumn<bool>("cloaked");
    QTest::addColumn<QJsonObject>("line");
    // The same text is passed to sltSelectedPrankItem() in the test and has to come back as the
    // line's content.
    const QString content = QStringLiteral("学猫叫");
    const QString cloak = QStringLiteral("身披勇士斗篷的用户");
    // The notice's keys change on the way: anchorId becomes userId and level becomes funLevel.
    // Lines of type 23 carry no content.
    QTest::newRow("sent prank menu")
        << 23 << QJsonObject { { "anchorId", "10002" }, { "userName", "主播" }, { "level", 7 }, { "charmLevel", 12 } }
        << false
        << QJsonObject {
               { "type", 23 }, { "userId", "10002" }, { "userName", "主播" }, { "funLevel", 7 }, { "charmLevel", 12 }
           };
    QTest::newRow("empty notice") << 23 << QJsonObject() << false << QJsonObject();
    QTest::newRow("chosen prank")
        << 24 << QJsonObject { { "userId", "10001" }, { "userName", "观众" }, { "level", 3 }, { "charmLevel", 1 } }
        << false << QJsonObject { { "type", 24 },    { "userId", "10001" }, { "userName", "观众" },
                                  { "funLevel", 3 }, { "charmLevel", 1 },   { "content", content } };
    // The cloak replaces the name and adds isCloak, while the user id and the levels stay as they
    // were.
    QTest::newRow("chosen by a cloaked user")
        << 24 << QJsonObject { { "userId", "10001" }, { "userName", "观众" }, { "level", 3 }, { "charmLevel", 1 } }
        << true << QJsonObject { { "type", 24 },    { "userId", "10001" }, { "userName", cloak }, { "isCloak", true },
                                 { "funLevel", 3 }, { "charmLevel", 1 },   { "content", content } };
    // Without userName the author field supplies the name.
    QTest::newRow("chosen without a name")
        << 24 << QJsonObject { { "userId", "10001" }, { "author", "作者" }, { "level", 3 }, { "charmLevel", 1 } }
        << false << QJsonObject { { "type", 24 },    { "userId", "10001" }, { "userName", "作者" },
                                  { "funLevel", 3 }, { "charmLevel", 1 },   { "content", content } };
    QTest::newRow("empty choice") << 24 << QJsonObject() << true << QJsonObject();
}

void TstRoomPk::prankLinesOfThePublicPage()
{
    QFETCH(int, type);
    QFETCH(QJsonObject, notice);
    QFETCH(bool, cloaked);
    QFETCH(QJsonObject, line);
    // Registered under the id that the type 24 notices carry, because the cloak is taken from the
    // known user and does not come with the notice.
    auto user = QSharedPointer<vUserInfo>::create(QStringLiteral("10001"));
    user->setWarriorCloak(cloaked);
    vUserInfoManager::getInstance()->addUserInfo(user);
    FakeRoomHost host;
    VRoomPk pk(host);
    if (type == 23)
        pk.sltSendOrRecvPrankMenu(notice);
    else
        pk.sltSelectedPrankItem(notice, QStringLiteral("学猫叫"));
    // Whole objects are compared, so a missing key, an extra one such as isCloak, or a second line
    // makes the row fail. An empty notice must add no line at all.
    QCOMPARE(host.webLines, line.isEmpty() ? QList<QJsonObject>() : QList<QJsonObject> { line });
}

// Supplies the program's entry point for this class. The moc output is included below because a
// class with Q_OBJECT defined in a source file needs its generated code in the same file.
CV_TEST_MAIN(TstRoomPk)
#include "tst_roompk.moc"
