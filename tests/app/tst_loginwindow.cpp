// The login window against the in-process local server, driven with real
// key and mouse events.
#include "AccountItem.h"
#include "BoxAnswerer.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "IniSettings.h"
#include "LoginChainFixture.h"
#include "LoginFail.h"
#include "VAccountKeyring.h"
#include "VDevSdkInit.h"
#include "VDevServer.h"
#include "VGlobalConfig.h"
#include "VInstanceOwner.h"
#include "VLiveMgr.h"
#include "VLoginHooks.h"
#include "VLoginOutMgr.h"
#include "VLoginWidget.h"
#include "VMemoryKeyring.h"
#include "VMonLayer.h"
#include "VNewVersion.h"
#include "WindowShots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <memory>

// Each test gets a fresh local server, a keyring in memory and hooks that record instead of
// acting. The tests press real buttons, then compare four places: the window, login.ini, the
// keyring entries and the requests the server saw.
class TestLoginWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();
    void typedLoginLogsIn_data();
    void typedLoginLogsIn();
    void wrongPasswordShowsTheServerText();
    void emptyFieldsAsk_data();
    void emptyFieldsAsk();
    void rememberedAccountOnNextStart();
    void rememberedPasswordExpires_data();
    void rememberedPasswordExpires();
    void noKeyringRemembersTheAccountOnly();
    void removingAnAccount();
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void updateCheck_data();
    void updateCheck();
    void unusableConfigurationIsNamed_data();
    void unusableConfigurationIsNamed();
    void acceptingAnUpdate_data();
    void acceptingAnUpdate();
    void commandLineAccountLogsInAtTheShowing_data();
    void commandLineAccountLogsInAtTheShowing();
    void commandLineAccountLogsInAtEveryShowing_data();
    void commandLineAccountLogsInAtEveryShowing();
    void sdkInitTriesEachAddress_data();
    void sdkInitTriesEachAddress();
    void unparseableSdkInitStopsTheLogin();
    void cancelDuringTheLogin();
    void desktopCloseIsAPlainClose();
    void aliasShowsTheUserIdWhileLoggingIn();
    void accountRows();

private:
    std::unique_ptr<VLoginWidget> showLogin();
    // Returns false only if the remember box cannot be brought to the wanted state. True means
    // that the login was pressed, not that it started: emptyFieldsAsk() gets true as well.
    bool typeAndLogin(VLoginWidget& login, const QString& account, const QString& password, bool remember,
                      bool byEnter = false);
    VMemoryKeyring* keyring() const;
    void rememberLogin();

    std::unique_ptr<LoginChainFixture> m_fixture;
    // Exit statuses the client asked for. The hook only records them, so the process goes on and
    // the test can look at what follows.
    QList<int> m_exits;
    QList<QPair<QString, QStringList>> m_detached;
    // What the startDetached hook answers; false plays the part of an updater that cannot be
    // started.
    bool m_detachedStarts = true;
};

namespace {
// Works on the login window and the progress window alike, which use the same object names. A
// wrong name or widget type gives null.
template <class W> W* field(QWidget& window, const char* name)
{
    return window.findChild<W*>(QLatin1String(name));
}

// Waits for pending writes and then reads through a new QSettings, so the result is what was saved
// and not what a window still holds. A missing key reads as an empty string. The file name is
// relative to the current directory.
QString loginIni(const QString& key)
{
    IniSettings::waitForWrites();
    return QSettings(QStringLiteral("login.ini"), QSettings::IniFormat).value(key).toString();
}

// A full login takes many steps against the local server, so these waits get 20 seconds in place
// of the 5 that QTRY_COMPARE allows.
constexpr int kLoginWaitMs = 20000;
} // namespace

void TestLoginWindow::init()
{
    // The fixture comes first, since the next steps need its server.
    m_fixture = std::make_unique<LoginChainFixture>();
    QVERIFY(m_fixture->start());
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::NoUpdate);
    // Keeps the tests away from the keyring of the desktop, and lets them read the entries back
    // through keyring().
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>());
    m_exits.clear();
    m_detached.clear();
    // acceptingAnUpdate() may have set this to false, so it goes back to true for each test.
    m_detachedStarts = true;
    VLoginHooks* hooks = VLoginHooks::getInstance();
    hooks->exitProcess = [this](int status) { m_exits.append(status); };
    hooks->startDetached = [this](const QString& program, const QStringList& arguments) {
        m_detached.append({ program, arguments });
        return m_detachedStarts;
    };
    // The failure diagnostics can ping hosts and open a page; here both calls do nothing.
    hooks->startProcess = [](QProcess*, const QString&, const QStringList&) {};
    hooks->openUrl = [](const QUrl&) { return true; };
}

