// The couple flash and the combination effect as the effect queue plays
// them: the couple card after the animation with its countdown and the
// partner's page, the element players of the combination; the cupid tip.

#include "AnimationWidget.h"
#include "CustomAnimationFactory.h"
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvResources.h"
#include "CvTestMain.h"
#include "FlashEffectItem.h"
#include "FlashView.h"
#include "MP4View.h"
#include "vCombinationEffectWidget.h"
#include "vCupidGiftTipsWidget.h"
#include "VDevCouplePages.h"
#include "VDevServer.h"
#include "vFlashManager.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VStarMoonFlash.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Upper limit for the waits. The QTRY macros return as soon as their condition holds, so a
// generous value costs time only when a test fails.
constexpr int kWaitMs = 30000;
// Has no trailing slash, because the paths appended to it begin with one. The H5 address below
// does end in a slash, so relative pages are appended to it directly.
const QString kImages = QStringLiteral("http://127.0.0.1:9/res");
const QString kH5 = QStringLiteral("http://127.0.0.1:9/h5/");
// In coupleParams the viewer is the right partner and kPartner the left one. By default the tests
// therefore look from the receiver's side, and a test of the sender's side has to change the
// userId.
const QString kViewer = QStringLiteral("10010");
const QString kPartner = QStringLiteral("10003");

// Movies are never fetched here: the tests report the player's events themselves.
void giftFxHoldMovie(const QString&, const QString&, MP4View::SheetCallback)
{
}

// Builds a queue entry whose className picks the creator in the factory. The address comes from
// the fixed kImages, so tests that use the local server overwrite url afterwards.
FlashEffectItem giftFxEntry(const QString& className, const QString& name, float scale, const QJsonObject& params)
{
    FlashEffectItem item;
    item.className = className;
    item.name = name;
    item.url = kImages + QStringLiteral("/app/logo/flash/") + name;
    item.scale = scale;
    item.params = params;
    return item;
}

QJsonObject coupleParams(const QJsonObject& extra = {})
{
    QJsonObject params { { "activityId", "A184" },         { "pcAnimation", "ndsd_xyqy_wscgdh.mp4" },
                         { "leftUserId", kPartner },       { "leftNickName", "小红" },
                         { "rightUserId", kViewer },       { "rightNickName", "演示主播" },
                         { "roomId", "880001" },           { "text", "恭喜[和]命定千年情缘" },
                         { "time", double(1765022400000) } };
    // insert() replaces the value of an existing key, so extra can change a default as well as add
    // to it; cardTexts swaps the names this way.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        params.insert(it.key(), it.value());
    return params;
}

// Returns null if the child is missing.
template <class T> T* giftFxChild(QWidget* widget, const char* name)
{
    return widget->findChild<T*>(QLatin1String(name));
}

// Writes pictures only when CV_GIFTFX_SHOTS names a folder. A failed save is ignored, so it can't
// turn a test red.
void saveShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("CV_GIFTFX_SHOTS");
    if (!folder.isEmpty())
        widget->grab().save(QDir(folder).filePath(name));
}
} // namespace

// Unlike a fixture built once, init() and cleanup() run around every data row, so each row gets a
// new room window and queue and starts from the default configuration.
class TstGiftFx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void coupleCardCountsDownAfterTheAnimation();
    void partnerPage_data();
    void partnerPage();
    void cardTexts_data();
    void cardTexts();
    void avatarRings_data();
    void avatarRings();
    void combinationElements_data();
    void combinationElements();
    void combinationEndingEarlyShowsNoElements();
    void cupidTip();
    void coupleCardDragsWithTheLeftButton();
    void clearedQueueFreesThePlayingCouple();
    void serverAnswersTheFilesAndPages_data();
    void serverAnswersTheFilesAndPages();
    void coupleFromTheServer();
    void combinationFromTheServer();

private:
    VStarMoonFlash* playCouple(const QJsonObject& params);
    vCombinationEffectWidget* playCombination(const QJsonObject& params);

    // The live manager's double: the room window and the pages opened
    // (full size and without the toast, else marked).
    struct FxLiveDouble : CvLiveDouble
    {
        QStringList browsed;
        // Still forwards to the base class, so its own handling stays in place. A page opened at
        // half size or with the toast gets a suffix, so comparing with bare addresses also checks
        // both flags.
        void openBrowser(const QString& url, bool half, bool toastVisible) override
        {
            CvLiveDouble::openBrowser(url, half, toastVisible);
            browsed << (half || toastVisible ? url + QStringLiteral(" (half or toast)") : url);
        }
    };

    // Lives as long as the test object, unlike the room and the queue. Its list of pages must
    // therefore be cleared and its window pointer set anew for each row.
    FxLiveDouble m_live;
    // Window the live double reports. The couple flash becomes its child and not the queue's,
    // which lets the card outlive its place in the queue.
    std::unique_ptr<QWidget> m_room;
    std::unique_ptr<vFlashManager> m_queue;
};

