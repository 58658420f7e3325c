// The room gift panel's window: the shipped strip and the window it maps as,
// the receiver box, the whole-mic switch, the red dots, the special-gift
// routing with its placement and countdowns, and the deactivation rules.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "CvXStacking.h"
#include "GiftPanelFixture.h"
#include "IniSettings.h"
#include "KxServerResponse.h"
#include "MyCmd.h"
#include "UiWindowReport.h"
#include "VDevBagCommands.h"
#include "VDevGiftPanelCommands.h"
#include "VDevHeadlineCommands.h"
#include "VDevRequest.h"
#include "VDevServer.h"
#include "vFestivalLuckyBagBase.h"
#include "vFestivalLuckyBags.h"
#include "vGiftBoxPanel.h"
#include "vHeadlineProgress.h"
#include "vLuckyBagBase.h"
#include "vLuckyBagMgr.h"
#include "VProtoBufMessage.h"
#include "vSignalsMgr.h"
#include "vSnowProgress.h"
#include "vWeekStarW.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace GiftPanelFixture;

class TstGiftPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void shippedPanel();
    void opensOverTheRoomWindow_data();
    void opensOverTheRoomWindow();
    void reopensAboveTheRoomWindow();
    void receiversFromRoom();
    void wholeMicSwitch_data();
    void wholeMicSwitch();
    void packageRedDot();
    void stampRedDot();
    void openingOnATabClearsItsDot();
    void routing_data();
    void routing();
    void familySevenShowsContents();
    void sendCountdown_data();
    void sendCountdown();
    void registry();
    void popupDataOrder();
    void deactivation_data();
    void deactivation();
    void activePopupKeepsThePanel_data();
    void activePopupKeepsThePanel();
    void specialPopupReportsAsTheMidAutumnOne();
    void luckyBagHelper_data();
    void luckyBagHelper();
    void headlineBar();
    void snowStripFollowsTheReceiver();
    void takesClicksOnlyWhereItShows();

private:
    vGiftPanel* shownPanel();
    QWidget* popupNamed(vGiftPanel* panel, const QString& name);

    Session m_session;
};

void TstGiftPanel::init()
{
    QVERIFY(m_session.start());
    QVERIFY(loadShippedTables());
    m_session.enterRoom({ kOwn, QStringLiteral("20001"), QStringLiteral("20002"), QStringLiteral("10002") },
                        { QStringLiteral("10002") });
}

void TstGiftPanel::cleanup()
{
    VLiveSession::getInstance()->roomType = 0;
    VLiveSession::getInstance()->liveList.clear();
    VLiveSession::getInstance()->liveUserId.clear();
    m_session.stop();
}

vGiftPanel* TstGiftPanel::shownPanel()
{
    vGiftPanel* panel = openPanel();
    // Focus goes only to a mapped window.
    if (panel && QTest::qWaitForWindowExposed(panel, kWaitMs))
        panel->activateWindow();
    return panel;
}

void TstGiftPanel::shippedPanel()
{
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QCOMPARE(panel->size(), QSize(369, 399));
    QCOMPARE(panel->minimumSize(), QSize(369, 399));
    QCOMPARE(panel->maximumSize(), QSize(369, 399));
    QVERIFY(panel->isWindow());
    QCOMPARE(int(panel->windowFlags()), 0x40000813);
    QVERIFY(panel->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(panel->windowTitle(), QStringLiteral("礼物面板"));
    QCOMPARE(stripTexts(panel), (QStringList { "礼物", "活动", "星座", "贵族", "礼盒", "背包", "整蛊", "印章" }));
    QCOMPARE(checkedTabText(panel), QStringLiteral("礼物"));
    // The form's own gift, activity, constellation and annual buttons are out of the strip.
    for (const char* name :
         { "radioButton_gift", "radioButton_activity", "radioButton_constellation", "radioButton_annual" })
        QVERIFY2(panel->findChild<QWidget*>(name)->isHidden(), name);
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("snowWidget"))->isHidden());
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("widget_allMic"))->isHidden());
    // Opening again reuses the one panel.
    QCOMPARE(openPanel(), panel);
    if (qEnvironmentVariableIsSet("CV_SHOT_DIR"))
        panel->grab().save(qEnvironmentVariable("CV_SHOT_DIR") + QStringLiteral("/giftpanel.png"));
}

