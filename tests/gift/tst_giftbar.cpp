// The room gift bar: the bonus button follows public configuration 375 and
// 386 after every refresh, and each button reaches what it opens.
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "E_VoteTabType.h"
#include "vGiftBar.h"
#include "vGiftManager.h"
#include "vGiftPanel.h"
#include "VLiveMgr.h"
#include "voteMenu.h"
#include "VPublicConfigMgr.h"
#include "vSignalsMgr.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Loads a public configuration of defines 375 and 386; the load emits sigUpdateFinished.
bool loadBonusConfig(const QTemporaryDir& dir, const QString& shown, const QString& skin)
{
    const QJsonArray rows {
        QJsonObject { { QStringLiteral("id"), QStringLiteral("375") }, { QStringLiteral("value"), shown } },
        QJsonObject { { QStringLiteral("id"), QStringLiteral("386") }, { QStringLiteral("value"), skin } }
    };
    const QJsonObject table { { QStringLiteral("type"), 0 },
                              { QStringLiteral("name"), QStringLiteral("PublicConfig") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), rows } };
    const QString path = dir.filePath(QStringLiteral("PublicConfig.json"));
    // The spy exists before the load and its count is read right after loadListTable() returns,
    // with no event loop run in between: the signal has to come synchronously and exactly once.
    QSignalSpy refreshed(VPublicConfigMgr::getInstance(), &VPublicConfigMgr::sigUpdateFinished);
    // A table that could not be written is not loaded; the false result then ends the test through
    // the caller's QVERIFY.
    return CvTestFiles::writeFile(path, QJsonDocument(table).toJson())
        && VPublicConfigMgr::getInstance()->loadListTable(path) && refreshed.size() == 1;
}

} // namespace

// init() and cleanup() run around each test function and data row, so each one gets a newly built
// bar. The configuration, the vote menu and the gift manager are singletons that outlive it;
// init() puts the configuration back to 1 and 1.
class TstGiftBar : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase()
    {
        VLiveMgr::install();
        QCOMPARE(cv::resourcesAnchor(), 1);
    }
    void init();
    void cleanup();
    void layout();
    void bonusShownByConfig_data();
    void bonusShownByConfig();
    void bonusSkin_data();
    void bonusSkin();
    void buttonsReachTargets();
    void prankReachesLiveManager();
    void giftPanelOverTheButton_data();
    void giftPanelOverTheButton();

private:
    // Searches by object name through nested children too; a missing button gives null, which
    // layout() reports under the button's name.
    QPushButton* button(const char* name) const { return m_bar->findChild<QPushButton*>(QLatin1String(name)); }

    QTemporaryDir m_dir;
    std::unique_ptr<vGiftBar> m_bar;
};

void TstGiftBar::init()
{
    QVERIFY(m_dir.isValid());
    // Loaded before the bar is built, because the constructor already reads the configuration.
    QVERIFY(loadBonusConfig(m_dir, QStringLiteral("1"), QStringLiteral("1")));
    m_bar = std::make_unique<vGiftBar>();
    m_bar->resize(660, 50);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void TstGiftBar::cleanup()
{
    m_bar.reset();
}

// Worked example for the right end: QRect::right() is left + width - 1, so in a 660 px bar the
// gift button's last pixel column is 660 - 1 - 9 = 650.
void TstGiftBar::layout()
{
    QCOMPARE(m_bar->height(), 50);
    const struct
    {
        const char* name;
        QSize size;
    } buttons[] = { { "pushButton_bonus", { 28, 28 } },
                    { "pushButton_vote", { 35, 34 } },
                    { "pushButton_prank", { 28, 28 } },
                    { "pushButton_gift", { 28, 28 } } };
    int left = 0;
    for (const auto& expected : buttons) {
        QPushButton* shown = button(expected.name);
        QVERIFY2(shown, expected.name);
        QVERIFY2(shown->isVisible(), expected.name);
        QCOMPARE(shown->size(), expected.size);
        QVERIFY2(shown->x() > left, expected.name);
        left = shown->x();
    }
    // Right end: the gift button 9 px from the bar's edge.
    QCOMPARE(button("pushButton_gift")->geometry().right(), m_bar->width() - 1 - 9);
}

// Each row starts from the opposite of the expected visibility, so the second load has something
// to change. Of the values used, just the text "1" shows the button: "2" is not taken as a yes.
void TstGiftBar::bonusShownByConfig_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1 shows") << "0"
                             << "1" << true;
    QTest::newRow("0 hides") << "1"
                             << "0" << false;
    QTest::newRow("empty hides") << "1"
                                 << "" << false;
    QTest::newRow("2 hides") << "1"
                             << "2" << false;
}

