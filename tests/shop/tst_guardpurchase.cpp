// The guard purchase against the local server: the prompt's outcomes (joined,
// renewed, too little balance, a refusal, a time-out) with the phone rule,
// one request per click, and the card leading through its prompts for the
// room's anchor, its count and expiry from the live manager's guard data.
#include "BoxAnswerer.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTableRows.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "vCertificationWidget.h"
#include "VDevEconomy.h"
#include "VDevFansCommands.h"
#include "VDevServer.h"
#include "VFansConfigMgr.h"
#include "VGlobalConfig.h"
#include "VGuardPrompt.h"
#include "VGuardPromptDone.h"
#include "VGuardPromptFail.h"
#include "VGuardsSuggest.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VSystemConfigMgr.h"
#include "vUserInfo.h"
#include "vUserInfoManager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The upper limit of a wait, not a pause: the QTRY macros and QSignalSpy::wait() return as soon as
// their condition holds, so a passing run does not spend these 30 seconds.
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
// The viewer already guards this anchor on the server, so purchases for it are filled with renew
// set and its card opens with an expiry.
const QString kAnchor = QStringLiteral("10002");
const QString kNewAnchor = QStringLiteral("10006"); // no guards
// The command's name as the server knows it; the tests count, silence and delay requests by it.
const QString kBuy = QStringLiteral("ShopCmd.buyFansGroup");

// Without CV_SOURCE_DIR the variable reads as an empty string and the path starts at the file
// system's root, so the load checks in init() are where a missing setting shows.
QString shippedTable(const char* name)
{
    return qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/") + QLatin1String(name);
}

// Searches the whole tree below w by object name and gives null when the name or the type does not
// match. The callers use the result directly, so a rename in a form has to be made here too.
template <class T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

// A request without a decoded message gives an empty string, so the comparison that uses it fails
// with a readable text and does not crash.
QString requestText(const VDevRequest& request, const char* field)
{
    return request.message ? request.message->stringValue(QLatin1String(field)) : QString();
}

} // namespace

// Each test gets its own server, login and live-manager double from init(), and cleanup() takes
// them down again. A test therefore sets just what it varies: the balance on the server, the
// room's anchor, the phone rule or the way the server answers a purchase.
class TstGuardPurchase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void outcomes_data();
    void outcomes();
    void phoneRule_data();
    void phoneRule();
    void oneRequestAtATime();
    void cardRenewsTheRoomsAnchor();
    void cardJoinsAndCountsTheNewGuard();
    void cardShortOfDiamondsLeadsToRecharge();

private:
    // Usable only between init() and cleanup(), while m_fixture is set.
    VDevServer& server() { return m_fixture->server(); }
    // The live manager in a live room of anchorId.
    void enterAnchorRoom(const QString& anchorId);
    // SystemConfig.json with entry 36 set, loaded by the client.
    void loadPhoneRule(const QString& value);
    // Counts since the last clearRequests(). The login side may ask for the wallet as well, so
    // outcomes() compares with a count taken before the click and not with a fixed number.
    int walletRequests() { return server().requests(QStringLiteral("BagCmd.getWallet")).size(); }

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Answers the message boxes during a test and keeps their texts and titles; an empty list of
    // texts proves that no box came up.
    std::unique_ptr<BoxAnswerer> m_boxes;
    // Lives as long as the test object, so the changed SystemConfig.json in it is overwritten by
    // each loadPhoneRule().
    QTemporaryDir m_tables;
    // The live manager's ports for the guard widgets, but for the recharge
    // window, which is counted.
    struct GuardLive : CvLiveDouble
    {
        // Starts at 0 for each test, since init() makes a new double.
        int recharges = 0;
        // Looked up at each call and not stored, because cleanup() resets the singletons between
        // tests and a kept pointer could outlast its object.
        static VLiveMgr* live() { return VLiveMgr::getInstance(); }
        // The one port here that does not reach the live manager: the test needs to know that the
        // recharge window was asked for, not to have it open.
        void openRechargeOnLowBalance() override { ++recharges; }
        QString currentAnchorId(bool* isSelf) override { return live()->currentAnchorId(isSelf); }
        FansGroupData guardData() override { return live()->guardData(); }
        void storeGroupName(const QString& name) override { live()->storeGroupName(name); }
        // Forwarding to the real manager is what makes a click in a prompt end as a request at the
        // local server, where the tests count it.
        QtPromise::QPromise<KxServerResponse> buyFansGroup(const QString& id, const QString& anchorId) override
        {
            return live()->buyFansGroup(id, anchorId);
        }
        QtPromise::QPromise<void> getFansGroupList(const QString& liveUserId, int start, int end) override
        {
            return live()->getFansGroupList(liveUserId, start, end);
        }
        QtPromise::QPromise<void> setFansGroupName(const QString& name) override
        {
            return live()->setFansGroupName(name);
        }
        QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int sourceType) override
        {
            return live()->checkSensitiveWord(text, sourceType);
        }
        void updateFansGroupData() override { live()->updateFansGroupData(); }
        void showGuardsPay(int index) override { live()->showGuardsPay(index); }
        void showCertification() override { live()->showCertification(); }
    };
    std::unique_ptr<GuardLive> m_live;
};

