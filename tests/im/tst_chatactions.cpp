// The chat page's buttons and effects against the local server: intimacy and
// the biu burst with its overlay, the hi button, the quick-input bar of
// trigger texts and the emoji picker's tabs.
#include "../fans/BroGroupFixture.h"
#include "CustomEmotionWindow.h"
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "ImLiveDouble.h"
#include "PopAnimation.h"
#include "SharedTables.h"
#include "stEnterRoom.h"
#include "VBrotherUpWidget.h"
#include "vContactManager.h"
#include "VDevImServer.h"
#include "VDevIntimacyCommands.h"
#include "VDevReplyOf.h"
#include "VDoutuMgr.h"
#include "vFriendChatWidget.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VPublicConfigMgr.h"
#include "VQuickInputMessageMgr.h"
#include "vQuickInputMessageWidget.h"
#include "vRedEnvelopeCoverSelectedWidget.h"
#include "vRedEnvelopeEditorWidget.h"
#include "vSignalsMgr.h"
#include "VToast.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// An upper bound and not a delay: the QTRY macros and QSignalSpy::wait return as soon as their
// condition holds, so a larger value only slows failing runs.
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kMe = QStringLiteral("10001");
const QString kPeer = QStringLiteral("10002");
const QString kSendIntimate = QStringLiteral("InteractiveCmd.sendIntimate");
const QString kBroadcast = QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast");
const QString kGreeting = QStringLiteral("MessageCmd.sendRandomPrivateMsg");

// The texts follow the bar's own button order, so comparing the result with a list checks the
// order as well as the wording.
QStringList buttonTexts(const vQuickInputMessageWidget& bar)
{
    QStringList texts;
    for (QAbstractButton* button : bar.buttons())
        texts << button->text();
    return texts;
}

// Loading through QPixmap gives the expected picture the same conversions as the one a label
// shows, which makes the two images comparable. A path that cannot be loaded yields a null image.
QImage pictureOf(const QString& path)
{
    return QPixmap(path).toImage();
}
} // namespace

// Qt Test runs the private slots in declaration order, feeds each test from the slot of the same
// name with the suffix _data, and calls init and cleanup around every data row. Rows therefore
// share no page, login or server state through the members.
class TstChatActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void intimacyDisplay_data();
    void intimacyDisplay();
    void intimacyFrameBeforeValue();
    void intimacyOnShowAndBroadcast();
    void biuBurst();
    void pageWindows();
    void helloButton_data();
    void helloButton();
    void refusalOfClosedPage_data();
    void refusalOfClosedPage();
    void triggerEffect_data();
    void triggerEffect();
    void popOverlay_data();
    void popOverlay();
    void popOverlayDeletesItself();
    void triggerTexts();
    void triggerTextsKeptOnFailure();
    void quickPhrasesAfterTimeOut();
    void pickerLayout();
    void pickerPicks();
    void pickerStickers_data();
    void pickerStickers();
    void pickerHidesOnFocusLoss();

private:
    // Members are destroyed in reverse order of declaration, so m_live goes before m_fixture even
    // without cleanup. Keep this order, because the double sits on top of the fixture's ports.
    std::unique_ptr<BroGroupFixture> m_fixture;
    std::unique_ptr<ImLiveDouble> m_live;
};

void TstChatActions::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    // Over the fixture's ports, and gone before them.
    m_live = std::make_unique<ImLiveDouble>();
    QVERIFY(m_fixture->loginAs(kMe));
    QCOMPARE(cv::resourcesAnchor(), 1); // the intimacy pictures are embedded
}

void TstChatActions::cleanup()
{
    // The reverse of init: the live double releases the ports first, then the server behind them
    // stops.
    m_live.reset();
    // Several tests assert that no toast is visible, so one left over from a row must not reach
    // the next.
    VToast::getInstance()->hide();
    m_fixture->stop();
    m_fixture.reset();
    // Comes last, after the final getInstance call of this method.
    VInstanceOwner::resetAll();
}

void TstChatActions::intimacyDisplay_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("picture"); // empty: shown as text
    QTest::addColumn<QString>("text");
    QTest::newRow("milestone") << 520 << ":/Chat/FriendChat/sz_520.png"
                               << "";
    QTest::newRow("plain value") << 521 << ""
                                 << "521";
    // A value above 9999 is expected to show the 9999 picture, so 12000 never appears as digits.
    QTest::newRow("above the cap") << 12000 << ":/Chat/FriendChat/sz_9999.png"
                                   << "";
    QTest::newRow("negative") << -3 << ""
                              << "-3";
}

