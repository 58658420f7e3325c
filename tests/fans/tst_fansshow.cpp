// The fans-club panel against the local server: the rows, the title count and
// the button text by membership (an absent flag read as true), a reply of an
// anchor asked before the latest request dropped, the page address with its
// values encoded, hover and press handling; and the summon-card confirmation.
#include "BroGroupFixture.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "FansClubCmd.h"
#include "PromiseOutcome.h"
#include "vBroConsumePopup.h"
#include "VDevReplyOf.h"
#include "vFansItemr.h"
#include "vFansShow.h"
#include "VLiveSession.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

// Counts the presses that reach it.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

QLayout* fansRowsLayout(vFansShow& panel)
{
    return child<QWidget>(&panel, "scrollAreaWidgetContents")->layout();
}

// The right-aligned medal name starts right of the level disc that lies over
// the plate's left end (the disc's round edge may touch its first stroke).
bool medalNameBesideDisc(vFansItemr* row)
{
    QLabel* plate = child<QLabel>(row, "label_anchor");
    QLabel* disc = child<QLabel>(row, "label_lev");
    plate->ensurePolished();
    const int text = plate->fontMetrics().horizontalAdvance(plate->text());
    return plate->geometry().x() + plate->contentsRect().right() - text >= disc->geometry().right() - disc->width() / 8;
}

} // namespace

class TstFansShow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillsByMembership_data();
    void fillsByMembership();
    void absentMembershipReadsTrue();
    void laterReplyReplacesRows();
    void staleAnchorDropped();
    void refusalKeepsRows();
    void joinOpensPage();
    void hoverAndPress();

    void consumeQuestion_data();
    void consumeQuestion();
    void consumeCentredOnRoomScreen();

private:
    std::unique_ptr<BroGroupFixture> m_fixture;
};

void TstFansShow::initTestCase()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
}

void TstFansShow::init()
{
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
}

void TstFansShow::cleanup()
{
    m_fixture.reset();
    VInstanceOwner::resetAll();
}

void TstFansShow::fillsByMembership_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("join");
    QTest::addColumn<QString>("first");
    // 880001's club (rooms.json) holds 10010 and 10003; 10002 is its anchor.
    // 10010 wears the warrior cloak: only she sees her own name.
    const QString cloak = QStringLiteral("身披勇士斗篷的用户");
    QTest::newRow("club member") << QStringLiteral("10010") << QStringLiteral("查看粉丝团") << QStringLiteral("小红");
    QTest::newRow("viewer") << QStringLiteral("10001") << QStringLiteral("加入粉丝团") << cloak;
    QTest::newRow("the anchor") << QStringLiteral("10002") << QStringLiteral("查看粉丝团") << cloak;
}

void TstFansShow::fillsByMembership()
{
    QFETCH(QString, user);
    QFETCH(QString, join);
    QFETCH(QString, first);
    QVERIFY(m_fixture->loginAs(user));
    vFansShow panel;
    QCOMPARE(panel.titleText(), QStringLiteral("粉丝团（100）"));
    panel.requestFansTopList(QStringLiteral("10002"), 30);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 30, BroGroupFixture::kWaitMs);
    QCOMPARE(panel.titleText(), QStringLiteral("粉丝团（30）"));
    QCOMPARE(panel.joinText(), join);
    const QList<vFansItemr*> rows = panel.findChildren<vFansItemr*>();
    QCOMPARE(rows.size(), 30);
    // The club's members come first, with the names the server gives.
    QLayout* layout = fansRowsLayout(panel);
    auto* top = qobject_cast<vFansItemr*>(layout->itemAt(0)->widget());
    QVERIFY(top);
    // The name fits its label, elided at the right when it is longer.
    const QLabel* name = child<QLabel>(top, "label_name");
    const QString shown = name->text();
    QVERIFY2(shown == first || (shown.endsWith(QChar(0x2026)) && first.startsWith(shown.chopped(1))),
             qPrintable(shown));
    QVERIFY(name->fontMetrics().horizontalAdvance(shown) <= name->width());
    QCOMPARE(top->cursor().shape(), Qt::PointingHandCursor);
    for (vFansItemr* row : rows)
        QVERIFY2(medalNameBesideDisc(row), qPrintable(child<QLabel>(row, "label_anchor")->text()));
}

// A reply without "isFans" reads it as true, like every flag of these replies.
void TstFansShow::absentMembershipReadsTrue()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    m_fixture->server().setHandler(QStringLiteral("FansClubCmd.getFansTopList"), [](const VDevRequest& r) {
        const QVariantList fans { QVariantMap { { QStringLiteral("userId"), QStringLiteral("10010") },
                                                { QStringLiteral("nickName"), QStringLiteral("小红") } } };
        return replyOf(r, { { QStringLiteral("vo"), fans } });
    });
    vFansShow panel;
    panel.requestFansTopList(QStringLiteral("10002"), 30);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 1, BroGroupFixture::kWaitMs);
    QCOMPARE(panel.joinText(), QStringLiteral("查看粉丝团"));
}

