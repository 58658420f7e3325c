// The wish pool against the in-process server: the manager's loads and the
// panel they fill, the wish items' sends through the gift manager, the cloak
// step, a room window that goes, and replies of an anchor left since.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "WishPoolFixture.h"

#include "KxServerResponse.h"
#include "UserCmd.h"
#include "vAnnularProgress.h"
#include "VDevServerThread.h"
#include "VDevWishPoolCommands.h"
#include "vGiftManager.h"
#include "VLiveMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"
#include "vWishPoolCountdownBtn.h"
#include "vWishPoolItem.h"
#include "vWishPoolManager.h"
#include "vWishPoolProgressWidget.h"
#include "vWishPoolWidget.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

using namespace wishfixture;

// Each row gets a new server, new managers and a new room window. The tests act on widgets or the
// manager, let settle() wait for the replies, and then compare the widgets' state with the
// requests the server saw.
class TstWishPool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void poolReplies_data();
    void poolReplies();
    void panelShowsThreeWishesOfLowestIndex();
    void supporterPictureOfARepeatedSupporter();
    void panelFollowsANewRoomWindow();
    void replyOfAFormerAnchorIsDropped();
    void entryOpensThePanelWhereverClicked_data();
    void entryOpensThePanelWhereverClicked();

    void formTextsBeforeAnyFill();
    void itemShowsTheWish();
    void itemSends_data();
    void itemSends();
    void comboCountsDownAndSendsOnClick();
    void cloakStepGoesBeforeTheGift_data();
    void cloakStepGoesBeforeTheGift();

private:
    vWishPoolWidget* openPanel();
    // The gift and anonymity requests of the current row, in the order in which the server
    // received them.
    QStringList sentCommands() const;

    Server m_server;
    // The room window that becomes the panel's parent. Deleting it deletes the panel as well,
    // which cleanup() and panelFollowsANewRoomWindow rely on.
    std::unique_ptr<QWidget> m_host;
    // Commands of all requests since init(), pool loads and the probes of settle() included;
    // sentCommands() picks out those that matter.
    QStringList m_commands;
};

void TstWishPool::initTestCase()
{
    VLiveMgr::install();
}

void TstWishPool::init()
{
    QVERIFY(m_server.start());
    enterAnchorRoom();
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 700);
    // A child widget is visible only when its parents are, so without a shown host the waits for
    // panel()->isVisible() would run into their timeout.
    m_host->show();
    // The managers are reset after each row, so the host has to be set anew on the manager of this
    // row.
    vWishPoolManager::getInstance()->setHostWidget(m_host.get());
    // The test object outlives its rows, so the commands of the row before must go before the new
    // server is connected.
    m_commands.clear();
    // With this as the context the lambda runs in the test object's thread, whichever thread emits
    // the signal, so the list needs no lock. The connection ends with the row's server.
    connect(m_server.server.get(), &VDevServer::sigRequest, this,
            [this](const VDevRequest& request) { m_commands.append(request.command); });
}

void TstWishPool::cleanup()
{
    // The window goes first and takes its panel along while the server and the managers still
    // exist.
    m_host.reset();
    m_server.server.reset();
    VInstanceOwner::resetAll();
}

QStringList TstWishPool::sentCommands() const
{
    QStringList sends;
    for (const QString& command : m_commands) {
        // Pool loads and the probe that settle() sends match neither condition. A row that expects
        // no send can therefore compare with an empty list even after settle().
        if (command.startsWith(QLatin1String("BagCmd.send")) || command == QLatin1String("UserCmd.updateAnonymous"))
            sends.append(command);
    }
    return sends;
}

vWishPoolWidget* TstWishPool::openPanel()
{
    vWishPoolManager* manager = vWishPoolManager::getInstance();
    manager->openWishPoolPanel(kAnchor);
    // The QVERIFY and QTRY macros leave the function with a plain return, which does not compile
    // in one that returns a pointer. So the wait is done by hand and a null result tells the
    // caller that no panel came up in time.
    if (!QTest::qWaitFor([&] { return manager->panel() && manager->panel()->isVisible(); }, kWaitMs))
        return nullptr;
    return manager->panel();
}