// The page is never shown, so the value comes only from the direct updateIntimacy call. With false
// as second argument the display changes but no PopAnimation is created.
void TstChatActions::intimacyDisplay()
{
    QFETCH(int, value);
    QFETCH(QString, picture);
    QFETCH(QString, text);
    vFriendChatWidget page(kPeer, 1);
    page.updateIntimacy(value, false);
    QLabel* label = page.form().label_biu;
    // isVisibleTo asks whether the frame would show if the page did. Plain isVisible would be
    // false here, since the page itself is not on screen.
    QVERIFY(page.form().frame_biu->isVisibleTo(&page));
    QVERIFY(page.findChildren<PopAnimation*>().isEmpty());
    if (picture.isEmpty()) {
        QCOMPARE(label->text(), text);
        return;
    }
    // Both pictures are checked for null before the comparison, because two null images compare
    // equal and a missing resource would go unnoticed.
    QVERIFY(!pictureOf(picture).isNull());
    const QPixmap shown = label->pixmap(Qt::ReturnByValue);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.toImage(), pictureOf(picture));
}

// A private page shows its intimacy display before any value arrives; a group page hides it.
void TstChatActions::intimacyFrameBeforeValue()
{
    vFriendChatWidget friendPage(kPeer, 1);
    QVERIFY(friendPage.form().frame_biu->isVisibleTo(&friendPage));
    vFriendChatWidget groupPage(QStringLiteral("5001"), 2);
    QVERIFY(!groupPage.form().frame_biu->isVisibleTo(&groupPage));
    // A value arriving at a group page must not bring the hidden frame back.
    groupPage.updateIntimacy(7, false);
    QVERIFY(!groupPage.form().frame_biu->isVisibleTo(&groupPage));
}

// The show asks the server; a broadcast counts only for this conversation.
void TstChatActions::intimacyOnShowAndBroadcast()
{
    // Stored before the page exists, so the request made on show already finds 77.
    VDevIntimacyCommands::setIntimacy(m_fixture->server(), kMe, kPeer, 77);
    vFriendChatWidget page(kPeer, 1);
    page.resize(750, 600);
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(page.form().label_biu->text(), QStringLiteral("77"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("InteractiveCmd.interactiveHeartBeat")), 1,
                              kWaitMs);
    QCOMPARE(m_fixture->server()
                 .requests(QStringLiteral("InteractiveCmd.getIntimateNumber"))
                 .first()
                 .message->stringValue(QStringLiteral("toUserId")),
             kPeer);
    // 10003 is not the contact of this page, so its 5 must leave the 77 alone. The slot is called
    // directly, so the label can be compared without waiting.
    page.onIntimateBroadcast(QStringLiteral("10003"), 5);
    QCOMPARE(page.form().label_biu->text(), QStringLiteral("77"));
    page.onIntimateBroadcast(kPeer, 78);
    QCOMPARE(page.form().label_biu->text(), QStringLiteral("78"));
    // Neither the server's first value nor a broadcast starts the overlay; in biuBurst the clicks
    // do.
    QVERIFY(page.findChildren<PopAnimation*>().isEmpty());
}

// Every click sends intimacy; one notice goes out after the last click.
void TstChatActions::biuBurst()
{
    VDevIntimacyCommands::setIntimacy(m_fixture->server(), kMe, kPeer, 100);
    vFriendChatWidget page(kPeer, 1);
    page.resize(750, 600);
    page.show();
    // Waiting for the starting value keeps the reply to the show's request from landing among the
    // clicks. The end value is then exact: 100 plus ten clicks of one each is 110.
    QTRY_COMPARE_WITH_TIMEOUT(page.form().label_biu->text(), QStringLiteral("100"), kWaitMs);
    for (int i = 0; i < 10; ++i)
        page.form().pushButton_biu->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kSendIntimate), 10, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kBroadcast), 1, kWaitMs);
    // Once the notice is out the timer must have stopped, otherwise it could send a second one.
    QVERIFY(!page.getBiuTimer().isActive());
    // Counts alone do not prove order, so the positions in the request log are compared. lastSend
    // is overwritten by every send and ends at the last one; broadcast stays -1, and fails the
    // check, if no notice was logged.
    const QList<VDevRequest> all = m_fixture->server().requests();
    int lastSend = -1;
    int broadcast = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).command == kSendIntimate)
            lastSend = i;
        else if (all.at(i).command == kBroadcast)
            broadcast = i;
    }
    QVERIFY(broadcast > lastSend);
    QCOMPARE(m_fixture->server().requests(kBroadcast).first().message->stringValue(QStringLiteral("toUserId")), kPeer);
    QTRY_COMPARE_WITH_TIMEOUT(page.form().label_biu->text(), QStringLiteral("110"), kWaitMs);
    // The ids are swapped compared with setIntimacy above: the number belongs to the pair,
    // whichever side asks.
    QCOMPARE(VDevIntimacyCommands::intimacy(m_fixture->server(), kPeer, kMe), 110);
    QVERIFY(!page.findChildren<PopAnimation*>().isEmpty());
    // The overlays remove themselves when they are done; nothing in this test deletes them.
    QTRY_VERIFY_WITH_TIMEOUT(page.findChildren<PopAnimation*>().isEmpty(), kWaitMs);
    // Counted again after the overlays have ended, to catch a second notice that arrives late.
    QCOMPARE(m_fixture->requestCount(kBroadcast), 1);
}

