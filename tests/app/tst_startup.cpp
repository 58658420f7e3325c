/*
 * Calls the client's start-up steps one at a time and reads back what each left behind in the
 * configuration, the crash sender, the log folder or the application object. The steps run inside
 * the test process and work on shared singletons, so cleanup() resets those after every test and
 * data row. Only passwordFromStdin() uses a child process, because it needs a standard input that
 * it can fill and close. The log folder and the child's result file are relative to the current
 * directory, which the tests share.
 */
#include "CrashCallback.h"
#include "CvLogCapture.h"
#include "CvTestMain.h"
#include "MiniDmpSender.h"
#include "VGlobalConfig.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "VLog.h"
#include "VLogWriter.h"
#include "vNobleMainWidget.h"
#include "VSeatOverlayFactory.h"
#include "vServiceChatWidget.h"
#include "VStartup.h"
#include "VTestManager.h"
#include "VWebActionTable.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void accountOptions_data();
    void accountOptions();
    void passwordFromStdin_data();
    void passwordFromStdin();
    void testSwitches_data();
    void testSwitches();
    void crashCallbackAttachesLogs();
    void crashLogFilesFollowTheLogDay();
    void windowIconComesFromTheResourceTree();
    void qtDialogsSpeakChinese();
    void missingQtTranslationsWriteNothing();
    void areaHooksAreRegistered();
};

// Qt Test calls this after each data row too, and also after a failed check, so the resets belong
// here and not at the end of the tests.
void TestStartup::cleanup()
{
    g_crashSender.reset();
    uninitNano();
    setLogDayHook(nullptr);
    // The clock installed by crashLogFilesFollowTheLogDay() refers to a local variable of that
    // test and must not stay in the writer.
    VLogWriter::getInstance().setClock({});
    QDir(QStringLiteral("log")).removeRecursively();
    VInstanceOwner::resetAll();
}

namespace {
// The order counts, since the lists are compared element by element. For "2024-05-06" the first
// entry is log/log_2024-05-06.txt under the current directory.
QStringList crashLogFiles(const QString& date)
{
    const QString dir = QDir::currentPath();
    return { QStringLiteral("%1/log/log_%2.txt").arg(dir, date),
             QStringLiteral("%1/log/log_helper_%2.txt").arg(dir, date),
             QStringLiteral("%1/log/test_log_%2.txt").arg(dir, date) };
}

// The files the callback attaches, with a fresh sender.
QStringList filesTheCallbackAttaches()
{
    // The old sender is destroyed before the new one is built. The second reset() alone would
    // construct first and destroy afterwards, with both alive for a moment.
    g_crashSender.reset();
    g_crashSender.reset(new MiniDmpSender(L"kxlive", L"duRoveruva", L"1.0", nullptr, 0x2013));
    // False is the expected answer of the callback. A true turns into a list that equals no
    // expected one, so the caller's comparison fails and shows the reason.
    if (addCrashLogFiles(0, nullptr, nullptr))
        return { QStringLiteral("callback returned true") };
    return g_crashSender->additionalFiles();
}
} // namespace

static const QString kSentinel = QStringLiteral("untouched");

// Every page-action body and the seat overlays are lent to media at start-up.
void TestStartup::areaHooksAreRegistered()
{
    // Both registries are emptied first, so that what is found afterwards comes from this
    // registration and not from an earlier one.
    VWebActionTable::reset();
    VSeatOverlayFactory::setFactory(nullptr);
    VStartup::registerPageActionsAndMakers();
    for (int body = 0; body < VWebActionTable::BodyCount; ++body)
        QVERIFY2(VWebActionTable::hasAction(VWebActionTable::Body(body)), qPrintable(QString::number(body)));
    QVERIFY(VSeatOverlayFactory::factory());
    // The nobility window and the customer-service chat are made on first request.
    vGlobalWidgetManager* holder = vGlobalWidgetManager::getInstance();
    // The cast gives null for a missing widget as well as for one of another class, so one check
    // covers both.
    QVERIFY(qobject_cast<vNobleMainWidget*>(holder->getNobleMainWidget()));
    QVERIFY(qobject_cast<vServiceChatWidget*>(holder->getServiceChatWidget()));
    holder->destroyAllWidgets();
}

