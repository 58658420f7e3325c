// The chat text bubble (width fitting, styles and bubble pictures, the hello
// icon and its owner) and the user logo widget of the message rows (its
// geometry rules, the avatar and frame it loads, the click that opens the
// user's card), against the local server.
#include "../fans/BroGroupFixture.h"
#include "CvResources.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "VAsynLabel.h"
#include "VBubbleConfigMgr.h"
#include "vChatTextBrowser.h"
#include "VImageLabel.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "vUserInfoManager.h"
#include "vUserLogoWidget.h"
#include "WidgetFlash.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <vector>

// Each test gets a fresh local server, a login as 10001 and the bubble table from init(), and
// cleanup() takes them down again. Bubble tests build a vChatTextBrowser on the message from
// chatMessage(), whose own flag and sender decide side and built-in style. Logo tests call
// setUserLogo() or compare the static geometry functions with tables of numbers. Pictures and user
// data arrive through the event loop, so the tests wait on a visible result such as the style
// sheet, a pixmap or a request count. The rows of a data-driven test come from the slot of the
// same name ending in _data.
class TstChatBubble : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fitsWidth_data();
    void fitsWidth();
    void wrapsOnlyBetweenWords_data();
    void wrapsOnlyBetweenWords();
    void helloPlace_data();
    void helloPlace();
    void helloLabelMayGoFirst();
    void bubblePictureLoadsOnce();
    void unknownBubbleKeepsBuiltIn();
    void bubbleFollowsItsSender();
    void logoGeometry_data();
    void logoGeometry();
    void frameGeometry_data();
    void frameGeometry();
    void logoLoadsUser();
    void logoClick_data();
    void logoClick();
    void logoGoneBeforeReply();
    void logosAskEachForItsUser();

private:
    // Replaced by init() for each test; cleanup() stops it but leaves the object in place until
    // the next one takes over.
    std::unique_ptr<BroGroupFixture> m_fixture;
};

namespace {
// Upper limit of each wait. The QTRY macros return as soon as their condition holds, so only a
// failing test spends the whole time.
constexpr int kWaitMs = BroGroupFixture::kWaitMs;
const QString kPartner = QStringLiteral("10002");
// Has to be wider than 300 pixels on a single line: fitsWidth() expects it to fill a 300 pixel
// limit exactly and to exceed 300 without one.
const QString kLongText
    = QStringLiteral("这是一条很长的聊天消息，用来检查气泡在最大宽度处换行，而不是一直向右延伸下去。");

// The conversation is the one with 10002 in both cases; own only switches the flag and the sender
// between 10001 and 10002.
QSharedPointer<VImMsg> chatMessage(bool own)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(kPartner);
    msg->setConvType(1);
    msg->setOwn(own);
    msg->setSenderId(own ? QStringLiteral("10001") : kPartner);
    return msg;
}

// The first line of the bubble's text that starts inside a word, or -1.
int lineInsideAWord(vChatTextBrowser& bubble)
{
    // Counts the wrapped line starts checked so far over all blocks, not the lines of the
    // document. If a block of three lines breaks badly at its third, i is 2 and the result is 1.
    int line = 0;
    for (QTextBlock block = bubble.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextLayout* layout = block.layout();
        // Starts at 1 because the first line of a block begins at the block's own start and cannot
        // split a word.
        for (int i = 1; i < layout->lineCount(); ++i, ++line) {
            const int start = layout->lineAt(i).textStart();
            // A break is inside a word when the characters on both sides of it are letters; a
            // space or comma before the break makes it a proper one. Chinese characters also count
            // as letters here, so the check suits only text with spaces between its words.
            if (start > 0 && start < text.size() && text.at(start - 1).isLetter() && text.at(start).isLetter())
                return line;
        }
    }
    return -1;
}

// The path under which the server logs the request for the picture of bubble 2, used to count its
// downloads.
QString bubblePicturePath()
{
    return QStringLiteral("/res/app/images/bubble/bubble_2_chat.png");
}
} // namespace

void TstChatBubble::init()
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the hello icons are embedded
    m_fixture = std::make_unique<BroGroupFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginAs(QStringLiteral("10001")));
    // The table is read from the source tree, so CV_SOURCE_DIR has to name it when the test runs.
    const QString table = qEnvironmentVariable("CV_SOURCE_DIR") + QStringLiteral("/config/dataTable/BubbleConfig.json");
    QVERIFY(VBubbleConfigMgr::getInstance().loadListTable(table));
}

void TstChatBubble::cleanup()
{
    // Windows close while the server still runs; the shared instances are reset last, so the next
    // test does not start with this one's state.
    closeShownWindows();
    m_fixture->stop();
    VInstanceOwner::resetAll();
}