// The gift panel, the brothers windows and a live member's room.
void TstChatActions::pageWindows()
{
    vFriendChatWidget friendPage(kPeer, 1);
    friendPage.sltGiftClicked();
    // The double records each call as one string, so the name, the contact and the conversation
    // type 1 are compared together.
    QCOMPARE(m_live->calls.filter(QStringLiteral("showChatGiftPanel")),
             QStringList { QStringLiteral("showChatGiftPanel %1, 1").arg(kPeer) });

    vFriendChatWidget groupPage(BroGroupFixture::kGroup, 2);
    // The editor is a top-level window and not a child of the page, so it has to be looked up
    // through the application. The list is built anew on each call and so holds no editor that was
    // deleted in between.
    const auto editors = [] {
        QList<vRedEnvelopeEditorWidget*> found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* editor = qobject_cast<vRedEnvelopeEditorWidget*>(top))
                found << editor;
        }
        return found;
    };
    const int before = editors().size();
    groupPage.sltBroRedEnvelopeClicked();
    groupPage.sltBroRedEnvelopeClicked();
    // Two clicks may open at most one editor: from 0 the count goes to 1, and an editor that
    // already existed is reused.
    QCOMPARE(editors().size(), before == 0 ? 1 : before);
    // The window is shared but its data is not cached: each click asks for the type list again, so
    // two clicks make two requests.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList")), 2,
                              kWaitMs);
    // With the editor destroyed from outside, the next click must create a new one instead of
    // using a stale pointer.
    delete editors().first();
    groupPage.sltBroRedEnvelopeClicked();
    QCOMPARE(editors().size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getRedEnvelopeTypeList")), 3,
                              kWaitMs);
    // Top-level editors do not belong to groupPage and would outlive it.
    qDeleteAll(editors());

    groupPage.openBroGroupLevelUp(BroGroupFixture::kGroup, 2, 3);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("BroGroupCmd.getBroGroupContributingList")), 1,
                              kWaitMs);
    bool levelUpShown = false;
    // The level-up window is also top-level, and it must be visible, not merely created.
    for (QWidget* top : QApplication::topLevelWidgets())
        levelUpShown |= qobject_cast<VBrotherUpWidget*>(top) && top->isVisible();
    QVERIFY(levelUpShown);

    // Drops entries recorded by earlier steps, so that only the room entered through the signal
    // below is compared.
    m_live->entered.clear();
    // Emits the window's signal directly in place of a user's click on a live member.
    groupPage.getLiveMemberWindow().sigClicked(QStringLiteral("880001"));
    QList<QString> entered;
    // Each entry is flattened to room, anchor and confirm flag, so one comparison covers all
    // three. "880001||0" means room 880001, an empty anchor id and no confirmation on leaving.
    for (const stEnterRoom& entry : m_live->entered)
        entered << entry.roomId + QLatin1Char('|') + entry.anchorId + QLatin1Char('|')
                + QString::number(entry.bConfirmLeave);
    QCOMPARE(entered, QList<QString> { QStringLiteral("880001||0") });
}

void TstChatActions::helloButton_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<int>("greetings"); // "MessageCmd.sendRandomPrivateMsg" requests
    QTest::addColumn<bool>("safeMode");
    QTest::addColumn<QString>("toast");
    QTest::newRow("may disturb") << kMe << kPeer << 1 << false << "";
    // Here the check itself ends the action: the safe mode signal is expected and no greeting may
    // be requested.
    QTest::newRow("chat safe mode") << QStringLiteral("10003") << kPeer << 0 << true << "";
    // Here the check passes and the greeting is sent, but the server refuses it and its reason
    // appears as a toast.
    QTest::newRow("greeting refused") << kMe << QStringLiteral("10005") << 1 << false << "对方已被禁言，暂时无法私聊";
}

