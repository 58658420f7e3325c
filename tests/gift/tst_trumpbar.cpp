// The trump gift bar against the local server: titled and untitled gifts,
// the nickname eliding, a vacant seat, nicknames shown as text, a refused
// request and the activity page.
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "VDevTrumpCommands.h"
#include "VImageLabel.h"
#include "vLuckyBagPopups.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace GiftPanelFixture;

namespace {
const QString kTitled = QStringLiteral("G08");
const QString kUntitled = QStringLiteral("G10");
const QString kVacant = QStringLiteral("虚位以待");
const QString kH5 = QStringLiteral("http://h5.test/h5/");
} // namespace

// Runs a real vTrumpGiftBarWidget against a server started anew for each data row. A test sets the
// holder or mode on the server, calls showForGift and polls one label until the reply has landed,
// because replies come asynchronously; the other labels are then compared at once.
class TstTrumpBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showForGift_data();
    void showForGift();
    void untitledAsksNothing();
    void elision_data();
    void elision();
    void vacantSide();
    void markupAsText();
    void refused();
    void helpLink_data();
    void helpLink();

private:
    // The bar after the titled gift's reply arrived.
    std::unique_ptr<vTrumpGiftBarWidget> titledBar();
    // Callers dereference the result directly and findChild returns null for an unknown name, so
    // the name must match the child's object name exactly.
    QLabel* label(vTrumpGiftBarWidget& bar, const char* name) const
    {
        return bar.findChild<QLabel*>(QLatin1String(name));
    }

    Session m_session;
};

void TstTrumpBar::init()
{
    QVERIFY(m_session.start());
    // The flag marks a gift as titled. The tests rely on having one gift of each kind registered
    // before a bar is made.
    vGiftManager::getInstance()->setTrumpGifts({ { kTitled, true }, { kUntitled, false } });
}

void TstTrumpBar::cleanup()
{
    m_session.stop();
}

// QVERIFY cannot be used here because it returns without a value. A timeout therefore only logs a
// warning, and the caller's own comparisons must catch the missing reply.
std::unique_ptr<vTrumpGiftBarWidget> TstTrumpBar::titledBar()
{
    auto bar = std::make_unique<vTrumpGiftBarWidget>();
    bar->showForGift(kTitled);
    // qWaitFor keeps the event loop running, which lets the reply be handled during the wait. The
    // text 128800 is the score of the server's initial holder.
    if (!QTest::qWaitFor([&bar, this] { return label(*bar, "label_value")->text() == QLatin1String("128800"); },
                         kWaitMs))
        qWarning() << "no trump info from the server";
    return bar;
}

void TstTrumpBar::showForGift_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<QString>("score");
    QTest::addColumn<bool>("avatars");
    QTest::newRow("titled, hidden") << false << kTitled << true << "星光主播&首席豪客"
                                    << "月榜积分TOP1"
                                    << "128800" << true;
    QTest::newRow("titled, shown") << true << kTitled << true << "星光主播&首席豪客"
                                   << "月榜积分TOP3"
                                   << "128800" << true;
    // An untitled gift gives the vacant text, TOP1 and 0. It does not bring up a hidden bar, and
    // in the next row it does not hide one that is already shown.
    QTest::newRow("untitled, hidden") << false << kUntitled << false << kVacant << "月榜积分TOP1"
                                      << "0" << false;
    QTest::newRow("untitled, shown") << true << kUntitled << true << kVacant << "月榜积分TOP1"
                                     << "0" << false;
}