// 30 rows, then 12: the old rows go, the spacer stays last.
void TstFansShow::laterReplyReplacesRows()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    vFansShow panel;
    panel.requestFansTopList(QStringLiteral("10002"), 30);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 30, BroGroupFixture::kWaitMs);
    QLayout* layout = fansRowsLayout(panel);
    QSpacerItem* spacer = layout->itemAt(layout->count() - 1)->spacerItem();
    QVERIFY(spacer);
    panel.requestFansTopList(QStringLiteral("10002"), 12);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 12, BroGroupFixture::kWaitMs);
    QCOMPARE(panel.titleText(), QStringLiteral("粉丝团（12）"));
    QCOMPARE(layout->count(), 13);
    QCOMPARE(layout->itemAt(12)->spacerItem(), spacer);
    QTRY_COMPARE_WITH_TIMEOUT(panel.findChildren<vFansItemr*>().size(), 12, BroGroupFixture::kWaitMs);
    // No rows: the count 0, the spacer kept at the end.
    panel.requestFansTopList(QStringLiteral("10002"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 0, BroGroupFixture::kWaitMs);
    QCOMPARE(panel.titleText(), QStringLiteral("粉丝团（0）"));
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->spacerItem(), spacer);
}

// A room switch asks for another anchor; the first anchor's reply comes last.
void TstFansShow::staleAnchorDropped()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10010")));
    const QString command = QStringLiteral("FansClubCmd.getFansTopList");
    vFansShow panel;
    CvLogCapture log;
    m_fixture->server().setReplyDelay(command, 1500);
    panel.requestFansTopList(QStringLiteral("10002"), 30);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(command), 1, BroGroupFixture::kWaitMs);
    m_fixture->server().setReplyDelay(command, 0);
    panel.requestFansTopList(QStringLiteral("10005"), 12);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 12, BroGroupFixture::kWaitMs);
    // A probe on a later timer of the same length: once it is back, so is the first reply.
    m_fixture->server().setReplyDelay(command, 1500);
    const auto probe = trackPromise(FansClubCmd_getFansTopList(QStringLiteral("10002"), 3));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, BroGroupFixture::kWaitMs);
    QCOMPARE(panel.rowCount(), 12);
    QCOMPARE(panel.titleText(), QStringLiteral("粉丝团（12）"));
    // Dropped without a line of the panel's own.
    QVERIFY2(!log.joined().contains(QStringLiteral("vFansShow")), qPrintable(log.joined()));
    // 10010 is in 10002's club only.
    QCOMPARE(panel.joinText(), QStringLiteral("加入粉丝团"));
}

void TstFansShow::refusalKeepsRows()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    vFansShow panel;
    panel.requestFansTopList(QStringLiteral("10002"), 5);
    QTRY_COMPARE_WITH_TIMEOUT(panel.rowCount(), 5, BroGroupFixture::kWaitMs);
    CvLogCapture log;
    panel.requestFansTopList(QStringLiteral("99999"), 8);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("获取守护团信息失败")), BroGroupFixture::kWaitMs);
    QCOMPARE(panel.rowCount(), 5);
    QCOMPARE(panel.titleText(), QStringLiteral("粉丝团（5）"));
    // The failure's one line, and no line for the request itself.
    QCOMPARE(log.joined().count(QStringLiteral("获取守护团信息失败")), 1);
    QVERIFY(!log.joined().contains(QStringLiteral("requestFansTopList")));
}

// On every release: the current room as the anchor, the values encoded.
void TstFansShow::joinOpensPage()
{
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), QStringLiteral("10001&x=1"));
    VLiveSession* session = VLiveSession::getInstance();
    session->roomType = 1;
    session->inRoom = true;
    session->liveRoomId = QStringLiteral("880001");
    vFansShow panel;
    auto* join = child<QPushButton>(&panel, "pushButton_join");
    QVERIFY(join);
    CvLogCapture log;
    emit join->released();
    emit join->released();
    QCOMPARE(m_fixture->opened.size(), 2);
    const QStringList parts = m_fixture->opened.first().split(QLatin1Char(' '));
    QCOMPARE(parts.mid(1), (QStringList { QStringLiteral("415"), QStringLiteral("1"), QStringLiteral("0") }));
    const QUrl url(parts.first());
    QCOMPARE(url.toString(QUrl::RemoveQuery), m_fixture->h5(QStringLiteral("/h5/h5/fansTeam/index.html")));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItemValue(QStringLiteral("anchorId"), QUrl::FullyDecoded), QStringLiteral("880001"));
    QCOMPARE(query.queryItemValue(QStringLiteral("userId"), QUrl::FullyDecoded), QStringLiteral("10001&x=1"));
    const QString sessionId = VGlobalConfig::getInstance()->getConfig(QStringLiteral("sessionId"));
    QVERIFY(!sessionId.isEmpty());
    QCOMPARE(query.queryItemValue(QStringLiteral("sessionId"), QUrl::FullyDecoded), sessionId);
    QCOMPARE(query.queryItems().size(), 3);
    // Opening the page writes no log line.
    QCOMPARE(log.joined(), QString());
}