// Only the server's greeting carries the greeting mark.
void TstChatActions::helloButton()
{
    QFETCH(QString, caller);
    QFETCH(QString, partner);
    QFETCH(int, greetings);
    QFETCH(bool, safeMode);
    QFETCH(QString, toast);
    // init has logged in as 10001 already; this login switches to the row's caller, which matters
    // for the safe mode row with 10003.
    QVERIFY(m_fixture->loginAs(caller));
    QSignalSpy safe(vSignalsMgr::getInstance(), &vSignalsMgr::sigSafeChatMode);
    // The history may already hold messages for this pair, so later checks compare against this
    // count and not against fixed numbers.
    const int before = m_fixture->server().im().history(caller, partner).size();
    vFriendChatWidget page(partner, 1);
    page.form().pushButton_hi->click();
    // The click first asks whether the partner may be disturbed. The outcome decides between the
    // safe mode signal and the greeting request.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("MyCmd.checkIsCanDisturb")), 1, kWaitMs);
    if (safeMode) {
        QTRY_COMPARE_WITH_TIMEOUT(safe.count(), 1, kWaitMs);
        QVERIFY(!VToast::getInstance()->isVisible());
        QCOMPARE(m_fixture->requestCount(kGreeting), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(kGreeting), greetings, kWaitMs);
    if (!toast.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(VToast::getInstance()->isVisible(), kWaitMs);
        QCOMPARE(VToast::getInstance()->label()->text(), toast);
        // A refused greeting must leave no message behind in the history.
        QCOMPARE(m_fixture->server().im().history(caller, partner).size(), before);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().im().history(caller, partner).size(), before + 1, kWaitMs);
    const QJsonObject last = m_fixture->server().im().history(caller, partner).last().toObject();
    // Searching the serialised message finds the mark at whatever depth it is stored.
    const QString wire = QString::fromUtf8(QJsonDocument(last).toJson(QJsonDocument::Compact));
    QVERIFY2(wire.contains(QStringLiteral("sayHiFromType")), qPrintable(wire));
    QVERIFY(!VToast::getInstance()->isVisible());
    QCOMPARE(safe.count(), 0);
}

void TstChatActions::refusalOfClosedPage_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("page open") << false;
    QTest::newRow("page closed before the reply") << true;
}

// A refusal toasts only while its page still exists.
void TstChatActions::refusalOfClosedPage()
{
    QFETCH(bool, closed);
    auto page = std::make_unique<vFriendChatWidget>(QStringLiteral("99999"), 1);
    page->form().pushButton_recreation->click();
    // The page is destroyed straight after the click, before this test waits for anything, so the
    // reply meets a page that is gone.
    if (closed)
        page.reset();
    // The request must reach the server in both rows; closing the page does not withdraw it.
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(QStringLiteral("ActivityCmd.getRecreations")), 1, kWaitMs);
    // Replies come back in order: once this one is in, the refusal was handled.
    bool barrier = false;
    vContactManager::getInstance()->requestContactInfo(kPeer, false).finally([&barrier] { barrier = true; });
    QTRY_VERIFY_WITH_TIMEOUT(barrier, kWaitMs);
    // That no toast appears cannot be awaited, only checked at a known moment, which the barrier
    // provides. The open row proves that the same refusal does toast.
    QCOMPARE(VToast::getInstance()->isVisible(), !closed);
}

void TstChatActions::triggerEffect_data()
{
    QTest::addColumn<bool>("switchedOn"); // public configuration 390 loaded
    QTest::addColumn<bool>("friendSide");
    QTest::newRow("switch missing") << false << true;
    QTest::newRow("the friend's text") << true << true;
    QTest::newRow("the own text") << true << false;
}