void TstWishPool::poolReplies_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<int>("namedWishes");
    QTest::addColumn<int>("supporters");
    QTest::addColumn<bool>("panelShown");
    const QList<int> all { 0, 1, 2 };
    // Both Normal rows get the same pool. Gift names are filled in only when the panel is opened,
    // so the plain load ends with 0 named wishes and the opening one with 3.
    QTest::newRow("room entry: no names") << int(VDevWishPoolCommands::Normal) << false << all << 0 << 5 << false;
    QTest::newRow("panel: names") << int(VDevWishPoolCommands::Normal) << true << all << 3 << 5 << true;
    QTest::newRow("same index twice") << int(VDevWishPoolCommands::DuplicateIndex) << true << all << 3 << 5 << true;
    // An answer with an empty list does replace the old wishes, unlike the two rows below, and the
    // panel still opens with its supporters.
    QTest::newRow("no wishes") << int(VDevWishPoolCommands::EmptyInfos) << true << QList<int>() << 0 << 5 << true;
    QTest::newRow("refused: old pool, no panel")
        << int(VDevWishPoolCommands::Refused) << true << all << 0 << 5 << false;
    // As in the refused row the nameless wishes of the first load stay, but an answer without a
    // message still opens the panel, while a refusal does not.
    QTest::newRow("no message: old pool, panel")
        << int(VDevWishPoolCommands::NoMessage) << true << all << 0 << 5 << true;
}

// Each row starts from the room entry's load (no names); the row's load
// then replaces it, or keeps it when the reply brings nothing.
void TstWishPool::poolReplies()
{
    QFETCH(int, mode);
    QFETCH(bool, open);
    QFETCH(QList<int>, indexes);
    QFETCH(int, namedWishes);
    QFETCH(int, supporters);
    QFETCH(bool, panelShown);
    vWishPoolManager* manager = vWishPoolManager::getInstance();
    manager->loadWishPool(kAnchor);
    // The first load has to be finished before the mode changes, or its own reply could fall under
    // the row's mode.
    QVERIFY(m_server.settle());
    QCOMPARE(manager->wishes().keys(), (QList<int> { 0, 1, 2 }));
    VDevWishPoolCommands::setMode(*m_server.server, VDevWishPoolCommands::Mode(mode));
    // The capture starts before the request, so that a rejection reported while the reply is
    // handled lands in it.
    CvLogCapture log;
    if (open)
        manager->openWishPoolPanel(kAnchor);
    else
        manager->loadWishPool(kAnchor);
    QVERIFY(m_server.settle());
    // Whatever the answer, nothing is left unhandled.
    QVERIFY2(!log.joined().contains(QStringLiteral("unhandled rejection")), qPrintable(log.joined()));
    const QMap<int, VWishPoolItemInfo> wishes = manager->wishes();
    QCOMPARE(wishes.keys(), indexes);
    int named = 0;
    for (const VWishPoolItemInfo& wish : wishes)
        named += wish.giftName.isEmpty() ? 0 : 1;
    QCOMPARE(named, namedWishes);
    QCOMPARE(manager->supporters().size(), supporters);
    // The total comes as a number of its own and not from the length of the list: it is 128 while
    // five supporters are listed, and it holds in each row, the refused one included.
    QCOMPARE(manager->supporterCount(), qint64(128));
    QCOMPARE(bool(manager->panel() && manager->panel()->isVisible()), panelShown);
    if (mode == VDevWishPoolCommands::DuplicateIndex)
        QCOMPARE(wishes.value(2).currentNum, 33); // the later element of index 2
    if (!indexes.isEmpty() && namedWishes)
        QCOMPARE(wishes.value(0).giftName, QStringLiteral("小心心"));
}

