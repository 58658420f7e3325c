// The gift panel's tab strip from system define 165: which tabs the strip
// holds in which order, which one the default opening selects, texts without
// a gift tab or that do not parse, a configured tab a later text switches
// off, the gift tab's week-star clicks and refills, and define 372 hiding the
// noble tab.
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "GiftPanelFixture.h"
#include "VGiftLabelMgr.h"
#include "vGiftScroll.h"
#include "vWeekStarW.h"

#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

using namespace GiftPanelFixture;

namespace {
QString tabsText(const QJsonArray& entries)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject { { "video", entries } }).toJson(QJsonDocument::Compact));
}

QJsonObject tabEntry(const QString& name, int code, int status, bool isDefault = false)
{
    return QJsonObject { { "name", name }, { "code", code }, { "status", status }, { "isDefault", isDefault } };
}
} // namespace

class TstGiftPanelTabs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void configuration_data();
    void configuration();
    void withoutGiftTab_data();
    void withoutGiftTab();
    void tabSwitchedOff();
    void giftTabShowsWithoutLine();
    void giftTabOpensWeekStar();
    void refillClearsTheChoice();
    void formNamesFollowText();
    void nobleTabOff();

private:
    Session m_session;
};

void TstGiftPanelTabs::init()
{
    QVERIFY(m_session.start());
    QVERIFY(loadShippedTables());
    m_session.enterRoom({ kOwn, QStringLiteral("20001") }, { QStringLiteral("20001") });
}

void TstGiftPanelTabs::cleanup()
{
    m_session.stop();
}

void TstGiftPanelTabs::configuration_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("strip");
    QTest::addColumn<QString>("opened");
    QTest::newRow("two entries") << tabsText({ tabEntry("礼物", 0, 1, true), tabEntry("包裹", 102, 1) })
                                 << QStringList { "礼物", "包裹" } << "礼物";
    QTest::newRow("status 0 stays out") << tabsText(
        { tabEntry("礼物", 0, 1, true), tabEntry("活动", 1, 0), tabEntry("印章", 104, 1) })
                                        << QStringList { "礼物", "印章" } << "礼物";
    QTest::newRow("code 6 makes nothing")
        << tabsText({ tabEntry("礼物", 0, 1, true), tabEntry("六", 6, 1) }) << QStringList { "礼物" } << "礼物";
    QTest::newRow("the later default wins")
        << tabsText({ tabEntry("礼物", 0, 1, true), tabEntry("印章", 104, 1, true) }) << QStringList { "礼物", "印章" }
        << "印章";
    QTest::newRow("array order") << tabsText({ tabEntry("整蛊", 103, 1), tabEntry("礼物", 0, 1, true) })
                                 << QStringList { "整蛊", "礼物" } << "礼物";
    QTest::newRow("no default: the gift tab")
        << tabsText({ tabEntry("印章", 104, 1), tabEntry("礼物", 0, 1) }) << QStringList { "印章", "礼物" } << "礼物";
}

