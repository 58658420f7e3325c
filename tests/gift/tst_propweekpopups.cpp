// The prop card (texts, picture, place, buttons, the invisibility card's
// toasts) and the week-star popup against the local server: filled from the
// reply, a late reply for an earlier gift dropped, failures changing nothing,
// the help and its page of the H5 server.
#include "BagCmd.h"
#include "BuilderCheck.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestFiles.h"
#include "CvTestMain.h"
#include "CvWindowShape.h"
#include "VDevServer.h"
#include "VGiftListMgr.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "vPropCard.h"
#include "VProtoBufMessage.h"
#include "vWeekStarW.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kPopupWaitMs = 30000;
const QString kWeekStarCommand = QStringLiteral("BagCmd.getWeekStarByGiftId");
const QString kInvisibleCommand = QStringLiteral("PropCardCmd.useInvisibleCard");

// A row of the gift table in which only id, name and image vary; the image is named after the id,
// so "lhk_middle" gets "lhk_middle.png".
QJsonObject propGoodsRow(const QString& id, const QString& name)
{
    return QJsonObject {
        { QStringLiteral("id"), id },          { QStringLiteral("name"), name },
        { QStringLiteral("kind"), 4 },         { QStringLiteral("showTab"), 0 },
        { QStringLiteral("isShow"), true },    { QStringLiteral("maxGroup"), -1 },
        { QStringLiteral("sendInterval"), 0 }, { QStringLiteral("image"), id + QStringLiteral(".png") }
    };
}

// Paints a rounded rectangle and saves it, creating the folder first because QImage::save does
// not. False means that the folder or the file could not be written.
bool writePicture(const QString& path, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this the corners outside the rounded shape
    // would be random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(QPen(colour.darker(140), 4));
    painter.drawRoundedRect(QRectF(image.rect()).adjusted(3, 3, -3, -3), 18, 18);
    // Painting has to be finished before the image is saved below.
    painter.end();
    return QDir().mkpath(QFileInfo(path).absolutePath()) && image.save(path);
}

// The folder from CV_SCREENSHOT_DIR, or the system's temporary folder when the variable is not
// set; it is created here because saving a picture into a missing folder fails.
QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QDir().mkpath(folder);
    return folder;
}