// The first row pins the narrowest result, 32 pixels for one character. A limit of 0 or below
// means no limit at all.
void TstChatBubble::fitsWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("width"); // -1: wider than 300
    QTest::newRow("one character") << QStringLiteral("a") << 300 << 32;
    QTest::newRow("long, limited") << kLongText << 300 << 300;
    QTest::newRow("long, no limit") << kLongText << 0 << -1;
    QTest::newRow("long, negative limit") << kLongText << -4 << -1;
}

void TstChatBubble::fitsWidth()
{
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QFETCH(int, width);
    vChatTextBrowser bubble(chatMessage(true));
    bubble.insertPlainText(text);
    // The limit is set after the text is in, so the width checked next belongs to the final
    // content.
    bubble.setMaxWidth(maxWidth);
    if (width > 0)
        QCOMPARE(bubble.width(), width);
    else
        QVERIFY2(bubble.width() > 300, qPrintable(QString::number(bubble.width())));
    // The height holds every line at that width.
    vChatTextBrowser oneLine(chatMessage(true));
    // A bubble with one character serves as the measure of a one-line height, which keeps the test
    // independent of the font.
    oneLine.insertPlainText(QStringLiteral("a"));
    oneLine.setMaxWidth(0);
    // One and a half single heights separate one line from several. With a single height of 41 the
    // bound is 41 * 3 / 2 = 61, which a second line must pass and a lone line must not reach.
    if (width == 300)
        QVERIFY(bubble.height() > oneLine.height() * 3 / 2);
    else
        QVERIFY(bubble.height() < oneLine.height() * 3 / 2);
    QVERIFY(!bubble.isEnabled());
    QVERIFY(bubble.isReadOnly());
}

// Four texts in two looks give eight rows. An empty bubbleId keeps the built-in look, "2" switches
// to a picture.
void TstChatBubble::wrapsOnlyBetweenWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<QString>("bubbleId");
    for (const QString& bubbleId : { QString(), QStringLiteral("2") }) {
        const QByteArray kind = bubbleId.isEmpty() ? "built-in" : "picture";
        QTest::addRow("%s: one word", kind.constData()) << QStringLiteral("from") << 300 << true << bubbleId;
        QTest::addRow("%s: a short line", kind.constData())
            << QStringLiteral("hello from the road") << 300 << true << bubbleId;
        QTest::addRow("%s: no limit", kind.constData())
            << QStringLiteral("a message from the road, read by a person") << 0 << true << bubbleId;
        QTest::addRow("%s: limited", kind.constData())
            << QStringLiteral("a message from the road, read by a person who types words") << 160 << false << bubbleId;
    }
}

// Shown on its page, the bubble's own layout keeps every word whole and a
// text that fits on one line stays on one.
void TstChatBubble::wrapsOnlyBetweenWords()
{
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QFETCH(bool, oneLine);
    QFETCH(QString, bubbleId);
    QWidget page;
    page.resize(400, 300);
    // Created on the heap because the page owns it as a child and deletes it.
    auto* bubble = new vChatTextBrowser(chatMessage(false), &page);
    bubble->insertPlainText(text);
    bubble->setMaxWidth(maxWidth);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The picture style arrives after the text was laid out and shown, so this also covers the
    // layout being redone under new borders and padding.
    if (!bubbleId.isEmpty()) {
        bubble->updateBubble(bubbleId);
        QTRY_VERIFY_WITH_TIMEOUT(bubble->styleSheet().contains(QStringLiteral("border-image")), kWaitMs);
    }
    QCOMPARE(lineInsideAWord(*bubble), -1);
    // The texts hold no line breaks, so the first block is the whole text.
    if (oneLine)
        QCOMPARE(bubble->document()->begin().layout()->lineCount(), 1);
}

// An empty id and "0" both mean the built-in look, where the icon sits 12 pixels above the
// bubble's top; over a picture it is 5.
void TstChatBubble::helloPlace_data()
{
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("bubbleId");
    QTest::addColumn<int>("offset");
    QTest::newRow("own, built-in") << true << QString() << 12;
    QTest::newRow("own, id 0") << true << QStringLiteral("0") << 12;
    QTest::newRow("partner, built-in") << false << QString() << 12;
    QTest::newRow("own, picture") << true << QStringLiteral("2") << 5;
    QTest::newRow("partner, picture") << false << QStringLiteral("2") << 5;
}