void TestLoginWindow::cleanup()
{
    // The server stops while the instances still exist, and the fixture itself is released only
    // after they have been reset.
    m_fixture->stopServer();
    VInstanceOwner::resetAll();
    m_fixture.reset();
}

VMemoryKeyring* TestLoginWindow::keyring() const
{
    // The cast holds because every backend set in these tests is a VMemoryKeyring. A test that
    // installs another kind must not call this.
    return static_cast<VMemoryKeyring*>(VAccountKeyring::getInstance()->backend());
}

// Shown, with the first update check over.
std::unique_ptr<VLoginWidget> TestLoginWindow::showLogin()
{
    auto login = std::make_unique<VLoginWidget>();
    login->setCancelWaitMs(0);
    login->show();
    if (!QTest::qWaitForWindowExposed(login.get()))
        return nullptr;
    // The update check ends in one of two ways: the mask goes away, or an offer appears and the
    // mask stays under it. Waiting for the mask alone would time out on every offer. A timeout
    // gives null, which the callers check.
    if (!QTest::qWaitFor([&] { return !login->maskLayer()->isVisible() || login->newVersion()->isVisible(); }))
        return nullptr;
    return login;
}

bool TestLoginWindow::typeAndLogin(VLoginWidget& login, const QString& account, const QString& password, bool remember,
                                   bool byEnter)
{
    auto* userName = field<QComboBox>(login, "comboBox_userName");
    // The window may have filled in a remembered account, and the typed keys would be added to it.
    userName->clearEditText();
    QTest::keyClicks(userName->lineEdit(), account);
    auto* passwordEdit = field<QLineEdit>(login, "lineEdit_password");
    passwordEdit->clear();
    QTest::keyClicks(passwordEdit, password);
    auto* box = field<QCheckBox>(login, "checkBox_pwd");
    // The click aims at the left edge, where the tick box is drawn; the middle of a wide widget
    // can lie beyond its label, where a click does nothing. The state is read again afterwards for
    // that reason.
    if (box->isChecked() != remember)
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    if (box->isChecked() != remember)
        return false;
    if (byEnter)
        QTest::keyClick(passwordEdit, Qt::Key_Return);
    else
        QTest::mouseClick(field<QPushButton>(login, "pushButton_login"), Qt::LeftButton);
    return true;
}

void TestLoginWindow::typedLoginLogsIn_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("user id, remembered") << QStringLiteral("10001") << true << false;
    // The phone number is another name for account 10001. The checks below expect the user id in
    // the list, in login.ini and in the configuration, whichever of the two was typed.
    QTest::newRow("phone number, not remembered") << QStringLiteral("13800000001") << false << false;
    QTest::newRow("Enter in the password field") << QStringLiteral("10001") << false << true;
}

void TestLoginWindow::typedLoginLogsIn()
{
    QFETCH(QString, account);
    QFETCH(bool, remember);
    QFETCH(bool, byEnter);
    auto login = showLogin();
    QVERIFY(login);
    QVERIFY2(grabWindowShot(login.get(), QStringLiteral("login-window")), "the login window paints nothing");
    QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
    QVERIFY(typeAndLogin(*login, account, QStringLiteral("demo1234"), remember, byEnter));
    QVERIFY(!login->isVisible());
    // Disabled while the login runs: another press starts nothing.
    QVERIFY(!field<QPushButton>(*login, "pushButton_login")->isEnabled());
    // Called directly, because a click on a disabled button never reaches the slot. The slot has
    // to refuse the second login by itself.
    login->sltLogin();
    QVERIFY(login->loginIng().isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&login->loginIng()));
    QVERIFY2(grabWindowShot(&login->loginIng(), QStringLiteral("login-progress")),
             "the progress window paints nothing");
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLoginWaitMs);
    QCOMPARE(finished.first().first().toBool(), true);

    QCOMPARE(login->accountList(), QStringList { QStringLiteral("10001") });
    IniSettings::waitForWrites();
    QCOMPARE(QSettings(QStringLiteral("login.ini"), QSettings::IniFormat).value("config/userId").toStringList(),
             QStringList { QStringLiteral("10001") });
    // The password is never written to login.ini, remembered or not. It goes to the keyring, and
    // only when the box is ticked.
    QCOMPARE(loginIni("10001/userPwd"), QString());
    QCOMPARE(loginIni("10001/isCheck"), remember ? QStringLiteral("true") : QStringLiteral("false"));
    // The time is saved for a remembered login only; rememberedPasswordExpires() shows what it is
    // used for.
    QCOMPARE(loginIni("10001/lastLoginTime").isEmpty(), !remember);
    // value() gives an empty string for an account without an entry, which is what the rows that
    // do not remember expect.
    QCOMPARE(keyring()->entries().value(QStringLiteral("10001")), remember ? QStringLiteral("demo1234") : QString());
    QCOMPARE(VGlobalConfig::getInstance()->getConfig(QStringLiteral("username")), QStringLiteral("10001"));
}

