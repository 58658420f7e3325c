/*
 * Pushes messages from a local server to a logged-in client, then reads or clicks the top-level
 * prompt that appears. A new fixture is built for each data row, and a test logs in before it
 * pushes, because logIn also waits for the push connection to be bound. The client does not hand
 * its prompt over, so shownPrompt looks for it among the application's windows, and pushPrompt
 * tells a new prompt from the one it replaces. Clicks come back as commands which the server
 * records; the tests compare those records with the windows that end up visible.
 */
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "vCertificationWidget.h"
#include "vChangePassWord.h"
#include "VDevConfirmWindowCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "vPassWordToast.h"
#include "VStartup.h"
#include "vUserInfoManager.h"
#include "WindowShots.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVariantMap>

#include <memory>

// The server's confirm window as 10003 (weak password, phone 13800000003)
// against the local server: its texts, the answers and where type 1 leads.
namespace {
// An upper bound, not a pause: the waits return as soon as their condition holds, so the full 20
// seconds are spent only on a failure.
constexpr int kWaitMs = 20000;
const QString kUser = QStringLiteral("10003");
const QString kPassword = QStringLiteral("123456");
const QString kPush = QStringLiteral("BroadcastResult.ShowConfirmWindowsBroadcast");
const QString kOk = QStringLiteral("ConfirmWindowsCmd.clickOk");
const QString kCancel = QStringLiteral("ConfirmWindowsCmd.clickCancel");

// The visibility test matters because an answered prompt is hidden but stays alive, so a search by
// type alone could return it. Gives null when no prompt is up.
vPassWordToast* shownPrompt()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* prompt = qobject_cast<vPassWordToast*>(widget);
        if (prompt && prompt->isVisible())
            return prompt;
    }
    return nullptr;
}

QString labelText(QWidget* prompt, const char* name)
{
    // The marker keeps an absent label apart from an empty one: the "empty push" row expects ""
    // and would otherwise pass without any label.
    auto* label = prompt->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// The cancel button (0) and the confirm button (1), in layout order.
QPushButton* promptButton(QWidget* prompt, int index)
{
    // The buttons are reached by their place in the row. Anything other than two entries, or an
    // entry that is no push button, yields null, so callers verify the result before they use it.
    auto* row = prompt->findChild<QHBoxLayout*>(QStringLiteral("horizontalLayout_button"));
    if (!row || row->count() != 2)
        return nullptr;
    return qobject_cast<QPushButton*>(row->itemAt(index)->widget());
}

QVariantMap promptFields(int type, const QString& params)
{
    // Only the content is percent-encoded here; the title and the button texts go as plain
    // characters, so one push carries both forms.
    return { { QStringLiteral("type"), type },
             { QStringLiteral("title"), QStringLiteral("温馨提示") },
             { QStringLiteral("content"), QStringLiteral("%E8%AF%B7%E4%BF%AE%E6%94%B9%E5%AF%86%E7%A0%81") },
             { QStringLiteral("confirmBtn"), QStringLiteral("去修改") },
             { QStringLiteral("cancelBtn"), QStringLiteral("取消") },
             { QStringLiteral("serverParams"), params } };
}
} // namespace

class TstPassWordToast : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void promptOnLogin();
    void texts_data();
    void texts();
    void answerRouting_data();
    void answerRouting();
    void replacedWhileAnswering();

private:
    VDevServer& server() { return m_fixture->server(); }
    void logIn();
    vPassWordToast* pushPrompt(const QVariantMap& fields);

    // Built in init and released as the last step of cleanup. server() dereferences it, so that
    // accessor works only between the two.
    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstPassWordToast::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
}