// Finds a descendant by object name and type, and gives null if either does not match. The tests
// mostly use the result directly, so the name must be one that the form really has.
template <class T> T* child(QObject* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

// Every data row gets a temporary folder as current directory, a new local server and a freshly
// loaded goods table from init(), and cleanup() takes them down again. Only m_live lasts for the
// whole run, which is why init() empties its lists.
class TstPropWeekPopups : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void propCardForm();
    void propCardShowsGoods_data();
    void propCardShowsGoods();
    void propCardButtons_data();
    void propCardButtons();
    void invisibleCardToasts_data();
    void invisibleCardToasts();

    void weekStarFilledFromServer();
    void weekStarTakesClicksOnlyWherePainted();
    void weekStarStaleReplyDropped();
    void weekStarFailuresChangeNothing_data();
    void weekStarFailuresChangeNothing();
    void weekStarHelpOpensRankPage_data();
    void weekStarHelpOpensRankPage();
    void weekStarNamesElided();

private:
    bool loadGoodsTable();
    // The label must exist; the pointer is not checked.
    QString labelText(QWidget* widget, const char* name) const { return child<QLabel>(widget, name)->text(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_startDir;
    std::unique_ptr<VDevServer> m_server;
    // The live manager's double: toasts, pages opened ("url half toast"),
    // the customer-service chats asked for (inRoom) and the room window.
    struct PopupLiveDouble : CvLiveDouble
    {
        QStringList toasts;
        QStringList opened;
        // One entry for each chat opened, holding its inRoom flag: { false } means one chat,
        // opened outside the room, and an empty list means none.
        QList<bool> serviceChats;
        // Null until a test creates a room, and null again once that widget is deleted, so
        // roomWindow() does not hand out a dangling pointer.
        QPointer<QWidget> room;

        void showToast(const QString& text) override { toasts.append(text); }
        void openBrowser(const QString& url, bool half, bool toastVisible) override
        {
            // The flags are written as 0 or 1, so a page opened with both false ends in " 0 0".
            opened.append(QStringLiteral("%1 %2 %3").arg(url).arg(half).arg(toastVisible));
        }
        QWidget* roomWindow() override { return room.data(); }
        void openServiceChat(QWidget* serviceChat, bool inRoom) override
        {
            // On failure QVERIFY returns from this function, so a null chat fails the test and is
            // not recorded either.
            QVERIFY(serviceChat);
            serviceChats.append(inRoom);
        }
    };
    PopupLiveDouble m_live;
};

void TstPropWeekPopups::init()
{
    // Has to be read before setCurrent() below, or cleanup() could not go back to the starting
    // folder.
    m_startDir = QDir::currentPath();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // From here on relative paths resolve inside the temporary folder, so files written through
    // them disappear with it.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_server = std::make_unique<VDevServer>();
    QVERIFY(useBuilderServer(*m_server));
    // No session is opened in this fixture, so the two commands under test must be answered
    // without one.
    m_server->setSessionRequired(kWeekStarCommand, false);
    m_server->setSessionRequired(kInvisibleCommand, false);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // Both addresses are built from the running server's own base, so the server has to be created
    // first.
    config->setConfig(QStringLiteral("ImageResServer"), m_server->httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("H5WebServer"), m_server->httpBase() + QStringLiteral("/h5/"));
    QVERIFY(loadGoodsTable());
    m_live.toasts.clear();
    m_live.opened.clear();
    m_live.serviceChats.clear();
}

void TstPropWeekPopups::cleanup()
{
    // The order matters: the server goes first, then the room window, then the shared instances.
    // The current directory is moved back before m_dir is destroyed, because some platforms refuse
    // to remove a folder that is still current.
    m_server.reset();
    // Deleting null is harmless, so this also fits the tests that create no room; afterwards the
    // QPointer reads null for the next one.
    delete m_live.room;
    VInstanceOwner::resetAll();
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

// Goods of the two kinds the card serves, with pictures of different sizes.
bool TstPropWeekPopups::loadGoodsTable()
{
    const QJsonArray rows { propGoodsRow(QStringLiteral("lhk_middle"), QStringLiteral("中等靓号卡")),
                            propGoodsRow(QStringLiteral("customized_car_card"), QStringLiteral("定制座驾卡")) };
    const QJsonObject table { { QStringLiteral("type"), 24 },
                              { QStringLiteral("name"), QStringLiteral("GiftList") },
                              { QStringLiteral("version"), 1 },
                              { QStringLiteral("rows"), rows } };
    const QString path = m_dir->filePath(QStringLiteral("GiftList.json"));
    // The file has to be written before it is loaded, and || stops at the first failure. The table
    // is loaded before the picture paths are asked for by goods id below.
    if (!CvTestFiles::writeFile(path, QJsonDocument(table).toJson())
        || !VGiftListMgr::getInstance()->loadGiftListTable(path))
        return false;
    VGiftListMgr* gifts = VGiftListMgr::getInstance();
    // 64 x 40 is smaller than the card's 100 x 100 picture label and not square, 240 x 240 is
    // larger, so stretching is tried in both directions.
    return writePicture(gifts->getGiftImagePathById(QStringLiteral("lhk_middle")), QSize(64, 40), QColor(72, 109, 255))
        && writePicture(gifts->getGiftImagePathById(QStringLiteral("customized_car_card")), QSize(240, 240),
                        QColor(255, 140, 60));
}

void TstPropWeekPopups::propCardForm()
{
    vPropCard card;
    QCOMPARE(card.objectName(), QStringLiteral("vPropCard"));
    QCOMPARE(card.windowTitle(), QStringLiteral("定制卡使用"));
    QCOMPARE(card.size(), QSize(280, 234));
    QVERIFY(card.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(card.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(card.isHidden());
    QCOMPARE(child<QPushButton>(&card, "buttonCacle")->text(), QStringLiteral("取消"));
    QCOMPARE(child<QPushButton>(&card, "buttonOk")->text(), QStringLiteral("联系客服"));
    QCOMPARE(child<QPushButton>(&card, "buttonOk")->geometry(), QRect(147, 172, 108, 38));
    // The form already carries this text before any showCard, and the lhk_middle rows of
    // propCardShowsGoods expect the very same one.
    QCOMPARE(labelText(&card, "labelText"), QStringLiteral("请联系在线客服人员使用中等靓号卡"));
    QCOMPARE(child<QLabel>(&card, "labelPic")->geometry(), QRect(90, 0, 100, 100));
}

void TstPropWeekPopups::propCardShowsGoods_data()
{
    QTest::addColumn<QString>("goodsId");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withRoom");
    QTest::addColumn<bool>("picture");
    QTest::newRow("type 22 goods, room window")
        << QStringLiteral("lhk_middle") << QStringLiteral("请联系在线客服人员使用中等靓号卡") << true << true;
    QTest::newRow("type 23 custom car card, large picture")
        << QStringLiteral("customized_car_card") << QStringLiteral("请联系在线客服人员使用定制座驾卡") << true << true;
    QTest::newRow("no room window") << QStringLiteral("lhk_middle")
                                    << QStringLiteral("请联系在线客服人员使用中等靓号卡") << false << true;
    // This id is not in the goods table and has no file, so the card must still show its text,
    // with an empty picture.
    QTest::newRow("goods without picture")
        << QStringLiteral("unknown_goods") << QStringLiteral("请联系在线客服人员使用神秘卡") << true << false;
}

// The text, the picture stretched to 100 x 100 and the place beside the room
// window; a second showCard refills and moves back.
void TstPropWeekPopups::propCardShowsGoods()
{
    QFETCH(QString, goodsId);
    QFETCH(QString, text);
    QFETCH(bool, withRoom);
    QFETCH(bool, picture);
    if (withRoom) {
        // Has no parent; cleanup() deletes it through m_live.room.
        m_live.room = new QWidget;
        m_live.room->move(100, 80);
    }
    vPropCard card;
    card.move(7, 9);
    // Fills the card with another text and picture first. Otherwise the lhk_middle rows could pass
    // on the form's own text, and the row without a picture could not show that an old picture is
    // removed.
    card.showCard(QStringLiteral("旧的"), QStringLiteral("customized_car_card"));
    // Away from where the first call put the card, so the second call has to place it anew if
    // there is a room.
    card.move(300, 300);
    card.showCard(text, goodsId);
    QVERIFY(card.isVisible());
    QCOMPARE(labelText(&card, "labelText"), text);
    auto* pic = child<QLabel>(&card, "labelPic");
    QVERIFY(pic->hasScaledContents());
    QCOMPARE(!pic->pixmap(Qt::ReturnByValue).isNull(), picture);
    if (picture) {
        const QSize source = QImage(VGiftListMgr::getInstance()->getGiftImagePathById(goodsId)).size();
        // The pixmap keeps the file's size, for example 64 x 40, while the label stays 100 x 100;
        // the stretching is left to setScaledContents.
        QCOMPARE(pic->pixmap(Qt::ReturnByValue).size(), source);
        QCOMPARE(pic->size(), QSize(100, 100));
    }
    // With the room at (100, 80) the card belongs at an offset of (510, 360): 100 + 510 = 610 and
    // 80 + 360 = 440. Without a room it stays where the test last moved it.
    QCOMPARE(card.pos(), withRoom ? QPoint(610, 440) : QPoint(300, 300));
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    // Only one row saves the picture, so the others do not overwrite it.
    if (QTest::currentDataTag() == QLatin1String("type 22 goods, room window"))
        QVERIFY(card.grab().save(screenshotFolder() + QStringLiteral("/gift_propcard.png")));
}

void TstPropWeekPopups::propCardButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("serviceChat");
    QTest::addColumn<QList<bool>>("opened");
    // A chat window could be made here, so the empty list shows that this button does not open
    // one.
    QTest::newRow("取消 hides") << QStringLiteral("buttonCacle") << true << QList<bool> {};
    QTest::newRow("联系客服 opens the chat") << QStringLiteral("buttonOk") << true << QList<bool> { false };
    QTest::newRow("联系客服 without a chat window closes") << QStringLiteral("buttonOk") << false << QList<bool> {};
}

// Both buttons act on release; a press alone changes nothing.
void TstPropWeekPopups::propCardButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, serviceChat);
    QFETCH(QList<bool>, opened);
    // Without a maker no chat window can be created, which is the case of the last row.
    if (serviceChat)
        vGlobalWidgetManager::getInstance()->setServiceChatWidgetMaker([] { return new QWidget; });
    vPropCard card;
    card.showCard(QStringLiteral("请联系在线客服人员使用中等靓号卡"), QStringLiteral("lhk_middle"));
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto* target = card.findChild<QPushButton*>(button);
    QVERIFY(target);
    // Press and release are sent apart, unlike mouseClick, so that the state between them can be
    // checked.
    QTest::mousePress(target, Qt::LeftButton);
    QVERIFY(card.isVisible());
    QVERIFY(m_live.serviceChats.isEmpty());
    QTest::mouseRelease(target, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(card.isHidden(), kPopupWaitMs);
    // Compared only after the card is hidden, when the button's action has run.
    QCOMPARE(m_live.serviceChats, opened);
}

void TstPropWeekPopups::invisibleCardToasts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("toasts");
    // The code is what the server answers: 1 gives the single success toast, the others give the
    // failure toast followed by the server's own text.
    QTest::newRow("used") << 1 << QStringList { QStringLiteral("使用成功") };
    QTest::newRow("2006 without recharge")
        << 2006 << QStringList { QStringLiteral("使用隐身卡失败"), QStringLiteral("余额不足") };
    QTest::newRow("not owned") << 1911
                               << QStringList { QStringLiteral("使用隐身卡失败"), QStringLiteral("没有隐身卡") };
}

void TstPropWeekPopups::invisibleCardToasts()
{
    QFETCH(int, code);
    QFETCH(QStringList, toasts);
    // Must agree with the second toast of the row with the same code.
    const QString text = code == 2006 ? QStringLiteral("余额不足") : QStringLiteral("没有隐身卡");
    m_server->setHandler(kInvisibleCommand, [code, text](const VDevRequest& request) {
        // Success is the default reply; the other codes carry a text and no message.
        if (code == 1)
            return VDevReply {};
        Q_UNUSED(request);
        VDevReply reply;
        reply.code = code;
        reply.text = text;
        reply.withoutMessage = true;
        return reply;
    });
    vPropCard card;
    card.useInvisibleCard(QStringLiteral("invisible_7"));
    // Waits for the number of toasts only; their texts and order are compared below, once all have
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(m_live.toasts.size(), toasts.size(), kPopupWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kInvisibleCommand).size(), 1, kPopupWaitMs);
    QCOMPARE(m_server->requests(kInvisibleCommand).first().message->stringValue(QStringLiteral("invisibleCardId")),
             QStringLiteral("invisible_7"));
    QCOMPARE(m_live.toasts, toasts);
    // The card is used without being shown, and neither success nor failure may bring it up.
    QVERIFY(card.isHidden());
}

// The holders of weekstar.json's entry "1": score, names, both avatars.
void TstPropWeekPopups::weekStarFilledFromServer()
{
    QWidget panel;
    panel.resize(400, 200);
    auto* popup = new vWeekStarW(&panel);
    QCOMPARE(popup->objectName(), QStringLiteral("vWeekStar"));
    QCOMPARE(popup->size(), QSize(362, 106));
    // Replaces the form's sample texts by the placeholders for "no holder yet"; the tests that
    // skip this call still see the samples, such as "99.9w".
    popup->resetView();
    QCOMPARE(labelText(popup, "label_userName"), QStringLiteral("虚位以待"));
    QCOMPARE(labelText(popup, "label_starValue"), QStringLiteral("0"));
    auto* charm = child<QLabel>(popup, "label_charmUserLogo");
    auto* rich = child<QLabel>(popup, "label_richUserLogo");
    QVERIFY(charm->isHidden() && rich->isHidden());
    popup->show();
    // The panel itself is not shown, so the popup has to be a window of its own for this wait to
    // succeed.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    popup->requestWeekStarInfo(QStringLiteral("1"));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(popup, "label_starValue"), QStringLiteral("52013"), kPopupWaitMs);
    QCOMPARE(labelText(popup, "label_userName"), QStringLiteral("小红 & 星河守护者"));
    // Waited for separately, because the avatars may appear later than the texts.
    QTRY_VERIFY_WITH_TIMEOUT(!charm->isHidden() && !rich->isHidden(), kPopupWaitMs);
    QVERIFY(charm->styleSheet().contains(QStringLiteral("border-image:url(")));
    // Rules out the built-in default picture, so the border image has to be another one.
    QVERIFY(!charm->styleSheet().contains(QStringLiteral(":/default.jpg")));
    const QList<VDevRequest> sent = m_server->requests(kWeekStarCommand);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("giftId")), QStringLiteral("1"));
    QCOMPARE(cv::resourcesAnchor(), 1);
    QVERIFY(!QPixmap(QStringLiteral(":/gift/gift/weekstar/lwmb_bg.png")).isNull());
    QVERIFY(popup->grab().save(screenshotFolder() + QStringLiteral("/gift_weekstar.png")));
    // Another gift gets the "*" holders.
    popup->requestWeekStarInfo(QStringLiteral("A125G07"));
    // The same popup is asked again, so the value has to change from 52013 to 999000; the old one
    // must not stay.
    QTRY_COMPARE_WITH_TIMEOUT(labelText(popup, "label_starValue"), QStringLiteral("999000"), kPopupWaitMs);
    QCOMPARE(labelText(popup, "label_userName"), QStringLiteral("演示主播 & 演示观众"));
}

