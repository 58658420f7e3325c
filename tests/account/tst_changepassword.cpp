/*
 * Takes the password-change dialog from page_get over page_set to page_change and checks both
 * ends: the widgets, found by object name, and the requests the server recorded. init() starts a
 * server for each test and logs the user in, then clears the request record, so that a test counts
 * only what the dialog sends. reachPasswordPage() is the shared way to the last page, using a code
 * read back from the server. Refusals made by the dialog itself are checked at once; whatever
 * depends on a reply is polled.
 */
#include "BoxAnswerer.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "vChangePassWord.h"
#include "VDevAccounts.h"
#include "VDevPhoneCommands.h"
#include "VDevServer.h"
#include "VDevServerThread.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLog.h"
#include "VStartup.h"
#include "vUserInfoManager.h"
#include "WindowShots.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <memory>

// The password change as 10003 (phone 13800000003, password 123456) against
// the local server, whose codes come from its SMS record.
namespace {
constexpr int kWaitMs = 20000;
const QString kUser = QStringLiteral("10003");
const QString kPassword = QStringLiteral("123456");
const QString kPhone = QStringLiteral("13800000003");
// The names under which the server files the recorded requests; a test counts the requests of one
// command by its name.
const QString kSend = QStringLiteral("ServiceCmd.sendGetMsgCode");
const QString kCheck = QStringLiteral("ServiceCmd.checkMatchSms");
const QString kChange = QStringLiteral("MyCmd.changePwd");

// Gives null for a missing name and also for a widget of another class.
template <class W> W* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<W*>(QLatin1String(name));
}

QString pageName(QWidget* dialog)
{
    auto* stack = child<QStackedWidget>(dialog, "stackedWidget");
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

QString toastText(QWidget* dialog)
{
    auto* label = child<QLabel>(dialog, "label_toastAuto");
    return label && label->isVisible() ? label->text() : QString();
}

// A failed QVERIFY2 returns from this helper only. The test is marked as failed, but its next
// lines still run.
void click(QWidget* dialog, const char* name)
{
    auto* button = child<QPushButton>(dialog, name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void type(QWidget* dialog, const char* name, const QString& text)
{
    auto* edit = child<QLineEdit>(dialog, name);
    QVERIFY2(edit, name);
    // Emptied first, so that a second call replaces the text instead of adding to it.
    edit->clear();
    // Key events carrying the text, so that any character reaches the validator.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(edit, &press);
    }
}

QString editText(QWidget* dialog, const char* name)
{
    auto* edit = child<QLineEdit>(dialog, name);
    // A missing field must not look like an empty one, or the checks for cleared fields would pass
    // without any field.
    return edit ? edit->text() : QStringLiteral("<missing>");
}

// The form in which the dialog sends a password: the MD5 of its UTF-8 bytes as 32 upper-case hex
// digits.
QString md5Upper(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex().toUpper());
}
} // namespace

class TstChangePassWord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void masks_data();
    void masks();
    void opening_data();
    void opening();
    void reopening();
    void sendAndCountdown();
    void codeCheck_data();
    void codeCheck();
    void inputRules_data();
    void inputRules();
    void passwordRules_data();
    void passwordRules();
    void eyeButtons();
    void closeClearsSecrets();
    void changeEndToEnd();

private:
    // Usable only between init() and cleanup(), while the fixture exists.
    VDevServer& server() { return m_fixture->server(); }
    vChangePassWord* openDialog();
    // Through a sent code to the password page.
    void reachPasswordPage(vChangePassWord* dialog);

    std::unique_ptr<LoginChainFixture> m_fixture;
};

void TstChangePassWord::init()
{
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VStartup::registerPageActionsAndMakers();
    QVERIFY(m_fixture->login(kUser, kPassword));
    // The dialog opens only for a known number, so a login that brought none is caught here and
    // not in each test.
    QCOMPARE(vUserInfoManager::getInstance()->getMobile(), kPhone);
    server().clearRequests();
}