// The configuration and the creators have to be in place before a test adds an entry, because the
// queue builds and starts the animation during that call.
void TstGiftFx::init()
{
    cv::resourcesAnchor();
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), kImages);
    config->setConfig(QStringLiteral("H5WebServer"), kH5);
    config->setConfig(QStringLiteral("userId"), kViewer);
    m_room = std::make_unique<QWidget>();
    m_room->resize(900, 1000);
    m_room->show();
    m_live.browsed.clear();
    m_live.window = m_room.get();
    CustomAnimationFactory* factory = CustomAnimationFactory::instance();
    factory->registerCreator(QStringLiteral("VStarMoonFlash"), [] {
        auto* flash = new VStarMoonFlash;
        // Installed before the object reaches the queue, so playback never starts a download. The
        // movie then makes no progress of its own, and the tests emit the start and the end.
        flash->player()->mp4View()->setMovieFetcher(&giftFxHoldMovie);
        return static_cast<QObject*>(flash);
    });
    factory->registerCreator(QStringLiteral("vCombinationEffectWidget"), [] {
        auto* effect = new vCombinationEffectWidget;
        effect->mainPlayer()->mp4View()->setMovieFetcher(&giftFxHoldMovie);
        return static_cast<QObject*>(effect);
    });
    m_queue = std::make_unique<vFlashManager>();
    // The size matters to combinationElements: the effect is laid over the queue and its main
    // player is centred in these 400 by 700 pixels.
    m_queue->resize(400, 700);
}

// Order matters. The queue goes first while its animations' window still exists, then the double
// forgets the window before it is destroyed, and the shared instances go last, when nothing built
// by the test uses them any more.
void TstGiftFx::cleanup()
{
    m_queue.reset();
    m_live.window = nullptr;
    m_room.reset();
    VInstanceOwner::resetAll();
}

// With an empty queue the entry starts inside addFlash, so the current animation can be read right
// afterwards. The cast gives null if another class was created, which the callers check.
VStarMoonFlash* TstGiftFx::playCouple(const QJsonObject& params)
{
    m_queue->addFlash(
        giftFxEntry(QStringLiteral("VStarMoonFlash"), QStringLiteral("ndsd_xyqy_wscgdh.mp4"), 0.522f, params));
    return qobject_cast<VStarMoonFlash*>(m_queue->currentCustomAnimation());
}

// Works as playCouple does, but the effect becomes a child of the queue instead of the room.
vCombinationEffectWidget* TstGiftFx::playCombination(const QJsonObject& params)
{
    m_queue->addFlash(
        giftFxEntry(QStringLiteral("vCombinationEffectWidget"), QStringLiteral("zhfd_01.mp4"), 0.517f, params));
    return qobject_cast<vCombinationEffectWidget*>(m_queue->currentCustomAnimation());
}