// The band above the card passes its clicks on, but for the help while it is shown.
void TstPropWeekPopups::weekStarTakesClicksOnlyWherePainted()
{
    QWidget panel;
    auto* popup = new vWeekStarW(&panel);
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    auto* help = child<QLabel>(popup, "label_help");
    // The same point is tried three times: with the help hidden, shown, and closed again. The
    // popup therefore has to update its clickable area on both changes, not just once at creation.
    const QPoint helpPoint = help->geometry().center();
    QVERIFY2(!cvTakesClicksAt(popup, QPoint(10, 20)), "the band above the card takes its clicks");
    QVERIFY2(!cvTakesClicksAt(popup, helpPoint), "the hidden help takes its clicks");
    // A point on the painted card, in the lower part of the 362 x 106 popup.
    QVERIFY(cvTakesClicksAt(popup, QPoint(180, 80)));
    child<QPushButton>(popup, "pushButton_help")->click();
    QVERIFY(help->isVisible());
    QVERIFY(cvTakesClicksAt(popup, helpPoint));
    QPushButton* closeHelp = child<QPushButton>(popup, "pushButton_closeHelp");
    QVERIFY(cvTakesClicksAt(popup, closeHelp->geometry().center()));
    closeHelp->click();
    QVERIFY(!cvTakesClicksAt(popup, helpPoint));
}

