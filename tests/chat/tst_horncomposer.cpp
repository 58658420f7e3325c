/*
 * Tests the way of a horn message from the chooser and its editor through the managers to a
 * development server and back into the room. init() starts a new server, logs the viewer in and
 * gives client and server the same room. HornRandom asks for ready-made texts and sends one of
 * them; HornCustom takes typed text, which is checked for listed words before it is used. The
 * tests click the widgets, wait for answers, then compare the requests the server recorded, the
 * pushed horn and the horns left. Several tests rely on answers arriving in order: a probe request
 * sent last proves that earlier ones are done.
 */
#include "CvResources.h"
#include "HornCustom.h"
#include "HornInfo.h"
#include "HornRandom.h"
#include "LoginChainFixture.h"
#include "PanelTestScope.h"
#include "PromiseOutcome.h"
#include "VDevAccounts.h"
#include "VDevHornCommands.h"
#include "VDevServer.h"
#include "vGiftManager.h"
#include "VGlobalConfig.h"
#include "VLiveMgr.h"
#include "VLivePanel.h"
#include "VMarqueeLabel.h"
#include "vToastWidget.h"
#include "WebEngineTestMain.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <memory>

namespace {
constexpr int kWaitMs = 30000;
const QString kViewer = QStringLiteral("10001");
const QString kRoom = QStringLiteral("880001");
const QString kCheer = QLatin1String(VDevHornCommands::kCheerHorn);
const QString kRefusal = QStringLiteral("您发布的内容涉嫌违规，请修改后再试试吧~");

QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

// A request without a message gives an empty string, so the comparison in the caller fails instead
// of the process crashing.
QString sentContent(const VDevRequest& request)
{
    return request.message ? request.message->stringValue(QStringLiteral("content")) : QString();
}

QString toastText(HornCustom& editor)
{
    auto* label = editor.toastWidget()->findChild<QLabel*>(QStringLiteral("label"));
    return label ? label->text() : QString();
}

// The checks in here return from this helper only. A failure is still recorded for the running
// test, but the caller goes on. Without the environment variable the picture goes to the temporary
// folder.
void saveShot(QWidget& window, const QString& name)
{
    QCOMPARE(cv::resourcesAnchor(), 1); // the pictures are embedded resources
    const QString folder = qEnvironmentVariable("CV_SCREENSHOT_DIR", QDir::tempPath());
    QVERIFY(window.grab().save(QDir(folder).filePath(name)));
}
} // namespace

class TstHornComposer : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void defaultTexts_data();
    void defaultTexts();
    void noDefaultTexts();
    void answerForAnotherHornIgnored();
    void sentTexts_data();
    void sentTexts();
    void randomPick();
    void refusedWord_data();
    void refusedWord();
    void emptyTextAsksForOne();
    void lateAnswersChangeNothing();
    void serverCheck_data();
    void serverCheck();
    void preview_data();
    void preview();
    void useRefusals_data();
    void useRefusals();
    void closingClearsTheEditor();
    void screenshots();

private:
    // Usable only between init() and cleanup(), while the fixture exists.
    VDevServer& server() { return m_fixture->server(); }
    // The chooser for the cheering horn with its three choices shown.
    bool openChooser(HornRandom& chooser, const QString& giftId = kCheer);

    PanelTestScope m_scope;
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstHornComposer::init()
{
    QVERIFY(m_scope.enter(kViewer));
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    QVERIFY(m_fixture->loginViewer());
    // Both sides need the room. With an empty value in the configuration a horn use is not sent at
    // all, and with a different room on the server it is refused with kNotInRoom.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), kRoom);
    server().accounts().setUserRoom(kViewer, kRoom);
}

void TstHornComposer::cleanup()
{
    // The server stops before the scope is left, and the fixture object is destroyed after both.
    m_fixture->stopServer();
    m_scope.leave();
    m_fixture.reset();
}