// Two bars are checked: m_bar was built under "1" and follows both loads by refresh, while fresh
// is built after the first load and shows what the constructor reads.
void TstGiftBar::bonusShownByConfig()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, shown);
    QVERIFY(loadBonusConfig(m_dir, before, QStringLiteral("1")));
    // At construction too.
    vGiftBar fresh;
    // fresh is not shown, so isVisible() would be false for its children whatever the setting;
    // isVisibleTo() tells whether the button would appear together with its bar.
    QCOMPARE(fresh.findChild<QPushButton*>(QStringLiteral("pushButton_bonus"))->isVisibleTo(&fresh),
             before == QLatin1String("1"));
    QCOMPARE(button("pushButton_bonus")->isVisible(), before == QLatin1String("1"));
    QVERIFY(loadBonusConfig(m_dir, after, QStringLiteral("1")));
    QCOMPARE(button("pushButton_bonus")->isVisible(), shown);
    QCOMPARE(fresh.findChild<QPushButton*>(QStringLiteral("pushButton_bonus"))->isVisibleTo(&fresh), shown);
    // The other buttons never hide.
    QVERIFY(button("pushButton_vote")->isVisible());
    QVERIFY(button("pushButton_prank")->isVisible());
    QVERIFY(button("pushButton_gift")->isVisible());
}

void TstGiftBar::bonusSkin_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("image");
    const QString rest = QStringLiteral(":/Activity/Activity/bonus_ico.png");
    const QString claim = QStringLiteral(":/Activity/Activity/bonus_ico_tigger.png");
    QTest::newRow("skin 1 at rest") << "1" << 1 << rest;
    QTest::newRow("skin 2 to claim") << "2" << 2 << claim;
    // Skins that change nothing keep the claim look set before.
    QTest::newRow("skin 0") << "0" << 2 << claim;
    QTest::newRow("skin 3") << "3" << 2 << claim;
    QTest::newRow("not a number") << "abc" << 2 << claim;
}

void TstGiftBar::bonusSkin()
{
    QFETCH(QString, skin);
    QFETCH(int, state);
    QFETCH(QString, image);
    // Starting from state 2 tells a skin that is ignored, which leaves 2, from skin 1, which must
    // bring the button back to 1.
    m_bar->setBonusButtonState(2);
    QVERIFY(loadBonusConfig(m_dir, QStringLiteral("1"), skin));
    QCOMPARE(m_bar->bonusButtonState(), state);
    QCOMPARE(button("pushButton_bonus")->styleSheet(), QStringLiteral("border-image: url(%1);").arg(image));
    // The style sheet is just text, so loading the picture separately shows that the resource
    // behind the path exists.
    QVERIFY(!QPixmap(image).isNull());
}