void TstWishPool::panelShowsThreeWishesOfLowestIndex()
{
    vWishPoolWidget* panel = openPanel();
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), m_host.get());
    QCOMPARE(panel->itemCount(), 3);
    // The served pool fits the panel: no wish is left out.
    QCOMPARE(vWishPoolManager::getInstance()->wishes().size(), panel->itemCount());
    // The panel goes by ascending index, so G100 with index 0 comes first. The greyed G09 keeps
    // its place here, while the progress entry leaves it out.
    const QStringList gifts { QStringLiteral("G100"), QStringLiteral("G09"), QStringLiteral("G05") };
    for (int i = 0; i < 3; ++i) {
        QVERIFY(panel->item(i)->isVisibleTo(panel));
        QCOMPARE(panel->item(i)->wishInfo().giftId, gifts.at(i));
        QCOMPARE(panel->item(i)->wishInfo().index, i);
        QCOMPARE(panel->item(i)->anchorId(), kAnchor);
    }
    QVERIFY(panel->supporterText().contains(QStringLiteral(">128 <")));
    auto* name = panel->item(0)->findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(name->text(), QStringLiteral("小心心"));
    // Plain text keeps a gift name from being read as markup; itemShowsTheWish uses a name with
    // tags in it.
    QCOMPARE(name->textFormat(), Qt::PlainText);
    // The avatar arrives by download after the panel is already visible, so it needs a wait of its
    // own.
    QTRY_VERIFY_WITH_TIMEOUT(panel->avatarLabel(0)->pixmap() && !panel->avatarLabel(0)->pixmap()->isNull(), kWaitMs);
    QVERIFY(panel->grab().save(shotPath(QStringLiteral("vWishPoolWidget"))));

    // A push refreshes the open panel in place; a closed one stays closed.
    const QPoint place = panel->pos();
    // Closing hides the panel and does not delete it, so the pointer stays valid and the hidden
    // panel can still be refilled.
    vWishPoolManager::getInstance()->closeWishPoolPanel();
    QVERIFY(panel->isHidden());
    VDevWishPoolCommands::setMode(*m_server.server, VDevWishPoolCommands::EmptyInfos);
    vWishPoolManager::getInstance()->onWishPoolInfo(VProtoMsgPtr::create());
    QVERIFY(m_server.settle());
    // The count falls from 3 to 0 while the panel is hidden, so a refill neither depends on the
    // panel being visible nor makes it so.
    QCOMPARE(panel->itemCount(), 0);
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->pos(), place);
}

// The same user at positions 1 and 4: a finished download of that user
// sets the first avatar and asks again for the fourth, which no label shows.
void TstWishPool::supporterPictureOfARepeatedSupporter()
{
    vWishPoolWidget* panel = openPanel();
    QVERIFY(panel);
    QTRY_VERIFY_WITH_TIMEOUT(panel->avatarLabel(0)->pixmap() && !panel->avatarLabel(0)->pixmap()->isNull(), kWaitMs);
    // Both pictures are emptied first, so whatever appears afterwards was set because of the call
    // below.
    panel->avatarLabel(0)->setPixmap(QPixmap());
    panel->avatarLabel(1)->setPixmap(QPixmap());
    panel->sltUpdateUserIcon(QStringLiteral("10010"), QString(), E_LoadImageType());
    QTRY_VERIFY_WITH_TIMEOUT(panel->avatarLabel(0)->pixmap() && !panel->avatarLabel(0)->pixmap()->isNull(), kWaitMs);
    // The second label belongs to another user and must stay empty. An empty label may return no
    // pixmap at all or a null one, so both count.
    QVERIFY(!panel->avatarLabel(1)->pixmap() || panel->avatarLabel(1)->pixmap()->isNull());
    QCOMPARE(panel->avatarLabel(0)->pixmap()->width(), 32);
}