void TstGuardPurchase::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

void TstGuardPurchase::init()
{
    // The login has to come before the tables and the double are used: the purchases are made by
    // the logged-in viewer, whose balance the tests set by id on the server.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    m_live = std::make_unique<GuardLive>();
    QVERIFY(VFansConfigMgr::getInstance()->loadListTable(shippedTable("FansConfig.json")));
    // With rule 1 a viewer without a phone number may buy, so the tests that are not about the
    // phone rule reach the server. phoneRule() loads its own value over this one.
    loadPhoneRule(QStringLiteral("1"));
    m_boxes = std::make_unique<BoxAnswerer>();
    // The room window's answer to a purchase: the guard data again, then the refresh.
    VLiveMgr* live = VLiveMgr::getInstance();
    // The card tests emit this signal by hand to load the guard data, and a successful purchase
    // emits it too. As live is also the context object, the connection ends with it.
    connect(live, &VLiveMgr::sigUpdateFansGroupData, live, [live] {
        bool isSelf = false;
        // The anchor is asked for when the signal arrives, not when it is connected, since a test
        // enters its room after init(). The count signal follows only once the data has come, so a
        // test that waits for it can open a card on loaded data.
        live->getFansGroupData(live->getCurrentAnchorId(&isSelf)).then(live, [live] {
            emit live->sigUpdateGuardsNum(1);
        });
    });
    // From here on the counts hold the test's own requests, which lets the tests expect exact
    // numbers such as 1 purchase.
    server().clearRequests();
}

void TstGuardPurchase::cleanup()
{
    // The order matters: the box answerer and the double go while the singletons they work with
    // still exist, then the server stops, then the singletons are reset. The fixture object goes
    // last, after its users.
    m_boxes.reset();
    m_live.reset();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// Sets the manager's fields directly, without a request or a signal. The guard data is not loaded
// by this; a test that needs it emits sigUpdateFansGroupData afterwards. The room takes the
// anchor's id as its own.
void TstGuardPurchase::enterAnchorRoom(const QString& anchorId)
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->inRoom = true;
    live->roomType = 1;
    live->liveRoomId = anchorId;
}