void TestLoginWindow::wrongPasswordShowsTheServerText()
{
    auto login = showLogin();
    QVERIFY(login);
    QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
    BoxAnswerer boxes;
    QVERIFY(typeAndLogin(*login, QStringLiteral("10001"), QStringLiteral("wrong-password"), false));
    // The server's refusal arrives through the event loop, so the box is waited for. The form
    // returns only after it has been answered, hence the further waits below.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, kLoginWaitMs);
    QCOMPARE(boxes.titles.first(), QStringLiteral("登录程序失败"));
    QCOMPARE(boxes.texts.first(), QStringLiteral("账号或密码错误"));
    QTRY_VERIFY(login->isVisible());
    QVERIFY(!login->loginIng().isVisible());
    QTRY_VERIFY(field<QPushButton>(*login, "pushButton_login")->isEnabled());
    // A refused password counts as a login failure for the diagnostics, but sigLoginFinished stays
    // silent.
    QCOMPARE(LoginFail::getInstance()->failureCount(), 1);
    QCOMPARE(finished.count(), 0);
    QVERIFY(keyring()->entries().isEmpty());
}

void TestLoginWindow::emptyFieldsAsk_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::newRow("no account") << QString() << QStringLiteral("demo1234");
    // A single space counts as no account.
    QTest::newRow("blank account") << QStringLiteral(" ") << QStringLiteral("demo1234");
    QTest::newRow("no password") << QStringLiteral("10001") << QString();
}

void TestLoginWindow::emptyFieldsAsk()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    auto login = showLogin();
    QVERIFY(login);
    // Forgets the requests made while the window opened, so that the check at the end sees only
    // what the button press caused.
    m_fixture->server().clearRequests();
    BoxAnswerer boxes;
    QVERIFY(typeAndLogin(*login, account, password, false));
    QTRY_COMPARE(boxes.texts, QStringList { QStringLiteral("请核对账号密码") });
    QVERIFY(login->isVisible());
    QVERIFY(field<QPushButton>(*login, "pushButton_login")->isEnabled());
    // The question is asked before anything is sent: no login request may reach the server.
    QVERIFY(m_fixture->server().requests(QStringLiteral("UserCmd.login")).isEmpty());
}

void TestLoginWindow::rememberLogin()
{
    auto login = showLogin();
    QVERIFY(login);
    QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
    QVERIFY(typeAndLogin(*login, QStringLiteral("10001"), QStringLiteral("demo1234"), true));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLoginWaitMs);
    // A new start: no account in the configuration.
    VLoginOutMgr::getInstance()->reset();
    // A login leaves its account in the configuration, and a window shown with an account there
    // logs in by itself, as the command-line tests check. Without this the next showLogin() would
    // not stop at the form.
    for (const char* key : { "username", "password" })
        VGlobalConfig::getInstance()->setConfig(QLatin1String(key), QString());
}

