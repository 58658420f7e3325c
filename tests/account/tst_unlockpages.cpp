/*
 * Operates the three unlock pages as a user would, finding fields and buttons by object name,
 * typing and clicking, and then reading toasts, button texts, visibility and signals. Each test
 * has its own logged-in fixture with an emptied request record, so the number of requests that
 * reached the server shows whether a page refused input itself or asked. Answers arrive through
 * the event loop, so results of a request are polled with the QTRY macros, while checks made by
 * the page alone are read at once. Close delays and the countdown timer are shortened to keep the
 * runs quick.
 */
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "VCheckIdWidget.h"
#include "VCheckMsgWidget.h"
#include "VCheckOrderWidget.h"
#include "VDevSafeChatCommands.h"
#include "VDevServer.h"
#include "VInstanceOwner.h"
#include "VLog.h"
#include "VStartup.h"
#include "VToast.h"
#include "WindowShots.h"

#include <QCalendarWidget>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// A ceiling for the polling macros, which go on as soon as their condition holds.
constexpr int kWaitMs = 20000;
const QString kPhone = QStringLiteral("13800000007");
// The names under which the server records requests, used to count them and to delay a reply.
const QString kIdCommand = QStringLiteral("UserCmd.unlockChatSafeModeByIdCard");
const QString kOrderCommand = QStringLiteral("UserCmd.unlockChatSafeModeByOrderTime");
const QString kSmsCommand = QStringLiteral("UserCmd.sendUnlockChatSafeModeSms");
const QString kUnlockCommand = QStringLiteral("UserCmd.unlockChatSafeMode");

// Looks for a line edit first, then a push button. A name that fits neither gives an empty string,
// the same as an empty field.
template <class W> QString childText(W* page, const char* name)
{
    if (auto* edit = page->template findChild<QLineEdit*>(QLatin1String(name)))
        return edit->text();
    if (auto* button = page->template findChild<QPushButton*>(QLatin1String(name)))
        return button->text();
    return QString();
}

// A hidden toast reads as empty, so comparing with a text proves both the wording and that it is
// on screen.
QString toastText(QWidget* page)
{
    auto* toast = page->findChild<VToast*>();
    return toast && toast->isVisible() ? toast->label()->text() : QString();
}

// A failed QVERIFY leaves only this helper: the test is marked as failed, but its next line still
// runs.
void click(QWidget* page, const char* name)
{
    auto* button = page->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces the field's text. Characters go in one by one, so each is accepted or dropped on its
// own; setText would bypass the validator.
void type(QWidget* page, const char* name, const QString& text)
{
    auto* edit = page->findChild<QLineEdit*>(QLatin1String(name));
    QVERIFY(edit);
    edit->clear();
    // Key events carrying the text, so that any character reaches the validator.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
}

// A mouse release on a child as the calendar handling sees it.
void release(QWidget* page, const char* name)
{
    // Searched as a plain QWidget so that labels work as well as fields and buttons.
    auto* child = page->findChild<QWidget*>(QLatin1String(name));
    QVERIFY(child);
    QTest::mouseClick(child, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
}
} // namespace

// The three unlock pages against the local server as 10007 (chat safe mode
// on, certified with ID "…0019", orders on 2026-03-08, -07-19 and -11-02).
class TstUnlockPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Qt Test fills the rows from the slot ending in _data, then runs the slot of the same name
    // once for each row.
    void idInputRule_data();
    void idInputRule();
    void idConfirm_data();
    void idConfirm();
    void idBackAndClose();
    void msgInputCheck_data();
    void msgInputCheck();
    void msgCountdown();
    void msgUnlockCloses();
    void msgRefusalShowsServerText();
    void calendarRules_data();
    void calendarRules();
    void calendarPickAndRange();
    void orderConfirm_data();
    void orderConfirm();
    void unlockLeavesNoSecretInFiles();
    void pageShots();

private:
    VDevServer& server() { return m_fixture->server(); }
    // Counts what arrived at the server since the record was last cleared, not what the page tried
    // to send.
    int sent(const QString& command) const { return m_fixture->server().requests(command).size(); }

    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstUnlockPages::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->login(QStringLiteral("10007"), QStringLiteral("demo7777")));
    // Cleared after the login so that the counts in the tests start from nothing.
    server().clearRequests();
}