// Changes one value in a copy of the shipped table, so the other entries stay as the client ships
// them. A failed check in here leaves only this helper: the test is marked as failed but its
// caller runs on.
void TstGuardPurchase::loadPhoneRule(const QString& value)
{
    QFile shipped(shippedTable("SystemConfig.json"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QString path = m_tables.filePath(QStringLiteral("SystemConfig.json"));
    QFile file(path);
    // Truncate matters on the second load in a test: the file of the first load is still there,
    // and a shorter text would otherwise keep the old tail.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(cvTableWithValue(shipped.readAll(), QStringLiteral("36"), QStringLiteral("value"), value));
    // Closing writes the buffered text out before the manager opens the same path.
    file.close();
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(path));
    // Shows that entry 36 itself carries the new value, not just that the file could be parsed.
    QCOMPARE(VSystemConfigMgr::getInstance()->getInfoByDefine(36).value, value);
}

void TstGuardPurchase::outcomes_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<double>("diamonds");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("renew");
    QTest::addColumn<int>("success"); // -1 none, 0 joined, 1 renewed
    QTest::addColumn<bool>("fail");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("1: joined") << kNewAnchor << 5000.0 << false << false << 0 << false << "" << true;
    QTest::newRow("1: renewed") << kAnchor << 5000.0 << false << true << 1 << false << "" << true;
    // A balance of 0 makes the server refuse with 2006. That is reported by sigGuardBuyFail and
    // not by a box, hence fail is true and the box text empty.
    QTest::newRow("2006: the short-balance prompt") << kAnchor << 0.0 << false << true << -1 << true << "" << false;
    QTest::newRow("another code: its text")
        << QStringLiteral("10003") << 5000.0 << false << false << -1 << false << "主播不存在" << false;
    // The same purchase as in the renewed row, but the server stays silent; the text in the box
    // then comes from the client's own time-out.
    QTest::newRow("no answer: boxed like a refusal")
        << kAnchor << 5000.0 << true << true << -1 << false << "超时，请稍后再试" << false;
}

// Joined and renewed report with the stored flag and refresh wallet and guard
// data; 2006 only reports; a refusal and a time-out are boxed with the
// reply's text and ask for nothing more.
void TstGuardPurchase::outcomes()
{
    QFETCH(QString, anchor);
    QFETCH(double, diamonds);
    QFETCH(bool, silent);
    QFETCH(bool, renew);
    QFETCH(int, success);
    QFETCH(bool, fail);
    QFETCH(QString, box);
    QFETCH(bool, refreshed);
    VDevEconomy::setDiamondOf(server(), kViewer, diamonds);
    // The short time-out of 300 ms ends the silent row quickly; it has to be set before the click
    // that starts the request.
    if (silent) {
        server().setSilent(kBuy, true);
        VGlobalConfig::getInstance()->setConfig(QStringLiteral("RequestTimeoutMs"), QStringLiteral("300"));
    }
    VGuardPrompt prompt;
    QSignalSpy succeeded(&prompt, &VGuardPrompt::sigGuardBuySuccess);
    QSignalSpy failed(&prompt, &VGuardPrompt::sigGuardBuyFail);
    QSignalSpy dataChanged(VLiveMgr::getInstance(), &VLiveMgr::sigUpdateFansGroupData);
    const int wallets = walletRequests();
    // The renew flag given here is the one the prompt hands back with sigGuardBuySuccess. It comes
    // from the caller and not from the server's reply.
    prompt.setGuardInfo(anchor, QStringLiteral("主播"), 30, QStringLiteral("1"), renew);
    prompt.show();
    auto* ok = child<QPushButton>(&prompt, "pushButton_ok");
    CvLogCapture log;
    ok->click();
    // The reply needs the event loop, which does not run between click() and this line, so OK must
    // still be off here.
    QVERIFY(!ok->isEnabled());
    // OK coming back on marks the end of the purchase for success, refusal and time-out alike. The
    // checks below rely on it and need no waits of their own, apart from the wallet request.
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kWaitMs);
    const QList<VDevRequest> sent = server().requests(kBuy);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(requestText(sent.first(), "id"), QStringLiteral("1"));
    QCOMPARE(requestText(sent.first(), "anchorId"), anchor);
    // For example success 1 expects one signal carrying true, success 0 one signal carrying false,
    // and -1 no signal.
    QCOMPARE(succeeded.count(), success < 0 ? 0 : 1);
    if (success >= 0)
        QCOMPARE(succeeded.first().first().toBool(), success == 1);
    QCOMPARE(failed.count(), fail ? 1 : 0);
    QCOMPARE(m_boxes->texts, box.isEmpty() ? QStringList() : QStringList { box });
    if (!box.isEmpty()) {
        QCOMPARE(m_boxes->titles, QStringList { QStringLiteral("提示") });
        QVERIFY(log.joined().contains(QStringLiteral("buyFansGroup fail1")));
    }
    QCOMPARE(dataChanged.count(), refreshed ? 1 : 0);
    // The wallet request goes out on its own after the purchase has ended, so its arrival at the
    // server is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(walletRequests(), wallets + (refreshed ? 1 : 0), kWaitMs);
    // The prompt does not hide itself, whatever the outcome; the card does that when it leads on
    // to the next prompt.
    QVERIFY(prompt.isVisible());
    server().setSilent(kBuy, false);
}

