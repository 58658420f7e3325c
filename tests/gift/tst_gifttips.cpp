// The gift panel's static gift tips: the cupid gift's detail tip (the one
// gift it serves from the server's cupid list, its lock status reaching the
// panel) and the combination lucky-bag tip; their pictures and their pages.
#include "ActivityCmd.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "PromiseOutcome.h"
#include "vBiDongKissDetailWidget.h"
#include "vCombinationLuckyBagWidget.h"
#include "VDevBagCommands.h"
#include "vGiftScroll.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace GiftPanelFixture;

namespace {
// Builds one row of the cupid list a test hands to the server. The name repeats the id, and the
// icon stays empty unless a test needs a picture to fetch; validTime is a double because the value
// does not fit a 32-bit int.
QJsonObject cupidEntry(const QString& giftId, int type, int status, const QString& icon = QString())
{
    return QJsonObject {
        { "giftId", giftId },   { "type", type }, { "validTime", 4102444800000.0 },  { "status", status },
        { "giftName", giftId }, { "icon", icon }, { "desc", QStringLiteral("说明") }
    };
}
} // namespace

// Each run of a slot sits between init() and cleanup(), so it has a session and a server state of
// its own. A slot ending in _data fills the table for the slot it is named after, which then runs
// once per row.
class TstGiftTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void readsTheCupidGift_data();
    void readsTheCupidGift();
    void refusedReplyChangesNothing();
    void lockStatusReachesThePanel();
    void formOnceLogoEachShow();
    void combinationServesOneGift();
    void combinationFormAndBubble();
    void pageOnlyOnTheH5Server_data();
    void pageOnlyOnTheH5Server();

private:
    // A tip of its own, its data asked once; false when the reply never came.
    bool loadedTip(vBiDongKissDetailWidget& tip);

    // Started by init() and stopped by cleanup(). The tests reach the server, the table folder and
    // the list of opened pages through it.
    Session m_session;
};

void TstGiftTips::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstGiftTips::init()
{
    // The session has to run first: the two addresses set below are built from its server's
    // httpBase().
    QVERIFY(m_session.start());
    QVERIFY(loadShippedTables());
    m_session.enterRoom({ kOwn, QStringLiteral("10002") }, { QStringLiteral("10002") });
    // The closing slash matters when links are resolved: "gift/x.html" against ".../h5/" gives
    // ".../h5/gift/x.html", while against ".../h5" it would replace the last segment and give
    // ".../gift/x.html".
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), m_session.server->httpBase() + "/h5/");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"), m_session.server->httpBase() + "/res/");
}

void TstGiftTips::cleanup()
{
    // The live session is a singleton, so a room type left set here would reach the next test.
    VLiveSession::getInstance()->roomType = 0;
    m_session.stop();
}

bool TstGiftTips::loadedTip(vBiDongKissDetailWidget& tip)
{
    // The spy is connected before the request goes out, so the signal cannot slip by. wait() ends
    // at the first emission, and the size check then fails the load if the reply was reported more
    // than once.
    QSignalSpy updated(&tip, &vBiDongKissDetailWidget::sigUpdateLockStatus);
    tip.requestData();
    return updated.wait(kWaitMs) && updated.size() == 1;
}

void TstGiftTips::readsTheCupidGift_data()
{
    QTest::addColumn<QJsonArray>("entries");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<int>("status");
    // Only type 2 makes the cupid gift. Without one the tip ends with an empty id and status 0,
    // even though the rows carry 1 and -1.
    QTest::newRow("types 1 and 3 only: no gift")
        << QJsonArray { cupidEntry("G100", 1, 1), cupidEntry("A184G016", 3, -1) } << QString() << 0;
    QTest::newRow("one type 2") << QJsonArray { cupidEntry("G100", 1, 1), cupidEntry("G03", 2, -1) } << "G03" << -1;
    // G05 replaces G03 and brings its own status, 1 instead of -1. G07 comes last in the list but
    // is of type 3, so it does not count.
    QTest::newRow("two type 2: the later wins")
        << QJsonArray { cupidEntry("G03", 2, -1), cupidEntry("G05", 2, 1), cupidEntry("G07", 3, -1) } << "G05" << 1;
    QTest::newRow("empty list") << QJsonArray {} << QString() << 0;
}