// The card shows under the animation, stays when the queue has moved on,
// counts down and then opens the viewer's page and goes.
void TstGiftFx::coupleCardCountsDownAfterTheAnimation()
{
    // Held in a QPointer because the card deletes itself after its countdown. The pointer turning
    // null is how the tests see that.
    QPointer<VStarMoonFlash> flash
        = playCouple(coupleParams({ { "receUserIdPopUpUrl", "2022/starMoon/recePopUp/index.html" } }));
    QVERIFY(flash);
    QCOMPARE(flash->parentWidget(), m_room.get());
    // Centred in the 900 by 1000 room: x is (900 - 388) / 2 = 256 and y is (1000 - 800) / 2 = 100.
    QCOMPARE(flash->geometry(), QRect((900 - 388) / 2, (1000 - 800) / 2, 388, 800));
    QCOMPARE(flash->windowTitle(), QStringLiteral("牵手成功"));
    QVERIFY(flash->isVisible());
    auto* card = giftFxChild<QFrame>(flash, "frame_bg");
    auto* skip = giftFxChild<QPushButton>(flash, "pushButton_closeSm");
    QVERIFY(card && skip);
    QVERIFY(!card->isVisible());
    QVERIFY(flash->player()->isVisible());
    QVERIFY(flash->isPlaying());

    // The start brings up the card with a delay, hence the wait, and the player must still be
    // visible at that moment.
    emit flash->player()->onEvent(AnimationEventStarted);
    QTRY_VERIFY_WITH_TIMEOUT(card->isVisible(), kWaitMs);
    QVERIFY(flash->player()->isVisible());

    QSignalSpy finished(m_queue.get(), &vFlashManager::sigFinished);
    emit flash->player()->onEvent(AnimationEventFinished);
    QCOMPARE(finished.count(), 1);
    QVERIFY(m_queue->queuedItems().isEmpty());
    QVERIFY(!m_queue->currentCustomAnimation());
    // Runs pending deleteLater() calls now. If the queue had scheduled the flash for deletion on
    // finishing, the check on the next line would find it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(flash);
    QVERIFY(card->isVisible());
    QVERIFY(!flash->player()->isVisible());
    QVERIFY(!flash->isPlaying());
    QCOMPARE(skip->text(), QStringLiteral("跳过5s"));
    saveShot(flash, QStringLiteral("couple-card.png"));

    // The first text is recorded before the watch starts, and afterwards only changes are added,
    // so sampling every 10 ms still gives one entry per second of the countdown.
    QStringList shown { skip->text() };
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        // The button belongs to the flash, so the flash is tested first; reading the text after
        // the flash is gone would use a dangling pointer.
        if (flash && shown.last() != skip->text())
            shown << skip->text();
    });
    watch.start(10);
    QTRY_VERIFY_WITH_TIMEOUT(flash.isNull(), kWaitMs);
    watch.stop();
    // Compares only the first five texts, because the watch may catch one more change before the
    // card goes.
    QCOMPARE(shown.mid(0, 5), (QStringList { "跳过5s", "跳过4s", "跳过3s", "跳过2s", "跳过1s" }));
    QCOMPARE(m_live.browsed, QStringList { kH5 + QStringLiteral("2022/starMoon/recePopUp/index.html") });
}

// The viewer's id decides which of the two pages applies. Several rows give both pages, so opening
// the wrong side's page would show up in the result.
void TstGiftFx::partnerPage_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QJsonObject>("pages");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("dropLogged");
    const QString send = QStringLiteral("sendUserIdPopUpUrl");
    const QString rece = QStringLiteral("receUserIdPopUpUrl");
    QTest::newRow("sender: a full page of the H5 server as it is")
        << kPartner << QJsonObject { { send, kH5 + "2022/starMoon/sendPopUp/index.html?id=1" }, { rece, "x.html" } }
        << QStringList { kH5 + "2022/starMoon/sendPopUp/index.html?id=1" } << false;
    // Joined to the H5 address by plain appending, which works because that address ends in a
    // slash.
    QTest::newRow("receiver: a relative page below the H5 server")
        << kViewer << QJsonObject { { send, "y.html" }, { rece, "2022/starMoon/recePopUp/index.html" } }
        << QStringList { kH5 + "2022/starMoon/recePopUp/index.html" } << false;
    QTest::newRow("a foreign page is dropped")
        << kPartner << QJsonObject { { send, "https://cp.example.com/h5/pop.html" } } << QStringList() << true;
    // The @ comes after the slash that ends the H5 address, so it is part of the path and can't
    // turn the text before it into a user name for another host.
    QTest::newRow("a host in a relative page stays a path of the H5 server")
        << kViewer << QJsonObject { { rece, "@cp.example.com/pop.html" } }
        << QStringList { kH5 + "@cp.example.com/pop.html" } << false;
    // Resolved as a reference, two leading slashes keep the scheme and change the host, so this
    // leads away from the H5 server although it has no scheme of its own.
    QTest::newRow("a scheme-relative page elsewhere is dropped")
        << kViewer << QJsonObject { { rece, "//cp.example.com/h5/pop.html" } } << QStringList() << true;
    QTest::newRow("HTTP in capitals: another host is still dropped")
        << kPartner << QJsonObject { { send, "HTTP://cp.example.com/h5/pop.html" } } << QStringList() << true;
    // The host is right, but the two dots climb out of the /h5/ folder, so comparing hosts alone
    // would let this page through.
    QTest::newRow("a page leaving the H5 folder is dropped")
        << kViewer << QJsonObject { { rece, "../admin/index.html" } } << QStringList() << true;
    // Having no page for the viewer's side is normal, so nothing opens and nothing is logged. The
    // same goes for a viewer who is neither partner.
    QTest::newRow("no page") << kPartner << QJsonObject { { rece, "z.html" } } << QStringList() << false;
    QTest::newRow("a viewer who is no partner opens nothing")
        << QStringLiteral("20000") << QJsonObject { { send, "a.html" }, { rece, "b.html" } } << QStringList() << false;
}

