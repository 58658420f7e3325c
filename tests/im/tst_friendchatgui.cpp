// The friend chat as a person meets it: logged in as 10001 against the
// in-process local server, 10002's conversation opened, its seeded history
// shown, a text sent with Enter.
#include "CustomEmotionWindow.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvShownWindows.h"
#include "FriendMatchItem.h"
#include "LoginChainFixture.h"
#include "PopAnimation.h"
#include "stEnterRoom.h"
#include "vChatGiftItem.h"
#include "vChatMysteryMedal.h"
#include "vChatRecreationItem.h"
#include "vChatRoomShare.h"
#include "vChatShareRoom.h"
#include "vChatSystemHello.h"
#include "vChatTextBrowser.h"
#include "VDevImServer.h"
#include "VDevServer.h"
#include "VDevVoiceRoutes.h"
#include "VDoutuMgr.h"
#include "vFriendChatManager.h"
#include "vFriendChatWidget.h"
#include "VImMgr.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "vQuickInputMessageWidget.h"
#include "VSoundMsg.h"
#include "VSoundMsgManager.h"
#include "VStartup.h"
#include "VToast.h"
#include "WebEngineTestMain.h"
#include "WidgetFlash.h"
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

#include <QLayout>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <QMenu>

#include <memory>

// Exercises the chat window through its real widgets, checking the outcome on screen, in the
// captured log and in the requests the server recorded. Each test opens the partner's conversation
// through the vFriendChatManager singleton and waits for its vFriendChatWidget before touching it.
// Clicks, key presses and emitted signals go in; the bubbles, cards and labels under the page's
// scroll contents are read back. Replies arrive through the event loop, so what depends on one is
// polled with a time limit, and a plain compare follows only once a wait has made it due.
// Singletons outlive a test body, so cleanup() resets them.
class TstFriendChatGui : public QObject
{
    Q_OBJECT

private slots:

    // Runs once, before the first init(); the fixture, by contrast, is built anew for each test
    // and each data row.
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void openPartnerAndSend();
    void pageActions();
    void seededNoticeCards();
    void seededVoices();
    void reopenShowsNewest_data();
    void reopenShowsNewest();
    void refusedSendShowsTheServersText();

private:
    // Owned from init() to cleanup() and null between tests. The tests reach the local server
    // through it.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

namespace {
// Upper limit of a single wait, 20 seconds. The waits return as soon as their condition holds, so
// the length costs time only when a test fails.
constexpr int kWaitMs = 20000;
const QString kPartner = QStringLiteral("10002");

// Collects the texts afresh on each call, so a polling caller sees bubbles added since the last
// try. toPlainText() gives what the reader sees: "<b>粗体</b>" is found only if the tags are shown
// as typed, since rendered markup would give just "粗体".
QStringList bubbleTexts(vFriendChatWidget* page)
{
    QStringList texts;
    for (const vChatTextBrowser* bubble : page->form().scrollAreaWidgetContents->findChildren<vChatTextBrowser*>())
        texts << bubble->toPlainText();
    return texts;
}
} // namespace

// The server has to run and hold the history before the login, so that the conversation is there
// when a page asks for it. A failed QVERIFY returns from here, and Qt Test then skips the test
// function. The history path starts with CV_SOURCE_DIR, so the variable must be set.
void TstFriendChatGui::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    // The seeded conversation of 10001 and 10002, as cvdevserver loads it.
    QVERIFY(m_fixture->server().im().loadHistory(qEnvironmentVariable("CV_SOURCE_DIR")
                                                 + QStringLiteral("/devserver/data/imhistory.json")));
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->loginViewer());
}