void TstChangePassWord::cleanup()
{
    // The windows close before the server stops, and the fixture object is kept until the client's
    // instances have been reset.
    closeShownWindows();
    if (m_fixture)
        m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

vChangePassWord* TstChangePassWord::openDialog()
{
    vChangePassWord* dialog = vChangePassWord::getInstance();
    dialog->showWindow();
    return dialog;
}

void TstChangePassWord::reachPasswordPage(vChangePassWord* dialog)
{
    // The first button only turns to the code page; the second one sends the request.
    click(dialog, "pushButton_get");
    click(dialog, "pushButton_getY");
    // The label appears when the send has succeeded, so the server's record holds a code from then
    // on. Reading it earlier could find none.
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(dialog, "label_setPhone")->isVisible(), kWaitMs);
    const QString code = VDevPhoneCommands::sentCode(server(), kPhone, VDevPhoneCommands::kPasswordType);
    QVERIFY(!code.isEmpty());
    type(dialog, "lineEdit_number", code);
    click(dialog, "pushButton_set");
    // The page turns only after the server has accepted the code, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(pageName(dialog), QStringLiteral("page_change"), kWaitMs);
}

void TstChangePassWord::masks_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("logged");
    QTest::newRow("eleven digits") << "13800000003"
                                   << "138****0003"
                                   << "138****0003";
    QTest::newRow("twelve digits") << "861380000000"
                                   << "861****0000"
                                   << "861****0000";
    // The mask keeps the first three and the last four characters around four fixed stars, so of
    // ten digits it hides only three. The log therefore gets just the length of anything shorter
    // than eleven.
    QTest::newRow("ten digits") << "1380000000"
                                << "138****0000"
                                << "(10 characters)";
    // With no characters to keep, only the fixed stars remain.
    QTest::newRow("empty") << ""
                           << "****"
                           << "(0 characters)";
}

// Both functions are static and need no dialog, so the masking is tested for numbers with which
// the dialog would not open.
void TstChangePassWord::masks()
{
    QFETCH(QString, phone);
    QFETCH(QString, shown);
    QFETCH(QString, logged);
    QCOMPARE(vChangePassWord::maskedPhone(phone), shown);
    QCOMPARE(vChangePassWord::loggedPhone(phone), logged);
}

void TstChangePassWord::opening_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("opens");
    QTest::newRow("eleven digits") << kPhone << true;
    // One digit below the smallest length with which the dialog opens.
    QTest::newRow("ten digits") << "1380000000" << false;
    QTest::newRow("none") << "" << false;
}

void TstChangePassWord::opening()
{
    QFETCH(QString, phone);
    QFETCH(bool, opens);
    // Changes the number on the client only; the server's account keeps its own.
    vUserInfoManager::getInstance()->setMobile(phone);
    vChangePassWord* dialog = openDialog();
    QCOMPARE(dialog->isVisible(), opens);
    // For a refused number the test ends here, as there is no shown page to inspect.
    if (!opens)
        return;
    QCOMPARE(child<QLabel>(dialog, "label_phone")->text(), QStringLiteral("绑定的手机号: 138****0003"));
    QCOMPARE(pageName(dialog), QStringLiteral("page_get"));
    QCOMPARE(dialog->size(), QSize(432, 329));
    QVERIFY(grabWindowShot(dialog, QStringLiteral("vChangePassWord")));
}

// Opening while shown only raises; after a close it starts at step 1.
void TstChangePassWord::reopening()
{
    vChangePassWord* dialog = openDialog();
    click(dialog, "pushButton_get");
    QCOMPARE(pageName(dialog), QStringLiteral("page_set"));
    // Unfinished input serves as a marker: it has to survive a raise and vanish with a close.
    type(dialog, "lineEdit_number", QStringLiteral("12"));
    dialog->showWindow();
    QCOMPARE(pageName(dialog), QStringLiteral("page_set"));
    QCOMPARE(editText(dialog, "lineEdit_number"), QStringLiteral("12"));
    click(dialog, "pushButton_close");
    QVERIFY(!dialog->isVisible());
    dialog->showWindow();
    QVERIFY(dialog->isVisible());
    QCOMPARE(pageName(dialog), QStringLiteral("page_get"));
    QCOMPARE(editText(dialog, "lineEdit_number"), QString());
    // Turning to the code page and opening again must not cost the user a text message.
    QCOMPARE(server().requests(kSend).size(), 0);
}