// The texts arrive later than the request, so this polls until the full number of buttons is
// there. It returns false on a timeout, so it suits only horns the server has enough texts for.
bool TstHornComposer::openChooser(HornRandom& chooser, const QString& giftId)
{
    chooser.requestContents(giftId);
    chooser.show();
    return QTest::qWaitFor([&] { return chooser.buttonGroup()->buttons().size() == HornRandom::kMaxChoices; }, kWaitMs);
}

void TstHornComposer::defaultTexts_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::newRow("cheering horn") << kCheer;
    QTest::newRow("confession horn") << QString::fromLatin1(VDevHornCommands::kConfessionHorn);
}

// Of the five texts the server offers, the first three become choices 0, 1, 2.
void TstHornComposer::defaultTexts()
{
    QFETCH(QString, giftId);
    const QStringList offered = VDevHornCommands::defaultTexts(giftId);
    // More texts than the chooser shows are needed here, or the cut to the first ones would not be
    // tested.
    QCOMPARE(offered.size(), 5);
    HornRandom chooser;
    QVERIFY(openChooser(chooser, giftId));
    const QList<VDevRequest> asked = server().requests(QStringLiteral("ActivityCmd.getHornDefaultContent"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().message->stringValue(QStringLiteral("giftId")), giftId);
    for (int id = 0; id < HornRandom::kMaxChoices; ++id) {
        QAbstractButton* choice = chooser.buttonGroup()->button(id);
        // The group hands out the general button type; the cast gives null for anything but a
        // radio button, or for a missing id.
        QVERIFY(qobject_cast<QRadioButton*>(choice));
        QCOMPARE(choice->text(), offered.at(id));
        QCOMPARE(choice->height(), 36);
    }
    QVERIFY(!chooser.sendButton()->isEnabled());
    QTest::mouseClick(chooser.buttonGroup()->button(1), Qt::LeftButton);
    QVERIFY(chooser.sendButton()->isEnabled());
    // A new use of a horn starts without choices.
    chooser.requestContents(giftId);
    // Checked straight after the call, before the event loop can deliver the new answer. The old
    // choices must already be gone, or a text of the previous horn could be sent for the new one.
    QVERIFY(chooser.buttonGroup()->buttons().isEmpty());
    QVERIFY(!chooser.sendButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(chooser.buttonGroup()->buttons().size(), int(HornRandom::kMaxChoices), kWaitMs);
}

// An unknown horn gets no texts: "随机喊话" sends nothing and "使用" stays off.
void TstHornComposer::noDefaultTexts()
{
    // openChooser() is of no use here, as it would wait for choices that never come.
    HornRandom chooser;
    chooser.requestContents(QStringLiteral("NoSuchHorn"));
    chooser.show();
    // Answers come in order: once this settled, the chooser's request was answered too.
    const auto probe = trackVoid(vGiftManager::getInstance()->getHornDefaultContent(QStringLiteral("NoSuchHorn")));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    QVERIFY(probe->rejected);
    QCOMPARE(probe->code, VDevHornCommands::kUnknownHorn);
    QVERIFY(chooser.buttonGroup()->buttons().isEmpty());
    // With no choices there is nothing to pick from, so the click must neither send nor close the
    // window.
    QTest::mouseClick(button(chooser, "randomBoradcast"), Qt::LeftButton);
    QVERIFY(!chooser.sendButton()->isEnabled());
    QVERIFY(chooser.isVisible());
    QVERIFY(server().requests(QStringLiteral("ActivityCmd.useHornGift")).isEmpty());
}

void TstHornComposer::answerForAnotherHornIgnored()
{
    HornRandom chooser;
    QVERIFY(openChooser(chooser));
    // Asking again empties the choices and leaves a request open. The signal is then emitted by
    // hand before the event loop runs, so the only answer the chooser has seen is the one for the
    // wrong horn.
    chooser.requestContents(kCheer);
    emit vGiftManager::getInstance()->sigHornContentUpdate(QStringLiteral("ConfessionsHorn"), { "a", "b" });
    QVERIFY(chooser.buttonGroup()->buttons().isEmpty());
}

void TstHornComposer::sentTexts_data()
{
    QTest::addColumn<int>("choice"); // -1: typed in the editor
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // the text the room shows
    const QStringList offered = VDevHornCommands::defaultTexts(kCheer);
    QTest::newRow("first choice") << 0 << QString() << offered.at(0);
    QTest::newRow("third choice") << 2 << QString() << offered.at(2);
    // A lone percent sign is no valid escape. It travels as "%25" and must come back as "%".
    QTest::newRow("typed with percent") << -1 << QStringLiteral("你好 50%") << QStringLiteral("你好 50%");
    // Only the outer spaces go. The rest travels as "a%26b%20c", with the inner space kept.
    QTest::newRow("typed, trimmed") << -1 << QStringLiteral("  a&b c  ") << QStringLiteral("a&b c");
    // "%41" would turn into "A" if the text were decoded once too often. Encoded it becomes
    // "%2541", which one decoding turns back into "%41".
    QTest::newRow("typed markup") << -1 << QStringLiteral("<b>%41</b>") << QStringLiteral("<b>%41</b>");
}

// Chosen and typed texts both travel percent-encoded and reach the room as they were.
void TstHornComposer::sentTexts()
{
    QFETCH(int, choice);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    VLivePanel panel;
    // The panel is connected and watched before anything is sent, so the push that follows the use
    // cannot be missed.
    panel.connectRoomPushes();
    QSignalSpy horns(&panel, &VLivePanel::sigHornBroadcast);
    HornRandom chooser;
    QVERIFY(openChooser(chooser));
    // A choice of 0 or more clicks a ready-made text; -1 takes the way through the editor. Both
    // ways must end in the same kind of request, so the checks below are shared.
    if (choice >= 0) {
        QTest::mouseClick(chooser.buttonGroup()->button(choice), Qt::LeftButton);
        QTest::mouseClick(chooser.sendButton(), Qt::LeftButton);
    } else {
        QTest::mouseClick(button(chooser, "customBoradcast"), Qt::LeftButton);
        HornCustom* editor = chooser.customEditor();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->geometry().center(), chooser.geometry().center());
        editor->lineEdit()->setText(typed);
        QTest::mouseClick(button(*editor, "pushbuttonSendBoradcast"), Qt::LeftButton);
    }
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("ActivityCmd.useHornGift")).size(), 1, kWaitMs);
    const VDevRequest used = server().requests(QStringLiteral("ActivityCmd.useHornGift")).first();
    // The expected value is made from the text the room shows, so for typed text it also proves
    // that trimming came before encoding.
    QCOMPARE(sentContent(used), QString::fromLatin1(QUrl::toPercentEncoding(shown)));
    QCOMPARE(used.message->stringValue(QStringLiteral("roomId")), kRoom);
    QCOMPARE(used.message->stringValue(QStringLiteral("giftId")), kCheer);
    // A use closes both windows and empties the line, so the next text starts from nothing.
    QVERIFY(!chooser.isVisible());
    QVERIFY(!chooser.customEditor()->isVisible());
    QVERIFY(chooser.customEditor()->lineEdit()->text().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(horns.size(), 1, kWaitMs);
    // The first argument of the first recorded signal, unpacked from its variant. The content is
    // decoded here but not yet escaped for display.
    const HornInfo info = horns.first().first().value<HornInfo>();
    QCOMPARE(info.content, shown);
    QCOMPARE(info.userId, kViewer);
    QCOMPARE(info.roomId, kRoom);
    QCOMPARE(info.giftId, kCheer);
    // Exactly one horn is gone, so the text was not sent twice.
    QCOMPARE(VDevHornCommands::hornCount(server(), kViewer, kCheer), VDevHornCommands::kStartCount - 1);
}