// The windows close first, while the server and the singletons they use still exist. The fixture
// goes last because stopServer() is called through it.
void TstFriendChatGui::cleanup()
{
    closeShownWindows();
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstFriendChatGui::openPartnerAndSend()
{
    // Created before openChat(), so that the lines written while the page is being made are
    // captured too; the checks at the end look for them.
    CvLogCapture log;
    vFriendChatManager* window = vFriendChatManager::getInstance();
    window->openChat(kPartner, 1);
    // chatWidget() is tested first and the pointer is taken only after this wait, so the test
    // never works on a page that does not exist yet.
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kPartner) && window->isVisible(), kWaitMs);
    vFriendChatWidget* page = window->chatWidget(kPartner);
    QCOMPARE(window->size(), QSize(812, 700));
    // A plain wait instead of a QTRY macro, so that a failure can print the log: it is split into
    // lines, reduced to those about chat, history or the partner, and cut to its last 6000
    // characters.
    if (!QTest::qWaitFor([page] { return bubbleTexts(page).contains(QStringLiteral("<b>粗体</b>")); }, kWaitMs))
        QFAIL(qPrintable(log.joined()
                             .split(QLatin1Char('\n'))
                             .filter(QRegularExpression(QStringLiteral("(?i)chat|history|IM |openChat|10002")))
                             .join(QLatin1Char('\n'))
                             .right(6000)));
    // Compared at once: this seeded text has to be in the list by the time the one awaited above
    // is.
    QVERIFY(bubbleTexts(page).contains(QStringLiteral("主播你好，第一次来你的直播间")));
    QTRY_COMPARE_WITH_TIMEOUT(page->form().labelName->text().contains(QStringLiteral("演示主播")), true, kWaitMs);

    page->form().textEditSend->setFocus();
    page->form().textEditSend->setPlainText(QStringLiteral("晚上好")); // typed text; keyClicks takes Latin-1 only
    QTest::keyClick(page->form().textEditSend, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(bubbleTexts(page).contains(QStringLiteral("晚上好")), kWaitMs);
    // The bubble alone does not prove that the text went through the word filter. The log line
    // does, and it may come after the bubble, hence its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter -> 1")),
                             kWaitMs);

    // The match card over the rows: the server's lines for the pair.
    QTRY_VERIFY_WITH_TIMEOUT(page->form().widget_match->isDetailShown(), kWaitMs);
    // Only the label's prefix is fixed; the figure behind it is left open.
    QVERIFY(page->form().widget_match->form().label_progress->text().startsWith(QStringLiteral("匹配度:")));
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("create chat widget \"10002\"")));
    QVERIFY(lines.contains(QStringLiteral("UserDetailCmd.getUserChatInfo -> 1")));
    QVERIFY(lines.contains(QStringLiteral("MyCmd.canSendMsg -> 1")));
    QVERIFY(lines.contains(QStringLiteral("UserDetailCmd.getUserMatchCarteInfo -> 1")));
    // One unanswered command anywhere in the test fails it here, and the whole log is printed to
    // show which.
    QVERIFY2(!lines.contains(QStringLiteral("has no route")), qPrintable(lines));
    // The picture is optional: without the variable nothing is written.
    const QString shot = qEnvironmentVariable("CV_FRIENDCHAT_SHOT");
    if (!shot.isEmpty())
        window->grab().save(shot);
}

// Each row is a full run with its own init() and cleanup(), so the silence set for the late row
// cannot reach the other.
void TstFriendChatGui::reopenShowsNewest_data()
{
    QTest::addColumn<bool>("lateHistory");
    QTest::newRow("history answered at once") << false;
    QTest::newRow("history answered after the page scrolled") << true;
}