// The panel opens at its place in the room window, kept inside the room
// window and the screen, and its frame hides what lies under it.
void TstGiftPanel::opensOverTheRoomWindow_data()
{
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("room wide enough") << QRect(100, 50, 1400, 900) << QPoint(1070, 465);
    QTest::newRow("the shipped room size") << QRect(312, 86, 1295, 908) << QPoint(312 + 1295 - 369, 501);
    QTest::newRow("room low on the screen") << QRect(200, 600, 1295, 908) << QPoint(200 + 1295 - 369, 1080 - 399);
}

void TstGiftPanel::opensOverTheRoomWindow()
{
    QFETCH(QRect, room);
    QFETCH(QPoint, expected);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(room);
    m_session.live.window = &window;
    vGiftPanel* panel = openPanel();
    m_session.live.window = nullptr;
    QVERIFY(panel);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QCOMPARE(panel->screen()->availableGeometry(), QRect(0, 0, 1920, 1080));
    QCOMPARE(panel->frameGeometry().topLeft(), expected);
    // The frame hides what lies under it: no text of the room shows through.
    auto* frame = panel->findChild<QFrame*>(QStringLiteral("frame"));
    QVERIFY(frame);
    const QImage image = panel->grab(frame->geometry()).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect inside = image.rect().adjusted(8, 8, -8, -8);
    for (const QPoint& at :
         { inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight(), inside.center() })
        QVERIFY2(qAlpha(image.pixel(at)) == 255,
                 qPrintable(QStringLiteral("alpha %1 at %2,%3").arg(qAlpha(image.pixel(at))).arg(at.x()).arg(at.y())));
    const QJsonObject shown = UiWindowReport::window(UiWindowReport::now(true), panel->objectName());
    QVERIFY(!shown.isEmpty());
    QVERIFY2(!shown.contains(QStringLiteral("translucent")),
             qPrintable(QJsonDocument(shown.value(QStringLiteral("translucentPart")).toArray()).toJson()));
}

// Shown again after the room window came up over the hidden panel (a
// re-entry after a reconnect raises it), the panel lies over the room window.
void TstGiftPanel::reopensAboveTheRoomWindow()
{
    if (!CvXStacking::unavailable().isEmpty())
        QSKIP(qPrintable(CvXStacking::unavailable()));
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(312, 86, 1295, 908);
    m_session.live.window = &window;
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    panel->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.raise();
    QTRY_VERIFY(CvXStacking::isAbove(&window, panel) || !CvXStacking::topmostFirst().contains(quint64(panel->winId())));
    QCOMPARE(openPanel(), panel);
    m_session.live.window = nullptr;
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    QTRY_VERIFY(CvXStacking::isAbove(panel, &window));
}

// Online users without oneself, the room's anchors first.
void TstGiftPanel::receiversFromRoom()
{
    vGiftPanel* panel = openPanel();
    auto* box = panel->findChild<QComboBox*>(QStringLiteral("comboBox_user"));
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    QCOMPARE(items, (QStringList { "10002", "20001", "20002" }));
    QCOMPARE(panel->getSelectedUserId(), QStringLiteral("10002"));
    QSignalSpy receiver(vSignalsMgr::getInstance(), &vSignalsMgr::sigRecvIdChanged);
    panel->selectReceiver(QStringLiteral("20002"));
    QCOMPARE(panel->getSelectedUserId(), QStringLiteral("20002"));
    QCOMPARE(receiver.count(), 1);
    QCOMPARE(receiver.first().first().toString(), QStringLiteral("20002"));
    // Without a user record yet the name label shows the id (queued).
    auto* name = box->findChild<QLabel*>(QStringLiteral("receiverName"));
    QTRY_VERIFY_WITH_TIMEOUT(!name->text().isEmpty(), kWaitMs);
    // An id not in the box changes nothing.
    panel->selectReceiver(QStringLiteral("99999"));
    QCOMPARE(panel->getSelectedUserId(), QStringLiteral("20002"));
    // Opening for a receiver picks him; closing empties the box.
    vGiftManager::getInstance()->showGiftPanel(1001, QStringLiteral("20001"), QString());
    QCOMPARE(panel->getSelectedUserId(), QStringLiteral("20001"));
    panel->close();
    QCOMPARE(box->count(), 0);
    QVERIFY(panel->getSelectedUserId().isEmpty());
}