// The effect plays on the side of the text's sender, only while 390 reads 1.
void TstChatActions::triggerEffect()
{
    QFETCH(bool, switchedOn);
    QFETCH(bool, friendSide);
    // The table is found through CV_SOURCE_DIR. If the variable is unset, the path starts at the
    // file system root and the load is expected to fail here.
    if (switchedOn)
        QVERIFY(VPublicConfigMgr::getInstance()->loadListTable(
            qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/PublicConfig.json")));
    vFriendChatWidget page(kPeer, 1);
    // A fixed width is needed for the position check at the end, since the own side is measured
    // from the right edge.
    page.resize(812, 600);
    page.sltTriggerTextEffects(friendSide);
    vFlashManager& effects = page.getEffectQueue();
    if (!switchedOn) {
        QVERIFY(effects.queuedItems().isEmpty());
        return;
    }
    QCOMPARE(effects.queuedItems().size(), 1);
    const FlashEffectItem item = effects.queuedItems().first();
    QCOMPARE(item.name, QStringLiteral("chhd_bp_lt2"));
    QCOMPARE(item.mirrored, friendSide);
    QCOMPARE(item.placement, 0);
    QCOMPARE(item.scale, 0.5f);
    // Both sides sit 50 pixels from the top. The friend's effect starts at x 0; the own one ends
    // flush with the right edge, at 812 minus the effect's width.
    QCOMPARE(effects.pos(), QPoint(friendSide ? 0 : page.width() - effects.width(), 50));
}

void TstChatActions::popOverlay_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("flyMs");
    // The flight time grows by 500 ms for each burst area: one takes 500, two 1000, three 1500. At
    // 650 the default of 500 stays.
    QTest::newRow("narrow keeps the default") << 650 << 500;
    QTest::newRow("one burst area") << 900 << 500;
    QTest::newRow("two burst areas") << 1400 << 1000;
    QTest::newRow("three burst areas") << 2100 << 1500;
}

void TstChatActions::popOverlay()
{
    QFETCH(int, width);
    QFETCH(int, flyMs);
    QWidget host;
    // Owned by host. It is never started here, so it does not delete itself and the pointer stays
    // valid to the end.
    auto* pop = new PopAnimation(&host);
    pop->addImages({ QStringLiteral(":/Chat/FriendChat/dx_520.png") });
    pop->setTargetSize(QSize(width, 500));
    pop->setPopCount(15);
    QCOMPARE(pop->flyDuration(), flyMs);
    QCOMPARE(pop->size(), QSize(width, 500));
    QVERIFY(pop->testAttribute(Qt::WA_TransparentForMouseEvents));
    // One picture was added but two are expected: the overlay brings ic_biubiu.png itself, as the
    // style check below shows.
    QCOMPARE(pop->pictures().size(), 2);
    int small = 0;
    int large = 0;
    for (QLabel* label : pop->popLabels()) {
        // The labels exist as soon as the count is set, but stay hidden until the overlay runs.
        QVERIFY(label->isHidden());
        (label->width() == 28 ? small : large) += 1;
        const QString style = label->styleSheet();
        QVERIFY2(style.contains(QLatin1String("ic_biubiu.png")) || style.contains(QLatin1String("dx_520.png")),
                 qPrintable(style));
    }
    // Half of the 15 labels, rounded down, are the small ones of 28 pixels; the remaining 8 are
    // large.
    QCOMPARE(small, 7);
    QCOMPARE(large, 8);
}

void TstChatActions::popOverlayDeletesItself()
{
    QWidget host;
    host.resize(750, 560);
    // Children count as visible only while their window is shown, so the label check below needs
    // the host on screen.
    host.show();
    // A QPointer turns null when its object is destroyed, so the self-deletion can be observed
    // without touching a dead object.
    QPointer<PopAnimation> pop = new PopAnimation(&host);
    pop->addImages({ QStringLiteral(":/Chat/FriendChat/dx_520.png") });
    pop->setTargetSize(QSize(750, 500));
    pop->setPopCount(15);
    const QList<QLabel*> labels = pop->popLabels();
    // The raw pointers in the list dangle once the overlay is gone, so the one label used later is
    // tracked separately.
    QPointer<QLabel> someLabel = labels.first();
    pop->start();
    pop->show();
    QTRY_VERIFY_WITH_TIMEOUT(someLabel && someLabel->isVisible(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(pop.isNull(), kWaitMs);
    // The labels must go together with the overlay and not stay behind on the host.
    QVERIFY(someLabel.isNull());
}

// Three buttons of five texts; every text counts as a trigger, case-sensitive.
void TstChatActions::triggerTexts()
{
    vQuickInputMessageWidget bar;
    QSignalSpy rebuilt(&bar, &vQuickInputMessageWidget::sigQuickWidgetUpadate);
    QSignalSpy picked(&bar, &vQuickInputMessageWidget::sigSelectCopywriter);
    bar.loadData(2);
    // QSignalSpy::wait counts only signals emitted after it is called, so this also proves that
    // the rebuild comes later and not inside loadData.
    QVERIFY(rebuilt.wait(kWaitMs));
    const QStringList all = VDevIntimacyCommands::triggerTexts(2);
    QCOMPARE(all.size(), 5);
    QCOMPARE(bar.triggerTexts(), all);
    // All five texts act as triggers, but only the first three get a button.
    QCOMPARE(buttonTexts(bar), all.mid(0, 3));
    QCOMPARE(m_fixture->server()
                 .requests(QStringLiteral("MessageCmd.listTriggerEffectText"))
                 .first()
                 .message->intValue(QStringLiteral("type")),
             2);
    QVERIFY(bar.containsTriggerText(QStringLiteral("给你一个抱抱吧")));
    QVERIFY(bar.containsTriggerText(QStringLiteral("MUA~")));
    QVERIFY(!bar.containsTriggerText(QStringLiteral("mua~")));
    QVERIFY(!bar.containsTriggerText(QString()));
    // QWIDGETSIZE_MAX is Qt's value for no limit: until setMaxWidth is called, the contents may
    // grow freely.
    QVERIFY(bar.contents()->maximumWidth() == QWIDGETSIZE_MAX);
    bar.buttons().at(1)->click();
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toString(), all.at(1));

    // One pixel is narrower than any row of buttons, which forces the contents to their fixed
    // natural width.
    bar.setMaxWidth(1);
    bar.loadData(2);
    QVERIFY(rebuilt.wait(kWaitMs));
    // Every button counts its width plus 10, the last one included, so three buttons add 30 to the
    // sum of their widths.
    int total = 0;
    for (QAbstractButton* button : bar.buttons())
        total += button->width() + 10;
    QCOMPARE(bar.totalWidth(), total);
    QCOMPARE(bar.contents()->width(), total);
    QCOMPARE(bar.contents()->maximumWidth(), total);
}

void TstChatActions::triggerTextsKeptOnFailure()
{
    vQuickInputMessageWidget bar;
    QSignalSpy rebuilt(&bar, &vQuickInputMessageWidget::sigQuickWidgetUpadate);
    bar.loadData(2);
    QVERIFY(rebuilt.wait(kWaitMs));
    // Replaces the server's answer for this command, so the first load succeeds and the second is
    // refused.
    m_fixture->server().setHandler(QStringLiteral("MessageCmd.listTriggerEffectText"),
                                   [](const VDevRequest&) { return refusalOf(2, QStringLiteral("稍后再试")); });
    bar.loadData(2);
    // A refusal still ends with the signal, so whoever waits for the rebuild is not left hanging.
    QVERIFY(rebuilt.wait(kWaitMs));
    QCOMPARE(bar.triggerTexts(), VDevIntimacyCommands::triggerTexts(2));
    QCOMPARE(bar.buttons().size(), 3);
    QVERIFY(!bar.isHidden());
}

// Mode 1 shows the phrases of the table once the trigger request gave up;
// an empty phrase gets no button, and table updates count in mode 1 only.
void TstChatActions::quickPhrasesAfterTimeOut()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString table = dir.filePath(QStringLiteral("QuickInput.json"));
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Three rows with the middle one empty, so two buttons are expected.
    file.write(R"({"type": 15, "name": "QuickInput", "version": 1, "rows": [
        {"id": "1", "text": "主播好棒！"}, {"id": "2", "text": ""}, {"id": "3", "text": "来了来了"}]})");
    // Closing flushes the buffered text to disk; the table is read back by path right after.
    file.close();
    VQuickInputMessageMgr* phrases = VQuickInputMessageMgr::getInstance();
    QVERIFY(phrases->loadListTable(table));
    // The server accepts the request but never answers, so the bar has to run into its own
    // time-out, which must be shorter than kWaitMs for this test to pass.
    m_fixture->server().setSilent(QStringLiteral("MessageCmd.listTriggerEffectText"), true);
    vQuickInputMessageWidget bar;
    QSignalSpy rebuilt(&bar, &vQuickInputMessageWidget::sigQuickWidgetUpadate);
    bar.loadData(1);
    QVERIFY(bar.buttons().isEmpty());
    QVERIFY(rebuilt.wait(kWaitMs));
    QCOMPARE(buttonTexts(bar), (QStringList { QStringLiteral("主播好棒！"), QStringLiteral("来了来了") }));
    // The phrases only fill buttons; they must not set off effects the way trigger texts do.
    QVERIFY(bar.triggerTexts().isEmpty());
    QVERIFY(!bar.isHidden());

    vQuickInputMessageWidget triggers;
    QSignalSpy triggersRebuilt(&triggers, &vQuickInputMessageWidget::sigQuickWidgetUpadate);
    triggers.loadData(2);
    // Mode 2 has no phrases to fall back on: after the time-out it signals too, but stays empty
    // and hides itself.
    QVERIFY(triggersRebuilt.wait(kWaitMs));
    QVERIFY(triggers.buttons().isEmpty());
    QVERIFY(triggers.isHidden());
    QVERIFY(phrases->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                   + QStringLiteral("/config/dataTable/QuickInput.json")));
    // Emitted by hand to announce the new table to both bars; only the one in mode 1 may react.
    emit phrases->sigUpdateFinished();
    QCOMPARE(bar.buttons().size(), phrases->getQuickInputMessages().size());
    QVERIFY(triggers.buttons().isEmpty());
    // The table update replaces the buttons without the signal, so the count still stems from the
    // time-out alone.
    QCOMPARE(rebuilt.count(), 1);
}

