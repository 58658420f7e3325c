// The honor-combo bar against the local server: the progress texts and
// colours, the lock overlay, the gift list, refusals, the activity page and
// the refresh on gift pushes of the shown gift.
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "VDevHonorComboCommands.h"
#include "vHonorComboWidget.h"
#include "VLiveSession.h"
#include "vSignalsMgr.h"

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace GiftPanelFixture;

namespace {
// The demo server lists kComboGift as a combo gift and leaves kOtherGift out; giftList() checks
// both. The push tests rely on the same split: a push of kOtherGift has to leave the bar silent.
const QString kComboGift = QStringLiteral("A184G016");
const QString kOtherGift = QStringLiteral("A184G001");
const QString kH5 = QStringLiteral("http://h5.test/");

// Looked up by object name, so renaming the label in the form makes this null. The callers use the
// result without a check.
QLabel* honorProgressLabel(vHonorComboWidget& bar)
{
    return bar.findChild<QLabel*>(QStringLiteral("label_progress"));
}

QWidget* honorMask(vHonorComboWidget& bar)
{
    return bar.findChild<QWidget*>(QStringLiteral("widget_mask"));
}

// Emits the client's own signal instead of sending a push through the server. The first two ids
// are fixed; only the gift id varies between tests.
void pushGift(const QString& giftId)
{
    emit vSignalsMgr::getInstance()->sigSendGiftDetail(QStringLiteral("10001"), QStringLiteral("20002"), giftId);
}
} // namespace

// QtTest calls init() and cleanup() around each data row, so no row sees the server state of the
// one before. The class is declared in a .cpp file, which is why the moc output is included at the
// very end; without it the Q_OBJECT class has no meta-object and does not link.
class TstHonorCombo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void progressTexts_data();
    void progressTexts();
    void colourSwitch();
    void giftList();
    void refused_data();
    void refused();
    void detailPage_data();
    void detailPage();
    void visiblePushAsksTwice();
    void pushRefresh_data();
    void pushRefresh();
    void formPictures();

private:
    // A bar shown for the combo gift, its first reply in, the server's counts reset.
    std::unique_ptr<vHonorComboWidget> shownBar();
    // Every request sent before this one has been answered once it returns.
    void settle(vHonorComboWidget& bar);

    Session m_session;
};

void TstHonorCombo::init()
{
    QVERIFY(m_session.start());
}

void TstHonorCombo::cleanup()
{
    m_session.stop();
}

// Gives the push tests a bar whose opening request is already answered. The caller owns the bar
// and destroys it at the end of the test, before cleanup() stops the server.
std::unique_ptr<vHonorComboWidget> TstHonorCombo::shownBar()
{
    auto bar = std::make_unique<vHonorComboWidget>();
    bar->showForGift(kComboGift);
    // A bar without a reply shows "20%", as refused() checks, so "45%" can only come from the
    // server. A timeout is merely logged here; the test then fails at its own comparisons.
    if (!QTest::qWaitFor([&bar] { return honorProgressLabel(*bar)->text() == QLatin1String("45%"); }, kWaitMs))
        qWarning() << "no progress reply";
    // Reset after the reply, not before: the request made by showForGift() would otherwise be
    // counted, and one push would give 3 requests instead of 2.
    VDevHonorComboCommands::resetRequestCounts(*m_session.server);
    return bar;
}

// The list request travels the same channel after every earlier request.
void TstHonorCombo::settle(vHonorComboWidget& bar)
{
    // Read before asking, so that the new request is the one that raises the count. On a timeout
    // the macro returns from settle() alone: the failure is recorded, but the calling test goes
    // on.
    const int lists = VDevHonorComboCommands::listRequests(*m_session.server);
    bar.requestData();
    QTRY_VERIFY_WITH_TIMEOUT(VDevHonorComboCommands::listRequests(*m_session.server) > lists, kWaitMs);
}

// The text cuts the fraction off (45.9 gives "45%") while the gradient keeps it: first stop 0.459,
// second one 0.001 further at 0.46. From 100 on the stops stay at 0.998 and 0.999, but the text
// goes on to "150%". Status 0 locks the bar and shows 0, whatever percentage came with it.
void TstHonorCombo::progressTexts_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("percentage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("stops");
    QTest::addColumn<bool>("locked");
    QTest::newRow("45.9") << 1 << 45.9 << "45%"
                          << "white"
                          << "stop:0.459 #FBCC3A, stop:0.46 #4F1CAD" << false;
    QTest::newRow("100") << 1 << 100.0 << "100%"
                         << "#462B0F"
                         << "stop:0.998 #FBCC3A, stop:0.999 #4F1CAD" << false;
    QTest::newRow("150") << 2 << 150.0 << "150%"
                         << "#462B0F"
                         << "stop:0.998 #FBCC3A, stop:0.999 #4F1CAD" << false;
    QTest::newRow("locked 80") << 0 << 80.0 << "0%"
                               << "white"
                               << "stop:0 #FBCC3A, stop:0.001 #4F1CAD" << true;
}

