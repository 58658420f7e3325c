// The headline race's bar over the gift panel with its rule toast, and the
// participation popup of the room window, against the local server.
#include "BuilderCheck.h"
#include "CvLogCapture.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "QMyButton.h"
#include "VDevAccounts.h"
#include "VDevHeadlineCommands.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "vHeadlinePartake.h"
#include "vHeadlineProgress.h"
#include "vHeadlineToast.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString kRoom = QStringLiteral("880001");
// A viewer who does not follow the anchor yet.
const QString kOwn = QStringLiteral("10010");
const QString kAnchor = QStringLiteral("10002");
const QString kHeadlineGift = QStringLiteral("A184G001");
const QString kBuffer = QStringLiteral("HeadLineCmd.getBufferProcess");
const QString kData = QStringLiteral("HeadLineCmd.getUserParticipateData");
const QString kParticipate = QStringLiteral("HeadLineCmd.participate");
constexpr int kWaitMs = 30000;

QString labelText(const QWidget* widget, const char* name)
{
    const auto* label = widget->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}
} // namespace

class TstHeadline : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void barForm();
    void barCountdown_data();
    void barCountdown();
    void barShowsTheReply();
    void barRefreshRules();
    void barKeepsItsStateOnFailure();
    void barHidesWithoutRace();
    void barReplyOfDestroyedBarDropped();
    void ruleToastMadeOnce();

    void offerCloses_data();
    void offerCloses();
    void offerNotShown_data();
    void offerNotShown();
    void offerPictureAddress_data();
    void offerPictureAddress();
    void doublePressTakesPartTwice();
    void limitRefusedByServer();

private:
    bool startServer();
    int requests(const QString& command) const { return m_server->requests(command).size(); }
    // The popup with the server's offer shown, leftMs until the result.
    std::unique_ptr<vHeadlinePartake> shownOffer(qint64 leftMs);

    std::unique_ptr<VDevServer> m_server;
    std::unique_ptr<QWidget> m_panel;
};

void TstHeadline::init()
{
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), kOwn);
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = kRoom;
    m_panel = std::make_unique<QWidget>();
    m_panel->resize(369, 399);
}

void TstHeadline::cleanup()
{
    m_panel.reset();
    closeShownWindows();
    m_server.reset();
    VInstanceOwner::resetAll();
}

bool TstHeadline::startServer()
{
    m_server = std::make_unique<VDevServer>();
    return useBuilderServerAs(*m_server, kOwn);
}

// ---- The bar ----

void TstHeadline::barForm()
{
    vHeadlineProgress bar(m_panel.get());
    QCOMPARE(bar.parentWidget(), m_panel.get());
    QVERIFY(!bar.isWindow());
    QVERIFY(bar.isHidden());
    QCOMPARE(bar.size(), QSize(369, 46));
    auto* progress = bar.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QVERIFY(progress);
    QCOMPARE(progress->geometry(), QRect(256, 18, 84, 12));
    QCOMPARE(progress->text(), QStringLiteral("71910/131400"));
    QCOMPARE(progress->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(labelText(&bar, "textLab"), QStringLiteral("最先满足头条值可开启【高光时刻】"));
    QCOMPARE(labelText(&bar, "labelTime"), QStringLiteral("300s"));
    auto* time = bar.findChild<QLabel*>(QStringLiteral("labelTime"));
    QVERIFY(time);
    QCOMPARE(time->geometry(), QRect(216, 17, 36, 14));
    QCOMPARE(time->styleSheet(),
             QStringLiteral("background-color: #FFFFFF;\n\tborder-radius: 6px;\n\tborder: 2px solid transparent;"));
    QCOMPARE(time->alignment(), QLabel().alignment());
    QVERIFY(!bar.isProgressActive());
    QVERIFY(!bar.isCountingDown());
}

void TstHeadline::barCountdown_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("3 s") << 3 << QStringList { "3s", "2s", "1s", "0s", "0" };
    QTest::newRow("0 s") << 0 << QStringList { "0s", "0" };
    QTest::newRow("-5 s") << -5 << QStringList { "-5s", "0" };
}