void TstGiftTips::readsTheCupidGift()
{
    QFETCH(QJsonArray, entries);
    QFETCH(QString, giftId);
    QFETCH(int, status);
    // The list must be in place before loadedTip(), which asks for it just once.
    VDevBagCommands::setCupid(*m_session.server, kOwn, entries);
    vBiDongKissDetailWidget tip;
    QVERIFY(loadedTip(tip));
    // With no cupid gift the list still has one entry, the empty string, so the expected value is
    // built from giftId in that case too.
    QCOMPARE(tip.giftIdList(), QStringList { giftId });
    QCOMPARE(tip.getLockStatus(), status);
    QCOMPARE(tip.cupidGiftInfo().giftId, giftId);
    // For the rows without a gift neither containsGift("") nor the description is looked at.
    if (!giftId.isEmpty()) {
        QVERIFY(tip.containsGift(giftId));
        QCOMPARE(tip.cupidGiftInfo().desc, QStringLiteral("说明"));
    }
    QVERIFY(!tip.containsGift(QStringLiteral("G01")));
}

// A refusal keeps the last gift and is not reported.
void TstGiftTips::refusedReplyChangesNothing()
{
    // The first, accepted load gives the tip the gift G03 with status -1, the state that has to
    // survive the refusal.
    VDevBagCommands::setCupid(*m_session.server, kOwn, QJsonArray { cupidEntry("G03", 2, -1) });
    vBiDongKissDetailWidget tip;
    QVERIFY(loadedTip(tip));
    // Another user's list is refused by the server.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10002"));
    // This spy starts after the first load, so it counts only what the reload would report.
    QSignalSpy updated(&tip, &vBiDongKissDetailWidget::sigUpdateLockStatus);
    tip.reloadData();
    // Replies come in order: once a later request settles, the refusal was handled.
    const auto probe = trackPromise(ActivityCmd_getCupidByUserId(QStringLiteral("10002")));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    // Three requests: the tip's first load, its reload and the probe. This proves that the reload
    // was really sent and not skipped.
    QCOMPARE(m_session.server->requests(QStringLiteral("ActivityCmd.getCupidByUserId")).size(), 3);
    QCOMPARE(updated.size(), 0);
    QCOMPARE(tip.giftIdList(), QStringList { "G03" });
    QCOMPARE(tip.getLockStatus(), -1);
}

// The panel's own tip: its status marks the gift on the annual page.
void TstGiftTips::lockStatusReachesThePanel()
{
    // Two gifts share tab 7, so the test can tell a mark on the cupid gift from a mark on the
    // whole page.
    const QJsonArray rows {
        GiftCellTables::giftRow(QStringLiteral("G100"), { { "showTab", 0 } }),
        GiftCellTables::giftRow(QStringLiteral("A184G014"), { { "showTab", 7 }, { "maxGroup", 99 } }),
        GiftCellTables::giftRow(QStringLiteral("A184G016"), { { "showTab", 7 }, { "maxGroup", 99 } })
    };
    QVERIFY(GiftCellTables::loadGifts(m_session.folder, rows));
    VDevBagCommands::setCupid(*m_session.server, kOwn, QJsonArray { cupidEntry("A184G016", 2, -1) });
    vGiftPanel* panel = openPanel(7);
    auto* tip = panel->findChild<vBiDongKissDetailWidget*>();
    QVERIFY(tip);
    vGiftScroll* annual = nullptr;
    // Finds the page by its content: the one with a cell for A184G016. The neighbour A184G014 is
    // later looked up on this same page.
    for (vGiftScroll* page : panel->findChildren<vGiftScroll*>()) {
        for (QAbstractButton* cell : page->cells()) {
            if (cell->property("giftId").toString() == QLatin1String("A184G016"))
                annual = page;
        }
    }
    QVERIFY(annual);
    // Looks the cell up afresh on each call, so it also works if the page has rebuilt its cells.
    // The 99 for a missing cell differs from the expected -1, 0 and 1, so a lost cell fails the
    // comparison.
    const auto canUse = [annual](const char* id) {
        for (QAbstractButton* cell : annual->cells()) {
            if (cell->property("giftId").toString() == QLatin1String(id))
                return cell->property("GiftCanUse").toInt();
        }
        return 99;
    };
    tip->requestData();
    QTRY_COMPARE_WITH_TIMEOUT(canUse("A184G016"), -1, kWaitMs);
    // The status belongs to the cupid gift alone; its neighbour stays at 0.
    QCOMPARE(canUse("A184G014"), 0);
    // The same gift now comes back with status 1. A second request has to move the cell from -1 to
    // 1 without the panel being opened again.
    VDevBagCommands::setCupid(*m_session.server, kOwn, QJsonArray { cupidEntry("A184G016", 2, 1) });
    tip->requestData();
    QTRY_COMPARE_WITH_TIMEOUT(canUse("A184G016"), 1, kWaitMs);
}

