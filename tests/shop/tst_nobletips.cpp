// The congratulation tips: the level texts and pictures, "联系客服" closing
// the tip before the customer-service conversation opens, and the god tip
// recording its showing on the local server at every opening.
#include "CvLiveDouble.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "NoblePaymentTip.h"
#include "UiDemo.h"
#include "VDevMessageCommands.h"
#include "VDevServer.h"
#include "vFriendChatManager.h"
#include "vGodNoblePayMentTip.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VSystemConfigMgr.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <functional>
#include <memory>

namespace {

// Upper limit in milliseconds for the polling waits, which return as soon as their condition
// holds, so a large value costs time on failure alone.
constexpr int kWaitMs = 30000;

// The tip must contain a QLabel named "label", since the pointer from findChild is used directly.
QString hint(QWidget* tip)
{
    return tip->findChild<QLabel*>(QStringLiteral("label"))->text();
}

// toPlainText drops the markup and gives line breaks as '\n', which is why the expected texts are
// written with '\n'.
QString text(QWidget* tip)
{
    return tip->findChild<QTextBrowser*>(QStringLiteral("textBrowser"))->toPlainText();
}

// Compares the style sheet string and so the resource path, not whether the image itself loads.
QString picture(QWidget* tip)
{
    return tip->findChild<QLabel*>(QStringLiteral("label_image"))->styleSheet();
}

// Returns the common base QDialog so one test body can run on both tips; the dialog has no parent,
// so the unique_ptr is its sole owner.
std::unique_ptr<QDialog> makeTip(bool god)
{
    if (god)
        return std::make_unique<vGodNoblePayMentTip>();
    return std::make_unique<NoblePaymentTip>();
}

} // namespace

// Runs the tips first against a live double, then against a real login to the local server. Qt
// Test calls cleanup() after each test function and each data row, so instances are reset between
// rows, while initTestCase() runs once before them all.
class TstNobleTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void levelTexts_data();
    void levelTexts();
    void serviceAfterClosing_data();
    void serviceAfterClosing();
    void plainLook_data();
    void plainLook();
    void serviceConversationOpens();
    void godTipRecordsEveryOpening();
};

void TstNobleTips::initTestCase()
{
    VLiveMgr::install();
    cv::resourcesAnchor();
}

void TstNobleTips::cleanup()
{
    VInstanceOwner::resetAll();
}

// Each row gives the level applied after level 6 and the texts that must then show, so a row tells
// whether its level writes the texts or leaves those of 6.
void TstNobleTips::levelTexts_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");
    const QString six
        = QStringLiteral("恭喜你\n成为了尊贵的九五至尊贵族\n愿星辰中的紫微星承载你的梦想\n与庇护你的征程");
    QTest::newRow("5 after 6") << 5 << "联系客服定制专属你的靓号吧"
                               << "恭喜你\n成为了尊贵的钻石贵族\n愿钻石的闪耀可以照亮你的前程";
    QTest::newRow("6") << 6 << "联系客服定制专属你的靓号与座驾吧" << six;
    // Other levels change the picture only.
    QTest::newRow("4 after 6") << 4 << "联系客服定制专属你的靓号与座驾吧" << six;
}

void TstNobleTips::levelTexts()
{
    QFETCH(int, level);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    QWidget centre;
    // Declared after its parent on purpose: the tip is destroyed first and leaves centre's child
    // list, otherwise centre would delete an object that lives on the stack.
    NoblePaymentTip tip(&centre);
    QCOMPARE(tip.windowTitle(), QStringLiteral("贵族购买提示"));
    // An exact comparison: with a parent and no window type bit the tip is drawn inside centre,
    // which is why centre is resized and shown before the picture is saved.
    QCOMPARE(tip.windowFlags(), Qt::WindowFlags(Qt::FramelessWindowHint));
    tip.setNobleLevel(6);
    tip.setNobleLevel(level);
    // The fetched locals hide the helpers of the same name, hence the leading "::".
    QCOMPARE(::hint(&tip), hint);
    QCOMPARE(::text(&tip), text);
    QCOMPARE(picture(&tip), QStringLiteral("border-image: url(:/Noble/noble/noble%1_tip.png);").arg(level));
    if (level == 5) {
        centre.resize(tip.size());
        centre.show();
        tip.show();
        UiDemo::save(&tip, QStringLiteral("nobletip5"));
    }
}