void TstGiftBar::buttonsReachTargets()
{
    // The vote menu opened as the live manager opens it, the prank panel recorded.
    struct BarLive : CvLiveDouble
    {
        // The base records the call, then the real live manager carries it out, so the menu truly
        // opens. openPrankPanel is not overridden here and is just counted.
        void openVoteMenu() override
        {
            CvLiveDouble::openVoteMenu();
            VLiveMgr::getInstance()->openVoteMenu();
        }
    } live;
    const auto pranks = [&live] { return live.calls.count(QStringLiteral("openPrankPanel")); };
    QSignalSpy bonus(vSignalsMgr::getInstance(), &vSignalsMgr::sigSendBonusWidget);
    voteMenu* menu = voteMenu::getInstance();
    // Record is not the tab a hidden menu opens on, so a kept tab can be told from a newly chosen
    // one.
    menu->openVoteMenu(E_VoteTab_Record, false);
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);

    // No tab asked for: a shown menu keeps its tab, a hidden one opens on the running vote.
    QTest::mouseClick(button("pushButton_vote"), Qt::LeftButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->currentTab(), E_VoteTab_Record);
    menu->close();
    QTest::mouseClick(button("pushButton_vote"), Qt::LeftButton);
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->currentTab(), E_VoteTab_Voting);
    menu->close();
    CvLogCapture log;

    QTest::mouseClick(button("pushButton_prank"), Qt::LeftButton);
    QCOMPARE(pranks(), 1);
    QTest::mouseClick(button("pushButton_bonus"), Qt::LeftButton);
    QCOMPARE(bonus.size(), 1);
    QCOMPARE(pranks(), 1);

    // Each click opens the gift panel; the manager writes no line of its own.
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(button("pushButton_gift"), Qt::LeftButton);
        QPointer<vGiftPanel> panel = vGiftManager::getInstance()->getGiftPanel().data();
        QVERIFY(panel);
        QVERIFY(panel->isVisible());
        // Hidden so that in the second round isVisible() can be true only through that round's
        // click.
        panel->hide();
    }
    QVERIFY(!log.joined().contains(QStringLiteral("vGiftManager::showGiftPanel")));
}

void TstGiftBar::prankReachesLiveManager()
{
    // No double is created in this test, so the click goes on to VLiveMgr itself and comes out as
    // its signal.
    QSignalSpy prank(VLiveMgr::getInstance(), &VLiveMgr::sigPrankPanelPushButton);
    QTest::mouseClick(button("pushButton_prank"), Qt::LeftButton);
    QCOMPARE(prank.size(), 1);
}

// The gift panel opens right above the gift button, its left edge on the
// button's, kept inside the window the bar is in and the screen.
void TstGiftBar::giftPanelOverTheButton_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("barWidth");
    QTest::newRow("button far from the window's edge") << QRect(100, 80, 1295, 908) << 660;
    QTest::newRow("button at the window's right edge") << QRect(100, 80, 1295, 908) << 1295;
    // 1920 - 800 puts the window at x 1120, so its right edge meets that of a 1920 px wide screen.
    QTest::newRow("window at the screen's right edge") << QRect(1920 - 800, 80, 800, 908) << 800;
}

void TstGiftBar::giftPanelOverTheButton()
{
    QFETCH(QRect, window);
    QFETCH(int, barWidth);
    // Without a frame, frameGeometry() equals geometry(), so no title bar or border shifts the
    // edges compared at the end.
    QWidget room(nullptr, Qt::FramelessWindowHint);
    room.setGeometry(window);
    auto* bar = new vGiftBar(&room);
    bar->setGeometry(0, window.height() - 60, barWidth, 50);
    room.show();
    QVERIFY(QTest::qWaitForWindowExposed(&room));
    QPushButton* gift = bar->findChild<QPushButton*>(QStringLiteral("pushButton_gift"));
    QTest::mouseClick(gift, Qt::LeftButton);
    const QSharedPointer<vGiftPanel> panel = vGiftManager::getInstance()->getGiftPanel();
    QVERIFY(panel);
    const QRect placed = panel->frameGeometry();
    const QPoint button = gift->mapToGlobal(QPoint(0, 0));
    // QRect::bottom() is top + height - 1, so adding 1 gives the first line below the panel, which
    // must be the button's top line.
    QCOMPARE(placed.bottom() + 1, button.y());
    // In the first row the window ends at 100 + 1295 = 1395, so a panel of width w may start at
    // 1395 - w at most; the button's x counts when it is smaller.
    QCOMPARE(placed.left(), qMin(button.x(), room.frameGeometry().right() + 1 - placed.width()));
    QVERIFY(room.frameGeometry().contains(placed));
    QVERIFY(panel->screen()->availableGeometry().contains(placed));
    // The panel belongs to the gift manager and outlives this room, so it is hidden before the
    // next row.
    panel->hide();
}

CV_TEST_MAIN(TstGiftBar)
#include "tst_giftbar.moc"