void TstGiftPanelTabs::configuration()
{
    QFETCH(QString, text);
    QFETCH(QStringList, strip);
    QFETCH(QString, opened);
    QVERIFY(loadSystemValues(m_session.folder, { { "165", text } }));
    vGiftPanel* panel = openPanel(1001);
    QCOMPARE(stripTexts(panel), strip);
    QCOMPARE(checkedTabText(panel), opened);
    // Mode 2 opens the gift tab, mode 3 the stamps, mode 1 the package; others keep the tab.
    openPanel(3);
    QCOMPARE(panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_stamp"))->isChecked(), true);
    openPanel(2);
    QCOMPARE(checkedTabText(panel), QStringLiteral("礼物"));
    openPanel(1);
    QVERIFY(panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_package"))->isChecked());
    openPanel(55);
    QVERIFY(panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_package"))->isChecked());
    QVERIFY(panel->isVisible());
}

void TstGiftPanelTabs::withoutGiftTab_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("strip");
    QTest::newRow("no code 0") << tabsText({ tabEntry("包裹", 102, 1), tabEntry("印章", 104, 1) })
                               << QStringList { "包裹", "印章" };
    QTest::newRow("does not parse") << QStringLiteral("{\"video\": [") << QStringList {};
    QTest::newRow("no array") << QStringLiteral("{\"audio\": []}") << QStringList {};
}

// Without a gift tab the default and gift-tab openings keep the current tab and log nothing.
void TstGiftPanelTabs::withoutGiftTab()
{
    QFETCH(QString, text);
    QFETCH(QStringList, strip);
    QVERIFY(loadSystemValues(m_session.folder, { { "165", text } }));
    CvLogCapture log;
    vGiftPanel* panel = openPanel(1);
    QCOMPARE(stripTexts(panel), strip);
    auto* package = panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_package"));
    QVERIFY(package->isChecked());
    openPanel(1001);
    openPanel(2);
    openPanel(7);
    QVERIFY(package->isChecked());
    QVERIFY(panel->isVisible());
    QVERIFY(!log.joined().contains(QStringLiteral("vGiftPanel")));
}

// A later text takes the form buttons out of the strip again, but leaves a
// configured tab's button where and as it was, even when the text switches
// it off or leaves it out; listed again, the same button moves to its place.
void TstGiftPanelTabs::tabSwitchedOff()
{
    QVERIFY(loadSystemValues(
        m_session.folder,
        { { "165", tabsText({ tabEntry("礼物", 0, 1, true), tabEntry("星座", 2, 1), tabEntry("印章", 104, 1) }) } }));
    vGiftPanel* panel = openPanel(1001);
    QCOMPARE(stripTexts(panel), (QStringList { "礼物", "星座", "印章" }));
    QAbstractButton* constellation = stripButton(panel, QStringLiteral("星座"));
    QVERIFY(constellation);
    QVERIFY(!constellation->isHidden());
    QVERIFY(loadSystemValues(
        m_session.folder,
        { { "165", tabsText({ tabEntry("印章", 104, 1), tabEntry("礼物", 0, 1, true), tabEntry("星座", 2, 0) }) } }));
    QCOMPARE(stripTexts(panel), (QStringList { "星座", "印章", "礼物" }));
    QVERIFY(!constellation->isHidden());
    // Left out of the text altogether.
    QVERIFY(loadSystemValues(m_session.folder, { { "165", tabsText({ tabEntry("礼物", 0, 1, true) }) } }));
    QCOMPARE(stripTexts(panel), (QStringList { "星座", "礼物" }));
    QVERIFY(!constellation->isHidden());
    QVERIFY(panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_stamp"))->isHidden());
    // Listed again, the same button follows the text's order.
    QVERIFY(loadSystemValues(m_session.folder,
                             { { "165", tabsText({ tabEntry("星座", 2, 1), tabEntry("礼物", 0, 1, true) }) } }));
    QCOMPARE(stripTexts(panel), (QStringList { "星座", "礼物" }));
    QCOMPARE(stripButton(panel, QStringLiteral("星座")), constellation);
    QVERIFY(!constellation->isHidden());
}

// The gift tab shows with no line of its own; the package refill writes its
// line alone.
void TstGiftPanelTabs::giftTabShowsWithoutLine()
{
    QVERIFY(loadSystemValues(m_session.folder, { { "165", tabsText({ tabEntry("礼物", 0, 1, true) }) } }));
    CvLogCapture log;
    vGiftPanel* panel = openPanel(1001);
    QCOMPARE(checkedTabText(panel), QStringLiteral("礼物"));
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("更新包裹")), 20000);
    const QStringList lines = log.joined().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        QVERIFY2(!line.contains(QStringLiteral("vGiftPanel::")), qPrintable(line));
        if (line.contains(QStringLiteral("更新包裹")))
            QCOMPARE(line, QStringLiteral("更新包裹"));
    }
}