void TstUnlockPages::cleanup()
{
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

// The field holds at most four characters, letters and digits only. Refused characters are
// skipped, not fatal: "12 4" ends as "124".
void TstUnlockPages::idInputRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("five digits") << "12345"
                                 << "1234";
    QTest::newRow("space") << "12 4"
                           << "124";
    QTest::newRow("punctuation and letters") << "ab!C"
                                             << "abC";
    QTest::newRow("not ASCII") << "身份证"
                               << "";
}

void TstUnlockPages::idInputRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    VCheckIdWidget page;
    page.showPage();
    type(&page, "lineEdit_code", typed);
    QCOMPARE(childText(&page, "lineEdit_code"), kept);
}

// The requests column tells the two kinds of failure apart: 0 means the page stopped short input
// itself, 1 means the server refused it.
void TstUnlockPages::idConfirm_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("unlocked");
    QTest::newRow("two characters") << "12"
                                    << "请输入正确的身份证后四位数字" << 0 << false;
    QTest::newRow("right digits") << "0019"
                                  << "认证成功" << 1 << true;
    // A letter x passes the page's own check, so the request goes out and the server turns it
    // down, the account's number ending in 0019.
    QTest::newRow("wrong, a small x") << "001x"
                                      << "认证失败，请重新输入" << 1 << false;
}

// A success locks back and close until the page closes itself without
// sigBack; a failure keeps the text; the button comes back either way.
void TstUnlockPages::idConfirm()
{
    QFETCH(QString, typed);
    QFETCH(QString, toast);
    QFETCH(int, requests);
    QFETCH(bool, unlocked);
    VCheckIdWidget page;
    // Short enough to wait for, yet long enough to try the locked buttons before the page closes.
    page.setCloseDelay(300);
    QSignalSpy back(&page, &VCheckIdWidget::sigBack);
    page.showPage();
    type(&page, "lineEdit_code", typed);
    // Holds the reply back so that the waiting state can be seen right after the click; without it
    // the answer might already have restored the button.
    server().setReplyDelay(kIdCommand, 200);
    click(&page, "pushButton_check");
    // Input refused by the page sends nothing, so there is no waiting state to look for in that
    // case.
    if (requests > 0) {
        QCOMPARE(childText(&page, "pushButton_check"), QStringLiteral("请稍等"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("pushButton_check"))->isEnabled());
    }
    // In the cases with a request this also waits out the delayed reply, so the checks after it
    // see the final state.
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&page), toast, kWaitMs);
    QCOMPARE(sent(kIdCommand), requests);
    QCOMPARE(childText(&page, "pushButton_check"), QStringLiteral("开始认证"));
    QVERIFY(page.findChild<QPushButton*>(QStringLiteral("pushButton_check"))->isEnabled());
    QCOMPARE(VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")), !unlocked);
    if (!unlocked) {
        QCOMPARE(childText(&page, "lineEdit_code"), typed);
        QVERIFY(page.isVisible());
        return;
    }
    // The unlock has succeeded but the page is still up with its toast; both clicks below must do
    // nothing.
    QVERIFY(!page.isClosable());
    click(&page, "pushButton_back");
    click(&page, "pushButton_close");
    QVERIFY(page.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!page.isVisible(), kWaitMs);
    QVERIFY(page.isClosable());
    // Still zero although back was clicked during the delay, so the click was dropped and not
    // saved for later.
    QCOMPARE(back.count(), 0);
    // The same page object is used again, and a new showing must not bring back the old digits.
    page.showPage();
    QCOMPARE(childText(&page, "lineEdit_code"), QString());
}