void TstChatActions::pickerLayout()
{
    CustomEmotionWindow picker;
    picker.initEmotions();
    QStackedWidget* pages = picker.form().stackedWidget;
    // No sticker table is loaded here, so only the emoji and kaomoji pages exist.
    QCOMPARE(pages->count(), 2);
    auto* emoji = qobject_cast<QTableWidget*>(pages->widget(0));
    auto* kaomoji = qobject_cast<QTableWidget*>(pages->widget(1));
    QVERIFY(emoji && kaomoji);
    QCOMPARE(emoji->columnCount(), 11);
    QCOMPARE(emoji->rowCount(), 11);
    // Faces fill the table row by row, eleven to a row: row 2, column 1 is 2 * 11 + 1 = 23.
    QCOMPARE(emoji->cellWidget(2, 1)->property("index").toInt(), 23);
    // Faces of both picture sizes fill 24 of the cell's 32 pixels.
    for (const int index : { 0, 80, 81, 111 }) {
        // The reverse of that rule: 80 is at row 7, column 3, its neighbour 81 at column 4, and
        // 111 at row 10, column 1, in the last of the eleven rows.
        auto* cell = qobject_cast<QLabel*>(emoji->cellWidget(index / 11, index % 11));
        QVERIFY(cell && cell->pixmap());
        const QPixmap* picture = cell->pixmap();
        // Dividing by the pixel ratio gives the size on screen: a picture of 48 pixels at ratio 2
        // counts as 24.
        QCOMPARE(picture->size() / picture->devicePixelRatioF(), QSize(24, 24));
    }
    QCOMPARE(kaomoji->columnCount(), 5);
    QCOMPARE(kaomoji->rowCount(), 5);
    auto* face = qobject_cast<QLabel*>(kaomoji->cellWidget(0, 0));
    QVERIFY(face);
    QCOMPARE(face->text(), kaomojiList.first());
    QVERIFY(picker.form().frameScroll->isHidden());
    // The tab-bar arrows keep the default cursor.
    for (QPushButton* arrow : { picker.form().pushButtonLeft, picker.form().pushButtonRight })
        QVERIFY2(!arrow->testAttribute(Qt::WA_SetCursor), qPrintable(arrow->objectName()));
    QVERIFY(picker.tabButtons().button(0)->isChecked());
    // A second call must rebuild or keep the tabs, never add them again.
    picker.initEmotions();
    QCOMPARE(pages->count(), 2);
    QCOMPARE(picker.tabButtons().buttons().size(), 2);
}