void TstGiftPanel::wholeMicSwitch_data()
{
    QTest::addColumn<int>("roomType");
    QTest::addColumn<QStringList>("liveList");
    QTest::addColumn<QString>("liveUserId");
    QTest::addColumn<bool>("shown");
    QTest::newRow("live room") << 1 << QStringList { "20001" } << "20001" << false;
    QTest::newRow("channel with another anchor") << 2 << QStringList { kOwn, "20001" } << "" << true;
    QTest::newRow("channel of oneself only") << 2 << QStringList { kOwn } << kOwn << false;
    QTest::newRow("channel, an empty id") << 2 << QStringList { "" } << "" << true;
}

void TstGiftPanel::wholeMicSwitch()
{
    QFETCH(int, roomType);
    QFETCH(QStringList, liveList);
    QFETCH(QString, liveUserId);
    QFETCH(bool, shown);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = roomType;
    session->liveList = liveList;
    session->liveUserId = liveUserId;
    vGiftPanel* panel = openPanel();
    auto* frame = panel->findChild<QFrame*>(QStringLiteral("frame_sendAll"));
    QCOMPARE(frame->isVisibleTo(panel), shown);
    if (!shown)
        return;
    QSignalSpy all(vGiftManager::getInstance(), &vGiftManager::sigSelectedSendAll);
    QTest::mouseClick(panel->findChild<QWidget*>(QStringLiteral("pushButton_wholeMic")), Qt::LeftButton);
    QVERIFY(panel->isSendAll());
    QVERIFY(panel->findChild<QWidget*>(QStringLiteral("widget_allMic"))->isVisibleTo(panel));
    QCOMPARE(all.count(), 1);
    QCOMPARE(all.first().first().toBool(), true);
    // Every opening switches it off again; the stamp tab hides it.
    openPanel();
    QVERIFY(!panel->isSendAll());
    panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_stamp"))->click();
    QVERIFY(!frame->isVisibleTo(panel));
}

// The dot shows while the server has new goods; opening the package clears it there.
void TstGiftPanel::packageRedDot()
{
    vGiftPanel* panel = openPanel();
    auto* dot = panel->findChild<QLabel*>(QStringLiteral("label_package_red"));
    QTRY_VERIFY_WITH_TIMEOUT(dot->isVisibleTo(panel), kWaitMs);
    panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_package"))->click();
    QVERIFY(!dot->isVisibleTo(panel));
    QTRY_COMPARE_WITH_TIMEOUT(m_session.server->requests(QStringLiteral("MyCmd.openNewTips")).size(), 1, kWaitMs);
    // The server has cleared the bit for the user.
    qint64 data = -1;
    MyCmd_getTipsData(0x4000).then([&data](const KxServerResponse& reply) {
        data = reply.pbMsg ? reply.pbMsg->intValue(QStringLiteral("data")) : -2;
    });
    QTRY_COMPARE_WITH_TIMEOUT(data, qint64(0), kWaitMs);
    // New goods bring it back.
    VDevGiftPanelCommands::markNewGoods(*m_session.server, kOwn);
    openPanel();
    QTRY_VERIFY_WITH_TIMEOUT(dot->isVisibleTo(panel), kWaitMs);
}

void TstGiftPanel::stampRedDot()
{
    QVERIFY(GiftCellTables::loadConfig(m_session.folder, { { "364", "3" } }));
    vGiftPanel* panel = openPanel();
    auto* dot = panel->findChild<QLabel*>(QStringLiteral("label_stamp_red"));
    QVERIFY(dot->isVisibleTo(panel));
    panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_stamp"))->click();
    QVERIFY(!dot->isVisibleTo(panel));
    QCOMPARE(IniSettings(QStringLiteral("CvsettingTemp.ini")).getValue(kOwn, QStringLiteral("StampRed")),
             QStringLiteral("3"));
    openPanel();
    QVERIFY(!dot->isVisibleTo(panel));
    // A raised threshold shows it again; no threshold never shows it.
    QVERIFY(GiftCellTables::loadConfig(m_session.folder, { { "364", "4" } }));
    openPanel();
    QVERIFY(dot->isVisibleTo(panel));
    QVERIFY(GiftCellTables::loadConfig(m_session.folder, { { "364", "x" } }));
    openPanel();
    QVERIFY(!dot->isVisibleTo(panel));
}