// The icon hangs over the outer top corner: left for an own bubble, right for the partner's. An
// own picture bubble at (100, 40) puts it at (88, 35). For a partner bubble 60 wide,
// topRight().x() is 159, one less than x plus width, so the icon's x is 141.
void TstChatBubble::helloPlace()
{
    QFETCH(bool, own);
    QFETCH(QString, bubbleId);
    QFETCH(int, offset);
    QWidget row;
    row.resize(400, 100);
    auto* bubble = new vChatTextBrowser(chatMessage(own), &row);
    bubble->move(100, 40);
    bubble->insertPlainText(QStringLiteral("你好"));
    bubble->updateBubble(bubbleId);
    bubble->setMaxWidth(200);
    QLabel* hello = bubble->helloLabel();
    QVERIFY(hello);
    // The label is a sibling of the bubble, not its child. It reaches beyond the bubble's edges,
    // and Qt clips a child widget to its parent.
    QCOMPARE(hello->parentWidget(), &row);
    // isHidden() is asked instead of isVisible(), since the row itself is never shown and
    // isVisible() would be false either way.
    QVERIFY(hello->isHidden());
    bubble->showHello();
    QVERIFY(!hello->isHidden());
    QCOMPARE(hello->size(), QSize(25, 25));
    QVERIFY(!hello->pixmap(Qt::ReturnByValue).isNull());
    // Read only after text, style and maximum width are set, as these may change the size the
    // right-hand position depends on.
    const QRect box = bubble->geometry();
    const QPoint expected
        = own ? QPoint(box.x() - 12, box.y() - offset) : QPoint(box.topRight().x() - 18, box.y() - offset);
    QCOMPARE(hello->pos(), expected);
    // It follows the bubble on every layout request.
    bubble->move(150, 60);
    QEvent layout(QEvent::LayoutRequest);
    // sendEvent() delivers at once, so the new position can be checked without running the event
    // loop.
    QCoreApplication::sendEvent(bubble, &layout);
    const QRect moved = bubble->geometry();
    QCOMPARE(hello->pos().y(), moved.y() - offset);
}

// The label belongs to the bubble's parent at creation and stays there when the bubble moves to
// another one. Deleting the old parent therefore deletes the label under a living bubble, which
// must then answer null instead of a dangling pointer.
void TstChatBubble::helloLabelMayGoFirst()
{
    auto* holder = new QWidget;
    QWidget other;
    auto* bubble = new vChatTextBrowser(chatMessage(false), holder);
    QPointer<QLabel> hello = bubble->helloLabel();
    bubble->setParent(&other);
    delete holder;
    QVERIFY(!hello);
    QVERIFY(!bubble->helloLabel());
    delete bubble;

    // The bubble going first takes its label along.
    QWidget row;
    auto* second = new vChatTextBrowser(chatMessage(true), &row);
    QPointer<QLabel> label = second->helloLabel();
    // The row still lives, so the label can only disappear through the bubble's own destruction.
    delete second;
    QVERIFY(!label);
}