// The label after the start and after each tick; the last tick stops the timer.
void TstHeadline::barCountdown()
{
    QFETCH(int, seconds);
    QFETCH(QStringList, labels);
    vHeadlineProgress bar(m_panel.get());
    bar.startCountdown(seconds);
    QStringList shown { labelText(&bar, "labelTime") };
    while (shown.size() < labels.size()) {
        QVERIFY(bar.isCountingDown());
        bar.onCountdownTick();
        shown << labelText(&bar, "labelTime");
    }
    QCOMPARE(shown, labels);
    QVERIFY(!bar.isCountingDown());
}

// A headline gift chosen while the bar is hidden asks at once; the reply
// fills the bar and restarts the one countdown.
void TstHeadline::barShowsTheReply()
{
    QVERIFY(startServer());
    m_panel->show();
    VDevHeadlineCommands::setBuffer(*m_server, kRoom, 71910, 131400, 59999);
    vHeadlineProgress bar(m_panel.get());
    emit vSignalsMgr::getInstance()->sigHeadlineGiftChange(kHeadlineGift);
    emit vSignalsMgr::getInstance()->sigShowHeadlineProgress();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), kWaitMs);
    QVERIFY(bar.isProgressActive());
    const VDevRequest request = m_server->requests(kBuffer).constFirst();
    QCOMPARE(request.message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(request.message->stringValue(QStringLiteral("giftId")), kHeadlineGift);
    auto* progress = bar.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QCOMPARE(progress->text(), QStringLiteral("71910/131400"));
    QCOMPARE(labelText(&bar, "labelTime"), QStringLiteral("59s"));
    QVERIFY(bar.isCountingDown());
    bar.onCountdownTick();
    QCOMPARE(bar.leftSeconds(), 58);
    // A second reply: a value above the old maximum, the count from the new time.
    VDevHeadlineCommands::setBuffer(*m_server, kRoom, 200000, 262800, 120000);
    emit vSignalsMgr::getInstance()->sigShowHeadlineProgress();
    QTRY_COMPARE_WITH_TIMEOUT(progress->text(), QStringLiteral("200000/262800"), kWaitMs);
    QCOMPARE(bar.leftSeconds(), 120);
    QCOMPARE(labelText(&bar, "labelTime"), QStringLiteral("120s"));
    QVERIFY(bar.isCountingDown());
}

// Which hub signal and receiver change ask again, by the bar's state.
void TstHeadline::barRefreshRules()
{
    QVERIFY(startServer());
    m_panel->show();
    vHeadlineProgress bar(m_panel.get());
    bar.setGiftId(kHeadlineGift);
    vSignalsMgr* hub = vSignalsMgr::getInstance();
    // Hidden: neither a gift push nor a receiver change asks.
    emit hub->sigUpdateHeadlineProgress();
    bar.onSendUserChanged(kAnchor);
    emit hub->sigShowHeadlineProgress();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isVisible(), kWaitMs);
    QCOMPARE(requests(kBuffer), 1);
    // Shown and active: both ask.
    emit hub->sigUpdateHeadlineProgress();
    QTRY_COMPARE_WITH_TIMEOUT(requests(kBuffer), 2, kWaitMs);
    bar.onSendUserChanged(kAnchor);
    QTRY_COMPARE_WITH_TIMEOUT(requests(kBuffer), 3, kWaitMs);
    // Another gift hides the bar and ends its active state.
    emit hub->sigHideHeadlineProgress();
    QVERIFY(bar.isHidden());
    QVERIFY(!bar.isProgressActive());
    // Shown but inactive: the gift push asks, the receiver change does not.
    bar.show();
    bar.onSendUserChanged(kAnchor);
    emit hub->sigUpdateHeadlineProgress();
    QTRY_COMPARE_WITH_TIMEOUT(requests(kBuffer), 4, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(bar.isProgressActive(), kWaitMs);
    QCOMPARE(requests(kBuffer), 4);
}