// Opened straight on the stamp or the package tab, the panel (hidden until it
// shows) clears that tab's dot as a click on the tab does.
void TstGiftPanel::openingOnATabClearsItsDot()
{
    QVERIFY(GiftCellTables::loadConfig(m_session.folder, { { "364", "3" } }));
    vGiftPanel* panel = openPanel(3);
    auto* stampDot = panel->findChild<QLabel*>(QStringLiteral("label_stamp_red"));
    auto* packageDot = panel->findChild<QLabel*>(QStringLiteral("label_package_red"));
    QVERIFY(!stampDot->isVisibleTo(panel));
    QCOMPARE(IniSettings(QStringLiteral("CvsettingTemp.ini")).getValue(kOwn, QStringLiteral("StampRed")),
             QStringLiteral("3"));
    QTRY_VERIFY_WITH_TIMEOUT(packageDot->isVisibleTo(panel), kWaitMs);
    panel->close();
    openPanel(1);
    QTRY_COMPARE_WITH_TIMEOUT(m_session.server->requests(QStringLiteral("MyCmd.openNewTips")).size(), 1, kWaitMs);
    // Answered after the panel's own tips question: the panel has its answer by then.
    qint64 data = -1;
    MyCmd_getTipsData(0x4000).then([&data](const KxServerResponse& reply) {
        data = reply.pbMsg ? reply.pbMsg->intValue(QStringLiteral("data")) : -2;
    });
    QTRY_COMPARE_WITH_TIMEOUT(data, qint64(0), kWaitMs);
    QVERIFY(!packageDot->isVisibleTo(panel));
}

QWidget* TstGiftPanel::popupNamed(vGiftPanel* panel, const QString& name)
{
    // A registered popup that claims the gifts of its id list (the lucky bags
    // before it claim only what the server lists).
    if (name == QLatin1String("bag"))
        return panel->luckyBagMgr()->luckyBagList().at(1);
    if (name == QLatin1String("giftBox"))
        return panel->findChild<vGiftBoxPanel*>();
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (QString::fromLatin1(w->metaObject()->className()) == name)
            return w;
    }
    return nullptr;
}

void TstGiftPanel::routing_data()
{
    QTest::addColumn<QStringList>("claimers");
    QTest::addColumn<QStringList>("shown");
    const QString love = QStringLiteral("vLoveSeasonLuckyBagWidget");
    const QString special = QStringLiteral("vMidAutmnFestivalSpecialWidget");
    const QString autumn = QStringLiteral("vMidAutumnFestivalLuckWidget");
    const QString qixi = QStringLiteral("vTanabataLuckBagWidget");
    // A registered popup: the support-ticket panel claims its two gifts itself.
    const QString ticket = QStringLiteral("vSupportTicket");
    QTest::newRow("registered popup") << QStringList { ticket } << QStringList { ticket };
    QTest::newRow("registered popup and special") << QStringList { ticket, special } << QStringList { ticket, special };
    QTest::newRow("registered popup before love season") << QStringList { ticket, love } << QStringList { ticket };
    QTest::newRow("love season") << QStringList { love } << QStringList { love };
    QTest::newRow("love season and special") << QStringList { love, special } << QStringList { love, special };
    QTest::newRow("mid-autumn shows its bag") << QStringList { autumn } << QStringList { autumn };
    QTest::newRow("special before mid-autumn") << QStringList { special, autumn } << QStringList { special };
    QTest::newRow("qixi") << QStringList { qixi } << QStringList { qixi };
    QTest::newRow("love season before qixi") << QStringList { love, qixi } << QStringList { love };
    QTest::newRow("nobody") << QStringList {} << QStringList {};
}