// A conversation opened again after its row was closed, with a message that
// came meanwhile, shows its newest message and stays at the end while its
// rows grow (pictures arriving).
void TstFriendChatGui::reopenShowsNewest()
{
    QFETCH(bool, lateHistory);
    vFriendChatManager* window = vFriendChatManager::getInstance();
    window->openChat(kPartner, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kPartner) && window->isVisible(), kWaitMs);
    vFriendChatWidget* page = window->chatWidget(kPartner);
    QScrollBar* bar = page->form().scrollArea->verticalScrollBar();
    QTRY_VERIFY_WITH_TIMEOUT(bubbleTexts(page).contains(QStringLiteral("<b>粗体</b>")), kWaitMs);
    // Starts from a settled page: a scroll still pending from the first opening could otherwise be
    // taken for the work of the second.
    QTRY_VERIFY_WITH_TIMEOUT(!page->scrollTimerRef().isActive() && bar->value() == bar->maximum(), kWaitMs);

    // Closing removes the row from the window, but the page object has to live on: page and bar
    // are used below without being fetched again.
    QTest::mouseClick(page->form().pushButtonClose, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window->hasChatItem(kPartner), kWaitMs);
    const QString news = QStringLiteral("刚才给你发了消息");
    QVERIFY(m_fixture->server().im().sendToUser(kPartner, QStringLiteral("10001"), VDevImServer::textElems(news)));
    // The message must be in the page before it is opened again, otherwise it would not count as
    // one that came meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(bubbleTexts(page).contains(news), kWaitMs);

    VDevImServer& im = m_fixture->server().im();
    // Counted before the reopening, so that its request can be told from earlier ones: if one was
    // received so far, the wait below is for two.
    const int asked = im.receivedCount(QStringLiteral("history"));
    // Set before openChat(), or the answer could already be on its way. A silenced request is
    // still counted by the server, so the wait on the count works for both rows.
    if (lateHistory)
        im.setSilentOp(QStringLiteral("history"));
    // The spy has to exist before the request goes out, or a quick answer would be missed.
    QSignalSpy history(&VImMgr::getInstance(), &VImMgr::sigRecvHisttoryList);
    window->openChat(kPartner, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->isVisible() && window->hasChatItem(kPartner), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(im.receivedCount(QStringLiteral("history")), asked + 1, kWaitMs);
    if (lateHistory) {
        // The page's own request stays unanswered; the answer to a second one
        // comes after the page's scroll timer ran.
        QTRY_VERIFY_WITH_TIMEOUT(!page->scrollTimerRef().isActive(), kWaitMs);
        // The silence ends before the second request, which would otherwise stay unanswered as
        // well.
        im.setSilentOp(QString());
        VImMgr::getInstance().getConvHistoryMsg(kPartner, 0);
    }
    // In the first row this is the answer to the page's own request, in the late row the answer to
    // the one sent just above.
    QTRY_VERIFY_WITH_TIMEOUT(history.count() > 0, kWaitMs);
    const auto newestShown = [page, bar, &news] {
        const QList<vChatTextBrowser*> bubbles
            = page->form().scrollAreaWidgetContents->findChildren<vChatTextBrowser*>();
        // Ends at cend() when no bubble has the text; the next condition tests that first, so the
        // iterator is not dereferenced then.
        const auto newest = std::find_if(bubbles.cbegin(), bubbles.cend(),
                                         [&news](const vChatTextBrowser* b) { return b->toPlainText() == news; });
        if (newest == bubbles.cend() || !(*newest)->isVisible() || bar->value() != bar->maximum())
            return false;
        const QWidget* viewport = page->form().scrollArea->viewport();
        // The bubble's rectangle is moved into viewport coordinates and must lie inside as a
        // whole. In a viewport 400 high, a bubble 40 high at y 380 would reach 420 and not count
        // as shown.
        return viewport->rect().contains(QRect((*newest)->mapTo(viewport, QPoint(0, 0)), (*newest)->size()));
    };
    // The timer must be idle as well, so that a position passed in the middle of scrolling is not
    // accepted.
    QTRY_VERIFY_WITH_TIMEOUT(!page->scrollTimerRef().isActive() && newestShown(), kWaitMs);
    // The rows grow once a picture arrives; the view follows the end.
    const int end = bar->maximum();
    // Stands in for an arriving picture by making the first row taller. The layout's first item
    // has to be a widget, not a spacer, or widget() would return null.
    page->form().scrollAreaWidgetContents->layout()->itemAt(0)->widget()->setMinimumHeight(400);
    // Without this wait the next check could pass on the old range, before the layout has grown.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > end, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(newestShown(), kWaitMs);
}