// A refusal tells its text; the bar, its numbers and its countdown stay.
void TstHeadline::barKeepsItsStateOnFailure()
{
    QVERIFY(startServer());
    m_panel->show();
    VDevHeadlineCommands::setBuffer(*m_server, kRoom, 500, 131400, 30000);
    vHeadlineProgress bar(m_panel.get());
    bar.setGiftId(kHeadlineGift);
    bar.requestBufferProcess();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isProgressActive(), kWaitMs);
    QSignalSpy toast(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    bar.setGiftId(QStringLiteral("X404"));
    bar.requestBufferProcess();
    QVERIFY(toast.wait(kWaitMs));
    QCOMPARE(toast.first().first().toString(), QStringLiteral("礼物不存在"));
    QVERIFY(bar.isVisible());
    QVERIFY(bar.isProgressActive());
    QCOMPARE(bar.findChild<QProgressBar*>(QStringLiteral("progressBar"))->text(), QStringLiteral("500/131400"));
    QCOMPARE(labelText(&bar, "labelTime"), QStringLiteral("30s"));
}

// A room without a race answers without a message: the bar hides.
void TstHeadline::barHidesWithoutRace()
{
    QVERIFY(startServer());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QStringLiteral("880002"));
    m_panel->show();
    vHeadlineProgress bar(m_panel.get());
    bar.show();
    bar.setGiftId(kHeadlineGift);
    bar.requestBufferProcess();
    QTRY_VERIFY_WITH_TIMEOUT(bar.isHidden(), kWaitMs);
    QVERIFY(!bar.isProgressActive());
    QVERIFY(!bar.isCountingDown());
}

void TstHeadline::barReplyOfDestroyedBarDropped()
{
    QVERIFY(startServer());
    m_server->setReplyDelay(kBuffer, 300);
    QSignalSpy toast(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    auto bar = std::make_unique<vHeadlineProgress>(m_panel.get());
    bar->setGiftId(QStringLiteral("X404"));
    bar->requestBufferProcess();
    bar.reset();
    // A later request of a new bar is answered after the first one.
    vHeadlineProgress next(m_panel.get());
    next.setGiftId(kHeadlineGift);
    next.requestBufferProcess();
    QTRY_VERIFY_WITH_TIMEOUT(next.isProgressActive(), kWaitMs);
    QCOMPARE(toast.count(), 0);
}

void TstHeadline::ruleToastMadeOnce()
{
    m_panel->move(30, 40);
    m_panel->show();
    vHeadlineProgress bar(m_panel.get());
    auto* icon = bar.findChild<QMyButton*>(QStringLiteral("pushButtonMsg"));
    QVERIFY(icon);
    QVERIFY(!bar.ruleToast());
    emit icon->WidgetShow();
    const QPointer<vHeadlineToast> toast = bar.ruleToast();
    QVERIFY(toast);
    QVERIFY(toast->isWindow());
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->pos(), QPoint(1400, 447));
    QCOMPARE(toast->text(),
             QStringLiteral("每轮抢头条前5min内最先获得131400头条值的直播间\n"
                            "可开启100s【高光时刻】，头条值额外+20%（分双区）"));
    emit icon->WidgetHide();
    QVERIFY(toast->isHidden());
    emit icon->WidgetShow();
    QCOMPARE(bar.ruleToast(), toast.data());
    QVERIFY(toast->isVisible());
}

// ---- The participation popup ----

std::unique_ptr<vHeadlinePartake> TstHeadline::shownOffer(qint64 leftMs)
{
    VDevHeadlineCommands::setOfferLeftTime(*m_server, kRoom, leftMs);
    auto offer = std::make_unique<vHeadlinePartake>(m_panel.get());
    offer->hide();
    offer->requestParticipateData(kRoom);
    if (!QTest::qWaitFor([&offer] { return offer->isVisible(); }, kWaitMs))
        return nullptr;
    return offer;
}