// The panel is a child of the room window and goes with it; the next room
// window gets a panel of its own.
void TstWishPool::panelFollowsANewRoomWindow()
{
    // A QPointer turns null when its object is deleted, which lets the test see that the panel
    // went with the window. A plain pointer would be left dangling.
    QPointer<vWishPoolWidget> first = openPanel();
    QVERIFY(first);
    // The entry is fetched while the first window exists, so the later check on it shows that it
    // was not deleted along with that window.
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    m_host.reset();
    QVERIFY(!first);
    QVERIFY(!vWishPoolManager::getInstance()->panel());
    // Closing has to be harmless when the window has already taken the panel with it.
    vWishPoolManager::getInstance()->closeWishPoolPanel();
    m_host = std::make_unique<QWidget>();
    m_host->resize(900, 700);
    m_host->show();
    vWishPoolManager::getInstance()->setHostWidget(m_host.get());
    vWishPoolWidget* second = openPanel();
    QVERIFY(second);
    QCOMPARE(second->parentWidget(), m_host.get());
    QCOMPARE(second->itemCount(), 3);
    QVERIFY(entry);
    entry->requestWishPool(kAnchor);
    QTRY_COMPARE_WITH_TIMEOUT(entry->wishes().size(), 2, kWaitMs);
    entry->clearPage();
}

// A quick room change: the first room's late replies change nothing, so the
// panel does not open with its wishes and the entry does not show them.
void TstWishPool::replyOfAFormerAnchorIsDropped()
{
    vWishPoolManager* manager = vWishPoolManager::getInstance();
    QPointer<vWishPoolProgressWidget> entry = manager->getProgressWidget();
    int shows = 0;
    // Counts the show events of the entry. An entry that was shown for a moment and hidden again
    // would look right at the end, and only the count gives it away. The filter returns false, so
    // the events still reach the entry.
    struct ShowCounter : QObject
    {
        int* count;
        explicit ShowCounter(int* c)
            : count(c)
        {
        }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } counter(&shows);
    entry->installEventFilter(&counter);
    // The slow answers keep the first anchor's replies on their way while the session moves on,
    // which is the overlap this test needs.
    VDevWishPoolCommands::setMode(*m_server.server, VDevWishPoolCommands::Slow);
    manager->openWishPoolPanel(kAnchor);
    entry->requestWishPool(kAnchor);
    // The session changes between the two pairs of requests: the first pair belongs to a room
    // already left when its replies come in, the second to the current one.
    enterAnchorRoom(kOtherRoom, kOtherRoom);
    manager->loadWishPool(kOtherRoom);
    entry->requestWishPool(kOtherRoom);
    QVERIFY(m_server.settle());
    // Two loads by the manager and two by the entry make four. This proves that the requests did
    // go out, so the empty results below are not due to silence.
    QCOMPARE(m_server.server->requests(QStringLiteral("WishPoolCmd.getAnchorWishPoolByAnchorId")).size(), 4);
    QVERIFY(manager->wishes().isEmpty());
    QVERIFY(!manager->panel());
    QCOMPARE(shows, 0);
    QVERIFY(entry->isHidden());
    entry->removeEventFilter(&counter);
}

void TstWishPool::entryOpensThePanelWhereverClicked_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::newRow("title") << QPoint(10, 6);
    QTest::newRow("progress figure") << QPoint(20, 22);
    QTest::newRow("gift picture") << QPoint(60, 15);
}