void TstFansShow::hoverAndPress()
{
    PressCounter room;
    room.resize(400, 500);
    auto* panel = new vFansShow(&room);
    room.show();
    panel->show();
    QSignalSpy shown(panel, &vFansShow::WidgetShow);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(panel, &enter);
    QApplication::sendEvent(panel, &enter);
    QCOMPARE(shown.size(), 2);
    QVERIFY(panel->isVisible());
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    QCOMPARE(room.presses, 0);
    QTest::mouseClick(&room, Qt::LeftButton, Qt::NoModifier, QPoint(350, 450));
    QCOMPARE(room.presses, 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(panel, &leave);
    QVERIFY(!panel->isVisible());
}

void TstFansShow::consumeQuestion_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("used");
    QTest::newRow("confirm") << 3 << "pushButton_OK" << true << 1;
    QTest::newRow("cancel") << 3 << "pushButton_Close" << true << 0;
    // Whether a card can be spent is the owner's business.
    QTest::newRow("no card held") << 0 << "pushButton_OK" << true << 1;
    QTest::newRow("negative count") << -1 << "" << false << 0;
}

void TstFansShow::consumeQuestion()
{
    QFETCH(int, count);
    QFETCH(QString, button);
    QFETCH(bool, visible);
    QFETCH(int, used);
    vBroConsumePopup popup;
    QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(popup.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(popup.windowModality(), Qt::WindowModal);
    QSignalSpy spent(&popup, &vBroConsumePopup::sigUserCommonCard);
    bool hiddenAtSignal = false;
    connect(&popup, &vBroConsumePopup::sigUserCommonCard, &popup, [&] { hiddenAtSignal = popup.isHidden(); });
    // The buttons keep the arrow cursor.
    for (const char* name : { "pushButton_OK", "pushButton_Close" })
        QVERIFY(!child<QPushButton>(&popup, name)->testAttribute(Qt::WA_SetCursor));
    CvLogCapture log;
    popup.showPopup(count);
    QCOMPARE(log.joined(), QString());
    QCOMPARE(popup.isVisible(), visible);
    if (!visible) {
        QCOMPARE(popup.text(), QString());
        return;
    }
    QCOMPARE(popup.text(),
             QStringLiteral("您当前持有兄弟团召唤卡%1张，确定要消耗1张召唤兄弟们来这个直播间吗？").arg(count));
    QCOMPARE(child<QLabel>(&popup, "label_Title")->text(), QStringLiteral("消耗召唤卡"));
    auto* pressed = child<QPushButton>(&popup, button.toLatin1().constData());
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QCOMPARE(spent.size(), used);
    QVERIFY(popup.isHidden());
    QVERIFY(!hiddenAtSignal);
    // Reused: a second show asks again, a second "确定" spends again; -1 keeps it hidden.
    popup.showPopup(count + 1);
    QVERIFY(popup.isVisible());
    QTest::mouseClick(child<QPushButton>(&popup, "pushButton_OK"), Qt::LeftButton);
    QCOMPARE(spent.size(), used + 1);
    popup.showPopup(-1);
    QVERIFY(popup.isHidden());
    QCOMPARE(popup.shownCount(), count + 1);
}

// The room window's screen as the configuration gives it, a second monitor here.
void TstFansShow::consumeCentredOnRoomScreen()
{
    PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    screen.width = 1280;
    screen.height = 1024;
    screen.x = 1920;
    screen.y = 0;
    vBroConsumePopup popup;
    popup.showPopup(2);
    QCOMPARE(popup.size(), QSize(280, 250));
    QCOMPARE(popup.pos(), QPoint(1920 + (1280 - 280) / 2, (1024 - 250) / 2));
    // A screen narrower than the popup: the half is truncated toward zero.
    screen.width = 279;
    screen.x = 100;
    popup.showPopup(2);
    QCOMPARE(popup.pos(), QPoint(100, (1024 - 250) / 2));
}

CV_TEST_MAIN(TstFansShow)
#include "tst_fansshow.moc"