void TstHeadline::offerCloses_data()
{
    QTest::addColumn<int>("leftMs");
    QTest::addColumn<int>("closingTick");
    QTest::addColumn<QString>("lastTime");
    QTest::newRow("20 s: one tick after 0s") << 20000 << 21 << QStringLiteral("0s后公布结果");
    QTest::newRow("45 s: the 31st tick") << 45000 << 31 << QStringLiteral("14s后公布结果");
    QTest::newRow("20.9 s counts 20") << 20999 << 21 << QStringLiteral("0s后公布结果");
}

void TstHeadline::offerCloses()
{
    QFETCH(int, leftMs);
    QFETCH(int, closingTick);
    QFETCH(QString, lastTime);
    QVERIFY(startServer());
    m_panel->show();
    const std::unique_ptr<vHeadlinePartake> offer = shownOffer(leftMs);
    QVERIFY(offer);
    QCOMPARE(offer->pos(), QPoint(492, 332));
    QCOMPARE(offer->timeText(), QStringLiteral("%1s后公布结果").arg(leftMs / 1000));
    QCOMPARE(offer->closeCount(), 30);
    QVERIFY(offer->isCountingDown());
    for (int tick = 1; tick < closingTick; ++tick) {
        offer->sltTimeOut();
        QVERIFY2(offer->isVisible(), qPrintable(QStringLiteral("closed on tick %1").arg(tick)));
    }
    offer->sltTimeOut();
    QVERIFY(offer->isHidden());
    QVERIFY(!offer->isCountingDown());
    QCOMPARE(offer->timeText(), lastTime);
}

void TstHeadline::offerNotShown_data()
{
    QTest::addColumn<int>("leftMs");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("toast");
    QTest::newRow("result published") << 0 << 0 << QString();
    QTest::newRow("less than a second") << 999 << 0 << QString();
    QTest::newRow("negative") << -5000 << 0 << QString();
    QTest::newRow("limit used up") << 60000 << 3 << QStringLiteral("参与次数超过3次");
}

void TstHeadline::offerNotShown()
{
    QFETCH(int, leftMs);
    QFETCH(int, taken);
    QFETCH(QString, toast);
    QVERIFY(startServer());
    m_panel->show();
    for (int i = 0; i < taken; ++i) {
        vHeadlinePartake earlier(m_panel.get());
        earlier.requestParticipateData(kRoom);
        earlier.partakeButton();
        QTRY_COMPARE_WITH_TIMEOUT(VDevHeadlineCommands::participationsToday(*m_server, kOwn), i + 1, kWaitMs);
    }
    VDevHeadlineCommands::setOfferLeftTime(*m_server, kRoom, leftMs);
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    vHeadlinePartake offer(m_panel.get());
    offer.show();
    CvLogCapture log;
    offer.requestParticipateData(kRoom);
    if (toast.isEmpty()) {
        // Only a log line: the popup stays as it was, uncounted.
        const QString line = QStringLiteral("HeadLineCmd_getUserParticipateData: leftTime %1").arg(leftMs / 1000);
        QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(line), qPrintable(log.joined()), kWaitMs);
        QVERIFY(offer.isVisible());
        QVERIFY(!offer.isCountingDown());
        QCOMPARE(offer.closeCount(), 0);
        QCOMPARE(toasts.count(), 0);
        return;
    }
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.last().first().toString(), toast);
    QVERIFY(offer.isHidden());
}

void TstHeadline::offerPictureAddress_data()
{
    QTest::addColumn<bool>("logoFolder");
    QTest::newRow("logo folder in front of the path") << true;
    QTest::newRow("no logo folder") << false;
}