// A text the server refuses stays in the page with its failure mark; the
// server's reason is told by the toast.
void TstFriendChatGui::refusedSendShowsTheServersText()
{
    vFriendChatManager* window = vFriendChatManager::getInstance();
    window->openChat(kPartner, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kPartner) && window->isVisible(), kWaitMs);
    vFriendChatWidget* page = window->chatWidget(kPartner);
    QTRY_VERIFY_WITH_TIMEOUT(bubbleTexts(page).contains(QStringLiteral("<b>粗体</b>")), kWaitMs);
    // Lowered only after the history is shown, so that opening the page is unaffected. The text
    // below has six Chinese characters, 18 bytes in UTF-8, well over 4.
    m_fixture->server().im().setMaxTextBytes(4);
    const QString reason = QStringLiteral("消息长度超过限制");

    page->form().textEditSend->setFocus();
    page->form().textEditSend->setPlainText(QStringLiteral("发不出去的话"));
    QTest::keyClick(page->form().textEditSend, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(bubbleTexts(page).contains(QStringLiteral("发不出去的话")), kWaitMs);
    // Both lambdas keep this pointer across rebuildMessages(), so a rebuild may replace the rows
    // but not the widget that holds them.
    QWidget* list = page->form().scrollAreaWidgetContents;
    // The marks of the sent messages stay hidden.
    const auto shownMark = [list]() -> QLabel* {
        // Finds the labels by object name, so renaming them in the page breaks this lookup. Labels
        // are searched anew on each call, which also covers those made by the rebuild.
        for (QLabel* mark : list->findChildren<QLabel*>(QStringLiteral("failureMark"))) {
            if (mark->isVisible())
                return mark;
        }
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownMark(), kWaitMs);
    // The reason is the toast's, not a text of the list.
    QTRY_COMPARE_WITH_TIMEOUT(VToast::getInstance()->label()->text(), reason, kWaitMs);
    // The tooltip is compared too, so the reason cannot go unnoticed behind the failure mark.
    const auto reasonListed = [list, &reason] {
        for (const QLabel* label : list->findChildren<QLabel*>()) {
            if (label->text() == reason || label->toolTip() == reason)
                return true;
        }
        return false;
    };
    // Checked only after the toast has the reason: before that, its absence from the list would
    // prove nothing.
    QVERIFY(!reasonListed());
    // The page built again from its messages keeps the mark.
    page->rebuildMessages(kPartner);
    QTRY_VERIFY_WITH_TIMEOUT(shownMark(), kWaitMs);
    QVERIFY(!reasonListed());
}

// The quick-input bar shows its buttons, the emoji button opens the picker,
// a biu burst plays the overlay and sends one intimacy notice.
void TstFriendChatGui::pageActions()
{
    CvLogCapture log;
    vFriendChatManager* window = vFriendChatManager::getInstance();
    window->openChat(kPartner, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kPartner) && window->isVisible(), kWaitMs);
    vFriendChatWidget* page = window->chatWidget(kPartner);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("InteractiveCmd.getIntimateNumber -> 1")), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!page->form().label_biu->text().isEmpty(), kWaitMs);
    vQuickInputMessageWidget* quick = page->form().widget_quickInput;
    QTRY_VERIFY_WITH_TIMEOUT(quick->isVisible() && quick->buttons().size() == 3, kWaitMs);

    // The sticker pictures are fetched after the table; the picker builds its tabs once.
    QTRY_VERIFY_WITH_TIMEOUT(VDoutuMgr::getInstance()->getMessageMap().isEmpty()
                                 || QFileInfo::exists(VDoutuMgr::getInstance()->getImagePathById(
                                     VDoutuMgr::getInstance()->getMessageMap().firstKey(), 1)),
                             kWaitMs);
    // The wait above looks only at the picture of the map's first key, and an empty map passes at
    // once.
    page->form().pushButtonEmoji->click();
    CustomEmotionWindow& picker = page->getEmotionWindow();
    QTRY_VERIFY_WITH_TIMEOUT(picker.isVisible(), kWaitMs);
    QVERIFY(picker.form().stackedWidget->count() >= 2);
    const QString pickerShot = qEnvironmentVariable("CV_FRIENDCHAT_PICKER_SHOT");
    if (!pickerShot.isEmpty())
        window->grab().save(pickerShot);
    picker.hide();

    // Taken as a base, so that only the sends of the clicks below are counted.
    const int sendsBefore = m_fixture->server().requests(QStringLiteral("InteractiveCmd.sendIntimate")).size();
    // The clicks follow each other without a return to the event loop, so they form one burst:
    // three sends, but a single broadcast.
    for (int i = 0; i < 3; ++i)
        page->form().pushButton_biu->click();
    QTRY_VERIFY_WITH_TIMEOUT(!page->findChildren<PopAnimation*>().isEmpty(), kWaitMs);
    const QString biuShot = qEnvironmentVariable("CV_FRIENDCHAT_BIU_SHOT");
    if (!biuShot.isEmpty()) {
        // Only the picture needs this: the overlay exists before its first label is shown, and a
        // grab made too early would miss it.
        QTRY_VERIFY_WITH_TIMEOUT(!page->findChild<PopAnimation*>()->popLabels().first()->isHidden(), kWaitMs);
        window->grab().save(biuShot);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        m_fixture->server().requests(QStringLiteral("InteractiveCmd.sendIntimateNoticBroadcast")).size(), 1, kWaitMs);
    // Needs no wait of its own: the sends have to be in by the time the broadcast is. With none
    // before, the count is 3.
    QCOMPARE(m_fixture->server().requests(QStringLiteral("InteractiveCmd.sendIntimate")).size(), sendsBefore + 3);
    // An empty list means the overlay has been destroyed, not merely hidden.
    QTRY_VERIFY_WITH_TIMEOUT(page->findChildren<PopAnimation*>().isEmpty(), kWaitMs);
    const QString lines = log.joined();
    QVERIFY(lines.contains(QStringLiteral("InteractiveCmd.interactiveHeartBeat -> 1")));
    QVERIFY(lines.contains(QStringLiteral("MessageCmd.listTriggerEffectText -> 1")));
    QVERIFY2(!lines.contains(QStringLiteral("has no route")), qPrintable(lines.right(4000)));
}