// The next start offers the account with its password kept in the keyring,
// and logging in with the placeholder uses that password.
void TestLoginWindow::rememberedAccountOnNextStart()
{
    rememberLogin();
    auto login = showLogin();
    QVERIFY(login);
    QCOMPARE(field<QComboBox>(*login, "comboBox_userName")->currentText(), QStringLiteral("10001"));
    QVERIFY(field<QCheckBox>(*login, "checkBox_pwd")->isChecked());
    auto* password = field<QLineEdit>(*login, "lineEdit_password");
    // The field holds eight characters that stand in for the password. "demo1234" has eight as
    // well, so the length alone would not tell them apart and the text is compared too.
    QCOMPARE(password->text().size(), 8);
    QVERIFY(password->text() != QStringLiteral("demo1234"));
    QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
    // Nothing is typed here. The login can succeed only if the window replaces the placeholder
    // with the password from the keyring.
    QTest::mouseClick(field<QPushButton>(*login, "pushButton_login"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLoginWaitMs);
    QCOMPARE(loginIni("10001/userPwd"), QString());
}

void TestLoginWindow::rememberedPasswordExpires_data()
{
    QTest::addColumn<qint64>("ageSeconds");
    QTest::addColumn<bool>("offered");
    // The limit itself still counts as remembered; one second more does not.
    QTest::newRow("exactly 30 days") << VLoginWidget::kRememberSeconds << true;
    QTest::newRow("30 days and a second") << VLoginWidget::kRememberSeconds + 1 << false;
    QTest::newRow("yesterday") << qint64(86400) << true;
}

void TestLoginWindow::rememberedPasswordExpires()
{
    QFETCH(qint64, ageSeconds);
    QFETCH(bool, offered);
    // A little slack: the window reads the time a moment after it was written.
    const qint64 age = offered ? ageSeconds - 5 : ageSeconds;
    const QString time = QDateTime::currentDateTime().addSecs(-age).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    VLoginWidget::saveAccountList(QStringLiteral("userId"), { QStringLiteral("10001") });
    // Leaves the state of a remembered login without running one: an empty password and a time in
    // login.ini, and the real password in the keyring.
    VLoginWidget::saveAccountData(QStringLiteral("10001"), QString(), QStringLiteral("true"), time);
    keyring()->write(QStringLiteral("10001"), QStringLiteral("demo1234"));
    auto login = showLogin();
    QVERIFY(login);
    QCOMPARE(field<QCheckBox>(*login, "checkBox_pwd")->isChecked(), offered);
    QCOMPARE(field<QLineEdit>(*login, "lineEdit_password")->text().isEmpty(), !offered);
    // An expired password is deleted from the keyring and not merely left out of the form.
    QCOMPARE(keyring()->entries().contains(QStringLiteral("10001")), offered);
}

void TestLoginWindow::noKeyringRemembersTheAccountOnly()
{
    // Constructed with false, the keyring acts as unavailable. It replaces the one from init()
    // before any window exists.
    VAccountKeyring::getInstance()->setBackend(std::make_unique<VMemoryKeyring>(false));
    CvLogCapture log;
    rememberLogin();
    // The user ticked the box, but since the password could not be kept the account is saved as
    // not remembered.
    QCOMPARE(loginIni("10001/isCheck"), QStringLiteral("false"));
    QCOMPARE(loginIni("10001/userPwd"), QString());
    auto login = showLogin();
    QVERIFY(login);
    QCOMPARE(field<QComboBox>(*login, "comboBox_userName")->currentText(), QStringLiteral("10001"));
    QVERIFY(!field<QCheckBox>(*login, "checkBox_pwd")->isChecked());
    QVERIFY(field<QLineEdit>(*login, "lineEdit_password")->text().isEmpty());
    // One line in all, although two windows were opened and a login ran in between.
    QCOMPARE(log.takeLines().filter(QStringLiteral("系统钥匙串不可用")).size(), 1);
}

void TestLoginWindow::removingAnAccount()
{
    const QStringList accounts { QStringLiteral("10001"), QStringLiteral("10002") };
    VLoginWidget::saveAccountList(QStringLiteral("userId"), accounts);
    for (const QString& account : accounts) {
        VLoginWidget::saveAccountData(account, QString(), QStringLiteral("false"), QString());
        keyring()->write(account, QStringLiteral("secret"));
    }
    // The account data must be on disk before the window reads it. The unnamed QSettings below
    // writes account.ini when it is destroyed at the end of its statement.
    IniSettings::waitForWrites();
    QSettings(QStringLiteral("account.ini"), QSettings::IniFormat).setValue("13800000001/userId", "10001");
    auto login = showLogin();
    QVERIFY(login);
    // The slot gets the row index and the account together, as the account rows signal them.
    login->sltRemoveAccount(0, QStringLiteral("10001"));
    QCOMPARE(login->accountList(), QStringList { QStringLiteral("10002") });
    IniSettings::waitForWrites();
    QSettings ini(QStringLiteral("login.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value("config/userId").toStringList(), QStringList { QStringLiteral("10002") });
    // The whole group of the account has to go, not just its values, while the second account
    // keeps its group and its keyring entry.
    QVERIFY(!ini.childGroups().contains(QStringLiteral("10001")));
    QVERIFY(ini.childGroups().contains(QStringLiteral("10002")));
    QVERIFY(!keyring()->entries().contains(QStringLiteral("10001")));
    QVERIFY(keyring()->entries().contains(QStringLiteral("10002")));
    // Removing the account leaves account.ini alone: the phone number still leads to user id
    // 10001.
    QCOMPARE(QSettings(QStringLiteral("account.ini"), QSettings::IniFormat).value("13800000001/userId").toString(),
             QStringLiteral("10001"));
}

void TestLoginWindow::scrambleRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("digits") << QStringLiteral("123456");
    QTest::newRow("mixed") << QStringLiteral("密码abc!");
    QTest::newRow("longer than both keys") << QStringLiteral("a-rather-long-password-of-40-characters!");
}

void TestLoginWindow::scrambleRoundTrip()
{
    QFETCH(QString, text);
    // The flag picks the direction: false scrambles and true turns the result back.
    const QString scrambled = VLoginWidget::scramblePassword(text, false);
    // An empty password stays empty, and only an empty one does. The next check leaves that row
    // out because every string contains the empty string.
    QCOMPARE(scrambled.isEmpty(), text.isEmpty());
    if (!text.isEmpty())
        QVERIFY(!scrambled.contains(text));
    QCOMPARE(VLoginWidget::scramblePassword(scrambled, true), text);
}

void TestLoginWindow::updateCheck_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("offered");
    QTest::addColumn<bool>("forced");
    QTest::newRow("no update") << int(VDevSdkInit::NoUpdate) << QString() << false << false;
    QTest::newRow("forced") << int(VDevSdkInit::ForcedUpdate) << QString() << true << true;
    QTest::newRow("optional") << int(VDevSdkInit::OptionalUpdate) << QString() << true << false;
    // A refusal shows the server's own words, while the three unusable replies below get a fixed
    // text with the address in it.
    QTest::newRow("refused") << int(VDevSdkInit::Refused) << QStringLiteral("服务维护中，请稍后再试") << false << false;
    // %1: the SDK-init address.
    QTest::newRow("empty reply") << int(VDevSdkInit::EmptyReply)
                                 << QStringLiteral("更新失败，请重新登录！\n服务器没有应答：%1") << false << false;
    QTest::newRow("error status") << int(VDevSdkInit::ErrorStatus)
                                  << QStringLiteral("更新失败，请重新登录！\n服务器没有应答：%1") << false << false;
    QTest::newRow("reply that is no JSON")
        << int(VDevSdkInit::Unparseable) << QStringLiteral("更新失败，请重新登录！\n服务器的应答无法解析：%1") << false
        << false;
}

void TestLoginWindow::updateCheck()
{
    QFETCH(int, mode);
    QFETCH(QString, box);
    QFETCH(bool, offered);
    QFETCH(bool, forced);
    // Takes the place of the NoUpdate mode from init() and has to be set before the window is
    // shown, since the showing starts the check.
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::Mode(mode));
    // The address is known only once the server runs. replace() leaves a text without %1 as it is,
    // where arg() would log a warning.
    box.replace(QStringLiteral("%1"), VGlobalConfig::getInstance()->getConfig(QStringLiteral("sdkinit")));
    // Created before the window, because a box can open while showLogin() is still waiting.
    BoxAnswerer boxes;
    auto login = showLogin();
    QVERIFY(login);
    QCOMPARE(boxes.texts, box.isEmpty() ? QStringList() : QStringList { box });
    VNewVersion* dialog = login->newVersion();
    QCOMPARE(dialog->isVisible(), offered);
    // The mask covers the form exactly as long as an offer stands; after an error box the form is
    // free again.
    QCOMPARE(login->maskLayer()->isVisible(), offered);
    if (!offered)
        return;
    QVERIFY(QTest::qWaitForWindowExposed(login.get()));
    QVERIFY2(grabWindowShot(login.get(), QStringLiteral("new-version-over-login")), "the offer paints nothing");
    QCOMPARE(login->updaterArgument(), QStringLiteral("--channel stable --from 1.0.0"));
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("pushButton_version_cancle"));
    // A forced update hides the cancel button, so there is no declining to test and the row ends
    // here.
    QCOMPARE(cancel->isVisible(), !forced);
    if (forced)
        return;
    // Declining an optional update uncovers the form and must not end the client.
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!login->maskLayer()->isVisible());
    QVERIFY(m_exits.isEmpty());
}