// Two calls in a row for the same id, the second before any reply can be handled, must end in one
// request.
void TstChatBubble::bubblePictureLoadsOnce()
{
    vChatTextBrowser bubble(chatMessage(false));
    bubble.insertPlainText(QStringLiteral("图片气泡"));
    const QString builtIn = bubble.styleSheet();
    QVERIFY(builtIn.contains(QStringLiteral("#333334")));
    bubble.updateBubble(QStringLiteral("2"));
    bubble.updateBubble(QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(bubble.styleSheet().contains(QStringLiteral("border-image")), kWaitMs);
    QVERIFY(bubble.styleSheet().contains(QStringLiteral("border-width: 20;")));
    QVERIFY(bubble.styleSheet().contains(QStringLiteral("padding: -10;")));
    QCOMPARE(m_fixture->server().httpRequests(bubblePicturePath()).size(), 1);

    // The configuration loaded again: the same id is loaded once more.
    const QString file = VBubbleConfigMgr::getInstance().getChatPathById(QStringLiteral("2"));
    // With the stored file gone the next load has to go to the server. The removal succeeding also
    // shows that the first load saved the picture there.
    QVERIFY(QFile::remove(file));
    bubble.setDefaultBubble();
    // After the built-in look was set by hand, the reload has to bring back id 2 and its picture,
    // which the second request confirms.
    bubble.sltUpdateBubbbleConfig();
    QCOMPARE(bubble.currentBubbleId(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->server().httpRequests(bubblePicturePath()).size(), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(bubble.styleSheet().contains(QStringLiteral("border-image")), kWaitMs);

    // Back to the built-in style of its side.
    bubble.updateBubble(QStringLiteral("0"));
    // The sheet must equal the one captured at the start, so nothing of the border or padding
    // rules remains.
    QCOMPARE(bubble.styleSheet(), builtIn);
}

// The id is recorded as soon as it is asked for, even when no picture follows. Moving from a shown
// picture to such an id must fall back to the built-in sheet of the bubble's side.
void TstChatBubble::unknownBubbleKeepsBuiltIn()
{
    vChatTextBrowser bubble(chatMessage(true));
    bubble.insertPlainText(QStringLiteral("x"));
    const QString builtIn = bubble.styleSheet();
    QVERIFY(builtIn.contains(QStringLiteral("rgba(1, 233, 217, 1)")));
    bubble.updateBubble(QStringLiteral("99"));
    QCOMPARE(bubble.currentBubbleId(), 99);
    // A later valid id shows, and the late answer of the unknown one changes nothing.
    bubble.updateBubble(QStringLiteral("2"));
    QTRY_VERIFY_WITH_TIMEOUT(bubble.styleSheet().contains(QStringLiteral("border-image")), kWaitMs);
    bubble.updateBubble(QStringLiteral("99"));
    QTRY_COMPARE_WITH_TIMEOUT(bubble.styleSheet(), builtIn, kWaitMs);
}

// Every bubble can hear of any user's change, so it has to compare the user id with its sender.
// The change of 10003 leaves the id at its initial -1; that of 10002 is taken.
void TstChatBubble::bubbleFollowsItsSender()
{
    vChatTextBrowser bubble(chatMessage(false));
    bubble.sltUpdateBubble(QStringLiteral("10003"), QStringLiteral("2"));
    QCOMPARE(bubble.currentBubbleId(), -1);
    bubble.sltUpdateBubble(kPartner, QStringLiteral("0"));
    QCOMPARE(bubble.currentBubbleId(), 0);
}

// The avatar is a centred square, 40 wide up to a width of 91 and 64 from 92 on, with the margin
// rounded down: (91 - 40) / 2 = 25 and (92 - 64) / 2 = 14. A width of 40 yields an empty
// rectangle.
void TstChatBubble::logoGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("avatar");
    QTest::newRow("50") << 50 << QRect(5, 5, 40, 40);
    QTest::newRow("91") << 91 << QRect(25, 25, 40, 40);
    QTest::newRow("92") << 92 << QRect(14, 14, 64, 64);
    QTest::newRow("100") << 100 << QRect(18, 18, 64, 64);
    QTest::newRow("40") << 40 << QRect();
}

void TstChatBubble::logoGeometry()
{
    QFETCH(int, width);
    QFETCH(QRect, avatar);
    QCOMPARE(vUserLogoWidget::avatarRect(width), avatar);
}

// Kind 1 has a picture only, kind 2 a picture under a larger animation, kind 4 an animation
// filling the widget; kind 3 and a width of 40 have neither. The rectangles are centred, so 43 in
// 50 starts at 3. The scale is the animation's side over 224 for kind 2 and over 258 for kind 4,
// and 0 without an animation.
void TstChatBubble::frameGeometry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("animation");
    QTest::addColumn<float>("scale");
    QTest::newRow("50 kind 1") << 50 << 1 << QRect(4, 4, 42, 42) << QRect() << 0.0f;
    QTest::newRow("50 kind 2") << 50 << 2 << QRect(3, 3, 43, 43) << QRect(1, 1, 48, 48) << float(48 / 224.0);
    QTest::newRow("100 kind 1") << 100 << 1 << QRect(16, 16, 68, 68) << QRect() << 0.0f;
    QTest::newRow("100 kind 2") << 100 << 2 << QRect(14, 14, 72, 72) << QRect(10, 10, 80, 80) << float(80 / 224.0);
    QTest::newRow("100 kind 4") << 100 << 4 << QRect() << QRect(0, 0, 100, 100) << float(100 / 258.0);
    QTest::newRow("50 kind 4") << 50 << 4 << QRect() << QRect(0, 0, 50, 50) << float(50 / 258.0);
    QTest::newRow("40 kind 2") << 40 << 2 << QRect() << QRect() << 0.0f;
    QTest::newRow("100 kind 3") << 100 << 3 << QRect() << QRect() << 0.0f;
}

void TstChatBubble::frameGeometry()
{
    QFETCH(int, width);
    QFETCH(int, kind);
    QFETCH(QRect, picture);
    QFETCH(QRect, animation);
    QFETCH(float, scale);
    QCOMPARE(vUserLogoWidget::framePictureRect(kind, width), picture);
    const QRect moved = vUserLogoWidget::frameAnimationRect(kind, width);
    QCOMPARE(moved, animation);
    QCOMPARE(vUserLogoWidget::frameAnimationScale(kind, moved), scale);
}

// The child widgets exist as soon as setUserLogo() returns, while the avatar's pixmap comes later.
// The fourth argument decides whether the frame's picture label and animation are made. An empty
// user id still sets the size but creates no children.
void TstChatBubble::logoLoadsUser()
{
    vUserLogoWidget logo;
    QCOMPARE(logo.objectName(), QStringLiteral("vUserLogoWidget"));
    logo.setUserLogo(50, 50, kPartner, true, false);
    QCOMPARE(logo.size(), QSize(50, 50));
    auto* avatar = logo.findChild<VImageLabel*>();
    QVERIFY(avatar);
    QCOMPARE(avatar->geometry(), QRect(5, 5, 40, 40));
    auto* flash = logo.findChild<WidgetFlash*>();
    QVERIFY(flash);
    QCOMPARE(flash->geometry(), QRect(0, 0, 50, 50));
    QVERIFY(logo.findChild<VAsynLabel*>());
    QTRY_VERIFY_WITH_TIMEOUT(!avatar->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QVERIFY(vUserInfoManager::getInstance()->hasUserInfo(kPartner));

    vUserLogoWidget empty;
    empty.setUserLogo(50, 50, QString(), true, true);
    QCOMPARE(empty.size(), QSize(50, 50));
    QVERIFY(empty.children().isEmpty());

    vUserLogoWidget bare;
    bare.setUserLogo(50, 50, kPartner, false, false);
    QVERIFY(!bare.findChild<WidgetFlash*>());
    QVERIFY(!bare.findChild<VAsynLabel*>());
}

void TstChatBubble::logoClick_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::newRow("clickable") << true;
    QTest::newRow("not clickable") << false;
}

void TstChatBubble::logoClick()
{
    QFETCH(bool, clickable);
    m_fixture->ports().calls.clear();
    vUserLogoWidget logo;
    logo.setUserLogo(50, 50, kPartner, false, clickable);
    // Taken after setUserLogo(), so requests made by the click stand apart from earlier ones.
    const int before = m_fixture->requestCount(QStringLiteral("MyCmd.getUserDetail"));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // A release without a press is enough to count as a click.
    QApplication::sendEvent(&logo, &release);
    const QString cardCall = QStringLiteral("showUserInfoPanel %1, false").arg(kPartner);
    if (clickable) {
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture->ports().calls.contains(cardCall), kWaitMs);
    } else {
        // The user data the widget loads itself is the last request it makes.
        QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->hasUserInfo(kPartner), kWaitMs);
        QCOMPARE(m_fixture->requestCount(QStringLiteral("MyCmd.getUserDetail")), before);
        QVERIFY(!m_fixture->ports().calls.contains(cardCall));
    }
}