// The skip button closes the card at once; only pages of the H5 server open.
void TstGiftFx::partnerPage()
{
    QFETCH(QString, viewer);
    QFETCH(QJsonObject, pages);
    QFETCH(QStringList, opened);
    QFETCH(bool, dropLogged);
    // Replaces the viewer set in init() and has to happen before the flash is created.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("userId"), viewer);
    QPointer<VStarMoonFlash> flash = playCouple(coupleParams(pages));
    QVERIFY(flash);
    // The end is reported without a start, so the card must be usable even if the start never
    // arrived.
    emit flash->player()->onEvent(AnimationEventFinished);
    auto* skip = giftFxChild<QPushButton>(flash, "pushButton_closeSm");
    // Capturing begins just before the click, so the log holds only what closing the card writes.
    CvLogCapture log;
    QTest::mouseClick(skip, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(flash.isNull(), kWaitMs);
    QCOMPARE(m_live.browsed, opened);
    QCOMPARE(log.joined().contains(QStringLiteral("partner page is no page of the H5 server")), dropLogged);
}

void TstGiftFx::cardTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("line");
    // Five slots: part, left name, part, right name, part. The fixed line below uses the same
    // colouring but takes only the two names.
    const QString pattern = QStringLiteral("%1<font color=#FF33B7> %2 </font>%3<font color=#FF33B7> %4 </font>%5");
    const QString fixed
        = QStringLiteral("恭喜<font color=#FF33B7> %1 </font>和<font color=#FF33B7> %2 </font>命定千年情缘");
    // The brackets cut the text into 恭喜, 和 and 命定千年情缘, and the names go into the two gaps.
    QTest::newRow("three parts around the names")
        << "恭喜[和]命定千年情缘"
        << "小红"
        << "主播" << pattern.arg("恭喜", "小红", "和", "主播", "命定千年情缘");
    QTest::newRow("no brackets: the fixed line") << "想念你"
                                                 << "小红"
                                                 << "主播" << fixed.arg("小红", "主播");
    // Two pairs cut the text into five parts. Only exactly three fit the pattern, so the text is
    // not used for the line.
    QTest::newRow("two bracket pairs: the fixed line") << "a[b]c[d]e"
                                                       << "小红"
                                                       << "主播" << fixed.arg("小红", "主播");
    // Eight characters are the limit for a whole name. The ninth makes the name shrink to its
    // first seven characters plus three dots.
    QTest::newRow("eight characters whole, nine shortened")
        << "想念你"
        << "一二三四五六七八"
        << "一二三四五六七八九" << fixed.arg("一二三四五六七八", "一二三四五六七...");
    // Cutting happens on the raw text and gives <b>, </b> and <i>; each part and each name is
    // escaped afterwards, so the card shows the tags as characters.
    QTest::newRow("markup in names and parts is text")
        << "<b>[</b>]<i>"
        << "<i>a</i>"
        << "a&b" << pattern.arg("&lt;b&gt;", "&lt;i&gt;a&lt;/i&gt;", "&lt;/b&gt;", "a&amp;b", "&lt;i&gt;");
    // Seven characters are kept and become seven entities. Escaping first would count the letters
    // of the entities and could cut one in half.
    QTest::newRow("a long name is cut before escaping") << "x"
                                                        << "<<<<<<<<<<"
                                                        << "b" << fixed.arg("&lt;&lt;&lt;&lt;&lt;&lt;&lt;...", "b");
}

// The composed line is the only rich text; the raw text and the room are plain.
void TstGiftFx::cardTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, line);
    QPointer<VStarMoonFlash> flash = playCouple(coupleParams(
        { { "text", text }, { "leftNickName", left }, { "rightNickName", right }, { "roomId", "<u>880001</u>" } }));
    QVERIFY(flash);
    auto* text1 = giftFxChild<QLabel>(flash, "label_text1");
    auto* text2 = giftFxChild<QLabel>(flash, "label_text2");
    auto* room = giftFxChild<QLabel>(flash, "label_room");
    QCOMPARE(text1->text(), line);
    QCOMPARE(text1->textFormat(), Qt::RichText);
    // The raw text goes into the second label unescaped, so that label must be plain; with rich or
    // automatic format the markup rows would be interpreted.
    QCOMPARE(text2->text(), text);
    QCOMPARE(text2->textFormat(), Qt::PlainText);
    QCOMPARE(room->text(), QStringLiteral("<u>880001</u>"));
    QCOMPARE(room->textFormat(), Qt::PlainText);
    // The time in coupleParams is noon UTC of the day shown, so time zones up to just under twelve
    // hours either way print the same date.
    QCOMPARE(giftFxChild<QLabel>(flash, "label_date")->text(), QStringLiteral("2025.12.06"));
    // The second of the shown lines is the raw text, not the composed line with its font tags.
    QCOMPARE(flash->shownLines().value(1), text);
}