// "获取验证码" sends nothing; "发送" asks a type-16 code, counts down from 59s
// and, once through, reads "重新发送" wider; a refused send gives the button back.
void TstChangePassWord::sendAndCountdown()
{
    vChangePassWord* dialog = openDialog();
    click(dialog, "pushButton_get");
    auto* setPhone = child<QLabel>(dialog, "label_setPhone");
    QCOMPARE(pageName(dialog), QStringLiteral("page_set"));
    QVERIFY(!setPhone->isVisible());
    // The label is filled in before anything was sent and merely hidden, so its visibility and not
    // its text tells whether a code went out.
    QCOMPARE(setPhone->text(), QStringLiteral("已发送验证码至 138****0003"));
    QCOMPARE(server().requests(kSend).size(), 0);

    auto* send = child<QPushButton>(dialog, "pushButton_getY");
    click(dialog, "pushButton_getY");
    // Checked before any reply can be handled: the click itself locks the button, which prevents a
    // second request.
    QVERIFY(!send->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(setPhone->isVisible(), kWaitMs);
    QCOMPARE(send->text(), QStringLiteral("59s"));
    QVERIFY(!send->isEnabled());
    const QList<VDevRequest> sent = server().requests(kSend);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().message->stringValue(QStringLiteral("phoneNumber")), kPhone);
    QCOMPARE(int(sent.first().message->intValue(QStringLiteral("msgType"))), 16);

    // Shortened only now, so that 59s could be seen first. At 5 ms a tick the rest of the minute
    // passes in about 0.3 seconds.
    dialog->setTickInterval(5);
    QTRY_COMPARE_WITH_TIMEOUT(send->text(), QStringLiteral("重新发送"), kWaitMs);
    QVERIFY(send->isEnabled());
    QCOMPARE(send->geometry(), QRect(261, 59, 72, 19));

    // A second code within the minute is refused by the server.
    click(dialog, "pushButton_getY");
    // The shortened countdown ended long before the server's own minute, which is how this click
    // can reach the refusal. The click locks the button, and the reply frees it without a new
    // countdown.
    QTRY_VERIFY_WITH_TIMEOUT(send->isEnabled(), kWaitMs);
    QVERIFY(!toastText(dialog).isEmpty());
    QCOMPARE(send->text(), QStringLiteral("重新发送"));
}

void TstChangePassWord::codeCheck_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("page");
    // How many check requests the server should see: an empty code is refused by the dialog
    // itself, a wrong one only by the server.
    QTest::addColumn<int>("checks");
    QTest::newRow("empty") << "empty"
                           << "page_set" << 0;
    QTest::newRow("wrong") << "wrong"
                           << "page_set" << 1;
    QTest::newRow("right") << "right"
                           << "page_change" << 1;
}

void TstChangePassWord::codeCheck()
{
    QFETCH(QString, kind);
    QFETCH(QString, page);
    QFETCH(int, checks);
    vChangePassWord* dialog = openDialog();
    click(dialog, "pushButton_get");
    click(dialog, "pushButton_getY");
    QTRY_VERIFY_WITH_TIMEOUT(child<QLabel>(dialog, "label_setPhone")->isVisible(), kWaitMs);
    const QString code = VDevPhoneCommands::sentCode(server(), kPhone, VDevPhoneCommands::kPasswordType);
    QCOMPARE(code.size(), 4);
    // Stays empty for the "empty" row. The wrong code is 1111 unless the server happened to choose
    // just that; then it is 2222, so the row can never send the right one.
    QString typed;
    if (kind == QLatin1String("right"))
        typed = code;
    else if (kind == QLatin1String("wrong"))
        typed = code == QLatin1String("1111") ? QStringLiteral("2222") : QStringLiteral("1111");
    type(dialog, "lineEdit_number", typed);
    click(dialog, "pushButton_set");
    // No wait here, since this message does not depend on a reply.
    if (kind == QLatin1String("empty"))
        QCOMPARE(toastText(dialog), QStringLiteral("验证码不能为空"));
    // For the empty code a count of 0 holds at once; for the others this waits until the request
    // has arrived.
    QTRY_COMPARE_WITH_TIMEOUT(server().requests(kCheck).size(), checks, kWaitMs);
    if (kind == QLatin1String("wrong"))
        QTRY_VERIFY_WITH_TIMEOUT(!toastText(dialog).isEmpty(), kWaitMs);
    // After a wrong code the page is the one already shown, so the toast awaited above is what
    // proves that the reply was handled.
    QTRY_COMPARE_WITH_TIMEOUT(pageName(dialog), page, kWaitMs);
    // The check uses no code: it still changes the password.
    QCOMPARE(VDevPhoneCommands::sentCode(server(), kPhone, VDevPhoneCommands::kPasswordType), code);
}