void TstTrumpBar::showForGift()
{
    QFETCH(bool, shownBefore);
    QFETCH(QString, giftId);
    QFETCH(bool, visible);
    QFETCH(QString, names);
    QFETCH(QString, rank);
    QFETCH(QString, score);
    QFETCH(bool, avatars);
    std::unique_ptr<vTrumpGiftBarWidget> bar;
    if (shownBefore) {
        bar = titledBar();
        QVERIFY(bar->isVisible());
        // Names and score stay as they were and only the rank becomes 3, so TOP3 can come from the
        // second reply alone.
        VDevTrumpCommands::setHolder(*m_session.server, kTitled,
                                     { "10086", "星光主播", "20001", "首席豪客", 128800, 3 });
    } else {
        bar = std::make_unique<vTrumpGiftBarWidget>();
    }
    bar->showForGift(giftId);
    QTRY_COMPARE_WITH_TIMEOUT(label(*bar, "label_value")->text(), score, kWaitMs);
    // In the row "titled, shown" the score is 128800 before the second reply too, so the wait
    // above passes at once. The change from TOP1 to TOP3 is what proves that the reply arrived.
    QTRY_COMPARE_WITH_TIMEOUT(label(*bar, "label_rank")->text(), rank, kWaitMs);
    QCOMPARE(bar->isVisible(), visible);
    QCOMPARE(label(*bar, "label_userName")->text(), names);
    // isHidden reads the label's own state. isVisible would also be false whenever the bar itself
    // is hidden.
    QCOMPARE(!label(*bar, "label_charmUserLogo")->isHidden(), avatars);
    QCOMPARE(!label(*bar, "label_richUserLogo")->isHidden(), avatars);
    // Takes the last character of the rank, so TOP3 gives 3 and the help text must contain TOP3.
    // This works for one-digit ranks only.
    QVERIFY(label(*bar, "label_help")->text().contains(QStringLiteral("TOP") + rank.right(1)));
}

void TstTrumpBar::untitledAsksNothing()
{
    vTrumpGiftBarWidget bar;
    bar.showForGift(kUntitled);
    QVERIFY(bar.isHidden());
    // The titled gift's reply comes after any request the untitled one sent.
    bar.showForGift(kTitled);
    QTRY_COMPARE_WITH_TIMEOUT(label(bar, "label_value")->text(), QStringLiteral("128800"), kWaitMs);
    // Two calls of showForGift but one request: the untitled gift sent none.
    QCOMPARE(m_session.server->requests(QStringLiteral("BagCmd.getTrumpByGiftId")).size(), 1);
}

void TstTrumpBar::elision_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("elided");
    // The limit is inclusive: 67 pixels still fit and 68 are cut.
    QTest::newRow("67 px whole") << 67 << false;
    QTest::newRow("68 px elided") << 68 << true;
}

void TstTrumpBar::elision()
{
    QFETCH(int, width);
    QFETCH(bool, elided);
    std::unique_ptr<vTrumpGiftBarWidget> bar = titledBar();
    QLabel* names = label(*bar, "label_userName");
    // Widths depend on the font, so the nickname is measured with the label's own font instead of
    // being a fixed string.
    const QFontMetrics metrics(names->font());
    // A nickname of exactly that width from wide and narrow letters.
    QString name;
    // Tries 0 to 19 wide letters with 0 to 59 narrow ones. Both loops test name.isEmpty(), so the
    // first match ends the whole search.
    for (int wide = 0; wide < 20 && name.isEmpty(); ++wide)
        for (int narrow = 0; narrow < 60 && name.isEmpty(); ++narrow) {
            const QString candidate = QString(wide, QLatin1Char('W')) + QString(narrow, QLatin1Char('i'));
            if (metrics.boundingRect(candidate).width() == width)
                name = candidate;
        }
    if (name.isEmpty())
        QSKIP("the label's font has no nickname of that width");
    const QString expected = elided ? metrics.elidedText(name, Qt::ElideRight, 67) : name;
    QCOMPARE(bar->elidedNickName(name), expected);
    // Makes sure the 68 pixel name really was shortened; otherwise that row would pass without
    // showing any eliding.
    QCOMPARE(expected != name, elided);
    VDevTrumpCommands::setHolder(*m_session.server, kTitled, { "10086", name, "20001", "首席豪客", 5, 2 });
    bar->showForGift(kTitled);
    // Only the first nickname is cut. The second one and the separator follow it whole.
    QTRY_COMPARE_WITH_TIMEOUT(names->text(), expected + QStringLiteral("&首席豪客"), kWaitMs);
}