// A week-star gift clicked on the gift tab opens the week-star popup centred
// above the panel's frame, over the room window the panel opens over; another
// gift hides it.
void TstGiftPanelTabs::giftTabOpensWeekStar()
{
    QVERIFY(loadSystemValues(m_session.folder, { { "165", tabsText({ tabEntry("礼物", 0, 1, true) }) } }));
    QWidget room(nullptr, Qt::FramelessWindowHint);
    room.setGeometry(312, 86, 1295, 908);
    m_session.live.window = &room;
    vGiftPanel* panel = openPanel(1001);
    m_session.live.window = nullptr;
    QCOMPARE(checkedTabText(panel), QStringLiteral("礼物"));
    auto* page = qobject_cast<vGiftScroll*>(panel->findChild<QStackedWidget*>("stackedWidget")->currentWidget());
    QVERIFY(page);
    const QList<VGiftInfo> gifts = VGiftListMgr::getInstance()->getGiftList();
    QVERIFY(gifts.size() > 3);
    const QString giftId = gifts.first().giftId;
    QTRY_VERIFY_WITH_TIMEOUT(vGiftManager::getInstance()->isWeekStarGift(giftId), 20000);
    QVERIFY(!vGiftManager::getInstance()->isWeekStarGift(gifts.at(3).giftId));
    emit page->sigGiftClicked(giftId);
    auto* popup = panel->findChild<vWeekStarW*>();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    auto* frame = panel->findChild<QFrame*>(QStringLiteral("frame"));
    const QPoint frameTop = frame->mapToGlobal(QPoint(0, 0));
    QCOMPARE(popup->geometry().bottom() + 1, frameTop.y() - 6);
    QCOMPARE(popup->x(), frameTop.x() + (frame->width() - popup->width()) / 2);
    QVERIFY2(
        room.frameGeometry().contains(popup->frameGeometry()),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(popup->x()).arg(popup->y()).arg(popup->width()).arg(popup->height())));
    emit page->sigGiftClicked(gifts.at(3).giftId);
    QVERIFY(!popup->isVisible());
}

// A refill of the gift tab (new labels, titles or images) clears and refills
// the cells; the cell the user had checked is no longer checked.
void TstGiftPanelTabs::refillClearsTheChoice()
{
    QVERIFY(loadSystemValues(m_session.folder, { { "165", tabsText({ tabEntry("礼物", 0, 1, true) }) } }));
    vGiftPanel* panel = openPanel(1001);
    auto* page = qobject_cast<vGiftScroll*>(panel->findChild<QStackedWidget*>("stackedWidget")->currentWidget());
    QVERIFY(page);
    page->selectGift(2);
    const QString chosen = page->checkedGiftId();
    QVERIFY(!chosen.isEmpty());
    emit VGiftLabelMgr::getInstance()->sigUpdate();
    QVERIFY(page->cells().size() > 2);
    QCOMPARE(page->checkedGiftId(), QString());
}

// Form buttons take the names of the text.
void TstGiftPanelTabs::formNamesFollowText()
{
    QVERIFY(loadSystemValues(m_session.folder,
                             { { "165", tabsText({ tabEntry("礼物", 0, 1, true), tabEntry("背包", 102, 1) }) } }));
    vGiftPanel* panel = openPanel(1);
    QCOMPARE(panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_package"))->text(), QStringLiteral("背包"));
    QCOMPARE(checkedTabText(panel), QStringLiteral("背包"));
}

void TstGiftPanelTabs::nobleTabOff()
{
    QVERIFY(GiftCellTables::loadConfig(m_session.folder, { { "372", "0" } }));
    vGiftPanel* panel = openPanel(1001);
    auto* noble = panel->findChild<QAbstractButton*>(QStringLiteral("radioButton_noble"));
    QVERIFY(stripTexts(panel).contains(QStringLiteral("贵族")));
    QVERIFY(noble->isHidden());
}

CV_TEST_MAIN(TstGiftPanelTabs)
#include "tst_giftpaneltabs.moc"