// The reply's texts, and its picture path completed once: an address that
// begins with "http" stays as it is.
void TstHeadline::offerPictureAddress()
{
    QFETCH(bool, logoFolder);
    QVERIFY(startServer());
    const QString prefix = logoFolder ? m_server->httpBase() + QStringLiteral("/res") : QString();
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("res/logo/"), prefix);
    m_panel->show();
    const std::unique_ptr<vHeadlinePartake> offer = shownOffer(120000);
    QVERIFY(offer);
    const QString icon = prefix + QStringLiteral("/head/10002.png");
    QCOMPARE(offer->participateData().memberIcon, icon);
    offer->updateView();
    QCOMPARE(offer->participateData().memberIcon, icon);
    QCOMPARE(offer->nameText(), QStringLiteral("演示主播"));
    QCOMPARE(offer->giftText(), QStringLiteral("关注主播有几率获得【荧光棒礼物】*10，（每天限获0/3次）"));
    QCOMPARE(offer->timeText(), QStringLiteral("120s后公布结果"));
    QCOMPARE(offer->buttonText(), QStringLiteral("关注参与"));
    if (logoFolder) {
        auto* picture = offer->findChild<QLabel*>(QStringLiteral("labelPic"));
        QTRY_VERIFY_WITH_TIMEOUT(!picture->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
        QCOMPARE(picture->pixmap(Qt::ReturnByValue).size(), QSize(66, 66));
    }
}

// Two presses before the reply send two participations; the first follows
// the anchor.
void TstHeadline::doublePressTakesPartTwice()
{
    QVERIFY(startServer());
    m_panel->show();
    const std::unique_ptr<vHeadlinePartake> offer = shownOffer(60000);
    QVERIFY(offer);
    m_server->setReplyDelay(kParticipate, 300);
    QSignalSpy toasts(vSignalsMgr::getInstance(), &vSignalsMgr::sigLiveToast);
    auto* button = offer->findChild<QPushButton*>(QStringLiteral("partakeButton"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 2, kWaitMs);
    for (const QList<QVariant>& toast : qAsConst(toasts))
        QCOMPARE(toast.first().toString(), QStringLiteral("参与成功，等待公布"));
    QCOMPARE(requests(kParticipate), 2);
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kOwn), 2);
    QVERIFY(offer->isHidden());
    QVERIFY(m_server->accounts().isFollowing(kOwn, kAnchor));
    // The next offer reads the count and the follow back.
    offer->requestParticipateData(kRoom);
    QTRY_VERIFY_WITH_TIMEOUT(offer->isVisible(), kWaitMs);
    QCOMPARE(offer->giftText(), QStringLiteral("关注主播有几率获得【荧光棒礼物】*10，（每天限获2/3次）"));
    QCOMPARE(offer->buttonText(), QStringLiteral("马上参与"));
}

// The server counts the day's participations of the session user: the
// fourth is refused and the popup stays for another try.
void TstHeadline::limitRefusedByServer()
{
    QVERIFY(startServer());
    m_panel->show();
    const std::unique_ptr<vHeadlinePartake> offer = shownOffer(60000);
    QVERIFY(offer);
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    for (int i = 1; i <= 3; ++i) {
        offer->show();
        offer->partakeButton();
        QTRY_VERIFY_WITH_TIMEOUT(offer->isHidden(), kWaitMs);
    }
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kOwn), 3);
    offer->show();
    offer->partakeButton();
    QVERIFY(toasts.wait(kWaitMs));
    QCOMPARE(toasts.first().first().toString(), QStringLiteral("今日参与次数已用完"));
    QCOMPARE(requests(kParticipate), 4);
    QCOMPARE(VDevHeadlineCommands::participationsToday(*m_server, kOwn), 3);
    QVERIFY(offer->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(offer->findChild<QPushButton*>(QStringLiteral("partakeButton"))->isEnabled(), kWaitMs);
    // The next day counts again.
    m_server->setServerTimeOffsetMs(24LL * 3600 * 1000);
    offer->partakeButton();
    QTRY_COMPARE_WITH_TIMEOUT(VDevHeadlineCommands::participationsToday(*m_server, kOwn), 1, kWaitMs);
}

CV_TEST_MAIN(TstHeadline)
#include "tst_headline.moc"