// "随机喊话" sends one of the shown texts at once.
void TstHornComposer::randomPick()
{
    HornRandom chooser;
    QVERIFY(openChooser(chooser));
    QTest::mouseClick(button(chooser, "randomBoradcast"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(QStringLiteral("ActivityCmd.useHornGift")).size(), 1, kWaitMs);
    const VDevRequest used = server().requests(QStringLiteral("ActivityCmd.useHornGift")).first();
    // Which text gets picked is not known in advance, so the sent one is decoded and looked up
    // among the texts the chooser shows.
    const QString sent = QUrl::fromPercentEncoding(sentContent(used).toLatin1());
    QVERIFY(VDevHornCommands::defaultTexts(kCheer).mid(0, HornRandom::kMaxChoices).contains(sent));
    QVERIFY(!chooser.isVisible());
}

void TstHornComposer::refusedWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("first listed word") << QStringLiteral("这里有违禁内容");
    // The padding separates two rules: the check receives the trimmed "敏感词", while the editor
    // keeps the line with its spaces.
    QTest::newRow("second listed word, padded") << QStringLiteral("  敏感词  ");
}

// A listed word is refused twice (room toast and the editor's own); nothing is used.
void TstHornComposer::refusedWord()
{
    QFETCH(QString, text);
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    HornRandom chooser;
    QVERIFY(openChooser(chooser));
    QTest::mouseClick(button(chooser, "customBoradcast"), Qt::LeftButton);
    HornCustom* editor = chooser.customEditor();
    editor->lineEdit()->setText(text);
    QTest::mouseClick(button(*editor, "pushbuttonSendBoradcast"), Qt::LeftButton);
    // The text goes to the server for the check, so the refusal comes later than the click. Once
    // the room's toast is there, the editor's own is expected as well.
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, kWaitMs);
    QCOMPARE(toasts.first().first().toString(), kRefusal);
    QCOMPARE(toastText(*editor), kRefusal);
    const QList<VDevRequest> checks = server().requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord"));
    QCOMPARE(checks.size(), 1);
    QCOMPARE(checks.first().message->stringValue(QStringLiteral("checkContent")), text.trimmed());
    QCOMPARE(checks.first().message->intValue(QStringLiteral("sourceType")), qint64(HornCustom::kHornSourceType));
    // The editor stays open with the text untouched, so it can be corrected and sent again.
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->lineEdit()->text(), text);
    QVERIFY(server().requests(QStringLiteral("ActivityCmd.useHornGift")).isEmpty());
}