// Gift A's reply comes late (slow mode), after B was asked: B's holders stay.
void TstPropWeekPopups::weekStarStaleReplyDropped()
{
    QWidget panel;
    auto* popup = new vWeekStarW(&panel);
    // Holds back the answers to A and to the probe for 1500 ms, while B is asked later without a
    // delay and so overtakes them.
    m_server->setReplyDelay(kWeekStarCommand, 1500);
    popup->requestWeekStarInfo(QStringLiteral("1"));
    // A probe behind A's request: its answer leaves after A's.
    bool probeDone = false;
    BagCmd_getWeekStarByGiftId(QStringLiteral("1")).then(this, [&probeDone](const KxServerResponse&) {
        probeDone = true;
    });
    // Both requests must have reached the server before the delay is set back to 0, or A could be
    // answered at once and nothing would be late.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->requests(kWeekStarCommand).size(), 2, kPopupWaitMs);
    m_server->setReplyDelay(kWeekStarCommand, 0);
    popup->requestWeekStarInfo(QStringLiteral("G99"));
    QTRY_COMPARE_WITH_TIMEOUT(labelText(popup, "label_starValue"), QStringLiteral("999000"), kPopupWaitMs);
    // If the probe were already answered here, A's reply could have come before B's, and the check
    // below would prove nothing about late replies.
    QVERIFY(!probeDone);
    QTRY_VERIFY_WITH_TIMEOUT(probeDone, kPopupWaitMs);
    // Lets anything still queued for A's reply run before the labels are read again.
    QCoreApplication::processEvents();
    QCOMPARE(labelText(popup, "label_starValue"), QStringLiteral("999000"));
    QCOMPARE(labelText(popup, "label_userName"), QStringLiteral("演示主播 & 演示观众"));
}