// Both buttons hide the page, but only back emits sigBack. The page is shown again in between, so
// one object covers both.
void TstUnlockPages::idBackAndClose()
{
    VCheckIdWidget page;
    QSignalSpy back(&page, &VCheckIdWidget::sigBack);
    page.showPage();
    click(&page, "pushButton_close");
    QVERIFY(!page.isVisible());
    QCOMPARE(back.count(), 0);
    page.showPage();
    click(&page, "pushButton_back");
    QVERIFY(!page.isVisible());
    QCOMPARE(back.count(), 1);
}

// The button column names which button is clicked, since sending a code needs only the number
// while confirming needs both fields.
void TstUnlockPages::msgInputCheck_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("keptPhone");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("toast");
    // The first character must be 1. The 2 is dropped, then 3 becomes the first and is dropped as
    // well, and so on; with no 1 in the number the field stays empty.
    QTest::newRow("not starting with 1") << "23800000007"
                                         << ""
                                         << ""
                                         << "pushButton_code"
                                         << "请输入正确的手机号码";
    QTest::newRow("ten digits") << "1380000000"
                                << "1380000000"
                                << ""
                                << "pushButton_code"
                                << "请输入正确的手机号码";
    // The field stops at eleven digits, so the final 1 and the a are lost. The number is then
    // complete, and the empty code is what gets reported.
    QTest::newRow("a twelfth digit and a letter") << "138000000071a"
                                                  << "13800000007"
                                                  << ""
                                                  << "pushButton_check"
                                                  << "请输入正确的验证码";
    // Both fields are wrong here, which shows that the number is checked before the code.
    QTest::newRow("empty, confirm") << ""
                                    << ""
                                    << "12"
                                    << "pushButton_check"
                                    << "请输入正确的手机号码";
}

// Nothing is sent before the number has eleven digits and, to confirm, a code.
void TstUnlockPages::msgInputCheck()
{
    QFETCH(QString, phone);
    QFETCH(QString, keptPhone);
    QFETCH(QString, code);
    QFETCH(QString, button);
    QFETCH(QString, toast);
    VCheckMsgWidget page;
    page.showPage();
    type(&page, "lineEdit_phone", phone);
    type(&page, "lineEdit_code", code);
    QCOMPARE(childText(&page, "lineEdit_phone"), keptPhone);
    click(&page, button.toLatin1().constData());
    // Read without waiting, because the page decides this without the server.
    QCOMPARE(toastText(&page), toast);
    // Adds up both commands so that neither button can have sent anything.
    QCOMPARE(sent(kSmsCommand) + sent(kUnlockCommand), 0);
}

// After a sent code the button reads "获取" until the first tick, then 60S
// down to 0S, then "获取" again; meanwhile clicks send nothing.
void TstUnlockPages::msgCountdown()
{
    VCheckMsgWidget page;
    // A minute for each tick holds the countdown at its start while the first text and the second
    // click are checked.
    page.tickTimer().setInterval(60000);
    QStringList texts;
    auto* button = page.findChild<QPushButton*>(QStringLiteral("pushButton_code"));
    // Collects the button's text at each tick. The expected list starts with 60S, so the page's
    // own handler has to run before this one.
    connect(&page.tickTimer(), &QTimer::timeout, &page, [&] { texts << button->text(); });
    page.showPage();
    type(&page, "lineEdit_phone", kPhone);
    click(&page, "pushButton_code");
    QTRY_VERIFY_WITH_TIMEOUT(page.isCountingDown(), kWaitMs);
    QCOMPARE(button->text(), QStringLiteral("获取"));
    // Falls within the countdown; the count of one request further down proves it was ignored.
    click(&page, "pushButton_code");
    // Changing the interval restarts the running timer. The 62 ticks then take about a second
    // instead of an hour.
    page.tickTimer().setInterval(15);
    QTRY_VERIFY_WITH_TIMEOUT(!page.isCountingDown(), kWaitMs);
    QCOMPARE(sent(kSmsCommand), 1);
    QStringList expected;
    // Gives 61 texts, from 60S down to and including 0S; the restored label makes the 62nd.
    for (int second = 60; second >= 0; --second)
        expected << QStringLiteral("%1S").arg(second);
    expected << QStringLiteral("获取");
    QCOMPARE(texts, expected);
    QVERIFY(toastText(&page).isEmpty());
}