// Emoji and kaomoji picks keep the picker open.
void TstChatActions::pickerPicks()
{
    CustomEmotionWindow picker;
    picker.initEmotions();
    picker.show();
    QSignalSpy emojis(&picker, &CustomEmotionWindow::sigEmotionIndex);
    QSignalSpy faces(&picker, &CustomEmotionWindow::sigFaceText);
    QSignalSpy exits(&picker, &CustomEmotionWindow::sigExit);
    auto* emoji = qobject_cast<QTableWidget*>(picker.form().stackedWidget->widget(0));
    auto* kaomoji = qobject_cast<QTableWidget*>(picker.form().stackedWidget->widget(1));
    // The slot is called directly with the cell's item, so no mouse position is involved.
    picker.sltItemSelected(emoji->item(2, 1));
    QCOMPARE(emojis.count(), 1);
    QCOMPARE(emojis.first().first().toInt(), 23);
    picker.sltButtonClicked(1);
    QCOMPARE(picker.form().stackedWidget->currentIndex(), 1);
    picker.sltItemSelected(kaomoji->item(1, 2));
    QCOMPARE(faces.count(), 1);
    // With five columns, row 1, column 2 is entry 1 * 5 + 2 = 7.
    QCOMPARE(faces.first().first().toString(), kaomojiList.at(7));
    QVERIFY(picker.isVisible());
    QCOMPARE(exits.count(), 0);
    picker.hide();
    // The exit signal follows from hiding the picker, not from a pick.
    QCOMPARE(exits.count(), 1);
}

// Focus inside the picker keeps it; focus anywhere else hides it.
void TstChatActions::pickerStickers_data()
{
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<bool>("arrows");
    // The ids are deliberately unsorted, so that the tab order proves the sorting. Three groups
    // with the two fixed tabs make five and need no arrows; the fourth group makes six and does.
    QTest::newRow("three groups") << QList<int> { 7, 2, 5 } << false;
    QTest::newRow("four groups") << QList<int> { 7, 2, 5, 9 } << true;
}