void TstGiftTips::formOnceLogoEachShow()
{
    // The fourth argument names an icon, so that there is a logo to fetch.
    VDevBagCommands::setCupid(*m_session.server, kOwn, QJsonArray { cupidEntry("G03", 2, 1, "G03") });
    vBiDongKissDetailWidget tip;
    QVERIFY(loadedTip(tip));
    // Loading the data does not build the form; the first showForGift() does.
    QVERIFY(!tip.isFormReady());
    QVERIFY(!tip.findChild<QLabel*>(QStringLiteral("label_giftLogo")));
    tip.showForGift(QStringLiteral("G03"));
    QVERIFY(tip.isFormReady());
    QCOMPARE(tip.size(), QSize(359, 56));
    // The whole flag word is compared, so one flag too many fails as well as one missing.
    QCOMPARE(int(tip.windowFlags()), 0x40000803);
    QVERIFY(tip.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(tip.windowTitle(), QStringLiteral("壁咚亲亲"));
    auto* logo = tip.findChild<QLabel*>(QStringLiteral("label_giftLogo"));
    QVERIFY(logo);
    QTRY_VERIFY_WITH_TIMEOUT(!logo->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    // The help button keeps the window's cursor.
    QVERIFY(!tip.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->testAttribute(Qt::WA_SetCursor));
    // Counted once the logo has arrived, so the first show's fetch is already included and a
    // higher count later means a new one.
    const int logoGets = m_session.server->httpRequests().size();
    tip.hide();
    tip.showForGift(QStringLiteral("G03"));
    // A single logo label after the second show means that the form was reused, not built again.
    QCOMPARE(tip.findChildren<QLabel*>(QStringLiteral("label_giftLogo")).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_session.server->httpRequests().size() > logoGets, kWaitMs);
}

void TstGiftTips::combinationServesOneGift()
{
    vCombinationLuckyBagWidget tip;
    QVERIFY(tip.containsGift(QStringLiteral("A184G014")));
    // The id must match exactly: other case, a longer id with the same start, the empty id and
    // another gift are each turned down. The id is printed on failure.
    for (const char* other : { "a184g014", "A184G0140", "", "G03" })
        QVERIFY2(!tip.containsGift(QLatin1String(other)), other);
    // Really empty, unlike the cupid tip, which lists one empty id when it has no gift.
    QCOMPARE(tip.giftIdList(), QStringList());
    // Both calls exist on this tip but must not send a command, so the count has to stay where it
    // was.
    const int before = m_session.server->requests().size();
    tip.requestData();
    tip.reloadData();
    QCOMPARE(m_session.server->requests().size(), before);
}

void TstGiftTips::combinationFormAndBubble()
{
    vCombinationLuckyBagWidget tip;
    QVERIFY(!tip.isFormReady());
    tip.showForGift(QStringLiteral("A184G014"));
    QVERIFY(tip.isFormReady());
    QCOMPARE(tip.size(), QSize(359, 131));
    QCOMPARE(int(tip.windowFlags()), 0x40000803);
    auto* bubble = tip.findChild<QLabel*>(QStringLiteral("label_help"));
    auto* help = tip.findChild<QPushButton*>(QStringLiteral("pushButton_help"));
    auto* close = tip.findChild<QPushButton*>(QStringLiteral("pushButton_closeHelp"));
    QVERIFY(bubble && help && close);
    QVERIFY(bubble->isHidden() && close->isHidden());
    // Both buttons keep the window's cursor.
    QVERIFY(!help->testAttribute(Qt::WA_SetCursor) && !close->testAttribute(Qt::WA_SetCursor));
    // Clicked twice on purpose: the help button only opens the bubble. If it toggled, the second
    // click would hide it again.
    help->click();
    help->click();
    QVERIFY(bubble->isVisible() && close->isVisible());
    close->click();
    QVERIFY(bubble->isHidden() && close->isHidden());
    // The bubble keeps its state over a hide; the icon is asked again.
    help->click();
    auto* icon = tip.findChild<QLabel*>(QStringLiteral("label_luckyBagIcon"));
    // The first icon has to be in before the requests are counted, so that the count below grows
    // only through the second show.
    QTRY_VERIFY_WITH_TIMEOUT(!icon->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    const int gets = m_session.server->httpRequests().size();
    tip.hide();
    tip.showForGift(QStringLiteral("A184G014"));
    QVERIFY(bubble->isVisible());
    QCOMPARE(tip.findChildren<QLabel*>(QStringLiteral("label_help")).size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(m_session.server->httpRequests().size() > gets, kWaitMs);
    // These two are checked without waiting: by now each must already have its picture.
    for (const char* name : { "label_singleIcon", "label_multiIcon" })
        QVERIFY2(!tip.findChild<QLabel*>(QLatin1String(name))->pixmap(Qt::ReturnByValue).isNull(), name);
}

void TstGiftTips::pageOnlyOnTheH5Server_data()
{
    QTest::addColumn<bool>("combination");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened"); // below the H5 server; empty: nothing
    // Runs the same six links through both tips, so the rule for pages is held to be the same for
    // each.
    for (bool combination : { false, true }) {
        const QString tip = combination ? QStringLiteral("combination: ") : QStringLiteral("cupid: ");
        QTest::newRow(qPrintable(tip + "relative")) << combination << "gift/cupid.html?a=1"
                                                    << "gift/cupid.html?a=1";
        // The H5: prefix is swapped for the server's base in the test itself, because this table
        // is filled before init() has set the address.
        QTest::newRow(qPrintable(tip + "absolute on the H5 server")) << combination << "H5:gift/x.html"
                                                                     << "gift/x.html";
        // The path starts with /h5/ as on the right server, so only the host can tell that this
        // page must stay closed.
        QTest::newRow(qPrintable(tip + "another site")) << combination << "http://other.host/h5/gift/x.html"
                                                        << "";
        // Resolved as a relative link, the @ is just a character in the path below /h5/: the host
        // stays the H5 server, and the page opens there.
        QTest::newRow(qPrintable(tip + "@other.host")) << combination << "@other.host/x"
                                                       << "@other.host/x";
        // From /h5/ this resolves to /x.html: the right server, but above the folder, so nothing
        // opens.
        QTest::newRow(qPrintable(tip + "out of the folder")) << combination << "../x.html"
                                                             << "";
        QTest::newRow(qPrintable(tip + "empty")) << combination << ""
                                                 << "";
    }
}

void TstGiftTips::pageOnlyOnTheH5Server()
{
    QFETCH(bool, combination);
    QFETCH(QString, link);
    QFETCH(QString, opened);
    const QString h5 = VGlobalConfig::getInstance()->getConfig(QStringLiteral("H5WebServer"));
    // mid(3) drops the prefix, so "H5:gift/x.html" becomes the base plus "gift/x.html". It has to
    // happen before the link goes into the gift table below.
    if (link.startsWith(QLatin1String("H5:")))
        link = h5 + link.mid(3);
    const QString giftId = combination ? QStringLiteral("A184G014") : QStringLiteral("G03");
    QVERIFY(GiftCellTables::loadGifts(m_session.folder, { GiftCellTables::giftRow(giftId, { { "descUrl", link } }) }));
    if (combination) {
        vCombinationLuckyBagWidget tip;
        tip.showForGift(giftId);
        auto* bubble = tip.findChild<QLabel*>(QStringLiteral("label_help"));
        // The link in the bubble's text is activated directly. It carries just "1", so the page
        // opened must come from the gift's descUrl.
        emit bubble->linkActivated(QStringLiteral("1"));
    } else {
        // The cupid tip has to load its gift before it is shown; its page opens from the help
        // button.
        VDevBagCommands::setCupid(*m_session.server, kOwn, QJsonArray { cupidEntry(giftId, 2, 1) });
        vBiDongKissDetailWidget tip;
        QVERIFY(loadedTip(tip));
        tip.showForGift(giftId);
        tip.findChild<QPushButton*>(QStringLiteral("pushButton_help"))->click();
    }
    // The expected address is resolved against the base and fully encoded. For an empty "opened"
    // the list is empty, so a page opened by mistake fails, as does one opened twice.
    const QStringList expected = opened.isEmpty()
        ? QStringList()
        : QStringList { QUrl(h5).resolved(QUrl(opened)).toString(QUrl::FullyEncoded) };
    QCOMPARE(m_session.live.opened, expected);
}

CV_TEST_MAIN(TstGiftTips)
#include "tst_gifttips.moc"