// A confirmed code closes the page after the close timer, countdown reset,
// without sigBack; back is ignored meanwhile.
void TstUnlockPages::msgUnlockCloses()
{
    VCheckMsgWidget page;
    page.closingTimer().setInterval(300);
    QSignalSpy back(&page, &VCheckMsgWidget::sigBack);
    page.showPage();
    type(&page, "lineEdit_phone", kPhone);
    click(&page, "pushButton_code");
    // The countdown starts once the send has been accepted, so from here on the server has a code
    // to read.
    QTRY_VERIFY_WITH_TIMEOUT(page.isCountingDown(), kWaitMs);
    type(&page, "lineEdit_code", VDevSafeChatCommands::sentUnlockCode(server(), kPhone));
    click(&page, "pushButton_check");
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&page), QStringLiteral("验证成功"), kWaitMs);
    // The toast and the closing state must come together, or a click on back could still get
    // through.
    QVERIFY(page.isClosing());
    click(&page, "pushButton_back");
    QVERIFY(page.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!page.isVisible(), kWaitMs);
    QCOMPARE(back.count(), 0);
    // The countdown was still running at the unlock; closing the page has to stop it and restore
    // the label.
    QVERIFY(!page.isCountingDown());
    QCOMPARE(childText(&page, "pushButton_code"), QStringLiteral("获取"));
    QVERIFY(!VDevSafeChatCommands::isInChatSafeMode(server(), QStringLiteral("10007")));
}

// A refusal shows the server's own text, and no countdown starts.
void TstUnlockPages::msgRefusalShowsServerText()
{
    VCheckMsgWidget page;
    page.showPage();
    // A well-formed number that is not the account's, so the page lets it through and the server
    // refuses it.
    type(&page, "lineEdit_phone", QStringLiteral("13800000001"));
    click(&page, "pushButton_code");
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&page), QStringLiteral("请输入账号绑定的手机号码"), kWaitMs);
    QVERIFY(!page.isCountingDown());
    type(&page, "lineEdit_phone", kPhone);
    // The only send so far was refused, so there is no code for this number and 1234 cannot be
    // right by chance.
    type(&page, "lineEdit_code", QStringLiteral("1234"));
    click(&page, "pushButton_check");
    // The wording differs from the first refusal, so a toast left over from before cannot satisfy
    // this.
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&page), QStringLiteral("验证码错误或已失效"), kWaitMs);
    QCOMPARE(sent(kUnlockCommand), 1);
    QVERIFY(page.isVisible());
}

// A click on the field being served toggles the calendar, while a click on another field moves it
// there and keeps it open. Closing leaves position and index as they were, so the closed rows
// still expect the last field's values: after field 3 and then the title, y stays 46 and the index
// 2.
void TstUnlockPages::calendarRules_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("index");
    QTest::newRow("field 1: below it") << QStringList { "lineEdit_order1" } << true << 171 << 0;
    QTest::newRow("field 1 twice: closed") << QStringList { "lineEdit_order1", "lineEdit_order1" } << false << 171 << 0;
    QTest::newRow("field 2 after 1: top, open")
        << QStringList { "lineEdit_order1", "lineEdit_order2" } << true << 0 << 1;
    QTest::newRow("field 2 twice: closed") << QStringList { "lineEdit_order2", "lineEdit_order2" } << false << 0 << 1;
    QTest::newRow("field 3: above it") << QStringList { "lineEdit_order3" } << true << 46 << 2;
    QTest::newRow("title: closed") << QStringList { "lineEdit_order3", "label_title" } << false << 46 << 2;
    QTest::newRow("confirm: closed") << QStringList { "lineEdit_order1", "pushButton_check" } << false << 171 << 0;
}

