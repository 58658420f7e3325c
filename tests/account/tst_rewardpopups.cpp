#include "CvLiveDouble.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "RealNameServer.h"
#include "UserItemsCmd.h"
#include "vCheckingPayGo.h"
#include "vCheckingPayGoing.h"
#include "VDevRealNameCommands.h"
#include "VProtoBufMessage.h"
#include "WindowShots.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTranslator>

namespace {
const int kWaitMs = 15000;

KxServerResponse rewardReply(int count)
{
    KxServerResponse reply;
    reply.code = 1;
    reply.pbMsg = VProtoBufMessage::createByTypeName(QStringLiteral("UserItemsCmd.getRewardSettingsReply"));
    for (int i = 0; i < count; ++i) {
        VProtoMsgPtr entry = reply.pbMsg->addRepeatedMessage(QStringLiteral("reward"));
        entry->setString(QStringLiteral("icon"), QStringLiteral("reward/gift%1.png").arg(i + 1));
        entry->setString(QStringLiteral("name"), QStringLiteral("奖励%1").arg(i + 1));
        entry->setInt32(QStringLiteral("num"), i + 1);
    }
    return reply;
}

QStringList tileNames(const QList<vCheckingPayGoItem*>& tiles)
{
    QStringList names;
    for (vCheckingPayGoItem* tile : tiles)
        names << tile->findChild<QLabel*>(QStringLiteral("label_name"))->text();
    return names;
}

QList<vCheckingPayGoItem*> sixTiles()
{
    QList<vCheckingPayGoItem*> tiles;
    for (int i = 1; i <= 5; ++i)
        tiles << vCheckingPayGo_6::create()->findChild<vCheckingPayGoItem*>(QStringLiteral("widget_gift%1").arg(i));
    return tiles;
}

// Marks every text asked for in the tile's own context.
class TileTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation, int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "vCheckingPayGoItem") != 0)
            return QString();
        return QStringLiteral("T:") + QString::fromUtf8(sourceText);
    }
};

int formCount()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<vCheckingPayGoing*>(window) && window->isVisible() ? 1 : 0;
    return count;
}
} // namespace

class TstRewardPopups : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init() { QVERIFY(m_server.start(QStringLiteral("10008"), QStringLiteral("demo8888"))); }
    void cleanup()
    {
        closeShownWindows();
        m_server.stop();
    }

    void layoutBySize_data();
    void layoutBySize();
    void tileTexts_data();
    void tileTexts();
    void tileFormTranslated();
    void refusedReply();
    void demoRewardsWithIcons();
    void buttons();
    void placement();

private:
    RealNameServer m_server;
};

void TstRewardPopups::layoutBySize_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("six");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("shown");
    QTest::newRow("none") << 0 << false << 158 << 0 << 0;
    QTest::newRow("one") << 1 << false << 118 << 79 << 1;
    QTest::newRow("four") << 4 << false << 0 << 316 << 4;
    QTest::newRow("five") << 5 << true << 0 << 0 << 5;
    QTest::newRow("seven: the first five") << 7 << true << 0 << 0 << 5;
}

// Up to four in the centred strip, five or more in the five places; a second
// reply leaves only its own tiles.
void TstRewardPopups::layoutBySize()
{
    QFETCH(int, count);
    QFETCH(bool, six);
    QFETCH(int, x);
    QFETCH(int, width);
    QFETCH(int, shown);
    showRealNameRewards(rewardReply(3));
    showRealNameRewards(rewardReply(count));
    QStringList expected;
    for (int i = 0; i < shown; ++i)
        expected << QStringLiteral("奖励%1").arg(i + 1);
    if (six) {
        QVERIFY(vCheckingPayGo_6::create()->isVisible());
        QCOMPARE(tileNames(sixTiles()), expected);
        QCOMPARE(sixTiles().at(3)->pos(), QPoint(84, 324));
        QCOMPARE(sixTiles().at(4)->pos(), QPoint(164, 324));
        for (vCheckingPayGoItem* tile : sixTiles()) {
            const auto* icon = tile->findChild<QLabel*>(QStringLiteral("label_gift"));
            QTRY_VERIFY_WITH_TIMEOUT(!icon->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
        }
        QVERIFY(grabWindowShot(vCheckingPayGo_6::create(), QStringLiteral("vCheckingPayGo_6")));
        return;
    }
    vCheckingPayGo* popup = vCheckingPayGo::create();
    QVERIFY(popup->isVisible());
    const auto* strip = popup->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    QCOMPARE(strip->geometry(), QRect(x, 218, width, 110));
    QCOMPARE(tileNames(popup->findChildren<vCheckingPayGoItem*>()), expected);
}

void TstRewardPopups::tileTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("amount");
    QTest::newRow("six characters whole, days") << "实名认证勋章" << 0 << 30 << "实名认证勋章"
                                                << "30天";
    QTest::newRow("seven characters cut") << "豪华专属座驾卡" << 1 << 3 << "豪华专属座.."
                                          << "x1";
    QTest::newRow("count wins over days") << "荧光棒" << 5 << 7 << "荧光棒"
                                          << "x5";
    QTest::newRow("markup stays text") << "<b>气泡</b>" << 0 << 0 << "<b>气泡.."
                                       << "0天";
}

