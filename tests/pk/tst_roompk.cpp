#include "CvLogCapture.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VNewPrankMenuWidget.h"
#include "VPkLevel.h"
#include "VPkLevelInfoWidget.h"
#include "VPkMoveItem.h"
#include "VRoomHost.h"
#include "VRoomPk.h"
#include "WidgetFlash.h"
#include "vPKBox.h"
#include "vPKGuardTips.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QSpacerItem>
#include <QTest>

#include <memory>

namespace {

// A room window of plain widgets: a camera area and a middle column, and a
// header row with the PK level and the spacer after it.
class FakeRoomHost : public VRoomHost
{
public:
    FakeRoomHost()
    {
        window.resize(1000, 700);
        cam = new QWidget(&window);
        cam->setGeometry(0, 0, 640, 360);
        mid = new QWidget(&window);
        mid->setGeometry(100, 0, 700, 600);
        header = new QWidget(&window);
        auto* row = new QHBoxLayout(header);
        level = new VPkLevel(header);
        row->addWidget(level);
        spacer = new QSpacerItem(8, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        row->addItem(spacer);
        row->addWidget(new QWidget(header));
    }

    QWidget* roomWindow() override { return &window; }
    QWidget* cameraContainer() const override { return cam; }
    QWidget* midColumn() const override { return mid; }
    QWidget* pkLevelWidget() const override { return level; }
    void moveToCenter(QWidget*, int) override {}
    void locateWidgets() override { ++locates; }
    int roomGeneration() const override { return generation; }

    QWidget window;
    QWidget* cam = nullptr;
    QWidget* mid = nullptr;
    QWidget* header = nullptr;
    VPkLevel* level = nullptr;
    QSpacerItem* spacer = nullptr;
    int locates = 0;
    int generation = 1;
};

int lineCount(const CvLogCapture& log, const QString& line)
{
    int count = 0;
    for (const QString& text : log.joined().split(QLatin1Char('\n')))
        count += text.trimmed() == line ? 1 : 0;
    return count;
}

template <typename T>
QList<T*> topLevels()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* typed = qobject_cast<T*>(w))
            found.append(typed);
    }
    return found;
}

} // namespace

class TstRoomPk : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void childrenWaitOnTheWindow();
    void constructionStepsPlaceTheChildren();
    void pkLevelTakesNoRoomUntilShown();
    void pendingPushesLogTheWindowsName();
    void childSignalsReachThePartWhileItLives();
    void pkVideoAndLeaveRelayoutTheHost();
    void warnFlashesCoverTheHalves_data();
    void warnFlashesCoverTheHalves();
    void prankListOfAnOlderRoomIsDropped();
    void levelInfoCentredOnTheWindow();
};

void TstRoomPk::cleanup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VInstanceOwner::resetAll();
}

// Made with the window as parent and hidden, before any form exists.
void TstRoomPk::childrenWaitOnTheWindow()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    const QList<QWidget*> children {
        host.window.findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnLeft"), Qt::FindDirectChildrenOnly),
        host.window.findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnRight"), Qt::FindDirectChildrenOnly),
        pk.guardTips(), pk.pkBox(), host.window.findChild<VPkMoveItem*>(QString(), Qt::FindDirectChildrenOnly)};
    for (QWidget* child : children) {
        QVERIFY(child);
        QCOMPARE(child->parentWidget(), &host.window);
        QVERIFY(child->isHidden());
    }
    QVERIFY(!pk.pkVideoShown());
    QCOMPARE(host.locates, 0);
}