void TstHonorCombo::progressTexts()
{
    QFETCH(int, status);
    QFETCH(double, percentage);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(QString, stops);
    QFETCH(bool, locked);
    VDevHonorComboCommands::setProgress(*m_session.server, status, percentage);
    vHonorComboWidget bar;
    // The mask covers the bar until a reply unlocks it. isHidden() reads the mask's own flag;
    // isVisible() would be false here anyway, because the bar has not been shown yet.
    QVERIFY(!honorMask(bar)->isHidden());
    bar.showForGift(kComboGift);
    QLabel* label = honorProgressLabel(bar);
    // Each expected text differs from the initial "20%", so a match means the reply has been
    // applied. That is why the style and mask checks after it need no wait of their own.
    QTRY_COMPARE_WITH_TIMEOUT(label->text(), text, kWaitMs);
    QVERIFY2(label->styleSheet().startsWith(QStringLiteral("color: %1;").arg(colour)), qPrintable(label->styleSheet()));
    QVERIFY2(label->styleSheet().contains(stops), qPrintable(label->styleSheet()));
    QCOMPARE(honorMask(bar)->isHidden(), !locked);
    QVERIFY(bar.isVisible());
}

// Dark text once the filled width passes the right edge of a centred "00%".
void TstHonorCombo::colourSwitch()
{
    vHonorComboWidget bar;
    bar.show();
    QLabel* label = honorProgressLabel(bar);
    // One update comes first so that the font and the width are read from a label that already
    // carries its progress style.
    bar.updateProgress(1, 10);
    QCOMPARE(label->width(), 230);
    const int textWidth = QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("00%"));
    // A centred text of width w ends at (230 + w) / 2. With w = 20 that is pixel 125, so the text
    // turns dark from 126 on. The width depends on the machine's font, hence the calculation; the
    // literal 126 is compared only where the font gives exactly 20.
    const int lastWhite = (230 + textWidth) / 2;
    if (textWidth == 20)
        QCOMPARE(lastWhite + 1, 126);
    // The half pixel keeps both values clear of a whole-pixel border, where floating-point
    // rounding could tip the result. With lastWhite 125, 125.5 px is about 54.57 % and stays
    // white, 126.5 px is 55 % and turns dark.
    bar.updateProgress(1, (lastWhite + 0.5) * 100 / 230);
    QVERIFY2(label->styleSheet().startsWith(QStringLiteral("color: white;")), qPrintable(label->styleSheet()));
    bar.updateProgress(1, (lastWhite + 1.5) * 100 / 230);
    QVERIFY2(label->styleSheet().startsWith(QStringLiteral("color: #462B0F;")), qPrintable(label->styleSheet()));
}

void TstHonorCombo::giftList()
{
    vHonorComboWidget bar;
    QVERIFY(!bar.containsGift(kComboGift));
    bar.requestData();
    QTRY_VERIFY_WITH_TIMEOUT(bar.containsGift(kComboGift), kWaitMs);
    // Ids are compared with their case, so the lower-case form of a listed id is not a match.
    QVERIFY(!bar.containsGift(kComboGift.toLower()));
    QVERIFY(!bar.containsGift(kOtherGift));
    // Each reply replaces the list; an empty one empties it.
    VDevHonorComboCommands::setGiftIds(*m_session.server, {});
    bar.requestData();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.containsGift(kComboGift), kWaitMs);
}

void TstHonorCombo::refused_data()
{
    QTest::addColumn<bool>("list");
    QTest::newRow("list") << true;
    QTest::newRow("progress") << false;
}

// A refusal shows the server's text and changes nothing.
void TstHonorCombo::refused()
{
    QFETCH(bool, list);
    vHonorComboWidget bar;
    // The list is loaded before refusals are switched on. Only then can the test see that a
    // refusal keeps the old list, in contrast to an empty reply, which clears it.
    bar.requestData();
    QTRY_VERIFY_WITH_TIMEOUT(bar.containsGift(kComboGift), kWaitMs);
    VDevHonorComboCommands::setRefused(*m_session.server, true);
    QSignalSpy notices(VLiveSession::getInstance(), &VLiveSession::sigPopupNotify);
    if (list)
        bar.requestData();
    else
        bar.showForGift(kComboGift);
    QVERIFY(notices.wait(kWaitMs));
    QCOMPARE(notices.first().first().toString(), QStringLiteral("连击活动未开启"));
    QVERIFY(bar.containsGift(kComboGift));
    // No progress reply was accepted in either row, so the label still has its initial text and
    // the mask still covers the bar.
    QCOMPARE(honorProgressLabel(bar)->text(), QStringLiteral("20%"));
    QVERIFY(!honorMask(bar)->isHidden());
}