// An empty mark stands for the plain white ring, expected for sex 0 and for the unknown value 3.
// The other marks are one colour that must occur in the gradient.
void TstGiftFx::avatarRings_data()
{
    QTest::addColumn<int>("leftSex");
    QTest::addColumn<int>("rightSex");
    QTest::addColumn<QString>("leftMark");
    QTest::addColumn<QString>("rightMark");
    QTest::newRow("1 blue-violet, 2 pink") << 1 << 2 << "#8712FF"
                                           << "#DE0AFF";
    QTest::newRow("0 white") << 0 << 0 << ""
                             << "";
    QTest::newRow("3 white, 1 blue-violet") << 3 << 1 << ""
                                            << "#33B4FF";
}

void TstGiftFx::avatarRings()
{
    QFETCH(int, leftSex);
    QFETCH(int, rightSex);
    QFETCH(QString, leftMark);
    QFETCH(QString, rightMark);
    QPointer<VStarMoonFlash> flash = playCouple(coupleParams({ { "leftSex", leftSex }, { "rightSex", rightSex } }));
    QVERIFY(flash);
    const QString white = QStringLiteral("background-color: white;border-radius:41px;");
    // A failing QCOMPARE or QVERIFY2 returns from the lambda only, so the second avatar is still
    // checked after the first has failed.
    const auto check = [&](const char* name, const QString& mark) {
        const QString style = giftFxChild<QLabel>(flash, name)->styleSheet();
        if (mark.isEmpty())
            QCOMPARE(style, white);
        else
            QVERIFY2(style.startsWith(white + QStringLiteral("background-color: qlineargradient"))
                         && style.contains(mark),
                     qPrintable(style));
    };
    check("label_logo1", leftMark);
    check("label_logo2", rightMark);
}

void TstGiftFx::combinationElements_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("elements");
    QTest::addColumn<QStringList>("played");
    QTest::addColumn<QVector<QRect>>("places");
    QTest::addColumn<bool>("refusalLogged");
    const QSize small(153, 119);
    // Positions belong to the element's index: the first goes to the left slot, the second to the
    // upper middle one.
    QTest::newRow("two elements") << 3 << QStringList { "gift_a", "gift_b" } << QStringList { "gift_a", "gift_b" }
                                  << QVector<QRect> { { QPoint(0, 171), small }, { QPoint(118, 116), small } } << false;
    // A single element gets the larger size and sits in the middle of the 388 wide main player:
    // (388 - 228) / 2 = 80.
    QTest::newRow("one element: the large player") << 3 << QStringList { "gift_a" } << QStringList { "gift_a" }
                                                   << QVector<QRect> { { 80, 221, 228, 177 } } << false;
    // There are five slots, so the sixth and seventh elements are dropped without a log entry.
    QTest::newRow("seven elements: the first five")
        << 3 << QStringList { "e1", "e2", "e3", "e4", "e5", "e6", "e7" } << QStringList { "e1", "e2", "e3", "e4", "e5" }
        << QVector<QRect> { { QPoint(0, 171), small },
                            { QPoint(118, 116), small },
                            { QPoint(235, 171), small },
                            { QPoint(15, 323), small },
                            { QPoint(220, 323), small } }
        << false;
    // The refused name leaves its slot empty. gift_c keeps the third place at 235 and doesn't move
    // up to 118, and the size stays the small one, since the list had three entries.
    QTest::newRow("an element leaving the cache is skipped")
        << 3 << QStringList { "gift_a", "../x", "gift_c" } << QStringList { "gift_a", "gift_c" }
        << QVector<QRect> { { QPoint(0, 171), small }, { QPoint(235, 171), small } } << true;
}