// A click on any part of the room's wish entry, its texts too, opens the pool.
void TstWishPool::entryOpensThePanelWhereverClicked()
{
    QFETCH(QPoint, point);
    QPointer<vWishPoolProgressWidget> entry = vWishPoolManager::getInstance()->getProgressWidget();
    // As a child of the shown host the entry can become visible itself, and a click that one of
    // its labels leaves unhandled passes on to it as in the room.
    entry->setParent(m_host.get());
    entry->move(0, 0);
    entry->requestWishPool(kAnchor);
    QTRY_VERIFY_WITH_TIMEOUT(!entry->wishes().isEmpty() && entry->isVisible(), kWaitMs);
    // QTest sends the event to exactly the widget it is given. To act like a real click it must go
    // to the child under the point, with the point turned into that child's coordinates.
    QWidget* target = entry->childAt(point) ? entry->childAt(point) : entry.data();
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(entry, point));
    vWishPoolManager* manager = vWishPoolManager::getInstance();
    QTRY_VERIFY_WITH_TIMEOUT(manager->panel() && manager->panel()->isVisible(), kWaitMs);
    QCOMPARE(manager->panel()->itemCount(), 3);
    entry->clearPage();
    // cleanup() deletes the host with all its children, so the entry is taken out of it first.
    entry->setParent(nullptr);
}

// Until their first fill the panel and the combo button show their forms:
// the notice's design text, "连击\n5s" and an empty ring.
void TstWishPool::formTextsBeforeAnyFill()
{
    vWishPoolWidget panel;
    QCOMPARE(panel.supporterText(),
             QStringLiteral("心愿将在每日凌晨24点失效，目前有<font color=#FF10FFDD >888</font>人助力"));
    vWishPoolCountdownBtn combo;
    // The combo button reads 5s and counts 5 before any start, the same state to which a finished
    // countdown returns.
    QCOMPARE(combo.button()->text(), QStringLiteral("连击\n5s"));
    QCOMPARE(combo.ring()->value(), 0.0);
    QCOMPARE(combo.count(), 5);
}

void TstWishPool::itemShowsTheWish()
{
    vWishPoolItem item;
    VWishPoolItemInfo wish;
    wish.giftId = QStringLiteral("G05");
    wish.giftName = QStringLiteral("<b>荧光棒</b>");
    wish.price = 100;
    wish.completeNum = 10;
    // 12 of 10 is over the goal. The text keeps the 12, but the bar has to be given 10, since
    // QProgressBar ignores a value above its maximum instead of capping it.
    wish.currentNum = 12;
    item.setWishInfo(wish);
    auto* bar = item.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QCOMPARE(bar->maximum(), 10);
    QCOMPARE(bar->value(), 10);
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_progress"))->text(),
             QStringLiteral("<font color=#FF10FFDD>12</font>/10"));
    QCOMPARE(item.findChild<QLabel*>(QStringLiteral("label_price"))->text(), QStringLiteral("100钻石"));
    auto* name = item.findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(name->text(), wish.giftName);
    QCOMPARE(name->textFormat(), Qt::PlainText);
    item.show();
    QVERIFY(item.grab().save(shotPath(QStringLiteral("vWishPoolItem"))));

    VWishPoolItemInfo none;
    // A wish without a gift id is ignored, and the item keeps the wish it had.
    item.setWishInfo(none);
    QCOMPARE(item.wishInfo().giftId, wish.giftId);
    // The gift id is still G05, so this wish is taken although its goal is 0. The bar's maximum
    // then becomes 0 instead of staying at the earlier 10.
    wish.completeNum = 0;
    wish.currentNum = 0;
    item.setWishInfo(wish);
    QCOMPARE(bar->maximum(), 0);
}

void TstWishPool::itemSends_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("grey");
    QTest::addColumn<QString>("anchorId");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("combo");
    QTest::newRow("free gift: package") << "G100" << 0 << kAnchor << "BagCmd.sendPackageGift"
                                        << "" << true;
    QTest::newRow("ordinary gift") << "G05" << 0 << kAnchor << "BagCmd.sendGiftNew"
                                   << "" << true;
    // Only a grey status above 0 blocks the send: -1 goes out like 0, while 1 ends in the toast
    // and no request.
    QTest::newRow("negative grey sends") << "G05" << -1 << kAnchor << "BagCmd.sendGiftNew"
                                         << "" << true;
    QTest::newRow("greyed wish") << "G09" << 1 << kAnchor << ""
                                 << "礼物已失效" << false;
    // The anchor is the logged-in viewer here, so the item refuses before anything is sent.
    QTest::newRow("own room") << "G05" << 0 << kViewer << ""
                              << "不能给自己送礼" << false;
    // The request does leave, so the command is expected, but the combo starts only after an
    // accepted send.
    QTest::newRow("refused send: no combo") << "G404" << 0 << kAnchor << "BagCmd.sendGiftNew"
                                            << "" << false;
}