// Which popups a click on a claimed gift shows, each centred 6 px above the frame.
void TstGiftPanel::routing()
{
    QFETCH(QStringList, claimers);
    QFETCH(QStringList, shown);
    // The mid-autumn popup claims its own fixed ids only, the support-ticket
    // panel its own gifts; the other popups take the id as the server's.
    const QString autumn = QStringLiteral("vMidAutumnFestivalLuckWidget");
    const bool ticket = claimers.contains(QStringLiteral("vSupportTicket"));
    const QString gift = claimers.contains(autumn) ? QStringLiteral("A172G01")
        : ticket                                   ? QStringLiteral("A184G001")
                                                   : QStringLiteral("LB900");
    vGiftPanel* panel = openPanel();
    for (const QString& name : claimers) {
        QWidget* popup = popupNamed(panel, name);
        QVERIFY2(popup, qPrintable(name));
        if (auto* festival = qobject_cast<vFestivalLuckyBagBase*>(popup))
            festival->setLuckyBagIds({ gift });
    }
    // The gift box shows lucky-bag contents of family 7 only when nobody claims the gift.
    popupNamed(panel, QStringLiteral("giftBox"))->show();
    CvLogCapture log;
    panel->sltGiftClicked(gift);
    // The routing writes no line of its own.
    QVERIFY(!log.joined().contains(QStringLiteral("vGiftPanel::sltGiftClicked")));
    const QStringList all { "vSupportTicket", "vLoveSeasonLuckyBagWidget", "vMidAutmnFestivalSpecialWidget",
                            "vMidAutumnFestivalLuckWidget", "vTanabataLuckBagWidget" };
    const QRect frame(panel->findChild<QFrame*>(QStringLiteral("frame"))->mapToGlobal(QPoint()),
                      panel->findChild<QFrame*>(QStringLiteral("frame"))->size());
    for (const QString& name : all) {
        QWidget* popup = popupNamed(panel, name);
        // The mid-autumn and collection-value popups show with the server's reply.
        QTRY_COMPARE_WITH_TIMEOUT(popup->isVisible(), shown.contains(name), kWaitMs);
        if (!popup->isVisible())
            continue;
        QCOMPARE(popup->pos().y() + popup->height() + 6, frame.top());
        QCOMPARE(popup->pos().x(), frame.left() + (frame.width() - popup->width()) / 2);
        if (auto* festival = qobject_cast<vFestivalLuckyBagBase*>(popup))
            QCOMPARE(festival->currentLuckyId(), gift);
    }
    QCOMPARE(popupNamed(panel, QStringLiteral("giftBox"))->isVisible(), !shown.isEmpty());
}

// A gift of family 7 that no popup claims shows its lucky-bag contents in the gift box.
void TstGiftPanel::familySevenShowsContents()
{
    vGiftPanel* panel = openPanel();
    auto* box = panel->findChild<vGiftBoxPanel*>();
    QVERIFY(VGiftListMgr::getInstance()->checkGiftFamilyEq(QStringLiteral("A125G07"), 7));
    panel->sltGiftClicked(QStringLiteral("A125G07"));
    QVERIFY(box->isVisible());
    QCOMPARE(box->mode(), 1);
    // Claimed by a lucky bag, the box keeps its state; unclaimed and of no family, it hides.
    panel->luckyBagMgr()->luckyBagList().at(1)->setGiftIdList({ "A125G07" });
    panel->sltGiftClicked(QStringLiteral("A125G07"));
    QVERIFY(box->isVisible());
    panel->sltGiftClicked(QStringLiteral("G01"));
    QVERIFY(!box->isVisible());
}

void TstGiftPanel::sendCountdown_data()
{
    QTest::addColumn<QString>("claimer");
    QTest::addColumn<QString>("counting");
    QTest::newRow("love season") << "vLoveSeasonLuckyBagWidget"
                                 << "vLoveSeasonLuckyBagWidget";
    QTest::newRow("special") << "vMidAutmnFestivalSpecialWidget"
                             << "vMidAutmnFestivalSpecialWidget";
    QTest::newRow("mid-autumn is never asked") << "vMidAutumnFestivalLuckWidget"
                                               << "vTanabataLuckBagWidget";
    QTest::newRow("nobody: qixi") << ""
                                  << "vTanabataLuckBagWidget";
}

// A send hands its gift id to one festival popup's countdown.
void TstGiftPanel::sendCountdown()
{
    QFETCH(QString, claimer);
    QFETCH(QString, counting);
    vGiftPanel* panel = openPanel();
    // The mid-autumn popup claims its own ids and has no countdown; the Qixi
    // popup counts only ids the server offers.
    const bool autumn = claimer == QLatin1String("vMidAutumnFestivalLuckWidget");
    const QString sent = autumn ? QStringLiteral("A172G01") : QStringLiteral("LB901");
    static_cast<vFestivalLuckyBagBase*>(popupNamed(panel, QStringLiteral("vTanabataLuckBagWidget")))
        ->setLuckyBagIds({ sent });
    if (!claimer.isEmpty() && !autumn)
        static_cast<vFestivalLuckyBagBase*>(popupNamed(panel, claimer))->setLuckyBagIds({ sent });
    emit vGiftManager::getInstance()->sigSendLuckyBag(QString());
    for (vFestivalLuckyBagBase* popup : panel->findChildren<vFestivalLuckyBagBase*>())
        QVERIFY(!popup->isCounting());
    emit vGiftManager::getInstance()->sigSendLuckyBag(sent);
    for (vFestivalLuckyBagBase* popup : panel->findChildren<vFestivalLuckyBagBase*>()) {
        const bool expected = QString::fromLatin1(popup->metaObject()->className()) == counting;
        QCOMPARE(popup->isCounting(), expected);
        auto* collection = qobject_cast<vCollectionLuckyBagBase*>(popup);
        if (expected)
            QCOMPARE(collection ? collection->countdownLuckyId() : popup->currentLuckyId(), sent);
    }
}