void TstNobleTips::serviceAfterClosing_data()
{
    QTest::addColumn<bool>("god");
    QTest::newRow("payment tip") << false;
    QTest::newRow("god tip") << true;
}

// The tip closes before the customer-service conversation opens.
void TstNobleTips::serviceAfterClosing()
{
    QFETCH(bool, god);
    const std::unique_ptr<QDialog> tip = makeTip(god);
    // A list rather than a flag, so the comparison with { false } also proves that the call came
    // exactly once.
    QList<bool> visibleAtCall;
    struct ServiceLive : CvLiveDouble
    {
        std::function<void()> opened;
        void openServiceConversation() override { opened(); }
    } live;
    // Must be set before the click, because calling an empty std::function throws.
    live.opened = [&] { visibleAtCall.append(tip->isVisible()); };
    tip->show();
    tip->findChild<QPushButton*>(QStringLiteral("pushButton_chat"))->click();
    // Read without waiting: the tip has to hide and make the call inside click() itself.
    QCOMPARE(visibleAtCall, QList<bool> { false });
    QVERIFY(tip->isHidden());
}

void TstNobleTips::plainLook_data()
{
    serviceAfterClosing_data();
}

// The buttons keep the arrow cursor; the text keeps the browser's own scroll bars.
void TstNobleTips::plainLook()
{
    QFETCH(bool, god);
    const std::unique_ptr<QDialog> tip = makeTip(god);
    for (const char* name : { "pushButton_chat", "pushButton_close" })
        QCOMPARE(tip->findChild<QPushButton*>(QLatin1String(name))->cursor().shape(), Qt::ArrowCursor);
    auto* text = tip->findChild<QTextBrowser*>(QStringLiteral("textBrowser"));
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// Through the live manager the friend chat window opens on the service
// account of the system table.
void TstNobleTips::serviceConversationOpens()
{
    LoginChainFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.loginViewer());
    // CV_SOURCE_DIR must point to the source tree; when it is unset the path would start at
    // /config.
    const QString tables = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/");
    QVERIFY(VSystemConfigMgr::getInstance()->loadListTable(tables + QStringLiteral("SystemConfig.json")));
    NoblePaymentTip tip;
    tip.show();
    tip.findChild<QPushButton*>(QStringLiteral("pushButton_chat"))->click();
    QVERIFY(tip.isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(vFriendChatManager::getInstance()->currentConvId(), QStringLiteral("10000"), kWaitMs);
    QVERIFY(vFriendChatManager::getInstance()->isVisible());
    // The chat window belongs to a shared instance and would otherwise stay open after this test.
    vFriendChatManager::getInstance()->hide();
}

void TstNobleTips::godTipRecordsEveryOpening()
{
    LoginChainFixture fixture;
    QVERIFY(fixture.start());
    QVERIFY(fixture.loginViewer());
    vGodNoblePayMentTip tip;
    QCOMPARE(tip.windowTitle(), QStringLiteral("神贵族弹窗"));
    QVERIFY(tip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(::hint(&tip), QStringLiteral("联系客服定制专属你的靓号和座驾吧"));
    QVERIFY(::text(&tip).startsWith(QStringLiteral("恭喜你\n加冕神位成为九五之上的神贵族")));
    // Drops what the login sent, so the count of 2 below comes from the two openings alone.
    fixture.server().clearRequests();
    tip.openWidget();
    QVERIFY(tip.isVisible());
    // Opened again without closing: a tip that is already visible must record once more.
    tip.openWidget();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.server().requests(QStringLiteral("MyCmd.setClientParam")).size(), 2, kWaitMs);
    // The stored value is a flag, not a counter: it is still "1" after two openings.
    QCOMPARE(
        VDevMessageCommands::clientParam(fixture.server(), QStringLiteral("10001"), QStringLiteral("IsPCGodPopUPShow")),
        QStringLiteral("1"));
    UiDemo::save(&tip, QStringLiteral("noblegodtip"));
    tip.close();
    fixture.stopServer();
}

CV_TEST_MAIN(TstNobleTips)
#include "tst_nobletips.moc"