void TstWishPool::itemSends()
{
    QFETCH(QString, giftId);
    QFETCH(int, grey);
    QFETCH(QString, anchorId);
    QFETCH(QString, command);
    QFETCH(QString, toast);
    QFETCH(bool, combo);
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    vWishPoolItem item;
    VWishPoolItemInfo wish;
    wish.giftId = giftId;
    wish.putGreyStatus = grey;
    wish.completeNum = 50;
    item.setWishInfo(wish);
    item.setAnchorId(anchorId);
    item.show();
    QTest::mouseClick(item.sendButton(), Qt::LeftButton);
    QVERIFY(m_server.settle());
    QCOMPARE(sentCommands(), command.isEmpty() ? QStringList() : QStringList { command });
    if (!command.isEmpty()) {
        const VDevRequest sent = m_server.server->requests(command).first();
        // The userId in the request is the receiver, which is the anchor, and not the viewer who
        // sends. One click sends a group of 1.
        QCOMPARE(sent.message->stringValue(QStringLiteral("userId")), kAnchor);
        QCOMPARE(sent.message->stringValue(QStringLiteral("giftId")), giftId);
        QCOMPARE(sent.message->intValue(QStringLiteral("groupNum")), 1);
        QCOMPARE(sent.message->stringValue(QStringLiteral("roomId")), kRoom);
    }
    QCOMPARE(toasts.isEmpty() ? QString() : toasts.first().first().toString(), toast);
    // Rows that expect no combo pass at once, since the item starts without one. It is settle()
    // above that gives a wrong combo time to show itself.
    QTRY_COMPARE_WITH_TIMEOUT(item.isComboMode(), combo, kWaitMs);
    QCOMPARE(item.sendButton()->isHidden(), combo);
}