void TstGuardPurchase::phoneRule_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("sent");
    // Rule 0 together with an empty phone number is the one pair that stops the purchase. Rule 1
    // and an empty rule let it through.
    QTest::newRow("rule 0, no phone: binding dialog") << "0"
                                                      << "" << false;
    QTest::newRow("rule 0, a phone") << "0"
                                     << "13800000001" << true;
    QTest::newRow("rule 1, no phone") << "1"
                                      << "" << true;
    QTest::newRow("rule empty, no phone") << ""
                                          << "" << true;
}

void TstGuardPurchase::phoneRule()
{
    QFETCH(QString, rule);
    QFETCH(QString, mobile);
    QFETCH(bool, sent);
    loadPhoneRule(rule);
    vUserInfoManager::getInstance()->setMobile(mobile);
    VDevEconomy::setDiamondOf(server(), kViewer, 5000);
    VGuardPrompt prompt;
    prompt.setGuardInfo(kAnchor, QStringLiteral("主播"), 30, QStringLiteral("1"), true);
    prompt.show();
    // The dialog is a singleton, so it is first shown to be hidden; otherwise its being visible
    // below would not prove that the click opened it.
    QVERIFY(!vCertificationWidget::getInstance()->isVisible());
    CvLogCapture log;
    auto* ok = child<QPushButton>(&prompt, "pushButton_ok");
    ok->click();
    if (sent) {
        QTRY_COMPARE_WITH_TIMEOUT(server().requests(kBuy).size(), 1, kWaitMs);
        // Waits for the purchase to end, so that the check on the dialog covers the reply as well
        // and cleanup() does not stop the server under an open request.
        QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kWaitMs);
        QVERIFY(!vCertificationWidget::getInstance()->isVisible());
    } else {
        // No wait here: the dialog opens within click(), and OK stays on because no purchase has
        // begun. The missing log line shows that the phone rule is applied before the slot's
        // purchase part starts.
        QVERIFY(ok->isEnabled());
        QVERIFY(vCertificationWidget::getInstance()->isVisible());
        QVERIFY(!log.joined().contains(QStringLiteral("VGuardPrompt::sltPushButtonOK begin")));
        vCertificationWidget::getInstance()->hide();
        QCOMPARE(server().requests(kBuy).size(), 0);
    }
}

// OK is off while the purchase runs: a second click sends nothing; a fill
// turns it on again, and its click sends a purchase of its own.
void TstGuardPurchase::oneRequestAtATime()
{
    // Enough for two purchases, so the second success cannot fail for want of diamonds.
    VDevEconomy::setDiamondOf(server(), kViewer, 1e6);
    // The delay keeps the first purchase out while the test clicks again, hides, refills and
    // clicks once more.
    server().setReplyDelay(kBuy, 1500);
    VGuardPrompt prompt;
    prompt.setGuardInfo(kAnchor, QStringLiteral("主播"), 180, QStringLiteral("2"), true);
    prompt.show();
    QSignalSpy succeeded(&prompt, &VGuardPrompt::sigGuardBuySuccess);
    auto* ok = child<QPushButton>(&prompt, "pushButton_ok");
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    // Closed and filled again while the purchase is out.
    prompt.hide();
    prompt.setGuardInfo(kAnchor, QStringLiteral("主播"), 180, QStringLiteral("2"), true);
    prompt.show();
    QVERIFY(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!ok->isEnabled());
    // Three clicks, two requests: the one on the disabled button is lost. The first purchase still
    // reports its success after the prompt was hidden and refilled, so both arrive.
    QTRY_COMPARE_WITH_TIMEOUT(succeeded.count(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), kWaitMs);
    QCOMPARE(server().requests(kBuy).size(), 2);
}