void TestLoginWindow::unusableConfigurationIsNamed_data()
{
    QTest::addColumn<QByteArray>("bytes"); // of the configuration file; null: no file
    QTest::addColumn<QString>("cause"); // %1: the file
    // The text breaks off in the middle, so it does not parse.
    QTest::newRow("no JSON") << QByteArray("{ \"sdkinit\": ") << QStringLiteral("配置文件 %1 无法读取：");
    // Parses as JSON, but a configuration must be an object, so loading it fails all the same.
    QTest::newRow("no object") << QByteArray("[1, 2]") << QStringLiteral("配置文件 %1 无法读取：");
    QTest::newRow("missing") << QByteArray() << QStringLiteral("配置文件 %1 无法读取：");
    QTest::newRow("no address") << QByteArray("{}") << QStringLiteral("配置文件 %1 中没有 sdkinit 地址");
}

// Without an SDK-init address the start-up box names the configuration
// file and what is wrong with it.
void TestLoginWindow::unusableConfigurationIsNamed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, cause);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("GlobalConfig.json"));
    // Null and empty differ here: a null array means that no file is written at all.
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    VGlobalConfig* config = VGlobalConfig::getInstance();
    // The fixture's address has to be cleared first, or the start-up check would find it and show
    // no box.
    config->setConfig(QStringLiteral("sdkinit"), QString());
    // Of the four rows only "{}" loads. It is a good file without an address, so its box names the
    // missing entry and not a read error.
    QCOMPARE(config->loadConfigFromFile(path), bytes == "{}");
    BoxAnswerer boxes;
    auto login = showLogin();
    QVERIFY(login);
    QCOMPARE(boxes.texts.size(), 1);
    // The path is filled in at run time. Three of the causes end in a colon and need a reason
    // after it; the fourth ends the message, so there the box must hold nothing more.
    const QString expected = QStringLiteral("更新失败，请重新登录！\n") + cause.arg(path);
    QVERIFY2(boxes.texts.first().startsWith(expected), qPrintable(boxes.texts.first()));
    // A reason follows where the file could not be read.
    QVERIFY2(expected.endsWith(QStringLiteral("：")) == (boxes.texts.first().size() > expected.size()),
             qPrintable(boxes.texts.first()));
}