// A click on the combo button sends one more gift before the count starts
// again; six ticks without a click bring the normal layout back.
void TstWishPool::comboCountsDownAndSendsOnClick()
{
    vWishPoolItem item;
    VWishPoolItemInfo wish;
    wish.giftId = QStringLiteral("G05");
    wish.completeNum = 50;
    item.setWishInfo(wish);
    item.setAnchorId(kAnchor);
    item.show();
    QTest::mouseClick(item.sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(item.isComboMode(), kWaitMs);
    vWishPoolCountdownBtn* combo = item.comboButton();
    QVERIFY(combo->timer()->isActive());
    QCOMPARE(combo->button()->text(), QStringLiteral("连击\n5s"));
    QVERIFY(item.grab().save(shotPath(QStringLiteral("vWishPoolCountdownBtn"))));
    // The ticks are called by hand, two of them taking the count from 5 to 3, so the test does not
    // wait for seconds to pass.
    combo->sltTimeoutHandle();
    combo->sltTimeoutHandle();
    QCOMPARE(combo->button()->text(), QStringLiteral("连击\n3s"));
    QSignalSpy clicks(combo, &vWishPoolCountdownBtn::sigBtnClick);
    QTest::mouseClick(combo->button(), Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(combo->button()->text(), QStringLiteral("连击\n5s"));
    QVERIFY(m_server.settle());
    // One request comes from the send button and one from the combo button, so the click on the
    // combo sends exactly once.
    QCOMPARE(m_server.server->requests(QStringLiteral("BagCmd.sendGiftNew")).size(), 2);
    // With the timer stopped only the calls below count. A real tick in between would be the sixth
    // and would end the countdown too early.
    combo->timer()->stop();
    QSignalSpy hidden(combo, &vWishPoolCountdownBtn::sigBtnHide);
    for (int tick = 0; tick < 5; ++tick)
        combo->sltTimeoutHandle();
    QCOMPARE(combo->button()->text(), QStringLiteral("连击\n0s"));
    // The fifth tick shows 0s and still leaves the combo in place; only the next one emits
    // sigBtnHide and brings the send button back.
    QVERIFY(hidden.isEmpty());
    combo->sltTimeoutHandle();
    QCOMPARE(hidden.size(), 1);
    QVERIFY(!item.isComboMode());
    QVERIFY(!item.sendButton()->isHidden());
    QCOMPARE(combo->count(), 5);
}

void TstWishPool::cloakStepGoesBeforeTheGift_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<int>("nobleId");
    QTest::addColumn<bool>("cloak");
    QTest::addColumn<bool>("asked");
    const QString cloaked = QStringLiteral("10005"); // a cloaked noble 5 of the demo
    QTest::newRow("cloaked noble 5") << cloaked << 5 << true << true;
    // Nobles 3 and 7 lie just outside 4 to 6 on either side, so a range that is one too wide would
    // send the request and fail the row. The last row shows that the rank alone is not enough
    // without the cloak.
    QTest::newRow("cloaked noble 3") << kViewer << 3 << true << false;
    QTest::newRow("cloaked noble 7") << kViewer << 7 << true << false;
    QTest::newRow("noble 5 without cloak") << cloaked << 5 << false << false;
}

// The anonymity request leaves before the gift on the same channel and the
// flag follows the server's answer; the server itself grants anonymity only
// to nobles 4-6.
void TstWishPool::cloakStepGoesBeforeTheGift()
{
    QFETCH(QString, userId);
    QFETCH(int, nobleId);
    QFETCH(bool, cloak);
    QFETCH(bool, asked);
    const VDevAccounts::Session* session = m_server.server->accounts().openSession(userId);
    QVERIFY(session);
    // init() has logged in the default viewer, so the session id and the user id are both replaced
    // here, before the user's info is asked for.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sessionId"), session->id);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), userId);
    m_server.server->accounts().setUserRoom(userId, kRoom);
    // The info is not there at once, so it is asked for repeatedly until it has come in. Only then
    // can its fields be set below.
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->getUserInfo(userId), kWaitMs);
    const QSharedPointer<vUserInfo> me = vUserInfoManager::getInstance()->getUserInfo(userId);
    // Rank and cloak are changed only in the client's copy. The server goes on judging by its own
    // record, which the check at the end of the test uses.
    me->setNobleId(nobleId);
    me->setWarriorCloak(cloak);
    QSignalSpy anonymous(vGiftManager::getInstance(), &vGiftManager::sigAnonymousSend);
    vWishPoolItem item;
    VWishPoolItemInfo wish;
    wish.giftId = QStringLiteral("G05");
    item.setWishInfo(wish);
    item.setAnchorId(kAnchor);
    QTest::mouseClick(item.sendButton(), Qt::LeftButton);
    QVERIFY(m_server.settle());
    QStringList expected { QStringLiteral("BagCmd.sendGiftNew") };
    if (asked)
        expected.prepend(QStringLiteral("UserCmd.updateAnonymous"));
    QCOMPARE(sentCommands(), expected);
    QCOMPARE(vGiftManager::getInstance()->isAnonymousSend(), asked);
    // The signal comes once when anonymity was asked for and not at all otherwise, so an unchanged
    // flag is not announced.
    QCOMPARE(anonymous.size(), asked ? 1 : 0);
    if (userId == kViewer) {
        const auto refused = trackPromise(UserCmd_updateAnonymous(true));
        QTRY_VERIFY_WITH_TIMEOUT(refused->settled, kWaitMs);
        // The server may refuse by rejecting the promise or by answering with a code other than 1.
        // The value is read only when the promise was not rejected.
        QVERIFY(refused->rejected || refused->value.code != 1);
    }
}

CV_TEST_MAIN(TstWishPool)
#include "tst_wishpool.moc"