void TstPassWordToast::cleanup()
{
    // Windows go first, while the objects behind them still exist. The server is stopped through
    // the fixture, so the fixture itself has to be released after that.
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

void TstPassWordToast::logIn()
{
    // Login and the binding of the push connection are separate steps; a push is addressed to the
    // user's connection, so both have to be done before a test sends one.
    QVERIFY(m_fixture->login(kUser, kPassword));
    QVERIFY(m_fixture->waitPushBound());
}

vPassWordToast* TstPassWordToast::pushPrompt(const QVariantMap& fields)
{
    // The prompt that is already up is remembered, because it may still be visible when the push
    // goes out. Without the comparison below the wait would end at once with the old window. Null
    // means that the push was not sent or that no other prompt appeared in time.
    vPassWordToast* before = shownPrompt();
    if (!server().sendUserPush(kUser, kPush, fields))
        return nullptr;
    if (!QTest::qWaitFor([before] { return shownPrompt() && shownPrompt() != before; }, kWaitMs))
        return nullptr;
    return shownPrompt();
}

// The reminder the server sends when the weak-password account's push
// connection binds, its content decoded.
void TstPassWordToast::promptOnLogin()
{
    // Has to come before logIn: the server sends the reminder at the moment of binding, and logIn
    // returns only after that.
    VDevConfirmWindowCommands::setPromptOnBind(server(), true);
    logIn();
    QTRY_VERIFY_WITH_TIMEOUT(shownPrompt(), kWaitMs);
    vPassWordToast* prompt = shownPrompt();
    QCOMPARE(labelText(prompt, "label_title"), QStringLiteral("温馨提示"));
    QCOMPARE(labelText(prompt, "label_content"),
             QStringLiteral("您的密码过于简单，为了保护您的账号资金安全，请尽快修改密码"));
    QVERIFY(promptButton(prompt, 0) && promptButton(prompt, 1));
    QCOMPARE(promptButton(prompt, 0)->text(), QStringLiteral("暂不修改"));
    QCOMPARE(promptButton(prompt, 1)->text(), QStringLiteral("立即修改"));
    QCOMPARE(prompt->info().serverParams, QStringLiteral("weakPwd:10003"));
    // The same size is expected in texts() for short and for empty texts, so the window does not
    // grow or shrink with its content.
    QCOMPARE(prompt->size(), QSize(264, 175));
    // A plain frameless window: it does not stay above the other windows.
    QVERIFY(prompt->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(!prompt->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(prompt->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(grabWindowShot(prompt, QStringLiteral("vPassWordToast")));
}

void TstPassWordToast::texts_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QStringList>("shown"); // title, content, cancel, confirm
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("params");
    // The title's six encoded bytes become the two characters 提示, and "100%25" becomes "100%". The
    // params are the exception: "a%20b" is expected back unchanged, since that value is returned
    // to the server and not shown.
    QTest::newRow("each encoded text decoded") << QVariantMap { { "type", 1 },
                                                                { "title", "%E6%8F%90%E7%A4%BA" },
                                                                { "content", "100%25 %E5%AE%89%E5%85%A8" },
                                                                { "cancelBtn", "%E5%8F%96%E6%B6%88" },
                                                                { "confirmBtn", "%E5%A5%BD" },
                                                                { "serverParams", "a%20b" } }
                                               << QStringList { "提示", "100% 安全", "取消", "好" } << 1 << "a%20b";
    // The plus sign in "a+b" has to survive, so it must not be read as an encoded space. With no
    // serverParams in the push, an empty string is expected.
    QTest::newRow("texts without percent kept") << QVariantMap { { "type", 2 },
                                                                 { "title", "<i>a+b</i>" },
                                                                 { "content", "<b>x</b>" },
                                                                 { "cancelBtn", "不" },
                                                                 { "confirmBtn", "是" } }
                                                << QStringList { "<i>a+b</i>", "<b>x</b>", "不", "是" } << 2 << "";
    // A push without any field still opens a prompt, and its type falls back to 0.
    QTest::newRow("empty push") << QVariantMap {} << QStringList { "", "", "", "" } << 0 << "";
}

// Each text containing "%" is decoded; absent texts leave labels and buttons empty.
void TstPassWordToast::texts()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QStringList, shown);
    QFETCH(int, type);
    QFETCH(QString, params);
    logIn();
    vPassWordToast* prompt = pushPrompt(fields);
    QVERIFY(prompt);
    QCOMPARE(labelText(prompt, "label_title"), shown.at(0));
    QCOMPARE(labelText(prompt, "label_content"), shown.at(1));
    // The server's texts are shown as they are, markup included: the label
    // asks for the width of every character of it.
    for (const char* name : { "label_title", "label_content" }) {
        // Cannot be null here: for an absent label the comparisons above would have met
        // "<missing>" and ended the test.
        const QLabel* label = prompt->findChild<QLabel*>(QLatin1String(name));
        // Read as rich text, "<b>x</b>" would need only the width of one x, which is less than the
        // advance of its eight characters.
        QVERIFY2(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(label->text()), name);
    }
    QVERIFY(promptButton(prompt, 0) && promptButton(prompt, 1));
    QCOMPARE(promptButton(prompt, 0)->text(), shown.at(2));
    QCOMPARE(promptButton(prompt, 1)->text(), shown.at(3));
    QCOMPARE(prompt->info().type, type);
    QCOMPARE(prompt->info().serverParams, params);
    QCOMPARE(prompt->size(), QSize(264, 175));
}

void TstPassWordToast::answerRouting_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button"); // 0 cancel, 1 confirm, 2 the close button
    QTest::addColumn<bool>("withPhone");
    // The code the server replies with: 1 accepts the answer, the 4321 rows stand for a refusal.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("opened"); // "", "change", "bind"
    QTest::newRow("type 1 confirmed, phone") << 1 << 1 << true << 1 << kOk << "change";
    QTest::newRow("type 1 confirmed, no phone") << 1 << 1 << false << 1 << kOk << "bind";
    // A refusal does not stop the follow-up: the confirmed type 1 still leads to the password
    // window.
    QTest::newRow("type 1 confirmed, refused") << 1 << 1 << true << 4321 << kOk << "change";
    QTest::newRow("type 2 confirmed") << 2 << 1 << true << 1 << kOk << "";
    QTest::newRow("type 1 cancelled") << 1 << 0 << true << 1 << kCancel << "";
    // The close button counts as a cancel. The phone is left out as well, to show that a missing
    // number alone does not open the binding window.
    QTest::newRow("type 1 closed") << 1 << 2 << false << 1 << kCancel << "";
    QTest::newRow("type 1 cancelled, refused") << 1 << 0 << true << 4321 << kCancel << "";
}