// The registry: ten popups in order, one claimer shown at a time, closed together.
void TstGiftPanel::registry()
{
    vGiftPanel* panel = openPanel();
    vLuckyBagMgr* bags = panel->luckyBagMgr().data();
    const QList<vLuckyBagBase*> list = bags->luckyBagList();
    QCOMPARE(list.size(), 10);
    // The combination tip, the trump bar and the detail tip become windows with their first show.
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(list.at(i)->isWindow(), i != 3 && i != 7 && i != 8);
    bags->addLuckyBag(list.first());
    QCOMPARE(bags->luckyBagList().size(), 10);
    QVERIFY(!bags->hasLuckyBag(QStringLiteral("G01")));
    QVERIFY(!bags->showLuckyBag(QStringLiteral("G01")));
    list.at(2)->setGiftIdList({ "A" });
    // The eighth, the trump bar, serves the titled trump gifts, on the server too.
    const QJsonArray trump { QJsonObject { { "giftId", "A" }, { "isTitle", true } },
                             QJsonObject { { "giftId", "B" }, { "isTitle", true } } };
    VDevBagCommands::setTrumpGifts(*m_session.server, trump);
    vGiftManager::getInstance()->setTrumpGifts({ { "A", true }, { "B", true } });
    QCOMPARE(bags->showLuckyBag(QStringLiteral("A")), list.at(2));
    QVERIFY(list.at(2)->isVisible());
    QCOMPARE(bags->showLuckyBag(QStringLiteral("B")), list.at(7));
    QVERIFY(!list.at(2)->isVisible());
    QVERIFY(list.at(7)->isVisible());
    QVERIFY(list.at(7)->isWindow());
    QList<vLuckyBagBase*> deactive;
    connect(bags, &vLuckyBagMgr::sigWindowDeactive, this, [&deactive](vLuckyBagBase* w) { deactive << w; });
    emit list.at(7)->sigWindowDeactive(list.at(7));
    QCOMPARE(deactive, QList<vLuckyBagBase*> { list.at(7) });
    bags->closeAll();
    QVERIFY(!list.at(7)->isVisible());
    vGiftManager::getInstance()->setTrumpGifts({});
}

// The popups' server data go out in this order: the registered popups, then
// the ids of the Qixi popup, of the mid-autumn ingredient popup, of the
// mid-autumn collection popup and of the love-season popup.
void TstGiftPanel::popupDataOrder()
{
    const QString offered = QStringLiteral("WishPoolCmd.getLuckyBagGiftIds");
    const QString special = QStringLiteral("SpecialLuckyBagCmd.listSpeciaLuckBagId");
    QStringList sent;
    QObject context;
    connect(m_session.server.get(), &VDevServer::sigRequest, &context, [&](const VDevRequest& request) {
        if (request.command == offered || request.command == special)
            sent << request.command;
    });
    QVERIFY(openPanel());
    QTRY_VERIFY_WITH_TIMEOUT(sent.size() >= 8, kWaitMs);
    QCOMPARE(sent.mid(0, 8), (QStringList { special, special, special, special, offered, special, offered, offered }));
}

void TstGiftPanel::deactivation_data()
{
    QTest::addColumn<QString>("activated");
    QTest::addColumn<bool>("panelStays");
    QTest::newRow("another window") << "other" << false;
    QTest::newRow("its lucky bag") << "bag" << true;
    QTest::newRow("its love-season popup") << "vLoveSeasonLuckyBagWidget" << true;
    QTest::newRow("its gift box") << "giftBox" << true;
}

// Losing activation closes panel and popups, unless one of its popups became active.
void TstGiftPanel::deactivation()
{
    QFETCH(QString, activated);
    QFETCH(bool, panelStays);
    vGiftPanel* panel = shownPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel, kWaitMs));
    QWidget other;
    other.resize(200, 100);
    QWidget* target = &other;
    if (activated != QLatin1String("other")) {
        target = popupNamed(panel, activated);
        if (auto* bag = qobject_cast<vLuckyBagBase*>(target)) {
            bag->setGiftIdList({ "LB902" });
            panel->sltGiftClicked(QStringLiteral("LB902"));
        }
        target->resize(200, 100);
    }
    target->show();
    target->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(target, kWaitMs));
    if (panelStays) {
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), target, kWaitMs);
        QCoreApplication::processEvents();
        QVERIFY(panel->isVisible());
        QVERIFY(target->isVisible());
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), kWaitMs);
    QCOMPARE(panel->findChild<QComboBox*>(QStringLiteral("comboBox_user"))->count(), 0);
}