// Each step moves its children into the host's form widgets, hidden.
void TstRoomPk::constructionStepsPlaceTheChildren()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    auto* moveItem = host.window.findChild<VPkMoveItem*>();
    pk.initPkWarn(QSize(320, 360));
    pk.initPkGuardTips();
    pk.initPkBox();
    pk.initPkMoveItem();

    for (const char* name : {"widget_pkWarnLeft", "widget_pkWarnRight"}) {
        auto* flash = host.cam->findChild<WidgetFlash*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        QVERIFY2(flash, name);
        QCOMPARE(flash->size(), QSize(320, 360));
        QVERIFY(flash->isHidden());
    }
    QCOMPARE(pk.guardTips()->parentWidget(), host.mid);
    QCOMPARE(pk.guardTips()->pos(), QPoint(9, 6));
    QVERIFY(pk.guardTips()->isHidden());
    QCOMPARE(pk.pkBox()->parentWidget(), host.mid);
    QCOMPARE(pk.pkBox()->pos(), QPoint(host.mid->width() - pk.pkBox()->width() - 6, 71));
    QVERIFY(pk.pkBox()->isHidden());
    QCOMPARE(moveItem->parentWidget(), host.cam);
    QCOMPARE(moveItem->pos(), QPoint(10, 32));

    // The box follows the column's width; the move item goes back to its place.
    host.mid->resize(500, 600);
    pk.locatePkBox();
    QCOMPARE(pk.pkBox()->pos(), QPoint(500 - pk.pkBox()->width() - 6, 71));
    host.window.show();
    moveItem->move(200, 100);
    moveItem->show();
    QVERIFY(moveItem->isVisible());
    pk.resetPkMoveItem();
    QCOMPARE(moveItem->pos(), QPoint(10, 32));
    QVERIFY(moveItem->isHidden());
}

// The header's spacer after the level shrinks to nothing; the level's own
// signal reaches the part's slot.
void TstRoomPk::pkLevelTakesNoRoomUntilShown()
{
    FakeRoomHost host;
    host.level->setPkLevel(4);
    host.level->show();
    VRoomPk pk(host);
    pk.initPkLevel();
    QCOMPARE(host.level->pkLevel(), 0);
    QVERIFY(host.level->isHidden());
    QCOMPARE(host.spacer->sizeHint(), QSize(0, 20));
    QCOMPARE(host.spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);

    CvLogCapture log;
    emit host.level->sigAdjustPkLevel(true);
    QCOMPARE(lineCount(log, QStringLiteral("VLivePanel::sltAdjustPkLevel true")), 1);
}

// The PK pushes are logged, once each, with the window's member name.
void TstRoomPk::pendingPushesLogTheWindowsName()
{
    using Handler = void (VRoomPk::*)(VProtoMsgPtr);
    const struct
    {
        const char* name;
        Handler handler;
    } pushes[] = {
        {"onFightRandomFailBroadcast", &VRoomPk::onFightRandomFailBroadcast},
        {"onFightSpecialBroadcast", &VRoomPk::onFightSpecialBroadcast},
        {"onFightRankInfo", &VRoomPk::onFightRankInfo},
        {"onFightWinInfoBroadcast", &VRoomPk::onFightWinInfoBroadcast},
        {"onFleeFightBroadcast", &VRoomPk::onFleeFightBroadcast},
        {"onFightHeartBeatBroadcast", &VRoomPk::onFightHeartBeatBroadcast},
        {"onPkPropUseBroadcast", &VRoomPk::onPkPropUseBroadcast},
        {"onLivePkBoxInfo", &VRoomPk::onLivePkBoxInfo},
        {"onLiveOpenPkBoxResult", &VRoomPk::onLiveOpenPkBoxResult},
        {"onPkPropMessageBroadcast", &VRoomPk::onPkPropMessageBroadcast},
        {"onChoosePeakedPkPrankBroadcast", &VRoomPk::onChoosePeakedPkPrankBroadcast},
        {"onPrankCardBroadcast", &VRoomPk::onPrankCardBroadcast},
        {"onAnnualPKInfos", &VRoomPk::onAnnualPKInfos},
    };
    FakeRoomHost host;
    VRoomPk pk(host);
    for (const auto& push : pushes) {
        CvLogCapture log;
        (pk.*push.handler)(VProtoMsgPtr());
        QCOMPARE(log.count(), 1);
        QCOMPARE(lineCount(log, QStringLiteral("VLivePanel::") + QLatin1String(push.name)), 1);
    }
}