// Every answer goes to the server with type and serverParams; the prompt
// closes whatever the reply; only a confirmed type 1 leads on, by the phone.
void TstPassWordToast::answerRouting()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(bool, withPhone);
    QFETCH(int, refusal);
    QFETCH(QString, command);
    QFETCH(QString, opened);
    logIn();
    VDevConfirmWindowCommands::setRefusal(server(), refusal, QStringLiteral("稍后再试"));
    // Cleared after logIn, so that the data loaded by the login cannot bring the number back.
    if (!withPhone)
        vUserInfoManager::getInstance()->setMobile(QString());
    QPointer<vPassWordToast> prompt = pushPrompt(promptFields(type, QStringLiteral("k=v&n")));
    QVERIFY(prompt);
    QPushButton* pressed = button == 2 ? prompt->findChild<QPushButton*>(QStringLiteral("pushButton_close"))
                                       : promptButton(prompt, button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!prompt->isVisible(), kWaitMs);
    QVERIFY(prompt); // hidden, kept by the live manager
    // Exactly one record is expected, so a click that reported both an answer and a close would
    // fail here.
    const QList<VDevConfirmWindowCommands::Answer> answers = VDevConfirmWindowCommands::answers(server());
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().command, command);
    QCOMPARE(answers.first().userId, kUser);
    QCOMPARE(answers.first().type, type);
    // The "=" and "&" would expose any code on the way that splits the value like a query string.
    QCOMPARE(answers.first().serverParams, QStringLiteral("k=v&n"));
    // Both windows are compared in each row, so an empty "opened" demands that neither is up.
    // There is no wait: the follow-up has to be visible by the time the prompt is hidden.
    QCOMPARE(vChangePassWord::getInstance()->isVisible(), opened == QLatin1String("change"));
    QCOMPARE(vCertificationWidget::getInstance()->isVisible(), opened == QLatin1String("bind"));
}

// A prompt replaced while its answer runs is gone; its late reply opens nothing.
void TstPassWordToast::replacedWhileAnswering()
{
    logIn();
    // Long enough for the second push to come first.
    server().setReplyDelay(kOk, 3000);
    QPointer<vPassWordToast> first = pushPrompt(promptFields(1, QStringLiteral("first")));
    QVERIFY(first);
    QTest::mouseClick(promptButton(first, 1), Qt::LeftButton);
    QVERIFY(first->isVisible()); // up and clickable while the answer runs
    // The first answer must have reached the server before the second push goes out; otherwise the
    // prompt could be replaced with nothing under way.
    QTRY_COMPARE_WITH_TIMEOUT(VDevConfirmWindowCommands::answers(server()).size(), 1, kWaitMs);
    QPointer<vPassWordToast> second = pushPrompt(promptFields(2, QStringLiteral("second")));
    QVERIFY(second);
    // Replacing deletes the old prompt, whereas answering merely hides it, as answerRouting
    // checks.
    QVERIFY(first.isNull());
    // The same delay: the first reply has come once the second prompt closes.
    QTest::mouseClick(promptButton(second, 1), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!second->isVisible(), kWaitMs);
    QCOMPARE(VDevConfirmWindowCommands::answers(server()).size(), 2);
    // The second prompt is of type 2, which opens nothing, so a visible password window could come
    // only from the first prompt's late reply.
    QVERIFY(!vChangePassWord::getInstance()->isVisible());
}

CV_TEST_MAIN(TstPassWordToast)
#include "tst_passwordtoast.moc"