void TestLoginWindow::acceptingAnUpdate_data()
{
    QTest::addColumn<bool>("starts");
    QTest::newRow("updater starts") << true;
    QTest::newRow("updater missing") << false;
}

// The updater gets its argument as one list element; the client ends either way.
void TestLoginWindow::acceptingAnUpdate()
{
    QFETCH(bool, starts);
    m_detachedStarts = starts;
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::OptionalUpdate);
    auto login = showLogin();
    QVERIFY(login);
    QVERIFY(login->newVersion()->isVisible());
    BoxAnswerer boxes;
    CvLogCapture log;
    QTest::mouseClick(login->newVersion()->findChild<QPushButton*>(QStringLiteral("pushButton_version_update")),
                      Qt::LeftButton);
    QCOMPARE(m_detached.size(), 1);
    // An absolute path does not depend on the directory the client happens to run in.
    QVERIFY(QFileInfo(m_detached.first().first).isAbsolute());
    QVERIFY(m_detached.first().first.endsWith(QStringLiteral("/Renewkit")));
    // The spaces must not split the text: the updater receives one argument, not four.
    QCOMPARE(m_detached.first().second, QStringList { QStringLiteral("--channel stable --from 1.0.0") });
    QCOMPARE(boxes.texts, starts ? QStringList() : QStringList { QStringLiteral("抱歉未能启动更新") });
    // The client ends with status 0 in both rows, after the box if the updater did not start. The
    // hook records the status, which lets the test go on.
    QCOMPARE(m_exits, QList<int> { 0 });
    // The box alone tells of a missing updater: no line of its own.
    const QStringList updaterLines = log.takeLines().filter(QStringLiteral("更新"));
    QVERIFY2(updaterLines.isEmpty(), qPrintable(updaterLines.join(QLatin1Char('\n'))));
}

// A given account logs in at the showing, before the update check is
// answered.
void TestLoginWindow::commandLineAccountLogsInAtTheShowing_data()
{
    QTest::addColumn<int>("mode");
    // An offer that covers the form does not hold up the login of a given account, even when the
    // update is forced.
    QTest::newRow("forced update") << int(VDevSdkInit::ForcedUpdate);
    QTest::newRow("no update") << int(VDevSdkInit::NoUpdate);
}

void TestLoginWindow::commandLineAccountLogsInAtTheShowing()
{
    QFETCH(int, mode);
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::Mode(mode));
    // Account and password are set before the window is shown, because the showing is what starts
    // the login.
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("username"), QStringLiteral("10001"));
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("password"), QStringLiteral("demo1234"));
    // Built here and not by showLogin(), which would first wait for the update check to end.
    auto login = std::make_unique<VLoginWidget>();
    QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
    login->show();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLoginWaitMs);
    // One showing sends one login; the answer to the update check must not start a second.
    QCOMPARE(m_fixture->server().requests(QStringLiteral("UserCmd.login")).size(), 1);
}