// The sentinel tells "stored as empty" from "not stored at all", a difference that an empty string
// could not show.
void TestStartup::accountOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected"); // username, password, role

    const QString prog = QStringLiteral("CvAudience");
    QTest::newRow("all three") << QStringList { prog, "--username", "u1", "--password", "p1", "--role", "2" }
                               << QStringList { "u1", "p1", "2" };
    QTest::newRow("equals form") << QStringList { prog, "--username=u2", "--role=1" } << QStringList { "u2", "", "1" };
    // The username decides for all three keys: with it, options not given are stored as empty and
    // overwrite older values; without it, nothing is touched.
    QTest::newRow("username alone stores empty password and role")
        << QStringList { prog, "--username", "u3" } << QStringList { "u3", "", "" };
    QTest::newRow("password without username stores nothing")
        << QStringList { prog, "--password", "p4" } << QStringList { kSentinel, kSentinel, kSentinel };
    QTest::newRow("empty username stores nothing")
        << QStringList { prog, "--username=", "--password", "p5" } << QStringList { kSentinel, kSentinel, kSentinel };
    QTest::newRow("no options") << QStringList { prog } << QStringList { kSentinel, kSentinel, kSentinel };
}

void TestStartup::accountOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    VGlobalConfig* config = VGlobalConfig::getInstance();
    const QStringList keys { QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("role") };
    // The configuration is a singleton, so each row first overwrites what the row before it
    // stored.
    for (const QString& key : keys)
        config->setConfig(key, kSentinel);

    VStartup::applyAccountOptions(arguments);

    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(config->getConfig(keys.at(i)), expected.at(i));
}

void TestStartup::testSwitches_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("isTest");
    QTest::addColumn<QStringList>("kept");

    QTest::newRow("ordinary run") << QStringList { "CvAudience", "--username", "u" } << false << QStringList {};
    // Only the switch itself is taken out: CvAudience, testgui, -v2 leaves CvAudience, -v2.
    QTest::newRow("gui test keeps the rest")
        << QStringList { "CvAudience", "testgui", "-v2" } << true << QStringList { "CvAudience", "-v2" };
    QTest::newRow("case-sensitive") << QStringList { "CvAudience", "TestGui" } << false << QStringList {};
    QTest::newRow("only as first argument")
        << QStringList { "CvAudience", "-v2", "testgui" } << false << QStringList {};
    // The first element is the program's own path and doesn't count as a switch, even when it is
    // spelled like one.
    QTest::newRow("program path alone") << QStringList { "testgui" } << false << QStringList {};
}

void TestStartup::testSwitches()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, isTest);
    QFETCH(QStringList, kept);
    // Both flags start as true, so the false results have to be written by checkTestArgs(); a flag
    // it left alone would fail the row.
    bool test = true;
    bool quit = true;
    VTestManager::getInstance()->checkTestArgs(arguments, &test, &quit);
    QCOMPARE(test, isTest);
    QCOMPARE(quit, false);
    // The kept arguments are checked for test runs only, so "kept" has no effect in the other
    // rows.
    if (isTest)
        QCOMPARE(VTestManager::getInstance()->arguments(), kept);
}

void TestStartup::crashCallbackAttachesLogs()
{
    prepareCrashLogFiles(QDir::currentPath(), QDate(2024, 5, 6));
    QCOMPARE(filesTheCallbackAttaches(), crashLogFiles(QStringLiteral("2024-05-06")));
    // A second call replaces the files of the first day; the list stays at three entries and does
    // not grow to six.
    prepareCrashLogFiles(QDir::currentPath(), QDate(2024, 5, 7));
    QCOMPARE(filesTheCallbackAttaches(), crashLogFiles(QStringLiteral("2024-05-07")));
    // With no sender the callback must still return false and not touch the missing object.
    g_crashSender.reset();
    QCOMPARE(addCrashLogFiles(0, nullptr, nullptr), false);
}