void TstHornComposer::emptyTextAsksForOne()
{
    QSignalSpy notices(VLiveMgr::getInstance(), &VLiveMgr::sigPopupNotify);
    HornCustom editor;
    editor.show();
    // Three spaces are trimmed to nothing. The notice comes within the click, so it is compared
    // without a wait, and no check is requested.
    editor.lineEdit()->setText(QStringLiteral("   "));
    QTest::mouseClick(button(editor, "pushbuttonSendBoradcast"), Qt::LeftButton);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), QStringLiteral("请输入内容"));
    QVERIFY(server().requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")).isEmpty());
    // The line takes at most 30 characters.
    editor.lineEdit()->clear();
    // Types the characters one by one as a user would; of the 40 only 30 stay in the line.
    QTest::keyClicks(editor.lineEdit(), QString(40, QLatin1Char('x')));
    QCOMPARE(editor.lineEdit()->text().size(), 30);
}

// The check and the filter answering after the editor went change nothing.
void TstHornComposer::lateAnswersChangeNothing()
{
    QSignalSpy toasts(VLiveMgr::getInstance(), &VLiveMgr::sigShowToast);
    auto editor = std::make_unique<HornCustom>();
    editor->show();
    editor->lineEdit()->setText(QStringLiteral("违禁"));
    QTest::mouseClick(button(*editor, "pushbuttonPreview"), Qt::LeftButton);
    QTest::mouseClick(button(*editor, "pushbuttonSendBoradcast"), Qt::LeftButton);
    // Destroys the editor while the filter and the check are both still open. Their answers must
    // not reach the destroyed widget.
    editor.reset();
    // Answers come in order: once this settled, both answers above arrived.
    const auto probe = trackPromise(VLiveMgr::getInstance()->checkSensitiveWord(QStringLiteral("x"), 0));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    // Two checks are the editor's and the probe's; the single filter request is the preview's.
    QCOMPARE(server().requests(QStringLiteral("SensitiveWordCmd.checkSensitiveWord")).size(), 2);
    QCOMPARE(server().requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter")).size(), 1);
    // The text is a listed word, which with a living editor leads to a toast. None here means the
    // late answer was dropped.
    QCOMPARE(toasts.size(), 0);
}

void TstHornComposer::serverCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("listed word") << QStringLiteral("有违禁词") << true;
    QTest::newRow("other listed word") << QStringLiteral("敏感词") << true;
    QTest::newRow("clean text") << QStringLiteral("主播加油") << false;
}