// Laid over the queue, the main player centred; 4300 ms after the start the
// element players appear inside it.
void TstGiftFx::combinationElements()
{
    QFETCH(int, type);
    QFETCH(QStringList, elements);
    QFETCH(QStringList, played);
    QFETCH(QVector<QRect>, places);
    QFETCH(bool, refusalLogged);
    // The effect lies inside the queue widget, so the queue has to be shown for the players to
    // appear on screen.
    m_queue->show();
    CvLogCapture log;
    QPointer<vCombinationEffectWidget> effect
        = playCombination({ { "elements", QJsonArray::fromStringList(elements) }, { "type", type } });
    QVERIFY(effect);
    QCOMPARE(effect->parentWidget(), m_queue.get());
    QCOMPARE(effect->geometry(), QRect(QPoint(0, 0), m_queue->size()));
    // Centred in the 400 by 700 queue: (400 - 388) / 2 = 6 and (700 - 690) / 2 = 5.
    QCOMPARE(effect->mainPlayer()->geometry(), QRect(6, 5, 388, 690));
    // Lists the elements as they were sent, including those that are later refused or exceed the
    // five slots.
    QCOMPARE(effect->shownLines(), elements);
    QVERIFY(effect->elementPlayers().isEmpty());
    emit effect->mainPlayer()->onEvent(AnimationEventStarted);

    QTRY_COMPARE_WITH_TIMEOUT(effect->elementPlays().size(), played.size(), kWaitMs);
    QCOMPARE(effect->elementPlayers().size(), played.size());
    for (int i = 0; i < played.size(); ++i) {
        AnimationWidget* player = effect->elementPlayers().at(i);
        const vCombinationEffectWidget::ElementPlay& play = effect->elementPlays().at(i);
        QCOMPARE(player->parentWidget(), effect->mainPlayer());
        // The geometry is relative to the main player, the parent, and not to the queue.
        QCOMPARE(player->geometry(), places.at(i));
        QCOMPARE(play.name, played.at(i));
        QCOMPARE(play.url, kImages + QStringLiteral("/app/logo/flash/") + played.at(i));
        QCOMPARE(play.path, QStringLiteral("res/flashext/%1_").arg(played.at(i)));
        // The scale follows from the height of the place: 119 / 342 is about 0.35 for a small
        // player and 177 / 342 about 0.52 for the large one.
        QCOMPARE(play.scale, float(places.at(i).height() / 342.0));
    }
    // A refused element is told once.
    QCOMPARE(log.takeLines().filter(QStringLiteral("\"../x\"")).size(), refusalLogged ? 1 : 0);
    saveShot(m_queue.get(), QStringLiteral("combination-%1.png").arg(played.size()));

    // Takes guarded pointers while the effect is alive, because its own list can't be asked once
    // it is gone. They prove that the element players are freed together with the effect.
    QList<QPointer<AnimationWidget>> players;
    for (AnimationWidget* player : effect->elementPlayers())
        players << player;
    emit effect->mainPlayer()->onEvent(AnimationEventFinished);
    QVERIFY(m_queue->queuedItems().isEmpty());
    // The queue entry is gone at once, but the effect is freed only once the event loop runs,
    // hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(effect.isNull(), kWaitMs);
    for (const QPointer<AnimationWidget>& player : players)
        QVERIFY(player.isNull());
}