void TstTrumpBar::vacantSide()
{
    VDevTrumpCommands::setMode(*m_session.server, VDevTrumpCommands::UserVacant);
    vTrumpGiftBarWidget bar;
    bar.showForGift(kTitled);
    QTRY_COMPARE_WITH_TIMEOUT(label(bar, "label_value")->text(), QStringLiteral("128800"), kWaitMs);
    // One empty seat replaces the whole name text, although the other seat's avatar stays.
    QCOMPARE(label(bar, "label_userName")->text(), kVacant);
    QVERIFY(!label(bar, "label_charmUserLogo")->isHidden());
    QVERIFY(label(bar, "label_richUserLogo")->isHidden());
    QVERIFY(label(bar, "label_richEmptyLogo")->isVisible());
}

void TstTrumpBar::markupAsText()
{
    const QString markup = QStringLiteral("<b>大</b>");
    VDevTrumpCommands::setHolder(*m_session.server, kTitled, { "10086", markup, "20001", "豪客", 9, 1 });
    vTrumpGiftBarWidget bar;
    bar.showForGift(kTitled);
    QLabel* names = label(bar, "label_userName");
    QTRY_COMPARE_WITH_TIMEOUT(names->text(), markup + QStringLiteral("&豪客"), kWaitMs);
    // text() returns the raw string in any format, so the comparison above would pass for rich
    // text as well. The format has to be checked separately.
    QCOMPARE(names->textFormat(), Qt::PlainText);
}

void TstTrumpBar::refused()
{
    std::unique_ptr<vTrumpGiftBarWidget> bar = titledBar();
    QCOMPARE(label(*bar, "label_value")->text(), QStringLiteral("128800"));
    // Capturing starts after the bar's first request, so the log holds only what the refused one
    // writes.
    CvLogCapture log;
    VDevTrumpCommands::setMode(*m_session.server, VDevTrumpCommands::Refused);
    // These values differ from the ones shown, so a bar that applied them in spite of the refusal
    // would fail the comparisons below.
    VDevTrumpCommands::setHolder(*m_session.server, kTitled, { "1", "甲", "2", "乙", 7, 9 });
    bar->showForGift(kTitled);
    // A refusal changes no label, which leaves the log line as the only thing to wait for.
    QTRY_VERIFY2_WITH_TIMEOUT(log.joined().contains(QStringLiteral("no trump info for")), qPrintable(log.joined()),
                              kWaitMs);
    QVERIFY(log.joined().contains(kTitled));
    QVERIFY(bar->isVisible());
    QCOMPARE(label(*bar, "label_value")->text(), QStringLiteral("128800"));
    QCOMPARE(label(*bar, "label_userName")->text(), QStringLiteral("星光主播&首席豪客"));
}

// The club page's path goes behind the H5 server's address as it is.
void TstTrumpBar::helpLink_data()
{
    QTest::addColumn<QString>("server");
    QTest::newRow("server") << kH5;
    // With an empty server the opened address is expected to be the bare path.
    QTest::newRow("no server") << QString();
}

void TstTrumpBar::helpLink()
{
    QFETCH(QString, server);
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), server);
    // The whole list is compared below, so earlier entries must be gone.
    m_session.live.opened.clear();
    std::unique_ptr<vTrumpGiftBarWidget> bar = titledBar();
    QLabel* help = label(*bar, "label_help");
    QVERIFY(help->isHidden());
    bar->findChild<QPushButton*>(QStringLiteral("pushButton_help"))->click();
    QVERIFY(help->isVisible());
    // Emits the label's signal without a real click. The argument is arbitrary because the page
    // opened must not depend on the link's own target.
    QMetaObject::invokeMethod(help, "linkActivated", Q_ARG(QString, QStringLiteral("anything")));
    QCOMPARE(m_session.live.opened, QStringList { server + QStringLiteral("activity/trumpClub/trumpClub.html") });
    bar->findChild<QPushButton*>(QStringLiteral("pushButton_closeHelp"))->click();
    QVERIFY(help->isHidden());
}

CV_TEST_MAIN(TstTrumpBar)
#include "tst_trumpbar.moc"