// The seeded cards of 10001 and 10002: the room share and shared-room cards
// with their covers, entering room 880001; the recreation, fetched and
// played (or its still frame once played); the system hello and its page.
void TstFriendChatGui::seededNoticeCards()
{
    CvLogCapture log;
    vFriendChatManager* window = vFriendChatManager::getInstance();
    window->openChat(kPartner, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kPartner) && window->isVisible(), kWaitMs);
    vFriendChatWidget* page = window->chatWidget(kPartner);
    QWidget* list = page->form().scrollAreaWidgetContents;
    // Only the first card is waited for. The other cards are counted at once further down, so they
    // have to come with the same filling of the page.
    QTRY_COMPARE_WITH_TIMEOUT(list->findChildren<vChatRoomShare*>().size(), 1, kWaitMs);
    vChatRoomShare* share = list->findChildren<vChatRoomShare*>().first();
    QCOMPARE(share->roomId(), QStringLiteral("880001"));
    // The pixmap is null until the cover has been loaded.
    QTRY_VERIFY_WITH_TIMEOUT(!share->imageLabel()->pixmap(Qt::ReturnByValue).isNull(), kWaitMs);
    QCOMPARE(list->findChildren<vChatShareRoom*>().size(), 1);
    QCOMPARE(list->findChildren<vChatShareRoom*>().first()->roomId(), QStringLiteral("880001"));
    QCOMPARE(list->findChildren<vChatSystemHello*>().size(), 1);
    QCOMPARE(list->findChildren<vChatRecreationItem*>().size(), 1);
    vChatRecreationItem* recreation = list->findChildren<vChatRecreationItem*>().first();
    // Either view will do, since a recreation already played shows its still frame. isHidden()
    // reads the widget's own state, regardless of its parents.
    QTRY_VERIFY_WITH_TIMEOUT(!recreation->flashView()->isHidden() || !recreation->imageLabel()->isHidden(), kWaitMs);

    // The seeded gift is accepted by the server; the medal card stands below it.
    QCOMPARE(list->findChildren<vChatMysteryMedal*>().size(), 1);
    QCOMPARE(list->findChildren<vChatGiftItem*>().size(), 1);
    vChatGiftItem* gift = list->findChildren<vChatGiftItem*>().first();
    // The button has to be shown before the simulated click can reach it.
    QTRY_VERIFY_WITH_TIMEOUT(!gift->form().pushButton_play->isHidden(), kWaitMs);
    QTest::mouseClick(gift->form().pushButton_play, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(log.joined().contains(QStringLiteral("BagCmd.confirmGiftByChat -> 1")), kWaitMs);

    QSignalSpy entered(VLiveMgr::getInstance(), &VLiveMgr::sigEnterRoomByPanel);
    QTest::mouseClick(share, Qt::LeftButton);
    // No wait here: the click has to emit the signal before it returns.
    QCOMPARE(entered.size(), 1);
    // The spy keeps the argument as a QVariant, so stEnterRoom has to be a registered metatype for
    // value() to give it back.
    QCOMPARE(entered.first().first().value<stEnterRoom>().roomId, QStringLiteral("880001"));
    QSignalSpy browsed(VLiveMgr::getInstance(), &VLiveMgr::sigOpenBrowser);
    // Emitted directly, which spares the test from finding the link's position inside the label.
    emit list->findChildren<vChatSystemHello*>().first()->label()->linkActivated(QStringLiteral("点击重试"));
    QCOMPARE(browsed.size(), 1);
    // Only the end is compared, so the address in front of the path may vary.
    QVERIFY(browsed.first().first().toString().endsWith(QStringLiteral("/res/rules/civility.html")));
    QVERIFY2(!log.joined().contains(QStringLiteral("has no route")), qPrintable(log.joined().right(4000)));
    const QString shot = qEnvironmentVariable("CV_NOTICES_SHOT");
    if (!shot.isEmpty()) {
        // Two pictures, as the cards may not fit in one view: the first at the share card, the
        // second at the end. For "n.png" the second file is "n.png.end.png".
        page->form().scrollArea->ensureWidgetVisible(share);
        window->grab().save(shot);
        page->scrollToBottom();
        window->grab().save(shot + QStringLiteral(".end.png"));
    }
}