// The demo viewer guards the demo anchor: the card shows the group's count and
// the membership's end, renews, and its renewed prompt closes it.
void TstGuardPurchase::cardRenewsTheRoomsAnchor()
{
    enterAnchorRoom(kAnchor);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy loaded(live, &VLiveMgr::sigUpdateGuardsNum);
    emit live->sigUpdateFansGroupData();
    QVERIFY(loaded.wait(kWaitMs));
    VDevEconomy::setDiamondOf(server(), kViewer, 20000);
    // The card takes the anchor's name from the user record and falls back to the id without one.
    // The name checks below need the record with its nickname to be there before the card is
    // filled.
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->getUserInfo(kAnchor)
                                 && !vUserInfoManager::getInstance()->getUserInfo(kAnchor)->getNickName().isEmpty(),
                             kWaitMs);
    VGuardsSuggest card;
    QVERIFY(card.setOpenInfo());
    // Index 0 is the half year: 180 days, the number the prompt's second line and the new expiry
    // are checked against.
    card.selectDuration(0);
    card.show();
    // The expected count and end are read from the server, so the test does not depend on how many
    // guards the demo data holds.
    const QString members = QStringLiteral("成员：%1").arg(VDevFansCommands::memberCount(server(), kAnchor));
    QCOMPARE(child<QLabel>(&card, "label_anchornum")->text(), members);
    QVERIFY(child<QLabel>(&card, "label_xufei")->isVisible());
    const qint64 end = VDevFansCommands::overtimeOf(server(), kAnchor, kViewer);
    QCOMPARE(child<QLabel>(&card, "label_xufeitime")->text(), QStringLiteral("到期时间：") + VLiveMgr::formatDate(end));
    QCOMPARE(child<QLabel>(&card, "label_anchorname")->text(), QStringLiteral("演示主播"));
    QVERIFY(child<QLabel>(&card, "label_ktfwname")->text().startsWith(QStringLiteral("演示主播<font")));
    // The logo arrives later than the texts. pixmap() is null as long as none is set, so it is
    // tested before its content.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(&card, "label_anchorlogo")->pixmap()
                                 && !child<QLabel>(&card, "label_anchorlogo")->pixmap()->isNull(),
                             kWaitMs);
    child<QPushButton>(&card, "pushButton_join")->click();
    auto* prompt = card.findChild<VGuardPrompt*>();
    QVERIFY(prompt->isVisible());
    QVERIFY(child<QLabel>(prompt, "label_line1")->text().startsWith(QStringLiteral("确定续费")));
    QCOMPARE(child<QLabel>(prompt, "label_line2")->text(), QStringLiteral("成为TA的守护天使180天？"));
    child<QPushButton>(prompt, "pushButton_ok")->click();
    auto* renewed = card.findChild<VGuardPromptRenew*>();
    QTRY_VERIFY_WITH_TIMEOUT(renewed->isVisible(), kWaitMs);
    QVERIFY(prompt->isHidden());
    // A renewal adds to the old end and does not start from today. 180 days are 15,552,000,000 ms,
    // more than a 32-bit int holds, hence the LL.
    QCOMPARE(VDevFansCommands::overtimeOf(server(), kAnchor, kViewer), end + 180LL * 86400000);
    // The refresh shows the new end before the card closes.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&card, "label_xufeitime")->text(),
                              QStringLiteral("到期时间：") + VLiveMgr::formatDate(end + 180LL * 86400000), kWaitMs);
    // 20000 less the half year's price of 5400 leaves 14600. The value is the client's own, so it
    // also shows that the wallet was asked for and taken over.
    QTRY_COMPARE_WITH_TIMEOUT(vUserInfoManager::getInstance()->getDiamondCount(), qint64(20000 - 5400), kWaitMs);
    // OK on the result prompt closes the card, and closing empties its anchor, so the next opening
    // fills it anew.
    child<QPushButton>(renewed, "pushButton_ok")->click();
    QVERIFY(card.isHidden());
    QVERIFY(card.anchorId().isEmpty());
}