// A popup that reports losing activation while it is itself the active
// window closes neither itself nor the panel.
void TstGiftPanel::activePopupKeepsThePanel_data()
{
    QTest::addColumn<bool>("weekStar"); // else the gift box
    QTest::newRow("gift box") << false;
    QTest::newRow("week star") << true;
}

void TstGiftPanel::activePopupKeepsThePanel()
{
    QFETCH(bool, weekStar);
    vGiftPanel* panel = shownPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel, kWaitMs));
    QWidget* popup = nullptr;
    if (weekStar) {
        const QString giftId = VGiftListMgr::getInstance()->getGiftList().value(0).giftId;
        QTRY_VERIFY_WITH_TIMEOUT(vGiftManager::getInstance()->isWeekStarGift(giftId), kWaitMs);
        QVERIFY(QMetaObject::invokeMethod(panel, "sltWeekStarClicked", Q_ARG(QString, giftId)));
        popup = panel->findChild<vWeekStarW*>();
    } else {
        popup = popupNamed(panel, QStringLiteral("giftBox"));
        popup->resize(200, 100);
        popup->show();
    }
    QVERIFY(popup);
    popup->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(popup, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), popup, kWaitMs);
    if (weekStar)
        emit qobject_cast<vWeekStarW*>(popup)->sigWindowDeactive();
    else
        emit qobject_cast<vGiftBoxPanel*>(popup)->sigWindowDeactive();
    QVERIFY(panel->isVisible());
    QVERIFY(popup->isVisible());
}

// The mid-autumn special popup's loss of activation is taken as the
// mid-autumn popup's: with that popup active, nothing closes.
void TstGiftPanel::specialPopupReportsAsTheMidAutumnOne()
{
    vGiftPanel* panel = shownPanel();
    QVERIFY(QTest::qWaitForWindowActive(panel, kWaitMs));
    QWidget* midAutumn = popupNamed(panel, QStringLiteral("vMidAutumnFestivalLuckWidget"));
    auto* special
        = qobject_cast<vFestivalLuckyBagBase*>(popupNamed(panel, QStringLiteral("vMidAutmnFestivalSpecialWidget")));
    QVERIFY(midAutumn && special);
    midAutumn->resize(200, 100);
    midAutumn->show();
    midAutumn->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(midAutumn, kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), midAutumn, kWaitMs);
    emit special->sigWindowDeactive();
    QVERIFY(panel->isVisible());
    QVERIFY(midAutumn->isVisible());
}

void TstGiftPanel::luckyBagHelper_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("tabIdx");
    QTest::addColumn<QString>("checked");
    QTest::newRow("accepted: the third tab") << true << 2 << "星座";
    QTest::newRow("accepted: beyond the strip") << true << 40 << "礼物";
    QTest::newRow("rejected") << false << 2 << "礼物";
}

// An accepted helper dialog shows the panel on the tab at that place of the strip.
void TstGiftPanel::luckyBagHelper()
{
    QFETCH(bool, accept);
    QFETCH(int, tabIdx);
    QFETCH(QString, checked);
    vGiftPanel* panel = openPanel();
    QCOMPARE(checkedTabText(panel), QStringLiteral("礼物"));
    int answered = 0;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        ++answered;
        accept ? dialog->accept() : dialog->reject();
    });
    poll.start();
    emit vGiftManager::getInstance()->sigUseLuckyBagHelper(tabIdx, QStringLiteral("G01"));
    poll.stop();
    QCOMPARE(answered, 1);
    QCOMPARE(checkedTabText(panel), checked);
    if (accept)
        QVERIFY(panel->isVisible());
}