// Connections to the part's own children end with the part.
void TstRoomPk::childSignalsReachThePartWhileItLives()
{
    FakeRoomHost host;
    auto pk = std::make_unique<VRoomPk>(host);
    pk->initPkGuardTips();
    vPKGuardTips* tips = pk->guardTips();
    CvLogCapture log;
    emit tips->sigPkGuardTipsHide(true);
    QCOMPARE(lineCount(log, QStringLiteral("VLivePanel::sltpkKillRemindTips true")), 1);
    pk.reset();
    emit tips->sigPkGuardTipsHide(false);
    QCOMPARE(log.count(), 1);
}

// Entering and leaving the PK layout and closing the room's PK lay the window out again.
void TstRoomPk::pkVideoAndLeaveRelayoutTheHost()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPkGuardTips();
    pk.setPkVideoShown(true);
    QVERIFY(pk.pkVideoShown());
    QCOMPARE(host.locates, 1);
    // Without a repeat-win bar the configuration changes nothing.
    pk.setRepeatWinAllowed(false);
    QCOMPARE(host.locates, 1);
    // A room entered while its PK runs lays the host out again.
    pk.resumePkOfRoom();
    QCOMPARE(host.locates, 2);

    host.window.show();
    pk.guardTips()->showGuardTips(true);
    QVERIFY(pk.guardTips()->isVisible());
    pk.closePkOfRoom();
    QVERIFY(pk.guardTips()->isHidden());
    QCOMPARE(host.locates, 3);
    pk.setPkVideoShown(false);
    QVERIFY(!pk.pkVideoShown());
    QCOMPARE(host.locates, 4);
}

void TstRoomPk::warnFlashesCoverTheHalves_data()
{
    QTest::addColumn<QSize>("half");
    QTest::newRow("video") << QSize(320, 360);
    QTest::newRow("wide") << QSize(480, 270);
    QTest::newRow("odd") << QSize(301, 199);
}

void TstRoomPk::warnFlashesCoverTheHalves()
{
    QFETCH(QSize, half);
    FakeRoomHost host;
    VRoomPk pk(host);
    pk.initPkWarn(QSize(10, 10));
    pk.placeWarnFlashes(half);
    auto* left = host.cam->findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnLeft"));
    auto* right = host.cam->findChild<WidgetFlash*>(QStringLiteral("widget_pkWarnRight"));
    QCOMPARE(left->geometry(), QRect(QPoint(0, 0), half));
    QCOMPARE(right->geometry(), QRect(QPoint(half.width(), 0), half));
    // No warn runs: a new width restarts nothing.
    CvLogCapture log;
    pk.refreshWarnFlashes();
    QCOMPARE(log.count(), 0);
}

// A prank list asked for in an earlier room opens no menu; one of the room shown does.
void TstRoomPk::prankListOfAnOlderRoomIsDropped()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    host.generation = 5;
    pk.showPrankMenu(4);
    QVERIFY(topLevels<VNewPrankMenuWidget>().isEmpty());
    pk.showPrankMenu(5);
    const QList<VNewPrankMenuWidget*> menus = topLevels<VNewPrankMenuWidget>();
    QCOMPARE(menus.size(), 1);
    QVERIFY(menus.first()->isVisible());
    // Another arrival replaces the menu.
    const QPointer<VNewPrankMenuWidget> first = menus.first();
    pk.showPrankMenu(5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    const QList<VNewPrankMenuWidget*> again = topLevels<VNewPrankMenuWidget>();
    QCOMPARE(again.size(), 1);
    QVERIFY(again.first()->isVisible());
}

void TstRoomPk::levelInfoCentredOnTheWindow()
{
    FakeRoomHost host;
    VRoomPk pk(host);
    PCInfo& pc = VGlobalConfig::getInstance()->getPCInfo();
    pc.x = 120;
    pc.y = 80;
    pc.width = 1000;
    pc.height = 700;
    pk.showPkLevelInfo();
    const QList<VPkLevelInfoWidget*> popups = topLevels<VPkLevelInfoWidget>();
    QCOMPARE(popups.size(), 1);
    VPkLevelInfoWidget* info = popups.first();
    QVERIFY(info->isVisible());
    QCOMPARE(info->pos(), QPoint(120 + (1000 - info->width()) / 2, 80 + (700 - info->height()) / 2));
}

QTEST_MAIN(TstRoomPk)
#include "tst_roompk.moc"