// An anchor without guards: "立即加入", the joined prompt, and one member.
void TstGuardPurchase::cardJoinsAndCountsTheNewGuard()
{
    enterAnchorRoom(kNewAnchor);
    VLiveMgr* live = VLiveMgr::getInstance();
    QSignalSpy loaded(live, &VLiveMgr::sigUpdateGuardsNum);
    emit live->sigUpdateFansGroupData();
    QVERIFY(loaded.wait(kWaitMs));
    // No duration is picked in this test, so the purchase is for the card's first choice, the
    // month.
    VDevEconomy::setDiamondOf(server(), kViewer, 1500);
    VGuardsSuggest card;
    QVERIFY(card.setOpenInfo());
    card.show();
    QCOMPARE(child<QLabel>(&card, "label_anchornum")->text(), QStringLiteral("成员：0"));
    QCOMPARE(child<QPushButton>(&card, "pushButton_join")->text(), QStringLiteral("立即加入"));
    child<QPushButton>(&card, "pushButton_join")->click();
    auto* prompt = card.findChild<VGuardPrompt*>();
    QVERIFY(child<QLabel>(prompt, "label_line1")->text().startsWith(QStringLiteral("确认购买")));
    child<QPushButton>(prompt, "pushButton_ok")->click();
    auto* joined = card.findChild<VGuardPromptSuccess*>();
    QTRY_VERIFY_WITH_TIMEOUT(joined->isVisible(), kWaitMs);
    // The same open card moves from 0 to 1 and shows the renewal part, without setOpenInfo() being
    // called again: the count signal alone refreshes it.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>(&card, "label_anchornum")->text(), QStringLiteral("成员：1"), kWaitMs);
    QVERIFY(child<QLabel>(&card, "label_xufei")->isVisible());
    child<QPushButton>(joined, "pushButton_close")->click();
    QVERIFY(card.isHidden());
}

void TstGuardPurchase::cardShortOfDiamondsLeadsToRecharge()
{
    // No guard data is loaded here; the card opens all the same, as it needs just the room's
    // anchor.
    enterAnchorRoom(kAnchor);
    VDevEconomy::setDiamondOf(server(), kViewer, 10);
    VGuardsSuggest card;
    QVERIFY(card.setOpenInfo());
    card.show();
    // Index 3 is the lifetime guard, whose prompt names no number of days.
    card.selectDuration(3);
    child<QPushButton>(&card, "pushButton_join")->click();
    auto* prompt = card.findChild<VGuardPrompt*>();
    QCOMPARE(child<QLabel>(prompt, "label_line2")->text(), QStringLiteral("成为TA的守护天使一生？"));
    child<QPushButton>(prompt, "pushButton_ok")->click();
    auto* fail = card.findChild<VGuardPromptFail*>();
    QTRY_VERIFY_WITH_TIMEOUT(fail->isVisible(), kWaitMs);
    QVERIFY(prompt->isHidden());
    QVERIFY(m_boxes->texts.isEmpty());
    // OK hides the short-balance prompt and asks for the recharge window through the double. The
    // card stays open behind it, so the duration chosen is still there.
    child<QPushButton>(fail, "pushButton_ok")->click();
    QVERIFY(fail->isHidden());
    QCOMPARE(m_live->recharges, 1);
    QVERIFY(card.isVisible());
}

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
CV_TEST_MAIN(TstGuardPurchase)

#include "tst_guardpurchase.moc"