// Today's logs at once, then those of the day the daily log turns to.
void TestStartup::crashLogFilesFollowTheLogDay()
{
    followCrashLogFiles();
    QCOMPARE(filesTheCallbackAttaches(), crashLogFiles(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));

    // The writer's clock reads this variable by reference, so changing it moves the writer's time.
    // Two seconds after 23:59:59 on 3 February is 00:00:01 on the 4th.
    QDateTime clock(QDate(2031, 2, 3), QTime(23, 59, 59));
    VLogWriter::getInstance().setClock([&clock] { return clock; });
    initVLog(true, false);
    qInfo() << "before midnight";
    QCOMPARE(filesTheCallbackAttaches(), crashLogFiles(QStringLiteral("2031-02-03")));
    clock = clock.addSecs(2);
    // The new day is taken up when a line is written; moving the clock alone calls nothing.
    qInfo() << "after midnight";
    QCOMPARE(filesTheCallbackAttaches(), crashLogFiles(QStringLiteral("2031-02-04")));
    // Shows that the name given to the crash sender is the one the log writer really uses.
    QVERIFY(QFile::exists(crashLogFiles(QStringLiteral("2031-02-04")).first()));
}

void TestStartup::windowIconComesFromTheResourceTree()
{
    VStartup::setWindowIcon();
    QVERIFY(!QApplication::windowIcon().isNull());
    // An icon made from a missing file need not be null, but it offers no sizes, so this check
    // shows that a picture was loaded.
    QVERIFY(!QApplication::windowIcon().availableSizes().isEmpty());
}

// Qt's own dialogs (the picture picker) in the program's language.
void TestStartup::qtDialogsSpeakChinese()
{
    VStartup::loadQtTranslations();
    // translate() returns the source text when no catalogue has an entry, so an unchanged "Open"
    // means that no translation was loaded.
    const QString open = QCoreApplication::translate("QFileDialog", "Open");
    QVERIFY2(open != QLatin1String("Open"), qPrintable(open));
    const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    QVERIFY2(cancel != QLatin1String("Cancel"), qPrintable(cancel));
}

// A folder without Qt's catalogues leaves Qt's English and writes no line.
void TestStartup::missingQtTranslationsWriteNothing()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    CvLogCapture log;
    VStartup::loadQtTranslations(empty.path());
    QCOMPARE(log.takeLines(), QStringList());
}

void TestStartup::passwordFromStdin_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");
    // Only the first line is the password. The blank inside it is kept and the newline is not part
    // of it.
    QTest::newRow("read from the pipe") << QStringList { "--username", "u1", "--password-stdin" }
                                        << QByteArray("pa ss\nnext line\n") << QStringLiteral("pa ss");
    QTest::newRow("last line without newline")
        << QStringList { "--username", "u1", "--password-stdin" } << QByteArray("secret") << QStringLiteral("secret");
    QTest::newRow("--password wins") << QStringList { "--username", "u1", "--password", "given", "--password-stdin" }
                                     << QByteArray("piped\n") << QStringLiteral("given");
    QTest::newRow("no switch, stdin not read")
        << QStringList { "--username", "u1" } << QByteArray("piped\n") << QString();
    QTest::newRow("nothing piped") << QStringList { "--username", "u1", "--password-stdin" } << QByteArray()
                                   << QString();
}

// The real start-up code in a child process whose stdin is a pipe.
void TestStartup::passwordFromStdin()
{
    // These arguments lack the program name that the accountOptions() rows carry, because QProcess
    // supplies it to the child.
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    // A result left by an earlier row must not be mistaken for this one's if the child writes
    // nothing.
    QFile::remove(QStringLiteral("account_options.out"));
    QProcess child;
    child.start(qEnvironmentVariable("CV_BINARY_DIR") + QStringLiteral("/tests/bin/accountoptions_child"), arguments);
    QVERIFY(child.waitForStarted());
    child.write(input);
    // Closing the pipe gives the child its end of input. Without it, the "nothing piped" row would
    // leave the child waiting for a line until the timeout.
    child.closeWriteChannel();
    if (!child.waitForFinished(20000)) {
        // QFAIL returns from the function, so the child is stopped before it.
        child.kill();
        QFAIL("child did not finish");
    }
    QCOMPARE(child.exitCode(), 0);
    QFile out(QStringLiteral("account_options.out"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QJsonObject result = QJsonDocument::fromJson(out.readAll()).object();
    // Every row passes the username u1, so this holds whatever became of the password.
    QCOMPARE(result.value(QStringLiteral("username")).toString(), QStringLiteral("u1"));
    QCOMPARE(result.value(QStringLiteral("password")).toString(), expected);
}

CV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