// Every showing of the window logs in again: the return to the form after a
// refused login, and a hide and show after an empty password.
void TestLoginWindow::commandLineAccountLogsInAtEveryShowing_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("logins");
    // The first refusal brings the form back, that showing logs in again, and the second refusal
    // clears the account. The window then returns a third time and stays, which makes two
    // requests.
    QTest::newRow("wrong password") << QStringLiteral("wrong-password") << QStringLiteral("账号或密码错误") << 2;
    // An empty password is caught before anything is sent, so there are 0 requests. The form never
    // leaves the screen either, and the test has to hide and show it itself.
    QTest::newRow("no password") << QString() << QStringLiteral("请核对账号密码") << 0;
}

void TestLoginWindow::commandLineAccountLogsInAtEveryShowing()
{
    QFETCH(QString, password);
    QFETCH(QString, box);
    QFETCH(int, logins);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    config->setConfig(QStringLiteral("username"), QStringLiteral("10001"));
    config->setConfig(QStringLiteral("password"), password);
    BoxAnswerer boxes;
    // The second box ends the showings' logins.
    boxes.onBox = [&boxes, config] {
        if (boxes.texts.size() == 2)
            config->setConfig(QStringLiteral("username"), QString());
    };
    auto login = std::make_unique<VLoginWidget>();
    login->show();
    if (password.isEmpty()) {
        // The first box must have been answered before the window is hidden, so that the second
        // showing is a separate one.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, kLoginWaitMs);
        login->hide();
        login->show();
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, (QStringList { box, box }), kLoginWaitMs);
    QTRY_VERIFY(login->isVisible());
    // The enabled button shows that no further login is running, so the number of requests is
    // final when it is compared next.
    QTRY_VERIFY(field<QPushButton>(*login, "pushButton_login")->isEnabled());
    QCOMPARE(m_fixture->server().requests(QStringLiteral("UserCmd.login")).size(), logins);
    // The first showing's update check ran meanwhile: no mask left over the form.
    QTRY_VERIFY(!login->findChild<VMonLayer*>(QString(), Qt::FindDirectChildrenOnly)->isVisible());
}

void TestLoginWindow::sdkInitTriesEachAddress_data()
{
    QTest::addColumn<QString>("addresses"); // %1: the server's SDK-init address
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("hosts");
    // Where an address answers, the diagnostics hold one host more than the addresses tried: two
    // tried give 3 here, three give 4 in the next row, and one gives 2 after that.
    QTest::newRow("first unreachable") << QStringLiteral("http://127.0.0.1:1/sdkinit,%1") << true << 3;
    QTest::newRow("two unreachable") << QStringLiteral("http://127.0.0.1:1/a,http://127.0.0.1:2/b,%1") << true << 4;
    // The empty piece after the comma is skipped and adds no host.
    QTest::newRow("trailing comma") << QStringLiteral("%1,") << true << 2;
    QTest::newRow("only an empty one") << QStringLiteral(",") << false << 0;
}

void TestLoginWindow::sdkInitTriesEachAddress()
{
    QFETCH(QString, addresses);
    QFETCH(bool, answered);
    QFETCH(int, hosts);
    const QString own = m_fixture->server().httpBase() + QStringLiteral("/sdkinit");
    VGlobalConfig::getInstance()->setConfig(QStringLiteral("sdkinit"), addresses.arg(own));
    // The window is never shown, so no check of its own runs and the hosts come from this one
    // call. sdkInit() returns only when an address has answered or the list is used up.
    VLoginWidget login;
    QCOMPARE(login.sdkInit(), answered);
    const QStringList found = LoginFail::getInstance()->serverHosts();
    QCOMPARE(found.size(), hosts);
    // The addresses are tried in the order given, so the unreachable one leads the list.
    if (hosts == 3)
        QCOMPARE(found.first(), QStringLiteral("127.0.0.1:1"));
}

// At the login an SDK-init reply that does not parse stops it with the
// record's message, and counts as a failure.
void TestLoginWindow::unparseableSdkInitStopsTheLogin()
{
    auto login = showLogin();
    QVERIFY(login);
    // Changed only after the window is up: the start-up check got a good reply, and the broken one
    // meets the login's own SDK-init request.
    VDevSdkInit::setMode(m_fixture->server(), VDevSdkInit::Unparseable);
    m_fixture->server().clearRequests();
    BoxAnswerer boxes;
    QVERIFY(typeAndLogin(*login, QStringLiteral("10001"), QStringLiteral("demo1234"), false));
    QTRY_COMPARE(boxes.texts, QStringList { QStringLiteral("SDK初始化数据解析失败") });
    QVERIFY(login->isVisible());
    QVERIFY(!login->loginIng().isVisible());
    QVERIFY(field<QPushButton>(*login, "pushButton_login")->isEnabled());
    QCOMPARE(LoginFail::getInstance()->failureCount(), 1);
    // The login stops before its own request, so the server never sees the password.
    QVERIFY(m_fixture->server().requests(QStringLiteral("UserCmd.login")).isEmpty());
}