void TstPropWeekPopups::weekStarFailuresChangeNothing_data()
{
    QTest::addColumn<QString>("mode");
    // The test sends an empty gift id for this mode, which the server refuses.
    QTest::newRow("refused (empty gift id)") << QStringLiteral("refused");
    QTest::newRow("code 1 without a message") << QStringLiteral("bare");
    // The client answers a lost connection as code -200, not as a rejection.
    QTest::newRow("server gone") << QStringLiteral("stopped");
}

// The design texts stay; nothing is logged for an answer other than code 1.
void TstPropWeekPopups::weekStarFailuresChangeNothing()
{
    QFETCH(QString, mode);
    QString giftId = QStringLiteral("G42");
    if (mode == QLatin1String("refused"))
        giftId.clear();
    if (mode == QLatin1String("bare")) {
        m_server->setHandler(kWeekStarCommand, [](const VDevRequest&) {
            VDevReply reply;
            // The code stays at its default, and only the message that would hold the holders is
            // left out.
            reply.withoutMessage = true;
            return reply;
        });
    }
    // Stops the server but keeps the object, so cleanup() can still destroy it as usual.
    if (mode == QLatin1String("stopped"))
        m_server->stop();
    QWidget panel;
    auto* popup = new vWeekStarW(&panel);
    // Created before the request, so whatever the popup logs while handling the answer is
    // captured.
    CvLogCapture log;
    popup->requestWeekStarInfo(giftId);
    bool probeDone = false;
    // The popup gives no sign when a request fails, so a second, equal request sent after it marks
    // the time. Success and failure both set the flag, because only the end of the request counts
    // here.
    BagCmd_getWeekStarByGiftId(giftId).then(this, [&probeDone] { probeDone = true; }).fail(this, [&probeDone] {
        probeDone = true;
    });
    // Four times the usual wait, 120000 ms, since a lost connection can take longer to be reported
    // than a reply.
    QTRY_VERIFY_WITH_TIMEOUT(probeDone, 4 * kPopupWaitMs);
    QCoreApplication::processEvents();
    QVERIFY(!log.joined().contains(QStringLiteral("过程出现未知错误")));
    QVERIFY(!log.joined().contains(QStringLiteral("下载周星头像")));
    // These are the form's sample texts; resetView() was not called, so "0" or "虚位以待" here would
    // mean that the failed answer had touched the labels.
    QCOMPARE(labelText(popup, "label_starValue"), QStringLiteral("99.9w"));
    QCOMPARE(labelText(popup, "label_userName"), QStringLiteral("6字主播昵… & 6字用户昵…"));
}