// A main animation over before the elements' time frees the effect, and no
// element appears.
void TstGiftFx::combinationEndingEarlyShowsNoElements()
{
    QPointer<vCombinationEffectWidget> effect
        = playCombination({ { "elements", QJsonArray { "gift_a", "gift_b" } }, { "type", 3 } });
    QVERIFY(effect);
    // Both events must still be passed on by the effect, since an early end is no reason to
    // swallow either.
    QSignalSpy events(effect.data(), &vCustomAnimationBase::sigAnimationEvent);
    emit effect->mainPlayer()->onEvent(AnimationEventStarted);
    // Sent straight after the start, long before the 4300 ms at which the elements are due, so the
    // pending step has to come to nothing.
    emit effect->mainPlayer()->onEvent(AnimationEventFinished);
    QCOMPARE(events.count(), 2);
    QVERIFY(effect->elementPlays().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(effect.isNull(), kWaitMs);
    QVERIFY(!m_queue->currentCustomAnimation());
}

void TstGiftFx::cupidTip()
{
    vCupidGiftTipsWidget tip;
    QCOMPARE(tip.objectName(), QStringLiteral("vCupidGiftTipsWidget"));
    QCOMPARE(tip.size(), QSize(263, 88));
    QCOMPARE(tip.windowTitle(), QStringLiteral("丘比特礼物"));
    QCOMPARE(tip.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(tip.windowFlags().testFlag(Qt::Popup));
    QVERIFY(tip.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(tip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(tip.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(tip.label()->objectName(), QStringLiteral("label"));
    QCOMPARE(tip.label()->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QVERIFY(tip.label()->text().contains(QStringLiteral("丘比特之箭")));
    QVERIFY(tip.label()->text().contains(QStringLiteral("使用条件：星月情缘活动中，须达到“相识”<br>关系才能获得")));
    // The tip goes to the left of the point at the same height: 224 + 263 = 487, which leaves a
    // gap of 13 pixels before 500.
    QCOMPARE(vCupidGiftTipsWidget::placeBeside(QPoint(500, 300), tip.width()), QPoint(224, 300));
    tip.move(vCupidGiftTipsWidget::placeBeside(QPoint(500, 300), tip.width()));
    tip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    saveShot(&tip, QStringLiteral("cupid-tip.png"));
    const QImage shot = tip.grab().toImage();
    // Probes near the top edge, halfway across. rgb() leaves out the alpha value, so only the
    // colour is compared on this translucent window.
    QCOMPARE(shot.pixelColor(tip.width() / 2, 3).rgb(), QColor(Qt::white).rgb());
}

void TstGiftFx::coupleCardDragsWithTheLeftButton()
{
    QPointer<VStarMoonFlash> flash = playCouple(coupleParams());
    QVERIFY(flash);
    // The end hides the player and leaves the card on top, which is the state in which it is
    // dragged.
    emit flash->player()->onEvent(AnimationEventFinished);
    QVERIFY(QTest::qWaitForWindowExposed(m_room.get()));
    auto* card = giftFxChild<QFrame>(flash, "frame_bg");
    const QPoint start = flash->pos();
    // Position inside the card. Press and moves are given relative to it, so the expected shift is
    // exactly the 30 and 20 pixels added below.
    const QPoint grip(200, 560);
    QTest::mousePress(card, Qt::LeftButton, Qt::NoModifier, grip);
    // Built by hand to state which button is held. A move event has NoButton as its own button and
    // carries the held one in buttons, and that is the value the card has to look at.
    QMouseEvent leftMove(QEvent::MouseMove, grip + QPoint(30, 20), card->mapToGlobal(grip + QPoint(30, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(card, &leftMove);
    QCOMPARE(flash->pos(), start + QPoint(30, 20));
    QTest::mouseRelease(card, Qt::LeftButton, Qt::NoModifier, grip + QPoint(30, 20));
    // Comes after the release with the right button held, so the flash must stay where the left
    // drag put it.
    QMouseEvent rightMove(QEvent::MouseMove, grip, card->mapToGlobal(grip), Qt::NoButton, Qt::RightButton,
                          Qt::NoModifier);
    QApplication::sendEvent(card, &rightMove);
    QCOMPARE(flash->pos(), start + QPoint(30, 20));
}

// While the queue still holds the flash, clearing it stops and frees it.
void TstGiftFx::clearedQueueFreesThePlayingCouple()
{
    QPointer<VStarMoonFlash> flash = playCouple(coupleParams({ { "receUserIdPopUpUrl", "a.html" } }));
    QVERIFY(flash);
    emit flash->player()->onEvent(AnimationEventStarted);
    // The end hasn't been reported yet, so the flash still belongs to the queue. After the end,
    // clearing would no longer find it there.
    m_queue->clearFlash();
    // Playback stops within the call while the object still exists; the deletion itself follows
    // later.
    QVERIFY(!flash->isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(flash.isNull(), kWaitMs);
    // A page for the viewer's side was given, so this shows that a cleared flash doesn't open it.
    QVERIFY(m_live.browsed.isEmpty());
}

void TstGiftFx::serverAnswersTheFilesAndPages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("type");
    // The double slash is intended: the image address of the server tests ends in /res/ and the
    // flash path begins with a slash.
    QTest::newRow("the couple movie") << "/res//app/logo/flash/ndsd_xyqy_wscgdh.mp4" << QByteArray("video/mp4");
    QTest::newRow("an element animation") << "/res//app/logo/flash/zhfd_el_gold" << QByteArray("application/zip");
    QTest::newRow("a second element animation") << "/res//app/logo/flash/zhfd_el_wood" << QByteArray("application/zip");
    QTest::newRow("the sender's page") << VDevCouplePages::kSendPage << QByteArray("text/html; charset=utf-8");
    QTest::newRow("the receiver's page") << VDevCouplePages::kRecePage << QByteArray("text/html; charset=utf-8");
}

void TstGiftFx::serverAnswersTheFilesAndPages()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, type);
    VDevServer server;
    QVERIFY(server.start());
    QNetworkAccessManager network;
    // Owned here instead of being left to the network manager. Declared after it, the reply is
    // also destroyed before it.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(server.httpBase() + path))));
    // Connected before control returns to the event loop, which delivers finished, so the signal
    // can't be missed.
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), type);
    QVERIFY(!reply->readAll().isEmpty());
}

// The movie of the local server plays to its end; the card then opens the
// receiver's page of that server.
void TstGiftFx::coupleFromTheServer()
{
    // Clears the folder the element paths point into, so files kept from an earlier run can't
    // stand in for the server's.
    QDir(QStringLiteral("res/flashext")).removeRecursively();
    VDevServer server;
    QVERIFY(server.start());
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("ImageResServer"), server.httpBase() + QStringLiteral("/res/"));
    config->setConfig(QStringLiteral("H5WebServer"), server.httpBase() + QStringLiteral("/h5/"));
    // Takes the place of the creator from init(), which held the movie back. This flash fetches
    // and plays for real and reports its own events.
    CustomAnimationFactory::instance()->registerCreator(QStringLiteral("VStarMoonFlash"),
                                                        [] { return static_cast<QObject*>(new VStarMoonFlash); });
    // The avatars are given once without and once with a leading slash, and both forms have to
    // reach the server.
    FlashEffectItem item = giftFxEntry(QStringLiteral("VStarMoonFlash"), QStringLiteral("ndsd_xyqy_wscgdh.mp4"), 0.522f,
                                       coupleParams({ { "receUserIdPopUpUrl", "2022/starMoon/recePopUp/index.html" },
                                                      { "leftSex", 2 },
                                                      { "rightSex", 1 },
                                                      { "leftAvatar", "head/10003.png" },
                                                      { "rightAvatar", "/head/10010.png" } }));
    // Built from the image address configured above, so it must come after setConfig; giftFxEntry
    // had filled in the fixed one.
    item.url = vGiftCodeEffect::flashAddress(item.name);
    m_queue->addFlash(item);
    QPointer<VStarMoonFlash> flash = qobject_cast<VStarMoonFlash*>(m_queue->currentCustomAnimation());
    QVERIFY(flash);
    QSignalSpy events(flash.data(), &vCustomAnimationBase::sigAnimationEvent);
    for (const char* name : { "label_logo1", "label_logo2" }) {
        auto* avatar = giftFxChild<QLabel>(flash, name);
        // The picture arrives over the network, so the label is polled until it holds one of 80 by
        // 80 pixels. The null check covers the time before.
        QTRY_VERIFY_WITH_TIMEOUT(avatar->pixmap() && avatar->pixmap()->size() == QSize(80, 80), kWaitMs);
    }
    // Waits for the real movie to start and end. The values 0 and 1 below fix the order of the two
    // events.
    QTRY_COMPARE_WITH_TIMEOUT(events.count(), 2, kWaitMs);
    QCOMPARE(events.at(0).first().toInt(), 0);
    QCOMPARE(events.at(1).first().toInt(), 1);
    QVERIFY(flash);
    // Read directly after the end, within the first second, so the countdown must still be at its
    // starting value.
    QCOMPARE(giftFxChild<QPushButton>(flash, "pushButton_closeSm")->text(), QStringLiteral("跳过5s"));
    saveShot(flash, QStringLiteral("couple-card-server.png"));
    // The back button has to do the same as skip: close the card and open the viewer's page.
    QTest::mouseClick(giftFxChild<QPushButton>(flash, "pushButton_back"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(flash.isNull(), kWaitMs);
    QCOMPARE(m_live.browsed, QStringList { server.httpBase() + QLatin1String(VDevCouplePages::kRecePage) });
}

// The element animations come from the local server into their players.
void TstGiftFx::combinationFromTheServer()
{
    QDir(QStringLiteral("res/flashext")).removeRecursively();
    VDevServer server;
    QVERIFY(server.start());
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("ImageResServer"),
                                            server.httpBase() + QStringLiteral("/res/"));
    // Replaces the creator from init() with one that leaves the main player's fetcher alone, so
    // the movie really comes from the server.
    CustomAnimationFactory::instance()->registerCreator(
        QStringLiteral("vCombinationEffectWidget"), [] { return static_cast<QObject*>(new vCombinationEffectWidget); });
    m_queue->show();
    FlashEffectItem item
        = giftFxEntry(QStringLiteral("vCombinationEffectWidget"), QStringLiteral("zhfd_01.mp4"), 0.517f,
                      { { "elements", QJsonArray { "zhfd_el_gold", "zhfd_el_wood" } }, { "type", 3 } });
    item.url = vGiftCodeEffect::flashAddress(item.name);
    item.playCount = 1000; // the server's movie is short; it runs past the elements' time here
    m_queue->addFlash(item);
    QPointer<vCombinationEffectWidget> effect
        = qobject_cast<vCombinationEffectWidget*>(m_queue->currentCustomAnimation());
    QVERIFY(effect);
    QTRY_COMPARE_WITH_TIMEOUT(effect->elementPlayers().size(), 2, kWaitMs);
    for (AnimationWidget* player : effect->elementPlayers())
        QTRY_VERIFY_WITH_TIMEOUT(player->flashView()->isPlaying(), kWaitMs);
    // Holds because of the high play count: the main animation is still repeating when the
    // elements have loaded.
    QVERIFY(effect->isPlaying());
    saveShot(m_queue.get(), QStringLiteral("combination-server.png"));
    // With a thousand repeats the effect would not end by itself in time, so the test ends it
    // through the queue.
    m_queue->clearFlash();
    QTRY_VERIFY_WITH_TIMEOUT(effect.isNull(), kWaitMs);
}

CV_TEST_MAIN(TstGiftFx)
#include "tst_giftfx.moc"