// The panel's one headline bar, which a receiver change asks again while
// it shows the race. (Opening the panel selects its first gift, whose
// requests name that gift.)
void TstGiftPanel::headlineBar()
{
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    const QList<vHeadlineProgress*> bars = panel->findChildren<vHeadlineProgress*>();
    QCOMPARE(bars.size(), 1);
    vHeadlineProgress* bar = bars.first();
    QCOMPARE(bar->parentWidget(), panel);
    QCOMPARE(bar->pos(), QPoint(0, 0));
    const QString rocket = QStringLiteral("A184G001");
    const auto rocketRequests = [this, &rocket] {
        int count = 0;
        for (const VDevRequest& request : m_session.server->requests(QStringLiteral("HeadLineCmd.getBufferProcess")))
            count += request.message->stringValue(QStringLiteral("giftId")) == rocket ? 1 : 0;
        return count;
    };
    VDevHeadlineCommands::setBuffer(*m_session.server, kRoom, 1200, 131400, 90000);
    emit vSignalsMgr::getInstance()->sigHeadlineGiftChange(rocket);
    emit vSignalsMgr::getInstance()->sigShowHeadlineProgress();
    QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible() && bar->isProgressActive() && rocketRequests() >= 1, kWaitMs);
    QCOMPARE(bar->leftSeconds(), 90);
    // Only the receiver change asks for this gift again.
    const int asked = rocketRequests();
    emit vGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("20002"));
    QTRY_VERIFY_WITH_TIMEOUT(rocketRequests() > asked, kWaitMs);
}

// The snow strip follows the gift manager's receiver, asks again at each new
// receiver while it shows, and fills from the server's task.
void TstGiftPanel::snowStripFollowsTheReceiver()
{
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    auto* strip = panel->findChild<vSnowProgress*>(QStringLiteral("snowWidget"));
    QVERIFY(strip);
    // The first gift (G01) is no snow gift, though "A172G01" of the list ends with its id.
    QVERIFY(strip->isHidden());
    const QString detail = QStringLiteral("HongBaoRainCmd.getUserHongbaoTaskDetail");
    const auto askedUsers = [this, &detail] {
        QStringList users;
        for (const VDevRequest& request : m_session.server->requests(detail))
            users << request.message->stringValue(QStringLiteral("userId"));
        return users;
    };
    QCOMPARE(askedUsers(), QStringList());
    emit vGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("10002"));
    QCOMPARE(strip->userId(), QStringLiteral("10002"));
    emit vSignalsMgr::getInstance()->sigShowSnowProgress();
    QVERIFY(strip->isVisible());
    auto* bar = strip->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("120/300"), kWaitMs);
    emit vGiftManager::getInstance()->sigSelectedSendUser(QStringLiteral("10010"));
    QTRY_COMPARE_WITH_TIMEOUT(askedUsers(), (QStringList { "10002", "10010" }), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(bar->text(), QStringLiteral("0/300"), kWaitMs);
    emit vSignalsMgr::getInstance()->sigHideSnowProgress();
    QVERIFY(strip->isHidden());
}

// The clear strips around the body pass their clicks to what lies under
// them; the snow strip and the headline bar take theirs while they show.
void TstGiftPanel::takesClicksOnlyWhereItShows()
{
    vGiftPanel* panel = openPanel();
    QVERIFY(panel);
    auto* body = panel->findChild<QFrame*>(QStringLiteral("frame"));
    auto* strip = panel->findChild<vSnowProgress*>(QStringLiteral("snowWidget"));
    vHeadlineProgress* bar = panel->findChild<vHeadlineProgress*>();
    QVERIFY(body && strip && bar && strip->isHidden() && bar->isHidden());
    QVERIFY2(body->y() > 0 && body->geometry().bottom() < panel->height() - 1, "no clear strip to check");
    const QPoint above(body->width() / 2, body->y() / 2);
    const QPoint below(body->width() / 2, (body->geometry().bottom() + panel->height()) / 2);
    QVERIFY2(!cvTakesClicksAt(panel, above), "the clear strip above the body takes its clicks");
    QVERIFY2(!cvTakesClicksAt(panel, below), "the clear strip below the body takes its clicks");
    QVERIFY(cvTakesClicksAt(panel, body->geometry().center()));
    emit vSignalsMgr::getInstance()->sigShowSnowProgress();
    QVERIFY(cvTakesClicksAt(panel, strip->geometry().center()));
    emit vSignalsMgr::getInstance()->sigHideSnowProgress();
    QVERIFY(!cvTakesClicksAt(panel, strip->geometry().center()) || strip->geometry().intersects(body->geometry()));
    bar->show();
    QVERIFY(cvTakesClicksAt(panel, bar->geometry().center()));
}

CV_TEST_MAIN(TstGiftPanel)
#include "tst_giftpanel.moc"