// The help opens and closes; its link opens the ranking page's path behind
// the H5 server's address, whatever the link says.
void TstPropWeekPopups::weekStarHelpOpensRankPage_data()
{
    QTest::addColumn<bool>("onServer"); // the address starts with the local server's
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("page");
    // The address and the page's path are simply joined: "/h5/" followed by
    // "/h5/2022/weekStarRank/index.html" gives the double slash and the repeated folder.
    QTest::newRow("server folder") << true << "/h5/"
                                   << "/h5//h5/2022/weekStarRank/index.html";
    QTest::newRow("server root") << true << ""
                                 << "/h5/2022/weekStarRank/index.html";
    // With an empty address only the path is left.
    QTest::newRow("no server") << false << ""
                               << "/h5/2022/weekStarRank/index.html";
}

void TstPropWeekPopups::weekStarHelpOpensRankPage()
{
    QFETCH(bool, onServer);
    QFETCH(QString, folder);
    QFETCH(QString, page);
    const QString base = onServer ? m_server->httpBase() : QString();
    // Replaces the address set by init(), before the popup is created.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("H5WebServer"), base + folder);
    QWidget panel;
    auto* popup = new vWeekStarW(&panel);
    auto* help = child<QLabel>(popup, "label_help");
    auto* closeHelp = child<QPushButton>(popup, "pushButton_closeHelp");
    // Neither the panel nor the popup has been shown, so isVisible() would tell nothing here;
    // isHidden() reads each widget's own state.
    QVERIFY(help->isHidden() && closeHelp->isHidden());
    child<QPushButton>(popup, "pushButton_help")->click();
    QVERIFY(!help->isHidden() && !closeHelp->isHidden());
    // Emitted directly in place of a click on the link, with a foreign address that must not turn
    // up in the opened page.
    emit help->linkActivated(QStringLiteral("https://elsewhere.example/x"));
    QCOMPARE(m_live.opened, QStringList { base + page + QStringLiteral(" 0 0") });
    closeHelp->click();
    QVERIFY(help->isHidden() && closeHelp->isHidden());
    // The help is opened once more so that hidePopup() has something to close: it must hide the
    // help along with the popup, or the next showing would start with the help open.
    child<QPushButton>(popup, "pushButton_help")->click();
    popup->show();
    popup->hidePopup();
    QVERIFY(help->isHidden() && popup->isHidden());
}