void TstUnlockPages::calendarRules()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, shown);
    QFETCH(int, y);
    QFETCH(int, index);
    VCheckOrderWidget page;
    page.showPage();
    // The first field's calendar starts closed: a first click opens it.
    for (const QString& name : clicks)
        release(&page, name.toLatin1().constData());
    auto* calendar = page.findChild<QCalendarWidget*>(QStringLiteral("calendarWidget"));
    QCOMPARE(calendar->isVisible(), shown);
    // The y is relative to the calendar's parent, so it does not depend on where the window is.
    QCOMPARE(calendar->y(), y);
    QCOMPARE(page.calendarIndex(), index);
    // Closing also puts the selection back to today, so an earlier pick does not show at the next
    // opening.
    if (!shown)
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
}

// Dates from three years back to today; a pick fills the served field
// zero-padded and leaves the calendar open; reopened it starts at today.
void TstUnlockPages::calendarPickAndRange()
{
    VCheckOrderWidget page;
    page.showPage();
    auto* calendar = page.findChild<QCalendarWidget*>(QStringLiteral("calendarWidget"));
    QCOMPARE(calendar->minimumDate(), QDate::currentDate().addYears(-3));
    QCOMPARE(calendar->maximumDate(), QDate::currentDate());
    release(&page, "lineEdit_order2");
    // Last year's 5 January always lies inside the three-year range, whatever today is. Its
    // one-digit month and day show the padding: in 2027 the field must read 2026-01-05.
    const QDate picked = QDate::currentDate().addYears(-1);
    const QDate early(picked.year(), 1, 5);
    // Setting the date does not emit clicked, so the signal is sent by hand. Moving the selection
    // off today also gives the last compare something to prove.
    calendar->setSelectedDate(early);
    emit calendar->clicked(early);
    QCOMPARE(childText(&page, "lineEdit_order2"), QStringLiteral("%1-01-05").arg(picked.year()));
    QVERIFY(calendar->isVisible());
    // The first release closes the calendar and the second opens it again, both on the same field.
    release(&page, "lineEdit_order2");
    QVERIFY(!calendar->isVisible());
    release(&page, "lineEdit_order2");
    QCOMPARE(calendar->selectedDate(), QDate::currentDate());
}

// The page only asks that each field holds something other than spaces. It does not check the form
// of a date, so "abc" reaches the server and is refused there.
void TstUnlockPages::orderConfirm_data()
{
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<int>("requests");
    QTest::newRow("a field of spaces") << QStringList { "2026-03-08", "   ", "2026-11-02" }
                                       << "请输入正确的三笔历史订单付款日期" << 0;
    QTest::newRow("letters are sent") << QStringList { "abc", "2026-07-19", "2026-11-02" } << "核实失败，请重新操作"
                                      << 1;
    // Not in time order, because the sequence of the three fields must not matter.
    QTest::newRow("the three orders") << QStringList { "2026-07-19", "2026-03-08", "2026-11-02" } << "核实成功" << 1;
}

void TstUnlockPages::orderConfirm()
{
    QFETCH(QStringList, dates);
    QFETCH(QString, toast);
    QFETCH(int, requests);
    VCheckOrderWidget page;
    page.setCloseDelay(300);
    QSignalSpy back(&page, &VCheckOrderWidget::sigBack);
    page.showPage();
    type(&page, "lineEdit_order1", dates.at(0));
    type(&page, "lineEdit_order2", dates.at(1));
    type(&page, "lineEdit_order3", dates.at(2));
    click(&page, "pushButton_check");
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&page), toast, kWaitMs);
    QCOMPARE(sent(kOrderCommand), requests);
    if (requests == 0) {
        // No request was made, so the button keeps its first label; after a request it carries a
        // different one, checked below.
        QCOMPARE(childText(&page, "pushButton_check"), QStringLiteral("开始验证"));
        return;
    }
    // The dates must travel as typed and in field order. Taking the first request relies on the
    // count above having passed.
    QCOMPARE(server().requests(kOrderCommand).first().message->getRepeatedString(QStringLiteral("createTime")),
             QStringList({ dates.at(0), dates.at(1), dates.at(2) }));
    QCOMPARE(childText(&page, "pushButton_check"), QStringLiteral("开始核实"));
    if (toast == QLatin1String("核实成功")) {
        QVERIFY(!page.isClosable());
        QTRY_VERIFY_WITH_TIMEOUT(!page.isVisible(), kWaitMs);
        QCOMPARE(back.count(), 0);
    } else {
        // After a refusal the input stays, so the user can correct one date without typing the
        // others again.
        QCOMPARE(childText(&page, "lineEdit_order1"), dates.at(0));
        QVERIFY(page.isVisible());
    }
}