// The page's path goes behind the H5 server's address as it is.
void TstHonorCombo::detailPage_data()
{
    // Server and page are joined as plain strings. A server address that already ends in "h5/"
    // yields "h5/h5/", and an empty one leaves the bare relative path.
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("page");
    QTest::newRow("server folder") << kH5 << kH5 + "h5/2022/starEnergyPlan/index.html?tabs=0";
    QTest::newRow("server in a folder") << kH5 + "h5/" << kH5 + "h5/h5/2022/starEnergyPlan/index.html?tabs=0";
    QTest::newRow("no server") << QString() << "h5/2022/starEnergyPlan/index.html?tabs=0";
}

void TstHonorCombo::detailPage()
{
    QFETCH(QString, server);
    QFETCH(QString, page);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), server);
    m_session.live.opened.clear();
    vHonorComboWidget bar;
    bar.findChild<QPushButton*>(QStringLiteral("pushButton_detail"))->click();
    // Comparing the whole list also proves that one click opens exactly one page. No gift was
    // shown before, so the button works without one.
    QCOMPARE(m_session.live.opened, QStringList { page });
}

// One at once, one 5 s later, then nothing more.
void TstHonorCombo::visiblePushAsksTwice()
{
    // The refresh delay is left at its default here, while pushRefresh() shortens it to 200 ms.
    // kWaitMs therefore has to be longer than the default delay for the second request to be seen.
    std::unique_ptr<vHonorComboWidget> bar = shownBar();
    VDevHonorComboCommands::setProgress(*m_session.server, 1, 70);
    pushGift(kComboGift);
    QTRY_COMPARE_WITH_TIMEOUT(honorProgressLabel(*bar)->text(), QStringLiteral("70%"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(VDevHonorComboCommands::progressRequests(*m_session.server), 2, kWaitMs);
    settle(*bar);
    QCOMPARE(VDevHonorComboCommands::progressRequests(*m_session.server), 2);
}

// Two requests per push, with no merging: three pushes in a row make 6. Hiding the bar changes
// nothing, and another gift's push makes 0.
void TstHonorCombo::pushRefresh_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("pushes");
    QTest::addColumn<int>("requests");
    QTest::newRow("shown gift") << kComboGift << false << 1 << 2;
    QTest::newRow("shown gift, bar hidden") << kComboGift << true << 1 << 2;
    QTest::newRow("three pushes in a row") << kComboGift << false << 3 << 6;
    QTest::newRow("other gift") << kOtherGift << false << 1 << 0;
}

// Every push of the shown gift asks at once and once more after the delay,
// whether the bar is visible or not; a push of another gift asks nothing.
void TstHonorCombo::pushRefresh()
{
    QFETCH(QString, giftId);
    QFETCH(bool, hidden);
    QFETCH(int, pushes);
    QFETCH(int, requests);
    constexpr int delayMs = 200;
    std::unique_ptr<vHonorComboWidget> bar = shownBar();
    bar->setPushRefreshDelay(delayMs);
    if (hidden)
        bar->hide();
    for (int n = 0; n < pushes; ++n)
        pushGift(giftId);
    // For the other gift this passes at once, since the count starts at 0. The proof for that row
    // is the last comparison, after 3 * 200 = 600 ms have passed and settle() has returned.
    QTRY_COMPARE_WITH_TIMEOUT(VDevHonorComboCommands::progressRequests(*m_session.server), requests, kWaitMs);
    // Past the delay every late request has gone out: no more follow.
    QTimer past;
    past.setSingleShot(true);
    QSignalSpy passed(&past, &QTimer::timeout);
    past.start(3 * delayMs);
    QVERIFY(passed.wait(kWaitMs));
    settle(*bar);
    QCOMPARE(VDevHonorComboCommands::progressRequests(*m_session.server), requests);
}

void TstHonorCombo::formPictures()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    // QImage is null both when the resource path does not exist and when its data cannot be
    // decoded; the message names the picture concerned.
    for (const char* name : { "honorComboBg", "honorComboMask", "honorComboLock" })
        QVERIFY2(!QImage(QStringLiteral(":/2022Annual/2022Annual/%1.png").arg(QLatin1String(name))).isNull(), name);
}

CV_TEST_MAIN(TstHonorCombo)
#include "tst_honorcombo.moc"