// The seeded voices of 10002: their lengths, each turned into its text
// through the local server's CMS routes (a file name of the element, of the
// link, or a new one for a link ending in "/").
void TstFriendChatGui::seededVoices()
{
    vFriendChatManager* window = vFriendChatManager::getInstance();
    window->openChat(kPartner, 1);
    QTRY_VERIFY_WITH_TIMEOUT(window->chatWidget(kPartner) && window->isVisible(), kWaitMs);
    QWidget* list = window->chatWidget(kPartner)->form().scrollAreaWidgetContents;
    QTRY_COMPARE_WITH_TIMEOUT(list->findChildren<VSoundMsg*>().size(), 3, kWaitMs);
    // Set before the first action is triggered, so that the results are asked for at the short
    // interval.
    VSoundMsgManager::getInstance()->setPollInterval(100);
    // The length serves as the key because the three seeded voices differ in it. Two equal lengths
    // would overwrite each other, and the compare of the keys would then fail. A QMap sorts its
    // keys as text, hence "2s", "3s", "5s".
    QMap<QString, VSoundMsg*> byLength;
    for (VSoundMsg* bubble : list->findChildren<VSoundMsg*>())
        byLength.insert(bubble->lengthText(), bubble);
    QCOMPARE(byLength.keys(), (QStringList { QStringLiteral("2s"), QStringLiteral("3s"), QStringLiteral("5s") }));
    // Each try empties the collected box texts, triggers the first menu action again and then
    // reads isBusy(); of the comma expression only this last value counts. The tries end once the
    // bubble has taken the job.
    for (VSoundMsg* bubble : qAsConst(byLength)) {
        // "语音正在下载" until the IM layer has the file.
        QTRY_VERIFY_WITH_TIMEOUT((takeBoxTexts(), bubble->menu().actions().first()->trigger(), bubble->isBusy()),
                                 kWaitMs);
    }
    // Each text is tied to the bubble of its length, so results handed to the wrong bubble would
    // fail.
    QTRY_COMPARE_WITH_TIMEOUT(byLength.value(QStringLiteral("5s"))->shownText(),
                              QStringLiteral("今晚八点我唱新歌，记得来听哦！"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(byLength.value(QStringLiteral("3s"))->shownText(),
                              QStringLiteral("刚才那首是原创的，喜欢吗？"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(byLength.value(QStringLiteral("2s"))->shownText(), QStringLiteral("晚安，明天见～"),
                              kWaitMs);
    QStringList names;
    for (const VDevVoiceRoutes::TaskRequest& request : VDevVoiceRoutes::taskRequests(m_fixture->server()))
        names << request.fileName;
    // Exactly three also shows that the repeated tries above started no second task for a voice.
    QCOMPARE(names.size(), 3);
    QVERIFY(names.contains(QStringLiteral("evening-song.wav")));
    // Both patterns are anchored and exclude each other, and "evening-song.wav" fits neither, so
    // one match each accounts for all three names.
    QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^[0-9]+\\.wav$"))).size(), 1);
    QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))).size(), 1);
    const QString shot = qEnvironmentVariable("CV_VOICE_SHOT");
    if (!shot.isEmpty())
        QVERIFY(window->grab().save(shot));
}

// Supplies the program's main(). The class has Q_OBJECT inside a .cpp, so the .moc include after
// it has to stay, or its meta-object code would be missing at link time.
CV_WEBENGINE_TEST_MAIN(TstFriendChatGui)
#include "tst_friendchatgui.moc"