void TstRewardPopups::tileTexts()
{
    QFETCH(QString, name);
    QFETCH(int, num);
    QFETCH(int, days);
    QFETCH(QString, shownName);
    QFETCH(QString, amount);
    vCheckingPayGoItem tile;
    tile.setData(QString(), name, num, days);
    const auto* label = tile.findChild<QLabel*>(QStringLiteral("label_name"));
    QCOMPARE(label->text(), shownName);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("label_num"))->text(), amount);
}

// The tile's form texts go through the translation of its own context.
void TstRewardPopups::tileFormTranslated()
{
    TileTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    vCheckingPayGoItem tile;
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(tile.windowTitle(), QStringLiteral("T:Form"));
    QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("label_num"))->text(), QStringLiteral("T:x2"));
    QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("label_name"))->text(), QStringLiteral("T:好看的礼物"));
}

// A code other than 1 raises for the caller and shows nothing.
void TstRewardPopups::refusedReply()
{
    KxServerResponse reply;
    reply.code = 3501;
    reply.text = QStringLiteral("暂无实名认证奖励");
    try {
        showRealNameRewards(reply);
        QFAIL("no error raised");
    } catch (const KxPromiseError& error) {
        QCOMPARE(error.code(), 3501);
        QCOMPARE(error.message(), QStringLiteral("暂无实名认证奖励"));
    }
    QVERIFY(!vCheckingPayGo::create()->isVisible());
}

// The demo account's three rewards from the server, the relative and the
// absolute icon downloaded into their tiles.
void TstRewardPopups::demoRewardsWithIcons()
{
    bool done = false;
    UserItemsCmd_getRewardSettings(1).then([&done](const KxServerResponse& reply) {
        showRealNameRewards(reply);
        done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    vCheckingPayGo* popup = vCheckingPayGo::create();
    const QList<vCheckingPayGoItem*> tiles = popup->findChildren<vCheckingPayGoItem*>();
    QCOMPARE(tileNames(tiles), (QStringList { "实名认证勋章", "荧光棒", "豪华专属座.." }));
    for (vCheckingPayGoItem* tile : tiles) {
        const auto* icon = tile->findChild<QLabel*>(QStringLiteral("label_gift"));
        QTRY_VERIFY_WITH_TIMEOUT(!icon->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
        QCOMPARE(icon->pixmap(Qt::ReturnByValue).size(), QSize(40, 40));
    }
    QVERIFY(grabWindowShot(popup, QStringLiteral("vCheckingPayGo")));
}

// Close hides and opens nothing; "实名认证" opens a new form each time.
void TstRewardPopups::buttons()
{
    showRealNameRewards(rewardReply(2));
    vCheckingPayGo* popup = vCheckingPayGo::create();
    for (QWidget* shown : { static_cast<QWidget*>(popup), static_cast<QWidget*>(vCheckingPayGo_6::create()) }) {
        for (const char* name : { "pushButton_close", "pushButton_go" }) {
            auto* button = shown->findChild<QPushButton*>(QLatin1String(name));
            QCOMPARE(shown->childAt(button->geometry().center()), button); // nothing lies over it
        }
    }
    QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pushButton_close")), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QCOMPARE(formCount(), 0);
    for (int opened = 1; opened <= 2; ++opened) {
        showRealNameRewards(rewardReply(2));
        QTest::mouseClick(popup->findChild<QPushButton*>(QStringLiteral("pushButton_go")), Qt::LeftButton);
        QVERIFY(!popup->isVisible());
        QCOMPARE(formCount(), opened);
    }
}

// Without a room window the popups are left where the window system puts them.
void TstRewardPopups::placement()
{
    CvLiveDouble ports;
    QCOMPARE(vCheckingPayGo::create()->pos(), QPoint(0, 0));
    QWidget room;
    room.move(200, 30);
    ports.window = &room;
    QCOMPARE(vCheckingPayGo_6::create()->pos(), QPoint(684, 177));
}

CV_TEST_MAIN(TstRewardPopups)
#include "tst_rewardpopups.moc"