// Sticker groups come first in ascending ids; a sticker pick closes the
// picker, a sticker without its file has no cell.
void TstChatActions::pickerStickers()
{
    QFETCH(QList<int>, groups);
    QFETCH(bool, arrows);
    QJsonArray rows;
    for (int group : groups) {
        for (int i = 0; i < 4; ++i)
            rows.append(QJsonObject { { "group", group },
                                      { "index", i },
                                      { "name", QStringLiteral("s%1").arg(i) },
                                      { "image", QStringLiteral("st_%1_%2.png").arg(group).arg(i) } });
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile table(dir.filePath(QStringLiteral("Doutu.json")));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(QJsonDocument(QJsonObject { { "type", 83 }, { "name", "Doutu" }, { "version", 1 }, { "rows", rows } })
                    .toJson());
    table.close();
    VDoutuMgr* doutu = VDoutuMgr::getInstance();
    QVERIFY(doutu->loadListTable(table.fileName()));
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    for (int group : groups) {
        for (int i = 0; i < 4; ++i) {
            if (i == 2)
                continue; // not downloaded
            // The manager decides where a sticker's file belongs, so the pictures are placed at
            // the path it returns for the same group and index.
            const QString path = doutu->getImagePathById(group, i);
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QVERIFY(picture.save(path));
        }
    }
    CustomEmotionWindow picker;
    picker.initEmotions();
    QStackedWidget* pages = picker.form().stackedWidget;
    QCOMPARE(pages->count(), groups.size() + 2);
    QList<int> sorted = groups;
    std::sort(sorted.begin(), sorted.end());
    // Groups 7, 2, 5 must appear as 2, 5, 7, with the emoji and kaomoji pages behind them.
    for (int i = 0; i < sorted.size(); ++i)
        QCOMPARE(pages->widget(i)->property("group").toInt(), sorted.at(i));
    QCOMPARE(picker.form().frameScroll->isHidden(), !arrows);
    auto* stickers = qobject_cast<QTableWidget*>(pages->widget(0));
    QCOMPARE(stickers->columnCount(), 6);
    // The missing sticker leaves a gap: column 2 is empty while index 3 keeps its own column
    // instead of moving up.
    QVERIFY(stickers->item(0, 2) == nullptr);
    QVERIFY(qobject_cast<MyEmotionItemWidget*>(stickers->cellWidget(0, 3)));
    picker.show();
    QSignalSpy picked(&picker, &CustomEmotionWindow::sigCustomEmotion);
    QSignalSpy exits(&picker, &CustomEmotionWindow::sigExit);
    picker.sltItemSelected(stickers->item(0, 3));
    QCOMPARE(picked.count(), 1);
    // The first page is the lowest group, 2 in both rows, so the path is that of group 2, index 3.
    QCOMPARE(picked.first().at(0).toString(), doutu->getImagePathById(sorted.first(), 3));
    QCOMPARE(picked.first().at(1).toBool(), false);
    QVERIFY(picker.isHidden());
    QCOMPARE(exits.count(), 1);
}

void TstChatActions::pickerHidesOnFocusLoss()
{
    QWidget host;
    host.resize(500, 400);
    auto* edit = new QLineEdit(&host);
    edit->move(0, 350);
    auto* picker = new CustomEmotionWindow(&host);
    picker->initEmotions();
    host.show();
    QSignalSpy exits(picker, &CustomEmotionWindow::sigExit);
    picker->show();
    // The arguments are the widgets that lose and gain focus, in the order of
    // QApplication::focusChanged. Calling the slot directly makes the test independent of real
    // window focus.
    picker->sltFocusChanged(edit, picker->form().stackedWidget->widget(0));
    QVERIFY(picker->isVisible());
    // The line edit lies in the same host window but outside the picker, which is enough to hide
    // it.
    picker->sltFocusChanged(picker->form().stackedWidget->widget(0), edit);
    QVERIFY(picker->isHidden());
    QCOMPARE(exits.count(), 1);
    picker->show();
    // A null new widget means that nothing in the application has focus any more, and this also
    // hides the picker.
    picker->sltFocusChanged(edit, nullptr);
    QVERIFY(picker->isHidden());
    // Each time the picker hides it signals once, so showing it again and losing focus brings the
    // count from 1 to 2.
    QCOMPARE(exits.count(), 2);
}

CV_TEST_MAIN(TstChatActions)
#include "tst_chatactions.moc"