// An SMS unlock and an identity unlock, logged to the daily file: neither the
// code nor the account's identity number is in the log or an ini file.
void TstUnlockPages::unlockLeavesNoSecretInFiles()
{
    // Has to come before the first request, or the lines to be searched would not be written.
    initVLog(true, false);
    VCheckMsgWidget page;
    page.showPage();
    type(&page, "lineEdit_phone", kPhone);
    click(&page, "pushButton_code");
    QTRY_VERIFY_WITH_TIMEOUT(page.isCountingDown(), kWaitMs);
    const QString code = VDevSafeChatCommands::sentUnlockCode(server(), kPhone);
    type(&page, "lineEdit_code", code);
    click(&page, "pushButton_check");
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&page), QStringLiteral("验证成功"), kWaitMs);
    // The SMS unlock has just ended the mode; it is turned on again so that the identity unlock
    // has something to do.
    VDevSafeChatCommands::setChatSafeMode(server(), QStringLiteral("10007"), true);
    VCheckIdWidget idPage;
    idPage.showPage();
    type(&idPage, "lineEdit_code", QStringLiteral("0019"));
    click(&idPage, "pushButton_check");
    QTRY_COMPARE_WITH_TIMEOUT(toastText(&idPage), QStringLiteral("认证成功"), kWaitMs);
    uninitNano();

    // Matches the code only as a number of its own, since four digits easily occur inside longer
    // ones: 0712 is found in "code=0712" but not in "20260712".
    const QRegularExpression codeToken(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(code));
    int unlockLines = 0;
    QDirIterator files(QDir::currentPath(), { QStringLiteral("*.txt"), QStringLiteral("*.ini") }, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const bool isLog = file.fileName().contains(QStringLiteral("/log/"));
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            // The full identity number is long enough to be unmistakable, so it is looked for in
            // whole lines of both kinds of file.
            QVERIFY2(!line.contains(QStringLiteral("990101209912310019")), qPrintable(line));
            // Lines of an ini file are searched whole for the code. Log lines need more care, as
            // their time prefix may hold four digits standing alone.
            if (!isLog) {
                QVERIFY2(!codeToken.match(line).hasMatch(), qPrintable(line));
                continue;
            }
            // The body after the time prefix, on the lines about the unlock.
            const QString body = line.section(QStringLiteral("] "), 1);
            // Other log lines are passed over, because an unrelated number there could equal the
            // code by chance.
            if (!body.contains(QStringLiteral("msgCode")) && !body.contains(QStringLiteral("unlockChatSafeMode")))
                continue;
            ++unlockLines;
            QVERIFY2(!codeToken.match(body).hasMatch(), qPrintable(body));
        }
    }
    // Without this an empty or missing log would pass, with nothing having been searched.
    QVERIFY(unlockLines > 0);
}

void TstUnlockPages::pageShots()
{
    VCheckIdWidget id;
    id.showPage();
    VCheckMsgWidget msg;
    msg.showPage();
    VCheckOrderWidget order;
    order.showPage();
    // Opens the calendar so that it is part of the picture.
    release(&order, "lineEdit_order1");
    // A window has to be exposed before it is sure to have been painted; the wait is made on the
    // page shown last.
    QVERIFY(QTest::qWaitForWindowExposed(&order));
    QVERIFY(grabWindowShot(&id, QStringLiteral("VCheckIdWidget")));
    QVERIFY(grabWindowShot(&msg, QStringLiteral("VCheckMsgWidget")));
    QVERIFY(grabWindowShot(&order, QStringLiteral("VCheckOrderWidget")));
}

// The moc include that follows supplies the meta-object code for the Q_OBJECT class defined above.
CV_TEST_MAIN(TstUnlockPages)
#include "tst_unlockpages.moc"