void TstChangePassWord::inputRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("code: four at most") << "lineEdit_number"
                                        << "123456"
                                        << "1234";
    // The space and the dash are refused one by one and the letters around them stay.
    QTest::newRow("code: letters and digits only") << "lineEdit_number"
                                                   << "1 a-"
                                                   << "1a";
    // Of the 23 characters typed, the first twenty fill the field and xyz is dropped.
    QTest::newRow("password: twenty at most") << "lineEdit_pwdOne"
                                              << "abcdefghij0123456789xyz"
                                              << "abcdefghij0123456789";
    // Includes a character outside ASCII: it is refused like the space and the exclamation mark,
    // which leaves abc9.
    QTest::newRow("password: no other characters") << "lineEdit_pwdTwo"
                                                   << "ab c!密9"
                                                   << "abc9";
}

void TstChangePassWord::inputRules()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    vChangePassWord* dialog = openDialog();
    const QByteArray name = field.toLatin1();
    // The events go straight to the field, so its rules can be tested although the dialog still
    // shows its first page.
    type(dialog, name.constData(), typed);
    QCOMPARE(editText(dialog, name.constData()), kept);
    // Without a context menu the field offers no paste by mouse.
    QCOMPARE(child<QLineEdit>(dialog, name.constData())->contextMenuPolicy(), Qt::NoContextMenu);
}

void TstChangePassWord::passwordRules_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("two");
    QTest::addColumn<QString>("toast");
    // Both entries are equal, so only the length, one below the minimum of six, can be the reason
    // for the refusal.
    QTest::newRow("five characters") << "abc12"
                                     << "abc12"
                                     << "请输入6~20位数字或字母";
    // Both entries have a valid length, so only the difference in the last character can be the
    // reason.
    QTest::newRow("different") << "abc123"
                               << "abc124"
                               << "两次密码不匹配，请核对后重新输入";
}

// A refused password sends nothing; the page stays.
void TstChangePassWord::passwordRules()
{
    QFETCH(QString, one);
    QFETCH(QString, two);
    QFETCH(QString, toast);
    vChangePassWord* dialog = openDialog();
    reachPasswordPage(dialog);
    type(dialog, "lineEdit_pwdOne", one);
    type(dialog, "lineEdit_pwdTwo", two);
    click(dialog, "pushButton_ok");
    // The dialog refuses these by itself, so the toast is there when the click returns.
    QCOMPARE(toastText(dialog), toast);
    QCOMPARE(server().requests(kChange).size(), 0);
    QCOMPARE(pageName(dialog), QStringLiteral("page_change"));
}

// Each eye button switches only its own field between plain and hidden text, and a close puts both
// the button and the field back to hidden.
void TstChangePassWord::eyeButtons()
{
    vChangePassWord* dialog = openDialog();
    auto* one = child<QLineEdit>(dialog, "lineEdit_pwdOne");
    auto* two = child<QLineEdit>(dialog, "lineEdit_pwdTwo");
    click(dialog, "pushButton_one");
    QCOMPARE(one->echoMode(), QLineEdit::Normal);
    QCOMPARE(two->echoMode(), QLineEdit::Password);
    click(dialog, "pushButton_one");
    QCOMPARE(one->echoMode(), QLineEdit::Password);
    // Left switched on, to give the close something to undo.
    click(dialog, "pushButton_two");
    QCOMPARE(two->echoMode(), QLineEdit::Normal);
    click(dialog, "pushButton_close");
    dialog->showWindow();
    QVERIFY(!child<QPushButton>(dialog, "pushButton_two")->isChecked());
    QCOMPARE(two->echoMode(), QLineEdit::Password);
}