// The widget goes while its request is under way. The reply must still reach the shared user cache
// and must not touch the deleted widget.
void TstChatBubble::logoGoneBeforeReply()
{
    auto* logo = new vUserLogoWidget;
    logo->setUserLogo(100, 100, kPartner, true, true);
    delete logo;
    QTRY_VERIFY_WITH_TIMEOUT(vUserInfoManager::getInstance()->hasUserInfo(kPartner), kWaitMs);
    // A second widget of the same user shows the cached record.
    vUserLogoWidget again;
    again.setUserLogo(100, 100, kPartner, true, false);
    auto* avatar = again.findChild<VImageLabel*>();
    QVERIFY(avatar);
    QCOMPARE(avatar->geometry(), QRect(18, 18, 64, 64));
    QTRY_VERIFY_WITH_TIMEOUT(!avatar->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
}

// Each logo asks for its user's data itself, also while another logo's
// request for the same user runs.
void TstChatBubble::logosAskEachForItsUser()
{
    // The loop below never returns to the event loop, so no reply can be handled between two calls
    // and all twenty requests overlap. Merged requests would leave the count below before + 20.
    const QString command = QStringLiteral("MyCmd.getUserOptList");
    const int before = m_fixture->requestCount(command);
    std::vector<std::unique_ptr<vUserLogoWidget>> logos;
    for (int i = 0; i < 20; ++i) {
        logos.push_back(std::make_unique<vUserLogoWidget>());
        logos.back()->setUserLogo(50, 50, kPartner, true, false);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_fixture->requestCount(command), before + 20, kWaitMs);
    for (const auto& logo : logos) {
        auto* avatar = logo->findChild<VImageLabel*>();
        QTRY_VERIFY_WITH_TIMEOUT(!avatar->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    }
}

CV_TEST_MAIN(TstChatBubble)
#include "tst_chatbubble.moc"