// Closed from the desktop, the window closes like any other: the application
// ends through Qt's last-window rule, the window itself quits nothing.
void TestLoginWindow::desktopCloseIsAPlainClose()
{
    auto login = showLogin();
    QVERIFY(login);
    // Closes the window through its platform handle, the way a window system does, and not through
    // the widget's own close().
    QVERIFY(login->windowHandle()->close());
    QVERIFY(!login->isVisible());
    // After a quit, a new event loop would end at once with -1.
    QEventLoop loop;
    // The value 1 can only come from this timer, which tells a loop that really ran from one ended
    // early with -1.
    QTimer::singleShot(0, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), 1);
}

// A cancelled login returns to the form without a message, whatever the
// chain does afterwards.
void TestLoginWindow::cancelDuringTheLogin()
{
    auto login = showLogin();
    QVERIFY(login);
    QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
    BoxAnswerer boxes;
    QVERIFY(typeAndLogin(*login, QStringLiteral("10001"), QStringLiteral("demo1234"), false));
    // The login has started but the event loop has hardly run, so the cancel lands in the middle
    // of the chain.
    QVERIFY(login->loginIng().isVisible());
    QTest::mouseClick(field<QPushButton>(login->loginIng(), "pushButton_cancelLogin"), Qt::LeftButton);
    // No waiting here: the form has to be back as soon as the click has been handled.
    QVERIFY(login->isVisible());
    QVERIFY(!login->loginIng().isVisible());
    // The chain runs on after the cancel and ends later as one counted failure. The checks that
    // follow wait for that, so a late box or a late success would be noticed.
    QTRY_COMPARE_WITH_TIMEOUT(LoginFail::getInstance()->failureCount(), 1, kLoginWaitMs);
    QVERIFY(field<QPushButton>(*login, "pushButton_login")->isEnabled());
    QVERIFY(boxes.texts.isEmpty());
    QCOMPARE(finished.count(), 0);
    QVERIFY(!VLoginOutMgr::getInstance()->isLoggedIn());
}

void TestLoginWindow::aliasShowsTheUserIdWhileLoggingIn()
{
    {
        // The inner block destroys the first window before the second is made, as at a real new
        // start.
        auto login = showLogin();
        QVERIFY(login);
        QSignalSpy finished(login.get(), &VLoginWidget::sigLoginFinished);
        QVERIFY(typeAndLogin(*login, QStringLiteral("13800000001"), QStringLiteral("demo1234"), false));
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kLoginWaitMs);
    }
    // As in rememberLogin(), the session and the configured account are cleared, or the second
    // window would log in by itself. What the first login stored about the phone number remains.
    VLoginOutMgr::getInstance()->reset();
    for (const char* key : { "username", "password" })
        VGlobalConfig::getInstance()->setConfig(QLatin1String(key), QString());
    auto login = showLogin();
    QVERIFY(login);
    QVERIFY(typeAndLogin(*login, QStringLiteral("13800000001"), QStringLiteral("demo1234"), false));
    // Read directly after the press, before the server can have answered. The user id therefore
    // comes from what the first login saved and not from this login's reply.
    QCOMPARE(field<QComboBox>(login->loginIng(), "comboBox_userName")->currentText(), QStringLiteral("10001"));
}

void TestLoginWindow::accountRows()
{
    AccountItem row;
    row.setAccountInfo(3, QStringLiteral("10002"));
    // Given a size by hand because the row is never laid out. The clicks at (5, 5) land on the row
    // itself, away from the remove button.
    row.resize(200, 40);
    QSignalSpy shown(&row, &AccountItem::signalShowAccountInfo);
    QSignalSpy removed(&row, &AccountItem::signalRemoveAccount);
    // A release without a press before it, as when the mouse button goes down elsewhere, must not
    // select the account.
    QTest::mouseRelease(&row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(shown.count(), 0);
    QTest::mouseClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(shown.count(), 1);
    // The signal carries the index and the account exactly as setAccountInfo() received them.
    QCOMPARE(shown.first(), (QVariantList { 3, QStringLiteral("10002") }));
    QTest::mouseClick(row.findChild<QToolButton*>(), Qt::LeftButton);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.first(), (QVariantList { 3, QStringLiteral("10002") }));
    // Pressing the remove button must not also select the row, so the count stays at 1.
    QCOMPARE(shown.count(), 1);
}

CV_TEST_MAIN(TestLoginWindow)
#include "tst_loginwindow.moc"