// Each nickname gets at most 67 px, cut at the right; a missing score reads 0.
void TstPropWeekPopups::weekStarNamesElided()
{
    const QString longName = QStringLiteral("星光璀璨的超级主播大人");
    m_server->setHandler(kWeekStarCommand, [longName](const VDevRequest& request) {
        VDevReply reply;
        // The reply's type is named after the command with "Reply" added. The score is
        // deliberately not set, which gives the "0" awaited below.
        reply.message = VProtoBufMessage::createByTypeName(request.command + QStringLiteral("Reply"));
        reply.message->setString(QStringLiteral("anchorNickName"), longName);
        reply.message->setString(QStringLiteral("userNickName"), QStringLiteral("小明"));
        return reply;
    });
    QWidget panel;
    auto* popup = new vWeekStarW(&panel);
    popup->requestWeekStarInfo(QStringLiteral("G01"));
    // The form's own text is "99.9w", so "0" appears only once the reply has been shown.
    QTRY_COMPARE_WITH_TIMEOUT(labelText(popup, "label_starValue"), QStringLiteral("0"), kPopupWaitMs);
    const QStringList names = labelText(popup, "label_userName").split(QStringLiteral(" & "));
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.at(1), QStringLiteral("小明"));
    // Widths depend on the font, so they are measured with the label's own.
    const QFontMetrics metrics(child<QLabel>(popup, "label_userName")->font());
    // Makes sure that the long name really needs cutting in this font; otherwise the checks below
    // would say nothing about eliding.
    QVERIFY(metrics.boundingRect(longName).width() > 67);
    QVERIFY(names.at(0).endsWith(QChar(0x2026)));
    // chopped(1) takes off the ellipsis (U+2026); what remains must be the beginning of the full
    // name, so nothing was cut at the left or in the middle.
    QVERIFY(longName.startsWith(names.at(0).chopped(1)));
    // The limit includes the ellipsis.
    QVERIFY(metrics.horizontalAdvance(names.at(0)) <= 67);
}

CV_TEST_MAIN(TstPropWeekPopups)
#include "tst_propweekpopups.moc"