// The server's check answers true for a text with a listed word.
void TstHornComposer::serverCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, flagged);
    // Asks the manager without a window. A listed word is a normal answer with the value true, not
    // a rejected promise.
    const auto outcome = trackPromise(VLiveMgr::getInstance()->checkSensitiveWord(text, HornCustom::kHornSourceType));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(!outcome->rejected);
    QCOMPARE(outcome->value, flagged);
}

void TstHornComposer::preview_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The listed word has two characters and is replaced by two asterisks; the rest of the text
    // stays.
    QTest::newRow("masked word") << QStringLiteral("不要违禁") << QStringLiteral("不要**");
    QTest::newRow("markup as text") << QStringLiteral("<i>hi</i>") << QStringLiteral("&lt;i&gt;hi&lt;/i&gt;");
}

// "预览" shows the filter's answer as text; the request carries only the text.
void TstHornComposer::preview()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    HornCustom editor;
    editor.show();
    editor.lineEdit()->setText(typed);
    QTest::mouseClick(button(editor, "pushbuttonPreview"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(editor.previewLabel()->text(), shown, kWaitMs);
    const QList<VDevRequest> filters = server().requests(QStringLiteral("SensitiveWordCmd.sensitiveWordFilter"));
    QCOMPARE(filters.size(), 1);
    QCOMPARE(filters.first().message->stringValue(QStringLiteral("checkContent")), typed);
    // Unlike the check made before sending, which carries a source type, the filter request must
    // have neither that nor a sender.
    QVERIFY(filters.first().message->stringValue(QStringLiteral("senderId")).isEmpty());
    QVERIFY(!filters.first().message->hasField(QStringLiteral("sourceType")));
}

void TstHornComposer::useRefusals_data()
{
    QTest::addColumn<QString>("giftId");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("userRoom"); // the room the server counts the viewer in
    QTest::addColumn<int>("hornsLeft");
    QTest::addColumn<int>("code");
    const QString text = QStringLiteral("hi");
    // Code 0 stands for success and is the only row in which the count may drop, here from 1 to 0.
    QTest::newRow("used") << kCheer << text << kRoom << 1 << 0;
    QTest::newRow("not in the room") << kCheer << text << QString() << 1 << VDevHornCommands::kNotInRoom;
    QTest::newRow("another room") << kCheer << text << QStringLiteral("880002") << 1 << VDevHornCommands::kNotInRoom;
    QTest::newRow("horns used up") << kCheer << text << kRoom << 0 << VDevHornCommands::kNoHornLeft;
    QTest::newRow("unknown horn") << QStringLiteral("NoSuchHorn") << text << kRoom << 1
                                  << VDevHornCommands::kUnknownHorn;
    // The manager gets an empty text directly, since the editor would stop it before any request.
    QTest::newRow("no content") << kCheer << QString() << kRoom << 1 << VDevHornCommands::kEmptyContent;
}

// The server's answers to a horn use; a refused use costs no horn.
void TstHornComposer::useRefusals()
{
    QFETCH(QString, giftId);
    QFETCH(QString, content);
    QFETCH(QString, userRoom);
    QFETCH(int, hornsLeft);
    QFETCH(int, code);
    // Changes only the server's record. The configuration still holds kRoom, so the request goes
    // out and the server is the one that refuses it. init() sets the room again for the next row.
    server().accounts().setUserRoom(kViewer, userRoom);
    VDevHornCommands::setHornCount(server(), kViewer, giftId, hornsLeft);
    const auto outcome = trackVoid(vGiftManager::getInstance()->useHornGift(giftId, content));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QCOMPARE(outcome->rejected, code != 0);
    QCOMPARE(outcome->code, code);
    // A refused use leaves the count as it was set, so "another room" still has 1 horn afterwards.
    QCOMPARE(VDevHornCommands::hornCount(server(), kViewer, giftId), code == 0 ? hornsLeft - 1 : hornsLeft);
}

// Without a room in the configuration nothing is sent, and the chooser still closes.
void TstHornComposer::closingClearsTheEditor()
{
    // Lasts for this test only, because init() writes the room again before the next one.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("roomId"), QString());
    const auto outcome = trackVoid(vGiftManager::getInstance()->useHornGift(kCheer, QStringLiteral("hi")));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->settled, kWaitMs);
    QVERIFY(outcome->rejected);
    HornRandom chooser;
    // The texts can be fetched without a room; only the use of a horn needs one.
    QVERIFY(openChooser(chooser));
    QTest::mouseClick(button(chooser, "customBoradcast"), Qt::LeftButton);
    HornCustom* editor = chooser.customEditor();
    editor->lineEdit()->setText(QStringLiteral("typed"));
    QTest::mouseClick(button(*editor, "pushbuttonClose"), Qt::LeftButton);
    QVERIFY(!editor->isVisible());
    QVERIFY(editor->lineEdit()->text().isEmpty());
    // Closing brings the placeholder back, so a preview of the old text does not greet the next
    // user of the editor.
    QCOMPARE(editor->previewLabel()->text(), QStringLiteral("<font color = #B3B3B3>预览内容</font>"));
    QTest::mouseClick(chooser.buttonGroup()->button(0), Qt::LeftButton);
    QTest::mouseClick(chooser.sendButton(), Qt::LeftButton);
    QVERIFY(!chooser.isVisible());
    // The chooser's own request and the one above: answered in order.
    const auto probe = trackVoid(vGiftManager::getInstance()->getHornDefaultContent(kCheer));
    QTRY_VERIFY_WITH_TIMEOUT(probe->settled, kWaitMs);
    // The probe was sent after the chooser's attempt and is already answered, so a horn request
    // would be recorded by now.
    QVERIFY(server().requests(QStringLiteral("ActivityCmd.useHornGift")).isEmpty());
}

void TstHornComposer::screenshots()
{
    HornRandom chooser;
    QVERIFY(openChooser(chooser));
    // With a choice made, the picture shows a selected text and an enabled send button.
    QTest::mouseClick(chooser.buttonGroup()->button(1), Qt::LeftButton);
    saveShot(chooser, QStringLiteral("horn-chooser.png"));
    HornCustom* editor = chooser.customEditor();
    QTest::mouseClick(button(chooser, "customBoradcast"), Qt::LeftButton);
    editor->lineEdit()->setText(QStringLiteral("大家晚上好"));
    QTest::mouseClick(button(*editor, "pushbuttonPreview"), Qt::LeftButton);
    // The preview arrives with the filter's answer; without this wait the picture could still show
    // the placeholder.
    QTRY_COMPARE_WITH_TIMEOUT(editor->previewLabel()->text(), QStringLiteral("大家晚上好"), kWaitMs);
    saveShot(*editor, QStringLiteral("horn-editor.png"));
}

CV_WEBENGINE_TEST_MAIN(TstHornComposer)
#include "tst_horncomposer.moc"