// A close leaves no code or password in the hidden window; the countdown goes on.
void TstChangePassWord::closeClearsSecrets()
{
    vChangePassWord* dialog = openDialog();
    reachPasswordPage(dialog);
    // A valid pair that is never submitted, so only the close can have emptied the fields.
    type(dialog, "lineEdit_pwdOne", QStringLiteral("abc123"));
    type(dialog, "lineEdit_pwdTwo", QStringLiteral("abc123"));
    // Switched to plain text, so that the echo mode checked after the close shows a real change
    // back.
    click(dialog, "pushButton_one");
    click(dialog, "pushButton_close");
    QVERIFY(!dialog->isVisible());
    for (const char* name : { "lineEdit_number", "lineEdit_pwdOne", "lineEdit_pwdTwo" })
        QCOMPARE(editText(dialog, name), QString());
    QVERIFY(!child<QPushButton>(dialog, "pushButton_one")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_pwdOne")->echoMode(), QLineEdit::Password);
    // The seconds left depend on how long the test took, so only the ending is checked; "59s" and
    // "41s" pass, while "重新发送" does not.
    QVERIFY(child<QPushButton>(dialog, "pushButton_getY")->text().endsWith(QLatin1Char('s')));
    QVERIFY(!child<QPushButton>(dialog, "pushButton_getY")->isEnabled());
}

// The whole change: the digest goes out, "修改密码成功" closes the dialog, the
// next login needs the new password, and the log holds neither the number,
// the code nor the digest.
void TstChangePassWord::changeEndToEnd()
{
    initVLog(true, false);
    // Has to exist before the success box opens, because its list of texts is how the test sees
    // that box.
    BoxAnswerer boxes;
    vChangePassWord* dialog = openDialog();
    reachPasswordPage(dialog);
    // Taken from the recorded check request, because reachPasswordPage() does not hand back the
    // code it typed.
    const QString code = server().requests(kCheck).last().message->stringValue(QStringLiteral("code"));
    const QString password = QStringLiteral("newPass42");
    type(dialog, "lineEdit_pwdOne", password);
    type(dialog, "lineEdit_pwdTwo", password);
    QVERIFY(grabWindowShot(dialog, QStringLiteral("vChangePassWord-password")));
    click(dialog, "pushButton_ok");
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList { QStringLiteral("修改密码成功") }, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kWaitMs);
    const QList<VDevRequest> changes = server().requests(kChange);
    QCOMPARE(changes.size(), 1);
    const QString digest = changes.first().message->stringValue(QStringLiteral("password"));
    QCOMPARE(digest, md5Upper(password));
    // The change carries the same code as the check before it, so the dialog has to keep the code
    // across the page change.
    QCOMPARE(changes.first().message->stringValue(QStringLiteral("msgCode")), code);
    // A successful change clears the password just as closing by hand does.
    QCOMPARE(editText(dialog, "lineEdit_pwdOne"), QString());
    dialog->showWindow();
    QCOMPARE(pageName(dialog), QStringLiteral("page_get"));
    uninitNano();

    // The code is four digits: looked for only on the lines about the change.
    const QRegularExpression codeToken(QStringLiteral("(?<![0-9])%1(?![0-9])").arg(code));
    QDirIterator files(QDir::currentPath(), { QStringLiteral("*.txt") }, QDir::Files, QDirIterator::Subdirectories);
    int changeLines = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        // Other text files below the working directory are not logs and are passed over.
        if (!file.fileName().contains(QStringLiteral("/log/")))
            continue;
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            // These are long enough not to turn up by chance, so they are looked for in every
            // line, unlike the code.
            for (const QString& secret : { kPhone, digest, password })
                QVERIFY2(!line.contains(secret), qPrintable(line));
            // Drops everything up to the first "] ", whose digits could equal the code by chance.
            // A line without that mark gives an empty body and is skipped.
            const QString body = line.section(QStringLiteral("] "), 1);
            if (!body.contains(QStringLiteral("checkMatchSms")) && !body.contains(QStringLiteral("changePwd"))
                && !body.contains(QStringLiteral("MsgCode")))
                continue;
            QVERIFY2(!codeToken.match(body).hasMatch(), qPrintable(body));
            if (body.contains(QStringLiteral("MyCmd_changePwd request 138****0003")))
                ++changeLines;
        }
    }
    // Exactly one line shows that the log was written and found. Without this, an empty log would
    // pass all the checks for absent secrets.
    QCOMPARE(changeLines, 1);

    // The server compares digests, so it is asked with what the dialog sent and not with the plain
    // password.
    QVERIFY(server().accounts().checkPassword(kUser, digest));
    QString error;
    // The old password is tried first: its refusal shows that the change replaced it instead of
    // adding a second valid one.
    QVERIFY(!m_fixture->login(kUser, kPassword, &error));
    QVERIFY(m_fixture->login(kUser, password, &error));
}

CV_TEST_MAIN(TstChangePassWord)
#include "tst_changepassword.moc"
